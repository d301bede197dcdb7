// Extracting points along a geometry that the user picked: the macro picks
// a line geometry at its paper position and extraction reads the pick list
// the interaction keeps; with nothing or a text picked it refuses.
#include "InteractFixture.h"

#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/frame/Redraw.h"
#include "engine/text/TextDrawing.h"

#include <string>
#include <vector>

namespace {

// The fixture puts a zone, a line geometry and a text into one drawn frame, so a test can pick
// either annotation by macro and then run the same extraction on whatever the pick list holds.
class ExtractFromPickTest : public InteractTest {
protected:
  void SetUp() override {
    InteractTest::SetUp();
    WriteZone();
    // A line at grid Y = 1 from X = 0 to 4, and a text far from it.
    StartWith("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
              "$!FIELDLAYERS SHOWMESH = NO\n"
              "$!ATTACHGEOM POSITIONCOORDSYS = GRID GEOMTYPE = LINESEGS "
              "XYZPOS { X = 0 Y = 1 } RAWDATA\n1\n2\n0 0\n4 0\n"
              "$!ATTACHTEXT XYPOS { X = 5 Y = 95 } TEXT = 'Label'\n");
    ASSERT_TRUE(RedrawFrame(true, false, false, false));
    // PickAtGrid converts through the current frame's transform, so it must be set up before a
    // test asks for a pick position.
    SetupFrameTransform();
  }
  // The pick command at a grid position.
  static std::string PickAtGrid(double X, double Y) {
    return "$!PICK ADD X = " + std::to_string(TransformXCoord(CoordSys_Grid, CoordSys_Paper, X)) +
           " Y = " + std::to_string(TransformYCoord(CoordSys_Grid, CoordSys_Paper, Y)) + "\n";
  }
  static std::vector<double> Values(int32_t Zone, int32_t Var) {
    const FieldData_s *data = GetFieldDataPtr(CurFrame->DataSet, Zone, Var);
    std::vector<double> v;
    int32_t i = 0, j = 0, k = 0;
    if (!data || !GetZoneIndicies(CurFrame->DataSet, Zone, &i, &j, &k))
      return v;
    for (int32_t n = 0; n < i; n++)
      v.push_back(GetFieldDataValue(data, n));
    return v;
  }
  static constexpr const char *Extract =
      "$!EXTRACTFROMGEOM EXTRACTLINEPOINTSONLY = NO NUMPTS = 3\n";
};

TEST_F(ExtractFromPickTest, PointsAlongThePickedLine) {
  ASSERT_TRUE(Run(PickAtGrid(2.2, 1)));
  ASSERT_EQ(NumPickObjects, 1);
  ASSERT_EQ(PickObjects[0].ObjectType, PickObject_Geom);
  ASSERT_TRUE(Run(Extract)) << ::testing::PrintToString(MessageTexts());
  ASSERT_EQ(CurFrame->DataSet->NumZones, 2);
  // Three points evenly spaced from X = 0 to 4 lie 2 apart, all at Y = 1, so P is 0 + 1, 2 + 1 and
  // 4 + 1.
  EXPECT_EQ(Values(1, 0), (std::vector<double>{0, 2, 4}));
  EXPECT_EQ(Values(1, 1), (std::vector<double>{1, 1, 1}));
  EXPECT_EQ(Values(1, 2), (std::vector<double>{1, 3, 5})) << "P = X + Y interpolated";
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
}

TEST_F(ExtractFromPickTest, RefusedWithoutASinglePickedGeometry) {
  double x[4], y[4];
  GetTextBoxCorners(CurFrame->TextList, true, x, y);
  // Corners 0 and 2 are opposite each other, so their mean is the middle of the text box, even if
  // it is rotated.
  const double tx = ScreenToPaperX((x[0] + x[2]) / 2), ty = ScreenToPaperY((y[0] + y[2]) / 2);
  struct Case {
    const char *What;
    std::string Pick;
  } cases[] = {
      {"nothing picked", ""},
      {"a text picked",
       "$!PICK ADD X = " + std::to_string(tx) + " Y = " + std::to_string(ty) + "\n"},
  };
  for (const Case &c : cases) {
    // Messages and picks from the previous case must go, or the exact comparison below would see
    // two refusals.
    Messages->Boxes.clear();
    ClearPickList(false, true);
    if (!c.Pick.empty()) {
      ASSERT_TRUE(Run(c.Pick));
      ASSERT_EQ(NumPickObjects, 1);
      EXPECT_EQ(PickObjects[0].ObjectType, PickObject_Text);
    }
    EXPECT_FALSE(Run(Extract)) << c.What;
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"Must have a single geometry selected to use this option\n"})
        << c.What;
    // A refusal must come before any zone is created.
    EXPECT_EQ(CurFrame->DataSet->NumZones, 1) << c.What;
  }
}

} // namespace
