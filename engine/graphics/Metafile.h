// Windows metafiles of the frames: the engine's own metafile writer (a
// print driver that records the layer's primitives as 16-bit metafile
// records), the placeable metafile file with its 22-byte header, and the
// clipboard's metafile picture. Only the 16-bit metafile (WMF) exists; the
// enhanced-metafile setting writes it too.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include "engine/graphics/PrintDriver.h"

#include <cstdint>
#include <string>
#include <vector>

// Metafile units a inch.
constexpr double MetafileUnitsPerInch = 2540.0;

// The union of the frames on the paper, inches from its top left corner.
struct MetafileBox_s {
  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

// The placeable header's box in metafile units: floor(min u) - 1 and
// ceil(max u) + 1.
struct MetafileBounds_s {
  int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
MetafileBounds_s MetafileBoundsOf(const MetafileBox_s &Box);

// The 22-byte placeable metafile header (little-endian):
//   offset | size | field
//   0      | 4    | key 0x9AC6CDD7
//   4      | 2    | handle, 0
//   6      | 2    | left    floor(minX u) - 1
//   8      | 2    | top     floor(minY u) - 1
//   10     | 2    | right   ceil(maxX u) + 1
//   12     | 2    | bottom  ceil(maxY u) + 1
//   14     | 2    | units per inch u (2540), rounded
//   16     | 4    | reserved, 0
//   20     | 2    | checksum, XOR of the ten 16-bit words before it
std::vector<uint8_t> PlaceableMetafileHeader(const MetafileBox_s &Box);

// Starts recording the frames' picture: the layer's primitives go to the
// metafile driver (MetafileDriver()) through the print transform that this
// sets (paper inches to metafile units). FileName: where EndMetafileOutput
// writes the raw metafile; NULL keeps it in memory only. FALSE when it
// cannot start.
Boolean_t BeginMetafileOutput(const char *FileName, const MetafileBox_s &Box, Boolean_t Transparent,
                              int32_t BackgroundColor);
// Closes the metafile and keeps it (the stored metafile); FALSE, after the
// write error is reported, when its file could not be written.
Boolean_t EndMetafileOutput();
PrintDriver *MetafileDriver();
// The stored metafile's bytes (empty when there is none).
const std::vector<uint8_t> &StoredMetafile();
// Drops the stored metafile; TRUE when there was none or it was dropped.
Boolean_t DeleteStoredMetafile();

// Writes FinalPath as the placeable header followed by the raw metafile at
// RawPath, then removes RawPath. FALSE after "Cannot process Metafile file
// header." when the raw metafile cannot be read, or after the messages of a
// file that cannot be opened or written; the earlier FinalPath stays.
Boolean_t WritePlaceableMetafile(const char *RawPath, const char *FinalPath);
// Hands the stored metafile to the clipboard as a metafile picture of the
// frames' size (hundredths of a millimetre), and with it Picture, when
// given, as a bitmap that other programs can take (the clipboard owns it
// from then on, or it is deleted). FALSE after "Cannot copy Metafile to
// clipboard." (the metafile is dropped either way).
Boolean_t CopyMetafileToClipboard(gdi::HBITMAP Picture = {});

// The metafile picture record on the clipboard (little-endian): mapping
// mode (32 bits, 8 anisotropic), width and height in hundredths of a
// millimetre (32 bits each), then the metafile's bytes.
struct MetafilePicture_s {
  int32_t MappingMode = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint8_t> Metafile;
};
// FALSE for a record shorter than its header.
Boolean_t ParseMetafilePicture(const std::string &Bytes, MetafilePicture_s *Picture);

// Forgets the stored metafile and any recording (tests).
void ResetMetafile();
