// The equation language as a user meets it: what equations compute, which
// variable they create, and the reports of equations that cannot be read,
// with the equation and the "@" where reading stopped.
#include "EquationFixture.h"

#include <cmath>
#include <string>

namespace {

using namespace eqntest;

// These tests call the alteration directly through Alter, so the macro and action layers need no
// installing.
class EquationParserTest : public EquationFixture {
protected:
  void SetUp() override {
    EquationFixture::SetUp();
    // X and Y come first because the fixture's 2D frame takes variables 0 and 1 as its axes. A is
    // 1 to 5 and B is 2 to 10 over the five points.
    DefineVars(
        {{"X", FieldDataType_Float, [](int32_t I, int32_t, int32_t) { return I; }},
         {"Y", FieldDataType_Float, [](int32_t, int32_t J, int32_t) { return J; }},
         {"A", FieldDataType_Float, [](int32_t I, int32_t, int32_t) { return I + 1; }},
         {"B", FieldDataType_Double, [](int32_t I, int32_t, int32_t) { return 2 * (I + 1); }}});
    AddZone(5);
    AddZone(5);
  }
};

TEST_F(EquationParserTest, ExpressionsComputeWithTheLanguagesPrecedence) {
  struct Case {
    const char *Equation;
    // Values of the first zone. Powers group from the left, (2**3)**2 = 64, and bind tighter than
    // a unary minus. ">" and "<" give the larger and the smaller operand; "<" goes before "*", so
    // 2 < 5 * 2 is 2*2 = 4. {b}(I-1) finds {B} whatever the case and stays at the first point when
    // I-1 falls below it. The ATAN2 result is rounded to float, as {R} stores it.
    Values Expected;
  } cases[] = {
      {"{R} = 2**3**2", Values(5, 64)},
      {"{R} = -2**2", Values(5, -4)},
      {"{R} = 3 > 5 + 1", Values(5, 6)},
      {"{R} = 2 < 5 * 2", Values(5, 4)},
      {"{R} = 8/4/2", Values(5, 1)},
      {"{R} = 2--3", Values(5, 5)},
      {"{R} = 1 + 2*3**2 - 4", Values(5, 15)},
      // MAX followed by a blank and X is MAXX, the largest X of the frame.
      {"{R} = MAX X", Values(5, 4)},
      {"{R} = MAX(1,2) + MIN (3, {A})", {3, 4, 5, 5, 5}},
      {"{R} = ATAN2(0, -1)", Values(5, double(float(std::acos(-1.0))))},
      {"{R} = {b}(I-1)", {2, 2, 4, 6, 8}},
      {"{R} = {B}(MX) + {B}(MX-1) + {B}(1)", Values(5, 10 + 8 + 2)},
      {"{R} = V3*V4 - SQRT(ABS(-16))", {-2, 4, 14, 28, 46}},
      {"{R} = I + ZONENUM*10 + MAXI", {16, 17, 18, 19, 20}},
      {"{R} = -{A}**2 + SIN(0)", {-1, -4, -9, -16, -25}},
  };
  // The first case creates {R} and the later ones overwrite it, so both branches of naming a
  // variable are used.
  for (const Case &c : cases) {
    EXPECT_EQ(Alter(c.Equation, true), Texts{}) << c.Equation;
    EXPECT_EQ(ValuesOf("R"), c.Expected) << c.Equation;
    // Both zones hold the same data, so their results agree unless ZONENUM is used: times 10, it
    // adds 10 more in the second zone.
    EXPECT_EQ(ValuesOf("R", 1)[0],
              c.Expected[0] +
                  (std::string(c.Equation).find("ZONENUM") != std::string::npos ? 10 : 0))
        << c.Equation;
  }
}

TEST_F(EquationParserTest, TheLeftSideNamesOrCreatesTheVariable) {
  // With four variables V5 is the next one, V6 does not exist.
  EXPECT_EQ(Alter("V6 = V1", false), Texts{WithMarker("Invalid variable number", "V6", " = V1")});
  // Using the next free number creates the variable. The refused V6 before it must not have added
  // one, or V5 would no longer be next.
  EXPECT_EQ(Alter("V5 = V1 + 1", true), Texts{});
  EXPECT_EQ(ValuesOf("V5"), (Values{1, 2, 3, 4, 5}));
  EXPECT_EQ(Alter("{ new one } = 1", true), Texts{});
  // Blanks inside the braces are trimmed from the ends of the name but kept within it.
  EXPECT_EQ(VarNumber("new one"), 5);
  // The frame's X axis variable, on both sides.
  EXPECT_EQ(Alter("X = X*2", true), Texts{});
  EXPECT_EQ(ValuesOf("X"), (Values{0, 2, 4, 6, 8}));
  // Four variables to start with, plus V5 and "new one"; X = X*2 alters an existing one.
  EXPECT_EQ(Frame.DataSet->NumVars, 6);
}

TEST_F(EquationParserTest, EquationsThatCannotBeReadReportWhereReadingStopped) {
  struct Case {
    std::string Equation;
    // An operand that cannot be read often brings a second report, "Missing expression", without a
    // marker. A blank matters before a subscript: {B}(I-1) is read as one, while in {B} (I-1) the
    // parenthesis is taken for part of the expression and an operator is missed.
    Texts Messages;
  } cases[] = {
      {"", {WithMarker("Empty equation", "", "")}},
      {"{R} 1", {WithMarker("Expecting an \"=\" sign", "{R} ", "1")}},
      {"{R = 1", {WithMarker("Invalid variable name, missing \"}\"", "", "{R = 1")}},
      {"{R} = {Nope}",
       {WithMarker("Invalid variable name", "{R} = ", "{Nope}"), "Missing expression"}},
      {"{R} = MINI(1,2)", {WithMarker("Expecting (", "{R} = MIN", "I(1,2)")}},
      {"{R} = XMAX", {WithMarker("Unrecognized Command", "{R} = ", "XMAX"), "Missing expression"}},
      {"{R} = {B} (I-1)", {WithMarker("Expecting an operator", "{R} = {B} (", "I-1)")}},
      {"{A}[2] = 1",
       {WithMarker("Not allowed to specify zone or\nsubscripts on left hand side of equation",
                   "{A}[2] ", "= 1")}},
      {"{R} = DDX(DDY({B}))",
       {WithMarker("Not allowed to take derivatives of derivatives.\nBreak equation up into "
                   "multiple equations",
                   "{R} = DDX(DDY", "({B}))")}},
      {"{R} = {B}[99999999999]",
       {WithMarker("Zone specified not available", "{R} = {B}[99999999999", "]"),
        "Missing expression"}},
      // Past 32 bits the digits do not wrap around to zone 1.
      {"{R} = {B}[4294967297]",
       {WithMarker("Zone specified not available", "{R} = {B}[4294967297", "]"),
        "Missing expression"}},
      {"{R} = {B}[2", {WithMarker("Missing \"]\"", "{R} = {B}[2", ""), "Missing expression"}},
      {"{R} = {B}(J)", {WithMarker("Invalid subscript", "{R} = {B}(", "J)"), "Missing expression"}},
      {"{R} = V0", {WithMarker("Invalid variable number", "{R} = V0", ""), "Missing expression"}},
      {"Z = 1", {WithMarker("Cannot reference Z in equation.  Z is undefined", "Z", " = 1")}},
      {"{R} = U",
       {WithMarker("Cannot reference U in equation.  Vector variables are not available", "{R} = U",
                   ""),
        "Missing expression"}},
      {"{R} = DDZ({B})",
       {WithMarker("Frame must be in 3D to use this function", "{R} = DDZ", "({B})"),
        "Missing expression"}},
      {"{R} = (({B})", {WithMarker("Unbalanced parentheses", "{R} = (({B})", "")}},
      {"{R} = {B})", {WithMarker("Unbalanced parentheses", "{R} = {B}", ")")}},
      {"{R} = {B} +", {"Missing expression"}},
      {"{R} = 2 + +3", {WithMarker("Operator not allowed here", "{R} = 2 + +", "3")}},
      {"{R} = --3", {WithMarker("Operator not allowed here", "{R} = --", "3")}},
      {"{R} = (,1)", {WithMarker("Unexpected \")\" in equation", "{R} = (,", "1)")}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Alter(c.Equation, false), c.Messages) << c.Equation;
    // The equation has to be read to its end before its variable is created. The cases share one
    // data set, so a stray {R} would fail the later ones too.
    EXPECT_EQ(VarNumber("R"), -1) << c.Equation;
  }
}

TEST_F(EquationParserTest, AListHoldsAHundredTokens) {
  // 50 numbers and 49 pluses fit; a unary minus adds four tokens.
  std::string equation = "{R} = 1";
  // Starts at 1 because the text already holds the first number; 49 rounds make 50 ones.
  for (int n = 1; n < 50; ++n)
    equation += "+1";
  EXPECT_EQ(Alter(equation, true), Texts{});
  // The sum of the 50 ones shows that no token was dropped near the limit.
  EXPECT_EQ(ValuesOf("R")[0], 50);
  // The list has 50 + 49 = 99 tokens, and the added plus makes 100, which still fits. The unary
  // minus overflows it, so the marker stands right after the minus.
  const std::string tooLong = equation + "+-1";
  EXPECT_EQ(
      Alter(tooLong, false),
      Texts{WithMarker("Equation has too many operators and/or operands", equation + "+-", "1")});
}

} // namespace
