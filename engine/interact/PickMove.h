// Moving, resizing and scaling the picked objects: SHIFT and MAGNIFY of the
// pick action (the macro command, the add-on calls and the end of a drag in
// the select and adjust modes), and running the macro function attached to
// a text or geometry. Both operations erase the picked objects, change their
// records and draw them again; offsets are paper inches and the handle code
// is a pointer style (HitTest.h).
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <functional>

struct AxisDetail_s;

struct StreamtracePosition;

// FALSE after "No objects to shift" or, outside adjust mode with a zone or
// XY-mapping point picked, "Not allowed to adjust zones or xymappings when
// the mouse mode is set to SELECTOR"; nothing is touched then.
Boolean_t ShiftPickedObjects(double DX, double DY, int32_t Style);
// Factor 0.05 .. 40 about the first picked object's paper position. FALSE
// after "Cannot magnify current set of picked objects" or "Magnification
// value out of range".
Boolean_t MagnifyPickedObjects(double Factor);
// Draw FALSE notes before a change what it will touch; TRUE afterwards
// draws again what changed (the frames, and the page where a frame moved or
// an object reached past its frame), as a redraw of the page would.
void RedrawPickedObjects(Boolean_t Draw);

// A position of CoordSys moved by a paper offset; with Clamp a frame-unit
// result stays within 0..1.
double ShiftXPosition(int32_t CoordSys, Boolean_t Clamp, double Position, double Offset);
double ShiftYPosition(int32_t CoordSys, Boolean_t Clamp, double Position, double Offset);
void ShiftPosition(int32_t CoordSys, Boolean_t Clamp, double *X, double *Y, double DX, double DY);
// Moves (X, Y) of CoordSys away from the paper point (CX, CY) by Factor; a
// frame-unit result stays within 0..1.
void MagnifyPosition(double *X, double *Y, int32_t CoordSys, double CX, double CY, double Factor);
// Value of Low..High mapped onto NewLow..NewHigh; outside the span it moves
// with the nearer end and stays within 0..1.
double RemapUnitRange(double Value, double Low, double High, double NewLow, double NewHigh);
// The axes of the current frame that are shown: X and Y (the five of each
// in XY frames, those some active map uses).
void ForEachShownAxis(const std::function<void(char Letter, int32_t Number, AxisDetail_s &Axis)> &Visit);
// Sets the range end of an axis whose grid-area edge moved from the old
// frame-unit span to the new one.
void SetAxisRangeFromDrag(char Letter, int32_t Number, double OldLow, double OldHigh, double NewLow,
                          double NewHigh);
// The start of streamtrace Number of the current frame; NULL when bit 15 of
// Number is set or there is no such streamtrace.
StreamtracePosition *GetStreamtracePosition(int32_t Number);

// Runs the macro function attached to the text or geometry at the work-area
// point (X, Y); other objects, or none, do nothing.
void RunMacroFunctionAtPoint(int32_t X, int32_t Y);
// Runs the macro function named at the start of Command with the rest as
// its parameters. Only a function of the loaded macro runs; nothing else of
// the text is executed. FALSE after "No macro function command is attached"
// or "Invalid macro function name." (more than 48 letters and digits).
Boolean_t RunAttachedMacroFunction(const char *Command);
