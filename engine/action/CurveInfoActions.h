// The curve information of an XY map written to a text file from a
// command: the action with its record and the option parser of
// $!WRITECURVEINFO. The text itself comes from the XY curve processor.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// Writes the curve information of XY map Map (1-based) in Mode (9 the fit
// coefficients, 10 the curve's points) to FileName; records
// $!WRITECURVEINFO on success.
Boolean_t Action_WriteCurveInfo(const char *FileName, int32_t Map, int32_t Mode);

// $!WRITECURVEINFO "file" SOURCEMAP = n [CURVEINFOMODE = COEFFICIENTS |
// CURVEPOINTS]
Boolean_t ParseWriteCurveInfoCommand(const char **Cursor, int32_t Line, const char *CommandText);
