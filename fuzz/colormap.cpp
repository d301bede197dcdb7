// Colour-map files: the input is loaded as a colour map onto a frame with
// the base data set.
#include "support/EngineFuzzHost.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  fuzz::BatchRun run;
  run.Files = {{"base.plt", fuzz::BaseDataFileBinary()},
               {"in.map", std::string(fuzz::InputText(Data, Size))}};
  run.Macro = std::string(fuzz::LoadBaseDataMacro) + "$!LOADCOLORMAP \"in.map\"\n";
  fuzz::RunEngineBatch(run);
  return 0;
}
