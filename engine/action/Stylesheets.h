// Stylesheets: the style of one frame (its plot settings and, by choice,
// its texts and geometries) as a macro file, and the frame writer that
// layouts share. A stylesheet is written beside its target and renamed
// over it, so a failed write keeps an earlier stylesheet of that name.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/framecore/FrameCore.h"

#include <cstdint>
#include <cstdio>
#include <string>

// The options of the stylesheet actions, in the order of their flags.
enum StyleIncludeFlag_e : int32_t {
  StyleInclude_PlotStyle = 0,
  StyleInclude_Text,
  StyleInclude_Geom,
  StyleInclude_StreamPositions,
  StyleInclude_ContourLevels,
  StyleInclude_FactoryDefaults,      // write: every value, not only the differences
  StyleInclude_Compress,             // write: commands stay compressed
  StyleInclude_Merge,                // read: the frame's style is not reset first
  StyleInclude_FrameSizeAndPosition, // read
  NumStyleIncludeFlags
};
struct StyleIncludeFlags {
  Boolean_t Flags[NumStyleIncludeFlags] = {true,  true,  true,  true, true,
                                           false, false, false, false};
};

// The name of the last stylesheet written or read ("" for none).
extern std::string CurrentStylesheetFileName;

Boolean_t WriteStylesheetFile(const char *Path, const StyleIncludeFlags &Flags);
// Outside a layout the body is framed by SETSTYLEBASE FACTORY and CONFIG.
Boolean_t WriteFrameStyleAndObjects(FILE *File, Frame_s *Frame, const StyleIncludeFlags &Flags,
                                    Boolean_t InLayout);
Boolean_t ReadStylesheetFile(const char *Path, const StyleIncludeFlags &Flags);

void ResetStylesheets();
