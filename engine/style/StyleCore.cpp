// The engine's global directories and the parts of the global style record
// in use so far.
#include "engine/style/StyleCore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

GlobalStyle_s GlobalStyle;
char *StartDirectory = nullptr;
char *EngineHomeDirectory = nullptr;

// Frees the old string before copying the new one, so value must not point into target. A null
// value just clears the pointer.
static void Replace(char *&target, const char *value) {
  std::free(target);
  target = value ? strdup(value) : nullptr;
}

Boolean_t SetStartDirectories() {
  // With a null buffer getcwd allocates the result with malloc, so StartDirectory can take it over
  // and free it later. On failure both directories keep their old values.
  char *cwd = getcwd(nullptr, 0);
  if (!cwd)
    return false;
  std::free(StartDirectory);
  StartDirectory = cwd;
  Replace(EngineHomeDirectory, std::getenv("ZYN75HOME"));
  return true;
}

Boolean_t SetTempDirectory() {
  if (GlobalStyle.TempDirectory)
    return true;
  const char *dir = nullptr;
  for (const char *name : {"TEMP", "temp", "TMP", "tmp", "TMPDIR"}) {
    const char *value = std::getenv(name);
    // A variable set to an empty string counts as unset, and the next name is tried.
    if (value && *value) {
      dir = value;
      break;
    }
  }
  if (!dir)
    dir = "/tmp";
  // A relative name is joined to the start directory: /home/u and scratch give /home/u/scratch.
  // Without a start directory the name is stored as it stands.
  if (dir[0] == '/' || !StartDirectory) {
    Replace(GlobalStyle.TempDirectory, dir);
    return GlobalStyle.TempDirectory != nullptr;
  }
  size_t n = std::strlen(StartDirectory) + 1 + std::strlen(dir) + 1;
  char *full = static_cast<char *>(std::malloc(n));
  if (!full)
    return false;
  std::snprintf(full, n, "%s/%s", StartDirectory, dir);
  std::free(GlobalStyle.TempDirectory);
  GlobalStyle.TempDirectory = full;
  return true;
}

void ResetStyleCore() {
  Replace(StartDirectory, nullptr);
  Replace(EngineHomeDirectory, nullptr);
  Replace(GlobalStyle.TempDirectory, nullptr);
  // Has to be freed before DataSetup is overwritten below, which would lose the pointer.
  Replace(GlobalStyle.DataSetup.KelvoArgs, nullptr);
  GlobalStyle.Paper = PaperStyle_s{};
  GlobalStyle.FileConfig = FileConfigStyle_s{};
  GlobalStyle.BasicColor = BasicColorStyle_s{};
  GlobalStyle.Interface = InterfaceStyle_s{};
  GlobalStyle.Limits = LimitsStyle_s{};
  GlobalStyle.DataSetup = DataSetupStyle_s{};
}
