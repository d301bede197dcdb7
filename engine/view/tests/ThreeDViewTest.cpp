// Tests of the 3D view transformation, rotations and the 3D axis ranges.
#include "engine/view/ThreeDView.h"

#include "MessageRecorder.h"
#include "engine/frame/FrameStack.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ThreeDViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    Frame.FrameMode = Frame_ThreeD;
    auto &g = Frame.GlobalThreeD;
    g.PsiAngle = g.ThetaAngle = g.AlphaAngle = 0.0;
    g.AxisScaleFact = {1, 1, 1};
    g.RotateOrigin = {0, 0, 0};
    g.EyeDistance = 5.0;
    g.ScreenDistanceRatio = 2.0;
    CurFrame = &Frame;
    ComputeViewRotationMatrix();
  }
  void TearDown() override {
    ResetThreeDView();
    ResetFrameCore();
  }
  XYZ_s Eye(double X, double Y, double Z, Boolean_t Perspective = false) {
    TransformXYZToEye(&X, &Y, &Z, true, Perspective);
    return {X, Y, Z};
  }
  Frame_s Frame;
  MessageRecorder Messages;
};

TEST_F(ThreeDViewTest, UnrotatedViewLooksDownTheZAxis) {
  XYZ_s e = Eye(1, 0, 0);
  EXPECT_NEAR(e.X, 1, 1e-12);
  EXPECT_NEAR(e.Y, 0, 1e-12);
  EXPECT_NEAR(e.Z, 5, 1e-12);
  e = Eye(0, 1, 0);
  EXPECT_NEAR(e.Y, 1, 1e-12);
  EXPECT_NEAR(e.Z, 5, 1e-12);
  EXPECT_NEAR(Eye(0, 0, 1).Z, 4, 1e-12); // E - 1: nearer to the eye
  // Perspective: the factor E * ratio over eye Z; eye Z 0 is left alone.
  e = Eye(1, 0, 0, true);
  EXPECT_NEAR(e.X, 1 * 10.0 / 5.0, 1e-12);
  double x = 3, y = 4;
  PerspectiveProject(&x, &y, 0.0);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
}

TEST_F(ThreeDViewTest, InverseUndoesTheTransform) {
  auto &g = Frame.GlobalThreeD;
  g.PsiAngle = 0.7;
  g.ThetaAngle = 2.1;
  g.AlphaAngle = -0.4;
  g.AxisScaleFact = {2, 0.5, 3};
  g.RotateOrigin = {1, 2, 3};
  ComputeViewRotationMatrix();
  XYZ_s e = Eye(4, -5, 6);
  TransformEyeToXYZ(&e.X, &e.Y, &e.Z, true);
  EXPECT_NEAR(e.X, 4, 1e-9);
  EXPECT_NEAR(e.Y, -5, 1e-9);
  EXPECT_NEAR(e.Z, 6, 1e-9);
}

// The view (eye space, then the perspective division when the frame draws
// in perspective) and its inverse, for views of every kind.
TEST_F(ThreeDViewTest, ViewAndItsInverseAgreeForEveryAngleAndProjection) {
  auto &g = Frame.GlobalThreeD;
  g.AxisScaleFact = {2, 0.5, 3};
  g.RotateOrigin = {1, 2, 3};
  g.EyeDistance = 40;
  g.ScreenDistanceRatio = 0.2;
  const struct {
    double Psi, Theta, Alpha;
  } views[] = {{60, 225, 0}, {0, -90, 90},  {90, -90, 0},
               {90, 0, 0},   {35, 130, 20}, {110, 300, -40}};
  const XYZ_s points[] = {{4, -5, 6}, {1, 2, 3}, {-3, 0.5, 9}};
  for (const auto &v : views)
    for (Boolean_t perspective : {false, true}) {
      g.PsiAngle = v.Psi * M_PI / 180, g.ThetaAngle = v.Theta * M_PI / 180;
      g.AlphaAngle = v.Alpha * M_PI / 180;
      g.DrawInPerspective = perspective;
      for (const XYZ_s &p : points) {
        double vx, vy, depth, x, y, z;
        TransformXYZToView(p.X, p.Y, p.Z, &vx, &vy, &depth);
        const XYZ_s e = Eye(p.X, p.Y, p.Z);
        const double f = perspective ? g.EyeDistance * g.ScreenDistanceRatio / e.Z : 1.0;
        EXPECT_NEAR(vx, e.X * f, 1e-9) << v.Psi << " " << v.Theta << " " << perspective;
        EXPECT_NEAR(vy, e.Y * f, 1e-9);
        EXPECT_NEAR(depth, e.Z, 1e-9);
        TransformViewToXYZ(vx, vy, depth, &x, &y, &z);
        EXPECT_NEAR(x, p.X, 1e-9) << v.Psi << " " << v.Theta << " " << perspective;
        EXPECT_NEAR(y, p.Y, 1e-9);
        EXPECT_NEAR(z, p.Z, 1e-9);
      }
    }
}

// A change of the angles, the eye distance or the frame reaches every
// point at once, whoever last built the matrix.
TEST_F(ThreeDViewTest, TheViewFollowsTheFrameWithoutARebuild) {
  auto &g = Frame.GlobalThreeD;
  g.ThetaAngle = M_PI / 2;
  XYZ_s e = Eye(1, 0, 0);
  EXPECT_NEAR(e.X, 0, 1e-12);
  EXPECT_NEAR(e.Y, 1, 1e-12);
  g.EyeDistance = 9;
  EXPECT_NEAR(Eye(1, 0, 0).Z, 9, 1e-12);
  Frame_s other;
  other.FrameMode = Frame_ThreeD;
  other.GlobalThreeD = g;
  other.GlobalThreeD.ThetaAngle = 0;
  CurFrame = &other;
  EXPECT_NEAR(Eye(1, 0, 0).X, 1, 1e-12);
  CurFrame = &Frame;
  EXPECT_NEAR(Eye(1, 0, 0).Y, 1, 1e-12);
}

// A face normal goes to eye space as the normal of the face's image:
// perpendicular to its edges after the stretch and the rotation, of unit
// length and turned to the eye.
TEST_F(ThreeDViewTest, NormalsFollowTheStretchAndFaceTheEye) {
  auto &g = Frame.GlobalThreeD;
  g.PsiAngle = 1.1, g.ThetaAngle = 3.9, g.AlphaAngle = 0.3;
  g.AxisScaleFact = {1, 4, 0.25};
  // The plane x + y + z = 0, spanned by (1, -1, 0) and (0, 1, -1).
  for (double sign : {1.0, -1.0}) {
    double n[3] = {sign, sign, sign};
    TransformNormalToEye(&n[0], &n[1], &n[2]);
    EXPECT_NEAR(std::hypot(n[0], n[1], n[2]), 1, 1e-12);
    EXPECT_LE(n[2], 0) << "towards the eye";
    for (const XYZ_s &d : {XYZ_s{1, -1, 0}, XYZ_s{0, 1, -1}}) {
      double x = d.X, y = d.Y, z = d.Z;
      TransformOffsetToEye(&x, &y, &z);
      EXPECT_NEAR(n[0] * x + n[1] * y + n[2] * z, 0, 1e-12);
    }
  }
}

TEST_F(ThreeDViewTest, AnglesWrapOnceAndLargeRotationsAreRefused) {
  double a = 7;
  WrapAngle(&a);
  EXPECT_DOUBLE_EQ(a, 7 - 2 * M_PI);
  a = 13;
  WrapAngle(&a);
  EXPECT_DOUBLE_EQ(a, 13 - 2 * M_PI);
  a = -7;
  WrapAngle(&a);
  EXPECT_DOUBLE_EQ(a, -7 + 2 * M_PI);
  EXPECT_FALSE(ViewRotate(RotateAxis_Psi, 7));
  EXPECT_EQ(Frame.GlobalThreeD.PsiAngle, 0);
  EXPECT_TRUE(ViewRotate(RotateAxis_Theta, 0.5));
  EXPECT_DOUBLE_EQ(Frame.GlobalThreeD.ThetaAngle, 0.5);
  EXPECT_TRUE(Frame.Marks.ThreeDSortNeeded);
}

TEST_F(ThreeDViewTest, RotatingAboutXTiltsTheView) {
  Frame.GlobalThreeD.PsiAngle = 0.3;
  Frame.GlobalThreeD.ThetaAngle = M_PI;
  ComputeViewRotationMatrix();
  ASSERT_TRUE(ViewRotate(RotateAxis_X, 0.2));
  // Seen from -Y, a turn about X changes only the tilt.
  EXPECT_NEAR(std::fabs(Frame.GlobalThreeD.PsiAngle - 0.3), 0.2, 1e-9);
  EXPECT_NEAR(std::cos(Frame.GlobalThreeD.ThetaAngle), -1, 1e-9);
  EXPECT_NEAR(std::sin(Frame.GlobalThreeD.AlphaAngle), 0, 1e-9);
}

TEST_F(ThreeDViewTest, DirectionToAngles) {
  double theta, psi;
  DirectionToViewAngles(0, 0, 0, &theta, &psi);
  EXPECT_EQ(theta, 0);
  EXPECT_EQ(psi, 0);
  DirectionToViewAngles(0, 1, 0, &theta, &psi);
  EXPECT_DOUBLE_EQ(theta, M_PI);
  EXPECT_DOUBLE_EQ(psi, M_PI / 2);
  DirectionToViewAngles(1, 0, 1, &theta, &psi);
  EXPECT_DOUBLE_EQ(theta, -M_PI / 2);
  EXPECT_DOUBLE_EQ(psi, M_PI / 4);
}

TEST_F(ThreeDViewTest, ReferenceAxisAndBoxEdges) {
  auto &b = Frame.ThreeDAxes;
  b.XDetail[0].RangeMin = 0, b.XDetail[0].RangeMax = 2;
  b.YDetail[0].RangeMin = 0, b.YDetail[0].RangeMax = 3;
  b.ZDetail.RangeMin = b.ZDetail.RangeMax = 5; // constant Z
  char letter;
  double length, scale;
  GetThreeDAxisLayout(&letter, &length, &scale);
  EXPECT_EQ(letter, 'Y');
  EXPECT_EQ(length, 0);
  b.ZDetail.RangeMax = 6;
  GetThreeDAxisLayout(&letter, &length, &scale);
  EXPECT_EQ(letter, 'X');
  EXPECT_EQ(length, 2);
  XYZ_s p, q;
  GetThreeDBoxEdge('Y', 1, &p, &q); // X min, Z max
  EXPECT_EQ(p.X, 0);
  EXPECT_EQ(p.Z, 6);
  EXPECT_EQ(q.Y, 3);
  GetThreeDBoxEdge('Z', 2, &p, &q); // X min, Y max
  EXPECT_EQ(p.X, 0);
  EXPECT_EQ(p.Y, 3);
}

TEST_F(ThreeDViewTest, DependentAxesKeepTheirScreenLength) {
  auto &b = Frame.ThreeDAxes;
  b.AxisMode = AxisMode_XYZDependent;
  b.XDetail[0].RangeMin = 0, b.XDetail[0].RangeMax = 10;
  b.YDetail[0].RangeMin = 0, b.YDetail[0].RangeMax = 10;
  b.ZDetail.RangeMin = 0, b.ZDetail.RangeMax = 10;
  Frame.ThreeDAxis.DepXToYRatio = Frame.ThreeDAxis.DepXToZRatio = 1;
  ASSERT_TRUE(SetThreeDAxisRange('X', 0, 5));
  EXPECT_DOUBLE_EQ(Frame.GlobalThreeD.AxisScaleFact.X, 2);
  EXPECT_DOUBLE_EQ(Frame.GlobalThreeD.AxisScaleFact.Y, 2);
  EXPECT_DOUBLE_EQ(b.YDetail[0].RangeMax, 5); // 10 units at scale 1 = 5 at scale 2
  EXPECT_DOUBLE_EQ(b.ZDetail.RangeMax, 5);
  EXPECT_TRUE(Frame.Marks.ThreeDExtentsNeeded);
}

TEST_F(ThreeDViewTest, AxisModeResetWithoutAspectProblemIsXYZDependent) {
  auto &b = Frame.ThreeDAxes;
  for (AxisDetail_s *d : {&b.XDetail[0], &b.YDetail[0], &b.ZDetail}) {
    d->DataMin = 0;
    d->DataMax = 10;
  }
  ApplyThreeDAxisMode(true, false);
  EXPECT_EQ(b.AxisMode, AxisMode_XYZDependent);
  EXPECT_TRUE(Messages.Texts().empty());
  // The box holds the data padded on each side.
  EXPECT_DOUBLE_EQ(b.XDetail[0].RangeMin, -0.5);
  EXPECT_DOUBLE_EQ(b.XDetail[0].RangeMax, 10.5);
}

TEST_F(ThreeDViewTest, ResetOriginOnlyIn3D) {
  Frame.FrameMode = Frame_TwoD;
  EXPECT_FALSE(ResetThreeDOrigin());
  EXPECT_EQ(Messages.Texts(), std::vector<std::string>{"Must be in 3D to reset the 3D origin"});
}

} // namespace
