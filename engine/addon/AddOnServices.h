// Wiring the add-on layer into the engine.
#pragma once

// Puts the add-on layer into the engine's services (libzyn.so's start).
void InstallAddOnServices();
