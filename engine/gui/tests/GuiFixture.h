// The fixture of the window-framework tests (engine/gui/testing).
#pragma once

#include "engine/gui/testing/GuiFixture.h"
