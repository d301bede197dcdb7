// The option parsers of the layout, stylesheet and colour-map commands and
// of the commands that layouts and stylesheets are made of: OPENLAYOUT,
// SAVELAYOUT, NEWLAYOUT, READSTYLESHEET, WRITESTYLESHEET, SETSTYLEBASE,
// CREATENEWFRAME, ATTACHDATASET, CONTOURLEVELS NEW,
// RAWCOLORMAP and COLORMAPCONTROL RESETTOFACTORY.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/action/Stylesheets.h"
#include "engine/base/StringList.h"
#include "engine/macro/RawData.h"

#include <cstdint>

// TRUE when Action is one of the commands above; *Result is then the
// parser's result.
Boolean_t DispatchLayoutActionCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                      int32_t Action, RawData_pa RawData, Boolean_t *Result);

// Lets start-up open the layout and read the stylesheet that the command
// line names.
void InstallLayoutStartupActions();

// The actions: each does the work and, when it succeeded while a macro is
// recorded, records the command that repeats it. Instructions (may be NULL)
// replace the layout's data loads and are recorded with the command.
Boolean_t Action_OpenLayout(const char *FileName, const StringList_s *Instructions,
                            Boolean_t Append);
// ConfirmOverwrite: an existing file is replaced only when the user agrees.
Boolean_t Action_SaveLayout(const char *FileName, Boolean_t UseRelativePaths, Boolean_t Compress,
                            Boolean_t ConfirmOverwrite = false);
Boolean_t Action_NewLayout();
// Whether a data set of a frame has changes that its files do not hold.
Boolean_t AnyDataSetRequiresSaving();
Boolean_t Action_WriteStylesheet(const char *FileName, const StyleIncludeFlags &Flags);
Boolean_t Action_ReadStylesheet(const char *FileName, const StyleIncludeFlags &Flags);
