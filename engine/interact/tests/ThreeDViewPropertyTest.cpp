// The 3D view as the mouse meets it, on a started engine with a headless
// work area: for the factory view, the rotate presets and a few other
// views, each orthographic and in perspective, a point of a face seen
// from the eye is drawn at the pixel the view puts it on, the probe at
// that pixel returns the point, and a streamtrace placed by a click there
// starts at it; also with the data moved to map coordinates by
// $!ALTERDATA, the rotation origin left where it was.
#include "InteractFixture.h"
#include "engine/interact/MouseModes.h"
#include "engine/interact/MouseState.h"
#include "engine/interact/Probe.h"
#include "engine/render/Streamtraces.h"
#include "engine/view/ThreeDView.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// The data box: X 0..4, Y -1..1, Z 0..3, a volume zone of 5 x 4 x 4
// points with a uniform flow.
constexpr double Lo[3] = {0, -1, 0}, Hi[3] = {4, 1, 3};

std::string VolumeFile() {
  std::ostringstream out;
  out << "VARIABLES = X Y Z U V W\nZONE I=5, J=4, K=4, F=POINT, "
         "DT=(DOUBLE DOUBLE DOUBLE DOUBLE DOUBLE DOUBLE)\n";
  for (int k = 0; k < 4; ++k)
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 5; ++i)
        out << i << ' ' << -1 + 2.0 * j / 3 << ' ' << k << " 1 0.2 -0.3\n";
  return out.str();
}

struct View_s {
  double Psi, Theta, Alpha;
};

class ThreeDViewPropertyTest : public InteractTest {
protected:
  void TearDown() override {
    ResetMouseInteractionState();
    InteractTest::TearDown();
  }

  // The volume, moved by Offset (each coordinate in double precision).
  void StartVolume(const XYZ_s &Offset = {0, 0, 0}) {
    Offset_ = Offset;
    std::ofstream(Root / "volume.dat") << VolumeFile();
    StartWith("$!READDATASET '\"volume.dat\"'\n$!FRAMEMODE = THREED\n"
              "$!GLOBALTHREEDVECTOR UVAR = 4\n$!GLOBALTHREEDVECTOR VVAR = 5\n"
              "$!GLOBALTHREEDVECTOR WVAR = 6\n"
              "$!FIELD [1] IJKMODE {CELLTYPE = VOLUME}\n"
              "$!FRAMESETUP DEFAULT3DSTREAMTRACE {STREAMTYPE = VOLUMELINE}\n"
              "$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWSHADE = YES\n"
              "$!FIELD [1] SHADE {SHADETYPE = SOLIDCOLOR COLOR = PURPLE}\n");
    if (Offset.X != 0 || Offset.Y != 0 || Offset.Z != 0) {
      // The data move, the rotation origin stays; the box follows them.
      std::ostringstream m;
      m.precision(17);
      m << "$!ALTERDATA EQUATION = '{X} = {X} + " << Offset.X << "'\n"
        << "$!ALTERDATA EQUATION = '{Y} = {Y} + " << Offset.Y << "'\n"
        << "$!ALTERDATA EQUATION = '{Z} = {Z} + " << Offset.Z << "'\n$!RESET3DAXES\n";
      ASSERT_TRUE(Run(m.str())) << testing::PrintToString(MessageTexts());
    }
    GlobalStyle.Interface.BackingStoreMode = Buffer_NotUsed;
    GlobalStyle.Paper.ShowRuler = false;
  }

  // The view set by macro, fitted and drawn.
  void Show(const View_s &V, Boolean_t Perspective) {
    std::ostringstream m;
    m << "$!GLOBALTHREED PSIANGLE = " << V.Psi << "\n$!GLOBALTHREED THETAANGLE = " << V.Theta
      << "\n$!GLOBALTHREED ALPHAANGLE = " << V.Alpha << "\n$!GLOBALTHREED EYEDISTANCE = 14\n"
      << "$!GLOBALTHREED DRAWINPERSPECTIVE = " << (Perspective ? "YES" : "NO")
      << "\n$!VIEW FIT\n$!STREAMTRACE DELETEALL\n";
    ASSERT_TRUE(Run(m.str())) << testing::PrintToString(MessageTexts());
    BeginWorkAreaDrawing();
    RedrawAllFrames(true);
    EndWorkAreaDrawing(false, false);
  }

  // The pixel the view draws a data point at.
  static void PixelOf(const XYZ_s &P, int32_t *X, int32_t *Y) {
    double vx, vy, depth;
    TransformXYZToView(P.X, P.Y, P.Z, &vx, &vy, &depth);
    *X = int32_t(std::lround(TransformXCoord(CoordSys_Grid, CoordSys_Screen, vx)));
    *Y = int32_t(std::lround(TransformYCoord(CoordSys_Grid, CoordSys_Screen, vy)));
  }

  // A point on each face of the box that faces the eye (not nearly edge
  // on), off the face's middle so that it lies inside a cell.
  std::vector<XYZ_s> SeenFacePoints() const {
    std::vector<XYZ_s> points;
    const double offset[3] = {Offset_.X, Offset_.Y, Offset_.Z};
    for (int axis = 0; axis < 3; ++axis)
      for (int side = 0; side < 2; ++side) {
        double p[3], q[3];
        for (int a = 0; a < 3; ++a)
          p[a] = offset[a] + Lo[a] + (a == 0 ? 0.37 : a == 1 ? 0.61 : 0.29) * (Hi[a] - Lo[a]);
        p[axis] = offset[axis] + (side ? Hi[axis] : Lo[axis]);
        std::copy(p, p + 3, q);
        q[axis] += side ? 1.0 : -1.0; // outward
        double e[2][3] = {{p[0], p[1], p[2]}, {q[0], q[1], q[2]}};
        for (double *v : e)
          TransformXYZToEye(&v[0], &v[1], &v[2], true, false);
        // Seen when the outward normal points back at the eye (at the
        // origin of eye space; orthographic views look along eye Z), by a
        // clear margin.
        const double n[3] = {e[1][0] - e[0][0], e[1][1] - e[0][1], e[1][2] - e[0][2]};
        const double toEye =
            CurFrame->GlobalThreeD.DrawInPerspective
                ? -(n[0] * e[0][0] + n[1] * e[0][1] + n[2] * e[0][2]) /
                      (std::hypot(n[0], n[1], n[2]) * std::hypot(e[0][0], e[0][1], e[0][2]))
                : -n[2] / std::hypot(n[0], n[1], n[2]);
        if (toEye > 0.3)
          points.push_back({p[0], p[1], p[2]});
      }
    return points;
  }

  static void Click(int32_t X, int32_t Y) {
    DispatchWorkAreaEvent(X, Y, 1, Event_ButtonPress, false, false, false);
    DispatchWorkAreaEvent(X, Y, 1, Event_ButtonRelease, false, false, false);
  }

  // The X, Y, Z the last probe found at its first point.
  static Boolean_t Probed(XYZ_s *P) {
    const auto &f = CurrentProbeInfo.Field;
    if (CurrentProbeInfo.IsXYProbe || f.ProbeValues.empty() || f.ProbeValues[0].size() < 3)
      return false;
    *P = {f.ProbeValues[0][0], f.ProbeValues[0][1], f.ProbeValues[0][2]};
    return true;
  }

  void CheckViews(const std::vector<Boolean_t> &Projections);

  XYZ_s Offset_ = {0, 0, 0};
};

const View_s Views[] = {
    {60, 225, 0},  // factory
    {0, -90, 90},  // XY
    {90, -90, 0},  // YZ
    {90, 0, 0},    // XZ
    {35, 130, 20}, // and three others
    {110, 300, -40}, {75, 20, 160},
};

void ThreeDViewPropertyTest::CheckViews(const std::vector<Boolean_t> &Projections) {
  const gdi::COLORREF purple = gdi::RGB(255, 0, 255);
  // Half a pixel of the screen in data units, for the faces seen at an
  // angle: a few hundredths of the box.
  const double tolerance = 0.05;
  for (const View_s &v : Views)
    for (Boolean_t perspective : Projections) {
      SCOPED_TRACE(testing::Message() << "psi " << v.Psi << " theta " << v.Theta << " alpha "
                                      << v.Alpha << (perspective ? " perspective" : ""));
      Show(v, perspective);
      const std::vector<XYZ_s> points = SeenFacePoints();
      ASSERT_FALSE(points.empty());
      std::vector<std::pair<int32_t, int32_t>> pixels;
      for (const XYZ_s &p : points) {
        int32_t x, y;
        PixelOf(p, &x, &y);
        ASSERT_TRUE(x > 0 && x < Width && y > 0 && y < Height) << x << ", " << y;
        EXPECT_EQ(Surface->Pixel(x, y), purple) << "the zone drawn at " << x << ", " << y << " for "
                                                << p.X << ", " << p.Y << ", " << p.Z;
        pixels.emplace_back(x, y);
      }
      for (size_t n = 0; n < points.size(); ++n) {
        const XYZ_s &p = points[n];
        SCOPED_TRACE(testing::Message() << "point " << p.X << ", " << p.Y << ", " << p.Z);
        const auto [x, y] = pixels[n];
        SetMouseMode(Mouse_Probe);
        Click(x, y);
        XYZ_s probed{};
        ASSERT_TRUE(Probed(&probed)) << testing::PrintToString(MessageTexts());
        EXPECT_NEAR(probed.X, p.X, tolerance);
        EXPECT_NEAR(probed.Y, p.Y, tolerance);
        EXPECT_NEAR(probed.Z, p.Z, tolerance);

        SetMouseMode(Mouse_StreamPlacement);
        const size_t before = GetFrameStreams(CurFrame).ThreeD.size();
        Click(x, y);
        const auto &streams = GetFrameStreams(CurFrame).ThreeD;
        ASSERT_EQ(streams.size(), before + 1) << testing::PrintToString(MessageTexts());
        const StreamtracePosition &s = streams.back();
        EXPECT_EQ(s.X, probed.X);
        EXPECT_EQ(s.Y, probed.Y);
        EXPECT_EQ(s.Z, probed.Z);
      }
    }
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
}

TEST_F(ThreeDViewPropertyTest, APointDrawnAtAPixelIsWhatTheProbeAndAPlacedStreamFindThere) {
  StartVolume();
  CheckViews({false, true});
}

// Map coordinates: the data 500000 east and 4500000 north, their rotation
// origin still near 0, where the view turns them (a perspective eye six
// box sizes from that origin sees nothing of them, so only orthographic
// views).
TEST_F(ThreeDViewPropertyTest, FarFromTheRotationOriginAPointDrawnAtAPixelIsWhatTheProbeFinds) {
  StartVolume({500000, 4500000, 10});
  CheckViews({false});
}

} // namespace
