// The ColorMap Adjustments and ColorMap Overrides panels: the values they
// set, their sensitivity rules, the band and level spinners' limits and the
// override shown again on reopening.
#include "StylePanelTestSupport.h"

#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/style/ColorMapFilterDialogs.h"
#include "engine/dialogs/style/StyleDialogs.h"
#include "engine/gui/CustomControls.h"

#include <fstream>

namespace {
namespace cmapfiltertest {
constexpr unsigned AdjustmentsMenuItem = 3219;
// These ids belong to controls of panel 82 and are looked up through Adjust(). The ids in the next
// group belong to panel 81 and are looked up through Overrides().
constexpr int Reverse = 2443, Cycles = 2445, Zebra = 2446, Transparent = 2447, ZebraColor = 2448,
              ZebraColorLabel = 2449, OverridesButton = 2466;
constexpr int Use = 2410, BandLabel = 2411, Band = 2412, BandSpinner = 2413, Active = 2414,
              Color = 2415, ColorLabel = 2416, LevelsLabel = 2433, Minimum = 2435,
              MinimumSpinner = 2436, Maximum = 2438, MaximumSpinner = 2439;
// The controls whose sensitivity depends on Use and Active. Use itself is left out because it must
// stay enabled while overrides are off, or they could not be turned on.
constexpr int OverrideControls[] = {BandLabel,      Band,    BandSpinner,   Active,
                                    ColorLabel,     Color,   LevelsLabel,   Minimum,
                                    MinimumSpinner, Maximum, MaximumSpinner};

// Panel 81 is opened from a button in panel 82, so OpenOverrides goes through both, and Spin and
// Type need panel 81 to be up. The tests act on the controls or run macros, then compare what the
// panel shows with the frame's stored filter.
class ColorMapFilterDialogsTest : public StyleDialogTest {
protected:
  // Runs after each test, also when an assertion ended it early with panels still up, so no panel
  // reaches the next test. The panels go before the base fixture takes down its own state.
  void TearDown() override {
    DropCMapOverridesDialog();
    DropCMapAdjustDialog();
    StyleDialogTest::TearDown();
  }

  void OpenOverrides() {
    ChooseMenuCommand(AdjustmentsMenuItem);
    ASSERT_TRUE(DlgIsUp(MakeControlId(82, 0, 0))) << testing::PrintToString(BoxTexts());
    Adjust().Click(OverridesButton);
    ASSERT_TRUE(DlgIsUp(MakeControlId(81, 0, 0))) << testing::PrintToString(BoxTexts());
  }

  static win::testing::Driver Adjust() { return Dialog(82); }
  static win::testing::Driver Overrides() { return Dialog(81); }
  // SendMessage returns only after the panel has handled the step, so a test can check the result
  // on the next line.
  static void Spin(int Spinner, bool Up) {
    win::SendMessage(Overrides().Window(), Up ? SpinnerUpMessage : SpinnerDownMessage,
                     static_cast<win::WPARAM>(Spinner), 0);
  }
  // Text typed into a field and committed as leaving the field commits it.
  static void Type(int Id, const char *Text) {
    Overrides().Type(Id, Text);
    win::SendMessage(Overrides().Window(), EditCommitRequest, static_cast<win::WPARAM>(Id), 0);
  }
  // Looks up the current frame at each call, so a check after a click or a macro reads the values
  // as they are then.
  static auto &Filter() { return CurFrame->GlobalContour.ColorMapFilter; }
};

TEST_F(ColorMapFilterDialogsTest, AdjustmentsSetTheFrameAndZebraSensitivityFollows) {
  ChooseMenuCommand(AdjustmentsMenuItem);
  ASSERT_TRUE(DlgIsUp(MakeControlId(82, 0, 0))) << testing::PrintToString(BoxTexts());
  EXPECT_FALSE(Adjust().Enabled(Transparent));
  EXPECT_FALSE(Adjust().Enabled(ZebraColor));

  Adjust().Click(Reverse);
  EXPECT_TRUE(Filter().ReverseSpectrum);
  Adjust().Type(Cycles, "3");
  Adjust().Click(Zebra); // leaving the field commits it
  EXPECT_EQ(Filter().SpectrumCycles, 3);
  EXPECT_TRUE(Filter().Zebra.Include);
  EXPECT_TRUE(Adjust().Enabled(Transparent));
  EXPECT_TRUE(Adjust().Enabled(ZebraColor));
  // The list entry's index is stored as the colour: entry 1 gives Color 1.
  Adjust().SelectEntry(ZebraColor, 1);
  EXPECT_EQ(Filter().Zebra.Color, 1);

  // Transparent zebra bands have no colour.
  Adjust().Click(Transparent);
  EXPECT_TRUE(Filter().Zebra.IsTransparent);
  EXPECT_FALSE(Adjust().Enabled(ZebraColor));
  EXPECT_FALSE(Adjust().Enabled(ZebraColorLabel));
  Adjust().Screenshot("colormap-adjustments");
  Adjust().Click(Transparent);
  EXPECT_TRUE(Adjust().Enabled(ZebraColor));

  // Cycles beyond 75 are refused and the stored number shown again.
  Adjust().Type(Cycles, "76");
  // This click serves to leave the field, which commits the 76; its effect on Reverse is not
  // checked.
  Adjust().Click(Reverse);
  EXPECT_EQ(BoxTexts().size(), 1u) << testing::PrintToString(BoxTexts());
  EXPECT_EQ(Filter().SpectrumCycles, 3);
  EXPECT_EQ(Adjust().Text(Cycles), "3");
}

TEST_F(ColorMapFilterDialogsTest, OverrideControlsFollowUseAndActive) {
  OpenOverrides();
  // Off: only the box itself, Close and Help.
  for (int id : OverrideControls)
    EXPECT_FALSE(Overrides().Enabled(id)) << id;
  EXPECT_TRUE(Overrides().Enabled(Use));
  EXPECT_TRUE(Overrides().Enabled(win::IDOK));

  // On with the shown override inactive: the band controls and Active.
  Overrides().Click(Use);
  EXPECT_TRUE(Filter().ColorMapOverrideActive);
  for (int id : OverrideControls) {
    // One comparison covers both directions: these four must be enabled and the colour and level
    // controls must still be disabled, since they also wait for Active.
    const bool bandControl = id == BandLabel || id == Band || id == BandSpinner || id == Active;
    EXPECT_EQ(Overrides().Enabled(id), bandControl) << id;
  }

  Overrides().Click(Active);
  // The panel shows band 1 here, which is element 0 of the array.
  EXPECT_TRUE(Filter().ColorMapOverride[0].Include);
  for (int id : OverrideControls)
    EXPECT_TRUE(Overrides().Enabled(id)) << id;
  Overrides().SelectEntry(Color, 2);
  EXPECT_EQ(Filter().ColorMapOverride[0].Color, 2);
  Overrides().Screenshot("colormap-overrides");
}

TEST_F(ColorMapFilterDialogsTest, SpinnersStopAtTheirLimitsAndTheBandIsKept) {
  // Macros count overrides from 1, so override 16 is ColorMapOverride[15].
  Play("$!GLOBALCONTOUR COLORMAPFILTER {COLORMAPOVERRIDEACTIVE = YES}\n"
       "$!GLOBALCONTOUR COLORMAPFILTER {COLORMAPOVERRIDE 16 {INCLUDE = YES STARTLEVEL = 4}}\n");
  OpenOverrides();
  for (int i = 0; i < 3; i++)
    Spin(BandSpinner, false);
  EXPECT_EQ(CMapOverrideBand(), 0);
  EXPECT_EQ(Overrides().Text(Band), "1");
  // Fifteen steps lead from index 0 to 15; the other five press against the upper limit.
  for (int i = 0; i < 20; i++)
    Spin(BandSpinner, true);
  EXPECT_EQ(CMapOverrideBand(), 15);
  EXPECT_EQ(Overrides().Text(Band), "16");
  EXPECT_TRUE(Overrides().Checked(Active)) << "the panel shows override 16";
  EXPECT_EQ(Overrides().Text(Minimum), "4");

  // A band typed beyond 16 is refused and the shown band kept.
  Type(Band, "17");
  EXPECT_EQ(BoxTexts().size(), 1u) << testing::PrintToString(BoxTexts());
  EXPECT_EQ(CMapOverrideBand(), 15);
  EXPECT_EQ(Overrides().Text(Band), "16");

  // A level at a shown 0 going down stays at 0; going up it rises.
  Play("$!GLOBALCONTOUR COLORMAPFILTER {COLORMAPOVERRIDE 16 {STARTLEVEL = 0}}\n");
  Spin(MinimumSpinner, false);
  EXPECT_EQ(Overrides().Text(Minimum), "0");
  // A level is stored one below the number shown, so a shown 0 is -1. Two steps up then store 1
  // and show 2, and a typed 9 is stored as 8.
  EXPECT_EQ(Filter().ColorMapOverride[15].StartLevel, -1);
  Spin(MinimumSpinner, true);
  Spin(MinimumSpinner, true);
  EXPECT_EQ(Overrides().Text(Minimum), "2");
  EXPECT_EQ(Filter().ColorMapOverride[15].StartLevel, 1);
  Type(Maximum, "9");
  EXPECT_EQ(Filter().ColorMapOverride[15].EndLevel, 8);
  Spin(MaximumSpinner, true);
  EXPECT_EQ(Overrides().Text(Maximum), "10");

  // Closing and reopening shows the override last shown.
  Overrides().Click(win::IDOK);
  // Panel 82 has stayed up while panel 81 was closed, so its button can be clicked without the
  // menu.
  Adjust().Click(OverridesButton);
  ASSERT_TRUE(DlgIsUp(MakeControlId(81, 0, 0)));
  EXPECT_EQ(Overrides().Text(Band), "16");
}

TEST_F(ColorMapFilterDialogsTest, BothPanelsCloseInAnXYFrame) {
  OpenOverrides();
  // The frame mode is changed by a macro while both panels are up, so they have to react to the
  // change itself and not to a click.
  Play("$!FRAMEMODE = XY\n");
  EXPECT_FALSE(DlgIsUp(MakeControlId(81, 0, 0)));
  EXPECT_FALSE(DlgIsUp(MakeControlId(82, 0, 0)));
}

} // namespace cmapfiltertest
} // namespace
