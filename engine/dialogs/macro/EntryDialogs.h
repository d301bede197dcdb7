// The nine modal questions (dialogs 112 to 120): a value, a data-set file
// name, a text, index skips, an index range, one to three variables and a
// symbol character. The openers (engine/gui/FileDialogs.h) fill the entry
// parameter block and run the dialog; the controllers here fill, check and
// end it through EndEntryDialog.
#pragma once

#include "engine/gui/DialogWindows.h"

#include <cstdint>

void EnterValueModalDialogCallback(int32_t Event);
void EnterDataSetModalDialogCallback(int32_t Event);
void EnterStringModalDialogCallback(int32_t Event);
void EnterIJKSkipModalDialogCallback(int32_t Event);
void EnterRangeModalDialogCallback(int32_t Event);
void EnterTwoVarModalDialogCallback(int32_t Event);
void EnterThreeVarModalDialogCallback(int32_t Event);
void EnterVariableModalDialogCallback(int32_t Event);
void EnterCharSymModalDialogCallback(int32_t Event);

// Templates 3642 to 3713.
void AddEntryDialogResources(win::ResourceTable *Table);
// The templates added, the nine launchers registered, and dialog 113 made
// the layout writer's question for a data-set file name.
void InstallEntryDialogs();
