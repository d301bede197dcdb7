// The data operation services of the interpolations, the triangulation and
// the point extractions: the action layer's arguments passed on.
#include "engine/dataops/InterpolationServices.h"

#include "engine/action/DataOperationActions.h"
#include "engine/dataops/Boundary.h"
#include "engine/dataops/InverseDistance.h"
#include "engine/dataops/Kriging.h"
#include "engine/dataops/LinearInterp.h"
#include "engine/dataops/PolylineExtract.h"
#include "engine/dataops/Triangulate.h"

#include <vector>

void AddInterpolationServices(DataOperationServices_s &S) {
  S.LinearInterpolate = LinearInterpolate;
  S.InverseDistInterpolate = InvDistInterpolate;
  S.Krig = Krig;
  S.TriangulateZones = Triangulate;
  S.CreateFEBoundaryZone = CreateFEBoundaryZone;
  // Unlike the direct assignments, this entry needs an adapter because the point type differs; it
  // captures nothing, so no state has to outlive this call.
  S.ExtractFromPolyline = [](const RawXYZTriple_s *Points, int32_t NumPoints,
                             Boolean_t ThroughVolume, Boolean_t LinePointsOnly,
                             Boolean_t IncludeDistanceVar, int32_t NumPts, Boolean_t ToFile,
                             const char *FileName) {
    std::vector<PolylinePoint_s> points;
    // With NumPoints zero or negative the loop never reads Points, and the vector stays empty.
    for (int32_t i = 0; i < NumPoints; ++i)
      points.push_back({Points[i].X, Points[i].Y, Points[i].Z});
    // The copied points live only until this call returns. NumPoints is the length of that array
    // and NumPts a separate count; both are int32_t, so swapping them would still compile.
    return ExtractPointsAlongPolyline(points.data(), NumPoints, ThroughVolume, LinePointsOnly,
                                      IncludeDistanceVar, NumPts, ToFile, FileName);
  };
  S.ExtractFromGeom = ExtractPointsFromGeometry;
}
