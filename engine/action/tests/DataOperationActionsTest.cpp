// The data operations as macro commands: the parsers' defaults and
// messages, what reaches the data-operations subsystem, and the recorded
// commands replayed.
#include "engine/action/DataOperationActions.h"

#include "MessageRecorder.h"
#include "engine/action/ActionDispatch.h"
#include "engine/action/MacroRecord.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/SetValueInterface.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Errors = std::vector<std::string>;

// Turns a set argument into text that a test can compare. A null set gives "all", so it stays
// distinct from an empty set, which gives an empty string. Every member is followed by a space: a
// set of 0 and 2 gives "0 2 ".
std::string SetText(const Set_s *Set) {
  if (!Set)
    return "all";
  std::string text;
  // Members are numbers from 0 up, so -1 is the value before the first one, and a negative result
  // ends the walk.
  for (int32_t m = GetNextMember(Set, -1); m >= 0; m = GetNextMember(Set, m))
    text += std::to_string(m) + " ";
  return text;
}

std::string RangeText(const IndexRange_t &R) {
  return std::to_string(R.Start) + "," + std::to_string(R.End) + "," + std::to_string(R.Skip);
}

// Installs the macro expander and the action layer but no data-operation services. A test that
// needs an operation to succeed has to call InstallRecordingServices first.
class DataOperationActionsTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitFactoryGlobalStyle();
    InstallMacroCommandExpander();
    InstallActionLayer();
    Path = testing::TempDir() + "dataops.mcr";
  }
  // These installations are global to the process, so each is undone here and the next test starts
  // from nothing. Clearing the services also drops the lambdas that hold this fixture's address,
  // which would dangle once the fixture is destroyed.
  void TearDown() override {
    ResetMacroRecording();
    InstallMacroActionDispatcher({});
    InstallDataOperationServices({});
    ResetStyleCore();
  }

  // Puts in services that note their arguments in Calls and report success. No data is computed,
  // so a test sees just what the command handed over.
  void InstallRecordingServices() {
    DataOperationServices_s services;
    services.AlterData = [this](const char *Equation, const Set_s *Zones, const IndexRange_t &I,
                                const IndexRange_t &J, const IndexRange_t &K, int32_t Type) {
      Calls.push_back(std::string(Equation) + "|" + SetText(Zones) + "|" + RangeText(I) + "|" +
                      RangeText(J) + "|" + RangeText(K) + "|" + std::to_string(Type));
      return true;
    };
    services.Krig = [this](const Set_s *Sources, int32_t Dest, const Set_s *Vars, double Range,
                           double Zero, int32_t Drift, int32_t Selection, int32_t Points) {
      // A stream prints a double in its short form, 0.3, where std::to_string would give 0.300000.
      std::ostringstream call;
      call << SetText(Sources) << "|" << Dest << "|" << SetText(Vars) << "|" << Range << "|" << Zero
           << "|" << Drift << "|" << Selection << "|" << Points;
      Calls.push_back(call.str());
      return true;
    };
    InstallDataOperationServices(services);
  }

  // Runs one command, checks its result and returns the messages it raised. The recorder lives
  // only for this call, so messages of an earlier command can't show up in the list.
  Errors Run(const std::string &Text, Boolean_t Expected) {
    MessageRecorder recorder;
    EXPECT_EQ(ExecuteMacroCommandString(Text.c_str()), Expected) << Text;
    Errors errors;
    // The trailer that names the failing command is cut off. A message without it is kept whole,
    // because find then returns npos and substr takes everything.
    for (const RecordedBox &box : recorder.Boxes)
      errors.push_back(box.Text.substr(0, box.Text.find("\n\nError occurred in $! command")));
    return errors;
  }

  std::string Recorded() {
    std::stringstream text;
    text << std::ifstream(Path).rdbuf();
    return text.str();
  }

  std::vector<std::string> Calls;
  std::string Path;
};

TEST_F(DataOperationActionsTest, ParsersReportMissingAndRepeatedOptions) {
  struct Case {
    const char *Command;
    const char *Message;
  } cases[] = {
      {"$!ALTERDATA [1]", "Missing EQUATION== sub-option(s) in $!ALTERDATA Command."},
      {"$!ALTERDATA EQUATION = '{x}=1' EQUATION = '{y}=2'",
       "Only allowed One EQUATION= statement per ALTERDATA command"},
      {"$!KRIG SOURCEZONES = [1]", "Missing DESTINATIONZONE= sub-option(s) in $!KRIG Command."},
      {"$!LINEARINTERPOLATE DESTINATIONZONE = 2 KRIGRANGE = 1",
       "Invalid option \"KRIGRANGE\"\nfor command: \"LINEARINTERPOLATE\""},
      {"$!TRIANGULATE BOUNDARYZONES = [1] BOUNDARYZONES = [2]", "BoundaryZones Specified twice"},
      {"$!EXTRACTFROMGEOM EXTRACTLINEPOINTSONLY = NO",
       "Missing NUMPTS= sub-option(s) in $!EXTRACTFROMGEOM Command."},
      {"$!EXTRACTFROMGEOM EXTRACTTOFILE = YES",
       "Missing FNAME= sub-option(s) in $!EXTRACTFROMGEOM Command."},
      {"$!EXTRACTFROMGEOM FNAME = 'a' FNAME = 'b'", "Extract FName specified twice"},
      {"$!EXTRACTFROMPOLYLINE", "\"RAWDATA\" missing from EXTRACTFROMPOLYLINE Command."},
      {"$!CREATEFEBOUNDARY", "Missing SOURCEZONES= sub-option(s) in $!CREATEFEBOUNDARY Command."},
      {"$!CREATESTREAMZONES CONCATENATE = YES CONCATENATE = NO",
       "Invalid option \"CONCATENATE\"\nfor command: \"CREATESTREAMZONES\""},
      // Without the data-operations subsystem the work is not available.
      {"$!CREATEISOZONES", "Action command not available yet."},
      {"$!ALTERDATA EQUATION = '{x}=1'", "Action command not available yet."},
  };
  // Exactly one message is expected from each command, so a parser that reported a second error
  // would fail here too.
  for (const Case &c : cases)
    EXPECT_EQ(Run(c.Command, false), Errors{c.Message}) << c.Command;
}

// The current style is changed to 0.9 and 20 first, yet the command must use 0.3 and 8. This shows
// that omitted options don't come from GlobalStyle.
TEST_F(DataOperationActionsTest, KrigingUsesTheFactorySettingsAndRecordsThem) {
  InstallRecordingServices();
  GlobalStyle.Interface.Data.KrigRange = 0.9;
  GlobalStyle.Interface.Data.InterpNPoints = 20;
  ASSERT_TRUE(StartMacroRecording(Path.c_str()));
  EXPECT_EQ(Run("$!KRIG DESTINATIONZONE = 3", true), Errors{});
  ASSERT_TRUE(EndMacroRecording(false));
  // Omitted source zones and variables arrive as null sets. Zone 3 of the command arrives as 2,
  // since the service counts zones from 0. Drift 1 and selection 2 are the values recorded below
  // as LINEAR and OCTANTNPOINTS.
  EXPECT_EQ(Calls, (std::vector<std::string>{"all|2|all|0.3|0|1|2|8"}));
  // The record writes the settings out although the command gave none, so a replay doesn't depend
  // on defaults. The zone is back to 3, counted from 1, and the omitted sets stay out.
  EXPECT_EQ(Recorded(), "#!MC 750\n$!KRIG \n  DESTINATIONZONE = 3\n  KRIGRANGE = 0.3\n"
                        "  KRIGZEROVALUE = 0\n  KRIGDRIFT = LINEAR\n"
                        "  INTERPPTSELECTION = OCTANTNPOINTS\n  INTERPNPOINTS = 8\n");
}

} // namespace
