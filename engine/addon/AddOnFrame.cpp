// The add-on assertion report and the lock exports.
#include "engine/addon/AddOnFrame.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/Lock.h"

#include <cstdio>
#include <cstdlib>

void ReportAddOnAssertion(const char *Type, const char *Assertion, const char *Explanation,
                          const char *FunctionName) {
  // The report holds at most 511 characters; longer texts are cut.
  char text[512];
  std::snprintf(text, sizeof text,
                "Assertion trap in function call from an Add-on:\n\nAssertion Type: %s\n"
                "Assertion: %s\nFunction: %s\nExplanation: %s\n",
                Type ? Type : "", Assertion ? Assertion : "", FunctionName ? FunctionName : "",
                Explanation ? Explanation : "");
  ReportError(text);
}

void AddOnAssertionFailed(const char *Type, const char *Assertion, const char *Explanation,
                          const char *FunctionName) {
  ReportAddOnAssertion(Type, Assertion, Explanation, FunctionName);
  // End at once, without the engine's shut-down; what the logs hold is
  // flushed first.
  std::fflush(nullptr);
  std::_Exit(1);
}

void ZynUtilLockOn() {
  IncLockCount();
}

void ZynUtilLockOff() {
  if (!IsZynarisLocked())
    AddOnAssertionFailed(AddOnPreCondition, "IsZynarisLocked()", "Zynaris must be locked",
                         "ZynUtilLockOff");
  DecLockCount();
}
