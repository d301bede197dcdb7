/*
 * Draws through the screen driver and compares the inked pixels, the driver's dash state and brush
 * cache, or the calls it makes. A test first sets up a canvas or a recording target and then
 * chooses pen, brush or font, because the driver keeps these between calls. The dash phase is part
 * of that kept state: lines carry it on and a move resets it, so the order of calls decides what
 * is drawn.
 */
#include "GraphicsFixture.h"

namespace {

using gdi::RGB;

class ScreenDriverTest : public GraphicsTest {
protected:
  // A dashed pen (pattern 1, length 10, width 3) in black.
  void DashedPen() { MSWinSetPen(RGB(0, 0, 0), 3, LinePattern_Dashed, 10.0, 0, 0); }
};

TEST_F(ScreenDriverTest, DashPhaseRunsOnAcrossTheJointOfTwoSegments) {
  auto joined = Canvas(100, 20);
  DashedPen();
  GrMoveTo(2, 10);
  // The pattern repeats after 20 pixels, 8 and 12. This segment is 35 long and ends 15 into a
  // period, inside the second part, so a phase restarted at the joint would show up as different
  // pixels.
  GrLineTo(37, 10);
  GrLineTo(95, 10);

  auto whole = Canvas(100, 20);
  DashedPen();
  GrMoveTo(2, 10);
  GrLineTo(95, 10);

  // Two blank canvases would also be equal, so ink is required first.
  EXPECT_FALSE(InkedPixels(*whole).empty());
  EXPECT_EQ(InkedPixels(*joined), InkedPixels(*whole));
}

TEST_F(ScreenDriverTest, MoveToRestartsTheDashPhase) {
  Canvas();
  DashedPen();
  GrMoveTo(0, 10);
  // 13 pixels go past the first segment of 8, so the state has moved on. The move to the very same
  // point must still reset it.
  GrLineTo(13, 10);
  EXPECT_NE(MSWinDashState().Index, 0);
  GrMoveTo(13, 10);
  EXPECT_EQ(MSWinDashState().Index, 0);
  EXPECT_EQ(MSWinDashState().Left, MSWinDashState().Segment[0]);
}

// A line that leaves the clip box and comes back draws inside the box what
// the same line draws without clipping.
TEST_F(ScreenDriverTest, DashPhaseSurvivesLeavingAndReenteringTheClipBox) {
  auto draw = [&](bool clip) {
    auto canvas = Canvas(100, 40);
    DashedPen();
    if (clip)
      MSWinSetClipRect(0, 0, 40, 39, false);
    GrMoveTo(3, 10);
    GrLineTo(90, 10);
    // This side lies wholly outside the clip box, yet its length must advance the phase or the
    // dashes on the way back would be shifted.
    GrLineTo(90, 30);
    GrLineTo(3, 30);
    return canvas;
  };
  auto clipped = draw(true);
  auto plain = draw(false);
  // Counts ink of the unclipped drawing within the box, so that the comparison cannot pass on
  // white pixels alone.
  int inside = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x <= 40; ++x) {
      inside += plain->Pixel(x, y) != RGB(255, 255, 255);
      EXPECT_EQ(clipped->Pixel(x, y), plain->Pixel(x, y)) << x << "," << y;
    }
  EXPECT_GT(inside, 0);
  EXPECT_EQ(clipped->Pixel(60, 10), RGB(255, 255, 255));
}

TEST_F(ScreenDriverTest, DashSegmentsAreCorrectedForThePenWidth) {
  struct Case {
    int32_t Pattern;
    double Length;
    int32_t Width;
    bool Patterned;
    std::vector<int32_t> Segments;
    double Period;
  };
  // The correction moves width - 1 from one part to the other: a dash of 10 at width 3 becomes 8
  // and 12. The sum stays the period, even where a wide pen makes a part negative, as -19 + 29 =
  // 10. A pattern too short to show gives a plain pen.
  const Case cases[] = {
      {LinePattern_DashDot, 1.0, 1, false, {}, 0.0},
      {LinePattern_Dotted, 40.0, 30, true, {-19, 29}, 10.0},
      {LinePattern_Dashed, 10.0, 3, true, {8, 12}, 20.0},
  };
  Canvas();
  for (const Case &c : cases) {
    MSWinSetPen(RGB(0, 0, 0), c.Width, c.Pattern, c.Length, 0, 0);
    const DashState_s &d = MSWinDashState();
    EXPECT_EQ(d.Patterned, c.Patterned) << c.Pattern;
    if (!c.Patterned)
      continue;
    EXPECT_EQ(std::vector<int32_t>(d.Segment.begin(), d.Segment.begin() + d.Count), c.Segments);
    EXPECT_EQ(d.Period, c.Period);
  }
}

TEST_F(ScreenDriverTest, SolidLineIncludesItsEndPixel) {
  auto canvas = Canvas(20, 20);
  MSWinSetPen(RGB(0, 0, 0), 1, 0, 0.0, 0, 0);
  GrMoveTo(2, 5);
  GrLineTo(6, 5);
  // GDI's own LineTo stops before the end point, so the pixel at 6 has to come from the driver.
  EXPECT_EQ(InkedPixels(*canvas), (std::vector<std::string>{"2,5", "3,5", "4,5", "5,5", "6,5"}));
}

TEST_F(ScreenDriverTest, FilledRectangleCoversTheSamePixelsWithAndWithoutOutline) {
  auto withOutline = Canvas(40, 40);
  GrDrawRectangle(10, 10, 20, 20, true, Basic(Red_C), true, Basic(Red_C), false);
  auto fillOnly = Canvas(40, 40);
  GrDrawRectangle(10, 10, 20, 20, false, Basic(Red_C), true, Basic(Red_C), false);
  // Both corners are included: 10 to 20 is 11 pixels, and 11 x 11 = 121.
  EXPECT_EQ(InkedPixels(*withOutline).size(), 121u);
  EXPECT_EQ(InkedPixels(*withOutline), InkedPixels(*fillOnly));
}

TEST_F(ScreenDriverTest, NinthBrushColourEvictsTheOldestEvenWhenJustUsed) {
  auto canvas = Canvas(20, 20, true);
  for (int i = 1; i <= 8; ++i)
    MSWinSetBrush(RGB(i, 0, 0), 0);
  MSWinSetBrush(RGB(1, 0, 0), 0); // a hit: the slot keeps its age
  // Eight colours fill the cache. The ninth takes the place of colour 1, the first one in; a cache
  // ordered by last use would have dropped colour 2.
  MSWinSetBrush(RGB(9, 0, 0), 0);
  auto colours = MSWinBrushCacheColors();
  EXPECT_EQ(std::count(colours.begin(), colours.end(), RGB(1, 0, 0)), 0);
  EXPECT_EQ(std::count(colours.begin(), colours.end(), RGB(9, 0, 0)), 1);
  // The evicted brush was selected in both contexts; filling still works.
  MSWinRectangle(2, 2, 5, 5, false, NoDeviceColor, true, RGB(9, 0, 0));
  EXPECT_EQ(canvas->Pixel(3, 3), RGB(9, 0, 0));
}

TEST_F(ScreenDriverTest, SpacesAreNeverDrawnAsCharacters) {
  auto log = RecordingTarget();
  MSWinSetFont(12, Font_Helvetica, 0, RGB(0, 0, 0));
  // Choosing the font makes calls of its own, which must not count as text output.
  log->Clear();
  MSWinTextOutChar(5, 20, 32);
  MSWinTextOutChar(5, 20, 160);
  EXPECT_TRUE(log->Calls.empty());
  // A visible character proves that the log does record text, so the empty log above means
  // something.
  MSWinTextOutChar(5, 20, 'A');
  ASSERT_EQ(log->Calls.size(), 1u);
  EXPECT_EQ(log->Calls[0].Name, "TextOut");
}

TEST_F(ScreenDriverTest, MathFontUsesTheSymbolFace) {
  auto log = RecordingTarget();
  MSWinSetFont(12, Font_Math, 0, RGB(0, 0, 0));
  std::string fontLine;
  // The last font call wins, as that is the font left selected.
  for (const auto &call : log->Calls)
    if (call.Kind == "font")
      fontLine = call.Text;
  EXPECT_EQ(fontLine, "Symbol");
}

} // namespace
