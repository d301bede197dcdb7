// The compiled form of a data-alteration equation: one token per operand,
// operator, function or parenthesis. The parser (EquationParser.h) fills a
// token list in infix order and turns it into postfix order in place; the
// evaluator (EquationEvaluator.h) walks the postfix list with a stack of
// the same tokens, computed arrays among them.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/FieldData.h"

#include <cstdint>

// The most tokens a list takes; the postfix conversion writes one end
// marker after the last, so a list owns one slot more.
constexpr int32_t MaxEqnTokens = 100;
constexpr int32_t EqnTokenListSize = MaxEqnTokens + 1;

enum EqnTokenKind_e : int32_t {
  EqnToken_Function = 1,  // a function of one argument
  EqnToken_Function2 = 2, // a function of two arguments
  EqnToken_Operator = 3,
  EqnToken_Variable = 4,
  EqnToken_Special = 5, // index and range values
  EqnToken_Array = 6,   // a computed array; only on the evaluation stack
  EqnToken_Number = 7,
  EqnToken_LeftParen = 8,
  EqnToken_RightParen = 9,
  EqnToken_Comma = 10
};

// ">" and "<" give the larger and the smaller operand and bind like "*".
enum EqnOperator_e : int32_t {
  EqnOp_Plus = 0,
  EqnOp_Minus = 1,
  EqnOp_Times = 2,
  EqnOp_Divide = 3,
  EqnOp_Power = 4,
  EqnOp_Greater = 5,
  EqnOp_Less = 6
};

// Functions of one argument; DDX and everything after it are derivatives.
enum EqnFunction_e : int32_t {
  EqnFn_Log10 = 0,
  EqnFn_Abs,
  EqnFn_Sin,
  EqnFn_Cos,
  EqnFn_Tan,
  EqnFn_Rand,
  EqnFn_Round,
  EqnFn_Trunc,
  EqnFn_Asin,
  EqnFn_Acos,
  EqnFn_Atan,
  EqnFn_Exp,
  EqnFn_Log,
  EqnFn_Sqrt,
  EqnFn_Sign,
  EqnFn_DDX = 15,
  EqnFn_DDY,
  EqnFn_DDZ,
  EqnFn_D2DX2,
  EqnFn_D2DY2,
  EqnFn_D2DZ2,
  EqnFn_D2DXY,
  EqnFn_D2DYZ,
  EqnFn_D2DXZ,
  EqnFn_DDI,
  EqnFn_DDJ,
  EqnFn_DDK,
  EqnFn_D2DI2,
  EqnFn_D2DJ2,
  EqnFn_D2DK2,
  EqnFn_D2DIJ,
  EqnFn_D2DIK,
  EqnFn_D2DJK = 32
};

enum EqnFunction2_e : int32_t { EqnFn2_Min = 0, EqnFn2_Max = 1, EqnFn2_Atan2 = 2 };

// I, J, K, ZONENUM, MAXI, MAXJ, MAXK, then the minimum and maximum of each
// letter variable of the frame (MINX, MAXX, ... MINS, MAXS).
enum EqnSpecial_e : int32_t {
  EqnSpecial_I = 0,
  EqnSpecial_J,
  EqnSpecial_K,
  EqnSpecial_ZoneNum,
  EqnSpecial_MaxI,
  EqnSpecial_MaxJ,
  EqnSpecial_MaxK,
  EqnSpecial_MinX = 7,
  EqnSpecial_MaxS = 22
};
// The letters of the MIN/MAX pairs, in the order of EqnSpecial_MinX on.
constexpr char EqnMinMaxLetters[] = "XYZUVWCS";

struct EquationToken_t {
  int32_t Kind = 0;
  // Operators, functions and special values: their number above.
  int32_t SubKind = 0;
  // Variable tokens: the 0-based zone (-1: the zone being evaluated) and
  // variable, and per index item whether it is absolute (a 1-based index,
  // or counted back from the last when not positive) or an offset from the
  // point being evaluated.
  int16_t Zone = -1;
  int16_t Var = -1;
  uint8_t IAbsolute = 0, JAbsolute = 0, KAbsolute = 0;
  int32_t IOffset = 0, JOffset = 0, KOffset = 0;
  double Value = 0;             // numbers
  FieldData_pa Array = nullptr; // computed arrays (owned by the stack)
};

inline Boolean_t IsEqnOperand(const EquationToken_t &Token) {
  return Token.Kind == EqnToken_Variable || Token.Kind == EqnToken_Special ||
         Token.Kind == EqnToken_Number || Token.Kind == EqnToken_Array;
}

Boolean_t IsDerivativeToken(const EquationToken_t &Token);
