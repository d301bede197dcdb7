// The Workspace and Help menus of the zynaris executable in a real window:
// on a private X server (Xvfb) the user opens the menus with Alt and a
// letter and chooses Fit all frames, Last View, Maximize Workarea and
// About Zynaris by their mnemonics; each does its work without an error
// box. Screenshots of each step go to ${ZYN_BUILD_DIR}/screenshots.
// GoogleTest and the drawing surfaces before Xlib, whose macros (None,
// Status) clash with their names.
#include <gtest/gtest.h>

#include "PlotPicture.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace displaytest;
using plottest::ReadPlotPicture;
using namespace std::chrono_literals;

// The engine's main window on a private X server, showing the flow plot.
class MenuDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  // Enter on each "Warning" or "Error" box up; TRUE when there was one.
  bool CloseBoxes() { return EnterOnWindowsTitled(Peer, {"Warning", "Error"}); }

  // Opens the popup of the menu bar with Alt+Popup and chooses the item
  // with mnemonic Item.
  void Choose(KeySym Popup, KeySym Item) {
    SendKey(Peer, Main, Popup, Mod1Mask);
    Settle();
    SendKey(Peer, Main, Item);
  }

  // TRUE when an error box came up within Seconds (it is closed).
  bool ErrorBoxWithin(int Seconds) {
    return WaitFor([&] { return WindowTitled(Peer, "Error"); }, std::chrono::seconds(Seconds)) !=
               0 &&
           CloseBoxes();
  }
};

TEST_F(MenuDisplayTest, WorkspaceViewsAndHelpAboutWorkFromTheMenus) {
  std::optional<gdi::Surface> Start = KeepPlotShown("zynaris-menu-1-start");
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  const int StartBlue = ReadPlotPicture(*Start).Blue;

  // Fit all frames: the paper view closes in on the frame; the page is
  // drawn again at the new scale, the plot a little larger.
  Choose(XK_w, XK_a);
  EXPECT_FALSE(ErrorBoxWithin(2)) << "Fit all frames reported an error";
  std::optional<gdi::Surface> Fitted = RestingPicture(Main, [&](const gdi::Surface &P) {
    return Differing(P, *Start) > 20000 && ReadPlotPicture(P).Blue > StartBlue;
  });
  ASSERT_TRUE(Fitted.has_value()) << "Fit all frames did not enlarge the plot";
  Keep(*Fitted, "zynaris-menu-2-fit-all-frames");

  // Last View: the page as it was.
  Choose(XK_w, XK_l);
  EXPECT_FALSE(ErrorBoxWithin(2)) << "Last View reported an error";
  std::optional<gdi::Surface> Back = RestingPicture(Main, [&](const gdi::Surface &P) {
    return Differing(P, *Fitted) > 20000 && Differing(P, *Start) < Differing(P, *Fitted) / 4;
  });
  ASSERT_TRUE(Back.has_value()) << "Last View did not return to the first view";
  Keep(*Back, "zynaris-menu-3-last-view");

  // Maximize Workarea: the plot alone over the main window until a key.
  Choose(XK_w, XK_m);
  const ::Window Maximized = Shown("Maximized WorkArea");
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
  Keep(*Alone, "zynaris-menu-4-maximized-workarea");
  EXPECT_GT(ReadPlotPicture(*Alone).Blue, 2000) << "no plot in the maximized window";
  SendKey(Peer, Maximized, XK_space);
  EXPECT_TRUE(Closed("Maximized WorkArea")) << "a key did not end the maximized view";

  // Help > About Zynaris: the About dialog, closed with Enter.
  Choose(XK_h, XK_z);
  const ::Window About = Shown("About Zynaris");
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
    Keep(*Dialog, "zynaris-menu-5-about");
  SendKey(Peer, About, XK_Return);
  EXPECT_TRUE(Closed("About Zynaris")) << "Enter did not close the About dialog";
  EXPECT_FALSE(ErrorBoxWithin(1));

  // Ctrl+Q and Enter end the engine with status 0.
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// Pixels of Picture in the colour of selected text (classic highlight,
// navy).
long SelectionPixels(const gdi::Surface &Picture) {
  long Count = 0;
  for (gdi::COLORREF P : Picture.Pixels())
    Count += P == gdi::RGB(0, 0, 128);
  return Count;
}

TEST_F(MenuDisplayTest, TheAboutBoxesCloseOnEscapeAndSelectNothing) {
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";

  Choose(XK_h, XK_z);
  const ::Window About = Shown("About Zynaris");
  ASSERT_NE(About, 0u) << "About Zynaris showed no dialog";
  Settle();
  SendKey(Peer, About, XK_Escape);
  EXPECT_TRUE(Closed("About Zynaris")) << "Escape did not close the About dialog";

  // About Add-Ons: its report is shown, not selected; Escape closes it.
  Choose(XK_h, XK_a);
  const ::Window AddOns = Shown("About Add-Ons");
  ASSERT_NE(AddOns, 0u) << "About Add-Ons showed no dialog";
  std::optional<gdi::Surface> Report = KeepResting(AddOns, "zynaris-menu-6-about-add-ons");
  ASSERT_TRUE(Report.has_value());
  EXPECT_LT(SelectionPixels(*Report), 20) << "the report opens selected";
  SendKey(Peer, AddOns, XK_Escape);
  EXPECT_TRUE(Closed("About Add-Ons")) << "Escape did not close About Add-Ons";
  EXPECT_FALSE(ErrorBoxWithin(1));

  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
