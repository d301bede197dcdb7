// The contour legend (see ContourLegend.h).
#include "engine/render/ContourLegend.h"

#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/ContourDraw.h"
#include "engine/render/ContourLevels.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/Scatter.h"
#include "engine/render/ValueLabels.h"
#include "engine/text/RichText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Lays out and draws the legend of the current frame's contour levels: a value per listed level,
// optional level numbers, a header and a colour bar. Each orientation has one layout routine that
// serves both measuring and drawing, so the box and its contents come from the same arithmetic. A
// measuring pass at the configured position first yields the shift that keeps the legend inside
// the frame, and the layout then runs from the shifted origin. Positions are frame units; lengths
// based on the text height are Y lengths and go through YToX before they are used along X.
// Settings and levels are read from CurFrame.
constexpr int16_t MultiColor = 255;

// Dereferences CurFrame without a test, so an entry point has to check for a frame before it calls
// this or a helper built on it.
const ContourLegend_s &Legend() {
  return CurFrame->GlobalContour.Legend;
}

double TextHeight() {
  const TextShape_s &s = Legend().TextShape;
  return ConvertUnits(Units_e(s.SizeUnits), Units_Frame, s.Height);
}

// A length along frame Y in frame X units.
double YToX(double Length) {
  // Only the ratio of the two scales counts, and fabs keeps a reversed axis from making a length
  // negative. With sx = 2 and sy = 1, a Y length of 0.04 becomes 0.02 in X. A zero sx returns the
  // length unchanged instead of dividing by zero.
  const double sx = std::fabs(GetXScaleFactor(CoordSys_Frame, DrawingCoordSys()));
  const double sy = std::fabs(GetYScaleFactor(CoordSys_Frame, DrawingCoordSys()));
  return sx > 0.0 ? Length * sy / sx : Length;
}

// At least 1, because the result is used as a divisor, both in "l % k" and in the step between
// levels.
int32_t Skip() {
  return std::max<int32_t>(CurFrame->GlobalContour.Labels.AutoLevelSkip, 1);
}

Boolean_t IsFixedFloat() {
  return Legend().NumFormat.Formatting == 1;
}

// The width of a text in frame X units (text widths are measured in units
// of the frame's height).
double Width(const std::string &Text) {
  return YToX(GetStringWidth(Text.c_str(), Legend().TextShape));
}

void DrawText(const std::string &Text, double X, double Y, int32_t Anchor) {
  double dx, dy;
  PlotDrawServices().FrameToDrawing(X, Y, &dx, &dy);
  const GrTextShape_s shape{Legend().TextShape.Font, TextHeight()};
  GrDrawText(Text.c_str(), shape, 0.0,
             static_cast<ColorIndex_t>(BasicColorBase + Legend().TextColor), nullptr, false, Anchor,
             1.0, 0, &dx, &dy, false, false);
}

std::string ContourVarName() {
  const int16_t var = CurFrame->GlobalContour.Var;
  // The name belongs to the caller, so it is copied into the string before it is freed. Without a
  // data set or a name the text is empty, and free accepts the null pointer.
  char *name = CurFrame->DataSet ? GetVarName(CurFrame->DataSet, var) : nullptr;
  std::string text = name ? name : "";
  std::free(name);
  return text;
}

// A value of the listed levels as the legend writes it: in the automatic
// format with the digits that tell the levels apart, all in one form.
std::string ValueText(double Value) {
  // The form is worked out from all the frame's levels, not just the listed ones, so it doesn't
  // change with the skip or the cutoff.
  const LabelForm_t form = CurFrame ? FormTellingApart(CurFrame->LevelValues, true) : LabelForm_t{};
  return FormatValueLabel(Value, Legend().NumFormat, ContourLevelDigits(), &form);
}

// From and To run along the bar and are clamped to the frame; X, Y and Thickness set the other
// direction and are used as given.
void FillBand(Boolean_t Vertical, double X, double Y, double Thickness, double From, double To,
              ColorIndex_t Color) {
  double x1, y1, x2, y2;
  if (Vertical) {
    x1 = X, x2 = X + Thickness, y1 = std::clamp(From, 0.0, 1.0), y2 = std::clamp(To, 0.0, 1.0);
  } else {
    y1 = Y, y2 = Y + Thickness, x1 = std::clamp(From, 0.0, 1.0), x2 = std::clamp(To, 0.0, 1.0);
  }
  // A band wholly outside the frame collapses in the clamp and is dropped here: From 1.1 and To
  // 1.3 both become 1.0.
  if (x2 <= x1 || y2 <= y1)
    return;
  double a, b, c, d;
  PlotDrawServices().FrameToDrawing(x1, y1, &a, &b);
  PlotDrawServices().FrameToDrawing(x2, y2, &c, &d);
  // The corners are sorted again after the conversion, since a reversed axis in drawing units
  // would swap them.
  GrDrawRectangle(std::min(a, c), std::min(b, d), std::max(a, c), std::max(b, d), false, NoColor_C,
                  true, Color, false);
}

void LineInFrame(double X1, double Y1, double X2, double Y2) {
  double a, b, c, d;
  PlotDrawServices().FrameToDrawing(X1, Y1, &a, &b);
  PlotDrawServices().FrameToDrawing(X2, Y2, &c, &d);
  GrMoveTo(a, b);
  GrLineTo(c, d);
}

} // namespace

// Gives an inclusive index range into LevelValues, which must be in ascending order for the binary
// searches. Levels equal to a cutoff limit are left out: for levels 1, 2, 3, 4, 5 and a cutoff
// from 2 to 5, First is 2 and Last is 3, that is values 3 and 4. An empty range shows as Last <
// First; without levels it is 0 and -1.
void CountLegendLevels(int32_t *First, int32_t *Last) {
  const GlobalContour_s &gc = CurFrame->GlobalContour;
  const std::vector<double> &levels = CurFrame->LevelValues;
  const int32_t n = int32_t(levels.size());
  *First = 0, *Last = n - 1;
  if (!gc.FloodCutoff.Include)
    return;
  *First = int32_t(std::upper_bound(levels.begin(), levels.end(), gc.FloodCutoff.RangeMin) -
                   levels.begin());
  *Last = int32_t(std::lower_bound(levels.begin(), levels.end(), gc.FloodCutoff.RangeMax) -
                  levels.begin()) -
          1;
}

// The return value tells whether level numbers are listed: when the labels on the plot show
// numbers, or when there is no colour bar to identify the levels. It is also true when no zone is
// active, so callers must test ContourInUse first.
Boolean_t ContourLegendUsage(Boolean_t *UsesColorBar, Boolean_t *ContourInUse) {
  *UsesColorBar = *ContourInUse = false;
  const Frame_s *frame = CurFrame;
  const FieldLayers_s &f = frame->FieldLayers;
  if (frame->ActiveFieldZones)
    for (int32_t z = GetNextMember(frame->ActiveFieldZones, BAD_SET_VALUE); z != BAD_SET_VALUE;
         z = GetNextMember(frame->ActiveFieldZones, z)) {
      if (z >= int32_t(frame->FieldAttributes.size()) || !frame->FieldAttributes[z])
        continue;
      const FieldAttributes_s &s = *frame->FieldAttributes[z];
      const Boolean_t contour = f.ShowContour && s.Contour.Show;
      // Any multi-coloured layer calls for the bar, even a mesh, vector or scatter layer while the
      // contour layer is off. Contour lines in a single colour don't, but they still put the
      // legend in use.
      const Boolean_t bar = (f.ShowMesh && s.Mesh.Show && s.Mesh.Color == MultiColor) ||
                            (contour && (s.Contour.ContourType != ContourType_Lines ||
                                         s.Contour.Color == MultiColor)) ||
                            (f.ShowVector && s.Vector.Show && s.Vector.Color == MultiColor) ||
                            (f.ShowScatter && s.Scatter.Show &&
                             (s.Scatter.Color == MultiColor || s.Scatter.FillColor == MultiColor));
      *UsesColorBar = *UsesColorBar || bar;
      *ContourInUse = *ContourInUse || bar || contour;
    }
  const auto &labels = frame->GlobalContour.Labels;
  return (labels.Show && !labels.LabelWithValue) || !*UsesColorBar;
}

// Measures just the levels that the layouts list, with the same skip test. That test counts from
// level 0, not from the first level in range: with levels 3 to 8 and a skip of 3, levels 3 and 6
// are listed. The result is 0 when none is.
double LegendLabelWidth() {
  int32_t first, last;
  CountLegendLevels(&first, &last);
  double widest = 0.0;
  for (int32_t l = first; l <= last; ++l)
    if (l % Skip() == 0)
      widest = std::max(widest, Width(ValueText(CurFrame->LevelValues[size_t(l)])));
  return widest;
}

void DrawLegendColorBar(Boolean_t Vertical, double X, double Y, double Thickness, double Step,
                        int32_t First, int32_t Last) {
  SetBandColorScale();
  const double start = Vertical ? Y : X;
  // Levels First to Last separate one band more than there are levels, and the two end bands are
  // half a step long. With start 0.2, Step 0.1 and levels 0 to 2, the bands end at 0.25, 0.35,
  // 0.45 and 0.5, so each level lies on a boundary between bands. With Last = First - 1 a single
  // half-step band remains.
  auto bandEnds = [&](int32_t B, double *From, double *To) {
    *From = B == First ? start : start + Step / 2 + (B - First - 1) * Step;
    *To = B == Last + 1 ? *From + Step / 2 : start + Step / 2 + (B - First) * Step;
  };
  for (int32_t b = First; b <= Last + 1; ++b) {
    // A band without a colour leaves a gap in the bar; the grid and outline below are still drawn
    // across it.
    const ColorIndex_t color = GetContourBandColor(static_cast<int16_t>(b));
    if (color == NoColor_C)
      continue;
    double from, to;
    bandEnds(b, &from, &to);
    FillBand(Vertical, X, Y, Thickness, from, to, color);
  }
  if (!Legend().OverlayBarGrid)
    return;
  GrSetLineStyle(-0.0005 * GetYScaleFactor(CoordSys_Frame, DrawingCoordSys()), LinePattern_Solid,
                 0.0, 0, 0);
  GrSetColor(static_cast<ColorIndex_t>(BasicColorBase + Black_C), Black_C, false);
  double end, unused;
  bandEnds(Last + 1, &unused, &end);
  for (int32_t b = First; b <= Last; ++b) {
    // The same boundary as in bandEnds, clamped as FillBand clamps, so that the lines stay on the
    // edges of the filled bands.
    const double at = std::clamp(start + Step / 2 + (b - First) * Step, 0.0, 1.0);
    if (Vertical)
      LineInFrame(X, at, X + Thickness, at);
    else
      LineInFrame(at, Y, at, Y + Thickness);
  }
  const double lo = std::clamp(start, 0.0, 1.0), hi = std::clamp(end, 0.0, 1.0);
  if (Vertical) {
    LineInFrame(X, lo, X + Thickness, lo);
    LineInFrame(X + Thickness, lo, X + Thickness, hi);
    LineInFrame(X + Thickness, hi, X, hi);
    LineInFrame(X, hi, X, lo);
  } else {
    LineInFrame(lo, Y, hi, Y);
    LineInFrame(hi, Y, hi, Y + Thickness);
    LineInFrame(hi, Y + Thickness, lo, Y + Thickness);
    LineInFrame(lo, Y + Thickness, lo, Y);
  }
}

namespace {

// Y is the legend's top and the rows go down from it; X is the left side of the text, with the bar
// to its left. Returns the extent without the box margin, or FALSE with the outputs untouched when
// no contouring is in use.
Boolean_t LayoutVerticalLegendAt(double X, double Y, Boolean_t MeasureOnly, double *X1, double *X2,
                                 double *Y1, double *Y2) {
  Boolean_t bar, inUse;
  const Boolean_t numbers = ContourLegendUsage(&bar, &inUse);
  if (!inUse)
    return false;
  const ContourLegend_s &legend = Legend();
  const double H = TextHeight();
  const int32_t k = Skip();
  const double xn = X + YToX(0.75 * H);
  // The number column has a fixed width of five digits, whatever the numbers listed.
  const double xv = numbers ? xn + Width("01234") : xn;
  const double w = LegendLabelWidth();
  int32_t first, last;
  CountLegendLevels(&first, &last);
  // The distance between neighbouring levels, not between rows. With RowSpacing 1.2, H 0.03 and k
  // 2 it is 0.018, so the listed rows are 0.036 apart.
  const double step = legend.RowSpacing * H / k;
  // The variable's name is centred over the value column; a name wider than
  // the values reaches out on both sides (the box takes it in), but not past
  // the frame's right edge (a legend anchored near it, as the site program
  // places its own, moves the name left to end half a text height inside
  // the frame) and not over "Level": it then starts a digit's width after it.
  const std::string name = legend.ShowHeader ? ContourVarName() : std::string();
  const Boolean_t levelHeader = legend.ShowHeader && CurFrame->GlobalContour.Labels.Show && numbers;
  const double nameWidth = Width(name);
  // With xv + w / 2 = 0.93, a name 0.2 wide and half a text height equal to 0.01, the centre moves
  // to 0.89 and the name ends at 0.99. The limit for "Level" is applied afterwards, so it wins
  // when both can't be met.
  double nameCentre = std::min(xv + w / 2, 1.0 - YToX(0.5 * H) - nameWidth / 2);
  if (levelHeader)
    nameCentre = std::max(nameCentre, xn + Width("Level") + Width("0") + nameWidth / 2);
  if (!MeasureOnly && legend.ShowHeader) {
    if (levelHeader)
      DrawText("Level", xn, Y - 0.8 * H, TextAnchor_Left);
    DrawText(name, nameCentre, Y - 0.8 * H, TextAnchor_Center);
  }
  double y = Y - 2 * H;
  // Runs from the highest level down. The loop steps y for skipped levels and while measuring too,
  // because its final value becomes the box's bottom, one step below the lowest level.
  for (int32_t l = last; l >= first; --l, y -= step) {
    if (MeasureOnly || l % k != 0 || y <= 0.0)
      continue;
    if (numbers)
      DrawText(FormatLevelLabel(l + 1, false), xn, y, TextAnchor_Left);
    const double value = CurFrame->LevelValues[size_t(l)];
    // Fixed-format values are right-aligned in the column. In the other formats the minus sign is
    // drawn separately to the left of the column, so that the first digits of -2.5 and 3.1 line
    // up.
    if (IsFixedFloat()) {
      DrawText(ValueText(value), xv + w, y, TextAnchor_Right);
    } else if (value < 0.0) {
      DrawText("-", xv - Width("-"), y, TextAnchor_Left);
      DrawText(ValueText(-value), xv, y, TextAnchor_Left);
    } else {
      DrawText(ValueText(value), xv, y, TextAnchor_Left);
    }
  }
  const double thickness = YToX(1.5 * H);
  // Last = first - 1 still leaves one band to show. Last can be lower still, for example when both
  // cutoff limits equal the same level, and then there is none.
  if (!MeasureOnly && bar && last >= first - 1) {
    // The bar starts half a step below the first level's row, raised by 0.4 of the text height,
    // which puts each level's band boundary at 0.4 H above the position of its row's text.
    const double firstRow = Y - 2 * H - (last - first) * step;
    DrawLegendColorBar(true, X - thickness, firstRow + 0.4 * H - step / 2, thickness, step, first,
                       last);
  }
  *Y2 = Y, *X2 = std::max(xv + w, nameCentre + nameWidth / 2), *Y1 = y;
  *X1 = std::min(bar ? X - thickness : X, nameCentre - nameWidth / 2);
  return true;
}

// X is the left edge of the first level's label and Y the position of the values. The header ends
// to the left of X, the numbers go one text height above the values, and the bar goes above both.
Boolean_t LayoutHorizontalLegendAt(double X, double Y, Boolean_t MeasureOnly, double *X1,
                                   double *X2, double *Y1, double *Y2) {
  Boolean_t bar, inUse;
  const Boolean_t numbers = ContourLegendUsage(&bar, &inUse);
  if (!inUse)
    return false;
  const ContourLegend_s &legend = Legend();
  const double H = TextHeight();
  const int32_t k = Skip();
  const double w = LegendLabelWidth();
  // As in the vertical layout, a distance per level: listed labels are RowSpacing label widths
  // apart from centre to centre.
  const double step = w * legend.RowSpacing / k;
  int32_t first, last;
  CountLegendLevels(&first, &last);
  double left = X;
  const double headerX = X - YToX(0.75 * H);
  if (legend.ShowHeader) {
    const std::string header = ContourVarName() + ":";
    left = headerX - Width(header);
    if (numbers)
      left = std::min(left, headerX - Width("Level"));
    if (!MeasureOnly) {
      DrawText(header, headerX, Y, TextAnchor_Right);
      if (numbers)
        DrawText("Level", headerX, Y + H, TextAnchor_Right);
    }
  }
  double x = X + w / 2, right = X;
  // A level's value that would reach past the frame's right edge is left
  // out, as the levels beyond it are.
  for (int32_t l = first; l <= last; ++l, x += step) {
    if (l % k != 0 || x + w / 2 > 1.0)
      continue;
    // Follows the last label that fits, while measuring as well, so the box ends there and not at
    // the labels left out.
    right = x + w / 2;
    if (MeasureOnly)
      continue;
    DrawText(ValueText(CurFrame->LevelValues[size_t(l)]), x, Y, TextAnchor_Center);
    if (numbers)
      DrawText(FormatLevelLabel(l + 1, false), x, Y + H, TextAnchor_Center);
  }
  const double barY = Y + (numbers ? 2.2 : 1.2) * H;
  // The start is chosen so that the first band boundary falls on the first label's centre: with X
  // 0.2, w 0.08 and step 0.1 the bar starts at 0.19 and the boundary is at 0.24.
  if (!MeasureOnly && bar && last >= first - 1)
    DrawLegendColorBar(false, X + w / 2 - step / 2, barY, 1.5 * H, step, first, last);
  *X1 = left, *X2 = right, *Y1 = Y - 0.3 * H,
  *Y2 = bar ? barY + 1.5 * H : Y + (numbers ? 2 : 1) * H;
  return true;
}

Boolean_t LayoutLegendAt(double X, double Y, Boolean_t MeasureOnly, double *X1, double *X2,
                         double *Y1, double *Y2) {
  return Legend().IsVertical ? LayoutVerticalLegendAt(X, Y, MeasureOnly, X1, X2, Y1, Y2)
                             : LayoutHorizontalLegendAt(X, Y, MeasureOnly, X1, X2, Y1, Y2);
}

void AddBoxMargin(double *X1, double *X2, double *Y1, double *Y2) {
  // The margin is a share of the width for a vertical legend and of the height for a horizontal
  // one, converted for the other axis so that it looks equally wide on all sides. With a margin of
  // 0.1, a width of 0.2 and YToX(1.0) = 0.5, m is 0.02 in X and 0.04 in Y. Both amounts are taken
  // before the corners move.
  const double margin = Legend().Box.Margin;
  if (Legend().IsVertical) {
    const double m = margin * (*X2 - *X1), across = m / std::max(YToX(1.0), 1e-12);
    *X1 -= m, *X2 += m, *Y1 -= across, *Y2 += across;
  } else {
    const double m = margin * (*Y2 - *Y1), across = YToX(m);
    *Y1 -= m, *Y2 += m, *X1 -= across, *X2 += across;
  }
}

// Where the legend is drawn from: its XYPOS, moved so that nothing of it
// (its box with the margin) reaches past the frame's sides or top; rows
// below the frame's bottom are left out instead (and a horizontal legend
// moves up).
void LegendOrigin(double *X, double *Y) {
  *X = Legend().XYPos.X, *Y = Legend().XYPos.Y;
  double x1, x2, y1, y2;
  // Must use the "At" form: LayoutVerticalLegend and LayoutHorizontalLegend call LegendOrigin
  // themselves and would recurse without end. When there is nothing to lay out, the position stays
  // as configured.
  if (!LayoutLegendAt(*X, *Y, true, &x1, &x2, &y1, &y2))
    return;
  AddBoxMargin(&x1, &x2, &y1, &y2);
  double dx, dy;
  LegendShiftIntoFrame(x1, x2, y1, y2, !Legend().IsVertical, &dx, &dy);
  *X += dx, *Y += dy;
}

} // namespace

// Works out the origin anew on each call, so a measuring call and a later drawing call agree as
// long as the frame's settings and levels don't change between them.
Boolean_t LayoutVerticalLegend(Boolean_t MeasureOnly, double *X1, double *X2, double *Y1,
                               double *Y2) {
  double x, y;
  LegendOrigin(&x, &y);
  return LayoutVerticalLegendAt(x, y, MeasureOnly, X1, X2, Y1, Y2);
}

Boolean_t LayoutHorizontalLegend(Boolean_t MeasureOnly, double *X1, double *X2, double *Y1,
                                 double *Y2) {
  double x, y;
  LegendOrigin(&x, &y);
  return LayoutHorizontalLegendAt(x, y, MeasureOnly, X1, X2, Y1, Y2);
}

// The outputs are valid only when this returns TRUE. The frame test has to stay ahead of Legend(),
// which dereferences it.
Boolean_t ComputeContourLegendBox(Boolean_t WithMargin, double *X1, double *X2, double *Y1,
                                  double *Y2) {
  const Frame_s *frame = CurFrame;
  if (!frame || (frame->FrameMode != Frame_TwoD && frame->FrameMode != Frame_ThreeD) ||
      !Legend().Show)
    return false;
  if (!(Legend().IsVertical ? LayoutVerticalLegend(true, X1, X2, Y1, Y2)
                            : LayoutHorizontalLegend(true, X1, X2, Y1, Y2)))
    return false;
  if (WithMargin)
    AddBoxMargin(X1, X2, Y1, Y2);
  return true;
}

void DrawContourLegend(int32_t Mode) {
  const Frame_s *frame = CurFrame;
  if (!frame || (frame->FrameMode != Frame_TwoD && frame->FrameMode != Frame_ThreeD) ||
      frame->LevelValues.empty())
    return;
  const ContourLegend_s &legend = Legend();
  double x1, x2, y1, y2;
  // Erasing needs the legend's area even when no box is configured, so Mode 0 takes this path too
  // and returns once the box call is made.
  const Boolean_t boxed = legend.Box.BoxType != TextBox_None || Mode == 0;
  if (boxed) {
    if (!ComputeContourLegendBox(true, &x1, &x2, &y1, &y2))
      return;
    // The box is drawn before the contents, so that a filled one doesn't cover them.
    DrawLegendBox(Mode, x1, y1, x2, y2, legend.Box);
    if (Mode == 0)
      return;
    ClipToLegendBox(x1, y1, x2, y2);
  } else if (!legend.Show) {
    // ComputeContourLegendBox tests Show for the boxed path; without a box it has to be tested
    // here.
    return;
  } else {
    ClipToLegendBox(0.0, 0.0, 1.0, 1.0);
  }
  // This pass draws; the extents it returns are not used.
  if (legend.IsVertical)
    LayoutVerticalLegend(false, &x1, &x2, &y1, &y2);
  else
    LayoutHorizontalLegend(false, &x1, &x2, &y1, &y2);
}
