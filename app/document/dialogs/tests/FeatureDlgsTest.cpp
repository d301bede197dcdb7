// The well, monitor point and lake editors driven as a user would: what a
// changed well invalidates, the checks of Finish, the Back/Next walk over
// the records and the single-record mode, the refusals of the openers, and
// the document flags they write back.
#include "DialogTestSupport.h"

#include "app/document/dialogs/FeatureDlgs.h"

namespace {

using Strings = std::vector<std::string>;

// Controls of the well dialog.
constexpr int WellName = 1098, WellRate = 1099, WellRadius = 1103, WellX = 1101, WellY = 1102;
// The monitor and lake dialogs give their Finish button the same id, so the tests further down use
// this constant too.
constexpr int WellNoShow = 1212, WellBack = 1213, WellNext = 1214, Finish = 1211;

// Builds a document with a small grid and adds records straight to its lists, past the program's
// own commands, so the modified flag and the counters show just what the dialogs do.
class FeatureDlgTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    ShellHooks Hooks;
    Hooks.invalidateView = [this](CPluvexView *) { ++Repaints; };
    Hooks.updateAllViews = [this](CPluvexView *) { ++ViewUpdates; };
    // This set of hooks starts empty, so the repaint counter is filled in again beside the new
    // counter of view updates.
    SetShellHooks(std::move(Hooks));
    Doc.m_pumpingUnit = 1; // ft^3/day: shown as stored
    // The labels and factors are worked out from the unit members, so a test that changes a unit
    // has to call this again before it opens a dialog.
    setUnitLabelsAndFactors(Doc);
    // A grid of 100 ft cells over 0 .. 1000 both ways: the records lie on it.
    for (int Line = 0; Line <= 10; ++Line) {
      Doc.m_colLineX1.push_back(100.0 * Line);
      Doc.m_rowLineY1.push_back(100.0 * Line);
    }
  }

  // A well in a cell of its own (a cell holds one well): from X = 500 on
  // along Y = 600, a cell further for each well already placed.
  CWellRecord &AddWell(const std::string &Name, float Rate) {
    // The size is read before the well is appended: the first lands at X = 500, the second at 600,
    // the third at 700. From the seventh on they would lie beyond the grid's end at 1000.
    return AddWell(Name, Rate, 500.0f + 100.0f * static_cast<float>(Doc.m_wellList.size()), 600);
  }
  CWellRecord &AddWell(const std::string &Name, float Rate, float X, float Y) {
    CWellRecord Well;
    Well.name = Name;
    Well.rate = Rate;
    Well.radius = 0.5f;
    Well.x = X;
    Well.y = Y;
    // A nonzero start value, so that an edit that drops the well's cell shows as 0.
    Well.extra = 1;
    return Doc.m_wellList.emplace_back(Well);
  }
  CMonitorPoint &AddPoint(const std::string &Name, float X, float Y) {
    CMonitorPoint Point;
    Point.name = Name;
    Point.x = X;
    Point.y = Y;
    return Doc.m_pointList.emplace_back(Point);
  }
  CSiteFeature &AddFeature(int Kind, const std::string &Name, double Stage = 0,
                           double Conductance = 0) {
    CSiteFeature Feature;
    Feature.kind = Kind;
    Feature.name = Name;
    // Stage and conductance go into value1 and value2, the fields the lake tests read back;
    // features added without them keep 0 in both.
    Feature.value1 = Stage;
    Feature.value2 = Conductance;
    return Doc.m_featureList.emplace_back(Feature);
  }

  CPluvexDoc Doc;
  int ViewUpdates = 0;
};

// ---- Wells

TEST_F(FeatureDlgTest, ASmallRateChangeKeepsTheWellsCell) {
  // A rate changed within the tolerance keeps the cell and the results, but
  // is a change to save all the same.
  struct Case {
    // Typed over a rate of 100. A change of 0.05 either way leaves extra at 1, while 0.2 either
    // way clears it, so the tolerance lies between the two. Turning 100 into -100 is a change of
    // 200 and counts as large.
    const char *Typed;
    int Extra;
    bool Modified;
    bool Stale;
  } Cases[] = {
      {"100", 1, false, false},  {"100.05", 1, true, false}, {"99.95", 1, true, false},
      {"100.2", 0, true, true},  {"99.8", 0, true, true},    {"-100", 0, true, true},
  };
  for (const Case &C : Cases) {
    Doc.m_wellList.clear();
    CWellRecord &Well = AddWell("W1", 100);
    Doc.SetModifiedFlag(false);
    // The three flags start at 1 because an edit that makes the results stale sets them to 0;
    // starting from 0 the test could not tell the cases apart.
    Doc.m_needRepaint = Doc.m_needRepaint2 = Doc.m_needRepaint3 = 1;
    OnDialog("Well specifications", "well-spec", [&C](Driver &D) {
      EXPECT_EQ(D.Text(WellRate), "100");
      D.Type(WellRate, C.Typed);
      D.Click(Finish);
    });
    EXPECT_TRUE(runWellSpecDlg(Doc, SingleRecordMode, &Well)) << C.Typed;
    EXPECT_EQ(Well.rate, std::stof(C.Typed)) << C.Typed;
    EXPECT_EQ(Well.extra, C.Extra) << C.Typed;
    EXPECT_EQ(Doc.IsModified(), C.Modified) << C.Typed;
    const int Flags = C.Stale ? 0 : 1;
    EXPECT_EQ(Doc.m_needRepaint, Flags) << C.Typed;
    EXPECT_EQ(Doc.m_needRepaint2, Flags) << C.Typed;
    EXPECT_EQ(Doc.m_needRepaint3, Flags) << C.Typed;
  }
}

// Radius, X and Y have no case here that keeps the cell: a move of one foot, 500 to 501 in a grid
// of 100 ft cells, already clears extra.
TEST_F(FeatureDlgTest, AMovedOrResizedWellLosesItsCell) {
  const std::pair<int, const char *> Edits[] = {
      {WellRadius, "0.6"}, {WellX, "501"}, {WellY, "599"}};
  for (const auto &[Id, Text] : Edits) {
    Doc.m_wellList.clear();
    CWellRecord &Well = AddWell("W1", 100);
    Doc.SetModifiedFlag(false);
    // Bound names are captured by copy under new names (clang 14 cannot
    // capture a structured binding).
    OnDialog("Well specifications", "well-spec", [Id = Id, Text = Text](Driver &D) {
      D.Type(Id, Text);
      D.Click(Finish);
    });
    EXPECT_TRUE(runWellSpecDlg(Doc, SingleRecordMode, &Well)) << Id;
    EXPECT_EQ(Well.extra, 0) << Id;
    EXPECT_TRUE(Doc.IsModified()) << Id;
  }
  // The list was emptied at the start of each round, so this is the well of the last one, where
  // only Y was typed: X must still be 500.
  const CWellRecord &Well = Doc.m_wellList.front();
  EXPECT_EQ(Well.y, 599.0f);
  EXPECT_EQ(Well.x, 500.0f);
}

TEST_F(FeatureDlgTest, ARenamedWellMarksTheDocumentButKeepsItsCell) {
  CWellRecord &Well = AddWell("W1", 100);
  OnDialog("Well specifications", "well-spec", [](Driver &D) {
    EXPECT_EQ(D.Text(WellName), "W1");
    D.Type(WellName, "Supply well");
    D.Click(Finish);
  });
  // The call returns true because the dialog was closed with Finish; the name is stored without
  // touching extra.
  EXPECT_TRUE(runWellSpecDlg(Doc, SingleRecordMode, &Well));
  EXPECT_EQ(Well.name, "Supply well");
  EXPECT_EQ(Well.extra, 1);
  EXPECT_TRUE(Doc.IsModified());
}

TEST_F(FeatureDlgTest, TheRateIsShownInThePumpingUnit) {
  Doc.m_pumpingUnit = 2; // US gpm
  setUnitLabelsAndFactors(Doc);
  CWellRecord &Well = AddWell("W1", 1000);
  OnDialog("Well specifications", "well-spec-units", [](Driver &D) {
    // The fewest digits that give 1000 cubic feet per day back.
    EXPECT_EQ(D.Text(WellRate), "5.194444");
    EXPECT_EQ(D.Text(1249), "US gpm");
    for (int Id : {1250, 1251, 1252})
      EXPECT_EQ(D.Text(Id), "feet") << Id;
    D.Type(WellRate, "10");
    D.Click(Finish);
  });
  EXPECT_TRUE(runWellSpecDlg(Doc, SingleRecordMode, &Well));
  // Showing multiplies by the factor and storing divides by it: 10 gpm becomes about 1925.1 cubic
  // feet per day.
  EXPECT_EQ(Well.rate, float(10 / Doc.m_pumpingFactor));
}

TEST_F(FeatureDlgTest, FinishChecksNameRadiusAndRateInOrder) {
  // After a refused Finish the handler has nothing more to do and the dialog stays open. Recording
  // the stall cancels it, so the call returns false instead of failing the test.
  RecordStalls();
  struct Case {
    // The first case has three bad fields and the second two, yet each expects a single message:
    // the checks stop at the first failure, in the order name, radius, rate.
    std::vector<std::pair<int, std::string>> Fields;
    const char *Message; // nullptr: accepted
  } Cases[] = {
      {{{WellName, ""}, {WellRadius, "0"}, {WellRate, "0"}}, "Well name unspecifed."},
      {{{WellRadius, "0"}, {WellRate, "0"}}, "Well radius must be > 0"},
      {{{WellRadius, "-1"}}, "Well radius must be > 0"},
      {{{WellRate, "0"}}, "Well rate must not be = 0"},
      {{{WellRate, "-250"}}, nullptr}, // an injection well
  };
  for (const Case &C : Cases) {
    Doc.m_wellList.clear();
    CWellRecord &Well = AddWell("W1", 100);
    Messages.clear();
    Stalls.clear();
    OnDialog("Well specifications", "well-spec", [&C](Driver &D) {
      for (const auto &[Id, Text] : C.Fields)
        D.Type(Id, Text);
      D.Click(Finish);
    });
    EXPECT_EQ(runWellSpecDlg(Doc, SingleRecordMode, &Well), C.Message == nullptr);
    EXPECT_EQ(Messages, C.Message ? Strings{C.Message} : Strings{});
    // A refused well is left as it was.
    EXPECT_EQ(Well.rate, C.Message ? 100.0f : -250.0f);
    // Holds in the first case too, where the name was emptied in the dialog: nothing is written to
    // the record before all checks have passed.
    EXPECT_EQ(Well.name, "W1");
  }
}

TEST_F(FeatureDlgTest, BackAndNextWalkTheWellsStoringEachOne) {
  AddWell("W1", 100);
  AddWell("W2", 200);
  AddWell("W3", 300);
  // The walk is W1, W2, W3, back to W2 and W1, then W2 again, where it is cancelled. Each move
  // stores the fields of the well being left before the next one is loaded.
  OnDialog("Well specifications", "well-spec-walk", [this](Driver &D) {
    EXPECT_FALSE(D.Visible(WellNoShow));
    EXPECT_FALSE(D.Enabled(WellNoShow));
    EXPECT_EQ(D.Text(WellName), "W1");
    EXPECT_FALSE(D.Enabled(WellBack));
    EXPECT_TRUE(D.Enabled(WellNext));
    // A zero rate passes when the user leaves the well with Next.
    D.Type(WellRate, "0");
    D.Click(WellNext);
    EXPECT_EQ(D.Text(WellName), "W2");
    // The document's current well follows the dialog while it is open.
    EXPECT_EQ(Doc.m_pCurrentWell, &*std::next(Doc.m_wellList.begin()));
    EXPECT_TRUE(D.Enabled(WellBack));
    EXPECT_TRUE(D.Enabled(WellNext));
    D.Type(WellName, "W2 renamed");
    D.Click(WellNext);
    EXPECT_EQ(D.Text(WellName), "W3");
    EXPECT_TRUE(D.Enabled(WellBack));
    EXPECT_FALSE(D.Enabled(WellNext));
    D.Click(WellBack);
    EXPECT_EQ(D.Text(WellName), "W2 renamed");
    D.Click(WellBack);
    EXPECT_EQ(D.Text(WellRate), "0");
    EXPECT_FALSE(D.Enabled(WellBack));
    // The rate refused at Finish.
    D.Click(Finish);
    D.Type(WellRate, "75");
    D.Click(WellNext);
    // Cancel drops the edits of the well shown last.
    D.Type(WellRate, "999");
    D.Click(win::IDCANCEL);
  });
  // False means that the dialog was cancelled, not that nothing changed: what the moves stored
  // before the Cancel stays in the list, as the checks below show.
  EXPECT_FALSE(runWellSpecDlg(Doc, 0));
  EXPECT_EQ(Messages, Strings{"Well rate must not be = 0"});
  auto Well = Doc.m_wellList.begin();
  EXPECT_EQ(Well->rate, 75.0f);
  // The rate went from 100 to 0 and then to 75, far beyond the tolerance, so the cell is gone; W2
  // was only renamed and keeps its own.
  EXPECT_EQ(Well->extra, 0);
  ++Well;
  EXPECT_EQ(Well->name, "W2 renamed");
  EXPECT_EQ(Well->rate, 200.0f);
  EXPECT_EQ(Well->extra, 1);
  EXPECT_EQ((++Well)->rate, 300.0f);
  // The five moves are three with Next and two with Back; the refused Finish and the Cancel add
  // nothing.
  EXPECT_EQ(ViewUpdates, 6); // one per move, one for the new name
}

TEST_F(FeatureDlgTest, BackAndNextFollowTheMode) {
  struct Case {
    int Wells;
    int Mode;
    bool Shown, BackEnabled, NextEnabled;
  } Cases[] = {
      {1, 0, true, false, false}, // the only well: both disabled
      {2, 0, true, false, true},
      {3, SingleRecordMode, false, false, false}, // hidden even with many wells
  };
  for (const Case &C : Cases) {
    Doc.m_wellList.clear();
    for (int I = 0; I < C.Wells; ++I)
      AddWell("W" + std::to_string(I + 1), 100);
    // The last well is handed over in both modes. Mode 0 ignores it and opens on W1; the
    // single-record mode opens on it.
    CWellRecord *Last = &Doc.m_wellList.back();
    OnDialog("Well specifications", "well-spec", [&C](Driver &D) {
      EXPECT_EQ(D.Visible(WellBack), C.Shown);
      EXPECT_EQ(D.Visible(WellNext), C.Shown);
      EXPECT_EQ(D.Visible(WellNoShow), !C.Shown);
      // The enabled states are compared only while the buttons are shown, so the two last values
      // of the third case are not used.
      if (C.Shown) {
        EXPECT_EQ(D.Enabled(WellBack), C.BackEnabled);
        EXPECT_EQ(D.Enabled(WellNext), C.NextEnabled);
        EXPECT_EQ(D.Text(WellName), "W1");
      } else {
        EXPECT_EQ(D.Text(WellName), "W3");
      }
      D.Click(win::IDCANCEL);
    });
    EXPECT_FALSE(runWellSpecDlg(Doc, C.Mode, Last));
    EXPECT_EQ(Doc.m_pCurrentWell, C.Shown ? &Doc.m_wellList.front() : Last);
  }
}

TEST_F(FeatureDlgTest, TheDoNotShowCheckIsWrittenBackOnOkOnly) {
  CWellRecord &Well = AddWell("W1", 100);
  // Cancel has to come first: the flag set by Finish stays at 1 in the document and would fail the
  // check for Cancel.
  for (int Button : {win::IDCANCEL, Finish}) {
    OnDialog("Well specifications", "well-spec-single", [Button](Driver &D) {
      EXPECT_FALSE(D.Checked(WellNoShow));
      D.Click(WellNoShow);
      D.Click(Button);
    });
    EXPECT_EQ(runWellSpecDlg(Doc, SingleRecordMode, &Well), Button == Finish);
    EXPECT_EQ(Doc.m_noWellDlgPrompt, Button == Finish ? 1 : 0);
  }
}

TEST_F(FeatureDlgTest, OpenersRefuseWhenThereIsNothingToEdit) {
  AddFeature(FeatureRiver, "River 1");
  AddFeature(FeatureCenterPlume, "Center plume (PCE)");
  // No handler is queued, since a refused opener shows its message and returns false without
  // opening a dialog.
  EXPECT_FALSE(runWellSpecDlg(Doc, 0));
  EXPECT_FALSE(runMonitorSpecDlg(Doc, 0));
  EXPECT_FALSE(runLakeParamsDlg(Doc, 0)); // features, but no lake
  // With the list empty, the single-record mode called without a record must refuse in the same
  // way.
  Doc.m_featureList.clear();
  EXPECT_FALSE(runLakeParamsDlg(Doc, SingleRecordMode));
  EXPECT_EQ(Messages, (Strings{"Invalid request.  No wells specified at this time.",
                               "Invalid request.  No concentration monitor pts. specified at "
                               "this time.",
                               "Invalid request.  No lakes specified at this time.",
                               "Invalid request.  No lakes specified at this time."}));
  EXPECT_FALSE(Doc.IsModified());
}

// ---- Monitor points

TEST_F(FeatureDlgTest, MonitorPointsAreWalkedAndMarkTheDocumentWhenChanged) {
  AddPoint("Mpt 1", 100, 200);
  AddPoint("Mpt 2", 300, 400);
  OnDialog("Monitor Specifications", "monitor-spec", [this](Driver &D) {
    // In this dialog 1575 is the name, 1576 and 1577 are X and Y with their unit labels 1578 and
    // 1579, 1580 and 1581 are Back and Next, and 1582 is the check box of the single-record mode.
    EXPECT_FALSE(D.Visible(1582));
    EXPECT_EQ(D.Text(1575), "Mpt 1");
    EXPECT_EQ(D.Text(1576), "100");
    EXPECT_EQ(D.Text(1577), "200");
    EXPECT_EQ(D.Text(1578), "feet");
    EXPECT_EQ(D.Text(1579), "feet");
    EXPECT_FALSE(D.Enabled(1580));
    // Next stores the point it leaves, but equal values must not mark the document.
    D.Click(1581); // unchanged
    EXPECT_FALSE(Doc.IsModified());
    EXPECT_EQ(Doc.m_pCurrentPoint, &Doc.m_pointList.back());
    EXPECT_EQ(D.Text(1575), "Mpt 2");
    EXPECT_FALSE(D.Enabled(1581));
    // The empty name is refused at Finish and the dialog stays open, so the lines after it correct
    // the same point.
    D.Type(1575, "");
    D.Click(Finish);
    D.Type(1575, "Compliance");
    D.Type(1577, "450.5");
    D.Click(Finish);
  });
  EXPECT_TRUE(runMonitorSpecDlg(Doc, 0));
  EXPECT_EQ(Messages, Strings{"Monitor name unspecifed."});
  EXPECT_EQ(Doc.m_pointList.back().name, "Compliance");
  EXPECT_EQ(Doc.m_pointList.back().y, 450.5f);
  EXPECT_TRUE(Doc.IsModified());
  // One update for the move and one for the finished edit, although that edit changed both the
  // name and Y.
  EXPECT_EQ(ViewUpdates, 2);
}

TEST_F(FeatureDlgTest, AnUnchangedMonitorPointLeavesTheDocumentUnmodified) {
  CMonitorPoint &Point = AddPoint("Mpt 1", 100, 200);
  OnDialog("Monitor Specifications", "monitor-spec-single", [](Driver &D) {
    EXPECT_FALSE(D.Visible(1580));
    EXPECT_FALSE(D.Visible(1581));
    EXPECT_TRUE(D.Visible(1582));
    D.Click(1582);
    D.Click(Finish);
  });
  EXPECT_TRUE(runMonitorSpecDlg(Doc, SingleRecordMode, &Point));
  // The check box sets m_noMonitorDlgPrompt, but that alone does not count as a change to save.
  EXPECT_FALSE(Doc.IsModified());
  EXPECT_EQ(Doc.m_noMonitorDlgPrompt, 1);
}

// ---- Lakes

TEST_F(FeatureDlgTest, TheLakeDialogWalksOnlyTheLakes) {
  // Conductance is stored per day and shown per time unit. With seconds, 86400 is shown as 1 and
  // 43200 as 0.5, and a typed 2 is stored as 172800.
  Doc.m_timeUnit = 0; // sec
  setUnitLabelsAndFactors(Doc);
  // A river stands before the first lake and a plume between the two, so a walk that did not skip
  // other kinds would show a wrong name.
  AddFeature(FeatureRiver, "River 1");
  AddFeature(FeatureLake, "Lake 1", 12.5, 86400);
  AddFeature(FeatureLeftPlume, "Left plume");
  AddFeature(FeatureLake, "Lake 2", 20, 43200);
  Doc.m_needRepaint = 1;
  // The help file path has to be set before the Help button 1010 is clicked below, and is emptied
  // again afterwards because it is shared by the whole program and would outlast this test.
  afx::AfxSetHelpFilePath("pluvex.hlp");
  OnDialog("Lake parameters", "lake-params", [](Driver &D) {
    EXPECT_FALSE(D.Visible(1155));
    EXPECT_EQ(D.Text(1152), "Lake 1");
    EXPECT_EQ(D.Text(1154), "1");
    EXPECT_EQ(D.Text(1153), "12.5");
    EXPECT_EQ(D.Text(1229), "feet");
    EXPECT_EQ(D.Text(1230), "(1/sec)");
    D.Type(1154, "2");
    D.Click(1009);
    EXPECT_EQ(D.Text(1152), "Lake 2");
    EXPECT_EQ(D.Text(1154), "0.5");
    EXPECT_EQ(D.Text(1230), "1/sec");
    // Next is disabled on the last lake.
    EXPECT_FALSE(D.Enabled(1009));
    D.Type(1153, "21.25");
    D.Click(1010);
    D.Click(Finish);
  });
  EXPECT_TRUE(runLakeParamsDlg(Doc, 0));
  EXPECT_EQ(Session.HelpContexts(), std::vector<win::ULONG_PTR>{140});
  afx::AfxSetHelpFilePath("");
  // Lake 1 is the second feature, after the river; its new conductance was stored by the move to
  // Lake 2, not by Finish.
  auto Lake = std::next(Doc.m_featureList.begin());
  EXPECT_EQ(Lake->value2, 2 * 86400.0);
  EXPECT_EQ(Doc.m_featureList.back().value1, 21.25);
  EXPECT_EQ(Doc.m_featureList.front().name, "River 1");
  EXPECT_TRUE(Doc.IsModified());
  // Two lakes were edited, yet the view is repainted once for the whole session.
  EXPECT_EQ(Repaints, 1);
  EXPECT_EQ(Doc.m_needRepaint, 0);
}

TEST_F(FeatureDlgTest, ASingleLakeIsEditedWithItsCheck) {
  // The reference is used after a second feature is appended, so the list must keep its records in
  // place as it grows.
  CSiteFeature &Lake = AddFeature(FeatureLake, "Lake 1", 5, 1);
  AddFeature(FeatureLake, "Lake 2");
  OnDialog("Lake parameters", "lake-params-single", [](Driver &D) {
    // The move buttons are hidden even though there is a second lake: the mode decides, not the
    // number of lakes.
    EXPECT_FALSE(D.Visible(1008));
    EXPECT_FALSE(D.Visible(1009));
    EXPECT_TRUE(D.Visible(1155));
    D.Type(1152, "Pond");
    D.Click(1155);
    D.Click(Finish);
  });
  EXPECT_TRUE(runLakeParamsDlg(Doc, SingleRecordMode, &Lake));
  EXPECT_EQ(Lake.name, "Pond");
  EXPECT_EQ(Doc.m_noLakeDlgPrompt, 1);
}

} // namespace
