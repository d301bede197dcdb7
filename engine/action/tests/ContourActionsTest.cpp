// Contour levels, contour labels and the colour map from macro commands:
// the parsers' messages, the level changes, the records and their replay.
#include "engine/action/ContourActions.h"

#include "ActionTestFixture.h"
#include "MessageRecorder.h"
#include "engine/action/ActionDispatch.h"
#include "engine/action/ActionServices.h"
#include "engine/action/Actions.h"
#include "engine/action/MacroRecord.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataSet.h"
#include "engine/frame/FrameStack.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/tests/MacroTestSupport.h"
#include "engine/render/ContourLevels.h"
#include "engine/settings/StyleCore.h"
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

// Runs contour and colour-map commands on a frame and compares both the resulting levels, labels
// or maps and the text that was recorded for them. Most tests call Load first, because level
// commands are refused until a contour variable is set. The restricted-file and opening-layout
// flags suppress recording while they are set, so TearDown clears both along with the recording
// and the installed services.
class ContourActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartActions());
    InstallFrameCoreAccess();
    ASSERT_NO_FATAL_FAILURE(RegisterAsciiReader());
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
    MakeDir("contouractions/");
    // Four points on a unit square, with C running through 0, 10, 20 and 40.
    std::ofstream(Dir + "c.dat") << "VARIABLES = X Y C\nZONE I=2, J=2, F=POINT\n0 0 0\n1 0 10\n"
                                    "0 1 20\n1 1 40\n";
  }
  void TearDown() override {
    ResetMacroRecording();
    ResetContourActions();
    ProcessingRestrictedFile = false;
    OpeningLayout = false;
    StopActions();
  }

  void Load() {
    ASSERT_EQ(Run("$!READDATASET '\"" + Dir + "c.dat\"' INITIALFRAMEMODE = TWOD", true), Errors{});
    // Variable numbers start at 0, so 2 is C, the third name in the file.
    SetContourVariable(2);
  }

  std::vector<double> Levels() { return CurFrame->LevelValues; }
};

TEST_F(ContourActionsTest, LevelCommandsNeedTheirOptions) {
  // This has to run before Load, while no contour variable is set. With a variable in place the
  // commands get as far as checking their own options.
  EXPECT_EQ(Run("$!CONTOURLEVELS NEW", false), Errors{"Contour variable has not been assigned."});
  Load();
  // DELETERANGE needs both bounds, and DELETENEAREST takes its target value from RANGEMIN. RESET
  // needs NUMVALUES once a range is given, although RESET with no options at all is accepted in a
  // later test.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"$!CONTOURLEVELS", "Invalid mandatory Action Command option."},
      {"$!CONTOURLEVELS DELETERANGE RANGEMAX = 2",
       "Missing RANGEMIN= sub-option(s) in $!CONTOURLEVELS Command."},
      {"$!CONTOURLEVELS DELETERANGE RANGEMIN = 2",
       "Missing RANGEMAX= sub-option(s) in $!CONTOURLEVELS Command."},
      {"$!CONTOURLEVELS DELETENEAREST", "Missing RANGEMIN= sub-option(s) in $!CONTOURLEVELS "
                                        "Command."},
      {"$!CONTOURLEVELS RESET RANGEMIN = 1",
       "Missing NUMVALUES= sub-option(s) in $!CONTOURLEVELS Command."},
      {"$!CONTOURLEVELS ADD", "\"RAWDATA\" missing from CONTOURLEVELS Command."},
  };
  for (const auto &[command, message] : cases)
    EXPECT_EQ(Run(command, false), Errors{message}) << command;
}

TEST_F(ContourActionsTest, RecordedLevelChangesReplayToTheSameLevels) {
  Load();
  const std::string macro = Dir + "levels.mcr";
  // NEW sets 5, 15, 25 and ADD brings in 0.333333333333333. The level nearest to 14 is 15, which
  // goes, and the range 20 to 30 removes 25, so 0.333333333333333 and 5 remain, in rising order.
  std::ofstream(macro) << "#!MC 750\n$!CONTOURLEVELS NEW\nRAWDATA\n3\n5\n15\n25\n"
                          "$!CONTOURLEVELS ADD\nRAWDATA\n1\n0.333333333333333\n"
                          "$!CONTOURLEVELS DELETENEAREST RANGEMIN = 14\n"
                          "$!CONTOURLEVELS DELETERANGE RANGEMIN = 20 RANGEMAX = 30\n";
  const std::string record = Dir + "levelsrecord.mcr";
  // Recording starts after Load, so the record holds level commands without the reading of the
  // data, and the replay works on the data already loaded.
  ASSERT_TRUE(StartMacroRecording(record.c_str()));
  EXPECT_EQ(RunFile(macro, true), Errors{});
  ASSERT_TRUE(EndMacroRecording(false));
  // The vectors are compared exactly, so the fifteen digits in the record have to read back as the
  // same double.
  const std::vector<double> expected = {0.333333333333333, 5};
  EXPECT_EQ(Levels(), expected);
  const std::string text = ReadFile(record);
  EXPECT_NE(text.find("$!CONTOURLEVELS NEW\n  RAWDATA\n3\n5\n15\n25\n"
                      "$!CONTOURLEVELS ADD\n  RAWDATA\n1\n0.333333333333333\n"
                      "$!CONTOURLEVELS DELETENEAREST\n  RANGEMIN = 14\n"
                      "$!CONTOURLEVELS DELETERANGE\n  RANGEMIN = 20\n  RANGEMAX = 30\n"),
            std::string::npos)
      << text;

  // Three other levels are put in place first, so the replay has to build the expected two itself.
  // Recording has ended, so this reset is not part of the record.
  EXPECT_EQ(Run("$!CONTOURLEVELS RESET NUMVALUES = 3", true), Errors{});
  ASSERT_EQ(Levels().size(), 3u);
  EXPECT_EQ(RunFile(record, true), Errors{});
  EXPECT_EQ(Levels(), expected) << "the replay gives the very levels";
}

TEST_F(ContourActionsTest, ResetWithoutACountKeepsTheNumberOfLevels) {
  Load();
  EXPECT_EQ(Run("$!CONTOURLEVELS RESET NUMVALUES = 4", true), Errors{});
  EXPECT_EQ(Levels().size(), 4u);
  // The refused NEW must leave the four levels alone; the deletion that follows brings them to
  // three, which would not add up otherwise.
  EXPECT_EQ(Run("$!CONTOURLEVELS NEW\n", false),
            Errors{"\"RAWDATA\" missing from CONTOURLEVELS Command."});
  EXPECT_EQ(Run("$!CONTOURLEVELS DELETENEAREST RANGEMIN = 0", true), Errors{});
  EXPECT_EQ(Levels().size(), 3u);
  // Without NUMVALUES the present count is kept, here the three left after the deletion and not
  // the four asked for earlier.
  EXPECT_EQ(Run("$!CONTOURLEVELS RESET", true), Errors{});
  EXPECT_EQ(Levels().size(), 3u);
}

TEST_F(ContourActionsTest, LevelsFromAStylesheetAreNotRecorded) {
  Load();
  const std::string record = Dir + "restricted.mcr";
  ASSERT_TRUE(StartMacroRecording(record.c_str()));
  // The flag is set around this one command. The levels still change to two, but nothing about
  // them may reach the record.
  ProcessingRestrictedFile = true;
  EXPECT_EQ(Run("$!CONTOURLEVELS RESET NUMVALUES = 2", true), Errors{});
  ProcessingRestrictedFile = false;
  ASSERT_TRUE(EndMacroRecording(false));
  EXPECT_EQ(Levels().size(), 2u);
  EXPECT_EQ(ReadFile(record).find("CONTOURLEVELS"), std::string::npos);
}

TEST_F(ContourActionsTest, LabelsGoThroughTheLabelServices) {
  Load();
  std::vector<std::vector<double>> added;
  int freed = 0;
  ContourActionServices_s services;
  // Both functions hold references to locals of this test, so they may be called no later than the
  // end of its body. The alignment flag is stored as 0 or 1 next to the coordinates.
  services.AddContourLabel = [&](double X, double Y, double Z, Boolean_t IsAligned) {
    added.push_back({X, Y, Z, double(IsAligned)});
    return Boolean_t(true);
  };
  services.FreeContourLabels = [&] { freed++; };
  InstallContourActionServices(services);
  const std::string record = Dir + "labels.mcr";
  ASSERT_TRUE(StartMacroRecording(record.c_str()));
  EXPECT_EQ(Run("$!CONTOURLABELS ADD XYZPOS { X = 1 Y = 2 } ISALIGNED = NO", true), Errors{});
  // Coordinates may also be given without the XYZPOS block. Those left out become 0 and ISALIGNED
  // defaults to yes, which gives 3, 0, 0, 1 in the expected list.
  EXPECT_EQ(Run("$!CONTOURLABELS ADD X = 3", true), Errors{});
  EXPECT_EQ(Run("$!CONTOURLABELS DELETEALL", true), Errors{});
  // The refused command comes before the comparison, so the list of two labels also shows that it
  // added none.
  EXPECT_EQ(Run("$!CONTOURLABELS ADD MAG = 2", false),
            Errors{"Invalid option \"MAG\"\nfor command: \"CONTOURLABELS\""});
  ASSERT_TRUE(EndMacroRecording(false));
  const std::vector<std::vector<double>> expected = {{1, 2, 0, 0}, {3, 0, 0, 1}};
  EXPECT_EQ(added, expected);
  EXPECT_EQ(freed, 1);
  const std::string text = ReadFile(record);
  // The record uses the plain form whatever form was typed, and writes Z = 0 although the command
  // did not give it.
  EXPECT_NE(text.find("$!CONTOURLABELS ADD\n  X = 1\n  Y = 2\n  Z = 0\n  ISALIGNED = NO\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("$!CONTOURLABELS DELETEALL\n"), std::string::npos) << text;
}

TEST_F(ContourActionsTest, LabelsAndColorMapFilesWithoutTheirServicesAreNotAvailable) {
  Load();
  // The fixture installs no label or colour-map file services, so these well-formed commands end
  // in the same message.
  for (const char *command :
       {"$!CONTOURLABELS ADD X = 1 Y = 1", "$!LOADCOLORMAP 'a.map'", "$!WRITECOLORMAP 'a.map'"})
    EXPECT_EQ(Run(command, false), Errors{"Action command not available yet."}) << command;
  // A missing file name is reported ahead of the missing service, so the name is checked first.
  EXPECT_EQ(Run("$!LOADCOLORMAP", false), Errors{"Invalid Filename"});
}

TEST_F(ContourActionsTest, ColorMapControlCopiesResetsAndRecords) {
  EXPECT_EQ(Run("$!COLORMAPCONTROL COPYSTANDARD", false),
            Errors{"Missing CONTOURCOLORMAP= sub-option(s) in $!COLORMAPCONTROL Command."});
  EXPECT_EQ(Run("$!COLORMAPCONTROL RESETTOFACTORY CONTOURCOLORMAP = MODERN", false),
            Errors{"Invalid option \"CONTOURCOLORMAP\"\nfor command: \"COLORMAPCONTROL\""});
  EXPECT_EQ(Run("$!COLORMAPCONTROL COPYSTANDARD CONTOURCOLORMAP = MODERN", false),
            Errors{"Only allowed to copy canned color map if current contour color map is user "
                   "defined or raw user defined"});
  const std::string record = Dir + "colormap.mcr";
  ASSERT_TRUE(StartMacroRecording(record.c_str()));
  // The same copy was refused just above; making the user-defined map the current one is what
  // allows it.
  GlobalStyle.ColorSpectrum.ContourColorMap = ColorMap_UserDef;
  EXPECT_EQ(Run("$!COLORMAPCONTROL COPYSTANDARD CONTOURCOLORMAP = MODERN", true), Errors{});
  const auto firstLead = [](const ColorMap_s &Map) { return Map.ControlPoint[0].LeadRGB.B; };
  // If the two maps had the same first colour, the checks for the copy and for the reset would
  // pass without proving anything.
  ASSERT_NE(firstLead(GlobalStyle.ColorSpectrum.Modern),
            firstLead(FactoryGlobalStyle.ColorSpectrum.UserDefined));
  EXPECT_EQ(firstLead(GlobalStyle.ColorSpectrum.UserDefined),
            firstLead(GlobalStyle.ColorSpectrum.Modern));
  // The reset restores the user-defined map, undoing the copy made above.
  EXPECT_EQ(Run("$!COLORMAPCONTROL RESETTOFACTORY", true), Errors{});
  EXPECT_EQ(firstLead(GlobalStyle.ColorSpectrum.UserDefined),
            firstLead(FactoryGlobalStyle.ColorSpectrum.UserDefined));
  // While a layout opens, the command still runs without an error but is kept out of the record.
  OpeningLayout = true;
  EXPECT_EQ(Run("$!COLORMAPCONTROL REDISTRIBUTECONTROLPOINTS", true), Errors{});
  OpeningLayout = false;
  ASSERT_TRUE(EndMacroRecording(false));
  const std::string text = ReadFile(record);
  // The refused commands ran before recording started, so the copy and the reset are expected
  // directly one after the other.
  EXPECT_NE(text.find("$!COLORMAPCONTROL COPYSTANDARD\n  CONTOURCOLORMAP = MODERN\n"
                      "$!COLORMAPCONTROL RESETTOFACTORY\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("REDISTRIBUTE"), std::string::npos) << "not while a layout opens";
}

TEST_F(ContourActionsTest, RawColorMapTakesItsEntriesFromRawData) {
  const std::string macro = Dir + "raw.mcr";
  // The raw data is a count of 2 followed by one red, green, blue line per entry, so index 1 is
  // the pure blue one.
  std::ofstream(macro) << "#!MC 750\n$!RAWCOLORMAP\nRAWDATA\n2\n255 0 0\n0 0 255\n";
  EXPECT_EQ(RunFile(macro, true), Errors{});
  EXPECT_EQ(RawColorMap[1].B, 255);
  EXPECT_EQ(Run("$!RAWCOLORMAP", false), Errors{"\"RAWDATA\" missing from RAWCOLORMAP Command."});
}

} // namespace
