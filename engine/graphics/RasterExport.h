// Raster export files: a rectangle of the picture, read row by row as
// colour indices, written as a raster metafile (appendable: the frames of a
// movie), TIFF or Sun raster image.
#pragma once

#include "engine/graphics/GraphicsTypes.h"

#include <cstdint>
#include <cstdio>
#include <functional>

// The pixels of the region: Row fills Width indices of row Y (0 at the
// top); FALSE when the row cannot be read.
struct RasterSource_s {
  int32_t Width = 0;
  int32_t Height = 0;
  std::function<Boolean_t(int32_t Y, uint16_t *Indices)> Row;
};

enum SunRasterFormat_e : int32_t {
  SunRaster_OldFormat = 0,
  SunRaster_Standard = 1,
  SunRaster_ByteEncoded = 2
};

// Codes per raster metafile record; every image ends on a record boundary.
constexpr int32_t RasterMetafileRecordCodes = 3840;
// The longest run one length code holds; longer runs are split.
constexpr int32_t MaxRasterMetafileRun = 4095;

// Each writer stops between rows when the interrupt flag is set and returns
// FALSE then, or when a write failed.
Boolean_t WriteRasterMetafileImage(FILE *File, const RasterSource_s &Source);
// Palette COLOR (2) writes indices with a colour map; otherwise Depth > 0
// writes grey values of that many bits and Depth <= 0 black and white
// against Background. OutWidth, OutHeight 0: the source size. Returns the
// bytes written, 0 on failure.
int64_t WriteTIFFImage(FILE *File, const RasterSource_s &Source, int32_t Palette, double Scale,
                       int32_t OutWidth, int32_t OutHeight, int32_t Depth, ColorIndex_t Background);
Boolean_t WriteSunRasterImage(FILE *File, const RasterSource_s &Source, int32_t Format);
// A PostScript image of run-length hex pairs; Scale > 0 sizes it by the
// screen's resolution times Scale, else |Scale| against the vertical one.
// LeftOffset and BottomOffset are inches.
Boolean_t WritePostScriptImage(FILE *File, const RasterSource_s &Source, int32_t Palette,
                               double Scale, double LeftOffset, double BottomOffset);
// The EPSI preview lines of an EPS file: Frame selects the framed form
// (IMAGETYPE FRAME), else the EPSIV2 form. A bit is set where a pixel
// differs from Background.
Boolean_t WriteEPSIPreview(FILE *File, const RasterSource_s &Source, Boolean_t Frame,
                           int32_t OutWidth, int32_t OutHeight, ColorIndex_t Background);
// The 30-byte header of an EPS file with a TIFF preview.
void WriteDOSEPSHeader(FILE *File, uint32_t PostScriptLength, uint32_t TIFFLength);
// X window dump: one byte per pixel with a 256-entry colour table.
Boolean_t WriteXWindowDump(FILE *File, const RasterSource_s &Source);

// The grey byte of an index (0 black .. 255 white).
uint8_t PixelGrayByte(uint16_t Index);
// The grey of an index in Depth bits (1, 2, 4 or 8) for a grey or
// monochrome picture: the top bits of its grey byte; in one bit, white
// exactly for the light colours (IsLightRGB), the side opposite to the
// text that the engine draws on them.
uint8_t PixelGrayLevel(uint16_t Index, int32_t Depth);

// What the sizes a raster file states follow from: the picture's pixels,
// the export scale factor, the PostScript image's offsets (inches) and a
// TIFF's output size (0 x 0: the picture's own).
struct RasterExportSize_s {
  int32_t Width = 0;
  int32_t Height = 0;
  double Scale = 1;
  double LeftOffset = 0;
  double BottomOffset = 0;
  int32_t OutWidth = 0;
  int32_t OutHeight = 0;
};

// The one check of the sizes a raster file of Format (ExportFormat_e)
// computes from the scale factor: the PostScript image's bounding box in
// whole points (within an int) and its factor as written with six decimals
// (more than 0), the TIFF resolution as two 32-bit fractions (denominators
// of at least 1) and its size in 16-bit fields. A size that does not fit
// is refused with a message naming the factors that do, never wrapped:
// FALSE after the report. Formats whose sizes do not follow from the
// factor always pass. The writers above compute their sizes the same way
// and write nothing when they do not fit.
Boolean_t CheckRasterExportSize(int32_t Format, const RasterExportSize_s &Size);
