// The Probe/Edit Data dialog of a 2D frame, opened as the adjust mode opens
// it for a picked data point: edits checked against the variable's storage
// and recorded, the index spinner, the zone choice and the rows past the
// last variable.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/Lock.h"
#include "engine/dialogs/probe/EditprobeDialog.h"
#include "engine/dialogs/probe/ProbeDisplay.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/interact/PickList.h"

#include <cstdlib>
#include <fstream>

namespace editprobe_test {

constexpr int ZoneCombo = 4433, IField = 4210, JField = 4212, DoProbe = 4216, ISpinner = 4211;
constexpr int ScrollUp = 4203, ScrollDown = 4204;
// Row n (1-based): label, name, value.
constexpr int Label(int Row) { return 4173 + 3 * (Row - 1); }
constexpr int Name(int Row) { return Label(Row) + 1; }
constexpr int Value(int Row) { return Label(Row) + 2; }

class EditprobeDialogTest : public EngineDialogTest {
protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    // H is stored as floats, N as 16-bit integers; zone 2 is larger.
    std::ofstream(Root / "probe.dat") << "VARIABLES = \"X\" \"Y\" \"H\" \"N\"\n"
                                         "ZONE T=\"Small\", I=3, J=2, F=POINT, "
                                         "DT=(SINGLE SINGLE SINGLE SHORTINT)\n"
                                         "0 0 10 1\n1 0 11 2\n2 0 12 3\n"
                                         "0 1 13 4\n1 1 14 5\n2 1 15 6\n"
                                         "ZONE T=\"Large\", I=4, J=3, F=POINT, "
                                         "DT=(SINGLE SINGLE SINGLE SHORTINT)\n";
    {
      std::ofstream out(Root / "probe.dat", std::ios::app);
      for (int j = 0; j < 3; j++)
        for (int i = 0; i < 4; i++)
          out << i << ' ' << j << ' ' << 100 + 10 * j + i << ' ' << 7 << '\n';
    }
    std::ofstream(Root / "probe.mcr")
        << "#!MC 750\n$!READDATASET '\"probe.dat\"'\n$!FRAMEMODE = TWOD\n"
           "$!ACTIVEFIELDZONES = [1-2]\n";
    ASSERT_TRUE(Action_RunMacro((Root / "probe.mcr").string().c_str()));
    SetMouseMode(Mouse_Adjust);
  }
  void TearDown() override {
    EndMacroRecording(false);
    ResetEditprobeDialog();
    EngineDialogTest::TearDown();
  }

  // What the adjust mode does for the details of one picked data point.
  static void ShowPickedPoint(int32_t Zone, int32_t Point) {
    PickEditHooks().ShowPointInProbeDialog(MakePickEntry(PickObject_Zone, Zone, Point));
  }

  static win::testing::Driver Dialog() {
    return win::testing::Driver(DlgIdToWindow(MakeControlId(133, 0, 0)));
  }

  // Typed and committed as leaving the field commits it.
  static void Enter(int Id, const char *Text) {
    Dialog().Type(Id, Text);
    win::SendMessage(Dialog().Window(), EditCommitRequest, static_cast<win::WPARAM>(Id), 0);
  }

  static void Spin(int Spinner, bool Up) {
    win::SendMessage(Dialog().Window(), Up ? SpinnerUpMessage : SpinnerDownMessage,
                     static_cast<win::WPARAM>(Spinner), 0);
  }

  static double Stored(int32_t Zone, int32_t Var, int32_t Point) {
    return GetFieldDataValue(GetFieldDataPtr(CurFrame->DataSet, Zone, Var), Point);
  }
};

TEST_F(EditprobeDialogTest, AValueIsCheckedAgainstItsStorageThenStoredAndRecorded) {
  ShowPickedPoint(0, 4); // I 2, J 2 of the small zone
  ASSERT_TRUE(DlgIsUp(MakeControlId(133, 0, 0)));
  win::testing::Driver d = Dialog();
  EXPECT_EQ(d.Caption(), "Probe/Edit Data");
  EXPECT_EQ(d.Text(Label(3)), "V3:");
  EXPECT_EQ(d.Text(Name(3)), "H");
  EXPECT_EQ(d.Text(Value(3)), "14");
  EXPECT_EQ(d.Text(Value(4)), "5");
  EXPECT_EQ(d.Text(IField), "2");
  EXPECT_EQ(d.Text(JField), "2");
  d.Screenshot("probe-edit-data");

  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  Recorder->Answer({true});
  Enter(Value(4), "2.5");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Invalid value"});
  EXPECT_EQ(d.Text(Value(4)), "5");
  EXPECT_EQ(Stored(0, 3, 4), 5.0);

  Enter(Value(3), "2.5");
  EXPECT_EQ(Stored(0, 2, 4), 2.5);
  EXPECT_TRUE(DlgIsUp(MakeControlId(133, 0, 0))) << "its own write must not drop the dialog";
  EXPECT_EQ(d.Text(Value(3)), "2.5");
  EndMacroRecording(false);
  const std::string recorded = RecordedText();
  EXPECT_NE(recorded.find("$!SETFIELDVALUE"), std::string::npos) << recorded;
  EXPECT_EQ(recorded.find("$!SETFIELDVALUE"), recorded.rfind("$!SETFIELDVALUE")) << recorded;
  EXPECT_NE(recorded.find("FIELDVALUE = 2.5"), std::string::npos) << recorded;
}

// A point in map coordinates: its X and Y (doubles) and P (a float) show
// every digit, and Tab through the three fields, with no key typed, keeps
// them to the bit and records nothing.
TEST_F(EditprobeDialogTest, TabThroughTheValuesKeepsEveryDigit) {
  std::ofstream(Root / "far.dat") << "VARIABLES = \"X\" \"Y\" \"P\"\n"
                                     "ZONE T=\"Far\", I=2, J=1, F=POINT, "
                                     "DT=(DOUBLE DOUBLE SINGLE)\n"
                                     "501095.8887987009 4500546.830000001 123.456787\n"
                                     "501096.125 4500547.25 -500480.125\n";
  std::ofstream(Root / "far.mcr") << "#!MC 750\n$!READDATASET '\"far.dat\"'\n"
                                     "$!FRAMEMODE = TWOD\n$!ACTIVEFIELDZONES = [1]\n";
  ASSERT_TRUE(Action_RunMacro((Root / "far.mcr").string().c_str()));
  SetMouseMode(Mouse_Adjust);
  ShowPickedPoint(0, 0);
  ASSERT_TRUE(DlgIsUp(MakeControlId(133, 0, 0)));
  win::testing::Driver d = Dialog();
  EXPECT_EQ(d.Text(Value(1)), "501095.8887987009");
  EXPECT_EQ(d.Text(Value(2)), "4500546.830000001");
  EXPECT_EQ(std::strtof(d.Text(Value(3)).c_str(), nullptr), 123.456787f) << d.Text(Value(3));
  const double stored[] = {Stored(0, 0, 0), Stored(0, 1, 0), Stored(0, 2, 0)};
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  win::SetFocus(d.Item(Value(1)));
  win::PumpPending();
  for (int stop = 0; stop < 3; ++stop) {
    ASSERT_EQ(win::GetFocus(), d.Item(Value(stop + 1))) << stop;
    d.PressKey(win::VK_TAB);
  }
  for (int var = 0; var < 3; ++var)
    EXPECT_EQ(Stored(0, var, 0), stored[var]) << var;
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
  EndMacroRecording(false);
  const std::string recorded = RecordedText();
  EXPECT_EQ(recorded.find("$!SETFIELDVALUE"), std::string::npos) << recorded;
}

TEST_F(EditprobeDialogTest, TheSpinnerWrapsBelowTheFirstIndexAndStopsAtTheLast) {
  ShowPickedPoint(0, 0);
  win::testing::Driver d = Dialog();
  EXPECT_EQ(d.Text(IField), "1");
  Spin(ISpinner, false);
  EXPECT_EQ(d.Text(IField), "Mx");
  EXPECT_EQ(d.Text(Value(3)), "12") << "the last I of the first row is probed";
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());

  // Up from the last positive index.
  Enter(IField, "3");
  EXPECT_EQ(d.Text(IField), "3");
  Recorder->Answer({true});
  Spin(ISpinner, true);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"I-Max for this zone is 3"});
  EXPECT_EQ(d.Text(IField), "3");
  EXPECT_EQ(d.Text(Value(3)), "12");

  // A typed index beyond the zone is refused and the stored one shown.
  Recorder->Boxes.clear();
  Recorder->Answer({true});
  Enter(IField, "9");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"I-Max for this zone is 3"});
  EXPECT_EQ(d.Text(IField), "3");
}

TEST_F(EditprobeDialogTest, AnotherZoneForgetsThePointUntilItIsProbed) {
  ShowPickedPoint(0, 1);
  win::testing::Driver d = Dialog();
  d.SelectEntry(ZoneCombo, 1);
  Recorder->Answer({true});
  Enter(Value(3), "99");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Last index not valid."});
  EXPECT_EQ(Stored(1, 2, 1), 101.0);
  EXPECT_EQ(Stored(0, 2, 1), 11.0);

  // Probing the new zone at the typed index makes its point editable. The
  // value field kept the focus through its box; leaving it for the index
  // fields commits it once more, to the same answer.
  Recorder->Boxes.clear();
  d.Type(IField, "2");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Last index not valid."});
  Recorder->Boxes.clear();
  d.Type(JField, "3");
  win::SendMessage(d.Window(), EditCommitRequest, IField, 0);
  win::SendMessage(d.Window(), EditCommitRequest, JField, 0);
  d.Click(DoProbe);
  EXPECT_EQ(d.Text(Value(3)), "121");
  EXPECT_EQ(d.Text(IField), "2");
  Enter(Value(3), "99");
  EXPECT_EQ(Stored(1, 2, 9), 99.0);
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

TEST_F(EditprobeDialogTest, RowsPastTheLastVariableShowDashesAndCannotBeEdited) {
  ShowPickedPoint(0, 0);
  win::testing::Driver d = Dialog();
  for (int row : {5, 10}) {
    EXPECT_EQ(d.Text(Label(row)), "---");
    EXPECT_EQ(d.Text(Name(row)), "---------");
    EXPECT_EQ(d.Text(Value(row)), "");
    EXPECT_FALSE(d.Enabled(Value(row)));
  }
  EXPECT_FALSE(d.Enabled(ScrollUp));
  EXPECT_FALSE(d.Enabled(ScrollDown));
}

TEST_F(EditprobeDialogTest, LeavingTheAdjustModeClosesTheDialogAndReleasesTheLock) {
  const int32_t before = LockCount;
  ShowPickedPoint(0, 0);
  ASSERT_TRUE(DlgIsUp(MakeControlId(133, 0, 0)));
  EXPECT_EQ(LockCount, before + 1);
  ShowPickedPoint(0, 1); // shown in the open dialog: no second lock
  EXPECT_EQ(LockCount, before + 1);
  SetMouseMode(Mouse_Select);
  EXPECT_FALSE(DlgIsUp(MakeControlId(133, 0, 0)));
  EXPECT_EQ(LockCount, before);
}

} // namespace editprobe_test

namespace editprobe_test {

// The XY dialog: the picked point of a map shows its independent and
// dependent value; an edit of the dependent value is stored.
TEST_F(EditprobeDialogTest, AnXYMapPointShowsBothValuesAndTakesAnEdit) {
  std::ofstream(Root / "xy.mcr") << "#!MC 750\n$!FRAMEMODE = XY\n"
                                    "$!XYMAP [1] ASSIGN{ZONE = 1 XAXISVAR = 1 YAXISVAR = 3}\n"
                                    "$!ACTIVEXYMAPS = [1]\n";
  ASSERT_TRUE(Action_RunMacro((Root / "xy.mcr").string().c_str()));
  SetMouseMode(Mouse_Adjust);
  PickEditHooks().ShowPointInProbeDialog(MakePickEntry(PickObject_XYMapping, 0, 2));
  ASSERT_TRUE(DlgIsUp(MakeControlId(132, 0, 0)));
  win::testing::Driver d(DlgIdToWindow(MakeControlId(132, 0, 0)));
  EXPECT_EQ(d.Text(4149), "V1:");
  EXPECT_EQ(d.Text(4150), "X");
  EXPECT_EQ(d.Text(4151), "2");
  EXPECT_EQ(d.Text(4153), "H");
  EXPECT_EQ(d.Text(4154), "12");
  EXPECT_EQ(d.Text(4160), "3");
  d.Screenshot("probe-edit-data-xy");

  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  d.Type(4154, "12.5");
  win::SendMessage(d.Window(), EditCommitRequest, 4154, 0);
  EXPECT_EQ(Stored(0, 2, 2), 12.5);
  EXPECT_TRUE(DlgIsUp(MakeControlId(132, 0, 0)));
  EndMacroRecording(false);
  EXPECT_NE(RecordedText().find("$!SETFIELDVALUE"), std::string::npos) << RecordedText();
}

} // namespace editprobe_test
