// The option parsers of the layout, stylesheet and colour-map commands and
// of the commands that layouts and stylesheets are made of: OPENLAYOUT,
// SAVELAYOUT, NEWLAYOUT, READSTYLESHEET, WRITESTYLESHEET, SETSTYLEBASE,
// CREATENEWFRAME, ATTACHDATASET, DELETEXYMAPS, CONTOURLEVELS NEW,
// RAWCOLORMAP and COLORMAPCONTROL RESETTOFACTORY.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/macro/RawData.h"

#include <cstdint>

// TRUE when Action is one of the commands above; *Result is then the
// parser's result.
Boolean_t DispatchLayoutActionCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                      int32_t Action, RawData_pa RawData, Boolean_t *Result);

// Lets start-up open the layout and read the stylesheet that the command
// line names.
void InstallLayoutStartupActions();
