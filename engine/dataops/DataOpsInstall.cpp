// Wiring the data operations into the action layer (see DataOpsInstall.h).
#include "engine/dataops/DataOpsInstall.h"

#include "engine/action/ActionServices.h"
#include "engine/action/DataOperationActions.h"
#include "engine/dataops/EquationEvaluator.h"
#include "engine/dataops/EquationFiles.h"
#include "engine/dataops/ExtractionServices.h"
#include "engine/dataops/InterpolationServices.h"
#include "engine/dataops/Smoothing.h"

#include <utility>

// Both service sets are fetched, changed and installed again, so members not set here keep what
// the fetched set held; starting from an empty set would drop them.
void InstallDataOperations() {
  ActionServices_s actions = GetActionServices();
  actions.SmoothZoneVariable = SmoothZoneVariable;
  InstallActionServices(std::move(actions));
  DataOperationServices_s services = GetDataOperationServices();
  // The service hands over its index ranges by reference while AlterDataWithEquation takes
  // pointers, so a lambda stands between them; WriteAlterDataCommand fits its member as it is.
  services.AlterData = [](const char *Equation, const Set_s *Zones, const IndexRange_t &I,
                          const IndexRange_t &J, const IndexRange_t &K, int32_t DataType) {
    return AlterDataWithEquation(Equation, Zones, &I, &J, &K, DataType);
  };
  services.WriteAlterDataCommand = WriteAlterDataCommand;
  AddExtractionServices(services);
  AddInterpolationServices(services);
  InstallDataOperationServices(std::move(services));
}
