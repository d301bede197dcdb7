// View > Translate/Magnify... in a real window: on a private X server
// (Xvfb) the user opens the panel from the keyboard (Alt+V, T); it shows
// the factory step sizes and the view's magnification, and Escape closes
// it. Screenshots of the plot and of the panel go to
// ${ZYN_BUILD_DIR}/screenshots. GoogleTest and the drawing surfaces before
// Xlib, whose macros (None, Status) clash with their names.
#include <gtest/gtest.h>

#include "PlotPicture.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <optional>
#include <string>

namespace {
namespace translate_display {

using namespace displaytest;
using plottest::ReadPlotPicture;
using namespace std::chrono_literals;

using TranslateDisplayTest = zynaristest::ZynarisWindowTest;

TEST_F(TranslateDisplayTest, ThePanelOpensFromTheViewMenuAndEscapeClosesIt) {
  std::optional<gdi::Surface> Start =
      RestingPicture(Main, [](const gdi::Surface &P) { return ReadPlotPicture(P).Blue > 2000; });
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  Keep(*Start, "zynaris-translate-1-start");

  Key(Main, XK_v, Mod1Mask);
  Key(Main, XK_t);
  const ::Window Panel = WaitFor([&] { return WindowTitled(Peer, "Translate/Magnify"); }, 10s);
  ASSERT_NE(Panel, 0u) << "Translate/Magnify... showed no panel";
  std::optional<gdi::Surface> Shown =
      RestingPicture(Panel, [](const gdi::Surface &) { return true; });
  ASSERT_TRUE(Shown.has_value());
  Keep(*Shown, "zynaris-translate-2-panel");

  Key(Panel, XK_Escape);
  EXPECT_NE(WaitFor([&] { return WindowTitled(Peer, "Translate/Magnify") ? 0 : Main; }, 10s), 0u)
      << "Escape did not close the panel";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  std::optional<int> Ended;
  for (int Try = 0; Try < 20 && !Ended; ++Try) {
    if (::Window Question = WindowTitled(Peer, "Question"))
      SendKey(Peer, Question, XK_Return);
    else
      SendKey(Peer, Main, XK_q, ControlMask);
    Ended = Zynaris->WaitForExit(std::chrono::seconds(1));
  }
  EXPECT_EQ(Ended, std::optional<int>(0)) << Zynaris->Output();
}

} // namespace translate_display
} // namespace
