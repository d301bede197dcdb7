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
using namespace std::chrono_literals;

using DataLabelsDisplayTest = zynaristest::ZynarisWindowTest;

TEST_F(DataLabelsDisplayTest, NodeLabelsSwitchedOnInThePanelAreDrawn) {
  std::optional<gdi::Surface> Start = KeepPlotShown("zynaris-data-labels-1-start");
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";

  const ::Window Panel = OpenFromMenu({XK_s, XK_d}, "Data Labels");
  ASSERT_NE(Panel, 0u) << "Data Labels... showed no panel";
  // "Show Node Labels" of the field group, at the panel's top left (dialog
  // units 6 x 13 per 4 x 8 pixels in MS Sans Serif 8).
  Click(Panel, 30, 16);
  std::optional<gdi::Surface> Shown = KeepResting(Panel, "zynaris-data-labels-2-panel");
  ASSERT_TRUE(Shown.has_value());
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  EXPECT_TRUE(CloseAndRedraw(Panel, "Data Labels"));
  std::optional<gdi::Surface> Labelled = PlotDiffersFrom(
      *Start, 2000, "zynaris-data-labels-3-labelled", "zynaris-data-labels-3-unchanged");
  ASSERT_TRUE(Labelled.has_value()) << "the plot was not drawn with node labels";

  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
