// The single entry of every mouse and key event of the work area, and the
// mouse modes: switching a mode installs its handlers, cursor and point
// callbacks and finishes what the old mode left under way. The handlers
// themselves belong to the interaction code, which installs them through
// MouseModeServices_s.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"
#include "engine/gui/MouseModeServices.h"

// The work area's one event record, passed to the mode's handlers.
extern MouseEvent_t WorkAreaEvent;

using ProbeCallback_pf = void (*)(ArbParam_t PickedData);
using ExtractCallback_pf = Boolean_t (*)(int32_t NumPts, double *X, double *Y);

void DispatchWorkAreaEvent(int32_t X, int32_t Y, int32_t Button, int32_t Event, Boolean_t Shift,
                           Boolean_t Alt, Boolean_t Ctrl);
void SetMouseMode(int32_t Mode);
void SetMouseModeHandlers(int32_t CursorKind, MouseButtonHandler_pf Button,
                          MouseMotionHandler_pf Motion, MouseKeyHandler_pf Key);
// Handlers for buttons 2 and 3 (MOUSEBUTTON2MODE and MOUSEBUTTON3MODE).
void SetMouseButtonHandler(int32_t Button, MouseButtonHandler_pf Handler);
void LeaveMouseMode();
void ResetIncompleteMouseMode(int32_t Mode);
Boolean_t InstallProbeCallback(ProbeCallback_pf Callback);
Boolean_t InstallExtractCallback(ExtractCallback_pf Callback);
ProbeCallback_pf CurrentProbeCallback();
ExtractCallback_pf CurrentExtractCallback();

void ResetMouseDispatch();
