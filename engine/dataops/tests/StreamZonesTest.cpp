// Stream zones from the streamtraces of 2D and 3D frames: the refusals, a
// line as an I-ordered zone, a ribbon as a zone two points wide, rods and
// ribbons row by row as traced, concatenated streams (rods too) with their
// pen-up markers in a new blanking variable, and the scratch file gone
// afterwards.
#include "engine/dataops/ExtractZones.h"

#include "ExtractFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using extracttest::ExtractFixture;

class StreamZonesTest : public ExtractFixture {
protected:
  // 11 x 6 points over [0, 10] x [0, 5] (x 7 over [0, 6] in 3D) with
  // U = 1, V = W = 0.
  void UniformField(Boolean_t ThreeD) {
    Vars({"U", "V", "W"});
    const double origin[3] = {0, 0, 0}, step[3] = {1, 1, 1};
    auto one = [](double, double, double) { return 1.0; };
    auto zero = [](double, double, double) { return 0.0; };
    Zone(11, 6, ThreeD ? 7 : 1, origin, step, {one, zero, zero});
    Frame.FrameMode = ThreeD ? Frame_ThreeD : Frame_TwoD;
    Frame.GlobalTwoDVector.UVar = 3, Frame.GlobalTwoDVector.VVar = 4;
    Frame.GlobalThreeDVector.UVar = 3, Frame.GlobalThreeDVector.VVar = 4;
    Frame.GlobalThreeDVector.WVar = 5;
    Frame.GlobalStream.AddArrows = false;
    Frame.GlobalStream.MaxSteps = 4;
    Frame.GlobalStream.RodRibbonWidth = 0.6;
    ComputeViewRotationMatrix();
  }
  void Add(int32_t Type, double X, double Y, double Z = 0, XYZ_s Orient = {0, 0, 0}) {
    StreamtracePosition p;
    p.Type = Type;
    p.X = X, p.Y = Y, p.Z = Z, p.X2 = Orient.X, p.Y2 = Orient.Y, p.Z2 = Orient.Z;
    ASSERT_TRUE(AppendStreamtracePosition(p));
  }
  std::vector<double> ValuesOf(int32_t Zone, int32_t Var) const {
    std::vector<double> out;
    const FieldData_s *a = GetFieldDataPtr(Frame.DataSet, Zone, Var);
    for (int32_t n = 0; a && n < a->Count; ++n)
      out.push_back(GetFieldDataValue(a, n));
    return out;
  }
};

TEST_F(StreamZonesTest, RefusalsCreateNothing) {
  struct Case {
    FrameMode_e Mode;
    Boolean_t AddStream;
    const char *Message;
  };
  const Case cases[] = {
      {Frame_TwoD, false, "No streamtraces are currently defined."},
      {Frame_TwoD, true, "No streamtraces were extracted"},
      {Frame_XY, false, "Must be in a field plot to extract streamtraces"},
  };
  for (const Case &c : cases) {
    Restart();
    UniformField(false);
    Frame.FrameMode = c.Mode;
    if (c.AddStream)
      Add(Stream_TwoDLine, 20, 1); // outside the data
    Messages.Boxes.clear();
    EXPECT_FALSE(CreateStreamZones(false));
    EXPECT_EQ(Messages.Texts(), std::vector<std::string>{c.Message});
    EXPECT_EQ(Frame.DataSet->NumZones, 1);
    EXPECT_EQ(Frame.DataSet->NumVars, 6);
    EXPECT_EQ(ScratchFilesLeft(), 0);
  }
}

TEST_F(StreamZonesTest, LineBecomesAnIOrderedZoneWithItsValues) {
  UniformField(false);
  Add(Stream_TwoDLine, 1, 1);
  ASSERT_TRUE(CreateStreamZones(false)) << ::testing::PrintToString(Messages.Texts());
  ASSERT_EQ(Frame.DataSet->NumZones, 2);
  EXPECT_EQ(ZoneName(1), "Stream zone");
  EXPECT_EQ(Dim(1, 0), 4);
  EXPECT_EQ(Dim(1, 1), 1);
  EXPECT_EQ(Dim(1, 2), 1);
  const std::vector<double> x = ValuesOf(1, 0);
  EXPECT_EQ(x.front(), 1);
  EXPECT_TRUE(std::is_sorted(x.begin(), x.end()));
  EXPECT_EQ(ValuesOf(1, 3), std::vector<double>(4, 1.0));
  EXPECT_TRUE(InSet(Frame.ActiveFieldZones, 1));
  EXPECT_EQ(Frame.DataSet->NumVars, 6) << "no blanking variable without CONCATENATE";
  EXPECT_EQ(ScratchFilesLeft(), 0);
}

TEST_F(StreamZonesTest, RibbonBecomesAZoneTwoPointsWideByItsRows) {
  UniformField(true);
  Add(Stream_VolumeRibbon, 0.5, 0.8, 1.5, {0.5, 0.8, 1.7});
  Frame.GlobalStream.MaxSteps = 6;
  ASSERT_TRUE(CreateStreamZones(false)) << ::testing::PrintToString(Messages.Texts());
  ASSERT_EQ(Frame.DataSet->NumZones, 2);
  EXPECT_EQ(Dim(1, 0), 2);
  EXPECT_EQ(Dim(1, 1), 5);
  // Both edges of each row lie level along the flow.
  const std::vector<double> x = ValuesOf(1, 0);
  for (size_t row = 0; row < 5; ++row)
    EXPECT_NEAR(x[2 * row], x[2 * row + 1], 1e-5);
}

// Each row of a rod or ribbon zone is one record of the scratch file: the
// cross-section's values as the tracer handed them over, the rod's ring
// closed by its first point again.
TEST_F(StreamZonesTest, RodAndRibbonRowsHoldTheirCrossSectionsAsTraced) {
  struct Case {
    int32_t Type;
    int16_t RodPoints;
    int32_t Width; // points per row
  };
  const Case cases[] = {
      {Stream_VolumeRod, 3, 4}, {Stream_VolumeRod, 5, 6}, {Stream_VolumeRibbon, 3, 2}};
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.Type << ", " << c.RodPoints << " points");
    Restart();
    UniformField(true);
    Frame.GlobalStream.MaxSteps = 6;
    Frame.GlobalStream.NumRodPoints = c.RodPoints;
    Add(c.Type, 0.5, 2.5, 3, {0.5, 2.5, 3.5});
    std::vector<std::vector<double>> traced;
    std::vector<int16_t> markers;
    BeginStreamExtraction(
        [&](int16_t Marker, const double *Values, int32_t NumValues) {
          markers.push_back(Marker);
          traced.emplace_back(Values, Values + NumValues);
        },
        false);
    DrawStreamtraces(nullptr);
    EndStreamExtraction();
    ASSERT_EQ(traced.size(), 5u);
    EXPECT_EQ(markers, (std::vector<int16_t>{-1, 1, 1, 1, 1}));

    ASSERT_TRUE(CreateStreamZones(false)) << ::testing::PrintToString(Messages.Texts());
    ASSERT_EQ(Frame.DataSet->NumZones, 2);
    EXPECT_EQ(Dim(1, 0), c.Width);
    EXPECT_EQ(Dim(1, 1), 5);
    EXPECT_EQ(Dim(1, 2), 1);
    for (int32_t var = 0; var < 6; ++var) {
      const std::vector<double> zone = ValuesOf(1, var);
      ASSERT_EQ(zone.size(), size_t(5 * c.Width));
      for (size_t row = 0; row < 5; ++row) {
        ASSERT_EQ(traced[row].size(), size_t(6 * c.Width));
        for (size_t i = 0; i < size_t(c.Width); ++i)
          EXPECT_FLOAT_EQ(float(zone[row * size_t(c.Width) + i]),
                          float(traced[row][i * 6 + size_t(var)]))
              << "var " << var << " row " << row << " point " << i;
        if (c.Type == Stream_VolumeRod) {
          EXPECT_EQ(zone[row * size_t(c.Width) + size_t(c.Width) - 1], zone[row * size_t(c.Width)])
              << "the ring closes, var " << var << " row " << row;
        }
      }
    }
    EXPECT_EQ(ScratchFilesLeft(), 0);
  }
}

TEST_F(StreamZonesTest, ConcatenatedRodsShareOneZoneWithAPenUpBetweenThem) {
  UniformField(true);
  Frame.GlobalStream.NumRodPoints = 4;
  Add(Stream_VolumeRod, 0.5, 1.5, 3, {0.5, 1.5, 3.5});
  Add(Stream_VolumeRod, 0.5, 3.5, 3, {0.5, 3.5, 3.5});
  ASSERT_TRUE(CreateStreamZones(true)) << ::testing::PrintToString(Messages.Texts());
  ASSERT_EQ(Frame.DataSet->NumZones, 2) << "one zone for both rods";
  EXPECT_EQ(Dim(1, 0), 5);
  EXPECT_EQ(Dim(1, 1), 6) << "three rings of each";
  // The last ring of the first rod carries the pen-up of the second's
  // first ring, at each of its points.
  std::vector<double> expected(30, 1.0);
  std::fill(expected.begin() + 10, expected.begin() + 15, -1.0);
  EXPECT_EQ(ValuesOf(1, 6), expected);
  const std::vector<double> y = ValuesOf(1, 1);
  EXPECT_NEAR(y[0], 1.5, 0.31);
  EXPECT_NEAR(y[29], 3.5, 0.31);
}

TEST_F(StreamZonesTest, ConcatenatedStreamsCarryTheirPenUpsInANewBlankingVariable) {
  UniformField(false);
  Add(Stream_TwoDLine, 1, 1);
  Add(Stream_TwoDLine, 1, 3);
  ASSERT_TRUE(CreateStreamZones(true)) << ::testing::PrintToString(Messages.Texts());
  ASSERT_EQ(Frame.DataSet->NumVars, 7);
  char *name = GetVarName(Frame.DataSet, 6);
  EXPECT_STREQ(name, "Value Blanking");
  std::free(name);
  EXPECT_EQ(ValuesOf(0, 6), std::vector<double>(66, 1.0));
  const ValueBlanking_s &b = Frame.Blanking.Value;
  EXPECT_TRUE(b.Include);
  EXPECT_EQ(b.ValueBlankMode, 2);
  EXPECT_EQ(b.ValueCutoff, 0.0);
  EXPECT_EQ(b.Var, 6);
  ASSERT_EQ(Frame.DataSet->NumZones, 2) << "one zone for both streams";
  EXPECT_EQ(Dim(1, 0), 8);
  // Each row carries the marker of the row after it; the last keeps its
  // own.
  EXPECT_EQ(ValuesOf(1, 6), (std::vector<double>{1, 1, 1, -1, 1, 1, 1, 1}));
}

} // namespace
