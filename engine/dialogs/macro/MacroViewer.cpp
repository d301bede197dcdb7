// The Macro Viewer's window class and controller. What the viewer shows:
//   no macro loaded   - Watch Variables, Load Macro, Close, Help enabled
//   macro with errors - the same; nothing that runs
//   paused            - everything but Stop (MacroPaused set)
//   running ("Go")    - Stop only (MacroPaused clear)
//   finished          - no current command: Reset, breaks, levels
// The interpreter's "stop before the next command" request is its
// MacroStopRequested; the Stop button is an interrupt button bound to it.
// Lines are found by their 32-bit position in the viewed list, never by a
// command's 16-bit ordinal, which wraps in very long macros.
#include "engine/dialogs/macro/MacroViewer.h"

#include "engine/base/ErrorReport.h"
#include "engine/dialogs/macro/MacroRecording.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/pattern/TemplateFrame.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/GuiErrorReport.h"
#include "engine/gui/Interrupts.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroVariables.h"
#include "engine/macro/SetValueInterface.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// True lists the commands of the viewed level; false shows just its current command with the
// variables expanded.
Boolean_t MacroViewListMode = false;
// Added to the current call level to get the viewed one: 0 is the current level and -1 its caller.
// MoveViewedLevel keeps it from rising above 0.
int32_t MacroViewLevelOffset = 0;
// False only while Go is running the macro; the buttons are enabled from it.
Boolean_t MacroPaused = true;

namespace {

constexpr int32_t ViewerNumber = 107, ViewerVariablesNumber = 106;
// SubclassControls computes the button ids from StepButton, so 3134 to 3138 and 3142 to 3146 must
// stay unbroken runs in this order.
constexpr int ListBox = 3131, ListRadio = 3132, ExpandRadio = 3133, StepButton = 3134,
              StepOverButton = 3135, GoButton = 3136, StopButton = 3137, ResetButton = 3138,
              LevelField = 3140, LevelSpinner = 3141, AddBreakButton = 3142,
              DeleteBreakButton = 3143, DeleteAllButton = 3144, WatchButton = 3145,
              LoadButton = 3146;
// Numbers handed to MacroViewDialogCallback. The selection and level events are raised by the
// window class itself, the others through its event table.
enum ViewerEvent_e : int32_t {
  SelectionChanged = 29000,
  DoubleClicked = 29001,
  StepEvent = 29002,
  StepOverEvent = 29003,
  GoEvent = 29004,
  StopEvent = 29006,
  ResetEvent = 29010,
  LevelUpEvent = 29012,
  LevelDownEvent = 29014,
  AddBreakEvent = 29020,
  DeleteBreakEvent = 29022,
  DeleteAllEvent = 29024,
  WatchEvent = 29026,
  LoadEvent = 29027,
  ListModeEvent = 29028,
  ExpandModeEvent = 29030
};
constexpr size_t LineTextSize = 135;
constexpr int32_t ExpandedTextSize = 12001;

// The command drawn with the current mark, its level's function and the
// generation of the lists it belongs to (a new load frees them).
const MacroCommandNode_s *MarkedCommand = nullptr;
const MacroFunction_s *MarkedFunction = nullptr;
uint32_t MarkedGeneration = 0;

ControlId_t V(int Control = 0) {
  return MakeControlId(ViewerNumber, 0, static_cast<uint32_t>(Control));
}

ControlId_t ViewerMainWindowId() {
  return MakeControlId(MainWindowDialogNumber, 0, 0);
}

Boolean_t MacroLoaded() {
  return MainMacroCommands != nullptr;
}

// Null while the current level number is negative, so callers have to test it; ViewerLevel falls
// back to level 0 instead.
MacroCallLevel_s *CurrentLevel() {
  return CurrentMacroCallLevel >= 0 ? &GetMacroCallLevel(CurrentMacroCallLevel) : nullptr;
}

int32_t ViewedLevelNumber() {
  const int32_t level = std::max<int32_t>(CurrentMacroCallLevel, 0) + MacroViewLevelOffset;
  return std::clamp<int32_t>(level, 0, NumMacroCallLevels - 1);
}

MacroCallLevel_s &ViewerLevel() {
  return GetMacroCallLevel(ViewedLevelNumber());
}

// Level 0 shows the main list, and so does a deeper level that has no function. The result is null
// when no macro is loaded.
MacroCommandNode_s *ViewedCommands() {
  const MacroCallLevel_s &level = ViewerLevel();
  if (ViewedLevelNumber() > 0 && level.Function)
    return level.Function->Commands.get();
  return MainMacroCommands.get();
}

// 1-based position of Node in the list from First; 0 when it is not there.
int32_t PositionIn(const MacroCommandNode_s *First, const MacroCommandNode_s *Node) {
  int32_t position = 1;
  for (const MacroCommandNode_s *n = First; n; n = n->Next.get(), position++)
    if (n == Node)
      return position;
  return 0;
}

// Index counts from 0, as list box rows do, whereas PositionIn counts from 1.
MacroCommandNode_s *CommandAt(MacroCommandNode_s *First, int32_t Index) {
  for (MacroCommandNode_s *n = First; n; n = n->Next.get())
    if (Index-- == 0)
      return n;
  return nullptr;
}

// "%3d:  " and the command on one line; 'B' on the first blank for a
// breakpoint, '>' on the second for the current command of the current
// level or '^' for that of the viewed level.
std::string ViewLine(const MacroCommandNode_s *Node, int32_t Position) {
  char prefix[24];
  std::snprintf(prefix, sizeof prefix, "%3d:  ", static_cast<int>(Position));
  std::string line = prefix;
  // The marks go into the two blanks that end the prefix, counted from its end because the number
  // may be wider than three digits. Position 7 puts them at offsets 4 and 5, position 1000 at 5
  // and 6.
  const size_t marks = line.size() - 2;
  char text[LineTextSize] = "";
  UncompressMacroCommand(Node->Text.get(), text, sizeof text, nullptr, false);
  line += text;
  if (Node->Breakpoint)
    line[marks] = 'B';
  // The current level is tested first, so its command gets '>' even when the viewed level is the
  // same one.
  const MacroCallLevel_s *current = CurrentLevel();
  if (current && Node == current->CurrentCommand)
    line[marks + 1] = '>';
  else if (Node == ViewerLevel().CurrentCommand)
    line[marks + 1] = '^';
  return line;
}

// Does nothing when the command is not in the list on display, where its position comes out as 0.
void RedrawViewLine(const MacroCommandNode_s *Node) {
  if (const int32_t position = PositionIn(ViewedCommands(), Node))
    DlgListReplaceItem(V(ListBox), position - 1, ViewLine(Node, position).c_str());
}

void ShowMacroViewLevelName() {
  const MacroCallLevel_s &level = ViewerLevel();
  const char *name = "MAIN";
  if (MacroLoaded() && ViewedLevelNumber() > 0 && level.Function && level.Function->Name)
    name = level.Function->Name.get();
  DlgTextFieldSetString(V(LevelField), name);
}

// Clearing the command is enough to make the next list update rebuild the listing instead of
// moving the mark.
void ForgetMark() {
  MarkedCommand = nullptr;
  MarkedFunction = nullptr;
}

void ScrollToViewedCommand() {
  // With no current command, or one outside the viewed list, the position is 0 and the list goes
  // to its top.
  const int32_t line = PositionIn(ViewedCommands(), ViewerLevel().CurrentCommand);
  if (line == 0) {
    DlgListSetTopIndex(V(ListBox), 0);
    return;
  }
  // Made 1-based to compare with line; a command already visible leaves the scroll position alone.
  const int32_t top = DlgListGetTopIndex(V(ListBox)) + 1;
  const int32_t visible = std::max<int32_t>(DlgListGetVisibleCount(V(ListBox)), 1);
  if (line >= top && line < top + visible)
    return;
  const int32_t first = visible / 2 < line ? line - visible / 2 : 1;
  DlgListSetTopIndex(V(ListBox), first - 1);
}

void UpdateMacroViewListMode(Boolean_t Force) {
  if (!MacroLoaded()) {
    DlgListDeleteAllItems(V(ListBox));
    return;
  }
  const MacroCallLevel_s *current = CurrentLevel();
  // The mark can move without a rebuild only if the list box still holds the same lines: same
  // load, same function, and the current level in view. The generation test matters because a new
  // load frees the commands MarkedCommand points to.
  const Boolean_t markMoves = MacroViewLevelOffset == 0 && !LastMacroLoadFailed && current &&
                              current->CurrentCommand && MarkedCommand &&
                              MarkedGeneration == MacroListGeneration &&
                              current->Function == MarkedFunction;
  if (markMoves) {
    // ViewLine takes its marks from the interpreter's current command, so redrawing the old line
    // removes its '>' and redrawing the new one adds it.
    const MacroCommandNode_s *old = MarkedCommand;
    MarkedCommand = current->CurrentCommand;
    RedrawViewLine(old);
    RedrawViewLine(MarkedCommand);
  } else {
    UpdateMacroViewListing(false, Force);
  }
  ScrollToViewedCommand();
}

// Replaces the list with the expanded current command. When there is no such command or the
// expansion fails, it returns before clearing, so the earlier lines stay.
void ShowMacroViewExpandedCommand() {
  if (!MacroLoaded()) {
    DlgListDeleteAllItems(V(ListBox));
    return;
  }
  MacroCallLevel_s &level = ViewerLevel();
  const MacroCommandNode_s *node = level.CurrentCommand;
  if (!node)
    return;
  // Borrowed pointers to text the level owns, valid for the call below; unset parameters are null.
  const char *parameters[MaxMacroFunctionParams];
  for (int32_t p = 0; p < MaxMacroFunctionParams; p++)
    parameters[p] = level.Parameters[p].get();
  auto expanded = std::make_unique<char[]>(MaxExpandedCommandLength + 1);
  if (!ExpandMacroVariables(node->Text.get(), node->LineNumber, parameters, level.ParameterCount,
                            expanded.get()))
    return;
  DlgListDeleteAllItems(V(ListBox));
  char prefix[24];
  std::snprintf(prefix, sizeof prefix,
                "%3d: ", static_cast<int>(PositionIn(ViewedCommands(), node)));
  std::vector<char> text(ExpandedTextSize);
  UncompressMacroCommand(expanded.get(), text.data(), ExpandedTextSize, prefix, true);
  std::string all = text.data();
  size_t start = 0;
  // Splits the text at newlines. A blank line in the middle is kept as a row, but a newline at the
  // very end adds none: a, newline, newline, b, newline gives the three rows a, blank, b.
  while (start <= all.size()) {
    const size_t end = all.find('\n', start);
    const std::string line = all.substr(start, end == std::string::npos ? end : end - start);
    if (!line.empty() || end != std::string::npos)
      DlgListAppendItem(V(ListBox), line.c_str());
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
  ShowMacroViewLevelName();
}

// The command of the viewed level at the selected line; none in Expand
// Commands, where the lines are not commands.
MacroCommandNode_s *SelectedCommand() {
  if (!MacroViewListMode)
    return nullptr;
  // A negative index means nothing is selected.
  const int32_t selected = DlgListGetSelectedItem(V(ListBox));
  return selected >= 0 ? CommandAt(ViewedCommands(), selected) : nullptr;
}

// Computes the states from scratch, so it must run again after a change to the pause flag, the
// selection, a breakpoint or the current command.
void UpdateMacroViewButtons() {
  const MacroCallLevel_s *current = CurrentLevel();
  const Boolean_t H = MacroLoaded();
  // False once the main macro has finished: there is then neither a current command nor a function
  // at the current level.
  const Boolean_t A = current && (current->CurrentCommand || current->Function);
  const Boolean_t E = LastMacroLoadFailed;
  const Boolean_t P = MacroPaused;
  const MacroCommandNode_s *selected = H ? SelectedCommand() : nullptr;
  const Boolean_t S = selected != nullptr;
  const Boolean_t B = S && selected->Breakpoint;
  for (int id : {ListRadio, ExpandRadio})
    DlgSetSensitivity(V(id), H && A && P);
  for (int id : {StepButton, StepOverButton, GoButton})
    DlgSetSensitivity(V(id), H && A && !E && P);
  // The one control that needs MacroPaused clear, so it and the other buttons are not enabled
  // together.
  DlgSetSensitivity(V(StopButton), H && A && !E && !P);
  for (int id : {ResetButton, LevelSpinner, DeleteAllButton})
    DlgSetSensitivity(V(id), H && !E && P);
  // Add and Delete Break exclude each other: both need a selected command, one without a
  // breakpoint and one with it.
  DlgSetSensitivity(V(AddBreakButton), H && !E && S && !B && P);
  DlgSetSensitivity(V(DeleteBreakButton), H && !E && S && B && P);
  // These depend on nothing but the pause, so they work with no macro loaded and are blocked while
  // one runs.
  for (int id : {WatchButton, LoadButton, int(win::IDOK), HelpButtonControl})
    DlgSetSensitivity(V(id), P);
  const ControlId_t variables = MakeControlId(ViewerVariablesNumber, 0, 0);
  if (DlgIsUp(variables)) {
    // The variables dialog's Close and Help follow the same pause rule while that dialog is up.
    DlgSetSensitivity(MakeControlId(ViewerVariablesNumber, 0, win::IDOK), P);
    DlgSetSensitivity(MakeControlId(ViewerVariablesNumber, 0, HelpButtonControl), P);
  }
}

void ReturnMacroViewToCurrentLevel() {
  if (MacroViewLevelOffset == 0)
    return;
  MacroViewLevelOffset = 0;
  // Needed before a normal update: with the offset back at 0 that update may just move the mark,
  // and would leave the other level's lines in the list.
  if (MacroViewListMode)
    UpdateMacroViewListing(false, false);
}

// Redraw should be set only for the list on display; the flags are cleared either way.
void ClearBreaks(MacroCommandNode_s *First, Boolean_t Redraw) {
  for (MacroCommandNode_s *n = First; n; n = n->Next.get()) {
    n->Breakpoint = false;
    if (Redraw)
      RedrawViewLine(n);
  }
}

// Selected limits the change to the selected command and applies Set. Otherwise Set is not used,
// and the breakpoints of the main list and of every function are cleared.
void SetMacroBreakpoints(Boolean_t Selected, Boolean_t Set) {
  if (!MacroLoaded())
    return;
  if (Selected) {
    if (MacroCommandNode_s *node = SelectedCommand()) {
      node->Breakpoint = Set;
      RedrawViewLine(node);
    }
  } else {
    const Boolean_t listing = MacroViewListMode;
    ClearBreaks(MainMacroCommands.get(), listing && ViewedLevelNumber() == 0);
    // A function's lines are redrawn only when the viewed level is a call of that function.
    for (MacroFunction_s *f = MacroFunctions.get(); f; f = f->Next.get())
      ClearBreaks(f->Commands.get(),
                  listing && ViewedLevelNumber() > 0 && ViewerLevel().Function == f);
  }
  // Needed because a changed breakpoint swaps which of Add Break and Delete Break applies.
  UpdateMacroViewButtons();
}

void RunFromViewer(Boolean_t StepOver) {
  // Drops a stop request left from earlier, which would otherwise halt this run before its
  // command.
  MacroStopRequested = false;
  RunMacroCommands(false, MacroPaused, StepOver, false);
  // The step may have entered or left a function, so the view goes back to the current level
  // before it is redrawn.
  ReturnMacroViewToCurrentLevel();
  UpdateMacroViewDialog(false);
}

void Go() {
  MacroStopRequested = false;
  ReturnMacroViewToCurrentLevel();
  // Must be cleared before the buttons are updated, so that Stop is enabled and the rest are
  // disabled for the length of the run.
  MacroPaused = false;
  UpdateMacroViewButtons();
  RunMacroCommands(false, false, false, false);
  // Set again once the run has returned, and before the update that enables the buttons from it.
  MacroPaused = true;
  UpdateMacroViewDialog(false);
}

void ResetMacro() {
  if (!AskAreYouSure("reset the macro?"))
    return;
  // Raised, where Step and Go clear it, so that the interpreter stops before a command instead of
  // playing on from the start.
  MacroStopRequested = true;
  RunMacroCommands(true, false, false, false);
  UpdateMacroViewDialog(false);
}

// Up or down a call level; FALSE, reported, when there is none.
Boolean_t MoveViewedLevel(Boolean_t Up) {
  // Not clamped, unlike ViewedLevelNumber, so the ends can be detected. From current level 3,
  // three moves up reach level 0 with offset -3, and a fourth is reported.
  const int32_t viewed = std::max<int32_t>(CurrentMacroCallLevel, 0) + MacroViewLevelOffset;
  if (Up) {
    if (viewed <= 0) {
      ReportError("At Main Macro Level, No More Call Levels Up");
      return false;
    }
    MacroViewLevelOffset--;
    return true;
  }
  // Levels above the current one are finished calls: only the way back
  // down to the current level is open.
  if (!MacroLoaded() || MacroViewLevelOffset >= 0 || viewed + 1 >= NumMacroCallLevels ||
      !GetMacroCallLevel(viewed + 1).Function) {
    ReportError("Already at Lowest Call Level");
    return false;
  }
  MacroViewLevelOffset++;
  return true;
}

void ChangeViewedLevel(Boolean_t Up) {
  if (!MoveViewedLevel(Up))
    return;
  // Going down can bring the offset back to 0, where the list update may only move the mark. The
  // rebuild makes sure the lines are those of the new level.
  if (MacroViewListMode)
    UpdateMacroViewListing(false, false);
  UpdateMacroViewDialog(false);
  UpdateMacroParameterList(false);
}

void OpenViewer() {
  // The radio buttons are set from the remembered mode, which outlives the window.
  DlgToggleSet(V(ListRadio), MacroViewListMode);
  DlgToggleSet(V(ExpandRadio), !MacroViewListMode);
  // Filled in both modes. In Expand Commands the update below replaces the lines, but if there is
  // no current command to expand this listing stays. Both calls are forced, as they come from
  // Init.
  UpdateMacroViewListing(false, true);
  UpdateMacroViewDialog(true);
  // From here the Stop button sets MacroStopRequested through the interrupt mechanism; CloseViewer
  // ends the binding.
  RegisterInterruptButton(V(StopButton), &MacroStopRequested);
}

void CloseViewer() {
  DropMacroViewDialog();
  // Clears the requests that belong to the viewer, so that they do not affect a macro run after it
  // has closed.
  MacroStopRequested = false;
  MacroStartPaused = false;
  InterruptFlag = false;
  UnregisterInterruptButton(V(StopButton));
}

void SetListMode(Boolean_t List) {
  MacroViewListMode = List;
  // The list box holds expanded text at this point, so it has to be refilled with commands before
  // an update that might redraw just two rows.
  if (List)
    UpdateMacroViewListing(false, false);
  UpdateMacroViewDialog(false);
}

// ---- Window class ---------------------------------------------------------------

class CQZMacroViewDialog : public CQZPatternDialog {
public:
  explicit CQZMacroViewDialog(DialogStart_s Start)
      : CQZPatternDialog(ViewerNumber, Start, MacroViewDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    // The offset jumps the gap in the ids: index 4 gives 3138, index 5 gives 3134 + 5 + 3 = 3142,
    // and index 9 gives 3146.
    for (int i = 0; i < int(m_buttons.size()); i++)
      if (!m_buttons[i].SubclassDlgItem(StepButton + i + (i >= 5 ? 3 : 0), m_hWnd))
        return false;
    // The spinner is attached with the id of the level field it belongs to.
    return m_level.SubclassDlgItem(LevelField, m_hWnd) &&
           m_spinner.SubclassDlgItem(LevelSpinner, m_hWnd, LevelField);
  }
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    // List box notifications end here and do not reach the base class; those other than a
    // selection change or a double click are swallowed.
    if (win::LOWORD(WParam) == ListBox) {
      const win::UINT code = win::HIWORD(WParam);
      if (code == win::LBN_SELCHANGE || code == win::LBN_DBLCLK)
        MacroViewDialogCallback(code == win::LBN_DBLCLK ? DoubleClicked : SelectionChanged);
      return true;
    }
    return CQZPatternDialog::OnCommand(WParam, LParam);
  }
  bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                 intptr_t *Result) override {
    // The spinner reports with its own messages, which become level events: up goes towards the
    // main macro, down towards the current call.
    if (Message == SpinnerUpMessage || Message == SpinnerDownMessage) {
      MacroViewDialogCallback(Message == SpinnerUpMessage ? LevelUpEvent : LevelDownEvent);
      *Result = 0;
      return true;
    }
    return CQZPatternDialog::OnMessage(Message, WParam, LParam, Result);
  }

private:
  // Static for use while the base class is constructed. The list box and spinner are absent
  // because OnCommand and OnMessage handle them.
  static std::vector<ControlEvent_s> Events() {
    std::vector<ControlEvent_s> events{
        {ListRadio, ControlEvent_s::Clicked, ListModeEvent},
        {ExpandRadio, ControlEvent_s::Clicked, ExpandModeEvent},
        {StepButton, ControlEvent_s::Clicked, StepEvent},
        {StepOverButton, ControlEvent_s::Clicked, StepOverEvent},
        {GoButton, ControlEvent_s::Clicked, GoEvent},
        {StopButton, ControlEvent_s::Clicked, StopEvent},
        {ResetButton, ControlEvent_s::Clicked, ResetEvent},
        {AddBreakButton, ControlEvent_s::Clicked, AddBreakEvent},
        {DeleteBreakButton, ControlEvent_s::Clicked, DeleteBreakEvent},
        {DeleteAllButton, ControlEvent_s::Clicked, DeleteAllEvent},
        {WatchButton, ControlEvent_s::Clicked, WatchEvent},
        {LoadButton, ControlEvent_s::Clicked, LoadEvent},
        {LevelField, ControlEvent_s::Commit, 29018}};
    return events;
  }
  // Step, Step Over, Go, Stop, Reset (3134-3138) and 3142-3146.
  std::array<CQZMultilineButton, 10> m_buttons;
  CQZEdit m_level;
  CQZSpinner m_spinner;
};

} // namespace

void LaunchMacroViewDialog() {
  // Modeless, so the program stays usable while the viewer is open.
  DlgLaunch(ViewerMainWindowId(), V(), FindDialogLauncher(ViewerNumber), DialogMode_Modeless);
}

void DropMacroViewDialog() {
  if (!DlgIsUp(V()))
    return;
  const ControlId_t variables = MakeControlId(ViewerVariablesNumber, 0, 0);
  // The variables dialog goes down with the viewer. Its listener is removed here as its own Close
  // event would do, or it would stay registered without a dialog.
  if (DlgIsUp(variables)) {
    RemoveStateChangeListener(MacroVariablesStateListener);
    DlgDrop(variables);
  }
  DlgDrop(V());
}

void UpdateMacroViewListing(Boolean_t Reset, Boolean_t Force) {
  // Done before the test for the dialog, so the offset is reset even when the viewer is not open.
  if (Reset)
    MacroViewLevelOffset = 0;
  if (!DlgExists(V()) || (!Force && !DlgIsUp(V())))
    return;
  DlgListDeleteAllItems(V(ListBox));
  // The marked line went with the old rows; the mark is set again below if there is a current
  // command.
  ForgetMark();
  if (!MacroLoaded())
    return;
  int32_t position = 1;
  for (const MacroCommandNode_s *n = ViewedCommands(); n; n = n->Next.get(), position++)
    DlgListAppendItem(V(ListBox), ViewLine(n, position).c_str());
  const MacroCallLevel_s *current = CurrentLevel();
  // Records the current level's command even when another level is listed, so whoever changes the
  // level must rebuild the list before relying on the mark.
  if (current && current->CurrentCommand) {
    MarkedCommand = current->CurrentCommand;
    MarkedFunction = current->Function;
    MarkedGeneration = MacroListGeneration;
    ShowMacroViewLevelName();
  }
}

void UpdateMacroViewDialog(Boolean_t Force) {
  if (!DlgExists(V()) || (!Force && !DlgIsUp(V())))
    return;
  if (MacroViewListMode)
    UpdateMacroViewListMode(Force);
  else
    ShowMacroViewExpandedCommand();
  // Comes after the list update because the break buttons depend on the selected row.
  UpdateMacroViewButtons();
  // Each refresh of the viewer carries over to the variables dialog, so callers need not update it
  // separately.
  UpdateMacroVariablesDialog(Force);
}

void MacroViewDialogCallback(int32_t Event) {
  switch (Event) {
  case DialogEvent_Init:
    OpenViewer();
    return;
  case DialogEvent_Close:
    CloseViewer();
    return;
  // The selection affects only the break buttons, so the list is left alone.
  case SelectionChanged:
  case DoubleClicked:
    UpdateMacroViewButtons();
    return;
  case StepEvent:
  case StepOverEvent:
    RunFromViewer(Event == StepOverEvent);
    return;
  case GoEvent:
    Go();
    return;
  case ResetEvent:
    ResetMacro();
    return;
  case LevelUpEvent:
  case LevelDownEvent:
    ChangeViewedLevel(Event == LevelUpEvent);
    return;
  case AddBreakEvent:
  case DeleteBreakEvent:
    SetMacroBreakpoints(true, Event == AddBreakEvent);
    return;
  case DeleteAllEvent:
    SetMacroBreakpoints(false, false);
    return;
  case WatchEvent:
    // Its parent is the main window, not the viewer, which is why DropMacroViewDialog has to close
    // it explicitly.
    DlgLaunch(ViewerMainWindowId(), MakeControlId(ViewerVariablesNumber, 0, 0),
              FindDialogLauncher(ViewerVariablesNumber), DialogMode_Modeless);
    return;
  case LoadEvent:
    LoadAndPlayMacroFile(V());
    return;
  case ListModeEvent:
  case ExpandModeEvent:
    SetListMode(Event == ListModeEvent);
    return;
  default: // Stop works as an interrupt button; the level field is read-only
    return;
  }
}

void AddMacroViewerResources(win::ResourceTable *Table) {
  using win::DialogItem;
  // Owner-drawn is for the buttons SubclassControls attaches to m_buttons; Close and Help are
  // ordinary push buttons.
  constexpr win::DWORD Button = win::BS_OWNERDRAW | win::WS_TABSTOP;
  constexpr win::DWORD Radio = win::BS_AUTORADIOBUTTON | win::WS_TABSTOP;
  win::DialogTemplate t = PopupDialogFrame("Macro Viewer", 330, 206);
  t.Items = {
      DialogItem(ListBox, "ListBox", "",
                 win::LBS_NOTIFY | win::WS_VSCROLL | win::WS_HSCROLL | win::WS_BORDER |
                     win::WS_TABSTOP,
                 6, 6, 250, 150),
      DialogItem(ListRadio, "Button", "&List Commands", Radio | win::WS_GROUP, 6, 160, 70, 10),
      DialogItem(ExpandRadio, "Button", "&Expand Commands", Radio, 80, 160, 80, 10),
      DialogItem(3139, "Static", "Macro : ", win::SS_RIGHT, 6, 176, 30, 9),
      // A Tab stop: Up and Down typed in it step its spinner.
      DialogItem(LevelField, "Edit", "",
                 win::ES_READONLY | win::WS_BORDER | win::ES_AUTOHSCROLL | win::WS_TABSTOP, 38, 174,
                 110, 12),
      DialogItem(LevelSpinner, "CQZSpinner", "", 0, 150, 172, 10, 16),
      DialogItem(StepButton, "Button", "Step", Button, 262, 6, 64, 14),
      DialogItem(StepOverButton, "Button", "Step Over", Button, 262, 22, 64, 14),
      DialogItem(GoButton, "Button", "Go", Button, 262, 38, 64, 14),
      DialogItem(StopButton, "Button", "Stop", Button, 262, 54, 64, 14),
      DialogItem(ResetButton, "Button", "Reset", Button, 262, 70, 64, 14),
      DialogItem(AddBreakButton, "Button", "Add Break", Button, 262, 90, 64, 14),
      DialogItem(DeleteBreakButton, "Button", "Delete Break", Button, 262, 106, 64, 14),
      DialogItem(DeleteAllButton, "Button", "Delete All Breaks", Button, 262, 122, 64, 14),
      DialogItem(WatchButton, "Button", "Watch Variables...", Button, 262, 142, 64, 14),
      DialogItem(LoadButton, "Button", "Load Macro...", Button, 262, 158, 64, 14),
      DialogItem(win::IDOK, "Button", "Close", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 200, 188,
                 58, 14),
      DialogItem(HelpButtonControl, "Button", "Help", win::BS_PUSHBUTTON | win::WS_TABSTOP, 264,
                 188, 60, 14)};
  Table->Dialogs[3130] = t;
}

// Restores the starting state without touching a window; forgetting the mark forces a rebuild at
// the next list update.
void ResetMacroViewer() {
  MacroViewListMode = false;
  MacroViewLevelOffset = 0;
  MacroPaused = true;
  ForgetMark();
}

namespace {

// What the interpreter asks of the viewer while it loads and runs.
void InstallMacroViewerHooks() {
  // Installing an empty set hands back the services in force. They are extended and installed
  // again below, which keeps the entries other modules have set.
  MacroEngineServices_s services = InstallMacroEngineServices(MacroEngineServices_s{});
  services.IsMacroViewerUp = [] { return DlgIsUp(V()); };
  services.LaunchMacroViewer = LaunchMacroViewDialog;
  services.RefreshMacroViewer = [] { UpdateMacroViewDialog(false); };
  // In Expand Commands there is no listing to rebuild, so the request is ignored.
  services.ResetMacroViewerListing = [] {
    if (MacroViewListMode)
      UpdateMacroViewListing(true, false);
  };
  // The interpreter's argument is dropped: its refreshes are not forced and do nothing unless the
  // dialog is up.
  services.RefreshMacroVariablesDialog = [](Boolean_t) { UpdateMacroVariablesDialog(false); };
  InstallMacroEngineServices(std::move(services));
}

} // namespace

void InstallMacroViewer() {
  // The viewer's template names the CQZSpinner class, which must be registered before the dialog
  // can be created.
  RegisterSpinnerWindowClass();
  AddEngineResourceAdder(AddMacroViewerResources);
  RegisterDialogLauncher(ViewerNumber, LaunchPatternDialog<CQZMacroViewDialog>);
  InstallMacroVariablesDialog();
  InstallMacroViewerHooks();
  RegisterMainMenuOperation(5051, LaunchMacroViewDialog);
  RegisterDialogKindEntries(DialogKind_MacroViewer, {LaunchMacroViewDialog, DropMacroViewDialog});
}
