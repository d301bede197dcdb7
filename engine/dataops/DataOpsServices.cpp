#include "engine/dataops/DataOpsServices.h"
#include "engine/base/ServiceCensus.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/PercentDone.h"
#include "engine/base/StandIns.h"

#include <utility>

namespace {

DataOpsHostServices_s StandIns() {
  DataOpsHostServices_s s;
  s.CheckForInterrupt = [](const char *Text) -> Boolean_t {
    // Text is reported only after the poll has seen an interrupt; a null Text interrupts without a
    // message.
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
  return InstallWithStandIns(
      Services(), std::move(New), StandIns(), &DataOpsHostServices_s::CheckForInterrupt,
      &DataOpsHostServices_s::ShowWorkingStatus, &DataOpsHostServices_s::BroadcastStateChange,
      &DataOpsHostServices_s::BroadcastVarAltered);
}

const DataOpsHostServices_s &DataOpsHost() {
  return Services();
}

void ResetDataOpsHostServices() {
  Services() = StandIns();
}

// Every member of DataOpsHostServices_s, for the census of the start.
ZYN_SERVICE_TABLE(DataOpsHostServices_s, Services(), StandIns(), CheckForInterrupt,
                  ShowWorkingStatus, BroadcastStateChange, BroadcastVarAltered)
