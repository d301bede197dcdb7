// The flow analysis run of the analysis dialog: checks the inputs the solver
// divides by, sizes the solver's outputs and the document's flow results,
// calls FLOWMAIN, reports its error words, and writes and keeps the results
// only after a complete, converged run. The result files are
// FlowResultFiles.cpp.
#include "app/analysis/AnalysisLog.h"
#include "app/analysis/FlowDialog.h"
#include "app/analysis/FlowResultFiles.h"
#include "app/document/PluvexDoc.h"
#include "app/document/dialogs/DialogSupport.h"
#include "app/models/FlowSolver.h"
#include "app/shell/ShellServices.h"

#include "platform/afx/MessageBox.h"
#include "platform/win/Win.h"

#include <vector>

namespace {

// IERRF of a run refused before the solver was called.
constexpr int32_t kFlowInputsRefused = -1;

constexpr const char *kConvergenceMessage =
    "ERROR in FLOW calculation:\r\n\r\nConvergence problem ! ! !\r\n\r\n"
    "Use the 'Reports / FLOW' command to list and check your flow analysis inputs.\r\n\r\n"
    "Try reducing the river/lake bed conductance and \r\n"
    "check the river/lake stage compared to the groundwater elevation.";
constexpr const char *kGenericMessage =
    "ERROR in FLOW calculation:\r\n\r\n"
    "Use the 'Reports / FLOW' command to list and check your flow analysis inputs.";

// The solver divides by the conductivity and the porosity and walks the
// grid from its first cell: refuse what would give infinite or meaningless
// heads, with the value the user has to change.
bool RefuseUnusableInputs(const CPluvexDoc &Doc, const FlowAnalysisArrays &A) {
  std::string Problem;
  if (A.NUMCOL < 1 || A.NUMROW < 1)
    Problem = "The project has no model grid.";
  else if (!(A.PERM > 0))
    Problem = formatMessage("The hydraulic conductivity is %g %s; it must be greater than 0.",
                            Doc.m_hydraulicConductivity * Doc.m_conductivityFactor,
                            Doc.m_conductivityLabel.c_str());
  else if (!(A.POR > 0))
    Problem = formatMessage("The porosity is %g; it must be greater than 0.", A.POR);
  if (Problem.empty())
    return false;
  afx::AfxMessageBox("ERROR in FLOW analysis inputs:\r\n\r\n" + Problem, afx::MB_OK);
  return true;
}

// Sizes of the run's arrays.
struct RunSizes {
  size_t Columns, Rows, Nodes, Cells, Wells, RiverCells;
};

} // namespace

void CFlow::runFlowAnalysis(int32_t *ierrw, int32_t *ierrf) {
  CPluvexDoc &Doc = *m_pDoc;
  FlowAnalysisArrays &A = m_args;
  if (RefuseUnusableInputs(Doc, A)) {
    *ierrf = kFlowInputsRefused;
    return;
  }

  // Arrays of the run, the dialog and the document; a document array is
  // replaced, so a run never leaves arrays of another grid's size behind.
  const RunSizes Size{static_cast<size_t>(A.NXM),
                      static_cast<size_t>(A.NYM),
                      static_cast<size_t>(A.NXM + 1) * static_cast<size_t>(A.NYM + 1),
                      static_cast<size_t>(A.NXM) * static_cast<size_t>(A.NYM),
                      static_cast<size_t>(std::max(0, Doc.NWMAX)),
                      static_cast<size_t>(std::max(0, Doc.NRM))};
  std::vector<double> XC(Size.Columns), YC(Size.Rows), XV(Size.Columns + 1), YV(Size.Rows + 1);
  std::vector<double> H(Size.Nodes), VX(Size.Nodes), VY(Size.Nodes);
  Doc.m_pNodeVX.assign(Size.Nodes, 0.0);
  Doc.m_pNodeVY.assign(Size.Nodes, 0.0);
  A.HWA.assign(Size.Nodes, 0.0);
  Doc.m_pCellSatThickness.assign(Size.Cells, 0.0);
  A.NW.assign(Size.Wells, 0);
  A.XWELL.assign(Size.Wells, 0.0);
  A.YWELL.assign(Size.Wells, 0.0);
  A.RINF.assign(Size.Wells, 0.0);
  Doc.RINFIL.assign(Size.Cells, 0.0);
  Doc.AREA.assign(Size.RiverCells, 0.0);
  Doc.m_nRiverEntries = Doc.NRM;
  Doc.KINFIL.assign(Size.Cells, 0);
  Doc.m_pCellInflowKind.assign(Size.Cells, 0);
  // The solver fills the river entries behind the wells.
  for (auto *Values : {&Doc.RWELL, &Doc.QW})
    if (Values->size() < Size.Wells)
      Values->resize(Size.Wells, 0.0);
  for (auto *Values : {&Doc.IW, &Doc.JW})
    if (Values->size() < Size.Wells)
      Values->resize(Size.Wells, 0);

  // Results on disk and in the document count as current only once this
  // run has written them all.
  Doc.m_needRepaint = 0;  // flow results current
  Doc.m_needRepaint2 = 0; // transport results current
  Doc.m_needRepaint3 = 0; // flow results saved

  addUncountedLine("Flow analysis begun");
  enableButtons(false, false, true, false, false);

  const int32_t Wells = static_cast<int32_t>(Size.Wells);
  models::FlowMainArgs S;
  S.m_flow_stop = m_flow_stop;
  S.IVEL = A.IVEL;
  S.IERRW = *ierrw;
  S.IERRF = *ierrf;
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
  S.XC = XC;
  S.YC = YC;
  S.XV = XV;
  S.YV = YV;
  S.H = models::Array2D<double>(H, A.NXM + 1, A.NYM + 1);
  S.VX = models::Array2D<double>(VX, A.NXM + 1, A.NYM + 1);
  S.VY = models::Array2D<double>(VY, A.NXM + 1, A.NYM + 1);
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

  AnalysisCallbacks Callbacks;
  m_solverStop = &S.m_flow_stop;
  models::FLOWMAIN(Callbacks, S);
  m_solverStop = nullptr;
  m_flow_stop = S.m_flow_stop;
  *ierrw = S.IERRW;
  *ierrf = S.IERRF;
  A.NTOT = S.NTOT;

  if (*ierrf == models::kFlowErrDrawdown) {
    afx::AfxMessageBox(kConvergenceMessage, afx::MB_OK);
    logAnalysisText(kLogLineKind, "Flow results were not saved: the analysis failed.");
  } else if (*ierrf != 0 || *ierrw != 0) {
    afx::AfxMessageBox(kGenericMessage, afx::MB_OK);
    logAnalysisText(kLogLineKind, "Flow results were not saved: the analysis failed.");
  } else if (m_flow_stop != 0) {
    logAnalysisText(kLogLineKind, "Flow results were not saved: the analysis was stopped.");
  } else {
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
    In.XC = XC.data();
    In.YC = YC.data();
    In.XV = XV.data();
    In.YV = YV.data();
    In.H = H.data();
    In.VX = VX.data();
    In.VY = VY.data();
    In.HWA = A.HWA.data();
    In.NW = A.NW.data();
    In.XWELL = A.XWELL.data();
    In.YWELL = A.YWELL.data();
    In.RINF = A.RINF.data();
    In.AREA = Doc.AREA.data();
    if (writeOutFlowResults(Doc, In) == 1 && createHeadPltFile(Doc, In)) {
      invalidateViewNoErase(Doc.m_pView);
      Doc.m_needRepaint = 1;
      Doc.m_needRepaint2 = 0;
    } else {
      logAnalysisText(kLogLineKind,
                      "Flow results were not saved: a result file could not be written.");
    }
  }
  A.freeOutputArrays();
}
