// The flow analysis run of the analysis dialog: checks the inputs the solver
// divides by, sizes the solver's outputs and the document's flow results,
// calls FLOWMAIN, reports its error words, and writes and keeps the results
// only after a complete, converged run. The result files are
// FlowResultFiles.cpp.
#include "app/analysis/FlowRun.h"

#include "app/analysis/AnalysisLog.h"
#include "app/analysis/FlowDialog.h"
#include "app/analysis/FlowResultFiles.h"
#include "app/analysis/ResultValues.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/SiteCells.h"
#include "app/document/dialogs/DialogSupport.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/NumberText.h"
#include "platform/win/Win.h"

#include <algorithm>
#include <vector>

namespace {

// IERRF of a run refused before the solver was called, of one whose
// results are refused, and of one whose result files could not be written.
constexpr int32_t kFlowInputsRefused = -1;
constexpr int32_t kFlowResultsRefused = -2;
constexpr int32_t kFlowResultsUnwritten = -3;

constexpr const char *kConvergenceMessage =
    "ERROR in FLOW calculation:\r\n\r\nConvergence problem ! ! !\r\n\r\n"
    "Use the 'Reports / FLOW' command to list and check your flow analysis inputs.\r\n\r\n"
    "Try reducing the river/lake bed conductance and \r\n"
    "check the river/lake stage compared to the groundwater elevation.";
constexpr const char *kGenericMessage =
    "ERROR in FLOW calculation:\r\n\r\n"
    "Use the 'Reports / FLOW' command to list and check your flow analysis inputs.";

// The first pumping well whose position or cell lies outside the grid (the
// solver indexes the grid with its cell), or the first two wells in one
// cell; "" when every well lies inside in a cell of its own.
std::string WellOutsideGrid(const CPluvexDoc &Doc, const FlowAnalysisArrays &A) {
  if (std::string Outside = firstWellOutsideGrid(Doc); !Outside.empty())
    return Outside;
  // A cell holds one well, as the dialog and a click keep it; a project
  // file may hold two in one.
  if (std::string Shared = firstWellsSharingCell(Doc); !Shared.empty())
    return Shared;
  auto Well = Doc.m_wellList.begin();
  for (size_t k = 0; k < Doc.IW.size() && k < Doc.JW.size() && Well != Doc.m_wellList.end();
       ++k, ++Well) {
    const int32_t Col = Doc.IW[k], Row = Doc.JW[k];
    if (Col < 1 || Col > A.NUMCOL || Row < 1 || Row > A.NUMROW)
      return formatMessage("%s lies outside the grid (column %d, row %d).", Well->name.c_str(), Col,
                           Row);
  }
  return "";
}

// What the solver cannot use, in words for the user, or "": it divides by
// the conductivity and the porosity, walks the grid from its first cell and
// indexes the grid with the wells' cells.
std::string UnusableInputs(const CPluvexDoc &Doc, const FlowAnalysisArrays &A) {
  if (A.NUMCOL < 1 || A.NUMROW < 1)
    return "The project has no model grid.";
  if (!(A.PERM > 0))
    return formatMessage(
        "The hydraulic conductivity is %s %s; it must be greater than 0.",
        os::FormatOrRoundTripText("%g", Doc.m_hydraulicConductivity, Doc.m_conductivityFactor)
            .c_str(),
        Doc.m_conductivityLabel.c_str());
  if (!(A.POR > 0))
    return formatMessage("The porosity is %s; it must be greater than 0.",
                         os::FormatOrRoundTripText("%g", A.POR).c_str());
  const size_t Wells = static_cast<size_t>(std::max(0, Doc.NWELL));
  const std::string Unusable =
      firstUnwritableValue({{"The hydraulic conductivity", A.PERM},
                            {"The porosity", A.POR},
                            {"The recharge", A.RECH},
                            {"The reference head", A.HREF},
                            {"The saturated thickness", A.H0},
                            {"The regional gradient", A.GRAD},
                            {"The direction of flow", A.THETD},
                            {"The head convergence criterion", A.DHTOL},
                            {"The radius of influence", A.RINFR},
                            {"The x of the reference head point", A.XREF},
                            {"The y of the reference head point", A.YREF},
                            {"The grid origin x", A.XORIG},
                            {"The grid origin y", A.YORIG},
                            {"The column widths", A.DX},
                            {"The row widths", A.DY},
                            {"The river and lake stages", A.HRIV},
                            {"The river and lake conductances", A.COND},
                            {"The no-flow boundary points", A.XNOA},
                            {"The no-flow boundary points", A.YNOA},
                            {"The no-flow boundary points", A.XNOB},
                            {"The no-flow boundary points", A.YNOB},
                            {"The inactive points", A.XINAC},
                            {"The inactive points", A.YINAC},
                            {"The well radii", Doc.RWELL.data(), std::min(Wells, Doc.RWELL.size())},
                            {"The pumping rates", Doc.QW.data(), std::min(Wells, Doc.QW.size())}});
  if (!Unusable.empty())
    return Unusable + ": the analysis takes numbers no larger than 1e+30 only.";
  return WellOutsideGrid(Doc, A);
}

// Refuses a run on inputs that would give infinite or meaningless heads (or
// read outside the grid), naming the value the user has to change.
bool RefuseUnusableInputs(const CPluvexDoc &Doc, const FlowAnalysisArrays &A) {
  const std::string Problem = UnusableInputs(Doc, A);
  if (Problem.empty())
    return false;
  afx::AfxMessageBox("ERROR in FLOW analysis inputs:\r\n\r\n" + Problem, afx::MB_OK);
  return true;
}

// Results on disk and in the document count as current only once a run has
// written them all.
void MarkResultsNotCurrent(CPluvexDoc &Doc) {
  Doc.m_needRepaint = 0;  // flow results current
  Doc.m_needRepaint2 = 0; // transport results current
  Doc.m_needRepaint3 = 0; // flow results saved
}

// Tells the user why a run's results were not kept; FALSE when there is
// nothing to tell (a complete, converged run).
bool ReportFailedRun(int32_t Ierrw, int32_t Ierrf, int32_t Stop) {
  if (Ierrf == kFlowResultsRefused) {
    logAnalysisText(kLogLineKind, "Flow results were not saved: they are not numbers.");
    return true;
  }
  if (Ierrf == models::kFlowErrDrawdown) {
    afx::AfxMessageBox(kConvergenceMessage, afx::MB_OK);
    logAnalysisText(kLogLineKind, "Flow results were not saved: the analysis failed.");
    return true;
  }
  if (Ierrf != 0 || Ierrw != 0) {
    afx::AfxMessageBox(kGenericMessage, afx::MB_OK);
    logAnalysisText(kLogLineKind, "Flow results were not saved: the analysis failed.");
    return true;
  }
  if (Stop != 0) {
    logAnalysisText(kLogLineKind, "Flow results were not saved: the analysis was stopped.");
    return true;
  }
  return false;
}

// Refuses the results of a run when one of them is no number the result
// files can hold (inputs far out of scale, cells without width), naming it;
// then nothing is written.
bool RefuseUnwritableResults(const CPluvexDoc &Doc, const FlowAnalysisArrays &A,
                             const FlowRunArrays &Run) {
  const std::string Problem = firstUnwritableValue({{"the heads", Run.H},
                                                    {"the x velocities", Run.VX},
                                                    {"the y velocities", Run.VY},
                                                    {"the saturated thicknesses", A.HWA},
                                                    {"the grid coordinates", Run.XV},
                                                    {"the grid coordinates", Run.YV},
                                                    {"the cell centres", Run.XC},
                                                    {"the cell centres", Run.YC},
                                                    {"the well and river cell rates", Doc.QW},
                                                    {"the radii of influence", A.RINF},
                                                    {"the well positions", A.XWELL},
                                                    {"the well positions", A.YWELL},
                                                    {"the river and lake cell sizes", Doc.AREA}});
  if (Problem.empty())
    return false;
  afx::AfxMessageBox("ERROR in FLOW calculation:\r\n\r\nThe analysis gave " + Problem +
                         ": no number the result files can hold.\r\n\r\n"
                         "Use the 'Reports / FLOW' command to list and check your flow "
                         "analysis inputs.",
                     afx::MB_OK);
  return true;
}

// Writes the result files of a finished run and marks the flow results
// current when every one was written; FALSE (after the writer's message and
// a log line) when one could not be.
bool KeepFlowResults(CPluvexDoc &Doc, const FlowResultInputs &In) {
  if (writeOutFlowResults(Doc, In) == 1 && createHeadPltFile(Doc, In)) {
    invalidateViewNoErase(Doc.m_pView);
    Doc.m_needRepaint = 1;
    Doc.m_needRepaint2 = 0;
    return true;
  }
  logAnalysisText(kLogLineKind, "Flow results were not saved: a result file could not be written.");
  return false;
}

} // namespace

void prepareFlowRun(CPluvexDoc &Doc, FlowAnalysisArrays &A, FlowRunArrays &Run) {
  const size_t Columns = static_cast<size_t>(A.NXM);
  const size_t Rows = static_cast<size_t>(A.NYM);
  const size_t Nodes = (Columns + 1) * (Rows + 1);
  const size_t Cells = Columns * Rows;
  const size_t Wells = static_cast<size_t>(std::max(0, Doc.NWMAX));
  Run.XC.assign(Columns, 0.0);
  Run.YC.assign(Rows, 0.0);
  Run.XV.assign(Columns + 1, 0.0);
  Run.YV.assign(Rows + 1, 0.0);
  for (auto *Grid : {&Run.H, &Run.VX, &Run.VY, &A.HWA, &Doc.m_pNodeVX, &Doc.m_pNodeVY})
    Grid->assign(Nodes, 0.0);
  Doc.m_pCellSatThickness.assign(Cells, 0.0);
  Doc.RINFIL.assign(Cells, 0.0);
  Doc.KINFIL.assign(Cells, 0);
  Doc.m_pCellInflowKind.assign(Cells, 0);
  A.NW.assign(Wells, 0);
  for (auto *Sinks : {&A.XWELL, &A.YWELL, &A.RINF})
    Sinks->assign(Wells, 0.0);
  Doc.AREA.assign(static_cast<size_t>(std::max(0, Doc.NRM)), 0.0);
  Doc.m_nRiverEntries = Doc.NRM;
  // The solver fills the river entries behind the wells.
  for (auto *Values : {&Doc.RWELL, &Doc.QW})
    if (Values->size() < Wells)
      Values->resize(Wells, 0.0);
  for (auto *Values : {&Doc.IW, &Doc.JW})
    if (Values->size() < Wells)
      Values->resize(Wells, 0);
}

models::FlowMainArgs bindFlowMainArgs(CPluvexDoc &Doc, FlowAnalysisArrays &A, FlowRunArrays &Run) {
  const int32_t Wells = std::max(0, Doc.NWMAX);
  models::FlowMainArgs S;
  S.IVEL = A.IVEL;
  S.NXM = A.NXM;
  S.NYM = A.NYM;
  S.NRM = Doc.NRM;
  S.NWMAX = Doc.NWMAX;
  S.NUMCOL = A.NUMCOL;
  S.NUMROW = A.NUMROW;
  S.NWELL = Doc.NWELL;
  S.NRIV = Doc.NRIV;
  S.NFLOW = A.NFLOW;
  S.NFLOWDIM = A.NFLOWDIM;
  S.XORIG = A.XORIG;
  S.YORIG = A.YORIG;
  S.DX = A.DX;
  S.DY = A.DY;
  S.PERM = A.PERM;
  S.POR = A.POR;
  S.RECH = A.RECH;
  S.HREF = A.HREF;
  S.H0 = A.H0;
  S.GRAD = A.GRAD;
  S.THETD = A.THETD;
  S.DHTOL = A.DHTOL;
  S.RWELL = models::Array1D<double>(Doc.RWELL.data(), Wells);
  S.QW = models::Array1D<double>(Doc.QW.data(), Wells);
  S.IW = models::Array1D<int32_t>(Doc.IW.data(), Wells);
  S.JW = models::Array1D<int32_t>(Doc.JW.data(), Wells);
  S.HRIV = A.HRIV;
  S.COND = A.COND;
  S.IRIV = A.IRIV;
  S.JRIV = A.JRIV;
  S.XNOA = A.XNOA;
  S.YNOA = A.YNOA;
  S.XNOB = A.XNOB;
  S.YNOB = A.YNOB;
  S.XINAC = A.XINAC;
  S.YINAC = A.YINAC;
  S.XC = Run.XC;
  S.YC = Run.YC;
  S.XV = Run.XV;
  S.YV = Run.YV;
  S.H = models::Array2D<double>(Run.H, A.NXM + 1, A.NYM + 1);
  S.VX = models::Array2D<double>(Run.VX, A.NXM + 1, A.NYM + 1);
  S.VY = models::Array2D<double>(Run.VY, A.NXM + 1, A.NYM + 1);
  S.RINFR = A.RINFR;
  S.XREF = A.XREF;
  S.YREF = A.YREF;
  S.HWA = models::Array2D<double>(A.HWA, A.NXM + 1, A.NYM + 1);
  S.NTOT = A.NTOT;
  S.NW = A.NW;
  S.XWELL = A.XWELL;
  S.YWELL = A.YWELL;
  S.RINF = A.RINF;
  S.AREA = Doc.AREA;
  return S;
}

FlowResultInputs flowResultInputs(const CPluvexDoc &Doc, const FlowAnalysisArrays &A,
                                  const FlowRunArrays &Run) {
  FlowResultInputs In{};
  In.IVEL = A.IVEL;
  In.NUMCOL = A.NUMCOL;
  In.NUMROW = A.NUMROW;
  In.NWELL = Doc.NWELL;
  In.NRIV = Doc.NRIV;
  In.NTOT = A.NTOT;
  In.POR = A.POR;
  In.RWELL = Doc.RWELL.data();
  In.QW = Doc.QW.data();
  In.IW = Doc.IW.data();
  In.JW = Doc.JW.data();
  In.XC = Run.XC.data();
  In.YC = Run.YC.data();
  In.XV = Run.XV.data();
  In.YV = Run.YV.data();
  In.H = Run.H.data();
  In.VX = Run.VX.data();
  In.VY = Run.VY.data();
  In.HWA = A.HWA.data();
  In.NW = A.NW.data();
  In.XWELL = A.XWELL.data();
  In.YWELL = A.YWELL.data();
  In.RINF = A.RINF.data();
  In.AREA = Doc.AREA.data();
  return In;
}

// The steps of a run: refuse unusable inputs, size the arrays, mark the old
// results as not current, call the solver (Stop reaches it through
// m_solverStop), then report a failed run or keep the results.
void CFlow::runFlowAnalysis(int32_t *ierrw, int32_t *ierrf) {
  CPluvexDoc &Doc = *m_pDoc;
  if (RefuseUnusableInputs(Doc, m_args)) {
    *ierrf = kFlowInputsRefused;
    return;
  }
  FlowRunArrays Run;
  prepareFlowRun(Doc, m_args, Run);
  MarkResultsNotCurrent(Doc);
  addUncountedLine("Flow analysis begun");
  enableButtons(false, false, true, false, false);

  models::FlowMainArgs S = bindFlowMainArgs(Doc, m_args, Run);
  S.m_flow_stop = m_flow_stop;
  S.IERRW = *ierrw;
  S.IERRF = *ierrf;
  solve(S);
  *ierrw = S.IERRW;
  *ierrf = S.IERRF;
  if (*ierrw == 0 && *ierrf == 0 && RefuseUnwritableResults(Doc, m_args, Run))
    *ierrf = kFlowResultsRefused;

  // A run whose results could not be written ends as a failed one: no
  // "Analysis completed", no offer to save.
  if (!ReportFailedRun(*ierrw, *ierrf, m_flow_stop) &&
      !KeepFlowResults(Doc, flowResultInputs(Doc, m_args, Run)))
    *ierrf = kFlowResultsUnwritten;
  m_args.freeOutputArrays();
}

void CFlow::solve(models::FlowMainArgs &S) {
  AnalysisCallbacks Callbacks;
  m_solverStop = &S.m_flow_stop;
  models::FLOWMAIN(Callbacks, S);
  m_solverStop = nullptr;
  m_flow_stop = S.m_flow_stop;
  m_args.NTOT = S.NTOT;
}
