// The host's start and loop on an engine library that defines only the host
// entries (tests/entries): every message reaches the engine's filter and
// pre-translation, and the engine's exit code ends the run. In the clang
// build with the undefined-behaviour sanitizer (preset ubsan) this also
// holds the host to the entries' declared types: a call through a pointer
// of another type stops the test.
#include "hosts/zynaris/ZynHost.h"

#include "ChildProcess.h"
#include "TempFolderTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

TEST(HostEntries, EveryMessagePassesTheEnginesFilterAndPreTranslation) {
  EXPECT_EQ(host::RunEngineHost(ZYN_ENTRY_RECORDER), 3);
}

class HostExecutable : public testsupport::TempFolderTest {
protected:
  HostExecutable() : TempFolderTest("zyn_host_executable") {}
};

// The zynaris executable on the reduced library, laid out as an installed
// tree (bin/zynaris, lib/zynaris/libzyn.so): the library finds in the host
// every symbol it leaves to the program, the sanitizer runtime's among them
// in the sanitizer builds, and the run ends with the library's exit code.
TEST_F(HostExecutable, LoadsTheEngineLibraryBesideItAndEndsWithItsExitCode) {
  namespace fs = std::filesystem;
  fs::create_directories(Root / "bin");
  fs::create_directories(Root / "lib" / "zynaris");
  fs::copy_file(ZYNARIS_EXECUTABLE, Root / "bin" / "zynaris");
  fs::copy_file(ZYN_ENTRY_RECORDER, Root / "lib" / "zynaris" / "libzyn.so");
  testsupport::ChildProcess run({(Root / "bin" / "zynaris").string()},
                                {.WorkingDirectory = Root.string(),
                                 .Set = {"PLATFORM_DISPLAY=headless"},
                                 .Unset = {"DISPLAY"},
                                 .KeepOutput = true});
  EXPECT_EQ(run.WaitForExit(std::chrono::minutes(2)), std::optional<int>(3)) << run.Output();
}

} // namespace
