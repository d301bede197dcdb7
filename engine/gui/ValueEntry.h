// Value entry: numbers shown in and read from dialog text fields by an
// InputSpec (limits, display scale or offset, unit suffixes), the index
// limits that count from the end ("Mx"), the +/- shift buttons, the size and
// angle presets of option menus and the converters between option-menu
// positions and engine values.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/InputSpec.h"
#include "engine/gui/DialogWindows.h"
#include "engine/settings/StyleCore.h"

#include <string>

// Result codes of the reading operations.
enum ValueEntryResult_e : int32_t {
  ValueEntry_Changed = 0,
  ValueEntry_Unchanged = 1,
  ValueEntry_OutOfRange = 6,
  ValueEntry_Invalid = 7
};

// The engine's standard index record: 32-bit, shown 1-based within the
// integers a macro reads (MacroIndexSpec), no suffixes.
extern InputSpec IndexInputSpec;

void DlgTextFieldSetValue(ControlId_t Id, const InputSpec *Spec, double Value, const char *Format);
// For a label that shows a value: a real value takes Format's digits as
// they come (a label is never read back).
void DlgTextFieldSetValueAlt(ControlId_t Id, const InputSpec *Spec, double Value,
                             const char *Format);
// The text DlgTextFieldSetValue shows ("" for an unknown kind): a real
// value through RealFieldText, an integer by Format (default "%ld").
std::string FormatInputValue(const InputSpec *Spec, double Value, const char *Format);
// The text of a real value shown in a field in the field's unit (Value ×
// Scale): Format's text (when given) if it reads back, divided by Scale, as
// Value itself (as a float when IsFloat), else the fewest digits that do. A
// field the user leaves alone thus never shows a rounded value.
std::string RealFieldText(double Value, double Scale, const char *Format, Boolean_t IsFloat);
void DlgTextFieldSetIndex(ControlId_t Id, int32_t IndexLimit);

// Parses Text (the whole of it, whatever its length). On a limited value
// Text becomes "0.0", "1.0E150" or "-1.0E150" and a warning is reported.
// On failure *Message holds the text to report.
Boolean_t ParseInputValue(std::string &Text, double *Value, Boolean_t IntegerRequired,
                          InputSuffixCallback_pf SuffixCallback, Boolean_t *SuffixUsed,
                          Boolean_t *Limited, std::string *Message);
Boolean_t DlgTextFieldParseValue(ControlId_t Id, double *Value, Boolean_t IntegerRequired,
                                 InputSuffixCallback_pf SuffixCallback, Boolean_t *SuffixUsed,
                                 std::string *Message);

int32_t DlgTextFieldGetDouble(ControlId_t Id, double *Current, const InputSpec *Spec,
                              Boolean_t Restore);
int32_t DlgTextFieldGetInt(ControlId_t Id, int32_t *Current, const InputSpec *Spec,
                           Boolean_t Restore);
int32_t DlgTextFieldGetShort(ControlId_t Id, int16_t *Current, const InputSpec *Spec,
                             Boolean_t Restore);
int32_t DlgTextFieldGetIndexLimit(ControlId_t Id, int32_t *Current, const InputSpec *Spec,
                                  Boolean_t Restore);
Boolean_t DlgTextFieldRestoreDouble(ControlId_t Id, const InputSpec *Spec, double *Value,
                                    Boolean_t Restore);
Boolean_t DlgTextFieldRestoreInt(ControlId_t Id, const InputSpec *Spec, int32_t *Value,
                                 Boolean_t Restore);
// Value moved by Step, both stored values, with the sum taken in the unit
// the field shows (× Scale): a margin of 10 % stepped by 20 % is 30 %, the
// stored 0.3, not 0.30000000000000004, which no shown "30" reads back as.
double StepInShownUnit(double Value, double Step, double Scale);
// Current points to an int16_t (kinds 0, 1), int32_t (2), float (3) or
// double (4).
void DlgShiftValue(ControlId_t Id, const InputSpec *Spec, double Step, void *Current);

// ---- Presets -------------------------------------------------------------------

enum SizeKind_e : int32_t {
  SizeKind_LineThickness = 0,
  SizeKind_Symbol = 1,
  SizeKind_LinePattern = 2,
  SizeKind_Tick = 3,
  SizeKind_Arrowhead = 4,
  SizeKind_PointText = 5,
  SizeKind_FrameText = 6,
  SizeKind_Names = 7
};

std::string FormatSizeName(int32_t Preset, int32_t Kind);
void DlgOptionMenuSetSizeNames(ControlId_t Id, int32_t Kind);
void DlgMenuButtonSetSizeNames(ControlId_t Id, int32_t Kind);
double GetPresetSize(const double *Table, int32_t Preset);
double gettextsizefromoptionoffset(Units_e Units, int32_t Preset);
double PresetAngle(int32_t Preset);
double PresetArrowheadAngle(int32_t Preset);
void BasicColorRange(int32_t Color, RGB_s *Lowest, RGB_s *Highest);

// Suffix callbacks of the frame-unit records: "CM", "IN" or "PT" to percent
// of the current frame's width (height, negated, for Y).
Boolean_t FrameXSuffixToPercent(double *Value, const char *Suffix);
Boolean_t FrameYSuffixToPercent(double *Value, const char *Suffix);

// ---- Menu-item converters ---------------------------------------------------------

int32_t MenuItemToEnum5A(int32_t Item);
int32_t MenuItemToEnum5B(int32_t Item);
int32_t MenuItemToEnum5C(int32_t Item);
int32_t MenuItemToEnum5D(int32_t Item);
int32_t MenuItemToEnum6A(int32_t Item);
int32_t MenuItemToEnum6B(int32_t Item);
int32_t MenuItemToEnum6Or255(int32_t Item);
int32_t MenuItemToEnum7(int32_t Item);
int32_t MenuItemToEnum3(int32_t Item);
int32_t EnumToMenuItem3(int32_t Value);
int32_t MenuItemToEnum2(int32_t Item);
int32_t ColorMenuItemToColor(int32_t Item);
int32_t ColorToColorMenuItem(int32_t Color);
int32_t FontMenuItemToFont(int32_t Item);
int32_t FontToFontMenuItem(int32_t Font);
int32_t GroupSelectMenuToEnum(int32_t Item);
int32_t GroupSelectEnumToMenu(int32_t Value);
int32_t PrintSetupMenuToEnum(int32_t Item);
int32_t PrintSetupEnumToMenu(int32_t Value);
int32_t ExportMenuToEnum3(int32_t Item);
int32_t ExportEnumToMenu3(int32_t Value);
int32_t ExportMenuToBits(int32_t Item);
int32_t ExportBitsToMenu(int32_t Bits);
int32_t ExportMenuToFormat(int32_t Item);
int32_t ExportFormatToMenu(int32_t Format);
int32_t StreamMenuToEnum(int32_t Item);
int32_t StreamEnumToMenu(int32_t Value);
int32_t ColorMapMenuToEnum(int32_t Item);
int32_t RulerGridMenuToEnum(int32_t Item);
int32_t RulerGridMenuToCount(int32_t Item);
int32_t ScatterSymbolEnumToMenu(int32_t Value);

void ResetValueEntry();
