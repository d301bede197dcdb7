// The action exports of streamtraces, picking, the work-area view, the
// colour map, the frame stack and contour levels and labels: each checks
// its arguments in the export frame and calls the one action that menus,
// dialogs and macro commands use. The frame pauses recording, so an add-on's
// call records nothing. The view, file and data actions are in
// ActionDataExports.cpp.
#include "engine/addon/ActionExports.h"

#include "engine/action/Actions.h"
#include "engine/action/ContourActions.h"
#include "engine/action/PickActions.h"
#include "engine/action/StreamtraceActions.h"
#include "engine/action/WorkAreaActions.h"
#include "engine/addon/AddOnFrame.h"
#include "engine/base/NumberText.h"
#include "engine/data/ValueLimits.h"
#include "engine/frame/FrameStack.h"
#include "engine/interact/PickList.h"
#include "engine/macro/CommandExecution.h"
#include "engine/settings/StyleCore.h"

#include <array>
#include <cstdio>
#include <vector>

namespace {

// Only StreamResult uses this text. The other exports go through the frame's BooleanResult, or
// carry their own wording where they run a macro command.
constexpr const char *BooleanResultText = "Invalid Boolean_t Result";

// The streamtrace operations (STREAMTRACE's operation words).
enum : int32_t {
  // These numbers are handed unchanged to Action_Streamtrace as its operation, so renumbering an
  // entry here changes what the action is asked to do.
  StreamAdd = 0,
  StreamDeleteAll = 1,
  StreamDeleteRange = 2,
  StreamSetTermLine = 3,
  StreamResetDelta = 4
};

// The work-area view operations (WORKSPACEVIEW's operation words).
enum : int32_t {
  // WorkViewAction passes these numbers straight on to Action_WorkspaceView. Only the zoom and
  // translate entries are sent together with named numbers.
  WorkViewFitSelectedFrames = 0,
  WorkViewFitAllFrames = 1,
  WorkViewFitPaper = 2,
  WorkViewMaximize = 3,
  WorkViewLastView = 4,
  WorkViewZoom = 5,
  WorkViewTranslate = 6
};

// The contour-level operations (CONTOURLEVELS' operation words).
enum : int32_t {
  // Passed as the first argument of Action_ContourLevel. The operation decides which of the
  // action's other arguments carry something: a value list, a count alone, a range or a single
  // level.
  LevelAdd = 0,
  LevelNew = 1,
  LevelDeleteRange = 2,
  LevelReset = 3,
  LevelDeleteNearest = 4
};

// A result check whose explanation lacks the usual full stop.
ZynBoolean_t StreamResult(const AddOnExportFrame &Frame, Boolean_t Result) {
  // Any non-zero Boolean_t becomes exactly 1 here, so the add-on receives 0 or 1 whatever the
  // action returned.
  const ZynBoolean_t value = Result ? 1 : 0;
  Frame.Ensure(ValidBoolean(value), "VALID_BOOLEAN(Result)", BooleanResultText);
  return value;
}

// Shared path of the streamtrace exports that pass neither a start position nor a point list.
// Start and End matter to StreamDeleteRange alone; the other callers leave them at 0.
ZynBoolean_t StreamAction(const char *Name, int32_t Op, int32_t Start = 0, int32_t End = 0) {
  AddOnExportFrame frame(Name);
  // The checks must stay inside this condition: the default Start of 0 would fail the first one
  // and so refuse a delete-all or a reset. For a range, 0 to 4 fails the first check, 3 to 2 fails
  // the second, and 3 to 3 passes both. The upper end is not compared with the number of
  // streamtraces here.
  if (Op == StreamDeleteRange) {
    frame.Require(1 <= Start, "1 <= Start", "Invalid Range");
    frame.Require(Start <= End, "Start <= End", "Invalid Range");
  }
  return StreamResult(frame, Action_Streamtrace(Op, 0, nullptr, Start, End, 0, nullptr));
}

// Serves the pick operations that need nothing but their code, so the position and the remaining
// arguments of Action_Pick are all zero.
ZynBoolean_t PickAction(const char *Name, int32_t Op) {
  AddOnExportFrame frame(Name);
  return frame.BooleanResult(Action_Pick(Op, 0, 0, 0, 0, 0));
}

// Numbers pairs each value with the argument name used when it is refused. The action takes four
// doubles for every operation, so the list may hold at most four entries: zoom gives four,
// translate two and the fit operations none.
ZynBoolean_t WorkViewAction(const char *Name, int32_t Op,
                            std::initializer_list<NamedNumber> Numbers = {}) {
  AddOnExportFrame frame(Name);
  RequireNumbers(frame, Numbers);
  const std::array<double, 4> v = NumberValues(Numbers);
  return frame.BooleanResult(Action_WorkspaceView(Op, v[0], v[1], v[2], v[3]));
}

// Shared by the frame exports that need no position. FrameNum has a meaning for push and pop only;
// the rest leave it at 0.
ZynBoolean_t FrameControlAction(const char *Name, int32_t Op, int32_t FrameNum = 0) {
  AddOnExportFrame frame(Name);
  // The limits follow the current stack at the time of the call: with FrameStackTop at 2 they are
  // 1 and 3. The test is confined to push and pop because the default 0 of the other operations
  // lies below the lower limit.
  if (Op == FrameControl_Push || Op == FrameControl_Pop)
    frame.RequireRange(FrameNum, "FrameNum", 1, FrameStackTop + 1,
                       "Invalid frame number argument.");
  return frame.BooleanResult(Action_FrameControl(Op, FrameNum, nullptr, 0, 0));
}

// The checks every contour export starts with.
void RequireContourFrame(const AddOnExportFrame &Frame) {
  // This has to come before the data set check, which reads through CurFrame. A lacking frame is
  // treated as a broken invariant of the engine, a lacking data set as an unmet requirement of the
  // call.
  Frame.Invariant(CurFrame != nullptr, "VALID_REF(CurFrame)", "Invalid current frame.");
  Frame.Require(CurFrame->DataSet != nullptr, "VALID_REF(CurFrame->DataSet)", "Invalid data set.");
}

// ... and ends with, after the export's own checks.
void RequireContourVar(const AddOnExportFrame &Frame) {
  // Var is stored one lower than the number VarIsValid takes, hence the + 1: a stored 0 is asked
  // about as variable 1, and a stored -1 as 0. RequireContourFrame must have run first, since this
  // reads through CurFrame without testing it.
  Frame.Require(VarIsValid(CurFrame->GlobalContour.Var + 1),
                "VarIsValid(CurFrame->GlobalContour.Var)", "Invalid contour variable.");
}

// Used by the contour-level exports that take the flag. ZynUtilContourLevelReset has no such
// argument and passes false to the action itself.
void RequireShowTrace(const AddOnExportFrame &Frame, ZynBoolean_t ShowTrace) {
  Frame.Require(ValidBoolean(ShowTrace), "VALID_BOOLEAN(ShowTrace)", "Invalid ShowTrace argument");
}

// Adding levels and replacing them with new ones need the same arguments and checks, so the two
// exports differ only in Name and Op.
ZynBoolean_t ContourLevelsFromValues(const char *Name, int32_t Op, int32_t NumEntries,
                                     const double *RawData, ZynBoolean_t ShowTrace) {
  AddOnExportFrame frame(Name);
  RequireContourFrame(frame);
  // The count and the pointer are checked before RequireNumbers, which goes through NumEntries
  // values starting at RawData.
  frame.Require(NumEntries > 0, "(NumEntries > 0)", "Invalid NumEntries argument");
  frame.Require(RawData != nullptr, "VALID_REF(RawData)", "Invalid RawData argument");
  frame.RequireNumbers(RawData, NumEntries, "RawData", &AnyValueLimits);
  RequireShowTrace(frame, ShowTrace);
  RequireContourVar(frame);
  // The two zeros stand where the delete operations put their range or level; here the levels
  // travel as NumEntries and RawData.
  return frame.BooleanResult(Action_ContourLevel(Op, 0, 0, NumEntries, RawData, ShowTrace));
}

// The kinds ZynUtilPickAddAll accepts. The text of its check spells out the same six, so a change
// here has to be made there as well, and in the flags that export fills in.
bool IsAddAllKind(int32_t Kind) {
  return Kind == PickObject_Text || Kind == PickObject_Geom || Kind == PickObject_Frame ||
         Kind == PickObject_Zone || Kind == PickObject_XYMapping ||
         Kind == PickObject_StreamtracePosition;
}

// Selecting inside a rectangle accepts two kinds more, axes and contour labels. Each kind let
// through here also needs a case in PickAddAllInRectCommand, or its command is built without a
// selection word.
bool IsAddAllInRectKind(int32_t Kind) {
  return IsAddAllKind(Kind) || Kind == PickObject_Axis || Kind == PickObject_ContourLabel;
}

// Accepts eleven values: 3 and the ten from 7 to 16. That matches the eleven styles named in the
// check text of ZynUtilPickShift; 4 to 6 and 17 are refused.
bool IsShiftPointerStyle(int32_t Style) {
  return Style == 3 || (7 <= Style && Style <= 16);
}

} // namespace

// Builds the text only; checking the arguments and running the command are left to the caller. The
// pieces are the command word, the four corners, one selection word and the filter, each followed
// by a space so that the next can be appended directly. For a text object the part after the
// corners reads "SELECTTEXT = TRUE ".
std::string PickAddAllInRectCommand(double X1, double Y1, double X2, double Y2, int32_t ObjectType,
                                    const char *Filter) {
  // The corners in the text that reads back as the very values given.
  std::string command = "$!PICK ADDALLINRECT X1=" + RoundTripNumberText(X1) +
                        " Y1=" + RoundTripNumberText(Y1) + " X2=" + RoundTripNumberText(X2) +
                        " Y2=" + RoundTripNumberText(Y2) + " ";
  // Zones and XY maps have a selection word each here, unlike the single flag they share in
  // ZynUtilPickAddAll.
  switch (ObjectType) {
  case PickObject_Frame:
    command += "SELECTFRAMES = TRUE ";
    break;
  // The macro language's word for axes is SELECTGRIDAREA, so the word cannot be derived from the
  // name of the kind.
  case PickObject_Axis:
    command += "SELECTGRIDAREA = TRUE ";
    break;
  case PickObject_Geom:
    command += "SELECTGEOMS = TRUE ";
    break;
  case PickObject_Text:
    command += "SELECTTEXT = TRUE ";
    break;
  case PickObject_ContourLabel:
    command += "SELECTCONTOURLABELS = TRUE ";
    break;
  case PickObject_StreamtracePosition:
    command += "SELECTSTREAMTRACES = TRUE ";
    break;
  case PickObject_Zone:
    command += "SELECTZONES = TRUE ";
    break;
  case PickObject_XYMapping:
    command += "SELECTMAPS = TRUE ";
    break;
  // Another kind adds no selection word and raises no error. ZynUtilPickAddAllInRect refuses such
  // kinds beforehand, but a direct caller of this function has to do so itself.
  default:
    break;
  }
  // Filter is appended exactly as given, so it must already be written as macro options. The test
  // is needed because appending a null pointer to a std::string is undefined.
  if (Filter)
    command += Filter;
  return command;
}

// Streamtraces.

ZynBoolean_t ZynUtilStreamtraceAdd(int32_t NumRakePoints, int32_t StreamType, int32_t Direction,
                                   double StartXPos, double StartYPos, double StartZPos,
                                   double AltStartXPos, double AltStartYPos, double AltStartZPos) {
  AddOnExportFrame frame("ZynUtilStreamtraceAdd");
  frame.Require(NumRakePoints >= 1, "(NumRakePoints >= 1)", "Invalid NumRakePoints argument");
  // Both enumerations arrive as plain integers and are checked by their number range: 0 to 5 for
  // the type, 0 to 2 for the direction. A new enumerator needs the upper limit raised here.
  frame.Require(0 <= StreamType && StreamType <= 5, "VALID_ENUM(StreamType, Streamtrace_e)",
                "Invalid StreamType argument");
  frame.Require(0 <= Direction && Direction <= 2, "VALID_ENUM(Direction, StreamDir_e)",
                "Invalid Direction argument");
  // All six coordinates are checked whatever the StreamType, so the add-on must pass acceptable
  // numbers for the alternate position too.
  RequireNumbers(frame, {{StartXPos, "StartXPos"},
                         {StartYPos, "StartYPos"},
                         {StartZPos, "StartZPos"},
                         {AltStartXPos, "AltStartXPos"},
                         {AltStartYPos, "AltStartYPos"},
                         {AltStartZPos, "AltStartZPos"}});
  // The position is a local whose address goes to the action, so it is valid only until this
  // export returns.
  StreamtracePosition start;
  start.Type = StreamType;
  start.Direction = Direction;
  start.X = StartXPos;
  start.Y = StartYPos;
  start.Z = StartZPos;
  start.X2 = AltStartXPos;
  start.Y2 = AltStartYPos;
  start.Z2 = AltStartZPos;
  // A non-zero fourth argument draws the new streamtraces at once.
  return StreamResult(frame,
                      Action_Streamtrace(StreamAdd, NumRakePoints, &start, 0, 0, 1, nullptr));
}

ZynBoolean_t ZynUtilStreamtraceDeleteAll(void) {
  return StreamAction("ZynUtilStreamtraceDeleteAll", StreamDeleteAll);
}

// The range is checked in StreamAction, under this export's name.
ZynBoolean_t ZynUtilStreamtraceDeleteRange(int32_t Start, int32_t End) {
  return StreamAction("ZynUtilStreamtraceDeleteRange", StreamDeleteRange, Start, End);
}

// The add-on gives the line as two parallel arrays, while the action takes one array of
// alternating X and Y. Both inputs must hold NumPoints values and are only read.
ZynBoolean_t ZynUtilStreamtraceSetTermLine(int32_t NumPoints, const double *XTermLinePts,
                                           const double *YTermLinePts) {
  AddOnExportFrame frame("ZynUtilStreamtraceSetTermLine");
  // The count and both pointers are checked first, because the number checks and the copy below
  // read NumPoints values from each array.
  frame.Require(NumPoints >= 1, "NumPoints >= 1", "Invalid argument (NumPoints)");
  frame.Require(XTermLinePts != nullptr, "VALID_REF(XTermLinePts)",
                "Invalid pointer argument (XTermLinePts)");
  frame.Require(YTermLinePts != nullptr, "VALID_REF(YTermLinePts)",
                "Invalid pointer argument (YTermLinePts)");
  frame.RequireNumbers(XTermLinePts, NumPoints, "XTermLinePts", &AnyValueLimits);
  frame.RequireNumbers(YTermLinePts, NumPoints, "YTermLinePts", &AnyValueLimits);
  // The count is widened to size_t before doubling: 1073741824 points would give 2147483648, one
  // more than an int32_t can hold.
  std::vector<double> pairs(2 * size_t(NumPoints));
  // X values go to the even places and Y values to the odd ones: X of 1, 2 with Y of 5, 6 becomes
  // 1, 5, 2, 6.
  for (int32_t i = 0; i < NumPoints; i++) {
    pairs[2 * size_t(i)] = XTermLinePts[i];
    pairs[2 * size_t(i) + 1] = YTermLinePts[i];
  }
  // NumPoints still counts points, so the action is given half the length of the pairs array.
  return StreamResult(
      frame, Action_Streamtrace(StreamSetTermLine, NumPoints, nullptr, 0, 0, 0, pairs.data()));
}

ZynBoolean_t ZynUtilStreamtraceResetDelta(void) {
  return StreamAction("ZynUtilStreamtraceResetDelta", StreamResetDelta);
}

// Picking.

ZynBoolean_t ZynUtilPickAtPosition(double X, double Y, ZynBoolean_t CollectingObjects,
                                   ZynBoolean_t DiggingForObjects) {
  AddOnExportFrame frame("ZynUtilPickAtPosition");
  RequireNumbers(frame, {{X, "X"}, {Y, "Y"}});
  frame.Require(ValidBoolean(CollectingObjects), "VALID_BOOLEAN(CollectingObjects)",
                "Invalid CollectingObjects argument");
  frame.Require(ValidBoolean(DiggingForObjects), "VALID_BOOLEAN(DiggingForObjects)",
                "Invalid DiggingForObjects argument");
  // Both flags may be 0, which asks for a plain pick; only setting both is refused. The flags are
  // known to be valid Booleans by this point.
  frame.Require(!(CollectingObjects && DiggingForObjects),
                "!(CollectingObjects && DiggingForObjects)",
                "Only one of CollectingObjects or DiggingForObjects can be TRUE");
  return frame.BooleanResult(Action_Pick(Pick_Add, X, Y, CollectingObjects, DiggingForObjects, 0));
}

ZynBoolean_t ZynUtilPickDeselectAll(void) {
  AddOnExportFrame frame("ZynUtilPickDeselectAll");
  // Unlike its neighbours this clears the list directly instead of going through Action_Pick, so
  // there is no result to check and the export returns 1.
  ClearPickList(true, true);
  return 1;
}

ZynBoolean_t ZynUtilPickAddAll(int32_t ObjectType) {
  AddOnExportFrame frame("ZynUtilPickAddAll");
  frame.Require(IsAddAllKind(ObjectType),
                "((ObjectType == PickObject_Text) || (ObjectType == PickObject_Geom) || "
                "(ObjectType == PickObject_Frame) || (ObjectType == PickObject_Zone) || "
                "(ObjectType == PickObject_XYMapping) || (ObjectType == "
                "PickObject_StreamtracePosition))",
                "Invalid object type argument");
  // Each accepted kind turns on exactly one of the five flags set below.
  PickSelectSpec_s spec;
  spec.SelectText = ObjectType == PickObject_Text;
  spec.SelectGeoms = ObjectType == PickObject_Geom;
  spec.SelectFrames = ObjectType == PickObject_Frame;
  spec.SelectStreamtraces = ObjectType == PickObject_StreamtracePosition;
  // Zones and XY maps share one flag: which of them is meant follows from
  // the frame's mode.
  spec.SelectZones = ObjectType == PickObject_Zone || ObjectType == PickObject_XYMapping;
  // The address of spec travels in the argument that carries a flag, a pointer style or a mouse
  // mode for other pick operations, which is why it is cast to ArbParam_t. The object must stay
  // alive until the action returns.
  return frame.BooleanResult(
      Action_Pick(Pick_AddAll, 0, 0, reinterpret_cast<ArbParam_t>(&spec), 0, 0));
}

// This export works by running a macro command instead of calling Action_Pick. The corners are not
// required to be in order: X1 greater than X2 goes into the command as given.
ZynBoolean_t ZynUtilPickAddAllInRect(double X1, double Y1, double X2, double Y2, int32_t ObjectType,
                                     const char *Filter) {
  AddOnExportFrame frame("ZynUtilPickAddAllInRect");
  RequireNumbers(frame, {{X1, "X1"}, {Y1, "Y1"}, {X2, "X2"}, {Y2, "Y2"}});
  frame.Require(IsAddAllInRectKind(ObjectType),
                "((ObjectType == PickObject_Text) || (ObjectType == PickObject_Geom) || "
                "(ObjectType == PickObject_Frame) || (ObjectType == PickObject_Zone) || "
                "(ObjectType == PickObject_XYMapping) || (ObjectType == PickObject_Axis) || "
                "(ObjectType == PickObject_ContourLabel) || (ObjectType == "
                "PickObject_StreamtracePosition))",
                "Invalid object type argument");
  // Filter is NULL or the add-on's text: both are allowed.
  const std::string command = PickAddAllInRectCommand(X1, Y1, X2, Y2, ObjectType, Filter);
  // The outcome of the macro command is folded to 0 or 1, so a command that fails is reported to
  // the add-on as 0.
  const ZynBoolean_t result = ExecuteMacroCommandString(command.c_str()) ? 1 : 0;
  frame.Ensure(ValidBoolean(result), "VALID_BOOLEAN(Result)", "Invalid boolean result");
  return result;
}

// The add-on supplies the part after "$!PICK EDIT " and the macro interpreter judges it. An empty
// text passes the check here and leaves the command without options.
ZynBoolean_t ZynUtilPickEdit(const char *action) {
  AddOnExportFrame frame("ZynUtilPickEdit");
  // Must precede the concatenation below, since building a std::string from a null pointer is
  // undefined.
  frame.Require(action != nullptr, "VALID_REF(action)", "Invalid pointer argument");
  const std::string command = std::string("$!PICK EDIT ") + action;
  const ZynBoolean_t result = ExecuteMacroCommandString(command.c_str()) ? 1 : 0;
  frame.Ensure(ValidBoolean(result), "VALID_BOOLEAN(Result)", "Invalid boolean result");
  return result;
}

ZynBoolean_t ZynUtilPickCut(void) {
  return PickAction("ZynUtilPickCut", Pick_Cut);
}

ZynBoolean_t ZynUtilPickCopy(void) {
  return PickAction("ZynUtilPickCopy", Pick_Copy);
}

ZynBoolean_t ZynUtilPickClear(void) {
  return PickAction("ZynUtilPickClear", Pick_Clear);
}

ZynBoolean_t ZynUtilPickPaste(void) {
  return PickAction("ZynUtilPickPaste", Pick_Paste);
}

ZynBoolean_t ZynUtilPickShift(double X, double Y, int32_t PointerStyle) {
  AddOnExportFrame frame("ZynUtilPickShift");
  RequireNumbers(frame, {{X, "X"}, {Y, "Y"}});
  // The test works on numbers while its text lists the enumerator names, so the two have to be
  // kept in step by hand.
  frame.Require(IsShiftPointerStyle(PointerStyle),
                "PointerStyle == PointerStyle_AllDirections || PointerStyle == "
                "PointerStyle_UpperLeftBracket || PointerStyle == PointerStyle_UpperRightBracket "
                "|| PointerStyle == PointerStyle_LeftBracket || PointerStyle == "
                "PointerStyle_RightBracket || PointerStyle == PointerStyle_LowerLeftBracket || "
                "PointerStyle == PointerStyle_LowerRightBracket || PointerStyle == "
                "PointerStyle_TopBracket || PointerStyle == PointerStyle_BottomBracket || "
                "PointerStyle == PointerStyle_UpDown || PointerStyle == PointerStyle_LeftRight",
                "Invalid pointer style argument.");
  return frame.BooleanResult(Action_Pick(Pick_Shift, X, Y, PointerStyle, 0, 0));
}

ZynBoolean_t ZynUtilPickMagnify(double MagFactor) {
  AddOnExportFrame frame("ZynUtilPickMagnify");
  frame.RequireNumber(MagFactor, "MagFactor", &AnyValueLimits);
  // The factor takes the place of the X position; this operation has no position of its own.
  return frame.BooleanResult(Action_Pick(Pick_Magnify, MagFactor, 0, 0, 0, 0));
}

ZynBoolean_t ZynUtilPickPush(void) {
  return PickAction("ZynUtilPickPush", Pick_Push);
}

ZynBoolean_t ZynUtilPickPop(void) {
  return PickAction("ZynUtilPickPop", Pick_Pop);
}

ZynBoolean_t ZynUtilPickSetMouseMode(int32_t MouseMode) {
  AddOnExportFrame frame("ZynUtilPickSetMouseMode");
  frame.Require(MouseMode == PickMouseMode_Select || MouseMode == PickMouseMode_Adjust,
                "m == Mouse_Select || m == Mouse_Adjust", "Invalid mouse mode argument");
  // The mode travels in the first argument after the position, where ZynUtilPickShift puts its
  // pointer style.
  return frame.BooleanResult(Action_Pick(Pick_SetMouseMode, 0, 0, MouseMode, 0, 0));
}

// The work-area view.

ZynBoolean_t ZynUtilWorkViewFitSelectFrames(void) {
  return WorkViewAction("ZynUtilWorkViewFitSelectFrames", WorkViewFitSelectedFrames);
}

ZynBoolean_t ZynUtilWorkViewFitAllFrames(void) {
  return WorkViewAction("ZynUtilWorkViewFitAllFrames", WorkViewFitAllFrames);
}

ZynBoolean_t ZynUtilWorkViewFitPaper(void) {
  return WorkViewAction("ZynUtilWorkViewFitPaper", WorkViewFitPaper);
}

ZynBoolean_t ZynUtilWorkViewMaximize(void) {
  return WorkViewAction("ZynUtilWorkViewMaximize", WorkViewMaximize);
}

ZynBoolean_t ZynUtilWorkViewLastView(void) {
  return WorkViewAction("ZynUtilWorkViewLastView", WorkViewLastView);
}

// The list keeps the order X1, Y1, X2, Y2, in which WorkViewAction hands the values to the action.
ZynBoolean_t ZynUtilWorkViewZoom(double X1, double Y1, double X2, double Y2) {
  return WorkViewAction("ZynUtilWorkViewZoom", WorkViewZoom,
                        {{X1, "X1"}, {Y1, "Y1"}, {X2, "X2"}, {Y2, "Y2"}});
}

ZynBoolean_t ZynUtilWorkViewTranslate(double X, double Y) {
  return WorkViewAction("ZynUtilWorkViewTranslate", WorkViewTranslate, {{X, "X"}, {Y, "Y"}});
}

// The colour map.

ZynBoolean_t ZynUtilColorMapRedistControlPts(void) {
  AddOnExportFrame frame("ZynUtilColorMapRedistControlPts");
  // The second argument names a colour map and matters to the copy operation; redistributing and
  // resetting pass 0.
  return frame.BooleanResult(Action_ColorMapControl(ColorMapControl_Redistribute, 0));
}

ZynBoolean_t ZynUtilColorMapCopyStandard(int32_t ColorMap) {
  AddOnExportFrame frame("ZynUtilColorMapCopyStandard");
  // The range test relies on the enumerators from ColorMap_SmRainbow to ColorMap_GrayScale being
  // consecutive, with only the large rainbow and modern maps between them. The two-colour map is
  // tested separately. A map inserted into that run would be accepted although the text does not
  // name it.
  frame.Require((ColorMap >= ColorMap_SmRainbow && ColorMap <= ColorMap_GrayScale) ||
                    ColorMap == ColorMap_TwoColor,
                "ColorMap == ColorMap_SmRainbow || ColorMap == ColorMap_LgRainbow || ColorMap "
                "== ColorMap_Modern || ColorMap == ColorMap_GrayScale || ColorMap == "
                "ColorMap_TwoColor",
                "Invalid color map argument.");
  return frame.BooleanResult(Action_ColorMapControl(ColorMapControl_CopyStandard, ColorMap));
}

ZynBoolean_t ZynUtilColorMapResetToFactory(void) {
  AddOnExportFrame frame("ZynUtilColorMapResetToFactory");
  return frame.BooleanResult(Action_ColorMapControl(ColorMapControl_ResetToFactory, 0));
}

// The frame stack.

ZynBoolean_t ZynUtilFramePushTop(void) {
  return FrameControlAction("ZynUtilFramePushTop", FrameControl_PushTop);
}

ZynBoolean_t ZynUtilFramePush(int32_t FrameNum) {
  return FrameControlAction("ZynUtilFramePush", FrameControl_Push, FrameNum);
}

ZynBoolean_t ZynUtilFramePop(int32_t FrameNum) {
  return FrameControlAction("ZynUtilFramePop", FrameControl_Pop, FrameNum);
}

// Calls the action itself because FrameControlAction has no way to pass a position. The frame
// number is 0, as the frame is chosen by X and Y.
ZynBoolean_t ZynUtilFramePopAtPosition(double X, double Y) {
  AddOnExportFrame frame("ZynUtilFramePopAtPosition");
  RequireNumbers(frame, {{X, "X"}, {Y, "Y"}});
  return frame.BooleanResult(Action_FrameControl(FrameControl_PopAtPosition, 0, nullptr, X, Y));
}

ZynBoolean_t ZynUtilFrameDeleteTop(void) {
  return FrameControlAction("ZynUtilFrameDeleteTop", FrameControl_DeleteTop);
}

ZynBoolean_t ZynUtilFrameFitAllToPaper(void) {
  return FrameControlAction("ZynUtilFrameFitAllToPaper", FrameControl_FitAllToPaper);
}

// Contour levels and labels.

ZynBoolean_t ZynUtilContourLevelAdd(int32_t NumEntries, const double *RawData,
                                    ZynBoolean_t ShowTrace) {
  return ContourLevelsFromValues("ZynUtilContourLevelAdd", LevelAdd, NumEntries, RawData,
                                 ShowTrace);
}

ZynBoolean_t ZynUtilContourLevelNew(int32_t NumEntries, const double *RawData,
                                    ZynBoolean_t ShowTrace) {
  return ContourLevelsFromValues("ZynUtilContourLevelNew", LevelNew, NumEntries, RawData,
                                 ShowTrace);
}

ZynBoolean_t ZynUtilContourLevelDeleteRange(double RangeMin, double RangeMax,
                                            ZynBoolean_t ShowTrace) {
  AddOnExportFrame frame("ZynUtilContourLevelDeleteRange");
  RequireContourFrame(frame);
  RequireNumbers(frame, {{RangeMin, "RangeMin"}, {RangeMax, "RangeMax"}});
  // Equal ends are allowed, so 2.5 to 2.5 is a valid range.
  frame.Require(RangeMin <= RangeMax, "(RangeMin <= RangeMax)",
                "Invalid RangeMin,RangeMax arguments");
  RequireShowTrace(frame, ShowTrace);
  RequireContourVar(frame);
  // The range fills the two doubles; no value list is sent, hence the count of 0 and the null
  // pointer.
  return frame.BooleanResult(
      Action_ContourLevel(LevelDeleteRange, RangeMin, RangeMax, 0, nullptr, ShowTrace));
}

// NumEntries is a wanted number of levels here, not the length of an array: no values accompany it
// and the action gets a null pointer.
ZynBoolean_t ZynUtilContourLevelReset(int32_t NumEntries) {
  AddOnExportFrame frame("ZynUtilContourLevelReset");
  RequireContourFrame(frame);
  frame.Require(NumEntries > 0, "(NumEntries > 0)", "Invalid NumEntries argument");
  RequireContourVar(frame);
  return frame.BooleanResult(Action_ContourLevel(LevelReset, 0, 0, NumEntries, nullptr, false));
}

ZynBoolean_t ZynUtilContourLevelDelNearest(double Level, ZynBoolean_t ShowTrace) {
  AddOnExportFrame frame("ZynUtilContourLevelDelNearest");
  RequireContourFrame(frame);
  frame.RequireNumber(Level, "Level", &AnyValueLimits);
  RequireShowTrace(frame, ShowTrace);
  RequireContourVar(frame);
  // The level goes in the first double, where the range deletion puts RangeMin; the second is left
  // at 0.
  return frame.BooleanResult(
      Action_ContourLevel(LevelDeleteNearest, Level, 0, 0, nullptr, ShowTrace));
}

// Follows the same order as the level exports: frame and data set, then the arguments, then the
// contour variable.
ZynBoolean_t ZynUtilContourLabelAdd(double X, double Y, double Z, ZynBoolean_t IsAligned) {
  AddOnExportFrame frame("ZynUtilContourLabelAdd");
  RequireContourFrame(frame);
  RequireNumbers(frame, {{X, "X"}, {Y, "Y"}, {Z, "Z"}});
  frame.Require(ValidBoolean(IsAligned), "VALID_BOOLEAN(IsAligned)", "Invalid boolean argument");
  RequireContourVar(frame);
  return frame.BooleanResult(Action_ContourLabel(ContourLabel_Add, X, Y, Z, IsAligned));
}

ZynBoolean_t ZynUtilContourLabelDeleteAll(void) {
  AddOnExportFrame frame("ZynUtilContourLabelDeleteAll");
  RequireContourFrame(frame);
  // Even deleting labels requires a valid contour variable, so the call is refused when the
  // current frame has none.
  RequireContourVar(frame);
  return frame.BooleanResult(Action_ContourLabel(ContourLabel_DeleteAll, 0, 0, 0, false));
}
