// The interaction layer's one entry at start-up: it puts the pick list,
// hit testing and picking into the service tables of the layers below
// (frames, rendering, the window framework, the action layer). The
// start-up hook of engine/gui/EngineStart.h runs it.
#pragma once

// Installs the interaction services over the stand-ins of the lower layers.
// Run after the lower layers installed their own services; running it again
// installs the same services again.
void InstallInteraction();
