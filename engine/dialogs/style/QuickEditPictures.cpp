// The pictures of the Quick Edit palette's layer type buttons and custom
// colour buttons (see QuickEditInternal.h), drawn with a few strokes each
// on the glyph canvas of the button boxes, in the sidebar's muted colours:
// 'k' black, 'g' grey, 'l' light grey, 'w' white, 'c' cyan, 'r' red, 'e'
// green, 'y' yellow, 'n' brown.
#include "engine/dialogs/style/QuickEditInternal.h"

#include "engine/gui/GlyphCanvas.h"

#include <cmath>
#include <utility>

namespace quickedit {

namespace {

using glyphs::Canvas;
using glyphs::Rows;

// ---- Field layers ---------------------------------------------------------------------

Canvas Grid(char Colour) {
  Canvas c;
  for (int x = 1; x <= 14; x += 4)
    c.Line(x + 1, 1, x + 1, 13, Colour);
  for (int y = 1; y <= 13; y += 4)
    c.Line(2, y, 14, y, Colour);
  return c;
}

std::vector<Rows> MeshTypes() {
  // Wire frame; over a shaded patch; with the hidden lines behind a face
  // left out.
  Canvas overlay;
  overlay.Fill(2, 1, 14, 13, 'c');
  for (int x = 2; x <= 14; x += 4)
    overlay.Line(x, 1, x, 13, 'k');
  for (int y = 1; y <= 13; y += 4)
    overlay.Line(2, y, 14, y, 'k');
  Canvas hidden = Grid('k');
  hidden.Fill(7, 6, 15, 14, 'w').Frame(7, 6, 15, 14, 'k');
  return {Grid('k').Done(), overlay.Done(), hidden.Done()};
}

// Contour lines in the lower left; bands of colour between them.
Canvas Lines(char Colour) {
  Canvas c;
  return c.Arc(-1, 15, 6, 6, 0, 90, Colour)
      .Arc(-1, 15, 10, 10, 0, 90, Colour)
      .Arc(-1, 15, 14, 14, 0, 90, Colour);
}
Canvas Bands() {
  Canvas c;
  for (int y = 0; y < 15; y++)
    for (int x = 0; x < 16; x++) {
      const int d2 = (x + 1) * (x + 1) + (15 - y) * (15 - y);
      c.Dot(x, y, d2 < 36 ? 'r' : d2 < 100 ? 'y' : d2 < 196 ? 'e' : 'c');
    }
  return c;
}
// Cells of one colour each (average), or shaded from their corners.
Canvas Cells(bool Corner) {
  Canvas c;
  const char average[3][3] = {{'e', 'c', 'c'}, {'y', 'e', 'c'}, {'r', 'y', 'e'}};
  for (int j = 0; j < 3; j++)
    for (int i = 0; i < 3; i++) {
      const int l = 1 + 5 * i, t = 5 * j;
      if (Corner) {
        c.Fill(l, t, l + 4, t + 4, average[j][i]);
        c.Fill(l, t + 3, l + 1, t + 4, j < 2 ? average[j + 1][i] : 'r');
        c.Fill(l + 3, t, l + 4, t + 1, i < 2 ? average[j][i + 1] : 'c');
      } else {
        c.Fill(l, t, l + 4, t + 4, average[j][i]);
      }
      c.Frame(l, t, l + 4, t + 4, 'k');
    }
  return c;
}
std::vector<Rows> ContourTypes() {
  Canvas both = Bands();
  both.Arc(-1, 15, 6, 6, 0, 90, 'k')
      .Arc(-1, 15, 10, 10, 0, 90, 'k')
      .Arc(-1, 15, 14, 14, 0, 90, 'k');
  return {Lines('c').Done(), Bands().Done(), both.Done(), Cells(false).Done(), Cells(true).Done()};
}

// An arrow along the row with the data point (red) at its tail, head,
// middle, or a head alone at the point.
Rows Vector(int PointX, bool Shaft) {
  Canvas c;
  if (Shaft)
    c.Line(2, 7, 13, 7, 'k');
  c.Line(13, 7, 10, 4, 'k').Line(13, 7, 10, 10, 'k');
  if (!Shaft)
    c.Line(12, 7, 10, 5, 'k').Line(12, 7, 10, 9, 'k');
  return c.Fill(PointX - 1, 6, PointX + 1, 8, 'r').Done();
}
std::vector<Rows> VectorTypes() {
  return {Vector(2, true), Vector(13, true), Vector(7, true), Vector(13, false)};
}

// Hollow, then filled.
std::vector<Rows> Filled(Rows (*Draw)(bool)) {
  return {Draw(false), Draw(true)};
}
Rows ScatterSymbol(bool Filled) {
  Canvas c;
  if (Filled)
    c.Fill(3, 3, 12, 11, 'k');
  return c.Frame(3, 3, 12, 11, 'k').Done();
}

std::vector<Rows> ShadeTypes() {
  Canvas solid;
  solid.Fill(1, 1, 14, 13, 'c').Frame(1, 1, 14, 13, 'k');
  // Panels lit from the upper left: one grey each, or coloured.
  const char grey[2][2] = {{'w', 'l'}, {'l', 'g'}};
  const char colour[2][2] = {{'y', 'e'}, {'r', 'c'}};
  Canvas paneled, colouredPaneled;
  for (int j = 0; j < 2; j++)
    for (int i = 0; i < 2; i++) {
      paneled.Fill(1 + 7 * i, 1 + 7 * j, 7 + 7 * i, 7 + 6 * j, grey[j][i]);
      colouredPaneled.Fill(1 + 7 * i, 1 + 7 * j, 7 + 7 * i, 7 + 6 * j, colour[j][i]);
    }
  for (Canvas *c : {&paneled, &colouredPaneled})
    c->Frame(1, 1, 14, 13, 'k').Line(8, 1, 8, 13, 'k').Line(1, 7, 14, 7, 'k');
  // Smooth: diagonal bands that change a step at a time.
  Canvas gouraud, colouredGouraud;
  const char greys[5] = {'w', 'w', 'l', 'l', 'g'};
  const char colours[5] = {'r', 'y', 'e', 'c', 'c'};
  for (int y = 1; y <= 13; y++)
    for (int x = 1; x <= 14; x++) {
      const int band = (x + y - 2) * 5 / 26;
      gouraud.Dot(x, y, greys[band]);
      colouredGouraud.Dot(x, y, colours[band]);
    }
  gouraud.Frame(1, 1, 14, 13, 'k');
  colouredGouraud.Frame(1, 1, 14, 13, 'k');
  return {solid.Done(), paneled.Done(), gouraud.Done(), colouredPaneled.Done(),
          colouredGouraud.Done()};
}

// The faces of a block drawn (black) or not (grey), with a plus or minus
// for the faces added to or taken from the picked one.
std::vector<Rows> BoundaryTypes() {
  Canvas all;
  all.Frame(2, 2, 13, 12, 'k');
  Canvas add;
  add.Frame(2, 2, 13, 12, 'g').Line(2, 2, 2, 12, 'k').Fill(7, 5, 8, 10, 'e').Fill(5, 7, 10, 8, 'e');
  Canvas remove;
  remove.Frame(2, 2, 13, 12, 'k').Line(13, 2, 13, 12, 'g').Fill(5, 7, 10, 8, 'r');
  Canvas addOnly;
  addOnly.Line(2, 2, 2, 12, 'k').Fill(7, 5, 8, 10, 'e').Fill(5, 7, 10, 8, 'e');
  return {all.Done(), add.Done(), remove.Done(), addOnly.Done()};
}

// ---- XY layers ------------------------------------------------------------------------

// The data points of a line's picture, black; the line through them red.
Canvas Points(std::initializer_list<std::pair<int, int>> At) {
  Canvas c;
  for (const auto &[x, y] : At)
    c.Fill(x, y, x + 1, y + 1, 'k');
  return c;
}
// The curve y = F(x) across the picture, red, its points joined.
template <class F>
void Curve(Canvas *C, F Y) {
  for (int x = 1; x < 16; x++)
    C->Line(x - 1, static_cast<int>(std::lround(Y(x - 1))), x, static_cast<int>(std::lround(Y(x))),
            'r');
}
std::vector<Rows> LineForms() {
  Canvas segments = Points({{1, 11}, {5, 4}, {9, 9}, {13, 2}});
  segments.Line(2, 12, 6, 5, 'r').Line(6, 5, 10, 10, 'r').Line(10, 10, 14, 3, 'r');
  // A straight fit, an exponential, a power curve, a spline through the
  // points, and a parametric spline closing on itself.
  Canvas fit = Points({{1, 10}, {5, 9}, {9, 5}, {13, 4}});
  fit.Line(0, 12, 15, 2, 'r');
  Canvas exponential = Points({{2, 12}, {7, 11}, {11, 7}, {13, 2}});
  Curve(&exponential, [](double X) { return 13.0 - (std::exp(X * 0.17) - 1.0); });
  Canvas power = Points({{1, 4}, {5, 8}, {10, 10}, {13, 11}});
  Curve(&power, [](double X) { return 2.0 + 3.0 * std::sqrt(X); });
  Canvas spline = Points({{1, 9}, {5, 3}, {9, 10}, {13, 4}});
  Curve(&spline, [](double X) { return 7.0 - 3.5 * std::sin((X - 3.0) * 0.78); });
  Canvas parametric = Points({{3, 3}, {12, 4}, {11, 11}, {4, 10}});
  parametric.Arc(7.5, 7, 5.5, 5, 0, 360, 'r');
  return {segments.Done(), fit.Done(),    exponential.Done(),
          power.Done(),    spline.Done(), parametric.Done()};
}

Rows SymbolMark(bool Filled) {
  Canvas c;
  if (Filled)
    c.Fill(5, 4, 10, 10, 'k').Fill(4, 5, 11, 9, 'k');
  return c.Arc(7.5, 7, 4, 4, 0, 360, 'k').Done();
}
Rows BarMarks(bool Filled) {
  Canvas c;
  for (const auto &[l, t] : {std::pair{2, 8}, {6, 3}, {10, 6}}) {
    if (Filled)
      c.Fill(l, t, l + 3, 13, 'k');
    c.Frame(l, t, l + 3, 13, 'k');
  }
  return c.Done();
}

// An error bar from the point (red) in the directions given, capped.
Rows ErrorBar(bool Up, bool Down, bool Left, bool Right) {
  Canvas c;
  if (Up)
    c.Line(7, 7, 7, 1, 'k').Line(4, 1, 10, 1, 'k');
  if (Down)
    c.Line(7, 7, 7, 13, 'k').Line(4, 13, 10, 13, 'k');
  if (Left)
    c.Line(7, 7, 1, 7, 'k').Line(1, 4, 1, 10, 'k');
  if (Right)
    c.Line(7, 7, 13, 7, 'k').Line(13, 4, 13, 10, 'k');
  return c.Fill(6, 6, 8, 8, 'r').Done();
}
std::vector<Rows> ErrorBarTypes() {
  return {ErrorBar(true, false, false, false), ErrorBar(false, true, false, false),
          ErrorBar(false, false, true, false), ErrorBar(false, false, false, true),
          ErrorBar(false, false, true, true),  ErrorBar(true, true, false, false),
          ErrorBar(true, true, true, true)};
}

// Digits 3 by 5, for the custom colours.
const std::initializer_list<const char *> Digits[8] = {
    {".#.", "##.", ".#.", ".#.", "###"}, {"##.", "..#", ".#.", "#..", "###"},
    {"##.", "..#", ".#.", "..#", "##."}, {"#.#", "#.#", "###", "..#", "..#"},
    {"###", "#..", "##.", "..#", "##."}, {".##", "#..", "##.", "#.#", ".#."},
    {"###", "..#", ".#.", ".#.", ".#."}, {".#.", "#.#", ".#.", "#.#", ".#."}};

} // namespace

std::vector<glyphs::Rows> LayerTypePictures(int TypeBox) {
  switch (TypeBox) {
  case 4439:
    return MeshTypes();
  case 4447:
    return ContourTypes();
  case 4457:
    return VectorTypes();
  case 4466:
    return Filled(ScatterSymbol);
  case 4473:
    return ShadeTypes();
  case 4483:
    return BoundaryTypes();
  case 4492:
    return LineForms();
  case 4503:
    return Filled(SymbolMark);
  case 4510:
    return Filled(BarMarks);
  case 4517:
    return ErrorBarTypes();
  default:
    return {};
  }
}

std::vector<glyphs::Rows> CustomColorPictures() {
  std::vector<Rows> pictures;
  for (const auto &digit : Digits) {
    Canvas c(12, 12);
    pictures.push_back(
        c.Fill(1, 1, 10, 10, 'w').Frame(0, 0, 11, 11, 'k').Art(5, 3, digit, 'k').Done());
  }
  return pictures;
}

} // namespace quickedit
