// The concentration-versus-time result dialogs: each button plots its data
// and macro file through the view and leaves the dialog open, buttons the
// last run has no data for are greyed, and the opener asks first whether
// the results are current.
#include "DialogTestSupport.h"

#include "app/document/dialogs/ResultDlgs.h"

namespace {

using Strings = std::vector<std::string>;

// Replaces the plotting and the currency check with hooks that record their calls, so a test can
// compare what a button asked for without a real view. Stale is the answer of the check: 0 lets
// the dialog open, 1 makes the opener give up.
class ResultDlgsTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    Doc.m_pView = reinterpret_cast<CPluvexView *>(&ViewTag);
    // Both counts are non-zero, so the well buttons and the point buttons start enabled.
    Doc.m_resultWellCount = 2;
    Doc.m_resultPointCount = 3;
    ShellHooks Hooks;
    // Joins data and macro file with one blank, the form in which Button::Plot spells them.
    Hooks.plotResultWithMacro = [this](CPluvexView *View, const std::string &Data,
                                       const std::string &Macro) {
      EXPECT_EQ(View, Doc.m_pView);
      Plots.push_back(Data + " " + Macro);
    };
    // Compares addresses, so the opener has to pass this very document and not a copy of its
    // state.
    Hooks.checkTransportResultsCurrent = [this](ProjectState &Asked) {
      EXPECT_EQ(&Asked, static_cast<ProjectState *>(&Doc));
      ++Checks;
      return Stale;
    };
    SetShellHooks(std::move(Hooks));
  }

  CPluvexDoc Doc;
  int ViewTag = 0;
  Strings Plots;
  int Checks = 0;
  int Stale = 0;
};

struct Button {
  int Id;
  const char *Plot; // data file, then macro file
};
// Wells and points are kept apart because each group is enabled by its own count.
struct OptionCase {
  int Option;
  const char *Caption;
  const char *Shot;
  std::vector<Button> Wells;
  std::vector<Button> Points;
};

// Option 2 has four buttons in each group, all reading mass2.plt and differing in the macro; the
// other options name a separate data file for their points.
const OptionCase Options[] = {
    {1,
     "Conc. Results Option 1",
     "conc-results1",
     {{1569, "mass1.plt WC1.MCR"}},
     {{1570, "monptc1.plt MC1.MCR"}}},
    {2,
     "Conc. Pts Results Options 2",
     "conc-results2",
     {{1588, "mass2.plt WC2-PCE.MCR"},
      {1589, "mass2.plt WC2-TCE.MCR"},
      {1590, "mass2.plt WC2-DCE.MCR"},
      {1591, "mass2.plt WC2-VC.MCR"}},
     {{1571, "mass2.plt MC2-PCE.MCR"},
      {1572, "mass2.plt MC2-TCE.MCR"},
      {1573, "mass2.plt MC2-DCE.MCR"},
      {1574, "mass2.plt MC2-VC.MCR"}}},
    {3,
     "Conc. Results Option 3",
     "conc-results3",
     {{1583, "mass3.plt WC3.MCR"}},
     {{1587, "monptc3.plt MC3.MCR"}}},
    // Options 4 and 5 share one dialog; the option picks the files.
    {4,
     "Conc. Results Option 4 & 5",
     "conc-results45",
     {{1585, "mass4.plt WC4.MCR"}},
     {{1586, "monptc4.plt MC4.MCR"}}},
    {5,
     "Conc. Results Option 4 & 5",
     "conc-results45",
     {{1585, "mass5.plt WC5.MCR"}},
     {{1586, "monptc5.plt MC5.MCR"}}},
};

TEST_F(ResultDlgsTest, EachButtonPlotsItsFilesAndTheDialogStaysOpen) {
  for (const OptionCase &C : Options) {
    Plots.clear();
    // Has to be set before the opener runs, since the option decides which dialog and which files
    // are used.
    Doc.m_transportOption = C.Option;
    Strings Expected;
    OnDialog(C.Caption, C.Shot, [&](Driver &D) {
      for (const auto *Buttons : {&C.Wells, &C.Points})
        for (const Button &B : *Buttons) {
          EXPECT_TRUE(D.Enabled(B.Id)) << B.Id;
          D.Click(B.Id);
          // Expected grows with each click and the whole list is compared, which shows that a
          // click adds exactly one plot and that the dialog still takes the next click.
          Expected.push_back(B.Plot);
          EXPECT_EQ(Plots, Expected) << C.Option;
        }
      D.Click(win::IDCANCEL); // Exit
    });
    EXPECT_EQ(runConcTimeResultsDlg(Doc), win::IDCANCEL);
  }
  // One check for each opening: the table has five entries and Checks is not reset between them.
  EXPECT_EQ(Checks, 5);
}

TEST_F(ResultDlgsTest, ButtonsOfARunWithoutWellsOrResultPointsAreGreyed) {
  struct Counts {
    int Wells;
    int Points;
  };
  // The three combinations with at least one count at zero; the test above covers the case where
  // both are present.
  for (const Counts Run : {Counts{0, 3}, Counts{2, 0}, Counts{0, 0}}) {
    Doc.m_resultWellCount = Run.Wells;
    Doc.m_resultPointCount = Run.Points;
    for (const OptionCase &C : Options) {
      Plots.clear();
      Doc.m_transportOption = C.Option;
      OnDialog(C.Caption, std::string(C.Shot) + "-greyed", [&](Driver &D) {
        for (const Button &B : C.Wells)
          EXPECT_EQ(D.Enabled(B.Id), Run.Wells != 0) << B.Id;
        for (const Button &B : C.Points)
          EXPECT_EQ(D.Enabled(B.Id), Run.Points != 0) << B.Id;
        // A run without wells still plots its compliance points.
        if (Run.Points != 0)
          D.Click(C.Points[0].Id);
        D.Click(win::IDCANCEL);
      });
      EXPECT_EQ(runConcTimeResultsDlg(Doc), win::IDCANCEL);
      // With points there is exactly the one plot clicked above; for {2, 0} and {0, 0} the list
      // stays empty.
      EXPECT_EQ(Plots, Run.Points != 0 ? Strings{C.Points[0].Plot} : Strings{}) << C.Option;
    }
  }
}

TEST_F(ResultDlgsTest, NoDialogOpensWhenTheUserDeclinesOutOfDateResults) {
  Stale = 1;
  // The result 0 differs from the IDCANCEL of a dialog that was shown and left, and the check is
  // still asked just once.
  EXPECT_EQ(runConcTimeResultsDlg(Doc), 0);
  EXPECT_EQ(Checks, 1);
  EXPECT_TRUE(Plots.empty());
}

} // namespace
