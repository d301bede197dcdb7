// Slice and iso-surface zones of ordered volumes: the plane equation, the
// zone titles, the merged nodes and interpolated values of a slice, the
// refusals, iso zones on a sphere field, and a scratch file that does not
// match its slot table.
#include "engine/dataops/ExtractZones.h"
#include "engine/dataops/IsoSurfaces.h"
#include "engine/dataops/SlicePlane.h"

#include "ExtractFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using extracttest::ExtractFixture;

// Drives the extraction functions through state on the current frame: a test loads one ordered
// zone, sets a slice plane or contour levels on the frame, and then calls an extraction that takes
// no geometry arguments. Results are read back from the same data set, where new zones follow
// source zone 0, and from the recorded message boxes and the scratch files left on disk. The data
// must be loaded before the cut is made, and loops that change the frame restart it for each case.
// The last test skips the cutting step and feeds the zone builder a scratch file it wrote itself.
const double Origin0[3] = {0, 0, 0};
const double Unit[3] = {1, 1, 1};

class IsoSliceZonesTest : public ExtractFixture {
protected:
  // A 4 x 3 x 5 volume over [0, 3] x [0, 2] x [0, 4] with T = x + 10 y + 100 z.
  void Block() {
    Vars({"T"});
    // T becomes variable 3. It is linear in each coordinate, so linear interpolation between grid
    // points reproduces it: at (1, 2, 2.5) it is 1 + 20 + 250 = 271.
    Zone(4, 3, 5, Origin0, Unit,
         {[](double X, double Y, double Z) { return X + 10 * Y + 100 * Z; }});
  }
  // Only stores the plane on the frame. The coefficients follow when SetupSlicePlane or an
  // extraction runs, so call this first.
  void Plane(XYZ_s Origin, XYZ_s Normal) {
    Frame.GlobalThreeD.Slice.Origin = Origin;
    Frame.GlobalThreeD.Slice.Normal = Normal;
  }
};

// The plane is A x + B y + C z + D = 0 with D = -(normal . origin). Normal (0, 0, -2) at z = 1
// scales to (0, 0, -1), which gives D = 1; the sign of the normal is kept.
TEST_F(IsoSliceZonesTest, PlaneCoefficientsAreTheUnitNormal) {
  struct Case {
    XYZ_s Normal, Origin;
    double A, B, C, D;
  };
  const double r = 1 / std::sqrt(2.0);
  const Case cases[] = {
      {{0, 0, -2}, {0, 0, 1}, 0, 0, -1, 1},
      {{0, 0, 0}, {0, 0, 3}, 0, 0, 1, -3}, // no direction: +Z
      {{1, 1, 0}, {1, 0, 0}, r, r, 0, -r},
      {{0, 3, 0}, {0, 2, 0}, 0, 1, 0, -2},
  };
  for (const Case &c : cases) {
    Plane(c.Origin, c.Normal);
    SetupSlicePlane();
    const SlicePlaneCoefficients_s &p = SlicePlane();
    EXPECT_NEAR(p.A, c.A, 1e-15);
    EXPECT_NEAR(p.B, c.B, 1e-15);
    EXPECT_NEAR(p.C, c.C, 1e-15);
    EXPECT_NEAR(p.D, c.D, 1e-15);
  }
}

TEST_F(IsoSliceZonesTest, TitlesNameTheCutAndTheOneVolumeZone) {
  Block();
  struct Case {
    XYZ_s Normal;
    const char *Title;
  };
  const Case cases[] = {{{0, 0, 1}, "Slc: Z=2.5 Src= Zone 1"},
                        {{0, 1, 0}, "Slc: Y=0 Src= Zone 1"},
                        {{1, 0, 0}, "Slc: X=0.5 Src= Zone 1"},
                        {{1, 1, 0}, "Slc: Arb-Orientation Src= Zone 1"}};
  for (const Case &c : cases) {
    // One origin serves all cases, so the normal alone decides which of its coordinates the title
    // shows.
    Plane({0.5, 0, 2.5}, c.Normal);
    char *name = nullptr;
    ASSERT_TRUE(MakeExtractedZoneTitle(&name, ExtractKind_Slice, 0, 0));
    EXPECT_STREQ(name, c.Title);
    // The title is handed over to the caller, who releases it with free.
    std::free(name);
  }
  Levels({0.25, 0.5});
  char *name = nullptr;
  // Level index 1 picks 0.5 from the list, and source zone -1 leaves out the "Src=" part.
  ASSERT_TRUE(MakeExtractedZoneTitle(&name, ExtractKind_IsoSurface, 1, -1));
  EXPECT_STREQ(name, "Iso: C=0.5");
  std::free(name);
}

TEST_F(IsoSliceZonesTest, SliceSharesNodesAndInterpolatesEveryVariable) {
  Block();
  Plane({0, 0, 2.5}, {0, 0, 1});
  ASSERT_TRUE(CreateSliceZone()) << ::testing::PrintToString(Messages.Texts());
  ASSERT_EQ(Frame.DataSet->NumZones, 2);
  EXPECT_EQ(ZoneName(1), "Slc: Z=2.5 Src= Zone 1");
  EXPECT_EQ(GetZoneType(Frame.DataSet, 1), ZoneType_FEQuad);
  // 6 quadrilaterals wrote 24 points; the shared corners leave the 12
  // grid nodes.
  EXPECT_EQ(Dim(1, 0), 12);
  EXPECT_EQ(Dim(1, 1), 6);
  EXPECT_TRUE(InSet(Frame.ActiveFieldZones, 1));
  for (int32_t n = 0; n < 12; ++n) {
    const double x = At(1, 0, n), y = At(1, 1, n), z = At(1, 2, n);
    EXPECT_NEAR(z, 2.5, 1e-6);
    // The tolerance is wider than for z because T reaches 273 here, where single-precision
    // rounding is coarser.
    EXPECT_NEAR(At(1, 3, n), x + 10 * y + 100 * z, 1e-3);
  }
  for (int32_t e = 0; e < 6; ++e)
    for (int32_t node : Element(1, e))
      EXPECT_LT(node, 12);
  EXPECT_EQ(ScratchFilesLeft(), 0);
  EXPECT_EQ(ExtractScratchPath(), nullptr);
}

TEST_F(IsoSliceZonesTest, SliceOfAFrameNeverDrawnMakesItsDistanceArray) {
  // Batch mode draws nothing, so no 3D work arrays exist before the slice.
  Block();
  // Guards the premise: if setup ever created this array, the slice below would no longer show
  // that it can make its own.
  ASSERT_EQ(GetZoneWorkArray(Frame.DataSet, 0, 6), nullptr);
  Plane({0, 0, 1.5}, {0, 0, 1});
  ASSERT_TRUE(CreateSliceZone());
  EXPECT_EQ(Dim(1, 1), 6);
}

// Every refusal must give exactly one message, add no zone and leave no scratch file.
TEST_F(IsoSliceZonesTest, RefusalsLeaveTheDataSetAlone) {
  struct Case {
    FrameMode_e Mode;
    Boolean_t Volume;
    XYZ_s Origin;
    Boolean_t Iso;
    const char *Message;
  };
  const Case cases[] = {
      {Frame_ThreeD, true, {0, 0, 9}, false, "Slicing plane does not intersect any volume data."},
      {Frame_TwoD, true, {0, 0, 1}, false, "Frame must be 3D to extract data by slicing"},
      {Frame_TwoD, true, {0, 0, 1}, true, "Current Frame must be 3D to Create Iso-Surface Zones"},
      {Frame_ThreeD, false, {0, 0, 1}, false, "Must have Volume data to create a slice"},
  };
  for (const Case &c : cases) {
    // Start puts the frame back in 3D and Block sets volume cells again, so the mode and cell type
    // of a case must be applied after both.
    Restart();
    Block();
    Frame.FrameMode = c.Mode;
    if (!c.Volume)
      Frame.FieldAttributes[0]->IJKMode.CellType = IJKCellType_Planes;
    Plane(c.Origin, {0, 0, 1});
    Messages.Boxes.clear();
    // The iso case sets no levels, yet the frame mode is what gets reported, so that check comes
    // first.
    EXPECT_FALSE(c.Iso ? CreateIsoZones() : CreateSliceZone());
    EXPECT_EQ(Messages.Texts(), std::vector<std::string>{c.Message});
    EXPECT_EQ(Frame.DataSet->NumZones, 1);
    EXPECT_EQ(ScratchFilesLeft(), 0);
  }
}

TEST_F(IsoSliceZonesTest, IsoZonesLieOnTheirSphereAndFloodJustBelowTheLevel) {
  Vars({"R"});
  const double origin[3] = {-1, -1, -1}, step[3] = {0.1, 0.1, 0.1};
  Zone(21, 21, 21, origin, step,
       {[](double X, double Y, double Z) { return std::sqrt(X * X + Y * Y + Z * Z); }});
  Frame.GlobalContour.Var = 3;
  Levels({0.5, 0.8});
  ASSERT_TRUE(CreateIsoZones()) << ::testing::PrintToString(Messages.Texts());
  ASSERT_EQ(Frame.DataSet->NumZones, 3);
  EXPECT_EQ(ZoneName(1), "Iso: C=0.5 Src= Zone 1");
  EXPECT_EQ(ZoneName(2), "Iso: C=0.8 Src= Zone 1");
  const double level[2] = {0.5, 0.8};
  // The stored contour value sits below its level by 1e-5 of the level spacing: 0.5 - 0.3 * 1e-5 =
  // 0.499997. The 1e-6 tolerance further down is smaller than this 3e-6 offset, so storing the
  // plain level would fail.
  const double flood[2] = {0.5 - (0.8 - 0.5) * 1e-5, 0.8 - (0.8 - 0.5) * 1e-5};
  for (int32_t z = 1; z <= 2; ++z) {
    EXPECT_GT(Dim(z, 1), 100) << "elements";
    for (int32_t n = 0; n < Dim(z, 0); ++n) {
      const double x = At(z, 0, n), y = At(z, 1, n), w = At(z, 2, n);
      // R is not linear along a cell edge, so interpolated nodes lie only near the sphere, hence
      // the loose 0.01.
      EXPECT_NEAR(std::sqrt(x * x + y * y + w * w), level[z - 1], 0.01);
      EXPECT_NEAR(At(z, 3, n), flood[z - 1], 1e-6);
    }
  }
  EXPECT_EQ(PercentDoneStandInRecord().Labels.front(), "Creating Iso-Surface Zones\nPhase I");
}

TEST_F(IsoSliceZonesTest, NoLevelsMakeNoIsoZone) {
  Vars({"R"});
  const double origin[3] = {-1, -1, -1}, step[3] = {0.5, 0.5, 0.5};
  // The field runs from -1 to 1, so a stored level such as 0 would cut it; the empty level list
  // alone causes the refusal.
  Zone(5, 5, 5, origin, step, {[](double X, double, double) { return X; }});
  Frame.GlobalContour.Var = 3;
  // A level count without stored levels: nothing is read.
  Frame.GlobalContour.NumLevels = 3;
  EXPECT_FALSE(CreateIsoZones());
  EXPECT_EQ(Messages.Texts(),
            std::vector<std::string>{"No iso-surfaces pass through current set of volume zones.  "
                                     "No new iso-surface zones were created."});
  EXPECT_EQ(Frame.DataSet->NumZones, 1);
}

TEST_F(IsoSliceZonesTest, CancelInPhaseOneRemovesEveryNewZone) {
  Block();
  Plane({0, 0, 2.5}, {0, 0, 1});
  // The same plane yields a zone when left to finish, so the failure here comes from the cancel.
  PercentDoneStandInRecord().CancelAtPoll = 2;
  EXPECT_FALSE(CreateSliceZone());
  EXPECT_EQ(Frame.DataSet->NumZones, 1);
  EXPECT_EQ(ScratchFilesLeft(), 0);
}

// Phase II of a hand-written scratch file with one good quadrilateral of
// four variables' values in slot 0 and then a bad record.
class DamagedScratchTest : public IsoSliceZonesTest {
protected:
  // Writes a header and then four values for each point, matching X, Y, Z and T of Block. The
  // values are mere filler, and Points may differ from 4 to make a record too long.
  void WriteQuad(int32_t Slot, int32_t Points) {
    ASSERT_TRUE(WriteScratchPolygonHeader(Slot, Points));
    for (int32_t p = 0; p < Points; ++p)
      for (int32_t v = 0; v < 4; ++v)
        ASSERT_TRUE(WriteScratchValue(p + v));
  }
};

TEST_F(DamagedScratchTest, ARecordOutsideTheTableOrTooLongIsAFailedRead) {
  struct Case {
    int32_t Slot, Points;
  };
  // Slots 7 and -1 miss the table on either side; the third case has a valid slot but five points.
  for (const Case c : {Case{7, 4}, Case{-1, 4}, Case{0, 5}}) {
    Restart();
    Block();
    Plane({0, 0, 2.5}, {0, 0, 1});
    ASSERT_TRUE(CreateExtractScratchFile(ScratchValue_Float, 1));
    // The good record comes first, so the failure strikes after data has been accepted, and the
    // zone count below shows that nothing of it stays.
    WriteQuad(0, 4);
    WriteQuad(c.Slot, c.Points);
    Messages.Boxes.clear();
    Boolean_t cancel = false;
    EXPECT_FALSE(BuildZonesFromCellScratch(ExtractKind_Slice, 1, -1, &cancel));
    EXPECT_EQ(Messages.Texts(),
              std::vector<std::string>{"Internal Error Reading FE-Cell Scratch File"});
    EXPECT_EQ(Frame.DataSet->NumZones, 1) << "slot " << c.Slot;
    // The test opened this file itself, so it also disposes of it before the next case creates
    // another; the final count relies on that.
    DisposeExtractScratchFile();
  }
  EXPECT_EQ(ScratchFilesLeft(), 0);
}

} // namespace
