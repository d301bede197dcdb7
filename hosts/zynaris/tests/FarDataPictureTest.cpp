// Far data drawn by plain macros, on EPS exports of batch runs (rendered by
// Ghostscript) and raster exports of headless runs: a mesh, an XY curve
// and a 3D zone whose values lie far from zero are drawn where the same
// data scaled down to ordinary values are drawn, and the axes label them
// from their own range with a plain 0 in the middle; tick labels read the
// multiples of the spacing also at the end of a range. And a plane with an
// IJK-blanked block: the hidden cells take no part of the zone's boundary.
#include "EpsTexts.h"
#include "ExportedPictures.h"
#include "platform/gdi/GdiTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// Named, so that its helpers meet no others in a unity build.
namespace fardatatest {

constexpr std::chrono::seconds RunLimit{180};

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

bool IsRed(gdi::COLORREF C) {
  return gdi::GetRValue(C) > 200 && gdi::GetGValue(C) < 80 && gdi::GetBValue(C) < 80;
}

struct Red_s {
  Box_s Box;
  long Count = 0;
};

// The red pixels of a picture in the rectangle [X1, X2) x [Y1, Y2)
// (all of it by default).
Red_s RedOf(const gdi::Surface &P, int X1 = 0, int Y1 = 0, int X2 = 1 << 30, int Y2 = 1 << 30) {
  Red_s red;
  for (int y = std::max(Y1, 0); y < std::min(Y2, P.Height()); ++y)
    for (int x = std::max(X1, 0); x < std::min(X2, P.Width()); ++x)
      if (IsRed(P.Pixel(x, y))) {
        red.Box.Add(x, y);
        ++red.Count;
      }
  return red;
}

// The texts an EPS export shows after each of its label boxes: the tick
// labels and axis titles, one string each.
std::vector<std::string> EpsLabels(const std::string &Eps) {
  std::vector<std::string> labels;
  std::istringstream in(Eps);
  std::string line;
  bool inLabel = false;
  while (std::getline(in, line)) {
    const auto endsWith = [&](const std::string &End) {
      return line.size() > End.size() &&
             line.compare(line.size() - End.size(), End.size(), End) == 0;
    };
    // A label box: filled in grey, or in colour.
    if (endsWith(" fb") || endsWith(" fbc")) {
      labels.emplace_back();
      inLabel = true;
    } else if (inLabel && line.size() > 5 && line.front() == '(' && endsWith(") sh")) {
      const std::string shown = line.substr(1, line.size() - 5);
      // The minus sign is the font's own (octal 255).
      labels.back() += shown == "\\255" ? std::string("-") : shown;
    }
  }
  return labels;
}

// The labels that are numbers.
std::vector<double> NumberLabels(const std::vector<std::string> &Labels) {
  std::vector<double> values;
  for (const std::string &text : Labels) {
    char *end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (!text.empty() && end == text.c_str() + text.size())
      values.push_back(v);
  }
  return values;
}

std::string Format(double V) {
  std::ostringstream out;
  out.precision(17);
  out << V;
  return out.str();
}

class FarDataPicture : public zynaristest::ExportedPictureTest {
protected:
  FarDataPicture() : ExportedPictureTest("zyn_fardata") {}

  struct Exported_s {
    gdi::Surface Picture;
    std::string Eps;
  };

  // One batch run of the plots, each exported as Name-n.eps after its own
  // macro lines, all rendered at 50 dots per inch.
  std::vector<Exported_s> EpsPictures(const std::string &Name,
                                      const std::vector<std::string> &Plots) {
    std::string macro = "#!MC 750\n$!EXPORTSETUP EXPORTFORMAT = EPS\n"
                        "$!EXPORTSETUP PALETTE = COLOR\n"
                        "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n";
    for (size_t n = 0; n < Plots.size(); ++n)
      macro += Plots[n] + "$!EXPORTSETUP EXPORTFNAME = '" + File(Name, n, "eps") + "'\n$!EXPORT\n";
    std::vector<Exported_s> out;
    const std::optional<int> status = RunBatch(Name + ".mcr", macro, RunLimit);
    EXPECT_EQ(status, 0) << BatchLog();
    if (status != 0)
      return out;
    for (size_t n = 0; n < Plots.size(); ++n) {
      const std::string eps = File(Name, n, "eps"), png = File(Name, n, "png");
      const std::optional<int> rendered = testsupport::RunChild(
          {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-r50", "-sDEVICE=png16m",
           "-sOutputFile=" + (Root / png).string(), (Root / eps).string()},
          {}, RunLimit);
      std::optional<gdi::Surface> picture =
          rendered == 0 ? plottest::ReadPngPicture(Root / png) : std::nullopt;
      EXPECT_TRUE(picture.has_value()) << eps;
      if (!picture)
        return {};
      Keep(*picture, png);
      out.push_back({std::move(*picture), testsupport::ReadFile((Root / eps).string())});
    }
    return out;
  }

  // One headless interactive run of the plots, each exported as the
  // screen's picture Name-n.tif.
  std::vector<gdi::Surface> RasterPictures(const std::string &Name,
                                           const std::vector<std::string> &Plots) {
    std::ofstream macro(Root / (Name + ".mcr"));
    macro << "#!MC 750\n$!EXPORTSETUP EXPORTFORMAT = TIFF\n$!EXPORTSETUP PALETTE = COLOR\n";
    for (size_t n = 0; n < Plots.size(); ++n)
      macro << Plots[n] << "$!REDRAWALL\n$!EXPORTSETUP EXPORTFNAME = '" << File(Name, n, "tif")
            << "'\n$!EXPORT\n";
    macro << "$!QUIT\n";
    macro.close();
    std::vector<gdi::Surface> out;
    const std::optional<int> status = testsupport::RunChild(
        {zynaristest::BuildDir() + "/bin/zynaris", "-p", Name + ".mcr"},
        {.WorkingDirectory = Root.string(), .Set = {"PLATFORM_DISPLAY=headless"}}, RunLimit);
    EXPECT_EQ(status, 0);
    if (status != 0)
      return out;
    for (size_t n = 0; n < Plots.size(); ++n) {
      std::optional<gdi::Surface> picture = plottest::ReadPaletteTiff(Root / File(Name, n, "tif"));
      EXPECT_TRUE(picture.has_value()) << File(Name, n, "tif");
      if (!picture)
        return {};
      Keep(*picture, File(Name, n, "png"));
      out.push_back(std::move(*picture));
    }
    return out;
  }

  static std::string File(const std::string &Name, size_t N, const std::string &Extension) {
    return Name + "-" + std::to_string(N) + "." + Extension;
  }

  static void Keep(const gdi::Surface &Picture, const std::string &Name) {
    std::string error;
    EXPECT_TRUE(plottest::KeepScreenshot(Picture, "fardata-" + Name, &error)) << error;
  }
};

// The grid area of Mode's axes set by hand, with the axes on its edges:
// the room that the wider labels of far data take does not move it.
std::string SetGridArea(const std::string &Mode) {
  const std::string axis = "$!" + Mode + "AXIS ", number = Mode == "XY" ? " 1" : "";
  return axis + "GRIDAREA {EXTENTS {X1 = 25 Y1 = 15 X2 = 85 Y2 = 85}}\n" + axis + "XDETAIL" +
         number + " {AXISPOSITION = 15}\n" + axis + "YDETAIL" + number + " {AXISPOSITION = 25}\n";
}

// A new layout with a 5 x 5 red mesh from -E to E in X and Y, fitted; in
// double precision beyond what a single-precision variable takes (1e36).
std::string FarMesh(double E) {
  return "$!NEWLAYOUT\n$!FRAMELAYOUT SHOWHEADER = NO\n"
         "$!CREATERECTANGULARZONE IMAX = 5 JMAX = 5 X1 = " +
         Format(-E) + " Y1 = " + Format(-E) + " X2 = " + Format(E) + " Y2 = " + Format(E) +
         (E > 1e36 ? " DATATYPE = DOUBLE" : "") + "\n$!FRAMEMODE = TWOD\n" + SetGridArea("TWOD") +
         "$!FIELDLAYERS SHOWMESH = YES\n"
         "$!FIELD [1] MESH {COLOR = RED}\n$!FIELD [1] BOUNDARY {SHOW = NO}\n$!VIEW FIT\n";
}

const double FarRanges[] = {3e13, 3e14, 3e15, 3e16, 3e20, 3e30, 3e38};

// Far data are drawn as the same data near zero are, and their labels
// come from the same walk: the middle tick reads 0.
TEST_F(FarDataPicture, FarMeshesAreDrawnAndLabelledAsNearOnes) {
  std::vector<std::string> plots = {FarMesh(3.0)};
  for (double e : FarRanges)
    plots.push_back(FarMesh(e));
  const std::vector<Exported_s> seen = EpsPictures("mesh", plots);
  ASSERT_EQ(seen.size(), plots.size());
  const Red_s near = RedOf(seen[0].Picture);
  ASSERT_FALSE(near.Box.Empty());
  for (size_t n = 0; n < seen.size(); ++n) {
    const double e = n == 0 ? 3.0 : FarRanges[n - 1];
    SCOPED_TRACE(testing::Message() << "range +-" << e);
    const Red_s far = RedOf(seen[n].Picture);
    EXPECT_NEAR(far.Box.Left, near.Box.Left, 1) << far.Box << " against " << near.Box;
    EXPECT_NEAR(far.Box.Right, near.Box.Right, 1) << far.Box << " against " << near.Box;
    EXPECT_NEAR(far.Box.Top, near.Box.Top, 1) << far.Box << " against " << near.Box;
    EXPECT_NEAR(far.Box.Bottom, near.Box.Bottom, 1) << far.Box << " against " << near.Box;
    EXPECT_NEAR(double(far.Count), double(near.Count), 0.03 * near.Count);
    const std::vector<double> ticks = NumberLabels(EpsLabels(seen[n].Eps));
    ASSERT_GE(ticks.size(), 6u);
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 0.0), 2) << "a 0 on each axis";
    for (double v : ticks) {
      EXPECT_LE(std::fabs(v), 1.5 * e);
      if (v != 0.0) {
        EXPECT_GE(std::fabs(v), 0.01 * e) << "a tick near zero reads " << v;
      }
    }
  }
}

// The screen draws them as the EPS export does.
TEST_F(FarDataPicture, FarMeshesOnTheScreenAreDrawnAsNearOnes) {
  const std::vector<gdi::Surface> seen =
      RasterPictures("screen", {FarMesh(3.0), FarMesh(3e15), FarMesh(3e30)});
  ASSERT_EQ(seen.size(), 3u);
  const Red_s near = RedOf(seen[0]);
  ASSERT_FALSE(near.Box.Empty());
  for (size_t n = 1; n < seen.size(); ++n) {
    SCOPED_TRACE(testing::Message() << "picture " << n);
    const Red_s far = RedOf(seen[n]);
    EXPECT_NEAR(far.Box.Left, near.Box.Left, 1) << far.Box << " against " << near.Box;
    EXPECT_NEAR(far.Box.Right, near.Box.Right, 1) << far.Box << " against " << near.Box;
    EXPECT_NEAR(far.Box.Top, near.Box.Top, 1) << far.Box << " against " << near.Box;
    EXPECT_NEAR(far.Box.Bottom, near.Box.Bottom, 1) << far.Box << " against " << near.Box;
    EXPECT_NEAR(double(far.Count), double(near.Count), 0.03 * near.Count);
  }
}

// The pixels of A that have no pixel of their colour within one pixel in B.
long UnmatchedPixels(const gdi::Surface &A, const gdi::Surface &B) {
  long count = 0;
  for (int y = 0; y < A.Height(); ++y)
    for (int x = 0; x < A.Width(); ++x) {
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx)
          found = x + dx >= 0 && y + dy >= 0 && x + dx < B.Width() && y + dy < B.Height() &&
                  B.Pixel(x + dx, y + dy) == A.Pixel(x, y);
      count += !found;
    }
  return count;
}

// A small surface, shaded with a red mesh, at the origin and moved to map
// coordinates (500000 east, 4500000 north) by $!ALTERDATA, its rotation
// origin left where it was and its axis box reset around it: the same
// picture, tick labels hidden (they name other values), in EPS and on the
// screen.
TEST_F(FarDataPicture, ASmallSurfaceMovedToMapCoordinatesDrawsItsPicture) {
  {
    std::ofstream surface(Root / "surface.dat");
    surface.precision(17);
    surface << "VARIABLES = X Y Z\nZONE I=21, J=21, F=POINT, DT=(DOUBLE DOUBLE DOUBLE)\n";
    for (int j = 0; j <= 20; ++j)
      for (int i = 0; i <= 20; ++i)
        surface << i / 20.0 << ' ' << j / 20.0 << ' '
                << 0.2 * std::sin(3 * i / 20.0) * std::cos(2 * j / 20.0) << '\n';
  }
  std::string show = "$!NEWLAYOUT\n$!FRAMELAYOUT SHOWHEADER = NO\n"
                     "$!READDATASET '\"surface.dat\"'\n$!FRAMEMODE = THREED\n"
                     "$!FIELDLAYERS SHOWMESH = YES\n$!FIELDLAYERS SHOWSHADE = YES\n"
                     "$!FIELD [1] MESH {COLOR = RED}\n";
  // The ticks at fixed steps: the automatic spacing allows for labels of
  // seven digits there.
  for (const char *axis : {"X", "Y", "Z"})
    show += std::string("$!THREEDAXIS ") + axis +
            "DETAIL {SHOWLABELS = NO AUTOGRID = NO GRSPACING = 0.25}\n";
  // The ticks stay anchored near the data: the tick walk starts from the
  // range's end instead when it lies more than ten million steps from the
  // anchor.
  const std::string moved = "$!ALTERDATA EQUATION = '{X} = {X} + 500000'\n"
                            "$!ALTERDATA EQUATION = '{Y} = {Y} + 4500000'\n"
                            "$!THREEDAXIS XDETAIL {GRANCHOR = 500000}\n"
                            "$!THREEDAXIS YDETAIL {GRANCHOR = 4500000}\n";
  const std::string fit = "$!RESET3DAXES\n$!VIEW FIT\n";
  const std::vector<std::string> plots = {show + fit, show + moved + fit};
  const std::vector<Exported_s> eps = EpsPictures("surface", plots);
  const std::vector<gdi::Surface> screen = RasterPictures("surface-screen", plots);
  ASSERT_EQ(eps.size(), 2u);
  ASSERT_EQ(screen.size(), 2u);
  const std::pair<const char *, const gdi::Surface *> pictures[][2] = {
      {{"eps", &eps[0].Picture}, {"eps", &eps[1].Picture}},
      {{"screen", &screen[0]}, {"screen", &screen[1]}}};
  for (const auto &pair : pictures) {
    SCOPED_TRACE(pair[0].first);
    const gdi::Surface &here = *pair[0].second, &far = *pair[1].second;
    ASSERT_EQ(far.Width(), here.Width());
    ASSERT_EQ(far.Height(), here.Height());
    EXPECT_GT(RedOf(here).Count, 1000) << "the mesh is drawn";
    EXPECT_EQ(UnmatchedPixels(here, far), 0);
    EXPECT_EQ(UnmatchedPixels(far, here), 0);
  }
}

// ---- Shapes anchored far outside ----------------------------------------------------

// V as the nearest float reads back, as a data file or a geometry keeps it.
double AsFloat(double V) {
  return double(float(V));
}

// The geometries of a plot whose view is -V..V: rectangles (one filled), a
// square, a circle, an ellipse, a polyline and a filled polygon, each
// anchored Anchor away (on both sides) and reaching the same places in the
// view, and a text there. A far anchor (3e38, 1e12) reaches with the float
// nearest to its own size, a finite one just outside the view (beyond what
// the clip keeps) with the same. The shapes hold double precision: the wide
// rectangle's width, twice the far size, is beyond what a float holds.
struct FarShapes_s {
  std::string Rectangles; // rectangles and a square, a text
  std::string Round;      // a circle and an ellipse
  std::string Lines;      // a polyline and a filled polygon
};

FarShapes_s ShapesAnchoredAt(double Anchor, double Reach) {
  const auto geom = [](const char *Type, double X, double Y, const std::string &Data,
                       const char *Fill = "") {
    return std::string("$!ATTACHGEOM GEOMTYPE = ") + Type +
           " DATATYPE = DOUBLE POSITIONCOORDSYS = GRID COLOR = RED " + Fill + "XYZPOS {X = " + Format(X) +
           " Y = " + Format(Y) + "}\nRAWDATA\n" + Data + "\n";
  };
  const char *filled = "ISFILLED = YES FILLCOLOR = RED ";
  const auto size = [&](double S) { return Format(S); };
  FarShapes_s s;
  s.Rectangles = geom("RECTANGLE", -Anchor, -Anchor, size(Reach) + " " + size(Reach), filled) +
                 geom("RECTANGLE", Anchor, Anchor, size(-Reach) + " " + size(-Reach)) +
                 geom("RECTANGLE", -Anchor, -Reach / 8, size(2 * Reach) + " " + size(Reach / 4)) +
                 geom("SQUARE", Anchor, Anchor, size(-Reach)) +
                 "$!ATTACHTEXT POSITIONCOORDSYS = GRID XYPOS {X = " + Format(-Anchor) +
                 " Y = 0} TEXTSHAPE {SIZEUNITS = FRAME HEIGHT = 5} TEXT = 'far'\n";
  s.Round = geom("CIRCLE", -Anchor, 0, size(Reach)) +
            geom("ELLIPSE", Anchor, 0, size(Reach) + " " + size(Reach));
  // A polyline in from the lower left and out downwards; a triangle with
  // one corner in the view, two far to the right.
  s.Lines = geom("LINESEGS", -Anchor, -Anchor,
                 "1\n3\n0 0\n" + size(Reach) + " " + size(Reach) + "\n" + size(Reach) + " 0") +
            geom("LINESEGS", Anchor, -Anchor,
                 "1\n3\n0 0\n" + size(-Reach) + " " + size(Reach) + "\n0 " + size(Reach), filled);
  return s;
}

// What the plotter files write beyond HP-GL's integers, or "".
std::string NumberBeyond(const std::string &File, double Limit) {
  static const std::regex number("-?[0-9]+(\\.[0-9]+)?");
  for (auto it = std::sregex_iterator(File.begin(), File.end(), number);
       it != std::sregex_iterator(); ++it)
    if (std::fabs(std::strtod(it->str().c_str(), nullptr)) > Limit)
      return it->str();
  return "";
}

// Every driver draws a shape anchored far outside the view (3e38, 1e12)
// whose far side reaches into it as the same shape anchored just outside:
// rectangles and squares clipped as shapes write the very same commands
// (PostScript, EPS, HP-GL, HP-GL/2, LaserGraphics, metafile); every shape
// (rectangles, circles, ellipses, polylines, polygons) draws the same
// picture in EPS and on the screen's raster; and no plotter file holds a
// number beyond HP-GL's integers, nor LaserGraphics a text placed beyond
// its 16-bit places (wrapped onto the page).
TEST_F(FarDataPicture, ShapesAnchoredFarOutsideAreClippedAsShapesByEveryDriver) {
  struct Scale_s {
    double View, Far;
  };
  const Scale_s scales[] = {{1e30, 3e38}, {1e6, 1e12}};
  // Each scale: far and finite rectangles, far and finite round shapes,
  // far and finite lines.
  constexpr size_t groups = 3;
  std::vector<std::string> plots;
  for (const Scale_s &sc : scales) {
    const std::string data = "view" + std::to_string(plots.size()) + ".dat";
    std::ofstream(Root / data) << "VARIABLES = X Y\nZONE I=2, J=2, F=POINT, DT=(DOUBLE DOUBLE)\n"
                               << Format(-sc.View) << ' ' << Format(-sc.View) << '\n'
                               << Format(sc.View) << ' ' << Format(-sc.View) << '\n'
                               << Format(-sc.View) << ' ' << Format(sc.View) << '\n'
                               << Format(sc.View) << ' ' << Format(sc.View) << '\n';
    const std::string page = "$!NEWLAYOUT\n$!FRAMELAYOUT SHOWHEADER = NO\n$!READDATASET '\"" +
                             data +
                             "\"'\n$!FRAMEMODE = TWOD\n$!FIELDLAYERS SHOWMESH = NO\n"
                             "$!VIEW FIT\n";
    // The far side lands where the float of the far size takes it; the
    // finite anchor, thirty views out, reaches the same place.
    const double reach = AsFloat(sc.Far), landing = reach - sc.Far, finite = 30 * sc.View;
    ASSERT_LT(std::fabs(landing), sc.View);
    const FarShapes_s far = ShapesAnchoredAt(sc.Far, reach);
    const FarShapes_s near = ShapesAnchoredAt(finite, finite + landing);
    plots.insert(plots.end(), {page + far.Rectangles, page + near.Rectangles, page + far.Round,
                               page + near.Round, page + far.Lines, page + near.Lines});
  }
  // The files of every command-file driver, one batch run.
  const char *formats[][2] = {
      {"PS", "ps"},     {"EPS", "eps"},           {"HPGL", "plt"},
      {"HPGL2", "hp2"}, {"LASERGRAPHICS", "lgr"}, {"WINDOWSMETAFILE", "wmf"}};
  std::string macro = "#!MC 750\n$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n";
  for (size_t n = 0; n < plots.size(); ++n) {
    macro += plots[n];
    for (const auto &f : formats)
      macro += std::string("$!EXPORTSETUP EXPORTFORMAT = ") + f[0] +
               "\n$!EXPORTSETUP EXPORTFNAME = '" + File("shapes", n, f[1]) + "'\n$!EXPORT\n";
  }
  ASSERT_EQ(RunBatch("shapes.mcr", macro, RunLimit), 0) << BatchLog();
  const auto read = [&](size_t N, const char *Ext) {
    return testsupport::ReadFile((Root / File("shapes", N, Ext)).string());
  };
  for (size_t n = 0; n < plots.size(); n += 2) {
    SCOPED_TRACE(testing::Message() << "plots " << n << " and " << n + 1);
    for (size_t k : {n, n + 1}) {
      EXPECT_EQ(NumberBeyond(read(k, "plt"), 1073741823), "") << "HP-GL";
      EXPECT_EQ(NumberBeyond(read(k, "hp2"), 1073741823), "") << "HP-GL/2";
      EXPECT_EQ(read(k, "lgr").find("T \"f\""), std::string::npos) << "a text off the page";
    }
    const bool rectangles = n % (2 * groups) == 0;
    if (!rectangles)
      continue;
    for (const auto &f : formats) {
      const std::string a = read(n, f[1]);
      EXPECT_FALSE(a.empty()) << f[0];
      EXPECT_TRUE(a == read(n + 1, f[1])) << f[0] << ": the far shapes write other commands";
    }
  }
  // Every shape: the same picture in EPS and on the screen.
  const std::vector<Exported_s> eps = EpsPictures("shapes-eps", plots);
  const std::vector<gdi::Surface> screen = RasterPictures("shapes-screen", plots);
  ASSERT_EQ(eps.size(), plots.size());
  ASSERT_EQ(screen.size(), plots.size());
  for (size_t n = 0; n < plots.size(); n += 2) {
    SCOPED_TRACE(testing::Message() << "plots " << n << " and " << n + 1);
    for (const auto &pair : {std::make_pair(&eps[n].Picture, &eps[n + 1].Picture),
                             std::make_pair(&screen[n], &screen[n + 1])}) {
      EXPECT_GT(RedOf(*pair.second).Count, 100) << "the finite shapes show";
      EXPECT_EQ(UnmatchedPixels(*pair.first, *pair.second), 0);
      EXPECT_EQ(UnmatchedPixels(*pair.second, *pair.first), 0);
    }
  }
}

// An XY curve and a 3D box of data at Scale times ordinary values, red.
std::string ScaledData(const std::filesystem::path &Folder, const std::string &Name, double Scale) {
  std::ofstream curve(Folder / (Name + "-xy.dat"));
  curve.precision(17);
  curve << "VARIABLES = X Y\nZONE I=21\n";
  for (int i = 0; i < 21; ++i)
    curve << i << ' ' << Scale * (1.0 + 0.5 * std::sin(i / 3.0)) << '\n';
  std::ofstream box(Folder / (Name + "-3d.dat"));
  box.precision(17);
  box << "VARIABLES = X Y Z\nZONE I=3, J=3, K=3\n";
  for (int k = -1; k <= 1; ++k)
    for (int j = -1; j <= 1; ++j)
      for (int i = -1; i <= 1; ++i)
        box << i * Scale << ' ' << j * Scale << ' ' << k * Scale << '\n';
  return Name;
}

std::string XYCurve(const std::string &Name) {
  return "$!NEWLAYOUT\n$!FRAMELAYOUT SHOWHEADER = NO\n$!READDATASET '\"" + Name +
         "-xy.dat\"'\n$!FRAMEMODE = XY\n" + SetGridArea("XY") +
         "$!XYMAP [1] LINES {COLOR = RED}\n$!VIEW FIT\n";
}

// Without tick labels: the fit leaves the room its labels need, and
// "-3E+15" needs more than "-1".
std::string ThreeDBox(const std::string &Name) {
  return "$!NEWLAYOUT\n$!FRAMELAYOUT SHOWHEADER = NO\n$!READDATASET '\"" + Name +
         "-3d.dat\"'\n$!FRAMEMODE = THREED\n$!THREEDAXIS FRAMEAXIS {SHOW = NO}\n"
         "$!THREEDAXIS XDETAIL {SHOWLABELS = NO}\n$!THREEDAXIS YDETAIL {SHOWLABELS = NO}\n"
         "$!THREEDAXIS ZDETAIL {SHOWLABELS = NO}\n"
         "$!FIELDLAYERS SHOWMESH = YES\n$!FIELD [1] MESH {COLOR = RED}\n"
         "$!FIELD [1] BOUNDARY {SHOW = NO}\n$!VIEW FIT\n";
}

TEST_F(FarDataPicture, FarCurvesAndThreeDZonesAreDrawnAsNearOnes) {
  const double scales[] = {1.0, 1e16, 3e15, 3e30};
  std::vector<std::string> plots;
  for (double s : scales) {
    const std::string name = ScaledData(Root, "s" + std::to_string(plots.size()), s);
    plots.push_back(XYCurve(name));
    plots.push_back(ThreeDBox(name));
  }
  const std::vector<Exported_s> seen = EpsPictures("kinds", plots);
  ASSERT_EQ(seen.size(), plots.size());
  for (size_t n = 2; n < seen.size(); ++n) {
    SCOPED_TRACE(testing::Message()
                 << (n % 2 ? "3D box" : "XY curve") << " at scale " << scales[n / 2]);
    const Red_s near = RedOf(seen[n % 2].Picture), far = RedOf(seen[n].Picture);
    ASSERT_FALSE(near.Box.Empty());
    EXPECT_NEAR(far.Box.Left, near.Box.Left, 1) << far.Box << " against " << near.Box;
    EXPECT_NEAR(far.Box.Right, near.Box.Right, 1) << far.Box << " against " << near.Box;
    EXPECT_NEAR(far.Box.Top, near.Box.Top, 1) << far.Box << " against " << near.Box;
    EXPECT_NEAR(far.Box.Bottom, near.Box.Bottom, 1) << far.Box << " against " << near.Box;
    EXPECT_NEAR(double(far.Count), double(near.Count), 0.03 * near.Count);
  }
}

// Two sine curves reaching +-0.999999, fitted, and then given that range
// exactly: the tick the walk pulls onto the range's end reads as the
// multiple of the spacing it is, like every other tick of the axis.
TEST_F(FarDataPicture, TickLabelsReadMultiplesOfTheSpacing) {
  std::ofstream data(Root / "sines.dat");
  data << "VARIABLES = X S C\nZONE I=101\n";
  for (int i = 0; i <= 100; ++i) {
    const double x = i * 2 * M_PI / 100;
    char line[80];
    std::snprintf(line, sizeof line, "%.9f %.6f %.6f\n", x, 0.999999 * std::sin(x),
                  0.999999 * std::cos(x));
    data << line;
  }
  data.close();
  const std::string sines =
      "$!NEWLAYOUT\n$!FRAMELAYOUT SHOWHEADER = NO\n$!READDATASET '\"sines.dat\"'\n"
      "$!FRAMEMODE = XY\n$!CREATEXYMAP\n$!XYMAP [2] ASSIGN {YAXISVAR = 3}\n"
      "$!ACTIVEXYMAPS = [1-2]\n$!VIEW FIT\n";
  const std::vector<Exported_s> seen = EpsPictures(
      "sines", {sines, sines + "$!XYAXIS YDETAIL 1 {RANGEMIN = -0.999999 RANGEMAX = 0.999999}\n"});
  ASSERT_EQ(seen.size(), 2u);
  for (const Exported_s &plot : seen) {
    const std::vector<double> ticks = NumberLabels(EpsLabels(plot.Eps));
    // X runs 0 to 6 by 1, Y -0.75 to 1 by 0.25: all multiples of 0.25.
    ASSERT_GE(ticks.size(), 10u);
    EXPECT_NE(std::find(ticks.begin(), ticks.end(), 1.0), ticks.end());
    for (double v : ticks)
      EXPECT_NEAR(v * 4, std::round(v * 4), 1e-9) << "a tick reads " << v;
  }
}

// Every text an EPS export writes (each set in its font, "fhn", shown a
// character at a time, ended by "stg"): labels with and without a box.
std::vector<std::string> EpsTexts(const std::string &Eps) {
  std::vector<std::string> texts;
  std::istringstream in(Eps);
  bool inText = false;
  for (std::string line; std::getline(in, line);) {
    if (line.size() > 4 && line.compare(line.size() - 4, 4, " fhn") == 0) {
      texts.emplace_back();
      inText = true;
    } else if (line == "stg" || (line.size() > 4 && line.compare(line.size() - 4, 4, " stg") == 0)) {
      inText = false;
    } else if (inText && line.size() > 5 && line.front() == '(' &&
               line.compare(line.size() - 4, 4, ") sh") == 0) {
      const std::string shown = line.substr(1, line.size() - 5);
      texts.back() += shown == "\\255" ? std::string("-") : shown;
    }
  }
  return texts;
}

// The automatic label format on every axis kind: X data at an offset from
// 0 over a span, Y and Z over the same span from 50 and 70 (their labels
// never meet those of X; a 2D frame keeps X and Y to one scale). The X labels are the numbers within a span of the data's
// middle: at least three, each different, evenly spaced, so each reads
// its tick as it is (no "1E+06" five times, no 1000002 for 1000002.5).
TEST_F(FarDataPicture, TickLabelsTellTheTicksApartWhereverTheDataLie) {
  const double offsets[] = {0, 1e3, 1e6, -1e6};
  const double spans[] = {10, 1, 0.01};
  const char *kinds[] = {"TWOD", "XY", "THREED"};
  struct Case_s {
    const char *Kind;
    double Offset, Span;
  };
  std::vector<Case_s> cases;
  std::vector<std::string> plots;
  for (double offset : offsets)
    for (double span : spans) {
      const std::string name = "box" + std::to_string(cases.size()) + ".dat";
      std::ofstream data(Root / name);
      data.precision(17);
      data << "VARIABLES = X Y Z\nZONE I=5, J=2, K=2, F=POINT DT=(DOUBLE DOUBLE DOUBLE)\n";
      for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
          for (int i = 0; i < 5; ++i)
            data << offset + span * i / 4 << ' ' << 50 + span * j << ' ' << 70 + span * k
                 << '\n';
      for (const char *kind : kinds) {
        cases.push_back({kind, offset, span});
        plots.push_back("$!NEWLAYOUT\n$!FRAMELAYOUT SHOWHEADER = NO\n$!READDATASET '\"" + name +
                        "\"'\n$!FRAMEMODE = " + kind + "\n$!VIEW FIT\n");
      }
    }
  std::string macro = "#!MC 750\n$!EXPORTSETUP EXPORTFORMAT = EPS\n"
                      "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n";
  for (size_t n = 0; n < plots.size(); ++n)
    macro += plots[n] + "$!EXPORTSETUP EXPORTFNAME = '" + File("ticks", n, "eps") + "'\n$!EXPORT\n";
  ASSERT_EQ(RunBatch("ticks.mcr", macro, RunLimit), 0) << BatchLog();
  for (size_t n = 0; n < cases.size(); ++n) {
    const Case_s &c = cases[n];
    SCOPED_TRACE(testing::Message() << c.Kind << " X at " << c.Offset << " + 0.." << c.Span);
    const std::vector<std::string> texts =
        EpsTexts(testsupport::ReadFile((Root / File("ticks", n, "eps")).string()));
    std::vector<std::string> shown;
    std::vector<double> x;
    for (const std::string &text : texts) {
      char *end = nullptr;
      const double v = std::strtod(text.c_str(), &end);
      if (text.empty() || end != text.c_str() + text.size() ||
          std::fabs(v - (c.Offset + c.Span / 2)) > c.Span)
        continue;
      shown.push_back(text);
      x.push_back(v);
    }
    std::string all;
    for (const std::string &text : shown)
      all += " " + text;
    std::sort(x.begin(), x.end());
    if (x.size() < 3 || !(x[1] > x[0])) {
      ADD_FAILURE() << "X labels:" << all;
      continue;
    }
    const double step = x[1] - x[0];
    for (size_t i = 2; i < x.size(); ++i)
      EXPECT_NEAR(x[i] - x[i - 1], step, 1e-4 * step) << "X labels:" << all;
  }
}

// A 5 x 5 field at map coordinates (X from 500000, Y from 4500000 over
// Span) whose values P lie at 4500000 plus steps of 0.1 along I and 0.01
// along J: each node's P differs from every other.
std::string MapField(const std::filesystem::path &Folder, const std::string &Name, double Span) {
  std::ofstream data(Folder / Name);
  data.precision(17);
  data << "VARIABLES = X Y P\nZONE I=5, J=5, F=POINT DT=(DOUBLE DOUBLE DOUBLE)\n";
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i)
      data << 500000 + Span * i / 4 << ' ' << 4500000 + Span * j / 4 << ' '
           << 4500000 + 0.1 * i + 0.01 * j << '\n';
  return "$!NEWLAYOUT\n$!FRAMELAYOUT SHOWHEADER = NO\n$!READDATASET '\"" + Name + "\"'\n";
}

// The texts of an export set in the font Font (its driver command).
std::vector<epstexts::Text_s> InFont(const std::vector<epstexts::Text_s> &Texts,
                                     const std::string &Font) {
  std::vector<epstexts::Text_s> out;
  std::copy_if(Texts.begin(), Texts.end(), std::back_inserter(out),
               [&](const epstexts::Text_s &T) { return T.Font == Font; });
  return out;
}

// Contour labels, the contour legend and data labels of values far from 0
// (each kind in a font of its own) read the values they stand for, so
// neighbouring levels and points read apart: the legend lists every level
// as it is, each contour label is one of the levels, each node label reads
// its node's value to within half the step between values (2D), and each
// point of an XY curve its own (values 0.001 apart).
TEST_F(FarDataPicture, LabelsOfValuesFarFromZeroTellNeighboursApart) {
  const double levels[] = {4500000.05, 4500000.15, 4500000.25, 4500000.35};
  std::string twoD = MapField(Root, "field.dat", 1000) +
                     "$!FRAMEMODE = TWOD\n$!FIELDLAYERS SHOWMESH = NO\n"
                     "$!FIELDLAYERS SHOWCONTOUR = YES\n$!GLOBALCONTOUR VAR = 3\n"
                     "$!CONTOURLEVELS NEW\n  RAWDATA\n4\n";
  for (double level : levels)
    twoD += Format(level) + "\n";
  twoD += "$!GLOBALCONTOUR LABELS {SHOW = YES AUTOLABELSPACING = 10 TEXTSHAPE {FONT = COURIER}}\n"
          "$!GLOBALCONTOUR LEGEND {SHOW = YES XYPOS {X = 70 Y = 95} TEXTSHAPE {FONT = TIMES}}\n"
          "$!GLOBALSCATTER DATALABELS {SHOWNODELABELS = YES NODELABELTYPE = VARVALUE "
          "NODELABELVAR = 3 TEXTSHAPE {FONT = COURIERBOLD}}\n$!VIEW FIT\n";
  std::ofstream curve(Root / "curve.dat");
  curve.precision(17);
  curve << "VARIABLES = T H\nZONE I=11, DT=(DOUBLE DOUBLE)\n";
  for (int i = 0; i <= 10; ++i)
    curve << i << ' ' << 4500000 + 0.001 * i << '\n';
  curve.close();
  const std::string xy = "$!NEWLAYOUT\n$!FRAMELAYOUT SHOWHEADER = NO\n"
                         "$!READDATASET '\"curve.dat\"'\n$!FRAMEMODE = XY\n"
                         "$!GLOBALXY DATALABELS {SHOWNODELABELS = YES NODELABELTYPE = VARVALUE "
                         "TEXTSHAPE {FONT = COURIERBOLD}}\n$!VIEW FIT\n";
  const std::vector<Exported_s> seen = EpsPictures("apart", {twoD, xy});
  ASSERT_EQ(seen.size(), 2u);
  const std::vector<epstexts::Text_s> field = epstexts::ReadTexts(seen[0].Eps);
  auto numbers = [](const std::vector<epstexts::Text_s> &Texts, std::string *All) {
    std::vector<double> values;
    for (const epstexts::Text_s &t : Texts) {
      *All += " " + t.Text;
      double v;
      if (epstexts::AsNumber(t.Text, &v) && v > 1e6)
        values.push_back(v);
    }
    return values;
  };
  std::string all;
  std::vector<double> legend = numbers(InFont(field, "ftr"), &all);
  std::sort(legend.begin(), legend.end());
  EXPECT_EQ(legend, std::vector<double>(std::begin(levels), std::end(levels))) << "legend:" << all;
  all.clear();
  const std::vector<double> contour = numbers(InFont(field, "fcr"), &all);
  EXPECT_GE(contour.size(), 4u) << "contour labels:" << all;
  for (double v : contour)
    EXPECT_NE(std::find(std::begin(levels), std::end(levels), v), std::end(levels))
        << "a contour label reads " << Format(v) << "; all:" << all;
  all.clear();
  std::vector<double> nodes = numbers(InFont(field, "fcb"), &all);
  EXPECT_EQ(nodes.size(), 25u) << "node labels:" << all;
  std::sort(nodes.begin(), nodes.end());
  for (size_t n = 0; n < nodes.size(); ++n) {
    const double expected = 4500000 + 0.1 * (n / 5) + 0.01 * (n % 5);
    EXPECT_NEAR(nodes[n], expected, 0.004) << "node labels:" << all;
  }
  all.clear();
  std::vector<double> points = numbers(InFont(epstexts::ReadTexts(seen[1].Eps), "fcb"), &all);
  EXPECT_EQ(points.size(), 11u) << "XY labels:" << all;
  std::sort(points.begin(), points.end());
  for (size_t n = 0; n < points.size(); ++n)
    EXPECT_NEAR(points[n], 4500000 + 0.001 * n, 0.0004) << "XY labels:" << all;
}

// The 2D and XY plots of the map field zoomed to Span, fitted.
std::vector<std::string> MapPlots(const std::filesystem::path &Folder, double Span) {
  const std::string name = "map" + Format(Span) + ".dat";
  const std::string read = MapField(Folder, name, Span);
  return {read + "$!FRAMEMODE = TWOD\n$!VIEW FIT\n",
          read + "$!FRAMEMODE = XY\n$!XYMAP [1] ASSIGN {XAXISVAR = 1 YAXISVAR = 2}\n"
                 "$!VIEW FIT\n"};
}

const double MapSpans[] = {1000, 1, 0.001};

// A site at map coordinates zoomed to 1000, 1 and 0.001 in 2D and XY
// frames with the factory axes: every tick label and axis title lies whole
// inside its frame (no "00583.9" for 4500583.9), the Y labels read values
// of the Y range, and the Y title lies clear of them; on the screen the
// column just inside the frame's left edge stays blank.
TEST_F(FarDataPicture, AxisLabelsAndTitlesAtMapCoordinatesLieWholeInTheirFrame) {
  std::vector<std::string> plots;
  for (double span : MapSpans)
    for (const std::string &plot : MapPlots(Root, span))
      plots.push_back(plot);
  const std::vector<Exported_s> seen = EpsPictures("map", plots);
  ASSERT_EQ(seen.size(), plots.size());
  for (size_t n = 0; n < seen.size(); ++n) {
    const double span = MapSpans[n / 2];
    SCOPED_TRACE(testing::Message() << (n % 2 ? "XY" : "2D") << " frame over " << span);
    const std::vector<epstexts::Text_s> texts = epstexts::ReadTexts(seen[n].Eps);
    std::vector<epstexts::Rect_s> yLabels;
    const epstexts::Text_s *title = nullptr;
    for (const epstexts::Text_s &t : texts) {
      EXPECT_LE(epstexts::Overhang(t), 0.02)
          << "\"" << t.Text << "\" is cut: at " << t.Chars[0].X << ", " << t.Chars[0].Y
          << " turned " << t.Chars[0].Angle << ", clip " << t.Clip.X1 << ".." << t.Clip.X2 << " x "
          << t.Clip.Y1 << ".." << t.Clip.Y2;
      double v;
      if (t.Text == "Y")
        title = &t;
      else if (epstexts::AsNumber(t.Text, &v) && v > 4e6) {
        EXPECT_NEAR(v, 4500000 + span / 2, span) << "a Y label reads " << t.Text;
        yLabels.push_back(epstexts::Extent(t));
      }
    }
    EXPECT_GE(yLabels.size(), 3u);
    ASSERT_NE(title, nullptr) << "no Y title";
    for (const epstexts::Rect_s &label : yLabels)
      EXPECT_FALSE(epstexts::Overlap(epstexts::Extent(*title), label))
          << "the Y title under a label";
  }
  const std::vector<gdi::Surface> screen = RasterPictures("mapscreen", plots);
  ASSERT_EQ(screen.size(), plots.size());
  for (size_t n = 0; n < screen.size(); ++n)
    EXPECT_EQ(plottest::InkInsideLeftBorder(screen[n]), 0)
        << (n % 2 ? "XY" : "2D") << " frame over " << MapSpans[n / 2] << " on the screen";
}

// The number a layout gives Key within the group Group of one of its
// commands Command ("TWODAXIS", "EXTENTS", "X1"); nothing when it is not
// written (the factory value).
std::optional<double> LayoutValue(const std::string &Layout, const std::string &Command,
                                  const std::string &Group, const std::string &Key) {
  for (size_t command = Layout.find("$!" + Command + " \n"); command != std::string::npos;
       command = Layout.find("$!" + Command + " \n", command + 2)) {
    const size_t end = std::min(Layout.find("\n$!", command + 2), Layout.size());
    const size_t group = Layout.find(Group, command);
    const size_t key = group < end ? Layout.find(" " + Key + " = ", group) : std::string::npos;
    if (key < end)
      return std::atof(Layout.c_str() + key + Key.size() + 4);
  }
  return std::nullopt;
}

// The grid area makes room for labels where its place is the factory's:
// at map coordinates zoomed to 0.001 its left edge moves right, with the
// Y axis on it, and back when the data come back to 0..1. A left edge the
// user set stays where it is, and the labels are drawn whole inside the
// frame all the same.
TEST_F(FarDataPicture, TheGridAreaMakesRoomForLabelsWhereItsPlaceIsTheFactorys) {
  const std::string utm = MapPlots(Root, 0.001)[0];
  const std::string macro =
      "#!MC 750\n" + utm + "$!REDRAW\n$!SAVELAYOUT \"room.lay\"\n" +
      "$!ALTERDATA EQUATION = '{X} = ({X} - 500000) * 1000'\n"
      "$!ALTERDATA EQUATION = '{Y} = ({Y} - 4500000) * 1000'\n$!VIEW FIT\n$!REDRAW\n"
      "$!WRITEDATASET \"back.plt\"\n"
      "$!SAVELAYOUT \"back.lay\"\n" +
      utm +
      "$!TWODAXIS GRIDAREA {EXTENTS {X1 = 10}}\n$!TWODAXIS YDETAIL {AXISPOSITION = 10}\n"
      "$!VIEW FIT\n$!REDRAW\n$!SAVELAYOUT \"set.lay\"\n"
      "$!EXPORTSETUP EXPORTFORMAT = EPS\n$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
      "$!EXPORTSETUP EXPORTFNAME = 'set.eps'\n$!EXPORT\n";
  ASSERT_EQ(RunBatch("room.mcr", macro, RunLimit), 0) << BatchLog();
  const std::string room = testsupport::ReadFile((Root / "room.lay").string());
  const std::optional<double> moved = LayoutValue(room, "TWODAXIS", "EXTENTS", "X1");
  ASSERT_TRUE(moved.has_value()) << room;
  EXPECT_GT(*moved, 13.5);
  EXPECT_NEAR(LayoutValue(room, "TWODAXIS", "YDETAIL", "AXISPOSITION").value_or(0), *moved, 1e-9)
      << room;
  const std::string back = testsupport::ReadFile((Root / "back.lay").string());
  EXPECT_EQ(LayoutValue(back, "TWODAXIS", "EXTENTS", "X1"), std::nullopt) << back;
  const std::string set = testsupport::ReadFile((Root / "set.lay").string());
  EXPECT_EQ(LayoutValue(set, "TWODAXIS", "EXTENTS", "X1"), 10.0) << set;
  for (const epstexts::Text_s &t :
       epstexts::ReadTexts(testsupport::ReadFile((Root / "set.eps").string())))
    EXPECT_LE(epstexts::Overhang(t), 0.02) << "\"" << t.Text << "\" is cut";
}

// A 3D zone of 11 x 11 x 3 points seen from above as its middle K-plane,
// with its boundary red and a block of I 0..5, J 3..7 hidden by IJK
// blanking: the hole is outlined where it meets visible cells, and the
// zone's boundary does not run along the hidden cells.
TEST_F(FarDataPicture, HiddenCellsOfABlankedPlaneDrawNoZoneBoundary) {
  std::ofstream data(Root / "block.dat");
  data << "VARIABLES = X Y Z\nZONE I=11, J=11, K=3\n";
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 11; ++j)
      for (int i = 0; i < 11; ++i)
        data << i << ' ' << j << ' ' << k << '\n';
  data.close();
  const std::string plane =
      "$!FRAMELAYOUT SHOWHEADER = NO\n$!READDATASET '\"block.dat\"'\n$!FRAMEMODE = THREED\n"
      "$!THREEDAXIS FRAMEAXIS {SHOW = NO}\n"
      "$!FIELDLAYERS SHOWMESH = YES\n$!FIELDLAYERS SHOWBOUNDARY = YES\n"
      "$!FIELD [1] MESH {COLOR = BLUE}\n$!FIELD [1] BOUNDARY {COLOR = RED LINETHICKNESS = 0.8}\n"
      "$!FIELD [1] IJKMODE {CELLTYPE = PLANES PLANES = K KRANGE {MIN = 2 MAX = 2}}\n"
      "$!GLOBALTHREED PSIANGLE = 0\n$!GLOBALTHREED THETAANGLE = 0\n"
      "$!GLOBALTHREED ALPHAANGLE = 0\n";
  const std::string blanked = "$!BLANKING IJK {INCLUDE = YES ZONE = 1 IMINFRACT = 0 "
                              "JMINFRACT = 30 KMINFRACT = 0 IMAXFRACT = 50 JMAXFRACT = 70 "
                              "KMAXFRACT = 100}\n";
  const std::vector<Exported_s> seen =
      EpsPictures("blanked", {plane + "$!VIEW FIT\n", plane + blanked + "$!VIEW FIT\n"});
  ASSERT_EQ(seen.size(), 2u);
  // The whole plane's boundary gives the pixels of its corners.
  const Box_s zone = RedOf(seen[0].Picture).Box;
  ASSERT_FALSE(zone.Empty());
  ASSERT_GT(zone.Width(), 100);
  const auto x = [&](double I) { return int(zone.Left + I / 10 * (zone.Width() - 1)); };
  const auto y = [&](double J) { return int(zone.Bottom - J / 10 * (zone.Height() - 1)); };
  const gdi::Surface &p = seen[1].Picture;
  // Nothing red beside the hidden cells: not along I = 0 between J 3 and 7.
  EXPECT_EQ(RedOf(p, zone.Left - 8, y(6.7), x(4.7), y(3.3)).Count, 0);
  // The hole's outline against the visible cells: along J = 3, J = 7 and
  // I = 5.
  EXPECT_GT(RedOf(p, x(1), y(3) - 4, x(4), y(3) + 5).Count, x(4) - x(1));
  EXPECT_GT(RedOf(p, x(1), y(7) - 4, x(4), y(7) + 5).Count, x(4) - x(1));
  EXPECT_GT(RedOf(p, x(5) - 4, y(6), x(5) + 5, y(4)).Count, y(4) - y(6));
  // The rest of the zone's boundary stays: along I = 0 below J = 3.
  EXPECT_GT(RedOf(p, zone.Left - 4, y(2.7), zone.Left + 5, y(0.3)).Count, y(0.3) - y(2.7));
}

} // namespace fardatatest
