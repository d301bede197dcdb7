// The PostScript and EPS driver: the page frame of a job, the procedures'
// operands, the limits that keep paths small, and the control strings.
#include "engine/graphics/PostScriptDriver.h"

#include "GraphicsFixture.h"
#include "engine/base/testing/MessageRecorder.h"

#include "platform/os/Os.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace {

// A driver writing into memory.
class PostScriptTest : public GraphicsTest {
protected:
  // The stream and buffer go before the base fixture is torn down. A test that has already called
  // Close loses nothing by this second call.
  void TearDown() override {
    Close();
    GraphicsTest::TearDown();
  }
  // The driver writes to a stream whose memory the test owns. Open does not release an earlier
  // stream, so a test that opens twice must call Close in between. The returned reference ends
  // with Close.
  PostScriptDriver &Open(const PostScriptJob_s &Job = PostScriptJob_s()) {
    File = open_memstream(&Buffer, &Size);
    Driver.emplace(File, Job);
    return *Driver;
  }
  std::string Text() {
    // open_memstream brings Buffer and Size up to date at a flush or close, so without the flush
    // the text could be short or the pointer stale. The result is a copy and outlives Close.
    std::fflush(File);
    return std::string(Buffer, Size);
  }
  void Close() {
    // The order matters: the driver holds the stream, so it goes first, and closing the stream may
    // still write to the buffer, so the buffer is freed last. The null values left behind make a
    // repeated call do nothing.
    Driver.reset();
    if (File)
      std::fclose(File);
    File = nullptr;
    std::free(Buffer);
    Buffer = nullptr;
  }
  static size_t Count(const std::string &Text, const std::string &Part) {
    size_t n = 0;
    // The search resumes one character after the last match, so overlapping matches would count
    // too.
    for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1))
      n++;
    return n;
  }

  FILE *File = nullptr;
  char *Buffer = nullptr;
  size_t Size = 0;
  std::optional<PostScriptDriver> Driver;
};

TEST_F(PostScriptTest, LetterPortraitPageHasTheHeaderScaleAndTrailer) {
  // Default job: portrait, one copy. The box is the letter page of 612 x 792 points with one point
  // added on each side. The scale 0.025 is 72 / 2880, so one drawing unit is 1/2880 inch.
  PostScriptDriver &d = Open();
  ASSERT_TRUE(d.BeginJob());
  ASSERT_TRUE(d.EndJob());
  const std::string ps = Text();
  // rfind with position 0 can match at the start alone, which makes it a test for the prefix.
  EXPECT_EQ(ps.rfind("%!PS-Adobe-2.0\n%%Creator: ZYNARIS\n%%Pages:1\n"
                     "%%BoundingBox: -1 -1 613 793\n",
                     0),
            0u);
  EXPECT_NE(ps.find("\ninitmatrix\n5 setmiterlimit\n0.025 0.025 scale np\ngs\n"),
            std::string::npos);
  // The tail is 10 characters for the first line and 9 for "showpage" with its newline, 19
  // together, so nothing may follow showpage.
  EXPECT_EQ(ps.substr(ps.size() - 19), "st gr end\nshowpage\n");
  EXPECT_EQ(ps.find("/#copies"), std::string::npos);
  EXPECT_EQ(ps.find("translate"), std::string::npos);
}

TEST_F(PostScriptTest, PrologueAndFontBlockAreWrittenExactly) {
  PostScriptDriver &d = Open();
  ASSERT_TRUE(d.BeginJob());
  const std::string ps = Text();
  const char *expected[] = {
      "%%EndComments\n/zynarisdict 120 dict def\nzynarisdict begin\n/ed  {exch def} def\n",
      "/fsy {/Symbol ftl} def\n/gs /gsave load def\n",
      "/sh /show load def\n/clp {st cp gr gs np moveto l l l cp clip np cp} def\n",
      "/bshade 0 def\n/dcs\n{\nmoveto\n",
      "} bind def\n\n\n/z\n{\n  /ii ed\n",
      "  ii z x fill\n  trace\n  bi z x stroke\n} def\n/fbd\n{\n",
      "  bi z x stroke\n} def\n/e\n{\n  /Ry ed\n",
      "  XI YI N\n} def\n%%EndProlog\n%%Page:? 1\n/getisofont\n{\n  findfont\n",
      "  currentdict\n  end\n} def\n"
      "/Helvetica             getisofont /ISOLatin1-Helvetica             exch definefont pop\n",
      "/Courier-BoldOblique   getisofont /ISOLatin1-Courier-BoldOblique   exch definefont pop\n"
      "initmatrix\n",
  };
  // Each fragment is looked for in the whole text, so a failure names the fragment that changed,
  // but the order of the fragments among themselves is not tested.
  for (const char *part : expected)
    EXPECT_NE(ps.find(part), std::string::npos) << part;
  EXPECT_EQ(Count(ps, "getisofont /ISOLatin1-"), 12u);
}

TEST_F(PostScriptTest, CopiesLandscapeAndEncapsulatedPages) {
  PostScriptJob_s job;
  job.Copies = 3;
  job.Portrait = false;
  ASSERT_TRUE(Open(job).BeginJob());
  ASSERT_TRUE(Driver->EndJob());
  std::string ps = Text();
  EXPECT_NE(ps.find("%%BoundingBox: -1 -1 613 793\n"), std::string::npos);
  // 24480 is 8.5 inches x 2880. Moving the origin to the lower right corner and then turning by 90
  // degrees makes x run up the page and y run left, so the landscape drawing falls on the portrait
  // sheet. The bounding box stays that of the sheet.
  EXPECT_NE(ps.find("0.025 0.025 scale np\n24480 0 translate 90 rotate\ngs\n"), std::string::npos);
  EXPECT_NE(ps.find("st gr end\n/#copies 3 def\nshowpage\n"), std::string::npos);
  Close();

  // The job keeps its three copies and landscape setting, yet the encapsulated form writes
  // neither. Its box comes from the frames, in inches from the top left of an 11 inch page: left 1
  // x 72 - 1 = 71, bottom (11 - 3) x 72 - 1 = 575, right 2.5 x 72 + 1 = 181, top (11 - 0.5) x 72 +
  // 1 = 757.
  job.Encapsulated = true;
  job.FramesLeft = 1;
  job.FramesTop = 0.5;
  job.FramesRight = 2.5;
  job.FramesBottom = 3;
  ASSERT_TRUE(Open(job).BeginJob());
  ASSERT_TRUE(Driver->EndJob());
  ps = Text();
  EXPECT_EQ(ps.rfind("%!PS-Adobe-2.0 EPSF-1.2\n", 0), 0u);
  EXPECT_NE(ps.find("%%BoundingBox: 71 575 181 757\n"), std::string::npos);
  EXPECT_EQ(ps.find("initmatrix"), std::string::npos);
  EXPECT_EQ(ps.find("translate"), std::string::npos);
  EXPECT_EQ(ps.substr(ps.size() - 19), "st gr end\nshowpage\n");
}

TEST_F(PostScriptTest, PenPlotterPaletteWritesThePaletteArrays) {
  PostScriptJob_s job;
  job.Palette = Palette_PenPlotter;
  PostScriptDriver &d = Open(job);
  ASSERT_TRUE(d.BeginJob());
  d.SetColor(static_cast<ColorIndex_t>(BasicColorBase + 1), 1, 0, false);
  const std::string ps = Text();
  // PostScript arrays count from 0, so the last usable index is BasicColorBase + 18.
  EXPECT_NE(ps.find("/rea " + std::to_string(BasicColorBase + 19) + " array def\n"),
            std::string::npos);
  EXPECT_NE(ps.find("st\n" + std::to_string(BasicColorBase + 1) + " z x "), std::string::npos);
}

TEST_F(PostScriptTest, PolygonsUseProceduresOrPlainPathsBySize) {
  // Unit scales keep the vertices as given. The scratch size of 300 leaves room for the largest
  // polygon here, 202 points.
  PrintScaleX = 1;
  PrintScaleY = 1;
  PolylineScratchSize = 300;
  PostScriptJob_s job;
  job.Precision = 1;
  PostScriptDriver &d = Open(job);
  // A zigzag: the steps alternate between (1, 1) and (1, -1), so their order in the output can be
  // recognised.
  auto polygon = [](int N) {
    GrBeginPolygon();
    for (int i = 0; i < N; i++)
      GrAddPolygonPoint(i, i % 2);
  };
  polygon(12);
  PrintPolygon(d, true, 0, false, 0);
  std::string ps = Text();
  // The operands lie on the PostScript stack, so the steps are written last first and the starting
  // point comes after them, next to the count. Precision 1 gives the numbers three decimals. The
  // 12 points have 11 steps, and this form leaves out the last one: the count is 10.
  EXPECT_NE(ps.find("1.000 -1.000 1.000 1.000"), std::string::npos) << ps;
  EXPECT_NE(ps.find("0.000 0.000 10 0 f\n"), std::string::npos) << ps;

  polygon(201);
  // The stream keeps growing, so the length before the call marks where the output of this polygon
  // begins.
  const size_t before = Text().size();
  PrintPolygon(d, false, 0, true, 0);
  ps = Text().substr(before);
  // This form keeps the last step: 201 points give 200 steps, the largest count still passed to a
  // procedure. No separate move is written because the start is among the operands.
  EXPECT_NE(ps.find(" 200 0 b\n"), std::string::npos);
  EXPECT_EQ(ps.find(" m\n"), std::string::npos);

  polygon(202);
  const size_t before2 = Text().size();
  PrintPolygon(d, false, 0, true, 0);
  ps = Text().substr(before2);
  // One point more gives 201 steps, over the limit, so the outline becomes a plain path of one
  // move and 201 lines. Either line form counts, since the shorter one is chosen for each line.
  EXPECT_EQ(ps.find(" b\n"), std::string::npos);
  EXPECT_EQ(Count(ps, " m\n"), 1u);
  EXPECT_EQ(Count(ps, " l\n") + Count(ps, " r\n"), 201u);
}

// Polygon steps are taken between the vertices as written, so they add up
// to each written vertex: steps of 0.4 do not all round away to nothing.
TEST_F(PostScriptTest, PolygonStepsAddUpToTheWrittenVertices) {
  PrintScaleX = 1;
  PrintScaleY = 1;
  PolylineScratchSize = 10;
  PostScriptDriver &d = Open();
  GrBeginPolygon();
  for (const auto &[x, y] : {std::pair{0.4, 0.0}, {0.8, 0.0}, {1.2, 0.0}, {1.2, 5.0}, {0.4, 0.0}})
    GrAddPolygonPoint(x, y);
  PrintPolygon(d, true, 0, false, 0);
  // The vertices are written as (0,0), (1,0), (1,0), (1,5), (0,0), so the steps are 1 0, 0 0, 0 5
  // and a closing step that is left out. Read backwards that is 0 5, 0 0, 1 0, then the start 0 0
  // and the count 3. Rounding the raw steps of 0.4 would have lost the 1.
  EXPECT_EQ(Text(), "0 5 0 0 1 0 0 0 3 0 f\n");
}

// A line is written as a step from the point before when that is shorter,
// the step taken between the written points; after text, whose width only
// the interpreter knows, the next line is absolute again.
TEST_F(PostScriptTest, LinesAreStepsWhenShorter) {
  struct Case {
    const char *Name;
    std::function<void(PostScriptDriver &)> Draw;
    std::string Expected;
  };
  // In the first case 100.4, 100.8 and 101.2 are written as 100, 101 and 101, giving steps 1 and
  // 0. In the second, the step -19995 -14995 is longer than 5 5. In the third, 10 0 would be
  // shorter but has no known start. In the fourth, the width is 0.001 x 2880 = 2.88, and the pen
  // position is written again because the style change ended the path.
  const Case cases[] = {
      {"steps between written points",
       [](PostScriptDriver &D) {
         D.MoveTo(100.4, 100);
         D.LineTo(100.8, 100);
         D.LineTo(101.2, 100);
       },
       "100 100 m\n1 0 r\n0 0 r\n"},
      {"a long way back is absolute",
       [](PostScriptDriver &D) {
         D.MoveTo(20000, 15000);
         D.LineTo(5, 5);
       },
       "20000 15000 m\n5 5 l\n"},
      {"text moves the point",
       [](PostScriptDriver &D) {
         D.MoveTo(1000, 1000);
         D.DrawChar('A', 0);
         D.LineTo(1010, 1000);
       },
       "1000 1000 m\n(A) sh\n1010 1000 l\n"},
      {"a new width starts from the pen",
       [](PostScriptDriver &D) {
         D.MoveTo(1000, 1000);
         D.SetLineStyle(0.001, 0, 0, 0, 0);
         D.LineTo(1010, 1000);
       },
       "1000 1000 m\n2.88 s\n0 lc\n0 lj\nst [] 0 sd\n1000 1000 m\n10 0 r\n"},
  };
  // The scale is negative, yet widths and dash lengths come out positive.
  PrintScaleY = -2880;
  for (const Case &c : cases) {
    // The stream of the round before must go before Open makes a new one; in the first round there
    // is none and Close does nothing.
    Close();
    c.Draw(Open());
    EXPECT_EQ(Text(), c.Expected) << c.Name;
  }
}

TEST_F(PostScriptTest, LongPathsAreStrokedEvery1200Lines) {
  PostScriptDriver &d = Open();
  d.MoveTo(0, 0);
  for (int i = 0; i < 1200; i++)
    d.LineTo(i, 1);
  // 1200 lines are still within the limit. The next one is written first and the stroke comes
  // after it, followed by a move back to the same point so that drawing can go on.
  EXPECT_EQ(Text().find("cpt st m"), std::string::npos);
  d.LineTo(5, 5);
  EXPECT_EQ(Text().substr(Text().size() - 15), "5 5 l\ncpt st m\n");
  d.MoveTo(0, 0);
  for (int i = 0; i < 1200; i++)
    d.LineTo(i, 1);
  // The count is still one after 1200 further lines, so the line counter started again.
  EXPECT_EQ(Count(Text(), "cpt st m"), 1u);
}

TEST_F(PostScriptTest, CharactersAreEscapedInsideTheStringOperand) {
  PostScriptDriver &d = Open();
  d.MoveTo(0, 0);
  d.DrawChar(233, 0);
  d.DrawChar('(', 0);
  d.DrawChar('A', 0);
  d.DrawChar('-', 0);
  // 233 is octal 351, outside ASCII and so written as an escape. A bare parenthesis would upset
  // the nesting that ends a PostScript string. The minus key is sent as octal 255, where ISO
  // Latin-1 encoding has the hyphen; its code 45 is the wider minus sign there.
  EXPECT_EQ(Text(), "0 0 m\n(\\351) sh\n(\\() sh\n(A) sh\n(\\255) sh\n");
}

TEST_F(PostScriptTest, UnchangedLineStyleWritesNothing) {
  PrintScaleY = -2880;
  PostScriptDriver &d = Open();
  d.SetLineStyle(0.001, 1, 0.1, 1, 1);
  const std::string first = Text();
  // Lengths are inches times 2880: the width 0.001 gives 2.88 and the dash 0.1 gives 288. The
  // second call finds the same style in force and adds no byte.
  EXPECT_EQ(first, "2.88 s\n1 lc\n1 lj\nst [288] 0 sd\n");
  d.SetLineStyle(0.001, 1, 0.1, 1, 1);
  EXPECT_EQ(Text(), first);
}

// The streamtrace order: lines, then a new width and cap (each strokes the
// path and clears the current point), then a colour that keeps the position.
TEST_F(PostScriptTest, AStyleChangeEndsThePathAndTheNextLineStartsAtThePen) {
  PrintScaleY = -2880;
  PostScriptDriver &d = Open();
  d.MoveTo(10, 10);
  d.LineTo(20, 10);
  d.SetLineStyle(0.016, 0, 0, 2, 0);
  d.SetColor(Basic(Black_C), Black_C, 0, true);
  d.LineTo(30, 10);
  d.SetColor(Basic(Black_C), Black_C, 0, true);
  d.LineTo(40, 10);
  // The width is 0.016 x 2880 = 46.08. The first colour comes when the style change has cleared
  // the current point, so it is written in a form that needs none, and the next line first moves
  // to the pen at 20 10. The second colour finds a current point and uses the form that keeps it,
  // so the line after it is a plain step.
  EXPECT_EQ(Text(), "10 10 m\n10 0 r\n46.08 s\n2 lc\n0 lj\nst [] 0 sd\n0 stg\n"
                    "20 10 m\n10 0 r\n0 scg\n10 0 r\n");
}

TEST_F(PostScriptTest, TextColourDoesNotRecolourThePendingLines) {
  PostScriptJob_s job;
  job.Palette = Palette_Color;
  PostScriptDriver &d = Open(job);
  d.MoveTo(1, 2);
  d.LineTo(3, 4);
  d.SetFont(true, 0, Basic(Blue_C), Font_Helvetica, 100);
  d.SetFont(true, 0, Basic(Blue_C), Font_Helvetica, 100);
  const std::string blue = std::to_string(Basic(Blue_C)) + " z x ";
  // The first SetFont strokes the waiting line before the text colour is set, or the line would
  // turn blue. The second finds no line waiting and writes no stroke, though font and colour are
  // repeated.
  EXPECT_EQ(Text(), "1 2 m\n3 4 l\n100 fhn\ncpt st m\n" + blue + "100 fhn\n" + blue);
}

// Whole jobs run through Ghostscript: every order of attribute changes and
// drawing is valid PostScript, and the lines land where they were drawn.
class PostScriptGhostscriptTest : public PostScriptTest {
protected:
  void SetUp() override {
    PostScriptTest::SetUp();
    // 2880 units to the inch, as in the page's own scale, so the tests below can place lines as
    // inches x 2880.
    PrintScaleX = 2880;
    PrintScaleY = -2880;
    Folder = std::filesystem::temp_directory_path() / "ps-ghostscript";
    std::filesystem::create_directories(Folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(Folder);
    PostScriptTest::TearDown();
  }

  // The file of one job: begin, the drawing, end.
  std::filesystem::path Job(int32_t Palette, const std::function<void(PostScriptDriver &)> &Draw) {
    // EXPECT is used here because ASSERT cannot leave a function that returns a value. The text is
    // read before Close frees the buffer, and the temporary file stream closes at the end of its
    // statement, so the file is complete when the path is returned.
    PostScriptJob_s job;
    job.Palette = Palette;
    // 432 units are 0.15 inch, the line width the first test below starts with.
    job.StrokeTextWidth = 432;
    PostScriptDriver &d = Open(job);
    EXPECT_TRUE(d.BeginJob());
    Draw(d);
    EXPECT_TRUE(d.EndJob());
    const std::filesystem::path path = Folder / "job.ps";
    std::ofstream(path, std::ios::binary) << Text();
    Close();
    return path;
  }

  // Ghostscript's exit status on the file, rendered at 20 dpi into Folder/page.ppm.
  std::optional<int> Render(const std::filesystem::path &Path) {
    // BATCH and NOPAUSE make Ghostscript exit after the file instead of waiting at its prompt or
    // between pages.
    return os::RunProcess({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=ppmraw", "-r20",
                           "-sOutputFile=" + (Folder / "page.ppm").string(), Path.string()});
  }

  // The pixel of the rendered page at a point in inches from the lower left.
  std::array<int, 3> PixelAt(double X, double Y) {
    std::ifstream in(Folder / "page.ppm", std::ios::binary);
    // The header: magic, width, height, depth, with comment lines between.
    auto number = [&in] {
      // Several comment lines may follow one another, so whitespace and comments are skipped until
      // a digit is next.
      while ((in >> std::ws).peek() == '#')
        in.ignore(1 << 16, '\n');
      int value = 0;
      in >> value;
      return value;
    };
    in.ignore(2);
    const int width = number(), height = number();
    number();
    // A single whitespace byte parts the depth from the pixels. It must be read before the seek,
    // which counts from the first pixel.
    in.get();
    // Image rows run from the top, the inches from the bottom. On a letter page of 170 x 220
    // pixels, (6, 5) is column 120, row 220 - 1 - 100 = 119.
    const int col = static_cast<int>(X * 20), row = height - 1 - static_cast<int>(Y * 20);
    in.seekg(static_cast<std::streamoff>(row) * width * 3 + col * 3, std::ios::cur);
    std::array<int, 3> rgb{};
    for (int &c : rgb)
      c = in.get();
    return rgb;
  }

  std::filesystem::path Folder;
};

TEST_F(PostScriptGhostscriptTest, EveryOrderOfChangesAndDrawingRunsWithoutError) {
  const ColorIndex_t black = Basic(Black_C), red = Basic(Red_C);
  // Each begins a line at (1", 5") and must draw on to (7", 5").
  struct Case {
    const char *Name;
    std::function<void(PostScriptDriver &)> Between;
  };
  const Case cases[] = {
      {"width, cap, kept colour",
       [&](PostScriptDriver &d) {
         d.SetLineStyle(0.15, 0, 0, 2, 0);
         d.SetColor(black, Black_C, 0, true);
       }},
      {"width only", [&](PostScriptDriver &d) { d.SetLineStyle(0.2, 0, 0, 0, 0); }},
      {"cap only", [&](PostScriptDriver &d) { d.SetLineStyle(0.15, 0, 0, 1, 0); }},
      {"dash pattern", [&](PostScriptDriver &d) { d.SetLineStyle(0.15, 4, 0.5, 0, 0); }},
      {"plain colour", [&](PostScriptDriver &d) { d.SetColor(red, Red_C, 0, false); }},
      {"stroke-text colour", [&](PostScriptDriver &d) { d.SetStrokeTextColor(Red_C, red); }},
      // A new clip forgets the line style, which its caller then sets again.
      {"clip, width",
       [&](PostScriptDriver &d) {
         d.SetClipRect(0, 0, 8 * 2880, 10 * 2880);
         d.SetLineStyle(0.15, 0, 0, 0, 0);
       }},
      {"rectangle",
       [&](PostScriptDriver &d) { d.Rectangle(100, 100, 900, 900, true, red, true, black, 0, 0); }},
      {"ellipse",
       [&](PostScriptDriver &d) {
         d.Ellipse(500, 500, 300, 200, 0, 24, true, red, true, black, 0, 0);
       }},
      {"character, then width",
       [&](PostScriptDriver &d) {
         d.SetLineStyle(0.15, 0, 0, 0, 0);
         d.SetFont(true, 0, black, Font_Helvetica, 200);
         d.DrawChar('A', 0.5);
         d.SetLineStyle(0.2, 0, 0, 0, 0);
       }},
  };
  for (int32_t palette : {Palette_Monochrome, Palette_Color})
    for (const Case &c : cases) {
      // The line is 0.15 inch wide, 3 pixels at 20 dpi, so the sampled points lie well inside it.
      // The change under test falls between the two halves of the line, and black is set again
      // before the second.
      const auto file = Job(palette, [&](PostScriptDriver &d) {
        d.SetLineStyle(0.15, 0, 0, 0, 0);
        d.MoveTo(1 * 2880, 5 * 2880);
        d.LineTo(3 * 2880, 5 * 2880);
        c.Between(d);
        d.SetColor(black, Black_C, 0, true);
        d.LineTo(7 * 2880, 5 * 2880);
        d.MoveRel(0, 2880);
        d.LineRel(-2880, 0);
      });
      EXPECT_EQ(Render(file), 0) << c.Name << ", palette " << palette;
      // A point an inch below the line must stay white. On the line the red channel must be low,
      // which tells black from white and from a leftover red. The relative move leads to (7, 6)
      // and the relative line back to (6, 6), so (6.5, 6) is on it.
      EXPECT_EQ(PixelAt(6, 4)[0], 255) << c.Name << ", palette " << palette;
      EXPECT_LT(PixelAt(6, 5)[0], 128) << c.Name << ", palette " << palette;
      EXPECT_LT(PixelAt(6.5, 6)[0], 128) << c.Name << ", palette " << palette;
    }
  // A job whose first drawing needs a current point starts at the origin.
  const auto file = Job(Palette_Color, [&](PostScriptDriver &d) {
    d.SetColor(red, Red_C, 0, true);
    // No MoveTo comes before this, so the driver itself must supply a current point; PostScript
    // reports an error for a relative line without one.
    d.LineRel(2880, 2880);
    d.DrawChar('B', 0);
  });
  EXPECT_EQ(Render(file), 0);
}

TEST_F(PostScriptGhostscriptTest, LinesKeepTheirColourWhenTextChangesIt) {
  const auto file = Job(Palette_Color, [&](PostScriptDriver &d) {
    d.SetLineStyle(0.1, 0, 0, 0, 0);
    d.SetColor(Basic(Red_C), Red_C, 0, false);
    d.MoveTo(1 * 2880, 5 * 2880);
    d.LineTo(7 * 2880, 5 * 2880);
    // The red line has not been stroked yet when the font brings in blue. Its middle, (4, 5), must
    // still be red.
    d.SetFont(true, 0, Basic(Blue_C), Font_Helvetica, 400);
    d.MoveTo(1 * 2880, 8 * 2880);
    d.DrawChar('W', 0);
  });
  // The pixels can be read only from a page that was rendered, so a failure ends the test here.
  ASSERT_EQ(Render(file), 0);
  const std::array<int, 3> line = PixelAt(4, 5);
  EXPECT_GT(line[0], 200);
  EXPECT_LT(line[2], 100);
}

TEST(PostScriptControlString, EscapesWriteTheirBytes) {
  struct Case {
    const char *Text;
    bool Ok;
    std::string Bytes;
  };
  // A caret takes a decimal code, so ^27 is the escape byte 0x1b, while 300 does not fit a byte
  // and is refused. A backslash keeps the next caret literal, and one at the end writes nothing.
  // The expected "E" is a separate string because C++ would read it as another digit of the hex
  // escape.
  const Case cases[] = {
      {"^27E", true, std::string("\x1b") + "E"},
      {"a^b", true, "a"},
      {"$e$B", true, "\x1b\x08"},
      {"\\^x\\", true, "^x"},
      {"^300", false, ""},
      {"$q", false, ""},
  };
  for (const Case &c : cases) {
    MessageRecorder boxes;
    char *buffer = nullptr;
    size_t size = 0;
    FILE *f = open_memstream(&buffer, &size);
    EXPECT_EQ(WriteControlString(f, c.Text), c.Ok) << c.Text;
    // Closing the stream makes buffer and size final; the memory remains the test's to free.
    std::fclose(f);
    // Bytes are compared for accepted strings alone. A refused one must show exactly one message,
    // and a new recorder for each case keeps the messages apart.
    if (c.Ok)
      EXPECT_EQ(std::string(buffer, size), c.Bytes) << c.Text;
    else
      EXPECT_EQ(boxes.Texts(),
                std::vector<std::string>{"Invalid character sequence in startup or mopup string"});
    std::free(buffer);
  }
}

} // namespace
