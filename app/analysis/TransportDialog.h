// CTransportAnalysisDlg, the "Transport Analysis" dialog (template 231): the
// times of the run and the steps to save, a status window with a progress
// bar and the elapsed and remaining times, Start, Stop and Print, and the
// result plots once a run completed. Start runs the whole analysis on the
// interface thread (TransportRun.cpp): checks, inputs, echo files, the
// solver, result files and plot macros.
#pragma once

#include "app/analysis/TransportInputs.h"

#include "platform/afx/CmdTarget.h"
#include "platform/win/Resources.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

class CPluvexDoc;

constexpr int IDD_TRANSPORT_ANALYSIS = 231;
constexpr int IDC_TR_START_TIME = 1438;
constexpr int IDC_TR_INTERVAL = 1439;
constexpr int IDC_TR_STEPS = 1389;
constexpr int IDC_TR_SAVE_LIST = 1463;
constexpr int IDC_TR_STATUS = 1452;
constexpr int IDC_TR_PROGRESS = 1469;
constexpr int IDC_TR_PERCENT = 1470;
constexpr int IDC_TR_ELAPSED = 1471;
constexpr int IDC_TR_ESTIMATE = 1472;
constexpr int IDC_TR_TIME_UNIT = 1506;
constexpr int IDC_TR_START = 1448;
constexpr int IDC_TR_STOP = 1447;
constexpr int IDC_TR_PRINT = 1449;
constexpr int IDC_TR_HELP = 1008;
constexpr int ID_PLOT_PLUME_RESULTS = 32976;
constexpr int ID_PLOT_MASS_RESULTS = 32992;
constexpr int ID_PLOT_CONC_TIME = 33023;

// Adds template 231 to the site program's resource table.
void AddTransportAnalysisTemplate(win::ResourceTable &Table);

// The save list of the dialog: one integer per non-empty line (its leading
// integer; at most 50 characters of a line are read). nullopt with the
// offending line's text in BadLine when a line does not start with one.
std::optional<std::vector<int32_t>> parseSaveStepList(const std::string &Text,
                                                      std::string &BadLine);
// The progress texts: percent done, elapsed and remaining time.
std::string progressPercentText(int Done, int Total);
std::string elapsedTimeText(long Seconds);
std::string estimatedTimeText(int Done, int Total, long Elapsed);

// States of the stop flag m_stop:
//   0 idle or running; 1 Stop pressed during a run; -1 the solver refused
//   the run or a result could not be written (its reason was told); 2 the last run completed and wrote
//   its plot files (the plot buttons are enabled). Start's common end
//   returns it to 0.
class CTransportAnalysisDlg : public afx::CCmdDialog {
public:
  explicit CTransportAnalysisDlg(win::HWND Parent = {});
  ~CTransportAnalysisDlg() override;

  CPluvexDoc *m_pDoc = nullptr; // set by the opener
  int32_t m_stop = 0;
  int m_logCount = 0;
  int m_logExtent = 0;
  TransportArgumentSet m_args;

  // The dialog's values.
  float m_startTime = 0;
  float m_interval = 0;
  int m_steps = 0;
  std::string m_saveList;

  void startTransportAnalysis();
  void stopTransportAnalysis();
  void printStatusWindow();
  // The solver's progress lines and messages (kind -1 nothing, 0 a box,
  // 2 a log line with progress).
  void showTransportStatus(int Kind, const std::string &Text, int Done, int Total);

  bool isRunning() const { return m_running; }

protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(afx::CDataExchange *pDX) override;

private:
  // Steps of Start (TransportRun.cpp); each FALSE after its message.
  bool readTimes();
  bool gatherInputs(bool &OpenPlumeEditing);
  bool writeEchoFiles();
  void runSolver();
  // The result files and plot macros of a finished run; FALSE after the
  // message of the first that failed.
  bool writeResults();
  void finishRun();
  void enableForRun(bool Running);
  void addLogLine(const std::string &Text);
  void setText(int Id, const std::string &Text);

  afx::CCmdTarget m_ownerRoute;
  bool m_running = false;
  std::time_t m_startedAt = 0;
  // The solver's copy of the stop flag while it runs.
  int32_t *m_solverStop = nullptr;
};

// The transport dialog whose Start was pressed last, while it exists.
extern CTransportAnalysisDlg *g_runningTransportDialog;

// Opens the dialog modally on the document; its result.
intptr_t runTransportAnalysisDlg(CPluvexDoc &Doc);
