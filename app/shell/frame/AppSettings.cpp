// Start-up settings of the application: folders, engine executable, project
// directory and the recent-file list, kept in the application profile.
#include "app/shell/frame/AppSettings.h"

#include "app/analysis/PlotLauncher.h"
#include "app/document/ShellServices.h"

#include "platform/afx/Dialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/RecentFileList.h"
#include "platform/os/Os.h"
#include "platform/profile/Profile.h"

#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <vector>

std::string ExeDirectory;

namespace {

constexpr const char *SettingsSection = "SETTINGS";
constexpr const char *DirectoriesSection = "Directories";
constexpr const char *ProjectDirectoryKey = "Project Directory";
constexpr int RecentFileCount = 4;

bool EqualNoCase(const std::string &A, const char *B) {
  size_t i = 0;
  for (; i < A.size() && B[i]; ++i) {
    auto Fold = [](unsigned char C) { return C >= 'a' && C <= 'z' ? C - 'a' + 'A' : C; };
    if (Fold(static_cast<unsigned char>(A[i])) != Fold(static_cast<unsigned char>(B[i])))
      return false;
  }
  return i == A.size() && B[i] == 0;
}

std::string RecentKey(int Number) {
  return "FILE" + std::to_string(Number);
}

// Creates one level of folder; an existing folder or a failure is no error
// here (entering it tells).
void MakeOneDirectory(const std::string &Path) {
  ::mkdir(Path.c_str(), 0777);
}

// Enters the project directory Configured, or the default in its place.
// The chosen folder, or nullopt after the message when neither works.
std::optional<std::string> EnterProjectDirectory(const std::string &Configured,
                                                 const std::string &Default) {
  if (os::ChangeDirectory(Configured))
    return Configured;
  os::MakeDirectories(Default);
  if (!os::ChangeDirectory(Default)) {
    afx::AfxMessageBox("Unable to access working directory " + Default);
    return std::nullopt;
  }
  char Text[4096];
  std::snprintf(Text, sizeof Text,
                "Unable to access your working directory %s\r\n\r\nProject directory changed to "
                "%s\r\n\r\nUse 'Options/Change Working Directory' command to create a working "
                "directory",
                Configured.c_str(), Default.c_str());
  afx::AfxMessageBox(Text);
  return Default;
}

// An executable folder split at its last component (trailing separators
// dropped); Parent is empty when there is no separator.
struct ExeFolder {
  std::string Folder, Parent, Last;
};

ExeFolder SplitExeFolder(const std::string &ExeDir) {
  ExeFolder F;
  F.Folder = ExeDir;
  while (F.Folder.size() > 1 && F.Folder.back() == '/')
    F.Folder.pop_back();
  const size_t Slash = F.Folder.find_last_of('/');
  if (Slash == std::string::npos)
    return F;
  F.Parent = Slash == 0 ? "/" : F.Folder.substr(0, Slash);
  F.Last = F.Folder.substr(Slash + 1);
  return F;
}

// The layout's executable folder <prefix>/bin.
bool IsLayoutBin(const ExeFolder &F) {
  return !F.Parent.empty() && F.Last == "bin";
}

std::string Below(const std::string &Folder, const char *Name) {
  return (Folder == "/" ? "" : Folder) + "/" + Name;
}

} // namespace

std::string defaultProjectDirectory() {
  std::string Data;
  if (auto Configured = os::GetEnv("XDG_DATA_HOME"); Configured && !Configured->empty())
    Data = *Configured;
  else
    Data = os::GetEnv("HOME").value_or("") + "/.local/share";
  return Below(Data, "pluvex/Project1");
}

std::string installDirectoryFromExe(const std::string &ExeDir) {
  const ExeFolder F = SplitExeFolder(ExeDir);
  if (IsLayoutBin(F))
    return Below(F.Parent, "share/pluvex");
  if (!F.Parent.empty() && (EqualNoCase(F.Last, "DEBUG") || EqualNoCase(F.Last, "RELEASE")))
    return F.Parent;
  return F.Folder;
}

std::string defaultEnginePath(const std::string &ExeDir) {
  const ExeFolder F = SplitExeFolder(ExeDir);
  if (IsLayoutBin(F))
    return Below(F.Folder, "zynaris");
  return Below(installDirectoryFromExe(ExeDir), "bin/zynaris");
}

bool loadStartupSettings(const std::string &ExeDir) {
  ExeDirectory = ExeDir;
  InstallDirectory = installDirectoryFromExe(ExeDir);
  afx::AfxSetHelpFilePath(InstallDirectory + "/help/KRVA_Q2V.HLP");
  profile::SetApplicationProfile(profile::ProfilePath(PluvexProfileKey, "pluvex.ini"));
  afx::LoadStdProfileSettings(RecentFileCount);

  EngineExecutablePath = profile::GetProfileString(SettingsSection, EngineProfileKey, "");
  if (EngineExecutablePath.empty()) {
    EngineExecutablePath = defaultEnginePath(ExeDir);
    profile::WriteProfileString(SettingsSection, EngineProfileKey, EngineExecutablePath);
  }

  // The default folder is the user's own: an installed tree is not
  // writable by its users. Its parents are made too.
  const std::string Default = defaultProjectDirectory();
  const std::string Configured =
      profile::GetProfileString(DirectoriesSection, ProjectDirectoryKey, Default);
  if (Configured == Default)
    os::MakeDirectories(Default);
  else
    MakeOneDirectory(Configured);
  // The project directory is entered only to see that it can be; the
  // process keeps the directory it was started in.
  const std::optional<std::string> StartDirectory = os::CurrentDirectory();
  const std::optional<std::string> Entered = EnterProjectDirectory(Configured, Default);
  if (StartDirectory)
    os::ChangeDirectory(*StartDirectory);
  if (!Entered)
    return false;
  ProjectDirectory = *Entered;
  return true;
}

void restoreRecentFiles() {
  for (int Number = RecentFileCount; Number >= 1; --Number) {
    const std::string Path = profile::GetProfileString(RecentFileSection, RecentKey(Number), "");
    if (!Path.empty())
      afx::AddToRecentFileList(Path);
  }
}

void saveRecentFiles() {
  const afx::RecentFileList *List = afx::GetRecentFileList();
  for (int Number = 1; Number <= RecentFileCount; ++Number)
    profile::WriteProfileString(RecentFileSection, RecentKey(Number),
                                List ? (*List)[Number - 1] : std::string());
}
