// The engine plot launcher: finding the engine's host executable (asking
// for it when it is missing) and handing each kind of plot to what writes
// its files and starts the engine.
#include "app/analysis/PlotLauncher.h"

#include "app/analysis/GaussPlots.h"

#include "app/analysis/BoundaryGeometry.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/DialogSupport.h"

#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/os/Os.h"
#include "platform/profile/Profile.h"

#include <cstdio>

namespace {

PlumePlotter &InstalledPlumePlotter() {
  static PlumePlotter Plotter;
  return Plotter;
}

bool CanOpen(const std::string &Path) {
  FILE *File = os::OpenFile(Path, "r");
  if (!File)
    return false;
  std::fclose(File);
  return true;
}

// Lets the user pick the executable; FALSE when the user gives up. The host
// has no extension here, so the dialog adds none and offers it by name.
bool AskForExecutable() {
  const std::string Question =
      formatMessage("ZynAris executable file %s not found.\r\n\r\nFind file ZYNARIS.EXE  ???",
                    EngineExecutablePath.c_str());
  if (afx::AfxMessageBox(Question, afx::MB_YESNO) != afx::IDYES)
    return false;
  afx::CFileDialog Dialog(true, "", "zynaris", afx::OFN_HIDEREADONLY | afx::OFN_OVERWRITEPROMPT,
                          "Zynaris executable file (zynaris) | zynaris;*.exe ||");
  if (Dialog.DoModal() != afx::IDOK)
    return false;
  EngineExecutablePath = Dialog.GetPathName();
  profile::WriteProfileString(EngineProfileSection, EngineProfileKey, EngineExecutablePath);
  EngineExecutablePath = profile::GetProfileString(EngineProfileSection, EngineProfileKey, "");
  return true;
}

// TRUE once the executable opens; asks until it does or the user gives up.
bool LocateExecutable() {
  while (!CanOpen(EngineExecutablePath))
    if (!AskForExecutable())
      return false;
  return true;
}

} // namespace

PlumePlotter SetPlumePlotter(PlumePlotter Plotter) {
  PlumePlotter Old = std::move(InstalledPlumePlotter());
  InstalledPlumePlotter() = std::move(Plotter);
  return Old;
}

void launchEnginePlot(CPluvexDoc &Doc, int Kind, const std::string &DataFile,
                      const std::string &MacroFile) {
  if (!LocateExecutable())
    return;
  switch (Kind) {
  case FlowResultPlot:
    startEngine(DataFile, MacroFile);
    return;
  case TransportResultPlot:
    writeBoundaryFile(&Doc);
    startEngine(DataFile, Doc.m_useUserMacros ? std::string("myTRANSP.MCR") : MacroFile);
    return;
  case CurrentPlumePlot:
  case AllPlumesPlot:
    writeBoundaryFile(&Doc);
    if (InstalledPlumePlotter())
      InstalledPlumePlotter()(Doc, Kind, DataFile, MacroFile);
    else if (Kind == CurrentPlumePlot)
      plotCurrentGaussianPlume(Doc, DataFile, MacroFile);
    else
      plotAllGaussianPlumes(Doc, DataFile, MacroFile);
    return;
  default:
    return;
  }
}

void plotGaussianPlume(CPluvexDoc &Doc, int Kind, int) {
  launchEnginePlot(Doc, Kind, engineFilePath("TEMP/gaus2d.plt"), engineFilePath("TEMP/gaus.mcr"));
}
