// The value types of the drawing interface: colour indices, line patterns,
// fonts, text anchors and the glyph list that text drawing walks. No state
// lives here; the layer (GraphicsLayer.h) and the drivers use these types.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <vector>

// An index into the colour tables (ColorTables.h), 0..799.
using ColorIndex_t = int16_t;

constexpr ColorIndex_t NoColor_C = 253;   // nothing is drawn
constexpr ColorIndex_t KeepColor_C = 252; // the current colour stays
constexpr int32_t ColorTableSize = 800;

// Offsets of the basic colours from BasicColorBase.
enum BasicColor_e : int32_t {
  Black_C = 0,
  Red_C = 1,
  Green_C = 2,
  Blue_C = 3,
  Cyan_C = 4,
  Yellow_C = 5,
  Purple_C = 6,
  White_C = 7,
  Custom1_C = 8,
  Custom8_C = 15
};

enum LinePattern_e : int32_t {
  LinePattern_Solid = 0,
  LinePattern_Dashed = 1,
  LinePattern_DashDot = 2,
  LinePattern_Dotted = 3,
  LinePattern_LongDash = 4,
  LinePattern_DashDotDot = 5
};

enum Font_e : int32_t {
  Font_Helvetica = 0,
  Font_HelveticaBold = 1,
  Font_Greek = 2,
  Font_Math = 3,
  Font_UserDefined = 4,
  Font_Times = 5,
  Font_TimesItalic = 6,
  Font_TimesBold = 7,
  Font_TimesItalicBold = 8,
  Font_Courier = 9,
  Font_CourierBold = 10
};

enum TextAnchor_e : int32_t {
  TextAnchor_Left = 0,
  TextAnchor_Center = 1,
  TextAnchor_Right = 2,
  TextAnchor_MidLeft = 3,
  TextAnchor_MidCenter = 4,
  TextAnchor_MidRight = 5,
  TextAnchor_HeadLeft = 6,
  TextAnchor_HeadCenter = 7,
  TextAnchor_HeadRight = 8
};

enum TextBox_e : int32_t { TextBox_None = 0, TextBox_Filled = 1, TextBox_Hollow = 2 };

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
