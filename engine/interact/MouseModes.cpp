// The select and adjust modes, the middle and right buttons and the mode
// table (see MouseModes.h).
#include "engine/interact/MouseModes.h"

#include "engine/action/Actions.h"
#include "engine/action/OutputActions.h"
#include "engine/action/PickActions.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/FrameStack.h"
#include "engine/gui/StatusLine.h"
#include "engine/interact/CreateModes.h"
#include "engine/interact/HitTest.h"
#include "engine/interact/MouseCursor.h"
#include "engine/interact/MouseModeTable.h"
#include "engine/interact/MouseState.h"
#include "engine/interact/PasteBuffer.h"
#include "engine/interact/PickDrag.h"
#include "engine/interact/PickGeometry.h"
#include "engine/interact/PickMove.h"
#include "engine/interact/ViewModes.h"

#include <cmath>
#include <cstdlib>

namespace {

// Turns mouse and key events of the select and adjust modes into picks, region selections, moves
// and magnification, and hands out the handlers of the other modes. A press resets the shared
// MouseInteractionState, drag steps draw an XOR outline, and the release decides between a pick, a
// group select and a finished move. Keys take one path while DragActive is set and another when
// idle. The middle and right buttons redraw, run a macro function or return to select mode.
// Entering and leaving a mode go through PrepareMouseMode and FinishModeInput.
constexpr int32_t Key_CtrlB = 2;
constexpr int32_t Key_Delete = 127;
constexpr int32_t Key_ShiftDelete = 128;

MouseInteractionState_s &ModesState() {
  return MouseInteractionState;
}

// Whether the drag of the current press has drawn its first step.
bool FirstDragStepDone = false;

// With cursor kinds 1 and 2 a drag spans a region; with any other kind it moves the picked
// objects.
Boolean_t IsRegionKind(int32_t Kind) {
  return Kind == 1 || Kind == 2;
}

XorOutline_pf SelectOutline() {
  return IsRegionKind(CurrentMouseCursorKind()) ? RegionOutline : PickedObjectsOutline;
}

void UpdateCursorForPoint(const MouseEvent_t *E) {
  SetMouseCursor(HitTestPickList(E->X, E->Y, nullptr));
}

// ---- Select and adjust ------------------------------------------------------------

void PickAtRelease(const MouseEvent_t *E) {
  // Shift wins over Ctrl: the Ctrl argument is true only when Ctrl is held without Shift.
  Action_Pick(Pick_Add, ScreenToPaperX(E->X), ScreenToPaperY(E->Y), E->Shift, E->Ctrl && !E->Shift,
              0);
}

void GroupSelect(const MouseEvent_t *E) {
  Rect_s r = {ScreenToPaperX(E->StartX), ScreenToPaperY(E->StartY), ScreenToPaperX(E->X),
              ScreenToPaperY(E->Y)};
  // A drag may run in any direction, so the corners are ordered: from (6, 5) to (4, 2) the region
  // becomes X 4 to 6 and Y 2 to 5.
  if (r.X1 > r.X2)
    std::swap(r.X1, r.X2);
  if (r.Y1 > r.Y2)
    std::swap(r.Y1, r.Y2);
  // The launch call carries only a number and a title, so the region must be stored before it.
  MouseDialogRequest.Region = r;
  LaunchMouseDialog(GroupSelectDialogNumber, "Group Select");
  ShowMouseModeHint();
}

void SelectDrag(MouseEvent_t *E) {
  // DragCancelled stays set until the next press, so the drag steps that follow Escape draw
  // nothing.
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
    // Asked once per drag and kept, because SelectKeyDuringDrag reads it to decide whether the
    // zoom keys apply.
    ModesState().ViewChangeAllowed = CanMagnifyPickedObjects();
    PrepareMoveLimits();
  }
  // Takes a lock level on the first step only; later steps find DragActive set and change nothing.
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
    // Both directions must exceed 3, so a 40 by 2 drag still counts as a click and picks at the
    // release point, while 4 by 4 opens the group dialog.
    const Boolean_t moved = std::abs(E->X - E->StartX) > 3 && std::abs(E->Y - E->StartY) > 3;
    // The outline comes off and the lock goes back before the dialog or the pick starts.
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
    // Gives back a lock level that an earlier drag still holds; without one it does nothing.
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
  // The old outline must come off before the constraint changes, since XOR erases only by drawing
  // the same shape again.
  UpdateXorOutline(E, outline, 2);
  ModesState().DragConstraint = Constraint;
  // Going back to the press point makes the new outline cover the whole drag, not just the last
  // step.
  E->PrevX = E->StartX;
  E->PrevY = E->StartY;
  SetDragActive();
  UpdateXorOutline(E, outline, 1);
  return true;
}

// Key is the upper-case form, so v and V act alike; the zoom keys are read from E->Code instead. A
// false return leaves the key unhandled.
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
  // False means there is no new factor: the comma and period keys only move the step index, so the
  // outline can stay. The press set factor 1 and step 0.05, so a first + gives 1.05 and a second
  // 1.1025.
  if (!StepZoomFactor(E->Code, &factor, 0.1, 40.0))
    return true;
  // Erased with the old factor and drawn again with the new one, hence the assignment between the
  // two calls.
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
    // The key counts as handled even when the picks cannot be cut.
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
  // StepZoomFactor multiplies the stored factor, so it starts from 1 for each key: with step 0.05,
  // + magnifies by 1.05 and - by about 0.952. The step index is kept from key to key.
  ModesState().ZoomFactor = 1.0;
  double factor = 1.0;
  if (StepZoomFactor(E->Code, &factor, 0.1, 40.0))
    Action_Pick(Pick_Magnify, factor, 0.0, 0, 0, 0);
  return true;
}

Boolean_t SelectKey(MouseEvent_t *E) {
  if (HandleRedrawKey(E))
    return true;
  // The snap handler gets an outline only during a drag; when idle it is passed null.
  if (HandleSnapKey(E, ModesState().DragActive ? SelectOutline() : nullptr))
    return true;
  if (ModesState().DragActive)
    return SelectKeyDuringDrag(E, KeyUpper(E->Code));
  return SelectKeyIdle(E);
}

// ---- Middle and right buttons ---------------------------------------------------------

Boolean_t RedrawButton(MouseEvent_t *E) {
  const Boolean_t busy = ModesState().DragActive || ModesState().BufferedMoveActive;
  if (E->Type == Event_ButtonPress && busy)
    FinishMultiClickInput(E);
  if (E->Type == Event_ButtonRelease) {
    // In the two extract modes, or while input is still active, the release only brings the hint
    // back.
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
  // Read before the redraw, so that taking the probe line off and putting it back rest on the same
  // answer.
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
  // Any choice other than 1 installs the redraw handler.
  SetMouseButtonHandler(Button, Choice == 1 ? RevertToSelectButton : RedrawButton);
}

MouseModeHandlers_s MouseModeHandlersOf(int32_t Mode) {
  const MouseModeRow_s *row = FindMouseModeRow(Mode);
  if (!row)
    return {};
  switch (row->Family) {
  case MouseModeFamily::Pick:
    // Select and adjust share these handlers; where they differ, as in the zoom keys, the code
    // tests CurrentMouseMode.
    return {SelectButton, SelectMotion, SelectKey};
  case MouseModeFamily::View:
    return ViewModeHandlers(Mode);
  case MouseModeFamily::Create:
    return CreateModeHandlers(Mode);
  }
  return {};
}

void PrepareMouseMode(int32_t Mode) {
  if (Mode == Mouse_Translate) {
    double magnification = 1.0;
    ModesState().ViewChangeAllowed = GetViewMagnification(&magnification);
    // Zooming starts from the view's present magnification, and index 3 is the 0.1 step: from 2.0,
    // one + gives 2.2.
    ModesState().ZoomFactor = magnification;
    ModesState().ZoomStepIndex = 3;
  }
  PrepareCreateMode(Mode);
}

void FinishModeInput(int32_t Mode) {
  EraseProbeLine();
  // The range test relies on the numeric order of the mode constants, so a mode numbered between
  // these two is finished here as well.
  if (Mode == Mouse_Polyline || (Mode >= Mouse_StreamTermLine && Mode <= Mouse_ExtractLine))
    FinishMultiClickInput(&WorkAreaEvent);
  if (Mode == Mouse_Text)
    CommitTextBeingEntered();
}
