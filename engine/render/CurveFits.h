// The curve of one index line of an XY-map by its curve type: straight
// segments, least-squares polynomial, exponential and power fits, and
// natural, clamped and parametric cubic splines. The curve is built in the
// polyline scratch arrays (data units) and then, by mode, drawn, measured,
// hit-tested, evaluated or written out as curve information.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/FieldData.h"
#include "engine/render/XYWalk.h"

#include <cstdint>
#include <vector>

// X and Y hold N points divided by their scales SX and SY (1 for line
// segments), as collected by the XY walk. TRUE when the mode's question was
// answered (a hit, a value found); FALSE otherwise, so that the walk runs
// its plotting passes.
Boolean_t ComputeXYMapCurve(int32_t Map, Boolean_t DoFullDrawing, FieldData_pa X, FieldData_pa Y,
                            double SX, double SY, int32_t N, ProcessXYMode_e Mode,
                            const XYQuery_s &Query);

// The cubic pieces through (T[i], V[i]), i < N: piece j is V[j] + B[j] s +
// C[j] s^2 + D[j] s^3 with s = t - T[j]. Natural ends, or with Clamped the
// slopes Slope1 and Slope2 at the ends. FALSE when scratch memory is
// missing.
Boolean_t SolveCubicSpline(const double *T, const double *V, double Slope1, double Slope2,
                           int32_t N, Boolean_t Clamped, double *B, double *C, double *D);

// Gaussian elimination of the Order x (Order + 1) augmented matrix A (row
// by row) into Solution; FALSE on a zero pivot or diagonal.
Boolean_t SolveLinearSystem(int32_t Order, std::vector<double> &A, double *Solution);
