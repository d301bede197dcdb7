// Picking in a real window: zynaris on a private X server (Xvfb) plays a
// macro that attaches a text and a rectangle and picks both; the window then
// shows the pick handles over the page that the same macro without the
// picks draws, and Ctrl+R (View > Redraw) changes no pixel: the redraw
// takes the XOR handles off and puts them back. Screenshots go to
// ${ZYN_BUILD_DIR}/screenshots.
// GoogleTest and the drawing surfaces before Xlib, whose macros (None,
// Status) clash with their names.
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "ZynarisUnderTest.h"
#include "platform/tests/display/XPeer.h"

#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace displaytest;
using namespace std::chrono_literals;

// A sketch frame at its default place (paper inches 1..10 across, 0.25..8.25
// down) with a text at 20 %, 85 % of the frame and a rectangle from 60 %, 60 %;
// the page is drawn; WithPicks then adds a click on the text and a
// shift-click on the rectangle's left edge.
void WriteMacro(const fs::path &Path, bool WithPicks) {
  std::ofstream Out(Path);
  Out << "#!MC 750\n"
         "$!ATTACHTEXT XYPOS { X = 20 Y = 85 } TEXTSHAPE { HEIGHT = 24 } TEXT = 'Picked text'\n"
         "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = RECTANGLE XYZPOS { X = 60 Y = 60 }\n"
         "RAWDATA\n20 15\n"
         "$!REDRAWALL\n";
  if (WithPicks)
    Out << "$!PICK ADD X = 3 Y = 1.3\n"
           "$!PICK ADD X = 6.4 Y = 2.85 COLLECTINGOBJECTS = YES\n";
}

class PickDisplayTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!Server.Running())
      GTEST_SKIP() << "no X server for the display test: " << Server.Why();
    Peer = XOpenDisplay(Server.Name().c_str());
    ASSERT_NE(Peer, nullptr);
    Folder = fs::path(std::getenv("TMPDIR")) / "picks";
    fs::create_directories(Folder);
  }
  void TearDown() override {
    Zynaris.reset();
    if (Peer)
      XCloseDisplay(Peer);
  }

  // Starts zynaris on the macro and waits for its main window.
  void Start(bool WithPicks) {
    Zynaris.reset();
    WriteMacro(Folder / "pick.mcr", WithPicks);
    Zynaris = std::make_unique<testsupport::ChildProcess>(
        std::vector<std::string>{ZYNARIS_EXECUTABLE, "-p", "pick.mcr"},
        zynaristest::ZynarisOptions(Server.Name(), Folder));
    ASSERT_TRUE(Zynaris->Started());
    Main = WaitFor(
        [&] {
          EnterOnWindowsTitled(Peer, {"Warning"});
          return WindowTitled(Peer, "Zynaris");
        },
        60s);
    ASSERT_NE(Main, 0u) << "the main window did not show";
  }

  // The main window's picture once it has come to rest (the same picture
  // twice, half a second apart) and Wanted holds for it.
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

  void KeepScreenshot(const gdi::Surface &Picture, const std::string &Name) {
    std::string Error;
    EXPECT_TRUE(SaveScreenshot(Picture, Name, &Error)) << Error;
  }

  displaytest::XvfbServer Server;
  Display *Peer = nullptr;
  fs::path Folder;
  std::unique_ptr<testsupport::ChildProcess> Zynaris;
  ::Window Main = 0;
};

TEST_F(PickDisplayTest, HandlesShowAndARedrawKeepsThemExactly) {
  Start(false);
  std::optional<gdi::Surface> Plain = RestingPicture([](const gdi::Surface &) { return true; });
  ASSERT_TRUE(Plain.has_value()) << "the page did not come to rest";
  KeepScreenshot(*Plain, "zynaris-pick-1-plain");

  Start(true);
  std::optional<gdi::Surface> Picked = RestingPicture([&](const gdi::Surface &P) {
    return P.Width() == Plain->Width() && P.Height() == Plain->Height() && Differing(P, *Plain) > 0;
  });
  ASSERT_TRUE(Picked.has_value()) << "no handles showed";
  KeepScreenshot(*Picked, "zynaris-pick-2-handles");
  // Only the handles differ: eight small squares, not a page drawn again.
  const int Handles = Differing(*Picked, *Plain);
  EXPECT_GT(Handles, 8 * 4 * 4) << Zynaris->Output();
  EXPECT_LT(Handles, 8 * 40 * 4) << Zynaris->Output();

  // View > Redraw with its accelerator.
  SendKey(Peer, Main, XK_r, ControlMask);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  std::optional<gdi::Surface> Redrawn = RestingPicture([](const gdi::Surface &) { return true; });
  ASSERT_TRUE(Redrawn.has_value());
  KeepScreenshot(*Redrawn, "zynaris-pick-3-redrawn");
  EXPECT_EQ(Differing(*Redrawn, *Picked), 0) << "the redraw left XOR residue";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u) << Zynaris->Output();
}

} // namespace
