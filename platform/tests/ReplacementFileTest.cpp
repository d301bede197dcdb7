// Replacing files: the commit, the name lookup, permission bits, and the
// ways a write can end early (abandoned, failing half way, killed) - each
// must leave the old file byte for byte and no temporary file behind.
#include "platform/os/ReplacementFile.h"

#include "platform/os/Os.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

const std::string OldBytes = std::string("old\r\ncontent\0with a zero", 24);

mode_t ModeOf(const std::string &Path) {
  struct stat Info;
  return stat(Path.c_str(), &Info) == 0 ? Info.st_mode & 07777 : 0;
}

bool Put(os::ReplacementFile &File, const std::string &Bytes) {
  return fwrite(Bytes.data(), 1, Bytes.size(), File.Stream()) == Bytes.size();
}

// Stops the write failure seam when a test case ends, even after a failure.
struct WriteLimit {
  explicit WriteLimit(int64_t Bytes) { os::FailReplacementWritesAfter(Bytes); }
  ~WriteLimit() { os::FailReplacementWritesAfter(-1); }
};

// Found: the entry the lookup finds is replaced. AsGiven: the folders are
// looked up without case, the file is the name given, so a file whose name
// differs only in case is left as it was.
TEST(ReplacementFile, CommitWritesTheEntryNamed) {
  using Naming = os::ReplacementFile::Naming;
  struct Case {
    Naming How;
    const char *Existing; // "" for none
    const char *Name;
    const char *Written;
    std::vector<std::string> Entries; // of folder d after the commit
  } Cases[] = {
      {Naming::Found, "", "d/new.dat", "d/new.dat", {"new.dat"}},
      {Naming::Found, "d/HEAD.PLT", "d/HEAD.PLT", "d/HEAD.PLT", {"HEAD.PLT"}},
      {Naming::Found, "d/HEAD.PLT", "d/head.plt", "d/HEAD.PLT", {"HEAD.PLT"}},
      {Naming::Found, "P/FL_OUT/HEAD.DAT", "p\\fl_out\\head.dat", "P/FL_OUT/HEAD.DAT", {}},
      {Naming::AsGiven, "", "d/new.dat", "d/new.dat", {"new.dat"}},
      {Naming::AsGiven, "d/HEAD.PLT", "d/HEAD.PLT", "d/HEAD.PLT", {"HEAD.PLT"}},
      {Naming::AsGiven, "d/HEAD.PLT", "d/head.plt", "d/head.plt", {"HEAD.PLT", "head.plt"}},
      {Naming::AsGiven, "d/data", "d/data. ", "d/data. ", {"data", "data. "}},
      {Naming::AsGiven, "P/FL_OUT/HEAD.DAT", "p\\fl_out\\head.dat", "P/FL_OUT/head.dat", {}},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(std::string(C.Name) + (C.How == Naming::AsGiven ? " as given" : " found"));
    std::filesystem::remove_all("d");
    std::filesystem::remove_all("P");
    if (*C.Existing)
      WriteFile(C.Existing, OldBytes);
    else
      os::MakeDirectories("d");
    os::ReplacementFile File;
    ASSERT_TRUE(File.Open(C.Name, C.How));
    EXPECT_EQ(File.TargetPath(), C.Written);
    ASSERT_TRUE(Put(File, "fresh"));
    if (*C.Existing) {
      EXPECT_EQ(ReadFile(C.Existing), OldBytes) << "untouched until the commit";
    }
    ASSERT_TRUE(File.Commit());
    EXPECT_FALSE(File.IsOpen());
    EXPECT_EQ(ReadFile(C.Written), "fresh");
    if (*C.Existing && std::string(C.Existing) != C.Written) {
      EXPECT_EQ(ReadFile(C.Existing), OldBytes) << "the other file stays";
    }
    if (!C.Entries.empty()) {
      EXPECT_EQ(os::ListDirectory("d"), C.Entries);
    }
  }
}

// Every way out without a complete commit keeps the old bytes and removes
// the temporary file.
TEST(ReplacementFile, AnUnfinishedWriteLeavesTheOldFile) {
  struct Case {
    const char *Name;
    int64_t Limit; // bytes before writes fail; -1 for no failure
    bool Commit;
  } Cases[] = {
      {"abandoned", -1, false},
      {"failing within the stream buffer", 10, true},
      {"failing past the stream buffer", 100000, true},
      {"failing at once", 0, true},
  };
  const std::string Large(300000, 'x');
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    WriteFile("d/RESULT.DAT", OldBytes);
    {
      WriteLimit Limit(C.Limit);
      os::ReplacementFile File;
      ASSERT_TRUE(File.Open("d/result.dat"));
      Put(File, Large);
      if (C.Commit) {
        EXPECT_FALSE(File.Commit());
      }
    }
    EXPECT_EQ(ReadFile("d/RESULT.DAT"), OldBytes);
    EXPECT_EQ(os::ListDirectory("d"), std::vector<std::string>{"RESULT.DAT"});
  }
}

TEST(ReplacementFile, AWriterKilledHalfWayLeavesTheOldFile) {
  WriteFile("d/BDY.DAT", OldBytes);
  int Ready[2];
  ASSERT_EQ(pipe(Ready), 0);
  pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    os::ReplacementFile File;
    if (!File.Open("d/BDY.DAT"))
      _exit(2);
    Put(File, std::string(100000, 'n'));
    fflush(File.Stream());
    if (write(Ready[1], "w", 1) != 1)
      _exit(3);
    for (;;)
      pause();
  }
  close(Ready[1]);
  char Signal;
  ASSERT_EQ(read(Ready[0], &Signal, 1), 1) << "the child wrote half of its file";
  close(Ready[0]);
  kill(Child, SIGKILL);
  int Status = 0;
  ASSERT_EQ(waitpid(Child, &Status, 0), Child);
  EXPECT_TRUE(WIFSIGNALED(Status));
  EXPECT_EQ(ReadFile("d/BDY.DAT"), OldBytes);
}

TEST(ReplacementFile, KeepsThePermissionBitsOfTheFileItReplaces) {
  WriteFile("kept", OldBytes);
  chmod("kept", 0640);
  mode_t Mask = umask(022);
  for (const char *Name : {"kept", "new"}) {
    os::ReplacementFile File;
    ASSERT_TRUE(File.Open(Name));
    ASSERT_TRUE(File.Commit());
  }
  umask(Mask);
  EXPECT_EQ(ModeOf("kept"), 0640u);
  EXPECT_EQ(ModeOf("new"), 0644u);
}

TEST(ReplacementFile, TargetsThatCannotBeReplaced) {
  os::MakeDirectories("folder");
  os::ReplacementFile File;
  EXPECT_FALSE(File.Open("folder"));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_FALSE(File.Open("missing/file"));
  EXPECT_FALSE(File.Open(std::string_view("a\0b", 3)));
  EXPECT_FALSE(File.Open(""));
  EXPECT_FALSE(File.Commit()) << "nothing open";
  EXPECT_EQ(os::ListDirectory("."), std::vector<std::string>{"folder"});
}

TEST(ReplacementFile, ADeviceIsWrittenInPlace) {
  os::ReplacementFile File;
  ASSERT_TRUE(File.Open("/dev/null"));
  ASSERT_TRUE(Put(File, "gone"));
  EXPECT_TRUE(File.Commit());
  struct stat Info;
  ASSERT_EQ(stat("/dev/null", &Info), 0);
  EXPECT_TRUE(S_ISCHR(Info.st_mode));
}

TEST(ReplacementFile, AMovedFileIsCommittedOnce) {
  WriteFile("target", OldBytes);
  os::ReplacementFile First;
  ASSERT_TRUE(First.Open("target"));
  Put(First, "moved");
  os::ReplacementFile Second = std::move(First);
  EXPECT_FALSE(First.IsOpen());
  EXPECT_FALSE(First.Commit());
  EXPECT_TRUE(Second.Commit());
  EXPECT_EQ(ReadFile("target"), "moved");
}

} // namespace
