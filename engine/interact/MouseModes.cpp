// Select, adjust, zoom, translate and rotation modes, the middle and right
// buttons, and the operations every mode shares.
#include "engine/interact/MouseModes.h"

#include "engine/action/Actions.h"
#include "engine/action/MacroRecord.h"
#include "engine/action/OutputActions.h"
#include "engine/action/PickActions.h"
#include "engine/action/ThreeDActions.h"
#include "engine/action/WorkAreaActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/frame/FrameCore.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/GeomConstruction.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/ThreeDView.h"
#include "engine/frame/Transform.h"
#include "engine/frame/ViewOps.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/StatusLine.h"
#include "engine/gui/Updaters.h"
#include "engine/interact/CreateModes.h"
#include "engine/interact/HitTest.h"
#include "engine/interact/MouseCursor.h"
#include "engine/interact/MouseState.h"
#include "engine/interact/PasteBuffer.h"
#include "engine/interact/PickDrag.h"
#include "engine/interact/PickGeometry.h"
#include "engine/interact/PickList.h"
#include "engine/interact/PickMove.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

namespace {

constexpr int32_t Key_CtrlB = 2;
constexpr int32_t Key_Delete = 127;
constexpr int32_t Key_ShiftDelete = 128;
constexpr double RadiansToDegrees = 57.29577951308232;

MouseInteractionState_s &ModesState() {
  return MouseInteractionState;
}

// Whether the drag of the current press has drawn its first step.
bool FirstDragStepDone = false;

Boolean_t IsRegionKind(int32_t Kind) {
  return Kind == 1 || Kind == 2;
}

XorOutline_pf SelectOutline() {
  return IsRegionKind(CurrentMouseCursorKind()) ? RegionOutline : PickedObjectsOutline;
}

void UpdateCursorForPoint(const MouseEvent_t *E) {
  SetMouseCursor(HitTestPickList(E->X, E->Y, nullptr));
}

// ---- Buffered moves (paper translate, rotations) -----------------------------------

void BeginBufferedMove() {
  if (ModesState().BufferedMoveActive)
    return;
  ModesState().BufferedMoveActive = true;
  BeginWorkAreaDrawing();
  GetWorkAreaServices().DrawToScreen(false);
}

void EndBufferedMove() {
  if (!ModesState().BufferedMoveActive)
    return;
  ModesState().BufferedMoveActive = false;
  GetWorkAreaServices().DrawToScreen(true);
  GetWorkAreaServices().ShowBackBuffer(nullptr);
  EndWorkAreaDrawing(false, false);
}

void ShowBuffer() {
  GetWorkAreaServices().ShowBackBuffer(nullptr);
}

// ---- Select and adjust ------------------------------------------------------------

void PickAtRelease(const MouseEvent_t *E) {
  Action_Pick(Pick_Add, ScreenToPaperX(E->X), ScreenToPaperY(E->Y), E->Shift, E->Ctrl && !E->Shift,
              0);
}

void GroupSelect(const MouseEvent_t *E) {
  Rect_s r = {ScreenToPaperX(E->StartX), ScreenToPaperY(E->StartY), ScreenToPaperX(E->X),
              ScreenToPaperY(E->Y)};
  if (r.X1 > r.X2)
    std::swap(r.X1, r.X2);
  if (r.Y1 > r.Y2)
    std::swap(r.Y1, r.Y2);
  MouseDialogRequest.Region = r;
  LaunchMouseDialog(GroupSelectDialogNumber, "Group Select");
  ShowMouseModeHint();
}

void SelectDrag(MouseEvent_t *E) {
  if (ModesState().DragCancelled)
    return;
  const Boolean_t first = !FirstDragStepDone;
  FirstDragStepDone = true;
  if (IsRegionKind(CurrentMouseCursorKind())) {
    if (first)
      SetStatusLineText(2, "Drag to define region to select objects from");
    SetDragActive();
    UpdateXorOutline(E, RegionOutline, 1);
    return;
  }
  if (first) {
    ModesState().ViewChangeAllowed = CanMagnifyPickedObjects();
    PrepareMoveLimits();
  }
  SetDragActive();
  UpdateXorOutline(E, PickedObjectsOutline, 1);
}

void SelectRelease(MouseEvent_t *E) {
  MouseInteractionState_s &s = ModesState();
  const Boolean_t region = IsRegionKind(CurrentMouseCursorKind());
  if (!s.DragActive) {
    PickAtRelease(E);
  } else if (s.DragCancelled && !region) {
    UpdateCursorForPoint(E);
  } else if (region) {
    const Boolean_t moved = std::abs(E->X - E->StartX) > 3 && std::abs(E->Y - E->StartY) > 3;
    UpdateXorOutline(E, RegionOutline, 2);
    ClearDragActive();
    if (moved)
      GroupSelect(E);
    else
      PickAtRelease(E);
  } else {
    UpdateXorOutline(E, PickedObjectsOutline, 2);
    ClearDragActive();
    if (!s.DragCancelled)
      FinishPickDrag(*E);
  }
  s.DragConstraint = DragConstraint_None;
  if (GuiSettings.ShowStatusLine && GuiSettings.ShowContinuousStatus)
    ClearStatusCoordinates();
}

Boolean_t SelectButton(MouseEvent_t *E) {
  MouseInteractionState_s &s = ModesState();
  switch (E->Type) {
  case Event_ButtonPress:
    StartMouseDrag(E);
    ClearDragActive();
    ForgetXorOutline();
    ResetZoomFactor();
    s.DragConstraint = DragConstraint_None;
    s.DragCancelled = false;
    FirstDragStepDone = false;
    break;
  case Event_Drag:
    SelectDrag(E);
    break;
  case Event_ButtonRelease:
    SelectRelease(E);
    break;
  case Event_ButtonDoublePress:
    OpenPickedObjectDialog();
    break;
  default:
    break;
  }
  return true;
}

void SelectMotion(MouseEvent_t *E) {
  UpdateCursorForPoint(E);
  E->PrevX = E->X;
  E->PrevY = E->Y;
}

// V/Y, H/X, A during a drag: the outline again under the new constraint.
Boolean_t ConstrainDrag(MouseEvent_t *E, int32_t Constraint) {
  XorOutline_pf outline = SelectOutline();
  UpdateXorOutline(E, outline, 2);
  ModesState().DragConstraint = Constraint;
  E->PrevX = E->StartX;
  E->PrevY = E->StartY;
  SetDragActive();
  UpdateXorOutline(E, outline, 1);
  return true;
}

Boolean_t SelectKeyDuringDrag(MouseEvent_t *E, int32_t Key) {
  MouseInteractionState_s &s = ModesState();
  switch (Key) {
  case ModeKey_Escape:
    s.DragCancelled = true;
    UpdateXorOutline(E, SelectOutline(), 2);
    ClearDragActive();
    s.DragConstraint = DragConstraint_None;
    return true;
  case 'V':
  case 'Y':
    return ConstrainDrag(E, DragConstraint_Vertical);
  case 'H':
  case 'X':
    return ConstrainDrag(E, DragConstraint_Horizontal);
  case 'A':
    return ConstrainDrag(E, DragConstraint_None);
  default:
    break;
  }
  if (CurrentMouseMode != Mouse_Select || CurrentMouseCursorKind() != 3 || !s.ViewChangeAllowed)
    return false;
  double factor = s.ZoomFactor;
  if (!StepZoomFactor(E->Code, &factor, 0.1, 40.0))
    return true;
  UpdateXorOutline(E, PickedObjectsOutline, 2);
  s.ZoomFactor = factor;
  E->PrevX = E->StartX;
  E->PrevY = E->StartY;
  UpdateXorOutline(E, PickedObjectsOutline, 1);
  return true;
}

Boolean_t SelectKeyIdle(MouseEvent_t *E) {
  switch (E->Code) {
  case Key_ShiftDelete:
    if (CanCopyPickedObjects())
      Action_Pick(Pick_Cut, 0.0, 0.0, 0, 0, 0);
    return true;
  case Key_Delete:
    ConfirmClearPickedObjects(true);
    return true;
  case Key_CtrlB:
    Action_Export(true);
    return true;
  default:
    break;
  }
  if (CurrentMouseMode != Mouse_Select || !CanMagnifyPickedObjects())
    return false;
  ModesState().ZoomFactor = 1.0;
  double factor = 1.0;
  if (StepZoomFactor(E->Code, &factor, 0.1, 40.0))
    Action_Pick(Pick_Magnify, factor, 0.0, 0, 0, 0);
  return true;
}

Boolean_t SelectKey(MouseEvent_t *E) {
  if (HandleRedrawKey(E))
    return true;
  if (HandleSnapKey(E, ModesState().DragActive ? SelectOutline() : nullptr))
    return true;
  if (ModesState().DragActive)
    return SelectKeyDuringDrag(E, KeyUpper(E->Code));
  return SelectKeyIdle(E);
}

// ---- Zoom ---------------------------------------------------------------------------

void PaperZoomOutline(const MouseEvent_t &E, int32_t Mode) {
  RegionOutline(E, Mode);
}

void GridCorner(int32_t X, int32_t Y, Boolean_t Ctrl, double *GX, double *GY) {
  MouseToCoordSys(X, Y, Ctrl, CoordSys_Grid, GX, GY);
}

void FrameZoomButton(MouseEvent_t *E) {
  MouseInteractionState_s &s = ModesState();
  switch (E->Type) {
  case Event_ButtonPress:
    StartMouseDrag(E);
    ForgetXorOutline();
    s.SegmentInProgress = true;
    SetDragActive();
    break;
  case Event_Drag:
    if (!s.DragActive)
      break;
    UpdateXorOutline(E, ZoomBoxOutline, 1);
    ShowCursorCoordinates(E, CoordSys_Grid, true, true, true);
    break;
  case Event_ButtonRelease: {
    if (!s.DragActive)
      break;
    UpdateXorOutline(E, ZoomBoxOutline, 2);
    GetWorkAreaServices().ProcessPaintMessages();
    double x1, y1, x2, y2;
    GridCorner(E->StartX, E->StartY, E->StartCtrl, &x1, &y1);
    GridCorner(E->X, E->Y, E->Ctrl, &x2, &y2);
    ClearDragActive();
    Action_View(ViewOp_Zoom, 'X', 0, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                std::max(y1, y2));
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
    StartMouseDrag(E);
    ForgetXorOutline();
    SetDragActive();
    break;
  case Event_Drag:
    if (!ModesState().DragActive)
      break;
    UpdateXorOutline(E, PaperZoomOutline, 1);
    ShowCursorCoordinates(E, CoordSys_Paper, false, true, true);
    break;
  case Event_ButtonRelease: {
    if (!ModesState().DragActive)
      break;
    UpdateXorOutline(E, PaperZoomOutline, 2);
    ClearDragActive();
    const double x1 = ScreenToPaperX(E->StartX), y1 = ScreenToPaperY(E->StartY);
    const double x2 = ScreenToPaperX(E->X), y2 = ScreenToPaperY(E->Y);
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
  if (E->Type == Event_ButtonPress)
    ModesState().ActsOnPaper = E->Shift;
  if (ModesState().ActsOnPaper)
    PaperZoomButton(E);
  else
    FrameZoomButton(E);
  if (E->Type == Event_ButtonRelease)
    ModesState().ActsOnPaper = false;
  return true;
}

Boolean_t ZoomKey(MouseEvent_t *E) {
  XorOutline_pf outline = ModesState().ActsOnPaper ? PaperZoomOutline : ZoomBoxOutline;
  if (E->Code == ModeKey_Escape) {
    if (ModesState().DragActive)
      UpdateXorOutline(E, outline, 2);
    ClearDragActive();
    ModesState().SegmentInProgress = false;
    return true;
  }
  return HandleSnapKey(E, ModesState().DragActive ? outline : nullptr);
}

// ---- Translate -----------------------------------------------------------------------

Boolean_t MovedMoreThan10(const MouseEvent_t *E) {
  return std::abs(E->X - E->PrevX) > 10 || std::abs(E->Y - E->PrevY) > 10;
}

void PaperTranslate(MouseEvent_t *E) {
  switch (E->Type) {
  case Event_ButtonPress:
    StartMouseDrag(E);
    ModesState().BufferedMoveActive = false;
    break;
  case Event_Drag: {
    BeginBufferedMove();
    if (!MovedMoreThan10(E))
      break;
    const double dx = (E->X - E->PrevX) * GetXScaleFactor(CoordSys_Screen, CoordSys_Paper);
    const double dy = (E->Y - E->PrevY) * GetYScaleFactor(CoordSys_Screen, CoordSys_Paper);
    E->PrevX = E->X;
    E->PrevY = E->Y;
    if (Action_WorkspaceView(WorkView_Translate, dx, dy, 0.0, 0.0)) {
      RedrawAllFrames(true);
      ShowBuffer();
    }
    break;
  }
  case Event_ButtonRelease:
    EndBufferedMove();
    PushWorkView(GlobalStyle.Paper.RegionInWorkArea, true);
    RedrawAllFrames(true);
    break;
  default:
    break;
  }
}

void RedrawAroundTransparentFrame(Boolean_t) {
  if (!CurFrame || !CurFrame->FrameLayout.IsTransparent || FrameStackTop < 1)
    return;
  ClearFrameMarks();
  MarkOverlappingFrames(CurFrame, true, true);
  RedrawMarkedFrames(true);
}

void FrameTranslate(MouseEvent_t *E) {
  switch (E->Type) {
  case Event_ButtonPress:
    StartMouseDrag(E);
    ClearDragActive();
    ResetZoomFactor();
    break;
  case Event_Drag: {
    BeginBufferedMove();
    if (!MovedMoreThan10(E))
      break;
    const double dx = (E->X - E->PrevX) * GetXScaleFactor(CoordSys_Screen, CoordSys_Frame) * 100.0;
    const double dy = (E->Y - E->PrevY) * GetYScaleFactor(CoordSys_Screen, CoordSys_Frame) * 100.0;
    if (Action_View(ViewOp_Translate, 'X', 0, dx, dy, 0.0, 0.0)) {
      E->PrevX = E->X;
      E->PrevY = E->Y;
      RedrawFrame(true, false, false, false);
      ShowBuffer();
    }
    break;
  }
  case Event_ButtonRelease:
    EndBufferedMove();
    Action_View(ViewOp_Push, 'X', 0, 0.0, 0.0, 0.0, 0.0);
    RedrawAroundTransparentFrame(false);
    break;
  default:
    break;
  }
}

Boolean_t TranslateButton(MouseEvent_t *E) {
  if (E->Type == Event_ButtonPress)
    ModesState().ActsOnPaper = E->Shift;
  if (ModesState().ActsOnPaper)
    PaperTranslate(E);
  else
    FrameTranslate(E);
  if (E->Type == Event_ButtonRelease)
    ModesState().ActsOnPaper = false;
  return true;
}

Boolean_t PaperZoomKey(int32_t Key) {
  const Boolean_t in = Key == '+' || Key == '=', out = Key == '-' || Key == '_';
  if (!in && !out)
    return false;
  Rect_s v = GlobalStyle.Paper.RegionInWorkArea;
  double w = 0.0, h = 0.0;
  GetPaperDimensions(GlobalStyle.Paper, &w, &h);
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
  const double dx = (v.X2 - v.X1) * f, dy = (v.Y2 - v.Y1) * f;
  GlobalStyle.Paper.RegionInWorkArea = {v.X1 + dx, v.Y1 + dy, v.X2 - dx, v.Y2 - dy};
  ComputeRulerGeometry();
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
    if (Action_View(ViewOp_SetMagnification, 'X', 0, Factor, 0.0, 0.0, 0.0))
      ModesState().ZoomFactor = Factor;
    return;
  }
  ScreenBox_s b;
  if (!GridAreaOnScreen(&b))
    return;
  const double o = ZoomOut ? 1.0 + Step : 1.0 / (1.0 + Step);
  const double hx = (b.Right - b.Left) / 2 * (o - 1), hy = (b.Bottom - b.Top) / 2 * (o - 1);
  const double x1 = TransformXCoord(CoordSys_Screen, CoordSys_Grid, b.Left - hx);
  const double x2 = TransformXCoord(CoordSys_Screen, CoordSys_Grid, b.Right + hx);
  const double y1 = TransformYCoord(CoordSys_Screen, CoordSys_Grid, b.Bottom + hy);
  const double y2 = TransformYCoord(CoordSys_Screen, CoordSys_Grid, b.Top - hy);
  BeginBufferedMove();
  if (Action_View(ViewOp_Zoom, 'X', 0, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                  std::max(y1, y2)))
    RedrawFrame(true, false, false, false);
  EndBufferedMove();
}

Boolean_t TranslateKey(MouseEvent_t *E) {
  if (ModesState().ActsOnPaper && E->Code != ModeKey_CtrlR) {
    if (KeyUpper(E->Code) == 'L' && !ModesState().DragActive)
      return Action_WorkspaceView(WorkView_LastView, 0, 0, 0, 0), true;
    if (PaperZoomKey(E->Code))
      return true;
  }
  if (HandleRedrawKey(E))
    return true;
  if (!ModesState().ViewChangeAllowed || !CurFrame)
    return false;
  const double step = CurrentZoomStep();
  double factor = ModesState().ZoomFactor;
  if (!StepZoomFactor(E->Code, &factor, 0.0001, 1000.0))
    return true;
  FrameZoomKey(factor, step, E->Code == '-' || E->Code == '_');
  return true;
}

// ---- Rotation -------------------------------------------------------------------------

struct RotationDrag_s {
  Boolean_t KeysEnabled = true;
  Boolean_t WasRecording = false;
  Boolean_t Rotated = false;
  Boolean_t AxisFacesViewer = false;
  Boolean_t AxisSign = false;
  double AX = 0.0, AY = 0.0, Length = 1.0;
};
RotationDrag_s Rotation;

int32_t RotationAxisOfMode(int32_t Mode) {
  switch (Mode) {
  case Mouse_SphericalRotate:
  case Mouse_RollerballRotate:
    return 9;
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

void OriginOnScreen(double *X, double *Y, double *EyeZ, const XYZ_s &P) {
  double x = P.X, y = P.Y, z = P.Z;
  TransformXYZToEye(&x, &y, &z, true, true);
  *EyeZ = z;
  PerspectiveProject(&x, &y, z);
  *X = TransformXCoord(CoordSys_Frame, CoordSys_Screen, x);
  *Y = TransformYCoord(CoordSys_Frame, CoordSys_Screen, y);
}

void PrepareAxisRotation(int32_t Axis) {
  if (Axis > 2 || !CurFrame)
    return;
  const XYZ_s o = CurFrame->GlobalThreeD.RotateOrigin;
  XYZ_s p = o;
  double *c = Axis == 0 ? &p.X : Axis == 1 ? &p.Y : &p.Z;
  *c = 1.0 + 1.1 * *c;
  double ox, oy, oz, px, py, pz;
  OriginOnScreen(&ox, &oy, &oz, o);
  OriginOnScreen(&px, &py, &pz, p);
  const double dx = px - ox, dy = py - oy, dz = pz - oz;
  const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  const double angle = length > 0.0 ? M_PI / 2 - std::asin(std::fabs(dz) / length) : 0.0;
  Rotation.AxisFacesViewer = angle < 0.3490658503988659;
  Rotation.AxisSign = pz > oz;
  const double aspect = WorkAreaMetrics.Aspect > 0 ? WorkAreaMetrics.Aspect : 1.0;
  Rotation.AX = dx;
  Rotation.AY = dy / aspect;
  Rotation.Length = std::max(std::hypot(Rotation.AX, Rotation.AY), 1e-9);
}

double StepAngle(Boolean_t Negative) {
  const double a = GlobalStyle.Interface.Rotation.CurrentAngle * RadiansToDegrees;
  return Negative ? -a : a;
}

void RotateBy(int32_t Axis, double Degrees) {
  Action_Rotate(Axis, Degrees);
  Rotation.Rotated = true;
}

Boolean_t TwistStep(MouseEvent_t *E, int32_t Axis, int32_t DX, int32_t DY) {
  if (std::abs(DX) <= 5 && std::abs(DY) <= 5)
    return false;
  double ox, oy, oz;
  OriginOnScreen(&ox, &oy, &oz, CurFrame->GlobalThreeD.RotateOrigin);
  double step = std::atan2(E->X - ox, oy - E->Y) - std::atan2(E->PrevX - ox, oy - E->PrevY);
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
  const int32_t dy = int32_t((E->PrevY - E->Y) / aspect);
  if (Axis == 6 || (Axis <= 2 && Rotation.AxisFacesViewer))
    return TwistStep(E, Axis, dx, dy);
  if (Axis <= 2) {
    if (std::abs(dx) <= 5 && std::abs(dy) <= 5)
      return false;
    const double m = (dx * Rotation.AY + dy * Rotation.AX) / Rotation.Length;
    E->PrevX = E->X;
    E->PrevY = E->Y;
    if (std::fabs(m) < 3)
      return false;
    RotateBy(Axis, StepAngle(m >= 0));
    return true;
  }
  if (CurrentMouseMode == Mouse_SphericalRotate) {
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
    PrepareAxisRotation(axis);
    // The drag's single steps are not recorded: its end is, as one view.
    Rotation.WasRecording = MacroRecordingActive;
    MacroRecordingActive = false;
    ModesState().BufferedMoveActive = false;
    Rotation.Rotated = false;
    break;
  case Event_Drag:
    BeginBufferedMove();
    if (StepRotation(E, axis)) {
      RedrawFrame(true, false, false, false);
      ShowBuffer();
    }
    break;
  case Event_ButtonRelease:
    EndBufferedMove();
    MacroRecordingActive = Rotation.WasRecording;
    if (Rotation.WasRecording && Rotation.Rotated)
      RecordViewAngles();
    if (Rotation.Rotated)
      Action_View(ViewOp_Push, 'X', 0, 0.0, 0.0, 0.0, 0.0);
    RedrawAroundTransparentFrame(false);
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
  int32_t nearest = 0;
  for (int32_t i = 1; i < 3; i++)
    if (std::fabs(presets[i] - r.CurrentAngle) < std::fabs(presets[nearest] - r.CurrentAngle))
      nearest = i;
  const int32_t next = std::clamp(nearest + (Larger ? 1 : -1), 0, 2);
  r.CurrentAngle = presets[next];
}

Boolean_t RotateKey(MouseEvent_t *E) {
  const int32_t key = KeyUpper(E->Code);
  if (key == ',' || key == '<' || key == '.' || key == '>') {
    StepPresetAngle(key == '.' || key == '>');
    return true;
  }
  if (Rotation.KeysEnabled) {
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

// ---- Middle and right buttons ---------------------------------------------------------

Boolean_t RedrawButton(MouseEvent_t *E) {
  const Boolean_t busy = ModesState().DragActive || ModesState().BufferedMoveActive;
  if (E->Type == Event_ButtonPress && busy)
    FinishMultiClickInput(E);
  if (E->Type == Event_ButtonRelease) {
    if (!busy && CurrentMouseMode != Mouse_ExtractPoints && CurrentMouseMode != Mouse_ExtractLine) {
      if (E->Ctrl)
        RunMacroFunctionAtPoint(E->X, E->Y);
      else
        RedrawAtPoint(E);
    }
    ShowMouseModeHint();
  }
  return true;
}

Boolean_t RevertToSelectButton(MouseEvent_t *E) {
  if (E->Type == Event_ButtonRelease) {
    if (E->Ctrl)
      RunMacroFunctionAtPoint(E->X, E->Y);
    else
      SetMouseMode(Mouse_Select);
  } else if (E->Type == Event_ButtonDoublePress) {
    EndBufferedMove();
    RedrawAtPoint(E);
    ShowMouseModeHint();
  }
  return true;
}

} // namespace

// ---- The mode table -------------------------------------------------------------------

void RedrawAtPoint(const MouseEvent_t *Event) {
  const Boolean_t xy = CurFrame && CurFrame->FrameMode == Frame_XY;
  if (xy)
    EraseProbeLine();
  if (FindFrameAtPoint(Event->X, Event->Y) < 0)
    Action_RedrawAll(true);
  else
    Action_ReDraw(true);
  if (xy && CurrentMouseMode == Mouse_Probe)
    UpdateXYProbeLine(const_cast<MouseEvent_t *>(Event));
}

void SetMouseButtonHandlerChoice(int32_t Button, int32_t Choice) {
  SetMouseButtonHandler(Button, Choice == 1 ? RevertToSelectButton : RedrawButton);
}

MouseModeHandlers_s MouseModeHandlersOf(int32_t Mode) {
  switch (Mode) {
  case Mouse_Select:
  case Mouse_Adjust:
    return {SelectButton, SelectMotion, SelectKey};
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
    return CreateModeHandlers(Mode);
  }
}

void PrepareMouseMode(int32_t Mode) {
  if (Mode == Mouse_Translate) {
    double magnification = 1.0;
    ModesState().ViewChangeAllowed = GetViewMagnification(&magnification);
    ModesState().ZoomFactor = magnification;
    ModesState().ZoomStepIndex = 3;
  }
  PrepareCreateMode(Mode);
}

void FinishModeInput(int32_t Mode) {
  EraseProbeLine();
  if (Mode == Mouse_Polyline || (Mode >= Mouse_StreamTermLine && Mode <= Mouse_ExtractLine))
    FinishMultiClickInput(&WorkAreaEvent);
  if (Mode == Mouse_Text)
    CommitTextBeingEntered();
}
