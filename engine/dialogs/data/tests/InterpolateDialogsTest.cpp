// Inverse-Distance, Kriging and Linear Interpolation opened from the Data
// menu: the variables offered beside the axes, the style values the fields
// and lists write and Compute uses, and when the dialogs go.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/action/ZoneActions.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/dialogs/data/DataPredicates.h"
#include "engine/dialogs/data/InterpolateDialogs.h"
#include "engine/gui/StateChange.h"
#include "engine/settings/StyleCore.h"

#include <fstream>

namespace interpolate_test {

constexpr unsigned LinearItem = 3289, InvDistItem = 3290, KrigItem = 3291;

class InterpolateDialogsTest : public EngineDialogTest {
protected:
  void TearDown() override {
    for (int32_t n : {52, 53, 60})
      DropInterpDialog(n);
    ResetInterpolateDialogs();
    EngineDialogTest::TearDown();
  }

  void Run(const std::string &Text) { RunMacroText("#!MC 750\n" + Text); }

  // Five variables; a 2 x 2 x 2 block, a 3 x 1 x 1 line and a 2 x 2 plane.
  void LoadFiveVariables() {
    WriteText(Root / "five.dat", "VARIABLES = \"X\" \"Y\" \"Z\" \"P\" \"Q\"\n"
                                 "ZONE T=\"block\" I=2, J=2, K=2, F=POINT\n"
                                 "0 0 0 1 2\n1 0 0 1 2\n0 1 0 1 2\n1 1 0 1 2\n"
                                 "0 0 1 1 2\n1 0 1 1 2\n0 1 1 1 2\n1 1 1 1 2\n"
                                 "ZONE T=\"line\" I=3, J=1, K=1, F=POINT\n"
                                 "0 0 0 5 6\n0.5 0 0 5 6\n1 0 0 5 6\n"
                                 "ZONE T=\"plane\" I=2, J=2, K=1, F=POINT\n"
                                 "0 0 2 7 8\n1 0 2 7 8\n0 1 2 7 8\n1 1 2 7 8\n");
    Run("$!READDATASET '\"five.dat\"'\n");
  }

  win::testing::Driver Open(unsigned Item, int32_t Number) {
    ChooseMenuCommand(Item);
    EXPECT_TRUE(DlgIsUp(MakeControlId(static_cast<uint32_t>(Number), 0, 0)))
        << testing::PrintToString(BoxTexts());
    return win::testing::Driver(DlgIdToWindow(MakeControlId(static_cast<uint32_t>(Number), 0, 0)));
  }

  static std::vector<int> SelectedLines(win::testing::Driver &D, int List) {
    std::vector<int> lines;
    const int count = static_cast<int>(win::SendMessage(D.Item(List), win::LB_GETCOUNT, 0, 0));
    for (int line = 0; line < count; line++)
      if (win::SendMessage(D.Item(List), win::LB_GETSEL, static_cast<win::WPARAM>(line), 0) > 0)
        lines.push_back(line);
    return lines;
  }
};

TEST_F(InterpolateDialogsTest, KrigingInThreeDOffersTheVariablesBesideTheAxesAllSelected) {
  LoadFiveVariables();
  Run("$!FRAMEMODE = THREED\n$!THREEDAXIS XVAR = 1 YVAR = 2 ZVAR = 3\n");
  win::testing::Driver krig = Open(KrigItem, 53);
  EXPECT_EQ(krig.Caption(), "Kriging");
  EXPECT_EQ(krig.Entries(1614), (std::vector<std::string>{"  4 : P", "  5 : Q"}));
  EXPECT_EQ(SelectedLines(krig, 1614), (std::vector<int>{0, 1}));
  EXPECT_EQ(krig.Entries(1612).size(), 3u);
  EXPECT_EQ(krig.Text(1625), "Linear");
  EXPECT_EQ(krig.Text(1618), "Octant");
  krig.Screenshot("kriging");

  // Another axis assignment rebuilds the list and selects all of it again.
  krig.SelectEntry(1614, 0); // one line off
  // As Assign XYZ does: the axes set, then the assignment announced.
  Run("$!THREEDAXIS XVAR = 4\n");
  BroadcastStateChange(StateChange_AxisVarsAssigned, 0);
  EXPECT_EQ(CurFrame->ThreeDAxis.XVar, 3);
  EXPECT_EQ(krig.Entries(1614), (std::vector<std::string>{"  1 : X", "  5 : Q"}));
  EXPECT_EQ(SelectedLines(krig, 1614), (std::vector<int>{0, 1}));

  // No more interpolation in an XY frame: the dialog goes.
  Run("$!FRAMEMODE = XY\n");
  EXPECT_FALSE(DlgExists(MakeControlId(53, 0, 0)));
}

TEST_F(InterpolateDialogsTest, ExponentIsCheckedWrittenToTheStyleAndUsedByCompute) {
  Run("$!DUPLICATEZONE SOURCEZONE = 1\n");
  win::testing::Driver inv = Open(InvDistItem, 52);
  EXPECT_EQ(inv.Caption(), "Inverse-Distance Interpolation");
  EXPECT_EQ(inv.Text(1607), "3.5");
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  inv.Type(1607, "200");
  inv.Click(1605);
  EXPECT_EQ(inv.Text(1607), "3.5");
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("Value Out of Range"), std::string::npos) << BoxTexts()[0];
  EXPECT_EQ(GlobalStyle.Interface.Data.InvDistExponent, 3.5);
  Recorder->Boxes.clear();

  inv.Type(1607, "2");
  inv.Click(1605);
  EXPECT_EQ(GlobalStyle.Interface.Data.InvDistExponent, 2.0);
  inv.SelectEntry(1598, "All");
  EXPECT_FALSE(inv.Enabled(1603));
  EXPECT_FALSE(inv.Enabled(1602));
  EXPECT_EQ(GlobalStyle.Interface.Data.InterpPtSelection, 0);

  // Zone 1 onto zone 2 (the destination) for H.
  inv.SelectEntry(1592, 0);
  inv.SelectEntry(1780, 1);
  inv.Screenshot("inverse-distance");
  inv.Click(1608);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Inverse distance interpolation successful"});
  EndMacroRecording(false);
  const std::string recorded = RecordedText();
  EXPECT_NE(recorded.find("INVDISTEXPONENT = 2"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("INTERPPTSELECTION = ALLPOINTS"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("$!INVERSEDISTINTERPOLATE"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("EXPONENT = 2"), std::string::npos) << recorded;
}

// The user's input while the Working panel is up and the work begins:
// a click on its Cancel, or Escape pressed wherever the focus is.
bool PressEscape = false;
void InterruptFromWorkingPanel(StateChange_e Code, ArbParam_t) {
  if (Code != StateChange_ModalBegin)
    return;
  win::HWND cancel = DlgIdToWindow(MakeControlId(48, 0, win::IDCANCEL));
  if (!cancel)
    return;
  if (PressEscape)
    win::PostMessage(win::GetFocus(), win::WM_KEYDOWN, win::VK_ESCAPE, 0);
  else
    win::PostMessage(cancel, win::WM_LBUTTONDOWN, win::MK_LBUTTON, 0);
}

TEST_F(InterpolateDialogsTest, CancelOrEscapeOnTheWorkingPanelInterruptsComputeAndKeepsTheData) {
  Run("$!DUPLICATEZONE SOURCEZONE = 1\n");
  struct Case {
    unsigned Item;
    int32_t Number;
    int Sources, Destination, Compute;
    const char *Message;
    int32_t Done; // points finished before the first poll
  };
  const char *const interpolation = "Interpolation Interrupted.  Results may be incomplete";
  const Case cases[] = {{InvDistItem, 52, 1592, 1780, 1608, interpolation, 0},
                        {KrigItem, 53, 1612, 1778, 1633,
                         "Kriging Interrupted.  Results may be incomplete", 0},
                        {LinearItem, 60, 1763, 1779, 1773, interpolation, 1}};
  ASSERT_TRUE(AddStateChangeListener(InterruptFromWorkingPanel));
  for (const Case &c : cases) {
    win::testing::Driver d = Open(c.Item, c.Number);
    d.SelectEntry(c.Sources, 0);
    d.SelectEntry(c.Destination, 1);
    for (bool escape : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.Number << (escape ? " Escape" : " Cancel"));
      FieldData_pa heads = GetFieldDataPtr(CurFrame->DataSet, 1, 2);
      for (int32_t p = 0; p < 6; ++p)
        SetFieldDataValue(heads, p, -1.0);
      PressEscape = escape;
      Recorder->Boxes.clear();
      d.Click(c.Compute);
      EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.Message});
      EXPECT_FALSE(DlgExists(MakeControlId(48, 0, 0)));
      // Stopped at the first poll: the points done have the source's
      // values (the zones coincide), the others are as they were.
      for (int32_t p = 0; p < 6; ++p)
        EXPECT_EQ(GetFieldDataValue(heads, p), p < c.Done ? 10.0 + p : -1.0) << p;
      EXPECT_TRUE(d.Enabled(c.Compute));
    }
    DropInterpDialog(c.Number);
  }
  RemoveStateChangeListener(InterruptFromWorkingPanel);
}

TEST_F(InterpolateDialogsTest, LinearOffersOnlyAreaAndVolumeZonesAndFollowsItsMode) {
  LoadFiveVariables();
  Run("$!FRAMEMODE = THREED\n$!THREEDAXIS XVAR = 1 YVAR = 2 ZVAR = 3\n");
  win::testing::Driver lin = Open(LinearItem, 60);
  EXPECT_EQ(lin.Caption(), "Linear Interpolation");
  EXPECT_EQ(lin.Entries(1763), (std::vector<std::string>{"  1 : block", "  3 : plane"}));
  EXPECT_TRUE(lin.Checked(1769));
  EXPECT_TRUE(lin.Enabled(1772));
  lin.Click(1770);
  EXPECT_FALSE(lin.Enabled(1772));
  EXPECT_EQ(GlobalStyle.Interface.Data.LinearInterpMode, 0);
  lin.Screenshot("linear-interpolation");

  // The block onto itself: the operation's error, no success.
  lin.SelectEntry(1763, 0);
  lin.Click(1773);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0], "Linear Interpolation successful");
  Recorder->Boxes.clear();

  // The block's P and Q onto the line (zone 2), which lies on its edge.
  lin.SelectEntry(1779, 1);
  lin.Click(1773);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Linear Interpolation successful"});
  EXPECT_EQ(GetFieldDataValue(GetFieldDataPtr(CurFrame->DataSet, 1, 3), 1), 1.0);

  // Deleting the destination makes the first zone the destination.
  Set_pa doomed = AllocSet(true);
  AddToSet(doomed, 1, true);
  ASSERT_TRUE(Action_DeleteZones(doomed));
  DeallocSet(&doomed);
  EXPECT_EQ(lin.Text(1779), "1 : block");
}

TEST_F(InterpolateDialogsTest, PredicatesFollowTheFrameAndItsZones) {
  EXPECT_FALSE(CanInterpolate()) << "one zone";
  EXPECT_FALSE(IsNonAxisVariable(0));
  EXPECT_TRUE(IsNonAxisVariable(2));
  Run("$!DUPLICATEZONE SOURCEZONE = 1\n");
  EXPECT_TRUE(CanInterpolate());
  EXPECT_TRUE(HasAreaOrVolumeZone());
  Run("$!FRAMEMODE = XY\n");
  EXPECT_FALSE(CanInterpolate());
  EXPECT_TRUE(IsNonAxisVariable(0));
}

} // namespace interpolate_test
