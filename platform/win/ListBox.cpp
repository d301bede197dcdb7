// The "ListBox" class: a list of strings with item values, sorted when
// LBS_SORT is set, scrolled to keep the selection in view, with selection by
// mouse and keys: one item, or with LBS_MULTIPLESEL (a click or Space
// toggles, the keys move the caret) and LBS_EXTENDEDSEL (shift extends from
// the anchor, control toggles or moves the caret alone) several. With
// LBS_OWNERDRAWFIXED its parent draws each visible item (WM_DRAWITEM) at the
// height LB_SETITEMHEIGHT gives. With LBS_NOTIFY it sends LBN_SELCHANGE and
// LBN_DBLCLK to the parent. Its window scroll bars (WS_VSCROLL, and
// WS_HSCROLL over the width LB_SETHORIZONTALEXTENT gives) show only while
// there is something to scroll, or always with LBS_DISABLENOSCROLL. The
// item list is shared with combo boxes.
#include "platform/win/CommonControls.h"
#include "platform/win/ControlDraw.h"
#include "platform/win/ItemList.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace win {

namespace {

bool NoCaseEqualPrefix(const std::string &Item, const std::string &Text, bool Exact) {
  if (Exact ? Item.size() != Text.size() : Item.size() < Text.size())
    return false;
  for (size_t I = 0; I < Text.size(); ++I)
    if (std::tolower(static_cast<unsigned char>(Item[I])) !=
        std::tolower(static_cast<unsigned char>(Text[I])))
      return false;
  return true;
}

bool NoCaseLess(const std::string &A, const std::string &B) {
  return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
    return std::tolower(static_cast<unsigned char>(X)) <
           std::tolower(static_cast<unsigned char>(Y));
  });
}

} // namespace

int ItemList::Add(const std::string &Text, bool Sorted) {
  auto At = Items.end();
  if (Sorted)
    At = std::upper_bound(
        Items.begin(), Items.end(), Text,
        [](const std::string &T, const ListItem &I) { return NoCaseLess(T, I.Text); });
  int Index = static_cast<int>(At - Items.begin());
  Items.insert(At, ListItem{Text, 0});
  if (CurSel >= Index)
    ++CurSel;
  return Index;
}

int ItemList::Insert(intptr_t Index, const std::string &Text) {
  if (Index < 0)
    Index = Count();
  if (Index > Count())
    return -1;
  Items.insert(Items.begin() + Index, ListItem{Text, 0});
  if (CurSel >= Index)
    ++CurSel;
  return static_cast<int>(Index);
}

int ItemList::Delete(intptr_t Index) {
  if (!Valid(Index))
    return -1;
  Items.erase(Items.begin() + Index);
  if (CurSel == Index)
    CurSel = -1;
  else if (CurSel > Index)
    --CurSel;
  return Count();
}

int ItemList::Find(intptr_t Start, const std::string &Text, bool Exact) const {
  int N = Count();
  if (N == 0)
    return -1;
  int First = Valid(Start) ? static_cast<int>(Start) + 1 : 0;
  for (int K = 0; K < N; ++K) {
    int I = (First + K) % N;
    if (NoCaseEqualPrefix(Items[static_cast<size_t>(I)].Text, Text, Exact))
      return I;
  }
  return -1;
}

LRESULT CopyItemText(const ItemList &List, WPARAM Index, LPARAM Buffer) {
  if (!List.Valid(static_cast<intptr_t>(Index)))
    return -1;
  const std::string &Text = List.Items[Index].Text;
  if (char *Out = reinterpret_cast<char *>(Buffer)) {
    std::memcpy(Out, Text.data(), Text.size());
    Out[Text.size()] = '\0';
  }
  return static_cast<LRESULT>(Text.size());
}

namespace {

struct ListBoxState : WindowState {
  ItemList List;
  int Top = 0;
  int Left = 0;   // pixels scrolled to the left
  int Extent = 0; // LB_SETHORIZONTALEXTENT
  bool Focused = false;
  HWND Combo; // the combo box whose drop-down list this is
  // The bars the list was made with (the style bits follow their showing).
  bool HasVBar = false;
  bool HasHBar = false;
  bool UpdatingBars = false;
  int FixedHeight = 0; // LB_SETITEMHEIGHT
  int Caret = -1;      // several-selection lists: the focused item
  int Anchor = 0;      // and where a shift-click extends from
};

// Pixels a click on an arrow of the horizontal bar scrolls.
constexpr int HorizontalLine = 8;

DWORD ListStyleOf(HWND List) {
  return static_cast<DWORD>(GetWindowLongPtr(List, GWL_STYLE));
}

int ItemHeight(HWND List) {
  if (const ListBoxState *S = StateOf<ListBoxState>(List); S && S->FixedHeight > 0)
    return S->FixedHeight;
  return std::max(FontLineHeight(ControlFont(List)), 1);
}

bool SeveralSelected(HWND List) {
  return (ListStyleOf(List) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

bool IsSelected(HWND List, const ListBoxState &S, int Index) {
  return SeveralSelected(List) ? S.List.Items[static_cast<size_t>(Index)].Selected
                               : Index == S.List.CurSel;
}

// Index -1: every item.
void SetSelected(ListBoxState &S, intptr_t Index, bool Selected) {
  if (Index < 0) {
    for (ListItem &I : S.List.Items)
      I.Selected = Selected;
  } else {
    S.List.Items[static_cast<size_t>(Index)].Selected = Selected;
  }
}

// The items area: the client area (the scroll bars lie outside it) inside
// the border.
RECT ItemArea(HWND List) {
  RECT R;
  GetClientRect(List, &R);
  Window *W = FindWindow(List);
  if ((W->Style & WS_BORDER) || (W->ExStyle & WS_EX_CLIENTEDGE))
    R = {R.left + 2, R.top + 2, R.right - 2, R.bottom - 2};
  return R;
}

int VisibleRows(HWND List) {
  return std::max(Height(ItemArea(List)) / ItemHeight(List), 1);
}

// Keeps the top row and the horizontal offset where the list can scroll:
// the last page is full when there are enough items.
void ClampScroll(HWND List, ListBoxState &S) {
  S.Top = std::clamp(S.Top, 0, std::max(S.List.Count() - VisibleRows(List), 0));
  S.Left = std::clamp(S.Left, 0, std::max(S.Extent - Width(ItemArea(List)), 0));
}

// Sets the scroll bars from the items, the extent and the offsets. Showing
// one bar narrows the room for the other, so a second pass settles them.
void UpdateListBars(HWND List, ListBoxState &S) {
  if (S.UpdatingBars || (!S.HasVBar && !S.HasHBar))
    return;
  S.UpdatingBars = true;
  UINT Keep = (ListStyleOf(List) & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0;
  for (int Pass = 0; Pass < 2 && IsWindow(List); ++Pass) {
    ClampScroll(List, S);
    SCROLLINFO Info;
    Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | Keep;
    if (S.HasVBar) {
      Info.nMax = std::max(S.List.Count() - 1, 0);
      Info.nPage = static_cast<UINT>(VisibleRows(List));
      Info.nPos = S.Top;
      SetScrollInfo(List, SB_VERT, &Info, true);
    }
    if (S.HasHBar) {
      Info.nMax = std::max(S.Extent - 1, 0);
      Info.nPage = static_cast<UINT>(std::max(Width(ItemArea(List)), 1));
      Info.nPos = S.Left;
      SetScrollInfo(List, SB_HORZ, &Info, true);
    }
  }
  S.UpdatingBars = false;
}

void ShowItem(HWND List, ListBoxState &S, int Index) {
  if (Index >= 0) {
    int Rows = VisibleRows(List);
    if (Index < S.Top)
      S.Top = Index;
    else if (Index >= S.Top + Rows)
      S.Top = Index - Rows + 1;
  }
  UpdateListBars(List, S);
}

// WM_VSCROLL and WM_HSCROLL from the list's bars.
void Scroll(HWND List, ListBoxState &S, bool Vertical, UINT Code, int Thumb) {
  int &Pos = Vertical ? S.Top : S.Left;
  int Line = Vertical ? 1 : HorizontalLine;
  int Page = Vertical ? VisibleRows(List) : std::max(Width(ItemArea(List)), 1);
  int Last = Vertical ? S.List.Count() : S.Extent;
  switch (Code) {
  case SB_LINEUP:
    Pos -= Line;
    break;
  case SB_LINEDOWN:
    Pos += Line;
    break;
  case SB_PAGEUP:
    Pos -= Page;
    break;
  case SB_PAGEDOWN:
    Pos += Page;
    break;
  case SB_THUMBTRACK:
  case SB_THUMBPOSITION:
    Pos = Thumb;
    break;
  case SB_TOP:
    Pos = 0;
    break;
  case SB_BOTTOM:
    Pos = Last;
    break;
  default:
    return;
  }
  ClampScroll(List, S);
  InvalidateRect(List, nullptr, true);
  UpdateListBars(List, S);
}

void Notify(HWND List, const ListBoxState &S, UINT Code) {
  if (ListStyleOf(List) & LBS_NOTIFY)
    NotifyParent(List, Code);
  (void)S;
}

// Selects Index as the user does: notifies when the selection changed.
void UserSelect(HWND List, ListBoxState &S, int Index) {
  if (!S.List.Valid(Index))
    return;
  bool Changed = S.List.CurSel != Index;
  S.List.CurSel = Index;
  ShowItem(List, S, Index);
  InvalidateRect(List, nullptr, true);
  if (Changed)
    Notify(List, S, LBN_SELCHANGE);
}

void PaintList(HWND List) {
  ListBoxState *S = StateOf<ListBoxState>(List);
  PaintScope Scope(List);
  if (!S)
    return;
  HDC Dc = Scope.Dc();
  RECT R = Scope.Client();
  HBRUSH Brush = ParentBrush(List, Dc, WM_CTLCOLORLISTBOX);
  gdi::FillRect(Dc, &R, Brush);
  COLORREF TextColour = IsWindowEnabled(List) ? gdi::GetTextColor(Dc) : GetSysColor(COLOR_GRAYTEXT);
  Window *W = FindWindow(List);
  if (W->ExStyle & WS_EX_CLIENTEDGE)
    SunkenEdge(Dc, R);
  else if (W->Style & WS_BORDER)
    FrameSolid(Dc, R, GetSysColor(COLOR_WINDOWFRAME));
  RECT Area = ItemArea(List);
  gdi::IntersectClipRect(Dc, Area.left, Area.top, Area.right, Area.bottom);
  int H = ItemHeight(List);
  const bool OwnerDrawn = (ListStyleOf(List) & LBS_OWNERDRAWFIXED) != 0;
  // The focus shows on the caret (on the selection in a single-selection
  // list); where there is none yet, on the first row shown, and on an empty
  // list's first row, so that a focused list is always seen to be one.
  int Focus = SeveralSelected(List) ? S->Caret : S->List.CurSel;
  if (Focus < 0)
    Focus = S->Top;
  if (S->Focused && S->List.Count() == 0 && !OwnerDrawn)
    FocusRect(Dc, RECT{Area.left, Area.top, Area.right, Area.top + H});
  for (int I = S->Top, Y = Area.top; I < S->List.Count() && Y < Area.bottom; ++I, Y += H) {
    RECT Row{Area.left, Y, Area.right, Y + H};
    bool Selected = IsSelected(List, *S, I);
    if (OwnerDrawn) {
      DRAWITEMSTRUCT Item;
      Item.CtlType = ODT_LISTBOX;
      Item.CtlID = static_cast<UINT>(GetDlgCtrlID(List));
      Item.itemID = static_cast<UINT>(I);
      Item.itemAction = ODA_DRAWENTIRE;
      Item.itemState = (Selected ? ODS_SELECTED : 0) | (I == Focus && S->Focused ? ODS_FOCUS : 0) |
                       (IsWindowEnabled(List) ? 0 : ODS_DISABLED);
      Item.hwndItem = List;
      Item.hDC = Dc;
      Item.rcItem = Row;
      Item.itemData = static_cast<uintptr_t>(S->List.Items[static_cast<size_t>(I)].Data);
      SendMessage(GetParent(List), WM_DRAWITEM, Item.CtlID, reinterpret_cast<LPARAM>(&Item));
      if (!(S = StateOf<ListBoxState>(List)))
        return;
      continue;
    }
    if (Selected)
      FillSolid(Dc, Row, GetSysColor(COLOR_HIGHLIGHT));
    TextLayout Layout;
    Layout.Prefix = false;
    DrawTextIn(Dc, S->List.Items[static_cast<size_t>(I)].Text,
               {Row.left + 2 - S->Left, Row.top, Row.right, Row.bottom}, Layout,
               Selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : TextColour);
    if (I == Focus && S->Focused)
      FocusRect(Dc, Row);
  }
}

// A click (or arrow key) on Index in a several-selection list: Keys are the
// MK_ flags of the mouse message.
void UserSelectSeveral(HWND List, ListBoxState &S, int Index, WPARAM Keys) {
  if (!S.List.Valid(Index))
    return;
  const bool Extended = (ListStyleOf(List) & LBS_EXTENDEDSEL) != 0;
  if (!Extended || (Keys & MK_CONTROL && !(Keys & MK_SHIFT))) {
    SetSelected(S, Index, !S.List.Items[static_cast<size_t>(Index)].Selected);
    S.Anchor = Index;
  } else if (Keys & MK_SHIFT) {
    if (!(Keys & MK_CONTROL))
      SetSelected(S, -1, false);
    const int From = std::clamp(S.Anchor, 0, S.List.Count() - 1);
    for (int I = std::min(From, Index); I <= std::max(From, Index); ++I)
      SetSelected(S, I, true);
  } else {
    SetSelected(S, -1, false);
    SetSelected(S, Index, true);
    S.Anchor = Index;
  }
  S.Caret = Index;
  ShowItem(List, S, Index);
  InvalidateRect(List, nullptr, true);
  Notify(List, S, LBN_SELCHANGE);
}

// The row the keys of a several-selection list start from: the caret, or
// the first row shown while there is none (where the focus is drawn).
int CaretOrTop(const ListBoxState &S) {
  return std::clamp(S.Caret >= 0 ? S.Caret : S.Top, 0, std::max(S.List.Count() - 1, 0));
}

// A key in a several-selection list. The arrows, Home, End and the page
// keys move the caret: a multiple-selection list leaves the selection as it
// is and Space toggles the caret's row; an extended list selects the row
// the caret lands on, extends from the anchor with Shift, only moves the
// caret with Control, and Control+Space toggles the caret's row (Space
// alone selects it, Shift+Space extends to it).
void SeveralSelectedKey(HWND List, ListBoxState &S, WPARAM Key) {
  const int Caret = CaretOrTop(S), Last = S.List.Count() - 1;
  const int Page = std::max(VisibleRows(List) - 1, 1);
  const bool Shift = GetKeyState(static_cast<int>(VK_SHIFT)) < 0;
  const bool Control = GetKeyState(static_cast<int>(VK_CONTROL)) < 0;
  const bool Extended = (ListStyleOf(List) & LBS_EXTENDEDSEL) != 0;
  const WPARAM Modifiers = (Shift ? MK_SHIFT : 0) | (Control ? MK_CONTROL : 0);
  if (Key == VK_SPACE) {
    // Any modifier toggles in a multiple-selection list.
    UserSelectSeveral(List, S, Caret, Extended ? Modifiers : MK_CONTROL);
    return;
  }
  int To;
  switch (Key) {
  case VK_UP:
    To = std::max(Caret - 1, 0);
    break;
  case VK_DOWN:
    To = std::min(Caret + 1, Last);
    break;
  case VK_PRIOR:
    To = std::max(Caret - Page, 0);
    break;
  case VK_NEXT:
    To = std::min(Caret + Page, Last);
    break;
  case VK_HOME:
    To = 0;
    break;
  case VK_END:
    To = Last;
    break;
  default:
    return;
  }
  if (Extended && (Shift || !Control)) {
    UserSelectSeveral(List, S, To, Shift ? Modifiers : 0);
    return;
  }
  S.Caret = To;
  ShowItem(List, S, To);
  InvalidateRect(List, nullptr, true);
}

int IndexAt(HWND List, const ListBoxState &S, LPARAM Point) {
  RECT Area = ItemArea(List);
  int Y = GET_Y_LPARAM(Point) - Area.top;
  if (Y < 0)
    return -1;
  int Index = S.Top + Y / ItemHeight(List);
  return S.List.Valid(Index) ? Index : -1;
}

// The row of a drop-down list under Point (client pixels): -1 off its
// rows, beside them included.
int RowAt(HWND List, const ListBoxState &S, LPARAM Point) {
  const RECT Area = ItemArea(List);
  const int X = GET_X_LPARAM(Point);
  if (X < Area.left || X >= Area.right || GET_Y_LPARAM(Point) >= Area.bottom)
    return -1;
  return IndexAt(List, S, Point);
}

// Whether Point (client pixels) lies on the list's window, its scroll bar
// and border included.
bool OnListWindow(HWND List, LPARAM Point) {
  RECT Window;
  GetWindowRect(List, &Window);
  const int X = GET_X_LPARAM(Point), Y = GET_Y_LPARAM(Point);
  return X >= 0 && Y >= 0 && X < Width(Window) && Y < Height(Window);
}

LRESULT ListMessage(HWND List, ListBoxState &S, UINT Message, WPARAM WParam, LPARAM LParam) {
  ItemList &L = S.List;
  auto Text = [&] { return std::string(LParam ? reinterpret_cast<const char *>(LParam) : ""); };
  auto Changed = [&](LRESULT Result) {
    InvalidateRect(List, nullptr, true);
    UpdateListBars(List, S);
    return Result;
  };
  switch (Message) {
  case LB_ADDSTRING:
    return Changed(L.Add(Text(), (ListStyleOf(List) & LBS_SORT) != 0));
  case LB_INSERTSTRING:
    return Changed(L.Insert(static_cast<intptr_t>(WParam), Text()));
  case LB_DELETESTRING:
    return Changed(L.Delete(static_cast<intptr_t>(WParam)));
  case LB_RESETCONTENT:
    L.Items.clear();
    L.CurSel = -1;
    S.Caret = -1;
    S.Anchor = 0;
    S.Top = 0;
    S.Left = 0;
    return Changed(0);
  case LB_SETCURSEL: {
    auto Index = static_cast<intptr_t>(WParam);
    L.CurSel = L.Valid(Index) ? static_cast<int>(Index) : -1;
    ShowItem(List, S, L.CurSel);
    Changed(0);
    return L.Valid(Index) ? Index : LB_ERR;
  }
  case LB_GETCURSEL:
    return L.CurSel;
  case LB_GETSEL:
    return L.Valid(static_cast<intptr_t>(WParam))
               ? static_cast<LRESULT>(IsSelected(List, S, static_cast<int>(WParam)))
               : LB_ERR;
  case LB_SETSEL: {
    const auto Index = static_cast<intptr_t>(LParam);
    if (!SeveralSelected(List) || (Index != -1 && !L.Valid(Index)))
      return LB_ERR;
    SetSelected(S, Index, WParam != 0);
    return Changed(0);
  }
  case LB_GETSELCOUNT:
    if (!SeveralSelected(List))
      return LB_ERR;
    return std::count_if(L.Items.begin(), L.Items.end(),
                         [](const ListItem &I) { return I.Selected; });
  case LB_GETSELITEMS: {
    if (!SeveralSelected(List))
      return LB_ERR;
    auto *Out = reinterpret_cast<int *>(LParam);
    LRESULT N = 0;
    for (int I = 0; I < L.Count() && N < static_cast<LRESULT>(WParam); ++I)
      if (L.Items[static_cast<size_t>(I)].Selected)
        Out[N++] = I;
    return N;
  }
  case LB_SETITEMHEIGHT:
    if (LOWORD(LParam) == 0 || LOWORD(LParam) > 255)
      return LB_ERR;
    S.FixedHeight = LOWORD(LParam);
    return Changed(0);
  case LB_GETTEXT:
    return CopyItemText(L, WParam, LParam);
  case LB_GETTEXTLEN:
    return L.Valid(static_cast<intptr_t>(WParam))
               ? static_cast<LRESULT>(L.Items[WParam].Text.size())
               : LB_ERR;
  case LB_GETCOUNT:
    return L.Count();
  case LB_FINDSTRING:
  case LB_FINDSTRINGEXACT:
    return L.Find(static_cast<intptr_t>(WParam), Text(), Message == LB_FINDSTRINGEXACT);
  case LB_SELECTSTRING: {
    int Found = L.Find(static_cast<intptr_t>(WParam), Text(), false);
    if (Found >= 0) {
      L.CurSel = Found;
      ShowItem(List, S, Found);
      Changed(0);
    }
    return Found;
  }
  case LB_GETITEMDATA:
    return L.Valid(static_cast<intptr_t>(WParam)) ? L.Items[WParam].Data : LB_ERR;
  case LB_SETITEMDATA:
    if (!L.Valid(static_cast<intptr_t>(WParam)))
      return LB_ERR;
    L.Items[WParam].Data = LParam;
    return 1;
  case LB_GETTOPINDEX:
    return S.Top;
  case LB_SETTOPINDEX:
    // As far as the list scrolls: a row of the last page stays below the top.
    if (!L.Valid(static_cast<intptr_t>(WParam)) && WParam != 0)
      return LB_ERR;
    S.Top = static_cast<int>(WParam);
    ClampScroll(List, S);
    return Changed(0);
  case LB_GETHORIZONTALEXTENT:
    return S.Extent;
  case LB_SETHORIZONTALEXTENT:
    S.Extent = static_cast<int>(std::min<WPARAM>(WParam, 0x7FFF));
    ClampScroll(List, S);
    return Changed(0);
  case LB_GETITEMHEIGHT:
    return ItemHeight(List);
  case LB_GETITEMRECT: {
    if (!L.Valid(static_cast<intptr_t>(WParam)) || !LParam)
      return LB_ERR;
    RECT Area = ItemArea(List);
    int H = ItemHeight(List), Y = Area.top + (static_cast<int>(WParam) - S.Top) * H;
    *reinterpret_cast<RECT *>(LParam) = {Area.left, Y, Area.right, Y + H};
    return 1;
  }
  default:
    return DefWindowProc(List, Message, WParam, LParam);
  }
}

// A drop-down list tells its combo box about the pick (index, or -1 when the
// list was dismissed).
constexpr UINT WM_COMBO_PICK = 0xC101;

// The mouse over a drop-down list, which holds it while shown: the row
// under the pointer is marked as it moves, a release on a row picks it, a
// press off the list (on its combo box too) closes it without a pick. A
// release elsewhere (the end of the press that dropped the list) leaves it
// open.
void ComboListMouse(HWND List, ListBoxState &S, UINT Message, LPARAM Point) {
  const int Row = RowAt(List, S, Point);
  if ((Message == WM_LBUTTONDOWN || Message == WM_LBUTTONDBLCLK) && !OnListWindow(List, Point)) {
    PostMessage(S.Combo, WM_COMBO_PICK, static_cast<WPARAM>(-1), 0);
    return;
  }
  if (Message == WM_LBUTTONUP) {
    if (Row >= 0)
      PostMessage(S.Combo, WM_COMBO_PICK, static_cast<WPARAM>(Row), 0);
    return;
  }
  if (Row >= 0 && Row != S.List.CurSel) {
    S.List.CurSel = Row;
    InvalidateRect(List, nullptr, true);
  }
}

LRESULT ListBoxProc(HWND List, UINT Message, WPARAM WParam, LPARAM LParam) {
  ListBoxState *S = StateOf<ListBoxState>(List);
  switch (Message) {
  case WM_NCCREATE: {
    auto State = std::make_unique<ListBoxState>();
    State->HasVBar = ListStyleOf(List) & WS_VSCROLL;
    State->HasHBar = ListStyleOf(List) & WS_HSCROLL;
    FindWindow(List)->State = std::move(State);
    return DefWindowProc(List, Message, WParam, LParam);
  }
  case WM_CREATE:
  case WM_SIZE:
  case WM_SETFONT:
    if (Message == WM_SETFONT)
      DefWindowProc(List, Message, WParam, LParam);
    if (S)
      UpdateListBars(List, *S);
    return 0;
  case WM_VSCROLL:
  case WM_HSCROLL:
    if (S && !LParam)
      Scroll(List, *S, Message == WM_VSCROLL, LOWORD(WParam), HIWORD(WParam));
    return 0;
  case WM_PAINT:
    PaintList(List);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  case WM_GETDLGCODE:
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
  case WM_SETFOCUS:
    if (S)
      S->Focused = true;
    InvalidateRect(List, nullptr, true);
    if (S)
      Notify(List, *S, LBN_SETFOCUS);
    return 0;
  case WM_KILLFOCUS:
    if (S)
      S->Focused = false;
    InvalidateRect(List, nullptr, true);
    if (S)
      Notify(List, *S, LBN_KILLFOCUS);
    return 0;
  case WM_MOUSEACTIVATE:
    // A drop-down list leaves its combo box's window active, and the focus
    // in the combo box.
    if (S && S->Combo)
      return MA_NOACTIVATE;
    return DefWindowProc(List, Message, WParam, LParam);
  case WM_MOUSEMOVE:
    if (!S || !S->Combo)
      return DefWindowProc(List, Message, WParam, LParam);
    ComboListMouse(List, *S, Message, LParam);
    return 0;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK: {
    if (!S)
      return 0;
    if (S->Combo) {
      ComboListMouse(List, *S, Message, LParam);
      return 0;
    }
    SetFocus(List);
    if (!(S = StateOf<ListBoxState>(List)))
      return 0;
    int Index = IndexAt(List, *S, LParam);
    if (SeveralSelected(List) && Message == WM_LBUTTONDOWN)
      UserSelectSeveral(List, *S, Index, WParam);
    else if (!SeveralSelected(List))
      UserSelect(List, *S, Index);
    if (Message == WM_LBUTTONDBLCLK && Index >= 0 && (S = StateOf<ListBoxState>(List)))
      Notify(List, *S, LBN_DBLCLK);
    return 0;
  }
  case WM_LBUTTONUP:
    if (S && S->Combo)
      ComboListMouse(List, *S, Message, LParam);
    return 0;
  case WM_KEYDOWN: {
    if (!S || S->List.Count() == 0)
      return 0;
    int Cur = S->List.CurSel, Last = S->List.Count() - 1, Page = VisibleRows(List);
    if (SeveralSelected(List)) {
      SeveralSelectedKey(List, *S, WParam);
      return 0;
    }
    switch (WParam) {
    case VK_UP:
      UserSelect(List, *S, std::max(Cur - 1, 0));
      break;
    case VK_DOWN:
      UserSelect(List, *S, std::min(Cur + 1, Last));
      break;
    case VK_PRIOR:
      UserSelect(List, *S, std::max(Cur - Page, 0));
      break;
    case VK_NEXT:
      UserSelect(List, *S, std::min(Cur + Page, Last));
      break;
    case VK_HOME:
      UserSelect(List, *S, 0);
      break;
    case VK_END:
      UserSelect(List, *S, Last);
      break;
    default:
      break;
    }
    return 0;
  }
  default:
    if (S && Message >= LB_ADDSTRING && Message <= LB_FINDSTRINGEXACT)
      return ListMessage(List, *S, Message, WParam, LParam);
    return DefWindowProc(List, Message, WParam, LParam);
  }
}

} // namespace

WNDPROC ListBoxWindowProc() {
  return ListBoxProc;
}

// Makes List the drop-down list of Combo.
void AttachListToCombo(HWND List, HWND Combo, const ItemList &Items) {
  if (ListBoxState *S = StateOf<ListBoxState>(List)) {
    S->Combo = Combo;
    S->List = Items;
    ShowItem(List, *S, Items.CurSel);
  }
}

} // namespace win
