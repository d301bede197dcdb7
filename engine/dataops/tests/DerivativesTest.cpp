// Finite-difference derivatives against closed forms: lines with both
// boundary settings, IJ planes with either orientation, an IJ surface in 3D,
// a skewed IJK block; the set-up's refusals; folded cells.
#include "engine/dataops/Derivatives.h"

#include "GridFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using gridtest::GridFixture;
using gridtest::PointFn;

// Runs the functions through the same calls a user of them makes: DerivativeSetup for the zone
// first, then one evaluation per point. Tests that call FirstDerivatives themselves after Evaluate
// lean on the setup that the last Evaluate left behind, so those calls must stay ahead of the next
// Build.
class DerivativesTest : public GridFixture {
protected:
  // Function of variable Var at every point of zone 0, I fastest.
  std::vector<double> Evaluate(DerivFunction_e Function, int32_t Var, int32_t Boundary) {
    EXPECT_TRUE(DerivativeSetup(0, "Differentiate"));
    const int32_t dim = DerivativeFrameDimension(Frame.FrameMode);
    std::vector<double> out;
    for (int32_t k = 0; k < CurKMax; ++k)
      for (int32_t j = 0; j < CurJMax; ++j)
        for (int32_t i = 0; i < CurIMax; ++i) {
          // No expected result in these tests is -999, so a value that was never written shows up
          // in the comparison.
          double value = -999;
          // A failure here is recorded without stopping, so the result keeps one entry per point
          // and stays indexable as j * IMax + i.
          EXPECT_TRUE(EvaluateDerivFunction(Function, i, j, k, Values(Var), Boundary, dim, &value))
              << DerivFunctionName(Function) << " at " << i << "," << j << "," << k;
          out.push_back(value);
        }
    return out;
  }

  // The tolerance is absolute, which suits expected values of ordinary size and lets rounding
  // through on the skewed grids.
  static void ExpectAll(const std::vector<double> &Got, double Expected, const char *What) {
    for (size_t n = 0; n < Got.size(); ++n)
      EXPECT_NEAR(Got[n], Expected, 1e-9) << What << " at point " << n;
  }
};

// Zero-based index as a value. Used as a coordinate it gives a spacing of 1, so a physical
// derivative equals the index derivative.
PointFn I() {
  return [](int32_t i, int32_t, int32_t) { return double(i); };
}
PointFn J() {
  return [](int32_t, int32_t j, int32_t) { return double(j); };
}
PointFn Constant(double C) {
  return [C](int32_t, int32_t, int32_t) { return C; };
}

TEST_F(DerivativesTest, SquareOnAUniformLine) {
  // x = I on 0..4, f = x*x: one-sided ends with Simple, second order with
  // Complex; the second derivative repeats the interior at the ends.
  Build(Frame_XY, 5, 1, 1, {I(), [](int32_t i, int32_t, int32_t) { return double(i * i); }});
  // Inside, the difference is central: (16 - 4) / 2 = 6 at I = 3. At the ends only the neighbour
  // is used: 1 - 0 = 1 and 16 - 9 = 7.
  EXPECT_EQ(Evaluate(DerivFunction_DDX, 1, DerivStencil_Simple),
            (std::vector<double>{1, 2, 4, 6, 7}));
  // Three points at each end are exact for a square: (-3*0 + 4*1 - 4) / 2 = 0 and (3*16 - 4*9 + 4)
  // / 2 = 8.
  EXPECT_EQ(Evaluate(DerivFunction_DDX, 1, DerivStencil_Complex),
            (std::vector<double>{0, 2, 4, 6, 8}));
  for (int32_t boundary : {0, 1})
    ExpectAll(Evaluate(DerivFunction_D2DX2, 1, boundary), 2.0, "D2DX2");
  ExpectAll(Evaluate(DerivFunction_D2DX2, 0, 0), 0.0, "D2DX2 of x");
  ExpectAll(Evaluate(DerivFunction_DDX, 0, 1), 1.0, "DDX of x");
}

TEST_F(DerivativesTest, LinesWithoutChangeOrWithTwoPoints) {
  // x does not change along I: the quotient is 1e150, and nothing fails.
  Build(Frame_TwoD, 3, 1, 1, {Constant(2), I(), I()});
  ExpectAll(Evaluate(DerivFunction_DDX, 2, 0), 1e150, "DDX");
  ExpectAll(Evaluate(DerivFunction_DDY, 2, 0), 1.0, "DDY");
  DeallocDataSet(&Frame.DataSet);
  // Two points: every second derivative along I is 0.
  Build(Frame_TwoD, 2, 1, 1,
        {I(), Constant(0), [](int32_t i, int32_t, int32_t) { return 5.0 * i * i; }});
  // A second difference takes three points, so f = 0, 5 has none; the result is 0 and the
  // evaluation still succeeds.
  ExpectAll(Evaluate(DerivFunction_D2DX2, 2, 0), 0.0, "D2DX2");
  ExpectAll(Evaluate(DerivFunction_D2DI2, 2, 0), 0.0, "D2DI2");
}

TEST_F(DerivativesTest, SwappingIAndJGivesTheSamePhysicalDerivatives) {
  auto f = [](double x, double y) { return x * x + x * y + y * y - 3 * y; };
  Build(Frame_TwoD, 5, 4, 1, {I(), J(), [f](int32_t i, int32_t j, int32_t) { return f(i, j); }});
  const auto ddx = Evaluate(DerivFunction_DDX, 2, 0), ddy = Evaluate(DerivFunction_DDY, 2, 0);
  EXPECT_EQ(ddx, Evaluate(DerivFunction_DDI, 2, 0));
  EXPECT_EQ(ddy, Evaluate(DerivFunction_DDJ, 2, 0));
  ExpectAll(Evaluate(DerivFunction_D2DX2, 2, 0), 2.0, "D2DX2");
  ExpectAll(Evaluate(DerivFunction_D2DY2, 2, 0), 2.0, "D2DY2");
  ExpectAll(Evaluate(DerivFunction_D2DXY, 2, 0), 1.0, "D2DXY");
  FirstDerivs_t a;
  ASSERT_TRUE(FirstDerivatives(1, 1, 0, Values(2), DerivStencil_Simple, &a, 2));
  // dx/dI * dy/dJ - dx/dJ * dy/dI = 1*1 - 0*0.
  EXPECT_EQ(a.Jac, 1.0);

  DeallocDataSet(&Frame.DataSet);
  Build(Frame_TwoD, 4, 5, 1, {J(), I(), [f](int32_t i, int32_t j, int32_t) { return f(j, i); }});
  const auto swappedX = Evaluate(DerivFunction_DDX, 2, 0);
  const auto swappedY = Evaluate(DerivFunction_DDY, 2, 0);
  for (int32_t j = 0; j < 4; ++j)
    for (int32_t i = 0; i < 5; ++i) {
      // Here i is x and j is y. The swapped grid has 4 points along I, which now runs with y, so x
      // = 3, y = 2 is entry 3*4 + 2 = 14 there and 2*5 + 3 = 13 in the first grid.
      EXPECT_DOUBLE_EQ(swappedX[i * 4 + j], ddx[j * 5 + i]) << i << "," << j;
      EXPECT_DOUBLE_EQ(swappedY[i * 4 + j], ddy[j * 5 + i]) << i << "," << j;
    }
  FirstDerivs_t b;
  ASSERT_TRUE(FirstDerivatives(1, 1, 0, Values(2), DerivStencil_Simple, &b, 2));
  // Swapping the axes turns the orientation round: 0*0 - 1*1 = -1. The derivatives above must not
  // change with that sign.
  EXPECT_EQ(b.Jac, -1.0);
}

TEST_F(DerivativesTest, SurfaceInThreeDHasAGradientAlongItsPlane) {
  // The plane z = x; f = x has the surface gradient (0.5, 0, 0.5).
  Build(Frame_ThreeD, 4, 3, 1, {I(), J(), I(), I()});
  // The gradient of x in space is (1,0,0); taking away its part along the normal (1,0,-1), which
  // is (0.5,0,-0.5), leaves (0.5,0,0.5).
  ExpectAll(Evaluate(DerivFunction_DDX, 3, 0), 0.5, "DDX");
  ExpectAll(Evaluate(DerivFunction_DDY, 3, 0), 0.0, "DDY");
  ExpectAll(Evaluate(DerivFunction_DDZ, 3, 0), 0.5, "DDZ");
  FirstDerivs_t d;
  ASSERT_TRUE(FirstDerivatives(1, 1, 0, Values(3), DerivStencil_Simple, &d, 3));
  EXPECT_DOUBLE_EQ(d.Jac, 2.0); // |normal|^2 of (1,0,1) x (0,1,0)
}

TEST_F(DerivativesTest, SkewedBlockRecoversALinearGradient) {
  auto x = [](int32_t i, int32_t j, int32_t) { return i + 0.5 * j; };
  auto z = [](int32_t i, int32_t, int32_t k) { return k + 0.25 * i; };
  // Variable 3 is 2x - y + 3z, linear in space, so its differences are exact with either boundary
  // setting however the grid is skewed. Variable 4 is x*x, which also varies along J because x
  // does.
  Build(Frame_ThreeD, 4, 3, 4,
        {x, J(), z,
         [&](int32_t i, int32_t j, int32_t k) { return 2 * x(i, j, k) - j + 3 * z(i, j, k); },
         [&](int32_t i, int32_t j, int32_t k) { return x(i, j, k) * x(i, j, k); }});
  for (int32_t boundary : {0, 1}) {
    ExpectAll(Evaluate(DerivFunction_DDX, 3, boundary), 2.0, "DDX");
    ExpectAll(Evaluate(DerivFunction_DDY, 3, boundary), -1.0, "DDY");
    ExpectAll(Evaluate(DerivFunction_DDZ, 3, boundary), 3.0, "DDZ");
    ExpectAll(Evaluate(DerivFunction_D2DY2, 3, boundary), 0.0, "D2DY2");
    // Holds at the end points too, even with Simple, whose one-sided first derivatives are not
    // exact for a square.
    ExpectAll(Evaluate(DerivFunction_D2DX2, 4, boundary), 2.0, "D2DX2 of x*x");
    ExpectAll(Evaluate(DerivFunction_D2DXZ, 4, boundary), 0.0, "D2DXZ of x*x");
  }
}

TEST_F(DerivativesTest, FoldedCellFailsTheSecondDerivativeThere) {
  // x runs 0, 1, 2, 1.5, 3, 4 along I: the cell from I = 2 to 3 is folded.
  const double xs[] = {0, 1, 2, 1.5, 3, 4};
  Build(Frame_TwoD, 6, 3, 1,
        {[&](int32_t i, int32_t, int32_t) { return xs[i]; }, J(),
         [&](int32_t i, int32_t, int32_t) { return xs[i] * xs[i]; }});
  // Set up directly, since Evaluate expects success at every point and the points beside the fold
  // must fail.
  ASSERT_TRUE(DerivativeSetup(0, "Differentiate"));
  double value;
  // The two ends of the folded cell. The central difference of x at I = 2 is still positive, (1.5
  // - 1) / 2 = 0.25; only the step across the cell itself, 1.5 - 2 = -0.5, runs backwards.
  for (int32_t i : {2, 3})
    EXPECT_FALSE(EvaluateDerivFunction(DerivFunction_D2DX2, i, 1, 0, Values(2), 0, 2, &value)) << i;
  // The end point takes its value from points 0, 1 and 2, which lie before the fold: 0 - 2*1 + 4 =
  // 2.
  EXPECT_TRUE(EvaluateDerivFunction(DerivFunction_D2DX2, 0, 1, 0, Values(2), 0, 2, &value));
  EXPECT_DOUBLE_EQ(value, 2.0);
  // A boundary setting other than Simple or Complex fails too.
  EXPECT_FALSE(EvaluateDerivFunction(DerivFunction_D2DX2, 0, 1, 0, Values(2), 2, 2, &value));
}

// One zone that the setup must refuse, with the exact text reported. Messages count zones from 1,
// so zone 0 appears as "Zone 1", and they carry the action name given to the setup.
struct SetupCase {
  const char *Name;
  FrameMode_e Mode;
  int32_t IMax, JMax, KMax;
  ZoneType_e Type;
  const char *Message;
};

TEST_F(DerivativesTest, SetupRefusesWhatHasNoDerivatives) {
  const SetupCase cases[] = {
      {"finite element", Frame_TwoD, 4, 1, 3, ZoneType_FEQuad,
       "Cannot Differentiate finite-element data"},
      {"sketch", Frame_Sketch, 4, 3, 1, ZoneType_Ordered,
       "Cannot Differentiate while frame is in sketch mode"},
      {"one column", Frame_TwoD, 1, 3, 1, ZoneType_Ordered,
       "Zone 1 has invalid format (1,J) for Differentiate"},
      {"one point", Frame_TwoD, 1, 1, 1, ZoneType_Ordered,
       "Zone 1 has invalid format (1 point only) for Differentiate"},
      {"IJ in XY", Frame_XY, 3, 3, 1, ZoneType_Ordered,
       "Cannot Differentiate IJ-ordered zone in XY mode"},
      {"1,J,K", Frame_ThreeD, 1, 3, 3, ZoneType_Ordered,
       "Zone 1 has invalid format (1,J,K) for Differentiate"},
      {"I,1,K", Frame_ThreeD, 3, 1, 3, ZoneType_Ordered,
       "Zone 1 has invalid format (I,1,K) for Differentiate"},
      {"IJK in 2D", Frame_TwoD, 3, 3, 3, ZoneType_Ordered,
       "Cannot Differentiate IJK-ordered zone in 2D or XY mode"},
  };
  for (const SetupCase &c : cases) {
    SCOPED_TRACE(c.Name);
    Build(c.Mode, c.IMax, c.JMax, c.KMax, {I(), J()}, FieldDataType_Double, c.Type);
    // Cleared after Build, so that what is compared comes from the setup alone and exactly one
    // message is expected.
    Messages.Boxes.clear();
    EXPECT_FALSE(DerivativeSetup(0, "Differentiate"));
    EXPECT_EQ(Messages.Texts(), (std::vector<std::string>{c.Message}));
    DeallocDataSet(&Frame.DataSet);
    // Mappings belong to the frame, not the data set, and are dropped separately so that the XY
    // case leaves none to the next one.
    DisposeXYMaps(&Frame);
  }
  // An XY frame without an active map has no coordinates.
  Build(Frame_TwoD, 3, 1, 1, {I(), J()});
  // The mode is switched after building as 2D, which leaves the frame without the mappings that a
  // build in XY mode provides.
  Frame.FrameMode = Frame_XY;
  Messages.Boxes.clear();
  EXPECT_FALSE(DerivativeSetup(0, "Smooth"));
  EXPECT_EQ(Messages.Texts(),
            (std::vector<std::string>{"Cannot setup derivatives, no XY-Mappings are active"}));
}

TEST(DerivFunctionTable, NamesAndReach) {
  DerivFunction_e f;
  ASSERT_TRUE(LookupDerivFunction("D2DJK", &f));
  EXPECT_EQ(f, DerivFunction_D2DJK);
  EXPECT_TRUE(DerivFunctionIsSecond(f));
  EXPECT_FALSE(LookupDerivFunction("DDQ", &f));
  ASSERT_TRUE(LookupDerivFunction("DDZ", &f));
  EXPECT_STREQ(DerivFunctionName(f), "DDZ");
  // Reach is how many points away a function may read. Central and one-sided differences need 1;
  // the three-point ends of the other setting need 2, as does a second derivative, whose end
  // points use the stencil of their inner neighbour.
  EXPECT_EQ(DerivFunctionReach(DerivFunction_DDX, 0), 1);
  EXPECT_EQ(DerivFunctionReach(DerivFunction_DDX, 1), 2);
  EXPECT_EQ(DerivFunctionReach(DerivFunction_D2DX2, 0), 2);
}

} // namespace
