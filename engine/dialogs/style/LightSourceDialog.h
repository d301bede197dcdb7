// The 3D Light-Source Color panel (dialog 155): the dark and light end of
// the shading ramp of 3D surfaces, set by six sliders or reset from a basic
// colour, with a row of swatches that shows the ramp. Every change is one
// COLORSPECTRUM SetValue and applies at once.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/StateChange.h"
#include "engine/settings/StyleCore.h"
#include "platform/win/Win.h"

#include <cstdint>

void LightSourceDialogCallback(int32_t Event);
void UpdateLightSourceDialog(Boolean_t Force);
void DropLightSourceDialog();
void LightSourceDialogStateListener(StateChange_e Code, ArbParam_t Detail);
// Component: MacroOption_R, _G or _B.
void SetLightSourceComponent(Boolean_t DarkEnd, int32_t Value, int32_t Component);
void ShowLightSourceSliders();
void DrawColorSwatches();
// The two ramp ends that a reset to basic colour Color (0 .. 15) gives.
void RampedColorPair(int32_t Color, RGB_s *Dark, RGB_s *Light);

void AddLightSourceResources(win::ResourceTable *Table);
void InstallLightSourceDialog();
void ResetLightSourceDialog();
