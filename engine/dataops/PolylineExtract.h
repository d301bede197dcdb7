// Sampling the data along a polyline (or at its own points) into a new
// ordered zone, or into a text file of the engine's ASCII data syntax with
// an optional distance variable; and the same from the one picked line
// geometry.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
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
                                     int32_t NumPts, Boolean_t ExtractToFile,
                                     const char *FileName);

// The file of the last successful extraction to a file; empty before one.
const std::string &LastExtractFileName();
