// The HP-GL, HP-GL/2 and LaserGraphics drivers: device offsets, pen
// selection, shadings, shapes and the LaserGraphics operand forms.
#include "engine/graphics/PlotterDriver.h"

#include "GraphicsFixture.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Runs a driver against a stream in memory, so that a case can compare the exact commands. A case
// fills in Job first, calls Open once, and then alternates driver calls with Take, which discards
// the start-up text where it does not matter.
class PlotterTest : public GraphicsTest {
protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    // The factory pens: pen n for basic colour n, 7 for the multicolour pen.
    for (int32_t i = 0; i < NumPlotterPenMapEntries; i++)
      Job.PenMap[i] = static_cast<int16_t>(i < 16 ? i + 1 : 30 + i);
    // Has to follow the loop, which fills this entry as well.
    Job.PenMap[MultiColorLinePen] = 7;
    Job.FloodMap[0] = 0.0;
    Job.FloodMap[7] = 1.0;
    // The job's device transform: the identity, so tests give device units.
    PrintScaleX = 1;
    PrintScaleY = -1;
  }
  void TearDown() override {
    Close();
    GraphicsTest::TearDown();
  }
  PlotterDriver &Open(int32_t Driver) {
    Job.Driver = Driver;
    File = open_memstream(&Buffer, &Size);
    Driver_.emplace(File, Job);
    return *Driver_;
  }
  // What was written since the last call.
  std::string Take() {
    // open_memstream brings Buffer and Size up to date only on a flush or close, and Buffer may
    // move as it grows, so both are read after the flush.
    std::fflush(File);
    std::string all(Buffer, Size);
    std::string part = all.substr(Seen);
    Seen = all.size();
    return part;
  }
  void Close() {
    // The driver goes while its stream is still open, and the stream is closed before its buffer
    // is freed, because fclose still writes to both. A case that never called Open passes through
    // with null pointers.
    Driver_.reset();
    if (File)
      std::fclose(File);
    File = nullptr;
    std::free(Buffer);
    Buffer = nullptr;
    Seen = 0;
  }
  ColorIndex_t Basic(int32_t Offset) { return static_cast<ColorIndex_t>(BasicColorBase + Offset); }
  // Points are given in device units: a y of 0.6 enters the layer's buffer as -0.6, and the print
  // scale of -1 turns it back when PrintPolygon ends the polygon.
  void Polygon(std::initializer_list<std::pair<double, double>> Points) {
    GrBeginPolygon();
    for (auto [x, y] : Points)
      GrAddPolygonPoint(x, -y); // the transform negates y
  }

  PlotterJob_s Job;
  FILE *File = nullptr;
  char *Buffer = nullptr;
  size_t Size = 0;
  size_t Seen = 0;
  std::optional<PlotterDriver> Driver_;
};

TEST_F(PlotterTest, HpglLetterPortraitMoveAddsTheOffsetsAndRunsOnIntoTheNextCommand) {
  Job.PaperSize = Paper_Letter;
  Job.Portrait = true;
  PlotterDriver &d = Open(PrintDriver_HPGL);
  ASSERT_TRUE(d.BeginJob());
  EXPECT_EQ(Take(), "IN;PS10RO90IPIW;");
  d.MoveTo(1000, 2000);
  d.LineTo(1000.6, -3.6);
  // The offsets here are -581 and -382: 1000 becomes 419 and 2000 becomes 1618, while 1000.6 ends
  // as 420 and -3.6 as -386.
  EXPECT_EQ(Take(), "PUPA419 1618PDPA420 -386");
}

TEST_F(PlotterTest, HpglStartAndEndFollowPaperOrientationAndLargePaper) {
  Job.PaperSize = Paper_A3;
  Job.Portrait = false;
  char setup[] = "^27E";
  Job.SetupString = setup;
  Job.MopupString = "$e";
  PlotterDriver &d = Open(PrintDriver_HPGL);
  ASSERT_TRUE(d.BeginJob());
  d.SetPenSpeed(28);
  d.MoveTo(10, 20); // no offsets on A3
  ASSERT_TRUE(d.EndJob());
  // Both ^27 in the setup string and $e in the mopup string come out as the escape byte. The
  // literal is split after \x1b because the E that follows would otherwise be read as a further
  // hex digit.
  EXPECT_EQ(Take(), "\x1b"
                    "EIN;PS0RO0IPIW;VS28PUPA10 20SP0;PG;\x1b");
}

TEST_F(PlotterTest, HpglSelectsEachPenOnceAndAShadeOutsideThePenMapUsesTheMulticolourPen) {
  PlotterDriver &d = Open(PrintDriver_HPGL);
  ASSERT_TRUE(d.BeginJob());
  Take();
  d.SetColor(Basic(Red_C), Red_C, 0, false);
  d.SetColor(Basic(Red_C), Red_C, 0, false);
  d.SetColor(Basic(Blue_C), Blue_C, 0, false);
  // The offset is negative here and 99 in the next call; both lead to pen 7, so the second one
  // writes nothing, and neither does NoColor_C.
  d.SetColor(3, 3 - BasicColorBase, 0, false); // a colour-map shade
  d.SetColor(Basic(Blue_C), 99, 0, false);
  d.SetColor(NoColor_C, 0, 0, false);
  EXPECT_EQ(Take(), "PUSP2;PUSP4;PUSP7;");
}

TEST_F(PlotterTest, HpglPolygonsAreOutlinesOnly) {
  Job.PaperSize = Paper_A3;
  PlotterDriver &d = Open(PrintDriver_HPGL);
  ASSERT_TRUE(d.BeginJob());
  Take();
  Polygon({{0, 0}, {10.4, 0.6}, {20.6, 10.2}, {0, 0}});
  PrintPolygon(d, true, Basic(Red_C), false, Basic(Black_C));
  EXPECT_EQ(Take(), "");
  // The buffer still holds the points of the first call. Colour 2 is a colour-map shade, hence pen
  // 7. Rounding positions instead of steps would make the second step 11 9 rather than 10 10.
  PrintPolygon(d, true, Basic(Red_C), true, 2);
  // Every step rounds by itself: 10.4 and 10.2 each round down.
  EXPECT_EQ(Take(), "PUSP7;PUPA0 0PDPR10 1 10 10 -21 -10");
}

TEST_F(PlotterTest, HpglCircleFilledAndOutlinedWritesOnlyTheFilledWedge) {
  Job.PaperSize = Paper_A3;
  PlotterDriver &d = Open(PrintDriver_HPGL);
  ASSERT_TRUE(d.BeginJob());
  Take();
  d.Ellipse(100, 200, 50, 50, 0, 36, true, Basic(Black_C), true, Basic(Red_C), false, false);
  EXPECT_EQ(Take(), "PUSP2;PUPA100 200FT2WG50 0 360 10;");
  // The start angle is in degrees and the sweep in tens of degrees: 90 puts the pen at 100, 200 +
  // 50 = 250, the centre lies 0 -50 from there, and 36 becomes 360.
  d.Ellipse(100, 200, 50, 50, 90, 36, true, Basic(Black_C), false, Basic(Red_C), false, false);
  EXPECT_EQ(Take(), "PUSP1;PUPA100 250PDAR0 -50 360 10;PU;");
}

TEST_F(PlotterTest, HpglLinePatternsScaleByPaper) {
  Job.PaperSize = Paper_A3;
  PlotterDriver &d = Open(PrintDriver_HPGL);
  ASSERT_TRUE(d.BeginJob());
  Take();
  d.SetLineStyle(1, LinePattern_Dashed, 100, 0, 0);
  // Repeating the style in force writes nothing.
  d.SetLineStyle(1, LinePattern_Dashed, 100, 0, 0);
  d.SetLineStyle(1, LinePattern_Dotted, 100, 0, 0);
  d.SetLineStyle(1, LinePattern_Solid, 100, 0, 0);
  EXPECT_EQ(Take(), "LT2   1.250LT1   0.156LT;");
}

TEST_F(PlotterTest, Hpgl2MonochromeWritesPenOneAndShadings) {
  Job.PaperSize = Paper_A3;
  // The shading is what remains to 100 percent: 0.25 gives 75, and black, left unset, gives 100.
  Job.LineMap[Red_C] = 0.25;
  PlotterDriver &d = Open(PrintDriver_HPGL2);
  ASSERT_TRUE(d.BeginJob());
  EXPECT_EQ(Take(), "IN;SC0,1,0,1,2;TR0IPIW;LT2,1,1;LT\nPUSP1");
  d.SetColor(Basic(Red_C), Red_C, 0, false);
  d.SetColor(Basic(Black_C), Black_C, 1, false);
  d.SetStrokeTextColor(Red_C, Basic(Red_C));
  EXPECT_EQ(Take(), "SV1,75;SV1,100;SV1,75;");
}

TEST_F(PlotterTest, Hpgl2ColourPaletteDefinesThePensAndSelectsByIndex) {
  Job.Palette = Palette_Color;
  Job.Portrait = false;
  PlotterDriver &d = Open(PrintDriver_HPGL2);
  ASSERT_TRUE(d.BeginJob());
  const std::string start = Take();
  const std::string head =
      "IN;SC0,1,0,1,2;TR0RO90IPIW;LT2,1,1;LT\nNP" + std::to_string(BasicColorBase + 19) + "\nPC0,";
  EXPECT_EQ(start.rfind(head, 0), 0u);
  // Pens are numbered by table index from 0, so a count of base + 19 ends at base + 18. Selection
  // uses that index directly and not PenMap.
  const std::string last = "PC" + std::to_string(BasicColorBase + 18) + ",";
  EXPECT_NE(start.find(last), std::string::npos);
  EXPECT_EQ(start.find("PC" + std::to_string(BasicColorBase + 19) + ","), std::string::npos);
  d.SetColor(Basic(Red_C), Red_C, 0, false);
  EXPECT_EQ(Take(), "PUSP" + std::to_string(BasicColorBase + Red_C) + ";");
}

TEST_F(PlotterTest, Hpgl2FilledPolygonLeavesOutItsClosingVertexAndFillsInPolygonMode) {
  Job.PaperSize = Paper_A3;
  PlotterDriver &d = Open(PrintDriver_HPGL2);
  ASSERT_TRUE(d.BeginJob());
  Take();
  Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 0}});
  PrintPolygon(d, true, Basic(White_C), true, Basic(Black_C));
  EXPECT_EQ(Take(), "PUPA0 0\nPMPDPR10 0 0 10PM2FT10,0FPEP");
  // Without a fill there is no polygon mode to close the shape, so the last step, -10 -10, is
  // written out.
  PrintPolygon(d, false, Basic(White_C), true, Basic(Black_C));
  EXPECT_EQ(Take(), "SV1,100;PUPA0 0\nPDPR10 0 0 10 -10 -10");
}

TEST_F(PlotterTest, Hpgl2RectangleFillsShadesThenOutlines) {
  Job.PaperSize = Paper_A3;
  Job.Precision = 1;
  PlotterDriver &d = Open(PrintDriver_HPGL2);
  ASSERT_TRUE(d.BeginJob());
  Take();
  d.Rectangle(10, 20, 30, 40, true, Basic(Black_C), true, Basic(White_C), false, false);
  // RA takes the far corner itself, ER its distance from the first corner: 30 - 10 and 40 - 20.
  // The outline comes last and so lies over the fill.
  EXPECT_EQ(Take(), "PUPA10.0 20.0\nFT10,0RA30.0 40.0SV1,100;ER20.0 20.0");
}

TEST_F(PlotterTest, LaserGraphicsRectangleWritesCornersAndColourSuffix) {
  PlotterDriver &d = Open(PrintDriver_LaserGraphics);
  ASSERT_TRUE(d.BeginJob());
  EXPECT_EQ(Take(), "!ELL !RESET C: 0 0 0\n!DEF M:\"T\" \"!TXT T:\"\n!DEF M:\"L\" \"!LIN V:\"\n"
                    "!DEF M:\"P\" \"!POL V:\"\n!DEF M:\"W\" \"!WIN X: X !VIE V: X\"\n");
  // A full 255 makes the percentage exact: C:100,0,0.
  SetLookUpTables(BasicColorBase + Red_C, 255, 0, 0);
  d.Rectangle(10, 20, 30, 40, true, Basic(Black_C), true, Basic(Red_C), false, false);
  EXPECT_EQ(Take(), "P 10 20 10 40 30 40 30 20 C:100,0,0  EC:0,0,0 \n");
  d.Rectangle(10, 20, 30, 40, true, Basic(Black_C), false, Basic(Red_C), false, false);
  EXPECT_EQ(Take(), "L 10 20 10 40 30 40 30 20 C:0,0,0 \n");
  ASSERT_TRUE(d.EndJob());
  EXPECT_EQ(Take(), "!PRI !DLL\n");
}

TEST_F(PlotterTest, LaserGraphicsLinesTextAndClip) {
  Job.Transparent = false;
  Job.BackgroundColor = White_C;
  PlotterDriver &d = Open(PrintDriver_LaserGraphics);
  ASSERT_TRUE(d.BeginJob());
  EXPECT_EQ(Take().rfind("!ELL !RESET C: 100,100,100 \n", 0), 0u);
  d.MoveTo(1, 2);
  d.LineTo(3, 4);
  d.LineRel(1, 1);
  d.SetFont(true, 0, Basic(Black_C), Font_Times, 100);
  d.MoveTo(5.6, 7.2);
  // The angle arrives in radians and is written in tenths of a degree, so a quarter turn is 900.
  d.DrawChar('A', 1.5707963267948966);
  // The window is written as both x values, then both y values: 1 3 2 4. The identical second call
  // adds nothing.
  d.SetClipRect(1, 2, 3, 4);
  d.SetClipRect(1, 2, 3, 4);
  EXPECT_EQ(Take(), "L 1 2 3 4\nL 3 4 4 5\n!DEF M: \"!TXT\" \"P:4 F:10 HT:110 C:0,0,0 \"\n"
                    "T \"A\" O:6,7 D:900 R:900\n!DEF M:\"X\" \"1 3 2 4\" W\n");
}

} // namespace
