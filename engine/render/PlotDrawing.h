// The drawing helpers shared by the drawing passes of a frame: the clip of
// the grid area with the clip limits that the quick visibility tests
// (engine/data/PlotClip.h) compare against, the probe marker, and the
// set-up and drawing of vector arrows. They work on the current frame and
// the current-zone context and draw through the Gr calls.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/ValueLimits.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/render/PlotDrawServices.h"

#include <cstdint>

struct FieldAttributes_s;

// The coordinate system of drawing units: work-area pixels on the screen,
// paper inches (Y downward) while a print job runs.
CoordSys_e DrawingCoordSys();

// The thinnest line: one pixel on the screen; on paper 0, which the print
// drivers draw as the thinnest line of the device (a pixel is no paper size).
double ThinLineThickness();

// Sets the graphics clip rectangle and the clip limits. Without UseFrameRect
// the clip is the grid area of the current frame's mode, widened by Margin
// (drawing units), and the limits are the plot ranges of the frame's mode (a
// frame without a plot keeps them). With UseFrameRect the clip is the
// frame's own rectangle widened by Margin, and the limits are its corners in
// CoordSys (a CoordSys_e).
void ClipToGridArea(Boolean_t UseFrameRect, int32_t CoordSys, double Margin);

// Labels at points of the plot (contour labels, data labels) are drawn
// whole: where a label's box would reach past the grid area it moves back
// inside, so that the grid area's clip cuts none. Moves the text block
// with the corners CornerX, CornerY (drawing units), and the point (*X, *Y)
// it is drawn from, inside the grid area; FALSE (nothing moved) for a
// block wholly outside it, which the clip leaves out.
Boolean_t MoveLabelIntoGridArea(double CornerX[4], double CornerY[4], double *X, double *Y);

// How far (frame units) a legend whose box, margin included, spans X1..X2
// across and Y1..Y2 up the frame must move so that nothing of it reaches
// past the frame's sides or top, nor, with KeepBottom, its bottom (legends
// whose rows go down leave out the rows below the frame instead).
void LegendShiftIntoFrame(double X1, double X2, double Y1, double Y2, Boolean_t KeepBottom,
                          double *DX, double *DY);

// A plus of width Size crossing at (X, Y) (drawing units) in the XOR overlay,
// clipped to the grid area.
void DrawPlusSymbol(double Size, double X, double Y, ColorIndex_t Color);

// Marks a probed position (plot units; Z read in 3D frames with
// Transform3D): a plus, or a square symbol, of Size in white or, on a white
// plot background, black. Nothing is drawn outside the grid area.
void DrawProbeMarker(Boolean_t PlusShape, double Size, Boolean_t Transform3D, double X, double Y,
                     double Z);

// The vector drawing constants from the current frame's vector record.
void SetupVectorDrawing();

// The arrow style of a zone's vectors, its line thickness and pattern
// length (frame units) in drawing units.
VectorArrowStyle_s ZoneVectorArrowStyle(const FieldAttributes_s &Style);

// Draws the vector of point Point of the current zone. Color 255 takes the
// colour of the point's contour value (a value without colour is not
// drawn); any other colour is a basic colour.
void DrawVectorAtPoint(int32_t Point, ColorIndex_t Color, const VectorArrowStyle_s &Style);
