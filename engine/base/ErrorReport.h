// How the engine tells the user things: errors, warnings and message boxes,
// the batch log, the debug log and the run-mode flags they depend on.
//
// Message boxes go through one replaceable handler. Without a display the
// default handler writes the caption and text to standard error and answers
// with the box's default button; tests install a handler that records the
// texts and answers from a script.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"

#include <cstdio>
#include <functional>
#include <string>

// Answers a message box: TRUE for OK or Yes.
using MessageBoxHandler =
    std::function<Boolean_t(const char *Text, const char *Caption, MessageBoxType_e Kind)>;

// Installs a handler (an empty one restores the default); returns the old one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler Handler);

// What the window framework does around a report. The framework installs
// its own; until then nothing happens around a box.
struct ErrorReportServices_s {
  // Before and after a box: the engine lock, the modal-state broadcasts
  // and the enabling of the engine's windows.
  std::function<void()> ModalBegin;
  std::function<void()> ModalEnd;
  // After an error or warning box: pending paint messages are processed.
  std::function<void()> AfterReport;
  // A style command of a macro is being carried out (warnings are quiet).
  std::function<Boolean_t()> StyleCommandRunning;
};

// Installs Services (empty members do nothing); returns the old set.
ErrorReportServices_s InstallErrorReportServices(ErrorReportServices_s Services);

// Set to 1 after every message box; the edit-field commit reads and clears it.
extern int32_t MessageBoxShown;

// The text as it goes to the batch and debug logs: texts of more than 60
// characters are broken at blanks into lines of at most 60 characters; a
// word longer than a line stays whole on a line of its own.
std::string WrapTextForLog(const char *Text);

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

// The one writer of the logs (the batch log, the debug log): writes the
// text formatted as printf does, then a line end, and flushes the stream,
// so that a run that dies (in an add-on, or killed) leaves every line
// written before in the file. A NULL Log writes nothing.
void WriteLogLine(FILE *Log, const char *Format, ...) __attribute__((format(printf, 2, 3)));

// A modal message box of the given kind; TRUE for OK or Yes. An information
// box while ENABLEPAUSES is off, and any box while another is up, show
// nothing and answer TRUE; an unknown kind shows nothing and answers FALSE
// (after the modal begin and end).
Boolean_t ShowMessageBox(const char *Text, MessageBoxType_e Kind);

// Shows an error ("Error" box), or writes "Err: <text>" to the batch log in
// batch mode (a text that carries the "Err:" mark already, as the data-file
// converter's do, is written as it is). Returns when the user has closed the
// box. Every error counts against the run (below).
void ReportError(const char *Message);

// The run's outcome for the exit status. A batch run counts every error it
// reports; an interactive run counts those reported while counting is on
// (the start-up turns it on while the files of the command line, the -p
// macro among them, are processed). A run that counted one ends with a
// failure status.
void CountRunErrors(Boolean_t On);
Boolean_t RunErrorReported();
// Forgets the counted errors (a new run in the same process).
void ResetRunErrors();

// Shows a warning when ENABLEWARNINGS is on and no style command of a macro
// is running; in batch mode writes "Warning: <text>" to the batch log
// instead.
void ReportWarning(const char *Message);

// Restores every flag and the handler to their start values (tests).
void ResetErrorReport();
