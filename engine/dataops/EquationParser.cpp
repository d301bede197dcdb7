// The equation parser (see EquationParser.h): the left side, a recursive
// descent over the right side into an infix token list, and the operator
// stack that turns that list into postfix order in place.
#include "engine/dataops/EquationParser.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/dataops/EquationErrors.h"
#include "engine/dataops/EquationLexer.h"
#include "engine/framecore/FrameCore.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// ---- Token list --------------------------------------------------------------------

struct EqnList {
  // The array belongs to the caller and needs EqnTokenListSize slots. The parser fills at most
  // MaxEqnTokens of them, which leaves the last one for the end marker of InfixToPostfix.
  EquationToken_t *Tokens;
  int32_t Count = 0;
};

// The limit counts parentheses, commas and the tokens added for a unary minus, not just what the
// user typed. It also bounds the recursion of the parser, because ParseEqnExpression and
// ParseEqnOperand append a token before they descend again.
Boolean_t AppendEqnToken(EqnList &List, const EquationToken_t &Token) {
  if (List.Count >= MaxEqnTokens) {
    ReportEqnError("Equation has too many operators and/or operands");
    return false;
  }
  List.Tokens[List.Count++] = Token;
  return true;
}

EquationToken_t Punctuation(int32_t Kind) {
  EquationToken_t t;
  t.Kind = Kind;
  return t;
}

EquationToken_t OperatorToken(int32_t Op) {
  EquationToken_t t;
  t.Kind = EqnToken_Operator;
  t.SubKind = Op;
  return t;
}

EquationToken_t NumberToken(double Value) {
  EquationToken_t t;
  t.Kind = EqnToken_Number;
  t.Value = Value;
  return t;
}

// Tests the character directly instead of reading a token. On a mismatch the cursor stays on the
// offending character, past the blanks, so the error marker can point there.
Boolean_t ExpectEqnChar(const char **Cursor, char C) {
  SkipEqnBlanks(Cursor);
  if (**Cursor == C) {
    ++*Cursor;
    return true;
  }
  char message[16];
  std::snprintf(message, sizeof message, "Expecting %c", C);
  ReportEqnError(message);
  return false;
}

// ---- Right side ----------------------------------------------------------------------

Boolean_t ParseEqnExpression(const char **Cursor, EqnList &List, Boolean_t Unary,
                             Boolean_t InDerivative);

// "(" expression ")" after a function, or "(" expression "," expression ")".
Boolean_t ParseFunctionArguments(const char **Cursor, EqnList &List, int32_t Count,
                                 Boolean_t InDerivative) {
  // The parentheses go into the list as well, because the postfix conversion uses them to tell
  // where the arguments begin and end. They are dropped there.
  if (!ExpectEqnChar(Cursor, '(') || !AppendEqnToken(List, Punctuation(EqnToken_LeftParen)))
    return false;
  for (int32_t n = 0; n < Count; ++n) {
    if (n > 0 &&
        (!ExpectEqnChar(Cursor, ',') || !AppendEqnToken(List, Punctuation(EqnToken_Comma))))
      return false;
    if (!ParseEqnExpression(Cursor, List, false, InDerivative))
      return false;
  }
  return ExpectEqnChar(Cursor, ')') && AppendEqnToken(List, Punctuation(EqnToken_RightParen));
}

// operand := function "(" expr ")" | function2 "(" expr "," expr ")"
//          | "(" expr ")" | "-" unary-expr | variable | special | number
Boolean_t ParseEqnOperand(const char **Cursor, EqnList &List, const EquationToken_t &Token,
                          Boolean_t Unary, Boolean_t InDerivative) {
  switch (Token.Kind) {
  case EqnToken_Function:
    // The flag is handed down through nested functions and parentheses, so a derivative is refused
    // at any depth inside another one, as in ddx(sin(ddx(a))).
    return AppendEqnToken(List, Token) &&
           ParseFunctionArguments(Cursor, List, 1, InDerivative || IsDerivativeToken(Token));
  case EqnToken_Function2:
    return AppendEqnToken(List, Token) && ParseFunctionArguments(Cursor, List, 2, InDerivative);
  case EqnToken_LeftParen:
    return AppendEqnToken(List, Token) && ParseEqnExpression(Cursor, List, false, InDerivative) &&
           ExpectEqnChar(Cursor, ')') && AppendEqnToken(List, Punctuation(EqnToken_RightParen));
  case EqnToken_Operator:
    // The unary minus becomes (-1 * operand), where the operand takes any
    // power chain that follows it: -2**2 is -4.
    if (Token.SubKind != EqnOp_Minus || Unary) {
      // A second sign directly after a unary minus ends here too: "--a" is refused, while "a*-b"
      // is accepted because the expression after "*" is not in unary mode.
      ReportEqnError("Operator not allowed here");
      return false;
    }
    // The added parentheses keep the product together when an operator stands before it. "a**-b"
    // becomes a ** ( -1 * b ); without them the power would take only the -1 and give (a ** -1) *
    // b.
    return AppendEqnToken(List, Punctuation(EqnToken_LeftParen)) &&
           AppendEqnToken(List, NumberToken(-1)) &&
           AppendEqnToken(List, OperatorToken(EqnOp_Times)) &&
           ParseEqnExpression(Cursor, List, true, InDerivative) &&
           AppendEqnToken(List, Punctuation(EqnToken_RightParen));
  case EqnToken_Variable:
  case EqnToken_Special:
  case EqnToken_Number:
    return AppendEqnToken(List, Token);
  default:
    // An empty pair "()" passes the parenthesis count and is caught here, where its ")" arrives in
    // place of an operand.
    ReportEqnError("Unexpected \")\" in equation");
    return false;
  }
}

// expr := operand [operator expr]; in unary mode only "**" continues it.
Boolean_t ParseEqnExpression(const char **Cursor, EqnList &List, Boolean_t Unary,
                             Boolean_t InDerivative) {
  // Holds the operand's first token, and is reused for the operator once that operand is in the
  // list.
  EquationToken_t token;
  if (ReadEqnToken(Cursor, &token) != EqnLex::Token) {
    ReportError("Missing expression");
    return false;
  }
  // Tested before the operand is parsed, so the inner derivative is refused before any of it
  // enters the list.
  if (InDerivative && IsDerivativeToken(token)) {
    ReportEqnError("Not allowed to take derivatives of derivatives.\n"
                   "Break equation up into multiple equations");
    return false;
  }
  if (!ParseEqnOperand(Cursor, List, token, Unary, InDerivative))
    return false;
  SkipEqnBlanks(Cursor);
  if (!**Cursor)
    return true;
  // The position is kept so that a token that belongs to the caller can be put back by resetting
  // the cursor.
  const char *before = *Cursor;
  const EqnLex next = ReadEqnToken(Cursor, &token);
  if (next == EqnLex::Failed)
    return false;
  // The closing parenthesis or comma is left for ParseFunctionArguments or the "(" case of
  // ParseEqnOperand, which look for it with ExpectEqnChar.
  if (next == EqnLex::Token &&
      (token.Kind == EqnToken_RightParen || token.Kind == EqnToken_Comma)) {
    *Cursor = before;
    return true;
  }
  if (next != EqnLex::Token || token.Kind != EqnToken_Operator) {
    ReportEqnError("Expecting an operator");
    return false;
  }
  // In "-a+b" the "+" is put back, so the minus closes its parenthesis first and the list becomes
  // ( -1 * a ) + b.
  if (Unary && token.SubKind != EqnOp_Power) {
    *Cursor = before;
    return true;
  }
  // Recursing to the right only lists the tokens in reading order. Precedence and grouping are
  // settled later by InfixToPostfix, which turns a-b-c into a b - c -, that is (a-b)-c.
  return AppendEqnToken(List, token) && ParseEqnExpression(Cursor, List, false, InDerivative);
}

// ---- Postfix conversion --------------------------------------------------------------

Boolean_t IsOperator(const EquationToken_t &Token, int32_t Op) {
  return Token.Kind == EqnToken_Operator && Token.SubKind == Op;
}

// Output and input share Tokens, while operators, functions and "(" wait on Stack. A list has at
// most MaxEqnTokens tokens and each is pushed at most once, so the stack cannot overflow.
struct PostfixState {
  explicit PostfixState(EquationToken_t *List) : Tokens(List) {}
  EquationToken_t *Tokens;
  int32_t Output = 0;
  EquationToken_t Stack[MaxEqnTokens];
  int32_t Top = 0;

  void Emit(const EquationToken_t &Token) { Tokens[Output++] = Token; }
  void Push(const EquationToken_t &Token) { Stack[Top++] = Token; }
  // Moves operators to the output until "(" is on top.
  void PopToParen() {
    while (Top > 0 && Stack[Top - 1].Kind != EqnToken_LeftParen)
      Emit(Stack[--Top]);
  }
};

// Whether the operator or function on top of the stack is complete,
// given the token that follows.
Boolean_t TopIsComplete(const EquationToken_t &Top, const EquationToken_t &Lookahead) {
  // While its arguments are being read, a function lies below its "(" on the stack. It can be on
  // top with a token to follow only after that "(" was dropped, so its arguments are already in
  // the output.
  if (Top.Kind == EqnToken_Function || Top.Kind == EqnToken_Function2)
    return true;
  if (Top.Kind != EqnToken_Operator)
    return false;
  const Boolean_t parenNext = Lookahead.Kind == EqnToken_LeftParen;
  switch (Top.SubKind) {
  // A power is complete even when another power follows, so chains group from the left: 2**3**2 is
  // (2**3)**2 = 64.
  case EqnOp_Power:
    return !parenNext;
  case EqnOp_Times:
  case EqnOp_Divide:
  case EqnOp_Greater:
  case EqnOp_Less:
    return !parenNext && !IsOperator(Lookahead, EqnOp_Power);
  default:
    // Plus and minus wait for another plus or minus, since anything else that binds tighter must
    // go out first. At ")" or "," they are moved out by PopToParen instead.
    return IsOperator(Lookahead, EqnOp_Plus) || IsOperator(Lookahead, EqnOp_Minus);
  }
}

// One operand can complete several operators. In a+b*c-d the "-" after c releases "*" and then
// "+", giving a b c * + d -.
void ReduceEqnOperators(PostfixState &S, const EquationToken_t &Lookahead) {
  while (S.Top > 0 && TopIsComplete(S.Stack[S.Top - 1], Lookahead))
    S.Emit(S.Stack[--S.Top]);
}

// In place: the output never overtakes the token being read. The end
// marker, a "+", sits in the slot after the last token.
int32_t InfixToPostfix(EquationToken_t *Tokens, int32_t Count) {
  // A "+" completes any operator or function that TopIsComplete knows, so the last operand or ")"
  // empties the stack without a special case for the end of the list.
  Tokens[Count] = OperatorToken(EqnOp_Plus);
  PostfixState s(Tokens);
  for (int32_t p = 0; p < Count; ++p) {
    const EquationToken_t token = Tokens[p];
    // Still unread when it is looked at: after token p at most p + 1 tokens have been written, so
    // the output reaches slot p at the furthest.
    const EquationToken_t &lookahead = Tokens[p + 1];
    switch (token.Kind) {
    case EqnToken_Comma:
      // The "(" stays on the stack to bound the second argument. For f(a+b,c) the "+" goes out at
      // the comma, and the result is a b + c f.
      s.PopToParen();
      ReduceEqnOperators(s, lookahead);
      break;
    case EqnToken_RightParen:
      s.PopToParen();
      if (s.Top > 0)
        --s.Top;
      // With the "(" gone, the function or operator before it may now be complete: in a*(b+c) the
      // "*" goes out here, giving a b c + *.
      ReduceEqnOperators(s, lookahead);
      break;
    case EqnToken_Function:
    case EqnToken_Function2:
    case EqnToken_Operator:
    case EqnToken_LeftParen:
      s.Push(token);
      break;
    default:
      s.Emit(token);
      ReduceEqnOperators(s, lookahead);
      break;
    }
  }
  ReduceEqnOperators(s, Tokens[Count]);
  return s.Output;
}

// ---- Left side -----------------------------------------------------------------------

// Each "(" counts up and each ")" down; the cursor goes to the ")" that
// drops the count below zero, or to the end when it does not end at zero.
Boolean_t CheckEqnParentheses(const char **Cursor) {
  int32_t depth = 0;
  const char *c = *Cursor;
  for (; *c; ++c) {
    depth += *c == '(' ? 1 : *c == ')' ? -1 : 0;
    if (depth < 0)
      break;
  }
  // A ")" too many leaves -1 and a missing one leaves a positive depth. The cursor moves only in
  // those cases, so parsing otherwise starts right after the "=".
  if (depth == 0)
    return true;
  *Cursor = c;
  ReportEqnError("Unbalanced parentheses");
  return false;
}

// "{name}" naming no variable, or "V<n>" with n one above the number of
// variables: the name of the variable to create; the cursor moves past it.
// NULL (nothing moved) when the left side names an existing variable.
char *NewVariableName(const char **Cursor, Boolean_t *Failed) {
  const DataSet_s *dataSet = CurFrame->DataSet;
  const char *c = *Cursor;
  if (*c == '{') {
    const char *start = c + 1;
    while (IsEqnBlank(*start))
      ++start;
    const char *end = std::strchr(start, '}');
    if (!end) {
      ReportEqnError("Invalid variable name, missing \"}\"");
      *Failed = true;
      return nullptr;
    }
    std::string name(start, end);
    // The name is known, so nothing is created; the cursor still stands on the "{" and
    // ParseLeftVariable reads the reference through the lexer.
    if (FindEqnVarByName(name.c_str()) >= 0)
      return nullptr;
    char *text = static_cast<char *>(std::malloc(name.size() + 1));
    if (!text) {
      *Failed = true;
      return nullptr;
    }
    std::memcpy(text, name.c_str(), name.size() + 1);
    TrimAndTruncate(text, MaxZoneVarNameLength);
    *Cursor = end + 1;
    return text;
  }
  if ((*c != 'V' && *c != 'v') || !std::isdigit(static_cast<unsigned char>(c[1])))
    return nullptr;
  int32_t n = 0;
  ++c;
  // Stopping once n exceeds the number of variables keeps a long run of digits from overflowing.
  // With 12 variables, "V13" reads 1, then 13, and names a new variable; "V7" stays 7 and is left
  // to the lexer.
  while (std::isdigit(static_cast<unsigned char>(*c)) && n <= dataSet->NumVars)
    n = n * 10 + (*c++ - '0');
  if (n != dataSet->NumVars + 1)
    return nullptr;
  char text[16];
  // The name is built from the number, so "v13" also creates "V13".
  std::snprintf(text, sizeof text, "V%d", int(n));
  *Cursor = c;
  return strdup(text);
}

// An existing variable on the left: one variable token without subscripts.
Boolean_t ParseLeftVariable(const char **Cursor, int16_t *LeftVar) {
  EquationToken_t token;
  Boolean_t subscripted = false;
  const EqnLex read = ReadEqnToken(Cursor, &token, &subscripted);
  if (read == EqnLex::Failed)
    return false;
  if (read == EqnLex::End || token.Kind != EqnToken_Variable) {
    ReportEqnError("Invalid variable on left-hand side");
    return false;
  }
  // Only the variable's number is handed back, so a zone or index subscript would be lost without
  // notice if it were accepted.
  if (subscripted) {
    ReportEqnError("Not allowed to specify zone or\nsubscripts on left hand side of equation");
    return false;
  }
  *LeftVar = token.Var;
  return true;
}

Boolean_t ParseEquationLeftSide(const char **Cursor, int16_t *LeftVar, char **NewName) {
  Boolean_t failed = false;
  *NewName = NewVariableName(Cursor, &failed);
  if (failed)
    return false;
  if (!*NewName)
    return ParseLeftVariable(Cursor, LeftVar);
  if (CurFrame->DataSet->NumVars >= MaxDataSetVars - 1) {
    ReportEqnError("Cannot create any more variables");
    return false;
  }
  return true;
}

} // namespace

// The range test relies on the derivatives being numbered without gaps from EqnFn_DDX to
// EqnFn_D2DJK. The kind has to be tested too, because special values use the numbers 15 to 22 as
// well.
Boolean_t IsDerivativeToken(const EquationToken_t &Token) {
  return Token.Kind == EqnToken_Function && Token.SubKind >= EqnFn_DDX &&
         Token.SubKind <= EqnFn_D2DJK;
}

Boolean_t ParseEquation(const char **Cursor, int16_t *NumTokens, EquationToken_t *Tokens,
                        int16_t *LeftVar, char **NewName) {
  *NewName = nullptr;
  *LeftVar = -1;
  *NumTokens = 0;
  if (!*Cursor || !**Cursor) {
    ReportEqnError("Empty equation");
    return false;
  }
  SkipEqnBlanks(Cursor);
  if (!ParseEquationLeftSide(Cursor, LeftVar, NewName))
    return false;
  SkipEqnBlanks(Cursor);
  if (**Cursor != '=') {
    ReportEqnError("Expecting an \"=\" sign");
    return false;
  }
  ++*Cursor;
  // Must come before the expression is parsed: ParseEqnExpression puts back a ")" and reports
  // success, so a stray one at the outer level would end the equation unnoticed.
  if (!CheckEqnParentheses(Cursor))
    return false;
  EqnList list{Tokens};
  if (!ParseEqnExpression(Cursor, list, false, false))
    return false;
  *NumTokens = static_cast<int16_t>(InfixToPostfix(Tokens, list.Count));
  return true;
}
