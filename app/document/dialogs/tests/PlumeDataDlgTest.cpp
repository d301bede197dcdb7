// The plume data dialog driven as a user would: the three lines side by
// side in the table, the checks on OK in their order, the lines rebuilt
// from the table with their grid cells, the concentrations stored in
// internal units, the checker for a line just drawn, and the opener.
#include "DialogTestSupport.h"

#include "app/document/dialogs/DialogSupport.h"
#include "app/document/dialogs/PlumeDataDlg.h"

#include "platform/grid/GridTestDriver.h"

namespace {

using Strings = std::vector<std::string>;
using Points = std::vector<std::pair<double, double>>;

constexpr int Table = IDC_PLUME_TABLE;

class PlumeDataTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    RecordStalls();
    // A 10 x 10 grid over 0..2100 in both directions, mapped onto the
    // logical square -1000..1000: the lines lie 200 logical units apart.
    for (int32_t I = 0; I <= 10; ++I) {
      Doc.m_rowLineLY1.push_back(-1000 + 200 * I);
      Doc.m_colLineLX1.push_back(-1000 + 200 * I);
    }
    Doc.m_viewTransform[0][2] = Doc.m_viewTransform[2][2] = 2000.0 / 2100;
    Doc.m_viewTransform[1][2] = Doc.m_viewTransform[3][2] = -1000;
    ShellHooks Hooks;
    Hooks.invalidateFeatureRect = [this](CPluvexView *, ProjectState &, CSiteFeature &Line) {
      Redrawn.push_back(Line.kind);
    };
    SetShellHooks(std::move(Hooks));
  }

  // A plume line of option 1 with its points; centre points carry the
  // concentrations and data-given flags given.
  CSiteFeature &AddLine(int Kind, const Points &At, double Boundary = 0.05,
                        std::vector<double> Conc = {}, std::vector<int32_t> Good = {},
                        int Species = 1) {
    CSiteFeature &Line = Doc.m_featureList.emplace_back();
    Line.kind = Kind;
    Line.species = Species;
    Line.value5 = Boundary;
    for (const auto &[X, Y] : At) {
      Line.xSegmentPt.push_back(X);
      Line.ySegmentPt.push_back(Y);
      Line.rowSegmentPt.push_back(0);
      Line.colSegmentPt.push_back(0);
    }
    Line.pointConc = Conc.empty() ? std::vector<double>(At.size(), 0) : Conc;
    Line.goodData = Good.empty() ? std::vector<int32_t>(At.size(), 1) : Good;
    return Line;
  }

  // Left and right lines of two points and a centre line of three, with a
  // boundary of 50 ug/L and centre concentrations 100, 200 and 300 ug/L.
  void AddThreeLines() {
    Left = &AddLine(FeatureLeftPlume, {{100, 100}, {200, 200}});
    Center =
        &AddLine(FeatureCenterPlume, {{150, 150}, {250, 250}, {350, 350}}, 0.05, {0.1, 0.2, 0.3});
    Right = &AddLine(FeatureRightPlume, {{120, 100}, {220, 200}});
  }

  // Types into the table, then presses OK; Then runs on the next modal
  // window (the checker) when given.
  void TypeAndOk(std::vector<std::tuple<int, int, std::string>> Cells, std::string Boundary = "") {
    Messages.clear();
    Stalls.clear();
    OnDialog("Specify Plume Data", "plume-data-typed", [Cells, Boundary](Driver &D) {
      for (const auto &[Row, Col, Text] : Cells)
        grid::testing::TypeInCell(D, Table, Row, Col, Text);
      if (!Boundary.empty())
        D.Type(IDC_PLUME_BOUNDARY_CONC, Boundary);
      D.Click(IDC_PLUME_OK);
    });
  }

  CPluvexDoc Doc;
  CSiteFeature *Left = nullptr;
  CSiteFeature *Center = nullptr;
  CSiteFeature *Right = nullptr;
  std::vector<int> Redrawn;
};

bool Locked(win::testing::Driver &D, int Row, int Col) {
  grid::GridWnd *Grid = grid::testing::GridOf(D, Table);
  return Grid && !Grid->Source()->IsEditable(Row, Col);
}

TEST_F(PlumeDataTest, ShowsTheThreeLinesSideBySideWithRowsBelowALineLocked) {
  AddThreeLines();
  Center->goodData = {1, 0, 0};
  Center->pointConc = {0, 0.2, 0}; // given as 0; not given but set; neither
  OnDialog("Specify Plume Data", "plume-data", [](Driver &D) {
    using grid::testing::CellText;
    EXPECT_EQ(D.Text(IDC_PLUME_BOUNDARY_CONC), "50");
    EXPECT_EQ(D.Text(IDC_PLUME_CONC_UNITS), "ug/L");
    EXPECT_FALSE(D.Visible(IDC_PLUME_NO_SHOW));
    EXPECT_FALSE(D.Enabled(IDC_PLUME_NO_SHOW));
    const Strings Headers = {"Index",       "X(L) (feet)", "Y(L) (feet)",           " ",
                             "X(C) (feet)", "Y(C) (feet)", "Concentration\n(ug/L)", " ",
                             "X(R) (feet)", "Y(R) (feet)"};
    for (int Col = 0; Col <= PlumeTableCols; ++Col)
      EXPECT_EQ(CellText(D, Table, 0, Col), Headers[Col]) << Col;
    const Strings Rows[3] = {{"100", "100", " ", "150", "150", "0", " ", "120", "100"},
                             {"200", "200", " ", "250", "250", "200", " ", "220", "200"},
                             {" ", " ", " ", "350", "350", " ", " ", " ", " "}};
    for (int Row = 1; Row <= 3; ++Row)
      for (int Col = 1; Col <= PlumeTableCols; ++Col)
        EXPECT_EQ(CellText(D, Table, Row, Col), Rows[Row - 1][Col - 1]) << Row << "," << Col;
    for (int Row = 1; Row <= 3; ++Row)
      for (int Col = 1; Col <= PlumeTableCols; ++Col) {
        const bool Separator = Col == 3 || Col == 7;
        const bool BelowBoundaryLine = Row == 3 && Col != 4 && Col != 5 && Col != 6;
        EXPECT_EQ(Locked(D, Row, Col), Separator || BelowBoundaryLine) << Row << "," << Col;
      }
    D.Click(win::IDCANCEL);
  });
  EXPECT_FALSE(runPlumeDataDlg(Doc, 0));
  EXPECT_EQ(Doc.m_pCurrentFeature, Left);
  EXPECT_EQ(Redrawn, (std::vector<int>{2, 3, 4})); // Cancel redraws the lines
  EXPECT_FALSE(Doc.IsModified());
}

// Coordinates of many digits widen the columns past the table's width: a
// horizontal bar brings every column whole into the table, the last one
// with all its digits.
TEST_F(PlumeDataTest, ColumnsWiderThanTheTableAreReachedByItsScrollBar) {
  Left = &AddLine(FeatureLeftPlume, {{4500330.5, 4500330.5}, {4500340.5, 4500340.5}});
  Center = &AddLine(FeatureCenterPlume, {{4500335.5, 4500335.5}, {4500345.5, 4500345.5}}, 0.05,
                    {0.1, 0.2});
  Right = &AddLine(FeatureRightPlume, {{4500330.5, 4500320.5}, {4500340.5, 4500330.5}});
  OnDialog("Specify Plume Data", "plume-data-wide", [](Driver &D) {
    grid::GridWnd *Grid = grid::testing::GridOf(D, Table);
    ASSERT_NE(Grid, nullptr);
    EXPECT_EQ(grid::testing::CellText(D, Table, 1, PlumeTableCols), "4500320.5");
    win::RECT Client{};
    win::GetClientRect(D.Item(Table), &Client);
    const auto LastWhole = [&] {
      const win::RECT Cell = Grid->CellRect(1, PlumeTableCols);
      return Cell.right > Cell.left && Cell.right <= Client.right;
    };
    ASSERT_FALSE(LastWhole()) << "the table is wide enough for every column";
    // Pages to the right until the bar's thumb stops.
    for (int Page = 0; Page < PlumeTableCols && !LastWhole(); ++Page)
      D.ClickScrollBar(Table, win::SB_HORZ, win::SB_PAGEDOWN);
    win::GetClientRect(D.Item(Table), &Client);
    EXPECT_TRUE(LastWhole());
    D.ClickScrollBar(Table, win::SB_HORZ, win::SB_LINEUP);
    EXPECT_FALSE(LastWhole());
    D.Click(win::IDCANCEL);
  });
  EXPECT_FALSE(runPlumeDataDlg(Doc, 0));
}

TEST_F(PlumeDataTest, AnAbsentLineLocksItsColumns) {
  Center = &AddLine(FeatureCenterPlume, {{150, 150}, {250, 250}}, 0.1, {0.2, 0.3});
  OnDialog("Specify Plume Data", "plume-data-center-only", [](Driver &D) {
    EXPECT_EQ(D.Text(IDC_PLUME_BOUNDARY_CONC), "100"); // the centre line's value
    for (int Row = 1; Row <= 2; ++Row)
      for (int Col = 1; Col <= PlumeTableCols; ++Col)
        EXPECT_EQ(Locked(D, Row, Col), Col < 4 || Col > 6) << Row << "," << Col;
    D.Click(win::IDCANCEL);
  });
  EXPECT_FALSE(runPlumeDataDlg(Doc, 0));
}

TEST_F(PlumeDataTest, TheRightLinesBoundaryIsShownWhenTheLeftOneIsNotPositive) {
  Left = &AddLine(FeatureLeftPlume, {{100, 100}}, 0);
  Right = &AddLine(FeatureRightPlume, {{120, 100}}, 0.07);
  OnDialog("Specify Plume Data", "plume-data-right-boundary", [](Driver &D) {
    EXPECT_EQ(D.Text(IDC_PLUME_BOUNDARY_CONC), "70");
    D.Click(win::IDCANCEL);
  });
  EXPECT_FALSE(runPlumeDataDlg(Doc, 0));
}

TEST_F(PlumeDataTest, OkRebuildsTheLinesWithTheirCellsAndStoresInternalUnits) {
  AddThreeLines();
  Doc.m_noPlumeDlgPrompt = 1;
  TypeAndOk({{1, 1, "300"}, {2, 5, "700"}, {1, 6, "500"}, {2, 9, "1050"}}, "60");
  EXPECT_TRUE(runPlumeDataDlg(Doc, 0));
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Left->xSegmentPt, (std::vector<double>{300, 200}));
  // x 300 is logical -714: column 2; x 200 is -809: column 1; y 100 and
  // 200 lie in row 1.
  EXPECT_EQ(Left->colSegmentPt, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(Left->rowSegmentPt, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(Left->goodData, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(Left->pointConc, (std::vector<double>{0, 0}));
  EXPECT_EQ(Center->ySegmentPt, (std::vector<double>{150, 700, 350}));
  EXPECT_EQ(Center->rowSegmentPt, (std::vector<int32_t>{1, 4, 2}));
  EXPECT_EQ(Center->pointConc, (std::vector<double>{0.5, 0.2, 0.3}));
  EXPECT_EQ(Center->goodData, (std::vector<int32_t>{1, 1, 1}));
  // y 1050 is logical 0, on row line 5: row 5.
  EXPECT_EQ(Right->rowSegmentPt, (std::vector<int32_t>{1, 5}));
  for (CSiteFeature *Line : {Left, Center, Right})
    EXPECT_EQ(Line->value5, 0.06);
  EXPECT_EQ(Doc.m_noPlumeDlgPrompt, 1);
  EXPECT_TRUE(Doc.IsModified());
}

TEST_F(PlumeDataTest, ACenterValueEqualToTheBoundaryFailsTheComparison) {
  AddThreeLines();
  TypeAndOk({{2, 6, "50"}});
  EXPECT_FALSE(runPlumeDataDlg(Doc, 0));
  EXPECT_EQ(Stalls, Strings{"Specify Plume Data"});
  EXPECT_EQ(Messages, Strings{"Invalid data:  Center plume concentration value ( 50.000000 ) "
                              "must be > left/right concentration point ( 50.000000 )"});
  // The concentrations were stored before the comparison refused them.
  EXPECT_EQ(Center->pointConc, (std::vector<double>{0.1, 0.05, 0.3}));
  EXPECT_EQ(Left->value5, 0.05);
}

TEST_F(PlumeDataTest, TableErrorsRefuseOkBeforeAnyLineChanges) {
  AddThreeLines();
  struct Case {
    int Row, Col;
    const char *Text;
    std::string Message;
  };
  const std::string Missing = "X or Y value missing at index = %d.\r\n\r\nEvery point of the "
                              "line needs both coordinates.";
  // The refusal names the line, the point, its position and the grid's range.
  const auto Off = [](const char *Side, int Index, const char *Position) {
    return formatMessage("%s plume line point %d lies outside the grid at %s feet.\r\n\r\nA "
                         "plume line point must lie on the grid: X from 0 to 2100, Y from 0 to "
                         "2100.",
                         Side, Index, Position);
  };
  const Case Cases[] = {
      {1, 1, "2100.5", Off("Left", 1, "X = 2100.5, Y = 100")},
      {2, 2, "-1", Off("Left", 2, "X = 200, Y = -1")},
      {1, 4, "-0.5", Off("Center", 1, "X = -0.5, Y = 150")},
      {3, 5, "2200", Off("Center", 3, "X = 350, Y = 2200")},
      {2, 8, "5000", Off("Right", 2, "X = 5000, Y = 200")},
      {1, 9, "-3", Off("Right", 1, "X = 120, Y = -3")},
      // A blank row inside a line is refused, not read as a point at 0, 0.
      {1, 2, " ", "Left " + formatMessage(Missing.c_str(), 1)},
      {2, 4, " ", "Center " + formatMessage(Missing.c_str(), 2)},
      {2, 9, " ", "Right " + formatMessage(Missing.c_str(), 2)},
  };
  for (const Case &C : Cases) {
    TypeAndOk({{1, 1, "300"}, {C.Row, C.Col, C.Text}});
    EXPECT_FALSE(runPlumeDataDlg(Doc, 0)) << C.Message;
    EXPECT_EQ(Messages, Strings{C.Message});
    EXPECT_EQ(Stalls, Strings{"Specify Plume Data"});
    EXPECT_EQ(Left->xSegmentPt, (std::vector<double>{100, 200})) << C.Message;
    EXPECT_EQ(Center->xSegmentPt.size(), 3u);
    EXPECT_EQ(Right->ySegmentPt, (std::vector<double>{100, 200})) << C.Message;
  }
  // Exactly on the grid's edges is inside.
  TypeAndOk({{1, 1, "0"}, {1, 2, "2100"}});
  EXPECT_TRUE(runPlumeDataDlg(Doc, 0));
  EXPECT_EQ(Left->xSegmentPt, (std::vector<double>{0, 200}));
  EXPECT_EQ(Left->ySegmentPt, (std::vector<double>{2100, 200}));
}

TEST_F(PlumeDataTest, AZeroBoundaryIsRefusedAfterTheLinesWereRebuilt) {
  AddThreeLines();
  TypeAndOk({{1, 1, "400"}}, "0");
  EXPECT_FALSE(runPlumeDataDlg(Doc, 0));
  EXPECT_EQ(Messages, Strings{"Invalid data:  Plume boundary concentration must be > 0"});
  EXPECT_EQ(Left->xSegmentPt[0], 400);
  EXPECT_EQ(Left->value5, 0.05);
}

TEST_F(PlumeDataTest, ACenterLineAloneHasNoBoundaryCheckAndNoComparison) {
  Center = &AddLine(FeatureCenterPlume, {{150, 150}, {250, 250}}, 0.1, {0.2, 0.3});
  TypeAndOk({{1, 6, "5"}}, "0");
  EXPECT_TRUE(runPlumeDataDlg(Doc, 0));
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Center->pointConc, (std::vector<double>{0.005, 0.3}));
  EXPECT_EQ(Center->value5, 0);
}

// A centre concentration that is not > 0: in a line just drawn the checker
// offers to fix it later; otherwise a message refuses OK.
TEST_F(PlumeDataTest, ABadCenterConcentrationInALineJustDrawnMayBeFixedLater) {
  AddThreeLines();
  TypeAndOk({{2, 6, "0"}, {1, 8, "130"}});
  OnDialog("River / Plume data checker", "plume-data-checker", [](Driver &D) {
    EXPECT_EQ(D.Text(1200), "INVALID CONCENTRATION DATA");
    EXPECT_EQ(D.Text(1198), "At point 2");
    EXPECT_EQ(D.Text(1199), "X = 250,   Y = 250");
    EXPECT_EQ(D.Text(1202), "Concentration = 0 ug/L");
    D.Click(win::IDCANCEL); // Fix later
  });
  EXPECT_TRUE(runPlumeDataDlg(Doc, 1));
  EXPECT_TRUE(Messages.empty()); // no comparison once fixing was put off
  EXPECT_EQ(Center->goodData, (std::vector<int32_t>{1, 0, 0}));
  EXPECT_EQ(Center->pointConc, (std::vector<double>{0.1, 0, 0.3}));
  EXPECT_EQ(Center->xSegmentPt, (std::vector<double>{150, 250, 350}));
  EXPECT_EQ(Right->xSegmentPt[0], 130); // the right line is rebuilt as well
  EXPECT_EQ(Left->value5, 0.05);
}

// A concentration that reads as no finite number, in a line just drawn
// and put off ("Fix later"): the checker shows it as typed, the dialog
// closes, and the point is not given and keeps the concentration it had.
TEST_F(PlumeDataTest, AConcentrationThatIsNoFiniteNumberIsNeverStored) {
  for (const char *Text : {"nan", "inf", "-inf", "1e999"}) {
    SCOPED_TRACE(Text);
    Doc.m_featureList.clear();
    AddThreeLines();
    TypeAndOk({{2, 6, Text}});
    OnDialog("River / Plume data checker", "plume-data-checker", [&](Driver &D) {
      EXPECT_EQ(D.Text(1202), "Concentration = " + std::string(Text) + " ug/L");
      D.Click(win::IDCANCEL); // Fix later
    });
    EXPECT_TRUE(runPlumeDataDlg(Doc, 1));
    EXPECT_EQ(Center->goodData, (std::vector<int32_t>{1, 0, 0}));
    EXPECT_EQ(Center->pointConc, (std::vector<double>{0.1, 0.2, 0.3}));
  }
}

TEST_F(PlumeDataTest, ABadCenterConcentrationFixedNowKeepsTheDialogOpen) {
  AddThreeLines();
  TypeAndOk({{2, 6, "-4"}, {1, 8, "130"}});
  OnDialog("River / Plume data checker", "plume-data-checker",
           [](Driver &D) { D.Click(win::IDOK); });
  EXPECT_FALSE(runPlumeDataDlg(Doc, 1));
  EXPECT_EQ(Stalls, Strings{"Specify Plume Data"});
  EXPECT_EQ(Center->goodData, (std::vector<int32_t>{1, 0, 0}));
  EXPECT_EQ(Right->xSegmentPt[0], 120);
  // What the rebuilt line holds is in internal units.
  EXPECT_EQ(Center->pointConc, (std::vector<double>{0.1, -0.004, 0.3}));

  TypeAndOk({{2, 6, "0"}});
  EXPECT_FALSE(runPlumeDataDlg(Doc, 0));
  EXPECT_EQ(Messages, Strings{"INVALID CONCENTRATION DATA\r\nAt index = 2\r\nX = 250,   Y = "
                              "250\r\nConcentration = 0 ug/L\r\n\r\nConcentrations must be > 0"});
  EXPECT_EQ(Stalls, Strings{"Specify Plume Data"});
}

TEST_F(PlumeDataTest, TheOpenerRefusesWithoutPlumeLines) {
  const std::string Refusal = "Invalid request.  No plumes specified at this time.";
  struct Case {
    const char *Name;
    std::vector<int> Kinds; // features in the list (species 2 for plume lines)
    int Mode;
    Strings Messages;
  };
  const Case Cases[] = {
      {"empty list, menu", {}, 0, {Refusal}},
      {"empty list, just drawn", {}, 1, {Refusal}},
      {"only a river, menu", {FeatureRiver}, 0, {Refusal}},
      {"only a river, just drawn", {FeatureRiver}, 1, {}},
      {"another species' line", {FeatureCenterPlume}, 0, {}},
  };
  for (const Case &C : Cases) {
    Doc.m_featureList.clear();
    Messages.clear();
    for (int Kind : C.Kinds)
      AddLine(Kind, {{100, 100}}, 0.05, {}, {}, 2);
    EXPECT_FALSE(runPlumeDataDlg(Doc, C.Mode)) << C.Name;
    EXPECT_EQ(Messages, C.Messages) << C.Name;
  }
}

TEST_F(PlumeDataTest, TheDialogCancelsItselfWhenThereIsNothingToEdit) {
  AddLine(FeatureCenterPlume, {{100, 100}}, 0.05, {}, {}, 2);
  CPlumeDataDlg Dlg;
  Dlg.m_pDoc = &Doc;
  EXPECT_EQ(Dlg.DoModal(), win::IDCANCEL);
  EXPECT_EQ(Messages, Strings{"Nothing to edit"});
}

} // namespace
