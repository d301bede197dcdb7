// Tests of the data ranges behind the axes and of the active-zone check.
#include "engine/frame/DataRanges.h"

#include "MessageRecorder.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the range arithmetic on bare numbers first, then the axis ranges that
// ComputeAxisDataRanges derives in 2D, sketch and XY mode, and last the choice of a zone by
// VerifyActiveZones. The fixture gives the current frame a small data set in which only zone 0 is
// active, so values of zone 1 reveal when the wrong zones are used. A range mark is set before a
// computation that needs it; success clears it and failure leaves it set.
TEST(NormalizeRangeTest, Cases) {
  struct Case {
    double Min, Max, WantMin, WantMax;
  };
  // The upper end grows by 0.0001 of the width: 0 to 10 gives 10 + 0.001, and the constant 5 first
  // becomes 2.5 to 7.5, then 7.5 + 0.0005. The negative constant -4 becomes -6 to -2, and its
  // width of 4 adds 0.0004.
  const Case cases[] = {
      {5, 5, 2.5, 7.5005},            // constant: half the value each way, then widened
      {0, 0, -0.5, 0.5001},           // constant 0
      {0, 10, 0, 10.001},             // ordinary range
      {1e150, -1e150, 0, 1.0001},     // nothing found
      {1e-200, 1e-200, -0.5, 0.5001}, // tiny values count as 0
      {-4, -4, -6, -1.9996},          // negative constant
  };
  for (const Case &c : cases) {
    double Min = c.Min, Max = c.Max;
    NormalizeRange(&Min, &Max);
    EXPECT_DOUBLE_EQ(Min, c.WantMin) << c.Min << " " << c.Max;
    EXPECT_DOUBLE_EQ(Max, c.WantMax) << c.Min << " " << c.Max;
  }
}

// Two zones of 2 points with variables X (0), Y (1) and C (2).
class DataRangesTest : public ::testing::Test {
protected:
  void SetUp() override {
    DataSet = AllocDataSet(nullptr, false);
    // Room for four zones, of which two get filled; zone number 3 therefore fits the arrays but
    // names no zone.
    ASSERT_TRUE(AllocDataSetArrays(DataSet, 4, 3, false));
    const char *Names[] = {"X", "Y", "C"};
    for (int32_t V = 0; V < 3; V++)
      ASSERT_TRUE(AddVarToDataSet(DataSet, V, Names[V], false));
    // Indexed by zone, variable and point. C is 5 everywhere, which gives the tests a constant
    // variable.
    const double Values[2][3][2] = {{{0, 10}, {-1, 1}, {5, 5}}, {{20, 30}, {4, 8}, {5, 5}}};
    for (int32_t Zone = 0; Zone < 2; Zone++) {
      ZoneSpec_t Spec;
      Spec.IMax = 2;
      Spec.JMax = Spec.KMax = 1;
      ASSERT_TRUE(AddZoneToDataSet(DataSet, Zone, &Spec, false));
      for (int32_t V = 0; V < 3; V++) {
        FieldData_pa Field = AllocFieldData(2, FieldDataType_Double, false);
        for (int32_t I = 0; I < 2; I++)
          SetFieldDataValue(Field, I, Values[Zone][V][I]);
        SetFieldDataPtr(DataSet, Zone, V, Field);
      }
    }
    Frame.DataSet = DataSet;
    Frame.ActiveFieldZones = AllocSet(false);
    AddToSet(Frame.ActiveFieldZones, 0, false);
    CurFrame = &Frame;
  }
  void TearDown() override {
    DisposeFrameContents(&Frame);
    // The frame's pointer is cleared before the data set is freed, so that it does not dangle.
    Frame.DataSet = nullptr;
    DeallocDataSet(&DataSet);
    ResetFrameCore();
  }

  DataSet_s *DataSet = nullptr;
  Frame_s Frame;
};

TEST_F(DataRangesTest, TwoDAxesFromTheActiveZones) {
  Frame.FrameMode = Frame_TwoD;
  Frame.TwoDAxis.XVar = 0;
  Frame.TwoDAxis.YVar = 2;
  Frame.Marks.TwoDAxisRangesNeeded = true;
  EXPECT_TRUE(ComputeAxisDataRanges(false));
  EXPECT_DOUBLE_EQ(Frame.TwoDAxes.XDetail[0].DataMin, 0);
  // Zone 1 reaches 30 in X but is not active, so the range ends at 10 plus the widening.
  EXPECT_DOUBLE_EQ(Frame.TwoDAxes.XDetail[0].DataMax, 10.001);
  EXPECT_DOUBLE_EQ(Frame.TwoDAxes.YDetail[0].DataMin, 2.5);
  EXPECT_DOUBLE_EQ(Frame.TwoDAxes.YDetail[0].DataMax, 7.5005);
  EXPECT_FALSE(Frame.Marks.TwoDAxisRangesNeeded);

  // Without a valid Y variable the ranges cannot be computed, and the mark must stay so that they
  // remain due.
  Frame.TwoDAxis.YVar = -1;
  Frame.Marks.TwoDAxisRangesNeeded = true;
  EXPECT_FALSE(ComputeAxisDataRanges(false));
  EXPECT_TRUE(Frame.Marks.TwoDAxisRangesNeeded);
}

TEST_F(DataRangesTest, EmptySketchFrame) {
  Frame.FrameMode = Frame_Sketch;
  Frame.Marks.SketchAxisResetNeeded = true;
  EXPECT_TRUE(ComputeAxisDataRanges(false));
  for (const AxisDetail_s *A : {&Frame.SketchAxes.XDetail[0], &Frame.SketchAxes.YDetail[0]}) {
    EXPECT_DOUBLE_EQ(A->DataMin, 0);
    EXPECT_DOUBLE_EQ(A->DataMax, 1.0001);
  }
}

TEST_F(DataRangesTest, XYAxesWidenedByEachActiveMap) {
  Frame.FrameMode = Frame_XY;
  Frame.ActiveXYMaps = AllocSet(false);
  for (int32_t Map = 0; Map < 3; Map++) {
    Frame.XYMapAttributes.push_back(std::make_unique<XYMapAttributes_s>());
    auto &Assign = Frame.XYMapAttributes[Map]->Assign;
    // Maps 0 and 1 use zones 0 and 1; map 2 uses zone 0 again, but on Y axis 1.
    Assign.Zone = static_cast<int16_t>(Map == 2 ? 0 : Map);
    Assign.XAxisVar = 0;
    Assign.YAxisVar = 1;
    AddToSet(Frame.ActiveXYMaps, Map, false);
  }
  Frame.NumXYMaps = 3;
  Frame.XYMapAttributes[2]->Assign.YAxis = 1;
  Frame.Marks.XYAxisRangesNeeded = true;
  EXPECT_TRUE(ComputeAxisDataRanges(false));
  const AxisBlock_s &B = Frame.XYAxes;
  EXPECT_DOUBLE_EQ(B.XDetail[0].DataMin, 0);
  // Maps 0 and 1 share the axis: 0 to 10 and 20 to 30 join to 0 to 30, plus 0.003. Zone 1 counts
  // although it is not an active field zone, because in XY mode the active maps decide.
  EXPECT_DOUBLE_EQ(B.XDetail[0].DataMax, 30.003);
  EXPECT_DOUBLE_EQ(B.YDetail[0].DataMin, -1);
  // The join of -1 to 1 and 4 to 8 is 9 wide, so 0.0009 is added. Y axis 1 sees zone 0 alone and
  // gets 1.0002.
  EXPECT_DOUBLE_EQ(B.YDetail[0].DataMax, 8.0009);
  EXPECT_DOUBLE_EQ(B.YDetail[1].DataMin, -1);
  EXPECT_DOUBLE_EQ(B.YDetail[1].DataMax, 1.0002);
  EXPECT_DOUBLE_EQ(B.XDetail[3].DataMax, 1.0001); // used by no map

  // A second active map without a Y variable: FALSE, the first map's axes
  // were widened already and the mark stays.
  Frame.XYMapAttributes[1]->Assign.YAxisVar = -1;
  Frame.Marks.XYAxisRangesNeeded = true;
  EXPECT_FALSE(ComputeAxisDataRanges(false));
  EXPECT_EQ(B.XDetail[0].DataMin, 0);
  // Exactly 10 and not 10.001: the failure at the second map comes before the ranges are
  // normalized.
  EXPECT_EQ(B.XDetail[0].DataMax, 10);
  EXPECT_TRUE(Frame.Marks.XYAxisRangesNeeded);
}

TEST_F(DataRangesTest, AllZonesOffActivatesAFallbackZone) {
  Frame.FrameMode = Frame_TwoD;
  Set_pa Fallback = AllocSet(false);
  AddToSet(Fallback, 3, false); // no longer in the data set
  AddToSet(Fallback, 1, false);
  MessageRecorder Recorder;

  EXPECT_TRUE(VerifyActiveZones(&Frame, Fallback));
  EXPECT_TRUE(Recorder.Texts().empty());

  ClearSet(Frame.ActiveFieldZones);
  EXPECT_FALSE(VerifyActiveZones(&Frame, Fallback));
  // Member 3 is passed over as it names no zone of the data set, which leaves 1.
  EXPECT_EQ(GetNextMember(Frame.ActiveFieldZones, BAD_SET_VALUE), 1);
  EXPECT_EQ(GetNextMember(Frame.ActiveFieldZones, 1), BAD_SET_VALUE);

  ClearSet(Frame.ActiveFieldZones);
  ClearSet(Fallback);
  EXPECT_TRUE(VerifyActiveZones(&Frame, Fallback));
  // With an empty fallback set the first zone of the data set is taken.
  EXPECT_EQ(GetNextMember(Frame.ActiveFieldZones, BAD_SET_VALUE), 0);
  // One message for each of the two calls that found no active zone; the first call added none.
  EXPECT_EQ(Recorder.Texts(),
            std::vector<std::string>(
                2, "All zones are deactivated.  A zone will be activated automatically."));

  Frame.FrameMode = Frame_XY;
  EXPECT_FALSE(VerifyActiveZones(&Frame, Fallback));
  EXPECT_EQ(Recorder.Texts().back(),
            "Internal Error: Call to VerifyActiveZones when frame mode is not 2D or 3D");
  DeallocSet(&Fallback);
}

} // namespace
