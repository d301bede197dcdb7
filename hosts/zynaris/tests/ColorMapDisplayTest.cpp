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

class ColorMapDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  // A press at (X1, Y), Steps moves with the first button held to X2, and
  // the release there, as X delivers a drag.
  void Drag(::Window Target, int X1, int X2, int Y, int Steps) {
    Button(Target, ButtonPress, X1, Y);
    for (int Step = 1; Step <= Steps; ++Step) {
      XEvent Event{};
      XMotionEvent &M = Event.xmotion;
      M.type = MotionNotify, M.display = Peer, M.window = Target;
      M.root = DefaultRootWindow(Peer);
      M.x = M.x_root = X1 + (X2 - X1) * Step / Steps, M.y = M.y_root = Y;
      M.state = Button1Mask, M.same_screen = True;
      M.time = Clock += 50;
      XSendEvent(Peer, Target, True, PointerMotionMask | ButtonMotionMask, &Event);
      XSync(Peer, False);
    }
    Button(Target, ButtonRelease, X2, Y);
    std::this_thread::sleep_for(300ms);
  }

private:
  void Button(::Window Target, int Type, int X, int Y) {
    XEvent Event{};
    XButtonEvent &B = Event.xbutton;
    B.type = Type, B.display = Peer, B.window = Target, B.root = DefaultRootWindow(Peer);
    B.x = B.x_root = X, B.y = B.y_root = Y, B.button = Button1;
    B.state = Type == ButtonRelease ? Button1Mask : 0;
    B.same_screen = True;
    B.time = Clock += Type == ButtonPress ? 1000 : 50;
    XSendEvent(Peer, Target, True, Type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
               &Event);
    XSync(Peer, False);
  }
};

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
