// The zone header commands as a user runs them: the prompts answered in the
// headless display, the selection read back from the sheet and its grid.
#include "PlotAttrFixture.h"

namespace {

using Strings = std::vector<std::string>;
using Zones = std::vector<int32_t>;

class ZoneSelectionTest : public PlotAttrTest {
protected:
  // Runs a zone header command whose prompt the user answers in Answer.
  void Run(int32_t Code, std::function<void(win::testing::Driver &)> Answer = {}) {
    if (Answer)
      Session->OnModal(std::move(Answer));
    PlotAttrSheetCallback(Code);
  }
  static std::function<void(win::testing::Driver &)> Range(const char *Begin, const char *End,
                                                           const char *Skip) {
    return [=](win::testing::Driver &d) {
      d.Type(3678, Begin);
      d.Type(3680, End);
      d.Type(3682, Skip);
      d.Click(win::IDOK);
    };
  }
  static std::function<void(win::testing::Driver &)> Value(int Field, const char *Text) {
    return [=](win::testing::Driver &d) {
      d.Type(Field, Text);
      d.Click(win::IDOK);
    };
  }
  void SetGroups(std::initializer_list<int16_t> Groups) {
    int32_t zone = 0;
    for (int16_t g : Groups)
      CurFrame->FieldAttributes[static_cast<size_t>(zone++)]->Group = g;
  }
};

TEST_F(ZoneSelectionTest, RangesCountByZoneNumberAndGroupsByTheirSkip) {
  AttachZones(8);
  RemoveFromSet(CurFrame->DataSet->EnabledZones, 2); // zone 3 is gone
  SetGroups({1, 2, 3, 4, 5, 6, 7, 2});
  LaunchPlotAttrSheet();

  Run(10031, [](win::testing::Driver &d) {
    EXPECT_EQ(d.Text(3678), "1");
    EXPECT_EQ(d.Text(3680), "8");
    EXPECT_EQ(d.Text(3676), "8");
    d.Type(3682, "2");
    d.Click(win::IDOK);
  });
  EXPECT_EQ(SetMembers(SelectedZones), (Zones{0, 4, 6})); // 1, (3 gone), 5, 7
  EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 3, 5}));

  Run(10046, Range("2", "6", "2"));
  EXPECT_EQ(SetMembers(SelectedZones), (Zones{1, 3, 5, 7})); // groups 2, 4, 6 and 2

  Run(10032);
  EXPECT_EQ(SetMembers(SelectedZones), (Zones{0, 1, 3, 4, 5, 6, 7}));

  Run(10045, Value(3645, "2"));
  EXPECT_EQ(SetMembers(SelectedZones), (Zones{1, 7}));
  EXPECT_FALSE(PlotAttrSheetBusy);
}

TEST_F(ZoneSelectionTest, OneZoneByNumberAndZonesByName) {
  std::vector<ZoneMade_s> zones = {
      {"alpha", 3, 2, 1}, {"Beta", 3, 2, 1}, {"Apex", 3, 2, 1}, {"gamma", 3, 2, 1}};
  Attach(zones);
  RemoveFromSet(CurFrame->DataSet->EnabledZones, 1);
  LaunchPlotAttrSheet();
  struct Case {
    int32_t Code;
    int Field;
    const char *Text;
    Zones Selected;
  };
  const Case cases[] = {
      {10030, 3645, "4", {3}},     {10030, 3645, "2", {}}, // zone 2 is gone: the selection is
                                                           // cleared
      {10035, 3660, "a*", {0, 2}}, {10035, 3660, "*", {0, 2, 3}}, {10035, 3660, "*MM*", {3}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Text);
    Run(c.Code, Value(c.Field, c.Text));
    EXPECT_EQ(SetMembers(SelectedZones), c.Selected);
    EXPECT_EQ(SelectedRows().size(), c.Selected.size());
  }
  // Cancelling the name prompt keeps the selection; the prompt offered the
  // first selected zone's name.
  Run(10035, [](win::testing::Driver &d) {
    EXPECT_EQ(d.Text(3660), "gamma");
    d.Click(win::IDCANCEL);
  });
  EXPECT_EQ(SetMembers(SelectedZones), Zones{3});
}

TEST_F(ZoneSelectionTest, CommandsOnTheSelectionNeedOne) {
  AttachZones(3);
  LaunchPlotAttrSheet();
  for (int32_t code : {10047, 10055, 10056, 10081, 10361}) {
    SCOPED_TRACE(code);
    Recorder->Boxes.clear();
    Run(code); // no prompt may open: the headless loop would fail the test
    EXPECT_EQ(BoxTexts(), Strings{"No Zones are selected.\n"});
  }
  EXPECT_TRUE(RecordLines.empty());
}

TEST_F(ZoneSelectionTest, AOneZoneDataSetKeepsItsZoneSelected) {
  AttachZones(1);
  LaunchPlotAttrSheet();
  EXPECT_EQ(SetMembers(SelectedZones), Zones{0});
  SelectRows({});
  EXPECT_EQ(SetMembers(SelectedZones), Zones{0});
  EXPECT_EQ(SelectedRows(), std::vector<int>{0});
}

TEST_F(ZoneSelectionTest, GroupsAndActivationChangeTheSelectedZones) {
  AttachZones(3);
  LaunchPlotAttrSheet();
  SelectRows({0, 2});
  Run(10047, Value(3645, "5"));
  EXPECT_EQ(CellTexts(0).at(2), "5");
  EXPECT_EQ(CellTexts(1).at(2), "1");
  Run(10045, Value(3645, "5"));
  EXPECT_EQ(SetMembers(SelectedZones), (Zones{0, 2}));

  Run(10056);
  EXPECT_EQ(SetMembers(CurFrame->ActiveFieldZones), Zones{1});
  EXPECT_EQ(CellTexts(0).at(3), "No");
  EXPECT_TRUE(PlotAttrRowCells(0).at(3).Enabled);
  EXPECT_FALSE(PlotAttrRowCells(0).at(0).Enabled);
  Run(10055);
  EXPECT_EQ(SetMembers(CurFrame->ActiveFieldZones), (Zones{0, 1, 2}));
  EXPECT_EQ(RecordLines.size(), 3u); // the group and the two activations
}

} // namespace
