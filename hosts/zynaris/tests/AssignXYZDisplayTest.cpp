// Axis > Assign XYZ... in a real window: on a private X server (Xvfb) the
// user opens the Axis menu with Alt+A, chooses Assign XYZ..., swaps the X
// and Y variables with the keyboard (F4, an arrow, Enter in each list) and
// presses Enter for OK; the flow plot is drawn again with its axes swapped
// (at once as a mesh, in full after View > Redraw).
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
  std::optional<gdi::Surface> Start =
      RestingPicture(Main, [](const gdi::Surface &P) { return ReadPlotPicture(P).Blue > 2000; });
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  Keep(*Start, "zynaris-assign-xyz-1-start");

  Key(Main, XK_a, Mod1Mask);
  Key(Main, XK_a);
  const ::Window Dialog = WaitFor([&] { return WindowTitled(Peer, "Select Variables"); }, 10s);
  ASSERT_NE(Dialog, 0u) << "Assign XYZ... showed no dialog";
  // X: the second variable; Tab; Y: the first.
  Key(Dialog, XK_F4);
  Key(Dialog, XK_Down);
  Key(Dialog, XK_Return);
  Key(Dialog, XK_Tab);
  Key(Dialog, XK_F4);
  Key(Dialog, XK_Up);
  Key(Dialog, XK_Return);
  std::optional<gdi::Surface> Asked =
      RestingPicture(Dialog, [](const gdi::Surface &) { return true; });
  ASSERT_TRUE(Asked.has_value());
  Keep(*Asked, "zynaris-assign-xyz-2-dialog");
  Key(Dialog, XK_Return);
  EXPECT_NE(WaitFor([&] { return WindowTitled(Peer, "Select Variables") ? 0 : Main; }, 10s), 0u)
      << "OK did not close the dialog";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  // The assignment redraws at once without full drawing (the mesh); View >
  // Redraw (Ctrl+R) draws the contours again, now over swapped axes.
  std::optional<gdi::Surface> Assigned =
      RestingPicture(Main, [&](const gdi::Surface &P) { return Differing(P, *Start) > 2000; });
  ASSERT_TRUE(Assigned.has_value()) << "the plot was not drawn again";
  Keep(*Assigned, "zynaris-assign-xyz-3-assigned");
  Key(Main, XK_r, ControlMask);
  std::optional<gdi::Surface> Swapped = RestingPicture(Main, [&](const gdi::Surface &P) {
    return ReadPlotPicture(P).Blue > 2000 && Differing(P, *Start) > 2000;
  });
  if (!Swapped)
    if (std::optional<gdi::Surface> Now = WindowPicture(Peer, Main))
      Keep(*Now, "zynaris-assign-xyz-4-not-swapped");
  ASSERT_TRUE(Swapped.has_value()) << "the contours did not come back over the swapped axes";
  Keep(*Swapped, "zynaris-assign-xyz-4-redrawn");

  std::optional<int> Ended;
  for (int Try = 0; Try < 20 && !Ended; ++Try) {
    if (::Window Asked = WindowTitled(Peer, "Question"))
      SendKey(Peer, Asked, XK_Return);
    else
      SendKey(Peer, Main, XK_q, ControlMask);
    Ended = Zynaris->WaitForExit(std::chrono::seconds(1));
  }
  EXPECT_EQ(Ended, std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
