// Tests of the file, path and process helpers: paths against Linux and
// Windows bases, the checked open with its name rules, lookup and overwrite
// question, whole-file helpers, temporary files, commands, the macro header
// line and the binary integer writers.
#include "engine/base/Files.h"
#include "engine/base/MacroHeader.h"
#include "engine/base/Paths.h"
#include "engine/base/Processes.h"

#include "MessageRecorder.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/settings/StyleCore.h"
#include "platform/os/Os.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

// Takes ownership of a heap string; nullopt for NULL.
std::optional<std::string> Take(char *Text) {
  // NULL and an empty string must stay apart here, because several helpers return NULL for "no
  // result" while others give a real empty string.
  if (!Text)
    return std::nullopt;
  std::string copy = Text;
  // The helpers' strings are released with std::free, so this may be used only on results the
  // caller owns. GetFileNamePart results go through Opt instead.
  std::free(Text);
  return copy;
}

// Lifts an expected literal into the type Take returns, so EXPECT_EQ compares the characters and
// not the pointers, and an expected NULL matches a NULL result.
std::optional<std::string> Opt(const char *Text) {
  return Text ? std::optional<std::string>(Text) : std::nullopt;
}

// A writable C string, as OpenFileChecked trims the name in place.
struct Name {
  // The extra 1 copies the terminating zero along, so get() yields a complete C string. Text must
  // not be NULL, as strlen reads it.
  explicit Name(const char *Text) : Bytes(Text, Text + std::strlen(Text) + 1) {}
  char *get() { return Bytes.data(); }
  std::vector<char> Bytes;
};

// The helpers read and change process-wide state such as the start directory, the style, the error
// report and the macro version. The fixture sets this up before a test and puts it back
// afterwards, so that tests don't depend on their order.
class FileHelpersTest : public ::testing::Test {
protected:
  // A fatal failure here keeps the test body from running, since the relative-path tests would
  // otherwise compare against an unset StartDirectory.
  void SetUp() override { ASSERT_TRUE(SetStartDirectories()); }
  void TearDown() override {
    ResetStyleCore();
    ResetErrorReport();
    // This is also the value IsMacroFile leaves behind when a header line holds no usable version.
    MacroFileVersion = -1;
  }

  std::string Start() const { return StartDirectory; }

  // Opens through OpenFileChecked with errors reported.
  Boolean_t Open(FILE **File, const char *FileName, Boolean_t ForReading, Boolean_t Append = false,
                 Boolean_t NoOverwriteQuery = false) {
    // The copy lives for this call, so the in-place trim can't touch the caller's literal, but the
    // trimmed name is lost too. A test that wants to see it must call OpenFileChecked with its own
    // Name.
    Name name(FileName);
    return OpenFileChecked(File, name.get(), ForReading, Append, NoOverwriteQuery, true, false);
  }

  // Collects the messages of a whole test. While a test has a nested MessageRecorder in scope,
  // messages go to that one and this one stays empty, which some tests check at their end.
  MessageRecorder Boxes;
};

// ---- Paths -------------------------------------------------------------------

struct AbsoluteCase {
  const char *FileName;
  const char *BaseDir;
  const char *Expected; // NULL: no result
};

// Each ".." removes one directory from the base. Against "C:\a\b\c", "..\..\x.dat" drops c and b
// and gives "C:\a\x.dat". Against "C:\a" the first step reaches the root and the second has
// nowhere to go, so the result is NULL.
TEST_F(FileHelpersTest, MakeAbsolutePathResolvesAgainstBase) {
  // Names with a leading separator or a drive come back unchanged, even the drive-relative
  // "C:x.dat". A name without ".." survives a NULL base, but one that has to climb needs an
  // absolute base. "..\" gives NULL because no file name follows the step.
  const AbsoluteCase cases[] = {
      {"..\\..\\x.dat", "C:\\a\\b\\c", "C:\\a\\x.dat"},
      {"..\\..\\x.dat", "C:\\a", nullptr},
      {"..\\", "C:\\a\\b", nullptr},
      {"..\\x.dat", "C:\\a", "C:\\x.dat"},
      {"C:x.dat", "C:\\a", "C:x.dat"},
      {"/x.dat", "C:\\a", "/x.dat"},
      {"\\x.dat", "/a", "\\x.dat"},
      {"../x.dat", "/a/b/c", "/a/b/x.dat"},
      {"../../x.dat", "/a/b/c", "/a/x.dat"},
      {"../x.dat", "/a/b/", "/a/x.dat"},
      {"..\\sub/x.dat", "/a/b", "/a/sub/x.dat"},
      // The Linux root is a directory of its own; above it there is nothing.
      {"../x.dat", "/a", "/x.dat"},
      {"../../x.dat", "/a", nullptr},
      {"../x.dat", "/", nullptr},
      {"../x.dat", "rel", nullptr},
      {"../x.dat", nullptr, nullptr},
      {"../x.dat", "", nullptr},
      {"x.dat", "/a/b", "/a/b/x.dat"},
      {"sub\\x.dat", "C:\\a", "C:\\a\\sub\\x.dat"},
      {"x.dat", nullptr, "x.dat"},
      {nullptr, "/a", nullptr},
  };
  for (const AbsoluteCase &c : cases) {
    // The NULL guards are needed because building a std::string from a null pointer is undefined,
    // and both columns hold NULL in some rows.
    SCOPED_TRACE(std::string(c.FileName ? c.FileName : "(null)") + " against " +
                 (c.BaseDir ? c.BaseDir : "(null)"));
    EXPECT_EQ(Take(MakeAbsolutePath(c.FileName, c.BaseDir)), Opt(c.Expected));
  }
  // A path that can't be resolved is told by the NULL result alone, without a message to the user.
  EXPECT_TRUE(Boxes.Texts().empty());
}

// Also serves the GetFileNamePart table further down, where Directory is unused and stays NULL.
struct PrependCase {
  const char *FileName;
  const char *Directory;
  const char *Expected;
};

// The added separator follows the directory and not the name: "C:\a" gets a backslash, while "/a"
// and "|MFBD|" get a slash. Separators inside the name are left alone, hence the mixed
// "/a/sub\x.dat". A directory that already ends in a separator gets no second one.
TEST_F(FileHelpersTest, PrependDirectoryAddsTheDirectorysOwnSeparator) {
  const PrependCase cases[] = {
      {"x.dat", "/a/b", "/a/b/x.dat"},     {"x.dat", "/a/b/", "/a/b/x.dat"},
      {"x.dat", "C:\\a", "C:\\a\\x.dat"},  {"x.dat", "C:\\", "C:\\x.dat"},
      {"x.dat", "|MFBD|", "|MFBD|/x.dat"}, {"sub\\x.dat", "/a", "/a/sub\\x.dat"},
      {"/abs.dat", "/a", "/abs.dat"},      {"\\abs.dat", "/a", "\\abs.dat"},
      {"C:x.dat", "/a", "C:x.dat"},        {nullptr, "/a", "/a"},
      {"x.dat", nullptr, "x.dat"},         {"x.dat", "", "x.dat"},
      {nullptr, nullptr, nullptr},
  };
  for (const PrependCase &c : cases) {
    SCOPED_TRACE(std::string(c.FileName ? c.FileName : "(null)") + " in " +
                 (c.Directory ? c.Directory : "(null)"));
    // The name must be a heap string because PrependDirectory may replace it through the pointer.
    // DupString passes NULL through, which covers the row where a missing name becomes the
    // directory itself.
    char *name = DupString(c.FileName);
    // Success is also reported when there is nothing to prepend, for absolute names and for an
    // empty or NULL directory.
    EXPECT_TRUE(PrependDirectory(&name, c.Directory));
    EXPECT_EQ(Take(name), Opt(c.Expected));
  }
}

TEST_F(FileHelpersTest, PrependHomeDirectories) {
  EngineHomeDirectory = DupString("/opt/zyn");
  char *name = DupString("zyn.cfg");
  EXPECT_TRUE(PrependHomeDir(&name));
  EXPECT_EQ(Take(name), "/opt/zyn/zyn.cfg");

  // Without HOMEDRIVE and HOMEPATH the Linux home serves.
  name = DupString("zyn.mcr");
  EXPECT_TRUE(PrependUserHomeDir(&name));
  // Dereferencing the GetEnv result requires HOME to be set in the environment the tests run in.
  EXPECT_EQ(Take(name), *os::GetEnv("HOME") + "/zyn.mcr");

  // With one variable of the pair set, the Linux home no longer steps in. The call fails and must
  // leave the caller's name as it was.
  os::SetEnv("HOMEDRIVE", "C:");
  name = DupString("zyn.mcr");
  EXPECT_FALSE(PrependUserHomeDir(&name)) << "HOMEPATH missing";
  EXPECT_EQ(Take(name), "zyn.mcr");

  // The two variables are joined as they stand, "C:" plus "\Users\me". The result is a Windows
  // directory, so the separator before the name is a backslash.
  os::SetEnv("HOMEPATH", "\\Users\\me");
  name = DupString("zyn.mcr");
  EXPECT_TRUE(PrependUserHomeDir(&name));
  EXPECT_EQ(Take(name), "C:\\Users\\me\\zyn.mcr");

  // Both variables are set at this point, so the two refusals below are due to the empty and the
  // NULL name and not to a missing home.
  name = DupString("");
  EXPECT_FALSE(PrependUserHomeDir(&name));
  std::free(name);
  name = nullptr;
  EXPECT_FALSE(PrependUserHomeDir(&name));
  // The environment belongs to the process, so these variables would otherwise redirect the home
  // directory in tests that run later.
  os::UnsetEnv("HOMEDRIVE");
  os::UnsetEnv("HOMEPATH");
}

// A root keeps its separator ("C:\", "/"), because "C:" alone would mean something else, and
// "C:x.dat" does give just "C:". Other directories lose the trailing one. Relative names are
// resolved against the start directory first, so "../x.dat" yields its parent.
TEST_F(FileHelpersTest, GetDirectoryOfFile) {
  const struct {
    const char *FileName;
    std::string Expected;
  } cases[] = {
      {"C:\\x.dat", "C:\\"},
      {"C:\\a\\b\\x.dat", "C:\\a\\b"},
      {"C:x.dat", "C:"},
      {"/x.dat", "/"},
      {"/a/b/x.dat", "/a/b"},
      {"x.dat", Start()},
      {nullptr, Start()},
      {"sub\\x.dat", Start() + "/sub"},
      {"../x.dat", fs::path(Start()).parent_path().string()},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Take(GetDirectoryOfFile(c.FileName)), c.Expected) << (c.FileName ? c.FileName : "");
}

// GetFileNamePart hands out a pointer the caller doesn't free, while AbbreviatePath and
// GetCurrentDirectoryCopy return heap strings that Take releases.
TEST_F(FileHelpersTest, FileNamePartAndAbbreviatePath) {
  // A path ending in a separator has an empty file name, "dir/" giving "", whereas an empty path
  // has none and gives NULL.
  const PrependCase parts[] = {
      {"C:\\data\\run.plt", nullptr, "run.plt"},
      {"C:run.plt", nullptr, "run.plt"},
      {"/a/b", nullptr, "b"},
      {"run.plt", nullptr, "run.plt"},
      {"dir/", nullptr, ""},
      {"", nullptr, nullptr},
      {nullptr, nullptr, nullptr},
  };
  for (const PrependCase &c : parts)
    EXPECT_EQ(Opt(GetFileNamePart(c.FileName)), Opt(c.Expected)) << (c.FileName ? c.FileName : "");

  // MaxLen counts the characters kept from the end, without the dots: 7 keeps "run.plt" and the
  // result is 10 long. A path of exactly MaxLen characters is not shortened, and zero or a
  // negative length leaves the dots alone.
  struct {
    const char *Path;
    int MaxLen;
    const char *Expected;
  } abbreviations[] = {
      {"C:\\data\\run.plt", 7, "...run.plt"},
      {"run.plt", 7, "run.plt"},
      {"abc", 0, "..."},
      {"abc", -4, "..."},
      {nullptr, 7, nullptr},
  };
  for (const auto &c : abbreviations)
    EXPECT_EQ(Take(AbbreviatePath(c.Path, c.MaxLen)), Opt(c.Expected));

  EXPECT_EQ(Take(GetCurrentDirectoryCopy()), fs::current_path().string());
}

struct RelativeCase {
  const char *FileName;
  const char *BaseDir;
  const char *BasePrefix;
  Boolean_t RelativeMode;
  const char *Expected;
};

// The common leading directories are dropped, one ".." is written for each base directory left
// over, and the rest of the file's path follows. For "C:\a\c\f.dat" against "C:\a\b" the common
// part is "C:\a", b costs one step and "c\f.dat" remains.
TEST_F(FileHelpersTest, MakeRelativePathBuildsNames) {
  // Directories are compared as whole names, so "C:\a\bc" does not count as lying under "C:\a\b".
  // BasePrefix is used in absolute mode and only for files under the base. Other files keep their
  // full path there, even on another drive.
  const RelativeCase cases[] = {
      // ".." steps take the base's separator; the rest keeps its own.
      {"C:\\a\\c\\f.dat", "C:\\a\\b", nullptr, true, "..\\c\\f.dat"},
      {"C:\\a\\f.dat", "C:\\a\\b\\c", nullptr, true, "..\\..\\f.dat"},
      {"C:\\a\\bc\\f.dat", "C:\\a\\b", nullptr, true, "..\\bc\\f.dat"},
      {"C:/a/c/f.dat", "C:/a/b", nullptr, true, "../c/f.dat"},
      {"/a/c/f.dat", "/a/b", nullptr, true, "../c/f.dat"},
      {"/x/f.dat", "/a/b", nullptr, true, "../../x/f.dat"},
      {"\\\\srv\\share\\c\\f.dat", "\\\\srv\\share\\b", nullptr, true, "..\\c\\f.dat"},
      // Drive names compare without case, Linux names with it.
      {"c:\\A\\c\\f.dat", "C:\\a\\b", nullptr, true, "..\\c\\f.dat"},
      {"/A/b/f.dat", "/a/b", nullptr, true, "../../A/b/f.dat"},
      // Files under the base.
      {"C:\\a\\b\\f.dat", "C:\\A\\B", "|MFBD|", false, "|MFBD|/f.dat"},
      {"/a/b/f.dat", "/a/b", "|MFBD|", false, "|MFBD|/f.dat"},
      {"/a/b/f.dat", "/a/b", "|MFBD|", true, "f.dat"},
      {"/a/b/s/f.dat", "/a/b", nullptr, false, "s/f.dat"},
      {"\\\\SRV\\Share\\b\\f.dat", "\\\\srv\\share\\b", nullptr, true, "f.dat"},
      // A root base ("C:\", "/") as GetDirectoryOfFile gives it.
      {"C:\\a\\f.dat", "C:\\", nullptr, true, "a\\f.dat"},
      {"/f.dat", "/", nullptr, true, "f.dat"},
      // Not under the base, absolute mode.
      {"/a/c/f.dat", "/a/b", "|MFBD|", false, "/a/c/f.dat"},
      {"D:\\f.dat", "C:\\a", "|MFBD|", false, "D:\\f.dat"},
      {"/a/f.dat", nullptr, "|MFBD|", false, "/a/f.dat"},
  };
  for (const RelativeCase &c : cases) {
    // Only the base can be NULL in this table, so the file name goes into the string unguarded.
    SCOPED_TRACE(std::string(c.FileName) + " against " + (c.BaseDir ? c.BaseDir : "(null)"));
    // An invalid pointer value shows that *Result is pure output: the function must overwrite it
    // without reading or freeing what was there.
    char *result = reinterpret_cast<char *>(1);
    EXPECT_TRUE(
        MakeRelativePath(c.FileName, c.BaseDir, c.BasePrefix, c.RelativeMode, &result, "lay.lay"));
    EXPECT_EQ(Take(result), Opt(c.Expected));
  }
  EXPECT_TRUE(Boxes.Texts().empty());

  // A relative name is taken against the start directory.
  char *result = nullptr;
  // The base is the start directory as well, so the completed name lies directly under it and
  // comes out with the prefix.
  EXPECT_TRUE(MakeRelativePath("f.dat", StartDirectory, "|MFBD|", false, &result, "lay.lay"));
  EXPECT_EQ(Take(result), "|MFBD|/f.dat");
}

struct RelativeErrorCase {
  const char *FileName;
  const char *BaseDir;
  const char *Message;
};

// The wording depends on the two kinds of path: two drives differ by "drive", two network paths by
// "network path", and a mix names both. A network path needs server and share, so "\\other" is not
// recognized as one.
TEST_F(FileHelpersTest, MakeRelativePathReportsWhatCannotBeRelative) {
  // The name is relative, so it is resolved against the start directory and not against BaseDir.
  // 64 steps are meant to exceed the depth of that directory, which makes the climb fail wherever
  // the tests run.
  const std::string deep = [] {
    std::string up;
    for (int i = 0; i < 64; ++i)
      up += "../";
    return up + "x.dat";
  }();
  const RelativeErrorCase cases[] = {
      {"C:\\a\\c\\f.dat", "D:\\a",
       "Cannot create relative paths.  The data file \"C:\\a\\c\\f.dat\" is on a different drive "
       "than the layout file \"D:\\a\\l.lay\"."},
      {"\\\\srv\\share\\x", "C:\\a",
       "Cannot create relative paths.  The data file \"\\\\srv\\share\\x\" is on a different "
       "drive or network path than the layout file \"D:\\a\\l.lay\"."},
      {"C:\\a\\x", "\\\\srv\\share",
       "Cannot create relative paths.  The data file \"C:\\a\\x\" is on a different drive or "
       "network path than the layout file \"D:\\a\\l.lay\"."},
      {"/a/x.dat", "C:\\a",
       "Cannot create relative paths.  The data file \"/a/x.dat\" is on a different drive than "
       "the layout file \"D:\\a\\l.lay\"."},
      {"C:\\a\\x.dat", "/a",
       "Cannot create relative paths.  The data file \"C:\\a\\x.dat\" is on a different drive "
       "than the layout file \"D:\\a\\l.lay\"."},
      {"\\\\srv\\other\\x", "\\\\srv\\share\\b",
       "Cannot create relative paths.  The data file \"\\\\srv\\other\\x\" is on a different "
       "network path than the layout file \"D:\\a\\l.lay\"."},
      {"\\\\srv\\sharex\\x", "\\\\srv\\share\\b",
       "Cannot create relative paths.  The data file \"\\\\srv\\sharex\\x\" is on a different "
       "network path than the layout file \"D:\\a\\l.lay\"."},
      {"\\\\srv\\share\\x", "\\\\other",
       "Cannot create relative paths.  Network path for layout file not recognized."},
      {"C:x.dat", "C:\\a",
       "Cannot create relative paths.  Drive letter for data file not recognized."},
      {"/a/x.dat", "a/b",
       "Cannot create relative paths.  Drive letter for layout file not recognized."},
      {"/a/x.dat", nullptr, "Cannot create relative path.  Original base path is undefined."},
      {deep.c_str(), "/a", "Invalid relative path in filename.  Cannot determine filename"},
  };
  for (const RelativeErrorCase &c : cases) {
    SCOPED_TRACE(std::string(c.FileName) + " against " + (c.BaseDir ? c.BaseDir : "(null)"));
    // A recorder per case keeps messages from adding up, so the comparison below proves that
    // exactly one message was shown.
    MessageRecorder boxes;
    char *result = reinterpret_cast<char *>(1);
    EXPECT_FALSE(MakeRelativePath(c.FileName, c.BaseDir, nullptr, true, &result, "D:\\a\\l.lay"));
    // Failure must clear *Result. A caller that frees the result without checking the return value
    // would otherwise free the invalid pointer set above.
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.Message});
  }
}

// ---- Checked open and close ----------------------------------------------------

TEST_F(FileHelpersTest, OpenFileCheckedFindsNamesThroughTheLookup) {
  // The name opened below differs from this one in its backslashes and in the case of the file
  // name, so the open succeeds only through the lookup.
  WriteFile("P/TEMP/BDY.DAT", "boundary");
  FILE *file = nullptr;
  ASSERT_TRUE(Open(&file, "P\\TEMP\\bdy.dat", true));
  // The zero fill together with reading at most 15 bytes guarantees a terminated string for the
  // comparison.
  char text[16] = {};
  EXPECT_EQ(std::fread(text, 1, sizeof text - 1, file), 8u);
  EXPECT_STREQ(text, "boundary");
  EXPECT_TRUE(CloseFileChecked(&file));
  // The cleared pointer matters for the opens that follow, because OpenFileChecked reports a
  // non-NULL pointer as still in use.
  EXPECT_EQ(file, nullptr);

  // Writing head.plt where HEAD.PLT exists makes head.plt, without asking,
  // and leaves HEAD.PLT; writing HEAD.PLT asks first.
  WriteFile("HEAD.PLT", "old");
  // For writing, the directory part is still found in another case, "p\temp" leading to P/TEMP,
  // while the last part of the name is taken literally.
  ASSERT_TRUE(Open(&file, "p\\temp\\head.plt", false));
  std::fputs("new", file);
  EXPECT_TRUE(CloseFileChecked(&file));
  EXPECT_EQ(ReadFile("P/TEMP/head.plt"), "new");
  ASSERT_TRUE(Open(&file, "head.plt", false));
  std::fputs("new", file);
  EXPECT_TRUE(CloseFileChecked(&file));
  EXPECT_EQ(ReadFile("HEAD.PLT"), "old");
  EXPECT_EQ(ReadFile("head.plt"), "new");
  EXPECT_TRUE(Boxes.Boxes.empty());
  // Queues the user's answer to the coming question, where true stands for OK.
  Boxes.Answer({true});
  ASSERT_TRUE(Open(&file, "HEAD.PLT", false));
  EXPECT_TRUE(CloseFileChecked(&file));
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Text, "The file you selected to write to exists.  Are you sure you "
                                 "want to overwrite it?");
  EXPECT_EQ(Boxes.Boxes[0].Kind, MessageBox_OkCancelQuestion);
}

// Reading and writing share the name check. It refuses wildcards, quotes, angle brackets, the bar
// and control characters, as well as names with nothing left after trimming, such as three spaces.
TEST_F(FileHelpersTest, OpenFileCheckedRefusesInvalidNames) {
  const char *names[] = {"data<1>.plt", "a|b",   "a\tb", "   ",      "",      "a*",
                         "what?",       "say\"", "x>y",  "bell\x07", "c1\x85"};
  for (const char *text : names) {
    SCOPED_TRACE(text);
    for (Boolean_t forReading : {true, false}) {
      MessageRecorder boxes;
      FILE *file = nullptr;
      EXPECT_FALSE(Open(&file, text, forReading));
      EXPECT_EQ(file, nullptr);
      EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Invalid filename"});

      // A second copy of the same text is opened with error reporting off. The count of messages
      // staying at 1 shows that the refusal still happens but silently.
      Name name(text);
      EXPECT_FALSE(OpenFileChecked(&file, name.get(), forReading, false, false, false, false));
      EXPECT_EQ(boxes.Texts().size(), 1u) << "silent without ReportErrors";
    }
  }
  FILE *file = nullptr;
  // A NULL name gets the same message as a malformed one and must not be passed to the trimming.
  EXPECT_FALSE(OpenFileChecked(&file, nullptr, true, false, false, true, false));
  EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{"Invalid filename"});
}

TEST_F(FileHelpersTest, OpenFileCheckedTrimsNameAndTellsOtherFailures) {
  WriteFile("data.plt", "x");
  // Held by the test itself, because Open would throw the trimmed copy away.
  Name padded("  data.plt \t");
  FILE *file = nullptr;
  ASSERT_TRUE(OpenFileChecked(&file, padded.get(), true, false, false, true, false));
  EXPECT_STREQ(padded.get(), "data.plt");
  EXPECT_EQ(std::fgetc(file), 'x');
  EXPECT_TRUE(CloseFileChecked(&file));

  fs::create_directory("sub");
  // The messages carry the trimmed name, as the row with the leading space shows. A missing
  // directory reads as "Cannot Find" when opening for input, but gives the general write error for
  // output.
  const struct {
    const char *FileName;
    Boolean_t ForReading;
    const char *Message;
  } cases[] = {
      {"sub", true, "Invalid filename - Attempt to open a directory"},
      {"SUB", true, "Invalid filename - Attempt to open a directory"},
      {"sub", false, "Invalid filename - Attempt to open a directory"},
      {"missing.dat", true, "Cannot Find: missing.dat"},
      {" nodir/x.dat", true, "Cannot Find: nodir/x.dat"},
      {"nodir/x.dat", false,
       "Cannot open file for writing.  Bad filename, invalid permissions, or attempt to write to "
       "a directory."},
  };
  for (const auto &c : cases) {
    MessageRecorder boxes;
    EXPECT_FALSE(Open(&file, c.FileName, c.ForReading)) << c.FileName;
    // The variable is shared by all rows, so a pointer left over from one would make the next
    // report a file in use.
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.Message});
  }
  EXPECT_TRUE(Boxes.Texts().empty());
}

// A file that exists but cannot be read is reported as such, with the
// system's reason; "Cannot Find" stays for a file that is not there. (Tests
// may run as root, whom no permission stops: a link that leads to itself
// stands for a file that is there and cannot be opened.)
TEST_F(FileHelpersTest, AFileThatCannotBeReadIsToldFromAMissingOne) {
  fs::create_directory("folder");
  // Following this link leads back to the link, so opening it fails with ELOOP, whose system text
  // is the expected reason.
  fs::create_symlink("loop.dat", "loop.dat");
  WriteFile("plain.dat", "x");
  // A path that goes through a plain file, "plain.dat/x", counts as missing, because nothing can
  // exist there. A directory does exist and so gets the system's reason.
  const struct {
    const char *FileName;
    const char *Message;
  } cases[] = {
      {"loop.dat", "Cannot open loop.dat: Too many levels of symbolic links"},
      {"folder", "Cannot open folder: Is a directory"},
      {"missing.dat", "Cannot Find: missing.dat"},
      {"plain.dat/x", "Cannot Find: plain.dat/x"},
  };
  for (const auto &c : cases) {
    MessageRecorder boxes;
    EXPECT_EQ(OpenFileForReading(c.FileName, true, true), nullptr) << c.FileName;
    // The last argument turns reporting on. This silent call must fail in the same way without
    // adding a second message.
    EXPECT_EQ(OpenFileForReading(c.FileName, true, false), nullptr) << c.FileName;
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.Message}) << "once, when asked to report";
  }
  MessageRecorder boxes;
  FILE *file = nullptr;
  EXPECT_FALSE(Open(&file, "loop.dat", true));
  // The error code is passed in directly, because a real permission failure can't be provoked when
  // the tests run as root.
  ReportFileNotOpened("locked.dat", EACCES);
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{"Cannot open loop.dat: Too many levels of symbolic links",
                                      "Cannot open locked.dat: Permission denied"}));
  // On success the stream belongs to the caller, who closes it with plain fclose here.
  file = OpenFileForReading("plain.dat", false, true);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::fgetc(file), 'x');
  std::fclose(file);
}

// Any one of append mode, NoOverwriteQuery or a running macro suppresses the question. The content
// check tells the modes apart: append gives "oldnew", the others replace "old".
TEST_F(FileHelpersTest, OverwriteQuestionIsAskedOnlyForAPlainWrite) {
  const struct {
    Boolean_t Append;
    Boolean_t NoOverwriteQuery;
    Boolean_t MacroRunning;
    size_t Questions;
    const char *Content;
  } cases[] = {
      {false, false, false, 1, "new"},
      {true, false, false, 0, "oldnew"},
      {false, true, false, 0, "new"},
      {false, false, true, 0, "new"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << "append " << c.Append << " noquery " << c.NoOverwriteQuery
                                      << " macro " << c.MacroRunning);
    // Written anew for each case, since the previous one changed the content and the question
    // depends on the file being there.
    WriteFile("out.dat", "old");
    MessageRecorder boxes;
    MacroCommandExecuting = c.MacroRunning;
    FILE *file = nullptr;
    bool opened = Open(&file, "out.dat", false, c.Append, c.NoOverwriteQuery);
    // Reset before the assertion, which leaves the function on failure and would let later tests
    // believe a macro is running.
    MacroCommandExecuting = false;
    ASSERT_TRUE(opened);
    std::fputs("new", file);
    EXPECT_TRUE(CloseFileChecked(&file));
    // No answer was queued in this test, so the first row also shows that the recorder agrees to a
    // question by default.
    EXPECT_EQ(boxes.Boxes.size(), c.Questions);
    EXPECT_EQ(ReadFile("out.dat"), c.Content);
  }

  // A new file needs no question.
  FILE *file = nullptr;
  ASSERT_TRUE(Open(&file, "fresh.dat", false));
  EXPECT_TRUE(CloseFileChecked(&file));
  EXPECT_TRUE(Boxes.Texts().empty());
}

TEST_F(FileHelpersTest, RefusedOverwriteLeavesTheFileSilently) {
  WriteFile("keep.dat", "old");
  Boxes.Answer({false});
  FILE *file = nullptr;
  EXPECT_FALSE(Open(&file, "keep.dat", false));
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(Boxes.Boxes.size(), 1u) << "the question and no error";
  // The question has to come before the file is opened, because opening for writing would already
  // have emptied it.
  EXPECT_EQ(ReadFile("keep.dat"), "old");
}

TEST_F(FileHelpersTest, BusyFilePointerAndInvalidCloseAreInternalErrors) {
  WriteFile("one.dat", "1");
  WriteFile("two.dat", "2");
  FILE *file = nullptr;
  ASSERT_TRUE(Open(&file, "one.dat", true));
  // Keeps the first stream reachable. The second open overwrites the pointer without closing what
  // it held, so the stream would be lost.
  FILE *first = file;
  EXPECT_TRUE(Open(&file, "two.dat", true)) << "the open goes on";
  EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{"Internal Error: Opening a file using file "
                                                    "pointer that is currently in use"});
  EXPECT_EQ(std::fgetc(file), '2');
  std::fclose(first);
  EXPECT_TRUE(CloseFileChecked(&file));

  MessageRecorder boxes;
  // The close above set the pointer to NULL. Closing it again is reported as an internal error but
  // still returns true, so the return value doesn't reveal the mistake.
  EXPECT_TRUE(CloseFileChecked(&file));
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Internal Error: Attempt to close invalid file"});
}

TEST_F(FileHelpersTest, FileExistsIsDirectoryAndFileNameChars) {
  WriteFile("Here.dat", "");
  fs::create_directory("dir");
  EXPECT_TRUE(FileExists("here.DAT", true));
  EXPECT_FALSE(FileExists("gone.dat", false));
  // A NULL name is simply "not there" and stays silent even with reporting on, unlike the missing
  // file below.
  EXPECT_FALSE(FileExists(nullptr, true));
  EXPECT_TRUE(Boxes.Texts().empty());
  EXPECT_FALSE(FileExists("gone.dat", true));
  EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{"Cannot Find: gone.dat"});

  EXPECT_TRUE(IsDirectory("dir"));
  EXPECT_TRUE(IsDirectory("DIR"));
  EXPECT_TRUE(IsDirectory("."));
  EXPECT_FALSE(IsDirectory("Here.dat"));
  EXPECT_FALSE(IsDirectory("nothing"));
  EXPECT_FALSE(IsDirectory(""));
  EXPECT_FALSE(IsDirectory(nullptr));

  // The bytes 128 to 159 are control characters in Latin-1 and are refused at both ends of the
  // range, while 127 and the printable part from 160 on pass. Separators and the colon are valid
  // because whole paths are checked.
  const struct {
    int Byte;
    Boolean_t Valid;
  } chars[] = {{0, false},   {31, false},  {32, true},   {'a', true},  {':', true},  {'\\', true},
               {'/', true},  {'*', false}, {'?', false}, {'"', false}, {'<', false}, {'>', false},
               {'|', false}, {127, true},  {128, false}, {159, false}, {160, true},  {255, true}};
  // Where char is signed, values above 127 arrive negative, 160 as -96. The check must therefore
  // work on the unsigned byte, or such characters would be taken for control codes.
  for (const auto &c : chars)
    EXPECT_EQ(IsValidFileNameChar(static_cast<char>(c.Byte)), c.Valid) << c.Byte;
}

// ---- Whole files ---------------------------------------------------------------

std::string SampleBytes(size_t Count) {
  std::string bytes;
  // As 7 and 256 have no common factor, 256 consecutive bytes take on every value once, among them
  // zero and line feeds. A copy that treats the data as text or stops at a zero is noticed.
  for (size_t i = 0; i < Count; ++i)
    bytes += static_cast<char>(i * 7 % 256);
  return bytes;
}

TEST_F(FileHelpersTest, MoveFileByCopyMovesOnlyWhenEverythingWasWritten) {
  // The size is no multiple of 4096 or larger powers of two, so copying in blocks of such sizes
  // ends with a partial block.
  const std::string bytes = SampleBytes(200000);
  WriteFile("src.dat", bytes);
  WriteFile("DST.DAT", "older");
  // The target is the name given: DST.DAT is another file.
  EXPECT_TRUE(MoveFileByCopy("src.dat", "dst.dat"));
  EXPECT_EQ(ReadFile("dst.dat"), bytes);
  EXPECT_FALSE(fs::exists("src.dat"));
  EXPECT_EQ(ReadFile("DST.DAT"), "older");

  // The source went away with the first move. The target must not be created before the source has
  // been opened, or an empty x.dat would remain.
  EXPECT_FALSE(MoveFileByCopy("src.dat", "x.dat")) << "no source";
  EXPECT_FALSE(fs::exists("x.dat"));

  WriteFile("keep.dat", "kept");
  EXPECT_FALSE(MoveFileByCopy("keep.dat", "nodir/x.dat"));
  // Opening the target for writing would empty the source before it was read. The next case
  // reaches the same file through the lookup, so comparing the given names is not enough.
  EXPECT_FALSE(MoveFileByCopy("keep.dat", "./keep.dat")) << "a file moved onto itself";
  EXPECT_FALSE(MoveFileByCopy("KEEP.DAT", "keep.dat")) << "a file found for KEEP.DAT onto itself";
  EXPECT_FALSE(MoveFileByCopy("keep.dat", nullptr));
  EXPECT_EQ(ReadFile("keep.dat"), "kept");

  // Writes to this Linux device fail as on a full disk. With a buffered stream the failure may not
  // show before the flush or close, so the source may be removed only after that has succeeded.
  if (fs::exists("/dev/full")) {
    EXPECT_FALSE(MoveFileByCopy("keep.dat", "/dev/full")) << "a failed write";
    EXPECT_EQ(ReadFile("keep.dat"), "kept");
  }
  EXPECT_TRUE(Boxes.Texts().empty()) << "always silent";
}

TEST_F(FileHelpersTest, AppendLengthSkipAndRemove) {
  const std::string bytes = SampleBytes(100000);
  WriteFile("Part.dat", bytes);
  // The stream stays the caller's. AppendFileToStream writes at its current position, which is why
  // "head" comes before the copied bytes.
  FILE *target = std::fopen("whole.dat", "wb");
  ASSERT_NE(target, nullptr);
  std::fputs("head", target);
  EXPECT_TRUE(AppendFileToStream(target, "part.dat"));
  EXPECT_FALSE(AppendFileToStream(target, "none.dat"));
  // The close flushes what is still buffered. The content and length checks below would otherwise
  // see a shorter file.
  std::fclose(target);
  EXPECT_EQ(ReadFile("whole.dat"), "head" + bytes);
  EXPECT_EQ(GetFileLength("whole.dat"), static_cast<int64_t>(bytes.size() + 4));
  // A missing file has length 0, just like an empty one. The message is what tells them apart, and
  // it is the second of the two expected below.
  EXPECT_EQ(GetFileLength("none.dat"), 0);
  EXPECT_EQ(Boxes.Texts(),
            (std::vector<std::string>{"Cannot Find: none.dat", "Cannot Find: none.dat"}));

  // The second line has no line feed, so skipping it has to stop at the end of the file instead of
  // waiting for one.
  WriteFile("lines.txt", "first\nsecond");
  FILE *file = std::fopen("lines.txt", "rb");
  SkipLine(file);
  EXPECT_EQ(std::fgetc(file), 's');
  SkipLine(file);
  EXPECT_EQ(std::fgetc(file), EOF);
  std::fclose(file);

  // Removal uses the lookup too, so a name in another case deletes the existing file. Callers must
  // be aware of this when two names differ only in case.
  EXPECT_TRUE(RemoveFile("LINES.TXT"));
  EXPECT_FALSE(fs::exists("lines.txt"));
  EXPECT_FALSE(RemoveFile("lines.txt"));
  EXPECT_FALSE(RemoveFile(""));
  EXPECT_FALSE(RemoveFile(nullptr));

  MessageRecorder boxes;
  ReportFileIOError();
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"File I/O Error.  Check disk space or file permissions."});
}

// ---- Temporary files -----------------------------------------------------------

TEST_F(FileHelpersTest, MakeTempFileNameCreatesDistinctEmptyFiles) {
  // The first call has to start without a directory, so the test can show that MakeTempFileName
  // determines one and stores it in the style for later calls.
  ASSERT_EQ(GlobalStyle.TempDirectory, nullptr);
  char *first = nullptr;
  char *second = nullptr;
  ASSERT_TRUE(MakeTempFileName(&first));
  ASSERT_TRUE(MakeTempFileName(&second));
  ASSERT_NE(GlobalStyle.TempDirectory, nullptr);
  std::string a = *Take(first);
  std::string b = *Take(second);
  EXPECT_NE(a, b);
  for (const std::string &path : {a, b}) {
    fs::path p(path);
    EXPECT_EQ(p.parent_path(), fs::path(GlobalStyle.TempDirectory));
    EXPECT_EQ(p.filename().string().substr(0, 3), "qza");
    // Three letters of prefix and six more characters that make the name distinct.
    EXPECT_EQ(p.filename().string().size(), 9u);
    EXPECT_TRUE(fs::is_regular_file(p));
    // The empty file on disk reserves the name, so a second call can't hand out the same one
    // before the first is used.
    EXPECT_EQ(fs::file_size(p), 0u);
    fs::remove(p);
  }

  // No file can be made in a folder that does not exist; *Result stays.
  AssignString(&GlobalStyle.TempDirectory, "no/such/folder", false);
  char *result = nullptr;
  EXPECT_FALSE(MakeTempFileName(&result));
  EXPECT_EQ(result, nullptr);
  EXPECT_TRUE(Boxes.Texts().empty());
}

TEST_F(FileHelpersTest, AddOnScratchFilesAreCreatedAndOpenedTogether) {
  fs::create_directory("Scratch");
  std::vector<std::string> names;
  // The cast is needed because the elements of a braced list must share one type, and a bare
  // nullptr has its own. The first two entries lead to the same directory, once in another case
  // and once with a trailing slash.
  for (const char *dir : {"scratch", "Scratch/", static_cast<const char *>(nullptr), ""}) {
    char *name = nullptr;
    FILE *stream = OpenAddOnScratchFile(3, dir, "w+b", &name);
    ASSERT_NE(stream, nullptr);
    std::string path = *Take(name);
    std::fputs("zone", stream);
    std::fclose(stream);
    fs::path p(path);
    // Without a directory the name has no directory part, so the file lands in the current
    // directory. Otherwise the result carries the name as it exists on disk.
    EXPECT_EQ(p.parent_path().string(), dir && *dir ? "Scratch" : "");
    EXPECT_EQ(p.filename().string().substr(0, 3), "qz3");
    EXPECT_EQ(p.filename().string().size(), 9u);
    EXPECT_EQ(ReadFile(path), "zone");
    names.push_back(path);
  }
  EXPECT_NE(names[0], names[1]);
  // The pairs share a directory and a number, so only the generated part can keep their names
  // apart.
  EXPECT_NE(names[2], names[3]);

  char *name = nullptr;
  FILE *stream = OpenAddOnScratchFile(10, nullptr, "wb", &name);
  ASSERT_NE(stream, nullptr);
  std::fclose(stream);
  EXPECT_EQ(Take(name)->substr(0, 4), "qz10");
  // Take freed the string, so the pointer is cleared before reuse. The three failing calls below
  // must then leave it NULL.
  name = nullptr;
  // The number goes into the prefix, "qz3" or "qz10". 10 is accepted above, while 0 and 11 are
  // refused before a file is made.
  EXPECT_EQ(OpenAddOnScratchFile(0, nullptr, "wb", &name), nullptr);
  EXPECT_EQ(OpenAddOnScratchFile(11, nullptr, "wb", &name), nullptr);
  EXPECT_EQ(OpenAddOnScratchFile(1, "no/such/dir", "wb", &name), nullptr);
  EXPECT_EQ(name, nullptr);
}

// ---- Commands and delays -------------------------------------------------------

TEST_F(FileHelpersTest, RunSystemCommandResults) {
  // The second argument says whether the exit status counts. With false, "exit 3" is a success,
  // because the command could be started.
  EXPECT_FALSE(RunSystemCommand("exit 3", true));
  EXPECT_TRUE(RunSystemCommand("exit 0", true));
  EXPECT_TRUE(RunSystemCommand("exit 3", false));
  EXPECT_FALSE(RunSystemCommand(nullptr, true));

  // What the engine wrote so far reaches the command, and verbose mode logs it.
  FILE *log = std::fopen("debug.log", "w+");
  ASSERT_NE(log, nullptr);
  DebugLog = log;
  VerboseFlag = true;
  FILE *data = std::fopen("pending.txt", "w");
  // The text most likely still sits in the stream's buffer here. RunSystemCommand must flush open
  // streams before it starts the command, or cp would copy an empty file.
  std::fputs("pending", data);
  EXPECT_TRUE(RunSystemCommand("cp pending.txt copy.txt", true));
  std::fclose(data);
  EXPECT_EQ(ReadFile("copy.txt"), "pending");
  // Detached before the stream is closed, so that later logging can't write to a closed file.
  DebugLog = nullptr;
  std::fclose(log);
  EXPECT_EQ(ReadFile("debug.log"), "Executing system command: cp pending.txt copy.txt\n");
}

TEST_F(FileHelpersTest, DelaySecondsSleepsOnThePlatformClock) {
  // The manual clock advances by the requested time without waiting, so the test is fast and the
  // difference is exact: 2 seconds give 2000 milliseconds.
  os::UseManualClock(true);
  int64_t start = os::NowMilliseconds();
  DelaySeconds(2);
  EXPECT_EQ(os::NowMilliseconds() - start, 2000);
  DelaySeconds(-1);
  BatchModeFlag = true;
  DelaySeconds(5);
  // The total is still 2000, so neither the negative delay nor the one in batch mode moved the
  // clock.
  EXPECT_EQ(os::NowMilliseconds() - start, 2000);
  os::UseManualClock(false);
}

// ---- Macro header line ---------------------------------------------------------

FILE *StreamOf(const std::string &Bytes) {
  // The same file is rewritten on each call, so a stream from an earlier call should be closed
  // before the next one. The caller closes the stream and checks it for NULL.
  WriteFile("header.mcr", Bytes);
  return std::fopen("header.mcr", "rb");
}

TEST_F(FileHelpersTest, IsMacroFileChecksTheHeaderLine) {
  // 700 and 750 are accepted, 699 and 751 are not, yet their number is still stored, so a caller
  // can name the version it refused. The tag is matched exactly, in case and spacing. 99999999999
  // doesn't fit an int and counts as no version.
  const struct {
    const char *Content;
    Boolean_t IsMacro;
    int Version;
  } cases[] = {
      {"#!MC 700\n$!X\n", true, 700},
      {"#!MC 750\r\n$!X\n", true, 750},
      {"#!MC\t 750\n$!X\n", true, 750},
      {"#!MC750\n$!X\n", true, 750},
      {"#!MC 751\n$!X\n", false, 751},
      {"#!MC 699\n$!X\n", false, 699},
      {"#!mc 750\n$!X\n", false, -1},
      {"#! MC 750\n$!X\n", false, -1},
      {"#!MC x\n$!X\n", false, -1},
      {"#!MC 99999999999\n$!X\n", false, -1},
      {"", false, -1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Content);
    FILE *file = StreamOf(c.Content);
    ASSERT_NE(file, nullptr);
    // Starts at a value that no row expects, so a version of -1 proves it was written by the call.
    MacroFileVersion = 0;
    EXPECT_EQ(IsMacroFile(file), c.IsMacro);
    EXPECT_EQ(MacroFileVersion, c.Version);
    if (*c.Content) {
      // The header line is consumed even when it is refused, so the caller has to rewind to read
      // the file from its start.
      EXPECT_EQ(std::fgetc(file), '$') << "left after the header line";
    }
    std::fclose(file);
  }

  // Only the first 79 characters count; the stream still ends up after the line.
  FILE *file = StreamOf("#!MC 750" + std::string(100, ' ') + "\n$!X\n");
  // The line is 108 characters long. What lies beyond the first 79 still has to be skipped, or the
  // next read would return a blank instead of the first command.
  EXPECT_TRUE(IsMacroFile(file));
  EXPECT_EQ(std::fgetc(file), '$');
  std::fclose(file);

  file = StreamOf("#!TD 112\n");
  int version = 0;
  // The tag is a parameter, so other file kinds can share the header reader, and the version goes
  // to the caller's variable.
  EXPECT_TRUE(ReadFileHeaderVersion(file, "TD", &version));
  EXPECT_EQ(version, 112);
  std::fclose(file);
}

TEST_F(FileHelpersTest, MacroHeaderRoundTrip) {
  FILE *file = std::fopen("round.mcr", "w+b");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(WriteMacroFileHeader(file));
  // The C library requires a reposition or flush between writing and reading on the same stream,
  // and the header must be read from the start anyway.
  std::rewind(file);
  EXPECT_TRUE(IsMacroFile(file));
  EXPECT_EQ(MacroFileVersion, 750);
  std::fclose(file);
  EXPECT_EQ(ReadFile("round.mcr"), "#!MC 750\n");
}

// ---- Binary integers -----------------------------------------------------------

TEST_F(FileHelpersTest, WriteShortAndLongByteOrders) {
  // The native rows expect the low byte first, 0x1234 as 34 12, so the test assumes a
  // little-endian machine. The other rows put the high byte first, and -2 in two's complement
  // becomes FF FE.
  const struct {
    int32_t Value;
    bool Long;
    Boolean_t NativeOrder;
    std::string Bytes;
  } cases[] = {
      {0x1234, false, true, std::string("\x34\x12", 2)},
      {0x1234, false, false, std::string("\x12\x34", 2)},
      {-2, false, false, std::string("\xFF\xFE", 2)},
      {0x12345678, true, true, std::string("\x78\x56\x34\x12", 4)},
      {0x12345678, true, false, std::string("\x12\x34\x56\x78", 4)},
      {-2, true, true, std::string("\xFE\xFF\xFF\xFF", 4)},
  };
  for (const auto &c : cases) {
    FILE *file = std::fopen("int.bin", "wb");
    ASSERT_NE(file, nullptr);
    // The values of the short rows, 0x1234 and -2, fit in 16 bits, so the cast loses nothing.
    size_t written = c.Long ? WriteLong(file, c.Value, c.NativeOrder)
                            : WriteShort(file, static_cast<int16_t>(c.Value), c.NativeOrder);
    std::fclose(file);
    // Both writers return the number of bytes written, 2 or 4, and not a count of items.
    EXPECT_EQ(written, c.Bytes.size());
    EXPECT_EQ(ReadFile("int.bin"), c.Bytes) << c.Value << (c.NativeOrder ? " native" : " msb");
  }
}

} // namespace
