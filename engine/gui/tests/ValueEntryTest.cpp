/*
 * Drives the number entry fields of a dialog in both directions: setters turn a stored value into
 * field text, and readers turn typed text back into a stored value. Most cases type into one edit
 * field, call a reader, and then compare four things: the returned status, the caller's variable,
 * the text left in the field and the message boxes raised. An InputSpec carries the rules for both
 * directions: kind, lowest and highest stored value, display factor, suffix converter and display
 * offset. The last cases call the menu and preset converters directly, without the field.
 */
#include "DialogFixture.h"

#include "engine/framecore/FrameCore.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int32_t Dlg = 112;
// The 10 must equal the item number given to DialogItem in SetUp, otherwise the setters and
// readers would address a control that the dialog does not have.
constexpr ControlId_t Field = MakeControlId(Dlg, 0, 10);

class ValueEntryTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    MakeDialog(Dlg, {win::DialogItem(10, "Edit", "", win::ES_AUTOHSCROLL, 4, 4, 200, 12)});
  }
  void Type(const char *Text) { SetControlText(Field, Text); }
};

TEST_F(ValueEntryTest, IntegerKindsShowTheOffsetValueRoundedAwayFromStoredErrors) {
  // The closing 1 is the display offset, added to the stored value for showing. The value is
  // rounded to a whole number as well: 2.9999999 counts as 3 and shows "4", where plain truncation
  // would show "3".
  InputSpec spec{InputKind_Short, -100, 100, 1.0, nullptr, 1};
  struct Case {
    double Value;
    const char *Shown;
  } cases[] = {{-3, "-2"}, {2, "3"}, {2.9999999, "4"}, {0, "1"}};
  for (const Case &c : cases) {
    DlgTextFieldSetValue(Field, &spec, c.Value, nullptr);
    EXPECT_EQ(ControlText(Field), c.Shown) << c.Value;
  }
  // The factor 100 applies to the shown text only, so a stored 0.125 appears as 12.5 while the
  // limits 0 and 1 stay in stored units.
  InputSpec real{InputKind_Double, 0, 1, 100.0, nullptr};
  DlgTextFieldSetValue(Field, &real, 0.125, nullptr);
  EXPECT_EQ(ControlText(Field), "12.5");
  // The Float kind shows the value at single precision: the float nearest to 1/3 is about
  // 0.333333343, hence the final 4 where a double would give a 3.
  InputSpec single{InputKind_Float, 0, 1, 1.0, nullptr};
  DlgTextFieldSetValue(Field, &single, 1.0 / 3.0, nullptr);
  EXPECT_EQ(ControlText(Field), "0.33333334");
}

TEST_F(ValueEntryTest, ParsingTexts) {
  struct Case {
    const char *Text;
    bool Integer;
    bool Ok;
    double Value;
    const char *Message;
  } cases[] = {
      {"", false, false, 0, "No Value Entered"},
      {"12.5  \t\n", false, true, 12.5, ""},
      {"5in", false, false, 0, "Suffix not allowed"},
      {"1.2.3", false, false, 0, "Invalid Value"},
      {"2.5", true, false, 0, "Invalid Integer Value"},
      {"-17", true, true, -17, ""},
      {"1e5", false, true, 1e5, ""},
  };
  // A null suffix converter is passed, so letters after a number are refused as a suffix, while
  // trailing blanks, tabs and newlines are accepted.
  for (const Case &c : cases) {
    std::string text = c.Text;
    double value = 0;
    Boolean_t suffix = false, limited = false;
    std::string message;
    EXPECT_EQ(ParseInputValue(text, &value, c.Integer, nullptr, &suffix, &limited, &message), c.Ok)
        << c.Text;
    EXPECT_EQ(message, c.Message) << c.Text;
    // The value is compared only for accepted texts; the 0 in the refused rows is a filler and
    // promises nothing about the output.
    if (c.Ok) {
      EXPECT_EQ(value, c.Value) << c.Text;
    }
  }
}

TEST_F(ValueEntryTest, AHugeValueIsClippedWithAWarningAndRangeChecked) {
  // The limits are wider than the clipping bound of 1.0E150, so 1e200 passes the range check and
  // it is the clipping that changes it.
  InputSpec spec{InputKind_Double, -1e200, 1e200, 1.0, nullptr};
  double stored = 3;
  Type("1e200");
  EXPECT_EQ(DlgTextFieldGetDouble(Field, &stored, &spec, true), ValueEntry_Changed);
  EXPECT_EQ(stored, 1.0E150);
  EXPECT_EQ(ControlText(Field), "1.0E150");
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0],
            "The value entered exceeds the floating point limit and has been clipped");
  // At the other extreme a tiny magnitude becomes exactly zero without its sign. The status is
  // still Changed, because the variable held 1.0E150 from the entry before.
  Type("-1e-200");
  EXPECT_EQ(DlgTextFieldGetDouble(Field, &stored, &spec, true), ValueEntry_Changed);
  EXPECT_EQ(ControlText(Field), "0.0");
  EXPECT_EQ(stored, 0.0);
}

TEST_F(ValueEntryTest, ALongEntryIsReadWhole) {
  InputSpec spec{InputKind_Double, -1e100, 1e100, 1.0, nullptr};
  double stored = 0;
  // Thirty digits, then a 32-character fraction: a reader that cut the text short would store a
  // far smaller number for the first and 0 for the second.
  Type("123456789012345678901234567890");
  EXPECT_EQ(DlgTextFieldGetDouble(Field, &stored, &spec, true), ValueEntry_Changed);
  EXPECT_EQ(stored, 123456789012345678901234567890.0);
  Type("0.000000000000000000000000000001");
  EXPECT_EQ(DlgTextFieldGetDouble(Field, &stored, &spec, true), ValueEntry_Changed);
  EXPECT_EQ(stored, 1e-30);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ValueEntryTest, EqualOutOfRangeAndInvalidEntries) {
  InputSpec spec{InputKind_Double, 0, 10, 1.0, nullptr};
  double stored = 4;
  Type("4");
  EXPECT_EQ(DlgTextFieldGetDouble(Field, &stored, &spec, true), ValueEntry_Unchanged);
  Type("11");
  // The last argument decides what a refused entry leaves behind: with true the field shows the
  // stored value again, here "4", and with false, as for "abc" below, it is left blank.
  EXPECT_EQ(DlgTextFieldGetDouble(Field, &stored, &spec, true), ValueEntry_OutOfRange);
  EXPECT_EQ(stored, 4);
  EXPECT_EQ(ControlText(Field), "4");
  Type("abc");
  EXPECT_EQ(DlgTextFieldGetDouble(Field, &stored, &spec, false), ValueEntry_Invalid);
  EXPECT_EQ(ControlText(Field), "");
  ASSERT_EQ(BoxTexts().size(), 2u);
  // Finding the text at position 0 is a prefix test, so the wording of the limits after it is left
  // open.
  EXPECT_EQ(BoxTexts()[0].rfind("Value Out of Range.  Value must be within the range:  ", 0), 0u);
  EXPECT_EQ(BoxTexts()[1], "Suffix not allowed");
}

TEST_F(ValueEntryTest, IntegerReadersStoreWithoutTheOffset) {
  // The limits apply after the offset is taken off: "5" stores 4, and "11" becomes 10, which is
  // above 9 and refused.
  InputSpec spec{InputKind_Short, 0, 9, 1.0, nullptr, 1};
  int16_t stored = 2;
  Type("5");
  EXPECT_EQ(DlgTextFieldGetShort(Field, &stored, &spec, true), ValueEntry_Changed);
  EXPECT_EQ(stored, 4);
  Type("11");
  EXPECT_EQ(DlgTextFieldGetShort(Field, &stored, &spec, true), ValueEntry_OutOfRange);
  EXPECT_EQ(stored, 4);
  EXPECT_EQ(ControlText(Field), "5");
  // "8" less the offset is 7, equal to what is stored, so the reader reports Unchanged.
  int32_t wide = 7;
  Type("8");
  EXPECT_EQ(DlgTextFieldGetInt(Field, &wide, &spec, true), ValueEntry_Unchanged);
  Type("1.5");
  EXPECT_EQ(DlgTextFieldGetInt(Field, &wide, &spec, true), ValueEntry_Invalid);
  EXPECT_EQ(wide, 7);
}

TEST_F(ValueEntryTest, IndexLimitsCountFromTheEnd) {
  struct Case {
    const char *Typed;
    int32_t Stored;
    const char *Shown;
  } cases[] = {
      {"mx", -1, "Mx"}, {"MX-3", -4, "Mx-3"}, {"5", 4, "5"}, {"  Mx", -1, "Mx"}, {"0", -1, "Mx"}};
  for (const Case &c : cases) {
    // Starting at 100, which no case stores, makes Changed the right status for every row.
    int32_t stored = 100;
    Type(c.Typed);
    EXPECT_EQ(DlgTextFieldGetIndexLimit(Field, &stored, &IndexInputSpec, true), ValueEntry_Changed)
        << c.Typed;
    EXPECT_EQ(stored, c.Stored) << c.Typed;
    DlgTextFieldSetIndex(Field, stored);
    EXPECT_EQ(ControlText(Field), c.Shown) << c.Typed;
  }
  int32_t stored = -4;
  Type("Mx3x");
  EXPECT_EQ(DlgTextFieldGetIndexLimit(Field, &stored, &IndexInputSpec, true), ValueEntry_Invalid);
  EXPECT_EQ(ControlText(Field), "Mx-3");
  Type("");
  EXPECT_EQ(DlgTextFieldGetIndexLimit(Field, &stored, &IndexInputSpec, false), ValueEntry_Invalid);
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{"Invalid Integer Value", "A value must be entered"}));
}

TEST_F(ValueEntryTest, FrameUnitSuffixesGivePercentOfTheFrame) {
  Frame_s frame;
  frame.FrameLayout.Position = {1.0, 8.0, 9.0, 0.0}; // 8 by 8 inches
  // CurFrame is about to point at a local object, so the old pointer is kept and put back at the
  // end. The checks in between are EXPECTs, which do not leave the function early.
  Frame_s *old = CurFrame;
  CurFrame = &frame;
  InputSpec spec{InputKind_Double, -1, 1, 100.0, FrameXSuffixToPercent};
  double stored = 0;
  Type("5in");
  EXPECT_EQ(DlgTextFieldGetDouble(Field, &stored, &spec, true), ValueEntry_Changed);
  EXPECT_DOUBLE_EQ(stored, 5.0 / 8.0);
  // 2.54 cm is one inch, 12.5 percent of the 8-inch width, and the factor 100 turns that into
  // 0.125. The blank and the capital letter in the suffix are accepted.
  Type("2.54 Cm");
  EXPECT_EQ(DlgTextFieldGetDouble(Field, &stored, &spec, true), ValueEntry_Changed);
  EXPECT_DOUBLE_EQ(stored, 1.0 / 8.0);
  // 36 points are half an inch, 6.25 percent of the 8-inch height; the Y converter gives it a
  // negative sign, unlike the X one.
  double y = 36;
  EXPECT_TRUE(FrameYSuffixToPercent(&y, "PT"));
  EXPECT_DOUBLE_EQ(y, -6.25);
  Type("5mm");
  EXPECT_EQ(DlgTextFieldGetDouble(Field, &stored, &spec, true), ValueEntry_Invalid);
  EXPECT_EQ(BoxTexts().back(), "Invalid Suffix");
  CurFrame = old;
}

TEST_F(ValueEntryTest, ShiftButtonsClampAndStoreByKind) {
  InputSpec spec{InputKind_Long, 0, 10, 1.0, nullptr, 0};
  int32_t value = 9;
  // 9 + 5 = 14 lies above the limit, so the value stops at 10 and the field is updated with it.
  DlgShiftValue(Field, &spec, 5, &value);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(ControlText(Field), "10");
  DlgShiftValue(Field, nullptr, 1, &value);
  EXPECT_EQ(BoxTexts().back(), "Cannot shift.  InputSpec or CurrentValue Pointer for this "
                               "shift button have not been specified.");
}

TEST_F(ValueEntryTest, PresetsAndConverters) {
  EXPECT_EQ(FormatSizeName(2, SizeKind_LineThickness), "0.4 ");
  EXPECT_EQ(FormatSizeName(1, SizeKind_PointText), "11 ");
  EXPECT_EQ(FormatSizeName(4, SizeKind_Names), "Huge");
  EXPECT_EQ(FormatSizeName(5, SizeKind_Names), "");
  EXPECT_EQ(FormatSizeName(0, 9), "");
  EXPECT_DOUBLE_EQ(PresetAngle(1), M_PI / 2);
  EXPECT_DOUBLE_EQ(PresetAngle(7), -15 * M_PI / 180);
  EXPECT_DOUBLE_EQ(PresetAngle(12), -M_PI / 2);
  // Angle options are numbered from 1, and one past the last, 13, yields 0.
  EXPECT_EQ(PresetAngle(13), 0);
  EXPECT_DOUBLE_EQ(PresetArrowheadAngle(7), 22 * M_PI / 180);
  EXPECT_EQ(gettextsizefromoptionoffset(Units_Point, 2), 14);
  EXPECT_EQ(gettextsizefromoptionoffset(Units_Grid, 2), 0);
  EXPECT_EQ(BoxTexts().back(),
            "Internal Err: Do not call gettextsizefromoptionoffset with grid units");
  RGB_s low, high;
  BasicColorRange(4, &low, &high);
  EXPECT_EQ((std::vector<int>{low.R, low.G, low.B, high.R, high.G, high.B}),
            (std::vector<int>{0, 50, 50, 80, 255, 255}));
  BasicColorRange(8, &low, &high); // custom 1: entry 10 (85, 85, 85)
  EXPECT_EQ((std::vector<int>{low.R, high.R}), (std::vector<int>{8, 85}));
  EXPECT_EQ(ColorMenuItemToColor(16), 255);
  EXPECT_EQ(ColorMenuItemToColor(17), 7);
  EXPECT_EQ(ColorToColorMenuItem(-2), 0);
  // Starts from the font, so it proves that no two of these fonts share a menu item; font 9 is
  // left out of the round trip.
  for (int32_t font = 0; font <= 10; font++)
    if (font != 9) {
      EXPECT_EQ(FontMenuItemToFont(FontToFontMenuItem(font)), font);
    }
  // Goes the other way round, from menu item to format and back, so each of the ten items must
  // have a format of its own.
  for (int32_t item = 1; item <= 10; item++)
    EXPECT_EQ(ExportFormatToMenu(ExportMenuToFormat(item)), item);
  EXPECT_EQ(MenuItemToEnum7(5), 6);
  EXPECT_EQ(RulerGridMenuToEnum(3), 2);
  EXPECT_EQ(EnumToMenuItem3(MenuItemToEnum3(0)), 0);
}

} // namespace
