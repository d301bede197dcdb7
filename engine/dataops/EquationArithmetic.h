// The arithmetic of the equation language on single values: the operators,
// the functions of one and of two arguments, and the names under which a
// failing function is reported. Each call that fails reports its message
// and returns FALSE.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// A op B for an EqnOperator_e; division by 0 and powers out of range fail.
Boolean_t EqnBinaryOp(int32_t Op, double A, double B, double *Result);
// Function (an EqnFunction_e below the derivatives) of X.
Boolean_t EqnFunctionOfOne(int32_t Function, double X, double *Result);
// The same without the report: FALSE for a point that fails, for callers
// that find out later whether that failure is the one to tell.
Boolean_t EqnBinaryOpQuiet(int32_t Op, double A, double B, double *Result);
Boolean_t EqnFunctionOfOneQuiet(int32_t Function, double X, double *Result);
// MIN, MAX or ATAN2 (an EqnFunction2_e); none fails.
double EqnFunctionOfTwo(int32_t Function, double A, double B);
// The name a failing function of one argument is reported under.
const char *EqnFunctionName(int32_t Function);
// A ** B; *Message tells why it failed (NULL: it did not).
double EqnPower(double A, double B, const char **Message);
