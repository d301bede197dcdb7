// How the engine tells the user things: errors, warnings and message boxes,
// the batch log, the debug log and the run-mode flags they depend on.
//
// Message boxes go through one replaceable handler. Without a display the
// default handler writes the caption and text to standard error and answers
// with the box's default button; tests install a handler that records the
// texts and answers from a script.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdio>
#include <functional>

enum MessageBoxType_e : int32_t {
  MessageBox_Error = 0,
  MessageBox_Warning = 1,
  MessageBox_Information = 2,
  MessageBox_OkCancelQuestion = 3,
  MessageBox_YesNoQuestion = 4
};

// Answers a message box: TRUE for OK or Yes.
using MessageBoxHandler = std::function<Boolean_t(const char *Text, const char *Caption,
                                                  MessageBoxType_e Kind)>;

// Installs a handler (an empty one restores the default); returns the old one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler Handler);

// The engine is running in batch mode (-b): no dialogs, errors to the batch log.
extern Boolean_t BatchModeFlag;
// Verbose output (PRINTDEBUG): trace lines and copies of messages to DebugLog.
extern Boolean_t VerboseFlag;
// The verbose output stream; standard output when NULL.
extern FILE *DebugLog;
// The batch log, open in batch mode; NULL otherwise.
extern FILE *BatchLogFile;

// The stream verbose lines go to (DebugLog, or standard output).
FILE *DebugLogStream();

// A modal message box of the given kind; TRUE for OK or Yes. An information
// box while ENABLEPAUSES is off, and any box while another is up, show
// nothing and answer TRUE; an unknown kind answers FALSE.
Boolean_t ShowMessageBox(const char *Text, MessageBoxType_e Kind);

// Shows an error ("Error" box), or writes "Err: <text>" to the batch log in
// batch mode. Returns when the user has closed the box.
void ReportError(const char *Message);

// Shows a warning when ENABLEWARNINGS is on; in batch mode writes
// "Warning: <text>" to the batch log instead.
void ReportWarning(const char *Message);

// Restores every flag and the handler to their start values (tests).
void ResetErrorReport();
