// Test fixtures with a folder of their own, Root: made under /tmp before the
// test, named after the fixture, and removed with all it holds afterwards;
// and with an engine home of their own in it.
#pragma once

#include "ChildProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

namespace testsupport {

class TempFolderTest : public ::testing::Test {
protected:
  // Root is /tmp/<Name>_ followed by six random characters.
  explicit TempFolderTest(std::string Name) : Name(std::move(Name)) {}

  void SetUp() override {
    Root = MakeTempFolder("/tmp/" + Name + "_");
    ASSERT_FALSE(Root.empty()) << "no folder for " << Name;
  }
  void TearDown() override {
    if (!Root.empty())
      std::filesystem::remove_all(Root);
  }

  std::filesystem::path Root;

private:
  std::string Name;
};

// A test that runs the built programs in Root/run with an engine home of
// its own, Home (Root/home), a copy of the one the build put together.
class EngineHomeFolderTest : public TempFolderTest {
protected:
  explicit EngineHomeFolderTest(std::string Name) : TempFolderTest(std::move(Name)) {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TempFolderTest::SetUp());
    Home = Root / "home";
    CopyEngineHome(Home.string());
    std::filesystem::create_directories(Root / "run");
  }

  // A run in Root/run on Home, without the user's add-on list; the tests'
  // add-ons log into the file Log in Root.
  ChildOptions AddOnRunOptions(const std::string &Log) const {
    return {.WorkingDirectory = (Root / "run").string(),
            .Set = {"ZYN75HOME=" + Home.string(), "ZYN_TEST_ADDON_LOG=" + (Root / Log).string()},
            .Unset = {"ZYNADDONFILE"}};
  }
  // The log of the batch runs in Root/run.
  std::string BatchLog() const { return ReadFile((Root / "run" / "batch.log").string()); }

  std::filesystem::path Home;
};

} // namespace testsupport
