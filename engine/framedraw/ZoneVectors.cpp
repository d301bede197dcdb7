// Zone vectors and the reference vector (see ZoneVectors.h).
#include "engine/framedraw/ZoneVectors.h"

#include "engine/data/Blanking.h"
#include "engine/data/DataSet.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/framecore/FrameCore.h"
#include "engine/framedraw/FrameDrawServices.h"
#include "engine/framedraw/PlotBackground.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int16_t MultiColored = 255;
constexpr int32_t InterruptCheckInterval = 400;
constexpr double InchesPerCentimetre = 0.39370078740157477;

Boolean_t Interrupted() {
  const auto &interface = GetGraphicsInterfaceServices();
  return interface.Interrupted && interface.Interrupted();
}

const GlobalVector_s *VectorRecord() {
  if (!CurFrame)
    return nullptr;
  if (CurFrame->FrameMode == Frame_ThreeD)
    return &CurFrame->GlobalThreeDVector;
  if (CurFrame->FrameMode == Frame_TwoD)
    return &CurFrame->GlobalTwoDVector;
  return nullptr;
}

double LengthInUse(const GlobalVector_s &V) {
  return V.UseRelative ? V.RelativeLength : V.UniformLength;
}

// One sub-block's index ranges (0-based, inclusive points).
struct BlockRange_s {
  int32_t Lo[3], Hi[3];
};

// The point ranges of block B: the cell ranges of the table, raised by one
// where the block reaches the zone's far side.
BlockRange_s PointRangeOf(const ZoneBlockInfo_t &T, int32_t B) {
  BlockRange_s r{{T.IStart[B], T.JStart[B], T.KStart[B]}, {T.IEnd[B], T.JEnd[B], T.KEnd[B]}};
  const Boolean_t noBlock1 = T.IStart[1] == -1, noBlock9 = T.IStart[9] == -1;
  if (B % 3 == 2 || (noBlock1 && CurIMax > 1))
    r.Hi[0]++;
  if (B % 9 > 5 || (noBlock1 && CurJMax > 1))
    r.Hi[1]++;
  if (B > 17 || (CurKMax > 1 && (noBlock1 || noBlock9)))
    r.Hi[2]++;
  const int32_t max[3] = {CurIMax, CurJMax, CurKMax};
  for (int32_t d = 0; d < 3; d++) {
    r.Lo[d] = std::max(r.Lo[d], 0);
    r.Hi[d] = std::min(r.Hi[d], max[d] - 1);
  }
  return r;
}

// Restricts R to plane Index of PlaneKind; FALSE when the block does not
// hold that plane.
Boolean_t RestrictToPlane(BlockRange_s *R, int32_t PlaneKind, int32_t Index) {
  int32_t d = PlaneKind == VectorPlane_I                                       ? 0
              : PlaneKind == VectorPlane_J                                     ? 1
              : PlaneKind == VectorPlane_K || PlaneKind == VectorPlane_KVolume ? 2
                                                                               : -1;
  if (d < 0)
    return true;
  if (Index < R->Lo[d] || Index > R->Hi[d])
    return false;
  R->Lo[d] = R->Hi[d] = Index;
  return true;
}

void DrawFEVectors(int32_t Zone, int32_t PlaneKind, const FieldAttributes_s &Style) {
  int32_t drawn = 0;
  for (int32_t n : IndexSteps(0, CurNumPoints - 1, Style.Vector.IJKSkip[0])) {
    if (!PassesValueBlanking(PlaneKind, n, true, true, Zone))
      continue;
    FrameDrawServices().DrawVectorAtPoint(n, Style.Vector.Color);
    if (drawn++ % InterruptCheckInterval == 0 && Interrupted())
      return;
  }
}

void DrawBlockVectors(int32_t Zone, const BlockRange_s &R, int32_t PlaneKind,
                      const FieldAttributes_s &Style) {
  const int32_t *skip = Style.Vector.IJKSkip;
  const int32_t si = std::max(skip[0], 1), sj = std::max(skip[1], 1), sk = std::max(skip[2], 1);
  for (int32_t k = R.Lo[2]; k <= R.Hi[2]; k++) {
    if (k % sk != 0)
      continue;
    for (int32_t j = R.Lo[1]; j <= R.Hi[1]; j++) {
      if (j % sj != 0)
        continue;
      for (int32_t i = R.Lo[0]; i <= R.Hi[0]; i++) {
        const int32_t point = i + j * CurIMax + k * CurIMax * CurJMax;
        if (i % si == 0 && PassesValueBlanking(PlaneKind, point, false, true, Zone))
          FrameDrawServices().DrawVectorAtPoint(point, Style.Vector.Color);
      }
    }
  }
}

void DrawOrderedVectors(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex,
                        const FieldAttributes_s &Style) {
  const DataSet_s *data = CurFrame->DataSet;
  if (Zone >= int32_t(data->ZoneBlocks.size()))
    return;
  const ZoneBlockInfo_t &table = data->ZoneBlocks[Zone];
  const int32_t blocks = CurKMax == 1 ? 9 : MaxZoneBlocks;
  for (int32_t b = 0; b < blocks; b++) {
    if (table.IStart[b] == -1 || !BlockIsVisible(Zone, b))
      continue;
    BlockRange_s range = PointRangeOf(table, b);
    if (!RestrictToPlane(&range, PlaneKind, PlaneIndex))
      continue;
    DrawBlockVectors(Zone, range, PlaneKind, Style);
    if (Interrupted())
      return;
  }
}

} // namespace

void DrawZoneVectors(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex) {
  const GlobalVector_s *vectors = VectorRecord();
  if (!vectors || LengthInUse(*vectors) == 0.0 || !CurFrame->DataSet)
    return;
  if (Zone < 0 || Zone >= int32_t(CurFrame->FieldAttributes.size()) ||
      !CurFrame->FieldAttributes[Zone] || Zone >= CurFrame->DataSet->NumZones)
    return;
  const FieldAttributes_s &style = *CurFrame->FieldAttributes[Zone];
  const double h = FrameHeightFactor();
  GrSetLineStyle(-(style.Vector.LineThickness * h), style.Vector.LinePattern,
                 -(style.Vector.PatternLength * h), 0, 0);
  if (style.Vector.Color != MultiColored)
    GrSetColor(BasicColorIndex(style.Vector.Color), 0, false);
  if (CurFrame->DataSet->Zones[Zone].Type != ZoneType_Ordered)
    DrawFEVectors(Zone, PlaneKind, style);
  else
    DrawOrderedVectors(Zone, PlaneKind, PlaneIndex, style);
}

Boolean_t DrawReferenceVector(Boolean_t OwnColor) {
  double x1, x2, y1, y2;
  return DrawReferenceVectorExt(OwnColor, false, &x1, &x2, &y1, &y2);
}

Boolean_t DrawReferenceVectorExt(Boolean_t OwnColor, Boolean_t BoxOnly, double *X1, double *X2,
                                 double *Y1, double *Y2) {
  const GlobalVector_s *vectors = VectorRecord();
  if (!vectors || !vectors->RefVector.Show || !CurFrame->FieldLayers.ShowVector ||
      LengthInUse(*vectors) == 0.0)
    return false;
  const RefVector_s &ref = vectors->RefVector;
  const double ax = TransformXCoord(CoordSys_Frame, CoordSys_Grid, ref.XYPos.X);
  const double ay = TransformYCoord(CoordSys_Frame, CoordSys_Grid, ref.XYPos.Y);
  const double u = ref.Magnitude * std::cos(ref.Angle), v = ref.Magnitude * std::sin(ref.Angle);
  if (BoxOnly) {
    GetReferenceVectorBox(X1, X2, Y1, Y2, ax, ay, u, v);
    return true;
  }
  const int16_t color = OwnColor ? ref.Color : FramePlotBackgroundColor();
  FrameDrawServices().ClipToGridArea(true, CoordSys_Grid, 0.0);
  FrameDrawServices().DrawVectorArrow(ax, ay, u, v, BasicColorIndex(color),
                                      -(ref.LineThickness * FrameHeightFactor()));
  return true;
}

void GetReferenceVectorBox(double *X1, double *X2, double *Y1, double *Y2, double AnchorX,
                           double AnchorY, double U, double V) {
  const GlobalVector_s *vectors = VectorRecord();
  if (!vectors)
    return;
  const double r = vectors->RelativeLength != 0.0 ? vectors->RelativeLength : 1.0;
  const CoordSys_e drawing = FrameDrawingCoordSys();
  if (vectors->UseRelative && !vectors->RelativeLengthInGridUnits) {
    double dx = U * r * InchesPerCentimetre, dy = -V * r * InchesPerCentimetre;
    if (CurFrame->FrameMode == Frame_TwoD) {
      if (CurFrame->TwoDAxes.XDetail[0].IsReversed)
        dx = -dx;
      if (CurFrame->TwoDAxes.YDetail[0].IsReversed)
        dy = -dy;
    }
    const double px = TransformXCoord(CoordSys_Grid, CoordSys_Paper, AnchorX);
    const double py = TransformYCoord(CoordSys_Grid, CoordSys_Paper, AnchorY);
    *X1 = TransformXCoord(CoordSys_Paper, drawing, px);
    *Y1 = TransformYCoord(CoordSys_Paper, drawing, py);
    *X2 = TransformXCoord(CoordSys_Paper, drawing, px + dx);
    *Y2 = TransformYCoord(CoordSys_Paper, drawing, py + dy);
    return;
  }
  *X1 = TransformXCoord(CoordSys_Grid, drawing, AnchorX);
  *Y1 = TransformYCoord(CoordSys_Grid, drawing, AnchorY);
  *X2 = TransformXCoord(CoordSys_Grid, drawing, AnchorX + r * U);
  *Y2 = TransformYCoord(CoordSys_Grid, drawing, AnchorY + r * V);
}
