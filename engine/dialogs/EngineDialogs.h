// The start-up registration of the engine's dialog families: their
// launchers, the $!LAUNCHDIALOG entry points, the menu operations and the
// hooks they fill in the lower layers. Run once by the start-up's upper
// layer step (libzyn.cpp and the in-process test hosts).
#pragma once

void InstallEngineDialogs();
