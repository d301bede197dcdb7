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

#include <string>
#include <vector>

namespace {

// Each test gets a fresh frame joined to a five-variable data set in which variable 2 is never
// enabled, so that number serves as the bad choice throughout. The tests put variable numbers into
// the frame, run one of the redraw checks and read the outcome back from the frame, from its marks
// or from recorded service calls. Some checks take the frame as an argument while others, such as
// VerifyFrameVariables, work on CurFrame, so SetUp must point CurFrame at the frame first.
// Installed dialog services are global state and are emptied again in TearDown.
class PlotVariablesTest : public ::testing::Test {
protected:
  void SetUp() override {
    DataSet = AllocDataSet(nullptr, false);
    ASSERT_NE(DataSet, nullptr);
    // Room for two zones and five variables; the range test later fills both zones.
    ASSERT_TRUE(AllocDataSetArrays(DataSet, 2, 5, false));
    // Variables 0, 1, 3 and 4; 2 is disabled.
    const char *names[] = {"X", "Y", "", "Vel", "P"};
    // The variable number also indexes names, so entry 2 only keeps the positions aligned and is
    // never read.
    for (int32_t v : {0, 1, 3, 4}) {
      AddToSet(DataSet->EnabledVars, v, false);
      ASSERT_TRUE(SetVarName(DataSet, v, names[v]));
    }
    // Set by hand because the variables are enabled directly in the set. It spans the numbers 0 to
    // 4, including the disabled 2, and is not the count of enabled variables, which is 4.
    DataSet->NumVars = 5;
    Frame.DataSet = DataSet;
    Frame.FrameMode = Frame_TwoD;
    CurFrame = &Frame;
  }
  void TearDown() override {
    // The frame is a member and is destroyed after TearDown, so both pointers are cleared before
    // the data set is released. Emptying the services drops callbacks that refer to locals of the
    // finished test.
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
  // One bad variable resets both axes to the first two enabled ones. In the last case Y = 4 is
  // enabled, yet because X = 9 does not exist the pair becomes 0 and 1.
  const Case cases[] = {
      {0, 1, 0, 1, true},
      {2, 1, 0, 1, false},
      {9, 4, 0, 1, false},
  };
  for (const Case &c : cases) {
    Frame.TwoDAxis.XVar = c.X;
    Frame.TwoDAxis.YVar = c.Y;
    // The result is true when both variables were already usable and nothing was replaced.
    EXPECT_EQ(VerifyAxisVariables(&Frame), c.Unchanged);
    EXPECT_EQ(Frame.TwoDAxis.XVar, c.ExpectX);
    EXPECT_EQ(Frame.TwoDAxis.YVar, c.ExpectY);
  }
}

TEST_F(PlotVariablesTest, DisabledVectorAndContourVariables) {
  Frame.GlobalTwoDVector.UVar = 3;
  // Only the disabled V component is cleared to -1, while U keeps 3; one missing component is
  // enough to switch the vector layer off.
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
  FrameDialogServices_s services;
  // The counter is captured by reference, so these services may only be called while this test
  // body runs.
  services.LaunchContourVarDialog = [&] { launched++; };
  InstallFrameDialogServices(std::move(services));
  // With 0 and 1 taken by the axes, 2 disabled and 3 ruled out by its name, variable 4 is the one
  // left to choose.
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
  // Variable 0 is the X axis, 4 the contour variable and 3 the U component; 2 is used by none of
  // them, so it must leave all three marks unset.
  const Case cases[] = {{0, true, false, false},
                        {4, false, true, false},
                        {3, false, false, true},
                        {2, false, false, false}};
  for (const Case &c : cases) {
    // Cleared on each pass so that a mark set for the previous variable cannot be taken for this
    // one's.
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
  // Zone 0 has 3 x 2 points and uses the whole row; zone 1 has 3 x 1, so the last three zeros of
  // its row are never copied.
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
  // Both zones hold data already, but only zone 0 is active, so -40 and 50 from zone 1 must stay
  // out of the first range.
  Frame.ActiveFieldZones = AllocSet(false);
  AddToSet(Frame.ActiveFieldZones, 0, false);
  // The 5 is the slot in StyleVarMin and StyleVarMax that receives the range, the 4 is the data
  // set variable that is scanned.
  UpdateFrameVarRange(&Frame, 5, 4);
  EXPECT_EQ(Frame.StyleVarMin[5], -2.0);
  EXPECT_EQ(Frame.StyleVarMax[5], 9.5);
  AddToSet(Frame.ActiveFieldZones, 1, false);
  UpdateFrameVarRange(&Frame, 5, 4);
  EXPECT_EQ(Frame.StyleVarMin[5], -40.0);
  EXPECT_EQ(Frame.StyleVarMax[5], 50.0);
}

} // namespace

namespace {

// The redraw driver's services, recording what it asks for.
struct RecordedServices {
  std::vector<std::string> Calls;
  Boolean_t AnswerOk = true;
  int16_t Chosen = -1; // the user's choice; -1 keeps the preset
  Boolean_t NodeArraysFit = true, VectorArraysFit = true;

  // The callbacks capture this, so the object has to stay alive and in place for as long as they
  // are installed. The tests create one per case and replace the services on the next pass.
  FrameDialogServices_s Make() {
    FrameDialogServices_s s;
    s.LaunchContourVarDialog = [this] { Calls.push_back("launch contour variable dialog"); };
    s.SetContourVariable = [this](int16_t Var) { Calls.push_back("set " + std::to_string(Var)); };
    s.AskContourVariable = [this](int16_t *Var) {
      // Logged before the choice overwrites it, so the record shows the preset that the check
      // offered.
      Calls.push_back("ask with " + std::to_string(*Var));
      if (Chosen >= 0)
        *Var = Chosen;
      return AnswerOk;
    };
    s.AssignContourVariable = [this](int16_t Var) {
      Calls.push_back("assign " + std::to_string(Var));
    };
    s.AllocThreeDWorkArrays = [this](DataSet_s *, Boolean_t Node, Boolean_t Vector) {
      Calls.push_back(std::string("alloc") + (Node ? " node" : "") + (Vector ? " vector" : ""));
      // Node decides the answer if both flags are set; the calls expected below ask for one kind
      // at a time.
      return Boolean_t(Node ? NodeArraysFit : VectorArraysFit);
    };
    s.FreeThreeDWorkArrays = [this](DataSet_s *, Boolean_t Node, Boolean_t Vector) {
      Calls.push_back(std::string("free") + (Node ? " node" : "") + (Vector ? " vector" : ""));
    };
    s.SwitchToTwoD = [this] { Calls.push_back("frame mode 2D"); };
    s.HideVectorLayer = [this] { Calls.push_back("vector layer off"); };
    return s;
  }
};

TEST_F(PlotVariablesTest, MissingContourVariableIsSetOrAskedFor) {
  Frame.TwoDAxis.XVar = 0;
  Frame.TwoDAxis.YVar = 1;
  // Without Ask the replacement is set at once and the dialog is launched. With Ask the preset 4
  // is offered and whatever comes back is assigned, so choosing 3 gives "assign 3"; a cancelled
  // question assigns nothing and returns false.
  struct Case {
    Boolean_t Ask, AnswerOk;
    int16_t Chosen;
    Boolean_t Result;
    std::vector<std::string> Calls;
  } cases[] = {
      {false, true, -1, true, {"set 4", "launch contour variable dialog"}},
      {true, true, -1, true, {"ask with 4", "assign 4"}},
      {true, true, 3, true, {"ask with 4", "assign 3"}},
      {true, false, -1, false, {"ask with 4"}},
  };
  for (const Case &c : cases) {
    RecordedServices services;
    services.AnswerOk = c.AnswerOk;
    services.Chosen = c.Chosen;
    InstallFrameDialogServices(services.Make());
    // Back to the disabled variable on each pass, since the check may have put a replacement here.
    Frame.GlobalContour.Var = 2;
    EXPECT_EQ(VerifyContourVariable(true, c.Ask), c.Result) << c.Ask << c.AnswerOk;
    EXPECT_EQ(services.Calls, c.Calls) << c.Ask << c.AnswerOk;
  }
}

TEST_F(PlotVariablesTest, ThreeDScratchShortageDegradesTheFrame) {
  // The axis, vector and contour variables chosen below are all enabled, so no variable needs
  // replacing and the record holds only the scratch array calls.
  Frame.FrameMode = Frame_ThreeD;
  Frame.ThreeDAxis.XVar = 0;
  Frame.ThreeDAxis.YVar = 1;
  Frame.ThreeDAxis.ZVar = 3;
  Frame.GlobalContour.Var = 4;
  Frame.GlobalThreeDVector.UVar = 0;
  Frame.GlobalThreeDVector.VVar = 1;
  Frame.GlobalThreeDVector.WVar = 3;
  // Node arrays come first, and their failure frees them and leaves 3D without trying the vector
  // arrays. A vector failure frees only the vector arrays and keeps the frame in 3D. With the
  // vector layer off they are not requested, so VectorFit = false has no effect in the second
  // case.
  struct Case {
    Boolean_t NodeFit, VectorFit, ShowVector;
    std::vector<std::string> Calls;
    std::vector<std::string> Messages;
  } cases[] = {
      {true, true, true, {"alloc node", "alloc vector"}, {}},
      {true, false, false, {"alloc node"}, {}},
      {false,
       true,
       true,
       {"alloc node", "free node", "frame mode 2D"},
       {"Cannot allocate enough space for basic 3D scratch variables."}},
      {true,
       false,
       true,
       {"alloc node", "alloc vector", "free vector", "vector layer off"},
       {"Cannot allocate enough space for vector 3D scratch variables."}},
  };
  for (const Case &c : cases) {
    MessageRecorder messages;
    RecordedServices services;
    services.NodeArraysFit = c.NodeFit;
    services.VectorArraysFit = c.VectorFit;
    InstallFrameDialogServices(services.Make());
    // The recorded services only log "frame mode 2D" and "vector layer off" without touching the
    // frame, so FrameMode stays 3D for the next case and only this flag needs setting.
    Frame.FieldLayers.ShowVector = c.ShowVector;
    VerifyFrameVariables();
    EXPECT_EQ(services.Calls, c.Calls) << c.NodeFit << c.VectorFit << c.ShowVector;
    EXPECT_EQ(messages.Texts(), c.Messages) << c.NodeFit << c.VectorFit << c.ShowVector;
  }
}

} // namespace
