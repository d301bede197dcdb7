// Error and warning reports, message boxes and the batch and debug logs.
#include "engine/base/ErrorReport.h"

#include "engine/style/StyleCore.h"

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
    {"Error", "OK"},    {"Warning", "OK"}, {"Information", "OK"},
    {"Question", "OK"}, {"Question", "Yes"},
};

Boolean_t DefaultMessageBox(const char *Text, const char *Caption, MessageBoxType_e Kind) {
  std::fprintf(stderr, "%s: %s [%s]\n", Caption, Text ? Text : "",
               BoxKinds[static_cast<int>(Kind)].DefaultAnswer);
  return true;
}

MessageBoxHandler CurrentHandler;
Boolean_t MessageBoxUp = false;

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

FILE *DebugLogStream() { return DebugLog ? DebugLog : stdout; }

Boolean_t ShowMessageBox(const char *Text, MessageBoxType_e Kind) {
  if (MessageBoxUp)
    return true;
  if (Kind == MessageBox_Information && !GlobalStyle.Interface.EnablePauses)
    return true;
  if (Kind < MessageBox_Error || Kind > MessageBox_YesNoQuestion)
    return false;
  MessageBoxUp = true;
  Boolean_t answer = RunHandler(Text, BoxKinds[Kind].Caption, Kind);
  MessageBoxUp = false;
  return answer;
}

void ReportError(const char *Message) {
  if (!Message)
    Message = "";
  if (BatchModeFlag) {
    if (BatchLogFile) {
      std::fprintf(BatchLogFile, "Err: %s\n", Message);
      std::fflush(BatchLogFile);
    } else {
      RunHandler(Message, "Zynaris Error", MessageBox_Error);
    }
    return;
  }
  ShowMessageBox(Message, MessageBox_Error);
  if (VerboseFlag)
    std::fprintf(DebugLogStream(), "Err: %s\n", Message);
}

void ReportWarning(const char *Message) {
  if (!GlobalStyle.Interface.EnableWarnings)
    return;
  if (!Message)
    Message = "";
  if (BatchModeFlag) {
    if (BatchLogFile) {
      std::fprintf(BatchLogFile, "Warning: %s\n", Message);
      std::fflush(BatchLogFile);
    }
    return;
  }
  ShowMessageBox(Message, MessageBox_Warning);
  if (VerboseFlag)
    std::fprintf(DebugLogStream(), "Warning: %s\n", Message);
}

void ResetErrorReport() {
  BatchModeFlag = false;
  VerboseFlag = false;
  DebugLog = nullptr;
  BatchLogFile = nullptr;
  CurrentHandler = nullptr;
  MessageBoxUp = false;
}
