// Streamtraces from commands: the Streamtrace action (add, delete, the
// termination line, the delta time) with its record, and the option
// parser of $!STREAMTRACE.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/render/Streamtraces.h"

#include <cstdint>

// The RAWDATA block of a command (engine/macro/RawData.h).
struct RawDataBlock_s;

// Op: a StreamtraceOp_e. ADD: NumPts streams from *Position (a rake from
// its start to its second position when NumPts > 1). DELETERANGE: the
// streams RangeStart to RangeEnd (1-based). SETTERMINATIONLINE: NumPts
// x, y pairs of TermLinePoints. Reserved set draws added streams at once.
Boolean_t Action_Streamtrace(int32_t Op, int32_t NumPts, const StreamtracePosition *Position,
                             int32_t RangeStart, int32_t RangeEnd, ArbParam_t Reserved,
                             const double *TermLinePoints);

Boolean_t ParseStreamtraceCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                  RawDataBlock_s *RawData);
