// Single-value arithmetic of the equation language (see
// EquationArithmetic.h). Results beyond plus or minus 1e150 are not failures
// here: they are clamped when stored.
#include "engine/dataops/EquationArithmetic.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/ValueLimits.h"
#include "engine/dataops/EquationErrors.h"
#include "engine/dataops/EquationTokens.h"

#include <cmath>
#include <string>

namespace {

// Computes the equation language's operators and one- and two-argument functions on single
// doubles. A private helper picks the operator and hands back a message or NULL; the reporting
// entry passes that message on, while the quiet one only turns it into FALSE. The function pair
// works the same way round, with the reporting form calling the quiet one first. Powers have their
// own routine, because the sign of the base decides whether an out-of-range result is clamped or
// fails.
constexpr double EqnHuge = 1e150;
constexpr double EqnTiny = 1e-150;

constexpr const char *FunctionNames[] = {
    "LOG10", "ABS",   "SIN",  "COS",  "TAN", "RAND",  "ROUND", "TRUNC", "ASIN",  "ACOS",  "ATAN",
    "EXP",   "LN",    "SQRT", "SIGN", "DDX", "DDY",   "DDZ",   "D2DX2", "D2DY2", "D2DZ2", "D2DXY",
    "D2DYZ", "D2DXZ", "DDI",  "DDJ",  "DDK", "D2DI2", "D2DJ2", "D2DK2", "D2DIJ", "D2DIK", "D2DJK"};
// Names are looked up by enum value, so their order must follow the enum; this checks only the
// count, not the order.
static_assert(std::size(FunctionNames) == EqnFn_D2DJK + 1, "one name per function");

constexpr const char *NegativeBase = "Attempt to raise negative value to non-integer power";
constexpr const char *PowerOverflow = "Overflow or underflow in Power operation";
constexpr const char *DivideFailure = "Overflow or underflow in Divide operation";
constexpr const char *InvalidToken = "Internal Error: Processing invalid token";

void ReportBadArg(int32_t Function) {
  ReportEqnError((std::string("Bad Arg to ") + EqnFunctionName(Function)).c_str());
}

// A negative base to a whole power below 200 by repeated products.
double NegativeWholePower(double A, double B, const char **Message) {
  const int32_t n = static_cast<int32_t>(std::fabs(B));
  double r = A;
  for (int32_t m = 1; m < n; ++m) {
    r *= A;
    const double size = std::fabs(r);
    // Every product is checked, so the reciprocal below stays finite. With A = -10 and B = -3, r
    // goes -10, 100, -1000 and the result is -0.001.
    if (size < EqnTiny || size > EqnHuge) {
      *Message = PowerOverflow;
      return 0;
    }
  }
  return B < 0 ? 1 / r : r;
}

} // namespace

double EqnPower(double A, double B, const char **Message) {
  *Message = nullptr;
  if (A > 0) {
    // The decimal exponent of the result is tested before pow runs. 10 ** 200 gives t = 200 and
    // returns 1e150 with no message, unlike a negative base, which fails when out of range.
    const double t = std::log10(A) * B;
    if (t > 150)
      return EqnHuge;
    if (t < -150)
      return EqnTiny;
    return B == 2 ? A * A : std::pow(A, B);
  }
  // Zero to a zero or negative power fails; only a positive exponent gives 0.
  if (A == 0) {
    if (B > 0)
      return 0;
    *Message = PowerOverflow;
    return 0;
  }
  // Must come before the repeated products, which start from A and would return A for an exponent
  // of 0.
  if (B == 0)
    return 1;
  if (std::fabs(B) < 200 && B == std::trunc(B))
    return NegativeWholePower(A, B, Message);
  *Message = std::fabs(B) >= 100 ? PowerOverflow : NegativeBase;
  return 0;
}

namespace {

// A op B; the message of a failure, NULL when it succeeded.
const char *EqnBinaryOpFailure(int32_t Op, double A, double B, double *Result) {
  switch (Op) {
  case EqnOp_Plus:
    *Result = A + B;
    return nullptr;
  case EqnOp_Minus:
    *Result = A - B;
    return nullptr;
  case EqnOp_Times:
    *Result = A * B;
    return nullptr;
  case EqnOp_Divide:
    // Returns before *Result is written, so callers may read the result only after success.
    if (B == 0)
      return DivideFailure;
    *Result = A / B;
    return nullptr;
  case EqnOp_Greater:
    *Result = A > B ? A : B;
    return nullptr;
  case EqnOp_Less:
    *Result = A < B ? A : B;
    return nullptr;
  case EqnOp_Power: {
    const char *message = nullptr;
    *Result = EqnPower(A, B, &message);
    return message;
  }
  default:
    return InvalidToken;
  }
}

} // namespace

Boolean_t EqnBinaryOp(int32_t Op, double A, double B, double *Result) {
  const char *message = EqnBinaryOpFailure(Op, A, B, Result);
  if (message)
    ReportEqnError(message);
  return !message;
}

Boolean_t EqnBinaryOpQuiet(int32_t Op, double A, double B, double *Result) {
  return !EqnBinaryOpFailure(Op, A, B, Result);
}

Boolean_t EqnFunctionOfOneQuiet(int32_t Function, double X, double *Result) {
  Boolean_t ok = true;
  switch (Function) {
  case EqnFn_Log10:
    ok = X > 0;
    *Result = ok ? std::log10(X) : 0;
    break;
  case EqnFn_Abs:
    *Result = std::fabs(X);
    break;
  case EqnFn_Sin:
    *Result = std::sin(X);
    break;
  case EqnFn_Cos:
    *Result = std::cos(X);
    break;
  case EqnFn_Tan:
    *Result = std::tan(X);
    break;
  case EqnFn_Rand:
    *Result = X * PseudoRandom();
    break;
  // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3. The bounds keep the result within
  // 32-bit integer range.
  case EqnFn_Round:
    *Result = X > 2147483645.0    ? 2147483646.0
              : X < -2147483646.0 ? -2147483646.0
              : X <= 0            ? std::trunc(X - 0.5)
                                  : std::trunc(X + 0.5);
    break;
  case EqnFn_Trunc:
    *Result = X > 2147483646.0 ? 2147483646.0 : X < -2147483646.0 ? -2147483646.0 : std::trunc(X);
    break;
  case EqnFn_Asin:
  case EqnFn_Acos:
    ok = std::fabs(X) <= 1;
    *Result = !ok ? 0 : Function == EqnFn_Asin ? std::asin(X) : std::acos(X);
    break;
  case EqnFn_Atan:
    *Result = std::atan(X);
    break;
  case EqnFn_Exp:
    // Fails on both sides, so EXP(-400) is an error rather than 0; e ** 345 is just under 1e150.
    ok = std::fabs(X) < 345;
    *Result = !ok ? 0 : X == 0 ? 1 : std::exp(X);
    break;
  case EqnFn_Log:
    ok = X > 0;
    *Result = ok ? std::log(X) : 0;
    break;
  case EqnFn_Sqrt:
    ok = X >= 0;
    *Result = !ok ? 0 : X == 0 ? 0 : std::sqrt(X);
    break;
  // Zero counts as positive and gives 1.
  case EqnFn_Sign:
    *Result = X < 0 ? -1 : 1;
    break;
  default:
    *Result = 0;
    return false;
  }
  return ok;
}

Boolean_t EqnFunctionOfOne(int32_t Function, double X, double *Result) {
  if (EqnFunctionOfOneQuiet(Function, X, Result))
    return true;
  // Only the functions ahead of DDX in the enum can have a bad argument here; derivatives and
  // unknown values are reported as an invalid token.
  if (Function >= 0 && Function < EqnFn_DDX)
    ReportBadArg(Function);
  else
    ReportEqnError(InvalidToken);
  return false;
}

double EqnFunctionOfTwo(int32_t Function, double A, double B) {
  switch (Function) {
  case EqnFn2_Min:
    return A < B ? A : B;
  case EqnFn2_Max:
    return A > B ? A : B;
  default:
    return std::atan2(A, B);
  }
}

const char *EqnFunctionName(int32_t Function) {
  return Function >= 0 && Function <= EqnFn_D2DJK ? FunctionNames[Function] : "?";
}
