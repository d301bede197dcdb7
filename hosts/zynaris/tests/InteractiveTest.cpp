// The host's interactive start on the headless display, in process (this
// test is the host): started on the example's heads as an engine data file
// with the flow line-contour macro, as the site program's "Plot results"
// starts it, the engine opens its main window; a screenshot of it is
// written (screenshots/zynaris-head-plt-flow-lin.png in the build folder),
// and File > Exit (answered OK) ends the loop with status 0.
#include "hosts/zynaris/ZynHost.h"

#include "platform/win/Menu.h"
#include "platform/win/TestDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// The example project's flow results as the site program leaves them for
// "Plot results": the heads as an engine data file (head.plt), the boundary
// geometry and the line-contour macro it writes (tests/data/flow, the
// macro's folder variable set to the project folder '.').
fs::path FlowResults() {
  const fs::path root = fs::path(std::getenv("TMPDIR")) / "site1";
  fs::copy(fs::path(std::getenv("ZYN_TEST_DATA")) / "flow", root, fs::copy_options::recursive);
  return root;
}

TEST(InteractiveHost, HeadlessStartOpensTheMainWindowAndFileExitEndsWithStatusZero) {
  const fs::path root = FlowResults();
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

  static char program[] = "zynaris", data[] = "head.plt", play[] = "-p",
              macro[] = "TEMP/flow-lin.mcr";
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
  // What the engine said on the way (its drawing is not checked here).
  for (const Box &box : Boxes)
    std::printf("engine box: %s\n", box.Text.c_str());
  // The screenshot goes to the build folder when the test runs under ctest.
  if (std::getenv("ZYN_BUILD_DIR")) {
    EXPECT_TRUE(fs::exists(screenshot)) << screenshot;
  }
}

} // namespace
