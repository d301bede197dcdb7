// The commands on the list of XY-mappings (select by number, range and
// name; rename; activate; create, copy, delete and reorder) and their four
// dialogs: Enter XY-Mapping Name (25), Select XY-Mapping Zone (26), Create
// XY-Mappings (27) and Enter Variable Range (28).
#include "engine/dialogs/plotattr/PlotAttrInternal.h"

#include "engine/action/ZoneActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/TextScan.h"
#include "engine/data/DataSet.h"
#include "engine/data/IndexRange.h"
#include "engine/dialogs/pattern/ClassTableDialog.h"
#include "engine/dialogs/pattern/DialogFrames.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/Transform.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/GuiErrorReport.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

// Carries out the commands on the XY-mapping list and runs the four dialogs they open.
// RunMapListCommand either acts on SelectedXYMaps at once or launches a dialog, whose callback
// fills its fields on event 0, gathers edits in the variables below, and on event 5 assigns them,
// or on event 15 drops them. Mappings, zones and variables are held as zero-based set members here
// and gain one when passed to SetValue or to the copy action. InstallMapDialogs must have
// registered the launchers before a dialog can open, and ResetMapDialogs puts the dialog state
// back to its defaults.
const XYMapAttributes_s &MapStyle(int32_t Map);

namespace {

// ---- Dialog state --------------------------------------------------------------------

// Dialog 27: the proposed name is the dialog's own until it closes.
std::string NewMapName;
// Zero-based members of the data set's enabled zones and variables, kept in step with the three
// drop lists.
int32_t NewMapZone = 0, NewMapXVar = 0, NewMapYVar = 0;
// 0 makes one mapping, 1 one for each zone, 2 pairs the chosen X with every other variable, and 3
// does the same for the chosen Y.
int32_t CreateMappingMode = 0;
// While set, commit events of the name field are ignored, so a dialog that is closing cannot write
// into NewMapName.
Boolean_t CreateMappingClosing = false;
int32_t MapZoneChoice = 0;
// These limits stand for an open range; the dialog falls back to them where the selected mappings
// disagree.
double VarRangeMin = -1e150, VarRangeMax = 1e150;

// Builds the id of a control from its dialog number; control 0 names the dialog itself, as in the
// DlgExists and DlgDrop calls.
ControlId_t C(int32_t Number, int Control) {
  return MakeControlId(static_cast<uint32_t>(Number), 0, static_cast<uint32_t>(Control));
}

int32_t MapCount() {
  return CurFrame ? CurFrame->NumXYMaps : 0;
}

// ---- Selection commands ------------------------------------------------------------

Boolean_t MapsExist() {
  if (MapCount() > 0)
    return true;
  ReportError("No XY-Mappings Exist\n");
  return false;
}

// Replaces the selection with the mappings that pass the test. The set is allocated on first use,
// and if adding fails the selection keeps what was added so far. Callers do the sheet
// synchronisation themselves.
void SelectMapsWhere(const std::function<Boolean_t(int32_t)> &Wanted) {
  if (!SelectedXYMaps && !(SelectedXYMaps = AllocSet(true)))
    return;
  ClearSet(SelectedXYMaps);
  for (int32_t map = 0; map < MapCount(); map++)
    if (Wanted(map) && !AddToSet(SelectedXYMaps, map, true))
      return;
}

void SelectOneMap() {
  constexpr InputSpec number{0, 0, 32699, 1, nullptr, 1};
  int16_t map = 0;
  if (!DialogEnterValue("Enter the number of the mapping to select.", "Mapping Number", "", &number,
                        &map, true))
    return;
  // A number beyond the mappings selects nothing (and so creates nothing
  // through a later assignment to the selection).
  SelectMapsWhere([map](int32_t M) { return M == map; });
  SyncPlotAttrSelection(true, true);
}

void SelectMapRange(Boolean_t Ask) {
  // The defaults cover the whole list, so without asking every mapping is selected: five mappings
  // give {0, 4, 0}, which becomes first 1, last 5, step 1.
  int16_t range[3] = {0, static_cast<int16_t>(MapCount() - 1), 0};
  int32_t maximum = MapCount() - 1;
  if (Ask && !DialogEnterRange(false, &maximum, range))
    return;
  // One-based; a skip read as 0 still steps by one.
  const int32_t skip = std::max<int32_t>(range[2] + 1, 1);
  // Holds the end to the existing mappings, so that no member beyond the list enters the set.
  const int32_t last = std::min<int32_t>(range[1] + 1, MapCount());
  if (!SelectedXYMaps && !(SelectedXYMaps = AllocSet(true)))
    return;
  ClearSet(SelectedXYMaps);
  // The steps count from one and the set from zero: steps 1, 3 and 5 add members 0, 2 and 4.
  for (int32_t m : IndexSteps(range[0] + 1, last, skip))
    if (m >= 1 && !AddToSet(SelectedXYMaps, m - 1, true))
      break;
  SyncPlotAttrSelection(true, true);
}

// Takes ownership of the C string from ExpandXYMapName, copies it and frees it; a null result
// becomes an empty name.
std::string ExpandedName(int32_t Map) {
  char *name = ExpandXYMapName(CurFrame, Map);
  std::string text = name ? name : "";
  std::free(name);
  return text;
}

void SelectXYMapsByName() {
  // The dialog gets the address of this pointer and may put another string there, so the text has
  // to be on the heap and is freed after the call, whether or not it was confirmed.
  char *text = strdup("");
  if (text && DialogEnterString("Enter the name of the mapping to select.\nUse * to match any "
                                "character.",
                                &text, false)) {
    const std::string pattern = text ? text : "";
    // The pattern is compared with the expanded name, so codes such as &ZN& are matched by what
    // they expand to and not by their own letters.
    SelectMapsWhere([&pattern](int32_t M) {
      return MatchWildcardPattern(ExpandedName(M).c_str(), pattern.c_str());
    });
  }
  std::free(text);
  SyncPlotAttrSelection(true, true);
}

void ActivateMaps(Boolean_t Activate) {
  if (!VerifyPlotAttrSelection())
    return;
  // Adds the selected set to the active mappings or takes it out, which leaves the state of the
  // unselected ones alone.
  SetValue(0, 0, reinterpret_cast<ArbParam_t>(SelectedXYMaps),
           Activate ? AssignOp_PlusEquals : AssignOp_MinusEquals, MacroOption_ACTIVEXYMAPS, -1, -1,
           -1, -1, -1, true);
  SyncPlotAttrSelection(true, false);
}

// The last new mapping's row in view, then the selection back in the grid.
void ShowLastMap() {
  // The grid has to list the new mappings before a row can be looked up in it.
  RefreshPlotAttrSheet(2);
  const int32_t row = PlotAttrMemberRow(MapCount() - 1);
  const int32_t visible = DlgListGetVisibleCount(PlotAttrControl(GridControl));
  if (row >= visible && visible > 0) {
    // Puts the wanted row at the bottom of the view: row 12 with 10 visible rows gives top index
    // 3, so rows 3 to 12 show.
    DlgListSetTopIndex(PlotAttrControl(GridControl), row - visible + 1);
    SyncPlotAttrSelection(true, true);
  }
}

void CopyMaps() {
  if (!VerifyPlotAttrSelection())
    return;
  for (int32_t source : SelectedMembers()) {
    // The count before creation is the zero-based index of the mapping about to be made, hence n +
    // 1 for the copy action and plain n for the set.
    const int32_t n = MapCount();
    // A failure ends the loop but not the function: copies already made stay and are still shown
    // and announced.
    if (!Action_CreateXYMap() || !Action_CopyXYMap(source + 1, n + 1))
      break;
    Set_pa one = AllocSet(true);
    if (!one || !AddToSet(one, n, true)) {
      DeallocSet(&one);
      break;
    }
    // The stored name is passed on, not the expanded one, so codes in it stay codes in the copy.
    const char *name = MapStyle(source).Name;
    SetValue(0, 0, reinterpret_cast<ArbParam_t>(name ? name : ""), AssignOp_Equals,
             MacroOption_XYMAP, reinterpret_cast<ArbParam_t>(one), MacroOption_NAME, -1, -1, -1,
             true);
    DeallocSet(&one);
  }
  ShowLastMap();
  BroadcastStateChange(StateChange_XYMapListChanged, 0);
}

void DeleteMaps() {
  if (!VerifyPlotAttrSelection())
    return;
  if (!AskAreYouSure("\ndelete the selected XY Maps?"))
    return;
  // The mappings are deactivated while their numbers still refer to them; after the deletion the
  // same set would point at other mappings or at none.
  SetValue(0, 0, reinterpret_cast<ArbParam_t>(SelectedXYMaps), AssignOp_MinusEquals,
           MacroOption_ACTIVEXYMAPS, -1, -1, -1, -1, -1, true);
  Action_DeleteXYMaps(SelectedXYMaps);
  // The selection holds positions, which no longer fit once the list has changed, so it is emptied
  // before the sheet is refreshed from it.
  ClearSet(SelectedXYMaps);
  RefreshPlotAttrSheet(2);
  BroadcastStateChange(StateChange_XYMapListChanged, 0);
}

void ShiftMaps(Boolean_t ToTop) {
  if (!VerifyPlotAttrSelection())
    return;
  if (ToTop)
    Action_ShiftXYMapsToTop(SelectedXYMaps);
  else
    Action_ShiftXYMapsToBottom(SelectedXYMaps);
  // Reordering gives the mappings new positions, so the old selection would mark different ones.
  ClearSet(SelectedXYMaps);
  RefreshPlotAttrSheet(2);
  BroadcastStateChange(StateChange_XYMapListChanged, 0);
}

void LaunchMapDialog(int32_t Number) {
  // Does nothing when no launcher is registered under the number.
  if (DialogLauncher_pf launcher = FindDialogLauncher(Number))
    DlgLaunch(PlotAttrControl(0), C(Number, 0), launcher, DialogMode_ModelessLocked);
}

} // namespace

// The result tells whether the code belongs to this list, not whether the command succeeded: a
// cancelled dialog or an empty selection still returns true, and only unknown codes return false.
Boolean_t RunMapListCommand(int32_t Event) {
  switch (Event) {
  case 10857:
    LaunchMapDialog(27);
    return true;
  case 10858:
    CopyMaps();
    return true;
  case 10860:
    DeleteMaps();
    return true;
  case 10862:
  case 10864:
    ShiftMaps(Event == 10862);
    return true;
  case 10910:
  case 10911:
  case 10912:
  case 10920:
    // All four selection commands need at least one mapping, so the check and its error message
    // are shared.
    if (!MapsExist())
      return true;
    if (Event == 10910)
      SelectOneMap();
    else if (Event == 10920)
      SelectXYMapsByName();
    else
      SelectMapRange(Event == 10911);
    return true;
  case 10921:
    // The name dialog assigns to the selection on OK, so it is opened only when there is one.
    if (VerifyPlotAttrSelection())
      LaunchMapDialog(25);
    return true;
  case 10930:
  case 10931:
    ActivateMaps(Event == 10930);
    return true;
  default:
    return false;
  }
}

// ---- Dialog 27: Create XY-Mappings ----------------------------------------------------

namespace {

constexpr int ModeRadios[4] = {923, 924, 925, 926};

// Null without a frame or data set, which the users of the lists have to allow for.
const Set_s *DataVars() {
  return CurFrame && CurFrame->DataSet ? CurFrame->DataSet->EnabledVars : nullptr;
}
const Set_s *DataZones() {
  return CurFrame && CurFrame->DataSet ? CurFrame->DataSet->EnabledZones : nullptr;
}

// Enables only the inputs that the mode reads. The name field serves mode 0 alone, since the
// others use a fixed name code; mode 1 runs over the zones, mode 2 over Y and mode 3 over X, so
// that list is switched off in each.
void SetCreateMappingMode(int32_t Mode) {
  CreateMappingMode = Mode;
  DlgSetSensitivity(C(27, 927), Mode == 0);
  DlgSetSensitivity(C(27, 928), Mode == 0);
  DlgSetSensitivity(C(27, 931), Mode != 1);
  DlgSetSensitivity(C(27, 935), Mode != 1);
  DlgSetSensitivity(C(27, 930), Mode != 2);
  DlgSetSensitivity(C(27, 937), Mode != 2);
  DlgSetSensitivity(C(27, 929), Mode != 3);
  DlgSetSensitivity(C(27, 936), Mode != 3);
}

void UpdateCreateMappingDialog() {
  if (!DlgExists(C(27, 0)) || !DataVars() || !DataZones())
    return;
  // Has to be cleared on each opening, because the last closing left it set and name edits would
  // be ignored.
  CreateMappingClosing = false;
  // With three mappings present the proposal is "Map 4".
  NewMapName = "Map " + std::to_string(MapCount() + 1);
  // BAD_SET_VALUE starts the walk at the first member. X gets the first enabled variable and Y the
  // second, or the same one when there is no second.
  NewMapXVar = GetNextMember(DataVars(), BAD_SET_VALUE);
  const int32_t next = GetNextMember(DataVars(), NewMapXVar);
  NewMapYVar = next == BAD_SET_VALUE ? NewMapXVar : next;
  NewMapZone = GetNextMember(DataZones(), BAD_SET_VALUE);
  DlgTextFieldSetString(C(27, 928), NewMapName.c_str());
  DlgOptionMenuSelectSetMember(C(27, 936), DataVars(), NewMapXVar, SetList_Variables);
  DlgOptionMenuSelectSetMember(C(27, 937), DataVars(), NewMapYVar, SetList_Variables);
  DlgOptionMenuSelectSetMember(C(27, 935), DataZones(), NewMapZone, SetList_Zones);
  for (int i = 0; i < 4; i++)
    DlgToggleSet(C(27, ModeRadios[i]), i == 0);
  SetCreateMappingMode(0);
}

// Assigns one value to mapping Map alone.
Boolean_t SetOneMap(int32_t Map, ArbParam_t IValue, int32_t Sub1, int32_t Sub2) {
  // The set exists only for this call: it is passed by pointer and freed as soon as the assignment
  // returns.
  Set_pa one = AllocSet(true);
  if (!one || !AddToSet(one, Map, true)) {
    DeallocSet(&one);
    return false;
  }
  SetValue(0, 0, IValue, AssignOp_Equals, MacroOption_XYMAP, reinterpret_cast<ArbParam_t>(one),
           Sub1, Sub2, -1, -1, true);
  DeallocSet(&one);
  return true;
}

Boolean_t ActivateOneMap(int32_t Map) {
  Set_pa one = AllocSet(true);
  if (!one || !AddToSet(one, Map, true)) {
    DeallocSet(&one);
    return false;
  }
  // Adding with += keeps the mappings that are already active; a plain assignment would leave this
  // one alone active.
  SetValue(0, 0, reinterpret_cast<ArbParam_t>(one), AssignOp_PlusEquals, MacroOption_ACTIVEXYMAPS,
           -1, -1, -1, -1, -1, true);
  DeallocSet(&one);
  return true;
}

// One new mapping: the calls in the order its mode records them.
Boolean_t MakeMap(const char *Name, int32_t X, int32_t Y, int32_t Zone, Boolean_t NameFirst) {
  // Read before the creation, since the new mapping takes the next free index, which equals the
  // old count.
  const int32_t n = MapCount();
  if (!Action_CreateXYMap())
    return false;
  const ArbParam_t name = reinterpret_cast<ArbParam_t>(Name);
  Boolean_t ok = true;
  if (NameFirst)
    ok = SetOneMap(n, name, MacroOption_NAME, -1);
  // Each step runs only if the one before succeeded. A failure stops the sequence and is returned,
  // but the mapping already created is not removed.
  ok = ok && SetOneMap(n, X + 1, MacroOption_ASSIGN, MacroOption_XAXISVAR) &&
       SetOneMap(n, Y + 1, MacroOption_ASSIGN, MacroOption_YAXISVAR);
  if (ok && !NameFirst)
    ok = SetOneMap(n, name, MacroOption_NAME, -1);
  // Activation comes last, when name, variables and zone are all in place.
  return ok && SetOneMap(n, Zone + 1, MacroOption_ASSIGN, MacroOption_ZONE) && ActivateOneMap(n);
}

Boolean_t CreateXYMappings() {
  // Raised around the whole batch of assignments and lowered again before ShowLastMap, which
  // refreshes the sheet once for all new mappings. Each mode must reach the line that lowers it,
  // so the cases break instead of returning.
  PlotAttrSheetBusy = true;
  Boolean_t ok = true;
  switch (CreateMappingMode) {
  case 0:
    ok = MakeMap(NewMapName.c_str(), NewMapXVar, NewMapYVar, NewMapZone, true);
    break;
  case 1:
    // The loop ends at the first failure, and the zones already handled keep their mappings. Each
    // mapping gets the code as its name, so the name follows its own zone.
    for (int32_t z = GetNextMember(DataZones(), BAD_SET_VALUE); ok && z != BAD_SET_VALUE;
         z = GetNextMember(DataZones(), z))
      ok = MakeMap("&ZN&", NewMapXVar, NewMapYVar, z, true);
    break;
  default: {
    const Boolean_t xFixed = CreateMappingMode == 2;
    const int32_t fixed = xFixed ? NewMapXVar : NewMapYVar;
    // The fixed variable is not paired with itself. With variables 0, 1 and 2, mode 2 and X = 0
    // this makes 0 against 1 and 0 against 2; mode 3 with Y = 1 makes 0 against 1 and 2 against 1.
    for (int32_t v = GetNextMember(DataVars(), BAD_SET_VALUE); ok && v != BAD_SET_VALUE;
         v = GetNextMember(DataVars(), v))
      if (v != fixed)
        ok = xFixed ? MakeMap("&DV&", fixed, v, NewMapZone, false)
                    : MakeMap("&IV&", v, fixed, NewMapZone, false);
    break;
  }
  }
  PlotAttrSheetBusy = false;
  ShowLastMap();
  return ok;
}

// Callers set CreateMappingClosing first, so that a commit during the drop cannot refill the name
// just cleared.
void DropCreateMappingDialog() {
  NewMapName.clear();
  DlgDrop(C(27, 0));
}

// The member at a list's chosen position; unchanged for no choice.
void TakeListChoice(int Control, const Set_s *Members, int32_t *Into, int32_t Number = 27) {
  const int32_t position = DlgOptionMenuGet(C(Number, Control));
  if (position < 0 || !Members)
    return;
  // List positions are consecutive but set members may have gaps: with members 0, 2 and 5,
  // position 1 means member 2.
  const int32_t member = GetMemberAtPosition(Members, position);
  if (member != BAD_SET_VALUE)
    *Into = member;
}

} // namespace

void CreateMappingDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  switch (Event) {
  case 0:
    return UpdateCreateMappingDialog();
  case 10822:
    return SetCreateMappingMode(0);
  case 10824:
    return SetCreateMappingMode(1);
  case 10828:
    // The codes do not follow the mode order: 10828 is mode 2 and 10826 is mode 3, matching the
    // radio buttons 925 and 926.
    return SetCreateMappingMode(2);
  case 10826:
    return SetCreateMappingMode(3);
  case 10830:
    if (!CreateMappingClosing) {
      // The text handed out by DlgGetText is owned by the caller, so it is copied and freed here.
      char *text = DlgGetText(C(27, 928));
      NewMapName = text ? text : "";
      std::free(text);
    }
    return;
  case 10820:
    return TakeListChoice(936, DataVars(), &NewMapXVar);
  case 10816:
    return TakeListChoice(937, DataVars(), &NewMapYVar);
  case 10812:
    return TakeListChoice(935, DataZones(), &NewMapZone);
  case 5:
    CreateMappingClosing = true;
    // On failure, mappings made before the failing one stay in the list, and pressing OK again
    // starts the whole batch afresh.
    if (CreateXYMappings()) {
      DropCreateMappingDialog();
    } else {
      // The dialog stays up with its name, which takes edits again.
      CreateMappingClosing = false;
    }
    return;
  case 15:
    CreateMappingClosing = true;
    return DropCreateMappingDialog();
  default:
    return;
  }
}

// ---- Dialog 26: Select XY-Mapping Zone ------------------------------------------------

void XYMapZoneDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  switch (Event) {
  case 0: {
    if (!DlgExists(C(26, 0)) || !DataZones())
      return;
    const std::vector<int32_t> maps = SelectedMembers();
    // Proposes the zone the selected mappings share, or the first enabled zone when they differ:
    // zones 3, 3 and 5 lead to the first one. Without a selection it starts at zone 0.
    MapZoneChoice = maps.empty() ? 0 : MapStyle(maps.front()).Assign.Zone;
    for (int32_t map : maps)
      if (MapStyle(map).Assign.Zone != MapZoneChoice)
        MapZoneChoice = GetNextMember(DataZones(), BAD_SET_VALUE);
    DlgOptionMenuSelectSetMember(C(26, 921), DataZones(), MapZoneChoice, SetList_Zones);
    return;
  }
  case 10842:
    return TakeListChoice(921, DataZones(), &MapZoneChoice, 26);
  case 5:
    PlotAttrSheetBusy = true;
    // The choice is a zero-based member, and the assignment counts from one.
    SetSelectionStyle(0, MapZoneChoice + 1, MacroOption_ASSIGN, MacroOption_ZONE, -1, -1);
    // Lowered before the synchronisation, so that the sheet is brought up to date once, after the
    // assignment is complete.
    PlotAttrSheetBusy = false;
    SyncPlotAttrSelection(true, false);
    DlgDrop(C(26, 0));
    return;
  case 15:
    DlgDrop(C(26, 0));
    return;
  default:
    return;
  }
}

// ---- Dialog 28: Enter Variable Range -----------------------------------------------------

namespace {
constexpr InputSpec RangeInput{4, -1e150, 1e150, 1, nullptr};
}

void SelectVarRangeDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  switch (Event) {
  case 0: {
    // The selection check has to come before maps.front(), which needs at least one mapping.
    if (!DlgExists(C(28, 0)) || !VerifyPlotAttrSelection())
      return;
    const std::vector<int32_t> maps = SelectedMembers();
    VarRangeMin = MapStyle(maps.front()).Curves.IndVarMin;
    VarRangeMax = MapStyle(maps.front()).Curves.IndVarMax;
    // The two limits are judged separately. Ranges 0 to 10 and 0 to 20 show a minimum of 0 and an
    // open maximum of 1e150.
    for (int32_t map : maps) {
      if (MapStyle(map).Curves.IndVarMin != VarRangeMin)
        VarRangeMin = -1e150;
      if (MapStyle(map).Curves.IndVarMax != VarRangeMax)
        VarRangeMax = 1e150;
    }
    DlgTextFieldSetValue(C(28, 940), &RangeInput, VarRangeMin, "%.12lG");
    DlgTextFieldSetValue(C(28, 942), &RangeInput, VarRangeMax, "%.12lG");
    return;
  }
  case 10806:
    DlgTextFieldGetDouble(C(28, 940), &VarRangeMin, &RangeInput, true);
    return;
  case 10808:
    DlgTextFieldGetDouble(C(28, 942), &VarRangeMax, &RangeInput, true);
    return;
  case 5:
    PlotAttrSheetBusy = true;
    // The limits are real numbers and go in the first argument; whole numbers such as the flag
    // below use the second.
    SetSelectionStyle(VarRangeMin, 0, MacroOption_CURVES, MacroOption_INDVARMIN, -1, -1);
    SetSelectionStyle(VarRangeMax, 0, MacroOption_CURVES, MacroOption_INDVARMAX, -1, -1);
    // Switched on after both limits are written, so the range in use is already the new one.
    SetSelectionStyle(0, 1, MacroOption_CURVES, MacroOption_USEINDVARRANGE, -1, -1);
    PlotAttrSheetBusy = false;
    SyncPlotAttrSelection(true, false);
    DlgDrop(C(28, 0));
    return;
  case 15:
    DlgDrop(C(28, 0));
    return;
  default:
    return;
  }
}

// ---- Dialog 25: Enter XY-Mapping Name -------------------------------------------------------

void EnterMapNameDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  static constexpr const char *Codes[] = {"&ZN&", "&X#&", "&Y#&", "&IV&", "&DV&"};
  // The five insert buttons send even codes from 11652 to 11660, two apart: 11656 gives index 2
  // and inserts &Y#&. The focus then returns to the field so that typing can go on.
  if (Event >= 11652 && Event <= 11660 && (Event - 11652) % 2 == 0) {
    DlgTextInsert(C(25, 906), Codes[(Event - 11652) / 2]);
    DlgSetFocus(C(25, 906));
    return;
  }
  switch (Event) {
  case 0: {
    const std::vector<int32_t> maps = SelectedMembers();
    // Only a single selected mapping offers its name for editing; with several the field starts
    // empty, as OK gives them all the same name.
    const char *name = maps.size() == 1 ? MapStyle(maps.front()).Name : nullptr;
    DlgTextFieldSetString(C(25, 906), name ? name : "");
    DlgSetFocus(C(25, 906));
    return;
  }
  case 5: {
    char *text = DlgGetText(C(25, 906));
    const std::string name = text ? text : "";
    std::free(text);
    // The dialog stays open after the message, and nothing has been assigned yet.
    if (name.empty()) {
      ReportError("Not allowed to enter an empty XY-Mapping Name");
      return;
    }
    PlotAttrSheetBusy = true;
    // The pointer refers to the local string, which lives until the end of this case and so
    // outlasts the call.
    SetSelectionStyle(0, reinterpret_cast<ArbParam_t>(name.c_str()), MacroOption_NAME, -1, -1, -1);
    PlotAttrSheetBusy = false;
    SyncPlotAttrSelection(true, false);
    BroadcastStateChange(StateChange_XYMapNameChanged, 0);
    DlgDrop(C(25, 0));
    return;
  }
  case 15:
    DlgDrop(C(25, 0));
    return;
  default:
    return;
  }
}

// ---- Window classes and templates -------------------------------------------------------

namespace {

// Ties each dialog number to its callback, to the event code that each control sends, and to its
// edit fields. The codes must agree with the cases in the callbacks, and the control numbers with
// the templates below. The default branch serves dialog 28.
PatternDialogClass_s MapDialogClassOf(int32_t Number) {
  using E = ControlEvent_s;
  switch (Number) {
  case 25:
    return {EnterMapNameDialogCallback,
            {{906, E::Commit, 11650},
             {908, E::Clicked, 11652},
             {909, E::Clicked, 11654},
             {910, E::Clicked, 11656},
             {911, E::Clicked, 11658},
             {912, E::Clicked, 11660}},
            {906}};
  case 26:
    return {XYMapZoneDialogCallback, {{921, E::ListEnd, 10842}}, {}};
  case 27:
    return {CreateMappingDialogCallback,
            {{923, E::Clicked, 10822},
             {924, E::Clicked, 10824},
             {925, E::Clicked, 10828},
             {926, E::Clicked, 10826},
             {928, E::Commit, 10830},
             {936, E::ListEnd, 10820},
             {937, E::ListEnd, 10816},
             {935, E::ListEnd, 10812}},
            {928}};
  default:
    return {SelectVarRangeDialogCallback,
            {{940, E::Commit, 10806}, {942, E::Commit, 10808}},
            {940, 942}};
  }
}

// Gives each dialog number a class of its own, with its table taken from MapDialogClassOf.
template <int32_t Number>
using CQZMapDialog = CQZClassTableDialog<Number, MapDialogClassOf>;

using win::DialogItem;
constexpr win::DWORD Field = win::WS_TABSTOP | win::WS_BORDER | win::ES_AUTOHSCROLL;
constexpr win::DWORD DropList = win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP;
constexpr win::DWORD Push = win::BS_PUSHBUTTON | win::WS_TABSTOP;

// Adds the templates of the four dialogs to the resource table. The control numbers here are the
// ones the callbacks address through C, so a change has to be made in both places.
void AddMapDialogResources(win::ResourceTable *Table) {
  auto &d = Table->Dialogs;
  std::vector<win::DialogItemTemplate> name{
      DialogItem(905, "Static", "Map Name", win::SS_LEFT, 8, 8, 50, 9),
      DialogItem(906, "Edit", "", Field, 8, 20, 304, 12),
      DialogItem(907, "Button", "Insert", win::BS_GROUPBOX, 8, 38, 304, 32)};
  const char *inserts[5] = {"Zone Name", "X-Axis Num", "Y-Axis Num", "Independent Var",
                            "Dependent Var"};
  // Buttons 908 to 912 start at 12, 72, 132, 192 and 252; the last ends at 310, just inside the
  // group box, which ends at 312. Their order must match the Codes table of the name dialog.
  for (int i = 0; i < 5; i++)
    name.push_back(DialogItem(908 + i, "Button", inserts[i], Push, 12 + 60 * i, 50, 58, 14));
  d[904] = ModalOkCancelHelpDialog("Enter XY-Mapping Name", 320, 96, std::move(name));
  d[916] =
      ModalOkCancelHelpDialog("Select XY-Mapping Zone", 190, 70,
                              {DialogItem(917, "Button", "&Zone", win::BS_GROUPBOX, 8, 6, 174, 32),
                               DialogItem(921, "ComboBox", "", DropList, 14, 18, 162, 80)});
  // WS_GROUP on the first radio button and again on the name field bounds the group within which
  // Windows keeps a single automatic radio button checked.
  std::vector<win::DialogItemTemplate> create{
      DialogItem(923, "Button", "X-Axis Var versus Y-Axis Var for One Zone",
                 win::BS_AUTORADIOBUTTON | win::WS_GROUP | win::WS_TABSTOP, 8, 8, 200, 10),
      DialogItem(924, "Button", "X-Axis Var versus Y-Axis Var for All Zones",
                 win::BS_AUTORADIOBUTTON, 8, 20, 200, 10),
      DialogItem(925, "Button", "X-Axis Var versus All Other Variables", win::BS_AUTORADIOBUTTON, 8,
                 32, 200, 10),
      DialogItem(926, "Button", "Y-Axis Var versus All Other Variables", win::BS_AUTORADIOBUTTON, 8,
                 44, 200, 10),
      DialogItem(927, "Static", "&Mapping Name", win::SS_RIGHT, 8, 62, 56, 9),
      DialogItem(928, "Edit", "", Field | win::WS_GROUP, 68, 60, 140, 12),
      DialogItem(929, "Static", "&X-Axis Var", win::SS_RIGHT, 8, 80, 56, 9),
      DialogItem(936, "ComboBox", "", DropList, 68, 78, 140, 80),
      DialogItem(930, "Static", "&Y-Axis Var", win::SS_RIGHT, 8, 98, 56, 9),
      DialogItem(937, "ComboBox", "", DropList, 68, 96, 140, 80),
      DialogItem(931, "Static", "&Zone", win::SS_RIGHT, 8, 116, 56, 9),
      DialogItem(935, "ComboBox", "", DropList, 68, 114, 140, 80)};
  d[922] = ModalOkCancelHelpDialog("Create XY-Mappings", 220, 156, std::move(create));
  d[938] =
      ModalOkCancelHelpDialog("Enter Variable Range", 180, 76,
                              {DialogItem(939, "Static", "&Begin", win::SS_RIGHT, 8, 10, 40, 9),
                               DialogItem(940, "Edit", "", Field, 52, 8, 120, 12),
                               DialogItem(941, "Static", "&End", win::SS_RIGHT, 8, 28, 40, 9),
                               DialogItem(942, "Edit", "", Field, 52, 26, 120, 12)});
}

} // namespace

// Has to run before the first mapping command that opens a dialog, since LaunchMapDialog finds the
// launchers by these numbers.
void InstallMapDialogs() {
  AddEngineResourceAdder(AddMapDialogResources);
  RegisterDialogLauncher(25, LaunchPatternDialog<CQZMapDialog<25>>);
  RegisterDialogLauncher(26, LaunchPatternDialog<CQZMapDialog<26>>);
  RegisterDialogLauncher(27, LaunchPatternDialog<CQZMapDialog<27>>);
  RegisterDialogLauncher(28, LaunchPatternDialog<CQZMapDialog<28>>);
}

// Resets only the dialogs' own variables; the mapping selection and the frame are not touched.
void ResetMapDialogs() {
  NewMapName.clear();
  NewMapZone = NewMapXVar = NewMapYVar = 0;
  CreateMappingMode = 0;
  CreateMappingClosing = false;
  MapZoneChoice = 0;
  VarRangeMin = -1e150;
  VarRangeMax = 1e150;
}
