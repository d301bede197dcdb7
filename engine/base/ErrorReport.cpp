// Error and warning reports, message boxes and the batch and debug logs.
#include "engine/base/ErrorReport.h"
#include "engine/base/ServiceCensus.h"

#include "engine/settings/StyleCore.h"

#include <cstdarg>
#include <cstring>

Boolean_t BatchModeFlag = false;
Boolean_t VerboseFlag = false;
FILE *DebugLog = nullptr;
FILE *BatchLogFile = nullptr;

namespace {

struct BoxKind {
  const char *Caption;
  const char *DefaultAnswer; // what the default button says, for the unattended log
};

constexpr BoxKind BoxKinds[] = {
    {"Error", "OK"},    {"Warning", "OK"},   {"Information", "OK"},
    {"Question", "OK"}, {"Question", "Yes"},
};

Boolean_t DefaultMessageBox(const char *Text, const char *Caption, MessageBoxType_e Kind) {
  std::fprintf(stderr, "%s: %s [%s]\n", Caption, Text ? Text : "",
               BoxKinds[static_cast<int>(Kind)].DefaultAnswer);
  return true;
}

MessageBoxHandler CurrentHandler;
Boolean_t MessageBoxUp = false;
Boolean_t CountingRunErrors = false;
Boolean_t RunErrorSeen = false;

Boolean_t RunHandler(const char *Text, const char *Caption, MessageBoxType_e Kind) {
  if (CurrentHandler)
    return CurrentHandler(Text, Caption, Kind);
  return DefaultMessageBox(Text, Caption, Kind);
}

} // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler Handler) {
  MessageBoxHandler old = std::move(CurrentHandler);
  CurrentHandler = std::move(Handler);
  return old;
}

namespace {

ErrorReportServices_s Services;

void Run(const std::function<void()> &Step) {
  if (Step)
    Step();
}

constexpr size_t LogLineLength = 60;

bool IsBlank(char C) {
  return C == ' ';
}

// Breaks Text (in place) into lines of at most LogLineLength characters at
// blanks; a word longer than a line stays whole on its own line.
void WrapLines(std::string &Text) {
  size_t lineStart = 0;
  size_t n = Text.size();
  while (lineStart < n) {
    size_t lineEnd = Text.find('\n', lineStart);
    if (lineEnd != std::string::npos && lineEnd - lineStart < LogLineLength) {
      lineStart = lineEnd + 1;
      continue;
    }
    // Words of this line: skip leading blanks, then take words while the
    // next word still starts within the line.
    size_t word = lineStart;
    while (word < n && IsBlank(Text[word]))
      ++word;
    size_t accepted = 0; // start of the word after the last accepted one
    bool any = false;
    for (;;) {
      size_t blank = word;
      while (blank < n && !IsBlank(Text[blank]) && Text[blank] != '\n')
        ++blank;
      if (blank >= n || Text[blank] == '\n') {
        if (blank - lineStart <= LogLineLength || !any) {
          lineStart = blank >= n ? n : blank + 1;
        } else {
          Text[accepted - 1] = '\n';
          lineStart = accepted;
        }
        break;
      }
      size_t next = blank;
      while (next < n && IsBlank(Text[next]))
        ++next;
      if (next - lineStart <= LogLineLength) {
        any = true;
        accepted = next;
        word = next;
        continue;
      }
      if (any) {
        Text[accepted - 1] = '\n';
        lineStart = accepted;
      } else {
        Text[next - 1] = '\n';
        lineStart = next;
      }
      break;
    }
  }
}

// "Err: text"; a text that begins with the mark itself is not marked twice.
void WriteLog(FILE *Log, const char *Prefix, const char *Message) {
  const std::string mark = std::string(Prefix) + ":";
  const std::string text = WrapTextForLog(Message);
  if (text.compare(0, mark.size(), mark) == 0)
    WriteLogLine(Log, "%s", text.c_str());
  else
    WriteLogLine(Log, "%s %s", mark.c_str(), text.c_str());
}

// The text an error box shows: a message that carries the logs' own "Err:"
// mark (the converter's do) is shown without it, under the box's "Error".
const char *WithoutErrorMark(const char *Message) {
  if (std::strncmp(Message, "Err:", 4) != 0)
    return Message;
  Message += 4;
  while (*Message == ' ')
    ++Message;
  return Message;
}

} // namespace

int32_t MessageBoxShown = 0;

ErrorReportServices_s InstallErrorReportServices(ErrorReportServices_s NewServices) {
  std::swap(NewServices, Services);
  return NewServices;
}

std::string WrapTextForLog(const char *Text) {
  std::string text = Text ? Text : "";
  if (text.size() > LogLineLength)
    WrapLines(text);
  return text;
}

FILE *DebugLogStream() {
  return DebugLog ? DebugLog : stdout;
}

void WriteLogLine(FILE *Log, const char *Format, ...) {
  if (!Log || !Format)
    return;
  std::va_list args;
  va_start(args, Format);
  std::va_list sizing;
  va_copy(sizing, args);
  const int size = std::vsnprintf(nullptr, 0, Format, sizing);
  va_end(sizing);
  // Built whole, whatever the length of the texts in it.
  std::string line(size_t(size > 0 ? size : 0) + 1, '\0');
  std::vsnprintf(line.data(), line.size(), Format, args);
  va_end(args);
  line.back() = '\n';
  std::fputs(line.c_str(), Log);
  std::fflush(Log);
}

Boolean_t ShowMessageBox(const char *Text, MessageBoxType_e Kind) {
  if (MessageBoxUp)
    return true;
  if (Kind == MessageBox_Information && !GlobalStyle.Interface.EnablePauses)
    return true;
  MessageBoxUp = true;
  Run(Services.ModalBegin);
  Boolean_t known = Kind >= MessageBox_Error && Kind <= MessageBox_YesNoQuestion;
  Boolean_t answer = known && RunHandler(Text ? Text : "", BoxKinds[Kind].Caption, Kind);
  Run(Services.ModalEnd);
  MessageBoxShown = 1;
  MessageBoxUp = false;
  return answer;
}

void ReportError(const char *Message) {
  if (!Message)
    Message = "";
  if (BatchModeFlag || CountingRunErrors)
    RunErrorSeen = true;
  if (BatchModeFlag) {
    if (BatchLogFile)
      WriteLog(BatchLogFile, "Err", Message);
    else
      RunHandler(WithoutErrorMark(Message), "Zynaris Error", MessageBox_Error);
    return;
  }
  ShowMessageBox(WithoutErrorMark(Message), MessageBox_Error);
  if (VerboseFlag)
    WriteLog(DebugLogStream(), "Err", Message);
  Run(Services.AfterReport);
}

void CountRunErrors(Boolean_t On) {
  CountingRunErrors = On;
}

Boolean_t RunErrorReported() {
  return RunErrorSeen;
}

void ResetRunErrors() {
  CountingRunErrors = false;
  RunErrorSeen = false;
}

void ReportWarning(const char *Message) {
  if (Services.StyleCommandRunning && Services.StyleCommandRunning())
    return;
  if (!GlobalStyle.Interface.EnableWarnings)
    return;
  if (!Message)
    Message = "";
  if (BatchModeFlag) {
    if (BatchLogFile)
      WriteLog(BatchLogFile, "Warning", Message);
    return;
  }
  ShowMessageBox(Message, MessageBox_Warning);
  if (VerboseFlag)
    WriteLog(DebugLogStream(), "Warning", Message);
  Run(Services.AfterReport);
}

void ResetErrorReport() {
  BatchModeFlag = false;
  VerboseFlag = false;
  DebugLog = nullptr;
  BatchLogFile = nullptr;
  CurrentHandler = nullptr;
  MessageBoxUp = false;
  MessageBoxShown = 0;
  ResetRunErrors();
  Services = ErrorReportServices_s();
}

// Every member of ErrorReportServices_s, for the census of the start.
ZYN_SERVICE_TABLE(ErrorReportServices_s, Services, ErrorReportServices_s{}, ModalBegin, ModalEnd,
                  AfterReport, StyleCommandRunning)
