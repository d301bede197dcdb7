// Texts drawn from a plain macro on the headless work area (the raster
// picture) and exported as EPS, which Ghostscript renders: bold is thicker
// than regular, every Math character draws, and words printed a character
// at a time span what the stroke font spans. In the device fonts the
// screen draws by default, turned texts lie where the EPS page has them,
// and a text's box and its characters agree. The pictures are kept in
// the build folder for people to look at; the stroke-font raster one is
// also compared with its reference.
#include "engine/gui/EngineStart.h"

#include "EngineHomeFixture.h"
#include "engine/frame/Transform.h"
#include "engine/render/testing/RenderTestSupport.h"
#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A region of a picture in fractions of its width and height (y down).
struct Cell {
  double X1, Y1, X2, Y2;
};

struct Picture {
  int Width = 0, Height = 0;
  std::vector<gdi::COLORREF> Pixels;

  bool Ink(int X, int Y) const {
    const gdi::COLORREF c = Pixels[size_t(Y) * size_t(Width) + size_t(X)];
    const int r = int(c & 0xFF), g = int(c >> 8 & 0xFF), b = int(c >> 16 & 0xFF);
    return r + g + b < 3 * 128;
  }
  int Column(double F) const { return std::clamp(int(F * Width), 0, Width - 1); }
  int Row(double F) const { return std::clamp(int(F * Height), 0, Height - 1); }
  // The number of dark pixels in a cell.
  long InkIn(const Cell &C) const {
    long n = 0;
    for (int y = Row(C.Y1); y <= Row(C.Y2); y++)
      for (int x = Column(C.X1); x <= Column(C.X2); x++)
        n += Ink(x, y);
    return n;
  }
  // The box of the pixels within a region that Which picks, as fractions
  // of the picture (right and bottom exclusive); empty (left > right) when
  // there are none.
  template <typename Pick>
  Cell BoxOf(Pick Which, const Cell &Within) const {
    int left = Width, top = Height, right = -1, bottom = -1;
    for (int y = Row(Within.Y1); y <= Row(Within.Y2); y++)
      for (int x = Column(Within.X1); x <= Column(Within.X2); x++)
        if (Which(Pixels[size_t(y) * size_t(Width) + size_t(x)])) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    return {double(left) / Width, double(top) / Height, double(right + 1) / Width,
            double(bottom + 1) / Height};
  }
};

// Frame coordinates (percent, y up) of a cell of text of height 8 whose
// anchor is (X, Y), Width percent wide, as fractions of the frame (y down).
Cell TextCell(double X, double Y, double Width) {
  return {X / 100.0, 1.0 - (Y + 8.0) / 100.0, (X + Width) / 100.0, 1.0 - (Y - 2.5) / 100.0};
}

std::string Text(double X, double Y, const char *Font, const std::string &Text) {
  return "$!ATTACHTEXT XYPOS { X = " + std::to_string(X) + " Y = " + std::to_string(Y) +
         " } TEXTSHAPE { FONT = " + Font + " SIZEUNITS = FRAME HEIGHT = 8 }\n  TEXT = '" + Text +
         "'\n";
}

constexpr double MathY = 44, WordsY = 24, GreekY = 5;

// Regular and bold in the upper rows, the ten Math characters ~a..~j one
// text each, a word and a number, and Greek q (theta).
std::string TextsMacro() {
  std::string macro = "#!MC 750\n";
  macro += Text(5, 84, "HELV", "HEBE") + Text(55, 84, "HELVBOLD", "HEBE");
  macro += Text(5, 64, "TIMES", "HEBE") + Text(55, 64, "TIMESBOLD", "HEBE");
  for (int i = 0; i < 10; i++)
    macro += Text(4 + 9.5 * i, MathY, "HELV", std::string("~") + char('a' + i));
  macro += Text(5, WordsY, "HELV", "E+00") + Text(45, WordsY, "HELV", "Y(feet)");
  macro += Text(5, GreekY, "HELV", "`q");
  return macro;
}

class TextPictureTest : public MacroPlotTest {
protected:
  // Runs the macro, with an EPS export of its frame at the end, and draws
  // the frame on the headless work area, in the stroke fonts (the picture
  // is compared with its reference) or the device fonts; Raster gets the
  // frame's part of the work area, Eps Ghostscript's rendering of the
  // export.
  void Draw(const std::string &Macro, const std::string &Name, bool StrokeFonts = true) {
    RunAndRedraw("none.dat", "",
                 Macro + "$!EXPORTSETUP EXPORTFORMAT = EPS\n$!EXPORTSETUP PALETTE = COLOR\n"
                         "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
                         "$!EXPORTSETUP EXPORTFNAME = 'out.eps'\n$!EXPORT\n",
                 StrokeFonts);
    if (HasFatalFailure())
      return;
    if (StrokeFonts) {
      rendertest::ExpectPicture(*Surface, Name + ".png");
    } else {
      std::string error;
      EXPECT_TRUE(gdi::SavePng(
          *Surface, std::string(std::getenv("ZYN_BUILD_DIR")) + "/" + Name + ".png", &error))
          << error;
    }
    const int x1 = int(std::lround(TransformXCoord(CoordSys_Frame, CoordSys_Screen, 0.0)));
    const int x2 = int(std::lround(TransformXCoord(CoordSys_Frame, CoordSys_Screen, 1.0)));
    const int y1 = int(std::lround(TransformYCoord(CoordSys_Frame, CoordSys_Screen, 1.0)));
    const int y2 = int(std::lround(TransformYCoord(CoordSys_Frame, CoordSys_Screen, 0.0)));
    Raster.Width = x2 - x1;
    Raster.Height = y2 - y1;
    for (int y = y1; y < y2; y++)
      for (int x = x1; x < x2; x++)
        Raster.Pixels.push_back(
            Surface->Pixels()[size_t(y) * size_t(Surface->Width()) + size_t(x)]);
    // The EPS's bounding box is the frame, one point wider on every side.
    const std::string page = std::string(std::getenv("ZYN_BUILD_DIR")) + "/" + Name + "-eps.png";
    std::error_code error;
    fs::copy_file(Root / "out.eps", std::string(std::getenv("ZYN_BUILD_DIR")) + "/" + Name + ".eps",
                  fs::copy_options::overwrite_existing, error);
    ASSERT_EQ(os::RunProcess({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop",
                              "-sDEVICE=png16m", "-r72", "-sOutputFile=" + page,
                              (Root / "out.eps").string()}),
              std::optional<int>(0));
    Eps.Pixels = rendertest::ReadPng(page, &Eps.Width, &Eps.Height);
    ASSERT_FALSE(Eps.Pixels.empty()) << page;
  }

  Picture Raster, Eps;
};

TEST_F(TextPictureTest, BoldIsThickerMathCharactersDrawAndWordsHaveNoGaps) {
  Draw(TextsMacro(), "text-fonts");
  if (HasFatalFailure())
    return;
  for (const Picture *p : {&Raster, &Eps}) {
    const char *which = p == &Raster ? "raster" : "eps";
    // Bold carries clearly more ink than regular, in the sans and the serif font.
    for (double y : {84.0, 64.0}) {
      const long regular = p->InkIn(TextCell(5, y, 40)), bold = p->InkIn(TextCell(55, y, 40));
      EXPECT_GT(bold, regular * 13 / 10) << which << " row " << y;
    }
    // Each of ~a .. ~j draws a character.
    for (int i = 0; i < 10; i++)
      EXPECT_GT(p->InkIn(TextCell(4 + 9.5 * i, MathY, 9)), 0) << which << " ~" << char('a' + i);
    // Greek q is a theta: closed, so the column through its middle meets ink
    // at the top, at the bar and at the bottom.
    const Cell theta = TextCell(5, GreekY, 10);
    int left = p->Column(theta.X2), right = p->Column(theta.X1);
    for (int x = p->Column(theta.X1); x <= p->Column(theta.X2); x++)
      for (int y = p->Row(theta.Y1); y <= p->Row(theta.Y2); y++)
        if (p->Ink(x, y)) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    int crossings = 0;
    bool inside = false;
    for (int y = p->Row(theta.Y1); y <= p->Row(theta.Y2); y++) {
      const bool ink = p->Ink((left + right) / 2, y);
      crossings += ink && !inside;
      inside = ink;
    }
    EXPECT_EQ(crossings, 3) << which << " theta";
  }
  // Placed a character at a time at the stroke font's advances, "E+00"
  // and "Y(feet)" span on the page what they span in the stroke font on
  // the screen: their ends lie within a third of the text height.
  for (const Cell &word : {TextCell(5, WordsY, 38), TextCell(45, WordsY, 50)}) {
    const auto ink = [](gdi::COLORREF c) {
      return int(c & 0xFF) + int(c >> 8 & 0xFF) + int(c >> 16 & 0xFF) < 3 * 128;
    };
    const Cell screen = Raster.BoxOf(ink, word), page = Eps.BoxOf(ink, word);
    ASSERT_LT(screen.X1, screen.X2);
    ASSERT_LT(page.X1, page.X2);
    EXPECT_NEAR(page.X1, screen.X1, 0.08 / 3) << "the word starts elsewhere on the page";
    EXPECT_NEAR(page.X2, screen.X2, 0.08 / 3) << "the word ends elsewhere on the page";
  }
}

} // namespace

namespace {

// Each text in a colour of its own: gdi::RGB of the basic colours.
struct ColouredText {
  const char *Colour;
  gdi::COLORREF Rgb;
  std::string Attach;
};

bool Near(gdi::COLORREF A, gdi::COLORREF B) {
  return std::abs(int(A & 0xFF) - int(B & 0xFF)) < 60 &&
         std::abs(int(A >> 8 & 0xFF) - int(B >> 8 & 0xFF)) < 60 &&
         std::abs(int(A >> 16 & 0xFF) - int(B >> 16 & 0xFF)) < 60;
}

std::string Attach(const ColouredText &T) {
  return "$!ATTACHTEXT COLOR = " + std::string(T.Colour) + " " + T.Attach + "\n";
}

// Turned texts in the device fonts, read and anchored as axis titles and
// contour labels are, lie in the same box on the screen as on the EPS
// page: the glyphs are turned, each follows the one before along the
// turned baseline, and the text starts where the engine lays it out.
TEST_F(TextPictureTest, TurnedDeviceFontTextsLieWhereTheEpsPageHasThem) {
  const std::string shape = " TEXTSHAPE { SIZEUNITS = FRAME HEIGHT = 6 FONT = ";
  const ColouredText texts[] = {
      {"BLUE", gdi::RGB(0, 0, 255),
       "XYPOS { X = 15 Y = 50 } ANGLE = 90 ANCHOR = MIDCENTER" + shape +
           "HELVBOLD } TEXT = 'Y-Coordinate (feet)'"},
      {"RED", gdi::RGB(255, 0, 0),
       "XYPOS { X = 60 Y = 85 } ANGLE = 180" + shape + "HELV } TEXT = '98.34'"},
      {"GREEN", gdi::RGB(0, 255, 0),
       "XYPOS { X = 85 Y = 70 } ANGLE = 270" + shape + "TIMES } TEXT = 'Times 270'"},
      {"PURPLE", gdi::RGB(255, 0, 255),
       "XYPOS { X = 35 Y = 35 } ANGLE = -35 ANCHOR = MIDCENTER" + shape + "HELV } TEXT = '102.69'"},
      {"CYAN", gdi::RGB(0, 255, 255),
       "XYPOS { X = 40 Y = 8 } ANGLE = 30" + shape + "HELV } TEXT = '`a`b`q ~a~b'"},
  };
  std::string macro = "#!MC 750\n";
  for (const ColouredText &t : texts)
    macro += Attach(t);
  Draw(macro, "turned-device-texts", false);
  if (HasFatalFailure())
    return;
  for (const ColouredText &t : texts) {
    const auto is = [&](gdi::COLORREF c) { return Near(c, t.Rgb); };
    // Clear of the frame's border and its header.
    const Cell inside{0.01, 0.04, 0.99, 0.99};
    const Cell raster = Raster.BoxOf(is, inside), eps = Eps.BoxOf(is, inside);
    ASSERT_LT(raster.X1, raster.X2) << t.Colour << " text not drawn on the screen";
    ASSERT_LT(eps.X1, eps.X2) << t.Colour << " text not on the EPS page";
    // Within one and a half percent of the frame, a fifth of the height.
    for (auto [r, e] : {std::pair{raster.X1, eps.X1},
                        {raster.Y1, eps.Y1},
                        {raster.X2, eps.X2},
                        {raster.Y2, eps.Y2}})
      EXPECT_NEAR(r, e, 0.015) << t.Colour << " box " << raster.X1 << " " << raster.Y1 << " "
                               << raster.X2 << " " << raster.Y2 << " on the page " << eps.X1 << " "
                               << eps.Y1 << " " << eps.X2 << " " << eps.Y2;
  }
}

// An exponent label in the device fonts reads as one number on the screen
// as on the page: each character stands in the middle of the room the
// stroke font gives it, so a "+" narrower than its room leaves no gap after
// it ("5E+ 38"). The gaps between the characters' ink differ by no more
// than a fifth of the text's height.
TEST_F(TextPictureTest, ExponentLabelsInDeviceFontsHaveEvenGaps) {
  Draw("#!MC 750\n" + Text(5, 50, "HELV", "5E+38") + Text(5, 20, "HELV", "5E-19"),
       "device-exponents", false);
  if (HasFatalFailure())
    return;
  for (const Picture *p : {&Raster, &Eps})
    for (double y : {50.0, 20.0}) {
      const char *which = p == &Raster ? "raster" : "eps";
      const Cell cell = TextCell(5, y, 45);
      std::vector<int> gaps;
      int run = -1; // empty columns since the last ink, -1 before the first
      for (int x = p->Column(cell.X1); x <= p->Column(cell.X2); x++) {
        bool ink = false;
        for (int row = p->Row(cell.Y1); row <= p->Row(cell.Y2) && !ink; row++)
          ink = p->Ink(x, row);
        if (ink && run > 0)
          gaps.push_back(run);
        run = ink ? 0 : run < 0 ? -1 : run + 1;
      }
      ASSERT_EQ(gaps.size(), 4u) << which << " row " << y << ": five characters apart";
      const auto [narrowest, widest] = std::minmax_element(gaps.begin(), gaps.end());
      const double height = 0.08 * p->Height;
      EXPECT_LE(*widest - *narrowest, 0.2 * height)
          << which << " row " << y << ": gaps " << gaps[0] << " " << gaps[1] << " " << gaps[2]
          << " " << gaps[3] << " pixels";
    }
}

// A boxed text's box and its characters in the device fonts agree, whether
// the font's own widths are narrower than the stroke widths (Times) or
// wider (Math), for every anchor: the characters are placed at the stroke
// widths the box is measured by, so the ink starts just inside the box and
// ends near its end, by no more than the last character's own width
// differs from its stroke width.
TEST_F(TextPictureTest, BoxesHoldTheirTextsAsTheDeviceFontsDrawThem) {
  const std::string box = " BOX { BOXTYPE = FILLED MARGIN = 10 FILLCOLOR = YELLOW COLOR = RED }"
                          " TEXTSHAPE { SIZEUNITS = FRAME HEIGHT = 5 FONT = ";
  const struct {
    std::string Where, Font, Text;
  } rows[] = {
      {"X = 3 Y = 85 }", "TIMES", "The quick brown fox jumps over the lazy dog"},
      {"X = 50 Y = 65 } ANCHOR = CENTER", "TIMESITALIC", "Centred text of Times italic"},
      {"X = 97 Y = 45 } ANCHOR = RIGHT", "HELV", "The right anchor, in Helvetica"},
      {"X = 3 Y = 25 }", "MATH", "abcdefghijklmn"},
      {"X = 3 Y = 5 }", "GREEK", "abcdefghijklmnopqrst"},
  };
  std::string macro = "#!MC 750\n";
  for (const auto &row : rows)
    macro +=
        "$!ATTACHTEXT XYPOS { " + row.Where + box + row.Font + " } TEXT = '" + row.Text + "'\n";
  Draw(macro, "boxed-device-texts", false);
  if (HasFatalFailure())
    return;
  for (const Picture *p : {&Raster, &Eps}) {
    const char *which = p == &Raster ? "raster" : "eps";
    for (size_t i = 0; i < std::size(rows); i++) {
      // The band of the row, clear of the frame's border: the texts are 5
      // percent high, the rows 20 apart.
      const double y = 85 - 20.0 * i;
      const Cell band{0.01, 1.0 - (y + 9) / 100.0, 0.99, std::min(1.0 - (y - 5) / 100.0, 0.99)};
      const Cell ink = p->BoxOf([](gdi::COLORREF c) { return Near(c, gdi::RGB(0, 0, 0)); }, band);
      const Cell box = p->BoxOf([](gdi::COLORREF c) { return Near(c, gdi::RGB(255, 0, 0)); }, band);
      const std::string what = std::string(which) + " " + rows[i].Font;
      ASSERT_LT(ink.X1, ink.X2) << what << ": no text";
      ASSERT_LT(box.X1, box.X2) << what << ": no box";
      EXPECT_GT(ink.X1, box.X1) << what << ": the text starts outside its box";
      // The margin is a tenth of the height, half a percent of the frame;
      // the height is 5 percent.
      EXPECT_LT(ink.X1 - box.X1, 0.02) << what << ": room before the text";
      EXPECT_NEAR(ink.X2, box.X2, 0.03) << what << ": the text ends away from its box's end";
    }
  }
}

} // namespace
