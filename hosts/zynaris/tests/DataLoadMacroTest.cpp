// Data files read by batch runs of the executable: a text data file
// appended by name to itself with a list of names, whether the list keeps
// the variables as they are or maps them anew (the current data set is then
// read again, its text file converted again); and a zone whose sizes hold
// more points than a zone can, refused with the reader's message.
#include "BuiltPrograms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds LoadRunLimit{120};

class DataLoadMacroTest : public zynaristest::BatchFolderTest {
protected:
  DataLoadMacroTest() : BatchFolderTest("zyn_dataloadmacro") {}
  std::string Written() const { return testsupport::ReadFile((Root / "out.dat").string()); }
};

// Appending by name: the list names every variable the data set has, so
// both zones are there afterwards with the names the list gave. An entry
// that lists the variable's own name among its alternatives keeps it; one
// that does not ("X;T" is one name) maps the file's X to no variable, so X
// is read again as zeros in the zone already loaded and the new one.
TEST_F(DataLoadMacroTest, AFileAppendedByNameToItselfLoadsBothZones) {
  std::ofstream(Root / "d2.dat") << "VARIABLES = \"X\" \"Y\" \"P\" \"U\" \"V\"\n"
                                    "ZONE I=2, J=2, F=POINT\n"
                                    "5 0 1 2 3\n6 0 1 2 3\n5 1 1 2 3\n6 1 1 2 3\n";
  struct Case {
    const char *List;
    const char *FirstName; // as the text data file writes it
    double FirstX;         // of every zone
  };
  for (const Case &c : {Case{"'\"X\";\"T\" \"Y\" \"P\" \"U\" \"V\"'", "\"X\"", 5},
                        Case{"'\"X;T\" \"Y\" \"P\" \"U\" \"V\"'", "\"X;T\"", 0}}) {
    SCOPED_TRACE(c.List);
    fs::remove(Root / "out.dat");
    ASSERT_EQ(RunBatch("append.mcr",
                       std::string("#!MC 750\n$!READDATASET '\"d2.dat\"' VARLOADMODE = BYNAME\n"
                                   "$!READDATASET '\"d2.dat\"' READDATAOPTION = APPEND "
                                   "VARLOADMODE = BYNAME VARNAMELIST = ") +
                           c.List +
                           "\n$!WRITEDATASET \"out.dat\" BINARY = NO USEPOINTFORMAT = YES\n",
                       LoadRunLimit),
              0)
        << BatchLog();
    const std::string text = Written();
    EXPECT_NE(text.find("VARIABLES = " + std::string(c.FirstName) + "\n\"Y\"\n\"P\"\n\"U\"\n\"V\""),
              std::string::npos)
        << text;
    const std::vector<std::vector<double>> rows = zynaristest::NumberRows(text);
    ASSERT_EQ(rows.size(), 8u) << text;
    for (const std::vector<double> &row : rows) {
      ASSERT_EQ(row.size(), 5u) << text;
      EXPECT_EQ(row[0], c.FirstX == 0 ? 0 : (&row - &rows[0]) % 2 + c.FirstX) << text;
      EXPECT_EQ(row[2], 1.0) << text;
    }
  }
}

// A file the load cannot take is refused with the message that says why,
// and the run stops there with its status.
TEST_F(DataLoadMacroTest, AFileTheLoadCannotTakeIsRefusedWithItsMessage) {
  struct Case {
    const char *Name;
    std::string Content;
    const char *Message;
  };
  const Case cases[] = {
      {"a binary data file of a version not read", std::string("#!ZYV73 \x01\0\0\0\0\0\0\0", 16),
       "Invalid header in binary datafile"},
      // 2^22 x 2^21 x 2^21 points: 2^64, which no 64-bit count holds.
      {"a zone of more points than a zone has",
       "VARIABLES = X\nZONE I=4194304 J=2097152 K=2097152 F=BLOCK\n1 2 3\n",
       "Integer out of range"},
      {"a zone of more points than a zone has, in points",
       "VARIABLES = X\nZONE I=65536 J=65536 F=POINT\n1\n2\n", "Integer out of range"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    std::ofstream(Root / "refused.dat", std::ios::binary) << c.Content;
    fs::remove(Root / "batch.log");
    EXPECT_EQ(RunBatch("refused.mcr",
                       "#!MC 750\n$!READDATASET '\"refused.dat\"'\n"
                       "$!WRITEDATASET \"out.dat\" BINARY = NO\n",
                       LoadRunLimit),
              1);
    const std::string log = BatchLog();
    EXPECT_NE(log.find(c.Message), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(Root / "out.dat"));
  }
}

} // namespace
