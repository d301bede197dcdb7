// Drawing on the work area: the background, the paper with its grid, the
// rulers with the cursor markers, and the fill and border of a frame's grid
// area. Everything goes through the Gr calls in work-area pixels, from the
// paper view set up by SetupFrameTransform.
#pragma once

#include "engine/framecore/FrameCore.h"
#include "engine/settings/StyleCore.h"

#include <cstdint>

// The last marked cursor position on the rulers in pixels; -1 for none.
extern int32_t RulerMarkerX;
extern int32_t RulerMarkerY;

// Fills the whole window with a basic colour (253, no colour, gives 0).
void ClearWorkArea(int32_t Color);
// Erases the current frame's place on the screen: its rectangle grown by a
// pixel is filled with the work area's colour Color (as ClearWorkArea),
// unless the paper is drawn again and holds the whole frame; then the paper
// and its grid are drawn again there.
void EraseCurrentFrameArea(int32_t Color);
// Draws the paper (and its grid when PAPER SHOWGRID is set) inside the
// usable area; with OnlyUnderCurrentFrame only under the current frame.
void DrawPaper(Boolean_t OnlyUnderCurrentFrame);
// The printable-area outline and the grid crosses whose centres lie within
// Clip (pixels: X1, Y1 left top, X2, Y2 right bottom) grown by an arm.
void DrawPaperGrid(const Rect_s &Clip);
// Both rulers with their ticks and labels; the markers are forgotten.
void DrawRulers();
// One tick at PositionInches (paper inches) along the bottom ruler
// (Horizontal) or the right one; labelled in ruler units at the full ticks.
void DrawRulerTick(double PositionInches, double UnitsPerInch, int32_t Index, int32_t TicksPerLabel,
                   Boolean_t Horizontal);
// Moves the XOR markers on the rulers to the cursor at (X, Y) pixels.
void UpdateRulerMarkers(int32_t X, int32_t Y);

// The step of a PAPER RULERSPACING or PAPERGRIDSPACING value in inches.
double GetRulerSpacingInches(int32_t Spacing);
// Ruler units per inch: 2.54 for centimetres, 1 for inches, 72 for points.
double GetRulerUnitsPerInch(int32_t RulerSpacing);

// The grid area's fill and border, drawn before the data.
void DrawGridAreaBackground(const GridArea_s &GridArea);
// The border again on top of the data, when DrawGridLast asks for it.
void DrawGridAreaBorder(const GridArea_s &GridArea);

// Forgets the ruler markers (tests).
void ResetWorkAreaDrawing();
