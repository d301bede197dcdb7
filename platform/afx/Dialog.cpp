// The framework's dialog class and dialog data exchange (see Dialog.h).
#include "platform/afx/Dialog.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/NumberText.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

namespace afx {

namespace {

// Thrown by CDataExchange::Fail, caught by UpdateData.
struct ExchangeFailed {};

// Window messages carry only the window, so DialogProc finds the object here by window id. Entries
// are added at WM_INITDIALOG and leave at WM_NCDESTROY or in the destructor.
std::map<uint32_t, CDialog *> &Attached() {
  static std::map<uint32_t, CDialog *> Map;
  return Map;
}

win::HINSTANCE &ResourceModule() {
  static win::HINSTANCE Module;
  return Module;
}

std::string &HelpFilePath() {
  static std::string Path;
  return Path;
}

std::string Trimmed(const std::string &Text) {
  // End is the index of the last character kept, hence the + 1: two spaces, "12" and a space give
  // Begin 2, End 3 and length 2. Blank text gives npos and so "".
  size_t Begin = Text.find_first_not_of(" \t"), End = Text.find_last_not_of(" \t");
  return Begin == std::string::npos ? std::string() : Text.substr(Begin, End - Begin + 1);
}

bool ParseInt(const std::string &Text, int &Value) {
  std::string T = Trimmed(Text);
  if (T.empty())
    return false;
  char *Stop = nullptr;
  // strtol reports overflow through errno but does not clear it on success, so an old error would
  // refuse a good number.
  errno = 0;
  long Parsed = std::strtol(T.c_str(), &Stop, 10);
  // "12a" leaves Stop at the "a" and is refused. The range test matters where long is wider than
  // int: 3000000000 then parses without an error but does not fit.
  if (errno || *Stop || Parsed < INT_MIN || Parsed > INT_MAX)
    return false;
  Value = static_cast<int>(Parsed);
  return true;
}

bool ParseDouble(const std::string &Text, double &Value) {
  std::string T = Trimmed(Text);
  if (T.empty())
    return false;
  char *Stop = nullptr;
  errno = 0;
  double Parsed = std::strtod(T.c_str(), &Stop);
  // "nan" and "inf" read as numbers but are none a field may hold.
  if (*Stop || errno == ERANGE || !std::isfinite(Parsed))
    return false;
  // Written only on success, so a refused text leaves the caller's value as it was.
  Value = Parsed;
  return true;
}

// A number put into its field as its text, remembered as shown there.
void ShowNumber(CDataExchange *pDX, int Id, win::HWND Control, double Value) {
  const std::string Text = os::RoundTripText(Value);
  win::SetWindowText(Control, Text.c_str());
  pDX->m_pDlgWnd->m_shownNumbers[Id] = {Text, Value};
}
void ShowNumber(CDataExchange *pDX, int Id, win::HWND Control, float Value) {
  // The text is made from the float itself: 0.1f widened to double first would need many more
  // digits than "0.1" to read back.
  const std::string Text = os::RoundTripText(Value);
  win::SetWindowText(Control, Text.c_str());
  pDX->m_pDlgWnd->m_shownNumbers[Id] = {Text, Value};
}

// The number last shown in the field when the field still holds its text
// (the user did not change it, or typed it back after another). The member
// takes that number, not the one it may hold from a text read since (a
// value a check refused).
std::optional<double> StillShown(CDataExchange *pDX, int Id, const std::string &Text) {
  const auto &Shown = pDX->m_pDlgWnd->m_shownNumbers;
  const auto Found = Shown.find(Id);
  // The comparison is by text, not by value: "1.0" typed over a shown "1" is parsed afresh.
  if (Found == Shown.end() || Found->second.text != Text)
    return std::nullopt;
  return Found->second.value;
}

// The control whose value was refused takes the focus, a field with its
// whole text selected.
void FocusRefused(win::HWND Control, bool Edit) {
  // PrepareCtrl also fails for an id the dialog lacks, and then there is nothing to focus.
  if (!Control)
    return;
  win::SetFocus(Control);
  if (Edit)
    win::SendMessage(Control, win::EM_SETSEL, 0, -1);
}

// Does not return, since Fail throws; the DDX_ functions rely on this to skip the code after it.
// The box comes first so that the focus Fail sets is not lost to it.
void NumberFailed(CDataExchange *pDX, const char *Message) {
  AfxMessageBox(Message, MB_ICONEXCLAMATION);
  pDX->Fail();
}

} // namespace

void AfxSetResourceHandle(win::HINSTANCE Module) {
  ResourceModule() = Module;
}

win::HINSTANCE AfxGetResourceHandle() {
  return ResourceModule();
}

void AfxSetHelpFilePath(const std::string &Path) {
  HelpFilePath() = Path;
}

std::string AfxGetHelpFilePath() {
  return HelpFilePath();
}

// ---- Exchange ------------------------------------------------------------------

win::HWND CDataExchange::PrepareCtrl(int Id) {
  win::HWND Control = m_pDlgWnd->GetDlgItem(Id);
  // Noted before the check below, because Fail looks up the control to focus by this id.
  m_idLastControl = Id;
  m_bEditLastControl = false;
  if (!Control) {
    std::fprintf(stderr, "dialog data exchange: no control %d\n", Id);
    Fail();
  }
  return Control;
}

win::HWND CDataExchange::PrepareEditCtrl(int Id) {
  win::HWND Control = PrepareCtrl(Id);
  // Set after PrepareCtrl, which clears it.
  m_bEditLastControl = true;
  return Control;
}

void CDataExchange::Fail() {
  // Reading failed: the user is shown the control at fault.
  if (m_bSaveAndValidate)
    FocusRefused(m_pDlgWnd->GetDlgItem(m_idLastControl), m_bEditLastControl);
  // Unwinds out of DoDataExchange to UpdateData: the exchanges after this one do not run, and
  // members already read keep their new values.
  throw ExchangeFailed{};
}

void DDX_Text(CDataExchange *pDX, int Id, int &Value) {
  win::HWND Control = pDX->PrepareEditCtrl(Id);
  if (!pDX->m_bSaveAndValidate) {
    win::SetWindowText(Control, std::to_string(Value).c_str());
    return;
  }
  if (!ParseInt(win::GetWindowTextString(Control), Value))
    NumberFailed(pDX, "Please enter an integer.");
}

void DDX_Text(CDataExchange *pDX, int Id, float &Value) {
  win::HWND Control = pDX->PrepareEditCtrl(Id);
  if (!pDX->m_bSaveAndValidate) {
    ShowNumber(pDX, Id, Control, Value);
    return;
  }
  const std::string Text = win::GetWindowTextString(Control);
  // Tried before parsing, so an untouched field showing a value ParseDouble refuses, such as
  // infinity, still reads back.
  if (const std::optional<double> Shown = StillShown(pDX, Id, Text)) {
    Value = static_cast<float>(*Shown);
    return;
  }
  double Parsed;
  // 1e39 is a finite double but too large for a float, so it is refused before the cast. Parsed is
  // looked at only when ParseDouble has set it.
  if (!ParseDouble(Text, Parsed) || Parsed > FLT_MAX || Parsed < -FLT_MAX)
    NumberFailed(pDX, "Please enter a number.");
  Value = static_cast<float>(Parsed);
}

void DDX_Text(CDataExchange *pDX, int Id, double &Value) {
  win::HWND Control = pDX->PrepareEditCtrl(Id);
  if (!pDX->m_bSaveAndValidate) {
    ShowNumber(pDX, Id, Control, Value);
    return;
  }
  const std::string Text = win::GetWindowTextString(Control);
  if (const std::optional<double> Shown = StillShown(pDX, Id, Text)) {
    Value = *Shown;
    return;
  }
  if (!ParseDouble(Text, Value))
    NumberFailed(pDX, "Please enter a number.");
}

void DDX_Text(CDataExchange *pDX, int Id, std::string &Value) {
  win::HWND Control = pDX->PrepareEditCtrl(Id);
  if (pDX->m_bSaveAndValidate)
    Value = win::GetWindowTextString(Control);
  else
    win::SetWindowText(Control, Value.c_str());
}

void DDX_Radio(CDataExchange *pDX, int Id, int &Value) {
  win::HWND First = pDX->PrepareCtrl(Id);
  // Stays -1 when the loop finds no checked button. In the other direction, a Value that matches
  // no index clears the whole group.
  if (pDX->m_bSaveAndValidate)
    Value = -1;
  // The group: from the first button to the next control with WS_GROUP;
  // only radio buttons count.
  int Index = 0;
  for (win::HWND Button = First; Button; Button = win::GetWindow(Button, win::GW_HWNDNEXT)) {
    // The first button normally carries WS_GROUP itself, so it is exempt; otherwise the loop would
    // end before looking at it.
    if (Button != First && (win::GetWindowLongPtr(Button, win::GWL_STYLE) & win::WS_GROUP))
      break;
    // Skipped controls take no index: a radio button, a label and another radio button give
    // indices 0 and 1.
    if (!(win::SendMessage(Button, win::WM_GETDLGCODE, 0, 0) & win::DLGC_RADIOBUTTON))
      continue;
    if (pDX->m_bSaveAndValidate) {
      if (win::SendMessage(Button, win::BM_GETCHECK, 0, 0) == win::BST_CHECKED)
        Value = Index;
    } else {
      win::SendMessage(Button, win::BM_SETCHECK,
                       Index == Value ? win::BST_CHECKED : win::BST_UNCHECKED, 0);
    }
    ++Index;
  }
}

void DDX_Check(CDataExchange *pDX, int Id, int &Value) {
  win::HWND Button = pDX->PrepareCtrl(Id);
  if (pDX->m_bSaveAndValidate)
    Value = static_cast<int>(win::SendMessage(Button, win::BM_GETCHECK, 0, 0));
  else
    win::SendMessage(Button, win::BM_SETCHECK, static_cast<win::WPARAM>(Value), 0);
}

// ---- The dialog ------------------------------------------------------------------

CDialog::CDialog(int TemplateId, win::HWND Parent, win::HINSTANCE Module)
    : m_templateId(TemplateId), m_parent(Parent), m_module(Module) {}

CDialog::~CDialog() {
  // Destroying the window sends WM_NCDESTROY through DialogProc while this destructor runs, so
  // PostNcDestroy is CDialog's empty one here, not a derived class's override.
  if (win::IsWindow(m_hWnd))
    win::DestroyWindow(m_hWnd);
  Attached().erase(m_hWnd.Id);
}

intptr_t CDialog::DialogProc(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                             win::LPARAM LParam) {
  CDialog *Self = nullptr;
  if (Message == win::WM_INITDIALOG) {
    // LParam is the object pointer that DoModal and Create pass along. Messages arriving before
    // this one find no entry and get 0.
    Self = reinterpret_cast<CDialog *>(LParam);
    Self->m_hWnd = Window;
    Attached()[Window.Id] = Self;
    return Self->OnInitDialog();
  }
  auto Found = Attached().find(Window.Id);
  if (Found == Attached().end())
    return 0;
  Self = Found->second;
  if (Message == win::WM_NCDESTROY) {
    // The entry and the handle are cleared before PostNcDestroy, which may delete the object; Self
    // must not be used after that call.
    Attached().erase(Found);
    Self->m_hWnd = nullptr;
    Self->PostNcDestroy();
    return 0;
  }
  if (Message == win::WM_COMMAND)
    return Self->OnCommand(WParam, LParam);
  intptr_t Result = 0;
  if (Self->OnMessage(Message, WParam, LParam, &Result)) {
    // The return value of a dialog procedure only says that the message was handled; the message's
    // own result travels in DWLP_MSGRESULT.
    win::SetWindowLongPtr(Window, win::DWLP_MSGRESULT, Result);
    return 1;
  }
  return 0;
}

intptr_t CDialog::DoModal() {
  win::HINSTANCE Module = m_module ? m_module : AfxGetResourceHandle();
  // Looked up on each run and not stored, so a dialog without a parent follows whichever window is
  // active at that time.
  win::HWND Parent = m_parent ? m_parent : win::GetActiveWindow();
  return win::DialogBoxParam(Module, m_templateId, Parent, DialogProc,
                             reinterpret_cast<win::LPARAM>(this));
}

bool CDialog::Create(win::HWND Parent) {
  win::HINSTANCE Module = m_module ? m_module : AfxGetResourceHandle();
  // A parent given here replaces the constructor's for good; unlike DoModal, there is no fallback
  // to the active window.
  if (Parent)
    m_parent = Parent;
  return static_cast<bool>(win::CreateDialogParam(Module, m_templateId, m_parent, DialogProc,
                                                  reinterpret_cast<win::LPARAM>(this)));
}

bool CDialog::DestroyWindow() {
  return win::DestroyWindow(m_hWnd);
}

bool CDialog::UpdateData(bool SaveAndValidate) {
  CDataExchange DX(this, SaveAndValidate);
  try {
    DoDataExchange(&DX);
  } catch (const ExchangeFailed &) {
    return false;
  }
  return true;
}

int CDialog::RefuseControl(int Id, const std::string &Message, unsigned Type) {
  const int Answer = AfxMessageBox(Message, Type);
  const win::HWND Control = GetDlgItem(Id);
  // The control is asked whether it accepts EM_SETSEL, since Id may name something other than a
  // field, such as a button.
  FocusRefused(Control, Control && (win::SendMessage(Control, win::WM_GETDLGCODE, 0, 0) &
                                    win::DLGC_HASSETSEL) != 0);
  return Answer;
}

void CDialog::EndDialog(intptr_t Result) {
  win::EndDialog(m_hWnd, Result);
}

bool CDialog::WinHelp(unsigned long Data, unsigned Command) {
  return win::WinHelp(m_hWnd, AfxGetHelpFilePath().c_str(), Command, Data);
}

bool CDialog::OnInitDialog() {
  // The result is ignored: a failed fill does not keep the dialog from opening.
  UpdateData(false);
  return true;
}

void CDialog::OnOK() {
  // On a refused value the dialog stays open, with the focus where the exchange left it.
  if (!UpdateData(true))
    return;
  EndDialog(win::IDOK);
}

void CDialog::OnCancel() {
  // No exchange takes place, so edits made since the last UpdateData do not reach the members.
  EndDialog(win::IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange *) {}

bool CDialog::OnCommand(win::WPARAM WParam, win::LPARAM) {
  if (win::HIWORD(WParam) != win::BN_CLICKED)
    return false;
  switch (win::LOWORD(WParam)) {
  case win::IDOK:
    // Counts as handled even when OnOK refuses to close. Other ids return FALSE, which lets
    // CCmdDialog pass them on to its route.
    OnOK();
    return true;
  case win::IDCANCEL:
    OnCancel();
    return true;
  default:
    return false;
  }
}

bool CDialog::OnMessage(win::UINT, win::WPARAM, win::LPARAM, intptr_t *) {
  return false;
}

} // namespace afx
