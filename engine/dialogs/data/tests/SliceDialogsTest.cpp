// Extract Slice and its two entry dialogs on a 2 x 2 x 2 block in a 3D
// frame: the plane from three points or an origin and normal, the planes of
// constant X, Y or Z, the rotation buttons and the position scales.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/data/DataPredicates.h"
#include "engine/dialogs/data/SliceDialogs.h"

#include <cmath>
#include <fstream>

namespace slice_test {

constexpr unsigned SliceItem = 3281;
constexpr int ArbitraryRadio = 1869, ConstY = 1871, XField = 1875, YField = 1879, XScale = 1877,
              PointsButton = 1886, NormalButton = 1887, RotateBox = 1892;
// The buttons of the rotate box: about X +, X -, Y +, Y -, Z +, Z -.
constexpr int RotateZPlus = 4, RotateZMinus = 5;

class SliceDialogsTest : public EngineDialogTest {
protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    WriteText(Root / "block.dat", "VARIABLES = \"X\" \"Y\" \"Z\" \"P\"\n"
                                  "ZONE T=\"block\" I=2, J=2, K=2, F=POINT\n"
                                  "0 0 0 1\n1 0 0 2\n0 1 0 3\n1 1 0 4\n"
                                  "0 0 1 5\n1 0 1 6\n0 1 1 7\n1 1 1 8\n");
    Run("$!READDATASET '\"block.dat\"'\n$!FRAMEMODE = THREED\n");
  }
  void TearDown() override {
    for (int32_t n : {63, 64, 67})
      DlgDrop(MakeControlId(static_cast<uint32_t>(n), 0, 0));
    ResetSliceDialogs();
    EngineDialogTest::TearDown();
  }

  void Run(const std::string &Text) { RunMacroText("#!MC 750\n" + Text); }

  win::testing::Driver Open() {
    ChooseMenuCommand(SliceItem);
    return Dialog(67);
  }

  static XYZ_s Origin() { return CurFrame->GlobalThreeD.Slice.Origin; }
  static XYZ_s Normal() { return CurFrame->GlobalThreeD.Slice.Normal; }
};

testing::AssertionResult Near(const XYZ_s &A, double X, double Y, double Z) {
  if (std::fabs(A.X - X) < 1e-9 && std::fabs(A.Y - Y) < 1e-9 && std::fabs(A.Z - Z) < 1e-9)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << A.X << ", " << A.Y << ", " << A.Z << ")";
}

TEST_F(SliceDialogsTest, ThreePointsGiveTheOriginAndNormalOrTheTriangleMessage) {
  ASSERT_TRUE(HasActiveVolumeZone());
  win::testing::Driver slice = Open();
  EXPECT_EQ(slice.Caption(), "Extract Slice");
  slice.Screenshot("extract-slice");
  struct Case {
    const char *Name;
    double Points[3][3]; // points 1, 2, 3 as (x, y, z)
    std::vector<std::string> Boxes;
    XYZ_s Origin, Normal;
  };
  const Case cases[] = {
      {"on a line",
       {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
       {"The three points do not form a triangle"},
       {0, 0, 0},
       {0, 0, 1}},
      {"a triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {0, 1, 0}, {0, 0, 1}},
  };
  for (const Case &c : cases) {
    Recorder->Boxes.clear();
    slice.Click(PointsButton);
    win::testing::Driver points = Dialog(63);
    EXPECT_EQ(points.Caption(), "Enter Three Points");
    for (int row = 0; row < 3; row++)
      for (int p = 0; p < 3; p++)
        points.Type(1819 + 3 * row + p, std::to_string(c.Points[p][row]));
    if (c.Boxes.empty())
      points.Screenshot("enter-three-points");
    points.Click(win::IDOK);
    EXPECT_EQ(BoxTexts(), c.Boxes) << c.Name;
    EXPECT_EQ(DlgIsUp(MakeControlId(63, 0, 0)), !c.Boxes.empty()) << c.Name;
    EXPECT_TRUE(Near(Origin(), c.Origin.X, c.Origin.Y, c.Origin.Z)) << c.Name;
    EXPECT_TRUE(Near(Normal(), c.Normal.X, c.Normal.Y, c.Normal.Z)) << c.Name;
    if (!c.Boxes.empty())
      points.Click(win::IDCANCEL);
  }
  EXPECT_EQ(slice.Text(YField), "1");
}

TEST_F(SliceDialogsTest, ConstantYForcesTheNormalBackAtEveryRefresh) {
  win::testing::Driver slice = Open();
  slice.Click(ConstY);
  EXPECT_TRUE(Near(Normal(), 0, 1, 0));
  EXPECT_TRUE(slice.Enabled(YField));
  for (int off : {XField, 1882, PointsButton, NormalButton, 1900})
    EXPECT_FALSE(slice.Enabled(off)) << off;
  for (int command = 1893; command <= 1898; command++)
    EXPECT_FALSE(slice.ToolButtonEnabled(RotateBox, command)) << command;
  Run("$!GLOBALTHREED SLICE {NORMAL {X = 1 Y = 0 Z = 0}}\n$!ACTIVEFIELDZONES = [1]\n");
  EXPECT_TRUE(Near(Normal(), 0, 1, 0));
  slice.Click(ArbitraryRadio);
  EXPECT_TRUE(slice.Enabled(PointsButton));
  EXPECT_TRUE(slice.ToolButtonEnabled(RotateBox, 1897));
  EXPECT_TRUE(Near(Normal(), 0, 1, 0)) << "Arbitrary keeps the normal";
}

TEST_F(SliceDialogsTest, RotatingByTheStepAndBackReturnsTheNormal) {
  Run("$!GLOBALTHREED SLICE {NORMAL {X = 0.6 Y = 0.8 Z = 0}}\n");
  win::testing::Driver slice = Open();
  slice.ClickToolButton(RotateBox, RotateZPlus);
  const XYZ_s turned = Normal();
  EXPECT_NEAR(std::atan2(turned.Y, turned.X) - std::atan2(0.8, 0.6), -5 * M_PI / 180, 1e-9)
      << "a 5 degree step";
  slice.ClickToolButton(RotateBox, RotateZMinus);
  EXPECT_TRUE(Near(Normal(), 0.6, 0.8, 0));

  double alongZ[3] = {0, 0, 1};
  RotateSliceNormal('Z', 0.3, alongZ);
  EXPECT_TRUE(Near((XYZ_s{alongZ[0], alongZ[1], alongZ[2]}), 0, 0, 1));

  // A zero scale factor leaves no direction to turn: the normal stays.
  Run("$!GLOBALTHREED AXISSCALEFACT {Y = 0}\n");
  ASSERT_EQ(CurFrame->GlobalThreeD.AxisScaleFact.Y, 0.0);
  slice.ClickToolButton(RotateBox, RotateZPlus);
  EXPECT_TRUE(Near(Normal(), 0.6, 0.8, 0));
}

// The six rotate buttons each show a turn about their axis, one way or the
// other.
TEST_F(SliceDialogsTest, EachRotateButtonShowsItsTurn) {
  win::testing::Driver slice = Open();
  const auto faces = win::testing::ToolButtonFaces(slice.Item(RotateBox));
  EXPECT_EQ(faces.size(), 6u);
  EXPECT_EQ(win::testing::AlikeFaces(faces), std::vector<std::string>{});
  EXPECT_EQ(win::testing::ToolButtonsWithoutPicture(slice.Item(RotateBox)), std::vector<int>{});
  slice.Screenshot("extract-slice-rotate");
}

TEST_F(SliceDialogsTest, ScalePositionsAreShareOfTheAxisRangeAndAFlatRangeStaysAtItsMinimum) {
  // The scale reads the axis record; a 3D axis command would fit a range
  // this far beyond the data back to the data's axis box.
  CurFrame->ThreeDAxes.XDetail[0].RangeMin = 0;
  CurFrame->ThreeDAxes.XDetail[0].RangeMax = 10;
  win::testing::Driver slice = Open();
  for (int i = 0; i < 5; i++)
    slice.Click(XScale); // a page of 10 toward the middle each
  EXPECT_TRUE(Near(Origin(), 5, 0, 0));
  EXPECT_EQ(slice.Text(XField), "5");
  EXPECT_EQ(slice.Text(1919), "50");

  slice.Type(XField, "20"); // beyond the range: the scale stops at 100
  slice.Click(YField);
  EXPECT_EQ(slice.Text(1919), "100");

  // A flat range (the axis commands refuse one, but the record can hold one).
  CurFrame->ThreeDAxes.XDetail[0].RangeMin = CurFrame->ThreeDAxes.XDetail[0].RangeMax = 2;
  slice.Type(XField, "2");
  slice.Click(YField);
  EXPECT_EQ(slice.Text(1919), "0");
  slice.Click(XScale);
  EXPECT_TRUE(Near(Origin(), 2, 0, 0));
}

TEST_F(SliceDialogsTest, OriginAndNormalDialogRefusesAZeroNormal) {
  win::testing::Driver slice = Open();
  slice.Click(NormalButton);
  win::testing::Driver normal = Dialog(64);
  EXPECT_EQ(normal.Caption(), "Enter Slice Origin and Normal");
  EXPECT_EQ(normal.Text(1842), "1");
  normal.Screenshot("slice-origin-normal");
  for (int id : {1838, 1840, 1842})
    normal.Type(id, "0");
  normal.Type(1837, "0.5");
  normal.Click(win::IDOK);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The slice normal must not be zero"});
  EXPECT_TRUE(DlgIsUp(MakeControlId(64, 0, 0)));
  EXPECT_TRUE(Near(Normal(), 0, 0, 1));
  EXPECT_TRUE(Near(Origin(), 0, 0, 0));
  normal.Type(1840, "2");
  normal.Click(win::IDOK);
  EXPECT_FALSE(DlgIsUp(MakeControlId(64, 0, 0)));
  EXPECT_TRUE(Near(Normal(), 0, 2, 0));
  EXPECT_TRUE(Near(Origin(), 0.5, 0, 0));
  EXPECT_EQ(slice.Text(XField), "0.5");
}

TEST_F(SliceDialogsTest, TheDialogGoesWithTheVolumeFrame) {
  Open();
  Run("$!FRAMEMODE = TWOD\n");
  EXPECT_FALSE(DlgExists(MakeControlId(67, 0, 0)));
}

} // namespace slice_test
