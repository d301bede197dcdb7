// Property sheets and pages: the sheet's window built from its pages' sizes,
// the tab strip it draws, page switching, and OK, Apply and Cancel (see
// PropertySheet.h).
#include "platform/afx/PropertySheet.h"

#include "platform/win/ControlDraw.h"

#include <algorithm>
#include <map>

namespace afx {

namespace {

// Builds one dialog window that holds several page dialogs and shows one at a time, either under a
// drawn strip of tabs or as a wizard with Back, Next and Finish. DoModal and Create both turn the
// pages' templates into a sheet template, and SheetProc then ties the new window to its object and
// opens the first page that accepts. Page changes by tab, key, wizard button or caller meet in
// Activate, which makes a page's window on first use. m_pages and m_made run in parallel by index,
// and m_active is -1 while no page is up. Pages belong to the caller; sheet and page clear their
// links to each other when either is destroyed.
constexpr const char *TabClassName = "AfxPropertySheetTabs";

// Layout of the sheet, in dialog units.
constexpr int Margin = 4;
// Wizards have no strip, so BuildTemplate and OnInitDialog both count this as 0 for them.
constexpr int TabHeight = 14;
constexpr int ButtonWidth = 50;
constexpr int ButtonHeight = 14;
constexpr int ButtonGap = 4;
// Pixels around a tab's text.
constexpr int TabPadding = 8;

// Open sheets by window id. SheetProc is a plain callback, so this is how it finds the object for
// the messages that follow WM_INITDIALOG.
std::map<uint32_t, CPropertySheet *> &Sheets() {
  static std::map<uint32_t, CPropertySheet *> Map;
  return Map;
}

// A null module stands for the framework's resource module, looked up at each use and not fixed
// when the page is constructed.
win::HINSTANCE ModuleOr(win::HINSTANCE Module) {
  return Module ? Module : AfxGetResourceHandle();
}

// GDI leaves the end point of a line undrawn, so callers pass the pixel after the last one they
// want.
void Line(win::HDC Dc, int X1, int Y1, int X2, int Y2, win::COLORREF Colour) {
  gdi::HPEN Pen = gdi::CreatePen(gdi::PS_SOLID, 1, Colour);
  gdi::HGDIOBJ Old = gdi::SelectObject(Dc, Pen);
  gdi::MoveToEx(Dc, X1, Y1, nullptr);
  gdi::LineTo(Dc, X2, Y2);
  // The pen must be out of the device context before it is deleted, as GDI does not delete a
  // selected object.
  gdi::SelectObject(Dc, Old);
  gdi::DeleteObject(Pen);
}

// WM_GETFONT answers 0 for a dialog that uses the system font, so that case is mapped to the stock
// font. TabRect and PaintTabs both measure with this font, which keeps hit areas and drawn tabs
// equal.
win::HFONT SheetFont(win::HWND Sheet) {
  auto Id = win::SendMessage(Sheet, win::WM_GETFONT, 0, 0);
  return Id ? win::HFONT(static_cast<uint32_t>(Id))
            : win::HFONT(gdi::GetStockObject(gdi::SYSTEM_FONT));
}

} // namespace

// ---- Pages -----------------------------------------------------------------------

CPropertyPage::CPropertyPage(int TemplateId, win::HINSTANCE Module)
    : CDialog(TemplateId, {}, Module), m_pageTemplateId(TemplateId), m_pageModule(Module) {}

CPropertyPage::~CPropertyPage() {
  if (m_sheet) {
    // The slot is emptied and not erased, so the indexes of the other pages, m_made and m_active
    // stay valid. This is why the sheet's loops test for null pages.
    for (CPropertyPage *&Page : m_sheet->m_pages)
      if (Page == this)
        Page = nullptr;
  }
  if (win::IsWindow(m_hWnd))
    win::DestroyWindow(m_hWnd);
}

// A title set on the page wins over its template's caption. With neither a title nor a template
// the tab is blank.
std::string CPropertyPage::GetTitle() const {
  if (!m_title.empty())
    return m_title;
  const win::DialogTemplate *Template =
      win::FindDialogTemplate(ModuleOr(m_pageModule), m_pageTemplateId);
  return Template ? Template->Caption : std::string();
}

// The flag is kept even without a sheet. With one, the Apply button follows at once, but
// UpdateApply counts only pages already marked as made.
void CPropertyPage::SetModified(bool Changed) {
  m_modified = Changed;
  if (m_sheet)
    m_sheet->UpdateApply();
}

// Asked after the page's window exists but before it is shown. An override that returns false
// keeps the sheet on the page it was on.
bool CPropertyPage::OnSetActive() {
  return true;
}

// Reads the controls into the page's members; a false result, such as input that fails its check,
// stops the page change, OK or Apply that asked.
bool CPropertyPage::OnKillActive() {
  return UpdateData(true);
}

// Returning false from an override keeps the sheet open and brings this page to the front.
bool CPropertyPage::OnApply() {
  OnOK();
  return true;
}

void CPropertyPage::OnOK() {}

// A result of -1 keeps the wizard on this page; other values let PressBack go on. OnWizardNext
// follows the same rule.
intptr_t CPropertyPage::OnWizardBack() {
  return 0;
}

intptr_t CPropertyPage::OnWizardNext() {
  return 0;
}

// PressFinish does not call OnKillActive itself, so an override that leaves this call out also
// leaves out reading the last page's controls.
bool CPropertyPage::OnWizardFinish() {
  return OnKillActive();
}

void CPropertyPage::OnCancel() {}

bool CPropertyPage::OnCommand(win::WPARAM WParam, win::LPARAM) {
  if (win::HIWORD(WParam) != win::BN_CLICKED)
    return false;
  win::UINT Id = win::LOWORD(WParam);
  // The page's own handlers come first, so a page may take over even the OK and Cancel ids.
  if (DispatchHere(Id, nullptr))
    return true;
  // OK and Cancel (Enter and Escape in a page) belong to the sheet.
  if (m_sheet && Id == static_cast<win::UINT>(win::IDOK)) {
    // Enter does what the sheet's main button does: OK on a tabbed sheet, and in a wizard Finish
    // if that button is showing, else Next.
    if (!m_sheet->IsWizard())
      m_sheet->PressOK();
    else if (win::IsWindowVisible(win::GetDlgItem(m_sheet->m_hWnd, ID_WIZFINISH)))
      m_sheet->PressFinish();
    else
      m_sheet->PressNext();
    return true;
  }
  if (m_sheet && Id == static_cast<win::UINT>(win::IDCANCEL)) {
    m_sheet->PressCancel();
    return true;
  }
  return OnCmdMsg(Id, nullptr);
}

bool CPropertyPage::CreatePage(win::HWND Sheet) {
  const win::DialogTemplate *Found =
      win::FindDialogTemplate(ModuleOr(m_pageModule), m_pageTemplateId);
  if (!Found)
    return false;
  // The page is a hidden child of the sheet, placed by the sheet.
  win::DialogTemplate Child = *Found;
  // The style is replaced, not extended: caption, popup and visible bits from the resource must
  // not survive in a child. Only the font flag is carried over, since it says whether the
  // template's font applies. The edits are made on a copy, so the template that was found stays as
  // it is.
  Child.Style = win::WS_CHILD | win::DS_CONTROL | (Found->Style & win::DS_SETFONT);
  Child.X = Child.Y = 0;
  win::HWND Page = win::CreateDialogIndirectParam(ModuleOr(m_pageModule), &Child, Sheet, DialogProc,
                                                  reinterpret_cast<win::LPARAM>(this));
  // Its controls follow the tabs in the sheet's keyboard order, before the
  // sheet's buttons.
  if (win::HWND Tabs = win::GetDlgItem(Sheet, AFX_IDC_TAB_CONTROL); Page && Tabs)
    win::SetWindowPos(Page, Tabs, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
  return static_cast<bool>(Page);
}

// ---- The sheet -------------------------------------------------------------------

CPropertySheet::CPropertySheet(const std::string &Caption, win::HWND Parent, int SelectPage)
    : m_caption(Caption), m_parent(Parent), m_start(SelectPage) {}

CPropertySheet::~CPropertySheet() {
  // Pages may outlive the sheet. Clearing their back pointer keeps their destructors from reaching
  // into m_pages after it is gone.
  for (CPropertyPage *Page : m_pages) {
    if (!Page)
      continue;
    Page->m_sheet = nullptr;
    if (Page->GetRouteTarget() == this)
      Page->SetRouteTarget(nullptr);
  }
  if (win::IsWindow(m_hWnd))
    win::DestroyWindow(m_hWnd);
  // If the window was destroyed normally, WM_NCDESTROY has already removed the entry, the hook and
  // the handle, and these last steps find nothing to do.
  Sheets().erase(m_hWnd.Id);
  if (m_pageKeys)
    win::RemoveMessageHook(m_pageKeys);
}

void CPropertySheet::AddPage(CPropertyPage *Page) {
  if (!Page)
    return;
  // The sheet keeps only the pointer. It also becomes the page's route target, which is undone in
  // RemovePage and the destructor only if it is still this sheet.
  Page->m_sheet = this;
  Page->SetRouteTarget(this);
  m_pages.push_back(Page);
  // No window is made here, even when the sheet is open; Activate creates it when the page is
  // first shown.
  m_made.push_back(false);
  if (m_hWnd)
    win::InvalidateRect(win::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL), nullptr, true);
}

// Destroys the page's window but not the page object. An index out of range, or one whose slot was
// emptied, is ignored.
void CPropertySheet::RemovePage(int Index) {
  CPropertyPage *Page = GetPage(Index);
  if (!Page)
    return;
  const auto At = static_cast<size_t>(Index);
  if (m_made[At] && win::IsWindow(Page->m_hWnd))
    win::DestroyWindow(Page->m_hWnd);
  Page->m_sheet = nullptr;
  if (Page->GetRouteTarget() == this)
    Page->SetRouteTarget(nullptr);
  m_pages.erase(m_pages.begin() + Index);
  m_made.erase(m_made.begin() + Index);
  // Keeps m_active on the same page: with page 3 active, removing page 1 makes it 2. Removing the
  // active page itself leaves -1, and no other page is brought up in its place.
  if (m_active == Index)
    m_active = -1;
  else if (m_active > Index)
    --m_active;
  if (m_hWnd)
    win::InvalidateRect(win::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL), nullptr, true);
}

CPropertyPage *CPropertySheet::GetPage(int Index) const {
  return Index >= 0 && Index < GetPageCount() ? m_pages[static_cast<size_t>(Index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage *Page) const {
  // The null test matters because emptied slots hold null: without it a null argument would match
  // one of them and not give -1.
  for (size_t I = 0; I < m_pages.size(); ++I)
    if (Page && m_pages[I] == Page)
      return static_cast<int>(I);
  return -1;
}

void CPropertySheet::SetTitle(const std::string &Caption) {
  m_caption = Caption;
  if (m_hWnd)
    win::SetWindowText(m_hWnd, Caption.c_str());
}

CPropertyPage *CPropertySheet::GetActivePage() const {
  return GetPage(m_active);
}

// Sizes the sheet for its widest and its tallest page, which may be two different ones, and takes
// the font from the first. It fails if there are no pages, a slot is empty or a template cannot be
// found.
bool CPropertySheet::BuildTemplate(win::DialogTemplate *Template) const {
  int Width = 0, Height = 0;
  const win::DialogTemplate *First = nullptr;
  for (CPropertyPage *Page : m_pages) {
    if (!Page)
      return false;
    const win::DialogTemplate *Found =
        win::FindDialogTemplate(ModuleOr(Page->m_pageModule), Page->m_pageTemplateId);
    if (!Found)
      return false;
    if (!First)
      First = Found;
    Width = std::max(Width, Found->Cx);
    Height = std::max(Height, Found->Cy);
  }
  if (!First)
    return false;
  win::DialogTemplate &T = *Template;
  T.Caption = m_caption;
  T.Style = win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU | win::DS_MODALFRAME | win::DS_CENTER;
  if (First->Style & win::DS_SETFONT) {
    T.Style |= win::DS_SETFONT;
    T.FontFace = First->FontFace;
    T.PointSize = First->PointSize;
  }
  const int Tabs = m_wizard ? 0 : TabHeight;
  // For pages of 200 by 100 units with tabs, the buttons start at 4 + 14 + 2 + 100 + 2 + 4 = 126,
  // and the sheet is 212 wide and 144 high. In a wizard they start at 112.
  int ButtonsY = Margin + Tabs + 2 + Height + 2 + Margin;
  T.Cx = Width + 4 + 2 * Margin;
  T.Cy = ButtonsY + ButtonHeight + Margin;
  if (m_wizard) {
    AddWizardButtons(T, ButtonsY);
    return true;
  }
  // A stop of the keyboard order: Left and Right there turn the pages.
  T.Items.push_back({AFX_IDC_TAB_CONTROL, TabClassName, "", win::WS_VISIBLE | win::WS_TABSTOP, 0,
                     Margin, Margin, Width + 4, TabHeight});
  bool Apply = !(m_psh.dwFlags & PSH_NOAPPLYNOW);
  int Right = T.Cx - Margin;
  struct Button {
    int Id;
    const char *Text;
    win::DWORD Style;
  };
  std::vector<Button> Buttons = {{win::IDOK, "OK", win::BS_DEFPUSHBUTTON},
                                 {win::IDCANCEL, "Cancel", win::BS_PUSHBUTTON}};
  if (Apply)
    Buttons.push_back({ID_APPLY_NOW, "&Apply", win::BS_PUSHBUTTON});
  // Right-aligns the row; the last gap is added back because no button follows it. With a width of
  // 212 and three buttons, X starts at 208 - 162 + 4 = 50, and the last button ends at 208.
  int X = Right - static_cast<int>(Buttons.size()) * (ButtonWidth + ButtonGap) + ButtonGap;
  for (const Button &B : Buttons) {
    T.Items.push_back({B.Id, "Button", B.Text, B.Style | win::WS_VISIBLE | win::WS_TABSTOP, 0, X,
                       ButtonsY, ButtonWidth, ButtonHeight});
    X += ButtonWidth + ButtonGap;
  }
  return true;
}

// Back, Next and Finish (in one place: one of them shows), Cancel.
void CPropertySheet::AddWizardButtons(win::DialogTemplate &T, int ButtonsY) const {
  const int Step = ButtonWidth + ButtonGap;
  // Laid out from the right edge: for a width of 212, Cancel is at 158, Next at 104 and Back at
  // 54. Back touches Next with no gap, so the two read as a pair.
  const int Cancel = T.Cx - Margin - ButtonWidth;
  const int Next = Cancel - Step;
  const int Back = Next - ButtonWidth;
  const win::DWORD Button = win::WS_TABSTOP | win::BS_PUSHBUTTON;
  T.Items.push_back({ID_WIZBACK, "Button", "< &Back", Button | win::WS_VISIBLE, 0, Back, ButtonsY,
                     ButtonWidth, ButtonHeight});
  T.Items.push_back({ID_WIZNEXT, "Button", "&Next >",
                     win::WS_TABSTOP | win::BS_DEFPUSHBUTTON | win::WS_VISIBLE, 0, Next, ButtonsY,
                     ButtonWidth, ButtonHeight});
  // Created without WS_VISIBLE, on the same spot as Next; SetWizardButtons shows one and hides the
  // other.
  T.Items.push_back(
      {ID_WIZFINISH, "Button", "Finish", Button, 0, Next, ButtonsY, ButtonWidth, ButtonHeight});
  T.Items.push_back({win::IDCANCEL, "Button", "Cancel", Button | win::WS_VISIBLE, 0, Cancel,
                     ButtonsY, ButtonWidth, ButtonHeight});
}

intptr_t CPropertySheet::SheetProc(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                                   win::LPARAM LParam) {
  if (Message == win::WM_INITDIALOG) {
    // DoModal and Create pass the sheet as the creation parameter. The handle and the map entry
    // must be set before OnInitDialog, which makes pages and sends messages that need both.
    auto *Self = reinterpret_cast<CPropertySheet *>(LParam);
    Self->m_hWnd = Window;
    Sheets()[Window.Id] = Self;
    // Page keys are for tabbed sheets only, so Ctrl+Tab cannot carry a wizard past its Next and
    // Back checks. The hook captures the sheet and so has to go when the window or the sheet does.
    if (!Self->m_wizard && !Self->m_pageKeys)
      Self->m_pageKeys = win::AddPreTranslateHook(
          [Self](win::MSG &Message) { return Self->TurnPageByKey(Message); });
    return Self->OnInitDialog();
  }
  // Messages that arrive before WM_INITDIALOG find no entry and get the default handling.
  auto Found = Sheets().find(Window.Id);
  if (Found == Sheets().end())
    return 0;
  CPropertySheet *Self = Found->second;
  if (Message == win::WM_NCDESTROY) {
    Sheets().erase(Found);
    if (Self->m_pageKeys)
      win::RemoveMessageHook(Self->m_pageKeys);
    Self->m_pageKeys = 0;
    Self->m_hWnd = nullptr;
    // Must stay last: the object is not touched after it here, so this procedure would stand a
    // PostNcDestroy that deletes the sheet.
    Self->PostNcDestroy();
    return 0;
  }
  if (Message == win::WM_COMMAND)
    return Self->OnCommand(WParam, LParam);
  return 0;
}

bool CPropertySheet::OnInitDialog() {
  if (win::HWND Tabs = win::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL))
    win::SetWindowLongPtr(Tabs, win::GWLP_USERDATA, reinterpret_cast<intptr_t>(this));
  int Width = 0, Height = 0;
  // No null test is needed: BuildTemplate, which runs before the window is made, refuses a sheet
  // with an empty slot.
  for (CPropertyPage *Page : m_pages) {
    const win::DialogTemplate *Found =
        win::FindDialogTemplate(ModuleOr(Page->m_pageModule), Page->m_pageTemplateId);
    Width = std::max(Width, Found ? Found->Cx : 0);
    Height = std::max(Height, Found ? Found->Cy : 0);
  }
  const int Tabs = m_wizard ? 0 : TabHeight;
  // The same sums as in BuildTemplate, so the two must change together. A page of 200 by 100 units
  // under tabs gets 6, 20, 206, 120, which is then mapped from dialog units to pixels.
  m_pageRect = {Margin + 2, Margin + Tabs + 2, Margin + 2 + Width, Margin + Tabs + 2 + Height};
  win::MapDialogRect(m_hWnd, &m_pageRect);
  // A sheet may be opened again, and the page windows of an earlier run went with their parent, so
  // all pages count as not made.
  m_made.assign(m_pages.size(), false);
  m_active = -1;
  // Tries the wanted page, then the others in a circle until one accepts. With 3 pages and a start
  // of 9, the order is 2, 0, 1. The clamp needs at least one page, which DoModal and Create
  // ensure.
  int Start = std::clamp(m_start, 0, GetPageCount() - 1);
  for (int I = 0; I < GetPageCount() && m_active < 0; ++I)
    Activate((Start + I) % GetPageCount());
  UpdateApply();
  // The active page has given the focus to its first control.
  return m_active < 0;
}

// The single way to change pages. The old page must agree to leave, then the new one is made if
// needed and must agree to come up; a refusal at either point leaves the old page shown and
// m_active unchanged. Asking for the page already active succeeds without any of these calls.
bool CPropertySheet::Activate(int Index, bool Validate) {
  CPropertyPage *Next = GetPage(Index);
  if (!Next)
    return false;
  if (Index == m_active)
    return true;
  CPropertyPage *Current = GetActivePage();
  if (Current && Validate && !Current->OnKillActive())
    return false;
  if (!m_made[static_cast<size_t>(Index)]) {
    if (!Next->CreatePage(m_hWnd))
      return false;
    m_made[static_cast<size_t>(Index)] = true;
    win::MoveWindow(Next->m_hWnd, m_pageRect.left, m_pageRect.top,
                    m_pageRect.right - m_pageRect.left, m_pageRect.bottom - m_pageRect.top, false);
    UpdateApply(); // the page may have marked itself modified as it was made
  }
  // GetActivePage still gives the old page during this call. A page that refuses stays made but
  // hidden, so OK will still call its OnApply.
  if (!Next->OnSetActive())
    return false;
  if (Current && win::IsWindow(Current->m_hWnd))
    win::ShowWindow(Current->m_hWnd, win::SW_HIDE);
  win::ShowWindow(Next->m_hWnd, win::SW_SHOW);
  m_active = Index;
  // The page's first control takes the keyboard as the dialog's own keys
  // give it: a field with its whole text selected, so that what is typed
  // replaces the value shown, however often the page has been shown.
  if (win::HWND Focus = win::GetNextDlgTabItem(Next->m_hWnd, nullptr, false))
    win::SendMessage(Next->m_hWnd, win::WM_NEXTDLGCTL, static_cast<win::WPARAM>(Focus.Id), 1);
  if (win::HWND Tabs = win::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL))
    win::InvalidateRect(Tabs, nullptr, true);
  return true;
}

// Sees messages before they are dispatched; true means the key is used up. It acts only on key
// presses with Ctrl held, aimed at this sheet or a window inside it.
bool CPropertySheet::TurnPageByKey(const win::MSG &Message) {
  if (Message.message != win::WM_KEYDOWN || !win::IsWindow(m_hWnd) ||
      (Message.hwnd != m_hWnd && !win::IsChild(m_hWnd, Message.hwnd)) ||
      win::GetKeyState(static_cast<int>(win::VK_CONTROL)) >= 0)
    return false;
  int Step;
  // Ctrl+Tab and Ctrl+Page Down go forward; Ctrl+Shift+Tab and Ctrl+Page Up go back.
  if (Message.wParam == win::VK_TAB)
    Step = win::GetKeyState(static_cast<int>(win::VK_SHIFT)) < 0 ? -1 : 1;
  else if (Message.wParam == win::VK_NEXT)
    Step = 1;
  else if (Message.wParam == win::VK_PRIOR)
    Step = -1;
  else
    return false;
  // A sheet that a box in front holds takes no keys.
  if (!win::IsWindowEnabled(m_hWnd) || GetPageCount() < 2)
    return true;
  const int Count = GetPageCount();
  // Wraps at both ends. The remainder of a negative number is negative in C++, hence the added
  // Count: from page 0 of 3 going back, -1 becomes 2. With no active page the count starts from
  // page 0.
  const int Next = ((std::max(m_active, 0) + Step) % Count + Count) % Count;
  const win::HWND Tabs = win::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL);
  // Read before Activate, which moves the focus into the new page.
  const bool OnTabs = Tabs && win::GetFocus() == Tabs;
  if (Activate(Next) && OnTabs)
    win::SetFocus(Tabs); // the page took it; the tabs keep it
  return true;
}

// Does nothing until the window exists, so a wizard page should call it from OnSetActive or later,
// not while the sheet is being set up.
void CPropertySheet::SetWizardButtons(win::DWORD Flags) {
  if (!m_hWnd)
    return;
  const bool Finish = (Flags & PSWIZB_FINISH) != 0;
  win::EnableWindow(win::GetDlgItem(m_hWnd, ID_WIZBACK), (Flags & PSWIZB_BACK) != 0);
  win::EnableWindow(win::GetDlgItem(m_hWnd, ID_WIZNEXT), (Flags & PSWIZB_NEXT) != 0);
  win::ShowWindow(win::GetDlgItem(m_hWnd, ID_WIZNEXT), Finish ? win::SW_HIDE : win::SW_SHOW);
  win::ShowWindow(win::GetDlgItem(m_hWnd, ID_WIZFINISH), Finish ? win::SW_SHOW : win::SW_HIDE);
  // The sheet's erase under a hidden button reaches its neighbours: paint
  // the row again.
  for (int Id : {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, static_cast<int>(win::IDCANCEL)})
    win::InvalidateRect(win::GetDlgItem(m_hWnd, Id), nullptr, true);
}

void CPropertySheet::PressBack() {
  CPropertyPage *Current = GetActivePage();
  // OnWizardBack is not asked on the first page. Going back skips OnKillActive, so half-filled
  // input does not hold the user there, and it is not read into the page's members either.
  if (!Current || m_active == 0 || Current->OnWizardBack() == -1)
    return;
  Activate(m_active - 1, false);
}

void CPropertySheet::PressNext() {
  CPropertyPage *Current = GetActivePage();
  // OnWizardNext runs before Activate calls OnKillActive, so at that point the base class has not
  // yet read the page's controls into its members.
  if (!Current || m_active + 1 >= GetPageCount() || Current->OnWizardNext() == -1)
    return;
  Activate(m_active + 1);
}

void CPropertySheet::PressFinish() {
  CPropertyPage *Current = GetActivePage();
  if (!Current || !Current->OnWizardFinish())
    return;
  // DoModal returns this id when a wizard is finished. OnApply is not called on this path; a page
  // saves its data in its own wizard calls.
  EndDialog(ID_WIZFINISH);
}

bool CPropertySheet::SetActivePage(int Index) {
  if (Index < 0 || Index >= GetPageCount())
    return false;
  // Before the window exists the index is only remembered, and OnInitDialog starts there.
  if (!m_hWnd) {
    m_start = Index;
    return true;
  }
  return Activate(Index);
}

bool CPropertySheet::SetActivePage(CPropertyPage *Page) {
  return SetActivePage(GetPageIndex(Page));
}

// Apply is enabled while at least one made page is marked modified. Wizards and sheets with
// PSH_NOAPPLYNOW have no such button, and the lookup then yields null.
void CPropertySheet::UpdateApply() {
  if (!m_hWnd)
    return;
  bool Any = false;
  for (size_t I = 0; I < m_pages.size(); ++I)
    Any = Any || (m_pages[I] && m_made[I] && m_pages[I]->m_modified);
  if (win::HWND Apply = win::GetDlgItem(m_hWnd, ID_APPLY_NOW))
    win::EnableWindow(Apply, Any);
}

void CPropertySheet::PressOK() {
  CPropertyPage *Current = GetActivePage();
  if (Current && !Current->OnKillActive())
    return;
  // OK applies every made page, modified or not. Pages never opened are passed over, since they
  // have no controls to read. If a page refuses, it is brought up and the sheet stays open, but
  // the pages before it have already been applied.
  for (size_t I = 0; I < m_pages.size(); ++I) {
    if (!m_pages[I] || !m_made[I])
      continue;
    if (!m_pages[I]->OnApply()) {
      Activate(static_cast<int>(I));
      return;
    }
    m_pages[I]->m_modified = false;
  }
  EndDialog(win::IDOK);
}

void CPropertySheet::PressApply() {
  CPropertyPage *Current = GetActivePage();
  if (Current && !Current->OnKillActive())
    return;
  for (size_t I = 0; I < m_pages.size(); ++I) {
    // Unlike OK, Apply leaves unmodified pages alone.
    if (!m_pages[I] || !m_made[I] || !m_pages[I]->m_modified)
      continue;
    if (!m_pages[I]->OnApply()) {
      Activate(static_cast<int>(I));
      // Leaves the loop but not the method, so the button is still brought up to date for the
      // pages that were applied.
      break;
    }
    m_pages[I]->m_modified = false;
  }
  UpdateApply();
}

// Pages are told, not asked: OnCancel has no result, so a page cannot keep the sheet open.
void CPropertySheet::PressCancel() {
  for (size_t I = 0; I < m_pages.size(); ++I)
    if (m_pages[I] && m_made[I])
      m_pages[I]->OnCancel();
  EndDialog(win::IDCANCEL);
}

bool CPropertySheet::OnCommand(win::WPARAM WParam, win::LPARAM) {
  if (win::HIWORD(WParam) != win::BN_CLICKED)
    return false;
  win::UINT Id = win::LOWORD(WParam);
  if (Id == static_cast<win::UINT>(win::IDOK))
    PressOK();
  else if (Id == static_cast<win::UINT>(win::IDCANCEL))
    PressCancel();
  else if (Id == static_cast<win::UINT>(ID_APPLY_NOW))
    PressApply();
  else if (m_wizard && Id == static_cast<win::UINT>(ID_WIZBACK))
    PressBack();
  else if (m_wizard && Id == static_cast<win::UINT>(ID_WIZNEXT))
    PressNext();
  else if (m_wizard && Id == static_cast<win::UINT>(ID_WIZFINISH))
    PressFinish();
  else
    return OnCmdMsg(Id, nullptr);
  return true;
}

// Must run before the sheet's window is made, because the strip in the template is created by this
// class name.
void CPropertySheet::RegisterTabClass() {
  win::WNDCLASS Class;
  Class.lpfnWndProc = TabProc;
  Class.lpszClassName = TabClassName;
  win::RegisterClass(&Class); // FALSE once it is registered
}

// Returns the value given to EndDialog: IDOK, IDCANCEL or ID_WIZFINISH from the built-in buttons.
// A sheet with no pages, or one whose template cannot be built, gives -1 without showing anything.
intptr_t CPropertySheet::DoModal() {
  if (m_pages.empty())
    return -1;
  RegisterTabClass();
  win::DialogTemplate Template;
  if (!BuildTemplate(&Template))
    return -1;
  win::HWND Parent = m_parent ? m_parent : win::GetActiveWindow();
  return win::DialogBoxIndirectParam(AfxGetResourceHandle(), &Template, Parent, SheetProc,
                                     reinterpret_cast<win::LPARAM>(this));
}

bool CPropertySheet::Create(win::HWND Parent) {
  if (m_pages.empty() || m_hWnd)
    return false;
  RegisterTabClass();
  win::DialogTemplate Template;
  if (!BuildTemplate(&Template))
    return false;
  // The modal call shows its dialog itself; a modeless one appears only if its template says it is
  // visible.
  Template.Style |= win::WS_VISIBLE;
  // The parent is remembered and serves later openings too. Unlike DoModal, there is no fallback
  // to the active window.
  if (Parent)
    m_parent = Parent;
  return static_cast<bool>(win::CreateDialogIndirectParam(
      AfxGetResourceHandle(), &Template, m_parent, SheetProc, reinterpret_cast<win::LPARAM>(this)));
}

bool CPropertySheet::DestroyWindow() {
  return win::DestroyWindow(m_hWnd);
}

void CPropertySheet::EndDialog(intptr_t Result) {
  win::EndDialog(m_hWnd, Result);
}

bool CPropertySheet::WinHelp(unsigned long Data, unsigned Command) {
  return win::WinHelp(m_hWnd, AfxGetHelpFilePath().c_str(), Command, Data);
}

// ---- The tab strip ---------------------------------------------------------------

bool CPropertySheet::TabRect(int Index, win::RECT *Rect) const {
  win::HWND Tabs = win::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL);
  if (!Tabs || Index < 0 || Index >= GetPageCount())
    return false;
  win::RECT Client;
  win::GetClientRect(Tabs, &Client);
  win::HDC Dc = win::GetDC(Tabs);
  gdi::HGDIOBJ Old = gdi::SelectObject(Dc, SheetFont(m_hWnd));
  // Tabs are laid side by side from pixel 2, so the widths of all tabs before Index must be added
  // up. With texts 30 and 40 pixels wide, the first tab spans 2 to 48 and the second 48 to 104. A
  // fixed width, if set, replaces text plus padding.
  int X = 2;
  for (int I = 0; I <= Index; ++I) {
    std::string Title = m_pages[static_cast<size_t>(I)]
                            ? m_pages[static_cast<size_t>(I)]->GetTitle()
                            : std::string();
    win::SIZE Size{};
    gdi::GetTextExtentPoint32(Dc, Title.c_str(), static_cast<int>(Title.size()), &Size);
    int Width = m_fixedTabWidth > 0 ? m_fixedTabWidth : Size.cx + 2 * TabPadding;
    if (I == Index)
      *Rect = {X, 0, X + Width, Client.bottom};
    X += Width;
  }
  gdi::SelectObject(Dc, Old);
  win::ReleaseDC(Tabs, Dc);
  return true;
}

void CPropertySheet::PaintTabs(win::HWND Tabs) {
  win::PAINTSTRUCT Paint;
  win::HDC Dc = win::BeginPaint(Tabs, &Paint);
  win::RECT Client;
  win::GetClientRect(Tabs, &Client);
  gdi::FillRect(Dc, &Client, win::GetSysColorBrush(win::COLOR_BTNFACE));
  win::COLORREF Light = win::GetSysColor(win::COLOR_BTNHIGHLIGHT);
  win::COLORREF Shadow = win::GetSysColor(win::COLOR_BTNSHADOW);
  win::COLORREF Dark = win::GetSysColor(win::COLOR_3DDKSHADOW);
  int Bottom = Client.bottom - 1;
  // The base line runs the whole width first; the active tab then paints over its part of it and
  // so seems joined to the page below.
  Line(Dc, 0, Bottom, Client.right, Bottom, Light);
  std::vector<win::RECT> Rects(m_pages.size());
  for (int I = 0; I < GetPageCount(); ++I)
    TabRect(I, &Rects[static_cast<size_t>(I)]);
  gdi::HGDIOBJ OldFont = gdi::SelectObject(Dc, SheetFont(m_hWnd));
  gdi::SetBkMode(Dc, gdi::TRANSPARENT);
  gdi::SetTextColor(Dc, win::GetSysColor(win::COLOR_BTNTEXT));
  for (int I = 0; I < GetPageCount(); ++I) {
    win::RECT R = Rects[static_cast<size_t>(I)];
    bool Active = I == m_active;
    if (!Active) {
      // Inactive tabs are drawn a little lower and narrower so the active one stands out. Only the
      // drawing shrinks; clicks still use the full rectangle from TabRect.
      R.top += 2;
      R.left += 1;
      R.right -= 1;
    } else {
      gdi::FillRect(Dc, &R, win::GetSysColorBrush(win::COLOR_BTNFACE)); // opens the base line
    }
    // The active tab's sides run to the bottom of the strip, across the gap in the base line,
    // while the others stop just above that line.
    Line(Dc, R.left, Active ? R.bottom : Bottom, R.left, R.top + 2, Light);
    Line(Dc, R.left, R.top + 2, R.left + 2, R.top, Light);
    Line(Dc, R.left + 2, R.top, R.right - 2, R.top, Light);
    Line(Dc, R.right - 2, R.top + 1, R.right - 2, Active ? R.bottom : Bottom, Shadow);
    Line(Dc, R.right - 1, R.top + 2, R.right - 1, Active ? R.bottom : Bottom, Dark);
    std::string Title = m_pages[static_cast<size_t>(I)]
                            ? m_pages[static_cast<size_t>(I)]->GetTitle()
                            : std::string();
    win::SIZE Size{};
    gdi::GetTextExtentPoint32(Dc, Title.c_str(), static_cast<int>(Title.size()), &Size);
    gdi::TextOut(Dc, R.left + (R.right - R.left - Size.cx) / 2,
                 R.top + (R.bottom - R.top - Size.cy) / 2, Title.c_str(),
                 static_cast<int>(Title.size()));
    if (Active && win::GetFocus() == Tabs)
      win::FocusRect(Dc, win::RECT{R.left + 3, R.top + 3, R.right - 3, R.bottom - 1});
  }
  // The old font goes back before EndPaint gives up the device context.
  gdi::SelectObject(Dc, OldFont);
  win::EndPaint(Tabs, &Paint);
}

win::LRESULT CPropertySheet::TabProc(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                                     win::LPARAM LParam) {
  auto *Sheet =
      reinterpret_cast<CPropertySheet *>(win::GetWindowLongPtr(Window, win::GWLP_USERDATA));
  // The sheet stores itself in the window in OnInitDialog; messages sent while the strip is being
  // created come before that.
  if (!Sheet)
    return win::DefWindowProc(Window, Message, WParam, LParam);
  switch (Message) {
  case win::WM_PAINT:
    Sheet->PaintTabs(Window);
    return 0;
  case win::WM_ERASEBKGND:
    // PaintTabs fills the whole client area, so erasing first would only add flicker.
    return 1;
  case win::WM_LBUTTONDOWN: {
    int X = win::GET_X_LPARAM(LParam), Y = win::GET_Y_LPARAM(LParam);
    for (int I = 0; I < Sheet->GetPageCount(); ++I) {
      win::RECT R;
      // The right edge is excluded, so a click on the shared edge of two tabs belongs to the right
      // one.
      if (Sheet->TabRect(I, &R) && X >= R.left && X < R.right && Y >= R.top && Y < R.bottom) {
        Sheet->Activate(I);
        break;
      }
    }
    return 0;
  }
  case win::WM_GETDLGCODE:
    // Without this the dialog would use the arrow keys to move the focus between controls, and
    // WM_KEYDOWN below would not see them.
    return win::DLGC_WANTARROWS;
  case win::WM_KEYDOWN:
    if (WParam == win::VK_LEFT || WParam == win::VK_RIGHT) {
      // Unlike the Ctrl keys, the arrows stop at the first and last tab.
      const int Next = Sheet->m_active + (WParam == win::VK_LEFT ? -1 : 1);
      if (Next >= 0 && Next < Sheet->GetPageCount() && Sheet->Activate(Next))
        win::SetFocus(Window); // the page took it; the tabs keep it
    }
    return 0;
  case win::WM_SETFOCUS:
  case win::WM_KILLFOCUS:
    // The focus rectangle is part of the painting, so gaining or losing the focus needs a repaint.
    win::InvalidateRect(Window, nullptr, true);
    return 0;
  case TCM_GETITEMCOUNT:
    return Sheet->GetPageCount();
  case TCM_GETCURSEL:
    return Sheet->m_active;
  case TCM_GETITEMRECT:
    return LParam &&
           Sheet->TabRect(static_cast<int>(WParam), reinterpret_cast<win::RECT *>(LParam));
  case TCM_SETITEMSIZE: {
    win::RECT Client;
    win::GetClientRect(Window, &Client);
    // The answer packs the old width in the low word and the strip's height in the high word. Only
    // the width can be changed; a width of 0 makes tabs fit their text again.
    const win::LRESULT Old = win::MAKELPARAM(Sheet->m_fixedTabWidth, Client.bottom);
    Sheet->m_fixedTabWidth = std::max(0, static_cast<int>(win::LOWORD(LParam)));
    win::InvalidateRect(Window, nullptr, true);
    return Old;
  }
  default:
    return win::DefWindowProc(Window, Message, WParam, LParam);
  }
}

} // namespace afx
