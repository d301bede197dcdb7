// Geometry helpers on doubles (see Geometry.h).
#include "engine/geom/Geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

// ---- Angles ------------------------------------------------------------------

void NormalizeAngle(double *Angle) {
  // Each pass adds one full turn, so -7.0 needs two: -0.717, then 5.566.
  while (*Angle < 0.0)
    *Angle += GeomTwoPi;
  // Since 2 pi itself stays, one direction can come out as 0 or as 2 pi; AngleDifference still
  // gives 0 between the two.
  while (*Angle > GeomTwoPi)
    *Angle -= GeomTwoPi;
}

double AngleDifference(double A, double B) {
  NormalizeAngle(&A);
  NormalizeAngle(&B);
  double difference = A - B;
  // Both angles are now in 0..2 pi, so one correction is enough to bring the difference into
  // -pi..pi. For 0.1 and 6.2 it is -6.1, and adding 2 pi gives 0.183.
  if (difference > GeomPi)
    difference -= GeomTwoPi;
  else if (difference < -GeomPi)
    difference += GeomTwoPi;
  return std::fabs(difference);
}

double AngleModuloRightAngle(double A, double B) {
  double difference = AngleDifference(A, B);
  // The result is a remainder, not the acute angle between two lines: a difference of 2.0 gives
  // 0.429, while the lines would be 1.142 apart. Exactly pi/2 stays.
  while (difference > GeomPi / 2.0)
    difference -= GeomPi / 2.0;
  return std::fabs(difference);
}

// DX comes first, the reverse of std::atan2. The tests also treat -0.0 as zero, so a direction
// along negative X gives pi and never -pi.
double SafeAtan2(double DX, double DY) {
  if (DY == 0.0 && DX > 0.0)
    return 0.0;
  if (DY == 0.0 && DX < 0.0)
    return GeomPi;
  if (DX == 0.0)
    return DY >= 0.0 ? GeomPi / 2.0 : -GeomPi / 2.0;
  return std::atan2(DY, DX);
}

// Sin is the first output despite the order in the name. The special cases need an exact match:
// std::cos of GeomPi / 2 gives a tiny nonzero value, which would tilt a right-angle rotation
// slightly.
void CalcCosSin(double Angle, double *Sin, double *Cos) {
  if (Angle == 0.0) {
    *Sin = 0.0;
    *Cos = 1.0;
  } else if (Angle == GeomPi / 2.0) {
    *Sin = 1.0;
    *Cos = 0.0;
  } else {
    *Sin = std::sin(Angle);
    *Cos = std::cos(Angle);
  }
}

// ---- Vectors and planes --------------------------------------------------------

void NormalizeVector3(Vec3_s *V) {
  const double squared = V->X * V->X + V->Y * V->Y + V->Z * V->Z;
  // Guards the divisions below. Components so small that their squares underflow to zero also
  // leave the vector as it is.
  if (squared <= 0.0)
    return;
  const double length = std::sqrt(squared);
  V->X /= length;
  V->Y /= length;
  V->Z /= length;
}

// Exact comparison without a tolerance; points that differ only by rounding are not equal.
Boolean_t Vec3Equal(const Vec3_s &A, const Vec3_s &B) {
  return A.X == B.X && A.Y == B.Y && A.Z == B.Z;
}

void CrossOfPointDifferences(const Vec3_s &A, const Vec3_s &B, const Vec3_s &C, Vec3_s *Result) {
  // Both differences are copied before Result is written, so Result may be one of the input
  // points.
  const Vec3_s a = {A.X - C.X, A.Y - C.Y, A.Z - C.Z};
  const Vec3_s b = {B.X - C.X, B.Y - C.Y, B.Z - C.Z};
  *Result = {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

void CalcPlaneNormal(const Vec3_s &P1, const Vec3_s &P2, const Vec3_s &P3, double *NX, double *NY,
                     double *NZ) {
  // (P2 - P1) x (P3 - P1) is the cross of the differences taken at P1.
  Vec3_s n;
  CrossOfPointDifferences(P2, P3, P1, &n);
  NormalizeVector3(&n);
  // The sign no longer depends on the order of the points, except when n.Z is 0. Collinear points
  // give a zero normal, because NormalizeVector3 leaves a zero vector alone.
  if (n.Z > 0.0)
    n = {-n.X, -n.Y, -n.Z};
  *NX = n.X;
  *NY = n.Y;
  *NZ = n.Z;
}

void CalcPlaneEquation(const Vec3_s &P1, const Vec3_s &P2, const Vec3_s &P3, double *A, double *B,
                       double *C, double *D) {
  const double x1 = P1.X, y1 = P1.Y, z1 = P1.Z;
  const double x2 = P2.X, y2 = P2.Y, z2 = P2.Z;
  const double x3 = P3.X, y3 = P3.Y, z3 = P3.Z;
  // The coefficients are determinants of the point coordinates and are not scaled to a unit
  // normal: (a, b, c) is as long as twice the triangle's area, and collinear points make all three
  // zero.
  double a = y1 * (z2 - z3) - y2 * (z1 - z3) + y3 * (z1 - z2);
  double b = -(x1 * (z2 - z3) - x2 * (z1 - z3) + x3 * (z1 - z2));
  double c = x1 * (y2 - y3) - x2 * (y1 - y3) + x3 * (y1 - y2);
  double d = -(x1 * (y2 * z3 - z2 * y3) - x2 * (y1 * z3 - z1 * y3) + x3 * (y1 * z2 - y2 * z1));
  // All four signs change together, which keeps the same plane. The normal here points toward
  // positive Z, opposite to the one from CalcPlaneNormal.
  if (c < 0.0) {
    a = -a;
    b = -b;
    c = -c;
    d = -d;
  }
  *A = a;
  *B = b;
  *C = c;
  *D = d;
}

void ProjectVectorOntoPlane(double NX, double NY, double NZ, double *VX, double *VY, double *VZ) {
  // The dot product must be taken before V is changed in place. N has to be of unit length: a
  // normal of length 2 would remove four times the component.
  const double d = *VX * NX + *VY * NY + *VZ * NZ;
  *VX -= d * NX;
  *VY -= d * NY;
  *VZ -= d * NZ;
}

// ---- Minimum and maximum -----------------------------------------------------------

double MinOf4(double A, double B, double C, double D) {
  return std::min(std::min(A, B), std::min(C, D));
}

double MaxOf4(double A, double B, double C, double D) {
  return std::max(std::max(A, B), std::max(C, D));
}

Boolean_t InRangeOf3(double V, double A, double B, double C, double Tol) {
  return V >= std::min({A, B, C}) - Tol && V <= std::max({A, B, C}) + Tol;
}

// ---- Triangles and segments --------------------------------------------------------

double TriangleArea(double X1, double Y1, double X2, double Y2, double X3, double Y3) {
  return std::fabs((Y1 - Y2) * X3 + (Y2 - Y3) * X1 + (Y3 - Y1) * X2) / 2.0;
}

Boolean_t PointInTriangle(double X, double Y, const Point2_s &P0, const Point2_s &P1,
                          const Point2_s &P2, double TolX, double TolY, double *Weights) {
  // The tolerances widen only this box test; a point they let through must still pass the area
  // test below.
  if (!InRangeOf3(X, P0.X, P1.X, P2.X, TolX) || !InRangeOf3(Y, P0.Y, P1.Y, P2.Y, TolY))
    return false;
  const double area = TriangleArea(P0.X, P0.Y, P1.X, P1.Y, P2.X, P2.Y);
  if (area <= 0.0)
    return false;
  // Each part area replaces one corner by the point, so a0 belongs to P0. For (1, 1) in (0, 0),
  // (4, 0), (0, 4) the areas are 4, 2 and 2 of 8, giving weights 0.5, 0.25 and 0.25.
  const double a0 = TriangleArea(X, Y, P1.X, P1.Y, P2.X, P2.Y);
  const double a1 = TriangleArea(P0.X, P0.Y, X, Y, P2.X, P2.Y);
  const double a2 = TriangleArea(P0.X, P0.Y, P1.X, P1.Y, X, Y);
  const double sum = a0 + a1 + a2;
  // Outside the triangle the parts add up to more than the whole; the factor leaves room for
  // rounding on an edge. The negated comparison also refuses NaN.
  if (!(area * 1.00001 > sum))
    return false;
  if (Weights) {
    // Dividing by the sum instead of the whole area makes the weights add up to 1 even for a point
    // slightly outside.
    Weights[0] = a0 / sum;
    Weights[1] = a1 / sum;
    Weights[2] = a2 / sum;
  }
  return true;
}

Boolean_t SolveSegmentParams(const Point2_s &P1, const Point2_s &P2, const Point2_s &Q1,
                             const Point2_s &Q2, double *S, double *T) {
  // Cross product of the two directions; it is also zero when either segment has no length. S and
  // T are left unwritten in that case.
  const double det = (Q2.Y - Q1.Y) * (P2.X - P1.X) - (Q2.X - Q1.X) * (P2.Y - P1.Y);
  if (std::fabs(det) <= 1e-50)
    return false;
  *S = ((Q2.Y - Q1.Y) * (Q1.X - P1.X) - (Q2.X - Q1.X) * (Q1.Y - P1.Y)) / det;
  *T = ((P2.Y - P1.Y) * (Q1.X - P1.X) - (P2.X - P1.X) * (Q1.Y - P1.Y)) / det;
  return true;
}

namespace {

// Both ends of one segment lie strictly on the same side of both ends of
// the other along one axis.
Boolean_t SeparatedAlong(double P1, double P2, double Q1, double Q2) {
  const double pMin = std::min(P1, P2), pMax = std::max(P1, P2);
  const double qMin = std::min(Q1, Q2), qMax = std::max(Q1, Q2);
  return pMax < qMin || qMax < pMin;
}

Boolean_t SamePoint(const Point2_s &A, const Point2_s &B) {
  return A.X == B.X && A.Y == B.Y;
}

Boolean_t InUnitRange(double V) {
  return V >= 0.0 && V <= 1.0;
}

} // namespace

Boolean_t SegmentsIntersect(const Point2_s &P1, const Point2_s &P2, const Point2_s &Q1,
                            const Point2_s &Q2, double *S, double *T) {
  // Only a quick refusal: segments whose ranges overlap on both axes may still miss each other.
  if (SeparatedAlong(P1.X, P2.X, Q1.X, Q2.X) || SeparatedAlong(P1.Y, P2.Y, Q1.Y, Q2.Y))
    return false;
  // Shared ends come before solving, because collinear segments that touch at an end have no
  // solution there: (0, 0)-(2, 0) and (2, 0)-(3, 0) answer S = 1, T = 0. With several shared ends
  // the first row wins.
  const struct {
    const Point2_s &P, &Q;
    double S, T;
  } shared[] = {{P1, Q1, 0, 0}, {P1, Q2, 0, 1}, {P2, Q1, 1, 0}, {P2, Q2, 1, 1}};
  for (const auto &end : shared) {
    if (SamePoint(end.P, end.Q)) {
      *S = end.S;
      *T = end.T;
      return true;
    }
  }
  // The solver must run first, as it fills S and T for the range checks. When the lines cross
  // outside the segments both are written although the answer is FALSE.
  return SolveSegmentParams(P1, P2, Q1, Q2, S, T) && InUnitRange(*S) && InUnitRange(*T);
}

// ---- Rectangles ----------------------------------------------------------------

void OrderRectCorners(GeomRect_s *Rect) {
  if (Rect->X1 > Rect->X2)
    std::swap(Rect->X1, Rect->X2);
  if (Rect->Y1 > Rect->Y2)
    std::swap(Rect->Y1, Rect->Y2);
}

Boolean_t RectIsInsideRect(const GeomRect_s &Inner, const GeomRect_s &Outer) {
  return Inner.X1 >= Outer.X1 && Inner.X2 <= Outer.X2 && Inner.Y1 >= Outer.Y1 &&
         Inner.Y2 <= Outer.Y2;
}

Boolean_t RectOverlapTest(const GeomRect_s &A, const GeomRect_s &B, Boolean_t Strict) {
  if (!Strict)
    return A.X1 <= B.X2 && A.X2 >= B.X1 && A.Y1 <= B.Y2 && A.Y2 >= B.Y1;
  // The tolerance follows the larger extent, so the strict test behaves the same at any scale of
  // coordinates.
  const double tolX = 1e-6 * std::max(A.X2 - A.X1, B.X2 - B.X1);
  const double tolY = 1e-6 * std::max(A.Y2 - A.Y1, B.Y2 - B.Y1);
  return A.X1 < B.X2 - tolX && A.X2 > B.X1 + tolX && A.Y1 < B.Y2 - tolY && A.Y2 > B.Y1 + tolY;
}

Boolean_t RectsOverlap(const GeomRect_s &FrameRectA, const GeomRect_s &FrameRectB, Boolean_t YDown,
                       Boolean_t Strict) {
  GeomRect_s a = FrameRectA;
  GeomRect_s b = FrameRectB;
  if (YDown) {
    std::swap(a.Y1, a.Y2);
    std::swap(b.Y1, b.Y2);
  }
  return RectOverlapTest(a, b, Strict);
}

Boolean_t FitRectToAspect(const GeomRect_s &Rect, const GeomRect_s &Shape, GeomRect_s *Result) {
  const double rectW = Rect.X2 - Rect.X1, rectH = Rect.Y2 - Rect.Y1;
  const double shapeW = Shape.X2 - Shape.X1, shapeH = Shape.Y2 - Shape.Y1;
  // All four extents are checked before they serve as divisors; Result is untouched on FALSE.
  if (rectW == 0.0 || rectH == 0.0 || shapeW == 0.0 || shapeH == 0.0)
    return false;
  *Result = Rect;
  // The shape is relatively taller, so the full height stays and the width is cut equally on both
  // sides. A 4 by 2 rectangle with a square shape loses 1 on each side and keeps X 1..3.
  if (shapeH / shapeW >= rectH / rectW) {
    const double cut = (rectW - rectH * shapeW / shapeH) / 2.0;
    Result->X1 += cut;
    Result->X2 -= cut;
  } else {
    const double cut = (rectH - rectW * shapeH / shapeW) / 2.0;
    Result->Y1 += cut;
    Result->Y2 -= cut;
  }
  return true;
}
