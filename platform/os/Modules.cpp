// Shared modules: dlopen of an explicit path only. A bare name would make
// the loader search its own list of folders, so it is refused; callers build
// the path by their own rules first.
#include "platform/os/Os.h"

#include <dlfcn.h>
#include <unistd.h>

namespace os {

void *LoadModule(const std::string &Path, std::string *Error) {
  if (Path.find('/') == std::string::npos || Path.find('\0') != std::string::npos) {
    if (Error)
      *Error = "cannot load module '" + Path + "': a module is loaded only from a path";
    return nullptr;
  }
  void *Module = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!Module && Error) {
    const char *Reason = dlerror();
    *Error = "cannot load module '" + Path + "': " + (Reason ? Reason : "unknown error");
  }
  return Module;
}

void *ModuleSymbol(void *Module, const char *Name) {
  if (!Module || !Name)
    return nullptr;
  return dlsym(Module, Name);
}

void FreeModule(void *Module) {
  if (Module)
    dlclose(Module);
}

std::optional<std::string> ModuleFileName(const void *Address) {
  Dl_info info{};
  if (!dladdr(Address, &info) || !info.dli_fname || !*info.dli_fname)
    return std::nullopt;
  std::string path = info.dli_fname;
  // The main program is named as it was started, maybe relative to a
  // directory that has since changed; the system knows its whole path.
  if (path[0] != '/') {
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
      return std::nullopt;
    path.assign(exe, size_t(n));
  }
  return path;
}

std::optional<std::string> ModuleDirectory(const void *Address) {
  std::optional<std::string> file = ModuleFileName(Address);
  if (!file)
    return std::nullopt;
  std::string path = *file;
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return std::nullopt;
  path.resize(slash == 0 ? 1 : slash);
  return path;
}

} // namespace os
