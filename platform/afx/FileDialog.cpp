// The stock file dialogs: the request goes to the installed handler, and an
// accepted choice is completed the way the stock dialog completes it (made
// absolute, default extension added, its folder made current); without a
// handler the window system's dialog runs and does all of that itself.
#include "platform/afx/FileDialog.h"

#include "platform/afx/MessageBox.h" // IDOK, IDCANCEL
#include "platform/os/Os.h"
#include "platform/win/CommonDialogs.h"

#include <climits>
#include <vector>

namespace afx {

namespace {

FileDialogHook &InstalledHook() {
  static FileDialogHook Hook;
  return Hook;
}

std::string FileNamePart(const std::string &Path) {
  size_t Slash = Path.rfind('/');
  return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

// The window system's dialog for the request; the chosen full path, or
// nullopt when the user cancelled.
std::optional<std::string> RunWindowDialog(const FileDialogRequest &Request) {
  std::vector<char> File(PATH_MAX + 1, '\0');
  Request.InitialFileName.copy(File.data(), File.size() - 1);
  win::OPENFILENAME Ofn;
  Ofn.hwndOwner = win::GetActiveWindow();
  Ofn.lpstrFilter = Request.Filter.c_str();
  Ofn.lpstrFile = File.data();
  Ofn.nMaxFile = static_cast<unsigned>(File.size());
  Ofn.Flags = Request.Flags;
  Ofn.lpstrDefExt = Request.DefaultExtension.empty() ? nullptr : Request.DefaultExtension.c_str();
  bool Chosen = Request.OpenFileDialog ? win::GetOpenFileName(&Ofn) : win::GetSaveFileName(&Ofn);
  if (!Chosen)
    return std::nullopt;
  return std::string(File.data());
}

} // namespace

FileDialogHook SetFileDialogHook(FileDialogHook Hook) {
  FileDialogHook Old = std::move(InstalledHook());
  InstalledHook() = std::move(Hook);
  return Old;
}

CFileDialog::CFileDialog(bool OpenFileDialog, std::string DefaultExtension, std::string FileName,
                         unsigned Flags, std::string Filter) {
  m_request.OpenFileDialog = OpenFileDialog;
  m_request.DefaultExtension = std::move(DefaultExtension);
  m_request.InitialFileName = std::move(FileName);
  m_request.Flags = Flags;
  m_request.Filter = std::move(Filter);
}

int CFileDialog::DoModal() {
  m_pathName.clear();
  m_request.Directory = os::CurrentDirectory().value_or("");
  FileDialogHook Hook = InstalledHook();
  if (!Hook) {
    std::optional<std::string> Path = RunWindowDialog(m_request);
    if (!Path)
      return IDCANCEL;
    m_pathName = *Path;
    return IDOK;
  }
  std::optional<std::string> Chosen = Hook(m_request);
  if (!Chosen || Chosen->empty() || Chosen->back() == '/')
    return IDCANCEL;

  std::string Path = *Chosen;
  if (Path.front() != '/')
    Path = m_request.Directory + "/" + Path;
  if (!m_request.DefaultExtension.empty() && FileNamePart(Path).find('.') == std::string::npos)
    Path += "." + m_request.DefaultExtension;
  m_pathName = Path;
  if (!(m_request.Flags & OFN_NOCHANGEDIR)) {
    std::string Folder = Path.substr(0, Path.rfind('/'));
    os::ChangeDirectory(Folder.empty() ? "/" : Folder);
  }
  return IDOK;
}

std::string CFileDialog::GetFileName() const {
  return FileNamePart(m_pathName);
}

std::string CFileDialog::GetFileExt() const {
  std::string Name = GetFileName();
  size_t Dot = Name.rfind('.');
  return Dot == std::string::npos ? "" : Name.substr(Dot + 1);
}

std::string CFileDialog::GetFileTitle() const {
  std::string Name = GetFileName();
  return Name.substr(0, Name.rfind('.'));
}

} // namespace afx
