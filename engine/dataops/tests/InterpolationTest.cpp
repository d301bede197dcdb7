// Linear, inverse-distance and kriging interpolation on small 2D data: a
// linear field that cell interpolation must reproduce, destinations outside
// the sources, the position variables left alone, the weights at and near
// a source point, the point selections, the kriging systems' refusals and
// a Cancel part way.
#include "engine/dataops/InverseDistance.h"
#include "engine/dataops/Kriging.h"
#include "engine/dataops/LinearInterp.h"

#include "PointDataFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using pointtest::Field;
using pointtest::PointDataFixture;

const Field Plane = [](double x, double y, double) { return 2 * x + 3 * y + 1; };
const Field Zero = [](double, double, double) { return 0.0; };

class InterpolationTest : public PointDataFixture {
public:
  // Zone 0: a 5 x 5 grid on [0, 4]^2 holding P = Plane; zone 1: the
  // destination points, P = -7.
  void Build(const std::vector<std::vector<double>> &Destination) {
    Start(Frame_TwoD, {"X", "Y", "P"});
    AddGrid(5, 5, 1, 0, 0, 1, {Plane});
    AddPoints(Destination, {[](double, double, double) { return -7.0; }});
  }
  Boolean_t Linear(const Set_s *Vars, int32_t Mode, double Const = 0) {
    return LinearInterpolate(nullptr, 1, Vars, Const, Mode);
  }
};

TEST_F(InterpolationTest, LinearReproducesALinearFieldAndLeavesThePositions) {
  Build({{0.5, 0.5}, {3.2, 1.7}, {4, 4}, {2, 3.99}});
  Set_pa vars = MakeSet({0, 1, 2});
  EXPECT_TRUE(Linear(vars, LinearInterpMode_DontChange));
  DeallocSet(&vars);
  EXPECT_TRUE(Messages.Texts().empty());
  const std::vector<double> p = Values(1, 2);
  const std::vector<std::vector<double>> at = {{0.5, 0.5}, {3.2, 1.7}, {4, 4}, {2, 3.99}};
  for (size_t n = 0; n < at.size(); ++n) {
    EXPECT_NEAR(p[n], Plane(at[n][0], at[n][1], 0), 1e-12) << n;
    EXPECT_EQ(Value(1, 0, int32_t(n)), at[n][0]);
    EXPECT_EQ(Value(1, 1, int32_t(n)), at[n][1]);
  }
}

TEST_F(InterpolationTest, LinearOutsideTheSourcesKeepsOrSetsTheConstant) {
  struct Case {
    int32_t Mode;
    std::vector<double> Expected;
  };
  for (const Case &c : {Case{LinearInterpMode_DontChange, {-7, -7}},
                        Case{LinearInterpMode_SetToConst, {12.5, 12.5}}}) {
    Build({{5.5, 1}, {-1, -1}});
    EXPECT_FALSE(Linear(nullptr, c.Mode, 12.5));
    EXPECT_EQ(Messages.Texts(),
              std::vector<std::string>{"No part of the destination zone was inside of the source "
                                       "zone(s)."});
    EXPECT_EQ(Values(1, 2), c.Expected);
    TearDown();
    Messages.Boxes.clear();
  }
}

TEST_F(InterpolationTest, TheArgumentChecksRefuseWithTheirMessages) {
  struct Case {
    const char *What;
    std::function<Boolean_t(InterpolationTest &)> Run;
    std::string Message;
  };
  const std::vector<Case> cases = {
      {"only positions",
       [](InterpolationTest &) {
         Set_pa vars = MakeSet({0, 1});
         const Boolean_t ok = LinearInterpolate(nullptr, 1, vars, 0, 0);
         DeallocSet(&vars);
         return ok;
       },
       "Only non-coordinate variables can be operated on"},
      {"own source",
       [](InterpolationTest &) {
         Set_pa sources = MakeSet({1});
         const Boolean_t ok = InvDistInterpolate(sources, 1, nullptr, 3.5, 0, 0, 8);
         DeallocSet(&sources);
         return ok;
       },
       "Source Zone is same as destination zone"},
      {"inactive destination",
       [](InterpolationTest &T) {
         RemoveFromSet(T.Frame.ActiveFieldZones, 1);
         return Krig(nullptr, 1, nullptr, 0.3, 0, Drift_None, 0, 8);
       },
       "Destination zone is invalid or inactive"},
      {"XY frame",
       [](InterpolationTest &T) {
         T.Frame.FrameMode = Frame_XY;
         return LinearInterpolate(nullptr, 1, nullptr, 0, 0);
       },
       "Current frame must be 2D or 3D to do interpolation"},
      {"3D surface source",
       [](InterpolationTest &T) {
         T.Frame.FrameMode = Frame_ThreeD;
         T.Frame.ThreeDAxis.ZVar = 1; // P stays a value variable
         return LinearInterpolate(nullptr, 1, nullptr, 0, 0);
       },
       "All source zones must be FE-Tetra, FE-Brick or be IJK-ordered and have their IJK Mode "
       "set to \"Volume\" when doing linear interpolation in 3D."},
  };
  for (const Case &c : cases) {
    Build({{1, 1}});
    EXPECT_FALSE(c.Run(*this)) << c.What;
    EXPECT_EQ(Messages.Texts(), std::vector<std::string>{c.Message}) << c.What;
    EXPECT_EQ(Value(1, 2, 0), -7.0) << c.What;
    TearDown();
    Messages.Boxes.clear();
  }
}

TEST_F(InterpolationTest, InverseDistanceOnASourcePointTakesItsValueUnlessAMinimumRadius) {
  Start(Frame_TwoD, {"X", "Y", "P"});
  AddPoints({{0, 0}, {1, 0}, {0, 2}}, {[](double x, double y, double) { return 10 * x + y; }});
  AddPoints({{1, 0}, {0.5, 0.5}}, {Zero});
  ASSERT_TRUE(InvDistInterpolate(nullptr, 1, nullptr, 3.5, 0, PtSelection_AllPoints, 8));
  EXPECT_EQ(Value(1, 2, 0), 10.0);
  // Squared distances 0.5, 0.5, 2.5: weights s^-1.75.
  const double w1 = std::pow(0.5, -1.75), w3 = std::pow(2.5, -1.75);
  EXPECT_NEAR(Value(1, 2, 1), (w1 * 0 + w1 * 10 + w3 * 2) / (2 * w1 + w3), 1e-12);

  // With a radius of 1 every distance below it counts as 1: equal weights
  // for the two near points, and the point itself no longer dominates.
  ASSERT_TRUE(InvDistInterpolate(nullptr, 1, nullptr, 4, 1, PtSelection_AllPoints, 8));
  const double far = 1 / (5.0 * 5.0); // s = 1 + 4 from (1, 0) to (0, 2); exponent 4: 1/s^2
  EXPECT_NEAR(Value(1, 2, 0), (0 + 10 + far * 2) / (2 + far), 1e-12);
  EXPECT_TRUE(Messages.Texts().empty());
}

TEST_F(InterpolationTest, SelectionsTakeTheNearestAndBalanceTheOctants) {
  // Along the x axis from the destination at the origin: three points to
  // the right at 1, 2, 3 and one to the left at 10.
  Start(Frame_TwoD, {"X", "Y", "P"});
  AddPoints({{1, 0}, {2, 0}, {3, 0}, {-10, 0}}, {[](double x, double, double) { return x; }});
  AddPoints({{0, 0}}, {Zero});
  struct Case {
    int32_t Selection;
    int32_t N;
    std::vector<double> Used; // values of the points the result weighs
  };
  for (const Case &c :
       {Case{PtSelection_NearestNPoints, 2, {1, 2}}, Case{PtSelection_OctantNPoints, 2, {1, -10}},
        Case{PtSelection_NearestNPoints, 4, {1, 2, 3, -10}},
        Case{PtSelection_NearestNPoints, 9, {1, 2, 3, -10}}}) {
    ASSERT_TRUE(InvDistInterpolate(nullptr, 1, nullptr, 4, 0, c.Selection, c.N));
    double sum = 0, weights = 0;
    for (double x : c.Used) {
      sum += x / (x * x * x * x);
      weights += 1 / (x * x * x * x);
    }
    EXPECT_NEAR(Value(1, 2, 0), sum / weights, 1e-12) << c.Selection << " " << c.N;
  }
}

TEST_F(InterpolationTest, ThreeDFramesMeasureDistancesWithZ) {
  // Sources on the z axis: only Z tells them apart.
  Start(Frame_ThreeD, {"X", "Y", "Z", "P"});
  AddPoints({{0, 0, 1}, {0, 0, -3}}, {[](double, double, double z) { return z < 0 ? 3.0 : 1.0; }});
  AddPoints({{0, 0, 0}}, {Zero});
  // Exponent 2: weights 1/s, s = 1 and 9.
  ASSERT_TRUE(InvDistInterpolate(nullptr, 1, nullptr, 2, 0, PtSelection_AllPoints, 8));
  EXPECT_NEAR(Value(1, 3, 0), (1 + 3.0 / 9) / (1 + 1.0 / 9), 1e-12);
  EXPECT_EQ(Value(1, 2, 0), 0.0);
}

TEST_F(InterpolationTest, OctantSelectionTakesTheNearestOfTheOctantsNearestFirst) {
  // N = 3 in 2D: one point in each of five octants; the three nearest of
  // them are taken.
  SourceCloud_s cloud;
  cloud.X = {3, 0, -2, 0, 5};
  cloud.Y = {0.5, 4, 0.2, -1, 5.5};
  cloud.Z.assign(5, 0);
  cloud.Index = {0, 1, 2, 3, 4};
  cloud.Zone.assign(5, 0);
  Selection_s out, octants[8];
  ASSERT_EQ(SelectOctantNPoints(&out, octants, 3, 0, 0, 0, cloud), 3);
  std::vector<int32_t> taken(out.Points.begin(), out.Points.end());
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(taken, (std::vector<int32_t>{0, 2, 3}));
}

TEST_F(InterpolationTest, NoUsableSourcePointChangesNothing) {
  for (const bool krig : {false, true}) {
    Start(Frame_TwoD, {"X", "Y", "P"});
    AddPoints({{0, 0}, {1, 0}}, {[](double, double, double) { return 5.0; }});
    AddPoints({{0.5, 0}}, {[](double, double, double) { return -7.0; }});
    // Value blanking by P hides every point (values at or below 6).
    Frame.Blanking.Value.Include = true;
    Frame.Blanking.Value.Var = 2;
    Frame.Blanking.Value.ValueCutoff = 6;
    Frame.Blanking.Value.CutBelow = true;
    const Boolean_t ok = krig ? Krig(nullptr, 1, nullptr, 0.3, 0, Drift_None, 0, 8)
                              : InvDistInterpolate(nullptr, 1, nullptr, 3.5, 0, 0, 8);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Messages.Texts(),
              std::vector<std::string>{"No source points to select. Check blanking."});
    EXPECT_EQ(Value(1, 2, 0), -7.0);
    TearDown();
    Messages.Boxes.clear();
  }
}

TEST_F(InterpolationTest, KrigingHonoursTheDataAndAPureNuggetGivesTheMean) {
  Start(Frame_TwoD, {"X", "Y", "P"});
  AddPoints({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {3, 2}},
            {[](double x, double y, double) { return x * x + 4 * y; }});
  AddPoints({{1, 0}, {0.4, 0.7}}, {Zero});
  ASSERT_TRUE(Krig(nullptr, 1, nullptr, 0.5, 0, Drift_None, PtSelection_AllPoints, 8));
  EXPECT_NEAR(Value(1, 2, 0), 1.0, 1e-9);
  for (const int32_t drift : {Drift_None, Drift_Linear}) {
    ASSERT_TRUE(Krig(nullptr, 1, nullptr, 0.5, 1, drift, PtSelection_AllPoints, 8));
    if (drift == Drift_None) {
      EXPECT_NEAR(Value(1, 2, 1), (0 + 1 + 4 + 5 + 17) / 5.0, 1e-9);
    }
  }
  // A selection of the nearest four builds a system per point; the
  // estimate at a source point is still its value.
  ASSERT_TRUE(Krig(nullptr, 1, nullptr, 0.5, 0, Drift_Linear, PtSelection_NearestNPoints, 4));
  EXPECT_NEAR(Value(1, 2, 0), 1.0, 1e-9);
  EXPECT_TRUE(Messages.Texts().empty());
}

TEST_F(InterpolationTest, KrigingRefusesASingularOrAnOversizedSystem) {
  Start(Frame_TwoD, {"X", "Y", "P"});
  AddPoints({{0, 0}, {0, 1}, {0, 2}}, {[](double, double y, double) { return y; }});
  AddPoints({{0, 0.5}}, {Zero});
  // All sources at x = 0: the drift row of x is all zeros.
  EXPECT_FALSE(Krig(nullptr, 1, nullptr, 0.5, 0, Drift_Linear, PtSelection_AllPoints, 8));
  EXPECT_EQ(Messages.Texts(),
            std::vector<std::string>{
                "Singular matrix while kriging.  Try setting drift to none, or try selecting more "
                "points.  (There may also be coincident points in the source data.)"});
  EXPECT_EQ(Value(1, 2, 0), 0.0);
  TearDown();
  Messages.Boxes.clear();

  // All 16384 points in one system: a matrix of more than 2 GB.
  Start(Frame_TwoD, {"X", "Y", "P"});
  AddGrid(128, 128, 1, 0, 0, 1, {Plane});
  AddPoints({{0.5, 0.5}}, {Zero});
  EXPECT_FALSE(Krig(nullptr, 1, nullptr, 0.5, 0, Drift_None, PtSelection_AllPoints, 8));
  EXPECT_EQ(Messages.Texts(),
            std::vector<std::string>{"Cannot allocate temporary memory for kriging"});
  EXPECT_EQ(Value(1, 2, 0), 0.0);
}

// Systems that are singular to working precision are refused with the
// singular-matrix message before anything is stored, also when only a later
// destination point's own selection is singular.
TEST_F(InterpolationTest, KrigingRefusesSystemsWithoutASolutionAndChangesNothing) {
  const Field Slope = [](double x, double y, double) { return 0.5 * x - y; };
  struct Case {
    const char *What;
    std::vector<std::vector<double>> Sources;
    int32_t Drift, Selection, NumPoints;
  };
  const std::vector<Case> cases = {
      {"two points under a linear drift", {{0, 0}, {1, 2}}, Drift_Linear, PtSelection_AllPoints, 8},
      {"a diagonal transect under a linear drift",
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}},
       Drift_Linear,
       PtSelection_AllPoints,
       8},
      {"coincident points, no drift",
       {{0, 0}, {1, 0}, {0, 1}, {0, 1}, {3, 2}},
       Drift_None,
       PtSelection_AllPoints,
       8},
      // The first destination point's three nearest are a triangle; the
      // second's lie on a line.
      {"the second point's selection on a line",
       {{10, 10}, {11, 10}, {10, 11}, {0, 0}, {1, 1}, {2, 2}},
       Drift_Linear,
       PtSelection_NearestNPoints,
       3},
  };
  for (const Case &c : cases) {
    Start(Frame_TwoD, {"X", "Y", "P"});
    AddPoints(c.Sources, {Slope});
    AddPoints({{10.2, 10.3}, {1, 1.2}}, {[](double, double, double) { return -7.0; }});
    EXPECT_FALSE(Krig(nullptr, 1, nullptr, 0.5, 0, c.Drift, c.Selection, c.NumPoints)) << c.What;
    EXPECT_EQ(Messages.Texts(),
              std::vector<std::string>{
                  "Singular matrix while kriging.  Try setting drift to none, or try selecting "
                  "more points.  (There may also be coincident points in the source data.)"})
        << c.What;
    EXPECT_EQ(Values(1, 2), (std::vector<double>{-7, -7})) << c.What;
    TearDown();
    Messages.Boxes.clear();
  }
}

// Where every estimate is known without a system, it is given: one chosen
// point gives its own value, sources of one value give that value.
TEST_F(InterpolationTest, KrigingWithoutASystemTakesTheOnlyValue) {
  struct Case {
    const char *What;
    Field Source;
    int32_t Drift, Selection, NumPoints;
    std::vector<double> Expected;
  };
  const Field ByPoint = [](double x, double y, double) { return x + 10 * y; };
  const Field Three = [](double, double, double) { return 3.0; };
  const std::vector<Case> cases = {
      {"the nearest point", ByPoint, Drift_Linear, PtSelection_NearestNPoints, 1, {1, 30}},
      {"one value", Three, Drift_Quad, PtSelection_AllPoints, 8, {3, 3}},
  };
  for (const Case &c : cases) {
    Start(Frame_TwoD, {"X", "Y", "P"});
    AddPoints({{0, 0}, {1, 0}, {0, 3}, {2, 2}}, {c.Source});
    AddPoints({{0.9, 0.1}, {0.1, 2.5}}, {Zero});
    EXPECT_TRUE(Krig(nullptr, 1, nullptr, 0.3, 0, c.Drift, c.Selection, c.NumPoints)) << c.What;
    EXPECT_TRUE(Messages.Texts().empty()) << c.What;
    EXPECT_EQ(Values(1, 2), c.Expected) << c.What;
    TearDown();
    Messages.Boxes.clear();
  }
}

TEST_F(InterpolationTest, CancelWarnsAndKeepsWhatWasComputed) {
  struct Case {
    bool Krig;
    std::string Warning;
  };
  for (const Case &c : {Case{false, "Interpolation Interrupted.  Results may be incomplete"},
                        Case{true, "Kriging Interrupted.  Results may be incomplete"}}) {
    Start(Frame_TwoD, {"X", "Y", "P"});
    AddPoints({{0, 0}, {1, 0}, {0, 1}}, {[](double x, double y, double) { return 5 + x + y; }});
    std::vector<std::vector<double>> dest;
    for (int32_t i = 0; i < 1000; ++i)
      dest.push_back({i * 0.001, 0.5});
    AddPoints(dest, {[](double, double, double) { return -7.0; }});
    // Cancel part way: the points before it are done, the rest untouched.
    PercentDoneStandInRecord().CancelAtPoll = 30;
    EXPECT_FALSE(c.Krig
                     ? Krig(nullptr, 1, nullptr, 0.5, 0, Drift_None, PtSelection_AllPoints, 8)
                     : InvDistInterpolate(nullptr, 1, nullptr, 3.5, 0, PtSelection_AllPoints, 8));
    EXPECT_EQ(Messages.Texts(), std::vector<std::string>{c.Warning});
    ASSERT_EQ(Messages.Boxes.size(), 1u);
    EXPECT_EQ(Messages.Boxes[0].Kind, MessageBox_Warning);
    const std::vector<double> p = Values(1, 2);
    const size_t done = size_t(std::find(p.begin(), p.end(), -7.0) - p.begin());
    EXPECT_GT(done, 0u) << c.Warning;
    EXPECT_LT(done, p.size()) << c.Warning;
    for (size_t n = 0; n < p.size(); ++n)
      ASSERT_TRUE(n < done ? (p[n] > 5 && p[n] < 7) : p[n] == -7.0) << n << " " << p[n];
    TearDown();
    Messages.Boxes.clear();
  }
}

} // namespace
