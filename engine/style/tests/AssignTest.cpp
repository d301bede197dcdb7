// The assignment helpers: units, operators, ranges and their messages, the
// text-field path, sets, colours, variables, text and symbol shapes; and the
// set text of record lines.
#include "StyleTestSupport.h"

#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/Assign.h"

#include <map>
#include <string>

namespace {

// Drives the assignment helpers one call at a time: each test sets up a target, assigns to it,
// then compares the return code, what the target holds and the last error text. A refused
// assignment is expected to leave the old value in place. Sets built by MakeSet belong to the
// fixture, while targets that AssignSet fills belong to the test. Tests that replace the
// text-field services put the previous ones back, since the replacement outlives the call that
// installs it.
class AssignTest : public StyleTest {
protected:
  // Building a std::string from a null pointer is undefined, so a missing message is turned into
  // the same marker the first test stores before each row.
  std::string LastMessage() {
    const char *message = GetSetValueErrorMessage();
    return message ? message : "<none>";
  }

  // Members are zero-based. The returned set stays in Sets and is freed in TearDown, so it can be
  // built inside an argument list and the caller must not free it.
  Set_pa MakeSet(const std::vector<int32_t> &Members) {
    Set_pa set = AllocSet(false);
    for (int32_t member : Members)
      AddToSet(set, member, false);
    Sets.push_back(set);
    return set;
  }

  void TearDown() override {
    // The loop variable is a reference so that DeallocSet receives the address of the stored
    // handle, not that of a copy.
    for (Set_pa &set : Sets)
      DeallocSet(&set);
    StyleTest::TearDown();
  }

  std::vector<Set_pa> Sets;
};

// A stored thickness is a hundredth of the shown one: 0.1 given becomes 0.001. The operand is
// converted before the operator is applied, so times 200 means times 2 and 0.004 becomes 0.008.
// Minus 0.4 takes away the whole 0.004 and leaves 0, which is under the lower limit.
TEST_F(AssignTest, DoublesAreGivenInDisplayUnitsAndCheckedInStoredOnes) {
  const char *lineThicknessRange =
      "\"LINETHICKNESS\" Value Out of Range.  Value must be within the range:  0.0001 to 100";
  struct Case {
    double Old;
    double Given;
    AssignOp_e Op;
    SetValueReturnCode_e Result;
    double Stored;
    const char *Message; // NULL: none expected
  } cases[] = {
      {0.004, 0.1, AssignOp_Equals, SetValue_Ok, 0.001, nullptr},
      {0.004, 0.4, AssignOp_Equals, SetValue_DuplicateValue, 0.004, nullptr},
      {0.004, 0.0, AssignOp_Equals, SetValue_ValueOutOfRange, 0.004, lineThicknessRange},
      {0.004, 100.5, AssignOp_Equals, SetValue_ValueOutOfRange, 0.004, lineThicknessRange},
      {0.004, 0.0, AssignOp_DivideEquals, SetValue_ValueOutOfRange, 0.004, "Divide by zero"},
      {0.004, 0.4, AssignOp_MinusEquals, SetValue_ValueOutOfRange, 0.004, lineThicknessRange},
      {0.004, 200.0, AssignOp_TimesEquals, SetValue_Ok, 0.008, nullptr},
  };
  for (const Case &c : cases) {
    // Planting the marker before each row keeps a message from an earlier row from being taken for
    // this one, and shows that success and duplicates write none.
    SetSetValueErrorMessage("<none>");
    double target = c.Old;
    EXPECT_EQ(c.Result, AssignDouble(MacroOption_LINETHICKNESS, 0, &target, c.Given, c.Op,
                                     LineThicknessRange))
        << c.Given;
    // For refused and duplicate rows Stored equals Old, so this also checks that the target was
    // not touched.
    EXPECT_DOUBLE_EQ(c.Stored, target) << c.Given;
    EXPECT_EQ(c.Message ? c.Message : "<none>", LastMessage()) << c.Given;
  }
}

TEST_F(AssignTest, RangeLimitsAreInclusive) {
  // The lowest stored limit is 1e-06, given here in display units by multiplying with the scale.
  // It must be accepted and come back exactly, hence the comparison without tolerance.
  double thickness = 0.004;
  EXPECT_EQ(SetValue_Ok,
            AssignDouble(MacroOption_LINETHICKNESS, 0, &thickness, 1e-06 * LineThicknessRange.Scale,
                         AssignOp_Equals, LineThicknessRange));
  EXPECT_EQ(1e-06, thickness);
  TextShape_s shape; // 14 points
  // The range that applies to a height is chosen by the units passed in: in points 0.3 is too
  // small, while 0.5 is accepted and stored unscaled.
  EXPECT_EQ(SetValue_ValueOutOfRange,
            AssignTextShape(0, 0.3, 0, AssignOp_Equals, Units_Point, &shape, MacroOption_HEIGHT));
  EXPECT_EQ(SetValue_Ok,
            AssignTextShape(0, 0.5, 0, AssignOp_Equals, Units_Point, &shape, MacroOption_HEIGHT));
  EXPECT_EQ(0.5, shape.Height);
  double position = 0.5;
  EXPECT_EQ(SetValue_ValueOutOfRange,
            AssignDouble(MacroOption_X, 0, &position, 120.0, AssignOp_Equals, FramePositionRange));
}

TEST_F(AssignTest, ContourLevelRangeFollowsTheLimitsOnlyWhenUpdated) {
  // Changing the limit alone does not move the range: 60 is still accepted with a maximum of 50
  // set. Only after UpdateLimitDependentRanges does the range, and the message made from it, end
  // at 50.
  GlobalStyle.Limits.MaxNumContourLevels = 50;
  int16_t levels = 15;
  EXPECT_EQ(SetValue_Ok, AssignShort(MacroOption_DEFNUMLEVELS, 0, &levels, 60, AssignOp_Equals,
                                     ContourLevelsRange));
  UpdateLimitDependentRanges();
  EXPECT_EQ(SetValue_ValueOutOfRange, AssignShort(MacroOption_DEFNUMLEVELS, 0, &levels, 61,
                                                  AssignOp_Equals, ContourLevelsRange));
  EXPECT_EQ("\"DEFNUMLEVELS\" Value Out of Range.  Value must be within the range:  1 to 50",
            LastMessage());
  // Lowering the range does not clamp what is already stored: 60 stays although it is now above
  // the maximum.
  EXPECT_EQ(60, levels);
}

// A dialog field that holds Text: numbers parse, anything else fails with
// the parser's message.
struct FakeField {
  std::string Text;
  // Values in display units, in the order they were written back to the field.
  std::vector<double> Shown;
  int32_t Focused = 0;

  // The callbacks hold a pointer to this object, so it must outlive the time its services are
  // installed. Tests may change its fields meanwhile, and the callbacks see the new values.
  TextFieldServices_s Services() {
    return {[this](ControlId_t, double *Value, Boolean_t, InputSuffixCallback_pf, Boolean_t *,
                   std::string *Message) {
              char *end = nullptr;
              *Value = std::strtod(Text.c_str(), &end);
              // The whole text must be a number: the first test refuses empty or non-numeric text,
              // where strtod consumes nothing, and the second refuses trailing characters as in
              // "12x".
              if (end != Text.c_str() && *end == '\0')
                return true;
              *Message = "Invalid number: " + Text;
              return false;
            },
            [this](ControlId_t, const InputSpec &Range, double Value) {
              // Scaling back to display units makes a stored 0.004 appear as 0.4 with the line
              // thickness range.
              Shown.push_back(Value * Range.Scale);
            },
            [this](ControlId_t) { return Text; }, [this](ControlId_t) { Focused++; }};
  }
};

TEST_F(AssignTest, FailedTextFieldShowsTheOldValueAgainAndTakesTheFocus) {
  FakeField field;
  TextFieldServices_s old = InstallTextFieldServices(field.Services());
  struct Case {
    const char *Text;
    AssignOp_e Op;
    SetValueReturnCode_e Result;
    const char *Message;
  } cases[] = {{"abc", AssignOp_Equals, SetValue_InvalidNumber, "Invalid number: abc"},
               {"0", AssignOp_DivideEquals, SetValue_ValueOutOfRange, "Divide by zero"}};
  for (const Case &c : cases) {
    // Assigning into the existing object keeps its address, which the installed callbacks
    // captured, and clears what the previous row recorded.
    field = {c.Text, {}, 0};
    Messages.Boxes.clear();
    double target = 0.004;
    // With control 7 named, the number comes from the field's text and the 55.0 passed along is
    // not used. The old 0.004 must then be shown once as 0.4, with one focus request and one
    // message box.
    EXPECT_EQ(c.Result,
              AssignDouble(MacroOption_LINETHICKNESS, 7, &target, 55.0, c.Op, LineThicknessRange));
    EXPECT_EQ(0.004, target);
    EXPECT_EQ(std::vector<double>{0.4}, field.Shown);
    EXPECT_EQ(1, field.Focused);
    EXPECT_EQ(std::vector<std::string>{c.Message}, Messages.Texts());
  }
  InstallTextFieldServices(std::move(old));
}

// The bias follows the sign: -2.5 gives -2.999, which truncates to -2, and -2.501 gives -3.
TEST_F(AssignTest, TypedIntegersRoundWithTheFileCompatibleBias) {
  FakeField field;
  TextFieldServices_s old = InstallTextFieldServices(field.Services());
  // value + 0.499 truncated: 2.5 stays 2, 2.501 becomes 3.
  const std::map<std::string, int32_t> cases = {
      {"2.5", 2}, {"2.501", 3}, {"-2.5", -2}, {"-2.501", -3}, {"7", 7}};
  static const InputSpec anyCount = {InputKind_Long, -100, 100, 1.0, nullptr, 0};
  for (const auto &[text, stored] : cases) {
    field.Text = text;
    // The start value 50 is none of the expected results, so an assignment that did nothing would
    // be noticed.
    int32_t target = 50;
    AssignInteger(MacroOption_SKIP, 3, &target, 0, AssignOp_Equals, anyCount);
    EXPECT_EQ(stored, target) << text;
  }
  InstallTextFieldServices(std::move(old));
}

TEST_F(AssignTest, IntegersUseTheDisplayOffsetAndRefuseDivisionByZero) {
  IndexRange_t range = {0, -1, 0};
  // The index is shown from one and stored from zero, so a given 1 becomes 0.
  EXPECT_EQ(SetValue_Ok, AssignIndexRange(0, 1, AssignOp_Equals, &range, MacroOption_MAX));
  EXPECT_EQ(0, range.End);
  int32_t skip[3] = {4, 1, 1};
  EXPECT_EQ(SetValue_ValueOutOfRange,
            AssignIJKSkip(0, 0, AssignOp_DivideEquals, skip, MacroOption_I));
  EXPECT_EQ("Divide by zero", LastMessage());
  // Integer division drops the remainder: 4 / 3 gives 1, which is still a valid skip.
  EXPECT_EQ(SetValue_Ok, AssignIJKSkip(0, 3, AssignOp_DivideEquals, skip, MacroOption_I));
  EXPECT_EQ(1, skip[0]);
  EXPECT_EQ(SetValue_ValueOutOfRange, AssignIJKSkip(0, 0, AssignOp_Equals, skip, MacroOption_J));
  EXPECT_EQ("\"J\" Value Out of Range.  Value must be within the range:  1 to 2147483645",
            LastMessage());
}

TEST_F(AssignTest, SetsTakeOnlyEqualsPlusAndMinus) {
  Set_pa target = nullptr;
  EXPECT_EQ(SetValue_InvalidAssignOp, AssignSet(MacroOption_ACTIVEFIELDZONES, &target, MakeSet({1}),
                                                10, AssignOp_TimesEquals));
  EXPECT_EQ("Assignment operator invalid in\nSET assignment for \"ACTIVEFIELDZONES\"",
            LastMessage());
  EXPECT_EQ(nullptr, target);
  EXPECT_EQ(SetValue_InvalidAssignOp, AssignSet(MacroOption_ACTIVEFIELDZONES, &target, MakeSet({1}),
                                                10, AssignOp_DivideEquals));
  // The limit of 10 drops member 12 without an error. The two left, 0 and 3, are written one-based
  // as [1,4].
  EXPECT_EQ(SetValue_Ok, AssignSet(MacroOption_ACTIVEFIELDZONES, &target, MakeSet({0, 3, 12}), 10,
                                   AssignOp_Equals));
  std::string text;
  TackOnSet(text, target);
  EXPECT_EQ("[1,4]", text);
  // Removing members the target does not hold succeeds and leaves both of its own.
  EXPECT_EQ(SetValue_Ok, AssignSet(MacroOption_ACTIVEFIELDZONES, &target, MakeSet({5, 7}), 10,
                                   AssignOp_MinusEquals));
  EXPECT_EQ(2, MemberCount(target));
  // Assigning an equal set again reports Ok, unlike numbers, which report a duplicate.
  EXPECT_EQ(SetValue_Ok,
            AssignSet(MacroOption_ACTIVEFIELDZONES, &target, MakeSet({0, 3}), 10, AssignOp_Equals));
  // The target is released here and the argument sets in TearDown, so AssignSet must not share
  // storage between them.
  DeallocSet(&target);
}

TEST_F(AssignTest, SetTextJoinsRunsOfOneBasedMembers) {
  const std::pair<std::vector<int32_t>, const char *> cases[] = {
      {{0, 1, 2, 4, 6, 7}, "[1-3,5,7-8]"}, {{0}, "[1]"}, {{3, 4}, "[4-5]"}, {{1, 3, 5}, "[2,4,6]"}};
  for (const auto &[members, expected] : cases) {
    std::string text;
    TackOnSet(text, MakeSet(members));
    EXPECT_EQ(expected, text);
  }
  // This overload starts from a null pointer and allocates the text, which the caller releases
  // with free.
  char *heap = nullptr;
  ASSERT_TRUE(TackOnSet(&heap, MakeSet({0, 1})));
  EXPECT_STREQ("[1-2]", heap);
  std::free(heap);
}

TEST_F(AssignTest, ColoursAreTheKeywordColoursAndMultiOnlyWithAContourVariable) {
  int16_t color = 0;
  const std::pair<ArbParam_t, std::pair<SetValueReturnCode_e, const char *>> cases[] = {
      {16, {SetValue_ValueOutOfRange, "Invalid Color"}},
      {-1, {SetValue_ValueOutOfRange, "Invalid Color"}},
      {255,
       {SetValue_ContextError2,
        "Invalid attempt to assign \"multicolor\" color.  Check the current frame mode."}}};
  NewFrame();
  // The new frame has no contour variable, so multicolor, 255, is refused for its context even
  // though the last argument permits it. With that argument false, the object itself is what
  // refuses it.
  for (const auto &[given, expected] : cases) {
    EXPECT_EQ(expected.first, AssignColor(&color, given, true)) << given;
    EXPECT_EQ(expected.second, LastMessage());
  }
  EXPECT_EQ(SetValue_ContextError, AssignColor(&color, 255, false));
  EXPECT_EQ("This object cannot be assigned \"MultiColor\"", LastMessage());
  EXPECT_EQ(SetValue_Ok, AssignColor(&color, 15, false));
  EXPECT_EQ(SetValue_DuplicateValue, AssignColor(&color, 15, false));
}

TEST_F(AssignTest, VariablesMustBelongToTheCurrentDataSet) {
  int16_t var = 2;
  Frame_s *frame = NewFrame();
  EXPECT_EQ(SetValue_NoAttachedDataSet, AssignVariable(MacroOption_VAR, &var, 1, true));
  EXPECT_EQ("Current frame must have an attached dataset.", LastMessage());
  DataSet_s *data = AllocDataSet("four", false);
  ASSERT_NE(nullptr, data);
  ASSERT_TRUE(AllocDataSetArrays(data, 1, 4, false));
  if (!data->EnabledVars)
    data->EnabledVars = AllocSet(false);
  // All four variables must be enabled and counted before the frame gets the data set, so that
  // only numbers outside 1 to 4 are unknown.
  for (int32_t v = 0; v < 4; v++)
    AddToSet(data->EnabledVars, v, false);
  data->NumVars = 4;
  frame->DataSet = data;

  EXPECT_EQ(SetValue_InvalidVarOrZone, AssignVariable(MacroOption_VAR, &var, 5, true));
  EXPECT_EQ("Variable not in current dataset", LastMessage());
  // Zero means "no variable" only when the last argument is true, and is then stored as -1.
  // Otherwise it falls below the range, which starts at 1.
  EXPECT_EQ(SetValue_ValueOutOfRange, AssignVariable(MacroOption_VAR, &var, 0, false));
  EXPECT_EQ("\"VAR\" Value Out of Range.  Value must be within the range:  1 to 32700",
            LastMessage());
  EXPECT_EQ(SetValue_Ok, AssignVariable(MacroOption_VAR, &var, 4, false));
  EXPECT_EQ(3, var);
  EXPECT_EQ(SetValue_Ok, AssignVariable(MacroOption_VAR, &var, 0, true));
  EXPECT_EQ(-1, var);
}

TEST_F(AssignTest, SizeUnitsKeepTheShownHeight) {
  TextShape_s shape = {0, 0.05, Units_Frame};
  // The shown number is kept and the stored one changes: 0.05 of the frame is shown as 5, so it
  // becomes 5 points, and the way back gives 0.05 again.
  EXPECT_EQ(SetValue_Ok, AssignTextShape(0, 0, Units_Point, AssignOp_Equals, shape.SizeUnits,
                                         &shape, MacroOption_SIZEUNITS));
  EXPECT_EQ(5.0, shape.Height);
  EXPECT_EQ(SetValue_Ok, AssignTextShape(0, 0, Units_Frame, AssignOp_Equals, shape.SizeUnits,
                                         &shape, MacroOption_SIZEUNITS));
  EXPECT_EQ(0.05, shape.Height);
  EXPECT_EQ(SetValue_ContextError,
            AssignTextShape(0, 1.0, 0, AssignOp_Equals, 3, &shape, MacroOption_HEIGHT));
  EXPECT_EQ("Invalid size units for character height", LastMessage());
  EXPECT_EQ(SetValue_ValueOutOfRange,
            AssignTextShape(0, 0, 99, AssignOp_Equals, Units_Frame, &shape, MacroOption_FONT));
  EXPECT_EQ("Invalid Option for \"FONT\"", LastMessage());
}

// A text's units are only those a height has a range in, and the height
// stays within the new unit's range: what the setter keeps, the readers of
// the layout take.
TEST_F(AssignTest, SizeUnitsAreThoseAHeightHasARangeIn) {
  TextShape_s shape = {0, 14, Units_Point};
  EXPECT_EQ(SetValue_ValueOutOfRange, AssignTextShape(0, 0, 3, AssignOp_Equals, shape.SizeUnits,
                                                      &shape, MacroOption_SIZEUNITS));
  EXPECT_EQ("Invalid size units for character height", LastMessage());
  EXPECT_EQ(Units_Point, shape.SizeUnits);
  EXPECT_EQ(14.0, shape.Height);
  // Keeping the shown number would turn 2500 points into 25 frame heights, so the setter has to
  // bring the result into the frame range.
  shape.Height = 2500;
  EXPECT_EQ(SetValue_Ok, AssignTextShape(0, 0, Units_Frame, AssignOp_Equals, shape.SizeUnits,
                                         &shape, MacroOption_SIZEUNITS));
  EXPECT_TRUE(IsStoredWithinSpec(shape.Height, *GetTextHeightRange(Units_Frame))) << shape.Height;
}

TEST_F(AssignTest, AsciiSymbolsAreOneCharacterAfterAnOptionalPrefix) {
  const std::pair<const char *, SetValueReturnCode_e> cases[] = {
      {"@B", SetValue_Ok},   {"BC", SetValue_ValueOutOfRange},
      {"", SetValue_Ok},     {"~", SetValue_Ok},
      {"\x7f", SetValue_Ok}, {"@\x1f", SetValue_ValueOutOfRange}};
  for (const auto &[text, result] : cases) {
    SymbolShape_s shape;
    // "@" counts as a prefix and "B" does not, so "@B" passes and "BC" fails. Refused text leaves
    // the default "A".
    EXPECT_EQ(result, AssignSymbolShape(text, 0, &shape, MacroOption_ASCIICHAR)) << text;
    if (result == SetValue_Ok) {
      EXPECT_STREQ(text, shape.AsciiChar);
      EXPECT_TRUE(shape.IsASCII);
    } else {
      EXPECT_EQ("Invalid Character", LastMessage());
      EXPECT_STREQ("A", shape.AsciiChar);
    }
  }
  SymbolShape_s shape;
  shape.IsASCII = true;
  // Choosing a geometric shape also clears the ASCII flag, and needs no text.
  EXPECT_EQ(SetValue_Ok, AssignSymbolShape(nullptr, 0, &shape, MacroOption_GEOMSHAPE));
  EXPECT_FALSE(shape.IsASCII);
}

TEST_F(AssignTest, RectanglesKeepTheirCornersApart) {
  Rect_s region = {0.0, 0.0, 11.0, 8.5};
  // X1 at 10.5 leaves only 0.5 before X2, so X2 moves to 11.5 to keep the gap of 1.
  EXPECT_EQ(SetValue_Ok, AssignRectangle(true, 1.0, 0, 10.5, AssignOp_Equals, PaperRegionRange,
                                         PaperRegionRange, &region, MacroOption_X1));
  EXPECT_EQ(10.5, region.X1);
  EXPECT_EQ(11.5, region.X2);
  // Here X2 would need 500.8, beyond the limit of 500. It stops there and X1 is pulled back to
  // 499, still with Ok.
  EXPECT_EQ(SetValue_Ok, AssignRectangle(true, 1.0, 0, 499.8, AssignOp_Equals, PaperRegionRange,
                                         PaperRegionRange, &region, MacroOption_X1));
  EXPECT_EQ(499.0, region.X1);
  EXPECT_EQ(500.0, region.X2);
}

} // namespace
