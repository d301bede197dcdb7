/*
 * Runs the two Probe/Edit Data dialogs, one for zones and one for XY mappings, which show the
 * variable values at a probed data point and write typed values back to the data set. A probe
 * result arrives through EditprobeProbeCallback; UpdateEditprobeDialog keeps it in the shared
 * ProbeDisplay() state and fills or launches the dialog that suits the frame mode. Filling also
 * sets the zone, node index and validity flag that a later edit writes to. Index steps and Do
 * Probe start another probe, which comes back the same way. The event callbacks raise State.Busy
 * so that the state-change listeners ignore broadcasts sent meanwhile; at other times those
 * listeners refill or drop the dialog.
 */
#include "engine/dialogs/probe/EditprobeDialog.h"

#include "engine/action/Actions.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/Lock.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/pattern/TemplateFrame.h"
#include "engine/dialogs/probe/ProbeDisplay.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/ValueEntry.h"
#include "engine/interact/PickList.h"
#include "engine/macro/MacroKeywords.h"

#include "platform/os/NumberText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
namespace editprobe {

constexpr int32_t Number = 133;
constexpr int NumRows = 10;
// Row 1 (counted from 0) therefore has its label at 4176, its name at 4177 and its value field at
// 4178.
constexpr int FirstRowLabel = 4173; // + 3(n-1): label, name, value
constexpr int ScrollUp = 4203, ScrollDown = 4204, ZoneCombo = 4433, DoProbeButton = 4216;
constexpr int IndexLabel[3] = {4207, 4208, 4209};
constexpr int IndexField[3] = {4210, 4212, 4214};
constexpr int IndexSpinner[3] = {4211, 4213, 4215};
// The XY dialog (132): two rows, a map and the same index entry.
constexpr int32_t XYNumber = 132;
constexpr int XYRowLabel[2] = {4149, 4152}; // label, name, value
constexpr int XYMapCombo = 4169, XYDoProbeButton = 4166;
constexpr int XYIndexLabel[3] = {4157, 4158, 4159};
constexpr int XYIndexField[3] = {4160, 4162, 4164};
constexpr int XYIndexSpinner[3] = {4161, 4163, 4165};
constexpr int32_t XYEditEvent = 35180, XYDoProbeEvent = 35202, XYMapEvent = 35207;
constexpr int32_t XYCommitEvent[3] = {35192, 35195, 35198};
constexpr int32_t XYSpinUpEvent[3] = {35193, 35196, 35199};
constexpr int32_t XYSpinDownEvent[3] = {35194, 35197, 35200};
// Edit codes are EditEvent + row, 35110 to 35119 for ten rows, which ends right before
// ScrollUpEvent. More rows would run into the scroll codes.
constexpr int32_t EditEvent = 35110, ScrollUpEvent = 35120, ScrollDownEvent = 35121,
                  DoProbeEvent = 35150, ZoneEvent = 35172;
constexpr int32_t CommitEvent[3] = {35122, 35125, 35128};
constexpr int32_t SpinUpEvent[3] = {35123, 35126, 35129};
constexpr int32_t SpinDownEvent[3] = {35124, 35127, 35130};
constexpr char Letters[3] = {'I', 'J', 'K'};

// The I, J and K index fields of a Probe/Edit Data dialog, each with its
// spinner, and the codes a field's commit and its spinner's halves send.
struct IndexControls_s {
  // Each pointer leads to an array of three in I, J, K order. The arrays are namespace constants,
  // so they outlive every dialog that refers to them.
  const int *Field, *Spinner;
  const int32_t *Commit, *Up, *Down;
};
constexpr IndexControls_s ZoneIndex{IndexField, IndexSpinner, CommitEvent, SpinUpEvent,
                                    SpinDownEvent};
constexpr IndexControls_s MapIndex{XYIndexField, XYIndexSpinner, XYCommitEvent, XYSpinUpEvent,
                                   XYSpinDownEvent};
constexpr const char *Dashes = "---------";

// State shared by both dialogs. It outlives their windows, so a dialog that is opened again starts
// from the last map and index.
struct EditState_s {
  int32_t Index[3] = {0, 0, 0}; // I, J, K 0-based; negative counts from the end
  // The number of points in each direction of the zone edited; a direction with one point has
  // nothing to choose and its field is disabled.
  int32_t Max[3] = {0, 0, 0};
  int16_t Map = -1; // the XY map shown
  // Raised while a dialog callback runs, so the listeners don't drop or refill the dialog in the
  // middle of its own event.
  Boolean_t Busy = false;
  // Set during a launch, so that another result arriving meanwhile doesn't launch the same dialog
  // twice.
  Boolean_t Launching = false;
  Boolean_t XYLaunching = false;
  // The engine lock is held once while either dialog is up.
  Boolean_t LockHeld = false;
};
EditState_s State;

// Control 0 names the dialog itself, which is how the calls without an argument use it.
ControlId_t C(int Control = 0) {
  return MakeControlId(uint32_t(Number), 0, uint32_t(Control));
}

DataSet_s *Data() {
  return CurFrame ? CurFrame->DataSet : nullptr;
}

Boolean_t XYFrame() {
  return CurFrame && CurFrame->FrameMode == Frame_XY;
}

// A value of variable Var of the zone edited as its field shows it: the
// fewest digits that read back as the stored value (a float variable's as
// a float).
std::string ValueText(int32_t Var, double Value) {
  // The stored type decides the digits. A float 0.1 widened to double would otherwise show as
  // 0.10000000149011612 instead of 0.1.
  FieldData_pa data = Data() ? GetFieldDataPtr(Data(), ProbeDisplay().ProbeEditZone, Var) : nullptr;
  if (data && GetFieldDataType(data) == FieldDataType_Float)
    return os::RoundTripText(static_cast<float>(Value), os::NumberCase::Upper);
  return os::RoundTripText(Value, os::NumberCase::Upper);
}

// The index entry of the dialog of the frame mode.
ControlId_t IndexId(const int (&Ids)[3], const int (&XYIds)[3], int N) {
  return XYFrame() ? MakeControlId(uint32_t(XYNumber), 0, uint32_t(XYIds[N]))
                   : MakeControlId(uint32_t(Number), 0, uint32_t(Ids[N]));
}
ControlId_t IndexFieldId(int N) {
  return IndexId(IndexField, XYIndexField, N);
}

ControlId_t XC(int Control = 0) {
  return MakeControlId(uint32_t(XYNumber), 0, uint32_t(Control));
}

// Null when there is no frame or the number is outside either the map count or the array, so
// callers can pass State.Map while it is still -1.
const XYMapAttributes_s *MapOf(int32_t M) {
  if (!CurFrame || M < 0 || M >= CurFrame->NumXYMaps ||
      size_t(M) >= CurFrame->XYMapAttributes.size())
    return nullptr;
  return CurFrame->XYMapAttributes[size_t(M)].get();
}

// Row 0 shows the map's independent variable, row 1 the other.
int32_t XYRowVar(int Row) {
  const XYMapAttributes_s *m = MapOf(State.Map);
  if (!m)
    return -1;
  // With dependency 0, X is the independent variable, so row 0 gives XAxisVar and row 1 YAxisVar.
  // With another value both comparisons turn round: row 0 gives YAxisVar and row 1 XAxisVar.
  const bool indIsX = m->Assign.FunctionDependency == 0;
  return (Row == 0) == indIsX ? m->Assign.XAxisVar : m->Assign.YAxisVar;
}

// Converts a row position to a variable number. Disabled variables are skipped, so the two differ
// once a variable has been removed; a negative result makes a row of dashes.
int32_t EnabledVarAt(int32_t Position) {
  return Data() ? GetMemberAtPosition(Data()->EnabledVars, Position) : -1;
}

// The name comes as an allocated string that is freed here once copied. A missing or empty name
// becomes one blank.
std::string VarName(int32_t Var) {
  char *name = Data() ? GetVarName(Data(), Var) : nullptr;
  std::string text = name && *name ? name : " ";
  std::free(name);
  return text;
}

Boolean_t ZoneIsFE(int32_t Zone) {
  return Data() && GetZoneType(Data(), Zone) != ZoneType_Ordered;
}

// Takes the lock at most once, however many launches ask for it, so that a single LockOff balances
// it.
void TakeLock() {
  if (!State.LockHeld) {
    LockOn();
    State.LockHeld = true;
  }
}

// Can be called after either dialog goes: the lock is released only when neither window exists any
// more, and only if it was taken here.
void ReleaseLock() {
  if (State.LockHeld && !DlgExists(C()) && !DlgExists(XC())) {
    LockOff();
    State.LockHeld = false;
  }
}

void ShowIndexes() {
  for (int n = 0; n < 3; n++)
    DlgTextFieldSetIndex(IndexFieldId(n), State.Index[n]);
}

// Brings the index fields in line with the zone edited. With FromResult the indexes are worked out
// from the probed node; otherwise the present ones are kept as long as they fit the new zone.
void SetupEditprobeIndex(Boolean_t FromResult) {
  ProbeDisplayState_s &d = ProbeDisplay();
  // In an XY frame the zone follows from the map, so State.Map has to be set before this is
  // called.
  if (XYFrame() && MapOf(State.Map))
    d.ProbeEditZone = MapOf(State.Map)->Assign.Zone;
  int32_t i = 0, j = 0, k = 0;
  if (!Data() || !GetZoneIndicies(Data(), d.ProbeEditZone, &i, &j, &k))
    return;
  if (ZoneIsFE(d.ProbeEditZone))
    j = k = 1;
  // The counts are divisors below, so both must be positive. With i = 4 and j = 3, node 17 gives I
  // = 17 % 4 = 1, J = (17 % 12) / 4 = 1 and K = 17 / 12 = 1, all 0-based.
  if (FromResult && i > 0 && j > 0) {
    const int32_t p = d.ProbeNodeIndex, ij = i * j;
    State.Index[0] = p % i;
    State.Index[1] = (p % ij) / i;
    State.Index[2] = p / ij;
  }
  State.Max[0] = i, State.Max[1] = j, State.Max[2] = k;
  // The three indexes are judged together: if one is out of range, all three go back to 0 instead
  // of leaving a mixture of old and new.
  bool inRange = true;
  for (int n = 0; n < 3; n++)
    inRange = inRange && IndexInRange(State.Index[n], State.Max[n], 0);
  for (int n = 0; n < 3; n++) {
    if (!inRange || State.Max[n] == 1)
      State.Index[n] = 0;
    // The label, the field and its spinner are switched together, and only where there is more
    // than one point to choose from.
    const Boolean_t enable = State.Max[n] > 1;
    for (ControlId_t id : {IndexId(IndexLabel, XYIndexLabel, n), IndexFieldId(n),
                           IndexId(IndexSpinner, XYIndexSpinner, n)})
      DlgSetSensitivity(id, enable);
  }
  ShowIndexes();
}

void ShowRow(int Row, int32_t Var, const ProbeInfo_t *Record) {
  const int label = FirstRowLabel + 3 * Row;
  // No variable belongs to this row, as when fewer than ten are enabled. The field is disabled so
  // that no edit can start from it.
  if (Var < 0) {
    DlgLabelSetString(C(label), "---");
    DlgLabelSetString(C(label + 1), Dashes);
    DlgClearText(C(label + 2));
    DlgSetSensitivity(C(label + 2), false);
    return;
  }
  char text[64];
  // Variables count from 0 inside and from 1 in the label, so variable 0 shows as "V1:".
  std::snprintf(text, sizeof text, "V%d:", int(Var + 1));
  DlgLabelSetString(C(label), text);
  DlgLabelSetString(C(label + 1), VarName(Var).c_str());
  double value = 0.0;
  // A variable the probe did not fill shows no value.
  if (ProbeFieldValue(Record, Var, &value)) {
    DlgTextFieldSetString(C(label + 2), ValueText(Var, value).c_str());
  } else {
    DlgClearText(C(label + 2));
  }
  DlgSetSensitivity(C(label + 2), true);
}

// The highest first row that still fills the page: 12 enabled variables give 2. Fewer than ten
// give a negative number, which FillRows has to allow for.
int32_t ScrollLimit() {
  const int32_t vars = Data() ? MemberCount(Data()->EnabledVars) : 0;
  return vars - NumRows;
}

// Every row is filled, so a row never shows a variable its edit does not
// reach, whatever page length the results sheet uses.
void FillRows() {
  ProbeDisplayState_s &d = ProbeDisplay();
  const int32_t n = ScrollLimit();
  // Pulls the first row back after variables went away or a scroll went too far. With four
  // variables n is -6, and the first row becomes 0, not -6.
  if (d.ProbeVarTopRow > n)
    d.ProbeVarTopRow = int16_t(n < 0 ? 0 : n);
  for (int row = 0; row < NumRows; row++)
    ShowRow(row, EnabledVarAt(d.ProbeVarTopRow + row), d.ProbeResult);
  DlgSetSensitivity(C(ScrollUp), d.ProbeVarTopRow > 0);
  // A negative limit disables this button too, since the first row is never below it.
  DlgSetSensitivity(C(ScrollDown), d.ProbeVarTopRow < n);
}

// Puts the data set's own value back into a field whose text was refused. If the node lies outside
// the array, the field is left blank.
void ShowStoredValue(int Row, int32_t Var) {
  const ProbeDisplayState_s &d = ProbeDisplay();
  FieldData_pa data = GetFieldDataPtr(Data(), d.ProbeEditZone, Var);
  std::string text;
  if (data && d.ProbeNodeIndex >= 0 && d.ProbeNodeIndex < data->Count)
    text = ValueText(Var, GetFieldDataValue(data, d.ProbeNodeIndex));
  DlgTextFieldSetString(C(FirstRowLabel + 3 * Row + 2), text.c_str());
}

// Writes a typed value to the probed node. The steps go from the validity of the point to the
// variable, then the parsing, and only then the action, so a refused entry changes no data.
void EditValue(int Row) {
  ProbeDisplayState_s &d = ProbeDisplay();
  // The flag is cleared when another zone is chosen, which stops a value meant for the old point
  // from landing in the new zone.
  if (!d.ProbeNodeIsValid) {
    ReportError("Last index not valid.");
    return;
  }
  const int32_t var = EnabledVarAt(d.ProbeVarTopRow + Row);
  if (var < 0 || !Data())
    return;
  const FieldDataType_e type = GetFieldDataType(GetFieldDataPtr(Data(), d.ProbeEditZone, var));
  // Types other than float and double are parsed as whole numbers.
  const Boolean_t integer = type != FieldDataType_Float && type != FieldDataType_Double;
  double value = 0.0;
  Boolean_t suffixUsed = false;
  std::string message;
  if (!DlgTextFieldParseValue(C(FirstRowLabel + 3 * Row + 2), &value, integer, nullptr, &suffixUsed,
                              &message)) {
    ReportError("Invalid value");
    ShowStoredValue(Row, var);
    return;
  }
  // The action counts zones, variables and points from 1, hence the three additions.
  if (Action_SetFieldValue(d.ProbeEditZone + 1, var + 1, d.ProbeNodeIndex + 1, value) &&
      d.ProbeResult && !d.ProbeResult->IsXYProbe && !d.ProbeResult->Field.ProbeValues.empty() &&
      size_t(var) < d.ProbeResult->Field.ProbeValues[0].size())
    d.ProbeResult->Field.ProbeValues[0][size_t(var)] = value;
}

// Probes at the indexes shown and then restores them. The result's fill rewrites State.Index from
// the node it finds, so a negative index, counted from the end, would otherwise turn into a
// positive one.
void DoProbe() {
  int32_t kept[3] = {State.Index[0], State.Index[1], State.Index[2]};
  // The callback is in place only for the length of this probe and leads its result back into the
  // dialog.
  InstallProbeCallback(EditprobeProbeCallback);
  if (XYFrame())
    ProbeXYMapAtIndex(State.Map, kept[0], kept[1], kept[2]);
  else
    ProbeAtIndex(ProbeDisplay().ProbeEditZone, kept[0], kept[1], kept[2], true, true);
  InstallProbeCallback(nullptr);
  for (int n = 0; n < 3; n++)
    State.Index[n] = kept[n];
  ShowIndexes();
}

void ReportIndexMax(int Letter) {
  char text[96];
  // A finite-element zone has only a point count to report; an ordered zone names the letter of
  // the direction.
  if (ZoneIsFE(ProbeDisplay().ProbeEditZone))
    std::snprintf(text, sizeof text, "The maximum number of points for this zone is %d",
                  int(State.Max[Letter]));
  else
    std::snprintf(text, sizeof text, "%c-Max for this zone is %d", Letters[Letter],
                  int(State.Max[Letter]));
  ReportError(text);
}

// Moves one index by one and probes there at once. The step starts from the last committed index
// in State, and the field's text is looked at only to see whether it is empty.
void StepEditprobeIndex(int Letter, Boolean_t Up) {
  const ControlId_t field = IndexFieldId(Letter);
  if (DlgTextFieldIsEmpty(field)) {
    char text[64];
    std::snprintf(text, sizeof text,
                  Letter == 0 ? "Please enter an %c-Index value" : "Please enter a %c-Index value",
                  Letters[Letter]);
    ReportError(text);
    DlgTextFieldSetIndex(field, State.Index[Letter]);
    return;
  }
  const int32_t s = Up ? 1 : -1;
  // The limit is tested for the index after the step, so a refused step leaves State and the field
  // as they were.
  if (!IndexInRange(State.Index[Letter], State.Max[Letter], s)) {
    ReportIndexMax(Letter);
    return;
  }
  State.Index[Letter] += s;
  DlgTextFieldSetIndex(field, State.Index[Letter]);
  DoProbe();
}

// Takes a typed index into State without probing; the values shown change only with Do Probe or a
// spinner step.
void CommitEditprobeIndex(int Letter) {
  const ControlId_t field = IndexFieldId(Letter);
  if (DlgTextFieldIsEmpty(field)) {
    ReportError("Please enter an index value");
    DlgTextFieldSetIndex(field, State.Index[Letter]);
    return;
  }
  // Starts from the present index, so value is defined whatever the field read reports.
  int32_t value = State.Index[Letter];
  const int32_t result = DlgTextFieldGetIndexLimit(field, &value, &IndexInputSpec, true);
  // On any other outcome the index in State stays as it is, and the field is not rewritten here.
  if (result != ValueEntry_Changed && result != ValueEntry_Unchanged)
    return;
  if (IndexInRange(value, State.Max[Letter], 0))
    State.Index[Letter] = value;
  else
    ReportIndexMax(Letter);
  // Written back in every case that gets here, so after an index out of range the field returns to
  // the last good one.
  DlgTextFieldSetIndex(field, State.Index[Letter]);
}

// An index field's codes: its commit reads the field, a half of its spinner
// steps it.
void RunIndexEvent(const IndexControls_s &Index, int32_t Event) {
  // A code that matches none of the three directions does nothing, so the callbacks can pass on
  // whatever they don't know.
  for (int n = 0; n < 3; n++) {
    if (Event == Index.Commit[n])
      CommitEditprobeIndex(n);
    else if (Event == Index.Up[n] || Event == Index.Down[n])
      StepEditprobeIndex(n, Event == Index.Up[n]);
  }
}

// Another zone: the point shown belongs to the zone before, so an edit
// waits for a probe of the new zone.
void ChooseZone() {
  // The list shows enabled zones only, so its position is not a zone number: with zones 0 and 2
  // enabled, position 1 is zone 2.
  const int32_t position = DlgOptionMenuGet(C(ZoneCombo));
  const int32_t zone = Data() ? GetMemberAtPosition(Data()->EnabledZones, position) : -1;
  if (zone < 0)
    return;
  ProbeDisplayState_s &d = ProbeDisplay();
  // Choosing the zone already being edited keeps the point valid, so editing can go on without
  // another probe.
  if (zone != d.ProbeEditZone)
    d.ProbeNodeIsValid = false;
  d.ProbeEditZone = int16_t(zone);
  // False keeps the indexes entered so far if they fit the new zone; the old node number says
  // nothing about its layout.
  SetupEditprobeIndex(false);
}

// The changes that close either dialog. The listeners add conditions of their own, such as the
// mouse mode and the frame mode.
Boolean_t DropCode(StateChange_e Code) {
  switch (Code) {
  case StateChange_VarValuesAltered:
  case StateChange_VarsCreated:
  case StateChange_ZonesRemoved:
  case StateChange_ZonesCreated:
  case StateChange_NodeMapAltered:
  case StateChange_DataSetReplaced:
  case StateChange_LayoutCleared:
  case StateChange_Quitting:
  case StateChange_MouseModeChanged:
  case StateChange_PickListCleared:
  case StateChange_PickSelection:
    return true;
  default:
    return false;
  }
}

// Closes the zone dialog when a change or the present mode no longer suits it, refills it after
// changes to names, frames or active zones, and ignores the rest.
void EditprobeDialogListener(StateChange_e Code, ArbParam_t Data) {
  if (State.Busy)
    return;
  if (DropCode(Code) || CurrentMouseMode != Mouse_Adjust || !CurFrame ||
      CurFrame->FrameMode == Frame_XY || CurFrame->FrameMode == Frame_Sketch) {
    DropEditprobeDialog();
    return;
  }
  const bool refill = Code == StateChange_FrameRemoved || Code == StateChange_TopFrameChanged ||
                      Code == StateChange_CompleteReset || Code == StateChange_ZoneNameChanged ||
                      Code == StateChange_VarNameChanged ||
                      (Code == StateChange_Style &&
                       (Data == MacroOption_FRAMEMODE || Data == MacroOption_ACTIVEFIELDZONES));
  if (refill)
    RefreshEditprobeDialog();
}

void XYEditprobeDialogListener(StateChange_e Code, ArbParam_t Data) {
  if (State.Busy)
    return;
  // The two rows take their variables from the map's assignment, so a changed assignment closes
  // the dialog. The order of the tests matters: XYFrame() has to pass before CurFrame is read for
  // its active maps.
  const bool drop = DropCode(Code) || Code == StateChange_XYMapAssignment ||
                    CurrentMouseMode != Mouse_Adjust || !XYFrame() ||
                    (Code == StateChange_Style && Data == MacroOption_ACTIVEXYMAPS) ||
                    MemberCount(CurFrame->ActiveXYMaps) == 0;
  if (drop) {
    DropXYEditprobeDialog();
    return;
  }
  const bool refill = Code == StateChange_FrameRemoved || Code == StateChange_TopFrameChanged ||
                      Code == StateChange_CompleteReset || Code == StateChange_ZoneNameChanged ||
                      Code == StateChange_VarNameChanged || Code == StateChange_XYMapNameChanged ||
                      (Code == StateChange_Style &&
                       (Data == MacroOption_FRAMEMODE || Data == MacroOption_ACTIVEFIELDZONES));
  if (refill)
    RefreshEditprobeDialog();
}

// The details of a picked zone point: probed at its index, so the dialog
// shows every variable there.
void ShowPickedPoint(const PickListEntry_t &Entry) {
  if (Entry.ObjectType == PickObject_XYMapping) {
    const XYMapAttributes_s *map = MapOf(int32_t(Entry.Object));
    // The map's zone gives the point counts. They must be positive before they divide the picked
    // point number.
    int32_t i = 0, j = 0;
    if (!map || !Data() || !GetZoneIndicies(Data(), map->Assign.Zone, &i, &j, nullptr) || i < 1 ||
        j < 1)
      return;
    const int32_t p = Entry.SubIndex, ij = i * j;
    // The callback in force is saved and put back, because a pick can happen while another probe
    // user has its own installed.
    const ProbeCallback_pf previous = CurrentProbeCallback();
    InstallProbeCallback(EditprobeProbeCallback);
    ProbeXYMapAtIndex(int32_t(Entry.Object), p % i, (p % ij) / i, p / ij);
    InstallProbeCallback(previous);
    return;
  }
  if (Entry.ObjectType != PickObject_Zone || !Data())
    return;
  int32_t i = 0, j = 0;
  const int32_t zone = int32_t(Entry.Object);
  if (!GetZoneIndicies(Data(), zone, &i, &j, nullptr) || i < 1 || j < 1)
    return;
  const Boolean_t fe = ZoneIsFE(zone);
  const int32_t p = Entry.SubIndex, ij = fe ? i : i * j;
  const ProbeCallback_pf previous = CurrentProbeCallback();
  InstallProbeCallback(EditprobeProbeCallback);
  if (fe)
    ProbeAtIndex(zone, p, 0, 0, false, false);
  else
    ProbeAtIndex(zone, p % i, (p % ij) / i, p / ij, false, false);
  InstallProbeCallback(previous);
}

// ---- The XY dialog ---------------------------------------------------------------------

void ShowXYRow(int Row, int32_t Var, const double *Value) {
  // The map dialog's counterpart of ShowRow. Here the caller passes the value, and a null one
  // clears the field but leaves it open for typing.
  const int label = XYRowLabel[Row];
  if (Var < 0) {
    DlgLabelSetString(XC(label), "---");
    DlgLabelSetString(XC(label + 1), Dashes);
    DlgClearText(XC(label + 2));
    DlgSetSensitivity(XC(label + 2), false);
    return;
  }
  char text[64];
  std::snprintf(text, sizeof text, "V%d:", int(Var + 1));
  DlgLabelSetString(XC(label), text);
  DlgLabelSetString(XC(label + 1), VarName(Var).c_str());
  if (Value) {
    DlgTextFieldSetString(XC(label + 2), ValueText(Var, *Value).c_str());
  } else {
    DlgClearText(XC(label + 2));
  }
  DlgSetSensitivity(XC(label + 2), true);
}

void FillXY() {
  ProbeDisplayState_s &d = ProbeDisplay();
  if (!d.ProbeResultValid || !DlgExists(XC()) || !CurFrame)
    return;
  const ProbeInfo_t *r = d.ProbeResult;
  // A result from a zone probe, or one that hit no data point, counts as invalid here, so edits
  // are refused until a map point is probed.
  d.ProbeNodeIsValid = r && r->IsXYProbe && r->XY.NodeIsValid;
  if (!d.ProbeNodeIsValid) {
    ShowXYRow(0, -1, nullptr);
    // Both rows turn to dashes, while the map and the indexes stay as they were, ready for another
    // probe.
    ShowXYRow(1, -1, nullptr);
    return;
  }
  d.ProbeNodeIndex = r->XY.PointIndex;
  State.Map = r->XY.MapNum;
  // If the probed map isn't among the active ones, the first active map is taken, since the list
  // offers active maps only.
  if (State.Map < 0 || !InSet(CurFrame->ActiveXYMaps, State.Map))
    State.Map = int16_t(GetMemberAtPosition(CurFrame->ActiveXYMaps, 0));
  DlgOptionMenuSelectSetMember(XC(XYMapCombo), CurFrame->ActiveXYMaps, State.Map, SetList_XYMaps);
  // Needs State.Map and ProbeNodeIndex, both set above: one gives the zone, the other the I, J and
  // K to show.
  SetupEditprobeIndex(true);
  ShowXYRow(0, XYRowVar(0), &r->XY.IndValue);
  ShowXYRow(1, XYRowVar(1), r->XY.DepValues.empty() ? nullptr : &r->XY.DepValues[0]);
}

// The map dialog's counterpart of EditValue. The row is turned into a variable through the map's
// assignment, and the value goes to the node of the map's zone.
void EditXYValue(int Row) {
  ProbeDisplayState_s &d = ProbeDisplay();
  if (!d.ProbeNodeIsValid) {
    ReportError("Last index not valid.");
    return;
  }
  const int32_t var = XYRowVar(Row);
  if (var < 0 || !Data())
    return;
  double value = 0.0;
  Boolean_t suffixUsed = false;
  std::string message;
  const ControlId_t field = XC(XYRowLabel[Row] + 2);
  if (!DlgTextFieldParseValue(field, &value, false, nullptr, &suffixUsed, &message)) {
    ReportError("Invalid value");
    FieldData_pa data = GetFieldDataPtr(Data(), d.ProbeEditZone, var);
    std::string text;
    // The index is checked against the array before reading, so the refused text is replaced by
    // the stored value or by a blank.
    if (data && d.ProbeNodeIndex >= 0 && d.ProbeNodeIndex < data->Count)
      text = ValueText(var, GetFieldDataValue(data, d.ProbeNodeIndex));
    DlgTextFieldSetString(field, text.c_str());
    return;
  }
  // The kept result is updated only after the action succeeded and only if it is an XY result,
  // whose fields are the ones written below.
  if (!Action_SetFieldValue(d.ProbeEditZone + 1, var + 1, d.ProbeNodeIndex + 1, value) ||
      !d.ProbeResult || !d.ProbeResult->IsXYProbe)
    return;
  if (Row == 0)
    d.ProbeResult->XY.IndValue = value;
  else if (!d.ProbeResult->XY.DepValues.empty())
    d.ProbeResult->XY.DepValues[0] = value;
}

// Another map: as for another zone, the point waits for a probe.
void ChooseMap() {
  if (!CurFrame)
    return;
  // The list position counts active maps only and has to be turned into a map number before use.
  const int32_t map = GetMemberAtPosition(CurFrame->ActiveXYMaps, DlgOptionMenuGet(XC(XYMapCombo)));
  if (map < 0)
    return;
  if (map != State.Map)
    ProbeDisplay().ProbeNodeIsValid = false;
  State.Map = int16_t(map);
  // Runs after State.Map is set, because the zone to edit is looked up from the new map.
  SetupEditprobeIndex(false);
}

void XYEditprobeDialogListener(StateChange_e Code, ArbParam_t Data);

// What both Probe/Edit Data dialogs share: the index fields, bound with
// their spinners after the dialog's own controls; a field's commit code
// after the dialog's own events; a spinner's press sent as its field's up
// or down code.
class CQZIndexEntryDialog : public CQZPatternDialog {
public:
  // Index is kept by reference, so it must outlive the dialog; both subclasses pass a namespace
  // constant.
  CQZIndexEntryDialog(int32_t Number, DialogStart_s Start, DialogCallback_pf Callback,
                      std::vector<ControlEvent_s> Events, const IndexControls_s &Index)
      : CQZPatternDialog(Number, Start, Callback, WithIndexEvents(std::move(Events), Index)),
        m_callback(Callback), m_ids(Index) {}

protected:
  // Called by the subclasses at the end of their own binding. Each spinner is given the id of the
  // field it belongs to, and the first failure stops the binding.
  Boolean_t SubclassIndexFields() {
    for (int n = 0; n < 3; n++)
      if (!m_index[n].SubclassDlgItem(m_ids.Field[n], m_hWnd) ||
          !m_spinners[n].SubclassDlgItem(m_ids.Spinner[n], m_hWnd, m_ids.Field[n]))
        return false;
    return true;
  }

  bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                 intptr_t *Result) override {
    // The message's WParam is the spinner's control id, and it is compared with all three to find
    // the direction. Other messages go on to the base class.
    if (Message == SpinnerUpMessage || Message == SpinnerDownMessage) {
      for (int n = 0; n < 3; n++)
        if (int(WParam) == m_ids.Spinner[n])
          m_callback(Message == SpinnerUpMessage ? m_ids.Up[n] : m_ids.Down[n]);
      *Result = 0;
      return true;
    }
    return CQZPatternDialog::OnMessage(Message, WParam, LParam, Result);
  }

private:
  static std::vector<ControlEvent_s> WithIndexEvents(std::vector<ControlEvent_s> Events,
                                                     const IndexControls_s &Index) {
    // Appended after the dialog's own events, so the order of those is unchanged.
    for (int n = 0; n < 3; n++)
      Events.push_back({Index.Field[n], ControlEvent_s::Commit, Index.Commit[n]});
    return Events;
  }
  DialogCallback_pf m_callback;
  // A reference and not a copy; see the constructor for how long the table must live.
  const IndexControls_s &m_ids;
  CQZEdit m_index[3];
  CQZSpinner m_spinners[3];
};

class CQZEditprobeDialog : public CQZIndexEntryDialog {
public:
  explicit CQZEditprobeDialog(DialogStart_s Start)
      : CQZIndexEntryDialog(Number, Start, EditprobeDialogCallback, Events(), ZoneIndex) {}

protected:
  // Binds the ten value fields before the index fields, and reports failure as soon as one control
  // can't be bound.
  Boolean_t SubclassControls() override {
    for (int row = 0; row < NumRows; row++)
      if (!m_values[row].SubclassDlgItem(FirstRowLabel + 3 * row + 2, m_hWnd))
        return false;
    return SubclassIndexFields();
  }

private:
  static std::vector<ControlEvent_s> Events() {
    std::vector<ControlEvent_s> events = {{ScrollUp, ControlEvent_s::Clicked, ScrollUpEvent},
                                          {ScrollDown, ControlEvent_s::Clicked, ScrollDownEvent},
                                          {DoProbeButton, ControlEvent_s::Clicked, DoProbeEvent},
                                          {ZoneCombo, ControlEvent_s::ListEnd, ZoneEvent}};
    for (int row = 0; row < NumRows; row++)
      events.push_back({FirstRowLabel + 3 * row + 2, ControlEvent_s::Commit, EditEvent + row});
    return events;
  }
  CQZEdit m_values[NumRows];
};

class CQZXYEditprobeDialog : public CQZIndexEntryDialog {
public:
  explicit CQZXYEditprobeDialog(DialogStart_s Start)
      : CQZIndexEntryDialog(XYNumber, Start, XYEditprobeDialogCallback, Events(), MapIndex) {}

protected:
  Boolean_t SubclassControls() override {
    for (int row = 0; row < 2; row++)
      if (!m_values[row].SubclassDlgItem(XYRowLabel[row] + 2, m_hWnd))
        return false;
    return SubclassIndexFields();
  }

private:
  static std::vector<ControlEvent_s> Events() {
    std::vector<ControlEvent_s> events = {
        {XYDoProbeButton, ControlEvent_s::Clicked, XYDoProbeEvent},
        {XYMapCombo, ControlEvent_s::ListEnd, XYMapEvent}};
    for (int row = 0; row < 2; row++)
      events.push_back({XYRowLabel[row] + 2, ControlEvent_s::Commit, XYEditEvent + row});
    return events;
  }
  CQZEdit m_values[2];
};

// The frame, font and size both Probe/Edit Data dialogs share.
win::DialogTemplate EditprobeFrame(int Cy) {
  return PopupDialogFrame("Probe/Edit Data", 250, Cy);
}

constexpr win::DWORD EditprobeField = win::ES_AUTOHSCROLL | win::WS_BORDER | win::WS_TABSTOP;
constexpr win::DWORD EditprobePush = win::BS_PUSHBUTTON | win::WS_TABSTOP;

// A value row: its label, the variable's name and the value field (Id .. Id+2).
void AddValueRow(win::DialogTemplate &T, int Id, const char *Label, int Y) {
  using win::DialogItem;
  T.Items.push_back(DialogItem(Id, "Static", Label, 0, 6, Y + 2, 24, 9));
  // Empty in the template; the variable's name is set when the row is filled.
  T.Items.push_back(DialogItem(Id + 1, "Static", "", 0, 30, Y + 2, 106, 9));
  T.Items.push_back(DialogItem(Id + 2, "Edit", "", EditprobeField, 140, Y, 104, 12));
}

// The group that chooses what to probe: its box, the chooser's label and
// list, and the Do Probe button, from Y down.
void AddProbeChoice(win::DialogTemplate &T, int GroupId, const char *Title, int Height,
                    const char *Label, int Combo, int Button, const char *ButtonText, int Y) {
  using win::DialogItem;
  T.Items.push_back(DialogItem(GroupId, "Button", Title, win::BS_GROUPBOX, 6, Y, 238, Height));
  // The label takes the id right after the group box, so GroupId + 1 has to stay free: 4206 in the
  // zone dialog and 4156 in the map dialog.
  T.Items.push_back(DialogItem(GroupId + 1, "Static", Label, 0, 12, Y + 14, 22, 9));
  T.Items.push_back(DialogItem(Combo, "ComboBox", "",
                               win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP, 36,
                               Y + 12, 120, 100));
  T.Items.push_back(DialogItem(Button, "Button", ButtonText, EditprobePush, 170, Y + 12, 66, 14));
}

// The I, J and K fields with their labels and spinners; the fields at Y.
void AddIndexRow(win::DialogTemplate &T, const int (&Labels)[3], const int (&Fields)[3],
                 const int (&Spinners)[3], int Y) {
  using win::DialogItem;
  static const char *const letters[3] = {"&I", "&J", "&K"};
  for (int n = 0; n < 3; n++) {
    // Each direction is 76 units wide, so the labels start at 12, 88 and 164.
    const int x = 12 + 76 * n;
    T.Items.push_back(DialogItem(Labels[n], "Static", letters[n], 0, x, Y + 2, 8, 9));
    T.Items.push_back(DialogItem(Fields[n], "Edit", "", EditprobeField, x + 10, Y, 44, 12));
    T.Items.push_back(DialogItem(Spinners[n], "CQZSpinner", "", 0, x + 55, Y, 9, 12));
  }
}

void AddCloseAndHelp(win::DialogTemplate &T, int Y) {
  using win::DialogItem;
  // Close has the id of the OK button and is the default button, so the Enter key can trigger it
  // as well.
  T.Items.push_back(DialogItem(win::IDOK, "Button", "Close",
                               win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 66, Y, 50, 14));
  T.Items.push_back(DialogItem(HelpButtonControl, "Button", "Help", EditprobePush, 134, Y, 50, 14));
}

win::DialogTemplate XYEditprobeTemplate() {
  win::DialogTemplate t = EditprobeFrame(124);
  static const char *const labels[2] = {"V&1: ", "V&2: "};
  for (int row = 0; row < 2; row++)
    AddValueRow(t, XYRowLabel[row], labels[row], 6 + 14 * row);
  AddProbeChoice(t, 4155, "Enter Map/Index to Probe", 60, "&Map", XYMapCombo, XYDoProbeButton,
                 "Do Probe...", 38);
  AddIndexRow(t, XYIndexLabel, XYIndexField, XYIndexSpinner, 72);
  AddCloseAndHelp(t, 104);
  return t;
}

void AddEditprobeResources(win::ResourceTable *Table) {
  using win::DialogItem;
  win::DialogTemplate t = EditprobeFrame(244);
  t.Items = {DialogItem(4171, "Static", "Variable", 0, 30, 4, 80, 9),
             DialogItem(4172, "Static", "Value", 0, 140, 4, 80, 9)};
  // The ampersands mark the keyboard letters. ShowRow replaces these labels with "V1:" and so on,
  // or with dashes, when the dialog is filled.
  static const char *const labels[NumRows] = {
      "V&1: ", "V&2: ", "V&3: ", "V&4: ", "V&5: ", "V&6: ", "V&7: ", "V&8: ", "V&9: ", "V1&0:"};
  for (int row = 0; row < NumRows; row++)
    AddValueRow(t, FirstRowLabel + 3 * row, labels[row], 16 + 14 * row);
  t.Items.push_back(DialogItem(ScrollUp, "Button", "Scroll &Up", EditprobePush, 30, 160, 60, 14));
  t.Items.push_back(
      DialogItem(ScrollDown, "Button", "Scroll &Down", EditprobePush, 100, 160, 60, 14));
  AddProbeChoice(t, 4205, "Enter Zone/Index to Probe", 42, "&Zone", ZoneCombo, DoProbeButton,
                 "Do &Probe...", 178);
  AddIndexRow(t, IndexLabel, IndexField, IndexSpinner, 204);
  AddCloseAndHelp(t, 226);
  // The templates are filed under 4170 and 4146, which are not the dialog numbers 133 and 132.
  Table->Dialogs[4170] = std::move(t);
  Table->Dialogs[4146] = XYEditprobeTemplate();
}

// Fills a Probe/Edit Data dialog that is up (or is not to come up), else
// launches it, once at a time, with the engine lock its start takes over.
void FillOrLaunch(ControlId_t Dialog, DialogLauncher_pf Launcher, void (*Fill)(), Boolean_t Launch,
                  Boolean_t *Launching) {
  // With no dialog up and no launch wanted, Fill is still called; the fill functions return at
  // once when their window doesn't exist.
  if (DlgIsUp(Dialog) || !Launch) {
    Fill();
    return;
  }
  if (*Launching)
    return;
  *Launching = true;
  // Taken before the window is made. While the window exists, the ReleaseLock below does nothing,
  // and the lock stays until the dialog is dropped.
  TakeLock();
  // The new dialog is filled by its Init event, so nothing has to be filled here after the launch.
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), Dialog, Launcher, DialogMode_Modeless);
  ReleaseLock(); // only when the window could not be made
  *Launching = false;
}

} // namespace editprobe
} // namespace

void UpdateEditprobeDialog(ProbeInfo_t *Record, Boolean_t Launch) {
  using namespace editprobe;
  ProbeDisplayState_s &d = ProbeDisplay();
  // Kept even if the mouse mode or a missing frame ends the call below, so a later fill can use
  // the result. Only the pointer is stored, so the record must stay alive.
  d.ProbeResult = Record;
  d.ProbeResultValid = Record != nullptr;
  if (CurrentMouseMode != Mouse_Adjust || !CurFrame)
    return;
  if (XYFrame())
    FillOrLaunch(XC(), LaunchPatternDialog<CQZXYEditprobeDialog>, FillXY, Launch,
                 &State.XYLaunching);
  else
    FillOrLaunch(C(), LaunchPatternDialog<CQZEditprobeDialog>, FillEditprobeDialog, Launch,
                 &State.Launching);
}

// The entry point for probes: the callback's parameter carries the pointer to the record, and the
// dialog is launched if it isn't up.
void EditprobeProbeCallback(ArbParam_t Record) {
  UpdateEditprobeDialog(reinterpret_cast<ProbeInfo_t *>(Record), true);
}

void FillEditprobeDialog() {
  using namespace editprobe;
  ProbeDisplayState_s &d = ProbeDisplay();
  if (!d.ProbeResultValid || !DlgExists(C()) || !Data())
    return;
  int32_t zone = -1, node = -1, cell = -1;
  Boolean_t cellValid = false;
  // Yields the zone and node of the hit. They start at -1, so a probe that finds no node leaves
  // the point invalid.
  const Boolean_t point = ProbeFieldPoint(d.ProbeResult, &zone, &node, &cellValid, &cell);
  d.ProbeNodeIsValid = point && node >= 0;
  if (d.ProbeNodeIsValid) {
    d.ProbeNodeIndex = node;
    d.ProbeEditZone = int16_t(zone);
    DlgOptionMenuSelectSetMember(C(ZoneCombo), Data()->EnabledZones, zone, SetList_Zones);
    // The node index and the zone must be set first, as the I, J and K shown are worked out from
    // them.
    SetupEditprobeIndex(true);
  }
  // Runs for an invalid point as well, so the rows never keep the values of an earlier one.
  FillRows();
}

// Fills again from the current probe record. Without a valid result it passes no launch, so a
// refresh can't open an empty dialog.
void RefreshEditprobeDialog() {
  ProbeDisplayState_s &d = ProbeDisplay();
  if (d.ProbeResultValid)
    UpdateEditprobeDialog(&CurrentProbeInfo, true);
  else
    UpdateEditprobeDialog(nullptr, false);
}

void DropEditprobeDialog() {
  using namespace editprobe;
  if (!DlgIsUp(C()))
    return;
  // The listener goes before the window does, so broadcasts sent while closing no longer reach it.
  RemoveStateChangeListener(EditprobeDialogListener);
  DlgDrop(C());
  // Has to come after DlgDrop, because the lock is kept as long as the window exists.
  ReleaseLock();
}

void FillXYEditprobeDialog() {
  editprobe::FillXY();
}

void DropXYEditprobeDialog() {
  using namespace editprobe;
  if (!DlgIsUp(XC()))
    return;
  RemoveStateChangeListener(XYEditprobeDialogListener);
  DlgDrop(XC());
  ReleaseLock();
}

// Picks the dialog by the present frame mode, and the one for the other mode is not touched.
void DropEditprobeDialogs() {
  if (editprobe::XYFrame())
    DropXYEditprobeDialog();
  else
    DropEditprobeDialog();
}

void XYEditprobeDialogCallback(int32_t Event) {
  using namespace editprobe;
  // The earlier value is kept and put back, because callbacks can nest: a probe started by one
  // event may launch a dialog whose Init runs inside it. Clearing the flag outright would wake the
  // listeners too early.
  const Boolean_t busy = State.Busy;
  State.Busy = true;
  if (Event == DialogEvent_Init) {
    AddStateChangeListener(XYEditprobeDialogListener);
    // The launch gets its contents here, from the result stored before the window was made.
    FillXY();
  } else if (Event == DialogEvent_Close) {
    DropEditprobeDialogs();
  } else if (Event == XYEditEvent || Event == XYEditEvent + 1) {
    EditXYValue(Event - XYEditEvent);
  } else if (Event == XYDoProbeEvent) {
    DoProbe();
  } else if (Event == XYMapEvent) {
    ChooseMap();
  } else {
    RunIndexEvent(MapIndex, Event);
  }
  State.Busy = busy;
}

void EditprobeDialogCallback(int32_t Event) {
  using namespace editprobe;
  ProbeDisplayState_s &d = ProbeDisplay();
  const Boolean_t busy = State.Busy;
  State.Busy = true;
  if (Event == DialogEvent_Init) {
    AddStateChangeListener(EditprobeDialogListener);
    FillEditprobeDialog();
  } else if (Event == DialogEvent_Close) {
    DropEditprobeDialogs();
  } else if (Event >= EditEvent && Event < EditEvent + NumRows) {
    EditValue(Event - EditEvent);
  } else if (Event == ScrollUpEvent) {
    // The lower end is held here: from first row 3 with 5 rows per page, 3 - 5 becomes 0.
    d.ProbeVarTopRow = int16_t(std::max(0, d.ProbeVarTopRow - d.ProbeRowsPerPage));
    RefreshEditprobeDialog();
  } else if (Event == ScrollDownEvent) {
    // The upper end is left to FillRows: with 12 variables, 0 + 5 is pulled back to 2 when the
    // refresh fills the rows.
    d.ProbeVarTopRow = int16_t(d.ProbeVarTopRow + d.ProbeRowsPerPage);
    RefreshEditprobeDialog();
  } else if (Event == DoProbeEvent) {
    DoProbe();
  } else if (Event == ZoneEvent) {
    ChooseZone();
  } else {
    RunIndexEvent(ZoneIndex, Event);
  }
  State.Busy = busy;
}

void InstallEditprobeDialog() {
  using namespace editprobe;
  AddEngineResourceAdder(AddEditprobeResources);
  RegisterDialogLauncher(Number, LaunchPatternDialog<CQZEditprobeDialog>);
  RegisterDialogLauncher(XYNumber, LaunchPatternDialog<CQZXYEditprobeDialog>);
  // The present hooks are read, one is replaced and all are installed again, so those set by
  // others survive.
  PickEditHooks_s hooks = PickEditHooks();
  hooks.ShowPointInProbeDialog = ShowPickedPoint;
  InstallPickEditHooks(hooks);
}

// Drops both dialogs whatever the frame mode, and does so before State is cleared: ReleaseLock
// needs LockHeld to know that the lock must be given back.
void ResetEditprobeDialog() {
  using namespace editprobe;
  DropEditprobeDialog();
  DropXYEditprobeDialog();
  State = EditState_s{};
  ResetProbeDisplay();
}
