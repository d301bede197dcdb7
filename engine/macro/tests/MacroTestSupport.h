// Helpers the macro tests share: the parts of a macro error report that
// tests compare, and commands written as text read into compressed form.
#pragma once

#include "MessageRecorder.h"
#include "engine/macro/MacroReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace macrotest {

// The error part of a macro error report, without the line and command.
inline std::string ErrorPart(const std::string &Report) {
  return Report.substr(0, Report.find("\n\nError occurred in $! command"));
}

// The error part and the line the report names: "(PreProcessor): msg@3".
// A text that is no macro error report is returned as it is.
inline std::string Summary(const std::string &Report) {
  const std::string marker = "\n\nError occurred in $! command\nstarting on line ";
  const size_t at = Report.find(marker);
  if (at == std::string::npos)
    return Report;
  const size_t line = at + marker.size();
  return Report.substr(0, at) + "@" + Report.substr(line, Report.find(':', line) - line);
}

// The error part of every report since Recorder started.
inline std::vector<std::string> ReportedErrors(const MessageRecorder &Recorder) {
  std::vector<std::string> messages;
  for (const RecordedBox &box : Recorder.Boxes)
    messages.push_back(ErrorPart(box.Text));
  return messages;
}

// The summary of every report since Recorder started.
inline std::vector<std::string> ReportedSummaries(const MessageRecorder &Recorder) {
  std::vector<std::string> messages;
  for (const RecordedBox &box : Recorder.Boxes)
    messages.push_back(Summary(box.Text));
  return messages;
}

// The compressed form of the command written as Text, read as the text of
// one command on line 1; the read must succeed.
inline std::string Compress(const char *Text) {
  char compressed[CompressedCommandBufferSize];
  int32_t lines = 0;
  EXPECT_TRUE(ReadMacroCommand(nullptr, Text, compressed, nullptr, &lines, 1)) << Text;
  return compressed;
}

} // namespace macrotest
