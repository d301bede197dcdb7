// Axis > Assign XYZ... in a real window: on a private X server (Xvfb) the
// user opens the Axis menu with Alt+A, chooses Assign XYZ..., swaps the X
// and Y variables with the arrow keys on the closed lists (Down in the
// first, Tab, Up in the second) and presses Enter for OK; the flow plot is
// drawn again with its axes swapped (at once as a mesh, in full after View
// > Redraw). (The lists dropped with F4 are chosen from in the Export
// test.)
// Screenshots of the dialog and of the plot before and after go to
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

using AssignXYZDisplayTest = zynaristest::ZynarisWindowTest;

TEST_F(AssignXYZDisplayTest, SwappedAxisVariablesRedrawThePlotTransposed) {
  std::optional<gdi::Surface> Start = PlotShown();
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  Keep(*Start, "zynaris-assign-xyz-1-start");

  ChooseFromMenu({XK_a, XK_a});
  const ::Window Dialog = Shown("Select Variables");
  ASSERT_NE(Dialog, 0u) << "Assign XYZ... showed no dialog";
  // X: the second variable; Tab; Y: the first. The lists stay closed.
  Key(Dialog, XK_Down);
  Key(Dialog, XK_Tab);
  Key(Dialog, XK_Up);
  std::optional<gdi::Surface> Asked = RestingPicture(Dialog);
  ASSERT_TRUE(Asked.has_value());
  Keep(*Asked, "zynaris-assign-xyz-2-dialog");
  Key(Dialog, XK_Return);
  EXPECT_TRUE(Closed("Select Variables")) << "OK did not close the dialog";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  // The assignment redraws at once without full drawing (the mesh); View >
  // Redraw (Ctrl+R) draws the contours again, now over swapped axes.
  std::optional<gdi::Surface> Assigned =
      RestingPicture(Main, [&](const gdi::Surface &P) { return Differing(P, *Start) > 2000; });
  ASSERT_TRUE(Assigned.has_value()) << "the plot was not drawn again";
  Keep(*Assigned, "zynaris-assign-xyz-3-assigned");
  Key(Main, XK_r, ControlMask);
  std::optional<gdi::Surface> Swapped = PlotBecomes(
      [&](const gdi::Surface &P) {
        return ReadPlotPicture(P).Blue > 2000 && Differing(P, *Start) > 2000;
      },
      "zynaris-assign-xyz-4-not-swapped");
  ASSERT_TRUE(Swapped.has_value()) << "the contours did not come back over the swapped axes";
  Keep(*Swapped, "zynaris-assign-xyz-4-redrawn");

  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
