// zyn_phygen <file>: writes the engine's calibration file (zynaris.phy) with
// the engine's own writer, holding the metrics a batch run works with. The
// build puts it into the engine home, where a batch run looks for it.
#include "engine/graphics/ColorTables.h"

#include <cstdio>
#include <cstdlib>

int main(int Argc, char **Argv) {
  if (Argc != 2) {
    std::fprintf(stderr, "usage: zyn_phygen <calibration file>\n");
    return 2;
  }
  // The file name comes from the environment, never from a user's settings.
  if (setenv("ZYNPHYFILE", Argv[1], 1) != 0)
    return 1;
  ResetColorTables();
  std::remove(Argv[1]);
  WritePhyFile();
  if (FILE *written = std::fopen(Argv[1], "r")) {
    std::fclose(written);
    return 0;
  }
  std::fprintf(stderr, "zyn_phygen: %s could not be written\n", Argv[1]);
  return 1;
}
