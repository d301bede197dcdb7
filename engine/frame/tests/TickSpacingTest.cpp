// Tests of the automatic tick spacing, the tick start and the tick walk.
#include "engine/frame/TickSpacing.h"

#include "MessageRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <string>
#include <vector>

namespace {

AxisDetail_s Axis(double Min, double Max, double Spacing, Boolean_t AutoGrid) {
  AxisDetail_s A;
  A.RangeMin = Min;
  A.RangeMax = Max;
  A.GrSpacing = Spacing;
  A.AutoGrid = AutoGrid;
  A.SpacingResetNeeded = false;
  return A;
}

struct Walked {
  std::vector<double> Values;
  std::vector<double> Majors;
};

Walked Walk(const AxisDetail_s &A) {
  Walked W;
  TickRun_s Run = GetTickStart(&A);
  WalkTicks(&A, Run, [&](const TickWalkStep_s &Step) {
    if (!Step.Shown)
      return;
    W.Values.push_back(Step.Value);
    if (Step.Major)
      W.Majors.push_back(Step.Value);
  });
  return W;
}

void ExpectValues(const std::vector<double> &Got, const std::vector<double> &Want) {
  ASSERT_EQ(Got.size(), Want.size());
  for (size_t I = 0; I < Want.size(); I++)
    EXPECT_NEAR(Got[I], Want[I], 1e-9 * Want[I]) << "tick " << I;
}

TEST(TickSpacingTest, AutomaticSpacingFromTheLimits) {
  struct Case {
    double Max, Spacing, MaxTicks, WantedTicks, Expected;
  };
  const Case cases[] = {
      {1, 1, 20, 4, 0.25},      // 2.5 only below 1 or above 10
      {10, 10, 20, 4, 2},       // 2.5 becomes 2 between 1 and 10
      {100, 100, 12, 8, 10},    // 10 intervals fit
      {100, 100, 9, 8, 20},     // 10 are too many: fewer wanted until 20
      {1, 0.1, 20, 4, 0.1},     // 10 intervals: within 2.4..MaxTicks
      {1.2, 0.25, 20, 4, 0.25}, // within 2.4..MaxTicks: the spacing stays
      {-1, 0.1, 20, 4, 1},      // inverted range
  };
  for (const Case &c : cases) {
    AxisDetail_s A = Axis(0, c.Max, c.Spacing, true);
    ApplyTickLimits(&A, {c.MaxTicks, c.WantedTicks});
    EXPECT_DOUBLE_EQ(A.GrSpacing, c.Expected) << "0 to " << c.Max << " max " << c.MaxTicks;
  }
}

TEST(TickSpacingTest, ManualSpacingIsKeptUnlessFarOff) {
  MessageRecorder recorder;
  AxisDetail_s Kept = Axis(0, 100, 5, false); // 20 intervals: within 6 x MaxTicks
  ApplyTickLimits(&Kept, {20, 4});
  EXPECT_EQ(Kept.GrSpacing, 5);
  EXPECT_FALSE(Kept.AutoGrid);
  EXPECT_TRUE(recorder.Texts().empty());

  AxisDetail_s Tiny = Axis(0, 100, 0.001, false);
  ApplyTickLimits(&Tiny, {20, 4});
  EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"Tickmark spacing falls outside acceptable "
                                                       "limits.  Auto spacing has been turned "
                                                       "back on."});
  EXPECT_TRUE(Tiny.AutoGrid);
  EXPECT_DOUBLE_EQ(Tiny.GrSpacing, 25);
}

TEST(TickSpacingTest, PendingResetRecomputesOnceEvenWithManualSpacing) {
  AxisDetail_s A = Axis(0, 10, 5, false);
  A.SpacingResetNeeded = true;
  ApplyTickLimits(&A, {20, 4});
  EXPECT_DOUBLE_EQ(A.GrSpacing, 2);
  EXPECT_FALSE(A.SpacingResetNeeded);
  EXPECT_FALSE(A.AutoGrid);
}

TEST(TickSpacingTest, TickLimitsFromTheRoomOfALabel) {
  TickLimits_s Along = TickLimitsForRoom(8, 0.4, false);
  EXPECT_DOUBLE_EQ(Along.MaxTicks, 20);
  EXPECT_DOUBLE_EQ(Along.WantedTicks, 4);
  TickLimits_s Crossing = TickLimitsForRoom(8, 0, true);
  EXPECT_DOUBLE_EQ(Crossing.MaxTicks, 50);
  EXPECT_DOUBLE_EQ(Crossing.WantedTicks, 8);
  EXPECT_DOUBLE_EQ(TickLimitsForRoom(8, 1e-6, true).MaxTicks, 200);
  TickLimits_s Short = TickLimitsForRoom(0.1, 1, true);
  EXPECT_DOUBLE_EQ(Short.MaxTicks, 3);
  EXPECT_DOUBLE_EQ(Short.WantedTicks, 3);
}

TEST(TickSpacingTest, LinearStartAmongTheMinorTicks) {
  AxisDetail_s A = Axis(0.13, 1, 0.25, true);
  A.GrAnchor = 0;
  A.NumMinorTicks = 4;
  TickRun_s Run = GetTickStart(&A);
  EXPECT_NEAR(Run.StartValue, 0.15, 1e-12);
  EXPECT_EQ(Run.StartIndex, 3);
  EXPECT_DOUBLE_EQ(Run.MinorStep, 0.05);
  EXPECT_FALSE(Run.LogDecades);
}

TEST(TickSpacingTest, WalkEndsExactlyOnRangeMax) {
  AxisDetail_s A = Axis(0, 1, 1, true);
  A.NumMinorTicks = 9;
  Walked W = Walk(A);
  ASSERT_EQ(W.Values.size(), 11u);
  EXPECT_EQ(W.Values.back(), 1.0);
  EXPECT_EQ(W.Majors, (std::vector<double>{0.0, 1.0}));
}

TEST(TickSpacingTest, LogAxisInDecadeMode) {
  AxisDetail_s A = Axis(0.5, 2000, 1, true);
  A.CoordScale = 1; // LOG
  TickRun_s Run = GetTickStart(&A);
  EXPECT_TRUE(Run.LogDecades);
  EXPECT_EQ(Run.DecadeSkip, 1);
  Walked W = Walk(A);
  std::vector<double> Want = {0.5, 0.6, 0.7, 0.8, 0.9};
  for (double Power : {1.0, 10.0, 100.0})
    for (int M = 1; M <= 9; M++)
      Want.push_back(M * Power);
  Want.push_back(1000);
  Want.push_back(2000);
  ExpectValues(W.Values, Want);
  ExpectValues(W.Majors, {1, 10, 100, 1000});

  A.NumMinorTicks = 0;
  ExpectValues(Walk(A).Values, {1, 10, 100, 1000});
}

TEST(TickSpacingTest, LogAxisOverManyDecadesSkipsDecades) {
  AxisDetail_s A = Axis(1, 1e25, 1, true);
  A.CoordScale = 1;
  EXPECT_EQ(GetTickStart(&A).DecadeSkip, 5);
  Walked W = Walk(A);
  ExpectValues(W.Values, {1, 1e5, 1e10, 1e15, 1e20, 1e25});
  EXPECT_EQ(W.Majors.size(), W.Values.size());
}

TEST(TickSpacingTest, LogAxisOfOneDecadeRunsEvenly) {
  AxisDetail_s A = Axis(1, 50, 10, false);
  A.CoordScale = 1;
  A.NumMinorTicks = 0;
  TickRun_s Run = GetTickStart(&A);
  EXPECT_FALSE(Run.LogDecades);
  ExpectValues(Walk(A).Values, {10, 20, 30, 40, 50});
}

TEST(TickSpacingTest, WalkBeyondThePrecisionOfItsValuesEnds) {
  // Near 1e15 a minor step of 1/41 is below the spacing of the doubles.
  for (double Anchor : {0.0, 1e15 - 0.5}) {
    AxisDetail_s A = Axis(1e15, 1e15 + 10, 1, true);
    A.GrAnchor = Anchor;
    A.NumMinorTicks = 40;
    size_t Count = 0;
    WalkTicks(&A, GetTickStart(&A), [&](const TickWalkStep_s &) { Count++; });
    EXPECT_GT(Count, 0u) << Anchor;
    EXPECT_LE(Count, static_cast<size_t>(MaxTickWalkSteps)) << Anchor;
  }
}

// A span, an axis length or a label room that is not a finite number (an
// axis of degenerate geometry) still gives a spacing, limits and a tick
// walk that end: the spacing falls back to 1.
TEST(TickSpacingTest, SpacingFromSpansAndLengthsThatAreNotFiniteEnds) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char *Name;
    double Min, Max, Length, Room;
  };
  const Case cases[] = {
      {"infinite span", -1e308, 1e308, 8, 0.4},
      {"span to infinity", 0, inf, 8, 0.4},
      {"NaN span", nan, nan, 8, 0.4},
      {"NaN axis length", 0, 1, nan, 0.4},
      {"infinite length and room", 0, 1, inf, inf},
      {"NaN room", 0, 1, 8, nan},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    const TickLimits_s limits = TickLimitsForRoom(c.Length, c.Room, false);
    EXPECT_GE(limits.MaxTicks, 3.0);
    EXPECT_GT(limits.WantedTicks, 0.0);
    for (Boolean_t reset : {true, false}) {
      AxisDetail_s A = Axis(c.Min, c.Max, nan, true);
      A.SpacingResetNeeded = reset;
      ApplyTickLimits(&A, limits);
      EXPECT_TRUE(std::isfinite(A.GrSpacing) && A.GrSpacing > 0) << A.GrSpacing;
      size_t count = 0;
      WalkTicks(&A, GetTickStart(&A), [&](const TickWalkStep_s &) { count++; });
      EXPECT_LE(count, static_cast<size_t>(MaxTickWalkSteps));
    }
  }
}

// A log axis from near the smallest double: the decade start steps below
// what a double holds and the start still ends.
TEST(TickSpacingTest, LogAxisFromTheSmallestDoublesEnds) {
  for (double Min : {5e-324, 1e-320}) {
    AxisDetail_s A = Axis(Min, 1, 1, true);
    A.CoordScale = 1; // LOG
    const TickRun_s Run = GetTickStart(&A);
    EXPECT_TRUE(Run.LogDecades) << Min;
    size_t count = 0;
    WalkTicks(&A, Run, [&](const TickWalkStep_s &) { count++; });
    EXPECT_GT(count, 0u) << Min;
  }
}

TEST(TickSpacingTest, PowerOfTen) {
  EXPECT_EQ(PowerOfTen(0), 1.0);
  EXPECT_EQ(PowerOfTen(3), 1000.0);
  EXPECT_DOUBLE_EQ(PowerOfTen(-2), 0.01);
}

} // namespace

namespace {

TEST(TickSpacingTest, LabelCharactersByFormat) {
  struct Case {
    int32_t Formatting;
    double Min, Max;
    int32_t Expected;
  };
  const Case cases[] = {
      {0, 0, 10, 3},     // INTEGER, small exponents
      {0, 0, 12345, 6},  // INTEGER: e + 2
      {1, 0.01, 100, 8}, // FIXEDFLOAT, precision 4: 2 + 4 + 2 beats max(2, 4)
      {2, 0, 1, 12},     // EXPONENTIAL: p + 8
      {3, -1e3, 1e2, 6}, // BESTFLOAT: largest exponent magnitude + 3
      {3, 0, 1e9, 11},   // BESTFLOAT beyond 6 characters
      {4, 0, 1, 10},     // SUPERSCRIPT: p + 6
      {5, 0, 1, 8},      // CUSTOMLABEL
      {6, 1, 1e5, 5},    // LOGSUPERSCRIPT
  };
  for (const Case &c : cases) {
    AxisDetail_s A = Axis(c.Min, c.Max, 1, true);
    A.TickLabel.NumFormat.Formatting = c.Formatting;
    EXPECT_EQ(EstimateTickLabelChars(&A), c.Expected) << c.Formatting << " " << c.Max;
  }
}

} // namespace

namespace {

// The automatic labels keep their six digits near 0 and take what tells
// the ticks apart far from it: the spacing's and the anchor's last place,
// or the range minimum's where the walk starts there.
TEST(TickSpacingTest, AutomaticLabelDigitsFollowTheSpacingFarFromZero) {
  struct Case {
    double Min, Max, Spacing, Anchor;
    int32_t Expected;
  };
  const Case cases[] = {
      {0, 1, 0.25, 0, 6},               // near 0: the format's own
      {0, 2, 1.0 / 3, 0, 6},            // a spacing of no last place: four of its digits
      {-1e6, 1e6, 5e5, 0, 6},           // large values, large spacing
      {1e6, 1e6 + 10, 2, 0, 7},         // 1000002
      {1e6, 1e6 + 10, 2.5, 0, 8},       // 1000002.5
      {-1e6 - 1, -1e6, 0.2, 0, 8},      // -999999.8
      {1e6, 1e6 + 10, 2, 0.05, 9},      // 1000000.05: the anchor's place
      {1e6, 1e6 + 0.01, 0.002, 0, 10},  // 1000000.002
      {1e6 - 5e-4, 1e6, 0.002, 0, 10},  // 1000000.002, 5e8 spacings from 0
      {1e12, 1e12 + 1e7, 2e6, 0, 7},    // 1.000002E+12
      {1e15, 1e15 + 1, 0.2, 0, 15},     // no more than a double holds
  };
  for (const Case &c : cases) {
    AxisDetail_s A = Axis(c.Min, c.Max, c.Spacing, true);
    A.GrAnchor = c.Anchor;
    EXPECT_EQ(TickLabelDigits(&A, c.Spacing), c.Expected)
        << c.Min << ".." << c.Max << " by " << c.Spacing << " from " << c.Anchor;
  }
}

} // namespace
