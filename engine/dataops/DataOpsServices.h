// What the data operations need of the window framework above them: the
// interrupt poll, the working status and the state-change broadcasts,
// behind one narrow interface that the start-up installs. Until then the
// stand-ins answer: the interrupt poll asks only the percent-done dialog,
// the status and the broadcasts do nothing.
#pragma once

#include "engine/StateChangeCodes.h"
#include "engine/ZynTypes.h"

#include <cstdint>
#include <functional>

struct DataOpsHostServices_s {
  // Polls for user input; when the user interrupted (the percent-done
  // dialog's Cancel among others) reports Text and returns TRUE.
  std::function<Boolean_t(const char *Text)> CheckForInterrupt;
  // The working status of the status line and the wait cursor.
  std::function<void(const char *Text, Boolean_t Begin)> ShowWorkingStatus;
  std::function<void(StateChange_e Code, ArbParam_t CallData)> BroadcastStateChange;
  // The values of variable Var (0-based) changed.
  std::function<void(int32_t Var)> BroadcastVarAltered;
};

// Installs Services (empty members get the stand-ins); returns the old set.
DataOpsHostServices_s InstallDataOpsHostServices(DataOpsHostServices_s Services);
const DataOpsHostServices_s &DataOpsHost();
// The stand-ins back (tests).
void ResetDataOpsHostServices();
