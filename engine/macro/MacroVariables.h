// Macro variables: the user variables that VARSET and the actions set, the
// intrinsic variables computed from the engine's state, the parameters of
// the running macro function and the environment, looked up in that order;
// the replacement of |name| references in a command before it runs; and the
// control commands VARSET and REMOVEVAR.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/macro/MacroFile.h"

#include <cstdint>
#include <functional>

struct Frame_s;

// Buffers of a variable's name (31 characters and the terminator) and of its
// format (the percent sign, ten characters and the terminator).
constexpr int32_t MacroVarNameSize = MaxMacroVarNameLength + 1;
constexpr int32_t MacroVarFormatSize = MaxMacroVarFormatLength + 2;

// ---- References and lookup -------------------------------------------------

// reference := "|" ["$"] name [ "%" format ] "|"
// name := { letter | digit | "_" | character 192..255 }, upper-cased into
// Name (MacroVarNameSize), cut to 31 characters; the format (at most ten
// characters after the percent sign, which it keeps) goes into Format
// (MacroVarFormatSize), "" when none. With Format NULL a percent sign makes
// the reference invalid. On success the cursor is after the closing bar; on
// failure after the opening bar (unmoved when there is none).
Boolean_t ScanMacroVariableName(const char **Cursor, char *Name, char *Format);

// Looks Name up as a user variable, an intrinsic variable, a parameter of
// the call (1 .. ParameterCount) and, with a leading "$", an environment
// variable. *Value receives a heap copy. With Report, a name that has no
// value now reports why through the macro error report.
Boolean_t GetMacroVariableText(const char *Name, char **Value, int32_t Line,
                               const char *CommandText, const char *const *Parameters,
                               int32_t ParameterCount, Boolean_t Report);

// Replaces every reference of the compressed CommandText by its value into
// Output, which holds MaxExpandedCommandLength characters and a terminator.
// FALSE after reporting.
Boolean_t ExpandMacroVariables(const char *CommandText, int32_t Line, const char *const *Parameters,
                               int32_t ParameterCount, char *Output);

// ---- User variables --------------------------------------------------------

// The slot of the user variable Name (byte-wise comparison), or -1.
int32_t FindMacroVariable(const char *Name);
// Creates Name with the value "0" in the next slot; "Too Many Macro
// Variables" when all 399 are in use.
Boolean_t AddMacroVariable(const char *Name, int32_t *Slot, int32_t Line, const char *CommandText);
// A heap copy of the value of the user variable Name into *Value.
Boolean_t GetMacroVariableValue(const char *Name, char **Value);
// Gives the user variable Name a copy of Text, creating it when Create is
// set. FALSE when it does not exist and may not be created, or when out of
// memory.
Boolean_t SetMacroVariable(const char *Name, const char *Text, Boolean_t Create);
// Removes a variable; the later slots move down one place.
void RemoveMacroVariable(int32_t Slot);
Boolean_t RemoveMacroVariableByName(const char *Name);
// Frees every user variable (engine shut-down and tests).
void ClearMacroVariables();
// Removes LFBD and every variable whose name begins with LFDSFN or LFDSRN.
void RemoveLayoutMacroVariables();
// The number of user variables and the name in a slot (the dialog's list).
int32_t NumMacroVariables();
const char *GetMacroVariableName(int32_t Slot);

// ---- VARSET and REMOVEVAR --------------------------------------------------

// value-part := string | assign-op ( number | "(" expression ")" )
// Computes a new value for the variable holding *Value (a heap string that
// is replaced on success) from the text at the cursor. EqualsOnly refuses
// the arithmetic operators.
Boolean_t AssignMacroVariable(const char **Cursor, char **Value, int32_t Line,
                              const char *CommandText, Boolean_t EqualsOnly);

// The rest of a VARSET or REMOVEVAR command, the cursor after its word.
Boolean_t ExecuteVarSet(const char **Cursor, int32_t Line, const char *CommandText);
Boolean_t ExecuteRemoveVar(const char **Cursor, int32_t Line, const char *CommandText);

// ---- What the intrinsic variables read from other layers -------------------

// Variables and zones are 0-based. A member left empty gets its stand-in,
// named in brackets, until the frame, colour-map and screen layers install
// their own.
struct IntrinsicVariableSources_s {
  // [1 when there is a current frame, else 0]
  std::function<int32_t()> NumFrames;
  // [FALSE]
  std::function<Boolean_t()> ColorMapIsDynamic;
  // Colour bit planes of the screen. [24]
  std::function<int32_t()> NumColorPlanes;
  // [0]
  std::function<int32_t(const Frame_s *Frame)> NumXYMaps;
  // The range of the frame's axis X, Y or Z; in XY frames the first active
  // X or Y axis. [none]
  std::function<Boolean_t(const Frame_s *Frame, char Axis, double *Min, double *Max)> AxisRange;
  // The minimum and maximum of Var over Zone, or over the frame's active
  // zones when Zone is -1, honouring value blanking. [every enabled zone,
  // or Zone, without blanking]
  std::function<Boolean_t(const Frame_s *Frame, int32_t Zone, int32_t Var, double *Min,
                          double *Max)>
      VarRange;
  // The frame's first active zone, -1 when none. [the first enabled zone]
  std::function<int32_t(const Frame_s *Frame)> FirstActiveZone;
  // XY frames: the X or Y variable of the first active XY map and its
  // zone. [none]
  std::function<Boolean_t(const Frame_s *Frame, char Letter, int32_t *Var, int32_t *Zone)> XYMapVar;
};

// Installs Sources (empty members get the stand-ins) and returns the
// previous ones.
IntrinsicVariableSources_s InstallIntrinsicVariableSources(IntrinsicVariableSources_s Sources);
