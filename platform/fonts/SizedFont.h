// A face file at one pixel size: its text metrics and its glyphs, rendered
// by FreeType as monochrome bitmaps so that raster operations apply to text
// as to lines. Advances are the unhinted advances rounded per glyph, so text
// widths do not depend on hinting. Sized fonts and their glyphs are cached
// for the life of the process (one font cache per process).
#pragma once

#include "platform/PlatformApi.h"
#include "platform/fonts/FaceTable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fonts {

struct Glyph {
  int Advance = 0; // pixels
  int Left = 0;    // from the pen position to the bitmap's left column
  int Top = 0;     // from the baseline up to the bitmap's top row
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Bits; // Width * Height, 1 where the glyph covers
};

// Pixel metrics. Height = Ascent + Descent is the cell height.
struct FontMetrics {
  int Height = 0;
  int Ascent = 0;
  int Descent = 0;
  int InternalLeading = 0;
  int ExternalLeading = 0;
  int AveCharWidth = 0;
  int MaxCharWidth = 0;
  bool FixedPitch = false;
};

class FreeTypeFace;

class PLATFORM_API SizedFont {
public:
  // The face of File at Height pixels: a negative Height is the em height, a
  // positive one the cell height (ascent + descent); 0 is refused. With a
  // negative em height the ascent and descent are rounded up so that the
  // cell holds the face's tallest glyphs. On failure returns null and sets
  // *Error.
  static std::shared_ptr<SizedFont> Open(const FaceFile &File, int Height, std::string *Error);

  SizedFont(std::shared_ptr<FreeTypeFace> Face, int Height);
  ~SizedFont();

  const FontMetrics &Metrics() const { return m_metrics; }
  // The glyph of a Unicode code point (the face's missing-glyph shape when
  // it has none).
  const Glyph &GlyphOf(uint32_t CodePoint);
  // Sum of the glyphs' advances.
  int TextWidth(const std::vector<uint32_t> &CodePoints);

private:
  std::shared_ptr<FreeTypeFace> m_face;
  long m_em64; // em size in 1/64 pixel
  FontMetrics m_metrics;
  std::map<uint32_t, Glyph> m_glyphs;
};

} // namespace fonts
