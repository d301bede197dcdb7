// CFlow, the "Analyse" dialog: gathers the project when it opens, runs a
// steady flow analysis or a Gaussian-plume generation from its Start
// button on the interface thread, shows the models' log, stops a flow run
// between iterations, prints the log, and passes "Plot results" to the
// site map view. The log operations are AnalysisLog.h, the flow run
// FlowRun.cpp.
#pragma once

#include "app/analysis/AnalysisLog.h"
#include "app/analysis/AnalysisRunState.h"
#include "app/analysis/FlowGather.h"

#include "platform/afx/CmdTarget.h"
#include "platform/win/Resources.h"

#include <cstdint>

class CPluvexDoc;
namespace models {
struct FlowMainArgs;
}

constexpr int IDD_ANALYSE = 136;
constexpr int IDC_ANALYSIS_LOG = 1019;
constexpr int IDC_START_ANALYSIS = 1008;
constexpr int IDC_STOP_ANALYSIS = 1009;
constexpr int IDC_PRINT_LOG = 1010;
// The site map view's "Plot results" command, also a button of the dialog.
constexpr int ID_PLOT_RESULTS = 32807;

// Adds template 136, with the transport analysis (231) and result-choice
// (243 to 249) templates, to the site program's resource table.
void AddAnalysisTemplates(win::ResourceTable &Table);

// States of the dialog:
//   opened   (gathered; Exit and Start enabled)
//   running  (Stop enabled; the models call back for every log line; the
//             dialog cannot be closed)
//   finished (Exit and Print enabled; Plot results after a run that was
//             not stopped), or failed (a Gaussian-plume run that failed:
//             Exit alone)
// One dialog runs one analysis; Exit closes it.
class CFlow : public afx::CCmdDialog, public AnalysisRunState, public AnalysisLogWindow {
public:
  explicit CFlow(win::HWND Parent = {});
  ~CFlow() override;

  int m_mode = kAnalysisFlow; // kAnalysisFlow or kAnalysisGaussianPlume

  // Printer page size in device units while printing.
  int16_t m_pageWidth = 0;
  int16_t m_pageHeight = 0;

  // Button handlers.
  void runAnalysis();
  void stopAnalysis();
  void printAnalysisLog();
  // The body of a flow analysis; the error words carry the solver's outcome.
  void runFlowAnalysis(int32_t *ierrw, int32_t *ierrf);

  // TRUE from Start until the analysis returned.
  bool isRunning() const { return m_running; }

  // After a log line the dialog's data go to its controls.
  void showLogData() override { UpdateData(false); }

protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(afx::CDataExchange *pDX) override;

private:
  void enableButtons(bool Exit, bool Start, bool Stop, bool Print, bool Plot);
  void addUncountedLine(const char *Text);
  void finishRun(int32_t Ierrw, int32_t Ierrf);
  // Calls the flow solver on S with the dialog's callbacks, the stop flag
  // reachable from Stop while it runs.
  void solve(models::FlowMainArgs &S);
  void offerToSave();

  // Stands for the dialog's owner in the command route: the site map view
  // takes "Plot results".
  afx::CCmdTarget m_ownerRoute;
  bool m_running = false;
  bool m_finished = false;
  // The solver's copy of the stop flag while a flow run is in progress.
  int32_t *m_solverStop = nullptr;
};
