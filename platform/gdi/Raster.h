// The raster back end: coverage masks and the raster operations applied
// through them. Every primitive first marks the pixels it covers in a
// Coverage (already clipped); the operation then touches each covered pixel
// exactly once, so a primitive drawn twice in R2_NOT mode undoes itself even
// where its parts overlap. Internal to the platform library.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

#include <optional>
#include <vector>

namespace gdi {

// Cell values of a coverage.
constexpr uint8_t CoverNone = 0;
constexpr uint8_t CoverPaint = 1;      // takes the primitive's colour (or pattern)
constexpr uint8_t CoverBackground = 2; // takes the background colour (gaps of styled lines,
                                       // the cell around opaque text)

bool IsEmpty(const RECT &R);
RECT Intersect(const RECT &A, const RECT &B);
// Left <= right and top <= bottom.
RECT Normalized(const RECT &R);

class Coverage {
public:
  // Box: the only pixels that may be covered (the clip box, or less).
  explicit Coverage(const RECT &Box);

  const RECT &Box() const { return m_box; }
  bool Inside(int X, int Y) const {
    return X >= m_box.left && X < m_box.right && Y >= m_box.top && Y < m_box.bottom;
  }
  // Outside the box is ignored: that is the clipping.
  void Set(int X, int Y, uint8_t Value) {
    if (Inside(X, Y))
      m_cells[Index(X, Y)] = Value;
  }
  uint8_t At(int X, int Y) const { return Inside(X, Y) ? m_cells[Index(X, Y)] : CoverNone; }
  // Covers [X0, X1) on row Y.
  void SetSpan(int Y, int X0, int X1, uint8_t Value);
  // Uncovers every pixel that Other covers.
  void Subtract(const Coverage &Other);

private:
  size_t Index(int X, int Y) const {
    return static_cast<size_t>(Y - m_box.top) * (m_box.right - m_box.left) + (X - m_box.left);
  }

  RECT m_box;
  std::vector<uint8_t> m_cells;
};

// Where covered pixels get their colour: one colour, or an 8 x 8 pattern of
// two colours aligned to Origin (in surface coordinates).
struct Paint {
  COLORREF Colour = 0;
  bool Patterned = false;
  uint8_t Rows[8] = {}; // bit 7 is the pattern's left column
  COLORREF SetColour = 0;
  COLORREF ClearColour = 0;
  bool SkipClear = false; // pixels under 0 bits are left alone
  POINT Origin;

  static Paint Solid(COLORREF Colour) {
    Paint P;
    P.Colour = Colour;
    return P;
  }
  // The colour for the pixel, or nothing when it is left alone.
  std::optional<COLORREF> At(int X, int Y) const {
    if (!Patterned)
      return Colour;
    bool Bit = (Rows[(Y - Origin.y) & 7] >> (7 - ((X - Origin.x) & 7))) & 1;
    if (Bit)
      return SetColour;
    if (SkipClear)
      return std::nullopt;
    return ClearColour;
  }
};

// The binary operation (R2_*) of pen P on destination D, and the ternary one
// (the third byte of a SRCCOPY-style code) of pattern, source, destination.
COLORREF Rop2(int Code, COLORREF P, COLORREF D);
COLORREF Rop3(DWORD Code, COLORREF P, COLORREF S, COLORREF D);
bool Rop3UsesSource(DWORD Code);
bool Rop3UsesPattern(DWORD Code);

// Applies Rop2 to every covered pixel: CoverPaint cells with Source's
// colour, CoverBackground cells with Background.
void ApplyRop2(Surface &Target, const Coverage &Cover, const Paint &Source, COLORREF Background,
               int Code);

// Applies a ternary operation to Box (clipped already). The source pixel of
// destination (x, y) is (x + SourceDx, y + SourceDy) of Source; destination
// pixels whose source lies outside it are left alone.
void ApplyRop3(Surface &Target, const RECT &Box, const Paint *Pattern, const Surface *Source,
               int SourceDx, int SourceDy, DWORD Code);

} // namespace gdi
