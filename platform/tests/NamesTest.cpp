// File-name lookup: backslashes, letter case, trailing blanks and dots, the
// order of the lookup tiers, and writes: to the entry found, or of the
// name given. Each case runs in the test case's own folder.
#include "platform/os/Os.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

struct FileCloser {
  void operator()(FILE *F) const { fclose(F); }
};
using File = std::unique_ptr<FILE, FileCloser>;

TEST(IsAbsoluteName, Cases) {
  struct Case {
    const char *Name;
    bool Absolute;
  } Cases[] = {{"/a", true}, {"\\a", true}, {"C:x", true}, {"a/b", false},
               {"", false},  {"a", false},  {"ab:", false}};
  for (const Case &C : Cases)
    EXPECT_EQ(os::IsAbsoluteName(C.Name), C.Absolute) << "'" << C.Name << "'";
}

TEST(ResolveFileName, FindsEntries) {
  WriteFile("P/TEMP/BDY.DAT", "body");
  WriteFile("both/DATA.TXT", "");
  WriteFile("both/Data.txt", "");
  WriteFile("order/SUB/x", "");
  WriteFile("order/Sub/x", "");
  WriteFile("trail/data", "");
  WriteFile("trail/notes.", "");
  WriteFile("tiers/Data", "");
  WriteFile("tiers/data.", "");
  WriteFile("bytes/\xC4.txt", "");

  struct Case {
    const char *Name;
    const char *Expected;
  } Cases[] = {
      {"P\\TEMP\\BDY.DAT", "P/TEMP/BDY.DAT"},                   // exact once separators are turned
      {"P\\TEMP\\bdy.dat", "P/TEMP/BDY.DAT"},                   // last component without case
      {"p\\temp\\bdy.dat", "P/TEMP/BDY.DAT"},                   // folders without case too
      {"p//temp\\\\bdy.dat", "P/TEMP/BDY.DAT"},                 // repeated separators collapse
      {"p/./temp/../TEMP/bdy.dat", "P/./TEMP/../TEMP/BDY.DAT"}, // dots are left to the kernel
      {"p/temp/", "P/TEMP/"},                                   // a trailing separator stays
      {"both/data.txt", "both/DATA.TXT"},                       // first in byte order
      {"both/Data.txt", "both/Data.txt"},                       // exact wins
      {"ORDER/Sub/x", "order/Sub/x"},                           // exact wins past a missing folder
      {"ORDER/sub/x", "order/SUB/x"},                           // else first in byte order
      {"trail/data. ", "trail/data"},                           // trailing blanks and dots dropped
      {"trail/DATA..", "trail/data"},                           // ... without case as well
      {"trail/NOTES", "trail/notes."},                          // ... on the entry's side too
      {"trail/...", "trail/..."},                               // nothing left to match
      {"tiers/DATA", "tiers/Data"},                             // case before trailing dots
      {"bytes/\xE4.txt", "bytes/\xE4.txt"},                     // only ASCII letters fold
      {"p/temp/NEW.DAT", "P/TEMP/NEW.DAT"},                     // a new name keeps its case
      {"missing/Sub/p", "missing/Sub/p"},                       // nothing under a missing folder
      {"", ""},
  };
  for (const Case &C : Cases)
    EXPECT_EQ(os::ResolveFileName(C.Name), C.Expected) << "'" << C.Name << "'";

  // A relative name stays relative; an absolute one is looked up the same way.
  std::string Here = *os::CurrentDirectory();
  EXPECT_EQ(os::ResolveFileName(Here + "/p/temp/bdy.dat"), Here + "/P/TEMP/BDY.DAT");
  EXPECT_EQ(os::ResolveFileName("/"), "/");
}

TEST(OpenFile, ReadsAnEntryWrittenElsewhere) {
  WriteFile("P/TEMP/BDY.DAT", "body");
  File In(os::OpenFile("P\\TEMP\\bdy.dat", "rb"));
  ASSERT_TRUE(In);
  char Buffer[8] = {};
  EXPECT_EQ(fread(Buffer, 1, sizeof Buffer, In.get()), 4u);
  EXPECT_STREQ(Buffer, "body");
}

TEST(OpenFile, WritesTheExistingEntry) {
  WriteFile("HEAD.PLT", "old");
  {
    File Out(os::OpenFile("head.plt", "w"));
    ASSERT_TRUE(Out);
    fputs("new", Out.get());
  }
  EXPECT_EQ(ReadFile("HEAD.PLT"), "new");
  EXPECT_EQ(os::ListDirectory("."), std::vector<std::string>{"HEAD.PLT"});
}

// A name a user supplies makes the name it was given: a file whose name
// differs only in case or in trailing blanks and dots is left as it was.
// Reading still finds it.
TEST(OpenFileToWrite, WritesTheNameGiven) {
  WriteFile("HEAD.PLT", "old");
  WriteFile("trail/data", "old");
  for (const char *Mode : {"w", "a"}) {
    SCOPED_TRACE(Mode);
    for (const char *Name : {"head.plt", "trail/data. "}) {
      os::RemoveFile(Name);
      File Out(os::OpenFileToWrite(Name, Mode));
      ASSERT_TRUE(Out);
      fputs("new", Out.get());
    }
  }
  EXPECT_EQ(ReadFile("HEAD.PLT"), "old");
  EXPECT_EQ(ReadFile("head.plt"), "new");
  EXPECT_EQ(ReadFile("trail/data"), "old");
  EXPECT_EQ(ReadFile("trail/data. "), "new");
  EXPECT_EQ(os::ListDirectory("."), (std::vector<std::string>{"HEAD.PLT", "head.plt", "trail"}));
  File In(os::OpenFile("Head.Plt", "r"));
  ASSERT_TRUE(In);
}

TEST(ResolveFileNameToWrite, LooksUpFoldersOnly) {
  WriteFile("P/TEMP/BDY.DAT", "");
  struct Case {
    const char *Name;
    const char *Expected;
  } Cases[] = {
      {"p\\temp\\bdy.dat", "P/TEMP/bdy.dat"}, // folders without case, the file as given
      {"P/TEMP/BDY.DAT", "P/TEMP/BDY.DAT"},
      {"p/temp/", "P/TEMP/"}, // a folder is only looked up
      {"bdy.dat", "bdy.dat"},
      {"/x.dat", "/x.dat"},
      {"missing/Sub/p", "missing/Sub/p"},
      {"", ""},
  };
  for (const Case &C : Cases)
    EXPECT_EQ(os::ResolveFileNameToWrite(C.Name), C.Expected) << "'" << C.Name << "'";
}

TEST(OpenFile, CreatesANewNameAsGiven) {
  WriteFile("P/TEMP/BDY.DAT", "");
  {
    File Out(os::OpenFile("p\\temp\\New.Dat", "w"));
    ASSERT_TRUE(Out);
  }
  EXPECT_EQ(os::ListDirectory("P/TEMP"), (std::vector<std::string>{"BDY.DAT", "New.Dat"}));
}

TEST(OpenFile, FailsUnderAMissingFolder) {
  errno = 0;
  EXPECT_EQ(os::OpenFile("nofolder\\x.txt", "w"), nullptr);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_TRUE(os::ListDirectory(".").empty());
}

TEST(OpenFile, RefusesANameWithANul) {
  WriteFile("a", "");
  errno = 0;
  EXPECT_EQ(os::OpenFile(std::string_view("a\0b", 3), "r"), nullptr);
  EXPECT_EQ(errno, EINVAL);
}

} // namespace
