// Work-area event dispatch and mouse-mode switching.
#include "engine/gui/MouseDispatch.h"

#include "engine/data/Lock.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/StatusLine.h"
#include "engine/settings/StyleCore.h"

// Routes each work-area event to at most one mode or button handler, and swaps those handlers when
// the mouse mode changes. DispatchWorkAreaEvent stores the event in WorkAreaEvent, then chooses by
// event type and button among Handlers, Button2Handler and Button3Handler. SetMouseMode finishes
// the old mode through LeaveMouseMode, fills Handlers from the services and broadcasts the change.
// The handlers of buttons 2 and 3 and the extract callback outlast a mode switch, while the probe
// callback is dropped by it.
MouseEvent_t WorkAreaEvent;

namespace {

MouseModeHandlers_s Handlers;
MouseButtonHandler_pf Button2Handler = nullptr;
MouseButtonHandler_pf Button3Handler = nullptr;
ProbeCallback_pf ProbeCallback = nullptr;
ExtractCallback_pf ExtractCallback = nullptr;

const MouseModeServices_s &S() {
  return GetMouseModeServices();
}

// Whether a button press first brings the frame under the pointer to the top.
bool PopsFrame(const MouseEvent_t &E) {
  if (E.Type != Event_ButtonPress)
    return false;
  // Button 1 qualifies whatever the settings say; buttons 2 and 3 qualify only while their own
  // mode setting is 0.
  return E.Code == 1 || (E.Code == 2 && GuiSettings.MouseButton2Mode == 0) ||
         (E.Code == 3 && GuiSettings.MouseButton3Mode == 0);
}

bool FramePopSuppressed(const MouseEvent_t &E) {
  int32_t mode = CurrentMouseMode;
  if (E.Shift || E.Alt)
    return true;
  if (mode == Mouse_CreateFrame)
    return true;
  if (mode == Mouse_Polyline && S().PolylineInProgress())
    return true;
  // Kind 1 is the cursor MouseModeCursorKind gives Mouse_Select, so a pop needs the mode's own
  // cursor to be showing; the last test does the same for Mouse_Adjust with kind 2.
  if (mode == Mouse_Select && S().WorkAreaCursorKind() != 1)
    return true;
  return mode == Mouse_Adjust && S().WorkAreaCursorKind() != 2;
}

void PopFrameUnderCursor(const MouseEvent_t &E) {
  if (FramePopSuppressed(E))
    return;
  // A pick edit in state 1 is finished before the frame order changes beneath it.
  if (S().PickEditState() == 1)
    S().FinishPickEdit();
  S().PopFrameAtPoint(E.X, E.Y);
}

MouseButtonHandler_pf HandlerOfButton(int32_t Button) {
  switch (Button) {
  case 1:
    return Handlers.Button1;
  case 2:
    return Button2Handler;
  case 3:
    return Button3Handler;
  default:
    return nullptr;
  }
}

} // namespace

void DispatchWorkAreaEvent(int32_t X, int32_t Y, int32_t Button, int32_t Event, Boolean_t Shift,
                           Boolean_t Alt, Boolean_t Ctrl) {
  MouseEvent_t &e = WorkAreaEvent;
  e.Code = Button;
  e.Type = Event;
  e.Shift = Shift;
  e.Alt = Alt;
  e.Ctrl = Ctrl;
  if (Event != Event_KeyPress) {
    e.X = X;
    e.Y = Y;
  }
  // The two calls pair up across separate events, so a press needs its release to come through
  // here as well; drags in between run with LockOn still outstanding.
  if (Event == Event_ButtonPress)
    LockOn();
  else if (Event == Event_ButtonRelease)
    LockOff();
  if ((Event == Event_Motion || Event == Event_Drag) && GlobalStyle.Paper.ShowRuler)
    S().TrackPaperRuler(e.X, e.Y);
  if (Event == Event_KeyPress) {
    if (Handlers.Key)
      Handlers.Key(&e);
    return;
  }
  if (Event == Event_Motion) {
    if (Handlers.Motion)
      Handlers.Motion(&e);
    return;
  }
  if (PopsFrame(e))
    PopFrameUnderCursor(e);
  // Presses, drags and releases all arrive here, and the handler tells them apart by Type. A press
  // that popped a frame is still passed on, and a button other than 1, 2 or 3 finds no handler and
  // is dropped.
  if (MouseButtonHandler_pf handler = HandlerOfButton(Button))
    handler(&e);
}

void SetMouseModeHandlers(int32_t CursorKind, MouseButtonHandler_pf Button,
                          MouseMotionHandler_pf Motion, MouseKeyHandler_pf Key) {
  Handlers = {Button, Motion, Key};
  S().SetWorkAreaCursor(CursorKind);
}

void SetMouseButtonHandler(int32_t Button, MouseButtonHandler_pf Handler) {
  if (Button == 2)
    Button2Handler = Handler;
  else if (Button == 3)
    Button3Handler = Handler;
}

void SetMouseMode(int32_t Mode) {
  // The steps before the equality test run even when the mode stays the same: choosing
  // Mouse_Select again still clears the pick list and is still recorded in a macro.
  S().ClearPickList();
  MouseModeHintOverride.clear();
  if (S().MacroRecording() && (Mode == Mouse_Select || Mode == Mouse_Adjust))
    S().RecordMouseMode(Mode);
  if (Mode == CurrentMouseMode)
    return;
  // This must precede the assignment to CurrentMouseMode, because FinishModeInput is given the
  // mode being left.
  LeaveMouseMode();
  ClearStatusCoordinates();
  S().StartMouseDrag();
  S().CheckSidebarToolButton(CurrentMouseMode, Mode);
  CurrentMouseMode = Mode;
  // Mouse_NoMode installs nothing, so the previous handlers and cursor stay in place. For other
  // modes PrepareMode runs last and can build on the installed handlers.
  if (Mode != Mouse_NoMode) {
    MouseModeHandlers_s h = S().HandlersOfMode(Mode);
    SetMouseModeHandlers(MouseModeCursorKind(Mode), h.Button1, h.Motion, h.Key);
    S().PrepareMode(Mode);
  }
  S().UpdatePickDependentControls();
  // Sent last, so that a listener reading CurrentMouseMode already finds the new mode.
  BroadcastStateChange(StateChange_MouseModeChanged, Mode);
}

void LeaveMouseMode() {
  S().FinishModeInput(CurrentMouseMode);
  ProbeCallback = nullptr;
}

// Mode is only compared, not entered: with Mouse_Polyline current and Mouse_Zoom passed, the
// result is Mouse_Select, and the caller still has to switch to Mouse_Zoom. Modes outside the
// switch list stay current.
void ResetIncompleteMouseMode(int32_t Mode) {
  if (Mode == CurrentMouseMode)
    return;
  if ((CurrentMouseMode == Mouse_Select || CurrentMouseMode == Mouse_Adjust) &&
      S().PickEditState() == 1)
    S().FinishPickEdit();
  switch (CurrentMouseMode) {
  case Mouse_Text:
  case Mouse_Polyline:
  case Mouse_StreamTermLine:
  case Mouse_ExtractPoints:
  case Mouse_ExtractLine:
    SetMouseMode(Mouse_Select);
    break;
  default:
    break;
  }
}

// Install after switching modes, since a SetMouseMode that changes the mode clears this callback
// on its way through LeaveMouseMode.
Boolean_t InstallProbeCallback(ProbeCallback_pf Callback) {
  ProbeCallback = Callback;
  return true;
}

Boolean_t InstallExtractCallback(ExtractCallback_pf Callback) {
  ExtractCallback = Callback;
  return true;
}

ProbeCallback_pf CurrentProbeCallback() {
  return ProbeCallback;
}
ExtractCallback_pf CurrentExtractCallback() {
  return ExtractCallback;
}

void ResetMouseDispatch() {
  WorkAreaEvent = MouseEvent_t();
  Handlers = MouseModeHandlers_s();
  Button2Handler = Button3Handler = nullptr;
  ProbeCallback = nullptr;
  ExtractCallback = nullptr;
  ResetMouseModes();
}
