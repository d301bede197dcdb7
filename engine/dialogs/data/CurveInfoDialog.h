// XY-Plot Curve Information (50): one active XY map's axis variables and
// zone, the details of its curve fit, and the two writes of the fit's
// coefficients or its curve points to a text file.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

void CurveInfoDialogCallback(int32_t Event);

void InstallCurveInfoDialog();
// The remembered map back to none (tests).
void ResetCurveInfoDialog();
