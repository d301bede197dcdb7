// The "Analyse" dialog driven as a user would: a plane-flow run to the end,
// a run that fails on drawdown, a run stopped from the log's message pump,
// refused inputs, a refused and a completed Gaussian-plume run, the dialog kept open while a
// model runs, the 500-line log, the model message table and the callbacks.
#include "app/analysis/FlowDialog.h"
#include "app/analysis/AnalysisLog.h"

#include "app/analysis/tests/FlowProjectFixture.h"
#include "app/analysis/tests/PlumeFixture.h"
#include "app/document/dialogs/tests/DialogTestSupport.h"

#include "platform/print/Print.h"
#include "platform/win/PrintDialogs.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using win::testing::Driver;

// Runs the analysis dialog as a modal window and checks what a user would see and what stays
// behind in the document and on disk. A test prepares Doc, then RunDialog opens the dialog and
// calls the test's body from inside DoModal; the body clicks or posts commands, reads the log and
// buttons, and closes the dialog. Messages collects the message boxes and Answers holds the
// replies to their questions, so replies must be set before the run. PrintLogTest adds a scripted
// print dialog, and the last tests call the message table and the transport callbacks with no
// dialog at all.
constexpr const char *kSaveQuestion =
    "Analysis completed\r\nWould you like to save the analysis settings and results";
// In the flow runs below the log closes with this line, kByUser or "Analysis completed", followed
// by two lines of a single blank.
constexpr const char *kByError = "***** Analysis TERMINATED due to ERROR ******";
constexpr const char *kByUser = "***** Analysis TERMINATED by user ******";

class FlowDialogTest : public DialogTest {
protected:
  // The project directory is the current directory, so relative names such as HEAD.PLT and FL_OUT
  // in the tests mean the project's own files.
  void SetUp() override {
    DialogTest::SetUp();
    RegisterPluvexResources({AddAnalysisTemplates});
    ProjectDirectory = fs::current_path().string();
  }

  // Opens the dialog in Mode on the document and runs Body on it once it
  // is up; the opening state is saved as <Shot>.png.
  intptr_t RunDialog(int Mode, const std::string &Shot,
                     std::function<void(Driver &, CFlow &)> Body) {
    // The kind of analysis is set both in the document and in the dialog, so the two agree when
    // the dialog opens.
    Doc.m_analysisKind = Mode;
    CFlow Dlg;
    Dlg.m_pDoc = &Doc;
    Dlg.m_mode = Mode;
    // Must be registered before DoModal, which returns only when the dialog has closed. For the
    // same reason each body has to close the dialog itself, and the references captured here stay
    // valid while it runs.
    OnDialog("Analyse", Shot, [&Dlg, &Body](Driver &D) { Body(D, Dlg); });
    return Dlg.DoModal();
  }

  // Posts a button's command to the dialog, as a click does.
  static void PostCommand(Driver &D, int Id) {
    // Only queued: the command is handled when something pumps messages, either PumpPending or the
    // log of a running analysis. That is what lets a test press a button in the middle of a run,
    // which a direct click cannot do.
    win::PostMessage(D.Window(), win::WM_COMMAND, win::MAKEWPARAM(Id, win::BN_CLICKED),
                     static_cast<win::LPARAM>(D.Item(Id).Id));
  }

  // Tests fill this by position, so the order of the fields must match the order in Buttons().
  struct ButtonStates {
    bool Exit, Start, Stop, Print, Plot;
    bool operator==(const ButtonStates &) const = default;
  };
  static ButtonStates Buttons(Driver &D) {
    return {D.Enabled(win::IDOK), D.Enabled(IDC_START_ANALYSIS), D.Enabled(IDC_STOP_ANALYSIS),
            D.Enabled(IDC_PRINT_LOG), D.Enabled(ID_PLOT_RESULTS)};
  }

  // The log's lines after the last "Flow analysis begun".
  static std::vector<std::string> RunLines(Driver &D) {
    std::vector<std::string> Lines = D.Entries(IDC_ANALYSIS_LOG);
    // The search runs from the end because a flow run logs this line twice. base() of the reverse
    // iterator points just past the line found; if there is none, the whole log is returned.
    auto Last = std::find(Lines.rbegin(), Lines.rend(), "Flow analysis begun");
    return std::vector<std::string>(Last.base(), Lines.end());
  }

  static bool HasResultFiles() { return fs::exists("HEAD.PLT") || fs::exists("FL_OUT"); }

  CPluvexDoc Doc;
};

TEST_F(FlowDialogTest, PlaneFlowRunsToTheEndAndKeepsItsResults) {
  flowfixture::MakePlaneFlowProject(Doc);
  int ViewRepaints = 0;
  ShellHooks Hooks;
  // Counts the repaints asked of the view; the run must ask for exactly one.
  Hooks.invalidateViewNoErase = [&ViewRepaints](CPluvexView *) { ++ViewRepaints; };
  SetShellHooks(std::move(Hooks));
  // Answers the save question with No, so this test leaves the project unsaved.
  Answers = {afx::IDNO};
  const intptr_t Result = RunDialog(kAnalysisFlow, "analyse-open", [&](Driver &D, CFlow &Dlg) {
    EXPECT_EQ(D.Entries(IDC_ANALYSIS_LOG),
              (std::vector<std::string>{"Click   'Start analysis'   button to analyse data", " "}));
    EXPECT_EQ(Dlg.m_logCount, 2);
    EXPECT_EQ(Buttons(D), (ButtonStates{true, true, false, false, false}));

    // The click returns only after the whole run, so the log and buttons can be checked straight
    // away.
    D.Click(IDC_START_ANALYSIS);

    const std::vector<std::string> Lines = D.Entries(IDC_ANALYSIS_LOG);
    EXPECT_EQ(std::count(Lines.begin(), Lines.end(), "Flow analysis begun"), 2);
    EXPECT_NE(std::find(Lines.begin(), Lines.end(), "Max Head Change for Iter No. 2 = 0.0000"),
              Lines.end());
    // Guards the end() - 4 below, which would reach before the start of a shorter log.
    ASSERT_GE(Lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(Lines.end() - 4, Lines.end()),
              (std::vector<std::string>{"", "Analysis completed", " ", " "}));
    EXPECT_EQ(Messages, std::vector<std::string>{kSaveQuestion});
    // Start stays disabled after a run: one opening of the dialog gives at most one analysis.
    EXPECT_EQ(Buttons(D), (ButtonStates{true, false, false, true, true}));
    EXPECT_EQ(Dlg.m_flow_stop, 0);
    // The stop flag is back at 0 and the solver's work arrays are released once the run is over.
    EXPECT_TRUE(Dlg.m_args.DX.empty());
    EXPECT_TRUE(Dlg.m_args.HWA.empty());
    D.Screenshot("analyse-finished");
    D.Click(win::IDOK);
  });
  EXPECT_EQ(Result, win::IDOK);
  EXPECT_EQ(g_runningAnalysisDialog, nullptr);

  // The grid of 10 x 10 cells has 11 x 11 = 121 nodes, and each gets a velocity.
  ASSERT_EQ(Doc.m_pNodeVX.size(), 121u);
  ASSERT_EQ(Doc.m_pNodeVY.size(), 121u);
  // Away from the well the regional flow runs along +x: K i = 100 x 0.002.
  EXPECT_NEAR(Doc.m_pNodeVX[0], 0.2, 0.05);
  EXPECT_EQ(Doc.m_needRepaint, 1); // flow results current
  EXPECT_EQ(Doc.m_needRepaint2, 0);
  EXPECT_TRUE(fs::exists("HEAD.PLT"));
  EXPECT_TRUE(fs::exists("FL_OUT/HEAD.DAT"));
  EXPECT_EQ(isHeadPltCurrent(Doc), 1);
  EXPECT_EQ(ViewRepaints, 1);
}

TEST_F(FlowDialogTest, YesToTheSaveQuestionSavesTheProject) {
  flowfixture::MakePlaneFlowProject(Doc);
  // The file that the Yes answer must create; the test looks for it by its relative name.
  Doc.m_projectPathName = (fs::current_path() / "site.pvx").string();
  Answers = {afx::IDYES};
  RunDialog(kAnalysisFlow, "analyse-save", [&](Driver &D, CFlow &) {
    D.Click(IDC_START_ANALYSIS);
    D.Click(win::IDOK);
  });
  EXPECT_TRUE(fs::exists("site.pvx"));
}

TEST_F(FlowDialogTest, DrawdownBeyondTheSaturatedThicknessEndsInError) {
  // An aquifer 5 thick with a well too strong for it: the log shows H0 = 5, H0**2 = 25 and a
  // negative TEST, which has to be above 0.
  flowfixture::MakePlaneFlowProject(Doc, flowfixture::ThinAquiferStrongWell());
  // A failed run must also withdraw the results of an earlier one, so this 1 has to be 0 at the
  // end.
  Doc.m_needRepaint = 1; // results of an earlier run
  RunDialog(kAnalysisFlow, "analyse-drawdown", [&](Driver &D, CFlow &) {
    D.Click(IDC_START_ANALYSIS);
    const std::vector<std::string> Lines = RunLines(D);
    // Nine message lines, one about the unsaved results and four that close the run. The fixed
    // indexes below rely on this count.
    ASSERT_EQ(Lines.size(), 14u);
    const std::vector<std::string> Messages160To168(Lines.begin(), Lines.begin() + 9);
    EXPECT_EQ(Messages160To168,
              (std::vector<std::string>{
                  "ERROR:  Drawdown greater than saturated thickness.",
                  "Please check input parameters", "(e.g. pumping rate or hydraulic conductivity).",
                  "(Try reducing conductance of rivers and lakes).", "  H0 = 5", "  H0**2 = 25",
                  Lines[6], Lines[7], "  TEST  MUST BE > 0"}));
    EXPECT_EQ(Lines[6].rfind("  TERM = ", 0), 0u);
    EXPECT_EQ(Lines[7].rfind("  TEST = -", 0), 0u);
    EXPECT_EQ(std::vector<std::string>(Lines.begin() + 9, Lines.end()),
              (std::vector<std::string>{"Flow results were not saved: the analysis failed.", "",
                                        kByError, " ", " "}));
    // One box only: the error is reported and no save question follows.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].rfind("ERROR in FLOW calculation:\r\n\r\nConvergence problem ! ! !", 0),
              0u);
    EXPECT_NE(Messages[0].find("check the river/lake stage compared to the groundwater elevation."),
              std::string::npos);
    // No results of this project on disk: nothing to plot.
    EXPECT_EQ(Buttons(D), (ButtonStates{true, false, false, true, false}));
    D.Click(win::IDOK);
  });
  EXPECT_EQ(Doc.m_needRepaint, 0);
  EXPECT_FALSE(HasResultFiles());
}

// A converged run whose result files cannot be written (FL_OUT is a file,
// or HEAD.PLT a folder): after the writer's message the run ends in error,
// with no "Analysis completed" and no offer to save, and nothing to plot.
TEST_F(FlowDialogTest, ResultFilesThatCannotBeWrittenEndTheRunInError) {
  struct Case {
    const char *Name;
    // Puts something in the way of a result file; it runs after the clean-up and before the dialog
    // opens.
    std::function<void()> Block;
  };
  const Case Cases[] = {
      {"FL_OUT a file", [] { std::ofstream("FL_OUT") << "in the way"; }},
      {"HEAD.PLT a folder", [] { fs::create_directories("HEAD.PLT"); }},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    // Both cases share one directory, so what the previous one left has to go first. remove_all
    // takes a file or a folder and accepts a missing name.
    fs::remove_all("FL_OUT");
    fs::remove_all("HEAD.PLT");
    C.Block();
    flowfixture::MakePlaneFlowProject(Doc);
    Doc.m_projectPathName = (fs::current_path() / "site.pvx").string();
    Messages.clear();
    // No question is expected, but a Yes is ready: if one were asked after all, site.pvx would
    // appear and the check below would fail.
    Answers = {afx::IDYES, afx::IDYES};
    RunDialog(kAnalysisFlow, "analyse-unwritten", [&](Driver &D, CFlow &) {
      D.Click(IDC_START_ANALYSIS);
      const std::vector<std::string> Lines = RunLines(D);
      ASSERT_GE(Lines.size(), 4u);
      EXPECT_EQ(std::vector<std::string>(Lines.end() - 4, Lines.end()),
                (std::vector<std::string>{"", kByError, " ", " "}));
      EXPECT_EQ(std::count(Lines.begin(), Lines.end(), "Analysis completed"), 0);
      // The log can still be printed after a failed run, but there is nothing to plot.
      EXPECT_EQ(Buttons(D), (ButtonStates{true, false, false, true, false}));
      D.Click(win::IDOK);
    });
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(std::count(Messages.begin(), Messages.end(), std::string(kSaveQuestion)), 0)
        << Messages.back();
    EXPECT_FALSE(fs::exists("site.pvx")) << "the project was saved";
    EXPECT_EQ(Doc.m_needRepaint, 0);
  }
}

TEST_F(FlowDialogTest, StopPostedDuringTheRunTerminatesItWithoutResults) {
  flowfixture::MakePlaneFlowProject(Doc);
  // Both flags start at 1 so that the test can see the stopped run clear them.
  Doc.m_needRepaint = 1;
  Doc.m_needRepaint3 = 1;
  RunDialog(kAnalysisFlow, "analyse-stop", [&](Driver &D, CFlow &Dlg) {
    // Stop waits in the queue behind Start; the first log line of the run
    // lets it through.
    PostCommand(D, IDC_START_ANALYSIS);
    PostCommand(D, IDC_STOP_ANALYSIS);
    // This handles Start, and the run itself takes Stop from the queue while it logs. Control
    // comes back here only when the run has ended.
    win::PumpPending();
    // The stop is noted at the first iteration line and takes effect at the end of an iteration,
    // so the remark about termination comes before the interruption.
    EXPECT_EQ(RunLines(D),
              (std::vector<std::string>{"Max Head Change for Iter No. 2 = 0.0000",
                                        "Analysis will be terminated at end of next iteration",
                                        "Analysis iteration procedure interrupted",
                                        "Flow results were not saved: the analysis was stopped.",
                                        "", kByUser, " ", " "}));
    EXPECT_TRUE(Messages.empty()); // no save question
    EXPECT_EQ(Buttons(D), (ButtonStates{true, false, false, true, false}));
    // Cleared again, so the request does not outlast the run.
    EXPECT_EQ(Dlg.m_flow_stop, 0);
    D.Click(win::IDOK);
  });
  EXPECT_EQ(Doc.m_needRepaint, 0);
  EXPECT_EQ(Doc.m_needRepaint3, 0);
  EXPECT_FALSE(HasResultFiles());
}

TEST_F(FlowDialogTest, InputsTheSolverCannotUseAreRefusedBeforeTheRun) {
  struct Case {
    double Conductivity, Porosity;
    const char *Message;
    // Left out by the cases about conductivity and porosity, which then have their well inside the
    // grid.
    int WellColumn = 5; // of 10
  };
  const Case Cases[] = {
      {0, 0.3,
       "ERROR in FLOW analysis inputs:\r\n\r\nThe hydraulic conductivity is 0 ft/day; it must be "
       "greater than 0."},
      {-5, 0.3,
       "ERROR in FLOW analysis inputs:\r\n\r\nThe hydraulic conductivity is -5 ft/day; it must be "
       "greater than 0."},
      {100, 0,
       "ERROR in FLOW analysis inputs:\r\n\r\nThe porosity is 0; it must be greater than 0."},
      {100, -0.1,
       "ERROR in FLOW analysis inputs:\r\n\r\nThe porosity is -0.1; it must be greater than 0."},
      // A well position off the grid (as a project file may hold it).
      {100, 0.3,
       "ERROR in FLOW analysis inputs:\r\n\r\nWell 1 lies outside the grid at X = 1050, Y = 450 "
       "feet.\r\n\r\nA well must lie on the grid: X from 0 to 1000, Y from 0 to 1000.",
       11},
      {100, 0.3,
       "ERROR in FLOW analysis inputs:\r\n\r\nWell 1 lies outside the grid at X = -50, Y = 450 "
       "feet.\r\n\r\nA well must lie on the grid: X from 0 to 1000, Y from 0 to 1000.",
       0},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Message);
    Messages.clear();
    flowfixture::MakePlaneFlowProject(Doc);
    Doc.m_hydraulicConductivity = C.Conductivity;
    Doc.m_effectivePorosity = C.Porosity;
    // The centre of a 100-foot column: 5 gives 450, while 11 gives 1050 and 0 gives -50, the
    // positions quoted in the messages.
    Doc.m_wellList.front().x = static_cast<float>(100 * (C.WellColumn - 0.5));
    // A marker in place of earlier velocities. A refused run must leave it alone, so the inputs
    // have to be checked before the results are cleared.
    Doc.m_pNodeVX = {1.5};
    RunDialog(kAnalysisFlow, "analyse-refused", [&](Driver &D, CFlow &) {
      D.Click(IDC_START_ANALYSIS);
      const std::vector<std::string> Lines = D.Entries(IDC_ANALYSIS_LOG);
      // Skips the two opening lines. "Flow analysis begun" appears once here, not twice, because
      // the run is refused before the second one is logged.
      EXPECT_EQ(std::vector<std::string>(Lines.begin() + 2, Lines.end()),
                (std::vector<std::string>{"Flow analysis begun", "", kByError, " ", " "}));
      D.Click(win::IDOK);
    });
    EXPECT_EQ(Messages, std::vector<std::string>{C.Message});
    EXPECT_EQ(Doc.m_pNodeVX, std::vector<double>{1.5}); // untouched
  }
}

TEST_F(FlowDialogTest, DialogStaysOpenAndRunsOnceWhileTheModelRuns) {
  flowfixture::MakePlaneFlowProject(Doc);
  Answers = {afx::IDNO};
  RunDialog(kAnalysisFlow, "analyse-busy", [&](Driver &D, CFlow &Dlg) {
    PostCommand(D, IDC_START_ANALYSIS);
    // These reach the dialog through the log's pump, in the middle of the run.
    PostCommand(D, IDC_START_ANALYSIS);
    // Close, OK and Cancel are three ways out of the dialog; none may destroy it while the model
    // is still using it.
    win::PostMessage(D.Window(), win::WM_CLOSE, 0, 0);
    PostCommand(D, win::IDOK);
    win::PostMessage(D.Window(), win::WM_COMMAND, win::MAKEWPARAM(win::IDCANCEL, win::BN_CLICKED),
                     0);
    win::PumpPending();
    // The checks after this read the dialog's controls, so the test has to stop if the window is
    // gone.
    ASSERT_TRUE(win::IsWindow(D.Window()));
    EXPECT_FALSE(Dlg.isRunning());
    const std::vector<std::string> Lines = D.Entries(IDC_ANALYSIS_LOG);
    // One run logs this line twice; a count of 4 would mean that the second Start had been obeyed.
    EXPECT_EQ(std::count(Lines.begin(), Lines.end(), "Flow analysis begun"), 2);
    EXPECT_EQ(Lines[Lines.size() - 3], "Analysis completed");
    // Start after the run does nothing either.
    PostCommand(D, IDC_START_ANALYSIS);
    win::PumpPending();
    // An unchanged number of lines shows that the late Start logged nothing.
    EXPECT_EQ(D.Entries(IDC_ANALYSIS_LOG).size(), Lines.size());
    D.Click(win::IDOK);
  });
}

TEST_F(FlowDialogTest, GaussianPlumeRunRefusedLeavesOnlyExitAndAGeneratedOneCompletes) {
  flowfixture::MakePlaneFlowProject(Doc);
  // The project has no plume lines yet, so the run is refused with one message.
  RunDialog(kAnalysisGaussianPlume, "analyse-plume", [&](Driver &D, CFlow &) {
    EXPECT_EQ(Buttons(D), (ButtonStates{true, true, false, false, false}));
    D.Click(IDC_START_ANALYSIS);
    EXPECT_EQ(Messages,
              std::vector<std::string>{
                  "Unable to continue\r\nThe plume needs its left, center and right lines."});
    const std::vector<std::string> Lines = D.Entries(IDC_ANALYSIS_LOG);
    EXPECT_EQ(Lines.back(), "Gaussian Plume analysis begun");
    // Unlike a failed flow run, this refusal leaves Print disabled too.
    EXPECT_EQ(Buttons(D), (ButtonStates{true, false, false, false, false}));
    D.Click(win::IDOK);
  });

  // Supplies the lines that the first attempt lacked; the second dialog starts afresh and may run.
  plumefixture::AddPlume(Doc, 1, 1);
  Messages.clear();
  Answers = {afx::IDNO};
  RunDialog(kAnalysisGaussianPlume, "analyse-plume-run", [&](Driver &D, CFlow &) {
    D.Click(IDC_START_ANALYSIS);
    EXPECT_EQ(Messages, std::vector<std::string>{kSaveQuestion});
    const std::vector<std::string> Lines = D.Entries(IDC_ANALYSIS_LOG);
    EXPECT_NE(std::find(Lines.begin(), Lines.end(), "Analysis completed"), Lines.end());
    EXPECT_EQ(Buttons(D), (ButtonStates{true, false, false, true, true}));
    D.Click(win::IDOK);
  });
  // The finished run marks the centre line of plume 1 as computed.
  EXPECT_EQ(findPlumeLine(Doc, FeatureCenterPlume, 1)->gaussComputed, 1);
}

// Writes HEAD.PLT (named Name) and returns its ctime text as the results
// writer stores it.
std::string WriteHeadPlt(const std::string &Name) {
  // The file's content does not matter here, only its modification time.
  testsupport::WriteFile(Name, "plot");
  struct stat Info;
  stat(Name.c_str(), &Info);
  char Text[32];
  ctime_r(&Info.st_mtime, Text);
  // ctime_r writes 24 characters, a newline and a terminator; the newline is cut off so that the
  // text equals the stored one.
  return std::string(Text, 24);
}

TEST_F(FlowDialogTest, PlotResultsIsOfferedForCurrentResultsAndGoesToTheView) {
  flowfixture::MakePlaneFlowProject(Doc);
  // A stored time equal to that of the file makes the results count as current, so Plot is
  // available before any run.
  Doc.m_headPltTime = WriteHeadPlt("HEAD.PLT");
  std::vector<CPluvexView *> Plots;
  ShellHooks Hooks;
  Hooks.onPlotResults = [&Plots](CPluvexView *View) { Plots.push_back(View); };
  SetShellHooks(std::move(Hooks));
  CPluvexView *View = reinterpret_cast<CPluvexView *>(&Plots); // any address stands for it
  Doc.m_pView = View;
  RunDialog(kAnalysisFlow, "analyse-plot", [&](Driver &D, CFlow &) {
    EXPECT_EQ(Buttons(D), (ButtonStates{true, true, false, false, true}));
    D.Click(ID_PLOT_RESULTS);
    D.Click(win::IDOK);
  });
  // Exactly one call, with the document's own view.
  EXPECT_EQ(Plots, std::vector<CPluvexView *>{View});
  // The made-up address must not stay in the document once the hook test is done, because no view
  // stands behind it.
  Doc.m_pView = nullptr;
  // A Gaussian-plume dialog never offers the flow results.
  RunDialog(kAnalysisGaussianPlume, "analyse-plot-plume", [&](Driver &D, CFlow &) {
    EXPECT_FALSE(D.Enabled(ID_PLOT_RESULTS));
    D.Click(win::IDOK);
  });
}

TEST_F(FlowDialogTest, HeadPltIsCurrentOnlyWithAGridAndItsOwnTime) {
  flowfixture::MakePlaneFlowProject(Doc);
  EXPECT_EQ(isHeadPltCurrent(Doc), 0); // no file
  Doc.m_headPltTime = WriteHeadPlt("head.plt");
  EXPECT_EQ(isHeadPltCurrent(Doc), 1); // found whatever its case
  // A single different character is enough: the stored text must match in full.
  Doc.m_headPltTime[0] = '?';
  EXPECT_EQ(isHeadPltCurrent(Doc), 0); // another time
  Doc.m_headPltTime = WriteHeadPlt("head.plt");
  // File and time match again at this point, so only the missing column lines can make the result
  // 0.
  Doc.m_colLineLX1.clear();
  EXPECT_EQ(isHeadPltCurrent(Doc), 0); // no grid
}

TEST_F(FlowDialogTest, LogKeepsFiveHundredCountedLines) {
  flowfixture::MakePlaneFlowProject(Doc);
  RunDialog(kAnalysisFlow, "analyse-log", [&](Driver &D, CFlow &Dlg) {
    // logAnalysisText finds its dialog through this pointer, which a run would normally set.
    // Nothing here resets it, yet it is null after the dialog has closed.
    g_runningAnalysisDialog = &Dlg;
    // With the two opening lines these 498 make exactly 500, the last count at which nothing is
    // dropped.
    for (int Line = 1; Line <= 498; ++Line)
      logAnalysisText(kLogLineKind, ("line " + std::to_string(Line)).c_str());
    std::vector<std::string> Lines = D.Entries(IDC_ANALYSIS_LOG);
    EXPECT_EQ(Dlg.m_logCount, 500);
    ASSERT_EQ(Lines.size(), 500u);
    EXPECT_EQ(Lines.front(), "Click   'Start analysis'   button to analyse data");
    // The newest lines are in sight: top index 495, as far as the list lets
    // it go with its last line at the bottom.
    win::RECT Client, Last;
    win::GetClientRect(Dlg.m_logList, &Client);
    // Items count from 0, so 499 is the last of the 500 lines; its bottom edge must lie within the
    // list.
    win::SendMessage(Dlg.m_logList, win::LB_GETITEMRECT, 499, reinterpret_cast<win::LPARAM>(&Last));
    EXPECT_LE(Last.bottom, Client.bottom);
    EXPECT_GT(win::SendMessage(Dlg.m_logList, win::LB_GETTOPINDEX, 0, 0), 480);

    // The oldest line makes room: the opening "Click" line goes and the blank second line becomes
    // the first, while the count stays at 500.
    logAnalysisText(kLogLineKind, "line 499"); // the 501st counted line
    Lines = D.Entries(IDC_ANALYSIS_LOG);
    EXPECT_EQ(Dlg.m_logCount, 500);
    ASSERT_EQ(Lines.size(), 500u);
    EXPECT_EQ(Lines.front(), " ");
    EXPECT_EQ(Lines.back(), "line 499");
    logAnalysisText(kLogLineKind, "a longer line than any before it");
    Lines = D.Entries(IDC_ANALYSIS_LOG);
    // The next line pushes out that blank as well.
    EXPECT_EQ(Lines.front(), "line 1");
    // The text has 32 characters at 8 units each, 256 in all, and the list's scroll width has to
    // agree with the dialog's own figure.
    EXPECT_EQ(Dlg.m_logExtent, 8 * 32);
    EXPECT_EQ(win::SendMessage(Dlg.m_logList, win::LB_GETHORIZONTALEXTENT, 0, 0), 8 * 32);
    // Other kinds are not log lines.
    logAnalysisText(1, "not a log line");
    EXPECT_EQ(D.Entries(IDC_ANALYSIS_LOG).back(), "a longer line than any before it");
    D.Click(win::IDOK);
  });
  // With no dialog running the log goes nowhere.
  EXPECT_EQ(g_runningAnalysisDialog, nullptr);
  logAnalysisText(kLogLineKind, "after the dialog");
  GUIlogMessageNumber(200, 1, 1, 1, 1.0, 1.0, 1.0);
}

// The print dialog's answer for the tests below: the default printer, the
// "File Printer" of 4800 x 6300 device units with a font cell of 100, so
// 56 lines to a page (90% of 63).
class PrintLogTest : public FlowDialogTest {
protected:
  void SetUp() override {
    FlowDialogTest::SetUp();
    print::ClearFinishedJobs();
    // Cancel is read when the dialog is asked for, not here, so a test may set it after SetUp. An
    // empty optional stands for a cancelled dialog.
    win::SetPrintDialogScript([this](const win::PrintDialogQuery &Query) {
      Queries.push_back(Query);
      return Cancel ? std::nullopt
                    : std::optional<win::PrintDialogAnswer>(win::PrintDialogAnswer{});
    });
  }
  void TearDown() override {
    // The script holds a pointer to this fixture, so it has to go before the fixture does.
    win::SetPrintDialogScript({});
    print::ClearFinishedJobs();
    FlowDialogTest::TearDown();
  }

  // Prints a log of Count lines "line 1" .. from the opened dialog.
  void PrintLog(int Count) {
    RunDialog(kAnalysisFlow, "analyse-print", [&](Driver &D, CFlow &Dlg) {
      // The lines go straight into the list box, past the logging function and its line count, so
      // the printed log is exactly what the test asked for.
      win::SendMessage(Dlg.m_logList, win::LB_RESETCONTENT, 0, 0);
      for (int Line = 1; Line <= Count; ++Line) {
        const std::string Text = "line " + std::to_string(Line);
        win::SendMessage(Dlg.m_logList, win::LB_ADDSTRING, 0,
                         reinterpret_cast<win::LPARAM>(Text.c_str()));
      }
      // Called directly because the Print button is disabled until a run has ended.
      Dlg.printAnalysisLog();
      if (!Cancel) {
        EXPECT_EQ(Dlg.m_pageWidth, 4800);
        EXPECT_EQ(Dlg.m_pageHeight, 6300);
      }
      D.Click(win::IDOK);
    });
  }

  // Lines printed on each page.
  static std::vector<size_t> LinesPerPage(const print::PrintedJob &Job) {
    std::vector<size_t> Counts;
    for (const print::PrintedPage &Page : Job.Pages)
      Counts.push_back(Page.Texts.size());
    return Counts;
  }

  std::vector<win::PrintDialogQuery> Queries;
  bool Cancel = false;
};

TEST_F(PrintLogTest, PrintAfterARunPrintsTheLogAsOneJob) {
  flowfixture::MakePlaneFlowProject(Doc);
  Answers = {afx::IDNO};
  std::vector<std::string> Lines;
  RunDialog(kAnalysisFlow, "analyse-print-run", [&](Driver &D, CFlow &) {
    D.Click(IDC_START_ANALYSIS);
    Lines = D.Entries(IDC_ANALYSIS_LOG);
    D.Click(IDC_PRINT_LOG);
    D.Click(win::IDOK);
  });
  ASSERT_EQ(Queries.size(), 1u);
  // The dialog is asked for a print job, not for printer setup, with page 1 as the whole range.
  EXPECT_FALSE(Queries[0].Setup);
  EXPECT_EQ(Queries[0].FromPage, 1);
  EXPECT_EQ(Queries[0].ToPage, 1);
  EXPECT_EQ(Queries[0].MinPage, 1);
  EXPECT_EQ(Queries[0].MaxPage, 1);
  const std::vector<print::PrintedJob> Jobs = print::FinishedJobs();
  ASSERT_EQ(Jobs.size(), 1u);
  EXPECT_EQ(Jobs[0].Document, "test");
  ASSERT_EQ(Jobs[0].Pages.size(), 1u);
  const std::vector<print::PrintedText> &Texts = Jobs[0].Pages[0].Texts;
  ASSERT_EQ(Texts.size(), Lines.size());
  // x 10 and y (line + 1) x 100, from the origin at 20, 20.
  for (size_t Line = 0; Line < Lines.size(); ++Line)
    EXPECT_EQ(Texts[Line],
              (print::PrintedText{30, 20 + 100 * static_cast<int>(Line + 1), Lines[Line]}));
}

TEST_F(PrintLogTest, PagesHoldNinetyPercentOfTheLinesThatFit) {
  struct Case {
    int Lines;
    std::vector<size_t> Pages;
  };
  // 90% of 63 lines is 56.7, cut to 56. The cases lie on both sides of that limit and at an empty
  // log.
  const Case Cases[] = {
      {0, {0}},      // an empty log still prints one blank page
      {55, {55}},    //
      {56, {56}},    // a log that fills its page exactly adds no blank page
      {57, {56, 1}}, //
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Lines);
    // Finished jobs pile up over the cases, and each pass expects exactly one.
    print::ClearFinishedJobs();
    PrintLog(C.Lines);
    const std::vector<print::PrintedJob> Jobs = print::FinishedJobs();
    ASSERT_EQ(Jobs.size(), 1u);
    EXPECT_EQ(LinesPerPage(Jobs[0]), C.Pages);
    if (C.Lines > 56) { // the second page starts again at the top
      EXPECT_EQ(Jobs[0].Pages[1].Texts[0], (print::PrintedText{30, 120, "line 57"}));
    }
  }
}

TEST_F(PrintLogTest, CancelledPrintDialogPrintsNothing) {
  Cancel = true;
  PrintLog(3);
  // The dialog did come up once, so the missing job is due to the cancel and not to an early exit.
  EXPECT_EQ(Queries.size(), 1u);
  EXPECT_TRUE(print::FinishedJobs().empty());
}

TEST(KernelMessageTest, FormatsPrintTheValuesTheModelPasses) {
  struct Case {
    int Number, I1, I2;
    // Arguments that a message does not print are mostly passed as 1; they must not show up in its
    // text.
    double D1, D2, D3;
    const char *Text;
    // Expected value of the flag that formatKernelMessage sets; here it is true only for 1021 and
    // for the unknown number 999.
    bool Box;
  };
  const Case Cases[] = {
      {110, 1, 1, 1, 1, 1, "Error in calculating image of First No-Flow Boundary", false},
      {164, 1, 1, 12.5, 1, 1, "  H0 = 12.5", false},
      {167, 1, 1, -3e-7, 1, 1, "  TEST = -3e-07", false},
      {200, 3, 1, 0.123456, 1, 1, "Max Head Change for Iter No. 3 = 0.1235", false},
      {210, 1, 1, 1, 1, 1, "Analysis iteration procedure interrupted", false},
      {240, 1, 1, 1, 1, 1, "Well is Outside No-Flow Boundary", false},
      {1021, 1, 1, 1, 1, 1, "ERROR: number of usable right hand side points < 2", true},
      {1040, -2, 1, 1, 1, 1, "Error in FUNCTION LHSSIG. L = -2.  L must be > 0 ", false},
      {1050, 4, 1, -0.5, 2.5, 0.25,
       "ERROR: computing SQRT(-5.000000e-01) in COORDP(), I = 4,  SIGCT(I) = 2.500000e+00,  "
       "CCL(I) = 2.500000e-01: SIGCT(4) SQRT(ABS()) used",
       false},
      {1053, 2, 7, 0.001, -4, 1,
       "ERROR: computing LOG(MCL/CCL2(N)) in IGAUSM(), K = 2, N = 7,  MCL = 1.000000e-03,  "
       "CCL2(N) = -4.000000e+00: SIGCT(7) SQRT(ABS())",
       false},
      {1054, 2, 7, 0.001, 4, 9,
       "ERROR: computing SQRT(9.000000e+00) in IGAUSM2(), K = 2, N = 7,  MCL = 1.000000e-03,  "
       "CCL2(N) = 4.000000e+00: sqrt(arg)  arg = ARG  = 9.000000e+00",
       false},
      {171, 3, 4, 1, 1, 1, "ERROR: head is not a finite number at grid point (3, 4)", false},
      {999, 1, 1, 1, 1, 1, " ******** Undefined error message number ******************", true},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Number);
    // Starts as the opposite of the expected value, so the check fails if the function leaves the
    // flag unwritten.
    bool Box = !C.Box;
    EXPECT_EQ(formatKernelMessage(C.Number, C.I1, C.I2, 1, C.D1, C.D2, C.D3, &Box), C.Text);
    EXPECT_EQ(Box, C.Box);
  }
  // A line never exceeds its buffer.
  EXPECT_LT(formatKernelMessage(1054, 1 << 30, 1 << 30, 1, -1e300, -1e300, -1e300).size(),
            static_cast<size_t>(kKernelMessageSize));
}

TEST(TransportCallbackTest, ProgressAndFieldsReachTheirTargets) {
  std::vector<std::string> Lines;
  std::vector<double> Fields;
  TransportCallbackTargets Targets;
  Targets.showTransportStatus = [&Lines](int Kind, const std::string &Line, int Done, int Total) {
    // Joins the arguments into one string: kind 1 with step 3 of 50 becomes "1:Time step 3:3/50".
    Lines.push_back(std::to_string(Kind) + ":" + Line + ":" + std::to_string(Done) + "/" +
                    std::to_string(Total));
  };
  Targets.writeTransportFieldStep = [&Fields](int Kind, double First, double Second) {
    Fields.insert(Fields.end(), {double(Kind), First, Second});
  };
  // Installing targets hands back the previous ones. They must be restored before the test ends,
  // because the new ones refer to its local vectors.
  TransportCallbackTargets Old = SetTransportCallbackTargets(std::move(Targets));
  AnalysisCallbacks Callbacks;
  // The text arrives padded with blanks and must reach the target without them; the all-blank text
  // in the next call becomes an empty string.
  models::SHOWPROGRESS(Callbacks, 1, "Time step 3      ", 3, 50);
  models::SHOWPROGRESS(Callbacks, 2, "     ", 0, 50);
  models::WRITEFIELD(Callbacks, 4, 2.5, 10.0);
  EXPECT_EQ(Lines, (std::vector<std::string>{"1:Time step 3:3/50", "2::0/50"}));
  EXPECT_EQ(Fields, (std::vector<double>{4, 2.5, 10.0}));
  SetTransportCallbackTargets(std::move(Old));
  // Without targets the callbacks do nothing.
  GUIshowProgress(1, "x", 1, 1, 1);
  GUIsaveConcField(1, 1, 1);
}

} // namespace
