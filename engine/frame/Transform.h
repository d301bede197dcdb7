// Coordinate systems of the current frame and the conversions between them:
// grid (axis values), frame fractions, paper inches from the frame's corner,
// paper inches and work-area pixels. SetupFrameTransform computes one
// (scale, offset) pair per direction for every pair of systems; each
// conversion is then a multiply and an add (log axes go through log10 and
// 10^x). Also the current XY axis pair of an XY frame, XY-map names and
// the order of XY-maps.
#pragma once

#include "engine/data/ValueLimits.h"
#include "engine/framecore/FrameCore.h"

#include <cstdint>

// The work area the paper view is fitted into: its size in pixels, the
// screen's pixels per inch and the aspect (vertical over horizontal pixels
// per inch). The window layer sets it when the window changes size.
struct WorkAreaMetrics_s {
  int32_t Width = 800;
  int32_t Height = 600;
  double PixelsPerInchX = 100.0;
  double PixelsPerInchY = 100.0;
  double Aspect = 1.0;
};
extern WorkAreaMetrics_s WorkAreaMetrics;

// The X and Y axis numbers (0..4) of an XY frame that the grid transform uses.
extern int16_t CurrentXAxis;
extern int16_t CurrentYAxis;

// Pixels per paper inch across and down for the current paper view fitted
// into the work area (the paper zoom); the transform is left alone.
void GetPaperToScreenScales(double *XScale, double *YScale);

// Recomputes the paper view's coefficients and, with a current frame,
// every coefficient of CurFrame.
void SetupFrameTransform();

double TransformXCoord(CoordSys_e From, CoordSys_e To, double X);
double TransformYCoord(CoordSys_e From, CoordSys_e To, double Y);
// The derivative of a conversion (its linear part).
double GetXScaleFactor(CoordSys_e From, CoordSys_e To);
double GetYScaleFactor(CoordSys_e From, CoordSys_e To);
// GRID: X-to-Y ratio of one grid unit on paper; FRAME: width over height;
// SCREEN: the screen aspect; others 1.
double GetCoordSysAspect(CoordSys_e System);
// Converts (X, Y) from *System to NewSystem; *System becomes NewSystem.
void TransformPoint(CoordSys_e *System, CoordSys_e NewSystem, double *X, double *Y);
// A size in one unit in another, through the frame's vertical scales.
double ConvertUnits(Units_e From, Units_e To, double Size);
// How far a span Lo..Hi must move to lie within Min..Max: 0 when it does;
// a span longer than Min..Max keeps its low end inside.
double ShiftIntoRange(double Lo, double Hi, double Min, double Max);
// What labels keep from the frame's edge: a little of its height.
constexpr double LabelFrameMargin = 0.005;
// What the labels and titles of axes keep from the frame's edge where
// they are laid out to fit it (2D and XY axes, a fitted 3D view): twice
// what other labels keep, so that glyphs drawn on the screen, a pixel
// wider than measured, clear the frame's clip.
constexpr double AxisLabelFrameMargin = 2 * LabelFrameMargin;
// How far (*DX, *DY) a box with the corners X, Y in System must move to lie
// inside Area, a rectangle of the current frame in frame units, Margin
// frame units (of its height) within its edges; a box larger than Area
// keeps its left and low edge inside.
void OffsetIntoFrameArea(CoordSys_e System, const double X[4], const double Y[4],
                         const Rect_s &Area, double Margin, double *DX, double *DY);

// The current frame's top edge for axis labels (frame Y): the lower edge
// of the header bar where the frame shows one, since the bar hides what
// the plot draws under it (the bar is the header height and a pixel of the
// 96-per-inch display high).
double LabelFrameTop();

// Offset + Scale log10(V), V clamped to 1e-150 .. 1e150.
double ScaleLog10(double V, double Scale, double Offset);
// 10^(Scale V + Offset), the exponent clamped to -150 .. 150.
double ScalePow10(double V, double Scale, double Offset);

// The map's name with its codes expanded: &IV& and &DV& the independent and
// dependent variable's names, &ZN& the zone's name, &X#& and &Y#& the axis
// numbers from 1 (codes in either case); a backslash takes the next
// character literally. A new heap string; NULL for an empty or missing name.
char *ExpandXYMapName(const Frame_s *Frame, int32_t Map);

// Makes the map's X and Y axes the current pair and sets the transform up
// for them.
void PrepareXYMapForDrawing(const XYMapAttributes_s *Map);

// XY axis choice of the current frame (see the .cpp for the rules).
Boolean_t XYMapAxisIsActive(char Letter, int32_t Number, int32_t *Map);
Boolean_t XYMapUsesAxis(char Letter, int32_t Number);
Boolean_t FindFirstActiveXYAxis(char Letter, int16_t *Number, int32_t Count);
Boolean_t SelectFirstActiveXYAxes(int16_t *XAxis, int16_t *YAxis);
void SetCurrentXYAxis(char Letter, int32_t Number);
void SelectXYAxis(char Letter, int32_t Number);

// Moves the maps of Maps in the current frame to the top (start of the
// list) or, with ToBottom, to the end, keeping their relative order. FALSE
// after "No maps to shift" or "One or more maps to shift are not available".
Boolean_t ShiftXYMaps(const Set_s *Maps, Boolean_t ToBottom);
// The new number of the list item numbered Value after the item at From
// moved to To and the items between slid one place to close the gap.
int32_t RenumberAfterMove(int32_t Value, int32_t From, int32_t To);

// Back to the start values (tests).
void ResetTransform();
