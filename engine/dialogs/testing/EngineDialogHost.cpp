// The host procedures of a test executable that starts the engine in its
// own process: the command line the fixture set, and every host message
// box kept and answered with OK (the fixture's recorder takes over once the
// engine has started).
#include "EngineDialogFixture.h"

#include "hosts/zynaris/ZynHost.h"

extern "C" __attribute__((visibility("default"))) int QzInfoProc(int *ShowCommand, int *Argc,
                                                                 char ***Argv) {
  return host::HostInfo(ShowCommand, Argc, Argv);
}

extern "C" __attribute__((visibility("default"))) int QzMsgBoxProc(win::HWND, const char *Text,
                                                                   const char *, unsigned) {
  EngineDialogTest::HostBoxes().push_back(Text ? Text : "");
  return 1;
}
