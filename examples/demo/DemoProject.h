// What the demos share: their numbered steps, and the example project they
// work on, copied to a fresh folder so that the original stays untouched.
#pragma once

#include "engine/settings/StyleCore.h"
#include "platform/os/Os.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace demo {

inline void Step(int n, const char *what) {
  std::printf("\n%d. %s\n", n, what);
}

// Copies the example project folder named on the command line to a fresh
// folder $TMPDIR/<Prefix>.XXXXXX, makes it the current directory and the
// engine's start directory, and sets *Work to it. 0 then, else the demo's
// exit status: 2 for a wrong command line, 1 when the copy failed.
inline int EnterProjectCopy(int argc, char **argv, const char *Prefix, std::string *Work) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <example project folder>\n", argv[0]);
    return 2;
  }
  *Work = os::GetEnv("TMPDIR").value_or("/tmp") + "/" + Prefix + ".XXXXXX";
  if (!mkdtemp(Work->data()))
    return 1;
  std::filesystem::copy(argv[1], *Work, std::filesystem::copy_options::recursive);
  if (!os::ChangeDirectory(*Work) || !SetStartDirectories())
    return 1;
  return 0;
}

} // namespace demo
