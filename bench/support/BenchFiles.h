// What the timed tools of bench/ that work on large files share: the folder
// their files go to, and reading a whole file with plain fread, the
// yardstick the engine's readers are measured against. Timing is in
// BenchTiming.h.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace bench {

// The folder named on the command line, else $TMPDIR, else /tmp.
inline std::string FileFolder(int argc, char **argv) {
  const char *tmp = std::getenv("TMPDIR");
  return argc > 1 ? argv[1] : (tmp && *tmp ? tmp : "/tmp");
}

// The whole file read with one fread into fresh memory; Size is the count
// of bytes read (0 when the file cannot be read).
struct FileBytes {
  std::unique_ptr<char[]> Data;
  size_t Size = 0;
};

inline FileBytes ReadWithFread(const std::string &Path) {
  FileBytes bytes;
  FILE *file = std::fopen(Path.c_str(), "rb");
  if (!file)
    return bytes;
  std::fseek(file, 0, SEEK_END);
  long size = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  if (size > 0) {
    bytes.Data.reset(new char[size]);
    bytes.Size = std::fread(bytes.Data.get(), 1, size, file);
  }
  std::fclose(file);
  return bytes;
}

} // namespace bench
