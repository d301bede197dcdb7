// What a display test does as a client of its private X server: find the
// windows of the program under test, wait for them, send them keys and the
// window manager's close request, read their pixels and keep them as
// screenshots. Shared by the display tests of the platform and of the
// programs (platform_display_testing).
//
// The drawing surfaces come before Xlib, whose macros (None, Status) clash
// with their names; a test includes GoogleTest before this header.
#pragma once

#include "platform/gdi/Png.h"
#include "platform/gdi/Surface.h"

#include "platform/tests/display/XvfbServer.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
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
