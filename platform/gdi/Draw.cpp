// The drawing calls: lines, rectangles, ellipses, polygons, rectangle fills
// and inversions, block transfers and single pixels. Each finds its coverage
// in surface pixels (Shapes.h), then applies the raster operation once per
// covered pixel (Raster.h). Pens and brushes of one primitive never overlap:
// the brush gets the pixels the pen leaves.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Shapes.h"

#include <algorithm>

namespace gdi {
namespace {

// The paint of a brush on a device context; nullopt for a hollow brush.
// Patterns are aligned to the device context's device origin.
std::optional<Paint> BrushPaint(const BrushObject &Brush, const DeviceContext &Dc) {
  // A hollow brush has no paint at all. PaintShape then skips the fill but still draws the pen,
  // and Blt returns early when its operation needs a pattern.
  if (Brush.Style == BS_NULL)
    return std::nullopt;
  if (Brush.Style == BS_SOLID)
    return Paint::Solid(Brush.Colour);
  Paint P;
  P.Patterned = true;
  std::copy(std::begin(Brush.Rows), std::end(Brush.Rows), P.Rows);
  P.Origin = Dc.Origin;
  if (Brush.Style == BS_HATCHED) {
    P.SetColour = Brush.Colour;
    P.ClearColour = Dc.State.BkColour;
    // In TRANSPARENT mode the gaps between the hatch lines keep what is already on the surface, so
    // ClearColour matters only in OPAQUE mode.
    P.SkipClear = Dc.State.BkMode == TRANSPARENT;
  } else {
    // A monochrome pattern: 1 bits in the background colour, 0 bits in the
    // text colour.
    P.SetColour = Dc.State.BkColour;
    P.ClearColour = Dc.State.TextColour;
  }
  return P;
}

GdiCall DrawCall(const char *Name, std::vector<int64_t> Args) {
  return GdiCall{Name, "", std::move(Args), ""};
}

PenShape PenOf(const DeviceContext &Dc) {
  const PenObject &Pen = *Dc.State.Pen.Object;
  PenShape Shape;
  Shape.Style = Pen.Style;
  // Pen widths are logical and scaled along x only. A width of 0 is one pixel under any mapping,
  // and a thin pen never vanishes: a width of 3 at a scale of 1/10 rounds to 0 and is raised to 1.
  Shape.Width =
      Pen.Width == 0 ? 1 : static_cast<int>(std::max(1L, Dc.State.Map.LengthToDeviceX(Pen.Width)));
  Shape.Opaque = Dc.State.BkMode == OPAQUE;
  return Shape;
}

bool HasPen(const DeviceContext &Dc) {
  return Dc.State.Pen.Object->Style != PS_NULL;
}

RECT Grow(const RECT &R, int Margin) {
  return RECT{R.left - Margin, R.top - Margin, R.right + Margin, R.bottom + Margin};
}

// Applies a primitive's outline with the pen and its inside with the brush.
void PaintShape(DeviceContext &Dc, Coverage &Inside, const Coverage *Outline) {
  Surface *Pixels = Dc.Target();
  if (!Pixels)
    return;
  // This must come before either raster operation. With R2_NOT, a pixel left in both coverages
  // would be inverted twice and end up unchanged.
  if (Outline)
    Inside.Subtract(*Outline);
  if (std::optional<Paint> Brush = BrushPaint(*Dc.State.Brush.Object, Dc))
    ApplyRop2(*Pixels, Inside, *Brush, Dc.State.BkColour, Dc.State.Rop2);
  if (Outline)
    ApplyRop2(*Pixels, *Outline, Paint::Solid(Dc.State.Pen.Object->Colour), Dc.State.BkColour,
              Dc.State.Rop2);
}

// Rectangle and Ellipse: with a pen the shape covers Box; without one, a
// pixel less to the right and bottom.
template <class FillFn, class StrokeFn>
bool BoxShape(HDC Handle, const char *Name, int Left, int Top, int Right, int Bottom, FillFn Fill,
              StrokeFn Stroke) {
  DeviceContext *Dc = FindDC(Handle);
  if (!Dc)
    return false;
  // Logged in logical units before the target is looked at, so a device context without pixels
  // still records the call and reports success.
  Dc->Record(DrawCall(Name, {Left, Top, Right, Bottom}));
  if (!Dc->Target())
    return true;
  RECT Box = Dc->ToSurface(RECT{Left, Top, Right, Bottom});
  // In MM_TEXT with no origins set, a box from 0 to 10 covers pixels 0 to 9 with a pen. Without
  // one, right becomes 9 and the fill stops at pixel 8. A box one pixel wide becomes empty and
  // draws nothing.
  if (!HasPen(*Dc)) {
    Box.right -= 1;
    Box.bottom -= 1;
  }
  if (IsEmpty(Box))
    return true;
  PenShape Pen = PenOf(*Dc);
  // The margin of a full pen width leaves room for the part of a wide outline that falls outside
  // Box. Clipping here means the coverage holds only pixels that may be touched.
  RECT Area = Intersect(Dc->ClipBox(), Grow(Box, Pen.Width));
  Coverage Inside(Area);
  Fill(Inside, Box);
  if (!HasPen(*Dc)) {
    PaintShape(*Dc, Inside, nullptr);
    return true;
  }
  // Built on the same Area as Inside, so the two line up when PaintShape subtracts one from the
  // other.
  Coverage Outline(Area);
  Stroke(Outline, Box, Pen);
  PaintShape(*Dc, Inside, &Outline);
  return true;
}

void FillBox(Coverage &Cover, const RECT &Box) {
  // Only the rows are cut here; each span is passed with Box's full width, which leaves the
  // horizontal cut to SetSpan.
  RECT Area = Intersect(Cover.Box(), Box);
  for (int Y = Area.top; Y < Area.bottom; ++Y)
    Cover.SetSpan(Y, Box.left, Box.right, CoverPaint);
}

// A ternary operation over a logical rectangle of Dc.
bool Blt(DeviceContext &Dc, const RECT &Logical, const DeviceContext *Source, POINT SourceAt,
         DWORD Rop, const std::optional<Paint> &Pattern) {
  Surface *Pixels = Dc.Target();
  if (!Pixels)
    return true;
  RECT Box = Dc.ToSurface(Logical);
  RECT Area = Intersect(Dc.ClipBox(), Box);
  if (Rop3UsesPattern(Rop) && !Pattern)
    return true; // a hollow brush paints nothing
  const Surface *SourcePixels = nullptr;
  int Dx = 0, Dy = 0;
  if (Rop3UsesSource(Rop)) {
    // Source may be null only for operations that read no source. PatBlt and BitBlt check this
    // before calling, while FillRect and InvertRect pass fixed operations that need none.
    SourcePixels = Source->Target();
    if (!SourcePixels)
      return true;
    POINT From = Source->ToSurface(SourceAt);
    // The offset leads from a destination pixel to its source pixel. With Box.left at 100 and the
    // source starting at 20, Dx is -80, so pixel 105 reads 25. It is measured from Box, not the
    // clipped Area, so clipping does not shift the picture.
    Dx = From.x - Box.left;
    Dy = From.y - Box.top;
  }
  ApplyRop3(*Pixels, Area, Rop3UsesPattern(Rop) ? &*Pattern : nullptr, SourcePixels, Dx, Dy, Rop);
  return true;
}

} // namespace

bool MoveToEx(HDC Dc, int X, int Y, POINT *Old) {
  DeviceContext *D = FindDC(Dc);
  if (!D)
    return false;
  if (Old)
    *Old = D->State.Position;
  D->State.Position = POINT{X, Y};
  D->Record(DrawCall("MoveToEx", {X, Y}));
  return true;
}

bool LineTo(HDC Dc, int X, int Y) {
  DeviceContext *D = FindDC(Dc);
  if (!D)
    return false;
  D->Record(DrawCall("LineTo", {X, Y}));
  // The start point must be read before Position is overwritten below. The position moves even
  // when a null pen or a missing target means nothing is drawn.
  POINT From = D->ToSurface(D->State.Position);
  POINT To = D->ToSurface(POINT{X, Y});
  D->State.Position = POINT{X, Y};
  if (!HasPen(*D) || !D->Target())
    return true;
  PenShape Pen = PenOf(*D);
  Coverage Line(Intersect(D->ClipBox(), BoundsOf({From, To}, Pen.Width)));
  StrokePolyline(Line, {From, To}, false, Pen);
  ApplyRop2(*D->Target(), Line, Paint::Solid(D->State.Pen.Object->Colour), D->State.BkColour,
            D->State.Rop2);
  return true;
}

bool Rectangle(HDC Dc, int Left, int Top, int Right, int Bottom) {
  return BoxShape(Dc, "Rectangle", Left, Top, Right, Bottom, FillBox, StrokeRectangle);
}

bool Ellipse(HDC Dc, int Left, int Top, int Right, int Bottom) {
  return BoxShape(Dc, "Ellipse", Left, Top, Right, Bottom, FillEllipse, StrokeEllipse);
}

bool Polygon(HDC Dc, const POINT *Points, int Count) {
  DeviceContext *D = FindDC(Dc);
  if (!D || !Points || Count < 2)
    return false;
  std::vector<int64_t> Args;
  std::vector<POINT> Device;
  // The log gets the caller's logical coordinates as a flat x, y list, six numbers for a triangle,
  // while Device collects the same points as surface pixels.
  for (int I = 0; I < Count; ++I) {
    Args.push_back(Points[I].x);
    Args.push_back(Points[I].y);
    Device.push_back(D->ToSurface(Points[I]));
  }
  D->Record(DrawCall("Polygon", std::move(Args)));
  if (!D->Target())
    return true;
  PenShape Pen = PenOf(*D);
  RECT Area = Intersect(D->ClipBox(), BoundsOf(Device, Pen.Width));
  Coverage Inside(Area);
  FillPolygon(Inside, Device);
  if (!HasPen(*D)) {
    PaintShape(*D, Inside, nullptr);
    return true;
  }
  Coverage Outline(Area);
  StrokePolyline(Outline, Device, true, Pen);
  PaintShape(*D, Inside, &Outline);
  return true;
}

int FillRect(HDC Dc, const RECT *Rect, HBRUSH Brush) {
  DeviceContext *D = FindDC(Dc);
  const BrushObject *B = Brushes().Find(Brush.Id);
  if (!D || !Rect || !B)
    return 0;
  D->Record(DrawCall("FillRect", {Rect->left, Rect->top, Rect->right, Rect->bottom, B->Style, B->Colour,
                              B->Hatch}));
  // The brush comes from the handle, not the selection, but a hatch or pattern still takes its
  // other colours from the device context. A hollow brush changes nothing and still returns 1.
  return Blt(*D, *Rect, nullptr, POINT{}, PATCOPY, BrushPaint(*B, *D)) ? 1 : 0;
}

bool InvertRect(HDC Dc, const RECT *Rect) {
  DeviceContext *D = FindDC(Dc);
  if (!D || !Rect)
    return false;
  D->Record(DrawCall("InvertRect", {Rect->left, Rect->top, Rect->right, Rect->bottom}));
  return Blt(*D, *Rect, nullptr, POINT{}, DSTINVERT, std::nullopt);
}

bool PatBlt(HDC Dc, int X, int Y, int Width, int Height, DWORD Rop) {
  DeviceContext *D = FindDC(Dc);
  // Blt gets a null source from here, so an operation that reads one has to be refused first.
  if (!D || Rop3UsesSource(Rop))
    return false;
  D->Record(DrawCall("PatBlt", {X, Y, Width, Height, Rop}));
  return Blt(*D, RECT{X, Y, X + Width, Y + Height}, nullptr, POINT{}, Rop,
             BrushPaint(*D->State.Brush.Object, *D));
}

bool BitBlt(HDC Dc, int X, int Y, int Width, int Height, HDC Source, int SourceX, int SourceY,
            DWORD Rop) {
  DeviceContext *D = FindDC(Dc);
  const DeviceContext *S = FindDC(Source);
  if (!D || (Rop3UsesSource(Rop) && !S))
    return false;
  D->Record(DrawCall("BitBlt", {X, Y, Width, Height, SourceX, SourceY, Rop}));
  return Blt(*D, RECT{X, Y, X + Width, Y + Height}, S, POINT{SourceX, SourceY}, Rop,
             BrushPaint(*D->State.Brush.Object, *D));
}

COLORREF GetPixel(HDC Dc, int X, int Y) {
  const DeviceContext *D = FindDC(Dc);
  if (!D || !D->Target())
    return CLR_INVALID;
  POINT P = D->ToSurface(POINT{X, Y});
  RECT Clip = D->ClipBox();
  // The clip box is half-open: with right at 10, x = 9 is read and x = 10 is refused.
  if (P.x < Clip.left || P.x >= Clip.right || P.y < Clip.top || P.y >= Clip.bottom)
    return CLR_INVALID;
  return D->Target()->Pixel(P.x, P.y);
}

COLORREF SetPixel(HDC Dc, int X, int Y, COLORREF Colour) {
  DeviceContext *D = FindDC(Dc);
  if (!D)
    return CLR_INVALID;
  D->Record(DrawCall("SetPixel", {X, Y, Colour}));
  // The mask drops the top byte, so 0x020000FF comes back as 0x0000FF and a successful result can
  // never equal CLR_INVALID.
  if (!D->Target())
    return Colour & 0xFFFFFF;
  POINT P = D->ToSurface(POINT{X, Y});
  RECT Clip = D->ClipBox();
  if (P.x < Clip.left || P.x >= Clip.right || P.y < Clip.top || P.y >= Clip.bottom)
    return CLR_INVALID;
  D->Target()->SetPixel(P.x, P.y, Colour);
  return Colour & 0xFFFFFF;
}

} // namespace gdi
