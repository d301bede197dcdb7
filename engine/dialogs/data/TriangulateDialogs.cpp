/*
 * Runs two dialogs that turn selected zones into a triangle zone or remove them. A launcher opens
 * a window whose control notifications become event numbers, and the dialog's callback turns these
 * into changes of State or a call of the zone action. While a dialog is open, a state change
 * listener refills its lists, or closes it when the frame mode no longer fits. List selections are
 * read back against the same set the list was filled from, so that set and the list have to be
 * renewed together.
 */
#include "engine/dialogs/data/TriangulateDialogs.h"

#include "engine/action/DataOperationActions.h"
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
#include "engine/macro/MacroKeywords.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/DataOptionLimits.h"
#include "engine/style/SetValue.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int32_t TriangulateNumber = 49, DeleteNumber = 51;
constexpr int SourceList = 1559, UseBoundary = 1560, IncludePoints = 1561, BoundaryLabel = 1562,
              BoundaryList = 1563, KeepFactor = 1565, ComputeButton = 1566;
constexpr int DeleteList = 1586, DeleteButton = 1587;
constexpr int32_t ComputeEvent = 51000, UseBoundaryEvent = 51005, IncludePointsEvent = 51006,
                  KeepFactorEvent = 51007, DeleteEvent = 51008;

struct TriangulateState_s {
  // Both flags outlast a closed dialog, since dropping it frees only Candidates; reopening shows
  // them as they were left.
  Boolean_t UseBoundary = false;
  Boolean_t IncludeBoundaryPoints = false;
  double KeepFactor = 0.25;
  // The line zones shown in the boundary list. The set is owned here: the first refresh allocates
  // it, later ones refill it, and dropping the dialog or resetting frees it.
  Set_pa Candidates = nullptr;
};
TriangulateState_s State;

ControlId_t C(int32_t Number, int Control = 0) {
  return MakeControlId(static_cast<uint32_t>(Number), 0, static_cast<uint32_t>(Control));
}

const DataSet_s *CurData() {
  return CurFrame ? CurFrame->DataSet : nullptr;
}

const Set_s *CurZones() {
  return CurData() ? CurData()->EnabledZones : nullptr;
}

FrameMode_e CurMode() {
  return CurFrame ? CurFrame->FrameMode : Frame_Empty;
}

Boolean_t Refreshable(int32_t Number, Boolean_t Force) {
  return DialogToFill(C(Number), Force);
}

// A zone shaped as a line: one direction of two or more points.
Boolean_t IsLineZone(int32_t Zone) {
  // Sizes of 5, 1, 1 or 1, 5, 1 pass; 5, 3, 1 is a surface and 1, 1, 1 a single point, so both
  // fail. A zone whose sizes can't be read counts as no line.
  int32_t i = 0, j = 0, k = 0;
  if (!GetZoneIndicies(CurData(), Zone, &i, &j, &k))
    return false;
  return (i >= 2 && j == 1 && k == 1) || (j >= 2 && i == 1 && k == 1) ||
         (k >= 2 && i == 1 && j == 1);
}

// With Use Boundary off, the include box is drawn unchecked but IncludeBoundaryPoints keeps its
// value, so switching the flag on again brings the old mark back.
void EnableBoundary() {
  for (int id : {BoundaryLabel, BoundaryList, IncludePoints})
    DlgSetSensitivity(C(TriangulateNumber, id), State.UseBoundary);
  DlgToggleSet(C(TriangulateNumber, IncludePoints),
               State.UseBoundary && State.IncludeBoundaryPoints);
}

void Triangulate() {
  Set_pa sources = AllocSet(true);
  Set_pa boundary = State.UseBoundary ? AllocSet(true) : nullptr;
  if (sources && (!State.UseBoundary || boundary)) {
    // The boundary list was filled from Candidates, not from all zones, so its selection has to be
    // matched against that set or the wrong zones would be taken.
    if (State.UseBoundary)
      for (int32_t zone : SelectedListMembers(C(TriangulateNumber, BoundaryList), State.Candidates))
        AddToSet(boundary, zone, true);
    for (int32_t zone : SelectedListMembers(C(TriangulateNumber, SourceList), CurZones()))
      AddToSet(sources, zone, true);
    int32_t coincident = 0;
    if (Action_Triangulate(sources, State.UseBoundary, boundary, State.IncludeBoundaryPoints,
                           &coincident, State.KeepFactor)) {
      // The counts are read from the last enabled zone, which is taken to be the one just made.
      // The walk starts and ends at BAD_SET_VALUE, so with zones 0, 2 and 3 it leaves 3 in last.
      // For this zone the first size is the node count and the second the element count.
      int32_t last = BAD_SET_VALUE, nodes = 0, elements = 0;
      for (int32_t z = GetNextMember(CurZones(), BAD_SET_VALUE); z != BAD_SET_VALUE;
           z = GetNextMember(CurZones(), z))
        last = z;
      GetZoneIndicies(CurData(), last, &nodes, &elements, nullptr);
      char message[160];
      if (coincident > 0)
        std::snprintf(message, sizeof message,
                      "Triangulation successful\n%d Nodes, %d Triangles\n%d coincident points "
                      "ignored",
                      static_cast<int>(nodes), static_cast<int>(elements),
                      static_cast<int>(coincident));
      else
        std::snprintf(message, sizeof message, "Triangulation successful\n%d Nodes, %d Triangles",
                      static_cast<int>(nodes), static_cast<int>(elements));
      ShowMessageBox(message, MessageBox_Information);
    }
  }
  DeallocSet(&sources);
  DeallocSet(&boundary);
}

void CommitKeepFactor() {
  const ControlId_t field = C(TriangulateNumber, KeepFactor);
  const int32_t result = DlgTextFieldGetDouble(
      field, &State.KeepFactor, &DataOptionRange(MacroOption_TRIANGLEKEEPFACTOR), true);
  // A result other than changed or unchanged means no usable value, so the style is left alone.
  if (result != ValueEntry_Changed && result != ValueEntry_Unchanged)
    return;
  // The value has to reach the global style, because the next refresh copies the style's keep
  // factor over State.KeepFactor and would otherwise undo the entry.
  SetValue(field, State.KeepFactor, 0, AssignOp_Equals, MacroOption_INTERFACE, MacroOption_DATA,
           MacroOption_TRIANGLEKEEPFACTOR, -1, -1, -1, true);
}

void DeleteZones() {
  // The selection is copied out before the action runs, since the removal may refill the list and
  // lose it.
  const std::vector<int32_t> zones = SelectedListMembers(C(DeleteNumber, DeleteList), CurZones());
  if (zones.empty()) {
    ReportError("No zones are selected");
    return;
  }
  Set_pa set = AllocSet(true);
  if (!set)
    return;
  for (int32_t zone : zones)
    AddToSet(set, zone, true);
  // The deleted zones' lines go, and with them the selection, whether or
  // not the removal's broadcast has refilled the list already.
  const Boolean_t ok = Action_DeleteZones(set);
  UpdateDeleteZoneDialog(false, !ok);
  if (ok)
    ShowMessageBox("Zone deletion successful", MessageBox_Information);
  DeallocSet(&set);
}

// Tells whether a broadcast can alter the zone lists. WithMaps adds XY map changes for the delete
// dialog, which may stay open in XY frames; the triangulate dialog closes outside 2D.
Boolean_t RefreshCode(StateChange_e Code, ArbParam_t Data, Boolean_t WithMaps) {
  if (IsDataStructureChange(Code))
    return true;
  switch (Code) {
  case StateChange_ZoneNameChanged:
    return true;
  case StateChange_XYMapAssignment:
    return WithMaps;
  case StateChange_Style:
    return Data == 325 || Data == 327 || (WithMaps && Data == 337);
  default:
    return false;
  }
}

// The mode is tested on every broadcast, whatever its code, so leaving 2D closes the dialog at the
// next one. Without a frame the mode is Frame_Empty, which closes it too.
void TriangulateListener(StateChange_e Code, ArbParam_t Data) {
  if (Code == StateChange_Quitting || CurMode() != Frame_TwoD)
    DropTriangulateDialog();
  else if (RefreshCode(Code, Data, false))
    UpdateTriangulateDialog(false, true);
}

// Only a sketch frame or quitting closes this dialog; Frame_Empty does not. After a removal the
// selection is dropped instead of kept, as the marked lines may belong to deleted zones.
void DeleteListener(StateChange_e Code, ArbParam_t Data) {
  if (Code == StateChange_Quitting || CurMode() == Frame_Sketch)
    DropDeleteZoneDialog();
  else if (RefreshCode(Code, Data, true))
    UpdateDeleteZoneDialog(false, Code != StateChange_ZonesRemoved);
}

class CQZTriangulateDialog : public CQZPatternDialog {
public:
  explicit CQZTriangulateDialog(DialogStart_s Start)
      : CQZPatternDialog(TriangulateNumber, Start, TriangulateDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override { return m_edit.SubclassDlgItem(KeepFactor, m_hWnd); }

private:
  // Static because the base class constructor takes the result, before this object is ready for
  // member calls.
  static std::vector<ControlEvent_s> Events() {
    return {{UseBoundary, ControlEvent_s::Clicked, UseBoundaryEvent},
            {IncludePoints, ControlEvent_s::Clicked, IncludePointsEvent},
            {KeepFactor, ControlEvent_s::Commit, KeepFactorEvent},
            {ComputeButton, ControlEvent_s::Clicked, ComputeEvent}};
  }
  CQZEdit m_edit;
};

class CQZDeleteZoneDialog : public CQZPatternDialog {
public:
  explicit CQZDeleteZoneDialog(DialogStart_s Start)
      : CQZPatternDialog(DeleteNumber, Start, DeleteZoneDialogCallback,
                         {{DeleteButton, ControlEvent_s::Clicked, DeleteEvent}}) {}
};

void AddTriangulateResources(win::ResourceTable *Table) {
  using win::DialogItem;
  constexpr win::DWORD ListStyle =
      win::LBS_MULTIPLESEL | win::LBS_NOTIFY | win::WS_VSCROLL | win::WS_BORDER | win::WS_TABSTOP;
  constexpr win::DWORD Check = win::BS_AUTOCHECKBOX | win::WS_TABSTOP;
  // The action (the default button), Close and Help along the bottom, after
  // the lists and fields in the keyboard order: the dialog opens on its
  // first list.
  auto addButtons = [](win::DialogTemplate *T, int Action, const char *ActionText) {
    const int y = T->Cy - 20;
    T->Items.push_back(DialogItem(Action, "Button", ActionText,
                                  win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 6, y, 50, 14));
    T->Items.push_back(DialogItem(win::IDOK, "Button", "Close",
                                  win::BS_PUSHBUTTON | win::WS_TABSTOP, T->Cx - 112, y, 50, 14));
    T->Items.push_back(DialogItem(HelpButtonControl, "Button", "Help",
                                  win::BS_PUSHBUTTON | win::WS_TABSTOP, T->Cx - 56, y, 50, 14));
  };
  win::DialogTemplate tri = PopupDialogFrame("Triangulate", 300, 170);
  // Each label comes right before its control, because Windows moves a label's shortcut key on to
  // the next control that can take the focus.
  tri.Items.push_back(DialogItem(1558, "Static", "&Source Zone(s)", win::SS_LEFT, 6, 4, 120, 9));
  tri.Items.push_back(DialogItem(SourceList, "ListBox", "", ListStyle, 6, 14, 138, 100));
  tri.Items.push_back(
      DialogItem(UseBoundary, "Button", "&Use Boundary Zone(s)", Check, 152, 4, 140, 10));
  tri.Items.push_back(
      DialogItem(IncludePoints, "Button", "&Include Boundary Points", Check, 152, 16, 140, 10));
  tri.Items.push_back(
      DialogItem(BoundaryLabel, "Static", "&Boundary Zone(s)", win::SS_LEFT, 152, 30, 120, 9));
  tri.Items.push_back(DialogItem(BoundaryList, "ListBox", "", ListStyle, 152, 40, 142, 74));
  tri.Items.push_back(
      DialogItem(1564, "Static", "Triangle &Keep Factor", win::SS_RIGHT, 6, 124, 90, 9));
  tri.Items.push_back(DialogItem(KeepFactor, "Edit", "",
                                 win::WS_TABSTOP | win::WS_BORDER | win::ES_AUTOHSCROLL, 100, 122,
                                 60, 12));
  addButtons(&tri, ComputeButton, "Compute");
  // The table gets a copy, so the buttons have to be in the template by now.
  Table->Dialogs[1557] = tri;

  win::DialogTemplate del = PopupDialogFrame("Delete Zone", 220, 150);
  del.Items.push_back(
      DialogItem(1585, "Static", "&Select Zone(s) to Delete", win::SS_LEFT, 6, 4, 120, 9));
  del.Items.push_back(DialogItem(DeleteList, "ListBox", "", ListStyle, 6, 14, 208, 108));
  addButtons(&del, DeleteButton, "Delete");
  Table->Dialogs[1584] = del;
}

} // namespace

void UpdateTriangulateDialog(Boolean_t Force, Boolean_t KeepSelection) {
  if (!Refreshable(TriangulateNumber, Force))
    return;
  State.KeepFactor = GlobalStyle.Interface.Data.TriangleKeepFactor;
  if (!State.Candidates && !(State.Candidates = AllocSet(true)))
    return;
  // Rebuilt from nothing each time; zones that were removed or are no longer lines would otherwise
  // stay on offer.
  ClearSet(State.Candidates);
  if (CurZones())
    for (int32_t z = GetNextMember(CurZones(), BAD_SET_VALUE); z != BAD_SET_VALUE;
         z = GetNextMember(CurZones(), z))
      if (IsLineZone(z))
        AddToSet(State.Candidates, z, true);
  FillZoneOrVarList(C(TriangulateNumber), C(TriangulateNumber, SourceList), CurZones(), true,
                    KeepSelection);
  FillZoneOrVarList(C(TriangulateNumber), C(TriangulateNumber, BoundaryList), State.Candidates,
                    true, KeepSelection);
  DlgToggleSet(C(TriangulateNumber, UseBoundary), State.UseBoundary);
  DlgTextFieldSetValue(C(TriangulateNumber, KeepFactor),
                       &DataOptionRange(MacroOption_TRIANGLEKEEPFACTOR), State.KeepFactor, nullptr);
  EnableBoundary();
}

// The listener goes first, so no broadcast can refresh the dialog and allocate Candidates again
// while it is being taken down.
void DropTriangulateDialog() {
  RemoveStateChangeListener(TriangulateListener);
  DeallocSet(&State.Candidates);
  DlgDrop(C(TriangulateNumber));
}

void TriangulateDialogCallback(int32_t Event) {
  if (HandleStartOrClose(
          Event, TriangulateListener, [] { UpdateTriangulateDialog(true, false); },
          DropTriangulateDialog))
    return;
  switch (Event) {
  case UseBoundaryEvent:
    // The check box flips its own mark on a click, so the flag is flipped along with it rather
    // than read back. They stay in step because each refresh sets the mark from the flag.
    State.UseBoundary = !State.UseBoundary;
    EnableBoundary();
    break;
  case IncludePointsEvent:
    State.IncludeBoundaryPoints = !State.IncludeBoundaryPoints;
    break;
  case KeepFactorEvent:
    CommitKeepFactor();
    break;
  case ComputeEvent:
    Triangulate();
    break;
  default:
    break;
  }
}

void UpdateDeleteZoneDialog(Boolean_t Force, Boolean_t KeepSelection) {
  if (!Refreshable(DeleteNumber, Force))
    return;
  FillZoneOrVarList(C(DeleteNumber), C(DeleteNumber, DeleteList), CurZones(), true, KeepSelection);
}

void DropDeleteZoneDialog() {
  RemoveStateChangeListener(DeleteListener);
  DlgDrop(C(DeleteNumber));
}

void DeleteZoneDialogCallback(int32_t Event) {
  if (!HandleStartOrClose(
          Event, DeleteListener, [] { UpdateDeleteZoneDialog(true, false); },
          DropDeleteZoneDialog) &&
      Event == DeleteEvent)
    DeleteZones();
}

void InstallTriangulateDialogs() {
  AddEngineResourceAdder(AddTriangulateResources);
  RegisterDialogLauncher(TriangulateNumber, LaunchPatternDialog<CQZTriangulateDialog>);
  RegisterDialogLauncher(DeleteNumber, LaunchPatternDialog<CQZDeleteZoneDialog>);
}

void ResetTriangulateDialogs() {
  // Freed before State is overwritten, or the only pointer to the set would be lost.
  DeallocSet(&State.Candidates);
  State = TriangulateState_s{};
}
