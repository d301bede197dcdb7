// Data > Spreadsheet... in a real window: on a private X server (Xvfb) the
// user opens the Data menu with Alt+D, chooses Spreadsheet..., picks the
// head in the variable list, types 95 into the head at I 2, J 1 and closes
// the dialog; the contours are drawn again around the lower head.
// Screenshots of the grid and of the plot before and after go to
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

using namespace displaytest;
using namespace std::chrono_literals;

using SpreadsheetDisplayTest = zynaristest::ZynarisWindowTest;

TEST_F(SpreadsheetDisplayTest, AHeadTypedIntoTheGridIsDrawn) {
  std::optional<gdi::Surface> Start = KeepPlotShown("zynaris-spreadsheet-1-start");
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";

  // "&Smooth..." marks the same letter: the second S reaches Spreadsheet.
  const ::Window Sheet = OpenFromMenu({XK_d, XK_s, XK_s, XK_Return}, "Data Spreadsheet");
  ASSERT_NE(Sheet, 0u) << "Spreadsheet... showed no dialog";
  // The variable list (dialog units 206, 5; 4 x 8 units are 6 x 13
  // pixels): dropped, two lines down to the head, confirmed.
  Click(Sheet, 330, 14);
  Key(Sheet, XK_Down);
  Key(Sheet, XK_Down);
  Key(Sheet, XK_Return);
  // The grid starts at (9, 68): a 20-pixel header row and a 104-pixel
  // row-label column, then 88-pixel columns of 20-pixel rows. A click on
  // the cell makes it current, its release opens the editor.
  Click(Sheet, 9 + 104 + 44, 68 + 20 + 20 + 10);
  for (int N = 0; N < 12; ++N)
    Key(Sheet, XK_BackSpace);
  Key(Sheet, XK_9);
  Key(Sheet, XK_5);
  Key(Sheet, XK_Return);
  std::optional<gdi::Surface> Grid = KeepResting(Sheet, "zynaris-spreadsheet-2-grid");
  ASSERT_TRUE(Grid.has_value());
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  EXPECT_TRUE(CloseAndRedraw(Sheet, "Data Spreadsheet"));
  std::optional<gdi::Surface> Redrawn = PlotDiffersFrom(
      *Start, 500, "zynaris-spreadsheet-3-redrawn", "zynaris-spreadsheet-3-unchanged");
  ASSERT_TRUE(Redrawn.has_value()) << "the plot was not drawn with the new head";

  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
