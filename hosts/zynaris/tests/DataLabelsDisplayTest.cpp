// Style > Data Labels... in a real window: on a private X server (Xvfb) the
// user opens the Style menu with Alt+S, chooses Data Labels..., clicks "Show
// Node Labels" and closes the panel; the heads are drawn again with a label
// at every node. Screenshots of the panel and of the plot before and after
// go to ${ZYN_BUILD_DIR}/screenshots. GoogleTest and the drawing surfaces
// before Xlib, whose macros (None, Status) clash with their names.
#include <gtest/gtest.h>

#include "PlotPicture.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

using namespace displaytest;
using plottest::ReadPlotPicture;
using namespace std::chrono_literals;

using DataLabelsDisplayTest = zynaristest::ZynarisWindowTest;

TEST_F(DataLabelsDisplayTest, NodeLabelsSwitchedOnInThePanelAreDrawn) {
  std::optional<gdi::Surface> Start =
      RestingPicture(Main, [](const gdi::Surface &P) { return ReadPlotPicture(P).Blue > 2000; });
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  Keep(*Start, "zynaris-data-labels-1-start");

  Key(Main, XK_s, Mod1Mask);
  Key(Main, XK_d);
  const ::Window Panel = WaitFor([&] { return WindowTitled(Peer, "Data Labels"); }, 10s);
  ASSERT_NE(Panel, 0u) << "Data Labels... showed no panel";
  // "Show Node Labels" of the field group, at the panel's top left (dialog
  // units 6 x 13 per 4 x 8 pixels in MS Sans Serif 8).
  Click(Panel, 30, 16);
  std::optional<gdi::Surface> Shown =
      RestingPicture(Panel, [](const gdi::Surface &) { return true; });
  ASSERT_TRUE(Shown.has_value());
  Keep(*Shown, "zynaris-data-labels-2-panel");
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  SendClose(Peer, Panel);
  EXPECT_NE(WaitFor([&] { return WindowTitled(Peer, "Data Labels") ? 0 : Main; }, 10s), 0u);
  Key(Main, XK_r, ControlMask);
  std::optional<gdi::Surface> Labelled = RestingPicture(
      Main, [&](const gdi::Surface &P) { return Differing(P, *Start) > 2000; });
  if (!Labelled)
    if (std::optional<gdi::Surface> Now = WindowPicture(Peer, Main))
      Keep(*Now, "zynaris-data-labels-3-unchanged");
  ASSERT_TRUE(Labelled.has_value()) << "the plot was not drawn with node labels";
  Keep(*Labelled, "zynaris-data-labels-3-labelled");

  std::optional<int> Ended;
  for (int Try = 0; Try < 20 && !Ended; ++Try) {
    if (::Window Question = WindowTitled(Peer, "Question"))
      SendKey(Peer, Question, XK_Return);
    else
      SendKey(Peer, Main, XK_q, ControlMask);
    Ended = Zynaris->WaitForExit(std::chrono::seconds(1));
  }
  EXPECT_EQ(Ended, std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
