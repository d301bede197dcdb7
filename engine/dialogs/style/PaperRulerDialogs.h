// The Paper Setup dialog (153) and the Ruler/Grid dialog (154). Both edit
// one working copy of the paper record, taken when either opens (they are
// never up together), and apply it through SetValue on OK; Cancel drops it.
#pragma once

#include "engine/ZynTypes.h"
#include "platform/win/Win.h"

#include <cstdint>

void PaperDialogCallback(int32_t Event);
// Width and height of the working paper, in its ruler unit.
void ShowPaperDimensions();
// "Dimensions (cm)", "(inches)" or "(points)", by the working ruler unit.
void ShowPaperUnits();
void UpdatePaperFillColor();

void RulerGridDialogCallback(int32_t Event);
void UpdateRulerGridSensitivity();
void ApplyRulerGridDialog();
// Spacing value to list position; values the list lacks give the
// position shown for them (0 for the grid, "1 in" for the ruler).
int32_t GridSpacingToMenuItem(int32_t Spacing);
int32_t RulerSpacingToMenuItem(int32_t Spacing);

// A new paper size or orientation: the frames are offered a fit to the
// paper, the work area is fitted to it and the page redrawn.
void ApplyPaperChange();

void AddPaperRulerResources(win::ResourceTable *Table);
void InstallPaperRulerDialogs();
