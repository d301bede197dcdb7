// The value assignment helpers through which every SetValue handler changes
// a style field: each reads the value (from a dialog text field or the
// SetValue arguments, in the units of the macro language), combines it with
// the old value by the operator where that makes sense, checks it against
// its range, stores it only when it differs and returns a
// SetValueReturnCode_e. A failure leaves its message as the last SetValue
// error (SetValue.h) and changes nothing; when a text field supplied the
// value, the field shows the old value again, the message is shown and the
// field gets the focus.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/InputSpec.h"
#include "engine/base/Set.h"
#include "engine/data/FieldData.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/SetValueInterface.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/TextFieldServices.h"

#include <cstdint>
#include <functional>
#include <string>

// ---- Numbers -----------------------------------------------------------------

// The message that refuses a value of Keyword outside Range, in the units a
// field shows: "\"<keyword>\" Value Out of Range.  Value must be within the
// range:  <min> to <max>".
std::string OutOfRangeMessage(int32_t Keyword, const InputSpec &Range);
// The range of the last value refused with that message, in stored units:
// a setter's exact limits where the message shows them in six digits.
// FALSE before the first refusal.
Boolean_t GetLastRefusedRange(InputSpec *Range);

// A value read from TextField that a handler refuses after the read: the
// field shows Old again, Message is reported and the field gets the focus.
SetValueReturnCode_e RefuseTypedValue(SetValueReturnCode_e Code, const std::string &Message,
                                      ControlId_t TextField, const InputSpec &Range, double Old);

SetValueReturnCode_e AssignDouble(int32_t Keyword, ControlId_t TextField, double *Target,
                                  double DValue, AssignOp_e Op, const InputSpec &Range);
SetValueReturnCode_e AssignInteger(int32_t Keyword, ControlId_t TextField, int32_t *Target,
                                   ArbParam_t IValue, AssignOp_e Op, const InputSpec &Range);
SetValueReturnCode_e AssignShort(int32_t Keyword, ControlId_t TextField, int16_t *Target,
                                 ArbParam_t IValue, AssignOp_e Op, const InputSpec &Range);
// With ZoneOrVarRange a given -1 stores -1 (none).
SetValueReturnCode_e AssignShortNumber(int32_t Keyword, int16_t *Target, ArbParam_t IValue,
                                       AssignOp_e Op, const InputSpec &Range);

// A 1-based variable or zone number of the current frame's data set; 0
// with AllowNone stores none (-1).
SetValueReturnCode_e AssignVariable(int32_t Keyword, int16_t *Target, ArbParam_t Number,
                                    Boolean_t AllowNone);
SetValueReturnCode_e AssignZone(int32_t Keyword, int16_t *Target, ArbParam_t Number,
                                Boolean_t AllowNone);

// ---- Words, flags, strings, colours, sets ------------------------------------

// 1 when New equals Old; 0 when New is a value of Keyword's enumeration
// (the caller stores it); else "Invalid Option for "<keyword>"", 6.
SetValueReturnCode_e AssignEnum(int32_t Old, ArbParam_t New, int32_t Keyword);
SetValueReturnCode_e AssignBoolean(Boolean_t *Target, ArbParam_t IValue);
SetValueReturnCode_e AssignStringValue(ControlId_t TextField, char **Target, const char *Value);
// Colour numbers 0..15; 255 (multi-coloured) only with AllowMulti and a
// verified contour variable.
SetValueReturnCode_e AssignColor(int16_t *Target, ArbParam_t Color, Boolean_t AllowMulti);
// Members of Source below Capacity; =, += and -= only. Never 1.
SetValueReturnCode_e AssignSet(int32_t Keyword, Set_pa *Target, const Set_s *Source,
                               int32_t Capacity, AssignOp_e Op);

// ---- Compound values -----------------------------------------------------------

// Keyword X (first) or Y (second).
SetValueReturnCode_e AssignXYPos(ControlId_t TextField, double DValue, AssignOp_e Op,
                                 const InputSpec &XRange, const InputSpec &YRange, XY_s *Pos,
                                 int32_t Keyword);
SetValueReturnCode_e AssignXYZPos(ControlId_t TextField, double DValue, AssignOp_e Op,
                                  const InputSpec &Range, XYZ_s *Pos, int32_t Keyword);
// Keyword X1, Y1, X2 or Y2; with KeepApart the two values of the changed
// axis stay at least Gap apart (after a failed assignment as well).
SetValueReturnCode_e AssignRectangle(Boolean_t KeepApart, double Gap, ControlId_t TextField,
                                     double DValue, AssignOp_e Op, const InputSpec &XRange,
                                     const InputSpec &YRange, Rect_s *Rect, int32_t Keyword);
// Keyword I, J or K; each 1 .. LargestMacroInteger.
SetValueReturnCode_e AssignIJKSkip(ControlId_t TextField, ArbParam_t IValue, AssignOp_e Op,
                                   int32_t Skip[3], int32_t Keyword);
// Keyword MIN, MAX or SKIP, given 1-based.
SetValueReturnCode_e AssignIndexRange(ControlId_t TextField, ArbParam_t IValue, AssignOp_e Op,
                                      IndexRange_t *Range, int32_t Keyword);
// Keyword TINY .. HUGE.
SetValueReturnCode_e AssignSizeTableEntry(ControlId_t TextField, double Table[NumSizes],
                                          double DValue, AssignOp_e Op, const InputSpec &Range,
                                          int32_t Keyword);
// Keyword FONT, HEIGHT or SIZEUNITS.
SetValueReturnCode_e AssignTextShape(ControlId_t TextField, double DValue, ArbParam_t IValue,
                                     AssignOp_e Op, int32_t SizeUnits, TextShape_s *Shape,
                                     int32_t Keyword);
// Keyword GEOMSHAPE, ISASCII or ASCIICHAR.
SetValueReturnCode_e AssignSymbolShape(const char *Text, ArbParam_t IValue, SymbolShape_s *Shape,
                                       int32_t Keyword);
// Keyword BOXTYPE, MARGIN, COLOR, FILLCOLOR or LINETHICKNESS.
SetValueReturnCode_e AssignTextBox(ControlId_t TextField, double DValue, ArbParam_t IValue,
                                   AssignOp_e Op, TextBox_s *Box, int32_t Keyword);

// ---- Shared refusals -------------------------------------------------------------

// TRUE when CurFrame has a data set, or, with AllowConfigTemplate, is the
// configuration frame template; otherwise leaves "Current frame must have
// an attached dataset." (the caller returns 3).
Boolean_t RequireAttachedDataSet(Boolean_t AllowConfigTemplate);
// Leaves "Not allowed to <What> in the configuration file" (the caller
// returns 5).
void RefuseInConfigFile(const char *What);
// Leaves "Invalid option "<keyword>"\nfor command: "<parent>"" (the caller
// returns 2).
void ReportInvalidOption(int32_t ParentKeyword, int32_t Keyword);
