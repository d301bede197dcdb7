// Text: drawing Windows-1252 (or Symbol) text with the selected font, its
// extent and metrics in logical units, and the dialog base units of a font.
// Fonts are sized per device context: the logical height through the
// mapping mode, in device pixels.
#include "platform/fonts/Encoding.h"
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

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

// The glyphs' pixels (CoverPaint) and, when opaque, the rest of the cell
// (CoverBackground), with the cell's top left at At.
void CoverText(Coverage &Cover, fonts::SizedFont &Font, const std::vector<uint32_t> &CodePoints,
               POINT At, int Width, bool Opaque) {
  const fonts::FontMetrics &M = Font.Metrics();
  if (Opaque)
    for (int Y = At.y; Y < At.y + M.Height; ++Y)
      Cover.SetSpan(Y, At.x, At.x + Width, CoverBackground);
  int PenX = At.x;
  int Baseline = At.y + M.Ascent;
  for (uint32_t CodePoint : CodePoints) {
    const fonts::Glyph &G = Font.GlyphOf(CodePoint);
    for (int Y = 0; Y < G.Height; ++Y)
      for (int X = 0; X < G.Width; ++X)
        if (G.Bits[static_cast<size_t>(Y) * G.Width + X])
          Cover.Set(PenX + G.Left + X, Baseline - G.Top + Y, CoverPaint);
    PenX += G.Advance;
  }
}

// The box holding the cell and every glyph's bitmap.
RECT TextBounds(fonts::SizedFont &Font, const std::vector<uint32_t> &CodePoints, POINT At,
                int Width) {
  const fonts::FontMetrics &M = Font.Metrics();
  RECT Box{At.x, At.y, At.x + Width, At.y + M.Height};
  int PenX = At.x;
  int Baseline = At.y + M.Ascent;
  for (uint32_t CodePoint : CodePoints) {
    const fonts::Glyph &G = Font.GlyphOf(CodePoint);
    Box.left = std::min<LONG>(Box.left, PenX + G.Left);
    Box.right = std::max<LONG>(Box.right, PenX + G.Left + G.Width);
    Box.top = std::min<LONG>(Box.top, Baseline - G.Top);
    Box.bottom = std::max<LONG>(Box.bottom, Baseline - G.Top + G.Height);
    PenX += G.Advance;
  }
  return Box;
}

bool SameFace(const char *Face, const char *Name) {
  return strncasecmp(Face, Name, LF_FACESIZE) == 0;
}

} // namespace

bool TextOut(HDC Dc, int X, int Y, const char *Text, int Length) {
  DeviceContext *D = FindDC(Dc);
  if (!D || !ValidText(Text, Length))
    return false;
  POINT Cell = D->State.Map.ToDevice(POINT{X, Y});
  D->Record(GdiCall{"TextOut",
                    "",
                    {X, Y},
                    std::string(Text ? Text : "", static_cast<size_t>(Length)),
                    Cell.x,
                    Cell.y});
  RealFont Real = Realize(*D);
  if (!Real.Sized)
    return false;
  Surface *Pixels = D->Target();
  if (!Pixels || Length == 0)
    return true;
  std::vector<uint32_t> CodePoints = Decode(Text, Length, Real.Font->Face.Symbol);
  POINT At = D->ToSurface(POINT{X, Y});
  int Width = Real.Sized->TextWidth(CodePoints);
  Coverage Cover(Intersect(D->ClipBox(), TextBounds(*Real.Sized, CodePoints, At, Width)));
  CoverText(Cover, *Real.Sized, CodePoints, At, Width, D->State.BkMode == OPAQUE);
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
