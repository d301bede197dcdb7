// Runs the action commands of macros: the dispatch table from the action
// number to its option parser, the parsers, and the commands refused while
// a layout, stylesheet, colour map or the paste buffer runs.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/macro/RawData.h"

#include <cstdint>

// Hands the rest of an action command (Cursor after the action number) to
// the option parser of Action. An action without a parser reports "Action
// command not available yet." and fails.
Boolean_t DispatchMacroActionCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                     int32_t Action, RawData_pa RawData, Boolean_t AllowDuplicates,
                                     int32_t FrameBase);

// Puts the dispatcher and the recorder into the macro language (engine
// start-up).
void InstallActionLayer();
