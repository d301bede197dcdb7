// The flow solver's arguments that the analysis dialog keeps, and the step
// that gathers the project document into them: scalars, grid widths, river
// and lake cells, the no-flow region, and the well arrays the document
// keeps for the transport analysis. The run itself is in FlowRun.cpp.
#pragma once

#include <cstdint>
#include <vector>

class CPluvexDoc;

// Analysis kinds of the analysis dialog (the document's m_analysisKind).
constexpr int kAnalysisFlow = 1;
constexpr int kAnalysisGaussianPlume = 2;

// The dialog's share of the solver's arguments, named as the solver names
// them. Arrays are one-based in the solver and zero-based here; an empty
// array is one that does not exist.
struct FlowAnalysisArrays {
  int32_t IVEL = 0, NXM = 0, NYM = 0, NUMCOL = 0, NUMROW = 0, NFLOW = 0, NFLOWDIM = 0, NTOT = 0;
  double XORIG = 0, YORIG = 0, PERM = 0, POR = 0, RECH = 0, HREF = 0, H0 = 0, GRAD = 0, THETD = 0,
         DHTOL = 0, RINFR = 0, XREF = 0, YREF = 0;
  // Inputs made by gathering.
  std::vector<double> DX, DY;                 // NXM, NYM
  std::vector<double> HRIV, COND;             // NRM
  std::vector<int32_t> IRIV, JRIV;            // NRM
  std::vector<double> XNOA, YNOA, XNOB, YNOB; // NFLOWDIM
  std::vector<double> XINAC, YINAC;           // NFLOWDIM
  // Outputs of the run that the dialog holds.
  std::vector<double> HWA;                // (NXM + 1) x (NYM + 1)
  std::vector<int32_t> NW;                // NWMAX
  std::vector<double> XWELL, YWELL, RINF; // NWMAX

  // Frees the twelve gathered input arrays.
  void freeInputArrays();
  // Frees the run's outputs the dialog holds.
  void freeOutputArrays();
};

// Gathers the document into Args (every array made anew) and into the
// document's counts and, for the flow kind only, its well arrays (the old
// ones replaced). Returns 1.
int gatherAnalysisArrays(CPluvexDoc &Doc, int AnalysisKind, FlowAnalysisArrays &Args);
