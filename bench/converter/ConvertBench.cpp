// Times the built-in converter on an ASCII data file of about 100 MB (one
// ordered BLOCK zone, values written the way the engine's ASCII writer
// writes them) against the fastest plain parse of the same file: its bytes
// read with fread in blocks into one buffer allocated (and touched) before
// the clock starts, every number of the data turned into a double with
// std::from_chars. Both run in one process pinned to one CPU on the same
// file, from the page cache, alternating; the medians of wall and CPU time
// are printed with their ratios (BenchTiming.h; BENCH_RUNS, BENCH_CPU).
// Usage: bench_converter [folder for the files (default: $TMPDIR or /tmp)]
#include "bench/support/BenchFiles.h"
#include "bench/support/BenchTiming.h"
#include "engine/data/Converter.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int32_t IMax = 250, JMax = 250, KMax = 25;
constexpr int NumVars = 4;
constexpr int Precision = 9; // 5 values a line, as the writer puts them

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

constexpr size_t BlockBytes = size_t(1) << 23;
constexpr size_t MaxNumberBytes = 64; // a number longer than this ends the parse

// The parse's buffer: one block and room for the cut-off number carried
// over from the previous one.
std::vector<char> ParseBuffer() {
  return std::vector<char>(BlockBytes + MaxNumberBytes, 0);
}

// Parses every number in [P, End) with std::from_chars; FALSE at a token
// that is not a number.
bool ParseNumbers(const char *P, const char *End, double &Sum, int64_t &Count) {
  while (P < End) {
    while (P < End && IsBlank(*P))
      ++P;
    if (P == End)
      return true;
    double value = 0;
    auto result = std::from_chars(P, End, value);
    if (result.ec != std::errc())
      return false;
    Sum += value;
    ++Count;
    P = result.ptr;
  }
  return true;
}

// Reads the file from DataStart on in blocks into Buffer and parses every
// number; a number that a block's end cuts is moved to the buffer's front
// and completed by the next block. Returns the sum of the numbers so that
// the work cannot be dropped.
double PlainParse(const std::string &Path, long DataStart, std::vector<char> &Buffer,
                  int64_t *Count) {
  double sum = 0;
  *Count = 0;
  FILE *file = std::fopen(Path.c_str(), "rb");
  if (!file || std::fseek(file, DataStart, SEEK_SET) != 0) {
    if (file)
      std::fclose(file);
    return sum;
  }
  char *buffer = Buffer.data();
  size_t kept = 0;
  while (true) {
    const size_t got = std::fread(buffer + kept, 1, BlockBytes, file);
    const char *end = buffer + kept + got;
    const bool atEnd = got < BlockBytes;
    // Up to the last blank of the block, unless the file ends here.
    const char *stop = end;
    while (!atEnd && stop > buffer && !IsBlank(stop[-1]))
      --stop;
    kept = static_cast<size_t>(end - stop);
    if (!ParseNumbers(buffer, stop, sum, *Count) || kept > MaxNumberBytes || atEnd)
      break;
    std::memmove(buffer, stop, kept);
  }
  std::fclose(file);
  return sum;
}

} // namespace

int main(int argc, char **argv) {
  bench::ReportSetting(bench::PinToOneCpu());
  std::string folder = bench::FileFolder(argc, argv);
  std::string input = folder + "/bench_converter.dat";
  std::string output = folder + "/bench_converter.plt";
  long dataStart = WriteAsciiFile(input);
  if (dataStart < 0) {
    std::fprintf(stderr, "cannot write %s\n", input.c_str());
    return 1;
  }
  int64_t count = 0;
  std::vector<char> buffer = ParseBuffer();
  PlainParse(input, dataStart, buffer, &count); // into the page cache
  if (count != int64_t(IMax) * JMax * KMax * NumVars) {
    std::fprintf(stderr, "plain parse read %lld values\n", static_cast<long long>(count));
    return 1;
  }
  FILE *sizeProbe = std::fopen(input.c_str(), "rb");
  std::fseek(sizeProbe, 0, SEEK_END);
  double megabytes = std::ftell(sizeProbe) / 1e6;
  std::fclose(sizeProbe);

  std::vector<bench::Timing> plains, converts;
  for (int r = 0; r < bench::Runs(); ++r) {
    plains.push_back(bench::Time([&] { PlainParse(input, dataStart, buffer, &count); }));

    const char *args[] = {input.c_str(), output.c_str()};
    char *error = nullptr;
    bool ok = false;
    converts.push_back(bench::Time([&] { ok = ConvertToBinaryDataFile(2, args, &error); }));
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
  const bench::Timing plain = bench::Median(plains), convert = bench::Median(converts);
  auto rate = [&](const bench::Timing &T) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f MB/s", megabytes / T.Wall);
    return std::string(text);
  };
  bench::Report("plain", plain, rate(plain));
  bench::Report("convert", convert, rate(convert));
  bench::ReportRatio("convert/plain", convert, plain);
  return 0;
}
