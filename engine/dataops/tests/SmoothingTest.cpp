// Smoothing: the neighbour averages of lines and grids with each boundary
// condition, fields that must survive any number of passes, interrupts and
// overflows that keep the completed passes, the refusals, and the action
// that records $!SMOOTH.
#include "engine/dataops/Smoothing.h"

#include "GridFixture.h"
#include "engine/action/ActionServices.h"
#include "engine/action/Actions.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/PercentDone.h"
#include "engine/dataops/DataOpsInstall.h"
#include "engine/dataops/DataOpsServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using gridtest::GridFixture;
using gridtest::PointFn;
using Series = std::vector<double>;

class SmoothingTest : public GridFixture {
protected:
  // Tests here set cancel polls and install host callbacks, one of which refers to a local
  // variable of its test body, so both are reset after each test.
  void TearDown() override {
    ResetPercentDone();
    ResetDataOpsHostServices();
    GridFixture::TearDown();
  }

  // A 2D line x = Xs, y = 0 carrying F as variable 2.
  void BuildLine(const Series &Xs, const Series &F) {
    // The functions hold their own copies of Xs and F. The length comes from F alone and Xs is
    // indexed without a check, so it needs at least as many entries.
    Build(Frame_TwoD, static_cast<int32_t>(F.size()), 1, 1,
          {[Xs](int32_t i, int32_t, int32_t) { return Xs[i]; },
           [](int32_t, int32_t, int32_t) { return 0.0; },
           [F](int32_t i, int32_t, int32_t) { return F[i]; }});
  }

  static void ExpectNear(const Series &Got, const Series &Expected, double Tolerance) {
    // ASSERT_EQ returns from this helper only: it keeps the loop from indexing past the shorter
    // series, while the calling test carries on.
    ASSERT_EQ(Got.size(), Expected.size());
    for (size_t n = 0; n < Got.size(); ++n)
      EXPECT_NEAR(Got[n], Expected[n], Tolerance) << "point " << n;
  }
};

// Serves both as a coordinate and as a field; k has no effect. Linear(1, 0.5, 0) gives 2 at i = 1,
// j = 2.
PointFn Linear(double A, double B, double C) {
  return [=](int32_t i, int32_t j, int32_t) { return A * i + B * j + C; };
}

// One smoothing pass over a line: positions Xs, field F, and the field expected afterwards. The
// three series have the same length.
struct LineCase {
  const char *Name;
  Series Xs, F;
  double Weight;
  BoundaryCondition_e Boundary;
  Series Expected;
};

// A pass moves each point by Weight towards the value interpolated between its neighbours. With
// half weight the spike goes from 1 to 0.5 * 1 + 0.5 * 0 = 0.5. At an end the outside neighbour is
// made up: zero gradient repeats the end value, (1 + 0) / 2 = 0.5, and zero 2nd extrapolates 2 * 1
// - 0 = 2, so (2 + 0) / 2 = 1. On the uneven line the point at x = 1 lies a third of the way from
// 0 to 3 and gets 0 * 2/3 + 3 * 1/3 = 1.
TEST_F(SmoothingTest, OnePassOnALine) {
  const Series even = {0, 1, 2, 3, 4};
  const LineCase cases[] = {
      {"spike, fixed", even, {0, 0, 1, 0, 0}, 1, BoundaryCondition_Fixed, {0, 0.5, 0, 0.5, 0}},
      {"end, fixed", even, {1, 0, 0, 0, 0}, 1, BoundaryCondition_Fixed, {1, 0.5, 0, 0, 0}},
      {"end, zero gradient",
       even,
       {1, 0, 0, 0, 0},
       1,
       BoundaryCondition_ZeroGradient,
       {0.5, 0.5, 0, 0, 0}},
      {"end, zero 2nd", even, {1, 0, 0, 0, 0}, 1, BoundaryCondition_Zero2nd, {1, 0.5, 0, 0, 0}},
      {"weight 0", even, {3, 0, 7, 1, 2}, 0, BoundaryCondition_ZeroGradient, {3, 0, 7, 1, 2}},
      {"half weight", even, {0, 0, 1, 0, 0}, 0.5, BoundaryCondition_Fixed, {0, 0.25, 0.5, 0.25, 0}},
      // Uneven spacing interpolates at the point's position: f = x stays.
      {"uneven, linear",
       {0, 1, 3, 4, 7},
       {0, 1, 3, 4, 7},
       1,
       BoundaryCondition_Zero2nd,
       {0, 1, 3, 4, 7}},
  };
  for (const LineCase &c : cases) {
    SCOPED_TRACE(c.Name);
    BuildLine(c.Xs, c.F);
    EXPECT_TRUE(SmoothZoneVariable(0, 2, 1, c.Weight, c.Boundary));
    ExpectNear(ValuesOf(2), c.Expected, 1e-12);
    DeallocDataSet(&Frame.DataSet);
  }
  // The boxes are not cleared inside the loop, so this one check covers every case.
  EXPECT_EQ(Messages.Texts(), std::vector<std::string>{});
}

TEST_F(SmoothingTest, UniformGridAveragesTheFourAxialNeighbours) {
  Build(Frame_TwoD, 5, 5, 1, {Linear(1, 0, 0), Linear(0, 1, 0), [](int32_t i, int32_t j, int32_t) {
                                return i == 2 && j == 2 ? 1.0 : 0.0;
                              }});
  ASSERT_TRUE(SmoothZoneVariable(0, 2, 1, 1.0, BoundaryCondition_Fixed));
  const Series v = ValuesOf(2);
  EXPECT_DOUBLE_EQ(v[2 * 5 + 2], 0.0);
  // Values are stored with i running fastest, so point (i, j) is at j * 5 + i. Each of these four
  // has the spike as one of its four neighbours and takes 1/4 of it; the spike itself sees only
  // zeros.
  for (int32_t n : {1 * 5 + 2, 3 * 5 + 2, 2 * 5 + 1, 2 * 5 + 3})
    EXPECT_DOUBLE_EQ(v[n], 0.25) << n;
  EXPECT_DOUBLE_EQ(v[1 * 5 + 1], 0.0); // no diagonal weight on square cells
}

TEST_F(SmoothingTest, ShearedGridGivesTheDiagonalsWeight) {
  // x = i + j/2, y = j: grad i = (1, -1/2), grad j = (0, 1); the axial sum
  // is 2 (5/4 + 1) and the mixed term puts -+1/4 on the diagonals.
  Build(Frame_TwoD, 5, 5, 1,
        {Linear(1, 0.5, 0), Linear(0, 1, 0),
         [](int32_t i, int32_t j, int32_t) { return i == 2 && j == 2 ? 1.0 : 0.0; }});
  // The weights are divided by twice the axial sum, 2 * 9/4 = 9/2: 5/4 becomes 5/18 along i, 1
  // becomes 4/18 along j, and 1/4 becomes 1/18 on the diagonals. The diagonals cancel and the
  // axial four add up to 1. All eight points around the spike are interior, so the boundary
  // condition does not touch them.
  ASSERT_TRUE(SmoothZoneVariable(0, 2, 1, 1.0, BoundaryCondition_Fixed));
  const Series v = ValuesOf(2);
  auto at = [&](int32_t i, int32_t j) { return v[j * 5 + i]; };
  EXPECT_NEAR(at(1, 2), 5.0 / 18, 1e-12);
  EXPECT_NEAR(at(3, 2), 5.0 / 18, 1e-12);
  EXPECT_NEAR(at(2, 1), 4.0 / 18, 1e-12);
  EXPECT_NEAR(at(2, 3), 4.0 / 18, 1e-12);
  EXPECT_NEAR(at(1, 1), -1.0 / 18, 1e-12);
  EXPECT_NEAR(at(3, 3), -1.0 / 18, 1e-12);
  EXPECT_NEAR(at(3, 1), 1.0 / 18, 1e-12);
  EXPECT_NEAR(at(1, 3), 1.0 / 18, 1e-12);
}

TEST_F(SmoothingTest, GridEdgesFollowTheBoundaryCondition) {
  // A spike on the edge point (0, 2) of a uniform 5 x 5 grid, one pass of
  // weight 1: FIXED keeps it, ZEROGRADIENT gives the outside neighbour no
  // weight (the average of the three inside neighbours), ZERO2ND
  // extrapolates it as 2.
  const std::pair<BoundaryCondition_e, double> cases[] = {
      {BoundaryCondition_Fixed, 1.0},
      {BoundaryCondition_ZeroGradient, 0.0},
      {BoundaryCondition_Zero2nd, 0.5},
  };
  for (const auto &[boundary, expected] : cases) {
    SCOPED_TRACE(boundary);
    Build(Frame_TwoD, 5, 5, 1,
          {Linear(1, 0, 0), Linear(0, 1, 0),
           [](int32_t i, int32_t j, int32_t) { return i == 0 && j == 2 ? 1.0 : 0.0; }});
    ASSERT_TRUE(SmoothZoneVariable(0, 2, 1, 1.0, boundary));
    // Index 2 * 5 is i = 0, j = 2. For ZERO2ND the outside value is 2 * 1 - 0 = 2 and the three
    // inside neighbours are 0, so (2 + 0 + 0 + 0) / 4 = 0.5.
    EXPECT_DOUBLE_EQ(ValuesOf(2)[2 * 5], expected);
    DeallocDataSet(&Frame.DataSet);
  }
}

TEST_F(SmoothingTest, VolumeZones) {
  // A uniform block averages its six axial neighbours; a skewed one keeps a
  // linear field.
  Build(Frame_ThreeD, 3, 3, 3,
        {Linear(1, 0, 0), Linear(0, 1, 0), [](int32_t, int32_t, int32_t k) { return double(k); },
         [](int32_t i, int32_t j, int32_t k) { return i == 1 && j == 1 && k == 0 ? 6.0 : 0.0; }});
  ASSERT_TRUE(SmoothZoneVariable(0, 3, 1, 1.0, BoundaryCondition_ZeroGradient));
  // Index 13 is (1, 1, 1), the only interior point of the block. One of its six neighbours holds 6
  // and the others 0, hence 6 / 6 = 1.
  EXPECT_DOUBLE_EQ(ValuesOf(3)[1 * 9 + 1 * 3 + 1], 1.0);
  DeallocDataSet(&Frame.DataSet);

  auto x = [](int32_t i, int32_t j, int32_t k) { return i + 0.3 * j + 0.1 * k * k; };
  auto z = [](int32_t i, int32_t, int32_t k) { return k + 0.2 * i; };
  // The field is x - 2y + 4z of the point's own position. It is linear in space although x bends
  // with k, and that is what the averaging has to preserve.
  Build(Frame_ThreeD, 4, 4, 4, {x, Linear(0, 1, 0), z, [&](int32_t i, int32_t j, int32_t k) {
                                  return x(i, j, k) - 2.0 * j + 4 * z(i, j, k);
                                }});
  const Series before = ValuesOf(3);
  ASSERT_TRUE(SmoothZoneVariable(0, 3, 5, 0.7, BoundaryCondition_Fixed));
  ExpectNear(ValuesOf(3), before, 1e-9);
}

TEST_F(SmoothingTest, SurfaceCoordinateUsesTheOtherTwo) {
  // Smoothing Z of an IJ surface in 3D measures in x and y only: a plane
  // z = x + y stays flat; smoothing X measures in z and y.
  Build(Frame_ThreeD, 5, 4, 1, {Linear(1, 0, 0), Linear(0, 2, 0), Linear(1, 2, 0.5)});
  // With y = 2j the surface is z = x + y + 0.5, a linear function of the two coordinates that
  // measure the distances.
  Series before = ValuesOf(2);
  ASSERT_TRUE(SmoothZoneVariable(0, 2, 4, 0.9, BoundaryCondition_Zero2nd));
  ExpectNear(ValuesOf(2), before, 1e-9);
  // The reference is taken again, now from variable 0. Solved for x, the same plane reads x = z -
  // y - 0.5, which is linear in the other two coordinates as well.
  before = ValuesOf(0);
  ASSERT_TRUE(SmoothZoneVariable(0, 0, 4, 0.9, BoundaryCondition_Zero2nd));
  ExpectNear(ValuesOf(0), before, 1e-9);
}

struct FieldCase {
  const char *Name;
  PointFn X, Y;
  BoundaryCondition_e Boundary;
};

// The field 2x - 3y + 1 is linear in position, so a correct average returns each point's own value
// on any of these grids. A zero gradient case could not hold here: that condition pulls the edges
// of a sloping field inwards, as the XY line test below shows.
TEST_F(SmoothingTest, LinearFieldsSurviveManyPasses) {
  const FieldCase cases[] = {
      {"uniform, fixed", Linear(1, 0, 0), Linear(0, 1, 0), BoundaryCondition_Fixed},
      {"uniform, zero 2nd", Linear(1, 0, 0), Linear(0, 1, 0), BoundaryCondition_Zero2nd},
      {"stretched, zero 2nd", [](int32_t i, int32_t, int32_t) { return 0.5 * i * i + i; },
       Linear(0, 2, 0), BoundaryCondition_Zero2nd},
      {"sheared, fixed", Linear(1, 0.5, 0), Linear(0, 1, 0), BoundaryCondition_Fixed},
      {"curved, fixed", [](int32_t i, int32_t j, int32_t) { return i + 0.2 * i * j; },
       [](int32_t i, int32_t j, int32_t) { return j + 0.1 * i * i; }, BoundaryCondition_Fixed},
  };
  for (const FieldCase &c : cases) {
    SCOPED_TRACE(c.Name);
    const PointFn x = c.X, y = c.Y;
    Build(Frame_TwoD, 6, 5, 1, {x, y, [x, y](int32_t i, int32_t j, int32_t k) {
                                  return 2 * x(i, j, k) - 3 * y(i, j, k) + 1;
                                }});
    const Series before = ValuesOf(2);
    // EXPECT rather than ASSERT, so that after a failure the data set is still released and the
    // remaining grids still run.
    EXPECT_TRUE(SmoothZoneVariable(0, 2, 10, 0.8, c.Boundary));
    ExpectNear(ValuesOf(2), before, 1e-9);
    DeallocDataSet(&Frame.DataSet);
  }
}

TEST_F(SmoothingTest, InterruptKeepsTheCompletedPasses) {
  // 3000 points: each pass polls for its percentage, at its start and once
  // after 2500 points, so poll 12 falls inside the fourth pass and poll 13
  // opens the fifth.
  Series xs, f;
  for (int32_t i = 0; i < 3000; ++i) {
    xs.push_back(i);
    // A spike at every seventh point is still being spread in the later passes, so a result with
    // one pass too many or too few differs from the reference.
    f.push_back(i % 7 == 0 ? 1.0 : 0.0);
  }
  struct {
    int32_t CancelAtPoll, Done;
    const char *Message;
  } const cases[] = {{12, 3, "Smoothing interrupted, 3 passes complete"},
                     {13, 4, "Smoothing interrupted, 4 passes complete"}};
  for (const auto &c : cases) {
    ResetPercentDone();
    BuildLine(xs, f);
    // The reference is an uninterrupted run of just the completed number of passes. The comparison
    // below is exact, so a pass that was cut short must leave no trace in the field.
    ASSERT_TRUE(SmoothZoneVariable(0, 2, c.Done, 0.5, BoundaryCondition_Fixed));
    const Series expected = ValuesOf(2);
    DeallocDataSet(&Frame.DataSet);

    BuildLine(xs, f);
    // The reference run has polled as well, three times per pass, so the record is reset before
    // the cancel poll is set; CancelAtPoll counts from the start of the second run.
    ResetPercentDone();
    PercentDoneStandInRecord().CancelAtPoll = c.CancelAtPoll;
    Messages.Boxes.clear();
    EXPECT_FALSE(SmoothZoneVariable(0, 2, 10, 0.5, BoundaryCondition_Fixed));
    EXPECT_EQ(Messages.Texts(), std::vector<std::string>{c.Message});
    EXPECT_EQ(ValuesOf(2), expected);
    const PercentDoneRecord_s &r = PercentDoneStandInRecord();
    EXPECT_EQ(r.Labels, std::vector<std::string>{"Smoothing..."});
    EXPECT_EQ(r.ShowScale, std::vector<Boolean_t>{true});
    EXPECT_EQ(r.Owners, std::vector<PercentDoneOwner_e>{PercentDoneOwner_Smooth});
    // A cancelled run must still end its progress display, and do so once.
    EXPECT_EQ(r.Drops, 1);
    DeallocDataSet(&Frame.DataSet);
  }
}

TEST_F(SmoothingTest, OverflowStopsWithTheCompletedPasses) {
  // Weight 2 overshoots: the first pass gives 0, -0.4, 0.8, -0.4, 0 (x
  // 1e150), the second would reach 1.2e150 at the second point.
  BuildLine({0, 1, 2, 3, 4}, {0, 0.4e150, 0, 0.4e150, 0});
  std::vector<int32_t> altered;
  DataOpsHostServices_s host;
  // Notes each variable reported as altered. The call below returns false, yet the report is
  // expected once, because the completed first pass did change the data.
  host.BroadcastVarAltered = [&](int32_t Var) { altered.push_back(Var); };
  InstallDataOpsHostServices(host);
  // With weight 2 a point becomes twice its neighbours' average minus itself. In units of 1e150
  // the second point goes to 2 * 0 - 0.4 = -0.4, and in the next pass to 2 * 0.4 + 0.4 = 1.2. The
  // message counts points from 1, hence (2).
  EXPECT_FALSE(SmoothZoneVariable(0, 2, 5, 2.0, BoundaryCondition_Fixed));
  EXPECT_EQ(Messages.Texts(),
            std::vector<std::string>{"Calculation overflow at (2), 1 passes complete"});
  // The tolerance is absolute: 1e136 is 1e-14 of the field's scale of 1e150.
  ExpectNear(ValuesOf(2), {0, -0.4e150, 0.8e150, -0.4e150, 0}, 1e136);
  EXPECT_EQ(altered, std::vector<int32_t>{2});
}

// Mode to Type describe the zone to build, Zone and Var the request made of it. Both count from 0,
// while the message texts count zones from 1.
struct RefusalCase {
  const char *Name;
  FrameMode_e Mode;
  int32_t IMax, JMax, KMax;
  ZoneType_e Type;
  int32_t Zone, Var;
  const char *Message;
};

// The data set has one zone and three variables, so zone 1 and variable 3 are the first numbers
// out of range.
TEST_F(SmoothingTest, RefusalsChangeNothing) {
  const RefusalCase cases[] = {
      {"zone", Frame_TwoD, 4, 3, 1, ZoneType_Ordered, 1, 2, "Invalid zone for smoothing"},
      {"variable", Frame_TwoD, 4, 3, 1, ZoneType_Ordered, 0, 3, "Invalid smooth variable"},
      {"finite element", Frame_TwoD, 4, 2, 3, ZoneType_FEQuad, 0, 2,
       "Cannot Smooth finite-element data"},
      {"2D coordinate", Frame_TwoD, 4, 3, 1, ZoneType_Ordered, 0, 0,
       "Cannot smooth X or Y coordinate of 2D zone"},
      {"3D volume coordinate", Frame_ThreeD, 3, 3, 3, ZoneType_Ordered, 0, 2,
       "Cannot smooth X, Y, or Z coordinate of 3D-Volume zone"},
      {"one column", Frame_TwoD, 1, 3, 1, ZoneType_Ordered, 0, 2,
       "Zone 1 has invalid format (1,J) for Smooth"},
  };
  for (const RefusalCase &c : cases) {
    SCOPED_TRACE(c.Name);
    Build(c.Mode, c.IMax, c.JMax, c.KMax, {Linear(1, 0, 0), Linear(0, 1, 0), Linear(3, 1, 0)},
          FieldDataType_Double, c.Type);
    const Series before = ValuesOf(2);
    // Cleared for each case, so that the comparison sees the one message of this refusal and
    // nothing left from the case before.
    Messages.Boxes.clear();
    EXPECT_FALSE(SmoothZoneVariable(c.Zone, c.Var, 3, 0.5, BoundaryCondition_Fixed));
    EXPECT_EQ(Messages.Texts(), std::vector<std::string>{c.Message});
    EXPECT_EQ(ValuesOf(2), before);
    DeallocDataSet(&Frame.DataSet);
  }
}

TEST_F(SmoothingTest, XYLinesTakeTheirCoordinateFromTheMaps) {
  // Variable 1 over variable 0 (x = 0, 1, 3, 4, 7): a straight line stays.
  const Series xs = {0, 1, 3, 4, 7};
  // Builds y = 2x on the uneven positions. In an XY frame Build also leaves a map in place: the
  // last part of this test changes XYMapAttributes[0] without having added one.
  auto line = [&] {
    Build(Frame_XY, 5, 1, 1,
          {[&](int32_t i, int32_t, int32_t) { return xs[i]; },
           [&](int32_t i, int32_t, int32_t) { return 2 * xs[i]; }});
  };
  line();
  EXPECT_TRUE(SmoothZoneVariable(0, 1, 1, 0.5, BoundaryCondition_ZeroGradient));
  // Zero gradient repeats the end value outside: the first point has the average (0 + 2) / 2 = 1
  // and moves halfway, to 0.5; the last has (14 + 8) / 2 = 11 and moves from 14 to 12.5.
  ExpectNear(ValuesOf(1), {0.5, 2, 6, 8, 12.5}, 1e-12); // only the ends move
  DeallocDataSet(&Frame.DataSet);
  // The maps belong to the frame and not to the data set, so they are disposed of separately
  // before line() is called again.
  DisposeXYMaps(&Frame);

  struct {
    const char *Name;
    int16_t X2, Y2;
    int32_t Dependency2;
    int32_t Var;
    const char *Message;
  } const cases[] = {
      {"independent", 1, 0, 0, 1,
       "The smoothing variable is used as an independent variable for the specified zone"},
      {"two maps", 1, 1, 0, 1,
       "Multiple active mappings use the smoothing variable as a dependent variable for the "
       "specified zone"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    line();
    // The second map joins the one from line(), and it is this addition that turns the accepted
    // request above into a refused one.
    AddXYMap(c.X2, c.Y2, c.Dependency2);
    Messages.Boxes.clear();
    EXPECT_FALSE(SmoothZoneVariable(0, c.Var, 1, 0.5, BoundaryCondition_Fixed));
    EXPECT_EQ(Messages.Texts(), std::vector<std::string>{c.Message});
    DeallocDataSet(&Frame.DataSet);
    DisposeXYMaps(&Frame);
  }
  line();
  // Zones count from 0 here and the data set has only zone 0, so no map is left that plots the
  // zone being smoothed.
  Frame.XYMapAttributes[0]->Assign.Zone = 1; // the only map plots another zone
  Messages.Boxes.clear();
  EXPECT_FALSE(SmoothZoneVariable(0, 1, 1, 0.5, BoundaryCondition_Fixed));
  EXPECT_EQ(Messages.Texts(),
            std::vector<std::string>{"No active mapping uses the smoothing variable as a "
                                     "dependent variable for the specified zone"});
}

TEST_F(SmoothingTest, ActionSmoothsAndRecords) {
  InstallDataOperations();
  BuildLine({0, 1, 2, 3, 4}, {0, 0, 1, 0, 0});
  const std::string path = testing::TempDir() + "smooth.mcr";
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  // The action counts zones and variables from 1, as the macro does: 1 and 3 here are zone 0 and
  // variable 2 in the direct calls.
  EXPECT_TRUE(Action_SmoothVariable(1, 3, 1, 1.0, BoundaryCondition_Fixed));
  EXPECT_FALSE(Action_SmoothVariable(2, 3, 1, 1.0, BoundaryCondition_Fixed)); // not recorded
  // Recording ends before the file is read back, so that the text compared below is complete.
  ASSERT_TRUE(EndMacroRecording(false));
  ResetMacroRecording();
  InstallActionServices({});
  EXPECT_EQ(ValuesOf(2), (Series{0, 0.5, 0, 0.5, 0}));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // The whole file is compared, down to the blank after $!SMOOTH. A single command in it shows
  // that the refused second call was not recorded.
  EXPECT_EQ(text.str(), "#!MC 750\n$!SMOOTH \n  ZONE = 1\n  VAR = 3\n  NUMSMOOTHPASSES = 1\n"
                        "  SMOOTHWEIGHT = 1\n  SMOOTHBNDRYCOND = FIXED\n");
  EXPECT_EQ(Messages.Texts(), std::vector<std::string>{"Invalid zone for smoothing"});
}

} // namespace
