// The loaded macro program: the main command list and the macro functions
// a file defined, with the lookup of a function by name. The loader fills
// them; the interpreter runs them.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/HeapString.h"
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

// ---- Macro functions -------------------------------------------------------

// The first function whose name equals Name ignoring case; functions
// without a name are skipped. NULL when none.
MacroFunction_s *FindMacroFunction(const char *Name);
// Unlinks Function from the list and frees it.
void DeleteMacroFunction(MacroFunction_s *Function);
// Frees every node of the list with its text and RAWDATA.
void FreeMacroCommandList(MacroCommandList *First);
