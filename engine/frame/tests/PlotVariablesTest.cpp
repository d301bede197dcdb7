// The plot-variable checks before a redraw: disabled axis variables are
// replaced by enabled ones, disabled vector variables are cleared and a
// disabled contour variable switches the contour layer off, or is replaced
// by a variable that is not a coordinate.
#include "engine/frame/Redraw.h"

#include "MessageRecorder.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"

#include <gtest/gtest.h>

namespace {

class PlotVariablesTest : public ::testing::Test {
protected:
  void SetUp() override {
    DataSet = AllocDataSet(nullptr, false);
    ASSERT_NE(DataSet, nullptr);
    ASSERT_TRUE(AllocDataSetArrays(DataSet, 2, 5, false));
    // Variables 0, 1, 3 and 4; 2 is disabled.
    const char *names[] = {"X", "Y", "", "Vel", "P"};
    for (int32_t v : {0, 1, 3, 4}) {
      AddToSet(DataSet->EnabledVars, v, false);
      ASSERT_TRUE(SetVarName(DataSet, v, names[v]));
    }
    DataSet->NumVars = 5;
    Frame.DataSet = DataSet;
    Frame.FrameMode = Frame_TwoD;
    CurFrame = &Frame;
  }
  void TearDown() override {
    CurFrame = nullptr;
    Frame.DataSet = nullptr;
    DeallocDataSet(&DataSet);
    InstallFrameDialogServices({});
  }

  Frame_s Frame;
  DataSet_s *DataSet = nullptr;
  MessageRecorder Messages;
};

TEST_F(PlotVariablesTest, DisabledAxisVariablesTakeTheEnabledOnesInOrder) {
  struct Case {
    int16_t X, Y;
    int16_t ExpectX, ExpectY;
    Boolean_t Unchanged;
  };
  const Case cases[] = {
      {0, 1, 0, 1, true},
      {2, 1, 0, 1, false},
      {9, 4, 0, 1, false},
  };
  for (const Case &c : cases) {
    Frame.TwoDAxis.XVar = c.X;
    Frame.TwoDAxis.YVar = c.Y;
    EXPECT_EQ(VerifyAxisVariables(&Frame), c.Unchanged);
    EXPECT_EQ(Frame.TwoDAxis.XVar, c.ExpectX);
    EXPECT_EQ(Frame.TwoDAxis.YVar, c.ExpectY);
  }
}

TEST_F(PlotVariablesTest, DisabledVectorAndContourVariables) {
  Frame.GlobalTwoDVector.UVar = 3;
  Frame.GlobalTwoDVector.VVar = 2;
  Frame.FieldLayers.ShowVector = true;
  Frame.GlobalContour.Var = 2;
  Frame.FieldLayers.ShowContour = true;
  VerifyFrameVariables();
  EXPECT_EQ(Frame.GlobalTwoDVector.UVar, 3);
  EXPECT_EQ(Frame.GlobalTwoDVector.VVar, -1);
  EXPECT_FALSE(Frame.FieldLayers.ShowVector);
  EXPECT_FALSE(Frame.FieldLayers.ShowContour);

  int launched = 0;
  InstallFrameDialogServices({[&] { launched++; }, {}, {}});
  Frame.TwoDAxis.XVar = 0;
  Frame.TwoDAxis.YVar = 1;
  // Vel begins with V and counts as a vector component: P is chosen.
  EXPECT_TRUE(VerifyContourVariable(true));
  EXPECT_EQ(Frame.GlobalContour.Var, 4);
  EXPECT_EQ(launched, 1);
}

} // namespace

namespace {

TEST_F(PlotVariablesTest, ChangedVariableMarksOnlyWhatUsesIt) {
  Frame.TwoDAxis.XVar = 0;
  Frame.TwoDAxis.YVar = 1;
  Frame.GlobalContour.Var = 4;
  Frame.GlobalTwoDVector.UVar = 3;
  struct Case {
    int32_t Var;
    Boolean_t AxisRanges, ContourRange, VectorRanges;
  };
  const Case cases[] = {{0, true, false, false},
                        {4, false, true, false},
                        {3, false, false, true},
                        {2, false, false, false}};
  for (const Case &c : cases) {
    Frame.Marks = {};
    InvalidateFrameVariable(c.Var, &Frame);
    EXPECT_EQ(Frame.Marks.TwoDAxisRangesNeeded, c.AxisRanges) << c.Var;
    EXPECT_EQ(Frame.Marks.ContourVarRangeNeeded, c.ContourRange) << c.Var;
    EXPECT_EQ(Frame.Marks.TwoDVectorRangesNeeded, c.VectorRanges) << c.Var;
  }
}

} // namespace

namespace {

TEST_F(PlotVariablesTest, VariableRangeCoversEveryPointOfTheActiveZones) {
  const double values[2][6] = {{3, -2, 7, 1, 9.5, 0}, {-40, 50, 2, 0, 0, 0}};
  const int32_t sizes[2][3] = {{3, 2, 1}, {3, 1, 1}};
  for (int32_t zone : {0, 1}) {
    ZoneSpec_t spec;
    spec.IMax = sizes[zone][0];
    spec.JMax = sizes[zone][1];
    spec.KMax = sizes[zone][2];
    ASSERT_TRUE(AddZoneToDataSet(DataSet, zone, &spec, false));
    const int32_t points = spec.IMax * spec.JMax;
    FieldData_pa field = AllocFieldData(points, FieldDataType_Double, false);
    ASSERT_NE(field, nullptr);
    for (int32_t i = 0; i < points; i++)
      SetFieldDataValue(field, i, values[zone][i]);
    SetFieldDataPtr(DataSet, zone, 4, field);
  }
  Frame.ActiveFieldZones = AllocSet(false);
  AddToSet(Frame.ActiveFieldZones, 0, false);
  UpdateFrameVarRange(&Frame, 5, 4);
  EXPECT_EQ(Frame.StyleVarMin[5], -2.0);
  EXPECT_EQ(Frame.StyleVarMax[5], 9.5);
  AddToSet(Frame.ActiveFieldZones, 1, false);
  UpdateFrameVarRange(&Frame, 5, 4);
  EXPECT_EQ(Frame.StyleVarMin[5], -40.0);
  EXPECT_EQ(Frame.StyleVarMax[5], 50.0);
}

} // namespace
