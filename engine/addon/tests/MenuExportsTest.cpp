// The menu, import and add-on information exports: an add-on's item at the
// end of the Tools menu of the engine's main window, loader instructions for
// the current data set, and the information an add-on registers.
#include "engine/addon/MenuExports.h"

#include "ExportStops.h"
#include "MainWindowFixture.h"
#include "TestSupport.h"
#include "engine/action/MacroRecord.h"
#include "engine/addon/AddOnRegistry.h"
#include "engine/addon/ObjectUtilExports.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataSet.h"
#include "engine/data/Lock.h"
#include "engine/frame/FrameStack.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace menu_exports_test {
namespace {

void MenuChosen() {}

// The popup whose first command is the Quick Macro Panel: "&Tools".
constexpr uint32_t QuickMacroPanelCommand = 3325;

class MenuExportsTest : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ZynUtilLockOn();
  }
  void TearDown() override {
    ZynUtilLockOff();
    MainWindowTest::TearDown();
  }

  std::string LastToolsItem() const {
    win::HMENU tools = PopupWith(QuickMacroPanelCommand);
    char text[128] = {};
    win::GetMenuString(tools, win::UINT(win::GetMenuItemCount(tools) - 1), text, sizeof text,
                       win::MF_BYPOSITION);
    return text;
  }
};

TEST_F(MenuExportsTest, AddOnItemGoesToTheEndOfToolsWithAmpersandsShownAndItsKeyMarked) {
  EXPECT_TRUE(ZynUtilMenuAddOption("Anything", "A&B", 'B', MenuChosen));
  EXPECT_EQ(LastToolsItem(), "A&&&B");
  EXPECT_TRUE(ZynUtilMenuAddOption("Tools", "Plain", 0, MenuChosen));
  EXPECT_EQ(LastToolsItem(), "Plain");
  EXPECT_TRUE(ZynUtilMenuSetSensitivity("Tools", "Plain", 0));
}

// Information is registered only while an add-on initialises; the look-up
// ignores case and hands out strings the add-on frees through the interface.
TEST_F(MenuExportsTest, RegisteredInformationIsFoundWithoutRegardToCase) {
  InitAddOnLists();
  ASSERT_TRUE(LoadAndInitAddOn(ZYN_TEST_ADDON_DIR "/libtestaddon", nullptr, LibraryType_V7X));
  ASSERT_NE(LastAddOn(), nullptr);
  AddOnBeingInitialized = true; // as while its init function runs
  ZynUtilAddOnRegisterInfo("Test Add-On", "1.2", "Someone");
  AddOnBeingInitialized = false;
  char *version = nullptr;
  char *author = nullptr;
  EXPECT_TRUE(ZynUtilAddOnGetRegisteredInfo("test ADD-ON", &version, &author));
  EXPECT_STREQ(version, "1.2");
  EXPECT_STREQ(author, "Someone");
  EXPECT_FALSE(ZynUtilAddOnGetRegisteredInfo("Other", &version, &author)); // frees the old ones
  EXPECT_EQ(version, nullptr);
  EXPECT_EQ(author, nullptr);
  char own[] = "mine"; // a place holding the add-on's own text is not freed
  version = own;
  EXPECT_FALSE(ZynUtilAddOnGetRegisteredInfo("Other", &version, &author));
  EXPECT_STREQ(own, "mine");
  FreeAddOnLists();
}

// Readers an add-on registers, and the instructions a loader leaves with
// the current data set (recorded as the read they stand for).
ZynBoolean_t Convert(char *, char *, char **) {
  return 1;
}
ZynBoolean_t Load(StringList_pa) {
  return 1;
}
void LoaderChosen() {}

class ImportExportsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetLockAndCurZone();
    FreeDataSetReaders();
    ZynUtilLockOn();
    FrameStack[++FrameStackTop] = new Frame_s;
    UpdateCurFrame();
    DataSet = AllocDataSet("t", true);
    CurFrame->DataSet = DataSet;
  }
  void TearDown() override {
    ResetMacroRecording();
    CurFrame->DataSet = nullptr;
    DeallocDataSet(&DataSet);
    ResetFrameStack();
    FreeDataSetReaders();
    ResetLockAndCurZone();
  }
  DataSet_s *DataSet = nullptr;
};

TEST_F(ImportExportsTest, ConvertersAndLoadersAreRegisteredOncePerName) {
  EXPECT_TRUE(ZynUtilImportAddConverter(Convert, "Conv", "xyz"));
  EXPECT_TRUE(ZynUtilImportAddLoader(Load, "Loader", LoaderChosen, nullptr));
  MessageRecorder recorder;
  EXPECT_FALSE(ZynUtilImportAddConverter(Convert, "LOADER", nullptr));
  EXPECT_EQ(recorder.Texts().size(), 1u);
  ASSERT_EQ(NumDataSetReaders, 2);
  const DataSetReader_t &converter = DataSetReaders[GetDataSetReaderNum("conv")];
  EXPECT_EQ(converter.ConverterFunction, Convert);
  EXPECT_STREQ(converter.FNameExtension, "xyz");
  const DataSetReader_t &loader = DataSetReaders[GetDataSetReaderNum("loader")];
  EXPECT_EQ(loader.LoaderFunction, Load);
  EXPECT_EQ(loader.LoaderSelectionCallback, LoaderChosen);
}

TEST_F(ImportExportsTest, LoaderInstructionsGoToTheDataSetAndTheRecord) {
  ASSERT_TRUE(ZynUtilImportAddLoader(Load, "Loader", LoaderChosen, nullptr));
  const std::string record = testsupport::ScratchPath("rec.mcr");
  ASSERT_TRUE(StartMacroRecording(record.c_str()));
  StringList_pa instructions = ZynUtilStringListAlloc();
  ZynUtilStringListAppendString(instructions, "a.dat");
  ZynUtilStringListAppendString(instructions, "ZONES 2");
  DataSet->RequiresSaving = true;
  EXPECT_TRUE(ZynUtilImportSetLoaderInstr("LOADER", instructions));
  EXPECT_EQ(DataSet->LoadInfo.ReaderNum, GetDataSetReaderNum("Loader"));
  ASSERT_EQ(StringListCount(DataSet->LoadInfo.Instructions), 2);
  char *second = StringListGetString(DataSet->LoadInfo.Instructions, 1);
  EXPECT_STREQ(second, "ZONES 2");
  std::free(second);
  EXPECT_FALSE(DataSet->RequiresSaving);
  // The data set holds its own copy.
  ZynUtilStringListDealloc(&instructions);
  EXPECT_EQ(StringListCount(DataSet->LoadInfo.Instructions), 2);
  ASSERT_TRUE(EndMacroRecording(false));
  const std::string text = testsupport::ReadFile(record);
  EXPECT_NE(text.find("$!READDATASET  '\"a.dat\" \"ZONES 2\"' \n  DATASETREADER = 'LOADER'\n"),
            std::string::npos)
      << text;
}

// Without a window: the checks come before any work.
class MenuExportsDeathTest : public ::testing::Test {
protected:
  void SetUp() override { ZynUtilLockOn(); }
  void TearDown() override { ZynUtilLockOff(); }
};

TEST_F(MenuExportsDeathTest, BadArgumentsEndTheProcessWithTheirExplanation) {
  const std::vector<exportstops::StopCase> cases = {
      {"mnemonic '!'", [] { ZynUtilMenuAddOption("Tools", "A", '!', MenuChosen); },
       "Invalid menu mnemonic argument."},
      {"empty label", [] { ZynUtilMenuAddOption("Tools", "", 0, MenuChosen); },
       "Invalid menu label argument."},
      {"sensitivity 2", [] { ZynUtilMenuSetSensitivity("Tools", "A", 2); },
       "Invalid boolean argument."},
      {"registration outside initialisation", [] { ZynUtilAddOnRegisterInfo("a", "b", "c"); },
       "Version registration only allowed during addon initialization."},
      {"empty instruction list",
       [] { ZynUtilImportSetLoaderInstr("Loader", ZynUtilStringListAlloc()); },
       "Invalid instruction argument."},
  };
  exportstops::ExpectStops(cases);
}

} // namespace
} // namespace menu_exports_test
