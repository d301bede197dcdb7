// Helpers of the readers' tests: a stream over bytes held in memory, and the
// bounded mutation fuzzing that runs a reader over damaged copies of its
// fixtures.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace iotest {

// The low Bytes bytes of Bits, least significant first.
inline std::string Le(uint64_t Bits, int Bytes) {
  std::string Out;
  for (int i = 0; i < Bytes; ++i)
    Out += static_cast<char>((Bits >> (8 * i)) & 0xff);
  return Out;
}

// The little-endian bytes of a double and of a float.
inline std::string F64(double V) {
  uint64_t Bits;
  std::memcpy(&Bits, &V, 8);
  return Le(Bits, 8);
}
inline std::string F32(float V) {
  uint32_t Bits;
  std::memcpy(&Bits, &V, 4);
  return Le(Bits, 4);
}

// A read-only stream over Bytes (an empty one through a temporary file,
// since a memory stream needs at least one byte).
class MemoryFile {
public:
  explicit MemoryFile(const std::string &Bytes) : m_bytes(Bytes) {
    m_file = m_bytes.empty() ? std::tmpfile() : fmemopen(m_bytes.data(), m_bytes.size(), "rb");
  }
  ~MemoryFile() {
    if (m_file)
      std::fclose(m_file);
  }
  MemoryFile(const MemoryFile &) = delete;
  MemoryFile &operator=(const MemoryFile &) = delete;
  // The stream; a caller that takes it over calls release().
  FILE *get() const { return m_file; }
  FILE *release() {
    FILE *File = m_file;
    m_file = nullptr;
    return File;
  }

private:
  std::string m_bytes;
  FILE *m_file = nullptr;
};

// One damaged copy of Seed: a few flipped bits, overwritten bytes (with
// values that matter to readers: 0, 0xff, 0x7f, newlines, digits, minus),
// cut or doubled ranges, or a cut tail.
inline std::string Mutate(const std::string &Seed, std::mt19937 &Random) {
  std::string Bytes = Seed;
  const int Steps = 1 + static_cast<int>(Random() % 4);
  static const char Interesting[] = {'\0', '\xff', '\x7f', '\x80', '\n', '\r', '0', '9', '-', ' '};
  for (int i = 0; i < Steps && !Bytes.empty(); ++i) {
    const size_t At = Random() % Bytes.size();
    switch (Random() % 6) {
    case 0:
      Bytes[At] = static_cast<char>(Bytes[At] ^ (1 << (Random() % 8)));
      break;
    case 1:
      Bytes[At] = Interesting[Random() % sizeof Interesting];
      break;
    case 2:
      Bytes.erase(At, 1 + Random() % 16);
      break;
    case 3:
      Bytes.insert(At, Bytes.substr(At, 1 + Random() % 32));
      break;
    case 4:
      Bytes.resize(At);
      break;
    default:
      Bytes[At] = static_cast<char>(Random());
      break;
    }
  }
  return Bytes;
}

// Runs Reader over damaged copies of the seeds, with a fixed seed so that a
// failure repeats, until MaxInputs inputs or the time budget are used up.
// Returns the number of inputs run.
inline int FuzzReader(const std::vector<std::string> &Seeds,
                      const std::function<void(const std::string &)> &Reader, int MaxInputs,
                      std::chrono::milliseconds Budget) {
  std::mt19937 Random(20261214);
  const auto Start = std::chrono::steady_clock::now();
  int Count = 0;
  for (const std::string &Seed : Seeds)
    Reader(Seed);
  while (Count < MaxInputs && std::chrono::steady_clock::now() - Start < Budget) {
    const std::string &Seed = Seeds[static_cast<size_t>(Count) % Seeds.size()];
    Reader(Mutate(Seed, Random));
    ++Count;
  }
  return Count;
}

} // namespace iotest
