// The module the engine's resources are looked up in, and the resources of
// the window framework's own windows (FrameworkTemplates.h).
#pragma once

#include "engine/gui/FrameworkTemplates.h"
#include "platform/win/Win.h"

// The module the engine's resources are looked up in ("libzyn"). When no
// table is registered yet, the first call registers the engine's one
// (RegisterEngineResources).
win::HINSTANCE EngineResourceModule();
