// The transport road: the dialog's save list and progress texts, the input
// checks with their limits, runs through the dialog on the plane-flow site
// and on the bundled example project (its plume, then every option), with
// the echo, field and result files in the engine's reader, the macros in
// its loader, the result stamps and the result commands.
#include "app/analysis/FlowDialog.h"
#include "app/analysis/GaussPlotMacro.h"
#include "app/analysis/ResultMenus.h"
#include "app/analysis/TransportDialog.h"
#include "app/analysis/TransportEchoFiles.h"
#include "app/analysis/TransportFieldFile.h"
#include "app/analysis/TransportInputs.h"
#include "app/analysis/TransportPlotMacros.h"
#include "app/analysis/TransportResultFiles.h"
#include "app/analysis/TransportResultStamps.h"
#include "app/document/SiteCells.h"
#include "app/analysis/tests/AnalysisTestSupport.h"
#include "app/analysis/tests/EngineReader.h"
#include "app/analysis/tests/FlowProjectFixture.h"
#include "app/document/ResultFileNames.h"
#include "app/document/dialogs/tests/DialogTestSupport.h"
#include "engine/data/tests/DataLoadTestKit.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroLoader.h"
#include "engine/macro/MacroVariables.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;
using analysistest::EngineReader;
using analysistest::Has;
using analysistest::SplitLines;
using analysistest::Strings;
using win::testing::Driver;

// Only the leading number of a line counts, so "5x" gives 5, and blank lines are skipped. A line
// without a leading number makes the whole list fail, and Bad then holds that line for the
// message.
TEST(TransportDialogTextTest, SaveListAndProgressTexts) {
  std::string Bad;
  EXPECT_EQ(parseSaveStepList("5x\r\n\r\n3", Bad), (std::vector<int32_t>{5, 3}));
  EXPECT_EQ(parseSaveStepList("0\r\n10\r\n", Bad), (std::vector<int32_t>{0, 10}));
  EXPECT_EQ(parseSaveStepList("5\r\nx5", Bad), std::nullopt);
  EXPECT_EQ(Bad, "x5");

  EXPECT_EQ(progressPercentText(10, 10), "100.0%");
  EXPECT_EQ(progressPercentText(1, 3), "33.3%");
  // Minutes and seconds are joined without zero padding: 65 seconds is 1 minute 5 seconds, shown
  // as "1:5" and not "1:05".
  EXPECT_EQ(elapsedTimeText(65), "Elapsed time = 1:5 minutes");
  // At the last step nothing remains to estimate, and the text is a single blank instead of an
  // empty string.
  EXPECT_EQ(estimatedTimeText(10, 10, 65), " ");
  // The estimate scales the time spent by the steps left: 1 of 3 steps took 30 seconds, so the
  // other 2 need 60 seconds, shown as "1:0".
  EXPECT_EQ(estimatedTimeText(1, 3, 30), "Estimated time to completion = 1:0 minutes");
}

// A project whose flow run is done, ready for transport.
class TransportProjectTest : public DialogTest {
protected:
  // Builds the state that a finished flow analysis leaves behind: the project, its flow results on
  // disk and the flags that go with them. The flow steps use ASSERT, so a failed flow run ends the
  // setup there and the transport settings below are not made.
  void SetUp() override {
    DialogTest::SetUp();
    RegisterPluvexResources({AddTransportAnalysisTemplate, AddResultChoiceTemplates});
    ProjectDirectory = fs::current_path().string();
    flowfixture::MakePlaneFlowProject(Doc);
    flowfixture::PlaneFlowRun Run;
    flowfixture::RunPlaneFlow(Doc, Run);
    ASSERT_EQ(Run.Args.IERRF, 0);
    const FlowResultInputs In = Run.Inputs(Doc);
    ASSERT_EQ(writeOutFlowResults(Doc, In), 1);
    ASSERT_TRUE(createHeadPltFile(Doc, In));
    Doc.m_needRepaint = 1; // flow results current
    // Ten steps of 10 days make a run of 100 days. The saved steps 0, 5 and 10 therefore become
    // the zones at 0, 50 and 100 days that the run test expects.
    Doc.m_transportSteps = 10;
    Doc.m_transportParamB = 10;
    Doc.m_timeStepList = {0, 5, 10};
    for (int o = 0; o < 5; ++o)
      Doc.m_paramsGivenPerOption[o] = 1;
    // The monitor point gives the run something to write to monptc1.plt and MC1.MCR; the test that
    // clears the list expects neither file.
    CMonitorPoint &Point = Doc.m_pointList.emplace_back();
    Point.name = "Mpt 1";
    Point.x = 250;
    Point.y = 450;
  }
  // Macro functions, macro variables and the interpreter's state belong to the process and not to
  // the fixture, so they are cleared here before the next test loads its own macros.
  void TearDown() override {
    FreeMacroFunctions(true);
    ClearMacroVariables();
    ResetMacroInterpreter();
    DialogTest::TearDown();
  }

  // Runs the dialog's Start for the option and leaves with Exit.
  void RunTransport(int Option) {
    Doc.m_transportOption = Option;
    CTransportAnalysisDlg Dlg;
    Dlg.m_pDoc = &Doc;
    // The No answers the question about saving the settings and results that a completed run asks.
    // It and the dialog script must be in place before DoModal, which does not return until the
    // dialog is closed.
    Answers = {afx::IDNO};
    OnDialog("Transport Analysis", "transport-" + std::to_string(Option), [&](Driver &D) {
      D.Click(IDC_TR_START);
      D.Click(win::IDCANCEL);
    });
    Dlg.DoModal();
  }

  // The inputs of the current option as the Start handler gathers them: 1
  // when every check passed.
  int Gather() {
    // Starts from an empty argument set, so a test can gather again for another option without
    // values of the previous one staying behind. The dimensions are set before the checks that
    // work on the same set.
    A = TransportArgumentSet();
    setTransportDimensions(Doc, A);
    // The && chain stops at the first check that refuses, so a single wrong input leaves a single
    // message, which the table of refusals relies on.
    return gatherTransportParameters(Doc, Doc.m_transportOption, A) && checkTransportGrid(Doc, A) &&
           checkWellCount(Doc, A);
  }

  CPluvexDoc Doc;
  // Filled by Gather and then handed on to the functions that build concentrations and write the
  // echo files. A test that changes the option has to gather again before it uses the set.
  TransportArgumentSet A;
};

// Count wells in all, each pumped by the flow run from the cell that holds
// it.
void AddWellsOfTheFlowRun(CPluvexDoc &D, size_t Count) {
  // Resizing keeps the wells that the project already has and adds default ones up to Count. The
  // cell lists are rebuilt from nothing so that entry n of each belongs to well n.
  D.m_wellList.resize(Count);
  D.m_pWellElemCol.clear();
  D.m_pWellElemRow.clear();
  for (const CWellRecord &Well : D.m_wellList) {
    // A well for which no cell is found gets the default GridCell, which keeps both cell lists as
    // long as the well list.
    const GridCell Cell = siteItemCell(D, Well).value_or(GridCell{});
    D.m_pWellElemCol.push_back(Cell.col);
    D.m_pWellElemRow.push_back(Cell.row);
  }
}

// Each case makes one edit to a valid project and expects either a pass or exactly one message.
// The limits are tested from both sides where it matters: 50 saved steps and 40 wells pass, 51 and
// 41 are refused.
TEST_F(TransportProjectTest, InputChecksRefuseWithTheirMessages) {
  struct Case {
    const char *Name;
    std::function<void(CPluvexDoc &)> Edit;
    std::string Message; // "" when the inputs pass
  } Cases[] = {
      {"defaults", [](CPluvexDoc &) {}, ""},
      {"option 3 with a fraction below 1",
       [](CPluvexDoc &D) {
         // The sorption arrays are indexed by option less one, so index 2 belongs to option 3. The
         // fraction of 0.5 departs from equilibrium, which this option refuses; the next case
         // leaves the defaults and passes.
         D.m_transportOption = 3;
         D.m_sorptionModel[2] = 1;
         D.m_sorptionFraction[2] = 0.5;
       },
       "CAN ONLY SIMULATE EQUILIBRIUM SORPTION with\r\nINSTANTANEOUS BIODEGRADATION..."},
      {"option 3 in equilibrium", [](CPluvexDoc &D) { D.m_transportOption = 3; }, ""},
      {"50 saved steps", [](CPluvexDoc &D) { D.m_timeStepList.assign(50, 1); }, ""},
      {"51 saved steps", [](CPluvexDoc &D) { D.m_timeStepList.assign(51, 1); },
       "TOO MANY PRINT STEPS..."},
      {"25 rate classes",
       [](CPluvexDoc &D) {
         // Sorption model 2 is what brings the rate class inputs under check. This case and the
         // next two each spoil one of them: the number of classes, the spread and the median.
         D.m_sorptionModel[0] = 2;
         D.m_numSorptionSites[0] = 25;
       },
       "INVALID DATA:  Number of rate classes is 25; it must be from 1 to 20"},
      {"no rate spread",
       [](CPluvexDoc &D) {
         D.m_sorptionModel[0] = 2;
         D.m_sorptionStdDev[0] = 0;
       },
       "INVALID DATA:  Log standard deviation of the rates must be > 0"},
      {"no median rate",
       [](CPluvexDoc &D) {
         D.m_sorptionModel[0] = 2;
         D.m_sorptionMedian[0] = 0;
       },
       "INVALID DATA:  Median mass transfer rate must be > 0"},
      {"porosity 1", [](CPluvexDoc &D) { D.m_effectivePorosity = 1; },
       "INVALID DATA:  Porosity is 1; it must be > 0 and < 1"},
      {"no time step", [](CPluvexDoc &D) { D.m_transportParamB = 0; },
       "Specify 'Solution time step interval' greater than zero"},
      {"1001 steps", [](CPluvexDoc &D) { D.m_transportSteps = 1001; },
       "TOO MANY TIME STEPS...\r\nAt most 1000 solution time steps can be run."},
      {"only a transverse dispersivity", [](CPluvexDoc &D) { D.m_longDispersivity[0] = 0; },
       "ERROR Longitudinal Dispersion and Transverse Dispersion MUST both equal 0 or both not "
       "equal 0"},
      {"41 wells", [](CPluvexDoc &D) { AddWellsOfTheFlowRun(D, 41); }, "TOO MANY WELLS..."},
      {"40 wells", [](CPluvexDoc &D) { AddWellsOfTheFlowRun(D, 40); }, ""},
      {"a well cell of the flow run that does not hold the well",
       [](CPluvexDoc &D) {
         // The recorded cells first match both wells, then the last one is moved down the list by
         // one row. The count still agrees, so only a comparison of the cells themselves can find
         // that the flow run is out of date.
         AddWellsOfTheFlowRun(D, 2);
         D.m_pWellElemRow.back() += 1;
       },
       "Unable to continue:  Flow analysis must be completed before Transport analysis"},
      {"a grid edited since the flow run", [](CPluvexDoc &D) { D.m_colLineX1.push_back(1100); },
       "Unable to continue:  Flow analysis must be completed before Transport analysis"},
  };
  // Copies only the ProjectState part of the document, which is enough to undo the edits of the
  // cases.
  const ProjectState Original = Doc;
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    // Restoring the state before each edit keeps the cases independent; otherwise the first
    // refused input would also refuse the cases after it.
    static_cast<ProjectState &>(Doc) = Original;
    Messages.clear();
    C.Edit(Doc);
    EXPECT_EQ(Gather(), C.Message.empty() ? 1 : 0);
    EXPECT_EQ(Messages, C.Message.empty() ? Strings{} : Strings{C.Message});
  }
}

// Takes one plume through three states: data of the wrong size, data of the right size but
// inactive, and active. The return value tells whether the run may go on, and the first cell of
// COLD shows what was added to the background.
TEST_F(TransportProjectTest, SurferPlumesWarnAndNameTheirSpecies) {
  ASSERT_EQ(Gather(), 1);
  buildInfiltrationConcentrations(Doc, A);
  Doc.m_backgroundConc[0][0] = 2;
  // A list of the wrong size only warns; the background stays.
  Doc.m_surferPlumeData[0][0].assign(7, 1.0);
  // Seven values cannot fill the 10 by 10 grid, yet the result is 1: the user is told of the
  // mismatch and the run may continue without the plume.
  EXPECT_EQ(buildInitialConcentrations(Doc, A), 1);
  EXPECT_EQ(Messages, Strings{"INVALID SURFER DATA size for plume #1.  Size = 7, col/row count "
                              "= 100"});
  EXPECT_EQ(A.COLD[0], 2.0);

  // An inactive Surfer plume: the question names the species; No refuses.
  Messages.clear();
  Doc.m_surferPlumeData[0][0].assign(100, 1.0);
  Doc.m_plumeChoice[0][0] = 2;
  Doc.m_plumeActivate[0][0] = 0;
  Answers = {afx::IDNO};
  EXPECT_EQ(buildInitialConcentrations(Doc, A), 0);
  EXPECT_EQ(Messages, Strings{"WARNING: Plume ' Contaminate ' is displayed, but is not used "
                              "because it is set INACTIVE\r\nUse command 'Options > Set Plumes "
                              "Display/Activate Options' to reactivate if desired.\r\nContinue "
                              "anyway ??"});
  Doc.m_plumeActivate[0][0] = 1;
  EXPECT_EQ(buildInitialConcentrations(Doc, A), 1);
  // The active plume is added to the background and does not replace it: 2 from the background
  // plus 1 from the plume gives 3.
  EXPECT_EQ(A.COLD[0], 3.0);
}

TEST_F(TransportProjectTest, AStoppedRunKeepsNoResults) {
  Doc.m_transportOption = 1;
  CTransportAnalysisDlg Dlg;
  Dlg.m_pDoc = &Doc;
  OnDialog("Transport Analysis", "transport-stopped", [&](Driver &D) {
    // Stop waits in the queue behind Start; the first progress line of the
    // run lets it through.
    for (int Id : {IDC_TR_START, IDC_TR_STOP})
      win::PostMessage(D.Window(), win::WM_COMMAND, win::MAKEWPARAM(Id, win::BN_CLICKED),
                       static_cast<win::LPARAM>(D.Item(Id).Id));
    // Dispatches Start, and the run itself then takes Stop from the queue. When this returns the
    // run is over, so the log and the buttons can be examined.
    win::PumpPending();
    const Strings Log = D.Entries(IDC_TR_STATUS);
    EXPECT_TRUE(Has(Log, "***** Analysis TERMINATED by user ******"));
    EXPECT_FALSE(Has(Log, "Analysis completed"));
    EXPECT_FALSE(D.Enabled(ID_PLOT_PLUME_RESULTS));
    EXPECT_TRUE(D.Enabled(IDC_TR_START));
    D.Click(win::IDCANCEL);
  });
  Dlg.DoModal();
  // The streamed text is evaluated only when the expectation fails, and then the list has at least
  // one entry, so reading Messages[0] is valid.
  EXPECT_TRUE(Messages.empty()) << Messages[0];
  // This flag is 1 when the transport results are current, as m_needRepaint is for the flow
  // results. A stopped run must leave it at 0, along with no macro, no mass file and no valid
  // stamp.
  EXPECT_EQ(Doc.m_needRepaint2, 0);
  EXPECT_FALSE(fs::exists("TEMP/PLUM1.MCR"));
  EXPECT_FALSE(fs::exists("mass1.plt"));
  EXPECT_EQ(transportResultsOnDisk(Doc), 0);
}

TEST_F(TransportProjectTest, FieldVariablesByReactionAndRateClasses) {
  // KINET is not the option number of the dialog: 4 selects the decay chain, which is option 2.
  // The sorbed columns depend on both values, since two rate classes split each sorbed species
  // into two numbered columns. The velocities come last in each list.
  struct Case {
    int32_t KINET, NK;
    std::string List;
  } Cases[] = {
      {5, 1, "X(feet),Y(feet),C(ug/L),S2(ug/Kg),VX(ft/day),VY(ft/day)"},
      {5, 2, "X(feet),Y(feet),C(ug/L),SOIL-1(ug/Kg),SOIL-2(ug/Kg),VX(ft/day),VY(ft/day)"},
      {4, 1,
       "X(feet),Y(feet),PCE(ug/L),TCE(ug/L),1-2-DCE(ug/L),Vinyl-Chloride(ug/L),SPCE(ug/Kg),"
       "STCE(ug/Kg),SDCE(ug/Kg),SVC(ug/Kg),VX(ft/day),VY(ft/day)"},
      {1, 2,
       "X(feet),Y(feet),BTEX(ug/L),W-O2(ug/L),SBTEX1(ug/Kg),SBTEX2(ug/Kg),VX(ft/day),"
       "VY(ft/day)"},
  };
  for (const Case &C : Cases) {
    Doc.m_soilConcLabel = "ug/Kg";
    EXPECT_EQ(transportFieldVariables(Doc, C.KINET, C.NK), C.List) << C.KINET << " " << C.NK;
  }
}

TEST_F(TransportProjectTest, EchoFilesOfTheInitialConcentrationsAndInactiveCells) {
  Doc.m_transportOption = 4;
  ASSERT_EQ(Gather(), 1);
  buildInfiltrationConcentrations(Doc, A);
  ASSERT_EQ(buildInitialConcentrations(Doc, A), 1);
  ASSERT_EQ(writeDimenDat(Doc, A), 1);
  ASSERT_EQ(writeRateInitDat(Doc, A), 1);
  // Six species have no columns in the file: its header alone.
  EXPECT_EQ(testsupport::ReadFile("TR_OUT/RATEINIT.DAT"), "Col  Row   PCE(ug/L)   TCE DCE  VC\n");

  Doc.m_transportOption = 1;
  Doc.m_backgroundConc[0][0] = 0.001;
  // Gathering again is needed because the option changed from six species to one, and the argument
  // set still describes the six.
  ASSERT_EQ(Gather(), 1);
  ASSERT_EQ(buildInitialConcentrations(Doc, A), 1);
  ASSERT_EQ(writeRateInitDat(Doc, A), 1);
  const Strings Init = SplitLines(testsupport::ReadFile("TR_OUT/RATEINIT.DAT"));
  // One header line and one line for each of the 10 x 10 cells.
  ASSERT_EQ(Init.size(), 101u);
  // Columns and rows are counted from 0 in this file. The background of 0.001 appears as 1,
  // because the file's concentrations are 1000 times the project's.
  EXPECT_EQ(Init[1], " 0  0   1.0000000E+00   0   0   0");

  // 45 columns: a row of inactive flags takes lines of 40 and 5 values.
  A.NUMCOL = A.NX = 45;
  // The sizes are set directly in the argument set, without a matching grid in the project, so the
  // flags, widths, heights and thicknesses must all be supplied here for 45 cells.
  A.NUMROW = A.NY = 1;
  Doc.INACT.assign(45, 1);
  const std::vector<double> Widths(45, 10.0), Heights(1, 10.0);
  Doc.m_pCellSatThickness.assign(45, 5.0);
  ASSERT_EQ(writeRateGridDat(Doc, A, Widths.data(), Heights.data()), 1);
  const Strings Grid = SplitLines(testsupport::ReadFile("TR_OUT/RATEGRID.DAT"));
  ASSERT_GE(Grid.size(), 3u);
  EXPECT_EQ(Grid[Grid.size() - 3], " INACTIVE CELLS");
  // Each flag takes two characters, a blank and the digit, so a full line of 40 values is 80
  // characters long. The remaining 5 values follow on the last line.
  EXPECT_EQ(Grid[Grid.size() - 2].size(), 80u);
  EXPECT_EQ(Grid.back(), " 1 1 1 1 1");
}

TEST_F(TransportProjectTest, MassFactorOfAMetricProject) {
  // Taken before the unit changes. Dividing by it removes all that the two factors share and
  // leaves only the effect of the length unit.
  const double Feet = transportMassFactor(Doc);
  Doc.m_lengthUnit = 1;
  EXPECT_DOUBLE_EQ(transportMassFactor(Doc) / Feet, 35.31445817112824);
}

TEST_F(TransportProjectTest, SingleConstituentRunWritesItsFilesAndStamps) {
  RunTransport(1);
  EXPECT_EQ(Messages, Strings{"Analysis completed\r\nWould you like to save the analysis settings "
                              "and results\r\nso that you can view the results at a later date?"});
  EXPECT_EQ(Doc.m_needRepaint2, 1);
  EXPECT_EQ(testsupport::ReadFile("TR_OUT/DIMEN.DAT"), " 10 10\n 300\n 50\n 40\n 1000\n 6\n");

  // No source and a zero field: every concentration stays exactly 0.
  EngineReader Reader;
  ASSERT_TRUE(Reader.Load("transp1.plt"));
  // Zone names carry the time and not the step number: steps 0, 5 and 10 times the interval of 10
  // days.
  EXPECT_EQ(loadkit::ZoneNamesOf(Reader.DataSet()),
            (loadkit::Texts{"T=0 days", "T=50 days", "T=100 days"}));
  for (int Zone = 0; Zone < 3; ++Zone)
    for (float C : loadkit::ValuesOf(Reader.DataSet(), Zone, 2))
      ASSERT_EQ(C, 0.0f);

  ASSERT_TRUE(Reader.Load("mass1.plt"));
  EXPECT_EQ(loadkit::ZoneNamesOf(Reader.DataSet()),
            (loadkit::Texts{"Zone WATER", "Zone SOIL", "Zone WATER + SOIL", "Zone WELL"}));
  for (const char *File : {"mass1.plt", "TR_OUT/wellc1.plt", "TR_OUT/monptc1.plt"}) {
    ASSERT_TRUE(Reader.Load(File)) << File;
    for (int32_t Zone = 0;
         Zone < static_cast<int32_t>(loadkit::ZoneNamesOf(Reader.DataSet()).size()); ++Zone) {
      int32_t I = 0, J = 0, K = 0;
      ASSERT_TRUE(GetZoneIndicies(Reader.DataSet(), Zone, &I, &J, &K));
      // The time series hold the start as well as the steps: 0 to 10 makes 11 points, the last of
      // them at 10 x 10 = 100 days.
      EXPECT_EQ(I, 11) << File;
      const loadkit::Values T = loadkit::ValuesOf(Reader.DataSet(), Zone, 0);
      EXPECT_EQ(T.back(), 100.0f) << File;
    }
  }

  EXPECT_EQ(transportResultsOnDisk(Doc), 1);
  // Another modification second: the file is not the recorded one.
  struct stat Info {};
  ASSERT_EQ(stat("mass1.plt", &Info), 0);
  // Only the modification time moves, by one whole second, while the access time and the contents
  // stay. The stamp must therefore fail on the time alone.
  const struct timeval Times[2] = {{Info.st_atime, 0}, {Info.st_mtime + 1, 0}};
  ASSERT_EQ(utimes("mass1.plt", Times), 0);
  EXPECT_EQ(transportResultsOnDisk(Doc), 0);
}

// The bundled example project with its drawn plume: the flow run, the
// Gaussian plume and its plot, and a transport run of every option, each
// file read by the engine's data reader and each macro by its loader.
class ExampleProjectTest : public TransportProjectTest {
protected:
  // Calls the setup of DialogTest and passes over that of TransportProjectTest, because the
  // document has to come from the example's file and not from the plane-flow site. The inherited
  // TearDown still clears the macros.
  void SetUp() override {
    DialogTest::SetUp();
    RegisterPluvexResources({AddAnalysisTemplates});
    ProjectDirectory = fs::current_path().string();
    const fs::path Example =
        fs::path(testsupport::FixtureDir()) / "../../../../examples/site1/site1.pvx";
    ASSERT_TRUE(Doc.OnOpenDocument(Example.lexically_normal().string()));
    // Read again because opening a document can change the current directory, and the result files
    // are looked for relative to it.
    ProjectDirectory = fs::current_path().string();
  }

  void RunAnalysis(int Mode) {
    // The mode is set in the document and in the dialog, so that both agree on whether flow or the
    // Gaussian plume is to be run.
    Doc.m_analysisKind = Mode;
    CFlow Dlg;
    Dlg.m_pDoc = &Doc;
    Dlg.m_mode = Mode;
    Answers = {afx::IDNO};
    OnDialog("Analyse", "example-analyse-" + std::to_string(Mode), [](Driver &D) {
      D.Click(IDC_START_ANALYSIS);
      D.Click(win::IDOK);
    });
    Dlg.DoModal();
  }

  void ExpectEveryFileLoads(const std::string &Trace) {
    EngineReader Reader;
    // Walks the whole project directory, so after a later option the files of the earlier ones are
    // loaded once more, and damage done to them by that run would show.
    for (const auto &Entry : fs::recursive_directory_iterator(".")) {
      const std::string Ext = Entry.path().extension().string();
      if (Ext == ".plt" || Ext == ".PLT") {
        EXPECT_TRUE(Reader.Load(Entry.path().string())) << Trace << " " << Entry.path();
      }
      if (Ext != ".mcr" && Ext != ".MCR")
        continue;
      // Functions defined by the previous macro file are dropped first, so each file has to load
      // by itself.
      FreeMacroFunctions(true);
      EXPECT_TRUE(LoadMacroFile(Entry.path().c_str(), true, false)) << Trace << " " << Entry.path();
    }
  }
};

// The order follows the dependencies: flow first, then the drawn plume, then the transport run
// that starts from that plume. Each later option gets a plume of its own before it runs, and the
// concentrations are checked only after all five have written their files.
TEST_F(ExampleProjectTest, PlumeAndEveryTransportOptionWriteFilesTheEngineReads) {
  RunAnalysis(kAnalysisFlow);
  ASSERT_EQ(Doc.m_needRepaint, 1);
  RunAnalysis(kAnalysisGaussianPlume);
  const CSiteFeature *Centre = findPlumeLine(Doc, FeatureCenterPlume, 1);
  ASSERT_NE(Centre, nullptr);
  ASSERT_EQ(Centre->gaussComputed, 1);
  {
    // The recorder lives only within these braces, so it sees the two plots and nothing of the
    // runs that follow.
    analysistest::RecordedEngine Engine(ProjectDirectory);
    plotGaussianPlume(Doc, CurrentPlumePlot, 1);
    plotGaussianPlume(Doc, AllPlumesPlot, 1);
    EXPECT_EQ(Engine.Starts.size(), 2u);
  }
  Doc.m_plumeChoice[0][0] = 1;
  for (int Option = 1; Option <= 5; ++Option) {
    SCOPED_TRACE("option " + std::to_string(Option));
    if (Option > 1) { // the option's own drawn plume, generated as option 1's was
      Doc.m_transportOption = Option;
      Doc.m_currentSpecies = 1;
      RunAnalysis(kAnalysisGaussianPlume);
      Doc.m_plumeChoice[Option - 1][0] = 1;
    }
    // Emptied so that a failed run reports its own first message and not one left by the plume
    // analysis.
    Messages.clear();
    RunTransport(Option);
    ASSERT_EQ(Doc.m_needRepaint2, 1) << (Messages.empty() ? "" : Messages[0]);
    for (TransportResultFile Kind : {TranspResult, MassResult, WellcResult, MonptcResult})
      EXPECT_TRUE(fs::exists(transportResultPath(Kind, Option)));
    ExpectEveryFileLoads("option " + std::to_string(Option));
    for (const auto &Entry : fs::directory_iterator("TEMP")) {
      const std::string Name = Entry.path().filename().string();
      // Only the files of option 3 with a 3 in their name go on to the check below, which expects
      // no VARNAMELIST in their lines.
      if (Option != 3 || Name.find('3') == std::string::npos)
        continue;
      for (const std::string &Line : SplitLines(testsupport::ReadFile(Entry.path().string()))) {
        EXPECT_EQ(Line.find("VARNAMELIST"), std::string::npos) << Name;
      }
    }
  }
  // Every option ran on its plume (ug/L): the contaminant stands above its
  // zero background, the decay chain made vinyl chloride, and the electron
  // acceptors (4, 8 and 10 mg/L of O2, NO3 and SO4 in the site's water) were
  // used up where the plume is, making iron(II) and methane.
  const struct {
    int Option;
    const char *Variable;
    // Chooses which end of the range is compared: true asks that the highest value exceed Beyond,
    // false that the lowest fall under it. For W-O2, 4 mg/L in the water is 4000 ug/L, so a single
    // value below 4000 shows that oxygen was used.
    bool Highest;
    double Beyond; // the highest value above it, or the lowest below it
  } Fields[] = {
      {1, "C", true, 100},        {2, "PCE", true, 100},     {2, "Vinyl-Chloride", true, 0},
      {3, "BTEX", true, 1000},    {3, "W-O2", false, 4000},  {4, "BTEX", true, 1000},
      {4, "W-O2", false, 4000},   {4, "W-NO3", false, 8000}, {4, "W-FE2", true, 0},
      {4, "W-SO4", false, 10000}, {4, "W-CH4", true, 0},     {5, "BTEX", true, 1000},
      {5, "W-O2", false, 4000},   {5, "W-NO3", false, 8000}, {5, "W-FE2", true, 0},
      {5, "W-SO4", false, 10000}, {5, "W-CH4", true, 0},
  };
  for (const auto &F : Fields) {
    SCOPED_TRACE(testing::Message() << "option " << F.Option << ", " << F.Variable);
    EngineReader Reader;
    ASSERT_TRUE(Reader.Load(transportResultPath(TranspResult, F.Option)));
    const loadkit::Texts Names = loadkit::VarNamesOf(Reader.DataSet());
    const auto Found = std::find_if(Names.begin(), Names.end(), [&](const std::string &Name) {
      // The match is held to the start of the name and includes the opening parenthesis, so "C"
      // finds "C(ug/L)" and "PCE" does not find "SPCE(ug/Kg)".
      return Name.rfind(std::string(F.Variable) + "(", 0) == 0;
    });
    ASSERT_NE(Found, Names.end());
    const int32_t Var = static_cast<int32_t>(Found - Names.begin());
    // The range is gathered over the zones of all saved times, so a species that appears or is
    // used up at just one of them still counts.
    double Lowest = 1e30, Highest = -1e30;
    for (int32_t Zone = 0; Zone < Reader.DataSet()->NumZones; ++Zone)
      for (double V : loadkit::ValuesOf(Reader.DataSet(), Zone, Var)) {
        Lowest = std::min(Lowest, V);
        Highest = std::max(Highest, V);
      }
    if (F.Highest)
      EXPECT_GT(Highest, F.Beyond);
    else
      EXPECT_LT(Lowest, F.Beyond);
  }

  const Strings VC = SplitLines(testsupport::ReadFile("TEMP/TM2-VC.MCR"));
  // Vinyl chloride is the last of the four species, and with time as variable 1 its mass is
  // variable 5. The three curves of the plot must all read that variable.
  EXPECT_EQ(std::count(VC.begin(), VC.end(), "$!XYMAP [1]  ASSIGN{YAXISVAR = 5}") +
                std::count(VC.begin(), VC.end(), "$!XYMAP [2]  ASSIGN{YAXISVAR = 5}") +
                std::count(VC.begin(), VC.end(), "$!XYMAP [3]  ASSIGN{YAXISVAR = 5}"),
            3);
  EXPECT_TRUE(Has(VC, "  TEXT = 'Vinyl Chloride Contaminant Mass vs. Time'"));
}

TEST_F(TransportProjectTest, WithoutMonitorPointsNoMonitorMacroIsWritten) {
  // Cleared before the run, since the run decides from this list whether to write the monitor file
  // and macro. The well macro does not depend on it.
  Doc.m_pointList.clear();
  RunTransport(1);
  EXPECT_TRUE(fs::exists("TEMP/WC1.MCR"));
  EXPECT_FALSE(fs::exists("TEMP/MC1.MCR"));
  EXPECT_FALSE(fs::exists("TR_OUT/monptc1.plt"));
}

// The velocities follow all the concentration columns, so their numbers shift with the option.
// Option 2 has X and Y, 4 dissolved and 2 x 4 sorbed columns, 14 in all, which puts the vectors at
// 15 and 16. For option 4 they stand at 10 and 11, for option 5 at 12 and 13.
TEST_F(TransportProjectTest, PlumeLayoutVectorVariables) {
  struct Case {
    int Option, Species, S, K;
    std::string U, V;
  } Cases[] = {{1, 1, 1, 1, "5", "6"},
               {2, 1, 2, 4, "15", "16"},
               {4, 1, 3, 6, "10", "11"},
               {5, 1, 3, 6, "12", "13"}};
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Option);
    Doc.m_transportOption = C.Option;
    ASSERT_TRUE(writePlumeLayoutMacroFor(Doc, C.Species, C.S, C.K));
    // The species is counted from 1 in the cases but from 0 in the macro's name, hence the
    // subtraction.
    const Strings L = SplitLines(testsupport::ReadFile(
        std::string("TEMP/") + plotMacroName(PlumeMacroBlock, C.Option, C.Species - 1)));
    EXPECT_TRUE(Has(L, "$!GLOBALTWODVECTOR UVAR = " + C.U));
    EXPECT_TRUE(Has(L, "$!GLOBALTWODVECTOR VVAR = " + C.V));
  }
}

TEST_F(TransportProjectTest, ResultCommandsWarnAboutOldResultsAndPlotTheirFiles) {
  RunTransport(1);
  // Created after the run, so the counts of starts below come from the result commands alone.
  analysistest::RecordedEngine Engine(ProjectDirectory);
  installTransportResultHooks();
  Messages.clear();
  // Current results: no question, option 1 plots its layout at once.
  onPlotPlumeResults(Doc);
  EXPECT_TRUE(Messages.empty());
  ASSERT_EQ(Engine.Starts.size(), 1u);
  EXPECT_EQ(Engine.Starts[0].Argv, (Strings{Engine.Executable, ProjectDirectory + "/transp1.plt",
                                            "-p", ProjectDirectory + "/TEMP/PLUM1.MCR"}));

  // An edit of the site clears the flags: the same files now ask first.
  Doc.m_needRepaint = Doc.m_needRepaint2 = 0;
  Answers = {afx::IDNO};
  onPlotPlumeResults(Doc);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].rfind("One or more parameter changes have been made", 0), 0u);
  // Answering No must stop the command before the engine is started, so the count stays at 1.
  EXPECT_EQ(Engine.Starts.size(), 1u);

  // Without wells the mass dialog greys its "pumped out" button.
  Doc.NWELL = 0;
  // The flags are still 0 from the edit above, so Yes is made ready for a question about old
  // results.
  Answers = {afx::IDYES};
  OnDialog("Mass Results Option 1", "mass-results-1", [&](Driver &D) {
    EXPECT_TRUE(D.Enabled(1008));
    EXPECT_FALSE(D.Enabled(1558));
    D.Click(1008);
    D.Click(win::IDCANCEL);
  });
  runMassResultsDlg(Doc);
  ASSERT_EQ(Engine.Starts.size(), 2u);
  EXPECT_EQ(Engine.Starts[1].Argv.back(), ProjectDirectory + "/TEMP/TM1.MCR");
}

} // namespace

namespace {

// The option 2 mass dialog: the note under its title and the two groups,
// each framing its four species' buttons; the pumped-out group is greyed
// without wells.
TEST_F(TransportProjectTest, MassResultsOfTheDecayChainGroupTheirEightButtons) {
  // Checks the layout from the template itself, without opening a window, and afterwards opens the
  // dialog to see which buttons are enabled.
  win::ResourceTable Table;
  AddResultChoiceTemplates(Table);
  const win::DialogTemplate &T = Table.Dialogs.at(245);
  EXPECT_EQ(T.Caption, "Mass Results Option 2 ");
  auto ItemWithText = [&](const std::string &Text) -> const win::DialogItemTemplate & {
    for (const win::DialogItemTemplate &I : T.Items)
      if (I.Text == Text)
        return I;
    // A missing text is recorded as a failure, and the first item is returned so that the
    // reference stays valid and the remaining checks still run.
    ADD_FAILURE() << "no item \"" << Text << "\"";
    return T.Items.front();
  };
  auto ItemWithId = [&](int Id) -> const win::DialogItemTemplate & {
    for (const win::DialogItemTemplate &I : T.Items)
      if (I.Id == Id)
        return I;
    ADD_FAILURE() << "no item " << Id;
    return T.Items.front();
  };
  // All four edges must lie strictly within the box; an item that touches the frame does not count
  // as inside.
  auto Inside = [](const win::DialogItemTemplate &In, const win::DialogItemTemplate &Box) {
    return In.X > Box.X && In.Y > Box.Y && In.X + In.Cx < Box.X + Box.Cx &&
           In.Y + In.Cy < Box.Y + Box.Cy;
  };
  const win::DialogItemTemplate &Outer = ItemWithText("Plot Mass vs. time");
  EXPECT_EQ(ItemWithText("*** Select 1 of 8 ***").ClassName, "Static");
  EXPECT_TRUE(Inside(ItemWithText("*** Select 1 of 8 ***"), Outer));
  const struct {
    const char *Group;
    int FirstId;
  } Groups[] = {{"Total mass in aquifer", 1559}, {"Total mass pumped out of all wells", 1563}};
  const char *Species[] = {"PCE", "TCE", "DCE", "VC"};
  for (const auto &G : Groups) {
    SCOPED_TRACE(G.Group);
    const win::DialogItemTemplate &Box = ItemWithText(G.Group);
    // The group box style is made of several bits, so the masked value is compared with the whole
    // style; a test for nonzero would also accept other button types.
    EXPECT_EQ(Box.Style & win::BS_GROUPBOX, win::BS_GROUPBOX);
    EXPECT_TRUE(Inside(Box, Outer));
    for (int n = 0; n < 4; ++n) {
      // The four buttons of a group have consecutive ids in the order of Species: 1559 to 1562 for
      // the aquifer and 1563 to 1566 for the wells.
      const win::DialogItemTemplate &B = ItemWithId(G.FirstId + n);
      EXPECT_EQ(B.Text, Species[n]);
      EXPECT_TRUE(Inside(B, Box)) << B.Id;
    }
  }

  Doc.m_transportOption = 2;
  Doc.NWELL = 0;
  OnDialog("Mass Results Option 2 ", "mass-results-2", [&](Driver &D) {
    // With no wells the first four ids stay enabled and the last four are greyed, so 1562 is the
    // border between the two groups.
    for (int Id = 1559; Id <= 1566; ++Id)
      EXPECT_EQ(D.Enabled(Id), Id <= 1562) << Id;
    D.Click(win::IDCANCEL);
  });
  EXPECT_EQ(runMassResultsDlg(Doc), win::IDCANCEL);
}

} // namespace
