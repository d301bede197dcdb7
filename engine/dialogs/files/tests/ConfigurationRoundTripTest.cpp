// End to end: a basic colour changed in Color Preferences on the headless
// display and saved with Save Configuration is read by the next start of
// `zynaris -b`, whose exported plot carries the colour.
#include "EngineDialogFixture.h"

#include "ChildProcess.h"
#include "engine/dialogs/files/PreferenceDialogs.h"
#include "engine/startup/Startup.h"
#include "engine/settings/StyleCore.h"

#include <chrono>
#include <cstdio>
#include <fstream>

namespace {
namespace configuration_round_trip {

constexpr unsigned ColorsMenuItem = 3171, SaveMenuItem = 3174;
constexpr int ColorList = 3795, RedBar = 3813;

std::string FileText(const std::filesystem::path &File) {
  std::ifstream in(File);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The palette line of the exported PostScript for an RGB colour.
std::string PaletteEntry(const RGB_s &C) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3G %.3G %.3G ", C.R / 255.0, C.G / 255.0, C.B / 255.0);
  return text;
}

class ConfigurationRoundTripTest : public EngineDialogTest {
protected:
  void TearDown() override {
    ResetPreferenceDialogs();
    EngineDialogTest::TearDown();
  }
};

TEST_F(ConfigurationRoundTripTest, ASavedBasicColorReachesTheNextBatchStart) {
  ChooseMenuCommand(ColorsMenuItem);
  auto colors = win::testing::Driver(DlgIdToWindow(MakeControlId(123, 0, 0)));
  colors.SelectEntry(ColorList, 10); // Custom 3
  win::RECT r{};
  const win::HWND bar = colors.Item(RedBar);
  win::GetClientRect(bar, &r);
  win::testing::Driver(bar).MouseClick(24, r.bottom / 2); // a page step down
  colors.Click(win::IDOK);
  const RGB_s custom3 = GlobalStyle.BasicColor.Entry[12];
  ASSERT_NE(custom3.R, FactoryGlobalStyle.BasicColor.Entry[12].R);

  const std::string entry = PaletteEntry(custom3);
  ChooseMenuCommand(SaveMenuItem);
  ASSERT_TRUE(DlgIsUp(MakeControlId(124, 0, 0)));
  Recorder->Answer({true}); // merge into the configuration the start read
  win::testing::Driver(DlgIdToWindow(MakeControlId(124, 0, 0))).Click(win::IDOK);
  ASSERT_FALSE(DlgIsUp(MakeControlId(124, 0, 0))) << testing::PrintToString(BoxTexts());
  ASSERT_EQ(std::filesystem::path(StartupNames.ConfigFileName), Root / "zynaris.cfg");

  std::ofstream(Root / "export.mcr") << "#!MC 750\n$!READDATASET '\"heads.dat\"'\n"
                                        "$!EXPORTSETUP EXPORTFORMAT = EPS\n"
                                        "$!EXPORTSETUP PALETTE = COLOR\n"
                                        "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
                                        "$!EXPORTSETUP EXPORTFNAME = \"batch.eps\"\n$!EXPORT\n";
  testsupport::ChildOptions options{.WorkingDirectory = Root.string(),
                                    .Set = {"HOME=" + Root.string(), "ZYN75HOME=" + Root.string()},
                                    .Unset = {"DISPLAY", "PLATFORM_DISPLAY"},
                                    .KeepOutput = true};
  ASSERT_EQ(testsupport::RunChild({ZYNARIS_EXECUTABLE, "-b", "export.mcr"}, options,
                                  std::chrono::minutes(2)),
            0)
      << FileText(Root / "batch.log");
  const std::string eps = FileText(Root / "batch.eps");
  ASSERT_FALSE(eps.empty());
  EXPECT_NE(eps.find(entry), std::string::npos) << "custom 3 as " << entry << " in the palette";
}

} // namespace configuration_round_trip
} // namespace
