// The sheet in XY frames: the map rows and their cells, the XY page
// commands, the commands on the list of mappings and the four mapping
// dialogs, driven as a user drives them.
#include "PlotAttrFixture.h"

#include "engine/action/ZoneActions.h"
#include "engine/gui/StateChange.h"
#include "engine/macro/MacroKeywords.h"

namespace {

using Strings = std::vector<std::string>;
using Maps = std::vector<int32_t>;

// Adds an XY frame with zones and mappings to the sheet's fixture, and short ways to reach a
// mapping or a dialog by number.
class XYMappingsTest : public PlotAttrTest {
protected:
  // Zones "Zone 1" .. in an XY frame with at least Maps mappings.
  void AttachXY(int32_t Zones, int32_t Maps = 0) {
    // ZoneMade_s keeps only a pointer to its name, so the strings need an owner that outlives the
    // zone list.
    static std::vector<std::string> names;
    names.clear();
    std::vector<ZoneMade_s> zones;
    for (int32_t z = 0; z < Zones; z++)
      names.push_back("Zone " + std::to_string(z + 1));
    // A second loop, run once all names are in place: growing the vector may move the strings and
    // leave earlier c_str() pointers dangling.
    for (const std::string &name : names)
      zones.push_back({name.c_str(), 3, 2, 1});
    Attach(zones, Frame_XY);
    // Attaching may already have given the frame mappings, so this only tops them up; a frame that
    // has more than asked for keeps them.
    while (CurFrame->NumXYMaps < Maps)
      ASSERT_TRUE(Action_CreateXYMap());
    // Creating mappings can record lines too, and the tests compare the recorder's whole contents.
    RecordLines.clear();
  }
  XYMapAttributes_s &Map(int32_t M) { return *CurFrame->XYMapAttributes[static_cast<size_t>(M)]; }
  win::HWND Dialog(int32_t Number) const {
    return DlgIdToWindow(MakeControlId(static_cast<uint32_t>(Number), 0, 0));
  }
};

TEST_F(XYMappingsTest, TheSheetSwapsItsPagesWithTheFrameMode) {
  AttachZones(3);
  // The XY page is chosen while the frame still shows zones. It takes effect at the switch below,
  // where page 2 is dialog 18 + 2 = 20.
  SetPlotAttrXYPage(2);
  LaunchPlotAttrSheet();
  SelectRows({1});
  // The mode is written straight into the frame, so the test has to send the broadcast that tells
  // the sheet about it.
  CurFrame->FrameMode = Frame_XY;
  BroadcastStateChange(StateChange_Style, MacroOption_FRAMEMODE);
  ASSERT_TRUE(DlgIsUp(MakeControlId(10, 0, 0)));
  EXPECT_EQ(DlgIdToWindow(MakeControlId(20, 0, 0)), ActivePage()); // Curves
  EXPECT_FALSE(DlgIdToWindow(MakeControlId(11, 0, 0)));            // no field pages
  EXPECT_EQ(win::GetWindowTextString(Sheet()), "Curve-Fit Attributes");
  EXPECT_EQ(win::SendMessage(Grid(), win::LB_GETCOUNT, 0, 0), CurFrame->NumXYMaps);
  EXPECT_TRUE(win::IsWindowVisible(win::GetDlgItem(Sheet(), 898)));
  // Back in 2D the zone selection is still there.
  CurFrame->FrameMode = Frame_TwoD;
  BroadcastStateChange(StateChange_Style, MacroOption_FRAMEMODE);
  EXPECT_EQ(SetMembers(SelectedZones), Maps{1});
  EXPECT_FALSE(win::IsWindowVisible(win::GetDlgItem(Sheet(), 898)));
}

TEST_F(XYMappingsTest, EveryXYPageShowsItsHeadersAboveItsColumns) {
  AttachXY(2, 3);
  LaunchPlotAttrSheet();
  SelectRows({1});
  const char *names[7] = {"definitions", "lines",     "curves", "symbols",
                          "bar-charts",  "error-bar", "indices"};
  for (int page = 0; page < 7; page++) {
    ShowPlotAttrXYPage(page);
    // The seven XY pages have consecutive dialog numbers, 18 for page 0 up to 24 for page 6.
    EXPECT_EQ(ActivePage(), DlgIdToWindow(MakeControlId(static_cast<uint32_t>(18 + page), 0, 0)));
    win::RECT header, grid;
    win::GetWindowRect(win::GetDlgItem(ActivePage(), 240), &header);
    win::GetWindowRect(Grid(), &grid);
    EXPECT_LT(header.bottom, grid.top);
    win::UpdateWindow(Sheet());
    win::testing::Driver(Sheet()).Screenshot(std::string("plot-attributes-xy-") + names[page]);
  }
}

TEST_F(XYMappingsTest, CellsAndTheValuesTheXYMenusSet) {
  AttachXY(3, 3);
  LaunchPlotAttrSheet();
  ASSERT_EQ(CurFrame->NumXYMaps, 3);
  // Different orders show what "Polynomial Fit" does to each: order 1 is raised to 3, while the
  // mapping that already has 3 keeps it.
  Map(0).Curves.PolyOrder = 1;
  Map(1).Curves.PolyOrder = 3;
  Map(2).ErrorBars.Var = -1;
  ShowPlotAttrXYPage(5);
  EXPECT_EQ(CellTexts(2).at(4), "<Undef>");

  ShowPlotAttrXYPage(1);
  SelectRows({0, 1});
  RecordLines.clear();
  ChooseItem(642); // "Polynomial Fit"
  EXPECT_EQ(Map(0).Curves.PolyOrder, 3);
  EXPECT_EQ(Map(1).Curves.PolyOrder, 3);
  EXPECT_EQ(CellTexts(0).at(8), "PolyFit");
  ChooseItem(641); // "Linear Fit"
  EXPECT_EQ(CellTexts(1).at(8), "LinearFit");

  ShowPlotAttrXYPage(3);
  RecordLines.clear();
  ChooseItem(764); // "Distance=2%"
  // One menu item makes two records, the unit of the distance first and then its size.
  EXPECT_EQ(RecordLines, (Strings{"$!XYMAP [1-2]  SYMBOLS{SKIPMODE = BYFRAMEUNITS}",
                                  "$!XYMAP [1-2]  SYMBOLS{SKIPPING = 2}"}));
  EXPECT_EQ(CellTexts(0).at(10), "D=2%");
  ChooseItem(757); // "Draw All"
  // "Draw All" resets both values, the mode to 0 and the step to 1, so nothing of the 2% distance
  // is left over.
  EXPECT_EQ(Map(1).Symbols.SkipMode, 0);
  EXPECT_EQ(Map(1).Symbols.Skipping, 1.0);
  EXPECT_EQ(CellTexts(1).at(10), "Draw All");

  // Error bars need their variable in every selected mapping.
  ShowPlotAttrXYPage(5);
  // Only mapping 0 gets a variable; mapping 2 still has the -1 set above. One undefined mapping
  // must refuse the command for both.
  Map(0).ErrorBars.Var = 1;
  SelectRows({0, 2});
  ChooseItem(831);
  EXPECT_EQ(BoxTexts(), Strings{"Cannot turn on error bar when the error bar variable is not "
                                "defined.  Select the `EBar Var' button to define the error bar "
                                "variable."});
  EXPECT_FALSE(Map(0).ErrorBars.Show);
  EXPECT_FALSE(Map(2).ErrorBars.Show);
}

TEST_F(XYMappingsTest, TheDefinitionsPageNamesTheAxesAsTheWhichMenusDo) {
  AttachXY(2, 2);
  LaunchPlotAttrSheet();
  ShowPlotAttrXYPage(0);
  // The last two cells of a row: Which X-Axis, Which Y-Axis.
  auto axes = [&](int Row) {
    // Counted from the end, so the check doesn't depend on how many cells come before the axes.
    const Strings texts = CellTexts(Row);
    return Strings(texts.end() - 2, texts.end());
  };
  EXPECT_EQ(axes(0), (Strings{"X1", "Y1"}));
  SelectRows({1});
  ChooseItem(588); // "X5"
  ChooseItem(591); // "Y2"
  // Axes are stored from 0, so "X5" is 4 and "Y2" is 1.
  EXPECT_EQ(Map(1).Assign.XAxis, 4);
  EXPECT_EQ(Map(1).Assign.YAxis, 1);
  EXPECT_EQ(axes(1), (Strings{"X5", "Y2"}));
  EXPECT_EQ(axes(0), (Strings{"X1", "Y1"}));
}

TEST_F(XYMappingsTest, MappingsAreSelectedByNumberRangeAndName) {
  AttachXY(2, 10);
  LaunchPlotAttrSheet();
  // The prompt opens with the whole range, 1 to 10. The typed end of 100 goes past the last
  // mapping, so steps of 3 from 2 give mappings 2, 5 and 8, which are members 1, 4 and 7.
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Text(3678), "1");
    EXPECT_EQ(d.Text(3680), "10");
    d.Type(3678, "2");
    d.Type(3680, "100");
    d.Type(3682, "3");
    d.Click(win::IDOK);
  });
  PlotAttrSheetCallback(10911);
  EXPECT_EQ(SetMembers(SelectedXYMaps), (Maps{1, 4, 7}));
  EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 4, 7}));
  // A number beyond the mappings selects none and makes none.
  Session->OnModal([](win::testing::Driver &d) {
    d.Type(3645, "500");
    d.Click(win::IDOK);
  });
  PlotAttrSheetCallback(10910);
  EXPECT_TRUE(SetMembers(SelectedXYMaps).empty());
  PlotAttrSheetCallback(11010); // nothing selected: "Line\Show" Yes refused
  EXPECT_EQ(BoxTexts(), Strings{"No XY-Mappings are selected.\n"});
  EXPECT_EQ(CurFrame->NumXYMaps, 10);
  Map(3).Name = strdup("Temperature");
  Session->OnModal([](win::testing::Driver &d) {
    // The pattern is lower case and the name is not, so this also checks that case is ignored.
    d.Type(3660, "*temp*");
    d.Click(win::IDOK);
  });
  PlotAttrSheetCallback(10920);
  EXPECT_EQ(SetMembers(SelectedXYMaps), Maps{3});
}

TEST_F(XYMappingsTest, WithoutMappingsEveryMapCommandSaysSo) {
  AttachXY(2);
  // With a null set the action leaves no mapping at all, which the row count of 0 below confirms.
  ASSERT_TRUE(Action_DeleteXYMaps(nullptr));
  LaunchPlotAttrSheet();
  EXPECT_EQ(win::SendMessage(Grid(), win::LB_GETCOUNT, 0, 0), 0);
  for (int32_t code :
       {10858, 10860, 10862, 10910, 10911, 10912, 10920, 10921, 10930, 11010, 11360, 10990}) {
    SCOPED_TRACE(code);
    // Emptied for each code, so every command has to show the message itself and show it exactly
    // once.
    Recorder->Boxes.clear();
    PlotAttrSheetCallback(code);
    EXPECT_EQ(BoxTexts(), Strings{"No XY-Mappings Exist\n"});
  }
}

TEST_F(XYMappingsTest, CreateMappingsOfOneVariableAgainstTheOthers) {
  AttachXY(1);
  // Variables X, Y, W (V1 to V3).
  LaunchPlotAttrSheet();
  const int32_t before = CurFrame->NumXYMaps;
  PlotAttrSheetCallback(10857);
  win::HWND dialog = Dialog(27);
  ASSERT_TRUE(dialog);
  // This dialog is still up after the callback returns, so it is driven directly instead of
  // through a queued modal answer.
  win::testing::Driver d(dialog);
  EXPECT_EQ(d.Text(928), "Map " + std::to_string(before + 1));
  d.Screenshot("create-xy-mappings");
  d.Click(925); // X-Axis Var versus All Other Variables
  EXPECT_FALSE(d.Enabled(937));
  RecordLines.clear();
  d.Click(win::IDOK);
  EXPECT_FALSE(win::IsWindow(dialog));
  // Three variables with X held fixed leave two to plot against it, so two mappings are added.
  ASSERT_EQ(CurFrame->NumXYMaps, before + 2);
  for (int32_t m : {before, before + 1}) {
    EXPECT_STREQ(Map(m).Name, "&DV&");
    EXPECT_EQ(Map(m).Assign.XAxisVar, 0);
    EXPECT_TRUE(InSet(CurFrame->ActiveXYMaps, m));
  }
  EXPECT_EQ(Map(before).Assign.YAxisVar, 1);
  EXPECT_EQ(Map(before + 1).Assign.YAxisVar, 2);
  // Each: X, Y, name, zone, activate.
  ASSERT_GE(RecordLines.size(), 5u);
  // Records number mappings and variables from 1: variable 0 is recorded as XAXISVAR = 1.
  const std::string n = std::to_string(before + 1);
  EXPECT_EQ(RecordLines[0], "$!XYMAP [" + n + "]  ASSIGN{XAXISVAR = 1}");
  EXPECT_EQ(RecordLines[1], "$!XYMAP [" + n + "]  ASSIGN{YAXISVAR = 2}");
  EXPECT_EQ(RecordLines[2], "$!XYMAP [" + n + "]  NAME = '&DV&'");
  EXPECT_EQ(RecordLines[3], "$!XYMAP [" + n + "]  ASSIGN{ZONE = 1}");
  EXPECT_EQ(RecordLines[4], "$!ACTIVEXYMAPS += [" + n + "]");
}

TEST_F(XYMappingsTest, CreateOneMappingPerZoneAndProposeTheNextName) {
  AttachXY(4);
  LaunchPlotAttrSheet();
  const int32_t before = CurFrame->NumXYMaps;
  PlotAttrSheetCallback(10857);
  win::testing::Driver d(Dialog(27));
  d.Click(924); // all zones
  d.Click(win::IDOK);
  ASSERT_EQ(CurFrame->NumXYMaps, before + 4);
  for (int32_t z = 0; z < 4; z++) {
    EXPECT_STREQ(Map(before + z).Name, "&ZN&");
    EXPECT_EQ(Map(before + z).Assign.Zone, z);
  }
  PlotAttrSheetCallback(10857);
  // Four mappings were added to the earlier count, so the next free number is before + 5.
  EXPECT_EQ(win::testing::Driver(Dialog(27)).Text(928), "Map " + std::to_string(before + 5));
  win::testing::Driver(Dialog(27)).Click(win::IDCANCEL);
  EXPECT_FALSE(Dialog(27));
}

TEST_F(XYMappingsTest, NamesAndRangesOfTheSelectedMappings) {
  AttachXY(2);
  LaunchPlotAttrSheet();
  SelectRows({0, 1});
  // The two mappings differ, so the field can show neither value and offers -1E+150 instead.
  Map(0).Curves.IndVarMin = 1;
  Map(1).Curves.IndVarMin = 2;
  ShowPlotAttrXYPage(2);
  ChooseItem(670); // "Enter Range..."
  ASSERT_TRUE(Dialog(28));
  win::testing::Driver range(Dialog(28));
  EXPECT_EQ(range.Text(940), "-1E+150");
  range.Screenshot("enter-variable-range");
  range.Type(940, "0.5");
  range.Click(win::IDOK);
  // The typed minimum goes to every selected mapping and switches the range on, not just for the
  // first one.
  EXPECT_EQ(Map(1).Curves.IndVarMin, 0.5);
  EXPECT_TRUE(Map(1).Curves.UseIndVarRange);

  PlotAttrSheetCallback(10921); // "Edit Name..."
  ASSERT_TRUE(Dialog(25));
  win::testing::Driver name(Dialog(25));
  name.Screenshot("enter-xy-mapping-name");
  name.Type(906, "");
  name.Click(win::IDOK);
  // An empty name is refused and the dialog stays up, so the same dialog can be corrected and
  // confirmed.
  EXPECT_EQ(BoxTexts(), Strings{"Not allowed to enter an empty XY-Mapping Name"});
  ASSERT_TRUE(Dialog(25));
  name.Click(908); // "Zone Name"
  name.Click(win::IDOK);
  EXPECT_FALSE(Dialog(25));
  EXPECT_STREQ(Map(1).Name, "&ZN&");
  Map(1).Assign.Zone = 1;
  // The stored name stays "&ZN&"; the cell shows what it stands for, which follows the zone
  // assigned on the line above.
  EXPECT_EQ(CellTexts(1).at(1), "Zone 2");

  // A code goes in at the caret the field had when the user left it for
  // the code's button (the press takes the focus, the field commits, then
  // the click inserts): at the end, and in the middle.
  struct Case {
    int Caret, Button;
    const char *Named;
  };
  // A caret of -1 means it is left where typing put it, at the end. Caret 4 lies just after
  // "&ZN&", so "&X#&" goes in front of "H-X".
  for (const Case &c : {Case{-1, 910, "&ZN&H-X&Y#&"}, Case{4, 909, "&ZN&&X#&H-X"}}) {
    PlotAttrSheetCallback(10921);
    ASSERT_TRUE(Dialog(25));
    win::testing::Driver field(Dialog(25));
    field.Type(906, "&ZN&H-X");
    if (c.Caret >= 0)
      win::SendMessage(field.Item(906), win::EM_SETSEL, c.Caret, c.Caret);
    win::SetFocus(field.Item(c.Button));
    // Lets the commit caused by the lost focus run before the button is clicked.
    win::PumpPending();
    field.Click(c.Button);
    EXPECT_EQ(field.Text(906), c.Named);
    field.Click(win::IDOK);
    EXPECT_STREQ(Map(1).Name, c.Named);
  }

  ShowPlotAttrXYPage(0);
  PlotAttrSheetCallback(10990); // "Zone\"
  ASSERT_TRUE(Dialog(26));
  win::testing::Driver zone(Dialog(26));
  zone.Screenshot("select-xy-mapping-zone");
  // List entries count from 0, so entry 1 is zone 2, stored as 1 and shown as "2:Zone 2".
  zone.SelectEntry(921, 1);
  zone.Click(win::IDOK);
  EXPECT_EQ(Map(0).Assign.Zone, 1);
  EXPECT_EQ(CellTexts(0).at(5), "2:Zone 2");
}

} // namespace
