// pluvex in a real window on a private X server, driven with X events as a
// user drives it: Enter closes the welcome dialog, the map shows with its
// annotations, and closing the main window asks the exit question in a box
// that carries no "Error" caption; Enter answers Yes and the program ends
// with status 0. With the "Analyse" dialog and its "Flow Analysis Results"
// open, each centred over its owner, Escape closes the one in front first,
// even when X gives the key to the one behind. Screenshots of each step go
// to the build folder. GoogleTest before Xlib, whose macros (None, Status)
// clash with its names.
#include <gtest/gtest.h>

#include "PluvexUnderTest.h"
#include "platform/tests/display/XPeer.h"

#include <X11/keysym.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace displaytest;
using namespace std::chrono_literals;

// The window's pixels as the server shows them, written as PNG into the
// build folder's screenshots; the count of pixels of Colour.
int Screenshot(Display *Peer, ::Window Shown, const std::string &Name, gdi::COLORREF Colour) {
  const std::optional<gdi::Surface> Picture = WindowPicture(Peer, Shown);
  if (!Picture)
    return 0;
  std::string Error;
  EXPECT_TRUE(SaveScreenshot(*Picture, Name, &Error)) << Error;
  return PixelsOf(*Picture, Colour);
}

// A private X server and a connection to it; each case starts pluvex on a
// copy of the example project of its own.
class PluvexWindow : public ::testing::Test {
protected:
  void SetUp() override {
    if (!Server.Running())
      GTEST_SKIP() << "no X server for the display test: " << Server.Why();
    Peer = XOpenDisplay(Server.Name().c_str());
    ASSERT_NE(Peer, nullptr);
  }
  void TearDown() override {
    if (Peer)
      XCloseDisplay(Peer);
  }

  testsupport::ChildProcess StartOnCopy(const std::string &FolderName) {
    return StartPluvex(Server.Name(), CopyExampleProject(FolderName).string());
  }

  displaytest::XvfbServer Server;
  Display *Peer = nullptr;
};

TEST_F(PluvexWindow, WelcomeEnterMapAndTheExitQuestion) {
  {
    testsupport::ChildProcess Pluvex = StartOnCopy("pluvex-window");
    ASSERT_TRUE(Pluvex.Started());
    ::Window Welcome =
        WaitFor([&] { return TopLevelWindowNamed(Peer, "Welcome to the Plumora"); }, 30s);
    ASSERT_NE(Welcome, 0u) << "the welcome dialog did not show";
    // Painted once its texts are there in black.
    WaitFor(
        [&] { return Screenshot(Peer, Welcome, "pluvex-window-welcome", 0) > 50 ? Welcome : 0; },
        10s);
    // Enter answers the greeting; a key sent before it takes input is lost,
    // so it is sent again while the greeting is up.
    ::Window Main = WaitFor(
        [&] {
          if (::Window Still = TopLevelWindowNamed(Peer, "Welcome to the Plumora"))
            SendKey(Peer, Still, XK_Return);
          return TopLevelWindowNamed(Peer, "Plumora - site1.pvx");
        },
        30s);
    ASSERT_NE(Main, 0u) << "Enter did not close the welcome dialog";

    // The map with its annotations, in the grid colour RGB(150, 0, 0).
    const ::Window Drawn = WaitFor(
        [&] {
          return Screenshot(Peer, Main, "pluvex-window-map", gdi::RGB(150, 0, 0)) > 1000
                     ? Main
                     : ::Window(0);
        },
        30s);
    EXPECT_NE(Drawn, 0u) << "the site map is not on the screen";

    // Closing asks whether to exit, in a box of its own; no box of the
    // program is captioned "Error".
    SendClose(Peer, Main);
    TopLevel Box;
    WaitFor(
        [&] {
          for (const TopLevel &W : TopLevels(Peer))
            if (W.Id != Main && !W.OverrideRedirect)
              Box = W;
          return Box.Id;
        },
        30s);
    ASSERT_NE(Box.Id, 0u) << "no question when closing";
    EXPECT_EQ(Box.Name, "") << "the exit question's caption";
    WaitFor(
        [&] {
          return Screenshot(Peer, Box.Id, "pluvex-window-exit-question", 0) > 50 ? Box.Id : 0;
        },
        10s);
    // Enter answers Yes, the default button: the program ends.
    std::optional<int> Exit;
    for (int Try = 0; Try < 20 && !Exit; ++Try) {
      SendKey(Peer, Box.Id, XK_Return);
      Exit = Pluvex.WaitForExit(1s);
    }
    EXPECT_EQ(Exit, std::optional<int>(0));
  }
}

// Where an X window is on the screen (no window manager runs).
struct Place {
  int X = 0, Y = 0, Width = 0, Height = 0;
  int MiddleX() const { return X + Width / 2; }
  int MiddleY() const { return Y + Height / 2; }
};
Place PlaceOf(Display *Peer, ::Window Shown) {
  XWindowAttributes A{};
  XGetWindowAttributes(Peer, Shown, &A);
  return {A.x, A.y, A.width, A.height};
}

// A click of the first button at (X, Y) of Target.
void ClickAt(Display *Peer, ::Window Target, int X, int Y, Time When) {
  for (int Type : {ButtonPress, ButtonRelease}) {
    XEvent Event{};
    XButtonEvent &B = Event.xbutton;
    B.type = Type, B.display = Peer, B.window = Target, B.root = DefaultRootWindow(Peer);
    B.x = X, B.y = Y, B.button = Button1, B.state = Type == ButtonRelease ? Button1Mask : 0;
    B.same_screen = True, B.time = When + (Type == ButtonRelease ? 50 : 0);
    XSendEvent(Peer, Target, True, Type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
               &Event);
  }
  XSync(Peer, False);
}

TEST_F(PluvexWindow, EscapeClosesTheFlowResultsBeforeTheAnalyseDialogBehindThem) {
  {
    testsupport::ChildProcess Pluvex = StartOnCopy("pluvex-stacked");
    ASSERT_TRUE(Pluvex.Started());
    const ::Window Main = WaitFor(
        [&] {
          if (::Window Still = TopLevelWindowNamed(Peer, "Welcome to the Plumora"))
            SendKey(Peer, Still, XK_Return);
          return TopLevelWindowNamed(Peer, "Plumora - site1.pvx");
        },
        30s);
    ASSERT_NE(Main, 0u);
    // Analyze > Flow... (Alt+A, F) opens "Analyse"; the key sent before
    // the window takes input is lost, so it is sent again.
    const ::Window Analyse = WaitFor(
        [&] {
          SendKey(Peer, Main, XK_a, Mod1Mask);
          Settle(Peer, Main);
          SendKey(Peer, Main, XK_f);
          return WaitFor([&] { return WindowTitled(Peer, "Analyse"); }, 2s);
        },
        30s);
    ASSERT_NE(Analyse, 0u) << "Analyze > Flow... showed no dialog";
    const Place Owner = PlaceOf(Peer, Analyse), Screen = PlaceOf(Peer, Main);
    EXPECT_NEAR(Owner.MiddleX(), Screen.MiddleX(), 1) << "\"Analyse\" is not centred";
    EXPECT_NEAR(Owner.MiddleY(), Screen.MiddleY(), 1) << "\"Analyse\" is not centred";
    // "Start analysis" and "Plot results" (6 x 13 base units: at 127, 135
    // and 185, 135 dialog units, 58 x 14). The analysis ends with a
    // question, answered Yes, after which the results can be plotted.
    Time Clock = 1000;
    ClickAt(Peer, Analyse, 234, 231, Clock += 1000);
    const ::Window Question = WaitFor([&] { return WindowTitled(Peer, "pluvex"); }, 60s);
    ASSERT_NE(Question, 0u) << "the analysis did not end with its question";
    SendKey(Peer, Question, XK_Return);
    const ::Window Results = WaitFor(
        [&] {
          ClickAt(Peer, Analyse, 321, 231, Clock += 1000);
          return WaitFor([&] { return WindowTitled(Peer, "Flow Analysis Results"); }, 2s);
        },
        30s);
    ASSERT_NE(Results, 0u) << "\"Plot results\" showed no dialog";
    const Place Child = PlaceOf(Peer, Results);
    EXPECT_NEAR(Child.MiddleX(), Owner.MiddleX(), 1) << "the results are not centred";
    EXPECT_NEAR(Child.MiddleY(), Owner.MiddleY(), 1) << "the results are not centred";
    Screenshot(Peer, Results, "pluvex-window-flow-results", 0);

    // Escape given to "Analyse", behind: the results close, "Analyse" stays.
    SendKey(Peer, Analyse, XK_Escape);
    EXPECT_NE(WaitFor([&] { return WindowTitled(Peer, "Flow Analysis Results") ? 0 : Main; }, 10s),
              0u)
        << "Escape did not close the dialog in front";
    EXPECT_NE(WindowTitled(Peer, "Analyse"), 0u) << "Escape closed the dialog behind";
    // Then Escape closes "Analyse".
    SendKey(Peer, Analyse, XK_Escape);
    EXPECT_NE(WaitFor([&] { return WindowTitled(Peer, "Analyse") ? 0 : Main; }, 10s), 0u)
        << "Escape did not close \"Analyse\"";

    // The exit question, answered Yes.
    std::optional<int> Exit;
    for (int Try = 0; Try < 20 && !Exit; ++Try) {
      for (const TopLevel &W : TopLevels(Peer))
        if (W.Id != Main && !W.OverrideRedirect)
          SendKey(Peer, W.Id, XK_Return);
      if (Try == 0)
        SendClose(Peer, Main);
      Exit = Pluvex.WaitForExit(1s);
    }
    EXPECT_EQ(Exit, std::optional<int>(0));
  }
}

} // namespace
