// The opening banner: a top-most window showing the engine's picture while
// the library loads, kept up for at least 3 seconds. It appears only on a
// real display: batch runs and the headless display (tests, unattended
// runs) start without it. The wait sleeps on the platform's monotonic clock
// and lets only paint messages through.
#pragma once

#include "engine/ZynTypes.h"
#include "platform/win/WinTypes.h"

#include <cstdint>

constexpr const char *BannerWindowClass = "ZynarisBannerWClass";
constexpr const char *BannerTitle = "Zynaris Opening Banner";
constexpr int64_t BannerMinimumMilliseconds = 3000;

// The banner state while it is up.
struct OpeningBanner_s {
  win::HWND Window;
  gdi::HBITMAP Bitmap;
  int32_t Width = 0;
  int32_t Height = 0;
  int64_t ShownAt = 0; // platform clock, milliseconds
};
extern OpeningBanner_s OpeningBanner;

// Shows the banner for the command line (see DecideOpeningBanner in
// EngineApp.h) on a real display; TRUE when it is up.
Boolean_t ShowOpeningBanner(int Argc, const char *const *Argv);
// Waits, painting only, until the banner has been up 3 seconds, then
// destroys it; returns at once without a banner.
void DropOpeningBanner();
// Destroys the window and the picture at once.
void DestroyOpeningBanner();
Boolean_t OpeningBannerUp();
