// libzyn.so: the engine as one shared library, linked from its modules. Only
// the names of the host and add-on interfaces are exported; the host entries
// below are defined as the installed header declares them.
#include "engine/addonapi/ZynAddOn.h"

#include "engine/addon/AddOnRegistry.h"
#include "engine/addon/AddOnServices.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/EngineStart.h"
#include "engine/interact/Probe.h"
#include "engine/libzyn/EngineLayers.h"
#include "platform/win/WinTypes.h"

#include <cstdint>

#define ZYN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The host's messages are the platform's window messages.
win::MSG *PlatformMessage(ZynHostMessage_t *Message) {
  return reinterpret_cast<win::MSG *>(Message);
}

} // namespace

// The host calls this right after loading the library, in place of a
// load-time start: the host check, the command line and the main window.
// The engine's services are installed into one another here, never by
// static constructors; the layers above the framework plug in through
// InstallUpperLayers, in layer order. Returns 1 on success, 0 when the host
// must end.
ZYN_EXPORT uint8_t LibZynInitInstance() {
  SetUpperLayerInstaller(InstallUpperLayers);
  return LoadEngineForHost() ? 1 : 0;
}

// Called before the library is unloaded, with the exit code of the host's
// loop; returns the process's exit code.
ZYN_EXPORT int LibZynExitInstance(int QuitCode) {
  const int code = EngineExitCode(QuitCode);
  ResetEngineApp();
  return code;
}

ZYN_EXPORT int LibZynMsgFilter(int Code, ZynHostMessage_t *Message) {
  return FilterHostMessage(Code, PlatformMessage(Message));
}

ZYN_EXPORT int LibZynPreTransMsg(ZynHostMessage_t *Message) {
  return PreTranslateHostMessage(PlatformMessage(Message));
}

ZYN_EXPORT void LibZynMopUp() {
  // The add-ons' callbacks are dropped and the add-ons unloaded first, so
  // that nothing the engine does while it shuts down calls into them.
  FreeAddOnLists();
  EngineMopUp();
  // The last probe's record is kept for the dialogs and add-ons until here.
  FreeProbeInfo();
}

ZYN_EXPORT int LibZynEdtCtlInfo(int Query, intptr_t *EditWindow, intptr_t *CommitFlag,
                                intptr_t *CommitMessage) {
  return EngineEditControlInfo(Query, EditWindow, CommitFlag, CommitMessage);
}
