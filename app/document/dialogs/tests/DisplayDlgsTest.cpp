// The colour and show/hide dialogs driven as a user would: the colour
// chosen for each button, the default and grey-scale palettes, the flags
// the check boxes switch, and the repaint after every change.
#include "DialogTestSupport.h"

#include "app/document/dialogs/DisplayDlgs.h"

#include "platform/win/CommonDialogs.h"

#include <optional>

namespace {

using ColorMember = COLORREF ProjectState::*;

// Scripts the common colour dialog, so a click on a colour button gets its answer from Chosen
// without a user, and the colour the dialog was opened with is recorded in Initials.
class DisplayDlgTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    win::CommonDialogScript Script;
    // Chosen is read when the colour dialog opens, not when the script is installed, so a test may
    // change the answer between clicks.
    Script.Color = [this](COLORREF Initial) {
      Initials.push_back(Initial);
      return Chosen;
    };
    m_oldScript = win::SetCommonDialogScript(std::move(Script));
  }
  void TearDown() override {
    // The script captures this fixture, and GoogleTest builds a new fixture for each test; left
    // installed, it would point at a destroyed object.
    win::SetCommonDialogScript(m_oldScript);
    DialogTest::TearDown();
  }

  // Opens the colour dialog and clicks the buttons in order, then OK.
  void ClickColors(std::vector<int> Buttons, const std::string &Shot = "select-colors") {
    // The handler must be queued before the modal call below, which returns once the handler has
    // pressed OK.
    OnDialog("Select Colors", Shot, [Buttons](Driver &D) {
      for (int Id : Buttons)
        D.Click(Id);
      D.Click(win::IDOK);
    });
    runSelectColorsDlg(Doc);
  }

  // The document's colours of the background, grid, rivers and lakes (B,
  // then A), no-flow boundary, overlay and title, in that order.
  void ExpectMapColors(const COLORREF (&Expected)[7]) {
    // The index in this table is the number printed on a mismatch: "colour 2" is the rivers and
    // lakes of B.
    const ColorMember Members[7] = {
        &ProjectState::m_colorBackground, &ProjectState::m_colorGrid,
        &ProjectState::m_colorRiverLakeB, &ProjectState::m_colorRiverLakeA,
        &ProjectState::m_colorNoFlow,     &ProjectState::m_colorOverlay,
        &ProjectState::m_titleColor,
    };
    for (int I = 0; I < 7; ++I)
      EXPECT_EQ(Doc.*Members[I], Expected[I]) << "colour " << I;
  }

  CPluvexDoc Doc;
  std::optional<COLORREF> Chosen; // the colour dialog's answer (nullopt: Cancel)
  std::vector<COLORREF> Initials; // the colours it opened with

private:
  win::CommonDialogScript m_oldScript;
};

TEST_F(DisplayDlgTest, EachColorButtonSetsItsColorAndLeavesGrayScale) {
  const std::pair<int, ColorMember> Buttons[] = {
      {1008, &ProjectState::m_colorBackground}, {1516, &ProjectState::m_titleColor},
      {1508, &ProjectState::m_colorGrid},       {1011, &ProjectState::m_colorRiverLakeA},
      {1010, &ProjectState::m_colorRiverLakeB}, {1012, &ProjectState::m_colorNoFlow},
      {1013, &ProjectState::m_colorOverlay},
  };
  // Counting up gives each button its own colour, 0x102031 for the first to 0x102037 for the
  // seventh, so an answer left over from an earlier round would fail.
  COLORREF Color = 0x102030;
  for (const auto &[Id, Member] : Buttons) {
    // Grey scale is switched on again in each round, because the choice of the round before
    // cleared it.
    Doc.m_grayScale = 1;
    Chosen = ++Color;
    Repaints = 0;
    ClickColors({Id});
    EXPECT_EQ(Doc.*Member, Color) << Id;
    EXPECT_EQ(Doc.m_grayScale, 0) << Id;
    EXPECT_EQ(Repaints, 1) << Id;
  }
  EXPECT_EQ(Initials, std::vector<COLORREF>(7, 0)); // black preselected
}

TEST_F(DisplayDlgTest, ACancelledColorChangesNothing) {
  Doc.m_grayScale = 1;
  Chosen = std::nullopt;
  ClickColors({1508});
  // The grid colour of a new document. A COLORREF is laid out 0x00BBGGRR, so 150 (0x96) is a dark
  // red.
  EXPECT_EQ(Doc.m_colorGrid, 150u);
  EXPECT_EQ(Doc.m_grayScale, 1);
  EXPECT_EQ(Repaints, 0);
}

TEST_F(DisplayDlgTest, DefaultButtonsPutBackOneColorEach) {
  const std::tuple<int, ColorMember, COLORREF> Defaults[] = {
      {1510, &ProjectState::m_colorBackground, 0xD2FFFF},
      {1511, &ProjectState::m_titleColor, 0xFF0000},
      {1512, &ProjectState::m_colorGrid, 150},
      {1513, &ProjectState::m_colorRiverLakeA, 0x808000},
      {1514, &ProjectState::m_colorRiverLakeB, 0xFF0000},
      {1515, &ProjectState::m_colorNoFlow, 0xB4B4B4},
      {1518, &ProjectState::m_colorOverlay, 0},
  };
  for (const auto &[Id, Member, Color] : Defaults) {
    // This value is none of the defaults, so the check below cannot pass on a colour that was
    // already there.
    Doc.*Member = 0x123456;
    Doc.m_grayScale = 1;
    ClickColors({Id});
    EXPECT_EQ(Doc.*Member, Color) << Id;
    EXPECT_EQ(Doc.m_grayScale, 0) << Id;
  }
  // The counter is not reset between rounds: seven buttons, one repaint each.
  EXPECT_EQ(Repaints, 7);
}

// The all-defaults button 1517 is not the sum of the single ones: the title stays at 0 here, while
// 1511 alone gives it 0xFF0000, blue.
TEST_F(DisplayDlgTest, GrayScaleThenAllDefaultsLeavesTheTitleBlack) {
  ClickColors({1507}, "select-colors-gray");
  EXPECT_EQ(Doc.m_grayScale, 1);
  ExpectMapColors({0xFFFFFF, 0, 0xB4B4B4, 0x969696, 0xB4B4B4, 0, 0});

  ClickColors({1517});
  EXPECT_EQ(Doc.m_grayScale, 0);
  ExpectMapColors({0xD2FFFF, 150, 0xFF0000, 0x808000, 0xB4B4B4, 0, 0});
  // One repaint per click, although a click sets several colours.
  EXPECT_EQ(Repaints, 2);
}

// ---- Show/hide

TEST_F(DisplayDlgTest, EachCheckBoxSwitchesItsFlag) {
  using FlagMember = int32_t ProjectState::*;
  const std::pair<int, FlagMember> Boxes[] = {
      {1468, &ProjectState::m_showColorBackground}, {1469, &ProjectState::m_showGrid},
      {1470, &ProjectState::m_showTitle},           {1471, &ProjectState::m_showBoundaryNames},
      {1472, &ProjectState::m_showNoFlow},          {1509, &ProjectState::m_showRefHead},
      {1473, &ProjectState::m_showWells},           {1474, &ProjectState::m_showRivers},
      {1475, &ProjectState::m_showLakes},           {1476, &ProjectState::m_showPlumes},
      {1477, &ProjectState::m_showDxfOverlay},      {1478, &ProjectState::m_showDxfText},
      {1479, &ProjectState::m_showDxfArcs},
  };
  // Every other flag starts off, so the dialog must show each one's state.
  for (size_t I = 0; I < std::size(Boxes); ++I)
    Doc.*Boxes[I].second = I % 2 ? 0 : 1;
  // Boxes with an even index start checked, the others unchecked. The flag is read while the
  // dialog is still open, so it has to change at the click and not at OK.
  OnDialog("Show/Hide Objects", "show-hide", [&Boxes, this](Driver &D) {
    for (size_t I = 0; I < std::size(Boxes); ++I) {
      const auto &[Id, Flag] = Boxes[I];
      EXPECT_EQ(D.Checked(Id), I % 2 == 0) << Id;
      D.Click(Id);
      EXPECT_EQ(Doc.*Flag, I % 2 ? 1 : 0) << Id;
      EXPECT_EQ(D.Checked(Id), I % 2 != 0) << Id;
    }
    D.Click(win::IDOK);
  });
  runShowHideDlg(Doc);
  // One repaint for each of the 13 boxes; closing with OK adds none.
  EXPECT_EQ(Repaints, 13);
}

// Switching the box off makes the background white. Switching it on again gives the default
// 0xD2FFFF, so the green chosen earlier is lost.
TEST_F(DisplayDlgTest, TheColorBackgroundBoxSetsTheBackground) {
  Doc.m_colorBackground = 0x00FF00; // chosen in the colour dialog before
  OnDialog("Show/Hide Objects", "show-hide", [this](Driver &D) {
    D.Click(1468);
    EXPECT_EQ(Doc.m_showColorBackground, 0);
    EXPECT_EQ(Doc.m_colorBackground, 0xFFFFFFu);
    D.Click(1468);
    EXPECT_EQ(Doc.m_showColorBackground, 1);
    EXPECT_EQ(Doc.m_colorBackground, 0xD2FFFFu);
    D.Click(win::IDOK);
  });
  runShowHideDlg(Doc);
}

} // namespace
