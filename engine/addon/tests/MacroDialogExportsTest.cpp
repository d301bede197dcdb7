// The macro, dialog and interface exports on a started engine: their
// checks, names trimmed and cut before the action sees them, the progress
// dialog's Cancel that holds until the next launch, the base path, file
// dialog titles of any length, and macro text run as a command.
#include "engine/addon/MacroDialogExports.h"

#include "StartedEngineFixture.h"
#include "engine/base/HeapString.h"
#include "engine/base/PercentDone.h"
#include "engine/data/DataSet.h"
#include "engine/frame/FrameStack.h"
#include "engine/gui/Interrupts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace macro_dialog_exports_test {
namespace {

constexpr const char *TwoDZone = "$!CREATERECTANGULARZONE IMAX=3 JMAX=3 KMAX=1\n"
                                 "$!FRAMEMODE = TWOD\n";

using MacroDialogExportsTest = StartedEngineTest;
using MacroDialogExportsDeathTest = StartedEngineTest;

TEST_F(MacroDialogExportsDeathTest, BadArgumentsEndTheProcessWithTheirCheck) {
  StartOn(TwoDZone);
  static char chosenBefore[] = "old";
  ExpectEachStops({
      {"file name not cleared",
       [] {
         char *name = chosenBefore;
         ZynUtilDialogGetFileName(0, &name, "Data", nullptr, nullptr);
       },
       "Explanation: *FileName must be initialized to NULL"},
      {"several files for one",
       [] {
         char *name = nullptr;
         ZynUtilDialogGetFileName(1, &name, "Data", nullptr, nullptr);
       },
       "Explanation: Invalid selection file option argument."},
      {"one file for several",
       [] {
         StringList_pa names = nullptr;
         ZynUtilDialogGetFileNames(0, &names, "Data", nullptr, nullptr);
       },
       "Explanation: Invalid selection file option argument."},
      {"101 percent", [] { ZynUtilDialogCheckPercentDone(101); },
       "Explanation: Invalid percentage argument."},
      {"dialog 6", [] { ZynUtilDialogLaunch(6); },
       "Explanation: Invalid dialog to launch argument."},
      {"empty error message", [] { ZynUtilDialogErrMsg(""); },
       "Explanation: Invalid error message argument."},
      {"empty macro file name", [] { ZynUtilMacroRunFile(""); },
       "Explanation: Invalid file name argument."},
      {"empty system command", [] { ZynUtilSystem("", 1); },
       "Explanation: Invalid command argument."},
      {"variable 3 of 2", [] { ZynUtilVarRename(3, "T"); },
       "Explanation: Invalid variable number argument."},
      {"add-on type 3", [] { ZynUtilAddOnLoad("lib", nullptr, 3); },
       "Explanation: Invalid add-on type argument."},
      {"empty label", [] { ZynUtilDialogLaunchPercentDone("", 1); },
       "Explanation: Invalid label argument."},
  });
}

// Names are trimmed and cut to 64 characters; the add-on's text stays as
// it was.
TEST_F(MacroDialogExportsTest, NamesAreTrimmedAndCutBeforeTheRename) {
  StartOn(TwoDZone);
  const std::string given = "  " + std::string(60, 'a') + std::string(38, 'b') + "  ";
  ASSERT_EQ(given.size(), 102u);
  EXPECT_TRUE(ZynUtilVarRename(1, given.c_str()));
  UniqueHeapString name(GetVarName(CurFrame->DataSet, 0));
  EXPECT_EQ(std::string(name.get()), std::string(60, 'a') + "bbbb");
  EXPECT_EQ(given.size(), 102u);
  EXPECT_TRUE(ZynUtilZoneRename(1, " Inlet "));
  EXPECT_STREQ(GetZoneName(CurFrame->DataSet, 0), "Inlet");
  EXPECT_TRUE(ZynUtilDataSetSetTitle("\tRun 1 "));
  EXPECT_STREQ(CurFrame->DataSet->Title, "Run 1");
}

// Cancel holds until the next launch; the engine's interrupt is another
// flag and does not stop the add-on's loop.
TEST_F(MacroDialogExportsTest, CancelHoldsUntilTheNextLaunch) {
  StartOn("");
  ResetPercentDone();
  PercentDoneStandInRecord().CancelAtPoll = 3;
  ZynUtilDialogLaunchPercentDone("Working", 1);
  EXPECT_TRUE(ZynUtilDialogCheckPercentDone(10));
  ZynUtilInterrupt();
  EXPECT_TRUE(InterruptFlag);
  EXPECT_FALSE(ZynUtilDialogCheckPercentDone(20)); // the third poll presses Cancel
  EXPECT_FALSE(ZynUtilDialogCheckPercentDone(30));
  EXPECT_FALSE(ZynUtilDialogCheckPercentDone(40));
  ZynUtilDialogDropPercentDone();
  PercentDoneStandInRecord().CancelAtPoll = 0;
  ZynUtilDialogLaunchPercentDone("Again", 0);
  EXPECT_TRUE(ZynUtilDialogCheckPercentDone(50));
  ZynUtilDialogDropPercentDone();
  const PercentDoneRecord_s &record = PercentDoneStandInRecord();
  EXPECT_EQ(record.Launches, 2);
  EXPECT_EQ(record.Drops, 2);
  // Without the scale the percentage is not shown.
  EXPECT_EQ(record.Percents, (std::vector<int32_t>{10, 20, 30, 40}));
  InterruptFlag = false;
  ResetPercentDone();
}

using MacroDialogExportsStdinTest = StartedEngineTest;

// Without a file name the macro comes from standard input (in a child, whose
// standard input is the macro file).
TEST_F(MacroDialogExportsStdinTest, MacroFileNullReadsStandardInput) {
  StartOn("");
  std::ofstream(Root / "piped.mcr") << "#!MC 750\n$!CREATENEWFRAME\n$!CREATENEWFRAME\n";
  const std::string piped = (Root / "piped.mcr").string();
  EXPECT_EXIT(
      {
        if (!std::freopen(piped.c_str(), "r", stdin))
          std::_Exit(3);
        const bool ran = ZynUtilMacroRunFile(nullptr);
        std::_Exit(ran && FrameStackTop == 2 ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(MacroDialogExportsTest, BasePathIsTheDirectoryWithOneSeparator) {
  StartOn("");
  char *path = ZynUtilGetBasePath("/data/run1.plt");
  EXPECT_STREQ(path, "/data/");
  ZynUtilStringDealloc(&path);
  path = ZynUtilGetBasePath(nullptr);
  EXPECT_EQ(std::string(path), std::filesystem::current_path().string() + "/");
  ZynUtilStringDealloc(&path);
}

// A long file type stays whole in the title and the filter's label.
TEST(FileDialogTexts, LongTypeNamesStayWhole) {
  const std::string type(300, 't');
  EXPECT_EQ(FileDialogTitle(true, "Layout"), "Write Layout File");
  EXPECT_EQ(FileDialogTitle(false, type.c_str()), "Read " + type + " File");
  EXPECT_EQ(FileDialogFilterLabel(type.c_str()), type + " Files");
}

TEST_F(MacroDialogExportsTest, CommandTextRunsAndSketchFramesRefuseDataDialogs) {
  StartOn(TwoDZone);
  EXPECT_TRUE(ZynUtilMacroExecuteCommand("$!FRAMEMODE = SKETCH"));
  EXPECT_EQ(CurFrame->FrameMode, Frame_Sketch);
  EXPECT_FALSE(ZynUtilDialogLaunch(3));
  EXPECT_EQ(Errors(), std::vector<std::string>{
                          "Cannot launch plot attributes dialog when current frame is a sketch "
                          "frame"});
  // Mouse modes without a sidebar button are ignored.
  ZynUtilSidebarSetSensitivity(0, 0);
  ZynUtilSidebarSetSensitivity(29, 1);
}

} // namespace
} // namespace macro_dialog_exports_test
