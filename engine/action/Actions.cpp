/*
 * Carries out the actions themselves and, while a macro is being recorded, writes each one as a
 * command that repeats it. An action usually logs its name, does the work through the frame code
 * or the installed services, and records last, so work that fails returns before anything is
 * written. Frame, zone, variable and axis numbers come in 1-based and are recorded that way; one
 * is subtracted only where the frame stack or a service is reached. Redraws are either made at
 * once or left to the pending flag of the style services.
 */
#include "engine/action/Actions.h"

#include "engine/action/ActionServices.h"
#include "engine/action/MacroQuote.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/Processes.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/SetValueInterface.h"
#include "engine/settings/StyleServices.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The flag alone is not enough: FlushRecorded writes to the file, so its callers test both first.
Boolean_t Recording() {
  return MacroRecordingActive && MacroRecordFile != nullptr;
}

// The word of an operation value, for the log.
const char *OperationWord(int32_t Value, int32_t Option) {
  // Null when the value has no word; LogActionWithArg then logs the action name alone.
  const char *word = nullptr;
  return EnumValueToString(Value, Option, &word) ? word : nullptr;
}

Boolean_t FlushRecorded(char **Cmd) {
  return FlushMacroCommand(Cmd, false, MacroRecordFile);
}

// FrameStackTop is the index of the top frame: 2 means three frames, and -1 an empty stack.
int32_t NumFrames() {
  return FrameStackTop + 1;
}

// The 1-based stack position of the first frame from the bottom named Name;
// 0 when none.
int32_t FindFrameByName(const char *Name) {
  // The comparison is exact, including case. Unnamed frames and a null Name match nothing, and of
  // several frames with the same name the lowest one wins.
  for (int32_t i = 0; i < NumFrames(); i++)
    if (FrameStack[i]->Name && Name && std::strcmp(FrameStack[i]->Name, Name) == 0)
      return i + 1;
  return 0;
}

// FrameNumber must already be checked, as it indexes the stack directly: 1 is FrameStack[0], the
// bottom frame.
Boolean_t PushOrPopFrame(Boolean_t Pop, int32_t FrameNumber) {
  GetActionServices().ClearPickList();
  Frame_s *frame = FrameStack[FrameNumber - 1];
  if (Pop)
    PopFrame(frame, true, true);
  else
    PushFrame(frame, true);
  return true;
}

// The frame under the paper point (converted to whole work-area pixels)
// comes to the top; nothing when there is none or it is on top already.
void PopFrameAtPaperPoint(double X, double Y) {
  // The conversions below use the transform of the frame, so it has to be set up first.
  SetupFrameTransform();
  const int32_t x = int32_t(TransformXCoord(CoordSys_Paper, CoordSys_Screen, X));
  const int32_t y = int32_t(TransformYCoord(CoordSys_Paper, CoordSys_Screen, Y));
  const int32_t position = FindFrameAtPoint(x, y);
  // With FrameStackTop at 3, position 1 is popped, while 3 is already on top and a negative
  // position means no frame was hit.
  if (position >= 0 && position < FrameStackTop)
    PopFrame(FrameStack[position], true, true);
}

// The frames the top frame hid are drawn again once it is gone, with the
// new top frame in full (and, as for any frame, those under and over it);
// the listeners hear of the removal and of the new top frame.
void DeleteTopFrameAndRedraw() {
  // Old marks would cause needless redraws. The neighbours of the frame must be marked while it
  // still exists, since its extent is gone after the deletion.
  ClearFrameMarks();
  if (CurFrame)
    MarkOverlappingFrames(CurFrame, true, false);
  DeleteTopFrame(true);
  // CurFrame is the frame to be deleted above this call and the new top frame below it. It is
  // tested again because the last frame may have gone.
  UpdateCurFrame();
  if (CurFrame)
    MarkOverlappingFrames(CurFrame, false, true);
  RedrawMarkedFrames(true);
  // Sent last, so that listeners find the stack and the picture already up to date.
  GetStyleServices().BroadcastStateChange(StateChange_FrameRemoved, 0);
  GetStyleServices().BroadcastStateChange(StateChange_TopFrameChanged, 0);
}

void RecordFrameControl(int32_t Op, int32_t FrameNumber, const char *Name, double X, double Y) {
  char *cmd = nullptr;
  TackOnCommand(&cmd, MacroAction_FRAMECONTROL, 1, false);
  TackOnNumber(&cmd, ' ', Op, 0);
  // Only these operations take options; for the others the operation number is the whole command.
  if (Op == FrameControl_Pop || Op == FrameControl_Push)
    TackOnIntOption(&cmd, FrameNumber, MacroOption_FRAME);
  else if (Op == FrameControl_PopAtPosition) {
    TackOnDoubleOption(&cmd, X, MacroOption_X);
    TackOnDoubleOption(&cmd, Y, MacroOption_Y);
  } else if (Op == FrameControl_PushByName || Op == FrameControl_PopByName)
    TackOnStyleString(&cmd, Name, MacroOption_NAME, true);
  FlushRecorded(&cmd);
}

} // namespace

void LogAction(const char *Name) {
  // Actions run from a restricted file leave no trace in either log.
  if (ProcessingRestrictedFile)
    return;
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "Action_%s", Name);
  if (BatchModeFlag)
    WriteLogLine(BatchLogFile, "Action_%s", Name);
}

void LogActionWithArg(const char *Name, const char *Arg) {
  std::string text = Name;
  // An argument that is too long is left out whole, not cut. "FrameControl" has 12 characters, so
  // an argument of up to 102 is still logged.
  if (Arg && std::strlen(Name) + std::strlen(Arg) < 115)
    text += std::string(": ") + Arg;
  LogAction(text.c_str());
}

Boolean_t Action_Quit() {
  LogAction("Quit");
  // Listeners hear of the end while recording is still open, and the request to quit comes after
  // the recording is closed.
  GetStyleServices().BroadcastStateChange(StateChange_Quitting, 0);
  // Tests the flag alone, unlike Recording(), so a recording without a file is ended as well.
  if (MacroRecordingActive)
    EndMacroRecording(true);
  GetActionServices().RequestQuit();
  return true;
}

Boolean_t Action_ReDraw(Boolean_t DoFullDrawing) {
  LogAction("ReDraw");
  RedrawCurFrameAndOverlaps(true, DoFullDrawing);
  if (Recording())
    return RecordRedrawCommand(false, DoFullDrawing);
  return true;
}

Boolean_t Action_RedrawAll(Boolean_t DoFullDrawing) {
  RedrawAllFrames(DoFullDrawing);
  LogAction("RedrawAll");
  if (Recording())
    return RecordRedrawCommand(true, DoFullDrawing);
  return true;
}

Boolean_t Action_DrawGraphics(Boolean_t On) {
  // The service takes the opposite sense: graphics off means the interface is suspended.
  GetMacroEngineServices().SetInterfaceSuspended(!On);
  LogActionWithArg("DrawGraphics", On ? "YES" : "NO");
  // Set for both values, so a redraw is also due after graphics are switched on again.
  GetStyleServices().SetRedrawPending(true);
  if (!Recording())
    return true;
  char *cmd = nullptr;
  TackOnCommand(&cmd, MacroAction_DRAWGRAPHICS, 1, false);
  TackOnNumber(&cmd, ' ', On ? 1 : 0, 0);
  return FlushRecorded(&cmd);
}

Boolean_t Action_FrameControl(int32_t Op, int32_t FrameNumber, const char *Name, double X,
                              double Y) {
  // Picks both the direction and the word in the error messages; the operations that work on no
  // chosen frame ignore it.
  const Boolean_t pop = Op == FrameControl_Pop || Op == FrameControl_PopByName;
  LogActionWithArg("FrameControl", OperationWord(Op, MacroOption_FrameControlOperation));
  switch (Op) {
  case FrameControl_PushTop:
    GetActionServices().ClearPickList();
    if (CurFrame)
      PushFrame(CurFrame, true);
    break;
  case FrameControl_Pop:
  case FrameControl_Push:
    // Guards the stack access in PushOrPopFrame. With three frames, 1 to 3 pass and 0 or 4 is
    // refused, before the pick list is cleared or anything is recorded.
    if (FrameNumber < 1 || FrameNumber > NumFrames()) {
      char message[120];
      std::snprintf(message, sizeof message,
                    "Attempted to %s a frame by an invalid frame number.\nFrame number used: %d.",
                    pop ? "pop" : "push", int(FrameNumber));
      ReportError(message);
      return false;
    }
    PushOrPopFrame(pop, FrameNumber);
    break;
  case FrameControl_PushByName:
  case FrameControl_PopByName: {
    // The number found serves this call only. The name is what gets recorded, so playback looks
    // the frame up again in the stack it finds then.
    const int32_t number = FindFrameByName(Name);
    if (number == 0) {
      std::string message = std::string("Attempted to ") + (pop ? "pop" : "push") +
                            " a frame by an invalid frame name.\nFrame name used: \"" +
                            (Name ? Name : "") + "\".";
      ReportError(message.c_str());
      return false;
    }
    PushOrPopFrame(pop, number);
    break;
  }
  case FrameControl_PopAtPosition:
    GetActionServices().ClearPickList();
    PopFrameAtPaperPoint(X, Y);
    break;
  case FrameControl_DeleteTop:
    GetActionServices().ClearPickList();
    DeleteTopFrameAndRedraw();
    break;
  case FrameControl_FitAllToPaper:
    FitFramesToPaper();
    break;
  // An unknown operation fails without a message and is not recorded.
  default:
    return false;
  }
  if (Recording())
    RecordFrameControl(Op, FrameNumber, Name, X, Y);
  return true;
}

Boolean_t Action_View(int32_t Op, char AxisLetter, int32_t AxisNumber, double X, double Y,
                      double X2, double Y2) {
  LogActionWithArg("View", OperationWord(Op, MacroOption_ViewOperation));
  // The service counts axes from 0, while AXISNUM is recorded below as given, from 1.
  if (!GetActionServices().ViewCommand(Op, AxisLetter, AxisNumber - 1, X, Y, X2, Y2))
    return false;
  // The other view operations draw the view they make; a translation is
  // drawn here, for every caller alike (a macro, the translate tool, an
  // add-on). The view is not pushed: the tool pushes it once at the release.
  if (Op == ViewOp_Translate)
    RedrawFrame(true, false, true, false);
  // Views have a further condition: those made while a restricted file runs are not recorded.
  if (!Recording() || ProcessingRestrictedFile)
    return true;
  char *cmd = nullptr;
  TackOnCommand(&cmd, MacroAction_VIEW, 1, false);
  TackOnNumber(&cmd, ' ', Op, 0);
  // The meaning of the four numbers depends on Op: the magnification travels in X alone, a zoom
  // uses all four, and a translation uses X and Y. Operations not listed here are recorded without
  // options.
  if (Op == ViewOp_AxisFit) {
    const char axis[2] = {AxisLetter, '\0'};
    TackOnStyleString(&cmd, axis, MacroOption_AXIS, true);
    TackOnIntOption(&cmd, AxisNumber, MacroOption_AXISNUM);
  } else if (Op == ViewOp_SetMagnification) {
    TackOnDoubleOption(&cmd, X, MacroOption_MAG);
  } else if (Op == ViewOp_Zoom) {
    TackOnDoubleOption(&cmd, X, MacroOption_X1);
    TackOnDoubleOption(&cmd, Y, MacroOption_Y1);
    TackOnDoubleOption(&cmd, X2, MacroOption_X2);
    TackOnDoubleOption(&cmd, Y2, MacroOption_Y2);
  } else if (Op == ViewOp_Translate) {
    TackOnDoubleOption(&cmd, X, MacroOption_X);
    TackOnDoubleOption(&cmd, Y, MacroOption_Y);
  }
  return FlushRecorded(&cmd);
}

Boolean_t Action_System(const char *CommandLine, Boolean_t Wait) {
  LogActionWithArg("System", CommandLine);
  // Whether the call waits for the command to finish is up to Wait; a command that cannot be
  // started is not recorded.
  if (!RunSystemCommand(CommandLine, Wait)) {
    ReportError("Cannot execute system command.");
    return false;
  }
  if (!Recording())
    return true;
  char *cmd = nullptr;
  TackOnCommand(&cmd, MacroAction_SYSTEM, 1, false);
  // The leading blank separates the quoted text from the action keyword.
  std::string text = " ";
  // Refuse makes the quoting fail on a line break. The command has already run by then, so the
  // false result concerns the recording. The unfinished text never reaches FlushRecorded and is
  // freed here.
  if (!AppendMacroQuoted(text, CommandLine, '\'', MacroLineFeeds::Refuse)) {
    ReportError("The system command holds a line break and is not recorded.");
    std::free(cmd);
    return false;
  }
  AppendString(&cmd, text.c_str(), false, false);
  TackOnIntOption(&cmd, Wait ? 1 : 0, MacroOption_WAIT);
  return FlushRecorded(&cmd);
}

Boolean_t Action_SmoothVariable(int32_t Zone, int32_t Var, int32_t NumPasses, double Weight,
                                int32_t BoundaryCondition) {
  LogAction("SmoothVariable");
  // The service takes 0-based indices, so zone 1 and variable 3 are passed as 0 and 2, but the
  // macro records 1 and 3.
  if (!GetActionServices().SmoothZoneVariable(Zone - 1, Var - 1, NumPasses, Weight,
                                              BoundaryCondition))
    return false;
  // The data have changed but nothing is drawn here; the flag leaves the redraw for later.
  GetStyleServices().SetRedrawPending(true);
  if (!Recording())
    return true;
  char *cmd = nullptr;
  TackOnCommand(&cmd, MacroAction_SMOOTH, 1, false);
  TackOnIntOption(&cmd, Zone, MacroOption_ZONE);
  TackOnIntOption(&cmd, Var, MacroOption_VAR);
  TackOnIntOption(&cmd, NumPasses, MacroOption_NUMSMOOTHPASSES);
  TackOnDoubleOption(&cmd, Weight, MacroOption_SMOOTHWEIGHT);
  TackOnIntOption(&cmd, BoundaryCondition, MacroOption_SMOOTHBNDRYCOND);
  return FlushRecorded(&cmd);
}

Boolean_t Action_Animate(int32_t Action, char Plane, int32_t Start, int32_t End, int32_t Skip,
                         Boolean_t CreateMovieFile, const char *FileName) {
  // One method serves several animate commands, so the log name comes from the keyword of the
  // action.
  char name[MacroKeywordNameSize];
  MacroKeywordToString(Action, ActionCommandToken, name);
  LogAction(name);
  const Boolean_t animated =
      GetActionServices().Animate(Action, Plane, Start, End, Skip, CreateMovieFile, FileName);
  // The levels animated one by one are the frame's levels again afterwards,
  // which its last picture does not show; so too when the animation stopped.
  if (Action == MacroAction_ANIMATECONTOURLEVELS)
    GetStyleServices().SetRedrawPending(true);
  if (!animated)
    return false;
  if (!Recording())
    return true;
  // Only the plane animation has the PLANES option and is written here; the others share
  // RecordAnimateCommand.
  if (Action != MacroAction_ANIMATEIJKPLANES)
    return RecordAnimateCommand(Action, Start, End, Skip, CreateMovieFile, FileName);
  char *cmd = nullptr;
  TackOnCommand(&cmd, Action, 1, false);
  TackOnIntOption(&cmd, Plane - 'I', MacroOption_PLANES);
  TackOnIntOption(&cmd, Start, MacroOption_START);
  TackOnIntOption(&cmd, End, MacroOption_END);
  TackOnIntOption(&cmd, Skip, MacroOption_SKIP);
  TackOnMovieFileOptions(&cmd, CreateMovieFile, FileName);
  return FlushRecorded(&cmd);
}
