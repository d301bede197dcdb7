// READDATASET: loading files named in a macro, the checks before any file is
// opened, and the recorded command.
#include "engine/action/DataSetActions.h"

#include "ActionTestFixture.h"
#include "MessageRecorder.h"
#include "engine/action/ActionDispatch.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/HeapString.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/frame/FrameStack.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroVariables.h"
#include "engine/macro/SetValueInterface.h"
#include "engine/macro/tests/MacroTestSupport.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/ValueRanges.h"
#include "engine/templates/FrameTemplates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Copies a string list into a vector that can be compared. StringListGetString hands out a heap
// string that the caller frees, so each one is freed after copying; a null item becomes an empty
// string.
std::vector<std::string> Items(const StringList_s *List) {
  std::vector<std::string> items;
  for (int32_t i = 0; i < StringListCount(List); i++) {
    char *item = StringListGetString(List, i);
    items.push_back(item ? item : "");
    std::free(item);
  }
  return items;
}

class DataSetActionsTest : public ActionTest {
protected:
  // The steps are wrapped in ASSERT_NO_FATAL_FAILURE because a failed ASSERT inside a helper
  // leaves only that helper; without the wrapper SetUp would run on with a half-started engine.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartActions());
    InitValueRangeSpecs();
    InstallFrameCoreAccess();
    ASSERT_NO_FATAL_FAILURE(RegisterAsciiReader());
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
    MakeDir("readdataset/");
    SavedStart = StartDirectory;
    // Dir ends in a slash, which is dropped here: the recorded macros set |MFBD| to the folder
    // without it and put the slash in the names, as in "|MFBD|/a.dat".
    StartDirectory = DupString(Dir.substr(0, Dir.size() - 1).c_str());
  }
  void TearDown() override {
    ResetMacroRecording();
    StopActions();
    ClearMacroVariables();
    ResetCurDataSetLoadInstr();
    // The test's own copy is freed before the saved pointer goes back. In the other order the
    // original string would be freed and the copy lost.
    std::free(StartDirectory);
    StartDirectory = SavedStart;
  }

  // Writes a zone of two points in BLOCK order, one variable after the other: X is 1 and 2, Y is 3
  // and 4. The stream is a temporary, so the file is flushed and closed before a command reads it.
  void WriteZones(const std::string &Name, const char *Zone) {
    std::ofstream(Dir + Name) << "VARIABLES = X Y\nZONE T=\"" << Zone
                              << "\" I=2, J=1, F=BLOCK\n1 2\n3 4\n";
  }

  std::string ReadFile(const std::string &Path) {
    std::stringstream text;
    text << std::ifstream(Path).rdbuf();
    return text.str();
  }

  // Holds the engine's own start directory while a test runs with the test folder in its place.
  char *SavedStart = nullptr;
};

using Errors = std::vector<std::string>;

// The named file doesn't exist, yet the message is about the data set to append to. That order
// shows that the check runs before the file is looked for.
TEST_F(DataSetActionsTest, AppendWithoutDataSetFailsBeforeAnyFileIsOpened) {
  EXPECT_EQ(Run("$!READDATASET '\"missing.dat\"' READDATAOPTION = APPEND", false),
            Errors{"No data set exists to which the specified data set can be appended."});
  EXPECT_EQ(Run("$!READDATASET ''", false), Errors{"Invalid List Of Filenames"});
}

TEST_F(DataSetActionsTest, LoadsBothFilesAndRecordsTheirNamesUnderTheStartDirectory) {
  WriteZones("a.dat", "A");
  WriteZones("b.plt", "B");
  const std::string path = Dir + "read.mcr";
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  // The whole list is one single-quoted macro string, and each file name inside it has its own
  // double quotes.
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "a.dat\" \"" + Dir + "b.plt\"'", true), Errors{});
  ASSERT_TRUE(EndMacroRecording(false));
  ASSERT_TRUE(CurFrame->DataSet);
  EXPECT_EQ(CurFrame->DataSet->NumZones, 2);
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  // Names under the start directory are written through |MFBD|, which is set at the top and
  // removed at the end. The options are written out although the command gave none; the position
  // list is [1-2] because the files have two variables.
  EXPECT_EQ(text.str(), "#!MC 750\n"
                        "$!VarSet |MFBD| = '" +
                            Dir.substr(0, Dir.size() - 1) +
                            "'\n"
                            "$!READDATASET  '\"|MFBD|/a.dat\" \"|MFBD|/b.plt\" ' \n"
                            "  READDATAOPTION = NEW\n"
                            "  RESETSTYLE = YES\n"
                            "  VARLOADMODE = BYPOSITION\n"
                            "  VARPOSITIONLIST = [1-2]\n"
                            "$!RemoveVar |MFBD|\n");

  // The recorded macro loads the same files again.
  ResetFrameStack();
  // The reset leaves no frame behind, and the replayed command needs a current one to load into.
  ASSERT_TRUE(CreateNewFrame(nullptr, false));
  MessageRecorder recorder;
  EXPECT_TRUE(ProcessMacroFile(path.c_str(), false));
  EXPECT_TRUE(recorder.Boxes.empty());
  ASSERT_TRUE(CurFrame->DataSet);
  EXPECT_EQ(CurFrame->DataSet->NumZones, 2);
}

// Runs commands that change something, change nothing or fail, and checks which of them reach the
// recording. The data set is loaded before the recording starts, so that load is not part of it.
TEST_F(DataSetActionsTest, FieldValuesPausesAndVariablesRecordWhatChanged) {
  WriteZones("a.dat", "A");
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "a.dat\"'", true), Errors{});
  const std::string path = Dir + "values.mcr";
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  // With pauses off the $!PAUSE commands below run through, and they are recorded all the same.
  GlobalStyle.Interface.EnablePauses = false;
  EXPECT_EQ(Run("$!SETFIELDVALUE ZONE = 1 VAR = 2 INDEX = 1 FIELDVALUE = 7", true), Errors{});
  // The first command changed the value from 3 to 7. This one finds 7 already there, succeeds, and
  // adds nothing to the recording, which holds a single $!SETFIELDVALUE.
  EXPECT_EQ(Run("$!SETFIELDVALUE ZONE = 1 VAR = 2 INDEX = 1 FIELDVALUE = 7", true), Errors{});
  // A command that fails is not recorded; neither this one nor the $!DELAY below appears in the
  // expected text.
  EXPECT_EQ(Run("$!SETFIELDVALUE ZONE = 1 VAR = 2 FIELDVALUE = 7", false),
            Errors{"Missing INDEX= sub-option(s) in $!SETFIELDVALUE Command."});
  EXPECT_EQ(Run("$!PAUSE 'it\\'s done'", true), Errors{});
  EXPECT_EQ(Run("$!PAUSE ''", true), Errors{});
  EXPECT_EQ(Run("$!DELAY -1", false), Errors{"Invalid delay period"});
  EXPECT_EQ(Run("$!GETCURFRAMENAME |FNAME|", true), Errors{});
  // The spaces at both ends are trimmed before the title is stored. The inner quotes are kept and
  // are escaped in the recorded command.
  EXPECT_EQ(Run("$!SETDATASETTITLE '  say \"hi\" '", true), Errors{});
  ASSERT_TRUE(EndMacroRecording(false));
  EXPECT_STREQ(CurFrame->DataSet->Title, "say \"hi\"");
  char *value = nullptr;
  ASSERT_TRUE(GetMacroVariableValue("FNAME", &value));
  EXPECT_STREQ(value, CurFrame->Name);
  std::free(value);
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  const std::string recorded = text.str();
  // Comparing from the first command on skips the header with the folder name. Had the command not
  // been recorded, find would give npos and substr would throw, which also fails the test.
  EXPECT_EQ(recorded.substr(recorded.find("$!SETFIELDVALUE")),
            "$!SETFIELDVALUE \n  ZONE = 1\n  VAR = 2\n  INDEX = 1\n  FIELDVALUE = 7\n"
            "$!PAUSE 'it\\'s done'\n"
            "$!PAUSE ''\n"
            "$!GETCURFRAMENAME |FNAME|\n"
            "$!SETDATASETTITLE \"say \\\"hi\\\"\"\n"
            "$!RemoveVar |MFBD|\n");
}

// Writes a data set while recording and checks the file, the record and the load instructions. The
// BINARY, USEPOINTFORMAT and PRECISION values in the record were not given by the command; the
// zone list, which names the only zone, is left out.
TEST_F(DataSetActionsTest, WriteDataSetIsRecordedWithItsFileName) {
  WriteZones("a.dat", "A");
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "a.dat\"'", true), Errors{});
  const std::string path = Dir + "write.mcr";
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  EXPECT_EQ(Run("$!WRITEDATASET \"" + Dir + "out.plt\" ZONELIST = [1]", true), Errors{});
  EXPECT_EQ(Run("$!WRITEDATASET", false), Errors{"Invalid Filename"});
  ASSERT_TRUE(EndMacroRecording(false));
  EXPECT_TRUE(std::filesystem::exists(Dir + "out.plt"));
  // After the write the current load instructions name the written file and no longer a.dat.
  EXPECT_EQ(Items(CurDataSetLoadInstr), std::vector<std::string>{Dir + "out.plt"});
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  const std::string recorded = text.str();
  EXPECT_EQ(recorded.substr(recorded.find("$!WRITEDATASET")),
            "$!WRITEDATASET  \"|MFBD|/out.plt\" \n  BINARY = YES\n  USEPOINTFORMAT = NO\n"
            "  PRECISION = 12\n"
            "$!RemoveVar |MFBD|\n");
}

// Kept outside the fixture because the loader is registered as a plain function, which can't
// capture a test object. It outlives a test, so it is cleared before each run that is checked.
std::vector<std::string> LoaderCalls;

// Notes the instructions it is given and reports success. It builds no data set, so the test can
// judge only what was passed to it.
ZynBoolean_t RecordingLoader(StringList_pa Instructions) {
  for (int32_t i = 0; i < StringListCount(Instructions); i++) {
    char *item = StringListGetString(Instructions, i);
    LoaderCalls.push_back(item);
    std::free(item);
  }
  return true;
}

// Does nothing, because the tests load by macro command, and the command brings the instructions
// itself.
void NoSelection() {}

// Loads by variable name with a skip in I, then replays the record and tries two bad skips.
TEST_F(DataSetActionsTest, VarNameListLoadsByNameAndIJKSkipThinsThePoints) {
  std::ofstream(Dir + "c.dat") << "VARIABLES = X Y\nZONE I=3, J=1, F=BLOCK\n1 2 3\n4 5 6\n";
  const std::string path = Dir + "byname.mcr";
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir +
                    "c.dat\"' VARNAMELIST = '\"X\";\"Xc\" \"Y\"' IJKSKIP { I = 2 }",
                true),
            Errors{});
  ASSERT_TRUE(EndMacroRecording(false));
  ASSERT_TRUE(CurFrame->DataSet);
  EXPECT_EQ(CurFrame->DataSet->LoadInfo.VarLoadMode, VarLoadMode_ByName);
  const FieldData_s *x = GetFieldDataPtr(CurFrame->DataSet, 0, 0);
  ASSERT_TRUE(x);
  // A skip of 2 over the three points keeps the first and the third, so X holds 1 and 3 and the
  // second stored value is 3.
  EXPECT_EQ(x->Count, 2);
  EXPECT_EQ(GetFieldDataValue(x, 1), 3.0);
  const std::string recorded = ReadFile(path);
  EXPECT_EQ(recorded.substr(recorded.find("  VARLOADMODE")),
            "  VARLOADMODE = BYNAME\n"
            "  VARNAMELIST = '\"X\";\"Xc\" \"Y\"'\n"
            "  IJKSKIP\n    {\n    I = 2\n    }\n"
            "$!RemoveVar |MFBD|\n");
  EXPECT_EQ(Items(CurDataSetLoadInstr), std::vector<std::string>{Dir + "c.dat"});

  // Replayed, the recorded command loads the same points by name.
  ResetFrameStack();
  ASSERT_TRUE(CreateNewFrame(nullptr, false));
  MessageRecorder recorder;
  EXPECT_TRUE(ProcessMacroFile(path.c_str(), false));
  EXPECT_TRUE(recorder.Boxes.empty()) << recorder.Boxes[0].Text;
  ASSERT_TRUE(CurFrame->DataSet);
  EXPECT_EQ(GetFieldDataPtr(CurFrame->DataSet, 0, 0)->Count, 2);

  // A skip of 0 would never advance, so the range starts at 1. An unknown name inside the braces,
  // as in the next command, is reported like an unknown option of the command itself.
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "c.dat\"' IJKSKIP { I = 0 }", false),
            Errors{"\"I\" Value Out of Range.  Value must be within the range:  1 to 2147483645"});
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "c.dat\"' IJKSKIP { SKIP = 2 }", false),
            Errors{"Invalid option \"SKIP\"\nfor command: \"READDATASET\""});
}

// A data set reader of the loader kind gets the strings of the command as its instructions. The
// command names it in lower case and still finds it; the record uses the registered spelling,
// GRIDLOADER.
TEST_F(DataSetActionsTest, LoaderReadersLoadFromTheirInstructions) {
  ASSERT_EQ(1, RegisterDataSetReader(nullptr, RecordingLoader, "GRIDLOADER", NoSelection, nullptr,
                                     nullptr));
  LoaderCalls.clear();
  const std::string path = Dir + "loader.mcr";
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  EXPECT_EQ(Run("$!READDATASET '\"-f\" \"grid one\"' DATASETREADER = 'gridloader'", true),
            Errors{});
  ASSERT_TRUE(EndMacroRecording(false));
  EXPECT_EQ(LoaderCalls, (std::vector<std::string>{"-f", "grid one"}));
  const std::string recorded = ReadFile(path);
  // The instructions are recorded as given and not put under |MFBD|: to the engine they are the
  // loader's own words, such as "-f", and not file names.
  EXPECT_EQ(recorded.substr(recorded.find("$!READDATASET")),
            "$!READDATASET  '\"-f\" \"grid one\"' \n  DATASETREADER = 'GRIDLOADER'\n"
            "$!RemoveVar |MFBD|\n");
  // The recorded command calls the loader again with the same instructions.
  LoaderCalls.clear();
  MessageRecorder recorder;
  EXPECT_TRUE(ProcessMacroFile(path.c_str(), false));
  EXPECT_EQ(LoaderCalls, (std::vector<std::string>{"-f", "grid one"}));
}

} // namespace
