// Raster export files (see RasterExport.h).
#include "engine/graphics/RasterExport.h"

#include "engine/base/ErrorReport.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/settings/StyleCore.h"
#include "platform/os/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <string>
#include <vector>

namespace {

// The largest colour index in use; larger ones are shown black.
int32_t MaxColorIndex() {
  return BasicColorBase + 18;
}

struct Rgb {
  int16_t R = 0, G = 0, B = 0;
};
Rgb ColorOf(int32_t Index) {
  Rgb c;
  GetLookUpTableRGB(Index, &c.R, &c.G, &c.B);
  return c;
}

// The 256-entry palette of the image formats as three planes (all reds,
// then greens, then blues); indices past the colour table are black.
template <typename EmitFn>
void ForEachPaletteValue(EmitFn Emit) {
  // Emits 768 values, all 256 of one channel before the next. The TIFF header relies on that count
  // when it reserves 1536 bytes for the map at two bytes a value.
  const int32_t m = MaxColorIndex();
  for (int channel = 0; channel < 3; channel++)
    for (int32_t i = 0; i < 256; i++) {
      const Rgb c = i <= m ? ColorOf(i) : Rgb();
      Emit(channel == 0 ? c.R : channel == 1 ? c.G : c.B);
    }
}

// Reads the rows of a source, replacing indices out of use by black.
class RowReader {
public:
  explicit RowReader(const RasterSource_s &S) : Source(S) {
    try {
      // A negative width becomes 0 before the cast, which would otherwise turn it into a huge
      // size.
      Indices.resize(static_cast<size_t>(std::max(S.Width, 0)));
    } catch (const std::bad_alloc &) {
      ReportError("Cannot allocate scratch space for image pixel data");
      Failed = true;
    }
  }
  // FALSE when the row cannot be read or the user interrupted.
  Boolean_t Read(int32_t Y) {
    // Failed is tested first, so that Source.Row is not handed a buffer that was never allocated.
    // The interrupt flag is looked at once per row, which lets a long export stop between rows.
    if (Failed || GetGraphicsInterfaceServices().Interrupted() || !Source.Row(Y, Indices.data()))
      return false;
    const int32_t m = MaxColorIndex();
    // After this loop no index lies above m, so the writers need no range test of their own before
    // they look a colour up.
    for (uint16_t &i : Indices)
      if (i > m)
        i = static_cast<uint16_t>(BasicColorBase);
    return true;
  }
  uint16_t operator[](int32_t X) const { return Indices[static_cast<size_t>(X)]; }
  Boolean_t Ok() const { return !Failed; }

private:
  // Held by reference: the source has to outlive the reader.
  const RasterSource_s &Source;
  std::vector<uint16_t> Indices;
  Boolean_t Failed = false;
};

// Little- and big-endian output that remembers a failed write.
class ByteWriter {
public:
  explicit ByteWriter(FILE *F) : File(F) {}
  void Byte(int V) {
    // The mask keeps the low eight bits, which is why the multi-byte writers can pass shifted
    // values without trimming them first.
    if (std::fputc(V & 0xFF, File) == EOF)
      Failed = true;
    // Counts the byte even when the write failed, so Written() states a true length only while
    // Ok() holds.
    Count++;
  }
  void Le16(uint32_t V) {
    Byte(V);
    Byte(V >> 8);
  }
  void Le32(uint32_t V) {
    Le16(V & 0xFFFF);
    Le16(V >> 16);
  }
  void Be32(uint32_t V) {
    Byte(V >> 24);
    Byte(V >> 16);
    Byte(V >> 8);
    Byte(V);
  }
  void Bytes(const std::vector<uint8_t> &B) {
    if (!B.empty() && std::fwrite(B.data(), 1, B.size(), File) != B.size())
      Failed = true;
    Count += static_cast<int64_t>(B.size());
  }
  Boolean_t Ok() const { return !Failed; }
  int64_t Written() const { return Count; }

private:
  FILE *File;
  Boolean_t Failed = false;
  int64_t Count = 0;
};

// ---- Raster metafile ------------------------------------------------------------

class MetafileWriter {
public:
  explicit MetafileWriter(FILE *F) : Out(F) {}
  // Position is the place within the current record, counted from the first code of this writer.
  // It wraps to 0 after 3840 codes, which is what FillRecord waits for.
  void Code(uint32_t C) {
    Out.Le16(C);
    Position = (Position + 1) % RasterMetafileRecordCodes;
  }
  void Word32(uint32_t W) {
    Code(W & 0xFFFF);
    Code(W >> 16);
  }
  // A run of one pixel takes a single code; a longer one takes a length code and then an index
  // code. A run of 5000 is split into 4095 and 905. The split also keeps each length at or below
  // 0x0FFF, under the codes that start at 0x1000. A length of 0 writes nothing.
  void Run(int32_t Length, uint16_t Index) {
    while (Length > 0) {
      const int32_t part = std::min(Length, MaxRasterMetafileRun);
      if (part == 1) {
        Code(0x1000u + Index);
      } else {
        Code(static_cast<uint32_t>(part));
        Code(0x3000u + Index);
      }
      Length -= part;
    }
  }
  // Pads up to the record boundary and adds nothing when the image already ends on one. Without it
  // an image appended to the same file would start in the middle of a record.
  void FillRecord() {
    while (Position != 0)
      Code(0xFFFF);
  }
  Boolean_t Ok() const { return Out.Ok(); }

private:
  ByteWriter Out;
  int32_t Position = 0;
};

// Writes 1024 codes in all: 16 for the eight header words, 240 zero codes and 768 palette values.
void WriteMetafileHeader(MetafileWriter &W, const RasterSource_s &S) {
  const uint32_t header[8] = {
      0xE0000000u, static_cast<uint32_t>(S.Width), static_cast<uint32_t>(S.Height), 1, 1, 8, 1, 8};
  for (uint32_t word : header)
    W.Word32(word);
  for (int i = 0; i < 120; i++)
    W.Word32(0);
  ForEachPaletteValue([&](int16_t v) { W.Code(0xB000u + static_cast<uint16_t>(v)); });
}

// ---- TIFF ------------------------------------------------------------------------

struct TiffLayout {
  int32_t Width, Height, RowBytes, Strips, RowsPerStrip, StripBytes, Entries;
  double XRatio, YRatio;
};

// The source must have pixels, since the ratios and the strip count divide by these sizes. The
// ratios are source pixels per output pixel: a source 1000 wide written 500 wide gives an XRatio
// of 2.
TiffLayout LayoutTiff(const RasterSource_s &S, int32_t Palette, int32_t OutW, int32_t OutH,
                      int32_t Depth) {
  TiffLayout t;
  t.Width = OutW ? OutW : S.Width;
  t.Height = OutH ? OutH : S.Height;
  t.XRatio = static_cast<double>(S.Width) / t.Width;
  t.YRatio = static_cast<double>(S.Height) / t.Height;
  const Boolean_t color = Palette == 2;
  // Rows are rounded up to whole bytes: 101 pixels of 4 bits are 404 bits and take 51 bytes.
  // Colour takes one byte per pixel.
  t.RowBytes = color ? t.Width : Depth > 0 ? (Depth * t.Width + 7) / 8 : (t.Width + 7) / 8;
  // As many rows as fit in 8191 bytes, but at least one, so that a row longer than that still gets
  // a strip to itself.
  const int32_t perStrip = std::max(8191 / t.RowBytes, 1);
  t.Strips = (t.Height + perStrip - 1) / perStrip;
  // Spreads the rows evenly over the strips. With room for 9 rows per strip, a height of 28 gives
  // 4 strips of 7 rather than three of 9 and one of 1. The result never exceeds perStrip, so the
  // last strip always keeps at least one row.
  t.RowsPerStrip = (t.Height + t.Strips - 1) / t.Strips;
  t.StripBytes = t.RowBytes * t.RowsPerStrip;
  // Has to equal the number of TiffEntry calls WriteTiffHeader makes for the same palette and
  // depth, because the offsets there are computed from it.
  t.Entries = color ? 14 : Depth > 0 ? 12 : 10;
  return t;
}

// ---- Sizes that follow from the scale factor ---------------------------------------------

// The largest values of the fields these sizes are written in.
constexpr double LargestBoxPoint = 2147483647.0; // a bounding box's int
constexpr double LargestFraction = 4294967295.0; // a TIFF RATIONAL's 32-bit part
constexpr double LargestTiffSide = 65535.0;      // a TIFF SHORT

// The TIFF resolution: pixels per inch as two fractions, each part a 32-bit
// integer once truncated.
struct TiffResolution {
  double XNumerator, XDenominator, YNumerator, YDenominator;
};

// The factor 1000 keeps three decimals through the later truncation. At 72.5 pixels per inch, a
// Scale of 2 and a ratio of 1, the fraction is 72500 / 2000, or 36.25 per inch. Only the
// denominators depend on Scale, and they grow in proportion to it, which CheckRasterExportSize
// uses to work out the span.
TiffResolution TiffResolutionOf(const TiffLayout &t, double Scale) {
  const double a = std::fabs(Scale);
  const double b = Scale > 0 ? Scale : std::fabs(Scale) * AspectRatio;
  return {PixelsPerInchX * 1000, b * t.XRatio * 1000, PixelsPerInchY * 1000, a * t.YRatio * 1000};
}

// A part of a fraction that truncates to 1 .. 2^32 - 1 (a denominator of 0
// would state no resolution at all).
bool FractionPartFits(double Part) {
  // Written so that a NaN fails both comparisons and is refused.
  return Part >= 1.0 && Part <= LargestFraction;
}

// A Scale of 0 is refused here too, as it makes both denominators 0.
bool TiffFits(const TiffLayout &t, double Scale) {
  if (t.Width < 1 || t.Height < 1 || t.Width > LargestTiffSide || t.Height > LargestTiffSide)
    return false;
  const TiffResolution r = TiffResolutionOf(t, Scale);
  return FractionPartFits(r.XNumerator) && FractionPartFits(r.XDenominator) &&
         FractionPartFits(r.YNumerator) && FractionPartFits(r.YDenominator);
}

// The PostScript image on the page, in points: its lower left corner and
// its size. Scale > 0 sizes it by the screen's resolution times Scale, else
// |Scale| against the vertical resolution.
struct ImageBox {
  double Left, Bottom, Width, Height;
};

// At 100 pixels per inch, a width of 800 and a Scale of 0.5 give 0.5 * 72 * 800 / 100 = 288
// points. For a Scale of 0 or less the height is found first and the width follows from
// AspectRatio, so W has no part in it. The offsets are not scaled.
ImageBox PostScriptImageBox(int32_t W, int32_t H, double Scale, double LeftOffset,
                            double BottomOffset) {
  double t, u;
  if (Scale > 0) {
    t = Scale * 72 * W / PixelsPerInchX;
    u = Scale * 72 * H / PixelsPerInchY;
  } else {
    u = std::fabs(Scale) * 72 * H / PixelsPerInchY;
    t = u * AspectRatio;
  }
  return {72 * LeftOffset, 72 * BottomOffset, t, u};
}

// The smallest factor the image's "/ratio %f" line states (a smaller one
// is written as 0, which would draw the picture at no size).
constexpr double SmallestRatio = 0.0000005;

// The bounding box's four whole numbers fit an int, and the factor that
// sizes the picture is written as more than 0.
bool BoxFits(const ImageBox &B, double Scale) {
  // The writer casts these values to int, and a cast from a double outside the int range is
  // undefined. The right and top edges are tested as well because the offset and the size can each
  // fit while their sum does not.
  auto fits = [](double V) { return V >= -LargestBoxPoint - 1 && V <= LargestBoxPoint; };
  // A Scale of 0 or NaN comes out as false.
  const bool stated = Scale > 0 ? Scale >= SmallestRatio : Scale < 0;
  return stated && B.Width > 0 && B.Height > 0 && fits(B.Left) && fits(B.Bottom) &&
         fits(B.Left + B.Width) && fits(B.Bottom + B.Height);
}

// The factors whose sizes fit: Sizes(1) gives each size at a factor of 1
// (sizes grow in proportion to the factor) with the least and most it may
// be.
struct ScaleSpan {
  double Least = 0;
  double Most = std::numeric_limits<double>::infinity();
  // Narrows the span to the factors that also suit this size, so calls can follow in any order. A
  // size of 1000 at factor 1 with limits 1 and 4294967295 leaves 0.001 to 4294967.295. A size that
  // is not above 0 adds no limit, which also avoids dividing by it.
  void Limit(double SizeAtOne, double Smallest, double Largest) {
    if (!(SizeAtOne > 0))
      return;
    Least = std::max(Least, Smallest / SizeAtOne);
    Most = std::min(Most, Largest / SizeAtOne);
  }
};

// An end of the factors that fit in four significant digits, rounded
// inward (the least up, the most down) where the nearest text lies
// outside: the factor named fits when typed as shown.
std::string SpanEndText(double Value, bool Least) {
  char text[40];
  std::snprintf(text, sizeof text, "%.4G", Value);
  const double shown = std::strtod(text, nullptr);
  // Zero and infinity are left as printed, since the logarithm below has no use for them.
  if (std::isfinite(shown) && shown != 0 && (Least ? shown < Value : shown > Value)) {
    // One step of the fourth significant digit. A most of 4294967.295 prints as 4.295E+06, which
    // is too large; the step is 1000, and the text becomes 4.294E+06.
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(shown))) - 3);
    std::snprintf(text, sizeof text, "%.4G", Least ? shown + unit : shown - unit);
  }
  return text;
}

// The least exceeds the most when the offsets alone use up the range, and then no factor can be
// named, so the message blames the offsets instead.
void ReportScaleOutOfSpan(double Scale, const char *What, const ScaleSpan &Span) {
  char message[300];
  if (Span.Least > Span.Most)
    std::snprintf(message, sizeof message,
                  "Cannot export a %s of this picture: its offsets leave no room for it in the "
                  "file's sizes.",
                  What);
  else
    std::snprintf(message, sizeof message,
                  "Export scale factor %s does not fit a %s of this picture: the factor must lie "
                  "between %s and %s.",
                  os::RoundTripText(Scale, os::NumberCase::Upper).c_str(), What,
                  SpanEndText(Span.Least, true).c_str(), SpanEndText(Span.Most, false).c_str());
  ReportError(message);
}

// An entry is 12 bytes: tag, type, count and a four-byte value field. A SHORT (type 3) sits in the
// first two bytes of that field and the rest is filled with zeros.
void TiffEntry(ByteWriter &W, int Tag, int Type, uint32_t Count, uint32_t Value) {
  W.Le16(static_cast<uint32_t>(Tag));
  W.Le16(static_cast<uint32_t>(Type));
  W.Le32(Count);
  if (Type == 3) {
    W.Le16(Value);
    W.Le16(0);
  } else {
    W.Le32(Value);
  }
}

void WriteTiffHeader(ByteWriter &W, const TiffLayout &t, int32_t Palette, double Scale,
                     int32_t Depth) {
  const Boolean_t color = Palette == 2;
  const uint32_t n = static_cast<uint32_t>(t.Entries);
  // Offsets from the first byte of the TIFF. The directory ends at 8 + 2 + 12 * n + 4, followed by
  // two fractions of 8 bytes each and a text of 29 bytes with its final zero. For colour, n is 14,
  // so these are 182, 190, 198 and 227. A change to the text's length moves everything behind it
  // and must be carried into 59 and into the count of entry 305.
  const uint32_t xres = 14 + 12 * n, yres = 22 + 12 * n, soft = 30 + 12 * n, map = 59 + 12 * n;
  const uint32_t afterMap = map + (color ? 1536 : 0);
  const uint32_t strips = static_cast<uint32_t>(t.Strips);
  // Each strip takes six bytes in the tables, four for its offset and two for its byte count. A
  // single strip has no tables, as its values go straight into the entries.
  const uint32_t data = afterMap + (strips > 1 ? 6 * strips : 0);
  W.Byte('I');
  W.Byte('I');
  W.Le16(42);
  W.Le32(8);
  W.Le16(n);
  // TIFF wants the entries in ascending order of tag, so a new one has to go in at its place and
  // be counted in LayoutTiff.
  TiffEntry(W, 254, 4, 1, 0);
  TiffEntry(W, 256, 3, 1, static_cast<uint32_t>(t.Width));
  TiffEntry(W, 257, 3, 1, static_cast<uint32_t>(t.Height));
  if (color || Depth > 0)
    TiffEntry(W, 258, 3, 1, color ? 8 : static_cast<uint32_t>(Depth));
  if (color)
    TiffEntry(W, 259, 3, 1, 1);
  // 3 says that pixels are palette indices, 1 that 0 is black. PutTiffPixel follows this by
  // setting the bits of background pixels to show them white.
  TiffEntry(W, 262, 3, 1, color ? 3 : 1);
  TiffEntry(W, 273, 4, strips, strips == 1 ? data : afterMap);
  if (color || Depth > 0)
    TiffEntry(W, 277, 3, 1, 1);
  TiffEntry(W, 278, 4, 1, static_cast<uint32_t>(t.RowsPerStrip));
  TiffEntry(W, 279, 3, strips,
            strips == 1 ? static_cast<uint32_t>(t.StripBytes) : afterMap + 4 * strips);
  TiffEntry(W, 282, 5, 1, xres);
  TiffEntry(W, 283, 5, 1, yres);
  TiffEntry(W, 305, 2, 29, soft);
  if (color)
    TiffEntry(W, 320, 3, 768, map);
  W.Le32(0);
  // The caller made sure every part fits (TiffFits).
  const TiffResolution r = TiffResolutionOf(t, Scale);
  // The order matches xres and yres above: numerator then denominator, X before Y. The cast drops
  // the decimals.
  for (double part : {r.XNumerator, r.XDenominator, r.YNumerator, r.YDenominator})
    W.Le32(static_cast<uint32_t>(part));
  for (const char *p = "Zynaris - Quelby Engineering"; *p; p++)
    W.Byte(*p);
  W.Byte(0);
  // The colour map holds 16-bit values, so a component moves to the high byte: 255 is written as
  // 65280.
  if (color)
    ForEachPaletteValue([&](int16_t v) { W.Le16(static_cast<uint32_t>(v) * 256); });
  if (strips > 1) {
    for (uint32_t i = 0; i < strips; i++)
      W.Le32(data + i * static_cast<uint32_t>(t.StripBytes));
    for (uint32_t i = 0; i < strips; i++) {
      // What is left after the full strips. 100 rows of 1000 bytes in strips of 8000 make 13
      // strips, and the last has 100000 - 12 * 8000 = 4000 bytes. The sum is done in 64 bits
      // because a height and a row length near 65535 multiply past 32.
      const int64_t last = static_cast<int64_t>(t.Height) * t.RowBytes -
                           static_cast<int64_t>(t.StripBytes) * (strips - 1);
      W.Le16(i + 1 < strips ? static_cast<uint32_t>(t.StripBytes) : static_cast<uint32_t>(last));
    }
  }
}

// Replaces whatever the pixel held, so when several source pixels fall on one output pixel the
// last one written shows. Column must lie within the row.
void PutTiffPixel(std::vector<uint8_t> &Row, int32_t Column, uint16_t Index, int32_t Palette,
                  int32_t Depth, ColorIndex_t Background) {
  if (Palette == 2) {
    Row[static_cast<size_t>(Column)] = static_cast<uint8_t>(Index);
  } else if (Depth > 0) {
    const int32_t bit = Depth * Column;
    // The leftmost pixel takes the highest bits. At Depth 2, column 5 starts at bit 10, which is
    // byte 1 with a shift of 4 and a mask of 0x30. Depths of 1, 2, 4 and 8 keep a pixel within one
    // byte.
    const int shift = 8 - Depth - bit % 8;
    const uint8_t mask = static_cast<uint8_t>(((1 << Depth) - 1) << shift);
    const uint8_t value = static_cast<uint8_t>(PixelGrayLevel(Index, Depth) << shift);
    uint8_t &b = Row[static_cast<size_t>(bit / 8)];
    b = static_cast<uint8_t>((b & ~mask) | value);
  } else {
    uint8_t &b = Row[static_cast<size_t>(Column / 8)];
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (Column % 8));
    if (Index != static_cast<uint16_t>(Background))
      b = static_cast<uint8_t>(b & ~bit);
    else
      b = static_cast<uint8_t>(b | bit);
  }
}

// ---- Sun raster ------------------------------------------------------------------

uint8_t SunValue(uint16_t Index) {
  // Skips the value 128, which the byte encoding uses to announce a run: 127 stays 127, 128
  // becomes 129 and 254 becomes 255. Index 255 has no value of its own left and shares 255.
  return static_cast<uint8_t>(Index < 128 ? Index : std::min(Index + 1, 255));
}

} // namespace

uint8_t PixelGrayByte(uint16_t Index) {
  // On a one-bit display the colour table is not consulted: BasicColorBase is black and any other
  // index white.
  if (DisplayBitsPerPixel == 1)
    return Index == BasicColorBase ? 0 : 255;
  const Rgb c = ColorOf(Index);
  const double gray = (0.3 * c.R + 0.59 * c.G + 0.11 * c.B) / 255.0;
  // The 0.499 rounds to the nearest value with halves going down: pure red gives 76.5 and is
  // stored as 76. White stays at 255 rather than overflowing the byte.
  return static_cast<uint8_t>(gray * 255 + 0.499);
}

uint8_t PixelGrayLevel(uint16_t Index, int32_t Depth) {
  // One bit: white for the colours that take dark text, so that a header
  // bar and its text (drawn in the contrasting colour) stay apart; half the
  // grey scale would put a bar of 106 to 127 with its black text.
  if (Depth == 1 && DisplayBitsPerPixel != 1) {
    const Rgb c = ColorOf(Index);
    return IsLightRGB(c.R, c.G, c.B) ? 1 : 0;
  }
  // Keeps the top Depth bits: a grey of 200 is 12 in four bits. On a one-bit display the bytes 0
  // and 255 become 0 and 1.
  return static_cast<uint8_t>(PixelGrayByte(Index) >> (8 - Depth));
}

Boolean_t WriteRasterMetafileImage(FILE *File, const RasterSource_s &Source) {
  if (MaxColorIndex() > 255) {
    ReportError("MAXTRUECOLORSHADES must be less than 256 to create raster metafile images.  "
                "Edit the zynaris configuration file.");
    return false;
  }
  // The row buffer is set up before any output, so a failed allocation leaves the file untouched.
  RowReader rows(Source);
  if (!rows.Ok())
    return false;
  MetafileWriter w(File);
  WriteMetafileHeader(w, Source);
  w.Code(0x4000);
  for (int32_t y = 0; y < Source.Height; y++) {
    if (!rows.Read(y))
      return false;
    int32_t start = 0;
    // Runs one step past the last pixel so that the final run is written too. The test of x
    // against Width comes first, which keeps rows[x] from being read beyond the row. A row 5 5 7
    // gives a run of two at x = 2 and a run of one at x = 3.
    for (int32_t x = 1; x <= Source.Width; x++)
      if (x == Source.Width || rows[x] != rows[start]) {
        w.Run(x - start, rows[start]);
        start = x;
      }
    w.Code(0x6000);
  }
  w.Code(0x7000);
  // Comes after the closing code, so that the padding belongs to this image and the next one can
  // be appended.
  w.FillRecord();
  return w.Ok();
}

int64_t WriteTIFFImage(FILE *File, const RasterSource_s &Source, int32_t Palette, double Scale,
                       int32_t OutWidth, int32_t OutHeight, int32_t Depth,
                       ColorIndex_t Background) {
  if (Source.Width <= 0 || Source.Height <= 0)
    return 0;
  const TiffLayout t = LayoutTiff(Source, Palette, OutWidth, OutHeight, Depth);
  // Tested before the first byte goes out, as the header casts these sizes to 16 and 32 bits
  // without looking again.
  if (!TiffFits(t, Scale))
    return 0;
  RowReader rows(Source);
  if (!rows.Ok())
    return 0;
  ByteWriter w(File);
  WriteTiffHeader(w, t, Palette, Scale, Depth);
  std::vector<uint8_t> row(static_cast<size_t>(t.RowBytes));
  int32_t consumed = 0;
  for (int32_t j = 0; j < t.Height; j++) {
    // Keeps the source rows in step with the output: the rounded-up share when consumed is level
    // or behind, the rounded-down one when ahead. A YRatio of 2.5 takes 3, 2, 3, 2 rows and has
    // used 10 after four output rows. The small constants keep a whole ratio whole: 2 gives 2.999,
    // cut to 2.
    const int32_t take = consumed <= j * t.YRatio ? static_cast<int32_t>(t.YRatio + 0.999)
                                                  : static_cast<int32_t>(t.YRatio - 0.001);
    std::fill(row.begin(), row.end(), 0xFF);
    for (int32_t k = 0; k < take && consumed < Source.Height; k++, consumed++) {
      if (!rows.Read(consumed))
        return 0;
      for (int32_t i = 0; i < Source.Width; i++) {
        // With an XRatio of 2.5, source pixels 0 to 2 go to column 0 and 3 to 4 to column 1. The
        // limit catches a quotient that rounding pushes past the right edge.
        const int32_t column = std::min(static_cast<int32_t>(i / t.XRatio), t.Width - 1);
        PutTiffPixel(row, column, rows[i], Palette, Depth, Background);
      }
    }
    w.Bytes(row);
  }
  return w.Ok() ? w.Written() : 0;
}

Boolean_t WriteSunRasterImage(FILE *File, const RasterSource_s &Source, int32_t Format) {
  RowReader rows(Source);
  if (!rows.Ok())
    return false;
  // Where this image starts in the file, needed to find its length field again for the
  // byte-encoded format.
  const long base = std::ftell(File);
  ByteWriter w(File);
  const int32_t width = Source.Width, height = Source.Height;
  // The fifth word is the data length with rows padded to an even number of bytes: a width of 5 or
  // 6 counts 6 per row. For the byte-encoded format it is a placeholder that gets replaced at the
  // end.
  const uint32_t header[8] = {0x59A66A95u,
                              static_cast<uint32_t>(width),
                              static_cast<uint32_t>(height),
                              8,
                              static_cast<uint32_t>(height * 2 * ((width - 1) / 2 + 1)),
                              static_cast<uint32_t>(Format),
                              1,
                              768};
  for (uint32_t word : header)
    w.Be32(word);
  const int32_t m = MaxColorIndex();
  for (int channel = 0; channel < 3; channel++) {
    std::vector<uint8_t> map(256, 0);
    for (int32_t i = 0; i <= std::min(m, 254); i++) {
      const Rgb c = ColorOf(i);
      map[SunValue(static_cast<uint16_t>(i))] = static_cast<uint8_t>(channel == 0   ? c.R
                                                                     : channel == 1 ? c.G
                                                                                    : c.B);
    }
    // No pixel is written as 128. Entry 255 is made white after the loop, which overrides the
    // colour stored there for index 254.
    map[128] = 0;
    map[255] = 255;
    w.Bytes(map);
  }
  const int64_t dataStart = w.Written();
  for (int32_t y = 0; y < height; y++) {
    if (!rows.Read(y))
      return false;
    if (Format != SunRaster_ByteEncoded) {
      for (int32_t x = 0; x < width; x++)
        w.Byte(SunValue(rows[x]));
      // Repeats the last pixel to fill an odd row to the even length the header counted.
      if (width % 2 == 1)
        w.Byte(SunValue(rows[width - 1]));
      continue;
    }
    int32_t start = 0;
    for (int32_t x = 1; x <= width; x++) {
      // A run stops at 256 pixels because its length less one has to fit in a byte.
      if (x < width && rows[x] == rows[start] && x - start < 256)
        continue;
      const int32_t length = x - start;
      const uint8_t v = SunValue(rows[start]);
      // One or two pixels go out as they are, since the encoded form takes three bytes. SunValue
      // never returns 128, so such a byte cannot be taken for the start of a run. A run of 300
      // becomes 128 255 v and 128 43 v.
      if (length <= 2) {
        for (int32_t k = 0; k < length; k++)
          w.Byte(v);
      } else {
        w.Byte(128);
        w.Byte(length - 1);
        w.Byte(v);
      }
      start = x;
    }
    if (width % 2 == 1)
      w.Byte(0);
  }
  if (Format == SunRaster_ByteEncoded && w.Ok()) {
    // Taken before the length is rewritten, because those four bytes are added to the writer's
    // count as well.
    const int64_t end = w.Written();
    // The length is the fifth header word, 16 bytes after the start of the image. A stream that
    // cannot tell its position or seek makes the export fail here.
    if (base < 0 || std::fseek(File, base + 16, SEEK_SET) != 0)
      return false;
    w.Be32(static_cast<uint32_t>(end - dataStart));
    std::fseek(File, 0, SEEK_END);
  }
  return w.Ok();
}

Boolean_t WriteXWindowDump(FILE *File, const RasterSource_s &Source) {
  RowReader rows(Source);
  if (!rows.Ok())
    return false;
  ByteWriter w(File);
  const uint32_t width = static_cast<uint32_t>(Source.Width);
  const uint32_t height = static_cast<uint32_t>(Source.Height);
  // The first word is the length of the header with the name behind it: 25 words of 4 bytes and 8
  // bytes for the name with its zero make 108. Another name needs another length.
  const uint32_t header[25] = {108, 7, 2, 8, width, height, 0,   0,     8,      0, 8, 8, width,
                               3,   0, 0, 0, 8,     256,    256, width, height, 0, 0, 0};
  for (uint32_t word : header)
    w.Be32(word);
  for (const char *p = "zynaris"; *p; p++)
    w.Byte(*p);
  w.Byte(0);
  const int32_t m = MaxColorIndex();
  for (int32_t i = 0; i < 256; i++) {
    const Rgb c = i <= m ? ColorOf(i) : Rgb();
    // A colour entry is 12 bytes: the index, three 16-bit components and two zero bytes.
    w.Be32(static_cast<uint32_t>(i));
    for (int16_t v : {c.R, c.G, c.B}) {
      w.Byte((v * 256) >> 8);
      w.Byte(v * 256);
    }
    w.Byte(0);
    w.Byte(0);
  }
  std::vector<uint8_t> row(width);
  for (int32_t y = 0; y < Source.Height; y++) {
    if (!rows.Read(y))
      return false;
    for (uint32_t x = 0; x < width; x++)
      row[x] = static_cast<uint8_t>(rows[static_cast<int32_t>(x)]);
    w.Bytes(row);
  }
  return w.Ok();
}

namespace {

// PostScript that reads nc colours of six hex digits from the file itself and stores them in the
// arrays rea, gra and bla as 0 to 1. The colour form of the rle procedure looks its values up
// there, so rgb has to run first.
constexpr const char *RgbProcedure =
    "/rgb\n{\n   /nc exch def\n   /b3 3 string def\n\n   /rea nc array def\n   /gra nc array "
    "def\n   /bla nc array def\n\n   0 1 nc 1 sub {\n      /ii exch def\n\n      currentfile "
    "b3 readhexstring\n      not { exit } if\n      pop\n      rea ii b3 0 get 255 div put\n      "
    "gra ii b3 1 get 255 div put\n      bla ii b3 2 get 255 div put\n   } for\n\n} def\n\n";
// Takes width and height from the stack and draws the rows from the top down. Each hex pair fills
// a rectangle one unit high and rl + 1 units wide, and a row ends once its width is reached, so
// the data must not hold a run that crosses rows. The head leaves the path ready, the colour or
// grey part sets the ink and the tail fills.
constexpr const char *RleProcedureHead =
    "/rle\n{\n   /hh exch def\n   /ww exch def\n\n   /b2 2 string def\n   hh -1 1 {\n      /chp "
    "exch def\n      /nhp chp 1 sub def\n      /cwp 0 def\n      {\n         currentfile b2 "
    "readhexstring\n         not { exit } if\n         dup 0 get /rl exch def\n         1 get /rv "
    "exch def\n         /nwp cwp rl add 1 add def\n         newpath\n         cwp chp moveto\n   "
    "      nwp chp lineto\n         nwp nhp lineto\n         cwp nhp lineto\n         "
    "closepath\n";
constexpr const char *RleColor =
    "         rea rv get\n         gra rv get\n         bla rv get\n         setrgbcolor\n";
constexpr const char *RleGray = "         rv 255 div setgray\n";
constexpr const char *RleProcedureTail = "         fill\n         nwp ww ge { exit } if\n         "
                                         "/cwp nwp def\n      } loop\n   } for\n\n} def\n\n";

} // namespace

Boolean_t WritePostScriptImage(FILE *File, const RasterSource_s &Source, int32_t Palette,
                               double Scale, double LeftOffset, double BottomOffset) {
  const int32_t w = Source.Width, h = Source.Height;
  const ImageBox box = PostScriptImageBox(w, h, Scale, LeftOffset, BottomOffset);
  if (!BoxFits(box, Scale))
    return false;
  RowReader rows(Source);
  if (!rows.Ok())
    return false;
  const Boolean_t color = Palette == 2;
  const double left = box.Left, bottom = box.Bottom;
  Boolean_t ok = true;
  // Remembers a failed write and lets the code go on; the row loop stops at its next test of ok.
  auto out = [&](const char *Format, auto... Args) {
    if (std::fprintf(File, Format, Args...) < 0)
      ok = false;
  };
  out("%%!PS-Adobe-2.0\n%%%%BoundingBox: %d %d %d %d\n", static_cast<int>(left),
      static_cast<int>(bottom), static_cast<int>(left + box.Width),
      static_cast<int>(bottom + box.Height));
  // The titles are arguments rather than formats, so their two percent signs are printed as they
  // stand, while the formats around them need four.
  out("%s\n", color ? "%%Title: Zynaris ColorPS BitDump" : "%%Title: Zynaris PS BitDump");
  out("%%%%EndComments\n%%%%Pages: 1\n%%%%EndProlog\n%%%%Page: 1 1\n\n");
  if (color)
    out("%s", RgbProcedure);
  out("%s%s%s", RleProcedureHead, color ? RleColor : RleGray, RleProcedureTail);
  out("/ipixels %d def\n/jpixels %d def\n", w, h);
  if (Scale > 0)
    out("/ipixperin %f def\n/jpixperin %f def\n/ratio %f def\n\n", PixelsPerInchX, PixelsPerInchY,
        Scale);
  else
    out("/ipixperin %f def\n/jpixperin %f def\n", PixelsPerInchY / std::fabs(Scale),
        PixelsPerInchY / std::fabs(Scale));
  out("%f %f translate\n", left, bottom);
  // Makes one unit one pixel, matching PostScriptImageBox: at a ratio of 0.5 and 100 pixels per
  // inch a pixel is 0.36 points, and 800 of them are the 288 of the bounding box. The translation
  // comes before it because left and bottom are in points.
  out("%s\n\n", Scale > 0 ? "72 ratio mul ipixperin div 72 ratio mul jpixperin div scale"
                          : "72 ipixperin div 72 jpixperin div scale");
  if (color) {
    const int32_t m = MaxColorIndex();
    // The count has to equal the number of triples that follow, or the rgb procedure would read
    // into the run data.
    out("%d rgb\n\n", m + 1);
    for (int32_t i = 0; i <= m; i++) {
      const Rgb c = ColorOf(i);
      out("%02x%02x%02x", c.R, c.G, c.B);
      if ((i + 1) % 13 == 0)
        out("\n");
    }
    out("\n\n");
  }
  out("ipixels jpixels rle\n\n");
  int32_t pairs = 0;
  for (int32_t y = 0; y < h && ok; y++) {
    if (!rows.Read(y))
      return false;
    int32_t start = 0;
    for (int32_t x = 1; x <= w; x++) {
      if (x < w && rows[x] == rows[start] && x - start < 256)
        continue;
      const int value = color ? rows[start] & 0xFF : PixelGrayByte(rows[start]);
      // The length is stored less one, which the rle procedure adds back, so 256 pixels fit in two
      // hex digits. A run of 300 is written with the lengths ff and 2b.
      out("%02x%02x", x - start - 1, value);
      // Pairs are counted across rows, giving lines of 80 digits. The breaks may fall anywhere, as
      // readhexstring passes over characters that are not hex digits.
      if (++pairs % 20 == 0)
        out("\n");
      start = x;
    }
  }
  out("\n\nshowpage\n%%%%Trailer\n");
  return ok;
}

Boolean_t WriteEPSIPreview(FILE *File, const RasterSource_s &Source, Boolean_t Frame,
                           int32_t OutWidth, int32_t OutHeight, ColorIndex_t Background) {
  if (Source.Width <= 0 || Source.Height <= 0 || OutWidth <= 0 || OutHeight <= 0)
    return false;
  RowReader rows(Source);
  if (!rows.Ok())
    return false;
  Boolean_t ok = true;
  auto out = [&](const char *Format, auto... Args) {
    if (std::fprintf(File, Format, Args...) < 0)
      ok = false;
  };
  if (Frame)
    out("%%%%BeginPreview\n%%%%ImageWidth: %d\n%%%%ImageHeight: %d\n%%%%ImageDepth: 1\n"
        "%%%%BeginImage: %d\n",
        OutWidth, OutHeight, OutWidth);
  else
    out("%%%%BeginPreview: %d %d %d %d\n", OutWidth, OutHeight, 1, OutHeight);
  const double xratio = static_cast<double>(Source.Width) / OutWidth;
  const double yratio = static_cast<double>(Source.Height) / OutHeight;
  std::vector<uint8_t> row(static_cast<size_t>((OutWidth + 7) / 8));
  int32_t consumed = 0;
  for (int32_t j = 0; j < OutHeight && ok; j++) {
    // Shares out the source rows as WriteTIFFImage does.
    const int32_t take = consumed <= j * yratio ? static_cast<int32_t>(yratio + 0.999)
                                                : static_cast<int32_t>(yratio - 0.001);
    // Starts from 0, the background here; the one-bit TIFF uses the opposite sense, with
    // background bits set.
    std::fill(row.begin(), row.end(), 0);
    for (int32_t k = 0; k < take && consumed < Source.Height; k++, consumed++) {
      if (!rows.Read(consumed))
        return false;
      for (int32_t i = 0; i < Source.Width; i++) {
        const int32_t column = std::min(static_cast<int32_t>(i / xratio), OutWidth - 1);
        const uint8_t bit = static_cast<uint8_t>(0x80 >> (column % 8));
        uint8_t &b = row[static_cast<size_t>(column / 8)];
        b = rows[i] != static_cast<uint16_t>(Background) ? static_cast<uint8_t>(b | bit)
                                                         : static_cast<uint8_t>(b & ~bit);
      }
    }
    // Prints a single percent sign, which makes the line a comment to a PostScript interpreter.
    // Each output row is one line, as the line count in the unframed heading states.
    out("%% ");
    for (uint8_t b : row)
      out("%02x", b);
    out("\n");
  }
  if (Frame)
    out("%%%%EndImage\n");
  out("%%%%EndPreview\n");
  return ok;
}

// The PostScript text has to follow this header directly and the TIFF has to follow the text: 1000
// bytes of PostScript put the TIFF at 1030. Both lengths must therefore be known before the header
// is written. The two zero words say that there is no metafile preview.
void WriteDOSEPSHeader(FILE *File, uint32_t PostScriptLength, uint32_t TIFFLength) {
  ByteWriter w(File);
  for (int b : {0xC5, 0xD0, 0xD3, 0xC6})
    w.Byte(b);
  w.Le32(30);
  w.Le32(PostScriptLength);
  w.Le32(0);
  w.Le32(0);
  w.Le32(30 + PostScriptLength);
  w.Le32(TIFFLength);
  w.Byte(0xFF);
  w.Byte(0xFF);
}

Boolean_t CheckRasterExportSize(int32_t Format, const RasterExportSize_s &Size) {
  // A picture of no pixels has no size to state (the writers refuse it).
  if (Size.Width < 1 || Size.Height < 1)
    return true;
  const double scale = Size.Scale;
  const double unit = scale > 0 ? 1.0 : -1.0; // a factor of 1 with the sign of Scale
  if (Format == ExportFormat_PSImage) {
    const ImageBox box =
        PostScriptImageBox(Size.Width, Size.Height, scale, Size.LeftOffset, Size.BottomOffset);
    if (BoxFits(box, scale))
      return true;
    // The offsets are the same at any factor, so the room left for the picture is the largest
    // point less Left or Bottom, and dividing it by the size at factor 1 gives the most the factor
    // may be.
    const ImageBox atOne =
        PostScriptImageBox(Size.Width, Size.Height, unit, Size.LeftOffset, Size.BottomOffset);
    ScaleSpan span;
    span.Least = SmallestRatio;
    span.Limit(atOne.Width, 0.0, LargestBoxPoint - atOne.Left);
    span.Limit(atOne.Height, 0.0, LargestBoxPoint - atOne.Bottom);
    ReportScaleOutOfSpan(scale, "PostScript image", span);
    return false;
  }
  if (Format == ExportFormat_TIFF) {
    RasterSource_s source;
    source.Width = Size.Width;
    source.Height = Size.Height;
    // Palette and Depth are passed as 0 because they affect the row bytes, strips and entries,
    // none of which TiffFits looks at. For the same reason the source needs no Row function.
    const TiffLayout t = LayoutTiff(source, 0, Size.OutWidth, Size.OutHeight, 0);
    if (TiffFits(t, scale))
      return true;
    const TiffResolution atOne = TiffResolutionOf(t, unit);
    ScaleSpan span;
    // The numerators do not change with the factor, so the two denominators alone bound it.
    span.Limit(atOne.XDenominator, 1.0, LargestFraction);
    span.Limit(atOne.YDenominator, 1.0, LargestFraction);
    ReportScaleOutOfSpan(scale, "TIFF image", span);
    return false;
  }
  return true;
}
