// File > Load DataFile(s)... and Import... on the small head data set: the
// replace-or-append warnings, the choice of the load mode, the append
// checks that send the user back to the file dialog, the reader choice,
// and the status dialog the reader drives, with its Cancel; and what the
// engine frees at its quit.
#include "EngineDialogFixture.h"

#include "engine/action/DataSetActions.h"
#include "engine/action/MacroRunActions.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataSet.h"
#include "engine/data/LoadStatus.h"
#include "engine/dialogs/files/DataLoadDialogs.h"
#include "engine/dialogs/files/WriteDataDialog.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/HelpTopics.h"
#include "engine/gui/Interrupts.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/render/PolylineClip.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/fonts/StrokeFontFile.h"
#include "engine/settings/StyleCore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace dataload_test {

constexpr unsigned LoadItem = 3157, ImportItem = 3163;

class DataLoadDialogsTest : public EngineDialogTest {
protected:
  void TearDown() override {
    for (int32_t number : {96, 98, 99, 102})
      DlgDrop(MakeControlId(static_cast<uint32_t>(number), 0, 0));
    ResetDataLoadDialogs();
    ResetWriteDataDialog();
    EngineDialogTest::TearDown();
  }

  void Run(const std::string &Text) { RunMacroText("#!MC 750\n" + Text); }

  static win::testing::Driver Dialog(uint32_t Number) {
    return win::testing::Driver(DlgIdToWindow(MakeControlId(Number, 0, 0)));
  }

  // The next file dialog gets File typed and OK.
  void ChooseFile(const std::string &File) {
    Session->OnModal([File](win::testing::Driver &d) {
      EXPECT_EQ(d.Caption(), "Load DataFile");
      d.Type(win::IDC_FILE_NAME, File);
      d.Click(win::IDOK);
    });
  }

  void CancelFileDialog() {
    Session->OnModal([](win::testing::Driver &d) { d.Click(win::IDCANCEL); });
  }
};

// The frame's data set decides the question: none asks nothing and loads a
// new data set with reset style whatever was answered last; one frame asks
// 98 (a remembered replace shown as replace with reset style), two frames
// 99 with its four choices.
TEST_F(DataLoadDialogsTest, TheFramesSharingTheDataSetDecideTheQuestion) {
  struct Case {
    const char *Setup;
    uint32_t Dialog; // 0: none
    std::vector<std::string> Choices;
    int Checked;
  };
  const Case cases[] = {
      {"$!CREATENEWFRAME\n", 0, {}, 0},
      {"",
       98,
       {"&Replace Dataset and reset plot style", "R&eplace Dataset and retain plot style",
        "&Add to current Dataset"},
       2989},
      {"$!CREATENEWFRAME\n$!ATTACHDATASET\n",
       99,
       {"&Create a new Dataset and reset the current plot style",
        "C&reate a new Dataset and retain the current plot style", "&Add to the current Dataset",
        "Com&pletely replace the current Dataset with the new Dataset"},
       3000},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Setup);
    Run(c.Setup);
    ReadDataOption = ReadDataOption_ReplaceData;
    ResetStyle = false;
    if (c.Dialog == 0)
      ChooseFile("heads.dat");
    ChooseMenuCommand(LoadItem);
    if (c.Dialog == 0) {
      EXPECT_FALSE(DlgExists(MakeControlId(98, 0, 0)));
      EXPECT_FALSE(DlgExists(MakeControlId(99, 0, 0)));
      ASSERT_TRUE(CurFrame->DataSet);
      EXPECT_EQ(ReadDataOption, ReadDataOption_NewData);
      EXPECT_TRUE(ResetStyle);
      continue;
    }
    ASSERT_TRUE(DlgIsUp(MakeControlId(c.Dialog, 0, 0)));
    win::testing::Driver d = Dialog(c.Dialog);
    EXPECT_EQ(d.Caption(), "Load DataFile Warning");
    const int first = c.Dialog == 98 ? 2989 : 2997;
    for (size_t i = 0; i < c.Choices.size(); i++) {
      const int id = first + static_cast<int>(i);
      EXPECT_EQ(d.Text(id), c.Choices[i]);
      EXPECT_EQ(d.Checked(id), id == c.Checked) << id;
    }
    d.Screenshot(c.Dialog == 98 ? "load-warning-98" : "load-warning-99");
    DataSet_s *before = CurFrame->DataSet;
    d.Click(win::IDCANCEL);
    EXPECT_FALSE(DlgExists(MakeControlId(c.Dialog, 0, 0)));
    EXPECT_EQ(CurFrame->DataSet, before);
  }
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

// A fresh load of a file with one variable goes by position and is
// recorded so.
TEST_F(DataLoadDialogsTest, AFileOfOneVariableLoadsByPosition) {
  WriteText(Root / "one.dat", "VARIABLES = \"P\"\nZONE I=3\n1\n2\n3\n");
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  ChooseMenuCommand(LoadItem);
  ChooseFile("one.dat");
  Dialog(98).Click(win::IDOK);
  ASSERT_TRUE(EndMacroRecording(false));
  ASSERT_TRUE(CurFrame->DataSet);
  EXPECT_EQ(CurFrame->DataSet->LoadInfo.VarLoadMode, VarLoadMode_ByPosition);
  const std::string record = RecordedText();
  EXPECT_NE(record.find("$!READDATASET"), std::string::npos) << record;
  EXPECT_NE(record.find("VARLOADMODE = BYPOSITION"), std::string::npos) << record;
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

// Appending by position a file with fewer variables and nothing else to
// read stops with the warning, and the file dialog comes back.
TEST_F(DataLoadDialogsTest, AppendingAShortFileByPositionReturnsToTheFileDialog) {
  Run("$!READDATASET '\"heads.dat\"' VARLOADMODE = BYPOSITION\n");
  WriteText(Root / "short.dat", "VARIABLES = \"X\" \"Y\"\nZONE I=2, F=POINT\n0 0\n1 1\n");
  DataSet_s *before = CurFrame->DataSet;
  const int16_t zones = before->NumZones;
  ChooseMenuCommand(LoadItem);
  win::testing::Driver d = Dialog(98);
  d.Click(2991);
  EXPECT_EQ(ReadDataOption, ReadDataOption_AppendData);
  ChooseFile("short.dat");
  CancelFileDialog(); // the file dialog came back
  d.Click(win::IDOK);
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{
                "One or more files that are being appended \"By Position\" do not have as many "
                "variables as the current DataSet.  Appending data requires that new data have at "
                "least as many variables as the data currently in Zynaris."}));
  EXPECT_EQ(CurFrame->DataSet, before);
  EXPECT_EQ(CurFrame->DataSet->NumZones, zones);
  EXPECT_EQ(PendingDataLoad.LoadInfo.FileList, nullptr);
}

ZynBoolean_t NoConversion(char *, char *, char **) {
  return false;
}

// Import lists the readers besides the built-in one; OK needs a pick, and
// a converter picked goes on as Load DataFile(s) does, with its number.
TEST_F(DataLoadDialogsTest, ImportNeedsAReaderAndGoesOnWithThePickedOne) {
  ASSERT_EQ(RegisterDataSetReader(NoConversion, nullptr, "Lines", nullptr, nullptr, "lin"), 1);
  ChooseMenuCommand(ImportItem);
  ASSERT_TRUE(DlgIsUp(MakeControlId(96, 0, 0)));
  win::testing::Driver d = Dialog(96);
  EXPECT_EQ(d.Caption(), "Select Import Format");
  EXPECT_EQ(d.Entries(2964), (std::vector<std::string>{"Lines"}));
  d.Screenshot("import-96");
  d.Click(win::IDOK);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"No Dataset Reader is selected"}));
  EXPECT_TRUE(DlgIsUp(MakeControlId(96, 0, 0)));
  d.SelectEntry(2964, 0);
  d.Click(win::IDOK);
  EXPECT_FALSE(DlgExists(MakeControlId(96, 0, 0)));
  EXPECT_EQ(CurReaderNum, 1);
  EXPECT_TRUE(DlgIsUp(MakeControlId(98, 0, 0)));
}

// The status dialog is up while the reader reads, when the interface asks
// for it; its Cancel ends the read, the frame keeps its data set, and the
// dialog and its interrupt button are gone afterwards.
TEST_F(DataLoadDialogsTest, TheStatusDialogFollowsTheReadAndItsCancelStopsIt) {
  std::string big = "VARIABLES = \"X\" \"Y\" \"H\"\nZONE I=3000, J=1, F=POINT\n";
  for (int i = 0; i < 3000; i++)
    big += std::to_string(i) + " 0 1\n";
  WriteText(Root / "big.dat", big);
  struct Case {
    bool ShowWait;
    bool Cancel;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "show " << c.ShowWait << " cancel " << c.Cancel);
    GlobalStyle.Interface.ShowWaitDialogs = c.ShowWait;
    int launches = 0;
    std::vector<std::string> seen;
    LoadStatusServices_s real = InstallLoadStatusServices({});
    LoadStatusServices_s spy = real;
    spy.Launch = [&](Boolean_t *Flag) {
      const Boolean_t up = real.Launch(Flag);
      launches += up ? 1 : 0;
      return up;
    };
    spy.SetIndex = [&](int64_t Count) {
      real.SetIndex(Count);
      win::testing::Driver d = Dialog(102);
      seen = {d.Text(3024), d.Text(3026), d.Text(3030), d.Text(3036)};
      if (!c.Cancel)
        d.Screenshot("load-status-102");
      if (c.Cancel)
        win::PostMessage(d.Item(win::IDCANCEL), win::WM_LBUTTONDOWN, win::MK_LBUTTON, 0);
    };
    InstallLoadStatusServices(spy);
    DataSet_s *before = CurFrame->DataSet;
    ChooseMenuCommand(LoadItem);
    ChooseFile("big.dat");
    if (c.Cancel)
      CancelFileDialog(); // a stopped read is a failed load
    Dialog(98).Click(win::IDOK);
    InstallLoadStatusServices(real);
    EXPECT_EQ(launches, c.ShowWait ? 1 : 0);
    EXPECT_FALSE(DlgExists(MakeControlId(102, 0, 0)));
    EXPECT_EQ(InterruptButtonCount(), 0);
    if (c.ShowWait) {
      ASSERT_EQ(seen.size(), 4u);
      EXPECT_NE(seen[0].find("big.dat"), std::string::npos) << seen[0];
      EXPECT_EQ(seen[1], "1");
      EXPECT_EQ(seen[2], "2501");
      EXPECT_EQ(seen[3], "3000");
    }
    if (c.Cancel)
      EXPECT_EQ(CurFrame->DataSet, before);
    else
      EXPECT_EQ(CurFrame->DataSet->Zones[0].IMax, 3000);
    EXPECT_EQ(PendingDataLoad.LoadInfo.FileList, nullptr);
  }
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

// The file dialog offers the files of the last load by their full names,
// so that a name a macro gave relative to the start folder, in another
// case than the file's, is found again.
TEST_F(DataLoadDialogsTest, TheLastFilesAreOfferedByTheirFullNames) {
  std::filesystem::create_directory(Root / "sub");
  WriteText(Root / "sub" / "TWO.DAT", "VARIABLES = \"X\" \"Y\"\nZONE I=2, F=POINT\n0 0\n1 1\n");
  Run("$!READDATASET '\"sub/two.dat\"'\n");
  const std::string full = (Root / "sub" / "two.dat").string();
  ChooseMenuCommand(LoadItem);
  Session->OnModal([full](win::testing::Driver &d) {
    EXPECT_EQ(d.Text(win::IDC_FILE_NAME), full);
    d.Click(win::IDOK);
  });
  Dialog(98).Click(win::IDOK);
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
  ASSERT_TRUE(CurFrame->DataSet);
  EXPECT_EQ(CurFrame->DataSet->NumVars, 2);
}

// The conversion of an ASCII file runs under the Please Wait message, which
// is gone once the load is done.
TEST_F(DataLoadDialogsTest, TheAsciiConversionShowsPleaseWait) {
  std::vector<std::string> shown;
  LoadStatusServices_s real = InstallLoadStatusServices({});
  LoadStatusServices_s spy = real;
  spy.PleaseWait = [&](const char *Text) {
    real.PleaseWait(Text);
    if (DlgIsUp(MakeControlId(111, 0, 0)))
      shown.push_back(PleaseWaitText());
  };
  InstallLoadStatusServices(spy);
  ChooseMenuCommand(LoadItem);
  ChooseFile("heads.dat");
  Dialog(98).Click(win::IDOK);
  InstallLoadStatusServices(real);
  EXPECT_EQ(shown, (std::vector<std::string>{"Attempting to convert ASCII datafile to binary"}));
  EXPECT_FALSE(DlgExists(MakeControlId(111, 0, 0)));
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

// The built-in reader lets the user replace a list of data files (a layout
// opened with other data) through the several-files dialog.
TEST_F(DataLoadDialogsTest, TheBuiltInReaderReplacesAFileList) {
  WriteText(Root / "other.dat", "VARIABLES = \"X\"\nZONE I=1\n1\n");
  StringList_pa names = StringListFromNLString("heads.dat");
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Caption(), "Select Replacement DataFiles");
    EXPECT_EQ(d.Entries(109), (std::vector<std::string>{"heads.dat"}));
    win::SendMessage(d.Item(109), win::LB_SETCURSEL, 0, 0);
    d.Click(111); // Remove
    d.Type(win::IDC_FILE_NAME, "other.dat");
    d.Click(110);
    d.Click(win::IDOK);
  });
  ASSERT_NE(DataSetReaders[0].InstructionOverride, nullptr);
  EXPECT_TRUE(DataSetReaders[0].InstructionOverride(names));
  ASSERT_EQ(StringListCount(names), 1);
  EXPECT_EQ(std::filesystem::path(names->Items[0]).filename(), "other.dat");
  Session->OnModal([](win::testing::Driver &d) { d.Click(win::IDCANCEL); });
  EXPECT_FALSE(DataSetReaders[0].InstructionOverride(names));
  EXPECT_EQ(StringListCount(names), 1);
  StringListDealloc(&names);
}

// An engine that read a data file and wrote it frees at its quit what its
// start set up for the run; the host unloads the library right after, and
// nothing could free it then.
TEST_F(DataLoadDialogsTest, TheQuitFreesWhatTheStartSetUp) {
  Run("$!READDATASET '\"heads.dat\"'\n$!WRITEDATASET \"out.plt\"\n");
  ASSERT_TRUE(std::filesystem::exists(Root / "out.plt"));
  ASSERT_NE(FactoryFrameTemplate, nullptr);
  EngineMopUp();
  EXPECT_EQ(FactoryFrameTemplate, nullptr);
  EXPECT_EQ(ConfigFrameTemplate, nullptr);
  EXPECT_EQ(StrokeFontFileTables.StrokeDX, nullptr);
  EXPECT_EQ(PolylineScratch.X, nullptr);
  EXPECT_EQ(NumDataSetReaders, 0);
  EXPECT_EQ(CurDataSetLoadInstr, nullptr);
  EXPECT_EQ(RememberedMacroPath, nullptr);
  EXPECT_EQ(StartDirectory, nullptr);
  EXPECT_EQ(EngineHomeDirectory, nullptr);
  EXPECT_EQ(GlobalStyle.TempDirectory, nullptr);
}

} // namespace dataload_test
