// The Quick Edit palette in a real window: on a private X server (Xvfb)
// the example's flow macro ends by picking the zone and opening the
// palette, as a user's macro would; the user checks "Auto Frame Redraw"
// and clicks the red colour button, and the contour lines, blue before,
// are drawn red at once. Screenshots of the palette and of the plot go to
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

namespace {
namespace quickedit_display {

using namespace displaytest;
using plottest::ReadPlotPicture;
using plottest::RedPixels;
using namespace std::chrono_literals;

// In the palette's window (its template in the dialog font's units): the
// middle of "Auto Frame Redraw" and of the colour box's second button, red.
constexpr int AutoRedrawX = 30, AutoRedrawY = 492;
constexpr int RedX = 45, RedY = 190;

class QuickEditDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  void PrepareFolder(const std::filesystem::path &Folder) override {
    std::ofstream(Folder / "TEMP" / "flow-lin.mcr", std::ios::app)
        << "$!PICK ADDALL SELECTZONES = YES\n$!LAUNCHDIALOG QUICKEDIT\n";
  }
};

TEST_F(QuickEditDisplayTest, RedFromThePaletteRedrawsThePickedZoneRed) {
  const ::Window Palette = Shown("Quick Edit");
  ASSERT_NE(Palette, 0u) << "the macro opened no palette\n" << Zynaris->Output();
  std::optional<gdi::Surface> Start = KeepPlotShown("zynaris-quickedit-1-start");
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  const long StartRed = RedPixels(*Start);
  std::optional<gdi::Surface> Opened = KeepResting(Palette, "zynaris-quickedit-2-palette");
  ASSERT_TRUE(Opened.has_value());

  Click(Palette, AutoRedrawX, AutoRedrawY);
  Click(Palette, RedX, RedY);
  std::optional<gdi::Surface> Red = PlotBecomes(
      [&](const gdi::Surface &P) {
        return ReadPlotPicture(P).Blue < 100 && RedPixels(P) > StartRed + 2000;
      },
      "zynaris-quickedit-3-red", "zynaris-quickedit-3-not-red");
  ASSERT_TRUE(Red.has_value()) << "the contour lines were not drawn red";
  if (std::optional<gdi::Surface> After = RestingPicture(Palette))
    Keep(*After, "zynaris-quickedit-4-palette-checked");
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  SendClose(Peer, Palette);
  EXPECT_TRUE(Closed("Quick Edit")) << "the palette did not close";
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace quickedit_display
} // namespace
