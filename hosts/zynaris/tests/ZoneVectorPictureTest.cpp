// The vectors of 2D zones from a plain macro, on a raster export (headless
// -p run) and an EPS export (batch run, rendered by Ghostscript): value
// blanking leaves the blanked points without arrows, a finite-element
// zone draws only every I-skip-th node, and every point in the view has
// its arrow wherever the data lie and however the view was reached.
#include "ChildProcess.h"
#include "ExportedPictures.h"
#include "TestSupport.h"
#include "platform/gdi/GdiTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds RunLimit{120};

// 21 x 15 points around (10, 7): unit vectors turning about the centre, S
// the distance from it.
std::string WhirlFile() {
  std::ostringstream out;
  out << "VARIABLES = \"X\" \"Y\" \"U\" \"V\" \"S\"\nZONE I=21, J=15\n";
  for (int j = 0; j < 15; ++j)
    for (int i = 0; i < 21; ++i) {
      const double dx = i - 10, dy = j - 7, r = std::hypot(dx, dy);
      out << i << ' ' << j << ' ' << (r > 0 ? -dy / r : 0) << ' ' << (r > 0 ? dx / r : 0) << ' '
          << r << '\n';
    }
  return out.str();
}

// Triangles over 12 x 9 nodes one unit apart, off the axes' lines and
// ticks, every vector (1, 0).
std::string TrianglesFile() {
  const int ni = 12, nj = 9;
  std::ostringstream out;
  out << "VARIABLES = \"X\" \"Y\" \"U\" \"V\" \"S\"\nZONE N=" << ni * nj
      << ", E=" << 2 * (ni - 1) * (nj - 1) << ", F=FEPOINT, ET=TRIANGLE\n";
  for (int j = 0; j < nj; ++j)
    for (int i = 0; i < ni; ++i)
      out << i + 0.5 << ' ' << j + 0.5 << " 1 0 0\n";
  for (int j = 0; j + 1 < nj; ++j)
    for (int i = 0; i + 1 < ni; ++i) {
      const int a = j * ni + i + 1, b = a + 1, c = a + ni, d = c + 1;
      out << a << ' ' << b << ' ' << d << '\n' << a << ' ' << d << ' ' << c << '\n';
    }
  return out.str();
}

bool IsInk(gdi::COLORREF P, bool Blue) {
  const int r = gdi::GetRValue(P), g = gdi::GetGValue(P), b = gdi::GetBValue(P);
  return Blue ? b > 160 && r < 80 && g < 80 : g > 160 && r < 80 && b < 80;
}

struct InkBox {
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
  long Count = 0;
};

InkBox FindInk(const gdi::Surface &Picture, bool Blue) {
  InkBox box;
  for (int y = 0; y < Picture.Height(); ++y)
    for (int x = 0; x < Picture.Width(); ++x)
      if (IsInk(Picture.Pixel(x, y), Blue)) {
        ++box.Count;
        box.Left = std::min(box.Left, x), box.Right = std::max(box.Right, x);
        box.Top = std::min(box.Top, y), box.Bottom = std::max(box.Bottom, y);
      }
  return box;
}

// The blanked disc (S at most 4 about the centre) holds no arrow: the
// middle of the arrows' box is empty, while arrows stand all around it.
void ExpectBlankedMiddle(const gdi::Surface &Picture, const std::string &Kind) {
  const InkBox all = FindInk(Picture, true);
  ASSERT_GT(all.Count, 200) << Kind;
  const int w = all.Right - all.Left, h = all.Bottom - all.Top;
  long middle = 0;
  for (int y = all.Top + h * 38 / 100; y <= all.Top + h * 62 / 100; ++y)
    for (int x = all.Left + w * 40 / 100; x <= all.Left + w * 60 / 100; ++x)
      middle += IsInk(Picture.Pixel(x, y), true);
  EXPECT_EQ(middle, 0) << Kind;
}

// Every third node (I-skip 3 over rows of 12) is the columns 0, 3, 6 and 9:
// four runs of inked pixel columns.
void ExpectEveryThirdColumn(const gdi::Surface &Picture, const std::string &Kind) {
  int runs = 0;
  bool inRun = false;
  for (int x = 0; x < Picture.Width(); ++x) {
    bool ink = false;
    for (int y = 0; y < Picture.Height() && !ink; ++y)
      ink = IsInk(Picture.Pixel(x, y), false);
    runs += ink && !inRun;
    inRun = ink;
  }
  EXPECT_EQ(runs, 4) << Kind;
}

struct Case {
  const char *Name, *Data;
  std::function<std::string()> File;
  const char *Settings;
  void (*Check)(const gdi::Surface &, const std::string &);
};

class ZoneVectorPicture : public zynaristest::ExportedPictureTest {
protected:
  ZoneVectorPicture() : ExportedPictureTest("zyn_zonevectorpicture") {}

  static std::string Plot(const Case &C) {
    return std::string("#!MC 750\n$!READDATASET '\"") + C.Data +
           "\"'\n$!FRAMEMODE = TWOD\n"
           "$!GLOBALTWODVECTOR UVAR = 3\n$!GLOBALTWODVECTOR VVAR = 4\n"
           "$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWVECTOR = YES\n"
           "$!FIELD [1] BOUNDARY{SHOW = NO}\n" +
           C.Settings + "$!REDRAWALL\n";
  }

  std::optional<gdi::Surface> Raster(const Case &C) {
    return ExportedPictureTest::Raster(std::string(C.Name) + "-raster", Plot(C), RunLimit);
  }

  std::optional<gdi::Surface> Eps(const Case &C) {
    return ExportedPictureTest::Eps(std::string(C.Name) + "-eps", Plot(C), 72, RunLimit);
  }
};

TEST_F(ZoneVectorPicture, ValueBlankingAndFiniteElementISkipOnRasterAndEps) {
  const Case cases[] = {
      {"blanked", "whirl.dat", WhirlFile,
       "$!GLOBALTWODVECTOR RELATIVELENGTH = 0.6\n"
       "$!BLANKING VALUE{INCLUDE = YES VAR = 5 VALUECUTOFF = 4 CUTBELOW = YES}\n"
       "$!FIELD [1] VECTOR{COLOR = BLUE ARROWHEADSTYLE = FILLED}\n",
       ExpectBlankedMiddle},
      {"iskip", "triangles.dat", TrianglesFile,
       "$!GLOBALTWODVECTOR RELATIVELENGTH = 0.3\n"
       "$!FIELD [1] VECTOR{COLOR = GREEN IJKSKIP{I = 3}}\n",
       ExpectEveryThirdColumn},
  };
  for (const Case &c : cases) {
    std::ofstream(Root / c.Data) << c.File();
    const std::optional<gdi::Surface> raster = Raster(c);
    ASSERT_TRUE(raster.has_value()) << c.Name << " raster\n" << BatchLog();
    std::string error;
    EXPECT_TRUE(
        plottest::KeepScreenshot(*raster, std::string("zone-vectors-") + c.Name + ".png", &error))
        << error;
    c.Check(*raster, std::string(c.Name) + " raster");
    const std::optional<gdi::Surface> eps = Eps(c);
    ASSERT_TRUE(eps.has_value()) << c.Name << " eps\n" << BatchLog();
    c.Check(*eps, std::string(c.Name) + " eps");
  }
}

// ---- Every point in the view has its arrow ---------------------------------------------

// 6 x 6 points 0.4 apart about (CX, CY), each vector of length 0.6 pointing
// to the centre (none lies on it), so that the arrows of the edges stay in
// a fitted view.
std::string InwardFile(double CX, double CY) {
  std::ostringstream out;
  out.precision(17);
  out << "VARIABLES = \"X\" \"Y\" \"U\" \"V\"\nZONE I=6, J=6\n";
  for (int j = 0; j < 6; ++j)
    for (int i = 0; i < 6; ++i) {
      const double dx = -1 + 0.4 * i, dy = -1 + 0.4 * j, r = std::hypot(dx, dy);
      out << CX + dx << ' ' << CY + dy << ' ' << -0.6 * dx / r << ' ' << -0.6 * dy / r << '\n';
    }
  return out.str();
}
std::string InwardNearOrigin() {
  return InwardFile(0, 0);
}
std::string InwardAt101() {
  return InwardFile(101, 101);
}
std::string InwardFromOrigin() {
  return InwardFile(1, 1);
}

// 30 x 3 points one unit apart from the origin: a zone large enough to be
// cut into blocks, three of them along I (points 0-9, 10-19, 20-29, each
// reaching to the next one's first point) and one along J. The vectors
// (4, -1), (4, 1) and (4, -1) of the three rows keep in the zone, turning
// back at its last column; the one at point 19 of the first row is five
// times longer, passing above the arrows of the next points.
std::string RowsFile() {
  std::ostringstream out;
  out << "VARIABLES = \"X\" \"Y\" \"U\" \"V\"\nZONE I=30, J=3\n";
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 30; ++i) {
      const bool long_ = i == 19 && j == 0;
      out << i << ' ' << j << ' '
          << (long_    ? 20
              : i < 29 ? 4
                       : -4)
          << ' '
          << (long_    ? 2.5
              : j == 1 ? 1
                       : -1)
          << '\n';
    }
  return out.str();
}

// The separate marks of a colour: 8-connected runs of at least 4 pixels.
int CountMarks(const gdi::Surface &Picture, bool (*Ink)(gdi::COLORREF)) {
  const int w = Picture.Width(), h = Picture.Height();
  std::vector<char> seen(size_t(w) * h, 0);
  int marks = 0;
  std::vector<std::pair<int, int>> stack;
  for (int y0 = 0; y0 < h; ++y0)
    for (int x0 = 0; x0 < w; ++x0) {
      if (seen[size_t(y0) * w + x0] || !Ink(Picture.Pixel(x0, y0)))
        continue;
      int size = 0;
      stack.assign(1, {x0, y0});
      seen[size_t(y0) * w + x0] = 1;
      while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        ++size;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[size_t(ny) * w + nx] ||
                !Ink(Picture.Pixel(nx, ny)))
              continue;
            seen[size_t(ny) * w + nx] = 1;
            stack.push_back({nx, ny});
          }
      }
      marks += size >= 4;
    }
  return marks;
}

bool IsRedInk(gdi::COLORREF P) {
  return gdi::GetRValue(P) > 160 && gdi::GetGValue(P) < 100 && gdi::GetBValue(P) < 100;
}

// Where the points lie and how the view was reached (View, then Then after
// the plot was drawn once); Arrows is the number of points inside the
// view plus those whose arrows reach into it, with relative and with
// uniform length.
struct Placement {
  const char *Name;
  std::string (*File)();
  const char *View, *Then;
  int Arrows[2];
};

const Placement Placements[] = {
    {"near the origin", InwardNearOrigin, "$!VIEW DATAFIT\n", "", {36, 36}},
    {"at 100..102", InwardAt101, "$!VIEW DATAFIT\n", "", {36, 36}},
    {"moved by 1e3",
     InwardNearOrigin,
     "$!ALTERDATA EQUATION = '{X} = {X}+1000'\n$!ALTERDATA EQUATION = '{Y} = {Y}+1000'\n"
     "$!VIEW DATAFIT\n",
     "",
     {36, 36}},
    {"moved by 1e6",
     InwardNearOrigin,
     "$!ALTERDATA EQUATION = '{X} = {X}+1e6'\n$!ALTERDATA EQUATION = '{Y} = {Y}+1e6'\n"
     "$!VIEW DATAFIT\n",
     "",
     {36, 36}},
    // Points 0.2, 0.6 and 1 in X and Y; the origin stays out however the
    // axes' dependent scaling widens the rectangle.
    {"zoomed in",
     InwardNearOrigin,
     "$!VIEW DATAFIT\n$!VIEW ZOOM X1 = 0.1 Y1 = 0.1 X2 = 1.1 Y2 = 1.1\n",
     "",
     {9, 9}},
    // Data from 0 to 2: a tenth of the frame moves the column (row) at 0
    // out of the view, and the origin with it.
    {"translated left",
     InwardFromOrigin,
     "$!VIEW DATAFIT\n$!VIEW TRANSLATE X = -10 Y = 0\n",
     "",
     {30, 30}},
    {"translated down",
     InwardFromOrigin,
     "$!VIEW DATAFIT\n$!VIEW TRANSLATE X = 0 Y = -10\n",
     "",
     {30, 30}},
    // Every row of a zone cut into blocks, the last one too.
    {"three rows in blocks",
     RowsFile,
     "$!TWODAXIS AXISMODE = INDEPENDENT\n$!VIEW ZOOM X1 = -1 Y1 = -0.5 X2 = 30 Y2 = 2.5\n",
     "",
     {90, 90}},
    // Points 23 to 28 in the view, and the arrows of the points at 22
    // reaching into it; so does the long arrow of point 19, in the block
    // beside the view, once it is made longer after a drawing (uniform
    // arrows stay short of the view).
    {"arrows made longer reach in",
     RowsFile,
     "$!TWODAXIS AXISMODE = INDEPENDENT\n"
     "$!VIEW ZOOM X1 = 22.5 Y1 = -0.5 X2 = 28.5 Y2 = 2.5\n",
     "$!GLOBALTWODVECTOR RELATIVELENGTH = 0.2\n",
     {22, 18}},
};

const char *const Lengths[] = {
    "$!GLOBALTWODVECTOR USERELATIVE = YES\n$!GLOBALTWODVECTOR RELATIVELENGTHINGRIDUNITS = YES\n"
    "$!GLOBALTWODVECTOR RELATIVELENGTH = 0.1\n",
    "$!GLOBALTWODVECTOR USERELATIVE = NO\n$!GLOBALTWODVECTOR UNIFORMLENGTH = 2\n"};
const char *const LengthNames[] = {"relative", "uniform"};

// The plot of a placement with one of the lengths; Drawn are the lines that
// draw it once before its Then lines. The axes' ticks point away from the
// grid area: one across an arrow at its edge would count the arrow twice.
std::string PlacedPlot(const Placement &P, size_t Row, const char *Length,
                       const std::string &Drawn) {
  std::string plot = "$!NEWLAYOUT\n$!FRAMELAYOUT SHOWHEADER = NO\n$!READDATASET '\"placed-" +
                     std::to_string(Row) +
                     ".dat\"'\n$!FRAMEMODE = TWOD\n"
                     "$!TWODAXIS XDETAIL {TICKDIRECTION = OUT}\n"
                     "$!TWODAXIS YDETAIL {TICKDIRECTION = OUT}\n"
                     "$!GLOBALTWODVECTOR UVAR = 3\n$!GLOBALTWODVECTOR VVAR = 4\n"
                     "$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWVECTOR = YES\n"
                     "$!FIELD [1] BOUNDARY{SHOW = NO}\n$!FIELD [1] VECTOR{COLOR = RED}\n" +
                     std::string(Length) + P.View;
  return *P.Then ? plot + Drawn + P.Then : plot;
}

// One batch run exports every placement with both lengths as EPS, one
// headless run as the screen's picture; each picture holds one arrow for
// every point in its view, and for each point beside it whose arrow
// reaches in.
TEST_F(ZoneVectorPicture, EveryPointInTheViewHasItsArrowWhereverTheDataLie) {
  std::string eps = "#!MC 750\n$!EXPORTSETUP PALETTE = COLOR\n"
                    "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
                    "$!EXPORTSETUP EXPORTFORMAT = EPS\n";
  std::string raster = "#!MC 750\n$!EXPORTSETUP PALETTE = COLOR\n"
                       "$!EXPORTSETUP EXPORTFORMAT = TIFF\n";
  std::vector<std::string> names;
  for (size_t row = 0; row < std::size(Placements); ++row) {
    const Placement &p = Placements[row];
    std::ofstream(Root / ("placed-" + std::to_string(row) + ".dat")) << p.File();
    for (size_t l = 0; l < std::size(Lengths); ++l) {
      const std::string name = "placed-" + std::to_string(names.size());
      names.push_back(name);
      eps += PlacedPlot(p, row, Lengths[l], "$!EXPORTSETUP EXPORTFNAME = 'drawn.eps'\n$!EXPORT\n") +
             "$!EXPORTSETUP EXPORTFNAME = '" + name + ".eps'\n$!EXPORT\n";
      raster += PlacedPlot(p, row, Lengths[l], "$!REDRAWALL\n") +
                "$!REDRAWALL\n$!EXPORTSETUP EXPORTFNAME = '" + name + ".tif'\n$!EXPORT\n";
    }
  }
  ASSERT_EQ(RunBatch("placed-eps.mcr", eps, RunLimit), 0) << BatchLog();
  std::ofstream(Root / "placed-raster.mcr") << raster << "$!QUIT\n";
  ASSERT_EQ(testsupport::RunChild(
                {zynaristest::BuildDir() + "/bin/zynaris", "-p", "placed-raster.mcr"},
                {.WorkingDirectory = Root.string(), .Set = {"PLATFORM_DISPLAY=headless"}},
                RunLimit),
            0);
  for (size_t n = 0; n < names.size(); ++n) {
    const Placement &p = Placements[n / std::size(Lengths)];
    const size_t length = n % std::size(Lengths);
    SCOPED_TRACE(testing::Message() << p.Name << ", " << LengthNames[length]);
    ASSERT_EQ(testsupport::RunChild({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop",
                                     "-r72", "-sDEVICE=png16m",
                                     "-sOutputFile=" + (Root / (names[n] + ".png")).string(),
                                     (Root / (names[n] + ".eps")).string()},
                                    {}, RunLimit),
              0);
    const std::optional<gdi::Surface> printed =
        plottest::ReadPngPicture(Root / (names[n] + ".png"));
    const std::optional<gdi::Surface> shown = plottest::ReadPaletteTiff(Root / (names[n] + ".tif"));
    ASSERT_TRUE(printed.has_value() && shown.has_value());
    std::string error;
    EXPECT_TRUE(plottest::KeepScreenshot(*printed, "zone-vectors-" + names[n] + "-eps.png", &error))
        << error;
    EXPECT_TRUE(
        plottest::KeepScreenshot(*shown, "zone-vectors-" + names[n] + "-screen.png", &error))
        << error;
    EXPECT_EQ(CountMarks(*printed, IsRedInk), p.Arrows[length]) << "EPS";
    EXPECT_EQ(CountMarks(*shown, IsRedInk), p.Arrows[length]) << "screen";
  }
}

} // namespace
