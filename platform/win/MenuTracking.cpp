// Menus on screen: the menu bar drawn above a window's client area, pop-up
// menus as windows of the "#32768" class, and the menu loop that runs them
// with the mouse and the keyboard.
//
// States of the loop: a pop-up is open (from the bar or TrackPopupMenu),
// with a hot item or none -> a hot submenu item opens its submenu (hover,
// Right, Enter); Left or Escape closes the innermost one; Left and Right at
// a bar's first level move to the neighbouring bar item -> an enabled
// command chosen (button up, Enter, its letter) or a cancel (Escape at the
// first level, a click outside every menu) ends the loop. All mouse and key
// input goes to the loop meanwhile (a message filter takes it), so it works
// whatever window the input was addressed to.
#include "platform/win/ControlDraw.h"
#include "platform/win/Menu.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace win {

namespace {

constexpr int MenuItemHeight = 18, SeparatorHeight = 8, CheckGutter = 18, BarPadding = 8;
constexpr const char *PopupClass = "#32768";

// The font menus draw with: "MS Sans Serif" 8.
HFONT MenuFont() {
  static HFONT Font = [] {
    gdi::LOGFONT Log;
    Log.lfHeight = -11;
    std::strncpy(Log.lfFaceName, "MS Sans Serif", gdi::LF_FACESIZE - 1);
    return gdi::CreateFontIndirect(&Log);
  }();
  return Font;
}

struct ItemInfo {
  std::string Label; // before a tab, "&" marks kept
  std::string Accel; // after a tab
  UINT Flags = 0;
  UINT Id = 0;
  HMENU Popup;
};

std::vector<ItemInfo> ItemsOf(HMENU Menu) {
  std::vector<ItemInfo> Items;
  int Count = GetMenuItemCount(Menu);
  for (int I = 0; I < Count; ++I) {
    ItemInfo Info;
    auto Position = static_cast<UINT>(I);
    Info.Flags = GetMenuState(Menu, Position, MF_BYPOSITION);
    Info.Id = GetMenuItemID(Menu, I);
    Info.Popup = GetSubMenu(Menu, I);
    char Text[256] = {};
    GetMenuString(Menu, Position, Text, sizeof Text, MF_BYPOSITION);
    std::string All = Text;
    size_t Tab = All.find('\t');
    Info.Label = All.substr(0, Tab);
    Info.Accel = Tab == std::string::npos ? "" : All.substr(Tab + 1);
    Items.push_back(std::move(Info));
  }
  return Items;
}

bool Selectable(const ItemInfo &Item) {
  return !(Item.Flags & MF_SEPARATOR);
}

bool Enabled(const ItemInfo &Item) {
  return !(Item.Flags & (MF_GRAYED | MF_DISABLED));
}

// The letter an item's text marks with "&", in lower case; 0 for none.
unsigned char MnemonicOf(const std::string &Label) {
  for (size_t I = 0; I + 1 < Label.size(); ++I) {
    if (Label[I] != '&')
      continue;
    if (Label[I + 1] != '&')
      return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(Label[I + 1])));
    ++I;
  }
  return 0;
}

int MeasureText(HDC Dc, const std::string &Text) {
  std::string Shown;
  for (size_t I = 0; I < Text.size(); ++I)
    if (Text[I] != '&' || (I + 1 < Text.size() && Text[I + 1] == '&' && ++I))
      Shown += Text[I];
  return TextWidth(Dc, Shown);
}

// A scratch device context with the menu font, for measuring.
class MeasureDC {
public:
  MeasureDC() : m_dc(gdi::CreateCompatibleDC(nullptr)) {
    m_old = gdi::SelectObject(m_dc, MenuFont());
  }
  ~MeasureDC() {
    gdi::SelectObject(m_dc, m_old);
    gdi::DeleteDC(m_dc);
  }
  MeasureDC(const MeasureDC &) = delete;
  MeasureDC &operator=(const MeasureDC &) = delete;
  HDC Dc() const { return m_dc; }

private:
  HDC m_dc;
  gdi::HGDIOBJ m_old;
};

// The items' rectangles of a bar of Width pixels, in window pixels (the
// bar's top at 0).
std::vector<RECT> BarLayout(HMENU Bar) {
  MeasureDC Measure;
  std::vector<RECT> Rects;
  int X = 0;
  for (const ItemInfo &Item : ItemsOf(Bar)) {
    int W = MeasureText(Measure.Dc(), Item.Label) + 2 * BarPadding;
    Rects.push_back({X, 0, X + W, GetSystemMetrics(SM_CYMENU)});
    X += W;
  }
  return Rects;
}

// The items' rectangles of a pop-up, in its client pixels, and its size.
std::vector<RECT> PopupLayout(HMENU Menu, SIZE *Size) {
  MeasureDC Measure;
  std::vector<ItemInfo> Items = ItemsOf(Menu);
  int Labels = 0, Accels = 0;
  for (const ItemInfo &Item : Items) {
    Labels = std::max(Labels, MeasureText(Measure.Dc(), Item.Label));
    Accels = std::max(Accels, MeasureText(Measure.Dc(), Item.Accel));
  }
  int Width = 2 + CheckGutter + Labels + (Accels ? 24 + Accels : 0) + CheckGutter + 2;
  std::vector<RECT> Rects;
  int Y = 2;
  for (const ItemInfo &Item : Items) {
    int H = Selectable(Item) ? MenuItemHeight : SeparatorHeight;
    Rects.push_back({2, Y, Width - 2, Y + H});
    Y += H;
  }
  *Size = {Width, Y + 2};
  return Rects;
}

void DrawItemText(HDC Dc, const std::string &Text, RECT Box, Align Where, COLORREF Colour) {
  TextLayout Layout;
  Layout.Horizontal = Where;
  Layout.VerticalCenter = true;
  DrawTextIn(Dc, Text, Box, Layout, Colour);
}

// Text of an item in its state: grey when disabled (with a light copy
// beneath, as the classic look has it), highlight colours when hot.
void DrawLabel(HDC Dc, const ItemInfo &Item, const RECT &Box, bool Hot, Align Where,
               const std::string &Text) {
  if (!Enabled(Item)) {
    RECT Light{Box.left + 1, Box.top + 1, Box.right + 1, Box.bottom + 1};
    if (!Hot)
      DrawItemText(Dc, Text, Light, Where, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawItemText(Dc, Text, Box, Where, GetSysColor(COLOR_GRAYTEXT));
    return;
  }
  DrawItemText(Dc, Text, Box, Where, GetSysColor(Hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
}

void DrawCheck(HDC Dc, const RECT &Item, COLORREF Colour) {
  int X = Item.left + 5, Y = (Item.top + Item.bottom) / 2 - 1;
  for (int I = 0; I < 3; ++I) // the short stroke, then the long one
    FillSolid(Dc, RECT{X + I, Y + I, X + I + 1, Y + I + 3}, Colour);
  for (int I = 0; I < 5; ++I)
    FillSolid(Dc, RECT{X + 3 + I, Y + 1 - I, X + 4 + I, Y + 4 - I}, Colour);
}

void DrawSubmenuArrow(HDC Dc, const RECT &Item, COLORREF Colour) {
  int X = Item.right - 10, Y = (Item.top + Item.bottom) / 2;
  for (int I = 0; I < 4; ++I)
    FillSolid(Dc, RECT{X + I, Y - 3 + I, X + I + 1, Y + 4 - I}, Colour);
}

void PaintPopup(HWND Popup, HMENU Menu, int Hot) {
  PaintScope Scope(Popup);
  HDC Dc = Scope.Dc();
  RECT Client = Scope.Client();
  FillSolid(Dc, Client, GetSysColor(COLOR_MENU));
  FrameSolid(Dc, Client, GetSysColor(COLOR_BTNSHADOW));
  gdi::HGDIOBJ Old = gdi::SelectObject(Dc, MenuFont());
  SIZE Size;
  std::vector<RECT> Rects = PopupLayout(Menu, &Size);
  std::vector<ItemInfo> Items = ItemsOf(Menu);
  for (size_t I = 0; I < Items.size(); ++I) {
    const ItemInfo &Item = Items[I];
    const RECT &R = Rects[I];
    if (!Selectable(Item)) {
      int Y = (R.top + R.bottom) / 2;
      FillSolid(Dc, RECT{R.left + 1, Y - 1, R.right - 1, Y}, GetSysColor(COLOR_BTNSHADOW));
      FillSolid(Dc, RECT{R.left + 1, Y, R.right - 1, Y + 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
      continue;
    }
    bool IsHot = static_cast<int>(I) == Hot;
    if (IsHot)
      FillSolid(Dc, R, GetSysColor(COLOR_HIGHLIGHT));
    COLORREF Ink = !Enabled(Item) ? GetSysColor(COLOR_GRAYTEXT)
                   : IsHot        ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                  : GetSysColor(COLOR_MENUTEXT);
    if (Item.Flags & MF_CHECKED)
      DrawCheck(Dc, R, Ink);
    RECT Text{R.left + CheckGutter, R.top, R.right - CheckGutter, R.bottom};
    DrawLabel(Dc, Item, Text, IsHot, Align::Left, Item.Label);
    if (!Item.Accel.empty())
      DrawLabel(Dc, Item, Text, IsHot, Align::Right, Item.Accel);
    if (Item.Popup)
      DrawSubmenuArrow(Dc, R, Ink);
  }
  gdi::SelectObject(Dc, Old);
}

// ---- The loop ------------------------------------------------------------------

struct OpenMenu {
  HMENU Menu;
  HWND Window;
  int Hot = -1;
};

class MenuLoop;
MenuLoop *g_loop = nullptr; // the running loop (one at a time)

class MenuLoop {
public:
  MenuLoop(HWND Owner, HMENU Bar, UINT Align = TPM_LEFTALIGN)
      : m_owner(Owner), m_bar(Bar), m_align(Align) {}
  ~MenuLoop() {
    while (!m_open.empty())
      CloseInnermost();
    if (m_tracker)
      DestroyWindow(m_tracker);
  }
  MenuLoop(const MenuLoop &) = delete;
  MenuLoop &operator=(const MenuLoop &) = delete;

  // Runs until a command is chosen (its id) or the menus are left (0).
  UINT Run(HMENU First, POINT At, bool FromKeyboard, int BarItem) {
    m_barItem = BarItem;
    // The loop's own window: never shown; the modal handlers of tests get it.
    m_tracker =
        CreateWindowEx(0, PopupClass, "", WS_POPUP, 0, 0, 1, 1, m_owner, 0, nullptr, nullptr);
    // Running from here: the bar shows its open item, pop-ups paint.
    MenuLoop *Outer = std::exchange(g_loop, this);
    if (m_bar)
      Select(m_bar, BarItem);
    Open(First, At, FromKeyboard);
    if (m_bar)
      DrawMenuBar(m_owner);
    int Filter = AddMessageFilter([this](MSG &M) { return Take(M); });
    RunModalLoop(m_tracker, [this] { return m_done || !IsWindow(m_owner); });
    RemoveMessageHook(Filter);
    while (!m_open.empty())
      CloseInnermost();
    g_loop = Outer;
    m_barItem = -1;
    // The menus are closed: flags 0xFFFF and no menu.
    if (IsWindow(m_owner))
      SendMessage(m_owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    if (m_bar && IsWindow(m_owner))
      DrawMenuBar(m_owner);
    return m_chosen;
  }

  int BarItem() const { return m_barItem; }
  HWND Owner() const { return m_owner; }
  const std::vector<OpenMenu> &Open() const { return m_open; }

  void Paint(HWND Popup) {
    for (const OpenMenu &M : m_open)
      if (M.Window == Popup) {
        PaintPopup(Popup, M.Menu, M.Hot);
        return;
      }
    PaintScope Scope(Popup);
  }

private:
  void Open(HMENU Menu, POINT At, bool FromKeyboard) {
    if (IsWindow(m_owner))
      SendMessage(m_owner, WM_INITMENUPOPUP, static_cast<WPARAM>(Menu.Id),
                  MAKELPARAM(static_cast<unsigned>(std::max(m_barItem, 0)), 0));
    SIZE Size;
    PopupLayout(Menu, &Size);
    // The first pop-up stands where its caller aligned it; a submenu opens
    // beside its item (Activate picks the side).
    if (m_open.empty())
      At.x -= (m_align & TPM_RIGHTALIGN) ? Size.cx : (m_align & TPM_CENTERALIGN) ? Size.cx / 2 : 0;
    // Kept on the screen.
    At.x = std::clamp<LONG>(At.x, 0, std::max<LONG>(GetSystemMetrics(SM_CXSCREEN) - Size.cx, 0));
    At.y = std::clamp<LONG>(At.y, 0, std::max<LONG>(GetSystemMetrics(SM_CYSCREEN) - Size.cy, 0));
    HWND Window = CreateWindowEx(0, PopupClass, "", WS_POPUP, At.x, At.y, Size.cx, Size.cy, m_owner,
                                 0, nullptr, nullptr);
    OpenMenu M{Menu, Window, -1};
    if (FromKeyboard)
      M.Hot = NextSelectable(Menu, -1, 1);
    m_open.push_back(M);
    Hilite(M, true);
    ShowWindow(Window, SW_SHOWNA);
    Select(Menu, M.Hot);
  }

  // The hot item's MF_HILITE state, which GetMenuState reports.
  void Hilite(const OpenMenu &M, bool On) {
    if (M.Hot >= 0)
      HiliteMenuItem(m_owner, M.Menu, static_cast<UINT>(M.Hot),
                     MF_BYPOSITION | (On ? MF_HILITE : MF_UNHILITE));
  }

  void CloseInnermost() {
    Hilite(m_open.back(), false);
    HWND Window = m_open.back().Window;
    m_open.pop_back();
    DestroyWindow(Window);
  }

  static int NextSelectable(HMENU Menu, int From, int Step) {
    std::vector<ItemInfo> Items = ItemsOf(Menu);
    int N = static_cast<int>(Items.size());
    for (int K = 1; K <= N; ++K) {
      int I = ((From + K * Step) % N + N) % N;
      if (Selectable(Items[static_cast<size_t>(I)]))
        return I;
    }
    return -1;
  }

  void SetHot(OpenMenu &M, int Hot) {
    if (M.Hot == Hot)
      return;
    Hilite(M, false);
    M.Hot = Hot;
    Hilite(M, true);
    InvalidateRect(M.Window, nullptr, false);
    Select(M.Menu, Hot);
  }

  // WM_MENUSELECT for item Index of Menu: a command by its id, a submenu
  // by its place (with MF_POPUP); the menu's handle in lParam.
  void Select(HMENU Menu, int Index) {
    if (Index < 0 || !IsWindow(m_owner))
      return;
    std::vector<ItemInfo> Items = ItemsOf(Menu);
    if (static_cast<size_t>(Index) >= Items.size())
      return;
    const ItemInfo &Item = Items[static_cast<size_t>(Index)];
    const UINT Flags = (Item.Flags & ~MF_HILITE) | (Item.Popup ? MF_POPUP : 0);
    const UINT Which = Item.Popup ? static_cast<UINT>(Index) : Item.Id;
    SendMessage(m_owner, WM_MENUSELECT, MAKEWPARAM(Which, Flags & 0xFFFF),
                static_cast<LPARAM>(Menu.Id));
  }

  // The item Index of the innermost-but-Level menu acts: a submenu opens, an
  // enabled command is chosen.
  void Activate(size_t Level, int Index, bool FromKeyboard) {
    while (m_open.size() > Level + 1)
      CloseInnermost();
    OpenMenu &M = m_open[Level];
    SetHot(M, Index);
    std::vector<ItemInfo> Items = ItemsOf(M.Menu);
    const ItemInfo &Item = Items[static_cast<size_t>(Index)];
    if (!Enabled(Item))
      return;
    if (Item.Popup) {
      SIZE Size, Sub;
      RECT R = PopupLayout(M.Menu, &Size)[static_cast<size_t>(Index)];
      PopupLayout(Item.Popup, &Sub);
      POINT At{R.right, R.top - 2};
      ClientToScreen(M.Window, &At);
      // Beside its parent, never over the parent's rows: at the item's
      // left when the screen has no room at its right.
      if (At.x + Sub.cx > GetSystemMetrics(SM_CXSCREEN)) {
        POINT Left{R.left, 0};
        ClientToScreen(M.Window, &Left);
        if (Left.x - Sub.cx >= 0)
          At.x = Left.x - Sub.cx;
      }
      Open(Item.Popup, At, FromKeyboard);
      return;
    }
    if (Selectable(Item)) {
      m_chosen = Item.Id;
      m_done = true;
    }
  }

  // Switches the bar's open pop-up to bar item Index.
  void SwitchBarItem(int Index, bool FromKeyboard) {
    std::vector<ItemInfo> Items = ItemsOf(m_bar);
    int N = static_cast<int>(Items.size());
    if (N == 0 || Index == m_barItem)
      return;
    Index = (Index % N + N) % N;
    while (!m_open.empty())
      CloseInnermost();
    m_barItem = Index;
    DrawMenuBar(m_owner);
    Select(m_bar, Index);
    if (HMENU Popup = Items[static_cast<size_t>(Index)].Popup)
      Open(Popup, BarPopupCorner(m_owner, Index), FromKeyboard);
    else
      m_done = true; // a command on the bar itself
    if (!Items[static_cast<size_t>(Index)].Popup && Enabled(Items[static_cast<size_t>(Index)]))
      m_chosen = Items[static_cast<size_t>(Index)].Id;
  }

  bool Take(MSG &M) {
    bool Mouse =
        (M.message >= WM_MOUSEFIRST && M.message <= WM_MOUSELAST) || M.message == WM_NCLBUTTONDOWN;
    bool Key = M.message >= WM_KEYFIRST && M.message <= WM_KEYLAST;
    if (Mouse)
      TakeMouse(M);
    else if (Key)
      TakeKey(M);
    return Mouse || Key;
  }

  // Where a screen point falls: the level of an open pop-up (innermost
  // first) and its item, or the bar's item (level -1); -1 for none.
  bool HitPopup(POINT Screen, size_t *Level, int *Item) const {
    for (size_t L = m_open.size(); L-- > 0;) {
      POINT P = Screen;
      ScreenToClient(m_open[L].Window, &P);
      SIZE Size;
      std::vector<RECT> Rects = PopupLayout(m_open[L].Menu, &Size);
      if (P.x < 0 || P.y < 0 || P.x >= Size.cx || P.y >= Size.cy)
        continue;
      *Level = L;
      *Item = -1;
      for (size_t I = 0; I < Rects.size(); ++I)
        if (P.y >= Rects[I].top && P.y < Rects[I].bottom)
          *Item = static_cast<int>(I);
      return true;
    }
    return false;
  }

  int HitBar(POINT Screen) const {
    if (!m_bar)
      return -1;
    RECT Window;
    GetWindowRect(m_owner, &Window);
    POINT P{Screen.x - Window.left, Screen.y - Window.top};
    std::vector<RECT> Rects = BarLayout(m_bar);
    for (size_t I = 0; I < Rects.size(); ++I)
      if (P.x >= Rects[I].left && P.x < Rects[I].right && P.y >= 0 && P.y < Rects[I].bottom)
        return static_cast<int>(I);
    return -1;
  }

  void TakeMouse(const MSG &M) {
    POINT Screen{static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(M.lParam))),
                 static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(M.lParam)))};
    if (M.message != WM_NCLBUTTONDOWN && M.message != WM_MOUSEWHEEL)
      ClientToScreen(M.hwnd, &Screen);
    size_t Level = 0;
    int Item = -1;
    bool Down =
        M.message == WM_LBUTTONDOWN || M.message == WM_RBUTTONDOWN || M.message == WM_NCLBUTTONDOWN;
    bool Up = M.message == WM_LBUTTONUP || M.message == WM_RBUTTONUP;
    if (HitPopup(Screen, &Level, &Item)) {
      if (Item < 0)
        return;
      std::vector<ItemInfo> Items = ItemsOf(m_open[Level].Menu);
      bool Submenu = static_cast<bool>(Items[static_cast<size_t>(Item)].Popup);
      if (M.message == WM_MOUSEMOVE || (Down && !Submenu)) {
        while (m_open.size() > Level + 1 && m_open[Level].Hot != Item)
          CloseInnermost();
        SetHot(m_open[Level], Selectable(Items[static_cast<size_t>(Item)]) ? Item : -1);
        if (Submenu && m_open.size() == Level + 1)
          Activate(Level, Item, false);
      } else if (Up || (Down && Submenu)) {
        if (!(Submenu && m_open.size() > Level + 1))
          Activate(Level, Item, false);
      }
      return;
    }
    int Bar = HitBar(Screen);
    if (Bar >= 0) {
      if (Down && Bar == m_barItem)
        m_done = true; // a second click on the open bar item closes it
      else if (Down || (M.message == WM_MOUSEMOVE && Bar != m_barItem))
        SwitchBarItem(Bar, false);
      return;
    }
    if (Down)
      m_done = true; // a click outside every menu leaves them
  }

  void TakeKey(const MSG &M) {
    if (M.message != WM_KEYDOWN && M.message != WM_SYSKEYDOWN)
      return;
    auto Vk = static_cast<UINT>(M.wParam);
    OpenMenu &Inner = m_open.back();
    size_t Level = m_open.size() - 1;
    std::vector<ItemInfo> Items = ItemsOf(Inner.Menu);
    switch (Vk) {
    case VK_ESCAPE:
      if (Level > 0)
        CloseInnermost();
      else
        m_done = true;
      return;
    case VK_MENU:
    case VK_F10:
      m_done = true;
      return;
    case VK_UP:
    case VK_DOWN:
      SetHot(Inner, NextSelectable(Inner.Menu, Inner.Hot < 0 && Vk == VK_UP ? 0 : Inner.Hot,
                                   Vk == VK_UP ? -1 : 1));
      return;
    case VK_HOME:
      SetHot(Inner, NextSelectable(Inner.Menu, -1, 1));
      return;
    case VK_END:
      SetHot(Inner, NextSelectable(Inner.Menu, 0, -1));
      return;
    case VK_RIGHT:
      if (Inner.Hot >= 0 && Items[static_cast<size_t>(Inner.Hot)].Popup)
        Activate(Level, Inner.Hot, true);
      else if (m_bar)
        SwitchBarItem(m_barItem + 1, true);
      return;
    case VK_LEFT:
      if (Level > 0)
        CloseInnermost();
      else if (m_bar)
        SwitchBarItem(m_barItem - 1, true);
      return;
    case VK_RETURN:
      if (Inner.Hot >= 0)
        Activate(Level, Inner.Hot, true);
      return;
    default:
      break;
    }
    // A letter chooses the item that marks it. When several items mark the
    // same letter, each press moves to the next of them and Enter chooses.
    if (Vk > 0xFF || !std::isalnum(static_cast<int>(Vk)))
      return;
    auto Letter = static_cast<unsigned char>(std::tolower(static_cast<int>(Vk)));
    std::vector<int> Marked;
    for (size_t I = 0; I < Items.size(); ++I)
      if (Selectable(Items[I]) && MnemonicOf(Items[I].Label) == Letter)
        Marked.push_back(static_cast<int>(I));
    if (Marked.size() == 1) {
      Activate(Level, Marked.front(), true);
      return;
    }
    if (Marked.empty())
      return;
    auto Next = std::upper_bound(Marked.begin(), Marked.end(), Inner.Hot);
    SetHot(Inner, Next == Marked.end() ? Marked.front() : *Next);
  }

public:
  // Below bar item Index of Owner's bar, on the screen.
  static POINT BarPopupCorner(HWND Owner, int Index) {
    RECT Window;
    GetWindowRect(Owner, &Window);
    RECT R = BarLayout(GetMenu(Owner))[static_cast<size_t>(Index)];
    return {Window.left + R.left, Window.top + R.bottom};
  }

private:
  HWND m_owner;
  HMENU m_bar;
  UINT m_align; // TPM_LEFTALIGN, TPM_CENTERALIGN or TPM_RIGHTALIGN: where the first pop-up stands
  HWND m_tracker;
  int m_barItem = -1;
  std::vector<OpenMenu> m_open;
  bool m_done = false;
  UINT m_chosen = 0;
};

LRESULT PopupProc(HWND Popup, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_PAINT) {
    if (g_loop)
      g_loop->Paint(Popup);
    else
      PaintScope Scope(Popup);
    return 0;
  }
  if (Message == WM_ERASEBKGND)
    return 1;
  if (Message == MN_GETHMENU && g_loop)
    for (const OpenMenu &M : g_loop->Open())
      if (M.Window == Popup)
        return static_cast<LRESULT>(M.Menu.Id);
  // A click on a menu leaves the window that opened it active.
  if (Message == WM_MOUSEACTIVATE)
    return MA_NOACTIVATE;
  return DefWindowProc(Popup, Message, WParam, LParam);
}

void RegisterPopupClass() {
  WNDCLASS Class;
  Class.lpszClassName = PopupClass;
  Class.lpfnWndProc = PopupProc;
  RegisterClass(&Class); // FALSE once registered: nothing to do
}

// Opens bar item Index of Window's menu and runs the loop; the chosen
// command goes to the window as WM_COMMAND.
void TrackBar(HWND Window, int Index, bool FromKeyboard) {
  HMENU Bar = GetMenu(Window);
  std::vector<ItemInfo> Items = ItemsOf(Bar);
  if (g_loop || Index < 0 || Index >= static_cast<int>(Items.size()))
    return;
  RegisterPopupClass();
  SendMessage(Window, WM_INITMENU, static_cast<WPARAM>(Bar.Id), 0);
  if (!IsWindow(Window) || GetMenu(Window) != Bar)
    return;
  const ItemInfo &Item = Items[static_cast<size_t>(Index)];
  if (!Item.Popup) {
    if (Enabled(Item))
      PostMessage(Window, WM_COMMAND, MAKEWPARAM(Item.Id, 0), 0);
    return;
  }
  MenuLoop Loop(Window, Bar);
  UINT Chosen = Loop.Run(Item.Popup, MenuLoop::BarPopupCorner(Window, Index), FromKeyboard, Index);
  if (Chosen && IsWindow(Window))
    PostMessage(Window, WM_COMMAND, MAKEWPARAM(Chosen, 0), 0);
}

} // namespace

void PaintMenuBar(HWND Handle) {
  Window *W = FindWindow(Handle);
  int Height = W ? MenuBarHeight(*W) : 0;
  if (!Height || !W->Pixels)
    return;
  RECT Strip{0, 0, Width(W->Rect), Height};
  gdi::SurfaceDCOptions Options;
  Options.Clip = Strip;
  HDC Dc = gdi::CreateSurfaceDC(W->Pixels, Options);
  FillSolid(Dc, Strip, GetSysColor(COLOR_MENU));
  gdi::HGDIOBJ Old = gdi::SelectObject(Dc, MenuFont());
  HMENU Bar = W->Menu;
  std::vector<ItemInfo> Items = ItemsOf(Bar);
  std::vector<RECT> Rects = BarLayout(Bar);
  int Open = g_loop && g_loop->Owner() == Handle ? g_loop->BarItem() : -1;
  for (size_t I = 0; I < Items.size(); ++I) {
    bool Hot = static_cast<int>(I) == Open;
    if (Hot)
      FillSolid(Dc, Rects[I], GetSysColor(COLOR_HIGHLIGHT));
    DrawLabel(Dc, Items[I], Rects[I], Hot, Align::Center, Items[I].Label);
  }
  gdi::SelectObject(Dc, Old);
  gdi::DeleteDC(Dc);
}

bool MenuBarTakesLetter(HWND Window, unsigned char Letter) {
  if (g_loop)
    return true;
  for (const ItemInfo &Item : ItemsOf(GetMenu(Window)))
    if (MnemonicOf(Item.Label) == Letter)
      return true;
  return false;
}

bool HandleMenuBarInput(HWND Handle, UINT Message, WPARAM WParam, LPARAM LParam) {
  HMENU Bar = GetMenu(Handle);
  if (!Bar || g_loop)
    return false;
  if (Message == WM_NCLBUTTONDOWN && WParam == static_cast<WPARAM>(HTMENU)) {
    RECT Window;
    GetWindowRect(Handle, &Window);
    POINT P{static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(LParam))) - Window.left,
            static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(LParam))) - Window.top};
    std::vector<RECT> Rects = BarLayout(Bar);
    for (size_t I = 0; I < Rects.size(); ++I)
      if (P.x >= Rects[I].left && P.x < Rects[I].right) {
        TrackBar(Handle, static_cast<int>(I), false);
        return true;
      }
    return false;
  }
  auto Vk = static_cast<UINT>(WParam);
  if ((Message == WM_KEYDOWN || Message == WM_SYSKEYDOWN) && Vk == VK_F10) {
    TrackBar(Handle, 0, true);
    return true;
  }
  if (Message != WM_SYSKEYDOWN || !IsLetterOrDigitKey(Vk))
    return false;
  auto Letter = static_cast<unsigned char>(std::tolower(static_cast<int>(Vk)));
  std::vector<ItemInfo> Items = ItemsOf(Bar);
  for (size_t I = 0; I < Items.size(); ++I)
    if (MnemonicOf(Items[I].Label) == Letter) {
      TrackBar(Handle, static_cast<int>(I), true);
      return true;
    }
  return false;
}

int TrackPopupMenu(HMENU Menu, UINT Flags, int X, int Y, int, HWND Owner, const RECT *) {
  if (!IsMenu(Menu) || !IsWindow(Owner) || g_loop)
    return 0;
  RegisterPopupClass();
  UINT Chosen;
  {
    MenuLoop Loop(Owner, HMENU(), Flags & (TPM_CENTERALIGN | TPM_RIGHTALIGN));
    Chosen = Loop.Run(Menu, POINT{X, Y}, HandlingKeyInput(), -1);
  }
  if (Flags & TPM_RETURNCMD)
    return static_cast<int>(Chosen);
  if (Chosen && !(Flags & TPM_NONOTIFY) && IsWindow(Owner))
    PostMessage(Owner, WM_COMMAND, MAKEWPARAM(Chosen, 0), 0);
  return Chosen ? 1 : 0;
}

HWND MenuWindowOf(HMENU Menu) {
  if (!g_loop)
    return nullptr;
  for (const OpenMenu &M : g_loop->Open())
    if (M.Menu == Menu)
      return M.Window;
  return nullptr;
}

bool GetMenuItemRect(HWND Window, HMENU Menu, UINT Item, RECT *Rect) {
  if (!Rect || !IsWindow(Window))
    return false;
  if (Menu == GetMenu(Window)) {
    std::vector<RECT> Rects = BarLayout(Menu);
    if (Item >= Rects.size())
      return false;
    RECT Frame;
    GetWindowRect(Window, &Frame);
    *Rect = Rects[Item];
    *Rect = {Rect->left + Frame.left, Rect->top + Frame.top, Rect->right + Frame.left,
             Rect->bottom + Frame.top};
    return true;
  }
  if (!g_loop)
    return false;
  for (const OpenMenu &M : g_loop->Open()) {
    if (M.Menu != Menu)
      continue;
    SIZE Size;
    std::vector<RECT> Rects = PopupLayout(Menu, &Size);
    if (Item >= Rects.size())
      return false;
    POINT A{Rects[Item].left, Rects[Item].top}, B{Rects[Item].right, Rects[Item].bottom};
    ClientToScreen(M.Window, &A);
    ClientToScreen(M.Window, &B);
    *Rect = {A.x, A.y, B.x, B.y};
    return true;
  }
  return false;
}

} // namespace win
