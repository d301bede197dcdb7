// Layout files and stylesheets: what they hold, and that reading one back
// into a fresh engine and writing it again gives the same file.
#include "engine/action/LayoutFiles.h"

#include "MessageRecorder.h"
#include "engine/action/ActionDispatch.h"
#include "engine/action/Stylesheets.h"
#include "engine/base/HeapString.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataSet.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/frame/FrameStack.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroVariables.h"
#include "engine/style/FrameTemplates.h"
#include "engine/style/SetValue.h"
#include "engine/style/StyleCore.h"
#include "engine/style/ValueRanges.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::string ReadFile(const std::string &Path) {
  std::ifstream in(Path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ErrorPart(const std::string &Report) {
  return Report.substr(0, Report.find("\n\nError occurred in $! command"));
}

class LayoutFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = testing::TempDir() + "layouts/";
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir + "d");
    SavedStart = StartDirectory;
    StartDirectory = DupString(Dir.substr(0, Dir.size() - 1).c_str());
    StartEngine();
  }
  void TearDown() override {
    StopEngine();
    std::free(StartDirectory);
    StartDirectory = SavedStart;
  }

  // A fresh engine: factory styles, the built-in reader and one frame.
  void StartEngine() {
    InitFactoryGlobalStyle();
    GlobalStyle = FactoryGlobalStyle;
    Boolean_t ok = true;
    InitFactoryFrameTemplate(&ok);
    InitConfigFrameTemplate(&ok);
    ASSERT_TRUE(ok);
    InstallMacroCommandExpander();
    InstallActionLayer();
    InstallStyleSetValue();
    InitValueRangeSpecs();
    InstallFrameCoreAccess();
    ASSERT_EQ(0, RegisterDataSetReader(ConvertAsciiDataFile, nullptr, "ZYNARIS", nullptr, nullptr,
                                       "dat"));
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
  }
  void StopEngine() {
    InstallMacroActionDispatcher({});
    ResetLayoutFiles();
    ResetStylesheets();
    ResetFrameStack();
    FreeDataSetReaders();
    ResetFrameTemplates();
    ResetStyleCore();
    ClearMacroVariables();
  }
  void RestartEngine() {
    StopEngine();
    StartEngine();
  }

  void WriteData(const std::string &Name) {
    std::ofstream(Dir + Name) << "VARIABLES = X Y P\nZONE T=\"z\" I=3, J=2, F=BLOCK\n"
                                 "0 1 2 0 1 2\n0 0 0 1 1 1\n1 2 3 2 3 4\n";
  }

  std::vector<std::string> Run(const std::string &Text, Boolean_t Expected = true) {
    MessageRecorder recorder;
    EXPECT_EQ(ExecuteMacroCommandString(Text.c_str()), Expected) << Text;
    std::vector<std::string> errors;
    for (const RecordedBox &box : recorder.Boxes)
      errors.push_back(ErrorPart(box.Text));
    return errors;
  }

  std::string Dir;
  char *SavedStart = nullptr;
};

using Errors = std::vector<std::string>;

TEST_F(LayoutFilesTest, PageOfTwoFramesReadsBackToTheSameLayout) {
  WriteData("d/x.dat");
  WriteData("y.dat");
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "d/x.dat\"'"), Errors{});
  EXPECT_EQ(Run("$!FRAMEMODE = TWOD"), Errors{});
  ASSERT_TRUE(BuildZoneStyles(CurFrame, false, true));
  EXPECT_EQ(Run("$!GLOBALCONTOUR VAR = 3"), Errors{});
  EXPECT_EQ(Run("$!FIELDLAYERS SHOWCONTOUR = YES"), Errors{});
  CurFrame->LevelValues = {1.5, 2.5, 3.5};
  CurFrame->GlobalContour.NumLevels = 3;
  EXPECT_EQ(Run("$!CREATENEWFRAME"), Errors{});
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "y.dat\"'"), Errors{});
  EXPECT_EQ(Run("$!FRAMEMODE = XY"), Errors{});
  CreateDefaultXYMaps(CurFrame);
  EXPECT_EQ(Run("$!FRAMELAYOUT XYPOS { X = 2 Y = 3 }"), Errors{});
  const std::string first = Dir + "page.lay";
  ASSERT_TRUE(SaveLayoutFile(first.c_str(), false, false, false));
  const std::string written = ReadFile(first);

  RestartEngine();
  {
    MessageRecorder recorder;
    ASSERT_TRUE(OpenLayoutFile(first.c_str(), nullptr, false)) << recorder.Texts()[0];
    EXPECT_TRUE(recorder.Boxes.empty());
  }
  ASSERT_EQ(FrameStackTop, 1);
  EXPECT_EQ(FrameStack[0]->FrameMode, Frame_TwoD);
  EXPECT_EQ(FrameStack[1]->FrameMode, Frame_XY);
  EXPECT_EQ(FrameStack[0]->LevelValues, (std::vector<double>{1.5, 2.5, 3.5}));
  EXPECT_EQ(NumMacroVariables(), 0);
  const std::string second = Dir + "again.lay";
  ASSERT_TRUE(SaveLayoutFile(second.c_str(), false, false, false));
  EXPECT_EQ(ReadFile(second), written);
}

} // namespace
