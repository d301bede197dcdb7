// The host's interactive start on the headless display, in process, on a
// layout of one text: the test driver clicks the text (its handles
// appear), presses on it, drags 40 pixels right and 20 down and releases,
// as a user's mouse would through the work area's window messages. The
// text's pixels move by that offset and nothing of the drag's outline is
// left; mid-drag and final screenshots go to screenshots/ in the build
// folder (zynaris-drag-text-mid.png, zynaris-drag-text-after.png).
#include "hosts/zynaris/ZynHost.h"

#include "BuiltPrograms.h"
#include "platform/gdi/Png.h"
#include "platform/win/TestDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using zynaristest::BuildDir;

using win::testing::FindChildOfClass;

// The box of the non-white pixels of the work area within Region (client
// coordinates), and the region's pixels.
struct Picture {
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
  std::vector<gdi::COLORREF> Pixels;
};

Picture ReadRegion(win::HWND WorkArea, const win::RECT &Region) {
  Picture p;
  win::POINT origin;
  auto surface = win::GetWindowSurface(WorkArea, &origin);
  if (!surface)
    return p;
  for (int y = Region.top; y < Region.bottom; ++y)
    for (int x = Region.left; x < Region.right; ++x) {
      const gdi::COLORREF c = surface->Pixel(origin.x + x, origin.y + y);
      p.Pixels.push_back(c);
      if (c == gdi::RGB(255, 255, 255))
        continue;
      p.Left = std::min(p.Left, x), p.Right = std::max(p.Right, x);
      p.Top = std::min(p.Top, y), p.Bottom = std::max(p.Bottom, y);
    }
  return p;
}

void Screenshot(win::HWND Window, const std::string &Name) {
  const char *build = std::getenv("ZYN_BUILD_DIR");
  auto pixels = win::GetWindowSurface(Window);
  if (!build || !pixels)
    return;
  const fs::path folder = fs::path(build) / "screenshots";
  fs::create_directories(folder);
  std::string error;
  EXPECT_TRUE(gdi::SavePng(*pixels, (folder / (Name + ".png")).string(), &error)) << error;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int QzInfoProc(int *ShowCommand, int *Argc,
                                                                 char ***Argv) {
  return host::HostInfo(ShowCommand, Argc, Argv);
}

extern "C" __attribute__((visibility("default"))) int QzMsgBoxProc(win::HWND, const char *,
                                                                   const char *, unsigned) {
  return 1;
}

namespace {

constexpr unsigned ExitCommand = 3176;

TEST(MouseDragHost, ADraggedTextMovesByTheDragAndLeavesNoOutline) {
  const fs::path root = fs::path(std::getenv("TMPDIR")) / "drag";
  fs::create_directories(root);
  std::ofstream(root / "text.mcr") << "#!MC 750\n"
                                      "$!PAPER SHOWGRID = NO\n"
                                      "$!ATTACHTEXT XYPOS { X = 50 Y = 50 } TEXT = 'Drag me'\n"
                                      "$!REDRAWALL\n";
  const fs::path old = fs::current_path();
  fs::current_path(root);
  setenv("PLATFORM_DISPLAY", "headless", 1);

  bool done = false;
  Picture before, picked, middle, after;
  win::RECT region{};
  const int idle = win::AddIdleHandler([&] {
    win::HWND active = win::GetActiveWindow();
    if (done || !active || win::GetWindowTextString(active) != "Zynaris" ||
        !win::IsWindowVisible(active))
      return;
    done = true;
    win::HWND workArea = FindChildOfClass(active, "CQZWorkArea");
    ASSERT_TRUE(workArea);
    win::PumpPending();
    win::RECT client{};
    win::GetClientRect(workArea, &client);
    const int cx = client.right / 2, cy = client.bottom / 2;
    region = {cx - 150, cy - 100, cx + 150, cy + 100};
    before = ReadRegion(workArea, region);
    ASSERT_GE(before.Right, 0) << "no text near the middle of the work area";
    const int tx = (before.Left + before.Right) / 2, ty = (before.Top + before.Bottom) / 2;
    win::testing::Driver view(workArea);
    view.MouseMove(tx, ty);
    view.MouseClick(tx, ty);
    picked = ReadRegion(workArea, region);
    view.MouseMove(tx, ty);
    view.MouseDragPath(tx, ty, tx + 40, ty + 20, 4, {}, false);
    middle = ReadRegion(workArea, region);
    Screenshot(active, "zynaris-drag-text-mid");
    view.MouseRelease(tx + 40, ty + 20);
    win::PumpPending();
    after = ReadRegion(workArea, region);
    Screenshot(active, "zynaris-drag-text-after");
    win::testing::Driver(active).ChooseMenuCommand(ExitCommand);
  });

  static char program[] = "zynaris", macro[] = "text.mcr", play[] = "-p";
  static char *argv[] = {program, play, macro, nullptr};
  host::SetHostCommandLine(3, argv, win::SW_SHOWNORMAL);
  const int status = host::RunEngineHost(BuildDir() + "/lib/zynaris/libzyn.so");
  win::RemoveIdleHandler(idle);
  unsetenv("PLATFORM_DISPLAY");
  fs::current_path(old);

  EXPECT_EQ(status, 0);
  ASSERT_TRUE(done) << "the main window did not open";
  EXPECT_NE(picked.Pixels, before.Pixels) << "the click shows the handles";
  EXPECT_NE(middle.Pixels, picked.Pixels) << "the drag shows an outline";
  // The picked text (with its handles) is where it was, 40 right and 20
  // down, and nothing else is left in the region.
  EXPECT_EQ(after.Left, picked.Left + 40);
  EXPECT_EQ(after.Right, picked.Right + 40);
  EXPECT_EQ(after.Top, picked.Top + 20);
  EXPECT_EQ(after.Bottom, picked.Bottom + 20);
}

} // namespace
