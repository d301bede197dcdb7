// The application state shared with the windows (see AppState.h).
#include "engine/gui/AppState.h"

#include "engine/gui/StateChange.h"
#include "platform/win/Win.h"

#include <set>
#include <string>
#include <strings.h>

int HostArgc = 0;
char **HostArgv = nullptr;
int HostShowCommand = win::SW_SHOWNORMAL;
Boolean_t GraphicsStarted = false;
win::HWND MainWindow;
win::HWND ActiveEditWindow;
uint8_t EditCommitInProgress = 0;

BannerDecision_e DecideOpeningBanner(int Argc, const char *const *Argv) {
  for (int i = 1; i < Argc; i++) {
    // Option names match without regard to case. The first "-datasetreader" ends the search, so
    // with "-datasetreader x -b" the "-b" is never looked at and the banner shows.
    if (strcasecmp(Argv[i], "-b") == 0)
      return BannerDecision_e::None;
    if (strcasecmp(Argv[i], "-datasetreader") == 0)
      break;
  }
  return BannerDecision_e::Show;
}

namespace {

std::set<std::string> &EngineWindowClasses() {
  static std::set<std::string> names;
  return names;
}

} // namespace

bool RegisterEngineWindowClass(const win::WNDCLASS &Class) {
  // This test must come first: the set's lookup below builds a std::string from the name, which a
  // null pointer does not allow.
  if (!Class.lpszClassName)
    return false;
  if (EngineWindowClasses().count(Class.lpszClassName))
    return true;
  if (!win::RegisterClass(&Class))
    return false;
  // The name is kept only after a successful registration, so a failed class can be tried again by
  // a later call.
  EngineWindowClasses().insert(Class.lpszClassName);
  return true;
}

void UnregisterEngineWindowClasses() {
  for (const std::string &name : EngineWindowClasses())
    win::UnregisterClass(name.c_str(), win::HINSTANCE());
  // Without this, the next start would find the old names in the set and report classes as
  // registered that are gone.
  EngineWindowClasses().clear();
}

void QuitEngine(Boolean_t Success) {
  if (QuitPosted)
    return;
  // The first caller's exit code stands: QuitEngine(true) after QuitEngine(false) leaves it at 1.
  QuitPosted = true;
  win::PostQuitMessage(Success ? 0 : 1);
}

int EngineEditControlInfo(int Query, intptr_t *EditWindow, intptr_t *CommitFlag,
                          intptr_t *CommitMessage) {
  if (Query == 3) {
    // Each pointer may be null. The caller gets the addresses of the variables, not their values,
    // and so sees later changes.
    if (EditWindow)
      *EditWindow = reinterpret_cast<intptr_t>(&ActiveEditWindow);
    if (CommitFlag)
      *CommitFlag = reinterpret_cast<intptr_t>(&EditCommitInProgress);
    if (CommitMessage)
      *CommitMessage = EditCommitMessage;
  }
  return 3;
}
