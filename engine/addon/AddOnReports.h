// The add-on layer's formatted error report.
#pragma once

#include <string>

// Reports Format (up to three "%s") with the texts, built whole.
void ReportFormatted(const char *Format, const std::string &Arg1, const std::string &Arg2 = "",
                     const std::string &Arg3 = "");
