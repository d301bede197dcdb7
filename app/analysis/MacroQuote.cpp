// Quoting of the values that pluvex pastes into the engine macros it writes.
#include "app/analysis/MacroQuote.h"

std::optional<std::string> quoteForMacro(std::string_view Value, char Quote) {
  if (Value.find_first_of("\r\n") != std::string_view::npos)
    return std::nullopt;
  // The reader would take "\" + closing quote as an escaped quote and run on.
  if (!Value.empty() && Value.back() == '\\')
    return std::nullopt;
  std::string Quoted;
  Quoted.reserve(Value.size() + 4);
  for (char C : Value) {
    if (C == Quote)
      Quoted += '\\';
    Quoted += C;
  }
  return Quoted;
}

std::optional<std::string> quoteFileNameForMacro(std::string_view Name) {
  const std::optional<std::string> Inner = quoteForMacro(Name, '"');
  if (!Inner)
    return std::nullopt;
  return quoteForMacro(*Inner, '\'');
}

std::string macroValueRefusal(std::string_view Value) {
  return "Unable to write\r\n" + std::string(Value) +
         "\r\ninto a MACRO file (a line break, or a backslash at its end), Zynaris command ignored";
}
