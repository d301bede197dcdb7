// Texts exported as EPS by zynaris -b and rendered by Ghostscript: each
// character of a printer font stands in the room the engine measures it
// with, so the gaps between neighbouring characters stay even ("5E+19",
// not "5E+ 19" where the printer font's "+" is narrower than the engine's).
#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "EpsTexts.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::minutes GlyphRunLimit{2};
constexpr int Resolution = 144; // dots per inch of the rendering

struct GreyPicture {
  int Width = 0, Height = 0;
  std::string Pixels; // one byte a pixel, 0 black
  bool Dark(int X, int Y) const {
    return X >= 0 && Y >= 0 && X < Width && Y < Height &&
           static_cast<unsigned char>(Pixels[size_t(Y) * size_t(Width) + size_t(X)]) < 128;
  }
};

std::optional<GreyPicture> RenderGrey(const fs::path &Eps, const fs::path &Pgm) {
  const std::optional<int> status = testsupport::RunChild(
      {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop",
       "-r" + std::to_string(Resolution), "-sDEVICE=pgmraw", "-sOutputFile=" + Pgm.string(),
       Eps.string()},
      {}, GlyphRunLimit);
  if (status != 0)
    return std::nullopt;
  std::istringstream in(testsupport::ReadFile(Pgm.string()));
  std::string magic;
  int maxValue = 0;
  GreyPicture p;
  in >> magic;
  while (in >> std::ws && in.peek() == '#')
    in.ignore(1 << 20, '\n');
  in >> p.Width >> p.Height >> maxValue;
  in.get();
  p.Pixels.resize(size_t(p.Width) * size_t(p.Height));
  in.read(p.Pixels.data(), std::streamsize(p.Pixels.size()));
  if (magic != "P5" || maxValue != 255 || !in)
    return std::nullopt;
  return p;
}

class EpsGlyphSpacing : public zynaristest::BatchFolderTest {
protected:
  EpsGlyphSpacing() : BatchFolderTest("zyn_epsglyphs") {}
};

TEST_F(EpsGlyphSpacing, NeighbouringCharactersOfAPrinterFontStandEvenlyApart) {
  // Texts whose characters' printer-font widths differ most from the
  // engine's: signs, exponents, points, minus signs.
  const char *const texts[] = {"5E+19", "-2.5E-07", "4500546.83"};
  std::string macro = "#!MC 750\n$!FRAMELAYOUT SHOWHEADER = NO\n$!FRAMEMODE = SKETCH\n";
  for (int i = 0; i < 3; i++)
    macro += "$!ATTACHTEXT XYPOS {X = 10 Y = " + std::to_string(80 - 30 * i) +
             "} TEXTSHAPE {FONT = HELV HEIGHT = 40} TEXT = '" + texts[i] + "'\n";
  macro += "$!EXPORTSETUP EXPORTFORMAT = EPS\n$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
           "$!EXPORTSETUP EXPORTFNAME = 'texts.eps'\n$!EXPORT\n";
  const std::optional<int> status = RunBatch("texts.mcr", macro, GlyphRunLimit);
  const std::string log = BatchLog();
  ASSERT_EQ(status, 0) << log;

  const std::string eps = testsupport::ReadFile((Root / "texts.eps").string());
  const size_t box = eps.find("%%BoundingBox:");
  ASSERT_NE(box, std::string::npos);
  std::istringstream boxLine(eps.substr(box + 14));
  double left = 0, bottom = 0, right = 0, top = 0;
  boxLine >> left >> bottom >> right >> top;
  const std::optional<GreyPicture> picture = RenderGrey(Root / "texts.eps", Root / "texts.pgm");
  ASSERT_TRUE(picture);

  // EPS units (1/2880 inch) to pixels of the picture.
  const double scale = Resolution / 2880.0;
  const auto pixelX = [&](double X) { return (X / 40.0 - left) * Resolution / 72.0; };
  const auto pixelY = [&](double Y) { return (top - Y / 40.0) * Resolution / 72.0; };

  int checked = 0;
  for (const epstexts::Text_s &text : epstexts::ReadTexts(eps)) {
    bool wanted = false;
    for (const char *t : texts)
      wanted = wanted || text.Text == t;
    if (!wanted)
      continue;
    SCOPED_TRACE(text.Text);
    const double em = text.Size * scale;
    const int baseline = int(std::lround(pixelY(text.Chars.front().Y)));
    const int from = int(std::floor(pixelX(text.Chars.front().X))) - 2;
    const int to = int(std::ceil(pixelX(text.Chars.back().X) + em)) + 2;
    // The columns with ink between the cap height and the base line, in
    // runs: one a character.
    std::vector<std::pair<int, int>> runs;
    for (int x = from; x <= to; x++) {
      bool ink = false;
      for (int y = baseline - int(0.75 * em); y <= baseline && !ink; y++)
        ink = picture->Dark(x, y);
      if (ink && !runs.empty() && runs.back().second == x - 1)
        runs.back().second = x;
      else if (ink)
        runs.push_back({x, x});
    }
    ASSERT_EQ(runs.size(), text.Text.size()) << "each character is ink of its own";
    // The gaps between neighbours, in the characters' height: the font's
    // own side bearings differ from character to character, but none is
    // more than three times another (a glyph left short of its room by the
    // engine's wider advance leaves a gap of half its height).
    double narrowest = 1e9, widest = 0;
    std::string pairs;
    for (size_t i = 1; i < runs.size(); i++) {
      const double gap = (runs[i].first - runs[i - 1].second - 1) / em;
      narrowest = std::min(narrowest, gap);
      widest = std::max(widest, gap);
      pairs += std::string(" ") + text.Text[i - 1] + text.Text[i] + " " + std::to_string(gap);
      ++checked;
    }
    EXPECT_GT(narrowest, 0.0) << pairs;
    EXPECT_LE(widest, 3 * narrowest) << "gaps in the characters' height:" << pairs;
  }
  EXPECT_EQ(checked, 4 + 7 + 9);
}

} // namespace

namespace {

// A text in grid units on a wide grid is a small fraction of an EPS unit:
// each character's room keeps its digits (a room written as 0 scaled the
// glyph to nothing, and Ghostscript refused the whole file), and the
// picture renders.
TEST_F(EpsGlyphSpacing, CharactersOfATinyTextKeepTheirRoom) {
  const std::string macro =
      "#!MC 750\n$!READDATASET '\"wide.dat\"'\n$!FRAMEMODE = TWOD\n$!VIEW FIT\n"
      "$!ATTACHTEXT POSITIONCOORDSYS = GRID XYPOS {X = 3000 Y = 3000} TEXTSHAPE {SIZEUNITS = "
      "GRID HEIGHT = 0.3} TEXT = 'a.b,c:1'\n"
      "$!EXPORTSETUP EXPORTFORMAT = EPS\n$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
      "$!EXPORTSETUP EXPORTFNAME = 'tiny.eps'\n$!EXPORT\n";
  testsupport::WriteFile((Root / "wide.dat").string(),
                         "VARIABLES = X Y\nZONE I=2, J=2, F=POINT\n0 0\n10000 0\n0 10000\n"
                         "10000 10000\n");
  ASSERT_EQ(RunBatch("tiny.mcr", macro, GlyphRunLimit), 0) << BatchLog();
  const std::string eps = testsupport::ReadFile((Root / "tiny.eps").string());
  std::istringstream lines(eps);
  int rooms = 0;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("gs ", 0) == 0 && line.find(" stringwidth ") != std::string::npos) {
      ++rooms;
      EXPECT_GT(std::atof(line.c_str() + 3), 0.0) << line;
    }
  EXPECT_GT(rooms, 7);
  EXPECT_TRUE(RenderGrey(Root / "tiny.eps", Root / "tiny.pgm")) << "Ghostscript renders it";
}

} // namespace
