// The colour-map file: the contour colour map written as a small macro
// file (header, raw map when in use, the spectrum and the base map's
// control points) and read back through the restricted macro reader, which
// runs only its colour-map commands.
#pragma once

#include "engine/ZynTypes.h"

// Writes the file beside its target and renames it over it, so a failed
// write keeps an older file of that name. FALSE after a message.
Boolean_t WriteColorMapFile(const char *FileName);
// Runs the file as a colour-map file; the style base is CONFIG afterwards,
// whether the file could be read or not. FALSE after a message.
Boolean_t LoadColorMapFile(const char *FileName);

// While a macro is recorded, the whole base colour map as the colour-map
// file holds it (spectrum, reset to factory, every control point of the
// base map); the end of a drag in the ColorMap dialog records this once.
// TRUE when nothing is recorded.
Boolean_t RecordColorMapCommand();

// The name of the colour-map file last written or read ("" for none).
const char *CurrentColorMapFileName();

// Forgets the remembered name (tests).
void ResetColorMapFiles();
