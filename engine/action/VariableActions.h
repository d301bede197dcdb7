// The option parsers of SETFIELDVALUE, PAUSE, DELAY, GETCURFRAMENAME and
// ADDMACROPANELTITLE (the actions are in Actions.h).
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

Boolean_t ParseSetFieldValueCommand(const char **Cursor, int32_t Line, const char *CommandText);
Boolean_t ParsePauseCommand(const char **Cursor, int32_t Line, const char *CommandText);
Boolean_t ParseDelayCommand(const char **Cursor, int32_t Line, const char *CommandText);
Boolean_t ParseGetCurFrameNameCommand(const char **Cursor, int32_t Line, const char *CommandText);
Boolean_t ParseAddMacroPanelTitleCommand(const char **Cursor, int32_t Line,
                                         const char *CommandText);
Boolean_t ParseSetDataSetTitleCommand(const char **Cursor, int32_t Line, const char *CommandText);
