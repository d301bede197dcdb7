// The macro interpreter: call levels, the loop stack, the run loop and its
// control commands, macro-function calls with their parameter lists, the
// flow check, and the program view the error report reads.
//
// Run states and their transitions:
//   loading   CurrentMacroCallLevel -1; LoadMacroFile ends it by rewinding.
//   idle      level 0 without a current command (nothing loaded, or the
//             main list ran to its end, failed, or ended by an error).
//   running   inside RunMacroCommands: each pass runs the current command
//             of the current level; a call moves up a level, the end of a
//             function's body moves down again past its RUNMACROFUNCTION.
//   paused    RunMacroCommands returned with MacroStopRequested set (QUIT,
//             single step, a breakpoint, the viewer); levels, loop stack and
//             current commands are kept, and the next RunMacroCommands
//             resumes from the same command.
//   one call  MacroFunctionCallActive: CallMacroFunction runs one function
//             above the current level and returns to that level unchanged.
#include "engine/macro/MacroInterpreter.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/TextScan.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroError.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/MacroVariables.h"
#include "engine/macro/SetValueInterface.h"
#include "engine/macro/ValueScan.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Read by RunMacroCommands before a command is run; when set, the run returns with its position
// kept.
Boolean_t MacroStopRequested = false;
// Turned into a pause by the run loop, through PauseMacro, unless the viewer is already up.
Boolean_t MacroPauseRequested = false;
Boolean_t MacroFunctionCallActive = false;
Boolean_t MacroStartPaused = false;
// Owned here; ResetMacroInterpreter frees it.
char *RememberedMacroPath = nullptr;

namespace {

// The interrupt flag as the last poll left it.
Boolean_t Interrupted = false;

void CheckMacroRunInvariants() {
  assert(CurrentMacroCallLevel >= -1 && CurrentMacroCallLevel < NumMacroCallLevels &&
         "call level within the ten levels");
  assert(MacroLoopTop >= -1 && MacroLoopTop < MaxNestedLoops &&
         "loop stack within its ten entries");
  // Starts at 1 because level 0 is the main macro, which has no function.
  for (int32_t level = 1; level <= CurrentMacroCallLevel; ++level)
    assert(MacroCallLevels[level].Function &&
           "every call level above the main macro runs a function");
}

const MacroEngineServices_s &Services() {
  return GetMacroEngineServices();
}

// Needs a level of 0 or more. The reference stays with the level that was current when it was
// taken, so it must be fetched again after CurrentMacroCallLevel changes.
MacroCallLevel_s &CurrentLevel() {
  return MacroCallLevels[CurrentMacroCallLevel];
}

// The control number of a loaded command, -1 for any other command.
int32_t ControlOf(const MacroCommandNode_s *Node) {
  // Number and kind are checked together, since a number identifies a command only within its
  // kind. A command without text, or one that cannot be read, also gives -1 and so is passed over
  // by the searches and the flow check.
  int32_t number = -1;
  MacroKeywordKind_e kind = InvalidCommandToken;
  if (!Node->Text || !PeekMajorMacroCommand(Node->Text.get(), Node->LineNumber, &number, &kind) ||
      kind != ControlCommandToken)
    return -1;
  return number;
}

const char *ControlName(int32_t Control) {
  return MacroControlCommandTable[Control];
}

void ReportAt(const char *Message, const MacroCommandNode_s *Node) {
  ReportMacroError(Message, Node ? Node->LineNumber : 0, Node ? Node->Text.get() : nullptr, true);
}

void ReportCannotFindMatching(int32_t Control, const MacroCommandNode_s *Node) {
  std::string message = std::string("Cannot Find Matching ") + ControlName(Control);
  ReportAt(message.c_str(), Node);
}

// The end that matches Opener, counting nested pairs of its kind only.
MacroCommandNode_s *FindMatchingEnd(MacroCommandNode_s *Opener, int32_t OpenControl,
                                    int32_t EndControl) {
  // In LOOP, LOOP, ENDLOOP, ENDLOOP searched from the first, the inner LOOP makes depth 1, the
  // first ENDLOOP takes it back to 0, and the second finds 0 and is the match.
  int32_t depth = 0;
  for (MacroCommandNode_s *node = Opener->Next.get(); node; node = node->Next.get()) {
    const int32_t control = ControlOf(node);
    if (control == OpenControl)
      ++depth;
    else if (control == EndControl && depth-- == 0)
      return node;
  }
  return nullptr;
}

// The opener that matches End, searching backward.
MacroCommandNode_s *FindMatchingOpener(MacroCommandNode_s *End, int32_t OpenControl,
                                       int32_t EndControl) {
  int32_t depth = 0;
  for (MacroCommandNode_s *node = End->Previous; node; node = node->Previous) {
    const int32_t control = ControlOf(node);
    if (control == EndControl)
      ++depth;
    else if (control == OpenControl && depth-- == 0)
      return node;
  }
  return nullptr;
}

// The ENDLOOP or ENDWHILE that closes the innermost LOOP or WHILE around
// Node, whichever it is; NULL outside both.
MacroCommandNode_s *FindInnermostLoopEnd(MacroCommandNode_s *Node) {
  // The two kinds are counted apart, so that an end is matched with openers of its own kind. An
  // end that finds its count at 0 closes a block opened before Node.
  int32_t loops = 0;
  int32_t whiles = 0;
  for (MacroCommandNode_s *node = Node->Next.get(); node; node = node->Next.get()) {
    switch (ControlOf(node)) {
    case MacroControl_LOOP:
      ++loops;
      break;
    case MacroControl_WHILE:
      ++whiles;
      break;
    case MacroControl_ENDLOOP:
      if (loops-- == 0)
        return node;
      break;
    case MacroControl_ENDWHILE:
      if (whiles-- == 0)
        return node;
      break;
    default:
      break;
    }
  }
  return nullptr;
}

void PopLoopsTo(int32_t Top) {
  // Lowers the top but does not raise it, since entries above the present top belong to loops that
  // have ended.
  if (MacroLoopTop > Top)
    MacroLoopTop = Top;
}

void RefreshVariablesDialog(Boolean_t WithParameters) {
  Services().RefreshMacroVariablesDialog(WithParameters);
}

// ---- Parameters ----------------------------------------------------------------

struct ParsedParameters {
  std::vector<UniqueHeapString> Values;
};

// parameters := [ "(" { [","] parameter } ")" ]
// parameter := quoted-string | text up to "," or ")"
bool ParseMacroParameters(const char *Text, ParsedParameters *Parsed,
                          const MacroCommandNode_s *At) {
  const char *p = Text ? Text : "";
  if (SkipBlanks(&p) == '\0')
    return true;
  if (*p != '(') {
    ReportAt("Parameter List Must Start With \"(\"", At);
    return false;
  }
  ++p;
  for (;;) {
    // Tested before a value is read, so "()" is an empty list. Text after the ")" is not looked
    // at.
    if (*p == ')')
      return true;
    if (*p == ',')
      ++p;
    SkipBlanks(&p);
    if (*p == '\0') {
      ReportAt("Missing closing Parenthesis in macro parameter list", At);
      return false;
    }
    char *value = nullptr;
    if (*p == '"' || *p == '\'') {
      if (!ReadQuotedString(&p, &value, false)) {
        ReportAt("Missing closing Parenthesis in macro parameter list", At);
        return false;
      }
    } else {
      const char *end = p + std::strcspn(p, ",)");
      value = static_cast<char *>(std::malloc(static_cast<size_t>(end - p) + 1));
      if (!value)
        return false;
      CopySubString(value, p, 0, static_cast<int>(end - p));
      p = end;
    }
    // Owned from here on, so the error returns below release it.
    UniqueHeapString owned(value);
    // Catches an empty place: in "(a,,b)" the first comma is skipped and the value then starts and
    // ends at the second.
    if (!*value) {
      ReportAt("Invalid Macro Parameter Value", At);
      return false;
    }
    // Checked before adding, so 20 values are accepted and the 21st is refused.
    if (Parsed->Values.size() >= static_cast<size_t>(MaxMacroFunctionParams)) {
      ReportAt("Too many parameters in $!RunMacroFunction command", At);
      return false;
    }
    Parsed->Values.push_back(std::move(owned));
  }
}

// ---- Control commands -----------------------------------------------------------

// Each runs the control command Node at the current level, whose text after
// the command word is at Cursor, and leaves the level's current command at
// the command to run next (NULL when the level ends). FALSE when the run
// fails.
class ControlStep {
public:
  // Cursor and Text point into the expanded command, not into Node's own text. They are borrowed
  // and are valid for this one step.
  ControlStep(MacroCommandNode_s *Node, const char *Cursor, const char *Text)
      : Node(Node), Cursor(Cursor), Text(Text) {}

  Boolean_t Run(int32_t Control);

private:
  Boolean_t Loop();
  Boolean_t EndLoop();
  Boolean_t Condition(int32_t Open, int32_t End);
  Boolean_t EndWhile();
  Boolean_t BreakOrContinue(int32_t Control);
  Boolean_t RunMacroFunction();
  Boolean_t Variable(int32_t Control);

  // Works on the level that is current at the time of the call, so it has to be used before a
  // level is pushed.
  void GoTo(MacroCommandNode_s *Next) { CurrentLevel().CurrentCommand = Next; }
  void GoNext() { GoTo(Node->Next.get()); }
  void GoPast(MacroCommandNode_s *End) { GoTo(End ? End->Next.get() : nullptr); }
  // An error that ends the level only.
  Boolean_t EndLevel(const char *Message) {
    // TRUE keeps the run alive: with no current command left, ReturnFromFinishedLevels takes it
    // back to the caller of this level.
    ReportMacroError(Message, Node->LineNumber, Text, true);
    GoTo(nullptr);
    return true;
  }
  // An error that ends the whole run: the FALSE goes up through RunCurrentCommand and
  // RunMacroCommands, and the current command stays where it is.
  Boolean_t Fail(const char *Message) {
    ReportMacroError(Message, Node->LineNumber, Text, true);
    return false;
  }

  MacroCommandNode_s *Node;
  const char *Cursor;
  const char *Text;
};

Boolean_t ControlStep::Run(int32_t Control) {
  switch (Control) {
  case MacroControl_LOOP:
    return Loop();
  case MacroControl_ENDLOOP:
    return EndLoop();
  case MacroControl_IF:
    return Condition(MacroControl_IF, MacroControl_ENDIF);
  case MacroControl_WHILE:
    return Condition(MacroControl_WHILE, MacroControl_ENDWHILE);
  case MacroControl_ENDWHILE:
    return EndWhile();
  case MacroControl_BREAK:
  case MacroControl_CONTINUE:
    return BreakOrContinue(Control);
  case MacroControl_RUNMACROFUNCTION:
    return RunMacroFunction();
  case MacroControl_VARSET:
  case MacroControl_REMOVEVAR:
    return Variable(Control);
  default: // ENDIF; the loader consumes the definition and include words
    GoNext();
    return true;
  }
}

// LOOP count
Boolean_t ControlStep::Loop() {
  // The loop stack is shared by all call levels, so loops open in the callers count towards the
  // limit.
  if (MacroLoopTop + 1 >= MaxNestedLoops)
    return Fail("Too Many Nested Loops");
  int32_t count = 0;
  if (!ScanMacroInteger(&Cursor, NoMacroOption, Node->LineNumber, Text, false, &count))
    return Fail("Bad Loop");
  // The counter starts at 1 with a step of 1. For LOOP 3 the ENDLOOP makes it 2, then 3, then 4,
  // which is past the count, so the body runs three times.
  MacroLoopStack[++MacroLoopTop] = MacroLoopEntry_s{count, 1, 1};
  // A count of 0 or less runs the body not at all: the entry is taken off again and the run goes
  // on behind the matching ENDLOOP.
  if (count < 1) {
    --MacroLoopTop;
    MacroCommandNode_s *end = FindMatchingEnd(Node, MacroControl_LOOP, MacroControl_ENDLOOP);
    if (!end) {
      ReportCannotFindMatching(MacroControl_ENDLOOP, Node);
      GoTo(nullptr);
      return true;
    }
    GoPast(end);
  } else {
    GoNext();
  }
  RefreshVariablesDialog(false);
  return true;
}

Boolean_t ControlStep::EndLoop() {
  // Loops of a calling level are not this level's to close.
  if (MacroLoopTop <= CurrentLevel().LoopBase)
    return EndLevel("ENDLOOP With No Matching LOOP");
  MacroLoopEntry_s &entry = MacroLoopStack[MacroLoopTop];
  entry.Counter += entry.Step;
  if (entry.Counter > entry.Count) {
    --MacroLoopTop;
    GoNext();
  } else if (MacroCommandNode_s *opener =
                 FindMatchingOpener(Node, MacroControl_LOOP, MacroControl_ENDLOOP)) {
    // Goes to the command after the LOOP, not to the LOOP itself, which would push a second entry
    // and start counting again.
    GoTo(opener->Next.get());
  } else {
    --MacroLoopTop;
    ReportCannotFindMatching(MacroControl_LOOP, Node);
    GoTo(nullptr);
  }
  RefreshVariablesDialog(false);
  return true;
}

// IF condition, WHILE condition
Boolean_t ControlStep::Condition(int32_t Open, int32_t End) {
  Boolean_t holds = false;
  // A condition that cannot be evaluated fails the run, while text left over after a valid one
  // ends just this level.
  if (!EvaluateMacroCondition(&Cursor, Node->LineNumber, Text, &holds))
    return false;
  if (SkipBlanks(&Cursor) != '\0')
    return EndLevel("Invalid conditional expression.");
  if (holds) {
    GoNext();
    return true;
  }
  // An IF that does not hold goes on after its ENDIF, a WHILE after its ENDWHILE. One that holds
  // falls into its body, and an ENDIF reached from there simply steps on.
  MacroCommandNode_s *end = FindMatchingEnd(Node, Open, End);
  if (!end) {
    ReportCannotFindMatching(End, Node);
    GoTo(nullptr);
    return true;
  }
  GoPast(end);
  return true;
}

Boolean_t ControlStep::EndWhile() {
  MacroCommandNode_s *opener = FindMatchingOpener(Node, MacroControl_WHILE, MacroControl_ENDWHILE);
  if (!opener) {
    ReportCannotFindMatching(MacroControl_WHILE, Node);
    GoTo(nullptr);
    return true;
  }
  // Back to the WHILE itself, so that its condition is tested again. RunCurrentCommand expands the
  // command anew on each pass and so sees the changed variables.
  GoTo(opener);
  return true;
}

// BREAK and CONTINUE act on the innermost LOOP or WHILE around them.
Boolean_t ControlStep::BreakOrContinue(int32_t Control) {
  MacroCommandNode_s *end = FindInnermostLoopEnd(Node);
  if (!end) {
    char message[128];
    std::snprintf(message, sizeof message,
                  "%s is not allowed outside of the context of a LOOP or a WHILE construct.",
                  ControlName(Control));
    return EndLevel(message);
  }
  const bool isLoop = ControlOf(end) == MacroControl_ENDLOOP;
  if (Control == MacroControl_CONTINUE) {
    // Goes to the end command, not past it: ENDLOOP then advances the counter and ENDWHILE returns
    // to the condition.
    GoTo(end);
    return true;
  }
  // A LOOP has an entry on the stack and a WHILE has none, so leaving a WHILE must not pop. The
  // test against LoopBase protects the loops of the calling levels.
  if (isLoop && MacroLoopTop > CurrentLevel().LoopBase)
    --MacroLoopTop;
  GoPast(end);
  return true;
}

// RUNMACROFUNCTION "name" [parameters]
Boolean_t ControlStep::RunMacroFunction() {
  char *name = nullptr;
  if (!ScanMacroString(&Cursor, NoMacroOption, Node->LineNumber, Text, false, &name, true))
    ReportMacroError("Missing or invalid Macro Name", Node->LineNumber, Text, true);
  UniqueHeapString owned(name);
  // The caller's current command stays at this RUNMACROFUNCTION while the function runs;
  // ReturnFromFinishedLevels steps past it afterwards.
  return PushMacroFunctionCall(owned.get(), Cursor);
}

Boolean_t ControlStep::Variable(int32_t Control) {
  const Boolean_t done = Control == MacroControl_VARSET
                             ? ExecuteVarSet(&Cursor, Node->LineNumber, Text)
                             : ExecuteRemoveVar(&Cursor, Node->LineNumber, Text);
  // On failure the current command is left on the one that failed.
  if (done)
    GoNext();
  return done;
}

// ---- The run loop ----------------------------------------------------------------

// The parameters of the current level as the expansion takes them.
struct LevelParameters {
  const char *Values[MaxMacroFunctionParams];
  int32_t Count = 0;

  explicit LevelParameters(const MacroCallLevel_s &Level) : Count(Level.ParameterCount) {
    // The pointers are borrowed from the level, so they hold only as long as its parameters are
    // not replaced. Slots beyond Count are copied too.
    for (int32_t p = 0; p < MaxMacroFunctionParams; ++p)
      Values[p] = Level.Parameters[p].get();
  }
};

bool IsAllowedInConfigFile(int32_t Number, MacroKeywordKind_e Kind) {
  if (Kind == SetValueCommandToken)
    return true;
  return Kind == ControlCommandToken &&
         (Number == MacroControl_VARSET || Number == MacroControl_REMOVEVAR);
}

void TraceRunningCommand(const MacroCommandNode_s *Node, const char *Expanded) {
  if (!VerboseFlag)
    return;
  const MacroCallLevel_s &level = CurrentLevel();
  const char *owner = level.Function && level.Function->Name ? level.Function->Name.get() : "MAIN";
  char prefix[96];
  // The name takes at least 16 and at most 40 characters. With two integers of up to 11 characters
  // and the punctuation that is 69 at the most, within the buffer.
  std::snprintf(prefix, sizeof prefix, "%16.40s: %3d (%3d): ", owner,
                static_cast<int>(Node->CommandNumber), static_cast<int>(Node->LineNumber));
  TraceMacroCommand(Expanded, prefix, true);
}

// Runs the current command of the current level. FALSE when it failed.
// *ListsReplaced is set when the command freed the loaded lists.
Boolean_t RunCurrentCommand(char *Expanded, bool *ListsReplaced) {
  MacroCommandNode_s *node = CurrentLevel().CurrentCommand;
  LevelParameters parameters(CurrentLevel());
  // The expansion goes into the run's buffer and the loaded text stays as it is, so a command in a
  // loop is expanded afresh with the values of each pass.
  if (!ExpandMacroVariables(node->Text.get(), node->LineNumber, parameters.Values, parameters.Count,
                            Expanded))
    return false;
  const char *cursor = Expanded;
  int32_t number = -1;
  MacroKeywordKind_e kind = InvalidCommandToken;
  if (!ScanMajorMacroCommand(&cursor, node->LineNumber, &number, &kind, true))
    return false;
  if (MacroConfigFileMode && !IsAllowedInConfigFile(number, kind)) {
    ReportMacroError("Only SetValue macro commands allowed in the configuration file",
                     node->LineNumber, Expanded, true);
    return false;
  }
  // Control commands set the next command themselves, so they must leave before the step to
  // node->Next at the end.
  if (kind == ControlCommandToken)
    return ControlStep(node, cursor, Expanded).Run(number);

  TraceRunningCommand(node, Expanded);
  // Taken before the command runs. If the generation differs afterwards, node points to freed
  // memory and must not be touched.
  const uint32_t generation = MacroListGeneration;
  if (!ExecuteCompressedCommand(Expanded, node->LineNumber, node->RawData.get(), false, 0))
    return false;
  // An action that ran another macro file freed this one: nothing is left
  // to go on with. A function the action ran has restored the levels.
  if (generation != MacroListGeneration)
    *ListsReplaced = true;
  else
    CurrentLevel().CurrentCommand = node->Next.get();
  return true;
}

// Leaves every finished level above the main macro: the caller goes on
// after its RUNMACROFUNCTION, except, in call mode, the level the call
// returns to.
void ReturnFromFinishedLevels(Boolean_t CallMode, int32_t ReturnLevel) {
  bool left = false;
  // A loop, because a function whose last command was a call is itself finished as soon as that
  // call returns, so several levels can be left at once.
  while (CurrentLevel().CurrentCommand == nullptr && CurrentMacroCallLevel > 0) {
    MacroCallLevel_s &finished = CurrentLevel();
    finished.Function = nullptr;
    // Drops loops the function left open, for instance when an error ended its level in the middle
    // of a LOOP.
    PopLoopsTo(finished.LoopBase);
    --CurrentMacroCallLevel;
    left = true;
    MacroCallLevel_s &caller = CurrentLevel();
    // A caller without a current command was idle when the function was called, so there is
    // nothing to go on with.
    if (!caller.CurrentCommand)
      MacroStopRequested = true;
    else if (!(CallMode && CurrentMacroCallLevel <= ReturnLevel))
      caller.CurrentCommand = caller.CurrentCommand->Next.get();
  }
  if (left)
    RefreshVariablesDialog(true);
}

// ---- Program view ----------------------------------------------------------------

class InterpreterProgramView : public MacroProgramView {
public:
  int32_t CurrentCallLevel() const override { return CurrentMacroCallLevel; }

  // A level out of range gives an empty trace, not an error. The pointers in the result are
  // borrowed: the parameter array is overwritten by the next query for the same level, and the
  // strings belong to the level and its function.
  MacroTraceLevel CallLevel(int32_t Level) const override {
    MacroTraceLevel trace;
    if (Level < 0 || Level >= NumMacroCallLevels)
      return trace;
    const MacroCallLevel_s &level = MacroCallLevels[Level];
    if (const MacroCommandNode_s *node = level.CurrentCommand) {
      trace.CommandNumber = node->CommandNumber;
      trace.LineNumber = node->LineNumber;
    }
    // The name is left unset for the main macro, while a function without a name gets "", so the
    // two can be told apart.
    if (Level > 0 && level.Function)
      trace.FunctionName = level.Function->Name ? level.Function->Name.get() : "";
    for (int32_t p = 0; p < MaxMacroFunctionParams; ++p)
      ParameterViews[Level][p] = level.Parameters[p].get();
    trace.Parameters = ParameterViews[Level];
    trace.ParameterCount = level.ParameterCount;
    return trace;
  }

  std::vector<MacroListedBlock> LoadedCommands() const override {
    std::vector<MacroListedBlock> blocks;
    // The main macro comes first, under a null name; the functions follow in list order.
    blocks.push_back(Listed(nullptr, MainMacroCommands.get()));
    for (const MacroFunction_s *function = MacroFunctions.get(); function;
         function = function->Next.get())
      blocks.push_back(
          Listed(function->Name ? function->Name.get() : "", function->Commands.get()));
    return blocks;
  }

private:
  static MacroListedBlock Listed(const char *Name, const MacroCommandNode_s *First) {
    MacroListedBlock block{Name, {}};
    for (const MacroCommandNode_s *node = First; node; node = node->Next.get())
      block.Commands.push_back({node->CommandNumber, node->Text.get()});
    return block;
  }

  // Mutable because CallLevel is const but needs storage that outlasts its return. Each level has
  // its own row, so traces of different levels can be held side by side.
  mutable const char *ParameterViews[NumMacroCallLevels][MaxMacroFunctionParams] = {};
};

InterpreterProgramView InterpreterView;

// ---- Flow check ------------------------------------------------------------------

int32_t OpenerOf(int32_t End) {
  switch (End) {
  case MacroControl_ENDIF:
    return MacroControl_IF;
  case MacroControl_ENDLOOP:
    return MacroControl_LOOP;
  case MacroControl_ENDWHILE:
    return MacroControl_WHILE;
  default:
    return -1;
  }
}

int32_t EndOf(int32_t Opener) {
  switch (Opener) {
  case MacroControl_IF:
    return MacroControl_ENDIF;
  case MacroControl_LOOP:
    return MacroControl_ENDLOOP;
  case MacroControl_WHILE:
    return MacroControl_ENDWHILE;
  default:
    return -1;
  }
}

// Counters of IF, LOOP and WHILE depth, by opener.
struct BlockCounters {
  int32_t Depth[3] = {0, 0, 0};
  MacroCommandNode_s *FirstOpener[3] = {nullptr, nullptr, nullptr};

  // Meant for the three openers alone: a value other than IF or LOOP lands in the WHILE slot.
  static int32_t Index(int32_t Opener) {
    return Opener == MacroControl_IF ? 0 : Opener == MacroControl_LOOP ? 1 : 2;
  }
};

// Checks the block that Opener starts; *End receives its end.
bool CheckBlock(MacroCommandNode_s *Opener, int32_t OpenControl, MacroCommandNode_s **End) {
  // Walks from Opener until its own kind is balanced, then asks that the other two kinds are
  // balanced as well, which finds blocks that cross. In IF, LOOP, ENDIF, ENDLOOP the walk stops at
  // the ENDIF with one LOOP open, so a missing ENDLOOP is reported at the LOOP.
  BlockCounters counters;
  const int32_t own = BlockCounters::Index(OpenControl);
  counters.Depth[own] = 1;
  MacroCommandNode_s *node = Opener->Next.get();
  for (; node && counters.Depth[own] > 0; node = node->Next.get()) {
    const int32_t control = ControlOf(node);
    if (const int32_t opener = OpenerOf(control); opener >= 0) {
      const int32_t i = BlockCounters::Index(opener);
      // Below 0 means an end whose opener is not inside this block. The block's own kind cannot
      // get there, since the walk stops when it reaches 0.
      if (--counters.Depth[i] < 0) {
        ReportCannotFindMatching(opener, node);
        return false;
      }
      if (i == own && counters.Depth[i] == 0)
        *End = node;
    } else if (EndOf(control) >= 0) {
      const int32_t i = BlockCounters::Index(control);
      // Remembers the opener that takes the count from 0 to 1, the outermost one still open, as
      // the place to report.
      if (counters.Depth[i]++ == 0)
        counters.FirstOpener[i] = node;
    }
  }
  // The list ran out before the block was closed.
  if (counters.Depth[own] > 0) {
    ReportCannotFindMatching(EndOf(OpenControl), Opener);
    return false;
  }
  static constexpr int32_t order[] = {MacroControl_LOOP, MacroControl_IF, MacroControl_WHILE};
  for (int32_t opener : order) {
    const int32_t i = BlockCounters::Index(opener);
    if (counters.Depth[i] > 0) {
      ReportCannotFindMatching(EndOf(opener), counters.FirstOpener[i]);
      return false;
    }
  }
  return true;
}

// Every opener is checked from its own position, nested ones included. pendingEnd is the end of
// the outermost block the walk is in: ends met before it belong to blocks that CheckBlock has gone
// through, and an end met while it is null has no opener.
bool CheckListFlow(MacroCommandNode_s *First) {
  MacroCommandNode_s *pendingEnd = nullptr;
  for (MacroCommandNode_s *node = First; node; node = node->Next.get()) {
    const int32_t control = ControlOf(node);
    if (const int32_t opener = OpenerOf(control); opener >= 0) {
      if (node == pendingEnd) {
        pendingEnd = nullptr;
      } else if (!pendingEnd) {
        ReportCannotFindMatching(opener, node);
        return false;
      }
    } else if (EndOf(control) >= 0) {
      MacroCommandNode_s *end = nullptr;
      if (!CheckBlock(node, control, &end))
        return false;
      // The end of a nested block is not kept; replacing the outer one would make the ends that
      // follow look unmatched.
      if (!pendingEnd)
        pendingEnd = end;
    }
  }
  return true;
}

} // namespace

// ---- Running ---------------------------------------------------------------------

Boolean_t ProcessMacroFile(const char *Path, Boolean_t RememberPath) {
  // Cleared first, so that a stop or pause left from an earlier run does not hold up this one.
  MacroPauseRequested = false;
  MacroStopRequested = false;
  // An equal path is not assigned again, which also covers a Path that is the remembered string
  // itself.
  if (RememberPath && Path && (!RememberedMacroPath || std::strcmp(RememberedMacroPath, Path) != 0))
    AssignString(&RememberedMacroPath, Path, true);

  if (!LoadMacroFile(Path, true, false)) {
    FinishMacroRun();
    return false;
  }
  ListMacroCommands();
  // The check comes before the first command is run, so a macro with unbalanced blocks changes
  // nothing. Such a file still gives TRUE; LastMacroLoadFailed carries the failure.
  if (!CheckMacroFlow()) {
    LastMacroLoadFailed = true;
    Services().RefreshMacroViewer();
    FinishMacroRun();
    return true;
  }
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "\n\n\nPROCESSING MACRO FILE\n");
  if (MacroStartPaused)
    PauseMacro(false);
  // With the viewer up the run returns before its first command, and the macro waits there to be
  // stepped or resumed. This assignment replaces whatever PauseMacro has set, so it is the
  // viewer's state that counts.
  MacroStopRequested = Services().IsMacroViewerUp();

  const Boolean_t ran = RunMacroCommands(true, false, false, false);
  Services().RefreshMacroViewer();
  Services().BroadcastCompleteReset();
  FinishMacroRun();
  return ran;
}

// Runs commands until the list ends, a stop, breakpoint or interrupt comes, or a command fails.
// FALSE means a failed command; the other endings give TRUE. Without Rewind it goes on from the
// current command of the current level, which is how a paused macro is resumed.
Boolean_t RunMacroCommands(Boolean_t Rewind, Boolean_t SingleStep, Boolean_t RunUntilReturn,
                           Boolean_t CallMode) {
  if (Rewind)
    RewindMainMacro();
  int32_t returnLevel = -1;
  // In call mode the function's level has already been pushed, so the run is over one level below.
  // Otherwise it is over when the present level is reached again: from level 2 a call runs through
  // at level 3 and stops back at 2, while a plain command stops at once.
  if (RunUntilReturn)
    returnLevel = CallMode ? CurrentMacroCallLevel - 1 : CurrentMacroCallLevel;
  // Each run has its own buffer: an action may run a function inside it
  // while its own command text is still being read.
  auto expanded = std::make_unique<char[]>(MaxExpandedCommandLength + 1);
  // Shared with runs nested inside an action: an interrupt seen by the inner run also ends the
  // outer one after that action.
  Interrupted = false;
  bool first = true;
  while (!Interrupted && CurrentMacroCallLevel >= 0 && CurrentLevel().CurrentCommand) {
    CheckMacroRunInvariants();
    if (!(MacroFunctionCallActive && !MacroStopRequested))
      Services().RefreshMacroViewer();
    // Polled before the command, but the command is still carried out; the run leaves after it,
    // with the next command in place.
    Interrupted = Services().CheckForInterrupt();
    // PauseMacro sets MacroStopRequested, so the next test returns.
    if (MacroPauseRequested && !Services().IsMacroViewerUp())
      PauseMacro(true);
    if (MacroStopRequested)
      return true;
    // The first command is exempt; otherwise a run resumed at a breakpoint could not get past it.
    if (!first && CurrentLevel().CurrentCommand->Breakpoint)
      return true;
    first = false;
    // Set before the command runs, so the next pass refreshes the viewer and returns. With
    // RunUntilReturn the level decides instead, which makes the step go over a called function.
    if (SingleStep && !RunUntilReturn)
      MacroStopRequested = true;

    bool listsReplaced = false;
    if (!RunCurrentCommand(expanded.get(), &listsReplaced))
      return false;
    // The lists this run was walking are gone, so neither the levels nor the current command may
    // be used as before.
    if (listsReplaced)
      return true;

    ReturnFromFinishedLevels(CallMode, returnLevel);
    if (RunUntilReturn && CurrentMacroCallLevel <= returnLevel)
      MacroStopRequested = true;
    if (Interrupted)
      return true;
  }
  return true;
}

Boolean_t CallMacroFunction(const char *Name, const char *ParameterText) {
  // Saved before the push, so that the level and the loop stack can be put back however the
  // function ends.
  const int32_t savedLevel = CurrentMacroCallLevel;
  const int32_t savedLoopTop = MacroLoopTop;
  MacroStopRequested = false;
  MacroPauseRequested = false;
  if (!PushMacroFunctionCall(Name, ParameterText)) {
    CurrentMacroCallLevel = savedLevel;
    return false;
  }
  // Set for the length of the run only; it keeps PauseMacro from launching the viewer.
  MacroFunctionCallActive = true;
  const Boolean_t ran = RunMacroCommands(false, false, true, true);
  MacroFunctionCallActive = false;
  Services().RefreshMacroViewer();
  Services().BroadcastCompleteReset();
  // A function that failed part-way leaves its levels and loops behind;
  // the level it was called from must find its own loops again.
  for (int32_t level = savedLevel + 1; level < NumMacroCallLevels; ++level) {
    MacroCallLevels[level].CurrentCommand = nullptr;
    MacroCallLevels[level].Function = nullptr;
  }
  CurrentMacroCallLevel = savedLevel;
  PopLoopsTo(savedLoopTop);
  return ran;
}

// All checks and the parsing come before the first change, so a refused call leaves the levels as
// they were.
Boolean_t PushMacroFunctionCall(const char *Name, const char *ParameterText) {
  const MacroCommandNode_s *at =
      CurrentMacroCallLevel >= 0 ? CurrentLevel().CurrentCommand : nullptr;
  // Level 0 is the main macro, so with a limit of 8 a call made at level 8 is refused.
  if (CurrentMacroCallLevel >= MaxNestedMacroCalls) {
    ReportAt("Too Many Nested Macro Calls", at);
    return false;
  }
  if (!Name) {
    ReportAt("Missing Macro Function Name", at);
    return false;
  }
  MacroFunction_s *function = FindMacroFunction(Name);
  if (!function) {
    std::string message = "Invalid Macro Function Name: ";
    message.append(Name, std::min<size_t>(std::strlen(Name), 49));
    ReportAt(message.c_str(), at);
    return false;
  }
  // Looks at all active levels, so a function that comes back to itself through another is refused
  // as well.
  for (int32_t level = 0; level <= CurrentMacroCallLevel; ++level) {
    if (MacroCallLevels[level].Function == function) {
      ReportAt("Recursive Macro Function Calls Not Allowed", at);
      return false;
    }
  }
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "Calling %s %s", Name,
                 ParameterText && *ParameterText ? ParameterText : " ");
  ParsedParameters parsed;
  if (!ParseMacroParameters(ParameterText, &parsed, at))
    return false;

  MacroCallLevel_s &next = MacroCallLevels[CurrentMacroCallLevel + 1];
  // All slots are emptied, or a call with fewer parameters would still show those of an earlier
  // call at this level.
  for (int32_t p = 0; p < MaxMacroFunctionParams; ++p)
    next.Parameters[p].reset();
  for (size_t p = 0; p < parsed.Values.size(); ++p)
    next.Parameters[p] = std::move(parsed.Values[p]);
  next.ParameterCount = static_cast<int32_t>(parsed.Values.size());
  // NULL for a function with an empty body; the level then counts as finished at once.
  next.CurrentCommand = function->Commands.get();
  next.Function = function;
  // Loops up to this index belong to the callers; ENDLOOP and BREAK in the function do not touch
  // them.
  next.LoopBase = MacroLoopTop;
  // Raised last, when the new level is complete, since CurrentLevel follows this index.
  ++CurrentMacroCallLevel;
  RefreshVariablesDialog(true);
  return true;
}

void PauseMacro(Boolean_t Refresh) {
  if (!MacroFunctionCallActive)
    Services().LaunchMacroViewer();
  // Only asks for the stop; a run in progress returns at its next check, before another command.
  // The interface is released so that it can be used during the pause.
  MacroStopRequested = true;
  Services().SetInterfaceSuspended(false);
  if (Refresh && !MacroFunctionCallActive) {
    Services().RefreshMacroViewer();
    RefreshVariablesDialog(true);
  }
}

void FinishMacroRun() {
  Services().SetInterfaceSuspended(false);
  Services().RedrawWorkArea();
}

Boolean_t CheckMacroFlow() {
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "\n\nChecking Flow for Main Macro:");
  // The first error ends the check, so one problem is reported at a time, the main macro's before
  // those of the functions.
  if (!CheckListFlow(MainMacroCommands.get()))
    return false;
  for (MacroFunction_s *function = MacroFunctions.get(); function;
       function = function->Next.get()) {
    if (VerboseFlag)
      WriteLogLine(DebugLogStream(), "\n\nChecking Flow for Macro Function: %s",
                   function->Name ? function->Name.get() : "");
    if (!CheckListFlow(function->Commands.get()))
      return false;
  }
  return true;
}

void InstallMacroProgramView() {
  // InterpreterView is a static object, so the pointer handed over stays valid while the program
  // runs.
  SetMacroProgramView(&InterpreterView);
}

void ResetMacroInterpreter() {
  ClearMacroCallLevels();
  Interrupted = false;
  MacroStopRequested = false;
  MacroPauseRequested = false;
  MacroFunctionCallActive = false;
  MacroStartPaused = false;
  std::free(RememberedMacroPath);
  // Cleared after the free, because ProcessMacroFile compares against this string when it is not
  // null.
  RememberedMacroPath = nullptr;
}
