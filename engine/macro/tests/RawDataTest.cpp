// RAWDATA blocks read through the command reader: each kind with its
// entries, the limits, every refusal with its message, add-on text up to the
// next command, the line numbers of the commands after a block, and the
// writers read back.
#include "engine/macro/RawData.h"

#include "TestSupport.h"
#include "engine/base/testing/MessageRecorder.h"
#include "engine/macro/MacroReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Holds what one ReadBlock call saw, copied out so that it outlives the file and the message
// recorder. NextCommand and NextLine keep their defaults when the first read fails, so they count
// only when Ok is true.
struct BlockRead {
  Boolean_t Ok = false;
  std::string Compressed;
  UniqueRawData Block;
  std::string NextCommand; // the command after the block
  int32_t NextLine = 0;    // and its line
  std::vector<std::string> Messages;
};

// Reads the first command of Text and the one after it.
BlockRead ReadBlock(const std::string &Text) {
  BlockRead result;
  MessageRecorder boxes;
  std::string path = testsupport::WriteFile(testsupport::ScratchPath("raw.mcr"), Text);
  // Binary mode hands the reader the bytes as written, which matters for the \r\n ending in the
  // add-on text test.
  FILE *file = std::fopen(path.c_str(), "rb");
  char compressed[CompressedCommandBufferSize];
  RawData_pa block = nullptr;
  int32_t lineCount = 0;
  result.Ok = ReadMacroCommand(file, nullptr, compressed, &block, &lineCount, 1);
  // Ownership is taken before Ok is looked at, so a block handed out by a failed read would show
  // up in the tests that expect none.
  result.Block.reset(block);
  if (result.Ok) {
    // Copied now because the second read writes into the same buffer.
    result.Compressed = compressed;
    RawData_pa next = nullptr;
    int32_t nextCount = 0;
    // At the end of the file this read still succeeds and gives an empty command, so a Text with
    // nothing after its block works too.
    EXPECT_TRUE(ReadMacroCommand(file, nullptr, compressed, &next, &nextCount, 1 + lineCount));
    FreeRawData(&next);
    result.NextCommand = compressed;
    result.NextLine = 1 + lineCount;
  }
  std::fclose(file);
  result.Messages = boxes.Texts();
  return result;
}

// Builds the whole text of a refusal, so the tests compare messages exactly and not by a fragment.
std::string LoadTimeError(const std::string &Message) {
  return "(PreProcessor): " + Message + "\n\nError occurred in $! command\nstarting on line 1:\n\n";
}

// Makes a color map block followed by a command that shows where reading went on. The remainder by
// 256 keeps each component between 0 and 255, so only the count can cause a refusal.
std::string ColorMapText(int Entries) {
  std::string text = "$!RAWCOLORMAP RAWDATA\n" + std::to_string(Entries) + "\n";
  for (int i = 0; i < Entries; ++i)
    text += std::to_string(i % 256) + " " + std::to_string(255 - i % 256) + " 7\n";
  return text + "$!REDRAW\n";
}

// A null array gives an empty vector, which lets the geometry cases write {} for the Z of flat
// shapes.
std::vector<double> Values(const FieldData_s *Array) {
  std::vector<double> values;
  for (int32_t i = 0; Array && i < Array->Count; ++i)
    values.push_back(GetFieldDataValue(Array, i));
  return values;
}

class RawDataTest : public ::testing::Test {
protected:
  void TearDown() override { ResetErrorReport(); }
};

TEST_F(RawDataTest, ColorMapOf800EntriesReadsAnd801Fails) {
  BlockRead read = ReadBlock(ColorMapText(800));
  ASSERT_TRUE(read.Ok);
  EXPECT_EQ(read.Compressed, "$5");
  ASSERT_NE(read.Block, nullptr);
  EXPECT_EQ(read.Block->Kind, RawData_ColorMap);
  ASSERT_EQ(read.Block->Count, 800);
  const RawColorMapEntry_s &last = read.Block->Data.ColorMap[799];
  EXPECT_EQ(last.R, 799 % 256);
  EXPECT_EQ(last.G, 255 - 799 % 256);
  EXPECT_EQ(last.B, 7);
  EXPECT_EQ(read.NextCommand, "$0");
  EXPECT_EQ(read.NextLine, 803);

  // This assignment replaces the block that last refers to, so last must not be used from here on.
  read = ReadBlock(ColorMapText(801));
  EXPECT_FALSE(read.Ok);
  EXPECT_EQ(read.Block, nullptr);
  EXPECT_EQ(read.Messages, std::vector<std::string>{LoadTimeError("Error allocating raw data")});
}

TEST_F(RawDataTest, ReadsEachKindOfBlock) {
  BlockRead levels = ReadBlock("$!CONTOURLEVELS NEW RAWDATA anything here is ignored\n"
                               "3\n\n  0.5\t1.5\n2.5e1\n$!REDRAW\n");
  ASSERT_TRUE(levels.Ok);
  EXPECT_EQ(levels.Compressed, "$34 1");
  ASSERT_EQ(levels.Block->Count, 3);
  EXPECT_EQ(
      std::vector<double>(levels.Block->Data.ContourLevels, levels.Block->Data.ContourLevels + 3),
      (std::vector<double>{0.5, 1.5, 25}));
  EXPECT_EQ(levels.NextLine, 6);

  BlockRead pairs = ReadBlock("$!CREATESIMPLEXYZONE\n  RAWDATA\n2\n1 2\n3 4\n$!REDRAW\n");
  ASSERT_TRUE(pairs.Ok);
  EXPECT_EQ(pairs.Block->Kind, RawData_XYPairs);
  ASSERT_EQ(pairs.Block->Count, 2);
  EXPECT_EQ(pairs.Block->Data.XYPairs[1].X, 3);
  EXPECT_EQ(pairs.Block->Data.XYPairs[1].Y, 4);
  EXPECT_EQ(pairs.NextLine, 6);

  BlockRead stream = ReadBlock("$!STREAMTRACE ADD RAWDATA\n1\n5 6\n");
  ASSERT_TRUE(stream.Ok);
  EXPECT_EQ(stream.Block->Kind, RawData_XYPairs);

  // Two triples share one line here, so an entry needs no line of its own.
  BlockRead triples = ReadBlock("$!EXTRACTFROMPOLYLINE RAWDATA\n2\n1 2 3 4 5 6\n$!REDRAW\n");
  ASSERT_TRUE(triples.Ok);
  EXPECT_EQ(triples.Block->Kind, RawData_XYZTriples);
  ASSERT_EQ(triples.Block->Count, 2);
  EXPECT_EQ(triples.Block->Data.XYZTriples[1].Z, 6);
  EXPECT_EQ(triples.NextLine, 4);
}

TEST_F(RawDataTest, ReadsGeometriesOfEachShape) {
  // SegPts holds the number of points of each segment, while X, Y and Z list the points of all
  // segments end to end.
  struct Case {
    const char *Text;
    int32_t GeomType;
    std::vector<int32_t> SegPts;
    std::vector<double> X, Y, Z;
    FieldDataType_e DataType;
    int32_t NextLine;
  };
  // Line segments and FLOAT apply when the command names no shape or data type. Words after a
  // count or a point are skipped to the end of the line. A circle or square gives one number,
  // stored in both X and Y. The TEXT string of the ellipse has the form of a compressed option and
  // must not disturb the shape chosen.
  const Case cases[] = {
      {"$!ATTACHGEOM RAWDATA\n2\n2 points\n1 2 and other words\n3 4\n1\n5 6\n$!REDRAW\n",
       RawGeom_LineSegs,
       {2, 1},
       {1, 3, 5},
       {2, 4, 6},
       {},
       FieldDataType_Float,
       8},
      {"$!ATTACHGEOM GEOMTYPE = LINESEGS3D DATATYPE = DOUBLE RAWDATA\n1\n2\n1 2 3\n4 5 "
       "6.25\n$!REDRAW\n",
       RawGeom_LineSegs3D,
       {2},
       {1, 4},
       {2, 5},
       {3, 6.25},
       FieldDataType_Double,
       6},
      {"$!ATTACHGEOM GEOMTYPE = CIRCLE RAWDATA\n0.5\n$!REDRAW\n",
       RawGeom_Circle,
       {1},
       {0.5},
       {0.5},
       {},
       FieldDataType_Float,
       3},
      {"$!ATTACHGEOM GEOMTYPE = SQUARE RAWDATA\n2\n$!REDRAW\n",
       RawGeom_Square,
       {1},
       {2},
       {2},
       {},
       FieldDataType_Float,
       3},
      {"$!ATTACHGEOM GEOMTYPE = RECTANGLE RAWDATA\n2 3\n$!REDRAW\n",
       RawGeom_Rectangle,
       {1},
       {2},
       {3},
       {},
       FieldDataType_Float,
       3},
      {"$!ATTACHGEOM\n TEXT = \"@66=1\"\n GEOMTYPE = ELLIPSE RAWDATA\n4\n5\n$!REDRAW\n",
       RawGeom_Ellipse,
       {1},
       {4},
       {5},
       {},
       FieldDataType_Float,
       6},
  };
  for (const Case &c : cases) {
    BlockRead read = ReadBlock(c.Text);
    ASSERT_TRUE(read.Ok) << c.Text << (read.Messages.empty() ? "" : read.Messages[0]);
    ASSERT_EQ(read.Block->Kind, RawData_Geometry);
    const RawGeometry_s &geom = *read.Block->Data.Geometry;
    EXPECT_EQ(geom.GeomType, c.GeomType) << c.Text;
    // Checked first because this count bounds the pointer range in the next comparison.
    ASSERT_EQ(geom.NumGeoSegments, static_cast<int16_t>(c.SegPts.size()));
    EXPECT_EQ(std::vector<int32_t>(geom.NumSegPts, geom.NumSegPts + geom.NumGeoSegments), c.SegPts);
    EXPECT_EQ(geom.DataType, c.DataType);
    EXPECT_EQ(Values(geom.X), c.X) << c.Text;
    EXPECT_EQ(Values(geom.Y), c.Y) << c.Text;
    EXPECT_EQ(Values(geom.Z), c.Z) << c.Text;
    EXPECT_EQ(read.NextCommand, "$0");
    EXPECT_EQ(read.NextLine, c.NextLine) << c.Text;
  }
}

TEST_F(RawDataTest, AddOnTextRunsToTheNextCommand) {
  // A # cuts the rest of its line, even between quotes, and a line holding just a comment
  // disappears, but an empty line stays. Joining the four lines that remain with newlines, the
  // last of them empty, gives the text expected below, which is why it ends in one newline.
  BlockRead read = ReadBlock("$!ADDONCOMMAND ADDONID = 'x' RAWDATA\n" // 1
                             "first line # cut here\n"                // 2
                             "   # a comment line\n"                  // 3
                             "  second \"#\" line\n"                  // 4
                             "third line\r\n"                         // 5
                             "\n"                                     // 6
                             "    $!REDRAW\n");                       // 7
  ASSERT_TRUE(read.Ok);
  EXPECT_EQ(read.Compressed, "$85@707'x'");
  EXPECT_EQ(read.Block->Kind, RawData_AddOnText);
  EXPECT_STREQ(read.Block->Data.Text, "first line \n  second \"\nthird line\n");
  EXPECT_EQ(read.NextCommand, "$0");
  EXPECT_EQ(read.NextLine, 7);

  // The end of the file closes the text too, and the last line then gets no newline.
  read = ReadBlock("$!ADDONCOMMAND RAWDATA\nonly\n");
  ASSERT_TRUE(read.Ok);
  EXPECT_STREQ(read.Block->Data.Text, "only");
  EXPECT_EQ(read.NextCommand, "");
}

struct Refusal {
  std::string Text;
  std::string Message;
};

TEST_F(RawDataTest, RefusesBadBlocks) {
  // The message depends on how far reading got. For lists of levels or points, a count out of
  // range fails as an allocation, and one that is missing or no number as an I/O error. A missing
  // value gives EOF and a bad one is invalid, both with its name. Color map entries are numbered
  // from 0, so the short second line is entry 1.
  const Refusal refusals[] = {
      {"$!CONTOURLEVELS NEW RAWDATA\n0\n", "Error allocating raw data"},
      {"$!CONTOURLEVELS NEW RAWDATA\n-1\n", "Error allocating raw data"},
      {"$!CONTOURLEVELS NEW RAWDATA\n152\n", "Error allocating raw data"},
      {"$!CREATESIMPLEXYZONE RAWDATA\n3001\n", "Error allocating raw data"},
      {"$!CONTOURLEVELS NEW RAWDATA\nthree\n", "I/O Error While Processing Raw Data in Macro File"},
      {"$!CONTOURLEVELS NEW RAWDATA\n", "I/O Error While Processing Raw Data in Macro File"},
      {"$!CONTOURLEVELS NEW RAWDATA\n2\n1\n",
       "EOF when looking for Raw Data\nValue: Contour Level"},
      {"$!CREATESIMPLEXYZONE RAWDATA\n1\nx 2\n", "Invalid RAWDATA value for: X-Value"},
      {"$!CREATESIMPLEXYZONE RAWDATA\n1\n1\n", "EOF when looking for Raw Data\nValue: Y-Value"},
      {"$!EXTRACTFROMPOLYLINE RAWDATA\n1\n1 2 z\n", "Invalid RAWDATA value for: Z"},
      // Words the C library reads as numbers that are none.
      {"$!CONTOURLEVELS NEW RAWDATA\n2\n1\nnan\n", "Invalid RAWDATA value for: Contour Level"},
      {"$!CONTOURLEVELS NEW RAWDATA\n1\n-inf\n", "Invalid RAWDATA value for: Contour Level"},
      {"$!CONTOURLEVELS NEW RAWDATA\n1\n1e400\n", "Invalid RAWDATA value for: Contour Level"},
      {"$!CREATESIMPLEXYZONE RAWDATA\n1\n1 INFINITY\n", "Invalid RAWDATA value for: Y-Value"},
      {"$!ATTACHGEOM GEOMTYPE = CIRCLE RAWDATA\nNaN\n", "Invalid RAWDATA value for: X-Value"},
      {"$!RAWCOLORMAP RAWDATA\n2\n1 2 3\n4 5\n",
       "I/O Error trying to read Color Map RGB Entry number 1\n"},
      {"$!RAWCOLORMAP RAWDATA\n2\n1 2 256\n4 5 6\n",
       "RGB value out of range in Color Map Entry number 0\n"},
      {"$!RAWCOLORMAP RAWDATA\n1\n-1 2 3\n",
       "RGB value out of range in Color Map Entry number 0\n"},
      {"$!ATTACHGEOM RAWDATA\n0\n", "Bad NumGeoSegments value for Geometry Raw Data"},
      {"$!ATTACHGEOM RAWDATA\n51\n", "Bad NumGeoSegments value for Geometry Raw Data"},
      {"$!ATTACHGEOM RAWDATA\nmany\n", "Bad NumGeoSegments value for Geometry Raw Data"},
      {"$!ATTACHGEOM RAWDATA\n1\n0\n", "Bad NumSegPts value for Geometry Raw Data"},
      {"$!ATTACHGEOM RAWDATA\n1\n3001\n", "Bad NumSegPts value for Geometry Raw Data"},
      {"$!ATTACHGEOM RAWDATA\n1\n2\n1 2\n3 y\n", "Invalid RAWDATA value for: Polyline Y-Value"},
      {"$!ATTACHGEOM GEOMTYPE = LINESEGS3D RAWDATA\n1\n1\n1 2\n",
       "EOF when looking for Raw Data\nValue: Polyline Z-Value"},
      {"$!ATTACHGEOM GEOMTYPE = CIRCLE RAWDATA\n", "EOF when looking for Raw Data\nValue: X-Value"},
      {"$!ATTACHGEOM DATATYPE = AUTO RAWDATA\n1\n1\n1 2\n", "Error allocating raw data"},
      {"$!REDRAW RAWDATA\n1\n", "Unexpected RAWDATA"},
      {"$!FIELD RAWDATA\n1\n", "Unexpected RAWDATA"},
      // One command carries one block.
      {"$!CONTOURLEVELS NEW RAWDATA\n1\n1\n RAWDATA\n1\n2\n", "Unexpected RAWDATA"},
  };
  for (const Refusal &r : refusals) {
    BlockRead read = ReadBlock(r.Text);
    EXPECT_FALSE(read.Ok) << r.Text;
    EXPECT_EQ(read.Block, nullptr);
    // Comparing the whole list also proves that one refusal reports exactly one message.
    EXPECT_EQ(read.Messages, std::vector<std::string>{LoadTimeError(r.Message)}) << r.Text;
  }
}

TEST_F(RawDataTest, GeometryPointsStopAtTheLimit) {
  // 3000 points in all are allowed, 3001 are not.
  for (int total : {3000, 3001}) {
    // The first segment takes 1000 points and the second 2000 or 2001. Each stays under 3001
    // alone, so the refusal shows that the limit applies to the sum.
    std::string text = "$!ATTACHGEOM RAWDATA\n2\n1000\n";
    for (int i = 0; i < 1000; ++i)
      text += "1 2\n";
    text += std::to_string(total - 1000) + "\n";
    for (int i = 0; i < total - 1000; ++i)
      text += "3 4\n";
    BlockRead read = ReadBlock(text);
    EXPECT_EQ(read.Ok, total == 3000);
    if (read.Ok)
      EXPECT_EQ(read.Block->Data.Geometry->X->Count, 3000);
    else
      EXPECT_EQ(read.Messages, std::vector<std::string>{
                                   LoadTimeError("Bad NumSegPts value for Geometry Raw Data")});
  }
}

// ---- Writers ---------------------------------------------------------------

// What Write puts into a file.
template <class WriteFn>
std::string Written(WriteFn Write) {
  std::string path = testsupport::ScratchPath("written.txt");
  FILE *file = std::fopen(path.c_str(), "wb");
  EXPECT_TRUE(Write(file));
  // The file must be closed before it is read, or buffered text could be missing from the result.
  std::fclose(file);
  return testsupport::ReadFile(path);
}

TEST_F(RawDataTest, WritersProduceBlocksTheReaderTakesBack) {
  const double levels[] = {0.1, 2, -3.5e-7};
  std::string text = Written([&](FILE *f) { return WriteRawDoubleList(f, 3, levels); });
  EXPECT_EQ(text, "3\n0.1\n2\n-3.5E-07\n");
  BlockRead read = ReadBlock("$!CONTOURLEVELS NEW RAWDATA\n" + text + "$!REDRAW\n");
  ASSERT_TRUE(read.Ok);
  // Compared without tolerance, so the short text 0.1 must read back as the very same double.
  EXPECT_EQ(std::vector<double>(read.Block->Data.ContourLevels, read.Block->Data.ContourLevels + 3),
            std::vector<double>(levels, levels + 3));

  const RawXYPair_s pairs[] = {{1, 2.5}, {1e20, -4}};
  text = Written([&](FILE *f) { return WriteRawXYPairs(f, 2, pairs); });
  EXPECT_EQ(text, "2\n1 2.5\n1E+20 -4\n");

  text = Written([](FILE *f) { return WriteRawTextLine(f, "ADD 3"); });
  EXPECT_EQ(text, "ADD 3\n");
}

TEST_F(RawDataTest, GeometryInFrameUnitsIsWrittenInPercent) {
  // A circle of radius 0.1 of the frame is written as 10 and reads back as
  // the number written.
  BlockRead circle = ReadBlock("$!ATTACHGEOM GEOMTYPE = CIRCLE DATATYPE = DOUBLE RAWDATA\n0.1\n");
  ASSERT_TRUE(circle.Ok);
  const RawGeometry_s *geom = circle.Block->Data.Geometry;
  // The last argument 1 multiplies by 100, while 0 writes the number as stored. The circle puts
  // out a single number although the reader fills both X and Y.
  EXPECT_EQ(Written([&](FILE *f) { return WriteRawGeometry(f, geom, 1); }), "10 \n");
  EXPECT_EQ(Written([&](FILE *f) { return WriteRawGeometry(f, geom, 0); }), "0.1 \n");
  // Reading does not turn percent back into a fraction, so 10 stays 10.
  BlockRead back = ReadBlock("$!ATTACHGEOM GEOMTYPE = CIRCLE RAWDATA\n10 \n");
  ASSERT_TRUE(back.Ok);
  EXPECT_EQ(GetFieldDataValue(back.Block->Data.Geometry->X, 0), 10.0);

  // The data type is FLOAT by default, and 0.25 and 0.5 are exact in it, so the text shows no
  // rounding.
  BlockRead rectangle = ReadBlock("$!ATTACHGEOM GEOMTYPE = RECTANGLE RAWDATA\n0.25 0.5\n");
  ASSERT_TRUE(rectangle.Ok);
  EXPECT_EQ(
      Written([&](FILE *f) { return WriteRawGeometry(f, rectangle.Block->Data.Geometry, 2); }),
      "25 50 \n");

  const char *lines = "$!ATTACHGEOM GEOMTYPE = LINESEGS3D DATATYPE = DOUBLE RAWDATA\n"
                      "2\n1\n0.01 0.02 0.03\n2\n0.1 0.2 0.3\n0.4 0.5 0.6\n";
  BlockRead polylines = ReadBlock(lines);
  ASSERT_TRUE(polylines.Ok);
  std::string written =
      Written([&](FILE *f) { return WriteRawGeometry(f, polylines.Block->Data.Geometry, 1); });
  EXPECT_EQ(written, "2\n1\n1 2 0.03 \n2\n10 20 0.3 \n40 50 0.6 \n") << "Z is never scaled";
  written =
      Written([&](FILE *f) { return WriteRawGeometry(f, polylines.Block->Data.Geometry, 0); });
  // The writer puts out only the data, so the command has to name the shape and the data type
  // again. The text was written unscaled, so the original numbers come back.
  BlockRead again = ReadBlock(
      std::string("$!ATTACHGEOM GEOMTYPE = LINESEGS3D DATATYPE = DOUBLE RAWDATA\n") + written);
  ASSERT_TRUE(again.Ok);
  EXPECT_EQ(Values(again.Block->Data.Geometry->Z), (std::vector<double>{0.03, 0.3, 0.6}));
}

TEST_F(RawDataTest, WriterRefusesAGeometryWithoutItsPoints) {
  BlockRead read = ReadBlock("$!ATTACHGEOM RAWDATA\n1\n2\n1 2\n3 4\n");
  ASSERT_TRUE(read.Ok);
  // The copy shares its X and Y arrays with the block, which remains their owner, so the copy must
  // not be freed.
  RawGeometry_s geom = *read.Block->Data.Geometry;
  geom.NumSegPts[0] = 3; // more points than the arrays hold
  std::string path = testsupport::ScratchPath("bad.txt");
  FILE *file = std::fopen(path.c_str(), "wb");
  EXPECT_FALSE(WriteRawGeometry(file, &geom, 0));
  std::fclose(file);

  // Freeing has to accept both a pointer that holds null and a null argument. The test passes if
  // neither call crashes.
  RawData_pa none = nullptr;
  FreeRawData(&none);
  FreeRawData(nullptr);
}

} // namespace
