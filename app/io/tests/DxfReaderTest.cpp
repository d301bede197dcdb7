// The DXF reader on hand-written drawings: entities, layers and colours,
// polylines by their flags, texts, skipped entities and sections, line ends
// and truncation; the entity cache and extents files written beside a
// drawing, byte for byte, and what a failed read or write leaves.
#include "app/io/DxfReader.h"
#include "IoTestSupport.h"

#include "platform/os/ReplacementFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using dxf::DxfDrawing;

// A drawing of group lines (each code followed by its value), framed as an
// ENTITIES section and ended with "EOF".
std::string Entities(const std::vector<std::string> &Lines, const std::string &Tables = "") {
  std::string Text = Tables + "0\nSECTION\n2\nENTITIES\n";
  // Codes and values alternate, so each list must hold an even number of strings. An odd one would
  // make the reader take values for codes from there on.
  for (const std::string &Line : Lines)
    Text += Line + "\n";
  // Tests that cut a drawing short search for this tail, so its wording has to stay in step with
  // their find() calls.
  return Text + "0\nENDSEC\n0\nEOF\n";
}

// The one layer, WALLS, has colour 3 (group 62). An entity on it without a group 62 of its own
// should come out with colour 3.
const std::string LayerTable = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n"
                               "0\nLAYER\n2\nWALLS\n70\n0\n62\n3\n6\nCONTINUOUS\n"
                               "0\nENDTAB\n0\nENDSEC\n";

// The line runs from (0,0) to (10,5) and has no group 30 or 31, so both z values keep their
// default of -1. The truncation tests look for its last pair, "21" and "5".
std::vector<std::string> Line(const std::string &Layer, std::vector<std::string> Extra = {}) {
  std::vector<std::string> L = {"0",  "LINE", "8",  Layer, "10", "0",
                                "20", "0",    "11", "10",  "21", "5"};
  // Extra groups follow the coordinates and precede the next group 0, so they still belong to this
  // LINE.
  L.insert(L.end(), Extra.begin(), Extra.end());
  return L;
}

// The stream form writes no companion files, so tests using it leave the working folder alone.
// Drawing is filled even when the result is 0, which lets a test check what a failed read keeps.
int Read(const std::string &Bytes, DxfDrawing &Drawing, bool Keep = true) {
  iotest::MemoryFile File(Bytes);
  return dxf::readDxfStream(File.get(), Drawing, Keep);
}

TEST(DxfReaderTest, OneLineGivesOneSegmentAndItsExtents) {
  DxfDrawing D;
  ASSERT_EQ(Read(Entities(Line("WALLS"), LayerTable), D), 1);
  ASSERT_EQ(D.segments.size(), 1u);
  const dxf::OverlaySegment &S = D.segments[0];
  EXPECT_EQ(S.x1, 0);
  EXPECT_EQ(S.y1, 0);
  // A z that the drawing does not give stays at -1 and does not become 0.
  EXPECT_EQ(S.z1, -1.0);
  EXPECT_EQ(S.x2, 10);
  EXPECT_EQ(S.y2, 5);
  EXPECT_EQ(S.z2, -1.0);
  // The LINE has no group 62, so 3 can only come from the entry for WALLS in the layer table.
  EXPECT_EQ(S.colour, 3);
  EXPECT_EQ(D.overlayMinX, 0);
  EXPECT_EQ(D.overlayMaxX, 10);
  EXPECT_EQ(D.overlayMinY, 0);
  EXPECT_EQ(D.overlayMaxY, 5);
}

TEST(DxfReaderTest, CrLfLineEndsReadIdentically) {
  std::string Lf = Entities(Line("WALLS"), LayerTable), CrLf;
  // Every line end is doubled to CR LF, those of codes, section words and "EOF" included. A CR
  // left on a word would keep it from matching.
  for (char C : Lf)
    CrLf += C == '\n' ? std::string("\r\n") : std::string(1, C);
  DxfDrawing A, B;
  ASSERT_EQ(Read(Lf, A), 1);
  ASSERT_EQ(Read(CrLf, B), 1);
  ASSERT_EQ(B.segments.size(), 1u);
  EXPECT_EQ(B.segments[0].x2, A.segments[0].x2);
  // The layer name must match with CR LF line ends too, or the colour would fall back to 0.
  EXPECT_EQ(B.segments[0].colour, 3);
  EXPECT_EQ(B.overlayMaxY, A.overlayMaxY);
}

TEST(DxfReaderTest, ColourComesFromTheLayerInAnyCaseOrFromGroup62) {
  // "walls" finds WALLS and gets 3; ROOF is not in the table and gets 0; a group 62 in the entity
  // wins over the layer, and its 256 is stored as it stands.
  const struct {
    std::vector<std::string> Lines;
    int32_t Colour;
  } Cases[] = {
      {Line("walls"), 3},
      {Line("ROOF"), 0},
      {Line("WALLS", {"62", "256"}), 256},
  };
  for (const auto &Case : Cases) {
    DxfDrawing D;
    ASSERT_EQ(Read(Entities(Case.Lines, LayerTable), D), 1);
    ASSERT_EQ(D.segments.size(), 1u);
    EXPECT_EQ(D.segments[0].colour, Case.Colour);
  }
}

TEST(DxfReaderTest, HeaderExtentsReplaceTheDrawingsButNotTheOverlays) {
  // $ACADVER comes first so that the reader has to pass a variable it does not keep. There is no
  // $EXTMAX, so the upper extents must come from the entities.
  const std::string Header = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n"
                             "9\n$EXTMIN\n10\n-5\n20\n-6\n30\n0\n0\nENDSEC\n";
  DxfDrawing D;
  ASSERT_EQ(Read(Entities(Line("0"), Header), D), 1);
  EXPECT_EQ(D.drawingMinX, -5);
  EXPECT_EQ(D.drawingMinY, -6);
  // Without $EXTMAX this is the far end of the line, 10.
  EXPECT_EQ(D.drawingMaxX, 10);
  // The header's -5 and -6 do not reach the overlay, whose lower corner is the line's start at
  // (0,0).
  EXPECT_EQ(D.overlayMinX, 0);
  EXPECT_EQ(D.overlayMinY, 0);
}

// A polyline of the vertices A (0,0), B (4,0), C (4,3) with the given
// flags; the segments as "x1,y1-x2,y2".
std::vector<std::string> Polyline(int Flags, int FrameVertexFlags = 0) {
  // The list has 8 strings here, 8 for each vertex without flags and 4 for SEQEND, so Polyline(0)
  // has 36. A test that replaces a value by its index depends on this layout.
  std::vector<std::string> L = {"0", "POLYLINE", "8", "0", "66", "1", "70", std::to_string(Flags)};
  const char *Points[3][2] = {{"0", "0"}, {"4", "0"}, {"4", "3"}};
  for (int i = 0; i < 3; ++i) {
    L.insert(L.end(), {"0", "VERTEX", "8", "0", "10", Points[i][0], "20", Points[i][1]});
    // Only the last vertex, C, can get flags of its own; 0 means that no group 70 is written for
    // it.
    if (i == 2 && FrameVertexFlags)
      L.insert(L.end(), {"70", std::to_string(FrameVertexFlags)});
  }
  L.insert(L.end(), {"0", "SEQEND", "8", "0"});
  return L;
}

// The %g format prints whole numbers bare, as in "4,0-0,0", so the expected lists stay short.
// Neither z nor colour takes part in the comparison.
std::vector<std::string> SegmentTexts(const DxfDrawing &D) {
  std::vector<std::string> Out;
  for (const auto &S : D.segments) {
    char Text[80];
    std::snprintf(Text, sizeof Text, "%g,%g-%g,%g", S.x1, S.y1, S.x2, S.y2);
    Out.push_back(Text);
  }
  return Out;
}

TEST(DxfReaderTest, PolylineSegmentsFollowTheFlags) {
  using Texts = std::vector<std::string>;
  // Segments run backwards: B to A, then C to B. The closing one goes from the last vertex C to
  // the first, A, and comes last.
  const Texts Closed = {"4,0-0,0", "4,3-4,0", "4,3-0,0"};
  const Texts Open = {"4,0-0,0", "4,3-4,0"};
  // Bit 1 closes the polyline, also within 129 (128 + 1), but not within 3 (1 + 2). Flag 16 gives
  // no segments. With flag 4, a vertex flagged 16 is passed over, so C drops out and only B to A
  // is left.
  const struct {
    int Flags;
    int FrameVertexFlags;
    Texts Segments;
  } Cases[] = {
      {0, 0, Open}, {1, 0, Closed}, {129, 0, Closed},     {3, 0, Open},
      {8, 0, Open}, {16, 0, {}},    {4, 16, {"4,0-0,0"}},
  };
  for (const auto &Case : Cases) {
    DxfDrawing D;
    ASSERT_EQ(Read(Entities(Polyline(Case.Flags, Case.FrameVertexFlags)), D), 1) << Case.Flags;
    EXPECT_EQ(SegmentTexts(D), Case.Segments) << "flags " << Case.Flags;
    // The y of 3 belongs to C alone, so C must widen the drawing even where it gives no segment,
    // as with flag 16 or as a flagged vertex.
    EXPECT_EQ(D.drawingMaxY, 3) << "every kind widens the drawing";
  }
}

TEST(DxfReaderTest, PolylineOfOneVertexGivesNoSegment) {
  DxfDrawing D;
  // Flag 1 asks for a closing segment, but a single vertex must not be joined to itself.
  ASSERT_EQ(Read(Entities({"0", "POLYLINE", "70", "1", "0", "VERTEX", "10", "2", "20", "2", "0",
                           "SEQEND"}),
                 D),
            1);
  EXPECT_TRUE(D.segments.empty());
}

TEST(DxfReaderTest, TextRotationIsStoredInRadians) {
  DxfDrawing D;
  // The second TEXT leaves out groups 1, 40 and 50 on purpose, to show that nothing carries over
  // from the first.
  ASSERT_EQ(Read(Entities({"0", "TEXT", "10", "1", "20", "2", "40", "2.5", "50", "90", "1",
                           "Pump house", "0", "TEXT", "10", "3", "20", "4"}),
                 D),
            1);
  ASSERT_EQ(D.texts.size(), 2u);
  // The factor is written out here and not taken from DxfDegreesToRadians, so a change to that
  // constant shows up. It rests on 3.141592, hence 1.570796 for 90 degrees.
  EXPECT_EQ(D.texts[0].rotation, 90 * 0.01745328888888889);
  EXPECT_NEAR(D.texts[0].rotation, 1.570796, 1e-9);
  EXPECT_EQ(D.texts[0].text, "Pump house");
  EXPECT_EQ(D.texts[0].height, 2.5);
  // A value carried over from the entity before would give "Pump house" here and a height of 2.5
  // below.
  EXPECT_EQ(D.texts[1].text, "");
  EXPECT_EQ(D.texts[1].height, 1.0);
  EXPECT_EQ(D.overlayMaxX, 3);
}

TEST(DxfReaderTest, ArcsKeepDegreesAndCirclesTheirRadius) {
  DxfDrawing D;
  ASSERT_EQ(Read(Entities({"0",  "ARC", "10", "5",      "20", "5", "40", "2", "50", "30",
                           "51", "120", "0",  "CIRCLE", "10", "1", "20", "1", "40", "0.5"}),
                 D),
            1);
  ASSERT_EQ(D.arcs.size(), 1u);
  EXPECT_EQ(D.arcs[0].startAngle, 30);
  EXPECT_EQ(D.arcs[0].endAngle, 120);
  ASSERT_EQ(D.circles.size(), 1u);
  EXPECT_EQ(D.circles[0].radius, 0.5);
  // The overlay widens by centres, the drawing by the whole circles.
  EXPECT_EQ(D.overlayMaxX, 5);
  // The arc counts as its full circle, 5 + 2 = 7, although between 30 and 120 degrees it reaches
  // only about 6.73.
  EXPECT_EQ(D.drawingMaxX, 7);
  // This is the circle's left edge, 1 - 0.5.
  EXPECT_EQ(D.drawingMinX, 0.5);
}

TEST(DxfReaderTest, InsertsBlocksPointsAndSolidsAddNothingToTheOverlay) {
  // The block's LINE reaches (99,99), far beyond everything else, so reading it as an entity would
  // show in the segments and in the drawing's extents.
  const std::string Blocks = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB1\n0\nLINE\n10\n0\n20\n0\n"
                             "11\n99\n21\n99\n0\nENDBLK\n0\nENDSEC\n";
  DxfDrawing D;
  ASSERT_EQ(Read(Entities({"0",  "INSERT", "2",  "B1", "10", "50",         "20", "50",
                           "0",  "POINT",  "10", "7",  "20", "8",          "0",  "SOLID",
                           "10", "1",      "20", "1",  "11", "2",          "21", "1",
                           "12", "2",      "22", "2",  "0",  "LWPOLYLINE", "90", "2"},
                          Blocks),
                 D),
            1);
  EXPECT_TRUE(D.segments.empty());
  EXPECT_TRUE(D.texts.empty());
  // 1e30 is the starting value, so nothing has widened the overlay.
  EXPECT_EQ(D.overlayMinX, 1e30);
  // POINT and SOLID count; INSERT and LWPOLYLINE do not.
  EXPECT_EQ(D.entityCount, 2);
  // The 8 is the point's y. Had the INSERT's position been taken, this would be 50.
  EXPECT_EQ(D.drawingMaxY, 8);
}

TEST(DxfReaderTest, HiddenOverlayKeepsOnlyTheDrawingExtents) {
  DxfDrawing D;
  ASSERT_EQ(Read(Entities(Line("0")), D, false), 1);
  EXPECT_TRUE(D.segments.empty());
  // The extents are gathered although the segment itself is not kept.
  EXPECT_EQ(D.drawingMaxX, 10);
}

TEST(DxfReaderTest, DrawingsThatDoNotEndWithEofFail) {
  const std::string Whole = Entities(Line("0"));
  // In turn: no input at all, a drawing whole but for its "EOF" pair, one that stops inside the
  // LINE before its group 21, and text that is not DXF.
  const std::string Cases[] = {
      "",
      Whole.substr(0, Whole.find("0\nEOF")),
      Whole.substr(0, Whole.find("21\n5")),
      "not a drawing at all\n",
  };
  for (const std::string &Bytes : Cases) {
    DxfDrawing D;
    EXPECT_EQ(Read(Bytes, D), 0) << Bytes;
  }
  DxfDrawing Cut;
  EXPECT_EQ(Read(Whole.substr(0, Whole.find("21\n5")), Cut), 0);
  EXPECT_TRUE(Cut.segments.empty()) << "an entity cut off by the end is dropped";
}

// Values that are no finite numbers: header extents with one count as not
// given; a polyline with one in a vertex is left out whole, one cut off by
// the end of input keeps the segments of its whole vertices; the entity
// words are named by their lines.
TEST(DxfReaderTest, ValuesThatAreNoFiniteNumbersLeaveTheirEntityOut) {
  const std::string Header = "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\nnan\n20\n-6\n0\nENDSEC\n";
  // Flag 0 makes an open polyline that would give two segments if its values were good.
  std::vector<std::string> Groups = Polyline(0);
  // Of the 36 strings this is index 29, the value after group 10 of the third vertex. 1e999 is
  // beyond the double range, and this one value drops the two good vertices as well.
  Groups[Groups.size() - 7] = "1e999"; // the last vertex's y
  // The TEXT has a good string but an infinite rotation, so a bad value outside the coordinates
  // also counts.
  const std::vector<std::string> Text = {"0", "TEXT", "1", "GATE", "50", "inf"};
  Groups.insert(Groups.end(), Text.begin(), Text.end());
  DxfDrawing D;
  ASSERT_EQ(Read(Entities(Groups, Header), D), 1);
  EXPECT_TRUE(D.segments.empty());
  EXPECT_TRUE(D.texts.empty());
  // The starting value also shows that neither the polyline's good vertices nor the text widened
  // the drawing.
  EXPECT_EQ(D.drawingMinX, 99999999.0) << "the header's point is not taken";
  EXPECT_EQ(D.skippedEntities, (std::vector<std::string>{"$EXTMIN at line 6", "POLYLINE at line 18",
                                                         "TEXT at line 54"}));
  EXPECT_EQ(dxf::skippedEntitiesMessage("site.dxf", D),
            "DXF file site.dxf: 3 entities were left out, a value of each is not a finite "
            "number: $EXTMIN at line 6, POLYLINE at line 18, TEXT at line 54.");

  const std::string Whole = Entities(Polyline(0));
  DxfDrawing Cut;
  // The cut falls between the last group 0 and its word, so all three vertices are complete.
  EXPECT_EQ(Read(Whole.substr(0, Whole.find("SEQEND")), Cut), 0);
  EXPECT_EQ(SegmentTexts(Cut), (std::vector<std::string>{"4,0-0,0", "4,3-4,0"}));
  // Being cut off is not the same as holding a bad value, so the polyline is not listed.
  EXPECT_TRUE(Cut.skippedEntities.empty());
}

TEST(DxfReaderTest, MissingFileFails) {
  DxfDrawing D;
  EXPECT_EQ(dxf::readDxfDrawing("no-such-drawing.dxf", D), 0);
}

TEST(DxfReaderTest, ReadsAFileThroughTheNameLookup) {
  {
    // The name differs from the one read below in case only, so the lookup has to find it where
    // file names are case-sensitive. The inner block closes the stream, and so writes out its
    // bytes, before the read.
    std::ofstream Out("Site.DXF", std::ios::binary);
    Out << Entities(Line("0"));
  }
  DxfDrawing D;
  EXPECT_EQ(dxf::readDxfDrawing("site.dxf", D), 1);
  EXPECT_EQ(D.segments.size(), 1u);
}

TEST(DxfReaderTest, LongLinesArriveInPieces) {
  DxfDrawing D;
  // The result 1 shows that the reader is still in step with the groups after the overlong value
  // and reaches "EOF".
  ASSERT_EQ(Read(Entities({"0", "TEXT", "1", std::string(600, 'x'), "10", "1", "20", "1"}), D), 1);
  ASSERT_EQ(D.texts.size(), 1u);
  // Of the 600 characters 254 are kept; the rest is not appended.
  EXPECT_EQ(D.texts[0].text.size(), 254u);
}

// ---- The companion files ----------------------------------------------------------

namespace fs = std::filesystem;
using iotest::F64;
using iotest::Le;

void WriteFile(const std::string &Name, const std::string &Bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the caller goes on. An existing file is replaced.
  std::ofstream(Name, std::ios::binary) << Bytes;
}
// The file's bytes; nothing when there is no such file.
std::optional<std::string> FileBytes(const std::string &Name) {
  // A missing file and an empty one must stay distinct: an empty cache is the expected result for
  // some drawings, and no cache for others.
  std::ifstream In(Name, std::ios::binary);
  if (!In)
    return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(In), {});
}
// Callers compare the exact contents or count, so the working folder must hold nothing else when
// such a test starts. A leftover temporary file then shows up as an extra name.
std::set<std::string> FolderEntries() {
  std::set<std::string> Names;
  for (const auto &Entry : fs::directory_iterator("."))
    Names.insert(Entry.path().filename().string());
  return Names;
}

// A cache record: kind, colour and the doubles that follow.
std::string Record(int Kind, int Colour, std::initializer_list<double> Values) {
  // Kind and colour take 4 bytes each and every double 8, so a line with six coordinates has 8 + 6
  // x 8 = 56 bytes.
  std::string Bytes = Le(static_cast<uint32_t>(Kind), 4) + Le(static_cast<uint32_t>(Colour), 4);
  for (double Value : Values)
    Bytes += F64(Value);
  return Bytes;
}

// The LINE from (0,0) to (10,5) on a layer of colour 3, without z values:
// one line record of 56 bytes, and the entities' extents.
TEST(DxfCompanionFilesTest, ExampleLineIsCachedWithItsExtents) {
  const std::string Expected = Record(0, 3, {0, 0, -1, 10, 5, -1});
  ASSERT_EQ(Expected.size(), 56u);
  WriteFile("site.dxf", Entities(Line("WALLS"), LayerTable));
  // The cache and the extents file must be the same whether or not the overlay is kept; only the
  // lists in Drawing differ.
  for (bool Keep : {true, false}) {
    // Both files are removed first, so the second pass cannot succeed on what the first one wrote.
    fs::remove("site.map");
    fs::remove("site.ext");
    DxfDrawing D;
    ASSERT_EQ(dxf::readDxfDrawing("site.dxf", D, Keep), 1);
    EXPECT_EQ(FileBytes("site.map"), Expected) << "overlay kept " << Keep;
    // The order is lowest x, highest x, lowest y, highest y, one to a line with six decimals.
    EXPECT_EQ(FileBytes("site.ext"), "0.000000\n10.000000\n0.000000\n5.000000\n") << Keep;
    EXPECT_EQ(D.segments.size(), Keep ? 1u : 0u) << "a hidden overlay gets nothing";
    EXPECT_TRUE(D.unwrittenFiles.empty());
  }
  EXPECT_EQ(FolderEntries(), (std::set<std::string>{"site.dxf", "site.map", "site.ext"}));
}

TEST(DxfCompanionFilesTest, EveryKeptEntityIsCachedInTheLayoutOfItsKind) {
  // A text: x, y, the string's length with its terminator and the string,
  // height, width factor, justification, rotation in radians.
  const auto Text = [](const std::string &String, bool HasString, double Height, int Justify,
                       double Rotation) {
    // Length 0 means the drawing gave no string, while an empty string has length 1 for its
    // terminator. "Pump" has length 5.
    const size_t Length = HasString ? String.size() + 1 : 0;
    // The position (1,2), colour 0 and width factor 1 are fixed here, so each text case below has
    // to use them.
    return Le(4, 4) + Le(0, 4) + F64(1) + F64(2) + Le(Length, 4) +
           std::string(String.c_str(), Length) + F64(Height) + F64(1.0) + Le(Justify, 4) +
           F64(Rotation);
  };
  const struct {
    const char *Name;
    std::vector<std::string> Lines;
    // The arc's z of 7 and the point's z of 9 are not cached. A solid of three corners repeats the
    // third as its fourth, and its absent z values are 0, not -1 as for lines. The INSERT expects
    // an empty cache, not a missing one.
    std::string Cache;
  } Cases[] = {
      {"arc without z",
       {"0", "ARC", "10", "5", "20", "6", "30", "7", "40", "2", "50", "30", "51", "120"},
       Record(1, 0, {5, 6, 2, 30, 120})},
      {"circle",
       {"0", "CIRCLE", "62", "5", "10", "1", "20", "1", "40", "0.5"},
       Record(2, 5, {1, 1, 0.5})},
      {"text rotated 90 degrees",
       {"0", "TEXT", "10", "1", "20", "2", "40", "2.5", "50", "90", "72", "1", "1", "Pump"},
       Text("Pump", true, 2.5, 1, 90 * 0.01745328888888889)},
      {"text without a string", {"0", "TEXT", "10", "1", "20", "2"}, Text("", false, 1.0, 0, 0)},
      {"text with an empty string",
       {"0", "TEXT", "10", "1", "20", "2", "1", ""},
       Text("", true, 1.0, 0, 0)},
      {"solid of three corners",
       {"0", "SOLID", "10", "1", "20", "1", "11", "2", "21", "1", "12", "2", "22", "2"},
       Record(5, 0, {1, 1, 0, 2, 1, 0, 2, 2, 0, 2, 2, 0})},
      {"point", {"0", "POINT", "10", "7", "20", "8", "30", "9"}, Record(6, 0, {7, 8})},
      // Each segment runs from a vertex back to the one before, the closing
      // one from the last vertex to the first; z1 is the z of the end it
      // runs to, z2 stays -1.
      {"closed polyline",
       {"0",  "POLYLINE", "70", "1",      "0",  "VERTEX", "10", "0", "20", "0",
        "30", "1",        "0",  "VERTEX", "10", "4",      "20", "0", "30", "2",
        "0",  "VERTEX",   "10", "4",      "20", "3",      "30", "3", "0",  "SEQEND"},
       Record(0, 0, {4, 0, 1, 0, 0, -1}) + Record(0, 0, {4, 3, 2, 4, 0, -1}) +
           Record(0, 0, {4, 3, 1, 0, 0, -1})},
      {"insert", {"0", "INSERT", "2", "B1", "10", "50", "20", "50"}, ""},
  };
  for (const auto &Case : Cases) {
    // Each case reuses the same names, so a record left over from the case before would make the
    // comparison fail.
    WriteFile("one.dxf", Entities(Case.Lines));
    DxfDrawing D;
    ASSERT_EQ(dxf::readDxfDrawing("one.dxf", D), 1) << Case.Name;
    EXPECT_EQ(FileBytes("one.map"), Case.Cache) << Case.Name;
  }
  // Records follow one another in the order their entities were completed.
  WriteFile("two.dxf", Entities({"0", "POINT", "10", "7", "20", "8", "0", "CIRCLE", "10", "1", "20",
                                 "1", "40", "0.5"}));
  DxfDrawing D;
  ASSERT_EQ(dxf::readDxfDrawing("two.dxf", D), 1);
  // The point (kind 6) precedes the circle (kind 2), so records are not sorted by kind.
  EXPECT_EQ(FileBytes("two.map"), Record(6, 0, {7, 8}) + Record(2, 0, {1, 1, 0.5}));
}

TEST(DxfCompanionFilesTest, ExtentsFileTakesTheHeaderExtentsWhereGiven) {
  const std::string Header = "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n-5\n20\n-6\n0\nENDSEC\n";
  WriteFile("site.dxf", Entities(Line("0"), Header));
  DxfDrawing D;
  ASSERT_EQ(dxf::readDxfDrawing("site.dxf", D), 1);
  // Only the minima come from the header, -5 and -6; the maxima 10 and 5 are the line's.
  EXPECT_EQ(FileBytes("site.ext"), "-5.000000\n10.000000\n-6.000000\n5.000000\n");
  EXPECT_EQ(D.overlayMinX, 0) << "the overlay's extents are the entities'";
}

// A drawing that ends early keeps the earlier cache; a drawing without an
// ENTITIES section writes an empty cache and keeps the earlier extents file.
TEST(DxfCompanionFilesTest, ReadsThatFailOrEndEarlyLeaveTheEarlierFilesWhole) {
  const std::string Whole = Entities(Line("0"));
  // The extents file is replaced at the end of ENTITIES but the cache only at "EOF". A drawing cut
  // between the two therefore leaves new extents beside the old cache.
  const struct {
    const char *Name;
    std::string Drawing; // none written when empty
    int Result;
    std::optional<std::string> Map, Ext;
  } Cases[] = {
      {"cut inside an entity", Whole.substr(0, Whole.find("21\n5")), 0, "old map", "old ext"},
      {"cut after the entities", Whole.substr(0, Whole.find("0\nEOF")), 0, "old map",
       "0.000000\n10.000000\n0.000000\n5.000000\n"},
      {"no drawing", "", 0, "old map", "old ext"},
      {"no entities section", "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nEOF\n", 1, "", "old ext"},
  };
  for (const auto &Case : Cases) {
    // The drawing of the case before must go, or the case without a drawing would read it.
    fs::remove("site.dxf");
    if (!Case.Drawing.empty())
      WriteFile("site.dxf", Case.Drawing);
    WriteFile("site.map", "old map");
    WriteFile("site.ext", "old ext");
    DxfDrawing D;
    EXPECT_EQ(dxf::readDxfDrawing("site.dxf", D), Case.Result) << Case.Name;
    EXPECT_EQ(FileBytes("site.map"), Case.Map) << Case.Name;
    EXPECT_EQ(FileBytes("site.ext"), Case.Ext) << Case.Name;
    // A companion file left alone because the read ended early does not count as unwritten.
    EXPECT_TRUE(D.unwrittenFiles.empty()) << Case.Name;
    // Two entries are the old companion files alone; the third is the drawing where there is one.
    EXPECT_EQ(FolderEntries().size(), Case.Drawing.empty() ? 2u : 3u) << "no file left behind";
  }
  // Without an earlier cache, a drawing that ends early leaves none.
  fs::remove("site.map");
  WriteFile("site.dxf", Whole.substr(0, Whole.find("21\n5")));
  DxfDrawing D;
  EXPECT_EQ(dxf::readDxfDrawing("site.dxf", D), 0);
  EXPECT_FALSE(fs::exists("site.map"));
}

// Restores the replacement files' writes when a test ends.
struct WriteFailure {
  explicit WriteFailure(int64_t Bytes) { os::FailReplacementWritesAfter(Bytes); }
  // The limit outlives the object that set it, so the destructor lifts it with -1, also when a
  // failed ASSERT returns early.
  ~WriteFailure() { os::FailReplacementWritesAfter(-1); }
};

TEST(DxfCompanionFilesTest, CompanionFileThatCannotBeWrittenIsListedAndTheReadGoesOn) {
  WriteFile("site.dxf", Entities(Line("WALLS"), LayerTable));
  {
    // A folder in the cache's place: the cache cannot be created.
    fs::create_directory("site.map");
    DxfDrawing D;
    EXPECT_EQ(dxf::readDxfDrawing("site.dxf", D), 1);
    EXPECT_EQ(D.segments.size(), 1u);
    // The path is listed as built from the one passed in, here a bare file name.
    EXPECT_EQ(D.unwrittenFiles, std::vector<std::string>{"site.map"});
    // The extents file does not depend on the cache and is still written.
    EXPECT_EQ(FileBytes("site.ext"), "0.000000\n10.000000\n0.000000\n5.000000\n");
    // The folder must go before the next block can create a file of that name.
    fs::remove("site.map");
  }
  {
    // A full device: neither file can be written whole, the earlier ones
    // stay and no temporary file is left.
    WriteFile("site.map", "old map");
    WriteFile("site.ext", "old ext");
    // Both files are longer than 10 bytes, the cache with 56 and the extents with 37, so each
    // write breaks off partway. WriteFile uses a plain stream, not a replacement file.
    WriteFailure Full(10);
    DxfDrawing D;
    EXPECT_EQ(dxf::readDxfDrawing("site.dxf", D), 1);
    EXPECT_EQ(D.segments.size(), 1u);
    // The order is that of the attempts: the extents at the end of ENTITIES, then the cache at
    // "EOF".
    EXPECT_EQ(D.unwrittenFiles, (std::vector<std::string>{"site.ext", "site.map"}));
    EXPECT_EQ(FileBytes("site.map"), "old map");
    EXPECT_EQ(FileBytes("site.ext"), "old ext");
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"site.dxf", "site.map", "site.ext"}));
  }
}

} // namespace
