// The export frame, the assertion report with its crash-layout offer, and
// the lock exports.
#include "engine/addon/AddOnFrame.h"

#include "engine/action/Actions.h"
#include "engine/action/DataSetActions.h"
#include "engine/action/LayoutActions.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/Paths.h"
#include "engine/base/RefRegistry.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/Lock.h"
#include "engine/data/ValueLimits.h"
#include "engine/frame/Annotations.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/FrameworkResources.h"
#include "platform/afx/Dialog.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"
#include "platform/profile/Profile.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Set the first time the crash layout is offered; never cleared in a run.
bool CrashLayoutOffered = false;

// Guards the boundary between add-ons and the engine. An AddOnExportFrame lives as long as one
// exported call: it swaps in the engine's resources, can pause macro recording, checks the lock
// and tests arguments and results. A failed check goes through the report and the crash-layout
// offer to the end of the process, so code after a check may rely on its condition. The id, zone
// and variable tests all work on the current frame, and the lock exports change or read the
// engine's lock count.
void CloseLogFiles() {
  if (BatchLogFile)
    std::fclose(BatchLogFile);
  BatchLogFile = nullptr;
  if (DebugLog && DebugLog != stderr && DebugLog != stdout) {
    std::fclose(DebugLog);
    DebugLog = stderr;
  }
  std::fflush(nullptr);
}

// Writes the current frame's data set to a new temporary binary file when it
// needs saving; FALSE when that was needed and failed.
bool SaveCurrentDataSetIfNeeded() {
  if (!CurFrame || !CurFrame->DataSet || !CurFrame->DataSet->RequiresSaving)
    return true;
  char *name = nullptr;
  if (!MakeTempFileName(&name) || !name)
    return false;
  const Boolean_t written =
      Action_WriteDataSet(name, true, false, false, true, true, nullptr, nullptr, true, false, 10);
  // The file outlives the process: the crash layout reads it.
  os::ForgetOnSignal(std::string(name));
  std::free(name);
  return written;
}

} // namespace

// The path is rebuilt into one static string on each call, so a pointer kept from an earlier call
// may no longer be valid. Copy the text to keep it, as SaveCrashLayout does.
const char *CrashLayoutPath() {
  static std::string path;
  path = profile::ProfilePath("zynaris", "crash.lay");
  return path.c_str();
}

Boolean_t SaveCrashLayout() {
  // FrameStackTop is the index of the top frame: with three frames it is 2, giving 3 rounds.
  const int32_t numFrames = int32_t(FrameStackTop) + 1;
  for (int32_t i = 0; i < numFrames; ++i) {
    // Runs before the push because it works on CurFrame. One data set that cannot be saved
    // abandons the whole layout.
    if (!SaveCurrentDataSetIfNeeded())
      return false;
    // Pushing each top frame to the back visits every frame once and leaves
    // the stack in its former order.
    if (!Action_FrameControl(FrameControl_PushTop, 0, nullptr, 0, 0))
      return false;
  }
  // The settings folder may not exist yet in a fresh account.
  const std::string path = CrashLayoutPath();
  // Cuts the path at its last slash, so /a/b/crash.lay gives the folder /a/b.
  os::MakeDirectories(path.substr(0, path.rfind('/')));
  return Action_SaveLayout(path.c_str(), false, false);
}

void OfferCrashLayout() {
  if (CrashLayoutOffered)
    return;
  // Set before the question and the save, so that an assertion raised while saving does not start
  // a second offer inside the first.
  CrashLayoutOffered = true;
  if (!BatchModeFlag) {
    const std::string question =
        std::string("An assertion failure has occurred in zynaris.\nDo you want to save the "
                    "current layout to \"") +
        CrashLayoutPath() + "\"";
    if (ShowMessageBox(question.c_str(), MessageBox_YesNoQuestion))
      SaveCrashLayout();
  }
  // Reached in batch mode and after a refusal too, so the logs are closed whichever way the offer
  // goes.
  CloseLogFiles();
}

void ResetCrashLayoutOffer() {
  CrashLayoutOffered = false;
}

void ReportAddOnAssertion(const char *Type, const char *Assertion, const char *Explanation,
                          const char *FunctionName) {
  // The report holds at most 511 characters; longer texts are cut.
  char text[512];
  // Null texts are replaced by empty ones, since a null pointer for %s is undefined behaviour.
  std::snprintf(text, sizeof text,
                "Assertion trap in function call from an Add-on:\n\nAssertion Type: %s\n"
                "Assertion: %s\nFunction: %s\nExplanation: %s\n",
                Type ? Type : "", Assertion ? Assertion : "", FunctionName ? FunctionName : "",
                Explanation ? Explanation : "");
  ReportError(text);
  OfferCrashLayout();
}

void AddOnAssertionFailed(const char *Type, const char *Assertion, const char *Explanation,
                          const char *FunctionName) {
  ReportAddOnAssertion(Type, Assertion, Explanation, FunctionName);
  // End at once, without the engine's shut-down and without returning to
  // the add-on; the logs were closed by the offer.
  std::fflush(nullptr);
  std::_Exit(1);
}

void AddOnRangeAssertionFailed(const char *Type, const char *Name, double Low, double High,
                               const char *Explanation, const char *FunctionName) {
  char assertion[512];
  // For the name Width with limits 0 and 100 the text reads 0 <= Width && Width <= 100.
  std::snprintf(assertion, sizeof assertion, "%g <= %s && %s <= %g", Low, Name, Name, High);
  AddOnAssertionFailed(Type, assertion, Explanation, FunctionName);
}

// Saves the resource module before replacing it, so nested frames each give back what they found.
// SavedRecording is set just when recording is paused, and the destructor reads it under the same
// condition. The lock check comes last; if it fails the process ends and the destructor does not
// run.
AddOnExportFrame::AddOnExportFrame(const char *FunctionName, Recording RecordingUse, Lock LockUse)
    : Function(FunctionName), SavedResourceModule(afx::AfxGetResourceHandle()),
      RecordingPaused(RecordingUse == Recording::Pause) {
  // The engine's own resources serve whatever the export shows.
  afx::AfxSetResourceHandle(EngineResourceModule());
  if (RecordingPaused) {
    SavedRecording = MacroRecordingActive;
    MacroRecordingActive = false;
  }
  if (LockUse == Lock::Required)
    Require(IsZynarisLocked(), "IsZynarisLocked()", "Zynaris must be locked");
}

AddOnExportFrame::~AddOnExportFrame() {
  if (RecordingPaused)
    MacroRecordingActive = SavedRecording;
  afx::AfxSetResourceHandle(SavedResourceModule);
}

// Meant for what the add-on must supply. Ensure does the same for results and Invariant for the
// engine's own state; the three differ in the assertion type they report.
void AddOnExportFrame::Require(bool Condition, const char *Assertion,
                               const char *Explanation) const {
  if (!Condition)
    AddOnAssertionFailed(AddOnPreCondition, Assertion, Explanation, Function);
}

void AddOnExportFrame::Ensure(bool Condition, const char *Assertion,
                              const char *Explanation) const {
  if (!Condition)
    AddOnAssertionFailed(AddOnPostCondition, Assertion, Explanation, Function);
}

void AddOnExportFrame::Invariant(bool Condition, const char *Assertion,
                                 const char *Explanation) const {
  if (!Condition)
    AddOnAssertionFailed(AddOnInvariant, Assertion, Explanation, Function);
}

void AddOnExportFrame::RequireRange(double Value, const char *Name, double Low, double High,
                                    const char *Explanation) const {
  if (!IsWithinLimits(Value, InputSpec{InputKind_Double, Low, High, 1.0, nullptr}))
    AddOnRangeAssertionFailed(AddOnPreCondition, Name, Low, High, Explanation, Function);
}

void AddOnExportFrame::RequireNumber(double Value, const char *Name,
                                     const InputSpec *Limits) const {
  RequireNumberAt(Value, Name, Name, Limits);
}

// The assertion names the failing element, such as XValues[2], while the explanation keeps the
// bare name. A Count of zero or less tests nothing and does not read Values.
void AddOnExportFrame::RequireNumbers(const double *Values, int32_t Count, const char *Name,
                                      const InputSpec *Limits) const {
  for (int32_t i = 0; i < Count; i++)
    RequireNumberAt(Values[i], std::string(Name) + "[" + std::to_string(i) + "]", Name, Limits);
}

void AddOnExportFrame::RequireNumberAt(double Value, const std::string &Element, const char *Name,
                                       const InputSpec *Limits) const {
  // Null Limits leaves just the IsEntryNumber test.
  if (IsEntryNumber(Value) && (!Limits || IsWithinLimits(Value, *Limits)))
    return;
  const std::string explanation = std::string("Invalid ") + Name + " argument.";
  if (!IsEntryNumber(Value))
    AddOnAssertionFailed(AddOnPreCondition, ("isfinite(" + Element + ")").c_str(),
                         explanation.c_str(), Function);
  // Reached when the value is a number but outside its limits, because the call above does not
  // return. Limits is therefore non-null here.
  AddOnRangeAssertionFailed(AddOnPreCondition, Element.c_str(), Limits->Min, Limits->Max,
                            explanation.c_str(), Function);
}

ZynBoolean_t AddOnExportFrame::BooleanResult(Boolean_t Result) const {
  const ZynBoolean_t value = Result ? 1 : 0;
  Ensure(ValidBoolean(value), "VALID_BOOLEAN(Result)", "Invalid boolean result.");
  return value;
}

TextRecord_s *TextFromId(uint32_t Id) {
  return TextRecordInFrame(Id, CurFrame);
}

GeomRecord_s *GeomFromId(uint32_t Id) {
  return GeomRecordInFrame(Id, CurFrame);
}

// Valid means found in the current frame, so the answer for the same id can change when another
// frame becomes current.
Boolean_t TextIsValid(uint32_t Id) {
  return TextFromId(Id) != nullptr;
}

Boolean_t GeomIsValid(uint32_t Id) {
  return GeomFromId(Id) != nullptr;
}

// The narrowing wraps large numbers: 65537 is tested as zone 1, and 40000 becomes -25536 and
// fails.
Boolean_t ZoneIsValid(int32_t Zone) {
  // Zone numbers are taken at the engine's 16-bit width.
  const int32_t zone = int16_t(Zone);
  // Zones count from 1 but set members from 0, so zone 3 is member 2. The pointer tests must come
  // first; without a frame or data set the answer is false.
  return CurFrame && CurFrame->DataSet && zone >= 1 &&
         InSet(CurFrame->DataSet->EnabledZones, zone - 1);
}

Boolean_t VarIsValid(int32_t Var) {
  const int32_t var = int16_t(Var);
  return CurFrame && CurFrame->DataSet && var >= 1 &&
         InSet(CurFrame->DataSet->EnabledVars, var - 1);
}

Boolean_t ZoneIsFiniteElement(int32_t Zone) {
  // The index repeats the cast made in ZoneIsValid, so both look at the same zone: 65538 is tested
  // as zone 2 and reads Zones[1].
  return ZoneIsValid(Zone) && CurFrame->DataSet->Zones[int16_t(Zone) - 1].Type != ZoneType_Ordered;
}

// Not the plain opposite of ZoneIsFiniteElement, since both give false for an invalid zone.
Boolean_t ZoneIsOrdered(int32_t Zone) {
  return ZoneIsValid(Zone) && CurFrame->DataSet->Zones[int16_t(Zone) - 1].Type == ZoneType_Ordered;
}

bool NonEmpty(const char *Text) {
  return Text && *Text != '\0';
}

// Asks the reference registry, so a non-null pointer alone is not enough.
bool SetValid(const Set_s *Set) {
  return IsRegisteredRef(RefKind_Set, Set);
}

void RequireBoolean(const AddOnExportFrame &Frame, ZynBoolean_t Value, const char *Assertion) {
  Frame.Require(ValidBoolean(Value), Assertion, "Invalid boolean argument.");
}

// The frame must be checked first, because the second condition already reads CurFrame->DataSet.
void RequireFrameAndDataSet(const AddOnExportFrame &Frame, const char *Message) {
  Frame.Invariant(CurFrame != nullptr, "VALID_REF(CurFrame)", "Invalid current frame.");
  Frame.Require(CurFrame->DataSet != nullptr, "VALID_REF(CurFrame->DataSet)", Message);
}

void RequireNumbers(const AddOnExportFrame &Frame, std::initializer_list<NamedNumber> Numbers) {
  for (const NamedNumber &number : Numbers)
    Frame.RequireNumber(number.Value, number.Name, &AnyValueLimits);
}

// Unused places stay 0 and numbers after the fourth are dropped: 5 and 7 give 5, 7, 0, 0.
std::array<double, 4> NumberValues(std::initializer_list<NamedNumber> Numbers) {
  std::array<double, 4> values{};
  size_t n = 0;
  for (const NamedNumber &number : Numbers)
    if (n < values.size())
      values[n++] = number.Value;
  return values;
}

// An invalid zone gives 0 instead of a failed assertion.
int64_t ZonePointCount(int32_t Zone) {
  return ZoneIsValid(Zone) ? GetZoneNumPoints(&CurFrame->DataSet->Zones[int16_t(Zone) - 1]) : 0;
}

// The lock cannot be demanded here, since this is the call by which an add-on obtains it.
void ZynUtilLockOn() {
  AddOnExportFrame frame("ZynUtilLockOn", AddOnExportFrame::Recording::Keep,
                         AddOnExportFrame::Lock::Free);
  IncLockCount();
}

// Keeps the frame's default lock use, which demands the lock, so a call made while unlocked ends
// the process before the count is lowered.
void ZynUtilLockOff() {
  AddOnExportFrame frame("ZynUtilLockOff", AddOnExportFrame::Recording::Keep);
  DecLockCount();
}

int32_t ZynUtilLockGetCount() {
  AddOnExportFrame frame("ZynUtilLockGetCount", AddOnExportFrame::Recording::Keep,
                         AddOnExportFrame::Lock::Free);
  return LockCount;
}

// Callable without the lock, so an add-on can ask before it takes one.
ZynBoolean_t ZynUtilLockIsOn() {
  AddOnExportFrame frame("ZynUtilLockIsOn", AddOnExportFrame::Recording::Keep,
                         AddOnExportFrame::Lock::Free);
  return frame.BooleanResult(IsZynarisLocked());
}
