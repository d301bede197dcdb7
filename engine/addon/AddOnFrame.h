// The frame every add-on export runs in, as far as it exists yet: the
// assertion report that ends the process when an add-on breaks the
// interface contract, and the lock exports through which add-ons take the
// engine lock around their calls. The exports grow in this folder.
#pragma once

#include "engine/ZynTypes.h"

// The assertion type of a check made before an export's work.
constexpr const char *AddOnPreCondition = "Pre-condition";

// Reports a failed check of an add-on call (type, the assertion as text, an
// explanation, the function's name) through ReportError. Returns; the
// caller ends the process (AddOnAssertionFailed does both).
void ReportAddOnAssertion(const char *Type, const char *Assertion, const char *Explanation,
                          const char *FunctionName);
// Reports the failed check and ends the process at once with exit code 1.
[[noreturn]] void AddOnAssertionFailed(const char *Type, const char *Assertion,
                                       const char *Explanation, const char *FunctionName);

#define ZYN_ADDON_EXPORT extern "C" __attribute__((visibility("default")))

// Takes the engine lock; nests; allowed without the lock.
ZYN_ADDON_EXPORT void ZynUtilLockOn();
// Releases one level of the lock. Releasing a lock that is not held is a
// failed pre-condition ("IsZynarisLocked()").
ZYN_ADDON_EXPORT void ZynUtilLockOff();
