// SetValue: dispatch by major, the failure messages, the redraw mark, the
// record lines and the style broadcast; and style commands of a macro
// reaching it through the interpreter.
#include "StyleTestSupport.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/Assign.h"

#include <cstdio>
#include <string>
#include <utility>

namespace {

// Exercises SetValue from the caller's side: what it returns, and what it reports, records, marks
// and broadcasts around the handler of a major. A test installs or removes handlers, calls
// SetValue directly, through Set or through a macro string, and then compares the captures that
// the base fixture's hooks fill (Messages, RecordLines, Broadcasts, RedrawMarks). Those captures
// add up over a test, so a second call is judged by counts that stay the same or after a clear.
// Some handlers hold references to locals of their test and must not be called once it has
// returned.
class SetValueTest : public StyleTest {
protected:
  // Handlers that accept every value of their major.
  // Majors left without a handler, as in a program without their layer.
  void Uninstall(std::initializer_list<int32_t> Majors) {
    // An empty handler stands for no handler: the refusal test expects PAPER to fail with its
    // major number after this.
    for (int32_t major : Majors)
      InstallSetValueHandler(major, {});
  }

  // These handlers store nothing and so never report a duplicate; the outcome then depends on what
  // SetValue does after a successful handler.
  void AcceptAll(std::initializer_list<int32_t> Majors) {
    for (int32_t major : Majors)
      InstallSetValueHandler(major, [](const SetValueCall_s &) { return SetValue_Ok; });
  }

  SetValueReturnCode_e Set(double DValue, ArbParam_t IValue, std::initializer_list<ArbParam_t> Path,
                           AssignOp_e Op = AssignOp_Equals) {
    // Unused words must be -1, because 0 is a real argument, such as the empty zone set in the
    // FIELD paths. Path may hold at most six words, the first being the major.
    ArbParam_t p[6] = {-1, -1, -1, -1, -1, -1};
    int32_t i = 0;
    for (ArbParam_t word : Path)
      p[i++] = word;
    return SetValue(0, DValue, IValue, Op, int32_t(p[0]), p[1], p[2], p[3], p[4], p[5], true);
  }

  std::string LastMessage() {
    // The null check matters because building a std::string from a null pointer is undefined.
    const char *message = GetSetValueErrorMessage();
    return message ? message : "<none>";
  }
};

TEST_F(SetValueTest, MajorsOutsideTheTableOrWithoutAHandlerAreRefused) {
  // PAPER and FRAMELAYOUT are refused here because their handlers are removed, while 345 and
  // LEGEND are refused without any such step.
  Uninstall({MacroOption_PAPER, MacroOption_FRAMELAYOUT});
  struct Case {
    int32_t Major;
    const char *Message;
  } cases[] = {{345, "Invalid Major Command (345)"},
               {MacroOption_LEGEND, "Invalid Major Command (341)"},
               {MacroOption_PAPER, "Invalid Major Command (589)"},
               {MacroOption_FRAMELAYOUT, "Invalid Major Command (344)"}};
  for (const Case &c : cases) {
    EXPECT_EQ(SetValue_InvalidCommand, Set(0, 0, {c.Major, MacroOption_SHOW}));
    EXPECT_EQ(c.Message, LastMessage());
  }
  // With 0 as the first argument the failure stays in the error message: no message box appears,
  // and nothing is recorded, broadcast or marked.
  EXPECT_TRUE(Messages.Texts().empty());
  EXPECT_TRUE(RecordLines.empty());
  EXPECT_TRUE(Broadcasts.empty());
  EXPECT_EQ(0, RedrawMarks);
}

TEST_F(SetValueTest, TextFieldCallerOfAnUnknownMajorIsToldItIsNotInstalled) {
  // The first argument is 12 here instead of the 0 that Set passes, and the same unknown major now
  // produces a message box.
  EXPECT_EQ(SetValue_InvalidCommand,
            SetValue(12, 0, 0, AssignOp_Equals, 345, -1, -1, -1, -1, -1, true));
  EXPECT_EQ(std::vector<std::string>{"Internal Error: SetValue command option not installed"},
            Messages.Texts());
}

TEST_F(SetValueTest, ChangeIsMarkedRecordedAndBroadcastButARepeatIsNot) {
  int16_t meshColor = 0;
  // AssignColor compares with and writes to meshColor, so the second identical call below finds 1
  // already stored and reports a duplicate.
  InstallSetValueHandler(MacroOption_FIELD, [&](const SetValueCall_s &Call) {
    return AssignColor(&meshColor, Call.IValue, false);
  });
  Set_pa zones = AllocSet(false);
  // Members are 0-based but recorded 1-based: zones 0, 1 and 2 appear as [1-3] in the expected
  // line.
  for (int32_t zone : {0, 1, 2})
    AddToSet(zones, zone, false);
  // The set travels as a pointer inside an integer argument and still belongs to the test, which
  // frees it after the last call.
  const ArbParam_t zoneSet = reinterpret_cast<ArbParam_t>(zones);
  EXPECT_EQ(SetValue_Ok,
            Set(0, 1, {MacroOption_FIELD, zoneSet, MacroOption_MESH, MacroOption_COLOR}));
  EXPECT_EQ(1, meshColor);
  EXPECT_EQ(1, RedrawMarks);
  EXPECT_EQ(std::vector<std::string>{"$!FIELD [1-3]  MESH{COLOR = RED}"}, RecordLines);
  ASSERT_EQ(1u, Broadcasts.size());
  EXPECT_EQ(StateChange_Style, Broadcasts[0].first);
  EXPECT_EQ(MacroOption_FIELD, Broadcasts[0].second);

  EXPECT_EQ(SetValue_DuplicateValue,
            Set(0, 1, {MacroOption_FIELD, zoneSet, MacroOption_MESH, MacroOption_COLOR}));
  EXPECT_EQ(1, RedrawMarks);
  EXPECT_EQ(1u, RecordLines.size());
  EXPECT_EQ(1u, Broadcasts.size());
  DeallocSet(&zones);
}

TEST_F(SetValueTest, RecordLinesAreWrittenByteForByte) {
  AcceptAll({MacroOption_FIELD, MacroOption_XYAXIS, MacroOption_PAPER, MacroOption_GLOBALCONTOUR,
             MacroOption_FRAMELAYOUT});
  struct Case {
    double DValue;
    ArbParam_t IValue;
    std::initializer_list<ArbParam_t> Path;
    AssignOp_e Op;
    const char *Line;
  } cases[] = {
      {0,
       0,
       {MacroOption_XYAXIS, MacroOption_XDETAIL, 2, MacroOption_RANGEMIN},
       AssignOp_Equals,
       "$!XYAXIS XDETAIL 2 {RANGEMIN = 0}"},
      {0, 0, {MacroOption_PAPER, MacroOption_SHOWRULER}, AssignOp_Equals, "$!PAPER SHOWRULER = NO"},
      {0,
       7,
       {MacroOption_PAPER, MacroOption_SHOWRULER},
       AssignOp_Equals,
       "$!PAPER SHOWRULER = YES"},
      {0,
       1,
       {MacroOption_GLOBALCONTOUR, MacroOption_LABELS, MacroOption_SHOW},
       AssignOp_Equals,
       "$!GLOBALCONTOUR LABELS{SHOW = YES}"},
      {0,
       0,
       {MacroOption_FIELD, 0, MacroOption_MESH, MacroOption_SHOW},
       AssignOp_Equals,
       "$!FIELD MESH{SHOW = NO}"},
      {12.5,
       0,
       {MacroOption_FRAMELAYOUT, MacroOption_XYPOS, MacroOption_X},
       AssignOp_PlusEquals,
       "$!FRAMELAYOUT XYPOS{X += 12.5}"},
      {0,
       0,
       {MacroOption_BASETEXT, MacroOption_COLOR},
       AssignOp_Equals,
       "$!BASETEXT COLOR = BLACK"},
  };
  for (const Case &c : cases) {
    // Cleared for each case so that the comparison below sees exactly the one line this call
    // wrote.
    RecordLines.clear();
    ArbParam_t p[6] = {-1, -1, -1, -1, -1, -1};
    int32_t i = 0;
    for (ArbParam_t word : c.Path)
      p[i++] = word;
    EXPECT_EQ(SetValue_Ok, SetValue(0, c.DValue, c.IValue, c.Op, int32_t(p[0]), p[1], p[2], p[3],
                                    p[4], p[5], true));
    EXPECT_EQ(std::vector<std::string>{c.Line}, RecordLines);
  }
}

TEST_F(SetValueTest, InterfaceStepSettingsAreMarkedAndBroadcastButNeverRecorded) {
  AcceptAll({MacroOption_INTERFACE});
  EXPECT_EQ(SetValue_Ok,
            Set(0.5, 0, {MacroOption_INTERFACE, MacroOption_DATA, MacroOption_KRIGRANGE}));
  EXPECT_TRUE(RecordLines.empty());
  EXPECT_EQ(1, RedrawMarks);
  EXPECT_EQ(1u, Broadcasts.size());
}

TEST_F(SetValueTest, RestrictedFilesAreRecordedButNotBroadcast) {
  AcceptAll({MacroOption_PAPER});
  // A global flag, put back right after the call so that later tests don't inherit it.
  ProcessingRestrictedFile = true;
  EXPECT_EQ(SetValue_Ok, Set(0, 1, {MacroOption_PAPER, MacroOption_SHOWGRID}));
  ProcessingRestrictedFile = false;
  EXPECT_EQ(1u, RecordLines.size());
  EXPECT_TRUE(Broadcasts.empty());
}

TEST_F(SetValueTest, QuietChangesAreStoredButNeitherMarkedRecordedNorBroadcast) {
  AcceptAll({MacroOption_PAPER});
  QuietChanges = true;
  EXPECT_EQ(SetValue_Ok, Set(0, 1, {MacroOption_PAPER, MacroOption_SHOWGRID}));
  QuietChanges = false;
  EXPECT_TRUE(RecordLines.empty());
  EXPECT_EQ(0, RedrawMarks);
  EXPECT_TRUE(Broadcasts.empty());
}

TEST_F(SetValueTest, ValueWithoutAWordStopsTheRecording) {
  AcceptAll({MacroOption_PAPER});
  // 9 has no PAPERSIZE word. The change itself still succeeds, but no line can be written, so the
  // sink's stop callback clears Recording.
  EXPECT_EQ(SetValue_Ok, Set(0, 9, {MacroOption_PAPER, MacroOption_PAPERSIZE}));
  EXPECT_TRUE(RecordLines.empty());
  EXPECT_FALSE(Recording);
  EXPECT_EQ(std::vector<std::string>{"Internal error: Cannot determine enumerated value while "
                                     "recording macro command."},
            Messages.Texts());
}

TEST_F(SetValueTest, FailureWithoutAMessageLeavesNoStaleOne) {
  InstallSetValueHandler(MacroOption_FIELD,
                         [](const SetValueCall_s &) { return SetValue_OutOfMemory; });
  // Leaves "Invalid Major Command (345)" behind. The next failure sets no text of its own, so the
  // expected message must come from its return code.
  Set(0, 0, {345});
  EXPECT_EQ(SetValue_OutOfMemory,
            Set(0, 0, {MacroOption_FIELD, 0, MacroOption_MESH, MacroOption_SHOW}));
  EXPECT_EQ("Out of memory", LastMessage());
}

TEST_F(SetValueTest, VerboseEngineTracesEveryCall) {
  Uninstall({MacroOption_PAPER});
  AcceptAll({MacroOption_FIELD});
  FILE *log = std::tmpfile();
  ASSERT_NE(nullptr, log);
  // Swapped in only after tmpfile has succeeded, and put back before the file is closed, so
  // DebugLog never points to a closed stream.
  FILE *oldLog = std::exchange(DebugLog, log);
  GlobalStyle.Interface.PrintDebug = true;
  Set(1.5, 3, {MacroOption_PAPER, MacroOption_SHOWRULER});
  Set(0, 1, {MacroOption_FIELD, 0, MacroOption_MESH, MacroOption_COLOR});
  GlobalStyle.Interface.PrintDebug = false;
  DebugLog = oldLog;
  // C requires a repositioning call between writing to a stream and reading from it.
  std::rewind(log);
  std::string text;
  for (int c = std::fgetc(log); c != EOF; c = std::fgetc(log))
    text += char(c);
  std::fclose(log);
  // The refused call is traced too, with a prefix, and the zone set prints as a placeholder
  // because its argument is a pointer.
  EXPECT_EQ("SV FAILED! :SV: D=1.5    I=3    P=PAPER         ,SHOWRULER     \n"
            "SV: D=0      I=1    P=FIELD         ,<ZoneSet>     ,MESH          ,COLOR         \n",
            text);
}

TEST_F(SetValueTest, MacroStyleCommandsReachSetValue) {
  Uninstall({MacroOption_FRAMELAYOUT});
  int16_t showRuler = -1;
  InstallSetValueHandler(MacroOption_PAPER, [&](const SetValueCall_s &Call) {
    // The starting -1 counts as true, so NO is a real change and not a duplicate; a final 0 also
    // proves that the handler ran.
    Boolean_t value = showRuler != 0;
    SetValueReturnCode_e result = AssignBoolean(&value, Call.IValue);
    showRuler = value;
    return result;
  });
  EXPECT_TRUE(ExecuteMacroCommandString("$!PAPER SHOWRULER = NO"));
  EXPECT_EQ(0, showRuler);
  EXPECT_EQ(std::vector<std::string>{"$!PAPER SHOWRULER = NO"}, RecordLines);

  // The refusal must reach the user as one message box holding SetValue's own text, and the record
  // must keep its single line from the first command.
  EXPECT_FALSE(ExecuteMacroCommandString("$!FRAMELAYOUT SHOWBORDER = NO"));
  ASSERT_EQ(1u, Messages.Texts().size());
  EXPECT_NE(std::string::npos, Messages.Texts()[0].find("Invalid Major Command (344)"))
      << Messages.Texts()[0];
  EXPECT_EQ(1u, RecordLines.size());
}

} // namespace
