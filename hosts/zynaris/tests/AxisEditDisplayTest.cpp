// Axis > Edit... in a real window: on a private X server (Xvfb) the user
// opens the Axis menu with Alt+A, chooses Edit..., moves from the Min field
// clicks the Max field of the Range page, types a smaller X maximum, leaves
// the field with a click in another and closes the sheet with Escape; the plot is
// drawn again over the narrower X range. Screenshots of the sheet and of
// the plot before and after go to ${ZYN_BUILD_DIR}/screenshots. The engine
// then quits with the sheet opened again. GoogleTest
// and the drawing surfaces before Xlib, whose macros (None, Status) clash
// with their names.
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

using AxisEditDisplayTest = zynaristest::ZynarisWindowTest;

TEST_F(AxisEditDisplayTest, ASmallerXMaximumNarrowsThePlot) {
  std::optional<gdi::Surface> Start = PlotShown();
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  Keep(*Start, "zynaris-axis-edit-1-start");

  ChooseFromMenu({XK_a, XK_e});
  const ::Window Sheet = Shown("Edit Axis");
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
  std::optional<gdi::Surface> Typed = RestingPicture(Sheet);
  ASSERT_TRUE(Typed.has_value());
  Keep(*Typed, "zynaris-axis-edit-2-sheet");
  Key(Sheet, XK_Escape);
  EXPECT_TRUE(Closed("Edit Axis")) << "Escape did not close the sheet";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  std::optional<gdi::Surface> Narrowed = PlotBecomes(
      [&](const gdi::Surface &P) {
        return ReadPlotPicture(P).Blue > 2000 && Differing(P, *Start) > 2000;
      },
      "zynaris-axis-edit-3-not-narrowed");
  ASSERT_TRUE(Narrowed.has_value()) << "the plot was not drawn over the narrower X range";
  Keep(*Narrowed, "zynaris-axis-edit-3-narrowed");

  // The engine quits with the sheet open: the sheet goes with its window.
  ChooseFromMenu({XK_a, XK_e});
  ASSERT_NE(Shown("Edit Axis"), 0u) << "Axis > Edit... did not open the sheet again";
  std::optional<int> Ended = Quit();
  std::string Windows;
  for (const TopLevel &W : TopLevels(Peer))
    Windows += "'" + W.Name + "' ";
  EXPECT_EQ(Ended, std::optional<int>(0)) << Windows << Zynaris->Output();
}

} // namespace
