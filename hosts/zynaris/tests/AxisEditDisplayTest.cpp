// Axis > Edit... in a real window: on a private X server (Xvfb) the user
// opens the Axis menu with Alt+A, chooses Edit..., moves from the Min field
// clicks the Max field of the Range page, types a smaller X maximum, leaves
// the field with a click in another and closes the sheet with Escape; the plot is
// drawn again over the narrower X range. Screenshots of the sheet and of
// the plot before and after go to ${ZYN_BUILD_DIR}/screenshots. GoogleTest
// and the drawing surfaces before Xlib, whose macros (None, Status) clash
// with their names.
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "PlotPicture.h"
#include "ZynarisUnderTest.h"
#include "platform/tests/display/XPeer.h"

#include <X11/keysym.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace displaytest;
using plottest::ReadPlotPicture;
using namespace std::chrono_literals;

class AxisEditDisplayTest : public ::testing::Test {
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
  std::optional<gdi::Surface> RestingPicture(::Window Window,
                                             const std::function<bool(const gdi::Surface &)> &Wanted) {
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

  // A left click at X, Y of Target.
  void Click(::Window Target, int X, int Y) {
    for (int Type : {ButtonPress, ButtonRelease}) {
      XEvent Event{};
      XButtonEvent &B = Event.xbutton;
      B.type = Type, B.display = Peer, B.window = Target, B.root = DefaultRootWindow(Peer);
      B.x = B.x_root = X, B.y = B.y_root = Y, B.button = Button1, B.same_screen = True;
      B.time = Clock += Type == ButtonPress ? 1000 : 10;
      XSendEvent(Peer, Target, True, Type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
                 &Event);
      XSync(Peer, False);
      std::this_thread::sleep_for(200ms);
    }
  }

  void Key(::Window Target, KeySym Sym, unsigned State = 0) {
    SendKey(Peer, Target, Sym, State);
    std::this_thread::sleep_for(200ms);
  }

  displaytest::XvfbServer Server;
  Display *Peer = nullptr;
  std::unique_ptr<testsupport::ChildProcess> Zynaris;
  ::Window Main = 0;
  Time Clock = 1000;
};

TEST_F(AxisEditDisplayTest, ASmallerXMaximumNarrowsThePlot) {
  std::optional<gdi::Surface> Start =
      RestingPicture(Main, [](const gdi::Surface &P) { return ReadPlotPicture(P).Blue > 2000; });
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  Keep(*Start, "zynaris-axis-edit-1-start");

  Key(Main, XK_a, Mod1Mask);
  Key(Main, XK_e);
  const ::Window Sheet = WaitFor([&] { return WindowTitled(Peer, "Edit Axis"); }, 10s);
  ASSERT_NE(Sheet, 0u) << "Axis > Edit... showed no sheet";
  // Independent axes (the example's are dependent, which keeps the aspect
  // ratio by widening Y instead), then a click in Max, its text replaced; a
  // click in Axis Pos leaves it.
  Click(Sheet, 242, 237);
  Click(Sheet, 110, 101);
  Key(Sheet, XK_End);
  for (int i = 0; i < 12; i++)
    Key(Sheet, XK_BackSpace);
  for (KeySym Digit : {XK_1, XK_0, XK_0, XK_0})
    Key(Sheet, Digit);
  Click(Sheet, 130, 182);
  std::optional<gdi::Surface> Typed =
      RestingPicture(Sheet, [](const gdi::Surface &) { return true; });
  ASSERT_TRUE(Typed.has_value());
  Keep(*Typed, "zynaris-axis-edit-2-sheet");
  Key(Sheet, XK_Escape);
  EXPECT_NE(WaitFor([&] { return WindowTitled(Peer, "Edit Axis") ? 0 : Main; }, 10s), 0u)
      << "Escape did not close the sheet";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  std::optional<gdi::Surface> Narrowed = RestingPicture(Main, [&](const gdi::Surface &P) {
    return ReadPlotPicture(P).Blue > 2000 && Differing(P, *Start) > 2000;
  });
  if (!Narrowed)
    if (std::optional<gdi::Surface> Now = WindowPicture(Peer, Main))
      Keep(*Now, "zynaris-axis-edit-3-not-narrowed");
  ASSERT_TRUE(Narrowed.has_value()) << "the plot was not drawn over the narrower X range";
  Keep(*Narrowed, "zynaris-axis-edit-3-narrowed");

  std::optional<int> Ended;
  for (int Try = 0; Try < 20 && !Ended; ++Try) {
    if (::Window Asked = WindowTitled(Peer, "Question"))
      SendKey(Peer, Asked, XK_Return);
    else
      SendKey(Peer, Main, XK_q, ControlMask);
    Ended = Zynaris->WaitForExit(std::chrono::seconds(1));
  }
  std::string Windows;
  for (const TopLevel &W : TopLevels(Peer))
    Windows += "'" + W.Name + "' ";
  EXPECT_EQ(Ended, std::optional<int>(0)) << Windows << Zynaris->Output();
}

} // namespace
