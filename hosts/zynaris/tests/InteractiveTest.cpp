// The host's interactive start on the headless display, in process (this
// test is the host): started on the example's heads as an engine data file
// with the flow line-contour macro, as the site program's "Plot results"
// starts it, the engine opens its main window with the menu bar and the
// work area showing the contour plot; a screenshot of the whole window is
// written (screenshots/zynaris-head-plt-flow-lin.png in the build folder),
// and File > Exit (answered OK) ends the loop with status 0, leaving none
// of the engine's window classes behind.
#include "hosts/zynaris/ZynHost.h"

#include "BuiltPrograms.h"
#include "PlotPicture.h"
#include "platform/gdi/Png.h"

#include "platform/win/CommonDialogs.h"
#include "platform/win/Menu.h"
#include "platform/win/TestDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Box {
  std::string Text;
  unsigned Style;
};
std::vector<Box> Boxes;

using zynaristest::BuildDir;

using win::testing::FindChildOfClass;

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

  // The engine library is unloaded at the end of the run: none of its
  // window classes may stay registered, or the next start in this process
  // would find them holding procedures of the unloaded library.
  for (const char *name : {"CQZWorkArea", "CQZDrawArea", "CQZSpinner"}) {
    win::WNDCLASS probe;
    probe.lpfnWndProc = win::DefWindowProc;
    probe.lpszClassName = name;
    EXPECT_TRUE(win::RegisterClass(&probe)) << name << " is still registered";
    win::UnregisterClass(name, win::HINSTANCE());
  }
}

} // namespace

namespace {

constexpr unsigned AnimateContourCommand = 3329;
constexpr unsigned CommitFieldMessage = 1075;

// The images of a movie (a raster metafile): each begins a 7680-byte
// record with the header word E0000000 (two little-endian codes).
int MovieImages(const fs::path &Movie) {
  std::ifstream in(Movie, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  int images = 0;
  for (size_t at = 0; at + 4 <= bytes.size(); at += 7680)
    if (bytes.compare(at, 4, std::string("\0\0\0\xE0", 4)) == 0)
      images++;
  return images;
}

// The visible top-level window beside Window with the caption.
win::HWND VisibleTopLevel(win::HWND Window, const std::string &Caption) {
  for (win::HWND w = win::GetWindow(Window, win::GW_HWNDFIRST); w;
       w = win::GetWindow(w, win::GW_HWNDNEXT))
    if (win::IsWindowVisible(w) && win::GetWindowTextString(w) == Caption)
      return w;
  return win::HWND();
}

// The movie of the example's contour plot: Tools > Animate > Contour
// Levels..., "&Create Animated Movie File" ticked, a name typed into the
// file dialog: a movie of the first level alone holds one image, the movie
// over every level one image per level.
TEST(InteractiveHost, AContourLevelMovieHoldsOneImagePerLevel) {
  const fs::path root = FlowResults();
  const fs::path old = fs::current_path();
  fs::current_path(root);
  setenv("PLATFORM_DISPLAY", "headless", 1);

  enum { Start, FirstMovie, FullMovie, Quit, Done } step = Start;
  win::HWND mainWindow;
  std::string levels;
  std::vector<std::string> fileDialogs;
  auto movieNamed = [&](const std::string &Name) {
    win::PushModalHandler([&fileDialogs, Name](win::HWND Modal) {
      win::testing::Driver files(Modal);
      fileDialogs.push_back(files.Caption());
      files.Type(win::IDC_FILE_NAME, Name);
      files.Click(win::IDOK);
    });
  };
  auto Act = [&] {
    if (step == Start) {
      win::HWND active = win::GetActiveWindow();
      if (active && win::IsWindowVisible(active) && win::GetWindowTextString(active) == "Zynaris") {
        mainWindow = active;
        step = FirstMovie;
        win::testing::Driver(active).ChooseMenuCommand(AnimateContourCommand);
        // The dialog came up without a message: one wakes the next idle step.
        win::PostMessage(mainWindow, win::WM_NULL, 0, 0);
      }
      return;
    }
    const win::HWND dialog = VisibleTopLevel(mainWindow, "Animate Contour Levels");
    if (!dialog)
      return;
    win::testing::Driver d(dialog);
    if (step == FirstMovie) {
      step = FullMovie;
      levels = d.Text(184);
      d.Type(184, "1");
      win::SendMessage(dialog, CommitFieldMessage, 184, 0);
      d.Click(191);
      movieNamed("one.rm");
      d.Click(192);
      win::PostMessage(mainWindow, win::WM_NULL, 0, 0);
    } else if (step == FullMovie) {
      step = Quit;
      d.Type(184, levels);
      win::SendMessage(dialog, CommitFieldMessage, 184, 0);
      movieNamed("levels.rm");
      d.Click(192);
      win::PostMessage(mainWindow, win::WM_NULL, 0, 0);
    } else if (step == Quit) {
      step = Done;
      d.Screenshot("zynaris-animate-contour-levels");
      win::testing::Driver(mainWindow).ChooseMenuCommand(ExitCommand);
    }
  };
  bool acting = false;
  const int idle = win::AddIdleHandler([&] {
    // Typing and clicking pump messages, which run idle steps again.
    if (acting)
      return;
    acting = true;
    Act();
    acting = false;
  });

  static char program[] = "zynaris", data[] = "head.plt", play[] = "-p",
              macro[] = "TEMP/flow-lin.mcr";
  static char *argv[] = {program, data, play, macro, nullptr};
  host::SetHostCommandLine(4, argv, win::SW_SHOWNORMAL);
  Boxes.clear();
  const int status = host::RunEngineHost(BuildDir() + "/lib/zynaris/libzyn.so");
  win::RemoveIdleHandler(idle);
  win::ClearModalHandlers();
  unsetenv("PLATFORM_DISPLAY");
  fs::current_path(old);

  EXPECT_EQ(status, 0);
  EXPECT_EQ(step, Done);
  for (const Box &box : Boxes)
    std::printf("engine box: %s\n", box.Text.c_str());
  EXPECT_EQ(fileDialogs, (std::vector<std::string>{"Create Movie File", "Create Movie File"}));
  const int count = std::atoi(levels.c_str());
  ASSERT_GT(count, 1) << "the dialog showed no levels";
  EXPECT_EQ(MovieImages(root / "one.rm"), 1);
  EXPECT_EQ(MovieImages(root / "levels.rm"), count);
}

} // namespace
