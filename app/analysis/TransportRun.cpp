// The transport analysis of the dialog's Start button, step by step: the
// preconditions and times, the inputs and their checks, the echo files,
// the solver with its callbacks, the result files and plot macros, and the
// common end that frees the run's arrays and re-enables the dialog.
#include "app/analysis/AnalysisLog.h"
#include "app/analysis/PlotLauncher.h"
#include "app/analysis/ResultValues.h"
#include "app/analysis/TransportDialog.h"
#include "app/analysis/TransportEchoFiles.h"
#include "app/analysis/TransportFieldFile.h"
#include "app/analysis/TransportPlotMacros.h"
#include "app/analysis/TransportResultFiles.h"
#include "app/analysis/WellInputFiles.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/Units.h"
#include "app/models/TransportMain.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/Os.h"
#include "platform/win/Win.h"

#include <string>
#include <vector>

namespace {

// Runs one transport analysis from the dialog, on inputs gathered into m_args and on one shared
// set of work arrays from Work(). startTransportAnalysis fixes the order: times, inputs, work
// arrays, checks and echo files, wells, solver, result files, closing log. m_stop carries the
// outcome between these steps: 0 while nothing has ended the run, 1 when stopped, 2 when complete,
// -1 when failed. The solver works directly on the arrays in m_args, Work() and the document, so
// these must not be resized between binding and the end of the solver call.
constexpr const char *FlowNotCurrent =
    "Flow analysis not calculated\r\n"
    "or Flow results were not on the input file\r\n"
    "or results are no longer valid because of parameter changes.\r\n\r\n"
    "Flow analysis needs to be calculated/recalculated.";

// The solver's work arrays of one run and the well and monitor arrays it
// is given.
struct TransportWork {
  std::vector<double> XC, YC, CNEW, SORB, VX, VY, DX, DY;
  std::vector<int32_t> IW, JW, INACT;
  // QW here has the opposite sign to the document's QW. CMON is handed to the solver to fill and
  // is read afterwards by the monitor-point writers.
  std::vector<double> QW, XMON, YMON, CMON;
  int32_t NMON = 0;
};

// One instance, made on the first call, is shared by the steps of a run. Keep the result as a
// reference: a copy would not see what the solver writes.
TransportWork &Work() {
  static TransportWork W;
  return W;
}

// Needs the dimensions in A, so it runs after gatherInputs. Assigning zeros also clears what an
// earlier run may have left in the arrays.
void PrepareWork(CPluvexDoc &Doc, const TransportArgumentSet &A, TransportWork &W) {
  const size_t Cells = static_cast<size_t>(A.NUMCOL) * A.NUMROW;
  W.XC.assign(A.NUMCOL, 0.0);
  W.YC.assign(A.NUMROW, 0.0);
  W.CNEW.assign(Cells * A.NDISS, 0.0);
  // The size has to agree with the third dimension NCON * NK that BindSolverArgs gives SORB. For
  // 20 by 10 cells, NCON 2 and NK 3 it is 200 * 2 * 3 = 1200 values.
  W.SORB.assign(Cells * A.NCON * A.NK, 0.0);
  W.VX.assign(Cells, 0.0);
  W.VY.assign(Cells, 0.0);
  W.DX.clear();
  W.DY.clear();
  // NUMCOL widths need NUMCOL + 1 grid lines. Lines at 0, 10 and 25 give the widths 10 and 15.
  for (int32_t i = 0; i < A.NUMCOL; ++i)
    W.DX.push_back(Doc.m_colLineX1[i + 1] - Doc.m_colLineX1[i]);
  for (int32_t j = 0; j < A.NUMROW; ++j)
    W.DY.push_back(Doc.m_rowLineY1[j + 1] - Doc.m_rowLineY1[j]);
  // Without a no-flow region every cell is active.
  if (Doc.INACT.size() != Cells)
    Doc.INACT.assign(Cells, 0);
}

// Fills the arrays to exactly NWELL entries, whatever the lengths of the document's lists; a well
// without an entry keeps column 0, row 0 or rate 0. An extraction rate of 100 in the document
// becomes -100 here.
void PrepareWells(CPluvexDoc &Doc, const TransportArgumentSet &A, TransportWork &W) {
  W.IW.assign(A.NWELL, 0);
  W.JW.assign(A.NWELL, 0);
  W.QW.assign(A.NWELL, 0.0);
  for (int32_t w = 0; w < A.NWELL; ++w) {
    if (static_cast<size_t>(w) < Doc.m_pWellElemCol.size())
      W.IW[w] = Doc.m_pWellElemCol[w];
    if (static_cast<size_t>(w) < Doc.m_pWellElemRow.size())
      W.JW[w] = Doc.m_pWellElemRow[w];
    if (static_cast<size_t>(w) < Doc.QW.size())
      W.QW[w] = -Doc.QW[w]; // injection positive for the solver
  }
  W.NMON = static_cast<int32_t>(Doc.m_pointList.size());
  Doc.m_resultPointCount = W.NMON;
  W.XMON.clear();
  W.YMON.clear();
  for (const CMonitorPoint &P : Doc.m_pointList) {
    W.XMON.push_back(P.x);
    W.YMON.push_back(P.y);
  }
  // Sized for the fixed maximum of levels, plus one, rather than for NTSTEP. The cast comes first
  // so that the product is formed in size_t.
  W.CMON.assign(static_cast<size_t>(MaxMonitorLevels + 1) * W.NMON * A.NDISS, 0.0);
}

models::RateTransportArgs BindSolverArgs(CPluvexDoc &Doc, TransportArgumentSet &A, TransportWork &W,
                                         int32_t Stop) {
  using namespace models;
  // S mostly holds views into A, W and the document, not data of its own. Resizing one of those
  // vectors while S is in use would leave its view pointing at freed memory.
  RateTransportArgs S;
  S.ISTOP = Stop;
  S.IADV = A.IADV;
  S.ITRACK = A.ITRACK;
  S.IDISP = A.IDISP;
  S.KINET = A.KINET;
  S.NK = A.NK;
  S.NDISS = A.NDISS;
  S.NCON = A.NCON;
  // Must equal the third dimension used for SORB below and the factor used for its size in
  // PrepareWork.
  S.NSORB = A.NCON * A.NK;
  S.NBCMAX = A.NBCDIM;
  S.NRCLS = A.NRCLS;
  S.CWELL = Array1D<double>(A.CWELL);
  S.DMASS = Array1D<double>(A.DMASS);
  S.SMASS = Array1D<double>(A.SMASS);
  S.WMASS = Array1D<double>(A.WMASS);
  S.F = A.F;
  S.ALPHA = A.ALPHA;
  S.RHOB = A.RHOB;
  S.POR = A.POR;
  S.KD = Array1D<const double>(A.KD);
  S.RATE1 = A.RATE1;
  S.MEDIAN = A.MEDIAN;
  S.SLOG = A.SLOG;
  S.LAML = Array1D<const double>(A.LAML);
  S.LAMS1 = Array1D<const double>(A.LAMS1);
  S.LAMS2 = Array1D<const double>(A.LAMS2);
  S.REAC = Array1D<const double>(A.REAC);
  S.HSAT = Array1D<const double>(A.HSAT);
  S.INHIB = Array1D<const double>(A.INHIB);
  S.FE2MAX = A.FE2MAX;
  S.CH4MAX = A.CH4MAX;
  S.AT = Array1D<const double>(A.AT);
  S.AL = Array1D<const double>(A.AL);
  S.DEFF = Array1D<const double>(A.DEFF);
  S.DT = A.DT;
  S.NTSTEP = A.NTSTEP;
  S.NPRINT = A.NPRINT;
  S.NPR = Array1D<const int32_t>(A.NPR);
  S.NBC = A.NBC;
  S.NBCX = Array1D<int32_t>(A.NBCX);
  S.NBCY = Array1D<int32_t>(A.NBCY);
  S.CBC = Array1D<double>(A.CBC);
  S.NBCODE = Array1D<int32_t>(A.NBCODE);
  S.NBCVAR = Array1D<int32_t>(A.NBCVAR);
  S.CINJ = Array1D<const double>(A.CINJ);
  S.NUMCOL = A.NUMCOL;
  S.NUMROW = A.NUMROW;
  S.XORIG = A.XORIG;
  S.YORIG = A.YORIG;
  S.DX = Array1D<const double>(W.DX);
  S.DY = Array1D<const double>(W.DY);
  // The raw pointers carry no length, so the document's arrays must already hold NUMCOL * NUMROW
  // values when this is called.
  S.B = Array2D<const double>(Doc.m_pCellSatThickness.data(), A.NUMCOL, A.NUMROW);
  S.INACT = Array2D<const int32_t>(Doc.INACT.data(), A.NUMCOL, A.NUMROW);
  S.NWELL = A.NWELL;
  S.CBOUND = Array1D<const double>(A.CBOUND);
  S.IW = Array1D<const int32_t>(W.IW);
  S.JW = Array1D<const int32_t>(W.JW);
  S.QW = Array1D<const double>(W.QW);
  S.RINFIL = Array2D<const double>(Doc.RINFIL.data(), A.NUMCOL, A.NUMROW);
  S.CINF = Array3D<const double>(A.CINF.data(), A.NUMCOL, A.NUMROW, A.NDISS);
  // Velocities belong to the grid nodes, one more than the cells in each direction: 20 by 10 cells
  // have 21 by 11 nodes. This view is writable, so the solver can change the document's m_pNodeVX;
  // the one for VYCOR is read-only.
  S.VXCOR = Array2D<double>(Doc.m_pNodeVX.data(), A.NUMCOL + 1, A.NUMROW + 1);
  S.VYCOR = Array2D<const double>(Doc.m_pNodeVY.data(), A.NUMCOL + 1, A.NUMROW + 1);
  S.COLD = Array3D<double>(A.COLD.data(), A.NUMCOL, A.NUMROW, A.NDISS);
  S.IWRITE = Doc.m_debugFlags[2];
  S.XC = Array1D<double>(W.XC);
  S.YC = Array1D<double>(W.YC);
  S.CNEW = Array3D<double>(W.CNEW.data(), A.NUMCOL, A.NUMROW, A.NDISS);
  S.SORB = Array3D<double>(W.SORB.data(), A.NUMCOL, A.NUMROW, A.NCON * A.NK);
  S.VX = Array2D<double>(W.VX.data(), A.NUMCOL, A.NUMROW);
  S.VY = Array2D<double>(W.VY.data(), A.NUMCOL, A.NUMROW);
  S.NMON = W.NMON;
  S.CMON = Array1D<double>(W.CMON);
  S.XMON = Array1D<const double>(W.XMON);
  S.YMON = Array1D<const double>(W.YMON);
  return S;
}

// The inputs the run echoes to TR_OUT and gives the solver are numbers it
// can use; otherwise the user is told which is not, and nothing is written.
bool RefuseUnusableInputs(const CPluvexDoc &Doc, const TransportArgumentSet &A,
                          const TransportWork &W) {
  // Reads the widths from W, so PrepareWork must have run. The pumping rates are taken from the
  // document because W.QW is filled only later, by PrepareWells. The result is true when the run
  // is refused.
  const std::string Problem =
      firstUnwritableValue({{"The equilibrium fraction", A.F},
                            {"The mass-transfer rate", A.ALPHA},
                            {"The rate coefficient", A.RATE1},
                            {"The bulk density", A.RHOB},
                            {"The porosity", A.POR},
                            {"The median rate", A.MEDIAN},
                            {"The rate deviation", A.SLOG},
                            {"The distribution coefficients", A.KD},
                            {"The decay rates", A.LAML},
                            {"The sorbed decay rates", A.LAMS1},
                            {"The sorbed decay rates", A.LAMS2},
                            {"The biodegradation rates", A.REAC},
                            {"The half-saturation constants", A.HSAT},
                            {"The inhibition constants", A.INHIB},
                            {"The maximum iron(II) concentration", A.FE2MAX},
                            {"The maximum methane concentration", A.CH4MAX},
                            {"The longitudinal dispersivities", A.AL},
                            {"The transverse dispersivities", A.AT},
                            {"The molecular diffusion", A.DEFF},
                            {"The time step", A.DT},
                            {"The boundary concentrations", A.CBC},
                            {"The river inflow concentrations", A.CRIV},
                            {"The lake inflow concentrations", A.CLAKE},
                            {"The injection concentrations", A.CINJ},
                            {"The inflow boundary concentrations", A.CAQ},
                            {"The inflow boundary concentrations", A.CBOUND},
                            {"The infiltration concentrations", A.CINF},
                            {"The initial concentrations", A.COLD},
                            {"The column widths", W.DX},
                            {"The row widths", W.DY},
                            {"The flow velocities", Doc.m_pNodeVX},
                            {"The flow velocities", Doc.m_pNodeVY},
                            {"The saturated thicknesses", Doc.m_pCellSatThickness},
                            {"The infiltration rates", Doc.RINFIL},
                            {"The pumping rates", Doc.QW}});
  if (Problem.empty())
    return false;
  afx::AfxMessageBox("ERROR in TRANSPORT analysis inputs:\r\n\r\n" + Problem +
                     ": the analysis takes numbers no larger than 1e+30 only.");
  return true;
}

int CountExtractionWells(const CPluvexDoc &Doc, int32_t NWELL) {
  // Uses the same rate test as the effluent files, so injection wells and wells at rest are not
  // counted: rates 50, -20 and 0 give 1.
  int Count = 0;
  for (int32_t w = 0; w < NWELL && static_cast<size_t>(w) < Doc.QW.size(); ++w)
    Count += Doc.QW[w] > 0;
  return Count;
}

} // namespace

bool CTransportAnalysisDlg::readTimes() {
  CPluvexDoc &Doc = *m_pDoc;
  // Brings the contents of the controls into the dialog's members; the checks below would
  // otherwise see old values.
  if (!UpdateData(true))
    return false;
  // Written as a negated comparison so that a NaN interval is refused along with zero and negative
  // ones.
  if (!(m_interval > 0)) {
    afx::AfxMessageBox("Specify 'Solution time step interval' greater than zero");
    return false;
  }
  if (m_steps < 1) {
    afx::AfxMessageBox("Specify 'Number of solution time steps' greater than zero");
    return false;
  }
  std::string Bad;
  // No value means an entry could not be read, and Bad then names it; an empty vector means that
  // nothing was entered. The two cases get different messages.
  const std::optional<std::vector<int32_t>> Steps = parseSaveStepList(m_saveList, Bad);
  if (!Steps) {
    afx::AfxMessageBox("Entry  " + Bad + "  is invald:  Use integer only.");
    return false;
  }
  if (Steps->empty()) {
    afx::AfxMessageBox("Specify 'Time steps to save'");
    return false;
  }
  const double Interval = StoredFromShown(Doc.m_transportParamB, m_interval, Doc.m_timeFactor);
  // New times are a change to save, and the results of the times before
  // are not those of the project even when the run is refused after this.
  if (m_steps != Doc.m_transportSteps || Interval != Doc.m_transportParamB ||
      *Steps != Doc.m_timeStepList)
    finishValueEdit(Doc, InputFeedsTransport);
  // Stored only after every check has passed, so a refused entry leaves the document's times as
  // they were.
  Doc.m_transportSteps = m_steps;
  Doc.m_transportParamB = Interval;
  Doc.m_timeStepList = *Steps;
  return true;
}

bool CTransportAnalysisDlg::gatherInputs(bool &OpenPlumeEditing) {
  CPluvexDoc &Doc = *m_pDoc;
  TransportArgumentSet &A = m_args;
  // The dimensions come first because m_args has just been reset and the later steps work on it.
  // The checks are chained, so the first one that fails ends the gathering and the rest are not
  // run.
  setTransportDimensions(Doc, A);
  if (!gatherTransportParameters(Doc, Doc.m_transportOption, A) || !checkTransportGrid(Doc, A) ||
      !checkWellCount(Doc, A) || !checkMonitorPoints(Doc))
    return false;
  buildInfiltrationConcentrations(Doc, A);
  if (!buildInitialConcentrations(Doc, A)) {
    OpenPlumeEditing = true;
    return false;
  }
  // Done last, so that refused inputs do not cost the memory for results.
  allocateTransportResults(A);
  return true;
}

bool CTransportAnalysisDlg::writeEchoFiles() {
  CPluvexDoc &Doc = *m_pDoc;
  const TransportArgumentSet &A = m_args;
  TransportWork &W = Work();
  // With this flag off no echo files are wanted, and that counts as success.
  if (!Doc.m_debugFlags[4])
    return true;
  writeDimenDat(Doc, A);
  // The result is kept rather than acted on at once, so the remaining echo files are still written
  // when this one fails.
  const bool RateIn = writeRateInDat(Doc, A);
  writeRateGridDat(Doc, A, W.DX.data(), W.DY.data());
  // GUIwriteWellinDat gets bare pointers and the count NWELL, so the copies are cut or filled with
  // zeros to exactly that length. The rates keep the document's sign here.
  std::vector<int> IW(Doc.m_pWellElemCol.begin(), Doc.m_pWellElemCol.end());
  std::vector<int> JW(Doc.m_pWellElemRow.begin(), Doc.m_pWellElemRow.end());
  IW.resize(static_cast<size_t>(A.NWELL), 0);
  JW.resize(static_cast<size_t>(A.NWELL), 0);
  std::vector<double> QW(Doc.QW.begin(), Doc.QW.end());
  QW.resize(static_cast<size_t>(A.NWELL), 0.0);
  const bool Wells = GUIwriteWellinDat(&Doc, 1, "TR_OUT", A.NUMCOL, A.NUMROW, A.NWELL, IW.data(),
                                       JW.data(), QW.data(), W.DX.data(), W.DY.data()) &&
                     GUIwriteWellinDat(&Doc, 2, "TR_OUT", A.NUMCOL, A.NUMROW, A.NWELL, IW.data(),
                                       JW.data(), QW.data(), W.DX.data(), W.DY.data());
  writeRateInfDat(Doc);
  writeRateVelDat(Doc, A);
  writeRateInitDat(Doc, A);
  // Only the RATE input file and the two well files decide the outcome; no result is taken from
  // the other writers.
  return RateIn && Wells;
}

void CTransportAnalysisDlg::runSolver() {
  CPluvexDoc &Doc = *m_pDoc;
  TransportWork &W = Work();
  models::RateTransportArgs S = BindSolverArgs(Doc, m_args, W, m_stop);
  TransportFieldSource Source{&Doc,          &m_args,       W.XC.data(), W.YC.data(),
                              W.CNEW.data(), W.SORB.data(), W.VX.data(), W.VY.data()};
  // The field writer reached through the callbacks works from this source, so it is set before the
  // solver starts and cleared once it has returned, before the arrays are freed.
  setTransportFieldSource(Source);
  TransportCallbackTargets Targets;
  Targets.showTransportStatus = [this](int Kind, const std::string &Line, int Done, int Total) {
    showTransportStatus(Kind, Line, Done, Total);
  };
  Targets.writeTransportFieldStep = [](int Kind, double F, double Time) {
    writeTransportFieldStep(Kind, F, Time);
  };
  // The previous targets are kept and put back after the run, because the new ones capture this
  // dialog.
  const TransportCallbackTargets Old = SetTransportCallbackTargets(Targets);
  AnalysisCallbacks Callbacks;
  // A stop request has to reach the solver's own flag, which lives in the local S. The pointer is
  // cleared right after the call, since it would dangle once this method returns.
  m_solverStop = &S.ISTOP;
  models::RATETRANSPORT(Callbacks, S);
  m_solverStop = nullptr;
  SetTransportCallbackTargets(Old);
  setTransportFieldSource({});
  // The solver has its own copy of the stop flag, so a stop made during the run is carried back to
  // m_stop here.
  if (S.ISTOP != 0)
    m_stop = 1;
  if (S.IERR == models::kTransportErrNotANumber)
    afx::AfxMessageBox(
        "ERROR in TRANSPORT calculation:\r\n\r\nThe concentrations or masses became no numbers "
        "the result files can hold (the status window names the time step); no results were "
        "saved.\r\n\r\nUse the 'Reports' commands to list and check your transport inputs.");
  // A stop takes precedence: an error code turns into -1 only when the run was not stopped as
  // well.
  if (S.IERR != models::kTransportOk && m_stop == 0)
    m_stop = -1; // refused by the solver: it said why in the log
}

bool CTransportAnalysisDlg::writeResults() {
  CPluvexDoc &Doc = *m_pDoc;
  const TransportArgumentSet &A = m_args;
  TransportWork &W = Work();
  // One more than the steps, because level 0 is the start of the run.
  const int32_t Levels = A.NTSTEP + 1;
  // Results no file can hold are refused whole, before a file is touched.
  if (const std::string Problem = firstUnwritableTransportResult(Doc, A, W.CMON, Levels);
      !Problem.empty()) {
    afx::AfxMessageBox("ERROR in TRANSPORT calculation:\r\n\r\nThe analysis gave " + Problem +
                       ": no number the result files can hold; no results were saved.\r\n\r\n"
                       "Use the 'Reports' commands to list and check your transport inputs.");
    return false;
  }
  // Every writer runs (each says what failed); one failure fails the run.
  bool Written = true;
  // The braced list calls all six writers, from left to right, before the loop looks at a result.
  // The text writer thus runs before the data writer of the same series.
  for (const int Result :
       {writeWellEffluentText(Doc, A), writeWellEffluentData(Doc, A),
        writeMonitorText(Doc, A, W.CMON, Levels), writeMonitorData(Doc, A, W.CMON, Levels),
        writeMassBalanceText(Doc, A), writeMassBalanceData(Doc, A)})
    Written = Written && Result == 1;
  if (!Written)
    return false;
  // Reached only when every file was written, so the well count and the macros are not renewed for
  // a failed run.
  Doc.m_resultWellCount = CountExtractionWells(Doc, A.NWELL);
  writeTransportPlotMacros(Doc, A.NK, A.NDISS);
  return true;
}

void CTransportAnalysisDlg::enableForRun(bool Running) {
  for (int Id : {IDC_TR_INTERVAL, IDC_TR_STEPS, IDC_TR_SAVE_LIST, IDC_TR_START, IDC_TR_PRINT,
                 static_cast<int>(win::IDCANCEL)})
    win::EnableWindow(GetDlgItem(Id), !Running);
  // The plot buttons need a completed run, so m_stop must still hold its outcome when this is
  // called at the end.
  const bool Plots = !Running && m_stop == 2;
  for (int Id : {ID_PLOT_PLUME_RESULTS, ID_PLOT_MASS_RESULTS, ID_PLOT_CONC_TIME})
    win::EnableWindow(GetDlgItem(Id), Plots);
  win::EnableWindow(GetDlgItem(IDC_TR_STOP), Running);
}

void CTransportAnalysisDlg::startTransportAnalysis() {
  // A second start during a run is ignored; it would reset m_args and the work arrays while the
  // solver is using them.
  if (m_running || !m_pDoc)
    return;
  CPluvexDoc &Doc = *m_pDoc;
  m_stop = 0;
  // Despite its name, this flag is non-zero when the flow results are current.
  if (!Doc.m_needRepaint) {
    afx::AfxMessageBox(FlowNotCurrent);
    EndDialog(win::IDCANCEL);
    return;
  }
  if (!Doc.m_debugFlags[0] && !Doc.m_debugFlags[1] && !Doc.m_debugFlags[2]) {
    afx::AfxMessageBox("Unable to continue:  Select at least one 'analysis results' files");
    EndDialog(win::IDCANCEL);
    return;
  }
  // Wrong times leave the dialog open for correction, unlike the refusals above, which close it.
  if (!readTimes())
    return;

  g_runningTransportDialog = this;
  m_args = TransportArgumentSet();
  m_startedAt = std::time(nullptr);
  bool OpenPlumeEditing = false;
  bool Failed = !gatherInputs(OpenPlumeEditing);
  if (!Failed) {
    PrepareWork(Doc, m_args, Work());
    // The echo files are given the folder as the relative name TR_OUT, so the project directory
    // must be current before they are written.
    os::ChangeDirectory(absoluteProjectDirectory());
    // The order matters: nothing is echoed until the inputs are known to be usable, and
    // checkRINFIL runs only after the echo files succeeded.
    Failed =
        RefuseUnusableInputs(Doc, m_args, Work()) || !writeEchoFiles() || !checkRINFIL(Doc, m_args);
  }
  if (!Failed) {
    // Comes after the echo files; from here on W.QW holds the rates with the solver's sign.
    PrepareWells(Doc, m_args, Work());
    m_running = true;
    enableForRun(true);
    // Results of an earlier run no longer match what is about to be written.
    Doc.m_needRepaint2 = 0;
    runSolver();
    m_running = false;
    // Still 0 means the solver was neither stopped nor in error, and only then are result files
    // written.
    if (m_stop == 0) {
      // A result that could not be written (the concentration fields
      // included) ends the run as a failed one.
      m_stop = !transportFieldFailed() && writeResults() ? 2 : -1;
    } else {
      // Stop keeps what was written; a refused run leaves no fields, as
      // its message says.
      closeOpenTransportField(m_stop > 0);
    }
    finishRun();
  }
  // Frees the large arrays on both paths, after a refusal as well as after a run. finishRun has to
  // come first only in the sense that nothing may use the arrays after this point.
  m_args = TransportArgumentSet();
  Work() = TransportWork();
  if (Failed) {
    // The site map's plume editing (after an uncalculated plume) belongs to
    // the view; the refusal message has told the user what to do.
    (void)OpenPlumeEditing;
    EndDialog(win::IDCANCEL);
    return;
  }
  enableForRun(false);
  // Reset only after enableForRun has read it; clearing it earlier would leave the plot buttons
  // disabled after a successful run.
  m_stop = 0;
}

void CTransportAnalysisDlg::finishRun() {
  CPluvexDoc &Doc = *m_pDoc;
  addLogLine("");
  if (m_stop == 2) {
    addLogLine("Mass plot results calculated.");
    addLogLine(" ");
    addLogLine("Analysis completed");
    // Set before the question, so the transport results already count as current when the project
    // is saved.
    Doc.m_needRepaint2 = 1;
    const int Answer = afx::AfxMessageBox(
        "Analysis completed\r\nWould you like to save the analysis settings and results\r\nso "
        "that you can view the results at a later date?",
        afx::MB_YESNO);
    if (Answer == afx::IDYES)
      Doc.saveProject();
  } else {
    // A stopped or refused run leaves no results to show.
    addLogLine(m_stop < 0 ? "***** Analysis TERMINATED due to ERROR ******"
                          : "***** Analysis TERMINATED by user ******");
  }
  addLogLine(" ");
  addLogLine(" ");
  const int Count =
      static_cast<int>(win::SendMessage(GetDlgItem(IDC_TR_STATUS), win::LB_GETCOUNT, 0, 0));
  // Scrolls to the newest line: with 40 lines the top index becomes 39. An empty list, or a
  // negative error result, is left alone.
  if (Count > 0)
    win::SendMessage(GetDlgItem(IDC_TR_STATUS), win::LB_SETTOPINDEX,
                     static_cast<win::WPARAM>(Count - 1), 0);
}
