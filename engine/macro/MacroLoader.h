// The macro loader: reads a whole macro file, with the files it includes,
// into the main command list and the macro functions it defines, before
// anything runs. Also the macro-function records and their lookup by name,
// and the titles of the quick-macro panel. Running the lists is
// MacroInterpreter.h.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/HeapString.h"
#include "engine/base/StringList.h"
#include "engine/macro/RawData.h"

#include <cstdint>
#include <memory>

// One loaded command. A node owns the rest of its list (Next), which is
// freed without recursion.
struct MacroCommandNode_s {
  UniqueHeapString Text;     // the compressed command
  Byte_t Breakpoint = 0;     // set by the macro viewer
  int32_t LineNumber = 0;    // where the command began in its file
  int16_t CommandNumber = 0; // position in its list, from 1
  UniqueRawData RawData;
  MacroCommandNode_s *Previous = nullptr;
  std::unique_ptr<MacroCommandNode_s> Next;

  MacroCommandNode_s() = default;
  MacroCommandNode_s(const MacroCommandNode_s &) = delete;
  MacroCommandNode_s &operator=(const MacroCommandNode_s &) = delete;
  ~MacroCommandNode_s();
};
using MacroCommandList = std::unique_ptr<MacroCommandNode_s>;

struct MacroFunction_s {
  Boolean_t Retain = false;           // survives the loading of another file
  Boolean_t ShowInMacroPanel = false; // offered in the quick-macro panel
  char Mnemonic = '\0';
  UniqueHeapString Name; // NULL until the definition gave one
  MacroCommandList Commands;
  std::unique_ptr<MacroFunction_s> Next;

  MacroFunction_s() = default;
  MacroFunction_s(const MacroFunction_s &) = delete;
  MacroFunction_s &operator=(const MacroFunction_s &) = delete;
  ~MacroFunction_s();
};

// ---- Module state ----------------------------------------------------------

// The main command list and the functions in order of definition.
extern MacroCommandList MainMacroCommands;
extern std::unique_ptr<MacroFunction_s> MacroFunctions;
// Titles added by ADDMACROPANELTITLE; NULL until the first.
extern StringList_pa MacroPanelTitles;
// The header version of the main file of the last load.
extern int32_t LoadedMacroFileVersion;
// TRUE when the last load, or the flow check after it, failed.
extern Boolean_t LastMacroLoadFailed;
// TRUE while the configuration file is read and run: only style settings
// and macro variables are allowed.
extern Boolean_t MacroConfigFileMode;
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

// The first function whose name equals Name ignoring case; functions
// without a name are skipped. NULL when none.
MacroFunction_s *FindMacroFunction(const char *Name);
// Frees the main list, then every function that is not retained, or every
// function when All is set. The call levels start over at the (empty) main
// list.
void FreeMacroFunctions(Boolean_t All);
// Unlinks Function from the list and frees it.
void DeleteMacroFunction(MacroFunction_s *Function);
// Frees every node of the list with its text and RAWDATA.
void FreeMacroCommandList(MacroCommandList *First);

// ---- Quick-macro panel titles ----------------------------------------------

Boolean_t AppendMacroPanelTitle(const char *Title);
void FreeMacroPanelTitles();
