// The stock open and save file dialogs of the framework. A replaceable
// handler answers when one is installed (tests script it); without one the
// window system's file dialog runs (GetOpenFileName, GetSaveFileName). An
// accepted dialog makes the chosen file's folder the current directory
// unless OFN_NOCHANGEDIR is given, as the stock dialog does.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/afx/FileDialogFlags.h"

#include <functional>
#include <optional>
#include <string>

namespace afx {

// What a file dialog is asked to show.
struct FileDialogRequest {
  bool OpenFileDialog = true;   // FALSE: a save dialog
  std::string DefaultExtension; // without the dot; may be empty
  std::string InitialFileName;  // may be a pattern such as "*.pvx"
  std::string Filter;           // "Text (*.txt)|*.txt|All (*.*)|*.*||"
  unsigned Flags = 0;           // OFN_ values
  std::string Directory;        // the current directory when it opened
};

// Returns the chosen path (absolute, or relative to Directory), or nullopt
// when the user cancels.
using FileDialogHook = std::function<std::optional<std::string>(const FileDialogRequest &)>;

// Installs a handler (an empty one restores the default); returns the old one.
PLATFORM_API FileDialogHook SetFileDialogHook(FileDialogHook Hook);

class PLATFORM_API CFileDialog {
public:
  CFileDialog(bool OpenFileDialog, std::string DefaultExtension = "", std::string FileName = "",
              unsigned Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, std::string Filter = "");

  // IDOK when a file was chosen, IDCANCEL otherwise. A chosen name without
  // an extension gets the default extension.
  int DoModal();

  const FileDialogRequest &Request() const { return m_request; }
  // The chosen file: full path, name with extension, extension without the
  // dot, name without extension. Empty before an accepted DoModal.
  std::string GetPathName() const { return m_pathName; }
  std::string GetFileName() const;
  std::string GetFileExt() const;
  std::string GetFileTitle() const;

private:
  FileDialogRequest m_request;
  std::string m_pathName;
};

} // namespace afx
