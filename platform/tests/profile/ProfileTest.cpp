// Tests of the INI profile: defaults, writing and reading back, the
// registry's case rules, and rewrites that keep the rest of the file.
#include "platform/profile/Profile.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

using namespace profile;
using testsupport::ReadFile;
using testsupport::ScratchPath;
using testsupport::WriteFile;

namespace {

class Profile : public ::testing::Test {
protected:
  void SetUp() override {
    Ini = ScratchPath("config/KRVA_Q2V/pluvex.ini");
    // The profile path is shared by the whole process, not held by the fixture, which is why
    // TearDown resets it after each test.
    SetApplicationProfile(Ini);
  }
  void TearDown() override { SetApplicationProfile(""); }

  // The names in the INI file's folder (a rewrite must leave no temporary).
  static std::vector<std::string> FolderEntries(const std::string &Folder) {
    // A directory iterator promises no order, so compare the result directly only when one name is
    // expected, or sort it first.
    std::vector<std::string> Names;
    for (const auto &Entry : std::filesystem::directory_iterator(Folder))
      Names.push_back(Entry.path().filename().string());
    return Names;
  }

  std::string Ini;
};

} // namespace

TEST(ProfileNoFile, ReadsDefaultsAndRefusesWrites) {
  SetApplicationProfile("");
  EXPECT_EQ(GetProfileString("SETTINGS", "report file", "report.txt"), "report.txt");
  EXPECT_EQ(GetProfileInt("SETTINGS", "grid cols", 50), 50);
  EXPECT_FALSE(WriteProfileString("SETTINGS", "report file", "x"));
}

TEST(ProfileNoFile, PathUnderConfigHome) {
  // XDG_CONFIG_HOME comes first and is used as it stands. It has to be unset below to reach the
  // fallback, which is .config under HOME.
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(ProfilePath("KRVA_Q2V", "pluvex.ini"), "/cfg/KRVA_Q2V/pluvex.ini");
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", "/home/u", 1);
  EXPECT_EQ(ProfilePath("zynaris", "zynaris.ini"), "/home/u/.config/zynaris/zynaris.ini");
}

TEST_F(Profile, MissingFileGivesDefaultsAndFirstWriteCreatesFolder) {
  // A read neither needs the file nor creates it; the folder and the file appear with the first
  // write.
  EXPECT_EQ(GetProfileString("Directories", "Project Directory", "def"), "def");
  ASSERT_TRUE(WriteProfileString("Directories", "Project Directory", "/p/Project1"));
  ASSERT_TRUE(WriteProfileInt("SETTINGS", "grid cols", -12));
  EXPECT_EQ(GetProfileString("Directories", "Project Directory", "def"), "/p/Project1");
  EXPECT_EQ(GetProfileInt("SETTINGS", "grid cols", 50), -12);
  // Sections stand in the order they were first written, with a blank line between them and none
  // after the last.
  EXPECT_EQ(ReadFile(Ini), "[Directories]\nProject Directory=/p/Project1\n\n"
                           "[SETTINGS]\ngrid cols=-12\n");
}

TEST_F(Profile, KeysAndSectionsIgnoreCaseAndKeepTheirSpelling) {
  ASSERT_TRUE(WriteProfileString("SETTINGS", "Zynaris Exe", "/opt/bin/zynaris"));
  EXPECT_EQ(GetProfileString("settings", "zynaris exe"), "/opt/bin/zynaris");
  // The other spelling finds the existing entry, so no second section or key is added. Only the
  // value is replaced, and its own case is kept.
  ASSERT_TRUE(WriteProfileString("Settings", "ZYNARIS EXE", "/usr/bin/Zynaris"));
  EXPECT_EQ(ReadFile(Ini), "[SETTINGS]\nZynaris Exe=/usr/bin/Zynaris\n");
}

TEST_F(Profile, ValuesComeBackExactly) {
  // Only the first equals sign separates key from value, so "a=b=c" survives whole, as do spaces
  // at either end and backslashes.
  const std::string Values[] = {"", " lead and trail ", "a=b=c", "C:\\PROGRAM FILES\\X.EXE"};
  for (const std::string &Value : Values) {
    ASSERT_TRUE(WriteProfileString("SETTINGS", "v", Value));
    EXPECT_EQ(GetProfileString("SETTINGS", "v", "default"), Value);
  }
}

TEST_F(Profile, IntegersFromText) {
  struct Case {
    const char *Text;
    int Expected;
  };
  // An optional sign and the digits after it are read up to the first other character, so "12abc"
  // gives 12. Text that does not begin with a number, even one behind a space, gives the default
  // 99. Numbers too large for an int stop at its limits instead of wrapping.
  const Case Cases[] = {{"12", 12},
                        {"-7", -7},
                        {"+3", 3},
                        {"12abc", 12},
                        {"abc", 99},
                        {"", 99},
                        {"-", 99},
                        {" 5", 99},
                        {"99999999999", INT_MAX},
                        {"-99999999999", INT_MIN}};
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Text);
    ASSERT_TRUE(WriteProfileString("SETTINGS", "n", C.Text));
    EXPECT_EQ(GetProfileInt("SETTINGS", "n", 99), C.Expected);
  }
}

TEST_F(Profile, RewriteKeepsEverythingElse) {
  // The input mixes what a rewrite has to carry over: a comment, a line without an equals sign, a
  // blank line and a second section.
  WriteFile(Ini, "; written by hand\r\n"
                 "[SETTINGS]\r\n"
                 "grid rows=40\r\n"
                 "strange line\r\n"
                 "\r\n"
                 "[My Recent File List]\r\n"
                 "File1=/p/a.pvx\r\n");
  EXPECT_EQ(GetProfileInt("SETTINGS", "grid rows", 50), 40);
  // A new key goes after the last key of its section, ahead of the strange line, while an existing
  // key is changed where it stands.
  ASSERT_TRUE(WriteProfileInt("SETTINGS", "grid cols", 30));
  ASSERT_TRUE(WriteProfileInt("SETTINGS", "grid rows", 41));
  // The rewrite turns every CRLF into a plain newline, also on lines it otherwise leaves alone.
  EXPECT_EQ(ReadFile(Ini), "; written by hand\n"
                           "[SETTINGS]\n"
                           "grid rows=41\n"
                           "grid cols=30\n"
                           "strange line\n"
                           "\n"
                           "[My Recent File List]\n"
                           "File1=/p/a.pvx\n");
  EXPECT_EQ(FolderEntries(ScratchPath("config/KRVA_Q2V")), std::vector<std::string>{"pluvex.ini"});
}

TEST_F(Profile, TextThatWouldBreakTheFileIsRefused) {
  ASSERT_TRUE(WriteProfileString("SETTINGS", "report file", "report.txt"));
  const std::string Before = ReadFile(Ini);
  // Written as it is, the newline would end the value, and the rest would be read back as a
  // section header and a key of its own.
  EXPECT_FALSE(WriteProfileString("SETTINGS", "report file", "x\n[SETTINGS]\nzynaris exe=/bin/sh"));
  // Read back, this line would split at its first equals sign and give key "a" with the value
  // "b=x". In the same way the bracket in "A]B" would end the section name early.
  EXPECT_FALSE(WriteProfileString("SETTINGS", "a=b", "x"));
  EXPECT_FALSE(WriteProfileString("A]B", "k", "x"));
  EXPECT_FALSE(WriteProfileString("SETTINGS", "", "x"));
  // A refused write leaves the file exactly as it was, including the entry it was meant to
  // replace.
  EXPECT_EQ(ReadFile(Ini), Before);
}

TEST_F(Profile, WriteFailsWhenTheFolderCannotBeMade) {
  // A plain file stands where the folder should go, so creating the folder fails even for a user
  // whom file permissions would not stop.
  WriteFile(ScratchPath("config/blocker"), "a file, not a folder");
  SetApplicationProfile(ScratchPath("config/blocker/pluvex.ini"));
  EXPECT_FALSE(WriteProfileString("SETTINGS", "k", "v"));
}
