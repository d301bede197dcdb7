// The IJK-Blanking (39) and Value-Blanking (40) panels: every change is one
// SetValue on BLANKING IJK or BLANKING VALUE of the current frame. The IJK
// panel offers the ordered zones with all three index ranges of at least 2
// and takes its six range fields as indices or as percentages.
#include "engine/dialogs/blank/BlankDialogs.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/pattern/TemplateFrame.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"
#include "engine/macro/ValueScan.h"

#include <array>
#include <cmath>
#include <cstdio>

using win::DialogItem;

// Two modeless-style panels edit the blanking settings of the current frame, and the frame itself
// holds the values. A control event reaches a panel's callback as a number, and the callback
// passes a setting to SetValue through SetIJK or SetBlankValue. In the other direction, the update
// functions copy the frame's settings back into the controls, on start and when a state listener
// hears of a relevant change. Each drop function removes its listener before closing its panel.
// The IJK panel also keeps a zone set and this index-or-percent switch between calls.
Boolean_t IJKBlankByIndex = false;

namespace {

constexpr int32_t IJKNumber = 39, ValueNumber = 40;
constexpr int ZoneList = 1435, VarList = 1436, CutoffField = 1425;
// Both tables run I, J, K minimum and then I, J, K maximum, in step with RangeKeywords and
// FractionOf. One index therefore serves all four, and index % 3 gives the axis: entry 4, control
// 1417, is the J maximum.
constexpr int RangeFields[6] = {1410, 1411, 1412, 1416, 1417, 1418};
constexpr int RangeLabels[6] = {1407, 1408, 1409, 1413, 1414, 1415};
constexpr int32_t RangeKeywords[6] = {MacroOption_IMINFRACT, MacroOption_JMINFRACT,
                                      MacroOption_KMINFRACT, MacroOption_IMAXFRACT,
                                      MacroOption_JMAXFRACT, MacroOption_KMAXFRACT};

// Zones offered in the list, rebuilt by FillIJKZones. The list shows them in set order, so the
// callback walks this same set to turn a list position back into a zone.
Set_pa IJKBlankZoneSet = nullptr;

// Control 0 stands for the panel itself: B(0) is what the validity, is-up and drop calls receive.
ControlId_t B(int Control) {
  return MakeControlId(IJKNumber, 0, static_cast<uint32_t>(Control));
}
ControlId_t V(int Control) {
  return MakeControlId(ValueNumber, 0, static_cast<uint32_t>(Control));
}

Boolean_t HasData() {
  return CurFrame && CurFrame->DataSet;
}

// Returns a reference into the current frame, so a read after SetIJK sees the new value. CurFrame
// must not be null.
auto &IJK() {
  return CurFrame->Blanking.IJK;
}

// Field is a control id when the value is to come from what the user typed, and 0 when the caller
// supplies it in DValue or IValue.
SetValueReturnCode_e SetIJK(ControlId_t Field, double DValue, ArbParam_t IValue, int32_t Sub) {
  return SetValue(Field, DValue, IValue, AssignOp_Equals, MacroOption_BLANKING, MacroOption_IJK,
                  Sub, -1, -1, -1, true);
}

SetValueReturnCode_e SetBlankValue(ControlId_t Field, ArbParam_t IValue, int32_t Sub) {
  return SetValue(Field, 0, IValue, AssignOp_Equals, MacroOption_BLANKING, MacroOption_VALUE, Sub,
                  -1, -1, -1, true);
}

// ---- IJK-Blanking ------------------------------------------------------------------------

Boolean_t IsIJKBlankZone(int32_t Zone) {
  const DataSet_s *data = CurFrame->DataSet;
  if (!IsZoneEnabled(data, Zone))
    return false;
  const ZoneSpec_t &z = data->Zones[static_cast<size_t>(Zone)];
  return z.Type == ZoneType_Ordered && z.IMax >= 2 && z.JMax >= 2 && z.KMax >= 2;
}

// Gives 1 for each axis when the stored zone is not in the data set, so the index arithmetic built
// on it yields index 1 rather than reading past the zones.
void ZoneMaxima(int32_t Maxima[3]) {
  Maxima[0] = Maxima[1] = Maxima[2] = 1;
  const int32_t zone = IJK().Zone;
  if (!HasData() || zone < 0 || zone >= CurFrame->DataSet->NumZones)
    return;
  const ZoneSpec_t &z = CurFrame->DataSet->Zones[static_cast<size_t>(zone)];
  Maxima[0] = z.IMax, Maxima[1] = z.JMax, Maxima[2] = z.KMax;
}

// Fractions run from 0 at the first index to 1 at the last. Field is a position in RangeFields,
// from 0 to 5.
double FractionOf(int Field) {
  const auto &b = IJK();
  const double fractions[6] = {b.IMinFract, b.JMinFract, b.KMinFract,
                               b.IMaxFract, b.JMaxFract, b.KMaxFract};
  return fractions[Field];
}

// Passing BAD_SET_VALUE asks for the first member, so getting it back means the set is empty.
Boolean_t HasBlankZone() {
  return IJKBlankZoneSet && GetNextMember(IJKBlankZoneSet, BAD_SET_VALUE) != BAD_SET_VALUE;
}

// Reads the zone set, so after a data change FillIJKZones has to run first.
void SetIJKBlankSensitivity(Boolean_t Include) {
  for (int c : {1401, 1402, 1403, 1404, ZoneList, 1405, 1406})
    DlgSetSensitivity(B(c), Include);
  // Without a zone to blank the ranges have nothing to refer to.
  for (int i = 0; i < 6; i++) {
    DlgSetSensitivity(B(RangeLabels[i]), Include && HasBlankZone());
    DlgSetSensitivity(B(RangeFields[i]), Include && HasBlankZone());
  }
}

// Index mode maps fraction f to int((max - 1) * f + 0.499) + 1. With max 11, f = 0.3 gives
// int(3.499) + 1 = 4. An exact half goes down: f = 0.25 gives int(2.999) + 1 = 3.
void ShowIJKBlankRanges() {
  static const char *const IndexLabels[6] = {"I-Min", "J-Min", "K-Min", "I-Max", "J-Max", "K-Max"};
  static const char *const PercentLabels[6] = {"I-Start", "J-Start", "K-Start",
                                               "I-End",   "J-End",   "K-End"};
  int32_t maxima[3];
  ZoneMaxima(maxima);
  char text[32];
  for (int i = 0; i < 6; i++) {
    DlgLabelSetString(B(RangeLabels[i]), (IJKBlankByIndex ? IndexLabels : PercentLabels)[i]);
    if (IJKBlankByIndex)
      std::snprintf(text, sizeof text, "%d",
                    static_cast<int>((maxima[i % 3] - 1) * FractionOf(i) + 0.499) + 1);
    else
      std::snprintf(text, sizeof text, "%s",
                    RealFieldText(FractionOf(i), 100, "%4.2f", false).c_str());
    DlgTextFieldSetString(B(RangeFields[i]), text);
  }
}

void UpdateIJKBlankDialog(Boolean_t Force);

// Index is a position in RangeFields. Percent entry hands the field itself to SetValue; index
// entry is read and converted here, because the frame stores only fractions.
void ApplyIJKBlankField(int Index) {
  const ControlId_t field = B(RangeFields[Index]);
  SetValueReturnCode_e result;
  if (!IJKBlankByIndex) {
    result = SetIJK(field, 0, 0, RangeKeywords[Index]);
  } else {
    int32_t maxima[3];
    ZoneMaxima(maxima);
    const int32_t max = maxima[Index % 3];
    // Starts from the index now shown, computed with the same rounding as ShowIJKBlankRanges, so
    // the reader can tell a changed entry from an unchanged one.
    int32_t typed = static_cast<int32_t>((max - 1) * FractionOf(Index) + 0.499) + 1;
    static const InputSpec spec = MacroCountSpec(1);
    const int32_t read = DlgTextFieldGetInt(field, &typed, &spec, true);
    // Any other outcome of the read leaves the frame and the panel as they are.
    if (read != ValueEntry_Changed && read != ValueEntry_Unchanged)
      return;
    // Inverse of the display formula: with max 11, typing 4 gives 3 / 10 = 0.3, which displays as
    // 4 again. An axis of length 1 gives 0, which also avoids dividing by zero.
    const double fraction = typed == 1 || max == 1 ? 0.0 : double(typed - 1) / double(max - 1);
    // Typing 12 with max 11 gives 1.1, so the user is told the maximum and the field is emptied.
    // The refresh below then puts the stored index back.
    if (fraction > 1.0) {
      char message[80];
      std::snprintf(message, sizeof message, "%c-Max for this zone is %d", "IJK"[Index % 3],
                    static_cast<int>(max));
      ReportError(message);
      DlgClearText(field);
      result = SetValue_ValueOutOfRange;
    } else {
      // The range keywords are set in percent, hence the factor of 100 on the fraction.
      result = SetIJK(0, fraction * 100, 0, RangeKeywords[Index]);
    }
  }
  // A duplicate value changes nothing, so the panel is left alone. Other results, refusals
  // included, redraw it from the frame.
  if (result != SetValue_DuplicateValue)
    UpdateIJKBlankDialog(true);
}

void DropIJKBlank();

// Rebuilds the zone set and makes sure the frame's zone is one of its members, provided there are
// any. A zone that still qualifies is kept.
void FillIJKZones() {
  if (!IJKBlankZoneSet && !(IJKBlankZoneSet = AllocSet(false)))
    return;
  ClearSet(IJKBlankZoneSet);
  for (int32_t z = 0; z < CurFrame->DataSet->NumZones; z++)
    if (IsIJKBlankZone(z))
      AddToSet(IJKBlankZoneSet, z, false);
  // SetValue takes zones counted from 1, while the set and the frame count from 0, so the first
  // member goes out as first + 1.
  const int32_t first = GetNextMember(IJKBlankZoneSet, BAD_SET_VALUE);
  // With no zone to offer no zone is set: zone 0 would name nothing.
  if (first != BAD_SET_VALUE && !InSet(IJKBlankZoneSet, IJK().Zone))
    SetIJK(0, 0, first + 1, MacroOption_ZONE);
  // The zone is read from the frame again here, since the call above may have just changed it.
  DlgOptionMenuSelectSetMember(B(ZoneList), IJKBlankZoneSet,
                               first == BAD_SET_VALUE ? -1 : IJK().Zone, SetList_Zones);
}

// Force is set on start and after an entry. It skips the check that the panel is up and the test
// for a volume zone, so the panel can open with an empty zone list; an unforced refresh closes it
// in that case.
void UpdateIJKBlankDialog(Boolean_t Force) {
  if (!DlgIdIsValid(B(0)))
    return;
  if (!Force && !DlgIsUp(B(0)))
    return;
  if (!HasData() || CurFrame->FrameMode != Frame_ThreeD || (!Force && !FrameHasVolumeZone(false))) {
    DropIJKBlank();
    return;
  }
  // This comes before the sensitivity and the ranges: the first depends on the set being current,
  // the second on the zone it may have chosen.
  FillIJKZones();
  SetIJKBlankSensitivity(IJK().Include);
  DlgToggleSet(B(1400), IJK().Include);
  DlgToggleSet(B(1402), IJK().IJKBlankMode == 0);
  DlgToggleSet(B(1403), IJK().IJKBlankMode == 1);
  DlgToggleSet(B(1405), IJKBlankByIndex);
  DlgToggleSet(B(1406), !IJKBlankByIndex);
  ShowIJKBlankRanges();
}

// Of the style changes, only the frame mode and the active zones matter here, because they decide
// whether the panel applies and which zones it offers.
bool IJKBlankRefreshesOn(StateChange_e Code, ArbParam_t Detail) {
  if (IsDataStructureChange(Code))
    return true;
  switch (Code) {
  case StateChange_ZoneNameChanged:
  case StateChange_PickedObjectsEdited:
    return true;
  case StateChange_Style:
    return Detail == MacroOption_FRAMEMODE || Detail == MacroOption_ACTIVEFIELDZONES;
  default:
    return false;
  }
}

// The panel belongs to 3D frames only, so switching to another kind of frame closes it whatever
// the change code was.
void IJKBlankStateListener(StateChange_e Code, ArbParam_t Detail) {
  if (Code == StateChange_Quitting || !CurFrame || CurFrame->FrameMode != Frame_ThreeD) {
    DropIJKBlank();
    return;
  }
  if (IJKBlankRefreshesOn(Code, Detail))
    UpdateIJKBlankDialog(false);
}

// Also called by ResetBlankDialogs and from within a refresh, so it does not assume that the panel
// is up.
void DropIJKBlank() {
  RemoveStateChangeListener(IJKBlankStateListener);
  DeallocSet(&IJKBlankZoneSet);
  DlgDrop(B(0));
}

void IJKBlankDialogCallback(int32_t Event) {
  if (HandleStartOrClose(
          Event, IJKBlankStateListener, [] { UpdateIJKBlankDialog(true); }, DropIJKBlank))
    return;
  if (!HasData())
    return;
  switch (Event) {
  case 20020:
    // The new state is the opposite of the frame's, not the check mark's. Sensitivity is then
    // taken from the frame, so it follows what was actually stored.
    SetIJK(0, 0, !IJK().Include, MacroOption_INCLUDE);
    SetIJKBlankSensitivity(IJK().Include);
    return;
  case 20022:
  case 20023:
    // Event 20022 gives mode 0, interior, and 20023 gives mode 1, exterior.
    SetIJK(0, 0, Event - 20022, MacroOption_IJKBLANKMODE);
    return;
  case 20040: {
    const int32_t position = DlgOptionMenuGet(B(ZoneList));
    int32_t zone = BAD_SET_VALUE;
    // Counts through the set to the chosen position. With zones 1 and 4 in the set, position 1
    // finds zone 4, which is sent as 5. A position outside the list leaves zone at BAD_SET_VALUE
    // and nothing is set.
    for (int32_t i = 0, z = GetNextMember(IJKBlankZoneSet, BAD_SET_VALUE); z != BAD_SET_VALUE;
         z = GetNextMember(IJKBlankZoneSet, z), i++)
      if (i == position)
        zone = z;
    if (zone != BAD_SET_VALUE)
      SetIJK(0, 0, zone + 1, MacroOption_ZONE);
    // Index text depends on the zone's size, so the same fractions can read differently for the
    // new zone.
    ShowIJKBlankRanges();
    return;
  }
  case 20024:
  case 20025:
    // Only the way ranges are shown and typed changes; the frame's fractions stay untouched.
    IJKBlankByIndex = Event == 20024;
    ShowIJKBlankRanges();
    return;
  default:
    break;
  }
  if (Event >= 20026 && Event <= 20036 && Event % 2 == 0)
    ApplyIJKBlankField((Event - 20026) / 2);
}

// ---- Value-Blanking ----------------------------------------------------------------------

void DropValueBlank();

// The cell mode controls have a further condition: they stay disabled in XY frames even when
// blanking is included.
void SetValueBlankSensitivity(Boolean_t Include) {
  for (int c : {1423, VarList, 1424, CutoffField, 1426, 1427, 1428})
    DlgSetSensitivity(V(c), Include);
  const Boolean_t cells = Include && CurFrame && CurFrame->FrameMode != Frame_XY;
  for (int c : {1429, 1430, 1431, 1432})
    DlgSetSensitivity(V(c), cells);
}

// Unlike the zone set, the variable set is needed only during the fill, so it is allocated and
// released here. If allocation fails, the rest of the panel is not refreshed.
void UpdateValueBlankDialog(Boolean_t Force) {
  if (!DlgIdIsValid(V(0)) || (!Force && !DlgIsUp(V(0))))
    return;
  if (!HasData()) {
    DropValueBlank();
    return;
  }
  ValueBlanking_s &b = CurFrame->Blanking.Value;
  DataSet_s *data = CurFrame->DataSet;
  SetValueBlankSensitivity(b.Include);
  DlgToggleSet(V(1422), b.Include);
  Set_pa vars = AllocSet(false);
  if (!vars)
    return;
  for (int32_t v = 0; v < data->NumVars; v++)
    if (IsVarEnabled(data, v))
      AddToSet(vars, v, false);
  // The list can show only enabled variables, so a stored variable that is no longer enabled gives
  // way to the first enabled one.
  if (!InSet(vars, b.Var))
    b.Var = static_cast<int16_t>(GetNextMember(vars, BAD_SET_VALUE));
  DlgOptionMenuSelectSetMember(V(VarList), vars, b.Var, SetList_Variables);
  DeallocSet(&vars);
  static const InputSpec cutoff{InputKind_Double, -1e150, 1e150, 1, nullptr};
  DlgTextFieldSetValue(V(CutoffField), &cutoff, b.ValueCutoff, "%.12lG");
  // Modes 0, 1 and 2 are And, Or and Corner, in the order of controls 1430 to 1432.
  for (int i = 0; i < 3; i++)
    DlgToggleSet(V(1430 + i), b.ValueBlankMode == i);
  DlgToggleSet(V(1427), !b.CutBelow);
  DlgToggleSet(V(1428), b.CutBelow);
}

// Sketch frames close the panel. With no current frame, a change to the plotted variables still
// reaches the update, which closes the panel for lack of data.
void ValueBlankStateListener(StateChange_e Code, ArbParam_t Detail) {
  if (Code == StateChange_Quitting || (CurFrame && CurFrame->FrameMode == Frame_Sketch)) {
    DropValueBlank();
    return;
  }
  if (IsPlottedVarsChange(Code, Detail))
    UpdateValueBlankDialog(false);
}

void DropValueBlank() {
  RemoveStateChangeListener(ValueBlankStateListener);
  DlgDrop(V(0));
}

void ValueBlankDialogCallback(int32_t Event) {
  if (HandleStartOrClose(
          Event, ValueBlankStateListener, [] { UpdateValueBlankDialog(true); }, DropValueBlank))
    return;
  if (!HasData())
    return;
  // A reference, not a copy: after the include toggle below, b.Include already holds the stored
  // result.
  const ValueBlanking_s &b = CurFrame->Blanking.Value;
  switch (Event) {
  case 20000:
    SetBlankValue(0, !b.Include, MacroOption_INCLUDE);
    SetValueBlankSensitivity(b.Include);
    return;
  case 20012: {
    // Turns the list position into a variable by counting enabled ones; i advances only when a
    // variable is enabled. With variables 0, 2 and 3 enabled, position 1 finds variable 2, sent as
    // 3 because SetValue counts from 1.
    const int32_t position = DlgOptionMenuGet(V(VarList));
    for (int32_t i = 0, v = 0; v < CurFrame->DataSet->NumVars; v++)
      if (IsVarEnabled(CurFrame->DataSet, v) && i++ == position)
        SetBlankValue(0, v + 1, MacroOption_VAR);
    return;
  }
  case 20002:
    // The control id goes along in place of a number, so the cutoff comes from the field's text.
    SetBlankValue(V(CutoffField), 0, MacroOption_VALUECUTOFF);
    return;
  case 20013:
  case 20014:
    SetBlankValue(0, Event == 20014, MacroOption_CUTBELOW);
    return;
  case 20004:
  case 20006:
  case 20008:
    // Events 20004, 20006 and 20008 give modes 0, 1 and 2.
    SetBlankValue(0, (Event - 20004) / 2, MacroOption_VALUEBLANKMODE);
    return;
  default:
    return;
  }
}

// ---- Window classes and templates --------------------------------------------------------

constexpr win::DWORD Check = win::BS_AUTOCHECKBOX | win::WS_TABSTOP;
constexpr win::DWORD Radio = win::BS_AUTORADIOBUTTON | win::WS_TABSTOP;
constexpr win::DWORD Field = win::WS_BORDER | win::ES_AUTOHSCROLL | win::WS_TABSTOP;
constexpr win::DWORD DropList = win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP;

// Places Close and Help from the lower right corner: in a panel 206 wide and 140 high they sit at
// x 76 and 140, y 120. They are appended last, so they also come last in the tab order.
win::DialogTemplate Panel(const char *Caption, int Cx, int Cy,
                          std::vector<win::DialogItemTemplate> Items) {
  win::DialogTemplate t = PopupDialogFrame(Caption, Cx, Cy);
  Items.push_back(DialogItem(win::IDOK, "Button", "Close", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP,
                             Cx - 130, Cy - 20, 58, 14));
  Items.push_back(DialogItem(HelpButtonControl, "Button", "Help",
                             win::BS_PUSHBUTTON | win::WS_TABSTOP, Cx - 66, Cy - 20, 58, 14));
  t.Items = std::move(Items);
  return t;
}

// Callers pass the same Y as for the control beside it; the offset of 2 lines the text up with
// that control. A label with an & must come directly before its control, because Windows moves the
// focus to the next control in order.
win::DialogItemTemplate Label(int Id, const char *Text, int X, int Y, int W) {
  return DialogItem(Id, "Static", Text, 0, X, Y + 2, W, 9);
}

// WS_GROUP on the first radio button of each set starts a new group. Without it, choosing an index
// or percent mode would also clear the domain choice.
void AddBlankResources(win::ResourceTable *Table) {
  std::vector<win::DialogItemTemplate> ijk = {
      DialogItem(1400, "Button", "Include IJK-&Blanking", Check, 8, 6, 110, 10),
      Label(1401, "Domain", 8, 20, 30),
      DialogItem(1402, "Button", "&Interior", Radio | win::WS_GROUP, 44, 22, 46, 10),
      DialogItem(1403, "Button", "&Exterior", Radio, 94, 22, 46, 10),
      Label(1404, "&Zone", 8, 36, 30),
      DialogItem(ZoneList, "ComboBox", "", DropList, 44, 36, 150, 80),
      DialogItem(1405, "Button", "Select IJK-Ranges using Index &Value", Radio | win::WS_GROUP, 8,
                 54, 180, 10),
      DialogItem(1406, "Button", "&Select IJK-Ranges using % of &Max", Radio, 8, 66, 180, 10)};
  for (int i = 0; i < 6; i++) {
    // Minimums fill the first row and maximums the second, one column per axis: i = 4 gives x =
    // 72, y = 100. Labels start empty because ShowIJKBlankRanges writes their text to suit the
    // mode.
    const int x = 8 + (i % 3) * 64, y = i < 3 ? 82 : 100;
    ijk.push_back(Label(RangeLabels[i], "", x, y, 28));
    ijk.push_back(DialogItem(RangeFields[i], "Edit", "", Field, x + 28, y, 32, 12));
  }
  Table->Dialogs[1399] = Panel("IJK-Blanking", 206, 140, std::move(ijk));
  Table->Dialogs[1421] = Panel(
      "Value-Blanking", 206, 130,
      {DialogItem(1422, "Button", "&Include Value-Blanking", Check, 8, 6, 120, 10),
       Label(1423, "&Variable", 8, 22, 44),
       DialogItem(VarList, "ComboBox", "", DropList, 56, 22, 140, 80),
       Label(1424, "&Cutoff Value", 8, 38, 44),
       DialogItem(CutoffField, "Edit", "", Field, 56, 38, 80, 12),
       Label(1426, "Blank Region", 8, 56, 60),
       DialogItem(1427, "Button", "At or &Above Cutoff", Radio | win::WS_GROUP, 14, 68, 90, 10),
       DialogItem(1428, "Button", "At or &Below Cutoff", Radio, 106, 68, 90, 10),
       Label(1429, "Cell Mode", 8, 84, 60),
       DialogItem(1430, "Button", "A&nd", Radio | win::WS_GROUP, 14, 96, 40, 10),
       DialogItem(1431, "Button", "&Or", Radio, 60, 96, 40, 10),
       DialogItem(1432, "Button", "Co&rner", Radio, 106, 96, 50, 10)});
}

// Pairs controls with the event numbers that IJKBlankDialogCallback switches on. Range fields take
// every second number from 20026 to 20036, and a change here must be matched there.
std::vector<ControlEvent_s> IJKEvents() {
  using E = ControlEvent_s;
  std::vector<ControlEvent_s> events{{1400, E::Clicked, 20020}, {1402, E::Clicked, 20022},
                                     {1403, E::Clicked, 20023}, {ZoneList, E::ListEnd, 20040},
                                     {1405, E::Clicked, 20024}, {1406, E::Clicked, 20025}};
  for (int i = 0; i < 6; i++)
    events.push_back({RangeFields[i], E::Commit, 20026 + 2 * i});
  return events;
}

// The numbers must agree with ValueBlankDialogCallback, which works out the cell mode and the
// cutoff side from them.
std::vector<ControlEvent_s> ValueEvents() {
  using E = ControlEvent_s;
  return {{1422, E::Clicked, 20000}, {VarList, E::ListEnd, 20012}, {CutoffField, E::Commit, 20002},
          {1427, E::Clicked, 20013}, {1428, E::Clicked, 20014},    {1430, E::Clicked, 20004},
          {1431, E::Clicked, 20006}, {1432, E::Clicked, 20008}};
}

// Ties the IJK panel's number, callback and event table together, and subclasses its six range
// fields. If that subclassing fails, SubclassControls reports failure before touching the radio
// buttons.
class CQZIJKBlankDialog : public CQZPatternDialog {
public:
  explicit CQZIJKBlankDialog(DialogStart_s Start)
      : CQZPatternDialog(IJKNumber, Start, IJKBlankDialogCallback, IJKEvents()) {}

protected:
  Boolean_t SubclassControls() override {
    if (!SubclassEach(m_fields, RangeFields, m_hWnd))
      return false;
    // The binding turns these on before the first fill.
    DlgToggleSet(B(1402), true);
    DlgToggleSet(B(1405), true);
    return true;
  }

private:
  // Held as members so that the objects attached to the edit controls last as long as the dialog
  // object.
  std::array<CQZEdit, 6> m_fields;
};

class CQZValueBlankDialog : public CQZPatternDialog {
public:
  explicit CQZValueBlankDialog(DialogStart_s Start)
      : CQZPatternDialog(ValueNumber, Start, ValueBlankDialogCallback, ValueEvents()) {}

protected:
  Boolean_t SubclassControls() override {
    // Starting choices for the two radio groups, above the cutoff and And; the first fill replaces
    // them with the frame's settings.
    DlgToggleSet(V(1427), true);
    DlgToggleSet(V(1430), true);
    return m_cutoff.SubclassDlgItem(CutoffField, m_hWnd);
  }

private:
  CQZEdit m_cutoff;
};

} // namespace

// Makes both panels available by adding their templates and registering a launcher under each
// panel number.
void InstallBlankDialogs() {
  AddEngineResourceAdder(AddBlankResources);
  RegisterDialogLauncher(IJKNumber, LaunchPatternDialog<CQZIJKBlankDialog>);
  RegisterDialogLauncher(ValueNumber, LaunchPatternDialog<CQZValueBlankDialog>);
}

// Closes both panels and returns range entry to percentages, the state at program start. The
// frame's blanking settings are not changed.
void ResetBlankDialogs() {
  DropIJKBlank();
  DropValueBlank();
  IJKBlankByIndex = false;
}
