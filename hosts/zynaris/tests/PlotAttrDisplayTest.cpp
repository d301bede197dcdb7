// Field > Contour Attributes... in a real window: on a private X server
// (Xvfb) the user opens the Plot Attributes sheet on its contour page,
// selects the zone's row, clicks the "Cont\Color" header and chooses Red
// from its menu, closes the sheet and redraws; the contour lines, blue
// before, are drawn red. The sheet follows the frame into XY mode with its
// button row in the pages' font and the grid's double line on every page. Screenshots of the sheet
// and of the plot go to
// ${ZYN_BUILD_DIR}/screenshots. GoogleTest and the drawing surfaces before
// Xlib, whose macros (None, Status) clash with their names.
#include <gtest/gtest.h>

#include "PlotPicture.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace displaytest;
using plottest::ReadPlotPicture;
using plottest::RedPixels;
using namespace std::chrono_literals;

// The middle of the "Cont\Color" header in the sheet's window: the sheet
// opens at its fixed size, its headers laid out in row-height tenths.
constexpr int HeaderX = 341, HeaderY = 55;
// The middle of its Close button.
constexpr int CloseX = 61, CloseY = 378;

using PlotAttrDisplayTest = zynaristest::ZynarisWindowTest;

TEST_F(PlotAttrDisplayTest, RedContourColourFromTheSheetRedrawsTheLinesRed) {
  std::optional<gdi::Surface> Start = KeepPlotShown("zynaris-plotattr-1-start");
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  const long StartRed = RedPixels(*Start);

  // Field > Contour Attributes...
  const ::Window Sheet = OpenFromMenu({XK_i, XK_c}, "Contour Attributes");
  ASSERT_NE(Sheet, 0u) << "Contour Attributes... showed no sheet";
  std::optional<gdi::Surface> Opened = KeepResting(Sheet, "zynaris-plotattr-2-sheet");
  ASSERT_TRUE(Opened.has_value());

  // The zone's row comes selected. "Cont\Color" is the page's third header,
  // right of the zone block (Num, Name, Grp, Show); its menu lists Black,
  // Red, ... with none hot at first.
  Click(Sheet, HeaderX, HeaderY);
  const ::Window Popup = WaitFor(
      [&] {
        for (const TopLevel &W : TopLevels(Peer))
          if (W.OverrideRedirect && W.Id != Sheet && W.Id != Main)
            return W.Id;
        return ::Window(0);
      },
      10s);
  if (!Popup) {
    for (const TopLevel &W : TopLevels(Peer))
      std::fprintf(stderr, "top %lx '%s' %d\n", W.Id, W.Name.c_str(), W.OverrideRedirect);
    if (std::optional<gdi::Surface> Now = WindowPicture(Peer, Sheet))
      Keep(*Now, "zynaris-plotattr-3-no-menu");
  }
  ASSERT_NE(Popup, 0u) << "the header showed no menu";
  Key(Sheet, XK_Down);
  Key(Sheet, XK_Down);
  if (std::optional<gdi::Surface> Menu = WindowPicture(Peer, Popup))
    Keep(*Menu, "zynaris-plotattr-3-menu");
  Key(Sheet, XK_Return);
  std::optional<gdi::Surface> Set =
      RestingPicture(Sheet, [&](const gdi::Surface &P) { return Differing(P, *Opened) > 0; });
  ASSERT_TRUE(Set.has_value()) << "choosing Red did not change the sheet";
  Keep(*Set, "zynaris-plotattr-4-sheet-red");
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  // Close, then View > Redraw (Ctrl+R).
  Click(Sheet, CloseX, CloseY);
  EXPECT_TRUE(Closed("Contour Attributes")) << "Close did not close the sheet";
  Key(Main, XK_r, ControlMask);
  std::optional<gdi::Surface> Red = PlotBecomes(
      [&](const gdi::Surface &P) {
        return ReadPlotPicture(P).Blue < 100 && RedPixels(P) > StartRed + 2000;
      },
      "zynaris-plotattr-5-red", "zynaris-plotattr-5-not-red");
  ASSERT_TRUE(Red.has_value()) << "the contour lines were not drawn red";

  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
namespace {

// Field > Mesh Attributes... in the example's 2D frame, then the frame made
// an XY frame with the sidebar's XY button: the sheet follows with the XY
// pages. Its button row (Close, the map buttons, Help) keeps the pages'
// font: Close and Help look as they did. On another page the identity
// block's double line still runs down the grid below the rows.
TEST_F(PlotAttrDisplayTest, TheXYSheetKeepsThePageFontAndTheDoubleLine) {
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  const ::Window Sheet = OpenFromMenu({XK_i, XK_m}, "Mesh Attributes");
  ASSERT_NE(Sheet, 0u) << "Mesh Attributes... showed no sheet";
  const std::optional<gdi::Surface> Field = KeepResting(Sheet, "zynaris-plotattr-6-field");
  ASSERT_TRUE(Field.has_value());
  // The sidebar's XY frame-mode button, under the 20-pixel menu bar.
  Click(Main, 17 + 24 * 2, 40);
  std::optional<gdi::Surface> XY =
      RestingPicture(Sheet, [&](const gdi::Surface &P) { return Differing(P, *Field) > 1000; });
  ASSERT_TRUE(XY.has_value()) << "the sheet did not take the XY pages";
  Keep(*XY, "zynaris-plotattr-7-xy");
  ASSERT_EQ(XY->Width(), Field->Width());
  ASSERT_EQ(XY->Height(), Field->Height());
  // Close and Help: the first and the last of the row, spread evenly over
  // the sheet's width at its bottom, in both page sets.
  const int W = XY->Width(), H = XY->Height(), Ends = W / 7;
  int Changed = 0;
  for (int Y = H - 35; Y < H; ++Y)
    for (int X = 0; X < W; X += X == Ends - 1 ? W - 2 * Ends + 1 : 1)
      Changed += XY->Pixel(X, Y) != Field->Pixel(X, Y);
  EXPECT_EQ(Changed, 0) << "Close and Help are drawn in another font in the XY sheet";

  // The Lines tab, the second: the double line below the rows on both
  // pages, two black pixels side by side across the grid's inside.
  auto DoubleLine = [&](const gdi::Surface &P) {
    std::vector<int> Black;
    for (int X = 20; X < W - 40; ++X)
      if (P.Pixel(X, H - 75) == gdi::RGB(0, 0, 0))
        Black.push_back(X);
    return Black.size() == 2 && Black[1] == Black[0] + 1;
  };
  EXPECT_TRUE(DoubleLine(*XY)) << "no double line below the rows of the first XY page";
  Click(Sheet, 80, 18);
  std::optional<gdi::Surface> Lines =
      RestingPicture(Sheet, [&](const gdi::Surface &P) { return Differing(P, *XY) > 100; });
  ASSERT_TRUE(Lines.has_value()) << "the Lines tab did not show its page";
  Keep(*Lines, "zynaris-plotattr-8-lines");
  EXPECT_TRUE(DoubleLine(*Lines)) << "no double line below the rows of the Lines page";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
