// Workspace > ColorMap... in a real window: on a private X server (Xvfb)
// the user opens the Workspace menu with Alt+W and chooses ColorMap..., reads
// the true-colour note once, and drags in the colour bar with the mouse; the
// bar shows the map stretched. Screenshots of the dialog before and after the
// drag go to ${ZYN_BUILD_DIR}/screenshots. GoogleTest and the drawing
// surfaces before Xlib, whose macros (None, Status) clash with their names.
#include <gtest/gtest.h>

#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace displaytest;
using namespace std::chrono_literals;

using ColorMapDisplayTest = zynaristest::ZynarisWindowTest;

TEST_F(ColorMapDisplayTest, ADragInTheBarStretchesTheColourMap) {
  ChooseFromMenu({XK_w, XK_c});
  const ::Window Note = Shown("Information");
  ASSERT_NE(Note, 0u) << "the first opening did not note the true-colour display";
  Key(Note, XK_Return);
  const ::Window Dialog = Shown("ColorMap");
  ASSERT_NE(Dialog, 0u) << "ColorMap... showed no dialog";
  std::optional<gdi::Surface> Before = RestingPicture(Dialog);
  ASSERT_TRUE(Before.has_value());
  Keep(*Before, "zynaris-colormap-1-dialog");

  // The bar lies 44 dialog units down, 288 wide and 40 high (6 x 13 base
  // units): drag from its middle to the right.
  Drag(Dialog, 9 + 216, 9 + 300, 72 + 30, 6);
  std::optional<gdi::Surface> After =
      RestingPicture(Dialog, [&](const gdi::Surface &P) { return Differing(P, *Before) > 1000; });
  ASSERT_TRUE(After.has_value()) << "the drag left the bar as it was";
  Keep(*After, "zynaris-colormap-2-dragged");
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  SendClose(Peer, Dialog);
  EXPECT_TRUE(Closed("ColorMap"));
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
