// Angles, segments, triangles and rectangles at the cases that decide
// their answers: the wrap of angles, exact axis directions, shared segment
// ends and parallel segments, touching rectangles.
#include "engine/geom/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the geometry helpers with small inputs whose answers can be worked out by hand, most of
// them on a boundary where a branch is chosen. Each test calls free functions on local values, so
// the tests share no state and can run in any order. Exact comparison is used where the code
// returns constants or the arithmetic has no rounding, and a tolerance where the library functions
// or pi take part.
TEST(AngleTest, NormalizeAngleWrapsIntoZeroToTwoPi) {
  const struct {
    double In, Out;
  } cases[] = {{-0.5, GeomTwoPi - 0.5}, {7.0, 7.0 - GeomTwoPi}, {GeomTwoPi, GeomTwoPi}, {1.0, 1.0}};
  for (const auto &c : cases) {
    double angle = c.In;
    NormalizeAngle(&angle);
    EXPECT_DOUBLE_EQ(angle, c.Out) << c.In;
  }
}

TEST(AngleTest, DifferencesAcrossTheWrap) {
  // The plain difference is 6.1, more than pi, so the short way round is 2 pi - 6.1. The swapped
  // call below reaches the correction with the opposite sign.
  EXPECT_NEAR(AngleDifference(0.1, 6.2), 0.1832, 1e-4);
  EXPECT_NEAR(AngleDifference(6.2, 0.1), 0.1832, 1e-4);
  EXPECT_NEAR(AngleModuloRightAngle(0.0, 2.0), 2.0 - GeomPi / 2.0, 1e-12);
}

TEST(AngleTest, SafeAtan2IsExactOnTheAxes) {
  const struct {
    double DX, DY, Angle;
  } cases[] = {
      {0, 0, GeomPi / 2}, {-1, 0, GeomPi}, {2, 0, 0}, {0, 3, GeomPi / 2}, {0, -3, -GeomPi / 2}};
  for (const auto &c : cases)
    EXPECT_EQ(SafeAtan2(c.DX, c.DY), c.Angle) << c.DX << ", " << c.DY;
  // Off the axes the library function answers, hence the comparison with a tolerance.
  EXPECT_DOUBLE_EQ(SafeAtan2(1, 1), GeomPi / 4);

  double s, co;
  CalcCosSin(GeomPi / 2.0, &s, &co);
  EXPECT_EQ(s, 1.0);
  EXPECT_EQ(co, 0.0);
}

TEST(SegmentTest, SharedEndsParallelsAndCrossings) {
  const Point2_s o{0, 0}, a{2, 0}, b{1, 0}, c{3, 0}, d{0, 2}, e{1, -1}, f{1, 1};
  const struct {
    Point2_s P1, P2, Q1, Q2;
    bool Meet;
    double S, T;
  } cases[] = {
      {o, a, o, d, true, 0, 0},  // P1 = Q1
      {o, a, d, o, true, 0, 1},  // P1 = Q2
      {o, a, a, c, true, 1, 0},  // P2 = Q1, collinear but answered without solving
      {d, a, c, a, true, 1, 1},  // P2 = Q2
      {o, a, b, c, false, 0, 0}, // collinear overlap: parallel
      {o, a, e, f, true, 0.5, 0.5}, {o, b, {3, -1}, {3, 1}, false, 0, 0}, // apart in X
  };
  for (const auto &k : cases) {
    // -9 lies outside 0..1, so a parameter that was not written cannot pass for a result.
    double s = -9, t = -9;
    ASSERT_EQ(SegmentsIntersect(k.P1, k.P2, k.Q1, k.Q2, &s, &t), k.Meet);
    if (k.Meet) {
      // Exact comparison works because 0, 0.5 and 1 are represented exactly and the crossing case
      // divides 2 by 4.
      EXPECT_EQ(s, k.S);
      EXPECT_EQ(t, k.T);
    }
  }
}

TEST(TriangleTest, AreaWeightsAndDegenerateTriangles) {
  const Point2_s p0{0, 0}, p1{4, 0}, p2{0, 4};
  double w[3];
  ASSERT_TRUE(PointInTriangle(1, 1, p0, p1, p2, 0, 0, w));
  EXPECT_DOUBLE_EQ(w[0], 0.5);
  EXPECT_DOUBLE_EQ(w[1], 0.25);
  EXPECT_DOUBLE_EQ(w[2], 0.25);
  EXPECT_TRUE(PointInTriangle(2, 2, p0, p1, p2, 0, 0, nullptr)); // on the edge
  // The part areas add up to 8.8, above the limit of 8.00008, although the point is inside the
  // corners' box.
  EXPECT_FALSE(PointInTriangle(2.1, 2.1, p0, p1, p2, 0, 0, nullptr));
  // The three corners are collinear: the point passes the box test and is refused for the zero
  // area.
  EXPECT_FALSE(PointInTriangle(1, 0, p0, p1, {8, 0}, 0, 0, nullptr));
  EXPECT_DOUBLE_EQ(TriangleArea(0, 0, 4, 0, 0, 4), 8.0);
}

TEST(RectTest, TouchingCountsOnlyWhenNotStrict) {
  const GeomRect_s a{0, 0, 1, 1}, b{1, 0, 2, 1}, sliver{0.9999999, 0, 2, 1};
  EXPECT_TRUE(RectOverlapTest(a, b, false));
  EXPECT_FALSE(RectOverlapTest(a, b, true));
  // The overlap of 1e-7 is narrower than the tolerance of about 1e-6.
  EXPECT_FALSE(RectOverlapTest(a, sliver, true));
  EXPECT_TRUE(RectOverlapTest(a, {0.5, 0.5, 2, 2}, true));
  // After the exchange the Y ranges are 0..1 and 0.5..2, which overlap by 0.5.
  EXPECT_TRUE(RectsOverlap({0, 1, 1, 0}, {0.5, 2, 2, 0.5}, true, true));
  EXPECT_TRUE(RectIsInsideRect({0.2, 0.2, 0.8, 0.8}, a));
  GeomRect_s r{3, 4, 1, 2};
  OrderRectCorners(&r);
  EXPECT_EQ(r.X1, 1);
  EXPECT_EQ(r.Y2, 4);
}

TEST(RectTest, FitRectToAspectCentres) {
  GeomRect_s fit;
  ASSERT_TRUE(FitRectToAspect({0, 0, 4, 2}, {0, 0, 1, 1}, &fit));
  EXPECT_DOUBLE_EQ(fit.X1, 1);
  EXPECT_DOUBLE_EQ(fit.X2, 3);
  EXPECT_DOUBLE_EQ(fit.Y1, 0);
  EXPECT_DOUBLE_EQ(fit.Y2, 2);
  // The rectangle is now the taller one, so the other branch cuts 1 from the bottom and the top.
  ASSERT_TRUE(FitRectToAspect({0, 0, 2, 4}, {0, 0, 1, 1}, &fit));
  EXPECT_DOUBLE_EQ(fit.Y1, 1);
  EXPECT_DOUBLE_EQ(fit.Y2, 3);
  EXPECT_FALSE(FitRectToAspect({0, 0, 0, 2}, {0, 0, 1, 1}, &fit));
}

TEST(PlaneTest, NormalPointsTowardNegativeZ) {
  double nx, ny, nz;
  CalcPlaneNormal({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, &nx, &ny, &nz);
  EXPECT_EQ(nz, -1.0);
  double a, b, c, d;
  // This point order gives c = -1 and d = 1 at first, so the case covers the sign change to c = 1
  // and d = -1.
  CalcPlaneEquation({0, 0, 1}, {0, 1, 1}, {1, 0, 1}, &a, &b, &c, &d);
  EXPECT_GT(c, 0.0);
  EXPECT_DOUBLE_EQ(c + d, 0.0); // z = 1 lies on the plane
}

} // namespace
