// The macro loader: reads a whole macro file, with the files it includes,
// into the main command list and the macro functions it defines, before
// anything runs, and the titles of the quick-macro panel. The lists
// themselves are MacroProgram.h; running them is MacroInterpreter.h.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/HeapString.h"
#include "engine/base/StringList.h"
#include "engine/macro/MacroProgram.h"

#include <cstdint>
#include <memory>

// ---- Module state ----------------------------------------------------------

// Titles added by ADDMACROPANELTITLE; NULL until the first.
extern StringList_pa MacroPanelTitles;
// The header version of the main file of the last load.
extern int32_t LoadedMacroFileVersion;
// TRUE when the last load, or the flow check after it, failed.
extern Boolean_t LastMacroLoadFailed;
// Counts the frees of the loaded lists. A run that finds it changed after a
// command (an action that ran another macro file) stops: its commands are
// gone.
extern uint32_t MacroListGeneration;

// ---- Loading ---------------------------------------------------------------

// Reads the file at Path (standard input when NULL) with its includes.
// RedefinitionCheck: a function defined again replaces the earlier one
// after a warning. QuickMacroFile: only function definitions and panel
// titles are allowed, and the functions are retained and shown in the
// panel. TRUE when everything was read.
Boolean_t LoadMacroFile(const char *Path, Boolean_t RedefinitionCheck, Boolean_t QuickMacroFile);

// ---- Macro functions -------------------------------------------------------

// Frees the main list, then every function that is not retained, or every
// function when All is set. The call levels start over at the (empty) main
// list.
void FreeMacroFunctions(Boolean_t All);
// ---- Quick-macro panel titles ----------------------------------------------

Boolean_t AppendMacroPanelTitle(const char *Title);
void FreeMacroPanelTitles();
