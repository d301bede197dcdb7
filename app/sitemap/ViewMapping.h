// Axis ranges of the site map: the nice step of a span and the range that
// widens a span outward to multiples of it, used by the grid layout of the
// view and by the limits of a DXF overlay. The world-to-logical mapping
// itself lives beside the document (worldToLogical, copyZoomLevel and
// computeWorldToLogicalScale in app/document/ShellServices.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

// A round step for the span b - a: 0.2, 0.5 or 1 times the power of ten
// below the span, by the span's leading digit (below 2, below 5, otherwise).
// A span that is not positive and finite gets 1.
double computeNiceStep(double a, double b);

struct NiceRange {
  double start = 0;
  double end = 1;
  double steps = 1; // number of steps, a whole number
  double step = 1;
};

// Widens [a, b] outward to multiples of the nice step of the span narrowed
// by a thousandth at each end, so a limit that lies on a nice value already
// adds no extra step: (0, 2100) gives 0 .. 2500 in 5 steps of 500. A span
// that is not positive and finite gives one step of 1 from floor(a) (from 0
// when a is not finite).
NiceRange computeNiceRange(double a, double b);

// ---- Zooming the site map over the document's view state

struct ProjectState;

// The rectangle marked with the mouse for a zoom to a box (logical units):
// its anchor and the opposite corner.
struct ZoomMarks {
  int32_t anchorX = 0, anchorY = 0;
  int32_t cornerX = 0, cornerY = 0;
};

// The world value of a logical one on an axis (0 x, any other flag y)
// through the current mapping; the value itself when the mapping has no
// scale yet.
double logicalToWorld(const ProjectState &Doc, int32_t Value, int Axis);

// On the shorter side of the rounded window, fewer divisions as it gets
// narrower: a ratio of 0.75 or more keeps them, from 0.25 an even count
// becomes 5 and an odd one 3, below 0.25 they become 2; a changed side's
// step becomes its span over the new count.
void adjustShortSideDivisions(double X0, double X1, double Y0, double Y1, double &StepX,
                              double &StepY, int32_t &DivisionsX, int32_t &DivisionsY);

// The new current window (slot 2) for zoom parameter Z: 99 and above keeps
// it, 1 and below takes the marked rectangle, anything between widens it by
// Z percent about its centre, limited to the full extent (slot 0). The
// window is then rounded outward to nice steps, which with their counts go
// to the document's tick steps and counts. A marked rectangle without width
// or height leaves the window as it was.
void computeZoomWindow(ProjectState &Doc, double Z, const ZoomMarks &Marks);

// The one update every zoom, scroll and reset goes through: the zoom window
// (unless SkipZoom), the mapping of the current window, the logical grid
// lines and the visible grid rectangle.
void updateSiteMapMapping(ProjectState &Doc, double Zoom, int SkipZoom, const ZoomMarks &Marks);

// ---- Segments against the visible grid rectangle

// Rect is left, top, right, bottom in logical units (y up, so top >
// bottom; the order of either pair does not matter).

// 1 when the point lies at least 2 units inside the rectangle on every
// side.
int isWellInsideGridRect(const int (&Rect)[4], int32_t X, int32_t Y);

// Clips the segment to the rectangle, in place; 1 when something is left.
// A segment inside (edges included) stays; a vertical or horizontal one
// must lie strictly between the other pair of edges and is clamped along
// itself; any other is cut at its crossings with the edges (crossings
// within one unit of each other count once), keeping an end point that
// lies well inside when there is only one crossing.
int clipSegmentToGridRect(const int (&Rect)[4], int32_t &X1, int32_t &Y1, int32_t &X2, int32_t &Y2);

// ---- Segments handed to drawing

// Logical coordinates handed to drawing stay below this magnitude.
inline constexpr int32_t LogicalDrawLimit = 32760;

// A logical segment in whole units, as drawing takes it.
struct LogicalSegment {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The part of the segment between two logical points of any magnitude
// (worldToLogicalUnrounded) that lies inside the drawable range, and inside
// Rect when one is given (left, top, right, bottom in either order). The
// cut is made in floating point, so the part drawn lies where the whole
// segment runs, and only then are its ends rounded to whole units. None when
// nothing is left or an end is no number. Every line of the site map goes
// through here before it becomes integers.
std::optional<LogicalSegment> cutSegmentForDrawing(double X1, double Y1, double X2, double Y2);
std::optional<LogicalSegment> cutSegmentForDrawing(const int (&Rect)[4], double X1, double Y1,
                                                   double X2, double Y2);
// A world segment (a DXF line whose ends may lie any distance away) in
// unrounded logical units, cut first to the world window that drawing can
// reach in world units, so that where it crosses the map it lies as the
// whole segment runs (converted whole, ends far away lose the map's offsets
// to rounding). None when no part of it is in reach or an end is no number.
std::optional<std::array<double, 4>> worldSegmentToLogical(const ProjectState &Doc, double X1,
                                                           double Y1, double X2, double Y2);
