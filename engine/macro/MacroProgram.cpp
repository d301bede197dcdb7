#include "engine/macro/MacroProgram.h"

#include "engine/base/TextScan.h"

MacroCommandList MainMacroCommands;
std::unique_ptr<MacroFunction_s> MacroFunctions;

MacroCommandNode_s::~MacroCommandNode_s() {
  // Unlink the rest of the list one node at a time: a list of many
  // thousand commands must not free itself by recursion.
  MacroCommandList next = std::move(Next);
  while (next)
    next = std::move(next->Next);
}

MacroFunction_s::~MacroFunction_s() {
  std::unique_ptr<MacroFunction_s> next = std::move(Next);
  while (next)
    next = std::move(next->Next);
}

MacroFunction_s *FindMacroFunction(const char *Name) {
  for (MacroFunction_s *function = MacroFunctions.get(); function; function = function->Next.get())
    if (function->Name && ustrcmp(function->Name.get(), Name) == 0)
      return function;
  return nullptr;
}

void DeleteMacroFunction(MacroFunction_s *Function) {
  for (std::unique_ptr<MacroFunction_s> *link = &MacroFunctions; *link; link = &(*link)->Next) {
    if (link->get() == Function) {
      *link = std::move(Function->Next);
      return;
    }
  }
}

void FreeMacroCommandList(MacroCommandList *First) {
  if (First)
    First->reset();
}
