// Coordinate transforms of the current frame (see Transform.h). Every
// conversion passes through frame fractions: the coefficients of one
// direction turn a value of any system into a frame fraction and back.
#include "engine/frame/Transform.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/VarNameAlt.h"
#include "engine/frame/Annotations.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

// Converts positions and sizes between the coordinate systems of the current frame from two shared
// coefficient sets, XT for X and YT for Y. SetupFrameTransform fills them from the paper view, the
// frame's position and the grid ranges of the frame's mode. The conversions read whatever was
// stored last, so it has to run again after any of those inputs or the current axis pair changes.
// The rest picks the axis pair an XY frame's grid uses, expands XY-map names and reorders XY-maps
// together with what refers to them by number.
WorkAreaMetrics_s WorkAreaMetrics;
// Both numbers feed GetGridRanges in XY mode; a new value has no effect on conversions until
// SetupFrameTransform runs.
int16_t CurrentXAxis = 0;
int16_t CurrentYAxis = 0;

namespace {

// One direction's coefficients. Frame = G grid + OG (log10 of grid on a log
// axis); paper = F frame + P0; screen = S paper + O; frame offset = Sign F
// frame (X to the right, Y upward against the downward paper).
struct AxisTransform_s {
  // G must not be 0, since FromFrame divides by it; a reversed axis makes it negative.
  double G = 1.0, OG = 0.0;
  Boolean_t IsLog = false;
  // F is the frame's signed extent in paper inches, so YT.F is normally negative: frame Y grows
  // upward while paper Y grows downward.
  double F = 1.0, P0 = 0.0;
  double S = 1.0, O = 0.0;
  double Sign = 1.0;
};

AxisTransform_s XT;
// With these values frame Y 0 lies at paper Y 1 and frame Y 1 at paper Y 0, and Sign times F is
// +1, so offsets grow upward.
AxisTransform_s YT = {1.0, 0.0, false, -1.0, 1.0, 1.0, 0.0, -1.0};

struct GridRange_s {
  double Low = 0.0, High = 1.0;
  Boolean_t IsLog = false;
};

// The ends returned for a log axis are exponents, so SetupGrid can treat both kinds of axis as
// linear. Reversing swaps the ends, which later gives a negative G.
GridRange_s AxisRange(const AxisDetail_s &Axis) {
  GridRange_s range = {Axis.RangeMin, Axis.RangeMax, Axis.CoordScale == 1};
  if (Axis.IsReversed)
    std::swap(range.Low, range.High);
  if (range.IsLog) {
    // A log axis has no position for zero or negative ends; the huge negative exponent stands in
    // and avoids taking their logarithm.
    range.Low = range.Low > 0.0 ? std::log10(range.Low) : -1e150;
    range.High = range.High > 0.0 ? std::log10(range.High) : -1e150;
  }
  return range;
}

// The grid ranges and grid area of the current frame's mode.
void GetGridRanges(const Frame_s &Frame, GridRange_s *X, GridRange_s *Y, GridArea_s *Area) {
  switch (Frame.FrameMode) {
  case Frame_ThreeD:
    *X = {Frame.GlobalThreeD.TransformMin.X, Frame.GlobalThreeD.TransformMax.X, false};
    *Y = {Frame.GlobalThreeD.TransformMin.Y, Frame.GlobalThreeD.TransformMax.Y, false};
    *Area = Frame.ThreeDAxes.GridArea;
    break;
  case Frame_TwoD:
    *X = AxisRange(Frame.TwoDAxes.XDetail[0]);
    *Y = AxisRange(Frame.TwoDAxes.YDetail[0]);
    *Area = Frame.TwoDAxes.GridArea;
    break;
  // The axis numbers are writable from outside, so they are clamped here before they index the
  // axis arrays.
  case Frame_XY:
    *X = AxisRange(Frame.XYAxes.XDetail[std::clamp<int16_t>(CurrentXAxis, 0, MaxXYAxes - 1)]);
    *Y = AxisRange(Frame.XYAxes.YDetail[std::clamp<int16_t>(CurrentYAxis, 0, MaxXYAxes - 1)]);
    *Area = Frame.XYAxes.GridArea;
    break;
  // Sketch axes are taken as linear and unreversed whatever their details say, unlike those of 2D
  // and XY frames.
  case Frame_Sketch:
    *X = {Frame.SketchAxes.XDetail[0].RangeMin, Frame.SketchAxes.XDetail[0].RangeMax, false};
    *Y = {Frame.SketchAxes.YDetail[0].RangeMin, Frame.SketchAxes.YDetail[0].RangeMax, false};
    *Area = Frame.SketchAxes.GridArea;
    break;
  default:
    *X = *Y = {};
    *Area = {};
    break;
  }
}

// Maps Low to AreaLow and High to AreaHigh. A log axis from 10 to 1000 arrives as 1..3; on an area
// of 0.1..0.9 this gives G = 0.8 / 2 = 0.4 and OG = 0.1 - 0.4 = -0.3, so the value 100 lands at
// 0.4 x 2 - 0.3 = 0.5.
void SetupGrid(AxisTransform_s *T, const GridRange_s &Range, double AreaLow, double AreaHigh) {
  double span = Range.High - Range.Low;
  if (span == 0.0)
    span = 1.0;
  T->G = (AreaHigh - AreaLow) / span;
  // An area without extent would give G = 0 and a division by zero on the way back to grid values.
  if (T->G == 0.0)
    T->G = 1.0;
  T->OG = AreaLow - Range.Low * T->G;
  T->IsLog = Range.IsLog;
}

// The paper view fitted into the usable work area: the scales in pixels
// per inch and the offsets that centre it in the direction that has room
// to spare.
struct PaperFit_s {
  double XS, XO, YS, YO;
};

PaperFit_s FitPaperView() {
  const PaperStyle_s &paper = GlobalStyle.Paper;
  double wu = WorkAreaMetrics.Width;
  double hu = WorkAreaMetrics.Height;
  // The ruler band is given in inches and taken off the usable size in pixels of each direction;
  // the offsets below do not include it.
  if (paper.ShowRuler) {
    const double band = GlobalStyle.Interface.RulerThickness + GlobalStyle.Interface.RulerPadding;
    wu -= band * WorkAreaMetrics.PixelsPerInchX;
    hu -= band * WorkAreaMetrics.PixelsPerInchY;
  }
  // At least one pixel each way keeps both scales above 0, as ToFrame divides by them.
  wu = std::max(wu, 1.0);
  hu = std::max(hu, 1.0);
  const Rect_s &view = paper.RegionInWorkArea;
  double vw = view.X2 - view.X1;
  double vh = view.Y2 - view.Y1;
  if (vw <= 0.0)
    vw = 1.0;
  if (vh <= 0.0)
    vh = 1.0;
  const double a = WorkAreaMetrics.Aspect > 0.0 ? WorkAreaMetrics.Aspect : 1.0;
  PaperFit_s f{};
  // True when the height is the tighter limit. An 11 by 8.5 view in 800 by 600 pixels at aspect 1
  // compares 0.773 with 0.75, so the height decides: both scales are 600 / 8.5 = 70.6, the view is
  // 776.5 pixels wide, and 11.8 pixels stay free on either side.
  if (vh / vw >= hu / (wu * a)) {
    f.YS = hu / vh;
    f.XS = f.YS / a;
    // This offset puts the view's Y1 edge at pixel 0; the other direction also gets half of the
    // spare pixels.
    f.YO = -f.YS * view.Y1;
    f.XO = (wu - vw * f.XS) / 2.0 - f.XS * view.X1;
  } else {
    f.XS = wu / vw;
    f.YS = a * f.XS;
    f.XO = -f.XS * view.X1;
    f.YO = (hu - vh * f.YS) / 2.0 - f.YS * view.Y1;
  }
  return f;
}

void SetupPaperToScreen() {
  const PaperFit_s f = FitPaperView();
  XT.S = f.XS;
  XT.O = f.XO;
  YT.S = f.YS;
  YT.O = f.YO;
}

// Must stay the exact inverse of FromFrame, case by case. A frame fraction, like any system not
// listed, passes through unchanged.
double ToFrame(const AxisTransform_s &T, CoordSys_e From, double V) {
  switch (From) {
  case CoordSys_Grid:
    return T.IsLog ? ScaleLog10(V, T.G, T.OG) : T.G * V + T.OG;
  case CoordSys_FrameOffset:
    // An offset is a distance without an origin, so P0 takes no part.
    return V / (T.Sign * T.F);
  case CoordSys_Paper:
    return (V - T.P0) / T.F;
  case CoordSys_Screen:
    return ((V - T.O) / T.S - T.P0) / T.F;
  default:
    return V;
  }
}

double FromFrame(const AxisTransform_s &T, CoordSys_e To, double V) {
  switch (To) {
  case CoordSys_Grid:
    // Solves frame = G log10(value) + OG for the value. With G = 0.4 and OG = -0.3, frame 0.5
    // gives the exponent 2.5 x 0.5 + 0.75 = 2 and so 100.
    return T.IsLog ? ScalePow10(V, 1.0 / T.G, -T.OG / T.G) : (V - T.OG) / T.G;
  case CoordSys_FrameOffset:
    return V * T.Sign * T.F;
  case CoordSys_Paper:
    return V * T.F + T.P0;
  case CoordSys_Screen:
    return (V * T.F + T.P0) * T.S + T.O;
  default:
    return V;
  }
}

// Relies on the convertible systems lying together in the enum, from CoordSys_Grid to
// CoordSys_Screen.
Boolean_t IsConvertible(CoordSys_e System) {
  return System >= CoordSys_Grid && System <= CoordSys_Screen;
}

double Transform(const AxisTransform_s &T, CoordSys_e From, CoordSys_e To, double V) {
  // Equal systems return V itself, free of rounding and of the log clamp; a system that cannot be
  // converted also leaves V as it is.
  if (From == To || !IsConvertible(From) || !IsConvertible(To))
    return V;
  return FromFrame(T, To, ToFrame(T, From, V));
}

// d(frame)/d(value) of a system's linear part.
double FrameScale(const AxisTransform_s &T, CoordSys_e System) {
  switch (System) {
  case CoordSys_Grid:
    // On a log axis this is frame units per decade, not per grid value.
    return T.G;
  case CoordSys_FrameOffset:
    return 1.0 / (T.Sign * T.F);
  case CoordSys_Paper:
    return 1.0 / T.F;
  case CoordSys_Screen:
    return 1.0 / (T.S * T.F);
  default:
    return 1.0;
  }
}

// Divides the two derivatives by the chain rule: paper to screen is (1 / F) / (1 / (S F)) = S. The
// sign is kept, so callers that want a length take the absolute value.
double ScaleFactor(const AxisTransform_s &T, CoordSys_e From, CoordSys_e To) {
  if (From == To || !IsConvertible(From) || !IsConvertible(To))
    return 1.0;
  return FrameScale(T, From) / FrameScale(T, To);
}

} // namespace

void GetPaperToScreenScales(double *XScale, double *YScale) {
  const PaperFit_s f = FitPaperView();
  *XScale = f.XS;
  *YScale = f.YS;
}

void SetupFrameTransform() {
  // The paper view is the work area's, with or without frames.
  SetupPaperToScreen();
  // Without a frame the grid and frame coefficients keep their earlier values.
  if (!CurFrame)
    return;
  GridRange_s x, y;
  GridArea_s area;
  GetGridRanges(*CurFrame, &x, &y, &area);
  const Rect_s &position = CurFrame->FrameLayout.Position;
  XT.F = position.X2 - position.X1;
  XT.P0 = position.X1;
  YT.F = position.Y2 - position.Y1;
  YT.P0 = position.Y1;
  // A frame without extent would cause divisions by zero. The Y substitute is negative to keep
  // frame Y upward, which the height calculations rely on when they negate YT.F.
  if (XT.F == 0.0)
    XT.F = 1.0;
  if (YT.F == 0.0)
    YT.F = -1.0;
  SetupGrid(&XT, x, area.X1, area.X2);
  SetupGrid(&YT, y, area.Y1, area.Y2);
}

double TransformXCoord(CoordSys_e From, CoordSys_e To, double X) {
  return Transform(XT, From, To, X);
}

double TransformYCoord(CoordSys_e From, CoordSys_e To, double Y) {
  return Transform(YT, From, To, Y);
}

double GetXScaleFactor(CoordSys_e From, CoordSys_e To) {
  return ScaleFactor(XT, From, To);
}

double GetYScaleFactor(CoordSys_e From, CoordSys_e To) {
  return ScaleFactor(YT, From, To);
}

double GetCoordSysAspect(CoordSys_e System) {
  switch (System) {
  case CoordSys_Grid:
    // Negating YT.F gives a positive height. A frame 9 by 8 inches with G of 0.08 across and 0.1
    // up gives 0.72 / 0.8 = 0.9; a reversed axis makes the ratio negative.
    return (XT.F * XT.G) / -(YT.F * YT.G);
  case CoordSys_Frame:
    return XT.F / -YT.F;
  case CoordSys_Screen:
    return WorkAreaMetrics.Aspect;
  default:
    return 1.0;
  }
}

void TransformPoint(CoordSys_e *System, CoordSys_e NewSystem, double *X, double *Y) {
  *X = TransformXCoord(*System, NewSystem, *X);
  *Y = TransformYCoord(*System, NewSystem, *Y);
  *System = NewSystem;
}

namespace {

// Frame fractions per unit of a size.
double FramePerUnit(Units_e Units) {
  const double heightInches = -YT.F;
  switch (Units) {
  case Units_Grid:
    // The absolute value keeps sizes positive on a reversed axis; on a log axis one grid unit
    // counts as one decade.
    return std::fabs(YT.G);
  case Units_Point:
    // There are 72 points to the inch, so in a frame 8 inches high 36 points are 36 / 576 = 0.0625
    // of its height.
    return 1.0 / (72.0 * heightInches);
  case Units_Screen:
    return 1.0 / (heightInches * YT.S);
  default:
    return 1.0;
  }
}

} // namespace

double ConvertUnits(Units_e From, Units_e To, double Size) {
  return Size * FramePerUnit(From) / FramePerUnit(To);
}

double ShiftIntoRange(double Lo, double Hi, double Min, double Max) {
  if (Lo < Min)
    return Min - Lo;
  // The larger shift wins so that the low end is not pushed below Min. Moving 2..13 into 0..10
  // would need -3 for the high end, but only -2 is allowed, giving 0..11.
  if (Hi > Max)
    return std::max(Max - Hi, Min - Lo);
  return 0.0;
}

void OffsetIntoFrameArea(CoordSys_e System, const double X[4], const double Y[4],
                         const Rect_s &Area, double Margin, double *DX, double *DY) {
  const double x0 = TransformXCoord(CoordSys_Frame, System, Area.X1),
               x1 = TransformXCoord(CoordSys_Frame, System, Area.X2);
  // Y may run downward in System, so y0 can exceed y1; the minimum and maximum below put the edges
  // in order.
  const double y0 = TransformYCoord(CoordSys_Frame, System, Area.Y1),
               y1 = TransformYCoord(CoordSys_Frame, System, Area.Y2);
  // Margin is measured in frame heights, so the Y scale converts it for both directions.
  const double m = Margin * std::fabs(GetYScaleFactor(CoordSys_Frame, System));
  const auto [xLo, xHi] = std::minmax({X[0], X[1], X[2], X[3]});
  const auto [yLo, yHi] = std::minmax({Y[0], Y[1], Y[2], Y[3]});
  *DX = ShiftIntoRange(xLo, xHi, std::min(x0, x1) + m, std::max(x0, x1) - m);
  *DY = ShiftIntoRange(yLo, yHi, std::min(y0, y1) + m, std::max(y0, y1) - m);
}

double LabelFrameTop() {
  if (!CurFrame || !CurFrame->FrameLayout.ShowBorder || !CurFrame->FrameLayout.ShowHeader)
    return 1.0;
  const double perInch = std::fabs(GetYScaleFactor(CoordSys_Paper, CoordSys_Frame));
  // With a header of 0.2 inches on a frame 8 inches high, the top is 1 - 0.2104 / 8 = 0.974. A
  // header taller than the frame is clamped to 0 below.
  const double top = 1.0 - (GlobalStyle.GlobalFrame.FrameHeaderHeight + 1.0 / 96.0) * perInch;
  return std::isfinite(top) ? std::clamp(top, 0.0, 1.0) : 1.0;
}

double ScaleLog10(double V, double Scale, double Offset) {
  double exponent;
  // Zero and negative values end here too, so log10 is not called for them.
  if (V <= 1e-150)
    exponent = -150.0;
  else if (V > 1e150)
    exponent = 150.0;
  else
    exponent = std::log10(V);
  return Offset + Scale * exponent;
}

double ScalePow10(double V, double Scale, double Offset) {
  const double exponent = Scale * V + Offset;
  // The limits match those of ScaleLog10, so a value clamped there comes back as 1e-150 or 1e150.
  if (exponent < -150.0)
    return 1e-150;
  if (exponent > 150.0)
    return 1e150;
  return std::pow(10.0, exponent);
}

// ---- XY-map names ----------------------------------------------------------

namespace {

// All the names the variable is known by, joined by ";".
std::string VariableText(const DataSet_s *DataSet, int32_t Var) {
  std::string text;
  // An unknown or disabled variable yields empty text, which makes its code vanish from the name.
  if (!DataSet || Var < 0 || !InSet(DataSet->EnabledVars, Var))
    return text;
  if (char *name = GetNameAliasesText(DataSet->VarNames, Var)) {
    // The aliases text is a heap copy owned here, so it is freed once copied.
    text = name;
    std::free(name);
  }
  return text;
}

// The text a four-character code stands for; FALSE for no code.
Boolean_t ExpandCode(const Frame_s &Frame, const XYMapAttributes_s &Map, const char *Code,
                     std::string *Text) {
  // The fifth byte stays 0 and ends the string for strcmp. Code must have four readable
  // characters, which ExpandXYMapName checks first.
  char upper[5] = {};
  for (int i = 0; i < 4; i++)
    upper[i] = char(std::toupper((unsigned char)Code[i]));
  int32_t independent = Map.Assign.XAxisVar;
  int32_t dependent = Map.Assign.YAxisVar;
  // With FunctionDependency set, the Y axis variable is the independent one.
  if (Map.Assign.FunctionDependency)
    std::swap(independent, dependent);
  if (std::strcmp(upper, "&IV&") == 0)
    *Text = VariableText(Frame.DataSet, independent);
  else if (std::strcmp(upper, "&DV&") == 0)
    *Text = VariableText(Frame.DataSet, dependent);
  else if (std::strcmp(upper, "&ZN&") == 0) {
    // Without a data set or zone name the text is empty, yet the code still counts as expanded.
    const char *zone = Frame.DataSet ? GetZoneName(Frame.DataSet, Map.Assign.Zone) : nullptr;
    *Text = zone ? zone : "";
  } else if (std::strcmp(upper, "&X#&") == 0)
    *Text = std::to_string(Map.Assign.XAxis + 1);
  else if (std::strcmp(upper, "&Y#&") == 0)
    *Text = std::to_string(Map.Assign.YAxis + 1);
  else
    return false;
  return true;
}

} // namespace

char *ExpandXYMapName(const Frame_s *Frame, int32_t Map) {
  // The map count and the vector's size are both checked, since either may be the smaller.
  if (!Frame || Map < 0 || Map >= Frame->NumXYMaps || size_t(Map) >= Frame->XYMapAttributes.size())
    return nullptr;
  const XYMapAttributes_s *map = Frame->XYMapAttributes[size_t(Map)].get();
  if (!map || !map->Name || !*map->Name)
    return nullptr;
  const char *name = map->Name;
  const size_t length = std::strlen(name);
  std::string result;
  for (size_t i = 0; i < length; i++) {
    std::string text;
    if (name[i] == '\\') {
      // A backslash at the very end has nothing to quote and stays itself.
      result += i + 1 < length ? name[++i] : '\\';
    } else if (name[i] == '&' && i + 4 <= length && ExpandCode(*Frame, *map, name + i, &text)) {
      // The inserted text is not scanned again, so a code inside a zone name stays as written.
      // Adding 3 here and 1 in the loop header steps over the four characters.
      result += text;
      i += 3;
    } else {
      result += name[i];
    }
  }
  // The string comes from strdup, so the caller releases it with free.
  return strdup(result.c_str());
}

// ---- XY axis choice ----------------------------------------------------------

namespace {

Boolean_t MapUsesAxis(const XYMapAttributes_s *Map, char Letter, int32_t Number) {
  if (!Map)
    return false;
  // Any letter other than 'X' selects the Y axis.
  return (Letter == 'X' ? Map->Assign.XAxis : Map->Assign.YAxis) == Number;
}

} // namespace

void PrepareXYMapForDrawing(const XYMapAttributes_s *Map) {
  if (!Map)
    return;
  // Clamping keeps an axis number outside the arrays from becoming current. The transform is set
  // up even if the pair stays the same.
  CurrentXAxis = std::clamp<int16_t>(Map->Assign.XAxis, 0, MaxXYAxes - 1);
  CurrentYAxis = std::clamp<int16_t>(Map->Assign.YAxis, 0, MaxXYAxes - 1);
  SetupFrameTransform();
}

// An axis is active when a map in the active set is assigned to it. *Map receives the first such
// map and is left alone when there is none.
Boolean_t XYMapAxisIsActive(char Letter, int32_t Number, int32_t *Map) {
  if (!CurFrame)
    return false;
  for (int32_t m = GetNextMember(CurFrame->ActiveXYMaps, BAD_SET_VALUE); m != BAD_SET_VALUE;
       m = GetNextMember(CurFrame->ActiveXYMaps, m)) {
    // Stopping instead of skipping relies on the set giving its members in ascending order.
    if (m >= CurFrame->NumXYMaps || size_t(m) >= CurFrame->XYMapAttributes.size())
      break;
    if (MapUsesAxis(CurFrame->XYMapAttributes[size_t(m)].get(), Letter, Number)) {
      if (Map)
        *Map = m;
      return true;
    }
  }
  return false;
}

// Unlike XYMapAxisIsActive, this also counts maps that are not in the active set.
Boolean_t XYMapUsesAxis(char Letter, int32_t Number) {
  if (!CurFrame)
    return false;
  for (int32_t m = 0; m < CurFrame->NumXYMaps && size_t(m) < CurFrame->XYMapAttributes.size(); m++)
    if (MapUsesAxis(CurFrame->XYMapAttributes[size_t(m)].get(), Letter, Number))
      return true;
  return false;
}

Boolean_t FindFirstActiveXYAxis(char Letter, int16_t *Number, int32_t Count) {
  // Outside XY frames this succeeds without writing *Number, so the caller's starting value
  // stands.
  if (!CurFrame || CurFrame->FrameMode != Frame_XY)
    return true;
  for (int32_t n = 0; n < Count; n++)
    if (XYMapAxisIsActive(Letter, n, nullptr)) {
      *Number = int16_t(n);
      return true;
    }
  return false;
}

Boolean_t SelectFirstActiveXYAxes(int16_t *XAxis, int16_t *YAxis) {
  if (!CurFrame || CurFrame->FrameMode != Frame_XY)
    return true;
  int16_t x = 0, y = 0;
  // Both axes must be found before anything is written; on failure the outputs and the current
  // pair stay as they were.
  if (!FindFirstActiveXYAxis('X', &x, MaxXYAxes) || !FindFirstActiveXYAxis('Y', &y, MaxXYAxes))
    return false;
  *XAxis = x;
  *YAxis = y;
  if (x != CurrentXAxis || y != CurrentYAxis) {
    CurrentXAxis = x;
    CurrentYAxis = y;
    SetupFrameTransform();
  }
  return true;
}

// Falls back to the first active axis when Number is not active, and keeps the current one when
// none is. The transform is not recomputed, so the caller has to run SetupFrameTransform, as
// SelectXYAxis does.
void SetCurrentXYAxis(char Letter, int32_t Number) {
  int16_t &current = Letter == 'X' ? CurrentXAxis : CurrentYAxis;
  if (XYMapAxisIsActive(Letter, Number, nullptr))
    current = int16_t(Number);
  else
    FindFirstActiveXYAxis(Letter, &current, MaxXYAxes);
}

void SelectXYAxis(char Letter, int32_t Number) {
  if ((Letter == 'X' ? CurrentXAxis : CurrentYAxis) == Number)
    return;
  SetCurrentXYAxis(Letter, Number);
  SetupFrameTransform();
}

// ---- XY-map order --------------------------------------------------------------

int32_t RenumberAfterMove(int32_t Value, int32_t From, int32_t To) {
  if (Value == From)
    return To;
  // Moving 1 to 3 turns 2 into 1 and 3 into 2, while 0 and 4 stay.
  if (From < To && Value > From && Value <= To)
    return Value - 1;
  if (From > To && Value >= To && Value < From)
    return Value + 1;
  return Value;
}

namespace {

// Moves map From to position To; the maps between slide by one, and what
// is attached to maps (an XY frame's texts and geometries, the active set)
// follows.
void MoveXYMap(Frame_s *Frame, int32_t From, int32_t To) {
  if (From == To)
    return;
  auto &maps = Frame->XYMapAttributes;
  // Moving 1 to 3 turns A B C D into A C D B. The rotation must agree with RenumberAfterMove, or
  // attachments would end up on other maps.
  if (From < To)
    std::rotate(maps.begin() + From, maps.begin() + From + 1, maps.begin() + To + 1);
  else
    std::rotate(maps.begin() + To, maps.begin() + From, maps.begin() + From + 1);
  // The active set holds map numbers, so it has to follow the move for the same maps to stay
  // active.
  if (Frame->ActiveXYMaps)
    ShiftSetMembers(Frame->ActiveXYMaps, From, From, To - From);
  if (Frame->FrameMode == Frame_XY)
    RenumberAnnotationAttachments(
        Frame, [From, To](int32_t Map) { return RenumberAfterMove(Map, From, To); });
}

} // namespace

Boolean_t ShiftXYMaps(const Set_s *Maps, Boolean_t ToBottom) {
  if (!CurFrame || IsEmpty(Maps)) {
    ReportError("No maps to shift");
    return false;
  }
  const int32_t count =
      std::min<int32_t>(CurFrame->NumXYMaps, int32_t(CurFrame->XYMapAttributes.size()));
  // Stepping back from BAD_SET_VALUE gives the highest member, so one test covers the whole set
  // before any map has moved.
  if (GetPrevMember(Maps, BAD_SET_VALUE) >= count) {
    ReportError("One or more maps to shift are not available");
    return false;
  }
  if (!ToBottom) {
    // Going upward, each move leaves the maps after m in place, so the members still to come keep
    // their numbers. For maps 1 and 3 of A B C D, the order becomes B A C D and then B D A C.
    int32_t target = 0;
    for (int32_t m = GetNextMember(Maps, BAD_SET_VALUE); m != BAD_SET_VALUE;
         m = GetNextMember(Maps, m))
      MoveXYMap(CurFrame, m, target++);
  } else {
    // Going downward protects the lower numbers in the same way: maps 0 and 2 of A B C D give A B
    // D C and then B D A C.
    int32_t target = count - 1;
    for (int32_t m = GetPrevMember(Maps, BAD_SET_VALUE); m != BAD_SET_VALUE;
         m = GetPrevMember(Maps, m))
      MoveXYMap(CurFrame, m, target--);
  }
  return true;
}

void ResetTransform() {
  WorkAreaMetrics = {};
  CurrentXAxis = CurrentYAxis = 0;
  XT = {};
  // Has to repeat YT's initial values; the plain defaults used for XT would turn frame Y downward.
  YT = {1.0, 0.0, false, -1.0, 1.0, 1.0, 0.0, -1.0};
}
