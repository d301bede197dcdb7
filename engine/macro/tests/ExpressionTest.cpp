// The expression evaluator: values, precedence and grouping, relations and
// conditionals, functions and constants, the first-error rule with its exact
// messages, and the nesting limit.
#include "engine/macro/Expression.h"

#include "engine/base/HeapString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Checks the expression evaluator through tables of texts with their expected values or error
// messages. Evaluate runs one text and gathers status, value and message into an Outcome, which
// the tests then compare. The evaluator keeps its error message between calls, so the message has
// to be fetched before the next evaluation. The nesting tests generate their texts, since the
// limit must hold on each recursive path of the grammar and far beyond the deepest text allowed.
struct Outcome {
  int Status;
  double Value;
  std::string Message;
};

Outcome Evaluate(const std::string &text) {
  Outcome outcome{0, 0.0, ""};
  outcome.Status = EvaluateExpression(text.c_str(), &outcome.Value);
  // The message is a heap text that the caller owns; the wrapper frees it. A null result becomes
  // "<NULL>", so it cannot pass for the empty message that success must give.
  UniqueHeapString message(GetExpressionErrorMessage());
  outcome.Message = message ? message.get() : "<NULL>";
  return outcome;
}

// Text nested in Depth pairs of parentheses.
std::string Nested(const std::string &text, int depth) {
  return std::string(depth, '(') + text + std::string(depth, ')');
}

TEST(ExpressionTest, Values) {
  struct Case {
    const char *Text;
    double Value;
  };
  // Some rows tell two readings apart. "(2^3^2)" is 2^9 = 512, not 8^2 = 64. "(-7 % 4)" is -3, so
  // the remainder takes the sign of the dividend. "(1 + (2 > 1) ? 10 : 20)" is 1 + 10 = 11,
  // because the conditional replaces only the operand, while in "(2 * (1 > 2) ? 3 : 4 + 1)" the
  // false branch takes the whole sum, giving 2 * 5 = 10.
  const Case cases[] = {
      {"(2+3*4)", 14},
      {"(-2^2)", -4},
      {"(2^3^2)", 512},
      {"(2**3**2)", 512},
      {"(2^-2^2)", 0.0625}, // the exponent is a unary operand: 2^(-(2^2))
      {"(-2*3)", -6},
      {"(7 % 4)", 3},
      {"(-7 % 4)", -3},
      {"(10-4-3)", 3},
      {"(16/4/2)", 2},
      {"(+3 - -2)", 5},
      {"(1.5e1 + .5 + 2D1 + 1.)", 36.5},
      {"(1E+2 + 1d-1)", 100.1},
      {" ( 1 +\t2\n* 3 ) ", 7},
      {"(pi * 2)", 2 * 3.14159265358979},
      {"(BASEE + Deg + gamma + phi + rad)", 2.71828182845904 + 57.2957795130824 +
                                                0.577215664901533 + 1.61803398874989 +
                                                0.0174532925199433},
      {"(sqrt (16) + ABS(-2))", 6},
      {"(frac(-2.75))", -0.75},
      {"(int(-2.75) + int(2.75))", 0},
      {"(ceil(1.2) + floor(-1.2))", 0},
      {"(max(2, 3) * 10 + min(2, 3))", 32},
      {"(min(4, 4))", 4},
      {"(pow(2, 10))", 1024},
      {"(log(exp(2)) + log10(1000))", 5},
      {"(1 > 0 ? 5 : 6)", 5},
      {"(1 < 0 ? 5 : 6)", 6},
      {"(!(1 > 2) ? 1 : 0)", 1},
      {"(!((1 > 2)) ? 1 : 0)", 1},
      {"((1 > 2) ? 1 : 0)", 0},
      {"(1 >= 1 ? 1 : 0) + (1 <= 0 ? 10 : 20)", 21},
      {"(2 == 2 ? 1 : 0) + (2 != 2 ? 10 : 20)", 21},
      {"(1 > 0 ? 2 > 1 ? 3 : 4 : 5)", 3},
      {"(0 > 1 ? 5 : 0 > 1 ? 6 : 7)", 7},          // a conditional in the false branch nests
      {"(1 > 0 ? 5 : 6 + 100)", 5},                // the false branch takes the sum
      {"(1 + 2 > 2 ? 7 : 8)", 7},                  // arithmetic binds tighter than comparison
      {"(1 == 1 || 1 == 1 && 0 == 1 ? 1 : 0)", 1}, // && binds tighter than ||
      {"(0 == 1 && 1 == 1 || 1 == 1 ? 1 : 0)", 1},
      {"(0 == 1 || 0 == 1 ? 1 : 0)", 0},
      // A parenthesised relation where an operand is needed begins a
      // conditional that stands for the operand.
      {"(1 + (2 > 1) ? 10 : 20)", 11},
      {"(2 * (1 < 2) ? 3 : 4 + 1)", 6},
      {"(2 * (1 > 2) ? 3 : 4 + 1)", 10},
      {"(-(1 < 2) || (1 > 2) ? 3 : 4)", -3},
      {"(sqrt((1 < 2) ? 9 : 16))", 3},
  };
  for (const Case &c : cases) {
    Outcome outcome = Evaluate(c.Text);
    EXPECT_EQ(outcome.Status, 0) << c.Text << ": " << outcome.Message;
    // The tolerance absorbs the rounding of the math functions and of sums such as 100 + 0.1,
    // which have no exact binary form.
    EXPECT_NEAR(outcome.Value, c.Value, 1e-9) << c.Text;
    EXPECT_EQ(outcome.Message, "") << c.Text;
  }
}

TEST(ExpressionTest, Errors) {
  struct Case {
    const char *Text;
    const char *Message;
  };
  // "(2pi)" and "(1e)" are both a number followed by a name. pi is a known constant, so only the
  // missing operator is wrong; e is not, and the failed lookup is reported first. A lone "=", "&"
  // or "|" is quoted together with the character after it, or by itself at the end of the text.
  const Case cases[] = {
      {"", "Expecting an expression."},
      {" \t", "Expecting an expression."},
      {"()", "Syntax error"},
      {"(1 > 0)", "Expecting the conditional operator (? and :) to follow the relation."},
      {"((1 > 0) || (2 > 3))",
       "Expecting the conditional operator (? and :) to follow the relation."},
      {"(!1 > 2 ? 1 : 0)", "Syntax error"},
      {"(!(1) ? 1 : 0)", "Syntax error"},
      {"(1 < 2 < 3 ? 1 : 0)", "Syntax error"},
      {"((1 > 0) + 1)", "Syntax error"},
      {"((1 > 0) ^ 2)", "Syntax error"},
      {"(1 + (1 > 0))", "Syntax error"},
      {"(5 ? 1 : 2)", "Syntax error"},
      {"(1 > 0 ? 1 > 0 : 2)", "Syntax error"},
      {"(1 > 0 && 5 ? 1 : 2)", "Syntax error"},
      {"(sqrt(1 > 0))", "Syntax error"},
      {"(2 3)", "Syntax error"},
      {"(1 $ 2)", "Syntax error"},
      {"(2pi)", "Syntax error"},
      {"(1 <> 2 ? 1 : 0)", "Syntax error"},
      {"(5 / 0)", "Expecting a non-zero denominator."},
      {"(5 % -0)", "Expecting a non-zero denominator."},
      {"(sqrt(-1))", "Input is outside of the sqrt function's valid domain."},
      {"(acos(2))", "Input is outside of the acos function's valid domain."},
      {"(LOG(0))", "Result is outside of the LOG function's valid range."},
      {"(exp(1000))", "Result is outside of the exp function's valid range."},
      {"(pow(0, -1))", "Result is outside of the pow function's valid range."},
      {"((-8)^(1/3))", "Input is outside of the power (i.e. '^' or '**') function's valid domain."},
      {"(10**400)", "Result is outside of the power (i.e. '^' or '**') function's valid range."},
      {"(min(3))", "Function, min, expects two arguments."},
      {"(sqrt(4, 2))", "Function, sqrt, expects one argument."},
      {"(foo(1))", "Function foo is undefined."},
      {"(pi (1))", "Function pi is undefined."},
      {"(x)", "Constant x is undefined."},
      {"(sqrt + 1)", "Constant sqrt is undefined."},
      {"(1e)", "Constant e is undefined."},
      {"(1 =2 ? 1 : 0)", "Expecting \"==\" but found \"=2\" instead."},
      {"(1 > 0 & 2 > 0 ? 1 : 0)", "Expecting \"&&\" but found \"& \" instead."},
      {"(1 > 0 |2 > 0 ? 1 : 0)", "Expecting \"||\" but found \"|2\" instead."},
      {"=", "Expecting \"==\" but found \"=\" instead."},
      // Only the first error is kept, in the order the parse meets them.
      {"(1/0 + x)", "Expecting a non-zero denominator."},
      {"(x + 1/0)", "Constant x is undefined."},
      {"(sqrt(-1) + min(1))", "Input is outside of the sqrt function's valid domain."},
      {"(1/0 1)", "Expecting a non-zero denominator."},
      // Both branches are computed as they are parsed.
      {"(1 > 0 ? 5 : 1/0)", "Expecting a non-zero denominator."},
  };
  for (const Case &c : cases) {
    Outcome outcome = Evaluate(c.Text);
    // Only a nonzero status is required; the message tells the errors apart.
    EXPECT_NE(outcome.Status, 0) << c.Text;
    EXPECT_EQ(outcome.Message, c.Message) << c.Text;
  }
}

TEST(ExpressionTest, ErrorStateIsClearedForEachEvaluation) {
  // Leaves an error behind on purpose. The next evaluation has to clear both status and message,
  // or the first-error rule would keep the old message.
  EXPECT_NE(Evaluate("(1/0)").Status, 0);
  Outcome next = Evaluate("(1)");
  EXPECT_EQ(next.Status, 0);
  EXPECT_EQ(next.Message, "");
  EXPECT_EQ(next.Value, 1);
}

TEST(ExpressionTest, LongNamesAndMessagesAreCut) {
  std::string name(300, 'q');
  Outcome outcome = Evaluate("(" + name + ")");
  EXPECT_NE(outcome.Status, 0);
  // Uncut, the message would have 9 characters of "Constant ", 300 of the name and 14 of " is
  // undefined.", 323 in all; it has to stop at 255.
  EXPECT_EQ(outcome.Message.size(), 255u);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(outcome.Message.rfind("Constant qqq", 0), 0u);
}

TEST(ExpressionTest, LongFlatExpressions) {
  std::string sum = "(1";
  // Adds 99999 terms to the first one. A flat chain must not use up nesting levels, however long
  // it is, and whole numbers of this size add up exactly.
  for (int i = 1; i < 100000; ++i)
    sum += "+1";
  sum += ")";
  Outcome outcome = Evaluate(sum);
  EXPECT_EQ(outcome.Status, 0) << outcome.Message;
  EXPECT_EQ(outcome.Value, 100000);

  // About 1.1e4999, far above the largest double, so the conversion gives infinity. The evaluator
  // still reports success, unlike for the result of a power; the limit of 1e150 is applied by
  // ScanMacroDouble.
  std::string digits = "(" + std::string(5000, '1') + ")";
  outcome = Evaluate(digits);
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_TRUE(std::isinf(outcome.Value)); // a literal is converted as written
}

// Text nested Levels deep along one recursive path of the grammar: the outer
// parentheses and the innermost number take a level each, and every Open
// (closed by Close) one more. Tail follows the nesting inside the outer
// parentheses.
struct NestingPath {
  const char *Name;
  const char *Open;
  const char *Core;
  const char *Close;
  const char *Tail;
};

// Repeats Open and Close levels - 2 times, as two levels are already taken. Four levels of the
// power path give "(1^1^1+6)", and of the parentheses "(((7)))".
std::string Nesting(const NestingPath &path, int levels) {
  std::string text = "(";
  for (int i = 2; i < levels; ++i)
    text += path.Open;
  text += path.Core;
  for (int i = 2; i < levels; ++i)
    text += path.Close;
  return text + path.Tail + ")";
}

TEST(ExpressionTest, NestingLimitOnEveryPath) {
  // Each row is built to give 7 at the permitted depth. The negated relation has 7 in both
  // branches, so the number of negations does not matter. The row of minus signs gives 7 only for
  // an even number of them, so MaxExpressionDepth has to stay even.
  const NestingPath paths[] = {
      {"parentheses", "(", "7", ")", ""},
      {"unary minus", "-", "7", "", ""},
      {"unary plus", "+", "7", "", ""},
      {"chain of powers", "1^", "1", "", "+6"},
      {"function argument", "abs(", "7", ")", ""},
      {"second function argument", "max(1,", "7", ")", ""},
      {"negated relation", "!(", "1>0", ")", "?7:7"},
      {"true branch of a conditional", "1>0?", "7", ":0", ""},
      {"false branch of a conditional", "1<0?0:", "7", "", ""},
      {"conditional standing for an operand", "0+(1>0)?", "7", ":0", ""},
  };
  for (const NestingPath &path : paths) {
    Outcome deepest = Evaluate(Nesting(path, MaxExpressionDepth));
    EXPECT_EQ(deepest.Status, 0) << path.Name << ": " << deepest.Message;
    EXPECT_EQ(deepest.Value, 7) << path.Name;
    // One level too many pins the limit exactly; 20000 levels show that deep input ends in the
    // same message instead of exhausting the call stack.
    for (int levels : {MaxExpressionDepth + 1, 20000}) {
      Outcome outcome = Evaluate(Nesting(path, levels));
      EXPECT_NE(outcome.Status, 0) << path.Name << " at " << levels;
      EXPECT_EQ(outcome.Message, "Yacc stack overflow") << path.Name << " at " << levels;
    }
  }
}

TEST(ExpressionTest, UnbalancedNestingOverflowsFirst) {
  // The first 100000 characters are all opening parentheses. The nesting limit has to stop the
  // parse before the missing operand and closing parentheses are noticed.
  Outcome outcome = Evaluate(Nested("7", 100000).substr(0, 100000));
  EXPECT_NE(outcome.Status, 0);
  EXPECT_EQ(outcome.Message, "Yacc stack overflow");
}

} // namespace
