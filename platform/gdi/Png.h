// Saving a surface as a PNG file (8-bit RGB), for people to look at: dialog
// screenshots and test drawings written into the build folder; and the same
// bytes in memory, for pictures handed to other programs.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/gdi/Surface.h"

#include <string>

namespace gdi {

// Writes the surface to Path, replacing any file there only once the new
// one is complete. On failure returns FALSE and sets *Error.
PLATFORM_API bool SavePng(const Surface &Pixels, const std::string &Path, std::string *Error);

// The surface as the bytes of a PNG file (8-bit RGB); empty when the
// surface is empty or cannot be encoded.
PLATFORM_API std::string EncodePng(const Surface &Pixels);

} // namespace gdi
