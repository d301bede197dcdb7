// Tests of the work-area drawing: the paper, its grid, the rulers and their
// markers, and the grid-area fill and border, on recorded device calls and
// on a headless picture compared with the reference image kept in
// tests/data (ZYN_UPDATE_REFERENCE=1 writes a new one).
#include "engine/workarea/WorkAreaDrawing.h"

#include "TestSupport.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/testing/HeadlessPictureTest.h"
#include "engine/graphics/testing/PictureCompare.h"
#include "platform/gdi/Recording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Width = 400, Height = 320;

class WorkAreaDrawingTest : public picturetest::HeadlessPictureTest {
protected:
  WorkAreaDrawingTest() : HeadlessPictureTest(Width, Height) {}
  void SetUp() override {
    HeadlessPictureTest::SetUp();
    WorkAreaMetrics.Width = Width;
    WorkAreaMetrics.Height = Height;
    WorkAreaServices_s Services;
    Services.GraphicsStarted = [] { return Boolean_t(true); };
    Services.SetPenMode = [](int32_t Mode) { GrSetPenMode(Mode); };
    InstallWorkAreaServices(Services);
    // Every text drawn, as the glyph expansion sees it.
    GraphicsFrameServices_s Frame = GetGraphicsFrameServices();
    auto Expand = Frame.ExpandTextToGlyphs;
    Frame.ExpandTextToGlyphs = [this, Expand](const char *Text, const GrTextShape_s &Shape,
                                              TextGlyphList *Glyphs) {
      Texts.push_back(Text);
      return Expand(Text, Shape, Glyphs);
    };
    InstallGraphicsFrameServices(Frame);
    // The labels through the stroke fonts, of which none are loaded here:
    // the pictures hold the paper, the grid and the rulers alone.
    GlobalStyle.Interface.UseStrokeFontsOnScreen = true;
  }
  void TearDown() override {
    GlobalStyle.Interface.UseStrokeFontsOnScreen = false;
    ResetWorkAreaDrawing();
    ResetPaperView();
    ResetTransform();
    HeadlessPictureTest::TearDown();
  }

  std::vector<std::string> Texts;
};

// The lines of a log whose call has the given name.
std::vector<std::string> Calls(const gdi::CallLog &Log, const std::string &Name) {
  std::vector<std::string> Lines;
  for (const gdi::GdiCall &C : Log.Calls)
    if (C.Name == Name)
      Lines.push_back(C.ToString());
  return Lines;
}

// The lines drawn, each as its MoveToEx and the first LineTo after it
// (the screen driver adds a LineTo that sets the end pixel).
struct Segment {
  int64_t X1, Y1, X2, Y2;
};
std::vector<Segment> Segments(const gdi::CallLog &Log) {
  std::vector<Segment> Drawn;
  bool Open = false;
  int64_t X = 0, Y = 0;
  for (const gdi::GdiCall &C : Log.Calls) {
    if (C.Name == "MoveToEx") {
      X = C.Args[0];
      Y = C.Args[1];
      Open = true;
    } else if (C.Name == "LineTo" && Open) {
      Drawn.push_back({X, Y, C.Args[0], C.Args[1]});
      Open = false;
    }
  }
  return Drawn;
}

std::vector<int64_t> SegmentLengths(const gdi::CallLog &Log) {
  std::vector<int64_t> Lengths;
  for (const Segment &S : Segments(Log))
    Lengths.push_back(std::abs(S.X2 - S.X1) + std::abs(S.Y2 - S.Y1));
  return Lengths;
}

std::vector<std::string> SegmentEnds(const gdi::CallLog &Log) {
  std::vector<std::string> Ends;
  for (const Segment &S : Segments(Log))
    Ends.push_back(std::to_string(S.X1) + "," + std::to_string(S.Y1) + " " + std::to_string(S.X2) +
                   "," + std::to_string(S.Y2));
  return Ends;
}

TEST_F(WorkAreaDrawingTest, RulerTicksAndLabelsFollowTheRulerSpacing) {
  ComputeRulerGeometry();
  struct Case {
    int32_t Spacing;
    std::vector<int64_t> FirstTicks; // pixels; the ruler is 15 pixels thick
    std::vector<std::string> FirstLabels;
  };
  const Case Cases[] = {
      {5, {15, 4, 7, 4, 15}, {"1", "2", "3"}},  // ONEINCH: quarter inches
      {1, {15, 15, 15}, {"1", "2", "3"}},       // ONECENTIMETER
      {2, {15, 7, 15}, {"2", "4", "6"}},        // TWOCENTIMETERS
      {10, {15, 15, 15}, {"72", "144", "216"}}, // SEVENTYTWOPOINTS
  };
  for (const Case &C : Cases) {
    GlobalStyle.Paper.RulerSpacing = C.Spacing;
    Texts.clear();
    auto Log = Recording();
    DrawRulers();
    std::vector<int64_t> Lengths = SegmentLengths(*Log);
    ASSERT_GE(Lengths.size(), C.FirstTicks.size());
    EXPECT_EQ(std::vector<int64_t>(Lengths.begin(), Lengths.begin() + C.FirstTicks.size()),
              C.FirstTicks)
        << C.Spacing;
    ASSERT_GE(Texts.size(), C.FirstLabels.size());
    EXPECT_EQ(std::vector<std::string>(Texts.begin(), Texts.begin() + C.FirstLabels.size()),
              C.FirstLabels)
        << C.Spacing;
  }
}

TEST_F(WorkAreaDrawingTest, LandscapeLetterRulersAreLabelledToTheLastWholeInch) {
  Recording();
  DrawRulers();
  // Bottom ruler 1 to 10 inches (11 wide), right ruler 1 to 8 (8.5 high).
  std::vector<std::string> Want;
  for (const char *Label :
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "1", "2", "3", "4", "5", "6", "7", "8"})
    Want.push_back(Label);
  EXPECT_EQ(Texts, Want);
}

TEST_F(WorkAreaDrawingTest, RulersAreLeftOutWhenHiddenOrNotOnScreen) {
  GlobalStyle.Paper.ShowRuler = false;
  ComputeRulerGeometry();
  EXPECT_EQ(WorkAreaGeometry.UsableRight, Width);
  EXPECT_EQ(WorkAreaGeometry.UsableBottom, Height);
  auto Log = Recording();
  DrawRulers();
  EXPECT_TRUE(Log->Calls.empty());

  GlobalStyle.Paper.ShowRuler = true;
  InstallWorkAreaServices({}); // graphics not started
  DrawRulers();
  EXPECT_TRUE(Log->Calls.empty());
}

TEST_F(WorkAreaDrawingTest, PaperGridCrossesCoverThePaperAndRespectTheClip) {
  SetupFrameTransform();
  ComputeRulerGeometry();
  auto Log = Recording();
  Rect_s Everything{-1000, -1000, 1000, 1000};
  DrawPaperGrid(Everything);
  // Half-inch crosses at 0.5 .. 10.5 by 0.5 .. 8.0: 21 x 16, two lines each;
  // the printable-area outline is one rectangle.
  EXPECT_EQ(Segments(*Log).size(), 2u * 21 * 16);
  EXPECT_EQ(Calls(*Log, "Rectangle").size(), 1u);

  Log->Clear();
  double X = TransformXCoord(CoordSys_Paper, CoordSys_Screen, 1.0);
  double Y = TransformYCoord(CoordSys_Paper, CoordSys_Screen, 1.0);
  DrawPaperGrid({X - 1, Y - 1, X + 1, Y + 1});
  EXPECT_EQ(Segments(*Log).size(), 2u); // the cross at (1, 1) only
}

TEST_F(WorkAreaDrawingTest, PaperIsDrawnOnlyWhenShownAndUnderAFrame) {
  auto Log = Recording();
  GlobalStyle.Paper.ShowGrid = false;
  DrawPaper(false);
  EXPECT_EQ(Calls(*Log, "Rectangle").size(), 1u);
  EXPECT_TRUE(Calls(*Log, "LineTo").empty());

  Log->Clear();
  DrawPaper(true); // no current frame: nothing lies under it
  EXPECT_TRUE(Log->Calls.empty());

  GlobalStyle.Paper.ShowPaper = false;
  DrawPaper(false);
  EXPECT_TRUE(Log->Calls.empty());
}

TEST_F(WorkAreaDrawingTest, RulerMarkersAreDrawnAgainToBeErased) {
  ComputeRulerGeometry();
  auto Log = Recording();
  UpdateRulerMarkers(100, 50);
  // Across the bottom band (300 to 320) and the right band (380 to 400).
  EXPECT_EQ(SegmentEnds(*Log), (std::vector<std::string>{"100,300 100,320", "380,50 400,50"}));
  Log->Clear();
  UpdateRulerMarkers(100, 50);
  EXPECT_TRUE(Log->Calls.empty());
  UpdateRulerMarkers(120, 50);
  EXPECT_EQ(SegmentEnds(*Log), (std::vector<std::string>{"100,300 100,320", "120,300 120,320"}));
  EXPECT_EQ(RulerMarkerX, 120);
  EXPECT_EQ(RulerMarkerY, 50);
  EXPECT_EQ(GrAttributes.PenMode, 0); // back to copying
}

TEST_F(WorkAreaDrawingTest, GridAreaBorderIsDrawnAgainAfterTheDataOnlyWhenAsked) {
  struct Case {
    Boolean_t DrawBorder, IsFilled, DrawGridLast;
    size_t Before, After;
  };
  const Case Cases[] = {
      {false, false, true, 0, 0},
      {true, false, false, 1, 0},
      {true, false, true, 1, 1},
      {false, true, true, 1, 0},
  };
  for (const Case &C : Cases) {
    GridArea_s Area;
    Area.X1 = 0.1;
    Area.X2 = 0.9;
    Area.DrawBorder = C.DrawBorder;
    Area.IsFilled = C.IsFilled;
    Area.DrawGridLast = C.DrawGridLast;
    auto Log = Recording();
    DrawGridAreaBackground(Area);
    EXPECT_EQ(Calls(*Log, "Rectangle").size(), C.Before);
    Log->Clear();
    DrawGridAreaBorder(Area);
    EXPECT_EQ(Calls(*Log, "Rectangle").size(), C.After);
  }
}

TEST_F(WorkAreaDrawingTest, GridAreaRectangleAndBorderThicknessFollowTheFrame) {
  Frame_s Frame;
  Frame.FrameLayout.Position = {1.0, 1.0, 5.0, 4.0};
  CurFrame = &Frame;
  SetupFrameTransform();
  GridArea_s Area;
  Area.X1 = 0.1;
  Area.Y1 = 0.2;
  Area.X2 = 0.9;
  Area.Y2 = 0.8;
  Area.DrawBorder = true;
  Area.LineThickness = 0.01;
  auto Log = Recording();
  DrawGridAreaBackground(Area);
  std::vector<std::string> Rects = Calls(*Log, "Rectangle");
  ASSERT_EQ(Rects.size(), 1u);
  // Frame X 0.1 to 0.9 and Y 0.2 to 0.8 of a 4 by 3 inch frame at 34.2
  // pixels per inch, the device rectangle taking its end pixels.
  EXPECT_EQ(Rects[0], "Rectangle 50 59 160 122");
  // A border of 1% of the frame height: 3 inches high on the screen.
  double Thickness = 0.03 * TransformYCoord(CoordSys_Paper, CoordSys_Screen, 1.0) -
                     0.03 * TransformYCoord(CoordSys_Paper, CoordSys_Screen, 0.0);
  EXPECT_NEAR(GrAttributes.LineThickness, Thickness, 1e-9);
  CurFrame = nullptr;
}

TEST_F(WorkAreaDrawingTest, PaperWithGridAndRulersMatchesTheReferenceImage) {
  auto Surface = Canvas();
  ClearWorkArea(GlobalStyle.Interface.ScrBackgroundColor);
  DrawPaper(false);
  DrawRulers();
  picturetest::ExpectPicture(*Surface, "paper-grid-rulers.png");
}

} // namespace
