// The option parsers of SETFIELDVALUE, PAUSE, DELAY, GETCURFRAMENAME and
// ADDMACROPANELTITLE (the actions are in Actions.h); the actions and parsers
// that fill macro variables from field values and variable names.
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

// Stores the value (15 significant digits) of point Index of variable Var in
// zone Zone (all 1-based) in the macro variable VarName. Never recorded.
Boolean_t Action_GetFieldValue(int32_t Zone, int32_t Var, int32_t Index, const char *VarName);
// Stores the 1-based number of the first variable whose name or
// alternative matches Name in the macro variable VarName.
Boolean_t Action_GetVarOffsetByName(const char *VarName, const char *Name);
Boolean_t ParseGetFieldValueCommand(const char **Cursor, int32_t Line, const char *CommandText);
Boolean_t ParseGetVarNumByNameCommand(const char **Cursor, int32_t Line, const char *CommandText);
