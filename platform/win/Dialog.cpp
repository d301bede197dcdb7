// The dialog manager: dialogs made from templates (dialog units converted
// with the dialog font's base units), the dialog class and DefDlgProc,
// modal loops with the owner disabled, EndDialog, keyboard navigation
// (IsDialogMessage), the item helpers, and the registration of the built-in
// window classes.
#include "platform/win/ControlDraw.h"
#include "platform/win/Cursor.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace win {

WNDPROC ButtonWindowProc();
WNDPROC StaticWindowProc();
WNDPROC EditWindowProc();
WNDPROC ListBoxWindowProc();
WNDPROC ComboBoxWindowProc();

namespace {

constexpr const char *DialogClassName = "#32770";
constexpr SIZE SystemBaseUnits{8, 16};

struct DialogState : WindowState {
  bool Ended = false;
  intptr_t Result = 0;
  int DefId = 0;
  HFONT OwnedFont;
  SIZE BaseUnits = SystemBaseUnits;
  ~DialogState() override {
    if (OwnedFont)
      gdi::DeleteObject(OwnedFont);
  }
};

int MulDiv(int Value, int Numerator, int Denominator) {
  long long Product = static_cast<long long>(Value) * Numerator;
  long long Half = Denominator / 2;
  return static_cast<int>(Product >= 0 ? (Product + Half) / Denominator
                                       : (Product - Half) / Denominator);
}

LRESULT CodeOf(HWND Control, const MSG *Message = nullptr) {
  return SendMessage(Control, WM_GETDLGCODE, Message ? Message->wParam : 0,
                     reinterpret_cast<LPARAM>(Message));
}

// Gives a control the focus as keyboard navigation does: a field's text is
// selected whole.
void NavigateTo(HWND Control) {
  if (!Control)
    return;
  if (CodeOf(Control) & DLGC_HASSETSEL)
    SendMessage(Control, EM_SETSEL, 0, -1);
  SetFocus(Control);
}

// By the control's own styles (a dialog that is not shown yet navigates
// too), and its word that it has something to work.
bool Navigable(HWND Control) {
  auto Style = static_cast<DWORD>(GetWindowLongPtr(Control, GWL_STYLE));
  return IsWindow(Control) && (Style & WS_VISIBLE) && !(Style & WS_DISABLED) &&
         !(CodeOf(Control) & DLGC_NOFOCUS);
}

// The control of a dialog's keyboard order that holds Window: the window
// itself, or the control it is part of (the field of an editable combo
// box); NULL when it is in none.
HWND ItemHolding(const std::vector<HWND> &Order, HWND Window) {
  for (HWND W = Window; W; W = GetParent(W))
    if (std::find(Order.begin(), Order.end(), W) != Order.end())
      return W;
  return nullptr;
}

HWND CheckedRadioOfGroup(HWND Control) {
  for (HWND Member : GroupOf(Control))
    if ((CodeOf(Member) & DLGC_RADIOBUTTON) &&
        SendMessage(Member, BM_GETCHECK, 0, 0) == BST_CHECKED && Navigable(Member))
      return Member;
  return Control;
}

// The letter a control's text marks with "&" ("&&" is a plain "&"), in
// lower case; 0 when it has none or its style shows the text as it is.
unsigned char MnemonicOf(HWND Control) {
  std::string Class = GetClassName(Control);
  auto Style = static_cast<DWORD>(GetWindowLongPtr(Control, GWL_STYLE));
  if ((Class != "Button" && Class != "Static") || (Class == "Static" && (Style & SS_NOPREFIX)))
    return 0;
  std::string Text = GetWindowTextString(Control);
  for (size_t I = 0; I + 1 < Text.size(); ++I) {
    if (Text[I] != '&')
      continue;
    if (Text[I + 1] != '&')
      return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(Text[I + 1])));
    ++I;
  }
  return 0;
}

std::vector<HWND> TabOrder(HWND Dialog);

// The control whose shortcut is Letter: the first after the focus, in
// keyboard order and going round, that can act. The controls of a shown
// control parent (a property sheet's page) count as the dialog's own.
// Shared, when given, tells whether another control that can act marks the
// same letter.
HWND FindMnemonic(HWND Dialog, HWND Focus, unsigned char Letter, bool *Shared = nullptr) {
  const std::vector<HWND> Children = TabOrder(Dialog);
  size_t N = Children.size();
  size_t Start = std::find(Children.begin(), Children.end(), ItemHolding(Children, Focus)) -
                 Children.begin();
  HWND Found = nullptr;
  for (size_t K = 1; K <= N; ++K) {
    HWND C = Children[(Start + K) % N];
    if (!Navigable(C) || MnemonicOf(C) != Letter)
      continue;
    if (Found) {
      if (Shared)
        *Shared = true;
      return Found;
    }
    Found = C;
  }
  if (Shared)
    *Shared = false;
  return Found;
}

// A shortcut acts as a click on a button, and moves the focus from a label
// or group box to the control that follows it. A letter that several
// controls share (Press FALSE) only moves the focus to the control, so
// that pressing it again goes on to the next one and no value changes on
// the way.
void ActOnMnemonic(HWND Control, bool Press = true) {
  LRESULT Code = CodeOf(Control);
  auto Type = static_cast<DWORD>(GetWindowLongPtr(Control, GWL_STYLE)) & BS_TYPEMASK;
  bool Label = (Code & DLGC_STATIC) || (GetClassName(Control) == "Button" && Type == BS_GROUPBOX);
  if (Label) {
    for (HWND Next = GetWindow(Control, GW_HWNDNEXT); Next; Next = GetWindow(Next, GW_HWNDNEXT))
      if (Navigable(Next) && !(CodeOf(Next) & DLGC_STATIC)) {
        NavigateTo(Next);
        return;
      }
    return;
  }
  if (!Press) {
    NavigateTo(Control);
    return;
  }
  if (Code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    SendMessage(Control, BM_CLICK, 0, 0);
    return;
  }
  NavigateTo(Control);
  SendMessage(Control, BM_CLICK, 0, 0);
}

// A letter or digit typed in a dialog: with Alt, or at a control that takes
// no characters, it is the shortcut of the control that marks it. TRUE
// when a control took it.
bool HandleMnemonic(HWND Dialog, HWND Focus, const MSG &Message, LRESULT FocusCode) {
  unsigned Key = static_cast<unsigned>(Message.wParam);
  // With Alt the key is a virtual key (F10's is a letter's character code);
  // a plain character is the character typed.
  bool Alt = Message.message == WM_SYSKEYDOWN && IsLetterOrDigitKey(Key);
  bool Plain = Message.message == WM_CHAR && !(FocusCode & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) &&
               Key <= 0xFF && std::isalnum(static_cast<int>(Key));
  if (!Alt && !Plain)
    return false;
  bool Shared = false;
  HWND Control = FindMnemonic(
      Dialog, Focus, static_cast<unsigned char>(std::tolower(static_cast<int>(Key))), &Shared);
  if (!Control)
    return Alt; // Alt and a letter that is no shortcut does nothing
  ActOnMnemonic(Control, !Shared);
  return true;
}

void PressDefault(HWND Dialog, HWND Focus) {
  LRESULT FocusCode = Focus ? CodeOf(Focus) : 0;
  if ((FocusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && IsWindowEnabled(Focus)) {
    // To the button's own parent, as its click goes: a property sheet's
    // page, not the sheet.
    SendMessage(GetParent(Focus), WM_COMMAND,
                MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID(Focus)), BN_CLICKED),
                static_cast<LPARAM>(Focus.Id));
    return;
  }
  auto Def = static_cast<uintptr_t>(SendMessage(Dialog, DM_GETDEFID, 0, 0));
  int Id = HIWORD(Def) == DC_HASDEFID ? LOWORD(Def) : IDOK;
  HWND Button = GetDlgItem(Dialog, Id);
  if (Button && !IsWindowEnabled(Button))
    return;
  SendMessage(Dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(Id), BN_CLICKED),
              static_cast<LPARAM>(Button.Id));
}

void PressCancel(HWND Dialog) {
  HWND Button = GetDlgItem(Dialog, IDCANCEL);
  if (Button && !IsWindowEnabled(Button))
    return;
  SendMessage(Dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(IDCANCEL), BN_CLICKED),
              static_cast<LPARAM>(Button.Id));
}

void SetDefaultButton(HWND Dialog, DialogState &S, int Id) {
  if (HWND Old = GetDlgItem(Dialog, S.DefId); Old && (CodeOf(Old) & DLGC_DEFPUSHBUTTON))
    SendMessage(Old, BM_SETSTYLE, BS_PUSHBUTTON, 1);
  S.DefId = Id;
  if (HWND New = GetDlgItem(Dialog, Id); New && (CodeOf(New) & DLGC_UNDEFPUSHBUTTON))
    SendMessage(New, BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
}

// The control that SetFocus is giving the focus to, else the control that
// last had it gets it back, else the first tab stop.
void RestoreFocus(HWND Dialog) {
  if (HWND Wanted = FocusWantedIn(Dialog); Wanted && Wanted != Dialog) {
    SetFocus(Wanted);
    return;
  }
  const Window *W = FindWindow(Dialog);
  if (W && W->LastFocus && IsChild(Dialog, W->LastFocus) && Navigable(W->LastFocus)) {
    SetFocus(W->LastFocus);
    return;
  }
  if (HWND First = GetNextDlgTabItem(Dialog, nullptr, false))
    NavigateTo(First);
}

LRESULT DefaultDialogMessage(HWND Dialog, DialogState &S, UINT Message, WPARAM WParam,
                             LPARAM LParam) {
  switch (Message) {
  case WM_ERASEBKGND: {
    HDC Dc(static_cast<uint32_t>(WParam));
    RECT R;
    GetClientRect(Dialog, &R);
    LRESULT Brush = SendMessage(Dialog, WM_CTLCOLORDLG, WParam, static_cast<LPARAM>(Dialog.Id));
    gdi::FillRect(Dc, &R,
                  Brush ? HBRUSH(static_cast<uint32_t>(Brush)) : GetSysColorBrush(COLOR_BTNFACE));
    return 1;
  }
  case WM_CLOSE:
  case WM_ENDUNANSWERED:
    PressCancel(Dialog);
    return 0;
  case DM_GETDEFID:
    return S.DefId ? MAKELRESULT(static_cast<unsigned>(S.DefId), DC_HASDEFID) : 0;
  case DM_SETDEFID:
    SetDefaultButton(Dialog, S, static_cast<int>(WParam));
    return 1;
  case WM_SETFOCUS:
    RestoreFocus(Dialog);
    return 0;
  case WM_ACTIVATE:
    if (LOWORD(WParam) != WA_INACTIVE)
      RestoreFocus(Dialog);
    return 0;
  case WM_ENABLE:
    // Disabling took the focus from the dialog's control (a message box
    // shown over it, a modal state); enabled again while it is the active
    // window, the dialog gives it back.
    if (WParam && GetActiveWindow() == Dialog && !GetFocus())
      RestoreFocus(Dialog);
    return DefWindowProc(Dialog, Message, WParam, LParam);
  case WM_NEXTDLGCTL: {
    HWND Target;
    if (LOWORD(static_cast<uintptr_t>(LParam)))
      Target = HWND(static_cast<uint32_t>(WParam));
    else
      Target = GetNextDlgTabItem(Dialog, GetFocus(), WParam != 0);
    NavigateTo(Target);
    return 0;
  }
  default:
    return DefWindowProc(Dialog, Message, WParam, LParam);
  }
}

bool ReturnsDirectly(UINT Message) {
  return Message == WM_INITDIALOG || (Message >= WM_CTLCOLORMSGBOX && Message <= WM_CTLCOLORSTATIC);
}

LRESULT DialogProc(HWND Dialog, UINT Message, WPARAM WParam, LPARAM LParam) {
  return DefDlgProc(Dialog, Message, WParam, LParam);
}

DialogState *StateOfDialog(HWND Dialog) {
  return StateOf<DialogState>(Dialog);
}

// The dialog font and its base units from the template.
HFONT MakeDialogFont(const DialogTemplate &Template, SIZE *BaseUnits, bool *Owned) {
  *Owned = false;
  *BaseUnits = SystemBaseUnits;
  if (!(Template.Style & DS_SETFONT) || Template.FontFace.empty())
    return HFONT(gdi::GetStockObject(gdi::SYSTEM_FONT));
  gdi::LOGFONT Log;
  Log.lfHeight = -MulDiv(Template.PointSize, 96, 72);
  Log.lfWeight = gdi::FW_NORMAL;
  std::snprintf(Log.lfFaceName, sizeof Log.lfFaceName, "%s", Template.FontFace.c_str());
  HFONT Font = gdi::CreateFontIndirect(&Log);
  SIZE Units = gdi::DialogBaseUnits(Log);
  if (!Font || Units.cx <= 0 || Units.cy <= 0) {
    if (Font)
      gdi::DeleteObject(Font);
    return HFONT(gdi::GetStockObject(gdi::SYSTEM_FONT));
  }
  *Owned = true;
  *BaseUnits = Units;
  return Font;
}

RECT ToPixels(SIZE Units, int X, int Y, int Cx, int Cy) {
  int Left = MulDiv(X, Units.cx, 4), Top = MulDiv(Y, Units.cy, 8);
  return {Left, Top, Left + MulDiv(Cx, Units.cx, 4), Top + MulDiv(Cy, Units.cy, 8)};
}

HWND CreateDialogWindow(HINSTANCE Instance, const DialogTemplate &Template, HWND Owner,
                        DLGPROC Proc, LPARAM Param, bool Modal) {
  SIZE Units;
  bool Owned;
  HFONT Font = MakeDialogFont(Template, &Units, &Owned);
  RECT Frame = ToPixels(Units, Template.X, Template.Y, Template.Cx, Template.Cy);
  DWORD Style = Template.Style & ~WS_VISIBLE;
  bool Child = (Style & WS_CHILD) && !Modal;
  if (!Child) {
    Style &= ~WS_CHILD;
    Style |= WS_POPUP;
  }
  HWND Dialog =
      CreateWindowEx(Template.ExStyle, DialogClassName, Template.Caption.c_str(), Style, Frame.left,
                     Frame.top, Width(Frame), Height(Frame), Owner, 0, Instance, nullptr);
  DialogState *S = StateOfDialog(Dialog);
  if (!S) {
    if (Owned)
      gdi::DeleteObject(Font);
    return nullptr;
  }
  if (Owned)
    S->OwnedFont = Font;
  S->BaseUnits = Units;
  FindWindow(Dialog)->Font = Font;
  SetWindowLongPtr(Dialog, DWLP_DLGPROC, reinterpret_cast<intptr_t>(Proc));
  if (Template.Style & DS_SETFONT)
    SendMessage(Dialog, WM_SETFONT, static_cast<WPARAM>(Font.Id), 0);
  for (const DialogItemTemplate &Item : Template.Items) {
    RECT R = ToPixels(Units, Item.X, Item.Y, Item.Cx, Item.Cy);
    HWND Control =
        CreateWindowEx(Item.ExStyle, Item.ClassName.c_str(), Item.Text.c_str(),
                       Item.Style | WS_CHILD, R.left, R.top, Width(R), Height(R), Dialog,
                       static_cast<uintptr_t>(static_cast<unsigned>(Item.Id)), Instance, nullptr);
    if (!Control) {
      std::fprintf(stderr, "dialog \"%s\": control %d of class \"%s\" could not be made\n",
                   Template.Caption.c_str(), Item.Id, Item.ClassName.c_str());
      DestroyWindow(Dialog);
      return nullptr;
    }
    SendMessage(Control, WM_SETFONT, static_cast<WPARAM>(Font.Id), 0);
    if ((Item.Style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && (CodeOf(Control) & DLGC_DEFPUSHBUTTON))
      if ((S = StateOfDialog(Dialog)))
        S->DefId = Item.Id;
  }
  HWND First = GetNextDlgTabItem(Dialog, nullptr, false);
  // A top-level dialog opens centred over its owner; one that placed
  // itself while it initialised stays there. Either way it ends within the
  // screen.
  RECT Placed{};
  if (!Child) {
    CenterWindow(Dialog, Owner);
    GetWindowRect(Dialog, &Placed);
  }
  // The dialog opens on the button of a radio group that OnInitDialog
  // checked, not on the group's first; on the first control that can take
  // the focus once OnInitDialog is done (it may have hidden or disabled
  // the template's first: a group that the dialog's state does not show).
  if (SendMessage(Dialog, WM_INITDIALOG, static_cast<WPARAM>(First.Id), Param) &&
      IsWindow(Dialog)) {
    if (!Navigable(First))
      First = GetNextDlgTabItem(Dialog, nullptr, false);
    if (First)
      NavigateTo((CodeOf(First) & DLGC_RADIOBUTTON) ? CheckedRadioOfGroup(First) : First);
  }
  if (!IsWindow(Dialog))
    return nullptr;
  if (RECT Now; !Child && GetWindowRect(Dialog, &Now)) {
    if (Now.left == Placed.left && Now.top == Placed.top)
      CenterWindow(Dialog, Owner); // again: it may have changed its size
    else
      KeepWindowOnScreen(Dialog);
  }
  if ((Template.Style & WS_VISIBLE) && !Modal)
    ShowWindow(Dialog, SW_SHOW);
  return Dialog;
}

// Top-left corner of a Size-sized window at Wanted moved into the screen.
POINT OnScreen(POINT Wanted, SIZE Size) {
  const int Right = GetSystemMetrics(SM_CXSCREEN) - Size.cx;
  const int Bottom = GetSystemMetrics(SM_CYSCREEN) - Size.cy;
  return {std::clamp<LONG>(Wanted.x, 0, std::max(Right, 0)),
          std::clamp<LONG>(Wanted.y, 0, std::max(Bottom, 0))};
}

// A child that lends its controls to its parent's keyboard order: a child
// dialog made as a control (a property sheet's page) or any child marked
// WS_EX_CONTROLPARENT.
bool IsControlParent(HWND Child) {
  const auto Style = static_cast<DWORD>(GetWindowLongPtr(Child, GWL_STYLE));
  const auto ExStyle = static_cast<DWORD>(GetWindowLongPtr(Child, GWL_EXSTYLE));
  return (ExStyle & WS_EX_CONTROLPARENT) || (StateOfDialog(Child) && (Style & DS_CONTROL));
}

void AddTabOrder(HWND Parent, std::vector<HWND> &Order) {
  Window *W = FindWindow(Parent);
  if (!W)
    return;
  for (HWND Child : W->Children) {
    if (!IsControlParent(Child))
      Order.push_back(Child);
    else if ((GetWindowLongPtr(Child, GWL_STYLE) & WS_VISIBLE) && IsWindowEnabled(Child))
      AddTabOrder(Child, Order); // a hidden page's controls are no stops
  }
}

// The dialog's controls in keyboard order: creation order, with the
// controls of the shown control parents in their place.
std::vector<HWND> TabOrder(HWND Dialog) {
  std::vector<HWND> Order;
  AddTabOrder(Dialog, Order);
  return Order;
}

} // namespace

bool CenterWindow(HWND Window, HWND Over) {
  RECT R, Area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (!GetWindowRect(Window, &R))
    return false;
  if (HWND Top = Over ? GetAncestorTopLevel(Over) : HWND(); Top && IsWindowVisible(Top))
    GetWindowRect(Top, &Area);
  const SIZE Size{Width(R), Height(R)};
  const POINT At = OnScreen(
      {Area.left + (Width(Area) - Size.cx) / 2, Area.top + (Height(Area) - Size.cy) / 2}, Size);
  if (At.x != R.left || At.y != R.top)
    MoveWindow(Window, At.x, At.y, Size.cx, Size.cy, true);
  return true;
}

bool KeepWindowOnScreen(HWND Window) {
  RECT R;
  if (!GetWindowRect(Window, &R))
    return false;
  const SIZE Size{Width(R), Height(R)};
  const POINT At = OnScreen({R.left, R.top}, Size);
  if (At.x != R.left || At.y != R.top)
    MoveWindow(Window, At.x, At.y, Size.cx, Size.cy, true);
  return true;
}

bool IsDialogWindow(HWND Window) {
  return StateOfDialog(Window) != nullptr;
}

LRESULT DefDlgProc(HWND Dialog, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_NCCREATE) {
    FindWindow(Dialog)->State = std::make_unique<DialogState>();
    return DefWindowProc(Dialog, Message, WParam, LParam);
  }
  auto Proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(Dialog, DWLP_DLGPROC));
  if (Proc) {
    intptr_t Handled = Proc(Dialog, Message, WParam, LParam);
    if (!IsWindow(Dialog))
      return Handled;
    if (Handled)
      return ReturnsDirectly(Message) ? Handled : GetWindowLongPtr(Dialog, DWLP_MSGRESULT);
  }
  DialogState *S = StateOfDialog(Dialog);
  if (!S)
    return DefWindowProc(Dialog, Message, WParam, LParam);
  return DefaultDialogMessage(Dialog, *S, Message, WParam, LParam);
}

HWND CreateDialogIndirectParam(HINSTANCE Instance, const DialogTemplate *Template, HWND Owner,
                               DLGPROC Proc, LPARAM Param) {
  if (!Template)
    return nullptr;
  return CreateDialogWindow(Instance, *Template, Owner, Proc, Param, false);
}

HWND CreateDialogParam(HINSTANCE Instance, int TemplateId, HWND Owner, DLGPROC Proc, LPARAM Param) {
  return CreateDialogIndirectParam(Instance, FindDialogTemplate(Instance, TemplateId), Owner, Proc,
                                   Param);
}

intptr_t DialogBoxIndirectParam(HINSTANCE Instance, const DialogTemplate *Template, HWND Owner,
                                DLGPROC Proc, LPARAM Param) {
  if (!Template)
    return -1;
  if (GetRunMode() == RunMode::Batch) {
    std::fprintf(stderr, "dialog \"%s\" cannot be shown in batch mode\n",
                 Template->Caption.c_str());
    return -1;
  }
  HWND OwnerTop = Owner ? GetAncestorTopLevel(Owner) : HWND();
  HWND Dialog = CreateDialogWindow(Instance, *Template, OwnerTop, Proc, Param, true);
  if (!Dialog)
    return -1;
  bool DisabledOwner = OwnerTop && IsWindowEnabled(OwnerTop);
  if (DisabledOwner)
    EnableWindow(OwnerTop, false);
  DialogState *S = StateOfDialog(Dialog);
  if (S && !S->Ended)
    ShowWindow(Dialog, SW_SHOW);
  RunModalLoop(Dialog, [Dialog] {
    DialogState *D = StateOfDialog(Dialog);
    return !D || D->Ended;
  });
  S = StateOfDialog(Dialog);
  intptr_t Result = S && S->Ended ? S->Result : 0;
  if (DisabledOwner && IsWindow(OwnerTop))
    EnableWindow(OwnerTop, true);
  DestroyWindow(Dialog);
  // The owner comes back in front, unless another modal window still holds
  // it (a dialog opened over a dialog that has since closed, with the same
  // owner): then that one does, and takes the keys.
  if (OwnerTop && IsWindow(OwnerTop) && IsWindowVisible(OwnerTop)) {
    HWND Front = OwnerTop;
    if (!IsWindowEnabled(OwnerTop))
      if (HWND Modal = GetModalWindow(); Modal && IsWindowVisible(Modal))
        Front = Modal;
    SetActiveWindow(Front);
  }
  return Result;
}

intptr_t DialogBoxParam(HINSTANCE Instance, int TemplateId, HWND Owner, DLGPROC Proc,
                        LPARAM Param) {
  return DialogBoxIndirectParam(Instance, FindDialogTemplate(Instance, TemplateId), Owner, Proc,
                                Param);
}

void EndUnanswered(HWND Modal) {
  SendMessage(Modal, WM_ENDUNANSWERED, 0, 0);
  if (DialogState *S = StateOfDialog(Modal); S && !S->Ended)
    EndDialog(Modal, IDCANCEL);
}

bool EndDialog(HWND Dialog, intptr_t Result) {
  DialogState *S = StateOfDialog(Dialog);
  if (!S)
    return false;
  S->Ended = true;
  S->Result = Result;
  if (GetModalWindow() != Dialog)
    ShowWindow(Dialog, SW_HIDE);
  return true;
}

void SettleDialogFocus(HWND Dialog) {
  const HWND Focus = GetFocus();
  if (!Focus || !IsChild(Dialog, Focus)) {
    // Active already (a control was given the focus while it was hidden),
    // and the keyboard lost on the way: its first control takes it.
    if (!Focus && GetActiveWindow() == Dialog && IsWindowEnabled(Dialog))
      NavigateTo(GetNextDlgTabItem(Dialog, nullptr, false));
    return;
  }
  // The control that holds the focus (an editable combo box for its
  // field), and whether it and its parents up to the dialog are shown
  // and enabled.
  const std::vector<HWND> Order = TabOrder(Dialog);
  const HWND Holder = ItemHolding(Order, Focus);
  bool Usable = Holder && Navigable(Holder);
  for (HWND W = GetParent(Focus); Usable && W && W != Dialog; W = GetParent(W)) {
    const auto Style = static_cast<DWORD>(GetWindowLongPtr(W, GWL_STYLE));
    Usable = (Style & WS_VISIBLE) && !(Style & WS_DISABLED);
  }
  if (!Usable) {
    NavigateTo(GetNextDlgTabItem(Dialog, nullptr, false));
    return;
  }
  if (!(CodeOf(Focus) & DLGC_HASSETSEL))
    return;
  DWORD From = 0, To = 0;
  SendMessage(Focus, EM_GETSEL, reinterpret_cast<WPARAM>(&From), reinterpret_cast<LPARAM>(&To));
  if (From == 0 && To == 0)
    SendMessage(Focus, EM_SETSEL, 0, -1);
}

HWND GetNextDlgTabItem(HWND Dialog, HWND Control, bool Previous) {
  std::vector<HWND> Order = TabOrder(Dialog);
  if (Order.empty())
    return nullptr;
  auto Stop = [](HWND C) { return Navigable(C) && (GetWindowLongPtr(C, GWL_STYLE) & WS_TABSTOP); };
  if (HWND Holder = ItemHolding(Order, Control))
    Control = Holder;
  auto At = std::find(Order.begin(), Order.end(), Control);
  long N = static_cast<long>(Order.size());
  long Start = At == Order.end() ? (Previous ? 0 : N - 1) : At - Order.begin();
  std::vector<HWND> OwnGroup;
  if (Control && (CodeOf(Control) & DLGC_RADIOBUTTON))
    OwnGroup = GroupOf(Control);
  for (long K = 1; K <= N; ++K) {
    long I = ((Start + (Previous ? -K : K)) % N + N) % N;
    HWND C = Order[static_cast<size_t>(I)];
    if (!Navigable(C))
      continue;
    if (!(CodeOf(C) & DLGC_RADIOBUTTON)) {
      if (Stop(C))
        return C;
      continue;
    }
    // A radio group is entered at its checked button.
    if (std::find(OwnGroup.begin(), OwnGroup.end(), C) != OwnGroup.end())
      continue;
    HWND Checked = CheckedRadioOfGroup(C);
    bool IsChecked = SendMessage(C, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (Stop(C) || (Checked == C && IsChecked))
      return Checked;
  }
  return Control && Stop(Control) ? Control : HWND();
}

HWND GetNextDlgGroupItem(HWND, HWND Control, bool Previous) {
  std::vector<HWND> Group = GroupOf(Control);
  auto At = std::find(Group.begin(), Group.end(), Control);
  if (At == Group.end())
    return nullptr;
  long N = static_cast<long>(Group.size()), Start = At - Group.begin();
  for (long K = 1; K <= N; ++K) {
    HWND C = Group[static_cast<size_t>(((Start + (Previous ? -K : K)) % N + N) % N)];
    if (Navigable(C))
      return C;
  }
  return Control;
}

bool IsDialogMessage(HWND Dialog, MSG *Message) {
  if (!Message || !IsWindow(Dialog) || (Message->hwnd != Dialog && !IsChild(Dialog, Message->hwnd)))
    return false;
  HWND Focus = Message->hwnd;
  bool Key = Message->message == WM_KEYDOWN;
  bool Char = Message->message == WM_CHAR;
  // A dialog that a modal one in front has disabled takes no keys: Escape
  // must not press its Cancel.
  const bool Keyboard = Message->message >= WM_KEYFIRST && Message->message <= WM_KEYLAST;
  if (Keyboard && !IsWindowEnabled(GetAncestorTopLevel(Dialog)))
    return true;
  if (Key && Message->wParam == VK_F1) {
    // Help belongs to the top-level dialog (a property sheet, not its page),
    // whatever control has the focus.
    SendMessage(GetAncestorTopLevel(Dialog), WM_COMMAND,
                MAKEWPARAM(static_cast<unsigned>(ID_HELP), 0), 0);
    return true;
  }
  if (Message->message == WM_SYSKEYDOWN && HandleMnemonic(Dialog, Focus, *Message, 0))
    return true;
  if (Key || Char) {
    LRESULT Code = CodeOf(Focus, Message);
    auto Vk = static_cast<UINT>(Message->wParam);
    bool Wanted = (Code & DLGC_WANTMESSAGE) != 0;
    if (!Wanted && Char && (Vk == '\t' || Vk == '\r' || Vk == 27))
      return true;
    if (Char && HandleMnemonic(Dialog, Focus, *Message, Code))
      return true;
    if (Key && !Wanted) {
      switch (Vk) {
      case VK_TAB:
        if (Code & DLGC_WANTTAB)
          break;
        NavigateTo(GetNextDlgTabItem(Dialog, Focus == Dialog ? HWND() : Focus,
                                     GetKeyState(static_cast<int>(VK_SHIFT)) < 0));
        return true;
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN: {
        if (Code & DLGC_WANTARROWS)
          break;
        HWND Next = GetNextDlgGroupItem(Dialog, Focus, Vk == VK_LEFT || Vk == VK_UP);
        if (Next && Next != Focus) {
          NavigateTo(Next);
          if ((CodeOf(Next) & DLGC_RADIOBUTTON) &&
              (static_cast<DWORD>(GetWindowLongPtr(Next, GWL_STYLE)) & BS_TYPEMASK) ==
                  BS_AUTORADIOBUTTON)
            SendMessage(Next, BM_CLICK, 0, 0);
        }
        return true;
      }
      case VK_RETURN:
        PressDefault(Dialog, Focus == Dialog ? HWND() : Focus);
        return true;
      case VK_ESCAPE:
        PressCancel(Dialog);
        return true;
      default:
        break;
      }
    }
  }
  TranslateMessage(Message);
  DispatchMessage(Message);
  return true;
}

bool IsBarMnemonic(HWND Bar, MSG *Message) {
  if (!Message || Message->message != WM_SYSKEYDOWN || !IsWindow(Bar) || !IsWindowVisible(Bar))
    return false;
  const auto Key = static_cast<UINT>(Message->wParam);
  const HWND Top = GetAncestorTopLevel(Bar);
  if (!IsLetterOrDigitKey(Key) || !Message->hwnd || !IsWindowEnabled(Top) ||
      GetAncestorTopLevel(Message->hwnd) != Top)
    return false;
  const auto Letter = static_cast<unsigned char>(std::tolower(static_cast<int>(Key)));
  if (MenuBarTakesLetter(Top, Letter))
    return false;
  const HWND Control =
      FindMnemonic(Bar, IsChild(Bar, Message->hwnd) ? Message->hwnd : HWND(), Letter);
  if (!Control)
    return false;
  if (CodeOf(Control) & DLGC_BUTTON)
    SendMessage(Control, BM_CLICK, 0, 0); // the focus stays in the window's view
  else
    ActOnMnemonic(Control);
  return true;
}

bool MapDialogRect(HWND Dialog, RECT *Rect) {
  DialogState *S = StateOfDialog(Dialog);
  if (!S || !Rect)
    return false;
  *Rect = {MulDiv(Rect->left, S->BaseUnits.cx, 4), MulDiv(Rect->top, S->BaseUnits.cy, 8),
           MulDiv(Rect->right, S->BaseUnits.cx, 4), MulDiv(Rect->bottom, S->BaseUnits.cy, 8)};
  return true;
}

long GetDialogBaseUnits() {
  return static_cast<long>(MAKELONG(SystemBaseUnits.cx, SystemBaseUnits.cy));
}

// ---- Item helpers ----------------------------------------------------------------

LRESULT SendDlgItemMessage(HWND Dialog, int Id, UINT Message, WPARAM WParam, LPARAM LParam) {
  HWND Item = GetDlgItem(Dialog, Id);
  return Item ? SendMessage(Item, Message, WParam, LParam) : 0;
}

bool SetDlgItemText(HWND Dialog, int Id, const char *Text) {
  HWND Item = GetDlgItem(Dialog, Id);
  return Item && SetWindowText(Item, Text);
}

UINT GetDlgItemText(HWND Dialog, int Id, char *Buffer, int MaxCount) {
  HWND Item = GetDlgItem(Dialog, Id);
  if (!Item) {
    if (Buffer && MaxCount > 0)
      Buffer[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowText(Item, Buffer, MaxCount));
}

bool SetDlgItemInt(HWND Dialog, int Id, UINT Value, bool Signed) {
  char Text[16];
  if (Signed)
    std::snprintf(Text, sizeof Text, "%d", static_cast<int>(Value));
  else
    std::snprintf(Text, sizeof Text, "%u", Value);
  return SetDlgItemText(Dialog, Id, Text);
}

UINT GetDlgItemInt(HWND Dialog, int Id, bool *Translated, bool Signed) {
  if (Translated)
    *Translated = false;
  HWND Item = GetDlgItem(Dialog, Id);
  if (!Item)
    return 0;
  std::string Text = GetWindowTextString(Item);
  size_t Begin = Text.find_first_not_of(' '), End = Text.find_last_not_of(' ');
  if (Begin == std::string::npos)
    return 0;
  Text = Text.substr(Begin, End - Begin + 1);
  if (Text.empty() || (!Signed && Text[0] == '-'))
    return 0;
  char *Stop = nullptr;
  errno = 0;
  long long Value = std::strtoll(Text.c_str(), &Stop, 10);
  bool InRange =
      Signed ? (Value >= INT32_MIN && Value <= INT32_MAX) : (Value >= 0 && Value <= UINT32_MAX);
  if (errno || *Stop || Stop == Text.c_str() || !InRange)
    return 0;
  if (Translated)
    *Translated = true;
  return static_cast<UINT>(Value);
}

bool CheckDlgButton(HWND Dialog, int Id, UINT Check) {
  HWND Item = GetDlgItem(Dialog, Id);
  if (!Item)
    return false;
  SendMessage(Item, BM_SETCHECK, Check, 0);
  return true;
}

UINT IsDlgButtonChecked(HWND Dialog, int Id) {
  return static_cast<UINT>(SendDlgItemMessage(Dialog, Id, BM_GETCHECK, 0, 0));
}

bool CheckRadioButton(HWND Dialog, int First, int Last, int Check) {
  bool Found = false;
  for (int Id = First; Id <= Last; ++Id)
    if (HWND Item = GetDlgItem(Dialog, Id)) {
      SendMessage(Item, BM_SETCHECK, Id == Check ? BST_CHECKED : BST_UNCHECKED, 0);
      Found = Found || Id == Check;
    }
  return Found;
}

// ---- Built-in classes --------------------------------------------------------------

void RegisterBuiltinClasses() {
  static bool Done = false;
  if (Done)
    return;
  Done = true;
  struct Builtin {
    const char *Name;
    WNDPROC Proc;
    int Extra;
  };
  const Builtin Classes[] = {
      {DialogClassName, DialogProc, DWLP_USER + 8},
      {"Button", ButtonWindowProc(), 0},
      {"Static", StaticWindowProc(), 0},
      {"Edit", EditWindowProc(), 0},
      {"ListBox", ListBoxWindowProc(), 0},
      {"ComboLBox", ListBoxWindowProc(), 0},
      {"ComboBox", ComboBoxWindowProc(), 0},
  };
  for (const Builtin &B : Classes) {
    WNDCLASS Class;
    Class.lpszClassName = B.Name;
    Class.lpfnWndProc = B.Proc;
    Class.cbWndExtra = B.Extra;
    Class.style = CS_DBLCLKS;
    // Text fields show the text cursor, everything else the arrow.
    Class.hCursor = LoadCursor(nullptr, std::string_view(B.Name) == "Edit" ? IDC_IBEAM : IDC_ARROW);
    RegisterClass(&Class);
  }
}

} // namespace win
