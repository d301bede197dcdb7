// The classic file dialog bases (see DialogBase.h).
#include "engine/gui/DialogBase.h"

#include "engine/base/ErrorReport.h"
#include "engine/gui/ContextHelp.h"
#include "engine/gui/DialogBaseInternal.h"
#include "engine/gui/FrameworkResources.h"
#include "engine/gui/StateChange.h"

#include <algorithm>
#include <cstring>

namespace {
// The buffer size counts the terminating zero, so a name can take at most 4095 bytes.
constexpr size_t FileBufferSize = 4096;
constexpr int ButtonControl = 104;
constexpr int Toggle1Control = 105;
constexpr int Toggle2Control = 106;
constexpr int AddControl = 110;
constexpr int RemoveControl = 111;

// Cuts after the last slash of either kind: "/data/run/a.plt" gives "a.plt", a name without a
// slash comes back whole, and one ending in a slash gives an empty string.
std::string FileNamePart(const std::string &Name) {
  size_t cut = Name.find_last_of("/\\");
  return cut == std::string::npos ? Name : Name.substr(cut + 1);
}
} // namespace

CQZBaseFileDialog::CQZBaseFileDialog(FileDialogSetup_s Setup)
    : CQZEngineWindow(Setup.Number), m_setup(std::move(Setup)) {}

CQZBaseFileDialog::~CQZBaseFileDialog() = default;

int CQZBaseFileDialog::TemplateId() const {
  return FileDialogTemplateId;
}

// Runs the common dialog and blocks until it closes; HookProc serves its messages meanwhile. The
// result is IDOK either when the common dialog accepted a name or when m_forcedOK was set, and
// m_chosen is filled in the first case alone.
intptr_t CQZBaseFileDialog::DoModal() {
  m_buffer.assign(FileBufferSize, '\0');
  std::string initial = FileNamePart(m_setup.InitialName);
  // The buffer starts as zeros and its last byte is left alone, so the text stays terminated: of a
  // 5000-byte name the first 4095 are copied.
  std::memcpy(m_buffer.data(), initial.c_str(), std::min(initial.size(), FileBufferSize - 1));
  std::string directory = m_setup.InitialDirectory;
  if (directory.empty() && StartDirectory)
    directory = StartDirectory;
  m_ofn = win::OPENFILENAME();
  m_ofn.hwndOwner = m_setup.Parent;
  m_ofn.lpstrFilter = m_setup.Filter.empty() ? nullptr : m_setup.Filter.c_str();
  m_ofn.lpstrFile = m_buffer.data();
  m_ofn.nMaxFile = static_cast<unsigned>(m_buffer.size());
  // The structure keeps bare pointers into m_setup, m_buffer and this local string, so none of
  // them may change or go away until the dialog has returned.
  m_ofn.lpstrInitialDir = directory.empty() ? nullptr : directory.c_str();
  m_ofn.lpstrTitle = m_setup.Title.empty() ? nullptr : m_setup.Title.c_str();
  m_ofn.lpstrDefExt = m_setup.DefaultExtension.empty() ? nullptr : m_setup.DefaultExtension.c_str();
  m_ofn.Flags =
      win::OFN_HIDEREADONLY | win::OFN_NOCHANGEDIR | win::OFN_ENABLETEMPLATE | win::OFN_ENABLEHOOK;
  // HookProc is static and has no object of its own; it gets this pointer back from the request at
  // WM_INITDIALOG.
  m_ofn.lCustData = reinterpret_cast<win::LPARAM>(this);
  m_ofn.lpfnHook = HookProc;
  m_ofn.lpTemplate = win::FindDialogTemplate(EngineResourceModule(), TemplateId());
  bool accepted = m_setup.Open ? win::GetOpenFileName(&m_ofn) : win::GetSaveFileName(&m_ofn);
  if (accepted)
    m_chosen = m_buffer.c_str();
  // A plain cancel leaves the extended error at 0, so a message appears just for a real failure of
  // the dialog.
  if (unsigned error = win::CommDlgExtendedError()) {
    char message[64];
    std::snprintf(message, sizeof message, "File dialog error (error_code = %u)", error);
    ReportError(message);
  }
  return accepted || m_forcedOK ? win::IDOK : win::IDCANCEL;
}

intptr_t CQZBaseFileDialog::HookProc(win::HWND Dialog, win::UINT Message, win::WPARAM WParam,
                                     win::LPARAM LParam) {
  if (Message == win::WM_INITDIALOG) {
    auto *request = reinterpret_cast<win::OPENFILENAME *>(LParam);
    auto *self = reinterpret_cast<CQZBaseFileDialog *>(request->lCustData);
    self->m_hWnd = Dialog;
    dialogbase::Remember(Dialog, self);
    RegisterDialogWindow(self->m_setup.Number, self);
    self->SubclassControls();
    dialogbase::CentreOnParent(Dialog);
    return 1;
  }
  // Until WM_INITDIALOG has registered the object the lookup finds nothing, and 0 leaves the
  // message to the common dialog.
  auto *self = dynamic_cast<CQZBaseFileDialog *>(EngineWindowOf(Dialog));
  if (!self)
    return 0;
  if (Message == win::WM_NCDESTROY) {
    self->m_fileNameEdit.Unsubclass();
    dialogbase::Forget(self);
    return 0;
  }
  return self->OnMessage(Message, WParam, LParam) ? 1 : 0;
}

void CQZBaseFileDialog::Notify(int32_t EventCode) {
  if (m_setup.Callback)
    m_setup.Callback(EventCode);
}

Boolean_t CQZBaseFileDialog::OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) {
  switch (Message) {
  case win::WM_SHOWWINDOW:
    // A zero LParam means that ShowWindow was called; other values come from changes such as the
    // owner being minimised, which must not begin or end the modal state.
    if (LParam == 0)
      OnShowWindow(WParam != 0);
    return false;
  case win::WM_ENABLE:
    // While the nested disable count is above 0, an enable from elsewhere is undone at once. The
    // disabling call sends WM_ENABLE again with WParam 0, which skips this branch, so it does not
    // recurse.
    if (WParam && m_disableCount > 0) {
      win::EnableWindow(m_hWnd, false);
      return true;
    }
    return false;
  case win::WM_DESTROY:
    EndModalState();
    return false;
  case FileDialogOKMessage:
    Notify(5);
    return true;
  case win::FILEOK_MESSAGE:
    return OnFileNameOK();
  case win::WM_COMMAND:
    switch (win::LOWORD(WParam)) {
    case win::IDOK:
      if (m_forcedOK)
        return false;
      OnOK();
      return false;
    case win::IDCANCEL:
      OnCancel();
      // The flag is read after OnCancel, so a callback that calls CancelFileDialog lets this same
      // click through. Otherwise true swallows the click and the dialog stays open.
      return !m_dropped;
    case HelpButtonControl:
      if (m_setup.HelpId > 0)
        ShowContextHelp(m_setup.HelpId);
      return true;
    case ButtonControl:
      if (!m_setup.ButtonText.empty() && m_setup.ButtonCallback)
        m_setup.ButtonCallback();
      return true;
    default:
      return false;
    }
  default:
    return false;
  }
}

// Reached from hiding, a dropped cancel, destruction and AcceptOK. The flag is cleared before the
// broadcast, so one ModalBegin gets one ModalEnd however many of these paths run.
void CQZBaseFileDialog::EndModalState() {
  if (m_modalState) {
    m_modalState = 0;
    BroadcastStateChange(StateChange_ModalEnd, 0);
  }
}

void CQZBaseFileDialog::OnShowWindow(Boolean_t Show) {
  if (Show && !m_modalState) {
    Notify(0);
    BroadcastStateChange(StateChange_ModalBegin, 0);
    EnableWindowNested(true);
    m_modalState = 1;
    // The modal begin disables and enables every dialog, this one too,
    // which takes the focus away: the file name gets it after that.
    win::HWND field = win::GetDlgItem(m_hWnd, win::IDC_FILE_NAME);
    win::SetFocus(field);
    // The range 0 to -1 selects the whole name, so typing replaces it.
    win::SendMessage(field, win::EM_SETSEL, 0, -1);
  } else if (!Show) {
    EndModalState();
  }
}

void CQZBaseFileDialog::OnCancel() {
  if (m_dropped)
    EndModalState(); // the common dialog goes on to cancel
  else
    Notify(15); // the user cancelled: the controller decides
}

// Returning true keeps the common dialog open after it has checked the name. The posted message
// then raises event 5 once that check has finished, and the controller decides what follows.
Boolean_t CQZBaseFileDialog::OnFileNameOK() {
  win::PostMessage(m_hWnd, FileDialogOKMessage, 0, 0);
  return true;
}

void CQZBaseFileDialog::EnableWindowNested(Boolean_t Enable) {
  dialogbase::NestEnable(m_hWnd, &m_disableCount, Enable);
}

// Sets m_dropped first, so that the posted IDCANCEL passes through OnMessage to the common dialog
// instead of raising event 15 again.
void CQZBaseFileDialog::CancelFileDialog() {
  m_dropped = 1;
  win::PostMessage(m_hWnd, win::WM_COMMAND, win::IDCANCEL, 0);
}

Boolean_t CQZBaseFileDialog::SubclassControls() {
  if (!m_fileNameEdit.SubclassDlgItem(win::IDC_FILE_NAME, m_hWnd))
    return false;
  win::HWND help = win::GetDlgItem(m_hWnd, HelpButtonControl);
  win::HWND button = win::GetDlgItem(m_hWnd, ButtonControl);
  win::HWND toggle1 = win::GetDlgItem(m_hWnd, Toggle1Control);
  win::HWND toggle2 = win::GetDlgItem(m_hWnd, Toggle2Control);
  if (!button || !toggle1 || !toggle2)
    return false;
  win::ShowWindow(help, m_setup.HelpId >= 1 ? win::SW_SHOW : win::SW_HIDE);
  // The button needs both a text and a callback to show, the same test that its click handler
  // makes.
  bool hasButton = !m_setup.ButtonText.empty() && m_setup.ButtonCallback;
  win::SetWindowText(button, m_setup.ButtonText.c_str());
  win::ShowWindow(button, hasButton ? win::SW_SHOW : win::SW_HIDE);
  win::SetWindowText(toggle1, m_setup.Toggle1Text.c_str());
  win::ShowWindow(toggle1, m_setup.Toggle1Text.empty() ? win::SW_HIDE : win::SW_SHOW);
  win::SetWindowText(toggle2, m_setup.Toggle2Text.c_str());
  win::ShowWindow(toggle2, m_setup.Toggle2Text.empty() ? win::SW_HIDE : win::SW_SHOW);
  return true;
}

// Builds the path from the live controls, so the dialog window must still exist. With the folder
// "/data/run", "sub\a.plt" gives "/data/run/sub/a.plt", while "\tmp\a.plt" becomes "/tmp/a.plt"
// and ignores the folder. An empty name stays empty rather than naming the folder.
std::string CQZBaseFileDialog::GetFullPath() const {
  std::string name = win::GetWindowTextString(win::GetDlgItem(m_hWnd, win::IDC_FILE_NAME));
  if (name.empty())
    return name;
  for (char &c : name)
    if (c == '\\')
      c = '/';
  if (name[0] == '/')
    return name;
  std::string folder = win::GetWindowTextString(win::GetDlgItem(m_hWnd, win::IDC_FILE_DIRLABEL));
  if (!folder.empty() && folder.back() != '/')
    folder += '/';
  return folder + name;
}

// Reads the button itself, not a stored copy, so ask before the dialog closes.
Boolean_t CQZBaseFileDialog::Toggle1Checked() const {
  return win::IsDlgButtonChecked(m_hWnd, Toggle1Control) == win::BST_CHECKED;
}

Boolean_t CQZBaseFileDialog::Toggle2Checked() const {
  return win::IsDlgButtonChecked(m_hWnd, Toggle2Control) == win::BST_CHECKED;
}

CQZSelectMultiFileModalDialog::CQZSelectMultiFileModalDialog(FileDialogSetup_s Setup)
    : CQZBaseFileDialog([&] {
        // The setup is changed before the base receives it, because the base constructor takes the
        // window number from it; the caller's Open and Number are overridden.
        Setup.Open = true;
        Setup.Number = 3;
        return std::move(Setup);
      }()) {}

int CQZSelectMultiFileModalDialog::TemplateId() const {
  return MultiFileDialogTemplateId;
}

Boolean_t CQZSelectMultiFileModalDialog::SubclassControls() {
  if (!CQZBaseFileDialog::SubclassControls())
    return false;
  if (!win::GetDlgItem(m_hWnd, SelectedFilesControl))
    return false;
  return m_add.SubclassDlgItem(AddControl, m_hWnd) &&
         m_remove.SubclassDlgItem(RemoveControl, m_hWnd);
}

// Event 5 is raised directly by the click here, without waiting for the common dialog to check a
// file name as the base does.
void CQZSelectMultiFileModalDialog::OnOK() {
  if (!m_forcedOK)
    Notify(5);
}

void CQZSelectMultiFileModalDialog::AcceptOK() {
  // Set before the dialog ends: it makes DoModal return IDOK without a name accepted by the common
  // dialog, and stops a later IDOK from raising event 5 again.
  m_forcedOK = true;
  EndModalState();
  win::EndDialog(m_hWnd, win::IDOK);
}

Boolean_t CQZSelectMultiFileModalDialog::OnMessage(win::UINT Message, win::WPARAM WParam,
                                                   win::LPARAM LParam) {
  if (Message == win::WM_COMMAND) {
    int id = win::LOWORD(WParam);
    win::UINT code = win::HIWORD(WParam);
    if (id == win::IDOK && !m_forcedOK) {
      OnOK();
      return true; // the controller closes the dialog through AcceptOK
    }
    if (id == win::IDC_FILE_FILES && code == win::LBN_DBLCLK) {
      Notify(31122);
      return true; // a double-clicked file never closes the dialog
    }
    if (id == SelectedFilesControl && code == win::LBN_SELCHANGE) {
      Notify(31130);
      return true;
    }
    if (id == SelectedFilesControl && code == win::LBN_DBLCLK) {
      Notify(31131);
      return true;
    }
    if (id == AddControl) {
      Notify(31132);
      return true;
    }
    if (id == RemoveControl) {
      Notify(31134);
      return true;
    }
  }
  // Cancel, help, the extra button and the show, enable and destroy messages keep the base
  // handling, as does IDOK once m_forcedOK is set.
  return CQZBaseFileDialog::OnMessage(Message, WParam, LParam);
}
