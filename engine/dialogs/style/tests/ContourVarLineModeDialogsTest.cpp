// The Contour Variable and Contour Line Mode panels: the variable list and
// its choice, the sensitivity of the line-mode fields by mode, and the
// pattern-length presets.
#include "StylePanelTestSupport.h"

#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/style/ContourVarLineModeDialogs.h"
#include "engine/dialogs/style/StyleDialogs.h"
#include "engine/style/SetValue.h"

#include <fstream>

namespace {
// Checks how the variable panel (79) and the line mode panel (80) exchange values with the current
// frame's GlobalContour. Tests set the starting state by macro or by writing the frame directly,
// open a panel from the menu, and compare the selection, enabled state or text with the stored
// style. The variable list needs an explicit update or a data set change to follow the frame,
// whereas choices made in the panels reach the frame at once.
constexpr unsigned ContourVariableMenuItem = 3215, LineModeMenuItem = 3217;
constexpr int VarList = 2393;
constexpr int ZoneTypeRadio = 2395, SkipRadio = 2396, DashNegativeRadio = 2397, PatternLabel = 2398,
              PatternCombo = 2399, SkipLabel = 2405, SkipField = 2406;

class ContourVarLineModeTest : public StyleDialogTest {
protected:
  void TearDown() override {
    DropContourVarDialog();
    DropContLineModeDialog();
    StyleDialogTest::TearDown();
  }

  static win::testing::Driver Var() { return Dialog(79); }
  static win::testing::Driver Lines() { return Dialog(80); }
  // Gives the zero-based line of the list, which matches the stored variable index, or -1 when
  // nothing is selected.
  static int32_t Selected() { return DlgOptionMenuGet(MakeControlId(79, 0, VarList)); }
};

TEST_F(ContourVarLineModeTest, TheVariableListFollowsTheDataSetButNotMacroChangesOfTheVariable) {
  Play("$!GLOBALCONTOUR VAR = 3\n");
  ChooseMenuCommand(ContourVariableMenuItem);
  ASSERT_TRUE(DlgIsUp(MakeControlId(79, 0, 0))) << testing::PrintToString(BoxTexts());
  EXPECT_EQ(Var().Entries(VarList), (std::vector<std::string>{"V1 : X", "V2 : Y", "V3 : H"}));
  // VAR = 3 in the macro is stored as index 2, the third line of the list.
  EXPECT_EQ(Selected(), 2);
  Var().Screenshot("contour-variable");

  Var().SelectEntry(VarList, 1);
  EXPECT_EQ(CurFrame->GlobalContour.Var, 1);

  // A style change of the variable (as one macro command makes it) leaves
  // the list as it was; a renamed variable refreshes it.
  ASSERT_EQ(SetValue(0, 0.0, 1, AssignOp_Equals, MacroOption_GLOBALCONTOUR, MacroOption_VAR, -1, -1,
                     -1, -1, true),
            SetValue_Ok);
  EXPECT_EQ(CurFrame->GlobalContour.Var, 0);
  EXPECT_EQ(Selected(), 1);
  Play("$!RENAMEDATASETVAR VAR = 3 NAME = \"Head\"\n");
  EXPECT_EQ(Var().Entries(VarList).back(), "V3 : Head");
  EXPECT_EQ(Selected(), 0);

  // A contour variable the data set no longer has selects nothing.
  CurFrame->GlobalContour.Var = 7;
  // Writing the field directly notifies no panel, so the update is called by hand.
  UpdateContourVarDialog(true);
  EXPECT_EQ(Selected(), -1);
}

TEST_F(ContourVarLineModeTest, AMissingVariableIsPickedWithoutAskingAndShown) {
  Play("$!FIELDLAYERS SHOWCONTOUR = YES\n");
  // Index 7 lies beyond the three variables. It is written after the layer is switched on, so that
  // the menu command meets a shown contour layer without a valid variable.
  CurFrame->GlobalContour.Var = 7; // not in the data set
  ChooseMenuCommand(ContourVariableMenuItem);
  ASSERT_TRUE(DlgIsUp(MakeControlId(79, 0, 0))) << testing::PrintToString(BoxTexts());
  // X and Y (0 and 1) serve as axes, which leaves index 2.
  EXPECT_EQ(CurFrame->GlobalContour.Var, 2) << "H: neither an axis variable nor U, V, W ...";
  EXPECT_TRUE(CurFrame->FieldLayers.ShowContour);
  EXPECT_EQ(Selected(), 2);
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

TEST_F(ContourVarLineModeTest, TheLineModeEnablesOnlyTheFieldsItUses) {
  Play("$!GLOBALCONTOUR VAR = 3\n");
  ChooseMenuCommand(LineModeMenuItem);
  ASSERT_TRUE(DlgIsUp(MakeControlId(80, 0, 0))) << testing::PrintToString(BoxTexts());
  struct Case {
    int Radio;
    int32_t Mode;
    bool Pattern, Skip;
  };
  // The order makes the states change between cases: both fields on, then both off, then the
  // pattern alone on. A field that merely kept its earlier state would be caught.
  const Case cases[] = {{SkipRadio, 1, true, true},
                        {ZoneTypeRadio, 0, false, false},
                        {DashNegativeRadio, 2, true, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Mode);
    Lines().Click(c.Radio);
    EXPECT_EQ(CurFrame->GlobalContour.ContourLineStyle.ContourLineMode, c.Mode);
    EXPECT_EQ(Lines().Enabled(PatternLabel), c.Pattern);
    EXPECT_EQ(Lines().Enabled(PatternCombo), c.Pattern);
    EXPECT_EQ(Lines().Enabled(SkipLabel), c.Skip);
    EXPECT_EQ(Lines().Enabled(SkipField), c.Skip);
  }
  Lines().Screenshot("contour-line-mode");
}

TEST_F(ContourVarLineModeTest, APatternPresetIsShownInPercentAndApplied) {
  // Skip to solid is the mode that uses both the pattern length and the skip, so both fields can
  // be edited below.
  Play("$!GLOBALCONTOUR VAR = 3\n$!GLOBALCONTOUR CONTOURLINESTYLE {CONTOURLINEMODE = "
       "SKIPTOSOLID}\n");
  ChooseMenuCommand(LineModeMenuItem);
  ASSERT_TRUE(DlgIsUp(MakeControlId(80, 0, 0)));
  EXPECT_EQ(Lines().Text(PatternCombo), "2");
  Lines().SelectEntry(PatternCombo, 3);
  // The chosen line is an index into the preset table, so entry 3 must store exactly the table's
  // fourth length.
  EXPECT_EQ(CurFrame->GlobalContour.ContourLineStyle.PatternLength,
            GlobalStyle.BasicSize.LinePatLengths[3]);
  EXPECT_EQ(Lines().Text(PatternCombo), "3");

  Lines().Type(SkipField, "3");
  // The skip mode is already chosen, so this click moves the focus without changing the mode.
  Lines().Click(SkipRadio); // leaving the field commits it
  EXPECT_EQ(CurFrame->GlobalContour.ContourLineStyle.LineSkip, 3);
  // A skip of 0 is refused when the field is left: one message appears and the 3 committed before
  // stays in the frame.
  Lines().Type(SkipField, "0");
  Lines().Click(SkipRadio);
  EXPECT_EQ(BoxTexts().size(), 1u) << testing::PrintToString(BoxTexts());
  EXPECT_EQ(CurFrame->GlobalContour.ContourLineStyle.LineSkip, 3);
}

} // namespace
