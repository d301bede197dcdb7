// The flow results dialog through the test driver: its template, the
// capture-zone button enabled only with an extracting well, the boundary
// file written when it opens, each button writing its macro and starting
// the engine, and Exit.
#include "app/analysis/FlowResultsDlg.h"

#include "AnalysisTestSupport.h"
#include "FlowProjectFixture.h"
#include "TestSupport.h"
#include "app/analysis/PlotLauncher.h"
#include "app/document/dialogs/tests/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

using Strings = analysistest::Strings;

class FlowResultsDlgTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The template has to be registered before a dialog is shown, and ProjectDirectory has to be
    // set before the recorded engine takes it.
    RegisterPluvexResources({AddFlowResultsTemplates});
    ProjectDirectory = std::filesystem::current_path().string();
    Engine.emplace(ProjectDirectory);
    testsupport::WriteFile(ProjectDirectory + "/HEAD.PLT", "heads of a run");
    flowfixture::MakePlaneFlowProject(Doc);
    Doc.NWELL = 1;
    // With NWELL at 1 only the first rate belongs to a pumping well. It is positive, which counts
    // as extracting, so the capture-zone button starts out enabled.
    Doc.QW = {10000, 0, 0, 0, 0};
  }
  void TearDown() override {
    Engine.reset();
    DialogTest::TearDown();
  }

  // Opens the dialog, runs Body on it, and expects it to end with Exit.
  void Show(const std::string &Shot, std::function<void(Driver &)> Body) {
    // The script is handed over before DoModal, which returns only once the dialog has ended. The
    // closing click comes after Body, so a body must leave the dialog open.
    OnDialog("Flow Analysis Results", Shot, [Body = std::move(Body)](Driver &D) {
      Body(D);
      D.Click(win::IDCANCEL);
    });
    CFlowResultsDlg Dlg;
    Dlg.m_pDoc = &Doc;
    EXPECT_EQ(Dlg.DoModal(), win::IDCANCEL);
  }

  CPluvexDoc Doc;
  std::optional<analysistest::RecordedEngine> Engine;
};

TEST_F(FlowResultsDlgTest, TemplateHasTheFourPlotsAndExit) {
  win::ResourceTable Table;
  AddFlowResultsTemplates(Table);
  const win::DialogTemplate &T = Table.Dialogs.at(IDD_FLOW_RESULTS);
  EXPECT_EQ(T.Caption, "Flow Analysis Results");
  EXPECT_EQ(T.Cx, 148);
  EXPECT_EQ(T.Cy, 130);
  struct Item {
    int Id;
    std::string Text;
    int Y;
  };
  const Item Buttons[] = {{1008, "Water Level Line Contours", 22},
                          {1009, "Water Level Shaded Contours", 39},
                          {1010, "Velocity Vectors", 55},
                          {1011, "Capture Zone Results", 70},
                          {2, "Exit", 94}};
  // Five buttons and the heading, which is item 0; the loop therefore reads item I + 1. The
  // assertion keeps those indices in range.
  ASSERT_EQ(T.Items.size(), 6u);
  EXPECT_EQ(T.Items[0].Text, "Plot Flow Model Results");
  for (size_t I = 0; I < 5; ++I) {
    const win::DialogItemTemplate &B = T.Items[I + 1];
    EXPECT_EQ(B.Id, Buttons[I].Id);
    EXPECT_EQ(B.Text, Buttons[I].Text);
    EXPECT_EQ(B.X, 20);
    EXPECT_EQ(B.Y, Buttons[I].Y);
    EXPECT_EQ(B.Cx, 109);
    EXPECT_EQ(B.Cy, 18);
  }
}

TEST_F(FlowResultsDlgTest, CaptureZoneNeedsAnExtractingWell) {
  struct Case {
    std::vector<double> QW;
    int Extracting;
  };
  // Only a rate above zero counts: 10000 gives one extracting well, while 0 and -20 give none.
  const Case Cases[] = {{{10000, 0, 0, 0, 0}, 1}, {{0, 0, 0, 0, 0}, 0}, {{-20, 0, 0, 0, 0}, 0}};
  for (const Case &C : Cases) {
    Doc.QW = C.QW;
    // A value no case expects, so the check afterwards proves that opening the dialog set the
    // count, to 0 as well as to 1.
    Doc.m_resultWellCount = 7;
    bool Enabled = false;
    Show(C.Extracting ? "flow-results" : "flow-results-no-capture",
         [&](Driver &D) { Enabled = D.Enabled(IDC_PLOT_CAPTURE_ZONE); });
    EXPECT_EQ(Enabled, C.Extracting != 0) << C.QW[0];
    EXPECT_EQ(Doc.m_resultWellCount, C.Extracting) << C.QW[0];
  }
}

TEST_F(FlowResultsDlgTest, OpeningWritesTheBoundaryFile) {
  Show("flow-results-boundary", [&](Driver &D) {
    EXPECT_TRUE(std::filesystem::exists(ProjectDirectory + "/TEMP/BDY.DAT"));
    EXPECT_TRUE(D.Enabled(IDC_PLOT_LINE_CONTOURS));
  });
  EXPECT_EQ(Doc.m_bdyFileState, 1); // the well's cell
  // Opening prepares the boundary file but must not plot; the engine starts only on a click.
  EXPECT_TRUE(Engine->Starts.empty());
}

TEST_F(FlowResultsDlgTest, EachButtonPlotsWithItsMacro) {
  const std::pair<int, const char *> Buttons[] = {{IDC_PLOT_LINE_CONTOURS, "flow-lin.mcr"},
                                                  {IDC_PLOT_SHADED_CONTOURS, "flow-shd.mcr"},
                                                  {IDC_PLOT_VECTORS, "flow-vec.mcr"},
                                                  {IDC_PLOT_CAPTURE_ZONE, "flow-cap.mcr"}};
  Show("flow-results-plots", [&](Driver &D) {
    for (const auto &[Id, Macro] : Buttons)
      D.Click(Id);
  });
  // One start per click, in the order of the clicks, which lets the loop pair Starts[I] with
  // Buttons[I].
  ASSERT_EQ(Engine->Starts.size(), 4u);
  for (size_t I = 0; I < 4; ++I) {
    const std::string MacroPath = ProjectDirectory + "/TEMP/" + Buttons[I].second;
    EXPECT_EQ(Engine->Starts[I].Argv,
              (Strings{EngineExecutablePath, ProjectDirectory + "/head.plt", "-p", MacroPath}));
    EXPECT_TRUE(std::filesystem::exists(MacroPath));
  }
  EXPECT_TRUE(Messages.empty());
}

TEST_F(FlowResultsDlgTest, ARefusedPlotLeavesTheDialogOpen) {
  // A porosity of zero rules out the vector plot but not the line contours. The second click
  // therefore still starts the engine, and the single start counted at the end is that one.
  Doc.m_effectivePorosity = 0;
  Show("flow-results-refused", [&](Driver &D) {
    D.Click(IDC_PLOT_VECTORS);
    EXPECT_EQ(Messages, Strings{"Invalid data:  Porosity = 0.0"});
    D.Click(IDC_PLOT_LINE_CONTOURS);
  });
  EXPECT_EQ(Engine->Starts.size(), 1u);
}

} // namespace
