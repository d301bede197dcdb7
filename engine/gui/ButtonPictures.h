// The pictures of the engine's picture buttons, drawn in code.
//
// A button box (CQZBMButtonBox) paints each button's picture from rows of
// colour letters, one a pixel (see win::TB_SETGLYPH): 'k' black, 'w' white,
// 'g' grey, 'l' light grey, 'r' red, 'b' blue, 'c' cyan, 'y' yellow, 'n'
// brown, 'e' green, 'p' purple and '.' the button's face. A box takes its
// pictures, in button order, from the pictures added under its own id, as
// it takes its layout from the string with that id. GlyphCanvas draws such
// pictures with a few strokes; the pictures that several dialogs show (the
// arrows, the turns about an axis, letters) are here so that they look the
// same everywhere.
//
// The plot-layer pictures of the sidebar and the Quick Edit palette are
// bitmaps for owner-drawn bitmap buttons, made here at the button's size.
#pragma once

#include "platform/gdi/Gdi.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using GlyphRows = std::vector<std::string>;

// The image size of a box's buttons when its layout string gives none.
constexpr int DefaultGlyphWidth = 16, DefaultGlyphHeight = 15;

class GlyphCanvas {
public:
  explicit GlyphCanvas(int Width = DefaultGlyphWidth, int Height = DefaultGlyphHeight);
  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // Dots outside the canvas are dropped.
  GlyphCanvas &Dot(int X, int Y, char Colour);
  GlyphCanvas &Line(int X1, int Y1, int X2, int Y2, char Colour);
  GlyphCanvas &Frame(int L, int T, int R, int B, char Colour);
  GlyphCanvas &Fill(int L, int T, int R, int B, char Colour);
  // An arc of the ellipse about (Cx, Cy), counter-clockwise on the screen
  // from angle From to To (degrees, 0 pointing right).
  GlyphCanvas &Arc(double Cx, double Cy, double Rx, double Ry, int From, int To, char Colour);
  // A filled ellipse about (Cx, Cy).
  GlyphCanvas &Disc(double Cx, double Cy, double Rx, double Ry, char Colour);
  // A filled polygon (its corners in order).
  GlyphCanvas &Polygon(std::initializer_list<std::pair<int, int>> Corners, char Colour);
  // A small drawing placed at (X, Y): '#' in Colour, other letters as they
  // are, '.' left alone.
  GlyphCanvas &Art(int X, int Y, const std::vector<const char *> &Lines, char Colour);
  // Text at (X, Y), top left: in bold 5 by 7 letters (Big) or 3 by 5.
  // Knows the digits, X, Y, Z, D, N, '+' and '-'; other characters leave a
  // gap.
  GlyphCanvas &Text(int X, int Y, const std::string &Text, char Colour, bool Big);
  // The width Text takes.
  static int TextWidth(const std::string &Text, bool Big);
  GlyphRows Done() const { return m_rows; }

private:
  int m_width, m_height;
  GlyphRows m_rows;
};

enum class ArrowDirection_e { Up, Down, Left, Right };

namespace buttonpictures {

// A bold straight arrow.
GlyphRows Arrow(ArrowDirection_e Direction);
// A circular arrow about the middle, counter-clockwise or clockwise, with
// Axis (a letter, or 0 for none) inside.
GlyphRows Turn(bool CounterClockwise, char Axis);
// Text centred in bold letters, a smaller second part (a subscript) after
// the first: "X" "1" shows X1.
GlyphRows Label(const std::string &Text, const std::string &Subscript = "");
// The frame modes' names, in the sidebar's order: 3D, 2D, XY, sketch (a
// pencil).
std::vector<GlyphRows> FrameModes();

} // namespace buttonpictures

// Adds the pictures of box BoxId's buttons (replacing any); the box's
// Setup gives button i picture i.
void AddBoxPictures(int BoxId, std::vector<GlyphRows> Pictures);
// NULL when none were added for the box.
const std::vector<GlyphRows> *FindBoxPictures(int BoxId);

// A new bitmap (the caller, or the button that takes it, deletes it) of
// Width x Height: a raised button face with the picture of the plot layer
// named by the first four letters of Name ("MESH", "CONT", "VECT", "SCAT",
// "SHAD", "BNDY", "LINE", "SYMB", "BARC", "EBAR") in its middle, in grey
// when Disabled. NULL for a name that names no layer.
gdi::HBITMAP MakeLayerPicture(const std::string &Name, int Width, int Height, bool Disabled);
