// The X11 display back end under a private Xvfb: a dialog shows as an X
// window with its caption and the same pixels as headless, clicks, typed
// text and the close button reach it, and a start without any display
// fails with a message.
// GoogleTest before Xlib, whose macros (None, Status) clash with its names.
#include <gtest/gtest.h>

#include "platform/tests/display/XPeer.h"

#include "platform/display/Presenter.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Win.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace win;

constexpr int IdField = 101;
constexpr int IdApply = 102;

DialogTemplate SampleDialog() {
  DialogTemplate T;
  T.Caption = "Sample Entry";
  T.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
  T.X = 10;
  T.Y = 10;
  T.Cx = 160;
  T.Cy = 60;
  T.FontFace = "MS Sans Serif";
  T.PointSize = 8;
  T.Items = {
      DialogItem(-1, "Static", "&Name:", 0, 7, 9, 30, 8),
      DialogItem(IdField, "Edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 40, 7, 110, 12),
      DialogItem(IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 46, 38, 50, 14),
      DialogItem(IdApply, "Button", "&Apply", BS_PUSHBUTTON | WS_TABSTOP, 100, 38, 50, 14),
  };
  return T;
}

// What the sample dialog's procedure saw.
struct Seen {
  std::vector<int> Commands; // buttons clicked
  std::vector<WPARAM> SysCommands;
};
Seen g_seen;

intptr_t SampleProc(HWND, UINT Message, WPARAM WParam, LPARAM) {
  if (Message == WM_COMMAND && HIWORD(WParam) == BN_CLICKED)
    g_seen.Commands.push_back(LOWORD(WParam));
  if (Message == WM_SYSCOMMAND)
    g_seen.SysCommands.push_back(WParam);
  return Message == WM_INITDIALOG;
}

class X11Display : public ::testing::Test {
protected:
  static void SetUpTestSuite() { s_server = std::make_unique<displaytest::XvfbServer>(); }
  static void TearDownTestSuite() { s_server.reset(); }

  void SetUp() override {
    if (!s_server->Running())
      GTEST_SKIP() << "no X server for the display tests: " << s_server->Why();
    setenv("DISPLAY", s_server->Name().c_str(), 1);
    unsetenv("PLATFORM_DISPLAY");
    ResetWindowSystem();
    g_seen = {};
    std::string Error;
    ASSERT_TRUE(ChooseInteractiveRunMode(&Error)) << Error;
    ASSERT_EQ(GetRunMode(), RunMode::Display);
    m_peer = XOpenDisplay(s_server->Name().c_str());
    ASSERT_NE(m_peer, nullptr);
  }

  void TearDown() override {
    ResetWindowSystem();
    SetRunMode(RunMode::Headless);
    if (m_peer)
      XCloseDisplay(m_peer);
  }

  HWND OpenSample() {
    DialogTemplate T = SampleDialog();
    HWND Dialog = CreateDialogIndirectParam(nullptr, &T, nullptr, SampleProc, 0);
    ShowWindow(Dialog, SW_SHOW);
    PumpPending();
    return Dialog;
  }

  // Pumps, waiting for input in between, until Done answers TRUE or two
  // seconds pass.
  static bool PumpUntil(const std::function<bool()> &Done) {
    for (int Round = 0; Round < 100; ++Round) {
      PumpPending();
      if (Done())
        return true;
      display::ActivePresenter().WaitForInput(20);
    }
    return false;
  }

  // The mapped top-level X window of that name, as another client sees it.
  ::Window FindXWindow(const std::string &Name) {
    ::Window Found = 0;
    PumpUntil([&] { return (Found = displaytest::WindowTitled(m_peer, Name)) != 0; });
    return Found;
  }

  void SendClick(::Window Target, HWND Control) {
    RECT Window, Item;
    GetWindowRect(GetAncestorTopLevel(Control), &Window);
    GetWindowRect(Control, &Item);
    SendClickAt(Target, Window, Item);
  }

  // A click in the middle of Item (screen pixels) on the X window that
  // shows the platform window at Window.
  void SendClickAt(::Window Target, const RECT &Window, const RECT &Item) {
    int X = (Item.left + Item.right) / 2 - Window.left;
    int Y = (Item.top + Item.bottom) / 2 - Window.top;
    for (int Type : {ButtonPress, ButtonRelease}) {
      XEvent Event{};
      XButtonEvent &B = Event.xbutton;
      B.type = Type;
      B.display = m_peer;
      B.window = Target;
      B.root = DefaultRootWindow(m_peer);
      B.time = Type == ButtonPress ? (m_time += 1000) : m_time + 1; // presses 1 s apart
      B.x = X;
      B.y = Y;
      B.x_root = Window.left + X;
      B.y_root = Window.top + Y;
      B.state = Type == ButtonRelease ? Button1Mask : 0;
      B.button = Button1;
      B.same_screen = True;
      XSendEvent(m_peer, Target, True, Type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
                 &Event);
    }
    XSync(m_peer, False);
  }

  void SendKey(::Window Target, KeySym Sym, unsigned State) {
    displaytest::SendKey(m_peer, Target, Sym, State, m_time += 20);
  }

  static std::unique_ptr<displaytest::XvfbServer> s_server;
  Display *m_peer = nullptr;
  Time m_time = 1000;
};

std::unique_ptr<displaytest::XvfbServer> X11Display::s_server;

TEST_F(X11Display, DialogShowsAsXWindowWithItsCaptionAndPlace) {
  HWND Dialog = OpenSample();
  ::Window Shown = FindXWindow("Sample Entry");
  ASSERT_NE(Shown, 0u) << "no X window named \"Sample Entry\"";
  XWindowAttributes Attributes;
  XGetWindowAttributes(m_peer, Shown, &Attributes);
  RECT R;
  GetWindowRect(Dialog, &R);
  EXPECT_EQ(Attributes.width, R.right - R.left);
  EXPECT_EQ(Attributes.height, R.bottom - R.top);

  // Hidden and destroyed with the platform window (the server takes our
  // requests in its own time).
  auto MapState = [&] {
    XWindowAttributes Now{};
    return XGetWindowAttributes(m_peer, Shown, &Now) ? Now.map_state : -1;
  };
  ShowWindow(Dialog, SW_HIDE);
  EXPECT_TRUE(PumpUntil([&] { return MapState() == IsUnmapped; }));
  DestroyWindow(Dialog);
  EXPECT_TRUE(PumpUntil([&] { return MapState() == -1; }));
}

TEST_F(X11Display, ClickAndTypedTextReachTheDialog) {
  HWND Dialog = OpenSample();
  ::Window Shown = FindXWindow("Sample Entry");
  ASSERT_NE(Shown, 0u);

  SendClick(Shown, GetDlgItem(Dialog, IdField));
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == GetDlgItem(Dialog, IdField); }));
  SendKey(Shown, XK_a, ShiftMask);
  SendKey(Shown, XK_b, 0);
  SendKey(Shown, XK_2, 0);
  SendKey(Shown, XK_period, 0);
  EXPECT_TRUE(PumpUntil([&] { return GetWindowTextString(GetDlgItem(Dialog, IdField)) == "Ab2."; }))
      << GetWindowTextString(GetDlgItem(Dialog, IdField));

  SendClick(Shown, GetDlgItem(Dialog, IdApply));
  EXPECT_TRUE(PumpUntil([&] { return g_seen.Commands == std::vector<int>{IdApply}; }));
}

TEST_F(X11Display, CloseButtonOfTheWindowManagerSendsScClose) {
  OpenSample();
  ::Window Shown = FindXWindow("Sample Entry");
  ASSERT_NE(Shown, 0u);
  displaytest::SendClose(m_peer, Shown);
  ASSERT_TRUE(PumpUntil([&] { return !g_seen.SysCommands.empty(); }));
  EXPECT_EQ(g_seen.SysCommands, std::vector<WPARAM>{SC_CLOSE});
  // The dialog takes the close as Cancel.
  EXPECT_EQ(g_seen.Commands, std::vector<int>{IDCANCEL});
}

TEST_F(X11Display, ScreenPixelsEqualTheHeadlessSurface) {
  SetRunMode(RunMode::Headless);
  HWND Headless = OpenSample();
  gdi::Surface Expected = *GetWindowSurface(Headless);
  DestroyWindow(Headless);

  std::string Error;
  ASSERT_TRUE(ChooseInteractiveRunMode(&Error)) << Error;
  HWND Dialog = OpenSample();
  ::Window Shown = FindXWindow("Sample Entry");
  ASSERT_NE(Shown, 0u);
  PumpPending();
  const std::optional<gdi::Surface> Shows = displaytest::WindowPicture(m_peer, Shown);
  ASSERT_TRUE(Shows.has_value());
  const int Differ = displaytest::Differing(*Shows, Expected);
  EXPECT_EQ(Differ, 0) << "pixels of the X window differ from the headless surface";
  // The dialog drew the same pixels on either display.
  EXPECT_EQ(GetWindowSurface(Dialog)->Pixels(), Expected.Pixels());
}

TEST_F(X11Display, ClipboardTextGoesToOtherProgramsAsUtf8) {
  HWND Dialog = OpenSample();
  ASSERT_TRUE(OpenClipboard(Dialog));
  EmptyClipboard();
  const char Text[] = "caf\xE9";
  SetClipboardData(CF_TEXT, Text, sizeof Text);
  CloseClipboard();

  Atom Clipboard = XInternAtom(m_peer, "CLIPBOARD", False);
  Atom Utf8 = XInternAtom(m_peer, "UTF8_STRING", False);
  Atom Into = XInternAtom(m_peer, "TEST_PASTE", False);
  ::Window Asker = XCreateSimpleWindow(m_peer, DefaultRootWindow(m_peer), 0, 0, 1, 1, 0, 0, 0);
  XConvertSelection(m_peer, Clipboard, Utf8, Into, Asker, CurrentTime);
  XSync(m_peer, False);
  XEvent Event;
  ASSERT_TRUE(PumpUntil(
      [&] { return XCheckTypedWindowEvent(m_peer, Asker, SelectionNotify, &Event) == True; }));
  ASSERT_NE(Event.xselection.property, static_cast<Atom>(None));
  Atom Type;
  int Format;
  unsigned long Count, After;
  unsigned char *Data = nullptr;
  XGetWindowProperty(m_peer, Asker, Into, 0, 1024, True, AnyPropertyType, &Type, &Format, &Count,
                     &After, &Data);
  ASSERT_NE(Data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(Data), Count), "caf\xC3\xA9");
  XFree(Data);
  XDestroyWindow(m_peer, Asker);
}

// Text another program put on the CLIPBOARD selection is what the
// in-process clipboard holds when it is opened.
TEST_F(X11Display, ClipboardTakesTextAnotherProgramOffers) {
  HWND Dialog = OpenSample();
  Display *Other = XOpenDisplay(s_server->Name().c_str());
  ASSERT_NE(Other, nullptr);
  Atom Clipboard = XInternAtom(Other, "CLIPBOARD", False);
  Atom Utf8 = XInternAtom(Other, "UTF8_STRING", False);
  ::Window Owner = XCreateSimpleWindow(Other, DefaultRootWindow(Other), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(Other, Clipboard, Owner, CurrentTime);
  XSync(Other, False);
  // The other program answers one request, in its own thread.
  std::thread Answer([&] {
    XEvent Event;
    for (int Try = 0; Try < 200; ++Try) {
      if (XCheckTypedWindowEvent(Other, Owner, SelectionRequest, &Event)) {
        const XSelectionRequestEvent &R = Event.xselectionrequest;
        const char Text[] = "na\xC3\xAFve";
        XChangeProperty(Other, R.requestor, R.property, Utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(Text), sizeof Text - 1);
        XEvent Reply{};
        Reply.xselection.type = SelectionNotify;
        Reply.xselection.requestor = R.requestor;
        Reply.xselection.selection = R.selection;
        Reply.xselection.target = R.target;
        Reply.xselection.property = R.property;
        Reply.xselection.time = R.time;
        XSendEvent(Other, R.requestor, False, 0, &Reply);
        XSync(Other, False);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  ASSERT_TRUE(OpenClipboard(Dialog));
  std::optional<std::string> Text = GetClipboardData(CF_TEXT);
  CloseClipboard();
  Answer.join();
  XCloseDisplay(Other);
  ASSERT_TRUE(Text);
  EXPECT_EQ(*Text, "na\xEFve"); // Windows-1252
}

std::vector<UINT> g_frameCommands;

LRESULT FrameProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_COMMAND)
    g_frameCommands.push_back(LOWORD(WParam));
  return DefWindowProc(Window, Message, WParam, LParam);
}

// The viewable top-level X window at the platform window's place: pop-up
// menus have no name to find them by.
::Window XWindowAt(Display *Peer, HWND Shown) {
  RECT R;
  GetWindowRect(Shown, &R);
  for (int Try = 0; Try < 100; ++Try) {
    ::Window Root, Parent, *Children = nullptr, Found = 0;
    unsigned Count = 0;
    XQueryTree(Peer, DefaultRootWindow(Peer), &Root, &Parent, &Children, &Count);
    for (unsigned I = 0; I < Count && !Found; ++I) {
      XWindowAttributes A;
      if (XGetWindowAttributes(Peer, Children[I], &A) && A.map_state == IsViewable &&
          A.x == R.left && A.y == R.top && A.width == R.right - R.left &&
          A.height == R.bottom - R.top)
        Found = Children[I];
    }
    if (Children)
      XFree(Children);
    if (Found)
      return Found;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

TEST_F(X11Display, MenuBarCommandChosenWithTheMouseAndTheKeyboard) {
  WNDCLASS Class;
  Class.lpszClassName = "MenuFrame";
  Class.lpfnWndProc = FrameProc;
  Class.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  RegisterClass(&Class);
  g_frameCommands.clear();
  HWND Frame = CreateWindowEx(0, "MenuFrame", "Menu Frame", WS_OVERLAPPEDWINDOW, 60, 40, 320, 200,
                              nullptr, 0, nullptr, nullptr);
  HMENU Bar = CreateMenu(), File = CreatePopupMenu();
  AppendMenu(File, MF_STRING, 100, "&New");
  AppendMenu(File, MF_STRING, 101, "&Open...");
  AppendMenu(Bar, MF_POPUP, File.Id, "&File");
  SetMenu(Frame, Bar);
  ShowWindow(Frame, SW_SHOW);
  PumpPending();
  ::Window Shown = FindXWindow("Menu Frame");
  ASSERT_NE(Shown, 0u);

  PushModalHandler([&](HWND) {
    HWND Popup = MenuWindowOf(File);
    ASSERT_TRUE(Popup);
    ::Window PopupX = XWindowAt(m_peer, Popup);
    ASSERT_NE(PopupX, 0u) << "the pop-up menu is not on the screen";
    RECT PopupRect, Open;
    GetWindowRect(Popup, &PopupRect);
    GetMenuItemRect(Frame, File, 1, &Open);
    SendClickAt(PopupX, PopupRect, Open);
  });
  RECT Window, FileTitle;
  GetWindowRect(Frame, &Window);
  GetMenuItemRect(Frame, Bar, 0, &FileTitle);
  SendClickAt(Shown, Window, FileTitle);
  EXPECT_TRUE(PumpUntil([&] { return !g_frameCommands.empty(); }));
  EXPECT_EQ(g_frameCommands, std::vector<UINT>{101});

  // Alt+F opens the menu on its first item; Down and Enter choose the next.
  g_frameCommands.clear();
  PushModalHandler([&](HWND) {
    ::Window PopupX = XWindowAt(m_peer, MenuWindowOf(File));
    ASSERT_NE(PopupX, 0u);
    SendKey(PopupX, XK_Down, 0);
    SendKey(PopupX, XK_Return, 0);
  });
  SendKey(Shown, XK_f, Mod1Mask);
  EXPECT_TRUE(PumpUntil([&] { return !g_frameCommands.empty(); }));
  EXPECT_EQ(g_frameCommands, std::vector<UINT>{101});
}

std::vector<UINT> g_buttons;

LRESULT ClickProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_LBUTTONDOWN || Message == WM_LBUTTONDBLCLK)
    g_buttons.push_back(Message);
  return DefWindowProc(Window, Message, WParam, LParam);
}

// Two presses are a double click within the profile's 500 ms and 4 x 4
// pixels, and only for a class that asks for double clicks.
TEST_F(X11Display, DoubleClicksFollowTheProfileAndTheClass) {
  struct Case {
    UINT ClassStyle;
    Time Apart;
    int Moved;
    std::vector<UINT> Seen;
  };
  const Case Cases[] = {
      {CS_DBLCLKS, 300, 1, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
      {CS_DBLCLKS, 600, 0, {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
      {CS_DBLCLKS, 100, 5, {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
      {0, 100, 0, {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
  };
  int Made = 0;
  for (const Case &C : Cases) {
    std::string Name = "Clicks" + std::to_string(Made++);
    WNDCLASS Class;
    Class.lpszClassName = Name.c_str();
    Class.lpfnWndProc = ClickProc;
    Class.style = C.ClassStyle;
    RegisterClass(&Class);
    HWND Target = CreateWindowEx(0, Name.c_str(), Name.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 30, 30, 200, 100, nullptr, 0, nullptr, nullptr);
    ::Window Shown = FindXWindow(Name);
    ASSERT_NE(Shown, 0u);
    g_buttons.clear();
    RECT Window;
    GetWindowRect(Target, &Window);
    RECT Spot{Window.left + 50, Window.top + 50, Window.left + 51, Window.top + 51};
    SendClickAt(Shown, Window, Spot);
    m_time += C.Apart - 1000; // SendClickAt presses 1000 ms after the last
    RECT Next{Spot.left + C.Moved, Spot.top, Spot.right + C.Moved, Spot.bottom};
    SendClickAt(Shown, Window, Next);
    EXPECT_TRUE(PumpUntil([&] { return g_buttons.size() == 2; }));
    EXPECT_EQ(g_buttons, C.Seen) << Name;
    DestroyWindow(Target);
  }
}

} // namespace
