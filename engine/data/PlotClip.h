// Helpers shared by the drawing passes of a frame that need no drawing
// themselves: the clip limits in plot units that quick visibility tests
// compare against, the visibility of a zone's sub-blocks, a zone's extent
// from its sub-blocks, the probe marker's colour, and the largest vector
// magnitude with the reset of the reference vector length. Setting the
// graphics clip rectangle and drawing markers and arrows are in
// engine/render/PlotDrawing.h, above the graphics layer.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

struct ZoneBlockInfo_t;

// The clip limits, in the plot's own units (axis units, or eye units in
// 3D).
struct ClipLimits_s {
  double XMin = 0.0, YMin = 0.0, XMax = 1.0, YMax = 1.0;
};
extern ClipLimits_s ClipLimits;

// Sets the clip limits (the smaller value of each pair as minimum).
void SetClipLimits(double X1, double Y1, double X2, double Y2);
// The limits back to their start values (tests).
void ResetClipLimits();

// Whether a quadrilateral may be visible: never when its four corners
// coincide; yes when a corner lies inside the limits; no when all four lie
// beyond the same side; otherwise yes.
Boolean_t CellIntersectsClipRect(double X0, double Y0, double X1, double Y1, double X2, double Y2,
                                 double X3, double Y3);
// The rectangle overlaps the clip limits (touching counts).
Boolean_t OverlapsClipLimits(double X1, double Y1, double X2, double Y2);
// The eye-space bounding rectangle of four 3D points overlaps the limits.
Boolean_t ProjectedQuadOverlapsClip(const double P0[3], const double P1[3], const double P2[3],
                                    const double P3[3]);
// The sub-blocks of Zone of the current frame's data set with their extents
// brought up to date for the frame's plot variables first: every reader of
// the extents takes the blocks from here, so none reads a table that was
// never filled or that belongs to other data. NULL for a zone that does
// not exist.
const ZoneBlockInfo_t *CurrentZoneBlocks(int32_t Zone);
// A sub-block of Zone may be visible: its X and Y bounds outside 3D frames;
// in 3D the first face of its bounding box whose projection overlaps.
Boolean_t BlockIsVisible(int32_t Zone, int32_t Block);
// The same for marks drawn from the block's points that reach up to ReachX
// and ReachY (plot units) beyond them outside 3D frames, such as arrows.
Boolean_t BlockReachIsVisible(int32_t Zone, int32_t Block, double ReachX, double ReachY);
// The extent of Zone over its used sub-blocks, after the plot variables are
// brought up to date; Z only in a 3D frame. Without used blocks minima stay
// 1e150 and maxima -1e150.
void GetZoneExtentsFromBlocks(int32_t Zone, double *XMin, double *XMax, double *YMin, double *YMax,
                              double *ZMin, double *ZMax);

// White, or black on a white plot background (before the graphics layer's
// colour base is added).
int16_t ProbeMarkerColor();

// The largest vector length over the active zones of the current frame
// (with W in a 3D frame); 0 without points.
double CalcMaxVectorMagnitude();
// Recomputes the current frame's reference vector length from
// CalcMaxVectorMagnitude. "Cannot Reset vector length.  Vector variables not
// assigned."
Boolean_t ResetVectorLength();
