// Tests of the axis iteration and of the placement of a new XY axis.
#include "engine/frame/AxisIteration.h"

#include "engine/base/Set.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Walks the axes of one frame through NextActiveAxis and checks where FindFreeXYAxisPosition puts
// a new XY axis. The fixture makes its own Frame the current one, since the functions under test
// take no frame argument. AddMap gives the frame XY maps that use chosen axes, and Walk turns an
// iteration into a string such as "X0 X2 Y1 " that a test can compare in one go.
class AxisIterationTest : public ::testing::Test {
protected:
  void SetUp() override {
    CurFrame = &Frame;
    Frame.ActiveXYMaps = AllocSet(false);
  }
  void TearDown() override {
    DisposeFrameContents(&Frame);
    ResetFrameCore();
  }

  // A map drawn against X axis XAxis and Y axis YAxis.
  void AddMap(int16_t XAxis, int16_t YAxis, Boolean_t Active) {
    auto Map = std::make_unique<XYMapAttributes_s>();
    Map->Assign.XAxis = XAxis;
    Map->Assign.YAxis = YAxis;
    // The new map's index is the count before it is raised, so this has to come before
    // NumXYMaps++.
    if (Active)
      AddToSet(Frame.ActiveXYMaps, Frame.NumXYMaps, false);
    Frame.XYMapAttributes.push_back(std::move(Map));
    Frame.NumXYMaps++;
  }

  std::string Walk(Boolean_t Descending, Boolean_t SkipHidden, Boolean_t ActiveOnly) {
    std::string Order;
    // A letter of -1 asks for the first axis; after that the pair from the previous call is handed
    // back in to get the next.
    char Letter = -1;
    int32_t Number = 0;
    while (NextActiveAxis(&Letter, &Number, Descending, SkipHidden, ActiveOnly)) {
      Order += Letter;
      if (Frame.FrameMode == Frame_XY)
        Order += std::to_string(Number);
      Order += ' ';
    }
    return Order;
  }

  Frame_s Frame;
};

TEST_F(AxisIterationTest, OrderByMode) {
  Frame.FrameMode = Frame_ThreeD;
  EXPECT_EQ(Walk(false, false, true), "X Y Z ");
  Frame.FrameMode = Frame_TwoD;
  // Descending order makes no difference outside XY mode: X still comes before Y.
  EXPECT_EQ(Walk(true, false, true), "X Y ");
  Frame.FrameMode = Frame_Sketch;
  Frame.SketchAxes.XDetail[0].ShowAxis = false;
  Frame.SketchAxes.YDetail[0].ShowAxis = false;
  EXPECT_EQ(Walk(false, true, true), "");
  Frame.FrameMode = Frame_Empty;
  EXPECT_EQ(Walk(false, false, true), "");
}

TEST_F(AxisIterationTest, XYAxesOfTheMaps) {
  Frame.FrameMode = Frame_XY;
  AddMap(0, 1, true);
  AddMap(2, 1, true);
  AddMap(3, 4, false);
  // Y1 serves two maps but is listed once; X3 and Y4 belong to the inactive third map and appear
  // when ActiveOnly is off.
  EXPECT_EQ(Walk(false, false, true), "X0 X2 Y1 ");
  EXPECT_EQ(Walk(true, false, true), "Y1 X2 X0 ");
  EXPECT_EQ(Walk(false, false, false), "X0 X2 X3 Y1 Y4 ");
  Frame.XYAxes.XDetail[2].ShowAxis = false;
  EXPECT_EQ(Walk(false, true, true), "X0 Y1 ");
}

TEST_F(AxisIterationTest, PreciseGridOfTheMode) {
  Frame.FrameMode = Frame_XY;
  EXPECT_EQ(GetCurrentPreciseGrid(), &Frame.XYAxes.PreciseGrid);
  Frame.FrameMode = Frame_ThreeD;
  EXPECT_EQ(GetCurrentPreciseGrid(), nullptr);
}

TEST_F(AxisIterationTest, NewXYAxisGoesToTheFirstFreePlace) {
  Frame.FrameMode = Frame_XY;
  AddMap(0, 0, true);
  AddMap(1, 0, true);
  Frame.XYAxes.GridArea = GridArea_s{0.1, 0.1, 0.9, 0.9};
  Frame.XYAxes.XDetail[0].AxisPosition = 0.1;
  Frame.XYAxes.XDetail[1].AxisPosition = 0.1;
  EXPECT_TRUE(FindFreeXYAxisPosition('X', 1));
  // Axis 0 holds the low edge at 0.1, so axis 1 moves to the opposite edge.
  EXPECT_DOUBLE_EQ(Frame.XYAxes.XDetail[1].AxisPosition, 0.9);

  // Both edges taken on an area reaching 0.96: between the area's ends.
  AddMap(2, 0, true);
  AddMap(3, 0, true);
  Frame.XYAxes.GridArea = GridArea_s{0.1, 0.03, 0.9, 0.96};
  Frame.XYAxes.XDetail[0].AxisPosition = 0.03;
  Frame.XYAxes.XDetail[1].AxisPosition = 0.96;
  Frame.XYAxes.XDetail[2].AxisPosition = 0.03;
  EXPECT_TRUE(FindFreeXYAxisPosition('X', 2));
  // The area is 0.96 - 0.03 = 0.93 high, and 0.2325 is a quarter of that.
  EXPECT_DOUBLE_EQ(Frame.XYAxes.XDetail[2].AxisPosition, 0.2325);
  Frame.XYAxes.XDetail[3].AxisPosition = 0.96;
  EXPECT_TRUE(FindFreeXYAxisPosition('X', 3));
  // With the quarter taken by axis 2, the next place is half of 0.93.
  EXPECT_DOUBLE_EQ(Frame.XYAxes.XDetail[3].AxisPosition, 0.465);

  // Room beyond an area that ends below 0.95.
  Frame.XYAxes.GridArea = GridArea_s{0.1, 0.1, 0.8, 0.8};
  Frame.XYAxes.YDetail[0].AxisPosition = 0.1;
  Frame.XYAxes.YDetail[2].AxisPosition = 0.8;
  Frame.XYAxes.YDetail[1].AxisPosition = 0.1;
  AddMap(0, 2, true);
  AddMap(0, 1, true);
  EXPECT_TRUE(FindFreeXYAxisPosition('Y', 1));
  // Axes 0 and 2 hold 0.1 and 0.8, so axis 1 goes 0.05 beyond the upper end.
  EXPECT_DOUBLE_EQ(Frame.XYAxes.YDetail[1].AxisPosition, 0.85);
  EXPECT_FALSE(FindFreeXYAxisPosition('Z', 0));
}

} // namespace
