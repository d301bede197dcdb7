// The tab control: its items, the selected one and the row of tabs; it
// reports to its parent through WM_NOTIFY.
#include "platform/win/CommonControls.h"
#include "platform/win/ControlDraw.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace win {

namespace {

// ---- Tab control -----------------------------------------------------------

struct TabItem {
  std::string Text;
  // Kept for the caller and returned by TCM_GETITEM; PaintTabs draws the text alone.
  int Image = -1;
  LPARAM Data = 0;
};

struct Tabs : WindowState {
  std::vector<TabItem> Items;
  // An index into Items, -1 exactly while there are none. Inserting and deleting adjust it so that
  // it stays in range.
  int CurSel = -1;
};

// Both the bottom of the tab row and the top of the page below it.
constexpr int TabHeight = 20;
// The total for both sides: with the text centred, about 6 pixels each.
constexpr int TabPadding = 12;

// The tab headers' rectangles, left to right on one row.
std::vector<RECT> TabRects(HWND Control, const Tabs &T) {
  HDC Dc = GetDC(Control);
  // A fresh DC holds the default font, so the control's own must be selected or the widths would
  // not fit the painted text.
  gdi::HGDIOBJ Old = gdi::SelectObject(Dc, gdi::HGDIOBJ(ControlFont(Control).Id));
  std::vector<RECT> Out;
  int Left = 2;
  for (const TabItem &Item : T.Items) {
    // Text widths of 30 and 40 give tabs from 2 to 44 and from 44 to 96.
    int W = TextWidth(Dc, Item.Text) + TabPadding;
    Out.push_back(RECT{Left, 2, Left + W, TabHeight});
    Left += W;
  }
  gdi::SelectObject(Dc, Old);
  ReleaseDC(Control, Dc);
  return Out;
}

void PaintTabs(HWND Control) {
  Tabs &T = StateFor<Tabs>(Control);
  // WM_LBUTTONDOWN calls TabRects too, so clicks land on the tabs as painted.
  std::vector<RECT> Heads = TabRects(Control, T);
  PaintScope Scope(Control);
  HDC Dc = Scope.Dc();
  RECT R = Scope.Client();
  gdi::FillRect(Dc, &R, ParentBrush(Control, Dc, WM_CTLCOLORSTATIC));
  RECT Page{R.left, TabHeight, R.right, R.bottom};
  if (!IsEmpty(Page)) {
    FillSolid(Dc, Page, GetSysColor(COLOR_BTNFACE));
    RaisedEdge(Dc, Page);
  }
  // The tabs follow the page because the selected one grows from 2..20 to 0..22 and must cover the
  // page's top edge to look joined to it.
  for (size_t I = 0; I < Heads.size(); ++I) {
    RECT Head = Heads[I];
    bool Selected = static_cast<int>(I) == T.CurSel;
    if (Selected) {
      Head.top -= 2;
      Head.bottom += 2;
    }
    FillSolid(Dc, Head, GetSysColor(COLOR_BTNFACE));
    RaisedEdge(Dc, Head);
    TextLayout Layout;
    Layout.Horizontal = Align::Center;
    Layout.VerticalCenter = true;
    DrawTextIn(Dc, T.Items[I].Text, Heads[I], Layout, GetSysColor(COLOR_BTNTEXT));
    if (Selected && GetFocus() == Control)
      FocusRect(Dc, RECT{Head.left + 3, Head.top + 3, Head.right - 3, Head.bottom - 5});
  }
}

// TRUE when the parent lets the selection change.
bool TabNotify(HWND Control, UINT Code) {
  HWND Parent = GetParent(Control);
  if (!Parent)
    return true;
  NMHDR Header;
  Header.hwndFrom = Control;
  Header.idFrom = static_cast<uintptr_t>(GetDlgCtrlID(Control));
  Header.code = Code;
  LRESULT Answer = SendMessage(Parent, WM_NOTIFY, Header.idFrom, reinterpret_cast<LPARAM>(&Header));
  // Only TCN_SELCHANGING can be refused, by a nonzero answer. The result for TCN_SELCHANGE is
  // always true, and SelectTab ignores it.
  return !(Code == TCN_SELCHANGING && Answer);
}

// Clicks and arrow keys both come through here. The range check lets the key handler pass CurSel -
// 1 or + 1 unchecked, so the selection stops at either end, and choosing the current tab sends no
// notification.
void SelectTab(HWND Control, Tabs &T, int Index) {
  if (Index == T.CurSel || Index < 0 || Index >= static_cast<int>(T.Items.size()))
    return;
  if (!TabNotify(Control, TCN_SELCHANGING))
    return;
  // Set between the two notifications: a parent that asks for TCM_GETCURSEL sees the old tab
  // during TCN_SELCHANGING and the new one during TCN_SELCHANGE.
  T.CurSel = Index;
  InvalidateRect(Control, nullptr, true);
  TabNotify(Control, TCN_SELCHANGE);
}

// Copies just the fields named in the mask. On TCM_SETITEM the others keep their values; on
// TCM_INSERTITEM they keep the defaults of a new TabItem.
void ApplyTabItem(TabItem &Item, const TCITEM &From) {
  if (From.mask & TCIF_TEXT)
    Item.Text = From.pszText ? From.pszText : "";
  if (From.mask & TCIF_IMAGE)
    Item.Image = From.iImage;
  if (From.mask & TCIF_PARAM)
    Item.Data = From.lParam;
}

LRESULT TabProc(HWND Control, UINT Message, WPARAM WParam, LPARAM LParam) {
  Tabs &T = StateFor<Tabs>(Control);
  // Taken before the message is handled, so it is out of date once a case inserts or erases;
  // TCM_DELETEITEM asks Items.size() again for that reason.
  int Count = static_cast<int>(T.Items.size());
  auto Valid = [&](WPARAM I) {
    return static_cast<intptr_t>(I) >= 0 && static_cast<intptr_t>(I) < Count;
  };
  switch (Message) {
  case WM_PAINT:
    PaintTabs(Control);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  case WM_GETDLGCODE:
    // Without this a dialog would use the arrow keys to move between controls, and WM_KEYDOWN
    // would not see them.
    return DLGC_WANTARROWS;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    InvalidateRect(Control, nullptr, true);
    return 0;
  case TCM_GETITEMCOUNT:
    return Count;
  case TCM_INSERTITEM: {
    auto *Item = reinterpret_cast<const TCITEM *>(LParam);
    if (!Item || static_cast<intptr_t>(WParam) < 0)
      return -1;
    // An index past the end appends.
    int At = static_cast<int>(std::min<WPARAM>(WParam, static_cast<WPARAM>(Count)));
    TabItem New;
    ApplyTabItem(New, *Item);
    T.Items.insert(T.Items.begin() + At, New);
    // The first tab becomes selected without a notification. After that, inserting at or before
    // the selected tab moves the index along: at 1 with tab 2 selected, CurSel becomes 3.
    if (T.CurSel < 0)
      T.CurSel = 0;
    else if (At <= T.CurSel)
      ++T.CurSel;
    InvalidateRect(Control, nullptr, true);
    return At;
  }
  case TCM_SETITEM:
    if (!Valid(WParam) || !LParam)
      return 0;
    ApplyTabItem(T.Items[WParam], *reinterpret_cast<const TCITEM *>(LParam));
    InvalidateRect(Control, nullptr, true);
    return 1;
  case TCM_GETITEM: {
    auto *Item = reinterpret_cast<TCITEM *>(LParam);
    if (!Valid(WParam) || !Item)
      return 0;
    const TabItem &From = T.Items[WParam];
    if (Item->mask & TCIF_TEXT)
      CopyOut(From.Text, Item->pszText, static_cast<size_t>(std::max(0, Item->cchTextMax)));
    if (Item->mask & TCIF_IMAGE)
      Item->iImage = From.Image;
    if (Item->mask & TCIF_PARAM)
      Item->lParam = From.Data;
    return 1;
  }
  case TCM_DELETEITEM:
    if (!Valid(WParam))
      return 0;
    T.Items.erase(T.Items.begin() + static_cast<ptrdiff_t>(WParam));
    // With three tabs and the last selected, deleting tab 0 or tab 2 leaves CurSel at 1. Deleting
    // a selected tab that has one after it keeps the index, so the next tab takes its place.
    if (static_cast<int>(WParam) < T.CurSel || T.CurSel >= static_cast<int>(T.Items.size()))
      --T.CurSel;
    if (T.CurSel < 0 && !T.Items.empty())
      T.CurSel = 0;
    InvalidateRect(Control, nullptr, true);
    return 1;
  case TCM_DELETEALLITEMS:
    T.Items.clear();
    T.CurSel = -1;
    InvalidateRect(Control, nullptr, true);
    return 1;
  case TCM_GETCURSEL:
    return T.CurSel;
  case TCM_SETCURSEL: {
    int Old = T.CurSel;
    if (!Valid(WParam))
      return -1;
    // Set directly, not through SelectTab, so the parent is neither asked nor told.
    T.CurSel = static_cast<int>(WParam);
    InvalidateRect(Control, nullptr, true);
    return Old;
  }
  case WM_LBUTTONDOWN: {
    SetFocus(Control);
    // The casts to short keep the sign of coordinates left of or above the client area.
    POINT P{static_cast<short>(LOWORD(static_cast<uintptr_t>(LParam))),
            static_cast<short>(HIWORD(static_cast<uintptr_t>(LParam)))};
    std::vector<RECT> Heads = TabRects(Control, T);
    // The test starts at y 0, not 2, since the selected tab is painted up to there. Right edges
    // are exclusive, so a shared border belongs to the tab on its right.
    for (size_t I = 0; I < Heads.size(); ++I)
      if (P.x >= Heads[I].left && P.x < Heads[I].right && P.y >= 0 && P.y < Heads[I].bottom)
        SelectTab(Control, T, static_cast<int>(I));
    return 0;
  }
  case WM_KEYDOWN:
    if (WParam == VK_LEFT)
      SelectTab(Control, T, T.CurSel - 1);
    else if (WParam == VK_RIGHT)
      SelectTab(Control, T, T.CurSel + 1);
    return 0;
  default:
    return DefWindowProc(Control, Message, WParam, LParam);
  }
}

} // namespace

WNDPROC TabControlWindowProc() {
  return TabProc;
}

} // namespace win
