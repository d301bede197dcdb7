// The fixture of the tests that drive zynaris in a real window: a private X
// server (Xvfb), zynaris started on it (on the example project's flow
// results unless a test says otherwise) in its own process group (ended on every way out), and the
// steps a user takes: keys, clicks, a window's picture once it has come to rest, and screenshots
// kept in ${ZYN_BUILD_DIR}/screenshots. Each step waits until zynaris has handled it (Settle),
// never for a time. GoogleTest comes before Xlib, whose macros (None, Status) clash with its
// names.
#pragma once

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "PlotPicture.h"
#include "ZynarisUnderTest.h"
#include "platform/tests/display/XPeer.h"

#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zynaristest {

using namespace displaytest;
using namespace std::chrono_literals;

class ZynarisWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!Server.Running())
      GTEST_SKIP() << "no X server for the display test: " << Server.Why();
    Peer = XOpenDisplay(Server.Name().c_str());
    ASSERT_NE(Peer, nullptr);
    const std::filesystem::path Folder = RunFolder();
    PrepareFolder(Folder);
    testsupport::ChildOptions Options = zynaristest::ZynarisOptions(Server.Name(), Folder);
    AddToOptions(Options);
    Zynaris = std::make_unique<testsupport::ChildProcess>(Command(), Options);
    ASSERT_TRUE(Zynaris->Started());
    Main = WaitFor(
        [&] {
          EnterOnWindowsTitled(Peer, {"Warning", "Error"});
          return WindowTitled(Peer, "Zynaris");
        },
        60s);
    ASSERT_NE(Main, 0u) << "the main window did not show";
    // The main window shows while the opening banner is still up, and the
    // engine takes input only once the banner has gone: before, the start-up
    // macro is still running, and a key or click stops it as an interrupt
    // after the command in progress.
    ASSERT_NE(WaitFor([&] { return WindowTitled(Peer, "Zynaris Opening Banner") ? 0 : Main; }, 60s),
              0u)
        << "the opening banner stayed up";
  }
  // The folder zynaris starts in: the example project's flow results,
  // unless a test starts it on files of its own.
  virtual std::filesystem::path RunFolder() { return zynaristest::FlowResults(); }
  // What zynaris is started with: the heads and the line-contour macro,
  // unless a test starts it otherwise.
  virtual std::vector<std::string> Command() { return zynaristest::ZynarisCommand(); }
  // A test's own additions to the flow results before zynaris starts on
  // them (a line added to the macro it plays).
  virtual void PrepareFolder(const std::filesystem::path &Folder) { (void)Folder; }
  // A test's own additions to what zynaris is started with (its
  // environment).
  virtual void AddToOptions(testsupport::ChildOptions &Options) { (void)Options; }

  void TearDown() override {
    Zynaris.reset();
    if (Peer)
      XCloseDisplay(Peer);
  }

  // Waits until zynaris has handled everything sent to it so far and shows
  // what that drew (see displaytest::Settle); a failure when it does not
  // within a minute.
  void Settle() {
    EXPECT_TRUE(SettleWithin(std::chrono::minutes(1)))
        << "zynaris did not take what it was sent within a minute";
  }

  // The same without the failure: whether it did within Limit.
  bool SettleWithin(std::chrono::milliseconds Limit) {
    // (A test that starts zynaris itself may not have looked for the main
    // window.)
    const ::Window Target = Main ? Main : WindowTitled(Peer, "Zynaris");
    return Target && displaytest::Settle(Peer, Target, Limit);
  }

  // Window's picture once it has come to rest and Wanted holds for it: the
  // same picture twice, each read once zynaris has handled everything.
  std::optional<gdi::Surface>
  RestingPicture(::Window Window, const std::function<bool(const gdi::Surface &)> &Wanted) {
    std::optional<gdi::Surface> Picture, Before;
    const ::Window Found = WaitFor(
        [&] {
          Before = std::move(Picture);
          SettleWithin(10s);
          Picture = WindowPicture(Peer, Window);
          const bool Resting = Before && Picture && Differing(*Before, *Picture) == 0;
          return Resting && Wanted(*Picture) ? Window : ::Window(0);
        },
        30s);
    return Found ? Picture : std::nullopt;
  }

  // Window's picture once it has come to rest, whatever it shows.
  std::optional<gdi::Surface> RestingPicture(::Window Window) {
    return RestingPicture(Window, [](const gdi::Surface &) { return true; });
  }

  // Window's picture once it has come to rest, kept as the screenshot Name.
  std::optional<gdi::Surface> KeepResting(::Window Window, const std::string &Name) {
    std::optional<gdi::Surface> Picture = RestingPicture(Window);
    if (Picture)
      Keep(*Picture, Name);
    return Picture;
  }

  // The main window's picture once the example's contour plot shows in it.
  std::optional<gdi::Surface> PlotShown() {
    return RestingPicture(
        Main, [](const gdi::Surface &P) { return plottest::ReadPlotPicture(P).Blue > 2000; });
  }

  // The same, kept as the screenshot Name.
  std::optional<gdi::Surface> KeepPlotShown(const std::string &Name) {
    std::optional<gdi::Surface> Picture = PlotShown();
    if (Picture)
      Keep(*Picture, Name);
    return Picture;
  }

  // The main window's picture once Wanted holds for it, kept as the
  // screenshot Kept. When it never does, what the window shows instead is
  // kept as the screenshot Unchanged, so that the failure can be seen.
  std::optional<gdi::Surface> PlotBecomes(const std::function<bool(const gdi::Surface &)> &Wanted,
                                          const std::string &Kept, const std::string &Unchanged) {
    std::optional<gdi::Surface> Picture = RestingPicture(Main, Wanted);
    if (Picture)
      Keep(*Picture, Kept);
    else if (std::optional<gdi::Surface> Now = WindowPicture(Peer, Main))
      Keep(*Now, Unchanged);
    return Picture;
  }

  // The main window's picture once more than Pixels of it differ from
  // Before, kept as PlotBecomes keeps it.
  std::optional<gdi::Surface> PlotDiffersFrom(const gdi::Surface &Before, long Pixels,
                                              const std::string &Kept,
                                              const std::string &Unchanged) {
    return PlotBecomes([&](const gdi::Surface &P) { return Differing(P, Before) > Pixels; }, Kept,
                       Unchanged);
  }

  // Whether the window titled Title has gone within ten seconds.
  bool Closed(const std::string &Title) {
    return WaitFor([&] { return WindowTitled(Peer, Title) ? 0 : Main; }, 10s) != 0;
  }

  // Ends zynaris as a user does: Ctrl+Q, and Enter on the question it asks.
  // Its exit status, or nothing when it did not end.
  std::optional<int> Quit() {
    std::optional<int> Ended;
    for (int Try = 0; Try < 20 && !Ended; ++Try) {
      if (::Window Question = WindowTitled(Peer, "Question"))
        SendKey(Peer, Question, XK_Return);
      else
        SendKey(Peer, Main, XK_q, ControlMask);
      Ended = Zynaris->WaitForExit(std::chrono::seconds(1));
    }
    return Ended;
  }

  void Keep(const gdi::Surface &Picture, const std::string &Name) {
    std::string Error;
    EXPECT_TRUE(SaveScreenshot(Picture, Name, &Error)) << Error;
  }

  // A key sent to Target with the modifiers State, once zynaris has
  // handled it.
  void Key(::Window Target, KeySym Sym, unsigned State = 0) {
    SendKey(Peer, Target, Sym, State);
    Settle();
  }

  // A key typed on the keyboard with the Held keys down, through the X
  // server (XTEST), into whatever window has the input focus, once
  // zynaris has handled it.
  void Type(KeySym Sym, std::initializer_list<KeySym> Held = {}) {
    RealKey(Peer, Sym, Held);
    Settle();
  }

  // Alt and the first letter typed open a menu of the main window, the
  // letters after it choose in it; the window titled Title once it shows.
  ::Window OpenByKeys(std::initializer_list<KeySym> Letters, const std::string &Title) {
    bool First = true;
    for (KeySym Letter : Letters) {
      if (First)
        Type(Letter, {XK_Alt_L});
      else
        Type(Letter);
      First = false;
    }
    return Shown(Title);
  }

  // Opens a menu of the main window by its letter (Alt+First) and walks it
  // with the keys that follow.
  void ChooseFromMenu(std::initializer_list<KeySym> Keys) {
    unsigned State = Mod1Mask;
    for (KeySym Sym : Keys) {
      Key(Main, Sym, State);
      State = 0;
    }
  }

  // The window titled Title once it shows, or 0 after ten seconds.
  ::Window Shown(const std::string &Title) {
    return WaitFor([&] { return WindowTitled(Peer, Title); }, 10s);
  }

  // Chooses from a menu as ChooseFromMenu does; the window titled Title
  // once it shows, or 0 after ten seconds.
  ::Window OpenFromMenu(std::initializer_list<KeySym> Keys, const std::string &Title) {
    ChooseFromMenu(Keys);
    return Shown(Title);
  }

  // Closes Window, titled Title, from its title bar and has the plot drawn
  // again (Ctrl+R); whether the window went.
  bool CloseAndRedraw(::Window Window, const std::string &Title) {
    SendClose(Peer, Window);
    const bool Gone = Closed(Title);
    Key(Main, XK_r, ControlMask);
    return Gone;
  }

  // A click of the first button at (X, Y) of Target.
  void Click(::Window Target, int X, int Y) {
    displaytest::SendClick(Peer, Target, X, Y, Button1, Clock);
    Settle();
  }

  // A click of the first button at (X, Y) of Target made with the pointer
  // itself, through the server (see RealClick).
  void RealClickOn(::Window Target, int X, int Y) {
    EXPECT_TRUE(RealClick(Peer, Target, X, Y)) << "the window to click has gone";
    Settle();
  }

  // A press at (X1, Y), Steps moves with the first button held to X2, and
  // the release there, as X delivers a drag.
  void Drag(::Window Target, int X1, int X2, int Y, int Steps) {
    DragTo(Target, X1, Y, X2, Y, Steps);
  }
  // The same from (X1, Y1) to (X2, Y2).
  void DragTo(::Window Target, int X1, int Y1, int X2, int Y2, int Steps) {
    DragButton(Target, ButtonPress, X1, Y1);
    for (int Step = 1; Step <= Steps; ++Step) {
      XEvent Event{};
      XMotionEvent &M = Event.xmotion;
      M.type = MotionNotify, M.display = Peer, M.window = Target;
      M.root = DefaultRootWindow(Peer);
      M.x = M.x_root = X1 + (X2 - X1) * Step / Steps;
      M.y = M.y_root = Y1 + (Y2 - Y1) * Step / Steps;
      M.state = Button1Mask, M.same_screen = True;
      M.time = Clock += 50;
      XSendEvent(Peer, Target, True, PointerMotionMask | ButtonMotionMask, &Event);
      XSync(Peer, False);
    }
    DragButton(Target, ButtonRelease, X2, Y2);
    Settle();
  }

  // A dropped list (a pop-up without a name) once it shows (within Limit),
  // with its place on the screen.
  ::Window DroppedList(XWindowAttributes *Place, std::chrono::seconds Limit = 10s) {
    return WaitFor(
        [&] {
          for (const TopLevel &W : TopLevels(Peer))
            if (W.OverrideRedirect && W.Name.empty() && XGetWindowAttributes(Peer, W.Id, Place) &&
                Place->height > 20)
              return W.Id;
          return ::Window(0);
        },
        Limit);
  }

  // A press or release of the first button at (X, Y) of Target, placed at
  // Place on the screen, at server time When.
  void Button(::Window Target, const XWindowAttributes &Place, int Type, int X, int Y, Time When) {
    XEvent Event{};
    XButtonEvent &B = Event.xbutton;
    B.type = Type, B.display = Peer, B.window = Target, B.root = DefaultRootWindow(Peer);
    B.x = X, B.y = Y, B.x_root = Place.x + X, B.y_root = Place.y + Y, B.button = Button1;
    B.state = Type == ButtonRelease ? Button1Mask : 0;
    B.same_screen = True, B.time = When;
    XSendEvent(Peer, Target, True, Type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
               &Event);
    XSync(Peer, False);
  }

  displaytest::XvfbServer Server;
  Display *Peer = nullptr;
  std::unique_ptr<testsupport::ChildProcess> Zynaris;
  ::Window Main = 0;
  Time Clock = 100000;

private:
  void DragButton(::Window Target, int Type, int X, int Y) {
    XEvent Event{};
    XButtonEvent &B = Event.xbutton;
    B.type = Type, B.display = Peer, B.window = Target, B.root = DefaultRootWindow(Peer);
    B.x = B.x_root = X, B.y = B.y_root = Y, B.button = Button1;
    B.state = Type == ButtonRelease ? Button1Mask : 0;
    B.same_screen = True;
    B.time = Clock += Type == ButtonPress ? 1000 : 50;
    XSendEvent(Peer, Target, True, Type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
               &Event);
    XSync(Peer, False);
  }
};

} // namespace zynaristest
