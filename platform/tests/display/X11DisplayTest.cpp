// The X11 display back end under a private Xvfb: a dialog shows as an X
// window with its caption and the same pixels as headless, clicks, typed
// text and the close button reach it, and a start without any display
// fails with a message. A drop-down list's entries are picked by a click
// and by a drag, and by clicks of the pointer on a list that scrolls and
// on one that drops above its field at the bottom of the screen; a double
// click on one does not reach the control under the list; Up and Down step
// through an editable combo box's list;
// Escape goes to the dialog in front of another; dialogs and message boxes
// open over their owner, within the screen. Edit fields copy, cut and
// paste through the X clipboard, and a picture on it reaches another
// program as PNG. Clicks on submenus and submenus of them pick the item
// under the pointer, also at the screen's right edge. A modal dialog holds
// its owner's menus and input; after a second one over the same owner
// closes, keys go to the first; a palette stays above its owner; a focus
// report older than the platform's last move of the keyboard takes nothing
// back; the release of a pointer press that closed a panel does not reach
// the window behind it. A look at the queue compares and puts only what
// was drawn since. GoogleTest before Xlib, whose macros (None, Status)
// clash with its names.
#include <gtest/gtest.h>

#include "platform/tests/display/XPeer.h"

#include "platform/display/Presenter.h"
#include "platform/gdi/Gdi.h"
#include "platform/os/Os.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Menu.h"
#include "platform/win/Win.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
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
  std::vector<std::string> FieldAtCommands; // the field's text at each click
};
Seen g_seen;

intptr_t SampleProc(HWND Dialog, UINT Message, WPARAM WParam, LPARAM) {
  if (Message == WM_COMMAND && HIWORD(WParam) == BN_CLICKED) {
    g_seen.Commands.push_back(LOWORD(WParam));
    g_seen.FieldAtCommands.push_back(GetWindowTextString(GetDlgItem(Dialog, IdField)));
  }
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

  // Whether the menu's pop-up shows on the server now: the top-level
  // window the server finds at its middle stands at its place.
  bool MenuOnScreen(HMENU Menu) {
    HWND Popup = MenuWindowOf(Menu);
    if (!Popup)
      return false;
    RECT R;
    GetWindowRect(Popup, &R);
    const ::Window Root = DefaultRootWindow(m_peer);
    ::Window Under = 0;
    int X = 0, Y = 0;
    XTranslateCoordinates(m_peer, Root, Root, (R.left + R.right) / 2, (R.top + R.bottom) / 2, &X,
                          &Y, &Under);
    XWindowAttributes A{};
    return Under && XGetWindowAttributes(m_peer, Under, &A) && A.x == R.left && A.y == R.top;
  }

  // A click of the pointer itself in the middle of item Index of Menu, open
  // on Owner's bar or in its pop-up.
  bool ClickMenuItem(HWND Owner, HMENU Menu, int Index) {
    RECT Item{};
    if (!GetMenuItemRect(Owner, Menu, static_cast<UINT>(Index), &Item))
      return false;
    return displaytest::RealClick(m_peer, DefaultRootWindow(m_peer), (Item.left + Item.right) / 2,
                                  (Item.top + Item.bottom) / 2);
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
  // All keys arrive before the program takes the first: each press types
  // its own character, one key with and without Shift too, and Enter
  // comes after the characters typed before it.
  SendKey(Shown, XK_a, 0);
  SendKey(Shown, XK_a, ShiftMask);
  SendKey(Shown, XK_b, ShiftMask);
  SendKey(Shown, XK_b, 0);
  SendKey(Shown, XK_2, 0);
  SendKey(Shown, XK_period, 0);
  SendKey(Shown, XK_Return, 0);
  EXPECT_TRUE(PumpUntil([&] { return g_seen.Commands == std::vector<int>{IDOK}; }));
  EXPECT_EQ(g_seen.FieldAtCommands, std::vector<std::string>{"aABb2."});

  SendClick(Shown, GetDlgItem(Dialog, IdApply));
  EXPECT_TRUE(PumpUntil([&] { return g_seen.Commands == std::vector<int>{IDOK, IdApply}; }));
}

// Shift+Tab typed as one chord, as a keyboard tool types it (Shift down,
// Tab down and up, Shift up, all read before the program takes the Tab),
// moves the focus backwards every time: the Tab counts with the Shift it
// was pressed with, not with the Shift as it is when the Tab is handled.
TEST_F(X11Display, ShiftTabTypedAsOneChordAlwaysMovesBackwards) {
  ASSERT_TRUE(displaytest::CanMovePointer(m_peer)) << "the X server offers no XTEST";
  HWND Dialog = OpenSample();
  ::Window Shown = FindXWindow("Sample Entry");
  ASSERT_NE(Shown, 0u);
  ASSERT_TRUE(PumpUntil([&] { return displaytest::FocusedWindow(m_peer) == Shown; }));
  const HWND Field = GetDlgItem(Dialog, IdField), Ok = GetDlgItem(Dialog, IDOK),
             Apply = GetDlgItem(Dialog, IdApply);
  SetFocus(Apply);
  int Step = 0;
  for (HWND Expected : {Ok, Field, Apply, Ok}) {
    displaytest::RealKey(m_peer, XK_Tab, {XK_Shift_L});
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == Expected; }))
        << "Shift+Tab " << ++Step << " went elsewhere";
  }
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

// Long operations look at the queue thousands of times a second: a look
// shows what was drawn since the last one, and when nothing was it compares
// no pixels and puts none. A drawing is compared and put once, and shows.
// Their polls present on a clock.
TEST_F(X11Display, ALookAtTheQueueComparesOnlyWindowsDrawnOnSince) {
  HWND Dialog = OpenSample();
  ::Window Shown = FindXWindow("Sample Entry");
  ASSERT_NE(Shown, 0u);
  PumpPending();
  display::Presenter &Screen = display::ActivePresenter();
  auto peek = [](int Times) {
    MSG M;
    for (int I = 0; I < Times; ++I)
      PeekMessage(&M, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE);
  };
  const display::Presenter::PresentWork Before = Screen.Work();
  peek(500);
  const display::Presenter::PresentWork Idle = Screen.Work();
  EXPECT_EQ(Idle.Presents - Before.Presents, 500u);
  EXPECT_EQ(Idle.Compared - Before.Compared, 0u);
  EXPECT_EQ(Idle.Put - Before.Put, 0u);

  const gdi::COLORREF Red = gdi::RGB(255, 0, 0);
  HDC Dc = GetDC(Dialog);
  for (int X = 2; X < 6; ++X)
    gdi::SetPixel(Dc, X, 3, Red);
  ReleaseDC(Dialog, Dc);
  peek(500);
  const display::Presenter::PresentWork Drawn = Screen.Work();
  EXPECT_EQ(Drawn.Compared - Idle.Compared, 1u);
  EXPECT_EQ(Drawn.Put - Idle.Put, 1u);
  XSync(m_peer, False);
  const std::optional<gdi::Surface> Shows = displaytest::WindowPicture(m_peer, Shown);
  ASSERT_TRUE(Shows.has_value());
  EXPECT_EQ(displaytest::PixelsOf(*Shows, Red), 4);

  // The polls of long work present once in 20 ms (of the platform clock),
  // however often they come, and what was drawn in between then shows.
  os::UseManualClock(true);
  const UINT Kinds[] = {WM_LBUTTONDOWN, WM_KEYDOWN};
  auto poll = [&](int Times) {
    MSG M;
    for (int I = 0; I < Times; ++I)
      PeekMessageOfKinds(&M, nullptr, Kinds, PM_REMOVE);
  };
  const display::Presenter::PresentWork Polled = Screen.Work();
  Dc = GetDC(Dialog);
  gdi::SetPixel(Dc, 2, 4, Red);
  ReleaseDC(Dialog, Dc);
  poll(500);
  os::AdvanceClock(20);
  poll(500);
  const display::Presenter::PresentWork Clocked = Screen.Work();
  os::UseManualClock(false);
  EXPECT_LE(Clocked.Presents - Polled.Presents, 2u);
  EXPECT_GE(Clocked.Presents - Polled.Presents, 1u);
  EXPECT_EQ(Clocked.Compared - Polled.Compared, 1u);
  XSync(m_peer, False);
  const std::optional<gdi::Surface> Later = displaytest::WindowPicture(m_peer, Shown);
  ASSERT_TRUE(Later.has_value());
  EXPECT_EQ(displaytest::PixelsOf(*Later, Red), 5);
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

// The pointer itself, through the server, on menus that stand over one
// another: a submenu beside its parent's rows, and a submenu of it; at the
// screen's right edge they open at the left, off the parent's rows. Each
// click acts on the item under the pointer in the topmost menu there, with
// the parent opened by a click on the bar and by Alt and its letter; a
// click on the parent's own item while the submenu is open acts on that
// item, and a click outside every menu closes them with nothing chosen.
TEST_F(X11Display, PointerClicksLandInTheTopmostOfStackedMenus) {
  ASSERT_TRUE(displaytest::CanMovePointer(m_peer)) << "the X server offers no XTEST";
  WNDCLASS Class;
  Class.lpszClassName = "StackFrame";
  Class.lpfnWndProc = FrameProc;
  Class.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  RegisterClass(&Class);
  HWND Frame = CreateWindowEx(0, "StackFrame", "Stacked Menus", WS_OVERLAPPEDWINDOW, 40, 40, 300,
                              420, nullptr, 0, nullptr, nullptr);
  HMENU Bar = CreateMenu(), Inputs = CreatePopupMenu(), Bounds = CreatePopupMenu(),
        Seasons = CreatePopupMenu();
  AppendMenu(Inputs, MF_STRING, 200, "&Grid...\tCtrl+G");
  AppendMenu(Inputs, MF_POPUP, Bounds.Id, "&Boundary conditions...");
  AppendMenu(Inputs, MF_STRING, 201, "Regional &flow parameters...\tCtrl+F");
  AppendMenu(Inputs, MF_SEPARATOR, 0, nullptr);
  AppendMenu(Inputs, MF_STRING, 202, "&Head convergence criterion...");
  AppendMenu(Inputs, MF_STRING, 203, "&Lakes...");
  AppendMenu(Bounds, MF_STRING, 300, "&No flow...");
  AppendMenu(Bounds, MF_STRING, 301, "&Rivers...");
  AppendMenu(Bounds, MF_POPUP, Seasons.Id, "&Seasons");
  AppendMenu(Bounds, MF_STRING, 302, "R&echarge...");
  AppendMenu(Seasons, MF_STRING, 400, "&Wet");
  AppendMenu(Seasons, MF_STRING, 401, "&Dry");
  AppendMenu(Bar, MF_POPUP, Inputs.Id, "Flow &inputs");
  SetMenu(Frame, Bar);
  ShowWindow(Frame, SW_SHOW);
  PumpPending();
  ::Window Shown = FindXWindow("Stacked Menus");
  ASSERT_NE(Shown, 0u);
  const ::Window Root = DefaultRootWindow(m_peer);
  RECT FrameRect;
  GetWindowRect(Frame, &FrameRect);

  struct Pick {
    HMENU Menu; // Bounds, Seasons or Inputs (with Bounds open); none: outside
    int Index;
    std::vector<UINT> Ran;
  };
  const Pick Picks[] = {
      {Bounds, 0, {300}},  {Bounds, 1, {301}}, {Bounds, 3, {302}}, {Seasons, 0, {400}},
      {Seasons, 1, {401}}, {Inputs, 2, {201}}, {Inputs, 4, {202}}, {HMENU(), 0, {}},
  };
  // At the left of the screen the submenus open at the right of their
  // items; at its right edge, where they have no room there, at the left.
  const int ScreenWidth = DisplayWidth(m_peer, DefaultScreen(m_peer));
  for (int Left : {40, ScreenWidth - 300})
    for (bool ByKeys : {false, true}) {
      MoveWindow(Frame, Left, 40, 300, 420, true);
      PumpPending();
      GetWindowRect(Frame, &FrameRect);
      for (const Pick &P : Picks) {
        SCOPED_TRACE("frame at x " + std::to_string(Left) + ", " +
                     std::string(ByKeys ? "opened by keys" : "opened by a click") + ", item " +
                     std::to_string(P.Index) +
                     (P.Menu == Seasons  ? " of the inner submenu"
                      : P.Menu == Bounds ? " of the submenu"
                      : P.Menu == Inputs ? " of the parent"
                                         : " (outside)"));
        g_frameCommands.clear();
        bool Clicked = false;
        PushModalHandler([&](HWND) {
          // The loop goes on when this returns: the last click ends it. A
          // step that fails leaves the menus, so that the loop ends.
          int Step = 0;
          auto Fail = [&] {
            ADD_FAILURE() << "step " << Step << " failed";
            displaytest::RealKey(m_peer, XK_Escape);
          };
          if (!PumpUntil([&] { return MenuOnScreen(Inputs); }))
            return Fail();
          Step = 1;
          if (!ClickMenuItem(Frame, Inputs, 1) || !PumpUntil([&] { return MenuOnScreen(Bounds); }))
            return Fail();
          Step = 2;
          if (P.Menu == Seasons && (!ClickMenuItem(Frame, Bounds, 2) ||
                                    !PumpUntil([&] { return MenuOnScreen(Seasons); })))
            return Fail();
          if (P.Menu)
            ClickMenuItem(Frame, P.Menu, P.Index);
          else
            displaytest::RealClick(m_peer, Root, FrameRect.right - 20, FrameRect.bottom - 20);
          Clicked = true;
        });
        if (ByKeys) {
          displaytest::RealKey(m_peer, XK_i, {XK_Alt_L});
        } else {
          ClickMenuItem(Frame, Bar, 0);
        }
        ASSERT_TRUE(PumpUntil([&] { return Clicked && !MenuWindowOf(Inputs); }))
            << "the menus stayed open";
        if (!P.Ran.empty())
          EXPECT_TRUE(PumpUntil([&] { return !g_frameCommands.empty(); }));
        PumpPending();
        EXPECT_EQ(g_frameCommands, P.Ran);
      }
    }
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

// ---- Drop-down lists, stacked dialogs, placement ----------------------------------

constexpr int IdUnits = 103;
constexpr int IdBehind = 104;
constexpr int IdFactor = 105;

// A drop-down list with a push button right below it, where the dropped
// list covers it, and an editable combo box beside it.
DialogTemplate UnitsDialog() {
  DialogTemplate T;
  T.Caption = "Units";
  T.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
  T.Cx = 160;
  T.Cy = 80;
  T.FontFace = "MS Sans Serif";
  T.PointSize = 8;
  T.Items = {
      DialogItem(IdUnits, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 10, 10, 80,
                 60),
      DialogItem(IdBehind, "Button", "Behind", BS_PUSHBUTTON | WS_TABSTOP, 10, 26, 80, 14),
      DialogItem(IdFactor, "ComboBox", "", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 100, 10, 50, 60),
      DialogItem(IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 100, 60, 50, 14),
  };
  return T;
}

// "id code" of every command the units dialog receives.
std::vector<std::string> g_notes;

intptr_t UnitsProc(HWND, UINT Message, WPARAM WParam, LPARAM) {
  if (Message == WM_COMMAND)
    g_notes.push_back(std::to_string(LOWORD(WParam)) + " " + std::to_string(HIWORD(WParam)));
  return Message == WM_INITDIALOG;
}

class X11DropDown : public X11Display {
protected:
  void SetUp() override {
    X11Display::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    g_notes.clear();
    DialogTemplate T = UnitsDialog();
    m_dialog = CreateDialogIndirectParam(nullptr, &T, nullptr, UnitsProc, 0);
    m_combo = GetDlgItem(m_dialog, IdUnits);
    for (const char *Text : {"Feet", "Meters", "Miles"})
      SendMessage(m_combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text));
    SendMessage(m_combo, CB_SETCURSEL, 0, 0);
    ShowWindow(m_dialog, SW_SHOW);
    m_shown = FindXWindow("Units");
    ASSERT_NE(m_shown, 0u);
  }

  // A button event at the screen point At, sent to the X window Target
  // that shows the platform window at Window: X gives a press to the
  // window under the pointer and, while the button is held, the motion and
  // the release to the window that took the press.
  void SendButton(::Window Target, const RECT &Window, int Type, POINT At, Time When) {
    XEvent Event{};
    if (Type == MotionNotify) {
      XMotionEvent &M = Event.xmotion;
      M.type = MotionNotify, M.display = m_peer, M.window = Target;
      M.root = DefaultRootWindow(m_peer);
      M.x = At.x - Window.left, M.y = At.y - Window.top, M.x_root = At.x, M.y_root = At.y;
      M.state = Button1Mask, M.same_screen = True, M.time = When;
      XSendEvent(m_peer, Target, True, PointerMotionMask, &Event);
    } else {
      XButtonEvent &B = Event.xbutton;
      B.type = Type, B.display = m_peer, B.window = Target, B.root = DefaultRootWindow(m_peer);
      B.x = At.x - Window.left, B.y = At.y - Window.top, B.x_root = At.x, B.y_root = At.y;
      B.state = Type == ButtonRelease ? Button1Mask : 0;
      B.button = Button1, B.same_screen = True, B.time = When;
      XSendEvent(m_peer, Target, True, Type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
                 &Event);
    }
    XSync(m_peer, False);
  }

  // The dropped list's window, once it shows as an X window.
  HWND DroppedList() {
    COMBOBOXINFO Info{};
    PumpUntil([&] { return GetComboBoxInfo(m_combo, &Info) && Info.hwndList; });
    return Info.hwndList;
  }

  // The middle of row Row of the list, in screen pixels.
  static POINT RowOnScreen(HWND List, int Row) {
    RECT R;
    SendMessage(List, LB_GETITEMRECT, static_cast<WPARAM>(Row), reinterpret_cast<LPARAM>(&R));
    POINT At{(R.left + R.right) / 2, (R.top + R.bottom) / 2};
    ClientToScreen(List, &At);
    return At;
  }

  RECT DialogRect() const {
    RECT R;
    GetWindowRect(m_dialog, &R);
    return R;
  }

  void Keep(const std::string &Name, ::Window Shown) {
    std::optional<gdi::Surface> Picture = displaytest::WindowPicture(m_peer, Shown);
    ASSERT_TRUE(Picture.has_value());
    std::string Error;
    EXPECT_TRUE(displaytest::SaveScreenshot(*Picture, Name, &Error)) << Error;
  }

  HWND m_dialog, m_combo;
  ::Window m_shown = 0;
};

// A click on the combo box drops its list as a window of its own; a click
// on an entry there picks it, with the notifications of a pick, and the
// dialog stays active with the focus in the combo box.
TEST_F(X11DropDown, AClickOnAnEntryOfTheDroppedListPicksIt) {
  SendClick(m_shown, m_combo);
  HWND List = DroppedList();
  ASSERT_TRUE(List) << "the click dropped no list";
  ::Window ListX = XWindowAt(m_peer, List);
  ASSERT_NE(ListX, 0u) << "the dropped list is not on the screen";
  Keep("platform-dropdown-1-dropped", ListX);
  RECT ListRect, Row;
  GetWindowRect(List, &ListRect);
  const POINT Miles = RowOnScreen(List, 2);
  Row = {Miles.x, Miles.y, Miles.x + 1, Miles.y + 1};
  g_notes.clear();
  SendClickAt(ListX, ListRect, Row);
  EXPECT_TRUE(PumpUntil([&] { return g_notes.size() >= 3; }));
  EXPECT_EQ(g_notes, (std::vector<std::string>{"103 1", "103 9", "103 8"}));
  EXPECT_EQ(SendMessage(m_combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(GetActiveWindow(), m_dialog);
  EXPECT_EQ(GetFocus(), m_combo);
  PumpPending();
  Keep("platform-dropdown-2-picked", m_shown);
}

// The press that drops the list, dragged onto an entry and released there,
// picks it: X gives the motion and the release to the dialog's window.
TEST_F(X11DropDown, APressDraggedOntoAnEntryAndReleasedPicksIt) {
  RECT Field;
  GetWindowRect(m_combo, &Field);
  const RECT Window = DialogRect();
  const POINT Start{(Field.left + Field.right) / 2, (Field.top + Field.bottom) / 2};
  SendButton(m_shown, Window, ButtonPress, Start, m_time += 1000);
  HWND List = DroppedList();
  ASSERT_TRUE(List) << "the press dropped no list";
  const POINT Meters = RowOnScreen(List, 1);
  g_notes.clear();
  for (int Step = 1; Step <= 4; ++Step)
    SendButton(
        m_shown, Window, MotionNotify,
        {Start.x + (Meters.x - Start.x) * Step / 4, Start.y + (Meters.y - Start.y) * Step / 4},
        m_time += 50);
  SendButton(m_shown, Window, ButtonRelease, Meters, m_time += 50);
  EXPECT_TRUE(PumpUntil([&] { return g_notes.size() >= 3; }));
  EXPECT_EQ(g_notes, (std::vector<std::string>{"103 1", "103 9", "103 8"}));
  EXPECT_EQ(SendMessage(m_combo, CB_GETCURSEL, 0, 0), 1);
}

// A double click on an entry picks it with its first click; its second
// press, after the list has closed, does not reach the button that was
// under the list.
TEST_F(X11DropDown, ADoubleClickOnAnEntryDoesNotReachTheControlBehindTheList) {
  SendClick(m_shown, m_combo);
  HWND List = DroppedList();
  ASSERT_TRUE(List);
  ::Window ListX = XWindowAt(m_peer, List);
  ASSERT_NE(ListX, 0u);
  RECT ListRect, Behind;
  GetWindowRect(List, &ListRect);
  GetWindowRect(GetDlgItem(m_dialog, IdBehind), &Behind);
  // The entry over the button.
  int Row = 0;
  while (Row < 2 && RowOnScreen(List, Row).y < Behind.top + 2)
    ++Row;
  const POINT Over = RowOnScreen(List, Row);
  ASSERT_TRUE(Over.y >= Behind.top && Over.y < Behind.bottom) << "no entry lies over the button";
  const Time First = m_time += 1000;
  SendButton(ListX, ListRect, ButtonPress, Over, First);
  SendButton(ListX, ListRect, ButtonRelease, Over, First + 60);
  EXPECT_TRUE(PumpUntil([&] { return SendMessage(m_combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
  // The second click of the pair lands where the list was.
  g_notes.clear();
  SendButton(m_shown, DialogRect(), ButtonPress, Over, First + 150);
  SendButton(m_shown, DialogRect(), ButtonRelease, Over, First + 210);
  PumpUntil([] { return false; }); // two seconds for anything to arrive
  EXPECT_EQ(SendMessage(m_combo, CB_GETCURSEL, 0, 0), Row);
  for (const std::string &Note : g_notes)
    EXPECT_NE(Note, "104 0") << "the second click pressed the button behind the list";
  EXPECT_EQ(GetFocus(), m_combo);
}

// Clicks of the pointer itself, through the server, on a list of seven
// entries that scrolls, the fourth chosen: dropped by a click on its field
// or on its arrow, the list takes a click on its first shown entry, on the
// one below the chosen entry and on its last shown entry.
TEST_F(X11DropDown, PointerClicksPickEntriesOfAScrolledList) {
  ASSERT_TRUE(displaytest::CanMovePointer(m_peer)) << "the X server offers no XTEST";
  SendMessage(m_combo, CB_RESETCONTENT, 0, 0);
  for (const char *Text : {"V1", "V2", "V3", "V4", "V5", "V6", "V7"})
    SendMessage(m_combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text));
  RECT Field;
  GetWindowRect(m_combo, &Field);
  const RECT Window = DialogRect();
  const int Middle = (Field.left + Field.right) / 2 - Window.left;
  const int Arrow = Field.right - 6 - Window.left;
  const int Y = (Field.top + Field.bottom) / 2 - Window.top;
  enum Which { FirstShown, BelowChosen, LastShown };
  struct Case {
    int DropX;
    Which Entry;
  };
  for (const Case &C : {Case{Middle, FirstShown}, Case{Arrow, BelowChosen}, Case{Arrow, LastShown},
                        Case{Middle, LastShown}}) {
    SCOPED_TRACE("case " + std::to_string(C.Entry) + " dropped at x " + std::to_string(C.DropX));
    SendMessage(m_combo, CB_SETCURSEL, 3, 0);
    PumpPending();
    ASSERT_TRUE(displaytest::RealClick(m_peer, m_shown, C.DropX, Y));
    HWND List = DroppedList();
    ASSERT_TRUE(List) << "the click dropped no list";
    ::Window ListX = 0;
    ASSERT_TRUE(PumpUntil([&] { return (ListX = XWindowAt(m_peer, List)) != 0; }));
    const int Top = static_cast<int>(SendMessage(List, LB_GETTOPINDEX, 0, 0));
    RECT Client;
    GetClientRect(List, &Client);
    const int Shown = Client.bottom / static_cast<int>(SendMessage(List, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_LT(Shown, 7) << "the list does not scroll";
    const int Entry = C.Entry == FirstShown ? Top : C.Entry == BelowChosen ? 4 : Top + Shown - 1;
    POINT At = RowOnScreen(List, Entry);
    RECT ListRect;
    GetWindowRect(List, &ListRect);
    ASSERT_TRUE(displaytest::RealClick(m_peer, ListX, At.x - ListRect.left, At.y - ListRect.top));
    EXPECT_TRUE(PumpUntil([&] { return SendMessage(m_combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }))
        << "the click left the list dropped";
    EXPECT_EQ(SendMessage(m_combo, CB_GETCURSEL, 0, 0), Entry);
    // Presses apart: the next drop is no double click.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
  }
}

// With its field at the bottom of the screen the list drops above the
// field, all of it on the screen, and the pointer picks its last entry; the
// release of the click that dropped it, on the field below, picks nothing.
TEST_F(X11DropDown, AListWithNoRoomBelowItsFieldDropsAboveIt) {
  ASSERT_TRUE(displaytest::CanMovePointer(m_peer)) << "the X server offers no XTEST";
  const int Screen = DisplayHeight(m_peer, DefaultScreen(m_peer));
  // The field's bottom a few pixels above the screen's.
  RECT Window = DialogRect(), Field;
  GetWindowRect(m_combo, &Field);
  const int Top = Screen - 4 - (Field.bottom - Window.top);
  MoveWindow(m_dialog, 100, Top, Window.right - Window.left, Window.bottom - Window.top, true);
  PumpUntil([&] {
    XWindowAttributes A{};
    return XGetWindowAttributes(m_peer, m_shown, &A) && A.y == Top;
  });
  Window = DialogRect();
  GetWindowRect(m_combo, &Field);
  ASSERT_TRUE(displaytest::RealClick(m_peer, m_shown, (Field.left + Field.right) / 2 - Window.left,
                                     (Field.top + Field.bottom) / 2 - Window.top));
  HWND List = DroppedList();
  ASSERT_TRUE(List) << "the click dropped no list";
  ::Window ListX = 0;
  ASSERT_TRUE(PumpUntil([&] { return (ListX = XWindowAt(m_peer, List)) != 0; }));
  RECT ListRect;
  GetWindowRect(List, &ListRect);
  EXPECT_EQ(ListRect.bottom, Field.top) << "the list is not right above its field";
  EXPECT_GE(ListRect.top, 0);
  EXPECT_EQ(SendMessage(m_combo, CB_GETDROPPEDSTATE, 0, 0), 1)
      << "the release of the dropping click closed the list";
  const POINT Miles = RowOnScreen(List, 2);
  g_notes.clear();
  ASSERT_TRUE(
      displaytest::RealClick(m_peer, ListX, Miles.x - ListRect.left, Miles.y - ListRect.top));
  EXPECT_TRUE(PumpUntil([&] { return SendMessage(m_combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }))
      << "the click left the list dropped";
  EXPECT_EQ(SendMessage(m_combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(g_notes, (std::vector<std::string>{"103 1", "103 9", "103 8"}));
}

// The screen's size in the system metrics is that of the X screen the
// windows are shown on (dialogs, menus and drop-down lists are kept on it);
// without a display it is 1280 x 1024.
TEST(X11Screen, TheMetricsGiveTheSizeOfTheXScreen) {
  displaytest::XvfbServer Small("800x600x24");
  if (!Small.Running())
    GTEST_SKIP() << "no X server for the display tests: " << Small.Why();
  setenv("DISPLAY", Small.Name().c_str(), 1);
  unsetenv("PLATFORM_DISPLAY");
  ResetWindowSystem();
  std::string Error;
  ASSERT_TRUE(ChooseInteractiveRunMode(&Error)) << Error;
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
  ResetWindowSystem();
  SetRunMode(RunMode::Headless);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
}

// Alt+Down drops the list of a drop-down list with the focus, as F4 does,
// and Alt+Up closes it again.
TEST_F(X11DropDown, AltDownDropsTheListAsF4Does) {
  SetFocus(m_combo);
  SendKey(m_shown, XK_Down, Mod1Mask);
  EXPECT_TRUE(DroppedList()) << "Alt+Down dropped no list";
  SendKey(m_shown, XK_Up, Mod1Mask);
  COMBOBOXINFO Info{};
  EXPECT_TRUE(PumpUntil([&] { return GetComboBoxInfo(m_combo, &Info) && !Info.hwndList; }))
      << "Alt+Up left the list dropped";
  EXPECT_EQ(SendMessage(m_combo, CB_GETCURSEL, 0, 0), 0);
}

// Up and Down in the field of an editable combo box step through its list
// as on a closed drop-down list: each step is confirmed and the field shows
// the entry.
TEST_F(X11DropDown, UpAndDownInAnEditableFieldStepThroughItsList) {
  const HWND Factor = GetDlgItem(m_dialog, IdFactor), Field = GetDlgItem(Factor, 1001);
  for (const char *Text : {"1", "10", "100"})
    SendMessage(Factor, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text));
  SendMessage(Factor, CB_SETCURSEL, 0, 0);
  SendClick(m_shown, Field);
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == Field; }));
  g_notes.clear();
  SendKey(m_shown, XK_Down, 0);
  SendKey(m_shown, XK_Down, 0);
  EXPECT_TRUE(PumpUntil([&] { return GetWindowTextString(Field) == "100"; }))
      << GetWindowTextString(Field);
  PumpPending();
  Keep("platform-editable-combo-stepped", m_shown);
  SendKey(m_shown, XK_Up, 0);
  EXPECT_TRUE(PumpUntil([&] { return GetWindowTextString(Field) == "10"; }))
      << GetWindowTextString(Field);
  EXPECT_EQ(g_notes,
            (std::vector<std::string>{"105 1", "105 9", "105 1", "105 9", "105 1", "105 9"}));
  EXPECT_EQ(GetFocus(), Field);
}

// Two modal dialogs, one over the other; Escape closes the one in front,
// even when X gives the key to the window behind it (a window manager may
// keep the input focus there), and then the one behind.
std::vector<std::string> g_closed;

intptr_t StackedProc(HWND Dialog, UINT Message, WPARAM WParam, LPARAM) {
  if (Message == WM_COMMAND && (LOWORD(WParam) == IDOK || LOWORD(WParam) == IDCANCEL)) {
    g_closed.push_back(GetWindowTextString(Dialog) + (LOWORD(WParam) == IDOK ? " ok" : " cancel"));
    EndDialog(Dialog, LOWORD(WParam));
    return 1;
  }
  return Message == WM_INITDIALOG;
}

TEST_F(X11Display, EscapeGoesToTheDialogInFrontOfAnother) {
  g_closed.clear();
  DialogTemplate Behind = SampleDialog(), Front = SampleDialog();
  Behind.Caption = "Analysis";
  Front.Caption = "Results";
  Front.Cx = 120;
  ::Window BehindX = 0;
  bool FrontClosed = false, BehindClosed = false;
  auto Closed = [](const std::string &What) {
    return PumpUntil(
        [&] { return std::find(g_closed.begin(), g_closed.end(), What) != g_closed.end(); });
  };
  PushModalHandler([&](HWND BehindDialog) {
    BehindX = FindXWindow("Analysis");
    PushModalHandler([&](HWND FrontDialog) {
      ASSERT_NE(FindXWindow("Results"), 0u);
      SendKey(BehindX, XK_Escape, 0);
      FrontClosed = Closed("Results cancel");
      if (!FrontClosed)
        EndDialog(FrontDialog, 99); // unwinds the test's loops
    });
    DialogBoxIndirectParam(nullptr, &Front, BehindDialog, StackedProc, 0);
    EXPECT_EQ(g_closed, std::vector<std::string>{"Results cancel"});
    // The one behind is still up and takes Escape now.
    SendKey(BehindX, XK_Escape, 0);
    BehindClosed = Closed("Analysis cancel");
    if (!BehindClosed)
      EndDialog(BehindDialog, 99);
  });
  const intptr_t Result = DialogBoxIndirectParam(nullptr, &Behind, nullptr, StackedProc, 0);
  EXPECT_TRUE(FrontClosed && BehindClosed);
  EXPECT_EQ(g_closed, (std::vector<std::string>{"Results cancel", "Analysis cancel"}));
  EXPECT_EQ(Result, IDCANCEL);
}

// A message box over a small dialog in the screen's top-left corner lies
// within the screen; a dialog opens centred over its owner. As the X
// server places them.
TEST_F(X11Display, DialogsAndMessageBoxesOpenOverTheirOwnerWithinTheScreen) {
  DialogTemplate Small = SampleDialog();
  Small.Cx = 80;
  HWND Owner = CreateDialogIndirectParam(nullptr, &Small, nullptr, SampleProc, 0);
  MoveWindow(Owner, 0, 0, 120, 100, true);
  ShowWindow(Owner, SW_SHOW);
  ASSERT_NE(FindXWindow("Sample Entry"), 0u);
  auto Placed = [&](::Window Shown) {
    XWindowAttributes A{};
    XGetWindowAttributes(m_peer, Shown, &A);
    return RECT{A.x, A.y, A.x + A.width, A.y + A.height};
  };
  RECT Box{};
  PushModalHandler([&](HWND) {
    ::Window Shown = FindXWindow("Placement");
    ASSERT_NE(Shown, 0u);
    Box = Placed(Shown);
    SendKey(Shown, XK_Return, 0);
  });
  MessageBox(Owner, "A message a good deal wider than the dialog it is shown over", "Placement",
             MB_OK);
  EXPECT_GE(Box.left, 0);
  EXPECT_GE(Box.top, 0);
  EXPECT_LE(Box.right, 1280);
  EXPECT_GT(Box.right - Box.left, 120);

  // A dialog over an owner in the middle of the screen.
  MoveWindow(Owner, 300, 200, 400, 300, true);
  DialogTemplate Over = SampleDialog();
  Over.Caption = "Centred";
  HWND Dialog = CreateDialogIndirectParam(nullptr, &Over, Owner, SampleProc, 0);
  ShowWindow(Dialog, SW_SHOW);
  ::Window Shown = FindXWindow("Centred");
  ASSERT_NE(Shown, 0u);
  const RECT At = Placed(Shown);
  EXPECT_EQ((At.left + At.right) / 2, 500);
  EXPECT_EQ((At.top + At.bottom) / 2, 350);
}

// ---- Edit fields and pictures on the X clipboard ----------------------------

namespace clipboard_cases {

// Keys that copy, cut or paste in an edit field holding "alpha beta" with
// "alpha" selected: the field's text after the key, and what another
// program then reads from the clipboard (nothing for a paste, whose text
// another program offers).
struct EditKey {
  const char *Name;
  KeySym Sym;
  unsigned State;
  std::string Field;
  std::string Read;
};

} // namespace clipboard_cases

TEST_F(X11Display, EditFieldsCopyCutAndPasteThroughTheXClipboard) {
  using clipboard_cases::EditKey;
  const EditKey Keys[] = {
      {"Ctrl+C", XK_c, ControlMask, "alpha beta", "alpha"},
      {"Ctrl+Insert", XK_Insert, ControlMask, "alpha beta", "alpha"},
      {"Ctrl+X", XK_x, ControlMask, " beta", "alpha"},
      {"Shift+Delete", XK_Delete, ShiftMask, " beta", "alpha"},
      {"Ctrl+V", XK_v, ControlMask, "na\xEFve beta", ""},
      {"Shift+Insert", XK_Insert, ShiftMask, "na\xEFve beta", ""},
  };
  HWND Dialog = OpenSample();
  const HWND Field = GetDlgItem(Dialog, IdField);
  ::Window Shown = FindXWindow("Sample Entry");
  ASSERT_NE(Shown, 0u);
  SendClick(Shown, Field);
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == Field; }));
  const auto Pump = [] {
    PumpPending();
    display::ActivePresenter().WaitForInput(20);
  };
  for (const EditKey &K : Keys) {
    SetWindowText(Field, "alpha beta");
    SendMessage(Field, EM_SETSEL, 0, 5);
    // What was on the clipboard before: another program's text.
    std::unique_ptr<displaytest::ClipboardOffer> Other;
    if (K.Read.empty()) {
      Other = std::make_unique<displaytest::ClipboardOffer>(s_server->Name(), "na\xC3\xAFve");
      ASSERT_TRUE(Other->Offered());
    } else {
      ASSERT_TRUE(OpenClipboard(Dialog));
      EmptyClipboard();
      SetClipboardData(CF_TEXT, "old", 4);
      CloseClipboard();
    }
    SendKey(Shown, K.Sym, K.State);
    EXPECT_TRUE(PumpUntil([&] { return GetWindowTextString(Field) == K.Field; }))
        << K.Name << ": " << GetWindowTextString(Field);
    if (K.Read.empty())
      continue;
    std::optional<displaytest::SelectionAnswer> Read =
        displaytest::ReadClipboard(m_peer, "UTF8_STRING", Pump);
    ASSERT_TRUE(Read) << K.Name << ": nothing on the clipboard for another program";
    EXPECT_EQ(Read->Bytes, K.Read) << K.Name;
  }
  EXPECT_EQ(GetFocus(), Field);
}

// A picture on the clipboard reaches another program as a PNG file of the
// same pixels, beside the program's own format, which stays with it.
TEST_F(X11Display, APictureOnTheClipboardIsReadAsPngByAnotherProgram) {
  HWND Dialog = OpenSample();
  const HDC Screen = GetDC(Dialog);
  const gdi::HBITMAP Bitmap = gdi::CreateCompatibleBitmap(Screen, 40, 30);
  const gdi::HDC Memory = gdi::CreateCompatibleDC(Screen);
  const gdi::HGDIOBJ Old = gdi::SelectObject(Memory, Bitmap);
  const RECT All{0, 0, 40, 30}, Red{5, 5, 25, 20};
  gdi::FillRect(Memory, &All, GetSysColorBrush(COLOR_WINDOW));
  const gdi::HBRUSH Brush = gdi::CreateSolidBrush(gdi::RGB(200, 0, 0));
  gdi::FillRect(Memory, &Red, Brush);
  gdi::DeleteObject(Brush);
  gdi::SelectObject(Memory, Old);
  gdi::DeleteDC(Memory);
  ReleaseDC(Dialog, Screen);
  const gdi::Surface Drawn = *gdi::SurfaceOfBitmap(Bitmap);

  ASSERT_TRUE(OpenClipboard(Dialog));
  EmptyClipboard();
  const uint32_t Handle = Bitmap.Id;
  ASSERT_TRUE(SetClipboardData(CF_BITMAP, &Handle, sizeof Handle));
  const UINT Own = RegisterClipboardFormat("Sample Picture");
  ASSERT_TRUE(SetClipboardData(Own, "own", 3));
  CloseClipboard();

  const auto Pump = [] {
    PumpPending();
    display::ActivePresenter().WaitForInput(20);
  };
  std::optional<displaytest::SelectionAnswer> Targets =
      displaytest::ReadClipboard(m_peer, "TARGETS", Pump);
  ASSERT_TRUE(Targets) << "the clipboard refuses to name what it holds";
  EXPECT_NE(std::find(Targets->Atoms.begin(), Targets->Atoms.end(), "image/png"),
            Targets->Atoms.end());
  EXPECT_EQ(std::find(Targets->Atoms.begin(), Targets->Atoms.end(), "UTF8_STRING"),
            Targets->Atoms.end())
      << "no text is offered where there is none";
  std::optional<displaytest::SelectionAnswer> Png =
      displaytest::ReadClipboard(m_peer, "image/png", Pump);
  ASSERT_TRUE(Png) << "the picture is not offered";
  EXPECT_EQ(Png->Type, "image/png");
  std::optional<gdi::Surface> Picture = displaytest::PictureOfPng(Png->Bytes);
  ASSERT_TRUE(Picture) << "what was read is no PNG";
  EXPECT_EQ(displaytest::Differing(*Picture, Drawn), 0);
  std::string Error;
  EXPECT_TRUE(displaytest::SaveScreenshot(*Picture, "platform-clipboard-picture", &Error)) << Error;
  // The program's own format is still there for it.
  ASSERT_TRUE(OpenClipboard(Dialog));
  EXPECT_EQ(GetClipboardData(Own), std::optional<std::string>("own"));
  CloseClipboard();
}

// ---- Modal dialogs hold their owner; palettes stay above it --------------------

namespace holding {

std::vector<UINT> g_commands;
std::vector<UINT> g_clicks;
int g_activated = 0; // times the owner became active

LRESULT OwnerProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_COMMAND)
    g_commands.push_back(LOWORD(WParam));
  if (Message == WM_ACTIVATE && LOWORD(WParam) != WA_INACTIVE)
    ++g_activated;
  if (Message == WM_LBUTTONDOWN || Message == WM_LBUTTONUP || Message == WM_KEYDOWN ||
      Message == WM_CHAR)
    g_clicks.push_back(Message);
  return DefWindowProc(Window, Message, WParam, LParam);
}

} // namespace holding

class X11Owner : public X11Display {
protected:
  void SetUp() override {
    X11Display::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    holding::g_commands.clear();
    holding::g_clicks.clear();
    g_closed.clear();
    WNDCLASS Class;
    Class.lpszClassName = "OwnerFrame";
    Class.lpfnWndProc = holding::OwnerProc;
    Class.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    RegisterClass(&Class);
    m_frame = CreateWindowEx(0, "OwnerFrame", "Owner Frame", WS_OVERLAPPEDWINDOW, 40, 40, 600, 400,
                             nullptr, 0, nullptr, nullptr);
    m_bar = CreateMenu();
    m_file = CreatePopupMenu();
    AppendMenu(m_file, MF_STRING, 100, "&New");
    AppendMenu(m_bar, MF_POPUP, m_file.Id, "&File");
    SetMenu(m_frame, m_bar);
    ShowWindow(m_frame, SW_SHOW);
    PumpPending();
    m_frameX = FindXWindow("Owner Frame");
    ASSERT_NE(m_frameX, 0u);
  }

  // A click at a point of the frame's client area, away from anything in
  // front of it.
  void ClickFrame() {
    RECT Window;
    GetWindowRect(m_frame, &Window);
    RECT Spot{Window.right - 30, Window.bottom - 30, Window.right - 29, Window.bottom - 29};
    SendClickAt(m_frameX, Window, Spot);
  }

  // Whether the frame's menu opened within a second; it is closed again
  // when it did.
  bool MenuOpened() {
    bool Opened = false;
    PushModalHandler([&](HWND) {
      Opened = true;
      PostMessage(MenuWindowOf(m_file), WM_KEYDOWN, VK_F10, 0); // leaves the menu
    });
    PumpUntil([&] { return Opened; }); // not long when it does not open
    if (!Opened)
      ClearModalHandlers();
    return Opened;
  }

  HWND m_frame;
  HMENU m_bar, m_file;
  ::Window m_frameX = 0;
};

LRESULT PaneProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_LBUTTONDOWN)
    SetFocus(Window);
  return DefWindowProc(Window, Message, WParam, LParam);
}

// With the focus in a child window of the frame that takes it at a click,
// as a plot view or a button does, Alt and a menu's letter and F10 still
// open the frame's menu.
TEST_F(X11Owner, MenuKeysOpenTheMenuWhileAChildHasTheFocus) {
  WNDCLASS Class;
  Class.lpszClassName = "FramePane";
  Class.lpfnWndProc = PaneProc;
  RegisterClass(&Class);
  HWND Pane = CreateWindowEx(0, "FramePane", "", WS_CHILD | WS_VISIBLE, 20, 20, 200, 150, m_frame,
                             0, nullptr, nullptr);
  // A button takes the keys it knows and leaves the others.
  HWND Button = CreateWindowEx(0, "Button", "Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 240, 20,
                               80, 24, m_frame, 0, nullptr, nullptr);
  ASSERT_TRUE(Pane && Button);
  RECT Window;
  GetWindowRect(m_frame, &Window);
  struct MenuKey {
    HWND Child;
    KeySym Sym;
    unsigned State;
    const char *Name;
  };
  for (const MenuKey &K : {MenuKey{Pane, XK_f, Mod1Mask, "Alt+F in the pane"},
                           MenuKey{Pane, XK_F10, 0, "F10 in the pane"},
                           MenuKey{Button, XK_f, Mod1Mask, "Alt+F on the button"},
                           MenuKey{Button, XK_F10, 0, "F10 on the button"}}) {
    RECT Spot;
    GetWindowRect(K.Child, &Spot);
    SendClickAt(m_frameX, Window, Spot);
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == K.Child; })) << "the click gave no focus";
    SendKey(m_frameX, K.Sym, K.State);
    EXPECT_TRUE(MenuOpened()) << K.Name << " opened no menu";
  }
}

// While a modal dialog is up, its owner's menu bar opens no menu to a click
// or to Alt+F, no click reaches the owner, and keys sent to the owner go to
// the dialog; a click on the owner brings the dialog in front, active.
TEST_F(X11Owner, AModalDialogHoldsItsOwnersMenusAndInput) {
  DialogTemplate T = SampleDialog();
  T.Caption = "Holding";
  bool Held = false;
  PushModalHandler([&](HWND Dialog) {
    ASSERT_NE(FindXWindow("Holding"), 0u);
    RECT Window, Title;
    GetWindowRect(m_frame, &Window);
    GetMenuItemRect(m_frame, m_bar, 0, &Title);
    SendClickAt(m_frameX, Window, Title);
    EXPECT_FALSE(MenuOpened()) << "a click opened the owner's menu";
    SendKey(m_frameX, XK_f, Mod1Mask);
    EXPECT_FALSE(MenuOpened()) << "Alt+F opened the owner's menu";
    ClickFrame();
    EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == Dialog; }));
    EXPECT_TRUE(holding::g_clicks.empty()) << "the owner took a click or a key";
    // Keys given to the owner's window reach the dialog's field.
    SendKey(m_frameX, XK_k, 0);
    EXPECT_TRUE(PumpUntil([&] { return GetWindowTextString(GetDlgItem(Dialog, IdField)) == "k"; }));
    EXPECT_TRUE(holding::g_commands.empty());
    SendKey(m_frameX, XK_Escape, 0);
    Held = PumpUntil([] { return !g_closed.empty(); });
    if (!Held)
      EndDialog(Dialog, 99);
  });
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, &T, m_frame, StackedProc, 0), IDCANCEL);
  EXPECT_TRUE(Held);
  EXPECT_TRUE(IsWindowEnabled(m_frame));
  EXPECT_EQ(GetActiveWindow(), m_frame);
}

// A second modal dialog over the same owner closes with Escape; the keys
// then go to the first, which still holds the owner.
TEST_F(X11Owner, AfterASecondModalDialogClosesKeysGoToTheFirst) {
  DialogTemplate First = SampleDialog(), Second = SampleDialog();
  First.Caption = "First";
  Second.Caption = "Second";
  Second.Cx = 120;
  bool Typed = false;
  PushModalHandler([&](HWND FirstDialog) {
    PushModalHandler([&](HWND) {
      ::Window SecondX = FindXWindow("Second");
      ASSERT_NE(SecondX, 0u);
      SendKey(SecondX, XK_Escape, 0);
    });
    DialogBoxIndirectParam(nullptr, &Second, m_frame, StackedProc, 0);
    EXPECT_EQ(g_closed, std::vector<std::string>{"Second cancel"});
    EXPECT_EQ(GetActiveWindow(), FirstDialog);
    // X gives the keys to whichever window it now holds the focus in.
    for (::Window To : {m_frameX, FindXWindow("First")})
      SendKey(To, XK_z, 0);
    Typed =
        PumpUntil([&] { return GetWindowTextString(GetDlgItem(FirstDialog, IdField)) == "zz"; });
    EndDialog(FirstDialog, IDOK);
  });
  DialogBoxIndirectParam(nullptr, &First, m_frame, StackedProc, 0);
  EXPECT_TRUE(Typed) << "the keys after the second dialog closed went nowhere";
}

// A palette (an owned, modeless window) stays above its owner when a click
// activates the owner, with no window manager to keep it there.
TEST_F(X11Owner, APaletteStaysAboveItsOwnerWhenTheOwnerIsClicked) {
  DialogTemplate T = SampleDialog();
  T.Caption = "Palette";
  HWND Palette = CreateDialogIndirectParam(nullptr, &T, m_frame, SampleProc, 0);
  MoveWindow(Palette, 60, 60, 200, 100, true);
  ShowWindow(Palette, SW_SHOW);
  ::Window PaletteX = FindXWindow("Palette");
  ASSERT_NE(PaletteX, 0u);
  SetActiveWindow(Palette);
  PumpPending();
  for (int Round = 0; Round < 2; ++Round) {
    ClickFrame();
    EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == m_frame; }));
    PumpUntil([&] {
      return displaytest::StackingPlace(m_peer, PaletteX) > displaytest::StackingPlace(m_peer, m_frameX);
    });
    EXPECT_GT(displaytest::StackingPlace(m_peer, PaletteX), displaytest::StackingPlace(m_peer, m_frameX))
        << "the palette went behind its owner";
    SendClick(PaletteX, GetDlgItem(Palette, IdApply));
    EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == Palette; }));
  }
  EXPECT_EQ(g_seen.Commands, (std::vector<int>{IdApply, IdApply}));
}

// X reports a focus change some time after it asked for it. A report for a
// window the platform has since moved the keyboard away from (as a dialog
// that closes gives it back to another window) is old: it takes nothing back,
// whether it is read before the platform's move has reached X or after. A
// focus change made after the platform's (as a window manager makes it) is
// still followed.
TEST_F(X11Owner, AStaleFocusEventDoesNotTakeTheKeyboardBack) {
  DialogTemplate T = SampleDialog();
  T.Caption = "Palette";
  HWND Palette = CreateDialogIndirectParam(nullptr, &T, m_frame, SampleProc, 0);
  MoveWindow(Palette, 60, 60, 200, 100, true);
  ShowWindow(Palette, SW_SHOW);
  ::Window PaletteX = FindXWindow("Palette");
  ASSERT_NE(PaletteX, 0u);
  const auto XFocusOn = [&](::Window Which) { return displaytest::FocusedWindow(m_peer) == Which; };
  struct Order {
    const char *Name;
    bool PresentFirst; // the platform's move reaches X before the old report is read
  };
  for (const Order &O : {Order{"read before the move reaches X", false},
                         Order{"read after the move reaches X", true}}) {
    SetActiveWindow(Palette);
    ASSERT_TRUE(PumpUntil([&] { return XFocusOn(PaletteX); })) << O.Name;
    PumpPending();
    // The frame is activated and X gives it the focus, but its report is
    // not read yet when the platform moves the keyboard back.
    SetActiveWindow(m_frame);
    display::ActivePresenter().Present();
    for (int Round = 0; Round < 200 && !XFocusOn(m_frameX); ++Round)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(XFocusOn(m_frameX)) << O.Name;
    holding::g_activated = 0;
    SetActiveWindow(Palette);
    if (O.PresentFirst)
      display::ActivePresenter().Present();
    display::ActivePresenter().ReadInput();
    PumpUntil([&] { return GetActiveWindow() != Palette; }); // not long when it stays
    EXPECT_EQ(GetActiveWindow(), Palette) << O.Name;
    EXPECT_EQ(holding::g_activated, 0) << O.Name << ": the old report activated the frame";
    EXPECT_TRUE(PumpUntil([&] { return XFocusOn(PaletteX); })) << O.Name;
  }
  // Keys typed through the server reach the palette.
  ASSERT_TRUE(displaytest::CanMovePointer(m_peer)) << "the X server offers no XTEST";
  displaytest::RealKey(m_peer, XK_k);
  EXPECT_TRUE(PumpUntil([&] { return GetWindowTextString(GetDlgItem(Palette, IdField)) == "k"; }));
  // Another program moves the focus to the frame now: that is followed.
  XSetInputFocus(m_peer, m_frameX, RevertToParent, CurrentTime);
  XSync(m_peer, False);
  EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == m_frame; }));
}

// A panel over the frame that goes at the press of a button on it, as a
// long operation's progress panel goes at a press on its Cancel: the
// operation takes the press from the queue and closes the panel while the
// user's button is still down. The release that follows, which X then gives
// to the frame now under the pointer, is no click on the frame.
TEST_F(X11Owner, TheReleaseOfAPressThatClosedAPanelDoesNotReachTheWindowBehind) {
  ASSERT_TRUE(displaytest::CanMovePointer(m_peer)) << "the X server offers no XTEST";
  DialogTemplate T = SampleDialog();
  T.Caption = "Busy";
  HWND Panel = CreateDialogIndirectParam(nullptr, &T, m_frame, SampleProc, 0);
  MoveWindow(Panel, 200, 200, 200, 100, true);
  ShowWindow(Panel, SW_SHOW);
  ::Window PanelX = FindXWindow("Busy");
  ASSERT_NE(PanelX, 0u);
  PumpPending();
  ASSERT_TRUE(displaytest::PointerTo(m_peer, PanelX, 100, 50));
  displaytest::PointerButton(m_peer, true);
  // The operation polls for the press alone, dispatching nothing.
  MSG Press;
  bool Pressed = false;
  for (int Round = 0; Round < 100 && !Pressed; ++Round) {
    Pressed = PeekMessage(&Press, HWND(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE) != 0;
    if (!Pressed)
      display::ActivePresenter().WaitForInput(20);
  }
  ASSERT_TRUE(Pressed) << "the press did not come";
  DestroyWindow(Panel);
  EXPECT_TRUE(PumpUntil([&] { return displaytest::WindowTitled(m_peer, "Busy") == 0; }));
  displaytest::PointerButton(m_peer, false);
  PumpUntil([] { return !holding::g_clicks.empty(); });
  EXPECT_TRUE(holding::g_clicks.empty()) << "the frame took the release of the press on the panel";
  // The frame takes the next click whole.
  ASSERT_TRUE(displaytest::RealClick(m_peer, m_frameX, 300, 250));
  EXPECT_TRUE(PumpUntil([] { return holding::g_clicks.size() == 2; }));
  EXPECT_EQ(holding::g_clicks, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

} // namespace
