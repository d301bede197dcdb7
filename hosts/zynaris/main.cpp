// zynaris: the host executable of the engine.
#include "hosts/zynaris/ZynHost.h"

#include "platform/os/ReplacementFile.h"
#include "platform/win/Win.h"

#define HOST_EXPORT extern "C" __attribute__((visibility("default")))

HOST_EXPORT int QzInfoProc(int *ShowCommand, int *Argc, char ***Argv) {
  return host::HostInfo(ShowCommand, Argc, Argv);
}

// The engine's message boxes: the platform's own box, shown without the
// handler the engine routes its boxes through (which would call back here).
HOST_EXPORT int QzMsgBoxProc(win::HWND Owner, const char *Text, const char *Caption,
                             unsigned Style) {
  win::MessageBoxHandler engine = win::SetMessageBoxHandler({});
  const int result = win::MessageBox(Owner, Text, Caption, Style);
  win::SetMessageBoxHandler(engine);
  return result;
}

int main(int argc, char **argv) {
  os::FailWritesPastFileSizeLimit();
  host::SetHostCommandLine(argc, argv, win::SW_SHOWNORMAL);
  return host::RunEngineHost(host::EngineLibraryPath());
}
