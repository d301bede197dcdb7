// The equation language: the input is the text of the Specify Equations
// field (one equation per line, each with its optional modifiers), run over
// the base data set.
#include "support/EngineFuzzHost.h"

#include "engine/data/FieldData.h"
#include "engine/dataops/EquationFiles.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  const std::string text(fuzz::InputText(Data, Size));
  fuzz::BatchRun run;
  run.Files = {{"base.plt", fuzz::BaseDataFileBinary()}};
  run.Macro = fuzz::LoadBaseDataMacro;
  run.AfterMacro = [&text] {
    const IndexRange_t whole = {0, -1, 0};
    ExecuteEquationList(text.c_str(), nullptr, whole, whole, whole, 255);
  };
  fuzz::RunOnNewLayout(run);
  return 0;
}
