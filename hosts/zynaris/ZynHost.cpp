// The zynaris host (see ZynHost.h).
#include "hosts/zynaris/ZynHost.h"

#include "engine/addonapi/ZynAddOn.h"
#include "platform/os/Os.h"
#include "platform/win/Win.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace host {
namespace {

int CommandArgc = 0;
char **CommandArgv = nullptr;
int CommandShow = win::SW_SHOWNORMAL;

// The entries are called through pointers of exactly the types the engine's
// installed header declares them with: a call through any other type is
// undefined, even where the arguments would be passed alike.
using InitInstance_pf = decltype(&LibZynInitInstance);
using ExitInstance_pf = decltype(&LibZynExitInstance);
using MsgFilter_pf = decltype(&LibZynMsgFilter);
using PreTransMsg_pf = decltype(&LibZynPreTransMsg);
using MopUp_pf = decltype(&LibZynMopUp);

struct EngineEntries {
  InitInstance_pf InitInstance = nullptr;
  ExitInstance_pf ExitInstance = nullptr;
  MsgFilter_pf MsgFilter = nullptr;
  PreTransMsg_pf PreTransMsg = nullptr;
  MopUp_pf MopUp = nullptr;
};

template <typename T>
T Entry(void *Module, const char *Name) {
  return reinterpret_cast<T>(os::ModuleSymbol(Module, Name));
}

bool FindEntries(void *Module, EngineEntries *E) {
  E->InitInstance = Entry<InitInstance_pf>(Module, "LibZynInitInstance");
  E->ExitInstance = Entry<ExitInstance_pf>(Module, "LibZynExitInstance");
  E->MsgFilter = Entry<MsgFilter_pf>(Module, "LibZynMsgFilter");
  E->PreTransMsg = Entry<PreTransMsg_pf>(Module, "LibZynPreTransMsg");
  E->MopUp = Entry<MopUp_pf>(Module, "LibZynMopUp");
  return E->InitInstance && E->MsgFilter && E->PreTransMsg && E->MopUp;
}

// The engine sees the platform's message record as its opaque host message.
ZynHostMessage_t *HostMessage(win::MSG &Message) {
  return reinterpret_cast<ZynHostMessage_t *>(&Message);
}

// Every message goes through the engine's filter and pre-translation
// before the pump translates and dispatches it: from the engine's start
// on, whose loops (boxes and dialogs of the start's macros, the banner's
// paint loop) run before the host's own loop.
class EngineMessageHooks {
public:
  explicit EngineMessageHooks(const EngineEntries &E)
      : m_filter(win::AddMessageFilter([f = E.MsgFilter](win::MSG &M) { return f(0, HostMessage(M)) != 0; })),
        m_pre(win::AddPreTranslateHook([p = E.PreTransMsg](win::MSG &M) { return p(HostMessage(M)) != 0; })) {}
  ~EngineMessageHooks() {
    win::RemoveMessageHook(m_pre);
    win::RemoveMessageHook(m_filter);
  }
  EngineMessageHooks(const EngineMessageHooks &) = delete;
  EngineMessageHooks &operator=(const EngineMessageHooks &) = delete;

private:
  int m_filter;
  int m_pre;
};

} // namespace

void SetHostCommandLine(int Argc, char **Argv, int ShowCommand) {
  CommandArgc = Argc;
  CommandArgv = Argv;
  CommandShow = ShowCommand;
}

int HostInfo(int *ShowCommand, int *Argc, char ***Argv) {
  *ShowCommand = CommandShow;
  *Argc = CommandArgc;
  *Argv = CommandArgv;
  return 3;
}

std::string EngineLibraryPath() {
  const std::string bin = os::ExecutableDirectory().value_or(".");
  return bin + "/../lib/zynaris/libzyn.so";
}

int RunEngineHost(const std::string &LibraryPath) {
  std::string error;
  void *module = os::LoadModule(LibraryPath, &error);
  if (!module) {
    std::fprintf(stderr, "zynaris: cannot load %s: %s\n", LibraryPath.c_str(), error.c_str());
    return 1;
  }
  EngineEntries entries;
  if (!FindEntries(module, &entries)) {
    std::fprintf(stderr, "zynaris: %s is not the engine library\n", LibraryPath.c_str());
    os::FreeModule(module);
    return 1;
  }
  int status = 1;
  std::optional<EngineMessageHooks> hooks(std::in_place, entries);
  if (entries.InitInstance()) {
    status = win::RunMessageLoop();
    hooks.reset();
    entries.MopUp();
  }
  hooks.reset();
  // The engine has the last word: a run that reported an error ends with a
  // failure status even when its loop ended normally.
  if (entries.ExitInstance)
    status = entries.ExitInstance(status);
  os::FreeModule(module);
  return status;
}

} // namespace host
