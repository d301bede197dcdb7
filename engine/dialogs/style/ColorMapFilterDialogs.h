// The ColorMap Adjustments panel (dialog 82: reverse, cycles, zebra bands)
// and the ColorMap Overrides panel (dialog 81: up to 16 ranges of contour
// bands with a colour of their own). Every change is one GLOBALCONTOUR
// COLORMAPFILTER value of the current frame.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/StateChange.h"
#include "platform/win/Win.h"

#include <cstdint>

void LaunchCMapAdjustDialog();
void DropCMapAdjustDialog();
void UpdateCMapAdjustDialog(Boolean_t Force);
void CMapAdjustDialogCallback(int32_t Event);
void CMapAdjustStateListener(StateChange_e Code, ArbParam_t Detail);
// The transparent box by zebra shading; the zebra colour by zebra shading
// without transparency.
void SetZebraSensitivity();

void LaunchCMapOverridesDialog();
void DropCMapOverridesDialog();
void UpdateCMapOverridesDialog(Boolean_t Force);
void CMapOverridesDialogCallback(int32_t Event);
void CMapOverridesStateListener(StateChange_e Code, ArbParam_t Detail);
void SetCMapOverridesSensitivity(Boolean_t Use);
void SetOverrideBandSensitivity(Boolean_t Active);
void ShowOverrideLevelNumbers();

// The 0-based override the overrides panel shows; kept while the engine
// runs.
int32_t CMapOverrideBand();

void AddColorMapFilterResources(win::ResourceTable *Table);
void InstallColorMapFilterDialogs();
// The shown override back to the first (tests).
void ResetColorMapFilterDialogs();
