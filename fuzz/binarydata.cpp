// Binary data files: the input is read as a data file (the seeds are binary
// data files the engine wrote, so the loader reads it without converting).
#include "support/EngineFuzzHost.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  if (fuzz::HasHugeRepeat(fuzz::InputText(Data, Size)))
    return 0;
  fuzz::BatchRun run;
  run.Files = {{"in.plt", std::string(fuzz::InputText(Data, Size))}};
  run.Macro = "#!MC 750\n$!READDATASET '\"in.plt\"'\n";
  fuzz::RunOnNewLayout(run);
  return 0;
}
