/*
 * Formats an add-on message in two snprintf passes, the first only measuring, and passes it to
 * ReportError.
 */
#include "engine/addon/AddOnReports.h"

#include "engine/base/ErrorReport.h"

#include <cstdio>

void ReportFormatted(const char *Format, const std::string &Arg1, const std::string &Arg2,
                     const std::string &Arg3) {
  // Built whole whatever the lengths of the names.
  const int size = std::snprintf(nullptr, 0, Format, Arg1.c_str(), Arg2.c_str(), Arg3.c_str());
  // The extra byte takes the terminating zero; a negative size, meaning failure, counts as 0.
  std::string text(size_t(size > 0 ? size : 0) + 1, '\0');
  std::snprintf(text.data(), text.size(), Format, Arg1.c_str(), Arg2.c_str(), Arg3.c_str());
  text.resize(text.size() - 1);
  ReportError(text.c_str());
}
