// Pixel-exact tests of the raster back end on small surfaces: the pixel rules
// of lines, rectangles, polygons, ellipses and clipping, the raster
// operations (NOT undoing itself, the two-pass pattern fill), pattern and
// hatch brushes, styled pens, and the block transfers.
#include "GdiTestSupport.h"

#include <functional>
#include <string>
#include <vector>

using namespace gditest;

namespace {

// Draws through GDI calls on tiny canvases and compares the surface with text pictures, in which
// '#' is black and '.' is white, or with colours worked out pixel by pixel. Tests make their own
// canvases, so pens, brushes, raster modes and clipping set in one do not reach the next. Where
// one canvas is used for several drawings, its surface is refilled directly or the next expected
// picture builds on the last. Brush tests take both the pattern bitmap and the expected colours
// from one shared bit table. A created object that has been selected is replaced in the device
// context before it is deleted.
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Green = RGB(0, 255, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Grey = RGB(192, 192, 192);

// Paints a few colours so that inversion and masking have something to show.
void PaintBackdrop(Canvas &C) {
  // Blue switches between 40 and 200 with the parity of X + Y, so a pixel always differs from its
  // direct neighbours. A copy that is off by one column or row therefore cannot match by chance.
  for (int Y = 0; Y < C.Pixels->Height(); ++Y)
    for (int X = 0; X < C.Pixels->Width(); ++X)
      C.Pixels->SetPixel(X, Y, RGB(X * 20, Y * 30, (X + Y) % 2 ? 200 : 40));
}

// The pixel left out depends on the direction: from (4,2) to (0,2) paints columns 4 down to 1 and
// leaves column 0. A line that ends where it starts paints nothing.
TEST(GdiLines, LeaveOutTheirEndPixel) {
  struct Case {
    POINT From, To;
    std::string Expected;
  } Cases[] = {
      {{0, 0}, {4, 0}, Rows({"####..", "......", "......", "......"})},
      {{0, 0}, {0, 3}, Rows({"#.....", "#.....", "#.....", "......"})},
      {{0, 0}, {3, 3}, Rows({"#.....", ".#....", "..#...", "......"})},
      {{4, 2}, {0, 2}, Rows({"......", "......", ".####.", "......"})},
      {{5, 3}, {5, 0}, Rows({"......", ".....#", ".....#", ".....#"})},
      {{2, 2}, {2, 2}, Rows({"......", "......", "......", "......"})},
  };
  for (const Case &T : Cases) {
    Canvas C(6, 4);
    MoveToEx(C.Dc, T.From.x, T.From.y, nullptr);
    EXPECT_TRUE(LineTo(C.Dc, T.To.x, T.To.y));
    EXPECT_EQ(Picture(*C.Pixels), T.Expected)
        << "(" << T.From.x << "," << T.From.y << ") to (" << T.To.x << "," << T.To.y << ")";
  }
}

// Each LineTo starts at the current position, which the previous one left at its end point, and so
// paints the corner that was skipped. Nothing follows the last segment, so (0,3) stays white.
TEST(GdiLines, APolylineCoversEveryCornerButTheLastPoint) {
  Canvas C(5, 5);
  MoveToEx(C.Dc, 0, 0, nullptr);
  LineTo(C.Dc, 3, 0);
  LineTo(C.Dc, 3, 3);
  LineTo(C.Dc, 0, 3);
  EXPECT_EQ(Picture(*C.Pixels), Rows({"####.", "...#.", "...#.", ".###.", "....."}));
}

// Segments may cross a pixel more than once within a pass, but the second pass repeats the same
// inversions. The total per pixel is therefore even and the colour returns, whatever the overlap
// at corners or under the wide pen.
TEST(GdiLines, DrawnTwiceInNotModeLeaveTheSurfaceAsItWas) {
  Canvas C(20, 12);
  PaintBackdrop(C);
  // A copy of the pixels, not a view, so it still holds the backdrop after drawing. Both widths
  // compare with it, since the first must restore the surface before the second starts.
  const std::vector<COLORREF> Before = C.Pixels->Pixels();
  SetROP2(C.Dc, R2_NOT);
  for (int Width : {1, 4}) {
    ScopedPen Pen(C.Dc, PS_SOLID, Width, Red);
    for (int Pass = 0; Pass < 2; ++Pass) {
      // A closed path whose segments share their corner pixels.
      MoveToEx(C.Dc, 1, 1, nullptr);
      LineTo(C.Dc, 17, 9);
      LineTo(C.Dc, 3, 10);
      LineTo(C.Dc, 1, 1);
      // Without this check, a line that drew nothing at all would also leave the surface unchanged
      // and pass.
      if (Pass == 0) {
        EXPECT_NE(C.Pixels->Pixels(), Before) << "width " << Width;
      }
    }
    EXPECT_EQ(C.Pixels->Pixels(), Before) << "width " << Width;
  }
}

// The dotted pen runs three pixels on and three off. Of the columns 0 to 12 that the line covers,
// 0-2, 6-8 and 12 are ink and 3-5 and 9-11 are gaps; column 13 is the end point and stays white in
// both modes.
TEST(GdiLines, StyledPensDashAndFillTheGapsOnlyWhenOpaque) {
  for (int Mode : {OPAQUE, TRANSPARENT}) {
    Canvas C(14, 1);
    ScopedPen Pen(C.Dc, PS_DOT, 1, RGB(0, 0, 0));
    SetBkColor(C.Dc, Red);
    SetBkMode(C.Dc, Mode);
    MoveToEx(C.Dc, 0, 0, nullptr);
    LineTo(C.Dc, 13, 0);
    EXPECT_EQ(Picture(*C.Pixels, {{Red, 'r'}}),
              Mode == OPAQUE ? "###rrr###rrr#.\n" : "###...###...#.\n");
  }
}

// A pen two wide reaches one pixel beyond the line's ends: from x = 2 to 6 it covers columns 1 to
// 6, end pixel included, unlike a thin line. Across the line it covers rows 1 and 2, the row above
// and the row of y = 2.
TEST(GdiLines, AWidePenCoversItsWidthAcrossTheLine) {
  Canvas C(9, 6);
  ScopedPen Pen(C.Dc, PS_SOLID, 2, RGB(0, 0, 0));
  MoveToEx(C.Dc, 2, 2, nullptr);
  LineTo(C.Dc, 6, 2);
  EXPECT_EQ(Picture(*C.Pixels),
            Rows({".........", ".######..", ".######..", ".........", ".........", "........."}));
}

// For the box (1,1)-(5,4) the pen's frame reaches column 4 and row 3. With the null pen the fill
// stops at column 3 and row 2, one pixel earlier on both sides.
TEST(GdiRectangles, CoverToRightMinusOneWithAPenAndMinusTwoWithout) {
  Canvas C(7, 5);
  HBRUSH Brush = CreateSolidBrush(Grey);
  HGDIOBJ OldBrush = SelectObject(C.Dc, Brush);
  EXPECT_TRUE(Rectangle(C.Dc, 1, 1, 5, 4));
  EXPECT_EQ(Picture(*C.Pixels, {{Grey, 'g'}}),
            Rows({".......", ".####..", ".#gg#..", ".####..", "......."}));

  // Wipes the framed rectangle; its black right column and bottom row would otherwise remain
  // beside the smaller fill.
  C.Pixels->Fill(RGB(255, 255, 255));
  SelectObject(C.Dc, GetStockObject(NULL_PEN));
  EXPECT_TRUE(Rectangle(C.Dc, 1, 1, 5, 4));
  EXPECT_EQ(Picture(*C.Pixels, {{Grey, 'g'}}),
            Rows({".......", ".ggg...", ".ggg...", ".......", "......."}));

  // Corners given the other way round cover the same pixels.
  C.Pixels->Fill(RGB(255, 255, 255));
  EXPECT_TRUE(Rectangle(C.Dc, 5, 4, 1, 1));
  EXPECT_EQ(Picture(*C.Pixels, {{Grey, 'g'}}),
            Rows({".......", ".ggg...", ".ggg...", ".......", "......."}));
  // The brush must be out of the device context before it is deleted.
  SelectObject(C.Dc, OldBrush);
  DeleteObject(Brush);
}

// Without a pen the outer square covers 1 to 7 and the inner one 3 to 5 on both axes. The inner
// pixels are inverted twice and turn white again, which leaves a frame two pixels thick.
TEST(GdiRectangles, TwoNotSquaresOneInsideTheOtherLeaveAFrame) {
  Canvas C(10, 10);
  SetROP2(C.Dc, R2_NOT);
  SelectObject(C.Dc, GetStockObject(NULL_PEN));
  Rectangle(C.Dc, 1, 1, 9, 9);
  Rectangle(C.Dc, 3, 3, 7, 7);
  EXPECT_EQ(Picture(*C.Pixels),
            Rows({"..........", ".#######..", ".#######..", ".##...##..", ".##...##..",
                  ".##...##..", ".#######..", ".#######..", "..........", ".........."}));
}

TEST(GdiRectangles, PenAndBrushInvertEachPixelOnce) {
  // With a pen the frame is the pen's and the inside the brush's: in NOT
  // mode every pixel of the rectangle is inverted exactly once.
  Canvas C(6, 5);
  SetROP2(C.Dc, R2_NOT);
  // Covers columns 1 to 5 and rows 1 to 4. A pixel painted by both pen and brush, or a corner
  // painted by two sides of the frame, would turn back to white and show as a '.'.
  Rectangle(C.Dc, 1, 1, 6, 5);
  EXPECT_EQ(Picture(*C.Pixels), Rows({"......", ".#####", ".#####", ".#####", ".#####"}));
}

TEST(GdiEllipses, FitTheSameBoxesAsRectangles) {
  for (bool WithPen : {true, false}) {
    Canvas C(12, 10);
    SelectObject(C.Dc, GetStockObject(BLACK_BRUSH));
    // The default pen is black like the brush, so outline and fill are measured together as one
    // shape.
    if (!WithPen)
      SelectObject(C.Dc, GetStockObject(NULL_PEN));
    EXPECT_TRUE(Ellipse(C.Dc, 1, 2, 10, 9));
    // Starts inside out, so the first painted pixel sets all four sides. If nothing is painted,
    // the box stays inside out and the comparison below fails.
    RECT Drawn{100, 100, -1, -1};
    for (int Y = 0; Y < 10; ++Y)
      for (int X = 0; X < 12; ++X)
        if (C.Pixels->Pixel(X, Y) != RGB(255, 255, 255)) {
          Drawn.left = std::min<LONG>(Drawn.left, X);
          Drawn.top = std::min<LONG>(Drawn.top, Y);
          Drawn.right = std::max<LONG>(Drawn.right, X);
          Drawn.bottom = std::max<LONG>(Drawn.bottom, Y);
        }
    // Inclusive pixel bounds.
    EXPECT_EQ(Drawn, WithPen ? (RECT{1, 2, 9, 8}) : (RECT{1, 2, 8, 7}));
    // The centre row is symmetric about the box's centre.
    int Row = 5;
    // Mirrored columns add up to 10 with the pen (1 and 9) and to 9 without it (1 and 8). The last
    // step compares the two columns just outside the shape.
    for (int X = 0; X <= (WithPen ? 9 : 8); ++X)
      EXPECT_EQ(C.Pixels->Pixel(X + 1, Row), C.Pixels->Pixel((WithPen ? 9 : 8) - X, Row));
  }
}

TEST(GdiPolygons, FillAlternateWithRightAndBottomEdgesLeftOut) {
  Canvas C(6, 6);
  SelectObject(C.Dc, GetStockObject(NULL_PEN));
  SelectObject(C.Dc, GetStockObject(BLACK_BRUSH));
  const POINT Square[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
  EXPECT_TRUE(Polygon(C.Dc, Square, 4));
  EXPECT_EQ(Picture(*C.Pixels), Rows({"......", ".####.", ".####.", ".####.", "......", "......"}));

  // Pixels whose centre lies on the slanted edge are outside too.
  C.Pixels->Fill(RGB(255, 255, 255));
  // Pixel centres lie at half units and the slanted edge is x + y = 4. Pixel (3,0) has its centre
  // at (3.5, 0.5), exactly on the edge, so row 0 ends at column 2.
  const POINT Triangle[] = {{0, 0}, {4, 0}, {0, 4}};
  EXPECT_TRUE(Polygon(C.Dc, Triangle, 3));
  EXPECT_EQ(Picture(*C.Pixels), Rows({"###...", "##....", "#.....", "......", "......", "......"}));
}

// Alternate filling paints between pairs of edge crossings. At y = 10.5 the edges cross at about x
// = 4.3, 6.9, 13.2 and 15.7, so the two outer spans are filled and the centre at 10.5 falls
// between them.
TEST(GdiPolygons, ASelfIntersectingStarLeavesItsCentreEmpty) {
  Canvas C(21, 21);
  SelectObject(C.Dc, GetStockObject(NULL_PEN));
  SelectObject(C.Dc, GetStockObject(BLACK_BRUSH));
  const POINT Star[] = {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}};
  EXPECT_TRUE(Polygon(C.Dc, Star, 5));
  EXPECT_EQ(C.Pixels->Pixel(10, 10), RGB(255, 255, 255)); // the pentagon in the middle
  EXPECT_EQ(C.Pixels->Pixel(10, 3), RGB(0, 0, 0));        // the top point
  EXPECT_EQ(C.Pixels->Pixel(3, 8), RGB(0, 0, 0));         // the left point
  EXPECT_EQ(C.Pixels->Pixel(5, 18), RGB(0, 0, 0));        // the bottom left point

  // The same star as a region answers hit tests with the same pixels.
  HRGN Region = CreatePolygonRgn(Star, 5, ALTERNATE);
  ASSERT_TRUE(Region);
  for (int Y = 0; Y < 21; ++Y)
    for (int X = 0; X < 21; ++X)
      EXPECT_EQ(PtInRegion(Region, X, Y), C.Pixels->Pixel(X, Y) == RGB(0, 0, 0)) << X << "," << Y;
  DeleteObject(Region);
  // Asking for the winding rule must give no region, not one that is silently filled by the
  // alternate rule.
  EXPECT_FALSE(CreatePolygonRgn(Star, 5, WINDING));
}

// The pen adds the right column and bottom row that a fill alone leaves out, so corners from 1 to
// 4 cover pixels 1 to 4. The side from the last point back to the first is drawn too, and no
// shared corner may be inverted twice.
TEST(GdiPolygons, APenOutlinesTheWholePolygonOnce) {
  Canvas C(6, 6);
  SetROP2(C.Dc, R2_NOT);
  const POINT Square[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
  EXPECT_TRUE(Polygon(C.Dc, Square, 4));
  EXPECT_EQ(Picture(*C.Pixels), Rows({"......", ".####.", ".####.", ".####.", ".####.", "......"}));
}

TEST(GdiClipping, RectanglesAreHalfOpen) {
  Canvas C(7, 5);
  EXPECT_EQ(IntersectClipRect(C.Dc, 2, 1, 5, 3), SIMPLEREGION);
  RECT All{0, 0, 7, 5};
  FillRect(C.Dc, &All, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  const std::string Clipped = Rows({".......", "..###..", "..###..", ".......", "......."});
  EXPECT_EQ(Picture(*C.Pixels), Clipped);
  EXPECT_EQ(GetPixel(C.Dc, 4, 2), RGB(0, 0, 0));
  // Column 5 exists on the surface but lies just outside the clip box, and reading follows the
  // clipping as drawing does.
  EXPECT_EQ(GetPixel(C.Dc, 5, 2), CLR_INVALID);

  // Intersecting again narrows; a line across is cut to the same box.
  C.Pixels->Fill(RGB(255, 255, 255));
  // The box 2-5 by 1-3 cut with 3-7 by 0-5 leaves 3-5 by 1-3, so the line on row 2 shows in
  // columns 3 and 4.
  EXPECT_EQ(IntersectClipRect(C.Dc, 3, 0, 7, 5), SIMPLEREGION);
  MoveToEx(C.Dc, 0, 2, nullptr);
  LineTo(C.Dc, 7, 2);
  EXPECT_EQ(Picture(*C.Pixels), Rows({".......", ".......", "...##..", ".......", "......."}));
  // Starts at column 6, past the box's right edge at 5, so nothing is left to draw in.
  EXPECT_EQ(IntersectClipRect(C.Dc, 6, 0, 7, 5), NULLREGION);

  // A rectangle region replaces the clipping; NULL removes it.
  HRGN Region = CreateRectRgn(0, 0, 2, 2);
  EXPECT_EQ(SelectClipRgn(C.Dc, Region), SIMPLEREGION);
  // Filling the surface itself passes by the clipping, so the old line outside the new 2 x 2 box
  // is cleared as well.
  C.Pixels->Fill(RGB(255, 255, 255));
  FillRect(C.Dc, &All, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(Picture(*C.Pixels), Rows({"##.....", "##.....", ".......", ".......", "......."}));
  EXPECT_EQ(SelectClipRgn(C.Dc, nullptr), SIMPLEREGION);
  FillRect(C.Dc, &All, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(C.Pixels->Pixel(6, 4), RGB(0, 0, 0));
  DeleteObject(Region);
}

// The top bytes, 0xC3 and 0x55, already hold all four pairings of a pen bit with a destination
// bit, so two different operations cannot give the same result. R2_MASKPEN, for example, gives
// 0x41A003. The 0xFFFFFF masks drop the high byte that ~ sets, which is zero in a stored colour.
TEST(GdiRasterOps, BinaryOperationsCombinePenAndDestination) {
  constexpr COLORREF D = 0x00C3A50F;
  constexpr COLORREF P = 0x0055AA33;
  struct Case {
    int Rop;
    COLORREF Expected;
  } Cases[] = {
      {R2_BLACK, 0},
      {R2_WHITE, 0xFFFFFF},
      {R2_NOP, D},
      {R2_COPYPEN, P},
      {R2_NOTCOPYPEN, ~P & 0xFFFFFF},
      {R2_NOT, ~D & 0xFFFFFF},
      {R2_MASKPEN, P & D},
      {R2_MERGEPEN, P | D},
      {R2_XORPEN, P ^ D},
      {R2_MASKPENNOT, P & ~D & 0xFFFFFF},
      {R2_MERGENOTPEN, (~P | D) & 0xFFFFFF},
      {R2_NOTXORPEN, ~(P ^ D) & 0xFFFFFF},
  };
  for (const Case &T : Cases) {
    Canvas C(2, 1);
    C.Pixels->SetPixel(0, 0, D);
    ScopedPen Pen(C.Dc, PS_SOLID, 1, P);
    // SetROP2 returns the mode it replaces, which also shows that a new device context starts with
    // R2_COPYPEN.
    EXPECT_EQ(SetROP2(C.Dc, T.Rop), R2_COPYPEN);
    MoveToEx(C.Dc, 0, 0, nullptr);
    // Ends at x = 1 so that only pixel 0, which holds D, is combined with the pen.
    LineTo(C.Dc, 1, 0);
    EXPECT_EQ(C.Pixels->Pixel(0, 0), T.Expected) << "rop " << T.Rop;
  }
}

// An 8 x 8 monochrome bitmap from rows of bits (1 white, 0 black).
HBITMAP PatternBitmap(const uint8_t Rows[8]) {
  uint8_t Bits[16] = {}; // rows padded to 16 bits
  for (int Y = 0; Y < 8; ++Y)
    Bits[Y * 2] = Rows[Y];
  return CreateBitmap(8, 8, 1, 1, Bits);
}

// Both the brush and PatternBit read this table, so the expected pixels follow any change to it.
constexpr uint8_t Checks[8] = {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0xAA};

bool PatternBit(int X, int Y) {
  // The pattern repeats every 8 pixels from the surface's origin, and the highest bit is the
  // leftmost pixel: X = 9 is column 1 and shifts by 6. Coordinates must not be negative, as %
  // would then give a negative index.
  return (Checks[Y % 8] >> (7 - X % 8)) & 1;
}

TEST(GdiBrushes, PatternsPaintZeroBitsInTheTextColourAndOnesInTheBackground) {
  Canvas C(16, 8);
  HBITMAP Bits = PatternBitmap(Checks);
  HBRUSH Brush = CreatePatternBrush(Bits);
  ASSERT_TRUE(Brush);
  DeleteObject(Bits); // the brush keeps its own copy
  // The colours are set after the brush is made, so they must be looked up when filling, not
  // stored in the brush.
  SetTextColor(C.Dc, Red);
  SetBkColor(C.Dc, Blue);
  RECT All{0, 0, 16, 8};
  FillRect(C.Dc, &All, Brush);
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 16; ++X)
      EXPECT_EQ(C.Pixels->Pixel(X, Y), PatternBit(X, Y) ? Blue : Red) << X << "," << Y;
  DeleteObject(Brush);
  // A bitmap compatible with the canvas is a colour one, and only monochrome patterns are accepted
  // here.
  HBITMAP Colour = CreateCompatibleBitmap(C.Dc, 8, 8);
  EXPECT_FALSE(CreatePatternBrush(Colour));
  DeleteObject(Colour);
}

TEST(GdiBrushes, TheTwoPassMaskMergeFillLeavesTheDestinationUnderOneBits) {
  Canvas C(16, 8);
  PaintBackdrop(C);
  const std::vector<COLORREF> Before = C.Pixels->Pixels();
  HBITMAP Bits = PatternBitmap(Checks);
  HBRUSH Brush = CreatePatternBrush(Bits);
  SelectObject(C.Dc, Brush);
  // A black pen would join in with the same raster operation, and masking with black would clear
  // the border pixels.
  SelectObject(C.Dc, GetStockObject(NULL_PEN));
  // Corners at 16 and 8 cover the whole canvas, because the right and bottom edges are left out.
  const POINT Area[] = {{0, 0}, {16, 0}, {16, 8}, {0, 8}};
  // Pass 1 clears the 0 bits to black and keeps the destination under 1 bits.
  SetROP2(C.Dc, R2_MASKPEN);
  SetTextColor(C.Dc, RGB(0, 0, 0));
  SetBkColor(C.Dc, RGB(255, 255, 255));
  Polygon(C.Dc, Area, 4);
  // Pass 2 merges the fill colour into the 0 bits and nothing into the 1s.
  SetROP2(C.Dc, R2_MERGEPEN);
  SetTextColor(C.Dc, Green);
  SetBkColor(C.Dc, RGB(0, 0, 0));
  Polygon(C.Dc, Area, 4);
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 16; ++X)
      EXPECT_EQ(C.Pixels->Pixel(X, Y), PatternBit(X, Y) ? Before[Y * 16 + X] : Green)
          << X << "," << Y;
  SelectObject(C.Dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(Brush);
  DeleteObject(Bits);
}

// The vertical hatch inks column 0 of its eight columns. The other seven take the background
// colour in opaque mode and keep the white surface in transparent mode.
TEST(GdiBrushes, HatchesLeaveTheirGapsAloneWhenTransparent) {
  for (int Mode : {OPAQUE, TRANSPARENT}) {
    Canvas C(8, 3);
    HBRUSH Brush = CreateHatchBrush(HS_VERTICAL, RGB(0, 0, 0));
    SetBkMode(C.Dc, Mode);
    SetBkColor(C.Dc, Red);
    RECT All{0, 0, 8, 3};
    FillRect(C.Dc, &All, Brush);
    const char *Row = Mode == OPAQUE ? "#rrrrrrr" : "#.......";
    EXPECT_EQ(Picture(*C.Pixels, {{Red, 'r'}}), Rows({Row, Row, Row}));
    DeleteObject(Brush);
  }
  // The hatch styles run from 0 to 5, so 6 is the first invalid one.
  EXPECT_FALSE(CreateHatchBrush(6, 0));
}

TEST(GdiBlits, FillRectIgnoresTheRasterOperationAndInvertRectInverts) {
  Canvas C(5, 3);
  SetROP2(C.Dc, R2_NOT);
  RECT Box{1, 0, 4, 2};
  EXPECT_EQ(FillRect(C.Dc, &Box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
  EXPECT_EQ(Picture(*C.Pixels), Rows({".###.", ".###.", "....."}));
  RECT Across{0, 1, 5, 3};
  EXPECT_TRUE(InvertRect(C.Dc, &Across));
  EXPECT_EQ(Picture(*C.Pixels), Rows({".###.", "#...#", "#####"}));
  EXPECT_TRUE(PatBlt(C.Dc, 0, 0, 5, 3, DSTINVERT));
  EXPECT_EQ(Picture(*C.Pixels), Rows({"#...#", ".###.", "....."}));
  SelectObject(C.Dc, GetStockObject(BLACK_BRUSH));
  // Starting at (5,3), a width of -2 and a height of -1 cover columns 3 and 4 of row 2.
  EXPECT_TRUE(PatBlt(C.Dc, 5, 3, -2, -1, PATCOPY)); // negative sizes run back
  EXPECT_EQ(Picture(*C.Pixels), Rows({"#...#", ".###.", "...##"}));
  EXPECT_FALSE(PatBlt(C.Dc, 0, 0, 1, 1, SRCCOPY)); // needs a source
}

TEST(GdiBlits, BitBltCopiesBetweenAndWithinSurfaces) {
  Canvas Source(4, 3);
  PaintBackdrop(Source);
  Canvas Target(6, 5);
  EXPECT_TRUE(BitBlt(Target.Dc, 1, 1, 4, 3, Source.Dc, 0, 0, SRCCOPY));
  for (int Y = 0; Y < 3; ++Y)
    for (int X = 0; X < 4; ++X)
      EXPECT_EQ(Target.Pixels->Pixel(X + 1, Y + 1), Source.Pixels->Pixel(X, Y));
  EXPECT_EQ(Target.Pixels->Pixel(0, 0), RGB(255, 255, 255));

  // Overlapping source and destination on one surface (a scroll).
  const std::vector<COLORREF> Before = Target.Pixels->Pixels();
  // Moves the picture up and left by one pixel. The check uses the copy taken before, since the
  // surface has been overwritten by then; index (Y + 1) * 6 + X + 1 is the pixel one row down and
  // one column right.
  EXPECT_TRUE(BitBlt(Target.Dc, 0, 0, 5, 4, Target.Dc, 1, 1, SRCCOPY));
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < 5; ++X)
      EXPECT_EQ(Target.Pixels->Pixel(X, Y), Before[(Y + 1) * 6 + X + 1]) << X << "," << Y;

  // Source pixels outside the source leave the destination alone.
  Target.Pixels->Fill(Red);
  // From (2,1) only two columns and two rows of the 4 x 3 source remain. Target (1,1) gets the
  // last pixel (3,2), while (2,0) and (0,2) would need column 4 and row 3 and stay red.
  EXPECT_TRUE(BitBlt(Target.Dc, 0, 0, 6, 5, Source.Dc, 2, 1, SRCCOPY));
  EXPECT_EQ(Target.Pixels->Pixel(1, 1), Source.Pixels->Pixel(3, 2));
  EXPECT_EQ(Target.Pixels->Pixel(2, 0), Red);
  EXPECT_EQ(Target.Pixels->Pixel(0, 2), Red);
  EXPECT_FALSE(BitBlt(Target.Dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

TEST(GdiPixels, SetPixelIgnoresTheRasterOperation) {
  Canvas C(3, 1);
  SetROP2(C.Dc, R2_NOT);
  // The high byte of the colour is dropped before it is stored and returned. Under R2_NOT the
  // white pixel would have turned black instead of green.
  EXPECT_EQ(SetPixel(C.Dc, 1, 0, 0xFF00FF00), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(C.Dc, 1, 0), RGB(0, 255, 0));
  EXPECT_EQ(SetPixel(C.Dc, 3, 0, Red), CLR_INVALID);
  EXPECT_EQ(GetPixel(C.Dc, -1, 0), CLR_INVALID);
}

// Every way of drawing marks the rows it writes and no other (the screen
// compares only those), reading marks nothing, and a new size or a copy
// marks them all.
TEST(GdiPixels, DrawingMarksTheRowsItWrites) {
  Canvas C(8, 6), Other(8, 6);
  Surface &S = *C.Pixels;
  // A row's change number is compared with a count taken before the drawing, so marks left by
  // earlier cases do not show.
  auto marked = [&](uint64_t Since) {
    std::string Rows;
    for (int Y = 0; Y < S.Height(); ++Y)
      Rows += S.RowChanges(Y) > Since ? '#' : '.';
    return Rows;
  };
  const RECT Box{1, 2, 4, 4};
  HBRUSH Brush = CreateSolidBrush(Red);
  // The slanting line leaves row 3 unmarked because only its end pixel lies there. In the block
  // transfer only the destination rows 4 and 5 count, not the source rows.
  const struct {
    const char *Name;
    std::function<void()> Draw;
    const char *Rows;
  } cases[] = {
      {"a pixel", [&] { SetPixel(C.Dc, 2, 1, Red); }, ".#...."},
      {"a line", [&] { MoveToEx(C.Dc, 0, 3, nullptr), LineTo(C.Dc, 6, 3); }, "...#.."},
      {"a slanting line", [&] { MoveToEx(C.Dc, 0, 0, nullptr), LineTo(C.Dc, 3, 3); }, "###..."},
      {"a filled box", [&] { FillRect(C.Dc, &Box, Brush); }, "..##.."},
      {"an inverted box", [&] { InvertRect(C.Dc, &Box); }, "..##.."},
      {"a block transfer", [&] { BitBlt(C.Dc, 0, 4, 2, 2, C.Dc, 0, 0, SRCCOPY); }, "....##"},
      {"reads", [&] { GetPixel(C.Dc, 1, 1), BitBlt(Other.Dc, 0, 0, 8, 6, C.Dc, 0, 0, SRCCOPY); },
       "......"},
      {"a fill", [&] { S.Fill(Grey); }, "######"},
      {"a copy", [&] { S = Surface(8, 6, Blue); }, "######"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    const uint64_t before = S.Changes();
    c.Draw();
    EXPECT_EQ(marked(before), c.Rows);
    // The surface's total count must rise exactly when a row is marked. This holds for the
    // assigned copy too, so its count has to continue above the old one, not start again.
    EXPECT_EQ(S.Changes() > before, std::string(c.Rows) != "......");
  }
  DeleteObject(Brush);
  const uint64_t before = S.Changes();
  // Marking reads the current height, so three rows are expected after the resize, not six.
  S.Resize(8, 3, Green);
  EXPECT_EQ(marked(before), "###");
}

} // namespace
