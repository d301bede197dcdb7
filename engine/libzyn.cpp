// libzyn.so: the engine as one shared library, linked from its modules. Only
// the names of the host and add-on interfaces are exported.
#include "engine/gui/EngineStart.h"

#include <cstdint>

// The host calls this right after loading the library, in place of a
// load-time start: the engine's services are installed into one another
// here, never by static constructors. Returns 1 on success.
extern "C" __attribute__((visibility("default"))) uint8_t LibZynInitInstance() {
  InstallEngineServices();
  return 1;
}
