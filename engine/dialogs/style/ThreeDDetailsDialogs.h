// The 3D Details (73) and 2D Draw Order (74) panels: view details of the
// current frame set value by value through SetValue, each change recorded.
#pragma once

#include "engine/StateChangeCodes.h"
#include "engine/ZynTypes.h"
#include "engine/macro/SetValueInterface.h"

#include <cstdint>

// ---- 3D Details (73) ---------------------------------------------------------------

void UpdateThreeDDialog(Boolean_t Force);
void DropThreeDDialog();
// GLOBALTHREED SubKeyword = Value, or the value of a text field, recorded.
SetValueReturnCode_e SetGlobalThreeDValue(ArbParam_t Value, int32_t SubKeyword);
SetValueReturnCode_e SetGlobalThreeDFromField(ControlId_t Field, int32_t SubKeyword);
// Steps the minimum (Min TRUE) or maximum Z clip when the result stays
// within 0 and 1.
void ShiftZClip(Boolean_t Min, double Step);
// The light-source ball of the dialog, with the highlight where the light
// comes from.
void DrawLightSourceBall();
// The ball's mouse input: press and drag set the light direction, release
// records it and redraws.
void LightSourceBallMouse(int32_t X, int32_t Y, int32_t Button, int32_t Event, Boolean_t Shift,
                          Boolean_t Alt, Boolean_t Ctrl);
// The ball's keys while it has the focus: an arrow moves the light as a
// drag of the ball does, by a tenth of the ball's radius towards the
// arrow (a press at that point of the ball and its release), so the
// direction is set, recorded and drawn on the drag's own road. FALSE for
// any other key.
Boolean_t LightSourceBallKey(uint32_t VirtualKey, Boolean_t Shift, Boolean_t Ctrl);
void ThreeDDialogCallback(int32_t Event);
void ThreeDDialogStateListener(StateChange_e Code, ArbParam_t Detail);

// ---- 2D Draw Order (74) --------------------------------------------------------------

void UpdateTwoDDialog(Boolean_t Force);
void DropTwoDDialog();
void SetTwoDDrawOrder(int32_t Order);
void TwoDDialogCallback(int32_t Event);
void TwoDDialogStateListener(StateChange_e Code, ArbParam_t Detail);

void InstallThreeDDetailsDialogs();
