// The mouse modes as the status line and the work area see them: the
// current mode, the cursor kind of each mode, the event record the mode
// handlers take, and what mode switching and dispatch (MouseDispatch.h) ask
// of the interaction code, which installs its side through
// MouseModeServices_s.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"

#include <functional>

// The one event record of the work area. X, Y keep the last mouse position
// through key events; PrevX, PrevY are where drag feedback was last drawn;
// StartX, StartY the press that began the drag (or the last accepted click
// of multi-click input), with the modifiers of that moment in Start*.
struct MouseEvent_t {
  int32_t X = 0, Y = 0;
  int32_t PrevX = 0, PrevY = 0;
  int32_t StartX = 0, StartY = 0;
  int32_t Code = 0; // button 1, 2, 3; the character code of a key
  int32_t Type = Event_Motion;
  Boolean_t Shift = false, Alt = false, Ctrl = false;
  Boolean_t StartShift = false, StartAlt = false, StartCtrl = false;
};
extern int32_t CurrentMouseMode;

using MouseButtonHandler_pf = Boolean_t (*)(MouseEvent_t *Event);
using MouseMotionHandler_pf = void (*)(MouseEvent_t *Event);
using MouseKeyHandler_pf = Boolean_t (*)(MouseEvent_t *Event);

struct MouseModeHandlers_s {
  MouseButtonHandler_pf Button1 = nullptr;
  MouseMotionHandler_pf Motion = nullptr;
  MouseKeyHandler_pf Key = nullptr;
};

// What mode switching and dispatch call in the interaction, frame, command
// and dialog layers. Stand-ins do nothing and answer FALSE.
struct MouseModeServices_s {
  // The handlers the interaction code has for a mode.
  std::function<MouseModeHandlers_s(int32_t Mode)> HandlersOfMode;
  std::function<void()> ClearPickList;
  std::function<Boolean_t()> MacroRecording;
  std::function<void(int32_t Mode)> RecordMouseMode;
  std::function<void()> StartMouseDrag;
  std::function<void(int32_t OldMode, int32_t NewMode)> CheckSidebarToolButton;
  std::function<void(int32_t Mode)> PrepareMode; // further set-up of the table
  std::function<void()> UpdatePickDependentControls;
  std::function<void(int32_t Mode)> FinishModeInput; // leaving a mode
  std::function<Boolean_t()> PolylineInProgress;
  std::function<Boolean_t()> PickCanGrowShrink;
  std::function<int32_t()> PickEditState;
  std::function<void()> FinishPickEdit;
  std::function<void()> CommitTextEntry;
  std::function<void(int32_t X, int32_t Y)> TrackPaperRuler;
  // Brings the frame under (X, Y) to the top; FALSE when none or on top.
  std::function<Boolean_t(int32_t X, int32_t Y)> PopFrameAtPoint;
  std::function<int32_t()> WorkAreaCursorKind;
  std::function<void(int32_t Kind)> SetWorkAreaCursor;
};
MouseModeServices_s InstallMouseModeServices(MouseModeServices_s Services);
const MouseModeServices_s &GetMouseModeServices();

// The cursor kind of a mode (1 select ... 6 cross-hair); 0 for none.
int32_t MouseModeCursorKind(int32_t Mode);

// The services and the current mode back to their start values (tests).
void ResetMouseModes();
