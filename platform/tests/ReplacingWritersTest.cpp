// The platform's own writers of files that may already exist (pictures,
// settings, print files): a device that fills up half way leaves the old
// file byte for byte and nothing beside it.
#include "platform/gdi/Png.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"
#include "platform/print/Print.h"
#include "platform/profile/Profile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

struct Case {
  const char *Name;
  std::function<bool(const std::string &)> Write;
};

std::vector<Case> Writers() {
  return {
      {"picture",
       [](const std::string &Path) {
         std::string Error;
         return gdi::SavePng(gdi::Surface(64, 64, gdi::RGB(1, 2, 3)), Path, &Error);
       }},
      {"settings",
       [](const std::string &Path) {
         profile::SetApplicationProfile(Path);
         bool Written = profile::WriteProfileString("Section", "Key", std::string(9000, 'v'));
         profile::SetApplicationProfile("");
         return Written;
       }},
      {"print file",
       [](const std::string &Path) {
         print::HDC Dc = print::CreateDC("winspool", "File Printer", "FILE:", nullptr);
         print::DOCINFO Info;
         Info.lpszDocName = "job";
         Info.lpszOutput = Path.c_str();
         bool Printed = print::StartDoc(Dc, &Info) > 0 && print::StartPage(Dc) > 0 &&
                        gdi::TextOut(Dc, 100, 100, "page", 4) && print::EndPage(Dc) > 0 &&
                        print::EndDoc(Dc) > 0;
         gdi::DeleteDC(Dc);
         return Printed;
       }},
  };
}

TEST(ReplacingWriters, AFullDeviceLeavesTheOldFile) {
  const std::string Old = "[Old]\nkept=1\n";
  for (const Case &C : Writers()) {
    SCOPED_TRACE(C.Name);
    const std::string Path = WriteFile("out/FILE", Old);
    os::FailReplacementWritesAfter(40);
    EXPECT_FALSE(C.Write(Path));
    os::FailReplacementWritesAfter(-1);
    EXPECT_EQ(ReadFile(Path), Old);
    EXPECT_EQ(os::ListDirectory("out"), std::vector<std::string>{"FILE"});
    EXPECT_TRUE(C.Write(Path)) << "the same write succeeds without the failure";
  }
}

// A print file's name that differs only in letter case from a file there
// makes the name given; the other file stays as it was.
TEST(ReplacingWriters, APrintFileIsTheNameGiven) {
  const std::string Old = "[Old]\nkept=1\n";
  for (const Case &C : Writers()) {
    if (std::string(C.Name) != "print file")
      continue;
    const std::string Other = WriteFile("out/FILE", Old);
    EXPECT_TRUE(C.Write("out/file"));
    EXPECT_EQ(ReadFile(Other), Old);
    EXPECT_EQ(os::ListDirectory("out"), (std::vector<std::string>{"FILE", "file"}));
  }
}

} // namespace
