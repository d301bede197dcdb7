// The log of the running analysis dialog: counted lines with the oldest
// dropped past the limit, the one-message pump after every line that lets
// Stop reach the dialog while a model runs, the numbered message table of
// the flow and Gaussian-plume models, and the models' callbacks.
#include "app/analysis/AnalysisLog.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/ReplacementFile.h"
#include "platform/win/Win.h"

#include <cstdio>
#include <cstring>
#include <iterator>

AnalysisLogWindow *g_runningAnalysisDialog = nullptr;

namespace {

// Which of the seven values a message prints, in the order its text names
// them. A message prints only what the model passes.
enum class Values {
  None,
  D1,           // d1
  I1,           // i1
  I1D1,         // i1, d1
  I1I2,         // i1, i2
  I1D1D2,       // i1, d1, d2
  D1I1D2D3I1,   // d1, i1, d2, d3, i1
  I1I2D1D2I2,   // i1, i2, d1, d2, i2
  D3I1I2D1D2D3, // d3, i1, i2, d1, d2, d3
};

struct KernelMessage {
  int Number;
  const char *Format;
  Values Order;
  bool Box;
};

constexpr KernelMessage kKernelMessages[] = {
    {110, "Error in calculating image of First No-Flow Boundary", Values::None, false},
    {120, "Error in calculating image of Second No-Flow Boundary", Values::None, false},
    {130, "Error in calculating image of First No-Flow Boundary across Second No-Flow Boundary",
     Values::None, false},
    {140, "Error 2 in calculating image of 2nd No-Flow Boundary", Values::None, false},
    {160, "ERROR:  Drawdown greater than saturated thickness.", Values::None, false},
    {161, "Please check input parameters", Values::None, false},
    {162, "(e.g. pumping rate or hydraulic conductivity).", Values::None, false},
    {163, "(Try reducing conductance of rivers and lakes).", Values::None, false},
    {164, "  H0 = %g", Values::D1, false},
    {165, "  H0**2 = %g", Values::D1, false},
    {166, "  TERM = %g", Values::D1, false},
    {167, "  TEST = %g", Values::D1, false},
    {168, "  TEST  MUST BE > 0", Values::None, false},
    // The solver's own limits: iterations, a head that is not a number,
    // memory for its work arrays.
    {170, "ERROR: no convergence after %d iterations: Max Head Change = %g, tolerance = %g",
     Values::I1D1D2, false},
    {171, "ERROR: head is not a finite number at grid point (%d, %d)", Values::I1I2, false},
    {172, "ERROR: not enough memory for a flow analysis of %d grid points", Values::I1, false},
    {200, "Max Head Change for Iter No. %d = %.4f", Values::I1D1, false},
    {210, "Analysis iteration procedure interrupted", Values::None, false},
    {220, "Error in calculating Vertical Boundary", Values::None, false},
    {230, "Error in calculating Horizontal Boundary", Values::None, false},
    {240, "Well is Outside No-Flow Boundary", Values::None, false},
    {1010, "Scaling Concentrations...", Values::None, false},
    {1021, "ERROR: number of usable right hand side points < 2", Values::None, true},
    {1022, "ERROR: number of usable left hand side points < 2", Values::None, true},
    {1040, "Error in FUNCTION LHSSIG. L = %d.  L must be > 0 ", Values::I1, false},
    {1050,
     "ERROR: computing SQRT(%e) in COORDP(), I = %d,  SIGCT(I) = %e,  CCL(I) = %e: SIGCT(%d) "
     "SQRT(ABS()) used",
     Values::D1I1D2D3I1, false},
    {1052,
     "ERROR: computing SQRT(%e) in COORD2(), I = %d,  SLHST(I) = %e,  CCL(I) = %e: SIGCT(%d) "
     "SQRT(ABS())",
     Values::D1I1D2D3I1, false},
    // The model passes K, N, MCL and CCL2(N): the logarithm's argument is
    // named, not printed.
    {1053,
     "ERROR: computing LOG(MCL/CCL2(N)) in IGAUSM(), K = %d, N = %d,  MCL = %e,  CCL2(N) = %e: "
     "SIGCT(%d) SQRT(ABS())",
     Values::I1I2D1D2I2, false},
    {1054,
     "ERROR: computing SQRT(%e) in IGAUSM2(), K = %d, N = %d,  MCL = %e,  CCL2(N) = %e: sqrt(arg) "
     " arg = ARG  = %e",
     Values::D3I1I2D1D2D3, false},
};

constexpr const char *kUndefinedMessage =
    " ******** Undefined error message number ******************";

const KernelMessage *FindKernelMessage(int Number) {
  for (const KernelMessage &Message : kKernelMessages)
    if (Message.Number == Number)
      return &Message;
  return nullptr;
}

TransportCallbackTargets &TransportTargets() {
  static TransportCallbackTargets Targets;
  return Targets;
}

// Appends a counted line; past the limit the first line goes.
void AppendCountedLine(AnalysisLogWindow &Dlg, const char *Text) {
  if (++Dlg.m_logCount > kMaxLogLines) {
    --Dlg.m_logCount;
    win::SendMessage(Dlg.m_logList, win::LB_DELETESTRING, 0, 0);
  }
  win::SendMessage(Dlg.m_logList, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(Text));
  const int Extent = kLogPixelsPerChar * static_cast<int>(std::strlen(Text));
  if (Extent > Dlg.m_logExtent)
    Dlg.m_logExtent = Extent;
  win::SendMessage(Dlg.m_logList, win::LB_SETHORIZONTALEXTENT,
                   static_cast<win::WPARAM>(Dlg.m_logExtent), 0);
}

// After every line: keep the newest lines in sight, let exactly one pending
// message through (that is how Stop reaches the dialog while a model runs),
// and push the dialog's data to its controls.
void PumpOneLogMessage(AnalysisLogWindow &Dlg) {
  if (Dlg.m_logCount > 10)
    win::SendMessage(Dlg.m_logList, win::LB_SETTOPINDEX,
                     static_cast<win::WPARAM>(Dlg.m_logCount - 5), 0);
  dispatchOnePendingMessage();
  // The message may have been the one that closed the process's windows.
  if (g_runningAnalysisDialog == &Dlg)
    Dlg.showLogData();
}

} // namespace

void dispatchOnePendingMessage() {
  win::MSG Message;
  if (!win::PeekMessage(&Message, {}, 0, 0, win::PM_REMOVE))
    return;
  if (!win::KeepQuit(Message)) // a quit stays for the loop that ends on it
    win::PumpMessage(Message);
}

void logAnalysisText(int Kind, const char *Text) {
  AnalysisLogWindow *Dlg = g_runningAnalysisDialog;
  if (Kind != kLogLineKind || !Dlg || !Text)
    return;
  AppendCountedLine(*Dlg, Text);
  PumpOneLogMessage(*Dlg);
}

std::string formatKernelMessage(int Number, int I1, int I2, int I3, double D1, double D2, double D3,
                                bool *ShowBox) {
  (void)I3;
  const KernelMessage *Message = FindKernelMessage(Number);
  if (ShowBox)
    *ShowBox = !Message || Message->Box;
  if (!Message)
    return kUndefinedMessage;
  char Line[kKernelMessageSize];
  const char *F = Message->Format;
  switch (Message->Order) {
  case Values::None:
    std::snprintf(Line, sizeof Line, "%s", F);
    break;
  case Values::D1:
    std::snprintf(Line, sizeof Line, F, D1);
    break;
  case Values::I1:
    std::snprintf(Line, sizeof Line, F, I1);
    break;
  case Values::I1D1:
    std::snprintf(Line, sizeof Line, F, I1, D1);
    break;
  case Values::I1I2:
    std::snprintf(Line, sizeof Line, F, I1, I2);
    break;
  case Values::I1D1D2:
    std::snprintf(Line, sizeof Line, F, I1, D1, D2);
    break;
  case Values::D1I1D2D3I1:
    std::snprintf(Line, sizeof Line, F, D1, I1, D2, D3, I1);
    break;
  case Values::I1I2D1D2I2:
    std::snprintf(Line, sizeof Line, F, I1, I2, D1, D2, I2);
    break;
  case Values::D3I1I2D1D2D3:
    std::snprintf(Line, sizeof Line, F, D3, I1, I2, D1, D2, D3);
    break;
  }
  return Line;
}

void logKernelMessage(int Number, int I1, int I2, int I3, double D1, double D2, double D3) {
  bool ShowBox = false;
  const std::string Line = formatKernelMessage(Number, I1, I2, I3, D1, D2, D3, &ShowBox);
  if (ShowBox)
    afx::AfxMessageBox(Line, afx::MB_OK);
  logAnalysisText(kLogLineKind, Line.c_str());
}

void GUIlogMessageNumber(int Number, int I1, int I2, int I3, double D1, double D2, double D3) {
  logKernelMessage(Number, I1, I2, I3, D1, D2, D3);
}

void GUIshowProgress(int Kind, const char *Text, int Length, int Done, int Total) {
  if (!TransportTargets().showTransportStatus)
    return;
  const std::string Line = Text && Length > 0 ? std::string(Text, static_cast<size_t>(Length)) : "";
  TransportTargets().showTransportStatus(Kind, Line, Done, Total);
}

void GUIsaveConcField(int Kind, double First, double Second) {
  if (TransportTargets().writeTransportFieldStep)
    TransportTargets().writeTransportFieldStep(Kind, First, Second);
}

TransportCallbackTargets SetTransportCallbackTargets(TransportCallbackTargets Targets) {
  TransportCallbackTargets Old = std::move(TransportTargets());
  TransportTargets() = std::move(Targets);
  return Old;
}

namespace {

// A model's text file on the platform's replacement of files.
class ReplacingModelFile : public models::ModelOutputFile {
public:
  std::FILE *stream() override { return File.Stream(); }
  bool commit() override { return File.Commit(); }

  os::ReplacementFile File;
};

} // namespace

std::unique_ptr<models::ModelOutputFile>
AnalysisCallbacks::openOutputFile(const std::string &Name) {
  auto File = std::make_unique<ReplacingModelFile>();
  if (!File->File.Open(Name))
    return nullptr;
  return File;
}
