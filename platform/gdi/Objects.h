// The GDI objects behind the handles: pens, brushes, fonts, bitmaps and
// regions, their tables, and the stock objects. Internal to the platform;
// Gdi.h has the functions that make and delete them.
#pragma once

#include "platform/fonts/FaceTable.h"
#include "platform/fonts/SizedFont.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/HandleTable.h"
#include "platform/gdi/Surface.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gdi {

struct PenObject {
  int Style = PS_SOLID;
  int Width = 0; // logical units; 0 is one pixel whatever the mapping
  COLORREF Colour = 0;
  bool Stock = false;
};

struct BrushObject {
  UINT Style = BS_SOLID;
  COLORREF Colour = 0;
  int Hatch = 0;
  uint8_t Rows[8] = {}; // BS_HATCHED: 1 on the hatch lines; BS_PATTERN: the bitmap's bits
  bool Stock = false;
};

struct FontObject {
  LOGFONT Log;
  fonts::FaceChoice Face;
  std::optional<fonts::FaceFile> File; // empty only for a stock font whose family is missing
  bool Stock = false;
};

struct BitmapObject {
  std::shared_ptr<Surface> Pixels;
  bool Monochrome = false;
  bool Stock = false;
};

struct RegionObject {
  bool IsRectangle = true;
  RECT Box;                  // the rectangle (normalised)
  std::vector<POINT> Points; // a polygon region's vertices
};

HandleTable<PenObject> &Pens();
HandleTable<BrushObject> &Brushes();
HandleTable<FontObject> &Fonts();
HandleTable<BitmapObject> &Bitmaps();
HandleTable<RegionObject> &Regions();

// The stock system font's description (the font of DEFAULT state).
LOGFONT SystemLogFont();

// The objects a fresh device context starts with.
HPEN DefaultPen();
HBRUSH DefaultBrush();
HFONT DefaultFont();
HBITMAP DefaultBitmap();

// An object the device context holds: its id (for SelectObject's answer)
// and the object itself, alive while selected even after DeleteObject.
template <class T>
struct Selection {
  uint32_t Id = 0;
  std::shared_ptr<T> Object;
};

template <class T>
Selection<T> SelectionOf(const HandleTable<T> &Table, uint32_t Id) {
  return Selection<T>{Id, Table.Share(Id)};
}

// The face of a logical font: from the table and fontconfig. On failure
// returns nullopt and sets *Error.
std::optional<fonts::FaceFile> FindFontFile(const LOGFONT &Log, const fonts::FaceChoice &Face,
                                            std::string *Error);

} // namespace gdi
