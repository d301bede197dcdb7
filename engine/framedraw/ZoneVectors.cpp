// Zone vectors and the reference vector (see ZoneVectors.h).
#include "engine/framedraw/ZoneVectors.h"

#include "engine/data/Blanking.h"
#include "engine/data/DataSet.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/framedraw/FrameDrawServices.h"
#include "engine/framedraw/PlotBackground.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int16_t MultiColored = 255;
constexpr int32_t InterruptCheckInterval = 400;
constexpr double InchesPerCentimetre = 0.39370078740157477;

// The hook is optional: when the host installed none, this answers false and drawing runs to its
// end.
Boolean_t Interrupted() {
  const auto &interface = GetGraphicsInterfaceServices();
  return interface.Interrupted && interface.Interrupted();
}

// The record points into the current frame, so it holds only while that frame lives. Null covers
// both a missing frame and a frame that is neither 2D nor 3D, so callers that test the result may
// use CurFrame afterwards without a test of their own.
const GlobalVector_s *VectorRecord() {
  if (!CurFrame)
    return nullptr;
  if (CurFrame->FrameMode == Frame_ThreeD)
    return &CurFrame->GlobalThreeDVector;
  if (CurFrame->FrameMode == Frame_TwoD)
    return &CurFrame->GlobalTwoDVector;
  return nullptr;
}

// Zero here means that no arrows are shown at all; DrawZoneVectors and DrawReferenceVectorExt both
// return early on it.
double LengthInUse(const GlobalVector_s &V) {
  return V.UseRelative ? V.RelativeLength : V.UniformLength;
}

// One sub-block's index ranges (0-based, inclusive points).
struct BlockRange_s {
  int32_t Lo[3], Hi[3];
};

// The points of block B, so that the blocks share none: the points of its
// cells but the last row of points in a direction, which belongs to the
// next block, unless the block reaches the zone's far side there.
BlockRange_s PointRangeOf(const ZoneBlockInfo_t &T, int32_t B) {
  // Block starts and ends count cells, while the result counts points. With CurIMax 10 the last
  // cell is 8: a block ending at cell 8 gets Hi 9, and one ending at cell 4 stops at point 4,
  // leaving point 5 to the block that starts there.
  const int32_t start[3] = {T.IStart[B], T.JStart[B], T.KStart[B]};
  const int32_t end[3] = {T.IEnd[B], T.JEnd[B], T.KEnd[B]};
  const int32_t max[3] = {CurIMax, CurJMax, CurKMax};
  BlockRange_s r{};
  for (int32_t d = 0; d < 3; d++) {
    const int32_t lastCell = max[d] - 2;
    r.Lo[d] = std::max(start[d], 0);
    // The clamp matters for a direction with a single point: there lastCell is -1, so a block
    // ending at cell 0 would otherwise reach point 1, which does not exist.
    r.Hi[d] = std::min(end[d] >= lastCell ? end[d] + 1 : end[d], max[d] - 1);
  }
  return r;
}

// Zones of few K planes give the blocks of every K layer the same ranges:
// such a block repeats the one a layer below and draws nothing new.
Boolean_t RepeatsLayerBelow(const ZoneBlockInfo_t &T, int32_t B) {
  // Blocks are stored nine to a K layer, so block 9 is compared with block 0 and block 18 with
  // block 9. The first nine have no layer below and never count as repeats. Of a run of equal
  // layers only the lowest is drawn, which keeps arrows from being drawn twice.
  const int32_t below = B - 9;
  return below >= 0 && T.IStart[below] != -1 && T.IStart[B] == T.IStart[below] &&
         T.IEnd[B] == T.IEnd[below] && T.JStart[B] == T.JStart[below] &&
         T.JEnd[B] == T.JEnd[below] && T.KStart[B] == T.KStart[below] && T.KEnd[B] == T.KEnd[below];
}

// Restricts R to plane Index of PlaneKind; FALSE when the block does not
// hold that plane.
Boolean_t RestrictToPlane(BlockRange_s *R, int32_t PlaneKind, int32_t Index) {
  // A plane kind not listed gives -1: Index is then ignored and the range stays whole.
  int32_t d = PlaneKind == VectorPlane_I                                       ? 0
              : PlaneKind == VectorPlane_J                                     ? 1
              : PlaneKind == VectorPlane_K || PlaneKind == VectorPlane_KVolume ? 2
                                                                               : -1;
  if (d < 0)
    return true;
  if (Index < R->Lo[d] || Index > R->Hi[d])
    return false;
  // Since the ranges of PointRangeOf share no points, collapsing them to one index does not draw
  // the plane twice where two blocks meet.
  R->Lo[d] = R->Hi[d] = Index;
  return true;
}

// How far beyond its point an arrow of the zone may reach, in the units of
// each axis: the longest arrow with its head, which the visibility of a
// block must allow for so that the arrows of points outside the view that
// reach into it are drawn. Infinite on logarithmic axes, where a length on
// paper is no fixed distance in axis units.
struct ArrowReach_s {
  double X, Y;
};

// The largest magnitudes of U and V over the points of the plane drawn.
void LargestComponents(int32_t PlaneKind, int32_t PlaneIndex, double *U, double *V) {
  *U = *V = 0.0;
  // Starts from all points of the zone. If the plane lies outside it, both magnitudes stay 0.
  BlockRange_s r{{0, 0, 0}, {CurIMax - 1, CurJMax - 1, CurKMax - 1}};
  if (!RestrictToPlane(&r, PlaneKind, PlaneIndex))
    return;
  for (int32_t k = r.Lo[2]; k <= r.Hi[2]; k++)
    for (int32_t j = r.Lo[1]; j <= r.Hi[1]; j++)
      for (int32_t i = r.Lo[0]; i <= r.Hi[0]; i++) {
        // The products are formed in 64 bits and narrowed only at the end, so an intermediate
        // value cannot overflow.
        const auto point = int32_t(i + j * int64_t(CurIMax) + k * int64_t(CurIMax) * CurJMax);
        *U = std::max(*U, std::fabs(GetFieldDataValue(CurU, point)));
        *V = std::max(*V, std::fabs(GetFieldDataValue(CurV, point)));
      }
}

// Works out the reach once for the whole plane, so one large arrow widens the visibility test of
// every block. Where no finite reach can be given, it returns a huge one, and no block is then
// left out on account of a reach that is too small.
ArrowReach_s ArrowReachOf(const GlobalVector_s &V, int32_t PlaneKind, int32_t PlaneIndex) {
  constexpr double Everywhere = 1e300;
  const AxisDetail_s &x = CurFrame->TwoDAxes.XDetail[0], &y = CurFrame->TwoDAxes.YDetail[0];
  if (x.CoordScale == CoordScale_Log || y.CoordScale == CoordScale_Log || !CurU || !CurV)
    return {Everywhere, Everywhere};
  // The head is sized either as a share of the arrow's length or as a fixed size on paper; the
  // form not in use is 0, so the sums below can add both.
  const double head = V.SizeHeadByFraction ? std::fabs(V.HeadSizeAsFraction) : 0.0;
  const double headOnPaper =
      V.SizeHeadByFraction
          ? 0.0
          : std::fabs(V.HeadSizeInFrameUnits * GetYScaleFactor(CoordSys_Frame, CoordSys_Paper));
  const double perX = std::fabs(GetXScaleFactor(CoordSys_Grid, CoordSys_Paper));
  const double perY = std::fabs(GetYScaleFactor(CoordSys_Grid, CoordSys_Paper));
  // Both factors are divisors below.
  if (perX == 0.0 || perY == 0.0)
    return {Everywhere, Everywhere};
  double u = 0.0, v = 0.0;
  // Uniform arrows all have the same length, so the scan over the points is needed only for
  // relative lengths.
  if (V.UseRelative)
    LargestComponents(PlaneKind, PlaneIndex, &u, &v);
  if (V.UseRelative && V.RelativeLengthInGridUnits) {
    // In grid units an arrow reaches RELATIVELENGTH times each component,
    // its head across up to a share of its length.
    const double r = std::fabs(V.RelativeLength), longest = r * std::hypot(u, v);
    return {r * u + head * longest + headOnPaper / perX,
            r * v + head * longest + headOnPaper / perY};
  }
  const double onPaper =
      V.UseRelative ? std::fabs(V.RelativeLength) * std::hypot(u, v) * InchesPerCentimetre
                    : std::fabs(V.UniformLength * GetYScaleFactor(CoordSys_Frame, CoordSys_Paper));
  // On paper the arrow's direction is not considered, so its full length counts in both
  // directions. A length of 2 with a head fraction of 0.1 reaches 2.2, which the scale factors
  // then turn into axis units.
  const double reach = onPaper * (1.0 + head) + headOnPaper;
  return {reach / perX, reach / perY};
}

// Takes no plane index: PlaneKind goes only to the blanking test, so the nodes are thinned by the
// first skip value alone.
void DrawFEVectors(int32_t Zone, int32_t PlaneKind, const FieldAttributes_s &Style) {
  int32_t drawn = 0;
  for (int32_t n : IndexSteps(0, CurNumPoints - 1, Style.Vector.IJKSkip[0])) {
    if (!PassesValueBlanking(PlaneKind, n, true, true, Zone))
      continue;
    FrameDrawServices().DrawVectorAtPoint(n, Style.Vector.Color);
    // Counts arrows drawn, not nodes visited. The check falls after the 1st arrow, the 401st and
    // so on; blanked nodes do not advance it.
    if (drawn++ % InterruptCheckInterval == 0 && Interrupted())
      return;
  }
}

void DrawBlockVectors(int32_t Zone, const BlockRange_s &R, int32_t PlaneKind,
                      const FieldAttributes_s &Style) {
  const int32_t *skip = Style.Vector.IJKSkip;
  // Skips below 1 are raised to 1, because a zero would make the remainders below divide by zero.
  const int32_t si = std::max(skip[0], 1), sj = std::max(skip[1], 1), sk = std::max(skip[2], 1);
  for (int32_t k = R.Lo[2]; k <= R.Hi[2]; k++) {
    // The skip is tested on the index in the zone, not on the offset in the block, so the pattern
    // runs on unbroken across blocks. With a skip of 3, a block holding points 5 to 9 draws 6 and
    // 9.
    if (k % sk != 0)
      continue;
    for (int32_t j = R.Lo[1]; j <= R.Hi[1]; j++) {
      if (j % sj != 0)
        continue;
      for (int32_t i = R.Lo[0]; i <= R.Hi[0]; i++) {
        const int32_t point = i + j * CurIMax + k * CurIMax * CurJMax;
        // The cheap skip test comes first, so blanking is evaluated only for points that could be
        // drawn.
        if (i % si == 0 && PassesValueBlanking(PlaneKind, point, false, true, Zone))
          FrameDrawServices().DrawVectorAtPoint(point, Style.Vector.Color);
      }
    }
  }
}

void DrawOrderedVectors(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex,
                        const FieldAttributes_s &Style, const GlobalVector_s &Vectors) {
  const ZoneBlockInfo_t *blocks = CurrentZoneBlocks(Zone);
  if (!blocks)
    return;
  const ZoneBlockInfo_t &table = *blocks;
  const ArrowReach_s reach = ArrowReachOf(Vectors, PlaneKind, PlaneIndex);
  // A zone with a single K plane has one layer of nine blocks; the entries beyond are not looked
  // at.
  const int32_t count = CurKMax == 1 ? 9 : MaxZoneBlocks;
  for (int32_t b = 0; b < count; b++) {
    // A start of -1 marks an unused entry and must be tested first, since its other ranges mean
    // nothing.
    if (table.IStart[b] == -1 || RepeatsLayerBelow(table, b) ||
        !BlockReachIsVisible(Zone, b, reach.X, reach.Y))
      continue;
    BlockRange_s range = PointRangeOf(table, b);
    if (!RestrictToPlane(&range, PlaneKind, PlaneIndex))
      continue;
    DrawBlockVectors(Zone, range, PlaneKind, Style);
    // Ordered zones are polled once per block, so an interrupt takes effect only after the current
    // block is finished.
    if (Interrupted())
      return;
  }
}

} // namespace

// Checks that there is something to draw, sets the line style and colour for the zone, then hands
// over by zone type. Ordered zones go block by block through visibility, plane and skip tests;
// other zones go node by node. Both end in the frame drawing service that draws one arrow.
void DrawZoneVectors(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex) {
  const GlobalVector_s *vectors = VectorRecord();
  if (!vectors || LengthInUse(*vectors) == 0.0 || !CurFrame->DataSet)
    return;
  // The zone must exist both in the frame's attributes and in the data set, and its attributes
  // must be set, before it is used as an index.
  if (Zone < 0 || Zone >= int32_t(CurFrame->FieldAttributes.size()) ||
      !CurFrame->FieldAttributes[Zone] || Zone >= CurFrame->DataSet->NumZones)
    return;
  const FieldAttributes_s &style = *CurFrame->FieldAttributes[Zone];
  const double h = FrameHeightFactor();
  GrSetLineStyle(-(style.Vector.LineThickness * h), style.Vector.LinePattern,
                 -(style.Vector.PatternLength * h), 0, 0);
  // MultiColored is no basic colour, so none is set here; the value still goes along with each
  // arrow.
  if (style.Vector.Color != MultiColored)
    GrSetColor(BasicColorIndex(style.Vector.Color), 0, false);
  if (CurFrame->DataSet->Zones[Zone].Type != ZoneType_Ordered)
    DrawFEVectors(Zone, PlaneKind, style);
  else
    DrawOrderedVectors(Zone, PlaneKind, PlaneIndex, style, *vectors);
}

Boolean_t DrawReferenceVector(Boolean_t OwnColor) {
  double x1, x2, y1, y2;
  // The box outputs only fill the signature: with BoxOnly false they are not written.
  return DrawReferenceVectorExt(OwnColor, false, &x1, &x2, &y1, &y2);
}

// Returns FALSE without touching the outputs when the frame has no vectors, the reference vector
// or the vector layer is off, or the length in use is zero.
Boolean_t DrawReferenceVectorExt(Boolean_t OwnColor, Boolean_t BoxOnly, double *X1, double *X2,
                                 double *Y1, double *Y2) {
  const GlobalVector_s *vectors = VectorRecord();
  if (!vectors || !vectors->RefVector.Show || !CurFrame->FieldLayers.ShowVector ||
      LengthInUse(*vectors) == 0.0)
    return false;
  const RefVector_s &ref = vectors->RefVector;
  // The position is stored in frame units, but both the box and the arrow routine take their
  // anchor in grid units.
  const double ax = TransformXCoord(CoordSys_Frame, CoordSys_Grid, ref.XYPos.X);
  const double ay = TransformYCoord(CoordSys_Frame, CoordSys_Grid, ref.XYPos.Y);
  const double u = ref.Magnitude * std::cos(ref.Angle), v = ref.Magnitude * std::sin(ref.Angle);
  // Measuring leaves before the clip and the arrow call, so it changes no drawing state.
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

// Leaves the outputs unset when the current frame has no vector record, so callers need a 2D or 3D
// frame.
void GetReferenceVectorBox(double *X1, double *X2, double *Y1, double *Y2, double AnchorX,
                           double AnchorY, double U, double V) {
  const GlobalVector_s *vectors = VectorRecord();
  if (!vectors)
    return;
  const double r = vectors->RelativeLength != 0.0 ? vectors->RelativeLength : 1.0;
  const CoordSys_e drawing = FrameDrawingCoordSys();
  if (vectors->UseRelative && !vectors->RelativeLengthInGridUnits) {
    // The relative length is in centimetres per unit of magnitude and paper is in inches. With r
    // 1.27, U 2 and V 1 this gives dx 1.0 and dy -0.5; V is negated because paper Y grows
    // downward.
    double dx = U * r * InchesPerCentimetre, dy = -V * r * InchesPerCentimetre;
    // The offset is added on paper and so bypasses the grid transform that would turn it on a
    // reversed axis; the sign is flipped by hand instead.
    if (CurFrame->FrameMode == Frame_TwoD) {
      if (CurFrame->TwoDAxes.XDetail[0].IsReversed)
        dx = -dx;
      if (CurFrame->TwoDAxes.YDetail[0].IsReversed)
        dy = -dy;
    }
    // The anchor goes to paper first, because dx and dy can only be added there; both ends are
    // then converted to drawing units.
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
