// The "ComboBox" class as a drop-down list: the selected item shown in a
// field with a drop button; a click drops a list window below it (above it
// where the screen ends below), which holds the mouse until it closes: a
// click on an item, or a press dragged onto one and released there, picks
// it; a press anywhere else closes it.
// Arrow keys change the selection while it is closed. A pick sends
// CBN_SELCHANGE (when the selection changed), CBN_SELENDOK and
// CBN_CLOSEUP; a key that changes the selection of the closed list sends
// CBN_SELCHANGE and CBN_SELENDOK, so a dialog that acts on the confirmed
// choice takes a keyboard choice as it takes a mouse one. Dropping sends
// CBN_DROPDOWN. The window text is the selected item's.
// With CBS_DROPDOWN the field is an edit control (id 1001) that takes typed
// text: the window text is the field's, and a picked item is written into
// it. The focus given to the combo box goes on to its field, with the
// field's text selected whole, so that what is typed replaces it; the
// field's focus and changes reach the parent as CBN_SETFOCUS,
// CBN_KILLFOCUS, CBN_EDITUPDATE and CBN_EDITCHANGE. Up and Down in the
// field step through the list as on the closed list; F4 and Alt+Down drop
// it, with the item that the field's text names highlighted (blanks at the
// ends of the item's text aside), and while it
// is dropped the field hands the list its keys.
#include "platform/win/ControlDraw.h"
#include "platform/win/ItemList.h"

#include <algorithm>
#include <utility>

namespace win {

WNDPROC EditWindowProc();
WNDPROC ListBoxWindowProc();
void AttachListToCombo(HWND List, HWND Combo, const ItemList &Items);

namespace {

constexpr UINT WM_COMBO_PICK = 0xC101;
constexpr int MaxDroppedRows = 8;

struct ComboState : WindowState {
  ItemList List;
  int DroppedHeight = 0; // the height asked for at creation: the field and its list
  HWND Dropped;          // the drop-down list while it is shown
  bool Focused = false;
  HWND Edit;            // the field of an editable combo box
  bool Setting = false; // the combo box itself is setting the field's text
};

// Sets the field's text as the combo box's own change: the parent hears
// of typing (CBN_EDITUPDATE, CBN_EDITCHANGE), not of this.
LRESULT SetFieldText(ComboState &S, UINT Message, WPARAM WParam, LPARAM LParam) {
  const bool Was = std::exchange(S.Setting, true);
  const LRESULT Result = SendMessage(S.Edit, Message, WParam, LParam);
  S.Setting = Was;
  return Result;
}

constexpr int ComboEditId = 1001;

DWORD ComboStyleOf(HWND Combo) {
  return static_cast<DWORD>(GetWindowLongPtr(Combo, GWL_STYLE));
}

void SyncText(HWND Combo, ComboState &S) {
  const std::string Text =
      S.List.Valid(S.List.CurSel) ? S.List.Items[static_cast<size_t>(S.List.CurSel)].Text : "";
  // An editable field keeps what was typed until an item is picked.
  if (S.Edit && IsWindow(S.Edit)) {
    if (S.List.Valid(S.List.CurSel))
      SetFieldText(S, WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(Text.c_str()));
  } else {
    FindWindow(Combo)->Text = Text;
  }
  InvalidateRect(Combo, nullptr, true);
}

// The field of an editable combo box: the client area left of the button.
RECT EditRect(HWND Combo) {
  RECT R;
  GetClientRect(Combo, &R);
  int Button = GetSystemMetrics(SM_CXVSCROLL);
  return {R.left + 3, R.top + 3, R.right - 3 - Button, R.bottom - 3};
}

// Selects Index as the user does; TRUE when the selection changed.
bool UserSelect(HWND Combo, ComboState &S, int Index) {
  if (!S.List.Valid(Index) || Index == S.List.CurSel)
    return false;
  S.List.CurSel = Index;
  SyncText(Combo, S);
  NotifyParent(Combo, CBN_SELCHANGE);
  return true;
}

// A key that moves the selection of the closed list chooses the entry as a
// pick from the list does: the change, then its confirmation. An editable
// field shows the entry selected, so that typing replaces it.
void KeySelect(HWND Combo, ComboState &S, int Index) {
  if (!UserSelect(Combo, S, Index) || !IsWindow(Combo))
    return;
  if (S.Edit && IsWindow(S.Edit))
    SendMessage(S.Edit, EM_SETSEL, 0, -1);
  NotifyParent(Combo, CBN_SELENDOK);
}

// Keys the field of an editable combo box hands to the combo box: Up and
// Down (which step through the list as on a closed drop-down list), F4 and
// Alt+Up or Alt+Down (which drop the list and close it), and, while the
// list is dropped, every key but Tab.
bool ComboKey(UINT Message, WPARAM Key, bool Dropped) {
  if (Message == WM_SYSKEYDOWN)
    return Key == VK_UP || Key == VK_DOWN;
  if (Message != WM_KEYDOWN || Key == VK_TAB)
    return false;
  return Dropped || Key == VK_UP || Key == VK_DOWN || Key == VK_F1 + 3;
}

// The field of an editable combo box: the keys above go to the combo box;
// while the list is dropped the field wants Enter and Escape, so that they
// close the list and press no button, and the list closes when the focus
// leaves for another window. Every other message is the edit control's.
LRESULT FieldProc(HWND Field, UINT Message, WPARAM WParam, LPARAM LParam) {
  HWND Combo = GetParent(Field);
  const bool Dropped = Combo && SendMessage(Combo, CB_GETDROPPEDSTATE, 0, 0);
  if (Combo && ComboKey(Message, WParam, Dropped))
    return SendMessage(Combo, Message, WParam, LParam);
  if (Message == WM_CHAR && Dropped && (WParam == '\r' || WParam == 27))
    return 0; // their keys closed the list
  if (Message == WM_GETDLGCODE && Dropped) {
    const auto *Msg = reinterpret_cast<const MSG *>(LParam);
    const bool Tab = Msg && Msg->wParam == VK_TAB;
    LRESULT Code = CallWindowProc(EditWindowProc(), Field, Message, WParam, LParam);
    return Tab ? Code : Code | DLGC_WANTMESSAGE;
  }
  if (Message == WM_KILLFOCUS && Dropped && HWND(static_cast<uint32_t>(WParam)) != Combo)
    SendMessage(Combo, CB_SHOWDROPDOWN, 0, 0);
  return CallWindowProc(EditWindowProc(), Field, Message, WParam, LParam);
}

// What the field of an editable combo box tells it, told on to the parent
// as the combo box's own.
void FieldNotification(HWND Combo, ComboState &S, UINT Code) {
  switch (Code) {
  case EN_SETFOCUS:
    S.Focused = true;
    NotifyParent(Combo, CBN_SETFOCUS);
    return;
  case EN_KILLFOCUS:
    S.Focused = false;
    NotifyParent(Combo, CBN_KILLFOCUS);
    return;
  case EN_UPDATE:
    if (!S.Setting)
      NotifyParent(Combo, CBN_EDITUPDATE);
    return;
  case EN_CHANGE:
    if (!S.Setting)
      NotifyParent(Combo, CBN_EDITCHANGE);
    return;
  default:
    return;
  }
}

void CloseUp(HWND Combo, int Picked) {
  ComboState *S = StateOf<ComboState>(Combo);
  if (!S || !S->Dropped)
    return;
  HWND List = S->Dropped;
  S->Dropped = nullptr;
  DestroyWindow(List);
  if (!(S = StateOf<ComboState>(Combo)))
    return;
  if (Picked >= 0) {
    UserSelect(Combo, *S, Picked);
    if (IsWindow(Combo))
      NotifyParent(Combo, CBN_SELENDOK);
  }
  if (IsWindow(Combo))
    NotifyParent(Combo, CBN_CLOSEUP);
}

// The item a field's text names: the one of that text, else one that
// differs from it only by blanks at its ends (preset names end in one, a
// list of signed numbers lines up its digits with a blank in front).
int ItemNamed(const ItemList &List, std::string Text) {
  if (const int Exact = List.Find(-1, Text, true); Exact >= 0)
    return Exact;
  auto Trimmed = [](std::string T) {
    T.erase(T.find_last_not_of(' ') + 1);
    T.erase(0, T.find_first_not_of(' '));
    return T;
  };
  Text = Trimmed(Text);
  for (int I = 0; I < List.Count(); ++I)
    if (!Text.empty() && Trimmed(List.Items[static_cast<size_t>(I)].Text) == Text)
      return I;
  return -1;
}

void DropDown(HWND Combo) {
  ComboState *S = StateOf<ComboState>(Combo);
  if (!S || S->Dropped)
    return;
  NotifyParent(Combo, CBN_DROPDOWN);
  if (!(S = StateOf<ComboState>(Combo)))
    return;
  // The list opens on the value shown: an editable field's text may be
  // one typed, which is the item of that text or none.
  if (S->Edit && IsWindow(S->Edit))
    S->List.CurSel = ItemNamed(S->List, GetWindowTextString(S->Edit));
  RECT R;
  GetWindowRect(Combo, &R);
  int Row = std::max(FontLineHeight(ControlFont(Combo)), 1);
  int Rows = std::clamp(S->List.Count(), 1, MaxDroppedRows);
  if (S->DroppedHeight > Height(R))
    Rows = std::clamp((S->DroppedHeight - Height(R) - 4) / Row, 1, Rows);
  HWND Owner = GetAncestorTopLevel(Combo);
  // Below the field, or above it where the screen ends first: a row past
  // the screen's edge could be neither seen nor clicked.
  const int ListHeight = Rows * Row + 4;
  int Top = R.bottom;
  if (Top + ListHeight > GetSystemMetrics(SM_CYSCREEN) && R.top - ListHeight >= 0)
    Top = R.top - ListHeight;
  HWND List = CreateWindowEx(0, "ComboLBox", "",
                             WS_POPUP | WS_BORDER | (S->List.Count() > Rows ? WS_VSCROLL : 0),
                             R.left, Top, Width(R), ListHeight, Owner, 0, nullptr, nullptr);
  if (!List)
    return;
  SendMessage(List, WM_SETFONT, static_cast<WPARAM>(ControlFont(Combo).Id), 0);
  AttachListToCombo(List, Combo, S->List);
  S->Dropped = List;
  ShowWindow(List, SW_SHOWNA);
  // The list holds the mouse while it is shown: a press, or the press that
  // dropped it dragged on, reaches it wherever the pointer is.
  SetCapture(List);
}

// The drop button at the right of the client area R.
RECT DropRect(const RECT &R) {
  const int Button = GetSystemMetrics(SM_CXVSCROLL);
  return {R.right - 2 - Button, R.top + 2, R.right - 2, R.bottom - 2};
}

// The field of a drop-down list, left of its button, and the room the
// selected item's text has in it.
RECT FieldRect(const RECT &R) {
  return {R.left + 3, R.top + 3, DropRect(R).left - 1, R.bottom - 3};
}
RECT FieldTextRect(const RECT &R) {
  const RECT Field = FieldRect(R);
  return {Field.left + 1, Field.top, Field.right, Field.bottom};
}
TextLayout FieldLayout() {
  TextLayout Layout;
  Layout.Prefix = false;
  Layout.VerticalCenter = true;
  return Layout;
}

// A drop-down list shows one of its items in its field: the widest must
// fit there. An editable field scrolls its text.
bool Measure(HWND Combo, const ComboState &S, CaptionExtent *Extent) {
  if (!Extent || S.Edit || S.List.Items.empty())
    return false;
  RECT R;
  GetClientRect(Combo, &R);
  WithControlFont(Combo, [&](HDC Dc) {
    const ListItem *Widest = &S.List.Items.front();
    for (const ListItem &I : S.List.Items)
      if (TextWidth(Dc, I.Text) > TextWidth(Dc, Widest->Text))
        Widest = &I;
    *Extent = MeasureText(Dc, Widest->Text, FieldTextRect(R), FieldLayout(), FieldTextRect(R));
  });
  return true;
}

void PaintCombo(HWND Combo) {
  ComboState *S = StateOf<ComboState>(Combo);
  PaintScope Scope(Combo);
  if (!S)
    return;
  HDC Dc = Scope.Dc();
  RECT R = Scope.Client();
  bool Enabled = IsWindowEnabled(Combo);
  FillSolid(Dc, R, GetSysColor(Enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  SunkenEdge(Dc, R);
  RECT Drop = DropRect(R);
  FillSolid(Dc, Drop, GetSysColor(COLOR_BTNFACE));
  RaisedEdge(Dc, Drop);
  int Cx = (Drop.left + Drop.right) / 2, Cy = (Drop.top + Drop.bottom) / 2 - 1;
  for (int I = 0; I < 4; ++I)
    Line(Dc, Cx - 3 + I, Cy + I, Cx + 4 - I, Cy + I,
         GetSysColor(Enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  if (S->Edit)
    return; // the field paints itself
  const RECT Field = FieldRect(R);
  bool Highlight = S->Focused && !S->Dropped;
  if (Highlight)
    FillSolid(Dc, Field, GetSysColor(COLOR_HIGHLIGHT));
  DrawTextIn(Dc, FindWindow(Combo)->Text, FieldTextRect(R), FieldLayout(),
             GetSysColor(!Enabled    ? COLOR_GRAYTEXT
                         : Highlight ? COLOR_HIGHLIGHTTEXT
                                     : COLOR_WINDOWTEXT));
  if (Highlight)
    FocusRect(Dc, Field);
}

LRESULT ListMessage(HWND Combo, ComboState &S, UINT Message, WPARAM WParam, LPARAM LParam) {
  ItemList &L = S.List;
  auto Text = [&] { return std::string(LParam ? reinterpret_cast<const char *>(LParam) : ""); };
  auto Index = static_cast<intptr_t>(WParam);
  switch (Message) {
  case CB_ADDSTRING:
    return L.Add(Text(), (ComboStyleOf(Combo) & CBS_SORT) != 0);
  case CB_INSERTSTRING:
    return L.Insert(Index, Text());
  case CB_DELETESTRING: {
    int Left = L.Delete(Index);
    SyncText(Combo, S);
    return Left;
  }
  case CB_RESETCONTENT:
    L.Items.clear();
    L.CurSel = -1;
    SyncText(Combo, S);
    return CB_OKAY;
  case CB_GETCOUNT:
    return L.Count();
  case CB_GETCURSEL:
    return L.CurSel;
  case CB_SETCURSEL:
    L.CurSel = L.Valid(Index) ? static_cast<int>(Index) : -1;
    SyncText(Combo, S);
    return L.Valid(Index) ? Index : CB_ERR;
  case CB_GETLBTEXT:
    return CopyItemText(L, WParam, LParam);
  case CB_GETLBTEXTLEN:
    return L.Valid(Index) ? static_cast<LRESULT>(L.Items[WParam].Text.size()) : CB_ERR;
  case CB_FINDSTRING:
  case CB_FINDSTRINGEXACT:
    return L.Find(Index, Text(), Message == CB_FINDSTRINGEXACT);
  case CB_SELECTSTRING: {
    int Found = L.Find(Index, Text(), false);
    if (Found >= 0) {
      L.CurSel = Found;
      SyncText(Combo, S);
    }
    return Found;
  }
  case CB_GETITEMDATA:
    return L.Valid(Index) ? L.Items[WParam].Data : CB_ERR;
  case CB_SETITEMDATA:
    if (!L.Valid(Index))
      return CB_ERR;
    L.Items[WParam].Data = LParam;
    return CB_OKAY;
  case CB_SHOWDROPDOWN:
    if (WParam)
      DropDown(Combo);
    else
      CloseUp(Combo, -1);
    return 1;
  case CB_GETDROPPEDSTATE:
    return S.Dropped ? 1 : 0;
  default:
    return DefWindowProc(Combo, Message, WParam, LParam);
  }
}

LRESULT ComboProc(HWND Combo, UINT Message, WPARAM WParam, LPARAM LParam) {
  ComboState *S = StateOf<ComboState>(Combo);
  switch (Message) {
  case WM_NCCREATE: {
    auto State = std::make_unique<ComboState>();
    State->DroppedHeight = reinterpret_cast<const CREATESTRUCT *>(LParam)->cy;
    Window *W = FindWindow(Combo);
    W->State = std::move(State);
    // The scroll bar styles are for the drop-down list, which sets its own.
    W->Style &= ~(WS_HSCROLL | WS_VSCROLL);
    return DefWindowProc(Combo, Message, WParam, LParam);
  }
  case WM_CREATE:
  case WM_SETFONT: {
    // The window is the field; the height asked for covers the list too.
    if (Message == WM_SETFONT)
      DefWindowProc(Combo, Message, WParam, LParam);
    Window *W = FindWindow(Combo);
    int Field = FontLineHeight(ControlFont(Combo)) + 8;
    MoveWindow(Combo, W->Rect.left, W->Rect.top, Width(W->Rect), Field, true);
    if (S && Message == WM_CREATE && (ComboStyleOf(Combo) & 3) == CBS_DROPDOWN) {
      RECT E = EditRect(Combo);
      S->Edit = CreateWindowEx(0, "Edit", FindWindow(Combo)->Text.c_str(),
                               WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, E.left, E.top, Width(E),
                               Height(E), Combo, ComboEditId, nullptr, nullptr);
      SetWindowLongPtr(S->Edit, GWLP_WNDPROC, reinterpret_cast<intptr_t>(FieldProc));
    } else if (S && S->Edit) {
      RECT E = EditRect(Combo);
      MoveWindow(S->Edit, E.left, E.top, Width(E), Height(E), true);
      SendMessage(S->Edit, WM_SETFONT, WParam, LParam);
    }
    return 0;
  }
  case WM_DESTROY:
    if (S && S->Dropped)
      DestroyWindow(std::exchange(S->Dropped, HWND()));
    return 0;
  case WM_PAINT:
    PaintCombo(Combo);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  case WM_MEASURECAPTION:
    return S && Measure(Combo, *S, reinterpret_cast<CaptionExtent *>(LParam));
  case WM_SETTEXT:
    if (S && S->Edit)
      return SetFieldText(*S, Message, WParam, LParam);
    return CB_ERR; // a drop-down list shows only its items
  case WM_GETTEXT:
  case WM_GETTEXTLENGTH:
    if (S && S->Edit)
      return SendMessage(S->Edit, Message, WParam, LParam);
    return DefWindowProc(Combo, Message, WParam, LParam);
  case WM_ENABLE:
    if (S && S->Edit)
      EnableWindow(S->Edit, WParam != 0);
    return DefWindowProc(Combo, Message, WParam, LParam);
  case WM_GETDLGCODE: {
    LRESULT Code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (S && S->Dropped)
      Code |= DLGC_WANTMESSAGE; // Enter and Escape close the list
    return Code;
  }
  case WM_SETFOCUS:
    if (S && S->Edit && IsWindow(S->Edit)) {
      // The field takes the keys; its focus is the combo box's.
      SetFocus(S->Edit);
      SendMessage(S->Edit, EM_SETSEL, 0, -1);
      return 0;
    }
    if (S)
      S->Focused = true;
    InvalidateRect(Combo, nullptr, true);
    NotifyParent(Combo, CBN_SETFOCUS);
    return 0;
  case WM_KILLFOCUS:
    if (S && S->Edit)
      return 0; // handing the focus on to the field
    if (S)
      S->Focused = false;
    CloseUp(Combo, -1);
    InvalidateRect(Combo, nullptr, true);
    NotifyParent(Combo, CBN_KILLFOCUS);
    return 0;
  case WM_COMMAND:
    if (S && S->Edit && HWND(static_cast<uint32_t>(LParam)) == S->Edit)
      FieldNotification(Combo, *S, HIWORD(WParam));
    return 0;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    SetFocus(Combo);
    if ((S = StateOf<ComboState>(Combo))) {
      if (S->Dropped)
        CloseUp(Combo, -1);
      else
        DropDown(Combo);
    }
    return 0;
  case WM_COMBO_PICK:
    CloseUp(Combo, static_cast<int>(static_cast<intptr_t>(WParam)));
    return 0;
  case WM_SYSKEYDOWN:
    // Alt+Down and Alt+Up drop the list and close it, as F4 does.
    if (WParam != VK_UP && WParam != VK_DOWN)
      return DefWindowProc(Combo, Message, WParam, LParam);
    WParam = VK_F1 + 3;
    [[fallthrough]];
  case WM_KEYDOWN: {
    if (!S)
      return 0;
    if (S->Dropped) {
      if (WParam == VK_RETURN)
        CloseUp(Combo, static_cast<int>(SendMessage(S->Dropped, LB_GETCURSEL, 0, 0)));
      else if (WParam == VK_ESCAPE || WParam == VK_F1 + 3)
        CloseUp(Combo, -1);
      else
        SendMessage(S->Dropped, WM_KEYDOWN, WParam, LParam);
      return 0;
    }
    int Cur = S->List.CurSel, Last = S->List.Count() - 1;
    if (WParam == VK_F1 + 3) // F4 drops the list
      DropDown(Combo);
    else if (WParam == VK_UP || WParam == VK_LEFT)
      KeySelect(Combo, *S, std::max(Cur - 1, 0));
    else if (WParam == VK_DOWN || WParam == VK_RIGHT)
      KeySelect(Combo, *S, std::min(Cur + 1, Last));
    else if (WParam == VK_HOME)
      KeySelect(Combo, *S, 0);
    else if (WParam == VK_END)
      KeySelect(Combo, *S, Last);
    return 0;
  }
  default:
    if (S && Message >= CB_ADDSTRING && Message <= CB_FINDSTRINGEXACT)
      return ListMessage(Combo, *S, Message, WParam, LParam);
    return DefWindowProc(Combo, Message, WParam, LParam);
  }
}

} // namespace

bool GetComboBoxInfo(HWND Combo, COMBOBOXINFO *Info) {
  ComboState *S = StateOf<ComboState>(Combo);
  if (!S || !Info)
    return false;
  Info->hwndCombo = Combo;
  Info->hwndItem = nullptr;
  Info->hwndList = S->Dropped;
  return true;
}

WNDPROC ComboBoxWindowProc() {
  return ComboProc;
}

} // namespace win
