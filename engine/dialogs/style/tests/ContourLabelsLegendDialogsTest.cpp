// The Contour Labels and Contour Legend panels: what the switches enable,
// the level skip both panels show, the size presets, the margin spinners at
// their limits and the Clear All question.
#include "StylePanelTestSupport.h"

#include "engine/action/ContourActions.h"
#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/style/ContourLabelsLegendDialogs.h"
#include "engine/dialogs/style/StyleDialogs.h"

#include <fstream>

namespace {
// Drives the label panel (77) and the legend panel (78) through simulated clicks, typing and
// spinner presses, then compares the frame's GlobalContour values with what the controls show.
// Each test plays a macro or relies on the fixture's contour levels, opens a panel by its menu
// number and acts on it. Both panels write to the style of the current frame, so a change made in
// one can be read back in the other. Message boxes are answered in advance and collected for
// checking.
constexpr unsigned LabelsMenuItem = 3216, LegendMenuItem = 3218;
constexpr int LShow = 2186, LNumberRadio = 2187, LValueRadio = 2188, LFormat = 2190,
              LPrecision = 2198, LCustom = 2200, LColor = 2204, LSize = 2233, LFill = 2239,
              LFillColor = 2240, LMargin = 2259, LSpinner = 2260, LGenerate = 2261, LAlign = 2262,
              LSpacing = 2264, LSkip = 2266, LClearAll = 2268;
constexpr int GShow = 2272, GHeader = 2273, GSkip = 2282, GSize = 2318, GPrecision = 2334,
              GCustom = 2336, GPlainBox = 2340, GNoBox = 2338, GBoxColor = 2341, GFillColor = 2359,
              GThickness = 2378, GMargin = 2385, GSpinner = 2386;

class ContourLabelsLegendTest : public StyleDialogTest {
protected:
  void SetUp() override {
    StyleDialogTest::SetUp();
    // The raw data are a count and then the levels: two levels, 11 and 13. VAR counts from 1 in
    // macros, while the stored index counts from 0.
    Play("$!GLOBALCONTOUR VAR = 3\n$!CONTOURLEVELS NEW\n  RAWDATA\n2\n11\n13\n");
  }
  void TearDown() override {
    // Both panels go before the base fixture is torn down, so neither outlives the frame and data
    // it shows.
    DropContLabelDialog();
    DropContLegendDialog();
    StyleDialogTest::TearDown();
  }

  static win::testing::Driver Labels() { return Dialog(77); }
  static win::testing::Driver Legend() { return Dialog(78); }
};

TEST_F(ContourLabelsLegendTest, TheLabelSwitchesEnableTheControlsTheyGovern) {
  Open(LabelsMenuItem, 77);
  EXPECT_EQ(Labels().Caption(), "Contour Labels");
  // Labels off: only the switch, Close and Help.
  for (int id : {LNumberRadio, LFormat, LColor, LSize, LFill, LMargin, LGenerate, LClearAll})
    EXPECT_FALSE(Labels().Enabled(id)) << id;
  EXPECT_TRUE(Labels().Enabled(LShow));
  EXPECT_TRUE(Labels().Enabled(win::IDOK));

  // Clicking toggles the switch, so this relies on labels being off at the start, as the checks
  // above establish.
  Labels().Click(LShow);
  EXPECT_TRUE(CurFrame->GlobalContour.Labels.Show);
  EXPECT_TRUE(Labels().Enabled(LColor));
  // Level numbers: no format controls; values in "Best Float": no precision.
  Labels().Click(LNumberRadio);
  EXPECT_FALSE(CurFrame->GlobalContour.Labels.LabelWithValue);
  EXPECT_FALSE(Labels().Enabled(LFormat));
  Labels().Click(LValueRadio);
  EXPECT_TRUE(Labels().Enabled(LFormat));
  EXPECT_FALSE(Labels().Enabled(LPrecision));
  EXPECT_FALSE(Labels().Enabled(LCustom));
  // Leaving "Best Float" is what frees the precision field; the custom set stays tied to its own
  // format.
  Labels().SelectEntry(LFormat, "Float");
  EXPECT_EQ(CurFrame->GlobalContour.Labels.NumFormat.Formatting, 1);
  EXPECT_TRUE(Labels().Enabled(LPrecision));

  // Automatic labels on: Clear All off, placement on; off: the reverse.
  EXPECT_FALSE(Labels().Enabled(LClearAll));
  EXPECT_TRUE(Labels().Enabled(LSpacing));
  Labels().Click(LGenerate);
  EXPECT_FALSE(CurFrame->GlobalContour.Labels.GenerateAutoLabels);
  EXPECT_TRUE(Labels().Enabled(LClearAll));
  EXPECT_FALSE(Labels().Enabled(LAlign));
  EXPECT_FALSE(Labels().Enabled(LSkip));

  // Filling starts on, so this click turns it off, and the fill colour and the margin spinner go
  // off with it.
  Labels().Click(LFill);
  EXPECT_FALSE(CurFrame->GlobalContour.Labels.IsFilled);
  EXPECT_FALSE(Labels().Enabled(LFillColor));
  EXPECT_FALSE(Labels().Enabled(LSpinner));
  Labels().Screenshot("contour-labels");
}

TEST_F(ContourLabelsLegendTest, ClearAllAsksFirst) {
  // Clear All is enabled only while labels are shown and automatic labels are off, so both are set
  // before the panel opens.
  Play("$!GLOBALCONTOUR LABELS {SHOW = YES GENERATEAUTOLABELS = NO}\n");
  Open(LabelsMenuItem, 77);
  // Static storage lets the lambda below count without a capture, which a plain function pointer
  // could not hold. It outlives the test, hence the separate reset to 0.
  static int cleared;
  cleared = 0;
  // Installing an empty set hands back the previous one. The copy replaces a single entry, so the
  // other services keep working while deletions are merely counted.
  ContourActionServices_s services = InstallContourActionServices(ContourActionServices_s{});
  ContourActionServices_s counting = services;
  counting.FreeContourLabels = [] { ++cleared; };
  InstallContourActionServices(counting);
  // The answer must be queued before the click, because the question is asked and answered within
  // it.
  Recorder->Answer({false});
  Labels().Click(LClearAll);
  EXPECT_EQ(cleared, 0) << "Cancel keeps the labels";
  Recorder->Answer({true});
  Labels().Click(LClearAll);
  EXPECT_EQ(cleared, 1);
  // Both clicks asked, including the cancelled one, so the same text is expected twice.
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>(2, "Are you sure you want to delete all contour labels?")));
  // The original services go back in, or later tests would reach the counting lambda.
  InstallContourActionServices(services);
}

TEST_F(ContourLabelsLegendTest, TheLevelSkipAndTheSizePresetsAreOneValueForBothPanels) {
  Play("$!GLOBALCONTOUR LABELS {SHOW = YES}\n$!GLOBALCONTOUR LEGEND {SHOW = YES}\n");
  Open(LabelsMenuItem, 77);
  Open(LegendMenuItem, 78);
  Legend().Type(GSkip, "3");
  Legend().Click(GHeader); // leaving the field commits it
  // The skip typed in the legend panel lands in the label settings, the one place where both
  // panels keep it.
  EXPECT_EQ(CurFrame->GlobalContour.Labels.AutoLevelSkip, 3);
  EXPECT_EQ(Labels().Text(LSkip), "3");

  Labels().SelectEntry(LSize, 2);
  const double labelHeight = CurFrame->GlobalContour.Labels.TextShape.Height;
  Legend().SelectEntry(GSize, 2);
  EXPECT_EQ(CurFrame->GlobalContour.Legend.TextShape.Height, labelHeight);
  // The entry number is a zero-based index into the frame text sizes, so entry 2 is the third
  // preset.
  EXPECT_DOUBLE_EQ(labelHeight, GlobalStyle.BasicSize.FrameTextSizes[2]);
  EXPECT_EQ(Legend().Text(GSize), "3");
}

TEST_F(ContourLabelsLegendTest, TheLegendBoxAndFormatEnableTheirControls) {
  Play("$!GLOBALCONTOUR LEGEND {SHOW = YES BOX {BOXTYPE = NONE}}\n");
  Open(LegendMenuItem, 78);
  EXPECT_EQ(Legend().Caption(), "Contour Legend");
  EXPECT_TRUE(Legend().Checked(GNoBox));
  for (int id : {GBoxColor, GThickness, GMargin, GSpinner, GFillColor})
    EXPECT_FALSE(Legend().Enabled(id)) << id;
  Legend().Click(GPlainBox);
  EXPECT_EQ(CurFrame->GlobalContour.Legend.Box.BoxType, 2);
  for (int id : {GBoxColor, GThickness, GMargin, GSpinner})
    EXPECT_TRUE(Legend().Enabled(id)) << id;
  // A plain box has an outline but no fill, so the fill colour stays off while the other box
  // controls come on.
  EXPECT_FALSE(Legend().Enabled(GFillColor));
  EXPECT_FALSE(Legend().Enabled(GPrecision)) << "Best Float has no precision";
  EXPECT_FALSE(Legend().Enabled(GCustom));
  Legend().Screenshot("contour-legend");

  // The macro turned the legend on, so this click hides it. Even the margin, which the plain box
  // had enabled, must go off.
  Legend().Click(GShow);
  EXPECT_FALSE(Legend().Enabled(GHeader));
  EXPECT_FALSE(Legend().Enabled(GMargin));
}

TEST_F(ContourLabelsLegendTest, MarginSpinnersStopAtTheirLimits) {
  Play("$!GLOBALCONTOUR LABELS {SHOW = YES MARGIN = 0}\n"
       "$!GLOBALCONTOUR LEGEND {SHOW = YES BOX {BOXTYPE = HOLLOW MARGIN = 1990}}\n");
  Open(LabelsMenuItem, 77);
  // The last argument gives the direction, false for down and true for up. Pressing down at 0 must
  // leave 0, not a negative margin.
  Spin(Labels().Item(LSpinner), false);
  EXPECT_EQ(CurFrame->GlobalContour.Labels.Margin, 0.0);
  EXPECT_EQ(Labels().Text(LMargin), "0");
  Spin(Labels().Item(LSpinner), true);
  EXPECT_DOUBLE_EQ(CurFrame->GlobalContour.Labels.Margin, 0.2);

  Open(LegendMenuItem, 78);
  Spin(Legend().Item(GSpinner), true);
  // The margin starts just under the upper limit. The first press reaches 20.0, shown as 2000
  // because the field shows a hundred times the stored value, and the second press changes
  // nothing.
  EXPECT_EQ(CurFrame->GlobalContour.Legend.Box.Margin, 20.0);
  Spin(Legend().Item(GSpinner), true);
  EXPECT_EQ(CurFrame->GlobalContour.Legend.Box.Margin, 20.0);
  EXPECT_EQ(Legend().Text(GMargin), "2000");
}

} // namespace
