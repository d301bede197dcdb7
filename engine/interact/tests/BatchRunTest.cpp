// The engine started in batch mode (-b) in process, as the host starts it:
// a refused command is reported in the batch log, fails the run and leaves
// the data set as it was; picking at a point and in a region gives the
// same objects in batch as on a display.
#include "InteractFixture.h"

#include "engine/data/PointLocate.h"
#include "engine/frame/Annotations.h"
#include "engine/gui/EngineApp.h"
#include "engine/interact/PickEntry.h"
#include "engine/interact/PickList.h"
#include "testsupport/TestSupport.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testsupport::ReadFile;

class BatchRunTest : public InteractTest {
protected:
  // Starts the engine in batch mode on a macro of Lines, with the
  // interaction installed as the application installs it; the macro has
  // run (up to its first failure) when this returns.
  void StartBatch(const std::string &Lines) {
    std::ofstream(Root / "run.mcr") << "#!MC 750\n" << Lines;
    const char *argv[] = {"zynaris", "-b", "run.mcr"};
    InstallEngineServices();
    InstallInteraction();
    ASSERT_TRUE(StartEngine(3, argv));
    ASSERT_NE(CurFrame, nullptr);
  }
  std::string BatchLog() const {
    if (BatchLogFile)
      std::fflush(BatchLogFile);
    return ReadFile((Root / "batch.log").string());
  }
};

// ---- Refusals ------------------------------------------------------------------

struct Refusal {
  const char *Name;
  const char *Lines;
  // The lines in a macro file of their own, played after the batch macro
  // (a block that fails the reading of its file would keep the whole batch
  // macro from running).
  bool OwnFile;
  const char *Logged;
};

class BatchRefusalTest : public BatchRunTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(BatchRefusalTest, IsLoggedFailsTheRunAndLeavesTheDataSet) {
  const Refusal &r = GetParam();
  WriteZone();
  StartBatch(std::string("$!READDATASET '\"grid.dat\"'\n"
                         "$!WRITEDATASET \"before.plt\"\n") +
             (r.OwnFile ? "" : r.Lines));
  if (r.OwnFile) {
    EXPECT_FALSE(Run(r.Lines));
  }
  const std::string log = BatchLog();
  EXPECT_NE(log.find(std::string("\nErr: ") + r.Logged), std::string::npos) << log;
  EXPECT_EQ(EngineExitCode(0), 1) << "the batch run ends with a failure status";
  // The data set written after the refusal is the one written before it.
  ASSERT_TRUE(Run("$!WRITEDATASET \"after.plt\"\n")) << BatchLog();
  const std::string before = ReadFile((Root / "before.plt").string());
  ASSERT_FALSE(before.empty());
  EXPECT_TRUE(before == ReadFile((Root / "after.plt").string()));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, BatchRefusalTest,
    ::testing::Values(Refusal{"PasteOfAnEmptyBuffer", "$!PICK PASTE\n", false,
                              "Paste Buffer Corrupted or Empty."},
                      // A RAWDATA count below 1 is refused while the file is read, so the
                      // zone is never made.
                      Refusal{"RawDataCountZero", "$!CREATESIMPLEXYZONE RAWDATA\n0\n", true,
                              "(PreProcessor): Error allocating raw data"}),
    [](const ::testing::TestParamInfo<Refusal> &Info) { return std::string(Info.param.Name); });

// ---- Picking -------------------------------------------------------------------

// A frame at (1, 1) inches of 8 x 6 inches holding a rectangle geometry from
// 60 % to 80 % across and 60 % to 75 % up: on the paper (y downward) it
// spans 5.8 to 7.4 inches across and 2.5 to 3.4 down.
constexpr const char *RectangleFrame = "$!FRAMELAYOUT XYPOS {X = 1 Y = 1}\n"
                                       "$!FRAMELAYOUT WIDTH = 8\n"
                                       "$!FRAMELAYOUT HEIGHT = 6\n"
                                       "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = RECTANGLE "
                                       "XYZPOS { X = 60 Y = 60 } RAWDATA\n20 15\n";

class BatchPickTest : public BatchRunTest, public ::testing::WithParamInterface<bool> {
protected:
  // The rectangle's frame, started in batch mode or on the headless work
  // area as a display shows it.
  void StartRectangle() {
    if (GetParam())
      StartBatch(RectangleFrame);
    else
      StartWith(RectangleFrame);
  }
  static bool GeomPicked() {
    return NumPickObjects == 1 && PickObjects[0].ObjectType == PickObject_Geom;
  }
};

// A rectangle is hit on each of its four edges (and just inside them), not
// in its interior nor well outside it.
TEST_P(BatchPickTest, PointOnEachEdgeOfARectanglePicksIt) {
  StartRectangle();
  const struct {
    double X, Y;
    bool Hit;
  } points[] = {{5.8, 2.95, true},  {6.6, 2.5, true},   {7.4, 2.95, true},  {6.6, 3.4, true},
                {5.82, 2.95, true}, {6.6, 2.52, true},  {7.38, 2.95, true}, {6.6, 3.38, true},
                {6.6, 2.95, false}, {5.2, 2.95, false}, {6.6, 4.0, false}};
  for (const auto &p : points) {
    char add[80];
    std::snprintf(add, sizeof add, "$!PICK ADD X = %g Y = %g\n", p.X, p.Y);
    ASSERT_TRUE(Run(add));
    EXPECT_EQ(GeomPicked(), p.Hit) << add;
  }
  // The pick is the shift's: the rectangle moves right by a tenth of the
  // frame.
  ASSERT_TRUE(Run("$!PICK ADD X = 6.6 Y = 2.5\n"));
  ASSERT_TRUE(Run("$!PICK SHIFT X = 0.8 Y = 0\n"));
  EXPECT_NEAR(CurFrame->GeomList->XYZPos.X, 0.7, 1e-9);
}

// The corners of a region may come in any order.
TEST_P(BatchPickTest, RegionWithCornersInAnyOrderPicksWhatLiesInside) {
  StartRectangle();
  for (const char *corners : {"X1 = 5 Y1 = 2 X2 = 8 Y2 = 4", "X1 = 8 Y1 = 2 X2 = 5 Y2 = 4",
                              "X1 = 5 Y1 = 4 X2 = 8 Y2 = 2", "X1 = 8 Y1 = 4 X2 = 5 Y2 = 2"}) {
    ClearPickList(true, true);
    EXPECT_TRUE(Run(std::string("$!PICK ADDALLINRECT SELECTGEOMS = YES ") + corners + "\n"))
        << corners;
    EXPECT_TRUE(GeomPicked()) << corners;
  }
}

INSTANTIATE_TEST_SUITE_P(BatchAndDisplay, BatchPickTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &Info) {
                           return std::string(Info.param ? "Batch" : "Display");
                         });

// ---- Values changed in place --------------------------------------------------

// A 2D rotation changes the coordinates in place: a data fit afterwards
// fits the rotated zone, and a probe finds the node that is at the point
// now, not the one that sat there before.
TEST_F(BatchRunTest, ARotatedZoneIsRefittedAndProbedWhereItIsNow) {
  WriteZone();
  StartBatch("$!READDATASET '\"grid.dat\"'\n"
             "$!FRAMEMODE = TWOD\n"
             "$!VIEW DATAFIT\n");
  // The value of P at a point of the frame, NAN outside the zone.
  auto probe = [](double X, double Y) {
    int32_t i = 0, j = 0, k = 0, plane = 0;
    int16_t zone = 0;
    double values[3] = {X, Y, 0.0};
    return LocatePointInField(&i, &j, &k, &plane, &zone, false, values, nullptr, false, false,
                              false, false)
               ? values[2]
               : std::nan("");
  };
  EXPECT_DOUBLE_EQ(probe(3.5, 0.5), 4.0);
  const AxisDetail_s &x = CurFrame->TwoDAxes.XDetail[0];
  EXPECT_GE(x.RangeMin, -0.5);

  ASSERT_TRUE(Run("$!ROTATE2D ZONELIST = [1] ANGLE = 90 X = 0 Y = 0\n"
                  "$!VIEW DATAFIT\n"))
      << BatchLog();
  EXPECT_LE(x.RangeMin, -4.0) << "the fit covers X -4..0 of the rotated zone";
  EXPECT_LE(x.RangeMax, 0.5);
  EXPECT_TRUE(std::isnan(probe(3.5, 0.5))) << "nothing lies there any more";
  // (3.5, 0.5) went to (-0.5, 3.5), where P is still 4.
  EXPECT_DOUBLE_EQ(probe(-0.5, 3.5), 4.0);
}

// ---- Zone deletion and the pick list ---------------------------------------

// Deleting zone 2 of an XY frame: the picked map of zone 2 leaves the pick
// list with it, a picked zone above it takes the lowered number.
TEST_F(BatchRunTest, DeletedZoneTakesItsPickedMapAlong) {
  std::ofstream(Root / "lines.dat") << "VARIABLES = X Y\n"
                                       "ZONE I=2\n0 0\n1 1\nZONE I=2\n0 1\n1 2\n"
                                       "ZONE I=2\n0 2\n1 3\n";
  StartBatch("$!READDATASET '\"lines.dat\"'\n"
             "$!FRAMEMODE = XY\n"
             "$!ACTIVEXYMAPS = [1-3]\n");
  ASSERT_EQ(CurFrame->NumXYMaps, 3);
  ASSERT_TRUE(AddPickedObject(MakePickEntry(PickObject_XYMapping, 1)));
  ASSERT_TRUE(AddPickedObject(MakePickEntry(PickObject_Zone, 2)));
  ASSERT_TRUE(Run("$!DELETEZONES [2]\n")) << BatchLog();
  ASSERT_EQ(NumPickObjects, 1);
  EXPECT_EQ(PickObjects[0].ObjectType, PickObject_Zone);
  EXPECT_EQ(PickObjects[0].Object, 1);
}

} // namespace
