// Streamtraces of 3D frames made by a plain macro: a rod and a ribbon
// winding through a helical flow, lit and painted among the sorted faces
// of a plate across it; surface lines on a curved surface; and the stream zones that
// $!CREATESTREAMZONES makes of the rod and the ribbon. Each macro runs
// through the command line as a user's macro, the plot is redrawn on a
// headless work area and compared with a reference image kept beside the
// tests (written to the build folder as well, for people to look at;
// ZYN_UPDATE_REFERENCE=1 writes new references).
#include "engine/gui/EngineStart.h"

#include "EngineHomeFixture.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/frame/Redraw.h"
#include "engine/render/Streamtraces.h"
#include "engine/render/testing/RenderTestSupport.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

class StreamtracePictureTest : public MacroPlotTest {
protected:
  double Value(int32_t Zone, int32_t Var, int32_t Point) const {
    return GetFieldDataValue(GetFieldDataPtr(CurFrame->DataSet, Zone, Var), Point);
  }
};

std::string Number(double V) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", V);
  return text;
}

// A volume of 9 x 9 x 13 points over [-1, 1] x [-1, 1] x [0, 3] turning
// about the Z axis as it rises: U = -Y, V = X, W = 0.3; with Plate, a
// second zone, a square plate of 17 x 17 points across it at Z = 1.3.
std::string Helix(bool Plate) {
  std::string data = "VARIABLES = X Y Z U V W\nZONE I=9, J=9, K=13, F=POINT\n";
  for (int k = 0; k < 13; k++)
    for (int j = 0; j < 9; j++)
      for (int i = 0; i < 9; i++) {
        const double x = -1 + 0.25 * i, y = -1 + 0.25 * j, z = 0.25 * k;
        data += Number(x) + " " + Number(y) + " " + Number(z) + " " + Number(-y) + " " + Number(x) +
                " 0.3\n";
      }
  if (Plate) {
    data += "ZONE I=17, J=17, F=POINT\n";
    for (int j = 0; j < 17; j++)
      for (int i = 0; i < 17; i++)
        data += Number(-1 + 0.125 * i) + " " + Number(-1 + 0.125 * j) + " 1.3 0 0 0\n";
  }
  return data;
}

// A rod starting at radius 0.6 on +X oriented outwards, and a ribbon at
// radius 0.6 on -X oriented upwards; lit from the side.
const char *HelixMacro =
    "#!MC 750\n$!READDATASET '\"helix.dat\"'\n$!FRAMEMODE = THREED\n"
    "$!FIELD [1] IJKMODE { CELLTYPE = VOLUME }\n"
    "$!FIELDLAYERS SHOWMESH = NO\n"
    "$!THREEDAXIS XDETAIL { SHOWAXIS = NO }\n"
    "$!THREEDAXIS YDETAIL { SHOWAXIS = NO }\n"
    "$!THREEDAXIS ZDETAIL { SHOWAXIS = NO }\n"
    "$!GLOBALTHREED LIGHTSOURCEDIRECTION { X = 0.5 Y = 0.5 Z = 0.7 }\n"
    "$!GLOBALTHREEDVECTOR UVAR = 4\n$!GLOBALTHREEDVECTOR VVAR = 5\n"
    "$!GLOBALTHREEDVECTOR WVAR = 6\n"
    "$!GLOBALSTREAM RODRIBBONWIDTH = 0.2\n$!GLOBALSTREAM NUMRODPOINTS = 8\n"
    "$!GLOBALSTREAM ADDARROWS = NO\n"
    "$!STREAMTRACE ADD STREAMTYPE = VOLUMEROD\n"
    "  STARTPOS { X = 0.6 Y = 0 Z = 0.1 } ALTSTARTPOS { X = 0.7 Y = 0 Z = 0.1 }\n"
    "$!STREAMTRACE ADD STREAMTYPE = VOLUMERIBBON\n"
    "  STARTPOS { X = -0.6 Y = 0 Z = 0.1 }\n"
    "  ALTSTARTPOS { X = -0.6 Y = 0 Z = 0.2 }\n";

TEST_F(StreamtracePictureTest, RodAndRibbonWindThroughAHelicalFlow) {
  // The plate hides the parts below it and is hidden by those above.
  RunAndRedraw("helix.dat", Helix(true),
               std::string(HelixMacro) +
                   "$!FIELDLAYERS SHOWSHADE = YES\n"
                   "$!FIELD [1] SHADE { SHOW = NO }\n"
                   "$!FIELD [2] SHADE { SHADETYPE = SOLIDCOLOR COLOR = CYAN }\n"
                   "$!GLOBALSTREAM COLOR = PURPLE\n"
                   "$!REDRAW\n");
  ASSERT_EQ(GetFrameStreams(CurFrame).ThreeD.size(), 2u);
  rendertest::ExpectPicture(*Surface, "streams-helix-rod-ribbon.png");
}

TEST_F(StreamtracePictureTest, StreamZonesOfARodAndARibbonHoldTheirCrossSections) {
  Run("helix.dat", Helix(false),
      std::string(HelixMacro) + "$!GLOBALSTREAM MAXSTEPS = 60\n$!CREATESTREAMZONES\n");
  const DataSet_s *data = CurFrame->DataSet;
  ASSERT_EQ(data->NumZones, 3);
  // The rod: a ring of 8 points and its first again per row, each row at
  // half the width from its centre.
  const ZoneSpec_t &rod = data->Zones[1];
  ASSERT_EQ(rod.IMax, 9);
  ASSERT_GT(rod.JMax, 20);
  EXPECT_EQ(rod.KMax, 1);
  for (int32_t j = 0; j < rod.JMax; ++j) {
    double centre[3] = {0, 0, 0};
    for (int32_t i = 0; i < 8; ++i)
      for (int32_t v = 0; v < 3; ++v)
        centre[v] += Value(1, v, j * 9 + i) / 8;
    for (int32_t i = 0; i < 8; ++i)
      EXPECT_NEAR(std::hypot(Value(1, 0, j * 9 + i) - centre[0], Value(1, 1, j * 9 + i) - centre[1],
                             Value(1, 2, j * 9 + i) - centre[2]),
                  0.1, 1e-4)
          << "row " << j << " point " << i;
    for (int32_t v = 0; v < 6; ++v)
      EXPECT_EQ(Value(1, v, j * 9 + 8), Value(1, v, j * 9)) << "the ring closes, row " << j;
  }
  // The ribbon: two edges per row, turning with the flow so that they stay
  // across it, both at one distance from the axis.
  const ZoneSpec_t &ribbon = data->Zones[2];
  ASSERT_EQ(ribbon.IMax, 2);
  ASSERT_GT(ribbon.JMax, 20);
  for (int32_t j = 0; j < ribbon.JMax; ++j) {
    const double x0 = Value(2, 0, 2 * j), y0 = Value(2, 1, 2 * j), z0 = Value(2, 2, 2 * j);
    const double x1 = Value(2, 0, 2 * j + 1), y1 = Value(2, 1, 2 * j + 1),
                 z1 = Value(2, 2, 2 * j + 1);
    EXPECT_NEAR(std::hypot(x1 - x0, y1 - y0, z1 - z0), 0.2, 1e-4) << "row " << j;
    EXPECT_NEAR(std::hypot(x1, y1), std::hypot(x0, y0), 0.01) << "row " << j;
    // The flow at the centre: U = -Y, V = X, W = 0.3.
    const double xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
    EXPECT_NEAR((x1 - x0) * -ym + (y1 - y0) * xm + (z1 - z0) * 0.3, 0.0, 0.01) << "row " << j;
    // The values interpolated at the edge.
    EXPECT_NEAR(Value(2, 3, 2 * j), -y0, 1e-4);
    EXPECT_NEAR(Value(2, 4, 2 * j), x0, 1e-4);
  }
  // It went more than half a turn round and up.
  const int32_t last = 2 * (ribbon.JMax - 1);
  EXPECT_GT(Value(2, 1, last), 0.3);
  EXPECT_GT(Value(2, 2, last), Value(2, 2, 0) + 0.5);
}

// Half a cylinder of radius 1 about the Y axis (Z >= 0), 19 x 9 points,
// with a flow round it and along it: U = -Z, V = 0.4, W = X.
std::string HalfCylinder() {
  std::string data = "VARIABLES = X Y Z U V W\nZONE I=19, J=9, F=POINT\n";
  for (int j = 0; j < 9; j++)
    for (int i = 0; i < 19; i++) {
      const double a = M_PI * i / 18, x = std::cos(a), y = 0.5 * j, z = std::sin(a);
      data += Number(x) + " " + Number(y) + " " + Number(z) + " " + Number(-z) + " 0.4 " +
              Number(x) + "\n";
    }
  return data;
}

TEST_F(StreamtracePictureTest, SurfaceLinesFollowACurvedSurface) {
  RunAndRedraw("cylinder.dat", HalfCylinder(),
               "#!MC 750\n$!READDATASET '\"cylinder.dat\"'\n$!FRAMEMODE = THREED\n"
               "$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWSHADE = YES\n"
               "$!GLOBALTHREEDVECTOR UVAR = 4\n$!GLOBALTHREEDVECTOR VVAR = 5\n"
               "$!GLOBALTHREEDVECTOR WVAR = 6\n"
               "$!GLOBALSTREAM COLOR = RED\n$!GLOBALSTREAM ARROWHEADSPACING = 10\n"
               "$!STREAMTRACE ADD STREAMTYPE = SURFACELINE NUMPTS = 4\n"
               "  STARTPOS { X = 0.99452 Y = 0.2 Z = 0.104528 }\n"
               "  ALTSTARTPOS { X = 0.99452 Y = 1.7 Z = 0.104528 }\n");
  ASSERT_EQ(GetFrameStreams(CurFrame).ThreeD.size(), 4u);
  rendertest::ExpectPicture(*Surface, "streams-surface-lines-cylinder.png");
  // The lines keep to the surface: extracted, every point lies at radius 1
  // from the axis (within the chords' sag).
  std::vector<double> radii;
  BeginStreamExtraction([&](int16_t, const double *Values,
                            int32_t) { radii.push_back(std::hypot(Values[0], Values[2])); },
                        false);
  DrawStreamtraces(nullptr);
  EndStreamExtraction();
  ASSERT_GT(radii.size(), 40u);
  for (double r : radii) {
    EXPECT_LE(r, 1.0 + 1e-6);
    EXPECT_GE(r, std::cos(M_PI / 36) - 1e-6);
  }
}

// A uniform flow to the right over [0, 10] x [0, 10]: U = 1, V = 0.
std::string RightwardFlow() {
  std::string data = "VARIABLES = X Y U V\nZONE I=11, J=11, F=POINT\n";
  for (int j = 0; j <= 10; j++)
    for (int i = 0; i <= 10; i++)
      data += std::to_string(i) + " " + std::to_string(j) + " 1 0\n";
  return data;
}

// The leftmost column of the pixels that Is picks (Width when none), and
// the rightmost (-1 when none).
template <typename Pick>
std::pair<int, int> ColumnsOf(const std::vector<gdi::COLORREF> &Pixels, int Width, Pick Is) {
  int first = Width, last = -1;
  for (size_t p = 0; p < Pixels.size(); p++)
    if (Is(Pixels[p])) {
      first = std::min(first, int(p % size_t(Width)));
      last = std::max(last, int(p % size_t(Width)));
    }
  return {first, last};
}

bool IsRed(gdi::COLORREF C) {
  return gdi::GetRValue(C) > 200 && gdi::GetGValue(C) < 60 && gdi::GetBValue(C) < 60;
}

bool IsBlue(gdi::COLORREF C) {
  return gdi::GetBValue(C) > 200 && gdi::GetRValue(C) < 60 && gdi::GetGValue(C) < 60;
}

// Five red streams from the left edge run right until they meet the blue
// termination line of four points, on the screen and on an EPS page alike.
void ExpectStreamsEndAtTheLine(const std::vector<gdi::COLORREF> &Pixels, int Width,
                               const char *Where) {
  const auto [redFirst, redLast] = ColumnsOf(Pixels, Width, IsRed);
  const auto [blueFirst, blueLast] = ColumnsOf(Pixels, Width, IsBlue);
  ASSERT_LE(redFirst, redLast) << Where << ": no stream drawn";
  ASSERT_LE(blueFirst, blueLast) << Where << ": no termination line drawn";
  // The streams reach the line's straight part at X = 5, stop before its
  // bend to X = 6 and never pass it.
  EXPECT_GT(redLast, blueFirst - 4) << Where;
  EXPECT_LT(redLast, blueLast) << Where;
  EXPECT_LT(redFirst, blueFirst - (blueLast - blueFirst)) << Where;
}

TEST_F(StreamtracePictureTest, ATerminationLineStopsTheStreamsItCrosses) {
  // No red header bar: the streams are the only red pixels.
  RunAndRedraw("flow.dat", RightwardFlow(),
               "#!MC 750\n$!READDATASET '\"flow.dat\"'\n$!FRAMEMODE = TWOD\n"
               "$!FRAMELAYOUT SHOWHEADER = NO\n"
               "$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWBOUNDARY = NO\n"
               "$!GLOBALTWODVECTOR UVAR = 3\n$!GLOBALTWODVECTOR VVAR = 4\n"
               "$!GLOBALSTREAM COLOR = RED\n$!GLOBALSTREAM LINETHICKNESS = 0.4\n"
               "$!GLOBALSTREAM ADDARROWS = NO\n"
               "$!STREAMTRACE ADD STREAMTYPE = TWODLINE NUMPTS = 5\n"
               "  STARTPOS { X = 0.5 Y = 1.5 } ALTSTARTPOS { X = 0.5 Y = 8.5 }\n"
               "$!STREAMTRACE SETTERMINATIONLINE\n  RAWDATA\n4\n5 0.5\n5 4\n6 6\n5 9.5\n"
               "$!GLOBALSTREAM TERMLINE { ISACTIVE = YES COLOR = BLUE LINETHICKNESS = 0.4 }\n"
               "$!EXPORTSETUP EXPORTFORMAT = EPS\n$!EXPORTSETUP PALETTE = COLOR\n"
               "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
               "$!EXPORTSETUP EXPORTFNAME = 'termline.eps'\n$!EXPORT\n");
  EXPECT_TRUE(CurFrame->GlobalStream.TermLine.IsActive);
  ASSERT_EQ(GetFrameStreams(CurFrame).TermLine.size(), 4u);
  rendertest::ExpectPicture(*Surface, "streams-termination-line.png");
  ExpectStreamsEndAtTheLine(Surface->Pixels(), Surface->Width(), "screen");
  int width = 0, height = 0;
  const std::vector<gdi::COLORREF> page = rendertest::RasteriseEps(
      Root / "termline.eps", "streams-termination-line-eps.png", 72, &width, &height);
  ASSERT_FALSE(page.empty());
  ExpectStreamsEndAtTheLine(page, width, "EPS");
}

} // namespace
