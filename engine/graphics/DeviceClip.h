// Keeping print coordinates within what an output device can store: every
// point a print driver receives lies in the square -Limit..Limit of its
// device units (each driver states its Limit), so that no writer turns an
// out-of-range or non-finite value into an integer. Lines and polygons are
// clipped to the square, which lies far outside any page, so what shows on
// the page is unchanged; the graphics layer applies these on its print path.
#pragma once

#include "engine/ZynTypes.h"

#include <vector>

struct DevicePoint_s {
  double X, Y;
};

// Whether the point is finite and within the square.
Boolean_t PointWithinLimit(double X, double Y, double Limit);

// Clips the segment (X1, Y1)-(X2, Y2) to the square in place; FALSE when
// nothing of it lies inside or an end is not finite.
Boolean_t ClipSegmentToLimit(double *X1, double *Y1, double *X2, double *Y2, double Limit);

// The closed polygon clipped to the square, its non-finite vertices left
// out. A polygon that lies inside comes back unchanged; the edges the clip
// adds run along the square's sides.
std::vector<DevicePoint_s> ClipPolygonToLimit(const std::vector<DevicePoint_s> &Polygon,
                                              double Limit);

// The open polyline's pieces inside the square: a line that stays inside
// is one piece of its own points; a segment with a non-finite end is left
// out.
std::vector<std::vector<DevicePoint_s>>
ClipPolylineToLimit(const std::vector<DevicePoint_s> &Polyline, double Limit);
