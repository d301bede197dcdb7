// The Dataset Information dialog (see DatasetInfoDialog.h).
#include "engine/dialogs/data/DatasetInfoDialog.h"

#include "engine/action/Actions.h"
#include "engine/action/ZoneActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/TextScan.h"
#include "engine/data/DataSet.h"
#include "engine/data/VarNameAlt.h"
#include "engine/data/VarValueText.h"
#include "engine/dialogs/data/ZoneLists.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/pattern/TemplateFrame.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
namespace datasetinfo {

constexpr int32_t InfoNumber = 55;
// These ids tie three places together: the template in AddDatasetInfoResources, the subclassed
// edits and the Show functions that write to the controls. A changed number has to change here,
// not in one of them.
constexpr int TitleField = 1680, FilesBox = 1682, ZoneListBox = 1684, ZoneNameField = 1686,
              PointsLabel = 1688, ElementsLabel = 1689, KMaxLabel = 1690, ZoneTypeText = 1691,
              ZoneIMaxText = 1692, ZoneJMaxText = 1693, ZoneKMaxText = 1694, VarListBox = 1696,
              VarNameField = 1698, MinLabel = 1699, MaxLabel = 1700, VarMinText = 1701,
              VarMaxText = 1702;
constexpr int32_t TitleEvent = 52260, ZoneSelectEvent = 52265, ZoneDoubleEvent = 52266,
                  ZoneNameEvent = 52267, VarSelectEvent = 52269, VarDoubleEvent = 52270,
                  VarNameEvent = 52271;
constexpr const char *NoRange = "--------";

// Survives a closing of the dialog, so the next opening starts at the same lines. Both lines are
// 0-based positions in the list boxes, not zone or variable numbers.
struct InfoState_s {
  int32_t InfoZoneLine = 0;
  int32_t InfoVarLine = 0;
  // True while DoEvent runs. InfoListener then ignores state changes, so a rename made from the
  // dialog does not refill the lists under the handler that is still using them.
  Boolean_t InfoBusy = false;
};
InfoState_s State;

// Control 0 gives the id of the dialog itself, which is what DlgExists, DlgIsUp and DlgDrop are
// called with.
ControlId_t C(int Control = 0) {
  return MakeControlId(InfoNumber, 0, static_cast<uint32_t>(Control));
}

DataSet_s *Data() {
  return CurFrame ? CurFrame->DataSet : nullptr;
}

Boolean_t InXYFrame() {
  return CurFrame && CurFrame->FrameMode == Frame_XY;
}

void SetNumber(int Control, int32_t Value) {
  DlgLabelSetString(C(Control), std::to_string(Value).c_str());
}

int32_t ZoneAtLine() {
  return Data() ? GetMemberAtPosition(Data()->EnabledZones, State.InfoZoneLine) : BAD_SET_VALUE;
}

int32_t VarAtLine() {
  return Data() ? GetMemberAtPosition(Data()->EnabledVars, State.InfoVarLine) : BAD_SET_VALUE;
}

// Gives a variable's aliases as one text: plain for the name field, braced for the line in the
// list. The heap string is freed on return, after its text has been copied.
std::string VarNames(int32_t Var, Boolean_t Braced) {
  if (!Data() || !Data()->VarNames)
    return std::string();
  UniqueHeapString names(Braced ? GetNameAliasesBracedText(Data()->VarNames, Var)
                                : GetNameAliasesText(Data()->VarNames, Var));
  return names ? std::string(names.get()) : std::string();
}

// FALSE when there is no zone at the selected line.
Boolean_t ShowZone() {
  const int32_t zone = ZoneAtLine();
  if (zone == BAD_SET_VALUE) {
    DlgClearText(C(ZoneNameField));
    return false;
  }
  const char *name = GetZoneName(Data(), zone);
  DlgTextFieldSetString(C(ZoneNameField), name ? name : "");
  // For an ordered zone these are the three dimensions. For an FE zone i is the number of points
  // and j the number of elements, and k is not shown.
  int32_t i = 0, j = 0, k = 0;
  GetZoneIndicies(Data(), zone, &i, &j, &k);
  const ZoneType_e type = GetZoneType(Data(), zone);
  if (type == ZoneType_Ordered) {
    DlgLabelSetString(C(ZoneTypeText), "Ordered");
    DlgLabelSetString(C(PointsLabel), "IMax : ");
    DlgLabelSetString(C(ElementsLabel), "JMax : ");
    DlgLabelSetString(C(KMaxLabel), "KMax : ");
    SetNumber(ZoneIMaxText, i);
    SetNumber(ZoneJMaxText, j);
    SetNumber(ZoneKMaxText, k);
    return true;
  }
  // Indexed directly by the zone type, so the order of the entries has to follow ZoneType_e. A new
  // type needs an entry here before such a zone can be shown.
  static const char *const Shapes[] = {"", "Tri", "Quad", "Tetra", "Brick"};
  DlgLabelSetString(C(ZoneTypeText), "FE");
  // The FE layout reuses the ordered rows: the IMax row shows the shape without a label, the JMax
  // row the points and the KMax row the elements. Both branches therefore set all the labels, as
  // the previous zone may have been of the other kind.
  DlgLabelSetString(C(ZoneIMaxText), Shapes[type]);
  DlgLabelSetString(C(PointsLabel), " ");
  DlgLabelSetString(C(ElementsLabel), "Pts : ");
  DlgLabelSetString(C(KMaxLabel), "Elem : ");
  SetNumber(ZoneJMaxText, i);
  SetNumber(ZoneKMaxText, j);
  return true;
}

// The zones a variable's range is measured over: in an XY frame those of
// the active maps that use it on an axis, otherwise the active zones.
Set_pa RangeZones(int32_t Var) {
  // The caller owns the returned set and frees it, as ShowVar does. It can be null when the
  // allocation fails, and empty when no zone qualifies.
  Set_pa zones = AllocSet(false);
  if (!zones || !CurFrame)
    return zones;
  if (!InXYFrame()) {
    if (CurFrame->ActiveFieldZones)
      CopySet(zones, CurFrame->ActiveFieldZones, false);
    return zones;
  }
  for (int32_t m = GetNextMember(CurFrame->ActiveXYMaps, BAD_SET_VALUE); m != BAD_SET_VALUE;
       m = GetNextMember(CurFrame->ActiveXYMaps, m)) {
    // The set of active maps may name a map that has no attributes, either past the end of the
    // vector or a null entry. Such a map is passed over rather than dereferenced.
    if (m >= static_cast<int32_t>(CurFrame->XYMapAttributes.size()) ||
        !CurFrame->XYMapAttributes[m])
      continue;
    const auto &assign = CurFrame->XYMapAttributes[static_cast<size_t>(m)]->Assign;
    // Two maps that use the variable with the same zone add that zone once, because the result is
    // a set.
    if (assign.XAxisVar == Var || assign.YAxisVar == Var)
      AddToSet(zones, assign.Zone, false);
  }
  return zones;
}

Boolean_t ShowVar() {
  const int32_t var = VarAtLine();
  if (var == BAD_SET_VALUE) {
    DlgClearText(C(VarNameField));
    return false;
  }
  DlgTextFieldSetString(C(VarNameField), VarNames(var, false).c_str());
  Set_pa zones = RangeZones(var);
  // Without zones there is nothing to measure, for instance when no active map of an XY frame uses
  // the variable. Dashes are shown then instead of the zeros that min and max start with.
  if (!zones || IsEmpty(zones)) {
    DlgLabelSetString(C(VarMinText), NoRange);
    DlgLabelSetString(C(VarMaxText), NoRange);
  } else {
    double min = 0, max = 0;
    GetZonesVarMinMax(CurFrame, var, zones, &min, &max);
    // The set is passed on to the formatting as well, so it may be freed only after both texts are
    // made.
    DlgLabelSetString(C(VarMinText), VarValueText(Data(), zones, var, min, "%.12g").c_str());
    DlgLabelSetString(C(VarMaxText), VarValueText(Data(), zones, var, max, "%.12g").c_str());
  }
  DeallocSet(&zones);
  return true;
}

void ShowFiles() {
  DlgClearText(C(FilesBox));
  if (!Data()) {
    DlgClearText(C(TitleField));
    return;
  }
  DlgTextFieldSetString(C(TitleField), Data()->Title ? Data()->Title : "");
  std::string files;
  for (const LoadedFile_t *f = Data()->LoadInfo.FileList.get(); f; f = f->Next.get()) {
    if (!f->FileName)
      continue;
    // The separator goes before each name but the first, so two files give "a.dat", a line break
    // and "b.dat" with no empty line at the end.
    if (!files.empty())
      files += "\n";
    files += f->FileName;
  }
  DlgMultiLineSetString(C(FilesBox), files.empty()
                                         ? "No files are associated\nwith the current dataset"
                                         : files.c_str());
  DlgTextScrollToTop(C(FilesBox));
}

// Refills the whole dialog from the current frame. The selected lines are put right first, because
// ShowZone and ShowVar look up their zone and variable through them.
void DoUpdate(Boolean_t Init, Boolean_t KeepSelection) {
  // Init passes the visibility test because the first fill comes while the dialog is being set up.
  // Later updates of a hidden dialog do nothing.
  if (!DlgExists(C()) || (!Init && !DlgIsUp(C())))
    return;
  const DataSet_s *data = Data();
  const Set_s *zones = data ? data->EnabledZones : nullptr;
  const Set_s *vars = data ? data->EnabledVars : nullptr;
  if (State.InfoZoneLine < 0 || State.InfoZoneLine >= MemberCount(zones))
    State.InfoZoneLine = 0;
  if (State.InfoVarLine < 0 || State.InfoVarLine >= MemberCount(vars))
    State.InfoVarLine = 0;
  FillZoneOrVarList(C(), C(ZoneListBox), zones, true, KeepSelection);
  FillZoneOrVarList(C(), C(VarListBox), vars, false, KeepSelection);
  // The stored lines decide the final selection, whatever the refill kept, so that the lists agree
  // with the details shown beside them.
  DlgListSetSelectedItem(C(ZoneListBox), State.InfoZoneLine);
  DlgListSetSelectedItem(C(VarListBox), State.InfoVarLine);
  ShowZone();
  ShowVar();
  ShowFiles();
  // The wording follows the choice made in RangeZones: zones referenced by active maps in an XY
  // frame, active zones otherwise.
  DlgLabelSetString(C(MinLabel), InXYFrame() ? "Min (Referenced Zones) :" : "Min (Active Zones) :");
  DlgLabelSetString(C(MaxLabel), InXYFrame() ? "Max (Referenced Zones) :" : "Max (Active Zones) :");
}

// The field's text trimmed and cut to N characters.
std::string FieldText(int Control, int N) {
  UniqueHeapString text(DlgGetText(C(Control)));
  if (!text)
    return std::string();
  TrimAndTruncate(text.get(), N);
  return text.get();
}

void RenameTitle() {
  if (!Data())
    return;
  const std::string title = FieldText(TitleField, MaxTitleLength);
  // Leaving the field commits it even when nothing was typed. The comparison keeps an unchanged
  // title from running an action; a title that differs only in the blanks trimmed off counts as
  // unchanged.
  if (!Data()->Title || title != Data()->Title) {
    DlgSetRedraw(C(), false);
    Action_SetDataSetTitle(title.c_str());
    DlgSetRedraw(C(), true);
  }
  // Shows what the data set now holds, so the field loses trimmed or cut characters and falls back
  // to the old title if the action did not take the new one. The title is read afresh, since the
  // action may have replaced the string.
  DlgTextFieldSetString(C(TitleField), Data()->Title ? Data()->Title : "");
}

void RenameZone() {
  const std::string name = FieldText(ZoneNameField, MaxZoneVarNameLength);
  // Remembered because replacing a list item can disturb the selection. It is set again at the
  // end, unless no line was selected.
  const int32_t line = DlgListGetSelectedItem(C(ZoneListBox));
  const int32_t zone = ZoneAtLine();
  DlgSetRedraw(C(), false);
  if (zone != BAD_SET_VALUE) {
    const char *old = GetZoneName(Data(), zone);
    // The action counts zones from 1, the data set from 0. When it refuses the name, the list line
    // stays as it is and ShowZone puts the old name back into the field.
    if (ustrcmp(name.c_str(), old ? old : "") != 0 && Action_RenameZone(zone + 1, name.c_str())) {
      const char *now = GetZoneName(Data(), zone);
      char text[100];
      // Rebuilds the line by hand, as InfoBusy keeps the listener from refilling the list. Zone 0
      // named Inlet becomes "  1 : Inlet"; a name too long for the buffer is cut by snprintf.
      std::snprintf(text, sizeof text, "%3d : %s", static_cast<int>(zone + 1),
                    now && *now ? now : " ");
      DlgListReplaceItem(C(ZoneListBox), State.InfoZoneLine, text);
    }
  }
  ShowZone();
  if (line >= 0)
    DlgListSetSelectedItem(C(ZoneListBox), line);
  DlgSetRedraw(C(), true);
}

void RenameVar() {
  const std::string name = FieldText(VarNameField, MaxZoneVarNameLength);
  const int32_t line = DlgListGetSelectedItem(C(VarListBox));
  const int32_t var = VarAtLine();
  DlgSetRedraw(C(), false);
  if (var != BAD_SET_VALUE) {
    // GetVarName hands over a heap string, unlike GetZoneName, whose result is only borrowed.
    // Hence the owning pointer here and the plain one in RenameZone.
    UniqueHeapString old(GetVarName(Data(), var));
    if (ustrcmp(name.c_str(), old ? old.get() : "") != 0 &&
        Action_RenameVar(var + 1, name.c_str())) {
      char text[100];
      // The list shows the braced aliases, cut to 60 characters, while ShowVar fills the name
      // field with the plain ones.
      std::snprintf(text, sizeof text, "%3d : %.60s", static_cast<int>(var + 1),
                    VarNames(var, true).c_str());
      DlgListReplaceItem(C(VarListBox), State.InfoVarLine, text);
    }
  }
  ShowVar();
  if (line >= 0)
    DlgListSetSelectedItem(C(VarListBox), line);
  DlgSetRedraw(C(), true);
}

// Picks the changes that can alter something on show: the lists, the names, the files, or the
// zones a range is measured over. The parameter Data hides the function Data() here and in
// InfoListener.
bool InfoRefreshesOn(StateChange_e Code, ArbParam_t Data) {
  if (IsDataStructureChange(Code))
    return true;
  switch (Code) {
  case StateChange_XYMapAssignment:
  case StateChange_ZoneNameChanged:
  case StateChange_VarNameChanged:
  case StateChange_DataSetFileName:
    return true;
  case StateChange_Style:
    return Data == 325 || Data == 327 || Data == 337;
  default:
    return false;
  }
}

void InfoListener(StateChange_e Code, ArbParam_t Data) {
  if (State.InfoBusy)
    return;
  // A sketch frame has no use for the dialog, so switching to one closes it just as quitting does.
  if (Code == StateChange_Quitting || (CurFrame && CurFrame->FrameMode == Frame_Sketch)) {
    DropDatasetInfoDialog();
    return;
  }
  if (InfoRefreshesOn(Code, Data))
    UpdateDatasetInfoDialog(false, true);
}

void DoEvent(int32_t Event) {
  ResetIncompleteMouseMode(0);
  // An unfinished mouse operation is given up before the dialog's event can change anything it
  // depends on.
  const Boolean_t was = State.InfoBusy;
  State.InfoBusy = true;
  switch (Event) {
  case DialogEvent_Init:
    // The listener is added here and removed in DropDatasetInfoDialog, so the two have to stay
    // paired.
    AddStateChangeListener(InfoListener);
    UpdateDatasetInfoDialog(true, false);
    break;
  case DialogEvent_Close:
  case DialogEvent_OK:
  case DialogEvent_Cancel:
    DropDatasetInfoDialog();
    break;
  case TitleEvent:
    RenameTitle();
    break;
  case ZoneSelectEvent:
  case ZoneDoubleEvent:
    State.InfoZoneLine = std::max(DlgListGetSelectedItem(C(ZoneListBox)), 0);
    ShowZone();
    break;
  case ZoneNameEvent:
    RenameZone();
    break;
  case VarSelectEvent:
  case VarDoubleEvent:
    State.InfoVarLine = std::max(DlgListGetSelectedItem(C(VarListBox)), 0);
    ShowVar();
    break;
  case VarNameEvent:
    RenameVar();
    break;
  default:
    break;
  }
  // Restores the earlier value rather than false, so an event raised inside another one does not
  // end the outer one's protection.
  State.InfoBusy = was;
}

class CQZDatasetInfoDialog : public CQZPatternDialog {
public:
  explicit CQZDatasetInfoDialog(DialogStart_s Start)
      : CQZPatternDialog(InfoNumber, Start, DatasetInfoDialogCallback, Events()) {}

protected:
  // Stops at the first field that cannot be subclassed and reports failure. The edits are members,
  // so they live as long as the dialog whose windows they are attached to.
  Boolean_t SubclassControls() override {
    return m_title.SubclassDlgItem(TitleField, m_hWnd) &&
           m_zone.SubclassDlgItem(ZoneNameField, m_hWnd) &&
           m_var.SubclassDlgItem(VarNameField, m_hWnd);
  }
  // The lists' own selection changes: the pattern handles buttons, fields
  // and drop-down lists.
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    const int id = win::LOWORD(WParam);
    const win::UINT code = win::HIWORD(WParam);
    // Windows sends the control id in the low word and the notification in the high word. Other
    // notifications of the two lists go on to the base class.
    if ((id == ZoneListBox || id == VarListBox) &&
        (code == win::LBN_SELCHANGE || code == win::LBN_DBLCLK)) {
      const Boolean_t zones = id == ZoneListBox;
      DatasetInfoDialogCallback(code == win::LBN_SELCHANGE
                                    ? (zones ? ZoneSelectEvent : VarSelectEvent)
                                    : (zones ? ZoneDoubleEvent : VarDoubleEvent));
      return true;
    }
    return CQZPatternDialog::OnCommand(WParam, LParam);
  }

private:
  static std::vector<ControlEvent_s> Events() {
    return {{TitleField, ControlEvent_s::Commit, TitleEvent},
            {ZoneNameField, ControlEvent_s::Commit, ZoneNameEvent},
            {VarNameField, ControlEvent_s::Commit, VarNameEvent}};
  }
  CQZEdit m_title;
  CQZEdit m_zone;
  CQZEdit m_var;
};

void AddDatasetInfoResources(win::ResourceTable *Table) {
  using win::DialogItem;
  constexpr win::DWORD Field = win::WS_TABSTOP | win::WS_BORDER | win::ES_AUTOHSCROLL;
  constexpr win::DWORD List = win::LBS_NOTIFY | win::WS_VSCROLL | win::WS_BORDER | win::WS_TABSTOP;
  win::DialogTemplate t = PopupDialogFrame("Dataset Information", 330, 230);
  auto label = [](int Id, const char *Text, int X, int Y, int W) {
    return DialogItem(Id, "Static", Text, win::SS_LEFT, X, Y, W, 9);
  };
  // The order matters: Tab follows it, and an underlined letter in a label moves the focus to the
  // control that comes after that label.
  t.Items = {
      label(1679, "&Dataset Title", 6, 6, 60),
      DialogItem(TitleField, "Edit", "", Field, 70, 4, 254, 12),
      label(1681, "Datafile(s)", 6, 22, 60),
      // A Tab stop: the keys scroll the file list as the mouse does.
      DialogItem(FilesBox, "Edit", "",
                 win::WS_BORDER | win::WS_VSCROLL | win::ES_MULTILINE | win::ES_READONLY |
                     win::WS_TABSTOP,
                 70, 20, 254, 30),
      label(1683, "&Zone(s)", 6, 56, 100),
      DialogItem(ZoneListBox, "ListBox", "", List, 6, 66, 154, 70),
      label(1685, "Z&one Name", 6, 142, 50),
      DialogItem(ZoneNameField, "Edit", "", Field, 56, 140, 104, 12),
      label(1687, "Type : ", 6, 158, 40), label(ZoneTypeText, "Zone Type", 50, 158, 60),
      label(PointsLabel, "Points : ", 6, 170, 40), label(ZoneIMaxText, "Zone IMax", 50, 170, 60),
      label(ElementsLabel, "Elements : ", 6, 182, 40),
      label(ZoneJMaxText, "Zone JMax", 50, 182, 60), label(KMaxLabel, "KMax : ", 6, 194, 40),
      label(ZoneKMaxText, "Zone KMax", 50, 194, 60), label(1695, "&Variable(s)", 170, 56, 100),
      DialogItem(VarListBox, "ListBox", "", List, 170, 66, 154, 70),
      label(1697, "V&ariable Name", 170, 142, 50),
      DialogItem(VarNameField, "Edit", "", Field, 222, 140, 102, 12),
      // Each value under its label, with room for all the digits of a
      // double.
      label(MinLabel, "Min (Referenced Zones) : ", 170, 158, 154),
      label(VarMinText, "Var Min", 180, 170, 144),
      label(MaxLabel, "Max (Referenced Zones) : ", 170, 182, 154),
      label(VarMaxText, "Var Max", 180, 194, 144),
      DialogItem(win::IDOK, "Button", "Close", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 218, 210,
                 50, 14),
      DialogItem(HelpButtonControl, "Button", "Help", win::BS_PUSHBUTTON | win::WS_TABSTOP, 274,
                 210, 50, 14)};
  Table->Dialogs[1678] = t;
}

} // namespace datasetinfo
} // namespace

void DatasetInfoDialogCallback(int32_t Event) {
  datasetinfo::DoEvent(Event);
}

void UpdateDatasetInfoDialog(Boolean_t Init, Boolean_t KeepSelection) {
  datasetinfo::DoUpdate(Init, KeepSelection);
}

// The listener goes first, so that nothing set off by closing the window reaches a dialog that is
// on its way out.
void DropDatasetInfoDialog() {
  RemoveStateChangeListener(datasetinfo::InfoListener);
  DlgDrop(datasetinfo::C());
}

// Has to run before the dialog can be opened: the launcher is found by its number, which is also
// how the equations dialog's Dataset Info button reaches it.
void InstallDatasetInfoDialog() {
  AddEngineResourceAdder(datasetinfo::AddDatasetInfoResources);
  RegisterDialogLauncher(datasetinfo::InfoNumber,
                         LaunchPatternDialog<datasetinfo::CQZDatasetInfoDialog>);
}

void ResetDatasetInfoDialog() {
  datasetinfo::State = datasetinfo::InfoState_s{};
}
