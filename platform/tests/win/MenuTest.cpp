// Tests of menus and accelerators: menus built from a module's resources
// and in code, item states by command and by position, stale handles, a
// command chosen from a window's menu (with the menus offered for update
// first), the menu cursor told to the window, accelerator keys with their
// modifiers, and the framework's update handlers applied to a submenu's
// items.
#include "WinTestSupport.h"

#include "platform/afx/CmdTarget.h"

using namespace wintest;

namespace {

using Strings = std::vector<std::string>;

constexpr UINT IdNew = 100, IdOpen = 101, IdUnits = 200, IdTitle = 201, IdGrid = 202;

HINSTANCE Module() {
  ResourceTable Table;
  MenuTemplate Main;
  Main.Items = {
      {"&File", 0, 0, {{"&New", IdNew, 0, {}}, {"", 0, 0, {}}, {"&Open...", IdOpen, 0, {}}}},
      {"&Edit",
       0,
       0,
       {{"&Select Units...\tCtrl+U", IdUnits, 0, {}},
        {"&Title", IdTitle, MF_GRAYED, {}},
        {"&Grid", IdGrid, MF_CHECKED, {}}}},
  };
  Table.Menus[128] = Main;
  Table.Accelerators[128] = {{FVIRTKEY | FCONTROL, 'U', IdUnits},
                             {FVIRTKEY, static_cast<WORD>(VK_F1), 0xE146},
                             {FVIRTKEY | FSHIFT | FCONTROL, 'T', IdTitle},
                             {0, 'n', IdNew}};
  return RegisterResources("menu_test", std::move(Table));
}

std::string Text(HMENU Menu, UINT Position, UINT Flags) {
  char Buffer[64];
  GetMenuString(Menu, Position, Buffer, sizeof Buffer, Flags);
  return Buffer;
}

class MenuTest : public WinTest {
protected:
  void SetUp() override {
    WinTest::SetUp();
    Frame = Make("frame", nullptr, 0, {0, 0, 300, 200});
    ASSERT_TRUE(SetMenu(Frame, LoadMenu(Module(), 128)));
    Watch({WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND});
    Log().Hook = [this](HWND, UINT Message, WPARAM WParam, LPARAM) -> std::optional<LRESULT> {
      if (Message == WM_COMMAND)
        Commands.push_back(std::to_string(LOWORD(WParam)) + " " + std::to_string(HIWORD(WParam)));
      return std::nullopt;
    };
  }
  HWND Frame;
  Strings Commands;
};

TEST_F(MenuTest, ResourceMenusKeepItemsStatesAndSubmenus) {
  HMENU Bar = GetMenu(Frame);
  ASSERT_EQ(GetMenuItemCount(Bar), 2);
  EXPECT_EQ(Text(Bar, 1, MF_BYPOSITION), "&Edit");
  EXPECT_EQ(GetMenuItemID(Bar, 0), static_cast<UINT>(-1)); // a submenu
  HMENU File = GetSubMenu(Bar, 0), Edit = GetSubMenu(Bar, 1);
  ASSERT_EQ(GetMenuItemCount(File), 3);
  EXPECT_EQ(GetMenuState(File, 1, MF_BYPOSITION), MF_SEPARATOR);
  EXPECT_EQ(GetMenuItemID(File, 2), IdOpen);
  // By command, the search goes through the submenus.
  EXPECT_EQ(Text(Bar, IdUnits, MF_BYCOMMAND), "&Select Units...\tCtrl+U");
  EXPECT_EQ(GetMenuState(Bar, IdTitle, MF_BYCOMMAND), MF_GRAYED);
  EXPECT_EQ(FindMenuHoldingCommand(Bar, IdGrid), Edit);
  EXPECT_EQ(GetMenuState(Bar, 999, MF_BYCOMMAND), static_cast<UINT>(-1));

  // Setting returns the state before.
  EXPECT_EQ(EnableMenuItem(Bar, IdTitle, MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(Bar, IdTitle, MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(CheckMenuItem(Edit, 2, MF_BYPOSITION | MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(CheckMenuItem(Bar, 999, MF_CHECKED), static_cast<UINT>(-1));
  EXPECT_TRUE(ModifyMenu(Bar, IdGrid, MF_BYCOMMAND | MF_CHECKED, IdGrid, "Show &grid"));
  EXPECT_EQ(Text(Edit, IdGrid, MF_BYCOMMAND), "Show &grid");
  EXPECT_TRUE(DeleteMenu(Bar, IdOpen, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(File), 2);

  // Destroying the window destroys its menu and the submenus.
  DestroyWindow(Frame);
  EXPECT_FALSE(IsMenu(Bar));
  EXPECT_FALSE(IsMenu(Edit));
  EXPECT_EQ(GetMenuItemCount(Edit), -1);
  EXPECT_EQ(EnableMenuItem(Edit, 0, MF_BYPOSITION), static_cast<UINT>(-1));
  EXPECT_FALSE(LoadMenu(Module(), 999));
}

TEST_F(MenuTest, MenusMadeInCode) {
  HMENU Popup = CreatePopupMenu(), Bar = CreateMenu();
  EXPECT_TRUE(AppendMenu(Popup, MF_STRING, 7, "&Seven"));
  EXPECT_TRUE(AppendMenu(Bar, MF_POPUP, Popup.Id, "&Numbers"));
  EXPECT_FALSE(AppendMenu(Bar, MF_POPUP, Bar.Id, "Itself"));
  EXPECT_FALSE(AppendMenu(Bar, MF_POPUP, 12345, "Stale"));
  EXPECT_EQ(GetSubMenu(Bar, 0), Popup);
  EXPECT_TRUE(DestroyMenu(Bar));
  EXPECT_FALSE(IsMenu(Popup));
  EXPECT_FALSE(DestroyMenu(Bar));
  // Only a top-level window has a menu bar.
  HWND Child = Make("child", Frame, 5, {0, 0, 10, 10}, WS_VISIBLE);
  EXPECT_FALSE(SetMenu(Child, CreateMenu()));
}

TEST_F(MenuTest, ChoosingACommandOffersTheMenusForUpdateFirst) {
  win::testing::Driver D(Frame);
  EXPECT_TRUE(D.ChooseMenuCommand(IdUnits));
  EXPECT_EQ(Entries(), (Strings{"frame 278", "frame 279", "frame COMMAND"}));
  EXPECT_EQ(Commands, (Strings{"200 0"}));
  // A grayed item sends nothing, unless the window enables it as the menu
  // opens.
  Commands.clear();
  EXPECT_FALSE(D.ChooseMenuCommand(IdTitle));
  EXPECT_FALSE(D.ChooseMenuCommand(999));
  EXPECT_TRUE(Commands.empty());
  Log().Hook = [this](HWND, UINT Message, WPARAM WParam, LPARAM) -> std::optional<LRESULT> {
    if (Message == WM_INITMENUPOPUP)
      EnableMenuItem(HMENU(static_cast<uint32_t>(WParam)), IdTitle, MF_ENABLED);
    if (Message == WM_COMMAND)
      Commands.push_back(std::to_string(LOWORD(WParam)));
    return std::nullopt;
  };
  EXPECT_TRUE(D.ChooseMenuCommand(IdTitle));
  EXPECT_EQ(Commands, (Strings{"201"}));
}

TEST_F(MenuTest, AcceleratorsMatchKeyAndModifiersExactly) {
  HACCEL Table = LoadAccelerators(Module(), 128);
  ASSERT_TRUE(Table);
  struct Case {
    UINT Message;
    WPARAM Key;
    std::vector<UINT> Down;
    bool Matched;
    const char *Command;
  };
  const Case Cases[] = {
      {WM_KEYDOWN, 'U', {VK_CONTROL}, true, "200 1"},
      {WM_KEYDOWN, 'U', {}, false, nullptr},
      {WM_KEYDOWN, 'U', {VK_CONTROL, VK_SHIFT}, false, nullptr},
      {WM_KEYUP, 'U', {VK_CONTROL}, false, nullptr},
      {WM_KEYDOWN, VK_F1, {}, true, "57670 1"},
      {WM_CHAR, 'n', {}, true, "100 1"},
      {WM_CHAR, 'N', {}, false, nullptr},
      {WM_KEYDOWN, 'N', {}, false, nullptr}, // a character entry is not a key
      // Ctrl+Shift+T is the grayed Title: swallowed without a command.
      {WM_KEYDOWN, 'T', {VK_CONTROL, VK_SHIFT}, true, nullptr},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(std::to_string(C.Message) + " " + std::to_string(C.Key));
    Commands.clear();
    for (UINT Key : C.Down)
      SetKeyState(static_cast<int>(Key), true);
    MSG M;
    M.hwnd = Frame;
    M.message = C.Message;
    M.wParam = C.Key;
    EXPECT_EQ(TranslateAccelerator(Frame, Table, &M), C.Matched);
    for (UINT Key : C.Down)
      SetKeyState(static_cast<int>(Key), false);
    EXPECT_EQ(Commands, C.Command ? Strings{C.Command} : Strings{});
  }
  EXPECT_TRUE(DestroyAcceleratorTable(Table));
  MSG M;
  M.message = WM_CHAR;
  M.wParam = 'n';
  EXPECT_FALSE(TranslateAccelerator(Frame, Table, &M));
  EXPECT_FALSE(CreateAcceleratorTable(nullptr, 3));
}

TEST_F(MenuTest, UpdateHandlersSetTheItemsOfASubmenu) {
  HMENU Edit = GetSubMenu(GetMenu(Frame), 1);
  afx::CCmdTarget Owner, View;
  View.SetRouteTarget(&Owner);
  View.OnUpdateCommandUI(IdUnits, [](afx::CCmdUI *Ui) { Ui->Enable(false); });
  Owner.OnUpdateCommandUI(IdTitle, [](afx::CCmdUI *Ui) {
    Ui->Enable(true);
    Ui->SetText("&Title\tCtrl+T");
  });
  Owner.OnUpdateCommandUI(IdGrid, [](afx::CCmdUI *Ui) { Ui->SetCheck(0); });
  afx::UpdateMenuPopup(Edit, &View);
  EXPECT_EQ(GetMenuState(Edit, IdUnits, MF_BYCOMMAND), MF_GRAYED);
  EXPECT_EQ(GetMenuState(Edit, IdTitle, MF_BYCOMMAND), MF_ENABLED);
  EXPECT_EQ(Text(Edit, IdTitle, MF_BYCOMMAND), "&Title\tCtrl+T");
  EXPECT_EQ(GetMenuState(Edit, IdGrid, MF_BYCOMMAND), MF_UNCHECKED);
  // An item without an update handler keeps its state.
  HMENU File = GetSubMenu(GetMenu(Frame), 0);
  EnableMenuItem(File, IdOpen, MF_GRAYED);
  afx::UpdateMenuPopup(File, &View);
  EXPECT_EQ(GetMenuState(File, IdOpen, MF_BYCOMMAND), MF_GRAYED);
}

// ---- Menus on screen -------------------------------------------------------

// Input the menu loop takes, posted to its window (which sits at the
// screen's origin, so its client pixels are screen pixels).
void PostAt(HWND Loop, UINT Message, const RECT &Item) {
  LPARAM Where = MAKELPARAM(static_cast<unsigned>((Item.left + Item.right) / 2),
                            static_cast<unsigned>((Item.top + Item.bottom) / 2));
  PostMessage(Loop, Message, Message == WM_LBUTTONUP ? 0 : MK_LBUTTON, Where);
}

void PostKey(HWND Loop, UINT Key) {
  PostMessage(Loop, WM_KEYDOWN, Key, 1);
  PostMessage(Loop, WM_KEYUP, Key, 1);
}

RECT ItemRect(HWND Frame, HMENU Menu, UINT Position) {
  RECT R{};
  EXPECT_TRUE(GetMenuItemRect(Frame, Menu, Position, &R)) << "item " << Position;
  return R;
}

// Dark ink, light ink and grey-text pixels in a rectangle of a window.
struct Inks {
  int Text = 0, Grey = 0, Highlight = 0;
};
Inks InksIn(HWND Window, const RECT &Screen) {
  POINT Origin, Corner{Screen.left, Screen.top};
  auto Pixels = GetWindowSurface(Window, &Origin);
  ScreenToClient(Window, &Corner);
  Inks Found;
  for (int Y = 0; Y < Screen.bottom - Screen.top; ++Y)
    for (int X = 0; X < Screen.right - Screen.left; ++X) {
      COLORREF P = Pixels->Pixel(Origin.x + Corner.x + X, Origin.y + Corner.y + Y);
      Found.Text += P == GetSysColor(COLOR_MENUTEXT);
      Found.Grey += P == GetSysColor(COLOR_GRAYTEXT);
      Found.Highlight += P == GetSysColor(COLOR_HIGHLIGHT);
    }
  return Found;
}

TEST_F(MenuTest, TheBarTakesItsHeightFromTheClientAreaAndShowsItsItems) {
  RECT Client, Window;
  GetClientRect(Frame, &Client);
  GetWindowRect(Frame, &Window);
  EXPECT_EQ(Client.bottom, 200 - GetSystemMetrics(SM_CYMENU));
  POINT Corner{0, 0};
  ClientToScreen(Frame, &Corner);
  EXPECT_EQ(Corner.y, Window.top + GetSystemMetrics(SM_CYMENU));
  UpdateWindow(Frame);
  RECT File = ItemRect(Frame, GetMenu(Frame), 0), Edit = ItemRect(Frame, GetMenu(Frame), 1);
  EXPECT_EQ(File.top, Window.top);
  EXPECT_EQ(File.right, Edit.left);
  EXPECT_GT(InksIn(Frame, File).Text, 10) << "the bar shows \"File\"";
  // Without the menu the client area is the whole window again.
  SetMenu(Frame, HMENU());
  GetClientRect(Frame, &Client);
  EXPECT_EQ(Client.bottom, 200);
}

TEST_F(MenuTest, ACommandIsChosenWithTheMouseFromTheBar) {
  HMENU Bar = GetMenu(Frame), Edit = GetSubMenu(Bar, 1);
  Session.OnModal([&](win::testing::Driver &Loop) {
    ASSERT_TRUE(IsWindowVisible(MenuWindowOf(Edit)));
    // The bar shows which item is open.
    EXPECT_GT(InksIn(Frame, ItemRect(Frame, Bar, 1)).Highlight, 100);
    EXPECT_EQ(InksIn(Frame, ItemRect(Frame, Bar, 0)).Highlight, 0);
    // A greyed item takes no click; the menu stays open.
    PostAt(Loop.Window(), WM_LBUTTONDOWN, ItemRect(Frame, Edit, 1));
    PostAt(Loop.Window(), WM_LBUTTONUP, ItemRect(Frame, Edit, 1));
    PumpPending();
    EXPECT_TRUE(IsWindowVisible(MenuWindowOf(Edit)));
    PostAt(Loop.Window(), WM_MOUSEMOVE, ItemRect(Frame, Edit, 0));
    PostAt(Loop.Window(), WM_LBUTTONUP, ItemRect(Frame, Edit, 0));
  });
  RECT EditTitle = ItemRect(Frame, Bar, 1);
  PostMessage(Frame, WM_NCLBUTTONDOWN, HTMENU,
              MAKELPARAM(static_cast<unsigned>(EditTitle.left + 3),
                         static_cast<unsigned>(EditTitle.top + 3)));
  PumpPending();
  EXPECT_EQ(Entries(), (Strings{"frame 278", "frame 279", "frame COMMAND"}));
  EXPECT_EQ(Commands, (Strings{"200 0"}));
  EXPECT_FALSE(MenuWindowOf(Edit));
}

TEST_F(MenuTest, ACommandIsChosenWithTheKeyboard) {
  struct Case {
    std::vector<UINT> Keys; // after Alt+E opened the Edit menu on its first item
    const char *Command;
  };
  const Case Cases[] = {
      {{VK_DOWN, VK_DOWN, VK_RETURN}, "202 0"}, // over the greyed Title to Grid
      {{'G'}, "202 0"},
      {{VK_UP, VK_RETURN}, "202 0"},            // round from the first to the last
      {{VK_LEFT, VK_DOWN, VK_RETURN}, "101 0"}, // File: New, over the separator to Open
      {{VK_ESCAPE}, nullptr},
  };
  for (const Case &C : Cases) {
    Commands.clear();
    Session.OnModal([&](win::testing::Driver &Loop) {
      for (UINT Key : C.Keys)
        PostKey(Loop.Window(), Key);
    });
    SetKeyState(static_cast<int>(VK_MENU), true);
    PostMessage(Frame, WM_SYSKEYDOWN, 'E', 1);
    SetKeyState(static_cast<int>(VK_MENU), false);
    PumpPending();
    EXPECT_EQ(Commands, C.Command ? Strings{C.Command} : Strings{});
  }
}

// A letter that several items mark moves from one of them to the next;
// Enter chooses. A letter only one item marks chooses it at once.
TEST_F(MenuTest, ARepeatedMnemonicCyclesThroughItsItems) {
  HMENU File = CreatePopupMenu();
  AppendMenu(File, MF_STRING, IdNew, "&New");
  AppendMenu(File, MF_STRING, 300, "Add DF&X overlay");
  AppendMenu(File, MF_STRING, 301, "E&xit");
  HMENU Bar = CreateMenu();
  AppendMenu(Bar, MF_POPUP, File.Id, "&File");
  ASSERT_TRUE(SetMenu(Frame, Bar));
  struct Case {
    std::vector<UINT> Keys; // after Alt+F opened the File menu on New
    const char *Command;
  };
  const Case Cases[] = {
      {{'X', VK_RETURN}, "300 0"},
      {{'X', 'X', VK_RETURN}, "301 0"},
      {{'X', 'X', 'X', VK_RETURN}, "300 0"},
      {{'X', VK_ESCAPE}, nullptr},
      {{'N'}, "100 0"},
  };
  for (const Case &C : Cases) {
    Commands.clear();
    Session.OnModal([&](win::testing::Driver &Loop) {
      for (UINT Key : C.Keys)
        PostKey(Loop.Window(), Key);
    });
    SetKeyState(static_cast<int>(VK_MENU), true);
    PostMessage(Frame, WM_SYSKEYDOWN, 'F', 1);
    SetKeyState(static_cast<int>(VK_MENU), false);
    PumpPending();
    EXPECT_EQ(Commands, C.Command ? Strings{C.Command} : Strings{}) << C.Keys.size();
  }
}

TEST_F(MenuTest, TheMenuCursorIsToldToTheWindow) {
  // Each item under the cursor: a submenu by its place with MF_POPUP, a
  // command by its id with its state; the close with 0xFFFF and no menu.
  Strings Selected;
  Log().Hook = [&](HWND, UINT Message, WPARAM WParam, LPARAM LParam) -> std::optional<LRESULT> {
    if (Message == WM_MENUSELECT)
      Selected.push_back(std::to_string(LOWORD(WParam)) + " " + std::to_string(HIWORD(WParam)) +
                         (LParam ? "" : " none"));
    return std::nullopt;
  };
  Session.OnModal([&](win::testing::Driver &Loop) {
    for (UINT Key : {VK_DOWN, VK_ESCAPE})
      PostKey(Loop.Window(), Key);
  });
  SetKeyState(static_cast<int>(VK_MENU), true);
  PostMessage(Frame, WM_SYSKEYDOWN, 'E', 1);
  SetKeyState(static_cast<int>(VK_MENU), false);
  PumpPending();
  EXPECT_EQ(Selected, (Strings{"1 16", "200 0", "201 1", "0 65535 none"}));
}

TEST_F(MenuTest, UpdateHandlersGreyAndCheckItemsAsThePopupOpens) {
  HMENU Popup = CreatePopupMenu();
  AppendMenu(Popup, MF_STRING, IdNew, "&New");
  AppendMenu(Popup, MF_STRING, IdOpen, "&Open...\tCtrl+O");
  AppendMenu(Popup, MF_SEPARATOR, 0, nullptr);
  AppendMenu(Popup, MF_STRING, IdGrid, "&Grid");
  afx::CCmdTarget Target;
  Target.OnUpdateCommandUI(IdOpen, [](afx::CCmdUI *Ui) { Ui->Enable(false); });
  Target.OnUpdateCommandUI(IdGrid, [](afx::CCmdUI *Ui) { Ui->SetCheck(1); });
  Log().Hook = [&](HWND, UINT Message, WPARAM WParam, LPARAM) -> std::optional<LRESULT> {
    if (Message == WM_INITMENUPOPUP)
      afx::UpdateMenuPopup(HMENU(static_cast<uint32_t>(WParam)), &Target);
    return std::nullopt;
  };
  Session.OnModal([&](win::testing::Driver &Loop) {
    HWND Shown = MenuWindowOf(Popup);
    ASSERT_TRUE(Shown);
    win::testing::Driver(Shown).Screenshot("popup-menu");
    RECT New = ItemRect(Frame, Popup, 0), Open = ItemRect(Frame, Popup, 1),
         Grid = ItemRect(Frame, Popup, 3);
    EXPECT_GT(InksIn(Shown, New).Text, 10);
    EXPECT_EQ(InksIn(Shown, Open).Text, 0) << "the greyed item has no black text";
    EXPECT_GT(InksIn(Shown, Open).Grey, 10);
    // The check mark sits left of the text.
    RECT Gutter{Grid.left, Grid.top, Grid.left + 16, Grid.bottom};
    EXPECT_GT(InksIn(Shown, Gutter).Text, 5);
    RECT NoMark{New.left, New.top, New.left + 16, New.bottom};
    EXPECT_EQ(InksIn(Shown, NoMark).Text, 0);
    PostAt(Loop.Window(), WM_LBUTTONUP, Grid);
  });
  EXPECT_EQ(TrackPopupMenu(Popup, TPM_RETURNCMD, 40, 50, 0, Frame, nullptr),
            static_cast<int>(IdGrid));
  EXPECT_TRUE(Commands.empty()) << "TPM_RETURNCMD posts nothing";
  // A click outside leaves the menu without a command.
  Session.OnModal([&](win::testing::Driver &Loop) {
    PostAt(Loop.Window(), WM_LBUTTONDOWN, RECT{600, 600, 601, 601});
  });
  EXPECT_EQ(TrackPopupMenu(Popup, 0, 40, 50, 0, Frame, nullptr), 0);
  DestroyMenu(Popup);
}

// A pop-up menu that a key opens (a header's menu by Space) opens with its
// first item under the menu cursor; Home and End go to the first and the
// last item, over separators. One a click opens has none until the mouse
// or a key moves there. The window shows its menu (MN_GETHMENU) and the
// item under the cursor is MF_HILITE, none once the menu has closed.
TEST_F(MenuTest, APopupOpenedByAKeyOpensOnItsFirstItemAndHomeAndEndGoToTheEnds) {
  HMENU Popup = CreatePopupMenu();
  AppendMenu(Popup, MF_SEPARATOR, 0, nullptr);
  AppendMenu(Popup, MF_STRING, IdNew, "&New");
  AppendMenu(Popup, MF_STRING, IdOpen, "&Open...");
  AppendMenu(Popup, MF_STRING, IdGrid, "&Grid");
  AppendMenu(Popup, MF_SEPARATOR, 0, nullptr);
  auto Hot = [&] {
    std::vector<int> Items;
    for (int I = 0; I < GetMenuItemCount(Popup); ++I)
      if (GetMenuState(Popup, static_cast<UINT>(I), MF_BYPOSITION) & MF_HILITE)
        Items.push_back(I);
    return Items;
  };
  int Chosen = -1;
  Log().Hook = [&](HWND, UINT Message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (Message == WM_KEYDOWN || Message == WM_LBUTTONDOWN)
      Chosen = TrackPopupMenu(Popup, TPM_RETURNCMD, 40, 50, 0, Frame, nullptr);
    return std::nullopt;
  };
  Session.OnModal([&](win::testing::Driver &Loop) {
    const HWND Shown = MenuWindowOf(Popup);
    EXPECT_EQ(SendMessage(Shown, MN_GETHMENU, 0, 0), static_cast<LRESULT>(Popup.Id));
    EXPECT_EQ(Hot(), std::vector<int>{1}) << "as it opens";
    PostKey(Loop.Window(), VK_END);
    PumpPending();
    EXPECT_EQ(Hot(), std::vector<int>{3}) << "End";
    PostKey(Loop.Window(), VK_HOME);
    PumpPending();
    EXPECT_EQ(Hot(), std::vector<int>{1}) << "Home";
    PostKey(Loop.Window(), VK_DOWN);
    PostKey(Loop.Window(), VK_RETURN);
    PostKey(Loop.Window(), VK_ESCAPE); // should the menu still be up
  });
  PostMessage(Frame, WM_KEYDOWN, VK_SPACE, 1);
  PumpPending();
  EXPECT_EQ(Chosen, static_cast<int>(IdOpen));
  EXPECT_TRUE(Hot().empty()) << "once it has closed";
  Session.OnModal([&](win::testing::Driver &Loop) {
    EXPECT_TRUE(Hot().empty()) << "opened by a click";
    PostKey(Loop.Window(), VK_END);
    PostKey(Loop.Window(), VK_RETURN);
    PostKey(Loop.Window(), VK_ESCAPE);
  });
  PostMessage(Frame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PumpPending();
  EXPECT_EQ(Chosen, static_cast<int>(IdGrid));
  DestroyMenu(Popup);
}

// A bar of controls in the frame (a dialog bar) takes Alt and the letters
// its controls mark, typed anywhere in the frame, except those of the
// menu's titles: the box is clicked and the focus stays where it was.
TEST_F(MenuTest, ABarsLettersActFromItsFrameUnlessAMenuTitleMarksThem) {
  DialogTemplate T;
  T.Style = WS_CHILD | DS_CONTROL | WS_VISIBLE;
  T.Cx = 60;
  T.Cy = 60;
  constexpr int IdMesh = 301, IdExtra = 302, IdHidden = 303;
  T.Items = {DialogItem(IdMesh, "Button", "&Mesh", BS_AUTOCHECKBOX | WS_TABSTOP, 2, 2, 50, 10),
             DialogItem(IdExtra, "Button", "&Extra", BS_AUTOCHECKBOX | WS_TABSTOP, 2, 14, 50, 10),
             DialogItem(IdHidden, "Button", "&Hidden", BS_AUTOCHECKBOX, 2, 26, 50, 10)};
  const HWND Bar = CreateDialogIndirectParam(
      nullptr, &T, Frame, [](HWND, UINT, WPARAM, LPARAM) -> intptr_t { return 0; }, 0);
  ASSERT_TRUE(Bar);
  const HWND View = Make("view", Frame, 1, {80, 0, 300, 200});
  SetFocus(View);
  struct Case {
    const char *What;
    UINT Message;
    WPARAM Key;
    bool FrameEnabled;
    bool Taken;
    int Checked; // the box checked after it; 0 for none
  };
  const Case Cases[] = {
      {"a box's letter", WM_SYSKEYDOWN, 'M', true, true, IdMesh},
      {"a menu title's letter", WM_SYSKEYDOWN, 'E', true, false, 0},
      {"a hidden box's letter", WM_SYSKEYDOWN, 'H', true, false, 0},
      {"the letter without Alt", WM_KEYDOWN, 'M', true, false, 0},
      {"the letter in a disabled frame", WM_SYSKEYDOWN, 'M', false, false, 0},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.What);
    ShowWindow(GetDlgItem(Bar, IdHidden), SW_HIDE);
    for (int Id : {IdMesh, IdExtra, IdHidden})
      CheckDlgButton(Bar, Id, BST_UNCHECKED);
    EnableWindow(Frame, C.FrameEnabled);
    MSG M{};
    M.hwnd = View;
    M.message = C.Message;
    M.wParam = C.Key;
    EXPECT_EQ(IsBarMnemonic(Bar, &M), C.Taken);
    for (int Id : {IdMesh, IdExtra, IdHidden})
      EXPECT_EQ(IsDlgButtonChecked(Bar, Id), Id == C.Checked ? BST_CHECKED : BST_UNCHECKED) << Id;
    if (C.FrameEnabled) {
      EXPECT_EQ(GetFocus(), View);
    }
    EnableWindow(Frame, true);
    SetFocus(View);
  }
}

} // namespace
