// The one way the engine writes a text into a macro: between quotes, each
// quote character inside it preceded by a backslash (the form the macro
// reader turns back), and line feeds either written as backslash and n or
// refused.
#pragma once

#include "engine/ZynTypes.h"

#include <string>

enum class MacroLineFeeds { Escape, Refuse };

// Appends Quote, Text with its quotes escaped, and Quote to Out. FALSE, Out
// unchanged, when Text holds a line feed and LineFeeds is Refuse (or a
// carriage return in any case).
Boolean_t AppendMacroQuoted(std::string &Out, const char *Text, char Quote,
                            MacroLineFeeds LineFeeds);
