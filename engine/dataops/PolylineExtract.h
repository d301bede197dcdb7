// Sampling the data along a polyline (or at its own points) into a new
// ordered zone, or into a text file of the engine's ASCII data syntax with
// an optional distance variable; and the same from the one picked line
// geometry.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <functional>
#include <string>

struct PolylinePoint_s {
  double X, Y, Z;
};

Boolean_t CheckPolylineExtractArgs(int32_t NumPoints, Boolean_t ExtractLinePointsOnly,
                                   Boolean_t IncludeDistanceVar, int32_t NumPts,
                                   Boolean_t ExtractToFile);

Boolean_t ExtractPointsAlongPolyline(const PolylinePoint_s *Points, int32_t NumPoints,
                                     Boolean_t ExtractThroughVolume,
                                     Boolean_t ExtractLinePointsOnly, Boolean_t IncludeDistanceVar,
                                     int32_t NumPts, Boolean_t ExtractToFile, const char *FileName);

// The line points of the one picked geometry, then as
// ExtractPointsAlongPolyline.
Boolean_t ExtractPointsFromGeometry(Boolean_t ExtractLinePointsOnly, Boolean_t IncludeDistanceVar,
                                    int32_t NumPts, Boolean_t ExtractToFile, const char *FileName);

// The pick list as this extraction reads it: the number of picked objects
// and the kind and object of the first. The pick list lives above the data
// operations; the interaction layer installs its reader, and until then the
// list reads as empty. Returns the reader installed before.
using PickListReader = std::function<int32_t(int32_t *FirstKind, const void **FirstObject)>;
PickListReader InstallPickListReader(PickListReader Reader);

// The file of the last successful extraction to a file; empty before one.
const std::string &LastExtractFileName();
