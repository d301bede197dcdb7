// Tests of the 2D and XY axis drawing: label choice and skipping, label
// anchors, tick directions and the ticks on all sides on the recorded
// print path, the XY title, and a headless picture of a labelled frame.
#include "engine/framedraw/AxisDrawing.h"

#include "PlotFixture.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/frame/TickSpacing.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

using plottest::PlotTest;

// Runs the axis drawing on a small 2D frame and checks what reaches the recorder. A test sets its
// axis, calls Record, draws, and then reads the recorded lines, texts and calls; placement and
// title functions are checked by their return values, and the last test compares a picture. The
// frame transform depends on the axis ranges, so SetX sets it up again after each change.
class AxisDrawingTest : public PlotTest {
protected:
  void SetUp() override {
    PlotTest::SetUp();
    // The base set-up may skip the test, and a return here does not end the derived set-up by
    // itself.
    if (IsSkipped())
      return;
    // A grid area from 0.1 to 0.9 with both axes at 0.1 puts them on its lower and left edges; the
    // frame heights expected below follow from this.
    Frame.TwoDAxes.GridArea = {0.1, 0.1, 0.9, 0.9};
    X().AxisPosition = 0.1;
    Y().AxisPosition = 0.1;
    Y().RangeMin = 0;
    Y().RangeMax = 10;
    Y().GrSpacing = 5;
    SetupFrameTransform();
  }
  AxisDetail_s &X() { return Frame.TwoDAxes.XDetail[0]; }
  AxisDetail_s &Y() { return Frame.TwoDAxes.YDetail[0]; }
  void SetX(double Min, double Max, double Anchor, double Spacing, int32_t Minor) {
    X().RangeMin = Min;
    X().RangeMax = Max;
    X().GrAnchor = Anchor;
    X().GrSpacing = Spacing;
    X().NumMinorTicks = Minor;
    SetupFrameTransform();
  }
  // The vertical tick segments drawn, each as its two frame heights.
  std::set<std::pair<double, double>> TickHeights() const {
    // A set drops repeats: ticks of equal height at different places become one entry, so this
    // checks their extent, not their number. The horizontal axis line is filtered out.
    std::set<std::pair<double, double>> h;
    for (const plottest::Line &l : Recorder.Lines)
      if (std::fabs(l.X1 - l.X2) < 1e-9 && std::fabs(l.Y1 - l.Y2) > 1e-9) {
        double a = FrameY(l.Y1), b = FrameY(l.Y2);
        // Ends are sorted, so the direction of drawing does not matter, and rounded to six
        // decimals, so that exact set comparison survives transform noise.
        h.insert({std::round(std::min(a, b) * 1e6) / 1e6, std::round(std::max(a, b) * 1e6) / 1e6});
      }
    return h;
  }
};

TEST_F(AxisDrawingTest, LabelSkipKeepsTheAnchorLabelled) {
  struct Case {
    double Anchor;
    std::vector<std::string> Labels;
  };
  // Ticks are 0.25 apart and every second one is labelled, counted from the anchor. Anchor 0 gives
  // steps of 0.5 through 0; anchor 0.25 shifts the labels to -0.75, -0.25, 0.25 and 0.75.
  const Case cases[] = {
      {0.0, {"-1", "-0.5", "0", "0.5", "1"}},
      {0.25, {"-0.75", "-0.25", "0.25", "0.75"}},
  };
  for (const Case &c : cases) {
    SetX(-1, 1, c.Anchor, 0.25, 1);
    X().TickLabel.Skip = 2;
    Record();
    DrawTickLabelsOfAxis(&X());
    EXPECT_EQ(TextsDrawn(), c.Labels) << c.Anchor;
  }
}

TEST_F(AxisDrawingTest, ValuesNearZeroAreLabelledZero) {
  SetX(-1, 1, 0, 0.2, 0);
  Record();
  // Stepping through ticks in floating point can leave such a residue where zero is meant. Against
  // a spacing of 0.2 it must read "0", while 0.3 keeps its value.
  DrawTickLabel(1.2e-17, 100, 100, &X(), TextAnchor_Center, 0, X().TickLabel.TextShape, false,
                false);
  DrawTickLabel(0.3, 100, 100, &X(), TextAnchor_Center, 0, X().TickLabel.TextShape, false, false);
  EXPECT_EQ(TextsDrawn(), (std::vector<std::string>{"0", "0.3"}));
}

TEST_F(AxisDrawingTest, LabelAnchorsFollowSideAndAngle) {
  struct Case {
    char Letter;
    double Position; // across the axis, grid area 0.1 .. 0.9
    double Degrees;
    int32_t Anchor;
  };
  // The same angle gives different anchors on opposite sides: at 45 degrees an X label hangs by
  // its right end below the axis and by its left end above it.
  const Case cases[] = {
      {'X', 0.1, 45, TextAnchor_MidRight},    {'X', 0.1, 0, TextAnchor_HeadCenter},
      {'X', 0.1, -45, TextAnchor_MidLeft},    {'X', 0.9, 45, TextAnchor_MidLeft},
      {'X', 0.9, 0, TextAnchor_Center},       {'X', 0.9, -10, TextAnchor_MidRight},
      {'Y', 0.1, 90, TextAnchor_Center},      {'Y', 0.1, 0, TextAnchor_MidRight},
      {'Y', 0.1, -80, TextAnchor_HeadCenter}, {'Y', 0.9, 90, TextAnchor_HeadCenter},
      {'Y', 0.9, 0, TextAnchor_MidLeft},      {'Y', 0.9, -90, TextAnchor_Center},
  };
  for (const Case &c : cases) {
    AxisDetail_s axis;
    axis.AxisLetter = c.Letter;
    axis.TickLabel.Angle = c.Degrees * M_PI / 180;
    double at;
    int32_t anchor;
    GetTickLabelPlacement(&axis, c.Position, 0.1, 0.9, &at, &anchor);
    EXPECT_EQ(anchor, c.Anchor) << c.Letter << " " << c.Position << " " << c.Degrees;
    // Labels stand 0.01 outside the axis: 0.09 for an axis at 0.1 and 0.91 for one at 0.9.
    EXPECT_DOUBLE_EQ(at, c.Position + (c.Position > 0.5 ? 0.01 : -0.01));
  }
}

TEST_F(AxisDrawingTest, AnAxisAtTheTopHasLabelsAboveAndInTicksPointingDown) {
  SetX(0, 1, 0, 0.5, 0);
  X().AxisPosition = 0.9;
  Record();
  DrawAxisLineAndTicks(&X());
  // An inward tick 0.02 long runs down from the axis at 0.9 to 0.88.
  EXPECT_EQ(TickHeights(), (std::set<std::pair<double, double>>{{0.88, 0.9}}));
  DrawTickLabelsOfAxis(&X());
  // A range of 0 to 1 with spacing 0.5 gives the labels 0, 0.5 and 1.
  ASSERT_EQ(Texts.size(), 3u);
  for (const plottest::DrawnText &t : Texts) {
    EXPECT_EQ(t.Anchor, TextAnchor_Center);
    EXPECT_NEAR(FrameY(t.Y), 0.91, 1e-9);
  }
}

TEST_F(AxisDrawingTest, TickDirectionsAtTheAxisAndOnAllSides) {
  struct Case {
    int32_t Direction;
    Boolean_t AllSides;
    std::set<std::pair<double, double>> Heights;
  };
  // With ticks on all sides, inward and outward ticks are mirrored at the far edge. Centred ones
  // are not: they span 0.09 to 0.11 at the axis but only 0.88 to 0.9 opposite, staying inside the
  // grid area.
  const Case cases[] = {
      {TickDirection_In, false, {{0.1, 0.12}}},
      {TickDirection_Out, false, {{0.08, 0.1}}},
      {TickDirection_Centered, false, {{0.09, 0.11}}},
      {TickDirection_In, true, {{0.1, 0.12}, {0.88, 0.9}}},
      {TickDirection_Out, true, {{0.08, 0.1}, {0.9, 0.92}}},
      {TickDirection_Centered, true, {{0.09, 0.11}, {0.88, 0.9}}},
  };
  SetX(0, 1, 0, 0.5, 0);
  for (const Case &c : cases) {
    X().TickDirection = c.Direction;
    Frame.TwoDAxes.GridArea.DrawBorder = c.AllSides;
    Frame.TwoDAxes.GridArea.TicksAllSides = c.AllSides;
    Record();
    DrawAxisLineAndTicks(&X());
    EXPECT_EQ(TickHeights(), c.Heights) << c.Direction << " " << int(c.AllSides);
  }
}

TEST_F(AxisDrawingTest, GridLinesUseTheMinorStyleForMajorsWhenOnlyMinorLinesShow) {
  // Spacing 0.5 with one minor tick puts lines at 0, 0.25, 0.5, 0.75 and 1. Three are major
  // positions, yet all five are expected in the minor style.
  SetX(0, 1, 0, 0.5, 1);
  X().GridLines.Show = false;
  X().MinorGridLines.Show = true;
  Record();
  DrawGridLinesOfAxis(&X());
  // Collects the last word of each recorded SetColor call, so the comparison covers both the
  // colour and the number of times it was set.
  std::vector<std::string> colours;
  for (const std::string &c : Recorder.Calls)
    if (c.rfind("SetColor", 0) == 0)
      colours.push_back(c.substr(c.rfind(' ') + 1));
  EXPECT_EQ(colours, std::vector<std::string>(5, "18"));
  EXPECT_EQ(Recorder.Lines.size(), 5u);
}

TEST_F(AxisDrawingTest, XYTitleNamesEachVariableOfTheAxisOnce) {
  DataSet_s *data = AllocDataSet(nullptr, false);
  ASSERT_TRUE(AllocDataSetArrays(data, 1, 3, false));
  for (const char *name : {"T", "P", "Q"})
    ASSERT_TRUE(AddVarToDataSet(data, int32_t(&name - &name) + data->NumVars, name, false));
  Frame.DataSet = data;
  Frame.FrameMode = Frame_XY;
  Frame.ActiveXYMaps = AllocSet(false);
  // The first and third maps share variable 1, so its name must appear once, in the order of first
  // use: "P, Q".
  const int16_t yVars[] = {1, 2, 1};
  for (int16_t m = 0; m < 3; m++) {
    auto map = std::make_unique<XYMapAttributes_s>();
    map->Assign.XAxisVar = 0;
    map->Assign.YAxisVar = yVars[m];
    Frame.XYMapAttributes.push_back(std::move(map));
    AddToSet(Frame.ActiveXYMaps, m, false);
  }
  Frame.NumXYMaps = 3;
  char *text = nullptr;
  ASSERT_TRUE(GetAxisTitleText('Y', 0, &text, nullptr, nullptr, nullptr, nullptr));
  EXPECT_STREQ(text, "P, Q");
  // The title text is allocated for the caller, who frees it after each successful call.
  std::free(text);
  ASSERT_TRUE(GetAxisTitleText('X', 0, &text, nullptr, nullptr, nullptr, nullptr));
  EXPECT_STREQ(text, "T");
  std::free(text);
  // All outputs may be null when only the existence of a title is asked.
  EXPECT_FALSE(GetAxisTitleText('Y', 1, nullptr, nullptr, nullptr, nullptr, nullptr));
  // Detached first, so the frame does not keep a pointer to the data set released next.
  Frame.DataSet = nullptr;
  DeallocDataSet(&data);
}

TEST_F(AxisDrawingTest, TitlesSitBesideTheAxisAtTheirPosition) {
  X().Title.TitleMode = TitleMode_UseText;
  std::strcpy(X().Title.Text, "Distance");
  Y().Title.TitleMode = TitleMode_UseText;
  std::strcpy(Y().Title.Text, "Depth");
  Y().Title.TitlePosition = TitlePosition_Right;
  double x, y, angle;
  int32_t anchor;
  ASSERT_TRUE(GetAxisTitleText('X', 0, nullptr, &x, &y, &angle, &anchor));
  // The X title is centred between 0.1 and 0.9, hence 0.5, and lies 0.04 below the axis at 0.1,
  // hence 0.06.
  EXPECT_NEAR(TransformXCoord(CoordSys_Paper, CoordSys_Frame, x), 0.5, 1e-9);
  EXPECT_NEAR(TransformYCoord(CoordSys_Paper, CoordSys_Frame, y), 0.06, 1e-9);
  EXPECT_EQ(anchor, TextAnchor_HeadCenter);
  EXPECT_EQ(angle, 0.0);
  double bx[4], by[4];
  ASSERT_TRUE(GetAxisTitleBox('X', 0, bx, by));
  EXPECT_LT(bx[0], x); // centred on the title's point, hanging below it
  EXPECT_GT(bx[1], x);
  EXPECT_NEAR(std::min(by[0], by[2]), y, 1e-9); // paper Y grows downward
  ASSERT_TRUE(GetAxisTitleText('Y', 0, nullptr, &x, &y, &angle, &anchor));
  // For the Y axis the right position means the upper end of the grid area, at 0.9.
  EXPECT_NEAR(TransformYCoord(CoordSys_Paper, CoordSys_Frame, y), 0.9, 1e-9);
  EXPECT_EQ(anchor, TextAnchor_Right);
  X().Title.TitleMode = TitleMode_None;
  EXPECT_FALSE(GetAxisTitleBox('X', 0, bx, by));
}

TEST_F(AxisDrawingTest, TransparentFramesDrawLabelsWithoutABox) {
  SetX(0, 1, 0, 0.5, 0);
  for (Boolean_t transparent : {false, true}) {
    Frame.FrameLayout.IsTransparent = transparent;
    Record();
    DrawTickLabelsOfAxis(&X());
    auto boxes = std::count_if(Recorder.Calls.begin(), Recorder.Calls.end(),
                               [](auto &C) { return C.rfind("Polygon filled", 0) == 0; });
    // Each of the three labels fills one polygon behind its text in an opaque frame, and none in a
    // transparent one.
    EXPECT_EQ(boxes, transparent ? 0 : 3) << int(transparent);
  }
}

TEST_F(AxisDrawingTest, LabelledAxesMatchTheReferenceImage) {
  auto surface = Canvas();
  SetX(0, 100, 0, 25, 4);
  X().GridLines.Show = true;
  X().Title.TitleMode = TitleMode_UseText;
  std::strcpy(X().Title.Text, "Distance (ft)");
  Y().GridLines.Show = true;
  Y().NumMinorTicks = 1;
  Y().TickLabel.Color = Blue_C;
  Y().Title.TitleMode = TitleMode_UseText;
  std::strcpy(Y().Title.Text, "Head");
  Frame.TwoDAxes.PreciseGrid.Include = true;
  Frame.TwoDAxes.PreciseGrid.Color = Red_C;
  // Grid lines are drawn before ticks and labels, so the labels lie on top; the reference picture
  // depends on this order.
  DrawAxisGridLines();
  DrawAxisTicksAndLabels();
  ExpectPicture(*surface, "axes-2d.png");
}

} // namespace
