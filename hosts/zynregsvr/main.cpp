// zynregsvr [-u] MODULE: runs an in-process server's registration export
// (DllRegisterServer, or DllUnregisterServer with -u), which writes or
// deletes its keys in the platform's key store. Exit 0 when the export
// reports success; 1, with a message naming the module, when the module
// cannot be loaded, lacks the export or reports a failure.
#include "platform/com/Automation.h"
#include "platform/os/Os.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

int Usage() {
  std::fputs("usage: zynregsvr [-u] MODULE\n", stderr);
  return 1;
}

} // namespace

int main(int argc, char **argv) {
  bool unregister = false;
  int at = 1;
  if (at < argc && std::strcmp(argv[at], "-u") == 0) {
    unregister = true;
    ++at;
  }
  if (at + 1 != argc)
    return Usage();
  // The module is the one the user named: relative to the current directory
  // when it is not absolute (never looked for elsewhere).
  std::string module = argv[at];
  if (!os::IsAbsoluteName(module))
    module = os::CurrentDirectory().value_or(".") + "/" + module;
  module = os::ResolveFileName(module);
  // The module registers the path it was loaded by: the canonical one, so
  // that the key store holds no "..", "." or links that may change.
  std::error_code failed;
  if (std::filesystem::path canonical = std::filesystem::canonical(module, failed); !failed)
    module = canonical.string();
  std::string error;
  void *handle = os::LoadModule(module, &error);
  if (!handle) {
    std::fprintf(stderr, "zynregsvr: cannot load %s: %s\n", argv[at], error.c_str());
    return 1;
  }
  const char *exportName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  auto entry = reinterpret_cast<com::DllRegisterServer_pf>(os::ModuleSymbol(handle, exportName));
  if (!entry) {
    std::fprintf(stderr, "zynregsvr: %s has no export %s\n", argv[at], exportName);
    return 1;
  }
  const com::HRESULT result = entry();
  if (com::Failed(result)) {
    std::fprintf(stderr, "zynregsvr: %s in %s failed with result code %X\n", exportName, argv[at],
                 unsigned(result));
    return 1;
  }
  std::printf("%s in %s succeeded.\n", exportName, argv[at]);
  return 0;
}
