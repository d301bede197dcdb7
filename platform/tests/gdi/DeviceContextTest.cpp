// Tests of handles and device contexts: stale and wrong-kind handles fail as
// the platform's calls do, deleting selected objects (deferred for pens,
// brushes and fonts, refused for bitmaps), stock objects, SaveDC and
// RestoreDC, device capabilities of the headless profile, and device
// contexts on a window's surface with an origin and a base clip.
#include "GdiTestSupport.h"

using namespace gditest;

namespace {

TEST(GdiHandles, AreNonzeroAndOfTheirOwnKind) {
  Canvas C(2, 2);
  HPEN Pen = CreatePen(PS_SOLID, 1, 0);
  HBRUSH Brush = CreateSolidBrush(0);
  ASSERT_TRUE(Pen);
  ASSERT_TRUE(Brush);
  EXPECT_NE(Pen.Id, 0u);
  EXPECT_NE(static_cast<HGDIOBJ>(Pen), static_cast<HGDIOBJ>(Brush));

  // A pen passed where a brush or bitmap is wanted, a device context passed
  // as an object, an object passed as a device context.
  RECT Box{0, 0, 1, 1};
  EXPECT_EQ(FillRect(C.Dc, &Box, HBRUSH(static_cast<HGDIOBJ>(Pen))), 0);
  EXPECT_FALSE(CreatePatternBrush(HBITMAP(static_cast<HGDIOBJ>(Pen))));
  EXPECT_FALSE(SelectObject(C.Dc, HGDIOBJ(C.Dc.Id)));
  EXPECT_FALSE(DeleteObject(HGDIOBJ(C.Dc.Id)));
  EXPECT_FALSE(LineTo(HDC(Pen.Id), 1, 1));
  EXPECT_FALSE(DeleteDC(HDC(Brush.Id)));
  EXPECT_FALSE(SelectObject(C.Dc, nullptr));
  DeleteObject(Pen);
  DeleteObject(Brush);
}

TEST(GdiHandles, StaleHandlesFailEverywhere) {
  HDC Dc = CreateCompatibleDC(nullptr);
  ASSERT_TRUE(DeleteDC(Dc));
  POINT P;
  SIZE S;
  RECT Box{0, 0, 1, 1};
  TEXTMETRIC Metrics;
  EXPECT_FALSE(DeleteDC(Dc));
  EXPECT_FALSE(MoveToEx(Dc, 0, 0, &P));
  EXPECT_FALSE(LineTo(Dc, 1, 1));
  EXPECT_FALSE(Rectangle(Dc, 0, 0, 1, 1));
  EXPECT_EQ(FillRect(Dc, &Box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
  EXPECT_FALSE(InvertRect(Dc, &Box));
  EXPECT_FALSE(TextOut(Dc, 0, 0, "x", 1));
  EXPECT_FALSE(GetTextExtentPoint32(Dc, "x", 1, &S));
  EXPECT_FALSE(GetTextMetrics(Dc, &Metrics));
  EXPECT_FALSE(SelectObject(Dc, GetStockObject(BLACK_PEN)));
  EXPECT_EQ(SetROP2(Dc, R2_NOT), 0);
  EXPECT_EQ(SetBkMode(Dc, OPAQUE), 0);
  EXPECT_EQ(SetTextColor(Dc, 0), CLR_INVALID);
  EXPECT_EQ(SetMapMode(Dc, MM_TEXT), 0);
  EXPECT_EQ(IntersectClipRect(Dc, 0, 0, 1, 1), ERROR);
  EXPECT_EQ(GetPixel(Dc, 0, 0), CLR_INVALID);
  EXPECT_EQ(GetDeviceCaps(Dc, HORZRES), 0);
  EXPECT_EQ(SaveDC(Dc), 0);
  EXPECT_FALSE(CreateCompatibleDC(Dc));
  EXPECT_FALSE(CreateCompatibleBitmap(Dc, 4, 4));

  HBRUSH Brush = CreateSolidBrush(0);
  ASSERT_TRUE(DeleteObject(Brush));
  EXPECT_FALSE(DeleteObject(Brush));
  Canvas C(2, 2);
  EXPECT_FALSE(SelectObject(C.Dc, Brush));
  EXPECT_EQ(FillRect(C.Dc, &Box, Brush), 0);
  HRGN Region = CreateRectRgn(0, 0, 1, 1);
  ASSERT_TRUE(DeleteObject(Region));
  EXPECT_EQ(SelectClipRgn(C.Dc, Region), ERROR);
  EXPECT_FALSE(PtInRegion(Region, 0, 0));
}

TEST(GdiHandles, AReusedSlotGivesANewId) {
  HPEN First = CreatePen(PS_SOLID, 1, 0);
  DeleteObject(First);
  // Whichever slot the next pens take, none answers to the old id.
  std::vector<HPEN> Pens;
  for (int I = 0; I < 50; ++I) {
    Pens.push_back(CreatePen(PS_SOLID, 1, 0));
    EXPECT_NE(Pens.back(), First);
  }
  EXPECT_FALSE(DeleteObject(First));
  for (HPEN Pen : Pens)
    EXPECT_TRUE(DeleteObject(Pen));
}

TEST(GdiHandles, DeletingASelectedPenIsDeferredUntilItIsDeselected) {
  Canvas C(4, 1);
  HPEN Red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ Old = SelectObject(C.Dc, Red);
  EXPECT_TRUE(DeleteObject(Red));
  // The handle is stale at once ...
  EXPECT_FALSE(DeleteObject(Red));
  EXPECT_FALSE(SelectObject(C.Dc, Red));
  // ... but the device context still draws with the pen it holds.
  MoveToEx(C.Dc, 0, 0, nullptr);
  LineTo(C.Dc, 2, 0);
  EXPECT_EQ(C.Pixels->Pixel(1, 0), RGB(255, 0, 0));
  EXPECT_EQ(SelectObject(C.Dc, Old), static_cast<HGDIOBJ>(Red));
}

TEST(GdiHandles, ASelectedBitmapCannotBeDeletedOrSelectedTwice) {
  Canvas C(2, 2);
  EXPECT_FALSE(DeleteObject(C.Bitmap));
  HDC Other = CreateCompatibleDC(C.Dc);
  EXPECT_FALSE(SelectObject(Other, C.Bitmap));
  // Once deselected it can go.
  HBITMAP Spare = CreateCompatibleBitmap(C.Dc, 1, 1);
  HGDIOBJ Was = SelectObject(C.Dc, Spare);
  EXPECT_EQ(Was, static_cast<HGDIOBJ>(C.Bitmap));
  EXPECT_TRUE(SelectObject(Other, C.Bitmap));
  SelectObject(Other, GetStockObject(BLACK_PEN)); // not a bitmap: the bitmap stays
  EXPECT_FALSE(DeleteObject(C.Bitmap));
  DeleteDC(Other);
  SelectObject(C.Dc, C.Bitmap);
  EXPECT_TRUE(DeleteObject(Spare));
}

TEST(GdiHandles, StockObjectsSurviveDeleteObject) {
  HGDIOBJ Black = GetStockObject(BLACK_BRUSH);
  ASSERT_TRUE(Black);
  EXPECT_TRUE(DeleteObject(Black));
  Canvas C(1, 1);
  RECT Box{0, 0, 1, 1};
  EXPECT_EQ(FillRect(C.Dc, &Box, static_cast<HBRUSH>(Black)), 1);
  EXPECT_EQ(C.Pixels->Pixel(0, 0), RGB(0, 0, 0));
  EXPECT_FALSE(GetStockObject(9));
  EXPECT_FALSE(GetStockObject(100));
  EXPECT_TRUE(GetStockObject(DEFAULT_GUI_FONT));
}

TEST(GdiDeviceContexts, StartWithThePlatformsDefaults) {
  Canvas C(1, 1);
  EXPECT_EQ(GetROP2(C.Dc), R2_COPYPEN);
  EXPECT_EQ(GetBkMode(C.Dc), OPAQUE);
  EXPECT_EQ(GetTextColor(C.Dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkColor(C.Dc), RGB(255, 255, 255));
  EXPECT_EQ(GetMapMode(C.Dc), MM_TEXT);
  EXPECT_EQ(SelectObject(C.Dc, GetStockObject(NULL_PEN)), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(C.Dc, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(C.Dc, GetStockObject(ANSI_VAR_FONT)), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(SetROP2(C.Dc, 17), 0);
  EXPECT_EQ(SetBkMode(C.Dc, 3), 0);
}

TEST(GdiDeviceContexts, AnswerTheHeadlessProfilesCapabilities) {
  Canvas C(1, 1);
  struct Case {
    int Index;
    int Value;
  } Cases[] = {
      {HORZRES, 1280},
      {VERTRES, 1024},
      {BITSPIXEL, 24},
      {PLANES, 1},
      {HORZSIZE, 320},
      {VERTSIZE, 256},
      {LOGPIXELSX, 96},
      {LOGPIXELSY, 96},
      {NUMCOLORS, -1},
      {SIZEPALETTE, 0},
      {TECHNOLOGY, DT_RASDISPLAY},
  };
  for (const Case &T : Cases)
    EXPECT_EQ(GetDeviceCaps(C.Dc, T.Index), T.Value) << "index " << T.Index;
  EXPECT_EQ(GetDeviceCaps(C.Dc, RASTERCAPS) & RC_PALETTE, 0);
}

TEST(GdiDeviceContexts, RestoreDCBringsBackSavedStates) {
  Canvas C(3, 1);
  HPEN Red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  EXPECT_EQ(SaveDC(C.Dc), 1);
  SelectObject(C.Dc, Red);
  SetROP2(C.Dc, R2_NOT);
  SetMapMode(C.Dc, MM_LOMETRIC);
  IntersectClipRect(C.Dc, 0, 0, 1, -1);
  EXPECT_EQ(SaveDC(C.Dc), 2);
  SetBkColor(C.Dc, RGB(1, 2, 3));
  EXPECT_EQ(SaveDC(C.Dc), 3);

  EXPECT_TRUE(RestoreDC(C.Dc, -1)); // back to depth 2's state
  EXPECT_EQ(GetBkColor(C.Dc), RGB(1, 2, 3));
  EXPECT_TRUE(RestoreDC(C.Dc, 1)); // straight down to the first
  EXPECT_EQ(GetROP2(C.Dc), R2_COPYPEN);
  EXPECT_EQ(GetMapMode(C.Dc), MM_TEXT);
  EXPECT_EQ(GetBkColor(C.Dc), RGB(255, 255, 255));
  EXPECT_EQ(SelectObject(C.Dc, Red), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetPixel(C.Dc, 2, 0), RGB(255, 255, 255)); // the clip is gone
  EXPECT_FALSE(RestoreDC(C.Dc, 1));                    // nothing saved now
  EXPECT_FALSE(RestoreDC(C.Dc, 0));
  SelectObject(C.Dc, GetStockObject(BLACK_PEN));
  DeleteObject(Red);
}

TEST(GdiDeviceContexts, OnASurfaceDrawWithTheirOriginAndBaseClip) {
  auto Window = std::make_shared<Surface>(8, 6, RGB(255, 255, 255));
  SurfaceDCOptions Options;
  Options.Origin = POINT{2, 1};
  Options.Clip = RECT{2, 1, 6, 4};
  HDC Dc = CreateSurfaceDC(Window, Options);
  ASSERT_TRUE(Dc);
  EXPECT_EQ(SurfaceOfDC(Dc), Window);
  RECT All{-10, -10, 20, 20};
  FillRect(Dc, &All, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SetPixel(Dc, 1, 1, RGB(255, 0, 0));
  // Clipping through the device context narrows the base clip only.
  EXPECT_EQ(SelectClipRgn(Dc, nullptr), SIMPLEREGION);
  EXPECT_EQ(SetPixel(Dc, 5, 0, 0), CLR_INVALID);
  EXPECT_EQ(Picture(*Window, {{RGB(255, 0, 0), 'r'}}),
            Rows({"........", "..####..", "..#r##..", "..####..", "........", "........"}));
  // Bitmaps go only into memory device contexts.
  HBITMAP Bitmap = CreateCompatibleBitmap(Dc, 2, 2);
  EXPECT_FALSE(SelectObject(Dc, Bitmap));
  EXPECT_TRUE(DeleteDC(Dc));
  EXPECT_TRUE(DeleteObject(Bitmap));
  EXPECT_FALSE(CreateSurfaceDC(nullptr));
}

TEST(GdiBitmaps, CreateBitmapReadsPaddedRowsAndRefusesBadSizes) {
  // 3 x 2, one bit per pixel, rows padded to 16 bits.
  const uint8_t Mono[] = {0xA0, 0x00, 0x40, 0x00};
  HBITMAP Bitmap = CreateBitmap(3, 2, 1, 1, Mono);
  ASSERT_TRUE(Bitmap);
  EXPECT_EQ(Picture(*SurfaceOfBitmap(Bitmap)), Rows({".#.", "#.#"}));
  DeleteObject(Bitmap);
  // 1 x 2 at 24 bits: blue, green, red then a padding byte.
  const uint8_t Colour[] = {0x30, 0x20, 0x10, 0, 0x03, 0x02, 0x01, 0};
  Bitmap = CreateBitmap(1, 2, 1, 24, Colour);
  ASSERT_TRUE(Bitmap);
  EXPECT_EQ(SurfaceOfBitmap(Bitmap)->Pixel(0, 0), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(SurfaceOfBitmap(Bitmap)->Pixel(0, 1), RGB(0x01, 0x02, 0x03));
  DeleteObject(Bitmap);

  EXPECT_FALSE(CreateBitmap(0, 2, 1, 1, nullptr));
  EXPECT_FALSE(CreateBitmap(2, 2, 1, 8, nullptr));
  EXPECT_FALSE(CreateBitmap(40000, 2, 1, 1, nullptr));
  Canvas C(1, 1);
  EXPECT_FALSE(CreateCompatibleBitmap(C.Dc, 30000, 30000)); // too many pixels
  EXPECT_FALSE(CreateCompatibleBitmap(C.Dc, -1, 4));
  HBITMAP Empty = CreateCompatibleBitmap(C.Dc, 0, 5);
  ASSERT_TRUE(Empty);
  EXPECT_EQ(SurfaceOfBitmap(Empty)->Width(), 1);
  DeleteObject(Empty);
}

} // namespace
