// The IJK-Blanking and Value-Blanking panels (dialogs 39 and 40), opened
// from the Style menu.
#pragma once

#include "engine/ZynTypes.h"

// Whether the IJK range fields are typed as indices (else as percentages);
// kept for the life of the engine.
extern Boolean_t IJKBlankByIndex;

// Resources and launchers.
void InstallBlankDialogs();
// Drops both panels and forgets the entry mode (tests).
void ResetBlankDialogs();
