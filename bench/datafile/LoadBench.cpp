// Times the engine's load of a binary data file (header pass and data pass
// into a current frame) of several ordered zones of float and double
// variables, over 200 MB read from the page cache, against reading the same
// file's bytes with plain fread into fresh memory, in one run.
// Usage: bench_datafile_load [folder for the file (default: $TMPDIR or /tmp)]
#include "bench/support/BenchFiles.h"
#include "engine/data/BinaryDataFile.h"
#include "engine/data/tests/DataFileKit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int NumZones = 4;
constexpr int32_t IMax = 200, JMax = 200, KMax = 55;
constexpr int Repeats = 5;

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

  double freadBest = 1e30, loadBest = 1e30;
  for (int r = 0; r < Repeats; ++r) {
    auto start = std::chrono::steady_clock::now();
    bench::ReadWithFread(path);
    freadBest = std::min(freadBest, bench::Seconds(start));

    datakit::LoadSession session;
    start = std::chrono::steady_clock::now();
    bool loaded = session.Load({path});
    loadBest = std::min(loadBest, bench::Seconds(start));
    if (!loaded || !session.Frame.DataSet || session.Frame.DataSet->NumZones != NumZones) {
      std::fprintf(stderr, "load failed\n");
      return 1;
    }
  }
  std::remove(path.c_str());

  std::printf("file: %.1f MB, %d ordered zones of %d x %d x %d points, 2 float and 2 double "
              "variables\n",
              megabytes, NumZones, IMax, JMax, KMax);
  std::printf("plain fread:  %7.1f ms  %7.0f MB/s  (best of %d)\n", freadBest * 1e3,
              megabytes / freadBest, Repeats);
  std::printf("load:         %7.1f ms  %7.0f MB/s  (best of %d)\n", loadBest * 1e3,
              megabytes / loadBest, Repeats);
  std::printf("load / fread: %.2f\n", loadBest / freadBest);
  return 0;
}
