// The property sheet and page bases (see DialogBase.h).
#include "engine/gui/DialogBase.h"

#include "engine/gui/ContextHelp.h"
#include "engine/gui/DialogBaseInternal.h"
#include "engine/gui/FrameworkResources.h"
#include "engine/gui/StateChange.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
// Set while SelectPage changes the page, and shared by all sheets. It turns away a second
// SelectPage started from within the first, and makes the hook's WM_ENABLE case leave the window
// state alone meanwhile.
bool SelectingPage = false;
// The room below the pages, in dialog units: a 14-unit button row with a
// margin of 4 above and below.
constexpr int ButtonRowUnits = 22;
// First and last command ids that CQZBasePage::OnCommand passes on to the sheet when the page
// itself did not handle them; both ends are included.
constexpr int FirstForwardedCommand = 228;
constexpr int LastForwardedCommand = 249;
} // namespace

CQZBaseSheet::CQZBaseSheet(const std::string &Caption, win::HWND Parent, int32_t Number,
                           int FirstPage)
    : afx::CPropertySheet(Caption, Parent, FirstPage), CQZEngineWindow(Number), m_number(Number) {}

// Keeps the resource id beside the caption text, because SetPageWidthFromCaption reads that
// resource again later for a page width.
CQZBaseSheet::CQZBaseSheet(int CaptionId, const std::string &Caption, win::HWND Parent,
                           int32_t Number, int FirstPage)
    : CQZBaseSheet(Caption, Parent, Number, FirstPage) {
  m_captionId = CaptionId;
}

CQZBaseSheet::~CQZBaseSheet() = default;

// The mode is stored before Create because OnInitDialog and the window hook read it while the
// window is being made. The closing IsWindow test turns a window destroyed during its own creation
// into a failure.
Boolean_t CQZBaseSheet::CreateModeless(win::HWND Parent, DialogMode_e Mode) {
  m_launchMode = Mode;
  if (!Create(Parent))
    return false;
  return win::IsWindow(m_hWnd);
}

// Takes over the sheet: on success the window owns it and PostNcDestroy deletes it, on failure it
// is gone on return, so the caller frees nothing either way. m_selfDeleting is set after creation,
// since a window destroyed half-way would otherwise delete the object while the unique_ptr still
// held it.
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

// Forget has to come first, as no member may be touched after the delete. A sheet that is not
// self-deleting stays with its owner.
void CQZBaseSheet::PostNcDestroy() {
  dialogbase::Forget(this);
  if (m_selfDeleting)
    delete this;
}

// In the sheet's client coordinates; an empty rectangle means that there is no page window yet,
// which MakeRoomBelowPages tests for.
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
  // The whole text must be a number from 1 to 2000. An ordinary caption such as "Axis 2" stops
  // strtol at its first letter and leaves the width as it is.
  if (end == text || *end != '\0' || units <= 0 || units > 2000)
    return;
  afx::CPropertyPage *page = GetActivePage();
  if (!page || !page->GetSafeHwnd())
    return;
  win::RECT width{0, 0, static_cast<int>(units), 0};
  // Dialog units depend on the font, so the page's own window converts them. If 4 units are 6
  // pixels, "240" becomes 360 pixels; for a page now 300 wide dx is 60, and page, tab control and
  // sheet each grow by 60.
  win::MapDialogRect(page->GetSafeHwnd(), &width);
  const win::RECT pageRect = ActivePageRect();
  const int dx = width.right - (pageRect.right - pageRect.left);
  if (dx == 0)
    return;
  // MoveWindow takes parent coordinates for a child but screen coordinates for the sheet itself,
  // hence the null parent in the last call.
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
  // The client height wanted. Adding its difference from the present client height to the window
  // height keeps the frame and title bar out of the sum: with the pages ending at 300, a row of 36
  // and a client height of 350, the window becomes 14 pixels lower.
  const int height = pageRect.bottom + unit.bottom;
  win::MoveWindow(m_hWnd, window.left, window.top, window.right - window.left,
                  window.bottom - window.top + height - client.bottom, false);
}

// The order matters. The base call makes the tabs and the first page, which the measuring steps
// need. The sheet is registered before its controls are made, so they can be reached by
// ControlId_t. Width and button room are settled before CreateSheetControls, which places buttons
// by them, and m_pageRect is taken once the sizes are final. InitSheetControls comes last, with
// the controls in place.
bool CQZBaseSheet::OnInitDialog() {
  bool result = afx::CPropertySheet::OnInitDialog();
  dialogbase::Remember(m_hWnd, this);
  RegisterDialogWindow(m_number, this);
  m_hook.Subclass(m_hWnd);
  FixTabWidths();
  SetPageWidthFromCaption();
  MakeRoomBelowPages();
  CreateSheetControls();
  m_pageRect = ActivePageRect();
  dialogbase::MoveToSavedOrCentre(m_hWnd, m_number, m_launchMode);
  InitSheetControls();
  return result;
}

// Builds the bottom row: Close (the OK button renamed), the windows in Between, then Help, which
// it returns. A nonzero HelpTopic also switches OnCommand to the sheet's own handling of Close,
// Cancel and Help.
win::HWND CQZBaseSheet::CreateCloseAndHelp(int32_t HelpTopic,
                                           const std::vector<win::HWND> &Between) {
  m_helpTopic = HelpTopic;
  win::HWND ok = win::GetDlgItem(m_hWnd, win::IDOK);
  win::DestroyWindow(win::GetDlgItem(m_hWnd, win::IDCANCEL));
  if (!ok)
    ok = win::CreateWindowEx(0, "Button", "", win::WS_CHILD | win::WS_TABSTOP, 0, 0, 1, 1, m_hWnd,
                             win::IDOK, nullptr, nullptr);
  win::SetWindowText(ok, "Close");
  // Replaces the whole style, so a button that was hidden shows again.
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
  // Equal gaps between the buttons and at both ends. With a client width of 400 and three buttons
  // of 75, the gap is (400 - 225) / 4 = 43 and the buttons start at 43, 161 and 279. In a sheet
  // too narrow the gap is 0 and they touch.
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
  // Escape still sends IDCANCEL although the Cancel button was destroyed, so both ids close the
  // sheet.
  if (m_helpTopic && (id == win::IDOK || id == win::IDCANCEL)) {
    OnCloseSheet();
    return true;
  }
  return afx::CPropertySheet::OnCommand(WParam, LParam);
}

// Reached from hiding and from destruction. m_modalState lets the end be announced once per begin,
// and is cleared before the broadcast so that a nested call finds nothing left to do.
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
  // Asked before the change: a sheet already disabled by nesting must not be enabled by the second
  // EnableWindow below.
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
  dialogbase::NestEnable(m_hWnd, &m_disableCount, Enable);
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
    // A zero LParam means a direct ShowWindow call, not a change of the owner window's state.
    if (LParam == 0) {
      if (s.m_launchMode == DialogMode_Modeless && !WParam) {
        win::RECT r;
        win::GetWindowRect(m_hWnd, &r);
        SetSavedDialogPosition(s.m_number, r);
      } else if (s.m_launchMode != DialogMode_Modeless && WParam && !s.m_modalState) {
        // The begin is announced first, then the sheet takes one level of enabling for itself.
        // m_modalState keeps a repeated show from doing this twice.
        BroadcastStateChange(StateChange_ModalBegin, 0);
        s.EnableWindowNested(true);
        s.m_modalState = 1;
      } else if (s.m_launchMode != DialogMode_Modeless && !WParam) {
        s.EndModalState();
      }
    }
    break;
  case win::WM_ENABLE:
    // Something enabled the window while nested disabling is still in force, so it is disabled
    // again. The inner WM_ENABLE has a zero WParam and passes through, which ends the recursion.
    if (WParam && s.m_disableCount > 0 && !SelectingPage) {
      win::EnableWindow(m_hWnd, false);
      return 0;
    }
    break;
  case win::WM_DESTROY:
    // Covers a sheet destroyed without being hidden first.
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
    // m_pageRect is filled at the end of the sheet's OnInitDialog; while it is empty the page is
    // not moved. Afterwards it puts the page back into the area the sheet was laid out for.
    if (r.right > r.left && r.bottom > r.top && GetSafeHwnd())
      win::MoveWindow(GetSafeHwnd(), r.left, r.top, r.right - r.left, r.bottom - r.top, true);
    sheet->OnPageActivate(this);
  }
  OnPageShown();
  return result;
}

// The page's own handling goes first. What remains in 228 to 249 is sent to the sheet, whose
// answer is returned; 250, for example, is reported as not handled.
bool CQZBasePage::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  if (afx::CPropertyPage::OnCommand(WParam, LParam))
    return true;
  int id = win::LOWORD(WParam);
  if (id >= FirstForwardedCommand && id <= LastForwardedCommand && GetSheet())
    return win::SendMessage(GetSheet()->GetSafeHwnd(), win::WM_COMMAND, WParam, LParam) != 0;
  return false;
}
