// The pictures of the engine's picture buttons (see ButtonPictures.h).
#include "engine/gui/ButtonPictures.h"

#include "platform/afx/BitmapButton.h"
#include "platform/win/Win.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

// ---- The canvas --------------------------------------------------------------------

GlyphCanvas::GlyphCanvas(int Width, int Height)
    : m_width(std::max(1, Width)), m_height(std::max(1, Height)),
      m_rows(size_t(m_height), std::string(size_t(m_width), '.')) {}

// The one place where the drawing methods write a pixel. Since the bounds are tested here, the
// strokes built on it may run past the canvas edge without checks of their own.
GlyphCanvas &GlyphCanvas::Dot(int X, int Y, char Colour) {
  if (X >= 0 && X < m_width && Y >= 0 && Y < m_height)
    m_rows[size_t(Y)][size_t(X)] = Colour;
  return *this;
}

GlyphCanvas &GlyphCanvas::Line(int X1, int Y1, int X2, int Y2, char Colour) {
  // Bresenham's line with dy kept negative, so one error term serves every slope and direction.
  // From (0,0) to (3,1), dx is 3, dy is -1 and err starts at 2; the dots are (0,0), (1,0), (2,1)
  // and (3,1).
  const int dx = std::abs(X2 - X1), dy = -std::abs(Y2 - Y1);
  const int sx = X1 < X2 ? 1 : -1, sy = Y1 < Y2 ? 1 : -1;
  for (int err = dx + dy;;) {
    Dot(X1, Y1, Colour);
    // Tested after the dot is set, so both ends are drawn and a line of no length gives one dot.
    if (X1 == X2 && Y1 == Y2)
      return *this;
    // Both tests below use this one value, taken before err changes, so that a single pass can
    // step in x and y together for a diagonal move.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      X1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      Y1 += sy;
    }
  }
}

GlyphCanvas &GlyphCanvas::Frame(int L, int T, int R, int B, char Colour) {
  return Line(L, T, R, T, Colour)
      .Line(R, T, R, B, Colour)
      .Line(R, B, L, B, Colour)
      .Line(L, B, L, T, Colour);
}

// R and B are included, unlike in the GDI helper of the same name further down. T below B on the
// screen draws nothing.
GlyphCanvas &GlyphCanvas::Fill(int L, int T, int R, int B, char Colour) {
  for (int y = T; y <= B; y++)
    Line(L, y, R, y, Colour);
  return *this;
}

GlyphCanvas &GlyphCanvas::Arc(double Cx, double Cy, double Rx, double Ry, int From, int To,
                              char Colour) {
  // To may pass 360 to carry an arc over the zero angle, as Turn does; From above To draws
  // nothing. One-degree steps stay under a pixel while the radii are below about 57.
  for (int a = From; a <= To; a++) {
    const double r = a * 3.14159265358979 / 180.0;
    Dot(static_cast<int>(std::lround(Cx + Rx * std::cos(r))),
        static_cast<int>(std::lround(Cy - Ry * std::sin(r))), Colour);
  }
  return *this;
}

// Tries every pixel of the canvas against the ellipse equation, edge included: a centre of (8, 7)
// with radii of 2 covers columns 6 to 10 on row 7. Rx and Ry must not be zero, as they are
// divisors.
GlyphCanvas &GlyphCanvas::Disc(double Cx, double Cy, double Rx, double Ry, char Colour) {
  for (int y = 0; y < m_height; y++)
    for (int x = 0; x < m_width; x++) {
      const double u = (x - Cx) / Rx, v = (y - Cy) / Ry;
      if (u * u + v * v <= 1.0)
        Dot(x, y, Colour);
    }
  return *this;
}

// Filled by pixel centres (even-odd), then outlined, so that small
// triangles keep their corners.
GlyphCanvas &GlyphCanvas::Polygon(std::initializer_list<std::pair<int, int>> Corners, char Colour) {
  const std::vector<std::pair<int, int>> p(Corners);
  // With no corners, p.size() - 1 would wrap round to a huge index in the loops below.
  if (p.empty())
    return *this;
  for (int y = 0; y < m_height; y++)
    for (int x = 0; x < m_width; x++) {
      bool inside = false;
      // j trails i by one and starts at the last corner, so the edge that closes the polygon is
      // tested too.
      for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const double yi = p[i].second, yj = p[j].second, xi = p[i].first, xj = p[j].first;
        // Counts the edges crossed to the right of the pixel; an odd number means inside. Using >
        // for both ends counts a corner shared by an upper and a lower edge once, and skips level
        // edges, so yj - yi is never zero here.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
          inside = !inside;
      }
      if (inside)
        Dot(x, y, Colour);
    }
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    Line(p[j].first, p[j].second, p[i].first, p[i].second, Colour);
  return *this;
}

GlyphCanvas &GlyphCanvas::Art(int X, int Y, const std::vector<const char *> &Lines, char Colour) {
  int y = Y;
  for (const char *line : Lines) {
    // Each line is read up to its own end, so the lines of a drawing may differ in length.
    for (int x = 0; line[x]; x++)
      if (line[x] != '.')
        Dot(X + x, y, line[x] == '#' ? Colour : line[x]);
    y++;
  }
  return *this;
}

namespace {

using Letter = std::vector<const char *>;

// Bold letters are drawn twice, one pixel apart.
constexpr int BigWidth = 6, BigAdvance = 8, SmallWidth = 3, SmallAdvance = 4;

// The table is built on the first call and lives on, so the returned pointer stays valid. Null
// means the character has no letter.
const Letter *BigLetter(char C) {
  static const std::map<char, Letter> letters = {
      {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
      {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
      {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
      {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
      {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
      {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
      {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
      {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
      {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
      {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
      {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
      {'N', {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"}},
      {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
      {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
      {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
      {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
      {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}}};
  const auto found = letters.find(C);
  return found == letters.end() ? nullptr : &found->second;
}

const Letter *SmallLetter(char C) {
  static const std::map<char, Letter> letters = {
      {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
      {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
      {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
      {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
      {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
      {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}}, {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}},
      {'Z', {"###", "..#", ".#.", "#..", "###"}}, {'+', {"...", ".#.", "###", ".#.", "..."}},
      {'-', {"...", "...", "###", "...", "..."}}};
  const auto found = letters.find(C);
  return found == letters.end() ? nullptr : &found->second;
}

} // namespace

GlyphCanvas &GlyphCanvas::Text(int X, int Y, const std::string &Text, char Colour, bool Big) {
  int x = X;
  for (char c : Text) {
    if (const Letter *letter = Big ? BigLetter(c) : SmallLetter(c)) {
      Art(x, Y, *letter, Colour);
      // The second copy, one pixel to the right, thickens the strokes and makes a 5-pixel letter 6
      // wide, which is BigWidth.
      if (Big)
        Art(x + 1, Y, *letter, Colour);
    }
    // Unknown characters advance as well, which leaves the gap and keeps Text in step with
    // TextWidth.
    x += Big ? BigAdvance : SmallAdvance;
  }
  return *this;
}

int GlyphCanvas::TextWidth(const std::string &Text, bool Big) {
  if (Text.empty())
    return 0;
  const int n = static_cast<int>(Text.size());
  // The last letter counts without the space after it: "3D" in big letters takes 8 + 6 = 14
  // pixels, "10" in small ones 4 + 3 = 7.
  return Big ? (n - 1) * BigAdvance + BigWidth : (n - 1) * SmallAdvance + SmallWidth;
}

// ---- Pictures several dialogs show -------------------------------------------------

namespace buttonpictures {

namespace {

GlyphRows Mirrored(GlyphRows Rows) {
  for (std::string &row : Rows)
    std::reverse(row.begin(), row.end());
  return Rows;
}

GlyphRows Flipped(GlyphRows Rows) {
  std::reverse(Rows.begin(), Rows.end());
  return Rows;
}

// Rows become columns: the picture turned on its diagonal, on a canvas of
// the same size.
GlyphRows Transposed(const GlyphRows &Rows, int Width, int Height) {
  GlyphCanvas c(Width, Height);
  // Rows must not be empty, and its first row sets the width for all the others.
  const int w = static_cast<int>(Rows.front().size()), h = static_cast<int>(Rows.size());
  // The source height becomes the width, so h centres the columns and w the rows. For Arrow's 13
  // rows of 16, left is 1 and top is -1 / 2, which is 0.
  const int left = (Width - h) / 2, top = (Height - w) / 2;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++)
      if (Rows[size_t(y)][size_t(x)] != '.')
        c.Dot(left + y, top + x, Rows[size_t(y)][size_t(x)]);
  return c.Done();
}

} // namespace

GlyphRows Arrow(ArrowDirection_e Direction) {
  // Pointing up, 15 wide and 13 high.
  const GlyphRows up =
      GlyphCanvas()
          .Art(0, 1,
               {".......#.......", "......###......", ".....#####.....", "....#######....",
                "...#########...", "..###########..", ".#############.", ".....#####.....",
                ".....#####.....", ".....#####.....", ".....#####.....", ".....#####.....",
                ".....#####....."},
               'k')
          .Done();
  switch (Direction) {
  case ArrowDirection_e::Up:
    return up;
  case ArrowDirection_e::Down:
    // The drawing leaves one blank row above and one below, so turning it over keeps it centred.
    return Flipped(up);
  case ArrowDirection_e::Left:
    // The blank first and last rows are cut off, leaving 13 rows to become 13 columns. The tip, in
    // the top row, lands in the leftmost column, so the transposed arrow points left; Right is its
    // mirror image.
    return Transposed(GlyphRows(up.begin() + 1, up.end() - 1), DefaultGlyphWidth,
                      DefaultGlyphHeight);
  case ArrowDirection_e::Right:
    return Mirrored(
        Transposed(GlyphRows(up.begin() + 1, up.end() - 1), DefaultGlyphWidth, DefaultGlyphHeight));
  }
  return up;
}

GlyphRows Turn(bool CounterClockwise, char Axis) {
  // Counter-clockwise: from the left, down and round to the top, where the
  // head points left.
  GlyphCanvas arrow;
  // The arc ends at 450 degrees, the top of the circle at (8, 2). The head fills columns 6 to 8
  // and rows 0 to 4, so its tip at (6, 2) lies level with that end.
  arrow.Arc(8, 8, 6, 6, 180, 450, 'r').Art(6, 0, {"..#", ".##", "###", ".##", "..#"}, 'r');
  GlyphRows rows = CounterClockwise ? arrow.Done() : Mirrored(arrow.Done());
  // The finished rows are copied dot by dot to a fresh canvas because the letter must go on after
  // the mirroring, or it would be reversed too.
  GlyphCanvas c;
  for (int y = 0; y < c.Height(); y++)
    for (int x = 0; x < c.Width(); x++)
      if (rows[size_t(y)][size_t(x)] != '.')
        c.Dot(x, y, rows[size_t(y)][size_t(x)]);
  if (Axis)
    c.Text(CounterClockwise ? 7 : 6, 6, std::string(1, Axis), 'k', false);
  return c.Done();
}

GlyphRows Label(const std::string &Text, const std::string &Subscript) {
  GlyphCanvas c;
  const int big = GlyphCanvas::TextWidth(Text, true);
  const int small = Subscript.empty() ? 0 : GlyphCanvas::TextWidth(Subscript, false) + 1;
  // For "X" with subscript "1", big is 6 and small is 3 + 1 = 4, so left is 3 and top is 4. The
  // subscript then starts at (10, 8) and reaches two rows below the letter.
  const int left = (c.Width() - big - small) / 2, top = (c.Height() - 7) / 2;
  c.Text(left, top, Text, 'k', true);
  if (!Subscript.empty())
    c.Text(left + big + 1, top + 4, Subscript, 'k', false);
  return c.Done();
}

std::vector<GlyphRows> FrameModes() {
  GlyphCanvas pencil;
  pencil.Line(3, 10, 11, 2, 'k').Line(5, 12, 13, 4, 'k').Line(4, 11, 12, 3, 'y');
  // Later strokes cover earlier ones: this black line across the shaft overwrites the yellow end
  // at (12, 3), so the order matters.
  pencil.Line(11, 2, 13, 4, 'k').Line(12, 2, 14, 4, 'r').Line(12, 1, 14, 3, 'k').Dot(13, 2, 'r');
  pencil.Line(3, 10, 1, 13, 'k').Line(5, 12, 1, 13, 'k').Dot(2, 12, 'k').Dot(3, 11, 'n');
  // Two big letters are 14 wide, so starting at column 1 leaves one free column on each side of
  // the 16.
  auto word = [](const char *Text) { return GlyphCanvas().Text(1, 4, Text, 'k', true).Done(); };
  return {word("3D"), word("2D"), word("XY"), pencil.Done()};
}

} // namespace buttonpictures

// ---- The boxes' pictures -----------------------------------------------------------

namespace {

// A static inside the function exists from its first use, so pictures can be added even while
// other globals are still being set up.
std::map<int, std::vector<GlyphRows>> &BoxPictures() {
  static std::map<int, std::vector<GlyphRows>> pictures;
  return pictures;
}

} // namespace

void AddBoxPictures(int BoxId, std::vector<GlyphRows> Pictures) {
  BoxPictures()[BoxId] = std::move(Pictures);
}

// The pointer survives additions for other boxes, since map entries do not move. Adding pictures
// for the same box again replaces the contents behind it.
const std::vector<GlyphRows> *FindBoxPictures(int BoxId) {
  const auto found = BoxPictures().find(BoxId);
  return found == BoxPictures().end() ? nullptr : &found->second;
}

// ---- The plot-layer pictures -------------------------------------------------------
//
// A small sketch of what each layer draws, 24 by 16, in muted colours unlike
// a plot's pure ones, so that pictures of the window tell the buttons from
// the plot.

namespace {

constexpr int LayerWidth = 24, LayerHeight = 16;

// Holds a one-pixel pen selected in Dc for as long as the object lives. Copying is barred because
// two owners would each delete the same handle.
struct Pen {
  gdi::HDC Dc;
  gdi::HPEN Handle;
  gdi::HGDIOBJ Old;
  Pen(gdi::HDC D, gdi::COLORREF Colour) : Dc(D), Handle(gdi::CreatePen(0, 1, Colour)) {
    Old = gdi::SelectObject(Dc, Handle);
  }
  ~Pen() {
    // The old pen goes back first, as GDI objects must not be deleted while selected in a device
    // context.
    gdi::SelectObject(Dc, Old);
    gdi::DeleteObject(Handle);
  }
  Pen(const Pen &) = delete;
  Pen &operator=(const Pen &) = delete;
  // LineTo leaves out the end pixel, so callers that need it drawn give an end one further on.
  void Line(int X1, int Y1, int X2, int Y2) const {
    gdi::MoveToEx(Dc, X1, Y1, nullptr);
    gdi::LineTo(Dc, X2, Y2);
  }
};

// FillRect leaves out the right column and the bottom row, so R - L and B - T are the size in
// pixels.
void Fill(gdi::HDC Dc, int L, int T, int R, int B, gdi::COLORREF Colour) {
  gdi::HBRUSH brush = gdi::CreateSolidBrush(Colour);
  const win::RECT r{L, T, R, B};
  gdi::FillRect(Dc, &r, brush);
  gdi::DeleteObject(brush);
}

void Mesh(gdi::HDC Dc) {
  const Pen p(Dc, gdi::RGB(0, 0, 0));
  // The lines stop at 14 and 21 to reach row 13 and column 20, where the last line of the other
  // direction runs.
  for (int x = 4; x <= 20; x += 4)
    p.Line(x, 3, x, 14);
  for (int y = 3; y <= 13; y += 5)
    p.Line(4, y, 21, y);
}
void Contour(gdi::HDC Dc) {
  const Pen p(Dc, gdi::RGB(0, 96, 192));
  for (int x = 5; x <= 17; x += 6) {
    p.Line(x, 3, x + 2, 8);
    p.Line(x + 2, 8, x, 14);
  }
}
void Vector(gdi::HDC Dc) {
  const Pen p(Dc, gdi::RGB(0, 0, 0));
  for (int y = 5; y <= 11; y += 6) {
    p.Line(4, y + 2, 18, y - 1);
    p.Line(18, y - 1, 14, y - 2);
    p.Line(18, y - 1, 15, y + 2);
  }
}
void Scatter(gdi::HDC Dc) {
  for (const auto &[x, y] : {std::pair{5, 4}, {13, 6}, {9, 10}, {18, 11}, {6, 12}})
    Fill(Dc, x, y, x + 2, y + 2, gdi::RGB(0, 0, 0));
}
void Shade(gdi::HDC Dc) {
  Fill(Dc, 4, 3, 21, 14, gdi::RGB(0, 160, 160));
}
void Boundary(gdi::HDC Dc) {
  const Pen p(Dc, gdi::RGB(0, 0, 0));
  // Each side starts where the one before ended and so draws the corner pixel that LineTo left
  // out; the four must stay a closed chain.
  p.Line(4, 3, 20, 3);
  p.Line(20, 3, 20, 13);
  p.Line(20, 13, 4, 13);
  p.Line(4, 13, 4, 3);
}
void Lines(gdi::HDC Dc) {
  const Pen p(Dc, gdi::RGB(160, 32, 32));
  p.Line(3, 12, 9, 5);
  p.Line(9, 5, 14, 10);
  p.Line(14, 10, 21, 3);
}
void Symbols(gdi::HDC Dc) {
  for (const auto &[x, y] : {std::pair{3, 10}, {9, 4}, {14, 8}, {19, 3}})
    Fill(Dc, x, y, x + 3, y + 3, gdi::RGB(160, 32, 32));
}
void Bars(gdi::HDC Dc) {
  // The three bars share the bottom edge 14 and differ only in their tops, giving heights of 6, 10
  // and 8.
  Fill(Dc, 4, 8, 8, 14, gdi::RGB(0, 96, 192));
  Fill(Dc, 10, 4, 14, 14, gdi::RGB(0, 96, 192));
  Fill(Dc, 16, 6, 20, 14, gdi::RGB(0, 96, 192));
}
void ErrorBars(gdi::HDC Dc) {
  const Pen p(Dc, gdi::RGB(0, 0, 0));
  // x / 6 runs 1, 2, 3 and shortens the bars to the right: at x = 6 the bar covers rows 4 to 12,
  // at x = 18 rows 6 to 10. The caps sit on the first and last of these rows.
  for (int x = 6; x <= 18; x += 6) {
    p.Line(x, 3 + x / 6, x, 14 - x / 6);
    p.Line(x - 2, 3 + x / 6, x + 3, 3 + x / 6);
    p.Line(x - 2, 13 - x / 6, x + 3, 13 - x / 6);
  }
}

struct LayerPicture {
  const char *Name;
  void (*Draw)(gdi::HDC);
};
// MakeLayerPicture searches this table by name, so the order is free, but each name must have
// exactly four letters to match.
constexpr LayerPicture LayerPictures[10] = {
    {"MESH", Mesh},  {"CONT", Contour},  {"VECT", Vector}, {"SCAT", Scatter},
    {"SHAD", Shade}, {"BNDY", Boundary}, {"LINE", Lines},  {"SYMB", Symbols},
    {"BARC", Bars},  {"EBAR", ErrorBars}};

// Every pixel inside the border that is not the face becomes grey.
void Grey(gdi::HBITMAP Bitmap, int Width, int Height, gdi::COLORREF Face) {
  auto pixels = gdi::SurfaceOfBitmap(Bitmap);
  if (!pixels)
    return;
  // Starting at 1 and stopping one short spares the outermost pixels, so a disabled button keeps
  // its border colours.
  for (int y = 1; y < Height - 1; y++)
    for (int x = 1; x < Width - 1; x++)
      if (pixels->Pixel(x, y) != Face)
        pixels->SetPixel(x, y, win::GetSysColor(win::COLOR_GRAYTEXT));
}

} // namespace

gdi::HBITMAP MakeLayerPicture(const std::string &Name, int Width, int Height, bool Disabled) {
  const LayerPicture *found = nullptr;
  for (const LayerPicture &picture : LayerPictures)
    if (Name.compare(0, 4, picture.Name) == 0)
      found = &picture;
  if (!found || Width <= 0 || Height <= 0)
    return nullptr;
  gdi::HBITMAP bitmap = gdi::CreateBitmap(Width, Height, 1, 32, nullptr);
  if (!bitmap)
    return nullptr;
  const gdi::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE);
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  gdi::HGDIOBJ old = gdi::SelectObject(dc, bitmap);
  // The face is painted before the origin moves, because it has to cover the whole bitmap from its
  // top left corner.
  afx::PaintPlaceholderBitmap(dc, Width, Height, face, "");
  // Shifts the origin so that the layer functions can draw in fixed 24 by 16 coordinates: a 32 by
  // 24 button gives an offset of (4, 4). On a smaller button the offset is negative and the sketch
  // is cut at the edges.
  gdi::SetViewportOrgEx(dc, (Width - LayerWidth) / 2, (Height - LayerHeight) / 2, nullptr);
  found->Draw(dc);
  // The bitmap is taken out of the device context before that is deleted, and stays alive for Grey
  // and the caller.
  gdi::SelectObject(dc, old);
  gdi::DeleteDC(dc);
  // Greying comes last, since it works on the finished pixels, and it needs the same face colour
  // that was painted to tell the background from the sketch.
  if (Disabled)
    Grey(bitmap, Width, Height, face);
  return bitmap;
}
