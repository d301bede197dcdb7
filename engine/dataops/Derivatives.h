// Finite-difference derivatives at one point of an ordered zone: with
// respect to the point indices (I, J, K) and, through the inverse of the
// grid's Jacobian, to the coordinates (x, y, z) of a curvilinear grid; on an
// IJ surface in a 3D frame through the pseudo-inverse along its normal.
// DerivativeSetup loads the current-zone context (engine/data/Lock.h) that
// every evaluation reads; finite-element zones have no derivatives. The
// equation functions DDX ... D2DJK and the smoothing are built on these.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/FieldData.h"

#include <cstdint>

// First derivatives at a point, in this order. Jac is the determinant of
// the Jacobian (an IJ surface in 3D: the squared length of its normal; a
// line: dx/di).
struct FirstDerivs_t {
  double Jac;
  double DfDx, DfDy;
  double DfDi, DfDj;
  double DiDx, DjDx, DiDy, DjDy;
  double DfDz, DfDk;
  double DiDz, DjDz;
  double DkDx, DkDy, DkDz;
};

struct SecondDerivs_t {
  double D2fDx2, D2fDy2, D2fDxDy;
  double D2fDi2, D2fDj2, D2fDiDj;
  double D2fDz2, D2fDxDz, D2fDyDz;
  double D2fDk2, D2fDiDk, D2fDjDk;
};

static_assert(sizeof(FirstDerivs_t) == 16 * sizeof(double));
static_assert(sizeof(SecondDerivs_t) == 12 * sizeof(double));

// Simple and Complex are the two values of the DERIVATIVEBOUNDARY setting
// (GlobalStyle.Interface.Data.DerivativeBoundary); the half-step stencils
// are used only inside the second derivatives.
enum DerivStencil_e : int32_t {
  DerivStencil_Simple = 0,
  DerivStencil_Complex = 1,
  DerivStencil_KHalf = 2,
  DerivStencil_JHalf = 3,
  DerivStencil_IHalf = 4
};

// The value at Index of a value or coordinate array as a double: floats and
// doubles directly, other types through GetFieldDataValue; a missing array (an
// unassigned coordinate) reads 0 everywhere.
inline double ReadPointValue(const FieldData_s *Array, int64_t Index) {
  if (!Array)
    return 0.0;
  if (Array->Type == FieldDataType_Float)
    return static_cast<const float *>(GetFieldDataValuesPtr(Array))[Index];
  if (Array->Type == FieldDataType_Double)
    return static_cast<const double *>(GetFieldDataValuesPtr(Array))[Index];
  return GetFieldDataValue(Array, static_cast<int32_t>(Index));
}

// The frame dimension the routines take: 3 in 3D frames, 2 in 2D frames, 1
// in XY frames (also for any other mode). Only 3 produces the z terms.
int32_t DerivativeFrameDimension(int32_t FrameMode);

// Checks Zone (0-based) of the current frame's data set and loads the
// current-zone context: sizes and the coordinate arrays CurX, CurY, CurZ
// (in an XY frame the X and Y variables of the first active XY-map).
// OperationName fills the messages ("Cannot %s finite-element data", "Zone
// %d has invalid format (1,J) for %s" ...); each is reported and gives FALSE.
Boolean_t DerivativeSetup(int32_t Zone, const char *OperationName);

// Derivatives of Values at the 0-based point (I, J, K) of the current zone.
// FALSE for a degenerate cell (|Jac| < 1e-150 on IJ and IJK zones), and for
// a second derivative also when a first derivative inside it fails or the
// Jacobians of its evaluations change sign, or when Boundary is not 0 or 1.
// Nothing is reported; the caller names the function.
Boolean_t FirstDerivatives(int32_t I, int32_t J, int32_t K, const FieldData_s *Values,
                           DerivStencil_e Stencil, FirstDerivs_t *Derivs, int32_t FrameDim);
Boolean_t SecondDerivatives(int32_t I, int32_t J, int32_t K, const FieldData_s *Values,
                            int32_t Boundary, SecondDerivs_t *Derivs, int32_t FrameDim);

// The routines FirstDerivatives and SecondDerivatives choose between by the
// zone's shape (a line, an IJ zone, an IJK zone).
Boolean_t FirstDerivativesI(int32_t I, const FieldData_s *Values, DerivStencil_e Stencil,
                            FirstDerivs_t *Derivs, int32_t FrameDim);
Boolean_t FirstDerivativesIJ(int32_t I, int32_t J, const FieldData_s *Values,
                             DerivStencil_e Stencil, FirstDerivs_t *Derivs, int32_t FrameDim);
Boolean_t FirstDerivativesIJK(int32_t I, int32_t J, int32_t K, const FieldData_s *Values,
                              DerivStencil_e Stencil, FirstDerivs_t *Derivs);
Boolean_t SecondDerivativesI(int32_t I, const FieldData_s *Values, int32_t Boundary,
                             SecondDerivs_t *Derivs, int32_t FrameDim);
Boolean_t SecondDerivativesIJ(int32_t I, int32_t J, const FieldData_s *Values, int32_t Boundary,
                              SecondDerivs_t *Derivs, int32_t FrameDim);
Boolean_t SecondDerivativesIJK(int32_t I, int32_t J, int32_t K, const FieldData_s *Values,
                               SecondDerivs_t *Derivs);

// Zeroes the record, keeping Jac when KeepJacobian.
void ClearFirstDerivatives(FirstDerivs_t *Derivs, Boolean_t KeepJacobian);
void ClearSecondDerivatives(SecondDerivs_t *Derivs);

// ---- The equation functions ----------------------------------------------------

// The derivative functions of the equation language, each naming one field
// of a record: DDX df/dx ... DDK df/dk, D2DX2 ... D2DJK.
enum DerivFunction_e : int32_t {
  DerivFunction_DDX,
  DerivFunction_DDY,
  DerivFunction_DDZ,
  DerivFunction_DDI,
  DerivFunction_DDJ,
  DerivFunction_DDK,
  DerivFunction_D2DX2,
  DerivFunction_D2DY2,
  DerivFunction_D2DXY,
  DerivFunction_D2DI2,
  DerivFunction_D2DJ2,
  DerivFunction_D2DIJ,
  DerivFunction_D2DZ2,
  DerivFunction_D2DXZ,
  DerivFunction_D2DYZ,
  DerivFunction_D2DK2,
  DerivFunction_D2DIK,
  DerivFunction_D2DJK,
  DerivFunction_Count
};

// The function's name as the equation language spells it ("DDX").
const char *DerivFunctionName(DerivFunction_e Function);
// The function named Name (upper case, as the lexer hands it over); FALSE
// when Name is not a derivative function.
Boolean_t LookupDerivFunction(const char *Name, DerivFunction_e *Function);
// Whether the function is a second derivative.
Boolean_t DerivFunctionIsSecond(DerivFunction_e Function);

// The value of Function of Values at the 0-based point (I, J, K) of the zone
// DerivativeSetup loaded, with the boundary setting Boundary (0 Simple, 1
// Complex) and the frame dimension. FALSE when the routine fails; the caller
// reports "Bad Arg to " and the function's name.
Boolean_t EvaluateDerivFunction(DerivFunction_e Function, int32_t I, int32_t J, int32_t K,
                                const FieldData_s *Values, int32_t Boundary, int32_t FrameDim,
                                double *Result);

// How many points beyond the point itself Function reaches in each
// direction with the boundary setting Boundary: the argument of a derivative
// must be computed over the ranges widened by this much (clamped to the
// zone). A first derivative reaches 1 point with Simple and 2 with Complex
// (its one-sided end formula); a second derivative at a zone's end takes the
// neighbouring interior point's value, so it reaches 2 with either.
int32_t DerivFunctionReach(DerivFunction_e Function, int32_t Boundary);
