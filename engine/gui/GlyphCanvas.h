// Pictures of tool-bar buttons drawn in code: rows of colour letters, one a
// pixel ('.' the button's face; the letters of win::TB_SETGLYPH), drawn with
// a few strokes each. The button boxes of the sidebar and of the dialogs
// give each button its picture through TB_SETGLYPH.
#pragma once

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace glyphs {

using Rows = std::vector<std::string>;

class Canvas {
public:
  // The image size of the button boxes: 16 by 15.
  explicit Canvas(int Width = 16, int Height = 15)
      : m_width(Width), m_height(Height),
        m_rows(static_cast<size_t>(Height), std::string(static_cast<size_t>(Width), '.')) {}

  Canvas &Dot(int X, int Y, char Colour) {
    if (X >= 0 && X < m_width && Y >= 0 && Y < m_height)
      m_rows[size_t(Y)][size_t(X)] = Colour;
    return *this;
  }
  Canvas &Line(int X1, int Y1, int X2, int Y2, char Colour) {
    const int dx = std::abs(X2 - X1), dy = -std::abs(Y2 - Y1);
    const int sx = X1 < X2 ? 1 : -1, sy = Y1 < Y2 ? 1 : -1;
    for (int err = dx + dy;;) {
      Dot(X1, Y1, Colour);
      if (X1 == X2 && Y1 == Y2)
        return *this;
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
  Canvas &Frame(int L, int T, int R, int B, char Colour) {
    return Line(L, T, R, T, Colour)
        .Line(R, T, R, B, Colour)
        .Line(R, B, L, B, Colour)
        .Line(L, B, L, T, Colour);
  }
  Canvas &Fill(int L, int T, int R, int B, char Colour) {
    for (int y = T; y <= B; y++)
      Line(L, y, R, y, Colour);
    return *this;
  }
  // An arc of the ellipse about (Cx, Cy), counter-clockwise on the screen
  // from angle From to To (degrees, 0 pointing right).
  Canvas &Arc(double Cx, double Cy, double Rx, double Ry, int From, int To, char Colour) {
    for (int a = From; a <= To; a++) {
      const double r = a * 3.14159265358979 / 180.0;
      Dot(static_cast<int>(std::lround(Cx + Rx * std::cos(r))),
          static_cast<int>(std::lround(Cy - Ry * std::sin(r))), Colour);
    }
    return *this;
  }
  // A small drawing placed at (X, Y): '#' in Colour, other letters as they
  // are, '.' left alone.
  Canvas &Art(int X, int Y, std::initializer_list<const char *> Lines, char Colour) {
    int y = Y;
    for (const char *line : Lines) {
      for (int x = 0; line[x]; x++)
        if (line[x] != '.')
          Dot(X + x, y, line[x] == '#' ? Colour : line[x]);
      y++;
    }
    return *this;
  }
  Rows Done() const { return m_rows; }

private:
  int m_width, m_height;
  Rows m_rows;
};

} // namespace glyphs
