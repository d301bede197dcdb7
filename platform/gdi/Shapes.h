// The coverage of each primitive in device pixels: lines (thin, styled and
// wide), rectangle frames, ALTERNATE polygon fills and ellipses. Only marks
// a Coverage; Raster.h applies the operation. Internal to the platform.
#pragma once

#include "platform/gdi/Raster.h"

#include <vector>

namespace gdi {

// Pixel rules: a thin line covers the pixels of a Bresenham walk from its
// start, leaving out its end pixel. A polygon covers the pixels whose centre
// (x + 0.5, y + 0.5) lies inside it under the even-odd rule, so with integer
// vertices its left and top edges are in and its right and bottom edges out.

// A pen as the shapes see it: width in device pixels (>= 1) and style.
struct PenShape {
  int Width = 1;
  int Style = 0;       // PS_*; dashes and dots only when Width is 1
  bool Opaque = false; // gaps of styled lines take the background colour
};

// Where a styled line is in its dash pattern; carried from segment to segment
// of one polyline.
struct DashState {
  int Run = 0;  // index into the style's on/off runs
  int Used = 0; // pixels of that run already drawn
};

// Each segment leaves out its end pixel; Closed joins the last point to the
// first.
void StrokePolyline(Coverage &Cover, const std::vector<POINT> &Points, bool Closed,
                    const PenShape &Pen);

// The pixel columns of row Y inside the polygon, as [first, last) spans.
std::vector<std::pair<int, int>> PolygonRowSpans(const std::vector<POINT> &Points, int Y);
bool PolygonContains(const std::vector<POINT> &Points, int X, int Y);
void FillPolygon(Coverage &Cover, const std::vector<POINT> &Points);

// The frame a pen draws around the pixels [Box.left, Box.right) x
// [Box.top, Box.bottom): one pixel wide on the box's outer pixels, wider
// pens centred on them (inside the box for PS_INSIDEFRAME).
void StrokeRectangle(Coverage &Cover, const RECT &Box, const PenShape &Pen);

// The pixels whose centres lie inside the ellipse that fits Box.
void FillEllipse(Coverage &Cover, const RECT &Box);
void StrokeEllipse(Coverage &Cover, const RECT &Box, const PenShape &Pen);

// The smallest rectangle holding the points, grown by Margin on each side.
RECT BoundsOf(const std::vector<POINT> &Points, int Margin);

} // namespace gdi
