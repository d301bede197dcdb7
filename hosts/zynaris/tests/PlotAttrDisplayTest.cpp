// Field > Contour Attributes... in a real window: on a private X server
// (Xvfb) the user opens the Plot Attributes sheet on its contour page,
// selects the zone's row, clicks the "Cont\Color" header and chooses Red
// from its menu, closes the sheet and redraws; the contour lines, blue
// before, are drawn red. Screenshots of the sheet and of the plot go to
// ${ZYN_BUILD_DIR}/screenshots. GoogleTest and the drawing surfaces before
// Xlib, whose macros (None, Status) clash with their names.
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "PlotPicture.h"
#include "ZynarisUnderTest.h"
#include "platform/tests/display/XPeer.h"

#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace displaytest;
using plottest::ReadPlotPicture;
using namespace std::chrono_literals;

// Red as the contour lines are drawn, with room for the display's depth.
bool IsRed(gdi::COLORREF C) {
  return gdi::GetRValue(C) >= 160 && gdi::GetGValue(C) < 64 && gdi::GetBValue(C) < 64;
}

long RedPixels(const gdi::Surface &P) {
  long Count = 0;
  for (int Y = 0; Y < P.Height(); ++Y)
    for (int X = 0; X < P.Width(); ++X)
      Count += IsRed(P.Pixel(X, Y));
  return Count;
}

// The middle of the "Cont\Color" header in the sheet's window: the sheet
// opens at its fixed size, its headers laid out in row-height tenths.
constexpr int HeaderX = 341, HeaderY = 55;
// The middle of its Close button.
constexpr int CloseX = 61, CloseY = 378;

class PlotAttrDisplayTest : public ::testing::Test {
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
    Main = WaitFor(
        [&] {
          EnterOnWindowsTitled(Peer, {"Warning", "Error"});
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

  // Window's picture once it has come to rest and Wanted holds for it.
  std::optional<gdi::Surface>
  RestingPicture(::Window Window, const std::function<bool(const gdi::Surface &)> &Wanted) {
    std::optional<gdi::Surface> Picture, Before;
    const ::Window Found = WaitFor(
        [&] {
          Before = std::move(Picture);
          std::this_thread::sleep_for(500ms);
          Picture = WindowPicture(Peer, Window);
          const bool Resting = Before && Picture && Differing(*Before, *Picture) == 0;
          return Resting && Wanted(*Picture) ? Window : ::Window(0);
        },
        30s);
    return Found ? Picture : std::nullopt;
  }

  void Keep(const gdi::Surface &Picture, const std::string &Name) {
    std::string Error;
    EXPECT_TRUE(SaveScreenshot(Picture, Name, &Error)) << Error;
  }

  void Key(::Window Target, KeySym Sym, unsigned State = 0) {
    SendKey(Peer, Target, Sym, State);
    std::this_thread::sleep_for(200ms);
  }

  // A click of the first button at (X, Y) of Target.
  void Click(::Window Target, int X, int Y) {
    for (int Type : {MotionNotify, ButtonPress, ButtonRelease}) {
      XEvent Event{};
      if (Type == MotionNotify) {
        XMotionEvent &M = Event.xmotion;
        M.type = MotionNotify, M.display = Peer, M.window = Target;
        M.root = DefaultRootWindow(Peer);
        M.x = M.x_root = X, M.y = M.y_root = Y, M.same_screen = True;
        M.time = Clock += 10;
        XSendEvent(Peer, Target, True, PointerMotionMask, &Event);
      } else {
        XButtonEvent &B = Event.xbutton;
        B.type = Type, B.display = Peer, B.window = Target, B.root = DefaultRootWindow(Peer);
        B.x = B.x_root = X, B.y = B.y_root = Y, B.button = Button1;
        B.state = Type == ButtonRelease ? Button1Mask : 0;
        B.same_screen = True;
        // Presses a second apart: never a double click.
        B.time = Clock += Type == ButtonPress ? 1000 : 10;
        XSendEvent(Peer, Target, True, Type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
                   &Event);
      }
      XSync(Peer, False);
    }
    std::this_thread::sleep_for(300ms);
  }

  displaytest::XvfbServer Server;
  Display *Peer = nullptr;
  std::unique_ptr<testsupport::ChildProcess> Zynaris;
  ::Window Main = 0;
  Time Clock = 100000;
};

TEST_F(PlotAttrDisplayTest, RedContourColourFromTheSheetRedrawsTheLinesRed) {
  std::optional<gdi::Surface> Start =
      RestingPicture(Main, [](const gdi::Surface &P) { return ReadPlotPicture(P).Blue > 2000; });
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  Keep(*Start, "zynaris-plotattr-1-start");
  const long StartRed = RedPixels(*Start);

  // Field > Contour Attributes...
  Key(Main, XK_i, Mod1Mask);
  Key(Main, XK_c);
  const ::Window Sheet = WaitFor([&] { return WindowTitled(Peer, "Contour Attributes"); }, 10s);
  ASSERT_NE(Sheet, 0u) << "Contour Attributes... showed no sheet";
  std::optional<gdi::Surface> Opened =
      RestingPicture(Sheet, [](const gdi::Surface &) { return true; });
  ASSERT_TRUE(Opened.has_value());
  Keep(*Opened, "zynaris-plotattr-2-sheet");

  // The zone's row comes selected. "Cont\Color" is the page's third header,
  // right of the zone block (Num, Name, Grp, Show); its menu lists Black,
  // Red, ... with none hot at first.
  Click(Sheet, HeaderX, HeaderY);
  const ::Window Popup = WaitFor(
      [&] {
        for (const TopLevel &W : TopLevels(Peer))
          if (W.OverrideRedirect && W.Id != Sheet && W.Id != Main)
            return W.Id;
        return ::Window(0);
      },
      10s);
  if (!Popup) {
    for (const TopLevel &W : TopLevels(Peer))
      std::fprintf(stderr, "top %lx '%s' %d\n", W.Id, W.Name.c_str(), W.OverrideRedirect);
    if (std::optional<gdi::Surface> Now = WindowPicture(Peer, Sheet))
      Keep(*Now, "zynaris-plotattr-3-no-menu");
  }
  ASSERT_NE(Popup, 0u) << "the header showed no menu";
  Key(Sheet, XK_Down);
  Key(Sheet, XK_Down);
  if (std::optional<gdi::Surface> Menu = WindowPicture(Peer, Popup))
    Keep(*Menu, "zynaris-plotattr-3-menu");
  Key(Sheet, XK_Return);
  std::optional<gdi::Surface> Set =
      RestingPicture(Sheet, [&](const gdi::Surface &P) { return Differing(P, *Opened) > 0; });
  ASSERT_TRUE(Set.has_value()) << "choosing Red did not change the sheet";
  Keep(*Set, "zynaris-plotattr-4-sheet-red");
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  // Close, then View > Redraw (Ctrl+R).
  Click(Sheet, CloseX, CloseY);
  EXPECT_NE(WaitFor([&] { return WindowTitled(Peer, "Contour Attributes") ? 0 : Main; }, 10s), 0u)
      << "Close did not close the sheet";
  Key(Main, XK_r, ControlMask);
  std::optional<gdi::Surface> Red = RestingPicture(Main, [&](const gdi::Surface &P) {
    return ReadPlotPicture(P).Blue < 100 && RedPixels(P) > StartRed + 2000;
  });
  if (!Red)
    if (std::optional<gdi::Surface> Now = WindowPicture(Peer, Main))
      Keep(*Now, "zynaris-plotattr-5-not-red");
  ASSERT_TRUE(Red.has_value()) << "the contour lines were not drawn red";
  Keep(*Red, "zynaris-plotattr-5-red");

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
