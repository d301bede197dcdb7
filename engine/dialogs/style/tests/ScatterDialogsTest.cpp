// The Scatter Size/Font panel and the Reference Scatter Symbol dialog: the
// size controls by sizing variable, the automatic sizes of both units, a
// recalculation that is not recorded, the Close warning, and the symbol's
// shape list, show warning and working copy.
#include "StylePanelTestSupport.h"

#include "engine/dialogs/style/ScatterDialogs.h"
#include "engine/render/Scatter.h"
#include "engine/render/Vectors.h"

namespace {
namespace scattertest {

// Each menu id belongs with one dialog number: SizeItem is always opened as 84 and RefItem as 85.
// Open asserts that the dialog of that number is up, so the id and the number have to change
// together.
constexpr unsigned SizeItem = 3230, RefItem = 3232;
constexpr int FontList = 2572, VarList = 2655, GridRadio = 2583, CmRadio = 2584, GridField = 2585,
              CmField = 2586, Recalculate = 2587;
constexpr int RShow = 2591, RShape = 2593, RColor = 2603, RFill = 2629, RFillColor = 2630,
              RMagnitude = 2628;
constexpr int SymbolField = 3715;
const char *const UnusedWarning =
    "None of the currently active zones use the scatter sizing variable.  Choose HELP to find "
    "out how to assign a zone to use the scatter sizing variable.";
const char *const UnassignedWarning =
    "The Reference Scatter Symbol will not appear on your plot until the scatter sizing "
    "variable is assigned (from the Field/\"Scatter Size/Font\" dialog).";

class ScatterDialogsTest : public StylePanelTest {
protected:
  static win::testing::Driver Size() { return Dialog(84); }
  static win::testing::Driver Ref() { return Dialog(85); }
  // Formats an expected number with 12 significant digits, so a field's text can be compared
  // exactly with a computed double. A size of 99 gives "99".
  static std::string Shown(double Value) {
    const InputSpec spec = {InputKind_Double, 0, 1e150, 1, nullptr};
    return FormatInputValue(&spec, Value, "%.12lG");
  }
};

TEST_F(ScatterDialogsTest, TheSizeControlsFollowTheSizingVariable) {
  Open(SizeItem, 84);
  EXPECT_EQ(Size().Caption(), "Scatter Size/Font");
  // An index of -1 means that no entry is selected, which is how the list shows a frame without a
  // sizing variable.
  EXPECT_EQ(DlgOptionMenuGet(MakeControlId(84, 0, VarList)), -1);
  for (int id : {GridRadio, CmRadio, GridField, CmField, Recalculate})
    EXPECT_FALSE(Size().Enabled(id)) << id;
  Size().Click(win::IDOK);
  EXPECT_FALSE(IsUp(84));
  EXPECT_TRUE(BoxTexts().empty()) << "no sizing variable, no warning";

  // Choosing H (values 10 to 15) enables the grid-unit size and sizes the
  // symbols from the data.
  Open(SizeItem, 84);
  // The list counts variables from 1 and the style from 0, so "V3" is stored as 2. Macros count
  // like the list, which is why the next test writes VAR = 3 for the same variable.
  Size().SelectEntry(VarList, "V3 : H");
  EXPECT_EQ(CurFrame->GlobalScatter.Var, 2);
  for (int id : {GridRadio, CmRadio, GridField, Recalculate})
    EXPECT_TRUE(Size().Enabled(id)) << id;
  EXPECT_FALSE(Size().Enabled(CmField));
  // The 15 is the largest value of H. Expected sizes come from the engine's own function, so the
  // test checks which value and unit the panel passes and stores, not the formula itself.
  const double grid = ComputeAutoRelativeLength(15, true, AutoScatterSizeFraction());
  EXPECT_DOUBLE_EQ(CurFrame->GlobalScatter.RelativeSize, grid);
  const double cm = ComputeAutoRelativeLength(15, false, AutoScatterSizeFraction());
  // The centimetre field is disabled here but still shows the size that a switch to centimetres
  // would store.
  EXPECT_EQ(Size().Text(CmField), Shown(cm));
  Size().Screenshot("scatter-size");

  // Centimetres: the size is recomputed for them and the grid field shows
  // the automatic grid-unit size.
  Size().Click(CmRadio);
  EXPECT_FALSE(CurFrame->GlobalScatter.RelativeSizeInGridUnits);
  EXPECT_DOUBLE_EQ(CurFrame->GlobalScatter.RelativeSize, cm);
  EXPECT_EQ(Size().Text(CmField), Shown(cm));
  EXPECT_EQ(Size().Text(GridField), Shown(grid));
  EXPECT_TRUE(Size().Enabled(CmField));
  EXPECT_FALSE(Size().Enabled(GridField));

  // No active zone sizes its symbols by the variable: one warning, closed.
  Size().Click(win::IDOK);
  EXPECT_FALSE(IsUp(84));
  // Comparing the whole list also proves that no earlier step, such as choosing the variable or
  // switching units, brought up a box.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{UnusedWarning});
}

TEST_F(ScatterDialogsTest, RecalculateSizeChangesThePlotWithoutRecording) {
  // The size of 99 differs from the automatic one, so a recalculation that did nothing would be
  // noticed. Zone 1 is sized by the variable to keep the Close warning away at the end.
  Play("$!GLOBALSCATTER VAR = 3\n$!GLOBALSCATTER RELATIVESIZE = 99\n"
       "$!FIELD [1] SCATTER {SIZEBYVARIABLE = YES}\n");
  Open(SizeItem, 84);
  EXPECT_EQ(Size().Text(GridField), "99");
  StartRecording();
  Size().Click(Recalculate);
  Recorder->Answer({true}); // an empty recording asks before it stops
  StopRecording();
  EXPECT_FALSE(MacroRecordingActive);
  // Drops the question asked when the recording stopped; otherwise the final check for no boxes
  // would fail on it.
  Recorder->Boxes.clear();
  const double grid = ComputeAutoRelativeLength(15, true, AutoScatterSizeFraction());
  EXPECT_DOUBLE_EQ(CurFrame->GlobalScatter.RelativeSize, grid);
  EXPECT_EQ(Size().Text(GridField), Shown(grid));
  EXPECT_EQ(RecordedText().find("GLOBALSCATTER"), std::string::npos) << RecordedText();
  // A search from the end limited to position 0 succeeds only when the text begins with the
  // header. Without this check, a record that was never written would also pass the search for
  // GLOBALSCATTER above.
  EXPECT_EQ(RecordedText().rfind("#!MC", 0), 0u) << RecordedText();
  Size().Click(win::IDOK);
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

TEST_F(ScatterDialogsTest, ABaseFontOutsideTheListSelectsNothing) {
  Play("$!GLOBALSCATTER BASEFONT = GREEK\n");
  Open(SizeItem, 84);
  EXPECT_EQ(Size().Entries(FontList).size(), 8u);
  EXPECT_EQ(DlgOptionMenuGet(MakeControlId(84, 0, FontList)), -1);
  Size().SelectEntry(FontList, "Times Bold");
  // The 5 is a menu item, not a font number; the conversion between them is part of what is
  // expected.
  EXPECT_EQ(CurFrame->GlobalScatter.BaseFont, FontMenuItemToFont(5));
}

TEST_F(ScatterDialogsTest, TheShapeListReturnsToTheShapeWhenTheCharacterIsCancelled) {
  // The shape list is disabled until the symbol is shown. Setting SHOW by macro enables it from
  // the start, without the warning that a click on the show box brings up.
  Play("$!GLOBALSCATTER REFSCATSYMBOL {SHOW = YES}\n");
  Open(RefItem, 85);
  EXPECT_EQ(Ref().Caption(), "Reference Scatter Symbol");
  Ref().SelectEntry(RShape, "Diamond");
  // The answer has to be registered before "Other..." is chosen, because that choice opens the
  // modal character dialog and returns only after it has closed.
  Session->OnModal([](win::testing::Driver &d) { d.Click(win::IDCANCEL); });
  Ref().SelectEntry(RShape, "Other...");
  EXPECT_EQ(Ref().Text(RShape), "Diamond");

  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Text(SymbolField), "A");
    d.Type(SymbolField, "Q");
    d.Click(win::IDOK);
  });
  Ref().SelectEntry(RShape, "Other...");
  EXPECT_EQ(Ref().Text(RShape), "Other...");
  Ref().Click(win::IDOK);
  // Read only after OK, since the dialog edits a working copy and the frame's symbol is unchanged
  // until then.
  const SymbolShape_s &shape = CurFrame->GlobalScatter.RefScatSymbol.SymbolShape;
  EXPECT_TRUE(shape.IsASCII);
  EXPECT_STREQ(shape.AsciiChar, "Q");
}

TEST_F(ScatterDialogsTest, TheReferenceSymbolWarnsWithoutAVariableAndChangesOnlyOnOk) {
  Open(RefItem, 85);
  EXPECT_FALSE(Ref().Enabled(RShape));
  Ref().Click(RShow);
  EXPECT_TRUE(Ref().Checked(RShow));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{UnassignedWarning});
  EXPECT_TRUE(Ref().Enabled(RShape));
  EXPECT_FALSE(Ref().Enabled(RFillColor));
  Ref().Click(RFill);
  EXPECT_TRUE(Ref().Enabled(RFillColor));
  Ref().SelectEntry(RColor, "Blue");
  Ref().Type(RMagnitude, "7");
  // Two clicks cancel out and leave the fill on, so Cancel has a changed show, fill, colour and
  // magnitude to discard.
  Ref().Click(RFill);
  Ref().Click(RFill);
  Ref().Screenshot("reference-scatter-symbol");
  Ref().Click(win::IDCANCEL);
  // A reference into the frame's style, not a copy: the checks after the second opening read the
  // values OK has stored through the same name.
  const auto &s = CurFrame->GlobalScatter.RefScatSymbol;
  EXPECT_FALSE(s.Show);
  EXPECT_FALSE(s.IsFilled);
  EXPECT_EQ(s.Color, 0);
  EXPECT_EQ(s.Magnitude, 1.0);

  // The same edits end in OK this time, so the two halves differ only in the closing button. Blue
  // is stored as colour 3.
  Open(RefItem, 85);
  Ref().Click(RShow);
  Ref().Click(RFill);
  Ref().SelectEntry(RColor, "Blue");
  Ref().Type(RMagnitude, "7");
  Ref().Click(win::IDOK);
  EXPECT_TRUE(s.Show);
  EXPECT_TRUE(s.IsFilled);
  EXPECT_EQ(s.Color, 3);
  EXPECT_EQ(s.Magnitude, 7.0);
}

} // namespace scattertest
} // namespace
