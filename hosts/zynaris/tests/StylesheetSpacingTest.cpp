// A stylesheet written after an axis range changed, before anything was
// drawn, writes the automatic tick spacing the next draw uses: written
// again after Redraw All, every GRSPACING is the same (2D, XY and 3D).
#include "BuiltPrograms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace stylesheetspacingtest {

// Bounds the single batch run that goes through all the modes, not each mode on its own.
constexpr std::chrono::seconds RunLimit{180};

class StylesheetSpacing : public zynaristest::BatchFolderTest {
protected:
  StylesheetSpacing() : BatchFolderTest("zyn_stylespacing") {}
};

// Returns the values as text in file order, so comparing two results checks their count, order and
// exact spelling: "GRSPACING = 100" yields "100".
std::vector<std::string> Spacings(const std::string &Stylesheet) {
  std::vector<std::string> out;
  // Named rather than passed as a temporary, because the iterators keep a pointer to the regex
  // while the loop runs.
  const std::regex line(R"(GRSPACING = (\S+))");
  for (auto m = std::sregex_iterator(Stylesheet.begin(), Stylesheet.end(), line);
       m != std::sregex_iterator(); ++m)
    out.push_back((*m)[1]);
  return out;
}

TEST_F(StylesheetSpacing, AStylesheetWrittenBeforeADrawHasTheSpacingTheDrawUses) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // batch run reads it. X, Y and Z each span 0 to 534.
  std::ofstream(Root / "block.dat")
      << "VARIABLES = \"X\", \"Y\", \"Z\"\nZONE I=2, J=2, K=2, F=POINT\n"
         "0 0 0\n534 0 0\n0 534 0\n534 534 0\n0 0 534\n534 0 534\n0 534 534\n534 534 534\n";
  struct Mode_s {
    const char *Name, *Macro;
  };
  // Each macro draws with the range 0 to 20, then widens it to 0 to 534 without drawing. A spacing
  // left over from the first draw would thus show up in the "before" stylesheet as a difference.
  const Mode_s modes[] = {
      {"2D", "$!FRAMEMODE = TWOD\n$!TWODAXIS XDETAIL {RANGEMIN = 0 RANGEMAX = 20}\n$!REDRAWALL\n"
             "$!TWODAXIS XDETAIL {RANGEMIN = 0 RANGEMAX = 534}\n"},
      {"XY", "$!FRAMEMODE = XY\n$!XYAXIS XDETAIL 1 {RANGEMIN = 0 RANGEMAX = 20}\n$!REDRAWALL\n"
             "$!XYAXIS XDETAIL 1 {RANGEMIN = 0 RANGEMAX = 534}\n"},
      {"3D", "$!FRAMEMODE = THREED\n$!THREEDAXIS XDETAIL {RANGEMIN = 0 RANGEMAX = 20}\n"
             "$!REDRAWALL\n$!THREEDAXIS XDETAIL {RANGEMIN = 0 RANGEMAX = 534}\n"},
  };
  std::string macro = "#!MC 750\n";
  // One macro handles the modes in turn, each from a new layout; the index in the file names pairs
  // each stylesheet with its mode when they are read back.
  for (size_t n = 0; n < std::size(modes); ++n)
    macro += "$!NEWLAYOUT\n$!READDATASET '\"block.dat\"'\n" + std::string(modes[n].Macro) +
             "$!WRITESTYLESHEET \"before-" + std::to_string(n) + ".sty\"\n$!REDRAWALL\n" +
             "$!WRITESTYLESHEET \"after-" + std::to_string(n) + ".sty\"\n";
  ASSERT_EQ(RunBatch("spacing.mcr", macro, RunLimit), 0) << BatchLog();
  for (size_t n = 0; n < std::size(modes); ++n) {
    const std::vector<std::string> before = Spacings(
        testsupport::ReadFile((Root / ("before-" + std::to_string(n) + ".sty")).string()));
    const std::vector<std::string> after = Spacings(
        testsupport::ReadFile((Root / ("after-" + std::to_string(n) + ".sty")).string()));
    // Two empty lists would compare equal, so without this check a stylesheet with no spacing at
    // all would pass.
    EXPECT_FALSE(after.empty()) << modes[n].Name;
    EXPECT_EQ(before, after) << modes[n].Name;
  }
}

} // namespace stylesheetspacingtest
