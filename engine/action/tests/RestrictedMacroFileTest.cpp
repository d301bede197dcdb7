// Layouts, stylesheets and colour maps run only what their kind of file
// allows.
#include "engine/macro/RestrictedMacroFile.h"

#include "MessageRecorder.h"
#include "engine/action/ActionDispatch.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroVariables.h"
#include "engine/macro/SetValueInterface.h"
#include "engine/macro/tests/MacroTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using macrotest::ErrorPart;

// Runs macro text through ProcessRestrictedMacroFile as a given kind of file and checks what gets
// through and what is reported. A SetValue lambda logs the command to Majors and the option to
// Options instead of changing any style, and the fixture itself holds the suspended state that the
// engine services read and set. RunFile returns the error parts of the messages and keeps their
// whole texts in Reports. Majors and Options grow from run to run, so a test that runs several
// files clears them where it needs a fresh log.
class RestrictedMacroFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallMacroCommandExpander();
    InstallActionLayer();
    SetValueInterface_s setValue;
    // P1 and P2 arrive as keyword numbers and are turned back into names, so that tests can
    // compare words.
    setValue.SetValue = [this](ControlId_t, double, ArbParam_t, AssignOp_e, int32_t P1,
                               ArbParam_t P2, ArbParam_t, ArbParam_t, ArbParam_t, ArbParam_t,
                               Boolean_t) {
      char name[MacroKeywordNameSize];
      MacroKeywordToString(P1, SetValueCommandToken, name);
      Majors.push_back(name);
      char option[MacroKeywordNameSize];
      MacroKeywordToString(int32_t(P2), SetValueCommandToken, option);
      // The mark is taken at the moment of the call, which shows whether the interface was
      // suspended while the option was being set.
      Options.push_back(std::string(option) + (Suspended ? " (suspended)" : ""));
      return SetValue_Ok;
    };
    InstallSetValueInterface(setValue);
    MacroEngineServices_s engine;
    // Both services work on the fixture's Suspended, so a test can choose the state before a run
    // and look at it afterwards.
    engine.IsInterfaceSuspended = [this] { return Suspended; };
    engine.SetInterfaceSuspended = [this](Boolean_t On) { Suspended = On; };
    InstallMacroEngineServices(engine);
  }
  void TearDown() override {
    InstallMacroActionDispatcher({});
    InstallSetValueInterface({});
    InstallMacroEngineServices({});
    ClearMacroVariables();
  }

  // Runs Text as a file of Kind; the error parts of the reports.
  std::vector<std::string> RunFile(const std::string &Text, MacroFileKind_e Kind,
                                   Boolean_t Expected, const StyleReadOptions_s &Options = {}) {
    FILE *file = std::tmpfile();
    std::fputs(Text.c_str(), file);
    // Writing left the position at the end; without this the reader would find nothing. The
    // temporary file goes away when it is closed.
    std::rewind(file);
    MessageRecorder recorder;
    EXPECT_EQ(ProcessRestrictedMacroFile(file, Options, Kind, nullptr), Expected) << Text;
    std::fclose(file);
    // Checked after each run, failed ones too: a flag left on would make later commands be refused
    // as if they stood in a restricted file.
    EXPECT_FALSE(ProcessingRestrictedFile);
    std::vector<std::string> errors;
    // Holds the texts of the latest run only, unlike Majors and Options.
    Reports.clear();
    for (const RecordedBox &box : recorder.Boxes) {
      errors.push_back(ErrorPart(box.Text));
      Reports.push_back(box.Text);
    }
    return errors;
  }

  std::vector<std::string> Reports; // whole texts of the last run's reports
  std::vector<std::string> Majors;
  std::vector<std::string> Options;
  Boolean_t Suspended = false;
};

using Errors = std::vector<std::string>;

TEST_F(RestrictedMacroFileTest, RefusedCommandsEndTheRunBeforeAnythingRuns) {
  const std::string marker = testing::TempDir() + "restricted-ran";
  // A marker left by an earlier run would make the last check fail for no reason.
  std::remove(marker.c_str());
  // One file per case, with the kind it is run as and the single message expected. The same
  // command can appear under several kinds, since each kind has its own list of what it allows.
  struct Case {
    MacroFileKind_e Kind;
    std::string Text;
    const char *Message;
  } cases[] = {
      {MacroFileKind_Stylesheet, "#!MC 750\n$!IF 1 == 1\n$!ENDIF\n",
       "Not allowed to use control commands in this type of macro file"},
      {MacroFileKind_Layout, "#!MC 750\n$!OPENLAYOUT \"other.lay\"\n",
       "$!OPENLAYOUT, $!READSTYLESHEET, and $!LOADCOLORMAP cannot call one-another."},
      {MacroFileKind_Stylesheet, "#!MC 750\n$!SYSTEM 'touch " + marker + "'\n",
       "$!SYSTEM is not allowed in this type of macro file"},
      {MacroFileKind_Layout, "#!MC 750\n$!SYSTEM 'touch " + marker + "'\n",
       "$!SYSTEM is not allowed in this type of macro file"},
      {MacroFileKind_PasteBuffer, "#!MC 750\n$!PROMPTFORYESNO |A|\n",
       "$!PROMPTFORYESNO is not allowed in this type of macro file"},
      // Each kind holds only what the engine writes into it.
      {MacroFileKind_Stylesheet, "#!MC 750\n$!READDATASET 'x.plt'\n",
       "$!READDATASET is not allowed in this type of macro file"},
      {MacroFileKind_Stylesheet, "#!MC 750\n$!DELETEZONES [1]\n",
       "$!DELETEZONES is not allowed in this type of macro file"},
      {MacroFileKind_Stylesheet, "#!MC 750\n$!PAUSE 'wait'\n",
       "$!PAUSE is not allowed in this type of macro file"},
      {MacroFileKind_Layout, "#!MC 750\n$!DELAY 2\n",
       "$!DELAY is not allowed in this type of macro file"},
      {MacroFileKind_Layout, "#!MC 750\n$!DELETEZONES [1]\n",
       "$!DELETEZONES is not allowed in this type of macro file"},
      {MacroFileKind_PasteBuffer, "#!MC 750\n$!SETSTYLEBASE FACTORY\n",
       "$!SETSTYLEBASE is not allowed in this type of macro file"},
      {MacroFileKind_PasteBuffer, "#!MC 750\n$!READDATASET 'x.plt'\n",
       "$!READDATASET is not allowed in this type of macro file"},
      {MacroFileKind_Stylesheet, "not a macro\n",
       "Invalid StyleSheet header.  If this is an older version, use the cnvzyn utility program "
       "to convert to V7 format."},
  };
  for (const Case &c : cases)
    EXPECT_EQ(RunFile(c.Text, c.Kind, false), Errors{c.Message}) << c.Text;
  // The $!SYSTEM cases would have created this file, so its absence shows that the command was
  // refused before it ran and not merely reported.
  EXPECT_FALSE(std::ifstream(marker).good());
}

TEST_F(RestrictedMacroFileTest, ColorMapFilesRunOnlyTheirOwnCommands) {
  // $!FRAMELAYOUT and $!REDRAW are passed over without a message and the run still succeeds,
  // unlike the refusals above. Just the colour command reaches SetValue.
  EXPECT_EQ(RunFile("#!MC 750\n$!FRAMELAYOUT SHOWBORDER = NO\n$!COLORSPECTRUM SURFACERGBMIN"
                    "{R = 1}\n$!REDRAW\n",
                    MacroFileKind_ColorMap, true),
            Errors{});
  EXPECT_EQ(Majors, std::vector<std::string>{"COLORSPECTRUM"});
}

// An interrupt taken before the read (a failed draw stops itself so) is
// forgotten; one that comes during the read stops it, and says so.
TEST_F(RestrictedMacroFileTest, OnlyAnInterruptDuringTheReadStopsIt) {
  // Starts as already interrupted. If the reader did not clear it first, the first poll would stop
  // the run and Options would stay empty.
  Boolean_t interrupted = true;
  int32_t polls = 0;
  // Works on a copy of the current services, so the suspended-state functions from SetUp stay in
  // place.
  MacroEngineServices_s engine = GetMacroEngineServices();
  engine.ClearInterrupt = [&] { interrupted = false; };
  // Once the old interrupt is cleared, polls 1 and 2 return false and poll 3 returns true. Two of
  // the three commands therefore run, and the third is cut off.
  engine.CheckForInterrupt = [&] { return interrupted || ++polls > 2; };
  InstallMacroEngineServices(engine);
  const std::string text = "#!MC 750\n$!FRAMELAYOUT SHOWBORDER = NO\n$!FRAMELAYOUT "
                           "SHOWHEADER = NO\n$!FRAMELAYOUT ISTRANSPARENT = NO\n";
  EXPECT_EQ(RunFile(text, MacroFileKind_Stylesheet, false), Errors{"Interrupted"});
  EXPECT_EQ(Options,
            (std::vector<std::string>{"SHOWBORDER (suspended)", "SHOWHEADER (suspended)"}));
}

TEST_F(RestrictedMacroFileTest, ReadOptionsLeaveOutPlotStyle) {
  StyleReadOptions_s options;
  // $!GLOBALCONTOUR counts as plot style and is left out, while $!FRAMELAYOUT still runs. $!VARSET
  // does not show in Majors because it does not go through SetValue.
  options.Flags[StyleRead_IncludePlotStyle] = false;
  EXPECT_EQ(RunFile("#!MC 750\n$!VARSET |A| = 2\n$!GLOBALCONTOUR VAR = |A|\n"
                    "$!FRAMELAYOUT SHOWBORDER = NO\n",
                    MacroFileKind_Stylesheet, true, options),
            Errors{});
  EXPECT_EQ(Majors, std::vector<std::string>{"FRAMELAYOUT"});
}

TEST_F(RestrictedMacroFileTest, FrameSizeAndPositionAreCutUnlessAskedFor) {
  // Position and size stand on both sides of SHOWBORDER, so the cut has to take parts from before
  // and after the option that stays.
  const std::string text = "#!MC 750\n$!FRAMELAYOUT XYPOS { X = 1 Y = 2 } WIDTH = 5 "
                           "SHOWBORDER = NO HEIGHT = 4\n";
  StyleReadOptions_s options;
  options.Flags[StyleRead_IncludeFrameSizeAndPosition] = false;
  EXPECT_EQ(RunFile(text, MacroFileKind_Stylesheet, true, options), Errors{});
  EXPECT_EQ(Options, std::vector<std::string>{"SHOWBORDER (suspended)"});
  // A frame layout of nothing but position and size leaves nothing to set.
  Options.clear();
  // With everything cut, the command must be dropped without an error and without a call to
  // SetValue.
  EXPECT_EQ(RunFile("#!MC 750\n$!FRAMELAYOUT XYPOS { X = 1 Y = 2 } WIDTH = 5 HEIGHT = 4\n",
                    MacroFileKind_Stylesheet, true, options),
            Errors{});
  EXPECT_TRUE(Options.empty());
  // The runs above had the interface suspended while they set options; it has to be released again
  // at the end.
  EXPECT_FALSE(Suspended);
  Options.clear();
  options.Flags[StyleRead_IncludeFrameSizeAndPosition] = true;
  EXPECT_EQ(RunFile(text, MacroFileKind_Layout, true, options), Errors{});
  // X, Y, WIDTH, SHOWBORDER and HEIGHT are set one by one, which makes five calls.
  EXPECT_EQ(Options.size(), 5u);
  // A run that was suspended already stays suspended.
  Suspended = true;
  EXPECT_EQ(RunFile("#!MC 750\n$!FRAMELAYOUT SHOWBORDER = YES\n", MacroFileKind_Layout, true),
            Errors{});
  EXPECT_TRUE(Suspended);
}

TEST_F(RestrictedMacroFileTest, ErrorsNameTheLineCountedFromTheOneAfterTheHeader) {
  EXPECT_EQ(RunFile("#!MC 750\n$!FRAMELAYOUT SHOWBORDER = NO\n\n$!FRAMELAYOUT\n  SHOWBORDER = NO\n"
                    "$!IF 1 == 1\n",
                    MacroFileKind_Stylesheet, false),
            Errors{"Not allowed to use control commands in this type of macro file"});
  // Stops the test here if there is no report, since the next line reads Reports[0].
  ASSERT_EQ(Reports.size(), 1u);
  EXPECT_NE(Reports[0].find("starting on line 5:"), std::string::npos) << Reports[0];
}

TEST_F(RestrictedMacroFileTest, PreScanRunsOnlyVarSet) {
  // $!FRAMELAYOUT is legal in a layout, so the pre-scan skips it without a message instead of
  // refusing it.
  EXPECT_EQ(RunFile("#!MC 750\n$!VARSET |LFDSFN1| = '\"a.dat\"'\n$!FRAMELAYOUT SHOWBORDER = NO\n",
                    MacroFileKind_LayoutPreScan, true),
            Errors{});
  EXPECT_TRUE(Majors.empty());
  // The variable outlives the run, so the caller can look it up after the pre-scan; TearDown
  // clears it.
  EXPECT_GE(FindMacroVariable("LFDSFN1"), 0);
}

} // namespace
