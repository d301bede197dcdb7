// Times the command reader and compressor over a file of about 50 MB of
// mixed macro commands (SetValue paths over several lines, sets, strings,
// control commands, RAWDATA blocks), read from the page cache in one run.
// The loader is bypassed: it stops at its read limit long before 50 MB.
// Prints "time read <wall> <cpu> ..." (BenchTiming.h) and the rates.
// Usage: bench_macro_reader [folder for the file (default: $TMPDIR or /tmp)]
#include "bench/support/BenchFiles.h"
#include "bench/support/BenchTiming.h"
#include "engine/macro/MacroReader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr size_t TargetBytes = 50u * 1024 * 1024;

// One round of thirteen commands, numbered by N so no two rounds are alike.
std::string CommandRound(int N) {
  std::string n = std::to_string(N);
  std::string text;
  text += "$!FIELD [1-" + std::to_string(N % 50 + 2) +
          ",60-70:3]\n"
          "  CONTOUR\n    {\n    CONTOURTYPE = FLOOD\n    COLOR = BLUE\n    }\n"
          "  MESH { SHOW = YES  LINETHICKNESS = 0." +
          n + " }\n";
  text += "$!GLOBALCONTOUR LABELS { SHOW = NO  NUMFORMAT { FORMATTING = FIXEDFLOAT } }\n";
  text += "$!XYAXIS XDETAIL 1 { RANGEMIN = -" + n + ".5 RANGEMAX = (" + n + " * 2) }\n";
  text += "$!ACTIVEFIELDZONES = [1-" + n + ":2, 7, |Z|]\n";
  text += "# a comment line between commands\n";
  text += "$!ATTACHTEXT\n  XYPOS { X = 10.5 Y = 20 }\n  TEXT = \"Label " + n +
          " with \\\"quotes\\\" # not a comment\"\n";
  text += "$!VARSET |A" + std::to_string(N % 10) + "| += " + n + "\n";
  text += "$!IF |A1| <= " + n + "\n$!VIEW ZOOM\n$!ENDIF\n";
  text += "$!CONTOURLEVELS NEW RAWDATA\n10\n";
  for (int i = 0; i < 10; ++i)
    text += std::to_string(i * 0.125 + N) + "\n";
  text += "$!RAWCOLORMAP RAWDATA\n8\n";
  for (int i = 0; i < 8; ++i)
    text += std::to_string(i * 30) + " " + std::to_string(255 - i * 30) + " 12\n";
  text += "$!CREATESIMPLEXYZONE RAWDATA\n4\n1 2\n3 4\n5 6\n7.5 8.5\n";
  text += "$!ADDONCOMMAND ADDONID = 'bench' RAWDATA\nfirst " + n + "\n  second # cut\n";
  return text;
}
constexpr long CommandsPerRound = 13;

} // namespace

int main(int argc, char **argv) {
  std::string folder = bench::FileFolder(argc, argv);
  std::string path = folder + "/bench_macro_reader.mcr";
  FILE *out = std::fopen(path.c_str(), "wb");
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  size_t bytes = 0;
  long expected = 0;
  for (int n = 1; bytes < TargetBytes; ++n) {
    std::string round = CommandRound(n);
    std::fwrite(round.data(), 1, round.size(), out);
    bytes += round.size();
    expected += CommandsPerRound;
  }
  std::fclose(out);

  FILE *in = std::fopen(path.c_str(), "rb");
  // Warm the page cache.
  char buffer[1 << 16];
  while (std::fread(buffer, 1, sizeof buffer, in) > 0) {
  }
  std::rewind(in);

  char compressed[CompressedCommandBufferSize];
  long commands = 0, blocks = 0;
  size_t compressedBytes = 0;
  int32_t line = 1;
  const bench::Stopwatch watch;
  for (;;) {
    RawData_pa rawData = nullptr;
    int32_t lineCount = 0;
    if (!ReadMacroCommand(in, nullptr, compressed, &rawData, &lineCount, line)) {
      std::fprintf(stderr, "read failed at line %d\n", static_cast<int>(line));
      return 1;
    }
    if (compressed[0] == '\0')
      break;
    ++commands;
    compressedBytes += std::strlen(compressed);
    if (rawData) {
      ++blocks;
      FreeRawData(&rawData);
    }
    line += lineCount;
  }
  const bench::Timing read = watch.Elapsed();
  std::fclose(in);
  std::remove(path.c_str());

  if (commands != expected) {
    std::fprintf(stderr, "read %ld commands, expected %ld\n", commands, expected);
    return 1;
  }
  std::printf("file: %.1f MB, %d lines, %ld commands (%ld with RAWDATA), %.1f MB compressed\n",
              bytes / 1048576.0, static_cast<int>(line - 1), commands, blocks,
              compressedBytes / 1048576.0);
  char rates[96];
  std::snprintf(rates, sizeof rates, "%.0f commands/s %.1f MB/s (by CPU time: %.0f commands/s)",
                commands / read.Wall, bytes / 1048576.0 / read.Wall, commands / read.Cpu);
  bench::Report("read", read, rates);
  return 0;
}
