// The value scanners: operators, integers and their limit, sets, strings,
// real numbers and expressions, enumerated values, IF/WHILE conditions and
// the option-value scan with and without arithmetic assignment, each with
// the exact message it reports.
#include "engine/macro/ValueScan.h"

#include "MacroTestSupport.h"
#include "MessageRecorder.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using macrotest::ErrorPart;

constexpr int32_t TestLine = 12;
constexpr const char *TestCommand = "@14=1";

// The messages reported since the recorder started ("" when none, the
// first one otherwise; a second message fails the test).
std::string Reported(const MessageRecorder &recorder) {
  // ErrorPart leaves off the tail with the line number, so the tables below hold the message
  // proper. Each case needs a fresh recorder, or a message from the case before would be counted
  // again.
  EXPECT_LE(recorder.Boxes.size(), 1u);
  return recorder.Boxes.empty() ? "" : ErrorPart(recorder.Boxes.front().Text);
}

struct SetDeleter {
  // DeallocSet wants the address of the pointer, so it gets that of the local parameter. A
  // unique_ptr does not call this for null.
  void operator()(Set_s *Set) const { DeallocSet(&Set); }
};
using UniqueSet = std::unique_ptr<Set_s, SetDeleter>;

std::vector<int32_t> MembersOf(const Set_s *set) {
  std::vector<int32_t> members;
  // BAD_SET_VALUE both starts the walk and ends it. Members count from 0 although macro text
  // counts from 1, so [3] gives 2.
  for (int32_t m = GetNextMember(set, BAD_SET_VALUE); m != BAD_SET_VALUE; m = GetNextMember(set, m))
    members.push_back(m);
  return members;
}

TEST(ValueScanTest, AssignmentOperators) {
  struct Case {
    const char *Text;
    bool Ok;
    AssignOp_e Op;
    const char *Rest;
    const char *Message;
  };
  // Blanks before the operator are skipped, while those after it stay for whoever scans the value.
  // A + without = is no operator.
  const Case cases[] = {
      {"=1", true, AssignOp_Equals, "1", ""},
      {" += 1", true, AssignOp_PlusEquals, " 1", ""},
      {"-=1", true, AssignOp_MinusEquals, "1", ""},
      {"*=1", true, AssignOp_TimesEquals, "1", ""},
      {"/=1", true, AssignOp_DivideEquals, "1", ""},
      {"+1", false, AssignOp_Equals, nullptr, "Missing Assignment Operator"},
      {"1", false, AssignOp_Equals, nullptr, "Missing Assignment Operator"},
      {"", false, AssignOp_Equals, nullptr, "Missing Assignment Operator"},
  };
  for (const Case &c : cases) {
    MessageRecorder recorder;
    const char *cursor = c.Text;
    AssignOp_e op = AssignOp_Equals;
    EXPECT_EQ(ScanAssignOp(&cursor, &op, TestLine, TestCommand), c.Ok) << c.Text;
    EXPECT_EQ(Reported(recorder), c.Message) << c.Text;
    if (c.Ok) {
      EXPECT_EQ(op, c.Op) << c.Text;
      EXPECT_STREQ(cursor, c.Rest) << c.Text;
    }
  }

  struct EqualsCase {
    const char *Text;
    bool Ok;
    const char *Message;
  };
  // A += is a known operator, so it is refused with a message of its own and not as a missing one.
  const EqualsCase equalsCases[] = {
      {" = 1", true, ""},
      {"+=1", false, "Expecting \"=\""},
      {"1", false, "Missing Assignment Operator"},
  };
  for (const EqualsCase &c : equalsCases) {
    MessageRecorder recorder;
    const char *cursor = c.Text;
    EXPECT_EQ(ScanEqualsOp(&cursor, TestLine, TestCommand), c.Ok) << c.Text;
    EXPECT_EQ(Reported(recorder), c.Message) << c.Text;
  }
}

TEST(ValueScanTest, RelationalOperators) {
  struct Case {
    const char *Text;
    bool Ok;
    RelOp_e Op;
  };
  // Two-character operators must win over their first character, so <= may not be read as < with =
  // left over. A lone = is refused.
  const Case cases[] = {
      {"==", true, RelOp_Equal},
      {" <1", true, RelOp_LessThan},
      {">", true, RelOp_GreaterThan},
      {"<=", true, RelOp_LessThanOrEqual},
      {">=", true, RelOp_GreaterThanOrEqual},
      {"<>", true, RelOp_NotEqual},
      {"!=", true, RelOp_NotEqual},
      {"=", false, RelOp_Equal},
      {"!", false, RelOp_Equal},
      {"", false, RelOp_Equal},
  };
  for (const Case &c : cases) {
    MessageRecorder recorder;
    const char *cursor = c.Text;
    RelOp_e op = RelOp_Equal;
    EXPECT_EQ(ScanRelOp(&cursor, &op), c.Ok) << c.Text;
    // A failure is silent here, so it is up to the caller to report it.
    EXPECT_EQ(Reported(recorder), "");
    if (c.Ok)
      EXPECT_EQ(op, c.Op) << c.Text;
    else
      EXPECT_EQ(cursor, c.Text) << c.Text;
  }
}

TEST(ValueScanTest, Integers) {
  struct Case {
    const char *Text;
    bool Ok;
    int32_t Value;
    const char *Rest;
  };
  // The largest value allowed is two below the largest int32_t. For the limit a letter counts by
  // its distance from '0', so 12AB weighs 1200 + 170 + 18 = 1388 and passes with the value 12,
  // while 1AAAAAAAAA weighs 1000000000 + 1888888887 and fails. Letters after the digits are
  // consumed, but a run that starts with a letter is refused.
  const Case cases[] = {
      {"2147483645", true, 2147483645, ""},
      {"2147483646", false, 0, nullptr},
      {"9999999999", false, 0, nullptr},
      {" 12AB", true, 12, ""},           // letters count in the limit, not in the value
      {"1AAAAAAAAA", false, 0, nullptr}, // 1 followed by nine 17s is past the limit
      {"AB", false, 0, nullptr},
      {"-12 3", true, -12, " 3"},
      {"007,", true, 7, ","},
      {"-999999999", true, -999999999, ""},
      {"12345678901", false, 0, nullptr},   // ten characters at most, read whole
      {"-1000000001", false, 0, nullptr},   // the sign is one of the ten
      {"-123456789012", false, 0, nullptr},
      {"123456789012345678901234567890", false, 0, nullptr},
      {"-", false, 0, nullptr},
      {"", false, 0, nullptr},
  };
  for (const Case &c : cases) {
    MessageRecorder recorder;
    const char *cursor = c.Text;
    // Starts at a value that no accepted case expects, so a scan that stores nothing is noticed.
    int32_t value = -1;
    EXPECT_EQ(ScanMacroInteger(&cursor, MacroOption_I, TestLine, TestCommand, true, &value), c.Ok)
        << c.Text;
    if (c.Ok) {
      EXPECT_EQ(value, c.Value) << c.Text;
      EXPECT_STREQ(cursor, c.Rest) << c.Text;
      EXPECT_EQ(Reported(recorder), "") << c.Text;
    } else {
      EXPECT_EQ(Reported(recorder), "Invalid assignment for I.\nExpecting an integer value.")
          << c.Text;
    }
  }
}

TEST(ValueScanTest, MessagesCarryTheLineAndTheFormChosen) {
  MessageRecorder recorder;
  const char *cursor = "x";
  int32_t value = 0;
  // Without an option the line "Invalid assignment for" is left out of the message.
  EXPECT_FALSE(ScanMacroInteger(&cursor, NoMacroOption, TestLine, TestCommand, true, &value));
  // The fifth argument switches the message off in the next call, so this second failure must add
  // no box. The cursor is set again because the first scan may have moved it.
  cursor = "x";
  EXPECT_FALSE(ScanMacroInteger(&cursor, MacroOption_I, TestLine, TestCommand, false, &value));
  ASSERT_EQ(recorder.Boxes.size(), 1u);
  // Searching backward from position 0 can match only at the start, so this checks a prefix and
  // ignores how the command itself is shown.
  EXPECT_EQ(recorder.Boxes[0].Text.rfind("Expecting an integer value.\n\nError occurred in $! "
                                         "command\nstarting on line 12:",
                                         0),
            0u)
      << recorder.Boxes[0].Text;
}

TEST(ValueScanTest, Sets) {
  struct Case {
    const char *Text;
    std::vector<int32_t> Members;
    const char *Rest;
  };
  // In [1-10:3] the step gives 1, 4, 7 and 10, stored as 0, 3, 6 and 9. Only the first pair of
  // brackets is read. In the last case a single step of 32699 leads from 1 exactly to 32700.
  const Case cases[] = {
      {"[1-10:3]", {0, 3, 6, 9}, ""},
      {"[]", {}, ""},
      {" [1,3,5-6] x", {0, 2, 4, 5}, " x"},
      {"[2 - 4, 7]", {1, 2, 3, 6}, ""},
      {"[1-3", {0, 1, 2}, ""}, // the end of the text closes the set
      {"[3][5]", {2}, "[5]"},
      {"[1-32700:32699]", {0, 32699}, ""},
  };
  for (const Case &c : cases) {
    MessageRecorder recorder;
    const char *cursor = c.Text;
    Set_pa raw = nullptr;
    EXPECT_TRUE(
        ScanMacroSet(&cursor, MacroOption_ACTIVEFIELDZONES, TestLine, TestCommand, true, &raw))
        << c.Text;
    UniqueSet set(raw);
    // Even [] yields a set that exists and has no members, so null is kept for failure.
    ASSERT_TRUE(set) << c.Text;
    EXPECT_EQ(MembersOf(set.get()), c.Members) << c.Text;
    EXPECT_STREQ(cursor, c.Rest) << c.Text;
    EXPECT_EQ(Reported(recorder), "") << c.Text;
  }

  struct ErrorCase {
    const char *Text;
    const char *Message;
  };
  // A range must not run downward, members and steps start at 1, and an empty place between commas
  // is refused. The missing [ is the one case with a different message.
  const ErrorCase errors[] = {
      {"1-3", "SETS Must Start With ["},
      {"[3-1]", "Invalid SET specification."},
      {"[0]", "Invalid SET specification."},
      {"[2-0]", "Invalid SET specification."},
      {"[1-5:0]", "Invalid SET specification."},
      {"[1-5:]", "Invalid SET specification."},
      {"[1,,2]", "Invalid SET specification."},
      {"[a]", "Invalid SET specification."},
      // Beyond the largest set, and no walk through two thousand million members.
      {"[1-2000000000]", "Invalid SET specification."},
  };
  for (const ErrorCase &c : errors) {
    MessageRecorder recorder;
    const char *cursor = c.Text;
    Set_pa set = reinterpret_cast<Set_pa>(&recorder); // must be cleared
    EXPECT_FALSE(
        ScanMacroSet(&cursor, MacroOption_ACTIVEFIELDZONES, TestLine, TestCommand, true, &set))
        << c.Text;
    // The pointer was not null before the scan, so null here shows that a failure clears the
    // output and leaves the caller nothing to free.
    EXPECT_EQ(set, nullptr) << c.Text;
    EXPECT_EQ(Reported(recorder),
              std::string("Invalid assignment for ACTIVEFIELDZONES.\n") + c.Message)
        << c.Text;
  }
}

TEST(ValueScanTest, Strings) {
  struct Case {
    const char *Text;
    bool BlanksAllowed;
    const char *Value; // NULL: refused
    const char *Rest;
  };
  // The flag concerns blanks and tabs inside the quotes, not the blank before them. A backslash
  // keeps a quote in the string and is itself removed. Two quotes with nothing between them give
  // an empty string, not null.
  const Case cases[] = {
      {" 'abc' x", false, "abc", " x"},
      {"\"a b\"", true, "a b", ""},
      {"\"a b\"", false, nullptr, nullptr},
      {"'a\tb'", false, nullptr, nullptr},
      {"'it\\'s'", true, "it's", ""},
      {"\"say \\\"hi\\\"\"", true, "say \"hi\"", ""},
      {"''", false, "", ""},
      {"abc", true, nullptr, nullptr},
      {"'unterminated", true, nullptr, nullptr},
  };
  for (const Case &c : cases) {
    MessageRecorder recorder;
    const char *cursor = c.Text;
    char *raw = nullptr;
    Boolean_t ok = ScanMacroString(&cursor, MacroOption_TEXT, TestLine, TestCommand, true, &raw,
                                   c.BlanksAllowed);
    UniqueHeapString value(raw);
    EXPECT_EQ(ok, c.Value != nullptr) << c.Text;
    if (c.Value) {
      ASSERT_TRUE(value) << c.Text;
      EXPECT_STREQ(value.get(), c.Value) << c.Text;
      EXPECT_STREQ(cursor, c.Rest) << c.Text;
      EXPECT_EQ(Reported(recorder), "") << c.Text;
    } else {
      EXPECT_EQ(value, nullptr) << c.Text;
      EXPECT_EQ(Reported(recorder), "Invalid assignment for TEXT.\nExpecting a string.") << c.Text;
    }
  }
}

TEST(ValueScanTest, Doubles) {
  struct Case {
    const char *Text;
    double Value;
    const char *Rest;
  };
  // Magnitudes above 1e150 are cut to that limit and keep their sign, while 1e-200 becomes 0. D
  // works as an exponent letter like E. In -2^2 the power binds first, which gives -4. The product
  // of two 1e300 overflows to infinity and is then cut as well.
  const Case cases[] = {
      {" 1.5", 1.5, ""},
      {"-2.5E3 @15", -2500, " @15"},
      {"1D2", 100, ""},
      {".5}", 0.5, "}"},
      {"1e200", 1e150, ""},
      {"-1e200", -1e150, ""},
      {"1e-200", 0, ""},
      {"(2+3*4)", 14, ""},
      {" ((1+2)*(3+4)) @15", 21, " @15"},
      {"(-2^2)", -4, ""},
      {"(1e300*1e300)", 1e150, ""}, // expressions get the limits of typed numbers
      {"(-1e300*1e300)", -1e150, ""},
  };
  for (const Case &c : cases) {
    MessageRecorder recorder;
    const char *cursor = c.Text;
    double value = -1;
    EXPECT_TRUE(
        ScanMacroDouble(&cursor, false, MacroOption_X1, TestLine, TestCommand, true, &value))
        << c.Text;
    EXPECT_DOUBLE_EQ(value, c.Value) << c.Text;
    EXPECT_STREQ(cursor, c.Rest) << c.Text;
    EXPECT_EQ(Reported(recorder), "") << c.Text;
  }

  struct ErrorCase {
    const char *Text;
    const char *Message;
  };
  // Arithmetic has to stand in round brackets, so 1-2 and -(1) are refused. A relation is accepted
  // only as the condition of ? and :. In the last case infinity minus infinity is not a number, so
  // there is no limit to cut it to.
  const ErrorCase errors[] = {
      {"abc", "Expecting a floating point value."},
      {"", "Expecting a floating point value."},
      {"1-2", "Expecting a floating point value."},
      {"1.2.3", "Expecting a floating point value."},
      {"-(1)", "Expecting a floating point value."},
      {"(1+2", "Expecting a closing \"]]\" delimeter."},
      {"((1)", "Expecting a closing \"]]\" delimeter."},
      {"(5/0)", "Expecting a non-zero denominator."},
      {"(min(3))", "Function, min, expects two arguments."},
      {"(1 > 0)", "Expecting the conditional operator (? and :) to follow the relation."},
      {"(1e300*1e300 - 1e300*1e300)", "Expecting a floating point value."}, // not a number
  };
  // A run longer than a number may be is refused whole.
  const std::string longRun = "1" + std::string(299, '0');
  {
    // The run has 300 characters and stands for 1e299. A double can hold that, so the refusal
    // comes from the length and not from the size.
    MessageRecorder recorder;
    const char *cursor = longRun.c_str();
    double value = 0;
    EXPECT_FALSE(
        ScanMacroDouble(&cursor, true, MacroOption_X1, TestLine, TestCommand, true, &value));
    EXPECT_EQ(Reported(recorder), "Expecting a floating point value.");
  }
  for (const ErrorCase &c : errors) {
    // With the flag set the message stands alone, otherwise a line naming the option comes first.
    for (bool plain : {false, true}) {
      MessageRecorder recorder;
      const char *cursor = c.Text;
      double value = 0;
      EXPECT_FALSE(
          ScanMacroDouble(&cursor, plain, MacroOption_X1, TestLine, TestCommand, true, &value))
          << c.Text;
      std::string expected =
          plain ? c.Message : std::string("Invalid assignment for X1.\n") + c.Message;
      EXPECT_EQ(Reported(recorder), expected) << c.Text;
    }
  }
}

TEST(ValueScanTest, EnumeratedValues) {
  struct Case {
    int32_t Option;
    const char *Text;
    bool Ok;
    int32_t Value;
  };
  // Words match in upper or lower case and stop at a closing brace, and a number must be a value
  // that the type has. Two words may share a value, as FLOAT and SINGLE do. The overlong word at
  // the end must be refused, not cut short to one that fits.
  const Case cases[] = {
      {MacroOption_COLOR, "BLUE", true, 3},
      {MacroOption_COLOR, " blue}", true, 3},
      {MacroOption_COLOR, "3", true, 3}, // a number, as a macro variable gives it
      {MacroOption_COLOR, "255", true, 255},
      {MacroOption_COLOR, "16", false, 0},
      {MacroOption_COLOR, "PURPLISH", false, 0},
      {MacroOption_COLOR, "-1", false, 0},
      {MacroOption_COLOR, "", false, 0},
      {MacroOption_DATATYPE, "FLOAT", true, 1},
      {MacroOption_DATATYPE, "SINGLE", true, 1},
      {MacroOption_DATATYPE, "255", true, 255},
      {MacroOption_DATATYPE, "7", false, 0},
      {MacroOption_SHOWMESH, "OFF", true, 0},
      {MacroOption_SHOWMESH, "yes", true, 1},
      {MacroOption_ContourLevelsOperation, "ADD", true, 0},
      {MacroOption_ContourLevelsOperation, "DELETENEAREST", true, 4},
      {MacroOption_ContourLevelsOperation, "DELETEALL", false, 0}, // a word of another type
      {MacroOption_COLOR, "BLUEBLUEBLUEBLUEBLUEBLUEBLUEBLUEBLUEBLUEBLUE", false, 0},
  };
  for (const Case &c : cases) {
    MessageRecorder recorder;
    const char *cursor = c.Text;
    int32_t value = -1;
    EXPECT_EQ(ScanEnumValue(&cursor, c.Option, TestLine, TestCommand, true, &value), c.Ok)
        << c.Text;
    if (c.Ok) {
      EXPECT_EQ(value, c.Value) << c.Text;
      EXPECT_EQ(Reported(recorder), "") << c.Text;
    } else {
      // The name is looked up from the option number, so a case needs no message of its own.
      char name[MacroKeywordNameSize];
      MacroKeywordToString(c.Option, SetValueCommandToken, name);
      EXPECT_EQ(Reported(recorder),
                std::string("Invalid assignment for ") + name + ".\nExpecting an enumerated value.")
          << c.Text;
    }
  }
}

TEST(ValueScanTest, Conditions) {
  struct Case {
    const char *Text;
    bool Ok;
    bool Result;
    const char *Message;
  };
  // Strings are compared without regard to case. Unequal ones act as if the left were greater,
  // whatever their order: 'abc' > 'xyz' is true and so is 'xyz' >= 'abc', while < and <= are
  // false. Both sides must be of one kind. A bad number keeps the message of the number scan,
  // while a missing operator or right side gives the conditional one.
  const Case cases[] = {
      {"'abc' == 'ABC'", true, true, ""},
      {"\"abc\" != 'ABC'", true, false, ""},
      {"'abc' < 'xyz'", true, false, ""}, // strings are only equal or not
      {"'abc' > 'xyz'", true, true, ""},
      {"'xyz' <= 'abc'", true, false, ""},
      {"'xyz' >= 'abc'", true, true, ""},
      {"'a b' <> 'a b'", true, false, ""},
      {"1 < 2", true, true, ""},
      {"2 < 1", true, false, ""},
      {"2 > 1", true, true, ""},
      {"(1+1) == 2", true, true, ""},
      {"2 <= 2", true, true, ""},
      {"1.5 >= 2", true, false, ""},
      {"2 <> 2", true, false, ""},
      {"2 != 3", true, true, ""},
      {"1 = 1", false, false, "Invalid conditional expression."},
      {"1 <", false, false, "Invalid conditional expression."},
      {"1", false, false, "Invalid conditional expression."},
      {"'a' = 'a'", false, false, "Invalid conditional expression."},
      {"'a' == 1", false, false, "Invalid conditional expression."},
      {"'a' ==", false, false, "Invalid conditional expression."},
      {"x < 1", false, false, "Expecting a floating point value."},
      {"1 < x", false, false, "Expecting a floating point value."},
      {"(1/0) < 1", false, false, "Expecting a non-zero denominator."},
      {"", false, false, "Expecting a floating point value."},
  };
  for (const Case &c : cases) {
    MessageRecorder recorder;
    const char *cursor = c.Text;
    // Starts as the opposite of what is expected, so a call that succeeds without storing a result
    // fails the test.
    Boolean_t result = !c.Result;
    EXPECT_EQ(EvaluateMacroCondition(&cursor, TestLine, TestCommand, &result), c.Ok) << c.Text;
    if (c.Ok) {
      EXPECT_EQ(result, c.Result) << c.Text;
    }
    EXPECT_EQ(Reported(recorder), c.Message) << c.Text;
  }

  // The interpreter refuses what follows the right side.
  const char *cursor = "1 < 2 THEN";
  Boolean_t result = false;
  EXPECT_TRUE(EvaluateMacroCondition(&cursor, TestLine, TestCommand, &result));
  // The cursor stops directly after the right side, so the caller still sees the blank and the
  // word.
  EXPECT_STREQ(cursor, " THEN");
}

// The value outputs of ScanOptionValue, with the string or set freed.
struct OptionValue {
  bool Ok = false;
  double DValue = 0;
  ArbParam_t IValue = 0;
  AssignOp_e Op = AssignOp_Equals;
  std::string Text;             // string options
  std::vector<int32_t> Members; // set options
  std::string Message;
};

OptionValue ScanOption(int32_t option, const char *text, bool arithmetic) {
  MessageRecorder recorder;
  OptionValue out;
  const char *cursor = text;
  out.Ok = ScanOptionValue(option, &cursor, TestLine, TestCommand, &out.DValue, &out.IValue,
                           &out.Op, arithmetic);
  // The option table tells what IValue holds: a plain number, or a pointer to a string or set that
  // now belongs to the caller and has to be freed.
  int16_t type = MacroOptionTable[option].ValueType;
  if (out.Ok && IsStringValueType(type)) {
    // The marker keeps a null pointer apart from an empty string in the comparison.
    UniqueHeapString value(reinterpret_cast<char *>(out.IValue));
    out.Text = value ? value.get() : "<NULL>";
  } else if (out.Ok && type == MacroValueType_Set) {
    UniqueSet set(reinterpret_cast<Set_pa>(out.IValue));
    out.Members = MembersOf(set.get());
  }
  out.Message = Reported(recorder);
  return out;
}

TEST(ValueScanTest, OptionValues) {
  // Real options fill DValue, integer and enumerated ones IValue. The operator is returned beside
  // the value and is not applied to anything.
  OptionValue v = ScanOption(MacroOption_X1, "+= 2.5", true);
  EXPECT_TRUE(v.Ok);
  EXPECT_EQ(v.DValue, 2.5);
  EXPECT_EQ(v.Op, AssignOp_PlusEquals);

  v = ScanOption(MacroOption_X1, "= (1+1)", false);
  EXPECT_TRUE(v.Ok);
  EXPECT_EQ(v.DValue, 2);

  // A SetValue command passes "+=" on a set to SetValue; an action option
  // may not use it.
  v = ScanOption(MacroOption_ACTIVEFIELDZONES, "+=[1-3]", true);
  EXPECT_TRUE(v.Ok);
  EXPECT_EQ(v.Op, AssignOp_PlusEquals);
  EXPECT_EQ(v.Members, (std::vector<int32_t>{0, 1, 2}));

  // Without arithmetic the operator alone causes the refusal, and IValue must be 0 so that the
  // caller does not take it for a set.
  v = ScanOption(MacroOption_ACTIVEFIELDZONES, "+=[1-3]", false);
  EXPECT_FALSE(v.Ok);
  EXPECT_EQ(v.IValue, 0);
  EXPECT_EQ(v.Message, "Only allowed to use = Assignment with this statement");

  v = ScanOption(MacroOption_X1, "*=3", false);
  EXPECT_FALSE(v.Ok);
  EXPECT_EQ(v.Message, "Only allowed to use = Assignment with this statement");

  // The value stays 4 and is not negated, as the minus is found only in Op.
  v = ScanOption(MacroOption_I, "-=4", true);
  EXPECT_TRUE(v.Ok);
  EXPECT_EQ(v.IValue, 4);
  EXPECT_EQ(v.Op, AssignOp_MinusEquals);

  // Strings have no operator before them.
  v = ScanOption(MacroOption_TEXT, "'hello world'", false);
  EXPECT_TRUE(v.Ok);
  EXPECT_EQ(v.Text, "hello world");
  v = ScanOption(MacroOption_ASCIICHAR, "'a b'", false);
  EXPECT_FALSE(v.Ok);
  EXPECT_EQ(v.Message, "Invalid assignment for ASCIICHAR.\nExpecting a string.");
  // An = before the quote is not skipped, so the string scan fails on it.
  v = ScanOption(MacroOption_TEXT, "='x'", false);
  EXPECT_FALSE(v.Ok);
  EXPECT_EQ(v.Message, "Invalid assignment for TEXT.\nExpecting a string.");

  // Enumerated values and bytes take "=" only, even where arithmetic is allowed.
  v = ScanOption(MacroOption_COLOR, "=BLUE", true);
  EXPECT_TRUE(v.Ok);
  EXPECT_EQ(v.IValue, 3);
  v = ScanOption(MacroOption_COLOR, "+=3", true);
  EXPECT_FALSE(v.Ok);
  // This differs from the text for arithmetic that is switched off, because here the option itself
  // rules the operator out.
  EXPECT_EQ(v.Message, "Expecting \"=\"");
  v = ScanOption(MacroOption_R, "+=5", true);
  EXPECT_FALSE(v.Ok);
  EXPECT_EQ(v.Message, "Expecting \"=\"");

  // A good number without an operator is still refused, while =x gets past the operator and fails
  // at the number.
  v = ScanOption(MacroOption_I, "5", true);
  EXPECT_FALSE(v.Ok);
  EXPECT_EQ(v.Message, "Missing Assignment Operator");
  v = ScanOption(MacroOption_I, "=x", true);
  EXPECT_FALSE(v.Ok);
  EXPECT_EQ(v.IValue, 0);
  EXPECT_EQ(v.Message, "Invalid assignment for I.\nExpecting an integer value.");
}

TEST(ValueScanTest, PeekMajorCommand) {
  MessageRecorder recorder;
  int32_t number = -1;
  MacroKeywordKind_e kind = InvalidCommandToken;
  // A $ number comes back as an action and an @ number as an option to set.
  EXPECT_TRUE(PeekMajorMacroCommand("$17 6", TestLine, &number, &kind));
  EXPECT_EQ(number, MacroAction_VIEW);
  EXPECT_EQ(kind, ActionCommandToken);
  EXPECT_TRUE(PeekMajorMacroCommand("@327=[1]", TestLine, &number, &kind));
  EXPECT_EQ(number, MacroOption_ACTIVEFIELDZONES);
  EXPECT_EQ(kind, SetValueCommandToken);
  EXPECT_FALSE(PeekMajorMacroCommand("@50=3", TestLine, &number, &kind)); // COLOR is no major
  EXPECT_FALSE(PeekMajorMacroCommand("VIEW", TestLine, &number, &kind));
  // The two refusals above must be silent, so a caller can use this just to look ahead.
  EXPECT_TRUE(recorder.Boxes.empty());
}

} // namespace
