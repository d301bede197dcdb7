// The species selection, plume activation and plume conflict dialogs: each
// click changes the document at once, so Cancel keeps it; what each dialog
// shows for the current option; the openers' repaints and palette refresh.
#include "DialogTestSupport.h"

#include "app/document/dialogs/PlumeDlgs.h"

namespace {

using Strings = std::vector<std::string>;

// Drives the species selection, activation and conflict dialogs, checking the document both while
// a dialog is open and after it closes. A test fills the document, queues a script with OnDialog
// and then calls the opener, which runs the script and returns the closing button's id. Checks
// inside the scripts show that a click is stored at once, and those after a Cancel show that it is
// not undone. The hooks append to Calls in the order they fire, so the tests can tell repaints
// made during a dialog from the tool refresh that follows it.
class PlumeDlgsTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    RecordStalls();
    ShellHooks Hooks;
    Hooks.repaintMainFrame = [this](CMainFrame *) { Calls.push_back("repaint"); };
    Hooks.updatePlumeTools = [this](CMainFrame *) { Calls.push_back("plume tools"); };
    SetShellHooks(std::move(Hooks));
  }

  // A centre line of the option and species, with or without Gaussian
  // results.
  void AddCenterLine(int Option, int Species, bool Gauss) {
    CSiteFeature &Line = Doc.m_featureList.emplace_back();
    Line.kind = FeatureCenterPlume;
    Line.option = Option;
    Line.species = Species;
    Line.gaussComputed = Gauss ? 1 : 0;
  }

  CPluvexDoc Doc;
  Strings Calls;
};

// ---- Species selection

TEST_F(PlumeDlgsTest, ASpeciesRadioMakesItsSpeciesCurrentAtOnce) {
  struct Case {
    int Option;
    const char *Caption;
    const char *Shot;
    std::vector<int> Radios;
    std::vector<int> Checks;
  };
  const Case Cases[] = {
      {2,
       "Gaussian option 2 selections",
       "gauss-option2",
       {1306, 1307, 1308, 1309},
       {1361, 1312, 1313, 1360}},
      {3, "Gaussian option 3 selections", "gauss-option3", {1321, 1322}, {1323, 1324}},
      {4,
       "Gaussian option 4/5 selections",
       "gauss-option45",
       {1362, 1363, 1364, 1365, 1310, 1311},
       {1366, 1367, 1368, 1369, 1314, 1315}},
      {5,
       "Gaussian option 4/5 selections",
       "gauss-option45",
       {1362, 1363, 1364, 1365, 1310, 1311},
       {1366, 1367, 1368, 1369, 1314, 1315}},
  };
  for (const Case &C : Cases) {
    Doc.m_transportOption = C.Option;
    // Species 2 is current while the dialog starts on the first radio, so the check of the radios
    // can tell the two apart.
    Doc.m_currentSpecies = 2;
    // The radios start on the first species whatever is current.
    OnDialog(C.Caption, C.Shot, [&C, this](Driver &D) {
      for (size_t I = 0; I < C.Radios.size(); ++I) {
        EXPECT_EQ(D.Checked(C.Radios[I]), I == 0) << C.Option << " " << I;
        EXPECT_FALSE(D.Checked(C.Checks[I]));
      }
      // The last radio's species number equals the number of radios: 2 for option 3, 4 for option
      // 2 and 6 for options 4 and 5.
      D.Click(C.Radios.back());
      EXPECT_EQ(Doc.m_currentSpecies, static_cast<int>(C.Radios.size())) << C.Option;
      // Going back to species 1 matters for option 3, where the last radio is also the second one
      // and species 2 was current from the start. Only this click and the next show a real change
      // there.
      D.Click(C.Radios.front());
      EXPECT_EQ(Doc.m_currentSpecies, 1);
      D.Click(C.Radios[1]);
      D.Click(win::IDCANCEL);
    });
    EXPECT_EQ(runSpeciesSelectionDlg(Doc), win::IDCANCEL);
    EXPECT_EQ(Doc.m_currentSpecies, 2) << C.Option; // Cancel keeps the click
  }
}

TEST_F(PlumeDlgsTest, OkWithoutAClickLeavesTheCurrentSpecies) {
  Doc.m_transportOption = 2;
  Doc.m_currentSpecies = 2; // TCE
  OnDialog("Gaussian option 2 selections", "gauss-option2", [](Driver &D) {
    // The radio shown as checked is not the current species. OK must not store it, or the species
    // would change from 2 to 1 without a click.
    EXPECT_TRUE(D.Checked(1306)); // PCE
    D.Click(1312);                // a "Show Always" check stores nothing
    D.Click(win::IDOK);
  });
  EXPECT_EQ(runSpeciesSelectionDlg(Doc), win::IDOK);
  EXPECT_EQ(Doc.m_currentSpecies, 2);
  Doc.m_transportOption = 1;
  // No script is queued for this call, as the opener returns 0 without showing a dialog.
  EXPECT_EQ(runSpeciesSelectionDlg(Doc), 0); // option 1 has no such dialog
}

// ---- Activation

TEST_F(PlumeDlgsTest, ActivationChecksShowAndToggleTheirEntriesAtOnce) {
  // The outer index is the option less one and the inner index the species less one, the same
  // layout as m_plumeActivate, so one pair of indexes serves both.
  const std::vector<std::vector<int>> Ids = {{1468},
                                             {1480, 1481, 1482, 1483},
                                             {1486, 1487},
                                             {1488, 1489, 1490, 1491, 1492, 1493},
                                             {1494, 1495, 1496, 1497, 1498, 1499}};
  // Every other entry inactive, so a check showing the wrong entry shows.
  for (int Option = 1; Option <= 5; ++Option)
    for (int Species = 1; Species <= 6; ++Species)
      Doc.m_plumeActivate[Option - 1][Species - 1] = (Option + Species) % 2;
  OnDialog("Select plume ACTIVATE and DISPLAY Options", "plume-activate", [&](Driver &D) {
    for (int Option = 1; Option <= 5; ++Option)
      for (size_t S = 0; S < Ids[Option - 1].size(); ++S) {
        const int Id = Ids[Option - 1][S];
        EXPECT_EQ(plumeActivateCheckId(Option, static_cast<int>(S) + 1), Id);
        EXPECT_EQ(D.Checked(Id), Doc.m_plumeActivate[Option - 1][S] == 1) << Id;
      }
    D.Click(1482); // option 2 DCE: 1 -> 0
    EXPECT_EQ(Doc.m_plumeActivate[1][2], 0);
    D.Click(1496); // option 5 NO3: 0 -> 1
    EXPECT_EQ(Doc.m_plumeActivate[4][2], 1);
    // Checked while the dialog is still open: the two clicks have made one repaint each, and the
    // palette has not been refreshed yet.
    EXPECT_EQ(Calls, (Strings{"repaint", "repaint"}));
    D.Click(win::IDCANCEL);
  });
  EXPECT_EQ(runPlumeActivateDlg(Doc), win::IDCANCEL);
  EXPECT_EQ(Doc.m_plumeActivate[1][2], 0); // Cancel keeps the clicks
  EXPECT_EQ(Doc.m_plumeActivate[4][2], 1);
  // Cancel adds no repaint, but the plume tools are refreshed after it all the same, because the
  // clicks have already changed the document.
  EXPECT_EQ(Calls, (Strings{"repaint", "repaint", "plume tools"}));

  Calls.clear();
  OnDialog("Select plume ACTIVATE and DISPLAY Options", "plume-activate", [](Driver &D) {
    EXPECT_FALSE(D.Checked(1482));
    D.Click(1468);
    D.Click(win::IDOK);
  });
  EXPECT_EQ(runPlumeActivateDlg(Doc), win::IDOK);
  // The entry started at (1 + 1) % 2 = 0, so the single click turned it on.
  EXPECT_EQ(Doc.m_plumeActivate[0][0], 1);
  // One click was made here, yet two repaints are expected. The second comes with OK, since the
  // Cancel run above had no repaint beyond those of its two clicks.
  EXPECT_EQ(Calls, (Strings{"repaint", "repaint", "plume tools"}));
}

// ---- Conflicts

TEST_F(PlumeDlgsTest, AConflictOnO2ShowsTheOptionsPairsWithOnlyO2Enabled) {
  // A conflict needs a centre line of the current option with Gaussian results, a Surfer plume for
  // the same species and no choice made yet. Species 1 lacks the results and the option 4 line
  // belongs to another option, which leaves species 2 of option 3.
  Doc.m_transportOption = 3;
  AddCenterLine(3, 1, false); // BTEX drawn, no Gaussian results
  AddCenterLine(3, 2, true);
  AddCenterLine(4, 1, true); // another option's line
  Doc.m_surferPlumeSet[2][0] = Doc.m_surferPlumeSet[2][1] = 1;
  Doc.m_surferPlumeSet[3][0] = 1;
  EXPECT_EQ(firstUnresolvedPlumeConflict(Doc), 2);
  OnDialog("Resolve Plume Conflicts", "resolve-plume", [](Driver &D) {
    for (const PlumeChoicePair &Pair : ResolvePlumePairs)
      for (int Id : {Pair.drawn, Pair.surfer}) {
        // Option 3 has two species, so two pairs are visible: 1521 and 1618 for the first, 1619
        // and 1620 for the second. Only the pair in conflict can be clicked.
        const bool Shown = Id == 1521 || Id == 1618 || Id == 1619 || Id == 1620;
        EXPECT_EQ(D.Visible(Id), Shown) << Id;
        if (Shown) {
          EXPECT_EQ(D.Enabled(Id), Id == 1619 || Id == 1620) << Id;
        }
        // Neither side is preselected, so the user has to decide before OK is accepted.
        EXPECT_FALSE(D.Checked(Id)) << Id;
      }
    EXPECT_EQ(D.Text(1521), "BTEX");
    EXPECT_EQ(D.Text(1618), "BTEX");
    EXPECT_EQ(D.Text(1619), "O2");
    EXPECT_EQ(D.Text(1620), "O2");
    D.Click(win::IDOK);
  });
  // The refused OK leaves the dialog open when the script ends. That is recorded in Stalls, and
  // the opener returns IDCANCEL although Cancel was not clicked.
  EXPECT_EQ(runResolvePlumeDlg(Doc), win::IDCANCEL);
  EXPECT_EQ(Messages, Strings{"Please make selection for O2"});
  EXPECT_EQ(Stalls, Strings{"Resolve Plume Conflicts"});

  // The Surfer plume chosen, then Cancel: the choice stays.
  Messages.clear();
  OnDialog("Resolve Plume Conflicts", "resolve-plume", [this](Driver &D) {
    D.Click(1620);
    // The choice is indexed by option less one and species less one. 2 stands for the Surfer plume
    // and 1 for the drawn one, as the click on 1619 further down shows.
    EXPECT_EQ(Doc.m_plumeChoice[2][1], 2);
    D.Click(win::IDCANCEL);
  });
  EXPECT_EQ(runResolvePlumeDlg(Doc), win::IDCANCEL);
  EXPECT_EQ(Doc.m_plumeChoice[2][1], 2);
  // 0 means that no conflict is left: a choice of either kind settles it, even when the dialog was
  // cancelled afterwards.
  EXPECT_EQ(firstUnresolvedPlumeConflict(Doc), 0);

  // Opened again it shows the choice, and OK closes.
  OnDialog("Resolve Plume Conflicts", "resolve-plume", [this](Driver &D) {
    EXPECT_FALSE(D.Checked(1619));
    EXPECT_TRUE(D.Checked(1620));
    D.Click(1619);
    EXPECT_EQ(Doc.m_plumeChoice[2][1], 1);
    D.Click(win::IDOK);
  });
  EXPECT_EQ(runResolvePlumeDlg(Doc), win::IDOK);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(PlumeDlgsTest, TheFirstUnresolvedConflictInListOrderIsNamed) {
  struct Case {
    int Option;
    std::vector<int> Species; // centre lines with Gaussian results, in list order
    const char *Message;
    int PairsShown;
  };
  // The second case adds species 4 before species 2 and expects VC, the fourth, so the order of
  // the list decides and not the species number. The third case does the same with 6 before 3 and
  // expects CH4.
  const Case Cases[] = {
      {1, {1}, "Please make selection for Contaminate", 1},
      {2, {4, 2}, "Please make selection for VC", 4},
      {4, {6, 3}, "Please make selection for CH4", 6},
      {5, {4}, "Please make selection for IRON(II)", 6},
  };
  for (const Case &C : Cases) {
    // The lines of the previous case are removed, but its Surfer flags stay set. They cannot
    // disturb the next case because the cases all use different options.
    Doc.m_featureList.clear();
    Messages.clear();
    Doc.m_transportOption = C.Option;
    for (int Species : C.Species) {
      AddCenterLine(C.Option, Species, true);
      Doc.m_surferPlumeSet[C.Option - 1][Species - 1] = 1;
    }
    OnDialog("Resolve Plume Conflicts", "resolve-plume", [&C](Driver &D) {
      const char *First = TransportOptions[C.Option - 1].species[0];
      EXPECT_EQ(D.Text(1521), First);
      // The number of visible pairs follows the option's species, not its conflicts: option 2
      // shows four pairs although only two of its species have lines.
      for (int I = 0; I < 6; ++I)
        EXPECT_EQ(D.Visible(ResolvePlumePairs[I].surfer), I < C.PairsShown) << C.Option;
      D.Click(win::IDOK);
    });
    EXPECT_EQ(runResolvePlumeDlg(Doc), win::IDCANCEL);
    EXPECT_EQ(Messages, Strings{C.Message});
  }
}

} // namespace
