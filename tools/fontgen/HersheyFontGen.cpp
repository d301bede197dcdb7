// Builds the engine's stroke font file (version 4) from the Hershey fonts
// in James Hurt's .jhf format: each glyph is a number (columns 1-5), a
// vertex count (columns 6-8) and pairs of letters, each letter a
// coordinate offset from 'R'; the first pair is the left and right edge,
// " R" lifts the pen. A long glyph may continue on the next lines.
//
// Usage: zyn_fontgen <directory of .jhf files> <output file>
#include "platform/fonts/Encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int FontHeight = 30; // font units per text height; capitals are 21
constexpr int Baseline = 9;    // the Hershey baseline (y grows downward)
// The file allows moves of 64, but a drawing move of +64 and a positioning
// move of -64 share the code 128; shorter moves keep every code plain.
constexpr int MaxMove = 63;

struct Point {
  int X, Y;
  bool PenUp;
};

struct Glyph {
  int Left = 0, Right = 0;
  std::vector<Point> Points;
};

std::vector<Glyph> ReadJhf(const std::string &Path) {
  std::ifstream in(Path);
  if (!in) {
    std::fprintf(stderr, "zyn_fontgen: cannot open '%s'\n", Path.c_str());
    std::exit(1);
  }
  std::vector<Glyph> glyphs;
  std::string line, data;
  int count = 0;
  while (std::getline(in, line)) {
    if (line.size() < 8 && data.empty())
      continue;
    if (data.empty()) {
      count = std::atoi(line.substr(5, 3).c_str());
      data = line.substr(8);
    } else {
      data += line;
    }
    if (static_cast<int>(data.size()) < 2 * count)
      continue;
    Glyph g;
    g.Left = data[0] - 'R';
    g.Right = data[1] - 'R';
    bool up = true;
    for (int i = 1; i < count; i++) {
      char a = data[2 * i], b = data[2 * i + 1];
      if (a == ' ' && b == 'R') {
        up = true;
        continue;
      }
      g.Points.push_back({a - 'R', b - 'R', up});
      up = false;
    }
    glyphs.push_back(g);
    data.clear();
  }
  return glyphs;
}

int WidestGlyph(const std::vector<Glyph> &Glyphs) {
  int w = 0;
  for (const Glyph &g : Glyphs)
    w = std::max(w, g.Right - g.Left);
  return w;
}

// The stroke lines of a glyph, absolute to the character origin; a move
// longer than the file allows is split.
std::vector<std::string> StrokeLines(const Glyph &G, int XShift) {
  std::vector<std::string> lines;
  int px = 0, py = 0;
  for (const Point &p : G.Points) {
    int x = p.X - G.Left + XShift, y = Baseline - p.Y;
    int steps = 1 + std::max(std::abs(x - px), std::abs(y - py)) / (MaxMove + 1);
    for (int s = 1; s <= steps; s++) {
      int sx = px + (x - px) * s / steps, sy = py + (y - py) * s / steps;
      lines.push_back(std::string(p.PenUp ? "m" : "d") + "a" + std::to_string(sx) + " " +
                      std::to_string(sy));
    }
    px = x;
    py = y;
  }
  return lines;
}

void WriteChar(FILE *Out, int Code, const Glyph &G, int Width, int Shift) {
  std::vector<std::string> strokes = StrokeLines(G, Shift);
  std::fprintf(Out, "%d %zu %d\n", Code, strokes.size(), Width > 0 ? Width : 1);
  for (const std::string &s : strokes)
    std::fprintf(Out, "%s\n", s.c_str());
}

// Only a font's first character may have no strokes: that starts it.
bool Writable(const Glyph &G, bool FontStart) {
  return G.Points.empty() == FontStart;
}

// The Hershey '-' is a minus sign as wide as '+'. In the text fonts code 45
// is the hyphen, which the printers draw as the narrow hyphen of their own
// fonts; the stroke glyph gets a hyphen's length and width, so that text
// is spaced alike on the screen and on paper.
Glyph HyphenOf(const Glyph &Minus) {
  const int y = Minus.Points.empty() ? 0 : Minus.Points.front().Y;
  Glyph g;
  g.Left = -6;
  g.Right = 6;
  g.Points = {{-4, y, true}, {4, y, false}};
  return g;
}

// A font of the file laid out as ASCII 32..126 (glyph i is code 32 + i);
// Fixed gives every glyph the widest glyph's width.
struct TextFont {
  const char *File;
  bool Fixed;
  bool Hyphen;
};

void WriteTextFont(FILE *Out, const TextFont &F, const std::string &Directory) {
  std::vector<Glyph> glyphs = ReadJhf(Directory + "/" + F.File);
  int fixed = F.Fixed ? WidestGlyph(glyphs) : 0;
  for (size_t i = 0; i < glyphs.size() && i < 95; i++) {
    const int code = 32 + static_cast<int>(i);
    const Glyph g = F.Hyphen && code == '-' ? HyphenOf(glyphs[i]) : glyphs[i];
    if (!Writable(g, i == 0))
      continue;
    int width = F.Fixed ? fixed : g.Right - g.Left;
    int shift = F.Fixed ? (fixed - (g.Right - g.Left)) / 2 : 0;
    WriteChar(Out, code, g, width, shift);
  }
}

// ---- The Greek and Math font --------------------------------------------------------
//
// Font 1 holds the Symbol set: Greek text codes 32..126 are Symbol codes
// 32..126, Math text codes c are Symbol codes c + 128 (file codes 160..254).
// Each code takes the Hershey glyph of the character the Symbol set has
// there (fonts::SymbolToUnicode, the table the screen's device fonts decode
// with and the Symbol font of the printers follows), so every output shows
// the same letter. Codes whose character no Hershey file holds are left out.

enum SourceFile { GreekFile, MathFile, SignFile };

struct SourceGlyph {
  uint32_t Unicode;
  SourceFile File;
  int Index;
};

// Glyphs of greeks.jhf (ASCII layout), mathlow.jhf and symbolic.jhf by the
// character they show.
constexpr SourceGlyph Signs[] = {
    {0x00B0, MathFile, 64}, // degree
    {0x00B1, MathFile, 1},  {0x00D7, MathFile, 3},   {0x00F7, MathFile, 88},
    {0x2022, MathFile, 4},  {0x22C5, MathFile, 4},   {0x2032, GreekFile, 7},
    {0x2033, GreekFile, 2}, {0x2044, GreekFile, 15}, {0x2135, MathFile, 87},
    {0x2190, MathFile, 75}, {0x2191, MathFile, 74},  {0x2192, MathFile, 73},
    {0x2193, MathFile, 76}, {0x2202, MathFile, 77},  {0x2203, MathFile, 86},
    {0x2207, MathFile, 78}, {0x2208, MathFile, 72},  {0x220F, MathFile, 26},
    {0x2211, MathFile, 27}, {0x2212, MathFile, 13},  {0x2217, MathFile, 10},
    {0x221A, MathFile, 66}, {0x221D, MathFile, 62},  {0x221E, MathFile, 63},
    {0x2220, MathFile, 92}, {0x2229, MathFile, 71},  {0x222A, MathFile, 69},
    {0x222B, MathFile, 80}, {0x2234, MathFile, 94},  {0x223C, MathFile, 95},
    {0x2260, MathFile, 31}, {0x2261, MathFile, 32},  {0x2264, MathFile, 6},
    {0x2265, MathFile, 7},  {0x2282, MathFile, 68},  {0x2283, MathFile, 70},
    {0x22A5, MathFile, 90}, {0x23AF, MathFile, 13},  {0x23D0, GreekFile, 92},
    {0x27E8, MathFile, 28}, {0x27E9, MathFile, 30},  {0x2660, SignFile, 77},
    {0x2663, SignFile, 80}, {0x2665, SignFile, 78},  {0x2666, SignFile, 79},
};

// greeks.jhf holds the 24 letters in alphabetical order on A..X and a..x;
// its small theta is the open form, which also serves the symbol variants.
int GreekLetterIndex(uint32_t U) {
  if (U >= 0x0391 && U <= 0x03A9 && U != 0x03A2)
    return 33 + static_cast<int>(U - 0x0391) - (U > 0x03A2);
  if (U == 0x03C2) // final sigma
    U = 0x03C3;
  if (U >= 0x03B1 && U <= 0x03C9)
    return 65 + static_cast<int>(U - 0x03B1) - (U > 0x03C2);
  switch (U) {
  case 0x03D1: // theta symbol
    return 72;
  case 0x03D2: // upsilon with hook
    return 52;
  case 0x03D5: // phi symbol
    return 85;
  case 0x03D6: // pi symbol
    return 80;
  default:
    return -1;
  }
}

struct SymbolSources {
  std::vector<Glyph> Greek, Math, Signs;
  const std::vector<Glyph> &Of(SourceFile F) const {
    return F == GreekFile ? Greek : F == MathFile ? Math : Signs;
  }
};

const Glyph *GlyphOf(const SymbolSources &S, uint32_t U) {
  const Glyph *g = nullptr;
  auto at = [&](const std::vector<Glyph> &Glyphs, int Index) {
    return Index >= 0 && Index < static_cast<int>(Glyphs.size()) ? &Glyphs[size_t(Index)] : nullptr;
  };
  if (U >= 0x20 && U <= 0x7E)
    g = at(S.Greek, static_cast<int>(U) - 32);
  else if (int index = GreekLetterIndex(U); index >= 0)
    g = at(S.Greek, index);
  for (const SourceGlyph &s : Signs)
    if (!g && s.Unicode == U)
      g = at(S.Of(s.File), s.Index);
  return g;
}

void WriteSymbolFont(FILE *Out, const std::string &Directory) {
  SymbolSources s{ReadJhf(Directory + "/greeks.jhf"), ReadJhf(Directory + "/mathlow.jhf"),
                  ReadJhf(Directory + "/symbolic.jhf")};
  for (int code = 32; code <= 254; code++) {
    if (code > 126 && code < 160)
      continue;
    const uint32_t u = fonts::SymbolToUnicode(static_cast<unsigned char>(code));
    const Glyph *g = u ? GlyphOf(s, u) : nullptr;
    if (g && Writable(*g, code == 32))
      WriteChar(Out, code, *g, g->Right - g->Left, 0);
  }
}
} // namespace

int main(int Argc, char **Argv) {
  if (Argc != 3) {
    std::fprintf(stderr, "usage: zyn_fontgen <jhf directory> <output file>\n");
    return 2;
  }
  std::string tmp = std::string(Argv[2]) + ".tmp";
  FILE *out = std::fopen(tmp.c_str(), "w");
  if (!out) {
    std::fprintf(stderr, "zyn_fontgen: cannot write '%s'\n", tmp.c_str());
    return 1;
  }
  std::fprintf(out, "#!FF 4\n%d font height\n", FontHeight);
  // Fonts 0 sans, 1 Greek and Math, 2 the user-defined font, 3 serif, 4
  // serif italic, 5 fixed width.
  WriteTextFont(out, {"futural.jhf", false, true}, Argv[1]);
  WriteSymbolFont(out, Argv[1]);
  WriteTextFont(out, {"futuram.jhf", false, false}, Argv[1]);
  WriteTextFont(out, {"timesr.jhf", false, true}, Argv[1]);
  WriteTextFont(out, {"timesi.jhf", false, true}, Argv[1]);
  WriteTextFont(out, {"rowmans.jhf", true, true}, Argv[1]);
  if (std::fclose(out) != 0 || std::rename(tmp.c_str(), Argv[2]) != 0) {
    std::fprintf(stderr, "zyn_fontgen: cannot write '%s'\n", Argv[2]);
    return 1;
  }
  return 0;
}
