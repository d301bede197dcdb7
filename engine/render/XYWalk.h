// What one walk over an XY-map shares with the curve fits and the data
// labels it calls: the walk's modes and query, the current map's axis
// transforms and frame scale, its line style, and where curve text goes.
// One walk at a time: the transforms are module state for its length.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/framecore/FrameCore.h"
#include "engine/render/PlotDrawServices.h"

#include <cstdint>
#include <string>

// The walk's modes are ProcessXYMode_e (ZynTypes.h); this many of them.
constexpr int32_t ProcessXY_NumModes = 12;

// LINES FORM values.
enum CurveType_e : int32_t {
  Curve_LineSeg = 0,
  Curve_PolynomialFit = 1,
  Curve_ExponentialFit = 2,
  Curve_PowerFit = 3,
  Curve_Spline = 4,
  Curve_ParaSpline = 5
};

// The query and the four outputs of one walk (see ProcessXYMapCurve).
struct XYQuery_s {
  double QueryX = 0.0, QueryY = 0.0;
  double *Out1 = nullptr, *Out2 = nullptr, *Out3 = nullptr, *Out4 = nullptr;
};

// The current map's axis transforms to device units and the frame's
// origin and scale in device units, for the length of one walk.
struct XYWalkAxes_s {
  AxisTransform_s X, Y;
  double FrameX0 = 0, FrameY0 = 0, FrameScaleX = 1, FrameScaleY = -1;
};
const XYWalkAxes_s &XYWalkAxes();
// Takes them from the drawing services once the map's axes are current.
void BeginXYWalkMap(const XYMapAttributes_s *Map);
// Back to the start values.
void ResetXYWalkAxes();

// The walk's axis helpers (the current map's X and Y axes).
// Data to device units, log axes honoured.
void XYDataToDevice(double X, double Y, double *DX, double *DY);
// Device to data units through the inverse axis transforms; XYFromDevice
// along one axis.
void XYDeviceToData(double DX, double DY, double *X, double *Y);
double XYFromDevice(double D, const AxisTransform_s &T);
// Device units per frame unit: FrameScaleX, and FrameScaleY (negative on
// screens).
double XYFrameScaleX();
double XYFrameScaleY();
// The point lies within the current X and Y axis ranges (bounds included).
Boolean_t XYPointInAxisRanges(double X, double Y);

// Sets the graphics line style and colour from the map's LINES group.
void ApplyXYMapLineStyle(const XYMapAttributes_s &Map);

// A piece of curve text: into the curve-information dialog's text in
// CurveInfoText mode, into the file being written in the write modes.
void EmitCurveText(ProcessXYMode_e Mode, const char *Text);

// The text of the curve-information file being written (NULL when none):
// the write modes append to it. Setting it forgets a noted failure.
void SetCurveFileText(std::string *Text);
// A curve computation failed with its message (a fit that cannot be made,
// a weight out of range): what the walk wrote is no curve information.
void NoteCurveFailure();
Boolean_t CurveFailureNoted();
