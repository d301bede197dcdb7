// FreeType faces, their metrics at a pixel size, and the glyph cache. The
// cell comes from the OS/2 table's Windows ascent and descent (the hhea
// table when a face has none), as text metrics on the platform do.
#include "platform/fonts/SizedFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <tuple>

namespace fonts {

// The FreeType library. Each face holds it, so it outlives every face
// whatever order the process's statics go in.
class FreeTypeLibrary {
public:
  FreeTypeLibrary() {
    if (FT_Init_FreeType(&Library) != 0)
      Library = nullptr;
  }
  ~FreeTypeLibrary() {
    if (Library)
      FT_Done_FreeType(Library);
  }
  FreeTypeLibrary(const FreeTypeLibrary &) = delete;
  FreeTypeLibrary &operator=(const FreeTypeLibrary &) = delete;

  FT_Library Library = nullptr;
};

// One open FreeType face and the design metrics the pixel metrics come from.
class FreeTypeFace {
public:
  FreeTypeFace(std::shared_ptr<FreeTypeLibrary> Library, FT_Face Face)
      : Library(std::move(Library)), Face(Face) {
    const TT_OS2 *Os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(Face, FT_SFNT_OS2));
    const TT_HoriHeader *Hhea =
        static_cast<const TT_HoriHeader *>(FT_Get_Sfnt_Table(Face, FT_SFNT_HHEA));
    UnitsPerEm = Face->units_per_EM ? Face->units_per_EM : 2048;
    CellAscent = Os2 && Os2->usWinAscent ? Os2->usWinAscent : Face->ascender;
    CellDescent = Os2 && Os2->usWinDescent ? Os2->usWinDescent : -Face->descender;
    if (CellAscent + CellDescent <= 0) {
      CellAscent = UnitsPerEm;
      CellDescent = 0;
    }
    // The line gap that the cell does not already take up.
    if (Hhea) {
      long HheaHeight = Hhea->Ascender - Hhea->Descender;
      LineGap = std::max(0L, Hhea->Line_Gap - ((CellAscent + CellDescent) - HheaHeight));
    }
    AverageWidth = Os2 ? Os2->xAvgCharWidth : 0;
    MaxWidth = Face->bbox.xMax - Face->bbox.xMin;
    FixedPitch = FT_IS_FIXED_WIDTH(Face);
  }
  ~FreeTypeFace() { FT_Done_Face(Face); }
  FreeTypeFace(const FreeTypeFace &) = delete;
  FreeTypeFace &operator=(const FreeTypeFace &) = delete;

  std::shared_ptr<FreeTypeLibrary> Library;
  FT_Face Face;
  long UnitsPerEm;
  long CellAscent;
  long CellDescent;
  long LineGap = 0;
  long AverageWidth;
  long MaxWidth;
  bool FixedPitch;
};

namespace {

// The process's FreeType library, open faces and sized fonts.
class FontSystem {
public:
  static FontSystem &Get() {
    static FontSystem System;
    return System;
  }

  std::shared_ptr<FreeTypeFace> OpenFace(const FaceFile &File, std::string *Error) {
    auto Key = std::make_pair(File.Path, File.Index);
    auto Found = m_faces.find(Key);
    if (Found != m_faces.end())
      return Found->second;
    FT_Face Face = nullptr;
    if (!m_library->Library ||
        FT_New_Face(m_library->Library, File.Path.c_str(), File.Index, &Face) != 0) {
      *Error = "font file '" + File.Path + "' of family '" + File.Family + "' cannot be read";
      return nullptr;
    }
    if (FT_Select_Charmap(Face, FT_ENCODING_UNICODE) != 0 || !FT_IS_SCALABLE(Face)) {
      FT_Done_Face(Face);
      *Error = "font file '" + File.Path + "' has no scalable Unicode glyphs";
      return nullptr;
    }
    auto Opened = std::make_shared<FreeTypeFace>(m_library, Face);
    m_faces.emplace(Key, Opened);
    return Opened;
  }

  // Sized fonts by face and height. Beyond a few dozen sizes, the ones no
  // device context holds are dropped, so zooming through many sizes does not
  // grow the cache without end.
  std::shared_ptr<SizedFont> Sized(const FaceFile &File, int Height, std::string *Error) {
    auto Key = std::make_tuple(File.Path, File.Index, Height);
    auto Found = m_sized.find(Key);
    if (Found != m_sized.end())
      return Found->second;
    std::shared_ptr<FreeTypeFace> Face = OpenFace(File, Error);
    if (!Face)
      return nullptr;
    if (m_sized.size() >= MaxSizedFonts)
      std::erase_if(m_sized, [](const auto &Entry) { return Entry.second.use_count() == 1; });
    auto Font = std::make_shared<SizedFont>(std::move(Face), Height);
    m_sized.emplace(Key, Font);
    return Font;
  }

private:
  static constexpr size_t MaxSizedFonts = 48;

  FontSystem() = default;

  std::shared_ptr<FreeTypeLibrary> m_library = std::make_shared<FreeTypeLibrary>();
  std::map<std::pair<std::string, int>, std::shared_ptr<FreeTypeFace>> m_faces;
  std::map<std::tuple<std::string, int, int>, std::shared_ptr<SizedFont>> m_sized;
};

long CeilDiv(long A, long B) {
  return (A + B - 1) / B;
}

bool Lit(const FT_Bitmap &Bitmap, unsigned X, unsigned Y) {
  const unsigned char *Row = Bitmap.buffer + static_cast<ptrdiff_t>(Y) * Bitmap.pitch;
  return Bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (Row[X >> 3] & (0x80 >> (X & 7))) != 0
                                                 : Row[X] >= 128;
}

// The number of columns from the first lit one to the last.
unsigned InkWidth(const FT_Bitmap &Bitmap) {
  unsigned First = Bitmap.width, Last = 0;
  for (unsigned Y = 0; Y < Bitmap.rows; ++Y)
    for (unsigned X = 0; X < Bitmap.width; ++X)
      if (Lit(Bitmap, X, Y)) {
        First = std::min(First, X);
        Last = std::max(Last, X);
      }
  return First <= Last ? Last - First + 1 : 0;
}

// Below this em size (1/64 pixel) glyphs take the face's full hinting.
// Unhinted strokes there are a pixel wide or less and fall apart on the
// pixel grid ("0" a blob, "1" an "L"); the face's own hints fit them to
// whole pixels, as its makers drew them for such sizes. Larger glyphs keep
// their unhinted horizontal shape (see LoadOutline).
constexpr long FullHintingBelowEm64 = 10 * 64;

// The glyph rendered at the horizontal phase (within half a pixel of its
// place) that covers the fewest columns, and that phase in 1/64 pixel; a
// null glyph when it cannot be rendered. Unhinted outlines land on the
// pixel grid where their advances put them, and a glyph nearly as wide as
// its advance then lights both edge columns of its cell: a run of such
// glyphs touches ("000" reads as "XXX"). The narrowest phase keeps the
// blank column between them that hinting would, without changing any
// advance. A fully hinted outline is already fitted to the grid and is
// rendered where it lies.
std::pair<FT_BitmapGlyph, FT_Pos> RenderNarrowest(FT_Glyph Outline, bool FullyHinted) {
  FT_BitmapGlyph Best = nullptr;
  FT_Pos BestShift = 0;
  for (FT_Pos Shift : {0, 8, -8, 16, -16, 24, -24, 32, -32}) { // 1/64 pixel
    if (FullyHinted && Shift != 0)
      break;
    FT_Glyph Copy = nullptr;
    if (FT_Glyph_Copy(Outline, &Copy) != 0)
      continue;
    FT_Vector Origin{Shift, 0};
    if (FT_Glyph_To_Bitmap(&Copy, FT_RENDER_MODE_MONO, &Origin, 1) != 0) {
      FT_Done_Glyph(Copy);
      continue;
    }
    auto Rendered = reinterpret_cast<FT_BitmapGlyph>(Copy);
    if (!Best || InkWidth(Rendered->bitmap) < InkWidth(Best->bitmap)) {
      if (Best)
        FT_Done_Glyph(reinterpret_cast<FT_Glyph>(Best));
      Best = Rendered;
      BestShift = Shift;
    } else {
      FT_Done_Glyph(Copy);
    }
  }
  return {Best, BestShift};
}

// The outline of a code point at a size, loaded as every glyph of a sized
// font is, and its unhinted advance in whole pixels; null when the glyph
// cannot be loaded (the advance may still be set).
FT_Glyph LoadOutline(FT_Face Face, long Em64, uint32_t CodePoint, int *Advance) {
  // The face is shared by every size of it: set this size before loading.
  if (FT_Set_Char_Size(Face, 0, Em64, 72, 72) != 0)
    return nullptr;
  FT_UInt Index = FT_Get_Char_Index(Face, CodePoint);
  // Light hinting snaps only vertical positions: the glyph keeps the
  // horizontal shape and place that the unhinted advances lay text out by,
  // so neighbours never run into each other (full hinting widens and shifts
  // glyphs at dialog sizes until the blank between words is gone). Small
  // glyphs are hinted fully (FullHintingBelowEm64).
  const FT_Int32 Hinting = Em64 < FullHintingBelowEm64 ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT;
  if (FT_Load_Glyph(Face, Index, Hinting) != 0)
    return nullptr;
  // linearHoriAdvance is the unhinted advance in 16.16 pixels.
  *Advance = static_cast<int>(std::lround(Face->glyph->linearHoriAdvance / 65536.0));
  FT_Glyph Outline = nullptr;
  if (FT_Get_Glyph(Face->glyph, &Outline) != 0)
    return nullptr;
  // A part of a glyph thinner than a pixel (the dot of "2.5", the foot of
  // a "2") may fall between the pixel centres and vanish from a monochrome
  // bitmap: the rasteriser's dropout control lights the nearer pixel of
  // every such part, stubs included, as faces ask of it at small sizes.
  if (Outline->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Outline &Shape = reinterpret_cast<FT_OutlineGlyph>(Outline)->outline;
    Shape.flags &= ~FT_OUTLINE_IGNORE_DROPOUTS;
    Shape.flags |= FT_OUTLINE_SMART_DROPOUTS | FT_OUTLINE_INCLUDE_STUBS;
  }
  return Outline;
}

// A rendered bitmap's place and pixels into G.
void TakeBitmap(FT_BitmapGlyph Rendered, Glyph &G) {
  const FT_Bitmap &Bitmap = Rendered->bitmap;
  G.Left = Rendered->left;
  G.Top = Rendered->top;
  G.Width = static_cast<int>(Bitmap.width);
  G.Height = static_cast<int>(Bitmap.rows);
  G.Bits.assign(static_cast<size_t>(G.Width) * G.Height, 0);
  for (int Y = 0; Y < G.Height; ++Y) {
    for (int X = 0; X < G.Width; ++X)
      if (Lit(Bitmap, unsigned(X), unsigned(Y)))
        G.Bits[static_cast<size_t>(Y) * G.Width + X] = 1;
  }
}

// A glyph turned by Quarter (1 to 3) quarter turns counter-clockwise about
// its pen position. Pixel centres are turned in doubled coordinates with y
// up, where they are odd integers, so the turn is exact.
Glyph Turned(const Glyph &Upright, int Quarter) {
  auto Turn = [Quarter](long &X, long &Y) {
    for (int I = 0; I < Quarter; ++I)
      std::tie(X, Y) = std::make_pair(-Y, X);
  };
  // The bitmap's corners, then its cells' centres.
  long X0 = 2L * Upright.Left, Y0 = 2L * Upright.Top;
  long X1 = X0 + 2L * Upright.Width, Y1 = Y0 - 2L * Upright.Height;
  Turn(X0, Y0);
  Turn(X1, Y1);
  Glyph G;
  G.Advance = Upright.Advance;
  G.Shift = Upright.Shift;
  G.Left = static_cast<int>(std::min(X0, X1) / 2);
  G.Top = static_cast<int>(std::max(Y0, Y1) / 2);
  G.Width = static_cast<int>(std::labs(X1 - X0) / 2);
  G.Height = static_cast<int>(std::labs(Y1 - Y0) / 2);
  G.Bits.assign(static_cast<size_t>(G.Width) * G.Height, 0);
  for (int R = 0; R < Upright.Height; ++R)
    for (int C = 0; C < Upright.Width; ++C) {
      if (!Upright.Bits[static_cast<size_t>(R) * Upright.Width + C])
        continue;
      long X = 2L * (Upright.Left + C) + 1, Y = 2L * (Upright.Top - R) - 1;
      Turn(X, Y);
      long Column = (X - 1) / 2 - G.Left, Row = G.Top - (Y + 1) / 2;
      G.Bits[static_cast<size_t>(Row) * G.Width + static_cast<size_t>(Column)] = 1;
    }
  return G;
}

FT_Fixed ToFixed(double Value) {
  return static_cast<FT_Fixed>(std::lround(Value * 65536.0));
}

} // namespace

std::shared_ptr<SizedFont> SizedFont::Open(const FaceFile &File, int Height, std::string *Error) {
  if (Height == 0) {
    *Error = "a font height of 0 has no size";
    return nullptr;
  }
  return FontSystem::Get().Sized(File, Height, Error);
}

SizedFont::SizedFont(std::shared_ptr<FreeTypeFace> Face, int Height) : m_face(std::move(Face)) {
  const FreeTypeFace &F = *m_face;
  long Cell = F.CellAscent + F.CellDescent;
  double Em;
  if (Height > 0) {
    Em = static_cast<double>(Height) * F.UnitsPerEm / Cell;
    m_metrics.Height = Height;
    m_metrics.Ascent =
        static_cast<int>(std::lround(static_cast<double>(F.CellAscent) * Height / Cell));
    m_metrics.Descent = Height - m_metrics.Ascent;
  } else {
    Em = -Height;
    m_metrics.Ascent = static_cast<int>(CeilDiv(F.CellAscent * -Height, F.UnitsPerEm));
    m_metrics.Descent = static_cast<int>(CeilDiv(F.CellDescent * -Height, F.UnitsPerEm));
    m_metrics.Height = m_metrics.Ascent + m_metrics.Descent;
  }
  double Scale = Em / F.UnitsPerEm;
  m_em64 = std::max(1L, std::lround(Em * 64));
  m_metrics.InternalLeading = m_metrics.Height - static_cast<int>(std::lround(Em));
  m_metrics.ExternalLeading = static_cast<int>(std::lround(F.LineGap * Scale));
  m_metrics.MaxCharWidth = static_cast<int>(std::lround(F.MaxWidth * Scale));
  m_metrics.FixedPitch = F.FixedPitch;
  m_metrics.AveCharWidth = F.AverageWidth > 0
                               ? static_cast<int>(std::lround(F.AverageWidth * Scale))
                               : GlyphOf('x').Advance;
}

SizedFont::~SizedFont() = default;

const Glyph &SizedFont::GlyphOf(uint32_t CodePoint) {
  auto Found = m_glyphs.find(CodePoint);
  if (Found != m_glyphs.end())
    return Found->second;
  Glyph &G = m_glyphs[CodePoint];
  FT_Glyph Outline = LoadOutline(m_face->Face, m_em64, CodePoint, &G.Advance);
  if (!Outline)
    return G;
  auto [Best, Shift] = RenderNarrowest(Outline, m_em64 < FullHintingBelowEm64);
  FT_Done_Glyph(Outline);
  if (!Best)
    return G;
  TakeBitmap(Best, G);
  G.Shift = Shift;
  FT_Done_Glyph(reinterpret_cast<FT_Glyph>(Best));
  return G;
}

const Glyph &SizedFont::TurnedGlyphOf(uint32_t CodePoint, int QuarterTurns) {
  const int Quarter = (QuarterTurns % 4 + 4) % 4;
  if (Quarter == 0)
    return GlyphOf(CodePoint);
  auto Key = std::make_pair(CodePoint, Quarter);
  auto Found = m_turned.find(Key);
  if (Found != m_turned.end())
    return Found->second;
  return m_turned.emplace(Key, Turned(GlyphOf(CodePoint), Quarter)).first->second;
}

Glyph SizedFont::RotatedGlyphOf(uint32_t CodePoint, double Cos, double Sin, double FracX,
                                double FracY) {
  // The upright glyph's phase, so that the turned glyph is its outline.
  const FT_Pos Shift = GlyphOf(CodePoint).Shift;
  Glyph G;
  G.Shift = Shift;
  FT_Glyph Outline = LoadOutline(m_face->Face, m_em64, CodePoint, &G.Advance);
  if (!Outline)
    return G;
  // FreeType's y runs up: a turn counter-clockwise on the device is one
  // counter-clockwise there too, and the pen lies FracY below the corner.
  FT_Vector Along{Shift, 0};
  FT_Matrix Turn{ToFixed(Cos), ToFixed(-Sin), ToFixed(Sin), ToFixed(Cos)};
  FT_Vector Place{std::lround(FracX * 64.0), -std::lround(FracY * 64.0)};
  if (FT_Glyph_Transform(Outline, nullptr, &Along) == 0 &&
      FT_Glyph_Transform(Outline, &Turn, &Place) == 0 &&
      FT_Glyph_To_Bitmap(&Outline, FT_RENDER_MODE_MONO, nullptr, 1) == 0)
    TakeBitmap(reinterpret_cast<FT_BitmapGlyph>(Outline), G);
  FT_Done_Glyph(Outline);
  return G;
}

int SizedFont::TextWidth(const std::vector<uint32_t> &CodePoints) {
  int Width = 0;
  for (uint32_t CodePoint : CodePoints)
    Width += GlyphOf(CodePoint).Advance;
  return Width;
}

} // namespace fonts
