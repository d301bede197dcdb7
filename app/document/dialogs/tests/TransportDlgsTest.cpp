// The transport option selection and the background and default inflow
// concentration dialogs driven as a user would: the option shown and set,
// what the openers do around them, the species rows of each option, unit
// conversion on the way in and out, and the given flags.
#include "DialogTestSupport.h"

#include "app/document/dialogs/TransportDlgs.h"

#include "platform/win/Help.h"

namespace {

using Strings = std::vector<std::string>;

// Fixture for the option, background and inflow dialogs. It replaces the shell hooks with
// recorders, so a test can compare Events with the exact order in which an opener closes palettes,
// shows them again and repaints.
class TransportDlgTest : public DialogTest {
protected:
  // The base set-up runs first and the hooks are installed after it, so the recorders below are
  // the ones in force when the test body starts.
  void SetUp() override {
    DialogTest::SetUp();
    ShellHooks Hooks;
    Hooks.invalidateView = [this](CPluvexView *) { Events.push_back("repaint"); };
    Hooks.closeEditPalettes = [this](CMainFrame *) { Events.push_back("close palettes"); };
    Hooks.showMainEditPalette = [this](CMainFrame *) { Events.push_back("show main palette"); };
    SetShellHooks(std::move(Hooks));
  }
  CPluvexDoc Doc;
  Strings Events;
};

// ---- Option selection

TEST_F(TransportDlgTest, TheCurrentOptionIsSelectedAndCancelKeepsIt) {
  for (int Option = 1; Option <= 5; ++Option) {
    Doc.m_transportOption = Option;
    // Events lives as long as the fixture, so it is emptied for each option; otherwise the second
    // pass would see the first pass's three entries as well.
    Events.clear();
    // The script is registered before the dialog exists. The run call further down opens the
    // dialog, which is then answered by this body.
    OnDialog("TRANSPORT Option Selection", "transport-option", [Option](Driver &D) {
      for (int Index = 0; Index < 5; ++Index)
        EXPECT_EQ(D.Checked(IDC_OPTION_RADIOS[Index]), Index == Option - 1) << Option;
      // Picks a radio other than the current one, wrapping at the end: option 4 clicks index 4
      // (option 5), option 5 clicks index 0 (option 1). Cancel then has a real change to discard.
      D.Click(IDC_OPTION_RADIOS[Option % 5]);
      D.Click(win::IDCANCEL);
    });
    EXPECT_FALSE(runTransportOptionDlg(Doc, false));
    EXPECT_EQ(Doc.m_transportOption, Option);
    // Cancel or not, the palettes are put back and the view repainted.
    EXPECT_EQ(Events, (Strings{"close palettes", "show main palette", "repaint"}));
    EXPECT_EQ(Doc.m_optionDlgState, 1);
    EXPECT_EQ(Doc.m_editMode, 1);
    EXPECT_TRUE(Messages.empty());
  }
}

TEST_F(TransportDlgTest, ChoosingAnOptionKeepsEveryOptionsData) {
  Doc.m_transportOption = 4;
  // Gives each option its own numbers, so that a mix-up between entries would show: Kd runs from
  // 0.1 to 0.5, the flags go 0, 1, 0, 1, 0 and the background entry runs from 0.5 to 4.5.
  for (int O = 0; O < 5; ++O) {
    Doc.m_kd[O] = 0.1 * (O + 1);
    Doc.m_paramsGivenPerOption[O] = O % 2;
    Doc.m_backgroundConc[O][5] = O + 0.5;
  }
  // Copy of the project state from before the dialog. The comparisons at the end are exact, since
  // switching options must not touch these arrays at all.
  const ProjectState Before = Doc;
  OnDialog("TRANSPORT Option Selection", "transport-option", [](Driver &D) {
    // Radio indices start at 0 and options at 1, so index 1 stores option 2.
    D.Click(IDC_OPTION_RADIOS[1]);
    D.Click(win::IDOK);
  });
  EXPECT_TRUE(runTransportOptionDlg(Doc, true));
  EXPECT_EQ(Doc.m_transportOption, 2);
  EXPECT_EQ(Messages, Strings{"The grid can be refined now or after Pumping Wells are added.\r\n"
                              "You will NOT be allowed to refine the grid after\r\n"
                              "other boundary conditions are added e.g. Rivers and Lakes."});
  for (int O = 0; O < 5; ++O) {
    EXPECT_EQ(Doc.m_kd[O], Before.m_kd[O]);
    EXPECT_EQ(Doc.m_paramsGivenPerOption[O], Before.m_paramsGivenPerOption[O]);
    EXPECT_EQ(Doc.m_backgroundConc[O][5], Before.m_backgroundConc[O][5]);
  }
}

// ---- Species rows

struct RowsCase {
  int Option;
  Strings Names;
  // Help contexts of the two dialogs; 0: the button is hidden.
  win::ULONG_PTR BackgroundHelp, InflowHelp;
};
// The number of names is also the number of rows expected to be visible: one for option 1, four
// for option 2, two for option 3 and six for options 4 and 5.
const RowsCase RowsCases[] = {
    {1, {"Single Constituent"}, 0, 159},
    {2, {"PCE", "TCE", "DCE", "VC"}, 0, 159},
    {3, {"BTEX", "O2"}, 164, 161},
    {4, {"BTEX", "O2", "NO3", "IRON(II)", "SO4", "CH4"}, 165, 162},
    {5, {"BTEX", "O2", "NO3", "IRON(II)", "SO4", "CH4"}, 166, 163},
};

TEST_F(TransportDlgTest, BothDialogsShowTheRowsOfTheOptionsSpecies) {
  // The path is set for the application, not for one dialog, so it is emptied again at the end of
  // the test.
  afx::AfxSetHelpFilePath("pluvex.hlp");
  for (const RowsCase &C : RowsCases) {
    // Drops the requests of the previous option, so the list compared at the end of the pass holds
    // this option's clicks alone.
    win::ClearHelpRequests();
    Doc.m_transportOption = C.Option;
    const size_t Shown = C.Names.size();
    const std::string Suffix = "-option" + std::to_string(C.Option);
    OnDialog("Background Concentrations ", "background-conc" + Suffix, [&](Driver &D) {
      // Runs over all six rows, not just the named ones, so that rows past the option's species
      // are proved hidden. For option 3, rows 2 to 5 must not be visible.
      for (size_t Row = 0; Row < 6; ++Row) {
        const bool Visible = Row < Shown;
        EXPECT_EQ(D.Visible(IDC_BACKGROUND_LABELS[Row]), Visible) << C.Option << " " << Row;
        EXPECT_EQ(D.Visible(IDC_BACKGROUND_EDITS[Row]), Visible) << C.Option << " " << Row;
        EXPECT_EQ(D.Visible(IDC_BACKGROUND_UNITS[Row]), Visible) << C.Option << " " << Row;
        if (Visible) {
          EXPECT_EQ(D.Text(IDC_BACKGROUND_LABELS[Row]), C.Names[Row]);
        }
        // The unit text is checked outside the visibility test, so hidden rows must carry it too.
        EXPECT_EQ(D.Text(IDC_BACKGROUND_UNITS[Row]), "ug/L");
      }
      EXPECT_EQ(D.Visible(IDC_CONC_HELP), C.BackgroundHelp != 0) << C.Option;
      if (C.BackgroundHelp)
        D.Click(IDC_CONC_HELP);
      D.Click(win::IDCANCEL);
    });
    runBackgroundConcDlg(Doc);
    OnDialog("Default Inflow Concentrations", "default-inflow-conc" + Suffix, [&](Driver &D) {
      for (size_t Row = 0; Row < 6; ++Row) {
        const bool Visible = Row < Shown;
        EXPECT_EQ(D.Visible(IDC_INFLOW_LABELS[Row]), Visible) << C.Option << " " << Row;
        EXPECT_EQ(D.Visible(IDC_INFLOW_UNITS[Row]), Visible) << C.Option << " " << Row;
        for (int Id : IDC_INFLOW_EDITS[Row])
          EXPECT_EQ(D.Visible(Id), Visible) << C.Option << " " << Id;
        if (Visible) {
          EXPECT_EQ(D.Text(IDC_INFLOW_LABELS[Row]), C.Names[Row]);
        }
        EXPECT_EQ(D.Text(IDC_INFLOW_UNITS[Row]), "ug/L");
      }
      D.Click(IDC_CONC_HELP);
      D.Click(win::IDCANCEL);
    });
    runDefaultInflowConcDlg(Doc);
    // Expected requests in the order of the clicks, background first. Option 3 gives 164 then 161;
    // option 1 has no background help button and gives 159 alone.
    std::vector<win::ULONG_PTR> Contexts;
    if (C.BackgroundHelp)
      Contexts.push_back(C.BackgroundHelp);
    Contexts.push_back(C.InflowHelp);
    EXPECT_EQ(Session.HelpContexts(), Contexts) << C.Option;
  }
  afx::AfxSetHelpFilePath("");
}

// ---- Background

TEST_F(TransportDlgTest, BackgroundIsShownAndStoredInDisplayUnits) {
  Doc.m_transportOption = 1;
  // Concentrations are stored in mg/L and shown here in ug/L, a factor of 1000, so the stored
  // 0.0001 of row 0 appears as 0.1.
  for (int Row = 0; Row < 6; ++Row)
    Doc.m_backgroundConc[0][Row] = 0.0001 * (Row + 1);
  Doc.m_backgroundConc[1][0] = 9; // another option's entry
  OnDialog("Background Concentrations ", "background-conc", [](Driver &D) {
    EXPECT_EQ(D.Text(IDC_BACKGROUND_EDITS[0]), "0.1");
    D.Type(IDC_BACKGROUND_EDITS[0], "5");
    D.Click(win::IDOK);
  });
  EXPECT_TRUE(runBackgroundConcDlg(Doc));
  // Typed 5 divided by 1000 must equal 0.005 as a double. A value that had passed through single
  // precision would fail this exact comparison, unlike the inflow columns below.
  EXPECT_EQ(Doc.m_backgroundConc[0][0], 0.005);
  // Hidden rows are left as they were.
  for (int Row = 1; Row < 6; ++Row)
    EXPECT_EQ(Doc.m_backgroundConc[0][Row], 0.0001 * (Row + 1)) << Row;
  EXPECT_EQ(Doc.m_backgroundConc[1][0], 9);
  EXPECT_EQ(Doc.m_backgroundGiven[0], 1);
  EXPECT_TRUE(Doc.IsModified());
  // This opener closes the palettes and does nothing more through the hooks; the option dialog
  // also shows the main palette and repaints.
  EXPECT_EQ(Events, (Strings{"close palettes"}));
}

TEST_F(TransportDlgTest, NegativeAndZeroConcentrationsAreAccepted) {
  Doc.m_transportOption = 3;
  Doc.m_concUnit = 1; // mg/L
  // Labels and factors are derived from the unit index, so they have to be recomputed after it
  // changes and before a dialog reads them. In mg/L the factor is 1 and -2.5 is stored as typed.
  setUnitLabelsAndFactors(Doc);
  OnDialog("Background Concentrations ", "background-conc-mg", [](Driver &D) {
    EXPECT_EQ(D.Text(IDC_BACKGROUND_UNITS[0]), "mg/L");
    D.Type(IDC_BACKGROUND_EDITS[0], "-2.5");
    D.Type(IDC_BACKGROUND_EDITS[1], "0");
    D.Click(win::IDOK);
  });
  EXPECT_TRUE(runBackgroundConcDlg(Doc));
  EXPECT_EQ(Doc.m_backgroundConc[2][0], -2.5);
  EXPECT_EQ(Doc.m_backgroundConc[2][1], 0);
  OnDialog("Default Inflow Concentrations", "default-inflow-conc-mg", [](Driver &D) {
    D.Type(IDC_INFLOW_EDITS[0][0], "-1");
    // The second index is the column, in the order river, lake, well, aquifer, so column 3 ends up
    // in the aquifer member checked below.
    D.Type(IDC_INFLOW_EDITS[1][3], "0");
    D.Click(win::IDOK);
  });
  EXPECT_TRUE(runDefaultInflowConcDlg(Doc));
  EXPECT_EQ(Doc.m_inflowConc[2][0].river, -1);
  EXPECT_EQ(Doc.m_inflowConc[2][1].aquifer, 0);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(TransportDlgTest, CancellingBackgroundStillCountsAsGivenCancellingInflowDoesNot) {
  Doc.m_transportOption = 4;
  Doc.m_backgroundConc[3][2] = 0.25;
  Doc.m_inflowConc[3][2].well = 0.25;
  OnDialog("Background Concentrations ", "background-conc", [](Driver &D) {
    D.Type(IDC_BACKGROUND_EDITS[2], "77");
    D.Click(win::IDCANCEL);
  });
  EXPECT_FALSE(runBackgroundConcDlg(Doc));
  EXPECT_EQ(Doc.m_backgroundConc[3][2], 0.25);
  // The background flag is set even though Cancel kept the old value and left the document
  // unmodified. The inflow half of the test expects its flag to stay 0 in the same situation.
  EXPECT_EQ(Doc.m_backgroundGiven[3], 1);
  EXPECT_FALSE(Doc.IsModified());

  OnDialog("Default Inflow Concentrations", "default-inflow-conc", [](Driver &D) {
    D.Type(IDC_INFLOW_EDITS[2][2], "77");
    D.Click(win::IDCANCEL);
  });
  EXPECT_FALSE(runDefaultInflowConcDlg(Doc));
  EXPECT_EQ(Doc.m_inflowConc[3][2].well, 0.25);
  EXPECT_EQ(Doc.m_inflowGiven[3], 0);
  EXPECT_FALSE(Doc.IsModified());
}

// ---- Default inflow

TEST_F(TransportDlgTest, TypedInflowColumnsAreStoredInSinglePrecision) {
  Doc.m_transportOption = 2;
  // Four different values, one per column, so that swapped columns would show: 0.001 to 0.004 are
  // displayed as 1 to 4.
  Doc.m_inflowConc[1][3] = {0.001, 0.002, 0.003, 0.004};
  Doc.m_inflowConc[1][5].lake = 0.1; // hidden row
  OnDialog("Default Inflow Concentrations", "default-inflow-conc", [](Driver &D) {
    const Strings Shown = {"1", "2", "3", "4"};
    for (int Column = 0; Column < 4; ++Column)
      EXPECT_EQ(D.Text(IDC_INFLOW_EDITS[3][Column]), Shown[Column]) << Column;
    D.Type(IDC_INFLOW_EDITS[0][0], "5");
    D.Type(IDC_INFLOW_EDITS[0][1], "6");
    D.Type(IDC_INFLOW_EDITS[0][2], "7");
    D.Type(IDC_INFLOW_EDITS[0][3], "8.5");
    D.Click(win::IDOK);
  });
  EXPECT_TRUE(runDefaultInflowConcDlg(Doc));
  const InflowConc &Row1 = Doc.m_inflowConc[1][0];
  // Typed inflow is read and divided in single precision and only then widened. 5.0f / 1000.0f as
  // a double is not exactly 0.005, so the expected value repeats the same arithmetic.
  EXPECT_EQ(Row1.river, double(5.0f / 1000.0f));
  EXPECT_EQ(Row1.lake, double(6.0f / 1000.0f));
  EXPECT_EQ(Row1.well, double(7.0f / 1000.0f));
  EXPECT_EQ(Row1.aquifer, double(8.5f / 1000.0f));
  EXPECT_EQ(Doc.m_inflowConc[1][5].lake, 0.1); // left alone
  // Row 3 was shown but not typed in, so it keeps its exact double. Reading it back from the field
  // would have left the nearest single-precision value instead.
  EXPECT_EQ(Doc.m_inflowConc[1][3].river, 0.001);
  EXPECT_EQ(Doc.m_inflowGiven[1], 1);
  EXPECT_EQ(Doc.m_inflowGiven[0], 0);
  EXPECT_TRUE(Doc.IsModified());
}

} // namespace
