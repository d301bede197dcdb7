// Axis > Edit... in a real window: on a private X server (Xvfb) the user
// opens the Axis menu with Alt+A, chooses Edit..., moves from the Min field
// clicks the Max field of the Range page, types a smaller X maximum, leaves
// the field with a click in another and closes the sheet with Escape; the plot is
// drawn again over the narrower X range. Screenshots of the sheet and of
// the plot before and after go to ${ZYN_BUILD_DIR}/screenshots. The engine
// then quits with the sheet opened again. The sheet's axis chooser is a Tab
// stop worked with the arrow keys and Space. In a 3D frame the user picks a
// line thickness of the orientation axis from its list. GoogleTest
// and the drawing surfaces before Xlib, whose macros (None, Status) clash
// with their names.
#include <gtest/gtest.h>

#include "PlotPicture.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace displaytest;
using plottest::ReadPlotPicture;
using namespace std::chrono_literals;

using AxisEditDisplayTest = zynaristest::ZynarisWindowTest;

TEST_F(AxisEditDisplayTest, ASmallerXMaximumNarrowsThePlot) {
  std::optional<gdi::Surface> Start = KeepPlotShown("zynaris-axis-edit-1-start");
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";

  const ::Window Sheet = OpenFromMenu({XK_a, XK_e}, "Edit Axis");
  ASSERT_NE(Sheet, 0u) << "Axis > Edit... showed no sheet";
  // Independent axes (the example's are dependent, which keeps the aspect
  // ratio by widening Y instead), then a click in Max, its text replaced; a
  // click in Axis Pos leaves it.
  Click(Sheet, 242, 237);
  Click(Sheet, 110, 101);
  Key(Sheet, XK_End);
  for (int i = 0; i < 12; i++)
    Key(Sheet, XK_BackSpace);
  for (KeySym Digit : {XK_1, XK_0, XK_0, XK_0})
    Key(Sheet, Digit);
  Click(Sheet, 130, 182);
  std::optional<gdi::Surface> Typed = KeepResting(Sheet, "zynaris-axis-edit-2-sheet");
  ASSERT_TRUE(Typed.has_value());
  Key(Sheet, XK_Escape);
  EXPECT_TRUE(Closed("Edit Axis")) << "Escape did not close the sheet";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  std::optional<gdi::Surface> Narrowed = PlotBecomes(
      [&](const gdi::Surface &P) {
        return ReadPlotPicture(P).Blue > 2000 && Differing(P, *Start) > 2000;
      },
      "zynaris-axis-edit-3-narrowed", "zynaris-axis-edit-3-not-narrowed");
  ASSERT_TRUE(Narrowed.has_value()) << "the plot was not drawn over the narrower X range";

  // The engine quits with the sheet open: the sheet goes with its window.
  ChooseFromMenu({XK_a, XK_e});
  ASSERT_NE(Shown("Edit Axis"), 0u) << "Axis > Edit... did not open the sheet again";
  std::optional<int> Ended = Quit();
  std::string Windows;
  for (const TopLevel &W : TopLevels(Peer))
    Windows += "'" + W.Name + "' ";
  EXPECT_EQ(Ended, std::optional<int>(0)) << Windows << Zynaris->Output();
}

// The part of the sheet under its axis chooser: the Show Axis box, the
// tabs and the page.
int DifferingBelowTheChooser(const gdi::Surface &A, const gdi::Surface &B) {
  int Count = 0;
  for (int Y = 30; Y < std::min(A.Height(), B.Height()); ++Y)
    for (int X = 0; X < std::min(A.Width(), B.Width()); ++X)
      Count += A.Pixel(X, Y) != B.Pixel(X, Y);
  return Count;
}

// The sheet's X/Y chooser is a Tab stop: from the Range page's Min field
// Shift+Tab goes back over the tabs to the chooser, on the axis shown;
// Right marks Y and Space chooses it. The sheet then shows the Y axis as a
// click on Y shows it.
TEST_F(AxisEditDisplayTest, TheAxisChooserIsReachedAndWorkedWithTheKeyboard) {
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  const ::Window Sheet = OpenFromMenu({XK_a, XK_e}, "Edit Axis");
  ASSERT_NE(Sheet, 0u) << "Axis > Edit... showed no sheet";
  Click(Sheet, 110, 75);
  Key(Sheet, XK_Tab, ShiftMask);
  Key(Sheet, XK_Tab, ShiftMask);
  Key(Sheet, XK_Right);
  Key(Sheet, XK_space);
  std::optional<gdi::Surface> ByKeys = KeepResting(Sheet, "zynaris-axis-chooser-by-keys");
  ASSERT_TRUE(ByKeys.has_value());
  // X, then Y, clicked (the chooser's buttons lie 24 pixels apart from
  // x 140, 4 pixels down).
  Click(Sheet, 152, 16);
  Click(Sheet, 176, 16);
  std::optional<gdi::Surface> ByClick = KeepResting(Sheet, "zynaris-axis-chooser-by-click");
  ASSERT_TRUE(ByClick.has_value());
  EXPECT_EQ(DifferingBelowTheChooser(*ByKeys, *ByClick), 0)
      << "Tab, Right and Space did not choose the Y axis";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_TRUE(CloseAndRedraw(Sheet, "Edit Axis"));
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace

namespace {

// Axis > 3D Orientation Axis... in a 3D frame: a click on the arrow of the
// list beside "Thickness (%)" drops the thickness presets, the keyboard
// picks the fourth (0.8 percent), and the plot is drawn again with the
// thicker orientation axis.
class OrientationAxisDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  void PrepareFolder(const std::filesystem::path &Folder) override {
    std::ofstream(Folder / "TEMP" / "flow-lin.mcr", std::ios::app)
        << "$!FRAMEMODE = THREED\n$!THREEDAXIS FRAMEAXIS{SHOW = YES SIZE = 30}\n$!REDRAW\n";
  }
};

TEST_F(OrientationAxisDisplayTest, AThicknessPresetFromTheListRedrawsTheAxis) {
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  const ::Window Dialog = OpenFromMenu({XK_a, XK_o}, "3D Orientation Axis");
  ASSERT_NE(Dialog, 0u) << "3D Orientation Axis... showed no dialog";
  std::optional<gdi::Surface> Opened = RestingPicture(Main);
  ASSERT_TRUE(Opened.has_value());
  // The list's arrow: dialog units 107 + 24 across, 54 down (6 x 13
  // pixels to 4 x 8 units).
  Click(Dialog, 186, 94);
  Key(Dialog, XK_Home);
  for (int Step = 0; Step < 3; ++Step)
    Key(Dialog, XK_Down);
  Key(Dialog, XK_Return);
  std::optional<gdi::Surface> Thicker = PlotDiffersFrom(
      *Opened, 20, "zynaris-orientation-axis-1-thicker", "zynaris-orientation-axis-1-not-thicker");
  ASSERT_TRUE(Thicker.has_value()) << "the preset did not redraw the orientation axis";
  if (std::optional<gdi::Surface> Shown = RestingPicture(Dialog))
    Keep(*Shown, "zynaris-orientation-axis-2-dialog");
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u) << Zynaris->Output();
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
