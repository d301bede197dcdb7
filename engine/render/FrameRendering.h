// The single entry of plot rendering: the current frame drawn by its frame
// mode in the fixed order of grid area, back axes, data layers, labels,
// front axes, legends and annotations; and the frame renderer that the
// redraw driver (engine/frame/Redraw.h) calls.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// Clears the interrupt flag (unless printing) and runs the drawer of
// CurFrame's mode; FALSE when the drawing was interrupted.
// A stop the drawing raised itself (StopDrawing) ends with it: the frame is
// reported not completed, but the flag is cleared so that what runs after
// the drawing (a macro, the next frame) goes on; a user's interrupt stays.
Boolean_t DrawFrameByMode(Boolean_t DoFullDrawing, Boolean_t IsInteractive);
// Stops the frame being drawn, after an error found while drawing it.
void StopDrawing();
void DrawTwoDFrame(Boolean_t DoFullDrawing, Boolean_t IsInteractive);
void DrawThreeDFrame(Boolean_t DoFullDrawing, Boolean_t IsInteractive);
void DrawXYFrame(Boolean_t DoFullDrawing, Boolean_t IsInteractive);
void DrawSketchFrame();
// Grid lines and ticks: behind the data (IsBackPass) grid lines unless
// DrawGridLast and ticks unless printing; in front grid lines when
// DrawGridLast, then ticks.
void DrawAxesPass(Boolean_t IsBackPass, Boolean_t DrawGridLast);

// Makes plot rendering the redraw driver's renderer, installs the drawing
// services on the frame transforms, the colour-map builder and the polyline
// scratch (engine start-up and tests).
void InstallPlotRendering();
