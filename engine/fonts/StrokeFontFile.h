// The stroke font file (zynaris.fnt) and the tables it fills: six fonts of
// 192 character slots, each slot a run of coded pen moves in the two stroke
// arrays. Read once at start-up; read-only afterwards. Mapping text
// characters to slots and drawing the moves belong to the text and graphics
// layers.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <string>

constexpr int32_t NumFontTypes = 6;
constexpr int32_t NumFontSlots = 192;
constexpr int32_t MaxFontStrokes = 20000;
constexpr int32_t MaxFontPenMove = 64;

struct StrokeFontSlot_s {
  int16_t NumStrokes = 0;
  int16_t Width = 10;
  int16_t FirstStroke = 0; // index into StrokeDX and StrokeDY
};

// A coded pen move: a drawing move (pen down) is delta + 64, a positioning
// move (pen up) delta + 192, delta in -64..64 font units.
constexpr int16_t StrokeDrawBase = 64;
constexpr int16_t StrokeMoveBase = 192;

// The loaded fonts. StrokeFontHeight font units make one text height.
struct StrokeFontTables_s {
  StrokeFontSlot_s StrokeFontTable[NumFontTypes][NumFontSlots];
  int16_t *StrokeDX = nullptr; // MaxFontStrokes entries once loaded
  int16_t *StrokeDY = nullptr;
  int32_t StrokeFontHeight = 0;
  int32_t NumStrokesUsed = 0;
};

extern StrokeFontTables_s StrokeFontFileTables;

// The font file name: "zynaris.fnt" until the command line's -f names
// another.
extern std::string FontFileName;

// Reads FontFileName (when it cannot be opened, in the engine home) into
// the tables. Does nothing when *Status is FALSE; clears it, with the
// reason reported, on any failure.
void LoadStrokeFontFile(Boolean_t *Status);

// Frees the stroke arrays and puts the tables and file name back to their
// start values (tests, shut-down).
void ResetStrokeFonts();
