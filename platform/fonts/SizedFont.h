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
  // How far the outline was moved along the baseline before it was
  // rendered, in 1/64 pixel (see GlyphOf).
  long Shift = 0;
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
  // The upright glyph turned counter-clockwise by QuarterTurns (taken
  // modulo 4) times 90 degrees about its pen position: the upright glyph's
  // own pixels turned, so that text at 90, 180 and 270 degrees is exactly
  // the upright text turned. Left and Top keep their meaning on the
  // device: from the pen position right to the bitmap's left column and
  // up to its top row.
  const Glyph &TurnedGlyphOf(uint32_t CodePoint, int QuarterTurns);
  // The glyph's outline turned counter-clockwise by the angle whose cosine
  // and sine are given (on the device, y down) and rendered with its pen
  // position at (FracX, FracY) pixels right of and below a whole pixel's
  // top left corner (each in [0, 1)); Left and Top are counted from that
  // corner. Not cached: texts come at every angle.
  Glyph RotatedGlyphOf(uint32_t CodePoint, double Cos, double Sin, double FracX, double FracY);
  // Sum of the glyphs' advances.
  int TextWidth(const std::vector<uint32_t> &CodePoints);

private:
  std::shared_ptr<FreeTypeFace> m_face;
  long m_em64; // em size in 1/64 pixel
  FontMetrics m_metrics;
  std::map<uint32_t, Glyph> m_glyphs;
  std::map<std::pair<uint32_t, int>, Glyph> m_turned;
};

} // namespace fonts
