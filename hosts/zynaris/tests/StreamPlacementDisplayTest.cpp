// Field > Streamtrace Placement... in a real window: on a private X server
// (Xvfb) the user opens the Field menu with Alt+I and the panel with P,
// clicks into the start X field, types a start position (Tab to Y), clicks
// Place Streamtrace(s) and Close; the heads are drawn with a purple
// streamtrace through the start. Screenshots of the panel and of the plot
// before and after go to ${ZYN_BUILD_DIR}/screenshots. GoogleTest and the
// drawing surfaces before Xlib, whose macros (None, Status) clash with their
// names.
#include <gtest/gtest.h>

#include "PlotPicture.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>

namespace {
namespace streamplace_display {

using namespace displaytest;
using namespace std::chrono_literals;

using StreamPlacementDisplayTest = zynaristest::ZynarisWindowTest;

// The streamtrace colour of the example's macro.
long PurplePixels(const gdi::Surface &P) {
  long Count = 0;
  for (int Y = 0; Y < P.Height(); ++Y)
    for (int X = 0; X < P.Width(); ++X) {
      const gdi::COLORREF C = P.Pixel(X, Y);
      Count += gdi::GetRValue(C) > 160 && gdi::GetBValue(C) > 160 && gdi::GetGValue(C) < 64;
    }
  return Count;
}

// The middle of a control placed at (X, Y) dialog units, W x H, in pixels
// of the panel's MS Sans Serif 8 (base units 6 x 13).
std::pair<int, int> Middle(int X, int Y, int W, int H) {
  return {(2 * X + W) * 6 / 8, (2 * Y + H) * 13 / 16};
}

TEST_F(StreamPlacementDisplayTest, AStartTypedInThePanelIsPlacedAndDrawn) {
  std::optional<gdi::Surface> Start = PlotShown();
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  // Purple shows elsewhere in the window too (the colour buttons).
  const long Before = PurplePixels(*Start);

  const ::Window Panel = OpenFromMenu({XK_i, XK_p}, "Streamtrace Placement");
  ASSERT_NE(Panel, 0u) << "Streamtrace Placement... showed no panel";

  // The start X field, emptied, then 500; Tab to Y, then 1000.
  const auto [FieldX, FieldY] = Middle(24, 68, 84, 12);
  Click(Panel, FieldX, FieldY);
  Key(Panel, XK_End);
  for (int N = 0; N < 16; ++N)
    Key(Panel, XK_BackSpace);
  for (KeySym Digit : {XK_5, XK_0, XK_0})
    Key(Panel, Digit);
  Key(Panel, XK_Tab);
  for (KeySym Digit : {XK_1, XK_0, XK_0, XK_0})
    Key(Panel, Digit);
  std::optional<gdi::Surface> Typed = KeepResting(Panel, "zynaris-stream-placement-1-panel");
  ASSERT_TRUE(Typed.has_value());

  const auto [PlaceX, PlaceY] = Middle(4, 142, 90, 14);
  Click(Panel, PlaceX, PlaceY);
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  const auto [CloseX, CloseY] = Middle(64, 178, 60, 14);
  Click(Panel, CloseX, CloseY);
  EXPECT_TRUE(Closed("Streamtrace Placement")) << "Close did not close the panel";

  Key(Main, XK_r, ControlMask);
  std::optional<gdi::Surface> Placed = PlotBecomes(
      [Before](const gdi::Surface &P) {
        return plottest::ReadPlotPicture(P).Blue > 2000 && PurplePixels(P) > Before + 50;
      },
      "zynaris-stream-placement-2-plot", "zynaris-stream-placement-2-unchanged");
  ASSERT_TRUE(Placed.has_value()) << "no streamtrace was drawn";

  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace streamplace_display
} // namespace
