// Wiring the add-on layer into the engine.
#pragma once

#include "engine/gui/HelpTopics.h"

#include <vector>

// What the About Add-Ons dialog lists: the loaded add-ons in list order.
std::vector<AddOnSummary_s> AddOnSummaries();

// Puts the add-on layer into the engine's services (libzyn.so's start).
void InstallAddOnServices();
