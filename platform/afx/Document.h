// The document of the framework: the modified flag, title and path, and
// opening and saving through the document's Serialize. Failures are told to
// the user through AfxMessageBox ("Failed to open document.", "Failed to
// save document."). A save writes a temporary file beside the target and
// renames it over the target only when Serialize and the close succeeded.
// The path is read and written only through GetPathName and SetPathName: a
// document that keeps the path of its file with its own data overrides both,
// and the framework then holds no path of its own.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/archive/Archive.h"

#include <string>

namespace afx {

class PLATFORM_API CDocument {
public:
  CDocument();
  virtual ~CDocument();
  CDocument(const CDocument &) = delete;
  CDocument &operator=(const CDocument &) = delete;

  // Reads or writes the document's data; signals failure by throwing (an
  // archive::ArchiveException or any std::exception).
  virtual void Serialize(archive::Archive &ar);
  // Empties the document's data.
  virtual void DeleteContents();

  // Empties the document, clears the modified flag and the path; TRUE.
  virtual bool OnNewDocument();
  // Reads PathName (ReadDocument) and on success takes it as the document's
  // path (SetPathName, which also titles the document and adds the path to
  // the recent-file list). A failed open keeps the path.
  virtual bool OnOpenDocument(const std::string &PathName);
  // Writes the document to PathName through Serialize; on success clears the
  // modified flag. On failure reports "Failed to save document.", leaves the
  // file that was there untouched and returns FALSE.
  virtual bool OnSaveDocument(const std::string &PathName);

  // When the document is modified asks "Save changes to <name>?" (Yes, No,
  // Cancel): Yes saves (DoFileSave), No goes on, Cancel or a failed save
  // give FALSE. TRUE when the caller may go on to close or replace it.
  virtual bool SaveModified();
  // Saves to PathName; with an empty PathName asks for a name first (save
  // file dialog). With ReplaceTitle the document takes the new path and
  // title after a successful save.
  virtual bool DoSave(const std::string &PathName, bool ReplaceTitle = true);
  // Saves to the document's path, or asks for a name when there is none or
  // the file there cannot be written.
  virtual bool DoFileSave();

  virtual bool IsModified() { return m_modified; }
  virtual void SetModifiedFlag(bool Modified = true) { m_modified = Modified; }

  virtual void SetTitle(const std::string &Title) { m_title = Title; }
  const std::string &GetTitle() const { return m_title; }
  // Sets the path (made absolute) and the title (the file name part); with
  // AddToMRU also adds the path to the application's recent-file list. An
  // empty path leaves the document without a file.
  virtual void SetPathName(const std::string &PathName, bool AddToMRU = true);
  virtual const std::string &GetPathName() const { return m_pathName; }

protected:
  // Opens PathName and reads it through Serialize. A file that cannot be
  // opened leaves the document as it was; a read that fails empties the
  // document (DeleteContents). Both report "Failed to open document." and
  // return FALSE. On success the modified flag is cleared. An empty file
  // reads as an empty document. The path and title are not changed: a
  // document that names itself from what it read opens through this.
  bool ReadDocument(const std::string &PathName);
  // Tells the user that a document could not be opened ("Failed to open
  // document."), as OnOpenDocument does; for derived documents that refuse
  // a file before reading it.
  static void ReportOpenFailure();
  // The save file dialog of DoSave; FALSE when cancelled. FileName holds the
  // proposed name on entry and the chosen path on return.
  virtual bool DoPromptFileName(std::string &FileName);

private:
  bool m_modified = false;
  std::string m_title;
  // The path of the default GetPathName and SetPathName only.
  std::string m_pathName;
};

} // namespace afx
