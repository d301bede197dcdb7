/*
 * Runs the inverse-distance, kriging and linear interpolation dialogs through one body of code
 * that takes the dialog number. Constant tables give the controls, event codes and style fields of
 * each, and StateOf gives its working values, destination and candidate sets. Opening adds a
 * listener and calls UpdateInterpDialog, which copies the style into Work, rebuilds the sets and
 * fills the controls. Edits go into Work and then to the style through SetValue, while Compute
 * maps the selected lines back through the same sets. DropInterpDialog undoes the opening, so it
 * should end every session.
 */
#include "engine/dialogs/data/InterpolateDialogs.h"

#include "engine/action/DataOperationActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/dialogs/data/DataDialogShell.h"
#include "engine/dialogs/data/DataPredicates.h"
#include "engine/dialogs/data/ZoneLists.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/pattern/TemplateFrame.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/DataOptionLimits.h"
#include "engine/style/SetValue.h"
#include "engine/settings/StyleCore.h"

#include <cstdlib>
#include <numeric>
#include <vector>

namespace {
namespace interp_dialogs {

constexpr int32_t InvDistNumber = 52, KrigNumber = 53, LinearNumber = 60;

// The controls and codes of one dialog; 0 where it has none.
struct InterpControls_s {
  int32_t Number;
  int SourceList, VarList, DestList, Compute;
  int32_t ComputeEvent, DestEvent;
  int PointsLabel, PointsField;
  int PtSelList;
  // Code of the first menu position; the position is added to it, so the three choices of a menu
  // take three consecutive codes.
  int32_t PtSelBase;
};

// These rows are filled by position, so they must follow the order of the members exactly.
constexpr InterpControls_s InvDist{InvDistNumber, 1592, 1594, 1780, 1608, 52030,
                                   52042,         1602, 1603, 1598, 52050};
constexpr InterpControls_s Krig{KrigNumber, 1612, 1614, 1778, 1633, 52070,
                                52082,      1622, 1623, 1618, 52100};
// The zeros say that this dialog has no point selection; code that serves all three tests
// PtSelList before using those controls.
constexpr InterpControls_s Linear{LinearNumber, 1763, 1765, 1779, 1773, 52120, 52128, 0, 0, 0, 0};

// Fields of the style values: control, commit code, option (whose limits
// the field takes from the data operations' table).
struct InterpField_s {
  int32_t Number;
  int Control;
  int32_t Event;
  int32_t Option;
  // A row sets exactly one of Double and Int and leaves the other null, which also tells how the
  // field is read and shown. Being member pointers, they work on the Work copy of any dialog.
  double InterfaceDataStyle_s::*Double;
  int32_t InterfaceDataStyle_s::*Int;
};

// One row is enough for a field to be shown, committed, given its event and listed as an edit,
// because ShowFields, CommonEvent, EventsOf and EditsOf all walk this table. InterpNPoints has two
// rows, since two dialogs edit the same style value.
const InterpField_s Fields[] = {
    {InvDistNumber, 1607, 52035, MacroOption_INVDISTEXPONENT,
     &InterfaceDataStyle_s::InvDistExponent, nullptr},
    {InvDistNumber, 1605, 52036, MacroOption_INVDISTMINRADIUS,
     &InterfaceDataStyle_s::InvDistMinRadius, nullptr},
    {InvDistNumber, 1603, 52038, MacroOption_INTERPNPOINTS, nullptr,
     &InterfaceDataStyle_s::InterpNPoints},
    {KrigNumber, 1630, 52075, MacroOption_KRIGRANGE, &InterfaceDataStyle_s::KrigRange, nullptr},
    {KrigNumber, 1632, 52076, MacroOption_KRIGZEROVALUE, &InterfaceDataStyle_s::KrigZeroValue,
     nullptr},
    {KrigNumber, 1623, 52078, MacroOption_INTERPNPOINTS, nullptr,
     &InterfaceDataStyle_s::InterpNPoints},
    {LinearNumber, 1772, 52125, MacroOption_LINEARINTERPCONST,
     &InterfaceDataStyle_s::LinearInterpConst, nullptr},
};

constexpr int DriftList = 1625, ConstRadio = 1769, KeepRadio = 1770, ConstLabel = 1771,
              ConstField = 1772;
// DriftBase is the first of three codes, one per drift; the other two are single radio events.
constexpr int32_t DriftBase = 52090, ConstEvent = 52130, KeepEvent = 52132;
// Values as kept in the style, not menu positions: All is 0 here but stands last in the menu.
constexpr int32_t PtSelNearest = 1, PtSelOctant = 2, PtSelAll = 0;

struct InterpDialogState_s {
  // Copy of the style's data options, overwritten at each update. The actions get their parameters
  // from here.
  InterfaceDataStyle_s Work;
  // Counts from 0 and outlasts the closing of the dialog. It is -1 between the removal of the
  // destination zone and the next update.
  int32_t Dest = 0;
  // Owned; holds what the variable list shows, in the same order, so that a line can be turned
  // back into a variable.
  Set_pa Vars = nullptr;
  Set_pa Zones = nullptr; // linear only: the area and volume zones
};

struct InterpState_s {
  InterpDialogState_s InvDist, Krig, Linear;
};
InterpState_s State;

// Any number other than 52 and 53 is taken for the linear dialog, here and in StateOf and
// ListenerOf, so a fourth dialog would need its own case in all three.
const InterpControls_s &ControlsOf(int32_t Number) {
  return Number == InvDistNumber ? InvDist : Number == KrigNumber ? Krig : Linear;
}

InterpDialogState_s &StateOf(int32_t Number) {
  return Number == InvDistNumber ? State.InvDist : Number == KrigNumber ? State.Krig : State.Linear;
}

ControlId_t C(int32_t Number, int Control = 0) {
  return MakeControlId(static_cast<uint32_t>(Number), 0, static_cast<uint32_t>(Control));
}

const DataSet_s *CurData() {
  return CurFrame ? CurFrame->DataSet : nullptr;
}

// Null without a data set; callers that walk the zones test for it.
const Set_s *CurZones() {
  return CurData() ? CurData()->EnabledZones : nullptr;
}

// Condition for an open dialog to stay open. The linear one needs an area or volume zone on top,
// as its sources are limited to those.
Boolean_t Serves(int32_t Number) {
  return Number == LinearNumber ? HasAreaOrVolumeZone() && CanInterpolate() : CanInterpolate();
}

// Inverse of PtSelToPosition: positions 0, 1, 2 stand for the values 1, 2, 0. Both must follow the
// order of the menu entries.
int32_t PositionToPtSel(int32_t Position) {
  return Position == 0 ? PtSelNearest : Position == 1 ? PtSelOctant : PtSelAll;
}

// A value that is neither nearest nor octant is shown as All.
int32_t PtSelToPosition(int32_t Value) {
  return Value == PtSelNearest ? 0 : Value == PtSelOctant ? 1 : 2;
}

// Callers use it in two ways: a menu or radio choice passes control 0 with the value, a committed
// text field passes its own id with value 0.
void WriteStyle(ControlId_t Field, int32_t Option, ArbParam_t Value) {
  SetValue(Field, 0.0, Value, AssignOp_Equals, MacroOption_INTERFACE, MacroOption_DATA, Option, -1,
           -1, -1, true);
}

// Goes by Work, so it has to run after Work is refreshed. Integer values are widened because the
// field call takes a double.
void ShowFields(int32_t Number) {
  const InterfaceDataStyle_s &w = StateOf(Number).Work;
  for (const InterpField_s &f : Fields)
    if (f.Number == Number)
      DlgTextFieldSetValue(C(Number, f.Control), &DataOptionRange(f.Option),
                           f.Double ? w.*f.Double : static_cast<double>(w.*f.Int), nullptr);
}

void UpdateEnabling(int32_t Number) {
  const InterpControls_s &c = ControlsOf(Number);
  const InterfaceDataStyle_s &w = StateOf(Number).Work;
  if (Number == LinearNumber) {
    // The constant is used for outside points in mode 1 only; in the other mode its label and
    // field are greyed.
    for (int id : {ConstLabel, ConstField})
      DlgSetSensitivity(C(Number, id), w.LinearInterpMode == 1);
    return;
  }
  // A number of points limits the nearest and octant selections. With All there is nothing to
  // limit.
  for (int id : {c.PointsLabel, c.PointsField})
    DlgSetSensitivity(C(Number, id), w.InterpPtSelection != PtSelAll);
}

void ShowChoices(int32_t Number) {
  const InterpControls_s &c = ControlsOf(Number);
  const InterfaceDataStyle_s &w = StateOf(Number).Work;
  if (c.PtSelList)
    DlgOptionMenuSet(C(Number, c.PtSelList), PtSelToPosition(w.InterpPtSelection));
  // A drift outside 0 to 2 has no menu entry, so the menu is then left as it stands.
  if (Number == KrigNumber && w.KrigDrift >= 0 && w.KrigDrift <= 2)
    DlgOptionMenuSet(C(Number, DriftList), w.KrigDrift);
  if (Number == LinearNumber) {
    DlgToggleSet(C(Number, ConstRadio), w.LinearInterpMode == 1);
    DlgToggleSet(C(Number, KeepRadio), w.LinearInterpMode != 1);
  }
}

// The candidates: enabled non-axis variables; for linear interpolation the
// zones that are areas or volumes.
Boolean_t FillCandidates(InterpDialogState_s &S, Boolean_t WithZones) {
  // Sets are allocated on first need and reused afterwards. On failure the caller stops before
  // filling lists from sets that do not exist.
  if ((!S.Vars && !(S.Vars = AllocSet(true))) ||
      (WithZones && !S.Zones && !(S.Zones = AllocSet(true))))
    return false;
  // Emptied first, as the set may still hold the candidates of an earlier update.
  ClearSet(S.Vars);
  if (CurData() && CurData()->EnabledVars)
    for (int32_t v = GetNextMember(CurData()->EnabledVars, BAD_SET_VALUE); v != BAD_SET_VALUE;
         v = GetNextMember(CurData()->EnabledVars, v))
      if (IsNonAxisVariable(v))
        AddToSet(S.Vars, v, true);
  if (WithZones) {
    ClearSet(S.Zones);
    if (CurZones())
      for (int32_t z = GetNextMember(CurZones(), BAD_SET_VALUE); z != BAD_SET_VALUE;
           z = GetNextMember(CurZones(), z))
        if (ZoneIsAreaOrVolume(z))
          AddToSet(S.Zones, z, true);
  }
  return true;
}

// Builds the line numbers 0 to n-1, for instance 0, 1, 2 for three lines. An empty list is
// skipped, as there is nothing to select.
void SelectAllLines(ControlId_t List) {
  std::vector<int32_t> all(static_cast<size_t>(DlgListGetItemCount(List)));
  std::iota(all.begin(), all.end(), 0);
  if (!all.empty())
    DlgListSetSelectedItems(List, all.data(), static_cast<int32_t>(all.size()));
}

// Reads the field into Work under the option's limits, then passes it on to the style.
void CommitField(const InterpField_s &F) {
  InterpDialogState_s &s = StateOf(F.Number);
  const ControlId_t field = C(F.Number, F.Control);
  const InputSpec *range = &DataOptionRange(F.Option);
  const int32_t result = F.Double ? DlgTextFieldGetDouble(field, &(s.Work.*F.Double), range, true)
                                  : DlgTextFieldGetInt(field, &(s.Work.*F.Int), range, true);
  // An unchanged value is written too; any other result means no accepted entry, and the style
  // keeps what it had.
  if (result == ValueEntry_Changed || result == ValueEntry_Unchanged)
    WriteStyle(field, F.Option, 0);
}

// Parameters come from Work and not from the window, so they are the last committed ones. The
// action counts zones from 1: a stored destination of 0 is passed as 1.
Boolean_t RunInterpolation(int32_t Number, const Set_s *Zones, const Set_s *Vars) {
  const InterpDialogState_s &s = StateOf(Number);
  const InterfaceDataStyle_s &w = s.Work;
  const int32_t dest = s.Dest + 1;
  if (Number == InvDistNumber)
    return Action_InvDistInterpolation(Zones, dest, Vars, w.InvDistExponent, w.InvDistMinRadius,
                                       w.InterpPtSelection, w.InterpNPoints);
  if (Number == KrigNumber)
    return Action_Krig(Zones, dest, Vars, w.KrigRange, w.KrigZeroValue, w.KrigDrift,
                       w.InterpPtSelection, w.InterpNPoints);
  return Action_LinearInterpolation(Zones, dest, Vars, w.LinearInterpConst, w.LinearInterpMode);
}

// Collects the selected lines into two temporary sets and runs the action on them. The dialog
// stays open afterwards, whatever the result.
void Compute(int32_t Number) {
  const InterpControls_s &c = ControlsOf(Number);
  const InterpDialogState_s &s = StateOf(Number);
  Set_pa vars = AllocSet(true);
  // Tried only when the first set exists, so a non-null zones below stands for both.
  Set_pa zones = vars ? AllocSet(true) : nullptr;
  if (zones) {
    const Set_s *sources = Number == LinearNumber ? s.Zones : CurZones();
    for (int32_t zone : SelectedListMembers(C(Number, c.SourceList), sources))
      if (!AddToSet(zones, zone, true))
        break;
    for (int32_t var : SelectedListMembers(C(Number, c.VarList), s.Vars))
      if (!AddToSet(vars, var, true))
        break;
    // Empty selections are not turned away here; the sets go to the action as they are.
    if (RunInterpolation(Number, zones, vars))
      ShowMessageBox(Number == InvDistNumber ? "Inverse distance interpolation successful"
                     : Number == KrigNumber  ? "Kriging successful"
                                             : "Linear Interpolation successful",
                     MessageBox_Information);
  }
  DeallocSet(&zones);
  DeallocSet(&vars);
}

// The destination menu lists all enabled zones, even in the linear dialog, so the position is
// looked up in CurZones and not in the candidate set.
void ChooseDestination(int32_t Number) {
  const int32_t position = DlgOptionMenuGet(C(Number, ControlsOf(Number).DestList));
  if (position < 0)
    return;
  const int32_t zone = GetMemberAtPosition(CurZones(), position);
  if (zone >= 0)
    StateOf(Number).Dest = zone;
}

// The events every dialog shares; FALSE when Event is none of them.
Boolean_t CommonEvent(int32_t Number, int32_t Event) {
  const InterpControls_s &c = ControlsOf(Number);
  InterfaceDataStyle_s &w = StateOf(Number).Work;
  if (Event == c.ComputeEvent) {
    Compute(Number);
  } else if (Event == c.DestEvent) {
    ChooseDestination(Number);
  } else if (c.PtSelList && Event >= c.PtSelBase && Event <= c.PtSelBase + 2) {
    // For inverse distance, event 52051 less the base 52050 is position 1, which becomes the
    // octant value 2. Enabling follows because All greys the number of points.
    w.InterpPtSelection = PositionToPtSel(Event - c.PtSelBase);
    UpdateEnabling(Number);
    WriteStyle(0, MacroOption_INTERPPTSELECTION, w.InterpPtSelection);
  } else {
    // Fields come last and are matched by number and event, so a row of another dialog cannot
    // answer.
    for (const InterpField_s &f : Fields)
      if (f.Number == Number && f.Event == Event) {
        CommitField(f);
        return true;
      }
    return false;
  }
  return true;
}

// Picks the changes that call for a refill while the selected lines still have a meaning. Names
// count because the lists show them; of the style changes only the frame mode and the active zones
// do.
Boolean_t RefreshKeepingSelection(StateChange_e Code, ArbParam_t Data) {
  if (IsDataStructureChange(Code))
    return true;
  switch (Code) {
  case StateChange_ZoneNameChanged:
  case StateChange_VarNameChanged:
    return true;
  case StateChange_Style:
    return Data == MacroOption_FRAMEMODE || Data == MacroOption_ACTIVEFIELDZONES;
  default:
    return false;
  }
}

// The removal packs the zones behind it: the destination follows its zone,
// and a removed destination gives way to the first zone at the update.
void FollowRemovedZones(int32_t Number, const Set_s *Removed) {
  int32_t &dest = StateOf(Number).Dest;
  // Without a set the destination cannot be followed, so it is treated as removed.
  if (!Removed || InSet(Removed, dest)) {
    dest = -1;
    return;
  }
  // Each removed zone in front of the destination moves it down by one: destination 5 with zones 1
  // and 3 removed becomes 3. The loop can stop at the destination because members come in rising
  // order.
  int32_t below = 0;
  for (int32_t z = GetNextMember(Removed, BAD_SET_VALUE); z != BAD_SET_VALUE && z < dest;
       z = GetNextMember(Removed, z))
    below++;
  dest -= below;
}

void Listen(int32_t Number, StateChange_e Code, ArbParam_t Data) {
  const FrameMode_e mode = CurFrame ? CurFrame->FrameMode : Frame_Empty;
  // Done before the refresh below, which checks the destination against the zones as they are
  // after packing.
  if (Code == StateChange_ZonesRemoved)
    FollowRemovedZones(Number, reinterpret_cast<const Set_s *>(Data));
  // The first matching case wins, and closing comes first so that a dialog about to go is not
  // refilled. A new assignment of axis variables changes which variables are candidates, so there
  // the old selection is dropped.
  if (Code == StateChange_Quitting || mode == Frame_Sketch || mode == Frame_XY)
    DropInterpDialog(Number);
  else if (Code == StateChange_AxisVarsAssigned)
    UpdateInterpDialog(Number, false, false);
  else if (RefreshKeepingSelection(Code, Data))
    UpdateInterpDialog(Number, false, true);
}

// A listener is told the code and data but not the dialog, so each dialog has a small function
// that adds its number.
void InvDistListener(StateChange_e Code, ArbParam_t Data) {
  Listen(InvDistNumber, Code, Data);
}
void KrigListener(StateChange_e Code, ArbParam_t Data) {
  Listen(KrigNumber, Code, Data);
}
void LinearListener(StateChange_e Code, ArbParam_t Data) {
  Listen(LinearNumber, Code, Data);
}

// Adding and removing both go through here, which guarantees that the function removed is the one
// that was added.
StateChangeListener_pf ListenerOf(int32_t Number) {
  return Number == InvDistNumber ? InvDistListener
         : Number == KrigNumber  ? KrigListener
                                 : LinearListener;
}

// The update is forced because the window may not count as up during Init. Selections start fresh,
// with all variables selected.
void Open(int32_t Number) {
  AddStateChangeListener(ListenerOf(Number));
  UpdateInterpDialog(Number, true, false);
}

// ---- Windows and templates ------------------------------------------------------

std::vector<ControlEvent_s> EventsOf(int32_t Number) {
  // Builds the table from the shared controls, then the special ones, then a commit event for each
  // field row.
  const InterpControls_s &c = ControlsOf(Number);
  std::vector<ControlEvent_s> events{{c.DestList, ControlEvent_s::ListEnd, c.DestEvent},
                                     {c.Compute, ControlEvent_s::Clicked, c.ComputeEvent}};
  // Only the base code is entered; the callbacks expect it with the chosen position added.
  if (c.PtSelList)
    events.push_back({c.PtSelList, ControlEvent_s::List, c.PtSelBase});
  if (Number == KrigNumber)
    events.push_back({DriftList, ControlEvent_s::List, DriftBase});
  if (Number == LinearNumber) {
    events.push_back({ConstRadio, ControlEvent_s::Clicked, ConstEvent});
    events.push_back({KeepRadio, ControlEvent_s::Clicked, KeepEvent});
  }
  for (const InterpField_s &f : Fields)
    if (f.Number == Number)
      events.push_back({f.Control, ControlEvent_s::Commit, f.Event});
  return events;
}

// Names the same rows of Fields that EventsOf gives a commit event, so the two cannot drift apart.
std::vector<int> EditsOf(int32_t Number) {
  std::vector<int> edits;
  for (const InterpField_s &f : Fields)
    if (f.Number == Number)
      edits.push_back(f.Control);
  return edits;
}

struct InvDistTraits {
  static constexpr int32_t Number = InvDistNumber;
  static constexpr DialogCallback_pf Callback = InvDistInterpDialogCallback;
  static std::vector<ControlEvent_s> Events() { return EventsOf(Number); }
  static std::vector<int> Edits() { return EditsOf(Number); }
  // Ties a drop-down to the menu that supplies its entries; AddInterpResources files that menu
  // under the same number as the control.
  static std::vector<std::pair<int, int>> Menus() { return {{1598, 1598}}; }
};
struct KrigTraits {
  static constexpr int32_t Number = KrigNumber;
  static constexpr DialogCallback_pf Callback = KrigingDialogCallback;
  static std::vector<ControlEvent_s> Events() { return EventsOf(Number); }
  static std::vector<int> Edits() { return EditsOf(Number); }
  // Kriging has two such drop-downs, point selection and drift.
  static std::vector<std::pair<int, int>> Menus() { return {{1618, 1618}, {DriftList, 1625}}; }
};
// No menus here, since this dialog has neither a point selection nor a drift list.
struct LinearTraits {
  static constexpr int32_t Number = LinearNumber;
  static constexpr DialogCallback_pf Callback = LinearInterpDialogCallback;
  static std::vector<ControlEvent_s> Events() { return EventsOf(Number); }
  static std::vector<int> Edits() { return EditsOf(Number); }
};

using win::DialogItem;
constexpr win::DWORD MultiList =
    win::LBS_MULTIPLESEL | win::LBS_NOTIFY | win::WS_VSCROLL | win::WS_BORDER | win::WS_TABSTOP;
constexpr win::DWORD DropList = win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP;
constexpr win::DWORD FieldStyle = win::WS_TABSTOP | win::WS_BORDER | win::ES_AUTOHSCROLL;

// The two lists and the destination drop-down every dialog starts with.
win::DialogTemplate InterpFrame(const char *Caption, const InterpControls_s &C, int Cy) {
  // Label ids are derived: one below the list's id, and 100 above the destination's, so 1780 gives
  // 1880. New control rows must keep those numbers free. Inside this function C is the row of
  // controls and hides the id function of that name.
  win::DialogTemplate t = DataDialogFrame(Caption, 300, Cy);
  t.Items = {
      DialogItem(C.SourceList - 1, "Static", "&Source Zone(s)", win::SS_LEFT, 6, 4, 140, 9),
      DialogItem(C.SourceList, "ListBox", "", MultiList, 6, 14, 140, 80),
      DialogItem(C.VarList - 1, "Static", "&Variable(s)", win::SS_LEFT, 154, 4, 140, 9),
      DialogItem(C.VarList, "ListBox", "", MultiList, 154, 14, 140, 80),
      DialogItem(C.DestList + 100, "Static", "&Destination Zone", win::SS_RIGHT, 6, 102, 80, 9),
      DialogItem(C.DestList, "ComboBox", "", DropList, 90, 100, 204, 80)};
  AddDataDialogButtons(&t, C.Compute, "Compute");
  return t;
}

// The label takes 80 units from X and the field starts at X + 84. With X = 6 the field begins at
// 90, in line with the destination drop-down. The label sits 2 lower to match the text in the
// field.
void AddLabelledField(win::DialogTemplate *T, int Label, const char *Text, int Field, int X,
                      int Y) {
  T->Items.push_back(DialogItem(Label, "Static", Text, win::SS_RIGHT, X, Y + 2, 80, 9));
  T->Items.push_back(DialogItem(Field, "Edit", "", FieldStyle, X + 84, Y, 56, 12));
}

// The plain ids used here must agree with the control rows and with Fields, because window and
// code are joined by number alone.
void AddInterpResources(win::ResourceTable *Table) {
  win::DialogTemplate inv = InterpFrame("Inverse-Distance Interpolation", InvDist, 190);
  AddLabelledField(&inv, 1604, "&Minimum Distance", 1605, 6, 118);
  AddLabelledField(&inv, 1606, "&Exponent", 1607, 6, 134);
  inv.Items.push_back(
      DialogItem(1597, "Static", "&Point Selection", win::SS_RIGHT, 150, 120, 60, 9));
  inv.Items.push_back(DialogItem(1598, "ComboBox", "", DropList, 214, 118, 80, 60));
  AddLabelledField(&inv, 1602, "&Number of Points", 1603, 150, 134);
  Table->Dialogs[1591] = inv;

  win::DialogTemplate krig = InterpFrame("Kriging", Krig, 206);
  AddLabelledField(&krig, 1629, "&Range", 1630, 6, 118);
  AddLabelledField(&krig, 1631, "&Zero Value", 1632, 6, 134);
  krig.Items.push_back(DialogItem(1624, "Static", "Dri&ft", win::SS_RIGHT, 6, 152, 80, 9));
  krig.Items.push_back(DialogItem(DriftList, "ComboBox", "", DropList, 90, 150, 56, 60));
  krig.Items.push_back(
      DialogItem(1617, "Static", "&Point Selection", win::SS_RIGHT, 150, 120, 60, 9));
  krig.Items.push_back(DialogItem(1618, "ComboBox", "", DropList, 214, 118, 80, 60));
  AddLabelledField(&krig, 1622, "&Number of Points", 1623, 150, 134);
  Table->Dialogs[1611] = krig;

  win::DialogTemplate lin = InterpFrame("Linear Interpolation", Linear, 186);
  lin.Items.push_back(
      DialogItem(1768, "Button", "Outside Points", win::BS_GROUPBOX, 6, 116, 288, 40));
  lin.Items.push_back(DialogItem(ConstRadio, "Button", "&Constant",
                                 win::BS_AUTORADIOBUTTON | win::WS_TABSTOP, 12, 128, 70, 10));
  lin.Items.push_back(DialogItem(KeepRadio, "Button", "Do &Not Change",
                                 win::BS_AUTORADIOBUTTON | win::WS_TABSTOP, 12, 142, 70, 10));
  AddLabelledField(&lin, ConstLabel, "Constant &Value", ConstField, 100, 127);
  Table->Dialogs[1762] = lin;

  // The order of entries is part of the logic: PositionToPtSel relies on Nearest, Octant, All, and
  // a drift entry's position is itself the stored value.
  const win::MenuTemplate ptsel = OptionsMenu({"Nearest N", "Octant", "All"});
  // The two point-selection lists share one menu, stored once under each control's number.
  Table->Menus[1598] = ptsel;
  Table->Menus[1618] = ptsel;
  Table->Menus[1625] = OptionsMenu({"NoDrift", "Linear", "Quadratic"});
}

} // namespace interp_dialogs
} // namespace

// Refreshes a dialog from the style and data set. Force is for the opening, when the window may
// not be up yet; KeepSelection asks for the selected lines to survive the refill.
void UpdateInterpDialog(int32_t Number, Boolean_t Force, Boolean_t KeepSelection) {
  using namespace interp_dialogs;
  if (!DlgExists(C(Number)) || (!Force && !DlgIsUp(C(Number))))
    return;
  // Skipped at opening; later, a change that leaves nothing to interpolate closes the dialog.
  if (!Force && !Serves(Number)) {
    DropInterpDialog(Number);
    return;
  }
  const InterpControls_s &c = ControlsOf(Number);
  InterpDialogState_s &s = StateOf(Number);
  // Everything in Work is replaced, so a choice has to reach the style through WriteStyle to
  // outlast a refresh.
  s.Work = GlobalStyle.Interface.Data;
  if (!FillCandidates(s, Number == LinearNumber))
    return;
  // The lists must be filled from the same sets that Compute uses to turn lines into zones and
  // variables.
  FillZoneOrVarList(C(Number), C(Number, c.SourceList),
                    Number == LinearNumber ? s.Zones : CurZones(), true, KeepSelection);
  FillZoneOrVarList(C(Number), C(Number, c.VarList), s.Vars, false, KeepSelection);
  if (!KeepSelection)
    SelectAllLines(C(Number, c.VarList));
  // Catches the -1 left by a removal and a zone no longer enabled. The first enabled zone steps
  // in; max turns the result for an empty set into 0.
  if (!CurData() || s.Dest < 0 || !IsZoneEnabled(CurData(), s.Dest))
    s.Dest = CurZones() ? std::max<int32_t>(GetNextMember(CurZones(), BAD_SET_VALUE), 0) : 0;
  DlgOptionMenuSelectSetMember(C(Number, c.DestList), CurZones(), s.Dest, SetList_Zones);
  ShowFields(Number);
  ShowChoices(Number);
  UpdateEnabling(Number);
}

// Reached from Close, from the listener and from an update that finds nothing to serve. Dest is
// kept, so the next opening offers the same destination if it is still enabled.
void DropInterpDialog(int32_t Number) {
  using namespace interp_dialogs;
  InterpDialogState_s &s = StateOf(Number);
  RemoveStateChangeListener(ListenerOf(Number));
  DeallocSet(&s.Vars);
  DeallocSet(&s.Zones);
  DlgDrop(C(Number));
}

// Init and Close are handled here and the rest goes to CommonEvent; codes it does not know are
// ignored.
void InvDistInterpDialogCallback(int32_t Event) {
  using namespace interp_dialogs;
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init)
    Open(InvDistNumber);
  else if (Event == DialogEvent_Close)
    DropInterpDialog(InvDistNumber);
  else
    CommonEvent(InvDistNumber, Event);
}

void KrigingDialogCallback(int32_t Event) {
  using namespace interp_dialogs;
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    Open(KrigNumber);
  } else if (Event == DialogEvent_Close) {
    DropInterpDialog(KrigNumber);
  } else if (Event >= DriftBase && Event <= DriftBase + 2) {
    // The distance from the base is the drift itself: 52091 gives 1, the linear entry.
    State.Krig.Work.KrigDrift = Event - DriftBase;
    WriteStyle(0, MacroOption_KRIGDRIFT, State.Krig.Work.KrigDrift);
  } else {
    CommonEvent(KrigNumber, Event);
  }
}

void LinearInterpDialogCallback(int32_t Event) {
  using namespace interp_dialogs;
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    Open(LinearNumber);
  } else if (Event == DialogEvent_Close) {
    DropInterpDialog(LinearNumber);
  } else if (Event == ConstEvent || Event == KeepEvent) {
    // Mode 1 assigns the constant to outside points, 0 leaves them unchanged. Enabling follows, as
    // the constant's field depends on the mode.
    State.Linear.Work.LinearInterpMode = Event == ConstEvent ? 1 : 0;
    UpdateEnabling(LinearNumber);
    WriteStyle(0, MacroOption_LINEARINTERPMODE, State.Linear.Work.LinearInterpMode);
  } else {
    CommonEvent(LinearNumber, Event);
  }
}

// Registers the templates and the three launchers; nothing opens here, and the listeners are added
// only when a dialog does.
void InstallInterpolateDialogs() {
  using namespace interp_dialogs;
  AddEngineResourceAdder(AddInterpResources);
  RegisterDialogLauncher(InvDistNumber, LaunchPatternDialog<CQZDataShellDialog<InvDistTraits>>);
  RegisterDialogLauncher(KrigNumber, LaunchPatternDialog<CQZDataShellDialog<KrigTraits>>);
  RegisterDialogLauncher(LinearNumber, LaunchPatternDialog<CQZDataShellDialog<LinearTraits>>);
}

void ResetInterpolateDialogs() {
  using namespace interp_dialogs;
  // The sets are released before the state is replaced, as the fresh state would overwrite the
  // pointers to them.
  for (InterpDialogState_s *s : {&State.InvDist, &State.Krig, &State.Linear}) {
    DeallocSet(&s->Vars);
    DeallocSet(&s->Zones);
    *s = InterpDialogState_s{};
  }
}
