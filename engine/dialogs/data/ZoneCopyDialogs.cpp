/*
 * Makes new zones out of existing ones through three dialogs: whole duplicates, a sub-range of one
 * zone, and mirror images. Callbacks store the user's choices in State, and the create buttons
 * hand them to Action_DuplicateZone or Action_CreateMirrorZone. Listeners refresh an open dialog
 * when the data or style changes and close it when the frame mode rules it out. Two flags in State
 * hold off the refresh of a zone list while its action is running, and each must be cleared before
 * the closing refresh. The sub-range dialog instead fits its index values to the sizes of the
 * source zone at every refresh.
 */
#include "engine/dialogs/data/ZoneCopyDialogs.h"

#include "engine/action/ZoneActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/dialogs/data/ZoneLists.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/pattern/TemplateFrame.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/ValueEntry.h"

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int32_t DupNumber = 41, MirrorNumber = 42, SubZoneNumber = 43;

// Create Duplicate Zone.
constexpr int DupList = 1439, DupCreate = 1440;
constexpr int32_t DupCreateEvent = 50093;

// Create SubZone: the source list and the nine index fields, start, end and
// skip per direction.
constexpr int SubSource = 1478, SubCreate = 1475;
constexpr int SubHeadings[] = {1463, 1464, 1465};
constexpr int SubRowLabels[] = {1460, 1461, 1462};
// Rows are the directions, columns start, end and skip, as in State.Index. The ids run down the
// columns, so 1467 is the start of the second direction; a field is reached by its two subscripts,
// not by adding to an id.
constexpr int SubFields[3][3] = {{1466, 1469, 1472}, {1467, 1470, 1473}, {1468, 1471, 1474}};
// Same layout as SubFields: the callback and the event list pair a control with its event by equal
// subscripts, so the two tables must change together.
constexpr int32_t SubFieldEvents[3][3] = {
    {50103, 50108, 50114}, {50104, 50110, 50116}, {50106, 50112, 50118}};
constexpr int32_t SubSourceEvent = 50102, SubCreateEvent = 50119;

// Create Mirror Zone: a 2D group (axes) and a 3D group (planes) in one place.
constexpr int MirrorGroup2D = 1451, MirrorXAxis = 1452, MirrorYAxis = 1453;
constexpr int MirrorGroup3D = 1447, MirrorXYPlane = 1448, MirrorXZPlane = 1449,
              MirrorYZPlane = 1450;
constexpr int MirrorList = 1445, MirrorCreate = 1454;
constexpr int32_t MirrorXYEvent = 50162, MirrorXZEvent = 50163, MirrorYZEvent = 50164,
                  MirrorXAxisEvent = 50165, MirrorYAxisEvent = 50166, MirrorCreateEvent = 50170;

struct ZoneCopyState_s {
  Boolean_t Duplicating = false;
  // 0-based, as in the zone sets; the action gets this number plus 1.
  int32_t SourceZone = 0;
  // Per direction {start, end, skip}, 0-based, negative from the maximum.
  std::array<std::array<int32_t, 3>, 3> Index{{{0, -1, 0}, {0, -1, 0}, {0, -1, 0}}};
  // The coordinate that gets flipped, not the axis or plane chosen: the X-axis and the XZ-plane
  // both store 'Y'.
  char MirrorVar = 'Y';
  Boolean_t Mirroring = false;
};
ZoneCopyState_s State;

ControlId_t C(int32_t Number, int Control = 0) {
  return MakeControlId(static_cast<uint32_t>(Number), 0, static_cast<uint32_t>(Control));
}

DataSet_s *CurData() {
  return CurFrame ? CurFrame->DataSet : nullptr;
}

const Set_s *CurZones() {
  const DataSet_s *data = CurData();
  return data ? data->EnabledZones : nullptr;
}

Boolean_t Refreshable(int32_t Number, Boolean_t Force) {
  return DialogToFill(C(Number), Force);
}

FrameMode_e CurMode() {
  return CurFrame ? CurFrame->FrameMode : Frame_Empty;
}

void ShowSuccess(const char *Message) {
  ShowMessageBox(Message, MessageBox_Information);
}

// ---- Duplicate ----------------------------------------------------------------

void CreateDuplicates() {
  // Set before the first copy, as each new zone may bring a broadcast that would refill the list
  // in mid-loop.
  State.Duplicating = true;
  const std::vector<int32_t> zones = SelectedListMembers(C(DupNumber, DupList), CurZones());
  if (zones.empty()) {
    ReportError("No zones are selected");
  } else {
    // Start 0, end -1 and skip 0: from the first index to the last, as -1 counts back from the
    // maximum.
    const IndexRange_t whole{0, -1, 0};
    // The first failure ends the loop without a success message; copies made before it are left in
    // place. Zone 0 is passed as 1, since the action numbers zones from 1.
    Boolean_t ok = true;
    for (size_t i = 0; ok && i < zones.size(); i++)
      ok = Action_DuplicateZone(zones[i] + 1, whole, whole, whole);
    if (ok)
      ShowSuccess("Duplicate zone(s) created");
  }
  // Cleared before the refresh, which would return at once otherwise and leave the new zones out
  // of the list.
  State.Duplicating = false;
  UpdateDupZoneDialog(false, true);
}

// ---- SubZone ------------------------------------------------------------------

std::array<int32_t, 3> SourceMaxima() {
  // Sizes of 1 in each direction are the answer when there is no data or the source is no longer
  // enabled.
  std::array<int32_t, 3> max{1, 1, 1};
  const DataSet_s *data = CurData();
  if (!data || !InSet(data->EnabledZones, State.SourceZone))
    return max;
  // For a zone that isn't ordered only the first size is kept and the others become 1, so index
  // values in those directions are clamped to 0 or -1.
  GetZoneIndicies(data, State.SourceZone, &max[0], &max[1], &max[2]);
  if (GetZoneType(data, State.SourceZone) != ZoneType_Ordered)
    max[1] = max[2] = 1;
  return max;
}

Boolean_t SourceIsOrdered() {
  const DataSet_s *data = CurData();
  return data && InSet(data->EnabledZones, State.SourceZone) &&
         GetZoneType(data, State.SourceZone) == ZoneType_Ordered;
}

// A value beyond the direction's maximum, counted either way.
Boolean_t BeyondMax(int32_t Value, int32_t Max) {
  // With a maximum of 10, 9 and -10 are the outermost values allowed; 10 and -11 are beyond. Zero
  // passes for any maximum.
  return (Value < 0 && Max < -Value) || (Value > 0 && Value >= Max);
}

void ClampAndEnableSubZone() {
  const std::array<int32_t, 3> max = SourceMaxima();
  for (int d = 0; d < 3; d++)
    for (int32_t &v : State.Index[d]) {
      // For a maximum of 10, -12 becomes -10 and 15 becomes 9. The skip is held to the same bounds
      // as start and end. The default end of -1 passes unchanged, so it goes on meaning the last
      // index when the source changes.
      if (v < 0 && max[d] < -v)
        v = -max[d];
      else if (v > 0 && v >= max[d])
        v = max[d] - 1;
    }
  const Boolean_t ordered = SourceIsOrdered();
  for (int heading : SubHeadings)
    DlgSetSensitivity(C(SubZoneNumber, heading), ordered);
  for (int d = 0; d < 3; d++) {
    // A direction with a single index offers no choice, so its row is disabled even in an ordered
    // zone.
    const Boolean_t on = ordered && max[d] > 1;
    DlgSetSensitivity(C(SubZoneNumber, SubRowLabels[d]), on);
    for (int field : SubFields[d])
      DlgSetSensitivity(C(SubZoneNumber, field), on);
  }
}

void ShowSubZoneFields() {
  for (int d = 0; d < 3; d++)
    for (int f = 0; f < 3; f++)
      DlgTextFieldSetIndex(C(SubZoneNumber, SubFields[d][f]), State.Index[d][f]);
}

// The menu gives a place in the list, not a zone number; the two differ as soon as a removed zone
// leaves a gap, so the place is looked up in the enabled set. With no usable choice the old source
// stays.
void ChooseSubZoneSource() {
  const int32_t position = DlgOptionMenuGet(C(SubZoneNumber, SubSource));
  if (position >= 0 && CurZones()) {
    const int32_t zone = GetMemberAtPosition(CurZones(), position);
    if (zone >= 0)
      State.SourceZone = zone;
  }
  ClampAndEnableSubZone();
  ShowSubZoneFields();
}

void CommitSubZoneField(int Direction, int Which) {
  const ControlId_t field = C(SubZoneNumber, SubFields[Direction][Which]);
  int32_t &stored = State.Index[Direction][Which];
  const int32_t previous = stored;
  DlgTextFieldGetIndexLimit(field, &stored, &IndexInputSpec, true);
  const int32_t max = SourceMaxima()[Direction];
  // With 10 points in the direction a stored 10 is refused: the message names 10 and the former
  // value comes back.
  if (BeyondMax(stored, max)) {
    char message[64];
    std::snprintf(message, sizeof message, "Max for this index is %d", static_cast<int>(max));
    ReportError(message);
    stored = previous;
  }
  DlgTextFieldSetIndex(field, stored);
}

void CreateSubZone() {
  const auto range = [](int d) {
    return IndexRange_t{State.Index[d][0], State.Index[d][1], State.Index[d][2]};
  };
  if (Action_DuplicateZone(State.SourceZone + 1, range(0), range(1), range(2)))
    ShowSuccess("SubZone created");
}

// ---- Mirror -------------------------------------------------------------------

void ShowMirrorChoice() {
  // Both groups lie on the same spot of the window, so exactly one of them may be visible.
  const Boolean_t threeD = CurMode() == Frame_ThreeD;
  for (int id : {MirrorGroup2D, MirrorXAxis, MirrorYAxis})
    DlgSetVisibility(C(MirrorNumber, id), !threeD);
  for (int id : {MirrorGroup3D, MirrorXYPlane, MirrorXZPlane, MirrorYZPlane})
    DlgSetVisibility(C(MirrorNumber, id), threeD);
  if (!threeD) {
    // Neither axis button stands for 'Z', so a choice left over from 3D falls back to 'Y' and one
    // button is still marked.
    if (State.MirrorVar == 'Z')
      State.MirrorVar = 'Y';
    DlgToggleSet(C(MirrorNumber, MirrorXAxis), State.MirrorVar == 'Y');
    DlgToggleSet(C(MirrorNumber, MirrorYAxis), State.MirrorVar == 'X');
  } else {
    DlgToggleSet(C(MirrorNumber, MirrorYZPlane), State.MirrorVar == 'X');
    DlgToggleSet(C(MirrorNumber, MirrorXZPlane), State.MirrorVar == 'Y');
    DlgToggleSet(C(MirrorNumber, MirrorXYPlane), State.MirrorVar == 'Z');
  }
}

// An axis variable that is also a vector variable: mirroring would flip
// one but not the other.
Boolean_t AxisVarIsVectorVar() {
  if (!CurFrame)
    return false;
  const Boolean_t threeD = CurMode() == Frame_ThreeD;
  const GlobalVector_s &vector = threeD ? CurFrame->GlobalThreeDVector : CurFrame->GlobalTwoDVector;
  std::vector<int16_t> axes, vectors;
  if (threeD) {
    axes = {CurFrame->ThreeDAxis.XVar, CurFrame->ThreeDAxis.YVar, CurFrame->ThreeDAxis.ZVar};
    vectors = {vector.UVar, vector.VVar, vector.WVar};
  } else {
    axes = {CurFrame->TwoDAxis.XVar, CurFrame->TwoDAxis.YVar};
    vectors = {vector.UVar, vector.VVar};
  }
  // One shared number is enough: axes 0, 1 and vectors 3, 1 meet at 1 and give true.
  for (int16_t a : axes)
    for (int16_t v : vectors)
      if (a == v)
        return true;
  return false;
}

void CreateMirror() {
  if (AxisVarIsVectorVar()) {
    ReportError("One of your axis variables is also assigned as a vector variable.  The mirror "
                "zone creation will not be performed.");
    return;
  }
  Set_pa zones = AllocSet(true);
  if (!zones)
    return;
  // Once a zone can't be added, the rest are skipped and the action isn't run on a partial set.
  Boolean_t ok = true;
  for (int32_t zone : SelectedListMembers(C(MirrorNumber, MirrorList), CurZones()))
    ok = ok && AddToSet(zones, zone, true);
  if (ok) {
    // The same guard as for the duplicates, released before the refresh below.
    State.Mirroring = true;
    ok = Action_CreateMirrorZone(zones, State.MirrorVar);
    State.Mirroring = false;
    if (ok)
      ShowSuccess("Mirror zone creation successful");
  }
  DeallocSet(&zones);
  UpdateCreateMirrorZoneDialog(false, true);
}

// ---- Listeners ----------------------------------------------------------------

// Style changes of the frame mode, the active zones or (Mirror excepted)
// the active XY maps.
Boolean_t ZoneStyleChange(ArbParam_t Data, Boolean_t WithMaps) {
  return Data == 325 || Data == 327 || (WithMaps && Data == 337);
}

// Mirror turns the XY map cases off: its dialog closes in XY frames, so those changes don't
// concern it.
Boolean_t RefreshCode(StateChange_e Code, ArbParam_t Data, Boolean_t Mirror) {
  if (IsDataStructureChange(Code))
    return true;
  switch (Code) {
  case StateChange_ZoneNameChanged:
    return true;
  case StateChange_XYMapAssignment:
    return !Mirror;
  case StateChange_Style:
    return ZoneStyleChange(Data, !Mirror);
  default:
    return false;
  }
}

// Sketch frames close all three dialogs; XY frames close only the mirror one. Frame_Empty, which
// also stands for no frame, closes none.
Boolean_t DropFor(StateChange_e Code, Boolean_t Mirror) {
  return Code == StateChange_Quitting || CurMode() == Frame_Sketch ||
         (Mirror && CurMode() == Frame_XY);
}

void DupListener(StateChange_e Code, ArbParam_t Data) {
  if (DropFor(Code, false))
    DropDupZoneDialog();
  else if (RefreshCode(Code, Data, false))
    UpdateDupZoneDialog(false, true);
}

// Refreshes without Force, so the typed ranges are kept and only clamped to the source's sizes.
void SubZoneListener(StateChange_e Code, ArbParam_t Data) {
  if (DropFor(Code, false))
    DropCreateSubZoneDialog();
  else if (RefreshCode(Code, Data, false))
    UpdateCreateSubZoneDialog(false, false);
}

void MirrorListener(StateChange_e Code, ArbParam_t Data) {
  if (DropFor(Code, true))
    DropCreateMirrorZoneDialog();
  else if (RefreshCode(Code, Data, true))
    UpdateCreateMirrorZoneDialog(false, true);
}

// ---- Windows --------------------------------------------------------------------

template <int32_t Number, DialogCallback_pf Callback, std::vector<ControlEvent_s> (*Events)()>
class CQZZoneCopyDialog : public CQZPatternDialog {
public:
  // One class serves all three dialogs; number, callback and event table are template arguments.
  // Events is called here to build the table that the base takes.
  explicit CQZZoneCopyDialog(DialogStart_s Start)
      : CQZPatternDialog(Number, Start, Callback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    // Only the sub-range dialog has edit fields. The first one that can't be attached makes the
    // whole step fail.
    if constexpr (Number == SubZoneNumber) {
      for (const auto &row : SubFields)
        for (int id : row) {
          m_edits.push_back(std::make_unique<CQZEdit>());
          if (!m_edits.back()->SubclassDlgItem(id, m_hWnd))
            return false;
        }
    }
    return true;
  }

private:
  // Held through pointers, so that an edit already attached to its control stays at the same
  // address when the vector grows.
  std::vector<std::unique_ptr<CQZEdit>> m_edits;
};

std::vector<ControlEvent_s> DupEvents() {
  return {{DupCreate, ControlEvent_s::Clicked, DupCreateEvent}};
}

std::vector<ControlEvent_s> SubZoneEvents() {
  std::vector<ControlEvent_s> events{{SubSource, ControlEvent_s::ListEnd, SubSourceEvent},
                                     {SubCreate, ControlEvent_s::Clicked, SubCreateEvent}};
  for (int d = 0; d < 3; d++)
    for (int f = 0; f < 3; f++)
      events.push_back({SubFields[d][f], ControlEvent_s::Commit, SubFieldEvents[d][f]});
  return events;
}

std::vector<ControlEvent_s> MirrorEvents() {
  return {{MirrorXYPlane, ControlEvent_s::Clicked, MirrorXYEvent},
          {MirrorXZPlane, ControlEvent_s::Clicked, MirrorXZEvent},
          {MirrorYZPlane, ControlEvent_s::Clicked, MirrorYZEvent},
          {MirrorXAxis, ControlEvent_s::Clicked, MirrorXAxisEvent},
          {MirrorYAxis, ControlEvent_s::Clicked, MirrorYAxisEvent},
          {MirrorCreate, ControlEvent_s::Clicked, MirrorCreateEvent}};
}

using CQZDupZoneDialog = CQZZoneCopyDialog<DupNumber, DupZoneDialogCallback, DupEvents>;
using CQZCreateSubZoneDialog =
    CQZZoneCopyDialog<SubZoneNumber, CreateSubZoneDialogCallback, SubZoneEvents>;
using CQZCreateMirrorZoneDialog =
    CQZZoneCopyDialog<MirrorNumber, CreateMirrorZoneDialogCallback, MirrorEvents>;

// ---- Templates ----------------------------------------------------------------

using win::DialogItem;
constexpr win::DWORD ZoneListStyle =
    win::LBS_MULTIPLESEL | win::LBS_NOTIFY | win::WS_VSCROLL | win::WS_BORDER | win::WS_TABSTOP;
constexpr win::DWORD Radio = win::BS_AUTORADIOBUTTON | win::WS_TABSTOP;

void AddZoneCopyResources(win::ResourceTable *Table) {
  win::DialogTemplate dup = PopupDialogFrame("Create Duplicate Zone", 220, 140);
  dup.Items = {DialogItem(1438, "Static", "&Source Zone", win::SS_LEFT, 6, 4, 120, 9),
               DialogItem(DupList, "ListBox", "", ZoneListStyle, 6, 14, 208, 98)};
  AddCreateCloseHelpButtons(&dup, DupCreate);
  Table->Dialogs[1437] = dup;

  win::DialogTemplate sub = PopupDialogFrame("Create SubZone", 220, 140);
  sub.Items = {
      DialogItem(1477, "Static", "&Source Zone", win::SS_LEFT, 6, 6, 50, 9),
      DialogItem(SubSource, "ComboBox", "",
                 win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP, 60, 4, 154, 80),
      DialogItem(1476, "Button", "Index Range from Source Zone", win::BS_GROUPBOX, 6, 22, 208, 78)};
  const char *const headings[] = {"Start", "End", "Skip"};
  const char *const rows[] = {"&I-Index", "&J-Index", "&K-Index"};
  for (int f = 0; f < 3; f++)
    sub.Items.push_back(
        DialogItem(SubHeadings[f], "Static", headings[f], win::SS_CENTER, 60 + 50 * f, 34, 44, 9));
  // Fields are added row by row, so the Tab key goes start, end, skip within a direction. Rows
  // start at 46, 62 and 78; the last field ends at 90, inside the group box that ends at 100.
  for (int d = 0; d < 3; d++) {
    const int y = 46 + 16 * d;
    sub.Items.push_back(
        DialogItem(SubRowLabels[d], "Static", rows[d], win::SS_RIGHT, 10, y + 2, 46, 9));
    for (int f = 0; f < 3; f++)
      sub.Items.push_back(DialogItem(SubFields[d][f], "Edit", "",
                                     win::WS_TABSTOP | win::WS_BORDER | win::ES_AUTOHSCROLL,
                                     60 + 50 * f, y, 44, 12));
  }
  AddCreateCloseHelpButtons(&sub, SubCreate);
  Table->Dialogs[1457] = sub;

  win::DialogTemplate mirror = PopupDialogFrame("Create Mirror Zone", 220, 170);
  // WS_GROUP on the first button of each set starts a new radio group. Without it on the XY-plane,
  // Windows would treat all five buttons as one group, and a click in one set would clear the
  // other's mark.
  mirror.Items = {
      DialogItem(MirrorGroup2D, "Button", "Mirror Axis", win::BS_GROUPBOX, 6, 4, 208, 30),
      DialogItem(MirrorXAxis, "Button", "&X-Axis", Radio | win::WS_GROUP, 14, 16, 60, 10),
      DialogItem(MirrorYAxis, "Button", "&Y-Axis", Radio, 80, 16, 60, 10),
      DialogItem(MirrorGroup3D, "Button", "Mirror Axis", win::BS_GROUPBOX, 6, 4, 208, 30),
      DialogItem(MirrorXYPlane, "Button", "&XY-Plane", Radio | win::WS_GROUP, 14, 16, 60, 10),
      DialogItem(MirrorXZPlane, "Button", "X&Z-Plane", Radio, 80, 16, 60, 10),
      DialogItem(MirrorYZPlane, "Button", "&YZ-Plane", Radio, 146, 16, 60, 10),
      DialogItem(1446, "Static", "&Source Zone(s)", win::SS_LEFT, 6, 38, 120, 9),
      DialogItem(MirrorList, "ListBox", "", ZoneListStyle, 6, 48, 208, 94)};
  AddCreateCloseHelpButtons(&mirror, MirrorCreate);
  Table->Dialogs[1443] = mirror;
}

} // namespace

// ---- Controllers ----------------------------------------------------------------

void UpdateDupZoneDialog(Boolean_t Force, Boolean_t KeepSelection) {
  if (!Refreshable(DupNumber, Force) || State.Duplicating)
    return;
  FillZoneOrVarList(C(DupNumber), C(DupNumber, DupList), CurZones(), true, KeepSelection);
}

void DropDupZoneDialog() {
  RemoveStateChangeListener(DupListener);
  DlgDrop(C(DupNumber));
}

void DupZoneDialogCallback(int32_t Event) {
  if (!HandleStartOrClose(
          Event, DupListener, [] { UpdateDupZoneDialog(true, false); }, DropDupZoneDialog) &&
      Event == DupCreateEvent)
    CreateDuplicates();
}

void UpdateCreateSubZoneDialog(Boolean_t Force, Boolean_t /*KeepSelection*/) {
  if (!Refreshable(SubZoneNumber, Force))
    return;
  const Set_s *zones = CurZones();
  // A source that has been removed gives way to the first enabled zone, or to 0 when there is
  // none.
  if (zones && !InSet(zones, State.SourceZone)) {
    const int32_t first = GetNextMember(zones, BAD_SET_VALUE);
    State.SourceZone = first == BAD_SET_VALUE ? 0 : first;
  }
  DlgOptionMenuSelectSetMember(C(SubZoneNumber, SubSource), zones, State.SourceZone, SetList_Zones);
  // Here only opening the dialog passes Force, so the ranges start over then and outlast the
  // listener's refreshes.
  if (Force)
    for (auto &direction : State.Index)
      direction = {0, -1, 0};
  ClampAndEnableSubZone();
  ShowSubZoneFields();
}

void DropCreateSubZoneDialog() {
  RemoveStateChangeListener(SubZoneListener);
  DlgDrop(C(SubZoneNumber));
}

void CreateSubZoneDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  // The listener is added on opening and removed by the drop function, so the two have to stay
  // paired.
  if (Event == DialogEvent_Init) {
    AddStateChangeListener(SubZoneListener);
    UpdateCreateSubZoneDialog(true, false);
    return;
  }
  if (Event == DialogEvent_Close)
    DropCreateSubZoneDialog();
  else if (Event == SubSourceEvent)
    ChooseSubZoneSource();
  else if (Event == SubCreateEvent)
    CreateSubZone();
  for (int d = 0; d < 3; d++)
    for (int f = 0; f < 3; f++)
      if (Event == SubFieldEvents[d][f])
        CommitSubZoneField(d, f);
}

void UpdateCreateMirrorZoneDialog(Boolean_t Force, Boolean_t KeepSelection) {
  if (!Refreshable(MirrorNumber, Force) || State.Mirroring)
    return;
  FillZoneOrVarList(C(MirrorNumber), C(MirrorNumber, MirrorList), CurZones(), true, KeepSelection);
  // Redone at each refresh, because a switch between 2D and 3D changes which group fits.
  ShowMirrorChoice();
}

void DropCreateMirrorZoneDialog() {
  RemoveStateChangeListener(MirrorListener);
  DlgDrop(C(MirrorNumber));
}

void CreateMirrorZoneDialogCallback(int32_t Event) {
  if (HandleStartOrClose(
          Event, MirrorListener, [] { UpdateCreateMirrorZoneDialog(true, false); },
          DropCreateMirrorZoneDialog))
    return;
  // The radio buttons move their own mark, so storing the variable is all that is needed.
  switch (Event) {
  case MirrorXYEvent:
    State.MirrorVar = 'Z';
    break;
  case MirrorXZEvent:
  case MirrorXAxisEvent:
    State.MirrorVar = 'Y';
    break;
  case MirrorYZEvent:
  case MirrorYAxisEvent:
    State.MirrorVar = 'X';
    break;
  case MirrorCreateEvent:
    CreateMirror();
    break;
  default:
    break;
  }
}

void InstallZoneCopyDialogs() {
  AddEngineResourceAdder(AddZoneCopyResources);
  RegisterDialogLauncher(DupNumber, LaunchPatternDialog<CQZDupZoneDialog>);
  RegisterDialogLauncher(MirrorNumber, LaunchPatternDialog<CQZCreateMirrorZoneDialog>);
  RegisterDialogLauncher(SubZoneNumber, LaunchPatternDialog<CQZCreateSubZoneDialog>);
}

// State owns no memory, so plain assignment is enough; an open dialog shows the start values only
// after its next refresh.
void ResetZoneCopyDialogs() {
  State = ZoneCopyState_s{};
}
