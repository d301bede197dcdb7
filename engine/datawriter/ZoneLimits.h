// The size limit every zone keeps, wherever it is made: read from a file,
// created by a command or written by an add-on or an outside program. The
// writer core and the data model share this one definition.
#pragma once

#include <cstdint>

// The largest index and number of points of a zone, and so of the value
// array of one zone and variable.
constexpr int64_t MaxZonePoints = 2147483646;
