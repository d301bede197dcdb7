#include "engine/dataops/DataOpsServices.h"

#include "engine/action/ActionServices.h"
#include "engine/action/DataOperationActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/PercentDone.h"
#include "engine/base/StandIns.h"
#include "engine/dataops/EquationEvaluator.h"
#include "engine/dataops/EquationFiles.h"
#include "engine/dataops/ExtractionServices.h"
#include "engine/dataops/InterpolationServices.h"
#include "engine/dataops/Smoothing.h"

#include <utility>

namespace {

DataOpsHostServices_s StandIns() {
  DataOpsHostServices_s s;
  s.CheckForInterrupt = [](const char *Text) -> Boolean_t {
    if (!PollPercentDone())
      return false;
    if (Text)
      ReportError(Text);
    return true;
  };
  s.ShowWorkingStatus = [](const char *, Boolean_t) {};
  s.BroadcastStateChange = [](StateChange_e, ArbParam_t) {};
  s.BroadcastVarAltered = [](int32_t) {};
  return s;
}

DataOpsHostServices_s &Services() {
  static DataOpsHostServices_s services = StandIns();
  return services;
}

} // namespace

DataOpsHostServices_s InstallDataOpsHostServices(DataOpsHostServices_s New) {
  const DataOpsHostServices_s standIns = StandIns();
  FillStandIn(New.CheckForInterrupt, standIns.CheckForInterrupt);
  FillStandIn(New.ShowWorkingStatus, standIns.ShowWorkingStatus);
  FillStandIn(New.BroadcastStateChange, standIns.BroadcastStateChange);
  FillStandIn(New.BroadcastVarAltered, standIns.BroadcastVarAltered);
  return std::exchange(Services(), std::move(New));
}

const DataOpsHostServices_s &DataOpsHost() {
  return Services();
}

void ResetDataOpsHostServices() {
  Services() = StandIns();
}

void InstallDataOperations() {
  ActionServices_s actions = GetActionServices();
  actions.SmoothZoneVariable = SmoothZoneVariable;
  InstallActionServices(std::move(actions));
  DataOperationServices_s services = GetDataOperationServices();
  services.AlterData = [](const char *Equation, const Set_s *Zones, const IndexRange_t &I,
                          const IndexRange_t &J, const IndexRange_t &K, int32_t DataType) {
    return AlterDataWithEquation(Equation, Zones, &I, &J, &K, DataType);
  };
  services.WriteAlterDataCommand = WriteAlterDataCommand;
  AddExtractionServices(services);
  AddInterpolationServices(services);
  InstallDataOperationServices(std::move(services));
}
