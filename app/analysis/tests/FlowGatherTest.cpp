// Gathering the project into the flow solver's arguments: scalars and grid
// widths of the plane-flow site, river and lake cells in list order with
// unused cells left out, the no-flow region, and the well arrays that only
// a flow analysis rebuilds. Also checks the plane-flow fixture's own run.
#include "app/analysis/FlowGather.h"

#include "app/analysis/tests/FlowProjectFixture.h"
#include "app/document/tests/DocTestSupport.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so Doc and Args start fresh every time.
// Gathering writes to both: grid, scalars, river cells and no-flow boundary go to Args, while the
// well arrays and their counts go to Doc.
class FlowGatherTest : public DocTest {
protected:
  CPluvexDoc Doc;
  FlowAnalysisArrays Args;
};

// The five lists are parallel: index i describes one perimeter cell in each of them, so they need
// equal lengths. A river carries stage and conductance per cell, and a flag of -1 marks a cell as
// unused.
CSiteFeature River(std::vector<int32_t> Flags, std::vector<int32_t> Columns,
                   std::vector<int32_t> Rows, std::vector<double> Stages,
                   std::vector<double> Conductances) {
  CSiteFeature F;
  F.kind = FeatureRiver;
  F.flagPerimeter = std::move(Flags);
  F.colPerimeter = std::move(Columns);
  F.rowPerimeter = std::move(Rows);
  F.cellStage = std::move(Stages);
  F.cellConductance = std::move(Conductances);
  return F;
}

// Unlike a river, a lake has a single stage and a single conductance, kept in value1 and value2,
// that gathering repeats for each of its cells. Flags exist only for the perimeter; interior cells
// have none.
CSiteFeature Lake(double Stage, double Conductance, std::vector<int32_t> Flags,
                  std::vector<int32_t> Columns, std::vector<int32_t> Rows,
                  std::vector<int32_t> InteriorColumns, std::vector<int32_t> InteriorRows) {
  CSiteFeature F;
  F.kind = FeatureLake;
  F.value1 = Stage;
  F.value2 = Conductance;
  F.flagPerimeter = std::move(Flags);
  F.colPerimeter = std::move(Columns);
  F.rowPerimeter = std::move(Rows);
  F.colInterior = std::move(InteriorColumns);
  F.rowInterior = std::move(InteriorRows);
  return F;
}

TEST_F(FlowGatherTest, PlaneFlowSiteGivesTheSolverItsScalarsGridAndWells) {
  flowfixture::PlaneFlowSite Site;
  // Direction and Recharge are set here so that THETD and RECH below can be traced back to the
  // site.
  Site.Direction = 30;
  Site.Recharge = 0.002;
  flowfixture::MakePlaneFlowProject(Doc, Site);
  // Three points in the list are what m_resultPointCount reports as 3 further down.
  Doc.m_pointList.resize(3);

  EXPECT_EQ(gatherAnalysisArrays(Doc, kAnalysisFlow, Args), 1);

  EXPECT_EQ(Args.IVEL, 1);
  EXPECT_EQ(Args.NXM, 10);
  EXPECT_EQ(Args.NUMCOL, 10);
  EXPECT_EQ(Args.NYM, 10);
  EXPECT_EQ(Args.NUMROW, 10);
  EXPECT_EQ(Args.NFLOW, 0);
  EXPECT_EQ(Args.NFLOWDIM, 2);
  // Ten columns of width 100 from origin 0 span 1000, which puts the reference point at 500 in the
  // middle of the grid.
  EXPECT_EQ(Args.DX, std::vector<double>(10, 100.0));
  EXPECT_EQ(Args.DY, std::vector<double>(10, 100.0));
  EXPECT_EQ(Args.XORIG, 0);
  EXPECT_EQ(Args.YORIG, 0);
  EXPECT_EQ(Args.PERM, 100);
  EXPECT_EQ(Args.POR, 0.3);
  EXPECT_EQ(Args.RECH, 0.002);
  EXPECT_EQ(Args.HREF, 100);
  EXPECT_EQ(Args.H0, 100);
  EXPECT_EQ(Args.GRAD, 0.002);
  EXPECT_EQ(Args.THETD, 30);
  EXPECT_EQ(Args.DHTOL, 0.001);
  EXPECT_EQ(Args.RINFR, 1000);
  EXPECT_EQ(Args.XREF, 500);
  EXPECT_EQ(Args.YREF, 500);
  EXPECT_TRUE(Args.HRIV.empty());
  // The boundary arrays keep NFLOWDIM entries, here 2, even when NFLOW is 0; they are zeroed
  // rather than empty.
  EXPECT_EQ(Args.XNOA, std::vector<double>(2, 0.0));

  EXPECT_EQ(Doc.NWELL, 1);
  EXPECT_EQ(Doc.NRM, 0);
  EXPECT_EQ(Doc.NRIV, 0);
  // NWMAX is five slots for each well and river cell together: 5 * (1 + 0) = 5. The well arrays
  // have that length, with the one well in slot 0 and zeros after it.
  EXPECT_EQ(Doc.NWMAX, 5);
  EXPECT_EQ(Doc.m_resultPointCount, 3);
  EXPECT_EQ(Doc.RWELL, (std::vector<double>{0.5, 0, 0, 0, 0}));
  EXPECT_EQ(Doc.QW, (std::vector<double>{10000, 0, 0, 0, 0}));
  EXPECT_EQ(Doc.IW, (std::vector<int32_t>{5, 0, 0, 0, 0}));
  EXPECT_EQ(Doc.JW, (std::vector<int32_t>{5, 0, 0, 0, 0}));
  EXPECT_EQ(Doc.m_pWellElemCol, Doc.IW);
  EXPECT_EQ(Doc.m_pWellElemRow, Doc.JW);
}

TEST_F(FlowGatherTest, ProjectWithoutWellsRiversAndLakesGivesEmptyArrays) {
  flowfixture::MakePlaneFlowProject(Doc);
  // The fixture project comes with one well, so it has to be removed to reach the empty case,
  // where 5 * (0 + 0) leaves no slots.
  Doc.m_wellList.clear();
  gatherAnalysisArrays(Doc, kAnalysisFlow, Args);
  EXPECT_EQ(Doc.NWMAX, 0);
  EXPECT_EQ(Doc.NWELL, 0);
  EXPECT_TRUE(Doc.RWELL.empty());
  EXPECT_TRUE(Doc.QW.empty());
  EXPECT_TRUE(Doc.IW.empty());
  EXPECT_TRUE(Args.HRIV.empty());
  EXPECT_TRUE(Args.IRIV.empty());
}

TEST_F(FlowGatherTest, DocumentWithoutGridGivesNoCells) {
  // No project is set up first, so this gathers from a document just as its constructor leaves it.
  gatherAnalysisArrays(Doc, kAnalysisFlow, Args);
  EXPECT_EQ(Args.NUMCOL, 0);
  EXPECT_EQ(Args.NUMROW, 0);
  EXPECT_TRUE(Args.DX.empty());
}

TEST_F(FlowGatherTest, RiverAndLakeCellsFollowTheFeatureListLeavingOutUnusedCells) {
  flowfixture::MakePlaneFlowProject(Doc);
  Doc.m_featureList.push_back(
      River({0, -1, 0}, {1, 2, 3}, {4, 4, 5}, {10.5, 11.5, 12.5}, {1.0, 2.0, 3.0}));
  // This plume has a used perimeter cell at column 9, row 9. None of the expected arrays holds it,
  // which shows that a feature's kind is checked and not just its flags.
  CSiteFeature Plume;
  Plume.kind = FeatureCenterPlume;
  Plume.flagPerimeter = {0};
  Plume.colPerimeter = Plume.rowPerimeter = {9};
  Doc.m_featureList.push_back(Plume);
  // A lake none of whose boundary cells is used still adds its interior.
  Doc.m_featureList.push_back(Lake(20, 0.5, {-1, -1}, {6, 7}, {6, 6}, {6, 7}, {7, 7}));
  Doc.m_featureList.push_back(Lake(30, 0.25, {0}, {8}, {8}, {8}, {9}));

  gatherAnalysisArrays(Doc, kAnalysisFlow, Args);

  // The river gives 2 of its 3 cells, the first lake 0 + 2 and the second 1 + 1, six in all.
  EXPECT_EQ(Doc.NRM, 6);
  EXPECT_EQ(Doc.NRIV, 6);
  EXPECT_EQ(Doc.NWMAX, 5 * (1 + 6));
  // Within a lake, used perimeter cells come before interior ones. Dropping the river's middle
  // cell must remove its stage 11.5, conductance 2.0, column 2 and row 4 together, or the four
  // arrays would no longer line up.
  EXPECT_EQ(Args.HRIV, (std::vector<double>{10.5, 12.5, 20, 20, 30, 30}));
  EXPECT_EQ(Args.COND, (std::vector<double>{1.0, 3.0, 0.5, 0.5, 0.25, 0.25}));
  EXPECT_EQ(Args.IRIV, (std::vector<int32_t>{1, 3, 6, 7, 8, 8}));
  EXPECT_EQ(Args.JRIV, (std::vector<int32_t>{4, 5, 7, 7, 8, 9}));
  EXPECT_EQ(Doc.RWELL.size(), 35u);
}

TEST_F(FlowGatherTest, GaussianPlumeKindKeepsTheDocumentsWellArrays) {
  flowfixture::MakePlaneFlowProject(Doc);
  // These values differ from the fixture's own well (radius 0.5, rate 10000, cell 5, 5), so a
  // rebuild of the arrays would show up at once.
  Doc.RWELL = {7.0};
  Doc.QW = {8.0};
  Doc.IW = {2};
  Doc.JW = {3};
  Doc.m_pWellElemCol = {2};
  gatherAnalysisArrays(Doc, kAnalysisGaussianPlume, Args);
  EXPECT_EQ(Doc.RWELL, std::vector<double>{7.0});
  EXPECT_EQ(Doc.QW, std::vector<double>{8.0});
  EXPECT_EQ(Doc.IW, std::vector<int32_t>{2});
  EXPECT_EQ(Doc.JW, std::vector<int32_t>{3});
  EXPECT_EQ(Doc.m_pWellElemCol, std::vector<int32_t>{2});
  // The grid is still gathered for this kind; only the well arrays are left alone.
  EXPECT_EQ(Args.DX.size(), 10u);
}

TEST_F(FlowGatherTest, NoFlowRegionCountsOnlyWhenComplete) {
  struct Case {
    // The region takes effect only with Defined at 2 and Complete at 1; the second and third cases
    // each miss one of the two.
    int32_t Defined, Complete;
    double Gradient;
    int32_t Nflow;
    double Thetd;
  };
  const Case Cases[] = {
      {2, 1, 0.002, 1, 75}, // complete: the boundary's flow direction
      {1, 1, 0.002, 0, 30}, // one point of the line: the gradient's direction
      {2, 0, 0.002, 0, 30}, // no inactive point
      {1, 0, 0.0, 0, 0},    // no gradient either
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(testing::Message() << "state " << C.Defined << ", inactive point " << C.Complete
                                    << ", gradient " << C.Gradient);
    // This Doc and the Args below hide the fixture's members, so no case sees values left by the
    // one before.
    CPluvexDoc Doc;
    flowfixture::MakePlaneFlowProject(Doc);
    Doc.m_flowDirection = 30;
    Doc.m_gradient = C.Gradient;
    Doc.m_noFlowDefined = C.Defined;
    Doc.m_noFlowComplete = C.Complete;
    // 75 differs from the document's direction of 30, so THETD reveals which source was used. In
    // the last case the gradient is 0, and THETD becomes 0 although the direction is still 30.
    Doc.m_noFlowAngle = 75;
    Doc.m_noFlowX1 = 100;
    Doc.m_noFlowY1 = 0;
    Doc.m_noFlowX2 = 100;
    Doc.m_noFlowY2 = 1000;
    Doc.m_inactiveX = 20;
    Doc.m_inactiveY = 500;
    FlowAnalysisArrays Args;
    gatherAnalysisArrays(Doc, kAnalysisFlow, Args);
    EXPECT_EQ(Args.NFLOW, C.Nflow);
    EXPECT_EQ(Args.THETD, C.Thetd);
    // Coordinates are copied only when the region counts; otherwise they stay zero even though the
    // document holds them. The second entry is zero in both situations.
    const bool On = C.Nflow == 1;
    EXPECT_EQ(Args.XNOA, (std::vector<double>{On ? 100.0 : 0.0, 0}));
    EXPECT_EQ(Args.YNOA, (std::vector<double>{0, 0}));
    EXPECT_EQ(Args.XNOB, (std::vector<double>{On ? 100.0 : 0.0, 0}));
    EXPECT_EQ(Args.YNOB, (std::vector<double>{On ? 1000.0 : 0.0, 0}));
    EXPECT_EQ(Args.XINAC, (std::vector<double>{On ? 20.0 : 0.0, 0}));
    EXPECT_EQ(Args.YINAC, (std::vector<double>{On ? 500.0 : 0.0, 0}));
  }
}

TEST_F(FlowGatherTest, GatheringAgainReplacesEveryArray) {
  flowfixture::MakePlaneFlowProject(Doc);
  // The first gathering must leave something in the river and well arrays, otherwise the second
  // could not show that old contents are dropped.
  Doc.m_featureList.push_back(River({0}, {1}, {1}, {10}, {1}));
  gatherAnalysisArrays(Doc, kAnalysisFlow, Args);
  Doc.m_featureList.clear();
  Doc.m_wellList.clear();
  gatherAnalysisArrays(Doc, kAnalysisFlow, Args);
  EXPECT_TRUE(Args.HRIV.empty());
  EXPECT_TRUE(Args.IRIV.empty());
  EXPECT_TRUE(Doc.RWELL.empty());
  EXPECT_EQ(Args.XNOA.size(), 2u);
  // Capacity is checked rather than size because clear() alone empties a vector but may keep its
  // storage.
  Args.freeInputArrays();
  // The braced list needs one pointer type, so it takes the double arrays only; IRIV and JRIV hold
  // int32_t.
  for (const auto *Values : {&Args.DX, &Args.DY, &Args.HRIV, &Args.COND, &Args.XNOA, &Args.YNOA,
                             &Args.XNOB, &Args.YNOB, &Args.XINAC, &Args.YINAC})
    EXPECT_EQ(Values->capacity(), 0u);
}

// The fixture's run: a converged plane-flow solution whose head at the
// reference point is the reference head less the well's drawdown.
TEST_F(FlowGatherTest, PlaneFlowFixtureConverges) {
  flowfixture::MakePlaneFlowProject(Doc);
  flowfixture::PlaneFlowRun Run;
  flowfixture::RunPlaneFlow(Doc, Run);
  EXPECT_EQ(Run.Args.IERRF, 0);
  EXPECT_EQ(Run.Args.IERRW, 0);
  // ASSERT ends the test here, since calling back() on an empty list is undefined.
  ASSERT_FALSE(Run.Log.Messages.empty());
  EXPECT_EQ(Run.Log.Messages.back().Number, 200);
  EXPECT_EQ(Run.Args.NTOT, 1);
  // Far corners: the regional gradient dominates, heads fall along +x.
  EXPECT_GT(Run.Arrays.H[0], Run.Arrays.H[10]);
  const FlowResultInputs In = Run.Inputs(Doc);
  EXPECT_EQ(In.NUMCOL, 10);
  // Ten columns have eleven grid lines, so index 10 is the far edge: 10 * 100 = 1000.
  EXPECT_EQ(In.XV[10], 1000);
  EXPECT_EQ(In.QW[0], 10000);
}

TEST_F(FlowGatherTest, ThinAquiferFixtureFailsOnDrawdown) {
  flowfixture::MakePlaneFlowProject(Doc, flowfixture::ThinAquiferStrongWell());
  flowfixture::PlaneFlowRun Run;
  flowfixture::RunPlaneFlow(Doc, Run);
  // The failure must appear both as the flow error code and as message 160, the first one logged;
  // the converged run above is judged by its last message instead.
  EXPECT_EQ(Run.Args.IERRF, models::kFlowErrDrawdown);
  ASSERT_FALSE(Run.Log.Messages.empty());
  EXPECT_EQ(Run.Log.Messages.front().Number, 160);
}

} // namespace
