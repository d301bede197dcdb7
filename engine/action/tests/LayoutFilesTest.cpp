// Layout files and stylesheets: what they hold, and that reading one back
// into a fresh engine and writing it again gives the same file.
#include "engine/action/LayoutFiles.h"

#include "ActionTestFixture.h"
#include "MessageRecorder.h"
#include "engine/action/ActionCommandWriters.h"
#include "engine/action/ActionDispatch.h"
#include "engine/action/MacroRecord.h"
#include "engine/action/Stylesheets.h"
#include "engine/base/HeapString.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/data/DataSet.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/DataFileAnnotations.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/frame/FrameStack.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroVariables.h"
#include "engine/macro/tests/MacroTestSupport.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/SetValue.h"
#include "engine/style/ValueRanges.h"
#include "engine/templates/FrameTemplates.h"
#include "platform/os/ReplacementFile.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using macrotest::ErrorPart;
using testsupport::ReadFile;

// Most tests here save a file, restart the engine and read the file back. After the restart the
// state can come only from the file, so a second save that matches the first shows that nothing
// was lost on the way.
class LayoutFilesTest : public ActionFilesTest {
protected:
  LayoutFilesTest() : ActionFilesTest("layouts/") {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ActionFilesTest::SetUp());
    // The folder has to exist before WriteData can put a file such as d/x.dat in it. It is also
    // the "d" that the failed-save test finds in its listing.
    std::filesystem::create_directories(Dir + "d");
  }

  // A fresh engine: factory styles, the built-in reader and one frame.
  void StartEngine() override {
    ASSERT_NO_FATAL_FAILURE(StartActions());
    // GlobalStyle is global to the process, so a restart would otherwise carry over what earlier
    // commands set. Copying the factory style over it gives each start the same defaults.
    GlobalStyle = FactoryGlobalStyle;
    InstallStyleSetValue();
    InitValueRangeSpecs();
    InstallFrameCoreAccess();
    ASSERT_NO_FATAL_FAILURE(RegisterAsciiReader());
    // The frame comes last, once the styles and the reader are in place, because the commands of
    // the tests act on the current frame.
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
  }
  // Leaves nothing that a restarted engine could lean on: a recording, the current layout name or
  // a macro variable left over would let a faulty layout seem to read back correctly.
  void StopEngine() override {
    ResetMacroRecording();
    ResetLayoutFiles();
    ResetStylesheets();
    StopActions();
    ClearMacroVariables();
  }
};

using Errors = std::vector<std::string>;

// Builds a page with a contour frame and an XY frame, each with its own data set, and checks that
// saving, opening and saving again gives the same text.
TEST_F(LayoutFilesTest, PageOfTwoFramesReadsBackToTheSameLayout) {
  WriteData("d/x.dat");
  WriteData("y.dat");
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "d/x.dat\"'"), Errors{});
  EXPECT_EQ(Run("$!FRAMEMODE = TWOD"), Errors{});
  ASSERT_TRUE(BuildZoneStyles(CurFrame, false, true));
  EXPECT_EQ(Run("$!GLOBALCONTOUR VAR = 3"), Errors{});
  EXPECT_EQ(Run("$!FIELDLAYERS SHOWCONTOUR = YES"), Errors{});
  // The levels are set directly and not by command, so NumLevels has to be set to the same count,
  // 3, by hand.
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
    // The recorder catches the messages of the open alone; it is gone before the next save.
    MessageRecorder recorder;
    ASSERT_TRUE(OpenLayoutFile(first.c_str(), nullptr, false)) << recorder.Texts()[0];
    EXPECT_TRUE(recorder.Boxes.empty());
  }
  // FrameStackTop is the index of the top frame and not a count, so two frames give 1.
  ASSERT_EQ(FrameStackTop, 1);
  EXPECT_EQ(FrameStack[0]->FrameMode, Frame_TwoD);
  EXPECT_EQ(FrameStack[1]->FrameMode, Frame_XY);
  EXPECT_EQ(FrameStack[0]->LevelValues, (std::vector<double>{1.5, 2.5, 3.5}));
  // A layout defines macro variables for its folder and data files. It must remove them at its
  // end, or they would stay behind in the engine that opened it.
  EXPECT_EQ(NumMacroVariables(), 0);
  const std::string second = Dir + "again.lay";
  ASSERT_TRUE(SaveLayoutFile(second.c_str(), false, false, false));
  // The whole text is compared, so a setting that the reader ignores or the writer words
  // differently the second time shows up here.
  EXPECT_EQ(ReadFile(second), written);
}

// The lines of a file that start with Prefix.
std::vector<std::string> LinesStartingWith(const std::string &Text, const std::string &Prefix) {
  std::vector<std::string> lines;
  std::istringstream in(Text);
  // getline drops the newline but keeps trailing spaces, so the expected lines in the tests end in
  // a space where the writer leaves one.
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, Prefix.size(), Prefix) == 0)
      lines.push_back(line);
  return lines;
}

// The data is a cube of 2 by 2 by 2 points with its coordinates in X, Y and Z and a value in P.
// Axis, view and zone settings are changed so that the layout has more than defaults to carry.
TEST_F(LayoutFilesTest, ThreeDFrameReadsBackToTheSameLayout) {
  std::ofstream(Dir + "v.dat") << "VARIABLES = X Y Z P\nZONE I=2, J=2, K=2, F=BLOCK\n"
                                  "0 1 0 1 0 1 0 1\n0 0 1 1 0 0 1 1\n0 0 0 0 1 1 1 1\n"
                                  "1 2 3 4 5 6 7 8\n";
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "v.dat\"'"), Errors{});
  EXPECT_EQ(Run("$!FRAMEMODE = THREED"), Errors{});
  ASSERT_TRUE(BuildZoneStyles(CurFrame, false, true));
  EXPECT_EQ(Run("$!THREEDAXIS XVAR = 1 YVAR = 2 ZVAR = 3"), Errors{});
  EXPECT_EQ(Run("$!THREEDAXIS EDGEAUTORESET = NO"), Errors{});
  EXPECT_EQ(Run("$!GLOBALTHREED PSIANGLE = 30"), Errors{});
  EXPECT_EQ(Run("$!FIELD [1] IJKMODE { PLANES = I }"), Errors{});
  const std::string path = Dir + "solid.lay";
  ASSERT_TRUE(SaveLayoutFile(path.c_str(), false, false, false));
  const std::string written = ReadFile(path);
  // The comparison at the end can't notice something that both layouts leave out, so the view and
  // the axis edges are looked for by name.
  EXPECT_NE(written.find("$!VIEW FIT\n"), std::string::npos) << written;
  EXPECT_NE(written.find("  XEDGE = "), std::string::npos) << written;
  RestartEngine();
  {
    MessageRecorder recorder;
    ASSERT_TRUE(OpenLayoutFile(path.c_str(), nullptr, false))
        << written << (recorder.Boxes.empty() ? "" : recorder.Boxes[0].Text);
  }
  EXPECT_EQ(CurFrame->FrameMode, Frame_ThreeD);
  // Saving over the same file is fine here, since the first text is already held in written.
  ASSERT_TRUE(SaveLayoutFile(path.c_str(), false, false, false));
  EXPECT_EQ(ReadFile(path), written);
}

// Checks the same round trip for a layout saved with the second argument of SaveLayoutFile set.
// OpenLayoutFile isn't told about it and has to manage both kinds.
TEST_F(LayoutFilesTest, CompressedLayoutReadsBack) {
  WriteData("x.dat");
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "x.dat\"'"), Errors{});
  EXPECT_EQ(Run("$!FRAMEMODE = TWOD"), Errors{});
  ASSERT_TRUE(BuildZoneStyles(CurFrame, false, true));
  // The field counts variables from 0, so 2 is the third variable of x.dat; the command form of
  // the same setting would say 3.
  CurFrame->GlobalContour.Var = 2;
  CurFrame->LevelValues = {2, 3};
  CurFrame->GlobalContour.NumLevels = 2;
  const std::string path = Dir + "packed.lay";
  ASSERT_TRUE(SaveLayoutFile(path.c_str(), true, false, false));
  const std::string written = ReadFile(path);
  RestartEngine();
  MessageRecorder recorder;
  ASSERT_TRUE(OpenLayoutFile(path.c_str(), nullptr, false)) << recorder.Boxes[0].Text;
  EXPECT_EQ(CurFrame->FrameMode, Frame_TwoD);
  EXPECT_EQ(CurFrame->LevelValues, (std::vector<double>{2, 3}));
  ASSERT_TRUE(SaveLayoutFile(path.c_str(), true, false, false));
  EXPECT_EQ(ReadFile(path), written);
}

// Builds four frames over two data sets: frames 1, 3 and 4 share a.dat and frame 2 has b.dat. The
// layout must read each file once and join the other frames to it.
TEST_F(LayoutFilesTest, FramesSharingADataSetAttachToTheNearestEarlierFrame) {
  WriteData("a.dat");
  WriteData("b.dat");
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "a.dat\"'"), Errors{});
  EXPECT_EQ(Run("$!FRAMEMODE = TWOD"), Errors{});
  EXPECT_EQ(Run("$!CREATENEWFRAME"), Errors{});
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "b.dat\"'"), Errors{});
  EXPECT_EQ(Run("$!FRAMEMODE = TWOD"), Errors{});
  EXPECT_EQ(Run("$!CREATENEWFRAME"), Errors{});
  EXPECT_EQ(Run("$!ATTACHDATASET FRAME = 1"), Errors{});
  EXPECT_EQ(Run("$!FRAMEMODE = TWOD"), Errors{});
  EXPECT_EQ(Run("$!CREATENEWFRAME"), Errors{});
  EXPECT_EQ(Run("$!ATTACHDATASET FRAME = 3"), Errors{});
  EXPECT_EQ(Run("$!FRAMEMODE = TWOD"), Errors{});
  ASSERT_EQ(FrameStack[2]->DataSet, FrameStack[0]->DataSet);
  // The index counts from 0 and -1 means that no earlier frame shares the data set. For index 3
  // both 0 and 2 would match, and the nearer one, 2, is returned.
  EXPECT_EQ(FindEarlierFrameWithSameDataSet(0), -1);
  EXPECT_EQ(FindEarlierFrameWithSameDataSet(2), 0);
  EXPECT_EQ(FindEarlierFrameWithSameDataSet(3), 2);

  const std::string path = Dir + "shared.lay";
  ASSERT_TRUE(SaveLayoutFile(path.c_str(), false, false, false));
  const std::string written = ReadFile(path);
  EXPECT_EQ(
      LinesStartingWith(written, "$!READDATASET"),
      (std::vector<std::string>{"$!READDATASET  '|LFDSFN1|' ", "$!READDATASET  '|LFDSFN2|' "}));
  // Frame 3 shares with frame 1 across frame 2; frame 4 with frame 3, the
  // frame just before it, and needs no command.
  EXPECT_EQ(LinesStartingWith(written, "$!ATTACHDATASET"),
            (std::vector<std::string>{"$!ATTACHDATASET "}));
  // The command counts frames from 1, so the frame at index 0 is written as FRAME = 1.
  EXPECT_NE(written.find("$!ATTACHDATASET \n  FRAME = 1\n"), std::string::npos);
  // The stack keeps its order.
  EXPECT_EQ(std::string(FrameStack[0]->Name), "Frame 001");
  // The current frame is the one on top of the stack, and saving must not change which one that
  // is.
  EXPECT_EQ(std::string(CurFrame->Name), "Frame 004");

  RestartEngine();
  ASSERT_TRUE(OpenLayoutFile(path.c_str(), nullptr, false));
  ASSERT_EQ(FrameStackTop, 3);
  // The pointers are compared, so two equal copies of the data would not pass. Frame 2 must have
  // come back with a data set of its own.
  EXPECT_EQ(FrameStack[2]->DataSet, FrameStack[0]->DataSet);
  EXPECT_EQ(FrameStack[3]->DataSet, FrameStack[0]->DataSet);
  EXPECT_NE(FrameStack[1]->DataSet, FrameStack[0]->DataSet);
  const std::string again = Dir + "again.lay";
  ASSERT_TRUE(SaveLayoutFile(again.c_str(), false, false, false));
  EXPECT_EQ(ReadFile(again), written);
}

// Saves the same page twice, first with full names and then with the third argument of
// SaveLayoutFile set, which asks for names relative to the layout.
TEST_F(LayoutFilesTest, DataFileNamesAreRelativeToTheLayoutFolder) {
  WriteData("d/x.plt");
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "d/x.plt\"'"), Errors{});
  // Dir ends in a slash and the value of |LFBD| does not, so the last character is cut.
  const std::string folder = Dir.substr(0, Dir.size() - 1);
  const std::string path = Dir + "names.lay";
  ASSERT_TRUE(SaveLayoutFile(path.c_str(), false, false, false));
  // The folder goes into |LFBD| once and the file name is built on it, so a moved layout needs
  // just one line changed.
  EXPECT_EQ(LinesStartingWith(ReadFile(path), "$!VarSet"),
            (std::vector<std::string>{"$!VarSet |LFBD| = '" + folder + "'",
                                      "$!VarSet |LFDSFN1| = '\"|LFBD|/d/x.plt\"'"}));
  ASSERT_TRUE(SaveLayoutFile(path.c_str(), false, true, false));
  const std::string relative = ReadFile(path);
  // With relative names no folder is written at all, so |LFBD| must be neither set nor mentioned.
  EXPECT_EQ(LinesStartingWith(relative, "$!VarSet"),
            (std::vector<std::string>{"$!VarSet |LFDSFN1| = '\"d/x.plt\"'"}));
  EXPECT_EQ(relative.find("LFBD"), std::string::npos);

  // A layout with relative names opens from any current folder.
  RestartEngine();
  // The reader has to resolve d/x.plt against the folder of the layout. The process's current
  // folder is not set to it here.
  ASSERT_TRUE(OpenLayoutFile(path.c_str(), nullptr, false));
  ASSERT_NE(CurFrame->DataSet, nullptr);
  EXPECT_EQ(CurFrame->DataSet->NumZones, 1);
}

// The name of the folder contains the character that ends a macro string, so it must be escaped on
// writing and come back whole on reading. Both ways of naming data files are tried.
TEST_F(LayoutFilesTest, FolderWithAnApostropheSavesAndOpensBack) {
  std::filesystem::create_directories(Dir + "John's data");
  WriteData("John's data/x.dat");
  // Typed into a command the string is read once, so a single backslash before the apostrophe is
  // enough.
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "John\\'s data/x.dat\"'"), Errors{});
  ASSERT_NE(CurFrame->DataSet, nullptr);
  EXPECT_EQ(Run("$!FRAMEMODE = TWOD"), Errors{});
  for (Boolean_t relative : {false, true}) {
    const std::string path = Dir + "John's data/page.lay";
    ASSERT_TRUE(SaveLayoutFile(path.c_str(), false, relative, false));
    const std::string written = ReadFile(path);
    // The apostrophe keeps a backslash for each reading of the value.
    const std::vector<std::string> expected =
        relative ? std::vector<std::string>{"$!VarSet |LFDSFN1| = '\"x.dat\"'"}
                 : std::vector<std::string>{"$!VarSet |LFBD| = '" + Dir + "John\\\\\\'s data'",
                                            "$!VarSet |LFDSFN1| = '\"|LFBD|/x.dat\"'"};
    // In the file the apostrophe has three backslashes before it. The first reading turns two of
    // them into one and the escaped apostrophe into a plain one, leaving \' in |LFBD|; the second
    // reading, where the variable is used, leaves the bare apostrophe. The relative form has no
    // folder name and so nothing to escape.
    EXPECT_EQ(LinesStartingWith(written, "$!VarSet"), expected);
    RestartEngine();
    MessageRecorder recorder;
    ASSERT_TRUE(OpenLayoutFile(path.c_str(), nullptr, false))
        << written << (recorder.Boxes.empty() ? "" : recorder.Boxes[0].Text);
    // Comparing the loaded file's name shows that no backslash was left in it after both readings.
    ASSERT_NE(CurFrame->DataSet, nullptr);
    EXPECT_EQ(std::string(CurFrame->DataSet->LoadInfo.FileList->FileName),
              Dir + "John's data/x.dat");
    ASSERT_TRUE(SaveLayoutFile(path.c_str(), false, relative, false));
    EXPECT_EQ(ReadFile(path), written);
  }
  // A data file in another folder is named absolutely, its apostrophe
  // escaped the same way.
  StringList_pa files = nullptr, readers = nullptr;
  // Lists the data files of a layout without opening it. The last save in the loop used relative
  // names, so the list holds "x.dat" with its quotes and no folder.
  ASSERT_TRUE(GetLayoutDataFileLists((Dir + "John's data/page.lay").c_str(), &files, &readers));
  ASSERT_EQ(StringListCount(files), 1);
  // The list hands out a heap string, and UniqueHeapString frees it at the end of the test.
  UniqueHeapString list(StringListGetString(files, 0));
  EXPECT_EQ(std::string(list.get()), "\"x.dat\"");
  UniqueHeapString reader(StringListGetString(readers, 0));
  // The data set was read without naming a reader, and that is reported as an empty string at the
  // same index as its files.
  EXPECT_EQ(std::string(reader.get()), "");
  StringListDealloc(&files);
  StringListDealloc(&readers);
  // The scan has to set the layout's variables to resolve the names, and it must take them away
  // again.
  EXPECT_EQ(NumMacroVariables(), 0);
}

// A layout holds only the names of data files, so changes that exist in memory alone would be
// lost. The save therefore asks for a file name and writes the data set first.
TEST_F(LayoutFilesTest, ChangedDataSetIsSavedBeforeTheLayoutNamesIt) {
  WriteData("x.dat");
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "x.dat\"'"), Errors{});
  // Set by hand in place of a real change to the data; the save looks at this flag.
  CurFrame->DataSet->RequiresSaving = true;
  const std::string path = Dir + "changed.lay";
  // Cancelled: no layout.
  EXPECT_FALSE(SaveLayoutFile(path.c_str(), false, false, false));
  EXPECT_FALSE(std::filesystem::exists(path));

  std::vector<std::string> asked;
  LayoutServices_s services;
  // Name goes in with the present file as the suggestion and comes out with the answer. The
  // suggestion is noted in brackets before it is overwritten, so the check below covers both.
  services.AskDataSetFileName = [&](const char *Message, std::string *Name) {
    asked.push_back(std::string(Message) + " [" + *Name + "]");
    *Name = Dir + "saved.dat";
    return Boolean_t(true);
  };
  InstallLayoutServices(services);
  ASSERT_TRUE(SaveLayoutFile(path.c_str(), false, false, false));
  EXPECT_EQ(asked, std::vector<std::string>{"The Dataset attached to Frame 1 has changed.  Please "
                                            "enter a file name for the Dataset. [" +
                                            Dir + "x.dat]"});
  EXPECT_TRUE(std::filesystem::exists(Dir + "saved.dat"));
  // The write clears the flag; otherwise the next save would ask again about a data set that is
  // already on disk.
  EXPECT_FALSE(CurFrame->DataSet->RequiresSaving);
  // The layout must name the new file and not x.dat, which still holds the old data.
  EXPECT_NE(ReadFile(path).find("$!VarSet |LFDSFN1| = '\"|LFBD|/saved.dat\"'"), std::string::npos);
  RestartEngine();
  ASSERT_TRUE(OpenLayoutFile(path.c_str(), nullptr, false));
  ASSERT_NE(CurFrame->DataSet, nullptr);
  EXPECT_EQ(CurFrame->DataSet->NumVars, 3);
}

// Frame 1's data set changed while frame 2 is current: frame 1's data set
// is written from frame 1, under the name given for it, and a recording
// gets the pops that make the written data set the same one on replay.
// A data set given the name the layout is being saved as is asked about
// again: the layout written after it would take the file's place.
TEST_F(LayoutFilesTest, DataSetIsNotWrittenUnderTheLayoutsOwnName) {
  WriteData("x.dat");
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "x.dat\"'"), Errors{});
  CurFrame->DataSet->RequiresSaving = true;
  const std::string path = Dir + "page.lay";
  // The first answer is the layout's own path and must be turned down; the second is a usable
  // name.
  std::vector<std::string> answers = {path, Dir + "kept.plt"};
  size_t asked = 0;
  LayoutServices_s services;
  // at throws when the answers run out, so a save that kept asking would fail the test and not
  // loop forever.
  services.AskDataSetFileName = [&](const char *, std::string *Name) {
    *Name = answers.at(asked++);
    return Boolean_t(true);
  };
  InstallLayoutServices(services);
  MessageRecorder recorder;
  ASSERT_TRUE(SaveLayoutFile(path.c_str(), false, false, false));
  EXPECT_EQ(asked, 2u);
  // The refusal is reported with the path, so the user can see which name clashed.
  EXPECT_EQ(macrotest::ReportedErrors(recorder),
            Errors{"The layout is being saved as " + path +
                   ".  Please enter another file name for the Dataset."});
  // The data set takes the accepted name, and the refused one leaves no trace in its load
  // information.
  EXPECT_EQ(std::string(CurFrame->DataSet->LoadInfo.FileList->FileName), Dir + "kept.plt");
  RestartEngine();
  ASSERT_TRUE(OpenLayoutFile(path.c_str(), nullptr, false));
  EXPECT_EQ(CurFrame->DataSet->NumVars, 3);
}

// Frame 1 holds the changed data set but frame 2 is current. The save must bring frame 1 to the
// top, write from there, and put the stack back, whether the question is answered or cancelled.
TEST_F(LayoutFilesTest, ChangedDataSetOfAFrameNotCurrentIsWrittenFromItsFrame) {
  WriteData("x.dat");
  // This file has four variables and x.dat has three, so the last checks can tell which data set
  // ended up in which frame.
  std::ofstream(Dir + "y.dat") << "VARIABLES = X Y P Q\nZONE I=2, J=1, F=POINT\n0 0 1 2\n1 0 3 4\n";
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "x.dat\"'"), Errors{});
  ASSERT_TRUE(CreateNewFrame(nullptr, false));
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "y.dat\"'"), Errors{});
  Frame_s *first = FrameStack[0];
  Frame_s *second = FrameStack[1];
  ASSERT_EQ(CurFrame, second);
  first->DataSet->RequiresSaving = true;

  std::vector<std::string> asked;
  LayoutServices_s services;
  services.AskDataSetFileName = [&](const char *Message, std::string *Name) {
    asked.push_back(Message);
    *Name = Dir + "saved.plt";
    return Boolean_t(true);
  };
  InstallLayoutServices(services);
  const std::string record = Dir + "rec.mcr";
  ASSERT_TRUE(StartMacroRecording(record.c_str()));
  const std::string path = Dir + "page.lay";
  ASSERT_TRUE(SaveLayoutFile(path.c_str(), false, false, false));
  ASSERT_TRUE(EndMacroRecording(false));
  // Only the changed data set is asked about. The message counts frames from 1, so the frame at
  // index 0 is Frame 1.
  EXPECT_EQ(asked, std::vector<std::string>{"The Dataset attached to Frame 1 has changed.  Please "
                                            "enter a file name for the Dataset."});
  // The stack is as it was; each frame names its own file.
  ASSERT_EQ(FrameStack[0], first);
  // The same pointers at the same places show that the stack was turned back and not rebuilt.
  ASSERT_EQ(FrameStack[1], second);
  EXPECT_EQ(CurFrame, second);
  EXPECT_FALSE(first->DataSet->RequiresSaving);
  EXPECT_EQ(std::string(first->DataSet->LoadInfo.FileList->FileName), Dir + "saved.plt");
  // The file name of the current frame's data set must not be replaced by the one given for frame
  // 1.
  EXPECT_EQ(std::string(second->DataSet->LoadInfo.FileList->FileName), Dir + "y.dat");
  const std::string recorded = ReadFile(record);
  const size_t write = recorded.find("$!WRITEDATASET");
  ASSERT_NE(write, std::string::npos) << recorded;
  // rfind gives the last pop before the write and find the first in the whole file. When both are
  // the same place, exactly one pop comes before the write.
  EXPECT_EQ(recorded.rfind("$!FRAMECONTROL POP\n", write), recorded.find("$!FRAMECONTROL POP\n"))
      << "one pop before the write: " << recorded;
  // With two frames one pop brings the other one up, so a second is needed after the write to
  // restore the order on replay.
  EXPECT_NE(recorded.find("$!FRAMECONTROL POP\n", write), std::string::npos)
      << "one pop after the write: " << recorded;

  // Cancelled at the question: the stack is as it was, in the recording too.
  first->DataSet->RequiresSaving = true;
  // Returning false stands for the user cancelling the question.
  services.AskDataSetFileName = [](const char *, std::string *) { return Boolean_t(false); };
  InstallLayoutServices(services);
  const std::string cancelled = Dir + "cancelled.mcr";
  ASSERT_TRUE(StartMacroRecording(cancelled.c_str()));
  EXPECT_FALSE(SaveLayoutFile((Dir + "other.lay").c_str(), false, false, false));
  ASSERT_TRUE(EndMacroRecording(false));
  EXPECT_EQ(FrameStack[0], first);
  EXPECT_EQ(FrameStack[1], second);
  const std::string pops = ReadFile(cancelled);
  size_t count = 0;
  // Moving on by one character from each match is enough, since the searched text can't overlap
  // itself.
  for (size_t at = pops.find("$!FRAMECONTROL POP\n"); at != std::string::npos;
       at = pops.find("$!FRAMECONTROL POP\n", at + 1))
    count++;
  // The first pop is already recorded when the question comes, so a cancelled save must record the
  // second as well. A recording with one pop and no write would leave the wrong frame current on
  // replay.
  EXPECT_EQ(count, 2u) << pops;
  EXPECT_EQ(pops.find("$!WRITEDATASET"), std::string::npos) << pops;
  first->DataSet->RequiresSaving = false;

  RestartEngine();
  // This is the layout of the first save, as the cancelled one produced no file. Three and four
  // variables show that each frame got its own data back.
  ASSERT_TRUE(OpenLayoutFile(path.c_str(), nullptr, false));
  ASSERT_EQ(FrameStackTop, 1);
  EXPECT_EQ(FrameStack[0]->DataSet->NumVars, 3);
  EXPECT_EQ(FrameStack[1]->DataSet->NumVars, 4);
}

// A data set loaded by name has to be loaded the same way from the layout, so the variable names
// must be stored with it.
TEST_F(LayoutFilesTest, VariablesLoadedByNameKeepTheirNames) {
  WriteData("x.dat");
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "x.dat\"' VARLOADMODE = BYNAME"), Errors{});
  ASSERT_EQ(CurFrame->DataSet->LoadInfo.VarLoadMode, VarLoadMode_ByName);
  const std::string path = Dir + "names.lay";
  ASSERT_TRUE(SaveLayoutFile(path.c_str(), false, false, false));
  const std::string written = ReadFile(path);
  // The names go into a macro variable of their own, numbered like that of the data file.
  EXPECT_NE(written.find("$!VarSet |LFDSVL1| = '\"X\";\"Y\";\"P\"'\n"), std::string::npos)
      << written;
  // It must be removed in the layout too, or the count of macro variables after opening would not
  // be 0.
  EXPECT_NE(written.find("$!REMOVEVAR |LFDSVL1|\n"), std::string::npos) << written;
  RestartEngine();
  {
    MessageRecorder recorder;
    ASSERT_TRUE(OpenLayoutFile(path.c_str(), nullptr, false))
        << written << (recorder.Boxes.empty() ? "" : recorder.Boxes[0].Text);
  }
  EXPECT_EQ(CurFrame->DataSet->LoadInfo.VarLoadMode, VarLoadMode_ByName);
  EXPECT_EQ(NumMacroVariables(), 0);
  ASSERT_TRUE(SaveLayoutFile(path.c_str(), false, false, false));
  EXPECT_EQ(ReadFile(path), written);
}

// The file on disk is d/x.dat. The layout names it with backslashes and other letter case, so the
// reader has to accept both even where the file system tells cases apart.
TEST_F(LayoutFilesTest, LayoutWrittenTheWindowsWayOpens) {
  WriteData("d/x.dat");
  const std::string folder = Dir.substr(0, Dir.size() - 1);
  // The first name goes through |LFBD|; the second is relative, and the folder variable is then
  // set but not used.
  for (const std::string &files : {std::string("|LFBD|\\D\\X.DAT"), std::string("D\\x.dat")}) {
    // The layout is written by hand, since the engine's own writer uses forward slashes in its
    // names.
    std::ofstream(Dir + "win.lay") << "#!MC 750\n$!VarSet |LFBD| = '" << folder << "'\n"
                                   << "$!VarSet |LFDSFN1| = '\"" << files << "\"'\n"
                                   << "$!SETSTYLEBASE FACTORY\n### Frame Number 1 ###\n"
                                   << "$!READDATASET  '|LFDSFN1|'\n$!REMOVEVAR |LFBD|\n"
                                   << "$!REMOVEVAR |LFDSFN1|\n$!SETSTYLEBASE CONFIG\n";
    MessageRecorder recorder;
    ASSERT_TRUE(OpenLayoutFile((Dir + "win.lay").c_str(), nullptr, false))
        << files << " " << (recorder.Boxes.empty() ? "" : recorder.Boxes[0].Text);
    ASSERT_NE(CurFrame->DataSet, nullptr) << files;
    // A page that opened without finding the file would have no data set; three variables show
    // that x.dat was read.
    EXPECT_EQ(CurFrame->DataSet->NumVars, 3) << files;
  }
}

// The layout is sound but its one frame has no data, so there is nothing to list. The scan treats
// this as a failure with a message, not as an empty success.
TEST_F(LayoutFilesTest, PreScanNeedsADataFileReference) {
  const std::string path = Dir + "empty.lay";
  ASSERT_TRUE(SaveLayoutFile(path.c_str(), false, false, false));
  StringList_pa files = nullptr, readers = nullptr;
  MessageRecorder recorder;
  EXPECT_FALSE(GetLayoutDataFileLists(path.c_str(), &files, &readers));
  EXPECT_EQ(recorder.Texts(),
            std::vector<std::string>{"Layout contains no reference to field data"});
  // The lists are released even though the call failed, because it may have created them before it
  // found nothing.
  StringListDealloc(&files);
  StringListDealloc(&readers);
}

// A save must either replace the old layout completely or leave it as it was. The failure is
// caused twice: by making the writes fail partway and by denying access to the folder.
TEST_F(LayoutFilesTest, FailedSaveLeavesThePreviousLayout) {
  const std::string path = Dir + "kept.lay";
  ASSERT_TRUE(SaveLayoutFile(path.c_str(), false, false, false));
  const std::string before = ReadFile(path);
  // The extra frame makes the new layout differ from the old one. Without it a save that wrongly
  // replaced the file could still match before.
  EXPECT_EQ(Run("$!CREATENEWFRAME"), Errors{});
  os::FailReplacementWritesAfter(100);
  {
    MessageRecorder recorder;
    EXPECT_FALSE(SaveLayoutFile(path.c_str(), false, false, false));
    EXPECT_FALSE(recorder.Boxes.empty());
  }
  // A negative limit turns the forced failure off. It is global, so left on it would break later
  // saves.
  os::FailReplacementWritesAfter(-1);
  EXPECT_EQ(ReadFile(path), before);
  std::vector<std::string> entries;
  for (const auto &entry : std::filesystem::directory_iterator(Dir))
    entries.push_back(entry.path().filename().string());
  // A directory iterator gives its entries in no fixed order, so they are sorted. The list must
  // hold just the test folder and the old layout: a temporary file left by the failed save would
  // show up here.
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"d", "kept.lay"}));
  // A folder the engine may not write to: the save fails and the old file
  // stays (checked only where permissions bind the test's user).
  if (geteuid() != 0) {
    // Without write permission on the folder no new file can be created in it. The superuser is
    // not bound by permission bits, so the save would succeed there and the check is skipped.
    chmod(Dir.c_str(), 0555);
    MessageRecorder recorder;
    EXPECT_FALSE(SaveLayoutFile(path.c_str(), false, false, false));
    // Access is given back before anything else is checked, because the test folder has to be
    // writable again for cleaning up.
    chmod(Dir.c_str(), 0755);
    EXPECT_EQ(ReadFile(path), before);
  }
}

// Follows the current layout name and the LayoutIsCurrent flag through saving, clearing, opening,
// appending and failing to open.
TEST_F(LayoutFilesTest, LayoutCommandsRunFromMacros) {
  WriteData("x.dat");
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "x.dat\"'"), Errors{});
  EXPECT_EQ(Run("$!SAVELAYOUT \"" + Dir + "m.lay\""), Errors{});
  EXPECT_EQ(CurrentLayoutFileName, Dir + "m.lay");
  EXPECT_TRUE(LayoutIsCurrent);
  EXPECT_EQ(Run("$!NEWLAYOUT"), Errors{});
  EXPECT_FALSE(LayoutIsCurrent);
  // The data set must be gone here, or the check after $!OPENLAYOUT would pass without anything
  // being loaded.
  EXPECT_EQ(CurFrame->DataSet, nullptr);
  EXPECT_EQ(Run("$!OPENLAYOUT \"" + Dir + "m.lay\""), Errors{});
  EXPECT_NE(CurFrame->DataSet, nullptr);
  EXPECT_TRUE(LayoutIsCurrent);
  // Appending to a page with content adds frames and leaves the flag off.
  EXPECT_EQ(Run("$!OPENLAYOUT \"" + Dir + "m.lay\" APPEND = YES"), Errors{});
  // One frame was there and m.lay adds one, so the top index is 1. The page no longer matches
  // m.lay, which is why the flag is off.
  EXPECT_EQ(FrameStackTop, 1);
  EXPECT_FALSE(LayoutIsCurrent);
  // A layout switches to the factory style base while it is read, and the base must be back to the
  // configured one afterwards.
  EXPECT_EQ(StyleBase, StyleBase_Config);
  EXPECT_EQ(Run("$!OPENLAYOUT \"" + Dir + "missing.lay\"", false),
            Errors{"Cannot Find: " + Dir + "missing.lay"});
  // A folder is no layout: it is refused before the page is cleared.
  std::filesystem::create_directory(Dir + "folder.lay");
  EXPECT_EQ(Run("$!OPENLAYOUT \"" + Dir + "folder.lay\"", false),
            Errors{"Cannot open " + Dir + "folder.lay: Is a directory"});
  // Both frames are still there after the refused opens, and the layout name is still the last one
  // that was opened.
  EXPECT_EQ(FrameStackTop, 1);
  EXPECT_EQ(CurrentLayoutFileName, Dir + "m.lay");
}

// Each action must be recorded as one command. Opening a layout or a stylesheet runs the commands
// inside it, and none of those may appear in the recording.
TEST_F(LayoutFilesTest, LayoutAndStylesheetActionsAreRecorded) {
  const std::string macro = Dir + "rec.mcr";
  ASSERT_TRUE(StartMacroRecording(macro.c_str()));
  EXPECT_EQ(Run("$!SAVELAYOUT \"" + Dir + "r.lay\""), Errors{});
  EXPECT_EQ(Run("$!OPENLAYOUT \"" + Dir + "r.lay\" APPEND = YES"), Errors{});
  EXPECT_EQ(Run("$!WRITESTYLESHEET \"" + Dir + "r.sty\" INCLUDETEXT = NO"), Errors{});
  EXPECT_EQ(Run("$!READSTYLESHEET \"" + Dir + "r.sty\" MERGE = YES"), Errors{});
  EXPECT_EQ(Run("$!NEWLAYOUT"), Errors{});
  ASSERT_TRUE(EndMacroRecording(false));
  // Just the options that were given are written: $!SAVELAYOUT had none and gets none. File names
  // in the start directory go through |MFBD|.
  EXPECT_EQ(ReadFile(macro), "#!MC 750\n$!VarSet |MFBD| = '" + Dir.substr(0, Dir.size() - 1) +
                                 "'\n$!SAVELAYOUT  \"|MFBD|/r.lay\" \n"
                                 "$!OPENLAYOUT  \"|MFBD|/r.lay\" \n  APPEND = YES\n"
                                 "$!WRITESTYLESHEET  \"|MFBD|/r.sty\" \n  INCLUDETEXT = NO\n"
                                 "$!READSTYLESHEET  \"|MFBD|/r.sty\" \n  MERGE = YES\n"
                                 "$!NEWLAYOUT \n$!RemoveVar |MFBD|\n");
}

// The alternate list names the data files to load in place of the
// layout's own, under either keyword; the recorder writes it back.
TEST_F(LayoutFilesTest, AlternateDataListReplacesTheLayoutsFilesAndIsRecorded) {
  // The layout names x.dat. The other file has a zone called "other", so the zone name tells which
  // of the two was loaded.
  WriteData("x.dat");
  std::ofstream(Dir + "y.dat") << "VARIABLES = X Y P\nZONE T=\"other\" I=2, J=2, F=BLOCK\n"
                                  "0 1 0 1\n0 0 1 1\n5 6 7 8\n";
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "x.dat\"'"), Errors{});
  EXPECT_EQ(Run("$!SAVELAYOUT \"" + Dir + "m.lay\""), Errors{});
  const std::string macro = Dir + "rec.mcr";
  ASSERT_TRUE(StartMacroRecording(macro.c_str()));
  for (const char *keyword : {"ALTDATALOADINSTRUCTIONS", "ALTPLOTFNAMES"}) {
    // Clearing the page first means that a data set found after the open came from that open and
    // not from the pass before.
    EXPECT_EQ(Run("$!NEWLAYOUT"), Errors{});
    EXPECT_EQ(Run("$!OPENLAYOUT \"" + Dir + "m.lay\" " + keyword + " = '\"" + Dir + "y.dat\"'"),
              Errors{})
        << keyword;
    ASSERT_NE(CurFrame->DataSet, nullptr) << keyword;
    ASSERT_EQ(CurFrame->DataSet->NumZones, 1);
    EXPECT_STREQ(CurFrame->DataSet->Zones[0].Name, "other") << keyword;
  }
  ASSERT_TRUE(EndMacroRecording(false));
  // Both keywords are recorded as ALTDATALOADINSTRUCTIONS. The data file keeps its full name,
  // unlike the layout file beside it, because the list may hold instructions that aren't file
  // names.
  const std::string opened =
      "$!OPENLAYOUT  \"|MFBD|/m.lay\" \n  ALTDATALOADINSTRUCTIONS = '\"" + Dir + "y.dat\"'\n";
  EXPECT_EQ(ReadFile(macro), "#!MC 750\n$!VarSet |MFBD| = '" + Dir.substr(0, Dir.size() - 1) +
                                 "'\n$!NEWLAYOUT \n" + opened + "$!NEWLAYOUT \n" + opened +
                                 "$!RemoveVar |MFBD|\n");
}

// The option errors must be found while the command is parsed. The saved layout has a data set and
// the page is empty, so an open that went ahead in spite of the error would be seen.
TEST_F(LayoutFilesTest, BadAlternateDataListsAreRefusedBeforeThePageChanges) {
  WriteData("x.dat");
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "x.dat\"'"), Errors{});
  EXPECT_EQ(Run("$!SAVELAYOUT \"" + Dir + "m.lay\""), Errors{});
  EXPECT_EQ(Run("$!NEWLAYOUT"), Errors{});
  // The expected messages are a list because one mistake can raise two: an unclosed quote is
  // reported first by the string-list parser and then by the command. Giving the two keywords
  // together counts as giving the list twice.
  struct Case {
    std::string Options;
    Errors Expected;
  } cases[] = {
      {"ALTDATALOADINSTRUCTIONS = '\"a.dat\"' ALTPLOTFNAMES = '\"b.dat\"'",
       {"Alternate list of data load instructions already specified"}},
      {"ALTPLOTFNAMES = '\"a.dat\"' ALTPLOTFNAMES = '\"b.dat\"'",
       {"Alternate list of data load instructions already specified"}},
      {"ALTDATALOADINSTRUCTIONS = '   '", {"Invalid syntax for alternate list of plot filenames."}},
      {"ALTPLOTFNAMES = '\"a.dat'",
       {"Invalid sub-string in stringlist", "Invalid syntax for alternate list of plot filenames"}},
      {"INSTRUCTIONS = '\"a.dat\"'",
       {"Invalid option \"INSTRUCTIONS\"\nfor command: \"OPENLAYOUT\""}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Run("$!OPENLAYOUT \"" + Dir + "m.lay\" " + c.Options, false), c.Expected)
        << c.Options;
    // Index 0 with no data set is the page as $!NEWLAYOUT left it.
    EXPECT_EQ(FrameStackTop, 0) << c.Options;
    EXPECT_EQ(CurFrame->DataSet, nullptr) << c.Options;
  }
}

TEST_F(LayoutFilesTest, StylesheetOfAnXYFrameReplacesItsMapsAndRecordsOnlyTheRead) {
  // The stylesheet deletes the frame's maps before it sets its own; the
  // deletion is part of the read, not an action of its own.
  std::ofstream(Dir + "xy.dat") << "VARIABLES = X Y Z\nZONE I=2\n0 1\n1 2\n2 3\n";
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "xy.dat\"'"), Errors{});
  EXPECT_EQ(Run("$!FRAMEMODE = XY"), Errors{});
  CreateDefaultXYMaps(CurFrame);
  // Three variables give two default maps; the stylesheet is written while there are two.
  ASSERT_EQ(CurFrame->NumXYMaps, 2);
  EXPECT_EQ(Run("$!WRITESTYLESHEET \"" + Dir + "xy.sty\""), Errors{});
  // The third map is what the stylesheet must take away. If it only overwrote the maps it knows,
  // three would remain.
  EXPECT_EQ(Run("$!CREATEXYMAP"), Errors{});
  ASSERT_EQ(CurFrame->NumXYMaps, 3);

  const std::string macro = Dir + "rec.mcr";
  ASSERT_TRUE(StartMacroRecording(macro.c_str()));
  EXPECT_EQ(Run("$!READSTYLESHEET \"" + Dir + "xy.sty\""), Errors{});
  ASSERT_TRUE(EndMacroRecording(false));
  EXPECT_EQ(CurFrame->NumXYMaps, 2);
  // The count alone could be right while a slot was left empty by the deletion, so each map is
  // checked.
  for (int32_t map = 0; map < CurFrame->NumXYMaps; map++)
    EXPECT_NE(CurFrame->XYMapAttributes[size_t(map)], nullptr) << map;
  // The commands in the stylesheet that delete and set maps must not be recorded: on replay the
  // $!READSTYLESHEET command runs them itself.
  EXPECT_EQ(ReadFile(macro), "#!MC 750\n$!VarSet |MFBD| = '" + Dir.substr(0, Dir.size() - 1) +
                                 "'\n$!READSTYLESHEET  \"|MFBD|/xy.sty\" \n"
                                 "$!RemoveVar |MFBD|\n");
}

// The curve information of an XY map is recorded the way layouts and
// stylesheets are, with its map and mode.
TEST_F(LayoutFilesTest, CurveInformationIsRecordedWithItsMapAndMode) {
  std::ofstream(Dir + "xy.dat") << "VARIABLES = X Y\nZONE I=3\n0 1\n1 4\n2 9\n";
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "xy.dat\"'"), Errors{});
  EXPECT_EQ(Run("$!FRAMEMODE = XY"), Errors{});
  CreateDefaultXYMaps(CurFrame);
  // The map is switched to a fitted curve, so that there is a curve to write information about.
  EXPECT_EQ(Run("$!XYMAP [1] LINES{FORM = CURVFIT}"), Errors{});
  const std::string macro = Dir + "rec.mcr";
  ASSERT_TRUE(StartMacroRecording(macro.c_str()));
  EXPECT_EQ(Run("$!WRITECURVEINFO \"" + Dir + "c.txt\" SOURCEMAP = 1 CURVEINFOMODE = CURVEPOINTS"),
            Errors{});
  ASSERT_TRUE(EndMacroRecording(false));
  const std::string recorded = ReadFile(macro);
  EXPECT_EQ(recorded, "#!MC 750\n$!VarSet |MFBD| = '" + Dir.substr(0, Dir.size() - 1) +
                          "'\n$!WRITECURVEINFO  \"|MFBD|/c.txt\" \n  SOURCEMAP = 1\n"
                          "  CURVEINFOMODE = CURVEPOINTS\n$!RemoveVar |MFBD|\n");
  // rfind with position 0 can match only at the very start, so this checks how the file begins
  // without comparing the points.
  EXPECT_EQ(ReadFile(Dir + "c.txt").rfind("\nTITLE=\"POLYNOMIAL FIT DATAPOINTS:\"", 0), 0u);
}

// Two frames share one data set, and reading a file into one of them must not touch the other. The
// reading frame has to let go of the shared data set and take a new one.
TEST_F(LayoutFilesTest, ReadingIntoAFrameThatSharesItsDataSetKeepsTheOtherFramesData) {
  std::ofstream(Dir + "a.dat") << "VARIABLES = A B\nZONE I=2\n0 1\n1 2\n";
  std::ofstream(Dir + "b.dat") << "VARIABLES = P Q R\nZONE I=1\n5 6 7\n";
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "a.dat\"'"), Errors{});
  EXPECT_EQ(Run("$!CREATENEWFRAME"), Errors{});
  EXPECT_EQ(Run("$!ATTACHDATASET"), Errors{});
  // Makes sure that the frames really share; otherwise the checks after the read would prove
  // nothing.
  ASSERT_EQ(FrameStack[1]->DataSet, FrameStack[0]->DataSet);
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "b.dat\"'"), Errors{});
  ASSERT_NE(FrameStack[1]->DataSet, FrameStack[0]->DataSet);
  EXPECT_EQ(FrameStack[1]->DataSet->NumVars, 3);
  // The file read into frame 2 has three variables, so two here means that frame 1 still has the
  // data of a.dat.
  EXPECT_EQ(FrameStack[0]->DataSet->NumVars, 2);
  EXPECT_EQ(Run("$!FRAMECONTROL POP FRAME = 1"), Errors{});
  // After the first read the data sets are separate, so this read covers the case of a frame that
  // shares with no other.
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "b.dat\"'"), Errors{});
  EXPECT_EQ(CurFrame->DataSet->NumVars, 3);
}

// A data file can carry a text and a circle besides its zones. They must become objects of the
// frame on reading, and go back into the file when the data set is written.
TEST_F(LayoutFilesTest, TextsAndGeometriesOfADataFileAreTheFramesAndAreWrittenWithIt) {
  // Makes the connection between the data reader and writer and the frame's annotations. It is
  // global, so the last line of the test takes it out again.
  InstallDataFileAnnotations();
  std::ofstream(Dir + "t.dat") << "TEXT X=10 Y=20 CS=FRAME T=\"label\"\n"
                                  "GEOMETRY X=30 Y=40 T=CIRCLE\n5\n"
                                  "VARIABLES = A B\nZONE I=2\n0 1\n1 2\n";
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "t.dat\"'"), Errors{});
  ASSERT_EQ(CountTexts(CurFrame->TextList), 1);
  ASSERT_EQ(CountGeoms(CurFrame->GeomList), 1);
  EXPECT_STREQ(CurFrame->TextList->Text, "label");
  EXPECT_EQ(CurFrame->GeomList->GeomType, GeomForm_Circle);

  // The text form is asked for so that the output can be searched for the two objects.
  EXPECT_EQ(Run("$!WRITEDATASET \"" + Dir + "out.dat\" BINARY = NO"), Errors{});
  const std::string written = ReadFile(Dir + "out.dat");
  EXPECT_NE(written.find("T=\"label\""), std::string::npos) << written;
  // The 5 is the size given on the line after the GEOMETRY record, so the circle kept its size as
  // well as its kind.
  EXPECT_NE(written.find("T=Circle 5"), std::string::npos) << written;
  InstallFrameAnnotationServices({});
}

// A layout is read onto a page that is being filled, so a command that clears the page is refused
// inside one.
TEST_F(LayoutFilesTest, LayoutMayNotClearThePage) {
  std::ofstream(Dir + "clear.lay") << "#!MC 750\n$!NEWLAYOUT\n";
  MessageRecorder recorder;
  EXPECT_FALSE(OpenLayoutFile((Dir + "clear.lay").c_str(), nullptr, false));
  // The first message comes from the refused command, the second from the layout reader, which
  // warns that the page may be incomplete.
  ASSERT_EQ(recorder.Boxes.size(), 2u);
  EXPECT_EQ(ErrorPart(recorder.Boxes[0].Text),
            "$!NEWLAYOUT is not allowed in this type of macro file");
  EXPECT_EQ(recorder.Boxes[1].Text,
            "Errors detected while reading layout file.  Portions of the layout may be missing.");
  // The style base must be restored after a failed read too, not just after a good one.
  EXPECT_EQ(StyleBase, StyleBase_Config);
}

// The position is stored as two corners, not as a size. X1 is 2 and the width 4 gives X2 = 6; the
// given Y of 1.5 lands in Y2, and the height 3 gives Y1 = 4.5.
TEST_F(LayoutFilesTest, NewFrameTakesItsPositionAndSize) {
  EXPECT_EQ(Run("$!CREATENEWFRAME XYPOS { X = 2 Y = 1.5 } WIDTH = 4 HEIGHT = 3"), Errors{});
  const Rect_s &position = CurFrame->FrameLayout.Position;
  EXPECT_EQ(position.X1, 2);
  EXPECT_EQ(position.Y2, 1.5);
  EXPECT_EQ(position.X2, 6);
  EXPECT_EQ(position.Y1, 4.5);
  EXPECT_EQ(Run("$!CREATENEWFRAME WIDTH = 0.01", false),
            Errors{"Invalid frame position and/or dimensions"});
  EXPECT_EQ(Run("$!CREATENEWFRAME COLOR = RED", false),
            Errors{"Invalid option \"COLOR\"\nfor command: \"CREATENEWFRAME\""});
  // The starting frame and the one created above make two. The refused commands must not leave a
  // half-made frame behind.
  EXPECT_EQ(FrameStackTop, 1);
}

// Appending to a page whose one frame is empty works like opening: no empty frame is kept under
// the layout, so the top index stays 0. The page then matches the file, and the flag is on, unlike
// after appending to a page with content.
TEST_F(LayoutFilesTest, AppendingOntoAnEmptyPageReadsIntoAFreshFrame) {
  WriteData("x.dat");
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "x.dat\"'"), Errors{});
  const std::string path = Dir + "one.lay";
  ASSERT_TRUE(SaveLayoutFile(path.c_str(), false, false, false));
  RestartEngine();
  ASSERT_TRUE(OpenLayoutFile(path.c_str(), nullptr, true));
  EXPECT_EQ(FrameStackTop, 0);
  EXPECT_NE(CurFrame->DataSet, nullptr);
  EXPECT_TRUE(LayoutIsCurrent);
}

// Writes the style of a frame, spoils it, and reads it back in the three ways the command allows:
// plain, with the frame's position, and merged.
TEST_F(LayoutFilesTest, StylesheetReadsBackToTheSameFile) {
  WriteData("x.dat");
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "x.dat\"'"), Errors{});
  EXPECT_EQ(Run("$!FRAMEMODE = TWOD"), Errors{});
  ASSERT_TRUE(BuildZoneStyles(CurFrame, false, true));
  EXPECT_EQ(Run("$!GLOBALCONTOUR VAR = 3"), Errors{});
  EXPECT_EQ(Run("$!GLOBALCONTOUR LABELS { SHOW = YES }"), Errors{});
  EXPECT_EQ(Run("$!FIELD [1] CONTOUR { COLOR = BLUE }"), Errors{});
  EXPECT_EQ(Run("$!TWODAXIS XDETAIL { TICKLABEL { ANGLE = 45 } }"), Errors{});
  const std::string path = Dir + "look.sty";
  EXPECT_EQ(Run("$!WRITESTYLESHEET \"" + path + "\""), Errors{});
  const std::string written = ReadFile(path);
  // The compared start is 32 characters long: 9 for the first line and 23 for the second, newlines
  // included.
  EXPECT_EQ(written.compare(0, 32, "#!MC 750\n$!SETSTYLEBASE FACTORY\n"), 0) << written;
  EXPECT_NE(written.find("ANGLE = 45"), std::string::npos) << written;

  // Into a frame of another look: without MERGE the factory style first.
  EXPECT_EQ(Run("$!GLOBALCONTOUR LEGEND { SHOW = YES }"), Errors{});
  EXPECT_EQ(Run("$!READSTYLESHEET \"" + path + "\""), Errors{});
  // The stylesheet says nothing about the legend, which was at its default when it was written. It
  // goes off only because the factory style is applied before the file's commands.
  EXPECT_FALSE(CurFrame->GlobalContour.Legend.Show);
  EXPECT_TRUE(CurFrame->GlobalContour.Labels.Show);
  const std::string again = Dir + "again.sty";
  EXPECT_EQ(Run("$!WRITESTYLESHEET \"" + again + "\""), Errors{});
  EXPECT_EQ(ReadFile(again), written);

  // The frame keeps its place unless its size and position are asked for.
  EXPECT_EQ(Run("$!FRAMELAYOUT XYPOS { X = 2 }"), Errors{});
  EXPECT_EQ(Run("$!READSTYLESHEET \"" + path + "\""), Errors{});
  // The stylesheet holds the position X = 1, but the plain read skips it and the frame stays at 2.
  // The next read asks for it and moves the frame back to 1.
  EXPECT_EQ(CurFrame->FrameLayout.Position.X1, 2);
  EXPECT_EQ(Run("$!READSTYLESHEET \"" + path + "\" INCLUDEFRAMESIZEANDPOSITION = YES"), Errors{});
  EXPECT_EQ(CurFrame->FrameLayout.Position.X1, 1);

  // With MERGE what the stylesheet does not set stays.
  EXPECT_EQ(Run("$!GLOBALCONTOUR LEGEND { SHOW = YES }"), Errors{});
  EXPECT_EQ(Run("$!READSTYLESHEET \"" + path + "\" MERGE = YES"), Errors{});
  // The legend is on although the stylesheet doesn't mention it: MERGE skips the return to the
  // factory style that turned it off above.
  EXPECT_TRUE(CurFrame->GlobalContour.Legend.Show);
}

// Every value written with the factory defaults reads back to itself, in
// each frame mode.
TEST_F(LayoutFilesTest, EveryValueOfAForcedStylesheetReadsBack) {
  std::ofstream(Dir + "v.dat") << "VARIABLES = X Y Z P\nZONE I=2, J=2, K=2, F=BLOCK\n"
                                  "0 1 0 1 0 1 0 1\n0 0 1 1 0 0 1 1\n0 0 0 0 1 1 1 1\n"
                                  "1 2 3 4 5 6 7 8\n";
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "v.dat\"'"), Errors{});
  ASSERT_TRUE(BuildZoneStyles(CurFrame, false, true));
  // One frame goes through the modes in turn, so each stylesheet is written in a mode of its own,
  // and named after it.
  for (const char *mode : {"THREED", "TWOD", "XY", "SKETCH"}) {
    EXPECT_EQ(Run(std::string("$!FRAMEMODE = ") + mode), Errors{});
    // An XY stylesheet has map settings to write only when the frame has maps.
    if (std::string(mode) == "XY")
      CreateDefaultXYMaps(CurFrame);
    const std::string path = Dir + mode + ".sty";
    // Normally a value equal to the factory default is left out. With this option it is written,
    // so the round trip covers settings that no test changes.
    EXPECT_EQ(Run("$!WRITESTYLESHEET \"" + path + "\" INCLUDEFACTORYDEFAULTS = YES"), Errors{});
    const std::string written = ReadFile(path);
    EXPECT_EQ(Run("$!READSTYLESHEET \"" + path + "\""), Errors{}) << mode;
    EXPECT_EQ(Run("$!WRITESTYLESHEET \"" + path + "\" INCLUDEFACTORYDEFAULTS = YES"), Errors{});
    EXPECT_EQ(ReadFile(path), written) << mode;
  }
}

TEST_F(LayoutFilesTest, StylesheetLeavesOutWhatItsOptionsExclude) {
  // Texts and geometries come from their writers only when asked for, and
  // forced with the factory defaults.
  std::vector<std::string> calls;
  // These writers only note that they were called and with what Force value. They write nothing
  // into the stylesheet.
  FrameObjectWriters_s writers;
  writers.WriteFrameTexts = [&](FILE *, Frame_s *, Boolean_t Force, Boolean_t) {
    calls.push_back(Force ? "texts forced" : "texts");
    return Boolean_t(true);
  };
  writers.WriteFrameGeoms = [&](FILE *, Frame_s *, Boolean_t Force, Boolean_t) {
    calls.push_back(Force ? "geoms forced" : "geoms");
    return Boolean_t(true);
  };
  // The writers hold a reference to the local list of calls, so they have to be taken out again
  // before the test returns.
  InstallFrameObjectWriters(writers);
  EXPECT_EQ(Run("$!WRITESTYLESHEET \"" + Dir + "a.sty\" INCLUDEFACTORYDEFAULTS = YES"), Errors{});
  EXPECT_EQ(Run("$!WRITESTYLESHEET \"" + Dir + "b.sty\" INCLUDETEXT = NO INCLUDEGEOM = NO"),
            Errors{});
  InstallFrameObjectWriters({});
  // Only the first command appears. It forces both writers because it asks for the factory
  // defaults; the second excludes texts and geometries and must not call them at all.
  EXPECT_EQ(calls, (std::vector<std::string>{"texts forced", "geoms forced"}));

  const std::string path = Dir + "plain.sty";
  EXPECT_EQ(Run("$!WRITESTYLESHEET \"" + path + "\" INCLUDEPLOTSTYLE = NO"), Errors{});
  // Without the plot style just the frame's own layout remains, between the two style-base
  // commands. Its values are written although no command of this test changed them.
  EXPECT_EQ(ReadFile(path), "#!MC 750\n$!SETSTYLEBASE FACTORY\n$!FRAMELAYOUT \n"
                            "  HEADERCOLOR = RED\n  XYPOS\n    {\n    X = 1\n    Y = 0.25\n"
                            "    }\n  WIDTH = 9\n  HEIGHT = 8\n$!SETSTYLEBASE CONFIG\n");
}

} // namespace
