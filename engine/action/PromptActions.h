// The actions that ask the user for a value and store it in a macro
// variable, the add-on actions, and the option parsers of their macro
// commands. Restricted files refuse all of them (ActionDispatch.h).
#pragma once

#include "engine/ZynTypes.h"
#include "engine/macro/RawData.h"

#include <cstdint>

// The entered text goes to VarName; FALSE, the variable unchanged, when the
// user cancels. Instructions may hold backslash-n pairs for line breaks.
Boolean_t Action_PromptForTextString(const char *VarName, const char *Instructions);
// VarName receives "YES" or "NO"; the question is Instructions, or "Are You
// Sure?" without them.
Boolean_t Action_PromptForYesNo(const char *VarName, const char *Instructions);
// VarName receives the chosen file name, or an empty text when the user
// cancels (which still succeeds).
Boolean_t Action_PromptForFileName(const char *VarName, const char *DialogTitle,
                                   const char *DefaultFName, const char *FileFilter);

// AddOnStyle: V7STANDARD 1 or V7ACTIVEX 2.
Boolean_t Action_LoadAddOn(const char *LibraryName, const char *InitFunction, int32_t AddOnStyle);

// GETUSERINPUT, PROMPTFORTEXTSTRING and PROMPTFORYESNO.
Boolean_t ParsePromptForTextCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                    int32_t Action);
Boolean_t ParsePromptForFileNameCommand(const char **Cursor, int32_t Line, const char *CommandText);
Boolean_t ParseLoadAddOnCommand(const char **Cursor, int32_t Line, const char *CommandText);
// The RAWDATA block, when given, is added to COMMAND after a blank and a
// line feed.
Boolean_t ParseAddOnCommand(const char **Cursor, int32_t Line, const char *CommandText,
                            RawData_pa RawData);
