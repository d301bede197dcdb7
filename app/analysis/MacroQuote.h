// Values pasted into the engine macros that pluvex writes (directories, file
// names, titles, unit labels). The engine's macro reader takes a quote
// character inside a quoted string when a backslash precedes it; it has no
// way to write a line break, nor a backslash right before the closing quote.
// Every value that goes into a generated macro passes through here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Value as the inside of a string quoted with Quote (' or "): each Quote
// preceded by a backslash. nullopt when the reader could not give the value
// back: it holds a line break (CR or LF) or ends with a backslash.
std::optional<std::string> quoteForMacro(std::string_view Value, char Quote);

// A file name as the inside of the file list form '"name"' of the read
// commands: quoted for the double quotes, then for the single quotes around
// them. nullopt as above.
std::optional<std::string> quoteFileNameForMacro(std::string_view Name);

// The message shown when a value cannot go into a macro file.
std::string macroValueRefusal(std::string_view Value);
