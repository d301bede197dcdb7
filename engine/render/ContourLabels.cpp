// Contour labels (see ContourLabels.h).
#include "engine/render/ContourLabels.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/data/PointLocate.h"
#include "engine/data/ValueLimits.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/render/ContourLevels.h"
#include "engine/render/ContourLineBasics.h"
#include "engine/render/PlotColors.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/RenderHostServices.h"
#include "engine/render/ValueLabels.h"
#include "engine/text/TextDrawing.h"
#include "engine/view/ThreeDView.h"

#include <cmath>
#include <map>
#include <vector>

// Chooses where contour labels go and later turns each stored position into text, angle and box.
// Automatic placement has three routes, along a polyline, element by element and by 3D segment,
// and all append to the current frame's list, tagged with AutoLabelZone. BeginFEAutoLabels has to
// run for a level before PlaceFEAutoLabel can add anything. Drawing walks that list and, for each
// label, locates the point in the field, takes the nearest contour level, finds the line's
// direction there and moves the box into the grid area. The routines work on the current frame and
// zone globals, and locating a label can change the current zone.
int32_t AutoLabelLevel = -1;
int32_t AutoLabelZone = -1;

namespace {

Boolean_t ContourLabelsInterrupted() {
  return GetGraphicsInterfaceServices().Interrupted();
}

Boolean_t Is3D() {
  return CurFrame && CurFrame->FrameMode == Frame_ThreeD;
}

// Frame X units per frame Y unit of drawing length.
double FrameXToYRatio() {
  // Multiplying a frame X difference by this ratio makes it comparable with a frame Y difference,
  // so lengths and angles come out as drawn. A zero Y scale gives 1.0 instead of a division by
  // zero.
  const double sy = std::fabs(GetYScaleFactor(CoordSys_Frame, DrawingCoordSys()));
  return sy > 0.0 ? std::fabs(GetXScaleFactor(CoordSys_Frame, DrawingCoordSys())) / sy : 1.0;
}

void GridToFrame(double X, double Y, double *FX, double *FY) {
  const PlotDrawServices_s &s = PlotDrawServices();
  *FX = s.TransformCoord('X', CoordSys_Grid, CoordSys_Frame, X);
  *FY = s.TransformCoord('Y', CoordSys_Grid, CoordSys_Frame, Y);
}

// A node's plot position: grid X and Y in 2D, in 3D the point as the view
// draws it (the work arrays current).
void NodePlotPoint(int32_t N, double *X, double *Y) {
  *X = GetFieldDataValue(CurX, N);
  *Y = GetFieldDataValue(CurY, N);
}

// The angle of the level's segment across one cell face; FALSE when the
// level crosses fewer than two of its edges.
Boolean_t CellSegmentAngle(Boolean_t IsFE, int32_t Plane, int32_t Cell, double Level,
                           double *Angle) {
  int32_t n[4] = {Cell, Cell, Cell, Cell};
  GetCellIndicies(IsFE, IsFE ? 9 : Plane, Cell, &n[0], &n[1], &n[2], &n[3]);
  double v[4], lo = 1e300, hi = -1e300;
  for (int c = 0; c < 4; ++c) {
    v[c] = GetFieldDataValue(CurContourVar, n[c]);
    lo = std::min(lo, v[c]), hi = std::max(hi, v[c]);
  }
  // The tolerance follows the cell's own value range: values from 0 to 10 give 0.001, while a flat
  // cell falls back to 1e-40.
  const double tiny = std::max((hi - lo) * 1e-4, 1e-40);
  double px[2], py[2];
  int found = 0;
  // The corners are taken as a ring, so edge 3 joins corner 3 to corner 0. The search stops at two
  // crossings; a cell crossed on all four edges uses the first two found.
  for (int e = 0; e < 4 && found < 2; ++e) {
    double t;
    if (!EdgeCrossing(v[e], v[(e + 1) % 4], Level, tiny, &t) || t < 0.0 || t > 1.0)
      continue;
    double x0, y0, x1, y1;
    NodePlotPoint(n[e], &x0, &y0);
    NodePlotPoint(n[(e + 1) % 4], &x1, &y1);
    GridToFrame(x0 + t * (x1 - x0), y0 + t * (y1 - y0), &px[found], &py[found]);
    ++found;
  }
  if (found < 2)
    return false;
  const double dy = py[1] - py[0], dx = (px[1] - px[0]) * FrameXToYRatio();
  double a = dx == 0.0   ? (dy == 0.0 ? 0.0
                            : dy > 0  ? M_PI / 2
                                      : -M_PI / 2)
             : dy == 0.0 ? (dx > 0 ? 0.0 : M_PI)
                         : std::atan2(dy, dx);
  // The angle is folded so that text is not upside down, ending in 0 to pi/2 or 3pi/2 to 2pi. For
  // dx = -1 and dy = 1 the raw 3pi/4 becomes -pi/4 and then 7pi/4, the same line read from the
  // other end.
  if (a < 0.0)
    a += 2 * M_PI;
  if (a > M_PI / 2 && a < 3 * M_PI / 2)
    a -= M_PI;
  if (a < 0.0)
    a += 2 * M_PI;
  *Angle = a;
  return true;
}

// The random parts of automatic placement: a sequence of their own,
// restarted by each drawing that makes the labels anew.
PseudoRandomSequence AutoLabelRandom;

// The finite-element placement of the level being drawn.
struct FEAutoLabels_s {
  Boolean_t Active = false;
  double CellSize = 0.0;     // S
  double CellsBetween = 1.0; // N
  // Elements offered since the last label was added; the chance of a new label grows with it.
  int32_t SinceLast = 0;
} FEAutoLabels;

Boolean_t AutoLabelsWanted(int32_t Level) {
  const auto &labels = CurFrame->GlobalContour.Labels;
  // A level of -1 is refused here, which is how the reset value of AutoLabelLevel turns labels
  // off. A skip of 3 labels levels 0, 3 and 6; a skip of 0 or less counts as 1, which also avoids
  // a modulo by zero.
  return labels.Show && labels.GenerateAutoLabels && Level >= 0 &&
         Level % std::max<int32_t>(labels.AutoLevelSkip, 1) == 0;
}

// The label's point against the located surface point (interpolated axis
// variables), relative to the size of the located cell: a label away from
// the surface it was placed on lies behind another surface.
Boolean_t LabelHiddenInThreeD(double X, double Y, double Z, const std::vector<double> &Values,
                              int16_t Zone, int32_t Plane, int32_t I, int32_t J, int32_t K) {
  const Frame_s *frame = CurFrame;
  const int16_t vars[3] = {frame->ThreeDAxis.XVar, frame->ThreeDAxis.YVar, frame->ThreeDAxis.ZVar};
  // Without three usable axis variables there is nothing to compare, so the label counts as
  // visible.
  for (int16_t v : vars)
    if (v < 0 || v >= int32_t(Values.size()))
      return false;
  const XYZ_s &scale = frame->GlobalThreeD.AxisScaleFact;
  const double d = std::fabs(Values[size_t(vars[2])] - Z) * scale.Z +
                   std::fabs(Values[size_t(vars[0])] - X) * scale.X +
                   std::fabs(Values[size_t(vars[1])] - Y) * scale.Y;
  SetupCurZone(frame, Zone, false);
  if (!CurX || !CurY || !CurZ)
    return false;
  int32_t n[4];
  // With a node map the element number arrives in J. Otherwise the cell is named by its lowest
  // node: with CurIMax 10, I 2, J 3 and K 0 it is 32.
  const int32_t cell = CurNodeMap ? J : I + J * CurIMax + K * CurIJMax;
  const int32_t face = CurNodeMap ? 9 : (Plane >= 0 && Plane <= 2 ? Plane : 2);
  n[0] = n[1] = n[2] = n[3] = cell;
  GetCellIndicies(CurNodeMap != nullptr, face, cell, &n[0], &n[1], &n[2], &n[3]);
  // The size is the largest distance between two corners, summed over the scaled axes just as d
  // is, so their quotient does not depend on the units.
  double size = 0.0;
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b)
      size = std::max(
          size,
          std::fabs(GetFieldDataValue(CurX, n[a]) - GetFieldDataValue(CurX, n[b])) * scale.X +
              std::fabs(GetFieldDataValue(CurY, n[a]) - GetFieldDataValue(CurY, n[b])) * scale.Y +
              std::fabs(GetFieldDataValue(CurZ, n[a]) - GetFieldDataValue(CurZ, n[b])) * scale.Z);
  // An offset above a fifth of the cell hides the label: 0.3 against a size of 1 is hidden, 0.1 is
  // not. A cell of no size hides nothing.
  return size > 0.0 && d / size > 0.2;
}

} // namespace

void RestartAutoLabelPlacement() {
  AutoLabelRandom.Restart();
}

void BeginFEAutoLabels(int32_t Level) {
  // Cleared before the checks, so an early return leaves placement off for this level instead of
  // running on with the previous level's state.
  FEAutoLabels = {};
  const AxisDetail_s *x = GetAxisRecord('X', CurrentXAxis), *y = GetAxisRecord('Y', CurrentYAxis);
  if (!CurFrame || Is3D() || !x || !y || CurNumPoints <= 0 || !AutoLabelsWanted(Level))
    return;
  // A typical cell size estimated from the axis ranges and the point count: ranges of 8 and 8 with
  // 100 points give 16 / 160 = 0.1.
  const double s = (std::fabs(x->RangeMax - x->RangeMin) + std::fabs(y->RangeMax - y->RangeMin)) /
                   (16.0 * std::sqrt(double(CurNumPoints)));
  if (!(s > 0.0))
    return;
  FEAutoLabels.Active = true;
  FEAutoLabels.CellSize = s;
  // The label spacing counted in cells, rounded, plus 4. A spacing of 2 with cells of 0.1 gives
  // 24. For a spacing of zero or more the added 4 keeps the later division away from zero.
  FEAutoLabels.CellsBetween =
      std::trunc(CurFrame->GlobalContour.Labels.AutoLabelSpacing / s + 0.499) + 4;
}

void PlaceFEAutoLabel(int32_t Element, double LevelValue) {
  if (!FEAutoLabels.Active || !CurNodeMap || !CurContourVar || !CurX || !CurY)
    return;
  // Counted before the crossing test, so elements the level misses also bring the next label
  // nearer.
  ++FEAutoLabels.SinceLast;
  int32_t n[4];
  GetCellIndicies(true, 9, Element, &n[0], &n[1], &n[2], &n[3]);
  double px[2], py[2];
  int found = 0;
  for (int e = 0; e < 4 && found < 2; ++e) {
    const int32_t a = n[e], b = n[(e + 1) % 4];
    double t;
    // An element with fewer than four distinct corners repeats a node, and that edge has no length
    // to cross.
    if (a == b ||
        !EdgeCrossing(GetFieldDataValue(CurContourVar, a), GetFieldDataValue(CurContourVar, b),
                      LevelValue, 1e-40, &t) ||
        t < 0.0 || t > 1.0)
      continue;
    px[found] =
        GetFieldDataValue(CurX, a) + t * (GetFieldDataValue(CurX, b) - GetFieldDataValue(CurX, a));
    py[found] =
        GetFieldDataValue(CurY, a) + t * (GetFieldDataValue(CurY, b) - GetFieldDataValue(CurY, a));
    ++found;
  }
  if (found < 2)
    return;
  // The length of the level's segment in the element, against the cell size.
  const double p = std::min(std::hypot(px[1] - px[0], py[1] - py[0]) / FEAutoLabels.CellSize, 0.5);
  // The share of the wanted gap already covered, capped at 0.9. With p capped at 0.5 the draw
  // below must always exceed at least 0.55. For 12 of 24 cells and p = 0.3 the bar is 1 - 0.5 *
  // 0.3 = 0.85.
  const double o = std::min(FEAutoLabels.SinceLast / FEAutoLabels.CellsBetween, 0.9);
  if (AutoLabelRandom.Next() <= 1.0 - o * p)
    return;
  if (!AddContourLabel(px[0], py[0], 0.0, CurFrame->GlobalContour.Labels.AlignAutoLabels,
                       AutoLabelZone)) {
    ReportError("Error adding contour auto label");
    // Placement stays off until the next BeginFEAutoLabels, so running out of memory is not
    // reported again for each further element.
    FEAutoLabels.Active = false;
    return;
  }
  FEAutoLabels.SinceLast = 0;
}

void PlaceThreeDAutoLabel(int32_t Level, const double First[3], double SegmentLength) {
  if (!CurFrame || !Is3D() || !AutoLabelsWanted(Level))
    return;
  const AxisBlock_s &axes = CurFrame->ThreeDAxes;
  const double g = std::fabs(axes.XDetail[0].RangeMax - axes.XDetail[0].RangeMin) +
                   std::fabs(axes.YDetail[0].RangeMax - axes.YDetail[0].RangeMin);
  // Longer segments are likelier to get a label. A length of 0.5 over ranges totalling 10 is 0.05,
  // so with a spacing of 0.1 the draw must be below 0.5. Each segment is judged alone, with no
  // count kept since the last label.
  if (!(g > 0.0) ||
      !(SegmentLength / g > AutoLabelRandom.Next() * CurFrame->GlobalContour.Labels.AutoLabelSpacing))
    return;
  if (!AddContourLabel(First[0], First[1], First[2], CurFrame->GlobalContour.Labels.AlignAutoLabels,
                       AutoLabelZone))
    ReportError("Error adding contour auto label");
}

void ResetContourLabels() {
  // Frees the labels of all frames, those placed by hand included, since the list does not tell
  // them apart here.
  FreeEveryContourLabel();
  AutoLabelLevel = -1;
  AutoLabelZone = -1;
  FEAutoLabels = {};
  RestartAutoLabelPlacement();
}

double ContourLabelDirection(double LevelValue, int32_t Plane, int32_t Zone, int32_t I, int32_t J,
                             int32_t K) {
  SetupCurZone(CurFrame, Zone, Is3D());
  if (!CurContourVar || !CurX || !CurY)
    return 0.0;
  double angle = 0.0;
  if (CurNodeMap)
    return CellSegmentAngle(true, 9, J, LevelValue, &angle) ? angle : 0.0;
  const int32_t family = Plane >= 0 && Plane <= 2 ? Plane : 2;
  const int32_t idx[3] = {I, J, K};
  const int32_t dims[3] = {CurIMax, CurJMax, CurKMax};
  const int32_t strides[3] = {1, CurIMax, CurIJMax};
  const int32_t u = family == 0 ? 1 : 0, v = family == 2 ? 1 : 2;
  auto cellAt = [&](int32_t A, int32_t B, int32_t *Cell) {
    // The last cell starts two below the node count. A direction with a single node still accepts
    // index 0, so thin zones are not refused outright.
    if (A < 0 || B < 0 || A > std::max(dims[u] - 2, 0) || B > std::max(dims[v] - 2, 0))
      return false;
    *Cell = idx[family] * strides[family] + A * strides[u] + B * strides[v];
    return true;
  };
  int32_t cell;
  if (cellAt(idx[u], idx[v], &cell) && CellSegmentAngle(false, family, cell, LevelValue, &angle))
    return angle;
  // The level is the one nearest to the value at the label, so its line may run beside the located
  // cell rather than through it. The surrounding cells are tried in turn and the first one crossed
  // gives the angle; cellAt drops those outside the zone.
  for (int32_t b = idx[v] - 1; b <= idx[v] + 1; ++b)
    for (int32_t a = idx[u] - 1; a <= idx[u] + 1; ++a) {
      if (a == idx[u] && b == idx[v])
        continue;
      if (cellAt(a, b, &cell) && CellSegmentAngle(false, family, cell, LevelValue, &angle))
        return angle;
    }
  return 0.0;
}

Boolean_t LocateContourLabel(Boolean_t Aligned, double X, double Y, double Z, double *OutX,
                             double *OutY, double *Angle, double *Value, int32_t Zone) {
  Frame_s *frame = CurFrame;
  if (!frame || !frame->DataSet || frame->LevelValues.empty())
    return false;
  std::vector<double> values;
  try {
    // Sized for at least three variables plus one, because the first three entries carry the
    // search position even when the data set has fewer variables.
    values.assign(size_t(std::max<int32_t>(frame->DataSet->NumVars, 3)) + 1, 0.0);
  } catch (const std::bad_alloc &) {
    ReportError("Cannot allocate scratch space for contour labels");
    return false;
  }
  double x = X, y = Y;
  if (Is3D()) {
    double depth;
    TransformXYZToView(X, Y, Z, &x, &y, &depth);
  }
  values[0] = x, values[1] = y, values[2] = Z;
  int32_t i = 0, j = 0, k = 0, plane = Planes_K;
  int16_t zone = -1;
  // A label of a zone's line is read in that zone: another zone over the
  // same place (added later, searched first) must not lend it its value.
  Set_pa own = nullptr;
  // The set stays null for a label without a zone, for a zone no longer active and when the
  // allocation fails; the search is then not held to one zone.
  if (Zone >= 0 && frame->ActiveFieldZones && InSet(frame->ActiveFieldZones, Zone) &&
      (own = AllocSet(false)) != nullptr)
    AddToSet(own, Zone, false);
  const Boolean_t found = LocatePointInField(&i, &j, &k, &plane, &zone, false, values.data(), own,
                                             false, false, false, false);
  DeallocSet(&own);
  if (!found)
    return false;
  const int16_t var = frame->GlobalContour.Var;
  // Besides rejecting an unset contour variable, this keeps the index into values within bounds.
  if (var < 0 || var >= frame->DataSet->NumVars)
    return false;
  if (Is3D() && LabelHiddenInThreeD(X, Y, Z, values, zone, plane, i, j, k))
    return false;
  // The label shows a contour level, not the field value interpolated at the point. With
  // LabelWithValue off it shows the level's number counted from 1, so index 0 reads 1; the
  // direction is still found from the level's value.
  const int32_t level = NearestContourLevel(values[size_t(var)]);
  const double levelValue = frame->LevelValues[size_t(level)];
  *Value = frame->GlobalContour.Labels.LabelWithValue ? levelValue : level + 1;
  *Angle = Aligned ? ContourLabelDirection(levelValue, plane, zone, i, j, k) : 0.0;
  *OutX = x, *OutY = y;
  return true;
}

NumberFormat_s ContourLabelFormat() {
  // A copy is changed, so the frame keeps its own number format for when values are shown again.
  NumberFormat_s format = CurFrame->GlobalContour.Labels.NumFormat;
  if (!CurFrame->GlobalContour.Labels.LabelWithValue)
    format.Formatting = 0; // INTEGER
  return format;
}

// A level's value in the labels' format, in the one form (fixed or
// exponent) with the digits that tell the frame's levels apart, as the
// legend writes them; a level number as it is.
std::string ContourLabelText(double Value) {
  if (!CurFrame->GlobalContour.Labels.LabelWithValue)
    return FormatValueLabel(Value, ContourLabelFormat(), ContourLevelDigits());
  // The form is chosen from all levels of the frame, not from this value, so its labels share one
  // notation.
  const LabelForm_t form = FormTellingApart(CurFrame->LevelValues, true);
  return FormatValueLabel(Value, ContourLabelFormat(), ContourLevelDigits(), &form);
}

Boolean_t PlaceContourLabel(double X, double Y, double Z, Boolean_t Aligned, int32_t Zone,
                            ContourLabelPlace_s *Place) {
  double x, y, value;
  // Place is complete only when the result is true; a failure here leaves its text, position and
  // corners unfilled.
  if (!CurFrame || !LocateContourLabel(Aligned, X, Y, Z, &x, &y, &Place->Angle, &value, Zone))
    return false;
  PlotToDrawing(x, y, &Place->X, &Place->Y);
  const auto &labels = CurFrame->GlobalContour.Labels;
  Place->Text = ContourLabelText(value);
  Place->Height = GetTextHeight(labels.TextShape);
  TextBox_s box;
  box.BoxType = labels.IsFilled ? 1 : 0;
  box.Margin = labels.Margin;
  int32_t margin = 1;
  ComputeTextBox(Place->Text.c_str(), Place->Height, labels.TextShape.Font, Place->Angle, box,
                 4 /* MIDCENTER */, 1.0, Place->X, Place->Y, Place->CornerX, Place->CornerY,
                 &margin);
  // The position may be shifted to fit the box in the grid area. A false result makes
  // DrawContourLabel skip the label.
  return MoveLabelIntoGridArea(Place->CornerX, Place->CornerY, &Place->X, &Place->Y);
}

void DrawContourLabel(double X, double Y, double Z, Boolean_t Aligned, int32_t Mode, int32_t Zone) {
  ContourLabelPlace_s place;
  if (!PlaceContourLabel(X, Y, Z, Aligned, Zone, &place))
    return;
  const auto &labels = CurFrame->GlobalContour.Labels;
  TextBox_s box;
  box.Color = 253;
  box.Margin = labels.Margin;
  int16_t color = labels.Color;
  // Mode 1 draws in the label's own colours. In other modes the text and a filled box both take
  // the background colour, which blots the label out.
  if (Mode == 1) {
    box.FillColor = labels.FillColor;
    box.BoxType = labels.IsFilled ? 1 : 0;
  } else {
    color = box.FillColor = PlotBackgroundBasicColor();
    box.BoxType = 1;
  }
  ClipToGridArea(false, CoordSys_Grid, 0.0);
  DrawLabelText(place.Text, place.X, place.Y, labels.TextShape, place.Angle, 4 /* MIDCENTER */,
                color, &box);
}

void DrawContourLabels(int32_t Mode) {
  if (!CurFrame)
    return;
  // The interrupt is tested before each label, so a long list can be abandoned between two labels.
  for (const ContourLabel *l = ContourLabelList(CurFrame); l && !ContourLabelsInterrupted();
       l = l->Next.get())
    DrawContourLabel(l->X, l->Y, l->Z, l->IsAligned, Mode, l->Zone);
}

void PlaceAutoLabelsAlongLine(int32_t PointCount) {
  const Frame_s *frame = CurFrame;
  if (!frame || !PolylineSource.X || !PolylineSource.Y || PointCount < 2)
    return;
  const auto &labels = frame->GlobalContour.Labels;
  if (!AutoLabelsWanted(AutoLabelLevel))
    return;
  const double spacing = labels.AutoLabelSpacing, ratio = FrameXToYRatio();
  // Starting with a random share of the spacing varies how far along each line the first label
  // falls.
  double walked = AutoLabelRandom.Next() * spacing;
  double px = GetFieldDataValue(PolylineSource.X, 0), py = GetFieldDataValue(PolylineSource.Y, 0);
  double fx, fy;
  GridToFrame(px, py, &fx, &fy);
  for (int32_t n = 1; n < PointCount; ++n) {
    const double x = GetFieldDataValue(PolylineSource.X, n),
                 y = GetFieldDataValue(PolylineSource.Y, n);
    double gx, gy;
    GridToFrame(x, y, &gx, &gy);
    walked += std::hypot((gx - fx) * ratio, gy - fy);
    if (walked >= spacing) {
      // The label goes to the middle of the segment on which the spacing was reached, so a segment
      // gets one at most, however long it is. With a spacing of 10, 8 walked and a segment of 5,
      // the total of 13 triggers it.
      const double mx = (px + x) / 2, my = (py + y) / 2;
      if (mx >= ClipLimits.XMin && mx <= ClipLimits.XMax && my >= ClipLimits.YMin &&
          my <= ClipLimits.YMax &&
          !AddContourLabel(mx, my, 0.0, labels.AlignAutoLabels, AutoLabelZone)) {
        ReportError("Error adding contour auto label");
        return;
      }
      // The count restarts from zero and the excess is dropped, 3 in that case. It restarts as
      // well when the midpoint lay outside the clip limits and no label was added.
      walked = 0.0;
    }
    px = x, py = y, fx = gx, fy = gy;
  }
}
