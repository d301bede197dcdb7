// Replays a fuzz target's seeds and saved crash inputs through its
// LLVMFuzzerTestOneInput, without libFuzzer: every file of its corpus and
// crashes folders, in name order. A fault that comes back crashes the test
// (or, in the sanitizer build, is reported by the sanitizer) right after the
// name of the input that brought it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size);

namespace {

namespace fs = std::filesystem;

// The inputs of a folder: its regular files, hidden ones (a .keep placeholder)
// left out. A folder that does not exist holds none.
std::vector<fs::path> Inputs(const fs::path &Folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const fs::directory_entry &entry : fs::directory_iterator(Folder, ec))
    if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

void Replay(const fs::path &File) {
  std::ifstream in(File, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::fprintf(stderr, "replaying %s\n", File.c_str());
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
}

// One test case: a target may keep an engine running from its first input
// on, in the folders of the case it started in.
TEST(FuzzReplay, EverySeedAndSavedCrashInputRunsThroughTheTarget) {
  const std::vector<fs::path> seeds = Inputs(FUZZ_CORPUS_DIR);
  ASSERT_FALSE(seeds.empty()) << "no seeds in " << FUZZ_CORPUS_DIR;
  for (const fs::path &seed : seeds)
    Replay(seed);
  for (const fs::path &input : Inputs(FUZZ_CRASH_DIR))
    Replay(input);
}

} // namespace
