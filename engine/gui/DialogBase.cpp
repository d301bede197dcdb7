// The dialog bases (see DialogBase.h).
#include "engine/gui/DialogBase.h"

#include "engine/base/ErrorReport.h"
#include "engine/gui/ContextHelp.h"
#include "engine/gui/FrameworkResources.h"
#include "engine/gui/StateChange.h"
#include "engine/style/StyleCore.h"
#include "platform/os/Os.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

std::map<uint32_t, CQZEngineWindow *> &EngineWindows() {
  static std::map<uint32_t, CQZEngineWindow *> Table;
  return Table;
}

void Remember(win::HWND Window, CQZEngineWindow *Object) {
  if (Window)
    EngineWindows()[Window.Id] = Object;
}

void Forget(CQZEngineWindow *Object) {
  for (auto it = EngineWindows().begin(); it != EngineWindows().end();)
    it = it->second == Object ? EngineWindows().erase(it) : std::next(it);
}

// The nesting rule shared by dialogs, sheets and file dialogs.
void NestEnable(win::HWND Window, int32_t *Count, Boolean_t Enable) {
  if (!Enable) {
    if (++*Count > 0)
      win::EnableWindow(Window, false);
    return;
  }
  if (--*Count <= 0) {
    *Count = 0;
    win::EnableWindow(Window, true);
  }
}

// The platform's placement of dialogs: over the owner, within the screen.
void CentreOnParent(win::HWND Window) {
  win::CenterWindow(Window, win::GetWindow(Window, win::GW_OWNER));
}

void MoveToSavedOrCentre(win::HWND Window, int32_t Number, DialogMode_e Mode) {
  win::RECT saved;
  if (Mode == DialogMode_Modeless && GetSavedDialogPosition(Number, &saved))
    win::MoveWindow(Window, saved.left, saved.top, saved.right - saved.left,
                    saved.bottom - saved.top, true);
  else
    CentreOnParent(Window);
}

bool IsUncheckedAutoRadio(win::HWND Control) {
  auto style = static_cast<win::DWORD>(win::GetWindowLongPtr(Control, win::GWL_STYLE));
  return (style & win::BS_TYPEMASK) == win::BS_AUTORADIOBUTTON &&
         win::SendMessage(Control, win::BM_GETCHECK, 0, 0) != win::BST_CHECKED;
}

// From an unchecked automatic radio button on through its group to the
// checked one (or a control of another kind).
win::HWND CheckedOfGroup(win::HWND Dialog, win::HWND Control) {
  win::HWND at = Control;
  for (int guard = 0; at && IsUncheckedAutoRadio(at) && guard < 64; guard++) {
    win::HWND next = win::GetNextDlgGroupItem(Dialog, at, false);
    if (!next || next == Control)
      break;
    at = next;
  }
  return at;
}

} // namespace

CQZEngineWindow::CQZEngineWindow(int32_t Number) : m_registeredNumber(Number) {
  RegisterDialogWindow(Number, this);
}

CQZEngineWindow::~CQZEngineWindow() {
  Forget(this);
  UnregisterDialogWindow(m_registeredNumber, this);
}

CQZEngineWindow *EngineWindowOf(win::HWND Window) {
  auto found = EngineWindows().find(Window.Id);
  return found == EngineWindows().end() ? nullptr : found->second;
}

win::HWND FirstFocusControl(win::HWND Dialog) {
  win::HWND first = win::GetWindow(Dialog, win::GW_CHILD);
  if (!first)
    return first;
  auto style = static_cast<win::DWORD>(win::GetWindowLongPtr(first, win::GWL_STYLE));
  if (!(style & win::WS_TABSTOP) || !win::IsWindowEnabled(first))
    first = win::GetNextDlgTabItem(Dialog, first, false);
  return first ? CheckedOfGroup(Dialog, first) : first;
}

// ---- CQZBaseDialog -------------------------------------------------------------------

CQZBaseDialog::CQZBaseDialog(int TemplateId, win::HWND Parent, int32_t Number)
    : afx::CDialog(TemplateId, Parent, EngineResourceModule()), CQZEngineWindow(Number),
      m_launchMode(DialogMode_Modal), m_number(Number) {}

CQZBaseDialog::CQZBaseDialog(DialogMode_e Mode, int TemplateId, int32_t Number)
    : afx::CDialog(TemplateId, {}, EngineResourceModule()), CQZEngineWindow(Number),
      m_launchMode(Mode), m_number(Number) {}

CQZBaseDialog::~CQZBaseDialog() = default;

Boolean_t CQZBaseDialog::CreateModeless(win::HWND Parent) {
  return Create(Parent);
}

void CQZBaseDialog::EndModalState() {
  if (m_launchMode != DialogMode_Modeless && m_modalState) {
    m_modalState = 0;
    BroadcastStateChange(StateChange_ModalEnd, 0);
  }
}

Boolean_t CQZBaseDialog::DestroyWindow() {
  EndModalState();
  return afx::CDialog::DestroyWindow();
}

void CQZBaseDialog::EndDialogNotify(intptr_t Result) {
  EndModalState();
  EndDialog(Result);
}

void CQZBaseDialog::EnableWindowNested(Boolean_t Enable) {
  NestEnable(m_hWnd, &m_disableCount, Enable);
}

bool CQZBaseDialog::OnInitDialog() {
  afx::CDialog::OnInitDialog();
  Remember(m_hWnd, this);
  RegisterDialogWindow(m_number, this);
  if (win::HWND help = GetDlgItem(HelpButtonControl))
    win::ShowWindow(help, win::SW_SHOW);
  SubclassControls();
  MoveToSavedOrCentre(m_hWnd, m_number, m_launchMode);
  return true;
}

void CQZBaseDialog::OnShowWindow(Boolean_t Show) {
  if (m_launchMode == DialogMode_Modeless) {
    if (!Show) {
      win::RECT r;
      win::GetWindowRect(m_hWnd, &r);
      SetSavedDialogPosition(m_number, r);
    }
  } else if (Show && !m_modalState) {
    BroadcastStateChange(StateChange_ModalBegin, 0);
    EnableWindowNested(true);
    m_modalState = 1;
  } else if (!Show && m_modalState) {
    BroadcastStateChange(StateChange_ModalEnd, 0);
    m_modalState = 0;
  }
  if (Show)
    if (win::HWND first = FirstFocusControl(m_hWnd))
      win::SendMessage(m_hWnd, win::WM_NEXTDLGCTL, static_cast<win::WPARAM>(first.Id), 1);
}

bool CQZBaseDialog::OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                              intptr_t *Result) {
  switch (Message) {
  case win::WM_SHOWWINDOW:
    if (LParam == 0)
      OnShowWindow(WParam != 0);
    return false;
  case win::WM_ACTIVATE:
    if (win::LOWORD(WParam) == win::WA_INACTIVE) {
      win::HWND focus = win::GetFocus();
      if (focus && win::IsChild(m_hWnd, focus) && IsUncheckedAutoRadio(focus))
        win::SendMessage(m_hWnd, win::WM_NEXTDLGCTL,
                         static_cast<win::WPARAM>(CheckedOfGroup(m_hWnd, focus).Id), 1);
    }
    return false;
  case win::WM_ENABLE:
    if (WParam && m_disableCount > 0) {
      win::EnableWindow(m_hWnd, false);
      *Result = 0;
      return true;
    }
    return false;
  case win::WM_DESTROY:
    EndModalState();
    return false;
  default:
    return afx::CDialog::OnMessage(Message, WParam, LParam, Result);
  }
}

void CQZBaseDialog::PostNcDestroy() {
  Forget(this);
  if (m_launchMode != DialogMode_Modal)
    delete this; // modeless dialogs live on the heap
}

// ---- Sheets and pages -----------------------------------------------------------------

namespace {
bool SelectingPage = false;
// The room below the pages, in dialog units: a 14-unit button row with a
// margin of 4 above and below.
constexpr int ButtonRowUnits = 22;
constexpr int FirstForwardedCommand = 228;
constexpr int LastForwardedCommand = 249;
} // namespace

CQZBaseSheet::CQZBaseSheet(const std::string &Caption, win::HWND Parent, int32_t Number,
                           int FirstPage)
    : afx::CPropertySheet(Caption, Parent, FirstPage), CQZEngineWindow(Number), m_number(Number) {}

CQZBaseSheet::CQZBaseSheet(int CaptionId, const std::string &Caption, win::HWND Parent,
                           int32_t Number, int FirstPage)
    : CQZBaseSheet(Caption, Parent, Number, FirstPage) {
  m_captionId = CaptionId;
}

CQZBaseSheet::~CQZBaseSheet() = default;

Boolean_t CQZBaseSheet::CreateModeless(win::HWND Parent, DialogMode_e Mode) {
  m_launchMode = Mode;
  if (!Create(Parent))
    return false;
  return win::IsWindow(m_hWnd);
}

Boolean_t CQZBaseSheet::CreateSelfDeleting(std::unique_ptr<CQZBaseSheet> Sheet, win::HWND Parent,
                                           DialogMode_e Mode) {
  if (!Sheet)
    return false;
  if (!Sheet->CreateModeless(Parent, Mode))
    return false; // the window never existed: the object goes here
  // From here on the window owns the object (PostNcDestroy).
  Sheet->m_selfDeleting = true;
  if (!win::IsWindow(Sheet->m_hWnd)) {
    Sheet.reset(); // a window destroyed while it was made
    return false;
  }
  (void)Sheet.release();
  return true;
}

void CQZBaseSheet::PostNcDestroy() {
  Forget(this);
  if (m_selfDeleting)
    delete this;
}

win::RECT CQZBaseSheet::ActivePageRect() const {
  win::RECT rect{};
  afx::CPropertyPage *page = GetActivePage();
  if (!page || !page->GetSafeHwnd())
    return rect;
  win::GetWindowRect(page->GetSafeHwnd(), &rect);
  win::POINT a{rect.left, rect.top}, b{rect.right, rect.bottom};
  win::ScreenToClient(m_hWnd, &a);
  win::ScreenToClient(m_hWnd, &b);
  return {a.x, a.y, b.x, b.y};
}

// Every tab as wide as the widest.
void CQZBaseSheet::FixTabWidths() {
  win::HWND tabs = win::GetDlgItem(m_hWnd, afx::AFX_IDC_TAB_CONTROL);
  if (!tabs)
    return;
  int widest = 0;
  for (int i = 0; i < GetPageCount(); i++) {
    win::RECT r{};
    if (win::SendMessage(tabs, afx::TCM_GETITEMRECT, static_cast<win::WPARAM>(i),
                         reinterpret_cast<win::LPARAM>(&r)))
      widest = std::max<int>(widest, r.right - r.left);
  }
  win::RECT client;
  win::GetClientRect(tabs, &client);
  if (widest > 0)
    win::SendMessage(
        tabs, afx::TCM_SETITEMSIZE, 0,
        win::MAKELPARAM(static_cast<unsigned>(widest), static_cast<unsigned>(client.bottom)));
}

// A caption resource holding a number gives the page area (and the tab
// strip) that width in dialog units; the sheet grows or shrinks with it.
void CQZBaseSheet::SetPageWidthFromCaption() {
  if (m_captionId <= 0)
    return;
  char text[64] = {};
  if (win::LoadString(EngineResourceModule(), static_cast<win::UINT>(m_captionId), text,
                      sizeof text) <= 0)
    return;
  char *end = nullptr;
  const long units = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || units <= 0 || units > 2000)
    return;
  afx::CPropertyPage *page = GetActivePage();
  if (!page || !page->GetSafeHwnd())
    return;
  win::RECT width{0, 0, static_cast<int>(units), 0};
  win::MapDialogRect(page->GetSafeHwnd(), &width);
  const win::RECT pageRect = ActivePageRect();
  const int dx = width.right - (pageRect.right - pageRect.left);
  if (dx == 0)
    return;
  auto grow = [dx](win::HWND Window, win::HWND Parent) {
    win::RECT r;
    win::GetWindowRect(Window, &r);
    win::POINT at{r.left, r.top};
    if (Parent)
      win::ScreenToClient(Parent, &at);
    win::MoveWindow(Window, at.x, at.y, r.right - r.left + dx, r.bottom - r.top, false);
  };
  grow(page->GetSafeHwnd(), m_hWnd);
  if (win::HWND tabs = win::GetDlgItem(m_hWnd, afx::AFX_IDC_TAB_CONTROL))
    grow(tabs, m_hWnd);
  grow(m_hWnd, win::HWND());
}

// One button row (14 dialog units and its margins) below the pages, and
// the buttons already there moved into it.
void CQZBaseSheet::MakeRoomBelowPages() {
  const win::RECT pageRect = ActivePageRect();
  if (pageRect.bottom <= pageRect.top)
    return;
  win::RECT unit{0, 0, 4, ButtonRowUnits};
  win::MapDialogRect(m_hWnd, &unit);
  win::RECT window, client;
  win::GetWindowRect(m_hWnd, &window);
  win::GetClientRect(m_hWnd, &client);
  const int height = pageRect.bottom + unit.bottom;
  win::MoveWindow(m_hWnd, window.left, window.top, window.right - window.left,
                  window.bottom - window.top + height - client.bottom, false);
}

bool CQZBaseSheet::OnInitDialog() {
  bool result = afx::CPropertySheet::OnInitDialog();
  Remember(m_hWnd, this);
  RegisterDialogWindow(m_number, this);
  m_hook.Subclass(m_hWnd);
  FixTabWidths();
  SetPageWidthFromCaption();
  MakeRoomBelowPages();
  CreateSheetControls();
  m_pageRect = ActivePageRect();
  MoveToSavedOrCentre(m_hWnd, m_number, m_launchMode);
  InitSheetControls();
  return result;
}

win::HWND CQZBaseSheet::CreateCloseAndHelp(int32_t HelpTopic,
                                           const std::vector<win::HWND> &Between) {
  m_helpTopic = HelpTopic;
  win::HWND ok = win::GetDlgItem(m_hWnd, win::IDOK);
  win::DestroyWindow(win::GetDlgItem(m_hWnd, win::IDCANCEL));
  if (!ok)
    ok = win::CreateWindowEx(0, "Button", "", win::WS_CHILD | win::WS_TABSTOP, 0, 0, 1, 1, m_hWnd,
                             win::IDOK, nullptr, nullptr);
  win::SetWindowText(ok, "Close");
  win::SetWindowLongPtr(ok, win::GWL_STYLE,
                        win::WS_CHILD | win::WS_VISIBLE | win::WS_TABSTOP | win::BS_DEFPUSHBUTTON);
  win::EnableWindow(ok, true);
  win::SendMessage(m_hWnd, win::DM_SETDEFID, static_cast<win::WPARAM>(win::IDOK), 0);
  win::HWND help = win::CreateWindowEx(
      0, "Button", "Help", win::WS_CHILD | win::WS_VISIBLE | win::WS_TABSTOP | win::BS_PUSHBUTTON,
      0, 0, 1, 1, m_hWnd, HelpButtonControl, nullptr, nullptr);
  std::vector<win::HWND> row{ok};
  row.insert(row.end(), Between.begin(), Between.end());
  row.push_back(help);
  const auto font = win::SendMessage(ok, win::WM_GETFONT, 0, 0);
  win::RECT size{0, 0, 50, 14};
  win::MapDialogRect(m_hWnd, &size);
  win::RECT client;
  win::GetClientRect(m_hWnd, &client);
  const int count = static_cast<int>(row.size());
  const int gap = std::max<int>((client.right - count * size.right) / (count + 1), 0);
  const int top = std::max<int>(ActivePageRect().bottom, 0) +
                  std::max<int>((client.bottom - ActivePageRect().bottom - size.bottom) / 2, 0);
  for (int i = 0; i < count; i++) {
    win::SendMessage(row[static_cast<size_t>(i)], win::WM_SETFONT, static_cast<win::WPARAM>(font),
                     0);
    win::MoveWindow(row[static_cast<size_t>(i)], gap + i * (gap + size.right), top, size.right,
                    size.bottom, false);
  }
  return help;
}

bool CQZBaseSheet::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  const int id = win::LOWORD(WParam);
  if (m_helpTopic && id == HelpButtonControl) {
    ShowContextHelp(m_helpTopic);
    return true;
  }
  if (m_helpTopic && (id == win::IDOK || id == win::IDCANCEL)) {
    OnCloseSheet();
    return true;
  }
  return afx::CPropertySheet::OnCommand(WParam, LParam);
}

void CQZBaseSheet::EndModalState() {
  if (m_launchMode != DialogMode_Modeless && m_modalState) {
    m_modalState = 0;
    BroadcastStateChange(StateChange_ModalEnd, 0);
  }
}

Boolean_t CQZBaseSheet::SelectPage(int Index) {
  if (SelectingPage)
    return false;
  SelectingPage = true;
  bool wrap = m_disableCount == 0;
  if (wrap)
    win::EnableWindow(m_hWnd, false);
  bool result = SetActivePage(Index);
  if (wrap)
    win::EnableWindow(m_hWnd, true);
  SelectingPage = false;
  return result;
}

void CQZBaseSheet::EnableWindowNested(Boolean_t Enable) {
  NestEnable(m_hWnd, &m_disableCount, Enable);
}

win::HWND CQZBaseSheet::ActivePageWindow() const {
  afx::CPropertyPage *page = GetActivePage();
  return page ? page->GetSafeHwnd() : win::HWND();
}

void CQZBaseSheet::EndWithOk() {
  EndDialog(win::IDOK);
}

void CQZBaseSheet::DestroyDialog() {
  DestroyWindow();
}

void CQZBaseSheet::OnPageActivate(CQZBasePage *) {}

win::LRESULT CQZBaseSheet::Hook::WindowProc(win::UINT Message, win::WPARAM WParam,
                                            win::LPARAM LParam) {
  CQZBaseSheet &s = *m_sheet;
  switch (Message) {
  case win::WM_SHOWWINDOW:
    if (LParam == 0) {
      if (s.m_launchMode == DialogMode_Modeless && !WParam) {
        win::RECT r;
        win::GetWindowRect(m_hWnd, &r);
        SetSavedDialogPosition(s.m_number, r);
      } else if (s.m_launchMode != DialogMode_Modeless && WParam && !s.m_modalState) {
        BroadcastStateChange(StateChange_ModalBegin, 0);
        s.EnableWindowNested(true);
        s.m_modalState = 1;
      } else if (s.m_launchMode != DialogMode_Modeless && !WParam) {
        s.EndModalState();
      }
    }
    break;
  case win::WM_ENABLE:
    if (WParam && s.m_disableCount > 0 && !SelectingPage) {
      win::EnableWindow(m_hWnd, false);
      return 0;
    }
    break;
  case win::WM_DESTROY:
    s.EndModalState();
    break;
  default:
    break;
  }
  return Default(Message, WParam, LParam);
}

bool CQZBasePage::OnInitDialog() {
  afx::CDialog::OnInitDialog();
  CreatePageControls();
  return true;
}

bool CQZBasePage::OnSetActive() {
  bool result = afx::CPropertyPage::OnSetActive();
  auto *sheet = dynamic_cast<CQZBaseSheet *>(GetSheet());
  if (sheet) {
    const win::RECT &r = sheet->m_pageRect;
    if (r.right > r.left && r.bottom > r.top && GetSafeHwnd())
      win::MoveWindow(GetSafeHwnd(), r.left, r.top, r.right - r.left, r.bottom - r.top, true);
    sheet->OnPageActivate(this);
  }
  OnPageShown();
  return result;
}

bool CQZBasePage::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  if (afx::CPropertyPage::OnCommand(WParam, LParam))
    return true;
  int id = win::LOWORD(WParam);
  if (id >= FirstForwardedCommand && id <= LastForwardedCommand && GetSheet())
    return win::SendMessage(GetSheet()->GetSafeHwnd(), win::WM_COMMAND, WParam, LParam) != 0;
  return false;
}

// ---- File dialogs ----------------------------------------------------------------------

namespace {
constexpr size_t FileBufferSize = 4096;
constexpr int ButtonControl = 104;
constexpr int Toggle1Control = 105;
constexpr int Toggle2Control = 106;
constexpr int SelectedFilesControl = 109;
constexpr int AddControl = 110;
constexpr int RemoveControl = 111;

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

intptr_t CQZBaseFileDialog::DoModal() {
  m_buffer.assign(FileBufferSize, '\0');
  std::string initial = FileNamePart(m_setup.InitialName);
  std::memcpy(m_buffer.data(), initial.c_str(), std::min(initial.size(), FileBufferSize - 1));
  std::string directory = m_setup.InitialDirectory;
  if (directory.empty() && StartDirectory)
    directory = StartDirectory;
  m_ofn = win::OPENFILENAME();
  m_ofn.hwndOwner = m_setup.Parent;
  m_ofn.lpstrFilter = m_setup.Filter.empty() ? nullptr : m_setup.Filter.c_str();
  m_ofn.lpstrFile = m_buffer.data();
  m_ofn.nMaxFile = static_cast<unsigned>(m_buffer.size());
  m_ofn.lpstrInitialDir = directory.empty() ? nullptr : directory.c_str();
  m_ofn.lpstrTitle = m_setup.Title.empty() ? nullptr : m_setup.Title.c_str();
  m_ofn.lpstrDefExt = m_setup.DefaultExtension.empty() ? nullptr : m_setup.DefaultExtension.c_str();
  m_ofn.Flags =
      win::OFN_HIDEREADONLY | win::OFN_NOCHANGEDIR | win::OFN_ENABLETEMPLATE | win::OFN_ENABLEHOOK;
  m_ofn.lCustData = reinterpret_cast<win::LPARAM>(this);
  m_ofn.lpfnHook = HookProc;
  m_ofn.lpTemplate = win::FindDialogTemplate(EngineResourceModule(), TemplateId());
  bool accepted = m_setup.Open ? win::GetOpenFileName(&m_ofn) : win::GetSaveFileName(&m_ofn);
  if (accepted)
    m_chosen = m_buffer.c_str();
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
    Remember(Dialog, self);
    RegisterDialogWindow(self->m_setup.Number, self);
    self->SubclassControls();
    CentreOnParent(Dialog);
    return 1;
  }
  auto *self = dynamic_cast<CQZBaseFileDialog *>(EngineWindowOf(Dialog));
  if (!self)
    return 0;
  if (Message == win::WM_NCDESTROY) {
    self->m_fileNameEdit.Unsubclass();
    Forget(self);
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
    if (LParam == 0)
      OnShowWindow(WParam != 0);
    return false;
  case win::WM_ENABLE:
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

Boolean_t CQZBaseFileDialog::OnFileNameOK() {
  win::PostMessage(m_hWnd, FileDialogOKMessage, 0, 0);
  return true;
}

void CQZBaseFileDialog::EnableWindowNested(Boolean_t Enable) {
  NestEnable(m_hWnd, &m_disableCount, Enable);
}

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
  bool hasButton = !m_setup.ButtonText.empty() && m_setup.ButtonCallback;
  win::SetWindowText(button, m_setup.ButtonText.c_str());
  win::ShowWindow(button, hasButton ? win::SW_SHOW : win::SW_HIDE);
  win::SetWindowText(toggle1, m_setup.Toggle1Text.c_str());
  win::ShowWindow(toggle1, m_setup.Toggle1Text.empty() ? win::SW_HIDE : win::SW_SHOW);
  win::SetWindowText(toggle2, m_setup.Toggle2Text.c_str());
  win::ShowWindow(toggle2, m_setup.Toggle2Text.empty() ? win::SW_HIDE : win::SW_SHOW);
  return true;
}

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

Boolean_t CQZBaseFileDialog::Toggle1Checked() const {
  return win::IsDlgButtonChecked(m_hWnd, Toggle1Control) == win::BST_CHECKED;
}

Boolean_t CQZBaseFileDialog::Toggle2Checked() const {
  return win::IsDlgButtonChecked(m_hWnd, Toggle2Control) == win::BST_CHECKED;
}

CQZSelectMultiFileModalDialog::CQZSelectMultiFileModalDialog(FileDialogSetup_s Setup)
    : CQZBaseFileDialog([&] {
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

void CQZSelectMultiFileModalDialog::OnOK() {
  if (!m_forcedOK)
    Notify(5);
}

void CQZSelectMultiFileModalDialog::AcceptOK() {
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
  return CQZBaseFileDialog::OnMessage(Message, WParam, LParam);
}
