// The river dialog driven as a user would: the points table as shown and
// stored in the document's units, the row-by-row check with its messages,
// the data checker's "Fix now" and "Fix later", the walk over the rivers,
// and the opener's refusal, flags and help.
#include "DialogTestSupport.h"

#include "app/document/dialogs/RiverDlgs.h"

#include "platform/grid/GridTestDriver.h"

namespace {

using Strings = std::vector<std::string>;
using grid::testing::CellText;
using grid::testing::TypeInCell;

// Cells are addressed by row and column. Row 0 is the header, so point n is in row n; column 0 is
// the index, and columns 1 to 4 hold X, Y, conductance and stage.
constexpr int RiverTable = IDC_RIVER_TABLE;
constexpr int RiverName = 1159, NoShow = 1158, Back = 1156, Next = 1157, RiverFinish = 1194;
constexpr const char *Checker = "River / Plume data checker";

struct Point {
  double x, y;
};

// The hooks record which features the dialog wants recomputed or redrawn and do none of that work.
// The tests therefore check the dialog's requests and the data it stores in the river, not
// computed cells.
class RiverDlgTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    ShellHooks Hooks;
    Hooks.invalidateView = [this](CPluvexView *) { ++Repaints; };
    // Copies the name at the time of the call, so a later rename does not alter earlier entries.
    Hooks.computeFeatureCells = [this](CPluvexView *, ProjectState &, CSiteFeature &F) {
      CellsComputed.push_back(F.name);
    };
    Hooks.invalidateFeatureRect = [this](CPluvexView *, ProjectState &, CSiteFeature &) {
      ++RectsInvalidated;
    };
    Hooks.calculateRiverConductanceAndStage = [this](ProjectState &, CSiteFeature &F) {
      ValuesCalculated.push_back(F.name);
    };
    SetShellHooks(std::move(Hooks));
  }

  // A river whose points have no data yet, as just drawn.
  CSiteFeature &AddRiver(const std::string &Name, std::vector<Point> Points) {
    // Builds the river locally and returns a reference to the element in the document's list.
    // Tests hold that reference while adding further features, so the list must keep its elements
    // in place as it grows.
    CSiteFeature River;
    River.kind = FeatureRiver;
    River.name = Name;
    for (const Point &P : Points) {
      River.xSegmentPt.push_back(P.x);
      River.ySegmentPt.push_back(P.y);
    }
    // A goodData of 0 marks a point without data; the 0.0 values beside it are placeholders and
    // are not shown. The three vectors must be as long as the coordinates.
    River.goodData.assign(Points.size(), 0);
    River.pointConductance.assign(Points.size(), 0.0);
    River.pointStage.assign(Points.size(), 0.0);
    return Doc.m_featureList.emplace_back(River);
  }
  // Gives every point of the river data.
  static void GiveData(CSiteFeature &River, double Conductance, double Stage) {
    // Sizes everything by the coordinates, so the points have to be in place first.
    River.goodData.assign(River.xSegmentPt.size(), 1);
    River.pointConductance.assign(River.xSegmentPt.size(), Conductance);
    River.pointStage.assign(River.xSegmentPt.size(), Stage);
  }
  // Types a row's conductance and stage.
  static void TypeData(Driver &D, int Row, const std::string &Conductance,
                       const std::string &Stage) {
    TypeInCell(D, RiverTable, Row, 3, Conductance);
    TypeInCell(D, RiverTable, Row, 4, Stage);
  }

  CPluvexDoc Doc;
  std::vector<std::string> CellsComputed, ValuesCalculated;
  int RectsInvalidated = 0;
};

TEST_F(RiverDlgTest, ConductanceIsShownAndStoredPerTheTimeUnit) {
  Doc.m_timeUnit = 0; // sec
  // Must follow the choice of unit, because the labels and factors are derived from it.
  setUnitLabelsAndFactors(Doc);
  CSiteFeature &River = AddRiver("River 1", {{100, 200}, {300, 400.25}});
  OnDialog("", "river-conductance", [](Driver &D) {
    // The conductance heading follows the time unit, while the coordinates and the stage carry the
    // length unit.
    const Strings Headers = {"Index", " X (feet)", " Y (feet)", "Conduct.(1./sec)", "Stage(feet)"};
    for (int Col = 0; Col <= 4; ++Col)
      EXPECT_EQ(CellText(D, RiverTable, 0, Col), Headers[Col]) << Col;
    EXPECT_EQ(CellText(D, RiverTable, 2, 1), "300");
    EXPECT_EQ(CellText(D, RiverTable, 2, 2), "400.25");
    // A point without data shows a single blank, although its stored conductance and stage are
    // 0.0.
    for (int Col : {3, 4})
      EXPECT_EQ(CellText(D, RiverTable, 1, Col), " ") << Col;
    EXPECT_EQ(D.Text(RiverName), "River 1");
    TypeData(D, 1, "1", "10");
    TypeData(D, 2, "0.5", "12.5");
    D.Click(RiverFinish);
  });
  EXPECT_TRUE(runRiverConductanceDlg(Doc, 0));
  // Conductance is stored per day whatever the unit shown: 1 per second times 86400 seconds is
  // 86400, and 0.5 gives 43200. Stage is stored as typed.
  EXPECT_DOUBLE_EQ(River.pointConductance[0], 86400.0);
  EXPECT_DOUBLE_EQ(River.pointConductance[1], 43200.0);
  EXPECT_EQ(River.pointStage, (std::vector<double>{10, 12.5}));
  EXPECT_EQ(River.goodData, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(CellsComputed, Strings{"River 1"});
  EXPECT_EQ(ValuesCalculated, Strings{"River 1"});
  EXPECT_EQ(RectsInvalidated, 2);
  EXPECT_TRUE(Doc.IsModified());
  EXPECT_EQ(Doc.m_pCurrentFeature, &River);

  // Reopening converts back from the stored value, 86400 / 86400 = 1, so the user sees the numbers
  // that were typed.
  OnDialog("", "river-conductance-given", [](Driver &D) {
    EXPECT_EQ(CellText(D, RiverTable, 1, 3), "1");
    EXPECT_EQ(CellText(D, RiverTable, 2, 3), "0.5");
    EXPECT_EQ(CellText(D, RiverTable, 2, 4), "12.5");
    D.Click(win::IDCANCEL);
  });
  EXPECT_FALSE(runRiverConductanceDlg(Doc, 0));
}

TEST_F(RiverDlgTest, AJustDrawnRiverWithBadDataCanBeFixedLater) {
  // An empty Conductance means that the cell is left untouched. It keeps its single blank, which
  // is why the expected value ends in two spaces.
  struct Case {
    const char *Conductance, *Stage;
    const char *Heading, *Value;
  } Cases[] = {
      {"1", "0", "INVALID STAGE DATA", "Stage = 0"},
      {"-2", "5", "INVALID CONDUCTANCE", "Conductance = -2"},
      {"", "5", "INVALID CONDUCTANCE", "Conductance =  "},
  };
  for (const Case &C : Cases) {
    // Each case gets a fresh river with no data. ValuesCalculated is not cleared, as it must stay
    // empty through all the cases.
    Doc.m_featureList.clear();
    CellsComputed.clear();
    CSiteFeature &River = AddRiver("River 1", {{100, 200}, {300, 400}, {500, 600}});
    OnDialog("", "river-conductance-single", [this, &C](Driver &D) {
      // In single record mode there is nothing to walk to, so the Back and Next buttons give way
      // to NoShow.
      EXPECT_FALSE(D.Visible(Back));
      EXPECT_FALSE(D.Visible(Next));
      EXPECT_TRUE(D.Visible(NoShow));
      if (*C.Conductance)
        TypeInCell(D, RiverTable, 1, 3, C.Conductance);
      TypeInCell(D, RiverTable, 1, 4, C.Stage);
      // Point 2 gets valid data and a new X while point 1 is bad, to show which of the entries
      // survive Fix later.
      TypeData(D, 2, "1", "5");
      TypeInCell(D, RiverTable, 2, 1, "150");
      // Has to be set up before Finish is clicked, because that click opens the checker and runs
      // it to its end.
      Session.OnModal([&C](Driver &Check) {
        EXPECT_EQ(Check.Caption(), Checker);
        Check.Screenshot("data-checker");
        EXPECT_EQ(Check.Text(1200), C.Heading);
        EXPECT_EQ(Check.Text(1198), "At point 1");
        EXPECT_EQ(Check.Text(1199), "X = 100,   Y = 200");
        EXPECT_EQ(Check.Text(1202), C.Value);
        Check.Click(win::IDCANCEL); // Fix later
      });
      D.Click(RiverFinish);
    });
    // Fix later counts as acceptance: the opener returns true although the data did not pass.
    EXPECT_TRUE(runRiverConductanceDlg(Doc, SingleRecordMode, &River)) << C.Value;
    // No point is marked good, not even point 2, whose conductance and stage were valid.
    EXPECT_EQ(River.goodData, (std::vector<int32_t>{0, 0, 0})) << C.Value;
    // The points typed are taken, and the river's cells follow them; the
    // cells' conductance and stage wait for the data.
    EXPECT_EQ(River.xSegmentPt, (std::vector<double>{100, 150, 500})) << C.Value;
    EXPECT_EQ(CellsComputed, Strings{"River 1"}) << C.Value;
    EXPECT_TRUE(ValuesCalculated.empty()) << C.Value;
  }
}

TEST_F(RiverDlgTest, FixNowKeepsTheDialogOpenForCorrection) {
  CSiteFeature &River = AddRiver("River 1", {{100, 200}, {300, 400}});
  OnDialog("", "river-conductance-single", [this](Driver &D) {
    TypeData(D, 1, "1", "10");
    // Point 1 is complete and only the stage of point 2 is bad, so the checker has to name point
    // 2.
    TypeData(D, 2, "1", "0");
    Session.OnModal([](Driver &Check) {
      EXPECT_EQ(Check.Text(1198), "At point 2");
      Check.Click(win::IDOK); // Fix now
    });
    D.Click(RiverFinish);
    // Only the refused cell is typed again; the other entries are still in the table after Fix
    // now.
    TypeInCell(D, RiverTable, 2, 4, "11");
    D.Click(NoShow);
    D.Click(RiverFinish);
  });
  EXPECT_TRUE(runRiverConductanceDlg(Doc, SingleRecordMode, &River));
  EXPECT_EQ(River.goodData, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(River.pointStage, (std::vector<double>{10, 11}));
  // A single entry, since the first Finish, answered with Fix now, computed nothing.
  EXPECT_EQ(CellsComputed, Strings{"River 1"});
  // Set by the click on NoShow once the dialog is accepted.
  EXPECT_EQ(Doc.m_noRiverDlgPrompt, 1);
}

// Every column of the table given a text that reads as no finite number,
// on the second point: refused with the column's own message, the keyboard
// on the refused cell, and after Cancel the river as it was (the first
// point, stored again by the check, unchanged too).
TEST_F(RiverDlgTest, EveryColumnRefusesWhatIsNoFiniteNumber) {
  CSiteFeature &River = AddRiver("River 1", {{100, 200}, {300, 400}});
  GiveData(River, 2, 3);
  // A copy, not a reference, so it still holds the original values when the river is compared
  // after each round.
  const CSiteFeature Kept = River;
  // The last text, 1e999, looks like a number but exceeds the range of a double, so it must be
  // refused like the spelled-out infinities.
  for (grid::ROWCOL Col : RiverNumberColumns)
    for (const char *Text : {"nan", "inf", "-inf", "1e999"}) {
      SCOPED_TRACE(std::string(Text) + " in column " + std::to_string(Col));
      Messages.clear();
      OnDialog("", "river-not-a-number", [&](Driver &D) {
        // Only the second row is spoiled, so the check passes point 1 before it stops.
        TypeInCell(D, RiverTable, 2, Col, Text);
        D.Click(RiverFinish);
        EXPECT_TRUE(D.Focused(RiverTable));
        const grid::GridWnd *Grid = grid::testing::GridOf(D, RiverTable);
        // The grid's current cell has to be the refused one, so that the user can type the
        // correction straight away.
        EXPECT_EQ(Grid->CurrentRow(), 2);
        EXPECT_EQ(Grid->CurrentCol(), Col);
        D.Click(win::IDCANCEL);
      });
      EXPECT_FALSE(runRiverConductanceDlg(Doc, 0));
      // The coordinates name the river and the point in one sentence; the other two columns use
      // the heading with the point's position. Whatever is not X, Y or conductance falls through
      // to the stage text, so a further column in RiverNumberColumns would need its own branch.
      const std::string Expected =
          Col == RiverColX || Col == RiverColY
              ? "River 'River 1' point 2: the " + std::string(Col == RiverColX ? "X" : "Y") +
                    " value \"" + Text + "\" is not a number."
          : Col == RiverColConductance
              ? "INVALID CONDUCTANCE DATA\r\nAt point = 2\r\nX = 300,   Y = 400\r\nConductance = " +
                    std::string(Text)
              : "INVALID STAGE DATA\r\nAt point = 2\r\nX = 300,   Y = 400\r\nStage = " +
                    std::string(Text);
      EXPECT_EQ(Messages, Strings{Expected});
      EXPECT_EQ(River.xSegmentPt, Kept.xSegmentPt);
      EXPECT_EQ(River.ySegmentPt, Kept.ySegmentPt);
      EXPECT_EQ(River.pointConductance, Kept.pointConductance);
      EXPECT_EQ(River.pointStage, Kept.pointStage);
      EXPECT_EQ(River.goodData, Kept.goodData);
    }
}

TEST_F(RiverDlgTest, EveryRiverModeReportsBadDataInAMessage) {
  CSiteFeature &River = AddRiver("River 1", {{100, 200}, {300, 400}});
  OnDialog("", "river-conductance", [](Driver &D) {
    // The conductance header, one word wider than its column, shows whole
    // on two lines of a header row grown to hold them.
    ASSERT_EQ(CellText(D, RiverTable, 0, 3), "Conduct.(1./days)");
    const grid::GridWnd *Grid = grid::testing::GridOf(D, RiverTable);
    ASSERT_NE(Grid, nullptr);
    EXPECT_EQ(Grid->GetColWidth(3), 100);
    // The header must be more than one and a half body rows high: with body rows of 20 it has to
    // exceed 30, which a single line would not need.
    EXPECT_GT(Grid->GetRowHeight(0), Grid->GetRowHeight(1) * 3 / 2);
    TypeData(D, 1, "2", "10");
    // Each Finish reports one fault and leaves the dialog open, so the second one can submit a
    // corrected conductance together with a bad stage.
    TypeData(D, 2, "abc", "10");
    D.Click(RiverFinish);
    TypeData(D, 2, "2", "-1");
    D.Click(RiverFinish);
    D.Click(win::IDCANCEL);
  });
  // OnDialog only sets up the callback, so this copy is still taken before anything is typed.
  const CSiteFeature Kept = River;
  EXPECT_FALSE(runRiverConductanceDlg(Doc, 0));
  EXPECT_EQ(Messages, (Strings{"INVALID CONDUCTANCE DATA\r\nAt point = 2\r\nX = 300,   Y = "
                               "400\r\nConductance = abc",
                               "INVALID STAGE DATA\r\nAt point = 2\r\nX = 300,   Y = 400\r\nStage "
                               "= -1"}));
  // A refused check stores nothing, not even the points before the bad one.
  EXPECT_EQ(River.goodData, Kept.goodData);
  EXPECT_EQ(River.pointConductance, Kept.pointConductance);
  EXPECT_EQ(River.pointStage, Kept.pointStage);
  EXPECT_TRUE(CellsComputed.empty());
  EXPECT_FALSE(Doc.IsModified());
}

TEST_F(RiverDlgTest, CoordinatesMustLieOnTheGrid) {
  CSiteFeature &River = AddRiver("River 1", {{100, 200}, {300, 400}});
  // Valid data at both points leaves the coordinates as the only possible cause of a refusal.
  GiveData(River, 1, 10);
  OnDialog("", "river-conductance", [](Driver &D) {
    // The grid's own lines are inside.
    TypeInCell(D, RiverTable, 1, 1, "0");
    TypeInCell(D, RiverTable, 1, 2, "2100");
    // Both coordinates of point 2 are off the grid, and a single message reports the two together.
    TypeInCell(D, RiverTable, 2, 1, "2100.5");
    TypeInCell(D, RiverTable, 2, 2, "-5");
    D.Click(RiverFinish);
    // 2100 is the grid's edge and so allowed, yet the point is refused again because Y is still
    // -5.
    TypeInCell(D, RiverTable, 2, 1, "2100");
    D.Click(RiverFinish);
    D.Click(win::IDCANCEL);
  });
  EXPECT_FALSE(runRiverConductanceDlg(Doc, 0));
  // The message names the river, the point, its position and the grid's
  // range; a refused check stores no point.
  const auto Off = [](const char *Position) {
    return "River 'River 1' point 2 lies outside the grid at " + std::string(Position) +
           " feet.\r\n\r\nA river point must lie on the grid: X from 0 to 2100, Y from 0 to "
           "2100.";
  };
  EXPECT_EQ(Messages, (Strings{Off("X = 2100.5, Y = -5"), Off("X = 2100, Y = -5")}));
  // Point 1 was typed as 0 and 2100, which is valid, but it is not stored either: the check takes
  // all of the points or none.
  EXPECT_EQ(River.xSegmentPt, (std::vector<double>{100, 300}));
  EXPECT_EQ(River.ySegmentPt, (std::vector<double>{200, 400}));
  EXPECT_TRUE(CellsComputed.empty());
  // Typed back inside, the points are taken, the grid's own lines too.
  Messages.clear();
  // The cancelled run stored nothing, so this one starts from the original points; that is why the
  // message gives Y as 400.
  OnDialog("", "river-conductance", [](Driver &D) {
    TypeInCell(D, RiverTable, 1, 1, "0");
    TypeInCell(D, RiverTable, 1, 2, "2100");
    TypeInCell(D, RiverTable, 2, 1, "5000");
    D.Click(RiverFinish);
    TypeInCell(D, RiverTable, 2, 1, "300");
    D.Click(RiverFinish);
  });
  EXPECT_TRUE(runRiverConductanceDlg(Doc, 0));
  EXPECT_EQ(Messages, Strings{Off("X = 5000, Y = 400")});
  EXPECT_EQ(River.xSegmentPt, (std::vector<double>{0, 300}));
  EXPECT_EQ(River.ySegmentPt, (std::vector<double>{2100, 400}));
  EXPECT_EQ(CellsComputed, Strings{"River 1"});
}

TEST_F(RiverDlgTest, BackAndNextCheckTheRiverBeforeMoving) {
  CSiteFeature &First = AddRiver("River 1", {{100, 200}, {300, 400}});
  GiveData(First, 1, 10);
  // A lake between the two rivers shows that the walk skips features of other kinds.
  CSiteFeature Lake;
  Lake.kind = FeatureLake;
  Doc.m_featureList.push_back(Lake);
  // Left without data on purpose, so that the first attempt to go Back is refused.
  CSiteFeature &Second = AddRiver("River 2", {{700, 800}, {900, 1000}, {1100, 1200}});
  OnDialog("", "river-conductance-walk", [this, &Second](Driver &D) {
    EXPECT_FALSE(D.Visible(NoShow));
    EXPECT_FALSE(D.Enabled(Back));
    EXPECT_TRUE(D.Enabled(Next));
    EXPECT_EQ(CellText(D, RiverTable, 1, 3), "1");
    // The name is stored on leaving the river, so it has to be there again when the walk returns.
    D.Type(RiverName, "North river");
    D.Click(Next);
    EXPECT_EQ(D.Text(RiverName), "River 2");
    EXPECT_EQ(Doc.m_pCurrentFeature, &Second);
    // The table is rebuilt for the river shown, growing from two rows to three.
    EXPECT_EQ(grid::testing::GridOf(D, RiverTable)->Source()->RowCount(), 3);
    EXPECT_EQ(CellText(D, RiverTable, 3, 1), "1100");
    EXPECT_EQ(CellText(D, RiverTable, 3, 4), " ");
    EXPECT_TRUE(D.Enabled(Back));
    EXPECT_FALSE(D.Enabled(Next));
    // A river without data does not pass the check, so Back stays.
    D.Click(Back);
    EXPECT_EQ(D.Text(RiverName), "River 2");
    for (int Row = 1; Row <= 3; ++Row)
      TypeData(D, Row, "3", "20");
    D.Click(Back);
    EXPECT_EQ(D.Text(RiverName), "North river");
    D.Click(RiverFinish);
  });
  EXPECT_TRUE(runRiverConductanceDlg(Doc, 0));
  // Only the refused Back gives a message. The cell of point 1 was never typed in, so the text
  // ends with its blank.
  EXPECT_EQ(Messages, (Strings{"INVALID CONDUCTANCE DATA\r\nAt point = 1\r\nX = 700,   Y = "
                               "800\r\nConductance =  "}));
  EXPECT_EQ(First.name, "North river");
  EXPECT_EQ(Second.goodData, (std::vector<int32_t>{1, 1, 1}));
  // One entry for each check passed: Next leaves the first river, the second Back leaves River 2,
  // and Finish closes on the first again. The first entry already has the new name, so the name is
  // stored before the cells are computed; the refused Back adds nothing.
  EXPECT_EQ(CellsComputed, (Strings{"North river", "River 2", "North river"}));
}

TEST_F(RiverDlgTest, TheOpenerRefusesWithoutRivers) {
  EXPECT_FALSE(runRiverConductanceDlg(Doc, 0));
  CSiteFeature Lake;
  Lake.kind = FeatureLake;
  Doc.m_featureList.push_back(Lake);
  // A list holding only a lake is refused just like the empty list of the first call.
  EXPECT_FALSE(runRiverConductanceDlg(Doc, 0));
  EXPECT_EQ(Messages, (Strings(2, "Invalid request.  No rivers specified at this time.")));
}

TEST_F(RiverDlgTest, HelpOpensItsContext) {
  AddRiver("River 1", {{100, 200}, {300, 400}});
  // The help path is global state, so it is emptied again at the end to keep it from reaching
  // other tests.
  afx::AfxSetHelpFilePath("pluvex.hlp");
  OnDialog("", "river-conductance", [](Driver &D) {
    D.Click(1008);
    // Help does not close the dialog, so it still has to be cancelled.
    D.Click(win::IDCANCEL);
  });
  EXPECT_FALSE(runRiverConductanceDlg(Doc, 0));
  EXPECT_EQ(Session.HelpContexts(), std::vector<win::ULONG_PTR>{139});
  afx::AfxSetHelpFilePath("");
}

} // namespace
