// The Contour Variable panel (dialog 79), which picks the variable the
// current frame contours, and the Contour Line Mode panel (dialog 80), which
// sets how contour lines are dashed. Every change is one GLOBALCONTOUR value.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/StateChange.h"
#include "platform/win/Win.h"

#include <cstdint>

// Opens the Contour Variable panel, except while a macro command runs.
void LaunchContourVarDialog();
void DropContourVarDialog();
void UpdateContourVarDialog(Boolean_t Force);
void ContourVarDialogCallback(int32_t Event);
void ContourVarStateListener(StateChange_e Code, ArbParam_t Detail);

void LaunchContLineModeDialog();
void DropContLineModeDialog();
void UpdateContLineModeDialog(Boolean_t Force);
// The skip field only for SKIPTOSOLID; the pattern length for either
// dashed mode.
void SetContLineModeSensitivity(int32_t Mode);
void ContLineModeDialogCallback(int32_t Event);
void ContLineModeStateListener(StateChange_e Code, ArbParam_t Detail);

void AddContourVarLineModeResources(win::ResourceTable *Table);
void InstallContourVarLineModeDialogs();
