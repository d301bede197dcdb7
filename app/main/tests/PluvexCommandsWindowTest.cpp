// pluvex in a real window on a private X server, driven with the mouse and
// the keyboard as a user drives it, once the welcome is answered and the
// example project's map is up: a tool bar button's tip under the resting
// mouse shows its whole text; File > Open of a file that is not a project
// says that the open failed; and the map under the Analyse dialog keeps its
// wells and plume lines (the dialog, centred over the map, is moved aside
// as a window manager would). Edit > Copy puts the map on the clipboard as
// a PNG picture that another program reads; a report holds the main
// window: its menus open neither to a click nor to Alt+F, and a click on
// the map leaves the report in front; Tab in the regional flow parameters
// stops only where the focus shows; the File menu's print set-up, print and
// file dialogs, opened by keys, give the keyboard back to the main window
// when they close. The rivers palette is a pane of the main window: F6 takes
// the keyboard into it, Down and Space add a river, drawn with the mouse;
// its table is checked, and after the checker's "Fix now" the keys go into
// the table at the value to fix. Every dialog the menus open by their keys
// opens with its focus shown on a shown control, a field's text selected.
// Screenshots of the steps go to the build folder.
// GoogleTest before Xlib, whose macros (None, Status) clash with its names.
#include <gtest/gtest.h>

#include "PluvexMenuKeys.h"
#include "PluvexUnderTest.h"
#include "platform/gdi/Gdi.h"
#include "platform/tests/display/XPeer.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

namespace {

namespace fs = std::filesystem;
using namespace displaytest;
using namespace pluvextest;
using namespace std::chrono_literals;

// The black pixels of a picture's box, relative to the top left of their
// own box.
std::set<std::pair<int, int>> InkOf(const gdi::Surface &P, int X0, int Y0, int X1, int Y1) {
  std::set<std::pair<int, int>> Ink;
  int Left = X1, Top = Y1;
  for (int Y = Y0; Y < Y1; ++Y)
    for (int X = X0; X < X1; ++X)
      if (P.Pixel(X, Y) == gdi::RGB(0, 0, 0)) {
        Ink.insert({X, Y});
        Left = std::min(Left, X);
        Top = std::min(Top, Y);
      }
  std::set<std::pair<int, int>> Shifted;
  for (const auto &[X, Y] : Ink)
    Shifted.insert({X - Left, Y - Top});
  return Shifted;
}

class PluvexCommandsWindow : public PluvexWindowTest {
protected:
  void SetUp() override {
    if (!Server.Running())
      GTEST_SKIP() << "no X server for the display test: " << Server.Why();
    Folder = CopyExampleProject("pluvex-commands");
    SetProjectDirectory(Folder);
    ASSERT_NO_FATAL_FAILURE(LaunchOn(Folder));
    ASSERT_NE(WaitFor([&] { return WellPixels() > 1000 ? Main : ::Window(0); }, 30s), 0u)
        << "the map did not show";
  }

  // Pixels of the wells' cells in the main window.
  int WellPixels() {
    const std::optional<gdi::Surface> Picture = WindowPicture(Peer, Main);
    return Picture ? PixelsOf(*Picture, gdi::RGB(0xBD, 0x39, 0x0D)) : 0;
  }
  void Screenshot(::Window Shown, const std::string &Name) {
    if (const std::optional<gdi::Surface> Picture = WindowPicture(Peer, Shown)) {
      std::string Error;
      EXPECT_TRUE(SaveScreenshot(*Picture, Name, &Error)) << Error;
    }
  }
  // The first viewable top-level window other than those in Known that
  // Wanted accepts; 0 when there is none.
  ::Window NewTopLevel(const std::set<::Window> &Known,
                       const std::function<bool(const TopLevel &)> &Wanted) {
    for (const TopLevel &W : TopLevels(Peer))
      if (!Known.count(W.Id) && Wanted(W))
        return W.Id;
    return 0;
  }
  // Types Text into Target key by key, shifted where the character needs
  // it. (A key typed faster than the program takes it gives the character
  // it typed last: the text must not use one key both shifted and not.)
  void Type(::Window Target, const std::string &Text) {
    for (const char C : Text) {
      const unsigned char U = static_cast<unsigned char>(C);
      KeySym Sym = U;
      unsigned State = 0;
      if (std::isupper(U)) {
        State = ShiftMask;
      } else if (C == '_') {
        Sym = XK_underscore;
        State = ShiftMask;
      }
      SendKey(Peer, Target, Sym, State);
    }
  }

  // Whether a menu (a window placed by the program, past any window
  // manager) is up once pluvex has handled what it was sent; Escape closes
  // it when one is.
  bool MenuOpens() {
    Settle();
    ::Window Menu = 0;
    for (const TopLevel &W : TopLevels(Peer))
      if (W.OverrideRedirect)
        Menu = W.Id;
    if (Menu)
      for (int Try = 0; Try < 3; ++Try)
        SendKey(Peer, Menu, XK_Escape);
    return Menu != 0;
  }

  // A click of the first button at (X, Y) of Target.
  void Click(::Window Target, int X, int Y) {
    for (int Type : {ButtonPress, ButtonRelease}) {
      XEvent Event{};
      XButtonEvent &B = Event.xbutton;
      B.type = Type, B.display = Peer, B.window = Target, B.root = DefaultRootWindow(Peer);
      B.x = B.x_root = X, B.y = B.y_root = Y, B.button = Button1;
      B.state = Type == ButtonRelease ? Button1Mask : 0;
      B.same_screen = True;
      B.time = Clock += Type == ButtonPress ? 1000 : 10; // never a double click
      XSendEvent(Peer, Target, True, Type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
                 &Event);
      XSync(Peer, False);
    }
  }

  // A click of button Which (1 left, 3 right) at (X, Y) of Target, with the
  // pointer moved there first, as the view follows the mouse.
  void ClickWith(::Window Target, int X, int Y, unsigned Which) {
    displaytest::SendClick(Peer, Target, X, Y, Which, Clock);
  }

  Time Clock = 100000;
  fs::path Folder;
};

// The mouse comes to rest on the tool bar's Open button: its tip shows
// "Open" whole, in the GUI font it was sized for.
TEST_F(PluvexCommandsWindow, ToolBarTipShowsItsWholeText) {
  // The second button of the tool bar under the menu bar (buttons 22
  // pixels wide from x = 2).
  int RootX = 0, RootY = 0;
  ::Window Child;
  XTranslateCoordinates(Peer, Main, DefaultRootWindow(Peer), 35, 32, &RootX, &RootY, &Child);
  const std::set<::Window> Known = {Main};
  ::Window Tip = 0;
  for (int Nudge = 0; Nudge < 20 && !Tip; ++Nudge) {
    XWarpPointer(Peer, 0, DefaultRootWindow(Peer), 0, 0, 0, 0, RootX + Nudge % 2, RootY);
    XSync(Peer, False);
    Tip = WaitFor(
        [&] { return NewTopLevel(Known, [](const TopLevel &W) { return W.OverrideRedirect; }); },
        2s);
  }
  ASSERT_NE(Tip, 0u) << "no tip under the mouse";
  // Painted once its text is there in black.
  std::optional<gdi::Surface> Shown;
  WaitFor(
      [&] {
        Shown = WindowPicture(Peer, Tip);
        return Shown && PixelsOf(*Shown, gdi::RGB(0, 0, 0)) > Shown->Width() * 2 + 20 ? Tip : 0;
      },
      10s);
  ASSERT_TRUE(Shown);
  std::string Error;
  SaveScreenshot(*Shown, "pluvex-window-tool-tip", &Error);

  // "Open" as the GUI font draws it.
  auto Own = std::make_shared<gdi::Surface>(100, 40, gdi::RGB(255, 255, 255));
  const gdi::HDC Dc = gdi::CreateSurfaceDC(Own);
  gdi::SelectObject(Dc, gdi::GetStockObject(gdi::DEFAULT_GUI_FONT));
  gdi::SetBkMode(Dc, gdi::TRANSPARENT);
  gdi::TextOut(Dc, 10, 10, "Open", 4);
  gdi::DeleteDC(Dc);
  // Inside the tip's black frame: its text alone.
  EXPECT_EQ(InkOf(*Shown, 1, 1, Shown->Width() - 1, Shown->Height() - 1),
            InkOf(*Own, 0, 0, 100, 40))
      << "the tip does not show \"Open\" in the GUI font";
}

// The mouse rests on the map (the view takes the mouse there), then moves
// to the tool bar's Open button and clicks it at once: the first click
// opens the file dialog; the view does not keep the click for itself.
TEST_F(PluvexCommandsWindow, FirstClickOnTheToolBarAfterTheMapIsNotLost) {
  XWindowAttributes Shown{};
  XGetWindowAttributes(Peer, Main, &Shown);
  auto Root = [&](int X, int Y) {
    int RootX = 0, RootY = 0;
    ::Window Child;
    XTranslateCoordinates(Peer, Main, DefaultRootWindow(Peer), X, Y, &RootX, &RootY, &Child);
    return std::pair<int, int>{RootX, RootY};
  };
  // The middle of the map, on the grid.
  for (int Step = 0; Step < 5; ++Step) {
    const auto [X, Y] = Root(Shown.width / 2 + Step, Shown.height / 2);
    XWarpPointer(Peer, 0, DefaultRootWindow(Peer), 0, 0, 0, 0, X, Y);
    XSync(Peer, False);
    Settle();
  }
  Settle();
  // The move to the button and its click reach the program together.
  const int BX = 35, BY = 32;
  const auto [RX, RY] = Root(BX, BY);
  XWarpPointer(Peer, 0, DefaultRootWindow(Peer), 0, 0, 0, 0, RX, RY);
  for (int Type : {ButtonPress, ButtonRelease}) {
    XEvent Event{};
    XButtonEvent &B = Event.xbutton;
    B.type = Type, B.display = Peer, B.window = Main, B.root = DefaultRootWindow(Peer);
    B.x = BX, B.y = BY, B.x_root = RX, B.y_root = RY;
    B.state = Type == ButtonRelease ? Button1Mask : 0;
    B.button = Button1, B.same_screen = True, B.time = CurrentTime;
    XSendEvent(Peer, Main, True, Type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &Event);
  }
  XSync(Peer, False);
  const ::Window Open = WaitFor([&] { return WindowTitled(Peer, "Open"); }, 10s);
  ASSERT_NE(Open, 0u) << "the click on the Open button was lost";
  WaitFor(
      [&] {
        if (::Window Still = WindowTitled(Peer, "Open"))
          SendKey(Peer, Still, XK_Escape);
        return WindowTitled(Peer, "Open") ? ::Window(0) : Main;
      },
      20s);
  EXPECT_EQ(WindowTitled(Peer, "Open"), 0u);
}

// The map's first x number, "0", is centred under its tick at the left
// axis, below the x axis.
TEST_F(PluvexCommandsWindow, FirstAxisNumberSitsUnderItsTick) {
  const std::optional<gdi::Surface> Picture = WindowPicture(Peer, Main);
  ASSERT_TRUE(Picture);
  Screenshot(Main, "pluvex-window-axis");
  const gdi::COLORREF Grid = gdi::RGB(150, 0, 0);
  auto GridPixels = [&](int Fixed, bool Row) {
    int Count = 0;
    const int Along = Row ? Picture->Width() : Picture->Height();
    for (int I = 0; I < Along; ++I)
      Count += (Row ? Picture->Pixel(I, Fixed) : Picture->Pixel(Fixed, I)) == Grid;
    return Count;
  };
  // The x axis is the lowest long line of the grid colour, the left axis
  // the leftmost.
  int Axis = -1, Left = -1;
  for (int Y = Picture->Height() - 1; Y >= 0 && Axis < 0; --Y)
    if (GridPixels(Y, true) > 300)
      Axis = Y;
  for (int X = 0; X < Picture->Width() && Left < 0; ++X)
    if (GridPixels(X, false) > 300)
      Left = X;
  ASSERT_GE(Axis, 0);
  ASSERT_GE(Left, 0);
  // Black ink in the rows just below the axis, by column, in runs.
  std::vector<int> Ink;
  for (int X = 0; X < Picture->Width(); ++X)
    for (int Y = Axis + 1; Y < std::min(Axis + 40, Picture->Height()); ++Y)
      if (Picture->Pixel(X, Y) == gdi::RGB(0, 0, 0)) {
        Ink.push_back(X);
        break;
      }
  std::optional<std::pair<int, int>> Zero;
  for (size_t I = 0; I < Ink.size();) {
    size_t J = I;
    while (J + 1 < Ink.size() && Ink[J + 1] - Ink[J] <= 6)
      ++J;
    if (Ink[I] <= Left && Left <= Ink[J])
      Zero = {Ink[I], Ink[J]};
    I = J + 1;
  }
  ASSERT_TRUE(Zero) << "no number under the tick at x = " << Left;
  EXPECT_NEAR((Zero->first + Zero->second) / 2.0, Left, 2);
}

// File > Open (Ctrl+O) of FL_OUT/HEAD.DAT, typed into the file dialog: a
// message box says the open failed; the map stays.
TEST_F(PluvexCommandsWindow, OpeningAFileThatIsNoProjectSaysItFailed) {
  SendKey(Peer, Main, XK_o, ControlMask);
  const ::Window Open = WaitFor([&] { return WindowTitled(Peer, "Open"); }, 30s);
  ASSERT_NE(Open, 0u) << "Ctrl+O did not open the file dialog";
  // Keys go to it once it is painted.
  WaitFor(
      [&] {
        const std::optional<gdi::Surface> Picture = WindowPicture(Peer, Open);
        return Picture && PixelsOf(*Picture, gdi::RGB(192, 192, 192)) > 10000 ? Open : 0;
      },
      10s);
  // The name field has the focus and holds "*.pvx".
  for (int I = 0; I < 8; ++I) {
    SendKey(Peer, Open, XK_BackSpace);
    SendKey(Peer, Open, XK_Delete);
  }
  // The dialog opens in the project directory, the example's folder.
  Type(Open, "FL_OUT/HEAD.DAT");
  Settle();
  Screenshot(Open, "pluvex-window-open-head-dat");
  SendKey(Peer, Open, XK_Return);
  const ::Window Box = WaitFor(
      [&] {
        return NewTopLevel({Main, Open}, [](const TopLevel &W) { return !W.OverrideRedirect; });
      },
      20s);
  ASSERT_NE(Box, 0u) << "no message that the open failed";
  EXPECT_NE(WaitFor([&] { return WindowTitled(Peer, "Open") ? ::Window(0) : Box; }, 10s), 0u)
      << "the file dialog is still up";
  WaitFor(
      [&] {
        const std::optional<gdi::Surface> Picture = WindowPicture(Peer, Box);
        return Picture && PixelsOf(*Picture, gdi::RGB(0, 0, 0)) > 50 ? Box : ::Window(0);
      },
      10s);
  Screenshot(Box, "pluvex-window-open-failed");
  // Enter answers the box; the project's map is still there.
  WaitFor(
      [&] {
        SendKey(Peer, Box, XK_Return);
        return NewTopLevel({Main}, [](const TopLevel &W) { return !W.OverrideRedirect; })
                   ? ::Window(0)
                   : Main;
      },
      20s);
  EXPECT_NE(WaitFor([&] { return WellPixels() > 1000 ? Main : ::Window(0); }, 20s), 0u)
      << "the project's map is gone";
  EXPECT_TRUE(Pluvex->Running());
}

// The print set-up, print and file dialogs of the File menu, opened by
// keys typed through the X server (Alt+F, R for Print Setup...; Ctrl+P;
// Ctrl+O): each belongs to the main window, and once Escape has closed it
// the main window has the X input focus again; Alt+F then opens its File
// menu.
TEST_F(PluvexCommandsWindow, FileDialogsGiveTheKeyboardBackToTheMainWindow) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  auto Type = [&](KeySym Sym, std::initializer_list<KeySym> Held = {}) {
    RealKey(Peer, Sym, Held);
    Settle();
  };
  auto HasKeyboard = [&] {
    return WaitFor([&] { return FocusedWindow(Peer) == Main ? Main : ::Window(0); }, 10s) != 0;
  };
  ASSERT_TRUE(HasKeyboard()) << "the main window does not have the keyboard";
  struct Case {
    const char *Title;
    std::function<void()> Open;
  };
  const Case Cases[] = {
      {"Print Setup",
       [&] {
         Type(XK_f, {XK_Alt_L});
         Type(XK_r);
         // R also marks "RemoveDFXoverlay", above: while both can be
         // chosen, the first R goes to that one, the second to "Print
         // Setup...", and Enter chooses it.
         if (!WaitFor([&] { return WindowTitled(Peer, "Print Setup"); }, 2s)) {
           Type(XK_r);
           Type(XK_Return);
         }
       }},
      {"Print", [&] { Type(XK_p, {XK_Control_L}); }},
      {"Open", [&] { Type(XK_o, {XK_Control_L}); }},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Title);
    C.Open();
    const ::Window Dialog = WaitFor([&] { return WindowTitled(Peer, C.Title); }, 20s);
    ASSERT_NE(Dialog, 0u) << "the keys showed no dialog";
    ::Window Owner = 0;
    XGetTransientForHint(Peer, Dialog, &Owner);
    EXPECT_EQ(Owner, Main) << "the dialog does not belong to the main window";
    Settle();
    Screenshot(Dialog, std::string("pluvex-window-keys-") + C.Title);
    Type(XK_Escape);
    ASSERT_NE(WaitFor([&] { return WindowTitled(Peer, C.Title) ? ::Window(0) : Main; }, 10s), 0u)
        << "Escape did not close the dialog";
    EXPECT_TRUE(HasKeyboard()) << "no window has the keyboard after the dialog";
  }
  Type(XK_f, {XK_Alt_L});
  EXPECT_TRUE(MenuOpens()) << "the main window lost the keyboard to the closed dialogs";
  EXPECT_TRUE(Pluvex->Running());
}

// Analyze > Flow (Alt+A, F): the Analyse dialog opens centred over the map.
// Moved aside, it shows the map under it with the wells and plume lines.
TEST_F(PluvexCommandsWindow, MapUnderTheAnalyseDialogKeepsItsFeatures) {
  SendKey(Peer, Main, XK_a, Mod1Mask);
  WaitFor(
      [&] {
        for (const TopLevel &W : TopLevels(Peer))
          if (W.OverrideRedirect)
            SendKey(Peer, W.Id, XK_f);
        return WindowTitled(Peer, "Analyse");
      },
      30s);
  const ::Window Analyse = WaitFor([&] { return WindowTitled(Peer, "Analyse"); }, 30s);
  ASSERT_NE(Analyse, 0u) << "Analyze > Flow did not open the Analyse dialog";
  XMoveWindow(Peer, Analyse, 760, 680);
  XSync(Peer, False);
  const ::Window Drawn = WaitFor([&] { return WellPixels() > 1000 ? Main : ::Window(0); }, 30s);
  Screenshot(DefaultRootWindow(Peer), "pluvex-window-map-under-analyse");
  EXPECT_NE(Drawn, 0u) << "the wells are not on the map under the dialog";
  // Exit, the default button, closes the dialog.
  WaitFor(
      [&] {
        if (::Window Still = WindowTitled(Peer, "Analyse"))
          SendKey(Peer, Still, XK_Return);
        return WindowTitled(Peer, "Analyse") ? ::Window(0) : Main;
      },
      20s);
  EXPECT_EQ(WindowTitled(Peer, "Analyse"), 0u);
}

// Edit > Copy (Ctrl+C): another program reads the map from the clipboard
// as a PNG picture, the size of the map's view, wells and all.
TEST_F(PluvexCommandsWindow, EditCopyGivesOtherProgramsTheMapAsPng) {
  SendKey(Peer, Main, XK_c, ControlMask);
  const std::optional<gdi::Surface> Map = ClipboardPng(Peer, 20s);
  ASSERT_TRUE(Map) << "the map is not offered as a PNG picture";
  std::string Error;
  EXPECT_TRUE(SaveScreenshot(*Map, "pluvex-window-copied-map", &Error)) << Error;
  EXPECT_GT(PixelsOf(*Map, gdi::RGB(0xBD, 0x39, 0x0D)), 1000) << "no wells on the copied map";
  const std::optional<gdi::Surface> Window = WindowPicture(Peer, Main);
  ASSERT_TRUE(Window);
  // The view alone: the menu, tool and status bars are not in it.
  EXPECT_LE(Map->Width(), Window->Width());
  EXPECT_GT(Map->Width(), Window->Width() / 2);
  EXPECT_LT(Map->Height(), Window->Height() - 40);
}

// Reports > Rivers (Alt+P, R): while the report is up, a click on the main
// window's File menu and Alt+F open no menu, and a click on the map leaves
// the report in front; Escape given to the main window closes the report,
// after which the File menu opens again.
TEST_F(PluvexCommandsWindow, AReportHoldsTheMainWindowsMenusAndClicks) {
  SendKey(Peer, Main, XK_p, Mod1Mask);
  const ::Window Report = WaitFor(
      [&] {
        for (const TopLevel &W : TopLevels(Peer))
          if (W.OverrideRedirect)
            SendKey(Peer, W.Id, XK_r);
        return WindowTitled(Peer, "Report");
      },
      30s);
  ASSERT_NE(Report, 0u) << "Reports > Rivers showed no report";
  Settle();
  Click(Main, 12, 9); // the File menu's title
  EXPECT_FALSE(MenuOpens()) << "a click opened the main window's menu";
  SendKey(Peer, Main, XK_f, Mod1Mask);
  EXPECT_FALSE(MenuOpens()) << "Alt+F opened the main window's menu";
  Click(Main, 400, 400); // on the map
  Settle();
  EXPECT_GT(StackingPlace(Peer, Report), StackingPlace(Peer, Main))
      << "the report went behind the main window";
  Screenshot(DefaultRootWindow(Peer), "pluvex-window-report-held");
  SendKey(Peer, Main, XK_Escape);
  EXPECT_NE(WaitFor([&] { return WindowTitled(Peer, "Report") ? ::Window(0) : Main; }, 10s), 0u)
      << "Escape did not reach the report";
  Settle();
  Click(Main, 12, 9);
  EXPECT_TRUE(MenuOpens()) << "the File menu does not open once the report is gone";
  EXPECT_TRUE(Pluvex->Running());
}

// Flow inputs > Regional flow parameters... (Alt+W, F) with the keyboard:
// the focus shows wherever Tab stops. From the first field Shift+Tab goes
// back through Cancel, OK and Help to the check box, with no stop on the
// angle picture, which shows no focus; Space there clears the box.
TEST_F(PluvexCommandsWindow, RegionalFlowParametersStopsOnlyWhereTheFocusShows) {
  SendKey(Peer, Main, XK_w, Mod1Mask);
  Settle();
  SendKey(Peer, Main, XK_f);
  const ::Window Dialog =
      WaitFor([&] { return WindowTitled(Peer, "Regional flow parameters"); }, 10s);
  ASSERT_NE(Dialog, 0u) << "Regional flow parameters... showed no dialog";
  Settle();
  for (int Step = 0; Step < 4; ++Step) {
    SendKey(Peer, Dialog, XK_Tab, ShiftMask);
    Settle();
  }
  Settle();
  const std::optional<gdi::Surface> Before = WindowPicture(Peer, Dialog);
  ASSERT_TRUE(Before.has_value());
  Screenshot(Dialog, "pluvex-window-regional-flow-focus");
  SendKey(Peer, Dialog, XK_space);
  std::optional<gdi::Surface> After;
  WaitFor(
      [&] {
        After = WindowPicture(Peer, Dialog);
        return After && Differing(*After, *Before) > 0 ? Dialog : ::Window(0);
      },
      5s);
  ASSERT_TRUE(After.has_value());
  EXPECT_GT(Differing(*After, *Before), 0) << "four Shift+Tabs from the first field did not reach "
                                              "the check box";
  SendKey(Peer, Dialog, XK_Escape);
  EXPECT_NE(
      WaitFor([&] { return WindowTitled(Peer, "Regional flow parameters") ? ::Window(0) : Main; },
              10s),
      0u);
  EXPECT_TRUE(Pluvex->Running());
}

// ---- The palettes as panes, the river checker -----------------------------------------

// The palettes' place in the main window: 80 units across at the left,
// under the menu and the tool bars.
constexpr int PaletteRight = 121, PaletteTop = 48, PaletteBottom = 600;

// Pixels of the palette in which two pictures of the main window differ.
int PaletteDiffering(const gdi::Surface &A, const gdi::Surface &B) {
  int Count = 0;
  for (int Y = PaletteTop; Y < PaletteBottom && Y < A.Height() && Y < B.Height(); ++Y)
    for (int X = 0; X < PaletteRight && X < A.Width() && X < B.Width(); ++X)
      Count += A.Pixel(X, Y) != B.Pixel(X, Y);
  return Count;
}

// Flow inputs > Boundary conditions > Rivers... (Alt+W, B, R) shows the
// rivers palette. F6 takes the keyboard into it: the focus shows on
// "Close", Down moves it to the river's "Add", and Space starts a river,
// drawn with clicks on the map and ended with the right button. The
// river's dialog opens on its table; Enter (Finish) checks it and the
// checker finds the first point without a conductance: Enter ("Fix now")
// gives the keyboard to that cell, where the conductance and, after Tab,
// the stage are typed. The other two points are fixed the same way, and the
// last Finish closes the dialog.
TEST_F(PluvexCommandsWindow, F6ReachesThePaletteAndFixNowGivesTheTableTheKeyboard) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  // Window's picture once it has come to rest and Wanted holds for it.
  auto Resting = [&](::Window Window, const std::function<bool(const gdi::Surface &)> &Wanted) {
    std::optional<gdi::Surface> Picture, Last;
    const ::Window Found = WaitFor(
        [&] {
          Last = std::move(Picture);
          std::this_thread::sleep_for(300ms);
          Picture = WindowPicture(Peer, Window);
          return Picture && Last && Differing(*Picture, *Last) == 0 && Wanted(*Picture)
                     ? Window
                     : ::Window(0);
        },
        20s);
    return Found ? Picture : std::nullopt;
  };
  // Sym typed into Window at rest; its picture once Changed holds for it
  // and it has come to rest again (what it shows instead kept as Name +
  // "-unchanged"), kept as Name.
  auto After = [&](KeySym Sym, std::initializer_list<KeySym> Held, ::Window Window,
                   const std::function<bool(const gdi::Surface &, const gdi::Surface &)> &Changed,
                   const std::string &Name) -> std::optional<gdi::Surface> {
    const std::optional<gdi::Surface> Before =
        Resting(Window, [](const gdi::Surface &) { return true; });
    if (!Before)
      return std::nullopt;
    RealKey(Peer, Sym, Held);
    const std::optional<gdi::Surface> Picture =
        Resting(Window, [&](const gdi::Surface &P) { return Changed(P, *Before); });
    Screenshot(Window, Picture ? Name : Name + "-unchanged");
    return Picture;
  };
  auto PaletteChanged = [](const gdi::Surface &P, const gdi::Surface &Before) {
    return PaletteDiffering(P, Before) > 0;
  };
  // The river dialog: the name's field above y = 36, the table below.
  auto TableChanged = [](const gdi::Surface &P, const gdi::Surface &Before) {
    int Name = 0, Table = 0;
    for (int Y = 0; Y < P.Height() && Y < Before.Height(); ++Y)
      for (int X = 0; X < P.Width() && X < Before.Width(); ++X)
        if (P.Pixel(X, Y) != Before.Pixel(X, Y))
          ++(Y < 36 ? Name : Table);
    return Name == 0 && Table > 0;
  };
  RealKey(Peer, XK_w, {XK_Alt_L});
  ASSERT_NE(
      WaitFor(
          [&] { return NewTopLevel({Main}, [](const TopLevel &W) { return W.OverrideRedirect; }); },
          10s),
      0u)
      << "Alt+W opened no menu";
  RealKey(Peer, XK_b);
  ASSERT_TRUE(After(XK_r, {}, Main, PaletteChanged, "pluvex-window-pane-1-rivers-palette"))
      << "Alt+W, B, R showed no rivers palette";
  ASSERT_TRUE(After(XK_F6, {}, Main, PaletteChanged, "pluvex-window-pane-2-f6"))
      << "F6 showed no focus in the palette";
  ASSERT_TRUE(After(XK_Down, {}, Main, PaletteChanged, "pluvex-window-pane-3-add-river"))
      << "Down moved no focus in the palette";
  RealKey(Peer, XK_space);
  // The river: two points on the map, ended by the right button; its
  // dialog (which has no caption) opens.
  const std::set<::Window> Known = {Main};
  auto Dialog = [&] {
    return NewTopLevel(Known, [](const TopLevel &W) { return !W.OverrideRedirect; });
  };
  // Below the wells and the plume, in three cells of one row: the right
  // button's point is the river's last.
  for (const auto &[X, Y, Button] :
       {std::tuple{560, 700, 1}, std::tuple{760, 700, 1}, std::tuple{900, 700, 3}})
    ClickWith(Main, X, Y, Button);
  const ::Window River = WaitFor(Dialog, 10s);
  ASSERT_NE(River, 0u) << "Space on the palette's Add started no river";
  std::this_thread::sleep_for(500ms);
  Screenshot(River, "pluvex-window-pane-4-river-dialog");

  // Finish, "Fix now", and the point's conductance and stage, for each of
  // the three points.
  for (int Point = 1; Point <= 3; ++Point) {
    SCOPED_TRACE("point " + std::to_string(Point));
    RealKey(Peer, XK_Return);
    const ::Window Checker =
        WaitFor([&] { return WindowTitled(Peer, "River / Plume data checker"); }, 10s);
    ASSERT_NE(Checker, 0u) << "Finish found no point to fix";
    RealKey(Peer, XK_Return);
    ASSERT_NE(
        WaitFor([&] { return WindowTitled(Peer, "River / Plume data checker") ? 0 : River; }, 10s),
        0u)
        << "Enter did not answer the checker";
    const std::string Shot = "pluvex-window-pane-5-point-" + std::to_string(Point);
    ASSERT_TRUE(After(XK_5, {}, River, TableChanged, Shot + "-conductance"))
        << "the conductance typed after \"Fix now\" did not reach the table";
    ASSERT_TRUE(After(XK_Tab, {}, River, TableChanged, Shot + "-tab"));
    ASSERT_TRUE(After(XK_7, {}, River, TableChanged, Shot + "-stage"))
        << "the stage typed did not reach the table";
    ASSERT_TRUE(After(XK_Return, {}, River, TableChanged, Shot + "-stored"));
  }
  RealKey(Peer, XK_Return);
  EXPECT_NE(
      WaitFor(
          [&] { return WindowTitled(Peer, "River / Plume data checker") || Dialog() ? 0 : Main; },
          10s),
      0u)
      << "Finish did not take the fixed table";
  EXPECT_TRUE(Pluvex->Running());
}

// ---- Every dialog of the menus, as it opens ---------------------------------------

// The commands that are not opened here, or open no dialog, and why.
struct LeftOutCommand {
  const char *Name;
  const char *Reason;
};
const LeftOutCommand LeftOutCommands[] = {
    {"File > New", "replaces the open project the other commands work on (the project-files "
                   "test takes its road)"},
    {"File > Close", "closes the project the other commands work on (the project-files test "
                     "takes its road)"},
    {"File > RemoveDFXoverlay", "removes the overlay, no dialog"},
    {"File > Save", "saves the project under its name, no dialog"},
    {"File > Recent File", "disabled: the list of recent files is empty"},
    {"File > Exit", "ends the program"},
    {"Edit > Copy", "copies the map to the clipboard, no dialog"},
    {"View > Toolbar", "shows or hides the tool bar, no dialog"},
    {"View > Status Bar", "shows or hides the status bar, no dialog"},
    {"Flow inputs > Wells...", "shows the wells' palette in the main window (a pane: F6)"},
    {"Flow inputs > Boundary conditions... > No Flow / Bedrock...",
     "shows the no-flow palette in the main window (a pane: F6)"},
    {"Flow inputs > Boundary conditions... > Rivers...",
     "shows the rivers' palette in the main window (a pane: F6)"},
    {"Flow inputs > Boundary conditions... > Lakes...",
     "shows the lakes' palette in the main window (a pane: F6)"},
    {"Transport inputs.. > Select TRANSPORT inputs > Initial Conditions > Plume...",
     "shows the plumes' palette in the main window (a pane: F6)"},
    {"Transport inputs.. > Select TRANSPORT inputs > Initial Conditions > Resolve Duplicate "
     "Plume Specifcations...",
     "disabled: the example project has no plumes specified twice"},
    {"Transport inputs.. > Select TRANSPORT inputs > Boundary Conditions > Constant Concentration",
     "shows the constant concentrations' palette in the main window (a pane: F6)"},
    {"Transport inputs.. > Select TRANSPORT inputs > Concentration Compliance Pts...",
     "shows the monitor points' palette in the main window (a pane: F6)"},
    {"Results > Plot Flow.Results..",
     "disabled until a flow analysis has written its results (and it starts the engine)"},
    {"Results > Plot Plume Concs.",
     "disabled until a transport analysis has written its results (and it starts the engine)"},
    {"Results > Plot Mass.Results", "disabled until a transport analysis has written its results"},
    {"Results > Concentration vs Time",
     "disabled until a transport analysis has written its results"},
    {"Help > Help Topics", "shows the help, no dialog"},
};

// Whether a picture shows a focus rectangle: a dotted line, black on every
// second pixel of 16.
bool ShowsFocusRectangle(const gdi::Surface &P) {
  const gdi::COLORREF Black = gdi::RGB(0, 0, 0);
  for (int Y = 0; Y < P.Height(); ++Y)
    for (int X = 0; X + 16 < P.Width(); ++X) {
      bool Dotted = true;
      for (int K = 0; K < 8 && Dotted; ++K)
        Dotted = P.Pixel(X + 2 * K, Y) == Black && P.Pixel(X + 2 * K + 1, Y) != Black;
      if (Dotted)
        return true;
    }
  return false;
}

const LeftOutCommand *LeftOut(const std::string &Name) {
  for (const LeftOutCommand &L : LeftOutCommands)
    if (Name == L.Name)
      return &L;
  return nullptr;
}

// Each command of the menus opened by its keys: a dialog it opens shows its
// focus on a shown, enabled control as it opens, a field's text selected
// whole. Seen in its pictures: Tab moves a focus that shows (the picture
// changes; a dialog of one control shows its focus rectangle), and
// Shift+Tab then gives back the picture the dialog opened with; it does
// not after a focus on a hidden control (Shift+Tab goes to the last
// control) or in a field whose text was not selected (the keys select
// it). Escape closes the dialog (boxes on the way are answered by Escape
// or Enter). A command that opens no dialog is a row of LeftOutCommands
// with its reason.
TEST_F(PluvexCommandsWindow, EveryDialogOfTheMenusOpensWithItsFocusShown) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  std::vector<std::string> Faults;
  for (const LeftOutCommand &L : LeftOutCommands) {
    bool Found = false;
    for (const MenuCommandPath &Command : MenuCommands())
      Found = Found || Command.Name == L.Name;
    if (!Found)
      Faults.push_back(std::string(L.Name) + ": left out, but the menus have no such command");
  }
  auto Others = [&] {
    std::vector<::Window> Found;
    for (const TopLevel &W : TopLevels(Peer))
      if (W.Id != Main)
        Found.push_back(W.Id);
    return Found;
  };
  // Back to the main window alone: Escape, then Enter, until nothing else
  // is up.
  auto CloseAll = [&] {
    for (int Try = 0; Try < 8 && !Others().empty(); ++Try) {
      RealKey(Peer, Try % 2 ? XK_Return : XK_Escape);
      Settle();
    }
    return Others().empty();
  };
  for (const MenuCommandPath &Command : MenuCommands()) {
    SCOPED_TRACE(Command.Name);
    if (LeftOut(Command.Name))
      continue;
    ASSERT_NE(WaitFor([&] { return FocusedWindow(Peer) == Main ? Main : ::Window(0); }, 30s), 0u)
        << "the main window does not have the keyboard";
    TypeMenuKeys(Peer, Command);
    Settle();
    Settle();
    ::Window Dialog = 0;
    for (const TopLevel &W : TopLevels(Peer))
      if (W.Id != Main && !W.OverrideRedirect)
        Dialog = W.Id;
    if (!Dialog) {
      Faults.push_back(Command.Name + ": its keys opened no dialog, and it is no row of "
                                      "LeftOutCommands");
      CloseAll();
      continue;
    }
    const std::optional<gdi::Surface> Opened = WindowPicture(Peer, Dialog);
    RealKey(Peer, XK_Tab);
    Settle();
    const std::optional<gdi::Surface> Tabbed = WindowPicture(Peer, Dialog);
    RealKey(Peer, XK_Tab, {XK_Shift_L});
    Settle();
    const std::optional<gdi::Surface> Back = WindowPicture(Peer, Dialog);
    std::string Shot = "pluvex-window-opens-" + Command.Name;
    for (char &C : Shot)
      if (!std::isalnum(static_cast<unsigned char>(C)) && C != '-')
        C = '-';
    if (Opened && Tabbed && Back) {
      std::string Error;
      SaveScreenshot(*Opened, Shot, &Error);
      // A dialog with one control (a box's OK) keeps its focus on Tab.
      if (Differing(*Opened, *Tabbed) == 0 && !ShowsFocusRectangle(*Opened))
        Faults.push_back(Command.Name + ": no focus shows in the dialog: see " + Shot);
      else if (Differing(*Opened, *Back) != 0)
        Faults.push_back(Command.Name +
                         ": Tab, then Shift+Tab do not give back the dialog as it "
                         "opened (its focus was not on a shown control, or its "
                         "field's text was not selected whole): see " +
                         Shot);
    } else {
      Faults.push_back(Command.Name + ": the dialog went before its pictures were taken");
    }
    if (!CloseAll())
      Faults.push_back(Command.Name + ": Escape and Enter do not close what it opened");
  }
  std::string Report;
  for (const std::string &F : Faults)
    Report += "  " + F + "\n";
  EXPECT_TRUE(Faults.empty()) << Faults.size() << " faults:\n" << Report;
  EXPECT_TRUE(Pluvex->Running());
}

} // namespace
