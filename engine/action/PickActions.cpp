/*
 * Turns a PICK command line or a direct call into one pick operation on the installed services and
 * records it as a macro line while recording is on. The parser gathers the options in a
 * PickCommand_s, checks that the required ones came, and hands them to Action_Pick in the general
 * slots X, Y and Arg3 to Arg5. Action_Pick first makes sure of a picking mouse mode, then
 * dispatches through DoPick, and after success lets RecordPick write the line. What a slot means
 * depends on the operation, so the parser, DoPick and RecordPick must change together.
 */
#include "engine/action/PickActions.h"
#include "engine/base/ServiceCensus.h"

#include "engine/action/ActionParsing.h"
#include "engine/action/Actions.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/TextScan.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/PaperView.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroKeywords.h"

#include <algorithm>
#include <utility>

namespace {

Boolean_t PickNotAvailable() {
  ReportError("Action command not available yet.");
  return false;
}

// Fills the empty members so that DoPick can call a service without testing it; calling an empty
// std::function would throw.
PickServices_s PickWithStandIns(PickServices_s S) {
  if (!S.GetMouseMode)
    S.GetMouseMode = [] { return PickMouseMode_Select; };
  if (!S.ClearPickList)
    S.ClearPickList = [] {};
  if (!S.PickAtPoint)
    S.PickAtPoint = [](double, double, Boolean_t, Boolean_t) { return PickNotAvailable(); };
  if (!S.PickAddAllInRect)
    S.PickAddAllInRect = [](const PickSelectSpec_s &, Boolean_t) { return PickNotAvailable(); };
  if (!S.EditPickedObjects)
    S.EditPickedObjects = [](int32_t, int32_t, ArbParam_t, double) { return PickNotAvailable(); };
  // These five share one signature, so a loop over their addresses fills them in place.
  for (auto *f : {&S.CopyPickedObjects, &S.DeletePickedObjects, &S.PastePickedObjects,
                  &S.PushPickedObjects, &S.PopPickedObjects})
    if (!*f)
      *f = [] { return PickNotAvailable(); };
  if (!S.ShiftPickedObjects)
    S.ShiftPickedObjects = [](double, double, int32_t) { return PickNotAvailable(); };
  if (!S.MagnifyPickedObjects)
    S.MagnifyPickedObjects = [](double) { return PickNotAvailable(); };
  return S;
}

// The one set that the actions, the installer and the reset share, complete from its first use.
PickServices_s &Services() {
  static PickServices_s services = PickWithStandIns({});
  return services;
}

// Gives null when the lookup fails, whatever the lookup left in word.
const char *OperationWord(int32_t Value) {
  const char *word = nullptr;
  return EnumValueToString(Value, MacroOption_PickOperation, &word) ? word : nullptr;
}

// The mouse mode of picking. The mode change records its own line (PICK
// SETMOUSEMODE) before the action's, so it is not recorded here again.
void SelectPickMouseMode(int32_t Mode) {
  GetWorkAreaServices().SetMouseMode(Mode);
}

// The parser uses this list to recognise an edit with a braced sub-option, and the recorder to
// write one. A group added here also needs a case in FitsLayerGroup, or it takes SHOW and nothing
// else.
constexpr int32_t LayerGroups[] = {MacroOption_MESH,     MacroOption_CONTOUR, MacroOption_VECTOR,
                                   MacroOption_SCATTER,  MacroOption_SHADE,   MacroOption_BOUNDARY,
                                   MacroOption_LINES,    MacroOption_SYMBOLS, MacroOption_ERRORBARS,
                                   MacroOption_BARCHARTS};
// SHOWBORDER too: the Quick Edit palette records it ("none" in line mode).
constexpr int32_t EnumAttributes[] = {MacroOption_FONT,
                                      MacroOption_GEOMSHAPE,
                                      MacroOption_COLOR,
                                      MacroOption_FILLCOLOR,
                                      MacroOption_LINEPATTERN,
                                      MacroOption_ARROWHEADSTYLE,
                                      MacroOption_ARROWHEADATTACHMENT,
                                      MacroOption_ISTRANSPARENT,
                                      MacroOption_TEXTCOLOR,
                                      MacroOption_OBJECTALIGN,
                                      MacroOption_SHOWBORDER};
// The values of these travel in X as doubles, not in Arg5. TackOnEdit decides by the value type in
// MacroOptionTable, so an entry here must be a double there too, or the recorded line would take
// its value from Arg5.
constexpr int32_t RealAttributes[] = {
    MacroOption_PATTERNLENGTH,     MacroOption_LINETHICKNESS, MacroOption_ARROWHEADSIZE,
    MacroOption_ARROWHEADANGLE,    MacroOption_SIZE,          MacroOption_TEXTHEIGHTBYPERCENT,
    MacroOption_TEXTHEIGHTBYPOINTS};

// N is deduced from the array, so the lists can grow without a count to keep in step.
template <size_t N>
Boolean_t IsOneOf(int32_t Option, const int32_t (&List)[N]) {
  return std::find(List, List + N, Option) != List + N;
}

// The option that a layer group takes in PICK EDIT.
Boolean_t FitsLayerGroup(int32_t Group, int32_t Option) {
  // SHOW fits whichever group is given, so it is settled before the switch. FORM, by contrast,
  // passes for LINES and fails for MESH.
  if (Option == MacroOption_SHOW)
    return true;
  switch (Group) {
  case MacroOption_LINES:
    return Option == MacroOption_ISFILLED || Option == MacroOption_FORM;
  case MacroOption_SYMBOLS:
  case MacroOption_BARCHARTS:
    return Option == MacroOption_ISFILLED;
  case MacroOption_MESH:
    return Option == MacroOption_MESHTYPE;
  case MacroOption_CONTOUR:
    return Option == MacroOption_CONTOURTYPE;
  case MacroOption_VECTOR:
    return Option == MacroOption_VECTORTYPE;
  case MacroOption_SHADE:
    return Option == MacroOption_SHADETYPE;
  case MacroOption_ERRORBARS:
    return Option == MacroOption_BARTYPE;
  case MacroOption_BOUNDARY:
    return Option == MacroOption_SUBBOUNDARY;
  default:
    return false;
  }
}

// Unpacks the general slots for the service that Op selects and returns that service's result,
// which decides whether the action is recorded.
Boolean_t DoPick(int32_t Op, double X, double Y, ArbParam_t Arg3, ArbParam_t Arg4,
                 ArbParam_t Arg5) {
  PickServices_s &S = Services();
  switch (Op) {
  case Pick_Add:
    // FALSE only after a reported error (no picking in this run mode).
    return S.PickAtPoint(X, Y, Arg3 != 0, Arg4 != 0);
  case Pick_AddAll:
  case Pick_AddAllInRect:
    // Arg3 carries an address, and zero fails here before it is dereferenced. The second argument
    // is true for ADDALL, which has no rectangle, and false for ADDALLINRECT.
    return Arg3 &&
           S.PickAddAllInRect(*reinterpret_cast<const PickSelectSpec_s *>(Arg3), Op == Pick_AddAll);
  case Pick_Edit:
    // The real value comes last although it arrives in X; an enumerated value or a string address
    // arrives in Arg5.
    return S.EditPickedObjects(int32_t(Arg3), int32_t(Arg4), Arg5, X);
  case Pick_Cut:
    // The copy must come first: if it fails, the && skips the delete and the objects are not lost.
    return S.CopyPickedObjects() && S.DeletePickedObjects();
  case Pick_Copy:
    return S.CopyPickedObjects();
  case Pick_Clear:
    return S.DeletePickedObjects();
  case Pick_Paste:
    return S.PastePickedObjects();
  case Pick_Shift:
    return S.ShiftPickedObjects(X, Y, int32_t(Arg3));
  case Pick_Magnify:
    return S.MagnifyPickedObjects(X);
  case Pick_Push:
    return S.PushPickedObjects();
  case Pick_Pop:
    return S.PopPickedObjects();
  case Pick_SetMouseMode:
    // Checked before the work area is touched, so a wrong mode leaves the current one in place.
    if (Arg3 != PickMouseMode_Select && Arg3 != PickMouseMode_Adjust) {
      ReportError("Attempt to set invalid mouse mode for picking");
      return false;
    }
    SelectPickMouseMode(int32_t(Arg3));
    return true;
  case Pick_DeselectAll:
    // The parser accepts it, so a recorded DESELECTALL replays.
    S.ClearPickList();
    return true;
  default:
    ReportError("Invalid PICK option");
    return false;
  }
}

// A flag that is off is left out, because the parser starts the selection flags at false and reads
// the shorter line the same way.
void TackOnFlag(char **Cmd, Boolean_t Set, int32_t Option) {
  if (Set)
    TackOnIntOption(Cmd, 1, Option);
}

// Every selection the parser accepts is written, so the line replays.
void TackOnSelection(char **Cmd, Boolean_t InRect, const PickSelectSpec_s &S) {
  TackOnFlag(Cmd, S.SelectText, MacroOption_SELECTTEXT);
  TackOnFlag(Cmd, S.SelectGeoms, MacroOption_SELECTGEOMS);
  TackOnFlag(Cmd, S.SelectFrames, MacroOption_SELECTFRAMES);
  // One field serves both words. The frame mode picks the word to write, while the parser takes
  // either one into SelectZones.
  const Boolean_t xy = CurFrame && CurFrame->FrameMode == Frame_XY;
  TackOnFlag(Cmd, S.SelectZones, xy ? MacroOption_SELECTMAPS : MacroOption_SELECTZONES);
  TackOnFlag(Cmd, S.SelectStreamtraces, MacroOption_SELECTSTREAMTRACES);
  TackOnFlag(Cmd, S.SelectContourLabels, MacroOption_SELECTCONTOURLABELS);
  // ADDALL ends here, since the parser rejects the grid area, filter and corner options outside
  // ADDALLINRECT.
  if (!InRect)
    return;
  TackOnFlag(Cmd, S.SelectGridArea, MacroOption_SELECTGRIDAREA);
  // Reading a filter back also turns its use flag on, so an unused filter must not be written: a
  // ColorFilter of 0 with the flag off would return as an active filter on 0.
  if (S.UseColorFilter)
    TackOnIntOption(Cmd, S.ColorFilter, MacroOption_COLORFILTER);
  if (S.UseLinePatternFilter)
    TackOnIntOption(Cmd, S.LinePatternFilter, MacroOption_LINEPATTERNFILTER);
  if (S.UseFontFilter)
    TackOnIntOption(Cmd, S.FontFilter, MacroOption_FONTFILTER);
  if (S.UseGeomFilter)
    TackOnIntOption(Cmd, S.GeomFilter, MacroOption_GEOMFILTER);
  // The corners are written even when they are 0.0, because PickCommandComplete refuses
  // ADDALLINRECT unless all four are given.
  TackOnDoubleOption(Cmd, S.X1, MacroOption_X1);
  TackOnDoubleOption(Cmd, S.X2, MacroOption_X2);
  TackOnDoubleOption(Cmd, S.Y1, MacroOption_Y1);
  TackOnDoubleOption(Cmd, S.Y2, MacroOption_Y2);
}

// Writes an edit in one of four shapes: a layer group with its inner option, a character string, a
// real value from X, or an integer from Arg5.
void TackOnEdit(char **Cmd, double X, ArbParam_t Arg3, ArbParam_t Arg4, ArbParam_t Arg5) {
  const int32_t option = int32_t(Arg3);
  if (IsOneOf(option, LayerGroups)) {
    TackOnCommand(Cmd, option, 2, true);
    TackOnIntOption(Cmd, long(Arg5), int32_t(Arg4));
    TackOnGroupEnd(Cmd);
  } else if (option == MacroOption_ASCIICHAR) {
    // Here Arg5 holds the address of a null-terminated string, so it must still be valid when the
    // line is recorded.
    TackOnStyleString(Cmd, reinterpret_cast<const char *>(Arg5), option, true);
  } else if (MacroOptionTable[option].ValueType == MacroValueType_Double) {
    TackOnDoubleOption(Cmd, X, option);
  } else {
    TackOnIntOption(Cmd, long(Arg5), option);
  }
}

// Writes the options in the form ScanPickOption reads. Operations without options, such as CUT or
// PASTE, reach the default case and leave just the operation word.
Boolean_t RecordPick(int32_t Op, double X, double Y, ArbParam_t Arg3, ArbParam_t Arg4,
                     ArbParam_t Arg5) {
  char *cmd = nullptr;
  TackOnActionWithOperation(&cmd, MacroAction_PICK, Op);
  switch (Op) {
  case Pick_Add:
    TackOnDoubleOption(&cmd, X, MacroOption_X);
    TackOnDoubleOption(&cmd, Y, MacroOption_Y);
    if (Arg3)
      TackOnIntOption(&cmd, 1, MacroOption_COLLECTINGOBJECTS);
    if (Arg4)
      TackOnIntOption(&cmd, 1, MacroOption_DIGGINGFOROBJECTS);
    break;
  case Pick_AddAll:
  case Pick_AddAllInRect:
    TackOnSelection(&cmd, Op == Pick_AddAllInRect,
                    *reinterpret_cast<const PickSelectSpec_s *>(Arg3));
    break;
  case Pick_Edit:
    TackOnEdit(&cmd, X, Arg3, Arg4, Arg5);
    break;
  case Pick_Shift:
    TackOnDoubleOption(&cmd, X, MacroOption_X);
    TackOnDoubleOption(&cmd, Y, MacroOption_Y);
    // ALLDIRECTIONS is what ParsePickCommand assumes for SHIFT without POINTERSTYLE, so leaving it
    // out replays the same shift.
    if (Arg3 != PickPointer_AllDirections)
      TackOnIntOption(&cmd, long(Arg3), MacroOption_POINTERSTYLE);
    break;
  case Pick_Magnify:
    TackOnDoubleOption(&cmd, X, MacroOption_MAG);
    break;
  case Pick_SetMouseMode:
    TackOnIntOption(&cmd, long(Arg3), MacroOption_MOUSEMODE);
    break;
  default:
    break;
  }
  return FlushActionRecord(&cmd);
}

// ---- Parsing ------------------------------------------------------------------

struct PickCommand_s {
  // The state of one command while its options are read. The unset markers let PickCommandComplete
  // tell an option that was not given from one given as zero.
  int32_t Op = 0;
  double X = UnsetActionDouble, Y = UnsetActionDouble, Mag = UnsetActionDouble;
  ArbParam_t Arg3 = UnsetActionInteger, Arg4 = UnsetActionInteger, Arg5 = 0;
  PickSelectSpec_s Spec;
  // The corners in Spec start at 0.0, which is also a valid position, so separate flags note which
  // were given.
  Boolean_t HaveX1 = false, HaveY1 = false, HaveX2 = false, HaveY2 = false;
  Boolean_t HaveEdit = false;
  // One character and its terminator. Arg5 may point at this array, so the struct must not be
  // copied or go out of scope before the action is done.
  char AsciiChar[2] = {0, 0};
};

// An exact comparison is enough, as the marker is assigned and not computed.
Boolean_t Given(double V) {
  return V != UnsetActionDouble;
}

// Returns false so that a caller can report and fail in one statement.
Boolean_t ReportObjectType(int32_t Line, const char *CommandText) {
  ReportActionMessage("Invalid object type in $!PICK ADDALL or $!PICK ADDALLINRECT command.", Line,
                      CommandText);
  return false;
}

Boolean_t ReportLayerOption(int32_t Line, const char *CommandText) {
  ReportActionMessage("Layer Specific Pick Sub-Option is missing or invalid", Line, CommandText);
  return false;
}

// Works in two stages: the object types that both ADDALL and ADDALLINRECT accept, then the options
// that need the rectangle form.
Boolean_t ApplySelection(PickCommand_s &P, const ActionOption_s &O, int32_t Line,
                         const char *CommandText) {
  PickSelectSpec_s &S = P.Spec;
  const Boolean_t on = O.IValue != 0;
  const Boolean_t inRect = P.Op == Pick_AddAllInRect;
  switch (O.Option) {
  case MacroOption_SELECTTEXT:
    S.SelectText = on;
    return true;
  case MacroOption_SELECTGEOMS:
    S.SelectGeoms = on;
    return true;
  case MacroOption_SELECTFRAMES:
    S.SelectFrames = on;
    return true;
  case MacroOption_SELECTZONES:
  case MacroOption_SELECTMAPS:
    S.SelectZones = on;
    return true;
  case MacroOption_SELECTSTREAMTRACES:
    S.SelectStreamtraces = on;
    return true;
  case MacroOption_SELECTCONTOURLABELS:
    S.SelectContourLabels = on;
    return true;
  default:
    break;
  }
  if (!inRect)
    return ReportObjectType(Line, CommandText);
  switch (O.Option) {
  case MacroOption_SELECTGRIDAREA:
    // Recorded with ADDALLINRECT, so it is read back.
    S.SelectGridArea = on;
    return true;
  case MacroOption_X1:
    S.X1 = O.DValue;
    P.HaveX1 = true;
    return true;
  case MacroOption_Y1:
    S.Y1 = O.DValue;
    P.HaveY1 = true;
    return true;
  case MacroOption_X2:
    S.X2 = O.DValue;
    P.HaveX2 = true;
    return true;
  case MacroOption_Y2:
    S.Y2 = O.DValue;
    P.HaveY2 = true;
    return true;
  case MacroOption_GEOMFILTER:
    // Naming a filter is what switches it on, so 0 remains usable as a filter value.
    S.GeomFilter = int32_t(O.IValue);
    S.UseGeomFilter = true;
    return true;
  case MacroOption_LINEPATTERNFILTER:
    S.LinePatternFilter = int32_t(O.IValue);
    S.UseLinePatternFilter = true;
    return true;
  case MacroOption_FONTFILTER:
    S.FontFilter = int32_t(O.IValue);
    S.UseFontFilter = true;
    return true;
  case MacroOption_COLORFILTER:
    S.ColorFilter = int16_t(O.IValue);
    S.UseColorFilter = true;
    return true;
  default:
    return ReportObjectType(Line, CommandText);
  }
}

// EDIT with a layer group: one enumerated option inside, fitting the group,
// then "}" or the end.
Boolean_t ScanLayerEdit(PickCommand_s &P, int32_t Group, const char **Cursor, int32_t Line,
                        const char *CommandText) {
  if (SkipBlanks(Cursor) != '{') {
    ReportActionMessage("Expecting start of sub-command.", Line, CommandText);
    return false;
  }
  // Steps over the brace so that the option scanner starts at the word inside.
  ++*Cursor;
  // An empty group, such as LINES {}, is refused because there would be nothing to edit.
  if (AtActionCommandEnd(Cursor) || **Cursor == '}')
    return ReportLayerOption(Line, CommandText);
  ActionOption_s option;
  if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_PICK, option))
    return false;
  if (!FitsLayerGroup(Group, option.Option))
    return ReportLayerOption(Line, CommandText);
  // The closing brace may be missing at the end of the command, but other text in its place, such
  // as a second option, is an error.
  if (!AtActionCommandEnd(Cursor)) {
    if (**Cursor != '}')
      return ReportLayerOption(Line, CommandText);
    ++*Cursor;
  }
  // For LINES { FORM } with its value, Arg3 becomes LINES, Arg4 becomes FORM and Arg5 the value,
  // which is the layout TackOnEdit expects for a group.
  P.Arg3 = Group;
  P.Arg4 = option.Option;
  P.Arg5 = option.IValue;
  return true;
}

// Handles an edit without a layer group. The kind of attribute decides whether the value goes to
// Arg5 or X; Arg4 keeps its unset marker, as there is no inner option.
Boolean_t ApplyEdit(PickCommand_s &P, const ActionOption_s &O, int32_t Line,
                    const char *CommandText) {
  if (IsOneOf(O.Option, EnumAttributes)) {
    P.Arg5 = O.IValue;
  } else if (O.Option == MacroOption_ASCIICHAR) {
    // One character is kept; a longer text is cut.
    P.AsciiChar[0] = O.Text.empty() ? '\0' : O.Text[0];
    P.Arg5 = reinterpret_cast<ArbParam_t>(P.AsciiChar);
  } else if (IsOneOf(O.Option, RealAttributes)) {
    P.X = O.DValue;
  } else {
    ReportInvalidSubOption(MacroAction_PICK, Line, CommandText);
    return false;
  }
  P.Arg3 = O.Option;
  return true;
}

// One option of the command by its operation.
Boolean_t ScanPickOption(PickCommand_s &P, const char **Cursor, int32_t Line,
                         const char *CommandText) {
  if (P.Op == Pick_Edit) {
    // ParsePickCommand calls this once for each option, so a second call for EDIT means a second
    // sub-option. One action has room for just one.
    if (P.HaveEdit) {
      ReportActionMessage("Only allowed one sub-option per $!PICK EDIT command", Line, CommandText);
      return false;
    }
    P.HaveEdit = true;
    // The word is read ahead to see whether it names a layer group. If not, the cursor returns
    // here and the ordinary scanner reads the same word again with its value.
    const char *start = *Cursor;
    int32_t keyword = -1;
    MacroKeywordKind_e kind = InvalidCommandToken;
    if (!ScanCompressedForMacroCommand(Cursor, Line, CommandText, &keyword, &kind, false, true))
      return false;
    if (kind == SetValueCommandToken && IsOneOf(keyword, LayerGroups))
      return ScanLayerEdit(P, keyword, Cursor, Line, CommandText);
    *Cursor = start;
  }
  ActionOption_s option;
  if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_PICK, option))
    return false;
  const int32_t o = option.Option;
  // An option that belongs to the operation returns from its case; one that does not breaks out to
  // the shared error below.
  switch (P.Op) {
  case Pick_Add:
  case Pick_Shift:
    if (o == MacroOption_X)
      P.X = option.DValue;
    else if (o == MacroOption_Y)
      P.Y = option.DValue;
    else if (P.Op == Pick_Add && o == MacroOption_COLLECTINGOBJECTS)
      P.Arg3 = option.IValue;
    else if (P.Op == Pick_Add && o == MacroOption_DIGGINGFOROBJECTS)
      P.Arg4 = option.IValue;
    else if (P.Op == Pick_Shift && o == MacroOption_POINTERSTYLE)
      P.Arg3 = option.IValue;
    else
      break;
    return true;
  case Pick_AddAll:
  case Pick_AddAllInRect:
    return ApplySelection(P, option, Line, CommandText);
  case Pick_Edit:
    return ApplyEdit(P, option, Line, CommandText);
  case Pick_Magnify:
    if (o != MacroOption_MAG)
      break;
    // X carries the factor to the action, while Mag serves the check that MAG was given.
    P.X = option.DValue;
    P.Mag = option.DValue;
    return true;
  case Pick_SetMouseMode:
    if (o != MacroOption_MOUSEMODE)
      break;
    P.Arg3 = option.IValue;
    return true;
  default:
    break;
  }
  ReportInvalidSubOption(MacroAction_PICK, Line, CommandText);
  return false;
}

// Tests the required options after the whole line is read, so their order does not matter.
Boolean_t PickCommandComplete(const PickCommand_s &P) {
  const PickSelectSpec_s &S = P.Spec;
  switch (P.Op) {
  case Pick_Add:
  case Pick_Shift:
    return Given(P.X) && Given(P.Y);
  case Pick_AddAll:
  case Pick_AddAllInRect: {
    // At least one selection must be on, not merely named: ADDALL with SELECTTEXT set to false
    // alone still counts as incomplete.
    const Boolean_t any = S.SelectText || S.SelectGeoms || S.SelectFrames || S.SelectZones ||
                          S.SelectStreamtraces || S.SelectContourLabels || S.SelectGridArea;
    return any && (P.Op == Pick_AddAll || (P.HaveX1 && P.HaveY1 && P.HaveX2 && P.HaveY2));
  }
  case Pick_Edit:
    return P.HaveEdit;
  case Pick_Magnify:
    return Given(P.Mag);
  case Pick_SetMouseMode:
    return P.Arg3 != UnsetActionInteger;
  default:
    return false;
  }
}

// DESELECTALL belongs here too. An operation missing from both this list and PickCommandComplete
// would be refused for missing options.
Boolean_t TakesNoOptions(int32_t Op) {
  return Op == Pick_Cut || Op == Pick_Copy || Op == Pick_Clear || Op == Pick_Paste ||
         Op == Pick_Push || Op == Pick_Pop || Op == Pick_DeselectAll;
}

} // namespace

PickServices_s InstallPickServices(PickServices_s NewServices) {
  // The old set is moved out before the new one takes its place, so the caller can hand the result
  // back later to restore it.
  PickServices_s previous = std::move(Services());
  Services() = PickWithStandIns(std::move(NewServices));
  return previous;
}

Boolean_t Action_Pick(int32_t Op, double X, double Y, ArbParam_t Arg3, ArbParam_t Arg4,
                      ArbParam_t Arg5) {
  LogActionWithArg("Pick", OperationWord(Op));
  // SETMOUSEMODE is exempt because it sets the mode itself. For the others, modes 1 and 2 stay as
  // they are, and another mode is changed to Select before the pick runs.
  if (Op != Pick_SetMouseMode) {
    const int32_t mode = Services().GetMouseMode();
    if (mode != PickMouseMode_Select && mode != PickMouseMode_Adjust)
      SelectPickMouseMode(PickMouseMode_Select);
  }
  // A failed operation returns before the recorder, so the macro gets no line for it.
  if (!DoPick(Op, X, Y, Arg3, Arg4, Arg5))
    return false;
  if (!ActionRecording())
    return true;
  return RecordPick(Op, X, Y, Arg3, Arg4, Arg5);
}

Boolean_t ParsePickCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  PickCommand_s p;
  int32_t op = 0;
  if (!ScanMandatoryOperation(Cursor, Line, CommandText, MacroOption_PickOperation, &op))
    return false;
  p.Op = op;
  // These options may be left out, so they need real defaults; otherwise the unset marker would
  // reach the service as a value.
  if (op == Pick_Add)
    p.Arg3 = p.Arg4 = 0;
  else if (op == Pick_Shift)
    p.Arg3 = PickPointer_AllDirections;
  // Handled before the option loop, because PickCommandComplete answers false for these
  // operations.
  if (TakesNoOptions(op)) {
    if (!AtActionCommandEnd(Cursor)) {
      ReportActionMessage("This command does not take parameters", Line, CommandText);
      return false;
    }
    return Action_Pick(op, 0.0, 0.0, 0, 0, 0);
  }
  // Each pass takes one option and moves the cursor on; the first bad one ends the command before
  // anything is picked.
  while (!AtActionCommandEnd(Cursor))
    if (!ScanPickOption(p, Cursor, Line, CommandText))
      return false;
  if (!PickCommandComplete(p))
    return ReportActionMissingOptions("", MacroAction_PICK, Line, CommandText);
  // The address replaces the unset marker once the selection is complete. It points into the local
  // p, which lives until Action_Pick returns, so a service must not keep it.
  if (op == Pick_AddAll || op == Pick_AddAllInRect)
    p.Arg3 = reinterpret_cast<ArbParam_t>(&p.Spec);
  return Action_Pick(op, p.X, p.Y, p.Arg3, p.Arg4, p.Arg5);
}

// Drops the installed set without returning it; a caller that wants it back should use
// InstallPickServices instead.
void ResetPickActions() {
  Services() = PickWithStandIns({});
}

// Every member of PickServices_s, for the census of the start.
ZYN_SERVICE_TABLE(PickServices_s, Services(), PickWithStandIns({}), GetMouseMode, ClearPickList,
                  PickAtPoint, PickAddAllInRect, EditPickedObjects, CopyPickedObjects,
                  DeletePickedObjects, PastePickedObjects, ShiftPickedObjects, MagnifyPickedObjects,
                  PushPickedObjects, PopPickedObjects)
