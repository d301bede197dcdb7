// Data alteration: one equation run over chosen zones and index ranges of
// the current frame's data set, all or nothing. The equation is parsed once
// (EquationParser.h), its postfix list evaluated zone by zone into scratch
// arrays, one token at a time over whole index ranges, and only when every
// zone succeeded are the results stored into the left-hand variable
// (created first when the equation names a new one).
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/data/FieldData.h"
#include "engine/dataops/EquationTokens.h"

#include <cstdint>

// The evaluation walks the index ranges in blocks of points that lie within
// this many consecutive array positions, all tokens over one block before
// the next, so that the intermediate values stay in the processor's cache.
constexpr int32_t EqnBlockSpan = 4096;

// Zones NULL: every zone. A NULL range is the whole range {0, -1, 0}.
// DataType: the type of a new variable (FieldDataType_Invalid, 255, picks
// float or double from the equation).
Boolean_t AlterDataWithEquation(const char *Equation, const Set_s *Zones,
                                const IndexRange_t *IRange, const IndexRange_t *JRange,
                                const IndexRange_t *KRange, int32_t DataType);

// Evaluates the postfix list over Zone (0-based) into *Result, a new double
// array of the zone's points that the caller owns. *Interrupt is the
// percent-done dialog's Cancel flag. FALSE (reported) on any failure.
Boolean_t EvaluateEquationInZone(Boolean_t CreatingNewVar, int32_t Zone, int16_t NumTokens,
                                 const EquationToken_t *Tokens, const IndexRange_t &IRange,
                                 const IndexRange_t &JRange, const IndexRange_t &KRange,
                                 FieldData_pa *Result, Boolean_t *Interrupt);
