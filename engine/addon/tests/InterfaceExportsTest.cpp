// The add-on's entry dialogs run for real in the headless display, answered
// by a handler, and the queries of the engine's situation.
#include "DialogFixture.h"

#include "engine/action/MacroRecord.h"
#include "engine/addon/InterfaceExports.h"
#include "engine/addon/ObjectUtilExports.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/data/Lock.h"
#include "engine/dialogs/macro/EntryDialogs.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/EngineApp.h"
#include "engine/macro/MacroLoader.h"
#include "platform/win/CommonControls.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace interface_exports_test {
namespace {

// Gives each test a current frame whose data set has four variables, with the engine lock taken,
// so the exports can be called the way an add-on calls them. Session and Recorder come from
// DialogTest: the first answers entry dialogs, the second message boxes.
class InterfaceExportsTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    win::InitCommonControls();
    InstallEntryDialogs();
    // FilterHostMessage answers with a number, which the lambda turns into the yes or no a filter
    // returns. The id is kept because TearDown needs it to take the filter out again.
    Filter = win::AddMessageFilter([](win::MSG &M) { return FilterHostMessage(0, &M) != 0; });
    // Four variables bound every choice below: list entry 3 is the last one and a default of 9 is
    // out of range.
    Data.NumVars = 4;
    Frame.DataSet = &Data;
    CurFrame = &Frame;
    ZynUtilLockOn();
  }
  void TearDown() override {
    ResetLockAndCurZone();
    win::RemoveMessageHook(Filter);
    // Frame and Data live inside the fixture object, so the links to them are cut before it is
    // destroyed. Otherwise the global CurFrame would point at freed memory in the next test.
    Frame.DataSet = nullptr;
    CurFrame = nullptr;
    DialogTest::TearDown();
  }
  int Filter = 0;
  Frame_s Frame;
  DataSet_s Data;
};

TEST_F(InterfaceExportsTest, CancelledVariableLeavesTheDefault) {
  int16_t var1 = 0;
  // The handler has to be in place before the export is called, because the call does not return
  // until the dialog has been closed.
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Text(3708), "Var");
    d.Click(win::IDCANCEL);
  });
  EXPECT_FALSE(
      ZynUtilDialogGetVariables("Pick one", "Var", nullptr, nullptr, &var1, nullptr, nullptr));
  EXPECT_EQ(var1, 0);
}

// Null labels show as a single space. List entries count from 0 and variables from 1, so entry 2
// comes back as variable 3 and entry 0 as variable 1.
TEST_F(InterfaceExportsTest, TwoVariablesOpenTheTwoFieldDialogWithBlankLabels) {
  int16_t var1 = 0, var2 = 0;
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Text(3687), "Pick two");
    EXPECT_EQ(d.Text(3688), " ");
    EXPECT_EQ(d.Text(3689), " ");
    d.SelectEntry(3693, 2);
    d.SelectEntry(3694, 0);
    d.Click(win::IDOK);
  });
  EXPECT_TRUE(
      ZynUtilDialogGetVariables("Pick two", nullptr, nullptr, nullptr, &var1, &var2, nullptr));
  EXPECT_EQ(var1, 3);
  EXPECT_EQ(var2, 1);
}

// A third pointer alone is enough to open the three-field dialog. The choice in the middle field
// has no destination and is dropped, while entries 0 and 3 return as variables 1 and 4.
TEST_F(InterfaceExportsTest, ThirdVariableWithoutASecondWritesNothingThroughTheMissingOne) {
  int16_t var1 = 0, var3 = 0;
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Caption(), "Select Variables");
    d.SelectEntry(3703, 0);
    d.SelectEntry(3704, 1);
    d.SelectEntry(3705, 3);
    d.Click(win::IDOK);
  });
  EXPECT_TRUE(ZynUtilDialogGetVariables("Pick", "A", "B", "C", &var1, nullptr, &var3));
  EXPECT_EQ(var1, 1);
  EXPECT_EQ(var3, 4);
}

TEST_F(InterfaceExportsTest, TextAndRangeAnswersComeBackConverted) {
  char *text = nullptr;
  Session->OnModal([](win::testing::Driver &d) { d.Click(win::IDCANCEL); });
  EXPECT_FALSE(ZynUtilDialogGetSimpleText("Name", nullptr, &text));
  EXPECT_EQ(text, nullptr);

  Session->OnModal([](win::testing::Driver &d) { d.Click(win::IDCANCEL); });
  // Cancel returns false here too, yet the text now holds a copy of the default. A caller must
  // therefore free the text whatever the result was.
  EXPECT_FALSE(ZynUtilDialogGetSimpleText("Name", "plan", &text));
  EXPECT_STREQ(text, "plan"); // the default's copy is the add-on's
  ZynUtilStringDealloc(&text);

  int32_t low = -4, high = 9, skip = 1; // no maximum: any defaults
  // Only two fields are typed into; the skip field is left alone, so its default of 1 comes back.
  Session->OnModal([](win::testing::Driver &d) {
    d.Type(3678, "2");
    d.Type(3680, "7");
    d.Click(win::IDOK);
  });
  EXPECT_TRUE(ZynUtilDialogGetIndexRange(0, &low, &high, &skip));
  EXPECT_EQ(low, 2);
  EXPECT_EQ(high, 7);
  EXPECT_EQ(skip, 1);
}

TEST_F(InterfaceExportsTest, EngineSituation) {
  EXPECT_EQ(ZynUtilGetZynarisVersion(), 750102);
  GraphicsStarted = false; // as in batch mode
  EXPECT_EQ(ZynUtilInterfaceGetBaseFontSize(), 16);
  // Both start at 0 so that the 254 proves that the export wrote them.
  double v = 0, h = 0;
  ZynUtilInterfaceGetDotsPerInch(&v, &h);
  EXPECT_EQ(v, 254);
  EXPECT_EQ(h, 254);
  BatchModeFlag = true;
  EXPECT_TRUE(ZynUtilMacroIsBatchModeActive());
  BatchModeFlag = false;
  EXPECT_FALSE(ZynUtilMacroIsBatchModeActive());
}

TEST_F(InterfaceExportsTest, MacroStateAndLoadInformation) {
  MacroRecordingActive = true; // read as it is, although other exports pause it
  EXPECT_TRUE(ZynUtilMacroIsRecordingActive());
  EXPECT_TRUE(MacroRecordingActive);
  MacroRecordingActive = false;
  EXPECT_FALSE(ZynUtilMacroIsRecordingActive());

  const std::string path =
      std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/addon-functions.mcr";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadMacroFile opens it.
  std::ofstream(path) << "#!MC 750\n$!MACROFUNCTION NAME = \"Alpha\"\n$!ENDMACROFUNCTION\n";
  ASSERT_TRUE(LoadMacroFile(path.c_str(), false, false));
  // The function was defined as "Alpha", so this lookup also shows that case is ignored.
  EXPECT_TRUE(ZynUtilMacroFunctionExists("ALPHA"));
  EXPECT_FALSE(ZynUtilMacroFunctionExists("Beta"));
  FreeMacroFunctions(true);
  std::remove(path.c_str());

  EXPECT_TRUE(ZynUtilImportGetLoaderInstr(nullptr, nullptr));
  // Any non-null address serves as a marker: finding nullptr afterwards shows that the export
  // stored its answer.
  StringList_pa instructions = reinterpret_cast<StringList_pa>(&Frame); // overwritten
  EXPECT_TRUE(ZynUtilImportGetLoaderInstr(nullptr, &instructions));
  EXPECT_EQ(instructions, nullptr);
}

TEST_F(InterfaceExportsTest, MessageBoxAnswerIsTheResult) {
  Recorder->Answer({false});
  EXPECT_FALSE(ZynUtilDialogMessageBox("Go on?", MessageBox_YesNoQuestion));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Go on?"});
}

// A batch run shows no box: an add-on's message goes to the batch log (a
// dialog builder's warning about a dialog dismissed twice, for one).
TEST_F(InterfaceExportsTest, BatchRunLogsMessagesWithOnlyAnOkButton) {
  // mkstemp writes the final name over the X characters, so this must be a writable array.
  char name[] = "/tmp/zyn_msgbox_log_XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  BatchModeFlag = true;
  // The stream takes over the descriptor, so the one fclose below closes both. It must come before
  // the read, since buffered text reaches the file only then.
  BatchLogFile = fdopen(fd, "w");
  EXPECT_TRUE(ZynUtilDialogMessageBox(
      "GUI Builder API Warning: Dialog \"Options\" has already been dismissed.",
      MessageBox_Warning));
  EXPECT_TRUE(ZynUtilDialogMessageBox("Stopped.", MessageBox_Error));
  EXPECT_TRUE(ZynUtilDialogMessageBox("Done.", MessageBox_Information));
  std::fclose(BatchLogFile);
  BatchLogFile = nullptr;
  BatchModeFlag = false;
  std::ifstream in(name);
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(name);
  EXPECT_EQ(log, "Warning: GUI Builder API Warning: Dialog \"Options\" has already been "
                 "dismissed.\nErr: Stopped.\nInfo: Done.\n");
  EXPECT_TRUE(BoxTexts().empty());
}

using InterfaceExportsDeathTest = InterfaceExportsTest;

// Each statement runs in a child process, so the batch flag set there never reaches this one and
// needs no reset.
TEST_F(InterfaceExportsDeathTest, BadDefaultsEndTheProcess) {
  EXPECT_EXIT(
      {
        ResetErrorReport(); // the report goes to standard error
        BatchModeFlag = true;
        int16_t var = 9;
        ZynUtilDialogGetVariables("Pick", nullptr, nullptr, nullptr, &var, nullptr, nullptr);
      },
      ::testing::ExitedWithCode(1), "Explanation: Invalid default variable value for Var1\\.");
  // With a maximum of 5 the minimum of -6 is refused, whereas a maximum of 0 let -4 through above.
  // The values are assigned one by one because braces do not shield commas from the preprocessor:
  // a declaration such as low = -6, high = 2 would split the macro's argument.
  EXPECT_EXIT(
      {
        ResetErrorReport(); // the report goes to standard error
        BatchModeFlag = true;
        int32_t range[3];
        range[0] = -6;
        range[1] = 2;
        range[2] = 1;
        ZynUtilDialogGetIndexRange(5, &range[0], &range[1], &range[2]);
      },
      ::testing::ExitedWithCode(1), "Explanation: Invalid minimum default value\\.");
  EXPECT_EXIT(
      {
        ResetErrorReport(); // the report goes to standard error
        BatchModeFlag = true;
        ZynUtilDialogMessageBox("m", 5);
      },
      ::testing::ExitedWithCode(1), "Explanation: Invalid message box type argument\\.");
}

} // namespace
} // namespace interface_exports_test
