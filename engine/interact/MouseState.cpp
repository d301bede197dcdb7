// The shared interaction state and its small operations.
#include "engine/interact/MouseState.h"

#include "engine/data/Lock.h"

#include <algorithm>

// Holds the one state record that the mouse modes share, with the operations that start a drag,
// pair its lock level and step the zoom factor.
MouseInteractionState_s MouseInteractionState;

void StartMouseDrag(MouseEvent_t *Event) {
  Event->PrevX = Event->StartX = Event->X;
  Event->PrevY = Event->StartY = Event->Y;
  Event->StartShift = Event->Shift;
  Event->StartAlt = Event->Alt;
  Event->StartCtrl = Event->Ctrl;
}

void SetDragActive() {
  if (MouseInteractionState.DragActive)
    return;
  LockOn();
  MouseInteractionState.DragActive = true;
}

void ClearDragActive() {
  if (!MouseInteractionState.DragActive)
    return;
  MouseInteractionState.DragActive = false;
  LockOff();
}

double CurrentZoomStep() {
  const MouseInteractionState_s &s = MouseInteractionState;
  // The clamp keeps the lookup inside the table even if a caller has set the index out of range.
  return s.ZoomStepTable[std::clamp(s.ZoomStepIndex, 0, NumZoomSteps - 1)];
}

Boolean_t StepZoomFactor(int32_t Key, double *Factor, double Minimum, double Maximum) {
  MouseInteractionState_s &s = MouseInteractionState;
  const double step = CurrentZoomStep();
  switch (Key) {
  case '+':
  case '=': {
    // Starts from the stored ZoomFactor, not from *Factor, and leaves the stored value for the
    // caller to update. With maximum 40 and step 0.05, 39 would become 40.95, so *Factor stays 39.
    const double f = s.ZoomFactor * (1.0 + step);
    *Factor = f <= Maximum ? f : s.ZoomFactor;
    return true;
  }
  case '-':
  case '_': {
    const double f = s.ZoomFactor / (1.0 + step);
    *Factor = f >= Minimum ? f : s.ZoomFactor;
    return true;
  }
  case ',':
  case '<':
    // The index stops at the ends of the table instead of wrapping round.
    s.ZoomStepIndex = std::max(s.ZoomStepIndex - 1, 0);
    return false;
  case '.':
  case '>':
    s.ZoomStepIndex = std::min(s.ZoomStepIndex + 1, NumZoomSteps - 1);
    return false;
  default:
    return false;
  }
}

void ResetZoomFactor() {
  MouseInteractionState.ZoomFactor = 1.0;
  MouseInteractionState.ZoomStepIndex = 2;
}

void ResetMouseInteractionState() {
  MouseInteractionState = MouseInteractionState_s();
}
