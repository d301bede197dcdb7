// The "Analyse" dialog: opening (gathering the project), Start with the
// closing lines of the log and the offer to save, Stop, and the guards that
// keep the dialog open while a model runs inside its Start handler.
#include "app/analysis/FlowDialog.h"

#include "app/analysis/AnalysisLog.h"
#include "app/analysis/GaussRun.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/ListPrint.h"

#include "platform/afx/MessageBox.h"
#include "platform/win/Win.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char *kTerminatedByError = "***** Analysis TERMINATED due to ERROR ******";
constexpr const char *kTerminatedByUser = "***** Analysis TERMINATED by user ******";
constexpr const char *kCompleted = "Analysis completed";

// Centres the dialog on its owner, or on the screen when it has none
// (screen coordinates, as a top-level window is placed).
void CenterOnOwner(win::HWND Window) {
  win::RECT Box, Around;
  if (!win::GetWindowRect(Window, &Box))
    return;
  win::HWND Owner = win::GetParent(Window);
  if (!Owner || !win::GetWindowRect(Owner, &Around))
    Around = win::RECT{0, 0, win::GetSystemMetrics(win::SM_CXSCREEN),
                       win::GetSystemMetrics(win::SM_CYSCREEN)};
  const int Width = Box.right - Box.left, Height = Box.bottom - Box.top;
  const int X = (Around.left + Around.right - Width) / 2;
  const int Y = (Around.top + Around.bottom - Height) / 2;
  win::MoveWindow(Window, X, Y, Width, Height, true);
}

} // namespace

CFlow::CFlow(win::HWND Parent) : CCmdDialog(IDD_ANALYSE, Parent) {
  // The button "Plot results" has no handler here: it goes to the site map
  // view, the dialog's owner.
  m_ownerRoute.OnCommandId(ID_PLOT_RESULTS,
                           [this] { onPlotResults(m_pDoc ? m_pDoc->m_pView : nullptr); });
  SetRouteTarget(&m_ownerRoute);
  OnCommandId(IDC_START_ANALYSIS, [this] { runAnalysis(); });
  OnCommandId(IDC_STOP_ANALYSIS, [this] { stopAnalysis(); });
  OnCommandId(IDC_PRINT_LOG, [this] { printAnalysisLog(); });
}

CFlow::~CFlow() {
  if (g_runningAnalysisDialog == this)
    g_runningAnalysisDialog = nullptr;
}

void CFlow::DoDataExchange(afx::CDataExchange *pDX) {
  m_logList = pDX->PrepareCtrl(IDC_ANALYSIS_LOG);
}

void CFlow::enableButtons(bool Exit, bool Start, bool Stop, bool Print, bool Plot) {
  const std::pair<int, bool> States[] = {{win::IDOK, Exit},
                                         {IDC_START_ANALYSIS, Start},
                                         {IDC_STOP_ANALYSIS, Stop},
                                         {IDC_PRINT_LOG, Print},
                                         {ID_PLOT_RESULTS, Plot}};
  for (const auto &[Id, On] : States)
    win::EnableWindow(GetDlgItem(Id), On);
}

void CFlow::addUncountedLine(const char *Text) {
  win::SendMessage(m_logList, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(Text));
}

bool CFlow::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterOnOwner(m_hWnd);
  const bool ResultsOnDisk = m_mode == kAnalysisFlow && m_pDoc && isHeadPltCurrent(*m_pDoc);
  enableButtons(true, true, false, false, ResultsOnDisk);

  m_flow_stop = 0;
  m_args = FlowAnalysisArrays();
  if (m_pDoc)
    gatherAnalysisArrays(*m_pDoc, m_pDoc->m_analysisKind, m_args);

  win::SendMessage(m_logList, win::LB_RESETCONTENT, 0, 0);
  addUncountedLine("Click   'Start analysis'   button to analyse data");
  addUncountedLine(" ");
  m_logCount = 2;
  UpdateData(false);
  return true;
}

// The dialog stays open while a model runs inside the Start handler: the
// per-line message pump could otherwise deliver Exit, Escape or the close
// box and take the dialog away from under the model.
void CFlow::OnOK() {
  if (m_running)
    return;
  if (g_runningAnalysisDialog == this)
    g_runningAnalysisDialog = nullptr;
  EndDialog(win::IDOK);
}

void CFlow::OnCancel() {
  if (m_running)
    return;
  if (g_runningAnalysisDialog == this)
    g_runningAnalysisDialog = nullptr;
  CDialog::OnCancel();
}

void CFlow::runAnalysis() {
  // One analysis per dialog, and never one inside another: a Start that
  // reaches the dialog through the log's message pump is ignored.
  if (m_running || m_finished || !m_pDoc)
    return;
  g_runningAnalysisDialog = this;
  m_logExtent = 0;
  win::EnableWindow(GetDlgItem(IDC_START_ANALYSIS), false);
  win::EnableWindow(GetDlgItem(IDC_STOP_ANALYSIS), true);
  win::EnableWindow(GetDlgItem(IDC_PRINT_LOG), false);
  win::EnableWindow(GetDlgItem(ID_PLOT_RESULTS), false);
  int32_t Ierrw = 0, Ierrf = 0;

  m_running = true;
  if (m_mode == kAnalysisFlow) {
    addUncountedLine("Flow analysis begun");
    runFlowAnalysis(&Ierrw, &Ierrf);
  } else if (m_mode == kAnalysisGaussianPlume) {
    addUncountedLine("Gaussian Plume analysis begun");
    if (!runGaussianPlume(*this, &Ierrw, &Ierrf)) {
      m_running = false;
      m_finished = true;
      enableButtons(false, false, false, false, false);
      win::EnableWindow(GetDlgItem(win::IDOK), true);
      return;
    }
  }
  m_running = false;
  m_finished = true;
  finishRun(Ierrw, Ierrf);
}

void CFlow::finishRun(int32_t Ierrw, int32_t Ierrf) {
  const bool Stopped = m_flow_stop != 0;
  logAnalysisText(kLogLineKind, "");
  if (Ierrw != 0 || Ierrf != 0) {
    logAnalysisText(kLogLineKind, kTerminatedByError);
  } else if (Stopped) {
    logAnalysisText(kLogLineKind, kTerminatedByUser);
  } else {
    logAnalysisText(kLogLineKind, kCompleted);
    win::InvalidateRect(m_hWnd, nullptr, true);
    win::UpdateWindow(m_hWnd);
    offerToSave();
  }
  logAnalysisText(kLogLineKind, " ");
  logAnalysisText(kLogLineKind, " ");
  const auto Lines = win::SendMessage(m_logList, win::LB_GETCOUNT, 0, 0);
  if (Lines > 0)
    win::SendMessage(m_logList, win::LB_SETTOPINDEX, static_cast<win::WPARAM>(Lines - 1), 0);

  m_args.freeInputArrays();
  // A flow run offers its plot only when its results are on disk: a failed
  // run leaves none of this project's to show.
  const bool Plottable = !Stopped && (m_mode != kAnalysisFlow || isHeadPltCurrent(*m_pDoc));
  enableButtons(true, false, false, true, Plottable);
  m_flow_stop = 0;
}

void CFlow::offerToSave() {
  const int Answer = afx::AfxMessageBox(
      "Analysis completed\r\nWould you like to save the analysis settings and results",
      afx::MB_YESNO);
  // Saved as File Save saves: to the project's own file, or through Save
  // As when it has none.
  if (Answer == afx::IDYES)
    m_pDoc->saveProject();
}

void CFlow::stopAnalysis() {
  m_flow_stop = 1;
  if (m_solverStop)
    *m_solverStop = 1;
  addUncountedLine("Analysis will be terminated at end of next iteration");
  dispatchOnePendingMessage();
  if (g_runningAnalysisDialog)
    g_runningAnalysisDialog->showLogData();
}

void CFlow::printAnalysisLog() {
  printListLines(m_hWnd, m_logList, m_pageWidth, m_pageHeight);
}
