// Files and folders by their given names, and temporary files created
// exclusively: unique, present and empty, templates checked.
#include "platform/os/Os.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// Exercises the os file functions against real files, mostly by relative names, so each test
// counts on starting in the scratch work directory. Expected failures are checked beside the
// successes, along with what a failed call must leave untouched. FileSize gives -1 for a path it
// cannot stat, so a missing file never passes for an empty one.
off_t FileSize(const std::string &Path) {
  struct stat Info;
  return stat(Path.c_str(), &Info) == 0 ? Info.st_size : -1;
}

TEST(Files, FoldersAndEntries) {
  EXPECT_TRUE(os::MakeDirectories("a/b/c"));
  EXPECT_TRUE(os::MakeDirectories("a/b/c")); // already there
  EXPECT_TRUE(os::IsDirectory("a/b/c"));
  WriteFile("a/file", "x");
  // "a/file" is a regular file, so no folder can be made beneath it.
  EXPECT_FALSE(os::MakeDirectories("a/file/d"));
  EXPECT_FALSE(os::MakeDirectories(""));

  EXPECT_TRUE(os::IsRegularFile("a/file"));
  EXPECT_FALSE(os::IsRegularFile("a/b"));
  EXPECT_FALSE(os::IsDirectory("a/file"));
  EXPECT_TRUE(os::PathExists("a/file"));
  EXPECT_FALSE(os::PathExists("a/none"));

  WriteFile("a/b.txt", "");
  WriteFile("a/B.txt", "");
  // The order is by byte value: 'B' (66) sorts before 'b' (98), and "b" before the longer "b.txt".
  // Both spellings exist only on a case-sensitive file system.
  EXPECT_EQ(os::ListDirectory("a"), (std::vector<std::string>{"B.txt", "b", "b.txt", "file"}));
  EXPECT_TRUE(os::ListDirectory("none").empty());

  EXPECT_TRUE(os::RemoveFile("a/b.txt"));
  EXPECT_FALSE(os::RemoveFile("a/b.txt"));
  EXPECT_FALSE(os::PathExists("a/b.txt"));
}

TEST(Files, RenameReplacesTheTarget) {
  WriteFile("new", "fresh");
  WriteFile("old", "stale");
  EXPECT_TRUE(os::RenameReplace("new", "old"));
  EXPECT_EQ(ReadFile("old"), "fresh");
  EXPECT_FALSE(os::PathExists("new"));
  // "new" is gone after the first rename; the failed second one must leave the target's contents
  // alone.
  EXPECT_FALSE(os::RenameReplace("new", "old"));
  EXPECT_EQ(ReadFile("old"), "fresh");
}

TEST(Files, CurrentAndExecutableDirectory) {
  ASSERT_TRUE(os::MakeDirectories("sub"));
  std::string Start = *os::CurrentDirectory();
  EXPECT_EQ(Start, testsupport::ScratchDir() + "/work");
  ASSERT_TRUE(os::ChangeDirectory("sub"));
  EXPECT_EQ(*os::CurrentDirectory(), Start + "/sub");
  EXPECT_FALSE(os::ChangeDirectory("none"));
  // Start is absolute, so this works from inside "sub".
  ASSERT_TRUE(os::ChangeDirectory(Start));

  std::optional<std::string> Exe = os::ExecutableDirectory();
  ASSERT_TRUE(Exe);
  // The test program must be built under this name for the check to hold.
  EXPECT_TRUE(os::IsRegularFile(*Exe + "/platform_os_tests"));
}

TEST(TempFiles, CreatedEmptyAndUnique) {
  std::string Dir = testsupport::ScratchPath("tmp");
  std::optional<std::string> First = os::CreateTempFile(Dir, "zyn");
  // The trailing slash must not be doubled in the resulting path, which the prefix check below
  // would catch.
  std::optional<std::string> Second = os::CreateTempFile(Dir + "/", "zyn");
  ASSERT_TRUE(First && Second);
  EXPECT_NE(*First, *Second);
  for (const std::string &Path : {*First, *Second}) {
    EXPECT_EQ(Path.substr(0, Dir.size() + 4), Dir + "/zyn") << Path;
    // The 4 counts "/zyn" and the 6 is the generated suffix.
    EXPECT_EQ(Path.size(), Dir.size() + 4 + 6) << Path;
    EXPECT_TRUE(os::IsRegularFile(Path)) << Path;
    EXPECT_EQ(FileSize(Path), 0) << Path;
  }
  EXPECT_FALSE(os::CreateTempFile(Dir + "/none", "zyn"));
}

TEST(TempFiles, StreamFromTemplate) {
  std::string Path;
  FILE *Stream = os::CreateTempStream("outXXXXXX", "w+b", &Path);
  ASSERT_NE(Stream, nullptr);
  EXPECT_EQ(Path.size(), 9u);
  EXPECT_NE(Path, "outXXXXXX");
  EXPECT_EQ(FileSize(Path), 0);
  fputs("data", Stream);
  fclose(Stream);
  EXPECT_EQ(ReadFile(Path), "data");

  std::string Other;
  // The first file still exists, so the same template has to yield another name.
  Stream = os::CreateTempStream("outXXXXXX", "wb", &Other);
  ASSERT_NE(Stream, nullptr);
  fclose(Stream);
  EXPECT_NE(Path, Other);
}

TEST(TempFiles, RefusesBadTemplates) {
  // In turn: no X at all, five instead of six, X's not at the end, an empty template, and a folder
  // that does not exist.
  const char *Templates[] = {"out", "outXXXXX", "XXXXXXout", "", "none/outXXXXXX"};
  for (const char *Template : Templates) {
    std::string Path = "unchanged";
    // Cleared so that a value left by an earlier call cannot satisfy the check below.
    errno = 0;
    EXPECT_EQ(os::CreateTempStream(Template, "wb", &Path), nullptr) << Template;
    EXPECT_NE(errno, 0) << Template;
    EXPECT_EQ(Path, "unchanged") << Template;
  }
  // A refused template must not leave a file behind.
  EXPECT_TRUE(os::ListDirectory(".").empty());
}

} // namespace
