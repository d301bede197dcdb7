// Tests of the limit records, the clamp, the float and value range tests and
// the pseudo-random sequence.
#include "engine/data/ValueLimits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// XSuffix and YSuffix stand in for the unit conversions of the two axes. The tests compare their
// addresses and do not call them. Two separate functions are needed, since one shared function
// could not show that X and Y records were mixed up.
Boolean_t XSuffix(double *, const char *) {
  return true;
}
Boolean_t YSuffix(double *, const char *) {
  return true;
}

// The limit records and the random sequence are global state. SetUp fills the records afresh with
// the two stub callbacks, and TearDown fills them without callbacks and restarts the sequence, so
// that a test may change either without affecting the next one.
class ValueLimitsTest : public ::testing::Test {
protected:
  void SetUp() override { InitValueLimits(XSuffix, YSuffix); }
  void TearDown() override {
    InitValueLimits(nullptr, nullptr);
    InitPseudoRandom();
  }
};

// A value as a field shows it (the stored value times the record's scale),
// clamped through the position and the size record of its coordinate system.
TEST_F(ValueLimitsTest, ValuesClampedPerCoordinateSystem) {
  const double F = 3.40282347e38;
  struct Case {
    CoordSys_e CoordSys;
    Boolean_t IsX;
    double Shown;
    double Position, Dimension;
  };
  // A frame value is shown in percent, so 150 is stored as 1.5 and clamped to 1. Positions and
  // sizes differ below zero: -50 becomes position 0 but size -0.5, and -150 becomes size -1. Frame
  // offsets run from 0 to 500 for both.
  const Case Cases[] = {
      {CoordSys_Grid, true, -1e39, -F, -F},    {CoordSys_Grid, false, 1e39, F, F},
      {CoordSys_Grid, true, 150, 150, 150},    {CoordSys_Frame, true, 150, 1, 1},
      {CoordSys_Frame, true, -50, 0, -0.5},    {CoordSys_Frame, false, -150, 0, -1},
      {CoordSys_Frame, false, 25, 0.25, 0.25}, {CoordSys_FrameOffset, true, 600, 500, 500},
      {CoordSys_FrameOffset, false, -1, 0, 0}, {CoordSys_FrameOffset, false, 250, 250, 250},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(testing::Message()
                 << "CoordSys " << C.CoordSys << " IsX " << C.IsX << " value " << C.Shown);
    const InputSpec *Position = GetPositionLimits(C.CoordSys, C.IsX);
    const InputSpec *Dimension = GetDimensionLimits(C.CoordSys, C.IsX);
    ASSERT_NE(Position, nullptr);
    ASSERT_NE(Dimension, nullptr);
    // The shown value is divided by the record's own scale first, because the limits apply to
    // stored values.
    EXPECT_EQ(ClampToLimits(C.Shown / Position->Scale, Position), C.Position);
    EXPECT_EQ(ClampToLimits(C.Shown / Dimension->Scale, Dimension), C.Dimension);
  }
  // A coordinate system without records yields null, so a caller has to check before reading a
  // field such as Scale.
  for (int Other : {3, -1, 99}) {
    EXPECT_EQ(GetPositionLimits(static_cast<CoordSys_e>(Other), true), nullptr);
    EXPECT_EQ(GetDimensionLimits(static_cast<CoordSys_e>(Other), false), nullptr);
  }
}

// Only frame values take unit suffixes, each axis with its own conversion.
TEST_F(ValueLimitsTest, FrameRecordsTakeTheirAxisSuffixes) {
  struct Case {
    CoordSys_e CoordSys;
    Boolean_t IsX;
    InputSuffixCallback_pf Suffix;
  };
  const Case Cases[] = {
      {CoordSys_Grid, true, nullptr},         {CoordSys_Frame, true, XSuffix},
      {CoordSys_Frame, false, YSuffix},       {CoordSys_FrameOffset, true, nullptr},
      {CoordSys_FrameOffset, false, nullptr},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(testing::Message() << "CoordSys " << C.CoordSys << " IsX " << C.IsX);
    EXPECT_EQ(GetPositionLimits(C.CoordSys, C.IsX)->SuffixCallback, C.Suffix);
    EXPECT_EQ(GetDimensionLimits(C.CoordSys, C.IsX)->SuffixCallback, C.Suffix);
  }
}

// The records can be written by anyone. One field in each of three records is changed, and a
// second InitValueLimits has to bring back the standard values.
TEST_F(ValueLimitsTest, InitRestoresChangedRecords) {
  FrameXPositionLimits.Max = 7;
  GridLimits.Min = 0;
  FrameOffsetLimits.Scale = 3;
  InitValueLimits(XSuffix, YSuffix);
  EXPECT_EQ(FrameXPositionLimits.Max, 1);
  EXPECT_EQ(GridLimits.Min, -3.40282347e38);
  EXPECT_EQ(FrameOffsetLimits.Scale, 1);
}

TEST_F(ValueLimitsTest, ClampToLimits) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  const double Inf = std::numeric_limits<double>::infinity();
  struct Case {
    double Value;
    const InputSpec *Limits;
    double Expected;
  };
  // NaN ends at the lower limit, an infinity at the limit on its side, and a value equal to a
  // limit is kept. Without a record the value comes back unchanged, even 1e300.
  const Case Cases[] = {
      {1.5, &FrameXPositionLimits, 1},    {-0.5, &FrameXSizeLimits, -0.5},
      {-0.5, &FrameXPositionLimits, 0},   {0.25, &FrameYPositionLimits, 0.25},
      {-2, &FrameYSizeLimits, -1},        {NaN, &FrameXSizeLimits, -1},
      {NaN, &GridLimits, -3.40282347e38}, {Inf, &GridLimits, 3.40282347e38},
      {600, &FrameOffsetLimits, 500},     {-1, &FrameOffsetLimits, 0},
      {1, &FrameXPositionLimits, 1},      {1e300, nullptr, 1e300},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(testing::Message() << "value " << C.Value);
    EXPECT_EQ(ClampToLimits(C.Value, C.Limits), C.Expected);
  }
  // A position given in percent is divided by the scale before it is clamped.
  const InputSpec *X = GetPositionLimits(CoordSys_Frame, true);
  EXPECT_EQ(ClampToLimits(150 / X->Scale, X), 1);
}

TEST_F(ValueLimitsTest, FloatAndValueRanges) {
  const double Inf = std::numeric_limits<double>::infinity();
  struct Case {
    double Value;
    Boolean_t OutsideFloat;
    Boolean_t OutsideValue;
    double AsFloat; // LimitToFloatRange
  };
  // The float range excludes nonzero magnitudes below 1.17549435e-38 as well as those that are too
  // large. The value range is wider: 1e150 and 1e-150 still belong to it, 1.1e150 and 1e-151 do
  // not. Zero lies inside both. Too large a value is limited to the largest float with its sign
  // kept, and too small a value becomes 0.
  const Case Cases[] = {
      {0, false, false, 0},
      {-1.5, false, false, -1.5},
      {3.40282347e38, false, false, 3.40282347e38},
      {3.41e38, true, false, 3.4028234663852886e38},
      {-3.41e38, true, false, -3.4028234663852886e38},
      {1.17549435e-38, false, false, 1.17549435e-38},
      {1e-38, true, false, 0},
      {-1e-39, true, false, 0},
      {1e150, true, false, 3.4028234663852886e38},
      {1.1e150, true, true, 3.4028234663852886e38},
      {-1.1e150, true, true, -3.4028234663852886e38},
      {1e-150, true, false, 0},
      {-1e-151, true, true, 0},
      {Inf, true, true, 3.4028234663852886e38},
      {-Inf, true, true, -3.4028234663852886e38},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(testing::Message() << "value " << C.Value);
    EXPECT_EQ(IsOutsideFloatRange(C.Value), C.OutsideFloat);
    EXPECT_EQ(IsOutsideValueRange(C.Value), C.OutsideValue);
    EXPECT_EQ(LimitToFloatRange(C.Value), C.AsFloat);
    // The double 3.40282347e38 is slightly above the largest float but counts as in range and is
    // returned unchanged. Converting it rounds to the largest float, not to infinity.
    EXPECT_TRUE(std::isfinite(static_cast<float>(LimitToFloatRange(C.Value))));
  }
  EXPECT_EQ(static_cast<float>(LimitToFloatRange(1e300)), FLT_MAX);
}

TEST_F(ValueLimitsTest, PseudoRandomRepeatsFromTheStart) {
  // The first draw is the fractional part of this product, which is about 40.19985, so the draw is
  // about 0.19985.
  double Expected = 0.867454 * 46.3423452;
  Expected -= std::floor(Expected);
  InitPseudoRandom();
  EXPECT_NEAR(PseudoRandom(), Expected, 1e-15);

  // The check above used up one draw, so the sequence is restarted before it is recorded.
  InitPseudoRandom();
  std::vector<double> First;
  for (int I = 0; I < 1000; ++I)
    First.push_back(PseudoRandom());
  InitPseudoRandom();
  for (int I = 0; I < 1000; ++I) {
    double Value = PseudoRandom();
    // The comparison is exact, since the same start must repeat the same arithmetic. Draws may be
    // 0 but must stay below 1.
    ASSERT_EQ(Value, First[static_cast<size_t>(I)]) << "draw " << I;
    ASSERT_GE(Value, 0.0);
    ASSERT_LT(Value, 1.0);
  }
}

} // namespace
