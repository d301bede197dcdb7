// The value types of the graphics device interface: colours, points, sizes,
// rectangles, the logical descriptions of pens, brushes and fonts, text
// metrics, and the handle types. Handles are opaque nonzero 32-bit ids
// (HandleTable.h); the functions that take them are declared in Gdi.h.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace gdi {

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned;
using LONG = int32_t;

// A colour: 0x00BBGGRR. The high byte is ignored when drawing (no palette).
using COLORREF = uint32_t;

constexpr COLORREF RGB(int Red, int Green, int Blue) {
  return static_cast<COLORREF>((Red & 0xFF) | ((Green & 0xFF) << 8) | ((Blue & 0xFF) << 16));
}
constexpr BYTE GetRValue(COLORREF Colour) {
  return static_cast<BYTE>(Colour & 0xFF);
}
constexpr BYTE GetGValue(COLORREF Colour) {
  return static_cast<BYTE>((Colour >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF Colour) {
  return static_cast<BYTE>((Colour >> 16) & 0xFF);
}

struct POINT {
  LONG x = 0;
  LONG y = 0;
  friend bool operator==(const POINT &, const POINT &) = default;
};

struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
  friend bool operator==(const SIZE &, const SIZE &) = default;
};

// [left, right) x [top, bottom) wherever a rectangle is filled or clips.
struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
  friend bool operator==(const RECT &, const RECT &) = default;
};

struct LOGPEN {
  UINT lopnStyle = 0;
  POINT lopnWidth; // only x is used
  COLORREF lopnColor = 0;
};

struct LOGBRUSH {
  UINT lbStyle = 0;
  COLORREF lbColor = 0;
  uintptr_t lbHatch = 0; // HS_* for BS_HATCHED, an HBITMAP id for BS_PATTERN
};

constexpr int LF_FACESIZE = 32;

struct LOGFONT {
  LONG lfHeight = 0; // < 0: em height, > 0: cell height, 0: the default cell
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  char lfFaceName[LF_FACESIZE] = {};
};

struct TEXTMETRIC {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
  LONG tmOverhang = 0;
  LONG tmDigitizedAspectX = 0;
  LONG tmDigitizedAspectY = 0;
  BYTE tmFirstChar = 0;
  BYTE tmLastChar = 0;
  BYTE tmDefaultChar = 0;
  BYTE tmBreakChar = 0;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
};

// ---- Handles -------------------------------------------------------------
// A handle is an id; 0 is NULL. Each kind is its own type, so a pen cannot
// be passed where a brush is expected. Every GDI object handle converts to
// HGDIOBJ, and back only by an explicit cast, as on the platform:
//   HPEN Old = (HPEN)SelectObject(Dc, Pen);

template <class Tag>
struct Handle {
  uint32_t Id = 0;

  constexpr Handle() = default;
  constexpr Handle(std::nullptr_t) {}
  // From an id: only a uint32_t, so that (HPEN)NULL and (HPEN)0 are not
  // ambiguous.
  template <class T>
  requires std::same_as<T, uint32_t>
  constexpr explicit Handle(T Value) : Id(Value) {}
  constexpr explicit operator bool() const { return Id != 0; }
  friend constexpr bool operator==(Handle, Handle) = default;
};

struct GdiObjectTag;
using HGDIOBJ = Handle<GdiObjectTag>;

template <class Tag>
struct ObjectHandle : Handle<Tag> {
  using Handle<Tag>::Handle;
  constexpr explicit ObjectHandle(HGDIOBJ Object) : Handle<Tag>(Object.Id) {}
  constexpr operator HGDIOBJ() const { return HGDIOBJ(this->Id); }
};

struct DcTag;
struct PenTag;
struct BrushTag;
struct FontTag;
struct BitmapTag;
struct RegionTag;
using HDC = Handle<DcTag>;
using HPEN = ObjectHandle<PenTag>;
using HBRUSH = ObjectHandle<BrushTag>;
using HFONT = ObjectHandle<FontTag>;
using HBITMAP = ObjectHandle<BitmapTag>;
using HRGN = ObjectHandle<RegionTag>;

} // namespace gdi
