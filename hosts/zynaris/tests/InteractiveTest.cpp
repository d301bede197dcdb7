// The host's interactive start on the headless display, in process (this
// test is the host): started on the example's heads as an engine data file
// with the flow line-contour macro, as the site program's "Plot results"
// starts it, the engine opens its main window; a screenshot of it is
// written, and File > Exit (answered Yes) ends the loop with status 0.
#include "hosts/zynaris/ZynHost.h"

#include "platform/os/Os.h"
#include "platform/win/Menu.h"
#include "platform/win/TestDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Box {
  std::string Text;
  unsigned Style;
};
std::vector<Box> Boxes;

std::string BuildDir() {
  const char *dir = std::getenv("ZYN_BUILD_DIR");
  return dir ? dir : ".";
}

} // namespace

extern "C" __attribute__((visibility("default"))) int QzInfoProc(int *ShowCommand, int *Argc,
                                                                 char ***Argv) {
  return host::HostInfo(ShowCommand, Argc, Argv);
}

// Every engine box answered with OK (1), as a user who agrees.
extern "C" __attribute__((visibility("default"))) int QzMsgBoxProc(win::HWND, const char *Text,
                                                                   const char *, unsigned Style) {
  Boxes.push_back({Text, Style});
  return 1;
}

namespace {

constexpr unsigned ExitCommand = 3176;

// A copy of the example project with the heads written as an engine data
// file, FL_OUT/HEAD.PLT, by a batch run of the host.
fs::path ExampleWithHeadsPlt() {
  const fs::path root = fs::path(std::getenv("TMPDIR")) / "site1";
  fs::copy(EXAMPLE_PROJECT_DIR, root, fs::copy_options::recursive);
  std::ofstream(root / "plt.mcr") << "#!MC 750\n"
                                     "$!READDATASET '\"FL_OUT/HEAD.DAT\"'\n"
                                     "$!WRITEDATASET \"FL_OUT/HEAD.PLT\"\n";
  os::ProcessOptions options;
  options.WorkingDirectory = root.string();
  EXPECT_EQ(os::RunProcess({BuildDir() + "/bin/zynaris", "-b", "plt.mcr"}, options), 0);
  EXPECT_TRUE(fs::exists(root / "FL_OUT/HEAD.PLT"));
  return root;
}

TEST(InteractiveHost, HeadlessStartOpensTheMainWindowAndFileExitEndsWithStatusZero) {
  const fs::path root = ExampleWithHeadsPlt();
  const fs::path old = fs::current_path();
  fs::current_path(root);
  setenv("PLATFORM_DISPLAY", "headless", 1);

  // Where the loop first waits, the engine has started: its main window is
  // up. A user looks at it and chooses File > Exit.
  win::HWND shown;
  std::string screenshot;
  bool exitChosen = false;
  const int idle = win::AddIdleHandler([&] {
    win::HWND active = win::GetActiveWindow();
    if (exitChosen || !active || win::GetWindowTextString(active) != "Zynaris" ||
        !win::IsWindowVisible(active))
      return;
    shown = active;
    win::testing::Driver main(active);
    screenshot = main.Screenshot("zynaris-head-plt-flow-lin");
    exitChosen = main.ChooseMenuCommand(ExitCommand);
  });

  static char program[] = "zynaris", data[] = "FL_OUT/HEAD.PLT", play[] = "-p",
              macro[] = "TEMP/FLOW-LIN.MCR";
  static char *argv[] = {program, data, play, macro, nullptr};
  host::SetHostCommandLine(4, argv, win::SW_SHOWNORMAL);
  Boxes.clear();
  const int status = host::RunEngineHost(BuildDir() + "/lib/zynaris/libzyn.so");
  win::RemoveIdleHandler(idle);
  unsetenv("PLATFORM_DISPLAY");
  fs::current_path(old);

  EXPECT_EQ(status, 0);
  EXPECT_TRUE(shown) << "the main window did not open";
  EXPECT_TRUE(exitChosen) << "File > Exit could not be chosen";
  ASSERT_FALSE(Boxes.empty());
  EXPECT_EQ(Boxes.back().Text, "Are you sure you want to quit?");
  for (const Box &box : Boxes)
    EXPECT_EQ(box.Text.find("Err"), std::string::npos) << box.Text;
  if (!screenshot.empty())
    EXPECT_TRUE(fs::exists(screenshot)) << screenshot;
}

} // namespace
