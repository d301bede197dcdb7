// The data ranges behind the axes of the current frame and the active-zone
// check of 2D and 3D frames.
#pragma once

#include "engine/framecore/FrameCore.h"

#include <functional>

// The extents of one XY-map's curve as drawn (fitted curves included),
// widening *XMin..*XMax and *YMin..*YMax. Plot rendering installs the real
// curve processing; until then the map's raw points are used.
using XYMapCurveExtentsFunction = std::function<void(Frame_s *Frame, int32_t Map, double *XMin,
                                                     double *XMax, double *YMin, double *YMax)>;
// Installs Extents (empty: the raw points); returns the previous one.
XYMapCurveExtentsFunction InstallXYMapCurveExtents(XYMapCurveExtentsFunction Extents);

// The grid-coordinate extents of a sketch frame's texts and geometries,
// widening the four values. The annotation layer installs it; until then a
// sketch frame has no content.
using AnnotationExtentsFunction =
    std::function<void(Frame_s *Frame, double *XMin, double *YMin, double *XMax, double *YMax)>;
AnnotationExtentsFunction InstallAnnotationExtents(AnnotationExtentsFunction Extents);

// The 3D extents of the current frame (ThreeDDataMin/Max); the 3D view
// installs the eye-space computation with the axis box; until then the
// plain data range of the X, Y and Z variables is used.
using ThreeDExtentsFunction = std::function<void(Frame_s *Frame, Boolean_t WithBox)>;
ThreeDExtentsFunction InstallThreeDExtents(ThreeDExtentsFunction Extents);

// Makes a range drawable: nothing found (1e150, -1e150) becomes 0 to 1,
// tiny values 0, a range too small to draw is widened (about 0 to -0.5 to
// 0.5, otherwise by half the value on each side); then the maximum is
// raised by 0.0001 of the range.
void NormalizeRange(double *Min, double *Max);
// Widens the extents by the point (X, Y).
void UpdateMinMax(double X, double Y, double *XMin, double *XMax, double *YMin, double *YMax);

// Recomputes the stale data ranges (DataMin, DataMax) of the current
// frame's axes, by mode. FALSE when an axis variable is unset (the mark
// stays set); TRUE otherwise, also when nothing was stale.
Boolean_t ComputeAxisDataRanges(Boolean_t WithBox);
// The same for the 3D axes of Frame alone, in any frame mode, without the
// eye-space extents: their data ranges when stale. FALSE when an axis
// variable is unset.
Boolean_t ComputeThreeDAxisDataRanges(Frame_s *Frame);

// A 2D or 3D frame always keeps an active zone. TRUE when its active-zone
// set is not empty. Otherwise the message, and the first zone of Fallback
// that still exists becomes active (FALSE), else the data set's first
// zone (TRUE).
Boolean_t VerifyActiveZones(Frame_s *Frame, const Set_s *Fallback);
