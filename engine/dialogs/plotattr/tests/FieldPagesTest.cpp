// The field pages' commands that ask first (index skips, plane ranges,
// symbols, symbol sizes) and the sheet's refresh rules: what a change of
// frame or of the zones does to the rows, the selection and the sheet.
#include "PlotAttrFixture.h"

#include "engine/gui/StateChange.h"
#include "engine/macro/MacroKeywords.h"

namespace {

using Strings = std::vector<std::string>;
using Zones = std::vector<int32_t>;

TEST_F(PlotAttrTest, SkipsOfDifferentZonesStartAtOneAndFlatIndicesAreOfferedDisabled) {
  AttachZones(2);
  CurFrame->FieldAttributes[0]->Vector.IJKSkip[0] = 2;
  LaunchPlotAttrSheet();
  ShowPlotAttrFieldPage(2);
  SelectRows({0, 1});
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Text(3666), "1");
    EXPECT_EQ(d.Text(3668), "1");
    EXPECT_EQ(d.Text(3670), "1");
    EXPECT_FALSE(d.Enabled(3670)); // KMax 1 everywhere
    d.Type(3666, "3");
    d.Click(win::IDOK);
  });
  ChooseItem(414); // "Enter Skip..."
  for (int zone : {0, 1})
    EXPECT_EQ(CellTexts(zone).at(12), "3,1,1");
  EXPECT_TRUE(BoxTexts().empty());
  ChooseItem(413); // "No skip"
  EXPECT_EQ(CellTexts(0).at(12), "1,1,1");
}

TEST_F(PlotAttrTest, ASkipOverAFlatIndexWarns) {
  Attach({{"volume", 3, 3, 3}, {"triangles", 4, 2, 0, ZoneType_FETriangle}});
  LaunchPlotAttrSheet();
  ShowPlotAttrFieldPage(3);
  SelectRows({0, 1});
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_TRUE(d.Enabled(3668));
    d.Type(3668, "2");
    d.Click(win::IDOK);
  });
  ChooseItem(487); // scatter "Enter Skip..."
  EXPECT_EQ(CurFrame->FieldAttributes[0]->Scatter.IJKSkip[1], 2);
  EXPECT_EQ(BoxTexts(), Strings{"One or more selected zones have an IMax, JMax, and/or KMax of 1 "
                                "and will not be affected by skipping for that index"});
}

TEST_F(PlotAttrTest, PlaneRangesOfDifferentZonesStartAtTheWholeRange) {
  Attach({{"a", 4, 3, 3}, {"b", 5, 3, 3}, {"flat", 4, 3, 1}});
  CurFrame->FieldAttributes[0]->IJKMode.IRange = {1, 2, 0};
  LaunchPlotAttrSheet();
  ShowPlotAttrFieldPage(6);
  SelectRows({0, 1});
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Text(3678), "1");
    EXPECT_EQ(d.Text(3680), "Mx");
    EXPECT_EQ(d.Text(3682), "1");
    EXPECT_EQ(d.Text(3676), "4"); // the first zone's largest I index
    d.Type(3678, "2");
    d.Click(win::IDOK);
  });
  win::SendMessage(ActivePage(), win::WM_COMMAND, 576, 0); // "Range For\I-Planes"
  EXPECT_EQ(CellTexts(1).at(6), "2,Mx,1");
  EXPECT_TRUE(BoxTexts().empty());
  // The flat zone is no volume: its cells are greyed and commands warn.
  SelectRows({2});
  ChooseItem(567); // "Volume"
  EXPECT_EQ(BoxTexts(), Strings{"One or more selected zones are not IJK-ordered and will not be "
                                "affected by IJK Attributes"});
  const std::vector<PlotAttrCell_s> cells = PlotAttrRowCells(2);
  ASSERT_EQ(cells.size(), 9u);
  for (size_t c = 4; c < cells.size(); c++)
    EXPECT_FALSE(cells[c].Enabled) << cells[c].Text;
}

TEST_F(PlotAttrTest, SymbolsAndTheirSizes) {
  AttachZones(2);
  LaunchPlotAttrSheet();
  ShowPlotAttrFieldPage(3);
  SelectRows({0, 1});
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Text(3715), "A"); // no zone has a character symbol yet
    d.Type(3715, "x");
    d.Click(3718); // Math
    d.Click(win::IDOK);
  });
  ChooseItem(428); // "Other..."
  EXPECT_EQ(CellTexts(1).at(5), "\"x\" (Math)");
  ChooseItem(426); // "Circle": the character symbol goes
  EXPECT_EQ(CellTexts(1).at(5), "Circle");
  ChooseItem(472); // "Large"
  EXPECT_EQ(CellTexts(0).at(9), "4.0%");
  // Sizing by variable asks for the variable once; cancelled, nothing changes.
  Session->OnModal([](win::testing::Driver &d) { d.Click(win::IDCANCEL); });
  ChooseItem(476);
  EXPECT_EQ(CellTexts(0).at(9), "4.0%");
  CurFrame->GlobalScatter.Var = 2;
  ChooseItem(476);
  EXPECT_EQ(CellTexts(0).at(9), "By Var");
}

TEST_F(PlotAttrTest, PushingTheSelectionSkipsZonesThatAreGone) {
  AttachZones(4);
  LaunchPlotAttrSheet();
  SelectRows({1, 3});
  RemoveFromSet(CurFrame->DataSet->EnabledZones, 3);
  // The grid's rows are not rebuilt yet: zone 4 has no row of its own.
  RefreshPlotAttrSheet(2);
  SyncPlotAttrSelection(true, true);
  EXPECT_EQ(SelectedRows(), std::vector<int>{1});
}

TEST_F(PlotAttrTest, TheSheetFollowsTheFrameAndIsDroppedWithoutData) {
  AttachZones(3);
  EXPECT_TRUE(LaunchDialogByKind(DialogKind_PlotAttributes));
  ASSERT_TRUE(DlgIsUp(MakeControlId(10, 0, 0)));
  SelectRows({1});
  // A zone renamed: frame, data and zones are those of the rows, so the
  // selection stays.
  BroadcastStateChange(StateChange_ZoneNameChanged, 0);
  EXPECT_EQ(SetMembers(SelectedZones), Zones{1});
  // A sketch frame drops the sheet.
  CurFrame->FrameMode = Frame_Sketch;
  BroadcastStateChange(StateChange_Style, MacroOption_FRAMEMODE);
  EXPECT_FALSE(DlgIsUp(MakeControlId(10, 0, 0)));
  CurFrame->FrameMode = Frame_TwoD;
  LaunchPlotAttrSheet();
  EXPECT_TRUE(DlgIsUp(MakeControlId(10, 0, 0)));
  // Launched again with the same frame, data and zones: the selection stays.
  EXPECT_EQ(SetMembers(SelectedZones), Zones{1});
  EXPECT_TRUE(DropDialogByKind(DialogKind_PlotAttributes));
  EXPECT_FALSE(DlgIsUp(MakeControlId(10, 0, 0)));
}

} // namespace
