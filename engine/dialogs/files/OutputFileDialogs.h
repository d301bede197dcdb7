// The layout, stylesheet, colour-map, printing and export commands of the
// File menu family, installed together.
#pragma once

void InstallOutputFileDialogs();
// Back to the start (tests).
void ResetOutputFileDialogs();
