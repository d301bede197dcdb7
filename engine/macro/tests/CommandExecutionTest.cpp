// Command execution: the SetValue calls (path, operator, value) a macro's
// style commands produce on a recording stand-in, the path limits and their
// messages, FIELD and XYMAP modifiers inside and outside the configuration
// file, the nesting guard, action hand-off, commands given as text, and the
// option scan and messages of the action parsers.
#include "engine/macro/CommandExecution.h"

#include "MacroTestSupport.h"
#include "MessageRecorder.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/ExecutionState.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroLoader.h"
#include "engine/macro/MacroReader.h"
#include "engine/macro/MacroVariables.h"
#include "engine/macro/SetValueInterface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using macrotest::Compress;
using macrotest::ReportedErrors;

// Runs single commands and one macro file through the interpreter and compares what reaches
// SetValue, the action dispatcher and the message boxes. The fixture installs SetValueRecorder in
// place of SetValue; each call it receives becomes a SetValueCall, with pointers turned into text
// so that calls compare by content. Commands go in as macro text, which Execute compresses first,
// or directly in compressed form, which also allows malformed ones. The interpreter keeps state in
// globals, so TearDown puts them back after each test, and the recorder has to stay alive until
// its interface is uninstalled.
std::string FixturePath(const char *Name) {
  const char *dir = std::getenv("ZYN_TEST_DATA");
  std::filesystem::path base =
      dir ? std::filesystem::path(dir) : std::filesystem::path(__FILE__).parent_path() / "data";
  return (base / Name).string();
}

// 1-based members of a set, "{}" for an empty one.
std::string Members(const Set_s *Set) {
  std::string text = "{";
  // BAD_SET_VALUE both starts the walk and ends it. Members are stored from 0 and shown from 1, so
  // a set holding 0, 1 and 4 gives "{1,2,5}".
  for (int32_t m = GetNextMember(Set, BAD_SET_VALUE); m != BAD_SET_VALUE; m = GetNextMember(Set, m))
    text += (text.size() > 1 ? "," : "") + std::to_string(m + 1);
  return text + "}";
}

// One SetValue call as the stand-in saw it. The zone or map set after FIELD
// and XYMAP is kept as its members ("all" for none) and its slot as 0; a
// string or set value as text, any other IValue as its number.
struct SetValueCall {
  std::vector<ArbParam_t> Path; // P1 .. P6
  std::string Modifier;
  AssignOp_e Op;
  // Compared exactly, which works because the values expected here (0, 2, 2.5 and 8) have exact
  // binary forms.
  double DValue;
  std::string IValue;
  bool Record;

  bool operator==(const SetValueCall &) const = default;
};

// googletest picks this operator up to print calls when a comparison fails; without it the values
// would appear as raw bytes.
std::ostream &operator<<(std::ostream &Out, const SetValueCall &Call) {
  for (ArbParam_t slot : Call.Path)
    Out << slot << ' ';
  return Out << Call.Modifier << " op " << Call.Op << " d " << Call.DValue << " i " << Call.IValue
             << (Call.Record ? " rec" : "");
}

// The recording stand-in for SetValue: answers Answer with Message.
struct SetValueRecorder {
  std::vector<SetValueCall> Calls;
  // Answer and Message are read through the captured recorder at call time, so a test can change
  // them without installing the interface again.
  SetValueReturnCode_e Answer = SetValue_Ok;
  std::string Message = "Value out of range";

  SetValueInterface_s Interface() {
    SetValueInterface_s interface;
    // The lambda captures this, so the recorder must neither move nor be destroyed while the
    // interface is installed.
    interface.SetValue = [this](ControlId_t, double DValue, ArbParam_t IValue, AssignOp_e Op,
                                int32_t P1, ArbParam_t P2, ArbParam_t P3, ArbParam_t P4,
                                ArbParam_t P5, ArbParam_t P6, Boolean_t OkToRecord) {
      SetValueCall call{{P1, P2, P3, P4, P5, P6}, "", Op, DValue, "", OkToRecord};
      // P2 of these two commands is a set pointer whose address differs from run to run. Its
      // members go to Modifier and the slot becomes 0, not -1, because the search below stops at
      // the first -1 and would otherwise never reach the options after the set.
      if (P1 == MacroOption_FIELD || P1 == MacroOption_XYMAP) {
        call.Modifier = P2 ? Members(reinterpret_cast<const Set_s *>(P2)) : "all";
        call.Path[1] = 0;
      }
      // The last used slot is the option that receives the value, and its value type tells whether
      // IValue is a text pointer, a set pointer or a number. For FIELD, 0, MESH, COLOR, -1, -1
      // that is COLOR.
      ArbParam_t last = -1;
      for (size_t slot = 0; slot < call.Path.size() && call.Path[slot] != -1; ++slot)
        last = call.Path[slot];
      const int32_t type = MacroOptionTable[last].ValueType;
      if (IsStringValueType(type))
        call.IValue = reinterpret_cast<const char *>(IValue);
      else if (type == MacroValueType_Set)
        call.IValue = Members(reinterpret_cast<const Set_s *>(IValue));
      else
        call.IValue = std::to_string(IValue);
      // Recorded before answering, so a call that is answered with an error still counts. Text and
      // sets were copied above, and the record does not rely on the caller's pointers afterwards.
      Calls.push_back(call);
      return Answer;
    };
    interface.GetSetValueErrorMessage = [this] { return Message.c_str(); };
    return interface;
  }
};

// P1 .. P6 with -1 after the given ones.
std::vector<ArbParam_t> Path(std::initializer_list<ArbParam_t> Slots) {
  std::vector<ArbParam_t> path(Slots);
  // Pads to the length of a recorded path; vectors of different length would never compare equal.
  path.resize(MaxMacroNestingPlaces, -1);
  return path;
}

// Shared setup of the tests. Frame and Data belong to the fixture while globals may point at them,
// so those globals have to be reset before the fixture is destroyed.
class CommandExecutionTest : public ::testing::Test {
protected:
  void SetUp() override {
    OldSetValue = InstallSetValueInterface(SetValue.Interface());
    InstallMacroProgramView();
  }
  void TearDown() override {
    // Goes before the fixture's members are destroyed, since the installed lambdas point into
    // SetValue. The dispatcher and services below may likewise hold references to locals of a test
    // that has already returned.
    InstallSetValueInterface(OldSetValue);
    InstallMacroActionDispatcher(nullptr);
    InstallMacroEngineServices({});
    FreeMacroFunctions(true);
    ClearMacroVariables();
    ResetMacroInterpreter();
    ResetFrameCore();
    ProcessingRestrictedFile = false;
    MacroConfigFileMode = false;
    // May still point at Frame, which goes away with the fixture.
    ConfigFrameTemplate = nullptr;
  }

  // Gives the current frame a data set.
  void AttachDataSet() {
    // Data owns the data set and Frame only borrows it. Tests that skip this call run without a
    // data set.
    Data.reset(AllocDataSet("t", true));
    Frame.DataSet = Data.get();
    CurFrame = &Frame;
  }

  // Compresses and runs one command written as Text.
  bool Execute(const char *Text) {
    // The named string keeps the compressed text alive during the call. The line number 7 is what
    // ActionsGoToTheDispatcher expects to see again.
    std::string compressed = Compress(Text);
    return ExecuteCompressedCommand(compressed.c_str(), 7, nullptr, false, 0);
  }

  SetValueRecorder SetValue;
  SetValueInterface_s OldSetValue;
  UniqueDataSet Data;
  Frame_s Frame;
  MessageRecorder Boxes;
};

TEST_F(CommandExecutionTest, MacroFileSetsStyleValuesThroughPaths) {
  AttachDataSet();
  ASSERT_TRUE(ProcessMacroFile(FixturePath("setvalue_paths.mcr").c_str(), false));
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(Boxes.Boxes.empty()) << Boxes.Boxes.front().Text;
  using M = MacroOption_e;
  // In the order the macro file issues them. A real value arrives in DValue with IValue 0, any
  // other value in IValue with DValue 0. An index such as the 2 after XDETAIL or the 3 after
  // COLORMAPOVERRIDE takes a path slot of its own.
  const SetValueCall expected[] = {
      {Path({M::MacroOption_PAPER, M::MacroOption_BACKGROUNDCOLOR}), "", AssignOp_Equals, 0, "3",
       true},
      {Path({M::MacroOption_FRAMENAME}), "", AssignOp_Equals, 0, "Site plan", true},
      {Path({M::MacroOption_ACTIVEFIELDZONES}), "", AssignOp_Equals, 0, "{1,2,3,5}", true},
      {Path({M::MacroOption_FRAMELAYOUT, M::MacroOption_WIDTH}), "", AssignOp_PlusEquals, 2.5, "0",
       true},
      {Path({M::MacroOption_GLOBALCONTOUR, M::MacroOption_LABELS, M::MacroOption_COLOR}), "",
       AssignOp_Equals, 0, "1", true},
      {Path({M::MacroOption_GLOBALCONTOUR, M::MacroOption_LABELS, M::MacroOption_NUMFORMAT,
             M::MacroOption_PRECISION}),
       "", AssignOp_Equals, 0, "4", true},
      {Path({M::MacroOption_GLOBALCONTOUR, M::MacroOption_LABELS, M::MacroOption_NUMFORMAT,
             M::MacroOption_FORMATTING}),
       "", AssignOp_Equals, 0, "2", true},
      {Path({M::MacroOption_XYAXIS, M::MacroOption_XDETAIL, 2, M::MacroOption_TITLE,
             M::MacroOption_TEXT}),
       "", AssignOp_Equals, 0, "Head (m)", true},
      // XDETAIL takes an index only under XYAXIS.
      {Path({M::MacroOption_THREEDAXIS, M::MacroOption_XDETAIL, M::MacroOption_SHOWMESH}), "",
       AssignOp_Equals, 0, "0", true},
      {Path({M::MacroOption_GLOBALCONTOUR, M::MacroOption_COLORMAPFILTER,
             M::MacroOption_COLORMAPOVERRIDE, 3, M::MacroOption_INCLUDE}),
       "", AssignOp_Equals, 0, "1", true},
      {Path({M::MacroOption_FIELD, 0, M::MacroOption_MESH, M::MacroOption_COLOR}), "{1,2}",
       AssignOp_Equals, 0, "2", true},
      {Path({M::MacroOption_FIELD, 0, M::MacroOption_MESH, M::MacroOption_LINETHICKNESS}), "all",
       AssignOp_TimesEquals, 2, "0", true},
      {Path({M::MacroOption_FRAMELAYOUT, M::MacroOption_HEIGHT}), "", AssignOp_Equals, 8, "0",
       true},
  };
  EXPECT_EQ(SetValue.Calls, std::vector<SetValueCall>(std::begin(expected), std::end(expected)));
}

// Each malformed command must fail with exactly one message and leave the interpreter ready for
// the next.
TEST_F(CommandExecutionTest, PathErrors) {
  AttachDataSet();
  const char *tooMany = "Macro has Too Many Sub-Options";
  struct Case {
    const char *Compressed;
    const char *Message;
  };
  // A path has six slots, and the major word takes the first. In
  // "@330@165{@149{@165{@149{@165{@50=1}}}}}" the words 330, 165, 149, 165, 149 and 165 fill them,
  // so 50 would be the seventh. FIELD also spends a slot on its zone set, even when none is
  // written, and so allows one level less.
  const Case cases[] = {
      // A sixth group word below the major word; a fifth below FIELD.
      {"@330@165{@149{@165{@149{@165{@149{@50=1}}}}}}", tooMany},
      {"@328[1]@134{@165{@149{@165{@149{@50=1}}}}}", tooMany},
      // A value option or an index that would need a seventh slot.
      {"@330@165{@149{@165{@149{@165{@50=1}}}}}", tooMany},
      {"@328@134{@165{@149{@165{@50=1}}}}", tooMany},
      {"@330@165{@149{@165{@149{@156 2{@185=1}}}}}", tooMany},
      {"@330@165,149,165,149,165,149{@50=1}", tooMany},
      // Indexed groups without their index.
      {"@259@235{@84{@61'x'}}", "Invalid Axis Number for X- or Y-Axis Detail"},
      {"@330@167{@156{@185=1}}", "Invalid ColorMap Override number"},
      {"@600@555{@551=0.5}", "Invalid color spectrum control point"},
      {"@330@165,50{@50=1}", "Invalid Macro sub-option command."},
      {"@330@165@50=1", "Expecting Start of sub-command section."},
      {"@330@165{@50=1]", "Internal Error: Invalid Identifier in Sub-Command"},
      {"@330", "Internal Error: Invalid Identifier in Sub-Command"},
      {"@328 5", "Invalid Command Modifier or Empty command"},
      {"@328[0]@134{@50=1}", "Invalid Modifier List On Main Command"},
      {"@601@586=10", "$!LIMITS command only allowed in the configuration file"},
      {"@589@109=99", "Invalid assignment for BACKGROUNDCOLOR.\nExpecting an enumerated value."},
  };
  for (const Case &c : cases) {
    // A recorder per case keeps one case's message out of the next comparison.
    MessageRecorder boxes;
    EXPECT_FALSE(ExecuteCompressedCommand(c.Compressed, 3, nullptr, false, 0)) << c.Compressed;
    EXPECT_EQ(ReportedErrors(boxes), std::vector<std::string>{c.Message}) << c.Compressed;
    // The failure has to clear the flag too; otherwise the nesting guard would refuse the next
    // case with a different message.
    EXPECT_FALSE(MacroCommandExecuting);
  }
  // Five places below the major and a value in the sixth still fit.
  SetValue.Calls.clear();
  // 330, 165, 149, 165, 149 and 50 make six slots. The FIELD command below reaches six with 328,
  // its set, 134, 165, 149 and 50.
  EXPECT_TRUE(ExecuteCompressedCommand("@330@165{@149{@165{@149{@50=1}}}}", 3, nullptr, false, 0));
  EXPECT_TRUE(ExecuteCompressedCommand("@328@134{@165{@149{@50=1}}}", 3, nullptr, false, 0));
  EXPECT_EQ(SetValue.Calls.size(), 2u);
}

TEST_F(CommandExecutionTest, FieldNeedsADataSet) {
  EXPECT_FALSE(Execute("$!FIELD [1] MESH { COLOR = RED }"));
  EXPECT_EQ(ReportedErrors(Boxes), std::vector<std::string>{"No Dataset Available"});
  // The command is refused before any value is handed over.
  EXPECT_TRUE(SetValue.Calls.empty());
}

// In configuration mode FIELD and XYMAP work without a data set, and LIMITS, which PathErrors
// shows refused elsewhere, is accepted.
TEST_F(CommandExecutionTest, ConfigurationFileTemplate) {
  MacroConfigFileMode = true;
  ConfigFrameTemplate = &Frame;
  CurFrame = &Frame; // no data set on the template
  EXPECT_TRUE(Execute("$!FIELD MESH { COLOR = RED }"));
  EXPECT_TRUE(Execute("$!XYMAP LINES { COLOR = RED }"));
  EXPECT_TRUE(Execute("$!LIMITS MAXKELVOZONES = 10"));
  // An assertion rather than an expectation, because the lines below index into the calls.
  ASSERT_EQ(SetValue.Calls.size(), 3u);
  // Without a written set the commands address the first zone or map only, whereas in a normal
  // macro no set reaches SetValue and the recorder notes "all".
  EXPECT_EQ(SetValue.Calls[0].Modifier, "{1}");
  EXPECT_EQ(SetValue.Calls[1].Modifier, "{1}");
  EXPECT_FALSE(Execute("$!FIELD [2] MESH { COLOR = RED }"));
  EXPECT_EQ(
      ReportedErrors(Boxes),
      std::vector<std::string>{"Modifier set not allowed when command is used in the config file"});
}

// A duplicate value counts as success and stays silent; the other two codes fail the command and
// show the text of GetSetValueErrorMessage.
TEST_F(CommandExecutionTest, SetValueResults) {
  struct Case {
    SetValueReturnCode_e Answer;
    bool Ok;
  };
  for (Case c : {Case{SetValue_Ok, true}, Case{SetValue_DuplicateValue, true},
                 Case{SetValue_ValueOutOfRange, false}, Case{SetValue_ContextError2, false}}) {
    SetValue.Answer = c.Answer;
    MessageRecorder boxes;
    EXPECT_EQ(Execute("$!PAPER BACKGROUNDCOLOR = RED"), c.Ok) << c.Answer;
    EXPECT_EQ(ReportedErrors(boxes),
              c.Ok ? std::vector<std::string>{} : std::vector<std::string>{"Value out of range"});
  }
  // Without an installed SetValue no major is known.
  InstallSetValueInterface({});
  // The number in the message is the compressed code of PAPER, since the command is already
  // compressed when the major word is looked up.
  EXPECT_FALSE(Execute("$!PAPER BACKGROUNDCOLOR = RED"));
  EXPECT_EQ(ReportedErrors(Boxes).back(), "Invalid Major Command (589)");
}

TEST_F(CommandExecutionTest, NestedCommandsAreRefusedExceptFromRestrictedFiles) {
  {
    // Stands for a command in progress: while the scope lives, MacroCommandExecuting is true.
    MacroCommandExecutionScope outer;
    EXPECT_FALSE(Execute("$!PAPER BACKGROUNDCOLOR = RED"));
    ProcessingRestrictedFile = true;
    EXPECT_TRUE(Execute("$!PAPER BACKGROUNDCOLOR = RED"));
    // The inner command must not clear the flag when it ends, because the outer one is still
    // running.
    EXPECT_TRUE(MacroCommandExecuting);
  }
  EXPECT_EQ(
      ReportedErrors(Boxes),
      std::vector<std::string>{
          "Not allowed to execute macro commands during execution of another macro command."});
  ASSERT_EQ(SetValue.Calls.size(), 1u);
  EXPECT_FALSE(SetValue.Calls[0].Record); // restricted files are not recorded
}

TEST_F(CommandExecutionTest, ActionsGoToTheDispatcher) {
  struct Dispatched {
    std::string Rest;
    int32_t Line, Action;
    bool Executing, AllowDuplicates;
    int32_t FrameBase;
  };
  std::vector<Dispatched> dispatched;
  InstallMacroActionDispatcher([&](const char **Cursor, int32_t Line, const char *, int32_t Action,
                                   RawData_pa, Boolean_t AllowDuplicates, int32_t FrameBase) {
    // The flag is sampled during the call, since it is false again once the command returns. The
    // rest of the command is copied from the cursor as the dispatcher receives it.
    dispatched.push_back(
        {*Cursor, Line, Action, MacroCommandExecuting, AllowDuplicates, FrameBase});
    // Failing one action shows that the dispatcher's answer becomes the result of the command.
    return Action != MacroAction_REDRAWALL;
  });
  MacroEngineServices_s services;
  int broadcasts = 0;
  services.TopFrameIndex = [] { return 2; };
  services.BroadcastCompleteReset = [&] { ++broadcasts; };
  InstallMacroEngineServices(services);

  EXPECT_TRUE(Execute("$!VIEW ZOOM X1 = 1"));
  EXPECT_TRUE(ExecuteMacroCommandString("$!REDRAW"));
  EXPECT_FALSE(ExecuteMacroCommandString("$!REDRAWALL"));
  // Text without the "$!" prefix and empty text both fail without reaching the dispatcher, which
  // leaves three dispatches from five commands.
  EXPECT_FALSE(ExecuteMacroCommandString("REDRAW"));
  EXPECT_FALSE(ExecuteMacroCommandString(""));
  EXPECT_EQ(broadcasts, 2);
  ASSERT_EQ(dispatched.size(), 3u);
  // The cursor stands right behind the major word, so the dispatcher reads the remaining words and
  // options itself, still compressed.
  EXPECT_EQ(dispatched[0].Rest, " 6@14=1");
  EXPECT_EQ(dispatched[0].Line, 7);
  EXPECT_TRUE(dispatched[0].Executing);
  EXPECT_FALSE(dispatched[0].AllowDuplicates);
  EXPECT_EQ(dispatched[1].Action, MacroAction_REDRAW);
  EXPECT_EQ(dispatched[1].Line, 0);
  EXPECT_TRUE(dispatched[1].AllowDuplicates);
  EXPECT_EQ(dispatched[1].FrameBase, 2);
  EXPECT_FALSE(MacroCommandExecuting);

  // The stand-in dispatcher reports and fails, so the macro stops.
  InstallMacroActionDispatcher(nullptr);
  MessageRecorder boxes;
  EXPECT_FALSE(Execute("$!REDRAW"));
  EXPECT_EQ(ReportedErrors(boxes), std::vector<std::string>{"Action command not available yet."});
}

// The scan refuses group words, command words, arithmetic operators and unreadable text, but lets
// a plain option through even if the command has no use for it.
TEST_F(CommandExecutionTest, ActionOptionScan) {
  struct Case {
    const char *Text; // the options of an EXPORT command
    bool Ok;
    const char *Message;
  };
  const Case cases[] = {
      {"@654=1", true, ""},
      // Which plain options a command takes is its parser's test.
      {"@80=1", true, ""},
      {"@134{", false, "Invalid option \"MESH\"\nfor command: \"EXPORT\""},
      {"@589", false, "Invalid option \"PAPER\"\nfor command: \"EXPORT\""},
      {"$3", false, "Invalid option \"WRITEDATASET\"\nfor command: \"EXPORT\""},
      {"@31+=1", false, "Only allowed to use = Assignment with this statement"},
      {"x", false, "Unknown Command or Sub-Command"},
  };
  for (const Case &c : cases) {
    MessageRecorder boxes;
    // Set anew for each case because the scan moves it.
    const char *cursor = c.Text;
    int32_t option = -1;
    double dValue = 0;
    ArbParam_t iValue = 0;
    EXPECT_EQ(ScanActionOption(&cursor, 4, "$12", ActionCommandToken, MacroAction_EXPORT, &option,
                               &dValue, &iValue),
              c.Ok)
        << c.Text;
    EXPECT_EQ(ReportedErrors(boxes),
              *c.Message ? std::vector<std::string>{c.Message} : std::vector<std::string>{})
        << c.Text;
  }
}

TEST_F(CommandExecutionTest, ParserMessages) {
  char buffer[InvalidOptionMessageSize];
  FormatInvalidOptionMessage(MacroAction_EXPORT, ActionCommandToken, MacroOption_ANGLE,
                             SetValueCommandToken, buffer);
  EXPECT_STREQ(buffer, "Invalid option \"ANGLE\"\nfor command: \"EXPORT\"");
  // A number without a name is shown as "<?>" and the message is still built.
  FormatInvalidOptionMessage(MacroAction_EXPORT, ActionCommandToken, 718, SetValueCommandToken,
                             buffer);
  EXPECT_STREQ(buffer, "Invalid option \"<?>\"\nfor command: \"EXPORT\"");
  // Checks only that a null buffer is tolerated; there is no result to compare.
  FormatInvalidOptionMessage(0, ActionCommandToken, 0, SetValueCommandToken, nullptr);

  ReportMissingOptions("ZONE=", MacroAction_SMOOTH, 5, "$45");
  // This call and the next both fail, yet the expected list holds a single "No Dataset Available":
  // the last argument decides whether the failure is reported.
  EXPECT_FALSE(CheckDataSetAvailable(5, "$45", false));
  EXPECT_FALSE(CheckDataSetAvailable(5, "$45", true));
  AttachDataSet();
  EXPECT_TRUE(CheckDataSetAvailable(5, "$45", true));
  // The outer parentheses are needed because the preprocessor would split the macro's arguments at
  // the comma inside the braces.
  EXPECT_EQ(ReportedErrors(Boxes),
            (std::vector<std::string>{"Missing ZONE= sub-option(s) in $!SMOOTH Command.",
                                      "No Dataset Available"}));
}

} // namespace
