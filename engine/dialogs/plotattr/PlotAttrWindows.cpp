// The sheet window and its pages: the templates and header menus made from
// the page tables, the header buttons and the grid that move onto the page
// being shown, the button row, the page sets that follow the frame mode, and
// the drawing of one grid row. Every event goes to PlotAttrSheetCallback.
#include "engine/dialogs/plotattr/PlotAttrInternal.h"

#include "engine/dialogs/pattern/DialogFrames.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/gui/FrameworkResources.h"
#include "engine/gui/HelpTopics.h"
#include "engine/gui/MainMenuResource.h"
#include "platform/win/Menu.h"

#include <algorithm>

namespace {

// Turns the page tables into dialog templates and menus, then runs a sheet whose one grid and
// identity headers move onto whichever page is active. ShowPageSet picks the field or XY pages,
// and OnPageActivate reparents the shared windows and lays them out. Header picks, grid notices,
// page changes and buttons become integer codes for PlotAttrSheetCallback. DrawRow, CutCellTextAt
// and PlotAttrGridLayout place cells by the same sums from CellWidths and m_identityWidth, so a
// change to one must be made in all three.
constexpr int PageWidth = 475; // dialog units: the widest page's columns fit
constexpr int PageHeight = 200;
constexpr int HeaderTop = 6;
constexpr int HeaderHeight = 22;
constexpr int MapButtons[5] = {898, 899, 900, 901, 902};
constexpr const char *MapButtonTexts[5] = {"Create Map", "Copy Map", "Delete Map", "To Top",
                                           "To Bottom"};
constexpr int32_t MapButtonCodes[5] = {10857, 10858, 10860, 10862, 10864};

// Column widths are kept in tenths of the row height, so they scale with the font. The division
// truncates: a 13 pixel row and a width of 25 give 32 pixels.
int RowHeightWidth(int RowHeight, int Tenths) {
  return RowHeight * Tenths / 10;
}

// The grid's own procedure, under the one that follows the pointer for the
// cells' tips.
win::WNDPROC GridBaseProc = nullptr;

// The tip is dealt with first, and only when the current sheet owns this window; the message then
// goes on unchanged. DefWindowProc serves until the list box's own procedure has been stored.
win::LRESULT GridProc(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                      win::LPARAM LParam) {
  CQZPlotAttrSheet *sheet = PlotAttrSheetWindow();
  if (sheet && sheet->Grid() == Window) {
    // Clicks, keys, scrolling and loss of focus can change what lies under the tip or end its use,
    // so each of them takes it down.
    if (Message == win::WM_MOUSEMOVE)
      sheet->FollowPointer(win::GET_X_LPARAM(LParam), win::GET_Y_LPARAM(LParam));
    else if (Message == win::WM_LBUTTONDOWN || Message == win::WM_RBUTTONDOWN ||
             Message == win::WM_KEYDOWN || Message == win::WM_KILLFOCUS ||
             Message == win::WM_VSCROLL || Message == win::WM_MOUSEWHEEL ||
             Message == win::WM_DESTROY)
      sheet->HideCellTip();
  }
  return GridBaseProc ? win::CallWindowProc(GridBaseProc, Window, Message, WParam, LParam)
                      : win::DefWindowProc(Window, Message, WParam, LParam);
}

// Item ids follow the position in the run, and a null text becomes a separator that still uses up
// its position: with a gap at index 2, the next item is FirstItem + 3.
win::MenuTemplate HeaderMenu(const PageHeader_s &H) {
  win::MenuItemTemplate popup{H.Caption, 0, 0, {}};
  for (int i = 0; i < H.Run.Count; i++)
    if (H.Run.Texts[i])
      popup.Popup.push_back({H.Run.Texts[i], static_cast<win::UINT>(H.FirstItem + i), 0, {}});
    else
      popup.Popup.push_back({"", 0, win::MF_SEPARATOR, {}});
  // The extra items are set off by a separator, which depends on the first slot alone; slots
  // holding zero are skipped below.
  if (H.ExtraItems[0])
    popup.Popup.push_back({"", 0, win::MF_SEPARATOR, {}});
  for (size_t e = 0; e < H.ExtraItems.size(); e++)
    if (H.ExtraItems[e])
      popup.Popup.push_back({H.ExtraTexts[e], static_cast<win::UINT>(H.ExtraItems[e]), 0, {}});
  win::MenuTemplate menu;
  menu.Items.push_back(popup);
  return menu;
}

void AddHeaderMenus(win::ResourceTable *Table, const PageHeader_s *Headers, int Count) {
  // A header with an empty run gets no menu, and CreatePageControls makes it a plain button by the
  // same test. The menu's id is the control's id, which is what SubclassDlgItem is given there.
  for (int i = 0; i < Count; i++)
    if (Headers[i].Run.Count > 0)
      Table->Menus[Headers[i].Control] = HeaderMenu(Headers[i]);
}

// A header as wide as its column is at the template's font: "MS Sans
// Serif" 8 has base units 6 x 13, so the row height (8 vertical dialog
// units) is 13 pixels and a quarter of a horizontal unit 1.5 pixels.
int HeaderWidthInDialogUnits(int Tenths) {
  // Rounds up so that the header is not narrower than its column: 25 tenths are 32 pixels, and (32
  // * 4 + 5) / 6 gives 22 units, or 33 pixels.
  constexpr int BaseWidth = 6, RowHeight = 13;
  return (RowHeightWidth(RowHeight, Tenths) * 4 + BaseWidth - 1) / BaseWidth;
}

win::DialogTemplate PageTemplate(const PageTable_s &Page) {
  win::DialogTemplate t = SheetPageFrame(Page.Tab, PageWidth, PageHeight);
  // The buttons all start at the same x and overlap; OnPageActivate sets them side by side once
  // the page is shown.
  for (int i = 0; i < Page.Count; i++)
    t.Items.push_back(win::DialogItem(Page.Headers[i].Control, "Button", Page.Headers[i].Caption,
                                      win::BS_OWNERDRAW | win::WS_TABSTOP, 5, HeaderTop,
                                      HeaderWidthInDialogUnits(Page.Headers[i].Width),
                                      HeaderHeight));
  return t;
}

void AddPlotAttrResources(win::ResourceTable *Table) {
  Table->Strings[227] = "Specify Plot Attributes";
  for (const PageTable_s *pages : {FieldPages, XYPages})
    for (int p = 0; p < 7; p++) {
      Table->Dialogs[pages[p].Template] = PageTemplate(pages[p]);
      AddHeaderMenus(Table, pages[p].Headers, pages[p].Count);
    }
  // The identity headers are in no page template because the sheet creates them itself; only their
  // menus are added here.
  AddHeaderMenus(Table, ZoneIdentityHeaders, 4);
  AddHeaderMenus(Table, MapIdentityHeaders, 3);
}

win::HFONT FontOf(win::HWND Window) {
  // The result is empty when the window has had no font set, so the drawing code tests it before
  // selecting it.
  return win::HFONT(static_cast<uint32_t>(win::SendMessage(Window, win::WM_GETFONT, 0, 0)));
}

} // namespace

// ---- Pages -------------------------------------------------------------------------

class CQZPlotAttrPage : public CQZEnginePage {
public:
  CQZPlotAttrPage(const PageTable_s &Table, int Index, Boolean_t XY)
      : CQZEnginePage(Table.Number, Table.Template), m_table(Table), m_index(Index), m_xy(XY) {}
  // The page's own header buttons, left to right.
  std::vector<win::HWND> Headers() const {
    std::vector<win::HWND> headers;
    for (int i = 0; i < m_table.Count; i++)
      headers.push_back(GetDlgItem(m_table.Headers[i].Control));
    return headers;
  }
  // Held by reference, so the table must outlive the page; AddPageSet passes elements of
  // FieldPages and XYPages.
  const PageTable_s &m_table;

protected:
  void CreatePageControls() override {
    const auto *sheet = dynamic_cast<CQZPlotAttrSheet *>(GetSheet());
    // 13 pixels is the row height at the template's font, used when the page is not in a Plot
    // Attributes sheet.
    const int rowHeight = sheet ? sheet->m_rowHeight : 13;
    for (int i = 0; i < m_table.Count; i++) {
      const PageHeader_s &h = m_table.Headers[i];
      std::unique_ptr<CQZMultilineButton> button;
      if (h.Run.Count > 0) {
        auto menu = std::make_unique<CQZMenuButton>();
        if (!menu->SubclassDlgItem(h.Control, m_hWnd, h.Control))
          return; // the page's remaining headers stay plain
        button = std::move(menu);
      } else {
        button = std::make_unique<CQZMultilineButton>();
        if (!button->SubclassDlgItem(h.Control, m_hWnd))
          return;
      }
      win::RECT r;
      win::GetWindowRect(button->GetSafeHwnd(), &r);
      win::POINT at{r.left, r.top};
      win::ScreenToClient(m_hWnd, &at);
      // Sets the width again from the real row height, because the template's dialog units were
      // rounded up (33 pixels against a column of 32). The height stays as it was.
      win::MoveWindow(button->GetSafeHwnd(), at.x, at.y, RowHeightWidth(rowHeight, h.Width),
                      r.bottom - r.top, false);
      // The page keeps the button objects for its whole life, since the subclassed windows depend
      // on them.
      m_buttons.push_back(std::move(button));
    }
  }
  // The code carries the page's position: field page 2 reports 10023 and XY page 2 reports 10902.
  void OnPageShown() override { PlotAttrSheetCallback((m_xy ? 10900 : 10021) + m_index); }
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    const int id = win::LOWORD(WParam);
    // Once OnPageActivate has made the grid a child of the page, its notifications arrive here and
    // not at the sheet, which handles the same two codes for the time before that.
    if (id == GridControl) {
      const win::UINT code = win::HIWORD(WParam);
      if (code == win::LBN_SELCHANGE)
        PlotAttrSheetCallback(10010);
      else if (code == win::LBN_DBLCLK)
        PlotAttrSheetCallback(10011);
      return true;
    }
    // Zero means that the id is none of this page's menu items, and the command goes on to the
    // base class.
    if (const int32_t code = HeaderItemCode(&m_table, id)) {
      PlotAttrSheetCallback(code);
      return true;
    }
    return CQZBasePage::OnCommand(WParam, LParam);
  }
  bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                 intptr_t *Result) override {
    // An owner-drawn list box asks its parent to paint, which is this page, but the row metrics
    // belong to the sheet.
    if (Message == win::WM_DRAWITEM && WParam == GridControl) {
      if (CQZPlotAttrSheet *sheet = PlotAttrSheetWindow())
        sheet->DrawRow(*reinterpret_cast<const win::DRAWITEMSTRUCT *>(LParam));
      *Result = 1;
      return true;
    }
    // WParam holds the control id of the header; only a header with a nonzero SizeCode reports
    // anything.
    if (Message == MenuButtonOpenMessage) {
      for (int i = 0; i < m_table.Count; i++)
        if (m_table.Headers[i].Control == static_cast<int>(WParam) && m_table.Headers[i].SizeCode)
          PlotAttrSheetCallback(m_table.Headers[i].SizeCode);
      *Result = 0;
      return true;
    }
    return CQZBasePage::OnMessage(Message, WParam, LParam, Result);
  }

private:
  int m_index;
  Boolean_t m_xy;
  std::vector<std::unique_ptr<CQZMultilineButton>> m_buttons;
};

// ---- The sheet ------------------------------------------------------------------------

CQZPlotAttrSheet::CQZPlotAttrSheet(win::HWND Parent)
    : CQZBaseSheet(227, "Specify Plot Attributes", Parent, PlotAttrSheetNumber,
                   std::max(IsXYFrame() ? PlotAttrXYPage : PlotAttrFieldPage, 0)) {
  // Leaves out the property sheet's Apply button.
  m_psh.dwFlags |= afx::PSH_NOAPPLYNOW;
  // The field pages go in first whatever the frame mode; ShowPageSet exchanges them when the XY
  // set is wanted.
  AddPageSet(false);
}

CQZPlotAttrSheet::~CQZPlotAttrSheet() {
  // The pages outlive the window; they go before the sheet's bases.
  for (auto &page : m_fieldPages)
    page.reset();
  for (auto &page : m_xyPages)
    page.reset();
}

// Adds the wanted set before removing the other, so the sheet is not left without pages in
// between. With seven field pages present, the XY pages enter at 7 to 13, page 7 is activated, and
// removing the old ones moves the new ones down to 0 to 6.
void CQZPlotAttrSheet::AddPageSet(Boolean_t XY) {
  auto &wanted = XY ? m_xyPages : m_fieldPages;
  auto &other = XY ? m_fieldPages : m_xyPages;
  Boolean_t &present = XY ? m_xyPresent : m_fieldPresent;
  Boolean_t &otherPresent = XY ? m_fieldPresent : m_xyPresent;
  // Redrawing is held back only for a visible sheet: turning WM_SETREDRAW on again also marks a
  // window visible, which would show a hidden one too early.
  const Boolean_t visible = m_hWnd && win::IsWindowVisible(m_hWnd);
  if (visible)
    win::SendMessage(m_hWnd, win::WM_SETREDRAW, 0, 0);
  if (!present) {
    const int first = GetPageCount();
    for (int i = 0; i < 7; i++) {
      wanted[static_cast<size_t>(i)] =
          std::make_unique<CQZPlotAttrPage>((XY ? XYPages : FieldPages)[i], i, XY);
      AddPage(wanted[static_cast<size_t>(i)].get());
    }
    present = true;
    // Zero means that no other set was there to move away from; during construction there is no
    // window yet either.
    if (first > 0 && m_hWnd)
      SetActivePage(first);
  }
  if (otherPresent) {
    for (auto &page : other) {
      // The index is looked up anew each time because every removal shifts the pages behind it.
      // The page leaves the sheet before its object is destroyed.
      RemovePage(GetPageIndex(page.get()));
      page.reset();
    }
    otherPresent = false;
  }
  if (visible) {
    win::SendMessage(m_hWnd, win::WM_SETREDRAW, 1, 0);
    win::InvalidateRect(m_hWnd, nullptr, true);
  }
}

void CQZPlotAttrSheet::AddFieldPages() {
  AddPageSet(false);
}

void CQZPlotAttrSheet::AddXYPages() {
  AddPageSet(true);
}

// The flags and m_identityWidth are set before AddPageSet runs, because activating a page there
// already lays out the headers from them.
void CQZPlotAttrSheet::ShowPageSet(Boolean_t XY) {
  m_mapHeadersShown = XY;
  m_mapButtonsShown = XY;
  m_zoneHeadersShown = !XY;
  m_gridShown = true;
  for (win::HWND b : m_buttons)
    for (int i = 0; i < 5; i++)
      if (win::GetDlgCtrlID(b) == MapButtons[i])
        win::ShowWindow(b, XY ? win::SW_SHOW : win::SW_HIDE);
  // A reference, so the writes below change the remembered page itself; a negative value, meaning
  // none yet, becomes page 0.
  int32_t &remembered = XY ? PlotAttrXYPage : PlotAttrFieldPage;
  if (remembered < 0)
    remembered = 0;
  m_identityWidth = XY ? m_mapIdentityWidth : m_zoneIdentityWidth;
  // Adding the set shows its first page, which would become the
  // remembered one.
  const int32_t wanted = remembered;
  AddPageSet(XY);
  remembered = wanted;
  const auto &pages = XY ? m_xyPages : m_fieldPages;
  if (CQZPlotAttrPage *page = pages[static_cast<size_t>(remembered)].get()) {
    const int index = GetPageIndex(page);
    // If the wanted page is already active there is no page change to bring on the layout, so it
    // is called directly.
    if (GetActiveIndex() != index)
      SelectPage(index);
    else
      OnPageActivate(page);
  }
}

// The order matters: the four zone headers come first, then the three map headers. OnPageActivate
// tells them apart by i < 4, and CreateSheetControls pairs them by index with its identity array.
std::vector<CQZWindow *> CQZPlotAttrSheet::IdentityHeaders() const {
  auto *self = const_cast<CQZPlotAttrSheet *>(this);
  return {&self->m_zoneNum, &self->m_zoneName, &self->m_zoneGroup, &self->m_zoneShow,
          &self->m_mapNum,  &self->m_mapName,  &self->m_mapShow};
}

void CQZPlotAttrSheet::CreateSheetControls() {
  SetTitle("Specify Plot Attributes");
  // Eight vertical dialog units are one row. MapDialogRect turns them into pixels by the page's
  // font, 13 for the template's; without a page window the 8 stands as pixels.
  win::RECT unit{0, 0, 4, 8};
  if (win::HWND page = ActivePageWindow())
    win::MapDialogRect(page, &unit);
  m_rowHeight = std::max<int>(unit.bottom, 1);
  const win::HFONT font = FontOf(ActivePageWindow() ? ActivePageWindow() : m_hWnd);
  // Scales the templates' header height to this row height: 13 * 22 / 8 gives 35 pixels.
  const int headerHeight = m_rowHeight * HeaderHeight / 8;
  const PageHeader_s *identity[7] = {&ZoneIdentityHeaders[0], &ZoneIdentityHeaders[1],
                                     &ZoneIdentityHeaders[2], &ZoneIdentityHeaders[3],
                                     &MapIdentityHeaders[0],  &MapIdentityHeaders[1],
                                     &MapIdentityHeaders[2]};
  const std::vector<CQZWindow *> headers = IdentityHeaders();
  for (size_t i = 0; i < 7; i++) {
    const PageHeader_s &h = *identity[i];
    win::HWND b = win::CreateWindowEx(
        0, "Button", h.Caption,
        win::WS_CHILD | win::WS_VISIBLE | win::WS_TABSTOP | win::BS_OWNERDRAW, 5, 6,
        RowHeightWidth(m_rowHeight, h.Width), headerHeight, m_hWnd, h.Control, nullptr, nullptr);
    win::SendMessage(b, win::WM_SETFONT, static_cast<win::WPARAM>(font.Id), 0);
    auto *menu = dynamic_cast<CQZMenuButton *>(headers[i]);
    // Only a menu button takes the third argument, the id of its menu; the others are subclassed
    // as plain multiline buttons.
    if (menu ? !menu->SubclassDlgItem(h.Control, m_hWnd, h.Control)
             : !headers[i]->SubclassDlgItem(h.Control, m_hWnd))
      return;
  }
  // One fixed row height lets CutCellTextAt find a row by division. The scroll bar stays in place
  // even when it is not needed, so the width left for cells does not jump, and the list box may
  // end in a partial row. OnPageActivate sets the real position.
  m_grid = win::CreateWindowEx(0, "ListBox", "",
                               win::WS_CHILD | win::WS_VISIBLE | win::WS_TABSTOP | win::WS_BORDER |
                                   win::WS_VSCROLL | win::LBS_NOTIFY | win::LBS_EXTENDEDSEL |
                                   win::LBS_OWNERDRAWFIXED | win::LBS_DISABLENOSCROLL |
                                   win::LBS_NOINTEGRALHEIGHT,
                               8, 9, 150, 130, m_hWnd, GridControl, nullptr, nullptr);
  win::SendMessage(m_grid, win::LB_SETITEMHEIGHT, 0, m_rowHeight);
  GridBaseProc = reinterpret_cast<win::WNDPROC>(
      win::SetWindowLongPtr(m_grid, win::GWLP_WNDPROC, reinterpret_cast<intptr_t>(&GridProc)));
  m_zoneIdentityWidth = RowHeightWidth(m_rowHeight, ZoneIdentityWidth);
  m_mapIdentityWidth = RowHeightWidth(m_rowHeight, MapIdentityWidth);
  m_identityWidth = m_zoneIdentityWidth;
  // The button row: Close, the map buttons, Help.
  std::vector<win::HWND> mapButtons;
  // Created without WS_VISIBLE; ShowPageSet shows them for the XY set only.
  for (int i = 0; i < 5; i++)
    mapButtons.push_back(win::CreateWindowEx(0, "Button", MapButtonTexts[i],
                                             win::WS_CHILD | win::WS_TABSTOP | win::BS_PUSHBUTTON,
                                             0, 0, 1, 1, m_hWnd, MapButtons[i], nullptr, nullptr));
  const win::HWND help = CreateCloseAndHelp(1353, mapButtons);
  m_buttons = {win::GetDlgItem(m_hWnd, win::IDOK)};
  m_buttons.insert(m_buttons.end(), mapButtons.begin(), mapButtons.end());
  m_buttons.push_back(help);
  for (win::HWND b : m_buttons)
    win::SendMessage(b, win::WM_SETFONT, static_cast<win::WPARAM>(font.Id), 0);
}

void CQZPlotAttrSheet::InitSheetControls() {
  for (CQZWindow *h : IdentityHeaders())
    win::ShowWindow(h->GetSafeHwnd(), win::SW_HIDE);
  win::ShowWindow(m_grid, win::SW_HIDE);
  for (int id : MapButtons)
    win::ShowWindow(win::GetDlgItem(m_hWnd, id), win::SW_HIDE);
  // The flags are cleared to match the windows just hidden, and only then does the controller get
  // its first event, 0.
  m_zoneHeadersShown = m_mapHeadersShown = m_gridShown = m_mapButtonsShown = false;
  PlotAttrSheetCallback(0);
}

// Moves the shared grid and identity headers onto the page and lays them out. Activations that
// come before the grid exists, or for another kind of page, are ignored.
void CQZPlotAttrSheet::OnPageActivate(CQZBasePage *Page) {
  auto *page = dynamic_cast<CQZPlotAttrPage *>(Page);
  if (!page || !m_grid)
    return;
  HideCellTip();
  const win::HWND pageWindow = page->GetSafeHwnd();
  const win::HFONT font = FontOf(pageWindow);
  win::ShowWindow(m_grid, win::SW_HIDE);
  // The identity headers of the current set, then the page's own.
  std::vector<win::HWND> row;
  const std::vector<CQZWindow *> identity = IdentityHeaders();
  for (size_t i = 0; i < identity.size(); i++) {
    const win::HWND h = identity[i]->GetSafeHwnd();
    const Boolean_t shown = i < 4 ? m_zoneHeadersShown : m_mapHeadersShown;
    // Hidden headers move too. A child window is destroyed with its parent, so one left on a page
    // that AddPageSet later removes would be lost.
    win::SetParent(h, pageWindow);
    win::SendMessage(h, win::WM_SETFONT, static_cast<win::WPARAM>(font.Id), 0);
    win::ShowWindow(h, shown ? win::SW_SHOW : win::SW_HIDE);
    if (shown)
      row.push_back(h);
  }
  for (win::HWND h : page->Headers())
    if (h)
      row.push_back(h);
  // The keys go along the headers as they stand, left to right, and then
  // to the grid below them.
  for (size_t i = 1; i < row.size(); i++)
    win::SetWindowPos(row[i], row[i - 1], 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
  // The headers stand edge to edge from x 6, where the grid starts too, so each sits over its
  // column. A header 35 pixels high gives a bottom of 41 and puts the grid's top at 47.
  int x = 6, bottom = 17;
  for (win::HWND h : row) {
    win::RECT r;
    win::GetWindowRect(h, &r);
    win::MoveWindow(h, x, 6, r.right - r.left, r.bottom - r.top, true);
    x += r.right - r.left;
    bottom = std::max<int>(bottom, 6 + (r.bottom - r.top));
  }
  win::SetParent(m_grid, pageWindow);
  win::SendMessage(m_grid, win::WM_SETFONT, static_cast<win::WPARAM>(font.Id), 0);
  win::RECT client;
  win::GetClientRect(pageWindow, &client);
  const int top = bottom + 6;
  // The lower limit of 0 keeps the height from going negative on a very low page.
  win::MoveWindow(m_grid, 6, top, client.right - 12, std::max<int>(client.bottom - 6 - top, 0),
                  true);
  if (m_gridShown)
    win::ShowWindow(m_grid, win::SW_SHOW);
  // Addressed on its new page: the sheet's active page is still the one
  // left while the new one activates.
  m_visibleRows = static_cast<int>(DlgListGetVisibleCount(WindowToDlgId(m_grid)));
  // The button row takes the page's font too: the font of a page set that
  // has been removed went with its pages.
  for (win::HWND b : m_buttons)
    win::SendMessage(b, win::WM_SETFONT, static_cast<win::WPARAM>(font.Id), 1);
}

void CQZPlotAttrSheet::OnCloseSheet() {
  // The tip is a popup window of its own, so it is taken down before the controller hears of the
  // close.
  HideCellTip();
  PlotAttrSheetCallback(20);
}

bool CQZPlotAttrSheet::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  const int id = win::LOWORD(WParam);
  for (int i = 0; i < 5; i++)
    if (id == MapButtons[i]) {
      PlotAttrSheetCallback(MapButtonCodes[i]);
      return true;
    }
  if (id == GridControl) {
    const win::UINT code = win::HIWORD(WParam);
    if (code == win::LBN_SELCHANGE)
      PlotAttrSheetCallback(10010);
    else if (code == win::LBN_DBLCLK)
      PlotAttrSheetCallback(10011);
    return true;
  }
  // Wraps the identity headers as page tables so that HeaderItemCode can search them; a page looks
  // only through its own headers.
  static const PageTable_s Identity[2] = {{PlotAttrSheetNumber, 0, "", "", ZoneIdentityHeaders, 4},
                                          {PlotAttrSheetNumber, 0, "", "", MapIdentityHeaders, 3}};
  for (const PageTable_s &t : Identity)
    if (const int32_t code = HeaderItemCode(&t, id)) {
      PlotAttrSheetCallback(code);
      return true;
    }
  return CQZBaseSheet::OnCommand(WParam, LParam);
}

// ---- Drawing a row -----------------------------------------------------------------

void CQZPlotAttrSheet::DrawRow(const win::DRAWITEMSTRUCT &Item) {
  const gdi::HDC dc = Item.hDC;
  const win::RECT &row = Item.rcItem;
  const Boolean_t selected = (Item.itemState & win::ODS_SELECTED) != 0;
  const gdi::COLORREF text =
      win::GetSysColor(selected ? win::COLOR_HIGHLIGHTTEXT : win::COLOR_WINDOWTEXT);
  const gdi::COLORREF grey = win::GetSysColor(win::COLOR_GRAYTEXT);
  const int height = row.bottom - row.top;
  // Draws a vertical line as a filled rectangle one pixel wide; Y1 itself is not painted.
  auto line = [&](int X, int Y0, int Y1, gdi::COLORREF Color) {
    win::RECT r{X, Y0, X + 1, Y1};
    gdi::HBRUSH b = gdi::CreateSolidBrush(Color);
    gdi::FillRect(dc, &r, b);
    gdi::DeleteObject(b);
  };
  // The identity block's double line runs down the whole grid.
  const int rows = static_cast<int>(win::SendMessage(m_grid, win::LB_GETCOUNT, 0, 0));
  // No draw request comes for the space below the last row, so that row carries the double line
  // down to the bottom, and only when the rows do not fill the grid.
  if (static_cast<int>(Item.itemID) == rows - 1 && rows < m_visibleRows) {
    win::RECT client;
    win::GetClientRect(m_grid, &client);
    const gdi::COLORREF c = win::GetSysColor(win::COLOR_WINDOWTEXT);
    line(m_identityWidth - 2, row.bottom, client.bottom, c);
    line(m_identityWidth - 1, row.bottom, client.bottom, c);
  }
  gdi::HBRUSH fill =
      gdi::CreateSolidBrush(win::GetSysColor(selected ? win::COLOR_HIGHLIGHT : win::COLOR_WINDOW));
  gdi::FillRect(dc, &row, fill);
  gdi::DeleteObject(fill);
  const std::vector<PlotAttrCell_s> cells = PlotAttrRowCells(static_cast<int32_t>(Item.itemID));
  const std::vector<int> widths = CellWidths();
  const size_t identityCount = IsXYFrame() ? 3 : 4;
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  const win::HFONT font = FontOf(m_grid);
  const gdi::HGDIOBJ oldFont = font ? gdi::SelectObject(dc, font) : gdi::HGDIOBJ();
  int x = row.left;
  for (size_t c = 0; c < cells.size() && c < widths.size(); c++) {
    // Starts the page's columns at the block's width instead of the running sum, since each is
    // rounded on its own: at 13 pixels, two cells of 25 tenths make 32 + 32 = 64, but 50 tenths
    // make 65.
    if (c == identityCount)
      x = row.left + m_identityWidth;
    const int w = widths[c];
    gdi::SetTextColor(dc, cells[c].Enabled ? text : grey);
    // Names of any length are clipped only here, to the cell less a pixel
    // on each side.
    const int saved = gdi::SaveDC(dc);
    gdi::IntersectClipRect(dc, x + 1, row.top, x + w - 2, row.bottom);
    gdi::TextOut(dc, x + 1, row.top, cells[c].Text.c_str(), static_cast<int>(cells[c].Text.size()));
    gdi::RestoreDC(dc, saved);
    line(x + w - 1, row.top, row.top + height, text);
    // The cell that ends the identity block gets a second line on its left, in step with the pair
    // drawn below the last row.
    if (x + w - 1 == row.left + m_identityWidth - 1)
      line(x + w - 2, row.top, row.top + height, text);
    x += w;
  }
  // The caller's font goes back into the device context, which is only lent for this drawing.
  if (oldFont)
    gdi::SelectObject(dc, oldFont);
  if (Item.itemState & win::ODS_FOCUS) {
    const gdi::COLORREF c = win::GetSysColor(win::COLOR_GRAYTEXT);
    line(row.left, row.top, row.bottom, c);
    line(row.right - 1, row.top, row.bottom, c);
    win::RECT top{row.left, row.top, row.right, row.top + 1};
    win::RECT bottom{row.left, row.bottom - 1, row.right, row.bottom};
    gdi::HBRUSH b = gdi::CreateSolidBrush(c);
    gdi::FillRect(dc, &top, b);
    gdi::FillRect(dc, &bottom, b);
    gdi::DeleteObject(b);
  }
}

std::vector<int> CQZPlotAttrSheet::CellWidths() const {
  // The identity block, then the remembered page's columns.
  std::vector<int> widths;
  const Boolean_t xy = IsXYFrame();
  const PageHeader_s *identity = xy ? MapIdentityHeaders : ZoneIdentityHeaders;
  for (int i = 0; i < (xy ? 3 : 4); i++)
    widths.push_back(RowHeightWidth(m_rowHeight, identity[i].Width));
  // The clamp turns a remembered page of -1 into page 0, so there are always columns to measure.
  const PageTable_s &page = xy ? XYPages[std::clamp(PlotAttrXYPage, 0, 6)]
                               : FieldPages[std::clamp(PlotAttrFieldPage, 0, 6)];
  for (int i = 0; i < page.Count; i++)
    widths.push_back(RowHeightWidth(m_rowHeight, page.Headers[i].Width));
  return widths;
}

// Gives the whole text of the cell under the point if it is drawn cut, and an empty string if it
// fits or there is no cell there.
std::string CQZPlotAttrSheet::CutCellTextAt(int X, int Y) const {
  if (!m_grid || m_rowHeight <= 0 || Y < 0 || X < 0)
    return "";
  const int top = static_cast<int>(win::SendMessage(m_grid, win::LB_GETTOPINDEX, 0, 0));
  // Y counts from the first visible row: with row 4 on top and 13 pixel rows, Y 30 is row 4 + 2 =
  // 6.
  const int row = top + Y / m_rowHeight;
  if (row >= static_cast<int>(win::SendMessage(m_grid, win::LB_GETCOUNT, 0, 0)))
    return "";
  const std::vector<PlotAttrCell_s> cells = PlotAttrRowCells(row);
  const std::vector<int> widths = CellWidths();
  const size_t identityCount = IsXYFrame() ? 3 : 4;
  int x = 0;
  for (size_t c = 0; c < cells.size() && c < widths.size(); c++) {
    if (c == identityCount)
      x = m_identityWidth;
    if (X >= x && X < x + widths[c]) {
      // As DrawRow shows it: from a pixel in, clipped a pixel short of the
      // cell's line.
      gdi::HDC dc = win::GetDC(m_grid);
      // A fresh device context holds the system font, so the grid's own must be selected or the
      // width would be measured wrongly.
      const win::HFONT font = FontOf(m_grid);
      const gdi::HGDIOBJ old = font ? gdi::SelectObject(dc, font) : gdi::HGDIOBJ();
      gdi::SIZE size{};
      gdi::GetTextExtentPoint32(dc, cells[c].Text.c_str(), static_cast<int>(cells[c].Text.size()),
                                &size);
      if (font)
        gdi::SelectObject(dc, old);
      win::ReleaseDC(m_grid, dc);
      // Three pixels go to the margins and the line: a cell 40 wide shows 37 pixels of text, so 37
      // fits and 38 is cut.
      return size.cx > widths[c] - 3 ? cells[c].Text : "";
    }
    x += widths[c];
  }
  return "";
}

void CQZPlotAttrSheet::FollowPointer(int X, int Y) {
  const std::string text = CutCellTextAt(X, Y);
  if (text.empty()) {
    HideCellTip();
    return;
  }
  // Runs on every mouse move, so a tip with the same text is left alone and does not flicker. A
  // neighbouring cell with equal cut text therefore keeps the tip where it first came up.
  if (m_cellTip && win::IsWindow(m_cellTip) && text == m_cellTipText)
    return;
  HideCellTip();
  // Below the pointer, sized for the text in the grid's font.
  win::POINT at{X, Y + m_rowHeight};
  // A popup is placed in screen coordinates, while the pointer comes in the grid's client
  // coordinates.
  win::ClientToScreen(m_grid, &at);
  const win::HFONT font = FontOf(m_grid);
  gdi::HDC dc = win::GetDC(m_grid);
  const gdi::HGDIOBJ old = font ? gdi::SelectObject(dc, font) : gdi::HGDIOBJ();
  gdi::SIZE size{};
  gdi::GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  if (font)
    gdi::SelectObject(dc, old);
  win::ReleaseDC(m_grid, dc);
  m_cellTip = win::CreateWindowEx(win::WS_EX_TOPMOST, "tooltips_class32", text.c_str(),
                                  win::WS_POPUP, at.x, at.y, size.cx + 8, size.cy + 4, m_grid, 0,
                                  nullptr, nullptr);
  // The remembered text is still empty here, so the next move tries again.
  if (!m_cellTip)
    return;
  if (font)
    win::SendMessage(m_cellTip, win::WM_SETFONT, static_cast<win::WPARAM>(font.Id), 0);
  // Shown without activation: taking the focus would send the grid WM_KILLFOCUS, which hides the
  // tip at once.
  win::ShowWindow(m_cellTip, win::SW_SHOWNOACTIVATE);
  m_cellTipText = text;
}

void CQZPlotAttrSheet::HideCellTip() {
  // The tip is owned by the grid and may already have been destroyed with it, hence the test
  // before destroying.
  if (m_cellTip && win::IsWindow(m_cellTip))
    win::DestroyWindow(m_cellTip);
  m_cellTip = win::HWND();
  m_cellTipText.clear();
}

PlotAttrGridLayout_s PlotAttrGridLayout() {
  PlotAttrGridLayout_s layout;
  CQZPlotAttrSheet *sheet = PlotAttrSheetWindow();
  if (!sheet || !sheet->Grid())
    return layout;
  layout.Grid = sheet->Grid().Id;
  layout.Width = sheet->CellWidths();
  const size_t identityCount = IsXYFrame() ? 3 : 4;
  int x = 0;
  for (size_t c = 0; c < layout.Width.size(); c++) {
    // The same jump to the block's width as in DrawRow, so the reported positions match what is
    // painted.
    if (c == identityCount)
      x = sheet->m_identityWidth;
    layout.Left.push_back(x);
    x += layout.Width[c];
  }
  layout.RowHeight = sheet->m_rowHeight;
  layout.CellTip = sheet->CellTip().Id;
  return layout;
}

void InstallPlotAttrWindows() {
  AddEngineResourceAdder(AddPlotAttrResources);
  RegisterDialogLauncher(PlotAttrSheetNumber, CQZPlotAttrSheet::Launch);
}
