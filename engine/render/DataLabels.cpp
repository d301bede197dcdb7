// Data labels (see DataLabels.h).
#include "engine/render/DataLabels.h"

#include "engine/base/Set.h"
#include "engine/data/Blanking.h"
#include "engine/data/DataSet.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/NumberFormat.h"
#include "engine/data/PlotClip.h"
#include "engine/frame/Transform.h"
#include "engine/geom/Geometry.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/RenderHostServices.h"
#include "engine/render/ValueLabels.h"
#include "engine/render/XYWalk.h"
#include "engine/text/TextDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Places text labels at nodes, cell centres and XY-map points, showing index numbers or data
// values. Field labels are walked zone by zone, ordered zones plane by plane, and end with the XY
// labels in one drawing routine. The field walk runs twice: the first pass only gathers values
// into Shown, the second draws with the digits chosen from them. Both passes read the current-zone
// globals and LabelZone, so a zone has to be made current before its labels are visited.
int32_t LabelCount = 0;
// The zone whose labels DrawFieldDataLabels draws (current in the context).
int32_t LabelZone = 0;

// The values the labels show (the first and, of X-and-Y labels, the
// second), gathered by a walk that draws nothing, and the digits that then
// tell them apart.
struct LabelValues_s {
  // While set, labels are still clipped, blanked and formatted as usual, but nothing reaches the
  // screen and no interrupt is polled.
  Boolean_t Collecting = false;
  std::vector<double> Values[2];
  // Stays at BestFloatDigits except during the drawing pass, so text formatted outside the two
  // passes gets the default precision.
  int32_t Digits[2] = {BestFloatDigits, BestFloatDigits};
} Shown;

// Counts visits, including labels that were blanked or clipped. With Every 300 the interrupt check
// and flush come at visits 300, 600 and so on, counted from the reset at the start of a walk.
void CountLabel(int32_t Every) {
  if (Shown.Collecting)
    return;
  if (++LabelCount % Every == 0) {
    RenderHost().CheckForInterrupt();
    RenderHost().FlushFrame();
  }
}

// Which is 0 for the first value of a label and 1 for the second; each has its own list and
// digits. Text is returned even while collecting, because callers test it for emptiness and
// length.
std::string FormatLabelValue(const DataLabels_s &S, double Value, int32_t Which) {
  if (Shown.Collecting)
    Shown.Values[Which].push_back(Value);
  return FormatValueLabel(Value, S.NumFormat, Shown.Digits[Which]);
}

std::string IndexText(int32_t I, int32_t J, int32_t K, Boolean_t IsFE) {
  char text[48];
  std::snprintf(text, sizeof text, "%d", I + 1);
  std::string label = text;
  // J is written whenever K will be, even if the zone has a single J, so that the position of each
  // number tells its direction: a 5 x 1 x 3 zone gives "1,1,3". Finite-element nodes have one
  // number only.
  if (!IsFE && (CurJMax > 1 || CurKMax > 1)) {
    std::snprintf(text, sizeof text, ",%d", J + 1);
    label += text;
  }
  if (!IsFE && CurKMax > 1) {
    std::snprintf(text, sizeof text, ",%d", K + 1);
    label += text;
  }
  return label;
}

constexpr double LabelBoxMargin = 0.15;

// The label text centred at the device point, with its box: whole, moved
// back inside the grid area where it would reach past it.
void DrawDataLabelText(const DataLabels_s &S, const std::string &Text, double DX, double DY) {
  if (Shown.Collecting)
    return;
  const double height =
      ConvertUnits(Units_e(S.TextShape.SizeUnits), Units_Frame, S.TextShape.Height);
  TextBoxStyle_s box;
  if (S.IncludeBox) {
    box.BoxType = TextBox_Filled;
    box.LineThickness = height / 20;
    box.LineColor = static_cast<ColorIndex_t>(S.Color);
    // The fill contrasts with the text, which shares its colour with the box outline: black behind
    // white text, white behind any other colour.
    box.FillColor = static_cast<ColorIndex_t>(S.Color == White_C ? Black_C : White_C);
    box.Margin = LabelBoxMargin;
  }
  double x = DX, y = DY, cornerX[4], cornerY[4];
  TextBox_s measured;
  measured.BoxType = S.IncludeBox ? TextBox_Filled : TextBox_None;
  measured.Margin = LabelBoxMargin;
  int32_t margin = 1;
  // The corners are needed only for the fit test that follows, which may shift x and y; the box
  // itself is drawn with the text from the shifted point.
  ComputeTextBox(Text.c_str(), GetTextHeight(S.TextShape), S.TextShape.Font, 0.0, measured,
                 TextAnchor_MidCenter, 1.0, x, y, cornerX, cornerY, &margin);
  if (!MoveLabelIntoGridArea(cornerX, cornerY, &x, &y))
    return;
  GrTextShape_s shape{S.TextShape.Font, height};
  GrDrawText(Text.c_str(), shape, 0.0, static_cast<ColorIndex_t>(S.Color + BasicColorBase),
             S.IncludeBox ? &box : nullptr, false, TextAnchor_MidCenter, 1.0, 0, &x, &y, false,
             false);
}

Point2_s Mid(const Point2_s &A, const Point2_s &B) {
  return {(A.X + B.X) / 2, (A.Y + B.Y) / 2};
}

} // namespace

// Gives an empty string when a value label has no Values, which callers take as nothing to draw.
// Indices are zero-based; in an ordered zone with CurIMax 4 and CurJMax 3, I 1, J 1, K 1 reads
// value 1 + 4 + 12 = 17.
std::string DataLabelText(const DataLabels_s &S, int32_t I, int32_t J, int32_t K,
                          const FieldData_s *Values, const FieldData_s *Second, Boolean_t IsFE) {
  const int32_t index = IsFE ? I : I + J * CurIMax + K * CurIMax * CurJMax;
  switch (S.NodeLabelType) {
  case 1:
    return Values ? FormatLabelValue(S, GetFieldDataValue(Values, index), 0) : std::string();
  case 2: {
    if (!Values)
      return std::string();
    std::string text = FormatLabelValue(S, GetFieldDataValue(Values, index), 0);
    // A first value of 30 characters or more stands alone, and the second is then neither shown
    // nor gathered.
    if (text.size() < 30 && Second)
      text += "," + FormatLabelValue(S, GetFieldDataValue(Second, index), 1);
    return text;
  }
  default:
    return IndexText(I, J, K, IsFE);
  }
}

void DrawDataLabel(const DataLabels_s &S, double X, double Y, int32_t I, int32_t J, int32_t K,
                   const FieldData_s *Values, const FieldData_s *Second, Boolean_t IsFE) {
  const ClipLimits_s &c = ClipLimits;
  // The limits are tested in plot coordinates before the text is made, so values outside the view
  // have no say in the number of digits.
  if (X < c.XMin || X > c.XMax || Y < c.YMin || Y > c.YMax)
    return;
  const std::string text = DataLabelText(S, I, J, K, Values, Second, IsFE);
  if (text.empty())
    return;
  double dx, dy;
  PlotToDrawing(X, Y, &dx, &dy);
  DrawDataLabelText(S, text, dx, dy);
}

void DrawNodeLabel(int32_t I, int32_t J, int32_t K, const FieldData_s *Values, Boolean_t IsFE) {
  const int32_t index = IsFE ? I : I + J * CurIMax + K * CurIJMax;
  if (!CurX || !CurY || !PassesValueBlanking(BlankCell_K, index, IsFE, true, LabelZone))
    return;
  DrawDataLabel(CurFrame->GlobalScatter.DataLabels, GetFieldDataValue(CurX, index),
                GetFieldDataValue(CurY, index), I, J, K, Values, Values, IsFE);
}

void DrawCellLabel(int32_t I, int32_t J, int32_t K, int32_t ZoneType, int32_t Face,
                   Boolean_t IsFE) {
  const int32_t cell = IsFE ? J : I + J * CurIMax + K * CurIJMax;
  if (!CurX || !CurY ||
      !PassesValueBlanking(IsFE ? BlankCell_K : Face, cell, IsFE, false, LabelZone))
    return;
  int32_t n[4] = {0, 0, 0, 0};
  GetCellIndicies(IsFE, Face, cell, &n[0], &n[1], &n[2], &n[3]);
  Point2_s p[4];
  for (int c = 0; c < 4; ++c)
    p[c] = {GetFieldDataValue(CurX, n[c]), GetFieldDataValue(CurY, n[c])};
  // The label goes where the lines joining opposite edge midpoints cross. For corners (0,0),
  // (2,0), (2,2), (0,2) they run from (1,0) to (1,2) and from (2,1) to (0,1), meeting at (1,1).
  Point2_s m12 = Mid(p[0], p[1]), m23 = Mid(p[1], p[2]), m34 = Mid(p[2], p[3]),
           m41 = Mid(p[3], p[0]);
  if (ZoneType == 1 || ZoneType == 3) {
    // With a fourth corner equal to the first, these shifted ends make the crossing the centroid:
    // (0,0), (4,0), (0,4) gives (4/3, 4/3). m41 has to be set first, since it needs the m34 that
    // the next line overwrites.
    m41 = Mid(m34, m12);
    m34 = Mid(m34, m23);
  }
  double s = 0, t = 0;
  // Fallback for cells whose midpoint lines do not cross, such as collapsed ones.
  Point2_s centre = Mid(m12, m34);
  if (SegmentsIntersect(m12, m34, m23, m41, &s, &t))
    centre = {m12.X + s * (m34.X - m12.X), m12.Y + s * (m34.Y - m12.Y)};
  const ClipLimits_s &c = ClipLimits;
  if (centre.X < c.XMin || centre.X > c.XMax || centre.Y < c.YMin || centre.Y > c.YMax)
    return;
  char text[48];
  std::string label;
  if (IsFE) {
    std::snprintf(text, sizeof text, "%d", J + 1);
    label = text;
  } else {
    label = IndexText(I, J, K, false);
  }
  double dx, dy;
  PlotToDrawing(centre.X, centre.Y, &dx, &dy);
  DrawDataLabelText(CurFrame->GlobalScatter.DataLabels, label, dx, dy);
}

namespace {

// The labels of one plane of direction Dir (0 I, 1 J, 2 K) at index Plane
// of the current ordered zone: cells, then nodes, every Skip-th along both
// in-plane directions.
void DrawPlaneLabels(const DataLabels_s &S, int32_t Dir, int32_t Plane, const FieldData_s *Values,
                     int32_t Skip) {
  const int32_t max[3] = {CurIMax, CurJMax, CurKMax};
  const int32_t a = Dir == 0 ? 1 : 0, b = Dir == 2 ? 1 : 2;
  auto ijk = [&](int32_t A, int32_t B, int32_t *I) { I[Dir] = Plane, I[a] = A, I[b] = B; };
  int32_t n[3];
  // Cells end at max - 2 because a row of nodes has one cell fewer than nodes.
  if (S.ShowCellLabels)
    for (int32_t B : IndexSteps(0, max[b] - 2, Skip))
      for (int32_t A : IndexSteps(0, max[a] - 2, Skip)) {
        ijk(A, B, n);
        DrawCellLabel(n[0], n[1], n[2], ZoneType_Ordered, Dir, false);
        CountLabel(300);
      }
  if (S.ShowNodeLabels)
    for (int32_t B : IndexSteps(0, max[b] - 1, Skip))
      for (int32_t A : IndexSteps(0, max[a] - 1, Skip)) {
        ijk(A, B, n);
        DrawNodeLabel(n[0], n[1], n[2], Values, false);
        CountLabel(300);
      }
}

// The planes of an ordered zone by its IJK mode: the PLANES directions over
// their index ranges, the first and last plane of each direction (face
// planes), or every K plane (volume).
void DrawOrderedZoneLabels(int32_t Zone, const DataLabels_s &S, const FieldData_s *Values,
                           int32_t Skip) {
  // A zone without a style entry falls back to a default IJKMode_s.
  const FieldAttributes_s *style = size_t(Zone) < CurFrame->FieldAttributes.size()
                                       ? CurFrame->FieldAttributes[size_t(Zone)].get()
                                       : nullptr;
  const IJKMode_s mode = style ? style->IJKMode : IJKMode_s{};
  const int32_t max[3] = {CurIMax, CurJMax, CurKMax};
  if (mode.CellType == IJKCellType_FacePlanes) {
    for (int32_t dir = 0; dir < 3; ++dir) {
      DrawPlaneLabels(S, dir, 0, Values, Skip);
      // With a single plane in this direction the first is also the last, and would otherwise be
      // labelled twice.
      if (max[dir] > 1)
        DrawPlaneLabels(S, dir, max[dir] - 1, Values, Skip);
    }
    return;
  }
  if (mode.CellType == IJKCellType_Volume) {
    for (int32_t k = 0; k < CurKMax && !RenderHost().Interrupted(); ++k)
      DrawPlaneLabels(S, 2, k, Values, Skip);
    return;
  }
  int32_t first = 2, last = 2, step = 1;
  SetupPlanesToUse(mode.Planes, &first, &last, &step);
  // The step test keeps a zero step from looping forever.
  for (int32_t dir = first; dir <= last && step > 0; dir += step) {
    IndexRange_t range;
    if (!GetFinalIndexRange2(CurFrame, Zone, dir, &range))
      continue;
    for (int32_t p : IndexSteps(range)) {
      // Leaves only this direction; any later one stops here too before drawing.
      if (RenderHost().Interrupted())
        break;
      DrawPlaneLabels(S, dir, p, Values, Skip);
    }
  }
}

} // namespace

namespace {

void DrawFieldDataLabelsOnce(const DataLabels_s &s) {
  ClipToGridArea(false, CoordSys_Grid, 0.0);
  const int32_t skip = std::max<int32_t>(1, s.IndexSkip);
  LabelCount = 0;
  for (int32_t zone = GetNextMember(CurFrame->ActiveFieldZones, BAD_SET_VALUE);
       zone != BAD_SET_VALUE && !RenderHost().Interrupted();
       zone = GetNextMember(CurFrame->ActiveFieldZones, zone)) {
    if (!IsZoneEnabled(CurFrame->DataSet, zone))
      continue;
    // Has to come before the loops below, which take their limits from CurIMax and CurJMax: nodes
    // and elements for a finite-element zone.
    SetupCurZone(CurFrame, zone, false);
    LabelZone = zone;
    const ZoneType_e type = GetZoneType(CurFrame->DataSet, zone);
    const Boolean_t isFE = type != ZoneType_Ordered;
    // Values are fetched only for node labels of type 1 with a valid variable. Index labels do
    // without them.
    const FieldData_s *values = s.ShowNodeLabels && s.NodeLabelType == 1 && s.NodeLabelVar >= 0
                                    ? GetFieldDataPtr(CurFrame->DataSet, zone, s.NodeLabelVar)
                                    : nullptr;
    if (isFE) {
      // Tetrahedra and bricks repeat the element number at the centre of each face; other element
      // types get it once.
      const int32_t faces = type == ZoneType_FETetra ? 4 : type == ZoneType_FEBrick ? 6 : 1;
      if (s.ShowCellLabels)
        for (int32_t e : IndexSteps(0, CurJMax - 1, skip))
          for (int32_t f = 0; f < faces; ++f, CountLabel(300))
            DrawCellLabel(0, e, 0, type, faces == 1 ? 4 : f, true);
      if (s.ShowNodeLabels)
        for (int32_t n : IndexSteps(0, CurIMax - 1, skip)) {
          DrawNodeLabel(n, 0, 0, values, true);
          CountLabel(300);
        }
      continue;
    }
    DrawOrderedZoneLabels(zone, s, values, skip);
  }
}

} // namespace

// Walk has to visit the same labels both times, or the digits would be chosen from other values
// than those drawn. It must not call this function again, as Shown is shared.
void DrawDataLabelsTellingApart(const std::function<void()> &Walk) {
  Shown.Collecting = true;
  // Cleared here because the lists were moved from in the previous call.
  for (std::vector<double> &values : Shown.Values)
    values.clear();
  Walk();
  Shown.Collecting = false;
  for (int32_t which = 0; which < 2; which++)
    Shown.Digits[which] = DigitsTellingApart(std::move(Shown.Values[which]), false);
  Walk();
  Shown.Digits[0] = Shown.Digits[1] = BestFloatDigits;
}

void DrawFieldDataLabels() {
  if (!CurFrame || !CurFrame->DataSet)
    return;
  const DataLabels_s &s = CurFrame->GlobalScatter.DataLabels;
  if (!s.ShowNodeLabels && !s.ShowCellLabels)
    return;
  DrawDataLabelsTellingApart([&] { DrawFieldDataLabelsOnce(s); });
}

// Makes a single pass in whatever state Shown is, so gathering or drawing is up to the caller. The
// zone of the map must already be current, since the indices are split by CurIMax, CurJMax and
// CurIJMax.
void DrawXYMapDataLabels(int32_t Map, int32_t First, int32_t Step, int32_t Last,
                         int32_t Direction) {
  const XYMapAttributes_s &m = *CurFrame->XYMapAttributes[size_t(Map)];
  const DataLabels_s &s = CurFrame->GlobalXY.DataLabels;
  DataSet_s *data = CurFrame->DataSet;
  const int32_t zone = m.Assign.Zone;
  const Boolean_t isFE = GetZoneType(data, zone) != ZoneType_Ordered;
  const FieldData_s *xs = GetFieldDataPtr(data, zone, m.Assign.XAxisVar);
  const FieldData_s *ys = GetFieldDataPtr(data, zone, m.Assign.YAxisVar);
  if (!xs || !ys)
    return;
  // Type 2 labels show X and then Y. Otherwise the dependent variable is the one shown: X when
  // FunctionDependency is 1, else Y.
  const FieldData_s *values = s.NodeLabelType == 2               ? xs
                              : m.Assign.FunctionDependency == 1 ? xs
                                                                 : ys;
  const FieldData_s *second = s.NodeLabelType == 2 ? ys : nullptr;
  const int32_t skip = std::max<int32_t>(1, s.IndexSkip);
  Boolean_t first = true;
  double sum = 0, prevX = 0, prevY = 0;
  LabelCount = 0;
  for (int32_t L : IndexSteps(First, Last, Step)) {
    if (RenderHost().Interrupted())
      break;
    const double x = GetFieldDataValue(xs, L), y = GetFieldDataValue(ys, L);
    const Boolean_t blanked =
        CurFrame->Blanking.Value.Include && !PassesValueBlanking(BlankCell_K, L, isFE, true, zone);
    double dx, dy;
    XYDataToDevice(x, y, &dx, &dy);
    AxisTransform_s tx, ty;
    PlotDrawServices().GetAxisTransforms(&tx, &ty);
    // Points without a logarithm on a log axis are passed over like blanked ones, leaving the
    // running distance untouched.
    if (!blanked && (!tx.IsLog || x > 0) && (!ty.IsLog || y > 0)) {
      // Splits the flat index: with CurIMax 4 and CurJMax 3, L = 17 gives i 1, j 1, k 1.
      const int32_t i = isFE ? L : L % CurIMax;
      const int32_t j = isFE ? 0 : (L / CurIMax) % CurJMax;
      const int32_t k = isFE ? 0 : L / CurIJMax;
      Boolean_t label;
      if (s.SkipMode == 1) {
        const double fx = dx / XYFrameScaleX(), fy = dy / XYFrameScaleY();
        if (!first)
          sum += std::hypot(fx - prevX, fy - prevY);
        // A sum of zero marks a point to label, so the first point qualifies. With DistanceSkip 10
        // and points 4 apart the sums run 0, 4, 8, then 12 is reset to 0, labelling every third
        // point.
        if (sum > s.DistanceSkip)
          sum = 0;
        // Updated for unlabelled points too, so the distance follows the line from point to point;
        // across skipped points it is measured straight.
        prevX = fx, prevY = fy;
        first = false;
        label = sum == 0;
      } else {
        label = (Direction == 0 ? i : Direction == 1 ? j : k) % skip == 0;
      }
      if (label) {
        DrawDataLabel(s, x, y, i, j, k, values, second, isFE);
        CountLabel(200);
      }
    }
  }
}
