// Move and resize feedback of picked objects.
#include "engine/interact/PickDrag.h"

#include "engine/action/PickActions.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/FrameCore.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/GeomDrawing.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/TextDrawing.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/gui/StateChange.h"
#include "engine/interact/HitTest.h"
#include "engine/interact/MouseCursor.h"
#include "engine/interact/MouseState.h"
#include "engine/interact/PickGeometry.h"
#include "engine/interact/PickList.h"
#include "engine/interact/RubberBand.h"
#include "engine/style/StyleCore.h"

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

void FrameLimits(const Frame_s *Frame, int32_t K) {
  const ScreenBox_s b = FrameOnScreen(Frame), p = PaperOnScreen();
  MoveLimits_s &m = MoveLimits;
  if (K == PointerStyle_AllDirections) {
    Lower(&m.Right, p.Right - b.Right);
    Lower(&m.Left, b.Left - p.Left);
    Lower(&m.Down, p.Bottom - b.Bottom);
    Lower(&m.Up, b.Top - p.Top);
    return;
  }
  const double minW = MinFrameSize * std::fabs(GetXScaleFactor(CoordSys_Paper, CoordSys_Screen));
  const double minH = MinFrameSize * std::fabs(GetYScaleFactor(CoordSys_Paper, CoordSys_Screen));
  const double width = b.Right - b.Left, height = b.Bottom - b.Top;
  if (K == 7 || K == 9 || K == 10) { // the left edge moves
    Lower(&m.Left, b.Left - p.Left);
    Lower(&m.Right, width - minW);
  } else if (K == 8 || K == 11 || K == 12) {
    Lower(&m.Right, p.Right - b.Right);
    Lower(&m.Left, width - minW);
  } else {
    m.Left = m.Right = 0.0;
  }
  if (K == 7 || K == 8 || K == 14) { // the top edge moves
    Lower(&m.Up, b.Top - p.Top);
    Lower(&m.Down, height - minH);
  } else if (K == 10 || K == 11 || K == 13) {
    Lower(&m.Down, p.Bottom - b.Bottom);
    Lower(&m.Up, height - minH);
  } else {
    m.Up = m.Down = 0.0;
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
    case PickObject_Geom:
      DrawGeomExt(reinterpret_cast<const GeomRecord_s *>(e.Object), factor, DX, DY, true, true,
                  nullptr);
      break;
    default:
      break;
    }
  }
}

void ResizeOutline(const MouseEvent_t &E) {
  if (NumPickObjects == 0 || PickObjects[0].ObjectType != PickObject_Frame)
    return;
  const int32_t k = Kind();
  const RefBox r = FirstReference();
  const double dx = E.X - E.StartX, dy = E.Y - E.StartY;
  const double sx1 = TransformXCoord(r.System, CoordSys_Screen, r.X1);
  const double sx2 = TransformXCoord(r.System, CoordSys_Screen, r.X2);
  const double sy1 = TransformYCoord(r.System, CoordSys_Screen, r.Y1);
  const double sy2 = TransformYCoord(r.System, CoordSys_Screen, r.Y2);
  double x1 = sx1, x2 = sx2, y1 = sy1, y2 = sy2;
  if (k == 7 || k == 9 || k == 10)
    x1 += EdgeDelta('X', r.X1, dx, r.System, CoordSys_Screen);
  if (MovesRightEdge(k))
    x2 += EdgeDelta('X', r.X2, dx, r.System, CoordSys_Screen);
  if (k == 10 || k == 11 || k == 13)
    y1 += EdgeDelta('Y', r.Y1, dy, r.System, CoordSys_Screen);
  if (MovesSecondYEdge(k))
    y2 += EdgeDelta('Y', r.Y2, dy, r.System, CoordSys_Screen);
  RectOutline(x1, y1, x2, y2);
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

void PickedObjectsOutline(const MouseEvent_t &Event, int32_t) {
  const MouseEvent_t e = ApplyDragConstraint(Event);
  const int32_t k = Kind();
  BeginXorFeedback(false);
  if (k == PointerStyle_AllDirections || k == PointerStyle_UpDown || k == PointerStyle_LeftRight) {
    double dx = 0.0, dy = 0.0;
    ComputeMoveDelta(e.X - e.StartX, e.Y - e.StartY, &dx, &dy, CoordSys_Screen);
    MoveOutline(dx, dy);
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
