// The Scatter Legend and XY Legend panels, each case run on both twins:
// what the show, names and box switches enable, the margin spinner at its
// limits, the size limit, and when each panel refreshes or closes.
#include "StylePanelTestSupport.h"

#include "engine/dialogs/style/SymbolLegendDialogs.h"
#include "engine/style/SetValue.h"

namespace {
namespace legendtest {

// The twins' ids: the XY Legend's are the Scatter Legend's plus 341.
constexpr int Show = 2470, Names = 2471, TextColor = 2476, Font = 2493, Size = 2505, X = 2513,
              NoBox = 2519, FilledBox = 2520, PlainBox = 2521, BoxColor = 2522, FillColor = 2540,
              Thickness = 2559, Margin = 2566, Spinner = 2567;

// One row for each legend panel, so every test body can run on both. Control ids are written as
// the Scatter Legend's and IdOffset is added: Show is 2470 there and 2470 + 341 = 2811 in the XY
// Legend.
struct Twin {
  const char *Name;
  unsigned MenuItem;
  int32_t Number;
  int IdOffset;
  const char *FrameMode;
  // The macro command without its "$!", which the tests put in front.
  const char *Major;
  const char *Caption;
};
const Twin Twins[] = {
    {"scatter", 3231, 83, 0, "TWOD", "GLOBALSCATTER", "Scatter Legend"},
    {"xy", 3249, 90, 341, "XY", "GLOBALXY", "XY Legend"},
};

class SymbolLegendDialogsTest : public StylePanelTest {
protected:
  void OpenTwin(const Twin &T) {
    // The frame mode has to come first, because each panel closes in frames that cannot have its
    // legend.
    Play(std::string("$!FRAMEMODE = ") + T.FrameMode + "\n");
    Open(T.MenuItem, T.Number);
  }
  static void ShowLegend(int32_t Major) {
    // A failed ASSERT returns from this helper only; the calling test goes on and reports its own
    // checks as well.
    ASSERT_EQ(SetValue(0, 0.0, 1, AssignOp_Equals, Major, MacroOption_LEGEND, MacroOption_SHOW, -1,
                       -1, -1, true),
              SetValue_Ok);
  }
  static SymbolLegend_s &Legend(const Twin &T) {
    // Told apart by dialog number, so a changed number in the table has to be changed here too.
    // The reference reads the frame's current style at each call.
    return T.Number == 90 ? CurFrame->GlobalXY.Legend : CurFrame->GlobalScatter.Legend;
  }
};

TEST_F(SymbolLegendDialogsTest, TheSwitchesEnableTheControlsTheyGovern) {
  for (const Twin &t : Twins) {
    SCOPED_TRACE(t.Name);
    OpenTwin(t);
    auto d = Dialog(t.Number);
    const int o = t.IdOffset;
    EXPECT_EQ(d.Caption(), t.Caption);
    for (int id : {Names, TextColor, Font, Size, X, NoBox, BoxColor, Margin, Spinner})
      EXPECT_FALSE(d.Enabled(id + o)) << id + o;
    EXPECT_TRUE(d.Enabled(Show + o));
    EXPECT_TRUE(d.Enabled(win::IDOK));
    // 57670 and IDOK are used without the offset because both panels share these ids.
    EXPECT_TRUE(d.Enabled(57670));

    d.Click(Show + o);
    EXPECT_TRUE(Legend(t).Show);
    EXPECT_TRUE(d.Checked(PlainBox + o)) << "the factory box is plain";
    for (int id : {Names, TextColor, Font, Size, X, BoxColor, Thickness, Margin, Spinner})
      EXPECT_TRUE(d.Enabled(id + o)) << id + o;
    EXPECT_FALSE(d.Enabled(FillColor + o));
    d.Click(FilledBox + o);
    EXPECT_EQ(Legend(t).Box.BoxType, 1);
    EXPECT_TRUE(d.Enabled(FillColor + o));
    // Without a box, everything that describes one is disabled, including the fill colour that the
    // filled box had just enabled.
    d.Click(NoBox + o);
    for (int id : {BoxColor, FillColor, Thickness, Margin, Spinner})
      EXPECT_FALSE(d.Enabled(id + o)) << id + o;
    d.Click(Names + o);
    EXPECT_FALSE(Legend(t).ShowText);
    for (int id : {TextColor, Font, Size})
      EXPECT_FALSE(d.Enabled(id + o)) << id + o;
    // Restores the box and the names, so the screenshot shows the panel with those controls
    // enabled.
    d.Click(PlainBox + o);
    d.Click(Names + o);
    d.Screenshot(std::string(t.Name) + "-legend");
    d.Click(win::IDOK);
    EXPECT_FALSE(IsUp(t.Number));
  }
}

TEST_F(SymbolLegendDialogsTest, TheMarginSpinnerStepsByTwentyWithinItsLimitsAndIsRecorded) {
  for (const Twin &t : Twins) {
    SCOPED_TRACE(t.Name);
    Play(std::string("$!") + t.Major + " LEGEND {SHOW = YES BOX {MARGIN = 10}}\n");
    OpenTwin(t);
    auto d = Dialog(t.Number);
    const win::HWND spinner = d.Item(Spinner + t.IdOffset);
    StartRecording();
    Spin(spinner, true);
    EXPECT_EQ(d.Text(Margin + t.IdOffset), "30");
    // From 30 the three presses give 10, then 0 instead of -10, then 0 again: a step that would
    // pass the limit stops on it.
    Spin(spinner, false);
    Spin(spinner, false);
    Spin(spinner, false);
    EXPECT_EQ(Legend(t).Box.Margin, 0.0);
    EXPECT_EQ(d.Text(Margin + t.IdOffset), "0");
    StopRecording();
    EXPECT_NE(RecordedText().find(std::string("$!") + t.Major + " LEGEND{BOX{MARGIN = 30}}"),
              std::string::npos)
        << RecordedText();

    // Starts 10 below the upper limit, so the first step of 20 stops at 2000 instead of reaching
    // 2010. The field shows percent and the style a fraction, hence 20.0 for 2000.
    Play(std::string("$!") + t.Major + " LEGEND {BOX {MARGIN = 1990}}\n");
    Spin(spinner, true);
    Spin(spinner, true);
    EXPECT_EQ(Legend(t).Box.Margin, 20.0);
    EXPECT_EQ(d.Text(Margin + t.IdOffset), "2000");
    d.Click(win::IDOK);
  }
}

TEST_F(SymbolLegendDialogsTest, ASizeAboveTwoHundredPercentIsRefusedAndTheFieldRestored) {
  for (const Twin &t : Twins) {
    SCOPED_TRACE(t.Name);
    // Each twin is expected to raise exactly one box, so the one from the previous pass has to go.
    Recorder->Boxes.clear();
    Play(std::string("$!") + t.Major + " LEGEND {SHOW = YES}\n");
    OpenTwin(t);
    auto d = Dialog(t.Number);
    TypeInCombo(d, Size + t.IdOffset, "200");
    // Clicking another control takes the focus from the size field, which commits the typed text.
    // The plain box is already the factory choice, so the click changes nothing else.
    d.Click(PlainBox + t.IdOffset);
    EXPECT_DOUBLE_EQ(Legend(t).TextShape.Height, 2.0);
    TypeInCombo(d, Size + t.IdOffset, "201");
    d.Click(PlainBox + t.IdOffset);
    // 201 is refused: the stored height stays 2.0, which is 200 percent, and the field returns to
    // the last accepted text.
    EXPECT_DOUBLE_EQ(Legend(t).TextShape.Height, 2.0);
    EXPECT_EQ(d.Text(Size + t.IdOffset), "200");
    EXPECT_EQ(BoxTexts().size(), 1u) << testing::PrintToString(BoxTexts());
    d.Click(win::IDOK);
  }
}

TEST_F(SymbolLegendDialogsTest, EachPanelClosesInFramesWithoutItsLegend) {
  OpenTwin(Twins[1]);
  Play("$!FRAMEMODE = TWOD\n");
  EXPECT_FALSE(IsUp(90)) << "the XY Legend closes outside XY frames";
  OpenTwin(Twins[0]);
  // Only active-zone and frame-mode style changes refresh the Scatter
  // Legend (a macro's end resets everything, so the value is set directly).
  ShowLegend(MacroOption_GLOBALSCATTER);
  EXPECT_TRUE(CurFrame->GlobalScatter.Legend.Show);
  // The style has changed but the open panel still shows the old state, and that is the expected
  // result: this kind of change does not refresh it.
  EXPECT_FALSE(Dialog(83).Checked(Show));
  Play("$!FRAMEMODE = XY\n");
  EXPECT_FALSE(IsUp(83)) << "the Scatter Legend closes in XY frames";

  // Every state change refreshes the XY Legend.
  Open(Twins[1].MenuItem, 90);
  // The same direct change as for the Scatter Legend, with the opposite outcome: the check box
  // follows at once.
  ShowLegend(MacroOption_GLOBALXY);
  EXPECT_TRUE(Dialog(90).Checked(Show + 341));
}

struct DetailsCase {
  int32_t Kind;
  const char *FrameMode;
  int32_t Number;
};

TEST_F(SymbolLegendDialogsTest, ObjectDetailsOpensTheDialogOfAPickedLegendOrReference) {
  const DetailsCase cases[] = {{PickObject_ScatterLegend, "TWOD", 83},
                               {PickObject_XYLegend, "XY", 90},
                               {PickObject_ReferenceVector, "TWOD", 87},
                               {PickObject_ReferenceScatterSymbol, "TWOD", 85}};
  for (const DetailsCase &c : cases) {
    SCOPED_TRACE(c.Number);
    Play(std::string("$!FRAMEMODE = ") + c.FrameMode + "\n");
    // Empties the pick list, so the object picked in the previous case cannot decide which dialog
    // opens.
    ClearPickList(false, true);
    // These kinds are picked with 0 in place of an object pointer; the kind alone selects the
    // dialog.
    ASSERT_TRUE(AddPickedObject(MakePickEntry(c.Kind, 0)));
    EXPECT_TRUE(OpenPickedObjectDialog());
    EXPECT_TRUE(IsUp(c.Number)) << testing::PrintToString(BoxTexts());
    Dialog(c.Number).Click(win::IDOK);
    EXPECT_FALSE(IsUp(c.Number));
  }
  // Covers all four cases. The reference symbol opens and closes quietly even without a sizing
  // variable, because its warning comes from switching Show on.
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

} // namespace legendtest
} // namespace
