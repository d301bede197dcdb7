// The zynaris executable started interactively as a separate process: on a
// private X server (Xvfb) it shows its opening banner for 3 seconds, then
// its main window with the contour plot in its work area, and ends with
// status 0 when the user quits with Ctrl+Q and confirms; with neither a display nor
// the headless setting it ends at once with the message and a failure.
// GoogleTest and the drawing surfaces before Xlib, whose macros (None,
// Status) clash with their names.
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "PlotPicture.h"
#include "TestSupport.h"
#include "ZynarisUnderTest.h"
#include "platform/tests/display/XPeer.h"

#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using displaytest::SendKey;
using displaytest::WindowPicture;
using displaytest::WindowTitled;

// How long the test waits for the program to do one thing: generous, since
// a loaded machine may take long, and waits end as soon as the thing is done.
constexpr std::chrono::seconds WaitLimit{120};

::Window WaitFor(const std::function<::Window()> &Found) {
  return displaytest::WaitFor(Found, WaitLimit);
}

// Enter on each "Warning" or "Error" box up; TRUE when there was one.
bool CloseBoxes(Display *Peer) {
  return displaytest::EnterOnWindowsTitled(Peer, {"Warning", "Error"});
}

// bin/zynaris on the flow results in Folder, on Display (none when empty).
testsupport::ChildProcess StartZynaris(const std::string &Display, const fs::path &Folder) {
  return testsupport::ChildProcess(zynaristest::ZynarisCommand(),
                                   zynaristest::ZynarisOptions(Display, Folder));
}

TEST(ZynarisDisplay, MainWindowShowsAndCtrlQEndsWithStatusZero) {
  displaytest::XvfbServer Server;
  if (!Server.Running())
    GTEST_SKIP() << "no X server for the display test: " << Server.Why();
  const fs::path Folder = zynaristest::FlowResults();
  Display *Peer = XOpenDisplay(Server.Name().c_str());
  ASSERT_NE(Peer, nullptr);
  {
    const auto Started = std::chrono::steady_clock::now();
    testsupport::ChildProcess Zynaris = StartZynaris(Server.Name(), Folder);
    ASSERT_TRUE(Zynaris.Started());
    // The opening banner first, for at least 3 seconds. When this test saw it
    // first depends on how busy the machine is, so the 3 seconds are counted
    // from the start of the process, which comes before the banner's own.
    ASSERT_NE(WaitFor([&] { return WindowTitled(Peer, "Zynaris Opening Banner"); }), 0u)
        << "the opening banner did not show";
    WaitFor([&] { return WindowTitled(Peer, "Zynaris Opening Banner") ? 0 : 1; });
    EXPECT_GE(std::chrono::steady_clock::now() - Started, std::chrono::milliseconds(3000));
    // The start may tell of a missing configuration file and of the
    // macro's errors first: Enter closes each box.
    const ::Window Main = WaitFor([&] {
      CloseBoxes(Peer);
      return WindowTitled(Peer, "Zynaris");
    });
    ASSERT_NE(Main, 0u) << "the main window did not show";
    // The window shows before the command line's files load: boxes of the
    // macro may still come. The plot is there once they are answered.
    std::optional<gdi::Surface> Picture;
    std::optional<plottest::PlotPicture> Plot;
    WaitFor([&] {
      if (CloseBoxes(Peer))
        return ::Window(0);
      Picture = WindowPicture(Peer, Main);
      Plot = Picture ? std::optional(plottest::ReadPlotPicture(*Picture)) : std::nullopt;
      return Plot && Plot->Blue > 2000 ? Main : ::Window(0);
    });
    ASSERT_TRUE(Plot.has_value()) << "the main window's pixels could not be read";
    std::string Error;
    EXPECT_TRUE(displaytest::SaveScreenshot(*Picture, "zynaris-xvfb-head-plt-flow-lin", &Error))
        << Error;
    EXPECT_GT(Plot->Blue, 2000) << "no contour lines in the window";
    EXPECT_GT(Plot->White, Plot->Blue) << "no paper in the window";
    EXPECT_GT(Plot->BlackAmongBlue, 600) << "no border or axes around the contours";
    // Ctrl+Q asks "quit?"; Enter answers OK. A key sent before a window
    // takes input is lost: send again while nothing has changed.
    const ::Window Question = WaitFor([&] {
      if (::Window Asked = WindowTitled(Peer, "Question"))
        return Asked;
      if (!CloseBoxes(Peer))
        SendKey(Peer, Main, XK_q, ControlMask);
      return ::Window(0);
    });
    ASSERT_NE(Question, 0u) << "Ctrl+Q did not ask to quit";
    std::optional<int> Ended;
    for (int Try = 0; Try < 20 && !Ended; ++Try) {
      if (::Window Asked = WindowTitled(Peer, "Question"))
        SendKey(Peer, Asked, XK_Return);
      Ended = Zynaris.WaitForExit(std::chrono::seconds(1));
    }
    EXPECT_EQ(Ended, std::optional<int>(0)) << Zynaris.Output();
  }
  XCloseDisplay(Peer);
}

// An add-on loaded at the start (here from the list that ZYNADDONFILE
// names) is initialised while the opening banner is still up: its call to
// take the banner down waits out the banner's 3 seconds (it returns 3
// seconds or more after the start, however long the start took), and a
// second call finds nothing left to drop.
TEST(ZynarisDisplay, AddOnLoadedAtTheStartTakesTheBannerDown) {
  displaytest::XvfbServer Server;
  if (!Server.Running())
    GTEST_SKIP() << "no X server for the display test: " << Server.Why();
  const fs::path Folder = fs::path(std::getenv("TMPDIR")) / "banner-addon";
  fs::create_directories(Folder);
  std::ofstream(Folder / "addons.add")
      << "#!MC 750\n$!LOADADDON \"" << ZYN_HOST_TEST_ADDON << "\"\n";
  std::ofstream(Folder / "quit.mcr") << "#!MC 750\n$!QUIT\n";
  testsupport::ChildOptions Options = zynaristest::ZynarisOptions(Server.Name(), Folder);
  Options.Set.push_back("ZYNADDONFILE=" + (Folder / "addons.add").string());
  Options.Set.push_back("ZYN_TEST_ADDON_LOG=" + (Folder / "addon.log").string());
  Options.Set.push_back("ZYN_TEST_DROP_BANNER=1");
  Display *Peer = XOpenDisplay(Server.Name().c_str());
  ASSERT_NE(Peer, nullptr);
  {
    Options.Set.push_back(zynaristest::StartedNowVariable());
    testsupport::ChildProcess Zynaris({ZYNARIS_EXECUTABLE, "-p", "quit.mcr"}, Options);
    ASSERT_TRUE(Zynaris.Started());
    std::optional<int> Ended;
    const auto Until = std::chrono::steady_clock::now() + WaitLimit;
    while (!Ended && std::chrono::steady_clock::now() < Until) {
      CloseBoxes(Peer);
      Ended = Zynaris.WaitForExit(std::chrono::seconds(1));
    }
    EXPECT_EQ(Ended, std::optional<int>(0)) << Zynaris.Output();
  }
  XCloseDisplay(Peer);
  const std::string Log = testsupport::ReadFile(Folder / "addon.log");
  EXPECT_NE(Log.find("callback-added 1\nbanner-waited 1\nbanner-waited-again 0\n"),
            std::string::npos)
      << Log;
}

TEST(ZynarisDisplay, InteractiveStartWithoutADisplayEndsWithTheMessage) {
  const fs::path Folder = fs::path(std::getenv("TMPDIR"));
  testsupport::ChildProcess Zynaris = StartZynaris("", Folder);
  ASSERT_TRUE(Zynaris.Started());
  const std::optional<int> Ended = Zynaris.WaitForExit(WaitLimit);
  ASSERT_TRUE(Ended.has_value());
  EXPECT_NE(*Ended, 0);
  EXPECT_EQ(Zynaris.Output(), "zynaris: no display is available: DISPLAY is not set; set "
                              "PLATFORM_DISPLAY=headless to run without a display\n");
}

} // namespace
