// The animation dialogs: zones, mappings, contour levels, planes, blanking boxes
// and streamtrace time marks, optionally into a movie file.
// Installed once at start by InstallEngineDialogs.
#pragma once

void InstallAnimateDialogs();
