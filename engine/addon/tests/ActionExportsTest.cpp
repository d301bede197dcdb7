// The action exports on a started engine: the checks that end the process
// (in parameter order, with their texts), the argument conversions the
// exports make before the action (frame sizes, the group-select command,
// the ASCII precision), and the silent refusal to save a layout whose data
// lives only in memory.
#include "engine/addon/ActionExports.h"

#include "StartedEngineFixture.h"
#include "TestSupport.h"
#include "engine/action/PickActions.h"
#include "engine/data/DataSet.h"
#include "engine/frame/FrameStack.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <limits>

namespace action_exports_test {
namespace {

using testsupport::ReadFile;

// Two frames without data under a 2D frame with a 3 x 3 zone of X and Y.
constexpr const char *ThreeFrames = "$!CREATENEWFRAME\n"
                                    "$!CREATENEWFRAME\n"
                                    "$!CREATERECTANGULARZONE IMAX=3 JMAX=3 KMAX=1\n"
                                    "$!FRAMEMODE = TWOD\n";

using ActionExportsTest = StartedEngineTest;
using ActionExportsDeathTest = StartedEngineTest;

TEST_F(ActionExportsDeathTest, BadArgumentsEndTheProcessWithTheirCheck) {
  StartOn(ThreeFrames);
  ASSERT_EQ(FrameStackTop + 1, 3);
  ASSERT_NE(CurFrame->DataSet, nullptr);
  ExpectEachStops({
      {"frame 0", [] { ZynUtilFramePush(0); }, "Assertion: 1 <= FrameNum && FrameNum <= 3"},
      {"frame 4", [] { ZynUtilFramePop(4); }, "Assertion: 1 <= FrameNum && FrameNum <= 3"},
      {"collect and dig", [] { ZynUtilPickAtPosition(1, 1, 1, 1); },
       "Explanation: Only one of CollectingObjects or DiggingForObjects can be TRUE"},
      {"digging 2", [] { ZynUtilPickAtPosition(1, 1, 0, 2); },
       "Explanation: Invalid DiggingForObjects argument"},
      {"all axes", [] { ZynUtilPickAddAll(PickObject_Axis); },
       "Function: ZynUtilPickAddAll\nExplanation: Invalid object type argument"},
      // The report keeps 511 characters: this assertion fills them.
      {"pointer style 4", [] { ZynUtilPickShift(1, 1, 4); },
       "Assertion: PointerStyle == PointerStyle_AllDirections ||"},
      // A number that is none, or beyond the interface's largest double.
      {"level not a number",
       [] {
         const double levels[] = {1, std::numeric_limits<double>::quiet_NaN(), 3};
         ZynUtilContourLevelNew(3, levels, 0);
       },
       "Assertion: isfinite(RawData[1])\nFunction: ZynUtilContourLevelNew\n"
       "Explanation: Invalid RawData argument."},
      {"shift by 1e300", [] { ZynUtilPickShift(0, 1e300, 3); },
       "Assertion: -1e+150 <= Y && Y <= 1e+150\nFunction: ZynUtilPickShift\n"
       "Explanation: Invalid Y argument."},
      {"range backwards", [] { ZynUtilStreamtraceDeleteRange(3, 2); }, "Assertion: Start <= End"},
      {"range from 0", [] { ZynUtilStreamtraceDeleteRange(0, 5); }, "Assertion: 1 <= Start"},
      {"wild colour map", [] { ZynUtilColorMapCopyStandard(4); },
       "Explanation: Invalid color map argument."},
      {"no contour variable", [] { ZynUtilContourLevelReset(5); },
       "Assertion: VarIsValid(CurFrame->GlobalContour.Var)"},
      {"levels before the variable", [] { ZynUtilContourLevelReset(0); },
       "Explanation: Invalid NumEntries argument"},
      {"ASCII precision 51",
       [] { ZynUtilWriteDataSet("a.plt", 1, 1, 1, 1, nullptr, nullptr, 0, 0, 51); },
       "Explanation: Invalid ASCII precision argument."},
      // The whole precision is checked, not its low 16 bits (65536 + 10).
      {"ASCII precision over 16 bits",
       [] { ZynUtilWriteDataSet("a.plt", 1, 1, 1, 1, nullptr, nullptr, 0, 0, 65546); },
       "Explanation: Invalid ASCII precision argument."},
      {"smoothing weight 0.96", [] { ZynUtilSmooth(1, 1, 1, 0.96, 0); },
       "Assertion: 1.17549e-38 <= SmoothWeight && SmoothWeight <= 0.95"},
      {"AXISFIT Y 2 in 2D", [] { ZynUtilViewAxisFit('Y', 2); },
       "Explanation: invalid AxisNum argument"},
      {"lower-case axis", [] { ZynUtilViewAxisFit('x', 1); }, "Explanation: Invalid Axis argument"},
      {"IMax 1 with JMax 2", [] { ZynUtilCreateRectangularZone(1, 2, 1, 0, 0, 0, 1, 1, 1, 255); },
       "Assertion: IMPLICATION(IMax == 1, JMax == 1)"},
      {"801 colours", [] { ZynUtilRawColorMap(801, nullptr, nullptr, nullptr); },
       "Explanation: Invalid number of RGB values."},
      {"type 0", [] { ZynUtilCreateSimpleXYZone(1, nullptr, nullptr, 0); },
       "Explanation: Invalid X point values argument."},
  });
}

TEST_F(ActionExportsDeathTest, ContourChecksLookForTheDataSetBeforeTheArguments) {
  StartOn("");
  ASSERT_EQ(CurFrame->DataSet, nullptr);
  ExpectEachStops({{"reset without data", [] { ZynUtilContourLevelReset(5); },
                    "Assertion: VALID_REF(CurFrame->DataSet)"}});
}

TEST_F(ActionExportsTest, FramePushAcceptsTheLastFrame) {
  StartOn(ThreeFrames);
  Frame_s *bottom = FrameStack[0];
  EXPECT_TRUE(ZynUtilFramePush(3));
  EXPECT_NE(CurFrame, bottom);
}

// A supplied frame size below a quarter inch is raised to it.
TEST_F(ActionExportsTest, NewFrameIsAtLeastAQuarterInch) {
  StartOn("");
  ASSERT_TRUE(ZynUtilFrameCreateNew(1, 1, 1, 0.1, 0));
  const Rect_s &box = CurFrame->FrameLayout.Position;
  EXPECT_DOUBLE_EQ(box.X2 - box.X1, 0.25);
  EXPECT_DOUBLE_EQ(box.Y1 - box.Y2, 0.25);
  EXPECT_DOUBLE_EQ(box.X1, 1.0);
}

TEST(PickAddAllInRectCommand, SelectionWordThenTheFilterUnchanged) {
  EXPECT_EQ(PickAddAllInRectCommand(1, 1, 3, 3, PickObject_Text, nullptr),
            "$!PICK ADDALLINRECT X1=1 Y1=1 X2=3 Y2=3 SELECTTEXT = TRUE ");
  EXPECT_EQ(PickAddAllInRectCommand(0.5, 2, 4.25, 6, PickObject_Geom, "GEOMFILTER = CIRCLE"),
            "$!PICK ADDALLINRECT X1=0.5 Y1=2 X2=4.25 Y2=6 SELECTGEOMS = TRUE GEOMFILTER = CIRCLE");
}

// The group selection runs as a macro command that reaches the pick layer
// with the rectangle and the kind; the axes' grid area is accepted here.
TEST_F(ActionExportsTest, GroupSelectionReachesThePickLayerAsItsCommand) {
  StartOn("");
  std::vector<PickSelectSpec_s> asked;
  PickServices_s pick;
  pick.PickAddAllInRect = [&](const PickSelectSpec_s &Spec, Boolean_t) {
    asked.push_back(Spec);
    return Boolean_t(true);
  };
  PickServices_s old = InstallPickServices(pick);
  EXPECT_TRUE(ZynUtilPickAddAllInRect(1, 1, 3, 3, PickObject_Text, nullptr));
  EXPECT_TRUE(ZynUtilPickAddAllInRect(1, 1, 3, 3, PickObject_Axis, nullptr));
  InstallPickServices(old);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_TRUE(asked[0].SelectText);
  EXPECT_FALSE(asked[0].SelectGeoms);
  EXPECT_DOUBLE_EQ(asked[0].X1, 1);
  EXPECT_DOUBLE_EQ(asked[0].Y2, 3);
  EXPECT_TRUE(asked[1].SelectGridArea);
  EXPECT_TRUE(ZynUtilPickDeselectAll()); // also on an empty list
}

TEST_F(ActionExportsTest, LayoutOfUnsavedDataIsRefusedSilentlyAndPrecision50Writes) {
  StartOn(ThreeFrames);
  ASSERT_TRUE(CurFrame->DataSet->RequiresSaving);
  EXPECT_FALSE(ZynUtilSaveLayout("plot.lay", 0));
  EXPECT_FALSE(std::filesystem::exists(Root / "plot.lay"));
  EXPECT_TRUE(Errors().empty());
  EXPECT_TRUE(ZynUtilWriteDataSet("data.dat", 1, 1, 1, 1, nullptr, nullptr, 0, 0, 50));
  EXPECT_NE(ReadFile((Root / "data.dat").string()).find("ZONE"), std::string::npos);
  EXPECT_TRUE(ZynUtilWriteDataSet("data.plt", 1, 1, 1, 1, nullptr, nullptr, 1, 0, 65546));
  EXPECT_FALSE(CurFrame->DataSet->RequiresSaving);
  EXPECT_TRUE(ZynUtilSaveLayout("plot.lay", 0));
  EXPECT_TRUE(std::filesystem::exists(Root / "plot.lay"));
}

} // namespace
} // namespace action_exports_test
