// The pictures of the Quick Edit palette's button boxes: for each layer row
// "Y" and "N" and a sketch of each type the row sets, then the colours,
// symbol shapes, line patterns, arrowhead attachments and styles and the
// alignments. Each box's pictures are in its button order; the boxes take
// them when they are set up.
#include "engine/dialogs/style/QuickEditDialog.h"

#include "engine/dialogs/style/QuickEditInternal.h"
#include "engine/gui/ButtonPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace quickeditpictures {

using namespace quickedit;
using Canvas = GlyphCanvas;
using Pictures = std::vector<GlyphRows>;

// ---- Field layers ------------------------------------------------------------------

Canvas Grid(int L, int T, int R, int B, char Colour) {
  Canvas c;
  c.Frame(L, T, R, B, Colour);
  for (int i = 1; i < 3; i++) {
    c.Line(L + (R - L) * i / 3, T, L + (R - L) * i / 3, B, Colour);
    c.Line(L, T + (B - T) * i / 3, R, T + (B - T) * i / 3, Colour);
  }
  return c;
}

// Wire frame, mesh over a shaded surface, and a mesh whose front panel hides
// what lies behind it.
Pictures MeshTypes() {
  Canvas overlay;
  overlay.Fill(1, 1, 14, 13, 'c');
  for (int i = 0; i < 4; i++) {
    overlay.Line(1 + 13 * i / 3, 1, 1 + 13 * i / 3, 13, 'k');
    overlay.Line(1, 1 + 4 * i, 14, 1 + 4 * i, 'k');
  }
  Canvas hidden = Grid(5, 1, 14, 9, 'g');
  hidden.Fill(1, 5, 10, 13, 'w').Frame(1, 5, 10, 13, 'k').Line(1, 9, 10, 9, 'k');
  hidden.Line(5, 5, 5, 13, 'k');
  return {Grid(1, 1, 14, 13, 'k').Done(), overlay.Done(), hidden.Done()};
}

// Contour bands about the lower left corner, from the outside in.
Canvas Bands() {
  Canvas c;
  c.Fill(1, 1, 14, 13, 'b');
  const std::array<std::pair<double, char>, 3> bands = {{{12.5, 'c'}, {8.5, 'e'}, {4.5, 'y'}}};
  for (const auto &[radius, colour] : bands)
    c.Disc(1, 13, radius, radius, colour);
  return c;
}

Canvas BandLines(Canvas C, char Colour) {
  for (double radius : {12.5, 8.5, 4.5})
    C.Arc(1, 13, radius, radius, 0, 90, Colour);
  return C;
}

// A field of three by three cells, each of one colour, or each quarter of
// a cell coloured by its corner.
Canvas Cells(bool ByCorner) {
  static constexpr char shades[4] = {'b', 'c', 'e', 'y'};
  Canvas c;
  for (int row = 0; row < 3; row++)
    for (int col = 0; col < 3; col++) {
      const int l = 1 + 4 * col + (col > 0 ? col : 0), t = 1 + 4 * row;
      if (!ByCorner) {
        c.Fill(l, t, l + 3, t + 3, shades[size_t((row + col) % 4)]);
        continue;
      }
      for (int q = 0; q < 4; q++) {
        const int dx = q % 2, dy = q / 2;
        c.Fill(l + 2 * dx, t + 2 * dy, l + 2 * dx + 1, t + 2 * dy + 1,
               shades[size_t((row + dy + col + dx) % 4)]);
      }
    }
  for (int i = 0; i <= 3; i++) {
    c.Line(i * 5, 0, i * 5, 13, 'k');
    c.Line(0, 4 * i, 15, 4 * i, 'k');
  }
  return c;
}

Pictures ContourTypes() {
  return {BandLines(Canvas(), 'k').Done(), Bands().Done(), BandLines(Bands(), 'k').Done(),
          Cells(false).Done(), Cells(true).Done()};
}

// An arrow along the middle from X1 to X2, its head at X2 unless only the
// head shows; the data point it is drawn for in red.
GlyphRows Vector(int X1, int X2, int PointX, bool HeadOnly) {
  Canvas c;
  if (!HeadOnly)
    c.Line(X1, 7, X2, 7, 'k').Line(X1, 8, X2, 8, 'k');
  c.Line(X2 - 4, 3, X2, 7, 'k').Line(X2 - 4, 12, X2, 8, 'k');
  c.Line(X2 - 5, 3, X2 - 1, 7, 'k').Line(X2 - 5, 12, X2 - 1, 8, 'k');
  return c.Fill(PointX - 1, 6, PointX + 1, 9, 'r').Done();
}

Pictures VectorTypes() {
  return {Vector(2, 14, 2, false), Vector(1, 13, 13, false), Vector(1, 14, 7, false),
          Vector(1, 12, 12, true)};
}

GlyphRows Symbol(bool Filled) {
  Canvas c;
  if (Filled)
    c.Disc(7.5, 7, 5, 5, 'k');
  return c.Arc(7.5, 7, 5, 5, 0, 360, 'k').Done();
}

// A surface of two by two panels, each panel one shade, or shaded smoothly
// (a dither from light to dark).
GlyphRows Panels(const std::array<char, 4> &Shades) {
  Canvas c;
  for (int q = 0; q < 4; q++) {
    const int l = 1 + 7 * (q % 2), t = 1 + 6 * (q / 2);
    c.Fill(l, t, l + 6, t + 5, Shades[size_t(q)]);
  }
  return c.Frame(1, 1, 14, 13, 'k').Line(8, 1, 8, 13, 'k').Line(1, 7, 14, 7, 'k').Done();
}

GlyphRows Smooth(const std::array<char, 4> &Shades) {
  Canvas c;
  for (int x = 1; x <= 14; x++)
    for (int y = 1; y <= 13; y++) {
      // Position across the picture in quarter steps, dithered between two
      // neighbouring shades.
      const int step = (x - 1) * 6 / 14;
      const int shade = step / 2 + ((step % 2) && ((x + y) % 2) ? 1 : 0);
      c.Dot(x, y, Shades[size_t(std::min(shade, 3))]);
    }
  return c.Frame(1, 1, 14, 13, 'k').Done();
}

Pictures ShadeTypes() {
  Canvas solid;
  solid.Fill(1, 1, 14, 13, 'c').Frame(1, 1, 14, 13, 'k');
  return {solid.Done(), Panels({'w', 'l', 'g', 'l'}), Smooth({'w', 'l', 'g', 'k'}),
          Panels({'y', 'e', 'c', 'r'}), Smooth({'y', 'e', 'c', 'b'})};
}

// The zone's outline, its faces drawn or not; the picked face is the right
// one.
Pictures BoundaryTypes() {
  Canvas all;
  all.Frame(2, 2, 13, 12, 'k').Frame(3, 3, 12, 11, 'k');
  Canvas add;
  add.Frame(2, 2, 13, 12, 'g').Fill(12, 2, 13, 12, 'k').Text(5, 5, "+", 'e', false);
  Canvas remove;
  remove.Frame(2, 2, 13, 12, 'k').Frame(3, 3, 12, 11, 'k').Fill(12, 2, 13, 12, '.');
  remove.Line(13, 2, 13, 12, 'g').Text(5, 5, "-", 'r', false);
  Canvas only;
  only.Fill(12, 2, 13, 12, 'k');
  return {all.Done(), add.Done(), remove.Done(), only.Done()};
}

// ---- XY layers -----------------------------------------------------------------------

// The data points a curve is drawn for, in red.
constexpr std::array<std::pair<int, int>, 4> Points = {{{1, 12}, {5, 4}, {10, 9}, {14, 2}}};

Canvas WithPoints(Canvas C) {
  for (const auto &[x, y] : Points)
    C.Fill(x - 1, y - 1, x, y, 'r');
  return C;
}

// Y = F(x) drawn across the picture.
template <typename Curve>
Canvas Graph(Curve F) {
  Canvas c;
  int lastY = static_cast<int>(std::lround(F(0.0)));
  for (int x = 1; x <= 15; x++) {
    const int y = static_cast<int>(std::lround(F(static_cast<double>(x))));
    c.Line(x - 1, lastY, x, y, 'k');
    lastY = y;
  }
  return c;
}

// Catmull-Rom through the points: a spline through every point.
Canvas SplineThrough() {
  Canvas c;
  const size_t n = Points.size();
  auto at = [&](long i) { return Points[size_t(std::clamp<long>(i, 0, long(n) - 1))]; };
  std::pair<int, int> last = Points[0];
  for (long i = 0; i + 1 < long(n); i++)
    for (int s = 1; s <= 8; s++) {
      const double t = s / 8.0, t2 = t * t, t3 = t2 * t;
      auto blend = [&](double p0, double p1, double p2, double p3) {
        return 0.5 * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                      (3 * p1 - p0 - 3 * p2 + p3) * t3);
      };
      const auto p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
      const std::pair<int, int> next = {
          static_cast<int>(std::lround(blend(p0.first, p1.first, p2.first, p3.first))),
          static_cast<int>(std::lround(blend(p0.second, p1.second, p2.second, p3.second)))};
      c.Line(last.first, last.second, next.first, next.second, 'k');
      last = next;
    }
  return c;
}

Pictures LineForms() {
  Canvas segments;
  for (size_t i = 1; i < Points.size(); i++)
    segments.Line(Points[i - 1].first, Points[i - 1].second, Points[i].first, Points[i].second,
                  'k');
  // A loop through three points: a parametric spline.
  Canvas loop;
  loop.Arc(8, 7, 6, 5, 0, 360, 'k');
  for (const auto &[x, y] : {std::pair{2, 7}, {8, 2}, {14, 7}, {8, 12}})
    loop.Fill(x - 1, y - 1, x, y, 'r');
  return {WithPoints(segments).Done(),
          WithPoints(Graph([](double x) { return 12.5 - 1.6 * x + 0.04 * x * x; })).Done(),
          WithPoints(Graph([](double x) { return 13.0 - std::exp(x / 6.0); })).Done(),
          WithPoints(Graph([](double x) { return 13.0 - 3.0 * std::sqrt(x); })).Done(),
          WithPoints(SplineThrough()).Done(),
          loop.Done()};
}

GlyphRows BarChart(bool Filled) {
  Canvas c;
  const std::array<std::pair<int, int>, 3> bars = {{{1, 7}, {6, 2}, {11, 5}}};
  for (const auto &[l, t] : bars) {
    if (Filled)
      c.Fill(l, t, l + 3, 13, 'b');
    c.Frame(l, t, l + 3, 13, 'k');
  }
  return c.Done();
}

// Bars from the data point (red) up, down, left and right, with caps.
GlyphRows ErrorBar(bool Up, bool Down, bool Left, bool Right) {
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

Pictures ErrorBarTypes() {
  return {ErrorBar(true, false, false, false), ErrorBar(false, true, false, false),
          ErrorBar(false, false, true, false), ErrorBar(false, false, false, true),
          ErrorBar(false, false, true, true),  ErrorBar(true, true, false, false),
          ErrorBar(true, true, true, true)};
}

// ---- Attributes ----------------------------------------------------------------------

GlyphRows Swatch(char Colour) {
  return Canvas(12, 12).Fill(1, 1, 10, 10, Colour).Frame(0, 0, 11, 11, 'k').Done();
}

// The eight basic colours, multi-colour (bands), the eight custom colours
// (numbered, as they change with the user's colour map) and none (a cross).
Pictures Colours() {
  Pictures pictures;
  for (char colour : {'k', 'r', 'e', 'b', 'c', 'y', 'p', 'w'})
    pictures.push_back(Swatch(colour));
  Canvas bands(12, 12);
  int y = 0;
  for (char band : {'r', 'y', 'e', 'c', 'b', 'p'}) {
    bands.Fill(0, y, 11, y + 1, band);
    y += 2;
  }
  pictures.push_back(bands.Done());
  for (int n = 1; n <= 8; n++)
    pictures.push_back(Canvas(12, 12)
                           .Fill(1, 1, 10, 10, 'l')
                           .Frame(0, 0, 11, 11, 'k')
                           .Text(4, 3, std::to_string(n), 'k', false)
                           .Done());
  Canvas none(12, 12);
  none.Line(0, 0, 11, 11, 'k').Line(11, 0, 0, 11, 'k');
  pictures.push_back(none.Done());
  return pictures;
}

// Square, delta, gradient, right and left triangles, diamond, circle and
// "..." (a character).
Pictures Shapes() {
  auto outline = [](std::initializer_list<std::pair<int, int>> Corners) {
    Canvas c;
    const std::vector<std::pair<int, int>> p(Corners);
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
      c.Line(p[j].first, p[j].second, p[i].first, p[i].second, 'k');
    return c.Done();
  };
  Canvas circle;
  circle.Arc(7.5, 7, 5.5, 5.5, 0, 360, 'k');
  Canvas dots;
  for (int x : {3, 7, 11})
    dots.Fill(x, 10, x + 1, 11, 'k');
  return {outline({{2, 1}, {13, 1}, {13, 12}, {2, 12}}),
          outline({{7, 1}, {13, 12}, {1, 12}}),
          outline({{1, 1}, {13, 1}, {7, 12}}),
          outline({{2, 1}, {13, 7}, {2, 13}}),
          outline({{13, 1}, {2, 7}, {13, 13}}),
          outline({{7, 0}, {13, 7}, {7, 14}, {1, 7}}),
          circle.Done(),
          dots.Done()};
}

// A thick line of 46 by 14 in a pattern of dashes (lengths on, off, ...).
GlyphRows Pattern(std::initializer_list<int> Dashes) {
  Canvas c(46, 14);
  const std::vector<int> dashes(Dashes);
  int x = 2;
  for (size_t i = 0; x <= 43; i = (i + 1) % dashes.size()) {
    if (i % 2 == 0)
      c.Fill(x, 6, std::min(43, x + dashes[i] - 1), 7, 'k');
    x += dashes[i];
  }
  return c.Done();
}

// Solid, dotted, dashed, long dash, dash-dot and dash-dot-dot: the box's
// order.
Pictures Patterns() {
  return {Pattern({42, 0}), Pattern({2, 3}),       Pattern({7, 4}),
          Pattern({14, 5}), Pattern({8, 3, 2, 3}), Pattern({8, 3, 2, 3, 2, 3})};
}

// A line of 32 by 15 with plain heads at neither end, both ends, the
// beginning (left) or the end (right).
GlyphRows Attached(bool Begin, bool End) {
  Canvas c(32, 15);
  c.Line(2, 7, 29, 7, 'k');
  if (Begin)
    c.Line(2, 7, 7, 3, 'k').Line(2, 7, 7, 11, 'k');
  if (End)
    c.Line(29, 7, 24, 3, 'k').Line(29, 7, 24, 11, 'k');
  return c.Done();
}

Pictures Attachments() {
  return {Attached(false, false), Attached(true, true), Attached(true, false),
          Attached(false, true)};
}

// Plain, filled and hollow arrowheads on a short line.
Pictures ArrowStyles() {
  Canvas plain;
  plain.Line(1, 7, 14, 7, 'k').Line(14, 7, 8, 2, 'k').Line(14, 7, 8, 12, 'k');
  Canvas filled;
  filled.Line(1, 7, 8, 7, 'k').Polygon({{14, 7}, {8, 2}, {8, 12}}, 'k');
  Canvas hollow;
  hollow.Line(1, 7, 8, 7, 'k')
      .Line(14, 7, 8, 2, 'k')
      .Line(14, 7, 8, 12, 'k')
      .Line(8, 2, 8, 12, 'k');
  return {plain.Done(), filled.Done(), hollow.Done()};
}

// Objects of three sizes lined up on the red edge or centre they are
// aligned to: left, centre, right, top, bottom.
Pictures Alignments() {
  const std::array<int, 3> lengths = {11, 6, 9};
  auto across = [&](int Anchor) { // 0 left, 1 centre, 2 right
    Canvas c;
    for (size_t i = 0; i < 3; i++) {
      const int len = lengths[i];
      const int l = Anchor == 0 ? 2 : Anchor == 1 ? 8 - len / 2 : 14 - len;
      c.Fill(l, 2 + 4 * int(i), l + len - 1, 4 + 4 * int(i), 'g');
    }
    const int x = Anchor == 0 ? 1 : Anchor == 1 ? 8 : 14;
    return c.Line(x, 0, x, 14, 'r').Done();
  };
  auto down = [&](bool Top) {
    Canvas c;
    for (size_t i = 0; i < 3; i++) {
      const int len = lengths[i];
      const int t = Top ? 2 : 13 - len;
      c.Fill(2 + 4 * int(i), t, 4 + 4 * int(i), t + len - 1, 'g');
    }
    return c.Line(0, Top ? 1 : 13, 15, Top ? 1 : 13, 'r').Done();
  };
  return {across(0), across(1), across(2), down(true), down(false)};
}

template <size_t N>
void AddRows(const std::array<LayerRow_s, N> &Rows, const std::array<Pictures, N> &Types) {
  for (size_t i = 0; i < N; i++) {
    AddBoxPictures(Rows[i].ShowBox, {buttonpictures::Label("Y"), buttonpictures::Label("N")});
    AddBoxPictures(Rows[i].TypeBox, Types[i]);
  }
}

} // namespace quickeditpictures
} // namespace

void AddQuickEditPictures() {
  using namespace quickeditpictures;
  AddRows(FieldRows, std::array<Pictures, 6>{MeshTypes(), ContourTypes(), VectorTypes(),
                                             Pictures{Symbol(false), Symbol(true)}, ShadeTypes(),
                                             BoundaryTypes()});
  AddRows(XYRows,
          std::array<Pictures, 4>{LineForms(), Pictures{Symbol(false), Symbol(true)},
                                  Pictures{BarChart(false), BarChart(true)}, ErrorBarTypes()});
  AddBoxPictures(ColorBox, Colours());
  AddBoxPictures(ShapeBox, Shapes());
  AddBoxPictures(PatternBox, Patterns());
  AddBoxPictures(AttachBox, Attachments());
  AddBoxPictures(ArrowStyleBox, ArrowStyles());
  AddBoxPictures(AlignBox, Alignments());
}
