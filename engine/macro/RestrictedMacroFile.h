// Layouts, stylesheets, colour maps and the paste buffer: macro files run
// command by command as they are read, each kind with its own set of
// allowed commands and read options that skip parts of the content.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/StringList.h"

#include <cstdio>

enum MacroFileKind_e : int32_t {
  MacroFileKind_Stylesheet = 0,
  MacroFileKind_Layout = 1,
  // The reader only collects the data-file variables of a layout.
  MacroFileKind_LayoutPreScan = 2,
  MacroFileKind_ColorMap = 3,
  MacroFileKind_PasteBuffer = 4
};

// The read options the callers pass; the flags this runner consults.
enum StyleReadOption_e : int32_t {
  StyleRead_IncludePlotStyle = 0,
  StyleRead_IncludeText = 1,
  StyleRead_IncludeGeom = 2,
  StyleRead_IncludeStreamPositions = 3,
  StyleRead_IncludeContourLevels = 4,
  StyleRead_Merge = 7,
  StyleRead_IncludeFrameSizeAndPosition = 8,
  NumStyleReadOptions = 9
};

struct StyleReadOptions_s {
  Boolean_t Flags[NumStyleReadOptions] = {true, true, true, true, true, false, false, false, true};
};

// The action commands a file of Kind may hold: those the engine's own
// writers put into that kind of file (layouts add their data loads and
// frames to a stylesheet's; the paste buffer holds a frame's style without
// the style base and the copied objects; a colour map its raw colour map).
// Any other is refused, so a file from elsewhere cannot load code, run a
// program, write a file, prompt, or change the data.
Boolean_t IsActionAllowedInRestrictedFile(MacroFileKind_e Kind, int32_t Action);
// The kind of the file that runs while ProcessingRestrictedFile is set.
extern MacroFileKind_e RestrictedFileKind;

// Runs the open File of the given kind; TRUE when every command ran or was
// skipped. Overrides (may be NULL) replace the layout's data-file variables
// LFDSFN1, LFDSFN2, ... before its first command that is no control command.
Boolean_t ProcessRestrictedMacroFile(FILE *File, const StyleReadOptions_s &Options,
                                     MacroFileKind_e Kind, const StringList_s *Overrides);

// Reports a file of Kind that does not start with a macro header: "Invalid
// StyleSheet header.", "Invalid Layout file header." or "Invalid Colormap
// file header." with the hint to convert an older file, or "Paste Buffer
// Corrupted or Empty." (also said of a paste buffer that holds nothing).
void ReportBadRestrictedFileHeader(MacroFileKind_e Kind);

// Sets LFDSFN<i> from entry i of Overrides; each must already exist.
Boolean_t OverrideLayoutDataSetVars(const StringList_s *Overrides);
