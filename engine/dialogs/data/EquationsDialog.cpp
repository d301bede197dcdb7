/*
 * Lets the user type equations and run them over chosen zones and index ranges of the current data
 * set, or load and save them as equation files. Control events arrive at DataAlterDialogCallback,
 * which updates one shared State; the list selection is read back into State.Zones, and the
 * selected zones set the limits for the ranges. Compute and save read the box and the selection
 * again before they hand State over. A listener refills the dialog when the data changes, except
 * during a computation. The box text outlives the window, and the equation file code reaches the
 * box through replaceable services.
 */
#include "engine/dialogs/data/EquationsDialog.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/data/DataSet.h"
#include "engine/data/IndexRange.h"
#include "engine/dataops/EquationField.h"
#include "engine/dataops/EquationFiles.h"
#include "engine/dialogs/data/ZoneLists.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/pattern/TemplateFrame.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/ValueEntry.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t AlterNumber = 54, DataSetInfoNumber = 55;
// Stands for the Auto entry, which is position 0 in the menu. The other types are stored as their
// menu position, 1 to 6.
constexpr int32_t AutoDataType = 255;

constexpr int Box = 1638, InfoButton = 1639, RemoveButton = 1640, LoadButton = 1641,
              SaveButton = 1642, ZoneList = 1645, AllButton = 1646, ActiveButton = 1647,
              RangeButton = 1648, NoneButton = 1649, DataTypeList = 1666, ComputeButton = 1675;
constexpr int RowLabels[] = {1651, 1652, 1653};
constexpr int Headings[] = {1650, 1654, 1658, 1662};
// Per direction: start, end and skip fields and their commit codes.
constexpr int Fields[3][3] = {{1655, 1659, 1663}, {1656, 1660, 1664}, {1657, 1661, 1665}};
// Has the same layout as Fields, direction first and then start, end, skip. Events() and
// DataAlterDialogCallback pair the two tables by index, so they must change together.
constexpr int32_t FieldEvents[3][3] = {
    {52168, 52174, 52180}, {52170, 52176, 52182}, {52172, 52178, 52184}};

constexpr int32_t InfoEvent = 52150, ComputeEvent = 52151, BoxEvent = 52152, LoadEvent = 52153,
                  SaveEvent = 52154, RemoveEvent = 52155, SelectEvent = 52156,
                  DoubleClickEvent = 52157, AllEvent = 52158, ActiveEvent = 52160,
                  RangeEvent = 52162, NoneEvent = 52166, DataTypeEvent = 52190;

// The position in this table is the value stored in State.DataType, Auto excepted, so Double is 2.
// Reordering the names would change the type given to new variables.
const char *const DataTypeNames[] = {"Auto",      "Single", "Double", "Long Int",
                                     "Short Int", "Byte",   "Bit"};

struct AlterState_s {
  // The text of the box from the last closing, put back at the next opening. HasSavedText tells a
  // box that was left empty from one that was never open.
  std::string SavedText;
  Boolean_t HasSavedText = false;
  int32_t DataType = AutoDataType;
  // Negative values count from the end, so {0, -1, 0} runs from the first index to the last
  // whatever the size of the zones.
  std::array<IndexRange_t, 3> Range{{{0, -1, 0}, {0, -1, 0}, {0, -1, 0}}};
  // Owned here and released when the dialog drops, refills or is reset. It holds zone numbers, not
  // list lines.
  Set_pa Zones = nullptr;
  // The largest I, J and K among the selected ordered zones, never below 1.
  // UpdateIndexRangeControls computes it and ReadIndexRangeField checks entries against it.
  std::array<int32_t, 3> IndexMax{1, 1, 1};
  Boolean_t Computing = false;
  std::string LastFileName = "*.eqn";
};
AlterState_s State;

// The field services the equation files used before the box took over;
// they serve while the dialog is not up.
EquationFieldServices_s StandIn;

ControlId_t C(int Control = 0) {
  return MakeControlId(AlterNumber, 0, static_cast<uint32_t>(Control));
}

const DataSet_s *CurData() {
  return CurFrame ? CurFrame->DataSet : nullptr;
}

const Set_s *DataSetZones() {
  return CurData() ? CurData()->EnabledZones : nullptr;
}

std::string BoxText() {
  UniqueHeapString text(DlgMultiLineGetString(C(Box)));
  return text ? text.get() : "";
}

// Returns a reference, so a caller can store through it. Which follows the columns of Fields: 0
// start, 1 end, 2 skip.
int32_t &Member(IndexRange_t &Range, int Which) {
  return Which == 0 ? Range.Start : Which == 1 ? Range.End : Range.Skip;
}

// A stored value fits a direction of maximum Max from either end.
Boolean_t Fits(int32_t Value, int32_t Max) {
  // For a maximum of 10 the accepted values are 0 to 9 and -10 to -1. The default range fits even
  // a maximum of 1.
  return (Value >= 0 && Value < Max) || (Value < 0 && -Value <= Max);
}

void ShowRange(int Direction) {
  for (int f = 0; f < 3; f++)
    DlgTextFieldSetIndex(C(Fields[Direction][f]), Member(State.Range[Direction], f));
}

// Brings limits, enabled fields and stored ranges into line with State.Zones, so it has to run
// after each change of that set. Zones of 10 x 5 x 1 and 4 x 8 x 1 give limits 10, 8 and 1, which
// leaves the K row disabled.
void UpdateIndexRangeControls() {
  State.IndexMax = {1, 1, 1};
  const DataSet_s *data = CurData();
  if (data && State.Zones)
    for (int32_t z = GetNextMember(State.Zones, BAD_SET_VALUE); z != BAD_SET_VALUE;
         z = GetNextMember(State.Zones, z)) {
      // A zone that is not ordered keeps 1 in all directions, as its first two sizes are points
      // and elements rather than indices. With FE zones alone, all rows and headings are disabled.
      std::array<int32_t, 3> max{1, 1, 1};
      if (GetZoneType(data, z) == ZoneType_Ordered)
        GetZoneIndicies(data, z, &max[0], &max[1], &max[2]);
      for (int d = 0; d < 3; d++)
        State.IndexMax[d] = std::max(State.IndexMax[d], max[d]);
    }
  Boolean_t any = false;
  for (int d = 0; d < 3; d++) {
    const Boolean_t on = State.IndexMax[d] > 1;
    any = any || on;
    DlgSetSensitivity(C(RowLabels[d]), on);
    for (int field : Fields[d])
      DlgSetSensitivity(C(field), on);
    IndexRange_t &range = State.Range[d];
    // One value that no longer fits resets the whole direction, since the other two were chosen
    // along with it. A stored start of 12 is dropped when the limit falls to 10; the other
    // directions keep their ranges.
    if (!Fits(range.Start, State.IndexMax[d]) || !Fits(range.End, State.IndexMax[d]) ||
        !Fits(range.Skip, State.IndexMax[d])) {
      range = {0, -1, 0};
      ShowRange(d);
    }
  }
  for (int heading : Headings)
    DlgSetSensitivity(C(heading), any);
}

// Makes State.Zones match the lines selected in the list. The set is emptied and reused, and
// allocated only if there is none; if that fails, the ranges are left alone.
void ReadAlterZoneSelection() {
  if (!State.Zones)
    State.Zones = AllocSet(true);
  if (!State.Zones)
    return;
  ClearSet(State.Zones);
  for (int32_t zone : SelectedListMembers(C(ZoneList), DataSetZones()))
    AddToSet(State.Zones, zone, true);
  UpdateIndexRangeControls();
}

// Replaces the selection instead of adding to it; an empty vector leaves nothing selected.
// State.Zones is not touched, so the caller has to follow with ReadAlterZoneSelection.
void SelectLines(const std::vector<int32_t> &Lines) {
  DlgListDeselectAllItems(C(ZoneList));
  if (!Lines.empty())
    DlgListSetSelectedItems(C(ZoneList), Lines.data(), static_cast<int32_t>(Lines.size()));
}

void SelectAll() {
  std::vector<int32_t> lines(static_cast<size_t>(DlgListGetItemCount(C(ZoneList))));
  for (size_t i = 0; i < lines.size(); i++)
    lines[i] = static_cast<int32_t>(i);
  SelectLines(lines);
}

void SelectActive() {
  std::vector<int32_t> lines;
  const Set_s *zones = DataSetZones();
  const int32_t count = DlgListGetItemCount(C(ZoneList));
  for (int32_t line = 0; zones && CurFrame && line < count; line++) {
    const int32_t zone = GetMemberAtPosition(zones, line);
    if (zone >= 0 && CurFrame->ActiveFieldZones && InSet(CurFrame->ActiveFieldZones, zone))
      lines.push_back(line);
  }
  SelectLines(lines);
}

// Lines start, start + skip, ... of a range the user enters; a skip below
// one is taken as one so that the walk ends.
void SelectRange() {
  int32_t max = DlgListGetItemCount(C(ZoneList));
  // The user's range counts lines from 1 and starts out as the whole list. Cancelling returns
  // before SelectLines, so the old selection stays.
  int32_t range[3] = {1, max, 1};
  if (!DialogEnterRange(false, &max, range))
    return;
  const int32_t end = std::min(range[1], max);
  std::vector<int32_t> lines;
  for (int32_t line : IndexSteps(std::max(range[0], 1), end, range[2]))
    lines.push_back(line - 1);
  SelectLines(lines);
}

void ReadIndexRangeField(int Direction, int Which) {
  const ControlId_t field = C(Fields[Direction][Which]);
  int32_t &stored = Member(State.Range[Direction], Which);
  // The entry goes into a copy, so a value that is refused never reaches the stored range.
  int32_t value = stored;
  const int32_t result = DlgTextFieldGetIndexLimit(field, &value, &IndexInputSpec, true);
  // Text that cannot be read as an index ends the matter here: the stored value stays and the
  // field is not rewritten.
  if (result == ValueEntry_Invalid || result == ValueEntry_OutOfRange)
    return;
  const int32_t max = State.IndexMax[Direction];
  if (Fits(value, max)) {
    stored = value;
  } else {
    char message[64];
    // The letter is picked by direction, so direction 1 with a limit of 10 reads "J-Max is 10 for
    // selected zones".
    std::snprintf(message, sizeof message, "%c-Max is %d for selected zones", "IJK"[Direction],
                  static_cast<int>(max));
    ReportError(message);
  }
  // After a refusal this puts the old value back into the field; after an accepted entry it shows
  // the value in its standard form.
  DlgTextFieldSetIndex(field, stored);
}

void Compute() {
  const std::string text = BoxText();
  // Reading the selection may also reset ranges that no longer fit, so it has to come before the
  // ranges are passed on.
  ReadAlterZoneSelection();
  // Equations can change the data set and so set off the listener. The flag makes
  // UpdateDataAlterDialog return at once; otherwise it would free State.Zones while
  // ExecuteEquationList is using it.
  State.Computing = true;
  if (ExecuteEquationList(text.c_str(), State.Zones, State.Range[0], State.Range[1], State.Range[2],
                          State.DataType))
    ShowMessageBox("Data alteration successful", MessageBox_Information);
  State.Computing = false;
  // Makes up for the updates held back during the run, and keeps the user's zones and data type.
  UpdateDataAlterDialog(false, false);
}

// Deletes every colon and the rest of its line.
void RemoveEquationModifiers() {
  std::string text = BoxText();
  Boolean_t removed = false;
  // The search goes on from where the colon stood, which after the erase is a line break or the
  // end of the text. "A=B:C" followed by "D=E" becomes "A=B" and "D=E", the line break being kept.
  for (size_t colon = text.find(':'); colon != std::string::npos; colon = text.find(':', colon)) {
    const size_t end = text.find('\n', colon);
    text.erase(colon, end == std::string::npos ? std::string::npos : end - colon);
    removed = true;
  }
  if (removed)
    DlgMultiLineSetString(C(Box), text.c_str());
}

win::HWND DialogWindow() {
  return DlgIdToWindow(C());
}

void LoadEquations() {
  std::string name = State.LastFileName;
  // A file that fails to load brings the file dialog up again, until a load succeeds or the user
  // cancels. The name is remembered before the attempt, so the dialog offers the failed one for
  // correction.
  while (DialogGetFileName(FileDialog_Read, &name, "Load Equation File", State.LastFileName.c_str(),
                           "Equation Files", "*.eqn", DialogWindow(), 1201)) {
    State.LastFileName = name;
    if (LoadEquationFile(name.c_str()))
      return;
  }
}

void SaveEquations() {
  std::string name = State.LastFileName;
  while (DialogGetFileName(FileDialog_Write, &name, "Save Equation File",
                           State.LastFileName.c_str(), "Equation Files", "*.eqn", DialogWindow(),
                           1202)) {
    State.LastFileName = name;
    // Box and selection are read for each attempt, so the file gets what the dialog shows at that
    // moment, along with the ranges and data type.
    const std::string text = BoxText();
    ReadAlterZoneSelection();
    if (SaveEquationFile(name.c_str(), text.c_str(), State.Zones, State.Range[0], State.Range[1],
                         State.Range[2], State.DataType))
      return;
  }
}

void ShowDataType() {
  DlgOptionMenuSet(C(DataTypeList), State.DataType == AutoDataType ? 0 : State.DataType);
}

// The equation files see the box while the dialog is up.
void InstallBoxAsEquationField() {
  // Each service asks at the time of the call whether the dialog is up, and otherwise passes the
  // call to StandIn. Opening and closing the dialog therefore needs no new installation.
  EquationFieldServices_s box;
  box.GetText = [] { return DlgIsUp(C()) ? BoxText() : StandIn.GetText(); };
  box.MoveCaretToEnd = [] {
    if (DlgIsUp(C()))
      DlgTextScrollToEnd(C(Box));
    else
      StandIn.MoveCaretToEnd();
  };
  box.InsertAtCaret = [](const char *Text) {
    if (DlgIsUp(C()))
      DlgMultiLineAppendString(C(Box), Text);
    else
      StandIn.InsertAtCaret(Text);
  };
  box.IsEmpty = [] { return DlgIsUp(C()) ? DlgTextFieldIsEmpty(C(Box)) : StandIn.IsEmpty(); };
  // Keeps the services that were in place before. This must run once only: a second run would
  // store the box's own services in StandIn, and a call with the dialog closed would then call
  // itself without end.
  StandIn = InstallEquationFieldServices(box);
}

class CQZDataAlterDialog : public CQZPatternDialog {
public:
  explicit CQZDataAlterDialog(DialogStart_s Start)
      : CQZPatternDialog(AlterNumber, Start, DataAlterDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    for (const auto &row : Fields)
      for (int id : row) {
        // Each edit is allocated on its own so that its address stays the same when the vector
        // grows, as a subclassed window is tied to its object.
        m_edits.push_back(std::make_unique<CQZEdit>());
        if (!m_edits.back()->SubclassDlgItem(id, m_hWnd))
          return false;
      }
    return true;
  }

private:
  // Buttons, the data type menu and the nine range fields are wired here. The zone list is missing
  // on purpose of the base pattern's scope, and CQZDataAlterWindow adds it.
  static std::vector<ControlEvent_s> Events() {
    std::vector<ControlEvent_s> events{{InfoButton, ControlEvent_s::Clicked, InfoEvent},
                                       {RemoveButton, ControlEvent_s::Clicked, RemoveEvent},
                                       {LoadButton, ControlEvent_s::Clicked, LoadEvent},
                                       {SaveButton, ControlEvent_s::Clicked, SaveEvent},
                                       {AllButton, ControlEvent_s::Clicked, AllEvent},
                                       {ActiveButton, ControlEvent_s::Clicked, ActiveEvent},
                                       {RangeButton, ControlEvent_s::Clicked, RangeEvent},
                                       {NoneButton, ControlEvent_s::Clicked, NoneEvent},
                                       {ComputeButton, ControlEvent_s::Clicked, ComputeEvent},
                                       {DataTypeList, ControlEvent_s::List, DataTypeEvent}};
    for (int d = 0; d < 3; d++)
      for (int f = 0; f < 3; f++)
        events.push_back({Fields[d][f], ControlEvent_s::Commit, FieldEvents[d][f]});
    return events;
  }
  std::vector<std::unique_ptr<CQZEdit>> m_edits;
};

// The list's own selection changes reach the controller here: the pattern
// handles buttons, fields and drop-down lists.
class CQZDataAlterWindow : public CQZDataAlterDialog {
public:
  using CQZDataAlterDialog::CQZDataAlterDialog;

protected:
  // Only selection changes and double clicks of the zone list are taken here; its other
  // notifications and those of the other controls go to the base class.
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    if (win::LOWORD(WParam) == ZoneList) {
      const win::UINT code = win::HIWORD(WParam);
      if (code == win::LBN_SELCHANGE || code == win::LBN_DBLCLK) {
        DataAlterDialogCallback(code == win::LBN_SELCHANGE ? SelectEvent : DoubleClickEvent);
        return true;
      }
    }
    return CQZDataAlterDialog::OnCommand(WParam, LParam);
  }
};

void AddDataAlterResources(win::ResourceTable *Table) {
  using win::DialogItem;
  constexpr win::DWORD Push = win::BS_PUSHBUTTON | win::WS_TABSTOP;
  constexpr win::DWORD Field = win::WS_TABSTOP | win::WS_BORDER | win::ES_AUTOHSCROLL;
  win::DialogTemplate t = PopupDialogFrame("Specify Equations", 320, 262);
  t.Items = {
      DialogItem(1637, "Static", "&Equation(s)", win::SS_LEFT, 6, 4, 100, 9),
      DialogItem(Box, "Edit", "",
                 win::ES_MULTILINE | win::ES_WANTRETURN | win::ES_AUTOVSCROLL | win::WS_VSCROLL |
                     win::WS_BORDER | win::WS_TABSTOP,
                 6, 14, 242, 70),
      DialogItem(InfoButton, "Button", "Dataset Info...", Push, 254, 14, 62, 14),
      DialogItem(RemoveButton, "Button", "&Remove <>'s", Push, 254, 32, 62, 14),
      DialogItem(LoadButton, "Button", "Load Equations...", Push, 254, 50, 62, 14),
      DialogItem(SaveButton, "Button", "Save Equations...", Push, 254, 68, 62, 14),
      DialogItem(1643, "Button", "Default Equation Modifiers", win::BS_GROUPBOX, 6, 90, 308, 144),
      DialogItem(1644, "Static", "&Zones to Alter", win::SS_LEFT, 12, 102, 100, 9),
      DialogItem(ZoneList, "ListBox", "",
                 win::LBS_MULTIPLESEL | win::LBS_NOTIFY | win::WS_VSCROLL | win::WS_BORDER |
                     win::WS_TABSTOP,
                 12, 112, 130, 96),
      DialogItem(AllButton, "Button", "All", Push, 12, 212, 30, 14),
      DialogItem(ActiveButton, "Button", "Active", Push, 45, 212, 30, 14),
      DialogItem(RangeButton, "Button", "Range", Push, 78, 212, 30, 14),
      DialogItem(NoneButton, "Button", "None", Push, 111, 212, 30, 14),
      DialogItem(Headings[0], "Static", "Index Ranges", win::SS_LEFT, 150, 102, 100, 9),
      DialogItem(Headings[1], "Static", "Start", win::SS_CENTER, 190, 114, 38, 9),
      DialogItem(Headings[2], "Static", "End", win::SS_CENTER, 232, 114, 38, 9),
      DialogItem(Headings[3], "Static", "Skip", win::SS_CENTER, 274, 114, 38, 9)};
  const char *const rows[] = {"&I-Index", "&J-Index", "&K-Index"};
  for (int d = 0; d < 3; d++) {
    // The rows lie 16 units apart, at 126, 142 and 158, and the columns 42 apart, at 190, 232 and
    // 274. The columns have to match the positions of the Start, End and Skip headings above.
    const int y = 126 + 16 * d;
    t.Items.push_back(
        DialogItem(RowLabels[d], "Static", rows[d], win::SS_RIGHT, 148, y + 2, 38, 9));
    for (int f = 0; f < 3; f++)
      t.Items.push_back(DialogItem(Fields[d][f], "Edit", "", Field, 190 + 42 * f, y, 38, 12));
  }
  t.Items.push_back(
      DialogItem(1667, "Static", "New Var &Data Type", win::SS_LEFT, 150, 184, 70, 9));
  // For a drop-down list the height of 90 covers the opened list as well, not just the closed box.
  t.Items.push_back(DialogItem(DataTypeList, "ComboBox", "",
                               win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP, 222, 182,
                               86, 90));
  const int y = t.Cy - 20;
  t.Items.push_back(DialogItem(ComputeButton, "Button", "Compute",
                               win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 6, y, 56, 14));
  t.Items.push_back(DialogItem(win::IDOK, "Button", "Close", Push, t.Cx - 124, y, 56, 14));
  t.Items.push_back(DialogItem(HelpButtonControl, "Button", "Help", Push, t.Cx - 62, y, 56, 14));
  Table->Dialogs[1636] = t;
}

} // namespace

Boolean_t LaunchDataAlterDialog() {
  // The result comes from asking whether the dialog is up afterwards, so it is also TRUE when the
  // dialog was open already.
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), C(),
            LaunchPatternDialog<CQZDataAlterWindow>, DialogMode_Modeless);
  return DlgIsUp(C());
}

void DropDataAlterDialog() {
  // Without this test, dropping a closed dialog would overwrite the saved text with whatever a
  // missing box returns.
  if (!DlgIsUp(C()))
    return;
  RemoveStateChangeListener(DataAlterDialogListener);
  // Has to come before DlgDrop, because the text lives in the edit control and goes with it.
  State.SavedText = BoxText();
  State.HasSavedText = true;
  DeallocSet(&State.Zones);
  DlgDrop(C());
}

// Init is the first fill and also restores the saved text and the default ranges. Reset sets the
// data type to Auto and selects all zones. With neither, as after a zone is renamed, the list is
// refilled and the selection kept.
void UpdateDataAlterDialog(Boolean_t Init, Boolean_t Reset) {
  if (State.Computing || !DlgExists(C()) || (!Init && !DlgIsUp(C())))
    return;
  if (Init && State.HasSavedText)
    DlgMultiLineSetString(C(Box), State.SavedText.c_str());
  if (Init || Reset)
    State.DataType = AutoDataType;
  if (Init)
    State.Range = {{{0, -1, 0}, {0, -1, 0}, {0, -1, 0}}};
  DeallocSet(&State.Zones);
  State.Zones = AllocSet(true);
  if (State.Zones && DataSetZones())
    CopySet(State.Zones, DataSetZones(), true);
  ShowDataType();
  // Shows the ranges as stored; the final ReadAlterZoneSelection then resets and shows again those
  // that do not fit the selected zones.
  for (int d = 0; d < 3; d++)
    ShowRange(d);
  FillZoneOrVarList(C(), C(ZoneList), DataSetZones(), true, !Init && !Reset);
  if (Init || Reset)
    SelectAll();
  // Must be last, as it reads the list just filled and selected. It replaces the full set of zones
  // copied above with the lines really selected.
  ReadAlterZoneSelection();
}

void DataAlterDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  for (int d = 0; d < 3; d++)
    for (int f = 0; f < 3; f++)
      if (Event == FieldEvents[d][f]) {
        ReadIndexRangeField(d, f);
        return;
      }
  // The menu position is added to the base code: 52192 is position 2, Double, and 52190 is
  // position 0, stored as AutoDataType.
  if (Event >= DataTypeEvent && Event <= DataTypeEvent + 6) {
    const int32_t position = Event - DataTypeEvent;
    State.DataType = position >= 1 && position <= 6 ? position : AutoDataType;
    return;
  }
  switch (Event) {
  case DialogEvent_Init:
    AddStateChangeListener(DataAlterDialogListener);
    // The menu needs its entries before the update below, which selects one of them by position.
    for (const char *name : DataTypeNames)
      DlgOptionMenuAppendItem(C(DataTypeList), name);
    UpdateDataAlterDialog(true, true);
    break;
  case DialogEvent_Close:
    DropDataAlterDialog();
    break;
  case ComputeEvent:
    Compute();
    break;
  case RemoveEvent:
    RemoveEquationModifiers();
    break;
  case LoadEvent:
    LoadEquations();
    break;
  case SaveEvent:
    SaveEquations();
    break;
  case InfoEvent:
    // The other dialog is looked up by number at the time of the click, so this code does not
    // depend on its class. If no launcher is registered, the user is told so.
    if (DialogLauncher_pf launcher = FindDialogLauncher(DataSetInfoNumber))
      DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), MakeControlId(DataSetInfoNumber, 0, 0),
                launcher, DialogMode_Modeless);
    else
      ReportDialogNotAvailable("Dataset Information");
    break;
  case AllEvent:
    // The selection helpers change only the list. The read that follows each of them brings
    // State.Zones and the range fields up to date.
    SelectAll();
    ReadAlterZoneSelection();
    break;
  case ActiveEvent:
    SelectActive();
    ReadAlterZoneSelection();
    break;
  case RangeEvent:
    SelectRange();
    ReadAlterZoneSelection();
    break;
  case NoneEvent:
    DlgListDeselectAllItems(C(ZoneList));
    ReadAlterZoneSelection();
    break;
  case SelectEvent:
  case DoubleClickEvent:
    ReadAlterZoneSelection();
    break;
  // Typing in the box needs no handling, because the text is fetched when an operation wants it.
  case BoxEvent:
  default:
    break;
  }
}

void DataAlterDialogListener(StateChange_e Code, ArbParam_t CallData) {
  if (Code == StateChange_Quitting || (CurFrame && CurFrame->FrameMode == Frame_Sketch)) {
    DropDataAlterDialog();
    return;
  }
  // A changed data set or set of zones in use makes the old selection meaningless, so the dialog
  // is reset. A new zone name changes only the list's text, so the selection is kept.
  if (IsDataStructureChange(Code) || Code == StateChange_XYMapAssignment ||
      (Code == StateChange_Style && (CallData == 325 || CallData == 327 || CallData == 337)))
    UpdateDataAlterDialog(false, true);
  else if (Code == StateChange_ZoneNameChanged)
    UpdateDataAlterDialog(false, false);
}

void InstallDataAlterDialog() {
  AddEngineResourceAdder(AddDataAlterResources);
  RegisterDialogLauncher(AlterNumber, LaunchPatternDialog<CQZDataAlterWindow>);
  RegisterDialogKindEntries(DialogKind_Equation,
                            {[] { LaunchDataAlterDialog(); }, DropDataAlterDialog});
  InstallBoxAsEquationField();
}

void ResetDataAlterDialog() {
  // State holds the set as a plain pointer, so assigning a fresh state without freeing it first
  // would leak it.
  DeallocSet(&State.Zones);
  State = AlterState_s{};
}
