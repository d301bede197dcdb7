// The Gaussian-plume road: the run's refusals and its field in the centre
// line's record, IGAUSSM.DAT, the result files of one and of all plumes in
// the engine's reader, gaus.mcr in its two modes and in the engine's macro
// loader, the flood cut-off, and the two plume plots up to the engine start.
#include "app/analysis/FlowDialog.h"
#include "app/analysis/GaussPlotMacro.h"
#include "app/analysis/GaussResultFiles.h"
#include "app/analysis/GaussRun.h"
#include "app/analysis/tests/AnalysisTestSupport.h"
#include "app/analysis/tests/EngineReader.h"
#include "app/analysis/tests/FlowProjectFixture.h"
#include "app/analysis/tests/PlumeFixture.h"
#include "app/document/tests/DocTestSupport.h"
#include "engine/data/tests/DataLoadTestKit.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroLoader.h"
#include "engine/macro/MacroVariables.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;
using analysistest::EngineReader;
using analysistest::Has;
using analysistest::IndexOf;
using analysistest::SplitLines;
using analysistest::Strings;

class GaussPlumeTest : public DocTest {
protected:
  void SetUp() override {
    DocTest::SetUp();
    ProjectDirectory = fs::current_path().string();
    Engine.emplace(ProjectDirectory);
    flowfixture::MakePlaneFlowProject(Doc);
    Doc.m_analysisKind = kAnalysisGaussianPlume;
  }
  void TearDown() override {
    Engine.reset();
    FreeMacroFunctions(true);
    ClearMacroVariables();
    ResetMacroInterpreter();
    DocTest::TearDown();
  }

  // The run as the dialog's Start makes it: the project gathered first.
  int Run(int32_t &Err1, int32_t &Err2) {
    CFlow Dlg;
    Dlg.m_pDoc = &Doc;
    Dlg.m_mode = kAnalysisGaussianPlume;
    gatherAnalysisArrays(Doc, kAnalysisGaussianPlume, Dlg.m_args);
    Err1 = Err2 = 0;
    return runGaussianPlume(Dlg, &Err1, &Err2);
  }

  // Generates the plume of Option and Species, which must succeed.
  CSiteFeature &Generated(int Option, int Species) {
    Doc.m_transportOption = Option;
    Doc.m_currentSpecies = Species;
    CSiteFeature &Centre = plumefixture::AddPlume(Doc, Option, Species);
    int32_t E1, E2;
    EXPECT_EQ(Run(E1, E2), 1);
    EXPECT_EQ(E1, 0);
    EXPECT_EQ(Centre.gaussComputed, 1);
    return Centre;
  }

  Strings MacroLines() {
    return SplitLines(testsupport::ReadFile(ProjectDirectory + "/TEMP/gaus.mcr"));
  }

  CPluvexDoc Doc;
  std::optional<analysistest::RecordedEngine> Engine;
};

TEST_F(GaussPlumeTest, RunKeepsTheFieldInTheCentreLineAndEchoesItsInputs) {
  CSiteFeature &Centre = Generated(1, 1);
  EXPECT_TRUE(Messages.empty()) << Messages[0];
  ASSERT_EQ(Centre.gaussNX, 10);
  ASSERT_EQ(Centre.gaussNY, 10);
  EXPECT_EQ(Centre.gaussN, Doc.m_gaussSegments);
  ASSERT_EQ(Centre.pGaussGrid.size(), 100u);
  // Cell (4, 5) lies beside the centre line, above the edge value; a corner
  // cell lies outside the plume.
  EXPECT_GT(Centre.pGaussGrid[4 * 10 + 3], 1.0);
  EXPECT_LT(Centre.pGaussGrid[0], 1.0);
  EXPECT_EQ(Doc.m_drawnPlumeSet[0][0], 1);
  EXPECT_EQ(Doc.m_plumeChoice[0][0], 0);

  const Strings L = SplitLines(testsupport::ReadFile("IGAUSSM.DAT"));
  ASSERT_GE(L.size(), 12u);
  EXPECT_EQ(
      Strings(L.begin(), L.begin() + 12),
      (Strings{" NSEG", " 2", " XCL      YCL", " 1.500000e+02  5.000000e+02",
               " 5.000000e+02  5.000000e+02", " 9.000000e+02  5.000000e+02", " NPLUME    SIGRAT",
               " 30  1.000000e+00", " NCONC", " 3", " CONC   ICONC", " 1.000000e+02  1"}));
  const int CSize = IndexOf(L, " C size");
  ASSERT_GT(CSize, 0);
  EXPECT_EQ(L[CSize + 1], " 100");
  // Written before the generator ran: the result blocks hold zeros.
  EXPECT_EQ(L[CSize + 3], " 0.000000e+00");
  EXPECT_EQ(L.back(), " 0.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00 "
                      "0.000000e+00");
}

TEST_F(GaussPlumeTest, RefusedAndFailedPlumesLeaveNoResults) {
  const std::string Tail = "Try:\r\n1) Keep your plume boundary points within\r\n"
                           "   the projected plume center line\r\n\r\n   and/or\r\n\r\n"
                           "2) Add additional boundary points";
  struct Case {
    const char *Name;
    double SecondConc;             // centre concentration of the middle point
    plumefixture::PlumeLine Right; // right boundary
    int Result;                    // of the run
    int32_t Errors;                // both error words
    std::string Message;
  } Cases[] = {
      {"centre value equal to the edge value",
       1.0,
       {{200, 400, 600, 800}, {420, 380, 360, 340}},
       0,
       0,
       "Invalid data:  Center plume concentration value ( 1000.000000 ) must be > left/right "
       "concentration point ( 1000.000000 )\r\n\r\nUse 'Numeric edit' button to edit plume "
       "values."},
      // Only the point at x 400 faces a segment; the others lie beyond the
      // line's ends. The left side is not checked after it.
      {"one right point facing the centre line",
       30.0,
       {{100, 400, 950}, {420, 380, 300}},
       1,
       1,
       "ERROR Number of Contaminate right plume points that can\r\nintersect a center plume "
       "sector at a right angle < 2\r\n\r\n" +
           Tail},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    Doc.m_featureList.clear();
    Messages.clear();
    CSiteFeature &Centre = plumefixture::AddPlume(Doc, 1, 1, C.Right);
    Centre.pointConc[1] = C.SecondConc;
    // A left side without any usable point: its check would fail too.
    CSiteFeature &Left = *findPlumeLine(Doc, FeatureLeftPlume, 1);
    Left.xSegmentPt = {50, 980};
    Left.ySegmentPt = {600, 600};
    int32_t E1 = 0, E2 = 0;
    EXPECT_EQ(Run(E1, E2), C.Result);
    EXPECT_EQ(E1, C.Errors);
    EXPECT_EQ(E2, C.Errors);
    EXPECT_EQ(Messages, Strings{C.Message});
    EXPECT_EQ(Centre.gaussComputed, 0);
    EXPECT_TRUE(Centre.pGaussGrid.empty());
    EXPECT_EQ(Doc.m_drawnPlumeSet[0][0], 0);
  }
}

TEST_F(GaussPlumeTest, CurrentPlumeFilesHoldDisplayValuesAndTheFloodMacro) {
  CSiteFeature &Centre = Generated(1, 1);
  Doc.m_concFactor = 2;
  CellCentreGrid G;
  computeCellCentreGrid(Doc, G);
  ASSERT_TRUE(saveGAUSSresults(Doc, G.NX, G.NY, G.X.data(), G.Y.data(), Centre.pGaussGrid.data(),
                               "TEMP/gaus2d.plt", 1));
  EXPECT_TRUE(Messages.empty());

  const Strings T = SplitLines(testsupport::ReadFile("TEMP/GAUS2D1.DAT"));
  ASSERT_EQ(T.size(), 103u);
  EXPECT_EQ(T[0], "TITLE = \" Concentration Data\"");
  EXPECT_EQ(T[1], " VARIABLES = \"X(feet)\", \"Y(feet)\", \"C(ug/L)\" ");
  EXPECT_EQ(T[2], " ZONE T=\"Contaminate\", I=   10, J=   10");
  EXPECT_EQ(T[3].substr(0, 31), "  5.0000000E+01  5.0000000E+01 ");
  EXPECT_NEAR(std::stod(T[3].substr(31)), 2 * Centre.pGaussGrid[0], 1e-6);

  EngineReader Reader;
  ASSERT_TRUE(Reader.Load("TEMP/gaus2d.plt"));
  EXPECT_EQ(loadkit::ZoneNamesOf(Reader.DataSet()), (loadkit::Texts{"Simple Zone"}));
  const loadkit::Values C = loadkit::ValuesOf(Reader.DataSet(), 0, 2);
  ASSERT_EQ(C.size(), 100u);
  EXPECT_FLOAT_EQ(C[41], static_cast<float>(2 * Centre.pGaussGrid[41]));

  const Strings L = MacroLines();
  EXPECT_EQ(L[4], "$!READDATASET  '\"" + ProjectDirectory + "/TEMP/gaus2d.plt\"'");
  EXPECT_TRUE(Has(L, "$!FIELD [1]  CONTOUR{CONTOURTYPE = FLOOD}"));
  EXPECT_TRUE(Has(L, "$!GLOBALCONTOUR LEGEND{SHOW = YES}"));
  // The cut-off is the edge concentration in display units.
  EXPECT_TRUE(Has(L, "$!GLOBALCONTOUR FLOODCUTOFF{RANGEMIN = 2}"));
  EXPECT_EQ(L.back(), "$!RemoveVar |MFBD|");
}

TEST_F(GaussPlumeTest, AllPlumesOfAnOptionAreContourLinesOfTheValidSpecies) {
  // Option 3 with a plume generated for O2 only.
  Generated(3, 2);
  CellCentreGrid G;
  computeCellCentreGrid(Doc, G);
  ASSERT_TRUE(saveGAUSSresultsAll(Doc, G.NX, G.NY, G.X.data(), G.Y.data(), "TEMP/gaus2d.plt"));
  const Strings T = SplitLines(testsupport::ReadFile("TEMP/GAUS2D.DAT"));
  ASSERT_EQ(T.size(), 103u);
  EXPECT_EQ(T[2], " ZONE T=\"O2\", I=   10, J=   10");
  EngineReader Reader;
  ASSERT_TRUE(Reader.Load("TEMP/gaus2d.plt"));
  EXPECT_EQ(loadkit::ZoneNamesOf(Reader.DataSet()).size(), 1u);

  // Option 2 in mode ALL: four zones as lines, no legend, no cut-off.
  Doc.m_transportOption = 2;
  ASSERT_TRUE(writeGaussMacro(Doc, "ALL", 1, 0));
  const Strings L = MacroLines();
  EXPECT_TRUE(Has(L, "$!ACTIVEFIELDZONES += [1-4]"));
  EXPECT_TRUE(Has(L, "$!FIELD [1-4]  CONTOUR{CONTOURTYPE = lines}"));
  for (const std::string &Line : L) {
    EXPECT_EQ(Line.find("LEGEND{SHOW"), std::string::npos);
    EXPECT_EQ(Line.find("LEGEND{NUMFORMAT"), std::string::npos);
    EXPECT_EQ(Line.find("FLOODCUTOFF"), std::string::npos);
  }
}

TEST_F(GaussPlumeTest, FloodCutoffFollowsThePlumeState) {
  // No generated centre line: 1 / F, which the macro scales back to 1.
  Doc.m_concFactor = 1000;
  plumefixture::AddPlume(Doc, 1, 1);
  EXPECT_FLOAT_EQ(plumeFloodCutoff(Doc, "CURRENT", 1), 0.001f);
  ASSERT_TRUE(writeGaussMacro(Doc, "CURRENT", 1, 0));
  EXPECT_TRUE(Has(MacroLines(), "$!GLOBALCONTOUR FLOODCUTOFF{RANGEMIN = 1}"));
  ASSERT_TRUE(writeGaussMacro(Doc, "CURRENT", 1, 1));
  EXPECT_TRUE(Has(MacroLines(), "$!GLOBALCONTOUR FLOODCUTOFF{RANGEMIN = 0}"));

  findPlumeLine(Doc, FeatureCenterPlume, 1)->gaussComputed = 1;
  for (auto [State, Expected] : {std::pair{0, 0.0f}, {1, 1.0f}, {2, 0.0f}}) {
    Doc.m_plumeChoice[0][0] = State;
    EXPECT_FLOAT_EQ(plumeFloodCutoff(Doc, "ONE", 1), Expected) << "state " << State;
  }
}

TEST_F(GaussPlumeTest, ABrokenDataFileWritesNoMacroAndStartsNoEngine) {
  Generated(1, 1);
  fs::remove("TEMP/gaus.mcr");
  const double Nothing = 0;
  // A zone without cells is refused by the data-file writer.
  EXPECT_FALSE(saveGAUSSresults(Doc, 0, 0, &Nothing, &Nothing, &Nothing, "TEMP/gaus2d.plt", 1));
  EXPECT_EQ(Messages, Strings{"Error 1 in ZYNZNE() Preparing data for ZYNARIS"});
  EXPECT_FALSE(fs::exists("TEMP/gaus.mcr"));
}

TEST_F(GaussPlumeTest, PlotsCheckThePlumesAndStartTheEngine) {
  const std::string Data = ProjectDirectory + "/TEMP/gaus2d.plt";
  const std::string Macro = ProjectDirectory + "/TEMP/gaus.mcr";
  // "Read File" without a Surfer plume: nothing is written or started.
  Doc.m_plumeChoice[0][0] = 2;
  plotGaussianPlume(Doc, CurrentPlumePlot, 1);
  EXPECT_EQ(Messages, Strings{"Unable to continue\r\nPlume not specified."});
  EXPECT_TRUE(Engine->Starts.empty());
  EXPECT_FALSE(fs::exists(Data));

  Messages.clear();
  Doc.m_plumeChoice[0][0] = 0;
  plotGaussianPlume(Doc, CurrentPlumePlot, 1);
  EXPECT_EQ(Messages, Strings{"Unable to continue\r\nCannot find plume center."});

  Generated(1, 1);
  Messages.clear();
  plotGaussianPlume(Doc, CurrentPlumePlot, 1);
  EXPECT_TRUE(Messages.empty());
  ASSERT_EQ(Engine->Starts.size(), 1u);
  EXPECT_EQ(Engine->Starts[0].Argv, (Strings{Engine->Executable, Data, "-p", Macro}));
}

TEST_F(GaussPlumeTest, PlotAllAsksForAMissingFirstChainPlumeAndReportsTheRest) {
  Generated(2, 2); // TCE only
  Messages.clear();
  Answers = {afx::IDYES};
  plotGaussianPlume(Doc, AllPlumesPlot, 1);
  EXPECT_EQ(Messages, (Strings{"PCE plume not entered or calculated yet.\r\nContinue anyway?",
                               "DCE plume not entered or calculated yet.\r\nContinuing anyway.",
                               "VC plume not entered or calculated yet.\r\nContinuing anyway."}));
  ASSERT_EQ(Engine->Starts.size(), 1u);

  Messages.clear();
  Answers = {afx::IDNO};
  plotGaussianPlume(Doc, AllPlumesPlot, 1);
  EXPECT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Engine->Starts.size(), 1u);
}

TEST_F(GaussPlumeTest, BothMacroModesLoadInTheEngine) {
  Generated(4, 1);
  for (const char *Mode : {"CURRENT", "ALL"}) {
    ASSERT_TRUE(writeGaussMacro(Doc, Mode, 1, 0));
    FreeMacroFunctions(true);
    EXPECT_TRUE(LoadMacroFile((ProjectDirectory + "/TEMP/gaus.mcr").c_str(), true, false)) << Mode;
  }
}

} // namespace
