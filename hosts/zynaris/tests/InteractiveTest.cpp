// The host's interactive start on the headless display, in process (this
// test is the host): started on the example's heads as an engine data file
// with the flow line-contour macro, as the site program's "Plot results"
// starts it, the engine opens its main window with the menu bar and the
// work area showing the contour plot; a screenshot of the whole window is
// written (screenshots/zynaris-head-plt-flow-lin.png in the build folder),
// and File > Exit (answered OK) ends the loop with status 0.
#include "hosts/zynaris/ZynHost.h"

#include "PlotPicture.h"
#include "platform/gdi/Png.h"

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

// The first window of class Class in the tree under Window.
win::HWND FindChildOfClass(win::HWND Window, const std::string &Class) {
  for (win::HWND C = win::GetWindow(Window, win::GW_CHILD); C;
       C = win::GetWindow(C, win::GW_HWNDNEXT)) {
    if (win::GetClassName(C) == Class)
      return C;
    if (win::HWND Inner = FindChildOfClass(C, Class))
      return Inner;
  }
  return win::HWND();
}

uint32_t AsRgb(gdi::COLORREF C) {
  return (gdi::GetRValue(C) << 16) | (gdi::GetGValue(C) << 8) | gdi::GetBValue(C);
}

// The work area's client pixels as the user sees them.
plottest::PlotPicture ReadWorkArea(win::HWND WorkArea, int *Width, int *Height) {
  win::POINT Origin;
  auto Pixels = win::GetWindowSurface(WorkArea, &Origin);
  win::RECT R{};
  win::GetClientRect(WorkArea, &R);
  *Width = R.right;
  *Height = R.bottom;
  if (!Pixels)
    return {};
  return plottest::ReadPlotPicture(R.right, R.bottom, [&](int X, int Y) {
    return AsRgb(Pixels->Pixel(Origin.x + X, Origin.y + Y));
  });
}

// The whole window (menu bar, work area, status bar) as a PNG in the build
// folder's screenshots; "" when the test runs outside ctest.
std::string WholeWindowScreenshot(win::HWND Window, const std::string &Name) {
  const char *Build = std::getenv("ZYN_BUILD_DIR");
  auto Pixels = win::GetWindowSurface(Window);
  if (!Build || !Pixels)
    return "";
  const fs::path Folder = fs::path(Build) / "screenshots";
  fs::create_directories(Folder);
  const std::string Path = (Folder / (Name + ".png")).string();
  std::string Error;
  EXPECT_TRUE(gdi::SavePng(*Pixels, Path, &Error)) << Error;
  return Path;
}

// Rows 0..Height of the window's surface that hold black pixels (menu text).
int RowsWithBlack(win::HWND Window, int Height) {
  auto Pixels = win::GetWindowSurface(Window);
  int Rows = 0;
  for (int Y = 0; Pixels && Y < Height; ++Y)
    for (int X = 0; X < Pixels->Width(); ++X)
      if (AsRgb(Pixels->Pixel(X, Y)) == 0) {
        ++Rows;
        break;
      }
  return Rows;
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
  plottest::PlotPicture plot;
  int width = 0, height = 0, menuTextRows = 0;
  win::POINT workAreaAt;
  const int idle = win::AddIdleHandler([&] {
    win::HWND active = win::GetActiveWindow();
    if (exitChosen || !active || win::GetWindowTextString(active) != "Zynaris" ||
        !win::IsWindowVisible(active))
      return;
    shown = active;
    win::testing::Driver main(active);
    win::PumpPending();
    screenshot = WholeWindowScreenshot(active, "zynaris-head-plt-flow-lin");
    if (win::HWND workArea = FindChildOfClass(active, "CQZWorkArea")) {
      plot = ReadWorkArea(workArea, &width, &height);
      win::GetWindowSurface(workArea, &workAreaAt);
    }
    menuTextRows = RowsWithBlack(active, workAreaAt.y);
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
  // What the engine said on the way.
  for (const Box &box : Boxes)
    std::printf("engine box: %s\n", box.Text.c_str());

  // The menu bar above the work area holds its titles.
  EXPECT_GT(workAreaAt.y, 0) << "no menu bar above the work area";
  EXPECT_GT(menuTextRows, 3) << "the menu bar shows no titles";
  // The work area fills the view and shows the plot: the paper, blue
  // contour lines spread over the frame's grid area with the frame's black
  // lines among them.
  EXPECT_GT(width, 600);
  EXPECT_GT(height, 400);
  EXPECT_GT(plot.White, long(width) * height / 4) << "no paper";
  EXPECT_GT(plot.Blue, 2000) << "no contour lines";
  EXPECT_GT(plot.BoxWidth(), width / 3) << "the contour lines do not span the grid area";
  EXPECT_GT(plot.BoxHeight(), height / 3) << "the contour lines do not span the grid area";
  EXPECT_GT(plot.BlackAmongBlue, 600) << "no border or axes around the contours";
  std::printf("work area %dx%d: %ld blue in %d,%d-%d,%d, %ld black among them, %ld white\n", width,
              height, plot.Blue, plot.Left, plot.Top, plot.Right, plot.Bottom, plot.BlackAmongBlue,
              plot.White);
  // The screenshot goes to the build folder when the test runs under ctest.
  if (std::getenv("ZYN_BUILD_DIR")) {
    EXPECT_TRUE(fs::exists(screenshot)) << screenshot;
  }
}

} // namespace
