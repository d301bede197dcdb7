// Invalidation and painting: update rectangles per window, BeginPaint and
// EndPaint with the background erase, device contexts on a window's
// persistent top-level surface at any time, and the system colours, brushes
// and metrics of the headless profile (the screen's size is the shown one).
#include "platform/display/Presenter.h"
#include "platform/win/WinInternal.h"

#include <array>

namespace win {

namespace {

void InvalidateTree(Window &W, RECT Area, bool Erase) {
  RECT Client{0, 0, Width(W.Rect), Height(W.Rect)};
  Area = Intersect(Area, Client);
  if (IsEmpty(Area))
    return;
  W.Update = W.Update ? Union(*W.Update, Area) : Area;
  W.UpdateErase = W.UpdateErase || Erase;
  // The window paints the whole of its one update rectangle, which may
  // have grown past Area: every child under any of it paints again after
  // it (two controls hidden far apart leave a rectangle over the labels
  // between them).
  const RECT Painted = *W.Update;
  for (HWND Child : W.Children) {
    Window *C = FindWindow(Child);
    if (!C || !(C->Style & WS_VISIBLE))
      continue;
    RECT Inner{Painted.left - C->Rect.left, Painted.top - C->Rect.top, Painted.right - C->Rect.left,
               Painted.bottom - C->Rect.top};
    InvalidateTree(*C, Inner, Erase || W.UpdateErase);
  }
}

RECT Offset(RECT R, POINT By) {
  return {R.left + By.x, R.top + By.y, R.right + By.x, R.bottom + By.y};
}

HDC SurfaceDC(const Window &W, RECT ClientClip) {
  HWND Top = GetAncestorTopLevel(W.Self);
  Window *T = FindWindow(Top);
  if (!T || !T->Pixels)
    return nullptr;
  POINT Origin = SurfaceOrigin(W);
  gdi::SurfaceDCOptions Options;
  Options.Origin = Origin;
  Options.Clip = Offset(ClientClip, Origin);
  return gdi::CreateSurfaceDC(T->Pixels, Options);
}

} // namespace

bool InvalidateRect(HWND Handle, const RECT *Rect, bool Erase) {
  if (!Handle) {
    for (HWND Top : TopLevelWindows())
      InvalidateRect(Top, nullptr, Erase);
    return true;
  }
  Window *W = FindWindow(Handle);
  if (!W)
    return false;
  RECT Area = Rect ? *Rect : RECT{0, 0, Width(W->Rect), Height(W->Rect)};
  InvalidateTree(*W, Area, Erase);
  return true;
}

bool ValidateRect(HWND Handle, const RECT *Rect) {
  Window *W = FindWindow(Handle);
  if (!W)
    return false;
  if (!Rect || !W->Update) {
    W->Update.reset();
    W->UpdateErase = false;
    return true;
  }
  // One rectangle per window: validating a part that covers it clears it.
  RECT Left = *W->Update;
  if (Rect->left <= Left.left && Rect->top <= Left.top && Rect->right >= Left.right &&
      Rect->bottom >= Left.bottom) {
    W->Update.reset();
    W->UpdateErase = false;
  }
  return true;
}

bool GetUpdateRect(HWND Handle, RECT *Rect, bool) {
  Window *W = FindWindow(Handle);
  if (!W)
    return false;
  if (Rect)
    *Rect = W->Update.value_or(RECT{});
  return W->Update.has_value();
}

bool UpdateWindow(HWND Handle) {
  Window *W = FindWindow(Handle);
  if (!W)
    return false;
  if (W->Update && IsWindowVisible(Handle))
    SendMessage(Handle, WM_PAINT, 0, 0);
  W = FindWindow(Handle);
  if (!W)
    return true;
  std::vector<HWND> Children = W->Children;
  for (HWND Child : Children)
    UpdateWindow(Child);
  return true;
}

HDC BeginPaint(HWND Handle, PAINTSTRUCT *Paint) {
  Window *W = FindWindow(Handle);
  if (!W || !Paint)
    return nullptr;
  RECT Update = W->Update.value_or(RECT{});
  bool Erase = W->UpdateErase;
  W->Update.reset();
  W->UpdateErase = false;
  if (W->Style & (WS_HSCROLL | WS_VSCROLL))
    PaintWindowBars(Handle);
  if (MenuBarHeight(*W))
    PaintMenuBar(Handle);
  HDC Dc = SurfaceDC(*W, Intersect(Update, VisibleClientRect(*W)));
  Paint->hdc = Dc;
  Paint->rcPaint = Update;
  Paint->fErase = false;
  if (Erase && Dc)
    Paint->fErase = SendMessage(Handle, WM_ERASEBKGND, static_cast<WPARAM>(Dc.Id), 0) == 0;
  return Dc;
}

bool EndPaint(HWND, const PAINTSTRUCT *Paint) {
  if (Paint && Paint->hdc)
    gdi::DeleteDC(Paint->hdc);
  return true;
}

HDC GetDC(HWND Handle) {
  Window *W = FindWindow(Handle);
  if (!W)
    return nullptr;
  return SurfaceDC(*W, VisibleClientRect(*W));
}

HDC WindowAreaDC(HWND Handle) {
  Window *W = FindWindow(Handle);
  if (!W)
    return nullptr;
  return SurfaceDC(*W, VisibleWindowRect(*W));
}

int ReleaseDC(HWND, HDC Dc) {
  return gdi::DeleteDC(Dc) ? 1 : 0;
}

std::shared_ptr<gdi::Surface> GetWindowSurface(HWND Handle, POINT *Origin) {
  Window *W = FindWindow(Handle);
  if (!W)
    return nullptr;
  if (Origin)
    *Origin = SurfaceOrigin(*W);
  Window *T = FindWindow(GetAncestorTopLevel(Handle));
  return T ? T->Pixels : nullptr;
}

// ---- System colours and metrics ------------------------------------------------

namespace {

constexpr std::array<COLORREF, 25> ClassicColours = {
    gdi::RGB(192, 192, 192), // COLOR_SCROLLBAR
    gdi::RGB(0, 128, 128),   // COLOR_BACKGROUND
    gdi::RGB(0, 0, 128),     // COLOR_ACTIVECAPTION
    gdi::RGB(128, 128, 128), // COLOR_INACTIVECAPTION
    gdi::RGB(192, 192, 192), // COLOR_MENU
    gdi::RGB(255, 255, 255), // COLOR_WINDOW
    gdi::RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    gdi::RGB(0, 0, 0),       // COLOR_MENUTEXT
    gdi::RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    gdi::RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    gdi::RGB(192, 192, 192), // COLOR_ACTIVEBORDER
    gdi::RGB(192, 192, 192), // COLOR_INACTIVEBORDER
    gdi::RGB(128, 128, 128), // COLOR_APPWORKSPACE
    gdi::RGB(0, 0, 128),     // COLOR_HIGHLIGHT
    gdi::RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    gdi::RGB(192, 192, 192), // COLOR_BTNFACE
    gdi::RGB(128, 128, 128), // COLOR_BTNSHADOW
    gdi::RGB(128, 128, 128), // COLOR_GRAYTEXT
    gdi::RGB(0, 0, 0),       // COLOR_BTNTEXT
    gdi::RGB(192, 192, 192), // COLOR_INACTIVECAPTIONTEXT
    gdi::RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    gdi::RGB(0, 0, 0),       // COLOR_3DDKSHADOW
    gdi::RGB(223, 223, 223), // COLOR_3DLIGHT
    gdi::RGB(0, 0, 0),       // COLOR_INFOTEXT
    gdi::RGB(255, 255, 225), // COLOR_INFOBK
};

} // namespace

COLORREF GetSysColor(int Index) {
  if (Index < 0 || Index >= static_cast<int>(ClassicColours.size()))
    return 0;
  return ClassicColours[static_cast<size_t>(Index)];
}

HBRUSH GetSysColorBrush(int Index) {
  static std::array<HBRUSH, ClassicColours.size()> Brushes;
  if (Index < 0 || Index >= static_cast<int>(Brushes.size()))
    return nullptr;
  HBRUSH &Brush = Brushes[static_cast<size_t>(Index)];
  if (!Brush)
    Brush = gdi::CreateSolidBrush(GetSysColor(Index));
  return Brush;
}

UINT GetDoubleClickTime() {
  return 500;
}

int GetSystemMetrics(int Index) {
  switch (Index) {
  case SM_CXSCREEN:
  case SM_CYSCREEN: {
    // The X screen where there is one; headless, a screen of 1280 x 1024.
    const std::optional<SIZE> Screen = display::ActivePresenter().ScreenSize();
    if (Index == SM_CXSCREEN)
      return Screen ? Screen->cx : 1280;
    return Screen ? Screen->cy : 1024;
  }
  case SM_CXVSCROLL:
  case SM_CYHSCROLL:
  case SM_CYVSCROLL:
  case SM_CXHSCROLL:
  case SM_CYVTHUMB:
  case SM_CXHTHUMB:
    return 16;
  case SM_CXDOUBLECLK:
  case SM_CYDOUBLECLK:
    return 4;
  case SM_CYMENU:
    return 20; // the one non-client part the platform draws
  default:
    return 0; // frames, borders and captions: the platform draws none
  }
}

} // namespace win
