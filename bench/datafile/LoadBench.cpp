// Times the engine's load of a binary data file (header pass and data pass
// into a current frame) of several ordered zones of float and double
// variables, over 200 MB read from the page cache, against reading the same
// file's bytes with plain fread into fresh memory, in one run pinned to one
// CPU, the two alternating; medians of wall and CPU time and their ratios
// (BenchTiming.h; BENCH_RUNS, BENCH_CPU).
// Usage: bench_datafile_load [folder for the file (default: $TMPDIR or /tmp)]
#include "bench/support/BenchFiles.h"
#include "bench/support/BenchTiming.h"
#include "engine/data/BinaryDataFile.h"
#include "engine/data/tests/DataFileKit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int NumZones = 4;
constexpr int32_t IMax = 200, JMax = 200, KMax = 55;

// Four zones of 2.2 million points, each with the variables X, Y (float) and
// P, Q (double): 211 MB of values.
UniqueDataSet BuildDataSet() {
  UniqueDataSet dataSet(AllocDataSet("Load benchmark", true));
  const char *names[] = {"X", "Y", "P", "Q"};
  const FieldDataType_e types[] = {FieldDataType_Float, FieldDataType_Float, FieldDataType_Double,
                                   FieldDataType_Double};
  for (int v = 0; v < 4; ++v)
    AddVarToDataSet(dataSet.get(), v, names[v], true);
  datakit::Values values(size_t(IMax) * JMax * KMax);
  for (int z = 0; z < NumZones; ++z) {
    std::string name = "Block " + std::to_string(z + 1);
    ZoneSpec_t zone = datakit::Spec(name.c_str(), ZoneType_Ordered, IMax, JMax, KMax);
    AddZoneToDataSet(dataSet.get(), z, &zone, true);
    for (int v = 0; v < 4; ++v) {
      for (size_t i = 0; i < values.size(); ++i)
        values[i] = 0.001 * double(i) + z + v;
      datakit::AddValues(dataSet.get(), z, v, types[v], values);
    }
  }
  return dataSet;
}

} // namespace

int main(int argc, char **argv) {
  bench::ReportSetting(bench::PinToOneCpu());
  std::string folder = bench::FileFolder(argc, argv);
  std::string path = folder + "/bench_datafile_load.plt";
  {
    UniqueDataSet dataSet = BuildDataSet();
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file || !WriteBinaryDataSet(file, dataSet.get(), nullptr) || std::fclose(file) != 0) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  size_t bytes = bench::ReadWithFread(path).Size; // into the page cache
  double megabytes = bytes / 1e6;

  std::vector<bench::Timing> freads, loads;
  for (int r = 0; r < bench::Runs(); ++r) {
    freads.push_back(bench::Time([&] { bench::ReadWithFread(path); }));

    datakit::LoadSession session;
    bool loaded = false;
    loads.push_back(bench::Time([&] { loaded = session.Load({path}); }));
    if (!loaded || !session.Frame.DataSet || session.Frame.DataSet->NumZones != NumZones) {
      std::fprintf(stderr, "load failed\n");
      return 1;
    }
  }
  std::remove(path.c_str());

  std::printf("file: %.1f MB, %d ordered zones of %d x %d x %d points, 2 float and 2 double "
              "variables\n",
              megabytes, NumZones, IMax, JMax, KMax);
  const bench::Timing fread = bench::Median(freads), load = bench::Median(loads);
  auto rate = [&](const bench::Timing &T) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f MB/s", megabytes / T.Wall);
    return std::string(text);
  };
  bench::Report("fread", fread, rate(fread));
  bench::Report("load", load, rate(load));
  bench::ReportRatio("load/fread", load, fread);
  return 0;
}
