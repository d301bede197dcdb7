// Wells, monitor points, constant-concentration cells and the reference
// head placed with the mouse; river cell values; the zoom box checks and
// the scroll thumb.
#include "app/edit/SiteMarks.h"
#include "app/edit/RiverStage.h"
#include "app/edit/ZoomScroll.h"
#include "app/edit/tests/EditTestSupport.h"

#include "platform/win/CommonControls.h"

#include <gtest/gtest.h>

namespace {

// Places and removes marks by setting a cursor position with MouseAt and calling the handler a
// click would reach, then reads the outcome from the lists in Doc, the texts in Surface and the
// collected Messages. Surface.Modified counts the changes reported, so a refused click must leave
// it as it was. The river and zoom tests call their functions directly on prepared data. The
// scroll test is one long sequence in which each step starts from the window the step before left.
class SiteMarksTest : public EditTest {
protected:
  void SetUp() override {
    EditTest::SetUp();
    MakeGrid(10, 10, 0, 1000, 0, 1000);
    Doc.m_noWellDlgPrompt = Doc.m_noMonitorDlgPrompt = 1;
  }
};

TEST_F(SiteMarksTest, NewWellRadiusFollowsTheLengthUnit) {
  for (int Unit : {0, 1}) {
    // The second pass clicks the same cell, which takes only one well, so the well of the first
    // pass has to go.
    Doc.m_wellList.clear();
    Doc.m_lengthUnit = Unit; // 0 feet, 1 metres
    State.subMode = ModeAddWell;
    MouseAt(450, 450);
    addWellAtCursor(C);
    ASSERT_EQ(Doc.m_wellList.size(), 1u);
    EXPECT_FLOAT_EQ(Doc.m_wellList.front().radius, Unit == 1 ? 0.03f : 0.1f);
  }
  // 200 in the pumping unit shown.
  EXPECT_NEAR(Doc.m_wellList.front().rate * Doc.m_pumpingFactor, 200.0, 1e-3);
}

TEST_F(SiteMarksTest, TwoClicksOnOneCellGiveOneWell) {
  // Set beforehand so that the 0 expected below shows that placing a well clears it.
  Doc.m_needRepaint = 1;
  MouseAt(450, 450);
  addWellAtCursor(C);
  // Columns and rows 5 both run from 400 to 500, so this is the cell of the first click. The
  // refused click must not advance m_wellCounter either, or the next well would not be "Well 2".
  MouseAt(470, 430);
  addWellAtCursor(C);
  ASSERT_EQ(Doc.m_wellList.size(), 1u);
  EXPECT_EQ(Doc.m_wellList.front().name, "Well 1");
  EXPECT_EQ(Doc.m_wellCounter, 1);
  EXPECT_EQ(Doc.m_wellList.front().row, 5);
  EXPECT_EQ(Doc.m_wellList.front().col, 5);
  EXPECT_EQ(Surface.Modified, 1);
  EXPECT_EQ(Doc.m_needRepaint, 0);
  MouseAt(650, 450);
  addWellAtCursor(C);
  EXPECT_EQ(Doc.m_wellList.back().name, "Well 2");
  // The hover marks the nearest within 200 units; the click removes it.
  MouseAt(640, 460);
  markNearestWell(C);
  deleteMarkedWells(C);
  ASSERT_EQ(Doc.m_wellList.size(), 1u);
  EXPECT_EQ(Doc.m_wellList.front().name, "Well 1");
}

TEST_F(SiteMarksTest, MonitorPointsStayOffTheOuterHalfCells) {
  // Cells are 100 wide, so the outer half of the first column ends at x = 50.
  MouseAt(30, 450); // in the outer half of the first column
  addMonitorPointAtCursor(C);
  EXPECT_TRUE(Doc.m_pointList.empty());
  MouseAt(450, 450);
  addMonitorPointAtCursor(C);
  MouseAt(460, 460);
  addMonitorPointAtCursor(C);
  ASSERT_EQ(Doc.m_pointList.size(), 1u);
  EXPECT_EQ(Doc.m_pointList.front().name, "Mpt 1");
  EXPECT_EQ(Surface.Modified, 1);
  MouseAt(460, 460);
  markNearestMonitorPoint(C);
  deleteMarkedMonitorPoints(C);
  EXPECT_TRUE(Doc.m_pointList.empty());
  EXPECT_EQ(Surface.Modified, 2);
  EXPECT_EQ(State.subMode, ModeNone);
}

TEST_F(SiteMarksTest, ConcentrationEntriesAreWholeNumbers) {
  struct Case {
    const char *Text;
    bool Valid;
  };
  // The entry as a whole has to be a number, not a whole number: "1.5e2" passes, and so do blanks
  // around it. "12 mg" fails although it starts with a number, and "1e999" fails because it is
  // beyond the range of a double.
  const Case Cases[] = {{"12", true}, {" 12 ", true}, {"1.5e2", true}, {"12 mg", false},
                        {"", false},  {"mg", false},  {"1e999", false}};
  for (const Case &K : Cases) {
    double Value = -1;
    EXPECT_EQ(parseConcentrationEntry(K.Text, Value), K.Valid) << K.Text;
  }
}

// The cursor stays on one cell throughout, so what changes between the calls is the text of the
// fields. The first field at fault is reported and nothing is stored, not even the valid 12 of the
// field before it.
TEST_F(SiteMarksTest, ConstantCellNeedsEveryFieldOfTheOption) {
  Doc.m_transportOption = 2;
  State.subMode = ModeConstantCells;
  Surface.Texts[{PaletteConstantConc, 1341}] = "12";
  MouseAt(250, 250);
  toggleConstantConcentrationCell(C);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Fill in TCE data field");
  EXPECT_TRUE(Doc.m_boundaryConc[1].row.empty());
  EXPECT_EQ(Surface.Modified, 0);
  EXPECT_EQ(Surface.Text(PaletteConstantConc, 1347), "");

  Surface.Texts[{PaletteConstantConc, 1342}] = "12 mg";
  toggleConstantConcentrationCell(C);
  EXPECT_EQ(Messages.back(), "Invalid TCE data value");
  EXPECT_TRUE(Doc.m_boundaryConc[1].row.empty());

  Surface.Texts[{PaletteConstantConc, 1342}] = " 7 ";
  Surface.Texts[{PaletteConstantConc, 1343}] = "3";
  Surface.Texts[{PaletteConstantConc, 1344}] = "1";
  toggleConstantConcentrationCell(C);
  ASSERT_EQ(Doc.m_boundaryConc[1].row.size(), 1u);
  EXPECT_EQ(Doc.m_boundaryConc[1].row[0], 3);
  // Concentrations are stored divided by m_concFactor. The first index is the field, counted from
  // 0, and the second the cell, so conc[1][0] is the TCE value 7 of the first cell.
  EXPECT_DOUBLE_EQ(Doc.m_boundaryConc[1].conc[1][0] * Doc.m_concFactor, 7.0);
  EXPECT_EQ(Surface.Text(PaletteConstantConc, 1350), "VC  = 1");
  // A second click on the cell removes it whatever the fields hold.
  Surface.Texts[{PaletteConstantConc, 1341}] = "";
  toggleConstantConcentrationCell(C);
  EXPECT_TRUE(Doc.m_boundaryConc[1].row.empty());
  // The concentration lists run parallel to the row list, so removing a cell has to shorten them
  // as well.
  EXPECT_TRUE(Doc.m_boundaryConc[1].conc[3].empty());
  EXPECT_EQ(Surface.Text(PaletteConstantConc, 1347), "PCE = none");
}

TEST_F(SiteMarksTest, ConstantCellIsRefusedOnAnExtractionWell) {
  CWellRecord Well;
  Well.rate = 5, Well.x = 250, Well.y = 250;
  Doc.m_wellList.push_back(Well);
  // The field is filled in so that the well alone can be the reason for the refusal, which gives
  // no message.
  Surface.Texts[{PaletteConstantConc, 1341}] = "12";
  MouseAt(250, 250);
  toggleConstantConcentrationCell(C);
  EXPECT_TRUE(Doc.m_boundaryConc[0].row.empty());
  EXPECT_TRUE(Messages.empty());
}

TEST_F(SiteMarksTest, ReferenceHeadIsPlacedOnce) {
  State.subMode = ModeReferenceHead;
  MouseAt(500, 600);
  placeReferenceHead(C);
  EXPECT_EQ(Doc.m_refHeadOn, 1);
  // The head stays where it was clicked and is not moved to a cell centre, which would be at 450
  // or 550.
  EXPECT_DOUBLE_EQ(Doc.m_refHeadX, 500);
  EXPECT_EQ(Surface.DataDialogs, 1);
  EXPECT_EQ(Surface.Text(PaletteReferenceHead, 1256), "Delete Reference Head");
  MouseAt(100, 100);
  placeReferenceHead(C);
  EXPECT_DOUBLE_EQ(Doc.m_refHeadX, 500);
  // Add/Rem twice without a click leaves no point.
  onAddRemoveReferenceHead(C);
  onAddRemoveReferenceHead(C);
  EXPECT_EQ(Doc.m_refHeadOn, 0);
  EXPECT_EQ(Surface.Text(PaletteReferenceHead, 1256), "Add Reference Head");
  EXPECT_GT(Surface.Modified, 0);
}

TEST_F(SiteMarksTest, RiverCellValuesFollowTheCentres) {
  CSiteFeature River;
  River.name = "River";
  River.xSegmentPt = {0, 300};
  River.goodData = {1, 1};
  River.pointConductance = {2, 8};
  River.pointStage = {10, 40};
  River.startSegmentPt = {0, 2};
  // Values are spread by distance along the cell centres, not by cell count. The middle centre is
  // 1 of 3 units along, so its conductance is 2 + 6 / 3 = 4 and its stage 10 + 30 / 3 = 20;
  // halfway by count would give 5 and 25.
  River.xCellCentrodPerimeter = {0, 1, 3};
  River.yCellCentrodPerimeter = {0, 0, 0};
  ASSERT_EQ(calculateRiverConductanceAndStage(Doc, River, false), 1);
  EXPECT_EQ(River.cellConductance, (std::vector<double>{2, 4, 8}));
  EXPECT_EQ(River.cellStage, (std::vector<double>{10, 20, 40}));
  EXPECT_EQ(River.cellsValid, 1);
  // One point: nothing to spread.
  CSiteFeature Single = River;
  // The copy carries the results of the call above, so they are cleared to show what this call
  // does.
  Single.cellsValid = 0;
  Single.xSegmentPt = {0};
  Single.cellConductance.clear();
  EXPECT_EQ(calculateRiverConductanceAndStage(Doc, Single, false), 1);
  EXPECT_EQ(Single.cellsValid, 1);
  EXPECT_TRUE(Single.cellConductance.empty());
  // Two points in one cell.
  River.startSegmentPt = {0, 0};
  EXPECT_EQ(calculateRiverConductanceAndStage(Doc, River, false), 0);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Number of cells on River, segment 1 = 1\r\n\r\nMust be >= 2");
}

TEST_F(SiteMarksTest, ZoomBoxOfTenUnitsPasses) {
  const int32_t Drill[4] = {};
  ZoomMarks Narrow{0, 0, 9, 300};
  EXPECT_EQ(checkZoomBox(Doc, ModeZoom, Narrow, Drill), ZoomBoxCheck::TooSmall);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].substr(0, 42), "Zoom box too small.  Zoom request ignored.");
  // The least width is inclusive: 9 is refused and 10 passes, without a further message.
  ZoomMarks Ten{0, 0, 10, 300};
  EXPECT_EQ(checkZoomBox(Doc, ModeZoom, Ten, Drill), ZoomBoxCheck::Accepted);
  EXPECT_EQ(Messages.size(), 1u);
}

TEST_F(SiteMarksTest, ThumbAtTheEndSnapsTheWindow) {
  // Zoomed to the left half: 0 .. 500 of 0 .. 1000.
  ZoomMarks Half{-1000, -1000, 0, 0};
  updateSiteMapMapping(Doc, 0, 0, Half);
  setZoomScrollPositions(Doc, State);
  EXPECT_EQ(State.hScrollShown, -100);
  bool Hide = false;
  // The thumb at 99 counts as the end, so the window goes all the way to 500 .. 1000.
  EXPECT_TRUE(scrollZoomedWindow(Doc, State, false, win::SB_THUMBTRACK, 99, Hide));
  EXPECT_DOUBLE_EQ(Doc.m_viewExtent[1][2], 1000);
  EXPECT_DOUBLE_EQ(Doc.m_viewExtent[0][2], 500);
  // A line to the right at the right end changes nothing.
  EXPECT_FALSE(scrollZoomedWindow(Doc, State, false, win::SB_LINEDOWN, 0, Hide));
  // Pages of five steps (of 50) to the left: the second stops at the left
  // end and keeps the width.
  EXPECT_TRUE(scrollZoomedWindow(Doc, State, false, win::SB_PAGEUP, 0, Hide));
  EXPECT_DOUBLE_EQ(Doc.m_viewExtent[0][2], 250);
  Doc.m_viewExtent[0][2] = 100;
  Doc.m_viewExtent[1][2] = 600;
  // A page of 250 from 100 would reach -150. The left edge is held at 0 and the right edge becomes
  // 500, not 350.
  EXPECT_TRUE(scrollZoomedWindow(Doc, State, false, win::SB_PAGEUP, 0, Hide));
  EXPECT_DOUBLE_EQ(Doc.m_viewExtent[0][2], 0);
  EXPECT_DOUBLE_EQ(Doc.m_viewExtent[1][2], 500);
  // The thumb moved by less than a step's worth moves nothing yet; further
  // on, the whole steps since the last move apply.
  setZoomScrollPositions(Doc, State);
  EXPECT_FALSE(scrollZoomedWindow(Doc, State, false, win::SB_THUMBTRACK, -90, Hide));
  EXPECT_DOUBLE_EQ(Doc.m_viewExtent[0][2], 0);
  EXPECT_TRUE(scrollZoomedWindow(Doc, State, false, win::SB_THUMBTRACK, -50, Hide));
  EXPECT_GT(Doc.m_viewExtent[0][2], 0);
  EXPECT_DOUBLE_EQ(Doc.m_viewExtent[1][2] - Doc.m_viewExtent[0][2], 500);
  // The full view has nothing to scroll: the bar goes.
  MakeGrid(10, 10, 0, 1000, 0, 1000);
  EXPECT_FALSE(scrollZoomedWindow(Doc, State, false, win::SB_THUMBTRACK, 50, Hide));
  EXPECT_TRUE(Hide);
  EXPECT_TRUE(Messages.empty());
}

} // namespace
