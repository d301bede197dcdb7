// The recorder panel's window class, its controller and the record and play
// commands. Recording state: idle -> (file chosen and opened) recording with
// the recorder up -> idle by Stop (file kept), by a confirmed Cancel (file
// dropped) or by the engine's quit (file kept, ending with "$!Quit", written
// by the application's mop-up).
#include "engine/dialogs/macro/MacroRecording.h"

#include "engine/action/MacroQuote.h"
#include "engine/action/MacroRecord.h"
#include "engine/action/MacroRunActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/pattern/TemplateFrame.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/GuiErrorReport.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/interact/PickList.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/settings/StyleCore.h"
#include "platform/os/Os.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

std::string LastMacroFileName;

namespace {

constexpr int32_t RecorderNumber = 105;
// The codes up to GraphicsOn are private to the panel: Events() ties each to a button and
// MacroRecordDialogCallback switches on it.
constexpr int32_t InsertPause = 29090;
constexpr int32_t InsertRaw = 29091;
constexpr int32_t StopRecording = 29092;
constexpr int32_t GraphicsOff = 29093;
constexpr int32_t GraphicsOn = 29094;
// In the order the buttons stand on the panel, not in numeric order. SubclassEach matches them
// with m_buttons, so both must keep the same length.
constexpr int RecorderButtons[5] = {3077, 3079, 3080, 3078, 3081};

ControlId_t Dialog(int32_t Number) {
  return MakeControlId(static_cast<uint32_t>(Number), 0, 0);
}

ControlId_t MainWindowId() {
  return Dialog(MainWindowDialogNumber);
}

// A missing or empty setting falls back to the usual pattern, so the file dialogs always get a
// usable filter.
const char *MacroFilter() {
  const char *filter = GlobalStyle.FileConfig.FNameExtension[Filter_MacroFile];
  return filter && *filter ? filter : "*.mcr";
}

// ---- Window class ---------------------------------------------------------------

class CQZMacroRecordDialog : public CQZPatternDialog {
public:
  explicit CQZMacroRecordDialog(DialogStart_s Start)
      : CQZPatternDialog(RecorderNumber, Start, MacroRecordDialogCallback, Events()) {}

protected:
  // Cancel, Escape and the close box ask whether to clear the recording;
  // the panel has no plain close.
  void OnOK() override {}
  // Goes straight to the controller, which closes the panel only after the user confirms; a
  // refusal leaves panel and recording as they were.
  void OnCancel() override { MacroRecordDialogCallback(DialogEvent_Cancel); }
  Boolean_t SubclassControls() override { return SubclassEach(m_buttons, RecorderButtons, m_hWnd); }

private:
  static std::vector<ControlEvent_s> Events() {
    return {{3077, ControlEvent_s::Clicked, InsertPause},
            {3079, ControlEvent_s::Clicked, GraphicsOff},
            {3080, ControlEvent_s::Clicked, GraphicsOn},
            {3078, ControlEvent_s::Clicked, InsertRaw},
            {3081, ControlEvent_s::Clicked, StopRecording}};
  }
  std::array<CQZMultilineButton, 5> m_buttons;
};

// ---- Controller -----------------------------------------------------------------

// Asks for a text and writes the line Make builds from it; nothing when the
// user cancels.
template <class MakeLine>
void InsertTypedLine(const char *Prompt, MakeLine Make) {
  char *text = nullptr;
  if (!DialogEnterString(Prompt, &text, false))
    return;
  std::string line;
  if (Make(text, line))
    RecordRawLine(line.c_str());
  std::free(text);
}

// The pause text is quoted as the macro reader takes it back, so that an
// apostrophe in it replays.
void InsertPauseLine() {
  InsertTypedLine("This option generates a macro command that is saved to the file you are "
                  "currently recording.  Enter the text that you want to appear when the macro "
                  "is played back.",
                  [](const char *Text, std::string &Line) {
                    Line = "$!PAUSE ";
                    // Line feeds are refused because a recorded command is one line; a text of two
                    // lines is reported to the user and leaves the file unchanged.
                    if (AppendMacroQuoted(Line, Text, '\'', MacroLineFeeds::Refuse))
                      return true;
                    ReportError("A pause text must be one line.");
                    return false;
                  });
}

// The user's own macro text, as typed.
void InsertRawLine() {
  InsertTypedLine(
      "Enter the text below for a RAW macro command to insert into the recorded macro stream",
      [](const char *Text, std::string &Line) {
        Line = Text;
        return true;
      });
}

// The question words the value as YES or NO, the recorded line as TRUE or FALSE: the Graphics Off
// button asks about NO and writes "$!DRAWGRAPHICS FALSE".
void InsertDrawGraphics(Boolean_t On) {
  if (AskAreYouSure(On ? "insert $!DRAWGRAPHICS YES\ninto the recorded macro?"
                       : "insert $!DRAWGRAPHICS NO\ninto the recorded macro?"))
    RecordRawLine(On ? "$!DRAWGRAPHICS TRUE" : "$!DRAWGRAPHICS FALSE");
}

void EndFromRecorder(const char *Question, Boolean_t Keep) {
  if (!AskAreYouSure(Question))
    return;
  DlgDrop(Dialog(RecorderNumber));
  EndMacroRecording(Keep, false);
}

// The file to record into, asked until one opens; FALSE when cancelled.
Boolean_t OpenRecordFile(std::string &Default) {
  // Only a cancelled dialog or a file that opens ends the loop. A refused overwrite or a failed
  // open asks again, with the name just entered as the new default.
  for (;;) {
    std::string name;
    if (!DialogGetFileName(FileDialog_Write, &name, "Write Macro File", Default.c_str(),
                           "Macro Files", MacroFilter(), MainWindow, 1107))
      return false;
    Default = name;
    const std::string resolved = WriteTargetPath(name.c_str());
    std::error_code error;
    // With the error code passed in, a failed check does not throw but counts as no existing file,
    // and the open below then decides.
    if (std::filesystem::exists(resolved, error) && !ConfirmOverwrite())
      continue;
    // This is the command layer's overload taking a path, not the function without arguments
    // defined below, which opens the panel.
    if (StartMacroRecording(resolved.c_str()))
      return true;
  }
}

} // namespace

Boolean_t StartMacroRecording() {
  std::string name = LastMacroFileName;
  if (!OpenRecordFile(name))
    return false;
  // Set only once a file has opened. OpenRecordFile works on a copy, so cancelling after several
  // attempts leaves the old default in place.
  LastMacroFileName = name;
  // Looks up the launcher that InstallMacroRecording registered, so installation must have run
  // first. The panel appears only when recording has already begun.
  DlgLaunch(MainWindowId(), Dialog(RecorderNumber), FindDialogLauncher(RecorderNumber),
            DialogMode_Modeless);
  return true;
}

void EndMacroRecording(Boolean_t Keep, Boolean_t WriteQuit) {
  if (EditDialogHoldsPick())
    FinishPickEdit(false); // its command still belongs in the file
  // Dropping the recording writes no closing lines, so WriteQuit has no effect without Keep.
  if (!Keep) {
    ResetMacroRecording();
    return;
  }
  EndMacroRecording(WriteQuit);
}

void MacroRecordDialogCallback(int32_t Event) {
  switch (Event) {
  case InsertPause:
    InsertPauseLine();
    return;
  case InsertRaw:
    InsertRawLine();
    return;
  case GraphicsOff:
  case GraphicsOn:
    InsertDrawGraphics(Event == GraphicsOn);
    return;
  case StopRecording:
    EndFromRecorder("stop\nthe current recording session?", true);
    return;
  case DialogEvent_Cancel:
    EndFromRecorder("clear\nthe current recording session?", false);
    return;
  default:
    return;
  }
}

void LoadAndPlayMacroFile(ControlId_t Parent) {
  std::string name;
  if (!DialogGetFileName(FileDialog_Read, &name, "Load/Play Macro File", LastMacroFileName.c_str(),
                         "Macro Files", MacroFilter(), DlgIdToWindow(Parent), 1108))
    return;
  // Reached only after a file was chosen, so cancelling leaves the call stack and the last name
  // untouched. The name is stored before the macro runs and stays the default even if the run
  // fails.
  ResetMacroCallStack();
  LastMacroFileName = name;
  Action_RunMacro(name.c_str());
}

void AddMacroRecordingResources(win::ResourceTable *Table) {
  using win::DialogItem;
  // Windows leaves the painting of owner-drawn buttons to the program. These five are the ones
  // bound to CQZMultilineButton objects; Cancel and Help are standard push buttons.
  constexpr win::DWORD Button = win::BS_OWNERDRAW | win::WS_TABSTOP;
  win::DialogTemplate t = PopupDialogFrame("Macro Recorder", 132, 126);
  t.Items = {DialogItem(3077, "Button", "Insert \"Pause\"", Button, 8, 6, 116, 14),
             DialogItem(3079, "Button", "Insert \"Graphics Off\"", Button, 8, 24, 116, 14),
             DialogItem(3080, "Button", "Insert \"Graphics On\"", Button, 8, 42, 116, 14),
             DialogItem(3078, "Button", "Insert Raw Command", Button, 8, 60, 116, 14),
             DialogItem(3081, "Button", "Stop Recording", Button, 8, 82, 116, 14),
             DialogItem(win::IDCANCEL, "Button", "Cancel", win::BS_PUSHBUTTON | win::WS_TABSTOP, 8,
                        104, 56, 14),
             DialogItem(HelpButtonControl, "Button", "Help", win::BS_PUSHBUTTON | win::WS_TABSTOP,
                        68, 104, 56, 14)};
  Table->Dialogs[3076] = t;
}

void InstallMacroRecording() {
  AddEngineResourceAdder(AddMacroRecordingResources);
  RegisterDialogLauncher(RecorderNumber, LaunchPatternDialog<CQZMacroRecordDialog>);
  // The result is ignored because a cancelled start has opened neither a recording nor the panel.
  RegisterMainMenuOperation(5052, [] { StartMacroRecording(); });
  RegisterMainMenuOperation(5050, [] { LoadAndPlayMacroFile(MainWindowId()); });
}

void ResetMacroDialogs() {
  // The same call that drops a cancelled recording, so one still in progress is not kept.
  ResetMacroRecording();
  LastMacroFileName.clear();
}
