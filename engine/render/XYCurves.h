// The curves of an XY frame's maps: one walk over a map's points serves
// drawing (curve, then bars, error bars and symbols), measuring the range
// behind the axes, hit tests and point queries, curve information and the
// placing of data labels, chosen by a ProcessXYMode_e.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/FieldData.h"
#include "engine/framecore/FrameCore.h"
#include "engine/render/XYWalk.h"

#include <cstdint>
#include <string>

// Draws every active map of the current XY frame, flushing after each;
// stops at an interrupt; the first used X and Y axes are current after.
void DrawAllXYMaps(Boolean_t DoFullDrawing, Boolean_t IsInteractive);
// All data labels of the current XY frame.
void DrawXYDataLabels();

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

// The curve information of an active map (Mode WriteCoefficients or
// WriteCurvePoints) as a file holds it. FALSE, after the message, for a map
// that is not active ("Invalid XYMap used in request to write out curve
// information") and for a curve that cannot be made.
Boolean_t MakeCurveInfoText(int32_t Map, ProcessXYMode_e Mode, std::string *Text);
// Writes it to FileName, replacing an earlier file only once the whole
// text is made and written.
Boolean_t WriteCurveInfoFile(const char *FileName, int32_t Map, ProcessXYMode_e Mode);
// The name of the last curve-information file written ("" before any).
extern std::string LastCurveInfoFileName;

// TRUE when some active map has that FUNCTIONDEPENDENCY.
Boolean_t AnyActiveXYMapHasIndVar(int32_t Dependency);

// Makes the range mode of ProcessXYMapCurve the data-range computation of
// XY axes.
void InstallXYCurveExtents();
// Back to the start values (tests).
void ResetXYCurves();
