// Cancel of a long operation in a real window: on a private X server
// (Xvfb) zynaris starts on the flow results with a second zone of 1000 x
// 1000 points; the user opens Data > Interpolate > Inverse-Distance with
// the keyboard, picks the heads' zone as the source and the large zone as
// the destination, presses Compute and clicks Cancel on the "Working"
// panel with the pointer. The interpolation stops with its warning; after
// it the plot is drawn whole again (Ctrl+R), and a second Compute works
// rather than stopping at once. Screenshots of the panel and of the plot go to
// ${ZYN_BUILD_DIR}/screenshots. GoogleTest and the drawing surfaces before
// Xlib, whose macros (None, Status) clash with their names.
#include <gtest/gtest.h>

#include "PlotPicture.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace displaytest;
using plottest::ReadPlotPicture;
using namespace std::chrono_literals;

class InterpolationCancelDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  // The destination: a zone of a million points over the heads' area
  // (its values 0 draw no contour lines until they are interpolated).
  void PrepareFolder(const std::filesystem::path &Folder) override {
    std::ofstream(Folder / "TEMP" / "flow-lin.mcr", std::ios::app)
        << "$!CREATERECTANGULARZONE IMAX = 1000 JMAX = 1000 KMAX = 1\n"
        << "  X1 = 0 Y1 = 0 Z1 = 0 X2 = 2000 Y2 = 2000 Z2 = 0\n$!REDRAW\n";
  }

  // Opens the Inverse-Distance dialog, picks zone 1 as the source and the
  // second zone as the destination, and presses Compute; the "Working"
  // panel once it shows, or 0.
  ::Window StartInterpolation(::Window *Dialog) {
    if (!*Dialog) {
      *Dialog = OpenFromMenu({XK_d, XK_i, XK_i}, "Inverse-Distance Interpolation");
      if (!*Dialog)
        return 0;
      // The first line of the source list (dialog units 6, 14; 4 x 8
      // units are 6 x 13 pixels), then the destination list one down.
      Click(*Dialog, 60, 29);
      Key(*Dialog, XK_d, Mod1Mask);
      Key(*Dialog, XK_Down);
    }
    KeepResting(*Dialog, "zynaris-cancel-0-dialog");
    // Compute, the default button: the interpolation runs on while the
    // test looks at its panel.
    SendKey(Peer, *Dialog, XK_Return);
    return Shown("Working");
  }

  // Clicks Cancel on the Working panel (dialog units 65 .. 115 across, 56
  // .. 70 down) with the pointer, as a user does: the press stops the
  // interpolation and the panel goes before the button comes up. Answers
  // the warning that follows; whether the panel went.
  bool CancelWorking(::Window Working) {
    if (!PointerTo(Peer, Working, 135, 102))
      return false;
    PointerButton(Peer, true);
    WaitFor([&] { return WindowTitled(Peer, "Working") ? ::Window(0) : Main; }, 20s);
    PointerButton(Peer, false);
    const ::Window Warning = WaitFor([&] { return WindowTitled(Peer, "Warning"); }, 20s);
    if (Warning)
      SendKey(Peer, Warning, XK_Return);
    return Warning != 0 && Closed("Working");
  }
};

TEST_F(InterpolationCancelDisplayTest, CancelStopsOneOperationAndNotTheOnesAfterIt) {
  std::optional<gdi::Surface> Start = KeepPlotShown("zynaris-cancel-1-start");
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";

  ::Window Dialog = 0;
  const ::Window Working = StartInterpolation(&Dialog);
  ASSERT_NE(Dialog, 0u) << "Inverse-Distance... showed no dialog";
  if (::Window Box = WindowTitled(Peer, "Error"))
    KeepResting(Box, "zynaris-cancel-0-error");
  ASSERT_NE(Working, 0u) << "Compute showed no Working panel; boxes: "
                         << WindowTitled(Peer, "Error") << " " << WindowTitled(Peer, "Warning")
                         << " " << WindowTitled(Peer, "Information");
  if (std::optional<gdi::Surface> Panel = WindowPicture(Peer, Working))
    Keep(*Panel, "zynaris-cancel-2-working");
  EXPECT_TRUE(CancelWorking(Working)) << "Cancel did not stop the interpolation";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  // The plot is drawn whole, not its axes alone.
  Key(Main, XK_r, ControlMask);
  std::optional<gdi::Surface> Redrawn =
      PlotBecomes([](const gdi::Surface &P) { return ReadPlotPicture(P).Blue > 2000; },
                  "zynaris-cancel-3-redrawn", "zynaris-cancel-3-axes-alone");
  EXPECT_TRUE(Redrawn.has_value()) << "the redraw after Cancel stopped early";

  // The next interpolation runs: no warning while its panel is up.
  const ::Window Again = StartInterpolation(&Dialog);
  ASSERT_NE(Again, 0u) << "the second Compute showed no Working panel";
  std::this_thread::sleep_for(1500ms);
  EXPECT_EQ(WindowTitled(Peer, "Warning"), 0u) << "the second interpolation stopped at once";
  EXPECT_NE(WindowTitled(Peer, "Working"), 0u) << "the second interpolation ended at once";
  if (WindowTitled(Peer, "Working"))
    EXPECT_TRUE(CancelWorking(Again));
  else
    EnterOnWindowsTitled(Peer, {"Warning", "Information"});

  Settle();
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EnterOnWindowsTitled(Peer, {"Warning", "Information"});
  if (std::optional<gdi::Surface> Left = WindowPicture(Peer, Main))
    Keep(*Left, "zynaris-cancel-4-end");
  EXPECT_TRUE(CloseAndRedraw(Dialog, "Inverse-Distance Interpolation"));
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
