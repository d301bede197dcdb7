// The expression evaluator: a lexer and a recursive-descent parser that
// computes while it parses, so the actions (and their errors) happen in the
// order an operator-precedence parser would reduce them. Relations are truth
// values that can only feed a conditional or a logical connective; a value
// is never made from a relation without "?" and ":".
#include "engine/macro/Expression.h"

#include "engine/base/HeapString.h"
#include "engine/base/TextScan.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

// The domain and range checks read errno after each call into the math
// library; a build that turns that off (-fno-math-errno, -ffast-math) would
// lose them silently.
static_assert(math_errhandling & MATH_ERRNO, "the evaluator needs errno from the math library");

namespace {

constexpr size_t MaxNameLength = 255;
constexpr size_t MaxMessageLength = 255;

// The first error of the current evaluation.
char ErrorMessage[MaxMessageLength + 1];
bool ErrorRecorded = false;

__attribute__((format(printf, 1, 2))) void RecordError(const char *Format, ...) {
  if (ErrorRecorded)
    return;
  ErrorRecorded = true;
  va_list args;
  va_start(args, Format);
  std::vsnprintf(ErrorMessage, sizeof ErrorMessage, Format, args);
  va_end(args);
}

void ClearError() {
  ErrorRecorded = false;
  ErrorMessage[0] = '\0';
}

struct NamedConstant {
  const char *Name;
  double Value;
};

// The values as stored, not the full double precision of the constants.
constexpr NamedConstant Constants[] = {
    {"BASEe", 2.71828182845904}, {"DEG", 57.2957795130824}, {"GAMMA", 0.577215664901533},
    {"PHI", 1.61803398874989},   {"PI", 3.14159265358979},  {"RAD", 0.0174532925199433},
};

struct Function1 {
  const char *Name;
  double (*Compute)(double);
};

struct Function2 {
  const char *Name;
  double (*Compute)(double, double);
};

constexpr Function1 OneArgumentFunctions[] = {
    {"abs", [](double X) { return std::fabs(X); }},
    {"acos", [](double X) { return std::acos(X); }},
    {"asin", [](double X) { return std::asin(X); }},
    {"atan", [](double X) { return std::atan(X); }},
    {"ceil", [](double X) { return std::ceil(X); }},
    {"cos", [](double X) { return std::cos(X); }},
    {"cosh", [](double X) { return std::cosh(X); }},
    {"exp", [](double X) { return std::exp(X); }},
    {"floor", [](double X) { return std::floor(X); }},
    {"frac",
     [](double X) {
       double whole;
       return std::modf(X, &whole);
     }},
    {"int", [](double X) { return std::trunc(X); }},
    {"log", [](double X) { return std::log(X); }},
    {"log10", [](double X) { return std::log10(X); }},
    {"sin", [](double X) { return std::sin(X); }},
    {"sinh", [](double X) { return std::sinh(X); }},
    {"sqrt", [](double X) { return std::sqrt(X); }},
    {"tan", [](double X) { return std::tan(X); }},
    {"tanh", [](double X) { return std::tanh(X); }},
};

constexpr Function2 TwoArgumentFunctions[] = {
    {"atan2", [](double Y, double X) { return std::atan2(Y, X); }},
    {"max", [](double A, double B) { return A > B ? A : B; }},
    {"min", [](double A, double B) { return A >= B ? B : A; }},
    {"pow", [](double A, double B) { return std::pow(A, B); }},
};

// The entry of Table whose name is Name, ignoring case; NULL when none is.
template <class Entry, size_t N>
const Entry *FindNamed(const Entry (&Table)[N], const std::string &Name) {
  for (const Entry &entry : Table)
    if (ustrcmp(entry.Name, Name.c_str()) == 0)
      return &entry;
  return nullptr;
}

bool IsFunctionName(const std::string &Name) {
  return FindNamed(OneArgumentFunctions, Name) || FindNamed(TwoArgumentFunctions, Name);
}

// Reports a domain or range error that the math library signalled through
// errno since the caller cleared it.
void CheckMathError(const char *What) {
  if (errno == EDOM)
    RecordError("Input is outside of the %s function's valid domain.", What);
  else if (errno == ERANGE)
    RecordError("Result is outside of the %s function's valid range.", What);
}

enum class Tok {
  End,
  Number,
  Function,
  Constant,
  Or,
  And,
  Gt,
  Ge,
  Lt,
  Le,
  Eq,
  Ne,
  Not,
  Power,
  LParen,
  RParen,
  Plus,
  Minus,
  Times,
  Divide,
  Remainder,
  Question,
  Colon,
  Comma,
  Invalid // a character no token starts with
};

struct Token {
  Tok Kind = Tok::End;
  double Number = 0.0; // NUMBER and CONSTANT
  std::string Name;    // FUNCTION (as written, at most MaxNameLength characters)
};

bool IsSeparator(char C) {
  return C == ' ' || C == '\t' || C == '\n';
}

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

bool IsNameStart(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}

bool IsNameChar(char C) {
  return IsNameStart(C) || IsDigit(C);
}

bool IsExponentLetter(char C) {
  return C == 'E' || C == 'e' || C == 'D' || C == 'd';
}

// Splits the text into tokens. An undefined name records its error and ends
// the token stream there.
class Lexer {
public:
  explicit Lexer(const char *Text) : P(Text) {}

  Token Next() {
    if (Ended)
      return {};
    while (IsSeparator(*P))
      ++P;
    if (*P == '\0')
      return {};
    if (IsDigit(*P) || (P[0] == '.' && IsDigit(P[1])))
      return ReadNumber();
    if (IsNameStart(*P))
      return ReadName();
    return ReadOperator();
  }

private:
  Token Simple(Tok Kind, int Length) {
    P += Length;
    Token token;
    token.Kind = Kind;
    return token;
  }

  // number := digit* ['.' digit*] [(E|e|D|d) [+|-] digit+], with a digit in
  // the mantissa; a D exponent counts like an E exponent.
  Token ReadNumber() {
    const char *start = P;
    while (IsDigit(*P))
      ++P;
    if (*P == '.')
      for (++P; IsDigit(*P); ++P) {
      }
    if (IsExponentLetter(P[0])) {
      const char *digits = P + 1;
      if (*digits == '+' || *digits == '-')
        ++digits;
      if (IsDigit(*digits))
        for (P = digits; IsDigit(*P); ++P) {
        }
    }
    std::string text(start, P);
    for (char &c : text)
      if (c == 'D' || c == 'd')
        c = 'E';
    Token token;
    token.Kind = Tok::Number;
    token.Number = std::strtod(text.c_str(), nullptr);
    return token;
  }

  // A name followed by "(" (blanks may come between) is a function, any
  // other name a constant.
  Token ReadName() {
    const char *start = P;
    while (IsNameChar(*P))
      ++P;
    std::string name(start, std::min(static_cast<size_t>(P - start), MaxNameLength));
    const char *after = P;
    while (IsSeparator(*after))
      ++after;
    Token token;
    token.Name = name;
    if (*after == '(') {
      if (IsFunctionName(name)) {
        token.Kind = Tok::Function;
        return token;
      }
      RecordError("Function %s is undefined.", name.c_str());
      Ended = true;
      return {};
    }
    if (const NamedConstant *constant = FindNamed(Constants, name)) {
      token.Kind = Tok::Constant;
      token.Number = constant->Value;
      return token;
    }
    RecordError("Constant %s is undefined.", name.c_str());
    Ended = true;
    return {};
  }

  // A doubled operator written single ("=", "&", "|") records its error and
  // reads as the operator that was meant.
  Token Doubled(const char *Meant, Tok Kind) {
    if (P[1] == Meant[1])
      return Simple(Kind, 2);
    if (P[1] == '\0')
      RecordError("Expecting \"%s\" but found \"%c\" instead.", Meant, P[0]);
    else
      RecordError("Expecting \"%s\" but found \"%c%c\" instead.", Meant, P[0], P[1]);
    return Simple(Kind, 1);
  }

  Token ReadOperator() {
    switch (*P) {
    case '|':
      return Doubled("||", Tok::Or);
    case '&':
      return Doubled("&&", Tok::And);
    case '=':
      return Doubled("==", Tok::Eq);
    case '>':
      return P[1] == '=' ? Simple(Tok::Ge, 2) : Simple(Tok::Gt, 1);
    case '<':
      return P[1] == '=' ? Simple(Tok::Le, 2) : Simple(Tok::Lt, 1);
    case '!':
      return P[1] == '=' ? Simple(Tok::Ne, 2) : Simple(Tok::Not, 1);
    case '^':
      return Simple(Tok::Power, 1);
    case '*':
      return P[1] == '*' ? Simple(Tok::Power, 2) : Simple(Tok::Times, 1);
    case '(':
      return Simple(Tok::LParen, 1);
    case ')':
      return Simple(Tok::RParen, 1);
    case '+':
      return Simple(Tok::Plus, 1);
    case '-':
      return Simple(Tok::Minus, 1);
    case '/':
      return Simple(Tok::Divide, 1);
    case '%':
      return Simple(Tok::Remainder, 1);
    case '?':
      return Simple(Tok::Question, 1);
    case ':':
      return Simple(Tok::Colon, 1);
    case ',':
      return Simple(Tok::Comma, 1);
    default:
      return Simple(Tok::Invalid, 1);
    }
  }

  const char *P;
  bool Ended = false;
};

// Thrown to abandon the evaluation after a syntax error or stack overflow.
struct StopEvaluation {};

// A parsed operand: an arithmetic value, or the truth value of a relation.
struct Term {
  bool IsRelation;
  double Number;
  int Truth;
};

Term Value(double Number) {
  return {false, Number, 0};
}

Term Relation(bool Truth) {
  return {true, 0.0, Truth ? 1 : 0};
}

bool IsComparison(Tok Kind) {
  return Kind == Tok::Gt || Kind == Tok::Ge || Kind == Tok::Lt || Kind == Tok::Le ||
         Kind == Tok::Eq || Kind == Tok::Ne;
}

bool Compare(Tok Op, double A, double B) {
  switch (Op) {
  case Tok::Gt:
    return A > B;
  case Tok::Ge:
    return A >= B;
  case Tok::Lt:
    return A < B;
  case Tok::Le:
    return A <= B;
  case Tok::Eq:
    return A == B;
  default:
    return A != B;
  }
}

// Precedence, loosest first: "? :" (right), "||", "&&" (left), the six
// comparisons (not chained), "+ -", "* / %" (left), unary signs, power
// (right). A token is read only when the parser needs to look at it, so a
// lexical error is recorded exactly when the next token matters.
class Parser {
public:
  explicit Parser(const char *Text) : Lex(Text) {}

  // top: empty | relation | expression
  void ParseTop(double *Result) {
    if (Peek() == Tok::End) {
      RecordError("Expecting an expression.");
      return;
    }
    Term top = ParseConditional();
    if (Peek() != Tok::End)
      SyntaxError();
    if (top.IsRelation)
      RecordError("Expecting the conditional operator (? and :) to follow the relation.");
    else
      *Result = top.Number;
  }

private:
  Tok Peek() {
    if (!Ahead)
      Ahead = Lex.Next();
    return Ahead->Kind;
  }

  Token Take() {
    Peek();
    Token token = std::move(*Ahead);
    Ahead.reset();
    return token;
  }

  void Expect(Tok Kind) {
    if (Peek() != Kind)
      SyntaxError();
    Take();
  }

  [[noreturn]] void SyntaxError() {
    RecordError("Syntax error");
    throw StopEvaluation{};
  }

  // Every way back into the grammar passes through ParseUnary (parentheses,
  // signs, exponents, function arguments) or FinishConditional (the branches
  // of a conditional), and each holds a level while it parses, so the depth
  // bounds the recursion.
  struct DepthGuard {
    explicit DepthGuard(int &Depth) : Depth(Depth) {
      if (++Depth > MaxExpressionDepth) {
        RecordError("Yacc stack overflow");
        throw StopEvaluation{};
      }
    }
    ~DepthGuard() { --Depth; }
    int &Depth;
  };

  // expression: relation "?" expression ":" expression
  Term ParseConditional() {
    Term condition = ParseOr();
    if (Peek() != Tok::Question)
      return condition;
    if (!condition.IsRelation)
      SyntaxError();
    Take();
    return FinishConditional(condition.Truth);
  }

  // The branches after "?". Both are computed, as the parse passes through
  // them; the relation picks one.
  Term FinishConditional(int Truth) {
    DepthGuard guard(Depth);
    double whenTrue = Operand(ParseConditional());
    Expect(Tok::Colon);
    double whenFalse = Operand(ParseConditional());
    return Value(Truth ? whenTrue : whenFalse);
  }

  // An operand of "?", ":" or a function must be a value, not a relation.
  double Operand(const Term &T) {
    if (T.IsRelation)
      SyntaxError();
    return T.Number;
  }

  // A relation met where an arithmetic operator needs its operand can only
  // begin a conditional, which then stands for the operand:
  // expression: relation "?" expression ":" expression
  double ValueOf(const Term &T) {
    if (!T.IsRelation)
      return T.Number;
    Term condition = ContinueOr(ContinueAnd(T));
    if (Peek() != Tok::Question)
      SyntaxError();
    Take();
    return FinishConditional(condition.Truth).Number;
  }

  // relation: relation OR relation
  Term ParseOr() { return ContinueOr(ParseAnd()); }

  Term ContinueOr(Term Left) {
    while (Peek() == Tok::Or) {
      if (!Left.IsRelation)
        SyntaxError();
      Take();
      Term right = ParseAnd();
      if (!right.IsRelation)
        SyntaxError();
      Left = Relation(Left.Truth != 0 || right.Truth != 0);
    }
    return Left;
  }

  // relation: relation AND relation
  Term ParseAnd() { return ContinueAnd(ParseComparison()); }

  Term ContinueAnd(Term Left) {
    while (Peek() == Tok::And) {
      if (!Left.IsRelation)
        SyntaxError();
      Take();
      Term right = ParseComparison();
      if (!right.IsRelation)
        SyntaxError();
      Left = Relation(Left.Truth != 0 && right.Truth != 0);
    }
    return Left;
  }

  // relation: expression (GT | GE | LT | LE | EQ | NE) expression
  Term ParseComparison() {
    Term left = ParseAdditive();
    if (!IsComparison(Peek()))
      return left;
    if (left.IsRelation)
      SyntaxError();
    Tok op = Take().Kind;
    double right = ValueOf(ParseAdditive());
    if (IsComparison(Peek()))
      SyntaxError();
    return Relation(Compare(op, left.Number, right));
  }

  // expression: expression ("+" | "-") expression
  Term ParseAdditive() {
    Term left = ParseMultiplicative();
    while (Peek() == Tok::Plus || Peek() == Tok::Minus) {
      if (left.IsRelation)
        SyntaxError();
      Tok op = Take().Kind;
      double right = ValueOf(ParseMultiplicative());
      left = Value(op == Tok::Plus ? left.Number + right : left.Number - right);
    }
    return left;
  }

  // expression: expression ("*" | "/" | "%") expression
  Term ParseMultiplicative() {
    Term left = ParseUnary();
    while (Peek() == Tok::Times || Peek() == Tok::Divide || Peek() == Tok::Remainder) {
      if (left.IsRelation)
        SyntaxError();
      Tok op = Take().Kind;
      double right = ValueOf(ParseUnary());
      left = Value(Multiply(op, left.Number, right));
    }
    return left;
  }

  static double Multiply(Tok Op, double A, double B) {
    if (Op == Tok::Times)
      return A * B;
    if (B == 0.0) {
      RecordError("Expecting a non-zero denominator.");
      return 0.0;
    }
    return Op == Tok::Divide ? A / B : std::fmod(A, B);
  }

  // expression: "-" expression | "+" expression
  Term ParseUnary() {
    DepthGuard guard(Depth);
    if (Peek() != Tok::Minus && Peek() != Tok::Plus)
      return ParsePower();
    Tok sign = Take().Kind;
    double operand = ValueOf(ParseUnary());
    return Value(sign == Tok::Minus ? -operand : operand);
  }

  // expression: expression POWER expression
  // The exponent is a unary operand, so 2^-2^2 is 2^(-(2^2)) and -2^2 is
  // -(2^2).
  Term ParsePower() {
    Term base = ParsePrimary();
    if (Peek() != Tok::Power)
      return base;
    if (base.IsRelation)
      SyntaxError();
    Take();
    double exponent = ValueOf(ParseUnary());
    errno = 0;
    double result = std::pow(base.Number, exponent);
    CheckMathError("power (i.e. '^' or '**')");
    return Value(result);
  }

  // expression: "(" expression ")" | NUMBER | CONSTANT | FUNCTION "(" ... ")"
  // relation: "(" relation ")" | NOT "(" relation ")"
  Term ParsePrimary() {
    switch (Peek()) {
    case Tok::LParen: {
      Take();
      Term inner = ParseConditional();
      Expect(Tok::RParen);
      return inner;
    }
    case Tok::Number:
    case Tok::Constant:
      return Value(Take().Number);
    case Tok::Function:
      return ParseCall();
    case Tok::Not: {
      Take();
      Expect(Tok::LParen);
      Term inner = ParseConditional();
      if (!inner.IsRelation)
        SyntaxError();
      Expect(Tok::RParen);
      return Relation(inner.Truth == 0);
    }
    default:
      SyntaxError();
    }
  }

  // expression: FUNCTION "(" expression ")"
  //           | FUNCTION "(" expression "," expression ")"
  Term ParseCall() {
    std::string name = Take().Name;
    Expect(Tok::LParen);
    double first = Operand(ParseConditional());
    if (Peek() == Tok::Comma) {
      Take();
      double second = Operand(ParseConditional());
      Expect(Tok::RParen);
      return Value(Call(name, first, second));
    }
    Expect(Tok::RParen);
    return Value(Call(name, first));
  }

  static double Call(const std::string &Name, double X) {
    const Function1 *function = FindNamed(OneArgumentFunctions, Name);
    if (!function) {
      RecordError("Function, %s, expects two arguments.", Name.c_str());
      return 0.0;
    }
    errno = 0;
    double result = function->Compute(X);
    CheckMathError(Name.c_str());
    return result;
  }

  static double Call(const std::string &Name, double X, double Y) {
    const Function2 *function = FindNamed(TwoArgumentFunctions, Name);
    if (!function) {
      RecordError("Function, %s, expects one argument.", Name.c_str());
      return 0.0;
    }
    errno = 0;
    double result = function->Compute(X, Y);
    CheckMathError(Name.c_str());
    return result;
  }

  Lexer Lex;
  std::optional<Token> Ahead;
  int Depth = 0;
};

} // namespace

int EvaluateExpression(const char *Text, double *Value) {
  ClearError();
  *Value = 0.0;
  Parser parser(Text ? Text : "");
  try {
    parser.ParseTop(Value);
  } catch (const StopEvaluation &) {
  }
  return ErrorRecorded ? 1 : 0;
}

char *GetExpressionErrorMessage() {
  return DupString(ErrorMessage);
}
