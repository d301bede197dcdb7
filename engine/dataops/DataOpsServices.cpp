#include "engine/dataops/DataOpsServices.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/PercentDone.h"
#include "engine/base/StandIns.h"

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
