// The Workspace and Help menus of the zynaris executable in a real window:
// on a private X server (Xvfb) the user opens the menus with Alt and a
// letter and chooses Fit all frames, Last View, Maximize Workarea and
// About Zynaris by their mnemonics; each does its work without an error
// box. Screenshots of each step go to ${ZYN_BUILD_DIR}/screenshots.
// GoogleTest and the drawing surfaces before Xlib, whose macros (None,
// Status) clash with their names.
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "PlotPicture.h"
#include "ZynarisUnderTest.h"
#include "platform/tests/display/XPeer.h"

#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace displaytest;
using plottest::ReadPlotPicture;
using namespace std::chrono_literals;

void KeepScreenshot(const gdi::Surface &Picture, const std::string &Name) {
  std::string Error;
  EXPECT_TRUE(SaveScreenshot(Picture, Name, &Error)) << Error;
}

// The engine's main window on a private X server, showing the flow plot.
class MenuDisplayTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!Server.Running())
      GTEST_SKIP() << "no X server for the display test: " << Server.Why();
    Peer = XOpenDisplay(Server.Name().c_str());
    ASSERT_NE(Peer, nullptr);
    Zynaris = std::make_unique<testsupport::ChildProcess>(
        zynaristest::ZynarisCommand(),
        zynaristest::ZynarisOptions(Server.Name(), zynaristest::FlowResults()));
    ASSERT_TRUE(Zynaris->Started());
    // The banner goes after 3 seconds; the start may tell of a missing
    // configuration file first.
    Main = WaitFor(
        [&] {
          CloseBoxes();
          return WindowTitled(Peer, "Zynaris");
        },
        60s);
    ASSERT_NE(Main, 0u) << "the main window did not show";
  }
  void TearDown() override {
    Zynaris.reset();
    if (Peer)
      XCloseDisplay(Peer);
  }

  // Enter on each "Warning" or "Error" box up; TRUE when there was one.
  bool CloseBoxes() { return EnterOnWindowsTitled(Peer, {"Warning", "Error"}); }

  // The main window's picture once the drawing has come to rest (the same
  // picture twice, half a second apart) and Wanted holds for it; none when
  // that does not come within 30 seconds.
  std::optional<gdi::Surface>
  RestingPicture(const std::function<bool(const gdi::Surface &)> &Wanted) {
    std::optional<gdi::Surface> Picture, Before;
    const ::Window Found = WaitFor(
        [&] {
          Before = std::move(Picture);
          std::this_thread::sleep_for(std::chrono::milliseconds(500));
          Picture = WindowPicture(Peer, Main);
          const bool Resting = Before && Picture && Differing(*Before, *Picture) == 0;
          return Resting && Wanted(*Picture) ? Main : ::Window(0);
        },
        30s);
    return Found ? Picture : std::nullopt;
  }

  // Opens the popup of the menu bar with Alt+Popup and chooses the item
  // with mnemonic Item.
  void Choose(KeySym Popup, KeySym Item) {
    SendKey(Peer, Main, Popup, Mod1Mask);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    SendKey(Peer, Main, Item);
  }

  // TRUE when an error box came up within Seconds (it is closed).
  bool ErrorBoxWithin(int Seconds) {
    return WaitFor([&] { return WindowTitled(Peer, "Error"); }, std::chrono::seconds(Seconds)) !=
               0 &&
           CloseBoxes();
  }

  displaytest::XvfbServer Server;
  Display *Peer = nullptr;
  std::unique_ptr<testsupport::ChildProcess> Zynaris;
  ::Window Main = 0;
};

TEST_F(MenuDisplayTest, WorkspaceViewsAndHelpAboutWorkFromTheMenus) {
  std::optional<gdi::Surface> Start =
      RestingPicture([](const gdi::Surface &P) { return ReadPlotPicture(P).Blue > 2000; });
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  KeepScreenshot(*Start, "zynaris-menu-1-start");
  const int StartBlue = ReadPlotPicture(*Start).Blue;

  // Fit all frames: the paper view closes in on the frame; the page is
  // drawn again at the new scale, the plot a little larger.
  Choose(XK_w, XK_a);
  EXPECT_FALSE(ErrorBoxWithin(2)) << "Fit all frames reported an error";
  std::optional<gdi::Surface> Fitted = RestingPicture([&](const gdi::Surface &P) {
    return Differing(P, *Start) > 20000 && ReadPlotPicture(P).Blue > StartBlue;
  });
  ASSERT_TRUE(Fitted.has_value()) << "Fit all frames did not enlarge the plot";
  KeepScreenshot(*Fitted, "zynaris-menu-2-fit-all-frames");

  // Last View: the page as it was.
  Choose(XK_w, XK_l);
  EXPECT_FALSE(ErrorBoxWithin(2)) << "Last View reported an error";
  std::optional<gdi::Surface> Back = RestingPicture([&](const gdi::Surface &P) {
    return Differing(P, *Fitted) > 20000 && Differing(P, *Start) < Differing(P, *Fitted) / 4;
  });
  ASSERT_TRUE(Back.has_value()) << "Last View did not return to the first view";
  KeepScreenshot(*Back, "zynaris-menu-3-last-view");

  // Maximize Workarea: the plot alone over the main window until a key.
  Choose(XK_w, XK_m);
  const ::Window Maximized = WaitFor([&] { return WindowTitled(Peer, "Maximized WorkArea"); }, 10s);
  ASSERT_NE(Maximized, 0u) << "Maximize Workarea showed no window";
  // Until the engine has drawn into it, the new window shows what lay
  // below: the main window with its menu bar and rulers.
  std::optional<gdi::Surface> Alone;
  const ::Window Drawn = WaitFor(
      [&] {
        Alone = WindowPicture(Peer, Maximized);
        return Alone && Differing(*Alone, *Back) > 20000 && ReadPlotPicture(*Alone).Blue > 2000
                   ? Maximized
                   : ::Window(0);
      },
      20s);
  ASSERT_TRUE(Alone.has_value());
  EXPECT_NE(Drawn, 0u) << "the maximized window shows the main window's picture";
  KeepScreenshot(*Alone, "zynaris-menu-4-maximized-workarea");
  EXPECT_GT(ReadPlotPicture(*Alone).Blue, 2000) << "no plot in the maximized window";
  SendKey(Peer, Maximized, XK_space);
  EXPECT_NE(WaitFor([&] { return WindowTitled(Peer, "Maximized WorkArea") ? 0 : Main; }, 10s), 0u)
      << "a key did not end the maximized view";

  // Help > About Zynaris: the About dialog, closed with Enter.
  Choose(XK_h, XK_z);
  const ::Window About = WaitFor([&] { return WindowTitled(Peer, "About Zynaris"); }, 10s);
  ASSERT_NE(About, 0u) << "About Zynaris showed no dialog";
  // Its texts once it has painted them.
  std::optional<gdi::Surface> Dialog;
  WaitFor(
      [&] {
        Dialog = WindowPicture(Peer, About);
        return Dialog &&
                       ReadPlotPicture(*Dialog).White < Dialog->Width() * Dialog->Height() * 9 / 10
                   ? About
                   : ::Window(0);
      },
      10s);
  if (Dialog)
    KeepScreenshot(*Dialog, "zynaris-menu-5-about");
  SendKey(Peer, About, XK_Return);
  EXPECT_NE(WaitFor([&] { return WindowTitled(Peer, "About Zynaris") ? 0 : Main; }, 10s), 0u)
      << "Enter did not close the About dialog";
  EXPECT_FALSE(ErrorBoxWithin(1));

  // Ctrl+Q and Enter end the engine with status 0.
  std::optional<int> Ended;
  for (int Try = 0; Try < 20 && !Ended; ++Try) {
    if (::Window Asked = WindowTitled(Peer, "Question"))
      SendKey(Peer, Asked, XK_Return);
    else
      SendKey(Peer, Main, XK_q, ControlMask);
    Ended = Zynaris->WaitForExit(std::chrono::seconds(1));
  }
  EXPECT_EQ(Ended, std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
