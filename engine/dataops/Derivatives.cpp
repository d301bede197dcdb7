// Finite differences at one point of the current zone. Every evaluation
// reads only the stencil points it needs from the value and coordinate
// arrays (floats directly) and allocates nothing; a second derivative is
// differences of first derivatives taken at the half steps around a centre.
#include "engine/dataops/Derivatives.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/Lock.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/framecore/FrameCore.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// Below Tiny a Jacobian or a divisor counts as zero. SurfaceGradients compares it with a squared
// length, so there the normal itself is rejected at a length below about 1e-75.
constexpr double Tiny = 1e-150;
constexpr double Huge = 1e150;

// A point of the current zone with the sizes and strides of its three
// directions (0 I, 1 J, 2 K).
struct Point {
  std::array<int32_t, 3> Index;
  std::array<int32_t, 3> N;
  std::array<int64_t, 3> Stride;
  int64_t At; // the point's own offset
};

Point MakePoint(int32_t I, int32_t J, int32_t K) {
  // imax is 64 bits wide so that the products are too: a zone of 2000 x 2000 x 1000 points has
  // offsets beyond 32 bits. In a 10 x 5 x 4 zone the point (2, 3, 1) lies at 2 + 3 * 10 + 1 * 50 =
  // 82.
  const int64_t imax = CurIMax, ij = imax * CurJMax;
  return {{I, J, K}, {CurIMax, CurJMax, CurKMax}, {1, imax, ij}, I + J * imax + K * ij};
}

// The value of G at the point moved along Dir to index L of that direction,
// and further by Offset elements.
inline double Along(const FieldData_s *G, const Point &P, int32_t Dir, int32_t L, int64_t Offset) {
  // L is an absolute index, so the point's own index is taken off first. From J = 4 in a zone with
  // 10 points in I, L = 5 moves by one stride, 10 elements.
  return ReadPointValue(G, P.At + (L - P.Index[Dir]) * P.Stride[Dir] + Offset);
}

// The half-step direction of a stencil, -1 for Simple and Complex.
int32_t HalfDirection(DerivStencil_e Stencil) {
  switch (Stencil) {
  case DerivStencil_IHalf:
    return 0;
  case DerivStencil_JHalf:
    return 1;
  case DerivStencil_KHalf:
    return 2;
  default:
    return -1;
  }
}

// Inside, the two neighbours lie two steps apart, hence the factor 0.5. At an end the missing
// neighbour is clamped to the point itself, the difference spans one step and is not halved. The
// values 1, 4, 9 give 3, 4 and 5; a direction of one point gives 0.
double SimpleDifference(const FieldData_s *G, const Point &P, int32_t Dir, int64_t Offset) {
  const int32_t l = P.Index[Dir], n = P.N[Dir];
  const int32_t lm = l > 0 ? l - 1 : 0, lp = l < n - 1 ? l + 1 : n - 1;
  const double d = Along(G, P, Dir, lp, Offset) - Along(G, P, Dir, lm, Offset);
  return (l > 0 && l < n - 1) ? 0.5 * d : d;
}

// The Complex stencil: central inside; at the ends a one-sided second-order
// formula for the function and the central difference of the neighbour for
// the coordinates, so the quotient stays second-order accurate.
double ComplexDifference(const FieldData_s *G, const Point &P, int32_t Dir, Boolean_t IsFunction) {
  const int32_t l = P.Index[Dir], n = P.N[Dir];
  // The end formulas read three points, so a shorter direction has to use the simple difference.
  if (n <= 2)
    return SimpleDifference(G, P, Dir, 0);
  auto g = [&](int32_t at) { return Along(G, P, Dir, at, 0); };
  if (l > 0 && l < n - 1)
    return 0.5 * (g(l + 1) - g(l - 1));
  // For the values 0, 1, 4 (the square of the index) the function formula gives the exact slopes,
  // 0 at the first point and 4 at the last. As coordinates the same values give 2 at both ends,
  // the central difference around the middle point.
  if (l == 0)
    return IsFunction ? -1.5 * g(0) + 2.0 * g(1) - 0.5 * g(2) : 0.5 * (g(2) - g(0));
  return IsFunction ? 1.5 * g(n - 1) - 2.0 * g(n - 2) + 0.5 * g(n - 3)
                    : 0.5 * (g(n - 1) - g(n - 3));
}

// A difference across a half step in direction H: the difference along Dir
// averaged over the point and its neighbour in H.
double AcrossHalfDifference(const FieldData_s *G, const Point &P, int32_t Dir, int32_t H) {
  // At the last index of H there is no neighbour, so next is 0, the same row is read twice and the
  // result falls back to the simple difference.
  const int64_t next = P.Index[H] < P.N[H] - 1 ? P.Stride[H] : 0;
  const int32_t l = P.Index[Dir], n = P.N[Dir];
  const int32_t lm = l > 0 ? l - 1 : 0, lp = l < n - 1 ? l + 1 : n - 1;
  // The weight joins two halvings: 0.5 for the mean of the two rows and, inside, another 0.5 for
  // the two-step span. At an end the span is one step and only the mean remains.
  const double w = (l > 0 && l < n - 1) ? 0.25 : 0.5;
  return w * (Along(G, P, Dir, lp, next) - Along(G, P, Dir, lm, next) + Along(G, P, Dir, lp, 0) -
              Along(G, P, Dir, lm, 0));
}

// D(G) along Dir for the stencil.
double Difference(const FieldData_s *G, const Point &P, int32_t Dir, DerivStencil_e Stencil,
                  Boolean_t IsFunction) {
  const int32_t half = HalfDirection(Stencil);
  // Along its own direction the half step is the plain forward difference from l to l + 1, not
  // halved. At the last index lp equals l and the difference is 0, which is why the second
  // derivatives move their centre inwards first.
  if (half == Dir) {
    const int32_t l = P.Index[Dir];
    const int32_t lp = l < P.N[Dir] - 1 ? l + 1 : l;
    return Along(G, P, Dir, lp, 0) - Along(G, P, Dir, l, 0);
  }
  if (half >= 0)
    return AcrossHalfDifference(G, P, Dir, half);
  if (Stencil == DerivStencil_Complex)
    return ComplexDifference(G, P, Dir, IsFunction);
  return SimpleDifference(G, P, Dir, 0);
}

// The differences of x, y, z and f along one direction.
struct Tangent {
  double X, Y, Z, F;
};

Tangent TangentAlong(const Point &P, int32_t Dir, const FieldData_s *Values, DerivStencil_e Stencil,
                     int32_t FrameDim) {
  Tangent t;
  t.X = Difference(CurX, P, Dir, Stencil, false);
  t.Y = Difference(CurY, P, Dir, Stencil, false);
  // Outside 3D frames CurZ is not read, and the zero here keeps the z terms out of the results.
  t.Z = FrameDim == 3 ? Difference(CurZ, P, Dir, Stencil, false) : 0.0;
  // Without values (the metric alone) every difference of them is 0.
  t.F = Values ? Difference(Values, P, Dir, Stencil, true) : 0.0;
  return t;
}

// F/D and 1/D on a line; a vanishing D gives 1e150 for both.
void LineQuotient(double F, double D, double *Quotient, double *Inverse) {
  // A line has no Jacobian test that fails, so a coordinate that does not change along it, such as
  // x on a vertical line, is caught here. Both results then become 1e150 rather than a division by
  // zero.
  if (std::fabs(D) < Tiny) {
    *Quotient = Huge;
    *Inverse = Huge;
    return;
  }
  *Quotient = F / D;
  *Inverse = 1.0 / D;
}

// The index gradients of a surface in 3D through its normal n:
// grad i = (tJ x n) / |n|^2, grad j = (n x tI) / |n|^2.
Boolean_t SurfaceGradients(const Tangent &TI, const Tangent &TJ, FirstDerivs_t *D) {
  // The normal is tI x tJ. With tI = (2, 0, 0) and tJ = (0, 4, 0) it is (0, 0, 8), Jac is 64, DiDx
  // is 4 * 8 / 64 = 0.5 and DjDy is 8 * 2 / 64 = 0.25, the inverse steps as expected.
  const double nx = TI.Y * TJ.Z - TI.Z * TJ.Y;
  const double ny = TI.Z * TJ.X - TI.X * TJ.Z;
  const double nz = TI.X * TJ.Y - TI.Y * TJ.X;
  D->Jac = nx * nx + ny * ny + nz * nz;
  // No fabs is needed, as a sum of squares is not negative. For the same reason the sign test of
  // the second derivatives finds no change of orientation on a surface in 3D.
  if (D->Jac < Tiny)
    return false;
  D->DiDx = (TJ.Y * nz - TJ.Z * ny) / D->Jac;
  D->DiDy = (TJ.Z * nx - TJ.X * nz) / D->Jac;
  D->DiDz = (TJ.X * ny - TJ.Y * nx) / D->Jac;
  D->DjDx = (ny * TI.Z - nz * TI.Y) / D->Jac;
  D->DjDy = (nz * TI.X - nx * TI.Z) / D->Jac;
  D->DjDz = (nx * TI.Y - ny * TI.X) / D->Jac;
  return true;
}

Boolean_t PlaneGradients(const Tangent &TI, const Tangent &TJ, FirstDerivs_t *D) {
  // This inverts the 2 x 2 matrix of the tangents. With tI = (2, 0) and tJ = (1, 4), Jac is 8,
  // grad i is (0.5, -0.125) and grad j is (0, 0.25): grad i gives 1 along tI and 0 along tJ.
  D->Jac = TI.X * TJ.Y - TJ.X * TI.Y;
  // A left-handed grid has a negative Jacobian and is valid, so the size is tested and not the
  // sign.
  if (std::fabs(D->Jac) < Tiny)
    return false;
  D->DiDx = TJ.Y / D->Jac;
  D->DjDx = -TI.Y / D->Jac;
  D->DiDy = -TJ.X / D->Jac;
  D->DjDy = TI.X / D->Jac;
  return true;
}

// The direction's centre and predecessor for a second derivative: at the
// first and last index those of the neighbouring interior point; a
// direction of two points or fewer contributes nothing.
void CentreAndPredecessor(int32_t L, int32_t N, int32_t *C, int32_t *P) {
  // With N = 5, index 0 gives centre 1 and predecessor 0, index 3 gives 3 and 2, and index 4 also
  // gives 3 and 2. With N <= 2 both are 0, so the two half-step evaluations are the same and their
  // difference vanishes.
  if (N <= 2) {
    *C = *P = 0;
  } else if (L == 0) {
    *C = 1;
    *P = 0;
  } else if (L == N - 1) {
    *C = N - 2;
    *P = N - 3;
  } else {
    *C = L;
    *P = L - 1;
  }
}

// The records' Jacobians all positive or all negative.
Boolean_t SameJacobianSign(const FirstDerivs_t *const *Records, int Count) {
  // A Jacobian of exactly 0, or one that is not a number, adds to neither count, so it makes the
  // test fail as well.
  int positive = 0, negative = 0;
  for (int r = 0; r < Count; ++r) {
    positive += Records[r]->Jac > 0.0;
    negative += Records[r]->Jac < 0.0;
  }
  return positive == Count || negative == Count;
}

using FirstMember = double FirstDerivs_t::*;

// Delta_d(q) = q(Plus_d) - q(Minus_d).
struct HalfSteps {
  // Both records come from the same half-step stencil, Plus at the centre and Minus at its
  // predecessor. They stand for c + 1/2 and c - 1/2, one index step apart, so Delta is an index
  // derivative without any further factor.
  FirstDerivs_t Plus, Minus;
  double Delta(FirstMember Q) const { return Plus.*Q - Minus.*Q; }
};

Boolean_t ReportSetupError(const char *Format, const char *Operation) {
  // The result is always FALSE, so that a check can report and leave in one return statement. Text
  // beyond the buffer is cut off by snprintf.
  char text[256];
  std::snprintf(text, sizeof text, Format, Operation);
  ReportError(text);
  return false;
}

Boolean_t ReportShapeError(const char *Format, int32_t Zone, const char *Operation) {
  char text[256];
  // Zones are counted from 0 in the code and from 1 in the messages.
  std::snprintf(text, sizeof text, Format, static_cast<int>(Zone + 1), Operation);
  ReportError(text);
  return false;
}

// The first active XY-map's X and Y variables of Zone become the
// coordinates.
Boolean_t SetupXYCoordinates(const Frame_s *Frame, const DataSet_s *DataSet, int32_t Zone) {
  const int32_t map = GetNextMember(Frame->ActiveXYMaps, BAD_SET_VALUE);
  if (map == BAD_SET_VALUE || map >= static_cast<int32_t>(Frame->XYMapAttributes.size()) ||
      !Frame->XYMapAttributes[map]) {
    ReportError("Cannot setup derivatives, no XY-Mappings are active");
    return false;
  }
  const auto &assign = Frame->XYMapAttributes[map]->Assign;
  // The coordinates come from the XY-map here, so only the sizes are loaded from the zone and the
  // three pointers are set by hand. An axis without a variable leaves a null pointer, which
  // ReadPointValue reads as 0; CurZ is cleared so that no array of an earlier zone stays behind.
  SetupCurZoneDimensions(DataSet, Zone);
  CurX = assign.XAxisVar >= 0 ? GetFieldDataPtr(DataSet, Zone, assign.XAxisVar) : nullptr;
  CurY = assign.YAxisVar >= 0 ? GetFieldDataPtr(DataSet, Zone, assign.YAxisVar) : nullptr;
  CurZ = nullptr;
  return true;
}

Boolean_t CheckZoneShape(int32_t Zone, const char *Operation, FrameMode_e Mode) {
  if (CurKMax < 2) {
    if (CurJMax > 1 && CurIMax == 1)
      return ReportShapeError("Zone %d has invalid format (1,J) for %s", Zone, Operation);
    if (CurJMax > 1 && Mode == Frame_XY)
      return ReportSetupError("Cannot %s IJ-ordered zone in XY mode", Operation);
    if (CurJMax == 1 && CurIMax == 1)
      return ReportShapeError("Zone %d has invalid format (1 point only) for %s", Zone, Operation);
    return true;
  }
  if (CurIMax == 1)
    return ReportShapeError("Zone %d has invalid format (1,J,K) for %s", Zone, Operation);
  if (CurJMax == 1)
    return ReportShapeError("Zone %d has invalid format (I,1,K) for %s", Zone, Operation);
  if (Mode != Frame_ThreeD)
    return ReportSetupError("Cannot %s IJK-ordered zone in 2D or XY mode", Operation);
  return true;
}

} // namespace

int32_t DerivativeFrameDimension(int32_t FrameMode) {
  if (FrameMode == Frame_ThreeD)
    return 3;
  return FrameMode == Frame_TwoD ? 2 : 1;
}

Boolean_t DerivativeSetup(int32_t Zone, const char *OperationName) {
  if (!VerifyCurFrameHasDataSet(OperationName))
    return false;
  const Frame_s *frame = CurFrame;
  const DataSet_s *dataSet = frame->DataSet;
  // This comes before the zone type is asked for, so GetZoneType only sees an enabled zone.
  if (!IsZoneEnabled(dataSet, Zone)) {
    SetupCurZoneDimensions(dataSet, Zone); // reports the missing zone
    return false;
  }
  if (GetZoneType(dataSet, Zone) != ZoneType_Ordered)
    return ReportSetupError("Cannot %s finite-element data", OperationName);
  const FrameMode_e mode = frame->FrameMode;
  if (mode == Frame_Empty || mode == Frame_Sketch)
    return ReportSetupError("Cannot %s while frame is in sketch mode", OperationName);
  if (mode == Frame_XY) {
    if (!SetupXYCoordinates(frame, dataSet, Zone))
      return false;
  } else {
    SetupCurZone(frame, Zone, false);
  }
  // The shape check reads CurIMax, CurJMax and CurKMax, so it has to follow the loading. When it
  // fails the context already describes the new zone, and a caller must not evaluate with it.
  return CheckZoneShape(Zone, OperationName, mode);
}

void ClearFirstDerivatives(FirstDerivs_t *Derivs, Boolean_t KeepJacobian) {
  // Saved first, because the assignment below wipes the whole record.
  const double jac = Derivs->Jac;
  *Derivs = FirstDerivs_t{};
  if (KeepJacobian)
    Derivs->Jac = jac;
}

void ClearSecondDerivatives(SecondDerivs_t *Derivs) {
  *Derivs = SecondDerivs_t{};
}

Boolean_t FirstDerivativesI(int32_t I, const FieldData_s *Values, DerivStencil_e Stencil,
                            FirstDerivs_t *Derivs, int32_t FrameDim) {
  if (Stencil != DerivStencil_Simple && Stencil != DerivStencil_Complex)
    Stencil = DerivStencil_IHalf; // a line has only the forward half step
  const Tangent t = TangentAlong(MakePoint(I, 0, 0), 0, Values, Stencil, FrameDim);
  ClearFirstDerivatives(Derivs, false);
  // Jac is dx/di alone and may be 0 here; the routine still returns TRUE and leaves that case to
  // LineQuotient.
  Derivs->Jac = t.X;
  Derivs->DfDi = t.F;
  // Each coordinate is treated on its own, as df over its change along the line. With df = 2, dx =
  // 0.5 and dy = 0, DfDx is 4 and DiDx is 2, while DfDy and DiDy are 1e150.
  LineQuotient(t.F, t.X, &Derivs->DfDx, &Derivs->DiDx);
  LineQuotient(t.F, t.Y, &Derivs->DfDy, &Derivs->DiDy);
  if (FrameDim == 3)
    LineQuotient(t.F, t.Z, &Derivs->DfDz, &Derivs->DiDz);
  return true;
}

Boolean_t FirstDerivativesIJ(int32_t I, int32_t J, const FieldData_s *Values,
                             DerivStencil_e Stencil, FirstDerivs_t *Derivs, int32_t FrameDim) {
  const Point p = MakePoint(I, J, 0);
  const Tangent ti = TangentAlong(p, 0, Values, Stencil, FrameDim);
  const Tangent tj = TangentAlong(p, 1, Values, Stencil, FrameDim);
  ClearFirstDerivatives(Derivs, false);
  // A surface in a 3D frame has no square Jacobian to invert, so it goes through its normal. On
  // failure the record keeps Jac and has zeros elsewhere.
  const Boolean_t ok =
      FrameDim == 3 ? SurfaceGradients(ti, tj, Derivs) : PlaneGradients(ti, tj, Derivs);
  if (!ok)
    return false;
  // The chain rule, df/dx = df/di * di/dx + df/dj * dj/dx. In a plane DiDz and DjDz are still 0
  // from the clearing, so DfDz comes out as 0 without a case of its own.
  Derivs->DfDx = ti.F * Derivs->DiDx + tj.F * Derivs->DjDx;
  Derivs->DfDy = ti.F * Derivs->DiDy + tj.F * Derivs->DjDy;
  Derivs->DfDz = ti.F * Derivs->DiDz + tj.F * Derivs->DjDz;
  Derivs->DfDi = ti.F;
  Derivs->DfDj = tj.F;
  return true;
}

Boolean_t FirstDerivativesIJK(int32_t I, int32_t J, int32_t K, const FieldData_s *Values,
                              DerivStencil_e Stencil, FirstDerivs_t *Derivs) {
  const Point p = MakePoint(I, J, K);
  const Tangent ti = TangentAlong(p, 0, Values, Stencil, 3);
  const Tangent tj = TangentAlong(p, 1, Values, Stencil, 3);
  const Tangent tk = TangentAlong(p, 2, Values, Stencil, 3);
  ClearFirstDerivatives(Derivs, false);
  // Rows (xi, xj, xk), (yi, yj, yk), (zi, zj, zk); the rows of its inverse
  // are the gradients of i, j and k.
  const double c00 = tj.Y * tk.Z - tk.Y * tj.Z, c01 = tk.Y * ti.Z - ti.Y * tk.Z,
               c02 = ti.Y * tj.Z - tj.Y * ti.Z;
  // The determinant is expanded along the x row, whose cofactors c00, c01 and c02 are used again
  // for the x parts of the gradients. For a box with steps 2, 4 and 5 along x, y and z, c00 is 20,
  // Jac is 40 and DiDx is 20 / 40 = 0.5.
  Derivs->Jac = ti.X * c00 + tj.X * c01 + tk.X * c02;
  if (std::fabs(Derivs->Jac) < Tiny)
    return false;
  const double jac = Derivs->Jac;
  Derivs->DiDx = c00 / jac;
  Derivs->DjDx = c01 / jac;
  Derivs->DkDx = c02 / jac;
  // The order of the factors carries the cofactor signs. Each gradient must give 1 along its own
  // tangent and 0 along the other two, which is a quick test after any change here.
  Derivs->DiDy = (tk.X * tj.Z - tj.X * tk.Z) / jac;
  Derivs->DjDy = (ti.X * tk.Z - tk.X * ti.Z) / jac;
  Derivs->DkDy = (tj.X * ti.Z - ti.X * tj.Z) / jac;
  Derivs->DiDz = (tj.X * tk.Y - tk.X * tj.Y) / jac;
  Derivs->DjDz = (tk.X * ti.Y - ti.X * tk.Y) / jac;
  Derivs->DkDz = (ti.X * tj.Y - tj.X * ti.Y) / jac;
  Derivs->DfDx = ti.F * Derivs->DiDx + tj.F * Derivs->DjDx + tk.F * Derivs->DkDx;
  Derivs->DfDy = ti.F * Derivs->DiDy + tj.F * Derivs->DjDy + tk.F * Derivs->DkDy;
  Derivs->DfDz = ti.F * Derivs->DiDz + tj.F * Derivs->DjDz + tk.F * Derivs->DkDz;
  Derivs->DfDi = ti.F;
  Derivs->DfDj = tj.F;
  Derivs->DfDk = tk.F;
  return true;
}

Boolean_t FirstDerivatives(int32_t I, int32_t J, int32_t K, const FieldData_s *Values,
                           DerivStencil_e Stencil, FirstDerivs_t *Derivs, int32_t FrameDim) {
  if (CurKMax > 1)
    return FirstDerivativesIJK(I, J, K, Values, Stencil, Derivs);
  if (CurJMax > 1)
    return FirstDerivativesIJ(I, J, Values, Stencil, Derivs, FrameDim);
  if (CurIMax > 1)
    return FirstDerivativesI(I, Values, Stencil, Derivs, FrameDim);
  // A single point has nothing to difference: all derivatives are 0 and the call succeeds.
  ClearFirstDerivatives(Derivs, false);
  return true;
}

Boolean_t SecondDerivativesI(int32_t I, const FieldData_s *Values, int32_t Boundary,
                             SecondDerivs_t *Derivs, int32_t FrameDim) {
  int32_t c, p;
  CentreAndPredecessor(I, CurIMax, &c, &p);
  FirstDerivs_t centre;
  HalfSteps di;
  // The results are not tested because the line routine always returns TRUE. Boundary does not
  // change the centre record: the centre is an inner point, where Simple and Complex agree, or the
  // line has at most two points and Complex falls back to Simple.
  FirstDerivativesI(c, Values, static_cast<DerivStencil_e>(Boundary), &centre, FrameDim);
  FirstDerivativesI(c, Values, DerivStencil_IHalf, &di.Plus, FrameDim);
  FirstDerivativesI(p, Values, DerivStencil_IHalf, &di.Minus, FrameDim);
  ClearSecondDerivatives(Derivs);
  // With x = 0, 2, 4 and f = x * x = 0, 4, 16, DfDx is 12 / 2 = 6 after the centre and 4 / 2 = 2
  // before it. DiDx is 2 / 4 = 0.5, so the second derivative is 0.5 * (6 - 2) = 2.
  Derivs->D2fDx2 = centre.DiDx * di.Delta(&FirstDerivs_t::DfDx);
  Derivs->D2fDy2 = centre.DiDy * di.Delta(&FirstDerivs_t::DfDy);
  Derivs->D2fDxDy = centre.DiDy * di.Delta(&FirstDerivs_t::DfDx);
  Derivs->D2fDi2 = di.Delta(&FirstDerivs_t::DfDi);
  // Outside 3D frames DiDz and DfDz are 0 in these records, so the z terms need no test here.
  Derivs->D2fDz2 = centre.DiDz * di.Delta(&FirstDerivs_t::DfDz);
  Derivs->D2fDxDz = centre.DiDz * di.Delta(&FirstDerivs_t::DfDx);
  Derivs->D2fDyDz = centre.DiDz * di.Delta(&FirstDerivs_t::DfDy);
  return true;
}

Boolean_t SecondDerivativesIJ(int32_t I, int32_t J, const FieldData_s *Values, int32_t Boundary,
                              SecondDerivs_t *Derivs, int32_t FrameDim) {
  int32_t ci, pi, cj, pj;
  CentreAndPredecessor(I, CurIMax, &ci, &pi);
  CentreAndPredecessor(J, CurJMax, &cj, &pj);
  FirstDerivs_t c;
  HalfSteps di, dj;
  const auto stencil = static_cast<DerivStencil_e>(Boundary);
  // One evaluation at the centre gives the outer gradients, and two for each direction give the
  // differences of the inner first derivatives. Derivs is untouched when any of them fails, as it
  // is cleared only after all checks have passed.
  if (!FirstDerivativesIJ(ci, cj, Values, stencil, &c, FrameDim) ||
      !FirstDerivativesIJ(ci, cj, Values, DerivStencil_IHalf, &di.Plus, FrameDim) ||
      !FirstDerivativesIJ(pi, cj, Values, DerivStencil_IHalf, &di.Minus, FrameDim) ||
      !FirstDerivativesIJ(ci, cj, Values, DerivStencil_JHalf, &dj.Plus, FrameDim) ||
      !FirstDerivativesIJ(ci, pj, Values, DerivStencil_JHalf, &dj.Minus, FrameDim))
    return false;
  const FirstDerivs_t *all[] = {&c, &di.Plus, &di.Minus, &dj.Plus, &dj.Minus};
  // A change of sign means that the grid folds over between these points, and differences across
  // the fold would be meaningless. The count must follow the length of the array.
  if (!SameJacobianSign(all, 5))
    return false;
  // S_a(q) over the two directions.
  auto s = [&](double DiDa, double DjDa, FirstMember Q) {
    return DiDa * di.Delta(Q) + DjDa * dj.Delta(Q);
  };
  ClearSecondDerivatives(Derivs);
  Derivs->D2fDx2 = s(c.DiDx, c.DjDx, &FirstDerivs_t::DfDx);
  Derivs->D2fDy2 = s(c.DiDy, c.DjDy, &FirstDerivs_t::DfDy);
  // Differencing df/dx along y and df/dy along x need not agree on a discrete grid, so the mean of
  // both orders is taken.
  Derivs->D2fDxDy =
      0.5 * (s(c.DiDy, c.DjDy, &FirstDerivs_t::DfDx) + s(c.DiDx, c.DjDx, &FirstDerivs_t::DfDy));
  Derivs->D2fDi2 = di.Delta(&FirstDerivs_t::DfDi);
  Derivs->D2fDj2 = dj.Delta(&FirstDerivs_t::DfDj);
  Derivs->D2fDiDj = di.Delta(&FirstDerivs_t::DfDj);
  if (FrameDim == 3) {
    Derivs->D2fDz2 = s(c.DiDz, c.DjDz, &FirstDerivs_t::DfDz);
    Derivs->D2fDxDz = s(c.DiDz, c.DjDz, &FirstDerivs_t::DfDx);
    Derivs->D2fDyDz = s(c.DiDz, c.DjDz, &FirstDerivs_t::DfDy);
  }
  return true;
}

Boolean_t SecondDerivativesIJK(int32_t I, int32_t J, int32_t K, const FieldData_s *Values,
                               SecondDerivs_t *Derivs) {
  int32_t ci, pi, cj, pj, ck, pk;
  CentreAndPredecessor(I, CurIMax, &ci, &pi);
  CentreAndPredecessor(J, CurJMax, &cj, &pj);
  CentreAndPredecessor(K, CurKMax, &ck, &pk);
  FirstDerivs_t c;
  HalfSteps di, dj, dk;
  // No boundary setting is taken: each centre index is an inner one, or its direction has at most
  // two points, and in both cases Complex would give the same as Simple. A failure in any of the
  // seven evaluations leaves Derivs as it was.
  if (!FirstDerivativesIJK(ci, cj, ck, Values, DerivStencil_Simple, &c) ||
      !FirstDerivativesIJK(ci, cj, ck, Values, DerivStencil_IHalf, &di.Plus) ||
      !FirstDerivativesIJK(pi, cj, ck, Values, DerivStencil_IHalf, &di.Minus) ||
      !FirstDerivativesIJK(ci, cj, ck, Values, DerivStencil_JHalf, &dj.Plus) ||
      !FirstDerivativesIJK(ci, pj, ck, Values, DerivStencil_JHalf, &dj.Minus) ||
      !FirstDerivativesIJK(ci, cj, ck, Values, DerivStencil_KHalf, &dk.Plus) ||
      !FirstDerivativesIJK(ci, cj, pk, Values, DerivStencil_KHalf, &dk.Minus))
    return false;
  const FirstDerivs_t *all[] = {&c, &di.Plus, &di.Minus, &dj.Plus, &dj.Minus, &dk.Plus, &dk.Minus};
  if (!SameJacobianSign(all, 7))
    return false;
  auto s = [&](double DiDa, double DjDa, double DkDa, FirstMember Q) {
    return DiDa * di.Delta(Q) + DjDa * dj.Delta(Q) + DkDa * dk.Delta(Q);
  };
  ClearSecondDerivatives(Derivs);
  Derivs->D2fDx2 = s(c.DiDx, c.DjDx, c.DkDx, &FirstDerivs_t::DfDx);
  Derivs->D2fDy2 = s(c.DiDy, c.DjDy, c.DkDy, &FirstDerivs_t::DfDy);
  Derivs->D2fDz2 = s(c.DiDz, c.DjDz, c.DkDz, &FirstDerivs_t::DfDz);
  // Each mixed derivative is taken in one order only here, unlike D2fDxDy of an IJ zone: y
  // differences of DfDx, z differences of DfDy and x differences of DfDz.
  Derivs->D2fDxDy = s(c.DiDy, c.DjDy, c.DkDy, &FirstDerivs_t::DfDx);
  Derivs->D2fDyDz = s(c.DiDz, c.DjDz, c.DkDz, &FirstDerivs_t::DfDy);
  Derivs->D2fDxDz = s(c.DiDx, c.DjDx, c.DkDx, &FirstDerivs_t::DfDz);
  Derivs->D2fDi2 = di.Delta(&FirstDerivs_t::DfDi);
  Derivs->D2fDj2 = dj.Delta(&FirstDerivs_t::DfDj);
  Derivs->D2fDk2 = dk.Delta(&FirstDerivs_t::DfDk);
  Derivs->D2fDiDj = di.Delta(&FirstDerivs_t::DfDj);
  Derivs->D2fDjDk = dj.Delta(&FirstDerivs_t::DfDk);
  Derivs->D2fDiDk = dk.Delta(&FirstDerivs_t::DfDi);
  return true;
}

Boolean_t SecondDerivatives(int32_t I, int32_t J, int32_t K, const FieldData_s *Values,
                            int32_t Boundary, SecondDerivs_t *Derivs, int32_t FrameDim) {
  // Boundary is cast to a stencil further down, where the values 2 to 4 would select a half step,
  // so only the two settings are let through.
  if (Boundary != DerivStencil_Simple && Boundary != DerivStencil_Complex)
    return false;
  if (CurKMax > 1)
    return SecondDerivativesIJK(I, J, K, Values, Derivs);
  if (CurJMax > 1)
    return SecondDerivativesIJ(I, J, Values, Boundary, Derivs, FrameDim);
  if (CurIMax > 1)
    return SecondDerivativesI(I, Values, Boundary, Derivs, FrameDim);
  ClearSecondDerivatives(Derivs);
  return true;
}

// ---- The equation functions ----------------------------------------------------

namespace {

// Exactly one of the two member pointers is set in each row, and EvaluateDerivFunction relies on
// it: a non-null Second selects the second derivatives, otherwise First is used.
struct DerivFunctionInfo {
  const char *Name;
  FirstMember First;              // NULL for a second derivative
  double SecondDerivs_t::*Second; // NULL for a first derivative
};

// The rows are indexed by DerivFunction_e and must stay in its order.
constexpr DerivFunctionInfo DerivFunctions[] = {
    {"DDX", &FirstDerivs_t::DfDx, nullptr},       {"DDY", &FirstDerivs_t::DfDy, nullptr},
    {"DDZ", &FirstDerivs_t::DfDz, nullptr},       {"DDI", &FirstDerivs_t::DfDi, nullptr},
    {"DDJ", &FirstDerivs_t::DfDj, nullptr},       {"DDK", &FirstDerivs_t::DfDk, nullptr},
    {"D2DX2", nullptr, &SecondDerivs_t::D2fDx2},  {"D2DY2", nullptr, &SecondDerivs_t::D2fDy2},
    {"D2DXY", nullptr, &SecondDerivs_t::D2fDxDy}, {"D2DI2", nullptr, &SecondDerivs_t::D2fDi2},
    {"D2DJ2", nullptr, &SecondDerivs_t::D2fDj2},  {"D2DIJ", nullptr, &SecondDerivs_t::D2fDiDj},
    {"D2DZ2", nullptr, &SecondDerivs_t::D2fDz2},  {"D2DXZ", nullptr, &SecondDerivs_t::D2fDxDz},
    {"D2DYZ", nullptr, &SecondDerivs_t::D2fDyDz}, {"D2DK2", nullptr, &SecondDerivs_t::D2fDk2},
    {"D2DIK", nullptr, &SecondDerivs_t::D2fDiDk}, {"D2DJK", nullptr, &SecondDerivs_t::D2fDjDk},
};
// This catches a missing or surplus row but not two rows that have changed places.
static_assert(std::size(DerivFunctions) == DerivFunction_Count,
              "one table row per derivative function");

} // namespace

const char *DerivFunctionName(DerivFunction_e Function) {
  // Function indexes the table directly, so it must be below DerivFunction_Count.
  return DerivFunctions[Function].Name;
}

Boolean_t LookupDerivFunction(const char *Name, DerivFunction_e *Function) {
  // The comparison is exact, case included, and the position of the row found is the enum value.
  // Function is left unset when no row matches.
  for (int32_t f = 0; f < DerivFunction_Count; ++f) {
    if (std::strcmp(Name, DerivFunctions[f].Name) == 0) {
      *Function = static_cast<DerivFunction_e>(f);
      return true;
    }
  }
  return false;
}

Boolean_t DerivFunctionIsSecond(DerivFunction_e Function) {
  return DerivFunctions[Function].Second != nullptr;
}

Boolean_t EvaluateDerivFunction(DerivFunction_e Function, int32_t I, int32_t J, int32_t K,
                                const FieldData_s *Values, int32_t Boundary, int32_t FrameDim,
                                double *Result) {
  const DerivFunctionInfo &info = DerivFunctions[Function];
  // Result is written only on success, here and for the first derivatives below.
  if (info.Second) {
    SecondDerivs_t second;
    if (!SecondDerivatives(I, J, K, Values, Boundary, &second, FrameDim))
      return false;
    *Result = second.*info.Second;
    return true;
  }
  // FirstDerivatives accepts the half-step stencils too, so the setting has to be checked here;
  // for second derivatives SecondDerivatives does it.
  if (Boundary != DerivStencil_Simple && Boundary != DerivStencil_Complex)
    return false;
  FirstDerivs_t first;
  if (!FirstDerivatives(I, J, K, Values, static_cast<DerivStencil_e>(Boundary), &first, FrameDim))
    return false;
  *Result = first.*info.First;
  return true;
}

int32_t DerivFunctionReach(DerivFunction_e Function, int32_t Boundary) {
  // For a second derivative at index 0 the centre moves to 1 and its forward half step reads index
  // 2, hence 2. The Complex end formula reads the indices 0, 1 and 2 as well.
  if (DerivFunctionIsSecond(Function) || Boundary == DerivStencil_Complex)
    return 2;
  return 1;
}
