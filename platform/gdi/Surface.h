// A drawing surface: 24-bit RGB pixels that device contexts draw on and that
// anyone holding it can read back. Bitmaps own one; a window keeps one for
// its whole life and hands it to each client device context it makes
// (CreateSurfaceDC in Gdi.h), so drawing outside paint messages lands on the
// same pixels that are read back for export and screenshots.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <vector>

namespace gdi {

class PLATFORM_API Surface {
public:
  // Surfaces larger than this (in either direction, or in pixels) are refused
  // by the functions that make them (CreateCompatibleBitmap ...).
  static constexpr int MaxSide = 32767;
  static constexpr long MaxPixels = 1L << 26;
  static bool SizeAllowed(int Width, int Height);

  // Width and Height must be allowed sizes (or 0).
  Surface(int Width, int Height, COLORREF Fill = RGB(0, 0, 0));
  Surface(const Surface &) = default;
  Surface(Surface &&) = default;
  // The pixels taken from another surface are a change of these.
  Surface &operator=(const Surface &Other);
  Surface &operator=(Surface &&Other);

  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // The pixel as 0x00BBGGRR, or CLR_INVALID outside the surface.
  COLORREF Pixel(int X, int Y) const;
  // Ignored outside the surface; the high byte of Colour is dropped.
  void SetPixel(int X, int Y, COLORREF Colour);
  void Fill(COLORREF Colour);
  // Keeps the pixels that stay inside; new ones get Fill.
  void Resize(int Width, int Height, COLORREF Fill);

  // Row-major pixels, Width() per row. The writable row counts as a change
  // of that row.
  const std::vector<COLORREF> &Pixels() const { return m_pixels; }
  COLORREF *Row(int Y) {
    m_rowChanges[static_cast<size_t>(Y)] = ++m_changes;
    return m_pixels.data() + static_cast<size_t>(Y) * m_width;
  }
  const COLORREF *Row(int Y) const { return m_pixels.data() + static_cast<size_t>(Y) * m_width; }

  // Grows with every write (and with a new size), so that a reader tells
  // at the cost of a comparison whether anything was drawn since it last
  // looked: the same count, the same pixels. RowChanges(Y) is the count at
  // the last write of row Y: rows not written since the reader's count
  // hold the pixels it saw.
  uint64_t Changes() const { return m_changes; }
  uint64_t RowChanges(int Y) const { return m_rowChanges[static_cast<size_t>(Y)]; }

private:
  // Every row written now.
  void ChangeAll();

  int m_width;
  int m_height;
  std::vector<COLORREF> m_pixels;
  uint64_t m_changes = 0;
  std::vector<uint64_t> m_rowChanges;
};

} // namespace gdi
