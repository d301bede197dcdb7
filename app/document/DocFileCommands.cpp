// The document's File Open, File Save and File Save As commands, with their
// own file dialogs in the project directory, and the math-error hook.
// Paths keep their case: the extension is compared without case, and a
// project is opened by the full path the dialog returned.
#include "app/document/PluvexDoc.h"

#include "app/document/ShellServices.h"

#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/RecentFileList.h"
#include "platform/os/Os.h"

#include <cstdio>
#include <strings.h>

namespace {

constexpr const char *OpenFilter = "Plumora files (*.pvx) |*.pvx |All files (*.*) |*.*||";
constexpr const char *SaveFilter = "Plumora files (*.pvx) |*.pvx|All files (*.*) |*.*||";

bool IsProjectExtension(const std::string &Extension) {
  return strcasecmp(Extension.c_str(), ProjectFileExtension) == 0;
}

size_t LastSeparator(const std::string &Path) {
  return Path.find_last_of("/\\");
}

// The folder of a path, without the file name and its separator.
std::string FolderOf(const std::string &Path) {
  const size_t Separator = LastSeparator(Path);
  return Separator == std::string::npos ? std::string() : Path.substr(0, Separator);
}

std::string WithoutTrailingSeparators(std::string Folder) {
  while (Folder.size() > 1 && (Folder.back() == '/' || Folder.back() == '\\'))
    Folder.pop_back();
  return Folder;
}

void EnterProjectDirectory() {
  if (!ProjectDirectory.empty())
    os::ChangeDirectory(os::ResolveFileName(ProjectDirectory));
}

// Offers to keep or change the project directory when a project was opened
// from another folder.
void ClarifyProjectDirectory(CMainFrame *Frame, const std::string &ProjectPath) {
  const std::string Folder = FolderOf(ProjectPath);
  if (WithoutTrailingSeparators(Folder) == WithoutTrailingSeparators(ProjectDirectory))
    return;
  const std::string Text = "You have opened a file from directory " + Folder + "\r\n" +
                           "Your present Project Directory is " + ProjectDirectory + "\r\n" +
                           "Your Project Directory is the directory that all results will be "
                           "written to.\r\n" +
                           "Any previous results in the Project Directory will be overwritten\r\n" +
                           "  when you perform another analysis";
  runClarifyProjectDirDlg(Frame, Text, Folder);
}

} // namespace

void CPluvexDoc::OnFileOpen() {
  EnterProjectDirectory();
  if (IsModified() || m_projectSaved == 0) {
    const int Answer =
        afx::AfxMessageBox("Do you want to save changes to the document ?", afx::MB_YESNOCANCEL);
    if (Answer == afx::IDCANCEL)
      return;
    // Changes that could not be saved are not thrown away by the open.
    if (Answer == afx::IDYES && !saveProject())
      return;
  }

  afx::CFileDialog Dialog(true, m_projectExtension, ProjectFilePattern,
                          afx::OFN_HIDEREADONLY | afx::OFN_OVERWRITEPROMPT, OpenFilter);
  if (Dialog.DoModal() != afx::IDOK)
    return;
  const std::string Path = Dialog.GetPathName();
  // Only a project file is read. Any other file chosen (the dialog also
  // lists all files), or one that cannot be read, is a failed open, told as
  // the reader tells a damaged project.
  FILE *Probe = IsProjectExtension(Dialog.GetFileExt()) ? os::OpenFile(Path, "rb") : nullptr;
  if (!Probe) {
    ReportOpenFailure();
    return;
  }
  std::fclose(Probe);

  // The reader sets the project's path and names when it succeeds; a failed
  // open leaves the open project and its names as they were.
  if (!OnOpenDocument(Path))
    return;
  ClarifyProjectDirectory(m_pMainFrame, Path);
  if (m_gridSpecified)
    m_openedFromFile = 1;
}

void CPluvexDoc::OnFileSave() {
  saveProject();
}

void CPluvexDoc::OnFileSaveAs() {
  saveProjectAs();
}

bool CPluvexDoc::saveProject() {
  const bool Saved =
      !m_projectPathName.empty() && m_projectSaved == 1 && IsProjectExtension(m_projectExtension)
          ? OnSaveDocument(m_projectPathName)
          : saveProjectAs();
  if (!m_projectPathName.empty())
    afx::AddToRecentFileList(m_projectPathName);
  return Saved;
}

bool CPluvexDoc::saveProjectAs() {
  EnterProjectDirectory();
  afx::CFileDialog Dialog(false, ProjectFileExtension, m_projectFileName,
                          afx::OFN_HIDEREADONLY | afx::OFN_OVERWRITEPROMPT, SaveFilter);
  bool Saved = false;
  if (Dialog.DoModal() == afx::IDOK) {
    std::string Path = Dialog.GetPathName();
    if (!IsProjectExtension(Dialog.GetFileExt()))
      Path += std::string(".") + ProjectFileExtension;
    // A failed save keeps the names and the saved flag of the project.
    if (OnSaveDocument(Path)) {
      nameProjectFile(Path);
      setMainFrameText(m_pMainFrame, m_projectPathName);
      m_projectSaved = 1;
      Saved = true;
    }
  }
  if (!m_projectPathName.empty())
    afx::AddToRecentFileList(m_projectPathName);
  return Saved;
}

int pluvexMathErrorHook(MathErrorInfo &Error) {
  char Numbers[128];
  std::snprintf(Numbers, sizeof Numbers, "\r\nArg1 = %e\r\nArg2 = %e", Error.arg1, Error.arg2);
  afx::AfxMessageBox("Math function error trapped\r\nCheck all input data carefully\r\nType = " +
                     std::to_string(Error.type) + "\r\nName = " + Error.name + Numbers);
  Error.retval = 0.0;
  return 0;
}
