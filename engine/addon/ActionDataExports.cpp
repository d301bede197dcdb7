// The action exports of the frame's view, drawing, frames, zones and data
// sets, layout, stylesheet and colour-map files, export and print, 3D
// resets, XY maps and data values. Like those of ActionExports.cpp each
// checks its arguments in the export frame and calls one action.
#include "engine/addon/ActionExports.h"

#include "engine/action/Actions.h"
#include "engine/action/ContourActions.h"
#include "engine/action/CurveInfoActions.h"
#include "engine/action/DataOperationActions.h"
#include "engine/action/DataSetActions.h"
#include "engine/action/LayoutActions.h"
#include "engine/action/OutputActions.h"
#include "engine/action/Stylesheets.h"
#include "engine/action/ThreeDActions.h"
#include "engine/action/WorkAreaActions.h"
#include "engine/action/ZoneActions.h"
#include "engine/addon/AddOnFrame.h"
#include "engine/addon/ObjectUtilExports.h"
#include "engine/base/HeapString.h"
#include "engine/base/RefRegistry.h"
#include "engine/data/DataSet.h"
#include "engine/data/ValueLimits.h"
#include "engine/frame/FrameStack.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/DataOptionLimits.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// DATATYPE's values: 1 to 7, and FieldDataType_Invalid ("let the engine choose").

bool IsNewDataType(int32_t Type) {
  // Zero, negative numbers and numbers above 7 fail the range part and pass only if equal to
  // FieldDataType_Invalid. The last test stands outside the alternatives, so
  // FieldDataType_Reserved is refused even if its number satisfies one of them. The three zone
  // creators and ZynUtilDataAlter share this rule, and their assertion texts spell it out, so a
  // change here needs a change there.
  return ((1 <= Type && Type <= 7) || Type == FieldDataType_Invalid) &&
         Type != FieldDataType_Reserved;
}

// Zero and negative values pass, because range arguments may use them: a Max of 0 means the last
// index. The lower bound of -MAXINDEX also leaves room for EngineRange to subtract one without
// leaving int32_t.
bool InIndexLimits(int32_t Value) {
  return -MAXINDEX <= Value && Value <= MAXINDEX;
}

// A 1-based Min, Max and Skip as the engine's 0-based range: Max 0 becomes
// -1, the last index.
IndexRange_t EngineRange(int32_t Min, int32_t Max, int32_t Skip) {
  // For example, Min 1, Max 10, Skip 2 becomes {0, 9, 1}, and Min 1, Max 0, Skip 1 becomes {0, -1,
  // 0}. All three numbers are lowered by one, the skip included, so pass the add-on's numbers here
  // exactly once. No check is made here; callers run RequireRangeLimits first.
  return {Min - 1, Max - 1, Skip - 1};
}

// Tests just the size of the three numbers, not whether they fit a zone or whether Min is below
// Max. One call covers one index direction, so exports with I, J and K ranges call it three times,
// and the letter tells the add-on which of them failed.
void RequireRangeLimits(const AddOnExportFrame &Frame, int32_t Min, int32_t Max, int32_t Skip,
                        char Letter) {
  char assertion[200];
  // The letter is put in six places, so the text reads as if written for IMin, JMin or KMin. The
  // result is 127 characters long, well inside the 200 of the buffer; a longer text would be cut
  // by snprintf rather than overrun it.
  std::snprintf(assertion, sizeof assertion,
                "(-MAXINDEX <= %cMin && %cMin <= MAXINDEX) && (-MAXINDEX <= %cMax && %cMax <= "
                "MAXINDEX) && (-MAXINDEX <= %cSkip && %cSkip <= MAXINDEX)",
                Letter, Letter, Letter, Letter, Letter, Letter);
  char explanation[40];
  std::snprintf(explanation, sizeof explanation, "Invalid %c range argument.", Letter);
  // One Require covers all three values, so a bad Skip and a bad Min give the same message. The
  // two texts are built before this test on each call, including calls that pass.
  Frame.Require(InIndexLimits(Min) && InIndexLimits(Max) && InIndexLimits(Skip), assertion,
                explanation);
}

// Refuses both a null and an empty name. The assertion text names the parameter FName, so it suits
// exports whose parameter has that name; ZynUtilWriteDataSet calls its parameter WriteFileName and
// therefore writes out its own check.
void RequireFileName(const AddOnExportFrame &Frame, const char *FName) {
  Frame.Require(NonEmpty(FName), "VALID_REF(FName) && strlen(FName) != 0",
                "Invalid file name argument.");
}

// The file and the five include choices that reading and writing a
// stylesheet share, checked in parameter order, as the flags they set.
StyleIncludeFlags StylesheetFlags(const AddOnExportFrame &Frame, const char *FName,
                                  ZynBoolean_t IncludePlotStyle, ZynBoolean_t IncludeText,
                                  ZynBoolean_t IncludeGeom, ZynBoolean_t IncludeStreamPositions,
                                  ZynBoolean_t IncludeContourLevels) {
  // The file name comes first because it is the first parameter of both stylesheet exports. With
  // several bad arguments the earliest one is reported, so keep this order in step with the
  // parameter list.
  RequireFileName(Frame, FName);
  RequireBoolean(Frame, IncludePlotStyle, "VALID_BOOLEAN(IncludePlotStyle)");
  RequireBoolean(Frame, IncludeText, "VALID_BOOLEAN(IncludeText)");
  RequireBoolean(Frame, IncludeGeom, "VALID_BOOLEAN(IncludeGeom)");
  RequireBoolean(Frame, IncludeStreamPositions, "VALID_BOOLEAN(IncludeStreamPositions)");
  RequireBoolean(Frame, IncludeContourLevels, "VALID_BOOLEAN(IncludeContourLevels)");
  // Five entries are filled in here. The caller must add those of its own direction: reading sets
  // the merge and the frame size and position entries, writing sets the factory defaults and
  // compress entries. Entries that a caller leaves out stay as StyleIncludeFlags builds them.
  StyleIncludeFlags flags;
  flags.Flags[StyleInclude_PlotStyle] = IncludePlotStyle;
  flags.Flags[StyleInclude_Text] = IncludeText;
  flags.Flags[StyleInclude_Geom] = IncludeGeom;
  flags.Flags[StyleInclude_StreamPositions] = IncludeStreamPositions;
  flags.Flags[StyleInclude_ContourLevels] = IncludeContourLevels;
  return flags;
}

// Serves the view exports that need no check beyond their numbers being valid. Name is the
// export's own name, so the frame is opened for the export and not for this helper.
// ZynUtilViewAxisFit and ZynUtilViewScale have extra rules and call Action_View themselves.
ZynBoolean_t ViewAction(const char *Name, int32_t Op,
                        std::initializer_list<NamedNumber> Numbers = {}) {
  AddOnExportFrame frame(Name);
  RequireNumbers(frame, Numbers);
  // Numbers are taken by position, so the order in the caller's list is the order in which
  // Action_View gets them. The array has four places, which is why a list may hold at most four
  // numbers, as ZynUtilViewZoom's does.
  const std::array<double, 4> v = NumberValues(Numbers);
  // The 'X' and 0 fill the axis letter and axis number, which carry a caller's choice only for
  // ViewOp_AxisFit.
  return frame.BooleanResult(Action_View(Op, 'X', 0, v[0], v[1], v[2], v[3]));
}

// Reset is called after both checks have passed, so an action given here may count on a current
// frame in 3D mode. The three 3D reset exports differ just in the name and function they hand
// over.
ZynBoolean_t ThreeDReset(const char *Name, Boolean_t (*Reset)()) {
  AddOnExportFrame frame(Name);
  // This has to come before the mode check, which reads CurFrame without a null test of its own
  // and so counts on a failed Invariant not returning.
  frame.Invariant(CurFrame != nullptr, "VALID_REF(CurFrame)", "Invalid current frame.");
  frame.Require(CurFrame->FrameMode == Frame_ThreeD, "CurFrame->FrameMode == Frame_ThreeD",
                "The current frame must be in 3D");
  return frame.BooleanResult(Reset());
}

// Both shift exports come through here and differ in the action that Shift points to. A set must
// be given, whereas ZynUtilXYMapDelete also accepts null. The set is passed as const, so the shift
// cannot change it through this pointer.
ZynBoolean_t ShiftXYMaps(const char *Name, const Set_s *MapsToShift,
                         Boolean_t (*Shift)(const Set_s *)) {
  AddOnExportFrame frame(Name);
  frame.Require(SetValid(MapsToShift), "VALID_REF(MapsToShift)", "Invalid map set argument.");
  return frame.BooleanResult(Shift(MapsToShift));
}

} // namespace

// The view of the current frame.

ZynBoolean_t ZynUtilViewFit(void) {
  return ViewAction("ZynUtilViewFit", ViewOp_Fit);
}

ZynBoolean_t ZynUtilViewDataFit(void) {
  return ViewAction("ZynUtilViewDataFit", ViewOp_DataFit);
}

ZynBoolean_t ZynUtilViewAxisFit(char Axis, int32_t AxisNum) {
  AddOnExportFrame frame("ZynUtilViewAxisFit");
  frame.Require(Axis == 'X' || Axis == 'Y' || Axis == 'Z',
                "(Axis == 'X') || (Axis == 'Y') || (Axis == 'Z')", "Invalid Axis argument");
  const int16_t axisNum = int16_t(AxisNum);
  // With no current frame this is false, so the rule for the other modes applies and the axis
  // number must be 1. The null test also keeps the mode from being read through a null pointer.
  const bool isXY = CurFrame && CurFrame->FrameMode == Frame_XY;
  frame.Require(isXY ? (1 <= axisNum && axisNum <= MaxXAxes) : axisNum == 1,
                "(((CurFrame->FrameMode == Frame_XY) && (AxisNum <= MaxXAxes) && (AxisNum >= 1)) "
                "|| ((CurFrame->FrameMode != Frame_XY) && (AxisNum == 1)))",
                "invalid AxisNum argument");
  // The four trailing numbers are unused places for this operation, since the axis letter and
  // number say all that is needed.
  return frame.BooleanResult(Action_View(ViewOp_AxisFit, Axis, axisNum, 0, 0, 0, 0));
}

ZynBoolean_t ZynUtilViewScale(double Scale) {
  AddOnExportFrame frame("ZynUtilViewScale");
  // Zero and negative scales are refused, and so is a value that is not a number, because it fails
  // the comparison. The check that follows then applies the general limits for values, which this
  // one does not cover at the upper end.
  frame.Require(Scale > 0.0, "Scale > 0.0", "Invalid Scale argument");
  frame.RequireNumber(Scale, "Scale", &AnyValueLimits);
  return frame.BooleanResult(Action_View(ViewOp_SetMagnification, 'X', 0, Scale, 0, 0, 0));
}

ZynBoolean_t ZynUtilViewCenter(void) {
  return ViewAction("ZynUtilViewCenter", ViewOp_Center);
}

ZynBoolean_t ZynUtilViewTranslate(double X, double Y) {
  // The list order matters: X goes into the first number of Action_View and Y into the second. The
  // names beside the values are the parameter names used when a number is refused.
  return ViewAction("ZynUtilViewTranslate", ViewOp_Translate, {{X, "X"}, {Y, "Y"}});
}

ZynBoolean_t ZynUtilViewZoom(double X1, double Y1, double X2, double Y2) {
  // Two opposite corners are passed as given. Nothing here requires X1 to be below X2 or Y1 below
  // Y2, so the order of the corners is left to Action_View.
  return ViewAction("ZynUtilViewZoom", ViewOp_Zoom,
                    {{X1, "X1"}, {Y1, "Y1"}, {X2, "X2"}, {Y2, "Y2"}});
}

ZynBoolean_t ZynUtilViewLast(void) {
  return ViewAction("ZynUtilViewLast", ViewOp_Last);
}

ZynBoolean_t ZynUtilViewCopy(void) {
  return ViewAction("ZynUtilViewCopy", ViewOp_Copy);
}

ZynBoolean_t ZynUtilViewPaste(void) {
  return ViewAction("ZynUtilViewPaste", ViewOp_Paste);
}

ZynBoolean_t ZynUtilViewPush(void) {
  return ViewAction("ZynUtilViewPush", ViewOp_Push);
}

// Drawing, quitting and the style base.

ZynBoolean_t ZynUtilRedraw(ZynBoolean_t DoFullDrawing) {
  AddOnExportFrame frame("ZynUtilRedraw");
  RequireBoolean(frame, DoFullDrawing, "VALID_BOOLEAN(DoFullDrawing)");
  return frame.BooleanResult(Action_ReDraw(DoFullDrawing));
}

ZynBoolean_t ZynUtilRedrawAll(ZynBoolean_t DoFullDrawing) {
  AddOnExportFrame frame("ZynUtilRedrawAll");
  RequireBoolean(frame, DoFullDrawing, "VALID_BOOLEAN(DoFullDrawing)");
  return frame.BooleanResult(Action_RedrawAll(DoFullDrawing));
}

ZynBoolean_t ZynUtilDrawGraphics(ZynBoolean_t DoDrawing) {
  AddOnExportFrame frame("ZynUtilDrawGraphics");
  RequireBoolean(frame, DoDrawing, "VALID_BOOLEAN(DoDrawing)");
  return frame.BooleanResult(Action_DrawGraphics(DoDrawing));
}

ZynBoolean_t ZynUtilDoubleBuffer(int32_t DoubleBufferAction) {
  AddOnExportFrame frame("ZynUtilDoubleBuffer");
  // The argument is a plain integer, so its range is tested before it goes to the action: 0, 1 and
  // 2 pass, while -1 and 3 are refused. A new action value needs this upper bound raised.
  frame.Require(0 <= DoubleBufferAction && DoubleBufferAction <= 2,
                "VALID_ENUM(DoubleBufferAction,DoubleBufferAction_e)",
                "Invalid double buffer action argument.");
  return frame.BooleanResult(Action_DoubleBuffer(DoubleBufferAction));
}

ZynBoolean_t ZynUtilQuit(void) {
  AddOnExportFrame frame("ZynUtilQuit");
  return frame.BooleanResult(Action_Quit());
}

ZynBoolean_t ZynUtilStyleSetBase(int32_t StyleBase) {
  AddOnExportFrame frame("ZynUtilStyleSetBase");
  frame.Require(StyleBase == 0 || StyleBase == 1, "VALID_ENUM(StyleBase, StyleBase_e)",
                "Invalid style base argument.");
  return frame.BooleanResult(Action_SetStyleBase(StyleBase));
}

// Frames.

ZynBoolean_t ZynUtilFrameCreateNew(ZynBoolean_t UseSuppliedFrameSize, double XPos, double YPos,
                                   double Width, double Height) {
  AddOnExportFrame frame("ZynUtilFrameCreateNew");
  RequireBoolean(frame, UseSuppliedFrameSize, "VALID_BOOLEAN(UseSuppliedFrameSize)");
  // Smaller sizes are raised to this minimum rather than refused: a Width of 0.1 or -3 becomes
  // 0.25, while 5 stays 5. Width and Height are raised separately.
  constexpr double MinFrameSize = 0.25;
  // Without the supplied size the numbers are not used.
  if (UseSuppliedFrameSize) {
    // The position is checked before the sizes are adjusted and has no minimum, so negative
    // positions are not raised.
    RequireNumbers(frame, {{XPos, "XPos"}, {YPos, "YPos"}});
    // Written so that a size that is not a number is raised too.
    if (!(Width >= MinFrameSize))
      Width = MinFrameSize;
    if (!(Height >= MinFrameSize))
      Height = MinFrameSize;
    // This check sees the raised sizes, so a negative or missing number has already become 0.25.
    // Infinity passes the comparisons above unchanged and is still there to be judged here.
    RequireNumbers(frame, {{Width, "Width"}, {Height, "Height"}});
  }
  // The position is passed on even when UseSuppliedFrameSize is false, and then neither it nor the
  // sizes have been checked. The flag goes along in the same call to say whether they count.
  const double position[2] = {XPos, YPos};
  return frame.BooleanResult(Action_CreateFrame(UseSuppliedFrameSize, position, Width, Height));
}

ZynBoolean_t ZynUtilFramePopByName(const char *Name) {
  AddOnExportFrame frame("ZynUtilFramePopByName");
  // Null is refused but an empty name is let through, so finding no such frame is for the action
  // to report. The numeric arguments of Action_FrameControl are 0 because the name picks the
  // frame.
  frame.Require(Name != nullptr, "VALID_REF(Name)", "Invalid frame name.");
  return frame.BooleanResult(Action_FrameControl(FrameControl_PopByName, 0, Name, 0, 0));
}

ZynBoolean_t ZynUtilFramePushByName(const char *Name) {
  AddOnExportFrame frame("ZynUtilFramePushByName");
  frame.Require(Name != nullptr, "VALID_REF(Name)", "Invalid frame name.");
  return frame.BooleanResult(Action_FrameControl(FrameControl_PushByName, 0, Name, 0, 0));
}

int32_t ZynUtilFrameGetBackgroundColor(void) {
  AddOnExportFrame frame("ZynUtilFrameGetBackgroundColor");
  // With no current frame the answer is 0 rather than a failed check. The colour number is
  // returned directly, since BooleanResult is for exports that answer true or false.
  return CurFrame ? CurFrame->FrameLayout.BackgroundColor : 0;
}

ZynBoolean_t ZynUtilFrameGetName(char **Name) {
  AddOnExportFrame frame("ZynUtilFrameGetName");
  frame.Require(Name != nullptr, "VALID_REF(Name)", "Invalid frame name refrence.");
  *Name = nullptr;
  // A missing frame and a frame without a name both give an empty string, so neither counts as a
  // failure. The add-on then gets a duplicate, not a pointer into the frame, and renaming or
  // deleting the frame does not change the text it holds.
  const char *name = CurFrame && CurFrame->Name ? CurFrame->Name : "";
  *Name = HandOutString(DupString(name));
  // Success is read from the pointer itself. It was set to null before the copy was made, so when
  // no string can be handed out the add-on finds null and a false result together.
  const bool result = *Name != nullptr;
  // Both halves state one rule for the add-on: true comes with a string, false comes with null.
  // Since result is worked out from *Name just above, a later edit that sets one without the other
  // is what this would catch.
  frame.Ensure((result && *Name) || (!result && !*Name),
               "(Result == TRUE && VALID_REF(*Name)) || (Result == FALSE && *Name == NULL)",
               "Invalid boolean or frame name result.");
  return result ? 1 : 0;
}

// Zones and data sets.

ZynBoolean_t ZynUtilZoneDelete(Set_pa ZoneList) {
  AddOnExportFrame frame("ZynUtilZoneDelete");
  // SetValid comes first so that IsEmpty is not asked about a set that failed the test. An empty
  // set is refused rather than treated as nothing to do.
  frame.Require(SetValid(ZoneList) && !IsEmpty(ZoneList),
                "VALID_REF(ZoneList) && !IsEmpty(ZoneList)", "Invalid zone set argument.");
  return frame.BooleanResult(Action_DeleteZones(ZoneList));
}

// Checks the arguments nearly one by one in parameter order, gathers them into a ReadDataSetArgs_s
// and makes one call to ReadDataSetUsingReader. A new argument needs a check at its place in the
// order and a field filled in below.
ZynBoolean_t ZynUtilReadDataSet(int32_t ReadDataOption, ZynBoolean_t ResetStyle,
                                StringList_pa FileNamesOrInstructions, const char *DataSetReader,
                                int32_t InitialFrameMode, ZynBoolean_t IncludeText,
                                ZynBoolean_t IncludeGeom, ZynBoolean_t IncludeCustomLabels,
                                ZynBoolean_t IncludeData, ZynBoolean_t CollapseZonesAndVars,
                                Set_pa ZonesToRead, int32_t VarLoadMode, Set_pa VarPositionList,
                                StringList_pa VarNameList, int32_t ISkip, int32_t JSkip,
                                int32_t KSkip) {
  AddOnExportFrame frame("ZynUtilReadDataSet");
  frame.Require(0 <= ReadDataOption && ReadDataOption <= 2,
                "VALID_ENUM(ReadDataOption,ReadDataOption_e)",
                "Invalid read data option argument.");
  RequireBoolean(frame, ResetStyle, "VALID_BOOLEAN(ResetStyle)");
  frame.Require(IsLiveStringList(FileNamesOrInstructions),
                "StringListValid(FileNamesOrInstructions)", "Invalid string list argument.");
  frame.Require(DataSetReader != nullptr, "VALID_REF(DataSetReader)",
                "Invalid data set reader argument.");
  frame.Require(0 <= InitialFrameMode && InitialFrameMode <= 4,
                "VALID_ENUM(InitialFrameMode,FrameMode_e)", "Invalid initial frame mode argument.");
  RequireBoolean(frame, IncludeText, "VALID_BOOLEAN(IncludeText)");
  RequireBoolean(frame, IncludeGeom, "VALID_BOOLEAN(IncludeGeom)");
  RequireBoolean(frame, IncludeCustomLabels, "VALID_BOOLEAN(IncludeCustomLabels)");
  RequireBoolean(frame, IncludeData, "VALID_BOOLEAN(IncludeData)");
  RequireBoolean(frame, CollapseZonesAndVars, "VALID_BOOLEAN(CollapseZonesAndVars)");
  // Null is a permitted value for the zone set, the variable position set and the variable name
  // list, and it is passed on as null. When one of them is given it must be valid.
  frame.Require(!ZonesToRead || SetValid(ZonesToRead),
                "ZonesToRead == NULL || VALID_REF(ZonesToRead)", "Invalid zone name(s) argument.");
  frame.Require(VarLoadMode == VarLoadMode_ByName || VarLoadMode == VarLoadMode_ByPosition,
                "VALID_ENUM(VarLoadMode,VarLoadMode_e)", "Invalid variable load mode argument.");
  // True only when there is existing data to append to. An append into a frame with no data set,
  // or with no current frame, counts as a first read, and then either load mode is accepted.
  const bool appendsToData =
      ReadDataOption == ReadDataOption_AppendData && CurFrame && CurFrame->DataSet;
  // The first part also protects the second: CurFrame->DataSet is read only when appendsToData has
  // shown both pointers to be non-null. For example, appending by position to a data set that was
  // loaded by name is refused.
  frame.Require(!appendsToData || VarLoadMode == CurFrame->DataSet->LoadInfo.VarLoadMode,
                "IMPLICATION(ReadDataOption == ReadDataOption_AppendData, "
                "VarLoadMode==CurFrame->DataSet->LoadInfo.VarLoadMode)",
                "Variable load mode of the appended data set must be the same as the original.");
  frame.Require(!VarPositionList || SetValid(VarPositionList),
                "VarPositionList == NULL || VALID_REF(VarPositionList)",
                "Invalid variable position list argument.");
  frame.Require(!VarNameList || IsLiveStringList(VarNameList),
                "VarNameList == NULL || StringListValid(VarNameList)",
                "Invalid variable name(s) argument.");
  // Skips start at 1, which takes every point, and 0 is refused. They are passed on as given,
  // without the lowering by one that EngineRange does for ZynUtilZoneCopy and ZynUtilDataAlter.
  frame.Require(ISkip >= 1 && ISkip <= MAXINDEX, "(ISkip >= 1) && (ISkip <= MAXINDEX)",
                "Invalid I-skip argument.");
  frame.Require(JSkip >= 1 && JSkip <= MAXINDEX, "(JSkip >= 1) && (JSkip <= MAXINDEX)",
                "Invalid J-skip argument.");
  frame.Require(KSkip >= 1 && KSkip <= MAXINDEX, "(KSkip >= 1) && (KSkip <= MAXINDEX)",
                "Invalid K-skip argument.");
  // The order is I, J, K. IJKSkip refers to this local array, so the array must stay alive until
  // ReadDataSetUsingReader returns, and the arguments must not be kept after that.
  const int32_t skips[3] = {ISkip, JSkip, KSkip};
  ReadDataSetArgs_s args;
  args.ReadDataOption = ReadDataOption_e(ReadDataOption);
  args.ResetStyle = ResetStyle;
  args.FileNames = FileNamesOrInstructions;
  args.ReaderName = DataSetReader;
  args.InitialFrameMode = InitialFrameMode;
  args.IncludeText = IncludeText;
  args.IncludeGeom = IncludeGeom;
  args.IncludeCustomLabels = IncludeCustomLabels;
  args.IncludeData = IncludeData;
  args.CollapseZonesAndVars = CollapseZonesAndVars;
  args.ZoneList = ZonesToRead;
  args.VarLoadMode = VarLoadMode;
  args.VarList = VarPositionList;
  args.VarNameList = VarNameList;
  args.IJKSkip = skips;
  return frame.BooleanResult(ReadDataSetUsingReader(args));
}

ZynBoolean_t ZynUtilWriteDataSet(const char *WriteFileName, ZynBoolean_t IncludeText,
                                 ZynBoolean_t IncludeGeom, ZynBoolean_t IncludeCustomLabels,
                                 ZynBoolean_t IncludeData, Set_pa ZonesToWrite, Set_pa VarsToWrite,
                                 ZynBoolean_t WriteBinary, ZynBoolean_t UsePointFormat,
                                 int32_t AsciiPrecision) {
  AddOnExportFrame frame("ZynUtilWriteDataSet");
  frame.Require(NonEmpty(WriteFileName), "VALID_REF(WriteFileName) && strlen(WriteFileName) != 0",
                "Invalid file name argument.");
  RequireBoolean(frame, IncludeText, "VALID_BOOLEAN(IncludeText)");
  RequireBoolean(frame, IncludeGeom, "VALID_BOOLEAN(IncludeGeom)");
  RequireBoolean(frame, IncludeCustomLabels, "VALID_BOOLEAN(IncludeCustomLabels)");
  RequireBoolean(frame, IncludeData, "VALID_BOOLEAN(IncludeData)");
  // A null zone or variable set is allowed and reaches the action as null. An empty set is not
  // refused here, unlike in ZynUtilZoneDelete.
  frame.Require(!ZonesToWrite || SetValid(ZonesToWrite),
                "ZonesToWrite == NULL || VALID_REF(ZonesToWrite)", "Invalid zone set argument.");
  frame.Require(!VarsToWrite || SetValid(VarsToWrite),
                "VarsToWrite == NULL || VALID_REF(VarsToWrite)", "Invalid variable set argument.");
  RequireBoolean(frame, WriteBinary, "VALID_BOOLEAN(WriteBinary)");
  RequireBoolean(frame, UsePointFormat, "VALID_BOOLEAN(UsePointFormat)");
  // The whole value is checked: a precision such as 65536 + 10 must not
  // pass as 10.
  frame.Require(WriteBinary || (0 <= AsciiPrecision && AsciiPrecision <= 50),
                "IMPLICATION(WriteBinary == FALSE, 0 <= AsciiPrecision && AsciiPrecision <= 50)",
                "Invalid ASCII precision argument.");
  // For a binary file the caller's precision is unchecked, so 0 is sent in its place. For an ASCII
  // file the check above has limited it to 0 to 50, so the narrowing to int16_t cannot change it.
  const int16_t precision = WriteBinary ? 0 : int16_t(AsciiPrecision);
  return frame.BooleanResult(Action_WriteDataSet(
      WriteFileName, true, IncludeText, IncludeGeom, IncludeCustomLabels, IncludeData, ZonesToWrite,
      VarsToWrite, WriteBinary, UsePointFormat, precision));
}

ZynBoolean_t ZynUtilCreateRectangularZone(int32_t IMax, int32_t JMax, int32_t KMax, double X1,
                                          double Y1, double Z1, double X2, double Y2, double Z2,
                                          int32_t FieldDataType) {
  AddOnExportFrame frame("ZynUtilCreateRectangularZone");
  frame.Require(IMax >= 1 && JMax >= 1 && KMax >= 1, "IMax >= 1 && JMax >= 1 && KMax >= 1",
                "Invalid I, J, or K dimension argument.");
  // Together with the next check, once a dimension is 1 the later ones must be 1 too. So 10 x 1 x
  // 1, 10 x 5 x 1 and 1 x 1 x 1 pass, while 1 x 5 x 1 fails here and 10 x 1 x 5 fails on K.
  frame.Require(IMax != 1 || JMax == 1, "IMPLICATION(IMax == 1, JMax == 1)",
                "Invalid J dimension argument.");
  frame.Require(JMax != 1 || KMax == 1, "IMPLICATION(JMax == 1, KMax == 1)",
                "Invalid K dimension argument.");
  // Each coordinate is checked as a number alone. Nothing here compares the two corners, so X2 may
  // be equal to or below X1.
  RequireNumbers(frame, {{X1, "X1"}, {Y1, "Y1"}, {Z1, "Z1"}, {X2, "X2"}, {Y2, "Y2"}, {Z2, "Z2"}});
  frame.Require(IsNewDataType(FieldDataType),
                "(VALID_ENUM(FieldDataType, FieldDataType_e) || (FieldDataType == "
                "FieldDataType_Invalid)) && (FieldDataType != FieldDataType_Reserved)",
                "Invalid field data type argument.");
  return frame.BooleanResult(
      Action_CreateRectangularZone(IMax, JMax, KMax, X1, Y1, Z1, X2, Y2, Z2, FieldDataType));
}

ZynBoolean_t ZynUtilCreateCircularZone(int32_t IMax, int32_t JMax, int32_t KMax, double X, double Y,
                                       double Radius, double Z1, double Z2, int32_t FieldDataType) {
  AddOnExportFrame frame("ZynUtilCreateCircularZone");
  frame.Require(IMax > 1 && JMax > 1 && KMax >= 1, "IMax > 1 && JMax > 1 && KMax >= 1",
                "Invalid I, J, or K dimension argument.");
  RequireNumbers(frame, {{X, "X"}, {Y, "Y"}});
  // The sign is tested before the general number check, so zero, a negative radius and a value
  // that is not a number all get the radius message. Z1 and Z2 are checked below even when KMax is
  // 1.
  frame.Require(Radius > 0.0, "Radius > 0.0", "Invalid radius argument.");
  RequireNumbers(frame, {{Radius, "Radius"}, {Z1, "Z1"}, {Z2, "Z2"}});
  frame.Require(IsNewDataType(FieldDataType),
                "(VALID_ENUM(FieldDataType, FieldDataType_e) || (FieldDataType == "
                "FieldDataType_Invalid)) && (FieldDataType != FieldDataType_Reserved)",
                "Invalid field data type argument.");
  return frame.BooleanResult(
      Action_CreateCircularZone(IMax, JMax, KMax, X, Y, Radius, Z1, Z2, FieldDataType));
}

ZynBoolean_t ZynUtilCreateSimpleXYZone(int32_t NumPoints, const double *XValues,
                                       const double *YValues, int32_t FieldDataType) {
  AddOnExportFrame frame("ZynUtilCreateSimpleXYZone");
  frame.Require(NumPoints >= 1, "NumPoints >= 1", "Invalid point number argument.");
  // The pointers can be tested for null but not for length, so the caller must supply at least
  // NumPoints values in each array.
  frame.Require(XValues != nullptr, "VALID_REF(XValues)", "Invalid X point values argument.");
  frame.Require(YValues != nullptr, "VALID_REF(YValues)", "Invalid Y point values argument.");
  frame.Require(IsNewDataType(FieldDataType),
                "(VALID_ENUM(FieldDataType, FieldDataType_e) || (FieldDataType == "
                "FieldDataType_Invalid)) && (FieldDataType != FieldDataType_Reserved)",
                "Invalid field data type argument.");
  // The doubling is done in size_t, because 2 * NumPoints can exceed int32_t: 1,500,000,000 points
  // would need 3,000,000,000 places.
  std::vector<double> pairs(2 * size_t(NumPoints));
  for (int32_t i = 0; i < NumPoints; i++) {
    // X goes to the even places and Y to the odd ones. With X values 1, 2 and Y values 5, 6 the
    // result is 1, 5, 2, 6.
    pairs[2 * size_t(i)] = XValues[i];
    pairs[2 * size_t(i) + 1] = YValues[i];
  }
  // The count passed is the number of points, not of doubles in the array. The array belongs to
  // this call and is gone when it returns, so the action has to use the values before then.
  return frame.BooleanResult(Action_CreateSimpleXYZone(NumPoints, pairs.data(), FieldDataType));
}

ZynBoolean_t ZynUtilZoneCopy(int32_t ZoneUsed, int32_t IMin, int32_t IMax, int32_t ISkip,
                             int32_t JMin, int32_t JMax, int32_t JSkip, int32_t KMin, int32_t KMax,
                             int32_t KSkip) {
  AddOnExportFrame frame("ZynUtilZoneCopy");
  // A frame with data has to be there before the zone number can be judged, so this check comes
  // ahead of ZoneIsValid.
  RequireFrameAndDataSet(frame);
  frame.Require(ZoneIsValid(ZoneUsed), "ZoneIsValid(ZoneUsed)", "Invalid zone argument.");
  RequireRangeLimits(frame, IMin, IMax, ISkip, 'I');
  RequireRangeLimits(frame, JMin, JMax, JSkip, 'J');
  RequireRangeLimits(frame, KMin, KMax, KSkip, 'K');
  // The zone number stays 1-based while the ranges become 0-based. An add-on that wants a whole
  // direction passes 1, 0, 1, which arrives as 0, -1, 0. The narrowing to int16_t comes after
  // ZoneIsValid has accepted the number.
  return frame.BooleanResult(Action_DuplicateZone(int16_t(ZoneUsed), EngineRange(IMin, IMax, ISkip),
                                                  EngineRange(JMin, JMax, JSkip),
                                                  EngineRange(KMin, KMax, KSkip)));
}

// Layout, stylesheet and colour-map files, export and print.

ZynBoolean_t ZynUtilNewLayout(void) {
  AddOnExportFrame frame("ZynUtilNewLayout");
  return frame.BooleanResult(Action_NewLayout());
}

// Unsaved data gives an ordinary false result, not a failed argument check, and Action_SaveLayout
// is then not called. The arguments are checked first, so a bad file name is reported even when
// data is waiting to be saved.
ZynBoolean_t ZynUtilSaveLayout(const char *FName, ZynBoolean_t UseRelativePaths) {
  AddOnExportFrame frame("ZynUtilSaveLayout");
  RequireFileName(frame, FName);
  RequireBoolean(frame, UseRelativePaths, "VALID_BOOLEAN(UseRelativePaths)");
  // A layout must not point at data that only lives in memory; the add-on
  // writes the data first.
  if (AnyDataSetRequiresSaving())
    return frame.BooleanResult(false);
  return frame.BooleanResult(Action_SaveLayout(FName, UseRelativePaths, false));
}

ZynBoolean_t ZynUtilOpenLayout(const char *FName, StringList_pa AltInstructionList,
                               ZynBoolean_t Append) {
  AddOnExportFrame frame("ZynUtilOpenLayout");
  RequireFileName(frame, FName);
  // The instruction list is optional: null passes and goes on to the action as null, while a list
  // that is given must be a live string list.
  frame.Require(!AltInstructionList || IsLiveStringList(AltInstructionList),
                "AltInstructionList == NULL || StringListValid(AltInstructionList)",
                "Invalid instruction list argument.");
  RequireBoolean(frame, Append, "VALID_BOOLEAN(Append)");
  return frame.BooleanResult(Action_OpenLayout(FName, AltInstructionList, Append));
}

ZynBoolean_t ZynUtilReadStylesheet(const char *FName, ZynBoolean_t IncludePlotStyle,
                                   ZynBoolean_t IncludeText, ZynBoolean_t IncludeGeom,
                                   ZynBoolean_t IncludeStreamPositions,
                                   ZynBoolean_t IncludeContourLevels, ZynBoolean_t MergeStyle,
                                   ZynBoolean_t IncludeFrameSizeAndPosition) {
  AddOnExportFrame frame("ZynUtilReadStylesheet");
  // The shared helper runs before the two remaining choices are checked, which keeps the checks in
  // parameter order. The flags are held in a local that is not const because two more entries
  // follow.
  StyleIncludeFlags flags =
      StylesheetFlags(frame, FName, IncludePlotStyle, IncludeText, IncludeGeom,
                      IncludeStreamPositions, IncludeContourLevels);
  RequireBoolean(frame, MergeStyle, "VALID_BOOLEAN(MergeStyle)");
  RequireBoolean(frame, IncludeFrameSizeAndPosition, "VALID_BOOLEAN(IncludeFrameSizeAndPosition)");
  flags.Flags[StyleInclude_Merge] = MergeStyle;
  flags.Flags[StyleInclude_FrameSizeAndPosition] = IncludeFrameSizeAndPosition;
  return frame.BooleanResult(Action_ReadStylesheet(FName, flags));
}

ZynBoolean_t ZynUtilWriteStylesheet(const char *FName, ZynBoolean_t IncludePlotStyle,
                                    ZynBoolean_t IncludeText, ZynBoolean_t IncludeGeom,
                                    ZynBoolean_t IncludeStreamPositions,
                                    ZynBoolean_t IncludeContourLevels,
                                    ZynBoolean_t IncludeFactoryDefaults) {
  AddOnExportFrame frame("ZynUtilWriteStylesheet");
  StyleIncludeFlags flags =
      StylesheetFlags(frame, FName, IncludePlotStyle, IncludeText, IncludeGeom,
                      IncludeStreamPositions, IncludeContourLevels);
  RequireBoolean(frame, IncludeFactoryDefaults, "VALID_BOOLEAN(IncludeFactoryDefaults)");
  flags.Flags[StyleInclude_FactoryDefaults] = IncludeFactoryDefaults;
  // No parameter offers compression to the add-on, so it is turned off here by hand. The read
  // export does not set this entry.
  flags.Flags[StyleInclude_Compress] = false;
  return frame.BooleanResult(Action_WriteStylesheet(FName, flags));
}

ZynBoolean_t ZynUtilReadColorMap(const char *FName) {
  AddOnExportFrame frame("ZynUtilReadColorMap");
  RequireFileName(frame, FName);
  return frame.BooleanResult(Action_LoadColorMap(FName));
}

ZynBoolean_t ZynUtilRawColorMap(int32_t NumRawRGBValues, const int16_t *RawRValues,
                                const int16_t *RawGValues, const int16_t *RawBValues) {
  AddOnExportFrame frame("ZynUtilRawColorMap");
  // The upper limit is tested before the vector is sized from the count, and a count of 0 is
  // refused, so the action gets at least one entry.
  frame.Require(0 < NumRawRGBValues && NumRawRGBValues <= MaxRawColorMapEntries,
                "0 < NumRawRGBValues && NumRawRGBValues <= MaxRawColorMapEntries",
                "Invalid number of RGB values.");
  frame.Require(RawRValues != nullptr, "VALID_REF(RawRValues)", "Invalid RawRValues argument");
  frame.Require(RawGValues != nullptr, "VALID_REF(RawGValues)", "Invalid RawGValues argument");
  frame.Require(RawBValues != nullptr, "VALID_REF(RawBValues)", "Invalid RawBValues argument");
  // Three separate arrays become one array of colours, taking one value from each at the same
  // index. Red 255, 0 with green 0, 128 and blue 0, 64 gives {255, 0, 0} and {0, 128, 64}. Each of
  // the caller's arrays must hold NumRawRGBValues values.
  std::vector<RGB_s> triples(static_cast<size_t>(NumRawRGBValues));
  for (int32_t i = 0; i < NumRawRGBValues; i++)
    triples[size_t(i)] = {RawRValues[i], RawGValues[i], RawBValues[i]};
  return frame.BooleanResult(Action_InstallRawColorMapRGBValues(NumRawRGBValues, triples.data()));
}

ZynBoolean_t ZynUtilWriteColorMap(const char *FName) {
  AddOnExportFrame frame("ZynUtilWriteColorMap");
  RequireFileName(frame, FName);
  return frame.BooleanResult(Action_WriteColorMap(FName));
}

ZynBoolean_t ZynUtilExport(ZynBoolean_t Append) {
  AddOnExportFrame frame("ZynUtilExport");
  RequireBoolean(frame, Append, "VALID_BOOLEAN(Append)");
  return frame.BooleanResult(Action_Export(Append));
}

ZynBoolean_t ZynUtilPrint(void) {
  AddOnExportFrame frame("ZynUtilPrint");
  return frame.BooleanResult(Action_Print());
}

// 3D view and vectors.

ZynBoolean_t ZynUtilReset3DAxes(void) {
  return ThreeDReset("ZynUtilReset3DAxes", Action_Reset3DAxes);
}

ZynBoolean_t ZynUtilReset3DScaleFactors(void) {
  return ThreeDReset("ZynUtilReset3DScaleFactors", Action_Reset3DScaleFactors);
}

ZynBoolean_t ZynUtilReset3DOrigin(void) {
  return ThreeDReset("ZynUtilReset3DOrigin", Action_Reset3DOrigin);
}

ZynBoolean_t ZynUtilResetVectorLength(void) {
  AddOnExportFrame frame("ZynUtilResetVectorLength");
  frame.Invariant(CurFrame != nullptr, "VALID_REF(CurFrame)", "Invalid current frame.");
  // Vectors apply to 2D frames as well, so this export cannot use ThreeDReset, which accepts 3D
  // mode alone. The null check above must stay first for the same reason as there.
  frame.Require(CurFrame->FrameMode == Frame_ThreeD || CurFrame->FrameMode == Frame_TwoD,
                "(CurFrame->FrameMode == Frame_ThreeD) || (CurFrame->FrameMode == Frame_TwoD)",
                "The current frame must be in 2D or 3D");
  return frame.BooleanResult(Action_ResetVectorLength());
}

ZynBoolean_t ZynUtilViewRotate(int32_t RotateAxis, double RotateAmountInDegrees) {
  AddOnExportFrame frame("ZynUtilViewRotate");
  frame.Require(0 <= RotateAxis && RotateAxis <= 9, "VALID_ENUM(RotateAxis, RotateAxis_e)",
                "Invalid rotate axis argument.");
  // Both ends are allowed. Larger turns are refused, not wrapped, so an add-on must pass 450
  // degrees as 90. A value that is not a number fails both comparisons and is refused too.
  frame.Require(-360.0 <= RotateAmountInDegrees && RotateAmountInDegrees <= 360.0,
                "-360.0 <= RotateAmountInDegrees && RotateAmountInDegrees <= 360.0",
                "Invalid rotation amount argument.");
  return frame.BooleanResult(Action_Rotate(RotateAxis, RotateAmountInDegrees));
}

// XY maps.

ZynBoolean_t ZynUtilXYMapCopy(int32_t SourceMap, int32_t DestMap) {
  AddOnExportFrame frame("ZynUtilXYMapCopy");
  const int16_t source = int16_t(SourceMap), dest = int16_t(DestMap);
  // Without a current frame the count is 0, which leaves no valid source map, so the copy is
  // refused by the next check instead of reading a null frame.
  const int32_t numMaps = CurFrame ? CurFrame->NumXYMaps : 0;
  frame.Require(1 <= source && source <= numMaps,
                "1 <= SourceMap && SourceMap <= CurFrame->NumXYMaps",
                "Invalid source map argument.");
  // The destination may be one past the last map. In a frame with 3 maps the source may be 1 to 3
  // and the destination 1 to 4, where 4 asks for a new map at the end.
  frame.Require(1 <= dest && dest <= numMaps + 1,
                "1 <= DestMap && DestMap <= CurFrame->NumXYMaps + 1",
                "Invalid destination map argument.");
  return frame.BooleanResult(Action_CopyXYMap(source, dest));
}

ZynBoolean_t ZynUtilXYMapCreate(void) {
  AddOnExportFrame frame("ZynUtilXYMapCreate");
  return frame.BooleanResult(Action_CreateXYMap());
}

ZynBoolean_t ZynUtilXYMapDelete(Set_pa MapsToDelete) {
  AddOnExportFrame frame("ZynUtilXYMapDelete");
  // Null is accepted here and passed on, so the action decides what a missing set means. The shift
  // exports refuse it.
  frame.Require(!MapsToDelete || SetValid(MapsToDelete),
                "MapsToDelete == NULL || VALID_REF(MapsToDelete)", "Invalid map set argument.");
  return frame.BooleanResult(Action_DeleteXYMaps(MapsToDelete));
}

ZynBoolean_t ZynUtilXYMapShiftToTop(Set_pa MapsToShift) {
  return ShiftXYMaps("ZynUtilXYMapShiftToTop", MapsToShift, Action_ShiftXYMapsToTop);
}

ZynBoolean_t ZynUtilXYMapShiftToBottom(Set_pa MapsToShift) {
  return ShiftXYMaps("ZynUtilXYMapShiftToBottom", MapsToShift, Action_ShiftXYMapsToBottom);
}

ZynBoolean_t ZynUtilWriteCurveInfo(const char *FName, int32_t XYMapNum, int32_t ProcessXYMode) {
  AddOnExportFrame frame("ZynUtilWriteCurveInfo");
  RequireFileName(frame, FName);
  const int16_t map = int16_t(XYMapNum);
  // CurFrame is tested first so that the map count is not read through a null pointer. With no
  // current frame the add-on gets the map number message.
  frame.Require(CurFrame && 1 <= map && map <= CurFrame->NumXYMaps,
                "1 <= XYMapNum && XYMapNum <= CurFrame->NumXYMaps", "Invalid map number");
  frame.Require(0 <= ProcessXYMode && ProcessXYMode <= 11,
                "VALID_ENUM(ProcessXYMode, ProcessXYMode_e)", "Invalid process mode argument.");
  return frame.BooleanResult(Action_WriteCurveInfo(FName, map, ProcessXYMode));
}

// Data values.

ZynBoolean_t ZynUtilDataValueSetByZoneVar(int32_t Zone, int32_t Var, int32_t PointIndex,
                                          double Value) {
  AddOnExportFrame frame("ZynUtilDataValueSetByZoneVar");
  RequireFrameAndDataSet(frame);
  frame.Require(ZoneIsValid(Zone), "ZoneIsValid(Zone)", "Invalid zone argument.");
  frame.Require(VarIsValid(Var), "VarIsValid(Var)", "Invalid variable argument.");
  // The point count belongs to the zone, so the zone must have been accepted before this line asks
  // for it. Points are 1-based: in a zone of 100 points, 1 and 100 pass while 0 and 101 are
  // refused.
  frame.Require(1 <= PointIndex && PointIndex <= ZonePointCount(Zone),
                "1 <= PointIndex && PointIndex <= ZonePtCount(Zone)",
                "Invalid PointIndex argument.");
  // Zone, variable and point all go on as 1-based numbers. The narrowing of the first two follows
  // their validity checks.
  return frame.BooleanResult(Action_SetFieldValue(int16_t(Zone), int16_t(Var), PointIndex, Value));
}

ZynBoolean_t ZynUtilDataAlter(const char *Equation, Set_pa ZoneSet, int32_t IMin, int32_t IMax,
                              int32_t ISkip, int32_t JMin, int32_t JMax, int32_t JSkip,
                              int32_t KMin, int32_t KMax, int32_t KSkip, int32_t DestDataType) {
  AddOnExportFrame frame("ZynUtilDataAlter");
  frame.Require(Equation != nullptr, "VALID_REF(Equation)", "Invalid equation argument.");
  // A null zone set is allowed and reaches Action_AlterData as null, while a set that is given
  // must be valid.
  frame.Require(!ZoneSet || SetValid(ZoneSet), "ZoneSet == NULL || VALID_REF(ZoneSet)",
                "Invalid zone set argument.");
  RequireRangeLimits(frame, IMin, IMax, ISkip, 'I');
  RequireRangeLimits(frame, JMin, JMax, JSkip, 'J');
  RequireRangeLimits(frame, KMin, KMax, KSkip, 'K');
  frame.Require(IsNewDataType(DestDataType),
                "(VALID_ENUM(DestDataType, FieldDataType_e) || (DestDataType == "
                "FieldDataType_Invalid)) && (DestDataType != FieldDataType_Reserved)",
                "Invalid destination data type argument.");
  // The 1-based ranges are converted at the call, after all three have passed their limit checks.
  // For example, IMin 2, IMax 0, ISkip 1 reaches the action as {1, -1, 0}: from the second index
  // to the last.
  return frame.BooleanResult(Action_AlterData(Equation, ZoneSet, EngineRange(IMin, IMax, ISkip),
                                              EngineRange(JMin, JMax, JSkip),
                                              EngineRange(KMin, KMax, KSkip), DestDataType));
}

ZynBoolean_t ZynUtilSmooth(int32_t ZoneNumber, int32_t SmoothVar, int32_t NumSmoothPasses,
                           double SmoothWeight, int32_t SmoothBndryCond) {
  AddOnExportFrame frame("ZynUtilSmooth");
  // The zone type check below reads CurFrame->DataSet directly, so the frame and its data must be
  // confirmed first.
  RequireFrameAndDataSet(frame);
  frame.Require(ZoneIsValid(ZoneNumber), "ZoneIsValid(ZoneNumber)", "Invalid zone argument.");
  // GetZoneType counts zones from 0, hence the minus one: zone 1 is looked up as 0.
  // Action_SmoothVariable below gets the 1-based number. The zone must already be known to be
  // valid, and zones that are not ordered are refused.
  frame.Require(GetZoneType(CurFrame->DataSet, int16_t(ZoneNumber) - 1) == ZoneType_Ordered,
                "ZoneIsOrdered(ZoneNumber)", "Invalid zone type.");
  frame.Require(VarIsValid(SmoothVar), "VarIsValid(SmoothVar)", "Invalid variable argument.");
  // The permitted number of passes comes from the data option limits under the NUMSMOOTHPASSES
  // keyword, so change the limit there and not in this export.
  frame.Require(DataOptionValueInRange(MacroOption_NUMSMOOTHPASSES, NumSmoothPasses),
                "NumSmoothPasses >= 1", "Invalid passes argument.");
  // The weight's bounds are looked up in the same limits as the number of passes and handed to
  // RequireRange, so no bound for it is written here.
  const InputSpec &weights = DataOptionRange(MacroOption_SMOOTHWEIGHT);
  frame.RequireRange(SmoothWeight, "SmoothWeight", weights.Min, weights.Max,
                     "Invalid weight argument.");
  frame.Require(0 <= SmoothBndryCond && SmoothBndryCond <= 2,
                "VALID_ENUM(SmoothBndryCond, BoundaryCondition_e)",
                "Invalid boundary condition argument.");
  return frame.BooleanResult(Action_SmoothVariable(int16_t(ZoneNumber), int16_t(SmoothVar),
                                                   NumSmoothPasses, SmoothWeight, SmoothBndryCond));
}
