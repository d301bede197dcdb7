// Raster export files: the byte layout of the raster metafile, TIFF and Sun
// raster images written from a small picture of colour indices.
#include "engine/graphics/RasterExport.h"

#include "GraphicsFixture.h"
#include "MessageRecorder.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs a writer on a small made-up picture and hands back the file as bytes, which the tests then
// check by offset. Sizes are asserted before the offsets are used, since the readers do not check
// bounds.
class RasterTest : public GraphicsTest {
protected:
  // A picture whose every pixel is Index, or Rows when given.
  static RasterSource_s Picture(int32_t W, int32_t H, uint16_t Index) {
    RasterSource_s s;
    s.Width = W;
    s.Height = H;
    // Width and index are captured by value because the callback is called after Picture has
    // returned. The row number is ignored, so the rows are alike.
    s.Row = [W, Index](int32_t, uint16_t *Out) {
      std::fill(Out, Out + W, Index);
      return true;
    };
    return s;
  }
  template <typename F>
  std::vector<uint8_t> Bytes(F Write) {
    // A real file: the Sun raster writer goes back to its header.
    FILE *f = std::tmpfile();
    Write(f);
    // The size is taken from the file position, so a writer that went back to its header must
    // return to the end before it finishes. An ASSERT inside Write leaves just that lambda, and
    // the bytes written so far are still returned.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::ftell(f)));
    std::rewind(f);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    return bytes;
  }
  static uint32_t Le16(const std::vector<uint8_t> &B, size_t At) {
    return B[At] | (B[At + 1] << 8);
  }
  static uint32_t Le32(const std::vector<uint8_t> &B, size_t At) {
    return Le16(B, At) | (Le16(B, At + 2) << 16);
  }
};

TEST_F(RasterTest, MetafileImageFillsWholeRecordsWithRunsPerRow) {
  const uint16_t index = 5;
  const auto codes = Bytes([&](FILE *f) {
    ASSERT_TRUE(WriteRasterMetafileImage(f, Picture(10, 10, index)));
    ASSERT_TRUE(WriteRasterMetafileImage(f, Picture(10, 10, index)));
  });
  // A code takes 2 bytes. Each picture needs less than one record and is filled up to a whole one,
  // so the second header starts exactly one record in.
  ASSERT_EQ(codes.size(), 2u * 2 * RasterMetafileRecordCodes);
  EXPECT_EQ(Le32(codes, 0), 0xE0000000u);
  EXPECT_EQ(Le32(codes, RasterMetafileRecordCodes * 2), 0xE0000000u);
  // 256 header codes and 768 colour codes, then the image.
  const size_t image = 2 * (256 + 768);
  // One code opens the image, then a row takes three: the run length 10, the colour 0x3000 + 5 and
  // the row end 0x6000. Ten rows of 6 bytes put the closing 0x7000 at image + 62, with 0xFFFF
  // after it.
  EXPECT_EQ(Le16(codes, image), 0x4000u);
  EXPECT_EQ(Le16(codes, image + 2), 10u);
  EXPECT_EQ(Le16(codes, image + 4), 0x3000u + index);
  EXPECT_EQ(Le16(codes, image + 6), 0x6000u);
  EXPECT_EQ(Le16(codes, image + 2 + 10 * 6), 0x7000u);
  EXPECT_EQ(Le16(codes, image + 4 + 10 * 6), 0xFFFFu);
}

TEST_F(RasterTest, MetafileRunsLongerThanALengthCodeAreSplit) {
  const auto codes =
      Bytes([&](FILE *f) { ASSERT_TRUE(WriteRasterMetafileImage(f, Picture(4097, 1, 3))); });
  const size_t row = 2 * (256 + 768 + 1);
  // A length has 12 bits, so at most 4095: the 4097 pixels become runs of 4095 and 2, both with
  // colour 3, and a single row end follows.
  EXPECT_EQ(Le16(codes, row), 4095u);
  EXPECT_EQ(Le16(codes, row + 2), 0x3003u);
  EXPECT_EQ(Le16(codes, row + 4), 2u);
  EXPECT_EQ(Le16(codes, row + 6), 0x3003u);
  EXPECT_EQ(Le16(codes, row + 8), 0x6000u);
}

TEST_F(RasterTest, ColorTiffOfAThousandColumnsHasThreeStripsOfSevenRows) {
  int64_t written = 0;
  const auto tiff = Bytes(
      [&](FILE *f) { written = WriteTIFFImage(f, Picture(1000, 20, 4), 2, 1.0, 0, 0, 8, 0); });
  // The returned count must agree with the real file size.
  ASSERT_EQ(written, static_cast<int64_t>(tiff.size()));
  EXPECT_EQ(tiff[0], 'I');
  EXPECT_EQ(Le16(tiff, 8), 14u);
  // Entry i starts at 10 + 12 i: RowsPerStrip is the ninth entry, strip
  // offsets the seventh, byte counts the tenth.
  EXPECT_EQ(Le16(tiff, 10 + 12 * 8), 278u);
  // Within an entry of 12 bytes the count is at 4 and the value at 8.
  EXPECT_EQ(Le32(tiff, 10 + 12 * 8 + 8), 7u);
  EXPECT_EQ(Le16(tiff, 10 + 12 * 6), 273u);
  EXPECT_EQ(Le32(tiff, 10 + 12 * 6 + 4), 3u);
  // Three 2-byte counts do not fit the entry's 4-byte value, which therefore holds the place where
  // they are stored; the strip offsets are reached the same way. The 20 rows split into 7, 7 and
  // 6, at 1000 bytes a row.
  const size_t counts = Le32(tiff, 10 + 12 * 9 + 8);
  EXPECT_EQ(Le16(tiff, counts), 7000u);
  EXPECT_EQ(Le16(tiff, counts + 2), 7000u);
  EXPECT_EQ(Le16(tiff, counts + 4), 6000u);
  // The 14 directory entries take 12 bytes each, the colour map 256 x 3 values of 2 bytes = 1536,
  // and the strip tables 3 x 4 + 3 x 2 = 18.
  const size_t data = 59 + 12 * 14 + 1536 + 18;
  EXPECT_EQ(Le32(tiff, Le32(tiff, 10 + 12 * 6 + 8)), data);
  EXPECT_EQ(tiff.size(), data + 20000);
  EXPECT_EQ(tiff[data], 4);
}

TEST_F(RasterTest, SunRasterSkipsTheEscapeValue) {
  RasterSource_s s;
  s.Width = 2;
  s.Height = 1;
  s.Row = [](int32_t, uint16_t *Out) {
    Out[0] = 127;
    Out[1] = 128;
    return true;
  };
  const auto sun =
      Bytes([&](FILE *f) { ASSERT_TRUE(WriteSunRasterImage(f, s, SunRaster_Standard)); });
  // The header has 32 bytes and the colour map 768, so pixels start at 800. The value 128 marks a
  // run in the encoded form, so index 128 is written as 129 while 127 stays, and map entry 128 is
  // left black.
  ASSERT_EQ(sun.size(), 802u);
  EXPECT_EQ(sun[800], 127);
  EXPECT_EQ(sun[801], 129);
  for (int channel = 0; channel < 3; channel++) {
    EXPECT_EQ(sun[32 + 256 * channel + 128], 0);
    EXPECT_EQ(sun[32 + 256 * channel + 255], 255);
  }
}

TEST_F(RasterTest, ByteEncodedSunRasterWritesRunsOfAtMost256) {
  const auto sun = Bytes([&](FILE *f) {
    ASSERT_TRUE(WriteSunRasterImage(f, Picture(300, 1, 9), SunRaster_ByteEncoded));
  });
  ASSERT_EQ(sun.size(), 806u);
  // A run is the mark 128, its length less one, and the value: 300 pixels become 256 (255) and 44
  // (43).
  EXPECT_EQ(std::vector<uint8_t>(sun.begin() + 800, sun.end()),
            (std::vector<uint8_t>{128, 255, 9, 128, 43, 9}));
  // The length is a big-endian number in bytes 16 to 19, so a small one shows in the last byte. It
  // is known only after the rows are encoded.
  EXPECT_EQ(sun[19], 6); // the data length, rewritten
}

TEST_F(RasterTest, XWindowDumpHeaderColoursAndRows) {
  const auto xwd = Bytes([&](FILE *f) { ASSERT_TRUE(WriteXWindowDump(f, Picture(3, 2, 7))); });
  const auto be32 = [&](size_t At) {
    return static_cast<uint32_t>(xwd[At] << 24 | xwd[At + 1] << 16 | xwd[At + 2] << 8 |
                                 xwd[At + 3]);
  };
  // 100 bytes of fixed header, 8 for the name with its closing zero, 256 colours of 12 bytes and 3
  // x 2 pixels. The header size stored first, 108, includes the name.
  ASSERT_EQ(xwd.size(), 100u + 8 + 256 * 12 + 6);
  EXPECT_EQ(be32(0), 108u);
  EXPECT_EQ(be32(16), 3u);
  EXPECT_EQ(be32(20), 2u);
  EXPECT_EQ(std::string(xwd.begin() + 100, xwd.begin() + 107), "zynaris");
  int16_t r, g, b;
  GetLookUpTableRGB(7, &r, &g, &b);
  const size_t entry = 108 + 7 * 12;
  EXPECT_EQ(be32(entry), 7u);
  // Colour parts are 16 bits wide with the high byte first, and that byte holds the table's red.
  EXPECT_EQ(xwd[entry + 4], r);
  EXPECT_EQ(be32(108 + 255 * 12 + 4), 0u); // unused entries have no colour
  EXPECT_EQ(xwd.back(), 7);
}

TEST_F(RasterTest, PostScriptImageWritesRunPairs) {
  PixelsPerInchX = PixelsPerInchY = 96;
  AspectRatio = 1;
  const auto bytes = Bytes([&](FILE *f) {
    ASSERT_TRUE(WritePostScriptImage(f, Picture(300, 1, BasicColorBase + 7), 0, 1.0, 0.25, 0.25));
  });
  const std::string ps(bytes.begin(), bytes.end());
  // 300 pixels at 96 to the inch are 225 points, and the 0.25 inch offset is 18, so the right edge
  // is 243. The height of 0.75 point is cut off, leaving 18 for the top as well.
  EXPECT_EQ(
      ps.rfind("%!PS-Adobe-2.0\n%%BoundingBox: 18 18 243 18\n%%Title: Zynaris PS BitDump\n", 0),
      0u);
  // Pairs of hex bytes, length less one and then value: ff is 256 pixels and 2b is 44, together
  // 300.
  EXPECT_NE(ps.find("ipixels jpixels rle\n\nffff2bff\n\nshowpage\n%%Trailer\n"), std::string::npos);
}

TEST_F(RasterTest, EpsiPreviewMarksPixelsOtherThanTheBackground) {
  RasterSource_s s;
  s.Width = 10;
  s.Height = 2;
  s.Row = [](int32_t Y, uint16_t *Out) {
    std::fill(Out, Out + 10, 7);
    Out[Y] = 0;
    return true;
  };
  const auto bytes = Bytes([&](FILE *f) { ASSERT_TRUE(WriteEPSIPreview(f, s, false, 10, 2, 7)); });
  // One bit a pixel, leftmost first, with the 10 bits padded to two bytes. The marked pixel is
  // column 0 in the first row, 8000, and column 1 in the second, 4000.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "%%BeginPreview: 10 2 1 2\n% 8000\n% 4000\n%%EndPreview\n");
  const auto header = Bytes([&](FILE *f) { WriteDOSEPSHeader(f, 100, 50); });
  ASSERT_EQ(header.size(), 30u);
  EXPECT_EQ(Le32(header, 0), 0xC6D3D0C5u);
  EXPECT_EQ(Le32(header, 4), 30u);
  EXPECT_EQ(Le32(header, 8), 100u);
  // The preview follows the 30-byte header and the 100 bytes of PostScript, so it starts at 130. A
  // checksum of 0xFFFF tells readers to ignore it.
  EXPECT_EQ(Le32(header, 20), 130u);
  EXPECT_EQ(Le32(header, 24), 50u);
  EXPECT_EQ(Le16(header, 28), 0xFFFFu);
}

// The sizes a file computes from the export scale factor: what fits passes,
// what does not is refused with the factors that fit (here a picture of
// 96 x 48 pixels at 96 dpi), and the writers themselves write nothing then.
TEST_F(RasterTest, ExportSizesThatDoNotFitAreRefusedWithTheFactorsThatFit) {
  PixelsPerInchX = PixelsPerInchY = 96;
  AspectRatio = 1;
  // The picture is one inch wide, 72 points, and 72 x 2.982E+07 is just under 2^31. For TIFF, 1000
  // x 4.294E+06 is just under 2^32. The cases try a factor on either side of these bounds.
  const std::string psRange = "the factor must lie between 5E-07 and 2.982E+07.";
  const std::string tiffRange = "the factor must lie between 0.001 and 4.294E+06.";
  struct Case {
    int32_t Format;
    double Scale;
    double LeftOffset;
    std::string Message; // "" when it fits
  } cases[] = {
      {ExportFormat_PSImage, 1, 0.25, ""},
      {ExportFormat_PSImage, 2.98e7, 0.25, ""},
      {ExportFormat_PSImage, 3e7, 0.25,
       "Export scale factor 30000000 does not fit a PostScript image of this picture: " + psRange},
      {ExportFormat_PSImage, 1e150, 0.25,
       "Export scale factor 1E+150 does not fit a PostScript image of this picture: " + psRange},
      {ExportFormat_PSImage, 4e-7, 0.25,
       "Export scale factor 4E-07 does not fit a PostScript image of this picture: " + psRange},
      {ExportFormat_PSImage, 1, 1e150,
       "Cannot export a PostScript image of this picture: its offsets leave no room for it in "
       "the file's sizes."},
      {ExportFormat_TIFF, 1, 0, ""},
      {ExportFormat_TIFF, 4.29e6, 0, ""},
      {ExportFormat_TIFF, 4.3e6, 0,
       "Export scale factor 4300000 does not fit a TIFF image of this picture: " + tiffRange},
      {ExportFormat_TIFF, 1e150, 0,
       "Export scale factor 1E+150 does not fit a TIFF image of this picture: " + tiffRange},
      {ExportFormat_TIFF, 0.0009, 0,
       "Export scale factor 0.0009 does not fit a TIFF image of this picture: " + tiffRange},
      {ExportFormat_SunView, 1e150, 0, ""},
      {ExportFormat_XWindows, 1e150, 0, ""},
      {ExportFormat_RasterMetafile, 1e-150, 0, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.Format) + " " + std::to_string(c.Scale));
    RasterExportSize_s size;
    size.Width = 96;
    size.Height = 48;
    size.Scale = c.Scale;
    size.LeftOffset = size.BottomOffset = c.LeftOffset;
    MessageRecorder boxes;
    // The check must pass exactly when no message is expected. The last three formats accept even
    // extreme factors.
    EXPECT_EQ(CheckRasterExportSize(c.Format, size), c.Message.empty());
    EXPECT_EQ(boxes.Texts(),
              c.Message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Message});
    if (c.Message.empty())
      continue;
    const RasterSource_s picture = Picture(96, 48, BasicColorBase);
    // The writers are called directly with the refused sizes, without relying on the check above:
    // they must report failure and leave the file empty.
    const auto bytes = Bytes([&](FILE *f) {
      if (c.Format == ExportFormat_TIFF)
        EXPECT_EQ(WriteTIFFImage(f, picture, 2, c.Scale, 0, 0, 8, BasicColorBase + 7), 0);
      else
        EXPECT_FALSE(WritePostScriptImage(f, picture, 2, c.Scale, c.LeftOffset, c.LeftOffset));
    });
    EXPECT_TRUE(bytes.empty());
  }
}

} // namespace
