// Keys typed through a private X server (XTEST, no window manager), as a
// keyboard types them, into the window that has the X input focus: lists of
// several selected lines worked by the arrows, Home, End, the page keys and
// Space, with the caret drawn where it is; mnemonics drawn underlined in
// labels, buttons, menu titles and menu items; Control+Tab and the page
// keys turning a property sheet's pages; and the keyboard back with the
// owner when a window it owns closes. GoogleTest before Xlib, whose macros
// (None, Status) clash with its names.
#include <gtest/gtest.h>

#include "platform/tests/display/XPeer.h"

#include "platform/afx/PropertySheet.h"
#include "platform/display/Presenter.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Menu.h"
#include "platform/win/Resources.h"
#include "platform/win/Win.h"

#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {
namespace keys_test {

using namespace win;

class X11Keys : public ::testing::Test {
protected:
  static void SetUpTestSuite() { s_server = std::make_unique<displaytest::XvfbServer>(); }
  static void TearDownTestSuite() { s_server.reset(); }

  void SetUp() override {
    if (!s_server->Running())
      GTEST_SKIP() << "no X server for the display tests: " << s_server->Why();
    setenv("DISPLAY", s_server->Name().c_str(), 1);
    unsetenv("PLATFORM_DISPLAY");
    ResetWindowSystem();
    std::string Error;
    ASSERT_TRUE(ChooseInteractiveRunMode(&Error)) << Error;
    m_peer = XOpenDisplay(s_server->Name().c_str());
    ASSERT_NE(m_peer, nullptr);
    ASSERT_TRUE(displaytest::CanMovePointer(m_peer)) << "the X server offers no XTEST";
  }

  void TearDown() override {
    ResetWindowSystem();
    SetRunMode(RunMode::Headless);
    if (m_peer)
      XCloseDisplay(m_peer);
  }

  // Pumps, waiting for input in between, until Done answers TRUE or half
  // a minute passes (a loaded machine may take that long).
  static bool PumpUntil(const std::function<bool()> &Done) {
    const auto End = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do {
      PumpPending();
      if (Done())
        return true;
      display::ActivePresenter().WaitForInput(20);
    } while (std::chrono::steady_clock::now() < End);
    return false;
  }

  // The X window that shows Top, once X gives it the input focus (keys
  // typed then go to it); 0 when it does not.
  ::Window Focused(HWND Top) {
    const std::string Name = GetWindowTextString(Top);
    ::Window Shown = 0;
    PumpUntil([&] {
      Shown = displaytest::WindowTitled(m_peer, Name);
      return Shown && displaytest::FocusedWindow(m_peer) == Shown;
    });
    return Shown && displaytest::FocusedWindow(m_peer) == Shown ? Shown : 0;
  }

  // Pumps until everything sent to this program so far (keys typed, events
  // sent to its windows) has been handled and what that drew has reached
  // the server: an input mark sent after it (to any of its windows) is
  // answered then. The platform answers marks where its loop would wait for
  // input, so the pumping waits as a loop does, a timer bringing it back.
  void Settle() {
    ::Window Any = 0;
    for (const displaytest::TopLevel &W : displaytest::TopLevels(m_peer))
      Any = Any ? Any : W.Id;
    if (!Any) {
      PumpPending();
      return;
    }
    const uint32_t Mark = displaytest::NextInputMark();
    displaytest::SendInputMark(m_peer, Any, Mark);
    EXPECT_TRUE(PumpUntilAnswered(Mark)) << "the platform did not answer an input mark";
  }

  // Waits, handling nothing, until a message is queued (the input read);
  // the first, left in the queue, into Next. FALSE after half a minute.
  static bool PumpUntilQueued(MSG *Next) {
    const auto End = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do {
      if (PeekMessage(Next, HWND(), 0, 0, PM_NOREMOVE))
        return true;
      display::ActivePresenter().WaitForInput(20);
    } while (std::chrono::steady_clock::now() < End);
    return false;
  }

  // Pumps as a loop does (waiting where it waits) until Mark is answered
  // or half a minute passes; whether it was.
  static bool PumpUntilAnswered(uint32_t Mark) {
    auto Answered = [Mark] {
      return static_cast<int32_t>(display::ActivePresenter().HandledInputMark() - Mark) >= 0;
    };
    const uintptr_t Tick = SetTimer(HWND(), 0, 10, nullptr);
    const auto End = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Answered() && std::chrono::steady_clock::now() < End) {
      WaitMessage();
      PumpPending();
    }
    KillTimer(HWND(), Tick);
    return Answered();
  }

  void Type(KeySym Sym, std::initializer_list<KeySym> Held = {}) {
    displaytest::RealKey(m_peer, Sym, Held);
  }

  // Shown's pixels once the program has drawn what it has to.
  std::optional<gdi::Surface> Picture(::Window Shown) {
    PumpPending();
    XSync(m_peer, False);
    return displaytest::WindowPicture(m_peer, Shown);
  }

  static std::unique_ptr<displaytest::XvfbServer> s_server;
  Display *m_peer = nullptr;
};

std::unique_ptr<displaytest::XvfbServer> X11Keys::s_server;

DialogTemplate KeysDialog(const std::string &Caption, int Cx, int Cy,
                          std::vector<DialogItemTemplate> Items) {
  DialogTemplate T;
  T.Caption = Caption;
  T.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
  T.X = 10;
  T.Y = 10;
  T.Cx = Cx;
  T.Cy = Cy;
  T.FontFace = "MS Sans Serif";
  T.PointSize = 8;
  T.Items = std::move(Items);
  return T;
}

std::vector<HWND> g_ended; // the dialogs OK or Cancel ended

// Ends a modal dialog with OK or Cancel (Enter, Escape).
intptr_t PlainProc(HWND Dialog, UINT Message, WPARAM WParam, LPARAM) {
  if (Message == WM_COMMAND && (LOWORD(WParam) == IDOK || LOWORD(WParam) == IDCANCEL)) {
    g_ended.push_back(Dialog);
    EndDialog(Dialog, LOWORD(WParam));
    return 1;
  }
  return Message == WM_INITDIALOG;
}

HWND OpenDialog(const DialogTemplate &T, HWND Owner = {}) {
  HWND Made = CreateDialogIndirectParam(nullptr, &T, Owner, PlainProc, 0);
  ShowWindow(Made, SW_SHOW);
  PumpPending();
  return Made;
}

// ---- Lists of several selected lines ---------------------------------------

constexpr int IdList = 201;

std::vector<int> SelectedLines(HWND List) {
  std::vector<int> Lines(static_cast<size_t>(SendMessage(List, LB_GETCOUNT, 0, 0)));
  const LRESULT N =
      SendMessage(List, LB_GETSELITEMS, Lines.size(), reinterpret_cast<LPARAM>(Lines.data()));
  Lines.resize(N < 0 ? 0 : static_cast<size_t>(N));
  return Lines;
}

// The line the list's focus rectangle is drawn on in Picture (its dotted
// left edge begins at the line's top-left pixel); -1 when none shows.
int CaretShown(const gdi::Surface &Picture, HWND Top, HWND List) {
  RECT Window, Client;
  GetWindowRect(Top, &Window);
  GetClientRect(List, &Client);
  const int Count = static_cast<int>(SendMessage(List, LB_GETCOUNT, 0, 0));
  for (int I = static_cast<int>(SendMessage(List, LB_GETTOPINDEX, 0, 0)); I < Count; ++I) {
    RECT Line;
    if (SendMessage(List, LB_GETITEMRECT, static_cast<WPARAM>(I),
                    reinterpret_cast<LPARAM>(&Line)) == LB_ERR ||
        Line.bottom > Client.bottom)
      break;
    POINT Corner{Line.left, Line.top};
    ClientToScreen(List, &Corner);
    const int X = Corner.x - Window.left, Y = Corner.y - Window.top;
    if (Picture.Pixel(X, Y) == gdi::RGB(0, 0, 0) && Picture.Pixel(X, Y + 1) != gdi::RGB(0, 0, 0))
      return I;
  }
  return -1;
}

struct ListStep {
  KeySym Sym;
  KeySym Held; // 0: none
  int Caret;
  std::vector<int> Selected;
};

// A list of 20 lines, 6 shown, with the focus and nothing selected: after
// each key the caret is drawn on the line the step names and the step's
// lines are selected. The page keys move by the lines shown less one.
TEST_F(X11Keys, ListsOfSeveralSelectedLinesAreWorkedByKeys) {
  constexpr int Page = 5;
  struct Case {
    const char *Name;
    DWORD Style;
    std::vector<ListStep> Steps;
  };
  const std::vector<Case> Cases = {
      {"multiple selection",
       LBS_MULTIPLESEL,
       {{XK_Down, 0, 1, {}},
        {XK_space, 0, 1, {1}},
        {XK_End, 0, 19, {1}},
        {XK_space, 0, 19, {1, 19}},
        {XK_Prior, 0, 19 - Page, {1, 19}},
        {XK_Home, 0, 0, {1, 19}},
        {XK_Next, 0, Page, {1, 19}},
        {XK_space, XK_Control_L, Page, {1, Page, 19}},
        {XK_Up, 0, Page - 1, {1, Page, 19}},
        {XK_space, 0, Page - 1, {1, Page - 1, Page, 19}},
        {XK_Down, 0, Page, {1, Page - 1, Page, 19}},
        {XK_space, 0, Page, {1, Page - 1, 19}}}},
      {"extended selection",
       LBS_EXTENDEDSEL,
       {{XK_Down, 0, 1, {1}},
        {XK_Down, XK_Shift_L, 2, {1, 2}},
        {XK_Down, XK_Control_L, 3, {1, 2}},
        {XK_Down, XK_Control_L, 4, {1, 2}},
        {XK_space, XK_Control_L, 4, {1, 2, 4}},
        {XK_End, XK_Control_L, 19, {1, 2, 4}},
        {XK_space, XK_Control_L, 19, {1, 2, 4, 19}},
        {XK_space, XK_Control_L, 19, {1, 2, 4}},
        {XK_Home, 0, 0, {0}},
        {XK_Next, XK_Shift_L, Page, {0, 1, 2, 3, 4, Page}},
        {XK_Up, 0, Page - 1, {Page - 1}},
        {XK_Prior, XK_Control_L, 0, {Page - 1}},
        {XK_space, 0, 0, {0}}}},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    const HWND Top = OpenDialog(KeysDialog(
        "Zones", 120, 90,
        {DialogItem(-1, "Static", "&Zones", 0, 6, 4, 100, 9),
         DialogItem(IdList, "ListBox", "",
                    C.Style | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 6, 14, 100, 52),
         DialogItem(IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 6, 70, 50, 14)}));
    const HWND List = GetDlgItem(Top, IdList);
    for (int I = 1; I <= 20; ++I)
      SendMessage(List, LB_ADDSTRING, 0,
                  reinterpret_cast<LPARAM>(("Zone " + std::to_string(I)).c_str()));
    // Six lines shown: a line's height and the border above and below.
    const int LineHeight = static_cast<int>(SendMessage(List, LB_GETITEMHEIGHT, 0, 0));
    RECT Window;
    GetWindowRect(List, &Window);
    MoveWindow(List, 9, 22, Window.right - Window.left, 6 * LineHeight + 4, true);
    SetFocus(List);
    const ::Window Shown = Focused(Top);
    ASSERT_NE(Shown, 0u) << "the dialog did not get the X input focus";
    int Step = 0;
    for (const ListStep &S : C.Steps) {
      ++Step;
      if (S.Held)
        Type(S.Sym, {S.Held});
      else
        Type(S.Sym);
      int Caret = -1;
      PumpUntil([&] {
        std::optional<gdi::Surface> Now = Picture(Shown);
        Caret = Now ? CaretShown(*Now, Top, List) : -1;
        return Caret == S.Caret && SelectedLines(List) == S.Selected;
      });
      EXPECT_EQ(Caret, S.Caret) << "the caret after key " << Step;
      EXPECT_EQ(SelectedLines(List), S.Selected) << "the lines selected after key " << Step;
    }
    DestroyWindow(Top);
  }
}

// ---- Mnemonics -------------------------------------------------------------

// Where two pictures of the same window differ within Area: the rows and
// the pixels. An underline under one letter is one row of a few pixels.
struct Difference {
  int Rows = 0;
  int Pixels = 0;
};
Difference DifferenceIn(const gdi::Surface &A, const gdi::Surface &B, const RECT &Area) {
  Difference D;
  for (int Y = Area.top; Y < Area.bottom; ++Y) {
    int InRow = 0;
    for (int X = Area.left; X < Area.right; ++X)
      InRow += A.Pixel(X, Y) != B.Pixel(X, Y);
    D.Rows += InRow > 0;
    D.Pixels += InRow;
  }
  return D;
}

// Area of Control in the picture of the top-level window Top.
RECT AreaOf(HWND Top, HWND Control) {
  RECT Window, Item;
  GetWindowRect(Top, &Window);
  GetWindowRect(Control, &Item);
  return {Item.left - Window.left, Item.top - Window.top, Item.right - Window.left,
          Item.bottom - Window.top};
}

// With Alt held on the keyboard, a label and a button show their "&" letter
// underlined: their pictures differ from those of the same texts without
// "&" by one short row under the letter.
TEST_F(X11Keys, LabelsAndButtonsShowTheirMnemonicUnderlined) {
  constexpr int IdLabel = 301, IdButton = 302;
  const HWND Top = OpenDialog(KeysDialog(
      "Mnemonics", 100, 50,
      {DialogItem(IdLabel, "Static", "&Name:", 0, 6, 6, 60, 9),
       DialogItem(IdButton, "Button", "&Apply", BS_PUSHBUTTON | WS_TABSTOP, 6, 24, 50, 14)}));
  const ::Window Shown = Focused(Top);
  ASSERT_NE(Shown, 0u);
  XTestFakeKeyEvent(m_peer, XKeysymToKeycode(m_peer, XK_Alt_L), True, CurrentTime);
  XSync(m_peer, False);
  Settle();
  const std::optional<gdi::Surface> Marked = Picture(Shown);
  XTestFakeKeyEvent(m_peer, XKeysymToKeycode(m_peer, XK_Alt_L), False, CurrentTime);
  XSync(m_peer, False);
  SetDlgItemText(Top, IdLabel, "Name:");
  SetDlgItemText(Top, IdButton, "Apply");
  const std::optional<gdi::Surface> Plain = Picture(Shown);
  ASSERT_TRUE(Marked && Plain);
  for (int Id : {IdLabel, IdButton}) {
    const Difference D = DifferenceIn(*Marked, *Plain, AreaOf(Top, GetDlgItem(Top, Id)));
    EXPECT_EQ(D.Rows, 1) << "control " << Id;
    EXPECT_GE(D.Pixels, 3) << "control " << Id;
  }
}

LRESULT FrameProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  return DefWindowProc(Window, Message, WParam, LParam);
}

// A menu title and a menu item show their "&" letter underlined: the menu
// bar and the menu that F10 and Down open, typed on the keyboard, differ
// from those of the same texts without "&" by one short row under the
// letter.
TEST_F(X11Keys, MenuTitlesAndItemsShowTheirMnemonicUnderlined) {
  WNDCLASS Class;
  Class.lpszClassName = "MnemonicFrame";
  Class.lpfnWndProc = FrameProc;
  Class.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  RegisterClass(&Class);
  const HWND Frame = CreateWindowEx(0, "MnemonicFrame", "Mnemonic Frame", WS_OVERLAPPEDWINDOW, 60,
                                    40, 320, 200, nullptr, 0, nullptr, nullptr);
  // Two bars alike but for the "&" of the title and of the item.
  struct Bar {
    HMENU Menu, File;
  };
  std::vector<Bar> Bars;
  for (const char *Title : {"&File", "File"}) {
    Bar B{CreateMenu(), CreatePopupMenu()};
    AppendMenu(B.File, MF_STRING, 100, Title[0] == '&' ? "&New" : "New");
    AppendMenu(B.File, MF_STRING, 101, "Open...");
    AppendMenu(B.Menu, MF_POPUP, B.File.Id, Title);
    Bars.push_back(B);
  }
  SetMenu(Frame, Bars[0].Menu);
  ShowWindow(Frame, SW_SHOW);
  const ::Window Shown = Focused(Frame);
  ASSERT_NE(Shown, 0u);
  // The frame and its menu as F10 and Down show them.
  auto Pictures = [&] {
    std::optional<gdi::Surface> Whole, Popup;
    PushModalHandler([&](HWND) {
      ::Window PopupX = 0;
      PumpUntil([&] {
        for (const displaytest::TopLevel &W : displaytest::TopLevels(m_peer))
          if (W.OverrideRedirect)
            PopupX = W.Id;
        return PopupX != 0;
      });
      Settle();
      Popup = Picture(PopupX);
      Whole = Picture(Shown);
      Type(XK_Escape);
      Type(XK_Escape);
    });
    Type(XK_F10);
    Type(XK_Down);
    PumpUntil([&] { return Popup.has_value(); });
    Settle();
    return std::make_pair(Whole, Popup);
  };
  const auto Marked = Pictures();
  SetMenu(Frame, Bars[1].Menu);
  DrawMenuBar(Frame);
  const auto Plain = Pictures();
  ASSERT_TRUE(Marked.first && Marked.second && Plain.first && Plain.second)
      << "F10 and Down opened no menu";
  RECT Title;
  RECT Window;
  GetWindowRect(Frame, &Window);
  ASSERT_TRUE(GetMenuItemRect(Frame, Bars[1].Menu, 0, &Title));
  const Difference OnBar = DifferenceIn(*Marked.first, *Plain.first,
                                        {Title.left - Window.left, Title.top - Window.top,
                                         Title.right - Window.left, Title.bottom - Window.top});
  EXPECT_EQ(OnBar.Rows, 1) << "the menu title";
  EXPECT_GE(OnBar.Pixels, 3) << "the menu title";
  const Difference InMenu = DifferenceIn(*Marked.second, *Plain.second,
                                         {0, 0, Marked.second->Width(), Marked.second->Height()});
  EXPECT_EQ(InMenu.Rows, 1) << "the menu item";
  EXPECT_GE(InMenu.Pixels, 3) << "the menu item";
  SetMenu(Frame, {});
  for (const Bar &B : Bars)
    DestroyMenu(B.Menu);
  DestroyWindow(Frame);
}

// ---- Property sheets ---------------------------------------------------------

constexpr int IdPageField = 401;

win::HINSTANCE SheetPages() {
  ResourceTable Table;
  for (int Page = 0; Page < 3; ++Page)
    Table.Dialogs[500 + Page] =
        KeysDialog("Page " + std::to_string(Page + 1), 120, 40,
                   {DialogItem(-1, "Static", "&Value:", 0, 6, 8, 30, 9),
                    DialogItem(IdPageField, "Edit", "", WS_BORDER | WS_TABSTOP, 40, 6, 60, 12)});
  return RegisterResources("keys_sheet", std::move(Table));
}

// Control+Tab and Control+Page Down turn to the next page, Control+Shift+
// Tab and Control+Page Up to the one before, going round from the last page
// to the first and back; the new page has the keyboard, so typing goes into
// its field.
TEST_F(X11Keys, ControlTabAndThePageKeysTurnTheSheetsPages) {
  const win::HINSTANCE Module = SheetPages();
  afx::CPropertyPage First(500, Module), Second(501, Module), Third(502, Module);
  afx::CPropertySheet Sheet("Keys Sheet");
  for (afx::CPropertyPage *Page : {&First, &Second, &Third})
    Sheet.AddPage(Page);
  ASSERT_TRUE(Sheet.Create());
  const ::Window Shown = Focused(Sheet.m_hWnd);
  ASSERT_NE(Shown, 0u);
  struct Turn {
    KeySym Sym;
    bool Shift;
    int Page;
  };
  int Step = 0;
  for (const Turn &T : {Turn{XK_Tab, false, 1}, Turn{XK_Next, false, 2}, Turn{XK_Tab, false, 0},
                        Turn{XK_Tab, true, 2}, Turn{XK_Prior, false, 1}}) {
    ++Step;
    if (T.Shift)
      Type(T.Sym, {XK_Control_L, XK_Shift_L});
    else
      Type(T.Sym, {XK_Control_L});
    EXPECT_TRUE(PumpUntil([&] { return Sheet.GetActiveIndex() == T.Page; }))
        << "key " << Step << " left page " << Sheet.GetActiveIndex() + 1 << " up, not page "
        << T.Page + 1;
  }
  Type(XK_7);
  EXPECT_TRUE(PumpUntil([&] {
    return GetWindowTextString(GetDlgItem(Second.m_hWnd, IdPageField)) == "7";
  })) << "the page turned to has not the keyboard";
  Sheet.DestroyWindow();
}

// ---- Owned windows -----------------------------------------------------------

constexpr int IdOwnerField = 601;

LRESULT OwnerFrameProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  return DefWindowProc(Window, Message, WParam, LParam);
}

// A dialog opened from another, itself owned by the main window, closes:
// its owner is active again and keys typed on the keyboard reach its field,
// however the second went.
TEST_F(X11Keys, ClosingAnOwnedDialogGivesItsOwnerTheKeyboard) {
  WNDCLASS Class;
  Class.lpszClassName = "KeysOwnerFrame";
  Class.lpfnWndProc = OwnerFrameProc;
  Class.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  RegisterClass(&Class);
  const HWND Main = CreateWindowEx(0, "KeysOwnerFrame", "Keys Main", WS_OVERLAPPEDWINDOW, 0, 0, 900,
                                   700, nullptr, 0, nullptr, nullptr);
  ShowWindow(Main, SW_SHOW);
  ASSERT_NE(Focused(Main), 0u);
  const DialogTemplate FirstTemplate =
      KeysDialog("First", 120, 40,
                 {DialogItem(-1, "Static", "&Value:", 0, 6, 8, 30, 9),
                  DialogItem(IdOwnerField, "Edit", "", WS_BORDER | WS_TABSTOP, 40, 6, 60, 12)});
  DialogTemplate SecondTemplate = FirstTemplate;
  SecondTemplate.Caption = "Second";
  enum class Close { Destroy, HideThenDestroy, DestroyWhileLocked, Escape };
  struct Case {
    const char *Name;
    Close How;
  };
  for (const Case &C :
       {Case{"destroyed", Close::Destroy}, Case{"hidden, then destroyed", Close::HideThenDestroy},
        Case{"destroyed while it locks the others", Close::DestroyWhileLocked},
        Case{"modal, closed by Escape", Close::Escape}}) {
    SCOPED_TRACE(C.Name);
    const HWND First = OpenDialog(FirstTemplate, Main);
    ASSERT_NE(Focused(First), 0u);
    if (C.How == Close::Escape) {
      PushModalHandler([&](HWND Second) {
        if (Focused(Second))
          Type(XK_Escape);
        else
          ADD_FAILURE() << "the second dialog did not get the keyboard";
        if (!PumpUntil([&] { return !g_ended.empty() && g_ended.back() == Second; }))
          EndDialog(Second, IDCANCEL); // unwinds the test's loop
      });
      DialogBoxIndirectParam(nullptr, &SecondTemplate, First, PlainProc, 0);
    } else {
      const HWND Second = OpenDialog(SecondTemplate, First);
      ASSERT_NE(Focused(Second), 0u);
      const bool Locked = C.How == Close::DestroyWhileLocked;
      if (Locked) {
        EnableWindow(Main, false);
        EnableWindow(First, false);
      }
      if (C.How == Close::HideThenDestroy) {
        ShowWindow(Second, SW_HIDE);
        Settle();
      }
      DestroyWindow(Second);
      if (Locked) {
        EnableWindow(Main, true);
        EnableWindow(First, true);
      }
    }
    Settle();
    Type(XK_k);
    EXPECT_TRUE(PumpUntil([&] {
      return GetWindowTextString(GetDlgItem(First, IdOwnerField)) == "k";
    })) << "a key typed went elsewhere";
    EXPECT_EQ(GetActiveWindow(), First);
    DestroyWindow(First);
    Settle();
  }
  DestroyWindow(Main);
}

// An input mark sent after keys typed is answered only once those keys
// have been handled: it stays unanswered while their messages wait in the
// queue; once the loop has taken them all and would
// wait, the field holds what they typed and the mark is answered, in the
// window's property for another program and to this one.
TEST_F(X11Keys, AnInputMarkIsAnsweredOnceTheKeysBeforeItAreHandled) {
  constexpr int IdField = 701;
  const HWND Top = OpenDialog(
      KeysDialog("Marks", 100, 30,
                 {DialogItem(IdField, "Edit", "", WS_BORDER | WS_TABSTOP, 6, 6, 80, 12)}));
  const ::Window Shown = Focused(Top);
  ASSERT_NE(Shown, 0u);
  SetFocus(GetDlgItem(Top, IdField));
  PumpPending();
  for (KeySym Sym : {XK_a, XK_b, XK_c})
    Type(Sym);
  const uint32_t Mark = displaytest::NextInputMark();
  displaytest::SendInputMark(m_peer, Shown, Mark);
  // The keys read, nothing handled: the first key waits.
  MSG Next;
  ASSERT_TRUE(PumpUntilQueued(&Next)) << "the keys did not arrive";
  EXPECT_EQ(Next.message, WM_KEYDOWN);
  EXPECT_NE(display::ActivePresenter().HandledInputMark(), Mark);
  EXPECT_NE(displaytest::AnsweredInputMark(m_peer, Shown), Mark);
  EXPECT_EQ(GetWindowTextString(GetDlgItem(Top, IdField)), "");
  // Handled: the text is there when the answer is.
  ASSERT_TRUE(PumpUntilAnswered(Mark));
  EXPECT_EQ(GetWindowTextString(GetDlgItem(Top, IdField)), "abc");
  XSync(m_peer, False);
  EXPECT_EQ(displaytest::AnsweredInputMark(m_peer, Shown), Mark);
  DestroyWindow(Top);
}

} // namespace keys_test
} // namespace
