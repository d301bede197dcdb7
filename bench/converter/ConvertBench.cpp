// Times the built-in converter on an ASCII data file of about 100 MB (one
// ordered BLOCK zone, values written the way the engine's ASCII writer
// writes them) against a plain parse of the same file: read its bytes with
// fread and turn every number of the data into a double with
// std::from_chars. Both run in one process on the same file, from the page
// cache; the best of several runs is printed with the ratio.
// Usage: bench_converter [folder for the files (default: $TMPDIR or /tmp)]
#include "bench/support/BenchFiles.h"
#include "engine/data/Converter.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int32_t IMax = 250, JMax = 250, KMax = 25;
constexpr int NumVars = 4;
constexpr int Precision = 9; // 5 values a line, as the writer puts them
constexpr int Repeats = 5;

// The header lines, then each variable's values in " %.9E" form, 80 / 14
// to a line. Returns the offset where the values start.
long WriteAsciiFile(const std::string &Path) {
  FILE *file = std::fopen(Path.c_str(), "w");
  if (!file)
    return -1;
  std::fprintf(file,
               "TITLE     = \"Converter benchmark\"\nVARIABLES = \"X\"\n\"Y\"\n\"P\"\n\"Q\"\n");
  std::fprintf(file, "ZONE T=\"Block\"\n I=%d, J=%d, K=%d,F=BLOCK\n", IMax, JMax, KMax);
  std::fprintf(file, "DT=(SINGLE SINGLE DOUBLE DOUBLE )\n");
  long dataStart = std::ftell(file);
  const int64_t count = int64_t(IMax) * JMax * KMax;
  const int perLine = 80 / (Precision + 5);
  for (int v = 0; v < NumVars; ++v) {
    for (int64_t p = 0; p < count; ++p) {
      double value = (p % 977) * 0.0137 - 3.1 * v + (p / 977) * 1e-3;
      std::fprintf(file, " %.*E", Precision, value);
      if ((p + 1) % perLine == 0 || p == count - 1)
        std::fputc('\n', file);
    }
  }
  return std::fclose(file) == 0 ? dataStart : -1;
}

bool IsBlank(char C) {
  return C == ' ' || C == '\n' || C == '\r' || C == '\t' || C == ',';
}

// Reads the whole file with fread and parses every number after DataStart
// with std::from_chars; returns their sum so the work cannot be dropped.
double PlainParse(const std::string &Path, long DataStart, int64_t *Count) {
  bench::FileBytes bytes = bench::ReadWithFread(Path);
  const char *p = bytes.Data.get() + DataStart;
  const char *end = bytes.Data.get() + bytes.Size;
  double sum = 0;
  *Count = 0;
  while (p < end) {
    while (p < end && IsBlank(*p))
      ++p;
    if (p == end)
      break;
    double value = 0;
    auto result = std::from_chars(p, end, value);
    if (result.ec != std::errc())
      break;
    sum += value;
    ++*Count;
    p = result.ptr;
  }
  return sum;
}

} // namespace

int main(int argc, char **argv) {
  std::string folder = bench::FileFolder(argc, argv);
  std::string input = folder + "/bench_converter.dat";
  std::string output = folder + "/bench_converter.plt";
  long dataStart = WriteAsciiFile(input);
  if (dataStart < 0) {
    std::fprintf(stderr, "cannot write %s\n", input.c_str());
    return 1;
  }
  int64_t count = 0;
  PlainParse(input, dataStart, &count); // into the page cache
  if (count != int64_t(IMax) * JMax * KMax * NumVars) {
    std::fprintf(stderr, "plain parse read %lld values\n", static_cast<long long>(count));
    return 1;
  }
  FILE *sizeProbe = std::fopen(input.c_str(), "rb");
  std::fseek(sizeProbe, 0, SEEK_END);
  double megabytes = std::ftell(sizeProbe) / 1e6;
  std::fclose(sizeProbe);

  double plainBest = 1e30, convertBest = 1e30;
  for (int r = 0; r < Repeats; ++r) {
    auto start = std::chrono::steady_clock::now();
    PlainParse(input, dataStart, &count);
    plainBest = std::min(plainBest, bench::Seconds(start));

    const char *args[] = {input.c_str(), output.c_str()};
    char *error = nullptr;
    start = std::chrono::steady_clock::now();
    bool ok = ConvertToBinaryDataFile(2, args, &error);
    convertBest = std::min(convertBest, bench::Seconds(start));
    if (!ok) {
      std::fprintf(stderr, "conversion failed: %s\n", error ? error : "");
      std::free(error);
      return 1;
    }
    std::free(error);
  }
  std::remove(input.c_str());
  std::remove(output.c_str());

  std::printf("file: %.1f MB, one BLOCK zone of %d x %d x %d points, %d variables, "
              "%lld values\n",
              megabytes, IMax, JMax, KMax, NumVars, static_cast<long long>(count));
  std::printf("fread + from_chars: %7.1f ms  %7.0f MB/s  (best of %d)\n", plainBest * 1e3,
              megabytes / plainBest, Repeats);
  std::printf("converter:          %7.1f ms  %7.0f MB/s  (best of %d)\n", convertBest * 1e3,
              megabytes / convertBest, Repeats);
  std::printf("converter / plain:  %.2f\n", convertBest / plainBest);
  return 0;
}
