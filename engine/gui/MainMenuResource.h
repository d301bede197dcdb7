// The engine's resources: the main menu bar and its accelerator table
// (resource 3407) and the main window's title, registered as the module
// "libzyn".
#pragma once

#include "platform/win/Menu.h"
#include "platform/win/Resources.h"

#include <cstdint>
#include <vector>

constexpr int32_t MainMenuResource = 3407;
constexpr const char *EngineModuleName = "libzyn";

win::MenuTemplate MainMenuTemplate();
std::vector<win::ACCEL> MainMenuAccelerators();
win::HINSTANCE RegisterEngineResources();
// The dialog families add their templates through this at start-up: the
// engine's table is registered again with every adder's resources.
void AddEngineResourceAdder(void (*Add)(win::ResourceTable *Table));
