// Tests of the annotation records of the ASCII data file: geometries in every
// coordinate system and value order, texts with their units and angles,
// custom labels and user records, as the binary data file reader reads them
// back, and the records that are refused.
#include "ConverterTestUtil.h"

#include "engine/data/ConverterError.h"

#include <cstring>

namespace {

using namespace convertertest;
using Doubles = std::vector<double>;
using Strings = std::vector<std::string>;

// A test converts ASCII text into out.plt, loads that file with the binary reader and compares the
// loaded records, so converter and reader are checked together. Warnings reach the test through a
// global hook, which the fixture sets before a test and clears afterwards.
class AsciiAnnotationTest : public ConverterTestBase {
protected:
  void SetUp() override {
    ConverterTestBase::SetUp();
    Warnings().clear();
    // The lambda captures nothing, so it stores the text through the static Warnings().
    ConvertWarningHook = [](const char *Text, Boolean_t) { Warnings().push_back(Text); };
  }
  void TearDown() override {
    ConvertWarningHook = nullptr;
    ConverterTestBase::TearDown();
  }
  // One list serves the whole run. SetUp empties it so that no warning carries over from an
  // earlier test.
  static Strings &Warnings() {
    static Strings warnings;
    return warnings;
  }
  // Converts Text, which must hold one annotation record, and reads it back.
  static std::unique_ptr<Loaded> ConvertRecord(const std::string &Text) {
    Outcome outcome = ConvertText(Text);
    // EXPECT, not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(outcome.Ok) << outcome.Error;
    std::unique_ptr<Loaded> loaded = Load();
    EXPECT_EQ(loaded->Errors, Strings{});
    return loaded;
  }
};

TEST_F(AsciiAnnotationTest, GeometryOriginsAndCoordinateSystems) {
  // FirstSize is the first X value of the first segment, which for the simple shapes is their
  // size. CoordSys is 1 for the frame and 0 for the grid.
  struct Case {
    const char *Text;
    int32_t CoordSys;
    double X, Y, FirstSize;
    bool WindowWarning;
  };
  // Frame coordinates are percentages: X=10 becomes 0.1. With no system named, 0.3 and 0.4 are
  // kept as old 0-1 coordinates and a warning is given, while 30 and 40 are divided by 100.
  // CS=WINDOW asks for fractions, so it gives no warning. Grid values stay as written and may be
  // negative. LINE3D ends up in grid coordinates even with M=FRAME.
  const Case cases[] = {
      {"GEOMETRY X=10 Y=20 CS=FRAME T=CIRCLE\n5\n", 1, 0.1, 0.2, 0.05, false},
      {"GEOMETRY X=0.3 Y=0.4 T=CIRCLE\n0.05\n", 1, 0.3, 0.4, 0.05, true},
      {"GEOMETRY X=30 Y=40 T=SQUARE\n5\n", 1, 0.3, 0.4, 0.05, false},
      {"GEOMETRY X=0.5 Y=0.5 CS=WINDOW T=RECTANGLE\n0.2 0.3\n", 1, 0.5, 0.5, 0.2, false},
      {"GEOMETRY X=-5 Y=700 CS=GRID T=ELLIPSE\n3 4\n", 0, -5, 700, 3, false},
      {"GEOMETRY X=5 Y=5 M=FRAME T=LINE3D\n1\n2\n1 2 3\n4 5 6\n", 0, 5, 5, 1, false},
  };
  for (const Case &c : cases) {
    // The list grows with each conversion, so it is emptied to judge this case alone.
    Warnings().clear();
    std::unique_ptr<Loaded> loaded = ConvertRecord(c.Text);
    ASSERT_EQ(loaded->Annotations.Geoms.size(), 1u) << c.Text;
    const DataFileGeom_s &geom = loaded->Annotations.Geoms[0];
    EXPECT_EQ(geom.PosCoordMode, c.CoordSys) << c.Text;
    EXPECT_DOUBLE_EQ(geom.XPos, c.X) << c.Text;
    EXPECT_DOUBLE_EQ(geom.YPos, c.Y) << c.Text;
    EXPECT_FLOAT_EQ(geom.Segments.at(0).X.at(0), c.FirstSize) << c.Text;
    EXPECT_EQ(!Warnings().empty(), c.WindowWarning) << c.Text;
  }
}

TEST_F(AsciiAnnotationTest, PolylinesInPointAndBlockOrder) {
  // Both texts describe the same two polylines, first as X, Y pairs and then as rows of X and of
  // Y. The pairs 4 40 and 5 50 share a line, so line ends do not matter. DT=DOUBLE must not change
  // the values.
  for (const char *text :
       {"GEOMETRY T=LINE CS=GRID\n2\n3\n1 10\n2 20\n3 30\n2\n4 40 5 50\n",
        "GEOMETRY T=LINE CS=GRID F=BLOCK DT=DOUBLE\n2\n3\n1 2 3\n10 20 30\n2\n4 5\n40 50\n"}) {
    std::unique_ptr<Loaded> loaded = ConvertRecord(text);
    ASSERT_EQ(loaded->Annotations.Geoms.size(), 1u) << text;
    const DataFileGeom_s &geom = loaded->Annotations.Geoms[0];
    ASSERT_EQ(geom.Segments.size(), 2u);
    EXPECT_EQ(geom.Segments[0].X, (Doubles{1, 2, 3}));
    EXPECT_EQ(geom.Segments[0].Y, (Doubles{10, 20, 30}));
    EXPECT_EQ(geom.Segments[1].X, (Doubles{4, 5}));
    EXPECT_EQ(geom.Segments[1].Y, (Doubles{40, 50}));
  }
  // The counts come first, and per polyline its X values before its Y values.
  const std::string bytes = testsupport::ReadFile("out.plt");
  const int32_t expected[] = {2, 3};
  const int32_t count = 2;
  // Looks for the number of polylines, 2, directly followed by the point count of the first one,
  // 3, as 4-byte integers. The bytes come from the BLOCK text, the last one converted in the loop.
  EXPECT_NE(bytes.find(std::string(reinterpret_cast<const char *>(&count), 4) +
                       std::string(reinterpret_cast<const char *>(expected + 1), 4)),
            std::string::npos);
}

TEST_F(AsciiAnnotationTest, GeometryStyleIsWrittenAsFractionsAndRadians) {
  std::unique_ptr<Loaded> loaded =
      ConvertRecord("GEOMETRY X=1 Y=2 CS=FRAME S=LOCAL ZN=3 C=RED FC=CUST2 EP=10 PL=50 LT=2 "
                    "AST=FILLED AAT=BOTH ASZ=10 AAN=90 L=DASHDOT MFC=\"go\" T=SQUARE\n4\n");
  ASSERT_EQ(loaded->Annotations.Geoms.size(), 1u);
  const DataFileGeom_s &geom = loaded->Annotations.Geoms[0];
  EXPECT_EQ(geom.Scope, 1);
  // Zones count from 1 in the text and from 0 in the loaded record, so ZN=3 becomes 2.
  EXPECT_EQ(geom.Zone, 2);
  EXPECT_EQ(geom.Color, 1);
  EXPECT_EQ(geom.FillColor, 9);
  // No key asks for filling; naming a fill color with FC is enough.
  EXPECT_TRUE(geom.IsFilled);
  EXPECT_EQ(geom.NumEllipsePts, 10);
  // Pattern length, line thickness and arrowhead size are percentages in the text: 50, 2 and 10
  // become 0.5, 0.02 and 0.1.
  EXPECT_DOUBLE_EQ(geom.PatternLength, 0.5);
  EXPECT_DOUBLE_EQ(geom.LineThickness, 0.02);
  EXPECT_EQ(geom.ArrowheadStyle, 1);
  EXPECT_EQ(geom.ArrowheadAttachment, 3);
  EXPECT_DOUBLE_EQ(geom.ArrowheadSize, 0.1);
  // 90 degrees in radians, compared exactly and not within a tolerance.
  EXPECT_EQ(geom.ArrowheadAngle, 1.5707963267948966);
  EXPECT_EQ(geom.LinePattern, 2);
  EXPECT_STREQ(geom.MacroFunctionCommand.get(), "go");
}

TEST_F(AsciiAnnotationTest, TextRecords) {
  std::unique_ptr<Loaded> loaded = ConvertRecord(
      "TEXT X=50 Y=50 H=3 HU=FRAME A=90 T=\"Hello\" F=COURIER C=BLUE BX=FILLED BXF=RED BXO=GREEN "
      "BXM=20 LT=1 LS=1.5 AN=MIDCENTER ZN=2\n"
      "TEXT X=0.5 Y=0.25 H=12 HU=POINT T=\"old\"\n"
      "TEXT M=GRID X=3 Y=4 T=grid\n");
  ASSERT_EQ(loaded->Annotations.Texts.size(), 3u);
  const DataFileText_s &text = loaded->Annotations.Texts[0];
  // The first text names no coordinate system. Its 50, 50 is beyond the 0-1 range, so it is read
  // as percent of the frame.
  EXPECT_EQ(text.PosCoordMode, 1);
  EXPECT_DOUBLE_EQ(text.XPos, 0.5);
  EXPECT_DOUBLE_EQ(text.YPos, 0.5);
  EXPECT_EQ(text.FontHeightUnits, 1);
  // A height in frame units is scaled like a position, 3 to 0.03.
  EXPECT_EQ(text.FontHeight, 0.03);
  EXPECT_EQ(text.Angle, 1.5707963267948966);
  EXPECT_STREQ(text.Text.get(), "Hello");
  EXPECT_EQ(text.BFont, 9);
  EXPECT_EQ(text.TextColor, 3);
  EXPECT_EQ(text.BoxType, 1);
  EXPECT_EQ(text.BoxFillColor, 1);
  EXPECT_EQ(text.BoxColor, 2);
  // The margin is a percentage as well, 20 to 0.2, whereas the line spacing of 1.5 below is a
  // plain factor and stays.
  EXPECT_DOUBLE_EQ(text.BoxMargin, 0.2);
  EXPECT_DOUBLE_EQ(text.BoxLineThickness, 0.01);
  EXPECT_EQ(text.LineSpacing, 1.5);
  EXPECT_EQ(text.Anchor, 4);
  EXPECT_EQ(text.Zone, 1);

  const DataFileText_s &old = loaded->Annotations.Texts[1];
  EXPECT_EQ(old.PosCoordMode, 1);
  // Both coordinates lie within 0 to 1, so they are kept as old window fractions and not divided
  // by 100.
  EXPECT_EQ(old.XPos, 0.5);
  EXPECT_EQ(old.YPos, 0.25);
  // A height in points is not scaled.
  EXPECT_EQ(old.FontHeight, 12);
  // Comparing the whole list also shows that the first text gave no warning; the third had not to
  // give one either, since all three were converted together.
  EXPECT_EQ(Warnings(), Strings{"TEXT appears to use old WINDOW coordinates of 0-1"});

  const DataFileText_s &grid = loaded->Annotations.Texts[2];
  EXPECT_EQ(grid.PosCoordMode, 0);
  // Without HU, a text in grid coordinates gets grid height units as well.
  EXPECT_EQ(grid.FontHeightUnits, 0);
  EXPECT_EQ(grid.XPos, 3);
}

TEST_F(AsciiAnnotationTest, CustomLabelsAndUserRecords) {
  std::unique_ptr<Loaded> loaded = ConvertRecord(
      "VARIABLES = X\nCUSTOMLABELS \"Mon\" \"Tue\" \"Wed\"\nUSERREC = \"kept as it is\"\n"
      "ZONE I=1\n1\n");
  // Custom labels are kept in the data set, which the zone in the text provides, while user
  // records come back with the annotations.
  const DataSet_s *ds = loaded->DataSet.get();
  ASSERT_NE(ds, nullptr);
  ASSERT_EQ(ds->NumCustomLabels, 1);
  EXPECT_EQ(ds->CustomLabels[0]->Count, 3);
  EXPECT_STREQ(ds->CustomLabels[0]->Items[2], "Wed");
  ASSERT_NE(loaded->Annotations.UserRecords, nullptr);
  EXPECT_STREQ(loaded->Annotations.UserRecords->Items[0], "kept as it is");
}

// Whatever converts also loads: the records at the loader's limits convert
// and read back; one beyond each is refused by the converter already.
TEST_F(AsciiAnnotationTest, RecordsAtTheLoadersLimits) {
  // Starts a new line after every 1000 labels, so 5000 labels do not make one very long line. A
  // count of 0 gives the bare keyword.
  auto labels = [](int Count) {
    std::string text = "CUSTOMLABELS";
    for (int n = 0; n < Count; ++n)
      text += n % 1000 == 0 ? "\na" : " a";
    return text + "\n";
  };
  // Makes two polylines with the repeat form, where 2000*1 stands for 2000 values of 1. The number
  // of points matters here, not where they lie.
  auto polylines = [](int First, int Second) {
    std::string text = "GEOMETRY T=LINE CS=GRID\n2\n";
    for (int count : {First, Second})
      text += std::to_string(count) + "\n" + std::to_string(count) + "*1\n" +
              std::to_string(count) + "*2\n";
    return text;
  };
  struct Case {
    std::string Accepted;
    std::string Refused;
    const char *Message;
  };
  // The point limit applies to the sum over the polylines of a geometry: 2000 + 1000 = 3000
  // passes, 2000 + 1001 does not.
  const Case cases[] = {
      {polylines(2000, 1000), polylines(2000, 1001),
       "Geometry too big: more than 3000 points (increase $!Limits MaxPtsInALine)"},
      {labels(5000), labels(5001), "Too many custom axis labels"},
      {labels(1), labels(0), "CUSTOMLABELS needs at least one label"},
      {"TEXT ZN=32700 T=a\n", "TEXT ZN=32701 T=a\n", "Value out of Range"},
      {"GEOMETRY ZN=32700 CS=GRID T=CIRCLE\n1\n", "GEOMETRY ZN=32701 CS=GRID T=CIRCLE\n1\n",
       "Value out of Range"},
  };
  for (const Case &c : cases) {
    // The accepted text has to be converted first, since its output is the one that the refused
    // text must leave unchanged.
    ASSERT_TRUE(ConvertText(c.Accepted).Ok) << c.Message;
    EXPECT_EQ(Load()->Errors, Strings{}) << c.Message;
    const std::string accepted = testsupport::ReadFile("out.plt");
    Outcome refused = ConvertText(c.Refused);
    EXPECT_FALSE(refused.Ok) << c.Message;
    EXPECT_EQ(MessageOf(refused.Error), c.Message);
    // A refused conversion leaves the earlier output as it was.
    EXPECT_EQ(testsupport::ReadFile("out.plt"), accepted) << c.Message;
  }
}

TEST_F(AsciiAnnotationTest, LongPolylines) {
  // Raises the limit on the whole geometry so that the separate limit of 6000 points for a single
  // polyline is the one that takes effect.
  GlobalStyle.Limits.MaxPtsInALine = 10000;
  std::string text = "GEOMETRY T=LINE CS=GRID\n1\n6000\n6000*1\n6000*2\n";
  EXPECT_TRUE(ConvertText(text).Ok);
  text = "GEOMETRY T=LINE CS=GRID\n1\n6001\n6001*1\n6001*2\n";
  EXPECT_EQ(MessageOf(ConvertText(text).Error), "Geometry segment has invalid number of points");
}

TEST_F(AsciiAnnotationTest, RefusedRecords) {
  struct Case {
    std::string Text;
    const char *Message;
  };
  // Stops after the number of polylines: 51 is refused before any point is read.
  std::string fiftyOne = "GEOMETRY T=LINE CS=GRID\n51\n";
  // Most texts break off right after the faulty part, so the message has to come from that spot.
  // In "1 2 3 A" the first point is 1, 2 and the second has X = 3, which makes A a bad Y; in "1 2
  // A" it is a bad X. In BLOCK order 2 points need 4 values, so "1 2 3" is one short.
  const Case cases[] = {
      {"TEXT CS=GRID HU=POINT T=a\n",
       "Cannot use POINT height units for text positioned using GRID coordinates."},
      {"TEXT CS=FRAME HU=GRID T=a\n",
       "Cannot use GRID height units for text positioned using FRAME coordinates."},
      {fiftyOne, "Geometry has too many polylines.\nUse separate geometries for each polyline."},
      {"GEOMETRY T=LINE\n0\n", "Geometry has invalid number of polylines."},
      {"GEOMETRY T=LINE\n32000\n", "Bad value for Number of Polylines in Geometry"},
      {"GEOMETRY T=LINE\n1\n0\n", "Geometry segment has invalid number of points"},
      {"GEOMETRY T=LINE\n1\n2\n1 2 3 A\n", "Bad value for Y Geometry"},
      {"GEOMETRY T=LINE\n1\n2\n1 2 A\n", "Bad value for X in Geometry"},
      {"GEOMETRY T=LINE3D\n1\n1\n1 2 A\n", "Bad value for Z Geometry"},
      {"GEOMETRY T=LINE F=BLOCK\n1\n2\n1 A\n", "Bad Value"},
      {"GEOMETRY T=LINE F=BLOCK\n1\n2\n1 2 3\n",
       "Unexpected End of file.  Need to process 1 more values."},
      {"GEOMETRY X=-1 T=CIRCLE\n1\n", "Geometry origins may not be negative in frame mode."},
      {"GEOMETRY X=150 Y=3 CS=FRAME T=CIRCLE\n1\n",
       "FRAME mode Geometry is anchored outside of frame"},
      {"GEOMETRY X=1e200\n", "Value out of Range"},
      {"GEOMETRY AAN=0.5\n", "Value out of Range"},
      {"GEOMETRY Q=1\n", "Bad Identifier in Geometry header"},
      {"GEOMETRY EP=2\n", "Invalid number of ellipse points"},
      {"GEOMETRY T=SPIRAL\n",
       "Invalid geometry Type, Need LINE,RECTANGLE\n,SQUARE,ELLIPSE, CIRCLE, or LINE3D"},
      {"GEOMETRY L=WAVY\n",
       "Invalid Line Type, Need SOLID,DASHED,DASHDOT,DASHDOTDOT,LONGDASH or DOTTED"},
      {"GEOMETRY AST=ROUND\n", "Invalid Arrowhead style, Need PLAIN, FILLED, or HOLLOW"},
      {"GEOMETRY AAT 1\n", "Missing equals sign in Arrowhead assignment"},
      {"GEOMETRY DT=LONGINT\n",
       "Only allowed to use LONGINT, SHORTINT,\nBYTE and BIT data types with zone\nfield data"},
      {"GEOMETRY CS=PAPER\n", "Invalid CoordSys, Need GRID or FRAME"},
      {"GEOMETRY S=WIDE\n", "Invalid Scope, Need GLOBAL or LOCAL"},
      {"GEOMETRY MFC=1\n", "Expecting a character string"},
      {"GEOMETRY T=CIRCLE\n-A\n", "Expecting a value"},
      {"TEXT Q=1\n", "Bad Identifier in Text header"},
      {"TEXT T 1\n", "Missing Equals sign in Text Assignment"},
      {"TEXT MFC 1\n", "Missing Equals sign in Text Assingment"},
      {"TEXT HU=INCH\n", "Invalid character height units, Need GRID, FRAME, or POINT"},
      {"TEXT AN=TOP\n", "Invalid text anchor position"},
      {"TEXT BX=ROUND\n", "Invalid Box Type"},
      {"TEXT F=ARIAL\n", "Invalid Font Type"},
      {"TEXT A=400\n", "Value out of Range"},
      {"TEXT C 1\n", "Missing Equals Sign in Color Assignment"},
      {"USERREC = word\n", "Expecting a string"},
  };
  for (const Case &c : cases) {
    Outcome outcome = ConvertText(c.Text);
    EXPECT_FALSE(outcome.Ok) << c.Text;
    EXPECT_EQ(MessageOf(outcome.Error), c.Message) << c.Text;
    // No case may leave an output file. One created by an earlier case would also make the later
    // ones fail here.
    EXPECT_FALSE(FileExists("out.plt")) << c.Text;
  }
}

} // namespace
