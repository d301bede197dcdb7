// Clip limits, block visibility, zone extents and vector magnitudes (see
// PlotClip.h).
#include "engine/data/PlotClip.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/ColorIndex.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldView.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/Lock.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/geom/Geometry.h"

#include <algorithm>
#include <cmath>

// Answers whether quadrilaterals and zone sub-blocks may show inside the clip limits, and scans
// the current frame's zones for extents and the largest vector. The visibility tests share the
// global ClipLimits, so SetClipLimits has to run first, in the units the tests compare in. A block
// test fetches refreshed bounds through CurrentZoneBlocks, then compares them directly, or face by
// face after projection in a 3D frame. GetZoneExtentsFromBlocks and CalcMaxVectorMagnitude call
// SetupCurZone, so a caller that relies on the current zone must set it up again afterwards.
ClipLimits_s ClipLimits;

namespace {

// Without a current frame this is false, so callers take their 2D path.
Boolean_t ClipFrameIs3D() {
  const Frame_s *frame = CurrentFrame();
  return frame && Frames().GetFrameMode(frame) == Frame_ThreeD;
}

} // namespace

void SetClipLimits(double X1, double Y1, double X2, double Y2) {
  // The tests rely on minimum <= maximum: with the pair swapped, no corner could count as inside.
  // Corners (5, 1) and (2, 4) give X 2 to 5 and Y 1 to 4.
  ClipLimits = {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

void ResetClipLimits() {
  ClipLimits = {};
}

Boolean_t CellIntersectsClipRect(double X0, double Y0, double X1, double Y1, double X2, double Y2,
                                 double X3, double Y3) {
  const double x[4] = {X0, X1, X2, X3}, y[4] = {Y0, Y1, Y2, Y3};
  if (X0 == X1 && X0 == X2 && X0 == X3 && Y0 == Y1 && Y0 == Y2 && Y0 == Y3)
    return false;
  const ClipLimits_s &c = ClipLimits;
  int left = 0, right = 0, below = 0, above = 0;
  for (int n = 0; n < 4; ++n) {
    if (x[n] >= c.XMin && x[n] <= c.XMax && y[n] >= c.YMin && y[n] <= c.YMax)
      return true;
    left += x[n] < c.XMin;
    right += x[n] > c.XMax;
    below += y[n] < c.YMin;
    above += y[n] > c.YMax;
  }
  // A side rejects only when all four corners lie beyond it. With limits 0 to 1, the diamond (-1,
  // 0.5), (0.5, 2), (2, 0.5), (0.5, -1) has no corner inside but counts 1 per side, so it is kept.
  // The answer may be a false yes: (0.9, 2), (2, 0.9), (2, 2), (2, 2) passes the corner (1, 1) yet
  // counts only 3 right and 3 above.
  return left < 4 && right < 4 && below < 4 && above < 4;
}

Boolean_t OverlapsClipLimits(double X1, double Y1, double X2, double Y2) {
  const ClipLimits_s &c = ClipLimits;
  return RectOverlapTest({X1, Y1, X2, Y2}, {c.XMin, c.YMin, c.XMax, c.YMax}, false);
}

Boolean_t ProjectedQuadOverlapsClip(const double P0[3], const double P1[3], const double P2[3],
                                    const double P3[3]) {
  const double *points[4] = {P0, P1, P2, P3};
  double x[4], y[4], z;
  // The eye depth z is dropped, so only the position across the view decides.
  for (int n = 0; n < 4; ++n)
    FieldView().TransformPointToEye(CurrentFrame(), points[n][0], points[n][1], points[n][2], &x[n],
                                    &y[n], &z);
  return OverlapsClipLimits(MinOf4(x[0], x[1], x[2], x[3]), MinOf4(y[0], y[1], y[2], y[3]),
                            MaxOf4(x[0], x[1], x[2], x[3]), MaxOf4(y[0], y[1], y[2], y[3]));
}

const ZoneBlockInfo_t *CurrentZoneBlocks(int32_t Zone) {
  const DataSet_s *dataSet = CurrentFrameDataSet();
  if (!IsZoneEnabled(dataSet, Zone))
    return nullptr;
  FieldView().RecheckPlotVariables();
  return &dataSet->ZoneBlocks[Zone];
}

Boolean_t BlockIsVisible(int32_t Zone, int32_t Block) {
  return BlockReachIsVisible(Zone, Block, 0.0, 0.0);
}

Boolean_t BlockReachIsVisible(int32_t Zone, int32_t Block, double ReachX, double ReachY) {
  if (Block < 0 || Block >= MaxZoneBlocks)
    return false;
  const ZoneBlockInfo_t *blocks = CurrentZoneBlocks(Zone);
  if (!blocks)
    return false;
  const ZoneBlockInfo_t &b = *blocks;
  // Limits of 0 to 1 and block bounds of 2 to 3 with a reach of 1.5 compare as 0.5 to 4.5, so the
  // block is kept.
  if (!ClipFrameIs3D())
    return OverlapsClipLimits(b.XMin[Block] - ReachX, b.YMin[Block] - ReachY,
                              b.XMax[Block] + ReachX, b.YMax[Block] + ReachY);
  const double x[2] = {b.XMin[Block], b.XMax[Block]}, y[2] = {b.YMin[Block], b.YMax[Block]},
               z[2] = {b.ZMin[Block], b.ZMax[Block]};
  // The six faces of the box: X minimum, X maximum, Y minimum, Y maximum,
  // Z minimum, Z maximum. Corner c of a face runs over the other two axes
  // as (0, 0), (1, 0), (1, 1), (0, 1).
  const double *bounds[3] = {x, y, z};
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side) {
      // The other two axes follow cyclically: for axis 1, u is Z and v is X, so corner 2 of the Y
      // minimum face is (XMax, YMin, ZMax).
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      double p[4][3];
      for (int c = 0; c < 4; ++c) {
        p[c][axis] = bounds[axis][side];
        p[c][u] = bounds[u][c == 1 || c == 2];
        p[c][v] = bounds[v][c >= 2];
      }
      if (ProjectedQuadOverlapsClip(p[0], p[1], p[2], p[3]))
        return true;
    }
  return false;
}

void GetZoneExtentsFromBlocks(int32_t Zone, double *XMin, double *XMax, double *YMin, double *YMax,
                              double *ZMin, double *ZMax) {
  *XMin = *YMin = *ZMin = 1e150;
  *XMax = *YMax = *ZMax = -1e150;
  const ZoneBlockInfo_t *blocks = CurrentZoneBlocks(Zone);
  if (!blocks)
    return;
  SetupCurZone(CurrentFrame(), Zone, false);
  const Boolean_t is3D = ClipFrameIs3D();
  const ZoneBlockInfo_t &b = *blocks;
  for (int32_t n = 0; n < MaxZoneBlocks; ++n) {
    // An IStart of -1 marks an unused slot, whose bounds must not enter the extent.
    if (b.IStart[n] == -1)
      continue;
    *XMin = std::min(*XMin, b.XMin[n]);
    *XMax = std::max(*XMax, b.XMax[n]);
    *YMin = std::min(*YMin, b.YMin[n]);
    *YMax = std::max(*YMax, b.YMax[n]);
    if (is3D) {
      *ZMin = std::min(*ZMin, b.ZMin[n]);
      *ZMax = std::max(*ZMax, b.ZMax[n]);
    }
  }
}

int16_t ProbeMarkerColor() {
  return GetPlotBackgroundColor() == White_C ? Black_C : White_C;
}

double CalcMaxVectorMagnitude() {
  const Frame_s *frame = CurrentFrame();
  const DataSet_s *dataSet = CurrentFrameDataSet();
  if (!dataSet)
    return 0.0;
  const Boolean_t is3D = ClipFrameIs3D();
  const Set_s *active = Frames().GetActiveFieldZones(frame);
  double largest = 0.0;
  for (int32_t z = GetNextMember(active, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(active, z)) {
    if (!IsZoneEnabled(dataSet, z))
      continue;
    SetupCurZone(frame, z, false);
    // The Cur arrays belong to the zone just set up, so this check is repeated for each zone.
    if (!CurU || !CurV || (is3D && !CurW))
      continue;
    for (int32_t n = 0; n < CurNumPoints; ++n) {
      const double u = GetFieldDataValue(CurU, n), v = GetFieldDataValue(CurV, n);
      const double w = is3D ? GetFieldDataValue(CurW, n) : 0.0;
      // Squares are compared and one root is taken at the end: (3, 4, 0) gives 25, then 5. A NaN
      // sum leaves the largest value unchanged, because std::max keeps its first argument when the
      // comparison is false.
      largest = std::max(largest, u * u + v * v + w * w);
    }
  }
  return std::sqrt(largest);
}

Boolean_t ResetVectorLength() {
  if (!VerifyCurFrameHasDataSet("Reset the vector length"))
    return false;
  Frame_s *frame = CurrentFrame();
  // Checked before the scan, which skips zones lacking U or V and would otherwise hand on a
  // magnitude of 0 as if it were measured.
  if (!FieldView().VerifyVectorVariables()) {
    ReportError("Cannot Reset vector length.  Vector variables not assigned.");
    return false;
  }
  FieldView().SetAutoVectorLength(frame, CalcMaxVectorMagnitude());
  return true;
}
