// Tests of the 3D axis box: a degenerate box, label angles by alignment,
// each axis labelled once over the two passes, plain edges of a hidden
// axis under a border, the 3D tick limits, and a headless picture.
#include "engine/framedraw/ThreeDAxisBox.h"

#include "PlotFixture.h"
#include "engine/framedraw/AxisDrawing.h"
#include "engine/view/ThreeDView.h"

#include <algorithm>
#include <set>

namespace {

using plottest::PlotTest;

class ThreeDAxisBoxTest : public PlotTest {
protected:
  void SetUp() override {
    PlotTest::SetUp();
    if (IsSkipped())
      return;
    Frame.FrameMode = Frame_ThreeD;
    for (AxisDetail_s *a : Axes()) {
      a->RangeMin = 0;
      a->RangeMax = 1;
      a->GrSpacing = 0.5;
      a->NumMinorTicks = 1;
      a->Title.TitleMode = TitleMode_UseText;
      a->Title.Text[0] = a->AxisLetter;
      a->Title.Text[1] = 0;
    }
    FrameDrawServices_s s;
    s.DrawClippedLine3D = [this](const XYZ_s &A, const XYZ_s &B) { Lines3D.push_back({A, B}); };
    InstallFrameDrawServices(s);
    FitBox();
  }
  std::vector<AxisDetail_s *> Axes() {
    return {&Frame.ThreeDAxes.XDetail[0], &Frame.ThreeDAxes.YDetail[0], &Frame.ThreeDAxes.ZDetail};
  }
  // The eye window around the box, with room for labels.
  void FitBox() {
    ComputeViewRotationMatrix();
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
    for (int c = 0; c < 8; c++) {
      double x = c & 1, y = (c >> 1) & 1, z = (c >> 2) & 1;
      TransformXYZToEye(&x, &y, &z, true, false);
      x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
    }
    const double pad = 0.4 * std::max(x2 - x1, y2 - y1);
    Frame.GlobalThreeD.TransformMin = {x1 - pad, y1 - pad};
    Frame.GlobalThreeD.TransformMax = {x2 + pad, y2 + pad};
    SetupFrameTransform();
    AutoSetThreeDAxisEdges();
  }
  void DrawBothPasses() {
    DrawThreeDAxes(0, false);
    DrawThreeDAxes(1, false);
  }
  // The different box edges along axis A (0 X, 1 Y, 2 Z) drawn (an edge
  // shared by two faces may be drawn with each).
  int32_t EdgesAlong(int32_t A) const {
    std::set<std::vector<double>> edges;
    for (auto &[p, q] : Lines3D) {
      double d[3] = {q.X - p.X, q.Y - p.Y, q.Z - p.Z};
      if (std::fabs(std::fabs(d[A]) - 1) < 1e-9 && std::fabs(d[(A + 1) % 3]) < 1e-9 &&
          std::fabs(d[(A + 2) % 3]) < 1e-9)
        edges.insert({p.X, p.Y, p.Z, q.X, q.Y, q.Z});
    }
    return int32_t(edges.size());
  }
  std::vector<std::pair<XYZ_s, XYZ_s>> Lines3D;
};

TEST_F(ThreeDAxisBoxTest, AZeroZRangeDrawsNoAxes) {
  Frame.ThreeDAxes.ZDetail.RangeMax = 0;
  Record();
  DrawBothPasses();
  EXPECT_TRUE(Lines3D.empty());
  EXPECT_TRUE(Texts.empty());
  EXPECT_EQ(GetThreeDTickLimits(&Frame.ThreeDAxes.XDetail[0], 0).MaxTicks, 0.0);
}

TEST_F(ThreeDAxisBoxTest, LabelAnglesFollowTheAlignment) {
  struct Case {
    int32_t Alignment;
    double Angle, Edge, Want; // degrees
  };
  const Case cases[] = {
      {LabelAlignment_AlongAxis, 0, 100, -80},          {LabelAlignment_AlongAxis, 0, 90, 90},
      {LabelAlignment_AlongAxis, 0, -90, 90},           {LabelAlignment_ByAngle, 200, 100, 200},
      {LabelAlignment_PerpendicularToAxis, 0, 30, -60}, {LabelAlignment_AlongAxis, 0, 10, 10},
  };
  for (const Case &c : cases)
    EXPECT_NEAR(ThreeDLabelAngle(c.Alignment, c.Angle * M_PI / 180, c.Edge * M_PI / 180) * 180 /
                    M_PI,
                c.Want, 1e-9)
        << c.Alignment << " " << c.Edge;
}

TEST_F(ThreeDAxisBoxTest, EachAxisIsLabelledOnceOverBothPasses) {
  Record();
  DrawBothPasses();
  std::vector<std::string> texts = TextsDrawn();
  std::sort(texts.begin(), texts.end());
  // The zeros of X and Z meet at the box's corner: one of them is drawn,
  // not both over each other.
  EXPECT_EQ(texts, (std::vector<std::string>{"0", "0", "0.5", "0.5", "0.5", "1", "1", "1", "X", "Y",
                                             "Z"}));
  // One axis line per axis.
  for (int a = 0; a < 3; a++)
    EXPECT_EQ(EdgesAlong(a), 1) << a;
}

TEST_F(ThreeDAxisBoxTest, HiddenAxesUnderABorderArePlainEdges) {
  Frame.ThreeDAxes.GridArea.DrawBorder = true;
  Frame.ThreeDAxes.ZDetail.ShowAxis = false;
  Record();
  DrawBothPasses();
  for (const plottest::DrawnText &t : Texts)
    EXPECT_NE(t.Text, "Z");
  EXPECT_EQ(TextsDrawn().size(), 8u); // X and Y: three labels and a title each
  EXPECT_EQ(EdgesAlong(2), 4);        // every Z edge, plain
  EXPECT_EQ(EdgesAlong(0), 4);
}

TEST_F(ThreeDAxisBoxTest, LabelsOnAllSidesComeFromTheBackPassOnly) {
  Frame.ThreeDAxes.GridArea.IsFilled = true;
  Frame.ThreeDAxes.GridArea.LabelsAllSides = true;
  Record();
  DrawThreeDAxes(0, false);
  const std::vector<std::string> back = TextsDrawn();
  Texts.clear();
  Lines3D.clear();
  DrawThreeDAxes(1, false);
  EXPECT_TRUE(Texts.empty());
  EXPECT_TRUE(Lines3D.empty());
  // Every axis is labelled on more than one edge, its title on each.
  for (const char *title : {"X", "Y", "Z"})
    EXPECT_GT(std::count(back.begin(), back.end(), title), 1) << title;
}

TEST_F(ThreeDAxisBoxTest, TheOrientationAxisLettersItsArms) {
  Record();
  DrawOrientationAxis(1, false, 5.0, 4.0, 0.5);
  std::vector<std::string> letters = TextsDrawn();
  std::sort(letters.begin(), letters.end());
  EXPECT_EQ(letters, (std::vector<std::string>{"X", "Y", "Z"}));
  for (const plottest::DrawnText &t : Texts)
    EXPECT_EQ(t.Anchor, TextAnchor_MidCenter);
  double x1, y1, x2, y2;
  GetOrientationAxisBox(&x1, &y1, &x2, &y2);
  const double cx = TransformXCoord(CoordSys_Frame, CoordSys_Paper, 0.85);
  EXPECT_NEAR((x1 + x2) / 2, cx, 1e-9);
  EXPECT_NEAR(y2 - y1, 2 * 1.15 * 0.1 * 7.5, 1e-9); // a 7.5 inch high frame
}

TEST_F(ThreeDAxisBoxTest, ThreeDTickSpacingIsMeasuredAlongTheBoxEdge) {
  TickLimits_s limits = GetThreeDTickLimits(&Frame.ThreeDAxes.XDetail[0], Frame.ThreeDAxis.XEdge);
  EXPECT_GE(limits.MaxTicks, 3.0);
  EXPECT_GT(limits.WantedTicks, 0.0);
  InstallFrameAxisDrawing();
  Frame.ThreeDAxes.XDetail[0].SpacingResetNeeded = true;
  Frame.ThreeDAxes.XDetail[0].GrSpacing = 0.001;
  ResetAxisTickSpacing();
  EXPECT_GT(Frame.ThreeDAxes.XDetail[0].GrSpacing, 0.01);
  InstallThreeDTickLimits(nullptr);
}

TEST_F(ThreeDAxisBoxTest, TheBoxMatchesTheReferenceImage) {
  auto surface = Canvas();
  ResetFrameDrawServices(); // the plain 3D line drawer
  Frame.ThreeDAxes.GridArea.IsFilled = true;
  Frame.ThreeDAxes.GridArea.FillColor = Cyan_C;
  for (AxisDetail_s *a : Axes()) {
    a->GridLines.Show = true;
    a->Ticks.Length = 0.06;
    // Heights are fractions of the box edge in 3D.
    a->TickLabel.TextShape.Height = 0.08;
    a->Title.TextShape.Height = 0.1;
    a->Title.Offset = 0.2;
  }
  DrawThreeDAxes(0, false);
  DrawThreeDAxes(1, false);
  DrawOrientationAxis(2, false, 0, 0, 0);
  ExpectPicture(*surface, "box-3d.png");
}

} // namespace
