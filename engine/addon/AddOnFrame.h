// The frame every add-on export runs in: the engine's resource module made
// current, macro recording paused, the lock and the arguments checked before
// the work and the result after it. A failed check is reported
// (ReportAddOnAssertion), the user is offered once to save the work as
// crash.lay, and the process ends with exit code 1 without returning to the
// add-on. The lock exports live here too.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/InputSpec.h"
#include "platform/win/WinTypes.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/addonapi/ZynAddOn.h"

// The assertion types of the report.
constexpr const char *AddOnPreCondition = "Pre-condition";
constexpr const char *AddOnPostCondition = "Post-condition";
constexpr const char *AddOnInvariant = "Invariant";
// A check of what an add-on callback returned to the engine.
constexpr const char *AddOnCallbackCheck = "Check";

// Reports a failed check of an add-on call (type, the assertion as text, an
// explanation, the function's name) through ReportError, then offers the
// crash layout (OfferCrashLayout). Returns; the caller ends the process
// (AddOnAssertionFailed does both).
void ReportAddOnAssertion(const char *Type, const char *Assertion, const char *Explanation,
                          const char *FunctionName);
// Reports the failed check and ends the process at once with exit code 1.
[[noreturn]] void AddOnAssertionFailed(const char *Type, const char *Assertion,
                                       const char *Explanation, const char *FunctionName);
// The check of a value against a run-time range: the assertion reads
// "Low <= Name && Name <= High" (numbers as %g). Reports and ends the process.
[[noreturn]] void AddOnRangeAssertionFailed(const char *Type, const char *Name, double Low,
                                            double High, const char *Explanation,
                                            const char *FunctionName);

// Once per process: asks (outside batch mode) whether to save the work as
// crash.lay in the user's settings folder and does so on Yes; then closes
// the batch and verbose logs so that what they hold reaches the disk.
void OfferCrashLayout();
// Writes every frame's data set that needs saving to a temporary binary data
// file (the frames are pushed round once, so their order is kept) and saves
// the layout to CrashLayoutPath(). FALSE when something could not be saved.
Boolean_t SaveCrashLayout();
// Where the crash layout is saved.
const char *CrashLayoutPath();
// Forgets that the crash layout was offered (tests only run one process).
void ResetCrashLayoutOffer();

// The frame of one export call. Construct it first thing in the export; it
// checks the lock unless the export runs without it, and pauses recording
// unless the export reads or writes the record itself. The destructor
// restores what the constructor changed.
class AddOnExportFrame {
public:
  enum class Recording { Pause, Keep };
  enum class Lock { Required, Free };

  explicit AddOnExportFrame(const char *FunctionName, Recording RecordingUse = Recording::Pause,
                            Lock LockUse = Lock::Required);
  ~AddOnExportFrame();
  AddOnExportFrame(const AddOnExportFrame &) = delete;
  AddOnExportFrame &operator=(const AddOnExportFrame &) = delete;

  // The checks: when Condition is false the failure is reported with this
  // export's name and the process ends.
  void Require(bool Condition, const char *Assertion, const char *Explanation) const;
  void Ensure(bool Condition, const char *Assertion, const char *Explanation) const;
  void Invariant(bool Condition, const char *Assertion, const char *Explanation) const;
  // Pre-condition X within [Low, High], reported as a range assertion.
  void RequireRange(double Value, const char *Name, double Low, double High,
                    const char *Explanation) const;
  // Pre-condition: the argument Name is a number an export takes
  // (IsEntryNumber, ValueLimits.h): a NaN or an infinity fails
  // "isfinite(Name)"; with Limits a finite value outside them fails the
  // range form. The explanation is "Invalid Name argument.".
  void RequireNumber(double Value, const char *Name, const InputSpec *Limits = nullptr) const;
  // The same for each of the Count values of the array Name, reported as
  // Name[i].
  void RequireNumbers(const double *Values, int32_t Count, const char *Name,
                      const InputSpec *Limits = nullptr) const;
  // The result check of every export that returns a truth value; returns
  // the value as it crosses the interface.
  ZynBoolean_t BooleanResult(Boolean_t Result) const;

  const char *FunctionName() const { return Function; }

private:
  // The check of RequireNumber on the value Element of the argument Name.
  void RequireNumberAt(double Value, const std::string &Element, const char *Name,
                       const InputSpec *Limits) const;

  const char *Function;
  win::HINSTANCE SavedResourceModule;
  bool RecordingPaused;
  Boolean_t SavedRecording = false;
};

// The validators of the checks. Text and geometry ids are valid while their
// record is in the current frame's ring; zones and variables (1-based) while
// they are enabled in the current frame's data set, which the caller has
// checked exists.
struct TextRecord_s;
struct GeomRecord_s;
Boolean_t TextIsValid(uint32_t Id);
Boolean_t GeomIsValid(uint32_t Id);
// The record of a valid id; NULL otherwise.
TextRecord_s *TextFromId(uint32_t Id);
GeomRecord_s *GeomFromId(uint32_t Id);
Boolean_t ZoneIsValid(int32_t Zone);
Boolean_t VarIsValid(int32_t Var);
// Kinds of a valid zone (1-based), and its number of points: IMax for a
// finite-element zone, IMax x JMax x KMax for an ordered one.
Boolean_t ZoneIsFiniteElement(int32_t Zone);
Boolean_t ZoneIsOrdered(int32_t Zone);
int64_t ZonePointCount(int32_t Zone);

// The truth-value test of the checks: the byte is 0 or 1.
inline bool ValidBoolean(ZynBoolean_t Value) {
  return Value == 0 || Value == 1;
}

// Checks shared by the exports: a text that is given and not empty; a set
// handed out by the engine and still allocated; a truth value (failing with
// Assertion); a current frame with a data set (Message names the data set as
// the export's own check text does).
bool NonEmpty(const char *Text);
bool SetValid(const Set_s *Set);
void RequireBoolean(const AddOnExportFrame &Frame, ZynBoolean_t Value, const char *Assertion);
void RequireFrameAndDataSet(const AddOnExportFrame &Frame,
                            const char *Message = "Invalid data set.");

// A number argument and its name, for the check of several at once.
struct NamedNumber {
  double Value;
  const char *Name;
};
// Frame.RequireNumber with AnyValueLimits on each, in order: the numbers of
// an export that no range or clamp of its own limits.
void RequireNumbers(const AddOnExportFrame &Frame, std::initializer_list<NamedNumber> Numbers);
// The values of Numbers in order, then 0: the places of an action that
// takes up to four numbers.
std::array<double, 4> NumberValues(std::initializer_list<NamedNumber> Numbers);
// The size checks written "X != 0.0": TRUE for a number other than 0, so
// that a NaN fails them as 0 does.
inline bool NonZero(double Value) {
  return Value < 0.0 || Value > 0.0;
}
