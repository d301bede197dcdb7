/*
 * Turns the text of one "$!" action command into a call of an Action_ function.
 * DispatchMacroActionCommand first refuses what a restricted macro file may not run, then offers
 * the command to the layout dispatcher, and last picks a parser by action number. The parsers
 * share one cursor into the command text and move it forward option by option. They collect values
 * over defaults, check them once the text is used up, and then call the action. A FALSE result
 * means that the command failed. InstallActionLayer hands the dispatcher to the macro interpreter.
 */
#include "engine/action/ActionDispatch.h"
#include "engine/action/CurveInfoActions.h"

#include "engine/action/ActionParsing.h"
#include "engine/action/ActionServices.h"
#include "engine/action/Actions.h"
#include "engine/action/AnnotationActions.h"
#include "engine/action/ContourActions.h"
#include "engine/action/DataOperationActions.h"
#include "engine/action/DataSetActions.h"
#include "engine/action/LayoutActions.h"
#include "engine/action/MacroRecord.h"
#include "engine/action/OutputActions.h"
#include "engine/action/PickActions.h"
#include "engine/action/PromptActions.h"
#include "engine/action/StreamtraceActions.h"
#include "engine/action/ThreeDActions.h"
#include "engine/action/VariableActions.h"
#include "engine/action/WorkAreaActions.h"
#include "engine/action/ZoneActions.h"
#include "engine/base/Set.h"
#include "engine/base/TextScan.h"
#include "engine/frame/FrameStack.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroError.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/RestrictedMacroFile.h"
#include "engine/macro/SetValueInterface.h"
#include "engine/macro/ValueScan.h"
#include "engine/settings/StyleCore.h"

#include <cstdlib>
#include <string>

namespace {

// A double option not given.
constexpr double UnsetDouble = 2e150;
// An integer that must be given.
constexpr int32_t UnsetInteger = -2147483646;

// Shared by the parsers for errors with a fixed text. Errors about an option go through
// ReportInvalidActionOption or ReportMissingOptions instead, which work from the action and
// option.
void Report(const char *Message, int32_t Line, const char *CommandText) {
  ReportMacroError(Message, Line, CommandText, true);
}

// Takes the cursor by address, so the test also moves it over the blanks in front of the next
// option. The option loops rely on this: when it returns FALSE the cursor stands on the first
// character still to be read.
Boolean_t AtEnd(const char **Cursor) {
  return SkipBlanks(Cursor) == '\0';
}

// A string or set read by ScanActionOption, freed when the parser ends.
struct ScannedValue {
  // Owns the pointer packed into an option's integer value. It must not be copied, since both
  // copies would release the same block.
  ArbParam_t Value = 0;
  // Chooses how the destructor releases Value: DeallocSet for a set, free for a string. It must
  // match the option's ValueType.
  Boolean_t IsSet = false;
  ~ScannedValue() {
    if (IsSet) {
      // DeallocSet takes the address of a set pointer, so the value is first unpacked into a local
      // variable.
      Set_pa set = reinterpret_cast<Set_pa>(Value);
      DeallocSet(&set);
    } else {
      std::free(reinterpret_cast<void *>(Value));
    }
  }
};

// Tells whether the integer value of an option is really a pointer that the caller has to release.
// Option indexes MacroOptionTable unchecked, so call this only with an option that a successful
// scan has returned.
Boolean_t IsPointerValue(int32_t Option) {
  const int32_t type = MacroOptionTable[Option].ValueType;
  return IsStringValueType(type) || type == MacroValueType_Set;
}

// One plain option of Action; a string value is taken over by Text.
Boolean_t ScanOption(const char **Cursor, int32_t Line, const char *CommandText, int32_t Action,
                     int32_t *Option, double *DValue, ArbParam_t *IValue, std::string *Text) {
  // Nothing has to be released when the scan fails here, because ownership starts only after a
  // successful scan.
  if (!ScanActionOption(Cursor, Line, CommandText, ActionCommandToken, Action, Option, DValue,
                        IValue))
    return false;
  // Strings and sets are released before this returns, and IValue is zeroed so that no caller
  // keeps a dead pointer. A string survives only as the copy in Text; a set is lost, so a command
  // that needs one cannot read it through this function. Text keeps its former content when the
  // option is not a string, which lets a caller pass the same variable for each option.
  if (IsPointerValue(*Option)) {
    ScannedValue owned{*IValue, MacroOptionTable[*Option].ValueType == MacroValueType_Set};
    if (Text && IsStringValueType(MacroOptionTable[*Option].ValueType))
      *Text = reinterpret_cast<const char *>(*IValue);
    *IValue = 0;
  }
  return true;
}

void ReportInvalidActionOption(int32_t Action, int32_t Option, int32_t Line,
                               const char *CommandText) {
  ReportInvalidOption(Action, ActionCommandToken, Option, SetValueCommandToken, Line, CommandText);
}

// ---- REDRAW, REDRAWALL, DRAWGRAPHICS ----------------------------------------

Boolean_t ParseDoFullDrawingOption(const char **Cursor, int32_t Line, const char *CommandText,
                                   int32_t Action) {
  // Full drawing is the default. At most one option is read, and it has to be DOFULLDRAWING.
  Boolean_t doFullDrawing = true;
  if (!AtEnd(Cursor)) {
    int32_t option = -1;
    double d = 0.0;
    ArbParam_t i = 0;
    if (!ScanOption(Cursor, Line, CommandText, Action, &option, &d, &i, nullptr))
      return false;
    if (option != MacroOption_DOFULLDRAWING) {
      ReportInvalidActionOption(Action, option, Line, CommandText);
      return false;
    }
    doFullDrawing = i != 0;
  }
  // The dispatcher calls this for REDRAW and REDRAWALL only, so anything but REDRAW means all
  // frames.
  return Action == MacroAction_REDRAW ? Action_ReDraw(doFullDrawing)
                                      : Action_RedrawAll(doFullDrawing);
}

Boolean_t ParseDrawGraphics(const char **Cursor, int32_t Line, const char *CommandText) {
  // The operation is mandatory, so there is no default drawing state: a command without it fails
  // in the scan.
  int32_t on = 0;
  if (!ScanMandatoryOperation(Cursor, Line, CommandText, MacroOption_DrawGraphicsOperation, &on))
    return false;
  return Action_DrawGraphics(on != 0);
}

// ---- SYSTEM ------------------------------------------------------------------

Boolean_t ParseSystemCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  char *command = nullptr;
  // The command string comes first and has no option name in front. A failed scan, a null pointer
  // and an empty string are reported alike; free accepts the null pointer of the first two cases.
  if (!ScanMacroString(Cursor, MacroOption_NAME, Line, CommandText, false, &command, true) ||
      !command || !*command) {
    std::free(command);
    Report("Invalid command string", Line, CommandText);
    return false;
  }
  // Copying into a std::string allows the scanned buffer to be freed at once, so the early returns
  // in the option loop have nothing to release.
  const std::string commandLine = command;
  std::free(command);
  // The macro waits for the command unless WAIT says otherwise. When WAIT is repeated, the last
  // one counts.
  Boolean_t wait = true;
  while (!AtEnd(Cursor)) {
    int32_t option = -1;
    double d = 0.0;
    ArbParam_t i = 0;
    if (!ScanOption(Cursor, Line, CommandText, MacroAction_SYSTEM, &option, &d, &i, nullptr))
      return false;
    if (option != MacroOption_WAIT) {
      ReportInvalidActionOption(MacroAction_SYSTEM, option, Line, CommandText);
      return false;
    }
    wait = i != 0;
  }
  return Action_System(commandLine.c_str(), wait);
}

// ---- FRAMECONTROL ------------------------------------------------------------

Boolean_t FrameControlTakesOptions(int32_t Op) {
  // Lists the operations that may be followed by options. A new operation with options has to be
  // added here, or ParseFrameControlCommand rejects its first option.
  return Op == FrameControl_Pop || Op == FrameControl_PopAtPosition ||
         Op == FrameControl_PushByName || Op == FrameControl_PopByName || Op == FrameControl_Push;
}

Boolean_t ParseFrameControlCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  int32_t op = 0;
  if (!ScanMandatoryOperation(Cursor, Line, CommandText, MacroOption_FrameControlOperation, &op))
    return false;
  // FrameStackTop is the index of the top frame counted from zero, while FRAME= counts from 1.
  // With FrameStackTop at 2 there are 3 frames: Pop without options gets frame 1, and Push without
  // options gets frame 3.
  const int32_t numFrames = FrameStackTop + 1;
  int32_t frame = op == FrameControl_Pop ? 1 : numFrames;
  double x = 0.0, y = 0.0;
  std::string name;
  Boolean_t haveName = false, haveOptions = false;
  while (!AtEnd(Cursor)) {
    // Tested inside the loop, so an operation without options is accepted when nothing but blanks
    // follows it.
    if (!FrameControlTakesOptions(op)) {
      Report("This command does not take parameters", Line, CommandText);
      return false;
    }
    int32_t option = -1;
    double d = 0.0;
    ArbParam_t i = 0;
    if (!ScanOption(Cursor, Line, CommandText, MacroAction_FRAMECONTROL, &option, &d, &i, &name))
      return false;
    // Set by any option, not just FRAME, so that the range check below runs as soon as something
    // was given.
    haveOptions = true;
    if (option == MacroOption_X)
      x = d;
    else if (option == MacroOption_Y)
      y = d;
    else if (option == MacroOption_NAME)
      haveName = true;
    else if (option == MacroOption_FRAME)
      frame = int32_t(i);
    else {
      ReportInvalidActionOption(MacroAction_FRAMECONTROL, option, Line, CommandText);
      return false;
    }
  }
  // An empty name still counts as given here; what matters is that NAME= was written.
  if ((op == FrameControl_PushByName || op == FrameControl_PopByName) && !haveName) {
    Report("Missing Frame Name", Line, CommandText);
    return false;
  }
  // The default frame number is not checked when no option was given. With options, and 3 frames
  // on the stack, FRAME = 3 passes while 0 and 4 are reported.
  if ((op == FrameControl_Pop || op == FrameControl_Push) && haveOptions &&
      (frame < 1 || frame > numFrames)) {
    Report("Invalid frame number", Line, CommandText);
    return false;
  }
  // A null name tells the action that NAME= was not written. Frame and position are passed for
  // each operation, whether it uses them or not.
  return Action_FrameControl(op, frame, haveName ? name.c_str() : nullptr, x, y);
}

// ---- VIEW --------------------------------------------------------------------

struct ViewOptions {
  // UnsetDouble marks a number that was not written, which ParseViewCommand tests by exact
  // comparison. X1 serves MAG, X and X1, and Y1 serves Y and Y1, so the last option written to a
  // slot wins.
  double X1 = UnsetDouble, Y1 = UnsetDouble, X2 = UnsetDouble, Y2 = UnsetDouble;
  // The numbers as written, for a zoom whose ends read as one double.
  std::string X1Text, Y1Text, X2Text, Y2Text;
  // The first character of the AXIS string. Axis and AxisNum have usable defaults, so leaving them
  // out is never reported.
  char Axis = 'X';
  int32_t AxisNum = 1;
};

// MAG with any assignment operator: the operators combine the value with the
// current magnification.
Boolean_t ScanMagnification(const char **Cursor, int32_t Line, const char *CommandText,
                            double *Mag) {
  double value = 0.0;
  ArbParam_t unused = 0;
  AssignOp_e op = AssignOp_Equals;
  // The last argument is true here and false in ScanViewOption, which is why MAG has a scan of its
  // own: only here is the assignment operator looked at afterwards.
  if (!ScanOptionValue(MacroOption_MAG, Cursor, Line, CommandText, &value, &unused, &op, true))
    return false;
  // A plain "=" returns before the current magnification is asked for, so it also works when there
  // is no view yet to measure.
  if (op == AssignOp_Equals) {
    *Mag = value;
    return true;
  }
  double current = 0.0;
  if (!GetActionServices().CurrentMagnification(&current)) {
    Report("Cannot determine current scale.  Try using this command after a view has been "
           "established.",
           Line, CommandText);
    return false;
  }
  // With a current magnification of 2 and a value of 0.5, "+=" gives 2.5, "-=" gives 1.5, "*="
  // gives 1 and the division gives 4.
  switch (op) {
  case AssignOp_PlusEquals:
    *Mag = current + value;
    break;
  case AssignOp_MinusEquals:
    *Mag = current - value;
    break;
  case AssignOp_TimesEquals:
    *Mag = current * value;
    break;
  default:
    // Division is what remains after the other operators. Zero is refused here because the
    // quotient would be infinite or not a number.
    if (value == 0.0) {
      Report("Divide by Zero.", Line, CommandText);
      return false;
    }
    *Mag = current / value;
  }
  return true;
}

// The number written between Start and End (after the option's "="), ""
// when there is none.
std::string WrittenNumber(const char *Start, const char *End) {
  // Cuts the text from the first sign, point or digit to the last character that is not blank: " =
  // 1.50 " gives "1.50". The digits stay as written, trailing zeros included.
  const std::string span(Start, End);
  const size_t first = span.find_first_of("+-.0123456789");
  if (first == std::string::npos)
    return "";
  // Cannot fail, because the character found at first is itself not a blank.
  const size_t last = span.find_last_not_of(" \t\r\n");
  return span.substr(first, last + 1 - first);
}

// The side of a zoom from Min to Max as written, when the two numbers
// differ but read as one double; else "".
std::string ZoomSideApart(double Min, double Max, const std::string &MinText,
                          const std::string &MaxText) {
  // The texts are compared only when the doubles are equal, as the doubles already tell other
  // sides apart. For "1" and "1.00000000000000000001", which both read as 1.0, a comparison result
  // of -1 gives "1 to 1.00000000000000000001". Any other result, such as for "1" and "1.0" being
  // the same number, gives an empty string.
  if (Min != Max || CompareDecimalTexts(MinText, MaxText) != -1)
    return "";
  return MinText + " to " + MaxText;
}

Boolean_t ScanViewOption(const char **Cursor, int32_t Line, const char *CommandText,
                         ViewOptions &View) {
  int32_t option = -1;
  MacroKeywordKind_e kind = InvalidCommandToken;
  if (!ScanCompressedForMacroCommand(Cursor, Line, CommandText, &option, &kind, false, true) ||
      !CheckActionOption(kind, option, ActionCommandToken, MacroAction_VIEW, Line, CommandText))
    return false;
  // Has to come before the general scan below, which would use up the value without combining it
  // with the current magnification.
  if (option == MacroOption_MAG)
    return ScanMagnification(Cursor, Line, CommandText, &View.X1);
  double d = 0.0;
  ArbParam_t i = 0;
  AssignOp_e op = AssignOp_Equals;
  // Remembered after the option name and before the value is scanned, so that the text between the
  // two cursor positions holds the number as written.
  const char *start = *Cursor;
  if (!ScanOptionValue(option, Cursor, Line, CommandText, &d, &i, &op, false))
    return false;
  const std::string text = WrittenNumber(start, *Cursor);
  // The string or set is released at the end of this block. Just the first character of AXIS is
  // kept; another option with a pointer value falls through to the switch, where the default case
  // reports it without touching the value.
  if (IsPointerValue(option)) {
    ScannedValue owned{i, MacroOptionTable[option].ValueType == MacroValueType_Set};
    if (option == MacroOption_AXIS) {
      View.Axis = *reinterpret_cast<const char *>(i);
      return true;
    }
  }
  switch (option) {
  case MacroOption_X1:
  case MacroOption_X:
    View.X1 = d;
    View.X1Text = text;
    return true;
  case MacroOption_Y1:
  case MacroOption_Y:
    View.Y1 = d;
    View.Y1Text = text;
    return true;
  case MacroOption_X2:
    View.X2 = d;
    View.X2Text = text;
    return true;
  case MacroOption_Y2:
    View.Y2 = d;
    View.Y2Text = text;
    return true;
  case MacroOption_AXISNUM:
    // Checked on the wide value before it is narrowed to 32 bits, so a large number cannot wrap
    // into the range 1 to 5.
    if (i < 1 || i > 5) {
      Report("Invalid axis number in View command", Line, CommandText);
      return false;
    }
    View.AxisNum = int32_t(i);
    return true;
  default:
    ReportInvalidActionOption(MacroAction_VIEW, option, Line, CommandText);
    return false;
  }
}

// Reads all options first and checks them afterwards, so they may come in any order. Which ones
// are required depends on the operation.
Boolean_t ParseViewCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  int32_t op = 0;
  if (!ScanMandatoryOperation(Cursor, Line, CommandText, MacroOption_ViewOperation, &op))
    return false;
  ViewOptions view;
  while (!AtEnd(Cursor))
    if (!ScanViewOption(Cursor, Line, CommandText, view))
      return false;
  const auto given = [](double V) { return V != UnsetDouble; };
  const char *missing = nullptr;
  // Only these three operations require numbers. For the others, a number left out reaches
  // Action_View as UnsetDouble.
  if (op == ViewOp_SetMagnification && !given(view.X1))
    missing = "View Magnify command must contain MAG = statement";
  else if (op == ViewOp_Translate && !(given(view.X1) && given(view.Y1)))
    missing = "View Translate command must contain X= and Y= statements";
  else if (op == ViewOp_Zoom &&
           !(given(view.X1) && given(view.Y1) && given(view.X2) && given(view.Y2)))
    missing = "View Zoom command must contain X1=, Y1=, X2=, and Y2=  statements";
  if (missing) {
    Report(missing, Line, CommandText);
    return false;
  }
  // A named object, so that it lives until Action_View has returned; a temporary would be
  // destroyed before the call. Both texts are empty unless the operation is a zoom whose ends
  // differ as written but not as doubles.
  const GivenZoomEnds written(
      op == ViewOp_Zoom ? ZoomSideApart(view.X1, view.X2, view.X1Text, view.X2Text) : "",
      op == ViewOp_Zoom ? ZoomSideApart(view.Y1, view.Y2, view.Y1Text, view.Y2Text) : "");
  return Action_View(op, view.Axis, view.AxisNum, view.X1, view.Y1, view.X2, view.Y2);
}

// ---- SMOOTH ------------------------------------------------------------------

Boolean_t ParseSmoothCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  // The number of passes, the weight and the boundary condition start from the factory style, not
  // from the current settings, so a command that omits them does the same whatever was set before.
  const InterfaceDataStyle_s &factory = FactoryGlobalStyle.Interface.Data;
  // -1 marks a zone or variable that was not given; neither has a default.
  int32_t zone = -1, var = -1;
  int32_t passes = factory.NumSmoothPasses;
  double weight = factory.SmoothWeight;
  int32_t boundary = factory.SmoothBndryCond;
  while (!AtEnd(Cursor)) {
    int32_t option = -1;
    double d = 0.0;
    ArbParam_t i = 0;
    if (!ScanOption(Cursor, Line, CommandText, MacroAction_SMOOTH, &option, &d, &i, nullptr))
      return false;
    if (option == MacroOption_ZONE)
      zone = int32_t(i);
    else if (option == MacroOption_VAR)
      var = int32_t(i);
    else if (option == MacroOption_NUMSMOOTHPASSES)
      passes = int32_t(i);
    else if (option == MacroOption_SMOOTHWEIGHT)
      weight = d;
    else if (option == MacroOption_SMOOTHBNDRYCOND)
      boundary = int32_t(i);
    else {
      ReportInvalidActionOption(MacroAction_SMOOTH, option, Line, CommandText);
      return false;
    }
    // Checks each value right after it is read, so an error stops the command at the option that
    // caused it. Values left at their factory default do not pass through this check.
    if (!CheckDataOptionValue(option, d, i, Line, CommandText))
      return false;
  }
  if (zone == -1) {
    ReportMissingOptions("ZONE=", MacroAction_SMOOTH, Line, CommandText);
    return false;
  }
  if (var == -1) {
    ReportMissingOptions("VAR=", MacroAction_SMOOTH, Line, CommandText);
    return false;
  }
  return Action_SmoothVariable(zone, var, passes, weight, boundary);
}

// ---- ANIMATE* ----------------------------------------------------------------

Boolean_t ParseAnimateOptions(const char **Cursor, int32_t Line, const char *CommandText,
                              int32_t Action) {
  // The IJK-planes animation shares this parser with zones, XY maps and contour levels. It alone
  // accepts PLANES, and its START and END are not held to the range checked below.
  const Boolean_t planes = Action == MacroAction_ANIMATEIJKPLANES;
  // START and END have no default, and a negative number may be written for them, so the mark for
  // "not given" is a value far outside ordinary use. SKIP defaults to 1.
  int32_t start = UnsetInteger, end = UnsetInteger, skip = 1;
  Boolean_t movie = false, haveName = false;
  char plane = 'I';
  std::string fileName;
  while (!AtEnd(Cursor)) {
    int32_t option = -1;
    double d = 0.0;
    ArbParam_t i = 0;
    std::string text;
    if (!ScanOption(Cursor, Line, CommandText, Action, &option, &d, &i, &text))
      return false;
    if (option == MacroOption_START)
      start = int32_t(i);
    else if (option == MacroOption_END)
      end = int32_t(i);
    else if (option == MacroOption_SKIP)
      skip = int32_t(i);
    else if (option == MacroOption_CREATEMOVIEFILE)
      movie = i != 0;
    else if (option == MacroOption_FNAME) {
      // FNAME is the one option here that may not be repeated; for the others the last value
      // counts.
      if (haveName) {
        Report("FName specified twice", Line, CommandText);
        return false;
      }
      haveName = true;
      fileName = text;
    } else if (option == MacroOption_PLANES && planes) {
      // The letter is computed from the value: 0 gives I, 1 gives J and 2 gives K. The test keeps
      // the sum within these three letters.
      if (i < 0 || i > 2) {
        Report("Invalid value assigned to PLANES= ", Line, CommandText);
        return false;
      }
      plane = char('I' + i);
    } else {
      ReportInvalidActionOption(Action, option, Line, CommandText);
      return false;
    }
  }
  // Reports only the first gap, in the order START, END, FNAME. A file name is required only with
  // CREATEMOVIEFILE; without it the name may still be given and is passed on.
  const char *missing = start == UnsetInteger ? "START="
                        : end == UnsetInteger ? "END="
                        : movie && !haveName  ? "FNAME="
                                              : nullptr;
  if (missing) {
    ReportMissingOptions(missing, Action, Line, CommandText);
    return false;
  }
  // Both limits are inclusive, so 0 and 32700 pass and 32701 is reported. START may be greater
  // than END as far as this test goes.
  if (!planes && (start < 0 || start > 32700 || end < 0 || end > 32700)) {
    Report("Invalid START or END sub-option", Line, CommandText);
    return false;
  }
  // A zero character in place of the plane letter tells the action that the command has no planes.
  return Action_Animate(Action, planes ? plane : '\0', start, end, skip, movie,
                        haveName ? fileName.c_str() : nullptr);
}

// ---- Dispatch ----------------------------------------------------------------

// A command whose work this engine does not have fails like any other
// error: the macro stops there instead of going on without its effect.
Boolean_t ReportNotAvailable(int32_t Line, const char *CommandText) {
  Report("Action command not available yet.", Line, CommandText);
  return false;
}

// Names the command in the message, unlike ReportNotAvailable. The message is built in a local
// string that lasts until Report returns.
Boolean_t ReportRefused(int32_t Action, int32_t Line, const char *CommandText) {
  char name[MacroKeywordNameSize];
  MacroKeywordToString(Action, ActionCommandToken, name);
  const std::string message =
      std::string("$!") + name + " is not allowed in this type of macro file";
  Report(message.c_str(), Line, CommandText);
  return false;
}

} // namespace

Boolean_t DispatchMacroActionCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                     int32_t Action, RawData_pa RawData, Boolean_t AllowDuplicates,
                                     int32_t FrameBase) {
  // Comes before any parsing or dispatch, so that a refused command has no effect at all, layout
  // commands included.
  if (ProcessingRestrictedFile && !IsActionAllowedInRestrictedFile(RestrictedFileKind, Action))
    return ReportRefused(Action, Line, CommandText);
  Boolean_t layoutResult = false;
  // The return value tells whether the layout dispatcher took the command, and layoutResult
  // whether the command succeeded. A layout command that fails therefore returns FALSE here and
  // does not go on to the switch.
  if (DispatchLayoutActionCommand(Cursor, Line, CommandText, Action, RawData, &layoutResult))
    return layoutResult;
  // RawData, AllowDuplicates and FrameBase are handed only to the parsers that use them: FrameBase
  // to ATTACHDATASET, AllowDuplicates to ATTACHTEXT and ATTACHGEOM. A new action needs a case
  // here, or it ends in the default error.
  switch (Action) {
  case MacroAction_READDATASET:
    return ParseReadDataSetCommand(Cursor, Line, CommandText);
  case MacroAction_WRITEDATASET:
    return ParseWriteDataSetCommand(Cursor, Line, CommandText);
  case MacroAction_REDRAW:
  case MacroAction_REDRAWALL:
    return ParseDoFullDrawingOption(Cursor, Line, CommandText, Action);
  case MacroAction_DRAWGRAPHICS:
    return ParseDrawGraphics(Cursor, Line, CommandText);
  case MacroAction_FRAMECONTROL:
    return ParseFrameControlCommand(Cursor, Line, CommandText);
  case MacroAction_VIEW:
    return ParseViewCommand(Cursor, Line, CommandText);
  case MacroAction_SYSTEM:
    return ParseSystemCommand(Cursor, Line, CommandText);
  case MacroAction_SMOOTH:
    return ParseSmoothCommand(Cursor, Line, CommandText);
  case MacroAction_ANIMATEZONES:
  case MacroAction_ANIMATEXYMAPS:
  case MacroAction_ANIMATECONTOURLEVELS:
  case MacroAction_ANIMATEIJKPLANES:
    return ParseAnimateOptions(Cursor, Line, CommandText, Action);
  case MacroAction_SETFIELDVALUE:
    return ParseSetFieldValueCommand(Cursor, Line, CommandText);
  case MacroAction_SETDATASETTITLE:
    return ParseSetDataSetTitleCommand(Cursor, Line, CommandText);
  case MacroAction_PAUSE:
    return ParsePauseCommand(Cursor, Line, CommandText);
  case MacroAction_DELAY:
    return ParseDelayCommand(Cursor, Line, CommandText);
  case MacroAction_GETCURFRAMENAME:
    return ParseGetCurFrameNameCommand(Cursor, Line, CommandText);
  case MacroAction_ADDMACROPANELTITLE:
    return ParseAddMacroPanelTitleCommand(Cursor, Line, CommandText);
  case MacroAction_PRINT:
    return Action_Print();
  case MacroAction_EXPORT:
    return ParseExportCommand(Cursor, Line, CommandText);
  case MacroAction_WRITECURVEINFO:
    return ParseWriteCurveInfoCommand(Cursor, Line, CommandText);
  // Accepted without doing anything, so that macros containing it run on.
  case MacroAction_FLUSHGRAPHICS:
    return true;
  case MacroAction_QUIT:
    // Quitting is requested first and then the macro is told to stop. The command itself counts as
    // successful, so the stop is not taken for an error.
    Action_Quit();
    MacroStopRequested = true;
    return true;
  case MacroAction_WORKSPACEVIEW:
    return ParseWorkspaceViewCommand(Cursor, Line, CommandText);
  case MacroAction_CREATENEWFRAME:
    return ParseCreateNewFrameCommand(Cursor, Line, CommandText);
  // These four share a parser that gets the action number, as do the other grouped cases that pass
  // Action on; the parser tells them apart by it.
  case MacroAction_SETSTYLEBASE:
  case MacroAction_DOUBLEBUFFER:
  case MacroAction_LAUNCHDIALOG:
  case MacroAction_DROPDIALOG:
    return ParseOperationOnlyCommand(Cursor, Line, CommandText, Action);
  case MacroAction_DELETEZONES:
  case MacroAction_POLARTORECTANGULAR:
    return ParseZoneSetCommand(Cursor, Line, CommandText, Action);
  case MacroAction_DUPLICATEZONE:
    return ParseDuplicateZoneCommand(Cursor, Line, CommandText);
  case MacroAction_CREATEMIRRORZONES:
    return ParseCreateMirrorZonesCommand(Cursor, Line, CommandText);
  case MacroAction_CREATERECTANGULARZONE:
    return ParseCreateRectangularZoneCommand(Cursor, Line, CommandText);
  case MacroAction_CREATECIRCULARZONE:
    return ParseCreateCircularZoneCommand(Cursor, Line, CommandText);
  case MacroAction_CREATESIMPLEXYZONE:
    return ParseCreateSimpleXYZoneCommand(Cursor, Line, CommandText, RawData);
  case MacroAction_ROTATE2D:
    return ParseRotate2DCommand(Cursor, Line, CommandText);
  case MacroAction_AVERAGECELLCENTERDATA:
    return ParseAverageCellCenterDataCommand(Cursor, Line, CommandText);
  case MacroAction_RENAMEDATASETVAR:
  case MacroAction_RENAMEDATASETZONE:
    return ParseRenameCommand(Cursor, Line, CommandText, Action);
  case MacroAction_DUPLICATEXYMAP:
    return ParseDuplicateXYMapCommand(Cursor, Line, CommandText);
  case MacroAction_CREATEXYMAP:
    return Action_CreateXYMap();
  case MacroAction_DELETEXYMAPS:
  case MacroAction_SHIFTXYMAPSTOTOP:
  case MacroAction_SHIFTXYMAPSTOBOTTOM:
    return ParseXYMapSetCommand(Cursor, Line, CommandText, Action);
  case MacroAction_GETFIELDVALUE:
    return ParseGetFieldValueCommand(Cursor, Line, CommandText);
  case MacroAction_GETVARNUMBYNAME:
    return ParseGetVarNumByNameCommand(Cursor, Line, CommandText);
  case MacroAction_GETUSERINPUT:
  case MacroAction_PROMPTFORTEXTSTRING:
  case MacroAction_PROMPTFORYESNO:
    return ParsePromptForTextCommand(Cursor, Line, CommandText, Action);
  case MacroAction_PROMPTFORFILENAME:
    return ParsePromptForFileNameCommand(Cursor, Line, CommandText);
  case MacroAction_LOADADDON:
    return ParseLoadAddOnCommand(Cursor, Line, CommandText);
  case MacroAction_ADDONCOMMAND:
    return ParseAddOnCommand(Cursor, Line, CommandText, RawData);
  case MacroAction_ALTERDATA:
    return ParseAlterDataCommand(Cursor, Line, CommandText);
  case MacroAction_CREATESTREAMZONES:
    return ParseCreateStreamZonesCommand(Cursor, Line, CommandText);
  case MacroAction_CREATEISOZONES:
    return Action_CreateIsoZones();
  case MacroAction_CREATESLICEZONE:
    return Action_Slice();
  case MacroAction_CREATEFEBOUNDARY:
    return ParseCreateFEBoundaryCommand(Cursor, Line, CommandText);
  case MacroAction_EXTRACTFROMGEOM:
    return ParseExtractFromGeomCommand(Cursor, Line, CommandText);
  case MacroAction_EXTRACTFROMPOLYLINE:
    return ParseExtractFromPolylineCommand(Cursor, Line, CommandText, RawData);
  case MacroAction_LINEARINTERPOLATE:
  case MacroAction_INVERSEDISTINTERPOLATE:
  case MacroAction_KRIG:
    return ParseInterpolateCommand(Cursor, Line, CommandText, Action);
  case MacroAction_TRIANGULATE:
    return ParseTriangulateCommand(Cursor, Line, CommandText);
  case MacroAction_ATTACHDATASET:
    return ParseAttachDataSetCommand(Cursor, Line, CommandText, FrameBase);
  case MacroAction_ROTATE:
    return ParseRotateCommand(Cursor, Line, CommandText);
  case MacroAction_RESET3DAXES:
    return Action_Reset3DAxes();
  case MacroAction_RESET3DSCALEFACTORS:
    return Action_Reset3DScaleFactors();
  case MacroAction_RESET3DORIGIN:
    return Action_Reset3DOrigin();
  case MacroAction_RESETVECTORLENGTH:
    return Action_ResetVectorLength();
  case MacroAction_ANIMATEIJKBLANKING:
    return ParseAnimateIJKBlankingCommand(Cursor, Line, CommandText);
  case MacroAction_ANIMATESTREAM:
    return ParseAnimateStreamCommand(Cursor, Line, CommandText);
  case MacroAction_ATTACHTEXT:
    return ParseAttachTextCommand(Cursor, Line, CommandText, AllowDuplicates);
  case MacroAction_ATTACHGEOM:
    return ParseAttachGeomCommand(Cursor, Line, CommandText, RawData, AllowDuplicates);
  case MacroAction_CONTOURLEVELS:
    return ParseContourLevelsCommand(Cursor, Line, CommandText, RawData);
  case MacroAction_CONTOURLABELS:
    return ParseContourLabelsCommand(Cursor, Line, CommandText);
  case MacroAction_COLORMAPCONTROL:
    return ParseColorMapControlCommand(Cursor, Line, CommandText);
  case MacroAction_RAWCOLORMAP:
    return ParseRawColorMapCommand(Cursor, Line, CommandText, RawData);
  case MacroAction_LOADCOLORMAP:
  case MacroAction_WRITECOLORMAP:
    return ParseColorMapFileCommand(Cursor, Line, CommandText, Action);
  case MacroAction_PICK:
    return ParsePickCommand(Cursor, Line, CommandText);
  case MacroAction_STREAMTRACE:
    return ParseStreamtraceCommand(Cursor, Line, CommandText, RawData);
  // Reached by an action that neither the layout dispatcher nor a case above takes.
  default:
    return ReportNotAvailable(Line, CommandText);
  }
}

// Registers the dispatcher as a callback, so the interpreter reaches the parsers without calling
// them by name. The recorder, the layout start-up actions and the annotation actions are installed
// in the same step.
void InstallActionLayer() {
  InstallMacroActionDispatcher(DispatchMacroActionCommand);
  InstallMacroRecorder();
  InstallLayoutStartupActions();
  InstallAnnotationActions();
}
