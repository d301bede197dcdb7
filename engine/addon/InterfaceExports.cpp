// The add-on's conversation with the user through the engine's message box
// and entry dialogs, and the queries of the engine's situation: version,
// batch mode, recording, macro functions, screen resolution, base font and
// how the current data set was loaded.
#include "engine/addon/InterfaceExports.h"

#include "engine/action/MacroRecord.h"
#include "engine/addon/ObjectUtilExports.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/RefRegistry.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataSet.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/FileDialogs.h"
#include "engine/macro/MacroLoader.h"

#include "platform/gdi/Gdi.h"
#include "platform/win/Win.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The engine's version as major, minor, revision and build.
constexpr const char *EngineVersionText = "7.5-1-2";

ZynBoolean_t RequireBooleanResult(const AddOnExportFrame &Frame, Boolean_t Result) {
  return Frame.BooleanResult(Result);
}

// A label the variables dialog shows: a missing one is a single blank.
const char *ShownLabel(const char *Label) {
  return Label ? Label : " ";
}

void RequireDefaultVar(const AddOnExportFrame &Frame, const int16_t *Var, const char *Assertion,
                       const char *Explanation) {
  if (Var)
    Frame.Require(*Var == 0 || VarIsValid(*Var), Assertion, Explanation);
}

void RequireChosenVar(const AddOnExportFrame &Frame, const int16_t *Var, const char *Assertion) {
  Frame.Ensure(!Var || *Var >= 1, Assertion, "Invalid minimum result.");
}

// The screen's dots per inch: the screen's when the graphics are up, 254
// in both directions without a screen.
void ScreenDotsPerInch(double *Horizontal, double *Vertical) {
  *Horizontal = *Vertical = 254.0;
  if (!GraphicsStarted)
    return;
  win::HDC dc = win::GetDC(win::HWND());
  if (!dc)
    return;
  *Horizontal = gdi::GetDeviceCaps(dc, gdi::LOGPIXELSX);
  *Vertical = gdi::GetDeviceCaps(dc, gdi::LOGPIXELSY);
  win::ReleaseDC(win::HWND(), dc);
}

} // namespace

namespace {

// Boxes with an OK button only; questions still go to the box handler,
// which gives the default answer.
bool LogsInBatch(MessageBoxType_e Kind) {
  return Kind == MessageBox_Error || Kind == MessageBox_Warning || Kind == MessageBox_Information;
}

const char *LogPrefix(MessageBoxType_e Kind) {
  return Kind == MessageBox_Error ? "Err" : Kind == MessageBox_Warning ? "Warning" : "Info";
}

} // namespace

ZynBoolean_t ZynUtilDialogMessageBox(const char *Message, int32_t MessageBoxType) {
  AddOnExportFrame frame("ZynUtilDialogMessageBox");
  frame.Require(Message != nullptr, "VALID_REF(Message)", "Invalid message argument.");
  frame.Require(MessageBoxType >= MessageBox_Error && MessageBoxType <= MessageBox_YesNoQuestion,
                "VALID_ENUM(MessageBoxType, MessageBoxType_e)",
                "Invalid message box type argument.");
  if (BatchModeFlag && BatchLogFile && LogsInBatch(MessageBoxType_e(MessageBoxType))) {
    // A batch run has no one to show a box to: the message goes to the
    // batch log, one message on one line (its own line breaks become
    // blanks), so that a reader of the log finds it whole; OK is the answer.
    std::string line = Message;
    std::replace_if(
        line.begin(), line.end(), [](char C) { return C == '\r' || C == '\n'; }, ' ');
    WriteLogLine(BatchLogFile, "%s: %s", LogPrefix(MessageBoxType_e(MessageBoxType)), line.c_str());
    return RequireBooleanResult(frame, true);
  }
  return RequireBooleanResult(frame, ShowMessageBox(Message, MessageBoxType_e(MessageBoxType)));
}

ZynBoolean_t ZynUtilDialogGetIndexRange(int32_t MaxRangeValue, int32_t *Min, int32_t *Max,
                                        int32_t *Skip) {
  AddOnExportFrame frame("ZynUtilDialogGetIndexRange");
  frame.Require(MaxRangeValue >= 0, "MaxRangeValue >= 0", "Invalid maximum range value.");
  frame.Require(Min != nullptr, "VALID_REF(Min)", "Invalid minimum value reference.");
  frame.Require(Max != nullptr, "VALID_REF(Max)", "Invalid maximum value reference.");
  frame.Require(Skip != nullptr, "VALID_REF(Skip)", "Invalid skip value reference.");
  if (MaxRangeValue != 0) {
    frame.Require(-MaxRangeValue <= *Min && *Min <= MaxRangeValue,
                  "-MaxRangeValue <= *Min && *Min <= MaxRangeValue",
                  "Invalid minimum default value.");
    frame.Require(-MaxRangeValue <= *Max && *Max <= MaxRangeValue,
                  "-MaxRangeValue <= *Max && *Max <= MaxRangeValue",
                  "Invalid maximum default value.");
  }
  // The dialog's signed index input shows 0-based indices as 1-based ones
  // and takes a negative one as counted back from the largest; -1 as the
  // largest means none.
  int32_t range[3] = {*Min - 1, *Max - 1, *Skip - 1};
  int32_t largest = MaxRangeValue - 1;
  const Boolean_t ok = DialogEnterRange(true, &largest, range);
  if (ok) {
    *Min = range[0] + 1;
    *Max = range[1] + 1;
    *Skip = range[2] + 1;
  }
  return RequireBooleanResult(frame, ok);
}

ZynBoolean_t ZynUtilDialogGetVariables(const char *Instructions, const char *TextField1Label,
                                       const char *TextField2Label, const char *TextField3Label,
                                       int16_t *Var1, int16_t *Var2, int16_t *Var3) {
  AddOnExportFrame frame("ZynUtilDialogGetVariables");
  frame.Require(Instructions != nullptr, "VALID_REF(Instructions)",
                "Invalid instructions argument.");
  frame.Require(Var1 != nullptr, "VALID_REF(Var1)", "Invalid variable reference for Var1.");
  frame.Require(*Var1 == 0 || VarIsValid(*Var1),
                "*Var1 == ZYNUTILSETNOTMEMBER || VarIsValid(*Var1)",
                "Invalid default variable value for Var1.");
  RequireDefaultVar(frame, Var2, "*Var2 == ZYNUTILSETNOTMEMBER || VarIsValid(*Var2)",
                    "Invalid default variable value for Var2.");
  RequireDefaultVar(frame, Var3, "*Var3 == ZYNUTILSETNOTMEMBER || VarIsValid(*Var3)",
                    "Invalid default variable value for Var3.");
  // The dialog works on 0-based numbers, -1 for no selection. A third
  // variable without a second still gets a second field: its answer has a
  // place of its own here and is dropped.
  int32_t v1 = *Var1 - 1;
  int32_t v2 = Var2 ? *Var2 - 1 : -1;
  int32_t v3 = Var3 ? *Var3 - 1 : -1;
  const Boolean_t wantsSecond = Var2 || Var3;
  const Boolean_t ok = DialogEnterVariables(
      Instructions, &v1, ShownLabel(TextField1Label), wantsSecond ? &v2 : nullptr,
      ShownLabel(TextField2Label), Var3 ? &v3 : nullptr, ShownLabel(TextField3Label));
  if (ok) {
    *Var1 = int16_t(v1 + 1);
    if (Var2)
      *Var2 = int16_t(v2 + 1);
    if (Var3)
      *Var3 = int16_t(v3 + 1);
    frame.Ensure(*Var1 >= 1, "*Var1 >= 1", "Invalid minimum result.");
    RequireChosenVar(frame, Var2, "!(Var2 != NULL) || *Var2 >= 1");
    RequireChosenVar(frame, Var3, "!(Var3 != NULL) || *Var3 >= 1");
  }
  return RequireBooleanResult(frame, ok);
}

ZynBoolean_t ZynUtilDialogGetSimpleText(const char *Instructions, const char *DefaultText,
                                        char **Text) {
  AddOnExportFrame frame("ZynUtilDialogGetSimpleText");
  frame.Require(Instructions != nullptr, "VALID_REF(Instructions)",
                "Invalid instructions argument.");
  frame.Require(Text != nullptr, "VALID_REF(Text)", "Invalid text argument.");
  *Text = nullptr;
  if (DefaultText)
    AssignString(Text, DefaultText, true);
  const Boolean_t ok = DialogEnterString(Instructions, Text, DefaultText != nullptr);
  // Whatever the dialog left is the add-on's, also after a cancel.
  HandOutString(*Text);
  return RequireBooleanResult(frame, ok);
}

ZynBoolean_t ZynUtilImportGetLoaderInstr(char **DataSetReaderName,
                                         StringList_pa *DataSetLoaderInstructions) {
  AddOnExportFrame frame("ZynUtilImportGetLoaderInstr");
  frame.Invariant(CurFrame != nullptr, "VALID_REF(CurFrame)", "Invalid current frame.");
  frame.Require(CurFrame->DataSet != nullptr, "VALID_REF(CurFrame->DataSet)", "Invalid data set.");
  const DataSetLoadInfo_t &info = CurFrame->DataSet->LoadInfo;
  Boolean_t ok = true;
  if (DataSetReaderName) {
    *DataSetReaderName = nullptr;
    const int32_t reader = info.ReaderNum;
    const char *name =
        0 <= reader && reader < NumDataSetReaders ? DataSetReaders[reader].Name : nullptr;
    ok = name && AssignString(DataSetReaderName, name, true);
    HandOutString(*DataSetReaderName);
  }
  if (DataSetLoaderInstructions && ok) {
    *DataSetLoaderInstructions = nullptr;
    if (info.Instructions) {
      *DataSetLoaderInstructions = StringListCopy(info.Instructions);
      ok = *DataSetLoaderInstructions != nullptr;
    }
  }
  return RequireBooleanResult(frame, ok);
}

int32_t ZynUtilGetZynarisVersion() {
  AddOnExportFrame frame("ZynUtilGetZynarisVersion");
  int major = 0, minor = 0, revision = 0, build = 0;
  std::sscanf(EngineVersionText, "%d.%d-%d-%d", &major, &minor, &revision, &build);
  const int32_t version = major * 100000 + minor * 10000 + revision * 100 + build;
  frame.Ensure(version >= 1, "Result >= 1", "Invalid version number result.");
  return version;
}

ZynBoolean_t ZynUtilMacroFunctionExists(const char *FunctionName) {
  AddOnExportFrame frame("ZynUtilMacroFunctionExists");
  frame.Require(FunctionName != nullptr, "VALID_REF(FunctionName)", "Invalid Function Name");
  return RequireBooleanResult(frame, FindMacroFunction(FunctionName) != nullptr);
}

ZynBoolean_t ZynUtilMacroIsBatchModeActive() {
  AddOnExportFrame frame("ZynUtilMacroIsBatchModeActive");
  return RequireBooleanResult(frame, BatchModeFlag);
}

ZynBoolean_t ZynUtilMacroIsRecordingActive() {
  // Reads the recording state itself, so the frame leaves it as it is.
  AddOnExportFrame frame("ZynUtilMacroIsRecordingActive", AddOnExportFrame::Recording::Keep);
  return RequireBooleanResult(frame, MacroRecordingActive);
}

void ZynUtilInterfaceGetDotsPerInch(double *VDotsPerInch, double *HDotsPerInch) {
  AddOnExportFrame frame("ZynUtilInterfaceGetDotsPerInch");
  frame.Require(VDotsPerInch != nullptr, "VALID_REF(VDotsPerInch)",
                "Invalid VDotsPerInch Parameter.");
  frame.Require(HDotsPerInch != nullptr, "VALID_REF(HDotsPerInch)",
                "Invalid HDotsPerInch Parameter.");
  ScreenDotsPerInch(HDotsPerInch, VDotsPerInch);
  frame.Ensure(*VDotsPerInch >= 1, "*VDotsPerInch >= 1", "Invalid VDotsPerInch.");
  frame.Ensure(*HDotsPerInch >= 1, "*HDotsPerInch >= 1", "Invalid HDotsPerInch.");
}

int32_t ZynUtilInterfaceGetBaseFontSize() {
  AddOnExportFrame frame("ZynUtilInterfaceGetBaseFontSize");
  int32_t height = 16;
  if (GraphicsStarted) {
    frame.Ensure(win::IsWindow(MainWindow), "::IsWindow(pWnd->GetSafeHwnd())", "Invalid Window");
    win::HDC dc = win::GetDC(MainWindow);
    gdi::TEXTMETRIC metrics;
    gdi::GetTextMetrics(dc, &metrics);
    height = int32_t(metrics.tmHeight + metrics.tmExternalLeading);
    win::ReleaseDC(MainWindow, dc);
  }
  frame.Ensure(height > 0, "Height > 0", "Invalid System height return value.");
  return height;
}
