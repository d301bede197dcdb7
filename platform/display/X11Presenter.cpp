// The X11 presenter: one X window per visible platform top-level window,
// kept in line with it at every present; the changed parts of each surface
// put with the shared-memory extension (plain XPutImage where it is
// missing); X input turned into the platform's queued messages; the close
// button as SC_CLOSE; the CLIPBOARD selection tied to the in-process
// clipboard (text both ways, pictures out as PNG). Pop-up windows without a
// caption (drop-down lists, menus) are override-redirect, so no window
// manager decorates them. A window a modal one holds takes no mouse input,
// and owned windows are kept above their owner. Input marks (Presenter.h)
// are answered once the input before them has been handled.
#include "platform/display/Presenter.h"
#include "platform/display/X11Keys.h"
#include "platform/os/Os.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Cursor.h"
#include "platform/win/WinInternal.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace display {

namespace {

using namespace win;

// X errors (a window gone between two requests, focus on a window not yet
// viewable) are expected now and then; they are counted, never fatal.
int g_xErrors = 0;
int CountError(Display *, XErrorEvent *) {
  ++g_xErrors;
  return 0;
}

// One shown top-level window.
struct Shown {
  ::Window X = 0;
  RECT Rect{};       // on the screen, as X was last told or told us
  std::string Title; // Windows-1252, as the window has it
  bool Mapped = false;
  XImage *Image = nullptr;
  XShmSegmentInfo Shm{};
  bool UsesShm = false;
  std::vector<COLORREF> Last; // pixels last presented; empty: all are damaged
  // The surface Last was taken from and its count of changes then: while
  // both are the same, nothing was drawn and there is nothing to compare.
  const gdi::Surface *Source = nullptr;
  uint64_t Changes = 0;
  std::vector<RECT> Exposed; // parts the server asked to be put again
};

int ShiftOf(unsigned long Mask) {
  int Shift = 0;
  while (Mask && !(Mask & 1)) {
    Mask >>= 1;
    ++Shift;
  }
  return Shift;
}

// Changed rows this close together are put as one box.
constexpr int DamageGap = 16;

// What to put of a surface: the boxes around the runs of changed rows (each
// as wide as its rows' changes), none when no pixel differs from Last. Only
// rows written since the count Since are compared; the rows that differ
// are taken into Last.
std::vector<RECT> Damage(const gdi::Surface &Now, std::vector<COLORREF> &Last, uint64_t Since) {
  int W = Now.Width(), H = Now.Height();
  if (Last.size() != Now.Pixels().size()) {
    Last = Now.Pixels();
    return {RECT{0, 0, W, H}};
  }
  std::vector<RECT> Boxes;
  for (int Y = 0; Y < H; ++Y) {
    if (Now.RowChanges(Y) <= Since)
      continue;
    const COLORREF *Row = Now.Row(Y);
    COLORREF *Old = Last.data() + static_cast<size_t>(Y) * W;
    if (std::memcmp(Row, Old, sizeof(COLORREF) * W) == 0)
      continue;
    int X0 = 0, X1 = W;
    while (Row[X0] == Old[X0])
      ++X0;
    while (Row[X1 - 1] == Old[X1 - 1])
      --X1;
    std::memcpy(Old + X0, Row + X0, sizeof(COLORREF) * (X1 - X0));
    if (!Boxes.empty() && Y - Boxes.back().bottom < DamageGap) {
      RECT &Box = Boxes.back();
      Box.left = std::min<LONG>(Box.left, X0);
      Box.right = std::max<LONG>(Box.right, X1);
      Box.bottom = Y + 1;
    } else {
      Boxes.push_back({X0, Y, X1, Y + 1});
    }
  }
  return Boxes;
}

bool IsTransparentToMouse(HWND Child) {
  DWORD Style = static_cast<DWORD>(GetWindowLongPtr(Child, GWL_STYLE));
  std::string Class = GetClassName(Child);
  if (Class == "Static")
    return !(Style & SS_NOTIFY);
  return Class == "Button" && (Style & 0xF) == BS_GROUPBOX;
}

// The deepest visible child of Parent under the screen point, or Parent.
HWND WindowUnder(HWND Parent, POINT Screen) {
  for (HWND Child = GetWindow(Parent, GW_CHILD); Child; Child = GetWindow(Child, GW_HWNDNEXT)) {
    RECT R;
    if (!IsWindowVisible(Child) || !GetWindowRect(Child, &R) || IsTransparentToMouse(Child))
      continue;
    if (Screen.x >= R.left && Screen.x < R.right && Screen.y >= R.top && Screen.y < R.bottom)
      return WindowUnder(Child, Screen);
  }
  return Parent;
}

// Pop-ups without a caption (drop-down lists, menus) are placed by the
// program itself and closed by it.
bool IsPopupWithoutCaption(HWND Top) {
  DWORD Style = static_cast<DWORD>(GetWindowLongPtr(Top, GWL_STYLE));
  return Top && (Style & WS_POPUP) && (Style & WS_CAPTION) != WS_CAPTION;
}

// Whether mouse input for Target goes nowhere: it, or a window it lies
// in, is disabled (a modal dialog or message box holds its owner).
bool IsInputBlocked(HWND Target) {
  for (HWND W = Target; W; W = GetAncestorTopLevel(W) == W ? HWND() : GetParent(W))
    if (!IsWindowEnabled(W))
      return true;
  return false;
}

// The window that holds Top while Top is disabled: the one it owns that was
// active last, else the innermost modal window.
HWND HolderOf(HWND Top) {
  HWND Popup = GetLastActivePopup(Top);
  if (Popup && Popup != Top && IsWindowVisible(Popup) && IsWindowEnabled(Popup))
    return Popup;
  HWND Modal = GetModalWindow();
  return Modal && IsWindowVisible(Modal) && IsWindowEnabled(Modal) ? Modal : HWND();
}

// Whether Owner owns Top, directly or through other owned windows.
bool Owns(HWND Owner, HWND Top) {
  for (HWND W = GetWindow(Top, GW_OWNER); W; W = GetWindow(W, GW_OWNER))
    if (W == Owner)
      return true;
  return false;
}

LPARAM PackPoint(int X, int Y) {
  return MAKELPARAM(static_cast<unsigned>(X), static_cast<unsigned>(Y));
}

class X11Presenter final : public Presenter {
public:
  explicit X11Presenter(Display *Connection) : m_display(Connection) {
    XSetErrorHandler(CountError);
    m_screen = DefaultScreen(m_display);
    m_visual = DefaultVisual(m_display, m_screen);
    m_depth = DefaultDepth(m_display, m_screen);
    m_gc = DefaultGC(m_display, m_screen);
    int Major, Minor;
    Bool Pixmaps;
    m_shm = XShmQueryVersion(m_display, &Major, &Minor, &Pixmaps);
    // A held key repeats as presses only, as the platform's keys do.
    XkbSetDetectableAutoRepeat(m_display, True, nullptr);
    const char *Names[] = {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_NAME",
                           "UTF8_STRING",  "CLIPBOARD",        "TARGETS",
                           "TEXT",         "PLATFORM_PASTE",   "image/png",
                           "PLATFORM_INPUT_MARK"};
    XInternAtoms(m_display, const_cast<char **>(Names), AtomCount, False, m_atoms);
    // The clipboard's window: never shown, it owns the selection.
    m_clipboardWindow =
        XCreateSimpleWindow(m_display, RootWindow(m_display, m_screen), 0, 0, 1, 1, 0, 0, 0);
  }

  ~X11Presenter() override {
    for (auto &[Id, S] : m_shown)
      Forget(S);
    XDestroyWindow(m_display, m_clipboardWindow);
    for (auto &[Shape, Cursor] : m_cursors)
      XFreeCursor(m_display, Cursor);
    XCloseDisplay(m_display);
  }

  bool Usable(std::string *Error) const {
    if (m_visual->c_class == TrueColor && m_depth >= 24)
      return true;
    *Error = "the display has no 24-bit true-colour visual";
    return false;
  }

  // Window procedures that Present reaches (WM_GETTEXT, WM_ACTIVATE) may
  // peek at the queue, which presents again: the inner call does nothing,
  // so the outer one's walk over the shown windows stays valid. (Reading
  // input may nest: a modal loop opened by a handler must read on.)
  class Once {
  public:
    explicit Once(bool &Busy) : m_busy(Busy), m_first(!Busy) { Busy = true; }
    ~Once() {
      if (m_first)
        m_busy = false;
    }
    Once(const Once &) = delete;
    Once &operator=(const Once &) = delete;
    bool First() const { return m_first; }

  private:
    bool &m_busy;
    bool m_first;
  };

  void Present() override {
    Once Guard(m_presenting);
    if (!Guard.First())
      return;
    ++m_work.Presents;
    bool Shared = false;
    for (HWND Top : TopLevelWindows())
      if (IsWindowVisible(Top))
        Shared |= Show(Top);
    DropGoneWindows();
    FollowActivation();
    if (Shared)
      XSync(m_display, False); // the server reads shared images before they change
    else if (NextRequest(m_display) != m_flushedRequest)
      XFlush(m_display); // (which reads the connection too: not when there is nothing to send)
    m_flushedRequest = NextRequest(m_display);
  }

  void ReadInput() override {
    // What follows a press waits until the press is taken from the queue:
    // the press may capture the mouse (a dropped list) or move the focus.
    while (XPending(m_display) && !ButtonPressQueued()) {
      // A button goes to the window holding the mouse: the moves before it,
      // which may let the mouse go, are taken first, as they came. Held back
      // once only, so that a loop that takes no moves still gets the button.
      XEvent Next;
      XPeekEvent(m_display, &Next);
      if ((Next.type == ButtonPress || Next.type == ButtonRelease) &&
          Next.xany.serial != m_heldButton && GetCapture() && MouseMoveQueued()) {
        m_heldButton = Next.xany.serial;
        return;
      }
      XEvent Event;
      XNextEvent(m_display, &Event);
      Handle(Event);
    }
  }

  bool CanWaitForInput() const override { return true; }

  void WaitForInput(std::optional<int64_t> Milliseconds) override {
    XFlush(m_display);
    if (XPending(m_display))
      return;
    pollfd Wait{ConnectionNumber(m_display), POLLIN, 0};
    int Timeout = Milliseconds ? static_cast<int>(std::min<int64_t>(*Milliseconds, 1 << 30)) : -1;
    poll(&Wait, 1, Timeout);
  }

  // Answers the marks read: everything read before them has been handled.
  void Settled() override {
    if (m_marksRead.empty())
      return;
    for (const auto &[Window, Mark] : m_marksRead) {
      const long Value = Mark;
      XChangeProperty(m_display, Window, m_atoms[INPUT_MARK], XA_CARDINAL, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char *>(&Value), 1);
      // The newest of them (marks count up and may wrap).
      if (static_cast<int32_t>(Mark - m_markHandled) > 0)
        m_markHandled = Mark;
    }
    m_marksRead.clear();
    XFlush(m_display);
  }

  uint32_t HandledInputMark() const override { return m_markHandled; }

  void ClipboardChanged() override {
    if (m_pasting)
      return;
    XSetSelectionOwner(m_display, m_atoms[CLIPBOARD], m_clipboardWindow, CurrentTime);
    XFlush(m_display);
  }

  void ClipboardWanted() override;

  PresentWork Work() const override { return m_work; }

  std::optional<SIZE> ScreenSize() const override {
    return SIZE{DisplayWidth(m_display, m_screen), DisplayHeight(m_display, m_screen)};
  }

  void CursorChanged(HCURSOR Shape) override {
    auto Found = m_shown.find(m_pointerTop.Id);
    if (Found == m_shown.end())
      return;
    XDefineCursor(m_display, Found->second.X, XCursorOf(win::CursorId(Shape)));
    XFlush(m_display);
  }

private:
  enum AtomIndex {
    WM_PROTOCOLS,
    WM_DELETE_WINDOW,
    NET_WM_NAME,
    UTF8_STRING,
    CLIPBOARD,
    TARGETS,
    TEXT,
    PASTE,
    IMAGE_PNG,
    INPUT_MARK,
    AtomCount
  };

  // ---- Windows ------------------------------------------------------------
  // Makes, moves, retitles and maps the X window of a visible top-level
  // window and puts its damaged part; TRUE when that went through shared
  // memory.
  bool Show(HWND Top) {
    RECT Rect;
    GetWindowRect(Top, &Rect);
    Shown &S = m_shown[Top.Id];
    if (!S.X)
      Create(Top, S, Rect);
    if (Rect.left != S.Rect.left || Rect.top != S.Rect.top || Rect.right != S.Rect.right ||
        Rect.bottom != S.Rect.bottom) {
      XMoveResizeWindow(m_display, S.X, Rect.left, Rect.top, SideOf(Rect.right - Rect.left),
                        SideOf(Rect.bottom - Rect.top));
      S.Rect = Rect;
    }
    std::string Title = GetWindowTextString(Top);
    if (Title != S.Title)
      SetTitle(S, Title);
    if (!S.Mapped) {
      XMapRaised(m_display, S.X);
      S.Mapped = true;
    }
    return PutDamage(Top, S);
  }

  static unsigned SideOf(long Extent) { return static_cast<unsigned>(std::max<long>(Extent, 1)); }

  void Create(HWND Top, Shown &S, const RECT &Rect) {
    XSetWindowAttributes Attributes{};
    Attributes.override_redirect = IsPopupWithoutCaption(Top);
    Attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | ExposureMask | StructureNotifyMask |
                            FocusChangeMask;
    Attributes.background_pixmap = None;
    S.X = XCreateWindow(m_display, RootWindow(m_display, m_screen), Rect.left, Rect.top,
                        SideOf(Rect.right - Rect.left), SideOf(Rect.bottom - Rect.top), 0, m_depth,
                        InputOutput, m_visual, CWOverrideRedirect | CWEventMask | CWBackPixmap,
                        &Attributes);
    S.Rect = Rect;
    XSetWMProtocols(m_display, S.X, &m_atoms[WM_DELETE_WINDOW], 1);
    XSizeHints Hints{};
    Hints.flags = PPosition | USPosition;
    Hints.x = Rect.left;
    Hints.y = Rect.top;
    XSetWMNormalHints(m_display, S.X, &Hints);
    XClassHint Class{const_cast<char *>("platform"), const_cast<char *>("Platform")};
    XSetClassHint(m_display, S.X, &Class);
    HWND Owner = GetWindow(Top, GW_OWNER);
    if (auto Found = m_shown.find(Owner.Id); Owner && Found != m_shown.end())
      XSetTransientForHint(m_display, S.X, Found->second.X);
    m_byX[S.X] = Top;
  }

  void SetTitle(Shown &S, const std::string &Title) {
    S.Title = Title;
    std::string Utf8 = Cp1252ToUtf8(Title);
    XStoreName(m_display, S.X, Title.c_str());
    XChangeProperty(m_display, S.X, m_atoms[NET_WM_NAME], m_atoms[UTF8_STRING], 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(Utf8.data()),
                    static_cast<int>(Utf8.size()));
  }

  // Unmaps the windows now hidden and destroys those of windows gone.
  void DropGoneWindows() {
    for (auto It = m_shown.begin(); It != m_shown.end();) {
      HWND Top(It->first);
      if (!IsWindow(Top)) {
        Forget(It->second);
        It = m_shown.erase(It);
        continue;
      }
      if (!IsWindowVisible(Top) && It->second.Mapped) {
        XUnmapWindow(m_display, It->second.X);
        It->second.Mapped = false;
        It->second.Last.clear();
      }
      ++It;
    }
  }

  void Forget(Shown &S) {
    FreeImage(S);
    m_byX.erase(S.X);
    XDestroyWindow(m_display, S.X);
  }

  // The platform's active window gets the X input focus.
  // (A window not viewable yet, one a window manager has still to map,
  // gets it at a later present.)
  void FollowActivation() {
    HWND Active = GetActiveWindow();
    if (Active == m_focused)
      return;
    if (!Active) {
      m_focused = Active;
      return;
    }
    auto Found = m_shown.find(Active.Id);
    if (Found == m_shown.end() || !Found->second.Mapped)
      return;
    XWindowAttributes Attributes;
    if (!XGetWindowAttributes(m_display, Found->second.X, &Attributes) ||
        Attributes.map_state != IsViewable)
      return;
    m_focused = Active;
    RaiseWithOwned(Active);
    m_focusRequest = NextRequest(m_display);
    XSetInputFocus(m_display, Found->second.X, RevertToParent, CurrentTime);
  }

  // Whether a focus event is older than where the platform has put the
  // keyboard since: it was reported before the server took our last focus
  // request (serials wrap around, so they are compared as a difference), or
  // the platform has activated a shown window that X has not been asked to
  // focus yet (the next present asks). Such an event says nothing about
  // where the focus is now and must not take the activation back.
  bool IsStale(const XFocusChangeEvent &Event) const {
    if (static_cast<long>(Event.serial - m_focusRequest) < 0)
      return true;
    HWND Active = GetActiveWindow();
    return Active && Active != m_focused && IsWindowVisible(Active);
  }

  // Raises Active with the windows of its owner: the first owner, then
  // every window it owns (palettes, dialogs, message boxes) in the order
  // they were made, so each stays above its owner with no window manager
  // to keep it there, and Active with its owners last, in front.
  void RaiseWithOwned(HWND Active) {
    HWND Root = Active;
    while (HWND Owner = GetWindow(Root, GW_OWNER))
      Root = Owner;
    std::vector<HWND> Order{Root};
    for (HWND Top : TopLevelWindows())
      if (Top != Active && !Owns(Top, Active) && Owns(Root, Top))
        Order.push_back(Top);
    std::vector<HWND> Chain;
    for (HWND W = Active; W && W != Root; W = GetWindow(W, GW_OWNER))
      Chain.insert(Chain.begin(), W);
    Order.insert(Order.end(), Chain.begin(), Chain.end());
    for (HWND Top : Order) {
      auto Found = m_shown.find(Top.Id);
      if (Found != m_shown.end() && Found->second.Mapped && IsWindowVisible(Top))
        XRaiseWindow(m_display, Found->second.X);
    }
  }

  // ---- Pixels -------------------------------------------------------------
  // Puts what was drawn since the last present and what the server asked
  // for again (the image holds every pixel as last presented).
  bool PutDamage(HWND Top, Shown &S) {
    POINT Origin;
    std::shared_ptr<gdi::Surface> Pixels = GetWindowSurface(Top, &Origin);
    if (!Pixels || Pixels->Width() == 0 || Pixels->Height() == 0)
      return false;
    std::vector<RECT> Boxes = std::move(S.Exposed);
    S.Exposed.clear();
    const bool Same = S.Source == Pixels.get();
    if (!Same || S.Last.empty() || S.Changes != Pixels->Changes())
      ConvertDamage(*Pixels, S, Same, &Boxes);
    if (Boxes.empty() || !S.Image)
      return false;
    ++m_work.Put;
    for (const RECT &Box : Boxes) {
      const int X = std::max<int>(Box.left, 0), Y = std::max<int>(Box.top, 0);
      const int Right = std::min(Box.right, S.Image->width);
      const int Bottom = std::min(Box.bottom, S.Image->height);
      if (X >= Right || Y >= Bottom)
        continue;
      const auto W = static_cast<unsigned>(Right - X), H = static_cast<unsigned>(Bottom - Y);
      if (S.UsesShm)
        XShmPutImage(m_display, S.X, m_gc, S.Image, X, Y, X, Y, W, H, False);
      else
        XPutImage(m_display, S.X, m_gc, S.Image, X, Y, X, Y, W, H);
    }
    return S.UsesShm;
  }

  // The changed parts of Pixels into the image, their boxes added to Boxes;
  // a new image (a new size, another surface) takes every pixel.
  void ConvertDamage(const gdi::Surface &Pixels, Shown &S, bool Same, std::vector<RECT> *Boxes) {
    const bool Fits =
        S.Image && S.Image->width == Pixels.Width() && S.Image->height == Pixels.Height();
    if (!Same || !Fits)
      S.Last.clear();
    ++m_work.Compared;
    const std::vector<RECT> Changed = Damage(Pixels, S.Last, Same ? S.Changes : 0);
    S.Source = &Pixels;
    S.Changes = Pixels.Changes();
    if (Changed.empty())
      return;
    if (!Fits) {
      MakeImage(S, Pixels.Width(), Pixels.Height());
      S.Last = Pixels.Pixels();
    }
    for (const RECT &Box : Changed)
      Convert(Pixels, Box, S.Image);
    Boxes->insert(Boxes->end(), Changed.begin(), Changed.end());
  }

  void Convert(const gdi::Surface &Pixels, const RECT &Box, XImage *Image) const {
    int R = ShiftOf(Image->red_mask), G = ShiftOf(Image->green_mask), B = ShiftOf(Image->blue_mask);
    for (int Y = Box.top; Y < Box.bottom; ++Y) {
      const COLORREF *Row = Pixels.Row(Y);
      for (int X = Box.left; X < Box.right; ++X) {
        COLORREF C = Row[X];
        unsigned long Value = (static_cast<unsigned long>(C & 0xFF) << R) |
                              (static_cast<unsigned long>((C >> 8) & 0xFF) << G) |
                              (static_cast<unsigned long>((C >> 16) & 0xFF) << B);
        if (Image->bits_per_pixel == 32)
          reinterpret_cast<uint32_t *>(Image->data + Y * Image->bytes_per_line)[X] =
              static_cast<uint32_t>(Value);
        else
          XPutPixel(Image, X, Y, Value);
      }
    }
  }

  void MakeImage(Shown &S, int Width, int Height) {
    FreeImage(S);
    S.Last.clear();
    if (m_shm && MakeSharedImage(S, Width, Height))
      return;
    S.Image = XCreateImage(m_display, m_visual, static_cast<unsigned>(m_depth), ZPixmap, 0, nullptr,
                           static_cast<unsigned>(Width), static_cast<unsigned>(Height), 32, 0);
    S.Image->data =
        static_cast<char *>(std::calloc(static_cast<size_t>(S.Image->bytes_per_line) * Height, 1));
    S.UsesShm = false;
  }

  bool MakeSharedImage(Shown &S, int Width, int Height) {
    S.Image = XShmCreateImage(m_display, m_visual, static_cast<unsigned>(m_depth), ZPixmap, nullptr,
                              &S.Shm, static_cast<unsigned>(Width), static_cast<unsigned>(Height));
    if (!S.Image)
      return false;
    S.Shm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(S.Image->bytes_per_line) * Height,
                         IPC_CREAT | 0600);
    if (S.Shm.shmid >= 0) {
      S.Shm.shmaddr = S.Image->data = static_cast<char *>(shmat(S.Shm.shmid, nullptr, 0));
      S.Shm.readOnly = False;
      int Errors = g_xErrors;
      bool Attached =
          S.Image->data != reinterpret_cast<char *>(-1) && XShmAttach(m_display, &S.Shm);
      XSync(m_display, False);
      shmctl(S.Shm.shmid, IPC_RMID, nullptr); // gone once both sides detach
      if (Attached && Errors == g_xErrors) {
        S.UsesShm = true;
        return true;
      }
      if (S.Image->data != reinterpret_cast<char *>(-1))
        shmdt(S.Shm.shmaddr);
    }
    // A display on another machine cannot share memory with us.
    m_shm = false;
    S.Image->data = nullptr;
    XDestroyImage(S.Image);
    S.Image = nullptr;
    return false;
  }

  void FreeImage(Shown &S) {
    if (!S.Image)
      return;
    if (S.UsesShm) {
      XShmDetach(m_display, &S.Shm);
      XSync(m_display, False);
      shmdt(S.Shm.shmaddr);
      S.Image->data = nullptr;
    }
    XDestroyImage(S.Image);
    S.Image = nullptr;
    S.UsesShm = false;
  }

  // ---- Input --------------------------------------------------------------
  HWND TopOf(::Window X) const {
    auto Found = m_byX.find(X);
    return Found == m_byX.end() ? HWND() : Found->second;
  }

  void Handle(XEvent &Event);
  void Configure(HWND Top, const XConfigureEvent &Event);
  void Key(HWND Top, XKeyEvent &Event);
  HWND KeyTarget(HWND Top) const override;
  void Button(HWND Top, const XButtonEvent &Event);
  void Motion(HWND Top, const XMotionEvent &Event);
  void Focus(HWND Top);
  void BringHolderForward(HWND Top);
  void AnswerSelection(const XSelectionRequestEvent &Request);
  void SetModifierStates(unsigned State);
  static UINT ModifiersAfter(unsigned State, unsigned Key, bool Down);
  WPARAM MouseFlags(unsigned State) const;
  // The window a mouse event at a point of Top goes to and the point in its
  // client pixels: the capture, else the window under the point.
  HWND MouseTarget(HWND Top, int X, int Y, POINT *Client) const;
  Cursor XCursorOf(int Shape);

  Display *m_display;
  int m_screen = 0;
  Visual *m_visual = nullptr;
  int m_depth = 0;
  GC m_gc;
  bool m_shm = false;
  Atom m_atoms[AtomCount]{};
  ::Window m_clipboardWindow = 0;
  unsigned long m_heldButton = 0;    // serial of the button event ReadInput held back
  std::map<uint32_t, Shown> m_shown; // by HWND id
  std::map<::Window, HWND> m_byX;
  HWND m_focused;
  unsigned long m_focusRequest = 0; // serial of our last XSetInputFocus
  HWND m_pointerTop;
  std::set<unsigned> m_keysDown; // key codes
  std::map<int, Cursor> m_cursors;
  bool m_pasting = false;
  bool m_presenting = false;
  PresentWork m_work;
  unsigned long m_flushedRequest = 0; // the serial of the next request at the last flush
  std::map<::Window, uint32_t> m_marksRead; // input marks read, not answered yet, by window
  uint32_t m_markHandled = 0;
  // The last button press, for double clicks.
  struct Click {
    unsigned Button = 0;
    HWND Target;
    Time When = 0;
    int X = 0, Y = 0;
    HWND Popup; // the caption-less pop-up (a drop-down list, a menu) it went to
  } m_lastClick;
  unsigned m_eatenRelease = 0; // the button whose release goes with a press not delivered
  ::Window m_pressedOn[3] = {}; // per button (first to third), the X window of its press
  bool SecondClickOnGonePopup(const XButtonEvent &Event) const;
};

void X11Presenter::Handle(XEvent &Event) {
  HWND Top = TopOf(Event.xany.window);
  switch (Event.type) {
  case Expose:
    // Put again from the image, which holds the pixels last presented.
    if (auto Found = m_shown.find(Top.Id); Top && Found != m_shown.end()) {
      const XExposeEvent &E = Event.xexpose;
      if (Found->second.Image)
        Found->second.Exposed.push_back({E.x, E.y, E.x + E.width, E.y + E.height});
      else
        Found->second.Last.clear();
    }
    break;
  case ConfigureNotify:
    if (Top)
      Configure(Top, Event.xconfigure);
    break;
  case ClientMessage:
    if (Event.xclient.message_type == m_atoms[INPUT_MARK] && Event.xclient.format == 32)
      m_marksRead[Event.xclient.window] = static_cast<uint32_t>(Event.xclient.data.l[0]);
    else if (Top && static_cast<Atom>(Event.xclient.data.l[0]) == m_atoms[WM_DELETE_WINDOW] &&
             IsWindowEnabled(Top))
      PostMessage(Top, WM_SYSCOMMAND, SC_CLOSE, 0);
    break;
  case FocusIn:
    if (Top && Event.xfocus.mode != NotifyGrab && Event.xfocus.mode != NotifyUngrab &&
        !IsStale(Event.xfocus))
      Focus(Top);
    break;
  case KeyPress:
  case KeyRelease:
    if (Top)
      Key(Top, Event.xkey);
    break;
  case ButtonPress:
  case ButtonRelease:
    if (Top)
      Button(Top, Event.xbutton);
    break;
  case MotionNotify:
    if (Top)
      Motion(Top, Event.xmotion);
    break;
  case SelectionRequest:
    AnswerSelection(Event.xselectionrequest);
    break;
  default:
    break;
  }
}

// The window manager moved or resized the window: the platform window
// follows, so that its rectangle is where it shows.
void X11Presenter::Configure(HWND Top, const XConfigureEvent &Event) {
  Shown &S = m_shown[Top.Id];
  int X = Event.x, Y = Event.y;
  if (!Event.send_event) { // relative to a frame the manager put around it
    ::Window Child;
    XTranslateCoordinates(m_display, S.X, RootWindow(m_display, m_screen), 0, 0, &X, &Y, &Child);
  }
  RECT Now{X, Y, X + Event.width, Y + Event.height};
  RECT Platform;
  GetWindowRect(Top, &Platform);
  S.Rect = Now;
  if (Now.left == Platform.left && Now.top == Platform.top && Now.right == Platform.right &&
      Now.bottom == Platform.bottom)
    return;
  bool Resized = Event.width != Platform.right - Platform.left ||
                 Event.height != Platform.bottom - Platform.top;
  MoveWindow(Top, X, Y, Event.width, Event.height, Resized);
}

void X11Presenter::Focus(HWND Top) {
  if (IsWindowEnabled(Top)) {
    m_focused = Top;
    if (GetActiveWindow() != Top)
      SetActiveWindow(Top);
    return;
  }
  // A window that a modal one disables hands the focus on to it.
  m_focused = HWND();
}

void X11Presenter::BringHolderForward(HWND Top) {
  HWND Holder = HolderOf(Top);
  if (!Holder)
    return;
  if (GetActiveWindow() != Holder)
    SetActiveWindow(Holder);
  RaiseWithOwned(Holder);
  m_focused = HWND(); // the next present gives it the X focus again
}

void X11Presenter::SetModifierStates(unsigned State) {
  SetKeyState(static_cast<int>(VK_SHIFT), (State & ShiftMask) != 0);
  SetKeyState(static_cast<int>(VK_CONTROL), (State & ControlMask) != 0);
  SetKeyState(static_cast<int>(VK_MENU), (State & Mod1Mask) != 0);
}

// The modifier keys held once this key has gone down or up: the event's
// state is the one before it. The program sees them when it takes the key's
// message, not when the key is read (GetKeyState follows the queue), so a
// Shift released right after Tab still counts for the Tab.
UINT X11Presenter::ModifiersAfter(unsigned State, unsigned Key, bool Down) {
  auto Held = [&](unsigned Mask, unsigned Own) { return Key == Own ? Down : (State & Mask) != 0; };
  return KeyModifiers::Known | (Held(ShiftMask, VK_SHIFT) ? KeyModifiers::Shift : 0) |
         (Held(ControlMask, VK_CONTROL) ? KeyModifiers::Control : 0) |
         (Held(Mod1Mask, VK_MENU) ? KeyModifiers::Alt : 0);
}

// Keys go to the focus when it is in the window X gave them to, else to
// that window, as the program takes them (the keys before may have moved
// the focus). A window that a modal one has disabled takes none: X may
// still hold its input focus there (the modal window was not viewable yet
// when it was activated, or a window manager keeps the focus where it
// was), and its keys go to the focus or the active window, in front.
HWND X11Presenter::KeyTarget(HWND Top) const {
  HWND Focus = GetFocus();
  if (Focus && GetAncestorTopLevel(Focus) == Top)
    return Focus;
  if (IsWindowEnabled(Top))
    return Top;
  if (Focus)
    return Focus;
  HWND Active = GetActiveWindow();
  return Active && IsWindowEnabled(Active) ? Active : HolderOf(Top);
}

void X11Presenter::Key(HWND Top, XKeyEvent &Event) {
  bool Down = Event.type == KeyPress;
  char Text[8] = {};
  KeySym Sym = NoSymbol;
  int Length = XLookupString(&Event, Text, sizeof Text, &Sym, nullptr);
  // The key is named by its unshifted symbol ("." for ">" too).
  unsigned Key = VirtualKeyOf(XLookupKeysym(&Event, 0));
  if (!Key && Length == 1)
    Key = VK_PACKET; // a character without a key of its own
  if (!Key) {
    SetModifierStates(Event.state);
    return;
  }
  bool Alt = (Event.state & Mod1Mask) != 0 || Key == VK_MENU;
  // F10 is a system key as Alt combinations are: it goes past the controls
  // that take keys to the menu bar.
  bool System = Alt || Key == VK_F10;
  unsigned Code = Event.keycode & 0xFF;
  // The press keeps the character it typed, read now: the key may type
  // another before the program takes this one (Shift pressed between). A
  // character only where the key types one; Delete types none here.
  std::optional<unsigned char> Typed;
  if (Down && Length == 1 && static_cast<unsigned char>(Text[0]) != 0x7F && !Alt)
    Typed = static_cast<unsigned char>(Text[0]);
  // Bit 30: the key was down before (a repeat, or any release).
  bool WasDown = m_keysDown.count(Code) > 0;
  if (Down)
    m_keysDown.insert(Code);
  else
    m_keysDown.erase(Code);
  LPARAM Flags = 1 | static_cast<LPARAM>(Code) << 16;
  if (WasDown)
    Flags |= static_cast<LPARAM>(1) << 30;
  if (!Down)
    Flags |= static_cast<LPARAM>(1) << 31;
  UINT Message = Down ? (System ? WM_SYSKEYDOWN : WM_KEYDOWN) : (System ? WM_SYSKEYUP : WM_KEYUP);
  // A key sent to one window (send_event) is that window's; one the
  // keyboard typed follows the program's focus (KeyModifiers::Keyboard).
  PostKeyMessage(Top, Message, Key, Flags, Typed,
                 ModifiersAfter(Event.state, Key, Down) |
                     (Event.send_event ? 0u : KeyModifiers::Keyboard));
}

WPARAM X11Presenter::MouseFlags(unsigned State) const {
  WPARAM Flags = 0;
  if (State & Button1Mask)
    Flags |= MK_LBUTTON;
  if (State & Button2Mask)
    Flags |= MK_MBUTTON;
  if (State & Button3Mask)
    Flags |= MK_RBUTTON;
  if (State & ShiftMask)
    Flags |= MK_SHIFT;
  if (State & ControlMask)
    Flags |= MK_CONTROL;
  return Flags;
}

HWND X11Presenter::MouseTarget(HWND Top, int X, int Y, POINT *Client) const {
  RECT TopRect;
  GetWindowRect(Top, &TopRect);
  POINT Screen{TopRect.left + X, TopRect.top + Y};
  HWND Target = GetCapture();
  if (!Target)
    Target = WindowUnder(Top, Screen);
  *Client = Screen;
  ScreenToClient(Target, Client);
  return Target;
}

void X11Presenter::Button(HWND Top, const XButtonEvent &Event) {
  bool Down = Event.type == ButtonPress;
  SetModifierStates(Event.state);
  POINT Client;
  HWND Target = MouseTarget(Top, Event.x, Event.y, &Client);
  if (Event.button == Button4 || Event.button == Button5) {
    if (!Down || (!GetCapture() && IsInputBlocked(Target)))
      return;
    HWND Focus = GetFocus();
    HWND Wheel = Focus && GetAncestorTopLevel(Focus) == Top ? Focus : Target;
    int Delta = Event.button == Button4 ? 120 : -120;
    WPARAM WParam = MouseFlags(Event.state) | (static_cast<WPARAM>(Delta & 0xFFFF) << 16);
    PostMessage(Wheel, WM_MOUSEWHEEL, WParam, PackPoint(Event.x_root, Event.y_root));
    return;
  }
  static constexpr UINT DownOf[] = {WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
  if (Event.button < Button1 || Event.button > Button3)
    return;
  if (Down)
    m_pressedOn[Event.button - Button1] = Event.window;
  if (!GetCapture() && IsInputBlocked(Target)) {
    // A press on a window held by a modal one brings that one in front.
    if (Down && !IsWindowEnabled(Top))
      BringHolderForward(Top);
    return;
  }
  UINT Base = DownOf[Event.button - Button1];
  WPARAM ThisButton = Base == WM_LBUTTONDOWN   ? MK_LBUTTON
                      : Base == WM_MBUTTONDOWN ? MK_MBUTTON
                                               : MK_RBUTTON;
  // X reports the buttons down before the event; a release no longer holds its own.
  if (!Down) {
    // X gives a release to the window the press went to, unless that
    // window went from the screen in between (a panel that closed at the
    // press): then to the window now under the pointer, which never had
    // the press and takes no click from its release.
    const ::Window PressedOn = std::exchange(m_pressedOn[Event.button - Button1], ::Window(0));
    if (PressedOn != Event.window) {
      if (m_eatenRelease == Event.button)
        m_eatenRelease = 0;
      return;
    }
    if (m_eatenRelease == Event.button) {
      m_eatenRelease = 0;
      return;
    }
    PostMessage(Target, Base + 1, MouseFlags(Event.state) & ~ThisButton,
                PackPoint(Client.x, Client.y));
    return;
  }
  m_eatenRelease = 0;
  if (SecondClickOnGonePopup(Event)) {
    m_eatenRelease = Event.button;
    m_lastClick = Click{};
    return;
  }
  // A press activates the window under it, unless the window answers that
  // it does not take activation (a drop-down list, a menu) or a window
  // holds the mouse.
  if (IsWindowEnabled(Top) && GetActiveWindow() != Top && !GetCapture()) {
    LRESULT Answer = SendMessage(Top, WM_MOUSEACTIVATE, static_cast<WPARAM>(Top.Id),
                                 MAKELPARAM(static_cast<unsigned>(HTCLIENT), Base));
    if (Answer != MA_NOACTIVATE && Answer != MA_NOACTIVATEANDEAT && IsWindow(Top))
      SetActiveWindow(Top);
  }
  // Above the client area of a window with a menu is its menu bar.
  if (Target == Top && Client.y < 0 && Base == WM_LBUTTONDOWN) {
    PostMessage(Top, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTMENU),
                PackPoint(Event.x_root, Event.y_root));
    return;
  }
  // A second press of the same button on the same window, soon and near
  // enough, is a double click where the window's class asks for them.
  const Click &Last = m_lastClick;
  const win::Window *Record = FindWindow(Target);
  bool WantsDouble = Record && (Record->Class->Style & CS_DBLCLKS);
  bool Double = WantsDouble && Last.Button == Event.button && Last.Target == Target &&
                Event.time - Last.When <= GetDoubleClickTime() &&
                std::abs(Event.x_root - Last.X) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                std::abs(Event.y_root - Last.Y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  const HWND TargetTop = GetAncestorTopLevel(Target);
  const HWND Popup = IsPopupWithoutCaption(TargetTop) ? TargetTop : HWND();
  m_lastClick =
      Double ? Click{} : Click{Event.button, Target, Event.time, Event.x_root, Event.y_root, Popup};
  WPARAM Flags = MouseFlags(Event.state) | ThisButton;
  PostMessage(Target, Double ? Base + 2 : Base, Flags, PackPoint(Client.x, Client.y));
}

// The second press of a double click whose first press picked from a
// drop-down list or a menu, which has closed since: it would land on the
// window that was under the pop-up, which the user never aimed at.
bool X11Presenter::SecondClickOnGonePopup(const XButtonEvent &Event) const {
  const Click &Last = m_lastClick;
  if (!Last.Popup || (IsWindow(Last.Popup) && IsWindowVisible(Last.Popup)))
    return false;
  return Last.Button == Event.button && Event.time - Last.When <= GetDoubleClickTime() &&
         std::abs(Event.x_root - Last.X) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
         std::abs(Event.y_root - Last.Y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

void X11Presenter::Motion(HWND Top, const XMotionEvent &Event) {
  m_pointerTop = Top;
  POINT Client;
  HWND Target = MouseTarget(Top, Event.x, Event.y, &Client);
  if (!GetCapture() && IsInputBlocked(Target))
    return;
  if (!GetCapture())
    SendMessage(Target, WM_SETCURSOR, static_cast<WPARAM>(Target.Id),
                MAKELPARAM(static_cast<unsigned>(HTCLIENT), WM_MOUSEMOVE));
  PostMessage(Target, WM_MOUSEMOVE, MouseFlags(Event.state), PackPoint(Client.x, Client.y));
}

Cursor X11Presenter::XCursorOf(int Shape) {
  auto Found = m_cursors.find(Shape);
  if (Found != m_cursors.end())
    return Found->second;
  unsigned Glyph = XC_left_ptr;
  switch (Shape) {
  case IDC_IBEAM:
    Glyph = XC_xterm;
    break;
  case IDC_WAIT:
  case IDC_APPSTARTING:
    Glyph = XC_watch;
    break;
  case IDC_CROSS:
    Glyph = XC_crosshair;
    break;
  case IDC_UPARROW:
    Glyph = XC_center_ptr;
    break;
  case IDC_SIZENWSE:
    Glyph = XC_bottom_right_corner;
    break;
  case IDC_SIZENESW:
    Glyph = XC_bottom_left_corner;
    break;
  case IDC_SIZEWE:
    Glyph = XC_sb_h_double_arrow;
    break;
  case IDC_SIZENS:
    Glyph = XC_sb_v_double_arrow;
    break;
  case IDC_SIZEALL:
    Glyph = XC_fleur;
    break;
  case IDC_NO:
    Glyph = XC_pirate;
    break;
  case IDC_HAND:
    Glyph = XC_hand2;
    break;
  case IDC_HELP:
    Glyph = XC_question_arrow;
    break;
  default:
    break;
  }
  Cursor Made = XCreateFontCursor(m_display, Glyph);
  m_cursors[Shape] = Made;
  return Made;
}

// ---- The CLIPBOARD selection ---------------------------------------------------

// Text goes as UTF-8 (or Latin-1 for STRING); a picture as a PNG file
// (image/png). What the clipboard holds besides (a metafile, the
// program's own formats) stays with the program.
void X11Presenter::AnswerSelection(const XSelectionRequestEvent &Request) {
  XSelectionEvent Reply{};
  Reply.type = SelectionNotify;
  Reply.requestor = Request.requestor;
  Reply.selection = Request.selection;
  Reply.target = Request.target;
  Reply.time = Request.time;
  Reply.property = None;
  Atom Property = Request.property ? Request.property : Request.target;
  auto Put = [&](Atom Type, int Format, const void *Data, size_t Count) {
    XChangeProperty(m_display, Request.requestor, Property, Type, Format, PropModeReplace,
                    static_cast<const unsigned char *>(Data), static_cast<int>(Count));
    Reply.property = Property;
  };
  const bool Text = Request.selection == m_atoms[CLIPBOARD] && IsClipboardFormatAvailable(CF_TEXT);
  const bool Picture =
      Request.selection == m_atoms[CLIPBOARD] && IsClipboardFormatAvailable(CF_BITMAP);
  if (Request.target == m_atoms[TARGETS] && (Text || Picture)) {
    std::vector<Atom> Offered{m_atoms[TARGETS]};
    if (Text)
      Offered.insert(Offered.end(), {m_atoms[UTF8_STRING], XA_STRING, m_atoms[TEXT]});
    if (Picture)
      Offered.push_back(m_atoms[IMAGE_PNG]);
    Put(XA_ATOM, 32, Offered.data(), Offered.size());
  } else if (Text && (Request.target == m_atoms[UTF8_STRING] || Request.target == m_atoms[TEXT] ||
                      Request.target == XA_STRING)) {
    const std::string Utf8 = GetClipboardTextUtf8().value_or("");
    const bool Latin = Request.target == XA_STRING;
    const std::string Bytes = Latin ? Utf8ToCp1252(Utf8) : Utf8;
    Put(Latin ? XA_STRING : m_atoms[UTF8_STRING], 8, Bytes.data(), Bytes.size());
  } else if (Picture && Request.target == m_atoms[IMAGE_PNG]) {
    // One property holds it; a picture too big for one request is refused
    // rather than sent in several transfers.
    const std::optional<std::string> Png = GetClipboardPicturePng();
    const size_t Room = static_cast<size_t>(std::max(XExtendedMaxRequestSize(m_display),
                                                     XMaxRequestSize(m_display))) *
                            4 -
                        64;
    if (Png && Png->size() <= Room)
      Put(m_atoms[IMAGE_PNG], 8, Png->data(), Png->size());
  }
  XSendEvent(m_display, Request.requestor, False, 0, reinterpret_cast<XEvent *>(&Reply));
  XFlush(m_display);
}

// Another program owns the selection: its text (as UTF-8) becomes the
// in-process clipboard's. A program that does not answer within a second
// leaves the clipboard as it was.
void X11Presenter::ClipboardWanted() {
  ::Window Owner = XGetSelectionOwner(m_display, m_atoms[CLIPBOARD]);
  if (Owner == None || Owner == m_clipboardWindow)
    return;
  XConvertSelection(m_display, m_atoms[CLIPBOARD], m_atoms[UTF8_STRING], m_atoms[PASTE],
                    m_clipboardWindow, CurrentTime);
  XFlush(m_display);
  int64_t Until = os::NowMilliseconds() + 1000;
  XEvent Event;
  while (!XCheckTypedWindowEvent(m_display, m_clipboardWindow, SelectionNotify, &Event)) {
    int64_t Left = Until - os::NowMilliseconds();
    if (Left <= 0)
      return;
    pollfd Wait{ConnectionNumber(m_display), POLLIN, 0};
    poll(&Wait, 1, static_cast<int>(std::min<int64_t>(Left, 50)));
  }
  if (Event.xselection.property == None)
    return;
  Atom Type;
  int Format;
  unsigned long Count, After;
  unsigned char *Data = nullptr;
  if (XGetWindowProperty(m_display, m_clipboardWindow, m_atoms[PASTE], 0, 1 << 24, True,
                         AnyPropertyType, &Type, &Format, &Count, &After, &Data) != Success)
    return;
  if (Data && Format == 8) {
    std::string Text(reinterpret_cast<char *>(Data), Count);
    m_pasting = true;
    SetClipboardTextUtf8(Type == XA_STRING ? Cp1252ToUtf8(Text) : Text);
    m_pasting = false;
  }
  if (Data)
    XFree(Data);
}

} // namespace

std::unique_ptr<Presenter> OpenX11Presenter(const char *Name, std::string *Error) {
  const char *Shown = Name ? Name : std::getenv("DISPLAY");
  if (!Shown || !*Shown) {
    *Error = "no display is available: DISPLAY is not set";
    return nullptr;
  }
  Display *Connection = XOpenDisplay(Shown);
  if (!Connection) {
    *Error = std::string("cannot open display \"") + Shown + "\"";
    return nullptr;
  }
  auto Made = std::make_unique<X11Presenter>(Connection);
  if (!Made->Usable(Error))
    return nullptr;
  return Made;
}

} // namespace display
