// Pieces that every plot macro pluvex writes shares: the DXF overlay's
// presence and path, the axis range lines of the grid extent, values quoted
// for a macro, and writing the finished lines as the macro file.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ProjectState;

using MacroLines = std::vector<std::string>;

// The DXF overlay a macro loads: the project's, unless hidden or gone.
bool plotOverlayShown(const ProjectState &Doc);
// The overlay file as the engine loads it: a relative name is the one
// pluvex opened, against its current directory, not the engine's.
std::string plotOverlayPath(const ProjectState &Doc);

// The value quoted for a '...' string of a macro (or, for a file name, the
// '"..."' file list form); nullopt after telling the user it cannot be
// written into a macro.
std::optional<std::string> quoteMacroValue(const std::string &Value, bool FileName);

// The axis minima of the grid extent, then the maxima with the longer axis
// first, so that preserving the scale fits the shorter one to it.
void addAxisRangeLines(MacroLines &L, const ProjectState &Doc);

// "%g" of a value, as the macros write numbers.
std::string macroNumber(double Value);

// Writes the lines, each ended by a line break, as the file Path (replacing
// an old one only when complete). FALSE after the message "Unable to create
// MACRO file ..." when it could not be written whole.
bool writeMacroFile(const std::string &Path, const MacroLines &L);
