// SetValue: the one entry through which a style value of the global style
// record or of the current frame is changed. It names the value by a path of
// option keywords (P1 the major, P2 .. P6 below it, -1 after the last),
// hands it to the handler of the major, and after a successful user-level
// change marks a redraw as pending, writes the macro record line and
// broadcasts the style change. The handlers of the majors are installed by
// the style command modules; a major without one is refused like a major
// outside the table.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/macro/SetValueInterface.h"
#include "engine/style/RecordLine.h"

#include <functional>

// While set, a successful change is stored only: no redraw mark, no record
// line, no broadcast (a colour-map drag moves points this way and records
// once when the button is released).
extern Boolean_t QuietChanges;

SetValueReturnCode_e SetValue(ControlId_t TextFieldWidget, double DValue, ArbParam_t IValue,
                              AssignOp_e AssignModifier, int32_t P1, ArbParam_t P2, ArbParam_t P3,
                              ArbParam_t P4, ArbParam_t P5, ArbParam_t P6, Boolean_t OkToRecord);

// The message of the last failure; NULL before the first. A success does
// not clear it.
const char *GetSetValueErrorMessage();
// Replaces the last failure's message with a copy of Text.
void SetSetValueErrorMessage(const char *Text);

// The handler of one major keyword: validates and stores the value of Call
// (Call.P[0] is the major) and returns the result code.
using SetValueHandler = std::function<SetValueReturnCode_e(const SetValueCall_s &Call)>;

// TRUE for the majors SetValue serves: THREEDAXIS .. SKETCHAXIS,
// FRAMEMODE .. XYLAYERS, BASETEXT, BASEGEOM, FRAMELAYOUT, ROTATION and
// PAPER .. GLOBALFRAME.
Boolean_t IsSetValueMajor(int32_t Major);

// Installs Handler for Major (empty: none) and returns the previous one.
// FALSE-like (an empty handler) for a major outside the table, which is
// left alone.
SetValueHandler InstallSetValueHandler(int32_t Major, SetValueHandler Handler);

// Installs the handlers of the majors and makes SetValue and its message
// the ones the macro interpreter calls.
void InstallStyleSetValue();

// Frees the last message and removes every handler (tests, shut-down).
void ResetSetValue();
