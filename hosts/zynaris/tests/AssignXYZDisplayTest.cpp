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

#include <algorithm>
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

// The most contour lines that one of three lines across the plot's blue
// box (Across), or down it, meets (at a quarter, a half and three quarters
// of the box; labels break some lines): the example's lines run up and down
// the plot, so a line across meets them all; with the axes swapped they run
// across.
int LinesMet(const gdi::Surface &P, bool Across) {
  const plottest::PlotPicture Plot = ReadPlotPicture(P);
  const int Steps = Across ? Plot.BoxWidth() : Plot.BoxHeight();
  int Most = 0;
  for (int Quarter = 1; Quarter <= 3; ++Quarter) {
    int Met = 0;
    bool In = false;
    for (int I = 0; I < Steps; ++I) {
      const int X = Across ? Plot.Left + I : Plot.Left + Plot.BoxWidth() * Quarter / 4;
      const int Y = Across ? Plot.Top + Plot.BoxHeight() * Quarter / 4 : Plot.Top + I;
      const gdi::COLORREF C = P.Pixel(X, Y);
      const bool Blue =
          gdi::GetBValue(C) >= 160 && gdi::GetRValue(C) < 64 && gdi::GetGValue(C) < 64;
      Met += Blue && !In;
      In = Blue;
    }
    Most = std::max(Most, Met);
  }
  return Most;
}
bool LinesRunUpAndDown(const gdi::Surface &P) {
  return LinesMet(P, true) > 2 * LinesMet(P, false);
}

TEST_F(AssignXYZDisplayTest, SwappedAxisVariablesRedrawThePlotTransposed) {
  std::optional<gdi::Surface> Start = KeepPlotShown("zynaris-assign-xyz-1-start");
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  ASSERT_TRUE(LinesRunUpAndDown(*Start));

  const ::Window Dialog = OpenFromMenu({XK_a, XK_a}, "Select Variables");
  ASSERT_NE(Dialog, 0u) << "Assign XYZ... showed no dialog";
  // X: the second variable; Tab; Y: the first. The lists stay closed.
  Key(Dialog, XK_Down);
  Key(Dialog, XK_Tab);
  Key(Dialog, XK_Up);
  std::optional<gdi::Surface> Asked = KeepResting(Dialog, "zynaris-assign-xyz-2-dialog");
  ASSERT_TRUE(Asked.has_value());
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
        return ReadPlotPicture(P).Blue > 2000 && LinesMet(P, false) > 2 * LinesMet(P, true);
      },
      "zynaris-assign-xyz-4-redrawn", "zynaris-assign-xyz-4-not-swapped");
  ASSERT_TRUE(Swapped.has_value()) << "the contours did not come back over the swapped axes";

  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
