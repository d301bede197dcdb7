// The pixel store behind bitmaps and window surfaces: one COLORREF a pixel,
// row by row. Reads and writes outside the surface are refused here, so
// callers that clip never have to be trusted with the bounds.
#include "platform/gdi/Surface.h"

#include "platform/gdi/GdiConstants.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace gdi {

// Keeps a grid of 24-bit colours together with change counts that let a reader find the rows
// written since it last looked. Single-pixel access checks its bounds and then goes through Row,
// whose writable form stamps the row with a new count. Whole-surface writes stamp every row
// through ChangeAll instead.
bool Surface::SizeAllowed(int Width, int Height) {
  return Width > 0 && Height > 0 && Width <= MaxSide && Height <= MaxSide &&
         static_cast<long>(Width) * Height <= MaxPixels;
}

Surface::Surface(int Width, int Height, COLORREF Fill)
    : m_width(Width), m_height(Height),
      m_pixels(static_cast<size_t>(Width) * Height, Fill & 0xFFFFFF),
      m_rowChanges(static_cast<size_t>(std::max(Height, 0)), 0) {
  assert((Width == 0 && Height == 0) || SizeAllowed(Width, Height));
}

void Surface::ChangeAll() {
  // The count is raised once, so all rows share one new value.
  m_rowChanges.assign(static_cast<size_t>(std::max(m_height, 0)), ++m_changes);
}

Surface &Surface::operator=(const Surface &Other) {
  if (this == &Other)
    return *this;
  m_width = Other.m_width;
  m_height = Other.m_height;
  m_pixels = Other.m_pixels;
  // Starting from the larger count makes the new one exceed both: 5 assigned from 9 gives 10.
  m_changes = std::max(m_changes, Other.m_changes);
  ChangeAll();
  return *this;
}

Surface &Surface::operator=(Surface &&Other) {
  if (this == &Other)
    return *this;
  m_width = Other.m_width;
  m_height = Other.m_height;
  m_pixels = std::move(Other.m_pixels);
  m_changes = std::max(m_changes, Other.m_changes);
  ChangeAll();
  return *this;
}

COLORREF Surface::Pixel(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= m_width || Y >= m_height)
    return CLR_INVALID;
  return Row(Y)[X];
}

void Surface::SetPixel(int X, int Y, COLORREF Colour) {
  if (X < 0 || Y < 0 || X >= m_width || Y >= m_height)
    return;
  // Masking keeps a stored pixel from ever equalling CLR_INVALID.
  Row(Y)[X] = Colour & 0xFFFFFF;
}

void Surface::Fill(COLORREF Colour) {
  ChangeAll();
  std::fill(m_pixels.begin(), m_pixels.end(), Colour & 0xFFFFFF);
}

void Surface::Resize(int Width, int Height, COLORREF Fill) {
  assert((Width == 0 && Height == 0) || SizeAllowed(Width, Height));
  // Built aside because Row still needs the old width to find the kept pixels.
  std::vector<COLORREF> Pixels(static_cast<size_t>(Width) * Height, Fill & 0xFFFFFF);
  int KeepW = std::min(Width, m_width);
  int KeepH = std::min(Height, m_height);
  for (int Y = 0; Y < KeepH; ++Y)
    std::copy(Row(Y), Row(Y) + KeepW, Pixels.data() + static_cast<size_t>(Y) * Width);
  m_pixels.swap(Pixels);
  m_width = Width;
  m_height = Height;
  // Must follow the new m_height, which sets how many row counts there are.
  ChangeAll();
}

} // namespace gdi
