// The pick handles on a headless work area: XOR, so drawing them twice
// leaves the picture as it was; point handles in adjust mode are rings; a
// flat box gets no top and bottom handles; nothing goes to a printer.
#include "InteractFixture.h"

#include "engine/frame/Annotations.h"
#include "engine/frame/Redraw.h"
#include "engine/text/TextDrawing.h"
#include "engine/graphics/PrintDriver.h"
#include "engine/interact/HitTest.h"
#include "engine/interact/PickGeometry.h"
#include "engine/interact/PickHandles.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace {

class HandlesTest : public InteractTest {
protected:
  void SetUp() override {
    InteractTest::SetUp();
    WriteZone();
    StartWith("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
              "$!ATTACHTEXT XYPOS { X = 20 Y = 85 } TEXT = 'Picked text'\n"
              "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = RECTANGLE "
              "XYZPOS { X = 60 Y = 60 } RAWDATA\n20 15\n");
  }
  std::vector<gdi::COLORREF> Picture() const { return Surface->Pixels(); }
  gdi::COLORREF At(int X, int Y) const { return Surface->Pixels()[size_t(Y * Width + X)]; }
  static constexpr gdi::COLORREF White = gdi::RGB(255, 255, 255);

  // Whether a handle outline's left edge passes through (X - hx, Y).
  Boolean_t HandleAt(double X, double Y) const {
    return At(int(X) - HalfHandleX(), int(Y)) != White;
  }
  static void DrawXor(void (*Draw)()) {
    GrSetPenMode(2);
    Draw();
    GrSetPenMode(0);
  }
};

TEST_F(HandlesTest, DrawingAllHandlesTwiceLeavesThePicture) {
  ASSERT_TRUE(RedrawFrame(true, false, false, false));
  const auto plain = Picture();
  ASSERT_TRUE(AddPickedObject(MakePickEntry(PickObject_Text, intptr_t(CurFrame->TextList))));
  ASSERT_TRUE(AddPickedObject(MakePickEntry(PickObject_Geom, intptr_t(CurFrame->GeomList), -1)));
  ASSERT_TRUE(AddPickedObject(MakePickEntry(PickObject_Frame, intptr_t(CurFrame))));
  const auto marked = Picture();
  EXPECT_NE(marked, plain);
  SaveScreenshot("pick-handles");
  DrawAllPickHandles();
  EXPECT_EQ(Picture(), plain) << "the handles are gone";
  DrawAllPickHandles();
  EXPECT_EQ(Picture(), marked) << "and back, bit for bit";
}

// Picking with the mouse and then clicking on empty paper leaves exactly
// the picture a full redraw makes: no XOR residue.
TEST_F(HandlesTest, ClickOnEmptyPaperLeavesNoResidue) {
  ASSERT_TRUE(RedrawFrame(true, false, false, false));
  const auto plain = Picture();
  // The text's box middle and the rectangle's left edge, in paper inches.
  double x[4], y[4];
  GetTextBoxCorners(CurFrame->TextList, true, x, y);
  const double textX = ScreenToPaperX((x[0] + x[2]) / 2), textY = ScreenToPaperY((y[0] + y[2]) / 2);
  const double rectX = TransformXCoord(CoordSys_Frame, CoordSys_Paper, 0.6);
  const double rectY = TransformYCoord(CoordSys_Frame, CoordSys_Paper, 0.65);
  std::ostringstream picks;
  picks << "$!PICK ADD X = " << textX << " Y = " << textY << "\n$!PICK ADD X = " << rectX
        << " Y = " << rectY << " COLLECTINGOBJECTS = YES\n";
  ASSERT_TRUE(Run(picks.str()));
  ASSERT_EQ(NumPickObjects, 2);
  EXPECT_EQ(PickObjects[0].ObjectType, PickObject_Text);
  EXPECT_EQ(PickObjects[1].ObjectType, PickObject_Geom);
  EXPECT_NE(Picture(), plain);
  ASSERT_TRUE(Run("$!PICK ADD X = 0.5 Y = 0.5\n"));
  EXPECT_EQ(NumPickObjects, 0);
  EXPECT_EQ(Picture(), plain);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
}

TEST_F(HandlesTest, AdjustModePointHandleIsAOnePixelRing) {
  CurrentMouseMode = Mouse_Adjust;
  DrawXor([] { DrawPickHandle(100, 100, false, true); });
  const int hx = HalfHandleX();
  ASSERT_GT(hx, 1);
  const int hy = HalfHandleY();
  for (int d = -hx; d <= hx; d++)
    EXPECT_EQ(At(100 + d, 100), White) << d;
  for (int d = -hy; d <= hy; d++)
    EXPECT_EQ(At(100, 100 + d), White) << d;
  for (int d : {-1, 1}) {
    EXPECT_NE(At(100 + d * (hx + 1), 100), White);
    EXPECT_NE(At(100, 100 + d * (hy + 1)), White);
    EXPECT_EQ(At(100 + d * (hx + 2), 100), White);
  }
}

// Handles are a size on the paper: zoomed in on the paper they grow with
// it, and so does the reach of a click on them.
TEST_F(HandlesTest, HandlesAndTheirReachFollowThePaperZoom) {
  ASSERT_TRUE(AddPickedObject(MakePickEntry(PickObject_Frame, intptr_t(CurFrame))));
  struct Zoom {
    const char *View;
    int Half = 0;
    double X = 0, Y = 0;
  } zooms[] = {{"$!WORKSPACEVIEW FITPAPER\n"},
               {"$!WORKSPACEVIEW ZOOM X1 = 0.5 Y1 = 0 X2 = 4.5 Y2 = 3\n"}};
  for (Zoom &z : zooms) {
    // The handles go at the old view and come back at the new one.
    BeginWorkAreaDrawing();
    ASSERT_TRUE(Run(z.View));
    RedrawAllFrames(true);
    EndWorkAreaDrawing(false, false);
    z.Half = HalfHandleX();
    const Rect_s &position = CurFrame->FrameLayout.Position;
    z.X = PaperToScreenX(std::min(position.X1, position.X2));
    z.Y = PaperToScreenY(std::min(position.Y1, position.Y2));
    EXPECT_TRUE(HandleAt(std::round(z.X), std::round(z.Y))) << z.View;
    EXPECT_EQ(HitTestPickList(z.X, z.Y, nullptr), PointerStyle_UpperLeft) << z.View;
    SaveScreenshot(&z == zooms ? "pick-handles-fitted" : "pick-handles-zoomed");
  }
  const Zoom &fit = zooms[0], &zoomed = zooms[1];
  ASSERT_GE(fit.Half, 2);
  EXPECT_GE(zoomed.Half, 2 * fit.Half);
  // A frame's corner reaches twice the half handle. Beside the corner by
  // more than that at the fitted view: a miss there, a hit when zoomed in.
  const double beside = 2 * fit.Half + 2;
  ASSERT_LT(beside, 2 * zoomed.Half);
  ASSERT_TRUE(Run(fit.View));
  EXPECT_EQ(HitTestPickList(fit.X - beside, fit.Y, nullptr), PointerStyle_Select);
  ASSERT_TRUE(Run(zoomed.View));
  EXPECT_EQ(HitTestPickList(zoomed.X - beside, zoomed.Y, nullptr), PointerStyle_UpperLeft);
}

TEST_F(HandlesTest, FlatBoxGetsNoTopOrBottomHandles) {
  const double hy = HalfHandleY();
  struct Case {
    double Height;
    Boolean_t MiddleHandles;
  } cases[] = {{hy / 2, false}, {hy * 4, true}};
  for (const Case &c : cases) {
    static double height;
    height = c.Height;
    DrawXor([] { DrawBoxPickHandles(100, 200, 300, 200 + height, true, false); });
    EXPECT_EQ(HandleAt(200, 200), c.MiddleHandles) << c.Height;
    EXPECT_EQ(HandleAt(200, 200 + c.Height), c.MiddleHandles) << c.Height;
    EXPECT_TRUE(HandleAt(300, 200 + c.Height)) << "a corner, always";
    DrawXor([] { DrawBoxPickHandles(100, 200, 300, 200 + height, true, false); });
    EXPECT_EQ(Picture(), std::vector<gdi::COLORREF>(size_t(Width * Height), White));
  }
}

// Counts what reaches a printer.
class CountingPrinter : public PrintDriver {
public:
  int Calls = 0;
  void MoveTo(double, double) override { Calls++; }
  void LineTo(double, double) override { Calls++; }
  void SetLineStyle(double, int32_t, double, int32_t, int32_t) override {}
  void SetColor(ColorIndex_t, int32_t, int32_t, Boolean_t) override {}
  void SetClipRect(double, double, double, double) override {}
  void Polygon(Boolean_t, ColorIndex_t, Boolean_t, ColorIndex_t, Boolean_t, Boolean_t) override {
    Calls++;
  }
  void Rectangle(double, double, double, double, Boolean_t, ColorIndex_t, Boolean_t, ColorIndex_t,
                 Boolean_t, Boolean_t) override {
    Calls++;
  }
  void Ellipse(double, double, double, double, int16_t, int32_t, Boolean_t, ColorIndex_t, Boolean_t,
               ColorIndex_t, Boolean_t, Boolean_t) override {
    Calls++;
  }
  void DotGrid(double, double, double, double, int32_t, int32_t, double, ColorIndex_t) override {}
  void SetFont(Boolean_t, int32_t, ColorIndex_t, int32_t, double) override {}
  void DrawChar(int32_t, double) override { Calls++; }
  void SetStrokeTextColor(int32_t, ColorIndex_t) override {}
  void SetPenSpeed(int32_t) override {}
};

TEST_F(HandlesTest, PrintingDrawsNoHandles) {
  ASSERT_TRUE(AddPickedObject(MakePickEntry(PickObject_Frame, intptr_t(CurFrame))));
  CountingPrinter printer;
  SetPrintDriver(&printer);
  PrintFlag = true;
  DrawAllPickHandles();
  PrintFlag = false;
  SetPrintDriver(nullptr);
  EXPECT_EQ(printer.Calls, 0);
}

} // namespace
