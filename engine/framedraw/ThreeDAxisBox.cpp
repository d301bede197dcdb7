// The 3D axis box and the orientation axis (see ThreeDAxisBox.h).
//
// A box edge of axis L is numbered by where it lies in the two other axes,
// taken in the order (Y, Z) for X, (Z, X) for Y and (X, Y) for Z: bit 0 set
// means the first other axis is at its maximum, bit 1 the second. Faces
// are perpendicular to an axis A, at A's minimum or maximum; the far face
// (the deeper end of A's edge 0) is handled in the back pass, the near one
// in the front pass.
#include "engine/framedraw/ThreeDAxisBox.h"

#include "engine/data/PlotClip.h"
#include "engine/frame/Transform.h"
#include "engine/framedraw/AxisDrawing.h"
#include "engine/framedraw/FrameDrawServices.h"
#include "engine/framedraw/LabelPlacement.h"
#include "engine/framedraw/PlotBackground.h"
#include "engine/geom/Geometry.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/text/TextDrawing.h"
#include "engine/view/ThreeDView.h"
#include "engine/view/ViewOps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

Boolean_t ThreeDAxisDrawn[3] = {false, false, false};

namespace {

constexpr double HalfPi = GeomPi / 2;
constexpr double NineDegrees = 0.15707963267948966;
const char Letters[3] = {'X', 'Y', 'Z'};

// The two other axes of axis A, in edge-bit order.
void OtherAxes(int32_t A, int32_t *First, int32_t *Second) {
  *First = (A + 1) % 3;
  *Second = (A + 2) % 3;
}

// The bit of axis B in the edge numbers of axis L.
int32_t EdgeBitOf(int32_t L, int32_t B) {
  int32_t first, second;
  OtherAxes(L, &first, &second);
  return B == first ? 1 : B == second ? 2 : 0;
}

double Component(const XYZ_s &P, int32_t A) {
  return A == 0 ? P.X : A == 1 ? P.Y : P.Z;
}
void SetComponent(XYZ_s *P, int32_t A, double V) {
  (A == 0 ? P->X : A == 1 ? P->Y : P->Z) = V;
}

AxisDetail_s &Axis(int32_t A) {
  return A == 2 ? CurFrame->ThreeDAxes.ZDetail
                : (A == 0 ? CurFrame->ThreeDAxes.XDetail[0] : CurFrame->ThreeDAxes.YDetail[0]);
}

double ScaleOf(int32_t A) {
  return Component(CurFrame->GlobalThreeD.AxisScaleFact, A);
}

int32_t AxisEdge(int32_t A) {
  const ThreeDAxis_s &t = CurFrame->ThreeDAxis;
  return A == 0 ? t.XEdge : A == 1 ? t.YEdge : t.ZEdge;
}

struct Edge_s {
  XYZ_s Start, End;
};

Edge_s BoxEdge(int32_t L, int32_t E) {
  Edge_s e;
  GetThreeDBoxEdge(Letters[L], E, &e.Start, &e.End);
  return e;
}

// A model point in eye space (no perspective).
XYZ_s Eye(XYZ_s P) {
  TransformXYZToEye(&P.X, &P.Y, &P.Z, true, false);
  return P;
}

// A model point as the view draws it (with the eye depth as Z).
XYZ_s View(const XYZ_s &P) {
  XYZ_s v;
  TransformXYZToView(P.X, P.Y, P.Z, &v.X, &v.Y, &v.Z);
  return v;
}

Boolean_t Perspective() {
  return CurFrame->GlobalThreeD.DrawInPerspective;
}

// A model point on the output (drawing units).
void Project(const XYZ_s &P, double *X, double *Y) {
  const XYZ_s e = View(P);
  *X = TransformXCoord(CoordSys_Grid, FrameDrawingCoordSys(), e.X);
  *Y = TransformYCoord(CoordSys_Grid, FrameDrawingCoordSys(), e.Y);
}

// The screen angle (Y up) from A to B.
double ScreenAngle(const XYZ_s &A, const XYZ_s &B) {
  double x1, y1, x2, y2;
  Project(A, &x1, &y1);
  Project(B, &x2, &y2);
  const double up = GetYScaleFactor(CoordSys_Grid, FrameDrawingCoordSys()) < 0 ? -1.0 : 1.0;
  return SafeAtan2(x2 - x1, up * (y2 - y1));
}

XYZ_s Along(const XYZ_s &A, const XYZ_s &B, double F) {
  return {A.X + F * (B.X - A.X), A.Y + F * (B.Y - A.Y), A.Z + F * (B.Z - A.Z)};
}

XYZ_s Plus(const XYZ_s &P, const XYZ_s &D, double F) {
  return {P.X + F * D.X, P.Y + F * D.Y, P.Z + F * D.Z};
}

// How steeply a data-space direction points into the screen: the eye depth
// over the screen-plane length of its image.
double Inclination(const XYZ_s &Direction) {
  double x = Direction.X, y = Direction.Y, z = Direction.Z;
  TransformOffsetToEye(&x, &y, &z);
  const double plane = std::hypot(x, y);
  return plane > 0 ? std::fabs(z) / plane : 1e300;
}

// Where the labels and titles of the box reach, drawing units.
struct LabelReach_s {
  double XMin = 1e300, YMin = 1e300, XMax = -1e300, YMax = -1e300;
  void Add(const LabelBox_s &Box) {
    for (int32_t c = 0; c < 4; c++) {
      XMin = std::min(XMin, Box.X[c]), XMax = std::max(XMax, Box.X[c]);
      YMin = std::min(YMin, Box.Y[c]), YMax = std::max(YMax, Box.Y[c]);
    }
  }
  Boolean_t Empty() const { return XMin > XMax || YMin > YMax; }
};

// The working state of one pass over the box.
struct BoxPass_s {
  int32_t Pass = 0;
  Boolean_t OutlineOnly = false, HitTest = false;
  // Only the lines the pass draws are gathered (into BoxLabels), nothing
  // is drawn.
  Boolean_t Collect = false;
  // While collecting: the axes whose ticks were gathered (as the drawing's
  // axis-drawn flags, over both passes).
  Boolean_t *TicksGathered = nullptr;
  // Nothing is drawn: the boxes of the tick labels and titles, where the
  // drawing puts them by their ticks wherever the frame's edge lies, are
  // added to *Reach (drawing units); Measured are the axis-drawn flags of
  // the measuring.
  LabelReach_s *Reach = nullptr;
  Boolean_t *Measured = nullptr;
  double PickX = 0, PickY = 0;
  int32_t *Result = nullptr;
  double R = 0, K = 0;
  Boolean_t Shown[3] = {}, Forced[3] = {}, HasFaces[3] = {};
  Boolean_t DrawBorder = false, LabelsAllSides = false;
  XYZ_s Extreme{};
};

Boolean_t Found(const BoxPass_s &P) {
  return P.HitTest && P.Result && *P.Result != ThreeDAxisHit_None;
}

// R, the reference length of the box, and K, the text scale.
void ComputeBoxScales(BoxPass_s *P) {
  char letter;
  double length, scale;
  GetThreeDAxisLayout(&letter, &length, &scale);
  P->R = length;
  if (P->R == 0)
    return;
  const Edge_s e = BoxEdge(letter == 'X' ? 0 : 2, 0);
  // The edge's length in eye space, depth included: the edge seen end on
  // (the X edge from the YZ preset) keeps it, so labels and titles never
  // shrink to nothing as the view turns.
  const XYZ_s a = Eye(e.Start), b = Eye(e.End);
  const double eyeLength = std::hypot(b.X - a.X, b.Y - a.Y, b.Z - a.Z);
  const double frameToPaper = std::fabs(GetYScaleFactor(CoordSys_Frame, CoordSys_Paper));
  P->K = frameToPaper > 0
             ? eyeLength * std::fabs(GetYScaleFactor(CoordSys_Grid, CoordSys_Paper)) / frameToPaper
             : 0;
}

// The text height factor at a point: K, and with perspective the viewer
// distance over the point's depth.
double TextFactorAt(const BoxPass_s &P, const XYZ_s &Point) {
  if (!Perspective())
    return P.K;
  const double depth = Eye(Point).Z;
  return depth > 0 ? P.K * GetPerspectiveFactor() / depth : P.K;
}

XYZ_s ExtremeCorner(Boolean_t Deepest) {
  XYZ_s best{};
  Boolean_t any = false;
  for (int32_t c = 0; c < 8; c++) {
    XYZ_s p;
    for (int32_t a = 0; a < 3; a++)
      SetComponent(&p, a, (c >> a) & 1 ? Axis(a).RangeMax : Axis(a).RangeMin);
    if (!any || IsFartherFromEye(p, best, !Deepest)) {
      best = p;
      any = true;
    }
  }
  return best;
}

Boolean_t Touches(const Edge_s &E, const XYZ_s &P) {
  return E.Start == P || E.End == P;
}

// The two edges of axis L on the face perpendicular to A at Side (0 the
// minimum, 1 the maximum).
void EdgesOnFace(int32_t L, int32_t A, int32_t Side, int32_t Edges[2]) {
  const int32_t bit = EdgeBitOf(L, A);
  int32_t n = 0;
  for (int32_t e = 0; e < 4; e++)
    if (((e & bit) != 0) == (Side != 0))
      Edges[n++] = e;
}

// The side of the far face of A: the deeper end of A's edge 0.
int32_t FarSide(int32_t A) {
  const Edge_s e = BoxEdge(A, 0);
  return IsFartherFromEye(e.Start, e.End, false) ? 0 : 1;
}

// ---- Faces and their grid lines ---------------------------------------------------------

Boolean_t DrawThreeDFace(int32_t FaceAxis, int32_t EdgeAxis, int32_t EdgeA, int32_t EdgeB) {
  const GridArea_s &g = CurFrame->ThreeDAxes.GridArea;
  if (!g.IsFilled)
    return false;
  XYZ_s n{};
  SetComponent(&n, FaceAxis, 1.0);
  TransformNormalToEye(&n.X, &n.Y, &n.Z);
  const ColorIndex_t color = g.UseLightSourceToFill
                                 ? FrameDrawServices().LightShadeColorIndex(n.X, n.Y, n.Z)
                                 : BasicColorIndex(g.FillColor);
  const Edge_s a = BoxEdge(EdgeAxis, EdgeA), b = BoxEdge(EdgeAxis, EdgeB);
  // Closed on its first corner: the print drivers take the last vertex of
  // a filled polygon as the closing one.
  GrBeginPolygon();
  for (const XYZ_s &p : {a.Start, a.End, b.End, b.Start, a.Start}) {
    double x, y;
    Project(p, &x, &y);
    GrAddPolygonPoint(x, y);
  }
  GrEndPolygon(true, color, false, color, false);
  return true;
}

// A copy of the axis that walks its ticks by plain addition of the minor
// step: no decades, every tick shown.
AxisDetail_s PlainWalkAxis(const AxisDetail_s &A) {
  AxisDetail_s plain = A;
  plain.CoordScale = 0;
  return plain;
}

double Fraction(const AxisDetail_s &A, double V) {
  return (V - A.RangeMin) / (A.RangeMax - A.RangeMin);
}

Boolean_t DrawFaceGridLines(int32_t L, int32_t EdgeA, int32_t EdgeB) {
  const AxisDetail_s &axis = Axis(L);
  if (ScaleOf(L) == 0 || (!axis.GridLines.Show && !axis.MinorGridLines.Show) ||
      !(axis.RangeMax > axis.RangeMin))
    return false;
  const Edge_s a = BoxEdge(L, EdgeA), b = BoxEdge(L, EdgeB);
  TickRun_s run = GetTickStart(&axis);
  run.LogDecades = false;
  const AxisDetail_s plain = PlainWalkAxis(axis);
  WalkTicks(&plain, run, [&](const TickWalkStep_s &Step) {
    if (Step.Major ? !(axis.GridLines.Show || axis.MinorGridLines.Show) : !axis.MinorGridLines.Show)
      return;
    SetGridLineStyle(Step.Major ? axis.GridLines : axis.MinorGridLines, axis.AxisColor,
                     ColorKind_AxisLines);
    const double f = Fraction(axis, Step.Value);
    FrameDrawServices().DrawClippedLine3D(Along(a.Start, a.End, f), Along(b.Start, b.End, f));
  });
  return true;
}

// ---- One axis on one edge -------------------------------------------------------------------

// The outward direction of edge E of axis L along axis B: plus or minus B's
// unit vector, in grid units.
XYZ_s Outward(int32_t L, int32_t E, int32_t B) {
  XYZ_s d{};
  const double sign = (E & EdgeBitOf(L, B)) ? 1.0 : -1.0;
  SetComponent(&d, B, sign / ScaleOf(B));
  return d;
}

XYZ_s TickDirection(const BoxPass_s &P, int32_t L, int32_t E, int32_t FaceAxis) {
  int32_t first, second;
  OtherAxes(L, &first, &second);
  const int32_t inFace = first == FaceAxis ? second : first;
  const XYZ_s face = Outward(L, E, inFace), other = Outward(L, E, FaceAxis);
  const double faceSlope = Inclination(face), otherSlope = Inclination(other);
  if (P.Pass == 0)
    return otherSlope * 3 <= faceSlope ? other : face;
  return otherSlope < faceSlope ? other : face;
}

int32_t LabelAnchor(double N, double LabelAngle) {
  double d = N - LabelAngle;
  NormalizeAngle(&d);
  if (d >= GeomTwoPi)
    d -= GeomTwoPi;
  auto near = [d](double Target) {
    return std::fabs(d - Target) <= NineDegrees || std::fabs(d - Target - GeomTwoPi) <= NineDegrees;
  };
  if (near(0))
    return TextAnchor_MidLeft;
  if (near(HalfPi))
    return TextAnchor_Center;
  if (near(GeomPi))
    return TextAnchor_MidRight;
  if (near(3 * HalfPi))
    return TextAnchor_HeadCenter;
  if (d < HalfPi)
    return TextAnchor_Left;
  if (d < GeomPi)
    return TextAnchor_Right;
  if (d < 3 * HalfPi)
    return TextAnchor_HeadRight;
  return TextAnchor_HeadLeft;
}

// The screen angle perpendicular to the edge on the side the ticks point.
double TickSideNormal(const Edge_s &Edge, const XYZ_s &Tick) {
  const double edge = ScreenAngle(Edge.Start, Edge.End);
  const double tick = ScreenAngle(Edge.Start, Plus(Edge.Start, Tick, 1.0));
  double n = edge + HalfPi;
  if (std::cos(n - tick) < 0)
    n = edge - HalfPi;
  NormalizeAngle(&n);
  return n >= GeomTwoPi ? n - GeomTwoPi : n;
}

TextShape_s Scaled(const TextShape_s &Shape, double Factor) {
  TextShape_s s = Shape;
  s.Height = ConvertUnits(Units_e(Shape.SizeUnits), Units_Frame, Shape.Height) * Factor;
  s.SizeUnits = Units_Frame;
  return s;
}

// Each tick mark of axis L on its edge: its two ends and whether it is a
// major tick.
template <typename Mark_t>
void WalkEdgeTicks(const BoxPass_s &P, int32_t L, const Edge_s &Edge, const XYZ_s &Tick,
                   Mark_t &&Mark) {
  const AxisDetail_s &axis = Axis(L);
  TickRun_s run = GetTickStart(&axis);
  run.LogDecades = false;
  const AxisDetail_s plain = PlainWalkAxis(axis);
  WalkTicks(&plain, run, [&](const TickWalkStep_s &Step) {
    const double length = (Step.Major ? axis.Ticks : axis.MinorTicks).Length;
    const XYZ_s at = Along(Edge.Start, Edge.End, Fraction(axis, Step.Value));
    const double l = length * P.R;
    const double from = axis.TickDirection == TickDirection_Out        ? 0
                        : axis.TickDirection == TickDirection_Centered ? -l / 2
                                                                       : -l;
    Mark(Plus(at, Tick, from), Plus(at, Tick, from + l), Step.Major);
  });
}

void DrawEdgeTicks(const BoxPass_s &P, int32_t L, const Edge_s &Edge, const XYZ_s &Tick) {
  WalkEdgeTicks(P, L, Edge, Tick, [L](const XYZ_s &A, const XYZ_s &B, Boolean_t Major) {
    SetTickStyle(&Axis(L), Major, nullptr);
    FrameDrawServices().DrawClippedLine3D(A, B);
  });
}

// The tick labels of this drawing of the box and the box edges they keep
// clear (gathered by each back pass for both passes).
PlacedLabels_s BoxLabels;
// The axis number under which the orientation axis' area is kept: none of
// the box's axes, so that every label keeps clear of it.
constexpr int32_t OrientationAxisLabels = -1;

// Whether a point in drawing units lies in the current frame.
Boolean_t InFrame(double X, double Y) {
  const double fx = TransformXCoord(FrameDrawingCoordSys(), CoordSys_Frame, X);
  const double fy = TransformYCoord(FrameDrawingCoordSys(), CoordSys_Frame, Y);
  return fx >= 0.0 && fx <= 1.0 && fy >= 0.0 && fy <= 1.0;
}

// Whether a model point lies in front of the viewer (always, without
// perspective).
Boolean_t InFront(const XYZ_s &P) {
  return !Perspective() || View(P).Z > 0;
}

struct EdgeLabel_s {
  int32_t Count; // among the labelled ticks, from 0
  double Value;
  double X, Y; // drawing units
  TextShape_s Shape;
  LabelBox_s Box;
  double OutX, OutY; // the unit direction from its tick to it, drawing units
};

// A label stands at its tick or is not drawn. Its tick must lie in the
// frame; a label reaching past the frame's edge moves back in by at most
// half its height (more would take it away from its tick). Measured, each
// stands at its tick wherever the frame's edge lies.
std::vector<EdgeLabel_s> EdgeLabels(const BoxPass_s &P, int32_t L, const Edge_s &Edge,
                                    const XYZ_s &Tick, double Angle, int32_t Anchor) {
  const AxisDetail_s &axis = Axis(L);
  TickRun_s run = GetTickStart(&axis);
  run.LogDecades = false;
  const AxisDetail_s plain = PlainWalkAxis(axis);
  const int32_t skip = std::max<int32_t>(axis.TickLabel.Skip, 1);
  int32_t count = 0;
  std::vector<EdgeLabel_s> labels;
  WalkTicks(&plain, run, [&](const TickWalkStep_s &Step) {
    if (!Step.Major || count++ % skip != 0)
      return;
    const XYZ_s on = Along(Edge.Start, Edge.End, Fraction(axis, Step.Value));
    const XYZ_s at = Plus(on, Tick, 1.5 * axis.TickLabel.Offset * P.R);
    if (!InFront(on) || !InFront(at))
      return;
    double tx, ty, x, y;
    Project(on, &tx, &ty);
    Project(at, &x, &y);
    if (!P.Reach && !InFrame(tx, ty))
      return;
    const double out = std::hypot(x - tx, y - ty);
    EdgeLabel_s label{count / skip,
                      Step.LabelValue,
                      x,
                      y,
                      Scaled(axis.TickLabel.TextShape, TextFactorAt(P, at)),
                      {},
                      out > 0 ? (x - tx) / out : 0.0,
                      out > 0 ? (y - ty) / out : 0.0};
    const double height = GetTextHeight(label.Shape);
    label.Box = MeasureLabelBox(TickLabelText(Step.LabelValue, &axis, false), height,
                                label.Shape.Font, Angle, Anchor, 1.0, x, y);
    if (P.Reach) {
      labels.push_back(label);
      return;
    }
    double dx = 0, dy = 0;
    OffsetIntoFrameArea(FrameDrawingCoordSys(), label.Box.X, label.Box.Y, {0.0, 0.0, 1.0, 1.0},
                        LabelFrameMargin, &dx, &dy);
    if (std::hypot(dx, dy) > 0.5 * height)
      return;
    label.X += dx, label.Y += dy;
    label.Box = MovedLabelBox(label.Box, dx, dy);
    labels.push_back(label);
  });
  return labels;
}

// The tick marks of axis L on its edge among the marks titles keep clear
// of, each as thick as it is drawn.
void GatherEdgeTicks(const BoxPass_s &P, int32_t L, const Edge_s &Edge, const XYZ_s &Tick) {
  const AxisDetail_s &axis = Axis(L);
  WalkEdgeTicks(P, L, Edge, Tick, [&](const XYZ_s &A, const XYZ_s &B, Boolean_t Major) {
    if (!InFront(A) || !InFront(B))
      return;
    double x1, y1, x2, y2;
    Project(A, &x1, &y1);
    Project(B, &x2, &y2);
    const TickStyle_s &style = Major ? axis.Ticks : axis.MinorTicks;
    BoxLabels.AddTick(x1, y1, x2, y2, style.LineThickness * FrameHeightFactor());
  });
}

// How far a label may move out along its tick to clear a box edge, in its
// heights, and in how many steps.
constexpr double LabelPushOut = 0.3;
constexpr int32_t LabelPushOutSteps = 3;

// What a label keeps from the box edges: a twentieth of its height.
double LabelSlack(const EdgeLabel_s &Label) {
  return 0.05 * GetTextHeight(Label.Shape);
}

void DrawEdgeLabels(const BoxPass_s &P, int32_t L, int32_t E, const Edge_s &Edge,
                    const XYZ_s &Tick, double Angle, int32_t Anchor) {
  const AxisDetail_s &axis = Axis(L);
  const std::vector<EdgeLabel_s> labels = EdgeLabels(P, L, Edge, Tick, Angle, Anchor);
  // Labels that would overlap their neighbours are thinned evenly: every
  // second, third ... label, the fewest left out that part them all.
  std::vector<LabelBox_s> boxes;
  std::vector<int32_t> counts;
  for (const EdgeLabel_s &label : labels)
    boxes.push_back(label.Box), counts.push_back(label.Count);
  const int32_t every = LabelThinningStep(
      boxes, counts, labels.empty() ? 0.0 : LabelSpaceGap * GetTextHeight(labels.front().Shape));
  // Each edge is an axis of its own: labels of one axis on several edges
  // keep apart as well. A label whose corner reaches a box edge (a level
  // label under a slanted edge) moves out along its tick, by at most
  // LabelPushOut of its height, until it clears the edges by a twentieth of
  // its height; one that does not is left out.
  const int32_t owner = 4 * L + E;
  for (const EdgeLabel_s &label : labels) {
    if (label.Count % every != 0)
      continue;
    const double height = GetTextHeight(label.Shape);
    for (int32_t step = 0; step <= LabelPushOutSteps; step++) {
      const double d = step * LabelPushOut * height / LabelPushOutSteps;
      const LabelBox_s box = MovedLabelBox(label.Box, d * label.OutX, d * label.OutY);
      double dx = 0, dy = 0;
      OffsetIntoFrameArea(FrameDrawingCoordSys(), box.X, box.Y, {0.0, 0.0, 1.0, 1.0}, 0.0, &dx,
                          &dy);
      if (dx != 0 || dy != 0)
        break;
      if (!BoxLabels.IsClear(box, owner, -LabelSlack(label), LabelLineGap * height))
        continue;
      BoxLabels.Add(box, owner);
      DrawTickLabel(label.Value, label.X + d * label.OutX, label.Y + d * label.OutY, &axis, Anchor,
                    Angle, label.Shape, false, false);
      break;
    }
  }
}

// The title's point, angle and anchor on the edge, and the point of the
// edge it stands by.
void PlaceEdgeTitle(const BoxPass_s &P, int32_t L, const Edge_s &Edge, const XYZ_s &Tick, double N,
                    XYZ_s *At, double *Angle, int32_t *Anchor, XYZ_s *OnEdge) {
  const AxisDetail_s &axis = Axis(L);
  double a = N + HalfPi;
  NormalizeAngle(&a);
  if (a > HalfPi && a < 3 * HalfPi)
    a -= GeomPi;
  *Angle = a;
  const XYZ_s s = View(Edge.Start), e = View(Edge.End);
  const Boolean_t startLeft = s.X < e.X || (s.X == e.X && s.Y < e.Y);
  const XYZ_s &left = startLeft ? Edge.Start : Edge.End, &right = startLeft ? Edge.End : Edge.Start;
  const int32_t position = axis.Title.TitlePosition;
  XYZ_s p = position == TitlePosition_Left    ? left
            : position == TitlePosition_Right ? right
                                              : Along(Edge.Start, Edge.End, 0.5);
  *OnEdge = p;
  *At = Plus(p, Tick, axis.Title.Offset * P.R);
  *Anchor = position == TitlePosition_Left    ? TextAnchor_Left
            : position == TitlePosition_Right ? TextAnchor_Right
                                              : TextAnchor_Center;
  if (N > GeomPi)
    *Anchor += TextAnchor_HeadLeft;
}

// An axis title where it is drawn on the output.
struct EdgeTitle_s {
  std::string Text;
  double X = 0, Y = 0, Angle = 0; // drawing units
  int32_t Anchor = TextAnchor_Center;
  TextShape_s Shape;
  LabelBox_s Box;
};

// The title of axis L by its edge, moved inside the frame; FALSE when the
// axis has none, or when the point of the edge it stands by is out of the
// frame (moved in to the frame's edge it would stand far from its axis, as
// a label from its tick).
Boolean_t StartEdgeTitle(const BoxPass_s &P, int32_t L, const Edge_s &Edge, const XYZ_s &Tick,
                         double N, EdgeTitle_s *Title) {
  XYZ_s at, on;
  PlaceEdgeTitle(P, L, Edge, Tick, N, &at, &Title->Angle, &Title->Anchor, &on);
  double ox, oy;
  Project(on, &ox, &oy);
  if (!InFront(on) || !InFront(at) || (!P.Reach && !InFrame(ox, oy)))
    return false;
  char *text = nullptr;
  if (!GetAxisTitleText(Letters[L], 0, &text, nullptr, nullptr, nullptr, nullptr))
    return false;
  Title->Text = text;
  std::free(text);
  Project(at, &Title->X, &Title->Y);
  Title->Shape = Scaled(Axis(L).Title.TextShape, TextFactorAt(P, at));
  if (!P.Reach)
    MoveTextIntoFrame(Title->Text, Title->Shape, Title->Angle, Title->Anchor, 1.0, &Title->X,
                      &Title->Y);
  Title->Box = MeasureLabelBox(Title->Text, GetTextHeight(Title->Shape), Title->Shape.Font,
                               Title->Angle, Title->Anchor, 1.0, Title->X, Title->Y);
  return true;
}

// The titles among the placed labels: one number each, apart from the
// labels' (4 L + E) and the orientation axis'.
int32_t TitleLabels(int32_t L) {
  return -2 - L;
}

// What a title keeps from the ink of the box's lines and tick marks, in
// its heights.
constexpr double TitleMarkGap = 0.1;

// A title over or beside a tick label, a line of the box or a tick mark
// moves out from its edge, a quarter of its height at a time, until it
// keeps half its height from every label and TitleMarkGap from every line
// and tick (staying in the frame: one the frame's edge pushes back onto
// its ticks finds no place).
// Labels across the edge are as long as their numbers: seven digits of a
// map coordinate or "1E+06" reach several title heights out, so the title
// may go as far as twelve of its heights; one that finds no clear place is
// left out (FALSE). Its own box of the last drawing is no obstacle.
Boolean_t MoveTitlePastLabels(const BoxPass_s &P, int32_t L, const Edge_s &Edge,
                              const XYZ_s &Tick, EdgeTitle_s *Title) {
  const XYZ_s middle = Along(Edge.Start, Edge.End, 0.5);
  double x1, y1, x2, y2;
  Project(middle, &x1, &y1);
  Project(Plus(middle, Tick, P.R), &x2, &y2);
  const double length = std::hypot(x2 - x1, y2 - y1);
  if (!(length > 0))
    return false;
  const double ux = (x2 - x1) / length, uy = (y2 - y1) / length;
  const double height = GetTextHeight(Title->Shape);
  const int32_t own = TitleLabels(L);
  for (int32_t step = 0; step <= 48; step++) {
    const double d = 0.25 * step * height;
    LabelBox_s box = MovedLabelBox(Title->Box, d * ux, d * uy);
    double dx = 0, dy = 0;
    if (!P.Reach)
      OffsetIntoFrameArea(FrameDrawingCoordSys(), box.X, box.Y, {0.0, 0.0, 1.0, 1.0},
                          LabelFrameMargin, &dx, &dy);
    box = MovedLabelBox(box, dx, dy);
    if (BoxLabels.OverlapsLabel(box, 0.5 * height, own) ||
        !BoxLabels.IsClear(box, own, -0.05 * height, 0.0) ||
        !BoxLabels.IsClearOfMarks(box, TitleMarkGap * height))
      continue;
    Title->X += d * ux + dx, Title->Y += d * uy + dy;
    Title->Box = box;
    return true;
  }
  return false;
}

// Where the title of axis L is drawn, on the screen and in every export,
// and picked: by its edge, inside the frame, clear of the labels, box
// lines and tick marks of the drawing (the frame's edge may push it back
// in only that far); FALSE when it has none or finds no such place.
// (Picked in a frame other than the one drawn last, it is where the frame
// puts it.)
Boolean_t PlaceTitle(const BoxPass_s &P, int32_t L, const Edge_s &Edge, const XYZ_s &Tick,
                     double N, EdgeTitle_s *Title) {
  return StartEdgeTitle(P, L, Edge, Tick, N, Title) &&
         (BoxLabels.Owner() != CurFrame || MoveTitlePastLabels(P, L, Edge, Tick, Title));
}

void DrawEdgeTitle(const BoxPass_s &P, int32_t L, const EdgeTitle_s &Title) {
  const AxisDetail_s &axis = Axis(L);
  if (P.HitTest) {
    const LabelBox_s &b = Title.Box;
    const double x1 = std::min({b.X[0], b.X[1], b.X[2], b.X[3]}),
                 x2 = std::max({b.X[0], b.X[1], b.X[2], b.X[3]});
    const double y1 = std::min({b.Y[0], b.Y[1], b.Y[2], b.Y[3]}),
                 y2 = std::max({b.Y[0], b.Y[1], b.Y[2], b.Y[3]});
    if (P.PickX >= x1 && P.PickX <= x2 && P.PickY >= y1 && P.PickY <= y2)
      *P.Result = ThreeDAxisHit_XTitle + L;
    return;
  }
  double x = Title.X, y = Title.Y;
  GrTextShape_s gr{Title.Shape.Font, Title.Shape.Height};
  GrSetColor(BasicColorIndex(axis.Title.Color), ColorKind_Text, false);
  GrDrawText(Title.Text.c_str(), gr, Title.Angle, BasicColorIndex(axis.Title.Color), nullptr, false,
             Title.Anchor, 1.0, ColorKind_Text, &x, &y, false, false);
}

// The edge line in draw or hit-test mode.
void EdgeLine(const BoxPass_s &P, int32_t L, const Edge_s &Edge, Boolean_t IsAxisEdge) {
  const AxisDetail_s &axis = Axis(L);
  if (P.HitTest) {
    double x1, y1, x2, y2;
    Project(Edge.Start, &x1, &y1);
    Project(Edge.End, &x2, &y2);
    if (FrameDrawServices().IsPointNearSegment(P.PickX, P.PickY, x1, y1, x2, y2))
      *P.Result = IsAxisEdge ? ThreeDAxisHit_XAxis + L : ThreeDAxisHit_OtherEdge;
    return;
  }
  GrSetColor(BasicColorIndex(axis.AxisColor), ColorKind_AxisLines, false);
  GrSetLineStyle(std::fabs(axis.LineThickness * FrameHeightFactor()), LinePattern_Solid, 0.0, 2, 0);
  FrameDrawServices().DrawClippedLine3D(Edge.Start, Edge.End);
}

// The labels and title of axis L on its axis edge E, measured where the
// drawing puts them by their ticks (the labels pushed out along their
// ticks as far as a box edge may push them); the title goes past them.
void MeasureEdgeLabels(BoxPass_s &P, int32_t L, int32_t E, int32_t FaceAxis, const Edge_s &Edge) {
  const AxisDetail_s &axis = Axis(L);
  const XYZ_s tick = TickDirection(P, L, E, FaceAxis);
  const double n = TickSideNormal(Edge, tick);
  const double angle = ThreeDLabelAngle(axis.TickLabel.LabelAlignment, axis.TickLabel.Angle,
                                        ScreenAngle(Edge.Start, Edge.End));
  if (axis.ShowLabels) {
    for (const EdgeLabel_s &label : EdgeLabels(P, L, Edge, tick, angle, LabelAnchor(n, angle))) {
      const double out = LabelPushOut * GetTextHeight(label.Shape);
      P.Reach->Add(label.Box);
      P.Reach->Add(MovedLabelBox(label.Box, out * label.OutX, out * label.OutY));
      BoxLabels.Add(label.Box, 4 * L + E);
    }
  }
  EdgeTitle_s title;
  if (axis.Title.TitleMode != TitleMode_None && StartEdgeTitle(P, L, Edge, tick, n, &title) &&
      MoveTitlePastLabels(P, L, Edge, tick, &title)) {
    P.Reach->Add(title.Box);
    BoxLabels.Add(title.Box, TitleLabels(L));
  }
  if (!P.LabelsAllSides)
    P.Measured[L] = true;
}

Boolean_t IsAxisEdgeOf(const BoxPass_s &P, int32_t L, int32_t E, const Edge_s &Edge,
                       Boolean_t FaceFilled) {
  Boolean_t axisEdge = E == AxisEdge(L);
  if (P.LabelsAllSides && !Touches(Edge, P.Extreme))
    axisEdge = P.Pass == 0 ? (FaceFilled || P.DrawBorder) : false;
  return axisEdge;
}

void DrawThreeDAxisOnEdge(BoxPass_s &P, int32_t FaceAxis, int32_t L, int32_t E,
                          Boolean_t FaceFilled) {
  const AxisDetail_s &axis = Axis(L);
  if (!P.DrawBorder) {
    if (P.Pass == 0 && P.Forced[L] && !FaceFilled)
      return;
    if (P.Pass == 1 && P.LabelsAllSides && !P.Forced[L])
      return;
  }
  if (Found(P) || ScaleOf(L) == 0 || !(axis.RangeMax > axis.RangeMin))
    return;
  const Edge_s edge = BoxEdge(L, E);
  const Boolean_t axisEdge = IsAxisEdgeOf(P, L, E, edge, FaceFilled);
  if (P.Pass == 1 && !axisEdge && !P.DrawBorder)
    return;
  const Boolean_t shownOrForced = P.Shown[L] || P.Forced[L];
  const Boolean_t line = (((axisEdge && axis.ShowAxisLine) || (!axisEdge && shownOrForced)) &&
                          (axisEdge || FaceFilled)) ||
                         P.DrawBorder;
  if (P.Collect) {
    if (line && InFront(edge.Start) && InFront(edge.End)) {
      double x1, y1, x2, y2;
      Project(edge.Start, &x1, &y1);
      Project(edge.End, &x2, &y2);
      BoxLabels.AddLine(x1, y1, x2, y2, axis.LineThickness * FrameHeightFactor());
    }
    // The ticks the drawing puts on this edge: on the axis edge, once per
    // redraw as the axis-drawn flags allow (on every axis edge of the back
    // pass with labels on all sides).
    if (axisEdge && !P.Forced[L] && P.TicksGathered && !P.TicksGathered[L]) {
      if (axis.ShowTicks)
        GatherEdgeTicks(P, L, edge, TickDirection(P, L, E, FaceAxis));
      if (!(P.LabelsAllSides && P.Pass == 0))
        P.TicksGathered[L] = true;
    }
    return;
  }
  if (P.Reach) {
    if (axisEdge && !P.Forced[L] && !P.Measured[L])
      MeasureEdgeLabels(P, L, E, FaceAxis, edge);
    return;
  }
  if (line)
    EdgeLine(P, L, edge, axisEdge);
  if (!axisEdge || ThreeDAxisDrawn[L] || P.Forced[L] || Found(P))
    return;
  const XYZ_s tick = TickDirection(P, L, E, FaceAxis);
  const double n = TickSideNormal(edge, tick);
  const double angle = ThreeDLabelAngle(axis.TickLabel.LabelAlignment, axis.TickLabel.Angle,
                                        ScreenAngle(edge.Start, edge.End));
  const Boolean_t keepOpen = P.LabelsAllSides && P.Pass == 0;
  if (!P.HitTest) {
    if (!keepOpen)
      ThreeDAxisDrawn[L] = true;
    if (axis.ShowTicks)
      DrawEdgeTicks(P, L, edge, tick);
    if (axis.ShowLabels)
      DrawEdgeLabels(P, L, E, edge, tick, angle, LabelAnchor(n, angle));
  }
  // The title goes beyond the labels drawn (picking finds it where the
  // last drawing put it).
  EdgeTitle_s title;
  if (axis.Title.TitleMode != TitleMode_None && PlaceTitle(P, L, edge, tick, n, &title)) {
    // Labels and titles drawn after it keep clear of it.
    if (!P.HitTest && BoxLabels.Owner() == CurFrame)
      BoxLabels.Add(title.Box, TitleLabels(L));
    DrawEdgeTitle(P, L, title);
  }
  if (!P.LabelsAllSides && !P.HitTest)
    ThreeDAxisDrawn[L] = true;
}

// Whether stage 0 handles the face perpendicular to A: in the back pass,
// when both other axes are shown or forced.
Boolean_t HasFaceBackground(const BoxPass_s &P, int32_t A) {
  int32_t first, second;
  OtherAxes(A, &first, &second);
  return !P.HitTest && P.Pass == 0 && (P.Shown[first] || P.Forced[first]) &&
         (P.Shown[second] || P.Forced[second]);
}

// Whether stage 0 fills the face perpendicular to A.
Boolean_t FaceIsFilled(const BoxPass_s &P, int32_t A) {
  int32_t first, second;
  OtherAxes(A, &first, &second);
  return HasFaceBackground(P, A) && P.Shown[first] && P.Shown[second] &&
         CurFrame->ThreeDAxes.GridArea.IsFilled;
}

// Stage 0 of one face: its fill and the grid lines across it; TRUE when
// filled.
Boolean_t DrawFaceBackground(const BoxPass_s &P, int32_t A, int32_t Side) {
  int32_t first, second;
  OtherAxes(A, &first, &second);
  if (!HasFaceBackground(P, A))
    return false;
  int32_t edges[2];
  EdgesOnFace(first, A, Side, edges);
  Boolean_t filled = FaceIsFilled(P, A) && DrawThreeDFace(A, first, edges[0], edges[1]);
  if (!P.OutlineOnly) {
    for (int32_t L : {second, first}) {
      EdgesOnFace(L, A, Side, edges);
      DrawFaceGridLines(L, edges[0], edges[1]);
    }
  }
  return filled;
}

void DrawFaceEdges(BoxPass_s &P, int32_t A, int32_t Side, Boolean_t Filled) {
  int32_t first, second;
  OtherAxes(A, &first, &second);
  for (int32_t L : {first, second}) {
    if (!(P.Shown[L] || P.Forced[L]))
      continue;
    int32_t edges[2];
    EdgesOnFace(L, A, Side, edges);
    for (int32_t e : edges)
      DrawThreeDAxisOnEdge(P, A, L, e, Filled);
  }
}

void SetUpPass(BoxPass_s *P) {
  const GridArea_s &g = CurFrame->ThreeDAxes.GridArea;
  P->DrawBorder = g.DrawBorder;
  P->LabelsAllSides = g.LabelsAllSides;
  for (int32_t a = 0; a < 3; a++) {
    int32_t first, second;
    OtherAxes(a, &first, &second);
    P->HasFaces[a] = ScaleOf(first) != 0 && ScaleOf(second) != 0;
    P->Shown[a] = Axis(a).ShowAxis;
    P->Forced[a] = P->OutlineOnly || (P->DrawBorder && !P->Shown[a]);
  }
  if (P->LabelsAllSides)
    P->Extreme = ExtremeCorner(P->Pass == 0);
}

// ---- Orientation axis -------------------------------------------------------------------

struct OrientationSave_s {
  XYZ_s Scale;
  Boolean_t Perspective;
};

OrientationSave_s UseUnitView() {
  GlobalThreeD_s &t = CurFrame->GlobalThreeD;
  OrientationSave_s saved{t.AxisScaleFact, t.DrawInPerspective};
  t.AxisScaleFact = {1, 1, 1};
  t.DrawInPerspective = false;
  ComputeViewRotationMatrix();
  return saved;
}

void RestoreView(const OrientationSave_s &Saved) {
  CurFrame->GlobalThreeD.AxisScaleFact = Saved.Scale;
  CurFrame->GlobalThreeD.DrawInPerspective = Saved.Perspective;
  ComputeViewRotationMatrix();
}

struct Orientation_s {
  int32_t Mode;
  XYZ_s Centre; // model coordinates
  double Arm, LetterHeight;
  int16_t Color, Background;
  Boolean_t Erase;
};

void OrientationLine(const Orientation_s &O, const XYZ_s &A, const XYZ_s &B) {
  if (O.Mode != 1) {
    FrameDrawServices().DrawClippedLine3D(A, B);
    return;
  }
  double x1, y1, x2, y2;
  Project(A, &x1, &y1);
  Project(B, &x2, &y2);
  GrMoveTo(x1, y1);
  GrLineTo(x2, y2);
}

void DrawOrientationArm(const Orientation_s &O, int32_t A) {
  const ThreeDAxis_s &t = CurFrame->ThreeDAxis;
  XYZ_s tip = O.Centre;
  SetComponent(&tip, A, Component(tip, A) + O.Arm);
  GrSetLineStyle(std::fabs(t.FrameAxis.LineThickness * FrameHeightFactor()), LinePattern_Solid, 0,
                 2, 0);
  GrSetColor(BasicColorIndex(O.Erase ? O.Background : O.Color), ColorKind_AxisLines, false);
  OrientationLine(O, O.Centre, tip);
  XYZ_s at = O.Centre;
  SetComponent(&at, A, Component(at, A) + 1.22 * O.Arm);
  const XYZ_s eye = Eye(at);
  if (O.Mode != 1 && (eye.X < ClipLimits.XMin || eye.X > ClipLimits.XMax ||
                      eye.Y < ClipLimits.YMin || eye.Y > ClipLimits.YMax))
    return;
  double x, y;
  Project(at, &x, &y);
  const char letter[2] = {Letters[A], 0};
  const double frameToPaper = std::fabs(GetYScaleFactor(CoordSys_Frame, CoordSys_Paper));
  GrTextShape_s shape{Font_Helv, frameToPaper > 0 ? O.LetterHeight / frameToPaper : 0};
  const ColorIndex_t color = BasicColorIndex(O.Erase ? O.Background : O.Color);
  GrDrawText(letter, shape, 0.0, color, nullptr, false, TextAnchor_MidCenter, 1.0, ColorKind_Text,
             &x, &y, false, false);
}

void DrawOrientationCube(const Orientation_s &O) {
  const double half = 0.15 * O.Arm;
  GrSetLineStyle(std::fabs(GlobalStyle.BasicSize.LineThicknesses[Size_Small] * FrameHeightFactor()),
                 LinePattern_Solid, 0, 2, 0);
  for (int32_t a = 0; a < 3; a++) {
    XYZ_s n{};
    SetComponent(&n, a, 1.0);
    TransformOffsetToEye(&n.X, &n.Y, &n.Z);
    const double side = n.Z > 0 ? -1.0 : 1.0; // the face turned towards the viewer
    if (n.Z > 0)
      n = {-n.X, -n.Y, -n.Z};
    int32_t u, v;
    OtherAxes(a, &u, &v);
    // Four corners and the first again, so the face is closed for the
    // print drivers' fill and outline alike.
    GrBeginPolygon();
    for (int32_t corner = 0; corner <= 4; corner++) {
      const int32_t c = corner % 4;
      XYZ_s p = O.Centre;
      SetComponent(&p, a, Component(p, a) + side * half);
      SetComponent(&p, u, Component(p, u) + (c == 1 || c == 2 ? half : -half));
      SetComponent(&p, v, Component(p, v) + (c >= 2 ? half : -half));
      double x, y;
      Project(p, &x, &y);
      GrAddPolygonPoint(x, y);
    }
    const ColorIndex_t fill = O.Erase ? BasicColorIndex(O.Background)
                                      : FrameDrawServices().LightShadeColorIndex(n.X, n.Y, n.Z);
    const ColorIndex_t outline = BasicColorIndex(O.Erase ? O.Background : 0);
    GrEndPolygon(true, fill, true, outline, false);
  }
}

// The centre of the orientation axis in eye (grid) coordinates; FALSE when
// mode 0's origin lies too far outside the frame.
Boolean_t OrientationCentre(int32_t Mode, double X, double Y, double *CX, double *CY) {
  const ThreeDAxis_s &t = CurFrame->ThreeDAxis;
  if (Mode == 1) {
    *CX = TransformXCoord(CoordSys_Paper, CoordSys_Grid, X);
    *CY = TransformYCoord(CoordSys_Paper, CoordSys_Grid, Y);
    return true;
  }
  if (Mode == 2) {
    *CX = TransformXCoord(CoordSys_Frame, CoordSys_Grid, t.FrameAxis.XYPos.X);
    *CY = TransformYCoord(CoordSys_Frame, CoordSys_Grid, t.FrameAxis.XYPos.Y);
    return true;
  }
  const XYZ_s e = View(CurFrame->GlobalThreeD.RotateOrigin);
  *CX = e.X;
  *CY = e.Y;
  const double fx = TransformXCoord(CoordSys_Grid, CoordSys_Frame, e.X);
  const double fy = TransformYCoord(CoordSys_Grid, CoordSys_Frame, e.Y);
  const double s = t.FrameAxis.Size;
  return fx >= -s && fx <= 1 + s && fy >= -s && fy <= 1 + s;
}

// The box edges that both passes draw lines on, which labels keep clear,
// the tick marks they draw, which titles keep clear, and the orientation
// axis drawn over them: a label under it is left out, a title moves past
// it.
void GatherBoxLines(const BoxPass_s &Drawing, Boolean_t WithOrientationAxis = true) {
  BoxLabels.Clear(CurFrame);
  if (WithOrientationAxis && CurFrame->ThreeDAxis.FrameAxis.Show) {
    double x1, y1, x2, y2;
    GetOrientationAxisBox(&x1, &y1, &x2, &y2);
    const CoordSys_e to = FrameDrawingCoordSys();
    x1 = TransformXCoord(CoordSys_Paper, to, x1), x2 = TransformXCoord(CoordSys_Paper, to, x2);
    y1 = TransformYCoord(CoordSys_Paper, to, y1), y2 = TransformYCoord(CoordSys_Paper, to, y2);
    LabelBox_s box;
    box.X[0] = box.X[3] = std::min(x1, x2), box.X[1] = box.X[2] = std::max(x1, x2);
    box.Y[0] = box.Y[1] = std::min(y1, y2), box.Y[2] = box.Y[3] = std::max(y1, y2);
    BoxLabels.Add(box, OrientationAxisLabels);
  }
  Boolean_t ticksGathered[3] = {false, false, false};
  for (int32_t pass = 0; pass < 2; pass++) {
    BoxPass_s p = Drawing;
    p.Pass = pass;
    p.Collect = true;
    p.TicksGathered = ticksGathered;
    SetUpPass(&p);
    for (int32_t a = 0; a < 3; a++)
      if (p.HasFaces[a])
        DrawFaceEdges(p, a, pass == 0 ? FarSide(a) : 1 - FarSide(a), FaceIsFilled(p, a));
  }
}

} // namespace

// ---- Entries ---------------------------------------------------------------------------------

Boolean_t GetThreeDLabelReach(double *XMin, double *YMin, double *XMax, double *YMax) {
  if (!CurFrame || CurFrame->FrameMode != Frame_ThreeD)
    return false;
  BoxPass_s p;
  ComputeBoxScales(&p);
  if (p.R == 0)
    return false;
  // The lines and ticks the titles keep clear of; gathered anew by the
  // next drawing.
  GatherBoxLines(p, false);
  LabelReach_s reach;
  Boolean_t measured[3] = {false, false, false};
  for (int32_t pass = 0; pass < 2; pass++) {
    BoxPass_s q = p;
    q.Pass = pass;
    q.Reach = &reach;
    q.Measured = measured;
    SetUpPass(&q);
    for (int32_t a = 0; a < 3; a++)
      if (q.HasFaces[a])
        DrawFaceEdges(q, a, pass == 0 ? FarSide(a) : 1 - FarSide(a), FaceIsFilled(q, a));
  }
  BoxLabels.Clear(nullptr);
  if (reach.Empty())
    return false;
  const CoordSys_e from = FrameDrawingCoordSys();
  const double x1 = TransformXCoord(from, CoordSys_Grid, reach.XMin),
               x2 = TransformXCoord(from, CoordSys_Grid, reach.XMax);
  const double y1 = TransformYCoord(from, CoordSys_Grid, reach.YMin),
               y2 = TransformYCoord(from, CoordSys_Grid, reach.YMax);
  *XMin = std::min(x1, x2), *XMax = std::max(x1, x2);
  *YMin = std::min(y1, y2), *YMax = std::max(y1, y2);
  return std::isfinite(*XMin) && std::isfinite(*XMax) && std::isfinite(*YMin) &&
         std::isfinite(*YMax);
}

void DrawThreeDAxes(int32_t Pass, Boolean_t OutlineOnly) {
  ProcessThreeDAxes(Pass, OutlineOnly, false, 0, 0, nullptr);
}

void ProcessThreeDAxes(int32_t Pass, Boolean_t OutlineOnly, Boolean_t HitTest, double PickX,
                       double PickY, int32_t *Result) {
  if (!CurFrame || CurFrame->FrameMode != Frame_ThreeD || InterfaceIsSuspended())
    return;
  if (Pass == 0) {
    std::fill(std::begin(ThreeDAxisDrawn), std::end(ThreeDAxisDrawn), false);
    if (HitTest && Result)
      *Result = ThreeDAxisHit_None;
  }
  if (HitTest && !Result)
    return;
  FrameDrawServices().ClipToGridArea(false, CoordSys_Grid, 0.0);
  BoxPass_s p;
  p.Pass = Pass;
  p.OutlineOnly = OutlineOnly;
  p.HitTest = HitTest;
  p.PickX = PickX;
  p.PickY = PickY;
  p.Result = Result;
  ComputeBoxScales(&p);
  if (p.R == 0)
    return;
  if (!HitTest && (Pass == 0 || BoxLabels.Owner() != CurFrame))
    GatherBoxLines(p);
  SetUpPass(&p);
  Boolean_t filled[3] = {false, false, false};
  int32_t sides[3];
  for (int32_t a = 0; a < 3; a++) {
    sides[a] = Pass == 0 ? FarSide(a) : 1 - FarSide(a);
    if (p.HasFaces[a])
      filled[a] = DrawFaceBackground(p, a, sides[a]);
  }
  for (int32_t a = 0; a < 3; a++)
    if (p.HasFaces[a])
      DrawFaceEdges(p, a, sides[a], filled[a]);
}

double ThreeDLabelAngle(int32_t LabelAlignment, double Angle, double EdgeScreenAngle) {
  if (LabelAlignment != LabelAlignment_AlongAxis &&
      LabelAlignment != LabelAlignment_PerpendicularToAxis)
    return Angle;
  double a = EdgeScreenAngle + (LabelAlignment == LabelAlignment_PerpendicularToAxis ? HalfPi : 0);
  while (a > HalfPi)
    a -= GeomPi;
  while (a <= -HalfPi)
    a += GeomPi;
  return a;
}

void GetOrientationAxisBox(double *X1, double *Y1, double *X2, double *Y2) {
  const ThreeDAxis_s &t = CurFrame->ThreeDAxis;
  const double cx = TransformXCoord(CoordSys_Frame, CoordSys_Paper, t.FrameAxis.XYPos.X);
  const double cy = TransformYCoord(CoordSys_Frame, CoordSys_Paper, t.FrameAxis.XYPos.Y);
  const double halfHeight =
      1.15 * t.FrameAxis.Size * std::fabs(GetYScaleFactor(CoordSys_Frame, CoordSys_Paper));
  const double aspect = GetCoordSysAspect(CoordSys_Paper);
  const double halfWidth = aspect != 0 ? halfHeight / aspect : halfHeight;
  *X1 = cx - halfWidth;
  *X2 = cx + halfWidth;
  *Y1 = cy - halfHeight;
  *Y2 = cy + halfHeight;
}

void DrawOrientationAxis(int32_t Mode, Boolean_t Erase, double X, double Y, double Size) {
  if (!CurFrame || CurFrame->FrameMode != Frame_ThreeD || InterfaceIsSuspended())
    return;
  const ThreeDAxis_s &t = CurFrame->ThreeDAxis;
  double cx, cy;
  if (!OrientationCentre(Mode, X, Y, &cx, &cy))
    return;
  Orientation_s o{Mode, {}, 0, 0, t.FrameAxis.Color, FramePlotBackgroundColor(), Erase};
  if (Mode == 1) {
    o.Arm = Size * std::fabs(GetYScaleFactor(CoordSys_Paper, CoordSys_Grid));
    o.LetterHeight = Size / 4;
  } else {
    o.Arm = t.FrameAxis.Size * std::fabs(GetYScaleFactor(CoordSys_Frame, CoordSys_Grid));
    o.LetterHeight =
        t.FrameAxis.Size * std::fabs(GetYScaleFactor(CoordSys_Frame, CoordSys_Paper)) / 4;
  }
  const OrientationSave_s saved = UseUnitView();
  double z = CurFrame->GlobalThreeD.EyeDistance;
  TransformEyeToXYZ(&cx, &cy, &z, true);
  o.Centre = {cx, cy, z};
  const double centreDepth = Eye(o.Centre).Z;
  Boolean_t behind[3];
  for (int32_t a = 0; a < 3; a++) {
    XYZ_s test = o.Centre;
    int32_t u, v;
    OtherAxes(a, &u, &v);
    SetComponent(&test, u, Component(test, u) + 1);
    SetComponent(&test, v, Component(test, v) + 1);
    behind[a] = Eye(test).Z - centreDepth <= 0;
  }
  for (int32_t a = 0; a < 3; a++)
    if (behind[a])
      DrawOrientationArm(o, a);
  if (Mode != 0)
    DrawOrientationCube(o);
  for (int32_t a = 0; a < 3; a++)
    if (!behind[a])
      DrawOrientationArm(o, a);
  RestoreView(saved);
}

TickLimits_s GetThreeDTickLimits(const AxisDetail_s *Axis, int32_t Edge) {
  if (!CurFrame || CurFrame->FrameMode != Frame_ThreeD)
    return {};
  char letter;
  double length, scale;
  GetThreeDAxisLayout(&letter, &length, &scale);
  if (length == 0)
    return {};
  XYZ_s a, b;
  GetThreeDBoxEdge(Axis->AxisLetter, Edge, &a, &b);
  a = View(a);
  b = View(b);
  const double dx = (TransformXCoord(CoordSys_Grid, CoordSys_Paper, b.X) -
                     TransformXCoord(CoordSys_Grid, CoordSys_Paper, a.X)) *
                    GetCoordSysAspect(CoordSys_Paper);
  // Paper Y grows downward; the angle is taken with Y up.
  const double dy = -(TransformYCoord(CoordSys_Grid, CoordSys_Paper, b.Y) -
                      TransformYCoord(CoordSys_Grid, CoordSys_Paper, a.Y));
  const double axisAngle = SafeAtan2(dx, dy);
  const double labelAngle =
      ThreeDLabelAngle(Axis->TickLabel.LabelAlignment, Axis->TickLabel.Angle, axisAngle);
  return GetTickLimits(Axis, axisAngle, labelAngle, std::sqrt(dx * dx + dy * dy));
}

void InstallFrameAxisDrawing() {
  InstallThreeDTickLimits(GetThreeDTickLimits);
  InstallThreeDLabelReach(GetThreeDLabelReach);
}
