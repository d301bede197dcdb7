// The Ticks and Label pages: tick marks, tick-mark labels and the tick
// spacing both pages show (one AUTOGRID flag, so each page reads it anew).
#include "engine/dialogs/axis/AxisEditInternal.h"

#include "engine/gui/DialogRegistry.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/SetValue.h"
#include "platform/win/Win.h"

namespace {

// Moves data both ways between an axis record and the controls of two pages. FillTicksPage and
// FillLabelPage load the controls from a record. RunTickPageEvent turns control events into
// SetAxisDetailValue or SetAxisDetailFromField calls: it tries its own switch, then the tick
// preset table, then RunLabelEvent, and returns false if none of them claims the event. Handlers
// that must show a stored result fetch the record again after the change. The spacing helpers
// serve both pages by taking the page's id function together with its set of control numbers.
constexpr const char *Colors[] = {
    "Black",    "Red",      "Green",    "Blue",     "Cyan",     "Yellow",   "Purple",   "White",
    "Custom 1", "Custom 2", "Custom 3", "Custom 4", "Custom 5", "Custom 6", "Custom 7", "Custom 8"};
constexpr const char *Fonts[] = {"Courier", "Courier Bold", "Helvetica",    "Helvetica Bold",
                                 "Times",   "Times Bold",   "Times Italic", "Tms Italic Bld",
                                 "Greek",   "Math",         "User Defined"};
constexpr const char *Formats[] = {"Integer",    "Float",       "Exponent",
                                   "Best Float", "Superscript", "Custom"};
constexpr const char *Orients[] = {"At Angle", "Parallel to Axis", "Perp to Axis"};
constexpr const char *Angles[] = {"0",   "90",  "75",  "60",  "45",  "30", "15",
                                  "-15", "-30", "-45", "-60", "-75", "-90"};
constexpr int32_t SizeKindThickness = 0, SizeKindTickLength = 3, SizeKindFrameText = 6;
// Values of the stored Formatting, compared after MenuItemToEnum5B has converted the list
// position.
constexpr int32_t FixedFloat = 1, Exponential = 2, Superscript = 4, CustomLabel = 5;
// Degrees in one radian. Records hold radians, while the field and the setter work in degrees.
constexpr double Degrees = 57.29577951308232;

ControlId_t K(int Control) {
  return MakeControlId(AxisTicksPageNumber, 0, static_cast<uint32_t>(Control));
}

ControlId_t L(int Control) {
  return MakeControlId(AxisLabelPageNumber, 0, static_cast<uint32_t>(Control));
}

// Offsets are stored as fractions and shown times 100, so -1 to 1 reads as -100 to 100.
const InputSpec &OffsetSpec() {
  static const InputSpec spec{InputKind_Double, -1, 1, 100, nullptr};
  return spec;
}
const InputSpec &ValueSpec() {
  static const InputSpec spec{InputKind_Double, -1e150, 1e150, 1, nullptr};
  return spec;
}
// The limits are one full turn either way in radians, which the field shows as -360 to 360.
const InputSpec &AngleSpec() {
  static const InputSpec spec{InputKind_Double, -6.283185307179586, 6.283185307179586, Degrees,
                              nullptr};
  return spec;
}
const InputSpec &IntegerSpec() {
  static const InputSpec spec{InputKind_Long, 0, 1000, 1, nullptr};
  return spec;
}

void ShowInteger(ControlId_t Id, int32_t Value) {
  DlgTextFieldSetValue(Id, &IntegerSpec(), Value, nullptr);
}

// ---- The spacing both pages share -------------------------------------------------

struct SpacingControls_s {
  int Auto, SpacingLabel, Spacing, AnchorLabel, Anchor;
};
// Control numbers mean something only with their own page's id function: this set goes with K,
// LabelSpacing with L.
constexpr SpacingControls_s TicksSpacing{1121, 1122, 1123, 1124, 1125};
constexpr SpacingControls_s LabelSpacing{1202, 1203, 1204, 1205, 1206};

void SetAxisSpacingSensitivity(ControlId_t (*Id)(int), const SpacingControls_s &C) {
  // Reads the toggle on the page, not the record, so the toggle must be set before this is called.
  const Boolean_t manual = !DlgToggleGet(Id(C.Auto));
  for (int c : {C.SpacingLabel, C.Spacing, C.AnchorLabel, C.Anchor})
    DlgSetSensitivity(Id(c), manual);
}

void FillSpacing(ControlId_t (*Id)(int), const SpacingControls_s &C, const AxisDetail_s &Axis) {
  DlgToggleSet(Id(C.Auto), Axis.AutoGrid);
  DlgTextFieldSetValue(Id(C.Spacing), &ValueSpec(), Axis.GrSpacing, nullptr);
  DlgTextFieldSetValue(Id(C.Anchor), &ValueSpec(), Axis.GrAnchor, nullptr);
  SetAxisSpacingSensitivity(Id, C);
}

// A typed spacing or anchor switches automatic spacing off in the record
// itself, without a second command.
void SetSpacingFromField(ControlId_t Field, int32_t Keyword) {
  // A refused entry leaves AutoGrid as it was.
  if (SetAxisDetailFromField(Field, Keyword, -1, -1) != SetValue_Ok)
    return;
  if (AxisDetail_s *axis = GetAxisRecord(static_cast<char>(CurrentAxisEditChoice().Letter),
                                         CurrentAxisEditChoice().Number))
    axis->AutoGrid = false;
}

void ToggleAutoGrid(const AxisDetail_s &Axis, ControlId_t (*Id)(int), const SpacingControls_s &C) {
  // Negates the flag of the record passed in, then refills the group from a fresh record, so the
  // toggle, both values and the greying show what was really stored.
  SetAxisDetailValue(0, !Axis.AutoGrid, MacroOption_AUTOGRID, -1, -1);
  if (const AxisDetail_s *axis = CurrentAxisRecord())
    FillSpacing(Id, C, *axis);
}

// ---- Ticks page ------------------------------------------------------------------------

struct TickPreset_s {
  int Field;
  int32_t Commit; // opens Commit + 5, entry k Commit + 10 + k
  // Group picks major or minor ticks, Sub picks length or thickness, and Kind picks both the
  // list's names and the preset table.
  int32_t Group, Sub, Kind;
};
// Each row owns its base, base + 5 and base + 10 to base + 14. For the first row these are 15730,
// 15735 and 15740 to 15744, so bases 20 apart cannot collide.
constexpr TickPreset_s TickPresets[] = {
    {1091, 15730, MacroOption_TICKS, MacroOption_LENGTH, SizeKindTickLength},
    {1097, 15750, MacroOption_MINORTICKS, MacroOption_LENGTH, SizeKindTickLength},
    {1103, 15770, MacroOption_TICKS, MacroOption_LINETHICKNESS, SizeKindThickness},
    {1109, 15790, MacroOption_MINORTICKS, MacroOption_LINETHICKNESS, SizeKindThickness}};

double TickPresetValue(const AxisDetail_s &Axis, const TickPreset_s &P) {
  const TickStyle_s &ticks = P.Group == MacroOption_TICKS ? Axis.Ticks : Axis.MinorTicks;
  return P.Sub == MacroOption_LENGTH ? ticks.Length : ticks.LineThickness;
}

// Returns false for an event outside this row's numbers, which lets the caller try the next row.
Boolean_t RunTickPreset(int32_t Event, const TickPreset_s &P) {
  if (Event == P.Commit) {
    SetAxisDetailFromField(K(P.Field), P.Group, P.Sub, -1);
  } else if (Event == P.Commit + 5) {
    DlgOptionMenuSetSizeNames(K(P.Field), P.Kind);
  } else if (Event >= P.Commit + 10 && Event < P.Commit + 15) {
    const BasicSizeStyle_s &sizes = GlobalStyle.BasicSize;
    const double *table = P.Kind == SizeKindTickLength ? sizes.TickLengths : sizes.LineThicknesses;
    // The setter takes the percent a user would type, so a table entry of 0.008 is passed as 0.8.
    SetAxisDetailValue(GetPresetSize(table, Event - P.Commit - 10) * 100, 0, P.Group, P.Sub, -1);
    if (const AxisDetail_s *axis = CurrentAxisRecord())
      DlgTextFieldSetValue(K(P.Field), &PercentSpec(), TickPresetValue(*axis, P), nullptr);
  } else {
    return false;
  }
  return true;
}

// ---- Label page ------------------------------------------------------------------------

void SetLabelFormatSensitivity(int32_t Format) {
  // Without a current frame the orientation controls are hidden, as in any frame that is not 3D.
  const Boolean_t threeD = CurFrame && CurFrame->FrameMode == Frame_ThreeD;
  DlgSetVisibility(L(1171), threeD);
  DlgSetVisibility(L(1172), threeD);
  // Integer, Best Float and Custom take no digit count, so they leave the precision controls grey.
  const Boolean_t precision =
      Format == FixedFloat || Format == Exponential || Format == Superscript;
  DlgSetSensitivity(L(1167), precision);
  DlgSetSensitivity(L(1168), precision);
  DlgSetSensitivity(L(1169), Format == CustomLabel);
  DlgSetSensitivity(L(1170), Format == CustomLabel);
}

// Only alignment 0, "At Angle", uses a typed angle; the parallel and perpendicular choices grey
// the field.
void SetAngleSensitivity(int32_t Alignment) {
  for (int c : {1185, 1186})
    DlgSetSensitivity(L(c), Alignment == 0);
}

void SetTickLabel(double DValue, ArbParam_t IValue, int32_t Sub, int32_t Sub2 = -1) {
  SetAxisDetailValue(DValue, IValue, MacroOption_TICKLABEL, Sub, Sub2);
}

// A list event is a base plus the chosen position, and each range is as long as its list: 16
// colours give 15110 to 15125, and 13 angles give 15200 to 15212. A list that grows needs a longer
// range here.
Boolean_t RunLabelEvent(int32_t Event, const AxisDetail_s &Axis) {
  if (Event == 15096) {
    SetAxisDetailValue(0, !Axis.ShowLabels, MacroOption_SHOWLABELS, -1, -1);
  } else if (Event >= 15110 && Event < 15126) {
    SetTickLabel(0, ColorMenuItemToColor(Event - 15110), MacroOption_COLOR);
  } else if (Event >= 15140 && Event < 15151) {
    SetTickLabel(0, FontMenuItemToFont(Event - 15140), MacroOption_TEXTSHAPE, MacroOption_FONT);
  } else if (Event >= 15160 && Event < 15166) {
    const int32_t format = MenuItemToEnum5B(Event - 15160);
    SetTickLabel(0, format, MacroOption_NUMFORMAT, MacroOption_FORMATTING);
    SetLabelFormatSensitivity(format);
  } else if (Event == 15098 || Event == 15100) {
    SetAxisDetailFromField(L(Event == 15098 ? 1168 : 1170), MacroOption_TICKLABEL,
                           MacroOption_NUMFORMAT,
                           Event == 15098 ? MacroOption_PRECISION : MacroOption_CUSTOMLABEL);
  } else if (Event >= 15240 && Event < 15243) {
    // The list position is itself the stored alignment, so the order of Orients must not change.
    SetTickLabel(0, Event - 15240, MacroOption_LABELALIGNMENT);
    SetAngleSensitivity(Event - 15240);
  } else if (Event >= 15200 && Event < 15213) {
    const double angle = PresetAngle(Event - 15200);
    // PresetAngle gives radians. Entry 9, "-45", is about -0.7854: it is sent as -45 degrees, then
    // shown from the radians through AngleSpec. Twelve digits keep rounding noise out of the
    // field.
    SetTickLabel(angle * Degrees, 0, MacroOption_ANGLE);
    DlgTextFieldSetValue(L(1186), &AngleSpec(), angle, "%.12lG");
  } else if (Event == 15199) {
    SetAxisDetailFromField(L(1186), MacroOption_TICKLABEL, MacroOption_ANGLE, -1);
  } else if (Event == 15101) {
    SetAxisDetailFromField(L(1177), MacroOption_TICKLABEL, MacroOption_TEXTSHAPE,
                           MacroOption_HEIGHT);
  } else if (Event == 15102) {
    // The size names are put in as the list opens; the pick then arrives as 15170 to 15174.
    DlgOptionMenuSetSizeNames(L(1177), SizeKindFrameText);
  } else if (Event >= 15170 && Event < 15175) {
    SetTickLabel(gettextsizefromoptionoffset(Units_Frame, Event - 15170) * 100, 0,
                 MacroOption_TEXTSHAPE, MacroOption_HEIGHT);
    // Shows the height the record now holds, not the preset that was asked for.
    if (const AxisDetail_s *axis = CurrentAxisRecord())
      DlgTextFieldSetValue(L(1177), &PercentSpec(), axis->TickLabel.TextShape.Height, nullptr);
  } else if (Event == 15103 || Event == 15108) {
    SetAxisDetailFromField(L(Event == 15103 ? 1184 : 1201), MacroOption_TICKLABEL,
                           Event == 15103 ? MacroOption_OFFSET : MacroOption_SKIP, -1);
  } else {
    return false;
  }
  return true;
}

} // namespace

void FillTicksPage(const AxisDetail_s &Axis) {
  DlgToggleSet(K(1085), Axis.ShowTicks);
  for (const TickPreset_s &p : TickPresets) {
    DlgTextFieldSetValue(K(p.Field), &PercentSpec(), TickPresetValue(Axis, p), nullptr);
  }
  ShowInteger(K(1115), Axis.NumMinorTicks);
  // Three toggles act as one choice: direction 0 checks 1117, 1 checks 1118 and 2 checks 1119.
  for (int i = 0; i < 3; i++)
    DlgToggleSet(K(1117 + i), Axis.TickDirection == i);
  FillSpacing(K, TicksSpacing, Axis);
}

void FillLabelPage(const AxisDetail_s &Axis) {
  const auto &label = Axis.TickLabel;
  // The lists are filled before any selection is set, because a selection needs its entry to
  // exist.
  FillList(L(1129), Colors, 16);
  FillList(L(1147), Fonts, 11);
  FillList(L(1160), Formats, 6);
  FillList(L(1172), Orients, 3);
  FillList(L(1186), Angles, 13);
  DlgToggleSet(L(1127), Axis.ShowLabels);
  DlgOptionMenuSet(L(1129), ColorToColorMenuItem(label.Color));
  DlgOptionMenuSet(L(1147), FontToFontMenuItem(label.TextShape.Font));
  DlgOptionMenuSet(L(1160), MenuItemToEnum5C(label.NumFormat.Formatting));
  SetLabelFormatSensitivity(label.NumFormat.Formatting);
  ShowInteger(L(1168), label.NumFormat.Precision);
  // Custom label sets are stored from 0 but shown from 1, so a stored 0 reads "1".
  ShowInteger(L(1170), label.NumFormat.CustomLabel + 1);
  DlgTextFieldSetValue(L(1177), &PercentSpec(), label.TextShape.Height, nullptr);
  DlgTextFieldSetValue(L(1184), &OffsetSpec(), label.Offset, nullptr);
  ShowInteger(L(1201), label.Skip);
  // A stored alignment outside 0 to 2 selects the first entry, so the menu gets a valid position;
  // the record itself is not changed.
  const int32_t alignment =
      label.LabelAlignment >= 0 && label.LabelAlignment <= 2 ? label.LabelAlignment : 0;
  DlgOptionMenuSet(L(1172), alignment);
  SetAngleSensitivity(label.LabelAlignment);
  DlgTextFieldSetValue(L(1186), &AngleSpec(), label.Angle, "%.12lG");
  FillSpacing(L, LabelSpacing, Axis);
}

Boolean_t RunTickPageEvent(int32_t Event, const AxisDetail_s &Axis) {
  switch (Event) {
  case 15702:
    SetAxisDetailValue(0, !Axis.ShowTicks, MacroOption_SHOWTICKS, -1, -1);
    return true;
  case 15703:
    SetAxisDetailFromField(K(1115), MacroOption_NUMMINORTICKS, -1, -1);
    return true;
  case 15704:
  case 15706:
  case 15708:
    // The events are two apart, so 15704, 15706 and 15708 give directions 0, 1 and 2.
    SetAxisDetailValue(0, (Event - 15704) / 2, MacroOption_TICKDIRECTION, -1, -1);
    return true;
  case 15710:
    // The Ticks and Label toggles flip the same flag, but each refreshes only its own page's
    // group.
    ToggleAutoGrid(Axis, K, TicksSpacing);
    return true;
  case 15106:
    ToggleAutoGrid(Axis, L, LabelSpacing);
    return true;
  case 15712:
  case 15107:
    SetSpacingFromField(Event == 15712 ? K(1123) : L(1204), MacroOption_GRSPACING);
    return true;
  case 15714:
  case 15109:
    SetSpacingFromField(Event == 15714 ? K(1125) : L(1206), MacroOption_GRANCHOR);
    return true;
  default:
    break;
  }
  // The rows claim separate numbers, so at most one handles an event; the rest fall through to the
  // label events.
  for (const TickPreset_s &p : TickPresets)
    if (RunTickPreset(Event, p))
      return true;
  return RunLabelEvent(Event, Axis);
}
