// Zone, XY-map, frame and work-area commands run from macro text: the
// parsers' messages, the work, and the recorded commands replayed.
#include "engine/action/ZoneActions.h"

#include "ActionTestFixture.h"
#include "MessageRecorder.h"
#include "engine/action/ActionDispatch.h"
#include "engine/action/ActionServices.h"
#include "engine/action/MacroRecord.h"
#include "engine/action/WorkAreaActions.h"
#include "engine/base/HeapString.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroVariables.h"
#include "engine/macro/SetValueInterface.h"
#include "engine/macro/tests/MacroTestSupport.h"
#include "engine/settings/StyleCore.h"
#include "engine/settings/StyleServices.h"
#include "engine/templates/FrameTemplates.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::ReadFile;

// Runs zone, XY-map, frame and work-area commands from macro text and checks the data set, the
// frames, the macro variables and the messages. SetUp writes a small data file, which LoadA reads
// into the current frame as one zone named A with two points, X = 1, 2 and Y = 3, 4; many expected
// numbers come from it. The recording tests run commands between StartMacroRecording and
// EndMacroRecording, check the file's text and in part replay it. TearDown undoes what tests
// install for the whole program: recording, action services, macro variables and the paper view.
class ZoneActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartActions());
    InstallFrameCoreAccess();
    // $!READDATASET in LoadA depends on this reader, so it is registered before any test body
    // runs.
    ASSERT_NO_FATAL_FAILURE(RegisterAsciiReader());
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
    MakeDir("zoneactions/");
    // In BLOCK form each line holds one variable for all points, so "1 2" is X and "3 4" is Y.
    std::ofstream(Dir + "a.dat") << "VARIABLES = X Y\nZONE T=\"A\" I=2, J=1, F=BLOCK\n1 2\n3 4\n";
  }
  void TearDown() override {
    ResetMacroRecording();
    // A test's service callbacks hold references to its local variables, which no longer exist at
    // this point.
    InstallActionServices({});
    StopActions();
    ClearMacroVariables();
    ResetPaperView();
  }

  void LoadA() {
    // The file name is quoted twice: single quotes for the macro string and double quotes around
    // the name inside it.
    ASSERT_EQ(Run("$!READDATASET '\"" + Dir + "a.dat\"' INITIALFRAMEMODE = TWOD", true), Errors{});
  }

  std::vector<std::string> ZoneNames() {
    std::vector<std::string> names;
    const DataSet_s *dataSet = CurFrame->DataSet;
    // The walk starts from -1 to get the first member and ends at a negative result. It goes
    // through the enabled zones, so a deleted zone is not listed. The frame must have a data set.
    for (int32_t z = GetNextMember(dataSet->EnabledZones, -1); z >= 0;
         z = GetNextMember(dataSet->EnabledZones, z))
      names.push_back(GetZoneName(dataSet, z));
    return names;
  }

  std::string Variable(const char *Name) {
    char *value = nullptr;
    // The marker tells a variable that was never set from one that holds an empty text.
    if (!GetMacroVariableValue(Name, &value))
      return "<none>";
    std::string text = value;
    // The value is an allocated copy that belongs to the caller, so it is taken into the string
    // before it is freed.
    std::free(value);
    return text;
  }
};

using Errors = std::vector<std::string>;

TEST_F(ZoneActionsTest, ParsersAndActionsReportWhatIsWrong) {
  LoadA();
  // The cases count on the data of LoadA: one zone, two variables and two points. That is why VAR
  // = 3 and VAR = 9 are invalid and why INDEX may run from 1 to 2.
  struct Case {
    const char *Command;
    const char *Message;
  } cases[] = {
      {"$!DUPLICATEZONE IRANGE {MIN = 2}",
       "Missing ZONE= sub-option(s) in $!DUPLICATEZONE Command."},
      {"$!DELETEZONES", "Bad or Missing zoneset"},
      {"$!POLARTORECTANGULAR X", "Bad or Missing ZoneList"},
      {"$!CREATEMIRRORZONES MIRRORVAR = 'Y'",
       "Missing SOURCEZONES= sub-option(s) in $!CREATEMIRRORZONES Command."},
      {"$!CREATEMIRRORZONES SOURCEZONES = [1] SOURCEZONES = [1]", "SourceZones Specified twice"},
      {"$!ROTATE2D X = 1", "Missing ANGLE= sub-option(s) in $!ROTATE2D Command."},
      {"$!AVERAGECELLCENTERDATA VARLIST = [1] VARLIST = [2]", "VarList Specified twice"},
      {"$!RENAMEDATASETVAR NAME = 'P'",
       "Missing VAR= sub-option(s) in $!RENAMEDATASETVAR Command."},
      {"$!RENAMEDATASETZONE ZONE = 1",
       "Missing NAME= sub-option(s) in $!RENAMEDATASETZONE Command."},
      {"$!RENAMEDATASETVAR VAR = 9 NAME = 'P'", "Cannot rename variable.  Invalid Variable Number"},
      {"$!DUPLICATEXYMAP SOURCEMAP = 1", "Missing source or destination map number"},
      {"$!SHIFTXYMAPSTOTOP", "Bad or Missing XYMapSet"},
      {"$!CREATESIMPLEXYZONE", "\"RAWDATA\" missing from CREATESIMPLEXYZONE Command."},
      {"$!GETFIELDVALUE ZONE = 1", "Invalid or undefined Variable name."},
      {"$!GETFIELDVALUE |V| ZONE = 1 VAR = 1",
       "Missing INDEX= sub-option(s) in $!GETFIELDVALUE Command."},
      {"$!GETFIELDVALUE |V| ZONE = 1 VAR = 1 INDEX = 0",
       "Invalid INDEX (0) in GetFieldValue command.\n(1 <= Index <= 2)"},
      {"$!GETFIELDVALUE |V| ZONE = 1 VAR = 3 INDEX = 1",
       "Invalid zone or var in GetFieldValue command."},
      {"$!GETVARNUMBYNAME |N|", "Missing NAME = option"},
      {"$!GETVARNUMBYNAME |N| NAME = 'Q'", "Invalid Variable Name"},
      {"$!WORKSPACEVIEW ZOOM X1 = 1 Y1 = 1 WIDTH = 2",
       "WORKSPACEVIEW ZOOM must contain X1=,Y1=,X2=, and Y2= statements"},
      {"$!WORKSPACEVIEW TRANSLATE X = 1",
       "WORKSPACEVIEW TRANSLATE command must contain X= and Y= statements"},
      {"$!CREATENEWFRAME ANGLE = 2", "Invalid option \"ANGLE\"\nfor command: \"CREATENEWFRAME\""},
      {"$!SETSTYLEBASE", "Invalid mandatory Action Command option."},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Run(c.Command, false), Errors{c.Message}) << c.Command;
  // None of the refused commands may have added or removed a zone, and the failed $!GETFIELDVALUE
  // commands must not have set V.
  EXPECT_EQ(CurFrame->DataSet->NumZones, 1);
  EXPECT_EQ(Variable("V"), "<none>");
}

TEST_F(ZoneActionsTest, ZoneCommandsAreRecordedAndReplayToTheSameZones) {
  LoadA();
  const std::string path = Dir + "zones.mcr";
  // Recording starts after the load, so the file does not contain $!READDATASET and the replay
  // below has to load the data itself.
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  // The zone numbers build on each other: the rectangle becomes zone 2, its duplicate zone 3, and
  // deleting zone 1 leaves two. The new name has outer blanks and an escaped quote, to see that
  // both come through recording in the same way.
  const char *commands[] = {
      "$!CREATERECTANGULARZONE IMAX = 3 JMAX = 2 X2 = 4 DATATYPE = DOUBLE",
      "$!DUPLICATEZONE SOURCEZONE = 2 IRANGE { MIN = 2 }",
      "$!RENAMEDATASETZONE ZONE = 3 NAME = '  Sub\\'s  '",
      "$!RENAMEDATASETVAR VAR = 2 NAME = 'Head'",
      "$!DELETEZONES [1]",
  };
  for (const char *command : commands)
    EXPECT_EQ(Run(command, true), Errors{}) << command;
  ASSERT_TRUE(EndMacroRecording(false));
  const std::vector<std::string> recordedZones = ZoneNames();
  EXPECT_EQ(recordedZones.size(), 2u);
  const std::string text = ReadFile(path);
  // The recorded command spells out values that were not given, such as KMAX = 1 and Y2 = 1, while
  // the duplicate below records only the MIN it was given.
  EXPECT_NE(text.find("$!CREATERECTANGULARZONE \n  IMAX = 3\n  JMAX = 2\n  KMAX = 1\n  X1 = 0\n"
                      "  Y1 = 0\n  Z1 = 0\n  X2 = 4\n  Y2 = 1\n  Z2 = 1\n  DATATYPE = DOUBLE\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("$!DUPLICATEZONE \n  SOURCEZONE = 2\n  IRANGE\n    {\n    MIN = 2\n    }\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("$!RENAMEDATASETVAR \n  VAR = 2\n  NAME = 'Head'\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("$!DELETEZONES  [1]\n"), std::string::npos) << text;

  // The same commands from the recorded file give the same zones.
  ResetFrameStack();
  ASSERT_TRUE(CreateNewFrame(nullptr, false));
  LoadA();
  MessageRecorder recorder;
  EXPECT_TRUE(ProcessMacroFile(path.c_str(), false));
  EXPECT_TRUE(recorder.Boxes.empty()) << recorder.Boxes[0].Text;
  EXPECT_EQ(ZoneNames(), recordedZones);
  char *name = GetVarName(CurFrame->DataSet, 1);
  EXPECT_STREQ(name, "Head");
  // GetVarName returns an allocated copy, which the caller frees.
  std::free(name);
}

// A rename from a macro or an add-on tells the listeners, so that dialogs
// listing the names show the new one; a refused rename tells nothing.
TEST_F(ZoneActionsTest, RenamesTellTheListenersWhatWasRenamed) {
  LoadA();
  struct Case {
    const char *Command;
    Boolean_t Ok;
    std::vector<int32_t> Broadcasts;
  } cases[] = {
      {"$!RENAMEDATASETZONE ZONE = 1 NAME = 'Top'", true, {StateChange_ZoneNameChanged}},
      {"$!RENAMEDATASETVAR VAR = 2 NAME = 'Head'", true, {StateChange_VarNameChanged}},
      {"$!RENAMEDATASETZONE ZONE = 2 NAME = 'None'", false, {}},
      {"$!RENAMEDATASETVAR VAR = 3 NAME = 'None'", false, {}},
  };
  for (const Case &c : cases) {
    std::vector<int32_t> broadcasts;
    // Installed after LoadA, so that what loading reports is not counted. The callback refers to a
    // vector local to this round, so it is removed again before the round ends.
    InstallStyleServices({[&](StateChange_e Code, ArbParam_t) { broadcasts.push_back(Code); }, {}});
    Run(c.Command, c.Ok);
    InstallStyleServices({});
    EXPECT_EQ(broadcasts, c.Broadcasts) << c.Command;
  }
  // The accepted name stays and the refused one has not replaced it.
  EXPECT_EQ(ZoneNames(), std::vector<std::string>{"Top"});
}

TEST_F(ZoneActionsTest, SimpleXYZoneTakesItsPointsFromRawData) {
  const std::string macro = Dir + "xy.mcr";
  // The raw data is the number of points followed by one X and Y pair per line. No data set is
  // loaded first; the command has to create it.
  std::ofstream(macro) << "#!MC 750\n$!CREATESIMPLEXYZONE DATATYPE = DOUBLE\nRAWDATA\n2\n1 2\n3 "
                          "4.5\n";
  const std::string path = Dir + "xyrecord.mcr";
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  MessageRecorder recorder;
  EXPECT_TRUE(ProcessMacroFile(macro.c_str(), false));
  EXPECT_TRUE(recorder.Boxes.empty()) << recorder.Boxes[0].Text;
  ASSERT_TRUE(EndMacroRecording(false));
  ASSERT_TRUE(CurFrame->DataSet);
  ASSERT_EQ(CurFrame->DataSet->NumZones, 1);
  // The indexes here count from zero: zone 0, variable 1 and point 1 are the Y of the second pair.
  EXPECT_EQ(GetFieldDataValue(GetFieldDataPtr(CurFrame->DataSet, 0, 1), 1), 4.5);
  const std::string text = ReadFile(path);
  EXPECT_NE(text.find("$!CREATESIMPLEXYZONE \n  DATATYPE = DOUBLE\n  RAWDATA\n2\n1 2\n3 4.5\n"),
            std::string::npos)
      << text;
}

TEST_F(ZoneActionsTest, MacroVariablesReceiveFieldValuesAndVariableNumbers) {
  LoadA();
  // Variable 2 at index 2 is the second Y of zone A, which is 4.
  EXPECT_EQ(Run("$!GETFIELDVALUE |V| ZONE = 1 VAR = 2 INDEX = 2", true), Errors{});
  EXPECT_EQ(Variable("V"), "4");
  // Blanks around the name are ignored in the search, and the number returned counts from one.
  EXPECT_EQ(Run("$!GETVARNUMBYNAME |N| NAME = '  Y '", true), Errors{});
  EXPECT_EQ(Variable("N"), "2");
}

TEST_F(ZoneActionsTest, NewFramesTakeTheirRectangleAndRecordIt) {
  const std::string path = Dir + "frame.mcr";
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  EXPECT_EQ(Run("$!CREATENEWFRAME XYPOS { X = 1 Y = 2 } WIDTH = 3 HEIGHT = 4", true), Errors{});
  ASSERT_TRUE(EndMacroRecording(false));
  // FrameStackTop is an index, so 1 means two frames: the one from SetUp and the new one.
  ASSERT_EQ(FrameStackTop, 1);
  const Rect_s &position = CurFrame->FrameLayout.Position;
  EXPECT_EQ(position.X1, 1.0);
  // The command gives the lower left corner and a size, and the frame keeps two corners with Y1 as
  // the upper edge: 2 + 4 = 6, and X2 = 1 + 3 = 4.
  EXPECT_EQ(position.Y1, 6.0);
  EXPECT_EQ(position.X2, 4.0);
  EXPECT_EQ(position.Y2, 2.0);
  const std::string text = ReadFile(path);
  EXPECT_NE(text.find("$!CREATENEWFRAME \n  XYPOS\n    {\n    X = 1\n    Y = 2\n    }\n"
                      "  WIDTH = 3\n  HEIGHT = 4\n"),
            std::string::npos)
      << text;
  // Replayed, the macro makes the same frame again.
  MessageRecorder recorder;
  EXPECT_TRUE(ProcessMacroFile(path.c_str(), false));
  EXPECT_TRUE(recorder.Boxes.empty());
  ASSERT_EQ(FrameStackTop, 2);
  EXPECT_EQ(CurFrame->FrameLayout.Position.Y1, 6.0);
}

TEST_F(ZoneActionsTest, AttachDataSetSharesTheDataOfAFrameBelow) {
  LoadA();
  ASSERT_TRUE(CreateNewFrame(nullptr, false));
  // There are two frames, so number 3 does not exist. This has to run before the frame gets its
  // data: once it has a data set, the same command succeeds, as checked below.
  EXPECT_EQ(Run("$!ATTACHDATASET FRAME = 3", false), Errors{"Invalid frame number"});
  EXPECT_EQ(Run("$!ATTACHDATASET X = 1", false), Errors{"Invalid Sub-Option for $!ATTACHDATASET"});
  const std::string path = Dir + "attach.mcr";
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  // Without FRAME the command picks a frame itself, and the recording names the one it took, FRAME
  // = 1.
  EXPECT_EQ(Run("$!ATTACHDATASET", true), Errors{});
  // A frame that has a data set already keeps it.
  EXPECT_EQ(Run("$!ATTACHDATASET FRAME = 3", true), Errors{});
  ASSERT_TRUE(RecordViewAngles());
  CurFrame->GlobalThreeD.LightSourceDirection = {0.5, -0.25, 1};
  ASSERT_TRUE(RecordLightSourceDirection());
  ASSERT_TRUE(EndMacroRecording(false));
  // The two frames point to the same data set; it is not a copy.
  EXPECT_EQ(CurFrame->DataSet, FrameStack[0]->DataSet);
  const std::string text = ReadFile(path);
  // Compares everything from the first $!ATTACHDATASET to the end of the file, so an extra command
  // after it would fail the test.
  EXPECT_EQ(text.substr(text.find("$!ATTACHDATASET")),
            "$!ATTACHDATASET \n  FRAME = 1\n"
            "$!GLOBALTHREED \n  PSIANGLE = 60\n  THETAANGLE = 225\n  ALPHAANGLE = 0\n"
            "$!GLOBALTHREED \n  LIGHTSOURCEDIRECTION\n    {\n    X = 0.5\n    Y = -0.25\n"
            "    Z = 1\n    }\n");
}

TEST_F(ZoneActionsTest, StyleBaseDoubleBufferAndDialogs) {
  EXPECT_EQ(Run("$!SETSTYLEBASE FACTORY", true), Errors{});
  EXPECT_EQ(StyleBase, StyleBase_Factory);
  EXPECT_EQ(Run("$!SETSTYLEBASE CONFIG", true), Errors{});
  EXPECT_EQ(StyleBase, StyleBase_Config);
  int32_t buffered = 0;
  std::vector<int32_t> launched;
  ActionServices_s services;
  // The callbacks count calls in place of a window system, and they are set before the services
  // are installed below.
  services.BeginBufferedDrawing = [&] { buffered++; };
  services.LaunchDialog = [&](int32_t Dialog) {
    launched.push_back(Dialog);
    return true;
  };
  InstallActionServices(services);
  EXPECT_EQ(Run("$!DOUBLEBUFFER ON", true), Errors{});
  EXPECT_EQ(Run("$!DOUBLEBUFFER SWAP", true), Errors{});
  // Both commands succeed, but only one of the two starts buffered drawing.
  EXPECT_EQ(buffered, 1);
  EXPECT_EQ(Run("$!LAUNCHDIALOG MACROVIEWER", true), Errors{});
  // The dialog's name reaches the service as a number, 2 for MACROVIEWER.
  EXPECT_EQ(launched, std::vector<int32_t>{2});
  // Launching works through the callback above, while dropping the same dialog is answered with a
  // message.
  EXPECT_EQ(Run("$!DROPDIALOG MACROVIEWER", false), Errors{"Action command not available yet."});
}

} // namespace
