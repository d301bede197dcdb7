// The engine plot launcher: finding the engine's host executable (asking
// for it when it is missing) and starting it from an argument vector in the
// project directory, every path in it absolute.
#include "app/analysis/PlotLauncher.h"

#include "app/analysis/GaussPlotMacro.h"

#include "app/analysis/BoundaryGeometry.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/DialogSupport.h"

#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/os/Os.h"
#include "platform/profile/Profile.h"

#include <cstdio>

std::string EngineExecutablePath;

namespace {

EngineStarter &InstalledStarter() {
  static EngineStarter Starter;
  return Starter;
}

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

// The executable as the process start needs it: the file the name finds,
// made absolute against the current directory, since the engine starts in
// the project directory and a bare name would be searched for in PATH.
std::string ExecutableForStart() {
  std::string Path = os::ResolveFileName(EngineExecutablePath);
  if (os::IsAbsoluteName(Path))
    return Path;
  const std::string Here = os::CurrentDirectory().value_or(".");
  return Here + "/" + Path;
}

} // namespace

std::string absoluteProjectDirectory() {
  if (os::IsAbsoluteName(ProjectDirectory))
    return ProjectDirectory;
  const std::string Here = os::CurrentDirectory().value_or(".");
  return ProjectDirectory.empty() ? Here : Here + "/" + ProjectDirectory;
}

std::string engineFilePath(const std::string &Name) {
  if (os::IsAbsoluteName(Name))
    return Name;
  return absoluteProjectDirectory() + "/" + Name;
}

EngineStarter SetEngineStarter(EngineStarter Starter) {
  EngineStarter Old = std::move(InstalledStarter());
  InstalledStarter() = std::move(Starter);
  return Old;
}

PlumePlotter SetPlumePlotter(PlumePlotter Plotter) {
  PlumePlotter Old = std::move(InstalledPlumePlotter());
  InstalledPlumePlotter() = std::move(Plotter);
  return Old;
}

bool startEngine(const std::string &DataFile, const std::string &MacroFile) {
  const std::vector<std::string> Argv = {ExecutableForStart(), engineFilePath(DataFile), "-p",
                                         engineFilePath(MacroFile)};
  const std::string Directory = absoluteProjectDirectory();
  if (InstalledStarter())
    return InstalledStarter()(Argv, Directory);
  os::ProcessOptions Options;
  Options.WorkingDirectory = Directory;
  return os::StartProcess(Argv, Options);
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
