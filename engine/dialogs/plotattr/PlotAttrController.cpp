// The sheet's controller: its launch and drop, the rows of the grid (one
// placeholder item per enabled zone or XY-map, with a position index both
// ways), the selection kept across refreshes, the state-change listener,
// what each row draws, the event dispatch, and the selection services that
// assign one style value to every selected row.
//
// Selection states: a selection is taken as belonging to the rows while the
// frame, data set and member count recorded with it (the selection context)
// are those of the rows; a refresh that finds them changed takes the grid's
// (empty) selection instead of pushing the remembered one back.
#include "engine/base/ServiceCensus.h"
#include "engine/dialogs/plotattr/PlotAttrInternal.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/Transform.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/HelpTopics.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/StatusLine.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"
#include "platform/os/NumberText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// Keeps the plot attribute grid, the remembered selections and the current frame in step, and
// turns a choice in the sheet into one style assignment over the selected zones or XY-maps. Events
// enter through PlotAttrSheetCallback, and program state changes enter through the listener, which
// calls RefreshPlotAttrSheet to rebuild rows where needed and then SyncPlotAttrSelection to carry
// the selection to or from the grid. The row index, the selection sets and the recorded contexts
// are file-wide state, so rows must be rebuilt before a selection is pushed into them. The
// selection services end in SetSelectionStyle, and several of them expect VerifyPlotAttrSelection
// to have been called first.
Set_pa SelectedZones = nullptr;
Set_pa SelectedXYMaps = nullptr;
// While this is true the state listener returns at once, so changes raised by the sheet's own zone
// commands cause no refresh.
Boolean_t PlotAttrSheetBusy = false;

namespace {

// The scratch sets receive the result of a push or pull; SyncPlotAttrSelection copies them into
// the selection only when that step succeeded.
Set_pa ZoneScratch = nullptr;
Set_pa MapScratch = nullptr;
// True until a launch has finished, and again after a reset; RefreshPlotAttrSheet then does
// nothing and ShowPage sets only the caption.
Boolean_t Launching = true;
// Frame mode at the last page set update or drop; a refresh compares against it to decide whether
// the page set has to be swapped.
FrameMode_e LastSheetFrameMode = Frame_Empty;
int32_t AxisEditPage = 0;

// Frame, data set and member count as they were when the rows (or a
// selection) were last taken.
struct Context_s {
  const Frame_s *Frame = nullptr;
  const DataSet_s *DataSet = nullptr;
  int32_t Count = -1;
  // Mode takes part in the comparison as well, so the same frame going from 2D to 3D counts as
  // changed.
  FrameMode_e Mode = Frame_Empty;
  bool operator==(const Context_s &) const = default;
};
// Zones and maps have separate selection contexts, so a visit to an XY frame does not overwrite
// what was recorded for the zone selection.
Context_s RowContext, ZoneSelectionContext, MapSelectionContext;

// Row r stands for RowMembers[r]; MemberRows[m] is the row of member m or
// -1. Both are rebuilt with the rows, so a lookup costs O(1).
std::vector<int32_t> RowMembers;
// Sized by member count, not row count: with four zones of which zone 1 is disabled, RowMembers is
// {0, 2, 3} and MemberRows is {0, -1, 1, 2}.
std::vector<int32_t> MemberRows;

// ZoneStyle returns a reference, so its fallback needs an object that outlives the call.
const FieldAttributes_s DefaultZoneStyle{};

// Outside XY frames this counts all zones of the data set, disabled ones included, because
// MemberRows is indexed by zone number.
int32_t MemberCount() {
  if (!CurFrame || !CurFrame->DataSet)
    return 0;
  if (IsXYFrame())
    return CurFrame->NumXYMaps;
  return CurFrame->DataSet->NumZones;
}

// Without a frame this equals a freshly constructed context; with one, the frame pointer alone
// makes it differ from the reset state.
Context_s CurrentContext() {
  if (!CurFrame)
    return {};
  return {CurFrame, CurFrame->DataSet, MemberCount(), CurFrame->FrameMode};
}

Boolean_t SheetExists() {
  return PlotAttrSheetWindow() != nullptr;
}

Boolean_t SheetUp() {
  return DlgIsUp(PlotAttrControl(0));
}

// Returns the pointer by reference so that SyncPlotAttrSelection can allocate the set in place on
// first use.
Set_pa &Selection() {
  return IsXYFrame() ? SelectedXYMaps : SelectedZones;
}

Set_pa &Scratch() {
  return IsXYFrame() ? MapScratch : ZoneScratch;
}

} // namespace

// ---- Small shared helpers ------------------------------------------------------

ControlId_t PlotAttrControl(int Control) {
  return MakeControlId(PlotAttrSheetNumber, 0, static_cast<uint32_t>(Control));
}

Boolean_t IsXYFrame() {
  return CurFrame && CurFrame->FrameMode == Frame_XY;
}

// The cast yields null for an empty registry slot, and the IsWindow test rejects an object whose
// window is already gone. Callers must therefore test for null on each use.
CQZPlotAttrSheet *PlotAttrSheetWindow() {
  auto *sheet = dynamic_cast<CQZPlotAttrSheet *>(DialogRegistry.Window[PlotAttrSheetNumber]);
  return sheet && win::IsWindow(sheet->Window()) ? sheet : nullptr;
}

int32_t PlotAttrRowMember(int32_t Row) {
  return Row >= 0 && Row < static_cast<int32_t>(RowMembers.size()) ? RowMembers[Row] : -1;
}

int32_t PlotAttrMemberRow(int32_t Member) {
  return Member >= 0 && Member < static_cast<int32_t>(MemberRows.size()) ? MemberRows[Member] : -1;
}

// An index out of range, an empty slot or a missing frame all give the default style, so callers
// can read fields without checks of their own.
const FieldAttributes_s &ZoneStyle(int32_t Zone) {
  if (CurFrame && Zone >= 0 && Zone < static_cast<int32_t>(CurFrame->FieldAttributes.size()) &&
      CurFrame->FieldAttributes[Zone])
    return *CurFrame->FieldAttributes[Zone];
  return DefaultZoneStyle;
}

Boolean_t ZoneIsActive(int32_t Zone) {
  return CurFrame && CurFrame->ActiveFieldZones && InSet(CurFrame->ActiveFieldZones, Zone);
}

void GetZoneIJKMax(int32_t Zone, int32_t *IMax, int32_t *JMax, int32_t *KMax) {
  *IMax = *JMax = *KMax = 1;
  if (!CurFrame || !CurFrame->DataSet)
    return;
  GetZoneIndicies(CurFrame->DataSet, Zone, IMax, JMax, KMax);
  if (GetZoneType(CurFrame->DataSet, Zone) != ZoneType_Ordered)
    *JMax = *KMax = 1;
}

std::vector<int32_t> SelectedMembers() {
  std::vector<int32_t> members;
  const Set_s *set = Selection();
  if (!set)
    return members;
  // BAD_SET_VALUE both starts the walk and marks its end.
  for (int32_t m = GetNextMember(set, BAD_SET_VALUE); m != BAD_SET_VALUE; m = GetNextMember(set, m))
    members.push_back(m);
  return members;
}

// ---- Rows and selection ----------------------------------------------------------

namespace {

// Empties the grid and both index tables, then fills them from the current frame. The grid loses
// its selection here, so a caller that wants to keep it must push it again afterwards.
void RebuildPlotAttrRows() {
  CQZPlotAttrSheet *sheet = PlotAttrSheetWindow();
  if (!sheet)
    return;
  const win::HWND grid = sheet->Grid();
  // Redrawing is off while items are removed and added, which avoids a repaint for each one; the
  // invalidation at the end paints the result once.
  win::SendMessage(grid, win::WM_SETREDRAW, 0, 0);
  win::SendMessage(grid, win::LB_RESETCONTENT, 0, 0);
  RowMembers.clear();
  MemberRows.assign(static_cast<size_t>(std::max(MemberCount(), 0)), -1);
  if (CurFrame && CurFrame->DataSet) {
    if (IsXYFrame()) {
      for (int32_t map = 0; map < CurFrame->NumXYMaps; map++)
        RowMembers.push_back(map);
    } else {
      // Zones at or beyond the member count are left out, which keeps the writes into MemberRows
      // below within bounds.
      const Set_s *zones = CurFrame->DataSet->EnabledZones;
      for (int32_t z = GetNextMember(zones, BAD_SET_VALUE); z != BAD_SET_VALUE;
           z = GetNextMember(zones, z))
        if (z < static_cast<int32_t>(MemberRows.size()))
          RowMembers.push_back(z);
    }
    // Items are added in RowMembers order, so a list box position can be used directly as a row
    // index.
    for (size_t row = 0; row < RowMembers.size(); row++) {
      MemberRows[static_cast<size_t>(RowMembers[row])] = static_cast<int32_t>(row);
      win::SendMessage(grid, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>("X"));
    }
  }
  win::SendMessage(grid, win::WM_SETREDRAW, 1, 0);
  win::InvalidateRect(sheet->Window(), nullptr, true);
  win::InvalidateRect(grid, nullptr, true);
}

void RepaintSheet() {
  if (CQZPlotAttrSheet *sheet = PlotAttrSheetWindow()) {
    win::InvalidateRect(sheet->Window(), nullptr, true);
    win::InvalidateRect(sheet->Grid(), nullptr, true);
  }
}

// The only member of the rows when there is exactly one, else -1.
int32_t SoleMember() {
  return RowMembers.size() == 1 ? RowMembers[0] : -1;
}

// The selection into the grid; members without a row are skipped (a
// position of -1 would select every row).
Boolean_t PushSelection(win::HWND Grid, const Set_s *Selected, Set_pa Into) {
  // With no rows the push fails, and SyncPlotAttrSelection then leaves the remembered selection as
  // it was.
  if (RowMembers.empty())
    return false;
  // The copy covers members without a row too, so they stay in the remembered selection although
  // the grid cannot show them.
  if (!CopySet(Into, Selected, true))
    return false;
  win::SendMessage(Grid, win::WM_SETREDRAW, 0, 0);
  // An index of -1 addresses all items, so this clears the whole grid before the wanted rows are
  // selected.
  win::SendMessage(Grid, win::LB_SETSEL, 0, -1);
  for (int32_t m = GetNextMember(Selected, BAD_SET_VALUE); m != BAD_SET_VALUE;
       m = GetNextMember(Selected, m))
    if (const int32_t row = PlotAttrMemberRow(m); row >= 0)
      win::SendMessage(Grid, win::LB_SETSEL, 1, row);
  win::SendMessage(Grid, win::WM_SETREDRAW, 1, 0);
  win::InvalidateRect(Grid, nullptr, true);
  return true;
}

// The grid's selected rows into Into.
Boolean_t PullSelection(win::HWND Grid, Set_pa Into) {
  ClearSet(Into);
  const auto count = win::SendMessage(Grid, win::LB_GETSELCOUNT, 0, 0);
  // The count is zero when nothing is selected and LB_ERR (-1) on an error; both leave Into empty
  // and count as success.
  if (count <= 0)
    return true;
  std::vector<int> rows(static_cast<size_t>(count));
  win::SendMessage(Grid, win::LB_GETSELITEMS, static_cast<win::WPARAM>(count),
                   reinterpret_cast<win::LPARAM>(rows.data()));
  for (int row : rows) {
    const int32_t member = PlotAttrRowMember(row);
    if (member >= 0 && !AddToSet(Into, member, true))
      return false;
  }
  return true;
}

} // namespace

// Push sends the remembered selection to the grid; without it the grid's selection replaces the
// remembered one. Returns true when there is nothing to synchronize (no data set or the sheet not
// up), and false when a set could not be allocated or filled or when a push found no rows.
Boolean_t SyncPlotAttrSelection(Boolean_t Repaint, Boolean_t Push) {
  CQZPlotAttrSheet *sheet = PlotAttrSheetWindow();
  if (!CurFrame || !CurFrame->DataSet || !sheet || !SheetUp())
    return true;
  Set_pa &selected = Selection();
  Set_pa &scratch = Scratch();
  if (!selected)
    selected = AllocSet(true);
  if (!scratch)
    scratch = AllocSet(true);
  if (!selected || !scratch)
    return false;
  // With no maps there are no rows to select, so only a repaint is needed and the sets are left
  // alone.
  if (IsXYFrame() && CurFrame->NumXYMaps == 0) {
    RepaintSheet();
    return true;
  }
  // A single row is always selected: the set is rebuilt from it and Push is forced, so deselecting
  // that row in the grid is undone at the next sync.
  if (const int32_t sole = SoleMember(); sole >= 0) {
    ClearSet(selected);
    if (!AddToSet(selected, sole, true))
      return false;
    Push = true;
  }
  Boolean_t ok = true;
  if (Push) {
    ok = PushSelection(sheet->Grid(), selected, scratch);
  } else {
    // A pull with repaint empties the old selection first, so it stays empty if the pull then
    // fails; without Repaint a failed pull leaves it intact.
    if (Repaint)
      ClearSet(selected);
    ok = PullSelection(sheet->Grid(), scratch);
  }
  if (Repaint)
    RepaintSheet();
  if (!ok)
    return false;
  return CopySet(selected, scratch, true);
}

// Reports the reason itself, so callers just return on false. An XY frame without maps gets its
// own message, ahead of the test for an empty selection.
Boolean_t VerifyPlotAttrSelection() {
  if (!IsXYFrame()) {
    if (SelectedZones && !IsEmpty(SelectedZones))
      return true;
    ReportError("No Zones are selected.\n");
    return false;
  }
  if (CurFrame->NumXYMaps == 0) {
    ReportError("No XY-Mappings Exist\n");
    return false;
  }
  if (SelectedXYMaps && !IsEmpty(SelectedXYMaps))
    return true;
  ReportError("No XY-Mappings are selected.\n");
  return false;
}

// ---- Cells ------------------------------------------------------------------------

std::vector<PlotAttrCell_s> PlotAttrRowCells(int32_t Row) {
  std::vector<PlotAttrCell_s> cells;
  const int32_t member = PlotAttrRowMember(Row);
  if (member < 0 || !CurFrame || !CurFrame->DataSet)
    return cells;
  if (IsXYFrame()) {
    if (member >= CurFrame->NumXYMaps)
      return cells;
    const Boolean_t active = CurFrame->ActiveXYMaps && InSet(CurFrame->ActiveXYMaps, member);
    // The expanded name is owned here and is freed once its cell has been built.
    char *name = ExpandXYMapName(CurFrame, member);
    // Members count from 0 internally and are shown from 1, so member 0 reads "1".
    cells.push_back({std::to_string(member + 1), active});
    cells.push_back({name ? name : "", active});
    std::free(name);
    cells.push_back({active ? "Yes" : "No", true});
    // The page setters store any index, so a negative one is read as page 0.
    AddMapPageCells(std::max(PlotAttrXYPage, 0), member, &cells);
    return cells;
  }
  if (!IsZoneEnabled(CurFrame->DataSet, member))
    return cells;
  const Boolean_t active = ZoneIsActive(member);
  const char *name = GetZoneName(CurFrame->DataSet, member);
  cells.push_back({std::to_string(member + 1), active});
  cells.push_back({name ? name : "", active});
  cells.push_back({std::to_string(ZoneStyle(member).Group), active});
  cells.push_back({active ? "Yes" : "No", true});
  AddZonePageCells(std::max(PlotAttrFieldPage, 0), member, &cells);
  return cells;
}

// ---- Page set, refresh and listener ---------------------------------------------------

namespace {

// Force skips the test that the sheet is up, which the sheet's opening event uses. Other frame
// modes leave the page set alone but are still recorded.
void RefreshPlotAttrSheetMode(Boolean_t Force) {
  CQZPlotAttrSheet *sheet = PlotAttrSheetWindow();
  if (!sheet || (!Force && !SheetUp()) || !CurFrame)
    return;
  const FrameMode_e mode = CurFrame->FrameMode;
  if (mode == Frame_ThreeD || mode == Frame_TwoD || mode == Frame_XY)
    sheet->ShowPageSet(mode == Frame_XY);
  LastSheetFrameMode = mode;
}

// The sheet has nothing to show without a data set, nor in sketch or empty frames.
Boolean_t DropsSheet(const Frame_s *Frame) {
  return !Frame || !Frame->DataSet || Frame->FrameMode == Frame_Sketch ||
         Frame->FrameMode == Frame_Empty;
}

// Sorts state changes by how much they can invalidate: names and additions ask for refresh 1,
// which keeps the rows if the context is unchanged, while removals, replacements and activation
// changes ask for refresh 2, which always rebuilds them.
void PlotAttrSheetStateListener(StateChange_e Code, ArbParam_t Detail) {
  if (PlotAttrSheetBusy)
    return;
  if (Code == StateChange_Quitting || (CurFrame && CurFrame->FrameMode == Frame_Sketch)) {
    DropPlotAttrSheet();
    return;
  }
  switch (Code) {
  case StateChange_VarNameChanged:
    // Variable names matter here only in XY frames.
    if (!IsXYFrame())
      return;
    [[fallthrough]];
  case StateChange_ZoneNameChanged:
  case StateChange_VarsCreated:
  case StateChange_ZonesCreated:
  case StateChange_PickedObjectsEdited:
    RefreshPlotAttrSheet(1);
    return;
  case StateChange_Style:
    // Of the style changes only zone or map activation and the frame mode lead to a refresh; all
    // others return here.
    if (Detail != MacroOption_ACTIVEFIELDZONES && Detail != MacroOption_ACTIVEXYMAPS &&
        Detail != MacroOption_FRAMEMODE)
      return;
    [[fallthrough]];
  case StateChange_VarValuesAltered:
  case StateChange_ZonesRemoved:
  case StateChange_FrameRemoved:
  case StateChange_TopFrameChanged:
  case StateChange_DataSetReplaced:
  case StateChange_LayoutCleared:
  case StateChange_CompleteReset:
  case StateChange_XYMapAssignment:
    RefreshPlotAttrSheet(2);
    return;
  default:
    return;
  }
}

} // namespace

// How 2 rebuilds the rows in any case, 1 only when the context differs from that of the rows, and
// any other value just reads the grid's selection back. The rebuild comes before the sync because
// pushing needs the new MemberRows.
void RefreshPlotAttrSheet(int32_t How) {
  CQZPlotAttrSheet *sheet = PlotAttrSheetWindow();
  if (Launching || !sheet)
    return;
  if (DropsSheet(CurFrame)) {
    LastSheetFrameMode = CurFrame ? CurFrame->FrameMode : Frame_Empty;
    DropPlotAttrSheet();
    return;
  }
  // Sheet redrawing is suspended only when the mode is unchanged; a mode change swaps the page set
  // instead, and the sheet then stays drawable.
  const Boolean_t suspend = How == 2 && CurFrame->FrameMode == LastSheetFrameMode;
  if (suspend)
    win::SendMessage(sheet->Window(), win::WM_SETREDRAW, 0, 0);
  sheet->m_visibleRows = DlgListGetVisibleCount(PlotAttrControl(GridControl));
  Boolean_t keep = false;
  const Context_s now = CurrentContext();
  // Example: a zone is renamed, frame, data set, count and mode are the same, so the rows stay and
  // the selection is pushed back.
  if (How == 1 && now == RowContext)
    keep = true;
  if (How == 2 || (How == 1 && !keep)) {
    RowContext = now;
    RebuildPlotAttrRows();
    if (CurFrame->FrameMode != LastSheetFrameMode)
      RefreshPlotAttrSheetMode(false);
    // The context is recorded only while the sheet is up, since SyncPlotAttrSelection does nothing
    // otherwise and the selection would not have been updated to match.
    if (SheetUp()) {
      Context_s &selection = IsXYFrame() ? MapSelectionContext : ZoneSelectionContext;
      if (selection == now)
        keep = true;
      else
        selection = now;
    }
  }
  SyncPlotAttrSelection(true, keep);
  if (suspend)
    win::SendMessage(sheet->Window(), win::WM_SETREDRAW, 1, 0);
}

// Activates a sheet that is already up, else creates one with Launching set so that events during
// creation trigger no refresh. Either way one full refresh follows, after the flag is cleared.
void LaunchPlotAttrSheet() {
  if (SheetExists() && SheetUp()) {
    DlgActivate(PlotAttrControl(0));
  } else {
    Launching = true;
    ShowWorkingStatus("Launching Plot Attributes", true);
    DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), PlotAttrControl(0),
              CQZPlotAttrSheet::Launch, DialogMode_Modeless);
    ShowWorkingStatus(nullptr, false);
    Launching = false;
  }
  RefreshPlotAttrSheet(2);
}

void CQZPlotAttrSheet::Launch(RegisteredWindow_c *Parent, DialogMode_e Mode) {
  const win::HWND parent = Parent ? Parent->Window() : win::HWND();
  if (!CreateSelfDeleting(std::make_unique<CQZPlotAttrSheet>(parent), parent, Mode))
    ReportError("Unable to open the \"Specify Plot Attributes\" dialog.");
}

// The listener goes before the window, so state changes during the drop no longer reach it.
void DropPlotAttrSheet() {
  if (!SheetExists())
    return;
  RemoveStateChangeListener(PlotAttrSheetStateListener);
  DlgDrop(PlotAttrControl(0));
}

namespace {

// The page of a set becomes the shown and remembered one; the caption
// always shows its title.
void ShowPage(Boolean_t XY, int32_t Index) {
  if (Index < 0 || Index > 6)
    return;
  DlgSetTitle(PlotAttrControl(0), (XY ? XYPages : FieldPages)[Index].Title);
  int32_t &remembered = XY ? PlotAttrXYPage : PlotAttrFieldPage;
  if (Launching || Index == remembered)
    return;
  remembered = Index; // first: the page's own activation comes back here
  CQZPlotAttrSheet *sheet = PlotAttrSheetWindow();
  if (sheet && IsXYFrame() == XY && sheet->GetActiveIndex() != Index)
    sheet->SelectPage(Index);
  // The remembered selection is pushed, not read back, so changing pages does not alter it.
  SyncPlotAttrSelection(true, true);
}

} // namespace

void ShowPlotAttrFieldPage(int32_t Index) {
  ShowPage(false, Index);
}

void ShowPlotAttrXYPage(int32_t Index) {
  ShowPage(true, Index);
}

// Only stores the index; unlike ShowPlotAttrFieldPage it checks no range and touches neither
// caption, page nor grid.
void SetPlotAttrFieldPage(int32_t Index) {
  PlotAttrFieldPage = Index;
}

void SetPlotAttrXYPage(int32_t Index) {
  PlotAttrXYPage = Index;
}

// ---- The axis-editing and read-data sheets' entry points ---------------------------------

void LaunchAxisEditSheet() {
  ShowWorkingStatus("Launching Edit Axis", true);
  if (DialogLauncher_pf launcher = FindDialogLauncher(29))
    DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), MakeControlId(29, 0, 0), launcher,
              DialogMode_Modeless);
  else
    ReportDialogNotAvailable("Edit Axis");
  ShowWorkingStatus(nullptr, false);
}

namespace {
AxisEditSheetHooks_s AxisEditHooks;
} // namespace

void InstallAxisEditSheetHooks(AxisEditSheetHooks_s Hooks) {
  AxisEditHooks = Hooks;
}

// The page is remembered even while dialog 29 does not exist; the hook is called only when it
// does.
void SelectAxisEditPage(int32_t Index) {
  AxisEditPage = Index < 0 ? 0 : Index;
  if (AxisEditHooks.PageSelected && DlgIdIsValid(MakeControlId(29, 0, 0)))
    AxisEditHooks.PageSelected(AxisEditPage);
}

int32_t AxisEditPageIndex() {
  return AxisEditPage;
}

void ShowAxisEditGroups() {
  // The axis-editing sheet's controls: nothing to show or hide until it
  // exists.
  if (!DlgIdIsValid(MakeControlId(29, 0, 0)))
    return;
  // Page 6 hides all four controls. On other pages 947 shows together with exactly one more: 962
  // in 3D, 948 in XY and 959 in every other mode.
  const Boolean_t area = AxisEditPage == 6;
  const FrameMode_e mode = CurFrame ? CurFrame->FrameMode : Frame_Empty;
  auto show = [](int Control, Boolean_t Show) {
    DlgSetVisibility(MakeControlId(29, 0, static_cast<uint32_t>(Control)), Show);
  };
  show(947, !area);
  show(962, !area && mode == Frame_ThreeD);
  show(948, !area && mode == Frame_XY);
  show(959, !area && mode != Frame_ThreeD && mode != Frame_XY);
  if (AxisEditHooks.GroupsShown)
    AxisEditHooks.GroupsShown();
}

// ---- Dispatch ------------------------------------------------------------------------

void PlotAttrZoneCallback(int32_t Event) {
  PlotAttrSheetBusy = true;
  if (!RunZoneSelectionCommand(Event))
    RunFieldPageCommand(Event);
  PlotAttrSheetBusy = false;
}

// Order matters: opening, closing and grid events come first, then the field page activations, and
// only then does the frame mode decide between the map and zone handlers.
void PlotAttrSheetCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  switch (Event) {
  case 0:
    AddStateChangeListener(PlotAttrSheetStateListener);
    RefreshPlotAttrSheetMode(true);
    return;
  case 20:
    DropPlotAttrSheet();
    return;
  // Reads the grid into the remembered selection without a repaint; a grid with a single row
  // pushes its selection instead.
  case 10010:
    SyncPlotAttrSelection(false, false);
    return;
  case 10011:
    return; // a double click does nothing in 2D and 3D frames
  default:
    break;
  }
  // Codes 10021 to 10027 stand for pages 0 to 6, so 10023 shows page 2.
  if (Event >= 10021 && Event <= 10027)
    return ShowPlotAttrFieldPage(Event - 10021);
  if (IsXYFrame())
    return PlotAttrXYMapCallback(Event);
  if (Event >= 10900 && Event <= 10906)
    return ShowPlotAttrXYPage(Event - 10900);
  PlotAttrZoneCallback(Event);
}

// ---- Selection services ------------------------------------------------------------------

SetValueReturnCode_e SetSelectionStyle(double DValue, ArbParam_t IValue, int32_t Sub1, int32_t Sub2,
                                       int32_t Sub3, int32_t Sub4) {
  const Boolean_t xy = IsXYFrame();
  const Set_s *set = xy ? SelectedXYMaps : SelectedZones;
  return SetValue(0, DValue, IValue, AssignOp_Equals, xy ? MacroOption_XYMAP : MacroOption_FIELD,
                  reinterpret_cast<ArbParam_t>(set), Sub1, Sub2, Sub3, Sub4, true);
}

void SetSelectionSize(int32_t Sub1, int32_t Sub2, double Fraction) {
  // In percent by the fraction's own digits: a typed 0.35 percent, kept as
  // the fraction 0.0035, is 0.35 again (times 100 it is 0.35000000000000003).
  SetSelectionStyle(os::FromShownUnit(Fraction, 0.01), 0, Sub1, Sub2, -1, -1);
}

void SetSelectionFlag(int32_t Sub1, int32_t Sub2, Boolean_t Flag) {
  SetSelectionEnum(Sub1, Sub2, Flag ? 1 : 0);
}

// Follows the usual sequence of verify, assign, then sync with a repaint so the cells show the new
// value. Flags, colors and line patterns all pass through here.
void SetSelectionEnum(int32_t Sub1, int32_t Sub2, int32_t Value) {
  if (!VerifyPlotAttrSelection())
    return;
  SetSelectionStyle(0, Value, Sub1, Sub2, -1, -1);
  SyncPlotAttrSelection(true, false);
}

void SetSelectionLinePattern(int32_t Sub1, int32_t Position) {
  SetSelectionEnum(Sub1, MacroOption_LINEPATTERN, MenuItemToEnum5A(Position));
}

void SetSelectionColor(int32_t Sub1, int32_t ColorKeyword, int32_t Position) {
  SetSelectionEnum(Sub1, ColorKeyword, ColorMenuItemToColor(Position));
}

namespace {

// SetSelectionSize neither verifies nor syncs, so both are done around it here.
void SetSelectionPreset(int32_t Sub1, int32_t Sub2, const double *Presets, int32_t Preset) {
  if (!VerifyPlotAttrSelection())
    return;
  SetSelectionSize(Sub1, Sub2, GetPresetSize(Presets, Preset));
  SyncPlotAttrSelection(true, false);
}

} // namespace

void EnterSelectionSize(int32_t Sub1, int32_t Sub2, const char *Prompt, const char *Label,
                        double Minimum) {
  if (!VerifyPlotAttrSelection())
    return;
  const InputSpec spec{4, Minimum, 1, 100, nullptr};
  double value = 0;
  // Declining the entry assigns nothing, but the sync below still runs. The value is a fraction,
  // which SetSelectionSize turns into percent.
  if (DialogEnterValue(Prompt, Label, "%", &spec, &value, false))
    SetSelectionSize(Sub1, Sub2, value);
  SyncPlotAttrSelection(true, false);
}

void SetSelectionPatternLength(int32_t Sub1, int32_t Preset) {
  SetSelectionPreset(Sub1, MacroOption_PATTERNLENGTH, GlobalStyle.BasicSize.LinePatLengths, Preset);
}

void EnterSelectionPatternLength(int32_t Sub1) {
  EnterSelectionSize(Sub1, MacroOption_PATTERNLENGTH,
                     "Enter the value for the line pattern length.", "Line Pattern Length", 0.0001);
}

void SetSelectionLineThickness(int32_t Sub1, int32_t Preset) {
  SetSelectionPreset(Sub1, MacroOption_LINETHICKNESS, GlobalStyle.BasicSize.LineThicknesses,
                     Preset);
}

void EnterSelectionLineThickness(int32_t Sub1) {
  EnterSelectionSize(Sub1, MacroOption_LINETHICKNESS, "Enter the value for the line thickness.",
                     "Line Thickness", 0.000001);
}

// Neither verifies the selection nor repaints, so the caller has to do both; the same holds for
// SetSelectionIndex.
void SetSelectionSkip(int32_t Sub1, int32_t Sub2, int32_t Sub3, int32_t Value) {
  SetSelectionStyle(0, Value, Sub1, Sub2, Sub3, -1);
}

void SetSelectionIndex(int32_t Sub1, int32_t Sub2, int32_t Sub3, int32_t Value) {
  // Value counts from 0 while the assigned index counts from 1, so 0 is sent as 1.
  // SetSelectionSkip passes its value unchanged.
  SetSelectionStyle(0, Value + 1, Sub1, Sub2, Sub3, -1);
}

void ResetMapDialogs();

// Returns the module to its start state. The windows go before the sets and row tables they use,
// and Launching is set again so that refreshes are ignored until the next launch. The installed
// axis-editing hooks are kept.
void ResetPlotAttrSheet() {
  ResetMapDialogs();
  DropPlotAttrSheet();
  // A sheet the drop left (a kept window) goes with its window.
  if (CQZPlotAttrSheet *sheet = PlotAttrSheetWindow())
    sheet->DestroyDialog();
  DeallocSet(&SelectedZones);
  DeallocSet(&SelectedXYMaps);
  DeallocSet(&ZoneScratch);
  DeallocSet(&MapScratch);
  PlotAttrSheetBusy = false;
  Launching = true;
  LastSheetFrameMode = Frame_Empty;
  RowContext = ZoneSelectionContext = MapSelectionContext = Context_s();
  RowMembers.clear();
  MemberRows.clear();
  AxisEditPage = 0;
  PlotAttrFieldPage = 0;
  PlotAttrXYPage = 0;
  // Repeated here because DropPlotAttrSheet returns before removing the listener when no sheet
  // window exists.
  RemoveStateChangeListener(PlotAttrSheetStateListener);
}

// Every member of AxisEditSheetHooks_s, for the census of the start.
ZYN_SERVICE_TABLE(AxisEditSheetHooks_s, AxisEditHooks, AxisEditSheetHooks_s{}, PageSelected,
                  GroupsShown)
