// The stroke font file reader.
//
// File layout (text, line by line):
//   "#!FF <version>"            versions 2, 3, 4
//   <StrokeFontHeight> ...      first number of the line
//   then characters:
//     <offset> <numStrokes> <width> ...
//     numStrokes stroke lines "<m|d><r|other><x> <y>" ...
// offset: version 4 a character code (below 128: slot code - 32, else code
// - 64); versions 2 and 3 the slot. A character of no strokes starts the
// next font; in version 2 the third start shifts font 1 by 96 slots instead.
#include "engine/fonts/StrokeFontFile.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/MacroHeader.h"
#include "engine/base/Paths.h"
#include "engine/settings/StyleCore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

StrokeFontTables_s StrokeFontFileTables;
std::string FontFileName = "zynaris.fnt";

namespace {

struct FontReader {
  FILE *File = nullptr;
  int Version = 0;
  int32_t LineNumber = 1;
  int32_t FontStarts = 0;
  int32_t CurFont = -1;
  int32_t SlotShift = 0;
  std::string Line;
};

// The next line without its end; FALSE at end of file.
Boolean_t ReadLine(FontReader &R) {
  R.Line.clear();
  int c;
  while ((c = std::fgetc(R.File)) != EOF && c != '\n')
    R.Line.push_back(static_cast<char>(c));
  if (!R.Line.empty() && R.Line.back() == '\r')
    R.Line.pop_back();
  return c != EOF || !R.Line.empty();
}

Boolean_t Fail(const char *Message) {
  ReportError(Message);
  return false;
}

// A character of no strokes: the next font, or in version 2 the shifted
// half of font 1 at the third start.
Boolean_t StartNextFont(FontReader &R) {
  R.FontStarts++;
  if (R.Version == 2 && R.FontStarts == 3) {
    R.SlotShift = 96;
    return true;
  }
  R.SlotShift = 0;
  R.CurFont++;
  if (R.CurFont >= NumFontTypes)
    return Fail("Too many font types in font definition file");
  return true;
}

// One stroke line "%c%c%d %d" into stroke Index; (*X, *Y) is the previous point.
Boolean_t ReadStroke(FontReader &R, int32_t Index, int *X, int *Y) {
  if (!ReadLine(R))
    return Fail("Missing parameters");
  R.LineNumber++;
  char kind = 0, rel = 0;
  int x = 0, y = 0;
  int n = std::sscanf(R.Line.c_str(), "%c%c%d %d", &kind, &rel, &x, &y);
  if (n < 1 || (kind != 'm' && kind != 'd'))
    return Fail("Stroke command must start with 'm' or 'd'");
  if (n < 4)
    return Fail("Missing parameters");
  if (rel == 'r') {
    x += *X;
    y += *Y;
  }
  int dx = x - *X, dy = y - *Y;
  if (std::abs(dx) > MaxFontPenMove || std::abs(dy) > MaxFontPenMove)
    return Fail("Pen move too large");
  int16_t base = kind == 'd' ? StrokeDrawBase : StrokeMoveBase;
  StrokeFontFileTables.StrokeDX[Index] = static_cast<int16_t>(dx + base);
  StrokeFontFileTables.StrokeDY[Index] = static_cast<int16_t>(dy + base);
  *X = x;
  *Y = y;
  return true;
}

// The slot of a character line's offset, before any shift; -1 outside the
// table.
int32_t SlotOfOffset(const FontReader &R, int Offset) {
  int slot = Offset;
  if (R.Version == 4)
    slot = Offset < 128 ? Offset - 32 : Offset - 64;
  return slot >= 0 && slot < NumFontSlots ? slot : -1;
}

// One character: its line, the checks, and its strokes. *AtEnd is set at
// the normal end of file.
Boolean_t ReadCharacter(FontReader &R, Boolean_t *AtEnd) {
  do {
    if (!ReadLine(R)) {
      *AtEnd = true;
      return true;
    }
  } while (R.Line.find_first_not_of(" \t") == std::string::npos);
  R.LineNumber++;
  int offset = 0, numStrokes = 0, width = 0;
  int n = std::sscanf(R.Line.c_str(), "%d %d %d", &offset, &numStrokes, &width);
  if (n < 1)
    return Fail("Cannot find start of next character");
  if (n < 3)
    return Fail("Missing parameters");
  int32_t slot = SlotOfOffset(R, offset);
  if (slot < 0)
    return Fail("Invalid character offset");
  if (width == 0)
    return Fail("Indirect font referencing not allowed anymore");
  auto &T = StrokeFontFileTables;
  if (numStrokes > 0 && T.NumStrokesUsed + numStrokes > MaxFontStrokes)
    return Fail("Internal Error: Out of space for internal fonts");
  if (numStrokes < 0 || numStrokes > 255 || width < 0 || width > 255)
    return Fail("Font Moves too large");
  if (numStrokes == 0 && !StartNextFont(R))
    return false;
  // A character before the first font start, or a shifted slot beyond the
  // table, has no place in the tables.
  slot += R.SlotShift;
  if (R.CurFont < 0 || slot >= NumFontSlots)
    return Fail("Invalid character offset");
  T.StrokeFontTable[R.CurFont][slot] = {static_cast<int16_t>(numStrokes),
                                        static_cast<int16_t>(width),
                                        static_cast<int16_t>(T.NumStrokesUsed)};
  int x = 0, y = 0;
  for (int i = 0; i < numStrokes; i++)
    if (!ReadStroke(R, T.NumStrokesUsed + i, &x, &y))
      return false;
  T.NumStrokesUsed += numStrokes;
  return true;
}

Boolean_t ReadFontHeader(FontReader &R) {
  if (!ReadFileHeaderVersion(R.File, "FF", &R.Version))
    return Fail("Invalid Font File Header\n");
  if (R.Version < 2 || R.Version > 4) {
    char message[64];
    std::snprintf(message, sizeof message, "Font file version %d not supported\n", R.Version);
    return Fail(message);
  }
  int height = 0;
  if (!ReadLine(R) || std::sscanf(R.Line.c_str(), "%d", &height) != 1)
    return Fail("Invalid Font File Header\n");
  StrokeFontFileTables.StrokeFontHeight = height;
  return true;
}

Boolean_t ReadCharacters(FontReader &R) {
  for (;;) {
    Boolean_t atEnd = false;
    if (!ReadCharacter(R, &atEnd)) {
      char message[80];
      std::snprintf(message, sizeof message, "Invalid entry in font file on or near line: %d\n",
                    R.LineNumber);
      ReportError(message);
      return false;
    }
    if (atEnd)
      return true;
  }
}

FILE *OpenFontFile() {
  FILE *file = std::fopen(FontFileName.c_str(), "r");
  if (file)
    return file;
  char *inHome = strdup(FontFileName.c_str());
  if (inHome && PrependHomeDir(&inHome))
    file = std::fopen(inHome, "r");
  std::free(inHome);
  return file;
}

void ClearTables() {
  auto &T = StrokeFontFileTables;
  for (auto &font : T.StrokeFontTable)
    for (auto &slot : font)
      slot = StrokeFontSlot_s();
  T.StrokeFontHeight = 0;
  T.NumStrokesUsed = 0;
}

} // namespace

void LoadStrokeFontFile(Boolean_t *Status) {
  if (!*Status)
    return;
  auto &T = StrokeFontFileTables;
  if (!T.StrokeDX)
    T.StrokeDX = new (std::nothrow) int16_t[MaxFontStrokes]();
  if (!T.StrokeDY)
    T.StrokeDY = new (std::nothrow) int16_t[MaxFontStrokes]();
  if (!T.StrokeDX || !T.StrokeDY) {
    ReportError("Not enough memory to allocate internal font");
    *Status = false;
    return;
  }
  FontReader reader;
  reader.File = OpenFontFile();
  if (!reader.File) {
    ReportError("Cannot find font input file");
    *Status = false;
    return;
  }
  ClearTables();
  *Status = ReadFontHeader(reader) && ReadCharacters(reader);
  std::fclose(reader.File);
}

void ResetStrokeFonts() {
  auto &T = StrokeFontFileTables;
  delete[] T.StrokeDX;
  delete[] T.StrokeDY;
  T.StrokeDX = T.StrokeDY = nullptr;
  ClearTables();
  FontFileName = "zynaris.fnt";
}
