// Modal entry and the engine's file dialogs (see FileDialogs.h).
#include "engine/gui/FileDialogs.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/base/HeapString.h"
#include "engine/base/Paths.h"
#include "engine/data/Lock.h"
#include "engine/gui/DialogBase.h"
#include "engine/macro/ValueScan.h"
#include "platform/os/Os.h"

#include <cstdlib>
#include <memory>

// Asks the user modal questions and hands the answers back through the caller's pointers. An entry
// question resets the shared parameter block, stores those pointers in it and launches a numbered
// dialog; the block's Result becomes the return value. A file question instead turns a request
// into a setup and runs a dialog object, whose callback checks the input and writes ChosenNames
// and Result. The callbacks receive just an event code, so they find their request and dialog
// through file-level pointers that are valid while the dialog runs.
EntryParameterBlock_s EntryParameterBlock;

namespace {

constexpr int32_t SingleFileNumber = 2;
constexpr int32_t MultiFileNumber = 3;

// Set by the functions that ask for file names and tested before they start, so a second such
// question returns false while one is up. RunFileDialog itself does not test it.
Boolean_t FileDialogBusy = false;
// Tells a switch to the several-files dialog from a plain cancel: both end the single dialog with
// a false result.
Boolean_t SwitchToSeveral = false;
// Line-feed separated, with no feed after the last name. RunFileDialog empties it first, so a
// cancelled dialog leaves no names behind.
std::string ChosenNames;
CQZBaseFileDialog *CurrentFileDialog = nullptr;
const FileDialogRequest_s *CurrentRequest = nullptr;

ControlId_t DialogId(int32_t Number) {
  return MakeControlId(Number, 0, 0);
}

ControlId_t ActiveWindowId() {
  return WindowToDlgId(win::GetActiveWindow());
}

Boolean_t RunEntryDialog(int32_t Number) {
  // Cleared before the launch, so a dialog that ends without storing a result counts as cancelled.
  EntryParameterBlock.Result = false;
  DialogLauncher_pf launcher = FindDialogLauncher(Number);
  if (!launcher)
    return false;
  // Must be set before the launch: the call is modal, and the block is in use until it returns.
  EntryParameterBlock.Dialog = Number;
  DlgLaunch(ActiveWindowId(), DialogId(Number), launcher, DialogMode_Modal);
  // The caller's variables go out of reach with this call.
  EntryParameterBlock.Dialog = 0;
  return EntryParameterBlock.Result;
}

// Copies the check boxes into the caller's variables. A toggle takes part only if it has both a
// text and a variable. The dialog object must still exist, so this runs before the dialog is
// ended.
void ReadToggles() {
  if (!CurrentFileDialog || !CurrentRequest)
    return;
  if (CurrentRequest->Toggle1Value && !CurrentRequest->Toggle1Text.empty())
    *CurrentRequest->Toggle1Value = CurrentFileDialog->Toggle1Checked();
  if (CurrentRequest->Toggle2Value && !CurrentRequest->Toggle2Text.empty())
    *CurrentRequest->Toggle2Value = CurrentFileDialog->Toggle2Checked();
}

// The "Multiple Files..." button of the single dialog.
void SwitchToSeveralFiles() {
  SwitchToSeveral = true;
  // The several-files dialog sets its check box from the caller's variable, so storing the state
  // here carries it over the switch.
  ReadToggles();
  EndEntryDialog(DialogId(SingleFileNumber), false);
}

// Gives an empty string for blank text, because GetNextTextLine leaves the line untouched when it
// finds nothing.
std::string FirstLine(const std::string &Text) {
  const char *cursor = Text.c_str();
  std::string line;
  GetNextTextLine(&cursor, &line);
  return line;
}

std::string ListText(win::HWND List, int Index) {
  // The length excludes the terminating zero and is negative for an invalid index. A name of 5
  // characters gets a buffer of 6, since LB_GETTEXT also writes the zero, and is then cut back to
  // 5.
  auto length = win::SendMessage(List, win::LB_GETTEXTLEN, static_cast<win::WPARAM>(Index), 0);
  if (length < 0)
    return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  win::SendMessage(List, win::LB_GETTEXT, static_cast<win::WPARAM>(Index),
                   reinterpret_cast<win::LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

// The text a file dialog's name field starts with for the default name
// Name, and in *Folder the folder it opens in. A relative name is resolved
// once, against the start directory as the readers and writers take it:
// given to the dialog as it is, it would be taken again in its own folder.
std::string InitialFieldName(const std::string &Name, std::string *Folder) {
  Folder->clear();
  if (Name.empty())
    return Name;
  // The folder comes from the name as given, not from the absolute form made below.
  if (UniqueHeapString folder{GetDirectoryOfFile(Name.c_str())})
    *Folder = folder.get();
  UniqueHeapString whole(MakeAbsolutePath(Name.c_str(), StartDirectory));
  return whole ? std::string(whole.get()) : Name;
}

// The request is taken by value so that Open can be set here: every mode but FileDialog_Write asks
// for a file to open. *Name is written only on OK, and a null Name is allowed.
Boolean_t GetFileNameWith(FileDialogRequest_s Request, int32_t Mode, std::string *Name) {
  if (FileDialogBusy)
    return false;
  FileDialogBusy = true;
  SwitchToSeveral = false;
  Request.Open = Mode != FileDialog_Write;
  Boolean_t ok = RunFileDialog(Request);
  if (ok && Name)
    *Name = FirstLine(ChosenNames);
  FileDialogBusy = false;
  return ok;
}

} // namespace

namespace {

// The block cleared, with the fields every value question shares.
void StartValueEntry(const char *Prompt, const char *Label, const char *Units,
                     const InputSpec *Spec, Boolean_t ValueSupplied) {
  // A fresh block drops the pointers of the previous question, so what is non-null afterwards
  // belongs to this one.
  EntryParameterBlock = EntryParameterBlock_s();
  EntryParameterBlock.Prompt = Prompt ? Prompt : "";
  EntryParameterBlock.Labels[0] = Label ? Label : "";
  EntryParameterBlock.Units = Units ? Units : "";
  if (Spec)
    EntryParameterBlock.Spec = *Spec;
  EntryParameterBlock.ValueSupplied = ValueSupplied;
}

// T ties the caller's variable to a block field of the same type, and the Kind test ties both to
// the spec. An int32_t value with a spec of kind InputKind_Short returns false before the block is
// touched, and no dialog opens.
template <typename T>
Boolean_t EnterValueOfKind(int32_t Kind, T *EntryParameterBlock_s::*Field, const char *Prompt,
                           const char *Label, const char *Units, const InputSpec *Spec, T *Value,
                           Boolean_t ValueSupplied) {
  if (!Spec || Spec->Kind != Kind || !Value)
    return false;
  StartValueEntry(Prompt, Label, Units, Spec, ValueSupplied);
  // Has to follow StartValueEntry, which would otherwise clear the pointer again.
  EntryParameterBlock.*Field = Value;
  return RunEntryDialog(112);
}

constexpr int32_t TextInputKind = 5;

} // namespace

// The type of Value picks the overload, and each overload names the one kind and block field that
// go with that type.
Boolean_t DialogEnterValue(const char *Prompt, const char *Label, const char *Units,
                           const InputSpec *Spec, int16_t *Value, Boolean_t ValueSupplied) {
  return EnterValueOfKind(InputKind_Short, &EntryParameterBlock_s::ShortValue, Prompt, Label, Units,
                          Spec, Value, ValueSupplied);
}

Boolean_t DialogEnterValue(const char *Prompt, const char *Label, const char *Units,
                           const InputSpec *Spec, int32_t *Value, Boolean_t ValueSupplied) {
  return EnterValueOfKind(InputKind_Long, &EntryParameterBlock_s::IntValue, Prompt, Label, Units,
                          Spec, Value, ValueSupplied);
}

Boolean_t DialogEnterValue(const char *Prompt, const char *Label, const char *Units,
                           const InputSpec *Spec, double *Value, Boolean_t ValueSupplied) {
  return EnterValueOfKind(InputKind_Double, &EntryParameterBlock_s::Value, Prompt, Label, Units,
                          Spec, Value, ValueSupplied);
}

Boolean_t DialogEnterValue(const char *Prompt, const char *Label, const char *Units,
                           const InputSpec *Spec, char **Value, Boolean_t ValueSupplied) {
  return EnterValueOfKind(TextInputKind, &EntryParameterBlock_s::Text, Prompt, Label, Units, Spec,
                          Value, ValueSupplied);
}

Boolean_t DialogEnterDataSetName(const char *Prompt, char **Name) {
  EntryParameterBlock = EntryParameterBlock_s();
  EntryParameterBlock.Prompt = Prompt ? Prompt : "";
  EntryParameterBlock.Text = Name;
  // Only the pointers are tested, so an empty string still counts as a supplied name.
  EntryParameterBlock.ValueSupplied = Name && *Name;
  return RunEntryDialog(113);
}

Boolean_t DialogEnterString(const char *Prompt, char **Text, Boolean_t ValueSupplied) {
  EntryParameterBlock = EntryParameterBlock_s();
  EntryParameterBlock.Prompt = Prompt ? Prompt : "";
  EntryParameterBlock.Text = Text;
  EntryParameterBlock.ValueSupplied = ValueSupplied;
  return RunEntryDialog(114);
}

Boolean_t DialogEnterIJKSkip(const char *Prompt, int32_t *ISkip, int32_t *JSkip, int32_t *KSkip) {
  // All three pointers are required even if an index does not apply; such an index is marked by a
  // negative value, not by a null pointer.
  if (!ISkip || !JSkip || !KSkip)
    return false;
  EntryParameterBlock = EntryParameterBlock_s();
  EntryParameterBlock.Prompt = Prompt ? Prompt : "";
  EntryParameterBlock.Skips[0] = ISkip;
  EntryParameterBlock.Skips[1] = JSkip;
  EntryParameterBlock.Skips[2] = KSkip;
  return RunEntryDialog(115);
}

namespace {
// Serves both widths: the two callers pass one array and null for the other, and a non-null Short
// selects the 16-bit specs.
Boolean_t EnterRange(Boolean_t SignedRange, int32_t *Maximum, int16_t *Short, int32_t *Int) {
  if (!Maximum || (!Short && !Int))
    return false;
  EntryParameterBlock = EntryParameterBlock_s();
  EntryParameterBlock.ShortRange = Short;
  EntryParameterBlock.IntRange = Int;
  EntryParameterBlock.RangeMaximum = Maximum;
  const Boolean_t sixteen = Short != nullptr;
  // A reference into the block, so the assignments below fill the spec the controller reads. It
  // must be taken after the reset above.
  InputSpec &spec = EntryParameterBlock.Spec;
  // The numbers in the 16-bit specs stay within int16_t, whose range is -32768 to 32767. The
  // 32-bit ranges use the shared macro specs instead.
  if (SignedRange)
    spec = sixteen ? InputSpec{InputKind_Short, -32699, 32700, 1, nullptr, 1}
                   : MacroIndexSpec;
  else
    spec = sixteen ? InputSpec{InputKind_Short, 0, 32699, 1, nullptr, 1}
                   : MacroCountSpec(1);
  return RunEntryDialog(116);
}
} // namespace

// The array parameter is really a pointer, so the compiler does not check its size; the caller
// must provide three elements.
Boolean_t DialogEnterRange(Boolean_t SignedRange, int32_t *Maximum, int16_t Range[3]) {
  return EnterRange(SignedRange, Maximum, Range, nullptr);
}

Boolean_t DialogEnterRange(Boolean_t SignedRange, int32_t *Maximum, int32_t Range[3]) {
  return EnterRange(SignedRange, Maximum, nullptr, Range);
}

Boolean_t DialogEnterVariables(const char *Prompt, int32_t *Var1, const char *Label1, int32_t *Var2,
                               const char *Label2, int32_t *Var3, const char *Label3) {
  EntryParameterBlock = EntryParameterBlock_s();
  EntryParameterBlock.Prompt = Prompt ? Prompt : "";
  int32_t *vars[3] = {Var1, Var2, Var3};
  const char *labels[3] = {Label1, Label2, Label3};
  int count = 0;
  // Stops at the first null pointer. With Var1 and Var3 given but Var2 null, count is 1 and Var3
  // is ignored.
  for (int i = 0; i < 3 && vars[i]; i++, count++) {
    EntryParameterBlock.Vars[i] = vars[i];
    EntryParameterBlock.Labels[i] = labels[i] && *labels[i] ? labels[i] : " ";
  }
  if (count == 0)
    return false;
  // One variable opens dialog 119, two open 117 and three open 118; the numbers do not follow the
  // count.
  return RunEntryDialog(count == 3 ? 118 : count == 2 ? 117 : 119);
}

Boolean_t DialogEnterCharSymbol(char *Symbol) {
  if (!Symbol)
    return false;
  EntryParameterBlock = EntryParameterBlock_s();
  // The block carries no length, so the caller has to provide a large enough buffer.
  EntryParameterBlock.Symbol = Symbol;
  return RunEntryDialog(120);
}

// The result is stored before the window is looked up, so it is kept even if no window is found. A
// file dialog is closed through its cancel path even when Ok is true; this works because
// RunFileDialog returns the block's Result and ignores what DoModal gives. A null object fails
// both casts and nothing is closed.
void EndEntryDialog(ControlId_t Dialog, Boolean_t Ok) {
  EntryParameterBlock.Result = Ok;
  win::HWND window = ControlWindow(Dialog);
  CQZEngineWindow *object = window ? EngineWindowOf(window) : nullptr;
  if (auto *dialog = dynamic_cast<CQZBaseDialog *>(object))
    dialog->EndDialogNotify(Ok ? win::IDOK : win::IDCANCEL);
  else if (auto *file = dynamic_cast<CQZBaseFileDialog *>(object))
    file->CancelFileDialog();
}

// ---- File dialogs -------------------------------------------------------------

const std::string &ChosenFileNames() {
  return ChosenNames;
}

std::string FileDialogFilter(const std::string &Description, const std::string &Pattern) {
  // Pairs of shown text and pattern, ended by a double bar. "Data Files" with "*.dat" gives "Data
  // Files (*.dat)|*.dat|All Files (*.*)|*.*||". If either part is empty, the all-files pair stands
  // alone.
  if (!Description.empty() && !Pattern.empty())
    return Description + " (" + Pattern + ")|" + Pattern + "|All Files (*.*)|*.*||";
  return "All Files (*.*)|*.*||";
}

Boolean_t RunFileDialog(const FileDialogRequest_s &Request) {
  ChosenNames.clear();
  // The lock is taken twice in this function and released twice at the end, after the dialog
  // object is destroyed. Any new exit path has to keep the counts equal.
  LockOn();
  FileDialogSetup_s setup;
  setup.Open = Request.Open;
  // Only the first default name goes into the setup. The several-files dialog reads the full list
  // from the request when it initializes.
  setup.InitialName = InitialFieldName(FirstLine(Request.DefaultNames), &setup.InitialDirectory);
  setup.Filter = FileDialogFilter(Request.FilterDescription, Request.FilterPattern);
  setup.Parent = Request.Parent;
  setup.Title = Request.Title;
  setup.HelpId = Request.HelpId;
  setup.ButtonText = Request.ButtonText;
  setup.ButtonCallback = Request.ButtonCallback;
  setup.Toggle1Text = Request.Toggle1Text;
  setup.Toggle2Text = Request.Toggle2Text;
  // Preset so that closing the dialog by any way that stores no result reads as a cancel.
  EntryParameterBlock.Result = false;
  LockOn();
  std::unique_ptr<CQZBaseFileDialog> dialog;
  if (Request.SeveralFiles) {
    setup.Callback = SelectMultiFileModalDialogCallback;
    dialog = std::make_unique<CQZSelectMultiFileModalDialog>(setup);
  } else {
    setup.Callback = SelectFileDialogCallback;
    setup.Number = SingleFileNumber;
    dialog = std::make_unique<CQZBaseFileDialog>(setup);
  }
  // The outer pair is saved and put back, so a file dialog run from within another one's callback
  // leaves the outer dialog's state intact.
  const FileDialogRequest_s *outerRequest = CurrentRequest;
  CQZBaseFileDialog *outerDialog = CurrentFileDialog;
  // Both pointers must be set before DoModal, since the callbacks use them while the dialog runs.
  CurrentRequest = &Request;
  CurrentFileDialog = dialog.get();
  dialog->DoModal();
  CurrentFileDialog = outerDialog;
  CurrentRequest = outerRequest;
  // Destroyed after CurrentFileDialog has been restored, so that pointer does not outlive its
  // object.
  dialog.reset();
  LockOff();
  LockOff();
  return EntryParameterBlock.Result;
}

Boolean_t DialogGetFileName(int32_t Mode, std::string *Name, const char *Title,
                            const char *DefaultName, const char *FilterDescription,
                            const char *FilterPattern, win::HWND Parent, int32_t HelpId) {
  return DialogGetFileNameEx(Mode, Name, Title, DefaultName, FilterDescription, FilterPattern,
                             Parent, HelpId, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

Boolean_t DialogGetFileNameEx(int32_t Mode, std::string *Name, const char *Title,
                              const char *DefaultName, const char *FilterDescription,
                              const char *FilterPattern, win::HWND Parent, int32_t HelpId,
                              const char *ButtonText, FileDialogExtraButton_pf ButtonCallback,
                              const char *Toggle1Text, Boolean_t *Toggle1Value,
                              const char *Toggle2Text, Boolean_t *Toggle2Value) {
  FileDialogRequest_s request;
  request.Parent = Parent;
  // A std::string cannot be built from a null pointer, so null texts become empty ones. For a
  // toggle, an empty text also means that its variable is neither shown nor written.
  request.Title = Title ? Title : "";
  request.DefaultNames = DefaultName ? DefaultName : "";
  request.FilterDescription = FilterDescription ? FilterDescription : "";
  request.FilterPattern = FilterPattern ? FilterPattern : "";
  request.ButtonText = ButtonText ? ButtonText : "";
  request.ButtonCallback = ButtonCallback;
  request.Toggle1Text = Toggle1Text ? Toggle1Text : "";
  request.Toggle1Value = Toggle1Value;
  request.Toggle2Text = Toggle2Text ? Toggle2Text : "";
  request.Toggle2Value = Toggle2Value;
  request.HelpId = HelpId;
  return GetFileNameWith(request, Mode, Name);
}

Boolean_t DialogGetFileNames(int32_t Kind, StringList_pa *Names, int32_t Mode, const char *Title,
                             const StringList_s *DefaultNames, const char *FilterDescription,
                             const char *FilterPattern, int32_t HelpId, const char *ToggleText,
                             Boolean_t *ToggleValue) {
  *Names = nullptr;
  if (FileDialogBusy)
    return false;
  FileDialogBusy = true;
  SwitchToSeveral = false;
  FileDialogRequest_s request;
  request.Open = Mode != FileDialog_Write;
  request.Parent = win::GetActiveWindow();
  request.Title = Title ? Title : "";
  // The names are joined into one heap string, which is copied into the request and freed here; a
  // null result counts as no defaults.
  if (DefaultNames) {
    char *joined = StringListToNLString(DefaultNames);
    request.DefaultNames = joined ? joined : "";
    std::free(joined);
  }
  request.FilterDescription = FilterDescription ? FilterDescription : "";
  request.FilterPattern = FilterPattern ? FilterPattern : "";
  request.HelpId = HelpId;
  if (ToggleText && ToggleValue) {
    request.Toggle1Text = ToggleText;
    request.Toggle1Value = ToggleValue;
  }
  // The list starts with the caller's default names.
  request.Preload = !request.DefaultNames.empty();
  Boolean_t ok;
  // Any Kind other than 1 takes the single-file path with the switch button.
  if (Kind == 1) {
    request.SeveralFiles = true;
    ok = RunFileDialog(request);
  } else {
    request.ButtonText = "Multiple Files...";
    request.ButtonCallback = SwitchToSeveralFiles;
    ok = RunFileDialog(request);
    // The first run returned false because the button ended it. The second starts from the same
    // default names, not from what was typed in the first, and has no button, so it cannot switch
    // again. FileDialogBusy stays set across both runs.
    if (SwitchToSeveral) {
      FileDialogRequest_s several = request;
      several.SeveralFiles = true;
      several.ButtonText.clear();
      several.ButtonCallback = nullptr;
      ok = RunFileDialog(several);
    }
  }
  // Makes a new list that the caller must release, as SelectReplacementDataFiles does with
  // StringListDealloc.
  if (ok)
    *Names = StringListFromNLString(ChosenNames.c_str());
  FileDialogBusy = false;
  return ok;
}

ZynBoolean_t SelectReplacementDataFiles(StringList_pa Names) {
  const char *pattern = GlobalStyle.FileConfig.FNameExtension[Filter_InputDataFile];
  StringList_pa chosen = nullptr;
  // Names serves as the default list, so it must stay as it is until the dialog returns; a null
  // Names is refused before any dialog opens.
  if (!Names || !DialogGetFileNames(1, &chosen, FileDialog_Read, "Select Replacement DataFiles",
                                    Names, "Data Files", pattern ? pattern : "*.dat", 1056))
    return false;
  // The choice is held in a separate list, so Names can be emptied and refilled in place, and the
  // caller's pointer remains the same list.
  StringListClear(Names);
  for (int32_t i = 0; i < StringListCount(chosen); i++)
    StringListAppendString(Names, chosen->Items[i]);
  StringListDealloc(&chosen);
  return true;
}

// For " a.dat\r\nb.dat" the first call gives "a.dat" and leaves the cursor on the line feed; the
// second skips that feed and gives "b.dat"; the third returns false. Blank lines are therefore
// skipped, while blanks at the end of a line are kept. At the end of the text *Line is not
// changed.
Boolean_t GetNextTextLine(const char **Cursor, std::string *Line) {
  const char *at = *Cursor;
  while (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r')
    at++;
  if (!*at) {
    *Cursor = at;
    return false;
  }
  const char *end = at;
  while (*end && *end != '\n')
    end++;
  Line->assign(at, end);
  while (!Line->empty() && Line->back() == '\r')
    Line->pop_back();
  *Cursor = end;
  return true;
}

// An empty result stands for no window, a window that is not a file dialog, or an empty path; the
// callers here turn it into an error message.
std::string DlgFileDialogGetFullPath(ControlId_t Dialog) {
  win::HWND window = ControlWindow(Dialog);
  auto *file = window ? dynamic_cast<CQZBaseFileDialog *>(EngineWindowOf(window)) : nullptr;
  return file ? file->GetFullPath() : std::string();
}

void DlgFileListDeselect(ControlId_t Dialog) {
  // Index -1 asks a single-selection list box to clear its selection.
  if (win::HWND window = ControlWindow(Dialog))
    win::SendDlgItemMessage(window, win::IDC_FILE_FILES, win::LB_SETCURSEL,
                            static_cast<win::WPARAM>(-1), 0);
}

void DlgMultiFileAddFile(ControlId_t Dialog) {
  win::HWND window = ControlWindow(Dialog);
  if (!window)
    return;
  std::string path = DlgFileDialogGetFullPath(Dialog);
  if (path.empty()) {
    ReportError("Cannot add file - no file to add.");
    return;
  }
  if (os::IsDirectory(path)) {
    ReportError("Cannot add file - attempt to add a directory.");
    return;
  }
  size_t slash = path.rfind('/');
  // For "/data/a.dat" the slash is at 5 and the folder is "/data". For "/a.dat" it is at 0, where
  // substr would give an empty string, so the root is named explicitly.
  std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  if (!os::IsDirectory(folder)) {
    ReportError("Cannot add file - directory is invalid.");
    return;
  }
  if (!os::PathExists(path)) {
    ReportError("Cannot add file - file does not exist.");
    return;
  }
  // There is no test for duplicates: adding the same file twice gives two lines.
  win::SendDlgItemMessage(window, SelectedFilesControl, win::LB_ADDSTRING, 0,
                          reinterpret_cast<win::LPARAM>(path.c_str()));
}

namespace {

// Names the list for the Dlg calls; the direct window messages reach the same list through the
// dialog's window and SelectedFilesControl.
ControlId_t SelectedFiles() {
  return MakeControlId(MultiFileNumber, 0, SelectedFilesControl);
}

// Checks the toggles in use from the caller's values.
void ShowToggles(ControlId_t Dialog, Boolean_t Both) {
  if (!CurrentRequest)
    return;
  // Taken from the dialog's id, so the same code sets the boxes of either dialog.
  const uint32_t number = DialogNumberOfId(Dialog);
  if (CurrentRequest->Toggle1Value && !CurrentRequest->Toggle1Text.empty())
    DlgToggleSet(MakeControlId(number, 0, 105), *CurrentRequest->Toggle1Value);
  if (Both && CurrentRequest->Toggle2Value && !CurrentRequest->Toggle2Text.empty())
    DlgToggleSet(MakeControlId(number, 0, 106), *CurrentRequest->Toggle2Value);
}

void InitSelectFileModalDialog(ControlId_t Dialog) {
  ShowToggles(Dialog, true);
  if (!CurrentRequest)
    return;
  std::string folder;
  // The same resolution as for the setup's initial name, so both show the same path. The folder is
  // not needed here.
  const std::string first = InitialFieldName(FirstLine(CurrentRequest->DefaultNames), &folder);
  if (first.empty())
    return;
  const ControlId_t field = MakeControlId(SingleFileNumber, 0, win::IDC_FILE_NAME);
  DlgTextFieldSetString(field, first.c_str());
  // Keeps the file name in view when the path is longer than the field.
  DlgTextScrollToEnd(field);
}

// The first refusal of a chosen path, or NULL when it is acceptable.
const char *RefusalOfPath(const std::string &Typed, Boolean_t MustExist) {
  if (Typed.empty())
    return "Invalid filename.";
  // The name as it will be opened: the platform's lookup finds TEMP/BDY.DAT
  // for temp\bdy.dat; a file to write is the name typed in that folder.
  const std::string Path = MustExist ? os::ResolveFileName(Typed) : WriteTargetPath(Typed.c_str());
  // The refusals are string literals, so the caller frees nothing. The order decides the message:
  // a bad folder is reported as such before the file itself is looked for.
  if (os::IsDirectory(Path))
    return "Invalid filename - attempt to open a directory.";
  char *folder = GetDirectoryOfFile(Path.c_str());
  // A name without a folder part passes this test.
  const Boolean_t badFolder = folder && *folder && !os::IsDirectory(folder);
  std::free(folder);
  if (badFolder)
    return "Invalid filename - directory is invalid.";
  // A file to write need not exist yet; its folder has been checked above.
  if (MustExist && !os::PathExists(Path))
    return "Invalid filename - file does not exist.";
  return nullptr;
}

void InitSelectMultiFileModalDialog(ControlId_t Dialog) {
  ShowToggles(Dialog, false);
  DlgFileListDeselect(Dialog);
  DlgClearText(MakeControlId(MultiFileNumber, 0, win::IDC_FILE_NAME));
  DlgListDeleteAllItems(SelectedFiles());
  // Without Preload the list stays empty, even if the request has default names.
  if (!CurrentRequest || !CurrentRequest->Preload)
    return;
  const char *cursor = CurrentRequest->DefaultNames.c_str();
  std::string line;
  int32_t count = 0;
  // The list was emptied above, so count is also the index of the line just appended, and each
  // line is selected as it arrives.
  while (GetNextTextLine(&cursor, &line)) {
    DlgListAppendItem(SelectedFiles(), line.c_str());
    DlgListSetSelectedItem(SelectedFiles(), count++);
  }
}

// The named file added; the new line is then the only selected one, and
// visible.
void AddNamedFile(ControlId_t Dialog) {
  DlgMultiFileAddFile(Dialog);
  const int32_t count = DlgListGetItemCount(SelectedFiles());
  const int32_t visible = DlgListGetVisibleCount(SelectedFiles());
  if (visible > 0 && count > visible)
    DlgListSetTopIndex(SelectedFiles(), count - visible);
  DlgListDeselectAllItems(SelectedFiles());
  if (count > 0)
    DlgListSetSelectedItem(SelectedFiles(), count - 1);
}

void RemoveSelectedFiles() {
  int32_t *items = nullptr;
  int32_t count = 0;
  DlgListGetSelectedItems(SelectedFiles(), &items, &count);
  for (int32_t i = count - 1; i >= 0; i--)
    DlgListDeleteItem(SelectedFiles(), items[i]);
  std::free(items);
}

void AcceptSelectedFiles(win::HWND Window) {
  ReadToggles();
  win::HWND list = win::GetDlgItem(Window, SelectedFilesControl);
  const auto count = win::SendMessage(list, win::LB_GETCOUNT, 0, 0);
  // An empty list is reported and the dialog stays open.
  if (count <= 0) {
    ReportError("No files have been selected.\n");
    return;
  }
  ChosenNames.clear();
  // Takes every line of the list, selected or not. The feed goes before each name but the first,
  // so two names give "a\nb".
  for (int i = 0; i < count; i++)
    ChosenNames += (i ? "\n" : "") + ListText(list, i);
  // Set here directly because this dialog closes through AcceptOK, not through EndEntryDialog,
  // which would have stored it.
  EntryParameterBlock.Result = true;
  if (auto *dialog = dynamic_cast<CQZSelectMultiFileModalDialog *>(EngineWindowOf(Window)))
    dialog->AcceptOK();
}

} // namespace

// Event 0 fills the dialog, 5 accepts the name and 15 cancels; other codes are ignored.
void SelectFileDialogCallback(int32_t EventCode) {
  ControlId_t id = DialogId(SingleFileNumber);
  switch (EventCode) {
  case 0:
    InitSelectFileModalDialog(id);
    break;
  case 5: {
    const std::string path = DlgFileDialogGetFullPath(id);
    ReadToggles();
    // With no current request the stricter rule applies and the file must exist.
    const Boolean_t mustExist = !CurrentRequest || CurrentRequest->Open;
    if (const char *refusal = RefusalOfPath(path, mustExist)) {
      ReportError(refusal);
      // Leaves without ending the dialog, so the user can correct the name.
      break;
    }
    // Stored before the dialog is ended, since the caller reads it once RunFileDialog returns. It
    // is the path from the dialog, not the resolved form that RefusalOfPath tested.
    ChosenNames = path;
    EndEntryDialog(id, true);
    break;
  }
  case 15:
    EndEntryDialog(id, false);
    break;
  default:
    break;
  }
}

void SelectMultiFileModalDialogCallback(int32_t EventCode) {
  ControlId_t id = DialogId(MultiFileNumber);
  win::HWND window = ControlWindow(id);
  if (!window)
    return;
  switch (EventCode) {
  case 0:
    InitSelectMultiFileModalDialog(id);
    break;
  // Both this event and 31132 add the named file; this one also empties the name field afterwards.
  case 31122:
    AddNamedFile(id);
    DlgClearText(MakeControlId(MultiFileNumber, 0, win::IDC_FILE_NAME));
    break;
  case 31132:
    AddNamedFile(id);
    break;
  case 31134:
    RemoveSelectedFiles();
    break;
  case 5:
    AcceptSelectedFiles(window);
    break;
  case 15:
    EndEntryDialog(id, false);
    break;
  default:
    break;
  }
}

// Drops the state only: a dialog that is still up is not closed, and its callbacks then find no
// current request.
void ResetFileDialogs() {
  EntryParameterBlock = EntryParameterBlock_s();
  FileDialogBusy = false;
  SwitchToSeveral = false;
  ChosenNames.clear();
  CurrentFileDialog = nullptr;
  CurrentRequest = nullptr;
}
