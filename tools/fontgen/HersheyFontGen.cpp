// Builds the engine's stroke font file (version 4) from the Hershey fonts
// in James Hurt's .jhf format: each glyph is a number (columns 1-5), a
// vertex count (columns 6-8) and pairs of letters, each letter a
// coordinate offset from 'R'; the first pair is the left and right edge,
// " R" lifts the pen. A long glyph may continue on the next lines.
//
// Usage: zyn_fontgen <directory of .jhf files> <output file>
#include <algorithm>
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

// One font of the file: which .jhf supplies the characters 32..126 and
// where they go; Fixed gives every glyph the widest glyph's width.
struct Half {
  const char *File;
  int FirstCode; // file code of ASCII 32
  bool StartsFont;
  bool Fixed;
};

// Fonts 0 sans, 1 Greek (codes 32..126) and Math (codes 160..254), 2 the
// user-defined font, 3 serif, 4 serif italic, 5 fixed width.
const Half Halves[] = {
    {"futural.jhf", 32, true, false},    {"greeks.jhf", 32, true, false},
    {"symbolic.jhf", 160, false, false}, {"futuram.jhf", 32, true, false},
    {"timesr.jhf", 32, true, false},     {"timesi.jhf", 32, true, false},
    {"rowmans.jhf", 32, true, true},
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

void WriteHalf(FILE *Out, const Half &H, const std::string &Directory) {
  std::vector<Glyph> glyphs = ReadJhf(Directory + "/" + H.File);
  int fixed = H.Fixed ? WidestGlyph(glyphs) : 0;
  for (size_t i = 0; i < glyphs.size() && i < 95; i++) {
    const Glyph &g = glyphs[i];
    int width = H.Fixed ? fixed : g.Right - g.Left;
    int shift = H.Fixed ? (fixed - (g.Right - g.Left)) / 2 : 0;
    std::vector<std::string> strokes = StrokeLines(g, shift);
    bool fontStart = i == 0 && H.StartsFont;
    // Only a font's first character may have no strokes: that starts it.
    if (strokes.empty() != fontStart)
      continue;
    std::fprintf(Out, "%d %zu %d\n", H.FirstCode + static_cast<int>(i), strokes.size(),
                 width > 0 ? width : 1);
    for (const std::string &s : strokes)
      std::fprintf(Out, "%s\n", s.c_str());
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
  for (const Half &h : Halves)
    WriteHalf(out, h, Argv[1]);
  if (std::fclose(out) != 0 || std::rename(tmp.c_str(), Argv[2]) != 0) {
    std::fprintf(stderr, "zyn_fontgen: cannot write '%s'\n", Argv[2]);
    return 1;
  }
  return 0;
}
