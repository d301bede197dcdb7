// What a display test does as a client of its private X server: find the
// windows of the program under test, wait for them, send them keys and the
// window manager's close request, type keys and move the pointer and press
// its buttons as a user does, read their pixels and keep them as
// screenshots. Shared by the display tests of the platform and of the
// programs (platform_display_testing).
//
// The drawing surfaces come before Xlib, whose macros (None, Status) clash
// with their names; a test includes GoogleTest before this header.
#pragma once

#include "platform/gdi/Png.h"
#include "platform/gdi/Surface.h"

#include "platform/tests/display/XvfbServer.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <png.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace displaytest {

// Polls Found every 50 ms for up to Limit; its last answer (0: not found).
inline ::Window WaitFor(const std::function<::Window()> &Found, std::chrono::seconds Limit) {
  const auto End = std::chrono::steady_clock::now() + Limit;
  for (;;) {
    if (::Window W = Found())
      return W;
    if (std::chrono::steady_clock::now() > End)
      return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

struct TopLevel {
  ::Window Id = 0;
  std::string Name;
  // Placed by the program itself, past any window manager: pop-up menus,
  // the opening banner.
  bool OverrideRedirect = false;
};

// The viewable top-level windows with their names.
inline std::vector<TopLevel> TopLevels(Display *Peer) {
  std::vector<TopLevel> Found;
  ::Window Root, Parent, *Children = nullptr;
  unsigned Count = 0;
  if (!XQueryTree(Peer, DefaultRootWindow(Peer), &Root, &Parent, &Children, &Count))
    return Found;
  for (unsigned I = 0; I < Count; ++I) {
    XWindowAttributes Attributes;
    if (!XGetWindowAttributes(Peer, Children[I], &Attributes) || Attributes.map_state != IsViewable)
      continue;
    char *Title = nullptr;
    TopLevel Window{Children[I], "", Attributes.override_redirect != 0};
    if (XFetchName(Peer, Children[I], &Title) && Title)
      Window.Name = Title;
    if (Title)
      XFree(Title);
    Found.push_back(Window);
  }
  if (Children)
    XFree(Children);
  return Found;
}

// The viewable top-level window titled exactly Name; 0 when there is none.
inline ::Window WindowTitled(Display *Peer, const std::string &Name) {
  for (const TopLevel &Window : TopLevels(Peer))
    if (Window.Name == Name)
      return Window.Id;
  return 0;
}

// The viewable top-level window whose name contains Part; 0 when there is
// none (yet).
inline ::Window TopLevelWindowNamed(Display *Peer, const std::string &Part) {
  for (const TopLevel &Window : TopLevels(Peer))
    if (Window.Name.find(Part) != std::string::npos)
      return Window.Id;
  return 0;
}

// A key pressed and released on Target with the modifiers State. When is
// the press's server time (the release follows it); CurrentTime will do
// where the program does not compare times.
inline void SendKey(Display *Peer, ::Window Target, KeySym Sym, unsigned State = 0,
                    Time When = CurrentTime) {
  for (int Type : {KeyPress, KeyRelease}) {
    XEvent Event{};
    XKeyEvent &K = Event.xkey;
    K.type = Type;
    K.display = Peer;
    K.window = Target;
    K.root = DefaultRootWindow(Peer);
    K.time = When == CurrentTime ? CurrentTime : When + (Type == KeyRelease);
    K.keycode = XKeysymToKeycode(Peer, Sym);
    K.state = State;
    K.same_screen = True;
    XSendEvent(Peer, Target, True, Type == KeyPress ? KeyPressMask : KeyReleaseMask, &Event);
  }
  XSync(Peer, False);
}

// ---- Waiting until the program has handled what it was sent ---------------------
// A test that reads an effect of its keys or clicks waits for the program
// to handle them, never for a time: a loaded machine may take any time. It
// sends an input mark to a window of the program after its input; the
// program (its platform) reads the mark after everything sent before it
// and answers it in the window's property "PLATFORM_INPUT_MARK" once all
// that has been handled and what it drew is shown (see Presenter.h).

// A new input mark: one count for the whole test process, so that a mark
// answered proves the input before every earlier mark handled too.
inline uint32_t NextInputMark() {
  static std::atomic<uint32_t> Last{0};
  return ++Last;
}

// Sends Mark to Target's program, after everything sent so far.
inline void SendInputMark(Display *Peer, ::Window Target, uint32_t Mark) {
  XEvent Event{};
  Event.xclient.type = ClientMessage;
  Event.xclient.window = Target;
  Event.xclient.message_type = XInternAtom(Peer, "PLATFORM_INPUT_MARK", False);
  Event.xclient.format = 32;
  Event.xclient.data.l[0] = static_cast<long>(Mark);
  XSendEvent(Peer, Target, False, NoEventMask, &Event);
  XSync(Peer, False);
}

// The last mark Target's program has answered (0: none).
inline uint32_t AnsweredInputMark(Display *Peer, ::Window Target) {
  Atom Type = 0;
  int Format = 0;
  unsigned long Count = 0, After = 0;
  unsigned char *Data = nullptr;
  uint32_t Mark = 0;
  if (XGetWindowProperty(Peer, Target, XInternAtom(Peer, "PLATFORM_INPUT_MARK", False), 0, 1,
                         False, XA_CARDINAL, &Type, &Format, &Count, &After, &Data) == Success &&
      Data && Format == 32 && Count == 1)
    Mark = static_cast<uint32_t>(*reinterpret_cast<const unsigned long *>(Data));
  if (Data)
    XFree(Data);
  return Mark;
}

// Waits until Target's program has handled everything sent to it before
// this call (keys typed through the server, events sent to any of its
// windows) and shows what that drew: TRUE then; FALSE when Target went or
// no answer came within Limit (the program hangs, is busy that long, or
// has ended).
inline bool Settle(Display *Peer, ::Window Target,
                   std::chrono::milliseconds Limit = std::chrono::seconds(60)) {
  const uint32_t Mark = NextInputMark();
  // The answer is a property change: its notice wakes the wait below.
  XSelectInput(Peer, Target, PropertyChangeMask);
  SendInputMark(Peer, Target, Mark);
  const auto End = std::chrono::steady_clock::now() + Limit;
  bool Answered = false;
  for (;;) {
    const uint32_t Now = AnsweredInputMark(Peer, Target);
    if (static_cast<int32_t>(Now - Mark) >= 0) {
      Answered = true;
      break;
    }
    XWindowAttributes Attributes;
    if (!XGetWindowAttributes(Peer, Target, &Attributes))
      break;
    const auto Left = End - std::chrono::steady_clock::now();
    if (Left <= std::chrono::milliseconds(0))
      break;
    // A notice already read comes first; else up to 100 ms on the
    // connection for the next.
    XEvent Notice;
    bool Noticed = false;
    while (XCheckTypedWindowEvent(Peer, Target, PropertyNotify, &Notice))
      Noticed = true;
    if (Noticed)
      continue;
    pollfd Wait{ConnectionNumber(Peer), POLLIN, 0};
    poll(&Wait, 1,
         static_cast<int>(std::min<long long>(
             100, std::chrono::duration_cast<std::chrono::milliseconds>(Left).count() + 1)));
  }
  XSelectInput(Peer, Target, NoEventMask);
  XSync(Peer, False);
  XEvent Notice;
  while (XCheckTypedWindowEvent(Peer, Target, PropertyNotify, &Notice)) {
  }
  return Answered;
}

// ---- The pointer, as a user moves it -------------------------------------------
// Unlike an event sent to a chosen window, these go through the server as
// a mouse's do: it picks the window under the pointer, applies pointer
// grabs, and reports the crossings and moves before each press.

// Moves the pointer to (X, Y) of Target; FALSE when Target is gone.
inline bool PointerTo(Display *Peer, ::Window Target, int X, int Y) {
  int RootX = 0, RootY = 0;
  ::Window Child;
  if (!XTranslateCoordinates(Peer, Target, DefaultRootWindow(Peer), X, Y, &RootX, &RootY, &Child))
    return false;
  XTestFakeMotionEvent(Peer, DefaultScreen(Peer), RootX, RootY, CurrentTime);
  XSync(Peer, False);
  return true;
}

// Presses (Down) or releases a pointer button where the pointer is.
inline void PointerButton(Display *Peer, bool Down, unsigned Which = Button1) {
  XTestFakeButtonEvent(Peer, Which, Down ? True : False, CurrentTime);
  XSync(Peer, False);
}

// A click of a pointer button at (X, Y) of Target: the pointer moved
// there, the button pressed and released; FALSE when Target is gone.
inline bool RealClick(Display *Peer, ::Window Target, int X, int Y, unsigned Which = Button1) {
  if (!PointerTo(Peer, Target, X, Y))
    return false;
  PointerButton(Peer, true, Which);
  PointerButton(Peer, false, Which);
  return true;
}

// A click of button Which (Button1, Button3 ...) at (X, Y) of Target sent
// to it as events, the pointer moved there first (a view follows the
// mouse). Clock is the test's clock of the events it sends: the press comes
// a second after the event before it, never a double click.
inline void SendClick(Display *Peer, ::Window Target, int X, int Y, unsigned Which, Time &Clock) {
  for (int Type : {MotionNotify, ButtonPress, ButtonRelease}) {
    XEvent Event{};
    if (Type == MotionNotify) {
      XMotionEvent &M = Event.xmotion;
      M.type = MotionNotify, M.display = Peer, M.window = Target;
      M.root = DefaultRootWindow(Peer);
      M.x = M.x_root = X, M.y = M.y_root = Y, M.same_screen = True;
      M.time = Clock += 10;
      XSendEvent(Peer, Target, True, PointerMotionMask, &Event);
    } else {
      XButtonEvent &B = Event.xbutton;
      B.type = Type, B.display = Peer, B.window = Target, B.root = DefaultRootWindow(Peer);
      B.x = B.x_root = X, B.y = B.y_root = Y, B.button = Which;
      B.state = Type == ButtonRelease ? (Button1Mask << (Which - Button1)) : 0;
      B.same_screen = True;
      B.time = Clock += Type == ButtonPress ? 1000 : 10;
      XSendEvent(Peer, Target, True, Type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
                 &Event);
    }
    XSync(Peer, False);
  }
}

// A key typed through the server as a keyboard types it, into the window
// that has the X input focus: the Held keys (Shift_L, Alt_L ...) go down,
// the key goes down and up, the Held keys come up, all at once, as one
// chord ("shift+Tab"); the program reads the events whenever it comes to
// them.
inline void RealKey(Display *Peer, KeySym Sym, std::initializer_list<KeySym> Held = {}) {
  for (KeySym H : Held)
    XTestFakeKeyEvent(Peer, XKeysymToKeycode(Peer, H), True, CurrentTime);
  XTestFakeKeyEvent(Peer, XKeysymToKeycode(Peer, Sym), True, CurrentTime);
  XTestFakeKeyEvent(Peer, XKeysymToKeycode(Peer, Sym), False, CurrentTime);
  for (KeySym H : Held)
    XTestFakeKeyEvent(Peer, XKeysymToKeycode(Peer, H), False, CurrentTime);
  XSync(Peer, False);
}

// A key of a quick typist's run: the Held keys (Shift_L ...) go down, the
// key goes down and up, the Held keys come up.
struct Chord {
  KeySym Sym;
  std::vector<KeySym> Held;
};

// Keys typed faster than any program takes them: the server has them all
// before the program reads the first, and passes them on together.
inline void RealKeysAtOnce(Display *Peer, const std::vector<Chord> &Keys) {
  for (const Chord &K : Keys) {
    for (KeySym H : K.Held)
      XTestFakeKeyEvent(Peer, XKeysymToKeycode(Peer, H), True, CurrentTime);
    XTestFakeKeyEvent(Peer, XKeysymToKeycode(Peer, K.Sym), True, CurrentTime);
    XTestFakeKeyEvent(Peer, XKeysymToKeycode(Peer, K.Sym), False, CurrentTime);
    for (KeySym H : K.Held)
      XTestFakeKeyEvent(Peer, XKeysymToKeycode(Peer, H), False, CurrentTime);
  }
  XSync(Peer, False);
}

// The top-level window that has the X input focus (0: none, or the root).
inline ::Window FocusedWindow(Display *Peer) {
  ::Window Focus = 0;
  int Revert = 0;
  XGetInputFocus(Peer, &Focus, &Revert);
  return Focus == PointerRoot ? ::Window(0) : Focus;
}

// Whether the server offers the XTEST extension that the pointer helpers
// need.
inline bool CanMovePointer(Display *Peer) {
  int Event, Error, Major, Minor;
  return XTestQueryExtension(Peer, &Event, &Error, &Major, &Minor);
}

// Enter on each window up that is titled one of Titles (message boxes the
// test answers with their default button); TRUE when there was one.
inline bool EnterOnWindowsTitled(Display *Peer, const std::vector<std::string> &Titles) {
  bool Answered = false;
  for (const std::string &Title : Titles)
    if (::Window Shown = WindowTitled(Peer, Title)) {
      SendKey(Peer, Shown, XK_Return);
      Answered = true;
    }
  return Answered;
}

// The window manager's close request, as the title bar's close button sends.
inline void SendClose(Display *Peer, ::Window Target) {
  XEvent Event{};
  Event.xclient.type = ClientMessage;
  Event.xclient.window = Target;
  Event.xclient.message_type = XInternAtom(Peer, "WM_PROTOCOLS", False);
  Event.xclient.format = 32;
  Event.xclient.data.l[0] = static_cast<long>(XInternAtom(Peer, "WM_DELETE_WINDOW", False));
  Event.xclient.data.l[1] = CurrentTime;
  XSendEvent(Peer, Target, False, NoEventMask, &Event);
  XSync(Peer, False);
}

// The pixels of Window as the X server shows them; none when they cannot
// be read (the window is not viewable or has just gone).
inline std::optional<gdi::Surface> WindowPicture(Display *Peer, ::Window Window) {
  XWindowAttributes Attributes;
  if (!XGetWindowAttributes(Peer, Window, &Attributes) || Attributes.map_state != IsViewable ||
      !gdi::Surface::SizeAllowed(Attributes.width, Attributes.height))
    return std::nullopt;
  XImage *Image = XGetImage(Peer, Window, 0, 0, static_cast<unsigned>(Attributes.width),
                            static_cast<unsigned>(Attributes.height), AllPlanes, ZPixmap);
  if (!Image)
    return std::nullopt;
  auto Channel = [](unsigned long Pixel, unsigned long Mask) {
    if (!Mask)
      return 0;
    int Shift = 0;
    while (!((Mask >> Shift) & 1))
      ++Shift;
    return static_cast<int>(((Pixel & Mask) >> Shift) * 255 / (Mask >> Shift));
  };
  gdi::Surface Picture(Attributes.width, Attributes.height);
  for (int Y = 0; Y < Attributes.height; ++Y)
    for (int X = 0; X < Attributes.width; ++X) {
      const unsigned long P = XGetPixel(Image, X, Y);
      Picture.SetPixel(X, Y,
                       gdi::RGB(Channel(P, Image->red_mask), Channel(P, Image->green_mask),
                                Channel(P, Image->blue_mask)));
    }
  XDestroyImage(Image);
  return Picture;
}

// The number of pixels of Colour in Picture.
inline int PixelsOf(const gdi::Surface &Picture, gdi::COLORREF Colour) {
  int Count = 0;
  for (int Y = 0; Y < Picture.Height(); ++Y)
    for (int X = 0; X < Picture.Width(); ++X)
      Count += Picture.Pixel(X, Y) == Colour;
  return Count;
}

// The number of pixels in which two pictures differ; all of them when
// their sizes differ.
inline int Differing(const gdi::Surface &A, const gdi::Surface &B) {
  if (A.Width() != B.Width() || A.Height() != B.Height())
    return A.Width() * A.Height();
  int Count = 0;
  for (int Y = 0; Y < A.Height(); ++Y)
    for (int X = 0; X < A.Width(); ++X)
      Count += A.Pixel(X, Y) != B.Pixel(X, Y);
  return Count;
}

// ---- The CLIPBOARD selection, as another program uses it ---------------------

// What the owner of the CLIPBOARD selection answers for Target ("TARGETS",
// "UTF8_STRING", "image/png"), read as another program reads it; nothing
// when it refuses or does not answer within five seconds. Between runs
// while the answer is awaited (an in-process program under test pumps its
// messages there); without it the wait sleeps.
struct SelectionAnswer {
  std::string Type; // the property's type, by name
  std::string Bytes;
  std::vector<std::string> Atoms; // for a list of targets, their names
};
inline std::optional<SelectionAnswer> ReadClipboard(Display *Peer, const std::string &Target,
                                                    const std::function<void()> &Between = {}) {
  const Atom Clipboard = XInternAtom(Peer, "CLIPBOARD", False);
  const Atom Wanted = XInternAtom(Peer, Target.c_str(), False);
  const Atom Into = XInternAtom(Peer, "PEER_PASTE", False);
  const ::Window Asker = XCreateSimpleWindow(Peer, DefaultRootWindow(Peer), 0, 0, 1, 1, 0, 0, 0);
  XConvertSelection(Peer, Clipboard, Wanted, Into, Asker, CurrentTime);
  XSync(Peer, False);
  XEvent Event;
  bool Answered = false;
  const auto End = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!(Answered = XCheckTypedWindowEvent(Peer, Asker, SelectionNotify, &Event)) &&
         std::chrono::steady_clock::now() < End) {
    if (Between)
      Between();
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::optional<SelectionAnswer> Answer;
  if (Answered && Event.xselection.property != 0) {
    Atom Type;
    int Format;
    unsigned long Count, After;
    unsigned char *Data = nullptr;
    if (XGetWindowProperty(Peer, Asker, Into, 0, 1 << 24, True, AnyPropertyType, &Type, &Format,
                           &Count, &After, &Data) == Success &&
        Data) {
      Answer = SelectionAnswer{};
      if (char *Name = XGetAtomName(Peer, Type)) {
        Answer->Type = Name;
        XFree(Name);
      }
      if (Format == 8)
        Answer->Bytes.assign(reinterpret_cast<char *>(Data), Count);
      if (Format == 32 && Type == XA_ATOM)
        for (unsigned long I = 0; I < Count; ++I)
          if (char *Name = XGetAtomName(Peer, reinterpret_cast<Atom *>(Data)[I])) {
            Answer->Atoms.emplace_back(Name);
            XFree(Name);
          }
    }
    if (Data)
      XFree(Data);
  }
  XDestroyWindow(Peer, Asker);
  XSync(Peer, False);
  return Answer;
}

// Another program that puts Text (UTF-8) on the CLIPBOARD selection and
// answers requests for it, on a connection and in a thread of its own,
// until it goes.
class ClipboardOffer {
public:
  ClipboardOffer(const std::string &DisplayName, std::string Text) : m_text(std::move(Text)) {
    m_display = XOpenDisplay(DisplayName.c_str());
    if (!m_display)
      return;
    m_owner = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(m_display, XInternAtom(m_display, "CLIPBOARD", False), m_owner, CurrentTime);
    XSync(m_display, False);
    m_answering = std::thread([this] { Answer(); });
  }
  ~ClipboardOffer() {
    m_stop = true;
    if (m_answering.joinable())
      m_answering.join();
    if (m_display)
      XCloseDisplay(m_display);
  }
  ClipboardOffer(const ClipboardOffer &) = delete;
  ClipboardOffer &operator=(const ClipboardOffer &) = delete;
  bool Offered() const { return m_display != nullptr; }
  int Answered() const { return m_answered; }

private:
  void Answer() {
    const Atom Utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    while (!m_stop) {
      XEvent Event;
      if (!XCheckTypedWindowEvent(m_display, m_owner, SelectionRequest, &Event)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        continue;
      }
      const XSelectionRequestEvent &R = Event.xselectionrequest;
      XEvent Reply{};
      Reply.xselection.type = SelectionNotify;
      Reply.xselection.requestor = R.requestor;
      Reply.xselection.selection = R.selection;
      Reply.xselection.target = R.target;
      Reply.xselection.time = R.time;
      Reply.xselection.property = 0;
      if (R.target == Utf8) {
        XChangeProperty(m_display, R.requestor, R.property, Utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(m_text.data()),
                        static_cast<int>(m_text.size()));
        Reply.xselection.property = R.property;
        ++m_answered;
      }
      XSendEvent(m_display, R.requestor, False, 0, &Reply);
      XSync(m_display, False);
    }
  }

  std::string m_text;
  Display *m_display = nullptr;
  ::Window m_owner = 0;
  std::thread m_answering;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_answered{0};
};

// The picture a PNG file's bytes hold; nothing when they are no PNG.
inline std::optional<gdi::Surface> PictureOfPng(const std::string &Bytes) {
  png_image Image;
  std::memset(&Image, 0, sizeof Image);
  Image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&Image, Bytes.data(), Bytes.size()))
    return std::nullopt;
  Image.format = PNG_FORMAT_RGB;
  std::string Rgb(PNG_IMAGE_SIZE(Image), '\0');
  if (!png_image_finish_read(&Image, nullptr, Rgb.data(), 0, nullptr))
    return std::nullopt;
  gdi::Surface Picture(static_cast<int>(Image.width), static_cast<int>(Image.height));
  for (uint32_t Y = 0; Y < Image.height; ++Y)
    for (uint32_t X = 0; X < Image.width; ++X) {
      const size_t At = 3 * (size_t(Y) * Image.width + X);
      Picture.SetPixel(static_cast<int>(X), static_cast<int>(Y),
                       gdi::RGB(uint8_t(Rgb[At]), uint8_t(Rgb[At + 1]), uint8_t(Rgb[At + 2])));
    }
  return Picture;
}

// The stacking place of Shown among the screen's top-level windows (higher
// is nearer the front); -1 when it is not there.
inline int StackingPlace(Display *Peer, ::Window Shown) {
  ::Window Root, Parent, *Children = nullptr;
  unsigned Count = 0;
  int Place = -1;
  if (XQueryTree(Peer, DefaultRootWindow(Peer), &Root, &Parent, &Children, &Count))
    for (unsigned I = 0; I < Count; ++I)
      if (Children[I] == Shown)
        Place = static_cast<int>(I);
  if (Children)
    XFree(Children);
  return Place;
}

// The picture another program reads from the clipboard as a PNG, once the
// clipboard's owner offers one (waiting up to Limit); none when no PNG is
// offered or what is read is no PNG.
inline std::optional<gdi::Surface> ClipboardPng(Display *Peer, std::chrono::seconds Limit) {
  auto OffersPng = [&] {
    const std::optional<SelectionAnswer> Targets = ReadClipboard(Peer, "TARGETS");
    return Targets && std::find(Targets->Atoms.begin(), Targets->Atoms.end(), "image/png") !=
                          Targets->Atoms.end();
  };
  if (!WaitFor([&] { return OffersPng() ? DefaultRootWindow(Peer) : ::Window(0); }, Limit))
    return std::nullopt;
  const std::optional<SelectionAnswer> Png = ReadClipboard(Peer, "image/png");
  return Png ? PictureOfPng(Png->Bytes) : std::nullopt;
}

// Writes Picture as Name.png into the build folder's screenshots (nothing
// when ZYN_BUILD_DIR is not set); FALSE with the reason in Error when it
// cannot be written.
inline bool SaveScreenshot(const gdi::Surface &Picture, const std::string &Name,
                           std::string *Error) {
  const char *Build = std::getenv("ZYN_BUILD_DIR");
  if (!Build)
    return true;
  namespace fs = std::filesystem;
  std::error_code Failed;
  fs::create_directories(fs::path(Build) / "screenshots", Failed);
  return gdi::SavePng(Picture, (fs::path(Build) / "screenshots" / (Name + ".png")).string(), Error);
}

} // namespace displaytest
