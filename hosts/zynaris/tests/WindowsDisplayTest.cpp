// zynaris's windows in a real window on a private X server (Xvfb), driven
// with X events as a user drives them: in a mouse mode the status line's
// coordinate panes follow the pointer over the plot; File > Open Layout
// (Ctrl+O) holds the main window, whose menus then open neither to a click
// nor to a key, and Escape given to the main window closes the dialog in
// front; the Quick Edit palette stays above the main window when the plot is
// clicked; Edit > Copy Layout to Clipboard gives other programs the plot as
// a PNG picture; and Tab in Axis > Edit... walks into the Range page's
// fields; after a click on the plot or on the sidebar, Alt and a letter and
// F10 open the main window's menus. Screenshots of the steps go to
// ${ZYN_BUILD_DIR}/screenshots.
// GoogleTest and the drawing surfaces before Xlib, whose macros (None,
// Status) clash with their names.
#include <gtest/gtest.h>

#include "PlotPicture.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {
namespace windows_display {

using namespace displaytest;
using plottest::ReadPlotPicture;
using namespace std::chrono_literals;

// The status bar runs along the bottom of the main window, 20 pixels high;
// its last two panes (100 pixels each, 2 apart) hold the coordinates.
constexpr int StatusHeight = 20, CoordinatePanes = 204;

// Dark (text) pixels of the coordinate panes, with the panes' pixels.
struct Panes {
  long Dark = 0;
  std::vector<gdi::COLORREF> Pixels;
};
Panes CoordinatePanesOf(const gdi::Surface &P) {
  Panes Found;
  for (int Y = P.Height() - StatusHeight + 2; Y < P.Height(); ++Y)
    for (int X = P.Width() - CoordinatePanes; X < P.Width(); ++X) {
      const gdi::COLORREF C = P.Pixel(X, Y);
      Found.Pixels.push_back(C);
      Found.Dark += gdi::GetRValue(C) < 64 && gdi::GetGValue(C) < 64 && gdi::GetBValue(C) < 64;
    }
  return Found;
}

class WindowsDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  // The pointer moved to (X, Y) of the main window with no button held.
  void MoveTo(int X, int Y) {
    XEvent Event{};
    XMotionEvent &M = Event.xmotion;
    M.type = MotionNotify, M.display = Peer, M.window = Main, M.root = DefaultRootWindow(Peer);
    M.x = M.x_root = X, M.y = M.y_root = Y, M.same_screen = True;
    M.time = Clock += 50;
    XSendEvent(Peer, Main, True, PointerMotionMask, &Event);
    XSync(Peer, False);
    Settle();
  }

  // Whether a menu (a window the program places itself, past any window
  // manager) is up once zynaris has handled what it was sent; Escape closes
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
    Settle();
    return Menu != 0;
  }
};

// Style > Add Polyline (Alt+S, L), then the pointer over the plot: the
// coordinate panes show the grid position, and another position when the
// pointer moves on.
TEST_F(WindowsDisplayTest, TheStatusLineShowsTheCoordinatesUnderThePointer) {
  std::optional<gdi::Surface> Start = PlotShown();
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  const plottest::PlotPicture Plot = ReadPlotPicture(*Start);
  const int X = (Plot.Left + Plot.Right) / 2, Y = (Plot.Top + Plot.Bottom) / 2;
  ChooseFromMenu({XK_s, XK_l});
  MoveTo(X, Y);
  std::optional<gdi::Surface> First =
      RestingPicture(Main, [](const gdi::Surface &P) { return CoordinatePanesOf(P).Dark > 20; });
  ASSERT_TRUE(First.has_value()) << "no coordinates on the status line";
  Keep(*First, "zynaris-status-coordinates-1");
  MoveTo(X + 60, Y - 40);
  const Panes Before = CoordinatePanesOf(*First);
  std::optional<gdi::Surface> Second = PlotBecomes(
      [&](const gdi::Surface &P) { return CoordinatePanesOf(P).Pixels != Before.Pixels; },
      "zynaris-status-coordinates-2", "zynaris-status-coordinates-2-unchanged");
  ASSERT_TRUE(Second.has_value()) << "the coordinates did not follow the pointer";
  EXPECT_GT(CoordinatePanesOf(*Second).Dark, 20);
  Key(Main, XK_Escape);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// A click on the plot, on "Redraw\All" or on the Mesh box gives that
// window the keyboard focus; Alt+D and F10 open the main window's menus all
// the same.
TEST_F(WindowsDisplayTest, MenuKeysOpenTheMenusAfterAClickOnThePlotOrTheSidebar) {
  std::optional<gdi::Surface> Start = PlotShown();
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  const plottest::PlotPicture Plot = ReadPlotPicture(*Start);
  const int PlotX = (Plot.Left + Plot.Right) / 2, PlotY = (Plot.Top + Plot.Bottom) / 2;
  struct Step {
    int X, Y;
    KeySym Sym;
    unsigned State;
    const char *What;
  };
  // "Redraw\All" lies 2 dialog units across and 94 down in the sidebar
  // under the 20-pixel menu bar, the Mesh box at the head of the layer rows
  // (6 x 13 pixels per 4 x 8 units).
  for (const Step &S :
       {Step{PlotX, PlotY, XK_d, Mod1Mask, "Alt+D after a click on the plot"},
        Step{PlotX, PlotY, XK_F10, 0, "F10 after a click on the plot"},
        Step{28, 20 + 169, XK_F10, 0, "F10 after a click on Redraw All"},
        Step{36, 20 + 42 + 8, XK_d, Mod1Mask, "Alt+D after a click on the Mesh box"}}) {
    Click(Main, S.X, S.Y);
    // A key typed while the plot is drawn stops the drawing instead.
    if (S.X != PlotX)
      RestingPicture(Main);
    Key(Main, S.Sym, S.State);
    EXPECT_TRUE(MenuOpens()) << S.What << " opened no menu";
  }
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// File > Open Layout (Ctrl+O) is modal: the main window's File menu opens
// neither to a click on its title nor to Alt+E; a click on the plot leaves
// the dialog in front, and Escape given to the main window reaches it.
// Once it is gone the menu opens again.
TEST_F(WindowsDisplayTest, OpenLayoutHoldsTheMainWindowsMenusAndKeys) {
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  Key(Main, XK_o, ControlMask);
  const ::Window Open = Shown("Open Layout");
  ASSERT_NE(Open, 0u) << "Ctrl+O showed no dialog";
  Settle();
  Click(Main, 12, 9); // the File menu's title
  EXPECT_FALSE(MenuOpens()) << "a click opened the main window's menu";
  Key(Main, XK_e, Mod1Mask);
  EXPECT_FALSE(MenuOpens()) << "Alt+E opened the main window's menu";
  EXPECT_EQ(WindowTitled(Peer, "Select All"), 0u);
  Click(Main, 500, 400);
  Settle();
  EXPECT_GT(StackingPlace(Peer, Open), StackingPlace(Peer, Main))
      << "the dialog went behind the main window";
  if (std::optional<gdi::Surface> Screen = WindowPicture(Peer, DefaultRootWindow(Peer)))
    Keep(*Screen, "zynaris-open-layout-held");
  Key(Main, XK_Escape);
  EXPECT_TRUE(Closed("Open Layout")) << "Escape did not reach the dialog";
  Click(Main, 12, 9);
  EXPECT_TRUE(MenuOpens()) << "the File menu does not open once the dialog is gone";
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// The Quick Edit palette, opened by the macro, stays above the main window
// when the user clicks the plot, twice.
class PaletteDisplayTest : public WindowsDisplayTest {
protected:
  void PrepareFolder(const std::filesystem::path &Folder) override {
    std::ofstream(Folder / "TEMP" / "flow-lin.mcr", std::ios::app) << "$!LAUNCHDIALOG QUICKEDIT\n";
  }
};

TEST_F(PaletteDisplayTest, TheQuickEditPaletteStaysAboveThePlotWhenItIsClicked) {
  const ::Window Palette = Shown("Quick Edit");
  ASSERT_NE(Palette, 0u) << "the macro opened no palette\n" << Zynaris->Output();
  std::optional<gdi::Surface> Start = PlotShown();
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  const plottest::PlotPicture Plot = ReadPlotPicture(*Start);
  for (int Round = 0; Round < 2; ++Round) {
    Click(Main, (Plot.Left + Plot.Right) / 2 + 20 * Round, (Plot.Top + Plot.Bottom) / 2);
    Settle();
    EXPECT_GT(StackingPlace(Peer, Palette), StackingPlace(Peer, Main))
        << "the palette went behind the main window at click " << Round + 1;
  }
  if (std::optional<gdi::Surface> Screen = WindowPicture(Peer, DefaultRootWindow(Peer)))
    Keep(*Screen, "zynaris-palette-above");
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// Edit > Copy Layout to Clipboard (Alt+E, L): another program reads the
// plot from the clipboard as a PNG picture with the contours in it.
TEST_F(WindowsDisplayTest, CopyLayoutGivesOtherProgramsThePlotAsPng) {
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  ChooseFromMenu({XK_e, XK_l});
  const std::optional<gdi::Surface> Copied = ClipboardPng(Peer, 20s);
  ASSERT_TRUE(Copied) << "the layout is not offered as a PNG picture";
  Keep(*Copied, "zynaris-copied-layout");
  EXPECT_GT(ReadPlotPicture(*Copied).Blue, 2000) << "no contours in the copied picture";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// A zone made by a quick macro (played from the Quick Macro Panel by
// Space) leaves Redraw pending. Copy Layout to Clipboard then offers other
// programs the page as it is now, with the new zone's (green) mesh as a copy
// made after Redraw (Ctrl+R) has it, not the screen's older picture without
// it. (Contour labels may sit elsewhere in each drawing: the two are not
// compared pixel by pixel.)
class PendingRedrawDisplayTest : public WindowsDisplayTest {
protected:
  void PrepareFolder(const std::filesystem::path &Folder) override {
    std::ofstream(Folder / "TEMP" / "flow-lin.mcr", std::ios::app)
        << "$!MACROFUNCTION NAME = \"Zone\" SHOWINMACROPANEL = TRUE\n"
           "$!FIELDLAYERS SHOWMESH = YES\n"
           "$!CREATERECTANGULARZONE IMAX = 11 JMAX = 11 X1 = 200 Y1 = 200 X2 = 1800 Y2 = 1800\n"
           "$!ENDMACROFUNCTION\n";
  }
};

TEST_F(PendingRedrawDisplayTest, CopyLayoutOffersThePageAsItIsWhileARedrawIsPending) {
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  ASSERT_NE(OpenByKeys({XK_t, XK_q}, "Quick Macro Panel"), 0u) << "Alt+T, Q showed no panel";
  Settle();
  Type(XK_space);
  Settle();
  Type(XK_Escape);
  EXPECT_TRUE(Closed("Quick Macro Panel")) << "Escape did not close the panel";
  ChooseFromMenu({XK_e, XK_l});
  const std::optional<gdi::Surface> Pending = ClipboardPng(Peer, 20s);
  ASSERT_TRUE(Pending) << "the layout is not offered as a PNG picture";
  Keep(*Pending, "zynaris-copied-layout-pending");
  Key(Main, XK_r, ControlMask);
  Settle();
  ChooseFromMenu({XK_e, XK_l});
  Settle();
  const std::optional<gdi::Surface> Redrawn = ClipboardPng(Peer, 20s);
  ASSERT_TRUE(Redrawn) << "the layout is not offered after the redraw";
  Keep(*Redrawn, "zynaris-copied-layout-redrawn");
  const auto Green = [](const gdi::Surface &Picture) {
    long Count = 0;
    for (int Y = 0; Y < Picture.Height(); ++Y)
      for (int X = 0; X < Picture.Width(); ++X) {
        const gdi::COLORREF C = Picture.Pixel(X, Y);
        Count += gdi::GetGValue(C) >= 160 && gdi::GetRValue(C) < 64 && gdi::GetBValue(C) < 64;
      }
    return Count;
  };
  const long AfterRedraw = Green(*Redrawn);
  ASSERT_GT(AfterRedraw, 1000) << "the new zone's mesh is not drawn after the redraw";
  EXPECT_GT(Green(*Pending), AfterRedraw * 9 / 10)
      << "the copy made while Redraw was pending misses the new zone";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// Axis > Edit... (Alt+A, E) with the keyboard: from the Range page's Min
// field Tab goes on to Max, whose text the typed maximum replaces; Tab on
// leaves it, which takes the value, and the plot is drawn again over the
// narrower X range once Escape closes the sheet.
TEST_F(WindowsDisplayTest, TabMovesThroughTheFieldsOfTheAxisSheet) {
  std::optional<gdi::Surface> Start = PlotShown();
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  const ::Window Sheet = OpenFromMenu({XK_a, XK_e}, "Edit Axis");
  ASSERT_NE(Sheet, 0u) << "Axis > Edit... showed no sheet";
  // Independent axes (the example's keep the aspect ratio by widening Y
  // instead), then a click in Min.
  Click(Sheet, 242, 237);
  Click(Sheet, 110, 75);
  Key(Sheet, XK_Tab);
  for (KeySym Digit : {XK_1, XK_0, XK_0, XK_0})
    Key(Sheet, Digit);
  Key(Sheet, XK_Tab);
  if (std::optional<gdi::Surface> Typed = RestingPicture(Sheet))
    Keep(*Typed, "zynaris-axis-tab-sheet");
  Key(Sheet, XK_Escape);
  EXPECT_TRUE(Closed("Edit Axis")) << "Escape did not close the sheet";
  std::optional<gdi::Surface> Narrowed = PlotBecomes(
      [&](const gdi::Surface &P) {
        return ReadPlotPicture(P).Blue > 2000 && Differing(P, *Start) > 2000;
      },
      "zynaris-axis-tab-narrowed", "zynaris-axis-tab-not-narrowed");
  EXPECT_TRUE(Narrowed.has_value()) << "the maximum typed after Tab did not reach the plot";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// Data > Triangulate... with the example's zone chosen: Compute (Enter)
// reports its success in a box; once Enter has closed the box the keyboard
// is the dialog's again, and Escape typed there closes it.
TEST_F(WindowsDisplayTest, TheTriangulateDialogHasTheKeyboardAfterItsSuccessBox) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  const ::Window Dialog = OpenFromMenu({XK_d, XK_t}, "Triangulate");
  ASSERT_NE(Dialog, 0u) << "Triangulate... showed no dialog";
  Click(Dialog, 60, 32); // the zone in "Source Zone(s)"
  Key(Dialog, XK_Return);
  const ::Window Box = Shown("Information");
  ASSERT_NE(Box, 0u) << "Compute reported no success";
  Key(Box, XK_Return);
  ASSERT_TRUE(Closed("Information"));
  // Typed as on a keyboard: into the window that has the X input focus.
  Settle();
  RealKey(Peer, XK_Escape);
  EXPECT_TRUE(Closed("Triangulate")) << "Escape after the box did not reach the dialog";
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// Data > Create Zone > Rectangular...: Create (Enter) reports the new zone
// in a box; once Enter has closed the box the keyboard is the dialog's
// again, so Enter typed on the keyboard creates another. Shift+Tab typed as
// one chord (Shift down, Tab, Shift up) then moves the focus back as Tab
// with Shift held does.
TEST_F(WindowsDisplayTest, TheRectangularZoneDialogHasTheKeyboardAgainAfterItsBox) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  const ::Window Dialog = OpenFromMenu({XK_d, XK_c, XK_r}, "Create Rectangular Zone");
  ASSERT_NE(Dialog, 0u) << "Rectangular... showed no dialog";
  Key(Dialog, XK_Return);
  for (int Zone = 1; Zone <= 2; ++Zone) {
    const ::Window Box = Shown("Information");
    ASSERT_NE(Box, 0u) << (Zone == 1 ? "Create (Enter)" : "Enter after the box")
                       << " reported no new zone";
    Key(Box, XK_Return);
    ASSERT_TRUE(Closed("Information"));
    Settle();
    if (Zone == 1)
      RealKey(Peer, XK_Return);
  }
  for (int Step = 0; Step < 2; ++Step)
    Key(Dialog, XK_Tab, ShiftMask);
  const std::optional<gdi::Surface> Held = RestingPicture(Dialog);
  ASSERT_TRUE(Held.has_value());
  for (int Step = 0; Step < 2; ++Step)
    Key(Dialog, XK_Tab);
  for (int Step = 0; Step < 2; ++Step) {
    RealKey(Peer, XK_Tab, {XK_Shift_L});
    Settle();
  }
  const std::optional<gdi::Surface> Chord = RestingPicture(Dialog);
  ASSERT_TRUE(Chord.has_value());
  Keep(*Held, "zynaris-rectangular-zone-shift-tab");
  EXPECT_EQ(Differing(*Chord, *Held), 0) << "Shift+Tab as one chord went elsewhere";
  if (Differing(*Chord, *Held))
    Keep(*Chord, "zynaris-rectangular-zone-shift-tab-chord");
  EXPECT_TRUE(CloseAndRedraw(Dialog, "Create Rectangular Zone"));
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace windows_display
} // namespace
