// The value types of the drawing interface: colour indices, line patterns,
// fonts, text anchors and the glyph list that text drawing walks. No state
// lives here; the layer (GraphicsLayer.h) and the drivers use these types.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"

#include <cstdint>
#include <vector>

// An index into the colour tables (ColorTables.h), 0..799.
using ColorIndex_t = int16_t;

constexpr ColorIndex_t NoColor_C = 253;   // nothing is drawn
constexpr ColorIndex_t KeepColor_C = 252; // the current colour stays
constexpr int32_t ColorTableSize = 800;

// Offsets of the basic colours from BasicColorBase: BasicColor_e; line
// patterns, fonts, anchors and boxes are there too (engine/addonapi/ZynAddOnTypes.h, shared with
// add-ons).

enum PrintDriver_e : int32_t {
  PrintDriver_HPGL = 0,
  PrintDriver_HPGL2 = 1,
  PrintDriver_PS = 2,
  PrintDriver_LaserGraphics = 3,
  PrintDriver_EPS = 4,
  PrintDriver_WindowsPrinter = 5,
  PrintDriver_WindowsMetafile = 6
};

enum ScriptKind_e : int32_t { Script_Normal = 0, Script_Super = 1, Script_Sub = 2 };

// One entry of an expanded text: Code 10 is a line break; the list ends at
// the first entry with Code 0.
struct TextGlyph_s {
  uint16_t Code;
  int32_t Font;   // Font_e
  int32_t Script; // ScriptKind_e
};
using TextGlyphList = std::vector<TextGlyph_s>;

// The font part of a text: the Font_e and the height in frame units.
struct GrTextShape_s {
  int32_t Font = Font_Helvetica;
  double Height = 0.0;
};

struct TextBoxStyle_s {
  int32_t BoxType = TextBox_None; // TextBox_e
  double LineThickness = 0.1;     // frame units
  ColorIndex_t LineColor = NoColor_C;
  ColorIndex_t FillColor = NoColor_C;
  double Margin = 0.0; // the box's distance from the text, a fraction of its height
};

// The drawing attributes the layer keeps and saves as one block.
struct GrAttributes_t {
  double LineThickness = -1.0;
  int32_t LineEndStyle = -1;
  int32_t LineJoinStyle = -1;
  int32_t LinePattern = LinePattern_Solid;
  double PatternLength = 0.0;
  int32_t PenMode = 0;
};
