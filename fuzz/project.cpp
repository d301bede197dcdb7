// The site program's project file: the input is opened as a project by the
// document, as File > Open opens one; message boxes take their default
// answer and the shell's hooks are the stand-ins of a program without
// windows.
#include "support/FuzzScratch.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"

#include "platform/afx/MessageBox.h"
#include "platform/afx/RecentFileList.h"
#include "platform/profile/Profile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  const fuzz::WorkFolderScope inWorkFolder;
  const std::string path = fuzz::WriteWorkFile("in.pvx", fuzz::InputText(Data, Size));
  profile::SetApplicationProfile(profile::ProfilePath("KRVA_Q2V", "pluvex.ini"));
  afx::ResetRecentFileList();
  const afx::MessageBoxHook boxes = afx::SetMessageBoxHook(
      [](const std::string &, unsigned Type) { return afx::DefaultMessageBoxResult(Type); });
  const ShellHooks hooks = SetShellHooks({});
  {
    CPluvexDoc doc;
    doc.OnOpenDocument(path);
  }
  SetShellHooks(hooks);
  afx::SetMessageBoxHook(boxes);
  afx::ResetRecentFileList();
  profile::SetApplicationProfile("");
  return 0;
}
