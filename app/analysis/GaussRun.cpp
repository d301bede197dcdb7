// The Gaussian-plume run: the plume's check, the generator's arrays, the two
// side checks, IGAUSSM.DAT and the call of GAUSSPLUME. The generator reports
// its own errors through the log; the run reports the refusals.
#include "app/analysis/GaussRun.h"

#include "app/analysis/AnalysisLog.h"
#include "app/analysis/ResultValues.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/DialogSupport.h"
#include "app/models/GaussPlume.h"
#include "app/models/PlumeBoundary.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/ReplacementFile.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The generator's arguments that the run builds, named as the generator
// names them; freed when the run returns.
struct GaussInputs {
  // Generate hands out views into these vectors, not copies. The struct must outlive the generator
  // call, and no vector may be resized while it runs.
  int32_t NSEG = 0, NCONC = 0, NRHS = 0, NLHS = 0, IMAX = 0, JMAX = 0, NPLUME = 0;
  double SIGRAT = 0, MCL = 0;
  std::vector<double> XCL, YCL, CONC, XRHS, YRHS, XLHS, YLHS, X, Y;
  std::vector<int32_t> ICONC;
  std::vector<double> XC, YC; // cell centres of the columns and rows
};

// Pointers to lines the document owns; null when the species has no such line.
// RefuseIncompletePlume must have passed before one of them is dereferenced.
struct PlumeLines {
  CSiteFeature *Left = nullptr, *Centre = nullptr, *Right = nullptr;
};

constexpr const char *SideMessageTail = "Try:\r\n"
                                        "1) Keep your plume boundary points within\r\n"
                                        "   the projected plume center line\r\n\r\n"
                                        "   and/or\r\n\r\n"
                                        "2) Add additional boundary points";

std::string SideMessage(const char *Species, bool Right) {
  return std::string("ERROR Number of ") + Species +
         (Right ? " right plume points that can\r\nintersect a center plume sector at a right "
                  "angle < 2\r\n\r\n"
                : " left plume points that can\r\nintersect a center plume sector at a right "
                  "angle < 2\r\n\r\n") +
         SideMessageTail;
}

// The first centre point whose scaled concentration is not above the
// scaled edge concentration refuses the plume.
bool RefuseCentreConcentrations(const ProjectState &Doc, const CSiteFeature &Centre) {
  // Both sides are compared in display units, the same numbers the message shows. With an edge of
  // 5 and a factor of 1, a centre value of 5.1 passes and 5 is refused. The test is written as
  // "above, so go on", which means a value that is not a number is refused as well.
  const double Edge = static_cast<float>(Centre.value5 * Doc.m_concFactor);
  for (double Conc : Centre.pointConc) {
    const double Value = Conc * Doc.m_concFactor;
    if (Value > Edge)
      continue;
    afx::AfxMessageBox(formatMessage("Invalid data:  Center plume concentration value ( %f ) must "
                                     "be > left/right concentration point ( %f )\r\n\r\nUse "
                                     "'Numeric edit' button to edit plume values.",
                                     Value, Edge));
    return true;
  }
  return false;
}

// A plume the generator cannot be given (a line missing, too few points, no
// grid, no sources): the user is told what is missing.
bool RefuseIncompletePlume(const ProjectState &Doc, const PlumeLines &P,
                           const FlowAnalysisArrays &A) {
  // Only the first problem found is reported. The test for missing lines has to stay first, since
  // the next one reads the centre line. More concentrations than points are accepted, fewer are
  // not, because BuildInputs copies one for each point. A source count below 1 would leave nothing
  // to size the result arrays by.
  std::string Problem;
  if (!P.Left || !P.Centre || !P.Right)
    Problem = "Unable to continue\r\nThe plume needs its left, center and right lines.";
  else if (P.Centre->xSegmentPt.size() < 2 ||
           P.Centre->pointConc.size() < P.Centre->xSegmentPt.size())
    Problem = "Unable to continue\r\nThe plume center line needs two points with concentrations.";
  else if (A.DX.empty() || A.DY.empty())
    Problem = "Unable to continue\r\nThe project has no model grid.";
  else if (Doc.m_gaussSegments < 1)
    Problem = "Unable to continue\r\nThe number of plume sources must be at least 1.";
  if (Problem.empty())
    return false;
  afx::AfxMessageBox(Problem);
  return true;
}

// Cell centres from the grid origin and widths: each next centre lies half
// of both widths beyond the previous one.
std::vector<double> CellCentres(double Origin, const std::vector<double> &Widths) {
  // With the origin 100 and the widths 10, 20 and 40 the centres are 105, 120 and 150. No widths
  // give no centres.
  std::vector<double> Centres(Widths.size());
  for (size_t i = 0; i < Widths.size(); ++i)
    Centres[i] = i == 0 ? Origin + Widths[0] / 2 : Centres[i - 1] + (Widths[i - 1] + Widths[i]) / 2;
  return Centres;
}

// Copies the plume out of the document, so later work on these arrays leaves the drawn lines
// alone. It checks nothing itself and relies on RefuseIncompletePlume for the three lines, the two
// centre points and the concentrations.
GaussInputs BuildInputs(const ProjectState &Doc, const PlumeLines &P, const FlowAnalysisArrays &A) {
  GaussInputs In;
  const CSiteFeature &C = *P.Centre;
  // Segments lie between points: 5 centre points give NSEG = 4 and NCONC = 5.
  In.NSEG = static_cast<int32_t>(C.xSegmentPt.size()) - 1;
  In.XCL = C.xSegmentPt;
  In.YCL = C.ySegmentPt;
  In.NCONC = In.NSEG + 1;
  // Takes just the first NCONC values, as the record may hold more concentrations than points.
  In.CONC.assign(C.pointConc.begin(), C.pointConc.begin() + In.NCONC);
  // Point numbers count from 1, as the generator expects. Each concentration belongs to the point
  // of the same position, so 5 points give 1 to 5.
  for (int32_t i = 1; i <= In.NCONC; ++i)
    In.ICONC.push_back(i);
  // Kept in stored units like CONC; the concentration factor is applied only for the comparison
  // and message in RefuseCentreConcentrations.
  In.MCL = C.value5;
  In.XRHS = P.Right->xSegmentPt;
  In.YRHS = P.Right->ySegmentPt;
  In.NRHS = static_cast<int32_t>(In.XRHS.size());
  In.XLHS = P.Left->xSegmentPt;
  In.YLHS = P.Left->ySegmentPt;
  In.NLHS = static_cast<int32_t>(In.XLHS.size());
  In.NPLUME = Doc.m_gaussSegments;
  In.SIGRAT = Doc.m_gaussSigmaRatio;
  In.IMAX = static_cast<int32_t>(A.DX.size());
  In.JMAX = static_cast<int32_t>(A.DY.size());
  In.XC = CellCentres(A.XORIG, A.DX);
  In.YC = CellCentres(A.YORIG, A.DY);
  // X and Y hold one value per cell, the column running fastest, which matches the IMAX x JMAX
  // views made in Generate. XC and YC keep the same centres once per column and row for
  // IGAUSSM.DAT.
  for (int32_t j = 0; j < In.JMAX; ++j)
    for (int32_t i = 0; i < In.IMAX; ++i) {
      In.X.push_back(In.XC[i]);
      In.Y.push_back(In.YC[j]);
    }
  return In;
}

// The generator's inputs, echoed to IGAUSSM.DAT, are numbers it can use;
// otherwise the user is told which is not, and nothing is written.
bool RefuseUnusableInputs(const GaussInputs &In) {
  // The x and y arrays of a line share one label, so the message names the line and not the
  // coordinate. The run calls this before PrepareResults, so a refusal here leaves an earlier
  // generated plume in place.
  const std::string Problem = firstUnwritableValue({{"The center line points", In.XCL},
                                                    {"The center line points", In.YCL},
                                                    {"The center line concentrations", In.CONC},
                                                    {"The plume boundary concentration", In.MCL},
                                                    {"The right plume points", In.XRHS},
                                                    {"The right plume points", In.YRHS},
                                                    {"The left plume points", In.XLHS},
                                                    {"The left plume points", In.YLHS},
                                                    {"The plume width ratio", In.SIGRAT},
                                                    {"The cell centres", In.XC},
                                                    {"The cell centres", In.YC}});
  if (Problem.empty())
    return false;
  afx::AfxMessageBox("Unable to continue\r\n" + Problem +
                     ": the plume generator takes numbers no larger than 1e+30 only.");
  return true;
}

// The generated plume is kept (and later written) only when every value of
// it is a number the result files can hold.
bool RefuseUnwritableResults(const CSiteFeature &C) {
  // Runs after the generator reported success and before the plume is marked as computed. A value
  // that fails here turns the run into a failed one, and its arrays are released.
  const std::string Problem = firstUnwritableValue({{"the concentrations", C.pGaussGrid},
                                                    {"the source concentrations", C.pGaussA},
                                                    {"the source concentrations", C.pGaussB},
                                                    {"the source widths", C.pGaussC},
                                                    {"the source positions", C.pGaussD},
                                                    {"the source widths", C.pGaussE},
                                                    {"the source widths", C.pGaussF}});
  if (Problem.empty())
    return false;
  afx::AfxMessageBox("Unable to continue\r\nThe plume generator gave " + Problem +
                     ": no number the result files can hold.");
  return true;
}

// New zero-filled result arrays in the centre line's record.
void PrepareResults(CSiteFeature &C, const GaussInputs &In) {
  // From here on the earlier plume is gone, whatever the outcome of the run.
  C.freeGaussResults();
  // The cast comes before the product so that it is formed in size_t: 50000 x 50000 cells are
  // 2.5e9, more than an int32_t holds.
  C.pGaussGrid.assign(static_cast<size_t>(In.IMAX) * In.JMAX, 0.0);
  // One entry per plume source in each array. WriteIgaussmDat and the generator both use NPLUME as
  // their length, so the sizes must agree.
  for (auto *Values : {&C.pGaussA, &C.pGaussB, &C.pGaussC, &C.pGaussD, &C.pGaussE, &C.pGaussF})
    Values->assign(static_cast<size_t>(In.NPLUME), 0.0);
  C.gaussNX = In.IMAX;
  C.gaussNY = In.JMAX;
  C.gaussN = In.NPLUME;
}

//   IGAUSSM.DAT: label lines, each followed by its values, in the
//   generator's argument order; the result blocks as the record holds them.
bool WriteIgaussmDat(const GaussInputs &In, const CSiteFeature &C) {
  // Without a project directory the name stays relative and the file lands in the current
  // directory.
  const std::string Path =
      ProjectDirectory.empty() ? "IGAUSSM.DAT" : ProjectDirectory + "/IGAUSSM.DAT";
  os::ReplacementFile File;
  if (!File.Open(Path)) {
    afx::AfxMessageBox(formatMessage("Error: unable open to file %s", Path.c_str()));
    return false;
  }
  FILE *F = File.Stream();
  std::fprintf(F, " NSEG\n %d\n XCL      YCL\n", In.NSEG);
  // Runs up to and including NSEG, because there is one more point than segments.
  for (int32_t i = 0; i <= In.NSEG; ++i)
    std::fprintf(F, " %e  %e\n", In.XCL[i], In.YCL[i]);
  std::fprintf(F, " NPLUME    SIGRAT\n %d  %e\n NCONC\n %d\n CONC   ICONC\n", In.NPLUME, In.SIGRAT,
               In.NCONC);
  for (int32_t i = 0; i < In.NCONC; ++i)
    std::fprintf(F, " %e  %d\n", In.CONC[i], In.ICONC[i]);
  std::fprintf(F, " MCL\n %e\n NRHS\n %d\n XRHS   YRHS\n", In.MCL, In.NRHS);
  for (int32_t i = 0; i < In.NRHS; ++i)
    std::fprintf(F, " %e  %e\n", In.XRHS[i], In.YRHS[i]);
  std::fprintf(F, " NLHS\n %d\n XLHS   YLHS\n", In.NLHS);
  for (int32_t i = 0; i < In.NLHS; ++i)
    std::fprintf(F, " %e  %e\n", In.XLHS[i], In.YLHS[i]);
  std::fprintf(F, " IMAX\n %d\n X\n", In.IMAX);
  // The centres are written once per column, and below once per row. A grid of 200 x 100 cells
  // takes 300 lines this way, where the per-cell arrays would take 20000 for each coordinate.
  for (double X : In.XC)
    std::fprintf(F, " %e\n", X);
  std::fprintf(F, " JMAX\n %d\n Y\n", In.JMAX);
  for (double Y : In.YC)
    std::fprintf(F, " %e\n", Y);
  std::fprintf(F, " C size\n %d\n C\n", In.IMAX * In.JMAX);
  // The run writes this file before it calls the generator, so this block and the source block
  // below hold the zeros PrepareResults put there. PrepareResults must have run first, or the
  // source loop would index empty arrays.
  for (double Value : C.pGaussGrid)
    std::fprintf(F, " %e\n", Value);
  std::fprintf(F, " NPLUME\n %d\n CCL   CCL2   SIGCT   SLHST   SIGCT2   SIGCT3\n", In.NPLUME);
  for (int32_t i = 0; i < In.NPLUME; ++i)
    std::fprintf(F, " %e %e %e %e %e %e\n", C.pGaussA[i], C.pGaussB[i], C.pGaussC[i], C.pGaussD[i],
                 C.pGaussE[i], C.pGaussF[i]);
  // A failed commit returns false, and the run then does not start the generator.
  if (File.Commit())
    return true;
  afx::AfxMessageBox(formatMessage("Error: unable open to file %s", Path.c_str()));
  return false;
}

// Both side checks, right first; the first that fails is reported and the
// other is not run.
bool SidesUsable(GaussInputs &In, const char *Species) {
  using models::Array1D;
  // The checks get read-only views, so the side points reach Generate exactly as BuildInputs
  // copied them.
  const Array1D<const double> XCL(In.XCL), YCL(In.YCL);
  if (!models::RHSCHECK(In.NSEG, In.NRHS, XCL, YCL, Array1D<const double>(In.XRHS),
                        Array1D<const double>(In.YRHS))) {
    afx::AfxMessageBox(SideMessage(Species, true));
    return false;
  }
  if (!models::LHSCHECK(In.NSEG, In.NLHS, XCL, YCL, Array1D<const double>(In.XLHS),
                        Array1D<const double>(In.YLHS))) {
    afx::AfxMessageBox(SideMessage(Species, false));
    return false;
  }
  return true;
}

// Fills the argument record with views and calls the generator, whose results go straight into the
// centre line's record. PrepareResults must have sized those arrays for the same IMAX, JMAX and
// NPLUME. The caller takes 1 as success and any other value as failure.
int32_t Generate(AnalysisRunState &Dlg, GaussInputs &In, CSiteFeature &C) {
  using namespace models;
  GaussPlumeArgs G;
  G.m_flow_stop = Dlg.m_flow_stop;
  G.NSEG = In.NSEG;
  G.XCL = Array1D<const double>(In.XCL);
  G.YCL = Array1D<const double>(In.YCL);
  G.NPLUME = In.NPLUME;
  G.SIGRAT = In.SIGRAT;
  G.CONC = Array1D<const double>(In.CONC);
  G.ICONC = Array1D<const int32_t>(In.ICONC);
  G.MCL = In.MCL;
  G.NRHS = In.NRHS;
  // The side points are passed writable, unlike the centre line. They are the copies in In, so a
  // change by the generator does not reach the document's lines.
  G.XRHS = Array1D<double>(In.XRHS);
  G.YRHS = Array1D<double>(In.YRHS);
  G.NLHS = In.NLHS;
  G.XLHS = Array1D<double>(In.XLHS);
  G.YLHS = Array1D<double>(In.YLHS);
  G.IMAX = In.IMAX;
  G.JMAX = In.JMAX;
  // X, Y and C share the extents IMAX x JMAX, so one index pair means the same cell in all three.
  G.X = Array2D<const double>(In.X.data(), In.IMAX, In.JMAX);
  G.Y = Array2D<const double>(In.Y.data(), In.IMAX, In.JMAX);
  G.C = Array2D<double>(C.pGaussGrid.data(), In.IMAX, In.JMAX);
  // The six arrays follow the column order of the last block in IGAUSSM.DAT, from CCL for pGaussA
  // to SIGCT3 for pGaussF. Swapping two here would mislabel them there.
  G.CCL = Array1D<double>(C.pGaussA);
  G.CCL2 = Array1D<double>(C.pGaussB);
  G.SIGCT = Array1D<double>(C.pGaussC);
  G.SLHST = Array1D<double>(C.pGaussD);
  G.SIGCT2 = Array1D<double>(C.pGaussE);
  G.SIGCT3 = Array1D<double>(C.pGaussF);
  AnalysisCallbacks Callbacks;
  return GAUSSPLUME(Callbacks, G);
}

} // namespace

int runGaussianPlume(AnalysisRunState &Dlg, int32_t *err1, int32_t *err2) {
  CPluvexDoc &Doc = *Dlg.m_pDoc;
  const int Option = Doc.m_transportOption, Species = Doc.m_currentSpecies;
  PlumeLines P{findPlumeLine(Doc, FeatureLeftPlume, Species),
               findPlumeLine(Doc, FeatureCenterPlume, Species),
               findPlumeLine(Doc, FeatureRightPlume, Species)};
  // The order matters: the second check dereferences the centre line, which only the first has
  // shown to exist. A refusal returns before anything in the document changed, and leaves the
  // error words as they were.
  if (RefuseIncompletePlume(Doc, P, Dlg.m_args) || RefuseCentreConcentrations(Doc, *P.Centre))
    return 0;

  GaussInputs In = BuildInputs(Doc, P, Dlg.m_args);
  if (RefuseUnusableInputs(In))
    return 0;
  CSiteFeature &Centre = *P.Centre;
  PrepareResults(Centre, In);
  // Starts as failed, so a refused side, an unwritten IGAUSSM.DAT and a generator error all take
  // the same way out at the end.
  int32_t Valid = 0;
  // The side checks come before the file, so a plume with unusable sides does not replace
  // IGAUSSM.DAT.
  if (SidesUsable(In, plumeSpeciesName(Option, Species)) && WriteIgaussmDat(In, Centre))
    Valid = Generate(Dlg, In, Centre);
  if (Valid == 1 && RefuseUnwritableResults(Centre))
    Valid = 0;

  if (Valid == 1) {
    // Set only now that the field is complete and checked: the result files skip a centre line
    // without this mark.
    Centre.gaussComputed = 1;
    // A transport run started from the plume as it was before.
    Doc.dropResultsOf(InputFeedsTransport);
    if (IsValidSpecies(Option, Species)) {
      // Option and species count from 1, the arrays from 0. The test above keeps a species the
      // option does not have from writing outside them.
      Doc.m_drawnPlumeSet[Option - 1][Species - 1] = 1;
      Doc.m_plumeChoice[Option - 1][Species - 1] = 0;
    }
    return 1;
  }
  // Releases the zeroed or partly filled arrays, so no unfinished field stays in the record.
  Centre.freeGaussResults();
  *err1 = *err2 = 1;
  return 1;
}
