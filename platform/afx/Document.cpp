// The framework document: its life cycle (new, open, save, save-as, the
// question before losing changes) around the derived class's Serialize.
// Names from the user go through the platform's file-name lookup; a save
// never touches the old file until the new one is complete.
#include "platform/afx/Document.h"

#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/RecentFileList.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace afx {

namespace {

constexpr const char *FailedToOpen = "Failed to open document.";
constexpr const char *FailedToSave = "Failed to save document.";

std::string NamePart(const std::string &Path) {
  size_t Slash = Path.rfind('/');
  return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

void ReportFailure(const char *Message) {
  AfxMessageBox(Message, MB_OK | MB_ICONEXCLAMATION);
}

// Closes a stream when it goes out of scope (unless released).
struct StreamCloser {
  FILE *File;
  ~StreamCloser() {
    if (File)
      fclose(File);
  }
};

} // namespace

CDocument::CDocument() = default;
CDocument::~CDocument() = default;

void CDocument::Serialize(archive::Archive &) {}
void CDocument::DeleteContents() {}

bool CDocument::OnNewDocument() {
  DeleteContents();
  SetPathName("", false);
  SetModifiedFlag(false);
  return true;
}

void CDocument::ReportOpenFailure() {
  ReportFailure(FailedToOpen);
}

bool CDocument::OnOpenDocument(const std::string &PathName) {
  if (!ReadDocument(PathName))
    return false;
  SetPathName(PathName);
  return true;
}

bool CDocument::ReadDocument(const std::string &PathName) {
  StreamCloser Stream{os::OpenFile(PathName, "rb")};
  struct stat Info;
  if (!Stream.File || fstat(fileno(Stream.File), &Info) != 0 || !S_ISREG(Info.st_mode)) {
    ReportOpenFailure();
    return false;
  }

  DeleteContents();
  SetModifiedFlag(true); // half read until Serialize is done
  try {
    archive::Archive Loader(Stream.File, archive::Archive::load, PathName);
    if (Info.st_size != 0)
      Serialize(Loader);
    Loader.Close();
  } catch (...) {
    // Never leave a half-read document behind.
    DeleteContents();
    SetModifiedFlag(false);
    ReportOpenFailure();
    return false;
  }
  SetModifiedFlag(false);
  return true;
}

bool CDocument::OnSaveDocument(const std::string &PathName) {
  const std::string Target = os::ResolveFileName(PathName);
  if (Target.empty() || os::IsDirectory(Target) ||
      (os::PathExists(Target) && access(Target.c_str(), W_OK) != 0)) {
    ReportFailure(FailedToSave);
    return false;
  }

  os::ReplacementFile File;
  if (!File.Open(Target)) {
    ReportFailure(FailedToSave);
    return false;
  }
  bool Saved = false;
  try {
    archive::Archive Saver(File.Stream(), archive::Archive::store, PathName);
    Serialize(Saver);
    Saver.Close();
    Saved = true;
  } catch (...) {
    Saved = false;
  }
  if (!Saved || !File.Commit()) {
    ReportFailure(FailedToSave);
    return false;
  }
  SetModifiedFlag(false);
  return true;
}

bool CDocument::SaveModified() {
  if (!IsModified())
    return true;
  const std::string &Path = GetPathName();
  std::string Name = Path.empty() ? m_title : NamePart(Path);
  if (Name.empty())
    Name = "Untitled";
  switch (AfxMessageBox("Save changes to " + Name + "?", MB_YESNOCANCEL)) {
  case IDCANCEL:
    return false;
  case IDYES:
    return DoFileSave();
  default:
    return true;
  }
}

bool CDocument::DoSave(const std::string &PathName, bool ReplaceTitle) {
  std::string NewName = PathName;
  if (NewName.empty()) {
    NewName = GetPathName().empty() && ReplaceTitle ? m_title : GetPathName();
    if (!DoPromptFileName(NewName))
      return false;
  }
  // A failed save has already been reported, and the old file is intact.
  if (!OnSaveDocument(NewName))
    return false;
  if (ReplaceTitle)
    SetPathName(NewName);
  return true;
}

bool CDocument::DoFileSave() {
  // A copy: the save may rename the document.
  const std::string Path = GetPathName();
  const std::string Target = os::ResolveFileName(Path);
  if (Path.empty() || !os::IsRegularFile(Target) || access(Target.c_str(), W_OK) != 0)
    return DoSave("");
  return DoSave(Path);
}

void CDocument::SetPathName(const std::string &PathName, bool AddToMRU) {
  m_pathName = PathName;
  if (!m_pathName.empty() && !os::IsAbsoluteName(m_pathName))
    if (auto Here = os::CurrentDirectory())
      m_pathName = *Here + "/" + m_pathName;
  SetTitle(NamePart(m_pathName));
  if (AddToMRU)
    AddToRecentFileList(m_pathName);
}

bool CDocument::DoPromptFileName(std::string &FileName) {
  CFileDialog Dialog(false, "", FileName,
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                     "All Files (*.*)|*.*||");
  if (Dialog.DoModal() != IDOK)
    return false;
  FileName = Dialog.GetPathName();
  return true;
}

} // namespace afx
