// Move and resize feedback of picked objects.
#include "engine/interact/PickDrag.h"

#include "engine/action/PickActions.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/framecore/FrameCore.h"
#include "engine/framedraw/AxisDrawing.h"
#include "engine/framedraw/GeomDrawing.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/StatusLine.h"
#include "engine/interact/HitTest.h"
#include "engine/interact/MouseCursor.h"
#include "engine/interact/MouseState.h"
#include "engine/interact/PickGeometry.h"
#include "engine/interact/PickList.h"
#include "engine/interact/PickMove.h"
#include "engine/interact/RubberBand.h"
#include "engine/settings/StyleCore.h"
#include "engine/text/TextDrawing.h"

#include <algorithm>
#include <cmath>

MoveLimits_s MoveLimits;

namespace {

constexpr double MinFrameSize = 0.25; // paper units

int32_t Kind() {
  return CurrentMouseCursorKind();
}

Boolean_t MovesLeftEdge(int32_t K) {
  return K == 3 || K == 7 || K == 9 || K == 10 || K == 16;
}
Boolean_t MovesRightEdge(int32_t K) {
  return K == 8 || K == 11 || K == 12;
}
Boolean_t MovesFirstYEdge(int32_t K) {
  return K == 3 || K == 10 || K == 11 || K == 13 || K == 15;
}
Boolean_t MovesSecondYEdge(int32_t K) {
  return K == 7 || K == 8 || K == 14;
}

void Lower(double *Limit, double Margin) {
  *Limit = std::min(*Limit, std::max(Margin, 0.0));
}

ScreenBox_s PaperOnScreen() {
  double w = 0.0, h = 0.0;
  GetPaperDimensions(GlobalStyle.Paper, &w, &h);
  return PaperRectOnScreen({0.0, 0.0, w, h});
}

// A box moved (kind 3) or resized inside Outer, keeping MinW x MinH pixels.
void BoxLimits(const ScreenBox_s &B, const ScreenBox_s &Outer, double MinW, double MinH,
               int32_t K) {
  MoveLimits_s &m = MoveLimits;
  if (K == PointerStyle_AllDirections) {
    Lower(&m.Right, Outer.Right - B.Right);
    Lower(&m.Left, B.Left - Outer.Left);
    Lower(&m.Down, Outer.Bottom - B.Bottom);
    Lower(&m.Up, B.Top - Outer.Top);
    return;
  }
  const double width = B.Right - B.Left, height = B.Bottom - B.Top;
  if (K == 7 || K == 9 || K == 10) { // the left edge moves
    Lower(&m.Left, B.Left - Outer.Left);
    Lower(&m.Right, width - MinW);
  } else if (K == 8 || K == 11 || K == 12) {
    Lower(&m.Right, Outer.Right - B.Right);
    Lower(&m.Left, width - MinW);
  } else {
    m.Left = m.Right = 0.0;
  }
  if (K == 7 || K == 8 || K == 14) { // the top edge moves
    Lower(&m.Up, B.Top - Outer.Top);
    Lower(&m.Down, height - MinH);
  } else if (K == 10 || K == 11 || K == 13) {
    Lower(&m.Down, Outer.Bottom - B.Bottom);
    Lower(&m.Up, height - MinH);
  } else {
    m.Up = m.Down = 0.0;
  }
}

void FrameLimits(const Frame_s *Frame, int32_t K) {
  const double minW = MinFrameSize * std::fabs(GetXScaleFactor(CoordSys_Paper, CoordSys_Screen));
  const double minH = MinFrameSize * std::fabs(GetYScaleFactor(CoordSys_Paper, CoordSys_Screen));
  BoxLimits(FrameOnScreen(Frame), PaperOnScreen(), minW, minH, K);
}

constexpr double MinGridAreaSize = 0.1; // frame units between opposite edges

// The grid area stays inside the frame; an axis line moves only between
// the grid area's edges; a title alone goes anywhere.
void AxisEntryLimits(const PickListEntry_t &E, int32_t K) {
  ScreenBox_s grid;
  const GridArea_s *g = GetCurrentGridArea();
  if (!g || !GridAreaOnScreen(&grid))
    return;
  const int32_t part = PickedAxisPart(E);
  if (part == 0) {
    const double minW = MinGridAreaSize * std::fabs(GetXScaleFactor(CoordSys_Frame, CoordSys_Screen));
    const double minH = MinGridAreaSize * std::fabs(GetYScaleFactor(CoordSys_Frame, CoordSys_Screen));
    BoxLimits(grid, FrameOnScreen(CurFrame), minW, minH, K);
    return;
  }
  const AxisDetail_s *axis = GetAxisRecord(PickedAxisLetter(E), PickedAxisNumber(E));
  if (part != 1 || !axis)
    return;
  if (PickedAxisLetter(E) == 'X') {
    const double y = TransformYCoord(CoordSys_Frame, CoordSys_Screen, axis->AxisPosition);
    Lower(&MoveLimits.Up, y - grid.Top);
    Lower(&MoveLimits.Down, grid.Bottom - y);
  } else {
    const double x = TransformXCoord(CoordSys_Frame, CoordSys_Screen, axis->AxisPosition);
    Lower(&MoveLimits.Left, x - grid.Left);
    Lower(&MoveLimits.Right, grid.Right - x);
  }
}

// An anchor in a frame system stays inside the frame; grid positions go
// anywhere.
void AnchorLimits(int32_t CoordSys, double X, double Y) {
  if (CoordSys == CoordSys_Grid || !CurFrame)
    return;
  const CoordSys_e cs = CoordSys_e(CoordSys);
  const double sx = TransformXCoord(cs, CoordSys_Screen, X);
  const double sy = TransformYCoord(cs, CoordSys_Screen, Y);
  const ScreenBox_s f = FrameOnScreen(CurFrame);
  Lower(&MoveLimits.Right, f.Right - sx);
  Lower(&MoveLimits.Left, sx - f.Left);
  Lower(&MoveLimits.Down, f.Bottom - sy);
  Lower(&MoveLimits.Up, sy - f.Top);
}

void EntryLimits(const PickListEntry_t &E, int32_t K) {
  switch (E.ObjectType) {
  case PickObject_Frame:
    FrameLimits(reinterpret_cast<const Frame_s *>(E.Object), K);
    break;
  case PickObject_Axis:
    AxisEntryLimits(E, K);
    break;
  case PickObject_Text: {
    const auto *t = reinterpret_cast<const TextRecord_s *>(E.Object);
    AnchorLimits(t->PositionCoordSys, t->XYPos.X, t->XYPos.Y);
    break;
  }
  case PickObject_Geom:
    if (PickInSelectMode()) {
      const auto *g = reinterpret_cast<const GeomRecord_s *>(E.Object);
      AnchorLimits(g->PositionCoordSys, g->XYZPos.X, g->XYZPos.Y);
    }
    break;
  default:
    break;
  }
}

// The first picked object's reference box in its own system.
struct RefBox {
  CoordSys_e System = CoordSys_Screen;
  double X1 = 0.0, Y1 = 0.0, X2 = 0.0, Y2 = 0.0;
};

// The grid area, or an axis line collapsed onto its position, in frame
// units.
RefBox AxisReference(const PickListEntry_t &E) {
  const GridArea_s *g = GetCurrentGridArea();
  if (!g)
    return {};
  const AxisDetail_s *axis = GetAxisRecord(PickedAxisLetter(E), PickedAxisNumber(E));
  if (PickedAxisPart(E) == 0 || !axis)
    return {CoordSys_Frame, g->X1, g->Y1, g->X2, g->Y2};
  const double p = axis->AxisPosition;
  if (PickedAxisLetter(E) == 'X')
    return {CoordSys_Frame, g->X1, p, g->X2, p};
  return {CoordSys_Frame, p, g->Y1, p, g->Y2};
}

RefBox FirstReference() {
  RefBox r;
  if (NumPickObjects == 0)
    return r;
  const PickListEntry_t &e = PickObjects[0];
  switch (e.ObjectType) {
  case PickObject_Frame: {
    const Rect_s &p = reinterpret_cast<const Frame_s *>(e.Object)->FrameLayout.Position;
    return {CoordSys_Paper, p.X1, p.Y1, p.X2, p.Y2};
  }
  case PickObject_Text: {
    const auto *t = reinterpret_cast<const TextRecord_s *>(e.Object);
    return {CoordSys_e(t->PositionCoordSys), t->XYPos.X, t->XYPos.Y, t->XYPos.X, t->XYPos.Y};
  }
  case PickObject_Geom: {
    const auto *g = reinterpret_cast<const GeomRecord_s *>(e.Object);
    return {CoordSys_e(g->PositionCoordSys), g->XYZPos.X, g->XYZPos.Y, g->XYZPos.X, g->XYZPos.Y};
  }
  case PickObject_Axis:
    return AxisReference(e);
  default:
    return r;
  }
}

double EdgeDelta(char Axis, double V, double P, CoordSys_e E, CoordSys_e C) {
  if (P == 0.0)
    return 0.0;
  auto to = [Axis](CoordSys_e From, CoordSys_e To, double X) {
    return Axis == 'X' ? TransformXCoord(From, To, X) : TransformYCoord(From, To, X);
  };
  const double s = to(E, CoordSys_Screen, V);
  const double below = Axis == 'X' ? MoveLimits.Left : MoveLimits.Up;
  const double above = Axis == 'X' ? MoveLimits.Right : MoveLimits.Down;
  const double moved = to(CoordSys_Screen, E, s + P);
  double low = to(CoordSys_Screen, E, s - below), high = to(CoordSys_Screen, E, s + above);
  if (low > high)
    std::swap(low, high);
  const double snapped = V + SnapOffset(Axis, V, moved - V, low, high, E);
  return to(E, C, snapped) - to(E, C, V);
}

void RectOutline(double X1, double Y1, double X2, double Y2) {
  GrMoveTo(X1, Y1);
  GrLineTo(X2, Y1);
  GrLineTo(X2, Y2);
  GrLineTo(X1, Y2);
  GrLineTo(X1, Y1);
}

Boolean_t EarlierFrameSameRect(int32_t I) {
  const Rect_s &a = reinterpret_cast<const Frame_s *>(PickObjects[I].Object)->FrameLayout.Position;
  for (int32_t j = 0; j < I; j++) {
    if (PickObjects[j].ObjectType != PickObject_Frame)
      continue;
    const Rect_s &b =
        reinterpret_cast<const Frame_s *>(PickObjects[j].Object)->FrameLayout.Position;
    if (a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2)
      return true;
  }
  return false;
}

void TextOutline(const TextRecord_s *T, double DX, double DY, Boolean_t First) {
  double x[4], y[4];
  GetTextBoxCorners(T, true, x, y);
  GrMoveTo(x[3] + DX, y[3] + DY);
  for (int32_t c = 0; c < 4; c++)
    GrLineTo(x[c] + DX, y[c] + DY);
  if (!First)
    return;
  const CoordSys_e cs = CoordSys_e(T->PositionCoordSys);
  DrawDiamondMarker(TransformXCoord(cs, CoordSys_Screen, T->XYPos.X) + DX,
                    TransformYCoord(cs, CoordSys_Screen, T->XYPos.Y) + DY, 4.0);
}

// ---- Grid area and axes ------------------------------------------------------------

// How the two ends of an axis line move, in pixels (a move gives both the
// same displacement).
struct AxisMove_s {
  double DXS = 0.0, DYS = 0.0, DXE = 0.0, DYE = 0.0;
};

double FrameToScreenX(double X) {
  return TransformXCoord(CoordSys_Frame, CoordSys_Screen, X);
}
double FrameToScreenY(double Y) {
  return TransformYCoord(CoordSys_Frame, CoordSys_Screen, Y);
}
double ScreenToFrameX(double X) {
  return TransformXCoord(CoordSys_Screen, CoordSys_Frame, X);
}
double ScreenToFrameY(double Y) {
  return TransformYCoord(CoordSys_Screen, CoordSys_Frame, Y);
}
// Pixels per frame unit, with the sign of the screen's direction.
double FrameScaleX() {
  return FrameToScreenX(1.0) - FrameToScreenX(0.0);
}
double FrameScaleY() {
  return FrameToScreenY(1.0) - FrameToScreenY(0.0);
}

// The axis line is the grid area collapsed onto the axis position: the X
// axis from X1 to X2, every other axis from Y1 to Y2.
void AxisLineEnds(char Letter, const AxisDetail_s &A, const GridArea_s &G, double *SX, double *SY,
                  double *EX, double *EY) {
  if (Letter == 'X') {
    *SX = FrameToScreenX(G.X1), *EX = FrameToScreenX(G.X2);
    *SY = *EY = FrameToScreenY(A.AxisPosition);
  } else {
    *SX = *EX = FrameToScreenX(A.AxisPosition);
    *SY = FrameToScreenY(G.Y1), *EY = FrameToScreenY(G.Y2);
  }
}

// A title moved with its axis changes sides when exactly one of the old
// and new axis positions lies beyond the line 60% across the grid area:
// the box keeps its size and its edge facing the axis moves by twice the
// title offset across it.
void ReflectTitle(char Letter, const AxisDetail_s &A, const GridArea_s &G, const AxisMove_s &M,
                  double X[4], double Y[4]) {
  const Boolean_t vertical = Letter != 'X';
  const double scale = vertical ? FrameScaleX() : FrameScaleY();
  if (scale == 0.0)
    return;
  const double moved = A.AxisPosition + (vertical ? M.DXS : M.DYS) / scale;
  const double line = vertical ? G.X1 + 0.6 * (G.X2 - G.X1) : G.Y1 + 0.6 * (G.Y2 - G.Y1);
  const Boolean_t oldBeyond = A.AxisPosition > line;
  if (oldBeyond == (moved > line))
    return;
  const double z = 2.0 * A.Title.Offset * (vertical ? scale : -scale);
  double *c = vertical ? X : Y;
  const double w = c[0] - c[2];
  const double toward = vertical == oldBeyond ? -1.0 : 1.0;
  const double near = toward * z, far = toward * (2.0 * w + z);
  if (toward < 0.0)
    c[2] += near, c[3] += near, c[0] += far, c[1] += far;
  else
    c[0] += near, c[1] += near, c[2] += far, c[3] += far;
}

// One axis line (unless hidden) and its title box, displaced by M. The
// title moves along the axis with the point it is anchored to (start,
// middle or end) and across it with the axis start.
void AxisOutline(char Letter, int32_t Number, const AxisDetail_s &A, const GridArea_s &G,
                 const AxisMove_s &M, Boolean_t Line, Boolean_t MaySwitchSides) {
  double sx, sy, ex, ey;
  AxisLineEnds(Letter, A, G, &sx, &sy, &ex, &ey);
  if (Line && A.ShowAxisLine) {
    GrMoveTo(sx + M.DXS, sy + M.DYS);
    GrLineTo(ex + M.DXE, ey + M.DYE);
  }
  double x[4], y[4];
  if (!GetAxisTitleBox(Letter, Number, x, y))
    return;
  const int32_t anchor = A.Title.TitlePosition;
  const double alongX = anchor == 0 ? M.DXS : anchor == 2 ? M.DXE : (M.DXS + M.DXE) / 2;
  const double alongY = anchor == 0 ? M.DYS : anchor == 2 ? M.DYE : (M.DYS + M.DYE) / 2;
  const double dx = Letter == 'X' ? alongX : M.DXS, dy = Letter == 'X' ? M.DYS : alongY;
  for (int32_t c = 0; c < 4; c++) {
    x[c] = TransformXCoord(CoordSys_Paper, CoordSys_Screen, x[c]) + dx;
    y[c] = TransformYCoord(CoordSys_Paper, CoordSys_Screen, y[c]) + dy;
  }
  if (MaySwitchSides)
    ReflectTitle(Letter, A, G, M, x, y);
  GrMoveTo(x[3], y[3]);
  for (int32_t c = 0; c < 4; c++)
    GrLineTo(x[c], y[c]);
}

// A grid-area or axis entry moved by (DX, DY) pixels: the whole grid area
// with every shown axis, one axis line with its title, or a title alone.
// Only a title moved with its line may change sides.
void AxisEntryMoveOutline(const PickListEntry_t &E, double DX, double DY) {
  const GridArea_s *g = GetCurrentGridArea();
  if (!g)
    return;
  const AxisMove_s m{DX, DY, DX, DY};
  const int32_t part = PickedAxisPart(E);
  if (part == 0) {
    RectOutline(FrameToScreenX(g->X1) + DX, FrameToScreenY(g->Y1) + DY, FrameToScreenX(g->X2) + DX,
                FrameToScreenY(g->Y2) + DY);
    const Boolean_t maySwitch = Kind() != PointerStyle_AllDirections;
    ForEachShownAxis([&](char L, int32_t N, AxisDetail_s &A) {
      AxisOutline(L, N, A, *g, m, true, maySwitch);
    });
    return;
  }
  const char letter = PickedAxisLetter(E);
  const int32_t number = PickedAxisNumber(E);
  if (const AxisDetail_s *axis = GetAxisRecord(letter, number))
    AxisOutline(letter, number, *axis, *g, m, part == 1,
                part == 1 && Kind() != PointerStyle_AllDirections);
}

void MoveOutline(double DX, double DY) {
  const double factor = MouseInteractionState.ZoomFactor;
  for (int32_t i = 0; i < NumPickObjects; i++) {
    const PickListEntry_t &e = PickObjects[i];
    switch (e.ObjectType) {
    case PickObject_Frame: {
      if (EarlierFrameSameRect(i))
        break;
      ScreenBox_s b = FrameOnScreen(reinterpret_cast<const Frame_s *>(e.Object));
      if (factor != 1.0) {
        const double cx = (b.Left + b.Right) / 2, cy = (b.Top + b.Bottom) / 2;
        b = {cx + (b.Left - cx) * factor, cy + (b.Top - cy) * factor,
             cx + (b.Right - cx) * factor, cy + (b.Bottom - cy) * factor};
      }
      RectOutline(b.Left + DX, b.Top + DY, b.Right + DX, b.Bottom + DY);
      break;
    }
    case PickObject_Text:
      TextOutline(reinterpret_cast<const TextRecord_s *>(e.Object), DX, DY, i == 0);
      break;
    case PickObject_Axis:
      AxisEntryMoveOutline(e, DX, DY);
      break;
    case PickObject_Geom:
      DrawGeomExt(reinterpret_cast<const GeomRecord_s *>(e.Object), factor, DX, DY, true, true,
                  nullptr);
      break;
    default:
      break;
    }
  }
}

// The first entry's rectangle with its edges resized by the drag, in
// pixels; Top holds its Y1 edge and Bottom its Y2 edge, in either order.
ScreenBox_s ResizedRect(const MouseEvent_t &E, ScreenBox_s *Old) {
  const int32_t k = Kind();
  const RefBox r = FirstReference();
  const double dx = E.X - E.StartX, dy = E.Y - E.StartY;
  const double sx1 = TransformXCoord(r.System, CoordSys_Screen, r.X1);
  const double sx2 = TransformXCoord(r.System, CoordSys_Screen, r.X2);
  const double sy1 = TransformYCoord(r.System, CoordSys_Screen, r.Y1);
  const double sy2 = TransformYCoord(r.System, CoordSys_Screen, r.Y2);
  *Old = {sx1, sy1, sx2, sy2};
  ScreenBox_s b = *Old;
  if (k == 7 || k == 9 || k == 10)
    b.Left += EdgeDelta('X', r.X1, dx, r.System, CoordSys_Screen);
  if (MovesRightEdge(k))
    b.Right += EdgeDelta('X', r.X2, dx, r.System, CoordSys_Screen);
  if (k == 10 || k == 11 || k == 13)
    b.Top += EdgeDelta('Y', r.Y1, dy, r.System, CoordSys_Screen);
  if (MovesSecondYEdge(k))
    b.Bottom += EdgeDelta('Y', r.Y2, dy, r.System, CoordSys_Screen);
  return b;
}

// A resized grid area with every shown axis line and title remapped onto
// it: the position (frame units) moves from the old to the new edges, and
// the two ends of a line move with the two edges along it. An axis line or
// title picked outside the select mode brings only the axes of its letter.
void GridAreaResizeOutline(const PickListEntry_t &E, const ScreenBox_s &Old,
                           const ScreenBox_s &New) {
  const GridArea_s *g = GetCurrentGridArea();
  if (!g)
    return;
  RectOutline(New.Left, New.Top, New.Right, New.Bottom);
  const Boolean_t oneLetter = PickedAxisPart(E) != 0 && !PickInSelectMode();
  const char picked = PickedAxisLetter(E) == 'X' ? 'X' : 'Y';
  ForEachShownAxis([&](char L, int32_t N, AxisDetail_s &A) {
    if (oneLetter && (L == 'X' ? 'X' : 'Y') != picked)
      return;
    AxisMove_s m;
    const double p = A.AxisPosition;
    if (L == 'X') {
      const double moved = RemapUnitRange(p, g->Y1, g->Y2, ScreenToFrameY(New.Top),
                                          ScreenToFrameY(New.Bottom));
      m.DYS = m.DYE = FrameToScreenY(moved) - FrameToScreenY(p);
      m.DXS = New.Left - Old.Left, m.DXE = New.Right - Old.Right;
    } else {
      const double moved = RemapUnitRange(p, g->X1, g->X2, ScreenToFrameX(New.Left),
                                          ScreenToFrameX(New.Right));
      m.DXS = m.DXE = FrameToScreenX(moved) - FrameToScreenX(p);
      m.DYS = New.Top - Old.Top, m.DYE = New.Bottom - Old.Bottom;
    }
    AxisOutline(L, N, A, *g, m, true, true);
  });
}

void ResizeOutline(const MouseEvent_t &E) {
  if (NumPickObjects == 0)
    return;
  const PickListEntry_t &first = PickObjects[0];
  if (first.ObjectType != PickObject_Frame && first.ObjectType != PickObject_Axis)
    return;
  ScreenBox_s old;
  const ScreenBox_s b = ResizedRect(E, &old);
  if (first.ObjectType == PickObject_Axis)
    GridAreaResizeOutline(first, old, b);
  else
    RectOutline(b.Left, b.Top, b.Right, b.Bottom);
}

// With one object picked, the status line follows where its position
// (a frame's top left corner, the anchor of a text or geometry, the grid
// area's corner or an axis's place) goes, in the object's own system.
void ShowMovedPosition(const MouseEvent_t &E) {
  const InterfaceStyle_s &ui = GlobalStyle.Interface;
  if (NumPickObjects != 1 || !ui.ShowStatusLine || !ui.ShowContinuousStatus)
    return;
  const RefBox r = FirstReference();
  if (r.System == CoordSys_Screen)
    return;
  double dx = 0.0, dy = 0.0;
  ComputeMoveDelta(E.X - E.StartX, E.Y - E.StartY, &dx, &dy, r.System);
  const double y = PickObjects[0].ObjectType == PickObject_Frame ? std::min(r.Y1, r.Y2) : r.Y1;
  ShowStatusCoordinates(true, r.X1 + dx, true, y + dy, r.System);
}

} // namespace

void PrepareMoveLimits() {
  const double far = 10.0 * WorkAreaMetrics.Height;
  MoveLimits = {far, far, far, far};
  const Boolean_t frames = CountPickedFrames() > 0;
  const int32_t k = Kind();
  for (int32_t i = 0; i < NumPickObjects; i++)
    if (!frames || PickObjects[i].ObjectType == PickObject_Frame)
      EntryLimits(PickObjects[i], k);
}

void ComputeMoveDelta(double DX, double DY, double *DXOut, double *DYOut, CoordSys_e CoordSys) {
  const RefBox r = FirstReference();
  const int32_t k = Kind();
  *DXOut = *DYOut = 0.0;
  if (MovesLeftEdge(k))
    *DXOut = EdgeDelta('X', r.X1, DX, r.System, CoordSys);
  else if (MovesRightEdge(k))
    *DXOut = EdgeDelta('X', r.X2, DX, r.System, CoordSys);
  if (MovesFirstYEdge(k))
    *DYOut = EdgeDelta('Y', r.Y1, DY, r.System, CoordSys);
  else if (MovesSecondYEdge(k))
    *DYOut = EdgeDelta('Y', r.Y2, DY, r.System, CoordSys);
}

void PickedObjectsOutline(const MouseEvent_t &Event, int32_t Mode) {
  const MouseEvent_t e = ApplyDragConstraint(Event);
  const int32_t k = Kind();
  BeginXorFeedback(false);
  if (k == PointerStyle_AllDirections || k == PointerStyle_UpDown || k == PointerStyle_LeftRight) {
    double dx = 0.0, dy = 0.0;
    ComputeMoveDelta(e.X - e.StartX, e.Y - e.StartY, &dx, &dy, CoordSys_Screen);
    MoveOutline(dx, dy);
    if (Mode == 1)
      ShowMovedPosition(e);
  } else {
    ResizeOutline(e);
  }
  EndXorFeedback();
}

void FinishPickDrag(const MouseEvent_t &Event) {
  const MouseEvent_t e = ApplyDragConstraint(Event);
  double dx = 0.0, dy = 0.0;
  ComputeMoveDelta(e.X - e.StartX, e.Y - e.StartY, &dx, &dy, CoordSys_Paper);
  const Boolean_t allFrames = FrameStackTop >= 0 && CountPickedFrames() == FrameStackTop + 1;
  const Boolean_t wasSuspended = InterfaceSuspended;
  if (allFrames)
    SetInterfaceSuspended(true);
  if (MouseInteractionState.ZoomFactor != 1.0)
    Action_Pick(Pick_Magnify, MouseInteractionState.ZoomFactor, 0.0, 0, 0, 0);
  Action_Pick(Pick_Shift, dx, dy, Kind(), 0, 0);
  if (allFrames) {
    SetInterfaceSuspended(wasSuspended);
    RedrawAllFrames(true);
  }
  BroadcastStateChange(StateChange_PickedObjectsEdited, 0);
}
