// A user's road end to end: contour levels chosen in the Contour Levels
// dialog and a drag in the ColorMap dialog's bar are recorded; the record,
// run by the executable in batch mode on the same data, writes the same
// colour-map file and the same contour levels as the session did.
#include "StylePanelTestSupport.h"

#include "ChildProcess.h"
#include "TestSupport.h"
#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/style/ColorMapDialog.h"
#include "engine/dialogs/style/StyleDialogs.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace {
namespace cmapreplaytest {
constexpr unsigned ContourLevelsMenuItem = 3214, ColorMapMenuItem = 3311, RecordMenuItem = 3168;
constexpr int NewLevelsButton = 2149, MinField = 2174, MaxField = 2176, NumLevelsField = 2178;
constexpr int RecorderStop = 3081, BarArea = 5236;

const char *const Exports = "$!WRITECOLORMAP \"%s.map\"\n"
                            "$!WRITESTYLESHEET \"%s.sty\" INCLUDECONTOURLEVELS = YES\n";

class ColorMapReplayTest : public StyleDialogTest {
protected:
  void TearDown() override {
    DropColorMapDialog();
    StyleDialogTest::TearDown();
  }

  static std::string ExportsFor(const char *Name) {
    char text[200];
    std::snprintf(text, sizeof text, Exports, Name, Name);
    return text;
  }

  // The $!CONTOURLEVELS command of a stylesheet with its raw data.
  static std::string LevelsOf(const std::string &Stylesheet) {
    const size_t start = Stylesheet.find("$!CONTOURLEVELS");
    if (start == std::string::npos)
      return "";
    return Stylesheet.substr(start, Stylesheet.find("$!", start + 2) - start);
  }
};

TEST_F(ColorMapReplayTest, ARecordedDragAndNewLevelsReplayInBatchToTheSameColoursAndLevels) {
  Session->OnModal([](win::testing::Driver &d) {
    d.Type(win::IDC_FILE_NAME, "record.mcr");
    d.Click(win::IDOK);
  });
  ChooseMenuCommand(RecordMenuItem);
  ASSERT_TRUE(MacroRecordingActive);

  Play("$!GLOBALCONTOUR VAR = 3\n$!FIELDLAYERS SHOWCONTOUR = YES\n");
  ChooseMenuCommand(ContourLevelsMenuItem);
  ASSERT_TRUE(DlgIsUp(MakeControlId(75, 0, 0))) << testing::PrintToString(BoxTexts());
  Dialog(75).Click(NewLevelsButton);
  ASSERT_TRUE(DlgIsUp(MakeControlId(76, 0, 0)));
  Dialog(76).Type(MinField, "10.5");
  Dialog(76).Type(MaxField, "14.5");
  Dialog(76).Type(NumLevelsField, "5");
  Dialog(76).Click(win::IDOK);
  ASSERT_FALSE(DlgIsUp(MakeControlId(76, 0, 0))) << testing::PrintToString(BoxTexts());
  Dialog(75).Click(win::IDOK);

  ChooseMenuCommand(ColorMapMenuItem);
  ASSERT_TRUE(DlgIsUp(MakeControlId(156, 0, 0)));
  win::testing::Driver bar(Dialog(156).Item(BarArea));
  bar.MouseDragPath(200, 10, 260, 10, 3);
  win::testing::MouseKeys control;
  control.Ctrl = true;
  bar.MouseDragPath(80, 10, 50, 10, 2, control);
  win::testing::Driver(DlgIdToWindow(MakeControlId(105, 0, 0))).Click(RecorderStop);
  ASSERT_FALSE(MacroRecordingActive);

  Play(ExportsFor("session"));
  const std::string sessionMap = testsupport::ReadFile((Root / "session.map").string());
  const std::string sessionLevels =
      LevelsOf(testsupport::ReadFile((Root / "session.sty").string()));
  ASSERT_NE(sessionLevels.find("10.5\n11.5\n12.5\n13.5\n14.5"), std::string::npos) << sessionLevels;
  ASSERT_NE(GlobalStyle.ColorSpectrum.SmRainbow.ControlPoint[1].ColorMapFraction,
            FactoryGlobalStyle.ColorSpectrum.SmRainbow.ControlPoint[1].ColorMapFraction)
      << "the drag changed nothing";
  ASSERT_NE(sessionMap.find("SMRAINBOW"), std::string::npos) << sessionMap;

  // The batch run: the same data, the record's commands, the same exports.
  std::string record = RecordedText();
  record.erase(0, record.find('\n') + 1); // its header; the run has its own
  std::ofstream(Root / "run.mcr") << "#!MC 750\n$!READDATASET '\"heads.dat\"'\n"
                                  << record << "$!LAUNCHDIALOG COLORMAP\n$!DROPDIALOG COLORMAP\n"
                                  << ExportsFor("batch");
  const char *build = std::getenv("ZYN_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  // The dialog the record names cannot open in a batch run, and nothing is
  // said about a display there.
  testsupport::ChildProcess run({std::string(build) + "/bin/zynaris", "-b", "run.mcr"},
                                {.WorkingDirectory = Root.string(), .KeepOutput = true});
  const std::optional<int> status = run.WaitForExit(std::chrono::minutes(2));
  EXPECT_EQ(run.Output().find("true-color"), std::string::npos) << run.Output();
  const std::string log = testsupport::ReadFile((Root / "batch.log").string());
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(testsupport::ReadFile((Root / "batch.map").string()), sessionMap);
  EXPECT_EQ(LevelsOf(testsupport::ReadFile((Root / "batch.sty").string())), sessionLevels);
}

} // namespace cmapreplaytest
} // namespace
