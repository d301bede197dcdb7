// Builds the engine's stroke font file (version 4) from the Hershey fonts
// in James Hurt's .jhf format: each glyph is a number (columns 1-5), a
// vertex count (columns 6-8) and pairs of letters, each letter a
// coordinate offset from 'R'; the first pair is the left and right edge,
// " R" lifts the pen. A long glyph may continue on the next lines.
//
// Usage: zyn_fontgen <directory of .jhf files> <output file>
#include "platform/fonts/Encoding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int FontHeight = 30; // font units per text height; capitals are 21
// The advance of every character of the fixed-width font: 0.6 of the text
// height, the advance of Courier in the printers' fonts and of the
// screen's fixed-width font, so that such text takes the same room on the
// screen and on paper.
constexpr int FixedAdvance = FontHeight * 6 / 10;
constexpr int Baseline = 9; // the Hershey baseline (y grows downward)
// The file allows moves of 64, but a drawing move of +64 and a positioning
// move of -64 share the code 128; shorter moves keep every code plain.
constexpr int MaxMove = 63;
// The engine's stroke arrays hold this many strokes of all fonts together.
constexpr int MaxStrokes = 20000;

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

// The stroke lines of a glyph, absolute to the character origin, its x
// scaled by XScale about its left edge and shifted; a move longer than the
// file allows is split.
std::vector<std::string> StrokeLines(const Glyph &G, double XScale, int XShift) {
  std::vector<std::string> lines;
  int px = 0, py = 0;
  for (const Point &p : G.Points) {
    int x = static_cast<int>(std::lround((p.X - G.Left) * XScale)) + XShift, y = Baseline - p.Y;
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

// Writes one character; returns its number of strokes.
int WriteChar(FILE *Out, int Code, const Glyph &G, int Width, int Shift, double XScale = 1.0) {
  std::vector<std::string> strokes = StrokeLines(G, XScale, Shift);
  std::fprintf(Out, "%d %zu %d\n", Code, strokes.size(), Width > 0 ? Width : 1);
  for (const std::string &s : strokes)
    std::fprintf(Out, "%s\n", s.c_str());
  return static_cast<int>(strokes.size());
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
  case 0x03D1: // theta symbol: the open form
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
  std::vector<Glyph> Sans; // the sans text font, for signs built of letters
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
  else if (U == 0x03B8) // the small theta is closed; greeks.jhf has only the open one
    g = nullptr;
  else if (int index = GreekLetterIndex(U); index >= 0)
    g = at(S.Greek, index);
  for (const SourceGlyph &s : Signs)
    if (!g && s.Unicode == U)
      g = at(S.Of(s.File), s.Index);
  return g;
}

std::optional<Glyph> DrawnSymbol(const SymbolSources &S, uint32_t U);

// Returns the number of strokes written.
int WriteSymbolFont(FILE *Out, const SymbolSources &S) {
  int strokes = 0;
  for (int code = 32; code <= 254; code++) {
    if (code > 126 && code < 160)
      continue;
    const uint32_t u = fonts::SymbolToUnicode(static_cast<unsigned char>(code));
    const Glyph *g = u ? GlyphOf(S, u) : nullptr;
    std::optional<Glyph> drawn;
    if (!g && u && (drawn = DrawnSymbol(S, u)))
      g = &*drawn;
    if (g && Writable(*g, code == 32))
      strokes += WriteChar(Out, code, *g, g->Right - g->Left, 0);
    else if (u && code != 32)
      std::fprintf(stderr, "zyn_fontgen: no glyph for Symbol code %d (U+%04X)\n", code,
                   unsigned(u));
  }
  return strokes;
}

// ---- The text fonts -----------------------------------------------------------------
//
// The Hershey text fonts hold ASCII 32..126 (glyph i is code 32 + i). Text
// codes 160..255 are Latin-1, as the printers' fonts draw them, so each text
// font also gets those codes, built from its own glyphs: a letter with an
// accent drawn above it (a cedilla below), the signs the math and Greek
// files hold, and the rest drawn from a few strokes. Strokes drawn here are
// laid out upright in the Hershey frame (capitals from y -12 down to the
// baseline 9, small letters from -5) and leaned with the font.

constexpr int CapTop = -12, SmallTop = -5;

using Path = std::vector<std::pair<int, int>>;

struct Ink {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  double MidX() const { return (X1 + X2) / 2.0; }
  double MidY() const { return (Y1 + Y2) / 2.0; }
};

Ink InkOf(const Glyph &G) {
  if (G.Points.empty())
    return {};
  Ink k{G.Points[0].X, G.Points[0].Y, G.Points[0].X, G.Points[0].Y};
  for (const Point &p : G.Points) {
    k.X1 = std::min(k.X1, p.X);
    k.X2 = std::max(k.X2, p.X);
    k.Y1 = std::min(k.Y1, p.Y);
    k.Y2 = std::max(k.Y2, p.Y);
  }
  return k;
}

int Round(double V) {
  return static_cast<int>(V < 0 ? V - 0.5 : V + 0.5);
}

// The parts added to a font's glyphs: upright strokes leaned by the font's
// slant (x grows by Slant for every unit above the baseline).
class Composer {
public:
  explicit Composer(double FontSlant) : Slant(FontSlant) {}

  void AddPath(Glyph &G, const Path &P) const {
    bool up = true;
    for (auto [x, y] : P) {
      G.Points.push_back({x + Round(Slant * (Baseline - y)), y, up});
      up = false;
    }
  }
  void AddPaths(Glyph &G, const std::vector<Path> &Paths) const {
    for (const Path &p : Paths)
      AddPath(G, p);
  }
  // Another file's glyph, leaned like the font.
  Glyph Leaned(const Glyph &G) const {
    Glyph g = G;
    for (Point &p : g.Points)
      p.X += Round(Slant * (Baseline - p.Y));
    return g;
  }
  // The upright x of a point of a glyph, for strokes placed there.
  double UprightX(double X, double Y) const { return X - Slant * (Baseline - Y); }
  double UprightMidX(const Glyph &G) const {
    const Ink k = InkOf(G);
    return UprightX(k.MidX(), k.MidY());
  }

private:
  double Slant;
};

void Append(Glyph &G, const Glyph &Part, int Dx, int Dy) {
  for (const Point &p : Part.Points)
    G.Points.push_back({p.X + Dx, p.Y + Dy, p.PenUp});
}

// The glyph scaled by S about its origin on the baseline.
Glyph Scaled(const Glyph &G, double S) {
  Glyph g;
  g.Left = Round(G.Left * S);
  g.Right = Round(G.Right * S);
  for (const Point &p : G.Points)
    g.Points.push_back({Round(p.X * S), Baseline + Round((p.Y - Baseline) * S), p.PenUp});
  return g;
}

// The glyph moved so that its ink centre lies at X and its ink top at Top.
Glyph Placed(const Glyph &G, double X, int Top) {
  const Ink k = InkOf(G);
  Glyph g;
  g.Left = G.Left;
  g.Right = G.Right;
  Append(g, G, Round(X - k.MidX()), Top - k.Y1);
  return g;
}

// The glyph turned half round about its ink centre.
Glyph Turned(const Glyph &G) {
  const Ink k = InkOf(G);
  Glyph g = G;
  for (Point &p : g.Points) {
    p.X = k.X1 + k.X2 - p.X;
    p.Y = k.Y1 + k.Y2 - p.Y;
  }
  return g;
}

// Without the strokes that lie wholly above the small letters (the dot of
// an i).
Glyph Dotless(const Glyph &G) {
  Glyph g;
  g.Left = G.Left;
  g.Right = G.Right;
  for (size_t i = 0; i < G.Points.size();) {
    size_t end = i + 1;
    while (end < G.Points.size() && !G.Points[end].PenUp)
      end++;
    bool above = true;
    for (size_t j = i; j < end; j++)
      above = above && G.Points[j].Y < SmallTop;
    if (!above)
      g.Points.insert(g.Points.end(), G.Points.begin() + static_cast<ptrdiff_t>(i),
                      G.Points.begin() + static_cast<ptrdiff_t>(end));
    i = end;
  }
  return g;
}

// The top of a glyph's stem (the p): the upper end of its long vertical
// stroke, or, in a leaning font, its leftmost point at the top of its ink.
std::pair<int, int> StemTop(const Glyph &G) {
  for (size_t i = 1; i < G.Points.size(); i++) {
    const Point &a = G.Points[i - 1], &b = G.Points[i];
    if (!b.PenUp && a.X == b.X && std::abs(a.Y - b.Y) >= 10)
      return {a.X, std::min(a.Y, b.Y)};
  }
  const Ink k = InkOf(G);
  int x = k.X2;
  for (const Point &p : G.Points)
    if (p.Y == k.Y1)
      x = std::min(x, p.X);
  return {x, k.Y1};
}

Path Dot(int X, int Y) {
  return {{X, Y - 1}, {X - 1, Y}, {X, Y + 1}, {X + 1, Y}, {X, Y - 1}};
}

Path Circle(int X, int Y, int R) {
  Path p;
  for (int i = 0; i <= 16; i++) {
    const double a = i * 3.14159265358979 / 8.0;
    p.push_back({X + Round(R * std::cos(a)), Y + Round(R * std::sin(a))});
  }
  return p;
}

enum class Accent { Grave, Acute, Circumflex, Tilde, Diaeresis, Ring, Cedilla };

// An accent centred at X: above the line Bottom, or, for the cedilla,
// hanging from the baseline.
std::vector<Path> AccentPaths(Accent A, int X, int Bottom) {
  const int b = Bottom;
  switch (A) {
  case Accent::Grave:
    return {{{X + 1, b}, {X - 2, b - 4}}};
  case Accent::Acute:
    return {{{X - 1, b}, {X + 2, b - 4}}};
  case Accent::Circumflex:
    return {{{X - 3, b}, {X, b - 3}, {X + 3, b}}};
  case Accent::Tilde:
    return {{{X - 4, b}, {X - 3, b - 2}, {X - 1, b - 2}, {X + 1, b}, {X + 3, b}, {X + 4, b - 2}}};
  case Accent::Diaeresis:
    return {Dot(X - 2, b - 1), Dot(X + 2, b - 1)};
  case Accent::Ring:
    return {{{X - 1, b},
             {X + 1, b},
             {X + 2, b - 1},
             {X + 2, b - 3},
             {X + 1, b - 4},
             {X - 1, b - 4},
             {X - 2, b - 3},
             {X - 2, b - 1},
             {X - 1, b}}};
  case Accent::Cedilla:
    return {{{X, Baseline},
             {X, Baseline + 2},
             {X + 2, Baseline + 3},
             {X + 1, Baseline + 5},
             {X - 2, Baseline + 5}}};
  }
  return {};
}

struct AccentedLetter {
  int Code;
  char Letter;
  Accent Mark;
};

constexpr AccentedLetter AccentedLetters[] = {
    {192, 'A', Accent::Grave},      {193, 'A', Accent::Acute},      {194, 'A', Accent::Circumflex},
    {195, 'A', Accent::Tilde},      {196, 'A', Accent::Diaeresis},  {197, 'A', Accent::Ring},
    {199, 'C', Accent::Cedilla},    {200, 'E', Accent::Grave},      {201, 'E', Accent::Acute},
    {202, 'E', Accent::Circumflex}, {203, 'E', Accent::Diaeresis},  {204, 'I', Accent::Grave},
    {205, 'I', Accent::Acute},      {206, 'I', Accent::Circumflex}, {207, 'I', Accent::Diaeresis},
    {209, 'N', Accent::Tilde},      {210, 'O', Accent::Grave},      {211, 'O', Accent::Acute},
    {212, 'O', Accent::Circumflex}, {213, 'O', Accent::Tilde},      {214, 'O', Accent::Diaeresis},
    {217, 'U', Accent::Grave},      {218, 'U', Accent::Acute},      {219, 'U', Accent::Circumflex},
    {220, 'U', Accent::Diaeresis},  {221, 'Y', Accent::Acute},      {224, 'a', Accent::Grave},
    {225, 'a', Accent::Acute},      {226, 'a', Accent::Circumflex}, {227, 'a', Accent::Tilde},
    {228, 'a', Accent::Diaeresis},  {229, 'a', Accent::Ring},       {231, 'c', Accent::Cedilla},
    {232, 'e', Accent::Grave},      {233, 'e', Accent::Acute},      {234, 'e', Accent::Circumflex},
    {235, 'e', Accent::Diaeresis},  {236, 'i', Accent::Grave},      {237, 'i', Accent::Acute},
    {238, 'i', Accent::Circumflex}, {239, 'i', Accent::Diaeresis},  {241, 'n', Accent::Tilde},
    {242, 'o', Accent::Grave},      {243, 'o', Accent::Acute},      {244, 'o', Accent::Circumflex},
    {245, 'o', Accent::Tilde},      {246, 'o', Accent::Diaeresis},  {249, 'u', Accent::Grave},
    {250, 'u', Accent::Acute},      {251, 'u', Accent::Circumflex}, {252, 'u', Accent::Diaeresis},
    {253, 'y', Accent::Acute},      {255, 'y', Accent::Diaeresis},
};

// Signs taken whole from the math and Greek files.
struct BorrowedSign {
  int Code;
  uint32_t Unicode;
};

constexpr BorrowedSign BorrowedSigns[] = {
    {176, 0x00B0}, {177, 0x00B1}, {181, 0x03BC}, {215, 0x00D7},
    {223, 0x03B2}, {240, 0x03B4}, {247, 0x00F7},
};

struct TextFont {
  const char *File;
  bool Fixed;
  bool Hyphen;
  bool Latin1;        // codes 160..255 too
  double Slant = 0.0; // the lean of an italic font
};

class Latin1Builder {
public:
  Latin1Builder(const std::vector<Glyph> &FontGlyphs, const SymbolSources &Signs, double Slant)
      : Glyphs(FontGlyphs), Sources(Signs), Lean(Slant) {}

  // The glyph of code 160..255; nothing when none can be built.
  std::optional<Glyph> Build(int Code) const {
    for (const AccentedLetter &a : AccentedLetters)
      if (a.Code == Code)
        return Accented(a.Letter, a.Mark);
    for (const BorrowedSign &s : BorrowedSigns)
      if (s.Code == Code) {
        const Glyph *g = GlyphOf(Sources, s.Unicode);
        return g ? std::optional<Glyph>(Lean.Leaned(*g)) : std::nullopt;
      }
    return Sign(Code);
  }

private:
  const Glyph &Of(char C) const { return Glyphs[static_cast<size_t>(C - 32)]; }
  Glyph Blank(int Left, int Right) const {
    Glyph g;
    g.Left = Left;
    g.Right = Right;
    return g;
  }
  Glyph WithPaths(const Glyph &Base, const std::vector<Path> &Paths) const {
    Glyph g = Base;
    Lean.AddPaths(g, Paths);
    return g;
  }
  Glyph Accented(char Letter, Accent Mark) const {
    const Glyph base = Letter == 'i' ? Dotless(Of('i')) : Of(Letter);
    const int x = Round(Lean.UprightMidX(base));
    const int top = Mark == Accent::Cedilla ? Baseline : InkOf(base).Y1 - 2;
    return WithPaths(base, AccentPaths(Mark, x, top));
  }
  // A character drawn small above the small letters, underlined.
  Glyph Ordinal(char Letter) const {
    const Glyph small = Scaled(Of(Letter), 0.55);
    const Ink k = InkOf(small);
    Glyph g = Placed(small, k.MidX(), CapTop);
    const Ink placed = InkOf(g);
    Lean.AddPath(g, {{placed.X1, placed.Y2 + 3}, {placed.X2, placed.Y2 + 3}});
    g.Left = small.Left;
    g.Right = small.Right;
    return g;
  }
  Glyph Superior(char Digit) const {
    const Glyph small = Scaled(Of(Digit), 0.6);
    return Lean.Leaned(Placed(small, InkOf(small).MidX(), CapTop - 2));
  }
  Glyph Fraction(char Upper, char Lower) const {
    Glyph g = Blank(-12, 12);
    Append(g, Placed(Scaled(Of(Upper), 0.5), -6, CapTop), 0, 0);
    const Glyph lower = Scaled(Of(Lower), 0.5);
    Append(g, Placed(lower, 6, Baseline - (InkOf(lower).Y2 - InkOf(lower).Y1)), 0, 0);
    Lean.AddPath(g, {{5, CapTop}, {-5, Baseline}});
    return g;
  }
  Glyph Ringed(char Letter) const {
    Glyph g = Blank(-13, 13);
    Lean.AddPath(g, Circle(0, -2, 10));
    const Glyph inner = Scaled(Of(Letter), 0.5);
    Append(g, Placed(inner, 0, -2 - (InkOf(inner).Y2 - InkOf(inner).Y1) / 2), 0, 0);
    return g;
  }
  Glyph Joined(char First, char Second, int Overlap) const {
    const Glyph &a = Of(First), &b = Of(Second);
    Glyph g = a;
    const int dx = a.Right - b.Left - Overlap;
    Append(g, b, dx, 0);
    g.Right = b.Right + dx;
    return g;
  }
  std::optional<Glyph> Sign(int Code) const;

  const std::vector<Glyph> &Glyphs;
  const SymbolSources &Sources;
  Composer Lean;
};

std::optional<Glyph> Latin1Builder::Sign(int Code) const {
  switch (Code) {
  case 160: { // no-break space: a move, so that it does not start a font
    Glyph g = Of(' ');
    g.Points = {{0, Baseline, true}};
    return g;
  }
  case 161: {
    Glyph g = Turned(Of('!'));
    for (Point &p : g.Points)
      p.Y += 5;
    return g;
  }
  case 162: {
    const Glyph &c = Of('c');
    const int x = Round(Lean.UprightMidX(c));
    return WithPaths(c, {{{x, SmallTop - 3}, {x, Baseline + 3}}});
  }
  case 163:
    return WithPaths(
        Blank(-8, 9),
        {{{5, -10}, {4, -12}, {1, -12}, {-1, -11}, {-2, -9}, {-2, 5}, {-3, 7}, {-5, 9}, {6, 9}},
         {{-5, -2}, {3, -2}}});
  case 164:
    return WithPaths(Blank(-8, 8), {Circle(0, 1, 4),
                                    {{-3, -2}, {-5, -4}},
                                    {{3, -2}, {5, -4}},
                                    {{-3, 4}, {-5, 6}},
                                    {{3, 4}, {5, 6}}});
  case 165: {
    const Glyph &y = Of('Y');
    const int x = Round(Lean.UprightMidX(y));
    return WithPaths(y, {{{x - 5, 0}, {x + 5, 0}}, {{x - 5, 3}, {x + 5, 3}}});
  }
  case 166:
    return WithPaths(Blank(Of('|').Left, Of('|').Right),
                     {{{0, CapTop - 2}, {0, -1}}, {{0, 3}, {0, Baseline + 5}}});
  case 167: {
    const Glyph small = Scaled(Of('S'), 0.55);
    Glyph g = Blank(Of('S').Left, Of('S').Right);
    const double x = InkOf(small).MidX();
    Append(g, Lean.Leaned(Placed(small, x, CapTop)), 0, 0);
    Append(g, Lean.Leaned(Placed(small, x, Baseline + 3 - (InkOf(small).Y2 - InkOf(small).Y1))), 0,
           0);
    return g;
  }
  case 168:
    return WithPaths(Blank(-5, 5), AccentPaths(Accent::Diaeresis, 0, SmallTop - 2));
  case 169:
    return Ringed('c');
  case 170:
    return Ordinal('a');
  case 171:
    return WithPaths(Blank(-7, 7), {{{-1, -2}, {-4, 2}, {-1, 6}}, {{3, -2}, {0, 2}, {3, 6}}});
  case 172:
    return WithPaths(Blank(-9, 9), {{{-6, 0}, {6, 0}, {6, 4}}});
  case 173: // the soft hyphen is the font's hyphen
    return Of('-');
  case 174:
    return Ringed('R');
  case 175:
    return WithPaths(Blank(-7, 7), {{{-5, CapTop - 2}, {5, CapTop - 2}}});
  case 178:
    return Superior('2');
  case 179:
    return Superior('3');
  case 180:
    return WithPaths(Blank(-5, 5), AccentPaths(Accent::Acute, 0, SmallTop - 2));
  case 182:
    return WithPaths(Blank(-8, 9),
                     {{{1, Baseline}, {1, CapTop}, {6, CapTop}},
                      {{5, CapTop}, {5, Baseline}},
                      {{1, CapTop}, {-2, -11}, {-4, -9}, {-4, -6}, {-2, -4}, {1, -3}}});
  case 183:
    return WithPaths(Blank(-4, 4), {Dot(0, 2)});
  case 184:
    return WithPaths(Blank(-4, 4), AccentPaths(Accent::Cedilla, 0, Baseline));
  case 185:
    return Superior('1');
  case 186:
    return Ordinal('o');
  case 187:
    return WithPaths(Blank(-7, 7), {{{-3, -2}, {0, 2}, {-3, 6}}, {{1, -2}, {4, 2}, {1, 6}}});
  case 188:
    return Fraction('1', '4');
  case 189:
    return Fraction('1', '2');
  case 190:
    return Fraction('3', '4');
  case 191: {
    Glyph g = Turned(Of('?'));
    for (Point &p : g.Points)
      p.Y += 5;
    return g;
  }
  case 198:
    return WithPaths(Blank(-12, 13), {{{-9, Baseline}, {1, CapTop}, {10, CapTop}},
                                      {{1, CapTop}, {1, Baseline}, {10, Baseline}},
                                      {{1, -2}, {8, -2}},
                                      {{-6, 2}, {1, 2}}});
  case 208: {
    const Glyph &d = Of('D');
    const auto [x, top] = StemTop(d);
    const int stem = Round(Lean.UprightX(x, top));
    return WithPaths(d, {{{stem - 3, -1}, {stem + 5, -1}}});
  }
  case 216:
  case 248: {
    const Glyph &o = Of(Code == 216 ? 'O' : 'o');
    const Ink k = InkOf(o);
    Glyph g = o;
    g.Points.push_back({k.X2 + 1, k.Y1 - 1, true});
    g.Points.push_back({k.X1 - 1, k.Y2 + 1, false});
    return g;
  }
  case 222:
    return WithPaths(
        Blank(-10, 10),
        {{{-6, CapTop}, {-6, Baseline}},
         {{-6, -7}, {2, -7}, {5, -6}, {6, -5}, {7, -3}, {7, -1}, {6, 1}, {5, 2}, {2, 3}, {-6, 3}}});
  case 230:
    return Joined('a', 'e', 6);
  case 254: {
    const Glyph &p = Of('p');
    const auto [x, top] = StemTop(p);
    const int stem = Round(Lean.UprightX(x, top));
    return WithPaths(p, {{{stem, CapTop}, {stem, top}}});
  }
  default:
    return std::nullopt;
  }
}

// ---- Symbols no Hershey file holds ------------------------------------------------------
//
// Drawn from a few strokes in the Hershey frame (capitals from y -12 down to
// the baseline 9). The bracket and integral pieces fill the whole cell, from
// y -16 to 14, so that stacked pieces join.

constexpr int CellTop = -16, CellBottom = 14;

Glyph Drawn(int Left, int Right, const std::vector<Path> &Paths) {
  Glyph g;
  g.Left = Left;
  g.Right = Right;
  Composer(0.0).AddPaths(g, Paths);
  return g;
}

Path Ellipse(int X, int Y, int Rx, int Ry) {
  Path p;
  for (int i = 0; i <= 16; i++) {
    const double a = i * 3.14159265358979 / 8.0;
    p.push_back({X + Round(Rx * std::cos(a)), Y + Round(Ry * std::sin(a))});
  }
  return p;
}

// A double arrow: two parallel shafts and one head, pointing along (Dx, Dy).
std::vector<Path> DoubleArrow(int Dx, int Dy) {
  if (Dy == 0) {
    const int tip = 10 * Dx;
    return {{{-10 * Dx + 2 * Dx, -5}, {tip - 3 * Dx, -5}},
            {{-10 * Dx + 2 * Dx, 1}, {tip - 3 * Dx, 1}},
            {{tip - 6 * Dx, -9}, {tip, -2}, {tip - 6 * Dx, 5}}};
  }
  const int tip = Dy < 0 ? -12 : 9, back = Dy < 0 ? 9 : -12;
  return {{{-3, back}, {-3, tip - 3 * Dy}},
          {{3, back}, {3, tip - 3 * Dy}},
          {{-7, tip - 6 * Dy}, {0, tip}, {7, tip - 6 * Dy}}};
}

// A trademark sign: T and M drawn small at the cap height.
Glyph TradeMark() {
  return Drawn(-12, 12,
               {{{-10, -12}, {-4, -12}},
                {{-7, -12}, {-7, -4}},
                {{-1, -4}, {-1, -12}, {3, -6}, {7, -12}, {7, -4}}});
}

std::optional<Glyph> DrawnSymbol(const SymbolSources &S, uint32_t U) {
  const Latin1Builder sans(S.Sans, S, 0.0);
  switch (U) {
  case 0x03B8: // small theta, closed, with its bar
    return Drawn(-8, 8, {Ellipse(0, -2, 5, 11), {{-5, -2}, {5, -2}}});
  case 0x2200: // for all
    return Drawn(-10, 10, {{{-7, -12}, {0, 9}, {7, -12}}, {{-4, -3}, {4, -3}}});
  case 0x220B: // contains as member
    return Drawn(-10, 10,
                 {{{-7, -8}, {0, -8}, {4, -7}, {6, -5}, {7, -2}, {6, 1}, {4, 3}, {0, 4}, {-7, 4}},
                  {{-7, -2}, {7, -2}}});
  case 0x2245: // approximately equal
    return Drawn(-12, 12,
                 {{{-8, -7}, {-6, -9}, {-3, -9}, {3, -5}, {6, -5}, {8, -7}},
                  {{-8, -2}, {8, -2}},
                  {{-8, 3}, {8, 3}}});
  case 0x203E: // overline: the radical's extender, at the top of the cell
    return Drawn(-8, 8, {{{-8, CellTop}, {8, CellTop}}});
  case 0x20AC: // euro
    return Drawn(-11, 11,
                 {{{7, -9},
                   {4, -12},
                   {0, -12},
                   {-3, -10},
                   {-5, -6},
                   {-5, 3},
                   {-3, 7},
                   {0, 9},
                   {4, 9},
                   {7, 6}},
                  {{-9, -4}, {3, -4}},
                  {{-9, 1}, {3, 1}}});
  case 0x0192: // f with hook
    return Drawn(-9, 9,
                 {{{6, -11}, {4, -12}, {2, -12}, {0, -10}, {-2, 9}, {-4, 11}, {-6, 12}},
                  {{-5, -4}, {5, -4}}});
  case 0x2194: // left right arrow
    return Drawn(
        -13, 13,
        {{{-10, -2}, {10, -2}}, {{-6, -6}, {-10, -2}, {-6, 2}}, {{6, -6}, {10, -2}, {6, 2}}});
  case 0x2248: // almost equal
    return Drawn(-12, 12,
                 {{{-8, -4}, {-6, -6}, {-3, -6}, {3, -2}, {6, -2}, {8, -4}},
                  {{-8, 2}, {-6, 0}, {-3, 0}, {3, 4}, {6, 4}, {8, 2}}});
  case 0x2026: // ellipsis
    return Drawn(-12, 12, {Dot(-8, 8), Dot(0, 8), Dot(8, 8)});
  case 0x21B5: // carriage return arrow
    return Drawn(-12, 12, {{{8, -12}, {8, 2}, {-9, 2}}, {{-5, -2}, {-9, 2}, {-5, 6}}});
  case 0x2111: // black-letter I
    return Drawn(-10, 10,
                 {{{-7, -10}, {-4, -12}, {0, -10}, {4, -12}, {6, -10}},
                  {{1, -10}, {1, 6}, {-2, 9}, {-6, 7}}});
  case 0x211C: // black-letter R
    return Drawn(-11, 11,
                 {{{-7, -10}, {-4, -12}, {-3, -10}, {-3, 9}},
                  {{-3, -10}, {2, -12}, {6, -10}, {6, -5}, {2, -3}, {-3, -3}},
                  {{2, -3}, {6, 6}, {8, 9}}});
  case 0x2118: // script P
    return Drawn(-10, 10,
                 {{{-5, -3}, {-7, 3}, {-5, 9}, {-2, 9}, {0, 6}, {-3, -2}, {-6, -5}},
                  {{-3, 9}, {-3, 14}},
                  {{-3, 0}, {1, -5}, {5, -5}, {7, -2}, {5, 2}, {1, 3}}});
  case 0x2297: // circled times
    return Drawn(-12, 12, {Circle(0, -2, 9), {{-6, -8}, {6, 4}}, {{6, -8}, {-6, 4}}});
  case 0x2295: // circled plus
    return Drawn(-12, 12, {Circle(0, -2, 9), {{-9, -2}, {9, -2}}, {{0, -11}, {0, 7}}});
  case 0x2205: // empty set
    return Drawn(-12, 12, {Circle(0, -2, 8), {{-9, 9}, {9, -13}}});
  case 0x2287: // superset or equal
    return Drawn(-12, 12,
                 {{{-8, -12}, {2, -12}, {6, -11}, {8, -8}, {8, -4}, {6, -1}, {2, 0}, {-8, 0}},
                  {{-8, 5}, {8, 5}}});
  case 0x2286: // subset or equal
    return Drawn(-12, 12,
                 {{{8, -12}, {-2, -12}, {-6, -11}, {-8, -8}, {-8, -4}, {-6, -1}, {-2, 0}, {8, 0}},
                  {{-8, 5}, {8, 5}}});
  case 0x2284: // not a subset
    return Drawn(-12, 12,
                 {{{8, -10}, {-2, -10}, {-6, -9}, {-8, -6}, {-8, 0}, {-6, 3}, {-2, 4}, {8, 4}},
                  {{4, -14}, {-4, 8}}});
  case 0x2209: // not an element of
    return Drawn(
        -12, 12,
        {{{8, -10}, {-1, -10}, {-5, -9}, {-7, -6}, {-8, -3}, {-7, 0}, {-5, 3}, {-1, 4}, {8, 4}},
         {{-8, -3}, {8, -3}},
         {{4, -14}, {-4, 8}}});
  case 0x00AE: // registered, copyright: the ringed letters of the sans font
    return sans.Build(174);
  case 0x00A9:
    return sans.Build(169);
  case 0x00AC: // not
    return sans.Build(172);
  case 0x2122:
    return TradeMark();
  case 0x2227: // logical and
    return Drawn(-10, 10, {{{-7, 6}, {0, -10}, {7, 6}}});
  case 0x2228: // logical or
    return Drawn(-10, 10, {{{-7, -10}, {0, 6}, {7, -10}}});
  case 0x21D4: // left right double arrow
    return Drawn(-14, 14,
                 {{{-7, -5}, {7, -5}},
                  {{-7, 1}, {7, 1}},
                  {{-5, -9}, {-11, -2}, {-5, 5}},
                  {{5, -9}, {11, -2}, {5, 5}}});
  case 0x21D0:
    return Drawn(-13, 13, DoubleArrow(-1, 0));
  case 0x21D2:
    return Drawn(-13, 13, DoubleArrow(1, 0));
  case 0x21D1:
    return Drawn(-10, 10, DoubleArrow(0, -1));
  case 0x21D3:
    return Drawn(-10, 10, DoubleArrow(0, 1));
  case 0x25CA: // lozenge
    return Drawn(-8, 8, {{{0, -12}, {6, -2}, {0, 8}, {-6, -2}, {0, -12}}});
  // Parenthesis, bracket and brace pieces: top, extension and bottom.
  case 0x239B:
    return Drawn(-6, 6, {{{4, CellTop}, {0, -10}, {-2, -2}, {-2, CellBottom}}});
  case 0x239C:
    return Drawn(-6, 6, {{{-2, CellTop}, {-2, CellBottom}}});
  case 0x239D:
    return Drawn(-6, 6, {{{-2, CellTop}, {-2, 6}, {0, 8}, {4, CellBottom}}});
  case 0x239E:
    return Drawn(-6, 6, {{{-4, CellTop}, {0, -10}, {2, -2}, {2, CellBottom}}});
  case 0x239F:
    return Drawn(-6, 6, {{{2, CellTop}, {2, CellBottom}}});
  case 0x23A0:
    return Drawn(-6, 6, {{{2, CellTop}, {2, 6}, {0, 8}, {-4, CellBottom}}});
  case 0x23A1:
    return Drawn(-6, 6, {{{4, CellTop}, {-2, CellTop}, {-2, CellBottom}}});
  case 0x23A2:
    return Drawn(-6, 6, {{{-2, CellTop}, {-2, CellBottom}}});
  case 0x23A3:
    return Drawn(-6, 6, {{{-2, CellTop}, {-2, CellBottom}, {4, CellBottom}}});
  case 0x23A4:
    return Drawn(-6, 6, {{{-4, CellTop}, {2, CellTop}, {2, CellBottom}}});
  case 0x23A5:
    return Drawn(-6, 6, {{{2, CellTop}, {2, CellBottom}}});
  case 0x23A6:
    return Drawn(-6, 6, {{{2, CellTop}, {2, CellBottom}, {-4, CellBottom}}});
  case 0x23A7:
    return Drawn(-6, 6, {{{4, CellTop}, {1, -14}, {0, -11}, {0, CellBottom}}});
  case 0x23A8:
    return Drawn(-6, 6,
                 {{{0, CellTop}, {0, -4}, {-1, -1}, {-4, 0}, {-1, 1}, {0, 4}, {0, CellBottom}}});
  case 0x23A9:
    return Drawn(-6, 6, {{{0, CellTop}, {0, 9}, {1, 12}, {4, CellBottom}}});
  case 0x23AA:
  case 0x23AE:
    return Drawn(-6, 6, {{{0, CellTop}, {0, CellBottom}}});
  case 0x23AB:
    return Drawn(-6, 6, {{{-4, CellTop}, {-1, -14}, {0, -11}, {0, CellBottom}}});
  case 0x23AC:
    return Drawn(-6, 6,
                 {{{0, CellTop}, {0, -4}, {1, -1}, {4, 0}, {1, 1}, {0, 4}, {0, CellBottom}}});
  case 0x23AD:
    return Drawn(-6, 6, {{{0, CellTop}, {0, 9}, {-1, 12}, {-4, CellBottom}}});
  case 0x2320: // top half integral
    return Drawn(-6, 6, {{{5, -13}, {4, -15}, {2, CellTop}, {0, -14}, {0, CellBottom}}});
  case 0x2321: // bottom half integral
    return Drawn(-6, 6, {{{0, CellTop}, {0, 12}, {-2, CellBottom}, {-4, 13}, {-5, 11}}});
  default:
    return std::nullopt;
  }
}

// A glyph of the fixed-width font is centred in its advance; one wider
// than the advance is narrowed to it.
int WriteGlyph(FILE *Out, int Code, const Glyph &G, bool Fixed) {
  const int own = G.Right - G.Left;
  if (!Fixed)
    return WriteChar(Out, Code, G, own, 0);
  if (own > FixedAdvance)
    return WriteChar(Out, Code, G, FixedAdvance, 0, double(FixedAdvance) / own);
  return WriteChar(Out, Code, G, FixedAdvance, (FixedAdvance - own) / 2);
}

// A text font: its ASCII glyphs, then codes 160..255; Fixed gives every
// glyph the same advance. Returns the number of strokes.
int WriteTextFont(FILE *Out, const TextFont &F, const std::string &Directory,
                  const SymbolSources &Signs) {
  std::vector<Glyph> glyphs = ReadJhf(Directory + "/" + F.File);
  if (glyphs.size() < 95) {
    std::fprintf(stderr, "zyn_fontgen: '%s' holds fewer than 95 glyphs\n", F.File);
    std::exit(1);
  }
  glyphs.resize(95);
  if (F.Hyphen)
    glyphs['-' - 32] = HyphenOf(glyphs['-' - 32]);
  int strokes = 0;
  for (size_t i = 0; i < glyphs.size(); i++)
    if (Writable(glyphs[i], i == 0))
      strokes += WriteGlyph(Out, 32 + static_cast<int>(i), glyphs[i], F.Fixed);
  const Latin1Builder latin1(glyphs, Signs, F.Slant);
  for (int code = 160; F.Latin1 && code <= 255; code++) {
    const std::optional<Glyph> g = latin1.Build(code);
    if (g && Writable(*g, false))
      strokes += WriteGlyph(Out, code, *g, F.Fixed);
  }
  return strokes;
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
  const std::string directory = Argv[1];
  const SymbolSources signs{ReadJhf(directory + "/greeks.jhf"), ReadJhf(directory + "/mathlow.jhf"),
                            ReadJhf(directory + "/symbolic.jhf"),
                            ReadJhf(directory + "/futural.jhf")};
  // Fonts 0 sans, 1 Greek and Math, 2 the user-defined font, 3 serif, 4
  // serif italic, 5 fixed width; every font but 1 holds the Latin-1 half.
  // The user-defined font is the light sans too, with the minus sign of the
  // Hershey file: the medium sans draws every stem twice, and with its
  // Latin-1 half the fonts would not fit the engine's stroke arrays.
  int strokes = WriteTextFont(out, {"futural.jhf", false, true, true}, directory, signs);
  strokes += WriteSymbolFont(out, signs);
  strokes += WriteTextFont(out, {"futural.jhf", false, false, true}, directory, signs);
  strokes += WriteTextFont(out, {"timesr.jhf", false, true, true}, directory, signs);
  strokes += WriteTextFont(out, {"timesi.jhf", false, true, true, 0.28}, directory, signs);
  strokes += WriteTextFont(out, {"rowmans.jhf", true, true, true}, directory, signs);
  if (strokes > MaxStrokes) {
    std::fprintf(stderr, "zyn_fontgen: %d strokes, the engine reads at most %d\n", strokes,
                 MaxStrokes);
    std::fclose(out);
    std::remove(tmp.c_str());
    return 1;
  }
  if (std::fclose(out) != 0 || std::rename(tmp.c_str(), Argv[2]) != 0) {
    std::fprintf(stderr, "zyn_fontgen: cannot write '%s'\n", Argv[2]);
    return 1;
  }
  return 0;
}
