// Device contexts: making and deleting them, their state and its stack,
// selecting objects, the attribute setters, mapping modes and clipping.
// Every change goes into the device context's call log when it has one.
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace gdi {
namespace {

// A * B / C rounded to the nearest integer, halves away from zero, held
// within +-2^62 (the callers clamp further).
long long MulDivRound(long long A, long long B, long long C) {
  // A zero divisor, such as an extent of 0, gives 0 rather than a division fault, so a mapped
  // coordinate falls back to the target origin.
  if (C == 0)
    return 0;
  // The product of two 64-bit values can need more than 64 bits, so it is formed in 128.
  __int128 N = static_cast<__int128>(A) * B;
  bool Negative = (N < 0) != (C < 0);
  __int128 AbsN = N < 0 ? -N : N;
  __int128 AbsC = C < 0 ? -static_cast<__int128>(C) : C;
  // Adding half the divisor before dividing rounds to nearest. The work is done on absolute values
  // because integer division truncates toward zero: 5 * 1 / 2 gives (10 + 2) / 4 = 3, and with the
  // sign put back -5 gives -3, not -2.
  __int128 Q = (AbsN * 2 + AbsC) / (AbsC * 2);
  // The cap comes before the cast so that the result fits in long long, and it leaves room for
  // MapCoordinate to add an origin without overflow.
  Q = std::min<__int128>(Q, static_cast<__int128>(1) << 62);
  return static_cast<long long>(Negative ? -Q : Q);
}

// A length through the mapping, kept within the coordinate range.
long MapLength(long long Length, long long ToExt, long long FromExt) {
  // The absolute value drops the sign that a flipped axis brings in, so a length is never negative
  // whichever way the mapping runs.
  return static_cast<long>(std::min(std::llabs(MulDivRound(Length, ToExt, FromExt)), 1LL << 27));
}

GdiCall Call(const char *Name, std::vector<int64_t> Args = {}) {
  return GdiCall{Name, "", std::move(Args), ""};
}

HDC AddDC(std::shared_ptr<DeviceContext> Dc) {
  return HDC(DeviceContexts().Add(std::move(Dc)));
}

// The description SelectObject logs for an object.
GdiCall SelectionCall(uint32_t Id) {
  // This default stands when the id's kind is not handled below or its table no longer has the
  // object.
  GdiCall C{"SelectObject", "invalid", {}, ""};
  switch (KindOfHandle(Id)) {
  case HandleKind::Pen:
    if (const PenObject *Pen = Pens().Find(Id))
      C = GdiCall{"SelectObject", "pen", {Pen->Style, Pen->Width, Pen->Colour}, ""};
    break;
  case HandleKind::Brush:
    if (const BrushObject *Brush = Brushes().Find(Id))
      C = GdiCall{"SelectObject", "brush", {Brush->Style, Brush->Colour, Brush->Hatch}, ""};
    break;
  case HandleKind::Font:
    if (const FontObject *Font = Fonts().Find(Id))
      C = GdiCall{"SelectObject",
                  "font",
                  {Font->Log.lfHeight, Font->Log.lfWeight, Font->Log.lfItalic, Font->Log.lfCharSet},
                  Font->Log.lfFaceName};
    break;
  case HandleKind::Bitmap:
    if (const BitmapObject *Bitmap = Bitmaps().Find(Id))
      C = GdiCall{
          "SelectObject", "bitmap", {Bitmap->Pixels->Width(), Bitmap->Pixels->Height()}, ""};
    break;
  default:
    break;
  }
  return C;
}

// Replaces a selection and returns the old one's id.
template <class T>
HGDIOBJ Replace(Selection<T> &Slot, const HandleTable<T> &Table, uint32_t Id) {
  // The object is looked up before the slot is touched, so an unknown id leaves the present
  // selection in place.
  std::shared_ptr<T> Object = Table.Share(Id);
  if (!Object)
    return nullptr;
  // The old id must be read before the next line overwrites the slot.
  HGDIOBJ Old(Slot.Id);
  Slot = Selection<T>{Id, std::move(Object)};
  return Old;
}

HGDIOBJ SelectBitmap(DeviceContext &Dc, uint32_t Id) {
  const BitmapObject *Bitmap = Bitmaps().Find(Id);
  // Surface and recording contexts refuse bitmaps: the first draw on a fixed surface, the second
  // have no pixels.
  if (!Bitmap || Dc.Kind != DcKind::Memory)
    return nullptr;
  // A bitmap that is not a stock one can be current in one device context at a time. Selecting
  // again the bitmap this context already holds passes, since the id comparison comes before the
  // search.
  if (!Bitmap->Stock && Dc.State.Bitmap.Id != Id && BitmapSelected(Id))
    return nullptr;
  return Replace(Dc.State.Bitmap, Bitmaps(), Id);
}

} // namespace

// ---- Mapping ---------------------------------------------------------------

namespace {

// Device coordinates are kept within 27 bits, as on the platform, so sums of
// coordinates, widths and margins stay far from overflow.
constexpr long long CoordinateLimit = 1LL << 27;

LONG MapCoordinate(long long Value, long long FromOrg, long long ToOrg, long long ToExt,
                   long long FromExt) {
  // The distance from the source origin is scaled, then laid off from the target origin. With
  // origins 10 and 100 and extents 2 to 3, the value 15 becomes 100 + round(5 * 3 / 2) = 108.
  long long R = ToOrg + MulDivRound(Value - FromOrg, ToExt, FromExt);
  return static_cast<LONG>(std::clamp(R, -CoordinateLimit, CoordinateLimit));
}

} // namespace

POINT Mapping::ToDevice(POINT Logical) const {
  return POINT{MapCoordinate(Logical.x, WindowOrg.x, ViewportOrg.x, ViewportExt.cx, WindowExt.cx),
               MapCoordinate(Logical.y, WindowOrg.y, ViewportOrg.y, ViewportExt.cy, WindowExt.cy)};
}

POINT Mapping::ToLogical(POINT Device) const {
  // The inverse swaps both the origins and the extents. Each direction rounds to whole units, so a
  // point need not survive a round trip when several logical units share a pixel.
  return POINT{MapCoordinate(Device.x, ViewportOrg.x, WindowOrg.x, WindowExt.cx, ViewportExt.cx),
               MapCoordinate(Device.y, ViewportOrg.y, WindowOrg.y, WindowExt.cy, ViewportExt.cy)};
}

long Mapping::LengthToDeviceX(long Length) const {
  return MapLength(Length, ViewportExt.cx, WindowExt.cx);
}
long Mapping::LengthToDeviceY(long Length) const {
  return MapLength(Length, ViewportExt.cy, WindowExt.cy);
}
long Mapping::LengthToLogicalX(long Length) const {
  return MapLength(Length, WindowExt.cx, ViewportExt.cx);
}
long Mapping::LengthToLogicalY(long Length) const {
  return MapLength(Length, WindowExt.cy, ViewportExt.cy);
}

// Sets the extents that Map.Mode calls for, so the mode must be stored before the call. The window
// extent is the device's size in logical units times Den, and the viewport extent its size in
// pixels times Den. For MM_LOENGLISH on a device 254 mm and 1000 pixels wide both come to 254000,
// one pixel per hundredth of an inch.
void SetFixedExtents(Mapping &Map, const DeviceCaps &Caps) {
  // Logical units per millimetre as a fraction Num / Den.
  long Num = 1, Den = 1;
  switch (Map.Mode) {
  case MM_LOMETRIC:
    Num = 10;
    break;
  case MM_HIMETRIC:
    Num = 100;
    break;
  case MM_LOENGLISH:
    // An inch is 25.4 mm, so 100 units per inch is 100 / 25.4 per millimetre, written 1000 / 254
    // to stay in integers. The other inch-based modes are built the same way.
    Num = 1000, Den = 254;
    break;
  case MM_HIENGLISH:
    Num = 10000, Den = 254;
    break;
  case MM_TWIPS:
    Num = 14400, Den = 254;
    break;
  default:
    // Every mode without a fixed physical unit lands here and gets one pixel per unit with y
    // running down.
    Map.WindowExt = SIZE{1, 1};
    Map.ViewportExt = SIZE{1, 1};
    return;
  }
  Map.WindowExt =
      SIZE{static_cast<LONG>(Caps.HorzSize * Num), static_cast<LONG>(Caps.VertSize * Num)};
  // The minus sign makes logical y run upwards in the metric, English and twips modes.
  Map.ViewportExt =
      SIZE{static_cast<LONG>(Caps.HorzRes * Den), static_cast<LONG>(-Caps.VertRes * Den)};
}

// Shrinks one viewport extent until both axes have the same scale; the window extents are left
// alone. With a window of 100 x 100 and a viewport of 200 x -50, the x scale of 2 is larger than
// the y scale of 0.5, so the viewport becomes 50 x -50.
void MakeIsotropic(Mapping &Map) {
  long long Wx = std::llabs(Map.WindowExt.cx), Wy = std::llabs(Map.WindowExt.cy);
  long long Vx = std::llabs(Map.ViewportExt.cx), Vy = std::llabs(Map.ViewportExt.cy);
  // Compares Vx / Wx with Vy / Wy by cross-multiplying, which avoids both rounding and a division
  // by zero.
  if (Vx * Wy < Vy * Wx) {
    // The floor of 1 keeps a very thin shape from rounding to an extent of 0, and the next line
    // restores the axis direction that the absolute values dropped.
    long long Fixed = std::max(1LL, MulDivRound(Wy, Vx, Wx));
    Map.ViewportExt.cy = static_cast<LONG>(Map.ViewportExt.cy < 0 ? -Fixed : Fixed);
  } else if (Vx * Wy > Vy * Wx) {
    long long Fixed = std::max(1LL, MulDivRound(Wx, Vy, Wy));
    Map.ViewportExt.cx = static_cast<LONG>(Map.ViewportExt.cx < 0 ? -Fixed : Fixed);
  }
}

// ---- Device contexts -------------------------------------------------------

HandleTable<DeviceContext> &DeviceContexts() {
  static HandleTable<DeviceContext> Table(HandleKind::DeviceContext);
  return Table;
}

// Walks the whole table of device contexts and compares each one's current bitmap; SelectBitmap
// uses it to keep a bitmap from being drawn on through two contexts.
bool BitmapSelected(uint32_t BitmapId) {
  bool Found = false;
  DeviceContexts().ForEach([&](uint32_t, const DeviceContext &Dc) {
    if (Dc.State.Bitmap.Id == BitmapId)
      Found = true;
  });
  return Found;
}

// The bitmap slot is left unset here, because only a memory context has one; CreateCompatibleDC
// fills it in.
DcState DefaultState() {
  DcState State;
  State.Pen = SelectionOf(Pens(), DefaultPen().Id);
  State.Brush = SelectionOf(Brushes(), DefaultBrush().Id);
  State.Font = SelectionOf(Fonts(), DefaultFont().Id);
  return State;
}

// The pixels that drawing lands on, or null for a recording context. For a memory context the
// answer changes with each bitmap selected, so the pointer should not be kept across SelectObject.
Surface *DeviceContext::Target() const {
  if (Kind == DcKind::Surface)
    return Fixed.get();
  if (Kind == DcKind::Memory && State.Bitmap.Object)
    return State.Bitmap.Object->Pixels.get();
  return nullptr;
}

// The box is in surface coordinates. Without pixels it starts from the largest range a surface
// could have, so a recording context still gets a bounded box.
RECT DeviceContext::ClipBox() const {
  const Surface *Pixels = Target();
  RECT Box = Pixels
                 ? RECT{0, 0, Pixels->Width(), Pixels->Height()}
                 : RECT{-Surface::MaxSide, -Surface::MaxSide, Surface::MaxSide, Surface::MaxSide};
  // BaseClip is already in surface coordinates, while State.Clip is in device coordinates and
  // needs Origin added: with Origin (10, 20), a clip of 0, 0, 50, 50 becomes 10, 20, 60, 70.
  if (BaseClip)
    Box = Intersect(Box, *BaseClip);
  if (State.Clip) {
    const RECT &C = *State.Clip;
    Box = Intersect(
        Box, RECT{C.left + Origin.x, C.top + Origin.y, C.right + Origin.x, C.bottom + Origin.y});
  }
  return Box;
}

POINT DeviceContext::ToSurface(POINT Logical) const {
  POINT Device = State.Map.ToDevice(Logical);
  return POINT{Device.x + Origin.x, Device.y + Origin.y};
}

RECT DeviceContext::ToSurface(const RECT &Logical) const {
  POINT A = ToSurface(POINT{Logical.left, Logical.top});
  POINT B = ToSurface(POINT{Logical.right, Logical.bottom});
  // An axis that runs backwards swaps the edges, so they are put in order again after mapping.
  return Normalized(RECT{A.x, A.y, B.x, B.y});
}

HDC CreateSurfaceDC(std::shared_ptr<Surface> Target, const SurfaceDCOptions &Options) {
  if (!Target)
    return nullptr;
  auto Dc = std::make_shared<DeviceContext>();
  Dc->Kind = DcKind::Surface;
  Dc->Fixed = std::move(Target);
  Dc->Origin = Options.Origin;
  // BaseClip lives outside State, so neither RestoreDC nor a null region given to SelectClipRgn
  // can lift it.
  if (Options.Clip)
    Dc->BaseClip = Normalized(*Options.Clip);
  Dc->Caps = Options.Caps;
  Dc->State = DefaultState();
  return AddDC(std::move(Dc));
}

HDC CreateRecordingDC(std::shared_ptr<CallLog> Log, const DeviceCaps &Caps) {
  if (!Log)
    return nullptr;
  auto Dc = std::make_shared<DeviceContext>();
  Dc->Kind = DcKind::Recording;
  Dc->Caps = Caps;
  Dc->Log = std::move(Log);
  Dc->State = DefaultState();
  return AddDC(std::move(Dc));
}

bool AttachCallLog(HDC Dc, std::shared_ptr<CallLog> Log) {
  DeviceContext *D = FindDC(Dc);
  // A recording context keeps the log it was made with. For the other kinds a null Log is accepted
  // and ends the logging.
  if (!D || D->Kind == DcKind::Recording)
    return false;
  D->Log = std::move(Log);
  return true;
}

// Like Target, but the caller shares ownership, so the surface stays alive after the context is
// deleted or another bitmap is selected.
std::shared_ptr<Surface> SurfaceOfDC(HDC Dc) {
  const DeviceContext *D = FindDC(Dc);
  if (!D)
    return nullptr;
  if (D->Kind == DcKind::Surface)
    return D->Fixed;
  if (D->Kind == DcKind::Memory && D->State.Bitmap.Object)
    return D->State.Bitmap.Object->Pixels;
  return nullptr;
}

std::shared_ptr<Surface> SurfaceOfBitmap(HBITMAP Bitmap) {
  const BitmapObject *B = Bitmaps().Find(Bitmap.Id);
  return B ? B->Pixels : nullptr;
}

HDC CreateCompatibleDC(HDC Like) {
  DeviceCaps Caps;
  // A null Like means the default capabilities, but a handle that is given and not found is an
  // error. Only the capabilities are taken over; selections, mapping and call log are not.
  if (Like) {
    const DeviceContext *Other = FindDC(Like);
    if (!Other)
      return nullptr;
    Caps = Other->Caps;
  }
  auto Dc = std::make_shared<DeviceContext>();
  Dc->Kind = DcKind::Memory;
  Dc->Caps = Caps;
  Dc->State = DefaultState();
  Dc->State.Bitmap = SelectionOf(Bitmaps(), DefaultBitmap().Id);
  return AddDC(std::move(Dc));
}

HBITMAP CreateCompatibleBitmap(HDC Dc, int Width, int Height) {
  // Dc is only checked for being valid; its capabilities have no effect on the bitmap.
  if (!FindDC(Dc) || Width < 0 || Height < 0)
    return nullptr;
  // A zero side gives a 1 x 1 monochrome bitmap instead of a failure.
  if (Width == 0 || Height == 0)
    return CreateBitmap(1, 1, 1, 1, nullptr);
  if (!Surface::SizeAllowed(Width, Height))
    return nullptr;
  return HBITMAP(Bitmaps().Add(std::make_shared<BitmapObject>(
      BitmapObject{std::make_shared<Surface>(Width, Height, RGB(0, 0, 0)), false, false})));
}

bool DeleteDC(HDC Dc) {
  return DeviceContexts().Remove(Dc.Id);
}

int GetDeviceCaps(HDC Dc, int Index) {
  const DeviceContext *D = FindDC(Dc);
  if (!D)
    return 0;
  const DeviceCaps &C = D->Caps;
  switch (Index) {
  case TECHNOLOGY:
    return C.Technology;
  case HORZSIZE:
    return C.HorzSize;
  case VERTSIZE:
    return C.VertSize;
  case HORZRES:
    return C.HorzRes;
  case VERTRES:
    return C.VertRes;
  case BITSPIXEL:
    return C.BitsPixel;
  case PLANES:
    return C.Planes;
  // The brush, pen and colour counts are all answered from the single NumColors value.
  case NUMBRUSHES:
  case NUMPENS:
  case NUMCOLORS:
    return C.NumColors;
  case LOGPIXELSX:
    return C.LogPixelsX;
  case LOGPIXELSY:
    return C.LogPixelsY;
  case ASPECTX:
    return C.AspectX;
  case ASPECTY:
    return C.AspectY;
  case ASPECTXY:
    return C.AspectXY;
  case SIZEPALETTE:
    return C.SizePalette;
  case COLORRES:
    return C.ColorRes;
  case RASTERCAPS:
    return C.RasterCaps;
  case CLIPCAPS:
    return C.ClipCaps;
  case PHYSICALWIDTH:
    return C.PhysicalWidth;
  case PHYSICALHEIGHT:
    return C.PhysicalHeight;
  case PHYSICALOFFSETX:
    return C.PhysicalOffsetX;
  case PHYSICALOFFSETY:
    return C.PhysicalOffsetY;
  default:
    return 0;
  }
}

int SaveDC(HDC Dc) {
  DeviceContext *D = FindDC(Dc);
  if (!D)
    return 0;
  D->Saved.push_back(D->State);
  D->Record(Call("SaveDC"));
  // The level returned is the stack depth after the push, so the first save returns 1 and 0 is
  // free to mean failure.
  return static_cast<int>(D->Saved.size());
}

bool RestoreDC(HDC Dc, int SavedDc) {
  DeviceContext *D = FindDC(Dc);
  if (!D)
    return false;
  long Depth = static_cast<long>(D->Saved.size());
  // A positive SavedDc names a level from the bottom, a negative one counts back from the top.
  // With three states saved, -1 gives 3 + 1 - 1 = 3, the latest, and -2 gives level 2.
  long Level = SavedDc > 0 ? SavedDc : Depth + 1 + static_cast<long>(SavedDc);
  if (SavedDc == 0 || Level < 1 || Level > Depth)
    return false;
  // The state is copied out before the stack is cut, since the cut destroys it. Restoring level 2
  // of 3 reads Saved[1] and leaves one entry, so levels 2 and 3 are both gone.
  D->State = D->Saved[Level - 1];
  D->Saved.resize(Level - 1);
  D->Record(Call("RestoreDC", {SavedDc}));
  return true;
}

// ---- Selecting objects -----------------------------------------------------

HGDIOBJ SelectObject(HDC Dc, HGDIOBJ Object) {
  DeviceContext *D = FindDC(Dc);
  if (!D)
    return nullptr;
  HGDIOBJ Old = nullptr;
  switch (KindOfHandle(Object.Id)) {
  case HandleKind::Pen:
    Old = Replace(D->State.Pen, Pens(), Object.Id);
    break;
  case HandleKind::Brush:
    Old = Replace(D->State.Brush, Brushes(), Object.Id);
    break;
  case HandleKind::Font:
    Old = Replace(D->State.Font, Fonts(), Object.Id);
    break;
  case HandleKind::Bitmap:
    Old = SelectBitmap(*D, Object.Id);
    break;
  default:
    break;
  }
  // A refused selection is logged too, as "invalid", unlike the attribute setters below, which log
  // nothing when they refuse a value.
  D->Record(Old ? SelectionCall(Object.Id) : GdiCall{"SelectObject", "invalid", {}, ""});
  return Old;
}

// ---- Attributes ------------------------------------------------------------

int SetROP2(HDC Dc, int Rop2) {
  DeviceContext *D = FindDC(Dc);
  if (!D || Rop2 < R2_BLACK || Rop2 > R2_WHITE)
    return 0;
  D->Record(Call("SetROP2", {Rop2}));
  // The setters store the new value and return the previous one in a single step, which lets
  // callers put it back later.
  return std::exchange(D->State.Rop2, Rop2);
}

int GetROP2(HDC Dc) {
  const DeviceContext *D = FindDC(Dc);
  return D ? D->State.Rop2 : 0;
}

COLORREF SetTextColor(HDC Dc, COLORREF Colour) {
  DeviceContext *D = FindDC(Dc);
  if (!D)
    return CLR_INVALID;
  D->Record(Call("SetTextColor", {Colour}));
  return std::exchange(D->State.TextColour, Colour);
}

COLORREF GetTextColor(HDC Dc) {
  const DeviceContext *D = FindDC(Dc);
  return D ? D->State.TextColour : CLR_INVALID;
}

COLORREF SetBkColor(HDC Dc, COLORREF Colour) {
  DeviceContext *D = FindDC(Dc);
  if (!D)
    return CLR_INVALID;
  D->Record(Call("SetBkColor", {Colour}));
  return std::exchange(D->State.BkColour, Colour);
}

COLORREF GetBkColor(HDC Dc) {
  const DeviceContext *D = FindDC(Dc);
  return D ? D->State.BkColour : CLR_INVALID;
}

int SetBkMode(HDC Dc, int Mode) {
  DeviceContext *D = FindDC(Dc);
  if (!D || (Mode != TRANSPARENT && Mode != OPAQUE))
    return 0;
  D->Record(Call("SetBkMode", {Mode}));
  return std::exchange(D->State.BkMode, Mode);
}

int GetBkMode(HDC Dc) {
  const DeviceContext *D = FindDC(Dc);
  return D ? D->State.BkMode : 0;
}

UINT SetTextAlign(HDC Dc, UINT Align) {
  constexpr UINT Known = TA_CENTER | TA_BASELINE;
  DeviceContext *D = FindDC(Dc);
  // TA_CENTER (6) and TA_BASELINE (24) are two-bit fields whose bits include TA_RIGHT (2) and
  // TA_BOTTOM (8). The values 4 and 16 alone name no alignment and are refused, as is any bit
  // outside the two fields, TA_UPDATECP among them.
  if (!D || (Align & ~Known) != 0 || (Align & TA_CENTER) == 4 || (Align & TA_BASELINE) == 16)
    return GDI_ERROR;
  D->Record(Call("SetTextAlign", {static_cast<int64_t>(Align)}));
  return std::exchange(D->State.TextAlign, Align);
}

UINT GetTextAlign(HDC Dc) {
  const DeviceContext *D = FindDC(Dc);
  return D ? D->State.TextAlign : GDI_ERROR;
}

// ---- Mapping modes ---------------------------------------------------------

int SetMapMode(HDC Dc, int Mode) {
  DeviceContext *D = FindDC(Dc);
  if (!D || Mode < MM_TEXT || Mode > MM_ANISOTROPIC)
    return 0;
  D->Record(Call("SetMapMode", {Mode}));
  Mapping &Map = D->State.Map;
  int Old = std::exchange(Map.Mode, Mode);
  if (Mode == MM_ISOTROPIC) {
    // Starts from the extents of MM_LOMETRIC.
    Map.Mode = MM_LOMETRIC;
    SetFixedExtents(Map, D->Caps);
    // SetFixedExtents goes by Map.Mode and would give one pixel per unit for MM_ISOTROPIC, hence
    // the mode is lent for that call and put back here.
    Map.Mode = MM_ISOTROPIC;
    // Where the device's pixels are not square the metric extents scale x and y differently, so
    // they are evened out.
    MakeIsotropic(Map);
  } else if (Mode != MM_ANISOTROPIC) {
    // MM_ANISOTROPIC does not come here: it keeps the extents of the mode before it until the
    // caller sets others.
    SetFixedExtents(Map, D->Caps);
  }
  return Old;
}

int GetMapMode(HDC Dc) {
  const DeviceContext *D = FindDC(Dc);
  return D ? D->State.Map.Mode : 0;
}

namespace {

bool SetOrigin(HDC Dc, const char *Name, POINT Mapping::*Field, int X, int Y, POINT *Old) {
  DeviceContext *D = FindDC(Dc);
  if (!D)
    return false;
  // The old origin is handed out before the field is overwritten.
  if (Old)
    *Old = D->State.Map.*Field;
  D->State.Map.*Field = POINT{X, Y};
  D->Record(Call(Name, {X, Y}));
  return true;
}

bool SetExtent(HDC Dc, const char *Name, SIZE Mapping::*Field, int X, int Y, SIZE *Old) {
  DeviceContext *D = FindDC(Dc);
  if (!D)
    return false;
  Mapping &Map = D->State.Map;
  if (Old)
    *Old = Map.*Field;
  // In the modes with fixed extents the call succeeds without changing or logging anything, though
  // *Old has been filled in.
  if (Map.Mode != MM_ISOTROPIC && Map.Mode != MM_ANISOTROPIC)
    return true;
  // Extents are divisors in the mapping, so a zero is refused.
  if (X == 0 || Y == 0)
    return false;
  Map.*Field = SIZE{X, Y};
  // The viewport is fitted again after either extent changes, and the size asked for is not
  // remembered. Callers should set the window extent first: a viewport set earlier has already
  // been shrunk to fit the old window.
  if (Map.Mode == MM_ISOTROPIC)
    MakeIsotropic(Map);
  // The log gets the extents as asked for, not as fitted by MakeIsotropic.
  D->Record(Call(Name, {X, Y}));
  return true;
}

bool MapPoints(HDC Dc, POINT *Points, int Count, bool ToDevice) {
  const DeviceContext *D = FindDC(Dc);
  // A null array is fine when Count is 0. The points are converted in place.
  if (!D || Count < 0 || (Count > 0 && !Points))
    return false;
  for (int I = 0; I < Count; ++I)
    Points[I] = ToDevice ? D->State.Map.ToDevice(Points[I]) : D->State.Map.ToLogical(Points[I]);
  return true;
}

} // namespace

bool SetWindowOrgEx(HDC Dc, int X, int Y, POINT *Old) {
  return SetOrigin(Dc, "SetWindowOrgEx", &Mapping::WindowOrg, X, Y, Old);
}
bool SetViewportOrgEx(HDC Dc, int X, int Y, POINT *Old) {
  return SetOrigin(Dc, "SetViewportOrgEx", &Mapping::ViewportOrg, X, Y, Old);
}
bool SetWindowExtEx(HDC Dc, int X, int Y, SIZE *Old) {
  return SetExtent(Dc, "SetWindowExtEx", &Mapping::WindowExt, X, Y, Old);
}
bool SetViewportExtEx(HDC Dc, int X, int Y, SIZE *Old) {
  return SetExtent(Dc, "SetViewportExtEx", &Mapping::ViewportExt, X, Y, Old);
}
bool LPtoDP(HDC Dc, POINT *Points, int Count) {
  return MapPoints(Dc, Points, Count, true);
}
bool DPtoLP(HDC Dc, POINT *Points, int Count) {
  return MapPoints(Dc, Points, Count, false);
}

// ---- Clipping --------------------------------------------------------------

int IntersectClipRect(HDC Dc, int Left, int Top, int Right, int Bottom) {
  DeviceContext *D = FindDC(Dc);
  if (!D)
    return ERROR;
  // The corners are mapped now and the clip is kept in device coordinates, so later changes of
  // mapping do not move it.
  POINT A = D->State.Map.ToDevice(POINT{Left, Top});
  POINT B = D->State.Map.ToDevice(POINT{Right, Bottom});
  RECT Box = Normalized(RECT{A.x, A.y, B.x, B.y});
  // An empty box is stored as a clip that lets nothing through; an unset clip means no limit at
  // all, so the two must not be mixed up.
  D->State.Clip = D->State.Clip ? Intersect(*D->State.Clip, Box) : (IsEmpty(Box) ? RECT{} : Box);
  D->Record(Call("IntersectClipRect", {Left, Top, Right, Bottom}));
  return IsEmpty(*D->State.Clip) ? NULLREGION : SIMPLEREGION;
}

int SelectClipRgn(HDC Dc, HRGN Region) {
  DeviceContext *D = FindDC(Dc);
  if (!D)
    return ERROR;
  if (!Region) {
    // Only the selected clip goes; ClipBox still applies the surface's bounds and BaseClip.
    D->State.Clip.reset();
    D->Record(Call("SelectClipRgn"));
    return SIMPLEREGION;
  }
  const RegionObject *R = Regions().Find(Region.Id);
  // Only rectangular regions can be held as a clip; any other is refused and the present clip
  // stays.
  if (!R || !R->IsRectangle)
    return ERROR;
  // The box is copied and taken as device coordinates without mapping, so the region object is not
  // needed afterwards. It replaces the old clip, where IntersectClipRect can only narrow it.
  D->State.Clip = IsEmpty(R->Box) ? RECT{} : R->Box;
  D->Record(Call("SelectClipRgn", {R->Box.left, R->Box.top, R->Box.right, R->Box.bottom}));
  return IsEmpty(R->Box) ? NULLREGION : SIMPLEREGION;
}

} // namespace gdi
