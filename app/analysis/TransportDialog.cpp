// The "Transport Analysis" dialog: its template, opening, the status window
// and progress display, Stop, Print and the result plot buttons. Start and
// its steps are TransportRun.cpp.
#include "app/analysis/TransportDialog.h"

#include "app/analysis/AnalysisLog.h"
#include "app/analysis/FlowDialog.h"
#include "app/analysis/ResultMenus.h"
#include "app/analysis/TransportResultStamps.h"
#include "app/document/PluvexDoc.h"
#include "app/document/Units.h"
#include "app/document/dialogs/DialogSupport.h"
#include "app/document/dialogs/DialogTemplateBuilders.h"
#include "app/document/dialogs/ListPrint.h"
#include "app/document/dialogs/ResultDlgs.h"

#include "platform/afx/MessageBox.h"
#include "platform/win/CommonControls.h"
#include "platform/win/Win.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

// Shows a transport run in a modal dialog and lets the user stop it. The solver runs inside the
// Start command, so the dialog gets messages during a run only when showTransportStatus or
// stopTransportAnalysis dispatches one. Stop merely sets flags, and m_running keeps the dialog
// from closing under the solver. This pointer is cleared by the destructor, so it cannot outlast
// the dialog it names.
CTransportAnalysisDlg *g_runningTransportDialog = nullptr;

namespace {

using namespace pluvex_templates;

// Characters read from each line of the save list; the rest of a longer line is ignored.
constexpr int MaxSaveLineLength = 50;
// Steps of the progress bar, so one step is a tenth of a percent.
constexpr int ProgressRange = 1000;
constexpr unsigned long TransportHelpTopic = 168;

DialogTemplate TransportAnalysis() {
  DialogTemplate T = pluvex_templates::Dialog("Transport Analysis", 360, 250);
  T.Items = {
      Label("Start time (days)", 10, 10, 120),
      Field(IDC_TR_START_TIME, 135, 8, 50),
      Label("Solution time step interval", 10, 26, 120),
      Field(IDC_TR_INTERVAL, 135, 24, 50),
      DialogItem(IDC_TR_TIME_UNIT, "Static", "days", SS_LEFT, 190, 26, 40, 10),
      Label("Number of solution time steps", 10, 42, 120),
      Field(IDC_TR_STEPS, 135, 40, 50),
      Label("Solution time steps to save.", 240, 10, 110),
      MultiLineField(IDC_TR_SAVE_LIST, 240, 22, 60, 40),
      Group("Status window", 7, 66, 346, 120),
      List(IDC_TR_STATUS, 15, 78, 330, 70),
      DialogItem(IDC_TR_PROGRESS, "msctls_progress32", "", WS_BORDER, 15, 152, 250, 10),
      DialogItem(IDC_TR_PERCENT, "Static", "0%", SS_LEFT, 270, 152, 60, 10),
      DialogItem(IDC_TR_ELAPSED, "Static", "Elapsed time = 0 minutes, 0. seconds.", SS_LEFT, 15,
                 164, 250, 10),
      DialogItem(IDC_TR_ESTIMATE, "Static", "Estimated time to completion = 0 minutes, 0 seconds",
                 SS_LEFT, 15, 174, 250, 10),
      Push(IDC_TR_START, "Start analysis", 10, 192, 70, 14),
      Push(IDC_TR_STOP, "Stop analysis", 85, 192, 70, 14),
      Push(IDC_TR_PRINT, "Print status window", 160, 192, 80, 14),
      Push(ID_PLOT_PLUME_RESULTS, "Plot plume concs.", 10, 212, 80, 14),
      Push(ID_PLOT_MASS_RESULTS, "Plot mass results", 95, 212, 80, 14),
      Push(ID_PLOT_CONC_TIME, "Plot conc. vs. time", 180, 212, 80, 14),
      Push(IDC_TR_HELP, "Help", 245, 192, 50, 14),
      Push(win::IDCANCEL, "Exit", 300, 192, 50, 14),
  };
  return T;
}

// The carriage return belongs to the set because the edit field ends lines with "\r\n" and getline
// removes only the "\n". Once First is found, the search from the end must succeed too, so the
// length is at least 1.
std::string Trim(const std::string &Text) {
  const size_t First = Text.find_first_not_of(" \t\r");
  if (First == std::string::npos)
    return "";
  return Text.substr(First, Text.find_last_not_of(" \t\r") - First + 1);
}

} // namespace

void AddTransportAnalysisTemplate(win::ResourceTable &Table) {
  Table.Dialogs[IDD_TRANSPORT_ANALYSIS] = TransportAnalysis();
}

// Reads one step number per line and skips blank lines. The first line that does not begin with a
// number ends the parse with nullopt and is left in BadLine. Empty text is a valid, empty list.
// Range, order and duplicates are not checked here.
std::optional<std::vector<int32_t>> parseSaveStepList(const std::string &Text,
                                                      std::string &BadLine) {
  std::vector<int32_t> Steps;
  std::istringstream In(Text);
  for (std::string Line; std::getline(In, Line);) {
    Line = Trim(Line.substr(0, MaxSaveLineLength));
    if (Line.empty())
      continue;
    int Value = 0;
    // Only the leading number counts: "12 days" gives 12.
    if (std::sscanf(Line.c_str(), "%d", &Value) != 1) {
      BadLine = Line;
      return std::nullopt;
    }
    Steps.push_back(Value);
  }
  return Steps;
}

// 3 of 8 gives "37.5%". A total of 0 counts as no progress, and a Done beyond Total is held at
// 100.
std::string progressPercentText(int Done, int Total) {
  const double Fraction = Total != 0 ? static_cast<double>(Done) / Total : 0.0;
  return formatMessage("%4.1f%%", std::min(100.0, Fraction * 100));
}

// Minutes and seconds without padding: 125 seconds read "2:5 minutes". The seconds part is kept
// from going below 0, as it could if the clock were set back during a run.
std::string elapsedTimeText(long Seconds) {
  return formatMessage("Elapsed time = %d:%d minutes", static_cast<int>(Seconds / 60),
                       static_cast<int>(std::max(0L, Seconds % 60)));
}

// Assumes the remaining steps take as long on average as those done: 10 of 40 steps in 30 seconds
// leave 30 * 30 / 10 = 90 seconds, shown as "1:30 minutes". With nothing done there is no rate to
// divide by, and with all done nothing remains, so both give a blank.
std::string estimatedTimeText(int Done, int Total, long Elapsed) {
  if (Done == Total || Done == 0)
    return " ";
  const long Remaining = static_cast<long>(static_cast<double>(Total - Done) * Elapsed / Done);
  return formatMessage("Estimated time to completion = %d:%d minutes",
                       static_cast<int>(Remaining / 60),
                       static_cast<int>(std::max(0L, Remaining % 60)));
}

CTransportAnalysisDlg::CTransportAnalysisDlg(win::HWND Parent)
    : CCmdDialog(IDD_TRANSPORT_ANALYSIS, Parent) {
  // The progress bar's window class.
  win::InitCommonControls();
  OnCommandId(IDC_TR_START, [this] { startTransportAnalysis(); });
  OnCommandId(IDC_TR_STOP, [this] { stopTransportAnalysis(); });
  OnCommandId(IDC_TR_PRINT, [this] { printStatusWindow(); });
  OnCommandId(IDC_TR_HELP, [this] { WinHelp(TransportHelpTopic); });
  // The document is set only after construction, so the three plot commands test for it when they
  // run.
  OnCommandId(ID_PLOT_PLUME_RESULTS, [this] {
    if (m_pDoc)
      onPlotPlumeResults(*m_pDoc);
  });
  OnCommandId(ID_PLOT_MASS_RESULTS, [this] {
    if (m_pDoc)
      runMassResultsDlg(*m_pDoc);
  });
  OnCommandId(ID_PLOT_CONC_TIME, [this] {
    if (m_pDoc)
      runConcTimeResultsDlg(*m_pDoc);
  });
}

CTransportAnalysisDlg::~CTransportAnalysisDlg() {
  // Clears the pointer only if it names this dialog, so destroying one dialog does not unregister
  // another.
  if (g_runningTransportDialog == this)
    g_runningTransportDialog = nullptr;
}

void CTransportAnalysisDlg::DoDataExchange(afx::CDataExchange *pDX) {
  afx::DDX_Text(pDX, IDC_TR_START_TIME, m_startTime);
  afx::DDX_Text(pDX, IDC_TR_INTERVAL, m_interval);
  afx::DDX_Text(pDX, IDC_TR_STEPS, m_steps);
  afx::DDX_Text(pDX, IDC_TR_SAVE_LIST, m_saveList);
}

void CTransportAnalysisDlg::setText(int Id, const std::string &Text) {
  win::SetWindowText(GetDlgItem(Id), Text.c_str());
}

bool CTransportAnalysisDlg::OnInitDialog() {
  CPluvexDoc &Doc = *m_pDoc;
  m_steps = Doc.m_transportSteps;
  m_interval = ShownFromStored<float>(Doc.m_transportParamB, Doc.m_timeFactor);
  m_startTime = 0;
  // An empty step list leaves the text of m_saveList as it was.
  if (!Doc.m_timeStepList.empty()) {
    m_saveList.clear();
    // A multi-line edit control needs "\r\n" to break a line; parseSaveStepList trims the "\r" off
    // again.
    for (int32_t Step : Doc.m_timeStepList)
      m_saveList += std::to_string(Step) + "\r\n";
  }
  // The base call copies the members into the fields through DoDataExchange, so the values above
  // must be set before it.
  CDialog::OnInitDialog();
  // The start time is shown as 0 and cannot be edited.
  win::EnableWindow(GetDlgItem(IDC_TR_START_TIME), false);
  const bool OnDisk = transportResultsOnDisk(Doc) == 1;
  // Mass and concentration plots are offered at once when an earlier run left results on disk; the
  // plume button starts disabled either way.
  const std::pair<int, bool> States[] = {
      {IDC_TR_START, true},           {IDC_TR_STOP, false},           {IDC_TR_PRINT, false},
      {ID_PLOT_PLUME_RESULTS, false}, {ID_PLOT_MASS_RESULTS, OnDisk}, {ID_PLOT_CONC_TIME, OnDisk}};
  for (const auto &[Id, On] : States)
    win::EnableWindow(GetDlgItem(Id), On);
  m_stop = 0;
  const win::HWND Log = GetDlgItem(IDC_TR_STATUS);
  win::SendMessage(Log, win::LB_RESETCONTENT, 0, 0);
  win::SendMessage(
      Log, win::LB_ADDSTRING, 0,
      reinterpret_cast<win::LPARAM>("Click   'Start analysis'   button to analyse data"));
  win::SendMessage(Log, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(" "));
  // Must equal the number of lines just put into the list box, since addLogLine goes by this count
  // and does not ask the control.
  m_logCount = 2;
  m_logExtent = 0;
  setText(IDC_TR_PERCENT, "0%");
  setText(IDC_TR_ESTIMATE, "Estimated time to completion = 0 seconds");
  setText(IDC_TR_ELAPSED, "Elapsed time = 0 seconds");
  setText(IDC_TR_TIME_UNIT, Doc.m_timeLabel);
  win::SendMessage(GetDlgItem(IDC_TR_PROGRESS), win::PBM_SETRANGE32, 0, ProgressRange);
  return true;
}

// The dialog stays open while the solver runs inside Start.
void CTransportAnalysisDlg::OnOK() {
  if (!m_running)
    EndDialog(win::IDOK);
}

// During a run Exit does nothing; the run has to end or be stopped first.
void CTransportAnalysisDlg::OnCancel() {
  if (!m_running)
    CDialog::OnCancel();
}

// Only a request: it sets flags and returns, and the solver goes on until it looks at them.
void CTransportAnalysisDlg::stopTransportAnalysis() {
  m_stop = 1;
  // Null when there is no solver flag to set; m_stop alone then carries the request.
  if (m_solverStop)
    *m_solverStop = 1;
  addLogLine("Analysis will be terminated at end of next iteration");
  dispatchOnePendingMessage();
}

void CTransportAnalysisDlg::printStatusWindow() {
  int16_t Width = 0, Height = 0;
  printListLines(m_hWnd, GetDlgItem(IDC_TR_STATUS), Width, Height);
}

void CTransportAnalysisDlg::addLogLine(const std::string &Text) {
  const win::HWND Log = GetDlgItem(IDC_TR_STATUS);
  // At the limit the oldest line goes before the new one is added, so the list holds the latest
  // kMaxLogLines lines.
  if (++m_logCount > kMaxLogLines) {
    win::SendMessage(Log, win::LB_DELETESTRING, 0, 0);
    m_logCount = kMaxLogLines;
  }
  win::SendMessage(Log, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(Text.c_str()));
  // A list box does not work out its own scroll width. This one is estimated from the character
  // count and only grows, even after the longest line has been dropped.
  m_logExtent = std::max(m_logExtent, kLogPixelsPerChar * static_cast<int>(Text.size()));
  win::SendMessage(Log, win::LB_SETHORIZONTALEXTENT, static_cast<win::WPARAM>(m_logExtent), 0);
}

// Takes the reports of a run. Kind -1 is ignored, 0 is a message box and nothing else, and 2 adds
// a log line and may move the progress display; any other kind only scrolls the log and dispatches
// a message.
void CTransportAnalysisDlg::showTransportStatus(int Kind, const std::string &Text, int Done,
                                                int Total) {
  if (Kind == -1)
    return;
  if (Kind == 0) {
    afx::AfxMessageBox(Text);
    return;
  }
  if (Kind == 2) {
    addLogLine(Text);
    // Without both counts the line is logged and the progress display stays as it was; this also
    // avoids dividing by zero.
    if (Done != 0 && Total != 0) {
      const double Fraction = static_cast<double>(Done) / Total;
      // 3 of 8 steps put the bar at 375 of 1000.
      win::SendMessage(GetDlgItem(IDC_TR_PROGRESS), win::PBM_SETPOS,
                       static_cast<win::WPARAM>(Fraction * ProgressRange), 0);
      // Whole seconds since m_startedAt, which must therefore be set before the first progress
      // report.
      const long Elapsed = static_cast<long>(std::time(nullptr) - m_startedAt);
      setText(IDC_TR_PERCENT, progressPercentText(Done, Total));
      setText(IDC_TR_ELAPSED, elapsedTimeText(Elapsed));
      setText(IDC_TR_ESTIMATE, estimatedTimeText(Done, Total, Elapsed));
    }
  }
  const int Count =
      static_cast<int>(win::SendMessage(GetDlgItem(IDC_TR_STATUS), win::LB_GETCOUNT, 0, 0));
  // Keeps the newest lines in view: with 30 lines, index 25 moves to the top and the last five
  // show below it. Up to 10 lines, the list stays at index 1.
  win::SendMessage(GetDlgItem(IDC_TR_STATUS), win::LB_SETTOPINDEX,
                   static_cast<win::WPARAM>(Count > 10 ? Count - 5 : 1), 0);
  // The solver holds this thread, so a click on Stop gets through only here, one message per
  // report.
  dispatchOnePendingMessage();
}

intptr_t runTransportAnalysisDlg(CPluvexDoc &Doc) {
  win::InitCommonControls();
  CTransportAnalysisDlg Dlg;
  // Must come before DoModal, because OnInitDialog uses the document without testing the pointer.
  Dlg.m_pDoc = &Doc;
  return Dlg.DoModal();
}
