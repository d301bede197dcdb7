// Every text the layout writer writes comes back as it was set: empty, and
// with quotes, a backslash and a line break in it. Each is set on a fresh
// page, saved as a layout, opened and saved again: the same file, holding
// the text. One run of the executable: the tests' probe add-on carries out
// every case at the start (a refusal does not end the run).
//
// Left out: the data set's title, which is its data file's (a title set
// anew is a change of the data, and a layout save is refused until the data
// are written: see the data-change sweep); the frame header's format, which
// is in the configuration, not in a layout.
#include "BuiltPrograms.h"
#include "ViewProbeRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace layouttext {

const std::string Page2D = "$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n";
const std::string Page3D = "$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = THREED\n";
const std::string PageXY = "$!NEWLAYOUT\n$!READDATASET '\"xy.dat\"'\n$!FRAMEMODE = XY\n";

// A text option the layout writer writes: the page, and the macro line that
// sets it, "@" standing for the quoted text.
struct Option {
  const char *Label;
  const std::string &Page;
  std::string Set;
};

const std::vector<Option> Options = {
    {"framename", Page2D, "$!FRAMENAME = @"},
    {"twod-axis-title", Page2D, "$!TWODAXIS XDETAIL {TITLE {TITLEMODE = USETEXT TEXT = @}}"},
    {"threed-axis-title", Page3D, "$!THREEDAXIS ZDETAIL {TITLE {TITLEMODE = USETEXT TEXT = @}}"},
    {"xy-axis-title", PageXY, "$!XYAXIS YDETAIL 1 {TITLE {TITLEMODE = USETEXT TEXT = @}}"},
    {"xymap-name", PageXY, "$!XYMAP [1] NAME = @"},
    {"text", Page2D, "$!ATTACHTEXT XYPOS {X = 20 Y = 20} TEXT = @"},
    {"text-macro", Page2D,
     "$!ATTACHTEXT XYPOS {X = 20 Y = 20} TEXT = 'a' MACROFUNCTIONCOMMAND = @"},
    {"geom-macro", Page2D,
     "$!ATTACHGEOM MACROFUNCTIONCOMMAND = @ GEOMTYPE = CIRCLE XYZPOS {X = 50 Y = 50} RAWDATA\n10"},
    {"scatter-char", Page2D, "$!FIELD [1] SCATTER {SYMBOLSHAPE {ISASCII = YES ASCIICHAR = @}}"},
};

// The texts as a macro gives them, in apostrophes, and as the layout must
// write them again (empty: nothing to look for).
struct Value {
  const char *Label;
  const char *Quoted;
  const char *Written;
};
const Value Values[] = {
    {"empty", "''", ""},
    {"marks", R"('say "hi", it\'s a\b \\ c\nd')", R"('say "hi", it\'s a\b \\ c\nd')"},
};
// A command with raw data runs as a macro file, where the probe reads "\n"
// as a line break: its text has none.
const Value RawDataValues[] = {
    {"empty", "''", ""},
    {"marks", R"('say "hi", it\'s a\b \\ c')", R"('say "hi", it\'s a\b \\ c')"},
};
// A symbol's character is one or two characters.
const Value ShortValues[] = {{"empty", "''", ""}, {"marks", R"('\'')", R"('\'')"}};

class LayoutTextSweep : public zynaristest::BatchFolderTest {
protected:
  LayoutTextSweep() : BatchFolderTest("zyn_layouttext") {}
};

TEST_F(LayoutTextSweep, EveryTextTheLayoutWritesReopensAsSet) {
  std::ofstream(Root / "grid.dat")
      << "VARIABLES = \"X\" \"Y\" \"Z\" \"P\"\nZONE I=2, J=2, F=POINT\n"
         "0 0 0 1\n1 0 0 2\n0 1 1 3\n1 1 1 4\n";
  std::ofstream(Root / "xy.dat") << "VARIABLES = \"T\" \"A\"\nZONE I=3\n1 2\n2 4\n3 5\n";
  struct Case {
    std::string Label, Written;
  };
  std::vector<Case> cases;
  std::string script;
  for (const Option &option : Options) {
    const bool isChar = std::string(option.Label) == "scatter-char";
    const bool rawData = option.Set.find("RAWDATA") != std::string::npos;
    for (const Value &value : isChar ? ShortValues : rawData ? RawDataValues : Values) {
      const std::string label = std::string(option.Label) + "." + value.Label;
      std::string set = option.Set;
      set.replace(set.find('@'), 1, value.Quoted);
      // The command itself as an add-on's command, which keeps its "\n".
      if (rawData)
        script += label + "/setup macrofile " + zynaristest::ProbeLine(option.Page + set) + "\n";
      else
        script += label + "/setup macrofile " + zynaristest::ProbeLine(option.Page) + "\n" + label +
                  "/set macro " + set + "\n";
      script += label + "/round macrofile $!SAVELAYOUT \"" + label + ".1.lay\"\\n$!OPENLAYOUT \"" +
                label + ".1.lay\"\\n$!SAVELAYOUT \"" + label + ".2.lay\"\n";
      cases.push_back({label, value.Written});
    }
  }
  zynaristest::RunViewProbe(Root, script, std::chrono::seconds(180));
  zynaristest::ReadViewProbeLog(Root, {"/setup", "/set", "/round"});
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Label);
    const std::string saved = testsupport::ReadFile((Root / (c.Label + ".1.lay")).string());
    ASSERT_FALSE(saved.empty());
    if (!c.Written.empty())
      EXPECT_NE(saved.find(c.Written), std::string::npos) << saved;
    EXPECT_EQ(saved, testsupport::ReadFile((Root / (c.Label + ".2.lay")).string()))
        << "the opened layout is saved another";
  }
}

} // namespace layouttext
