// The modes that change the view: zoom (of a frame or of the paper),
// translate and the rotations, and the buffered moves that show their steps
// (see ViewModes.h).
#include "engine/interact/ViewModes.h"

#include "engine/action/Actions.h"
#include "engine/action/MacroRecord.h"
#include "engine/action/ThreeDActions.h"
#include "engine/action/WorkAreaActions.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/StatusLine.h"
#include "engine/interact/ModeOperations.h"
#include "engine/interact/MouseState.h"
#include "engine/interact/PickGeometry.h"
#include "engine/view/ThreeDView.h"
#include "platform/os/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <cstdlib>

// ---- Buffered moves (paper translate, rotations) -----------------------------------

namespace {

void BeginBufferedMove() {
  // Called on every drag event; the first call opens the drawing and the rest do nothing, so one
  // EndBufferedMove closes it.
  if (MouseInteractionState.BufferedMoveActive)
    return;
  MouseInteractionState.BufferedMoveActive = true;
  BeginWorkAreaDrawing();
  // Steps are drawn into the back buffer until EndBufferedMove; ShowBuffer brings each finished
  // one to the screen.
  GetWorkAreaServices().DrawToScreen(false);
}

} // namespace

void EndBufferedMove() {
  // A release without any drag has opened nothing, so there is nothing to close.
  if (!MouseInteractionState.BufferedMoveActive)
    return;
  MouseInteractionState.BufferedMoveActive = false;
  // Drawing goes to the screen again before the last buffer is shown and the work area drawing
  // closed, so a full redraw has to come after this call.
  GetWorkAreaServices().DrawToScreen(true);
  GetWorkAreaServices().ShowBackBuffer(nullptr);
  EndWorkAreaDrawing(false, false);
}

namespace {

constexpr double RadiansToDegrees = 57.29577951308232;

void ShowBuffer() {
  GetWorkAreaServices().ShowBackBuffer(nullptr);
}

// ---- Zoom ---------------------------------------------------------------------------

// A mode that works on the paper when its drag starts with Shift and on the
// frame otherwise; the choice holds until the button is released.
Boolean_t PaperOrFrameButton(MouseEvent_t *E, void (*Paper)(MouseEvent_t *),
                             void (*Frame)(MouseEvent_t *)) {
  // Shift is read at the press alone, so letting go of it during the drag does not hand the drag
  // to the other handler.
  if (E->Type == Event_ButtonPress)
    MouseInteractionState.ActsOnPaper = E->Shift;
  if (MouseInteractionState.ActsOnPaper)
    Paper(E);
  else
    Frame(E);
  // Cleared after the handler has run. The key handlers also read the flag, so outside a drag they
  // act on the frame.
  if (E->Type == Event_ButtonRelease)
    MouseInteractionState.ActsOnPaper = false;
  return true;
}

void PaperZoomOutline(const MouseEvent_t &E, int32_t Mode) {
  // The box follows the raw pixels, as PaperZoomButton converts them at the release without
  // snapping.
  RegionOutline(E, Mode);
}

void GridCorner(int32_t X, int32_t Y, Boolean_t Ctrl, double *GX, double *GY) {
  MouseToCoordSys(X, Y, Ctrl, CoordSys_Grid, GX, GY);
}

// A side of a zoom rectangle dragged Pixels long, at At in grid
// coordinates, Scale screen pixels to a grid unit: "2.5E-11 wide at
// 4500000".
std::string DraggedSide(int32_t Pixels, double Scale, double At) {
  // 40 pixels at 1.6E12 pixels to a grid unit are 2.5E-11 wide. A zero scale gives 0 instead of a
  // division by zero.
  const double width = Scale != 0 ? Pixels / std::fabs(Scale) : 0.0;
  char wide[32];
  std::snprintf(wide, sizeof wide, "%.2G", width);
  return wide + std::string(" wide at ") +
         os::RoundTripText(At, os::NumberCase::Upper);
}

void FrameZoomButton(MouseEvent_t *E) {
  MouseInteractionState_s &s = MouseInteractionState;
  switch (E->Type) {
  case Event_ButtonPress:
    BeginOutlineDrag(E);
    // ZoomBoxOutline draws nothing until this is set.
    s.SegmentInProgress = true;
    break;
  case Event_Drag:
    if (!s.DragActive)
      break;
    FollowOutlineDrag(E, ZoomBoxOutline, CoordSys_Grid, true);
    break;
  case Event_ButtonRelease: {
    // Escape in ZoomKey clears DragActive, so the drag and release events that still follow it do
    // nothing.
    if (!s.DragActive)
      break;
    // The box must go while SegmentInProgress is still set, since ZoomBoxOutline would otherwise
    // not draw and the box would stay on the screen.
    UpdateXorOutline(E, ZoomBoxOutline, 2);
    GetWorkAreaServices().ProcessPaintMessages();
    double x1, y1, x2, y2;
    GridCorner(E->StartX, E->StartY, E->StartCtrl, &x1, &y1);
    GridCorner(E->X, E->Y, E->Ctrl, &x2, &y2);
    ClearDragActive();
    // A click without a drag spans no rectangle: there is nothing to zoom
    // to, and nothing to refuse. A side dragged across pixels whose ends
    // are one number (the view is as narrow as numbers there allow) is too
    // narrow to draw, and the zoom says so.
    const Boolean_t snapped = E->StartCtrl || E->Ctrl;
    // The text is filled when the mouse moved along X but both ends became the same number. With
    // Ctrl the two corners may have gone to one data point, so that case is left out.
    const std::string xApart =
        x1 == x2 && E->StartX != E->X && !snapped
            ? DraggedSide(std::abs(E->X - E->StartX), GetXScaleFactor(CoordSys_Grid, CoordSys_Screen), x1)
            : "";
    const std::string yApart =
        y1 == y2 && E->StartY != E->Y && !snapped
            ? DraggedSide(std::abs(E->Y - E->StartY), GetYScaleFactor(CoordSys_Grid, CoordSys_Screen), y1)
            : "";
    // Each side needs either two different ends or a text saying how far the mouse was dragged; a
    // side with neither drops the zoom without a message.
    if ((x1 != x2 || !xApart.empty()) && (y1 != y2 || !yApart.empty())) {
      // A named object, so that it lives until the zoom action below has returned; an unnamed one
      // would be gone before the call.
      const GivenZoomEnds dragged(xApart, yApart);
      // The smaller ends go first, so the drag may run in any direction.
      Action_View(ViewOp_Zoom, 'X', 0, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                  std::max(y1, y2));
    }
    s.SegmentInProgress = false;
    break;
  }
  default:
    break;
  }
}

void PaperZoomButton(MouseEvent_t *E) {
  switch (E->Type) {
  case Event_ButtonPress:
    BeginOutlineDrag(E);
    break;
  case Event_Drag:
    if (!MouseInteractionState.DragActive)
      break;
    FollowOutlineDrag(E, PaperZoomOutline, CoordSys_Paper, false);
    break;
  case Event_ButtonRelease: {
    if (!MouseInteractionState.DragActive)
      break;
    UpdateXorOutline(E, PaperZoomOutline, 2);
    ClearDragActive();
    const double x1 = ScreenToPaperX(E->StartX), y1 = ScreenToPaperY(E->StartY);
    const double x2 = ScreenToPaperX(E->X), y2 = ScreenToPaperY(E->Y);
    // The frames are redrawn only if the action accepted the new view.
    if (Action_WorkspaceView(WorkView_Zoom, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                             std::max(y1, y2)))
      RedrawAllFrames(true);
    break;
  }
  default:
    break;
  }
}

Boolean_t ZoomButton(MouseEvent_t *E) {
  return PaperOrFrameButton(E, PaperZoomButton, FrameZoomButton);
}

Boolean_t ZoomKey(MouseEvent_t *E) {
  // Erasing works only with the routine that drew the outline; ActsOnPaper still holds the choice
  // made at the press.
  XorOutline_pf outline = MouseInteractionState.ActsOnPaper ? PaperZoomOutline : ZoomBoxOutline;
  if (E->Code == ModeKey_Escape) {
    // The outline is erased before the drag state it depends on is cleared.
    if (MouseInteractionState.DragActive)
      UpdateXorOutline(E, outline, 2);
    ClearDragActive();
    MouseInteractionState.SegmentInProgress = false;
    return true;
  }
  // Without a drag there is no outline for the snap key to redraw, so none is passed.
  return HandleSnapKey(E, MouseInteractionState.DragActive ? outline : nullptr);
}

// ---- Translate -----------------------------------------------------------------------

Boolean_t MovedMoreThan10(const MouseEvent_t *E) {
  // Measured from the last step taken, not the last event, so a slow drag adds up until it passes
  // 10 pixels in either direction.
  return std::abs(E->X - E->PrevX) > 10 || std::abs(E->Y - E->PrevY) > 10;
}

void PaperTranslate(MouseEvent_t *E) {
  switch (E->Type) {
  case Event_ButtonPress:
    StartMouseDrag(E);
    // Makes the first drag event open a buffered move of its own.
    MouseInteractionState.BufferedMoveActive = false;
    break;
  case Event_Drag: {
    BeginBufferedMove();
    if (!MovedMoreThan10(E))
      break;
    // A displacement needs the scale factor alone; converting it as a position would add the
    // origin of the paper.
    const double dx = (E->X - E->PrevX) * GetXScaleFactor(CoordSys_Screen, CoordSys_Paper);
    const double dy = (E->Y - E->PrevY) * GetYScaleFactor(CoordSys_Screen, CoordSys_Paper);
    // The position moves on even if the action refuses the step, so that distance is dropped.
    // FrameTranslate moves it on success only and tries the distance again.
    E->PrevX = E->X;
    E->PrevY = E->Y;
    if (Action_WorkspaceView(WorkView_Translate, dx, dy, 0.0, 0.0)) {
      RedrawAllFrames(true);
      ShowBuffer();
    }
    break;
  }
  case Event_ButtonRelease:
    // The buffer is closed first so that the final redraw goes to the screen. The view history
    // gets one entry for the whole drag rather than one for each step.
    EndBufferedMove();
    PushWorkView(GlobalStyle.Paper.RegionInWorkArea, true);
    RedrawAllFrames(true);
    break;
  default:
    break;
  }
}

// TRUE when it redrew the frames about a transparent current frame.
Boolean_t RedrawAroundTransparentFrame(Boolean_t) {
  if (!CurFrame || !CurFrame->FrameLayout.IsTransparent || FrameStackTop < 1)
    return false;
  // Old marks are cleared first, or frames marked earlier would be redrawn as well.
  ClearFrameMarks();
  MarkOverlappingFrames(CurFrame, true, true);
  RedrawMarkedFrames(true);
  return true;
}

void FrameTranslate(MouseEvent_t *E) {
  switch (E->Type) {
  case Event_ButtonPress:
    StartMouseDrag(E);
    ClearDragActive();
    // TranslateKey steps on from this factor, so each drag starts it afresh.
    ResetZoomFactor();
    break;
  case Event_Drag: {
    BeginBufferedMove();
    if (!MovedMoreThan10(E))
      break;
    // The action takes percent of the frame: 50 pixels on a frame 500 pixels wide are 0.1 in frame
    // units and 10 here.
    const double dx = (E->X - E->PrevX) * GetXScaleFactor(CoordSys_Screen, CoordSys_Frame) * 100.0;
    const double dy = (E->Y - E->PrevY) * GetYScaleFactor(CoordSys_Screen, CoordSys_Frame) * 100.0;
    // The action draws the moved view, into the back buffer here.
    if (Action_View(ViewOp_Translate, 'X', 0, dx, dy, 0.0, 0.0)) {
      E->PrevX = E->X;
      E->PrevY = E->Y;
      ShowBuffer();
    }
    break;
  }
  case Event_ButtonRelease:
    // The buffered move ends before the view is pushed, so what is drawn after it is not held in
    // the back buffer.
    EndBufferedMove();
    Action_View(ViewOp_Push, 'X', 0, 0.0, 0.0, 0.0, 0.0);
    RedrawAroundTransparentFrame(false);
    break;
  default:
    break;
  }
}

Boolean_t TranslateButton(MouseEvent_t *E) {
  return PaperOrFrameButton(E, PaperTranslate, FrameTranslate);
}

Boolean_t PaperZoomKey(int32_t Key) {
  const Boolean_t in = Key == '+' || Key == '=', out = Key == '-' || Key == '_';
  // False passes the key on to the rest of TranslateKey; true means it was used up, even if a
  // limit stopped the zoom.
  if (!in && !out)
    return false;
  Rect_s v = GlobalStyle.Paper.RegionInWorkArea;
  double w = 0.0, h = 0.0;
  GetPaperDimensions(GlobalStyle.Paper, &w, &h);
  // The paper's size on the screen as a multiple of the work area: 11 inches at 100 pixels an inch
  // in an area 1100 wide give 1. Zooming in stops once the larger ratio exceeds 10, zooming out
  // once the smaller is under 0.5.
  const double rx =
      w * std::fabs(GetXScaleFactor(CoordSys_Paper, CoordSys_Screen)) / WorkAreaMetrics.Width;
  const double ry =
      h * std::fabs(GetYScaleFactor(CoordSys_Paper, CoordSys_Screen)) / WorkAreaMetrics.Height;
  if ((in && std::max(rx, ry) > 10.0) || (out && std::min(rx, ry) < 0.5))
    return true;
  // The view itself moves, as during the translate that holds the keys:
  // the history is reset to the final view at the release, and zooming out
  // may show more than the paper.
  const double f = in ? 0.05 : -0.05;
  // Each side moves by 5 percent of the view: a view 10 wide becomes 9 wide zooming in and 11
  // zooming out, about the same centre.
  const double dx = (v.X2 - v.X1) * f, dy = (v.Y2 - v.Y1) * f;
  GlobalStyle.Paper.RegionInWorkArea =
      LimitedPaperView({v.X1 + dx, v.Y1 + dy, v.X2 - dx, v.Y2 - dy});
  // The view was set directly and not by an action, so the ruler geometry is brought up to date
  // here before the redraw.
  ComputeRulerGeometry();
  // Left open on purpose: the keys act on the paper while the button is down, and the release in
  // PaperTranslate closes the move.
  BeginBufferedMove();
  RedrawAllFrames(true);
  ShowBuffer();
  return true;
}

// + and - scale the grid area about its centre in XY and plain 2D frames,
// or set the view's magnification.
void FrameZoomKey(double Factor, double Step, Boolean_t ZoomOut) {
  const Boolean_t magnify = CurFrame->FrameMode == Frame_ThreeD ||
                            (CurFrame->FrameMode == Frame_TwoD && CurFrame->TwoDAxes.AxisMode != 0);
  if (magnify) {
    // The factor is kept only when the action accepts it, so the next key steps from the
    // magnification in use.
    if (Action_View(ViewOp_SetMagnification, 'X', 0, Factor, 0.0, 0.0, 0.0))
      MouseInteractionState.ZoomFactor = Factor;
    return;
  }
  ScreenBox_s b;
  if (!GridAreaOnScreen(&b))
    return;
  // o is the new size over the old. Step 0.25 gives 1.25 zooming out and 0.8 zooming in, so one
  // undoes the other. For 0.8 an area 400 pixels wide has hx -40, and the 320 pixels left in the
  // middle become the new range.
  const double o = ZoomOut ? 1.0 + Step : 1.0 / (1.0 + Step);
  const double hx = (b.Right - b.Left) / 2 * (o - 1), hy = (b.Bottom - b.Top) / 2 * (o - 1);
  // The box is widened in pixels and then converted, so its centre on the screen holds on log axes
  // too.
  const double x1 = TransformXCoord(CoordSys_Screen, CoordSys_Grid, b.Left - hx);
  const double x2 = TransformXCoord(CoordSys_Screen, CoordSys_Grid, b.Right + hx);
  const double y1 = TransformYCoord(CoordSys_Screen, CoordSys_Grid, b.Bottom + hy);
  const double y2 = TransformYCoord(CoordSys_Screen, CoordSys_Grid, b.Top - hy);
  // The zoom draws the frame it makes (through the back buffer).
  BeginBufferedMove();
  Action_View(ViewOp_Zoom, 'X', 0, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
              std::max(y1, y2));
  // This also closes a move that a drag had open; the next drag event opens a new one.
  EndBufferedMove();
}

Boolean_t TranslateKey(MouseEvent_t *E) {
  // Ctrl+R skips the paper keys and goes to HandleRedrawKey. Keys the paper does not use fall
  // through to the frame part below.
  if (MouseInteractionState.ActsOnPaper && E->Code != ModeKey_CtrlR) {
    if (KeyUpper(E->Code) == 'L' && !MouseInteractionState.DragActive)
      return Action_WorkspaceView(WorkView_LastView, 0, 0, 0, 0), true;
    if (PaperZoomKey(E->Code))
      return true;
  }
  if (HandleRedrawKey(E))
    return true;
  if (!MouseInteractionState.ViewChangeAllowed || !CurFrame)
    return false;
  const double step = CurrentZoomStep();
  double factor = MouseInteractionState.ZoomFactor;
  if (!StepZoomFactor(E->Code, &factor, 0.0001, 1000.0))
    return true;
  // The magnification uses the absolute factor, the range zoom the step and its direction.
  FrameZoomKey(factor, step, E->Code == '-' || E->Code == '_');
  return true;
}

// ---- Rotation -------------------------------------------------------------------------

struct RotationDrag_s {
  // Off from press to release, so that a letter key cannot change the rotation mode in the middle
  // of a drag.
  Boolean_t KeysEnabled = true;
  // The recording state at the press, put back at the release.
  Boolean_t WasRecording = false;
  // Set by RotateBy; without a single step the release records and pushes no view.
  Boolean_t Rotated = false;
  Boolean_t AxisFacesViewer = false;
  Boolean_t AxisSign = false;
  // The axis direction on the screen, with Y downwards and divided by the aspect. Length is kept
  // above zero because StepRotation divides by it.
  double AX = 0.0, AY = 0.0, Length = 1.0;
};
// One instance carries the drag from event to event and is shared by the button and key handlers.
RotationDrag_s Rotation;

int32_t RotationAxisOfMode(int32_t Mode) {
  switch (Mode) {
  case Mouse_SphericalRotate:
  case Mouse_RollerballRotate:
    return RotateAxis_Spherical;
  case Mouse_TwistRotate:
    return 6;
  case Mouse_XRotate:
    return 0;
  case Mouse_YRotate:
    return 1;
  case Mouse_ZRotate:
    return 2;
  default:
    return -1;
  }
}

// A 3D point on the screen (pixels) and its eye depth.
void OriginOnScreen(double *X, double *Y, double *EyeZ, const XYZ_s &P) {
  double x, y;
  TransformXYZToView(P.X, P.Y, P.Z, &x, &y, EyeZ);
  *X = TransformXCoord(CoordSys_Grid, CoordSys_Screen, x);
  *Y = TransformYCoord(CoordSys_Grid, CoordSys_Screen, y);
}

void PrepareAxisRotation(int32_t Axis) {
  // Codes above 2 turn about no single coordinate axis and need no screen direction.
  if (Axis > 2 || !CurFrame)
    return;
  const XYZ_s o = CurFrame->GlobalThreeD.RotateOrigin;
  XYZ_s p = o;
  // The second point differs from the origin in the coordinate along the axis alone, so the line
  // through both is the axis: 0 becomes 1, and 10 becomes 12.
  double *c = Axis == 0 ? &p.X : Axis == 1 ? &p.Y : &p.Z;
  *c = 1.0 + 1.1 * *c;
  double ox, oy, oz, px, py, pz;
  OriginOnScreen(&ox, &oy, &oz, o);
  OriginOnScreen(&px, &py, &pz, p);
  const double dx = px - ox, dy = py - oy, dz = pz - oz;
  const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  // The angle is 90 degrees when both points have the same depth and goes to 0 as the depth
  // difference outweighs the screen distances. Below 20 degrees (0.349) the axis has too little
  // direction on the screen to drag across, so StepRotation twists about it instead.
  const double angle = length > 0.0 ? M_PI / 2 - std::asin(std::fabs(dz) / length) : 0.0;
  Rotation.AxisFacesViewer = angle < 0.3490658503988659;
  Rotation.AxisSign = pz > oz;
  const double aspect = WorkAreaMetrics.Aspect > 0 ? WorkAreaMetrics.Aspect : 1.0;
  Rotation.AX = dx;
  Rotation.AY = dy / aspect;
  Rotation.Length = std::max(std::hypot(Rotation.AX, Rotation.AY), 1e-9);
}

double StepAngle(Boolean_t Negative) {
  // The style holds radians, while the rotate action takes degrees.
  const double a = GlobalStyle.Interface.Rotation.CurrentAngle * RadiansToDegrees;
  return Negative ? -a : a;
}

void RotateBy(int32_t Axis, double Degrees) {
  Action_Rotate(Axis, Degrees);
  Rotation.Rotated = true;
}

Boolean_t TwistStep(MouseEvent_t *E, int32_t Axis, int32_t DX, int32_t DY) {
  // The previous position stays, so small movements add up until one direction passes 5 pixels.
  if (std::abs(DX) <= 5 && std::abs(DY) <= 5)
    return false;
  double ox, oy, oz;
  OriginOnScreen(&ox, &oy, &oz, CurFrame->GlobalThreeD.RotateOrigin);
  // The angle swept about the origin on the screen, counted clockwise from straight up: from
  // directly above to directly right is +90 degrees. Passing straight below may give -358 instead
  // of 2, which is the same turn.
  double step = std::atan2(E->X - ox, oy - E->Y) - std::atan2(E->PrevX - ox, oy - E->PrevY);
  // An axis pointing the other way in depth turns the opposite way for the same sweep.
  if (Axis <= 2 && Rotation.AxisSign)
    step = -step;
  RotateBy(Axis <= 2 ? Axis : 6, step * RadiansToDegrees);
  E->PrevX = E->X;
  E->PrevY = E->Y;
  return true;
}

Boolean_t StepRotation(MouseEvent_t *E, int32_t Axis) {
  const double aspect = WorkAreaMetrics.Aspect > 0 ? WorkAreaMetrics.Aspect : 1.0;
  const int32_t dx = E->X - E->PrevX;
  // Positive upwards, and divided by the aspect to be comparable with dx.
  const int32_t dy = int32_t((E->PrevY - E->Y) / aspect);
  if (Axis == 6 || (Axis <= 2 && Rotation.AxisFacesViewer))
    return TwistStep(E, Axis, dx, dy);
  if (Axis <= 2) {
    if (std::abs(dx) <= 5 && std::abs(dy) <= 5)
      return false;
    // The part of the movement at right angles to the axis; moving along it gives 0. For an axis
    // straight up (AX 0, AY -100, Length 100), 10 pixels to the right give -10, and so a positive
    // step.
    const double m = (dx * Rotation.AY + dy * Rotation.AX) / Rotation.Length;
    // Moved on before the test on m, so movement along the axis is dropped and does not build up.
    E->PrevX = E->X;
    E->PrevY = E->Y;
    if (std::fabs(m) < 3)
      return false;
    // Only the sign of m counts; the size of a step is the current rotation angle however far the
    // mouse went.
    RotateBy(Axis, StepAngle(m >= 0));
    return true;
  }
  if (CurrentMouseMode == Mouse_SphericalRotate) {
    // One direction for each event, horizontal first. Only its own previous coordinate moves on,
    // so vertical movement is kept for a later event.
    if (std::abs(dx) > 5) {
      RotateBy(4, StepAngle(dx <= 0)); // THETA
      E->PrevX = E->X;
      return true;
    }
    if (std::abs(dy) > 5) {
      RotateBy(3, StepAngle(dy <= 0)); // PSI
      E->PrevY = E->Y;
      return true;
    }
    return false;
  }
  if (std::abs(dx) <= 5 && std::abs(dy) <= 5)
    return false;
  Boolean_t rotated = false;
  // Once either direction has passed 5 pixels, the other joins in from 2 on: dx 8 and dy 2 turn
  // about both.
  if (std::abs(dx) > 1) {
    RotateBy(8, StepAngle(dx <= 0));
    E->PrevX = E->X;
    rotated = true;
  }
  if (std::abs(dy) > 1) {
    RotateBy(7, StepAngle(dy <= 0));
    E->PrevY = E->Y;
    rotated = true;
  }
  return rotated;
}

Boolean_t RotateButton(MouseEvent_t *E) {
  const int32_t axis = RotationAxisOfMode(CurrentMouseMode);
  switch (E->Type) {
  case Event_ButtonPress:
    Rotation.KeysEnabled = false;
    StartMouseDrag(E);
    // Done once at the press; the steps of the drag then use the stored axis direction.
    PrepareAxisRotation(axis);
    // The drag's single steps are not recorded: its end is, as one view.
    Rotation.WasRecording = MacroRecordingActive;
    MacroRecordingActive = false;
    MouseInteractionState.BufferedMoveActive = false;
    Rotation.Rotated = false;
    break;
  case Event_Drag:
    BeginBufferedMove();
    // Each step shows the reduced picture (axes, coarse wire frame and the
    // orientation triads) and leaves the full one pending for the release.
    if (StepRotation(E, axis)) {
      RedrawFrame(false, true, false, false);
      ShowBuffer();
    }
    break;
  case Event_ButtonRelease:
    EndBufferedMove();
    // The flag is put back before RecordViewAngles, since recording was switched off for the drag.
    MacroRecordingActive = Rotation.WasRecording;
    if (Rotation.WasRecording && Rotation.Rotated)
      RecordViewAngles();
    if (Rotation.Rotated)
      Action_View(ViewOp_Push, 'X', 0, 0.0, 0.0, 0.0, 0.0);
    // The drag showed reduced pictures: the turned view is drawn in full
    // once, with the frames over it (and, about a transparent frame, those
    // beneath).
    if (!RedrawAroundTransparentFrame(false) && Rotation.Rotated)
      RedrawCurFrameAndOverlaps(true, true);
    // Last, so the mode letters stay off until the final view has been drawn.
    Rotation.KeysEnabled = true;
    break;
  default:
    break;
  }
  return true;
}

void StepPresetAngle(Boolean_t Larger) {
  RotationStyle_s &r = GlobalStyle.Interface.Rotation;
  const double presets[3] = {r.SmallAngle, r.MediumAngle, r.LargeAngle};
  // The current angle need not be a preset, so the step goes from the nearest one: with presets 1,
  // 5 and 15 and an angle of 4, larger gives 15 and smaller gives 1. On a tie the earlier preset
  // counts.
  int32_t nearest = 0;
  for (int32_t i = 1; i < 3; i++)
    if (std::fabs(presets[i] - r.CurrentAngle) < std::fabs(presets[nearest] - r.CurrentAngle))
      nearest = i;
  // At either end the index stays, so the angle remains at the outermost preset.
  const int32_t next = std::clamp(nearest + (Larger ? 1 : -1), 0, 2);
  r.CurrentAngle = presets[next];
}

Boolean_t RotateKey(MouseEvent_t *E) {
  const int32_t key = KeyUpper(E->Code);
  // These keys work during a drag too: StepAngle reads the angle afresh, so the next step already
  // uses it.
  if (key == ',' || key == '<' || key == '.' || key == '>') {
    StepPresetAngle(key == '.' || key == '>');
    return true;
  }
  if (Rotation.KeysEnabled) {
    // Letters and modes are matched by position and must be changed together.
    const char *letters = "RSTXYZ";
    const int32_t modes[] = {Mouse_RollerballRotate, Mouse_SphericalRotate, Mouse_TwistRotate,
                             Mouse_XRotate,          Mouse_YRotate,         Mouse_ZRotate};
    for (int32_t i = 0; i < 6; i++)
      if (key == letters[i]) {
        SetMouseMode(modes[i]);
        ShowMouseModeHint();
        return true;
      }
  }
  return HandleRedrawKey(E);
}

} // namespace

MouseModeHandlers_s ViewModeHandlers(int32_t Mode) {
  // Button, motion and key handler in that order; the null motion entries mean that moving without
  // a drag does nothing of its own in these modes.
  switch (Mode) {
  case Mouse_Zoom:
    return {ZoomButton, ShowCoordinatesMotion, ZoomKey};
  case Mouse_Translate:
    return {TranslateButton, nullptr, TranslateKey};
  case Mouse_SphericalRotate:
  case Mouse_RollerballRotate:
  case Mouse_TwistRotate:
  case Mouse_XRotate:
  case Mouse_YRotate:
  case Mouse_ZRotate:
    return {RotateButton, nullptr, RotateKey};
  default:
    return {};
  }
}
