// The archive: the byte stream that documents serialize themselves through.
// Scalars are little-endian on disk whatever the host, with no padding; text
// uses the length-prefixed string form described at operator<<(string).
// The archive reads and writes a stream the caller opened and closes; it
// never opens, closes or names a file itself.
#pragma once

#include "platform/PlatformApi.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace archive {

// Why an archive operation failed.
enum class ArchiveError {
  EndOfFile,   // a read went past the end of the data
  ReadFailed,  // the stream reported a read error
  WriteFailed, // a write, flush or close did not reach the file
  BadMode,     // a read on a storing archive or a write on a loading one
};

class PLATFORM_API ArchiveException : public std::runtime_error {
public:
  ArchiveException(ArchiveError Kind, const std::string &What);
  ArchiveError Kind() const { return m_kind; }

private:
  ArchiveError m_kind;
};

class PLATFORM_API Archive {
public:
  enum Mode { load, store };

  // An archive over an open stream ("rb" for load, "wb" for store). FilePath
  // is the name the stream was opened under, reported by GetFilePath.
  Archive(FILE *File, Mode ArchiveMode, std::string FilePath = "");
  // Flushes a storing archive that was not closed, ignoring errors; use
  // Close to learn whether the data reached the file. Never closes File.
  ~Archive();
  Archive(const Archive &) = delete;
  Archive &operator=(const Archive &) = delete;

  bool IsStoring() const { return m_mode == store; }
  bool IsLoading() const { return m_mode == load; }
  const std::string &GetFilePath() const { return m_filePath; }
  FILE *GetFile() const { return m_file; }

  // Flushes a storing archive; throws ArchiveException(WriteFailed) when the
  // data could not be written. Further use of the archive is an error.
  void Close();

  // Raw bytes, as they are (for records stored as raw memory).
  void Write(const void *Data, size_t Size);
  void Read(void *Data, size_t Size);

  // Throws ArchiveException(EndOfFile) unless Count elements of ElementSize
  // bytes can still be read. Call it before allocating for a count read
  // from the file. On a stream whose size is unknown (a pipe) it checks
  // nothing.
  void EnsureAvailable(uint64_t Count, uint64_t ElementSize);

  Archive &operator<<(int8_t Value);
  Archive &operator<<(uint8_t Value); // BYTE
  Archive &operator<<(int16_t Value);
  Archive &operator<<(uint16_t Value); // WORD
  Archive &operator<<(int32_t Value);
  Archive &operator<<(uint32_t Value); // DWORD
  Archive &operator<<(float Value);
  Archive &operator<<(double Value);
  // The string form: length < 255: one byte with the length; length <
  // 0xFFFE: the byte 0xFF and a 16-bit length; otherwise 0xFF, the 16-bit
  // value 0xFFFF and a 32-bit length. Then the bytes, no terminator.
  Archive &operator<<(const std::string &Value);
  Archive &operator<<(const char *Value);

  Archive &operator>>(int8_t &Value);
  Archive &operator>>(uint8_t &Value);
  Archive &operator>>(int16_t &Value);
  Archive &operator>>(uint16_t &Value);
  Archive &operator>>(int32_t &Value);
  Archive &operator>>(uint32_t &Value);
  Archive &operator>>(float &Value);
  Archive &operator>>(double &Value);
  // A declared length longer than the data left throws EndOfFile before
  // anything that large is allocated.
  Archive &operator>>(std::string &Value);

  // No silent widening: bool and char have no stored form of their own.
  Archive &operator<<(bool) = delete;
  Archive &operator<<(char) = delete;
  Archive &operator>>(bool &) = delete;
  Archive &operator>>(char &) = delete;

private:
  void RequireMode(Mode Wanted) const;
  template <typename T>
  void WriteLittle(T Value);
  template <typename T>
  T ReadLittle();

  FILE *m_file;
  Mode m_mode;
  std::string m_filePath;
  bool m_closed = false;
};

} // namespace archive
