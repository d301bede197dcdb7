// The graphics device interface: device contexts, pens, brushes, fonts,
// bitmaps, regions, mapping modes, clipping and the drawing calls, under the
// platform's names and with its results (FALSE, NULL, 0 or CLR_INVALID for a
// stale or wrong handle). Pixels go through our raster back end (Raster.h),
// calls into an optional log (Recording.h).
#pragma once

#include "platform/PlatformApi.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Recording.h"
#include "platform/gdi/Surface.h"

#include <memory>
#include <optional>
#include <string>

namespace gdi {

// ---- Devices ---------------------------------------------------------------
// A device context draws on a Surface. Memory device contexts draw on the
// bitmap selected into them; a window keeps one surface and makes a device
// context on it whenever it wants to draw (CreateSurfaceDC), so client
// drawing can happen at any time and is read back from the surface.

// What GetDeviceCaps answers. The defaults are the headless screen profile:
// 1280 x 1024 pixels, 24 bits, no palette, 320 x 256 mm, 96 pixels per inch.
// The metric mapping modes scale by HORZSIZE/HORZRES and VERTSIZE/VERTRES.
struct DeviceCaps {
  int Technology = DT_RASDISPLAY;
  int HorzSize = 320; // millimetres
  int VertSize = 256;
  int HorzRes = 1280; // pixels
  int VertRes = 1024;
  int BitsPixel = 24;
  int Planes = 1;
  int NumColors = -1;
  int LogPixelsX = 96;
  int LogPixelsY = 96;
  int AspectX = 36;
  int AspectY = 36;
  int AspectXY = 51;
  int SizePalette = 0;
  int ColorRes = 24;
  int RasterCaps = RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP;
  int ClipCaps = CP_RECTANGLE;
  int PhysicalWidth = 0; // printers: the page and its unprintable margins
  int PhysicalHeight = 0;
  int PhysicalOffsetX = 0;
  int PhysicalOffsetY = 0;
  // The cell height, in device units, that the stock fonts and fonts of
  // height 0 get on this device (printers); 0: the screen's, through the
  // mapping mode.
  int DefaultFontCell = 0;
};

struct SurfaceDCOptions {
  // Where the device context's device point (0,0) lies on the surface (a
  // child window's client area inside its top-level surface).
  POINT Origin;
  // Surface pixels the device context may touch, [left,right) x [top,bottom)
  // in surface coordinates (the client area, the update region's box).
  // Clipping set through the device context narrows this, never widens it.
  std::optional<RECT> Clip;
  DeviceCaps Caps;
};

// A device context drawing on Target (not null) until DeleteDC. Bitmaps
// cannot be selected into it.
PLATFORM_API HDC CreateSurfaceDC(std::shared_ptr<Surface> Target,
                                 const SurfaceDCOptions &Options = {});
// A device context with no pixels: every call goes to Log (not null) and
// succeeds as on a screen; GetPixel answers CLR_INVALID.
PLATFORM_API HDC CreateRecordingDC(std::shared_ptr<CallLog> Log, const DeviceCaps &Caps = {});
// Adds a log to any device context (null removes it); FALSE for a bad handle.
PLATFORM_API bool AttachCallLog(HDC Dc, std::shared_ptr<CallLog> Log);

// The surface a device context draws on now (for a memory device context,
// its selected bitmap's), or null.
PLATFORM_API std::shared_ptr<Surface> SurfaceOfDC(HDC Dc);
PLATFORM_API std::shared_ptr<Surface> SurfaceOfBitmap(HBITMAP Bitmap);

// A memory device context with the stock 1 x 1 bitmap selected; it takes
// Dc's device capabilities (the screen's when Dc is NULL).
PLATFORM_API HDC CreateCompatibleDC(HDC Dc);
PLATFORM_API bool DeleteDC(HDC Dc);
PLATFORM_API int GetDeviceCaps(HDC Dc, int Index);

// Pushes the device context's state (selected objects, colours, modes,
// mapping, clipping, current position); returns the new depth, 0 on failure.
PLATFORM_API int SaveDC(HDC Dc);
// Restores the state saved at depth SavedDc (> 0), or |SavedDc| levels back
// when negative, dropping the states above it.
PLATFORM_API bool RestoreDC(HDC Dc, int SavedDc);

// ---- Objects ---------------------------------------------------------------
// Deleting objects: DeleteObject of a pen, brush or font that a device
// context still has selected succeeds at once; the handle is stale from then
// on and the object lives until the device context lets go of it (a
// deferred delete). DeleteObject of a bitmap selected into a memory device
// context fails and leaves it. Stock objects are never deleted (TRUE).
// Regions are never selected (clipping copies their rectangle).

PLATFORM_API HGDIOBJ GetStockObject(int Object);

// Styles PS_SOLID to PS_INSIDEFRAME. A width of 0 is one pixel; the dashed
// and dotted styles are drawn solid when wider than one.
PLATFORM_API HPEN CreatePen(int Style, int Width, COLORREF Colour);
PLATFORM_API HBRUSH CreateSolidBrush(COLORREF Colour);
// HS_* lines in Colour; the spaces between them in the background colour
// (OPAQUE) or left alone (TRANSPARENT).
PLATFORM_API HBRUSH CreateHatchBrush(int Hatch, COLORREF Colour);
// A brush of the top-left 8 x 8 pixels of a monochrome bitmap (tiled when
// smaller), copied now. Its 0 bits draw in the text colour and its 1 bits in
// the background colour of the device context it fills on. NULL for a
// colour bitmap.
PLATFORM_API HBRUSH CreatePatternBrush(HBITMAP Bitmap);
PLATFORM_API HBRUSH CreateBrushIndirect(const LOGBRUSH *Brush);
// NULL when the face is not in the face table or not installed; the reason
// is then in GetLastFontError.
PLATFORM_API HFONT CreateFontIndirect(const LOGFONT *Font);
PLATFORM_API std::string GetLastFontError();
// Planes * BitsPerPixel of 1 makes a monochrome bitmap (Bits: rows of
// 16-bit aligned bytes, most significant bit leftmost, 1 white, 0 black);
// 24 or 32 a colour one (Bits: blue, green, red[, unused] per pixel, rows
// 16-bit aligned). Bits may be null (black). A monochrome bitmap is stored
// as black and white pixels; as a pattern, any pixel that is not black is 1.
PLATFORM_API HBITMAP CreateBitmap(int Width, int Height, UINT Planes, UINT BitsPerPixel,
                                  const void *Bits);
// A black 24-bit bitmap (1 x 1 monochrome when a side is 0).
PLATFORM_API HBITMAP CreateCompatibleBitmap(HDC Dc, int Width, int Height);

// Regions are in device units. Polygon regions answer hit tests with the
// pixels an ALTERNATE polygon fill covers; WINDING is refused (NULL).
PLATFORM_API HRGN CreateRectRgn(int Left, int Top, int Right, int Bottom);
PLATFORM_API HRGN CreateRectRgnIndirect(const RECT *Rect);
PLATFORM_API HRGN CreatePolygonRgn(const POINT *Points, int Count, int FillMode);
PLATFORM_API bool PtInRegion(HRGN Region, int X, int Y);

// Selects a pen, brush, font or bitmap and returns the one it replaces;
// NULL on failure (stale handles, regions, a bitmap into a device context
// that is not a memory one or that is selected elsewhere).
PLATFORM_API HGDIOBJ SelectObject(HDC Dc, HGDIOBJ Object);
PLATFORM_API bool DeleteObject(HGDIOBJ Object);

// ---- Attributes ------------------------------------------------------------
// Each setter returns the old value; 0 (CLR_INVALID for colours) on failure.

PLATFORM_API int SetROP2(HDC Dc, int Rop2);
PLATFORM_API int GetROP2(HDC Dc);
PLATFORM_API COLORREF SetTextColor(HDC Dc, COLORREF Colour);
PLATFORM_API COLORREF GetTextColor(HDC Dc);
PLATFORM_API COLORREF SetBkColor(HDC Dc, COLORREF Colour);
PLATFORM_API COLORREF GetBkColor(HDC Dc);
PLATFORM_API int SetBkMode(HDC Dc, int Mode);
PLATFORM_API int GetBkMode(HDC Dc);

// ---- Mapping ---------------------------------------------------------------
// device = viewport origin + (logical - window origin) * viewport extent /
// window extent, rounded to the nearest pixel (halves away from zero).

PLATFORM_API int SetMapMode(HDC Dc, int Mode);
PLATFORM_API int GetMapMode(HDC Dc);
PLATFORM_API bool SetWindowOrgEx(HDC Dc, int X, int Y, POINT *Old);
PLATFORM_API bool SetViewportOrgEx(HDC Dc, int X, int Y, POINT *Old);
// Only in MM_ISOTROPIC and MM_ANISOTROPIC (elsewhere TRUE and ignored); a
// zero extent fails. MM_ISOTROPIC then shrinks one viewport extent so that
// both axes have the same scale.
PLATFORM_API bool SetWindowExtEx(HDC Dc, int X, int Y, SIZE *Old);
PLATFORM_API bool SetViewportExtEx(HDC Dc, int X, int Y, SIZE *Old);
PLATFORM_API bool LPtoDP(HDC Dc, POINT *Points, int Count);
PLATFORM_API bool DPtoLP(HDC Dc, POINT *Points, int Count);

// ---- Clipping --------------------------------------------------------------
// Rectangles only: a region that is not a rectangle is refused (ERROR).

PLATFORM_API int IntersectClipRect(HDC Dc, int Left, int Top, int Right, int Bottom);
// Region NULL removes the device context's own clipping.
PLATFORM_API int SelectClipRgn(HDC Dc, HRGN Region);

// ---- Drawing ---------------------------------------------------------------
// Each primitive's coverage is found first and the raster operation applied
// once to every covered pixel. Lines leave out their last pixel. Rectangle
// and Ellipse cover [left, right-1] x [top, bottom-1] with a pen and one
// pixel less to the right and bottom without one. Polygons fill ALTERNATE
// with pixel centres, so their right and bottom edges are left out.

PLATFORM_API bool MoveToEx(HDC Dc, int X, int Y, POINT *Old);
PLATFORM_API bool LineTo(HDC Dc, int X, int Y);
PLATFORM_API bool Rectangle(HDC Dc, int Left, int Top, int Right, int Bottom);
PLATFORM_API bool Ellipse(HDC Dc, int Left, int Top, int Right, int Bottom);
PLATFORM_API bool Polygon(HDC Dc, const POINT *Points, int Count);
// Fill with the brush, ignoring the raster operation (PATCOPY).
PLATFORM_API int FillRect(HDC Dc, const RECT *Rect, HBRUSH Brush);
PLATFORM_API bool InvertRect(HDC Dc, const RECT *Rect);
// Any ternary raster operation of pattern and destination.
PLATFORM_API bool PatBlt(HDC Dc, int X, int Y, int Width, int Height, DWORD Rop);
// Any ternary raster operation; source pixels outside the source surface
// leave their destination pixels alone.
PLATFORM_API bool BitBlt(HDC Dc, int X, int Y, int Width, int Height, HDC Source, int SourceX,
                         int SourceY, DWORD Rop);
// CLR_INVALID outside the surface or the clipping.
PLATFORM_API COLORREF GetPixel(HDC Dc, int X, int Y);
// Returns the colour set, or CLR_INVALID when the pixel is outside.
PLATFORM_API COLORREF SetPixel(HDC Dc, int X, int Y, COLORREF Colour);

// ---- Text ------------------------------------------------------------------
// Text is Windows-1252 (the Symbol set for a symbol font). (X, Y) is the
// text's reference point: by the text alignment, the left, centre or right
// of the text's cell (along its baseline) and its top, baseline or bottom;
// TA_TOP | TA_LEFT, the top left of the cell, unless set otherwise. A font
// with an escapement (tenths of a degree, counter-clockwise on the device)
// draws its glyphs turned by it, each after the one before along the turned
// baseline, and the reference point is that of the turned cell; the
// orientation follows the escapement, as in the replaced platform's
// compatible graphics mode. Text at whole quarter turns is the upright
// text's pixels turned. Extents and metrics are those of the upright text.
// The glyphs take the text colour through the raster operation, as lines
// do; in OPAQUE mode the rest of the cell takes the background colour the
// same way. A height of 0 is the system font's cell; fonts more than 4096
// device pixels high are refused (FALSE).

// Any other combination than one horizontal (TA_LEFT, TA_CENTER, TA_RIGHT)
// and one vertical flag (TA_TOP, TA_BASELINE, TA_BOTTOM) is refused
// (GDI_ERROR); otherwise the old alignment is returned.
PLATFORM_API UINT SetTextAlign(HDC Dc, UINT Align);
PLATFORM_API UINT GetTextAlign(HDC Dc);
PLATFORM_API bool TextOut(HDC Dc, int X, int Y, const char *Text, int Length);
PLATFORM_API bool GetTextExtentPoint32(HDC Dc, const char *Text, int Length, SIZE *Size);
PLATFORM_API bool GetTextMetrics(HDC Dc, TEXTMETRIC *Metrics);

// The dialog base units of a font: the profile's for the profile's fonts
// (the system font 8 x 16, "MS Sans Serif" at 8 points 6 x 13), measured for
// the others (the mean advance of "A".."Z" and "a".."z" rounded, and the
// cell height). {0, 0} when the font cannot be made.
PLATFORM_API SIZE DialogBaseUnits(const LOGFONT &Font);

} // namespace gdi
