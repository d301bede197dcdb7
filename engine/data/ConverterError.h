// How the built-in converter stops: every check of the ASCII and PLOT3D
// readers and every failed write throws ConvertError, which unwinds the
// conversion to ConvertToBinaryDataFile; there the first (and only) message
// is formed and the output files are removed. Also the converter's warning
// hook, which shows nothing unless a test listens.
#pragma once

#include "engine/ZynTypes.h"

#include <string>

struct ConvertError {
  std::string Message; // empty: the conversion fails without a message of its own
  bool WithPosition;   // the message shows the line and the place reached in it
};

// Stops the conversion with Message.
[[noreturn]] inline void ReportConvertError(std::string Message, bool WithPosition) {
  throw ConvertError{std::move(Message), WithPosition};
}

constexpr const char *ConvertFileIOErrorMessage =
    "File I/O Error.  Check disk space or file permissions.";

// Stops the conversion after a failed write.
[[noreturn]] inline void ReportConvertWriteError() {
  ReportConvertError(ConvertFileIOErrorMessage, false);
}

// Conditions worth a note that never stop a conversion. Nothing shows them;
// tests may install a hook to see them.
using ConvertWarningHook_pf = void (*)(const char *Text, Boolean_t Flag);
inline ConvertWarningHook_pf ConvertWarningHook = nullptr;

inline void ConvertWarning(const char *Text, Boolean_t Flag) {
  if (ConvertWarningHook)
    ConvertWarningHook(Text, Flag);
}
