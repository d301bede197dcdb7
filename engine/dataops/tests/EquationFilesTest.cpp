// Equation lists and files: modifiers over the defaults, the $!ALTERDATA
// command a line becomes, files saved and loaded back into the equation
// field, and recorded alterations that replay.
#include "EquationFixture.h"

#include "engine/action/ActionDispatch.h"
#include "engine/action/DataOperationActions.h"
#include "engine/action/MacroRecord.h"
#include "engine/dataops/DataOpsInstall.h"
#include "engine/dataops/EquationField.h"
#include "engine/dataops/EquationFiles.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroVariables.h"
#include "platform/os/ReplacementFile.h"

#include <fstream>
#include <sstream>

namespace {

using namespace eqntest;

// Passed for I, J and K alike: a line without a range modifier then alters all points, and saving
// it writes no IRANGE block.
constexpr IndexRange_t Whole = {0, -1, 0};

// Binary mode keeps carriage returns as they are in the file. A file that cannot be opened reads
// as an empty string, so it shows up as a failed comparison.
std::string ReadFile(const std::string &Path) {
  std::stringstream text;
  text << std::ifstream(Path, std::ios::binary).rdbuf();
  return text.str();
}

void WriteFile(const std::string &Path, const std::string &Text) {
  std::ofstream(Path, std::ios::binary) << Text;
}

// The message of a macro error, without the command it names.
std::string ErrorPart(const std::string &Report) {
  // A report without that part comes back whole: find gives npos, which substr takes as "up to the
  // end".
  return Report.substr(0, Report.find("\n\nError occurred in $! command"));
}

class EquationFilesTest : public EquationFixture {
protected:
  // The base SetUp goes first because it allocates the data set that DefineVars adds to.
  // DefineVars must precede AddZone, which fills each zone from the stored specs.
  void SetUp() override {
    EquationFixture::SetUp();
    InitFactoryGlobalStyle();
    InstallMacroCommandExpander();
    InstallActionLayer();
    InstallDataOperations();
    // Over the five points of a zone X is 0 to 4, Y is 0, A is 1 to 5 and B is 0 to 40 in tens.
    // The apostrophe in the last name has to be escaped in a saved command.
    DefineVars({{"X", FieldDataType_Float, [](int32_t I, int32_t, int32_t) { return I; }},
                {"Y", FieldDataType_Float, [](int32_t, int32_t J, int32_t) { return J; }},
                {"A", FieldDataType_Float, [](int32_t I, int32_t, int32_t) { return I + 1; }},
                {"B", FieldDataType_Double, [](int32_t I, int32_t, int32_t) { return 10 * I; }},
                {"Well's head", FieldDataType_Float, [](int32_t, int32_t, int32_t) { return 7; }}});
    // Two equal zones let a test tell a change limited to one zone from a change to both.
    AddZone(5);
    AddZone(5);
    Dir = testing::TempDir();
  }
  void TearDown() override {
    // Takes back the limit set by AFailedSaveKeepsTheOldFile, which would otherwise reach into the
    // saves of later tests.
    os::FailReplacementWritesAfter(-1);
    ResetMacroRecording();
    InstallMacroActionDispatcher({});
    InstallDataOperationServices({});
    ResetEquationField();
    EquationFixture::TearDown();
  }

  // The null zone set stands for all zones, so a line without a Z modifier alters both. The result
  // is checked here, the messages are left to the caller.
  Texts RunList(const std::string &Text, Boolean_t Expected) {
    MessageRecorder recorder;
    EXPECT_EQ(
        ExecuteEquationList(Text.c_str(), nullptr, Whole, Whole, Whole, FieldDataType_Invalid),
        Expected)
        << Text;
    return recorder.Texts();
  }
  // Zones and ranges given here are the defaults for lines that have no modifier of their own.
  Texts Save(const std::string &Path, const std::string &Text, Boolean_t Expected,
             const Set_s *Zones = nullptr, const IndexRange_t &I = Whole) {
    MessageRecorder recorder;
    EXPECT_EQ(
        SaveEquationFile(Path.c_str(), Text.c_str(), Zones, I, Whole, Whole, FieldDataType_Invalid),
        Expected);
    return recorder.Texts();
  }
  // Loading fills the equation field, so callers check its text afterwards. The command part is
  // cut from each message to let the cases list the bare error.
  Texts Load(const std::string &Path, Boolean_t Expected) {
    MessageRecorder recorder;
    EXPECT_EQ(LoadEquationFile(Path.c_str()), Expected) << Path;
    Texts errors;
    for (const std::string &text : recorder.Texts())
      errors.push_back(ErrorPart(text));
    return errors;
  }

  // Ends in a path separator, as TempDir returns it, so file names are appended directly.
  std::string Dir;
};

TEST_F(EquationFilesTest, ALineWithModifiersSavesAsAlterDataAndLoadsBack) {
  const std::string path = Dir + "modifiers.eqn";
  EXPECT_EQ(Save(path, "{A} = {B}*2 : <I=2,MX-1,2><D=double>", true), Texts{});
  // Modifiers become parameters and leave the EQUATION text. MX-1 is written as -1 because 0
  // stands for the last index; of five points that is point 4.
  EXPECT_EQ(ReadFile(path), "#!MC 750\n"
                            "$!ALTERDATA \n"
                            "  IRANGE\n"
                            "    {\n"
                            "    MIN = 2\n"
                            "    MAX = -1\n"
                            "    SKIP = 2\n"
                            "    }\n"
                            "  DATATYPE = DOUBLE\n"
                            "  EQUATION = '{A} = {B}*2'\n");
  EXPECT_EQ(Load(path, true), Texts{});
  // The field gets the numeric form back: -1 instead of MX-1, with the same meaning.
  EXPECT_EQ(EquationField().GetText(), "{A} = {B}*2 : <I=2,-1,2><D=DOUBLE>");
}

TEST_F(EquationFilesTest, ModifiersOverrideTheDefaults) {
  // I from 2 to the last but one in steps of 2 (points 2 and 4 of 5).
  EXPECT_EQ(RunList("{B} = -1 : <I=2,MX-1,2>\n{N} = {A} : <D=DOUBLE> <I = MX>", true), Texts{});
  EXPECT_EQ(ValuesOf("B"), (Values{0, -1, 20, -1, 40}));
  // {N} is created by the line and written at point 5 alone, where {A} is 5; its other points hold
  // 0.
  EXPECT_EQ(ValuesOf("N"), (Values{0, 0, 0, 0, 5}));
  EXPECT_EQ(TypeOf("N"), FieldDataType_Double);
  // Zone sets count from 1, so [2] is zone index 1, and I=0 means the last point, as MX does. One
  // value changes: 40 becomes 3 in the second zone.
  EXPECT_EQ(RunList("{B} = 3 : <Z=[2]><I=0>", true), Texts{});
  EXPECT_EQ(ValuesOf("B", 0), (Values{0, -1, 20, -1, 40}));
  EXPECT_EQ(ValuesOf("B", 1), (Values{0, -1, 20, -1, 3}));
}

TEST_F(EquationFilesTest, MalformedModifiersAreReportedWhereTheyStop) {
  struct Case {
    std::string Line;
    std::string Message;
    // Counted from 0. "{A} = 1 : " takes 10 characters, so "<" is at 10 and the value after "I="
    // at 13. An unknown index is marked before it, an unknown data type after its word (13 + 4 =
    // 17), and a missing ">" at the end of the line.
    size_t At; // the marker's position in the line
  } cases[] = {
      {"{A} = 1 : <I=MY>", "Invalid index", 13},
      {"{A} = 1 : <I=MX - 2>", "Invalid index", 17},
      {"{A} = 1 : <I=2,->", "Invalid index", 16},
      {"{A} = 1 : I=2", "Expecting \"<\"", 10},
      {"{A} = 1 : <Q=1>", "Invalid equation modifier", 11},
      {"{A} = 1 : <D=QUAD>", "Invalid destination data type specifier", 17},
      {"{A} = 1 : <D DOUBLE>", "Invalid destination data type specifier", 13},
      {"{A} = 1 : <Z=1>", "Invalid zone set specifier", 13},
      {"{A} = 1 : <I 2>", "Missing \"=\"", 13},
      {"{A} = 1 : <I=2", "Missing \">\"", 14},
  };
  // Taken once and compared after all the cases, so a value changed or a variable added by any
  // refused list fails the test.
  const auto before = Snapshot();
  for (const Case &c : cases)
    EXPECT_EQ(RunList(c.Line, false),
              Texts{WithMarker(c.Message, c.Line.substr(0, c.At), c.Line.substr(c.At))})
        << c.Line;
  // A line with modifiers but no equation is an error, whereas blank lines are skipped; a list of
  // nothing but blank lines has its own message.
  EXPECT_EQ(RunList("  : <I=2>", false), Texts{"Empty equation."});
  EXPECT_EQ(RunList(" \n\t\n", false), Texts{"No equations to process"});
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(EquationFilesTest, AListStopsAtItsFirstFailureKeepingTheLinesBefore) {
  EXPECT_EQ(RunList("{B} = 1\n{B} = {B} + SQRT(-1)\n{B} = 3", false),
            Texts{WithEquation("Bad Arg to SQRT", "{B} = {B} + SQRT(-1)")});
  // The first line set B to 1. The failing second line left it so, and the third was not run, or B
  // would be 3.
  EXPECT_EQ(ValuesOf("B"), Values(5, 1));
}

TEST_F(EquationFilesTest, ACrlfListWithAQuotedNameRoundTrips) {
  // The list of a multi-line field: its lines end in carriage returns.
  const std::string list = "{Well's head} = {B}*2\r\n\r\n{C} = 1 : <Z=[1-2]><I=3,4>\r\n";
  EXPECT_EQ(RunList(list, true), Texts{});
  EXPECT_EQ(ValuesOf("Well's head"), (Values{0, 20, 40, 60, 80}));
  EXPECT_EQ(ValuesOf("C"), (Values{0, 0, 1, 1, 0}));
  const std::string path = Dir + "roundtrip.eqn";
  // Sets hold zone indices from 0, so index 0 is saved as [1]. The test owns the set and frees it
  // after the save.
  Set_pa first = AllocSet(false);
  AddToSet(first, 0, false);
  EXPECT_EQ(Save(path, list, true, first), Texts{});
  DeallocSet(&first);
  // The first line takes the default zone set. The second overrides it with [1-2], which is all
  // zones and is written as no set at all. A step of 1 is left out.
  EXPECT_EQ(ReadFile(path), "#!MC 750\n"
                            "$!ALTERDATA  [1]\n"
                            "  EQUATION = '{Well\\'s head} = {B}*2'\n"
                            "$!ALTERDATA \n"
                            "  IRANGE\n"
                            "    {\n"
                            "    MIN = 3\n"
                            "    MAX = 4\n"
                            "    }\n"
                            "  EQUATION = '{C} = 1'\n");
  // Text already in the field shows that loading appends to it.
  SetEquationFieldStandInText("{X} = 1");
  EXPECT_EQ(Load(path, true), Texts{});
  EXPECT_EQ(EquationField().GetText(),
            "{X} = 1\r\n{Well's head} = {B}*2 : <Z=[1]>\r\n{C} = 1 : <I=3,4,1>");
}

TEST_F(EquationFilesTest, LoadingTakesVariablesAndRefusesOtherCommands) {
  struct Case {
    const char *Name;
    std::string Text;
    Boolean_t Ok;
    Texts Messages;
    // A refused command does not clear the field: equations loaded before it stay, as in
    // redraw.eqn.
    std::string Field;
  } cases[] = {
      {"vars.eqn",
       "#!MC 700\n$!VARSET |K| = 2\n$!ALTERDATA EQUATION = '{A} = |K|'\n$!REMOVEVAR |K|\n",
       true,
       {},
       "{A} = 2"},
      {"redraw.eqn",
       "#!MC 750\n$!ALTERDATA EQUATION = '{A} = 1'\n$!REDRAW\n",
       false,
       {"Invalid macro command for equation file"},
       "{A} = 1"},
      {"loop.eqn",
       "#!MC 750\n$!LOOP 2\n$!ENDLOOP\n",
       false,
       {"Not allowed to use control commands in equation files"},
       ""},
      {"header.eqn",
       "$!ALTERDATA EQUATION = '{A} = 1'\n",
       false,
       {"Invalid Macro file header"},
       ""},
  };
  for (const Case &c : cases) {
    // Needed for each case because loading appends to what the field holds.
    ResetEquationField();
    const std::string path = Dir + c.Name;
    WriteFile(path, c.Text);
    EXPECT_EQ(Load(path, c.Ok), c.Messages) << c.Name;
    EXPECT_EQ(EquationField().GetText(), c.Field) << c.Name;
  }
}

TEST_F(EquationFilesTest, AFailedSaveKeepsTheOldFile) {
  const std::string path = Dir + "kept.eqn";
  WriteFile(path, "old\n");
  const std::string overwrite =
      "The file you selected to write to exists.  Are you sure you want to overwrite it?";
  // The bad second line fails the save although the first is good, and the marker shows that line
  // alone, not the list.
  EXPECT_EQ(Save(path, "{A} = 1\n{A} = 2 : <I=MY>", false),
            (Texts{overwrite, WithMarker("Invalid index", "{A} = 2 : <I=", "MY>")}));
  EXPECT_EQ(ReadFile(path), "old\n");
  // Both lines are valid this time, so the failure comes from the writing itself.
  os::FailReplacementWritesAfter(10);
  EXPECT_EQ(Save(path, "{A} = 1\n{A} = 2", false),
            (Texts{overwrite, "File I/O Error.  Check disk space or file permissions."}));
  EXPECT_EQ(ReadFile(path), "old\n");
}

TEST_F(EquationFilesTest, ARecordedAlterationReplaysAlike) {
  const std::string path = Dir + "record.mcr";
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  // Lives through recording and replay, so the check after the replay covers messages from both.
  MessageRecorder recorder;
  EXPECT_TRUE(ExecuteMacroCommandString(
      "$!ALTERDATA [1] EQUATION = '{B} = {B}*2 + {Well\\'s head}' IRANGE { MIN = 2 SKIP = 2 }"));
  EXPECT_TRUE(ExecuteMacroCommandString("$!ALTERDATA EQUATION = '{N} = I' DATATYPE = DOUBLE"));
  EXPECT_TRUE(ExecuteMacroCommandString("$!ALTERDATA [1-2] EQUATION = '{A} = -{A}'"));
  ASSERT_TRUE(EndMacroRecording(false));
  EXPECT_EQ(recorder.Texts(), Texts{});
  const std::string recorded = ReadFile(path);
  // Searched for, not compared with the whole file, which holds more than these commands.
  // Parameters come out in a fixed order, IRANGE before EQUATION, whatever order they were given
  // in, and [1-2] is dropped because it covers both zones.
  EXPECT_NE(recorded.find("$!ALTERDATA  [1]\n"
                          "  IRANGE\n"
                          "    {\n"
                          "    MIN = 2\n"
                          "    SKIP = 2\n"
                          "    }\n"
                          "  EQUATION = '{B} = {B}*2 + {Well\\'s head}'\n"
                          "$!ALTERDATA \n"
                          "  DATATYPE = DOUBLE\n"
                          "  EQUATION = '{N} = I'\n"
                          "$!ALTERDATA \n"
                          "  EQUATION = '{A} = -{A}'\n"),
            std::string::npos)
      << recorded;
  const auto once = Snapshot();
  // Points 2 and 4 are altered: 10*2 + 7 = 27 and 30*2 + 7 = 67.
  EXPECT_EQ(ValuesOf("B", 0), (Values{0, 27, 20, 67, 40}));

  // The same equations from the start again give the same data set.
  DeallocDataSet(&Frame.DataSet);
  // Replaying over the altered data would differ: {A} would be negated back and point 2 of {B}
  // would become 27*2 + 7 = 61.
  Frame.DataSet = AllocDataSet("equations", false);
  // The specs are still those of SetUp, without {N}, so the replay has to create it again.
  DefineVars(VarSpecs);
  AddZone(5);
  AddZone(5);
  EXPECT_TRUE(ProcessMacroFile(path.c_str(), false));
  EXPECT_EQ(recorder.Texts(), Texts{});
  EXPECT_EQ(Snapshot(), once);
}

} // namespace
