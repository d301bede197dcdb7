// 3D views set by plain macros, on an EPS export of a batch run (rendered
// by Ghostscript) and a raster export of a headless run: a flooded cube
// seen in perspective from a growing distance comes ever closer to its
// orthographic picture and never covers the frame; views set by their
// angles draw the zones inside the axis box, and the top view draws the
// mesh lines of an ordered zone level and upright.
#include "ExportedPictures.h"
#include "platform/gdi/GdiTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::chrono::seconds ViewRunLimit{120};

// The unit cube of 5 x 5 x 5 points; C = X + Y + Z for the flood.
std::string CubeFile() {
  std::ostringstream out;
  out << "VARIABLES = X Y Z C\nZONE I=5, J=5, K=5, F=POINT\n";
  for (int k = 0; k < 5; ++k)
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 5; ++i)
        out << i / 4.0 << ' ' << j / 4.0 << ' ' << k / 4.0 << ' ' << (i + j + k) / 4.0 << '\n';
  return out.str();
}

// The pixels of one picture that tell the parts apart: the zone's colours
// (saturated, or one solid colour), the axis box's back faces (filled in
// another), the mesh (red).
struct Box_s {
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
  bool Empty() const { return Right < Left; }
  void Add(int X, int Y) {
    Left = std::min(Left, X), Right = std::max(Right, X);
    Top = std::min(Top, Y), Bottom = std::max(Bottom, Y);
  }
  int Width() const { return Right - Left + 1; }
  int Height() const { return Bottom - Top + 1; }
};

std::ostream &operator<<(std::ostream &Out, const Box_s &B) {
  return Out << B.Left << ".." << B.Right << " x " << B.Top << ".." << B.Bottom;
}

bool IsSaturated(gdi::COLORREF C) {
  const int r = gdi::GetRValue(C), g = gdi::GetGValue(C), b = gdi::GetBValue(C);
  return std::max({r, g, b}) - std::min({r, g, b}) > 100;
}
bool IsPurple(gdi::COLORREF C) {
  return gdi::GetRValue(C) > 200 && gdi::GetGValue(C) < 60 && gdi::GetBValue(C) > 200;
}
bool IsGreen(gdi::COLORREF C) {
  return gdi::GetRValue(C) < 60 && gdi::GetGValue(C) > 200 && gdi::GetBValue(C) < 60;
}
bool IsRed(gdi::COLORREF C) {
  return gdi::GetRValue(C) > 200 && gdi::GetGValue(C) < 60 && gdi::GetBValue(C) < 60;
}

// The box of the pixels Which picks, below the frame's header.
template <typename Pick>
Box_s BoxOf(const gdi::Surface &P, Pick Which) {
  Box_s box;
  for (int y = P.Height() / 25; y < P.Height(); ++y)
    for (int x = 0; x < P.Width(); ++x)
      if (Which(P.Pixel(x, y)))
        box.Add(x, y);
  return box;
}

// The largest distance between corresponding edges, as a fraction of the
// picture's width.
double EdgeDistance(const Box_s &A, const Box_s &B, int Width) {
  const int d = std::max({std::abs(A.Left - B.Left), std::abs(A.Right - B.Right),
                          std::abs(A.Top - B.Top), std::abs(A.Bottom - B.Bottom)});
  return double(d) / Width;
}

class ThreeDViewPicture : public zynaristest::ExportedPictureTest {
protected:
  ThreeDViewPicture() : ExportedPictureTest("zyn_threedviewpicture") {}
  void SetUp() override {
    ExportedPictureTest::SetUp();
    std::ofstream(Root / "cube.dat") << CubeFile();
  }

  // The cube read into a 3D frame, its orientation axis hidden, then
  // Settings.
  static std::string Plot(const std::string &Settings) {
    return "#!MC 750\n$!READDATASET '\"cube.dat\"'\n$!FRAMEMODE = THREED\n"
           "$!THREEDAXIS FRAMEAXIS{SHOW = NO}\n" +
           Settings;
  }

  // Both pictures of one macro: EPS, then raster.
  std::vector<gdi::Surface> Pictures(const std::string &Name, const std::string &Macro) {
    std::vector<gdi::Surface> out;
    std::optional<gdi::Surface> eps =
        Kept(Eps(Name + "-eps", Macro, 50, ViewRunLimit), Name + "-eps");
    EXPECT_TRUE(eps.has_value()) << Name << " eps\n" << BatchLog();
    std::optional<gdi::Surface> raster =
        Kept(Raster(Name + "-raster", Macro, ViewRunLimit), Name + "-raster");
    EXPECT_TRUE(raster.has_value()) << Name << " raster";
    for (auto *p : {&eps, &raster})
      if (p->has_value())
        out.push_back(std::move(**p));
    return out;
  }

  static std::optional<gdi::Surface> Kept(std::optional<gdi::Surface> Picture,
                                          const std::string &Name) {
    std::string error;
    if (Picture) {
      EXPECT_TRUE(plottest::KeepScreenshot(*Picture, "threed-view-" + Name + ".png", &error))
          << error;
    }
    return Picture;
  }
};

// The flooded cube drawn, then its origin at its centre and seen from Eye
// (0 for orthographic), fitted again by $!VIEW FIT when Fit is set.
std::string PerspectiveCube(double Eye, bool Fit) {
  std::ostringstream m;
  m << "$!FIELDLAYERS SHOWMESH = YES\n$!FIELDLAYERS SHOWCONTOUR = YES\n"
       "$!FIELD [1] CONTOUR {CONTOURTYPE = FLOOD}\n$!GLOBALCONTOUR VAR = 4\n"
       "$!REDRAWALL\n$!RESET3DORIGIN\n";
  if (Eye > 0)
    m << "$!GLOBALTHREED EYEDISTANCE = " << Eye << "\n$!GLOBALTHREED DRAWINPERSPECTIVE = YES\n";
  if (Fit)
    m << "$!VIEW FIT\n";
  m << "$!REDRAWALL\n";
  return m.str();
}

TEST_F(ThreeDViewPicture, PerspectiveFromAGrowingDistanceApproachesTheOrthographicPicture) {
  const std::vector<gdi::Surface> ortho = Pictures("ortho", Plot(PerspectiveCube(0, true)));
  ASSERT_EQ(ortho.size(), 2u);
  const double eyes[] = {8, 50, 500};
  double previous[2] = {1, 1};
  for (double eye : eyes) {
    const std::vector<gdi::Surface> seen =
        Pictures("eye" + std::to_string(int(eye)), Plot(PerspectiveCube(eye, true)));
    ASSERT_EQ(seen.size(), 2u) << eye;
    for (size_t n = 0; n < 2; ++n) {
      SCOPED_TRACE(testing::Message() << "eye distance " << eye << (n ? " raster" : " eps"));
      const gdi::Surface &p = seen[n];
      const Box_s zone = BoxOf(p, IsSaturated), flat = BoxOf(ortho[n], IsSaturated);
      ASSERT_FALSE(zone.Empty());
      // Inside the frame, clear of its edges: the flood does not run over it.
      EXPECT_GT(zone.Left, p.Width() / 20) << zone;
      EXPECT_LT(zone.Right, p.Width() - p.Width() / 20) << zone;
      EXPECT_GT(zone.Top, p.Height() / 20) << zone;
      EXPECT_LT(zone.Bottom, p.Height() - p.Height() / 20) << zone;
      const double d = EdgeDistance(zone, flat, p.Width());
      EXPECT_LE(d, previous[n] + 0.005) << zone << " against " << flat;
      previous[n] = d;
    }
  }
  EXPECT_LT(previous[0], 0.02) << "from 500 times the cube, the orthographic picture";
  EXPECT_LT(previous[1], 0.02);
}

TEST_F(ThreeDViewPicture, PerspectiveWithoutAFitStaysInsideTheFrame) {
  for (double eye : {8.0, 50.0}) {
    const std::vector<gdi::Surface> seen =
        Pictures("nofit" + std::to_string(int(eye)), Plot(PerspectiveCube(eye, false)));
    for (const gdi::Surface &p : seen) {
      const Box_s zone = BoxOf(p, IsSaturated);
      ASSERT_FALSE(zone.Empty()) << eye;
      EXPECT_GT(zone.Left, 0) << eye << ": " << zone;
      EXPECT_LT(zone.Right, p.Width() - 1) << eye << ": " << zone;
      EXPECT_LT(zone.Bottom, p.Height() - 1) << eye << ": " << zone;
      EXPECT_LT(double(zone.Width()) * zone.Height(), 0.5 * p.Width() * p.Height())
          << eye << ": " << zone;
    }
  }
}

// The cube shaded purple and its box's back faces filled green, then a
// view by its angles and a redraw.
std::string AnglesView(double Psi, double Theta, double Alpha) {
  std::ostringstream m;
  m << "$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWSHADE = YES\n"
       "$!FIELD [1] SHADE {SHADETYPE = SOLIDCOLOR COLOR = PURPLE}\n"
       "$!FIELD [1] BOUNDARY{SHOW = NO}\n"
       "$!THREEDAXIS GRIDAREA{ISFILLED = YES USELIGHTSOURCETOFILL = NO FILLCOLOR = GREEN}\n"
       "$!REDRAWALL\n"
       "$!GLOBALTHREED PSIANGLE = "
    << Psi << "\n$!GLOBALTHREED THETAANGLE = " << Theta << "\n$!GLOBALTHREED ALPHAANGLE = " << Alpha
    << "\n$!REDRAWALL\n";
  return m.str();
}

// (The YZ and XZ views see an axis end on: its box still sizes the labels
// of the others, and Ghostscript reads the EPS.)
TEST_F(ThreeDViewPicture, ViewsSetByTheirAnglesDrawTheZonesInsideTheAxisBox) {
  const struct {
    double Psi, Theta, Alpha;
  } views[] = {{0, -90, 90}, {5, -90, 90}, {30, -90, 90}, {0, 0, 0},
               {60, 225, 0}, {90, -90, 0}, {90, 0, 0}};
  for (const auto &v : views) {
    std::ostringstream name;
    name << "angles-" << v.Psi << '-' << v.Theta << '-' << v.Alpha;
    for (const gdi::Surface &p : Pictures(name.str(), Plot(AnglesView(v.Psi, v.Theta, v.Alpha)))) {
      // The back faces of a box cover its outline: the zone, inside the
      // box, lies within their picture.
      const Box_s zone = BoxOf(p, IsPurple), box = BoxOf(p, IsGreen);
      ASSERT_FALSE(zone.Empty()) << name.str();
      ASSERT_FALSE(box.Empty()) << name.str();
      EXPECT_GE(zone.Left, box.Left - 2) << name.str() << ": " << zone << " in " << box;
      EXPECT_LE(zone.Right, box.Right + 2) << name.str() << ": " << zone << " in " << box;
      EXPECT_GE(zone.Top, box.Top - 2) << name.str() << ": " << zone << " in " << box;
      EXPECT_LE(zone.Bottom, box.Bottom + 2) << name.str() << ": " << zone << " in " << box;
    }
  }
}

TEST_F(ThreeDViewPicture, TheTopViewDrawsTheMeshLevelAndUpright) {
  const std::string macro = Plot("$!FIELDLAYERS SHOWMESH = YES\n$!FIELD [1] MESH{COLOR = RED}\n"
                                 "$!FIELD [1] BOUNDARY{SHOW = NO}\n$!REDRAWALL\n"
                                 "$!GLOBALTHREED PSIANGLE = 0\n$!GLOBALTHREED THETAANGLE = -90\n"
                                 "$!GLOBALTHREED ALPHAANGLE = 90\n$!REDRAWALL\n");
  for (const gdi::Surface &p : Pictures("top-mesh", macro)) {
    const Box_s mesh = BoxOf(p, IsRed);
    ASSERT_FALSE(mesh.Empty());
    // Every red pixel lies on a row or a column that is red over most of
    // the mesh's width or height: the lines of X and of Y.
    std::vector<int> rows(size_t(p.Height()), 0), columns(size_t(p.Width()), 0);
    for (int y = mesh.Top; y <= mesh.Bottom; ++y)
      for (int x = mesh.Left; x <= mesh.Right; ++x)
        if (IsRed(p.Pixel(x, y)))
          ++rows[size_t(y)], ++columns[size_t(x)];
    long off = 0, red = 0;
    for (int y = mesh.Top; y <= mesh.Bottom; ++y)
      for (int x = mesh.Left; x <= mesh.Right; ++x)
        if (IsRed(p.Pixel(x, y))) {
          ++red;
          off +=
              rows[size_t(y)] < mesh.Width() * 3 / 4 && columns[size_t(x)] < mesh.Height() * 3 / 4;
        }
    EXPECT_GT(red, 0);
    EXPECT_LE(off, red / 50) << "red pixels off the level and upright lines, of " << red;
  }
}

} // namespace
