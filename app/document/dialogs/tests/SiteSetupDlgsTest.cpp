// The units, coordinate type, grid specification and grid title dialogs
// (with the title's font dialog) driven as a user would: what they show,
// what OK stores, what is refused and that a refusal leaves the dialog open
// and the document alone; and the nice-step helpers.
#include "DialogTestSupport.h"

#include "app/document/dialogs/SiteSetupDlgs.h"

#include "platform/win/CommonDialogs.h"

#include <cmath>

namespace {

using Strings = std::vector<std::string>;

// The finite ranges give steps of 1, 2 or 5 times a power of ten, which cut the range into about
// four to seven parts: 2100 / 500 is 4.2 and 7 / 1 is 7. A reversed range counts by its size, so
// {10, 0} gives 2, while an empty or infinite range falls back to 1.
TEST(NiceStep, RoundsTheRangeToAFriendlyStep) {
  struct Case {
    double Lo, Hi, Step;
  };
  const Case Cases[] = {
      {0, 1, 0.2},     {0, 3, 0.5}, {0, 7, 1}, {0, 2100, 500},   {-50, 50, 20},
      {0, 0.25, 0.05}, {10, 0, 2},  {5, 5, 1}, {0, HUGE_VAL, 1},
  };
  for (const Case &C : Cases)
    EXPECT_DOUBLE_EQ(niceStep(C.Lo, C.Hi), C.Step) << C.Lo << " .. " << C.Hi;
}

TEST(FloorValue, IsTheLargestIntegerNotAbove) {
  // The negative fractions matter most: cutting off the decimals would turn -2.5 into -2 and -0.2
  // into 0. Whole numbers come back unchanged.
  const double Cases[][2] = {{2.7, 2}, {-2.5, -3}, {-3, -3}, {0, 0}, {-0.2, -1}};
  for (const auto &C : Cases)
    EXPECT_EQ(floorValue(C[0]), C[1]) << C[0];
}

class SiteSetupDlgTest : public DialogTest {};

// ---- Units

TEST_F(SiteSetupDlgTest, UnitsShowTheDocumentsIndicesAndStoreTheChosenOnes) {
  CPluvexDoc Doc;
  // The stored units are positions within their groups of radio buttons. The groups get differing
  // indices, so that a mix-up between two of them is likely to show.
  Doc.m_lengthUnit = 1;
  Doc.m_conductivityUnit = 3;
  Doc.m_pumpingUnit = 0;
  Doc.m_rechargeUnit = 2;
  Doc.m_timeUnit = 4;
  Doc.m_massUnit = 1;
  Doc.m_concUnit = 1;
  OnDialog("Select units", "select-units", [](Driver &D) {
    // Each checked button is the first of its group plus the stored index: conductivity 3 gives
    // 1056 + 3 = 1059, and time 4 gives 1061 + 4 = 1065.
    for (int Id : {1017, 1059, 1066, 1072, 1065, 1105, 1107})
      EXPECT_TRUE(D.Checked(Id)) << Id;
    for (int Id : {1016, 1056, 1067, 1070, 1061, 1104, 1106})
      EXPECT_FALSE(D.Checked(Id)) << Id;
    // The second argument of 0 leaves the length group open to change; the next test passes 1.
    EXPECT_TRUE(D.Enabled(1016));
    // The ampersand is doubled in the raw caption because a single one would mark a shortcut key.
    EXPECT_EQ(D.Text(1106), "ug/L && ug/kg");
    // Chooses another button in every group, for example 1069, which is 1066 + 3 and so stores
    // pumping unit 3.
    for (int Id : {1016, 1060, 1069, 1074, 1061, 1104, 1106})
      D.Click(Id);
    D.Click(win::IDOK);
  });
  EXPECT_TRUE(runSelectUnitsDlg(Doc, 0));
  EXPECT_EQ(Doc.m_lengthUnit, 0);
  EXPECT_EQ(Doc.m_conductivityUnit, 4);
  EXPECT_EQ(Doc.m_pumpingUnit, 3);
  EXPECT_EQ(Doc.m_rechargeUnit, 4);
  EXPECT_EQ(Doc.m_timeUnit, 0);
  EXPECT_EQ(Doc.m_massUnit, 0);
  EXPECT_EQ(Doc.m_concUnit, 0);
  // OK also renews the labels derived from the units, not just the indices.
  EXPECT_EQ(Doc.m_lengthLabel, "feet");
  EXPECT_EQ(Doc.m_conductivityLabel, "ft/sec");
  EXPECT_EQ(Doc.m_timeLabel, "sec");
}

TEST_F(SiteSetupDlgTest, UnitsFromTheMenuGreyTheLengthGroup) {
  CPluvexDoc Doc;
  OnDialog("Select units", "select-units-locked", [](Driver &D) {
    for (int Id : {1016, 1017, 1258})
      EXPECT_FALSE(D.Enabled(Id)) << Id;
    for (int Id : {1056, 1061, 1066, 1070, 1104, 1106})
      EXPECT_TRUE(D.Enabled(Id)) << Id;
    // Would store time unit 1 if accepted; after Cancel the document must still hold 3.
    D.Click(1062);
    D.Click(win::IDCANCEL);
  });
  EXPECT_FALSE(runSelectUnitsDlg(Doc, 1));
  EXPECT_EQ(Doc.m_timeUnit, 3);
}

// ---- Coordinate type

TEST_F(SiteSetupDlgTest, CoordinateTypeStoresTheChoiceAndAddsTheOverlay) {
  CPluvexDoc Doc;
  int OverlayRequests = 0;
  ShellHooks Hooks;
  // Counts the request and then returns 0, which stands for an overlay that was not loaded.
  Hooks.addDxfOverlay = [&](CMainFrame *, ProjectState &, int) { return ++OverlayRequests, 0; };
  SetShellHooks(Hooks);
  OnDialog("Site coordinates selection type", "coord-type", [](Driver &D) {
    EXPECT_TRUE(D.Checked(1076));
    EXPECT_FALSE(D.Checked(1075));
    D.Click(1075);
    D.Click(win::IDOK);
  });
  // The opener returns false although OK was pressed, because the overlay failed. The choice
  // itself is stored all the same.
  EXPECT_FALSE(runCoordTypeDlg(Doc)); // the overlay was not loaded
  EXPECT_EQ(Doc.m_noDxfOverlay, 0);
  EXPECT_EQ(OverlayRequests, 1);
}

// ---- Grid specification

class GridSpecTest : public DialogTest {
protected:
  // Marks the reference head as already placed, at (50, 50), so the tests start in the state of a
  // later grid, where the head is checked against the new extent.
  void SetUp() override {
    DialogTest::SetUp();
    Doc.m_refHeadCellValid = 1;
    Doc.m_refHeadX = Doc.m_refHeadY = 50;
  }
  // Types the fields given, presses OK and keeps what the fields show. A
  // dialog that refuses stays open with nothing left to do: it is recorded
  // as stalled and cancelled.
  void TypeAndOk(std::vector<std::pair<int, std::string>> Fields) {
    RecordStalls();
    // Cleared on each call, as a test may open the dialog several times.
    Stalls.clear();
    Shown.clear();
    // Fields is captured by value because the callback runs later, inside runGridSpecDlg, when
    // this function's parameter no longer exists.
    OnDialog("Grid specification", "grid-spec", [Fields, this](Driver &D) {
      for (const auto &[Id, Text] : Fields)
        D.Type(Id, Text);
      D.Click(1211);
      // Read in ascending order of the controls, so the text of field Id is at Shown[Id - 1003].
      for (int Id : {1003, 1004, 1005, 1006, 1007, 1008})
        Shown.push_back(D.Text(Id));
    });
  }
  // True for exactly one stall of this dialog; an accepted dialog leaves the list empty.
  bool StayedOpen() const { return Stalls == Strings{"Grid specification"}; }
  CPluvexDoc Doc;
  Strings Shown;
};

TEST_F(GridSpecTest, ShowsTheGridWithTheLengthLabel) {
  Doc.m_nGridCols = 20;
  Doc.m_nGridRows = 30;
  Doc.m_gridStopX = 99.5;
  Doc.m_lengthLabel = "meters";
  OnDialog("Grid specification", "grid-spec-open", [](Driver &D) {
    EXPECT_EQ(D.Text(1003), "20");
    EXPECT_EQ(D.Text(1006), "30");
    EXPECT_EQ(D.Text(1005), "99.5");
    // All four labels beside the start and stop fields repeat the document's length label.
    for (int Id : {1224, 1225, 1227, 1228})
      EXPECT_EQ(D.Text(Id), "meters") << Id;
    D.Click(win::IDCANCEL);
  });
  EXPECT_FALSE(runGridSpecDlg(Doc));
  EXPECT_EQ(Doc.m_gridSpecified, 0);
}

TEST_F(GridSpecTest, RefusesABadGridAndStaysOpenWithTheEntries) {
  struct Case {
    std::vector<std::pair<int, std::string>> Fields;
    const char *Message;
  };
  // Two fields with the same value, 300 and 300, are refused as well: the stop must be strictly
  // greater than the start.
  const Case Cases[] = {
      {{{1003, "0"}}, "Number of rows and columns must be >= 1"},
      {{{1006, "-2"}}, "Number of rows and columns must be >= 1"},
      {{{1004, "300"}, {1005, "300"}}, "Column stop must be greater than column start"},
      {{{1007, "500"}, {1008, "10"}}, "Row stop must be greater than row start"},
  };
  for (const Case &C : Cases) {
    Messages.clear();
    TypeAndOk(C.Fields);
    EXPECT_FALSE(runGridSpecDlg(Doc)) << C.Message;
    EXPECT_TRUE(StayedOpen()) << C.Message;
    EXPECT_EQ(Messages, (Strings{C.Message}));
    for (const auto &[Id, Text] : C.Fields)
      EXPECT_EQ(Shown[static_cast<size_t>(Id - 1003)], Text) << C.Message;
    // The refused entries stay in the dialog only; the document keeps its 50 columns and its stop
    // at 2100.
    EXPECT_EQ(Doc.m_nGridCols, 50);
    EXPECT_EQ(Doc.m_gridStopX, 2100);
    EXPECT_EQ(Doc.m_gridSpecified, 0);
  }
}

TEST_F(GridSpecTest, AWellOutsideTheNewExtentIsNamed) {
  CWellRecord Well;
  Well.name = "Well 1";
  Well.x = 5.0f;
  Well.y = 50.0f;
  Well.radius = 0.1f;
  Doc.m_wellList.push_back(Well);
  struct Case {
    int Id;
    const char *Text;
    const char *Message;
  };
  // Each case moves one edge just past the centre of the well at (5, 50). A start of 5.01 is only
  // 0.01 too far, well within the radius of 0.1, and is refused nonetheless.
  const Case Cases[] = {
      {1004, "5.01", "Invalid data:  Start x must be <= leftmost value(5) of Well 1 "},
      {1005, "4.99", "Invalid data:  Stop x must be >= rightmost value(5) of Well 1"},
      {1007, "50.5", "Invalid data:  Start y must be <= bottommost value(50) of Well 1"},
      {1008, "49.95", "Invalid data:  Stop y must be >= topmost value(50) of Well 1"},
  };
  for (const Case &C : Cases) {
    Messages.clear();
    TypeAndOk({{C.Id, C.Text}});
    EXPECT_FALSE(runGridSpecDlg(Doc)) << C.Text;
    EXPECT_TRUE(StayedOpen());
    EXPECT_EQ(Messages, (Strings{C.Message}));
    EXPECT_EQ(Doc.m_gridStartX, 0);
    EXPECT_EQ(Doc.m_refHeadSet, 1);
  }
  // A well on the edge lies on the grid, as the well's own check takes it
  // (its radius is no part of the rule).
  Messages.clear();
  TypeAndOk({{1004, "5"}});
  EXPECT_TRUE(runGridSpecDlg(Doc));
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Doc.m_gridStartX, 5);
}

TEST_F(GridSpecTest, TheFirstGridPlacesTheReferenceHeadAtItsCentre) {
  Doc.m_refHeadCellValid = 0;
  Doc.m_refHeadSet = 0;
  Doc.m_refHeadX = -7000; // far outside: not checked on the first grid
  // Any non-zero value would do; it makes the reset to 0 visible below.
  Doc.m_refHeadCol = Doc.m_refHeadRow = 12;
  TypeAndOk(
      {{1003, "40"}, {1006, "25"}, {1004, "100"}, {1005, "300"}, {1007, "0"}, {1008, "1000"}});
  EXPECT_TRUE(runGridSpecDlg(Doc));
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Doc.m_gridSpecified, 1);
  EXPECT_EQ(Doc.m_nGridCols, 40);
  EXPECT_EQ(Doc.m_nGridRows, 25);
  EXPECT_EQ(Doc.m_gridStartX, 100);
  EXPECT_EQ(Doc.m_gridStopY, 1000);
  // The middle of the new extent: (100 + 300) / 2 = 200 and (0 + 1000) / 2 = 500.
  EXPECT_EQ(Doc.m_refHeadX, 200);
  EXPECT_EQ(Doc.m_refHeadY, 500);
  EXPECT_EQ(Doc.m_refHeadCellValid, 1);
  EXPECT_EQ(Doc.m_refHeadSet, 1);
  EXPECT_EQ(Doc.m_refHeadCol, 0);
  EXPECT_EQ(Doc.m_refHeadRow, 0);
}

TEST_F(GridSpecTest, LaterGridsCheckTheReferenceHead) {
  // Puts the right edge at 40, left of the reference head at X = 50. The message calls the head
  // "Flow parameter".
  TypeAndOk({{1005, "40"}});
  EXPECT_FALSE(runGridSpecDlg(Doc));
  EXPECT_TRUE(StayedOpen());
  EXPECT_EQ(Messages,
            (Strings{"Invalid data:  Stop x must be >= rightmost value(50) of Flow parameter"}));
}

TEST_F(GridSpecTest, NoFlowEndsAreFoundOnTheNewExtentAfterOk) {
  // The ends of the no-flow line are at (10, 10) and (90, 90), and the inactive point is at (80,
  // 20); all lie inside the default extent.
  Doc.m_noFlowDefined = 2;
  Doc.m_noFlowComplete = 1;
  Doc.m_noFlowX1 = 10, Doc.m_noFlowY1 = 10;
  Doc.m_noFlowX2 = 90, Doc.m_noFlowY2 = 90;
  Doc.m_inactiveX = 80, Doc.m_inactiveY = 20;
  std::vector<double> ExtentsSeen;
  // Notes the stop X at the moment of the call, which shows whether the new extent was already
  // stored by then. It refers to a local vector, so the old finder has to be put back before the
  // test ends.
  NoFlowEndsFinder Old =
      SetNoFlowEndsFinder([&](ProjectState &P) { ExtentsSeen.push_back(P.m_gridStopX); });
  // A point left outside is refused and nothing is recomputed.
  TypeAndOk({{1005, "85"}});
  EXPECT_FALSE(runGridSpecDlg(Doc));
  EXPECT_TRUE(StayedOpen());
  EXPECT_EQ(Doc.m_gridStopX, 2100);
  EXPECT_EQ(Messages,
            (Strings{"Invalid data:  Stop x must be >= rightmost value(90) of No Flow point 2"}));
  EXPECT_TRUE(ExtentsSeen.empty());
  TypeAndOk({{1005, "120"}});
  EXPECT_TRUE(runGridSpecDlg(Doc));
  // Called once, and with 120 already in the document: the grid is stored first and the ends are
  // searched afterwards.
  EXPECT_EQ(ExtentsSeen, (std::vector<double>{120}));
  SetNoFlowEndsFinder(Old);
}

// ---- Grid title

TEST_F(SiteSetupDlgTest, GridTitleAppliesAndStores) {
  CPluvexDoc Doc;
  Doc.m_gridTitle = "Old site";
  OnDialog("Type in grid title", "grid-title", [&](Driver &D) {
    EXPECT_EQ(D.Text(1259), "Old site");
    D.Type(1259, "North field");
    // Applies the title and repaints without closing the dialog; OK then stores and repaints a
    // second time, which makes two.
    D.Click(1505);
    EXPECT_EQ(Doc.m_gridTitle, "North field");
    EXPECT_EQ(Repaints, 1);
    D.Type(1259, "North field 2");
    D.Click(win::IDOK);
  });
  EXPECT_TRUE(runGridTitleDlg(Doc));
  EXPECT_EQ(Doc.m_gridTitle, "North field 2");
  EXPECT_EQ(Repaints, 2);
  EXPECT_TRUE(Doc.IsModified());
}

TEST_F(SiteSetupDlgTest, TheTitleFontKeepsBoldAndStoresOtherWeightsAs100) {
  CPluvexDoc Doc;
  // Only 700 survives as it is; both 400 and 300 are stored as 100.
  for (int Weight : {400, 700, 300}) {
    // The size is in tenths of a point, so 120 is 12 points, and the height on a 96-dpi screen is
    // 12 * 96 / 72 = 16, negated. The three flags are italic, underline and strikeout.
    storeTitleFont(Doc, {120, -16, Weight, "Arial", true, false, true, 0x00FF00});
    EXPECT_EQ(Doc.m_titleFontWeight, Weight == 700 ? 700 : 100) << Weight;
  }
  EXPECT_EQ(Doc.m_titlePointSize, 120);
  EXPECT_EQ(Doc.m_titleFontHeight, -16);
  EXPECT_EQ(Doc.m_titleFontFace, "Arial");
  EXPECT_EQ(Doc.m_titleItalic, 1);
  EXPECT_EQ(Doc.m_titleUnderline, 0);
  EXPECT_EQ(Doc.m_titleStrikeOut, 1);
  EXPECT_EQ(Doc.m_titleColor, 0x00FF00u);
}

TEST_F(SiteSetupDlgTest, TheFontButtonShowsTheTitleFontAndStoresTheChoice) {
  struct Case {
    bool Bold;
    int32_t Weight;
  };
  for (const Case &C : {Case{false, 100}, Case{true, 700}}) {
    CPluvexDoc Doc;
    Doc.m_titleFontFace = "Times New Roman";
    // The dialog works the size back from the height: 19 * 72 / 96 = 14.25, shown as 14.
    Doc.m_titleFontHeight = -19; // 14 points on the 96-dpi screen
    Doc.m_titleItalic = 1;
    Doc.m_titleColor = gdi::RGB(0, 0, 255);
    int Updates = 0;
    ShellHooks Hooks;
    Hooks.updateAllViews = [&](CPluvexView *) { ++Updates; };
    SetShellHooks(std::move(Hooks));
    OnDialog("Type in grid title", "grid-title-font", [&](Driver &D) {
      // Set up before the font button is clicked, since that click runs the nested dialog to its
      // end.
      Session.OnModal([&](Driver &Font) {
        EXPECT_EQ(Font.Caption(), "Font");
        EXPECT_EQ(Font.Text(win::IDC_FONT_FACE), "Times New Roman");
        EXPECT_EQ(Font.Text(win::IDC_FONT_SIZE), "14");
        EXPECT_TRUE(Font.Checked(win::IDC_FONT_ITALIC));
        EXPECT_FALSE(Font.Checked(win::IDC_FONT_BOLD));
        EXPECT_EQ(Font.Text(win::IDC_FONT_COLOR), "Blue");
        Font.Screenshot("grid-title-font-dialog");
        Font.SelectEntry(win::IDC_FONT_FACE, "Arial");
        Font.SelectEntry(win::IDC_FONT_SIZE, "12");
        if (C.Bold)
          Font.Click(win::IDC_FONT_BOLD);
        // Italic was on, so this click turns it off, while the click on underline turns that on.
        Font.Click(win::IDC_FONT_ITALIC);
        Font.Click(win::IDC_FONT_UNDERLINE);
        Font.SelectEntry(win::IDC_FONT_COLOR, "Red");
        Font.Click(win::IDOK);
      });
      D.Click(1008);
      EXPECT_EQ(Updates, 1); // the views show the new font at once
      D.Click(win::IDCANCEL);
    });
    // Cancelling the title dialog does not undo the font: it was stored when the font dialog was
    // accepted, and the checks below still find it.
    EXPECT_FALSE(runGridTitleDlg(Doc));
    EXPECT_EQ(Doc.m_titleFontFace, "Arial");
    EXPECT_EQ(Doc.m_titlePointSize, 120);
    EXPECT_EQ(Doc.m_titleFontHeight, -16);
    EXPECT_EQ(Doc.m_titleFontWeight, C.Weight);
    EXPECT_EQ(Doc.m_titleItalic, 0);
    EXPECT_EQ(Doc.m_titleUnderline, 1);
    EXPECT_EQ(Doc.m_titleStrikeOut, 0);
    EXPECT_EQ(Doc.m_titleColor, gdi::RGB(255, 0, 0));
  }
}

TEST_F(SiteSetupDlgTest, CancellingTheFontDialogKeepsTheTitleFont) {
  CPluvexDoc Doc;
  // Copies only the ProjectState part of the document, which is enough to compare the font fields
  // later.
  const ProjectState Before = Doc;
  OnDialog("Type in grid title", "grid-title-font-cancel", [&](Driver &D) {
    Session.OnModal([](Driver &Font) { Font.Click(win::IDCANCEL); });
    D.Click(1008);
    // The title dialog is accepted, so the unchanged font is due to the cancelled font dialog
    // alone.
    D.Click(win::IDOK);
  });
  EXPECT_TRUE(runGridTitleDlg(Doc));
  EXPECT_EQ(Doc.m_titleFontFace, Before.m_titleFontFace);
  EXPECT_EQ(Doc.m_titleFontWeight, Before.m_titleFontWeight);
  EXPECT_EQ(Doc.m_titlePointSize, Before.m_titlePointSize);
  EXPECT_EQ(Doc.m_titleColor, Before.m_titleColor);
}

} // namespace
