// Coordinate transforms of the current frame: linear, reversed and log
// axes, the frame-to-paper corners, the fit of the paper view, XY-map name
// codes and the reordering of XY-maps.
#include "engine/frame/Transform.h"

#include "MessageRecorder.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/VarNameAlt.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test adjusts a 2D frame whose grid area runs from 0.1 to 0.9 and whose X axis runs from 0
// to 10, then checks coordinates, map names or map order. Conversions read a transform computed
// beforehand, so a change to the frame takes effect only after SetupFrameTransform, or
// PrepareXYMapForDrawing for an XY map. The transform, the style and CurFrame are global, which is
// why TearDown resets them all.
class TransformTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitFactoryGlobalStyle();
    Frame.FrameMode = Frame_TwoD;
    Frame.TwoDAxes.GridArea = GridArea_s{0.1, 0.1, 0.9, 0.9};
    Frame.TwoDAxes.XDetail[0].RangeMin = 0.0;
    Frame.TwoDAxes.XDetail[0].RangeMax = 10.0;
    CurFrame = &Frame;
  }
  void TearDown() override {
    CurFrame = nullptr;
    ResetTransform();
    ResetStyleCore();
  }

  void AddMaps(int32_t Count) {
    for (int32_t i = 0; i < Count; i++) {
      auto map = std::make_unique<XYMapAttributes_s>();
      // The creation index is stored as the zone to act as an identity tag: MapOrder reads it back
      // to show where each map ended up.
      map->Assign.Zone = int16_t(i);
      Frame.XYMapAttributes.push_back(std::move(map));
    }
    // The count is kept apart from the vector and must match its size.
    Frame.NumXYMaps = Count;
  }
  std::vector<int> MapOrder() {
    std::vector<int> order;
    for (auto &map : Frame.XYMapAttributes)
      order.push_back(map->Assign.Zone);
    return order;
  }

  Frame_s Frame;
  MessageRecorder Messages;
};

TEST_F(TransformTest, GridToFrameOnLinearReversedAndLogAxes) {
  SetupFrameTransform();
  // The range of 10 covers 0.8 of the frame, so grid 5 lies at 0.1 + 0.8 * 5 / 10 = 0.5, which the
  // inverse below starts from.
  EXPECT_DOUBLE_EQ(TransformXCoord(CoordSys_Grid, CoordSys_Frame, 0.0), 0.1);
  EXPECT_DOUBLE_EQ(TransformXCoord(CoordSys_Grid, CoordSys_Frame, 10.0), 0.9);
  EXPECT_DOUBLE_EQ(TransformXCoord(CoordSys_Frame, CoordSys_Grid, 0.5), 5.0);

  Frame.TwoDAxes.XDetail[0].IsReversed = true;
  // Recomputed after every change to the axis; without this the conversions would still use the
  // unreversed axis.
  SetupFrameTransform();
  EXPECT_DOUBLE_EQ(TransformXCoord(CoordSys_Grid, CoordSys_Frame, 0.0), 0.9);

  Frame.TwoDAxes.XDetail[0].IsReversed = false;
  Frame.TwoDAxes.XDetail[0].CoordScale = 1;
  // From 1 to 1000 is three decades over a width of 0.8, so 10, one decade up, lies at 0.1 + 0.8 /
  // 3, about 0.367.
  Frame.TwoDAxes.XDetail[0].RangeMin = 1.0;
  Frame.TwoDAxes.XDetail[0].RangeMax = 1000.0;
  SetupFrameTransform();
  EXPECT_NEAR(TransformXCoord(CoordSys_Grid, CoordSys_Frame, 10.0), 0.1 + 0.8 / 3, 1e-12);
  EXPECT_NEAR(TransformXCoord(CoordSys_Frame, CoordSys_Grid, 0.1 + 0.8 / 3), 10.0, 1e-9);
  // Grid 0 counts as log10 = -150.
  EXPECT_NEAR(TransformXCoord(CoordSys_Grid, CoordSys_Frame, 0.0), 0.1 + 0.8 / 3 * -150, 1e-9);
}

TEST_F(TransformTest, FrameCornersOnPaperAndOffsets) {
  // The corners in the order X1, Y1, X2, Y2: frame (0, 0) lands on paper (1, 8) and frame (1, 1)
  // on (9, 2). The frame is therefore 8 wide and 6 high, and Y runs upward in the frame but
  // downward on paper.
  Frame.FrameLayout.Position = {1.0, 8.0, 9.0, 2.0};
  SetupFrameTransform();
  CoordSys_e system = CoordSys_Frame;
  double x = 0.0, y = 0.0;
  // The call converts x and y in place and also updates system to the one they are now in.
  TransformPoint(&system, CoordSys_Paper, &x, &y);
  EXPECT_EQ(system, CoordSys_Paper);
  EXPECT_DOUBLE_EQ(x, 1.0);
  EXPECT_DOUBLE_EQ(y, 8.0);
  EXPECT_DOUBLE_EQ(TransformXCoord(CoordSys_Frame, CoordSys_Paper, 1.0), 9.0);
  EXPECT_DOUBLE_EQ(TransformYCoord(CoordSys_Frame, CoordSys_Paper, 1.0), 2.0);
  // Frame offsets are inches from the lower-left corner, Y upward.
  EXPECT_DOUBLE_EQ(TransformYCoord(CoordSys_FrameOffset, CoordSys_Paper, 1.0), 7.0);
  // Half of the 6 inch height is 3; the factors below follow likewise, (2 - 8) / 1 = -6 with the
  // sign from the opposite Y directions.
  EXPECT_DOUBLE_EQ(TransformYCoord(CoordSys_Frame, CoordSys_FrameOffset, 0.5), 3.0);
  EXPECT_DOUBLE_EQ(GetYScaleFactor(CoordSys_Frame, CoordSys_Paper), -6.0);
  EXPECT_DOUBLE_EQ(GetYScaleFactor(CoordSys_Paper, CoordSys_FrameOffset), -1.0);
  EXPECT_DOUBLE_EQ(GetCoordSysAspect(CoordSys_Frame), 8.0 / 6.0);
  // 72 points to the inch times the 6 inch height is one whole frame, so frame units are measured
  // against the height here.
  EXPECT_DOUBLE_EQ(ConvertUnits(Units_Point, Units_Frame, 72.0 * 6.0), 1.0);
}

TEST_F(TransformTest, WideViewInSquareWorkAreaIsFittedByWidthAndCentredVertically) {
  WorkAreaMetrics.Width = 400;
  WorkAreaMetrics.Height = 400;
  GlobalStyle.Paper.ShowRuler = false;
  // The width decides the scale: 400 / 10 = 40 pixels per unit. The height then takes 5 * 40 = 200
  // pixels, and the 200 left over are split into 100 above and 100 below.
  GlobalStyle.Paper.RegionInWorkArea = {0.0, 0.0, 10.0, 5.0};
  SetupFrameTransform();
  EXPECT_DOUBLE_EQ(TransformXCoord(CoordSys_Paper, CoordSys_Screen, 0.0), 0.0);
  EXPECT_DOUBLE_EQ(TransformXCoord(CoordSys_Paper, CoordSys_Screen, 10.0), 400.0);
  EXPECT_DOUBLE_EQ(TransformYCoord(CoordSys_Paper, CoordSys_Screen, 0.0), 100.0);
  EXPECT_DOUBLE_EQ(TransformYCoord(CoordSys_Paper, CoordSys_Screen, 5.0), 300.0);
  // Going to the screen and back chains the grid, frame and paper steps in both directions, so an
  // error in any inverse would show here.
  EXPECT_DOUBLE_EQ(TransformXCoord(CoordSys_Screen, CoordSys_Grid,
                                   TransformXCoord(CoordSys_Grid, CoordSys_Screen, 3.0)),
                   3.0);
}

TEST_F(TransformTest, MapNameCodes) {
  AddMaps(1);
  // Axes are numbered from 0 in the map but from 1 in the expanded name, so 0 and 2 appear as 1
  // and 3.
  Frame.XYMapAttributes[0]->Assign.XAxis = 0;
  Frame.XYMapAttributes[0]->Assign.YAxis = 2;
  struct Case {
    const char *Name;
    const char *Expected;
  };
  // Codes ignore case and need their closing &. A backslash makes the next & literal and is itself
  // dropped; in "&&x#&" the first & stays as text and the second opens the code.
  const Case cases[] = {
      {"Map &X#& on &y#&", "Map 1 on 3"}, {"\\&X#&", "&X#&"},           {"&&x#&", "&1"},
      {"ends in &", "ends in &"},         {"ends in \\", "ends in \\"}, {"&X#", "&X#"},
  };
  for (const Case &c : cases) {
    // The name is a malloc string held by the map, so the previous one is freed before strdup
    // replaces it; on the first pass there may be none, which free accepts.
    std::free(Frame.XYMapAttributes[0]->Name);
    Frame.XYMapAttributes[0]->Name = strdup(c.Name);
    char *expanded = ExpandXYMapName(&Frame, 0);
    ASSERT_NE(expanded, nullptr) << c.Name;
    EXPECT_STREQ(expanded, c.Expected) << c.Name;
    std::free(expanded);
  }
  std::free(Frame.XYMapAttributes[0]->Name);
  // A map without a name expands to a null pointer, not to an empty string, so callers have to
  // allow for it.
  Frame.XYMapAttributes[0]->Name = nullptr;
  EXPECT_EQ(ExpandXYMapName(&Frame, 0), nullptr);
}

TEST_F(TransformTest, VariableCodesNameEveryAliasAndFollowTheDependency) {
  DataSet_s *dataSet = AllocDataSet(nullptr, false);
  ASSERT_NE(dataSet, nullptr);
  ASSERT_TRUE(AllocDataSetArrays(dataSet, 1, 2, false));
  for (int32_t v : {0, 1})
    AddToSet(dataSet->EnabledVars, v, false);
  ASSERT_TRUE(SetVarName(dataSet, 0, "X"));
  ASSERT_TRUE(AddNameAlias(dataSet->VarNames, 0, "Dist"));
  ASSERT_TRUE(SetVarName(dataSet, 1, "P"));
  Frame.DataSet = dataSet;
  AddMaps(1);
  XYMapAttributes_s &map = *Frame.XYMapAttributes[0];
  map.Assign.XAxisVar = 0;
  map.Assign.YAxisVar = 1;
  map.Name = strdup("&DV& vs &iv&");
  char *expanded = ExpandXYMapName(&Frame, 0);
  EXPECT_STREQ(expanded, "P vs X;Dist");
  std::free(expanded);
  // The dependency swaps the roles: &DV& now names the X axis variable with its alias, and &iv&
  // names P.
  map.Assign.FunctionDependency = 1;
  expanded = ExpandXYMapName(&Frame, 0);
  EXPECT_STREQ(expanded, "X;Dist vs P");
  std::free(expanded);
  // Detached first because the frame outlives the data set released on the next line.
  Frame.DataSet = nullptr;
  DeallocDataSet(&dataSet);
}

TEST_F(TransformTest, CurrentXYAxesFollowTheActiveMaps) {
  Frame.FrameMode = Frame_XY;
  AddMaps(2);
  // Map 0 uses axes X1 and Y3 and is the only active map; map 1 uses X0 but stays inactive, so X0
  // is used without being active.
  Frame.XYMapAttributes[0]->Assign.XAxis = 1;
  Frame.XYMapAttributes[0]->Assign.YAxis = 3;
  Frame.XYMapAttributes[1]->Assign.XAxis = 0;
  Frame.ActiveXYMaps = AllocSet(false);
  AddToSet(Frame.ActiveXYMaps, 0, false);
  EXPECT_TRUE(XYMapUsesAxis('X', 0));
  EXPECT_FALSE(XYMapAxisIsActive('X', 0, nullptr));
  int32_t map = -1;
  EXPECT_TRUE(XYMapAxisIsActive('Y', 3, &map));
  EXPECT_EQ(map, 0);
  int16_t x = -1, y = -1;
  ASSERT_TRUE(SelectFirstActiveXYAxes(&x, &y));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 3);
  // An axis no active map uses falls back to the first used one.
  SetCurrentXYAxis('X', 0);
  EXPECT_EQ(CurrentXAxis, 1);
  Frame.XYAxes.XDetail[1].RangeMax = 4.0;
  Frame.XYAxes.GridArea = GridArea_s{0.0, 0.0, 1.0, 1.0};
  // Sets up the transform from this map's own axes: X axis 1 now ends at 4 and the grid area fills
  // the frame, so grid 2 lies at 0.5.
  PrepareXYMapForDrawing(Frame.XYMapAttributes[0].get());
  EXPECT_DOUBLE_EQ(TransformXCoord(CoordSys_Grid, CoordSys_Frame, 2.0), 0.5);
  RemoveFromSet(Frame.ActiveXYMaps, 0);
  EXPECT_FALSE(SelectFirstActiveXYAxes(&x, &y));
}

TEST_F(TransformTest, ShiftingMapsKeepsTheirOrderAndActiveFlags) {
  AddMaps(5);
  Frame.ActiveXYMaps = AllocSet(false);
  // The active flag belongs to the map, not to the position, so it must follow map 3 to position
  // 1.
  AddToSet(Frame.ActiveXYMaps, 3, false);
  Set_pa maps = AllocSet(false);
  AddToSet(maps, 1, false);
  AddToSet(maps, 3, false);
  ASSERT_TRUE(ShiftXYMaps(maps, false));
  EXPECT_EQ(MapOrder(), (std::vector<int>{1, 3, 0, 2, 4}));
  EXPECT_TRUE(InSet(Frame.ActiveXYMaps, 1));
  EXPECT_FALSE(InSet(Frame.ActiveXYMaps, 3));

  // The set holds positions, not maps. After the first shift positions 1 and 3 hold maps 3 and 2,
  // so those two go to the end in that order.
  ASSERT_TRUE(ShiftXYMaps(maps, true));
  EXPECT_EQ(MapOrder(), (std::vector<int>{1, 0, 4, 3, 2}));

  // Five maps have positions 0 to 4, so one bad member makes the whole shift fail, although 1 and
  // 3 are valid.
  AddToSet(maps, 5, false);
  EXPECT_FALSE(ShiftXYMaps(maps, false));
  ClearSet(maps);
  EXPECT_FALSE(ShiftXYMaps(maps, false));
  EXPECT_EQ(Messages.Texts(),
            (std::vector<std::string>{"One or more maps to shift are not available",
                                      "No maps to shift"}));
  DeallocSet(&maps);
  // The arguments are a position, then where the moved item came from and went to. Moving 3 to 1
  // pushes 1 up to 2; moving 1 to 3 pulls 2 down to 1, and 4 lies outside the moved span.
  EXPECT_EQ(RenumberAfterMove(3, 3, 1), 1);
  EXPECT_EQ(RenumberAfterMove(1, 3, 1), 2);
  EXPECT_EQ(RenumberAfterMove(2, 1, 3), 1);
  EXPECT_EQ(RenumberAfterMove(4, 1, 3), 4);
}

} // namespace
