// Where the objects that can be picked lie on the work area, in screen
// units (work-area pixels, x to the right, y downward): the conversions
// that the handles, the hit tests and the region picks share.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/settings/StyleCore.h"

#include <cstdint>

struct Frame_s;
struct GeomRecord_s;
struct XYZ_s;

// A screen rectangle with Left <= Right and Top <= Bottom.
struct ScreenBox_s {
  double Left = 0.0, Top = 0.0, Right = 0.0, Bottom = 0.0;
};

// The pick tolerance: half the pick-handle width across and down.
int32_t HalfHandleX();
int32_t HalfHandleY();

double PaperToScreenX(double X);
double PaperToScreenY(double Y);
double ScreenToPaperX(double X);
double ScreenToPaperY(double Y);

// A rectangle in paper inches (either Y order) on the screen.
ScreenBox_s PaperRectOnScreen(const Rect_s &Paper);
ScreenBox_s FrameOnScreen(const Frame_s *Frame);
// The current frame's grid area; FALSE for an empty frame.
Boolean_t GridAreaOnScreen(ScreenBox_s *Box);
// A data position of the current 3D frame through the view.
void ThreeDPointOnScreen(const XYZ_s &P, double *X, double *Y);
// The ends of the four X-axis edges of the current 3D frame's axis box
// (start and end of edge 0, then edge 1, ...); FALSE in other frames.
Boolean_t ThreeDAxisXEdgesOnScreen(double X[8], double Y[8]);
// The geometry's extent, from its own coordinate system.
ScreenBox_s GeomOnScreen(const GeomRecord_s *Geom);
// Point Index of the geometry over all its polylines (anchor plus offset).
Boolean_t GeomPointOnScreen(const GeomRecord_s *Geom, int32_t Index, double *X, double *Y);
// Data point Point of Zone of the current frame (2D: through the axis
// variables, 3D: through the view); FALSE when the zone or its values are
// missing.
Boolean_t ZonePointOnScreen(int32_t Zone, int32_t Point, double *X, double *Y);
int32_t ZoneNumPoints(int32_t Zone);
// The ends of the line of axis Letter Number of the current 2D, sketch or
// XY frame; FALSE when the axis is not shown.
Boolean_t AxisLineOnScreen(char Letter, int32_t Number, double *X1, double *Y1, double *X2,
                           double *Y2);

// The start of streamtrace Number and point N of the termination line of a
// 2D frame (grid units); FALSE in other frames or out of range.
Boolean_t StreamStartOnScreen(int32_t Number, double *X, double *Y);
int32_t NumStreamtraces();
Boolean_t TermLinePointOnScreen(int32_t N, double *X, double *Y);
int32_t NumTermLinePoints();

// The box of the contour (6), scatter (8) or XY (9) legend of the current
// frame; FALSE when that legend is not shown there.
Boolean_t LegendOnScreen(int32_t Kind, ScreenBox_s *Box);

// Data point Point of XY mapping Map through the mapping's axes (which it
// leaves current); FALSE when the mapping or its values are missing.
Boolean_t XYMapPointOnScreen(int32_t Map, int32_t Point, double *X, double *Y);

// The reference vector's tail and head in a 2D or 3D frame (the diagonal
// of its box); FALSE when it is not shown.
Boolean_t RefVectorOnScreen(double *X1, double *Y1, double *X2, double *Y2);
// The orientation axis's box in a 3D frame that shows it.
Boolean_t OrientationAxisOnScreen(ScreenBox_s *Box);

// The reference scatter symbol's box in a 2D or 3D frame; FALSE when it is
// not shown.
Boolean_t RefScatterSymbolOnScreen(ScreenBox_s *Box);

struct ContourLabel;
// A contour label of the current frame where it is drawn: its centre, the
// four corners of its text box and the label height, in screen units;
// FALSE where it shows nothing.
Boolean_t ContourLabelOnScreen(const ContourLabel *Label, double *CX, double *CY, double X[4],
                               double Y[4], double *Height);
