/*
 * Carries out the commands that act on the paper view, new frames, the style base, buffered
 * drawing, dialogs and data set sharing, and parses their macro text. A parser scans the options,
 * fills in defaults, refuses incomplete commands and calls the matching action. The action does
 * its work through the frame layer or a services interface and, for the commands that are
 * recorded, then writes an equivalent command to the macro record. Recording comes last, so an
 * action that fails leaves no command behind. The shared state is global: the frame stack, the
 * current frame, StyleBase and the recording state.
 */
#include "engine/action/WorkAreaActions.h"

#include "engine/action/ActionParsing.h"
#include "engine/action/ActionServices.h"
#include "engine/action/Actions.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/InputSpec.h"
#include "engine/base/TextScan.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/StyleCommandHooks.h"
#include "engine/templates/FrameTemplates.h"

#include <string>

namespace {

constexpr int32_t MouseMode_CreateFrame = 13;

// Yields null when Option has no word for Value, and the log call then receives that null.
const char *OperationWord(int32_t Value, int32_t Option) {
  const char *word = nullptr;
  return EnumValueToString(Value, Option, &word) ? word : nullptr;
}

// Records a command whose one argument is an operation word. Recording being off counts as
// success, so callers can return this result as their own.
Boolean_t RecordOperation(int32_t Action, int32_t Op) {
  if (!ActionRecording())
    return true;
  char *cmd = nullptr;
  TackOnActionWithOperation(&cmd, Action, Op);
  return FlushActionRecord(&cmd);
}

} // namespace

Boolean_t Action_WorkspaceView(int32_t Op, double X1, double Y1, double X2, double Y2) {
  LogActionWithArg("WorkspaceView", OperationWord(Op, MacroOption_WorkspaceViewOperation));
  // The rectangle is filled for every operation. Coming from the parser, values the operation does
  // not use may still hold UnsetActionDouble.
  const Rect_s rect = {X1, Y1, X2, Y2};
  if (!WorkViewCommand(Op, rect))
    return false;
  if (!ActionRecording())
    return true;
  char *cmd = nullptr;
  TackOnActionWithOperation(&cmd, MacroAction_WORKSPACEVIEW, Op);
  // Only ZOOM and TRANSLATE carry numbers in the record; the other operations are written as the
  // word alone. TRANSLATE is written with X and Y, which the parser reads back into the same
  // variables as X1 and Y1.
  if (Op == WorkView_Zoom) {
    TackOnDoubleOption(&cmd, X1, MacroOption_X1);
    TackOnDoubleOption(&cmd, Y1, MacroOption_Y1);
    TackOnDoubleOption(&cmd, X2, MacroOption_X2);
    TackOnDoubleOption(&cmd, Y2, MacroOption_Y2);
  } else if (Op == WorkView_Translate) {
    TackOnDoubleOption(&cmd, X1, MacroOption_X);
    TackOnDoubleOption(&cmd, Y1, MacroOption_Y);
  }
  return FlushActionRecord(&cmd);
}

// InPos is read only with UseRect, so it may be null without it.
Boolean_t Action_CreateFrame(Boolean_t UseRect, const double InPos[2], double Width,
                             double Height) {
  LogAction("CreateFrame");
  // A frame's place is stored as every stored value is: -0 and a tiny
  // magnitude as 0 (the macro command and the add-on export both come here).
  const double Pos[2] = {UseRect ? KeptStoredValue(InPos[0]) : 0.0,
                         UseRect ? KeptStoredValue(InPos[1]) : 0.0};
  Width = KeptStoredValue(Width);
  Height = KeptStoredValue(Height);
  GetWorkAreaServices().SetMouseMode(MouseMode_CreateFrame);
  GetActionServices().ClearPickList();
  Rect_s rect;
  // Y grows downward on the paper, so the lower edge goes in Y1 and the upper edge in Y2. Pos (1,
  // 0.25) with Width 9 and Height 8 gives {1, 8.25, 10, 0.25}.
  if (UseRect)
    rect = {Pos[0], Pos[1] + Height, Pos[0] + Width, Pos[1]};
  if (!CreateNewFrame(UseRect ? &rect : nullptr, true))
    return false;
  // Frames made while a layout is being opened are not recorded one by one.
  if (!ActionRecording() || OpeningLayout)
    return true;
  char *cmd = nullptr;
  TackOnCommand(&cmd, MacroAction_CREATENEWFRAME, 1, false);
  if (UseRect) {
    TackOnCommand(&cmd, MacroOption_XYPOS, 2, true);
    TackOnDoubleOption(&cmd, Pos[0], MacroOption_X);
    TackOnDoubleOption(&cmd, Pos[1], MacroOption_Y);
    // Closes the XYPOS group; WIDTH and HEIGHT belong outside it.
    TackOnGroupEnd(&cmd);
    TackOnDoubleOption(&cmd, Width, MacroOption_WIDTH);
    TackOnDoubleOption(&cmd, Height, MacroOption_HEIGHT);
  }
  return FlushActionRecord(&cmd);
}

Boolean_t Action_SetStyleBase(int32_t Base) {
  LogAction("SetStyleBase");
  // Any value other than FACTORY is stored as CONFIG, so no third value can get into StyleBase
  // here.
  StyleBase = Base == StyleBase_Factory ? StyleBase_Factory : StyleBase_Config;
  return true;
}

Boolean_t Action_DoubleBuffer(int32_t Op) {
  switch (Op) {
  case DoubleBuffer_On:
    GetActionServices().BeginBufferedDrawing();
    break;
  case DoubleBuffer_Off:
    RefreshWorkArea();
    break;
  case DoubleBuffer_Swap:
    GetWorkAreaServices().ShowBackBuffer(nullptr);
    break;
  default:
    return true;
  }
  // Indexed by Op, so the order must follow the numeric values of the operations. The default case
  // above has already returned for any other value.
  const char *words[] = {"DoubleBuffer ON", "DoubleBuffer OFF", "DoubleBuffer SWAP"};
  LogAction(words[Op]);
  return true;
}

Boolean_t Action_LaunchDialog(int32_t Dialog) {
  if (!GetActionServices().LaunchDialog(Dialog))
    return false;
  return RecordOperation(MacroAction_LAUNCHDIALOG, Dialog);
}

Boolean_t Action_DropDialog(int32_t Dialog) {
  if (!GetActionServices().DropDialog(Dialog))
    return false;
  return RecordOperation(MacroAction_DROPDIALOG, Dialog);
}

Boolean_t Action_AttachDataSet(int32_t FrameNumber) {
  LogAction("AttachDataSet");
  int32_t source = FrameNumber;
  // FrameStack counts from 0 and FrameStackTop is the index of the top frame, while source counts
  // from 1. With three frames FrameStackTop is 2, so the search looks at index 1, then 0; a data
  // set at index 1 gives source 2.
  if (source == 0)
    for (int32_t position = FrameStackTop - 1; position >= 0 && source == 0; position--)
      if (FrameStack[position]->DataSet)
        source = position + 1;
  // Also catches a search that found nothing, which leaves source at 0.
  if (source < 1 || source > FrameStackTop + 1) {
    ReportError("No frame with a data set to attach.");
    return false;
  }
  if (!GetStyleCommandHooks().AttachDataSetToFrame(source - 1))
    return false;
  if (!ActionRecording())
    return true;
  // The comparison is true when the source is a frame other than the top one.
  return RecordAttachDataSet(MacroRecordFile, source < FrameStackTop + 1, source, false);
}

// ---- Parsers -------------------------------------------------------------------------

Boolean_t ParseWorkspaceViewCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  int32_t op = 0;
  if (!ScanMandatoryOperation(Cursor, Line, CommandText, MacroOption_WorkspaceViewOperation, &op))
    return false;
  // All values start at a marker, so the checks after the loop can tell an option left out from
  // one given as 0.
  double x1 = UnsetActionDouble, y1 = UnsetActionDouble, x2 = UnsetActionDouble,
         y2 = UnsetActionDouble, width = UnsetActionDouble, height = UnsetActionDouble;
  while (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_WORKSPACEVIEW, option))
      return false;
    switch (option.Option) {
    case MacroOption_X1:
    case MacroOption_X:
      x1 = option.DValue;
      break;
    case MacroOption_Y1:
    case MacroOption_Y:
      y1 = option.DValue;
      break;
    case MacroOption_X2:
      x2 = option.DValue;
      break;
    case MacroOption_Y2:
      y2 = option.DValue;
      break;
    case MacroOption_WIDTH:
      width = option.DValue;
      break;
    case MacroOption_HEIGHT:
      height = option.DValue;
      break;
    default:
      ReportActionInvalidOption(MacroAction_WORKSPACEVIEW, option.Option, Line, CommandText);
      return false;
    }
  }
  const auto given = [](double V) { return V != UnsetActionDouble; };
  // WIDTH and HEIGHT are applied once the whole command is read, so they may come before X1 and
  // Y1, and they replace X2 and Y2. X1=2 with WIDTH=3 gives x2 = 5.
  if (op == WorkView_Zoom) {
    if (given(width) && given(x1))
      x2 = x1 + width;
    if (given(height) && given(y1))
      y2 = y1 + height;
    if (!(given(x1) && given(y1) && given(x2) && given(y2))) {
      ReportActionMessage("WORKSPACEVIEW ZOOM must contain X1=,Y1=,X2=, and Y2= statements", Line,
                          CommandText);
      return false;
    }
  } else if (op == WorkView_Translate && !(given(x1) && given(y1))) {
    ReportActionMessage("WORKSPACEVIEW TRANSLATE command must contain X= and Y= statements", Line,
                        CommandText);
    return false;
  }
  return Action_WorkspaceView(op, x1, y1, x2, y2);
}

Boolean_t ParseCreateNewFrameCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  // A bare command leaves the placement to the frame layer. A single option is enough to switch to
  // an explicit rectangle, with the other values taken from the base below.
  if (AtActionCommandEnd(Cursor))
    return Action_CreateFrame(false, nullptr, 0.0, 0.0);
  const Frame_s *frameTemplate = GetCurrentFrameTemplate();
  const Rect_s base =
      frameTemplate ? frameTemplate->FrameLayout.Position : Rect_s{1.0, 8.25, 10.0, 0.25};
  // The upper left corner is X1 and Y2. The fallback rectangle gives corner (1.0, 0.25), width 9.0
  // and height 8.0; WIDTH=4 alone changes only the width.
  double pos[2] = {base.X1, base.Y2};
  double width = base.X2 - base.X1, height = base.Y1 - base.Y2;
  const auto take = [&](const ActionOption_s &option) {
    if (option.Option == MacroOption_X)
      pos[0] = option.DValue;
    else if (option.Option == MacroOption_Y)
      pos[1] = option.DValue;
    else if (option.Option == MacroOption_WIDTH)
      width = option.DValue;
    else if (option.Option == MacroOption_HEIGHT)
      height = option.DValue;
    else
      return false;
    return true;
  };
  if (!ScanOptionsWithGroup(Cursor, Line, CommandText, MacroAction_CREATENEWFRAME,
                            MacroOption_XYPOS, take))
    return false;
  return Action_CreateFrame(true, pos, width, height);
}

Boolean_t ParseOperationOnlyCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                    int32_t Action) {
  // Everything that is not SETSTYLEBASE or DOUBLEBUFFER is read as a dialog word, and below
  // everything but LAUNCHDIALOG ends in Action_DropDialog. Callers must therefore pass only the
  // four commands.
  const int32_t option = Action == MacroAction_SETSTYLEBASE   ? MacroOption_STYLEBASE
                         : Action == MacroAction_DOUBLEBUFFER ? MacroOption_DoubleBufferOperation
                                                              : MacroOption_DIALOGOP;
  int32_t op = 0;
  if (!ScanMandatoryOperation(Cursor, Line, CommandText, option, &op))
    return false;
  switch (Action) {
  case MacroAction_SETSTYLEBASE:
    return Action_SetStyleBase(op);
  case MacroAction_DOUBLEBUFFER:
    return Action_DoubleBuffer(op);
  case MacroAction_LAUNCHDIALOG:
    return Action_LaunchDialog(op);
  default:
    return Action_DropDialog(op);
  }
}

Boolean_t ParseAttachDataSetCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                    int32_t FrameBase) {
  // A frame that already has a data set keeps it: the command succeeds with its options unread.
  if (CurFrame && CurFrame->DataSet)
    return true;
  if (AtActionCommandEnd(Cursor))
    return Action_AttachDataSet(0);
  ActionOption_s option;
  // The tests run in this order so that option.Option is looked at only after a successful scan.
  if (**Cursor != '@' ||
      !ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_ATTACHDATASET, option) ||
      option.Option != MacroOption_FRAME) {
    ReportInvalidSubOption(MacroAction_ATTACHDATASET, Line, CommandText);
    return false;
  }
  // Turns the number in the file into a position on the whole stack: FRAME=1 with FrameBase 2
  // means frame 3.
  const int32_t frame = int32_t(option.IValue) + FrameBase;
  if (frame < 1 || frame > FrameStackTop + 1) {
    ReportActionMessage("Invalid frame number", Line, CommandText);
    return false;
  }
  return Action_AttachDataSet(frame);
}
