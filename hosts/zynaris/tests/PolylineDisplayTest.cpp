// Style > Add Polyline in a real window: on a private X server (Xvfb) the
// user chooses the tool from the keyboard (Alt+S, L), clicks two points on
// the example's contour plot and moves on to a third. The segment placed
// shows beside the rubber band that follows the pointer; Escape ends the
// line and leaves the polyline drawn where it was entered. Screenshots of
// the steps go to ${ZYN_BUILD_DIR}/screenshots. GoogleTest and the drawing
// surfaces before Xlib, whose macros (None, Status) clash with their names.
#include <gtest/gtest.h>

#include "PlotPicture.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {
namespace polyline_display {

using namespace displaytest;
using plottest::ReadPlotPicture;
using namespace std::chrono_literals;

class PolylineDisplayTest : public zynaristest::ZynarisWindowTest {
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
};

// Pixels that differ between A and B in the box of 7 x 7 around (X, Y).
int ChangedAround(const gdi::Surface &A, const gdi::Surface &B, int X, int Y) {
  int Changed = 0;
  for (int DY = -3; DY <= 3; ++DY)
    for (int DX = -3; DX <= 3; ++DX)
      Changed += A.Pixel(X + DX, Y + DY) != B.Pixel(X + DX, Y + DY);
  return Changed;
}

TEST_F(PolylineDisplayTest, ThePlacedSegmentShowsWhileTheNextFollowsThePointer) {
  std::optional<gdi::Surface> Start = PlotShown();
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  const plottest::PlotPicture Plot = ReadPlotPicture(*Start);
  // Three corners of a square in the middle of the contours.
  const int Side = std::min(Plot.BoxWidth(), Plot.BoxHeight()) / 3;
  const int X1 = (Plot.Left + Plot.Right) / 2 - Side / 2,
            Y1 = (Plot.Top + Plot.Bottom) / 2 + Side / 2;
  const int X2 = X1 + Side, Y3 = Y1 - Side;

  ChooseFromMenu({XK_s, XK_l});
  MoveTo(X1, Y1);
  Click(Main, X1, Y1);
  Click(Main, X2, Y1);
  MoveTo(X2, Y3);
  std::optional<gdi::Surface> Entering = RestingPicture(
      Main, [&](const gdi::Surface &P) { return ChangedAround(*Start, P, X2, (Y1 + Y3) / 2) > 0; });
  ASSERT_TRUE(Entering.has_value()) << "no rubber band followed the pointer";
  Keep(*Entering, "zynaris-polyline-1-entering");
  EXPECT_GT(ChangedAround(*Start, *Entering, (X1 + X2) / 2, Y1), 0) << "the placed segment";
  EXPECT_EQ(ChangedAround(*Start, *Entering, X1, Y3), 0) << "nothing where no line was entered";

  Key(Main, XK_Escape);
  std::optional<gdi::Surface> Placed = PlotBecomes(
      [&](const gdi::Surface &P) { return ChangedAround(*Entering, P, X2, (Y1 + Y3) / 2) > 0; },
      "zynaris-polyline-2-placed", "zynaris-polyline-2-unchanged");
  ASSERT_TRUE(Placed.has_value()) << "Escape left the rubber band";
  EXPECT_GT(ChangedAround(*Start, *Placed, (X1 + X2) / 2, Y1), 0) << "the polyline is drawn";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace polyline_display
} // namespace
