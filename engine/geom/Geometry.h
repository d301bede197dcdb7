// Small numeric routines on angles, 2D and 3D points, vectors, rectangles,
// triangles, segments and planes, shared by frames, rendering, picking and
// data operations. Free functions on doubles without state; angles are in
// radians. Helpers that read the current zone (cell face normals) live with
// the data model (engine/data/CellGeometry.h).
#pragma once

#include "engine/ZynTypes.h"

struct Vec3_s {
  double X, Y, Z;
};

struct Point2_s {
  double X, Y;
};

// A rectangle by two corners; not necessarily ordered.
struct GeomRect_s {
  double X1, Y1, X2, Y2;
};

constexpr double GeomPi = 3.14159265358979323846;
constexpr double GeomTwoPi = 2.0 * GeomPi;

// ---- Angles ------------------------------------------------------------------

// Into 0..2 pi: 2 pi is added while negative, then subtracted while above
// 2 pi (2 pi itself stays).
void NormalizeAngle(double *Angle);
// The angle between two directions, 0..pi.
double AngleDifference(double A, double B);
// AngleDifference reduced by pi/2 while above pi/2 (0..pi/2).
double AngleModuloRightAngle(double A, double B);
// atan2(DY, DX), exact on the axes: 0, pi, pi/2 (also for 0, 0) and -pi/2.
double SafeAtan2(double DX, double DY);
// Exact for 0 and pi/2, the library functions otherwise.
void CalcCosSin(double Angle, double *Sin, double *Cos);

// ---- Vectors and planes --------------------------------------------------------

// Unit length; a zero vector stays.
void NormalizeVector3(Vec3_s *V);
Boolean_t Vec3Equal(const Vec3_s &A, const Vec3_s &B);
// (A - C) x (B - C).
void CrossOfPointDifferences(const Vec3_s &A, const Vec3_s &B, const Vec3_s &C, Vec3_s *Result);
// Unit normal of (P2 - P1) x (P3 - P1), turned toward negative Z.
void CalcPlaneNormal(const Vec3_s &P1, const Vec3_s &P2, const Vec3_s &P3, double *NX, double *NY,
                     double *NZ);
// A x + B y + C z + D = 0 through the three points, with C >= 0.
void CalcPlaneEquation(const Vec3_s &P1, const Vec3_s &P2, const Vec3_s &P3, double *A, double *B,
                       double *C, double *D);
// Removes the component of V along the unit normal N.
void ProjectVectorOntoPlane(double NX, double NY, double NZ, double *VX, double *VY, double *VZ);

// ---- Minimum and maximum -----------------------------------------------------------

double MinOf4(double A, double B, double C, double D);
double MaxOf4(double A, double B, double C, double D);
// V within min(A, B, C) - Tol .. max(A, B, C) + Tol.
Boolean_t InRangeOf3(double V, double A, double B, double C, double Tol);

// ---- Triangles and segments --------------------------------------------------------

double TriangleArea(double X1, double Y1, double X2, double Y2, double X3, double Y3);
// Whether (X, Y) lies in the triangle P0 P1 P2: inside the corners' box
// widened by TolX and TolY, and the three part areas sum to at most the
// whole area times 1.00001. A degenerate triangle holds no point. Weights
// (may be NULL) get the area weights of P0, P1 and P2.
Boolean_t PointInTriangle(double X, double Y, const Point2_s &P0, const Point2_s &P1,
                          const Point2_s &P2, double TolX, double TolY, double *Weights);
// The parameters S along P1->P2 and T along Q1->Q2 of the lines'
// intersection; FALSE for parallel lines.
Boolean_t SolveSegmentParams(const Point2_s &P1, const Point2_s &P2, const Point2_s &Q1,
                             const Point2_s &Q2, double *S, double *T);
// Whether the segments meet; shared end points are answered exactly,
// collinear segments never meet.
Boolean_t SegmentsIntersect(const Point2_s &P1, const Point2_s &P2, const Point2_s &Q1,
                            const Point2_s &Q2, double *S, double *T);

// ---- Rectangles ----------------------------------------------------------------

void OrderRectCorners(GeomRect_s *Rect);
// Inner lies in Outer (both ordered).
Boolean_t RectIsInsideRect(const GeomRect_s &Inner, const GeomRect_s &Outer);
// Ordered rectangles overlap; touching counts unless Strict, which also
// ignores a sliver of 1e-6 of the larger width or height.
Boolean_t RectOverlapTest(const GeomRect_s &A, const GeomRect_s &B, Boolean_t Strict);
// RectOverlapTest of two frame rectangles; YDown: their first Y is the
// larger, so Y1 and Y2 are exchanged first.
Boolean_t RectsOverlap(const GeomRect_s &FrameRectA, const GeomRect_s &FrameRectB, Boolean_t YDown,
                       Boolean_t Strict);
// The largest rectangle of Shape's aspect ratio centred in Rect; FALSE when
// either rectangle has a zero extent.
Boolean_t FitRectToAspect(const GeomRect_s &Rect, const GeomRect_s &Shape, GeomRect_s *Result);
