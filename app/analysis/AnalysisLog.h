// The receiving end of what the numerical models report while an analysis
// runs: the log of the running analysis dialog, the numbered message table
// of the flow and Gaussian-plume models, and the callbacks the models'
// wrappers call. The dialog itself is FlowDialog.h.
#pragma once

#include "app/models/ModelCallbacks.h"

#include "platform/win/WinTypes.h"

#include <functional>
#include <memory>
#include <string>

// The log-line kind every caller passes.
constexpr int kLogLineKind = 2;
// Counted lines the log keeps; the next one removes the first.
constexpr int kMaxLogLines = 500;
// Characters a formatted model message keeps.
constexpr int kKernelMessageSize = 200;
// Horizontal extent of a log line per character, in pixels.
constexpr int kLogPixelsPerChar = 8;

// The log of an analysis dialog: the list (control 1019), its counted lines
// and its horizontal extent in pixels. The "Analyse" dialog (FlowDialog.h)
// is one.
class AnalysisLogWindow {
public:
  win::HWND m_logList;
  int m_logCount = 0;
  int m_logExtent = 0;
  // Pushes the dialog's data to its controls after a line.
  virtual void showLogData() = 0;

protected:
  ~AnalysisLogWindow() = default;
};

// The dialog whose Start button was pressed last, while it exists; the log
// operations write to it.
extern AnalysisLogWindow *g_runningAnalysisDialog;

// Appends Text to the log of the running analysis dialog (Kind 2, the log
// line kind every caller passes) and dispatches one pending window message.
// Without a running dialog nothing happens.
void logAnalysisText(int Kind, const char *Text);

// Removes one pending window message of any window, if there is one, and
// translates and dispatches it; a quit message is posted again.
void dispatchOnePendingMessage();

// The log line of model message Number with the values the model passed;
// *ShowBox tells whether the message is also shown in a box first.
std::string formatKernelMessage(int Number, int I1, int I2, int I3, double D1, double D2, double D3,
                                bool *ShowBox = nullptr);
// Formats message Number, shows it in a box where the table says so, and
// logs it as logAnalysisText does.
void logKernelMessage(int Number, int I1, int I2, int I3, double D1, double D2, double D3);

// ---- The callbacks of the models' wrappers

// logKernelMessage with the same values.
void GUIlogMessageNumber(int Number, int I1, int I2, int I3, double D1, double D2, double D3);
// A transport progress line: the first Length characters of Text.
void GUIshowProgress(int Kind, const char *Text, int Length, int Done, int Total);
// A transport concentration field; the values pass on unchanged.
void GUIsaveConcField(int Kind, double First, double Second);

// Where the transport callbacks go: the transport analysis dialog installs
// its status display and its per-step field writer while it runs. Until
// then the two callbacks do nothing.
struct TransportCallbackTargets {
  std::function<void(int Kind, const std::string &Line, int Done, int Total)> showTransportStatus;
  std::function<void(int Kind, double First, double Second)> writeTransportFieldStep;
};
// Installs a set of targets; returns the previous set.
TransportCallbackTargets SetTransportCallbackTargets(TransportCallbackTargets Targets);

// The callbacks as the models take them.
class AnalysisCallbacks : public models::ModelCallbacks {
public:
  void GUIlogMessageNumber(int Number, int I1, int I2, int I3, double D1, double D2,
                           double D3) override {
    ::GUIlogMessageNumber(Number, I1, I2, I3, D1, D2, D3);
  }
  void GUIshowProgress(int Kind, const char *Text, int Length, int Done, int Total) override {
    ::GUIshowProgress(Kind, Text, Length, Done, Total);
  }
  void GUIsaveConcField(int Kind, double First, double Second) override {
    ::GUIsaveConcField(Kind, First, Second);
  }
  // The models' text files go through the file-name lookup and replace
  // their old copies only when written whole.
  std::unique_ptr<models::ModelOutputFile> openOutputFile(const std::string &Name) override;
};
