// Making, finding and deleting GDI objects, and the stock objects. Objects
// are shared: a device context holds the ones it has selected, so deleting
// a handle never pulls an object from under a device context.
#include "platform/gdi/Objects.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Shapes.h"

#include <array>
#include <cstring>

namespace gdi {

// Each table is a function-local static, built on the first call, so it is ready even when another
// static initialiser asks for it. Its HandleKind goes into the top four bits of every id it gives
// out, which is why a brush id looked up here finds nothing.
HandleTable<PenObject> &Pens() {
  static HandleTable<PenObject> Table(HandleKind::Pen);
  return Table;
}
HandleTable<BrushObject> &Brushes() {
  static HandleTable<BrushObject> Table(HandleKind::Brush);
  return Table;
}
HandleTable<FontObject> &Fonts() {
  static HandleTable<FontObject> Table(HandleKind::Font);
  return Table;
}
HandleTable<BitmapObject> &Bitmaps() {
  static HandleTable<BitmapObject> Table(HandleKind::Bitmap);
  return Table;
}
HandleTable<RegionObject> &Regions() {
  static HandleTable<RegionObject> Table(HandleKind::Region);
  return Table;
}

namespace {

// Written only by CreateFontIndirect, which sets it on each failure and clears it on success.
// Failures while making stock fonts do not reach it.
std::string g_lastFontError;

// DEFAULT_GUI_FONT has the highest stock index, 17, so this is 18. A stock object with a higher
// index must move this bound too, or GetStockObject refuses it.
constexpr int StockCount = DEFAULT_GUI_FONT + 1;

// Copies at most 31 characters of Face. The last byte of lfFaceName stays zero from LOGFONT's
// initialiser, so the name is terminated even when it is cut.
LOGFONT StockLogFont(const char *Face, LONG Height, LONG Weight) {
  LOGFONT Log;
  Log.lfHeight = Height;
  Log.lfWeight = Weight;
  std::strncpy(Log.lfFaceName, Face, LF_FACESIZE - 1);
  return Log;
}

uint32_t AddStockPen(int Style, COLORREF Colour) {
  return Pens().Add(std::make_shared<PenObject>(PenObject{Style, 0, Colour, true}));
}

uint32_t AddStockBrush(UINT Style, COLORREF Colour) {
  auto Brush = std::make_shared<BrushObject>();
  Brush->Style = Style;
  Brush->Colour = Colour;
  Brush->Stock = true;
  return Brushes().Add(std::move(Brush));
}

// Log must name a family the face table has, because TableFace's result is dereferenced directly.
// A missing font file is tolerated: File stays empty, the error text is dropped and the stock font
// still gets its handle.
uint32_t AddStockFont(const LOGFONT &Log) {
  auto Font = std::make_shared<FontObject>();
  Font->Log = Log;
  Font->Face = *fonts::TableFace(Log.lfFaceName, false);
  std::string Error;
  Font->File = FindFontFile(Log, Font->Face, &Error);
  Font->Stock = true;
  return Fonts().Add(std::move(Font));
}

// The stock objects, made on first use; index StockCount is the 1 x 1
// bitmap of fresh memory device contexts.
const uint32_t *StockIds() {
  // The lambda runs once and the array lives as long as the program, so the returned pointer stays
  // valid. Indices 9 and 15 have no object and keep id 0, which GetStockObject passes on as a null
  // handle.
  static const auto Ids = [] {
    std::array<uint32_t, StockCount + 1> Made{};
    Made[WHITE_BRUSH] = AddStockBrush(BS_SOLID, RGB(255, 255, 255));
    Made[LTGRAY_BRUSH] = AddStockBrush(BS_SOLID, RGB(192, 192, 192));
    Made[GRAY_BRUSH] = AddStockBrush(BS_SOLID, RGB(128, 128, 128));
    Made[DKGRAY_BRUSH] = AddStockBrush(BS_SOLID, RGB(64, 64, 64));
    Made[BLACK_BRUSH] = AddStockBrush(BS_SOLID, RGB(0, 0, 0));
    Made[NULL_BRUSH] = AddStockBrush(BS_NULL, 0);
    Made[WHITE_PEN] = AddStockPen(PS_SOLID, RGB(255, 255, 255));
    Made[BLACK_PEN] = AddStockPen(PS_SOLID, RGB(0, 0, 0));
    Made[NULL_PEN] = AddStockPen(PS_NULL, 0);
    Made[OEM_FIXED_FONT] = AddStockFont(StockLogFont("Fixedsys", 16, FW_NORMAL));
    Made[ANSI_FIXED_FONT] = AddStockFont(StockLogFont("Courier New", -13, FW_NORMAL));
    Made[ANSI_VAR_FONT] = AddStockFont(StockLogFont("MS Sans Serif", -11, FW_NORMAL));
    Made[SYSTEM_FONT] = AddStockFont(SystemLogFont());
    // Shares the system font's id rather than making a second object, so SYSTEM_FONT has to be
    // filled in first.
    Made[DEVICE_DEFAULT_FONT] = Made[SYSTEM_FONT];
    Made[SYSTEM_FIXED_FONT] = AddStockFont(StockLogFont("Fixedsys", 16, FW_NORMAL));
    Made[DEFAULT_GUI_FONT] = AddStockFont(StockLogFont("MS Sans Serif", -11, FW_NORMAL));
    Made[StockCount] = Bitmaps().Add(std::make_shared<BitmapObject>(
        BitmapObject{std::make_shared<Surface>(1, 1, RGB(0, 0, 0)), true, true}));
    return Made;
  }();
  return Ids.data();
}

// The 8 x 8 rows of a hatch, 1 on its lines.
void HatchRows(int Hatch, uint8_t Rows[8]) {
  for (int Y = 0; Y < 8; ++Y) {
    uint8_t Horizontal = Y == 0 ? 0xFF : 0x00;
    uint8_t Vertical = 0x80;
    // The top bit is the leftmost pixel. In row 3, Forward is 0x80 >> 3 = 0x10 (pixel 3) and
    // Backward is 0x01 << 3 = 0x08 (pixel 4), so the two diagonals cross in the middle of the
    // cell.
    uint8_t Forward = static_cast<uint8_t>(0x80 >> Y);
    uint8_t Backward = static_cast<uint8_t>(0x01 << Y);
    switch (Hatch) {
    case HS_HORIZONTAL:
      Rows[Y] = Horizontal;
      break;
    case HS_VERTICAL:
      Rows[Y] = Vertical;
      break;
    case HS_FDIAGONAL:
      Rows[Y] = Forward;
      break;
    case HS_BDIAGONAL:
      Rows[Y] = Backward;
      break;
    case HS_CROSS:
      Rows[Y] = Horizontal | Vertical;
      break;
    // Stands for HS_DIAGCROSS. CreateHatchBrush has already refused codes outside the hatch range.
    default:
      Rows[Y] = Forward | Backward;
      break;
    }
  }
}

HBRUSH AddBrush(std::shared_ptr<BrushObject> Brush) {
  return HBRUSH(Brushes().Add(std::move(Brush)));
}

} // namespace

LOGFONT SystemLogFont() {
  return StockLogFont("MS Sans Serif", 16, FW_BOLD);
}

// This and the three functions below return shared stock handles. DeleteObject reports success for
// them but leaves them in place, so a fresh device context can count on them.
HPEN DefaultPen() {
  return HPEN(StockIds()[BLACK_PEN]);
}
HBRUSH DefaultBrush() {
  return HBRUSH(StockIds()[WHITE_BRUSH]);
}
HFONT DefaultFont() {
  return HFONT(StockIds()[SYSTEM_FONT]);
}
HBITMAP DefaultBitmap() {
  return HBITMAP(StockIds()[StockCount]);
}

std::optional<fonts::FaceFile> FindFontFile(const LOGFONT &Log, const fonts::FaceChoice &Face,
                                            std::string *Error) {
  // The weight is reduced to a yes or no at FW_SEMIBOLD: 500 gives false, while 600 and 700 give
  // true.
  return fonts::FindFaceFile(Face.Family, Log.lfWeight >= FW_SEMIBOLD, Log.lfItalic != 0, Error);
}

HGDIOBJ GetStockObject(int Object) {
  // The upper bound also keeps the default bitmap, stored at index StockCount, from being handed
  // out as a stock object.
  if (Object < 0 || Object >= StockCount)
    return nullptr;
  return HGDIOBJ(StockIds()[Object]);
}

// A dotted pen of width 3 is stored as solid, while width 0 or 1 keeps its dots. PS_NULL and
// PS_INSIDEFRAME keep their style at any width.
HPEN CreatePen(int Style, int Width, COLORREF Colour) {
  if (Style < PS_SOLID || Style > PS_INSIDEFRAME || Width < 0)
    return nullptr;
  // Dashes and dots exist only one pixel wide.
  if (Width > 1 && Style >= PS_DASH && Style <= PS_DASHDOTDOT)
    Style = PS_SOLID;
  return HPEN(Pens().Add(std::make_shared<PenObject>(PenObject{Style, Width, Colour, false})));
}

HBRUSH CreateSolidBrush(COLORREF Colour) {
  auto Brush = std::make_shared<BrushObject>();
  Brush->Colour = Colour;
  return AddBrush(std::move(Brush));
}

HBRUSH CreateHatchBrush(int Hatch, COLORREF Colour) {
  if (Hatch < HS_HORIZONTAL || Hatch > HS_DIAGCROSS)
    return nullptr;
  auto Brush = std::make_shared<BrushObject>();
  Brush->Style = BS_HATCHED;
  Brush->Colour = Colour;
  Brush->Hatch = Hatch;
  HatchRows(Hatch, Brush->Rows);
  return AddBrush(std::move(Brush));
}

// Takes only a live monochrome bitmap. Its bits are copied into the brush, so the bitmap can be
// changed or deleted afterwards without affecting the brush.
HBRUSH CreatePatternBrush(HBITMAP Bitmap) {
  const BitmapObject *Source = Bitmaps().Find(Bitmap.Id);
  if (!Source || !Source->Monochrome)
    return nullptr;
  auto Brush = std::make_shared<BrushObject>();
  Brush->Style = BS_PATTERN;
  const Surface &Pixels = *Source->Pixels;
  // The modulo repeats a bitmap smaller than 8 x 8: with width 2, columns 0, 2, 4 and 6 all read
  // column 0. Of a larger one only the top left 8 x 8 pixels are read. Black gives bit 0, any
  // other colour bit 1.
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 8; ++X)
      if (Pixels.Pixel(X % Pixels.Width(), Y % Pixels.Height()) != RGB(0, 0, 0))
        Brush->Rows[Y] |= static_cast<uint8_t>(0x80 >> X);
  return AddBrush(std::move(Brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH *Brush) {
  if (!Brush)
    return nullptr;
  switch (Brush->lbStyle) {
  case BS_SOLID:
    return CreateSolidBrush(Brush->lbColor);
  case BS_NULL: {
    auto Hollow = std::make_shared<BrushObject>();
    Hollow->Style = BS_NULL;
    return AddBrush(std::move(Hollow));
  }
  case BS_HATCHED:
    return CreateHatchBrush(static_cast<int>(Brush->lbHatch), Brush->lbColor);
  case BS_PATTERN:
    // lbHatch carries a handle id here. An id that is not a live bitmap is refused by
    // CreatePatternBrush.
    return CreatePatternBrush(HBITMAP(static_cast<uint32_t>(Brush->lbHatch)));
  default:
    return nullptr;
  }
}

// Fails with a null handle when the family is not in the face table or no file is found for it,
// and leaves the reason for GetLastFontError. Unlike a stock font, a font made here always has its
// File.
HFONT CreateFontIndirect(const LOGFONT *Log) {
  if (!Log) {
    g_lastFontError = "no font description";
    return nullptr;
  }
  // The caller's name may fill all 32 bytes without a terminator, so its length is bounded here,
  // and the stored copy gets a terminator below.
  std::string Name(Log->lfFaceName, strnlen(Log->lfFaceName, LF_FACESIZE));
  std::optional<fonts::FaceChoice> Face = fonts::TableFace(Name, Log->lfCharSet == SYMBOL_CHARSET);
  if (!Face) {
    g_lastFontError = "font family '" + Name + "' is not in the face table";
    return nullptr;
  }
  auto Font = std::make_shared<FontObject>();
  Font->Log = *Log;
  Font->Log.lfFaceName[LF_FACESIZE - 1] = '\0';
  Font->Face = *Face;
  std::string Error;
  Font->File = FindFontFile(*Log, *Face, &Error);
  if (!Font->File) {
    g_lastFontError = Error + " (for '" + Name + "')";
    return nullptr;
  }
  g_lastFontError.clear();
  return HFONT(Fonts().Add(std::move(Font)));
}

std::string GetLastFontError() {
  return g_lastFontError;
}

HBITMAP CreateBitmap(int Width, int Height, UINT Planes, UINT BitsPerPixel, const void *Bits) {
  // Only the product of the two counts matters: 1 plane of 24 bits and 3 planes of 8 both give 24
  // and are read as the same packed pixels.
  UINT Depth = Planes * BitsPerPixel;
  if (!Surface::SizeAllowed(Width, Height) || (Depth != 1 && Depth != 24 && Depth != 32))
    return nullptr;
  auto Pixels = std::make_shared<Surface>(Width, Height, RGB(0, 0, 0));
  const auto *Bytes = static_cast<const uint8_t *>(Bits);
  // With no bits given, the bitmap stays black.
  if (Bytes) {
    // Rows are padded to a multiple of 16 bits.
    size_t Stride = (static_cast<size_t>(Width) * Depth + 15) / 16 * 2;
    // At depth 1, a width of 17 gives a stride of (17 + 15) / 16 * 2 = 4 bytes. At depth 24, a
    // width of 3 gives (72 + 15) / 16 * 2 = 10, of which 9 hold pixels.
    for (int Y = 0; Y < Height; ++Y) {
      const uint8_t *Row = Bytes + Stride * Y;
      for (int X = 0; X < Width; ++X) {
        if (Depth == 1) {
          // The leftmost pixel is the top bit: X = 10 reads byte 1 with mask 0x20.
          bool White = Row[X >> 3] & (0x80 >> (X & 7));
          Pixels->SetPixel(X, Y, White ? RGB(255, 255, 255) : RGB(0, 0, 0));
          continue;
        }
        // Bytes lie in the order blue, green, red. At depth 32 the fourth byte is skipped.
        const uint8_t *Pixel = Row + static_cast<size_t>(X) * (Depth / 8);
        Pixels->SetPixel(X, Y, RGB(Pixel[2], Pixel[1], Pixel[0]));
      }
    }
  }
  // The monochrome flag set here is what CreatePatternBrush checks.
  return HBITMAP(Bitmaps().Add(
      std::make_shared<BitmapObject>(BitmapObject{std::move(Pixels), Depth == 1, false})));
}

HRGN CreateRectRgn(int Left, int Top, int Right, int Bottom) {
  auto Region = std::make_shared<RegionObject>();
  // Corners may come in any order: (10, 10, 0, 0) becomes the box from 0 to 10, which PtInRegion
  // needs for its comparisons.
  Region->Box = Normalized(RECT{Left, Top, Right, Bottom});
  return HRGN(Regions().Add(std::move(Region)));
}

HRGN CreateRectRgnIndirect(const RECT *Rect) {
  if (!Rect)
    return nullptr;
  return CreateRectRgn(Rect->left, Rect->top, Rect->right, Rect->bottom);
}

// Refuses WINDING, since a region keeps no fill mode. The vertices are copied, so the caller's
// array need not outlive the call.
HRGN CreatePolygonRgn(const POINT *Points, int Count, int FillMode) {
  if (!Points || Count < 2 || FillMode != ALTERNATE)
    return nullptr;
  auto Region = std::make_shared<RegionObject>();
  Region->IsRectangle = false;
  Region->Points.assign(Points, Points + Count);
  Region->Box = BoundsOf(Region->Points, 0);
  return HRGN(Regions().Add(std::move(Region)));
}

// The right and bottom edges lie outside a rectangle: a box from 0 to 10 contains 9 but not 10. A
// polygon is decided by its vertices, not by its Box.
bool PtInRegion(HRGN Region, int X, int Y) {
  const RegionObject *R = Regions().Find(Region.Id);
  if (!R)
    return false;
  if (R->IsRectangle)
    return X >= R->Box.left && X < R->Box.right && Y >= R->Box.top && Y < R->Box.bottom;
  return PolygonContains(R->Points, X, Y);
}

// The kind bits of the id choose the table. Null, device context and window system handles match
// no case and return false. Deleting a stock object returns true and changes nothing.
bool DeleteObject(HGDIOBJ Object) {
  uint32_t Id = Object.Id;
  switch (KindOfHandle(Id)) {
  case HandleKind::Pen:
    if (const PenObject *Pen = Pens().Find(Id))
      return Pen->Stock || Pens().Remove(Id);
    return false;
  case HandleKind::Brush:
    if (const BrushObject *Brush = Brushes().Find(Id))
      return Brush->Stock || Brushes().Remove(Id);
    return false;
  case HandleKind::Font:
    if (const FontObject *Font = Fonts().Find(Id))
      return Font->Stock || Fonts().Remove(Id);
    return false;
  case HandleKind::Bitmap:
    if (const BitmapObject *Bitmap = Bitmaps().Find(Id)) {
      if (Bitmap->Stock)
        return true;
      // Its pixels are what a memory device context draws on: not while selected.
      return !BitmapSelected(Id) && Bitmaps().Remove(Id);
    }
    return false;
  case HandleKind::Region:
    // Regions have no stock objects, so Remove alone decides; it returns false for an id that is
    // no longer live.
    return Regions().Remove(Id);
  default:
    return false;
  }
}

} // namespace gdi
