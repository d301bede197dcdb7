// Starting the engine's host executable from an argument vector in the
// project directory, every path in it absolute.
#include "app/analysis/EngineProcess.h"

#include "app/document/ShellServices.h"

#include "platform/os/Os.h"

std::string EngineExecutablePath;

namespace {

EngineStarter &InstalledStarter() {
  static EngineStarter Starter;
  return Starter;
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

std::string projectFolderFile(const std::string &Folder, const std::string &Name) {
  os::MakeDirectories(os::ResolveFileName(engineFilePath(Folder)));
  return engineFilePath(Folder + "/" + Name);
}

EngineStarter SetEngineStarter(EngineStarter Starter) {
  EngineStarter Old = std::move(InstalledStarter());
  InstalledStarter() = std::move(Starter);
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
