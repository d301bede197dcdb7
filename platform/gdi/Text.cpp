// Text: drawing Windows-1252 (or Symbol) text with the selected font, by
// the text alignment and turned by the font's escapement; its extent and
// metrics in logical units, and the dialog base units of a font. Fonts are
// sized per device context: the logical height through the mapping mode,
// in device pixels.
#include "platform/fonts/Encoding.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <strings.h>
#include <tuple>

namespace gdi {
namespace {

struct RealFont {
  const FontObject *Font = nullptr;
  std::shared_ptr<fonts::SizedFont> Sized;
};

// Taller text is refused: a glyph's bitmap grows with the square of it.
constexpr long MaxDeviceHeight = 4096;

// The font of the device context at its device size; Sized is null when
// the face is missing or the size is beyond MaxDeviceHeight.
RealFont Realize(const DeviceContext &Dc) {
  RealFont Real;
  Real.Font = Dc.State.Font.Object.get();
  if (!Real.Font || !Real.Font->File)
    return Real;
  long Height = Real.Font->Log.lfHeight;
  long Device = 0;
  if (Dc.Caps.DefaultFontCell > 0 && (Height == 0 || Real.Font->Stock)) {
    // A device with a font cell of its own (a printer) scales the stock
    // fonts to it, whatever the mapping mode.
    long Stock = Height == 0 ? SystemLogFont().lfHeight : std::labs(Height);
    Device = std::max(1L, Stock * Dc.Caps.DefaultFontCell / SystemLogFont().lfHeight);
  } else {
    if (Height == 0)
      Height = SystemLogFont().lfHeight;
    Device = std::max(1L, Dc.State.Map.LengthToDeviceY(std::labs(Height)));
  }
  if (Device > MaxDeviceHeight)
    return Real;
  std::string Error;
  Real.Sized = fonts::SizedFont::Open(*Real.Font->File,
                                      static_cast<int>(Height < 0 ? -Device : Device), &Error);
  return Real;
}

// The code points drawn for the bytes; Symbol positions without a character
// draw nothing.
std::vector<uint32_t> Decode(const char *Text, int Length, bool Symbol) {
  std::vector<uint32_t> CodePoints;
  CodePoints.reserve(static_cast<size_t>(Length));
  for (int I = 0; I < Length; ++I) {
    auto Byte = static_cast<unsigned char>(Text[I]);
    uint32_t CodePoint = Symbol ? fonts::SymbolGlyphCodePoint(Byte) : fonts::Cp1252ToUnicode(Byte);
    if (CodePoint)
      CodePoints.push_back(CodePoint);
  }
  return CodePoints;
}

bool ValidText(const char *Text, int Length) {
  return Length >= 0 && (Length == 0 || Text);
}

// Where a text goes on the surface: the pen position of its first glyph
// (on the baseline) and the direction of the baseline, counter-clockwise
// on the device. Quarter is 0 to 3 for a whole number of quarter turns,
// where every place is a whole pixel, else -1.
struct TextPath {
  double X = 0.0, Y = 0.0;
  double Cos = 1.0, Sin = 0.0;
  int Quarter = 0;

  // The point Along pixels along the baseline and Down pixels below it
  // (towards the descent), from the first pen position.
  std::pair<double, double> At(double Along, double Down) const {
    return {X + Along * Cos + Down * Sin, Y - Along * Sin + Down * Cos};
  }
};

// The path of a text Width pixels wide whose reference point, by the
// alignment, is Reference; the font's escapement turns it.
TextPath PathOf(const FontObject &Font, const fonts::FontMetrics &Metrics, UINT Align,
                POINT Reference, int Width) {
  TextPath Path;
  const long Tenths = (Font.Log.lfEscapement % 3600 + 3600) % 3600;
  if (Tenths % 900 == 0) {
    static constexpr int Cos[4] = {1, 0, -1, 0}, Sin[4] = {0, 1, 0, -1};
    Path.Quarter = static_cast<int>(Tenths / 900);
    Path.Cos = Cos[Path.Quarter];
    Path.Sin = Sin[Path.Quarter];
  } else {
    const double Angle = static_cast<double>(Tenths) * M_PI / 1800.0;
    Path.Quarter = -1;
    Path.Cos = std::cos(Angle);
    Path.Sin = std::sin(Angle);
  }
  int Along = 0, Down = 0;
  if ((Align & TA_CENTER) == TA_CENTER)
    Along = -(Width / 2);
  else if ((Align & TA_CENTER) == TA_RIGHT)
    Along = -Width;
  if ((Align & TA_BASELINE) == TA_TOP)
    Down = Metrics.Ascent;
  else if ((Align & TA_BASELINE) == TA_BOTTOM)
    Down = -Metrics.Descent;
  Path.X = Reference.x;
  Path.Y = Reference.y;
  std::tie(Path.X, Path.Y) = Path.At(Along, Down);
  return Path;
}

POINT Rounded(std::pair<double, double> Point) {
  return POINT{static_cast<LONG>(std::lround(Point.first)),
               static_cast<LONG>(std::lround(Point.second))};
}

// A glyph at its place: bit (C, R) covers pixel (Origin.x + Left + C,
// Origin.y - Top + R). Shape is the font's cached glyph, or Own.
struct PlacedGlyph {
  const fonts::Glyph *Shape = nullptr;
  std::unique_ptr<fonts::Glyph> Own;
  POINT Origin;
};

// Each glyph placed along the path, one advance after the other: at whole
// quarter turns the font's turned glyphs at whole pixels, otherwise the
// outlines turned and rendered where their pen positions fall.
std::vector<PlacedGlyph>
PlaceGlyphs(fonts::SizedFont &Font, const std::vector<uint32_t> &CodePoints, const TextPath &Path) {
  std::vector<PlacedGlyph> Placed;
  Placed.reserve(CodePoints.size());
  int Pen = 0;
  for (uint32_t CodePoint : CodePoints) {
    PlacedGlyph P;
    const auto [X, Y] = Path.At(Pen, 0);
    if (Path.Quarter >= 0) {
      P.Shape = &Font.TurnedGlyphOf(CodePoint, Path.Quarter);
      P.Origin = Rounded({X, Y});
    } else {
      const double Left = std::floor(X), Top = std::floor(Y);
      P.Own = std::make_unique<fonts::Glyph>(
          Font.RotatedGlyphOf(CodePoint, Path.Cos, Path.Sin, X - Left, Y - Top));
      P.Shape = P.Own.get();
      P.Origin = POINT{static_cast<LONG>(Left), static_cast<LONG>(Top)};
    }
    Pen += Font.GlyphOf(CodePoint).Advance;
    Placed.push_back(std::move(P));
  }
  return Placed;
}

// The corners of the text's cell, Width pixels along the baseline and the
// font's height across it.
std::vector<POINT> CellCorners(const fonts::FontMetrics &Metrics, const TextPath &Path, int Width) {
  return {Rounded(Path.At(0, -Metrics.Ascent)), Rounded(Path.At(Width, -Metrics.Ascent)),
          Rounded(Path.At(Width, Metrics.Descent)), Rounded(Path.At(0, Metrics.Descent))};
}

// The box holding the cell and every glyph's bitmap.
RECT TextBounds(const std::vector<PlacedGlyph> &Placed, const std::vector<POINT> &Cell) {
  RECT Box = BoundsOf(Cell, 0);
  for (const PlacedGlyph &P : Placed) {
    const fonts::Glyph &G = *P.Shape;
    Box.left = std::min<LONG>(Box.left, P.Origin.x + G.Left);
    Box.right = std::max<LONG>(Box.right, P.Origin.x + G.Left + G.Width);
    Box.top = std::min<LONG>(Box.top, P.Origin.y - G.Top);
    Box.bottom = std::max<LONG>(Box.bottom, P.Origin.y - G.Top + G.Height);
  }
  return Box;
}

// The glyphs' pixels (CoverPaint) and, when opaque, the rest of the cell
// (CoverBackground).
void CoverText(Coverage &Cover, const std::vector<PlacedGlyph> &Placed,
               const std::vector<POINT> &Cell, bool Opaque) {
  if (Opaque) {
    const RECT Rows = Intersect(Cover.Box(), BoundsOf(Cell, 0));
    for (int Y = Rows.top; Y < Rows.bottom; ++Y)
      for (const auto &[First, Last] : PolygonRowSpans(Cell, Y))
        Cover.SetSpan(Y, First, Last, CoverBackground);
  }
  for (const PlacedGlyph &P : Placed) {
    const fonts::Glyph &G = *P.Shape;
    for (int Y = 0; Y < G.Height; ++Y)
      for (int X = 0; X < G.Width; ++X)
        if (G.Bits[static_cast<size_t>(Y) * G.Width + X])
          Cover.Set(P.Origin.x + G.Left + X, P.Origin.y - G.Top + Y, CoverPaint);
  }
}

bool SameFace(const char *Face, const char *Name) {
  return strncasecmp(Face, Name, LF_FACESIZE) == 0;
}

} // namespace

bool TextOut(HDC Dc, int X, int Y, const char *Text, int Length) {
  DeviceContext *D = FindDC(Dc);
  if (!D || !ValidText(Text, Length))
    return false;
  POINT Reference = D->State.Map.ToDevice(POINT{X, Y});
  const FontObject *Selected = D->State.Font.Object.get();
  D->Record(GdiCall{"TextOut",
                    "",
                    {X, Y},
                    std::string(Text ? Text : "", static_cast<size_t>(Length)),
                    Reference.x,
                    Reference.y,
                    Selected ? Selected->Log.lfEscapement : 0});
  RealFont Real = Realize(*D);
  if (!Real.Sized)
    return false;
  Surface *Pixels = D->Target();
  if (!Pixels || Length == 0)
    return true;
  std::vector<uint32_t> CodePoints = Decode(Text, Length, Real.Font->Face.Symbol);
  const int Width = Real.Sized->TextWidth(CodePoints);
  const fonts::FontMetrics &Metrics = Real.Sized->Metrics();
  const TextPath Path =
      PathOf(*Real.Font, Metrics, D->State.TextAlign, D->ToSurface(POINT{X, Y}), Width);
  const std::vector<PlacedGlyph> Placed = PlaceGlyphs(*Real.Sized, CodePoints, Path);
  const std::vector<POINT> Cell = CellCorners(Metrics, Path, Width);
  Coverage Cover(Intersect(D->ClipBox(), TextBounds(Placed, Cell)));
  CoverText(Cover, Placed, Cell, D->State.BkMode == OPAQUE);
  ApplyRop2(*Pixels, Cover, Paint::Solid(D->State.TextColour), D->State.BkColour, D->State.Rop2);
  return true;
}

bool GetTextExtentPoint32(HDC Dc, const char *Text, int Length, SIZE *Size) {
  const DeviceContext *D = FindDC(Dc);
  if (!D || !Size || !ValidText(Text, Length))
    return false;
  RealFont Real = Realize(*D);
  if (!Real.Sized)
    return false;
  int Width = Real.Sized->TextWidth(Decode(Text, Length, Real.Font->Face.Symbol));
  Size->cx = static_cast<LONG>(D->State.Map.LengthToLogicalX(Width));
  Size->cy = static_cast<LONG>(D->State.Map.LengthToLogicalY(Real.Sized->Metrics().Height));
  return true;
}

bool GetTextMetrics(HDC Dc, TEXTMETRIC *Metrics) {
  const DeviceContext *D = FindDC(Dc);
  if (!D || !Metrics)
    return false;
  RealFont Real = Realize(*D);
  if (!Real.Sized)
    return false;
  const fonts::FontMetrics &M = Real.Sized->Metrics();
  const Mapping &Map = D->State.Map;
  auto Y = [&](int Length) { return static_cast<LONG>(Map.LengthToLogicalY(Length)); };
  auto X = [&](int Length) { return static_cast<LONG>(Map.LengthToLogicalX(Length)); };
  const LOGFONT &Log = Real.Font->Log;
  bool Symbol = Real.Font->Face.Symbol;
  TEXTMETRIC T;
  T.tmHeight = Y(M.Height);
  T.tmAscent = Y(M.Ascent);
  T.tmDescent = Y(M.Descent);
  T.tmInternalLeading = Y(M.InternalLeading);
  T.tmExternalLeading = Y(M.ExternalLeading);
  T.tmAveCharWidth = X(M.AveCharWidth);
  T.tmMaxCharWidth = X(M.MaxCharWidth);
  T.tmWeight = Log.lfWeight >= FW_SEMIBOLD ? FW_BOLD : FW_NORMAL;
  T.tmDigitizedAspectX = D->Caps.LogPixelsX;
  T.tmDigitizedAspectY = D->Caps.LogPixelsY;
  T.tmFirstChar = 0x20;
  T.tmLastChar = 0xFF;
  T.tmDefaultChar = 0x1F;
  T.tmBreakChar = 0x20;
  T.tmItalic = Log.lfItalic ? 1 : 0;
  T.tmPitchAndFamily = static_cast<BYTE>(Real.Font->Face.FamilyClass | TMPF_TRUETYPE | TMPF_VECTOR |
                                         (M.FixedPitch ? 0 : TMPF_FIXED_PITCH));
  T.tmCharSet = Symbol ? SYMBOL_CHARSET : ANSI_CHARSET;
  *Metrics = T;
  return true;
}

SIZE DialogBaseUnits(const LOGFONT &Font) {
  // The profile's fonts answer with the profile's units.
  LOGFONT System = SystemLogFont();
  if (SameFace(Font.lfFaceName, System.lfFaceName) && Font.lfHeight == System.lfHeight &&
      Font.lfWeight == System.lfWeight)
    return SIZE{8, 16};
  if (SameFace(Font.lfFaceName, "MS Sans Serif") && Font.lfHeight == -11)
    return SIZE{6, 13};

  HFONT Made = CreateFontIndirect(&Font);
  if (!Made)
    return SIZE{};
  auto Log = std::make_shared<CallLog>();
  HDC Dc = CreateRecordingDC(Log);
  SelectObject(Dc, Made);
  static const char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE Extent, Units;
  TEXTMETRIC Metrics;
  if (GetTextExtentPoint32(Dc, Letters, 52, &Extent) && GetTextMetrics(Dc, &Metrics))
    Units = SIZE{(Extent.cx / 26 + 1) / 2, Metrics.tmHeight};
  DeleteDC(Dc);
  DeleteObject(Made);
  return Units;
}

} // namespace gdi
