// The frame-wide scatter dialogs of 2D and 3D frames (GLOBALSCATTER): the
// Scatter Size/Font panel (dialog 84) and the Reference Scatter Symbol
// dialog (85), which edits a copy that OK applies.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/StateChange.h"
#include "platform/win/Win.h"

#include <cstdint>

void GlobalScatDialogCallback(int32_t Event);
void GlobalScatDialogStateListener(StateChange_e Code, ArbParam_t Detail);
void UpdateGlobalScatDialog(Boolean_t Force);
// The two size fields: RELATIVESIZE in the unit in use, the automatic size
// in the other.
void FillGlobalScatSizes();
void UpdateGlobalScatSensitivity();
void DropGlobalScatDialog();
// A warning when no active zone sizes its symbols by the variable.
void WarnUnusedScatterSizingVar();

void RefScatSymbolDialogCallback(int32_t Event);
void FillRefScatSymbolDialog();
void ApplyRefScatSymbolDialog();
void SetRefScatSymbolSensitivity(Boolean_t Show);
// Selects the shape list's entry of the working copy's shape.
void SelectSymbolShapeEntry();

void AddScatterDialogResources(win::ResourceTable *Table);
void InstallScatterDialogs();
