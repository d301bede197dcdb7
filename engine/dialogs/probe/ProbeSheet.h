// The probe results sheet (134): the values and the zone or XY-map details
// of the latest probe, opened by the first probe made with the probe mouse
// mode and refreshed by every later one.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// The probe mode's callback: shows the record (NULL: nothing valid).
void ProbeModeCallback(ArbParam_t Record);
void ProbeSheetCallback(int32_t Event);
void FillProbeSheet();
void RefillProbeSheet();
void DropProbeSheet();

void InstallProbeSheet();
// Drops the sheet and frees its window (tests).
void ResetProbeSheet();
