// 2D, XY and sketch axis drawing (see AxisDrawing.h).
#include "engine/framedraw/AxisDrawing.h"

#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/NumberFormat.h"
#include "engine/data/VarNameAlt.h"
#include "engine/frame/AxisIteration.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/framedraw/FrameDrawServices.h"
#include "engine/text/TextDrawing.h"
#include "engine/frame/TickSpacing.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/GraphicsLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int32_t CoordScale_Log = 1;
constexpr double TenDegrees = 0.17453292519943295;
constexpr double EightyDegrees = 1.3962634015954636;
// What a tick walk across a far range leaves of rounding, in spacings.
constexpr double TickRoundingOfSpacing = 1e-9;

double FrameLength(double Length) {
  return std::fabs(Length * FrameHeightFactor());
}

double GridToDrawingX(double X) {
  return TransformXCoord(CoordSys_Grid, FrameDrawingCoordSys(), X);
}
double GridToDrawingY(double Y) {
  return TransformYCoord(CoordSys_Grid, FrameDrawingCoordSys(), Y);
}
double FrameToDrawingX(double X) {
  return TransformXCoord(CoordSys_Frame, FrameDrawingCoordSys(), X);
}
double FrameToDrawingY(double Y) {
  return TransformYCoord(CoordSys_Frame, FrameDrawingCoordSys(), Y);
}
double FrameToGridX(double X) {
  return TransformXCoord(CoordSys_Frame, CoordSys_Grid, X);
}
double FrameToGridY(double Y) {
  return TransformYCoord(CoordSys_Frame, CoordSys_Grid, Y);
}

Boolean_t IsX(const AxisDetail_s *Axis) {
  return Axis->AxisLetter != 'Y';
}

void ClipToFrame() {
  FrameDrawServices().ClipToGridArea(true, CoordSys_Grid, 0.0);
}

// Calls Draw for every axis the passes draw: shown axes, in XY frames only
// those of active maps, each made current first.
template <typename F>
void ForEachDrawnAxis(F Draw) {
  char letter = -1;
  int32_t number = 0;
  const Boolean_t isXY = CurFrame->FrameMode == Frame_XY;
  while (NextActiveAxis(&letter, &number, false, true, true)) {
    if (isXY) {
      SetCurrentXYAxis(letter, number);
      SetupFrameTransform();
    }
    if (const AxisDetail_s *axis = GetAxisRecord(letter, number))
      Draw(axis, number);
  }
}

void RestoreFirstXYAxes() {
  if (CurFrame->FrameMode != Frame_XY)
    return;
  int16_t x = 0, y = 0;
  if (SelectFirstActiveXYAxes(&x, &y))
    SetupFrameTransform();
}

Boolean_t FrameDrawsAxes() {
  return CurFrame && CurFrame->FrameMode != Frame_Empty && CurFrame->FrameMode != Frame_ThreeD;
}

// The label box: the frame's background behind the text, unless the frame
// is transparent.
TextBoxStyle_s LabelBox() {
  TextBoxStyle_s box;
  box.BoxType = TextBox_Filled;
  box.LineThickness = 0.0002;
  box.LineColor = box.FillColor = static_cast<ColorIndex_t>(CurFrame->FrameLayout.BackgroundColor);
  return box;
}

double ShapeHeight(const TextShape_s &Shape) {
  return ConvertUnits(Units_e(Shape.SizeUnits), Units_Frame, Shape.Height);
}

void DrawText(const std::string &Text, const TextShape_s &Shape, double Angle, int16_t Color,
              int32_t Anchor, double LineSpacing, Boolean_t WithBox, double X, double Y) {
  TextBoxStyle_s box = LabelBox();
  GrTextShape_s shape{Shape.Font, ShapeHeight(Shape)};
  GrDrawText(Text.c_str(), shape, Angle, BasicColorIndex(Color), WithBox ? &box : nullptr, false,
             Anchor, LineSpacing, ColorKind_Text, &X, &Y, false, false);
}

// Tick direction (a TickDirection_e) at frame position P across the axis:
// the two ends of a tick of Length there.
void TickEnds(int32_t Direction, Boolean_t EdgeCopy, double P, double Length, double Ref,
              double *From, double *To) {
  if (Direction == TickDirection_Centered && !EdgeCopy) {
    *From = P - Length / 2;
    *To = P + Length / 2;
    return;
  }
  Boolean_t up =
      (Direction == TickDirection_In && P <= Ref) || (Direction == TickDirection_Out && P > Ref);
  *From = up ? P : P - Length;
  *To = up ? P + Length : P;
}

struct TickSide_s {
  double Position;
  Boolean_t EdgeCopy;
};

// Where an axis' ticks go: at the axis, and with the border and ticks on
// all sides at both edges of the grid area (unless the axis lies there).
int32_t TickSides(const AxisDetail_s *Axis, const GridArea_s &G, TickSide_s Sides[3]) {
  int32_t n = 0;
  Sides[n++] = {Axis->AxisPosition, false};
  if (!(G.DrawBorder && G.TicksAllSides))
    return n;
  double lo = IsX(Axis) ? G.Y1 : G.X1, hi = IsX(Axis) ? G.Y2 : G.X2;
  if (Axis->AxisPosition != lo)
    Sides[n++] = {lo, true};
  if (Axis->AxisPosition != hi)
    Sides[n++] = {hi, true};
  return n;
}

void DrawTicksAt(const AxisDetail_s *Axis, const GridArea_s &G, const TickRun_s &Run,
                 const TickSide_s &Side) {
  const double lo = IsX(Axis) ? G.Y1 : G.X1, hi = IsX(Axis) ? G.Y2 : G.X2;
  const double ref = lo + 0.6 * (hi - lo);
  double yToX = 1.0;
  if (!IsX(Axis)) {
    double sx = GetXScaleFactor(CoordSys_Frame, CoordSys_Paper);
    yToX = sx != 0.0 ? std::fabs(GetYScaleFactor(CoordSys_Frame, CoordSys_Paper) / sx) : 1.0;
  }
  WalkTicks(Axis, Run, [&](const TickWalkStep_s &Step) {
    if (!Step.Shown)
      return;
    double length;
    SetTickStyle(Axis, Step.Major, &length);
    double from, to;
    TickEnds(Axis->TickDirection, Side.EdgeCopy, Side.Position, length * yToX, ref, &from, &to);
    if (IsX(Axis))
      DrawAxisAlignedLine(Step.Value, FrameToGridY(from), Step.Value, FrameToGridY(to));
    else
      DrawAxisAlignedLine(FrameToGridX(from), Step.Value, FrameToGridX(to), Step.Value);
  });
}

// The walk count of the last major that lies on the anchor; -1 when none.
int32_t AnchorLabelCount(const AxisDetail_s *Axis, const TickRun_s &Run) {
  int32_t count = 0, anchor = -1;
  WalkTicks(Axis, Run, [&](const TickWalkStep_s &Step) {
    if (!Step.Major || !Step.Shown)
      return;
    if (std::fabs(Step.LabelValue - Axis->GrAnchor) <= 1e-12)
      anchor = count;
    count++;
  });
  return anchor;
}

int32_t Modulo(int32_t A, int32_t B) {
  return B > 0 ? A % B : 0;
}

char *AliasesOf(int32_t Var) {
  const DataSet_s *ds = CurFrame->DataSet;
  if (!ds || Var < 0 || !ds->VarNames)
    return nullptr;
  return GetNameAliasesText(ds->VarNames, Var);
}

// The XY title: the variables of the active maps drawn against the axis,
// in map order, each once.
std::string XYTitle(char Letter, int32_t AxisNumber) {
  std::string text;
  std::vector<int32_t> seen;
  for (int32_t m = GetNextMember(CurFrame->ActiveXYMaps, BAD_SET_VALUE); m != BAD_SET_VALUE;
       m = GetNextMember(CurFrame->ActiveXYMaps, m)) {
    if (m >= CurFrame->NumXYMaps || !CurFrame->XYMapAttributes[m])
      continue;
    const auto &a = CurFrame->XYMapAttributes[m]->Assign;
    int32_t axis = Letter == 'X' ? a.XAxis : a.YAxis;
    int32_t var = Letter == 'X' ? a.XAxisVar : a.YAxisVar;
    if (axis != AxisNumber || var < 0 || std::find(seen.begin(), seen.end(), var) != seen.end())
      continue;
    seen.push_back(var);
    if (char *name = AliasesOf(var)) {
      if (!text.empty())
        text += ", ";
      text += name;
      std::free(name);
    }
  }
  return text;
}

int32_t AxisVariable(char Letter) {
  if (CurFrame->FrameMode == Frame_ThreeD)
    return Letter == 'X'   ? CurFrame->ThreeDAxis.XVar
           : Letter == 'Y' ? CurFrame->ThreeDAxis.YVar
                           : CurFrame->ThreeDAxis.ZVar;
  return Letter == 'X' ? CurFrame->TwoDAxis.XVar : CurFrame->TwoDAxis.YVar;
}

std::string TitleTextOf(const AxisDetail_s *Axis, char Letter, int32_t AxisNumber) {
  switch (Axis->Title.TitleMode) {
  case TitleMode_UseText:
    return Axis->Title.Text;
  case TitleMode_UseVarName: {
    if (CurFrame->FrameMode == Frame_XY)
      return XYTitle(Letter, AxisNumber);
    if (CurFrame->FrameMode == Frame_Sketch)
      return "";
    char *name = AliasesOf(AxisVariable(Letter));
    std::string text = name ? name : "";
    std::free(name);
    return text;
  }
  default:
    return "";
  }
}

int32_t HeadRow(int32_t Anchor) {
  return Anchor + TextAnchor_HeadLeft;
}

// The title's frame position, angle and anchor of a 2D, XY or sketch axis.
void PlaceTitle(const AxisDetail_s *Axis, const GridArea_s &G, double *X, double *Y, double *Angle,
                int32_t *Anchor) {
  const int32_t pos = Axis->Title.TitlePosition;
  *Anchor = pos == TitlePosition_Left    ? TextAnchor_Left
            : pos == TitlePosition_Right ? TextAnchor_Right
                                         : TextAnchor_Center;
  if (IsX(Axis)) {
    *Angle = 0.0;
    *Y = LabelSideOffset(Axis->Title.Offset, Axis->AxisPosition, G.Y1, G.Y2);
    *X = pos == TitlePosition_Left ? G.X1 : pos == TitlePosition_Right ? G.X2 : (G.X1 + G.X2) / 2;
    if (*Y < Axis->AxisPosition)
      *Anchor = HeadRow(*Anchor);
    return;
  }
  *Angle = std::acos(0.0);
  *X = LabelSideOffset(Axis->Title.Offset, Axis->AxisPosition, G.X1, G.X2);
  *Y = pos == TitlePosition_Left ? G.Y1 : pos == TitlePosition_Right ? G.Y2 : (G.Y1 + G.Y2) / 2;
  if (*X > Axis->AxisPosition)
    *Anchor = HeadRow(*Anchor);
}

int32_t XLabelAnchor(Boolean_t Above, double A) {
  if (A > TenDegrees)
    return Above ? TextAnchor_MidLeft : TextAnchor_MidRight;
  if (A > -TenDegrees)
    return Above ? TextAnchor_Center : TextAnchor_HeadCenter;
  return Above ? TextAnchor_MidRight : TextAnchor_MidLeft;
}

int32_t YLabelAnchor(Boolean_t Right, double A) {
  if (A > EightyDegrees)
    return Right ? TextAnchor_HeadCenter : TextAnchor_Center;
  if (A > -EightyDegrees)
    return Right ? TextAnchor_MidLeft : TextAnchor_MidRight;
  return Right ? TextAnchor_Center : TextAnchor_HeadCenter;
}

} // namespace

// ---- Passes ----------------------------------------------------------------------

void DrawAxisGridLines() {
  if (!FrameDrawsAxes())
    return;
  ForEachDrawnAxis([](const AxisDetail_s *Axis, int32_t) { DrawGridLinesOfAxis(Axis); });
  if (const PreciseGrid_s *grid = GetCurrentPreciseGrid(); grid && grid->Include)
    DrawPreciseGrid(grid);
  RestoreFirstXYAxes();
}

void DrawAxisTicksAndLabels() {
  if (!FrameDrawsAxes())
    return;
  ForEachDrawnAxis([](const AxisDetail_s *Axis, int32_t Number) {
    DrawAxisLineAndTicks(Axis);
    DrawAxisTitle(Axis, Number);
  });
  ForEachDrawnAxis([](const AxisDetail_s *Axis, int32_t) { DrawTickLabelsOfAxis(Axis); });
  RestoreFirstXYAxes();
}

// ---- One element of one axis ----------------------------------------------------------

void DrawGridLinesOfAxis(const AxisDetail_s *Axis) {
  if (!Axis->GridLines.Show && !Axis->MinorGridLines.Show)
    return;
  const GridArea_s *g = GetCurrentGridArea();
  if (!g)
    return;
  TickRun_s run = GetTickStart(Axis);
  FrameDrawServices().ClipToGridArea(false, CoordSys_Grid, 0.0);
  const double lo = IsX(Axis) ? FrameToGridY(g->Y1) : FrameToGridX(g->X1);
  const double hi = IsX(Axis) ? FrameToGridY(g->Y2) : FrameToGridX(g->X2);
  WalkTicks(Axis, run, [&](const TickWalkStep_s &Step) {
    if (!Step.Shown)
      return;
    if (Step.Major && Axis->GridLines.Show)
      SetGridLineStyle(Axis->GridLines, Axis->AxisColor, ColorKind_MajorGridLines);
    else if (Axis->MinorGridLines.Show)
      SetGridLineStyle(Axis->MinorGridLines, Axis->AxisColor, ColorKind_MinorGridLines);
    else
      return;
    if (IsX(Axis))
      DrawAxisAlignedLine(Step.Value, lo, Step.Value, hi);
    else
      DrawAxisAlignedLine(lo, Step.Value, hi, Step.Value);
  });
}

void DrawAxisLineAndTicks(const AxisDetail_s *Axis) {
  const GridArea_s *g = GetCurrentGridArea();
  if (!g)
    return;
  TickRun_s run = GetTickStart(Axis);
  ClipToFrame();
  GrSetColor(BasicColorIndex(Axis->AxisColor), ColorKind_AxisLines, false);
  if (!Axis->ShowAxis)
    return;
  if (Axis->ShowTicks) {
    TickSide_s sides[3];
    int32_t n = TickSides(Axis, *g, sides);
    for (int32_t s = 0; s < n; s++)
      DrawTicksAt(Axis, *g, run, sides[s]);
  }
  if (!Axis->ShowAxisLine)
    return;
  ClipToFrame();
  SetAxisLineStyle(Axis);
  const double p = Axis->AxisPosition;
  if (IsX(Axis)) {
    GrMoveTo(FrameToDrawingX(g->X1), FrameToDrawingY(p));
    GrLineTo(FrameToDrawingX(g->X2), FrameToDrawingY(p));
  } else {
    GrMoveTo(FrameToDrawingX(p), FrameToDrawingY(g->Y1));
    GrLineTo(FrameToDrawingX(p), FrameToDrawingY(g->Y2));
  }
}

void DrawTickLabelsOfAxis(const AxisDetail_s *Axis) {
  if (!Axis->ShowAxis || !Axis->ShowLabels)
    return;
  const GridArea_s *g = GetCurrentGridArea();
  if (!g)
    return;
  TickRun_s run = GetTickStart(Axis);
  ClipToFrame();
  const double lo = IsX(Axis) ? g->Y1 : g->X1, hi = IsX(Axis) ? g->Y2 : g->X2;
  double positions[2];
  int32_t anchors[2];
  int32_t sides = 1;
  GetTickLabelPlacement(Axis, Axis->AxisPosition, lo, hi, &positions[0], &anchors[0]);
  if (g->DrawBorder && g->LabelsAllSides)
    GetTickLabelPlacement(Axis, hi, lo, hi, &positions[sides], &anchors[sides]), sides++;
  const int32_t skip = Axis->TickLabel.Skip;
  const int32_t anchorCount = AnchorLabelCount(Axis, run);
  const int32_t keep = anchorCount < 0 ? 0 : Modulo(anchorCount, skip);
  const Boolean_t withBox = !CurFrame->FrameLayout.IsTransparent;
  int32_t count = 0;
  WalkTicks(Axis, run, [&](const TickWalkStep_s &Step) {
    if (!Step.Major || !Step.Shown)
      return;
    if (Modulo(count++, skip) != keep)
      return;
    for (int32_t s = 0; s < sides; s++) {
      double x = IsX(Axis) ? GridToDrawingX(Step.Value) : FrameToDrawingX(positions[s]);
      double y = IsX(Axis) ? FrameToDrawingY(positions[s]) : GridToDrawingY(Step.Value);
      DrawTickLabel(Step.LabelValue, x, y, Axis, anchors[s], Axis->TickLabel.Angle,
                    Axis->TickLabel.TextShape, run.LogDecades, withBox);
    }
  });
}

void DrawPreciseGrid(const PreciseGrid_s *PreciseGrid) {
  if (CurFrame->FrameMode == Frame_XY) {
    int32_t map = GetNextMember(CurFrame->ActiveXYMaps, BAD_SET_VALUE);
    if (map == BAD_SET_VALUE || map >= CurFrame->NumXYMaps || !CurFrame->XYMapAttributes[map])
      return;
    PrepareXYMapForDrawing(CurFrame->XYMapAttributes[map].get());
  }
  const AxisDetail_s *axes[2] = {GetAxisRecord('X', CurrentXAxis),
                                 GetAxisRecord('Y', CurrentYAxis)};
  double first[2], last[2];
  int32_t count[2];
  for (int32_t a = 0; a < 2; a++) {
    const AxisDetail_s *axis = axes[a];
    if (!axis || axis->CoordScale == CoordScale_Log)
      return;
    int16_t index;
    GetLinearTickStart(axis->RangeMin, axis, &first[a], &index);
    TickRun_s run;
    run.StartValue = first[a];
    run.MinorStep = axis->GrSpacing / (axis->NumMinorTicks + 1);
    count[a] = 0;
    AxisDetail_s linear = *axis; // every dot, whatever the axis' minor count
    linear.CoordScale = 0;
    WalkTicks(&linear, run, [&](const TickWalkStep_s &Step) {
      last[a] = Step.Value;
      count[a]++;
    });
    if (count[a] < 1)
      return;
  }
  double size =
      PreciseGrid->Size * std::fabs(GetYScaleFactor(CoordSys_Paper, FrameDrawingCoordSys())) / 2.54;
  GrDrawDotGrid(GridToDrawingX(first[0]), GridToDrawingY(first[1]), GridToDrawingX(last[0]),
                GridToDrawingY(last[1]), count[0], count[1], size,
                BasicColorIndex(PreciseGrid->Color));
}

void DrawAxisTitle(const AxisDetail_s *Axis, int32_t AxisNumber) {
  char *text = nullptr;
  double x, y, angle;
  int32_t anchor;
  if (!GetAxisTitleText(Axis->AxisLetter, AxisNumber, &text, &x, &y, &angle, &anchor))
    return;
  DrawText(text, Axis->Title.TextShape, angle, Axis->Title.Color, anchor, 1.1,
           !CurFrame->FrameLayout.IsTransparent,
           TransformXCoord(CoordSys_Paper, FrameDrawingCoordSys(), x),
           TransformYCoord(CoordSys_Paper, FrameDrawingCoordSys(), y));
  std::free(text);
}

// ---- Titles ------------------------------------------------------------------------

Boolean_t GetAxisTitleText(char Letter, int32_t AxisNumber, char **Text, double *X, double *Y,
                           double *Angle, int32_t *Anchor) {
  if (Text)
    *Text = nullptr;
  const AxisDetail_s *axis = CurFrame ? GetAxisRecord(Letter, AxisNumber) : nullptr;
  if (!axis)
    return false;
  std::string text = TitleTextOf(axis, Letter, AxisNumber);
  if (text.empty())
    return false;
  if (Text && !(*Text = strdup(text.c_str())))
    return false;
  if (CurFrame->FrameMode == Frame_ThreeD)
    return true;
  const GridArea_s *g = GetCurrentGridArea();
  double fx = 0, fy = 0, angle = 0;
  int32_t anchor = TextAnchor_Center;
  if (g)
    PlaceTitle(axis, *g, &fx, &fy, &angle, &anchor);
  if (X)
    *X = TransformXCoord(CoordSys_Frame, CoordSys_Paper, fx);
  if (Y)
    *Y = TransformYCoord(CoordSys_Frame, CoordSys_Paper, fy);
  if (Angle)
    *Angle = angle;
  if (Anchor)
    *Anchor = anchor;
  return true;
}

Boolean_t GetAxisTitleBox(char Letter, int32_t AxisNumber, double X[4], double Y[4]) {
  char *text = nullptr;
  double x, y, angle;
  int32_t anchor;
  if (!GetAxisTitleText(Letter, AxisNumber, &text, &x, &y, &angle, &anchor))
    return false;
  const AxisDetail_s *axis = GetAxisRecord(Letter, AxisNumber);
  TextBox_s noBox;
  noBox.BoxType = TextBox_None;
  double height = ConvertUnits(Units_e(axis->Title.TextShape.SizeUnits), Units_Frame,
                               axis->Title.TextShape.Height) *
                  std::fabs(GetYScaleFactor(CoordSys_Frame, CoordSys_Paper));
  int32_t lines = 0;
  ComputeTextBox(text, height, axis->Title.TextShape.Font, angle, noBox, anchor, 1.1, x, y, X, Y,
                 &lines);
  std::free(text);
  return true;
}

// ---- Labels -------------------------------------------------------------------------

void DrawTickLabel(double Value, double X, double Y, const AxisDetail_s *Axis, int32_t Anchor,
                   double Angle, const TextShape_s &Shape, Boolean_t DecadeMode,
                   Boolean_t WithBox) {
  const Boolean_t isLog = Axis->CoordScale == CoordScale_Log;
  // The tick walk adds its step again and again, so on a far range the
  // tick at zero carries the rounding of the far values it passed: a value
  // that small against the spacing is zero as well.
  const Boolean_t nearZero =
      std::fabs(Value) < 0.00001 &&
      (Axis->GrSpacing <= 0.0 || std::fabs(Value) < 0.00001 * Axis->GrSpacing);
  if (!isLog && (nearZero || std::fabs(Value) < TickRoundingOfSpacing * Axis->GrSpacing))
    Value = 0.0;
  NumberFormat_s format = Axis->TickLabel.NumFormat;
  if (isLog && Axis->AutoGrid)
    format.Formatting = DecadeMode ? NumberFormat_LogSuperScript : NumberFormat_BestFloat;
  // The automatic format writes as many digits as tell the ticks apart:
  // its own six unless the values are far from 0 against their spacing.
  const int32_t digits =
      format.Formatting == NumberFormat_BestFloat ? TickLabelDigits(Axis, Axis->GrSpacing) : 0;
  std::string text = digits > BestFloatDigits
                         ? FormatBestFloat(Value, digits)
                         : FrameDrawServices().FormatValueLabel(Value, format);
  GrSetColor(BasicColorIndex(Axis->TickLabel.Color), ColorKind_Text, false);
  DrawText(text, Shape, Angle, Axis->TickLabel.Color, Anchor, 1.0,
           WithBox && CurFrame->FrameMode != Frame_ThreeD && !CurFrame->FrameLayout.IsTransparent,
           X, Y);
}

double LabelSideOffset(double Offset, double Position, double Lo, double Hi) {
  if (Hi != Lo && (Position - Lo) / (Hi - Lo) > 0.6)
    return Position + Offset;
  return Position - Offset;
}

void GetTickLabelPlacement(const AxisDetail_s *Axis, double Position, double Lo, double Hi,
                           double *LabelPosition, int32_t *Anchor) {
  *LabelPosition = LabelSideOffset(Axis->TickLabel.Offset, Position, Lo, Hi);
  const Boolean_t greater = *LabelPosition > Position;
  *Anchor = IsX(Axis) ? XLabelAnchor(greater, Axis->TickLabel.Angle)
                      : YLabelAnchor(greater, Axis->TickLabel.Angle);
}

// ---- Line styles --------------------------------------------------------------------

void SetAxisLineStyle(const AxisDetail_s *Axis) {
  GrSetLineStyle(FrameLength(Axis->LineThickness), LinePattern_Solid, 0.0, 2, 0);
  GrSetColor(BasicColorIndex(Axis->AxisColor), ColorKind_AxisLines, false);
}

void SetGridLineStyle(const GridLines_s &GridLines, int16_t Color, int32_t Kind) {
  GrSetLineStyle(FrameLength(GridLines.LineThickness), GridLines.LinePattern,
                 FrameLength(GridLines.PatternLength), 0, 0);
  GrSetColor(BasicColorIndex(Color), Kind, false);
}

void SetTickStyle(const AxisDetail_s *Axis, Boolean_t Major, double *Length) {
  const TickStyle_s &tick = Major ? Axis->Ticks : Axis->MinorTicks;
  GrSetLineStyle(FrameLength(tick.LineThickness), LinePattern_Solid, 0.0, 0, 0);
  GrSetColor(BasicColorIndex(Axis->AxisColor), ColorKind_AxisLines, false);
  if (Length)
    *Length = tick.Length;
}

void DrawAxisAlignedLine(double X1, double Y1, double X2, double Y2) {
  GrMoveTo(GridToDrawingX(X1), GridToDrawingY(Y1));
  if (X1 == X2)
    GrLineTo(GridToDrawingX(X1), GridToDrawingY(Y2));
  else
    GrLineTo(GridToDrawingX(X2), GridToDrawingY(Y1));
}
