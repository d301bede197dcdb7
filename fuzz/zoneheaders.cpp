// Zone headers of generated values, for long runs of the generated sweep
// (hosts/zynaris/tests/ZoneFrameFieldSweepTest.cpp): the input picks a row
// of the zone header's range table and seeds the values drawn for it (its
// edges and values from the whole range of its type); each header, with
// its data, in an ASCII data file, is read by the engine. Whatever it took
// must come back whole from both data-file forms: a write or a read that
// then fails stops the target.
#include "support/EngineFuzzHost.h"
#include "support/FuzzScratch.h"

#include "../hosts/zynaris/tests/ZoneFrameFieldRecords.h"

#include "engine/action/MacroRunActions.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using namespace zoneheaderrecords;

bool RunMacroText(const std::string &Text) {
  const std::string path = fuzz::WriteWorkFile("step.mcr", "#!MC 750\n" + Text);
  return Action_RunMacro(path.c_str());
}

// The zones the frame holds come back whole from both data-file forms (an
// ASCII file gives an ordered zone in its first indices).
void CheckRoundTrip() {
  const std::vector<HeldZone> held = HeldZones();
  if (held.empty())
    return; // nothing was taken
  struct Road {
    const char *Macro;
    bool Ascii;
  };
  const Road roads[] = {
      {"$!WRITEDATASET \"f.plt\" BINARY = YES\n$!NEWLAYOUT\n$!READDATASET '\"f.plt\"'\n", false},
      {"$!WRITEDATASET \"f.dat\" BINARY = NO\n$!NEWLAYOUT\n$!READDATASET '\"f.dat\"'\n", true},
  };
  for (const Road &road : roads) {
    std::vector<HeldZone> expected = held;
    if (road.Ascii)
      for (HeldZone &zone : expected)
        if (zone.Type == 0 && zone.I > 0) {
          int32_t sizes[3] = {zone.I, zone.J, zone.K};
          ShapeForAsciiZone(sizes);
          zone.I = sizes[0], zone.J = sizes[1], zone.K = sizes[2];
        }
    if (!RunMacroText(road.Macro) || Describe(HeldZones()) != Describe(expected)) {
      std::fprintf(stderr, "taken but not read back: %s%s\n", road.Macro,
                   Describe(HeldZones()).c_str());
      std::abort();
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  if (Size < 2)
    return 0;
  const ZoneHeaderRange &row = *z::All[Data[0] % std::size(z::All)];
  std::seed_seq seeds(Data + 1, Data + Size);
  std::mt19937_64 random(seeds);
  const int64_t edges[] = {row.Min, row.Max, row.Min - 1, row.Max + 1, 0, -1, 1, INT32_MIN,
                           INT32_MAX};
  std::vector<int64_t> values = {edges[Data[1] % std::size(edges)]};
  for (int n = 0; n < 3; ++n)
    values.push_back(std::uniform_int_distribution<int64_t>(
        row.Min - 2, std::min<int64_t>(row.Max + 2, row.Min + 80))(random));
  for (int64_t value : values) {
    Header header = HeaderFor(row, value);
    if (row.Field == ZF::TitleLength) {
      if (value < 0 || value > row.Max + 3)
        continue;
      header.Title = TitleOf(value, random);
    }
    if (!header.Small())
      continue; // a zone of more points is not filled
    const double first = std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random),
                                     std::uniform_int_distribution<int>(-130, 130)(random));
    fuzz::BatchRun run;
    run.Files = {{"case.dat", AsciiFile(header, DataOf(header, first))}};
    run.Macro = "#!MC 750\n$!READDATASET '\"case.dat\"'\n";
    run.AfterMacro = [] { CheckRoundTrip(); };
    fuzz::RunOnNewLayout(run);
  }
  return 0;
}
