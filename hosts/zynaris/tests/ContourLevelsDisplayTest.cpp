// Field > Contour Levels... in a real window: on a private X server (Xvfb)
// the user opens the Field menu with Alt+I, chooses Contour Levels..., goes
// to New Levels... with Tab and Space, types a number of levels between the
// shown minimum and maximum and presses Enter for OK; the heads are drawn
// again with the new levels.
// Screenshots of the dialogs and of the plot before and after go to
// ${ZYN_BUILD_DIR}/screenshots. GoogleTest and the drawing surfaces before
// Xlib, whose macros (None, Status) clash with their names.
#include <gtest/gtest.h>

#include "PlotPicture.h"
#include "ZynarisWindowTest.h"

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

using ContourLevelsDisplayTest = zynaristest::ZynarisWindowTest;

TEST_F(ContourLevelsDisplayTest, NewLevelsTypedInTheRangeDialogRedrawTheHeads) {
  std::optional<gdi::Surface> Start = KeepPlotShown("zynaris-contour-levels-1-start");
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";

  const ::Window Panel = OpenFromMenu({XK_i, XK_o}, "Contour Levels");
  ASSERT_NE(Panel, 0u) << "Contour Levels... showed no panel";
  std::optional<gdi::Surface> Listed = KeepResting(Panel, "zynaris-contour-levels-2-panel");
  ASSERT_TRUE(Listed.has_value());
  // From the level list: Remove, Add Level, the level field, Reset Levels,
  // New Levels.
  for (int Step = 0; Step < 5; ++Step)
    Key(Panel, XK_Tab);
  Key(Panel, XK_space);
  const ::Window Range = Shown("Enter Contour Level Range");
  ASSERT_NE(Range, 0u) << "New Levels... showed no range dialog";
  // From the first distribution: Minimum, Maximum, Number of Levels.
  for (int Step = 0; Step < 3; ++Step)
    Key(Range, XK_Tab);
  Key(Range, XK_3);
  std::optional<gdi::Surface> Asked = KeepResting(Range, "zynaris-contour-levels-3-range");
  ASSERT_TRUE(Asked.has_value());
  Key(Range, XK_Return);
  EXPECT_TRUE(Closed("Enter Contour Level Range")) << "OK did not close the range dialog";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  // The panel closed, the plot redrawn in full.
  EXPECT_TRUE(CloseAndRedraw(Panel, "Contour Levels"));
  std::optional<gdi::Surface> Redrawn = PlotBecomes(
      [&](const gdi::Surface &P) {
        return ReadPlotPicture(P).Blue > 200 && Differing(P, *Start) > 500;
      },
      "zynaris-contour-levels-4-new-levels", "zynaris-contour-levels-4-unchanged");
  ASSERT_TRUE(Redrawn.has_value()) << "the plot was not drawn with the new levels";

  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
