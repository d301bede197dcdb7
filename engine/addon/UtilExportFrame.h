// The steps the object-utility, callback and menu exports share: recording
// is paused for the export's own work and resumed on return, the engine
// lock is required first, and each check that fails is reported as an
// add-on assertion that ends the process.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/addon/AddOnFrame.h"

constexpr const char *AddOnPostCondition = "Post-condition";
constexpr const char *AddOnInvariant = "Invariant";

class UtilExportFrame_c {
public:
  // PauseRecording FALSE is for the exports that write to the record file.
  explicit UtilExportFrame_c(const char *Function, Boolean_t PauseRecording = true);
  ~UtilExportFrame_c();
  UtilExportFrame_c(const UtilExportFrame_c &) = delete;
  UtilExportFrame_c &operator=(const UtilExportFrame_c &) = delete;

  // A pre-condition on the arguments.
  void Require(Boolean_t Condition, const char *Assertion, const char *Explanation) const {
    Check(Condition, AddOnPreCondition, Assertion, Explanation);
  }
  void Check(Boolean_t Condition, const char *Type, const char *Assertion,
             const char *Explanation) const {
    if (!Condition)
      AddOnAssertionFailed(Type, Assertion, Explanation, Function);
  }
  // The usual result check of a truth value.
  ZynBoolean_t Result(Boolean_t Value) const { return Value ? 1 : 0; }
  const char *Name() const { return Function; }

private:
  const char *Function;
  Boolean_t PauseRecording;
  Boolean_t WasRecording = false;
};

// A string the engine hands to an add-on: entered in the registry, so that
// ZynUtilStringDealloc accepts it. NULL stays NULL.
char *HandOutString(char *String);
// The registry test of a string an add-on passes back to be freed.
Boolean_t IsHandedOutString(const char *String);
