// Text and geometry records of generated values, for long runs of the
// generated sweep (hosts/zynaris/tests/AnnotationFieldSweepTest.cpp): the
// input picks a row of the records' range table and seeds the values drawn
// for it (its edges and values from the whole range of the field's type);
// each value, in a record of an ASCII data file and in an attach command,
// is read by the engine. Whatever it took must come back whole from a
// layout and from both data-file forms: a write or a read that then fails
// stops the target.
#include "support/EngineFuzzHost.h"
#include "support/FuzzScratch.h"

#include "../hosts/zynaris/tests/AnnotationFieldDraws.h"
#include "../hosts/zynaris/tests/AnnotationFieldRecords.h"

#include "engine/action/MacroRunActions.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using namespace annotationfieldrecords;

// Runs Text as a macro file in the work folder.
bool RunMacroText(const std::string &Text) {
  const std::string path = fuzz::WriteWorkFile("step.mcr", "#!MC 750\n" + Text);
  return Action_RunMacro(path.c_str());
}

// The records the frame holds come back whole from every writer.
void CheckRoundTrip() {
  const std::vector<std::vector<double>> held = FrameRecords();
  if (held.size() < 2)
    return; // nothing was taken
  const char *const roads[] = {
      "$!SAVELAYOUT \"f.lay\"\n$!OPENLAYOUT \"f.lay\"\n",
      "$!WRITEDATASET \"f.dat\" BINARY = NO\n$!NEWLAYOUT\n$!READDATASET '\"f.dat\"'\n",
      "$!WRITEDATASET \"f.plt\" BINARY = YES\n$!NEWLAYOUT\n$!READDATASET '\"f.plt\"'\n",
  };
  for (const char *road : roads) {
    if (!RunMacroText(road) || !Difference(FrameRecords(), held).empty()) {
      std::fprintf(stderr, "taken but not read back: %s%s\n", road,
                   Difference(FrameRecords(), held).c_str());
      std::abort();
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  if (Size < 2)
    return 0;
  const AnnotationFieldRange &row =
      *annotationrange::All[Data[0] % std::size(annotationrange::All)];
  std::seed_seq seeds(Data + 1, Data + Size);
  std::mt19937_64 random(seeds);
  std::vector<double> values = annotationdraws::DrawnValues(row, random, 4);
  if (Data[1] % 4 == 0) {
    const std::vector<double> edges = annotationdraws::EdgeValues(row);
    values.push_back(edges[Data[Size - 1] % edges.size()]);
  }
  const bool geometry = row.Record == AnnotationRecord::Geometry;
  for (double value : values) {
    ++Serial;
    fuzz::BatchRun run;
    const std::string ascii = geometry ? AsciiFile(GeomFor(row, value)) : AsciiFile(TextFor(row, value));
    ++Serial;
    const std::string command =
        geometry ? MacroCommand(GeomFor(row, value)) : MacroCommand(TextFor(row, value));
    run.Files = {{"case.dat", ascii}, {"base.plt", fuzz::BaseDataFileBinary()},
                 {"attach.mcr", "#!MC 750\n" + command}};
    // Each road on its own: the data file, then the command on the base data.
    run.Macro = "#!MC 750\n$!READDATASET '\"case.dat\"'\n";
    run.AfterMacro = [] {
      CheckRoundTrip();
      RunMacroText("$!NEWLAYOUT\n$!READDATASET '\"base.plt\"'\n");
      Action_RunMacro("attach.mcr");
      CheckRoundTrip();
    };
    fuzz::RunOnNewLayout(run);
  }
  return 0;
}
