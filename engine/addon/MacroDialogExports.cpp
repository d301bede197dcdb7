// The macro, dialog and interface exports: macro functions, files and
// single commands, data-set and name edits, system commands, add-on
// loading, the engine's dialogs (launch and drop, file selection, error
// messages, the add-on's progress dialog), the sidebar's mouse-mode buttons
// and the interrupt. Each checks its arguments in the export frame and then
// calls an action, the window framework or the percent-done dialog.
#include "engine/addon/MacroDialogExports.h"

#include "engine/action/Actions.h"
#include "engine/action/MacroRunActions.h"
#include "engine/action/PromptActions.h"
#include "engine/action/WorkAreaActions.h"
#include "engine/action/ZoneActions.h"
#include "engine/addon/AddOnFrame.h"
#include "engine/addon/ObjectUtilExports.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/Paths.h"
#include "engine/base/PercentDone.h"
#include "engine/base/RefRegistry.h"
#include "engine/data/DataSet.h"
#include "engine/frame/FrameStack.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/Interrupts.h"
#include "engine/gui/Updaters.h"
#include "engine/macro/CommandExecution.h"

#include <cstring>
#include <string>

namespace {

constexpr int32_t NumDialogs = Dialog_QuickMacroPanel + 1;
constexpr int32_t NoHelp = -1;

// The add-on's progress dialog: Cancel sets the flag, which stays set until
// the next launch; the scale moves only when the launch asked for it.
Boolean_t PercentDoneCancelled = false;
Boolean_t PercentDoneShowsScale = false;

// Runs Apply on a trimmed copy of Text cut to MaxLength characters; the
// caller's text is left as it is. FALSE, without a message, when the copy
// cannot be made.
template <class ApplyFn>
Boolean_t WithTrimmedCopy(const char *Text, int MaxLength, ApplyFn Apply) {
  UniqueHeapString copy(DupString(Text));
  if (!copy)
    return false;
  TrimAndTruncate(copy.get(), MaxLength);
  return Apply(copy.get());
}

win::HWND MainWindow() {
  return DlgIdToWindow(MakeControlId(MainWindowDialogNumber, 0, 0));
}

} // namespace

std::string FileDialogTitle(Boolean_t ForWriting, const char *FileTypeName) {
  return std::string(ForWriting ? "Write " : "Read ") + FileTypeName + " File";
}

std::string FileDialogFilterLabel(const char *FileTypeName) {
  return std::string(FileTypeName) + " Files";
}

// Macros.

ZynBoolean_t ZynUtilMacroRunFunction(const char *QuickMacroName, const char *MacroParameters) {
  AddOnExportFrame frame("ZynUtilMacroRunFunction");
  // Both names may be NULL.
  return frame.BooleanResult(Action_RunMacroFunction(QuickMacroName, MacroParameters, false));
}

ZynBoolean_t ZynUtilMacroRunFile(const char *FName) {
  AddOnExportFrame frame("ZynUtilMacroRunFile");
  frame.Require(!FName || NonEmpty(FName),
                "FName == NULL || (VALID_REF(FName) && strlen(FName) != 0)",
                "Invalid file name argument.");
  // NULL reads the macro from standard input.
  return frame.BooleanResult(Action_RunMacro(FName));
}

ZynBoolean_t ZynUtilMacroExecuteCommand(const char *Command) {
  AddOnExportFrame frame("ZynUtilMacroExecuteCommand");
  frame.Require(NonEmpty(Command), "VALID_REF(Command) && strlen(Command) != 0",
                "Invalid command argument.");
  return frame.BooleanResult(ExecuteMacroCommandString(Command));
}

ZynBoolean_t ZynUtilMacroPanelAddTitle(const char *Title) {
  AddOnExportFrame frame("ZynUtilMacroPanelAddTitle");
  frame.Require(Title != nullptr, "VALID_REF(Title)", "Invalid title argument.");
  return frame.BooleanResult(Action_AddMacroPanelTitle(Title));
}

// Data-set names.

ZynBoolean_t ZynUtilDataSetSetTitle(const char *DataSetTitle) {
  AddOnExportFrame frame("ZynUtilDataSetSetTitle");
  frame.Require(DataSetTitle != nullptr, "VALID_REF(DataSetTitle)",
                "Invalid data set title argument.");
  return frame.BooleanResult(WithTrimmedCopy(DataSetTitle, MaxTitleLength, Action_SetDataSetTitle));
}

ZynBoolean_t ZynUtilVarRename(int32_t VarNum, const char *VarName) {
  AddOnExportFrame frame("ZynUtilVarRename");
  RequireFrameAndDataSet(frame);
  frame.Require(VarIsValid(VarNum), "VarIsValid(VarNum)", "Invalid variable number argument.");
  frame.Require(VarName != nullptr, "VALID_REF(VarName)", "Invalid variable name argument.");
  return frame.BooleanResult(WithTrimmedCopy(VarName, MaxZoneVarNameLength, [&](const char *Name) {
    return Action_RenameVar(int16_t(VarNum), Name);
  }));
}

ZynBoolean_t ZynUtilZoneRename(int32_t ZoneNum, const char *ZoneName) {
  AddOnExportFrame frame("ZynUtilZoneRename");
  RequireFrameAndDataSet(frame);
  frame.Require(ZoneIsValid(ZoneNum), "ZoneIsValid(ZoneNum)", "Invalid zone argument.");
  frame.Require(ZoneName != nullptr, "VALID_REF(ZoneName)", "Invalid zone name argument.");
  return frame.BooleanResult(WithTrimmedCopy(ZoneName, MaxZoneVarNameLength, [&](const char *Name) {
    return Action_RenameZone(int16_t(ZoneNum), Name);
  }));
}

// System commands and add-ons.

ZynBoolean_t ZynUtilSystem(const char *Command, ZynBoolean_t Wait) {
  AddOnExportFrame frame("ZynUtilSystem");
  frame.Require(NonEmpty(Command), "VALID_REF(Command) && strlen(Command) != 0",
                "Invalid command argument.");
  RequireBoolean(frame, Wait, "VALID_BOOLEAN(Wait)");
  // Running the add-on's command line is the job: it goes to the shell
  // through the one action that does so.
  return frame.BooleanResult(Action_System(Command, Wait));
}

ZynBoolean_t ZynUtilAddOnLoad(const char *LibName, const char *InitFunctionName,
                              int32_t AddOnType) {
  AddOnExportFrame frame("ZynUtilAddOnLoad");
  frame.Require(NonEmpty(LibName), "VALID_REF(LibName) && strlen(LibName) != 0",
                "Invalid library name argument.");
  frame.Require(!InitFunctionName || NonEmpty(InitFunctionName),
                "InitFunctionName == NULL || (VALID_REF(InitFunctionName) && "
                "strlen(InitFunctionName) != 0)",
                "Invalid initial function name argument.");
  frame.Require(0 <= AddOnType && AddOnType <= 2, "VALID_ENUM(AddOnType, LibraryType_e)",
                "Invalid add-on type argument.");
  return frame.BooleanResult(Action_LoadAddOn(LibName, InitFunctionName, AddOnType));
}

// Dialogs.

ZynBoolean_t ZynUtilDialogLaunch(int32_t DialogToLaunch) {
  AddOnExportFrame frame("ZynUtilDialogLaunch");
  frame.Require(0 <= DialogToLaunch && DialogToLaunch < NumDialogs,
                "VALID_ENUM(DialogToLaunch, Dialog_e)", "Invalid dialog to launch argument.");
  return frame.BooleanResult(Action_LaunchDialog(DialogToLaunch));
}

ZynBoolean_t ZynUtilDialogDrop(int32_t DialogToDrop) {
  AddOnExportFrame frame("ZynUtilDialogDrop");
  frame.Require(0 <= DialogToDrop && DialogToDrop < NumDialogs,
                "VALID_ENUM(DialogToDrop, Dialog_e)", "Invalid dialog to drop argument.");
  return frame.BooleanResult(Action_DropDialog(DialogToDrop));
}

void ZynUtilDialogErrMsg(const char *Message) {
  AddOnExportFrame frame("ZynUtilDialogErrMsg");
  frame.Require(NonEmpty(Message), "VALID_REF(Message) && strlen(Message) != 0",
                "Invalid error message argument.");
  ReportError(Message);
}

ZynBoolean_t ZynUtilDialogGetFileName(int32_t DialogOption, char **FileName,
                                      const char *FileTypeName, const char *DefaultFileName,
                                      const char *DefaultFilter) {
  AddOnExportFrame frame("ZynUtilDialogGetFileName");
  frame.Require(DialogOption == SelectFileOption_ReadSingleFile ||
                    DialogOption == SelectFileOption_WriteFile,
                "DialogOption == SelectFileOption_ReadSingleFile || DialogOption == "
                "SelectFileOption_WriteFile",
                "Invalid selection file option argument.");
  frame.Require(FileName != nullptr, "VALID_REF(FileName)",
                "Invalid file name reference argument.");
  frame.Require(*FileName == nullptr, "(*FileName == NULL)",
                "*FileName must be initialized to NULL");
  frame.Require(FileTypeName != nullptr, "VALID_REF(FileTypeName)",
                "Invalid file type name argument.");
  // DefaultFileName and DefaultFilter may be NULL.
  const bool forWriting = DialogOption == SelectFileOption_WriteFile;
  const std::string title = FileDialogTitle(forWriting, FileTypeName);
  const std::string label = FileDialogFilterLabel(FileTypeName);
  std::string chosen;
  const Boolean_t result =
      DialogGetFileNameEx(forWriting ? FileDialog_Write : FileDialog_Read, &chosen, title.c_str(),
                          DefaultFileName, label.c_str(), DefaultFilter, MainWindow(), NoHelp,
                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (result)
    *FileName = HandOutString(DupString(chosen.c_str()));
  frame.Ensure(!result || *FileName, "!(Result == TRUE) || VALID_REF(*FileName)",
               "Invalid file name result.");
  return frame.BooleanResult(result);
}

ZynBoolean_t ZynUtilDialogGetFileNames(int32_t DialogOption, StringList_pa *FileNames,
                                       const char *FileTypeName, StringList_pa DefaultFileNames,
                                       const char *DefaultFilter) {
  AddOnExportFrame frame("ZynUtilDialogGetFileNames");
  frame.Require(DialogOption == SelectFileOption_ReadMultiFile ||
                    DialogOption == SelectFileOption_AllowMultiFileRead,
                "DialogOption == SelectFileOption_ReadMultiFile || DialogOption == "
                "SelectFileOption_AllowMultiFileRead",
                "Invalid selection file option argument.");
  frame.Require(FileNames != nullptr, "VALID_REF(FileNames)",
                "Invalid file name list reference argument.");
  frame.Require(FileTypeName != nullptr, "VALID_REF(FileTypeName)",
                "Invalid file type name argument.");
  frame.Require(!DefaultFileNames || (IsRegisteredRef(RefKind_StringList, DefaultFileNames) &&
                                      StringListValid(DefaultFileNames)),
                "DefaultFileNames == NULL || StringListValid(DefaultFileNames)",
                "Invalid default file name list argument.");
  const std::string title = FileDialogTitle(false, FileTypeName);
  const std::string label = FileDialogFilterLabel(FileTypeName);
  // The list *FileNames held before is the add-on's; it is not looked at.
  *FileNames = nullptr;
  const int32_t kind = DialogOption == SelectFileOption_ReadMultiFile ? 1 : 2;
  const Boolean_t result =
      DialogGetFileNames(kind, FileNames, FileDialog_Read, title.c_str(), DefaultFileNames,
                         label.c_str(), DefaultFilter, NoHelp);
  frame.Ensure(!result || (*FileNames && StringListValid(*FileNames)),
               "!(Result == TRUE) || StringListValid(*FileNames)",
               "Invalid file name list result.");
  return frame.BooleanResult(result);
}

void ZynUtilDialogLaunchPercentDone(const char *Label, ZynBoolean_t ShowTheScale) {
  AddOnExportFrame frame("ZynUtilDialogLaunchPercentDone");
  frame.Require(NonEmpty(Label), "VALID_REF(Label) && strlen(Label) != 0",
                "Invalid label argument.");
  RequireBoolean(frame, ShowTheScale, "VALID_BOOLEAN(ShowTheScale)");
  PercentDoneCancelled = false;
  LaunchPercentDone(&PercentDoneCancelled, PercentDoneOwner_MainWindow, Label, ShowTheScale);
  PercentDoneShowsScale = ShowTheScale;
  ProcessPaintMessages(true);
}

ZynBoolean_t ZynUtilDialogCheckPercentDone(int32_t PercentDone) {
  AddOnExportFrame frame("ZynUtilDialogCheckPercentDone");
  frame.Require(0 <= PercentDone && PercentDone <= 100, "0 <= PercentDone && PercentDone <= 100",
                "Invalid percentage argument.");
  if (PercentDoneShowsScale)
    CheckPercentDone(PercentDone);
  // Polling lets a click on Cancel reach the flag; what the polls return
  // is not the answer, the flag is.
  PollPercentDone();
  CheckForInterrupt("Interrupted");
  return frame.BooleanResult(!PercentDoneCancelled);
}

void ZynUtilDialogDropPercentDone(void) {
  AddOnExportFrame frame("ZynUtilDialogDropPercentDone");
  DropPercentDone();
}

// The interface.

char *ZynUtilGetBasePath(const char *FName) {
  AddOnExportFrame frame("ZynUtilGetBasePath");
  frame.Require(!FName || NonEmpty(FName),
                "FName == NULL || (VALID_REF(FName) && strlen(FName) != 0)",
                "Invalid filename argument.");
  char *path = GetDirectoryOfFile(FName);
  if (path && !AppendString(&path, "/", false, false)) {
    std::free(path);
    path = nullptr;
  }
  frame.Ensure(path != nullptr, "VALID_REF(path)", "Invalid filename result.");
  return HandOutString(path);
}

void ZynUtilSidebarAutoSensitivity(ZynBoolean_t DoAuto) {
  AddOnExportFrame frame("ZynUtilSidebarAutoSensitivity");
  RequireBoolean(frame, DoAuto, "VALID_BOOLEAN(DoAuto)");
  // The engine's automatic update of the mouse-mode buttons: on again, it
  // enables the basic modes, selects mode 1 and adjusts the rest to the
  // frame; off, the buttons stay as the add-on sets them.
  SetMouseModeTracking(DoAuto);
}

void ZynUtilSidebarSetSensitivity(int32_t MouseMode, ZynBoolean_t IsSensitive) {
  AddOnExportFrame frame("ZynUtilSidebarSetSensitivity");
  RequireBoolean(frame, IsSensitive, "VALID_BOOLEAN(IsSensitive)");
  // Numbers that name no sidebar button (0, 12, beyond 28) do nothing.
  SetSidebarModeSensitivity(MouseMode, IsSensitive);
}

void ZynUtilInterrupt(void) {
  AddOnExportFrame frame("ZynUtilInterrupt");
  InterruptFlag = true;
}
