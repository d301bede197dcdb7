// The set-up the action tests share: an engine with factory styles and frame
// templates, the macro expander and the action layer, an optional ASCII data
// reader and scratch folder, and macro commands run with the error parts of
// their reports collected.
#pragma once

#include "MessageRecorder.h"
#include "engine/action/ActionDispatch.h"
#include "engine/base/HeapString.h"
#include "engine/data/DataLoad.h"
#include "engine/frame/FrameStack.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/SetValueInterface.h"
#include "engine/macro/tests/MacroTestSupport.h"
#include "engine/settings/StyleCore.h"
#include "engine/templates/FrameTemplates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

// Type, direction and both positions of each streamtrace, for comparing
// lists.
inline std::vector<std::vector<double>> StreamFields(const std::vector<StreamtracePosition> &List) {
  std::vector<std::vector<double>> out;
  for (const StreamtracePosition &p : List)
    out.push_back({double(p.Type), double(p.Direction), p.X, p.Y, p.Z, p.X2, p.Y2, p.Z2});
  return out;
}

class ActionTest : public ::testing::Test {
protected:
  using Errors = std::vector<std::string>;

  // Factory global style and frame templates, the macro expander and the
  // action layer. Call through ASSERT_NO_FATAL_FAILURE.
  void StartActions() {
    InitFactoryGlobalStyle();
    Boolean_t ok = true;
    InitFactoryFrameTemplate(&ok);
    InitConfigFrameTemplate(&ok);
    ASSERT_TRUE(ok);
    InstallMacroCommandExpander();
    InstallActionLayer();
  }

  // Registers the ASCII data reader for ".dat" files; StopActions frees it.
  void RegisterAsciiReader() {
    ASSERT_EQ(0, RegisterDataSetReader(ConvertAsciiDataFile, nullptr, "ZYNARIS", nullptr, nullptr,
                                       "dat"));
    AsciiReaderRegistered = true;
  }

  // Uninstalls the dispatcher and frees the frames, the reader, the frame
  // templates and the style.
  void StopActions() {
    InstallMacroActionDispatcher({});
    ResetFrameStack();
    if (AsciiReaderRegistered)
      FreeDataSetReaders();
    AsciiReaderRegistered = false;
    ResetFrameTemplates();
    ResetStyleCore();
  }

  // Dir becomes Folder (ending in '/') under the test's temporary directory.
  void MakeDir(const std::string &Folder) {
    Dir = testing::TempDir() + Folder;
    std::filesystem::create_directories(Dir);
  }

  // Runs one command or a macro file, expecting the result Expected; the
  // error parts of the reports it raised.
  static Errors Run(const std::string &Text, Boolean_t Expected = true) {
    MessageRecorder recorder;
    EXPECT_EQ(ExecuteMacroCommandString(Text.c_str()), Expected) << Text;
    return macrotest::ReportedErrors(recorder);
  }
  static Errors RunFile(const std::string &Path, Boolean_t Expected) {
    MessageRecorder recorder;
    EXPECT_EQ(ProcessMacroFile(Path.c_str(), false), Expected) << Path;
    return macrotest::ReportedErrors(recorder);
  }

  std::string Dir;

private:
  bool AsciiReaderRegistered = false;
};

// Files the engine writes and reads back: Folder under the test's temporary
// directory, emptied, is also the start directory, and the engine the
// subclass starts can be restarted between writing and reading.
class ActionFilesTest : public ActionTest {
protected:
  explicit ActionFilesTest(std::string Folder) : Folder(std::move(Folder)) {}

  void SetUp() override {
    std::filesystem::remove_all(testing::TempDir() + Folder);
    MakeDir(Folder);
    SavedStart = StartDirectory;
    StartDirectory = DupString(Dir.substr(0, Dir.size() - 1).c_str());
    ASSERT_NO_FATAL_FAILURE(StartEngine());
  }
  void TearDown() override {
    StopEngine();
    std::free(StartDirectory);
    StartDirectory = SavedStart;
  }

  virtual void StartEngine() = 0;
  virtual void StopEngine() = 0;
  void RestartEngine() {
    StopEngine();
    StartEngine();
  }

  // A data file of one 3 by 2 zone with variables X, Y and P.
  void WriteData(const std::string &Name) {
    std::ofstream(Dir + Name) << "VARIABLES = X Y P\nZONE T=\"z\" I=3, J=2, F=BLOCK\n"
                                 "0 1 2 0 1 2\n0 0 0 1 1 1\n1 2 3 2 3 4\n";
  }

private:
  std::string Folder;
  char *SavedStart = nullptr;
};
