// The interaction state the mouse modes keep between events, and the small
// operations on it they all share: the drag start, the drag lock, the zoom
// steps. The event record itself is MouseEvent_t (engine/gui), which the
// work-area dispatcher fills; the handlers live in MouseModes.* and
// CreateModes.*, the XOR outlines in RubberBand.*.
//
// Drag states: idle (DragActive false) -> a press records the drag start
// -> the first drag step or click of multi-click input takes one lock
// level (SetDragActive) -> the release, Escape or the end of the input
// gives it back (ClearDragActive). Every press that reaches idle again
// leaves LockCount where it was before the press.
#pragma once

#include "engine/gui/MouseDispatch.h"

#include <cstdint>

constexpr int32_t NumZoomSteps = 5;

struct MouseInteractionState_s {
  bool DragActive = false;
  bool DragCancelled = false;
  int32_t DragConstraint = 0; // 0 free, 1 vertical only, 2 horizontal only
  double ZoomFactor = 1.0;
  double ZoomStepTable[NumZoomSteps] = {0.005, 0.02, 0.05, 0.1, 0.2};
  int32_t ZoomStepIndex = 3;
  bool ViewChangeAllowed = false;
  bool ActsOnPaper = false;
  bool BufferedMoveActive = false;
  // 32-bit, so a MaxPtsInALine above 32767 never wraps the index.
  int32_t PointCount = 0;
  bool SegmentInProgress = false;
  bool LastCtrl = false;
  bool Finishing = false;
  // Whether an XOR outline is on the screen, drawn at PrevX/PrevY.
  bool OutlineShown = false;
};
extern MouseInteractionState_s MouseInteractionState;

// Drag constraint values.
constexpr int32_t DragConstraint_None = 0;
constexpr int32_t DragConstraint_Vertical = 1;
constexpr int32_t DragConstraint_Horizontal = 2;

// PrevX/PrevY and StartX/StartY := X/Y; Start* := the modifiers.
void StartMouseDrag(MouseEvent_t *Event);
// One lock level for the length of a drag; both do nothing when already in
// the state asked for.
void SetDragActive();
void ClearDragActive();

// + or = multiply, - or _ divide the zoom factor by 1 + step, within
// [Minimum, Maximum] (outside it *Factor stays ZoomFactor): TRUE. , or <
// and . or > move the step index within the table: FALSE. Any other: FALSE.
Boolean_t StepZoomFactor(int32_t Key, double *Factor, double Minimum, double Maximum);
// Factor 1 and step index 2 (translate mode sets its own).
void ResetZoomFactor();
double CurrentZoomStep();

// The state back to its start (tests, engine start).
void ResetMouseInteractionState();
