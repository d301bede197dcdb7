// The frame-wide style dialogs of field plots: their templates, launchers,
// menu commands and the frame layer's contour-variable service.
#pragma once

void InstallStyleDialogs();
// Module state back to its start (tests).
void ResetStyleDialogs();
