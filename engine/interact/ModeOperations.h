// The operations the mouse-mode handlers share: the dialogs a mode opens
// and what a drag hands them, the probe mode's hooks, the redraw, snap and
// escape keys and the status-line coordinates. The handlers themselves are
// in MouseModes.* and CreateModes.*.
#pragma once

#include "engine/data/ValueLimits.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/interact/RubberBand.h"
#include "engine/settings/StyleCore.h"

// Keys the handlers take.
constexpr int32_t ModeKey_Escape = 27;
constexpr int32_t ModeKey_CtrlR = 18;

// Dialogs the mouse modes open, by number.
constexpr int32_t GroupSelectDialogNumber = 121;
constexpr int32_t TextDialogNumber = 151;
constexpr int32_t CreateCircularZoneDialogNumber = 46;
constexpr int32_t CreateRectZoneDialogNumber = 47;

// What a drag hands to the dialog it opens: the Group Select region (paper
// inches), the rectangular zone's corners or the circular zone's centre
// and radius (grid units). The dialog reads it when it opens.
struct MouseDialogRequest_s {
  Rect_s Region = {0, 0, 0, 0};
  double CentreX = 0.0, CentreY = 0.0, Radius = 0.0;
};
extern MouseDialogRequest_s MouseDialogRequest;
// Opens the dialog through its registered launcher; without one the user
// is told that Name is not available.
void LaunchMouseDialog(int32_t Number, const char *Name);
// A dialog that takes each request itself, whether it is open or not (the
// zone dialogs refill their open window); LaunchMouseDialog calls it in
// place of the launcher. NULL removes it.
using MouseRequestHandler_pf = void (*)();
void InstallMouseRequestHandler(int32_t Number, MouseRequestHandler_pf Handler);

// What the probe mode hands its results to, and whether XY probes run
// along an X axis; the probe windows install them. Until then a probe in
// that mode reaches no one and XY probes run along X.
struct ProbeModeHooks_s {
  ProbeCallback_pf Callback = nullptr;
  Boolean_t (*AlongX)() = nullptr;
};
void InstallProbeModeHooks(ProbeModeHooks_s Hooks);
const ProbeModeHooks_s &ProbeModeHooks();

Boolean_t HandleRedrawKey(const MouseEvent_t *Event);
Boolean_t HandleSnapKey(MouseEvent_t *Event, XorOutline_pf Outline);
Boolean_t CancelDragOnEscape(MouseEvent_t *Event, XorOutline_pf Outline);
void ShowCursorCoordinates(const MouseEvent_t *Event, CoordSys_e CoordSys, Boolean_t CtrlSnaps,
                           Boolean_t ShowX, Boolean_t ShowY);
// An outline drag: the press starts it (no outline shown yet, the drag
// active); each drag step moves the outline and shows the cursor position.
void BeginOutlineDrag(MouseEvent_t *Event);
void FollowOutlineDrag(MouseEvent_t *Event, XorOutline_pf Outline, CoordSys_e CoordSys,
                       Boolean_t CtrlSnaps);
// The cursor position on the status line while a line is entered: in the
// coordinate system of the polyline under construction, in grid
// coordinates for the termination, extraction and point-list modes.
void ShowPolylinePosition(const MouseEvent_t *Event);
// The motion handler that only shows status-line coordinates.
void ShowCoordinatesMotion(MouseEvent_t *Event);
// Letters as the handlers compare them.
int32_t KeyUpper(int32_t Code);

// The coordinate system of the text defaults.
CoordSys_e TextDefaultsCoordSys();
