/*
 * Points three entries of the caller's service table at the zone-making functions, leaving its
 * other entries untouched.
 */
#include "engine/dataops/ExtractionServices.h"

#include "engine/action/DataOperationActions.h"
#include "engine/dataops/ExtractZones.h"
#include "engine/dataops/IsoSurfaces.h"

void AddExtractionServices(DataOperationServices_s &S) {
  S.CreateStreamZones = CreateStreamZones;
  S.CreateIsoSurfaceZones = CreateIsoZones;
  S.CreateSliceZone = CreateSliceZone;
}
