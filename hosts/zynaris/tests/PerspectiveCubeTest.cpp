// A unit cube read into a 3D frame drawn in perspective, in a batch run of
// the executable: the read draws the new data, and the view is taken from
// the cube's centre at six times its size, so the EPS picture shows the
// whole cube, as tall as wide, inside the frame; an eye distance the macro
// gives itself is kept.
#include "BuiltPrograms.h"
#include "PictureFiles.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds CubeRunLimit{120};

// The number after "Key = " in Text at or after From, NAN when none.
double ValueAfter(const std::string &Text, const std::string &Key, size_t From = 0) {
  const size_t at = Text.find(Key + " = ", From);
  return at == std::string::npos ? std::nan("") : std::atof(Text.c_str() + at + Key.size() + 3);
}

class PerspectiveCube : public zynaristest::BatchFolderTest {
protected:
  PerspectiveCube() : BatchFolderTest("zyn_perspectivecube") {}
};

TEST_F(PerspectiveCube, NewDataAreSeenFromTheirCentreAtSixTimesTheirSize) {
  std::ofstream(Root / "cube.dat") << "VARIABLES = X Y Z\nZONE I=2, J=2, K=2, F=POINT\n"
                                      "0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
  ASSERT_EQ(RunBatch("cube.mcr",
                     "#!MC 750\n"
                     "$!GLOBALTHREED DRAWINPERSPECTIVE = YES\n"
                     "$!READDATASET '\"cube.dat\"'\n"
                     "$!FRAMEMODE = THREED\n"
                     "$!EXPORTSETUP EXPORTFORMAT = EPS\n"
                     "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
                     "$!EXPORTSETUP EXPORTFNAME = 'cube.eps'\n"
                     "$!EXPORT\n"
                     "$!SAVELAYOUT \"cube.lay\"\n",
                     CubeRunLimit),
            0)
      << BatchLog();
  const std::string layout = testsupport::ReadFile((Root / "cube.lay").string());
  const size_t origin = layout.find("ROTATEORIGIN");
  ASSERT_NE(origin, std::string::npos) << layout;
  for (const char *axis : {"X", "Y", "Z"})
    EXPECT_NEAR(ValueAfter(layout, axis, origin), 0.5, 1e-3) << axis;
  EXPECT_NEAR(ValueAfter(layout, "EYEDISTANCE"), 6.0, 1e-2);

  ASSERT_EQ(
      testsupport::RunChild({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-r50",
                             "-sDEVICE=png16m", "-sOutputFile=" + (Root / "cube.png").string(),
                             (Root / "cube.eps").string()},
                            {}, CubeRunLimit),
      0);
  const std::optional<gdi::Surface> picture = plottest::ReadPngPicture(Root / "cube.png");
  ASSERT_TRUE(picture.has_value());
  std::string error;
  EXPECT_TRUE(plottest::KeepScreenshot(*picture, "perspective-cube.png", &error)) << error;
  // The shaded faces (gray on paper): their extent is about as tall as wide
  // and lies inside the frame, clear of its edges.
  int left = picture->Width(), right = -1, top = picture->Height(), bottom = -1;
  for (int y = 0; y < picture->Height(); ++y)
    for (int x = 0; x < picture->Width(); ++x) {
      const auto p = picture->Pixel(x, y);
      const int r = gdi::GetRValue(p), g = gdi::GetGValue(p), b = gdi::GetBValue(p);
      if (r == g && g == b && r > 60 && r < 200)
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
        bottom = std::max(bottom, y);
    }
  ASSERT_GT(right, left);
  const double width = right - left, height = bottom - top;
  EXPECT_NEAR(height / width, 1.0, 0.2) << left << ".." << right << " x " << top << ".." << bottom;
  EXPECT_GT(left, picture->Width() / 20);
  EXPECT_LT(right, picture->Width() - picture->Width() / 20);
  EXPECT_GT(top, picture->Height() / 20);
}

// The origin and the eye distance a macro gives before anything is drawn
// hold through the first drawing, which places new data only where the
// macro has not.
TEST_F(PerspectiveCube, AnEyeDistanceTheMacroGivesIsKeptByTheFirstDrawing) {
  std::ofstream(Root / "cube.dat") << "VARIABLES = X Y Z\nZONE I=2, J=2, K=2, F=POINT\n"
                                      "0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
  ASSERT_EQ(RunBatch("eye.mcr",
                     "#!MC 750\n"
                     "$!READDATASET '\"cube.dat\"'\n"
                     "$!FRAMEMODE = THREED\n"
                     "$!RESET3DORIGIN\n"
                     "$!GLOBALTHREED EYEDISTANCE = 50\n"
                     "$!GLOBALTHREED DRAWINPERSPECTIVE = YES\n"
                     "$!VIEW FIT\n"
                     "$!EXPORTSETUP EXPORTFORMAT = EPS\n"
                     "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
                     "$!EXPORTSETUP EXPORTFNAME = 'eye.eps'\n"
                     "$!EXPORT\n"
                     "$!SAVELAYOUT \"eye.lay\"\n",
                     CubeRunLimit),
            0)
      << BatchLog();
  const std::string layout = testsupport::ReadFile((Root / "eye.lay").string());
  EXPECT_NEAR(ValueAfter(layout, "EYEDISTANCE"), 50, 1e-9) << layout;
  const size_t origin = layout.find("ROTATEORIGIN");
  ASSERT_NE(origin, std::string::npos) << layout;
  for (const char *axis : {"X", "Y", "Z"})
    EXPECT_NEAR(ValueAfter(layout, axis, origin), 0.5, 1e-3) << axis;
}

} // namespace
