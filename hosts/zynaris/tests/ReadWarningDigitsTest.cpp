// The warning of a binary data file whose text holds a line spacing beyond
// today's range (an older writer's), through zynaris -b: the value is named
// with the fewest digits that read back (7.3, not 7.2999999999999998).
#include "BuiltPrograms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace readwarning {

constexpr std::chrono::seconds RunLimit{120};

class ReadWarningDigits : public zynaristest::BatchFolderTest {
protected:
  ReadWarningDigits() : BatchFolderTest("zyn_readwarning") {}
};

TEST_F(ReadWarningDigits, AValueBroughtIntoRangeIsNamedInItsShortestDigits) {
  std::ofstream(Root / "one.dat") << "VARIABLES = X Y\nZONE I=2, J=1, F=POINT\n0 0\n1 1\n";
  // One text whose spacing, 4.5, is the only such double in the file.
  ASSERT_EQ(RunBatch("write.mcr",
                     "#!MC 750\n$!READDATASET '\"one.dat\"'\n"
                     "$!ATTACHTEXT LINESPACING = 4.5 TEXT = 'a\\nb'\n"
                     "$!WRITEDATASET \"old.plt\" INCLUDETEXT = YES BINARY = YES\n",
                     RunLimit),
            0)
      << BatchLog();
  std::string bytes;
  {
    std::ifstream in(Root / "old.plt", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // {value the file is given, text the warning must name it by}
  const struct {
    double Value;
    const char *Text;
  } cases[] = {{7.3, "line spacing 7.3 of a text"}, {12.5, "line spacing 12.5 of a text"}};
  const double written = 4.5;
  const std::string from(reinterpret_cast<const char *>(&written), sizeof written);
  const size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(bytes.find(from, at + 1), std::string::npos) << "one double 4.5 in the file";
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Text);
    std::string old = bytes;
    old.replace(at, sizeof c.Value, reinterpret_cast<const char *>(&c.Value), sizeof c.Value);
    std::ofstream(Root / "old.plt", std::ios::binary) << old;
    ASSERT_EQ(RunBatch("read.mcr",
                       "#!MC 750\n$!INTERFACE ENABLEWARNINGS = YES\n"
                       "$!READDATASET '\"old.plt\"' INCLUDETEXT = YES\n",
                       RunLimit),
              0)
        << BatchLog();
    // The log breaks long lines: the words are read with the breaks as blanks.
    std::string log = BatchLog();
    for (char &ch : log)
      if (ch == '\n')
        ch = ' ';
    EXPECT_NE(log.find(c.Text), std::string::npos) << log;
  }
}

} // namespace readwarning
