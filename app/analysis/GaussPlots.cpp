// The current-plume and all-plumes plots: the plume checks, the data and
// macro files, and the engine start.
#include "app/analysis/GaussPlots.h"

#include "app/analysis/EngineProcess.h"
#include "app/analysis/GaussResultFiles.h"
#include "app/analysis/GaussRun.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/DialogSupport.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/Os.h"

namespace {

// Starts the engine on the plot's files, or on the user's own macro when
// the project asks for it.
void StartPlumePlot(CPluvexDoc &Doc, const std::string &DataFile, const std::string &MacroFile) {
  // The user's macro is named without a folder, so the working directory is set to the project's
  // before the engine starts. That macro replaces only MacroFile; the data file stays the same.
  os::ChangeDirectory(absoluteProjectDirectory());
  startEngine(DataFile, Doc.m_useUserMacros ? std::string("myGAUS.MCR") : MacroFile);
}

// Species whose plume is missing in the all-plumes plot: FALSE when the plot
// stops (option 1, or option 2's PCE answered No).
bool AcceptMissingPlume(int Option, int Species) {
  const char *Name = plumeSpeciesName(Option, Species);
  if (Option == 1) {
    afx::AfxMessageBox(std::string(Name) +
                       " plume not entered or calculated yet.\r\nCannot continue.");
    return false;
  }
  // The only case that leaves the choice to the user: No returns false and ends the plot. Another
  // missing species of option 2 gets the notice below and the loop goes on.
  if (Option == 2 && Species == 1)
    return afx::AfxMessageBox(std::string(Name) +
                                  " plume not entered or calculated yet.\r\nContinue anyway?",
                              afx::MB_YESNO) == afx::IDYES;
  afx::AfxMessageBox(std::string(Name) +
                     " plume not entered or calculated yet.\r\nContinuing anyway.");
  return true;
}

} // namespace

void plotCurrentGaussianPlume(CPluvexDoc &Doc, const std::string &DataFile,
                              const std::string &MacroFile) {
  const int Option = Doc.m_transportOption, Species = Doc.m_currentSpecies;
  // The species test guards the table index. An invalid species therefore counts as not from
  // Surfer and goes on to the centre line search.
  const bool FromSurfer =
      IsValidSpecies(Option, Species) && Doc.m_plumeChoice[Option - 1][Species - 1] == 2;
  CellCentreGrid G;
  bool Written = false;
  if (FromSurfer) {
    if (!Doc.m_surferPlumeSet[Option - 1][Species - 1]) {
      afx::AfxMessageBox("Unable to continue\r\nPlume not specified.");
      return;
    }
    computeCellCentreGrid(Doc, G);
    Written = saveGAUSSresultsSurfer(Doc, G.X.data(), G.Y.data(), G.NX, G.NY, DataFile, Species);
  } else {
    const CSiteFeature *Centre = findPlumeLine(Doc, FeatureCenterPlume, Species);
    if (!Centre) {
      afx::AfxMessageBox("Unable to continue\r\nCannot find plume center.");
      return;
    }
    computeCellCentreGrid(Doc, G);
    // A computed plume may belong to an earlier grid. With 1200 values stored for 40 x 30 cells, a
    // grid now 50 x 30 needs 1500, so the plot is refused; the writer below gets a bare pointer
    // and the new sizes.
    if (!Centre->gaussComputed ||
        Centre->pGaussGrid.size() != static_cast<size_t>(G.NX) * static_cast<size_t>(G.NY)) {
      afx::AfxMessageBox("Plumes not calculated yet.\r\nUse Calc command button.");
      return;
    }
    Written = saveGAUSSresults(Doc, G.NX, G.NY, G.X.data(), G.Y.data(), Centre->pGaussGrid.data(),
                               DataFile, Species);
  }
  // The engine starts only when the data file was written, so a failed save does not lead to a
  // plot of older data.
  if (Written)
    StartPlumePlot(Doc, DataFile, MacroFile);
}

void plotAllGaussianPlumes(CPluvexDoc &Doc, const std::string &DataFile,
                           const std::string &MacroFile) {
  const int Option = Doc.m_transportOption;
  if (!IsValidTransportOption(Option))
    return;
  CellCentreGrid G;
  computeCellCentreGrid(Doc, G);
  const size_t Cells = static_cast<size_t>(G.NX) * static_cast<size_t>(G.NY);
  int Computed = 0;
  for (int s = 1; s <= SpeciesCountOf(Option); ++s) {
    const CSiteFeature *Centre = findPlumeLine(Doc, FeatureCenterPlume, s);
    // Values left from a grid of another size count as missing, just like a plume never computed.
    if (Centre && Centre->gaussComputed && Centre->pGaussGrid.size() == Cells) {
      ++Computed;
      continue;
    }
    if (!AcceptMissingPlume(Option, s))
      return;
  }
  // Reached with zero when each missing species was accepted; with no plume to show, it ends
  // without writing a file or starting the engine.
  if (Computed == 0)
    return;
  if (saveGAUSSresultsAll(Doc, G.NX, G.NY, G.X.data(), G.Y.data(), DataFile))
    StartPlumePlot(Doc, DataFile, MacroFile);
}
