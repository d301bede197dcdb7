// The curves of an XY frame's maps: one walk over a map's points serves
// drawing (curve, then bars, error bars and symbols), measuring the range
// behind the axes, hit tests and point queries, curve information and the
// placing of data labels, chosen by a ProcessXYMode_e.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/FieldData.h"
#include "engine/frame/FrameCore.h"

#include <cstdint>
#include <string>

enum ProcessXYMode_e : int32_t {
  ProcessXY_Draw = 0,
  ProcessXY_GetRange = 1,
  ProcessXY_HitTest = 2,
  ProcessXY_InRect = 3,
  ProcessXY_PickInRect = 4,
  ProcessXY_FirstPoint = 5,
  ProcessXY_NearestPoint = 6,
  ProcessXY_ValueAt = 7,
  ProcessXY_CurveInfoText = 8,
  ProcessXY_WriteCoefficients = 9,
  ProcessXY_WriteCurvePoints = 10,
  ProcessXY_DataLabels = 11,
  ProcessXY_NumModes = 12
};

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

// Draws every active map of the current XY frame, flushing after each;
// stops at an interrupt; the first used X and Y axes are current after.
void DrawAllXYMaps(Boolean_t DoFullDrawing, Boolean_t IsInteractive);

// One walk over Map (0-based) in Mode. Outputs by mode: GetRange x min, y
// min, x max, y max (widened); FirstPoint x, y, point index; NearestPoint x,
// y, squared device distance (in: the best so far), point index; HitTest
// x, y of the point hit (in: the query point, device units, also in
// QueryX, QueryY); InRect and PickInRect take the device rectangle (x min,
// y min, x max, y max) in the outputs; ValueAt Out1 the given value, Out2
// the result, QueryX > 0 when the given value is an X value.
Boolean_t ProcessXYMapCurve(int32_t Map, Boolean_t DoFullDrawing, ProcessXYMode_e Mode,
                            double QueryX, double QueryY, double *Out1, double *Out2, double *Out3,
                            double *Out4);

// Sets the graphics line style and colour from the map's LINES group.
void ApplyXYMapLineStyle(const XYMapAttributes_s &Map);

// Writes the curve information of an active map (Mode WriteCoefficients
// or WriteCurvePoints) to FileName. "Invalid XYMap used in request to write
// out curve information" for a map that is not active.
Boolean_t WriteCurveInfoFile(const char *FileName, int32_t Map, ProcessXYMode_e Mode);
// The name of the last curve-information file written ("" before any).
extern std::string LastCurveInfoFileName;

// TRUE when some active map has that FUNCTIONDEPENDENCY.
Boolean_t AnyActiveXYMapHasIndVar(int32_t Dependency);

// A piece of curve text: into the curve-information dialog's text in
// CurveInfoText mode, into the file being written in the write modes.
void EmitCurveText(ProcessXYMode_e Mode, const char *Text);

// The walk's axis helpers (the current map's X and Y axes).
// Data to device units, log axes honoured.
void XYDataToDevice(double X, double Y, double *DX, double *DY);
// Device to data units through the inverse axis transforms.
void XYDeviceToData(double DX, double DY, double *X, double *Y);
// Device units per frame unit: FrameScaleX, and FrameScaleY (negative on
// screens).
double XYFrameScaleX();
double XYFrameScaleY();
// The point lies within the current X and Y axis ranges (bounds included).
Boolean_t XYPointInAxisRanges(double X, double Y);

// Makes the range mode of ProcessXYMapCurve the data-range computation of
// XY axes.
void InstallXYCurveExtents();
// Back to the start values (tests).
void ResetXYCurves();
