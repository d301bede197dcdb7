// Checks before an analysis on a 10 x 10 site of 100 ft cells: the questions
// for missing inputs and what Yes and No do, the derived river and lake
// data (a failing river calculation ends validation), stages and ratios,
// the start checks, the Gaussian-plume inputs, duplicate plumes, and the
// no-flow outcome of Analyze > Flow.
#include "app/shell/frame/AnalysisChecks.h"

#include "app/analysis/tests/FlowProjectFixture.h"
#include "app/document/tests/DocTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Runs the checks made before an analysis on a small in-memory site and compares their results,
// the document fields they change and the exact message texts. The fixture builds a complete flow
// project in Doc, and a test then breaks one part of it. The callbacks in Editors and Steps stand
// for the dialogs and interactive steps, Answers queues the replies to the questions, and Messages
// collects the texts shown. Messages grows across calls, so a test that makes several checks
// clears it between them.
const char *const RadiusQuestion = "INCOMPLETE DATA SPECIFICATION:\r\n\r\nWell 1   radius must > "
                                   "zero.\r\n\r\nWould you like to enter it now.";

class AnalysisChecksTest : public DocTest {
protected:
  void SetUp() override {
    DocTest::SetUp();
    flowfixture::MakePlaneFlowProject(Doc);
  }

  // Appends a river along y = 150 and returns a reference to it for further changes. Its cells are
  // written by hand, row 2 and columns 2 and 3, because these tests do not trace the segment
  // through the grid. The number of stages and conductances is up to the caller and need not match
  // the two segment points.
  CSiteFeature &AddRiver(const std::string &Name, std::vector<double> Stages,
                         std::vector<double> Conductances) {
    CSiteFeature &River = Doc.m_featureList.emplace_back();
    River.kind = FeatureRiver;
    River.name = Name;
    River.xSegmentPt = {150, 850};
    River.ySegmentPt = {150, 150};
    River.rowPerimeter = {2, 2};
    River.colPerimeter = {2, 3};
    River.pointStage = std::move(Stages);
    River.pointConductance = std::move(Conductances);
    // The size comes from the member because Stages has already been moved from. A flag of 1 says
    // that the point's data are given; clearing one makes validation ask for the river.
    River.goodData.assign(River.pointStage.size(), 1);
    return River;
  }

  // A lake ring around the cells (row 4..7, col 4..7); its ring cells are
  // the perimeter.
  CSiteFeature &AddLake(double Stage, double Conductance) {
    CSiteFeature &Lake = Doc.m_featureList.emplace_back();
    Lake.kind = FeatureLake;
    Lake.name = "Lake 1";
    Lake.xSegmentPt = {350, 650, 650, 350};
    Lake.ySegmentPt = {350, 350, 650, 650};
    // Rows and columns count from 1, so cell n has its centre at n * 100 - 50: the corners at 350
    // and 650 are the centres of cells 4 and 7. The ring takes 12 of the 4 x 4 cells and leaves
    // rows and columns 5 and 6 as the interior.
    for (int Row = 4; Row <= 7; ++Row)
      for (int Col = 4; Col <= 7; ++Col)
        if (Row == 4 || Row == 7 || Col == 4 || Col == 7) {
          Lake.rowPerimeter.push_back(Row);
          Lake.colPerimeter.push_back(Col);
        }
    Lake.value1 = Stage;
    Lake.value2 = Conductance;
    return Lake;
  }

  CPluvexDoc Doc;
  // Starts without callbacks; a test assigns the ones its Yes answers or river calculations lead
  // to.
  FlowInputEditors Editors;
};

TEST_F(AnalysisChecksTest, WellQuestionsRepeatFromTheFirstWell) {
  // After these six lines both wells have radius 1 and no name, so the name is the one thing
  // validation can ask for.
  Doc.m_wellList.front().radius = 0;
  Doc.m_wellList.push_back(Doc.m_wellList.front());
  Doc.m_wellList.front().name.clear();
  Doc.m_wellList.back().name.clear();
  Doc.m_wellList.back().radius = 1;
  Doc.m_wellList.front().radius = 1;
  std::vector<std::string> Edited;
  Editors.editWell = [&](CWellRecord &Well) {
    Well.name = "W" + std::to_string(Edited.size() + 1);
    Edited.push_back(Well.name);
  };
  Answers = {afx::IDYES, afx::IDYES};
  // The last argument turns the questions on. Each unnamed well costs one question and one edit:
  // W1, then W2, after which nothing is missing and the result is 1.
  EXPECT_EQ(validateFlowInputs(Doc, Editors, 1), 1);
  EXPECT_EQ(Edited, (std::vector<std::string>{"W1", "W2"}));
  ASSERT_EQ(Messages.size(), 2u);
  // A message starts with the well's name and three blanks. Here the name is empty, so only the
  // blanks stand before "name info".
  EXPECT_EQ(Messages[1], "INCOMPLETE DATA SPECIFICATION:\r\n\r\n   name info needs to be "
                         "specified.\r\n\r\nWould you like to enter it now.");

  // A radius of exactly 0 is asked for; No ends validation.
  Messages.clear();
  // The name is given again so that the zero radius is the only thing missing and the question can
  // call the well by its name.
  Doc.m_wellList.front().name = "Well 1";
  Doc.m_wellList.front().radius = 0;
  Answers = {afx::IDNO};
  EXPECT_EQ(validateFlowInputs(Doc, Editors, 1), 0);
  EXPECT_EQ(Messages, (std::vector<std::string>{RadiusQuestion}));

  // Without questions wells are not examined.
  Messages.clear();
  // The first well still has radius 0 here, yet validation passes with no message.
  EXPECT_EQ(validateFlowInputs(Doc, Editors, 0), 1);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(AnalysisChecksTest, MissingInputFlagsAreAskedForInOrder) {
  Doc.m_aquiferGiven = Doc.m_regionalFlowGiven = 0;
  std::vector<std::string> Opened;
  // This editor sets the flag it was opened for, so the aquifer question is not asked again.
  Editors.editAquifer = [&] {
    Opened.push_back("aquifer");
    Doc.m_aquiferGiven = 1;
  };
  // This editor leaves m_regionalFlowGiven at 0, like a dialog closed without giving the data. The
  // question therefore returns after the Yes, and the third answer, No, ends validation with 0.
  Editors.editRegionalFlow = [&] { Opened.push_back("regional"); };
  Answers = {afx::IDYES, afx::IDYES, afx::IDNO};
  EXPECT_EQ(validateFlowInputs(Doc, Editors, 1), 0);
  EXPECT_EQ(Opened, (std::vector<std::string>{"aquifer", "regional"}));
  ASSERT_EQ(Messages.size(), 3u);
  EXPECT_EQ(Messages[2], "INCOMPLETE DATA SPECIFICATION:\r\n\r\nFlow parameters need to be "
                         "specified.\r\n\r\nWould you like to enter them now.");
}

TEST_F(AnalysisChecksTest, RiverDataAndTheRiverCalculation) {
  CSiteFeature &River = AddRiver("River 1", {99, 99}, {1, 1});
  // One point without data is enough to make the whole river ask for its values.
  River.goodData[1] = 0;
  int Edits = 0;
  Editors.editRiver = [&](CSiteFeature &R) {
    ++Edits;
    R.goodData.assign(R.goodData.size(), 1);
  };
  int Calculations = 0;
  Editors.calculateRiver = [&](ProjectState &, CSiteFeature &) {
    ++Calculations;
    return true;
  };
  Answers = {afx::IDYES};
  EXPECT_EQ(validateFlowInputs(Doc, Editors, 1), 1);
  EXPECT_EQ(Edits, 1);
  EXPECT_EQ(Calculations, 2); // data now complete and not current, then the second pass
  EXPECT_EQ(Messages[0], "INCOMPLETE DATA SPECIFICATION:\r\n\r\nRiver 1   conductance and head "
                         "info needs to be specified.\r\n\r\nWould you like to enter them now.");

  // A calculation that fails ends validation with its message.
  Messages.clear();
  // Questions are off in the next call, but the river calculation still runs and its failure is
  // still reported: the last argument silences questions, not errors.
  Editors.calculateRiver = [](ProjectState &, CSiteFeature &) { return false; };
  EXPECT_EQ(validateFlowInputs(Doc, Editors, 0), 0);
  EXPECT_EQ(Messages, (std::vector<std::string>{
                          "Unable to calculate the conductance and stage of river River 1.\r\n\r\n"
                          "Check the river's point data."}));
}

TEST_F(AnalysisChecksTest, LakeInteriorCellsAreTheCellsInsideTheRing) {
  CSiteFeature &Lake = AddLake(99, 1);
  EXPECT_EQ(computeLakeInterior(Doc, Lake), 1);
  // The interior lists run in parallel, row by row: entry 1 is cell (5, 6) with its x centre at
  // 550, and entry 2 is cell (6, 5) with its y centre at 550.
  EXPECT_EQ(Lake.rowInterior, (std::vector<int32_t>{5, 5, 6, 6}));
  EXPECT_EQ(Lake.colInterior, (std::vector<int32_t>{5, 6, 5, 6}));
  EXPECT_DOUBLE_EQ(Lake.xCellCentroidInterior[1], 550);
  EXPECT_DOUBLE_EQ(Lake.yCellCentroidInterior[2], 550);

  // A lake whose cells are only interior ones still has cells for the
  // analysis.
  Lake.rowPerimeter.clear();
  // Without wells and with a reference head of 0 the lake is the only source left. The gradient
  // stays above 0, because at 0 the recharge check would refuse the start instead.
  Doc.m_wellList.clear();
  Doc.m_refHead = 0;
  EXPECT_TRUE(checkFlowAnalysisStart(Doc));
}

TEST_F(AnalysisChecksTest, StagesMustLieAboveTheBottomAndRatiosAreAskedOnce) {
  // Reference head 100, thickness 100: the bound is 0; K is 100.
  AddRiver("River 1", {5, 5, 5}, {60, 60, 10});
  Answers = {afx::IDYES};
  // The ratios are 60/100 = 0.6, 0.6 and 10/100 = 0.1. Two exceed 0.5, but one question is asked,
  // naming the first, and Yes accepts the rest. The stages of 5 lie above the bound of 100 - 100 =
  // 0.
  EXPECT_EQ(checkStagesAndConductanceRatios(Doc), 1);
  EXPECT_EQ(Messages, (std::vector<std::string>{
                          "River 1, point segment 1, conductance/hyraulic conductivity ratio "
                          "equals 0.600000\r\n\r\nRatios greater than .5 may result in "
                          "convergence problems.\r\n\r\nContinue anyway?"}));

  Messages.clear();
  Answers = {afx::IDNO};
  EXPECT_EQ(checkStagesAndConductanceRatios(Doc), 0);

  Messages.clear();
  // The river goes so that the one message expected can only come from the lake.
  Doc.m_featureList.clear();
  AddLake(0, 1); // equal to the bound: refused
  EXPECT_EQ(checkStagesAndConductanceRatios(Doc), 0);
  EXPECT_EQ(Messages, (std::vector<std::string>{
                          "INVALID DATA SPECIFICATION:\r\n\r\nLake 1   stage = 0.000000\r\nMust "
                          "be greater than 0.000000 (flow reference - flow thickness)"}));
}

TEST_F(AnalysisChecksTest, FlowStartNeedsSourcesRechargeAndPositiveAquifer) {
  struct Case {
    const char *Name;
    std::function<void(CPluvexDoc &)> Change;
    const char *Message; // nullptr: accepted
  };
  // The fixture has wells, a gradient above 0 and no recharge. Without wells, reference head and
  // gradient still count as a source. The "no source" case would fail the recharge check too, so
  // its single message also fixes the order: sources first, then recharge.
  const Case Cases[] = {
      {"gradient only", [](CPluvexDoc &D) { D.m_wellList.clear(); }, nullptr},
      {"no source",
       [](CPluvexDoc &D) {
         D.m_wellList.clear();
         D.m_gradient = 0;
       },
       "Unable to calculate flow parameters unless\r\n\r\nAt least one well or one river or one "
       "lake is specified\r\n\r\nOr Flow reference > 0 AND Flow gradient > 0"},
      {"no recharge", [](CPluvexDoc &D) { D.m_gradient = 0; },
       "Recharge value cannot be <= 0 unless Gradient > 0"},
      {"porosity", [](CPluvexDoc &D) { D.m_effectivePorosity = 0; },
       "INVALID DATA SPECIFICATION:\r\n\r\nPorosity must be > 0."},
      {"conductivity", [](CPluvexDoc &D) { D.m_hydraulicConductivity = -1; },
       "INVALID DATA SPECIFICATION:\r\n\r\nHydraulic conductivity must be > 0."},
      {"thickness", [](CPluvexDoc &D) { D.m_saturatedThickness = 0; },
       "INVALID DATA SPECIFICATION:\r\n\r\nSaturated thickness must be > 0."},
  };
  for (const Case &C : Cases) {
    // A fresh site for each case keeps one case's change from reaching the next.
    CPluvexDoc Site;
    flowfixture::MakePlaneFlowProject(Site);
    C.Change(Site);
    Messages.clear();
    EXPECT_EQ(checkFlowAnalysisStart(Site), C.Message == nullptr) << C.Name;
    EXPECT_EQ(Messages,
              C.Message ? std::vector<std::string>{C.Message} : std::vector<std::string>{})
        << C.Name;
  }
}

TEST_F(AnalysisChecksTest, GaussianPlumeNeedsItsThreeLines) {
  Doc.m_transportOption = 2;
  Doc.m_currentSpecies = 3;
  // Both lines carry the current option and species, since a line of another pair would not count.
  // That leaves the right line as the missing one, and the message names species 3 as DCE.
  for (int Kind : {FeatureLeftPlume, FeatureCenterPlume}) {
    CSiteFeature &Line = Doc.m_featureList.emplace_back();
    Line.kind = Kind;
    Line.option = 2;
    Line.species = 3;
  }
  EXPECT_FALSE(checkGaussianPlumeInputs(Doc));
  EXPECT_EQ(Messages, (std::vector<std::string>{"INCOMPLETE DATA: Right plume of DCE missing."}));
}

TEST_F(AnalysisChecksTest, DuplicatePlumesNeedAChoice) {
  Doc.m_transportOption = 2;
  // The plume tables are indexed from 0, by option - 1 and then species - 1: [1][0] is option 2,
  // species 1, the same pair as the centre line below.
  Doc.m_surferPlumeSet[1][0] = 1;
  CSiteFeature &Centre = Doc.m_featureList.emplace_back();
  Centre.kind = FeatureCenterPlume;
  Centre.option = 2;
  Centre.species = 1;
  Centre.gaussComputed = 1;
  EXPECT_EQ(hasDuplicatePlumes(Doc), 1);
  EXPECT_EQ(hasUnresolvedDuplicatePlumes(Doc), 1);
  // Any duplicate stays a duplicate; the choice only settles which plume is used. The value 2
  // stands for the Surfer plume, as the last check of this test shows.
  Doc.m_plumeChoice[1][0] = 2;
  EXPECT_EQ(hasUnresolvedDuplicatePlumes(Doc), 0);
  // Without its results the centre line no longer marks a drawn plume.
  Centre.gaussComputed = 0;
  // The call works out m_drawnPlumeSet anew from the features, so the flag falls back to 0 along
  // with the result.
  EXPECT_EQ(hasDuplicatePlumes(Doc), 0);
  EXPECT_EQ(Doc.m_drawnPlumeSet[1][0], 0);
  // Only a Surfer plume: its choice is made for the user.
  Doc.m_surferPlumeSet[1][1] = 1;
  updatePlumeChoice(Doc, 1);
  EXPECT_EQ(Doc.m_plumeChoice[1][1], 2);
}

TEST_F(AnalysisChecksTest, IncompleteFeaturesGoAndNothingPointsAtThem) {
  CSiteFeature &Line = Doc.m_featureList.emplace_back();
  Line.kind = FeatureLeftPlume;
  // Both pointers lead to a feature about to be removed. They must be reset with it, or they would
  // be left dangling.
  Doc.m_plumeLines[0][0][0] = &Line;
  Doc.m_pCurrentFeature = &Line;
  Doc.m_featureList.emplace_back().name = "no cells";
  // The only one of the three features that has cells, and so the one that stays.
  AddRiver("River 1", {5}, {1});
  removeIncompleteFeatures(Doc);
  ASSERT_EQ(Doc.m_featureList.size(), 1u);
  EXPECT_EQ(Doc.m_featureList.front().name, "River 1");
  EXPECT_EQ(Doc.m_plumeLines[0][0][0], nullptr);
  EXPECT_EQ(Doc.m_pCurrentFeature, nullptr);
}

TEST_F(AnalysisChecksTest, NoFlowConflictClearsTheDefinitionCancelKeepsIt) {
  Doc.m_noFlowDefined = 2;
  Doc.m_noFlowComplete = 1;
  AnalyzeFlowSteps Steps;
  Steps.verifyNoFlowRegion = [] { return NoFlowCheck::Cancelled; };
  // Cancelled and Conflict both stop the analysis; they differ in what happens to the no-flow
  // definition, which is why both fields are compared after each call.
  EXPECT_FALSE(prepareFlowAnalysis(Doc, Editors, Steps));
  EXPECT_EQ(Doc.m_noFlowDefined, 2);
  EXPECT_EQ(Doc.m_noFlowComplete, 1);

  Steps.verifyNoFlowRegion = [] { return NoFlowCheck::Conflict; };
  EXPECT_FALSE(prepareFlowAnalysis(Doc, Editors, Steps));
  EXPECT_EQ(Doc.m_noFlowDefined, 0);
  EXPECT_EQ(Doc.m_noFlowComplete, 0);

  Steps.verifyNoFlowRegion = [] { return NoFlowCheck::Valid; };
  // The conflict has already cleared the definition, so this call runs on a site without a no-flow
  // region.
  EXPECT_TRUE(prepareFlowAnalysis(Doc, Editors, Steps));
  EXPECT_TRUE(Messages.empty());
}

} // namespace
