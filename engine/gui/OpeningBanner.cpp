// The opening banner (see OpeningBanner.h). The picture is drawn in code:
// the engine's name and version on the banner colour.
#include "engine/gui/OpeningBanner.h"

#include "engine/gui/AppState.h"
#include "platform/gdi/Gdi.h"
#include "platform/os/Os.h"
#include "platform/win/Win.h"

#include <algorithm>
#include <cstring>

// Shows a topmost picture at start-up, keeps it up for a minimum time and then removes it.
// ShowOpeningBanner draws the bitmap, creates the window and notes the time; BannerProc paints
// from the shared OpeningBanner record. DropOpeningBanner waits out the remaining time while
// serving paints, then calls DestroyOpeningBanner, which also cleans up after a failed start.
OpeningBanner_s OpeningBanner;

namespace {

constexpr int32_t PictureWidth = 480;
constexpr int32_t PictureHeight = 240;
constexpr int64_t PaintPollMilliseconds = 20;

// Bitmap, Width and Height must be in the record before the window is created, because painting
// reads them; without a bitmap the message gets default handling.
win::LRESULT BannerProc(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                        win::LPARAM LParam) {
  if (Message != win::WM_PAINT || !OpeningBanner.Bitmap)
    return win::DefWindowProc(Window, Message, WParam, LParam);
  win::PAINTSTRUCT paint;
  gdi::HDC dc = win::BeginPaint(Window, &paint);
  gdi::HDC picture = gdi::CreateCompatibleDC(dc);
  gdi::HGDIOBJ old = gdi::SelectObject(picture, OpeningBanner.Bitmap);
  gdi::BitBlt(dc, 0, 0, OpeningBanner.Width, OpeningBanner.Height, picture, 0, 0, gdi::SRCCOPY);
  // The bitmap must leave the DC before the DC goes, so that it can be selected again at the next
  // paint and deleted at the end.
  gdi::SelectObject(picture, old);
  gdi::DeleteDC(picture);
  win::EndPaint(Window, &paint);
  return 0;
}

void DrawLine(gdi::HDC Dc, int32_t Y, int32_t Height, const char *Face, const char *Text) {
  gdi::LOGFONT font;
  // A negative height asks GDI for the character height instead of the cell height, so 56 becomes
  // -56.
  font.lfHeight = -Height;
  std::strncpy(font.lfFaceName, Face, sizeof font.lfFaceName - 1);
  gdi::HFONT made = gdi::CreateFontIndirect(&font);
  // If the font cannot be made, the text is still drawn, in whatever font the DC holds.
  gdi::HGDIOBJ old = made ? gdi::SelectObject(Dc, made) : gdi::HGDIOBJ();
  gdi::TextOut(Dc, 24, Y, Text, static_cast<int>(std::strlen(Text)));
  if (made) {
    gdi::SelectObject(Dc, old);
    gdi::DeleteObject(made);
  }
}

// The picture: the name and the version, white on dark red.
gdi::HBITMAP DrawPicture() {
  gdi::HDC screen = gdi::CreateCompatibleDC(gdi::HDC());
  gdi::HBITMAP bitmap = gdi::CreateCompatibleBitmap(screen, PictureWidth, PictureHeight);
  if (!bitmap) {
    gdi::DeleteDC(screen);
    return bitmap;
  }
  gdi::HGDIOBJ old = gdi::SelectObject(screen, bitmap);
  const gdi::RECT all{0, 0, PictureWidth, PictureHeight};
  gdi::HBRUSH red = gdi::CreateSolidBrush(gdi::RGB(128, 0, 0));
  gdi::FillRect(screen, &all, red);
  gdi::DeleteObject(red);
  gdi::SetBkMode(screen, gdi::TRANSPARENT);
  gdi::SetTextColor(screen, gdi::RGB(255, 255, 255));
  DrawLine(screen, 60, 56, "Times New Roman", "Zynaris");
  DrawLine(screen, 150, 18, "Arial", "Version 7.5-1-2");
  // Deselecting the bitmap frees it from the DC; the caller then owns it, and DestroyOpeningBanner
  // deletes it.
  gdi::SelectObject(screen, old);
  gdi::DeleteDC(screen);
  return bitmap;
}

} // namespace

Boolean_t ShowOpeningBanner(int Argc, const char *const *Argv) {
  if (DecideOpeningBanner(Argc, Argv) == BannerDecision_e::None ||
      win::GetRunMode() != win::RunMode::Display)
    return false;
  win::WNDCLASS wc;
  wc.style = win::CS_HREDRAW | win::CS_VREDRAW;
  wc.lpfnWndProc = BannerProc;
  wc.lpszClassName = BannerWindowClass;
  OpeningBanner.Bitmap = DrawPicture();
  if (!win::RegisterClass(&wc) || !OpeningBanner.Bitmap) {
    DestroyOpeningBanner();
    return false;
  }
  OpeningBanner.Width = PictureWidth;
  OpeningBanner.Height = PictureHeight;
  // Centres the window: a 1920 by 1080 screen gives x = (1920 - 480) / 2 = 720 and y = (1080 -
  // 240) / 2 = 420.
  const int x = (win::GetSystemMetrics(win::SM_CXSCREEN) - PictureWidth) / 2;
  const int y = (win::GetSystemMetrics(win::SM_CYSCREEN) - PictureHeight) / 2;
  OpeningBanner.Window = win::CreateWindowEx(
      win::WS_EX_TOPMOST, BannerWindowClass, BannerTitle, win::WS_POPUPWINDOW | win::WS_VISIBLE, x,
      y, PictureWidth, PictureHeight, win::HWND(), 0, win::HINSTANCE(), nullptr);
  if (!OpeningBanner.Window) {
    DestroyOpeningBanner();
    return false;
  }
  // Paints at once without waiting for a message loop, so the minimum time counts from when the
  // picture has been drawn.
  win::UpdateWindow(OpeningBanner.Window);
  OpeningBanner.ShownAt = os::NowMilliseconds();
  return true;
}

void DropOpeningBanner() {
  if (!OpeningBannerUp())
    return;
  for (;;) {
    // A pending quit comes ahead of the paints: it stays for the host's
    // loop, and the banner waits out its time unpainted.
    win::MSG m;
    // The filter takes only paint messages, for any window of this thread; keyboard and mouse
    // input stays queued for the main loop.
    while (win::PeekMessage(&m, win::HWND(), win::WM_PAINT, win::WM_PAINT, win::PM_REMOVE) &&
           !win::KeepQuit(m))
      win::PumpMessage(m);
    // When start-up has already outlasted the minimum, the first pass ends the loop without
    // sleeping. With 50 ms left the sleeps are about 20, 20 and 10 ms, with paints served between
    // them.
    const int64_t left = OpeningBanner.ShownAt + BannerMinimumMilliseconds - os::NowMilliseconds();
    if (left <= 0)
      break;
    os::SleepMilliseconds(std::min(left, PaintPollMilliseconds));
  }
  DestroyOpeningBanner();
}

void DestroyOpeningBanner() {
  // The window goes first: it paints from the bitmap, and a class cannot be unregistered while one
  // of its windows exists.
  if (OpeningBanner.Window && win::IsWindow(OpeningBanner.Window))
    win::DestroyWindow(OpeningBanner.Window);
  if (OpeningBanner.Bitmap)
    gdi::DeleteObject(OpeningBanner.Bitmap);
  win::UnregisterClass(BannerWindowClass, win::HINSTANCE());
  // Clearing the record makes OpeningBannerUp answer false and leaves a second call no handles to
  // free.
  OpeningBanner = OpeningBanner_s();
  if (MainWindow && win::IsWindow(MainWindow))
    win::InvalidateRect(MainWindow, nullptr, true);
}

Boolean_t OpeningBannerUp() {
  // IsWindow also covers a handle whose window has already been destroyed by other means.
  return OpeningBanner.Window && win::IsWindow(OpeningBanner.Window);
}
