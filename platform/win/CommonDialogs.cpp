// The common dialogs: file open and save, colour and font, each a dialog
// built from the standard controls. A shared dialog procedure calls the
// caller's hook first and puts the caller's template controls below the
// standard ones; stock calls go to the scripted answers when installed.
#include "platform/win/CommonDialogs.h"

#include "platform/win/CommonDialogTemplates.h"

#include "platform/fonts/FaceTable.h"
#include "platform/os/Os.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

namespace win {

// Turns a caller's request record into a modal dialog and writes the user's choice back into it.
// An entry point copies the request into a state object on its stack, builds a template and hands
// both to RunCommonDialog. CommonDialogProc then routes messages to the state's Init and Command,
// and Command ends the dialog. On IDOK the entry point copies the result from the state to the
// request; on cancel it returns false without doing so. The dialogs share two globals: the last
// error, reset as a call starts, and the script that can answer instead of a dialog.
WNDPROC ListBoxWindowProc();

using gdi::GetBValue;
using gdi::GetGValue;
using gdi::GetRValue;
using gdi::RGB;

namespace {

// Tells a cancel from a failure after a false result: a cancel leaves CDERR_NONE, while a path
// that could not be delivered leaves FNERR_BUFFERTOOSMALL. The next dialog call overwrites it.
unsigned g_lastError = CDERR_NONE;
// An empty File, Color or Font member means that kind of dialog is really shown, even when the
// other members are set.
CommonDialogScript g_script;

using detail::StandardFrame;

// The caller's controls go below the standard ones; the dialog grows to
// hold them.
void AddCallerTemplate(DialogTemplate &Standard, const DialogTemplate *Caller) {
  if (!Caller)
    return;
  // Top is the height before the dialog grows. In the file dialog, 134 units high, a caller's item
  // at Y 5 lands at 139, and a caller's template 30 units high makes the dialog 164.
  int Top = Standard.Cy;
  // Item is a copy, so moving it down leaves the caller's own template unchanged and usable for
  // another call.
  for (DialogItemTemplate Item : Caller->Items) {
    Item.Y += Top;
    Standard.Items.push_back(Item);
  }
  Standard.Cy += Caller->Cy;
  Standard.Cx = std::max(Standard.Cx, Caller->Cx);
}

// What every common dialog shares: the caller's hook and the record the
// hook gets with WM_INITDIALOG.
struct CommonState {
  // A null Hook means the dialog runs without one. HookParam holds the address of the caller's
  // request record, which the hook needs in order to know which call it serves.
  DLGPROC Hook = nullptr;
  LPARAM HookParam = 0;
  virtual ~CommonState() = default;
  // Runs while WM_INITDIALOG is handled, when the controls already exist, and fills them from the
  // state.
  virtual void Init(HWND Dialog) = 0;
  // Returns true when the id is one of the dialog's own controls; CommonDialogProc passes that on
  // as the result of WM_COMMAND.
  virtual bool Command(HWND Dialog, int Id, UINT Code) = 0;
};

// The dialog procedure behind the file, colour and font dialogs. It knows them only as
// CommonState, so what differs between them lies in the virtual Init and Command.
intptr_t CommonDialogProc(HWND Dialog, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_INITDIALOG) {
    auto *State = reinterpret_cast<CommonState *>(LParam);
    // Stored before Init runs, because filling the controls can send notifications back to this
    // procedure, and those have to find the state.
    SetWindowLongPtr(Dialog, DWLP_USER, LParam);
    State->Init(Dialog);
    // For this message the hook comes after Init, so it sees filled controls and can change them.
    // It gets the request record in place of LParam, which here holds the internal state pointer,
    // and its result becomes the answer to WM_INITDIALOG.
    if (State->Hook)
      return State->Hook(Dialog, Message, WParam, State->HookParam);
    return 1;
  }
  // Messages can reach a dialog before WM_INITDIALOG has stored the state; the slot is still zero
  // then, and they get the default handling.
  auto *State = reinterpret_cast<CommonState *>(GetWindowLongPtr(Dialog, DWLP_USER));
  if (!State)
    return 0;
  // A nonzero result from the hook means it has dealt with the message, so Command is not called.
  // A hook can thus take over a standard button, but must then end the dialog itself.
  if (State->Hook && State->Hook(Dialog, Message, WParam, LParam))
    return 1;
  if (Message == WM_COMMAND)
    return State->Command(Dialog, LOWORD(WParam), HIWORD(WParam)) ? 1 : 0;
  return 0;
}

// Blocks until EndDialog is called and returns the value given there. State may live on the
// caller's stack because the dialog does not outlast this call. The pointer is passed as a
// CommonState, the same type the dialog procedure casts it back to.
intptr_t RunCommonDialog(HWND Owner, const DialogTemplate &Template, CommonState &State) {
  g_lastError = CDERR_NONE;
  return DialogBoxIndirectParam(HINSTANCE(), &Template, Owner, CommonDialogProc,
                                reinterpret_cast<LPARAM>(&State));
}

// ---- File -------------------------------------------------------------------

using FilterList = std::vector<std::pair<std::string, std::string>>;

// "Desc\0pat\0...\0\0" or "Desc|pat|...||".
FilterList ParseFilters(const char *Filter) {
  // The result holds pairs of a description and its patterns, in the order given, so a pair's
  // position plus one is its nFilterIndex. A null or empty filter gives an empty list.
  FilterList Out;
  if (!Filter || !*Filter)
    return Out;
  std::vector<std::string> Parts;
  // A single '|' anywhere in the first string selects the bar form. The other form is read string
  // by string up to the empty one, so it must end with two zero bytes.
  if (std::strchr(Filter, '|')) {
    std::string All = Filter, Part;
    for (char C : All) {
      if (C == '|') {
        Parts.push_back(Part);
        Part.clear();
      } else
        Part += C;
    }
    // The last part counts even without a closing bar: "Text|*.txt" gives the parts "Text" and
    // "*.txt", the same as "Text|*.txt|".
    if (!Part.empty())
      Parts.push_back(Part);
  } else {
    for (const char *P = Filter; *P; P += std::strlen(P) + 1)
      Parts.emplace_back(P);
  }
  // Takes the parts two at a time. A description left without patterns at the end is dropped, and
  // an empty description ends the list, which is how the closing "||" is recognised.
  for (size_t I = 0; I + 1 < Parts.size(); I += 2) {
    if (Parts[I].empty())
      break;
    Out.emplace_back(Parts[I], Parts[I + 1]);
  }
  return Out;
}

// Decides whether typed text is a new filter for the file list or the name of a file or folder.
bool HasWildcard(const std::string &Text) {
  return Text.find_first_of("*?") != std::string::npos;
}

// Matches the whole name, not a part of it. '?' takes exactly one character; '*' takes any run,
// the empty one included, by trying the rest of the pattern at each later position. For "*.txt"
// and "a.txt", ".txt" fails at "a.txt" and then matches one character on.
bool MatchOne(const char *Pattern, const char *Name) {
  for (; *Pattern; ++Pattern, ++Name) {
    if (*Pattern == '*') {
      for (const char *Rest = Name;; ++Rest) {
        // Tried before the end of the name is checked, so a '*' at the end of a pattern also
        // matches when nothing is left of the name.
        if (MatchOne(Pattern + 1, Rest))
          return true;
        if (!*Rest)
          return false;
      }
    }
    if (!*Name)
      return false;
    if (*Pattern != '?' && std::tolower(static_cast<unsigned char>(*Pattern)) !=
                               std::tolower(static_cast<unsigned char>(*Name)))
      return false;
  }
  // The pattern is used up, so the name must be too: "a" does not match "ab".
  return !*Name;
}

// Patterns separated by ';', matched without regard to case; "*.*" also
// takes names without a dot.
bool MatchesPatterns(const std::string &Patterns, const std::string &Name) {
  size_t Start = 0;
  while (Start <= Patterns.size()) {
    size_t End = Patterns.find(';', Start);
    if (End == std::string::npos)
      End = Patterns.size();
    std::string One = Patterns.substr(Start, End - Start);
    // Blanks around a pattern are dropped, so "*.txt; *.doc" works as two patterns. A pattern of
    // blanks alone becomes empty and is skipped below.
    One.erase(0, One.find_first_not_of(' '));
    One.erase(One.find_last_not_of(' ') + 1);
    if (One == "*.*")
      One = "*";
    if (!One.empty() && MatchOne(One.c_str(), Name.c_str()))
      return true;
    // Steps past the ';'. After the last pattern Start is one more than the length, which ends the
    // loop.
    Start = End + 1;
  }
  return false;
}

// Resolves "." and ".." by text alone, without looking at the disk, and drops slashes at the end.
// "/a/b/.." first becomes "/a/" and then "/a". The root keeps its slash, and an empty result
// becomes the root, so callers get a non-empty path.
std::string Normal(const std::string &Path) {
  std::string Out = std::filesystem::path(Path).lexically_normal().string();
  while (Out.size() > 1 && Out.back() == '/')
    Out.pop_back();
  return Out.empty() ? "/" : Out;
}

// The path of Name typed in Dir. A name to save makes itself (its folders
// looked up, its own name as typed); any other is looked up.
std::string Join(const std::string &Dir, const std::string &Name, bool ToWrite = false) {
  const std::string Typed = os::IsAbsoluteName(Name) ? Name : Dir + "/" + Name;
  return Normal(ToWrite ? os::ResolveFileNameToWrite(Typed) : os::ResolveFileName(Typed));
}

// What follows the last '/', or the whole text when there is no slash. Used to look for an
// extension in the file name, so a dot in a folder's name does not count.
std::string LastComponent(const std::string &Path) {
  size_t Slash = Path.rfind('/');
  return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

// The Folders list of the file dialog takes Enter: it opens the folder
// marked, as a double click does, whatever the dialog's default button.
LRESULT FolderListProc(HWND List, UINT Message, WPARAM WParam, LPARAM LParam) {
  // LParam points to a MSG only for WM_GETDLGCODE, and may be null even then; for the key messages
  // it holds flags. It is therefore read in that one case alone.
  const auto *Msg = reinterpret_cast<const MSG *>(LParam);
  switch (Message) {
  case WM_GETDLGCODE:
    // DLGC_WANTMESSAGE asks the dialog to leave this key to the list. Without it Enter would press
    // the default button, OK, and the WM_KEYDOWN case below would not be reached. Other keys keep
    // the list box's own answer, so Tab still moves the focus.
    if (Msg && Msg->wParam == VK_RETURN && (Msg->message == WM_KEYDOWN || Msg->message == WM_CHAR))
      return CallWindowProc(ListBoxWindowProc(), List, Message, WParam, LParam) | DLGC_WANTMESSAGE;
    break;
  case WM_KEYDOWN:
    if (WParam == VK_RETURN) {
      // LB_GETCURSEL is negative when no folder is marked; Enter then does nothing. Otherwise the
      // parent gets the notification FileState::Command opens a folder on.
      if (SendMessage(List, LB_GETCURSEL, 0, 0) >= 0)
        NotifyParent(List, LBN_DBLCLK);
      return 0;
    }
    break;
  case WM_CHAR:
    // The character that follows the Enter key is dropped too, as the key itself has already done
    // the work.
    if (WParam == '\r')
      return 0;
    break;
  default:
    break;
  }
  return CallWindowProc(ListBoxWindowProc(), List, Message, WParam, LParam);
}

// The file dialog's state. Directory and Patterns decide what the lists show, so a change to
// either must be followed by Fill. Chosen stays empty until Accept has passed a path through its
// checks.
struct FileState : CommonState {
  OPENFILENAME *Request = nullptr;
  bool Open = true;
  std::string Title;
  FilterList Filters;
  std::string Directory;
  std::string Patterns = "*";
  // Counts from 1, as nFilterIndex does, so uses of Filters subtract one.
  unsigned FilterIndex = 1;
  std::string Chosen;

  // Rebuilds the folder label and both lists from Directory and Patterns. Folders are shown
  // whatever the patterns are; files must match them.
  void Fill(HWND Dialog) {
    SetDlgItemText(Dialog, IDC_FILE_DIRLABEL, Directory.c_str());
    HWND Files = GetDlgItem(Dialog, IDC_FILE_FILES);
    HWND Folders = GetDlgItem(Dialog, IDC_FILE_FOLDERS);
    SendMessage(Files, LB_RESETCONTENT, 0, 0);
    SendMessage(Folders, LB_RESETCONTENT, 0, 0);
    // The root has no parent, so it gets no "[..]" entry.
    if (Directory != "/")
      SendMessage(Folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("[..]"));
    for (const std::string &Name : os::ListDirectory(Directory)) {
      if (os::IsDirectory(Directory + "/" + Name)) {
        // The brackets are part of the entry's text; Command strips the first and last character
        // again when the folder is opened.
        std::string Entry = "[" + Name + "]";
        SendMessage(Folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Entry.c_str()));
      } else if (MatchesPatterns(Patterns, Name)) {
        SendMessage(Files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Name.c_str()));
      }
    }
  }

  void Init(HWND Dialog) override {
    HWND Types = GetDlgItem(Dialog, IDC_FILE_TYPES);
    for (const auto &F : Filters)
      SendMessage(Types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(F.first.c_str()));
    if (!Filters.empty()) {
      // An index of 0 or one past the list falls back to the first filter, so the subtraction
      // below stays within Filters.
      if (FilterIndex < 1 || FilterIndex > Filters.size())
        FilterIndex = 1;
      SendMessage(Types, CB_SETCURSEL, FilterIndex - 1, 0);
      Patterns = Filters[FilterIndex - 1].second;
    }
    // The caller's buffer is read for at most nMaxFile bytes, so it need not hold a terminator
    // within that size.
    std::string Initial =
        Request->lpstrFile
            ? std::string(Request->lpstrFile, strnlen(Request->lpstrFile, Request->nMaxFile))
            : std::string();
    // A name such as "*.txt" put in the buffer by the caller acts as the filter, ahead of the
    // patterns of the selected type. It must be settled before Fill reads Patterns.
    if (HasWildcard(Initial))
      Patterns = Initial;
    SetDlgItemText(Dialog, IDC_FILE_NAME, Initial.c_str());
    // FolderListProc passes what it does not handle to ListBoxWindowProc, so the control's
    // previous procedure need not be kept.
    SetWindowLongPtr(GetDlgItem(Dialog, IDC_FILE_FOLDERS), GWLP_WNDPROC,
                     reinterpret_cast<intptr_t>(FolderListProc));
    Fill(Dialog);
    SetFocus(GetDlgItem(Dialog, IDC_FILE_NAME));
  }

  // The text of the marked entry, or an empty string when nothing is marked.
  std::string SelectedText(HWND List) {
    auto Index = SendMessage(List, LB_GETCURSEL, 0, 0);
    if (Index < 0)
      return "";
    // One byte more than the text, because LB_GETTEXT also writes a terminator: "maps" needs 5
    // bytes. The resize below cuts the string back to 4.
    std::string Text(static_cast<size_t>(SendMessage(List, LB_GETTEXTLEN, Index, 0)) + 1, '\0');
    SendMessage(List, LB_GETTEXT, Index, reinterpret_cast<LPARAM>(Text.data()));
    Text.resize(std::strlen(Text.c_str()));
    return Text;
  }

  // Acts on the text of the name field. Wildcards set a new filter and a folder is opened, both
  // leaving the dialog up; anything else is taken as a file name, checked and, if accepted, stored
  // in Chosen before the dialog ends.
  void Accept(HWND Dialog) {
    std::string Text = GetWindowTextString(GetDlgItem(Dialog, IDC_FILE_NAME));
    if (Text.empty())
      return;
    if (HasWildcard(Text)) {
      Patterns = Text;
      Fill(Dialog);
      return;
    }
    std::string Path = Join(Directory, Text);
    if (os::IsDirectory(Path)) {
      Directory = Path;
      SetDlgItemText(Dialog, IDC_FILE_NAME, "");
      Fill(Dialog);
      return;
    }
    // When saving, the path is built a second time so that the file's own name stays as typed. The
    // first, looked-up path was needed for the folder test above.
    if (!Open)
      Path = Join(Directory, Text, true);
    const char *Caption = Title.c_str();
    std::string Name = LastComponent(Path);
    // The default extension is added only to a name without any dot: with "txt", "map" becomes
    // "map.txt" while "map.v2" stays. This comes before the existence checks, so they and the
    // prompts concern the final name.
    if (Request->lpstrDefExt && *Request->lpstrDefExt && Name.find('.') == std::string::npos) {
      Path += std::string(".") + Request->lpstrDefExt;
      Name = LastComponent(Path);
    }
    std::string Parent = std::filesystem::path(Path).parent_path().string();
    if (!os::IsDirectory(Parent.empty() ? "/" : Parent)) {
      MessageBox(Dialog, (Text + "\nPath does not exist.\nCheck the path and try again.").c_str(),
                 Caption, MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    bool Exists = os::PathExists(Path);
    if ((Request->Flags & OFN_FILEMUSTEXIST) && !Exists) {
      MessageBox(
          Dialog,
          (Name + "\nFile not found.\nPlease verify the correct file name was given.").c_str(),
          Caption, MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    // Asked only when saving over an existing file with OFN_OVERWRITEPROMPT set. Any answer but
    // Yes returns to the dialog, with the typed name still in place.
    if (!Open && (Request->Flags & OFN_OVERWRITEPROMPT) && Exists &&
        MessageBox(Dialog, (Name + " already exists.\nDo you want to replace it?").c_str(), Caption,
                   MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
      return;
    // The hook's turn comes after the built-in checks, with the full path in WParam and the
    // request record in LParam. A nonzero result refuses the path.
    if (Hook && Hook(Dialog, FILEOK_MESSAGE, reinterpret_cast<WPARAM>(Path.c_str()), HookParam))
      return; // the hook keeps the dialog open
    Chosen = Path;
    EndDialog(Dialog, IDOK);
  }

  bool Command(HWND Dialog, int Id, UINT Code) override {
    switch (Id) {
    case IDOK:
      // Other notifications from the button are consumed without accepting anything.
      if (Code == BN_CLICKED)
        Accept(Dialog);
      return true;
    case IDCANCEL:
      EndDialog(Dialog, IDCANCEL);
      return true;
    case IDC_FILE_FILES:
      // Marking a file copies its name to the name field; a double click does that too and then
      // accepts, so both ways of choosing run through the same checks.
      if (Code == LBN_SELCHANGE || Code == LBN_DBLCLK) {
        std::string Name = SelectedText(GetDlgItem(Dialog, IDC_FILE_FILES));
        SetDlgItemText(Dialog, IDC_FILE_NAME, Name.c_str());
        if (Code == LBN_DBLCLK && !Name.empty())
          Accept(Dialog);
      }
      return true;
    case IDC_FILE_FOLDERS:
      if (Code == LBN_DBLCLK) {
        std::string Entry = SelectedText(GetDlgItem(Dialog, IDC_FILE_FOLDERS));
        // An entry needs more than its two brackets. This also covers the empty text returned when
        // nothing is marked. "[..]" gives "..", which Normal turns into the parent folder.
        if (Entry.size() > 2) {
          Directory = Normal(Directory + "/" + Entry.substr(1, Entry.size() - 2));
          Fill(Dialog);
        }
      }
      return true;
    case IDC_FILE_TYPES:
      if (Code == CBN_SELCHANGE) {
        auto Index = SendDlgItemMessage(Dialog, IDC_FILE_TYPES, CB_GETCURSEL, 0, 0);
        // CB_GETCURSEL is negative without a selection, so the sign is tested before the cast to
        // an unsigned type.
        if (Index >= 0 && static_cast<size_t>(Index) < Filters.size()) {
          FilterIndex = static_cast<unsigned>(Index) + 1;
          Patterns = Filters[static_cast<size_t>(Index)].second;
          Fill(Dialog);
        }
      }
      return true;
    default:
      return false;
    }
  }
};

DialogTemplate FileTemplate(const FileState &State, const DialogTemplate *Caller) {
  DialogTemplate T = StandardFrame(State.Title, 264, 134);
  // LBS_NOTIFY makes the lists send the selection and double-click notifications
  // FileState::Command relies on.
  DWORD List = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
  // The order of the items is also the Tab order, and a label's '&' key moves to the control after
  // it, so a label has to stay directly in front of the control it names.
  T.Items = {
      DialogItem(IDC_FILE_NAMELABEL, "Static", "File &name:", SS_LEFT, 6, 6, 90, 9),
      DialogItem(IDC_FILE_NAME, "Edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | WS_GROUP, 6,
                 16, 90, 12),
      DialogItem(IDC_FILE_FILES, "ListBox", "", List, 6, 32, 90, 66),
      DialogItem(-1, "Static", "&Folders:", SS_LEFT, 104, 6, 92, 9),
      // The folder's whole path is the label's text; it shows the path's end.
      DialogItem(IDC_FILE_DIRLABEL, "Static", "", SS_LEFTNOWORDWRAP | SS_PATHELLIPSIS | SS_NOPREFIX,
                 104, 18, 92, 9),
      DialogItem(IDC_FILE_FOLDERS, "ListBox", "", List, 104, 32, 92, 66),
      DialogItem(IDC_FILE_TYPELABEL, "Static",
                 State.Open ? "List files of &type:" : "Save file as &type:", SS_LEFT, 6, 104, 90,
                 9),
      DialogItem(IDC_FILE_TYPES, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 6, 114,
                 90, 60),
      DialogItem(IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 206, 6, 50, 14),
      DialogItem(IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 206, 24, 50, 14),
  };
  AddCallerTemplate(T, Caller);
  return T;
}

// Writes the chosen path into the caller's buffer; FALSE with
// FNERR_BUFFERTOOSMALL when it does not fit.
bool DeliverFile(OPENFILENAME *Request, const std::string &Path, unsigned FilterIndex) {
  // The added one is for the terminator: a path of 11 characters needs nMaxFile of at least 12.
  // Nothing is written to the request when the path does not fit.
  if (!Request->lpstrFile || Path.size() + 1 > Request->nMaxFile) {
    g_lastError = FNERR_BUFFERTOOSMALL;
    return false;
  }
  std::memcpy(Request->lpstrFile, Path.c_str(), Path.size() + 1);
  size_t Slash = Path.rfind('/');
  // Offsets count from the start of the path. For "/maps/a.txt" the last slash is at 5, so the
  // name starts at 6; the dot is at 7, so the extension starts at 8.
  Request->nFileOffset = Slash == std::string::npos ? 0 : static_cast<unsigned>(Slash + 1);
  size_t Dot = Path.rfind('.');
  // A dot before the name belongs to a folder, as in "/my.dir/a", and the extension offset is then
  // 0, as it is with no dot at all.
  Request->nFileExtension =
      Dot != std::string::npos && Dot >= Request->nFileOffset ? static_cast<unsigned>(Dot + 1) : 0;
  Request->nFilterIndex = FilterIndex;
  // Moves the current directory to the chosen file's folder unless the caller forbids it. For a
  // file in the root the slash is at 0 and the part before it would be empty, hence the explicit
  // "/".
  if (!(Request->Flags & OFN_NOCHANGEDIR) && Slash != std::string::npos)
    os::ChangeDirectory(Slash == 0 ? "/" : Path.substr(0, Slash));
  return true;
}

// Open and save differ here by the Open flag alone, which sets the default title and how names are
// resolved. Returns true once DeliverFile has filled the request.
bool RunFileDialog(OPENFILENAME *Request, bool Open) {
  g_lastError = CDERR_NONE;
  if (!Request)
    return false;
  FileState State;
  State.Request = Request;
  State.Open = Open;
  State.Title = Request->lpstrTitle ? Request->lpstrTitle : (Open ? "Open" : "Save As");
  State.Filters = ParseFilters(Request->lpstrFilter);
  State.FilterIndex = Request->nFilterIndex;
  std::string Current = os::CurrentDirectory().value_or("/");
  // A relative initial folder is taken from the current directory. One that is missing or is not a
  // folder is ignored in favour of the current directory.
  State.Directory = Request->lpstrInitialDir && *Request->lpstrInitialDir &&
                            os::IsDirectory(Join(Current, Request->lpstrInitialDir))
                        ? Join(Current, Request->lpstrInitialDir)
                        : Normal(Current);
  // A call with a hook or a template of its own shows the real dialog even when a script is
  // installed, since a script could not run the caller's code or controls.
  bool Stock = !(Request->Flags & (OFN_ENABLEHOOK | OFN_ENABLETEMPLATE));
  if (Stock && g_script.File) {
    FileDialogQuery Query;
    Query.Open = Open;
    Query.Title = State.Title;
    Query.Filters = State.Filters;
    Query.FilterIndex = State.FilterIndex;
    Query.InitialDirectory = State.Directory;
    if (Request->lpstrFile)
      Query.InitialName =
          std::string(Request->lpstrFile, strnlen(Request->lpstrFile, Request->nMaxFile));
    Query.DefaultExtension = Request->lpstrDefExt ? Request->lpstrDefExt : "";
    Query.Flags = Request->Flags;
    auto Answer = g_script.File(Query);
    // No answer and an empty answer both count as a cancel.
    if (!Answer || Answer->empty())
      return false;
    // A relative answer is taken from the initial folder. It gets the default extension like a
    // typed name, but goes to DeliverFile without Accept's existence checks and prompts.
    std::string Path = Join(State.Directory, *Answer, !Open);
    if (!Query.DefaultExtension.empty() && LastComponent(Path).find('.') == std::string::npos)
      Path += "." + Query.DefaultExtension;
    return DeliverFile(Request, Path, State.FilterIndex);
  }
  if (Request->Flags & OFN_ENABLEHOOK) {
    State.Hook = Request->lpfnHook;
    State.HookParam = reinterpret_cast<LPARAM>(Request);
  }
  DialogTemplate T =
      FileTemplate(State, (Request->Flags & OFN_ENABLETEMPLATE) ? Request->lpTemplate : nullptr);
  if (RunCommonDialog(Request->hwndOwner, T, State) != IDOK || State.Chosen.empty())
    return false;
  return DeliverFile(Request, State.Chosen, State.FilterIndex);
}

// ---- Colour -----------------------------------------------------------------

constexpr COLORREF Basic[48] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
    RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
    RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
    RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
    RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
    RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
    RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
    RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
    RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};

const char *SwatchClass = "CommonColorSwatch";

// A swatch paints its colour (GWLP_USERDATA) inside a black frame and
// reports a click to its parent as BN_CLICKED.
LRESULT SwatchProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_PAINT) {
    PAINTSTRUCT Paint;
    HDC Dc = BeginPaint(Window, &Paint);
    RECT R;
    GetClientRect(Window, &R);
    HBRUSH Frame = gdi::CreateSolidBrush(RGB(0, 0, 0));
    gdi::FillRect(Dc, &R, Frame);
    gdi::DeleteObject(Frame);
    RECT Inner{R.left + 1, R.top + 1, R.right - 1, R.bottom - 1};
    // The window's user data is the colour itself, not a pointer; SetSwatch puts it there.
    HBRUSH Fill =
        gdi::CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtr(Window, GWLP_USERDATA)));
    gdi::FillRect(Dc, &Inner, Fill);
    gdi::DeleteObject(Fill);
    EndPaint(Window, &Paint);
    return 0;
  }
  if (Message == WM_LBUTTONUP) {
    // Sent in the form a button uses, so ColorState::Command handles swatches and push buttons by
    // id in the same way.
    SendMessage(GetParent(Window), WM_COMMAND,
                MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID(Window)), BN_CLICKED),
                static_cast<LPARAM>(Window.Id));
    return 0;
  }
  return DefWindowProc(Window, Message, WParam, LParam);
}

// Must run before the colour dialog is created, because its template names this class. Repeating
// it for a later dialog does no harm.
void RegisterSwatchClass() {
  WNDCLASS Class;
  Class.lpszClassName = SwatchClass;
  Class.lpfnWndProc = SwatchProc;
  RegisterClass(&Class); // FALSE once it is registered: nothing to do
}

void SetSwatch(HWND Dialog, int Id, COLORREF Colour) {
  HWND Swatch = GetDlgItem(Dialog, Id);
  SetWindowLongPtr(Swatch, GWLP_USERDATA, static_cast<intptr_t>(Colour));
  // Storing the colour does not repaint the window, so a repaint is requested. The background need
  // not be erased, as SwatchProc covers the whole client area.
  InvalidateRect(Swatch, nullptr, false);
}

// The colour dialog's state. Current is the colour being edited, and Custom is a working copy that
// ChooseColor writes back only on OK.
struct ColorState : CommonState {
  CHOOSECOLOR *Request = nullptr;
  COLORREF Current = 0;
  COLORREF Custom[16] = {};
  int NextCustom = 0;
  bool Updating = false;

  void Show(HWND Dialog) {
    // Setting a field raises EN_CHANGE, on which Command rebuilds Current from the three fields.
    // Going from black to (255, 128, 0), the change of red alone would make Current (255, 0, 0)
    // and lose the green before it was shown. The flag holds Command off until the three agree.
    Updating = true;
    SetDlgItemInt(Dialog, IDC_COLOR_RED, GetRValue(Current), false);
    SetDlgItemInt(Dialog, IDC_COLOR_GREEN, GetGValue(Current), false);
    SetDlgItemInt(Dialog, IDC_COLOR_BLUE, GetBValue(Current), false);
    Updating = false;
    SetSwatch(Dialog, IDC_COLOR_CURRENT, Current);
  }

  void Init(HWND Dialog) override {
    for (int I = 0; I < 48; ++I)
      SetSwatch(Dialog, IDC_COLOR_BASIC + I, Basic[I]);
    for (int I = 0; I < 16; ++I)
      SetSwatch(Dialog, IDC_COLOR_CUSTOM + I, Custom[I]);
    Show(Dialog);
  }

  // An empty or unreadable field counts as 0, and larger numbers are cut to 255, so 300 gives 255
  // while the field still shows 300.
  int Component(HWND Dialog, int Id) {
    bool Ok = false;
    UINT Value = GetDlgItemInt(Dialog, Id, &Ok, false);
    return Ok ? static_cast<int>(std::min<UINT>(Value, 255)) : 0;
  }

  bool Command(HWND Dialog, int Id, UINT Code) override {
    // Swatch ids run on from IDC_COLOR_BASIC in table order, so the difference is the index into
    // Basic. The custom swatches below work the same way.
    if (Id >= IDC_COLOR_BASIC && Id < IDC_COLOR_BASIC + 48) {
      Current = Basic[Id - IDC_COLOR_BASIC];
      Show(Dialog);
      return true;
    }
    if (Id >= IDC_COLOR_CUSTOM && Id < IDC_COLOR_CUSTOM + 16) {
      Current = Custom[Id - IDC_COLOR_CUSTOM];
      Show(Dialog);
      return true;
    }
    switch (Id) {
    case IDC_COLOR_RED:
    case IDC_COLOR_GREEN:
    case IDC_COLOR_BLUE:
      if (Code == EN_CHANGE && !Updating) {
        Current = RGB(Component(Dialog, IDC_COLOR_RED), Component(Dialog, IDC_COLOR_GREEN),
                      Component(Dialog, IDC_COLOR_BLUE));
        // Only the swatch is refreshed here. Calling Show would rewrite the field the user is
        // typing in.
        SetSwatch(Dialog, IDC_COLOR_CURRENT, Current);
      }
      return true;
    case IDC_COLOR_ADD:
      Custom[NextCustom] = Current;
      SetSwatch(Dialog, IDC_COLOR_CUSTOM + NextCustom, Current);
      // Slots are filled in turn from the first, whether or not they already hold a colour; after
      // slot 15 the next is 0 again.
      NextCustom = (NextCustom + 1) % 16;
      return true;
    case IDOK:
      EndDialog(Dialog, IDOK);
      return true;
    case IDCANCEL:
      EndDialog(Dialog, IDCANCEL);
      return true;
    default:
      return false;
    }
  }
};

DialogTemplate ColorTemplate(const DialogTemplate *Caller) {
  DialogTemplate T = StandardFrame("Color", 222, 136);
  T.Items.push_back(DialogItem(-1, "Static", "&Basic colors:", SS_LEFT, 6, 4, 110, 9));
  // Six rows of eight: swatch 10 is in column 2 of row 1, at X 6 + 28 = 34 and Y 14 + 12 = 26. The
  // window id carries the index, so the count must match the loops in ColorState.
  for (int I = 0; I < 48; ++I)
    T.Items.push_back(DialogItem(IDC_COLOR_BASIC + I, SwatchClass, "", 0, 6 + (I % 8) * 14,
                                 14 + (I / 8) * 12, 12, 10));
  T.Items.push_back(DialogItem(-1, "Static", "&Custom colors:", SS_LEFT, 6, 90, 110, 9));
  for (int I = 0; I < 16; ++I)
    T.Items.push_back(DialogItem(IDC_COLOR_CUSTOM + I, SwatchClass, "", 0, 6 + (I % 8) * 14,
                                 100 + (I / 8) * 12, 12, 10));
  DWORD Field = WS_BORDER | WS_TABSTOP | ES_NUMBER;
  T.Items.insert(
      T.Items.end(),
      {
          DialogItem(IDC_COLOR_CURRENT, SwatchClass, "", 0, 128, 14, 88, 24),
          DialogItem(-1, "Static", "&Red:", SS_LEFT, 128, 46, 34, 9),
          DialogItem(IDC_COLOR_RED, "Edit", "", Field, 166, 44, 30, 12),
          DialogItem(-1, "Static", "&Green:", SS_LEFT, 128, 60, 34, 9),
          DialogItem(IDC_COLOR_GREEN, "Edit", "", Field, 166, 58, 30, 12),
          DialogItem(-1, "Static", "Bl&ue:", SS_LEFT, 128, 74, 34, 9),
          DialogItem(IDC_COLOR_BLUE, "Edit", "", Field, 166, 72, 30, 12),
          DialogItem(IDC_COLOR_ADD, "Button", "&Add to Custom Colors", BS_PUSHBUTTON | WS_TABSTOP,
                     128, 92, 88, 14),
          DialogItem(IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 128, 116, 42,
                     14),
          DialogItem(IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 174, 116, 42, 14),
      });
  AddCallerTemplate(T, Caller);
  return T;
}

// ---- Font -------------------------------------------------------------------

constexpr int PointSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr int ScreenDpi = 96; // the headless display's logical inch

// The colours the effects offer, with their names.
struct NamedColour {
  const char *Name;
  COLORREF Colour;
};
constexpr NamedColour FontColours[] = {
    {"Black", RGB(0, 0, 0)},       {"Maroon", RGB(128, 0, 0)},    {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},   {"Navy", RGB(0, 0, 128)},      {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},    {"Gray", RGB(128, 128, 128)},  {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},       {"Lime", RGB(0, 255, 0)},      {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},      {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};

// The font dialog's state. Initial is what the caller asked for and is not changed by the
// controls; Result is built from it on OK. Colour matters only when Effects is set.
struct FontState : CommonState {
  CHOOSEFONT *Request = nullptr;
  gdi::LOGFONT Initial;
  gdi::LOGFONT Result;
  int Points = 10;
  bool Effects = false;
  COLORREF Colour = 0;

  // The colour list: the named colours, and the caller's own when it is
  // none of them.
  void FillColours(HWND Dialog) {
    HWND Colours = GetDlgItem(Dialog, IDC_FONT_COLOR);
    int Pick = -1;
    for (const NamedColour &C : FontColours) {
      auto Index = SendMessage(Colours, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(C.Name));
      // The colour is stored with the entry, so CollectEffects can read it back without knowing
      // the position or that a "Custom" entry was added.
      SendMessage(Colours, CB_SETITEMDATA, static_cast<WPARAM>(Index), C.Colour);
      if (C.Colour == Colour)
        Pick = static_cast<int>(Index);
    }
    if (Pick < 0) {
      auto Index = SendMessage(Colours, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Custom"));
      SendMessage(Colours, CB_SETITEMDATA, static_cast<WPARAM>(Index), Colour);
      Pick = static_cast<int>(Index);
    }
    SendMessage(Colours, CB_SETCURSEL, static_cast<WPARAM>(Pick), 0);
    CheckDlgButton(Dialog, IDC_FONT_UNDERLINE, Initial.lfUnderline ? BST_CHECKED : 0);
    CheckDlgButton(Dialog, IDC_FONT_STRIKEOUT, Initial.lfStrikeOut ? BST_CHECKED : 0);
  }

  void CollectEffects(HWND Dialog) {
    Result.lfUnderline = IsDlgButtonChecked(Dialog, IDC_FONT_UNDERLINE) == BST_CHECKED ? 1 : 0;
    Result.lfStrikeOut = IsDlgButtonChecked(Dialog, IDC_FONT_STRIKEOUT) == BST_CHECKED ? 1 : 0;
    auto Index = SendDlgItemMessage(Dialog, IDC_FONT_COLOR, CB_GETCURSEL, 0, 0);
    // Without a selection, Colour keeps the value the caller passed in.
    if (Index >= 0)
      Colour = static_cast<COLORREF>(SendDlgItemMessage(Dialog, IDC_FONT_COLOR, CB_GETITEMDATA,
                                                        static_cast<WPARAM>(Index), 0));
  }

  void Init(HWND Dialog) override {
    HWND Faces = GetDlgItem(Dialog, IDC_FONT_FACE);
    for (const std::string &Face : FontDialogFaces())
      SendMessage(Faces, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Face.c_str()));
    // The search starts at the top of the list. A face that is not offered selects the first entry
    // instead.
    auto Found = SendMessage(Faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(Initial.lfFaceName));
    SendMessage(Faces, CB_SETCURSEL, Found >= 0 ? static_cast<WPARAM>(Found) : 0, 0);
    HWND Sizes = GetDlgItem(Dialog, IDC_FONT_SIZE);
    int StartPoints = 10;
    // A negative height is the character height in pixels. -13 gives (936 + 48) / 96 = 10 points,
    // the 48 rounding to the nearest. Zero and positive heights start at 10 points.
    if (Initial.lfHeight < 0)
      StartPoints = static_cast<int>((-Initial.lfHeight * 72 + ScreenDpi / 2) / ScreenDpi);
    int Pick = 2; // 10 points
    for (size_t I = 0; I < std::size(PointSizes); ++I) {
      std::string Text = std::to_string(PointSizes[I]);
      SendMessage(Sizes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text.c_str()));
      // A size that is not in the table leaves 10 points marked: -20 pixels comes to 15 points,
      // which is not offered.
      if (PointSizes[I] == StartPoints)
        Pick = static_cast<int>(I);
    }
    SendMessage(Sizes, CB_SETCURSEL, static_cast<WPARAM>(Pick), 0);
    CheckDlgButton(Dialog, IDC_FONT_BOLD, Initial.lfWeight >= 600 ? BST_CHECKED : 0);
    CheckDlgButton(Dialog, IDC_FONT_ITALIC, Initial.lfItalic ? BST_CHECKED : 0);
    if (Effects)
      FillColours(Dialog);
  }

  void Collect(HWND Dialog) {
    // Starting from Initial carries over the fields the dialog has no control for, and also
    // underline and strikeout when the effects are not shown.
    Result = Initial;
    auto Face = SendDlgItemMessage(Dialog, IDC_FONT_FACE, CB_GETCURSEL, 0, 0);
    // The list box position is used as an index into a fresh copy of the face list. This holds
    // because Init added the faces in the same order and the combo box has no sorting style.
    std::vector<std::string> Faces = FontDialogFaces();
    if (Face >= 0 && static_cast<size_t>(Face) < Faces.size()) {
      std::memset(Result.lfFaceName, 0, sizeof Result.lfFaceName);
      // At most one byte less than the array is copied; the cleared last byte stays as the
      // terminator for a long name.
      std::strncpy(Result.lfFaceName, Faces[static_cast<size_t>(Face)].c_str(),
                   sizeof Result.lfFaceName - 1);
    }
    auto Size = SendDlgItemMessage(Dialog, IDC_FONT_SIZE, CB_GETCURSEL, 0, 0);
    Points = Size >= 0 && static_cast<size_t>(Size) < std::size(PointSizes)
                 ? PointSizes[static_cast<size_t>(Size)]
                 : 10;
    // The reverse of the sum in Init, with 36 as half of 72 for rounding: 10 points gives (960 +
    // 36) / 72 = 13, stored as -13. The minus sign marks a character height.
    Result.lfHeight = -((Points * ScreenDpi + 36) / 72);
    // A width of 0 lets the font mapper choose one to suit the new height; the old width could
    // distort the face.
    Result.lfWidth = 0;
    Result.lfWeight = IsDlgButtonChecked(Dialog, IDC_FONT_BOLD) == BST_CHECKED ? 700 : 400;
    Result.lfItalic = IsDlgButtonChecked(Dialog, IDC_FONT_ITALIC) == BST_CHECKED ? 1 : 0;
    if (Effects)
      CollectEffects(Dialog);
  }

  bool Command(HWND Dialog, int Id, UINT) override {
    if (Id == IDOK) {
      // The controls are read before EndDialog, while the dialog still exists.
      Collect(Dialog);
      EndDialog(Dialog, IDOK);
      return true;
    }
    if (Id == IDCANCEL) {
      EndDialog(Dialog, IDCANCEL);
      return true;
    }
    return false;
  }
};

DialogTemplate FontTemplate(const DialogTemplate *Caller, bool Effects) {
  // The taller frame makes room for the effects group, which ends at unit 120. A caller's controls
  // start below whichever height is used.
  DialogTemplate T = StandardFrame("Font", 220, Effects ? 128 : 90);
  T.Items = {
      DialogItem(-1, "Static", "&Font:", SS_LEFT, 6, 6, 96, 9),
      DialogItem(IDC_FONT_FACE, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 6, 16,
                 96, 80),
      DialogItem(-1, "Static", "&Size:", SS_LEFT, 108, 6, 40, 9),
      DialogItem(IDC_FONT_SIZE, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 108, 16,
                 40, 80),
      DialogItem(-1, "Button", "Font st&yle", BS_GROUPBOX, 6, 36, 142, 28),
      DialogItem(IDC_FONT_BOLD, "Button", "&Bold", BS_AUTOCHECKBOX | WS_TABSTOP, 14, 48, 50, 10),
      DialogItem(IDC_FONT_ITALIC, "Button", "&Italic", BS_AUTOCHECKBOX | WS_TABSTOP, 70, 48, 50,
                 10),
      DialogItem(IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 162, 6, 50, 14),
      DialogItem(IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 162, 24, 50, 14),
  };
  // These controls exist only with Effects, which is why FontState checks the same flag before it
  // fills or reads them.
  if (Effects) {
    T.Items.push_back(DialogItem(-1, "Button", "Effects", BS_GROUPBOX, 6, 70, 142, 50));
    T.Items.push_back(DialogItem(IDC_FONT_STRIKEOUT, "Button", "Stri&keout",
                                 BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 14, 82, 60, 10));
    T.Items.push_back(DialogItem(IDC_FONT_UNDERLINE, "Button", "&Underline",
                                 BS_AUTOCHECKBOX | WS_TABSTOP, 80, 82, 60, 10));
    T.Items.push_back(DialogItem(-1, "Static", "&Color:", SS_LEFT, 14, 98, 30, 9));
    T.Items.push_back(DialogItem(IDC_FONT_COLOR, "ComboBox", "",
                                 CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 46, 96, 96, 80));
  }
  AddCallerTemplate(T, Caller);
  return T;
}

} // namespace

unsigned CommDlgExtendedError() {
  return g_lastError;
}

bool GetOpenFileName(OPENFILENAME *Request) {
  return RunFileDialog(Request, true);
}

bool GetSaveFileName(OPENFILENAME *Request) {
  return RunFileDialog(Request, false);
}

// Points to the static table of 48 colours, in the order of the swatches; the caller must not free
// it.
const COLORREF *BasicColors() {
  return Basic;
}

bool ChooseColor(CHOOSECOLOR *Request) {
  g_lastError = CDERR_NONE;
  if (!Request)
    return false;
  // Without CC_RGBINIT the value in rgbResult is ignored and the dialog starts at black.
  COLORREF Initial = (Request->Flags & CC_RGBINIT) ? Request->rgbResult : RGB(0, 0, 0);
  bool Stock = !(Request->Flags & (CC_ENABLEHOOK | CC_ENABLETEMPLATE));
  if (Stock && g_script.Color) {
    auto Answer = g_script.Color(Initial);
    if (!Answer)
      return false;
    Request->rgbResult = *Answer;
    return true;
  }
  RegisterSwatchClass();
  ColorState State;
  State.Request = Request;
  State.Current = Initial;
  // When given, lpCustColors must point to 16 entries, which are read here and written again on
  // OK.
  if (Request->lpCustColors)
    std::copy(Request->lpCustColors, Request->lpCustColors + 16, State.Custom);
  if (Request->Flags & CC_ENABLEHOOK) {
    State.Hook = Request->lpfnHook;
    State.HookParam = reinterpret_cast<LPARAM>(Request);
  }
  DialogTemplate T =
      ColorTemplate((Request->Flags & CC_ENABLETEMPLATE) ? Request->lpTemplate : nullptr);
  if (RunCommonDialog(Request->hwndOwner, T, State) != IDOK)
    return false;
  Request->rgbResult = State.Current;
  // Reached on OK alone, so colours added before a cancel are lost with the state.
  if (Request->lpCustColors)
    std::copy(State.Custom, State.Custom + 16, Request->lpCustColors);
  return true;
}

std::vector<std::string> FontDialogFaces() {
  static const char *const Names[] = {"Arial",    "Courier",        "Courier New",
                                      "Fixedsys", "Helvetica",      "MS Sans Serif",
                                      "Times",    "Times New Roman"};
  std::vector<std::string> Out;
  // Names without an entry in the font table are left out, so the list can be shorter than Names
  // but keeps its order. FontState relies on repeated calls giving the same list.
  for (const char *Name : Names)
    if (fonts::TableFace(Name, false))
      Out.emplace_back(Name);
  return Out;
}

bool ChooseFont(CHOOSEFONT *Request) {
  g_lastError = CDERR_NONE;
  if (!Request || !Request->lpLogFont)
    return false;
  gdi::LOGFONT Initial;
  if (Request->Flags & CF_INITTOLOGFONTSTRUCT)
    Initial = *Request->lpLogFont;
  bool Stock = !(Request->Flags & (CF_ENABLEHOOK | CF_ENABLETEMPLATE));
  if (Stock && g_script.Font) {
    auto Answer = g_script.Font(Initial);
    if (!Answer)
      return false;
    *Request->lpLogFont = *Answer;
    // Ends the name within its array even if the scripted answer filled it completely.
    Request->lpLogFont->lfFaceName[gdi::LF_FACESIZE - 1] = '\0';
    // In tenths of a point: a height of -16 gives (11520 + 48) / 96 = 120, which is 12 points. A
    // height that is zero or positive reports 0.
    Request->iPointSize =
        Answer->lfHeight < 0
            ? static_cast<int>((-Answer->lfHeight * 720 + ScreenDpi / 2) / ScreenDpi)
            : 0;
    return true;
  }
  FontState State;
  State.Request = Request;
  State.Initial = Initial;
  // The caller's face name may fill its array; Init passes it on as a string, so a terminator is
  // forced.
  State.Initial.lfFaceName[gdi::LF_FACESIZE - 1] = '\0';
  State.Effects = (Request->Flags & CF_EFFECTS) != 0;
  State.Colour = Request->rgbColors;
  if (Request->Flags & CF_ENABLEHOOK) {
    State.Hook = Request->lpfnHook;
    State.HookParam = reinterpret_cast<LPARAM>(Request);
  }
  DialogTemplate T = FontTemplate(
      (Request->Flags & CF_ENABLETEMPLATE) ? Request->lpTemplate : nullptr, State.Effects);
  if (RunCommonDialog(Request->hwndOwner, T, State) != IDOK)
    return false;
  *Request->lpLogFont = State.Result;
  // The size picked from the list, in tenths of a point. It is not worked out from the rounded
  // pixel height, so 10 points reports exactly 100.
  Request->iPointSize = State.Points * 10;
  if (State.Effects)
    Request->rgbColors = State.Colour;
  return true;
}

// Installs a script and returns the one it replaces, so a caller can put the old one back
// afterwards. An empty script brings the real dialogs back.
CommonDialogScript SetCommonDialogScript(CommonDialogScript Script) {
  std::swap(Script, g_script);
  return Script;
}

} // namespace win
