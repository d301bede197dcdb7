// The sheet and its grid: what the rows show, one change from a header menu
// to the records, the recorder and the grid, and the refresh rules that keep
// or drop the sheet and its selection.
#include "PlotAttrFixture.h"

#include "engine/base/ErrorReport.h"
#include "engine/macro/MacroKeywords.h"

#include <cstring>

namespace {

using Strings = std::vector<std::string>;

// Rows number the enabled zones only: with zone 2 taken out, rows 0, 1 and 2 stand for zones 1, 3
// and 4, so zone 4's settings are looked for in row 2.
TEST_F(PlotAttrTest, RowsShowTheStoredStylesAndGreyWhatDoesNotApply) {
  AttachZones(4);
  // The sets hold 0-based zone numbers, so member 1 is the zone the sheet calls 2.
  RemoveFromSet(CurFrame->DataSet->EnabledZones, 1); // zone 2 is gone
  RemoveFromSet(CurFrame->ActiveFieldZones, 2);      // zone 3 is inactive
  FieldAttributes_s &z4 = *CurFrame->FieldAttributes[3];
  // Lengths are stored as fractions of one and shown as percentages: 0.02 becomes "2.0%" and 0.001
  // becomes "0.10%".
  z4.Mesh.PatternLength = 0.02;
  z4.Mesh.LineThickness = 0.001;
  // A mesh colour of 255 is expected as "Multi", and the contour colour 9 as "Custom2".
  z4.Mesh.Color = 255;
  z4.Contour.Color = 9;
  z4.Contour.FloodTranslucency = 0;
  std::strcpy(z4.Scatter.SymbolShape.AsciiChar, "~x");
  z4.Scatter.SymbolShape.IsASCII = true;
  // Indexes are stored from 0 and shown from 1, while -1 stands for the last one, hence "1,Mx,1"
  // on page 6.
  z4.IJKMode.IRange = {0, -1, 0};
  LaunchPlotAttrSheet();
  ASSERT_TRUE(Sheet());
  ASSERT_EQ(win::SendMessage(Grid(), win::LB_GETCOUNT, 0, 0), 3);

  // Row and Cell count from 0. Enabled is false where the cell is expected grey, as for the
  // inactive zone 3, whose "No" cell stays enabled so that it can be switched on again.
  struct Case {
    int Page;
    int Row;
    size_t Cell;
    const char *Text;
    bool Enabled;
  };
  const Case cases[] = {
      {0, 0, 0, "1", true},
      {0, 1, 0, "3", false},
      {0, 1, 1, "Zone 3", false},
      {0, 1, 2, "1", false},
      {0, 1, 3, "No", true},
      {0, 2, 0, "4", true},
      {0, 2, 3, "Yes", true},
      {0, 2, 6, "Multi", true},
      {0, 2, 8, "2.0%", true},
      {0, 2, 9, "0.10%", true},
      {1, 2, 6, "Custom2", true},
      {1, 2, 10, "Solid", true},
      {3, 2, 5, "\"x\" (Math)", true},
      {6, 2, 6, "1,Mx,1", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.Page) + " " + std::to_string(c.Row) + " " +
                 std::to_string(c.Cell));
    ShowPlotAttrFieldPage(c.Page);
    const std::vector<PlotAttrCell_s> cells = PlotAttrRowCells(c.Row);
    // Asserted before the cell is read, because a short row would otherwise be indexed past its
    // end.
    ASSERT_GT(cells.size(), c.Cell);
    EXPECT_EQ(cells[c.Cell].Text, c.Text);
    EXPECT_EQ(bool(cells[c.Cell].Enabled), c.Enabled);
  }
}

// A size typed in a header's "Enter..." is kept as typed: 0.35 percent is
// recorded as 0.35 (not 0.35000000000000003), the value the command of
// those words gives.
TEST_F(PlotAttrTest, ASizeTypedInAHeaderIsKeptAsTyped) {
  AttachZones(1);
  LaunchPlotAttrSheet();
  ShowPlotAttrFieldPage(0);
  SelectRows({0});
  for (const char *typed : {"0.35", "0.7", "0.07", "1.1"}) {
    SCOPED_TRACE(typed);
    RecordLines.clear();
    // The answer is queued before the menu item is chosen, as the prompt runs inside ChooseItem
    // and nothing after that call could reach it.
    Session->OnModal([typed](win::testing::Driver &d) {
      d.Type(3645, typed);
      d.Click(win::IDOK);
    });
    ChooseItem(298); // "Enter..." under "Line\Thck"
    EXPECT_EQ(RecordLines,
              Strings{std::string("$!FIELD [1]  MESH{LINETHICKNESS = ") + typed + "}"});
  }
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(PlotAttrTest, OneColourFromTheHeaderMenuReachesTheSelectedZonesOnly) {
  AttachZones(3);
  LaunchPlotAttrSheet();
  ShowPlotAttrFieldPage(0);
  SelectRows({0, 2});
  EXPECT_EQ(SetMembers(SelectedZones), (std::vector<int32_t>{0, 2}));
  // A rebuild of the rows would lose what the grid's items hold.
  win::SendMessage(Grid(), win::LB_SETITEMDATA, 1, 77);
  // The unselected zone's colour and cell text are kept here so that the checks below can prove
  // that neither moved.
  const int16_t middle = CurFrame->FieldAttributes[1]->Mesh.Color;
  const std::string middleText = CellTexts(1).at(6);
  RecordLines.clear();
  RedrawMarks = 0;
  ChooseItem(260); // "Red" under "Mesh\Color"
  // The recorded set is 1-based, so the selected zones 0 and 2 appear as [1,3].
  EXPECT_EQ(RecordLines, Strings{"$!FIELD [1,3]  MESH{COLOR = RED}"});
  EXPECT_EQ(CurFrame->FieldAttributes[0]->Mesh.Color, 1);
  EXPECT_EQ(CurFrame->FieldAttributes[1]->Mesh.Color, middle);
  EXPECT_EQ(CurFrame->FieldAttributes[2]->Mesh.Color, 1);
  // The marker 77 is still there, so the change refreshed the cells without refilling the list.
  EXPECT_EQ(win::SendMessage(Grid(), win::LB_GETITEMDATA, 1, 0), 77);
  EXPECT_EQ(CellTexts(0).at(6), "Red");
  EXPECT_EQ(CellTexts(1).at(6), middleText);
  EXPECT_EQ(CellTexts(2).at(6), "Red");
  EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 2}));
  EXPECT_GT(RedrawMarks, 0);
  EXPECT_FALSE(PlotAttrSheetBusy);
}

TEST_F(PlotAttrTest, EveryFieldPageShowsItsHeadersAboveItsColumns) {
  std::vector<ZoneMade_s> zones = {{"Left bank", 3, 2, 1},
                                   {"Right bank", 4, 3, 1},
                                   {"A very long zone name that runs past its cell", 3, 3, 1}};
  Attach(zones);
  RemoveFromSet(CurFrame->ActiveFieldZones, 1);
  CurFrame->FieldAttributes[2]->Mesh.Color = 1;
  LaunchPlotAttrSheet();
  SelectRows({2});
  const char *names[7] = {"mesh", "contour", "vector", "scatter", "shade", "boundary", "ijk"};
  for (int page = 0; page < 7; page++) {
    ShowPlotAttrFieldPage(page);
    win::RECT header, grid;
    win::GetWindowRect(win::GetDlgItem(ActivePage(), 228), &header);
    win::GetWindowRect(Grid(), &grid);
    // The header must end strictly above the grid's first line of pixels; an equal coordinate
    // would fail as well.
    EXPECT_LT(header.bottom, grid.top);
    win::UpdateWindow(Sheet());
    win::testing::Driver(Sheet()).Screenshot(std::string("plot-attributes-") + names[page]);
  }
}

} // namespace
