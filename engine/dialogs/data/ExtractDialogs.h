// Extract Streamtraces (65), Extract DataPoints (66), Extract FE-Boundary
// (68) and Extract Iso-Surfaces (69): parts of the current plot turned into
// new zones or data files.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

void ExtractStreamDialogCallback(int32_t Event);
void ExtractDataDialogCallback(int32_t Event);
void ExtractFEBoundDialogCallback(int32_t Event);
void ExtractIsoSurfaceDialogCallback(int32_t Event);
void UpdateExtractFEBoundDialog(Boolean_t Init);

// The extraction callbacks of the line and points mouse modes: the finished
// points become the polyline of dialog 66, which opens.
Boolean_t ExtractLineCallback(int32_t NumPts, double *X, double *Y);
Boolean_t ExtractPointsCallback(int32_t NumPts, double *X, double *Y);

void InstallExtractDialogs();
// The remembered choices and points back to their start (tests).
void ResetExtractDialogs();
