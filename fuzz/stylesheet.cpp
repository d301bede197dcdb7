// Stylesheets: the input is read as a stylesheet, with every part it may
// hold, onto a frame with the base data set.
#include "support/EngineFuzzHost.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  fuzz::BatchRun run;
  run.Files = {{"base.plt", fuzz::BaseDataFileBinary()},
               {"in.sty", std::string(fuzz::InputText(Data, Size))}};
  run.Macro = std::string(fuzz::LoadBaseDataMacro) +
              "$!READSTYLESHEET \"in.sty\" INCLUDEFRAMESIZEANDPOSITION = YES\n";
  fuzz::RunEngineBatch(run);
  return 0;
}
