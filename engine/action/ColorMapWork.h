// The work of the colour-map actions, kept apart from the command layer's
// headers: the colour maps' header and the RAWDATA reader's each name the
// raw map's size.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/settings/StyleCore.h"

#include <cstdint>

// REDISTRIBUTECONTROLPOINTS, COPYSTANDARD (of StandardMap) or RESETTOFACTORY
// (the current map kind, then the basic colours), logged by their names;
// FALSE after the colour maps' message.
Boolean_t ChangeContourColorMap(int32_t Op, int32_t StandardMap);
Boolean_t InstallRawColorMapValues(int32_t NumEntries, const RGB_s *RGBValues);
