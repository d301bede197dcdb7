// Tests of the mapping modes: the logical-to-device transform of the fixed
// metric and English modes on the headless profile, MM_ANISOTROPIC with a
// flipped y axis drawn pixel-exactly, MM_ISOTROPIC's equal scales, origins,
// and pens that scale with the mapping.
#include "GdiTestSupport.h"

using namespace gditest;

namespace {

POINT ToDevice(HDC Dc, POINT P) {
  EXPECT_TRUE(LPtoDP(Dc, &P, 1));
  return P;
}

TEST(GdiMapping, FixedModesScaleByTheProfilesMillimetres) {
  // 1280 pixels over 320 mm: 4 pixels a millimetre; an inch is 101.6 pixels.
  struct Case {
    int Mode;
    POINT Logical;
    POINT Device;
  } Cases[] = {
      {MM_TEXT, {100, 100}, {100, 100}},         {MM_LOMETRIC, {100, -100}, {40, 40}},
      {MM_HIMETRIC, {1000, -1000}, {40, 40}},    {MM_LOENGLISH, {100, -100}, {102, 102}},
      {MM_HIENGLISH, {1000, 1000}, {102, -102}}, {MM_TWIPS, {1440, -720}, {102, 51}},
  };
  Canvas C(2, 2);
  for (const Case &T : Cases) {
    SetMapMode(C.Dc, T.Mode);
    EXPECT_EQ(ToDevice(C.Dc, T.Logical), T.Device) << "mode " << T.Mode;
    // Back to logical units and forth again lands on the same pixel.
    POINT Back = T.Device;
    EXPECT_TRUE(DPtoLP(C.Dc, &Back, 1));
    EXPECT_EQ(ToDevice(C.Dc, Back), T.Device) << "mode " << T.Mode;
  }
  EXPECT_EQ(SetMapMode(C.Dc, 9), 0);
  EXPECT_EQ(GetMapMode(C.Dc), MM_TWIPS);
}

TEST(GdiMapping, AnisotropicWithAFlippedYAxisDrawsUpwards) {
  Canvas C(5, 10);
  EXPECT_EQ(SetMapMode(C.Dc, MM_ANISOTROPIC), MM_TEXT);
  EXPECT_TRUE(SetWindowExtEx(C.Dc, 10, 10, nullptr));
  EXPECT_TRUE(SetViewportExtEx(C.Dc, 10, -10, nullptr));
  EXPECT_TRUE(SetViewportOrgEx(C.Dc, 0, 9, nullptr));
  EXPECT_EQ(ToDevice(C.Dc, POINT{3, 2}), (POINT{3, 7}));

  MoveToEx(C.Dc, 0, 0, nullptr);
  LineTo(C.Dc, 0, 3);
  LineTo(C.Dc, 3, 3);
  EXPECT_EQ(Picture(*C.Pixels), Rows({".....", ".....", ".....", ".....", ".....", ".....", "###..",
                                      "#....", "#....", "#...."}));

  // A rectangle given bottom-up covers the same pixels as top-down.
  C.Pixels->Fill(RGB(255, 255, 255));
  Rectangle(C.Dc, 1, 1, 4, 4);
  EXPECT_EQ(Picture(*C.Pixels), Rows({".....", ".....", ".....", ".....", ".....", ".###.", ".#.#.",
                                      ".###.", ".....", "....."}));
}

TEST(GdiMapping, AnisotropicScalesEachAxisAndItsPens) {
  Canvas C(12, 8);
  SetMapMode(C.Dc, MM_ANISOTROPIC);
  SetWindowOrgEx(C.Dc, 10, 10, nullptr);
  SetWindowExtEx(C.Dc, 100, 100, nullptr);
  SetViewportExtEx(C.Dc, 20, 40, nullptr);
  EXPECT_EQ(ToDevice(C.Dc, POINT{60, 35}), (POINT{10, 10}));
  EXPECT_EQ(ToDevice(C.Dc, POINT{12, 11}), (POINT{0, 0})); // 0.4 rounds down, 0.4 too
  EXPECT_EQ(ToDevice(C.Dc, POINT{13, 12}), (POINT{1, 1})); // 0.6 and 0.8 round up

  // A pen 10 logical units wide is 2 device pixels across a horizontal line.
  ScopedPen Pen(C.Dc, PS_SOLID, 10, RGB(0, 0, 0));
  MoveToEx(C.Dc, 10, 20, nullptr);
  LineTo(C.Dc, 60, 20);
  int Rows = 0;
  for (int Y = 0; Y < 8; ++Y)
    Rows += C.Pixels->Pixel(5, Y) == RGB(0, 0, 0);
  EXPECT_EQ(Rows, 2);
}

TEST(GdiMapping, IsotropicKeepsBothScalesEqual) {
  Canvas C(2, 2);
  SetMapMode(C.Dc, MM_ISOTROPIC);
  SetWindowExtEx(C.Dc, 100, 100, nullptr);
  SetViewportExtEx(C.Dc, 50, -200, nullptr);
  SIZE Viewport;
  SetViewportExtEx(C.Dc, 50, -200, &Viewport);
  EXPECT_EQ(Viewport, (SIZE{50, -50}));
  EXPECT_EQ(ToDevice(C.Dc, POINT{100, 100}), (POINT{50, -50}));
}

TEST(GdiMapping, ExtentsOnlyCountInTheScalableModes) {
  Canvas C(2, 2);
  SIZE Old;
  EXPECT_TRUE(SetWindowExtEx(C.Dc, 7, 9, &Old)); // MM_TEXT: accepted and ignored
  EXPECT_EQ(Old, (SIZE{1, 1}));
  EXPECT_EQ(ToDevice(C.Dc, POINT{5, 5}), (POINT{5, 5}));
  SetMapMode(C.Dc, MM_ANISOTROPIC);
  EXPECT_FALSE(SetWindowExtEx(C.Dc, 0, 9, nullptr));
  EXPECT_FALSE(SetViewportExtEx(C.Dc, 9, 0, nullptr));

  // Origins apply in every mode.
  SetMapMode(C.Dc, MM_TEXT);
  POINT OldOrigin;
  EXPECT_TRUE(SetWindowOrgEx(C.Dc, 10, 5, &OldOrigin));
  EXPECT_EQ(OldOrigin, (POINT{0, 0}));
  SetViewportOrgEx(C.Dc, 3, 4, nullptr);
  EXPECT_EQ(ToDevice(C.Dc, POINT{10, 5}), (POINT{3, 4}));
}

} // namespace
