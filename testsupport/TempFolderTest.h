// A test fixture with a folder of its own, Root: made under /tmp before the
// test, named after the fixture, and removed with all it holds afterwards.
#pragma once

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

} // namespace testsupport
