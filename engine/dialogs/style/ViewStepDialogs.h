// The Translate/Magnify panel (143) and the 3D Rotate panel (144): modeless
// panels that move, magnify and rotate the current frame's view in steps
// and act at once. Their step sizes are the interface values the mouse
// tools for translating and rotating share.
#pragma once

#include "engine/StateChangeCodes.h"
#include "engine/ZynTypes.h"
#include "platform/win/Resources.h"

#include <cstdint>

void TranslateDialogCallback(int32_t Event);
void UpdateTranslateDialog(Boolean_t Force);
void DropTranslateDialog();
void TranslateDialogStateListener(StateChange_e Code, ArbParam_t Detail);
// The kept magnification in its field.
void ShowTranslateMagnification();
// SCALE STEPSIZE (Magnification TRUE) or TRANSLATION STEPSIZE, in percent.
void ShowTranslateStepSizes(Boolean_t Magnification);
// INTERFACE Sub1 Sub2 = Value through SetValue.
void SetInterfaceValue(double Value, int32_t Sub1, int32_t Sub2);
// The magnification the panel keeps (1 before it was filled).
double TranslateDialogMagnification();

void Rotate3DDialogCallback(int32_t Event);
void UpdateRotate3DDialog(Boolean_t Force);
void DropRotate3DDialog();
void Rotate3DDialogStateListener(StateChange_e Code, ArbParam_t Detail);
// Each shows its values only while the panel exists.
void UpdateRotate3DAngles();
void ShowRotate3DOrigin();
void ShowRotate3DStepSize();
// Puts the mouse in a rotation tool of the stored rotation kind unless one
// of that kind is active already.
void MatchRotateMouseMode();
// The three view angles in degrees, recorded; the frame is redrawn.
void SetRotate3DAngles(double Psi, double Theta, double Alpha);
// View > 3D Rotate...: the mouse tool matched, then the panel.
void LaunchRotate3DDialog();

void AddViewStepResources(win::ResourceTable *Table);
void InstallViewStepDialogs();
void ResetViewStepDialogs();
