#include "GraphicsFixture.h"
#include "MessageRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using gdi::RGB;

class GraphicsLayerTest : public GraphicsTest {};

TEST_F(GraphicsLayerTest, TwoPointPolygonFilledRedDrawsARedLine) {
  auto canvas = Canvas(40, 40);
  GrBeginPolygon();
  GrAddPolygonPoint(10, 10);
  GrAddPolygonPoint(30, 10);
  GrEndPolygon(true, Basic(Red_C), false, Basic(Black_C), false);
  EXPECT_EQ(canvas->Pixel(20, 10), RGB(210, 0, 0));
  EXPECT_EQ(InkedPixels(*canvas).size(), 20u); // a polyline leaves out its end pixel
}

TEST_F(GraphicsLayerTest, RepeatedVerticesAreKeptOnce) {
  Canvas();
  GrBeginPolygon();
  for (auto [x, y] : {std::pair{1.0, 1.0},
                      {1.0, 1.0},
                      {5.0, 1.0},
                      {5.0, 1.0},
                      {5.0, 1.0},
                      {5.0, 5.0},
                      {1.0, 1.0}})
    GrAddPolygonPoint(x, y);
  EXPECT_EQ(GrPolygonPointCount(), 4);
  double x, y;
  EXPECT_TRUE(GrGetPolygonPoint(3, &x, &y));
  EXPECT_EQ(x, 1.0);
  EXPECT_FALSE(GrGetPolygonPoint(4, &x, &y));
}

TEST_F(GraphicsLayerTest, PolygonsThatDrawNothing) {
  auto log = RecordingTarget();
  GrBeginPolygon();
  GrAddPolygonPoint(1, 1);
  GrEndPolygon(true, Basic(Red_C), true, Basic(Red_C), false);
  GrAddPolygonPoint(9, 9);
  GrEndPolygon(false, Basic(Red_C), false, Basic(Red_C), false);
  EXPECT_TRUE(log->Calls.empty());
}

TEST_F(GraphicsLayerTest, PolygonBeyondItsCapacityDropsPointsWithOneReport) {
  MessageRecorder boxes;
  Canvas();
  PolylineScratchSize = 3;
  GrBeginPolygon();
  for (int i = 0; i < 6; ++i)
    GrAddPolygonPoint(i, i * i);
  EXPECT_EQ(GrPolygonPointCount(), 3);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "Polygon has more than 3 points; the extra points are dropped."});
}

// A tiny ellipse is one pixel; one far off the canvas leaves it blank; one
// centred far away whose edge reaches in is drawn there (as its polygon,
// clipped as a shape); one not a number draws nothing.
TEST_F(GraphicsLayerTest, TinyEllipseIsOnePixelAndFarEllipseOnlyWhereItReaches) {
  auto canvas = Canvas(60, 60);
  GrDrawEllipse(30.4, 30.2, 0.7, 0.5, 0, 36, false, Basic(Black_C), true, Basic(Red_C), false);
  EXPECT_EQ(InkedPixels(*canvas), std::vector<std::string>{"30,30"});
  EXPECT_EQ(canvas->Pixel(30, 30), RGB(210, 0, 0));

  auto off = Canvas(60, 60);
  GrDrawEllipse(31990, 30, 20, 20, 0, 36, true, Basic(Black_C), true, Basic(Red_C), false);
  EXPECT_TRUE(InkedPixels(*off).empty());

  // Its rightmost point (angle 0) at x 40, its neighbours (ten degrees
  // round) far above and below: two lines from there, steep.
  auto reaching = Canvas(60, 60);
  GetGraphicsFrameServices().SetDeviceSize(60, 60);
  GrDrawEllipse(-1e15, 30, 1e15 + 40, 1e15, 0, 36, true, Basic(Black_C), false, Basic(Red_C),
                false);
  const std::vector<std::string> inked = InkedPixels(*reaching);
  EXPECT_NE(std::find(inked.begin(), inked.end(), "40,30"), inked.end());
  for (const std::string &p : inked)
    EXPECT_GE(std::atoi(p.c_str()), 29) << p;

  auto log = RecordingTarget();
  GrDrawEllipse(NAN, 30, 20, 20, 0, 36, true, Basic(Black_C), true, Basic(Red_C), false);
  EXPECT_TRUE(log->Calls.empty());
}

TEST_F(GraphicsLayerTest, EllipseOutlineClosesOnItsStart) {
  auto canvas = Canvas(60, 60);
  GrDrawEllipse(30, 30, 10, 5, 0, 36, true, Basic(Black_C), false, Basic(Red_C), false);
  EXPECT_EQ(canvas->Pixel(40, 30), RGB(0, 0, 0));
  EXPECT_EQ(canvas->Pixel(30, 25), RGB(0, 0, 0));
  EXPECT_EQ(canvas->Pixel(30, 30), RGB(255, 255, 255));
}

TEST_F(GraphicsLayerTest, SuspendedInterfaceDrawsNothingButMovesTheCurrentPoint) {
  auto log = RecordingTarget();
  InstallGraphicsInterfaceServices({[] { return true; }, nullptr, nullptr});
  GrMoveTo(1, 2);
  GrLineTo(7, 8);
  EXPECT_TRUE(log->Calls.empty());
  EXPECT_EQ(CurrentPointX, 7.0);
  EXPECT_EQ(CurrentPointY, 8.0);
}

TEST_F(GraphicsLayerTest, PenModeOneIsRecordedButChangesNoRasterOperation) {
  auto log = RecordingTarget();
  GrSetPenMode(2);
  EXPECT_TRUE(XORFlag);
  GrSetPenMode(1);
  EXPECT_FALSE(XORFlag);
  EXPECT_EQ(GrAttributes.PenMode, 1);
  EXPECT_EQ(log->Lines(), std::vector<std::string>{"SetROP2 6"});
}

TEST_F(GraphicsLayerTest, RestoringCopyAttributesInsideXorDrawingTurnsTheDeviceBackToCopy) {
  auto log = RecordingTarget();
  SaveGraphicsAttributes();
  GrSetPenMode(2);
  RestoreGraphicsAttributes();
  EXPECT_FALSE(XORFlag);
  EXPECT_EQ(GrAttributes.PenMode, 0);
  ASSERT_FALSE(log->Lines().empty());
  EXPECT_EQ(log->Lines().back(), "SetROP2 13") << "the device copies again";
}

TEST_F(GraphicsLayerTest, PrintPathMapsThroughThePrintTransform) {
  RecordingPrintDriver printer;
  SetPrintDriver(&printer);
  PrintFlag = true;
  PrintScaleX = 2.0;
  PrintOffsetX = 1.0;
  PrintScaleY = -1.0;
  PrintOffsetY = 10.0;
  GrMoveTo(1, 2);
  GrLineTo(3, 4);
  GrSetClipRect(0, 0, 5, 5, false);
  EXPECT_EQ(printer.Calls,
            (std::vector<std::string>{"MoveTo 3 8", "LineTo 7 6", "SetClipRect 1 5 11 10"}));
}

// Greek and Math share one stroke font: Greek in its lower half, Math in
// its upper half, so a Math character never draws a Greek one.
TEST(StrokeEntries, CodesMapToTheirHalfOfTheStrokeFont) {
  struct Case {
    int32_t Font, Code, Slot, Entry;
  } cases[] = {
      {Font_Helvetica, 'A', 0, 33}, {Font_Helvetica, 160, 0, 96},   {Font_Helvetica, 255, 0, 191},
      {Font_Greek, ' ', 1, 0},      {Font_Greek, 'a', 1, 65},       {Font_Greek, 127, 1, 95},
      {Font_Math, ' ', 1, 96},      {Font_Math, 'a', 1, 161},       {Font_Math, 127, 1, 191},
      {Font_Math, 160, 1, 0},       {Font_CourierBold, '0', 5, 16}, {Font_UserDefined, '!', 2, 1},
  };
  for (const Case &c : cases) {
    GlyphMetrics_s m = StandardGlyphMetrics({static_cast<uint16_t>(c.Code), c.Font, Script_Normal});
    EXPECT_EQ(m.Slot, c.Slot) << c.Font << " " << c.Code;
    EXPECT_EQ(m.Entry, c.Entry) << c.Font << " " << c.Code;
  }
}

// Stroke codes: x code 128 or less draws (step c - 64), above 128 moves
// (step c - 192); an entry without strokes falls back to entry 0 of font 0.
TEST_F(GraphicsLayerTest, StrokeCharactersDecodeTheirSteps) {
  auto log = RecordingTarget();
  StrokeFont_s &font = StrokeFonts[3];
  font.XCode = {64 + 4, 192 + 1, 64 - 4};
  font.YCode = {64, 192 + 2, 64};
  font.Entry[33] = {3, 10, 0};
  StrokeFonts[0].XCode = {64 + 1};
  StrokeFonts[0].YCode = {64 + 1};
  StrokeFonts[0].Entry[0] = {1, 5, 0};
  MSWinSetPen(RGB(0, 0, 0), 2, 0, 0.0, 0, 0);
  log->Clear();
  GrDrawStrokeChar(3, 33, 2.0, 10.0, 20.0, 1.0, 0.0, false);
  GrDrawStrokeChar(3, 34, 1.0, 10.0, 20.0, 1.0, 0.0, false);
  EXPECT_EQ(log->Lines(),
            (std::vector<std::string>{"MoveToEx 10 20", "MoveToEx 10 20", "LineTo 18 20",
                                      "MoveToEx 20 16", "MoveToEx 20 16", "LineTo 12 16",
                                      "MoveToEx 10 20", "MoveToEx 10 20", "LineTo 11 19"}));
}

// ---- Text ------------------------------------------------------------------------------

// Text through the print path: device-font characters whose positions the
// recording driver keeps. Every glyph advances 10 font units; the stroke
// font is 10 units high, the text 1 unit, so each glyph advances 1.
class GraphicsTextTest : public GraphicsTest {
protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    StrokeFontHeight = 10;
    for (auto &font : StrokeFonts)
      for (auto &entry : font.Entry)
        entry.AdvanceWidth = 10;
    SetPrintDriver(&Printer);
    PrintFlag = true;
  }

  // Draws Glyphs (hand-made, without the terminating entry) at (6, 5).
  void Draw(std::vector<TextGlyph_s> Glyphs, int32_t Anchor = TextAnchor_Left,
            ColorIndex_t Color = 0) {
    Glyphs.push_back({0, 0, 0});
    GraphicsFrameServices_s services;
    services.ExpandTextToGlyphs = [Glyphs](const char *, const GrTextShape_s &,
                                           TextGlyphList *out) {
      *out = Glyphs;
      return true;
    };
    InstallGraphicsFrameServices(services);
    double x = 6.0, y = 5.0;
    GrDrawText("text", {Font_Helvetica, 1.0}, 0.0, Color, nullptr, false, Anchor, 1.0, 22, &x, &y,
               false, false);
  }

  static TextGlyph_s G(char C, int32_t Script = Script_Normal) {
    return {static_cast<uint16_t>(C), Font_Helvetica, Script};
  }

  RecordingPrintDriver Printer;
};

// Every glyph's stroke advance, in device units.
constexpr double Advance = 1.0;

TEST_F(GraphicsTextTest, SuperAndSubscriptsMoveTheNextCharacter) {
  Draw({G('1'), G('2', Script_Super), G('3'), G('4', Script_Sub), G('5')});
  ASSERT_EQ(Printer.Chars.size(), 5u);
  const double ys[] = {5.0, 4.5, 5.0, 5.3, 5.0};
  for (size_t i = 0; i < 5; ++i)
    EXPECT_NEAR(Printer.Chars[i].Y, ys[i], 1e-12) << i;
  EXPECT_NEAR(Printer.Chars[1].X, 6.0 + Advance, 1e-12);
}

TEST_F(GraphicsTextTest, SubscriptThenSuperscriptStack) {
  Draw({G('7'), G('1', Script_Sub), G('2', Script_Super), G('8')});
  ASSERT_EQ(Printer.Chars.size(), 4u);
  EXPECT_NEAR(Printer.Chars[1].X, Printer.Chars[2].X, 1e-12);
  EXPECT_NEAR(Printer.Chars[1].Y, 5.3, 1e-12);
  EXPECT_NEAR(Printer.Chars[2].Y, 4.5, 1e-12);
}

TEST_F(GraphicsTextTest, RightAnchoredLinesEndAtTheSameX) {
  Draw({G('1'), G('2'), {10, 0, 0}, G('3'), G('4'), G('5'), G('6'), {10, 0, 0}, G('7')},
       TextAnchor_Right);
  ASSERT_EQ(Printer.Chars.size(), 7u);
  // The last character of each line, plus its advance.
  const size_t lastOfLine[] = {1, 5, 6};
  for (size_t i : lastOfLine)
    EXPECT_NEAR(Printer.Chars[i].X + Advance, 6.0, 1e-12) << i;
  EXPECT_NEAR(Printer.Chars[0].Y, 3.0, 1e-12);
  EXPECT_NEAR(Printer.Chars[6].Y, 5.0, 1e-12);
}

// Characters of a device font follow one another at the stroke font's
// advances (l narrow, m wide here), whatever the device font's own widths,
// so that a text fills the box measured from those advances; a centred
// line is centred for that width.
TEST_F(GraphicsTextTest, DeviceFontCharactersStepByTheStrokeWidths) {
  StrokeFonts[0].Entry['l' - 32].AdvanceWidth = 4;
  StrokeFonts[0].Entry['m' - 32].AdvanceWidth = 25;
  const double l = 0.4, m = 2.5;
  Draw({G('l'), G('m'), G('l')});
  ASSERT_EQ(Printer.Chars.size(), 3u);
  EXPECT_NEAR(Printer.Chars[1].X, 6.0 + l, 1e-12);
  EXPECT_NEAR(Printer.Chars[2].X, 6.0 + l + m, 1e-12);
  Printer.Chars.clear();
  Draw({G('m'), G('l'), G('m')}, TextAnchor_Center);
  ASSERT_EQ(Printer.Chars.size(), 3u);
  EXPECT_NEAR(Printer.Chars[0].X, 6.0 - (l + 2 * m) / 2, 1e-12);
  EXPECT_NEAR(Printer.Chars[2].X, 6.0 - (l + 2 * m) / 2 + m + l, 1e-12);
}

TEST_F(GraphicsTextTest, TextsThatAreNotDrawn) {
  Draw({G('a')}, TextAnchor_Left, NoColor_C);
  double x = 2.0, y = 5.0;
  GrDrawText("big", {Font_Helvetica, 2000.0 * PixelsPerCmY}, 0.0, 0, nullptr, false, 0, 1.0, 22, &x,
             &y, false, false);
  EXPECT_TRUE(Printer.Calls.empty());
}

} // namespace
