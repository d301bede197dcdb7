// The window-framework services that the style and frame layers call: the
// state-change broadcast and the redraw-pending mark. The window framework
// installs its own at start-up; until then the stand-ins do nothing.
#pragma once

#include "engine/StateChangeCodes.h"
#include "engine/ZynTypes.h"

#include <cstdint>
#include <functional>

struct StyleServices_s {
  // Tells the state-change listeners and the add-ons' callbacks.
  std::function<void(StateChange_e Code, ArbParam_t CallData)> BroadcastStateChange;
  // Marks that a redraw is pending (enables the sidebar's Redraw button).
  std::function<void(Boolean_t Pending)> SetRedrawPending;
};

// Installs Services (empty members get the stand-ins) and returns the
// previous set.
StyleServices_s InstallStyleServices(StyleServices_s Services);
const StyleServices_s &GetStyleServices();
// A table holding only the stand-ins (the census of the start).
StyleServices_s StyleServiceStandIns();
