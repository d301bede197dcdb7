// The print and print set-up dialogs: the standard templates, the dialog
// procedure that gives the standard controls their behaviour (and lets a
// caller's hook see every message first), the scripted answers of stock
// calls, and handing the choice back in the request.
#include "platform/win/PrintDialogs.h"

#include "platform/win/CommonDialogTemplates.h"

#include <algorithm>
#include <cstring>

namespace win {
namespace {

// Runs the print and print set-up dialogs and writes the user's choice back into the caller's
// request. PrintDlg has Initial build a Choice from the request, lets a script or a modal dialog
// change it, and passes it to Deliver, which fills in the request. During the dialog,
// PrintDialogProc finds its DialogState through the window's user data, and pressing OK replaces
// the state's Choice only once the fields are accepted. The error code and the script are shared
// by the whole process and have no lock.
unsigned g_lastError = 0;
// While this is empty, the dialog is shown; once set, it answers in place of dialogs that use
// neither a hook nor a template of the caller.
PrintDialogScript g_script;

DialogTemplate Frame(const std::string &Caption, int Cx, int Cy) {
  return detail::StandardFrame(Caption, Cx, Cy);
}

// Auto radio buttons clear the others of their group, and a group runs from one WS_GROUP item to
// the next, so the order of items in the templates matters.
constexpr DWORD Radio = BS_AUTORADIOBUTTON | WS_TABSTOP;
// ES_NUMBER keeps letters from being typed, but a field can still be empty or out of range, so
// AcceptPrint checks the values itself.
constexpr DWORD Field = WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL;
constexpr DWORD DropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// The buttons stand in a column from 206 to 256, inside the width of 262 that both templates use.
// WS_GROUP on OK ends the group of the controls added before it.
void AddButtons(DialogTemplate &T, DWORD Flags) {
  T.Items.push_back(
      DialogItem(IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 206, 6, 50, 14));
  T.Items.push_back(
      DialogItem(IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 206, 24, 50, 14));
  if (Flags & PD_SHOWHELP)
    T.Items.push_back(
        DialogItem(IDC_PRINT_HELP, "Button", "&Help", BS_PUSHBUTTON | WS_TABSTOP, 206, 42, 50, 14));
}

// Item order gives the tab order, and a label's mnemonic moves to the control after it, so each
// label stays directly before its field. WS_GROUP on the "from" field ends the range buttons'
// group.
DialogTemplate PrintTemplate(DWORD Flags) {
  DialogTemplate T = Frame("Print", 262, 118);
  T.Items = {
      DialogItem(-1, "Static", "&Printer:", SS_LEFT, 6, 8, 40, 9),
      DialogItem(IDC_PRINT_PRINTER, "ComboBox", "", DropList | WS_GROUP, 48, 6, 150, 60),
      DialogItem(-1, "Button", "Print range", BS_GROUPBOX, 6, 26, 192, 62),
      DialogItem(IDC_PRINT_ALL, "Button", "&All", Radio | WS_GROUP, 14, 38, 80, 10),
      DialogItem(IDC_PRINT_SELECTION, "Button", "S&election", Radio, 14, 52, 80, 10),
      DialogItem(IDC_PRINT_PAGES, "Button", "&Pages", Radio, 14, 66, 40, 10),
      DialogItem(-1, "Static", "&from:", SS_RIGHT, 56, 67, 24, 9),
      DialogItem(IDC_PRINT_FROM, "Edit", "", Field | WS_GROUP, 82, 65, 30, 12),
      DialogItem(-1, "Static", "&to:", SS_RIGHT, 116, 67, 16, 9),
      DialogItem(IDC_PRINT_TO, "Edit", "", Field, 134, 65, 30, 12),
      DialogItem(-1, "Static", "&Copies:", SS_LEFT, 6, 98, 40, 9),
      DialogItem(IDC_PRINT_COPIES, "Edit", "", Field | WS_GROUP, 48, 96, 30, 12),
  };
  // When the box is left out, AcceptPrint finds no such control and keeps the request's own
  // print-to-file setting.
  if (!(Flags & PD_HIDEPRINTTOFILE))
    T.Items.push_back(DialogItem(IDC_PRINT_TO_FILE, "Button", "Print to fi&le",
                                 BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 100, 97, 90, 10));
  AddButtons(T, Flags);
  return T;
}

// There are two separate radio groups here, printer and orientation. The WS_GROUP on the printer
// list and on "Portrait" keeps a click in one from clearing the other.
DialogTemplate SetupTemplate(DWORD Flags) {
  DialogTemplate T = Frame("Print Setup", 262, 116);
  T.Items = {
      DialogItem(-1, "Button", "Printer", BS_GROUPBOX, 6, 4, 192, 58),
      DialogItem(IDC_SETUP_DEFAULT, "Button", "&Default printer", Radio | WS_GROUP, 14, 16, 170,
                 10),
      DialogItem(IDC_SETUP_SPECIFIC, "Button", "Specific &printer:", Radio, 14, 30, 170, 10),
      DialogItem(IDC_SETUP_PRINTER, "ComboBox", "", DropList | WS_GROUP, 26, 44, 162, 60),
      DialogItem(-1, "Button", "Orientation", BS_GROUPBOX, 6, 66, 70, 44),
      DialogItem(IDC_SETUP_PORTRAIT, "Button", "Po&rtrait", Radio | WS_GROUP, 14, 78, 56, 10),
      DialogItem(IDC_SETUP_LANDSCAPE, "Button", "&Landscape", Radio, 14, 92, 56, 10),
      DialogItem(-1, "Button", "Paper", BS_GROUPBOX, 82, 66, 116, 44),
      // The size list takes the group's width: the longest paper names
      // ("German Legal Fanfold") show whole.
      DialogItem(-1, "Static", "Si&ze:", SS_LEFT, 90, 77, 24, 9),
      DialogItem(IDC_SETUP_PAPER, "ComboBox", "", DropList | WS_GROUP, 90, 88, 102, 80),
  };
  AddButtons(T, Flags);
  return T;
}

// What the dialog has chosen so far.
struct Choice {
  print::PrinterInfo Printer;
  // Belongs to Printer: ChoosePrinter replaces the two together, so settings of one printer are
  // not carried over to another.
  DEVMODE Mode;
  // PD_ALLPAGES is 0, so "all pages" means that neither the selection nor the page number bit is
  // set.
  DWORD Range = PD_ALLPAGES;
  WORD FromPage = 0;
  WORD ToPage = 0;
  WORD Copies = 1;
  bool ToFile = false; // "Print to file" checked
};

void SetFormName(DEVMODE &Mode) {
  // A paper number without an entry leaves the form name and its field bit as they were. Clearing
  // the array and copying one byte less than its size keeps the name terminated.
  if (const print::Paper *Sheet = print::FindPaper(Mode.dmPaperSize)) {
    std::memset(Mode.dmFormName, 0, sizeof Mode.dmFormName);
    std::strncpy(Mode.dmFormName, Sheet->Name, sizeof Mode.dmFormName - 1);
    Mode.dmFields |= print::DM_FORMNAME;
  }
}

// Another printer starts from its own device mode.
void ChoosePrinter(Choice &C, const print::PrinterInfo &Printer) {
  // Choosing the same printer again must keep the mode, or pressing OK without a change would
  // throw away the orientation and paper that came with the request.
  if (Printer.Name == C.Printer.Name)
    return;
  C.Printer = Printer;
  C.Mode = print::DefaultDevMode(Printer);
}

// The dialog's starting point: the request's printer and device mode, else
// the default printer's. nullopt (with the error set) when there is none.
std::optional<Choice> Initial(const PRINTDLG &Request) {
  // Looked up first because it serves twice: as the fallback printer, and to decide whether the
  // request's device mode may be used. The device name may fill its array without a terminator,
  // hence strnlen.
  std::optional<print::PrinterInfo> ModePrinter;
  if (Request.hDevMode)
    ModePrinter = print::FindPrinter(std::string(
        Request.hDevMode->dmDeviceName,
        strnlen(Request.hDevMode->dmDeviceName, sizeof Request.hDevMode->dmDeviceName)));
  std::optional<print::PrinterInfo> Printer;
  if (Request.hDevNames)
    Printer = print::FindPrinter(Request.hDevNames->Device);
  // The device names win over the device mode, and the default printer comes last. A name that
  // FindPrinter does not know falls through to the next source instead of failing.
  if (!Printer)
    Printer = ModePrinter ? ModePrinter : print::DefaultPrinter();
  if (!Printer) {
    g_lastError = PDERR_NODEFAULTPRN;
    return std::nullopt;
  }
  Choice C;
  C.Printer = *Printer;
  // The request's device mode counts only for its own printer.
  C.Mode = ModePrinter && ModePrinter->Name == Printer->Name ? *Request.hDevMode
                                                             : print::DefaultDevMode(*Printer);
  C.Range = Request.Flags & (PD_SELECTION | PD_PAGENUMS);
  C.FromPage = Request.nFromPage;
  C.ToPage = Request.nToPage;
  // A request with 0 copies starts at 1, the lowest number the dialog accepts.
  C.Copies = std::max<WORD>(1, Request.nCopies);
  C.ToFile = Request.Flags & PD_PRINTTOFILE;
  return C;
}

// Writes the choice into the request; FALSE when the device context asked
// for cannot be made.
bool Deliver(PRINTDLG &Request, const Choice &C, bool Setup) {
  // A new device mode is made instead of changing the old one, so other holders of the request's
  // previous object see no change.
  auto Mode = std::make_shared<DEVMODE>(C.Mode);
  Mode->dmFields |= print::DM_ORIENTATION | print::DM_COPIES;
  Mode->dmCopies = static_cast<short>(C.Copies);
  auto Names = std::make_shared<DEVNAMES>(print::DevNamesOf(C.Printer));
  // The context is made before the request is written, so a failure here leaves its device mode,
  // names, flags and page numbers as they were.
  HDC Dc;
  if (Request.Flags & (PD_RETURNDC | PD_RETURNIC)) {
    // With both flags set, PD_RETURNDC wins and a full device context is made.
    auto Make = (Request.Flags & PD_RETURNDC) ? print::CreateDC : print::CreateIC;
    Dc = Make(Names->Driver.c_str(), Names->Device.c_str(), Names->Output.c_str(), Mode.get());
    if (!Dc) {
      g_lastError = PDERR_CREATEICFAILURE;
      return false;
    }
  }
  Request.hDevMode = std::move(Mode);
  Request.hDevNames = std::move(Names);
  Request.hDC = Dc;
  // Set-up does not touch the request's range, page numbers, copies or print-to-file flag; the
  // copies still reach the device mode above.
  if (!Setup) {
    // Both range bits are cleared first, so a request that came with PD_PAGENUMS and ends as a
    // selection carries PD_SELECTION alone.
    Request.Flags = (Request.Flags & ~(PD_SELECTION | PD_PAGENUMS)) | C.Range;
    // For the other ranges the caller's page numbers stay as they were, whatever the fields held.
    if (C.Range == PD_PAGENUMS) {
      Request.nFromPage = C.FromPage;
      Request.nToPage = C.ToPage;
    }
    Request.nCopies = C.Copies;
    Request.Flags = (Request.Flags & ~PD_PRINTTOFILE) | (C.ToFile ? PD_PRINTTOFILE : 0);
  }
  return true;
}

// ---- The dialogs --------------------------------------------------------------

struct DialogState {
  // Not owned: it points to the caller's request, which has to outlive the modal dialog.
  PRINTDLG *Request = nullptr;
  bool Setup = false;
  DLGPROC Hook = nullptr;
  bool HookReady = false;
  Choice Current;
  // Taken once per dialog, so that a position in the combo box is also a position in this vector.
  // The standard lists have no CBS_SORT, which would break that match.
  std::vector<print::PrinterInfo> Printers = print::Printers();

  void FillPrinters(HWND Dialog, int Id) {
    HWND Combo = GetDlgItem(Dialog, Id);
    for (size_t I = 0; I < Printers.size(); ++I) {
      SendMessage(Combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Printers[I].Name.c_str()));
      if (Printers[I].Name == Current.Printer.Name)
        SendMessage(Combo, CB_SETCURSEL, I, 0);
    }
  }

  // The printer picked in the combo box, else the current one.
  print::PrinterInfo PickedPrinter(HWND Dialog, int Id) {
    // The index is negative when nothing is selected. A caller's template may lack the combo box
    // altogether, so its presence is checked too before the reply is taken as an index.
    auto Index = SendDlgItemMessage(Dialog, Id, CB_GETCURSEL, 0, 0);
    if (GetDlgItem(Dialog, Id) && Index >= 0 && static_cast<size_t>(Index) < Printers.size())
      return Printers[static_cast<size_t>(Index)];
    return Current.Printer;
  }

  void InitPrint(HWND Dialog) {
    DWORD Flags = Request->Flags;
    FillPrinters(Dialog, IDC_PRINT_PRINTER);
    int Checked = Current.Range == PD_PAGENUMS    ? IDC_PRINT_PAGES
                  : Current.Range == PD_SELECTION ? IDC_PRINT_SELECTION
                                                  : IDC_PRINT_ALL;
    // Clears the buttons whose ids lie between the first two and checks the third, so the ids of a
    // group have to be consecutive.
    CheckRadioButton(Dialog, IDC_PRINT_ALL, IDC_PRINT_PAGES, Checked);
    EnableWindow(GetDlgItem(Dialog, IDC_PRINT_SELECTION), !(Flags & PD_NOSELECTION));
    bool Pages = !(Flags & PD_NOPAGENUMS);
    for (int Id : {IDC_PRINT_PAGES, IDC_PRINT_FROM, IDC_PRINT_TO})
      EnableWindow(GetDlgItem(Dialog, Id), Pages);
    // With page numbers switched off the two fields stay empty; AcceptPrint reads them only when
    // "Pages" is checked.
    if (Pages) {
      SetDlgItemInt(Dialog, IDC_PRINT_FROM, Current.FromPage, false);
      SetDlgItemInt(Dialog, IDC_PRINT_TO, Current.ToPage, false);
    }
    SetDlgItemInt(Dialog, IDC_PRINT_COPIES, Current.Copies, false);
    CheckDlgButton(Dialog, IDC_PRINT_TO_FILE, Current.ToFile ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(GetDlgItem(Dialog, IDC_PRINT_TO_FILE), !(Flags & PD_DISABLEPRINTTOFILE));
  }

  void InitSetup(HWND Dialog) {
    std::optional<print::PrinterInfo> Default = print::DefaultPrinter();
    bool IsDefault = Default && Default->Name == Current.Printer.Name;
    CheckRadioButton(Dialog, IDC_SETUP_DEFAULT, IDC_SETUP_SPECIFIC,
                     IsDefault ? IDC_SETUP_DEFAULT : IDC_SETUP_SPECIFIC);
    FillPrinters(Dialog, IDC_SETUP_PRINTER);
    // The list is usable only with "Specific printer"; Command keeps it so on later clicks.
    EnableWindow(GetDlgItem(Dialog, IDC_SETUP_PRINTER), !IsDefault);
    CheckRadioButton(Dialog, IDC_SETUP_PORTRAIT, IDC_SETUP_LANDSCAPE,
                     Current.Mode.dmOrientation == print::DMORIENT_LANDSCAPE ? IDC_SETUP_LANDSCAPE
                                                                             : IDC_SETUP_PORTRAIT);
    HWND Papers = GetDlgItem(Dialog, IDC_SETUP_PAPER);
    for (const print::Paper &Sheet : print::StandardPapers())
      SendMessage(Papers, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Sheet.Name));
    // The list position is the paper number less one: paper 9 selects entry 8. This needs
    // StandardPapers to list the papers by number from 1 without gaps; AcceptSetup adds the one
    // back.
    SendMessage(Papers, CB_SETCURSEL, static_cast<WPARAM>(Current.Mode.dmPaperSize - 1), 0);
  }

  void Init(HWND Dialog) {
    if (Setup)
      InitSetup(Dialog);
    else
      InitPrint(Dialog);
  }

  // A page number field within the request's range; shows the platform's
  // complaint and focuses the field when it is not.
  std::optional<WORD> PageField(HWND Dialog, int Id) {
    bool Ok = false;
    UINT Value = GetDlgItemInt(Dialog, Id, &Ok, false);
    // Ok is false for an empty or unreadable field, which gets the same message as a number out of
    // range. With pages 1 to 10, 10 passes and 11 is refused.
    if (Ok && Value >= Request->nMinPage && Value <= Request->nMaxPage)
      return static_cast<WORD>(Value);
    std::string Text = "This value is not within the page range.\nEnter a number between " +
                       std::to_string(Request->nMinPage) + " and " +
                       std::to_string(Request->nMaxPage) + ".";
    MessageBox(Dialog, Text.c_str(), "Print", MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(Dialog, Id));
    return std::nullopt;
  }

  bool AcceptPrint(HWND Dialog) {
    // Works on a copy, so a field refused halfway leaves Current as it was and the dialog can go
    // on.
    Choice C = Current;
    ChoosePrinter(C, PickedPrinter(Dialog, IDC_PRINT_PRINTER));
    if (GetDlgItem(Dialog, IDC_PRINT_TO_FILE))
      C.ToFile = IsDlgButtonChecked(Dialog, IDC_PRINT_TO_FILE) == BST_CHECKED;
    C.Range = IsDlgButtonChecked(Dialog, IDC_PRINT_PAGES) == BST_CHECKED       ? PD_PAGENUMS
              : IsDlgButtonChecked(Dialog, IDC_PRINT_SELECTION) == BST_CHECKED ? PD_SELECTION
                                                                               : PD_ALLPAGES;
    if (C.Range == PD_PAGENUMS) {
      std::optional<WORD> From = PageField(Dialog, IDC_PRINT_FROM);
      if (!From)
        return false;
      std::optional<WORD> To = PageField(Dialog, IDC_PRINT_TO);
      if (!To)
        return false;
      C.FromPage = *From;
      // An end before the start is raised to it: from 5 to 2 becomes 5 to 5.
      C.ToPage = std::max(*From, *To);
    }
    // A caller's template without this field keeps the copies the dialog started with. The limit
    // of 9999 also makes sure the value fits a WORD.
    if (GetDlgItem(Dialog, IDC_PRINT_COPIES)) {
      bool Ok = false;
      UINT Copies = GetDlgItemInt(Dialog, IDC_PRINT_COPIES, &Ok, false);
      if (!Ok || Copies < 1 || Copies > 9999) {
        MessageBox(Dialog, "Enter a number of copies between 1 and 9999.", "Print",
                   MB_OK | MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(Dialog, IDC_PRINT_COPIES));
        return false;
      }
      C.Copies = static_cast<WORD>(Copies);
    }
    Current = C;
    return true;
  }

  bool AcceptSetup(HWND Dialog) {
    Choice C = Current;
    std::optional<print::PrinterInfo> Default = print::DefaultPrinter();
    // Without a default printer the list decides, even if "Default printer" is checked. If the
    // template has neither radio button but a default exists, the current printer stays.
    if (IsDlgButtonChecked(Dialog, IDC_SETUP_SPECIFIC) == BST_CHECKED || !Default)
      ChoosePrinter(C, PickedPrinter(Dialog, IDC_SETUP_PRINTER));
    else if (GetDlgItem(Dialog, IDC_SETUP_DEFAULT))
      ChoosePrinter(C, *Default);
    // Orientation and paper come after the printer, because ChoosePrinter may replace the whole
    // device mode and would wipe them out.
    if (GetDlgItem(Dialog, IDC_SETUP_LANDSCAPE))
      C.Mode.dmOrientation = IsDlgButtonChecked(Dialog, IDC_SETUP_LANDSCAPE) == BST_CHECKED
                                 ? print::DMORIENT_LANDSCAPE
                                 : print::DMORIENT_PORTRAIT;
    // Entry 4 stands for paper 5. When FindPaper does not know the resulting number, the paper,
    // its name and its field bits stay unchanged.
    auto Paper = SendDlgItemMessage(Dialog, IDC_SETUP_PAPER, CB_GETCURSEL, 0, 0);
    if (GetDlgItem(Dialog, IDC_SETUP_PAPER) && print::FindPaper(static_cast<int>(Paper + 1))) {
      C.Mode.dmPaperSize = static_cast<short>(Paper + 1);
      C.Mode.dmFields |= print::DM_PAPERSIZE;
      SetFormName(C.Mode);
    }
    Current = C;
    return true;
  }

  bool Command(HWND Dialog, int Id, UINT Code) {
    if (Id == IDOK) {
      // A refused OK still counts as handled: the dialog just stays open, with the focus on the
      // field at fault.
      if (Setup ? AcceptSetup(Dialog) : AcceptPrint(Dialog))
        EndDialog(Dialog, IDOK);
      return true;
    }
    if (Id == IDCANCEL) {
      EndDialog(Dialog, IDCANCEL);
      return true;
    }
    if (Setup && (Id == IDC_SETUP_DEFAULT || Id == IDC_SETUP_SPECIFIC) && Code == BN_CLICKED) {
      EnableWindow(GetDlgItem(Dialog, IDC_SETUP_PRINTER), Id == IDC_SETUP_SPECIFIC);
      return true;
    }
    return false;
  }
};

intptr_t PrintDialogProc(HWND Dialog, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_INITDIALOG) {
    auto *State = reinterpret_cast<DialogState *>(LParam);
    // Stored before Init, because filling the controls can send notifications back to this
    // procedure, which then looks for the state here.
    SetWindowLongPtr(Dialog, DWLP_USER, LParam);
    State->Init(Dialog);
    // The notifications of filling the controls are not the hook's: it
    // hears from the dialog from its WM_INITDIALOG on.
    State->HookReady = true;
    // The hook gets the request as its LPARAM, not the internal state. Its result is returned as
    // it is, since for WM_INITDIALOG it decides whether the system sets the default focus.
    if (State->Hook)
      return State->Hook(Dialog, Message, WParam, reinterpret_cast<LPARAM>(State->Request));
    return 1;
  }
  auto *State = reinterpret_cast<DialogState *>(GetWindowLongPtr(Dialog, DWLP_USER));
  // Messages that arrive before WM_INITDIALOG find no state yet and are left to default handling.
  if (!State)
    return 0;
  // A nonzero result ends the handling here. A hook that takes the OK command therefore keeps the
  // fields from being read, and has to end the dialog itself.
  if (State->Hook && State->HookReady && State->Hook(Dialog, Message, WParam, LParam))
    return 1;
  if (Message == WM_COMMAND)
    return State->Command(Dialog, LOWORD(WParam), HIWORD(WParam)) ? 1 : 0;
  return 0;
}

// The caller's template, when the flags ask for one; nullopt with the
// error set when it cannot be found.
std::optional<const DialogTemplate *> CallerTemplate(const PRINTDLG &Request, bool Setup) {
  // Three results are possible: no value for an error, a null pointer for the standard template,
  // and otherwise the caller's template.
  if (!(Request.Flags & (Setup ? PD_ENABLESETUPTEMPLATE : PD_ENABLEPRINTTEMPLATE)))
    return nullptr;
  // A template given directly wins; the resource id is looked up only when there is none.
  const DialogTemplate *Given = Setup ? Request.lpSetupTemplate : Request.lpPrintTemplate;
  if (!Given)
    Given = FindDialogTemplate(Request.hInstance,
                               Setup ? Request.nSetupTemplateId : Request.nPrintTemplateId);
  if (!Given) {
    g_lastError = PDERR_SETUPFAILURE;
    return std::nullopt;
  }
  return Given;
}

// A scripted answer as the dialog's choice; FALSE (with the error set) for
// a printer or paper that does not exist.
bool ApplyAnswer(Choice &C, const PrintDialogAnswer &Answer) {
  // The printer is applied first, since changing it resets the device mode that the orientation
  // and paper below are written to. An empty name keeps the starting printer.
  if (!Answer.Printer.empty()) {
    std::optional<print::PrinterInfo> Printer = print::FindPrinter(Answer.Printer);
    if (!Printer) {
      g_lastError = PDERR_PRINTERNOTFOUND;
      return false;
    }
    ChoosePrinter(C, *Printer);
  }
  // Zero means no answer here and for the paper size, and keeps the value of the device mode.
  if (Answer.Orientation)
    C.Mode.dmOrientation = Answer.Orientation;
  if (Answer.PaperSize) {
    if (!print::FindPaper(Answer.PaperSize)) {
      g_lastError = PDERR_SETUPFAILURE;
      return false;
    }
    C.Mode.dmPaperSize = Answer.PaperSize;
    C.Mode.dmFields |= print::DM_PAPERSIZE;
    SetFormName(C.Mode);
  }
  // Other bits in the answer are dropped, so that Deliver cannot set unrelated flags in the
  // request.
  C.Range = Answer.Range & (PD_SELECTION | PD_PAGENUMS);
  C.FromPage = Answer.FromPage;
  C.ToPage = Answer.ToPage;
  C.Copies = std::max<WORD>(1, Answer.Copies);
  return true;
}

bool ReturnDefault(PRINTDLG &Request) {
  // PD_RETURNDEFAULT asks for the default printer's settings, so a request that already brings a
  // device mode or names is refused.
  if (Request.hDevMode || Request.hDevNames) {
    g_lastError = PDERR_RETDEFFAILURE;
    return false;
  }
  std::optional<Choice> C = Initial(Request);
  // Delivered as a set-up, which leaves the request's range and copies alone.
  return C && Deliver(Request, *C, true);
}

} // namespace

unsigned PrintDlgExtendedError() {
  return g_lastError;
}

bool PrintDlg(PRINTDLG *Request) {
  // Cleared on each call: a cancelled dialog returns false without setting an error, so 0 tells it
  // from a failure.
  g_lastError = 0;
  if (!Request)
    return false;
  // Cleared before the early returns, so a failed call does not leave an old context in the
  // request.
  Request->hDC = nullptr;
  if (Request->Flags & PD_RETURNDEFAULT)
    return ReturnDefault(*Request);
  std::optional<Choice> Start = Initial(*Request);
  if (!Start)
    return false;
  bool Setup = Request->Flags & PD_PRINTSETUP;
  DWORD Custom = Setup ? (PD_ENABLESETUPHOOK | PD_ENABLESETUPTEMPLATE)
                       : (PD_ENABLEPRINTHOOK | PD_ENABLEPRINTTEMPLATE);
  // Only the flags of the dialog being asked for count: a set-up hook flag does not stop the
  // script from answering a print dialog.
  if (!(Request->Flags & Custom) && g_script) {
    PrintDialogQuery Query;
    Query.Setup = Setup;
    Query.Printer = Start->Printer.Name;
    Query.Flags = Request->Flags;
    Query.FromPage = Request->nFromPage;
    Query.ToPage = Request->nToPage;
    Query.MinPage = Request->nMinPage;
    Query.MaxPage = Request->nMaxPage;
    Query.Copies = Request->nCopies;
    std::optional<PrintDialogAnswer> Answer = g_script(Query);
    // No answer from the script acts as Cancel and sets no error. A rejected answer may have
    // changed Start in part, but Start is dropped here.
    if (!Answer || !ApplyAnswer(*Start, *Answer))
      return false;
    return Deliver(*Request, *Start, Setup);
  }
  std::optional<const DialogTemplate *> Caller = CallerTemplate(*Request, Setup);
  if (!Caller)
    return false;
  // Built even when the caller has a template, and kept in this frame because Shown may refer to
  // it until the dialog closes.
  DialogTemplate Standard = Setup ? SetupTemplate(Request->Flags) : PrintTemplate(Request->Flags);
  DialogState State;
  State.Request = Request;
  State.Setup = Setup;
  State.Current = *Start;
  if (Request->Flags & (Setup ? PD_ENABLESETUPHOOK : PD_ENABLEPRINTHOOK))
    State.Hook = Setup ? Request->lpfnSetupHook : Request->lpfnPrintHook;
  const DialogTemplate &Shown = *Caller ? **Caller : Standard;
  // The call returns only when the dialog has ended, so passing the address of the local State is
  // valid. A result other than IDOK leaves the request without the choice.
  if (DialogBoxIndirectParam(HINSTANCE(), &Shown, Request->hwndOwner, PrintDialogProc,
                             reinterpret_cast<LPARAM>(&State)) != IDOK)
    return false;
  return Deliver(*Request, State.Current, Setup);
}

PrintDialogScript SetPrintDialogScript(PrintDialogScript Script) {
  // After the swap the parameter holds the previous script, so a caller can put it back later; an
  // empty script brings the dialogs back.
  std::swap(Script, g_script);
  return Script;
}

} // namespace win
