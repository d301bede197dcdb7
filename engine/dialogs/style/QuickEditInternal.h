// The Quick Edit palette's control tables, shared by its controller
// (QuickEditDialog.cpp) and its templates (QuickEditLayout.cpp): the layer
// rows, the button boxes with the events of their buttons, and the menu
// buttons with their items. A box's buttons are numbered from the box id
// plus one, left to right and top to bottom.
#pragma once

#include "engine/macro/MacroKeywords.h"

#include <array>
#include <cstdint>

namespace quickedit {

constexpr int32_t DialogNumber = 142;
constexpr int NormalTemplate = 4657, SmallTemplate = 4658;

// One plot layer's row: its picture, the show box (Y, N) and the type box,
// whose button n sets the layer's type option to n.
struct LayerRow_s {
  int Picture;
  const char *PictureName;
  int ShowBox;
  int32_t ShowEvent; // Y; N is the next code
  int TypeBox;
  int TypeCount;
  const char *TypeLayout;
  std::array<int32_t, 7> TypeEvents;
  int32_t Group;
  int32_t TypeOption;
};

constexpr std::array<LayerRow_s, 6> FieldRows = {{
    {4435,
     "MESH",
     4436,
     40000,
     4439,
     3,
     "-3",
     {40005, 40006, 40007},
     MacroOption_MESH,
     MacroOption_MESHTYPE},
    {4443,
     "CONT",
     4444,
     40020,
     4447,
     5,
     "-5",
     {40025, 40026, 40027, 40028, 40029},
     MacroOption_CONTOUR,
     MacroOption_CONTOURTYPE},
    {4453,
     "VECT",
     4454,
     40040,
     4457,
     4,
     "-4",
     {40045, 40046, 40047, 40048},
     MacroOption_VECTOR,
     MacroOption_VECTORTYPE},
    {4462,
     "SCAT",
     4463,
     40060,
     4466,
     2,
     "-2",
     {40065, 40066},
     MacroOption_SCATTER,
     MacroOption_ISFILLED},
    {4469,
     "SHAD",
     4470,
     40075,
     4473,
     5,
     "-5",
     {40080, 40081, 40082, 40083, 40084},
     MacroOption_SHADE,
     MacroOption_SHADETYPE},
    {4479,
     "BNDY",
     4480,
     40090,
     4483,
     4,
     "-4",
     {40095, 40096, 40097, 40098},
     MacroOption_BOUNDARY,
     MacroOption_SUBBOUNDARY},
}};

constexpr std::array<LayerRow_s, 4> XYRows = {{
    {4488,
     "LINE",
     4489,
     40380,
     4492,
     6,
     "-3",
     {40390, 40392, 40393, 40394, 40395, 40396},
     MacroOption_LINES,
     MacroOption_FORM},
    {4499,
     "SYMB",
     4500,
     40400,
     4503,
     2,
     "-2",
     {40410, 40411},
     MacroOption_SYMBOLS,
     MacroOption_ISFILLED},
    {4506,
     "BARC",
     4507,
     40420,
     4510,
     2,
     "-2",
     {40430, 40431},
     MacroOption_BARCHARTS,
     MacroOption_ISFILLED},
    {4513,
     "EBAR",
     4514,
     40440,
     4517,
     7,
     "-4",
     {40450, 40451, 40452, 40453, 40454, 40455, 40456},
     MacroOption_ERRORBARS,
     MacroOption_BARTYPE},
}};

// The attribute boxes.
constexpr int ColorBox = 4528, ShapeBox = 4547, PatternBox = 4564, AttachBox = 4587,
              ArrowStyleBox = 4592, AlignBox = 4643;
// Colours 0 to 7, multi-colour, colours 8 to 15, none.
constexpr std::array<int32_t, 18> ColorEvents = {40110, 40111, 40112, 40113, 40114, 40115,
                                                 40116, 40117, 40126, 40118, 40119, 40120,
                                                 40121, 40122, 40123, 40124, 40125, 40127};
constexpr int32_t MultiColorEvent = 40126, NoColorEvent = 40127;
// Square .. circle (GEOMSHAPE 0 to 6), then "...".
constexpr std::array<int32_t, 8> ShapeEvents = {40140, 40141, 40142, 40143,
                                                40144, 40145, 40146, 40147};
constexpr int32_t AsciiShapeEvent = 40147;
// LINEPATTERN and ARROWHEADATTACHMENT are the event minus the first code.
constexpr std::array<int32_t, 6> PatternEvents = {40160, 40163, 40161, 40164, 40162, 40165};
constexpr std::array<int32_t, 4> AttachEvents = {40178, 40181, 40179, 40180};
constexpr std::array<int32_t, 3> ArrowStyleEvents = {40185, 40186, 40187};
// LEFTJUSTIFY, CENTER, RIGHTJUSTIFY, TOP, BOTTOM.
constexpr std::array<int32_t, 5> AlignEvents = {40350, 40352, 40354, 40356, 40358};

// A menu button of sizes: five presets and "Enter...".
struct SizeMenu_s {
  int Button;
  const char *Caption;
  int32_t OpenEvent;
  int32_t FirstItem; // Tiny; "Enter..." is FirstItem + 5
  int32_t Kind;      // SizeKind_e
  int32_t Option;
};
constexpr std::array<SizeMenu_s, 6> SizeMenus = {{
    {4556, "Size", 40219, 40220, 1, MacroOption_SIZE},
    {4571, "Pttrn Length", 40249, 40250, 2, MacroOption_PATTERNLENGTH},
    {4579, "Line Thcknss", 40259, 40260, 0, MacroOption_LINETHICKNESS},
    {4596, "Size", 40239, 40240, 4, MacroOption_ARROWHEADSIZE},
    {4627, "Size (%)", 40299, 40300, 6, MacroOption_TEXTHEIGHTBYPERCENT},
    {4635, "Size (pt)", 40309, 40310, 5, MacroOption_TEXTHEIGHTBYPOINTS},
}};
constexpr int AngleMenu = 4604, FontMenu = 4615;
constexpr int32_t FirstAngleItem = 40270, AngleEnterItem = 40278, FirstFontItem = 40190;
constexpr int NumFonts = 11;

constexpr int FillRadio = 4525, LineRadio = 4526, TextRadio = 4527;
constexpr int32_t FillEvent = 40100, LineEvent = 40101, TextEvent = 40102;
constexpr int PushButton = 4649, PopButton = 4650, CutButton = 4651, CopyButton = 4652,
              PasteButton = 4653, AutoRedrawCheck = 4654;
constexpr int32_t PushEvent = 40485, PopEvent = 40490, CutEvent = 40216, CopyEvent = 40217,
                  PasteEvent = 40218, AutoRedrawEvent = 40215;

} // namespace quickedit
