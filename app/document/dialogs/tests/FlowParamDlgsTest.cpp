// The flow parameter dialogs driven as a user would: values shown in
// display units and stored back in internal units through single
// precision, the refusals on OK, the enabling of the direction of flow,
// the flags and the modified state the openers set, the Help buttons and
// the angle picture.
#include "DialogTestSupport.h"

#include "app/document/dialogs/FlowParamDlgs.h"

namespace {

using Strings = std::vector<std::string>;

// Drives the flow parameter dialogs from scripts and checks what reaches the document. A test
// first queues a script with OnDialog, directly or through TypeAndOk, then calls a run function,
// which opens the dialog and lets the script work on it. Afterwards the test reads the function's
// result, the document, Messages and Stalls. A refused OK leaves the dialog open when its script
// ends, which shows as its caption in Stalls and a false result. The hooks set in SetUp feed
// Repaints and PaletteTexts, so effects outside the document can be checked too.
class FlowDlgTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    RecordStalls();
    ShellHooks Hooks;
    Hooks.invalidateView = [this](CPluvexView *) { ++Repaints; };
    Hooks.setEditPaletteText = [this](CMainFrame *, int Id, const std::string &Text) {
      PaletteTexts.push_back(std::to_string(Id) + " " + Text);
    };
    SetShellHooks(std::move(Hooks));
  }
  Strings PaletteTexts;
  // Types the fields, presses OkId and keeps the texts of the ids to read.
  void TypeAndOk(const std::string &Caption, const std::string &Shot,
                 std::vector<std::pair<int, std::string>> Fields, int OkId = win::IDOK) {
    // Cleared here so that the checks after the next run see only that run's stalls and messages,
    // which matters where one test goes through several cases.
    Stalls.clear();
    Messages.clear();
    // Fields and OkId are captured by value because the script runs later, inside the run
    // function, when the parameters of TypeAndOk no longer exist.
    OnDialog(Caption, Shot, [Fields, OkId](Driver &D) {
      for (const auto &[Id, Text] : Fields)
        D.Type(Id, Text);
      D.Click(OkId);
    });
  }
  CPluvexDoc Doc;
};

// ---- Aquifer properties

TEST_F(FlowDlgTest, PorosityMustLieStrictlyBetweenZeroAndOne) {
  // Both ends of the range are among the bad values, since the limits themselves are refused. The
  // document is shared by the passes, so a value stored by mistake in one would also show in the
  // next.
  for (const char *Bad : {"1.0", "0.0", "-0.2", "1.5"}) {
    TypeAndOk("Properties ", "properties", {{1087, Bad}});
    EXPECT_FALSE(runPropertiesDlg(Doc)) << Bad;
    EXPECT_EQ(Stalls, Strings{"Properties "}) << Bad;
    EXPECT_EQ(Messages, Strings{"Porosity must be > 0 and < 1"}) << Bad;
    EXPECT_EQ(Doc.m_effectivePorosity, 0.3);
    EXPECT_EQ(Doc.m_aquiferGiven, 0);
    EXPECT_FALSE(Doc.IsModified());
  }
  TypeAndOk("Properties ", "properties", {{1087, "0.999"}});
  EXPECT_TRUE(runPropertiesDlg(Doc));
  EXPECT_TRUE(Messages.empty());
  // The typed text passes through single precision, so the expected value is the float widened to
  // double. Comparing with plain 0.999 would fail.
  EXPECT_EQ(Doc.m_effectivePorosity, double(0.999f));
  EXPECT_EQ(Doc.m_aquiferGiven, 1);
  EXPECT_TRUE(Doc.IsModified());
}

TEST_F(FlowDlgTest, ValuesAreShownTimesTheirFactorAndStoredDividedByIt) {
  Doc.m_conductivityUnit = 3; // m/day
  Doc.m_rechargeUnit = 1;     // mm/yr
  // The labels and factors follow from the unit fields, so this call has to come after both are
  // set and before a dialog opens.
  setUnitLabelsAndFactors(Doc);
  Doc.m_hydraulicConductivity = 100;
  Doc.m_recharge = 0.001;
  Doc.m_needRepaint = Doc.m_needRepaint2 = Doc.m_needRepaint3 = 1;
  OnDialog("Properties ", "properties-units", [](Driver &D) {
    // The stored 100 times a conductivity factor of about 0.3048006 gives 30.48006. In the same
    // way the recharge of 0.001 below is shown as 111.3282, a factor of about 111328.2.
    EXPECT_EQ(D.Text(1086), "30.48006");
    EXPECT_EQ(D.Text(1231), "m/day");
    EXPECT_EQ(D.Text(1087), "0.3");
    D.Type(1086, "61");
    D.Click(win::IDOK);
  });
  EXPECT_TRUE(runPropertiesDlg(Doc));
  // 61 is exact in single precision, so the quotient can be compared without a float cast. The
  // same holds for the 250 typed as recharge.
  EXPECT_EQ(Doc.m_hydraulicConductivity, 61.0 / Doc.m_conductivityFactor);
  EXPECT_EQ(Repaints, 1);
  EXPECT_EQ(Doc.m_needRepaint + Doc.m_needRepaint2 + Doc.m_needRepaint3, 0);

  OnDialog("Recharge", "recharge", [](Driver &D) {
    EXPECT_EQ(D.Text(1167), "111.3282");
    EXPECT_EQ(D.Text(1243), "mm/yr");
    D.Type(1167, "250");
    D.Click(win::IDOK);
  });
  EXPECT_TRUE(runRechargeDlg(Doc));
  EXPECT_EQ(Doc.m_recharge, 250.0 / Doc.m_rechargeFactor);
  EXPECT_EQ(Doc.m_rechargeGiven, 1);
}

// A field shown in single precision and left alone gives back the stored
// double to the bit, not its float.
TEST_F(FlowDlgTest, AValueAcceptedUnchangedKeepsEveryDigit) {
  // 0.1 has no exact float. Converting the shown value back would give about 0.1000000015, and the
  // exact comparison after OK would fail.
  Doc.m_effectivePorosity = 0.1;
  Doc.m_saturatedThickness = 100.1;
  TypeAndOk("Properties ", "properties", {});
  EXPECT_TRUE(runPropertiesDlg(Doc));
  EXPECT_EQ(Doc.m_effectivePorosity, 0.1);
  OnDialog("Flow inputs / Saturated thickness", "saturated-thickness", [](Driver &D) {
    EXPECT_EQ(D.Text(1208), "100.1");
    EXPECT_EQ(D.Text(1222), "feet");
    D.Click(win::IDOK);
  });
  EXPECT_TRUE(runSaturatedThicknessDlg(Doc));
  EXPECT_EQ(Doc.m_saturatedThickness, 100.1);
  EXPECT_EQ(Doc.m_satThicknessGiven, 1);
}

// ---- Convergence

TEST_F(FlowDlgTest, ConvergenceMarksTheDocumentOnlyWhenItChangesIt) {
  OnDialog("Specify convergence criteria", "convergence", [](Driver &D) {
    EXPECT_EQ(D.Text(1209), "0.001");
    EXPECT_EQ(D.Text(1260), "feet");
    D.Type(1209, "0.5");
    D.Click(win::IDCANCEL);
  });
  EXPECT_FALSE(runConvergenceDlg(Doc));
  EXPECT_EQ(Doc.m_headConvergence, 0.001);
  EXPECT_FALSE(Doc.IsModified());

  // Set directly in the document, which does not mark it modified. The OK that follows therefore
  // shows that accepting an unchanged value returns true and still leaves the document unmarked.
  Doc.m_headConvergence = 0.5;
  TypeAndOk("Specify convergence criteria", "convergence", {});
  EXPECT_TRUE(runConvergenceDlg(Doc));
  EXPECT_FALSE(Doc.IsModified());

  TypeAndOk("Specify convergence criteria", "convergence", {{1209, "0.01"}});
  EXPECT_TRUE(runConvergenceDlg(Doc));
  EXPECT_EQ(Doc.m_headConvergence, double(0.01f));
  EXPECT_TRUE(Doc.IsModified());
}

// ---- Regional flow

TEST_F(FlowDlgTest, RegionalFlowRefusesBadValuesInOrder) {
  struct Case {
    std::vector<std::pair<int, std::string>> Fields;
    const char *Message;
  };
  // The first case has both a negative gradient and a zero radius, yet only the gradient message
  // may appear, which fixes the order of those two checks and shows that the first failure ends
  // them.
  const Case Cases[] = {
      {{{1205, "-0.01"}, {1261, "0"}}, "Invalid data.  Gradient must be >= 0"},
      {{{1261, "0"}}, "Invalid data.  Radius of influence must be > 0"},
      {{{1207, "2100.5"}}, "Reference head x value is beyond bounds of grid."},
      {{{1208, "-1"}}, "Reference head y value is beyond bounds of grid."},
  };
  for (const Case &C : Cases) {
    // This dialog is accepted through button 1211, so the default IDOK of TypeAndOk does not fit
    // here.
    TypeAndOk("Regional flow parameters", "regional-flow", C.Fields, 1211);
    EXPECT_FALSE(runRegionalFlowDlg(Doc)) << C.Message;
    EXPECT_EQ(Stalls, Strings{"Regional flow parameters"}) << C.Message;
    EXPECT_EQ(Messages, Strings{C.Message});
    EXPECT_EQ(Doc.m_regionalFlowGiven, 0);
  }
}

TEST_F(FlowDlgTest, AReferenceHeadAtTheOriginIsAskedAbout) {
  struct Case {
    double GridStartX;
    int Answer;
    Strings Messages;
    bool Stored;
  };
  const std::string Question = "Reference head x and y coordinate set to 0.\r\n\r\nIf this is OK "
                               "select YES\r\n\r\nElse select NO to return to respecify "
                               "coordinates.";
  // NO refuses the values, and YES stores them when the grid starts at 0. With a grid starting at
  // x = 10, YES only gets past the question: the bounds check comes after it and refuses x = 0.
  const Case Cases[] = {
      {0, afx::IDNO, {Question}, false},
      {0, afx::IDYES, {Question}, true},
      {10, afx::IDYES, {Question, "Reference head x value is beyond bounds of grid."}, false},
  };
  for (const Case &C : Cases) {
    Doc.m_gridStartX = C.GridStartX;
    // The YES case sets this flag to 1 in the shared document, so without the reset the refused
    // case after it would fail its check for 0.
    Doc.m_regionalFlowGiven = 0;
    Answers = {C.Answer};
    TypeAndOk("Regional flow parameters", "regional-flow", {{1207, "0"}, {1208, "0"}}, 1211);
    EXPECT_EQ(runRegionalFlowDlg(Doc), C.Stored);
    EXPECT_EQ(Messages, C.Messages);
    EXPECT_EQ(Doc.m_regionalFlowGiven, C.Stored ? 1 : 0);
  }
}

TEST_F(FlowDlgTest, TheDirectionIsEnabledByANonZeroGradient) {
  Doc.m_gradient = 0;
  Doc.m_flowDirection = -45;
  OnDialog("Regional flow parameters", "regional-flow-direction", [](Driver &D) {
    // Negative directions are shown as their equivalent from 0 to 360: -45 + 360 = 315.
    EXPECT_EQ(D.Text(1206), "315");
    for (int Id : {1206, 1257, 1219})
      EXPECT_FALSE(D.Enabled(Id)) << Id;
    // The controls must follow the gradient as it is typed, before OK, or the user could not enter
    // a direction in the same visit.
    D.Type(1205, "0.01");
    for (int Id : {1206, 1257, 1219})
      EXPECT_TRUE(D.Enabled(Id)) << Id;
    D.Type(1206, "30");
    D.Click(1211);
  });
  EXPECT_TRUE(runRegionalFlowDlg(Doc));
  EXPECT_EQ(Doc.m_gradient, double(0.01f));
  EXPECT_EQ(Doc.m_flowDirection, 30);
}

TEST_F(FlowDlgTest, ACompleteNoFlowBoundaryFixesTheDirection) {
  Doc.m_noFlowDefined = 2;
  Doc.m_noFlowComplete = 1;
  Doc.m_noFlowAngle = -90;
  OnDialog("Regional flow parameters", "regional-flow-noflow", [](Driver &D) {
    EXPECT_EQ(D.Text(1206), "270");
    // A non-zero gradient would normally enable the direction. Here the three controls must stay
    // disabled because the boundary supplies the angle.
    D.Type(1205, "0.05");
    for (int Id : {1206, 1257, 1219})
      EXPECT_FALSE(D.Enabled(Id)) << Id;
    D.Click(1211);
  });
  EXPECT_TRUE(runRegionalFlowDlg(Doc));
  // The boundary's -90 is stored in the form shown, -90 + 360 = 270, although the user never typed
  // a direction.
  EXPECT_EQ(Doc.m_flowDirection, 270);
}

TEST_F(FlowDlgTest, RegionalFlowStoresTheValuesAndTheReferenceHead) {
  // These entries hold a scale and an offset for x, then for y, so a coordinate v maps to 2 * v -
  // 1000. The column and row expected below follow from this: x 250.5 gives 501 - 1000 = -499, and
  // y 700 gives 1400 - 1000 = 400.
  Doc.m_viewTransform[0][2] = 2, Doc.m_viewTransform[1][2] = -1000;
  Doc.m_viewTransform[2][2] = 2, Doc.m_viewTransform[3][2] = -1000;
  Doc.m_refHeadSet = 0;
  OnDialog("Regional flow parameters", "regional-flow-store", [](Driver &D) {
    EXPECT_EQ(D.Text(1207), "1000");
    EXPECT_EQ(D.Text(1204), "100");
    EXPECT_EQ(D.Text(1261), "1000");
    for (int Id : {1055, 1053, 1221, 1262})
      EXPECT_EQ(D.Text(Id), "feet") << Id;
    EXPECT_EQ(D.Text(1219), "Degs.");
    EXPECT_TRUE(D.Checked(1468));
    D.Type(1207, "250.5");
    D.Type(1208, "700");
    D.Type(1204, "95.25");
    D.Type(1261, "1500");
    // The box starts checked, so this click clears it and 0 is expected in m_showRefHead.
    D.Click(1468);
    D.Click(1211);
  });
  EXPECT_TRUE(runRegionalFlowDlg(Doc));
  EXPECT_EQ(Doc.m_refHeadX, 250.5);
  EXPECT_EQ(Doc.m_refHeadY, 700);
  EXPECT_EQ(Doc.m_refHead, 95.25);
  EXPECT_EQ(Doc.m_radiusOfInfluence, 1500);
  EXPECT_EQ(Doc.m_showRefHead, 0);
  EXPECT_EQ(Doc.m_refHeadSet, 1);
  EXPECT_EQ(Doc.m_regionalFlowGiven, 1);
  EXPECT_EQ(Doc.m_refHeadCellValid, 1);
  EXPECT_EQ(Doc.m_refHeadCol, -499);
  EXPECT_EQ(Doc.m_refHeadRow, 400);
  EXPECT_EQ(Repaints, 1);
  EXPECT_TRUE(Doc.IsModified());
  // The hook joins the control's id and its text. The exact list also shows that the palette text
  // was set just once.
  EXPECT_EQ(PaletteTexts, (Strings{"1256 Delete Reference Head"}));
}

TEST_F(FlowDlgTest, HelpButtonsAskForTheirContexts) {
  // The help path is not part of the fixture, so the test sets it back at its end to keep it from
  // reaching later tests.
  afx::AfxSetHelpFilePath("/opt/pluvex/KRVA_Q2V.HLP");
  struct Case {
    const char *Caption;
    bool (*Run)(CPluvexDoc &);
    int HelpId;
    win::ULONG_PTR Context;
  };
  const Case Cases[] = {
      {"Properties ", runPropertiesDlg, 1008, 138},
      {"Recharge", runRechargeDlg, 1008, 141},
      {"Regional flow parameters", runRegionalFlowDlg, 1519, 142},
  };
  // The session keeps the contexts of earlier requests, so the expected list grows with the cases:
  // 138, then 138 and 141, then 138, 141 and 142.
  std::vector<win::ULONG_PTR> Expected;
  for (const Case &C : Cases) {
    OnDialog(C.Caption, "help", [&C](Driver &D) {
      D.Click(C.HelpId);
      D.Click(win::IDCANCEL);
    });
    EXPECT_FALSE(C.Run(Doc)) << C.Caption;
    Expected.push_back(C.Context);
    EXPECT_EQ(Session.HelpContexts(), Expected) << C.Caption;
  }
  EXPECT_EQ(Session.HelpRequests().back().File, "/opt/pluvex/KRVA_Q2V.HLP");
  afx::AfxSetHelpFilePath("");
}

TEST_F(FlowDlgTest, TheAnglePictureButtonShowsItsBitmap) {
  OnDialog("Regional flow parameters", "regional-flow-angle", [](Driver &D) {
    win::HWND Picture = D.Item(1008);
    D.Screenshot("regional-flow-angle");
    win::POINT Origin;
    // The surface is addressed from its own corner, not the button's, so Origin has to be added to
    // both coordinates of the pixels read below.
    auto Pixels = win::GetWindowSurface(Picture, &Origin);
    win::RECT R;
    win::GetClientRect(Picture, &R);
    // The picture's axis line runs across the lower part of the button.
    int Black = 0;
    // Counts the black pixels in a single row two thirds of the way down. For a button 60 pixels
    // high that is row 40.
    for (int X = 0; X < R.right; ++X)
      Black += Pixels->Pixel(Origin.x + X, Origin.y + R.bottom * 2 / 3) == gdi::RGB(0, 0, 0);
    // A third of the width is enough, so the line need not span the button. At a width of 90, at
    // least 31 black pixels are needed.
    EXPECT_GT(Black, R.right / 3);
    D.Click(win::IDCANCEL);
  });
  EXPECT_FALSE(runRegionalFlowDlg(Doc));
}

} // namespace
