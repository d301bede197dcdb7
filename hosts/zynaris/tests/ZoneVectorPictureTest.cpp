// The vectors of 2D zones from a plain macro, on a raster export (headless
// -p run) and an EPS export (batch run, rendered by Ghostscript): value
// blanking leaves the blanked points without arrows, and a finite-element
// zone draws only every I-skip-th node.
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

} // namespace
