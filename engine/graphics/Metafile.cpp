// The engine's metafile writer, the placeable metafile file and the
// clipboard's metafile picture (see Metafile.h).
//
// A metafile is a 9-word header and records of (size in words: 32 bits,
// function: 16 bits, parameters: 16-bit words), ending with the 3-word end
// record. Points are 16-bit; coordinate pairs are written y before x except
// in point lists. Objects (pens, brushes, fonts) take the lowest free slot
// of the object table when created and are deleted once replaced.
#include "engine/graphics/Metafile.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/FileDriver.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/ScreenDriver.h"
#include "platform/gdi/Gdi.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"
#include "platform/win/Clipboard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

constexpr const char *HeaderError = "Cannot process Metafile file header.";
constexpr const char *ClipboardError = "Cannot copy Metafile to clipboard.";
constexpr uint32_t PlaceableKey = 0x9AC6CDD7u;

// Record functions.
enum MetaFunction : uint16_t {
  META_EOF = 0x0000,
  META_SAVEDC = 0x001E,
  META_SETBKMODE = 0x0102,
  META_SETTEXTALIGN = 0x012E,
  META_RESTOREDC = 0x0127,
  META_SELECTOBJECT = 0x012D,
  META_DELETEOBJECT = 0x01F0,
  META_SETTEXTCOLOR = 0x0209,
  META_SETWINDOWORG = 0x020B,
  META_SETWINDOWEXT = 0x020C,
  META_LINETO = 0x0213,
  META_MOVETO = 0x0214,
  META_CREATEPENINDIRECT = 0x02FA,
  META_CREATEFONTINDIRECT = 0x02FB,
  META_CREATEBRUSHINDIRECT = 0x02FC,
  META_POLYGON = 0x0324,
  META_POLYLINE = 0x0325,
  META_INTERSECTCLIPRECT = 0x0416,
  META_RECTANGLE = 0x041B,
  META_TEXTOUT = 0x0521,
};

constexpr uint16_t PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4,
                   PS_NULL = 5;
constexpr uint16_t BS_SOLID = 0, BS_NULL = 1;
constexpr uint16_t TRANSPARENT_BK = 1, TA_BASELINE_ALIGN = 24;

// Clamps first, then stores the signed value as its two's complement bit pattern: 40000 becomes
// 32767 and -1 becomes 0xFFFF.
uint16_t Word(int32_t V) {
  return static_cast<uint16_t>(static_cast<int16_t>(std::clamp<int32_t>(V, -32768, 32767)));
}

// Device values keep to the 16 bits a metafile stores.
int16_t Coord(double V) {
  // Only NaN differs from itself. It would pass through the clamp, and converting it to an integer
  // is undefined.
  if (!(V == V))
    return 0;
  // The cast cuts towards zero, so the shift away from zero makes it round, with an exact half
  // going towards zero: 2.6 gives 3, 2.5 gives 2 and -2.6 gives -3.
  const double r = V >= 0 ? V + 0.499 : V - 0.499;
  return static_cast<int16_t>(std::clamp(r, -32768.0, 32767.0));
}

// Collects records in memory and keeps a picture of the object table as a player will build it.
// Bytes adds the header and the end record, because the total size, object count and largest
// record are known only then.
class WmfWriter {
public:
  void Record(uint16_t Function, const std::vector<uint16_t> &Params) {
    // The size counts its own two words and the function word, so a record with two parameters has
    // size 5.
    const uint32_t size = 3 + static_cast<uint32_t>(Params.size());
    Words.push_back(static_cast<uint16_t>(size & 0xFFFF));
    Words.push_back(static_cast<uint16_t>(size >> 16));
    Words.push_back(Function);
    Words.insert(Words.end(), Params.begin(), Params.end());
    MaxRecord = std::max(MaxRecord, size);
  }
  // Creates an object record and returns its slot.
  uint16_t Create(uint16_t Function, const std::vector<uint16_t> &Params) {
    Record(Function, Params);
    // A create record does not carry its slot, so this search must pick the one the player will
    // pick. With slots 0 to 2 in use and 1 deleted, the next object gets 1.
    auto free = std::find(Used.begin(), Used.end(), false);
    const size_t slot = static_cast<size_t>(free - Used.begin());
    if (free == Used.end())
      Used.push_back(true);
    else
      *free = true;
    return static_cast<uint16_t>(slot);
  }
  // A slot of -1 (nothing created yet) or one already free writes no record, so callers can pass
  // their old slot unchecked.
  void Delete(int32_t Slot) {
    if (Slot < 0 || static_cast<size_t>(Slot) >= Used.size() || !Used[Slot])
      return;
    Record(META_DELETEOBJECT, {static_cast<uint16_t>(Slot)});
    Used[static_cast<size_t>(Slot)] = false;
  }
  std::vector<uint8_t> Bytes() const {
    std::vector<uint16_t> all = {1, 9, 0x0300};
    // In words: header, records and end record. A single 5-word record gives 9 + 5 + 3 = 17.
    const uint32_t total = 9 + static_cast<uint32_t>(Words.size()) + 3;
    all.push_back(static_cast<uint16_t>(total & 0xFFFF));
    all.push_back(static_cast<uint16_t>(total >> 16));
    // Delete frees entries without shrinking the table, so its length is the largest number of
    // slots in use at one time, which is what the header needs.
    all.push_back(static_cast<uint16_t>(Used.size()));
    // The end record is appended here and not through Record, so its 3 words have to be counted
    // separately.
    const uint32_t maxRecord = std::max<uint32_t>(MaxRecord, 3);
    all.push_back(static_cast<uint16_t>(maxRecord & 0xFFFF));
    all.push_back(static_cast<uint16_t>(maxRecord >> 16));
    all.push_back(0);
    all.insert(all.end(), Words.begin(), Words.end());
    all.insert(all.end(), {3, 0, META_EOF});
    std::vector<uint8_t> bytes;
    for (uint16_t w : all) {
      bytes.push_back(static_cast<uint8_t>(w & 0xFF));
      bytes.push_back(static_cast<uint8_t>(w >> 8));
    }
    return bytes;
  }

private:
  std::vector<uint16_t> Words;
  std::vector<bool> Used;
  uint32_t MaxRecord = 0;
};

// The low word holds red and green, the high word blue; the mask drops the unused top byte.
std::vector<uint16_t> ColorWords(COLORREF C) {
  return {static_cast<uint16_t>(C & 0xFFFF), static_cast<uint16_t>((C >> 16) & 0xFF)};
}

COLORREF ColorOf(ColorIndex_t Index) {
  return MSWinPrinterColorOfIndex(Index) & 0xFFFFFF;
}

// Metafile pens know one dash length, so both dashed patterns share it; an unlisted pattern draws
// solid.
uint16_t PenStyleOf(int32_t Pattern) {
  switch (Pattern) {
  case LinePattern_Dashed:
  case LinePattern_LongDash:
    return PS_DASH;
  case LinePattern_DashDot:
    return PS_DASHDOT;
  case LinePattern_Dotted:
    return PS_DOT;
  case LinePattern_DashDotDot:
    return PS_DASHDOTDOT;
  default:
    return PS_SOLID;
  }
}

// Gives the family only; SelectFont adds weight, slant and the symbol character set from the same
// font number.
const char *FaceOf(int32_t Font) {
  switch (Font) {
  case Font_Greek:
  case Font_Math:
    return "Symbol";
  case Font_Times:
  case Font_TimesItalic:
  case Font_TimesBold:
  case Font_TimesItalicBold:
    return "Times";
  case Font_Courier:
  case Font_CourierBold:
    return "Courier New";
  default:
    return "Helvetica";
  }
}

// The metafile driver: pens, brushes and fonts are made when a primitive
// needs one that differs from the selected one.
class MetafileWriterDriver : public PrintDriver {
public:
  WmfWriter Wmf;

  void MoveTo(double X, double Y) override {
    // The point is kept besides being recorded, because a text record carries its own position and
    // DrawChar takes it from here.
    PointX = X;
    PointY = Y;
    Wmf.Record(META_MOVETO, {Word(Coord(Y)), Word(Coord(X))});
  }
  void LineTo(double X, double Y) override {
    SelectPen(PenStyle, PenColor);
    SelectBrush(false, 0);
    Wmf.Record(META_LINETO, {Word(Coord(Y)), Word(Coord(X))});
    PointX = X;
    PointY = Y;
  }
  // Only remembers the style; the pen is made by the next primitive that draws with it. The width
  // is at least 1 unit, so a product of 0.3, which rounds to 0, still gives 1.
  void SetLineStyle(double Thickness, int32_t Pattern, double, int32_t, int32_t) override {
    PenWidth = std::max<int32_t>(Coord(Thickness * std::fabs(PrintScaleY)), 1);
    PenStyle = PenStyleOf(Pattern);
  }
  void SetColor(ColorIndex_t Color, int32_t, int32_t, Boolean_t) override {
    if (Color != NoColor_C)
      PenColor = ColorOf(Color);
  }
  void SetClipRect(double X1, double Y1, double X2, double Y2) override {
    // The clip replaces the last one: back to the state saved at the start.
    Wmf.Record(META_RESTOREDC, {Word(-1)});
    // Restoring used up the saved state, so it is saved again for the next clip or for
    // EndMetafileOutput. At this moment no created object is selected, so a later restore cannot
    // bring back a deleted slot.
    Wmf.Record(META_SAVEDC, {});
    // The restore deselected the pen, brush and font, but they still exist in the object table.
    // With -1 here the next primitive selects them again without creating new ones.
    SelectedPen = SelectedBrush = SelectedFont = -1;
    // A clip rectangle excludes its right and bottom edges, so 1 is added: a clip from 0 to 100 is
    // written as 0 to 101 and keeps 100 visible.
    const int16_t left = Coord(std::min(X1, X2)), right = Coord(std::max(X1, X2) + 1);
    const int16_t top = Coord(std::min(Y1, Y2)), bottom = Coord(std::max(Y1, Y2) + 1);
    Wmf.Record(META_INTERSECTCLIPRECT, {Word(bottom), Word(right), Word(top), Word(left)});
  }
  void Polygon(Boolean_t Fill, ColorIndex_t FillColor, Boolean_t Outline, ColorIndex_t OutlineColor,
               Boolean_t, Boolean_t) override {
    // The points come from the polygon collected by the layer, which must still be pending when
    // this is called.
    const int32_t n = GrPrintPolygonPointCount();
    if (n < 2 || (!Fill && !Outline))
      return;
    std::vector<uint16_t> params = {static_cast<uint16_t>(n)};
    for (int32_t i = 0; i < n; i++) {
      double x = 0, y = 0;
      GrGetPrintPolygonPoint(i, &x, &y);
      params.push_back(Word(Coord(x)));
      params.push_back(Word(Coord(y)));
    }
    Shape(Fill, FillColor, Outline, OutlineColor);
    // A polyline is not closed by the player, so an unfilled outline closes only if the caller
    // repeated the first point. The objects are selected before this record because a player draws
    // with whatever is selected when it reaches it.
    Wmf.Record(Fill ? META_POLYGON : META_POLYLINE, params);
  }
  void Rectangle(double X1, double Y1, double X2, double Y2, Boolean_t Outline,
                 ColorIndex_t OutlineColor, Boolean_t Fill, ColorIndex_t FillColor, Boolean_t,
                 Boolean_t) override {
    if (!Fill && !Outline)
      return;
    Shape(Fill, FillColor, Outline, OutlineColor);
    // The corners may arrive in either order. The record wants bottom, right, top, left, and y
    // grows downwards, so the larger y is the bottom.
    Wmf.Record(META_RECTANGLE, {Word(Coord(std::max(Y1, Y2))), Word(Coord(std::max(X1, X2))),
                                Word(Coord(std::min(Y1, Y2))), Word(Coord(std::min(X1, X2)))});
  }
  void Ellipse(double Cx, double Cy, double Rx, double Ry, int16_t StartAngle, int32_t PointCount,
               Boolean_t Outline, ColorIndex_t OutlineColor, Boolean_t Fill, ColorIndex_t FillColor,
               Boolean_t, Boolean_t) override {
    // A count below 1 would also make the remainder in the loop divide by zero.
    if (PointCount < 1 || (!Fill && !Outline))
      return;
    std::vector<uint16_t> params = {static_cast<uint16_t>(PointCount + 1)};
    for (int32_t i = 0; i <= PointCount; i++) {
      // The remainder brings the last point back exactly onto the first: with 4 points from angle
      // 0 the angles are 0, 90, 180, 270 and 0 degrees. The sine is subtracted below because y
      // grows downwards.
      const double a = (StartAngle + (360.0 * (i % PointCount)) / PointCount) * M_PI / 180.0;
      params.push_back(Word(Coord(Cx + Rx * std::cos(a))));
      params.push_back(Word(Coord(Cy - Ry * std::sin(a))));
    }
    Shape(Fill, FillColor, Outline, OutlineColor);
    // An outline alone is a polygon too; the hollow brush chosen by Shape leaves its inside
    // unpainted.
    Wmf.Record(META_POLYGON, params);
  }
  void DotGrid(double X1, double Y1, double X2, double Y2, int32_t Columns, int32_t Rows,
               double DotSize, ColorIndex_t Color) override {
    // Each dot is a filled rectangle without outline. The pen and brush are selected for the first
    // dot, and the following dots find them in place.
    ForEachGridDot(X1, Y1, X2, Y2, Columns, Rows, DotSize,
                   [&](double Left, double Bottom, double Right, double Top) {
                     Rectangle(Left, Bottom, Right, Top, false, Color, true, Color, true, false);
                   });
  }
  void SetFont(Boolean_t ExplicitColor, int32_t, ColorIndex_t Color, int32_t Font,
               double Height) override {
    // No font is created yet, since its angle comes only with DrawChar. The parameter Font hides
    // the member of that name, which describes the font last created.
    FontKind = Font;
    FontHeight = std::max<int32_t>(Coord(Height), 1);
    if (ExplicitColor && Color != NoColor_C)
      TextColor = ColorOf(Color);
  }
  void DrawChar(int32_t Character, double Angle) override {
    // Radians to tenths of a degree, the unit of a metafile font: a quarter turn gives 900.
    const int32_t escapement = Coord(Angle * 1800.0 / M_PI);
    SelectFont(escapement);
    if (TextColor != WrittenTextColor) {
      Wmf.Record(META_SETTEXTCOLOR, ColorWords(TextColor));
      WrittenTextColor = TextColor;
    }
    // The text is one byte, padded to a full word with the character in the low byte. DrawChar
    // does not advance the point, so each character needs its own MoveTo.
    const uint16_t c = static_cast<uint8_t>(Character);
    Wmf.Record(META_TEXTOUT, {1, c, Word(Coord(PointY)), Word(Coord(PointX))});
  }
  void SetStrokeTextColor(int32_t, ColorIndex_t Color) override {
    if (Color != NoColor_C)
      PenColor = ColorOf(Color);
  }
  void SetPenSpeed(int32_t) override {}
  // A metafile stores 16-bit coordinates.
  double CoordinateLimit() const override { return 32767.0; }

private:
  // Selects the pen and brush of a filled and/or outlined shape.
  void Shape(Boolean_t Fill, ColorIndex_t FillColor, Boolean_t Outline, ColorIndex_t OutlineColor) {
    // A missing outline becomes the null pen with colour 0, so such shapes share one pen whatever
    // outline colour they were given.
    SelectPen(Outline ? PenStyle : PS_NULL, Outline ? ColorOf(OutlineColor) : 0);
    SelectBrush(Fill, Fill ? ColorOf(FillColor) : 0);
  }
  // There are three cases: the wanted pen is selected and nothing is written; it exists but a clip
  // change deselected it, and it is only selected; or it differs and is replaced. SelectBrush and
  // SelectFont work the same way.
  void SelectPen(uint16_t Style, COLORREF Color) {
    // The null pen ignores its width, so 0 is used to keep a new line thickness from forcing a new
    // null pen.
    const PenKey key{Style, Style == PS_NULL ? 0 : PenWidth, Color};
    if (PenSlot >= 0 && key == Pen && SelectedPen == PenSlot)
      return;
    if (PenSlot < 0 || !(key == Pen)) {
      // The width is stored as a point whose y part is unused, hence the 0.
      std::vector<uint16_t> params = {key.Style, Word(key.Width), 0};
      const std::vector<uint16_t> colour = ColorWords(key.Color);
      params.insert(params.end(), colour.begin(), colour.end());
      const uint16_t slot = Wmf.Create(META_CREATEPENINDIRECT, params);
      Wmf.Record(META_SELECTOBJECT, {slot});
      // The old pen goes only after the new one is selected, because an object in use must not be
      // deleted. Old and new therefore hold two slots for a moment, and slot numbers move around.
      Wmf.Delete(PenSlot);
      PenSlot = slot;
      Pen = key;
    } else {
      Wmf.Record(META_SELECTOBJECT, {static_cast<uint16_t>(PenSlot)});
    }
    SelectedPen = PenSlot;
  }
  void SelectBrush(Boolean_t Solid, COLORREF Color) {
    // Hollow brushes compare equal whatever colour was passed, so they are not recreated.
    const BrushKey key{Solid, Solid ? Color : 0};
    if (BrushSlot >= 0 && key == Brush && SelectedBrush == BrushSlot)
      return;
    if (BrushSlot < 0 || !(key == Brush)) {
      std::vector<uint16_t> params = {Solid ? BS_SOLID : BS_NULL};
      const std::vector<uint16_t> colour = ColorWords(key.Color);
      params.insert(params.end(), colour.begin(), colour.end());
      // The hatch style, which solid and hollow brushes do not use.
      params.push_back(0);
      const uint16_t slot = Wmf.Create(META_CREATEBRUSHINDIRECT, params);
      Wmf.Record(META_SELECTOBJECT, {slot});
      Wmf.Delete(BrushSlot);
      BrushSlot = slot;
      Brush = key;
    } else {
      Wmf.Record(META_SELECTOBJECT, {static_cast<uint16_t>(BrushSlot)});
    }
    SelectedBrush = BrushSlot;
  }
  void SelectFont(int32_t Escapement) {
    const FontKey key{FontKind, FontHeight, Escapement};
    if (FontSlot >= 0 && key == Font && SelectedFont == FontSlot)
      return;
    if (FontSlot < 0 || !(key == Font)) {
      const Boolean_t bold = key.Kind == Font_HelveticaBold || key.Kind == Font_TimesBold ||
                             key.Kind == Font_TimesItalicBold || key.Kind == Font_CourierBold;
      const Boolean_t italic = key.Kind == Font_TimesItalic || key.Kind == Font_TimesItalicBold;
      const Boolean_t symbol = key.Kind == Font_Greek || key.Kind == Font_Math;
      // A negative height asks for the character height instead of the cell height, which would
      // include internal leading. The angle is written twice, for the text line and for the
      // characters.
      std::vector<uint16_t> params = {Word(-key.Height), 0, Word(key.Escapement),
                                      Word(key.Escapement), static_cast<uint16_t>(bold ? 700 : 400),
                                      // italic, underline | strikeout, charset
                                      static_cast<uint16_t>(italic ? 1 : 0),
                                      static_cast<uint16_t>(symbol ? 2 << 8 : 0),
                                      // precisions, quality and pitch: defaults
                                      0, 0};
      char face[32] = {};
      // Copying at most 31 characters into the zeroed array keeps a terminating zero. The field
      // has a fixed length, so the loop below writes all 32 bytes as 16 words, low byte first.
      std::strncpy(face, FaceOf(key.Kind), sizeof face - 1);
      for (size_t i = 0; i < sizeof face; i += 2)
        params.push_back(static_cast<uint16_t>(static_cast<uint8_t>(face[i]) |
                                               static_cast<uint8_t>(face[i + 1]) << 8));
      const uint16_t slot = Wmf.Create(META_CREATEFONTINDIRECT, params);
      Wmf.Record(META_SELECTOBJECT, {slot});
      Wmf.Delete(FontSlot);
      FontSlot = slot;
      Font = key;
    } else {
      Wmf.Record(META_SELECTOBJECT, {static_cast<uint16_t>(FontSlot)});
    }
    SelectedFont = FontSlot;
  }

  // The values an object was created from; the defaulted comparison covers each field, so a field
  // added here also decides when the object is recreated.
  struct PenKey {
    uint16_t Style;
    int32_t Width;
    COLORREF Color;
    bool operator==(const PenKey &) const = default;
  };
  struct BrushKey {
    Boolean_t Solid;
    COLORREF Color;
    bool operator==(const BrushKey &) const = default;
  };
  struct FontKey {
    int32_t Kind;
    int32_t Height;
    int32_t Escapement;
    bool operator==(const FontKey &) const = default;
  };

  double PointX = 0, PointY = 0;
  int32_t PenWidth = 1;
  uint16_t PenStyle = PS_SOLID;
  COLORREF PenColor = 0;
  COLORREF TextColor = 0;
  COLORREF WrittenTextColor = 0;
  int32_t FontKind = Font_Helvetica;
  int32_t FontHeight = 1;
  PenKey Pen{};
  BrushKey Brush{};
  FontKey Font{};
  // The slot of the object that exists now, or -1 before the first is created; Pen, Brush and Font
  // describe it only from then on.
  int32_t PenSlot = -1, BrushSlot = -1, FontSlot = -1;
  // The slot the player has selected at this point of the recording, or -1 when none of ours is.
  // It differs from the slot above after a clip change.
  int32_t SelectedPen = -1, SelectedBrush = -1, SelectedFont = -1;
};

// Recording exists from BeginMetafileOutput to EndMetafileOutput, which turns it into the bytes in
// Stored. Box outlasts both, because the placeable header and the clipboard record are computed
// from it later.
struct MetafileState {
  std::unique_ptr<MetafileWriterDriver> Recording;
  std::string FileName;
  MetafileBox_s Box;
  std::vector<uint8_t> Stored;
  Boolean_t HaveStored = false;
};
MetafileState State;

void PutWord(std::vector<uint8_t> *Out, uint16_t W) {
  Out->push_back(static_cast<uint8_t>(W & 0xFF));
  Out->push_back(static_cast<uint8_t>(W >> 8));
}

void PutLong(std::vector<uint8_t> *Out, uint32_t V) {
  PutWord(Out, static_cast<uint16_t>(V & 0xFFFF));
  PutWord(Out, static_cast<uint16_t>(V >> 16));
}

Boolean_t ReadWholeFile(const char *Path, std::vector<uint8_t> *Bytes) {
  FILE *file = std::fopen(Path, "rb");
  if (!file)
    return false;
  uint8_t buffer[8192];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    Bytes->insert(Bytes->end(), buffer, buffer + n);
  // A read of 0 bytes ends the loop both at the end of the file and on an error; only this test
  // tells them apart. After an error, Bytes keeps the part already read.
  const Boolean_t ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

} // namespace

MetafileBounds_s MetafileBoundsOf(const MetafileBox_s &Box) {
  const double u = MetafileUnitsPerInch;
  // Rounds outwards and adds one more unit on each side: an edge at 10.2 units becomes 9 as a
  // lower bound and 12 as an upper one.
  auto low = [&](double V) { return static_cast<int16_t>(std::floor(V * u) - 1); };
  auto high = [&](double V) { return static_cast<int16_t>(std::ceil(V * u) + 1); };
  return {low(Box.MinX), low(Box.MinY), high(Box.MaxX), high(Box.MaxY)};
}

std::vector<uint8_t> PlaceableMetafileHeader(const MetafileBox_s &Box) {
  const MetafileBounds_s b = MetafileBoundsOf(Box);
  // Key, an unused handle, bounding box, units per inch and a reserved double word. With the
  // checksum the header is 11 words, or 22 bytes.
  const uint16_t words[10] = {static_cast<uint16_t>(PlaceableKey & 0xFFFF),
                              static_cast<uint16_t>(PlaceableKey >> 16),
                              0,
                              static_cast<uint16_t>(b.Left),
                              static_cast<uint16_t>(b.Top),
                              static_cast<uint16_t>(b.Right),
                              static_cast<uint16_t>(b.Bottom),
                              static_cast<uint16_t>(std::lround(MetafileUnitsPerInch)),
                              0,
                              0};
  std::vector<uint8_t> header;
  uint16_t checksum = 0;
  for (uint16_t w : words) {
    PutWord(&header, w);
    // The checksum is the exclusive or of the ten words before it, so a change to any of them must
    // go through this loop.
    checksum ^= w;
  }
  PutWord(&header, checksum);
  return header;
}

Boolean_t BeginMetafileOutput(const char *FileName, const MetafileBox_s &Box, Boolean_t Transparent,
                              int32_t BackgroundColor) {
  // An unfinished recording is dropped here, and a pointer obtained earlier from MetafileDriver
  // becomes invalid.
  State.Recording = std::make_unique<MetafileWriterDriver>();
  State.FileName = FileName ? FileName : "";
  State.Box = Box;
  MetafileWriterDriver &d = *State.Recording;
  const MetafileBounds_s b = MetafileBoundsOf(Box);
  d.Wmf.Record(META_SETWINDOWORG, {Word(b.Top), Word(b.Left)});
  // Both bounds belong to the window, hence the 1: from -1 to 11 it is 13 units wide.
  d.Wmf.Record(META_SETWINDOWEXT, {Word(b.Bottom - b.Top + 1), Word(b.Right - b.Left + 1)});
  // Leaves the gaps of dashed lines and the background behind characters unpainted.
  d.Wmf.Record(META_SETBKMODE, {TRANSPARENT_BK});
  d.Wmf.Record(META_SETTEXTALIGN, {TA_BASELINE_ALIGN});
  // This state is what SetClipRect returns to. It is saved after the window and text modes, so
  // they survive a clip change, and before an object is selected.
  d.Wmf.Record(META_SAVEDC, {});
  // The layer's print scale turns inches into metafile units. It is global and stays set after the
  // recording ends.
  PrintScaleX = PrintScaleY = MetafileUnitsPerInch;
  PrintOffsetX = PrintOffsetY = 0;
  // The background has to be the first shape recorded, or it would cover the drawing.
  if (!Transparent) {
    const ColorIndex_t paper = static_cast<ColorIndex_t>(BasicColorBase + BackgroundColor);
    d.Rectangle(b.Left, b.Top, b.Right, b.Bottom, false, paper, true, paper, false, false);
  }
  return true;
}

// Null when nothing is being recorded. The driver stays owned by this module and is gone after
// EndMetafileOutput.
PrintDriver *MetafileDriver() {
  return State.Recording.get();
}

Boolean_t EndMetafileOutput() {
  if (!State.Recording)
    return false;
  // Balances the last saved state, whether that came from the start or from a clip change.
  State.Recording->Wmf.Record(META_RESTOREDC, {Word(-1)});
  State.Stored = State.Recording->Wmf.Bytes();
  State.HaveStored = true;
  State.Recording.reset();
  // Without a file name the picture stays in memory only, for StoredMetafile or the clipboard.
  if (State.FileName.empty())
    return true;
  FILE *file = std::fopen(State.FileName.c_str(), "wb");
  Boolean_t ok =
      file && std::fwrite(State.Stored.data(), 1, State.Stored.size(), file) == State.Stored.size();
  // Closing writes out what is still buffered, so a full disk may show up only here. The stored
  // bytes remain even when the file fails.
  if (file && std::fclose(file) != 0)
    ok = false;
  if (!ok)
    ReportFileWriteError();
  return ok;
}

const std::vector<uint8_t> &StoredMetafile() {
  return State.Stored;
}

Boolean_t DeleteStoredMetafile() {
  State.Stored.clear();
  State.HaveStored = false;
  return true;
}

Boolean_t WritePlaceableMetafile(const char *RawPath, const char *FinalPath) {
  // The picture in memory is given up even if the steps below fail; the source is the raw file.
  DeleteStoredMetafile();
  std::vector<uint8_t> raw;
  os::ReplacementFile target;
  const Boolean_t read = RawPath && FinalPath && ReadWholeFile(RawPath, &raw);
  // The raw file is temporary and is removed whether or not it could be read.
  if (RawPath)
    os::RemoveFile(RawPath);
  if (!read) {
    ReportError(HeaderError);
    return false;
  }
  if (!OpenReplacementChecked(FinalPath, true, &target))
    return false;
  // The box is the one given to the latest BeginMetafileOutput, so the raw file must come from
  // that same recording.
  const std::vector<uint8_t> header = PlaceableMetafileHeader(State.Box);
  if (std::fwrite(header.data(), 1, header.size(), target.Stream()) != header.size() ||
      std::fwrite(raw.data(), 1, raw.size(), target.Stream()) != raw.size() || !target.Commit()) {
    ReportFileWriteError();
    return false;
  }
  return true;
}

// Takes over Picture: either the clipboard accepts it or it is deleted below, so the caller must
// not use it afterwards.
Boolean_t CopyMetafileToClipboard(gdi::HBITMAP Picture) {
  Boolean_t ok = State.HaveStored && win::OpenClipboard(win::HWND());
  Boolean_t pictureTaken = false;
  if (ok) {
    ok = win::EmptyClipboard();
    if (ok) {
      const MetafileBox_s &b = State.Box;
      std::vector<uint8_t> record;
      PutLong(&record, 8); // MM_ANISOTROPIC
      // Inches to hundredths of a millimetre: a box 2 inches wide gives 5080.
      PutLong(&record, static_cast<uint32_t>(std::lround((b.MaxX - b.MinX) * 2540)));
      PutLong(&record, static_cast<uint32_t>(std::lround((b.MaxY - b.MinY) * 2540)));
      record.insert(record.end(), State.Stored.begin(), State.Stored.end());
      ok = win::SetClipboardData(win::CF_METAFILEPICT, record.data(), record.size());
      const uint32_t handle = Picture.Id;
      // The bitmap is an extra. If the clipboard refuses it, the copy still counts as done,
      // because ok reflects the metafile alone.
      if (ok && Picture)
        pictureTaken = win::SetClipboardData(win::CF_BITMAP, &handle, sizeof handle);
    }
    win::CloseClipboard();
  }
  if (Picture && !pictureTaken)
    gdi::DeleteObject(Picture);
  // The stored picture is used up on success and failure alike, so a second copy fails until
  // another recording ends.
  DeleteStoredMetafile();
  if (!ok)
    ReportError(ClipboardError);
  return ok;
}

// Reads back the record CopyMetafileToClipboard builds: three 4-byte numbers, then the metafile.
// Input under 12 bytes is refused and leaves Picture unchanged; exactly 12 gives an empty
// metafile.
Boolean_t ParseMetafilePicture(const std::string &Bytes, MetafilePicture_s *Picture) {
  if (Bytes.size() < 12)
    return false;
  auto get = [&](size_t At) {
    uint32_t v = 0;
    // Goes from the highest byte down, as the lowest is stored first. The cast keeps a byte above
    // 127 from being sign-extended into the others.
    for (int i = 3; i >= 0; i--)
      v = v << 8 | static_cast<uint8_t>(Bytes[At + static_cast<size_t>(i)]);
    return static_cast<int32_t>(v);
  };
  Picture->MappingMode = get(0);
  Picture->Width = get(4);
  Picture->Height = get(8);
  Picture->Metafile.assign(Bytes.begin() + 12, Bytes.end());
  return true;
}

void ResetMetafile() {
  State = MetafileState();
}
