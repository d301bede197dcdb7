// Evaluation of a compiled equation over one zone (see EquationEvaluator.h).
// The postfix list is walked with a stack of tokens; operations on two
// numbers are folded to one number. Two ways of walking:
//
// - In blocks (the usual way): the ranges are cut into blocks of points
//   that lie within EqnBlockSpan array positions, and the whole list is
//   applied to one block before the next, its intermediate values in one
//   small scratch set that every block reuses, the last token writing into
//   the zone's result. A failing point is not reported here: the zone is
//   then walked again token by token, which finds and reports the failure
//   that comes first in the list's order.
// - Token by token: every operator and function is applied to all points
//   of the ranges before the next token is taken, into a new double array,
//   and the arrays it consumed are given back at once. Lists with
//   derivatives (which read their argument around each point) or RAND
//   (whose sequence follows the order of the points within each token)
//   are walked this way, and so are failing zones.
#include "engine/dataops/EquationEvaluator.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/dataops/DataOpsServices.h"
#include "engine/dataops/Derivatives.h"
#include "engine/dataops/EquationArithmetic.h"
#include "engine/dataops/EquationErrors.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/Redraw.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char *InterruptMessage =
    "Calculation interrupted!  The current equation has been cancelled.";

// The zone being evaluated. A finite-element zone is a list of its nodes:
// J and K have one point.
struct EqnZone {
  int32_t Zone = 0;
  int32_t IMax = 1, JMax = 1, KMax = 1;
  int32_t NumPoints = 0;
  Boolean_t IsFE = false;
};

// 0-based, inclusive, Skip the step (at least 1).
struct EqnRanges {
  IndexRange_t I, J, K;
};

// Scratch arrays of the zone's size that were consumed: the next result
// takes one of them rather than new memory, which the system would have to
// map and clear again.
struct ScratchPool {
  std::vector<FieldData_pa> Spare;
  ScratchPool() = default;
  ScratchPool(const ScratchPool &) = delete;
  ScratchPool &operator=(const ScratchPool &) = delete;
  ~ScratchPool() {
    for (FieldData_pa &a : Spare)
      DeallocPtr(&a);
  }
  void Give(FieldData_pa *Array) {
    if (*Array && Spare.size() < 2) {
      Spare.push_back(*Array);
      *Array = nullptr;
    }
    DeallocPtr(Array);
  }
  FieldData_pa Take(int32_t Count) {
    if (Spare.empty())
      return AllocFieldData(Count, FieldDataType_Double, false);
    FieldData_pa a = Spare.back();
    Spare.pop_back();
    return a;
  }
};

// The value of one operation at one point: FALSE for a failing point,
// reported or not.
using BinaryFn = Boolean_t (*)(int32_t Op, double A, double B, double *Result);
using UnaryFn = Boolean_t (*)(int32_t Function, double X, double *Result);

struct EqnContext {
  EqnZone Z;
  EqnRanges Input;
  EqnRanges Working;
  const DataSet_s *DataSet = nullptr;
  ScratchPool *Pool = nullptr;
  BinaryFn Binary = EqnBinaryOp;
  UnaryFn Unary = EqnFunctionOfOne;
};

// ---- Operands ----------------------------------------------------------------------

// How an operand's value at a point is found.
enum class OperandMode { Constant, Doubles, Floats, Values, Subscripted, IndexI, IndexJ, IndexK };

struct EqnOperand {
  OperandMode Mode = OperandMode::Constant;
  double Value = 0;
  // Doubles: the value at array position n is D[n - Base] (a block's
  // scratch values start at the block's first position).
  const double *D = nullptr;
  int64_t Base = 0;
  const float *F = nullptr;
  const FieldData_s *Data = nullptr;
  const EquationToken_t *Token = nullptr;
};

Boolean_t HasSubscripts(const EquationToken_t &T) {
  return T.IAbsolute || T.JAbsolute || T.KAbsolute || T.IOffset || T.JOffset || T.KOffset;
}

// One direction of a subscript: absolute m > 0 is index m, m <= 0 counts
// back from the last; relative adds the offset. Summed in 64 bits, then
// clamped into the zone.
int32_t SubscriptedIndex(uint8_t Absolute, int32_t Number, int32_t Point, int32_t N) {
  const int64_t index = Absolute ? (Number > 0 ? int64_t(Number) - 1 : int64_t(N) + Number - 1)
                                 : int64_t(Point) + Number;
  return static_cast<int32_t>(std::clamp<int64_t>(index, 0, N - 1));
}

int64_t SubscriptedPointIndex(const EquationToken_t &T, const EqnZone &Z, int32_t I, int32_t J,
                              int32_t K) {
  const int32_t i = SubscriptedIndex(T.IAbsolute, T.IOffset, I, Z.IMax);
  const int32_t j = SubscriptedIndex(T.JAbsolute, T.JOffset, J, Z.JMax);
  const int32_t k = SubscriptedIndex(T.KAbsolute, T.KOffset, K, Z.KMax);
  return i + int64_t(Z.IMax) * j + int64_t(Z.IMax) * Z.JMax * k;
}

double ReadValue(const FieldData_s *Data, int64_t Index) {
  if (Data->Type == FieldDataType_Float)
    return static_cast<const float *>(GetFieldDataValuesPtr(Data))[Index];
  return GetFieldDataValue(Data, int32_t(Index));
}

// The array a variable or computed-array token reads; NULL (reported) for
// anything else.
const FieldData_s *GoManip(const EqnContext &C, const EquationToken_t &T) {
  if (T.Kind == EqnToken_Array)
    return T.Array;
  if (T.Kind == EqnToken_Variable) {
    const FieldData_s *data = GetFieldDataPtr(C.DataSet, T.Zone >= 0 ? T.Zone : C.Z.Zone, T.Var);
    if (data)
      return data;
  }
  ReportEqnError("Internal Err: Bad Operand in GoManip");
  return nullptr;
}

double LetterMinMax(int32_t Special) {
  const int32_t n = Special - EqnSpecial_MinX;
  double range[2] = {0, 0};
  GetLetterVarMinMax(EqnMinMaxLetters[n / 2], &range[0], &range[1]);
  return range[n % 2];
}

double SpecialConstant(const EqnContext &C, int32_t Special) {
  switch (Special) {
  case EqnSpecial_ZoneNum:
    return C.Z.Zone + 1;
  case EqnSpecial_MaxI:
    return C.Z.IMax;
  case EqnSpecial_MaxJ:
    return C.Z.JMax;
  case EqnSpecial_MaxK:
    return C.Z.KMax;
  default:
    return LetterMinMax(Special);
  }
}

Boolean_t PrepareOperand(const EqnContext &C, const EquationToken_t &T, EqnOperand *Op) {
  *Op = EqnOperand{};
  switch (T.Kind) {
  case EqnToken_Number:
    Op->Value = T.Value;
    return true;
  case EqnToken_Special:
    if (T.SubKind <= EqnSpecial_K) {
      Op->Mode = T.SubKind == EqnSpecial_I   ? OperandMode::IndexI
                 : T.SubKind == EqnSpecial_J ? OperandMode::IndexJ
                                             : OperandMode::IndexK;
      return true;
    }
    Op->Value = SpecialConstant(C, T.SubKind);
    return true;
  default:
    break;
  }
  const FieldData_s *data = GoManip(C, T);
  if (!data)
    return false;
  Op->Data = data;
  if (T.Kind == EqnToken_Variable && HasSubscripts(T)) {
    Op->Mode = OperandMode::Subscripted;
    Op->Token = &T;
  } else if (data->Type == FieldDataType_Double) {
    Op->Mode = OperandMode::Doubles;
    Op->D = static_cast<const double *>(GetFieldDataValuesPtr(data));
  } else if (data->Type == FieldDataType_Float) {
    Op->Mode = OperandMode::Floats;
    Op->F = static_cast<const float *>(GetFieldDataValuesPtr(data));
  } else
    Op->Mode = OperandMode::Values;
  return true;
}

inline double OperandAt(const EqnOperand &Op, const EqnZone &Z, int32_t I, int32_t J, int32_t K,
                        int64_t Index) {
  switch (Op.Mode) {
  case OperandMode::Constant:
    return Op.Value;
  case OperandMode::Doubles:
    return Op.D[Index - Op.Base];
  case OperandMode::Floats:
    return Op.F[Index];
  case OperandMode::Values:
    return GetFieldDataValue(Op.Data, int32_t(Index));
  case OperandMode::Subscripted:
    return ReadValue(Op.Data, SubscriptedPointIndex(*Op.Token, Z, I, J, K));
  case OperandMode::IndexI:
    return I + 1;
  case OperandMode::IndexJ:
    return J + 1;
  default:
    return K + 1;
  }
}

// ---- Walking the ranges ----------------------------------------------------------------

Boolean_t CoversZone(const EqnRanges &R, const EqnZone &Z) {
  return R.I.Start == 0 && R.I.End == Z.IMax - 1 && R.I.Skip == 1 && R.J.Start == 0 &&
         R.J.End == Z.JMax - 1 && R.J.Skip == 1 && R.K.Start == 0 && R.K.End == Z.KMax - 1 &&
         R.K.Skip == 1;
}

// Calls Fn(i, j, k, index) for every point, K outermost; stops at the
// first FALSE.
template <class Fn>
Boolean_t WalkEqnRanges(const EqnRanges &R, const EqnZone &Z, Fn &&PointFn) {
  const int64_t ij = int64_t(Z.IMax) * Z.JMax;
  for (int32_t k : IndexSteps(R.K))
    for (int32_t j : IndexSteps(R.J)) {
      const int64_t row = int64_t(Z.IMax) * j + ij * k;
      for (int32_t i : IndexSteps(R.I))
        if (!PointFn(i, j, k, row + i))
          return false;
    }
  return true;
}

// A new double array for the zone; zero-filled unless the ranges fill it.
FieldData_pa NewResultArray(const EqnContext &C, const EqnRanges &R) {
  FieldData_pa out = C.Pool->Take(C.Z.NumPoints);
  if (!out) {
    ReportEqnError("Cannot allocate scratch var array");
    return nullptr;
  }
  if (!CoversZone(R, C.Z))
    ZeroFieldData(out);
  return out;
}

double *DoublesOf(FieldData_pa Data) {
  return static_cast<double *>(GetFieldDataValuesPtr(Data));
}

// ---- Contiguous fast paths ---------------------------------------------------------
//
// When the ranges cover the zone with step 1 and the operands read straight
// from memory, each operator runs as one plain loop, its operand kinds
// fixed at compile time.

struct ConstantAccess {
  double V;
  double operator()(int64_t) const { return V; }
};
struct DoubleAccess {
  const double *P;
  double operator()(int64_t N) const { return P[N]; }
};
struct FloatAccess {
  const float *P;
  double operator()(int64_t N) const { return P[N]; }
};

Boolean_t IsDirect(const EqnOperand &X) {
  return X.Mode == OperandMode::Constant || X.Mode == OperandMode::Doubles ||
         X.Mode == OperandMode::Floats;
}

// Calls Fn with the accessor of X over the positions From, From + 1, ...
template <class Fn>
Boolean_t WithAccess(const EqnOperand &X, int64_t From, Fn &&Body) {
  if (X.Mode == OperandMode::Doubles)
    return Body(DoubleAccess{X.D + (From - X.Base)});
  if (X.Mode == OperandMode::Floats)
    return Body(FloatAccess{X.F + From});
  return Body(ConstantAccess{X.Value});
}

// Positions From .. From + N - 1 into Out[0 .. N - 1]; Op(a, b, &r) is
// FALSE for a failing point.
template <class OpFn>
Boolean_t BinaryOverContiguous(const EqnOperand &A, const EqnOperand &B, int64_t From, int64_t N,
                               double *Out, OpFn Op) {
  return WithAccess(A, From, [&](auto a) {
    return WithAccess(B, From, [&](auto b) {
      for (int64_t n = 0; n < N; ++n) {
        double r;
        if (!Op(a(n), b(n), &r))
          return false;
        Out[n] = NarrowToDouble(r);
      }
      return true;
    });
  });
}

// A power with a constant exponent: the range test of a positive base
// becomes two bounds on the base, found once; a negative base squared
// whose product stays in range needs no more than that product. Every
// other point goes through the arithmetic's own rule.
Boolean_t PowerByConstant(const EqnContext &C, const EqnOperand &A, double B, int64_t From,
                          int64_t N, double *Out) {
  const BinaryFn binary = C.Binary;
  if (B == 0)
    return BinaryOverContiguous(
        A, EqnOperand{OperandMode::Constant, B}, From, N, Out,
        [binary](double X, double Y, double *R) { return binary(EqnOp_Power, X, Y, R); });
  const double high = std::pow(10.0, 150 / std::fabs(B)), low = std::pow(10.0, -150 / std::fabs(B));
  // log10(a) * B > 150 for a above `above`, < -150 for a below `below`.
  const double above = B > 0 ? high : low, below = B > 0 ? low : high;
  const Boolean_t square = B == 2;
  return WithAccess(A, From, [&](auto a) {
    for (int64_t n = 0; n < N; ++n) {
      const double x = a(n);
      double r;
      if (x > 0)
        r = (B > 0 ? x > above : x < above)   ? 1e150
            : (B > 0 ? x < below : x > below) ? 1e-150
            : square                          ? x * x
                                              : std::pow(x, B);
      else if (square && x < 0 && x * x >= 1e-150 && x * x <= 1e150)
        r = x * x; // the one product of a negative base squared, in range
      else if (!binary(EqnOp_Power, x, B, &r))
        return false;
      Out[n] = NarrowToDouble(r);
    }
    return true;
  });
}

Boolean_t FastBinary(const EqnContext &C, int32_t Kind, int32_t Op, const EqnOperand &A,
                     const EqnOperand &B, int64_t From, int64_t N, double *Out) {
  if (Kind == EqnToken_Function2)
    return BinaryOverContiguous(A, B, From, N, Out, [Op](double X, double Y, double *R) {
      *R = EqnFunctionOfTwo(Op, X, Y);
      return true;
    });
  switch (Op) {
  case EqnOp_Plus:
    return BinaryOverContiguous(A, B, From, N, Out, [](double X, double Y, double *R) {
      *R = X + Y;
      return true;
    });
  case EqnOp_Minus:
    return BinaryOverContiguous(A, B, From, N, Out, [](double X, double Y, double *R) {
      *R = X - Y;
      return true;
    });
  case EqnOp_Times:
    return BinaryOverContiguous(A, B, From, N, Out, [](double X, double Y, double *R) {
      *R = X * Y;
      return true;
    });
  case EqnOp_Power:
    if (B.Mode == OperandMode::Constant)
      return PowerByConstant(C, A, B.Value, From, N, Out);
    [[fallthrough]];
  default: {
    const BinaryFn binary = C.Binary;
    return BinaryOverContiguous(A, B, From, N, Out, [Op, binary](double X, double Y, double *R) {
      return binary(Op, X, Y, R);
    });
  }
  }
}

// SQRT and ABS as plain loops; other functions through the general one.
Boolean_t FastFunctionOfOne(const EqnContext &C, int32_t Function, const EqnOperand &A,
                            int64_t From, int64_t N, double *Out) {
  return WithAccess(A, From, [&](auto a) {
    for (int64_t n = 0; n < N; ++n) {
      const double x = a(n);
      double r;
      if (Function == EqnFn_Sqrt && x > 0)
        r = std::sqrt(x);
      else if (Function == EqnFn_Abs)
        r = std::fabs(x);
      else if (!C.Unary(Function, x, &r))
        return false;
      Out[n] = NarrowToDouble(r);
    }
    return true;
  });
}

// Where the values of an operation go: position n into Values[n - Base].
struct EqnOutput {
  double *Values;
  int64_t Base;
};

// The first array position of the ranges and the count of their points.
int64_t FirstPosition(const EqnRanges &R, const EqnZone &Z) {
  return R.I.Start + int64_t(Z.IMax) * (R.J.Start + int64_t(Z.JMax) * R.K.Start);
}
int64_t PointCount(const EqnRanges &R) {
  return IndexSteps(R.I).Count() * IndexSteps(R.J).Count() * IndexSteps(R.K).Count();
}

// An operator or a function of two arguments over the points of R, which
// are consecutive array positions when Contiguous.
Boolean_t BinaryOverPoints(const EqnContext &C, const EquationToken_t &Token, const EqnOperand &A,
                           const EqnOperand &B, const EqnRanges &R, Boolean_t Contiguous,
                           const EqnOutput &Out) {
  if (Contiguous && IsDirect(A) && IsDirect(B)) {
    const int64_t from = FirstPosition(R, C.Z);
    return FastBinary(C, Token.Kind, Token.SubKind, A, B, from, PointCount(R),
                      Out.Values + (from - Out.Base));
  }
  return WalkEqnRanges(R, C.Z, [&](int32_t i, int32_t j, int32_t k, int64_t n) {
    const double x = OperandAt(A, C.Z, i, j, k, n), y = OperandAt(B, C.Z, i, j, k, n);
    double r;
    if (Token.Kind == EqnToken_Operator) {
      if (!C.Binary(Token.SubKind, x, y, &r))
        return false;
    } else
      r = EqnFunctionOfTwo(Token.SubKind, x, y);
    Out.Values[n - Out.Base] = NarrowToDouble(r);
    return true;
  });
}

// A function of one argument (no derivative) over the points of R.
Boolean_t FunctionOverPoints(const EqnContext &C, int32_t Function, const EqnOperand &A,
                             const EqnRanges &R, Boolean_t Contiguous, const EqnOutput &Out) {
  if (Contiguous && IsDirect(A) && Function != EqnFn_Rand) {
    const int64_t from = FirstPosition(R, C.Z);
    return FastFunctionOfOne(C, Function, A, from, PointCount(R), Out.Values + (from - Out.Base));
  }
  return WalkEqnRanges(R, C.Z, [&](int32_t i, int32_t j, int32_t k, int64_t n) {
    double r;
    if (!C.Unary(Function, OperandAt(A, C.Z, i, j, k, n), &r))
      return false;
    Out.Values[n - Out.Base] = NarrowToDouble(r);
    return true;
  });
}

// An operator or a function of two arguments over the ranges.
FieldData_pa EvalBinaryOverRange(const EqnContext &C, const EquationToken_t &Token,
                                 const EquationToken_t &Lower, const EquationToken_t &Upper,
                                 const EqnRanges &R) {
  EqnOperand a, b;
  if (!PrepareOperand(C, Lower, &a) || !PrepareOperand(C, Upper, &b))
    return nullptr;
  FieldData_pa out = NewResultArray(C, R);
  if (!out)
    return nullptr;
  const Boolean_t ok = BinaryOverPoints(C, Token, a, b, R, CoversZone(R, C.Z), {DoublesOf(out), 0});
  if (ok)
    return out;
  C.Pool->Give(&out);
  return nullptr;
}

// ---- Derivatives -------------------------------------------------------------------

int32_t FrameDimension() {
  return DerivativeFrameDimension(CurFrame->FrameMode);
}

int32_t DerivativeBoundary() {
  return GlobalStyle.Interface.Data.DerivativeBoundary;
}

DerivFunction_e DerivFunctionOf(int32_t Function) {
  DerivFunction_e f = DerivFunction_DDX;
  LookupDerivFunction(EqnFunctionName(Function), &f);
  return f;
}

Boolean_t ReportBadDerivative(int32_t Function) {
  ReportEqnError((std::string("Bad Arg to ") + EqnFunctionName(Function)).c_str());
  return false;
}

// The derivative of the argument over the input ranges: a computed array
// at the point itself, a variable at its subscripted position.
FieldData_pa EvalDerivativeOverRange(const EqnContext &C, int32_t Function,
                                     const EquationToken_t &Arg) {
  if (Arg.Kind == EqnToken_Special && Arg.SubKind <= EqnSpecial_K) {
    ReportEqnError("Cannot generate derivatives of\nI,J, or K by themselves.  Use I+0");
    return nullptr;
  }
  FieldData_pa out = NewResultArray(C, C.Input);
  if (!out)
    return nullptr;
  double *values = DoublesOf(out);
  if (Arg.Kind == EqnToken_Special)
    return out; // a constant: its derivative is 0 everywhere
  const FieldData_s *data = GoManip(C, Arg);
  const DerivFunction_e f = DerivFunctionOf(Function);
  const int32_t boundary = DerivativeBoundary(), dim = FrameDimension();
  const Boolean_t subscripted = Arg.Kind == EqnToken_Variable && HasSubscripts(Arg);
  const Boolean_t ok =
      data && WalkEqnRanges(C.Input, C.Z, [&](int32_t i, int32_t j, int32_t k, int64_t n) {
        int32_t si = i, sj = j, sk = k;
        if (subscripted) {
          si = SubscriptedIndex(Arg.IAbsolute, Arg.IOffset, i, C.Z.IMax);
          sj = SubscriptedIndex(Arg.JAbsolute, Arg.JOffset, j, C.Z.JMax);
          sk = SubscriptedIndex(Arg.KAbsolute, Arg.KOffset, k, C.Z.KMax);
        }
        double r = 0;
        if (!EvaluateDerivFunction(f, si, sj, sk, data, boundary, dim, &r))
          return ReportBadDerivative(Function);
        values[n] = NarrowToDouble(r);
        return true;
      });
  if (ok)
    return out;
  C.Pool->Give(&out);
  return nullptr;
}

// ---- Functions of one argument ----------------------------------------------------

FieldData_pa EvalFunctionOverRange(const EqnContext &C, int32_t Function,
                                   const EquationToken_t &Arg, const EqnRanges &R) {
  EqnOperand a;
  if (!PrepareOperand(C, Arg, &a))
    return nullptr;
  FieldData_pa out = NewResultArray(C, R);
  if (!out)
    return nullptr;
  const Boolean_t ok =
      FunctionOverPoints(C, Function, a, R, CoversZone(R, C.Z), {DoublesOf(out), 0});
  if (ok)
    return out;
  C.Pool->Give(&out);
  return nullptr;
}

// ---- The stack ------------------------------------------------------------------------

struct EqnStack {
  EquationToken_t Slots[EqnTokenListSize];
  int32_t Size = 0;
  ScratchPool *Pool;

  explicit EqnStack(ScratchPool *Scratch) : Pool(Scratch) {}
  EqnStack(const EqnStack &) = delete;
  EqnStack &operator=(const EqnStack &) = delete;
  ~EqnStack() {
    for (int32_t n = 0; n < Size; ++n)
      Release(Slots[n]);
  }
  void Release(EquationToken_t &T) {
    if (T.Kind == EqnToken_Array)
      Pool->Give(&T.Array);
  }
  // Replaces T by a computed array, freeing what T held.
  void ReplaceWithArray(EquationToken_t &T, FieldData_pa Array) {
    Release(T);
    T = EquationToken_t{};
    T.Kind = EqnToken_Array;
    T.Array = Array;
  }
};

Boolean_t NonParameter() {
  ReportEqnError("Internal Error: Non-Parameter on Param Stack");
  return false;
}

Boolean_t ApplyFunctionOfOne(const EqnContext &C, EqnStack &S, const EquationToken_t &Token,
                             const EqnRanges &R) {
  const Boolean_t derivative = IsDerivativeToken(Token);
  if (derivative && !DerivativeSetup(C.Z.Zone, "Differentiate"))
    return false;
  if (S.Size < 1 || !IsEqnOperand(S.Slots[S.Size - 1]))
    return NonParameter();
  EquationToken_t &arg = S.Slots[S.Size - 1];
  if (arg.Kind == EqnToken_Number && Token.SubKind != EqnFn_Rand) {
    if (derivative) {
      arg.Value = 0;
      return true;
    }
    return EqnFunctionOfOne(Token.SubKind, arg.Value, &arg.Value);
  }
  FieldData_pa out = derivative ? EvalDerivativeOverRange(C, Token.SubKind, arg)
                                : EvalFunctionOverRange(C, Token.SubKind, arg, R);
  if (!out)
    return false;
  S.ReplaceWithArray(arg, out);
  return true;
}

Boolean_t ApplyBinary(const EqnContext &C, EqnStack &S, const EquationToken_t &Token,
                      const EqnRanges &R) {
  if (S.Size < 2 || !IsEqnOperand(S.Slots[S.Size - 1]) || !IsEqnOperand(S.Slots[S.Size - 2]))
    return NonParameter();
  EquationToken_t &lower = S.Slots[S.Size - 2];
  EquationToken_t &upper = S.Slots[S.Size - 1];
  if (lower.Kind == EqnToken_Number && upper.Kind == EqnToken_Number) {
    double r;
    if (Token.Kind == EqnToken_Operator) {
      if (!EqnBinaryOp(Token.SubKind, lower.Value, upper.Value, &r))
        return false;
    } else
      r = EqnFunctionOfTwo(Token.SubKind, lower.Value, upper.Value);
    lower.Value = r;
    --S.Size;
    return true;
  }
  FieldData_pa out = EvalBinaryOverRange(C, Token, lower, upper, R);
  if (!out)
    return false;
  S.ReplaceWithArray(lower, out);
  S.Release(upper);
  --S.Size;
  return true;
}

// One token of the postfix list on the stack.
Boolean_t ApplyEqnToken(const EqnContext &C, EqnStack &S, const EquationToken_t &Token,
                        const EqnRanges &R) {
  switch (Token.Kind) {
  case EqnToken_Variable:
  case EqnToken_Special:
  case EqnToken_Number:
    S.Slots[S.Size++] = Token;
    return true;
  case EqnToken_Function:
    return ApplyFunctionOfOne(C, S, Token, R);
  case EqnToken_Operator:
  case EqnToken_Function2:
    return ApplyBinary(C, S, Token, R);
  default:
    ReportEqnError("Internal Error: Processing invalid token");
    return false;
  }
}

// ---- Interrupts ----------------------------------------------------------------------

// Polls for the percent-done dialog's Cancel (and the engine's interrupt)
// after a token; TRUE when the evaluation must stop.
Boolean_t PollEqnInterrupt(Boolean_t *Interrupt) {
  const Boolean_t hit = DataOpsHost().CheckForInterrupt(InterruptMessage);
  if (!hit && *Interrupt)
    ReportError(InterruptMessage);
  *Interrupt = *Interrupt || hit;
  return *Interrupt;
}

// ---- Blocks ----------------------------------------------------------------------------

// Whether the list can be walked in blocks (no derivative, no RAND, every
// variable with its array in the zone, a computed result at the end), and
// the deepest stack it needs.
Boolean_t BlocksApply(const EqnContext &C, int16_t NumTokens, const EquationToken_t *Tokens,
                      int32_t *Depth) {
  Boolean_t isNumber[EqnTokenListSize] = {};
  int32_t size = 0;
  *Depth = 0;
  for (int16_t n = 0; n < NumTokens; ++n) {
    const EquationToken_t &t = Tokens[n];
    switch (t.Kind) {
    case EqnToken_Variable:
      if (!GetFieldDataPtr(C.DataSet, t.Zone >= 0 ? t.Zone : C.Z.Zone, t.Var))
        return false;
      [[fallthrough]];
    case EqnToken_Special:
    case EqnToken_Number:
      if (size >= EqnTokenListSize)
        return false;
      isNumber[size++] = t.Kind == EqnToken_Number;
      *Depth = std::max(*Depth, size);
      break;
    case EqnToken_Function:
      // A number stays a number (folded); anything else becomes computed.
      if (size < 1 || IsDerivativeToken(t) || t.SubKind == EqnFn_Rand)
        return false;
      break;
    case EqnToken_Operator:
    case EqnToken_Function2:
      if (size < 2)
        return false;
      --size;
      isNumber[size - 1] = isNumber[size - 1] && isNumber[size];
      break;
    default:
      return false;
    }
  }
  return NumTokens > 1 && size == 1 && !isNumber[0];
}

// How many steps of each direction one block takes: a whole number of I
// walks (or a part of one that is longer than a block), then of J and K
// walks, so that a block spans at most EqnBlockSpan array positions and the
// blocks follow one another in the order of the points.
struct BlockSteps {
  int64_t I, J, K;
};

BlockSteps PlanBlocks(const EqnRanges &R, const EqnZone &Z) {
  const int64_t ni = IndexSteps(R.I).Count(), nj = IndexSteps(R.J).Count();
  const int64_t nk = IndexSteps(R.K).Count();
  const int64_t rowSpan = (ni - 1) * R.I.Skip + 1;
  if (rowSpan >= EqnBlockSpan)
    return {(EqnBlockSpan - 1) / R.I.Skip + 1, 1, 1};
  const int64_t jStride = int64_t(R.J.Skip) * Z.IMax;
  const int64_t perJ = std::min(nj, (EqnBlockSpan - rowSpan) / jStride + 1);
  if (perJ < nj)
    return {ni, perJ, 1};
  const int64_t planeSpan = (nj - 1) * jStride + rowSpan;
  const int64_t kStride = int64_t(R.K.Skip) * Z.IMax * Z.JMax;
  return {ni, nj, std::min(nk, (EqnBlockSpan - planeSpan) / kStride + 1)};
}

// Steps First .. First + Count - 1 of a range.
IndexRange_t RangePart(const IndexRange_t &R, int64_t First, int64_t Count) {
  return {static_cast<int32_t>(R.Start + First * R.Skip),
          static_cast<int32_t>(R.Start + (First + Count - 1) * R.Skip), R.Skip};
}

// Calls Fn(block ranges) for every block in order; stops at the first
// outcome other than Done.
enum class BlockOutcome { Done, Failed, Interrupted };

template <class Fn>
BlockOutcome ForEachBlock(const EqnRanges &R, const BlockSteps &S, Fn &&Block) {
  const int64_t ni = IndexSteps(R.I).Count(), nj = IndexSteps(R.J).Count();
  const int64_t nk = IndexSteps(R.K).Count();
  for (int64_t k = 0; k < nk; k += S.K)
    for (int64_t j = 0; j < nj; j += S.J)
      for (int64_t i = 0; i < ni; i += S.I) {
        const EqnRanges b{RangePart(R.I, i, std::min(S.I, ni - i)),
                          RangePart(R.J, j, std::min(S.J, nj - j)),
                          RangePart(R.K, k, std::min(S.K, nk - k))};
        const BlockOutcome outcome = Block(b);
        if (outcome != BlockOutcome::Done)
          return outcome;
      }
  return BlockOutcome::Done;
}

// A stack entry of a block: an operand (computed values in the scratch slot
// of its stack position), and whether it is a number that folds.
struct BlockEntry {
  EqnOperand Op;
  Boolean_t IsNumber = false;
};

// The list over every block of the working ranges into Result (a zero-filled
// array of the zone unless the ranges fill it). Failing points are not
// reported (the context's arithmetic is the quiet one).
BlockOutcome EvaluateInBlocks(const EqnContext &C, int16_t NumTokens, const EquationToken_t *Tokens,
                              double *Scratch, double *Result, Boolean_t *Interrupt) {
  // Operands are looked at once, not per block (a MIN or MAX value is found
  // over whole zones).
  std::vector<EqnOperand> operands(static_cast<size_t>(NumTokens));
  for (int16_t n = 0; n < NumTokens; ++n)
    if (IsEqnOperand(Tokens[n]) && !PrepareOperand(C, Tokens[n], &operands[size_t(n)]))
      return BlockOutcome::Failed;
  const EqnRanges &R = C.Working;
  const Boolean_t contiguous = CoversZone(R, C.Z);
  BlockEntry stack[EqnTokenListSize];
  return ForEachBlock(R, PlanBlocks(R, C.Z), [&](const EqnRanges &Block) {
    const int64_t first = FirstPosition(Block, C.Z);
    // The values of stack position p go to scratch slot p, or for the last
    // token to the result.
    auto outputAt = [&](int32_t P, Boolean_t Last) {
      return Last ? EqnOutput{Result, 0} : EqnOutput{Scratch + int64_t(P) * EqnBlockSpan, first};
    };
    auto computed = [&](const EqnOutput &Out) {
      BlockEntry e;
      e.Op.Mode = OperandMode::Doubles;
      e.Op.D = Out.Values;
      e.Op.Base = Out.Base;
      return e;
    };
    int32_t size = 0;
    for (int16_t n = 0; n < NumTokens; ++n) {
      if (*Interrupt)
        return BlockOutcome::Interrupted;
      const EquationToken_t &t = Tokens[n];
      const Boolean_t last = n == NumTokens - 1;
      if (IsEqnOperand(t)) {
        stack[size].Op = operands[size_t(n)];
        stack[size++].IsNumber = t.Kind == EqnToken_Number;
      } else if (t.Kind == EqnToken_Function) {
        BlockEntry &arg = stack[size - 1];
        if (arg.IsNumber) {
          if (!C.Unary(t.SubKind, arg.Op.Value, &arg.Op.Value))
            return BlockOutcome::Failed;
        } else {
          const EqnOutput out = outputAt(size - 1, last);
          if (!FunctionOverPoints(C, t.SubKind, arg.Op, Block, contiguous, out))
            return BlockOutcome::Failed;
          arg = computed(out);
        }
      } else {
        BlockEntry &lower = stack[size - 2];
        const BlockEntry &upper = stack[size - 1];
        if (lower.IsNumber && upper.IsNumber) {
          double &v = lower.Op.Value;
          if (t.Kind == EqnToken_Function2)
            v = EqnFunctionOfTwo(t.SubKind, v, upper.Op.Value);
          else if (!C.Binary(t.SubKind, v, upper.Op.Value, &v))
            return BlockOutcome::Failed;
        } else {
          const EqnOutput out = outputAt(size - 2, last);
          if (!BinaryOverPoints(C, t, lower.Op, upper.Op, Block, contiguous, out))
            return BlockOutcome::Failed;
          lower = computed(out);
        }
        --size;
      }
      if (n > 0 && PollEqnInterrupt(Interrupt))
        return BlockOutcome::Interrupted;
    }
    return BlockOutcome::Done;
  });
}

// ---- One zone ---------------------------------------------------------------------------

void SetupEqnZone(const DataSet_s *DataSet, int32_t Zone, EqnZone *Z) {
  SetupCurZone(CurFrame, Zone, false);
  Z->Zone = Zone;
  Z->IsFE = GetZoneType(DataSet, Zone) != ZoneType_Ordered;
  Z->IMax = CurIMax;
  Z->JMax = Z->IsFE ? 1 : CurJMax;
  Z->KMax = Z->IsFE ? 1 : CurKMax;
  Z->NumPoints = CurNumPoints;
}

// Every variable token of another zone needs a zone of the same kind and
// size; finite-element zones take no positive J or K subscript.
Boolean_t CheckEqnVariables(const EqnContext &C, int16_t NumTokens, const EquationToken_t *Tokens) {
  int32_t iMax = 0, jMax = 0, kMax = 0;
  GetZoneIndicies(C.DataSet, C.Z.Zone, &iMax, &jMax, &kMax);
  for (int16_t n = 0; n < NumTokens; ++n) {
    const EquationToken_t &t = Tokens[n];
    if (t.Kind != EqnToken_Variable)
      continue;
    Boolean_t isFE = C.Z.IsFE;
    if (t.Zone >= 0 && t.Zone != C.Z.Zone) {
      int32_t i = 0, j = 0, k = 0;
      GetZoneIndicies(C.DataSet, t.Zone, &i, &j, &k);
      const Boolean_t otherFE = GetZoneType(C.DataSet, t.Zone) != ZoneType_Ordered;
      if (otherFE != C.Z.IsFE || i != iMax || j != jMax || k != kMax) {
        ReportEqnError("Incompatible zones referenced in equation");
        return false;
      }
      isFE = otherFE;
    }
    if (isFE && ((t.JAbsolute && t.JOffset > 0) || (t.KAbsolute && t.KOffset > 0))) {
      ReportEqnError("Cannot subscript J or K if zone is finite element");
      return false;
    }
  }
  return true;
}

Boolean_t SkipsAreOne(const IndexRange_t &I, const IndexRange_t &J, const IndexRange_t &K) {
  return I.Skip == 0 && J.Skip == 0 && K.Skip == 0;
}

IndexRange_t WidenIndexRange(const IndexRange_t &R, int32_t By, int32_t N) {
  return {std::max(R.Start - By, 0), std::min(R.End + By, N - 1), R.Skip};
}

// How far the derivatives of the list reach beyond a point: the argument of
// each must be known that far around every point where it is taken.
int32_t DerivativeReach(int16_t NumTokens, const EquationToken_t *Tokens) {
  int32_t reach = 0;
  for (int16_t n = 0; n < NumTokens; ++n)
    if (IsDerivativeToken(Tokens[n]))
      reach = std::max(
          reach, DerivFunctionReach(DerivFunctionOf(Tokens[n].SubKind), DerivativeBoundary()));
  return reach;
}

void SetupEqnIndexRanges(EqnContext &C, const IndexRange_t &I, const IndexRange_t &J,
                         const IndexRange_t &K, int32_t Reach) {
  NormalizeIndexRange(&I, &C.Input.I, C.Z.IMax);
  if (C.Z.IsFE)
    C.Input.J = C.Input.K = {0, 0, 1};
  else {
    NormalizeIndexRange(&J, &C.Input.J, C.Z.JMax);
    NormalizeIndexRange(&K, &C.Input.K, C.Z.KMax);
  }
  C.Working = C.Input;
  if (Reach > 0 && !C.Z.IsFE) {
    C.Working.I = WidenIndexRange(C.Input.I, Reach, C.Z.IMax);
    C.Working.J = WidenIndexRange(C.Input.J, Reach, C.Z.JMax);
    C.Working.K = WidenIndexRange(C.Input.K, Reach, C.Z.KMax);
  }
}

// A new variable holds 0 wherever the ranges do not reach.
void ZeroOutsideRanges(const EqnContext &C, FieldData_pa Result) {
  if (CoversZone(C.Input, C.Z))
    return;
  std::vector<char> inside(size_t(C.Z.NumPoints), 0);
  WalkEqnRanges(C.Input, C.Z, [&](int32_t, int32_t, int32_t, int64_t n) {
    inside[size_t(n)] = 1;
    return true;
  });
  double *values = DoublesOf(Result);
  for (int32_t n = 0; n < C.Z.NumPoints; ++n)
    if (!inside[size_t(n)])
      values[n] = 0;
}

// The zone's result: the last computed array, or an operand alone (the
// whole equation) as an array over the whole zone.
FieldData_pa TakeEqnResult(const EqnContext &C, EqnStack &S) {
  if (S.Size != 1 || !IsEqnOperand(S.Slots[0])) {
    NonParameter();
    return nullptr;
  }
  EquationToken_t &last = S.Slots[0];
  if (last.Kind == EqnToken_Array) {
    S.Size = 0;
    return std::exchange(last.Array, nullptr);
  }
  EquationToken_t plus, zero;
  plus.Kind = EqnToken_Operator;
  plus.SubKind = EqnOp_Plus;
  zero.Kind = EqnToken_Number;
  const EqnRanges whole{{0, C.Z.IMax - 1, 1}, {0, C.Z.JMax - 1, 1}, {0, C.Z.KMax - 1, 1}};
  return EvalBinaryOverRange(C, plus, zero, last, whole);
}

// Every token over all points of the ranges before the next.
Boolean_t EvaluateTokenByToken(EqnContext &C, int16_t NumTokens, const EquationToken_t *Tokens,
                               FieldData_pa *Result, Boolean_t *Interrupt) {
  C.Binary = EqnBinaryOp;
  C.Unary = EqnFunctionOfOne;
  ScratchPool pool;
  C.Pool = &pool;
  EqnStack stack(&pool);
  for (int16_t n = 0; n < NumTokens && !*Interrupt; ++n) {
    const EquationToken_t &token = Tokens[n];
    if (!ApplyEqnToken(C, stack, token, IsDerivativeToken(token) ? C.Input : C.Working))
      return false;
    if (n > 0)
      PollEqnInterrupt(Interrupt);
  }
  if (*Interrupt)
    return false;
  *Result = TakeEqnResult(C, stack);
  return *Result != nullptr;
}

// The list block by block into a new result array (Done) with a scratch
// set of Depth slots of a block each; nothing is reported for Failed.
BlockOutcome EvaluateZoneInBlocks(EqnContext &C, int16_t NumTokens, const EquationToken_t *Tokens,
                                  int32_t Depth, FieldData_pa *Result, Boolean_t *Interrupt) {
  FieldData_pa result = AllocFieldData(C.Z.NumPoints, FieldDataType_Double, false);
  FieldData_pa scratch = AllocFieldData(Depth * EqnBlockSpan, FieldDataType_Double, false);
  if (!result || !scratch) {
    DeallocPtr(&result);
    DeallocPtr(&scratch);
    // Too little memory even for the scratch set: the walk token by token
    // would fail the same way and report it.
    return BlockOutcome::Failed;
  }
  if (!CoversZone(C.Working, C.Z))
    ZeroFieldData(result);
  C.Binary = EqnBinaryOpQuiet;
  C.Unary = EqnFunctionOfOneQuiet;
  const BlockOutcome outcome =
      EvaluateInBlocks(C, NumTokens, Tokens, DoublesOf(scratch), DoublesOf(result), Interrupt);
  DeallocPtr(&scratch);
  if (outcome == BlockOutcome::Done)
    *Result = result;
  else
    DeallocPtr(&result);
  return outcome;
}

} // namespace

Boolean_t EvaluateEquationInZone(Boolean_t CreatingNewVar, int32_t Zone, int16_t NumTokens,
                                 const EquationToken_t *Tokens, const IndexRange_t &IRange,
                                 const IndexRange_t &JRange, const IndexRange_t &KRange,
                                 FieldData_pa *Result, Boolean_t *Interrupt) {
  *Result = nullptr;
  EqnContext c;
  c.DataSet = CurFrame->DataSet;
  SetupEqnZone(c.DataSet, Zone, &c.Z);
  if (NumTokens < 1 || !CheckEqnVariables(c, NumTokens, Tokens))
    return false;
  const int32_t reach = DerivativeReach(NumTokens, Tokens);
  if (reach > 0 && !SkipsAreOne(IRange, JRange, KRange)) {
    ReportEqnError("Cannot calculate derivatives if an index skip > 1");
    return false;
  }
  SetupEqnIndexRanges(c, IRange, JRange, KRange, reach);
  int32_t depth = 0;
  if (reach == 0 && BlocksApply(c, NumTokens, Tokens, &depth)) {
    switch (EvaluateZoneInBlocks(c, NumTokens, Tokens, depth, Result, Interrupt)) {
    case BlockOutcome::Done:
      break;
    case BlockOutcome::Interrupted:
      return false;
    case BlockOutcome::Failed:
      // Found and reported by the walk token by token.
      if (!EvaluateTokenByToken(c, NumTokens, Tokens, Result, Interrupt))
        return false;
      break;
    }
  } else if (!EvaluateTokenByToken(c, NumTokens, Tokens, Result, Interrupt))
    return false;
  if (CreatingNewVar)
    ZeroOutsideRanges(c, *Result);
  return true;
}
