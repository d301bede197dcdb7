// The clipped polyline drawer that every line of data goes through: points
// read by index from three field-data arrays (PolylineSource), clipped
// against the clip limits (engine/data/PlotClip.h) in plot units, log axes
// clipped in log space, and drawn through the Gr calls in drawing units.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/FieldData.h"

#include <cstdint>

struct PolylineArrays_s {
  FieldData_pa X = nullptr, Y = nullptr, Z = nullptr;
};
// The engine's own polyline arrays (MaxPtsInALine points each), and the
// arrays the drawer reads: the scratch or a zone's own coordinate arrays.
extern PolylineArrays_s PolylineScratch;
extern int32_t PolylineScratchCapacity;
extern PolylineArrays_s PolylineSource;

// Allocates the scratch arrays for Capacity points (start-up); FALSE when
// they cannot be had.
Boolean_t AllocPolylineScratch(int32_t Capacity);
void FreePolylineScratch();

// Draws the points First, First+Step, ... Last of PolylineSource; nothing
// for an empty range or a single point. Returns the interrupt flag.
Boolean_t DrawClippedPolyline(int32_t First, int32_t Step, int32_t Last, Boolean_t FrameCoords,
                              Boolean_t Is3D);
// The point Index of PolylineSource (3D: in eye coordinates); FALSE behind
// the eye of a perspective view.
Boolean_t FetchPolylinePoint(double *X, double *Y, int32_t Index, Boolean_t Is3D);
// Cohen-Sutherland clip of a segment (plot units); draws a line to the
// clipped end (LineOnly) or a move and a line. The clipped start is
// written back.
void ClipAndDrawSegment(double *StartX, double *StartY, double *EndX, double *EndY,
                        Boolean_t FrameCoords, Boolean_t LineOnly);
// FALSE when Index equals Last; else Index + Step, clamped to Last.
Boolean_t AdvancePolylineIndex(int32_t *Index, int32_t Step, int32_t Last);
// 0 at Last, -1 before it in the stepping direction, +1 beyond.
int32_t ComparePolylineIndex(int32_t Index, int32_t Step, int32_t Last);

// A 3D segment through the scratch arrays, clipped and drawn.
void DrawClippedLine3D(double X1, double Y1, double Z1, double X2, double Y2, double Z2);
// A 3D point, to eye coordinates and through the axis mapping, added to
// the graphics layer's polygon.
void AddPolygonPoint3D(double X, double Y, double Z);
// The eye coordinates of the point lie within the clip limits (bounds
// included).
Boolean_t PointInClipLimits3D(double X, double Y, double Z);

// A point of plot units (grid in 2D, eye in 3D) or frame units to drawing
// units, log axes honoured.
void PlotPointToDrawing(double X, double Y, Boolean_t FrameCoords, double *DX, double *DY);
