// The Macro Variables dialog (106): six watched variables by name, the
// counters and end values of the three outermost running loops, and the
// first eight parameters of the call level the Macro Viewer shows. Its
// fields commit when left; the viewer and the interpreter refresh it.
#include "engine/dialogs/macro/MacroViewer.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/pattern/TemplateFrame.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroVariables.h"
#include "engine/macro/SetValueInterface.h"
#include "engine/macro/ValueScan.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <strings.h>

namespace {

constexpr int32_t VariablesNumber = 106;
constexpr int WatchRows = 6, LoopRows = 3, ParameterRows = 8;
// Watch names take ids 3086 to 3091 and their values 3093 to 3098; the id between the two runs,
// 3092, is a caption. Row counts and first ids have to change together, or the runs collide.
constexpr int FirstWatchName = 3086, FirstWatchValue = 3093;
constexpr int FirstLoopValue = 3104, FirstLoopEnd = 3108;
constexpr int FirstParameter = 3113; // every second id
// Loop events step by one, watch and parameter events by two. HandleCommit tells the groups apart
// by range, so a group must end before the next begins: the last watch name event is 29046 + 2 * 5
// = 29056, below 29058.
constexpr int32_t FirstLoopValueEvent = 29040, FirstLoopEndEvent = 29043;
constexpr int32_t FirstWatchNameEvent = 29046, FirstWatchValueEvent = 29058;
constexpr int32_t FirstParameterEvent = 29070;
constexpr size_t WatchNameLength = 31;
const char *const Undefined = "<Undefined>";

// The watch names as typed, kept outside the dialog so that they outlive its window and can be put
// back when it opens again.
std::array<std::string, WatchRows> WatchNames;

const InputSpec LoopSpec = MacroCountSpec(0);

ControlId_t VarControl(int Control = 0) {
  return MakeControlId(VariablesNumber, 0, static_cast<uint32_t>(Control));
}

Boolean_t DialogUp() {
  return DlgIsUp(VarControl());
}

// Force skips the test that the dialog is up, for the refresh made during Init, but the dialog
// must still exist.
Boolean_t Refreshable(Boolean_t Force) {
  return DlgExists(VarControl()) && (Force || DialogUp());
}

// Takes ownership of the text DlgGetText returns, and gives an empty string when it returns null.
std::string VariableFieldText(int Control) {
  UniqueHeapString text(DlgGetText(VarControl(Control)));
  return text ? text.get() : "";
}

// The name of a watch field as the variables are named: upper case,
// trimmed, cut to 31 characters.
std::string WatchedName(int Control) {
  // The first cut leaves up to 62 characters, so blanks in front of a name do not use up its 31
  // characters before they are trimmed.
  std::string name = VariableFieldText(Control).substr(0, 2 * WatchNameLength);
  name.push_back('\0');
  UpperCaseString(name.data());
  TrimAndTruncate(name.data(), WatchNameLength);
  // Going through c_str() ends the result at the first terminator. Without that the byte pushed
  // above would count in its length, and an empty field would not give an empty name.
  return name.c_str();
}

// Returns the Undefined marker when the lookup fails or gives no text; AssignWatchedMacroVariable
// compares with that marker to learn whether the name is known.
std::string ValueOf(const std::string &Name) {
  char *value = nullptr;
  if (!GetMacroVariableText(Name.c_str(), &value, 0, "", nullptr, 0, false) || !value)
    return Undefined;
  // The text is copied first because the buffer belongs to this function, which has to free it.
  std::string text = value;
  std::free(value);
  return text;
}

// Follows the viewer's level offset, so the parameters shown belong to the level on display there.
// With current level 3 and offset -1 this is level 2; a negative current level counts as 0, and
// the clamp keeps the index within the level table.
MacroCallLevel_s &ViewedLevel() {
  const int32_t level = std::max<int32_t>(CurrentMacroCallLevel, 0) + MacroViewLevelOffset;
  return GetMacroCallLevel(std::clamp<int32_t>(level, 0, NumMacroCallLevels - 1));
}

void ShowMacroLoopRow(int Row) {
  const ControlId_t value = VarControl(FirstLoopValue + Row), end = VarControl(FirstLoopEnd + Row);
  // The depth is compared as the index of the last row in use: at depth 1, rows 0 and 1 are filled
  // and row 2 is cleared.
  if (GetMacroLoopDepth() < Row) {
    DlgClearText(value);
    DlgClearText(end);
    return;
  }
  const MacroLoopEntry_s &loop = GetMacroLoop(Row);
  DlgTextFieldSetValue(value, &LoopSpec, loop.Counter, nullptr);
  DlgTextFieldSetValue(end, &LoopSpec, loop.Count, nullptr);
}

void SetMacroLoopValueFromField(int Row, Boolean_t End) {
  const ControlId_t field = VarControl((End ? FirstLoopEnd : FirstLoopValue) + Row);
  // A field left empty changes nothing, and the early return also skips the refresh.
  if (DlgTextFieldIsEmpty(field))
    return;
  if (GetMacroLoopDepth() < Row) {
    DlgClearText(field);
  } else {
    MacroLoopEntry_s &loop = GetMacroLoop(Row);
    // Starts from the stored number and is written back only when the field parses, so rejected
    // input leaves the loop as it was.
    int32_t value = End ? loop.Count : loop.Counter;
    const auto code =
        static_cast<SetValueReturnCode_e>(DlgTextFieldGetInt(field, &value, &LoopSpec, true));
    if (SetValueSucceeded(code))
      (End ? loop.Count : loop.Counter) = value;
  }
  // Shows the stored numbers again, which also replaces text that was rejected.
  UpdateMacroVariablesDialog(false);
}

// Works from the name in the field, not from WatchNames, and stores that name on the way. An empty
// name field therefore also wipes the remembered name.
void UpdateMacroWatchRow(int Row) {
  const ControlId_t value = VarControl(FirstWatchValue + Row);
  const std::string typed = VariableFieldText(FirstWatchName + Row);
  if (typed.empty()) {
    WatchNames[Row].clear();
    DlgClearText(value);
    return;
  }
  // The remembered name keeps the user's spelling; the upper-case form is made just for the
  // lookup.
  WatchNames[Row] = typed.substr(0, WatchNameLength);
  DlgTextFieldSetString(value, ValueOf(WatchedName(FirstWatchName + Row)).c_str());
}

// The order of the cases matters: an existing macro variable is assigned, a name starting with $
// shows the environment, a name with some other value shows that value, and the rest is undefined.
// Only the first case stores what was typed.
void AssignWatchedMacroVariable(int Row) {
  const ControlId_t value = VarControl(FirstWatchValue + Row);
  const std::string name = WatchedName(FirstWatchName + Row);
  if (name.empty()) {
    DlgClearText(value);
  } else if (FindMacroVariable(name.c_str()) >= 0) {
    // An emptied value field is not an assignment; the refresh at the end puts the variable's
    // value back.
    if (!DlgTextFieldIsEmpty(value))
      SetMacroVariable(name.c_str(), VariableFieldText(FirstWatchValue + Row).c_str(), false);
  } else if (name[0] == '$') {
    // Skips the $ sign. The name is already in upper case, so $path looks up PATH.
    const char *environment = std::getenv(name.c_str() + 1);
    DlgTextFieldSetString(value, environment ? environment : Undefined);
  } else if (const std::string shown = ValueOf(name); shown != Undefined) {
    DlgTextFieldSetString(value, shown.c_str()); // an intrinsic variable
  } else {
    // Leaving the field empty or still showing the marker is no attempt to assign, so only other
    // text is reported.
    const std::string typed = VariableFieldText(FirstWatchValue + Row);
    if (!typed.empty() && strcasecmp(typed.c_str(), Undefined) != 0)
      ReportError("Not allowed to assign a value to an undefined variable.");
    DlgTextFieldSetString(value, Undefined);
  }
  // Refreshes the other rows too, since several may watch the variable just changed.
  UpdateMacroVariablesDialog(false);
}

// A row beyond the level's parameter count is cleared, as is one whose parameter has no text: with
// three parameters, rows 0 to 2 can show text and rows 3 to 7 are blank.
void ShowMacroParameterRow(int Index) {
  const ControlId_t field = VarControl(FirstParameter + 2 * Index);
  const MacroCallLevel_s &level = ViewedLevel();
  if (MainMacroCommands && Index < level.ParameterCount && level.Parameters[Index])
    DlgTextFieldSetString(field, level.Parameters[Index].get());
  else
    DlgClearText(field);
}

void AssignMacroParameterFromField(int Index) {
  const ControlId_t field = VarControl(FirstParameter + 2 * Index);
  if (MainMacroCommands && !DlgTextFieldIsEmpty(field)) {
    MacroCallLevel_s &level = ViewedLevel();
    // Existing parameters can be replaced but none added; a higher row is reported and its field
    // cleared.
    if (Index < level.ParameterCount) {
      // The level owns its parameter text, so it gets a heap copy of the temporary field string,
      // and reset releases the previous text.
      level.Parameters[Index].reset(strdup(VariableFieldText(FirstParameter + 2 * Index).c_str()));
    } else {
      char message[80];
      std::snprintf(message, sizeof message, "Current Function Call only has %d Parameters",
                    static_cast<int>(level.ParameterCount));
      ReportError(message);
      DlgClearText(field);
    }
  }
  UpdateMacroVariablesDialog(false);
}

// Turns an event number back into a row. Event 29050 lies in the watch name range and gives (29050
// - 29046) / 2 = row 2. Numbers outside the ranges are ignored.
void HandleCommit(int32_t Event) {
  if (Event >= FirstLoopValueEvent && Event < FirstLoopEndEvent)
    SetMacroLoopValueFromField(Event - FirstLoopValueEvent, false);
  else if (Event >= FirstLoopEndEvent && Event < FirstWatchNameEvent)
    SetMacroLoopValueFromField(Event - FirstLoopEndEvent, true);
  else if (Event >= FirstWatchNameEvent && Event < FirstWatchValueEvent)
    UpdateMacroWatchRow((Event - FirstWatchNameEvent) / 2);
  else if (Event >= FirstWatchValueEvent && Event < FirstParameterEvent)
    AssignWatchedMacroVariable((Event - FirstWatchValueEvent) / 2);
  else if (Event >= FirstParameterEvent && Event < FirstParameterEvent + 2 * ParameterRows)
    AssignMacroParameterFromField((Event - FirstParameterEvent) / 2);
}

// Lists the edit fields to subclass. Each id must also be created in AddMacroVariablesResources,
// because SubclassControls fails on the first one it cannot attach.
std::vector<int> EditIds() {
  std::vector<int> ids;
  for (int i = 0; i < WatchRows; i++)
    ids.insert(ids.end(), {FirstWatchName + i, FirstWatchValue + i});
  for (int i = 0; i < LoopRows; i++)
    ids.insert(ids.end(), {FirstLoopValue + i, FirstLoopEnd + i});
  for (int i = 0; i < ParameterRows; i++)
    ids.push_back(FirstParameter + 2 * i);
  return ids;
}

class CQZMacroVariablesDialog : public CQZPatternDialog {
public:
  explicit CQZMacroVariablesDialog(DialogStart_s Start)
      : CQZPatternDialog(VariablesNumber, Start, MacroVariablesDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    for (int id : EditIds()) {
      // Held by pointer so that a control object keeps its address while the vector grows.
      m_edits.push_back(std::make_unique<CQZEdit>());
      if (!m_edits.back()->SubclassDlgItem(id, m_hWnd))
        return false;
    }
    return true;
  }

private:
  // Static because it is called to build an argument for the base class, before this object's own
  // members exist.
  static std::vector<ControlEvent_s> Events() {
    std::vector<ControlEvent_s> events;
    for (int i = 0; i < LoopRows; i++) {
      events.push_back({FirstLoopValue + i, ControlEvent_s::Commit, FirstLoopValueEvent + i});
      events.push_back({FirstLoopEnd + i, ControlEvent_s::Commit, FirstLoopEndEvent + i});
    }
    for (int i = 0; i < WatchRows; i++) {
      events.push_back({FirstWatchName + i, ControlEvent_s::Commit, FirstWatchNameEvent + 2 * i});
      events.push_back({FirstWatchValue + i, ControlEvent_s::Commit, FirstWatchValueEvent + 2 * i});
    }
    for (int i = 0; i < ParameterRows; i++)
      events.push_back(
          {FirstParameter + 2 * i, ControlEvent_s::Commit, FirstParameterEvent + 2 * i});
    return events;
  }
  std::vector<std::unique_ptr<CQZEdit>> m_edits;
};

void AddMacroVariablesResources(win::ResourceTable *Table) {
  using win::DialogItem;
  constexpr win::DWORD Field = win::WS_TABSTOP | win::WS_BORDER | win::ES_AUTOHSCROLL;
  win::DialogTemplate t = PopupDialogFrame("Macro Variables", 300, 236);
  t.Items = {
      DialogItem(3085, "Static", "User-Defined or Internal Variable", win::SS_LEFT, 8, 4, 130, 9),
      DialogItem(3092, "Static", "Value", win::SS_LEFT, 150, 4, 60, 9)};
  for (int i = 0; i < WatchRows; i++) {
    // Rows are 14 units apart, so the sixth starts at 14 + 14 * 5 = 84 and ends at 96, above the
    // loop captions at 104.
    t.Items.push_back(DialogItem(FirstWatchName + i, "Edit", "", Field, 8, 14 + 14 * i, 136, 12));
    t.Items.push_back(
        DialogItem(FirstWatchValue + i, "Edit", "", Field, 150, 14 + 14 * i, 142, 12));
  }
  t.Items.push_back(DialogItem(3100, "Static", "Value", win::SS_LEFT, 60, 104, 60, 9));
  t.Items.push_back(DialogItem(3107, "Static", "End Value", win::SS_LEFT, 130, 104, 60, 9));
  for (int i = 0; i < LoopRows; i++) {
    const std::string label = "Loop " + std::to_string(i + 1);
    t.Items.push_back(DialogItem(3101 + i, "Static", label, win::SS_RIGHT, 8, 116 + 14 * i, 46, 9));
    t.Items.push_back(DialogItem(FirstLoopValue + i, "Edit", "", Field, 60, 114 + 14 * i, 64, 12));
    t.Items.push_back(DialogItem(FirstLoopEnd + i, "Edit", "", Field, 130, 114 + 14 * i, 64, 12));
  }
  t.Items.push_back(DialogItem(3111, "Static", "Call Stack", win::SS_LEFT, 8, 160, 60, 9));
  for (int i = 0; i < ParameterRows; i++) {
    // Four parameters to a line: index 5 lands at x = 8 + 1 * 72 = 80 and y = 172 + 1 * 14 = 186.
    const int x = 8 + (i % 4) * 72, y = 172 + (i / 4) * 14;
    // A label takes the id just below its field, which is why the parameter fields use every
    // second id.
    t.Items.push_back(DialogItem(FirstParameter + 2 * i - 1, "Static", "P" + std::to_string(i + 1),
                                 win::SS_RIGHT, x, y + 2, 12, 9));
    t.Items.push_back(DialogItem(FirstParameter + 2 * i, "Edit", "", Field, x + 14, y, 54, 12));
  }
  t.Items.push_back(DialogItem(win::IDOK, "Button", "Close",
                               win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 176, 216, 56, 14));
  t.Items.push_back(DialogItem(HelpButtonControl, "Button", "Help",
                               win::BS_PUSHBUTTON | win::WS_TABSTOP, 236, 216, 56, 14));
  Table->Dialogs[3084] = t;
}

} // namespace

// The three list updates repeat the test made here because they can also be called on their own.
void UpdateMacroVariablesDialog(Boolean_t Force) {
  if (!Refreshable(Force))
    return;
  UpdateMacroLoopList(Force);
  UpdateMacroWatchList(Force);
  UpdateMacroParameterList(Force);
}

void UpdateMacroLoopList(Boolean_t Force) {
  if (!Refreshable(Force))
    return;
  for (int row = 0; row < LoopRows; row++)
    ShowMacroLoopRow(row);
}

void UpdateMacroWatchList(Boolean_t Force) {
  if (!Refreshable(Force))
    return;
  // The names must go into the fields before the rows are updated. UpdateMacroWatchRow reads them
  // from there, and a new dialog's blank fields would otherwise erase WatchNames.
  if (Force)
    for (int row = 0; row < WatchRows; row++)
      DlgTextFieldSetString(VarControl(FirstWatchName + row), WatchNames[row].c_str());
  for (int row = 0; row < WatchRows; row++)
    UpdateMacroWatchRow(row);
}

void UpdateMacroParameterList(Boolean_t Force) {
  if (!Refreshable(Force))
    return;
  for (int row = 0; row < ParameterRows; row++)
    ShowMacroParameterRow(row);
}

void MacroVariablesDialogCallback(int32_t Event) {
  if (Event == DialogEvent_Init) {
    // Paired with the removal on Close; DropMacroViewDialog makes the same removal when it takes
    // this dialog down with the viewer.
    AddStateChangeListener(MacroVariablesStateListener);
    UpdateMacroVariablesDialog(true);
  } else if (Event == DialogEvent_Close) {
    RemoveStateChangeListener(MacroVariablesStateListener);
    DlgDrop(VarControl());
  } else {
    HandleCommit(Event);
  }
}

void MacroVariablesStateListener(StateChange_e Code, ArbParam_t) {
  // Stops listening at shutdown without touching the fields.
  if (Code == StateChange_Quitting) {
    RemoveStateChangeListener(MacroVariablesStateListener);
    return;
  }
  UpdateMacroVariablesDialog(false);
}

// The dialog is registered by number, and the viewer's Watch Variables button finds its launcher
// through that number.
void InstallMacroVariablesDialog() {
  AddEngineResourceAdder(AddMacroVariablesResources);
  RegisterDialogLauncher(VariablesNumber, LaunchPatternDialog<CQZMacroVariablesDialog>);
}

void ResetMacroVariablesDialog() {
  for (std::string &name : WatchNames)
    name.clear();
}
