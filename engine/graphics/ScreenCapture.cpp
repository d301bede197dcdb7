// Screen capture (see ScreenCapture.h).
#include "engine/graphics/ScreenCapture.h"

#include "engine/base/ErrorReport.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/ScreenDriver.h"
#include "platform/gdi/Gdi.h"

#include <memory>
#include <vector>

namespace {

// Reads a rectangle of the back buffer as colour indices, one row at a time. BeginScreenCapture
// checks the region, holds the surface and records the colour of each index. GetCapturedRowIndices
// then looks each pixel up in that table, remembering the last answer. The state is the single
// Cap, so a new capture replaces the old one. CapturedRaster copies the size out of Cap, so it
// must be called after a successful begin.
struct Capture {
  std::shared_ptr<gdi::Surface> Buffer;
  int32_t X1 = 0, Y1 = 0, Width = 0, Height = 0;
  std::vector<gdi::COLORREF> Table; // the colour of each index
  gdi::COLORREF LastPixel = 0;
  uint16_t LastIndex = 0;
  Boolean_t Active = false;
};
Capture Cap;

int Channel(gdi::COLORREF C, int Shift) {
  return static_cast<int>((C >> Shift) & 0xFF);
}

// The colour index of a pixel: an exact match (the highest index wins),
// else the nearest colour.
uint16_t IndexOfPixel(gdi::COLORREF Pixel) {
  if (Pixel == Cap.LastPixel)
    return Cap.LastIndex;
  // Indices from BasicColorBase + 19 up take no part in the match, even when the palette makes the
  // table longer.
  const int32_t top =
      std::min<int32_t>(BasicColorBase + 18, static_cast<int32_t>(Cap.Table.size()) - 1);
  int32_t found = -1;
  for (int32_t i = top; i >= 0 && found < 0; i--)
    if (Cap.Table[static_cast<size_t>(i)] == Pixel)
      found = i;
  if (found < 0) {
    // One more than the largest squared distance, 3 * 255 * 255 = 195075, so the first colour
    // tried is accepted. On a tie the higher index stays.
    long best = 195076;
    for (int32_t i = top; i >= 0; i--) {
      const gdi::COLORREF c = Cap.Table[static_cast<size_t>(i)];
      long d = 0;
      for (int shift : {0, 8, 16}) {
        const long diff = Channel(c, shift) - Channel(Pixel, shift);
        d += diff * diff;
      }
      if (d < best) {
        best = d;
        found = i;
      }
    }
  }
  if (found < 0)
    found = BasicColorBase + 7;
  Cap.LastPixel = Pixel;
  Cap.LastIndex = static_cast<uint16_t>(found);
  return Cap.LastIndex;
}

} // namespace

Boolean_t ScreenCaptureArea(int32_t *Width, int32_t *Height) {
  if (!ScreenTargets.BackBuffer)
    return false;
  std::shared_ptr<gdi::Surface> s = gdi::SurfaceOfDC(ScreenTargets.BackBuffer);
  if (!s)
    return false;
  *Width = s->Width();
  *Height = s->Height();
  return true;
}

Boolean_t BeginScreenCapture(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2) {
  EndScreenCapture();
  if (!ScreenTargets.BackBuffer)
    return false;
  Cap.Buffer = gdi::SurfaceOfDC(ScreenTargets.BackBuffer);
  // The corners are inclusive: columns 10 to 19 give a width of 10.
  if (!Cap.Buffer || X1 < 0 || Y1 < 0 || X2 < X1 || Y2 < Y1 || X2 >= Cap.Buffer->Width() ||
      Y2 >= Cap.Buffer->Height()) {
    Cap = Capture();
    ReportError("Unable to get an image from the screen.");
    return false;
  }
  Cap.X1 = X1;
  Cap.Y1 = Y1;
  Cap.Width = X2 - X1 + 1;
  Cap.Height = Y2 - Y1 + 1;
  Cap.Table.resize(static_cast<size_t>(std::max(PaletteSize, BasicColorBase + 19)));
  for (size_t i = 0; i < Cap.Table.size(); i++) {
    int16_t r, g, b;
    GetLookUpTableRGB(static_cast<int32_t>(i), &r, &g, &b);
    Cap.Table[i] = gdi::RGB(r, g, b);
  }
  // Seeds the remembered pair with a real entry. The default pair would answer index 0 for a pixel
  // of value 0 without a search.
  Cap.LastIndex = static_cast<uint16_t>(BasicColorBase + 7);
  Cap.LastPixel = Cap.Table[Cap.LastIndex];
  Cap.Active = true;
  return true;
}

void GetCapturedRowIndices(int32_t Y, int32_t Count, uint16_t *Indices) {
  for (int32_t x = 0; x < Count; x++)
    Indices[x] = Cap.Active && x < Cap.Width && Y >= 0 && Y < Cap.Height
                     ? IndexOfPixel(Cap.Buffer->Pixel(Cap.X1 + x, Cap.Y1 + Y))
                     : static_cast<uint16_t>(BasicColorBase + 7);
}

void EndScreenCapture() {
  Cap = Capture();
}

RasterSource_s CapturedRaster() {
  RasterSource_s s;
  s.Width = Cap.Width;
  s.Height = Cap.Height;
  // Reads Cap at the time of the call: after EndScreenCapture the width is 0, so nothing is
  // written and the result is false.
  s.Row = [](int32_t Y, uint16_t *Out) {
    GetCapturedRowIndices(Y, Cap.Width, Out);
    return Cap.Active;
  };
  return s;
}
