// Layout files: the input is opened as a layout by a batch macro; the base
// data file is at hand for the layouts that load it.
#include "support/EngineFuzzHost.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  fuzz::BatchRun run;
  run.Files = {{"base.dat", fuzz::BaseDataFile},
               {"in.lay", std::string(fuzz::InputText(Data, Size))}};
  run.Macro = "#!MC 750\n$!OPENLAYOUT \"in.lay\"\n";
  fuzz::RunEngineBatch(run);
  return 0;
}
