// 2D, XY and sketch axis drawing (see AxisDrawing.h).
#include "engine/framedraw/AxisDrawing.h"

#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/NumberFormat.h"
#include "engine/data/VarNameAlt.h"
#include "engine/frame/AxisIteration.h"
#include "engine/frame/TickSpacing.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/framedraw/FrameDrawServices.h"
#include "engine/framedraw/LabelPlacement.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/settings/StyleCore.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/text/TextDrawing.h"
#include "platform/os/NumberText.h"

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

// Whether any of the frame segment (X1, Y1)..(X2, Y2), across an axis, is
// left visible by the plot bounds (the frame less its header bar) while the
// plot is drawn: a tick there is drawn, not wholly cut away.
Boolean_t FrameSegmentShown(double X1, double Y1, double X2, double Y2) {
  double bx1, by1, bx2, by2;
  if (!GrGetPlotBounds(&bx1, &by1, &bx2, &by2))
    return true;
  const double xa = FrameToDrawingX(X1), xb = FrameToDrawingX(X2);
  const double ya = FrameToDrawingY(Y1), yb = FrameToDrawingY(Y2);
  // A hair of slack, so that a tick on the bounds' edge counts as shown.
  const double slackX = 1e-6 * std::max(1.0, bx2 - bx1), slackY = 1e-6 * std::max(1.0, by2 - by1);
  return std::max(xa, xb) >= bx1 - slackX && std::min(xa, xb) <= bx2 + slackX &&
         std::max(ya, yb) >= by1 - slackY && std::min(ya, yb) <= by2 + slackY;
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

// The axis lines, tick marks and tick labels of the axes drawn so far in
// one pass of DrawAxisTicksAndLabels: a label that would cover an axis line
// or tick mark, or overlap a label of another axis (the first X label and
// the lowest Y label at the grid area's corner), is not drawn.
PlacedLabels_s PassLabels;
Boolean_t PassLabelsOpen = false;

// Keeps an axis line or tick mark from frame (X1, Y1) to (X2, Y2), Width
// frame units thick, clear of the labels of the pass.
void KeepClear(double X1, double Y1, double X2, double Y2, double Width) {
  if (PassLabelsOpen)
    PassLabels.AddLine(FrameToDrawingX(X1), FrameToDrawingY(Y1), FrameToDrawingX(X2),
                       FrameToDrawingY(Y2), FrameLength(Width));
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
    const double width = Step.Major ? Axis->Ticks.LineThickness : Axis->MinorTicks.LineThickness;
    if (IsX(Axis)) {
      DrawAxisAlignedLine(Step.Value, FrameToGridY(from), Step.Value, FrameToGridY(to));
      const double x = TransformXCoord(CoordSys_Grid, CoordSys_Frame, Step.Value);
      KeepClear(x, from, x, to, width);
    } else {
      DrawAxisAlignedLine(FrameToGridX(from), Step.Value, FrameToGridX(to), Step.Value);
      const double y = TransformYCoord(CoordSys_Grid, CoordSys_Frame, Step.Value);
      KeepClear(from, y, to, y, width);
    }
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

// The title's frame position, angle and anchor of a 2D, XY or sketch axis
// as its style sets them (LayoutAxisLabels moves it clear of the labels).
void NominalTitle(const AxisDetail_s *Axis, const GridArea_s &G, double *X, double *Y,
                  double *Angle, int32_t *Anchor) {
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

// The number of Axis among the frame's axes of its letter: in XY frames
// the current pair's (the drawing passes make each axis current).
int32_t CurrentAxisNumber(const AxisDetail_s *Axis) {
  if (CurFrame->FrameMode != Frame_XY)
    return 0;
  return IsX(Axis) ? CurrentXAxis : CurrentYAxis;
}

// Calls Visit with the value of every tick that gets a label: the shown
// majors, every Skip-th of them counted from the anchor's.
template <typename F>
void ForEachTickLabel(const AxisDetail_s *Axis, const TickRun_s &Run, F Visit) {
  const int32_t skip = Axis->TickLabel.Skip;
  const int32_t anchorCount = AnchorLabelCount(Axis, Run);
  const int32_t keep = anchorCount < 0 ? 0 : Modulo(anchorCount, skip);
  int32_t count = 0;
  WalkTicks(Axis, Run, [&](const TickWalkStep_s &Step) {
    if (!Step.Major || !Step.Shown)
      return;
    if (Modulo(count++, skip) != keep)
      return;
    Visit(Step);
  });
}

// ---- Room for labels and titles ----------------------------------------------------
//
// A label is never drawn cut by its frame. The labels of an axis side and
// its title form a stack outward from the axis: labels, then the title,
// clear of the widest label. Where the stack reaches past the frame's edge
// the grid area makes room when its edge is the automatic one
// (MakeRoomForAxisLabels, before the frame is drawn); otherwise, or when
// that room is not enough, labels and title are drawn moved back inside
// the frame, over the grid area's margin.

struct FrameBox_s {
  double X1 = 1e300, Y1 = 1e300, X2 = -1e300, Y2 = -1e300;
  Boolean_t Empty() const { return X2 < X1; }
  void Add(double X, double Y) {
    X1 = std::min(X1, X), X2 = std::max(X2, X);
    Y1 = std::min(Y1, Y), Y2 = std::max(Y2, Y);
  }
  void Add(const FrameBox_s &B) {
    if (!B.Empty())
      Add(B.X1, B.Y1), Add(B.X2, B.Y2);
  }
  double Lo(Boolean_t Across, const AxisDetail_s *Axis) const {
    return IsX(Axis) == Across ? Y1 : X1;
  }
  double Hi(Boolean_t Across, const AxisDetail_s *Axis) const {
    return IsX(Axis) == Across ? Y2 : X2;
  }
};

// The frame box of Text drawn in Shape at Angle from its Anchor at the
// frame point (X, Y), as the text drawer measures it.
FrameBox_s TextFrameBox(const std::string &Text, const TextShape_s &Shape, double Angle,
                        int32_t Anchor, double LineSpacing, double X, double Y) {
  FrameBox_s box;
  if (Text.empty())
    return box;
  const CoordSys_e drawing = FrameDrawingCoordSys();
  TextBox_s noBox;
  noBox.BoxType = TextBox_None;
  const double height = ShapeHeight(Shape) * std::fabs(GetYScaleFactor(CoordSys_Frame, drawing));
  double x[4], y[4];
  int32_t lines = 0;
  ComputeTextBox(Text.c_str(), height, Shape.Font, Angle, noBox, Anchor, LineSpacing,
                 FrameToDrawingX(X), FrameToDrawingY(Y), x, y, &lines);
  for (int32_t i = 0; i < 4; i++)
    box.Add(TransformXCoord(drawing, CoordSys_Frame, x[i]),
            TransformYCoord(drawing, CoordSys_Frame, y[i]));
  return box;
}

// Frame X units per frame Y unit of length on the paper.
double FrameYToX() {
  const double sx = std::fabs(GetXScaleFactor(CoordSys_Frame, CoordSys_Paper));
  return sx > 0.0 ? std::fabs(GetYScaleFactor(CoordSys_Frame, CoordSys_Paper)) / sx : 1.0;
}

// The highest frame value a label may reach, within the margin: in frame Y
// (FrameY) below the header bar.
double LabelFrameHigh(Boolean_t FrameY) {
  return (FrameY ? LabelFrameTop() : 1.0) - AxisLabelFrameMargin;
}

// How far a span Lo..Hi (frame units; in frame Y when FrameY) must move to
// lie within the frame's margins; a span wider than the frame keeps its low
// end inside.
double ShiftIntoFrame(double Lo, double Hi, Boolean_t FrameY) {
  return ShiftIntoRange(Lo, Hi, AxisLabelFrameMargin, LabelFrameHigh(FrameY));
}

// The labels of an axis on one side: their place across the axis (frame
// units), their anchor and the side (+1: towards larger frame values).
struct LabelSide_s {
  double Position = 0.0;
  int32_t Anchor = TextAnchor_Center;
  int32_t Dir = -1;
};

// Where an axis' labels and title go so that the frame cuts none of them.
struct AxisLabelLayout_s {
  int32_t Sides = 0;
  LabelSide_s Side[2];
  // Added to the title's place across the axis (frame units).
  double TitleShift = 0.0;
  // How far the stack at the axis' position (its labels and, on their
  // side, its title) reaches past the frame's edge and margin on its side,
  // before any move back (frame units; not above 0 when it fits); and for
  // the labels repeated at the far edge.
  double Overflow[2] = {0.0, 0.0};
  // The side of the labels at the axis before any turn to its other side
  // (TurnToTheOtherSide): where the grid area makes room for them.
  int32_t RoomDir = -1;
  // Where the labels of a side moved back into the frame must stay beyond
  // (the line and ticks they stand by, frame units across the axis); no
  // limit (+-1e300) for a side that was not moved back.
  double Clear[2] = {-1e300, -1e300};
};

// The extent across the axis of the labels of one side (frame units), all
// drawn at the middle of the frame along it.
FrameBox_s LabelSideBox(const AxisDetail_s *Axis, const TickRun_s &Run, const LabelSide_s &Side) {
  FrameBox_s box;
  if (!Axis->ShowAxis || !Axis->ShowLabels)
    return box;
  const double x = IsX(Axis) ? 0.5 : Side.Position, y = IsX(Axis) ? Side.Position : 0.5;
  ForEachTickLabel(Axis, Run, [&](const TickWalkStep_s &Step) {
    box.Add(TextFrameBox(TickLabelText(Step.LabelValue, Axis, Run.LogDecades),
                         Axis->TickLabel.TextShape, Axis->TickLabel.Angle, Side.Anchor, 1.0, x, y));
  });
  return box;
}

// How far past the frame's edge (and margin; the top edge below the header
// bar) on the side Dir a span Lo..Hi across Axis reaches.
double PastTheEdge(const AxisDetail_s *Axis, int32_t Dir, double Lo, double Hi) {
  return Dir > 0 ? Hi - LabelFrameHigh(IsX(Axis)) : AxisLabelFrameMargin - Lo;
}

// How far the ticks at the frame position Place across the axis reach from
// it on the side Dir (frame units across the axis): the axis' own ticks
// there, or the copies that ticks on all sides put at the grid area's edge.
double TickReachAt(const AxisDetail_s *Axis, const GridArea_s &G, int32_t Dir, double Place) {
  if (!Axis->ShowTicks)
    return 0.0;
  const Boolean_t own = Place == Axis->AxisPosition;
  if (!own && !(G.DrawBorder && G.TicksAllSides))
    return 0.0;
  const double lo = IsX(Axis) ? G.Y1 : G.X1, hi = IsX(Axis) ? G.Y2 : G.X2;
  if (!own && Place != lo && Place != hi)
    return 0.0;
  const double length = std::max(Axis->Ticks.Length, Axis->MinorTicks.Length) *
                        (IsX(Axis) ? 1.0 : FrameYToX());
  double from, to;
  TickEnds(Axis->TickDirection, !own, Place, length, lo + 0.6 * (hi - lo), &from, &to);
  return std::max(0.0, Dir > 0 ? to - Place : Place - from);
}

// How far the ticks at the axis reach from it on the side Dir.
double TickReach(const AxisDetail_s *Axis, const GridArea_s &G, int32_t Dir) {
  return TickReachAt(Axis, G, Dir, Axis->AxisPosition);
}

// Whether the labels at the axis (Labels, on the side Dir; the title
// when there are none), moved back into the frame by Overflow, would stand
// mostly over the axis line and its ticks (Mostly: an axis at the frame's
// edge, whose labels have no room outside it), or reach over them at all.
Boolean_t MovedBackOverTheAxis(const AxisDetail_s *Axis, const GridArea_s &G, int32_t Dir,
                               const FrameBox_s &Labels, double Overflow, Boolean_t Mostly) {
  if (Labels.Empty())
    return false;
  const double nearEdge = Dir > 0 ? Labels.Lo(true, Axis) : Labels.Hi(true, Axis);
  const double middle = (Labels.Lo(true, Axis) + Labels.Hi(true, Axis)) / 2;
  const double moved = (Mostly ? middle : nearEdge) - Dir * Overflow;
  const double clear = Axis->AxisPosition + Dir * TickReach(Axis, G, Dir);
  return Dir > 0 ? moved < clear : moved > clear;
}

// The labels at the axis on the other side of its line and ticks from Dir.
LabelSide_s OtherSide(const AxisDetail_s *Axis, const GridArea_s &G, int32_t Dir) {
  LabelSide_s side;
  side.Dir = -Dir;
  side.Position = Axis->AxisPosition +
                  side.Dir * (TickReach(Axis, G, side.Dir) + std::fabs(Axis->TickLabel.Offset));
  side.Anchor = IsX(Axis) ? XLabelAnchor(side.Dir > 0, Axis->TickLabel.Angle)
                          : YLabelAnchor(side.Dir > 0, Axis->TickLabel.Angle);
  return side;
}

// Whether the labels at the axis, short of room on the side Dir, have room
// on its other side: inside the frame, and, when the labels repeated at the
// grid area's far edge tell the values (Repeated), outside the grid area
// (labels turned into the data would stand on the data and on the other
// axes for nothing).
Boolean_t RoomOnTheOtherSide(const AxisDetail_s *Axis, const GridArea_s &G, const TickRun_s &Run,
                             int32_t Dir, Boolean_t Repeated) {
  const LabelSide_s side = OtherSide(Axis, G, Dir);
  const FrameBox_s box = LabelSideBox(Axis, Run, side);
  if (box.Empty())
    return true;
  if (PastTheEdge(Axis, side.Dir, box.Lo(true, Axis), box.Hi(true, Axis)) > 0.0)
    return false;
  if (!Repeated)
    return true;
  const double lo = IsX(Axis) ? G.Y1 : G.X1, hi = IsX(Axis) ? G.Y2 : G.X2;
  return box.Hi(true, Axis) <= lo || box.Lo(true, Axis) >= hi;
}

// The labels at the axis, and the title beyond them, on the other side of
// the axis line and its ticks (an axis near the frame's edge, whose labels
// have too little room outside it).
void TurnToTheOtherSide(const AxisDetail_s *Axis, const GridArea_s &G, const TickRun_s &Run,
                        const std::string &Title, AxisLabelLayout_s *Layout) {
  LabelSide_s &side = Layout->Side[0];
  side = OtherSide(Axis, G, side.Dir);
  const int32_t dir = side.Dir;
  const double p = Axis->AxisPosition;
  Layout->TitleShift = 0.0;
  if (Title.empty())
    return;
  const FrameBox_s labels = LabelSideBox(Axis, Run, side);
  const double gap = ShapeHeight(Axis->Title.TextShape) / 3 * (IsX(Axis) ? 1.0 : FrameYToX());
  // The title's near edge goes a third of its height beyond the labels (or
  // beyond the ticks when no label is drawn).
  double reach = p + dir * TickReach(Axis, G, dir);
  if (!labels.Empty())
    reach = dir > 0 ? labels.Hi(true, Axis) : labels.Lo(true, Axis);
  double x, y, angle;
  int32_t anchor;
  NominalTitle(Axis, G, &x, &y, &angle, &anchor);
  const FrameBox_s title = TextFrameBox(Title, Axis->Title.TextShape, angle, anchor, 1.1, x, y);
  if (title.Empty())
    return;
  Layout->TitleShift = dir > 0 ? reach + gap - title.Lo(true, Axis)
                               : reach - gap - title.Hi(true, Axis);
}

AxisLabelLayout_s LayoutAxisLabels(const AxisDetail_s *Axis, const GridArea_s &G,
                                   const std::string &Title) {
  AxisLabelLayout_s layout;
  const double lo = IsX(Axis) ? G.Y1 : G.X1, hi = IsX(Axis) ? G.Y2 : G.X2;
  const double places[2] = {Axis->AxisPosition, hi};
  layout.Sides = G.DrawBorder && G.LabelsAllSides ? 2 : 1;
  const TickRun_s run = GetTickStart(Axis);
  FrameBox_s labels[2];
  for (int32_t s = 0; s < layout.Sides; s++) {
    LabelSide_s &side = layout.Side[s];
    GetTickLabelPlacement(Axis, places[s], lo, hi, &side.Position, &side.Anchor);
    side.Dir = side.Position > places[s] ? 1 : -1;
    // The labels stand their offset beyond the ticks on their side.
    side.Position += side.Dir * TickReachAt(Axis, G, side.Dir, places[s]);
    labels[s] = LabelSideBox(Axis, run, side);
  }
  layout.RoomDir = layout.Side[0].Dir;
  for (int32_t s = 0; s < layout.Sides; s++)
    layout.Clear[s] = -layout.Side[s].Dir * 1e300;
  // The title on the side of the labels at the axis goes beyond the widest
  // of them.
  FrameBox_s stack = labels[0];
  if (!Title.empty()) {
    double x, y, angle;
    int32_t anchor;
    NominalTitle(Axis, G, &x, &y, &angle, &anchor);
    const FrameBox_s title = TextFrameBox(Title, Axis->Title.TextShape, angle, anchor, 1.1, x, y);
    const double across = IsX(Axis) ? y : x;
    const int32_t dir = across > Axis->AxisPosition ? 1 : -1;
    // A title over the labels moves out to a third of its height beyond them.
    if (!title.Empty() && dir == layout.Side[0].Dir && !labels[0].Empty()) {
      const double gap = ShapeHeight(Axis->Title.TextShape) / 3 * (IsX(Axis) ? 1.0 : FrameYToX());
      const double over = dir > 0 ? labels[0].Hi(true, Axis) - title.Lo(true, Axis)
                                  : title.Hi(true, Axis) - labels[0].Lo(true, Axis);
      if (over > 0.0)
        layout.TitleShift = dir * (over + gap);
    }
    FrameBox_s moved = title;
    if (!moved.Empty()) {
      (IsX(Axis) ? moved.Y1 : moved.X1) += layout.TitleShift;
      (IsX(Axis) ? moved.Y2 : moved.X2) += layout.TitleShift;
    }
    if (dir == layout.Side[0].Dir) {
      stack.Add(moved);
    } else if (!moved.Empty()) {
      // A title across the axis from its labels stays inside on its own;
      // one that has no room there (an axis at the frame's edge, its
      // labels turned inside by a negative offset), moved back over the
      // axis line and its ticks, goes beyond the labels on their side.
      const double shift = ShiftIntoFrame(moved.Lo(true, Axis), moved.Hi(true, Axis), IsX(Axis));
      const double nearEdge = (dir > 0 ? moved.Lo(true, Axis) : moved.Hi(true, Axis)) + shift;
      const double clear = Axis->AxisPosition + dir * TickReach(Axis, G, dir);
      if (dir > 0 ? nearEdge < clear : nearEdge > clear) {
        const int32_t other = -dir;
        double reach = Axis->AxisPosition + other * TickReach(Axis, G, other);
        if (!labels[0].Empty())
          reach = other > 0 ? labels[0].Hi(true, Axis) : labels[0].Lo(true, Axis);
        const double gap = ShapeHeight(Axis->Title.TextShape) / 3 * (IsX(Axis) ? 1.0 : FrameYToX());
        layout.TitleShift =
            other > 0 ? reach + gap - title.Lo(true, Axis) : reach - gap - title.Hi(true, Axis);
        FrameBox_s beyond = title;
        (IsX(Axis) ? beyond.Y1 : beyond.X1) += layout.TitleShift;
        (IsX(Axis) ? beyond.Y2 : beyond.X2) += layout.TitleShift;
        stack.Add(beyond);
      } else {
        layout.TitleShift += shift;
      }
    }
  }
  // Whether the labels repeated at the far edge are drawn there: they fit
  // the frame, or moved back into it they stay clear of the edge's ticks.
  Boolean_t repeated = false;
  if (layout.Sides == 2 && !labels[1].Empty()) {
    const LabelSide_s &far = layout.Side[1];
    const double past =
        PastTheEdge(Axis, far.Dir, labels[1].Lo(true, Axis), labels[1].Hi(true, Axis));
    const double nearEdge = (far.Dir > 0 ? labels[1].Lo(true, Axis) : labels[1].Hi(true, Axis)) -
                            far.Dir * std::max(0.0, past);
    const double clear = hi + far.Dir * TickReachAt(Axis, G, far.Dir, hi);
    repeated = far.Dir > 0 ? nearEdge >= clear : nearEdge <= clear;
  }
  for (int32_t s = 0; s < layout.Sides; s++) {
    const FrameBox_s &box = s == 0 ? stack : labels[1];
    if (box.Empty())
      continue;
    LabelSide_s &side = layout.Side[s];
    layout.Overflow[s] = PastTheEdge(Axis, side.Dir, box.Lo(true, Axis), box.Hi(true, Axis));
    if (layout.Overflow[s] <= 0.0)
      continue;
    // Labels moved back over the axis line or its ticks turn to the other
    // side where they have room there (labels with no room at all on their
    // side, of an axis at the frame's edge, turn into the grid area unless
    // the far edge's labels tell the values); else those that would cover
    // a line are left out when drawn (DrawTickLabelsOfAxis).
    const FrameBox_s &near = labels[0].Empty() ? box : labels[0];
    if (s == 0 && MovedBackOverTheAxis(Axis, G, side.Dir, near, layout.Overflow[s], false) &&
        ((!repeated && MovedBackOverTheAxis(Axis, G, side.Dir, near, layout.Overflow[s], true)) ||
         RoomOnTheOtherSide(Axis, G, run, side.Dir, repeated))) {
      TurnToTheOtherSide(Axis, G, run, Title, &layout);
      layout.Clear[0] = -layout.Side[0].Dir * 1e300;
      continue;
    }
    side.Position -= side.Dir * layout.Overflow[s];
    layout.Clear[s] = places[s] + side.Dir * TickReachAt(Axis, G, side.Dir, places[s]);
    if (s == 0)
      layout.TitleShift -= side.Dir * layout.Overflow[s];
  }
  return layout;
}

// The title of a 2D, XY or sketch axis where it is drawn: clear of the
// labels and inside the frame.
void PlaceTitle(const AxisDetail_s *Axis, const GridArea_s &G, const std::string &Title, double *X,
                double *Y, double *Angle, int32_t *Anchor) {
  NominalTitle(Axis, G, X, Y, Angle, Anchor);
  const AxisLabelLayout_s layout = LayoutAxisLabels(Axis, G, Title);
  (IsX(Axis) ? *Y : *X) += layout.TitleShift;
  FrameBox_s box = TextFrameBox(Title, Axis->Title.TextShape, *Angle, *Anchor, 1.1, *X, *Y);
  if (box.Empty())
    return;
  double &along = IsX(Axis) ? *X : *Y;
  along += ShiftIntoFrame(box.Lo(false, Axis), box.Hi(false, Axis), !IsX(Axis));
  // Clear of the lines, ticks and labels of the axes across it (a centred
  // title where the axes cross at the middle of the grid area): moved along
  // its axis past them, the shorter way that stays inside the frame.
  const double gap = ShapeHeight(Axis->Title.TextShape) / 3 * (IsX(Axis) ? FrameYToX() : 1.0);
  char letter = -1;
  int32_t number = 0;
  while (NextActiveAxis(&letter, &number, false, true, true)) {
    const AxisDetail_s *other = GetAxisRecord(letter, number);
    if (!other || IsX(other) == IsX(Axis) || !(other->ShowAxisLine || other->ShowTicks))
      continue;
    box = TextFrameBox(Title, Axis->Title.TextShape, *Angle, *Anchor, 1.1, *X, *Y);
    const double spanLo = IsX(other) ? G.X1 : G.Y1, spanHi = IsX(other) ? G.X2 : G.Y2;
    const double p = other->AxisPosition;
    double bandLo = p - TickReach(other, G, -1), bandHi = p + TickReach(other, G, 1);
    // and of its labels at the axis
    const AxisLabelLayout_s across = LayoutAxisLabels(other, G, TitleTextOf(other, letter, number));
    const FrameBox_s labels = LabelSideBox(other, GetTickStart(other), across.Side[0]);
    if (!labels.Empty()) {
      bandLo = std::min(bandLo, labels.Lo(true, other));
      bandHi = std::max(bandHi, labels.Hi(true, other));
    }
    // The title's extent across is along the other axis' line.
    if (box.Hi(true, Axis) <= spanLo || box.Lo(true, Axis) >= spanHi ||
        box.Hi(false, Axis) <= bandLo || box.Lo(false, Axis) >= bandHi)
      continue;
    const double down = bandLo - gap - box.Hi(false, Axis), up = bandHi + gap - box.Lo(false, Axis);
    const Boolean_t downFits = box.Lo(false, Axis) + down >= AxisLabelFrameMargin;
    const Boolean_t upFits = box.Hi(false, Axis) + up <= LabelFrameHigh(!IsX(Axis));
    if (downFits && (!upFits || -down <= up))
      along += down;
    else if (upFits)
      along += up;
  }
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
  PassLabels.Clear(CurFrame);
  PassLabelsOpen = true;
  ForEachDrawnAxis([](const AxisDetail_s *Axis, int32_t Number) {
    DrawAxisLineAndTicks(Axis);
    DrawAxisTitle(Axis, Number);
  });
  ForEachDrawnAxis([](const AxisDetail_s *Axis, int32_t) { DrawTickLabelsOfAxis(Axis); });
  PassLabelsOpen = false;
  PassLabels.Clear(nullptr);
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
    KeepClear(g->X1, p, g->X2, p, Axis->LineThickness);
  } else {
    GrMoveTo(FrameToDrawingX(p), FrameToDrawingY(g->Y1));
    GrLineTo(FrameToDrawingX(p), FrameToDrawingY(g->Y2));
    KeepClear(p, g->Y1, p, g->Y2, Axis->LineThickness);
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
  const AxisLabelLayout_s layout =
      LayoutAxisLabels(Axis, *g, TitleTextOf(Axis, Axis->AxisLetter, CurrentAxisNumber(Axis)));
  const Boolean_t withBox = !CurFrame->FrameLayout.IsTransparent;
  const double height = ShapeHeight(Axis->TickLabel.TextShape) *
                        std::fabs(GetYScaleFactor(CoordSys_Frame, FrameDrawingCoordSys()));
  struct Label_s {
    double Value;
    double X, Y; // drawing units
    LabelBox_s Box;
    Boolean_t Clear; // beyond the line and ticks it stands by
  };
  std::vector<Label_s> labels[2];
  // The grid area's far edge, where labels on all sides are repeated.
  const double hiEdge = IsX(Axis) ? g->Y2 : g->X2;
  std::vector<int32_t> counts; // from the label at the anchor, which stays
  int32_t anchorCount = 0;
  ForEachTickLabel(Axis, run, [&](const TickWalkStep_s &Step) {
    const std::string text = TickLabelText(Step.LabelValue, Axis, run.LogDecades);
    if (std::fabs(Step.LabelValue - Axis->GrAnchor) <= 1e-12)
      anchorCount = int32_t(counts.size());
    counts.push_back(int32_t(counts.size()));
    for (int32_t s = 0; s < layout.Sides; s++) {
      const LabelSide_s &side = layout.Side[s];
      double x = IsX(Axis) ? GridToDrawingX(Step.Value) : FrameToDrawingX(side.Position);
      double y = IsX(Axis) ? FrameToDrawingY(side.Position) : GridToDrawingY(Step.Value);
      // Along the axis a label at the frame's end moves back inside.
      const double along = IsX(Axis) ? TransformXCoord(CoordSys_Grid, CoordSys_Frame, Step.Value)
                                     : TransformYCoord(CoordSys_Grid, CoordSys_Frame, Step.Value);
      const FrameBox_s box =
          TextFrameBox(text, Axis->TickLabel.TextShape, Axis->TickLabel.Angle, side.Anchor, 1.0,
                       IsX(Axis) ? along : side.Position, IsX(Axis) ? side.Position : along);
      const double shift =
          box.Empty() ? 0.0 : ShiftIntoFrame(box.Lo(false, Axis), box.Hi(false, Axis), !IsX(Axis));
      if (shift != 0.0)
        (IsX(Axis) ? x : y) =
            IsX(Axis) ? FrameToDrawingX(along + shift) : FrameToDrawingY(along + shift);
      // A label moved back so far that it reaches over the line or the
      // ticks it stands by, or past them, is left out.
      const double nearEdge = side.Dir > 0 ? box.Lo(true, Axis) : box.Hi(true, Axis);
      const double slack = 1e-3 * ShapeHeight(Axis->TickLabel.TextShape);
      const Boolean_t clear = box.Empty() || (side.Dir > 0 ? nearEdge >= layout.Clear[s] - slack
                                                           : nearEdge <= layout.Clear[s] + slack);
      // A label stands by a tick that is drawn, or is left out: the tick
      // at a place the header bar hides is cut away with the plot.
      const double place = s == 0 ? Axis->AxisPosition : hiEdge;
      const double tickLo = place - TickReachAt(Axis, *g, -1, place),
                   tickHi = place + TickReachAt(Axis, *g, 1, place);
      const Boolean_t shown = IsX(Axis) ? FrameSegmentShown(along, tickLo, along, tickHi)
                                        : FrameSegmentShown(tickLo, along, tickHi, along);
      labels[s].push_back({Step.LabelValue, x, y,
                           MeasureLabelBox(text, height, Axis->TickLabel.TextShape.Font,
                                           Axis->TickLabel.Angle, side.Anchor, 1.0, x, y),
                           clear && shown});
    }
  });
  for (int32_t &count : counts)
    count -= anchorCount;
  const int32_t owner = 8 * (IsX(Axis) ? 0 : 1) + CurrentAxisNumber(Axis);
  for (int32_t s = 0; s < layout.Sides; s++) {
    // Labels too wide for their spacing are thinned evenly, never drawn
    // over each other.
    std::vector<LabelBox_s> boxes;
    for (const Label_s &label : labels[s])
      boxes.push_back(label.Box);
    const int32_t every = LabelThinningStep(boxes, counts, LabelSpaceGap * height);
    for (size_t n = 0; n < labels[s].size(); n++) {
      const Label_s &label = labels[s][n];
      if (counts[n] % every != 0 || !label.Clear)
        continue;
      // A line through the box, even one that meets it edge on, is
      // crossed: the slack is a hair below nothing. The labels repeated at
      // the far edge count as another axis', so that they never stand over
      // those at the axis (an axis beyond that edge).
      if (PassLabelsOpen) {
        if (!PassLabels.IsClear(label.Box, owner + 16 * s, -1e-3 * height,
                                LabelLineGap * height))
          continue;
        PassLabels.Add(label.Box, owner + 16 * s);
      }
      DrawTickLabel(label.Value, label.X, label.Y, Axis, layout.Side[s].Anchor,
                    Axis->TickLabel.Angle, Axis->TickLabel.TextShape, run.LogDecades, withBox);
    }
  }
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
    PlaceTitle(axis, *g, text, &fx, &fy, &angle, &anchor);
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

void MoveTextIntoFrame(const std::string &Text, const TextShape_s &Shape, double Angle,
                       int32_t Anchor, double LineSpacing, double *X, double *Y) {
  if (Text.empty())
    return;
  TextBox_s noBox;
  noBox.BoxType = TextBox_None;
  double x[4], y[4], dx = 0, dy = 0;
  int32_t lines = 0;
  ComputeTextBox(Text.c_str(), GetTextHeight(Shape), Shape.Font, Angle, noBox, Anchor, LineSpacing,
                 *X, *Y, x, y, &lines);
  OffsetIntoFrameArea(FrameDrawingCoordSys(), x, y, {0.0, 0.0, 1.0, 1.0}, LabelFrameMargin, &dx,
                      &dy);
  *X += dx, *Y += dy;
}

std::string TickLabelText(double Value, const AxisDetail_s *Axis, Boolean_t DecadeMode) {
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
  // its own six unless the values are far from 0 against their spacing,
  // all in one form, fixed or exponent.
  const LabelForm_t form = TickLabelForm(Axis, Axis->GrSpacing);
  return FrameDrawServices().FormatValueLabel(Value, format,
                                              TickLabelDigits(Axis, Axis->GrSpacing), &form);
}

void DrawTickLabel(double Value, double X, double Y, const AxisDetail_s *Axis, int32_t Anchor,
                   double Angle, const TextShape_s &Shape, Boolean_t DecadeMode,
                   Boolean_t WithBox) {
  const std::string text = TickLabelText(Value, Axis, DecadeMode);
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

// ---- Room in the grid area ------------------------------------------------------------

namespace {

enum Edge_e { Edge_X1 = 0, Edge_Y1 = 1, Edge_X2 = 2, Edge_Y2 = 3 };

// V on the grid of hundredths of a percent, rounded up or down: the
// values that layouts write for the grid area's extents (every digit) and
// for axis positions (four digits of the percentage) and read back as the
// very value.
double OnRoomGrid(double V, Boolean_t Up) {
  const double hundredths = Up ? std::ceil(V * 10000.0 - 1e-9) : std::floor(V * 10000.0 + 1e-9);
  // The percentage's hundredths read back as a fraction, as a layout's
  // reader takes them.
  return os::FromShownUnit(hundredths / 100.0, 100.0);
}

double &EdgeOf(GridArea_s &G, int32_t Edge) {
  return Edge == Edge_X1 ? G.X1 : Edge == Edge_Y1 ? G.Y1 : Edge == Edge_X2 ? G.X2 : G.Y2;
}
double EdgeOf(const GridArea_s &G, int32_t Edge) {
  const double edges[4] = {G.X1, G.Y1, G.X2, G.Y2};
  return edges[Edge];
}

// The mode's axis block of Frame and the template blocks of that mode.
AxisBlock_s *RoomBlock(Frame_s *Frame, GridAreaRoom_s **Room,
                       std::vector<const AxisBlock_s *> *Templates) {
  AxisBlock_s Frame_s::*block = nullptr;
  switch (Frame->FrameMode) {
  case Frame_TwoD:
    block = &Frame_s::TwoDAxes, *Room = &Frame->TwoDRoom;
    break;
  case Frame_XY:
    block = &Frame_s::XYAxes, *Room = &Frame->XYRoom;
    break;
  case Frame_Sketch:
    block = &Frame_s::SketchAxes, *Room = &Frame->SketchRoom;
    break;
  default:
    return nullptr;
  }
  for (const Frame_s *t : {FactoryFrameTemplate, ConfigFrameTemplate})
    if (t)
      Templates->push_back(&(t->*block));
  return &(Frame->*block);
}

// Whether an edge is the automatic one: where the frame template puts it,
// or where the room left it; *Base then gets where it was set.
Boolean_t EdgeIsAutomatic(GridArea_s &G, int32_t Edge, const GridAreaRoom_s &Room,
                          const std::vector<const AxisBlock_s *> &Templates, double *Base) {
  const double value = EdgeOf(G, Edge);
  if (Room.Moved[Edge] && value == Room.Made[Edge]) {
    *Base = Room.Base[Edge];
    return true;
  }
  *Base = value;
  for (const AxisBlock_s *t : Templates)
    if (value == EdgeOf(t->GridArea, Edge))
      return true;
  return false;
}

} // namespace

Boolean_t MakeRoomForAxisLabels() {
  if (!CurFrame)
    return false;
  GridAreaRoom_s *room = nullptr;
  std::vector<const AxisBlock_s *> templates;
  AxisBlock_s *block = RoomBlock(CurFrame, &room, &templates);
  if (!block)
    return false;
  GridArea_s &g = block->GridArea;
  // Where each edge must lie for the labels and titles of the axes on it
  // (and the labels repeated at the far edges) to fit: the edge moved
  // inward by how far they reach past the frame.
  double wanted[4];
  Boolean_t asked[4] = {};
  auto ask = [&](int32_t Edge, double Position, double Overflow) {
    const double inward = Edge == Edge_X1 || Edge == Edge_Y1 ? 1.0 : -1.0;
    const double place = Position + inward * Overflow;
    wanted[Edge] =
        asked[Edge] ? (inward > 0 ? std::max(wanted[Edge], place) : std::min(wanted[Edge], place))
                    : place;
    asked[Edge] = true;
  };
  char letter = -1;
  int32_t number = 0;
  while (NextActiveAxis(&letter, &number, false, true, true)) {
    const AxisDetail_s *axis = GetAxisRecord(letter, number);
    if (!axis)
      continue;
    const AxisLabelLayout_s layout = LayoutAxisLabels(axis, g, TitleTextOf(axis, letter, number));
    const int32_t low = IsX(axis) ? Edge_Y1 : Edge_X1, high = IsX(axis) ? Edge_Y2 : Edge_X2;
    const int32_t edge = layout.RoomDir > 0 ? high : low;
    if (axis->AxisPosition == EdgeOf(g, edge))
      ask(edge, axis->AxisPosition, layout.Overflow[0]);
    if (layout.Sides > 1)
      ask(high, EdgeOf(g, high), layout.Overflow[1]);
  }
  Boolean_t changed = false;
  double base[4];
  Boolean_t automatic[4];
  for (int32_t edge = 0; edge < 4; edge++)
    automatic[edge] = EdgeIsAutomatic(g, edge, *room, templates, &base[edge]);
  for (int32_t edge = 0; edge < 4; edge++) {
    if (!automatic[edge]) {
      room->Moved[edge] = false;
      continue;
    }
    // No edge gives up more than a quarter of the grid area's size; a
    // moved edge lies on hundredths of a percent (OnRoomGrid).
    const double inward = edge == Edge_X1 || edge == Edge_Y1 ? 1.0 : -1.0;
    const double most =
        0.25 * (edge % 2 == 0 ? base[Edge_X2] - base[Edge_X1] : base[Edge_Y2] - base[Edge_Y1]);
    double place = base[edge];
    if (asked[edge] && inward * (wanted[edge] - base[edge]) > 0.0) {
      place = base[edge] + inward * std::min(inward * (wanted[edge] - base[edge]), most);
      place = OnRoomGrid(place, inward > 0);
    }
    room->Moved[edge] = place != base[edge];
    room->Base[edge] = base[edge];
    room->Made[edge] = place;
    double &value = EdgeOf(g, edge);
    if (place == value)
      continue;
    // The axes on the edge go with it.
    const Boolean_t acrossX = edge % 2 == 0;
    for (AxisDetail_s &axis : acrossX ? block->YDetail : block->XDetail)
      if (axis.AxisPosition == value)
        axis.AxisPosition = place;
    value = place;
    changed = true;
  }
  return changed;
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
