// Data > Alter > 2D Rotate... in a real window: on a private X server
// (Xvfb) the user opens the dialog from the keyboard (Alt+D, A, R), keeps
// the angle 90, types the middle of the field as the origin, selects the
// first zone, presses Compute, answers the success message and closes the
// dialog; the heads are drawn turned about the middle.
// Screenshots of the dialog and of the plot before and after go to
// ${ZYN_BUILD_DIR}/screenshots. GoogleTest and the drawing surfaces before
// Xlib, whose macros (None, Status) clash with their names.
#include <gtest/gtest.h>

#include "PlotPicture.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace displaytest;
using plottest::ReadPlotPicture;
using namespace std::chrono_literals;

using DataRotateDisplayTest = zynaristest::ZynarisWindowTest;

TEST_F(DataRotateDisplayTest, RotatingTheFirstZoneByNinetyDegreesRedrawsItTurned) {
  std::optional<gdi::Surface> Start = KeepPlotShown("zynaris-rotate-2d-1-start");
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";

  const ::Window Rotate = OpenFromMenu({XK_d, XK_a, XK_r}, "2D Rotate");
  ASSERT_NE(Rotate, 0u) << "2D Rotate... showed no dialog";
  // From the angle: X-Origin and Y-Origin set to the middle of the field
  // (1000, 1000), then the zone list, where Home selects zone 1.
  for (int Field = 0; Field < 2; ++Field) {
    Key(Rotate, XK_Tab);
    for (KeySym Digit : {XK_1, XK_0, XK_0, XK_0})
      Key(Rotate, Digit);
  }
  Key(Rotate, XK_Tab);
  Key(Rotate, XK_Home);
  std::optional<gdi::Surface> Asked = KeepResting(Rotate, "zynaris-rotate-2d-2-dialog");
  ASSERT_TRUE(Asked.has_value());
  Key(Rotate, XK_Tab); // Compute
  Key(Rotate, XK_space);
  const ::Window Done = Shown("Information");
  EXPECT_NE(Done, 0u) << "no success message";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  if (Done)
    SendKey(Peer, Done, XK_Return);
  // The dialog takes no close while the message box is up: it is closed
  // once the box has gone, again until it goes.
  for (int Try = 0; Try < 40 && WindowTitled(Peer, "2D Rotate"); ++Try) {
    if (!WindowTitled(Peer, "Information"))
      SendClose(Peer, Rotate);
    Settle();
  }
  EXPECT_EQ(WindowTitled(Peer, "2D Rotate"), 0u) << "Close did not close the dialog";

  Key(Main, XK_r, ControlMask);
  std::optional<gdi::Surface> Turned = PlotBecomes(
      [&](const gdi::Surface &P) {
        return ReadPlotPicture(P).Blue > 200 && Differing(P, *Start) > 500;
      },
      "zynaris-rotate-2d-3-turned", "zynaris-rotate-2d-3-unchanged");
  ASSERT_TRUE(Turned.has_value()) << "the plot was not drawn turned";

  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
