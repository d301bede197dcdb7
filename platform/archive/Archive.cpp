// The archive's byte format: little-endian scalars and the length-prefixed
// string form, read and written over a caller's stream. Every failure leaves
// through Fail, so the error kind and text are made in one place.
#include "platform/archive/Archive.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <type_traits>
#include <vector>

namespace archive {

namespace {

// String length prefix:
//   length < 0xFF            | 1 byte  | the length
//   length < 0xFFFE          | 1 + 2   | 0xFF, then the length as a WORD
//   otherwise                | 1 + 2 + 4 | 0xFF, 0xFFFF, then the length as a DWORD
constexpr uint8_t ByteEscape = 0xFF;
constexpr uint16_t WordEscape = 0xFFFF;
// Lengths 0xFFFE and 0xFFFF both take the DWORD form. For 0xFFFF that is essential, as the reader
// would take it for the escape.
constexpr uint32_t WordLimit = 0xFFFE;

// Strings are read in pieces of this size, so a stream of unknown size
// cannot make a huge declared length allocate more than it holds.
constexpr size_t ReadChunk = 64 * 1024;

// Adds the path in brackets when there is one, as in "unexpected end of file (a.dat)". It always
// throws, so callers need no return after it.
[[noreturn]] void Fail(ArchiveError Kind, const std::string &FilePath, const char *Text) {
  std::string What = Text;
  if (!FilePath.empty())
    What += " (" + FilePath + ")";
  throw ArchiveException(Kind, What);
}

} // namespace

ArchiveException::ArchiveException(ArchiveError Kind, const std::string &What)
    : std::runtime_error(What), m_kind(Kind) {}

Archive::Archive(FILE *File, Mode ArchiveMode, std::string FilePath)
    : m_file(File), m_mode(ArchiveMode), m_filePath(std::move(FilePath)) {}

// A destructor must not throw, so the result of the flush is dropped. After Close, even one that
// failed, nothing is flushed again.
Archive::~Archive() {
  if (!m_closed && m_mode == store && m_file)
    fflush(m_file);
}

void Archive::Close() {
  if (m_closed)
    return;
  // Set before the flush, so a Close that throws still leaves the archive closed: a second Close
  // returns quietly and does not report the failure again.
  m_closed = true;
  if (m_mode != store || !m_file)
    return;
  // ferror also catches a write that failed earlier, which a successful flush of the remaining
  // bytes would hide.
  if (fflush(m_file) != 0 || ferror(m_file))
    Fail(ArchiveError::WriteFailed, m_filePath, "could not write the archive");
}

void Archive::RequireMode(Mode Wanted) const {
  if (m_closed)
    Fail(ArchiveError::BadMode, m_filePath, "archive used after Close");
  if (m_mode != Wanted)
    Fail(ArchiveError::BadMode, m_filePath,
         Wanted == store ? "write to a loading archive" : "read from a storing archive");
}

void Archive::Write(const void *Data, size_t Size) {
  // The mode is checked before the size, so an empty write to a loading or closed archive is still
  // reported.
  RequireMode(store);
  if (Size == 0)
    return;
  // Success here may only mean that the bytes reached the stream's buffer. An error on the way to
  // the file can show up as late as Close.
  if (fwrite(Data, 1, Size, m_file) != Size)
    Fail(ArchiveError::WriteFailed, m_filePath, "could not write the archive");
}

void Archive::Read(void *Data, size_t Size) {
  RequireMode(load);
  if (Size == 0)
    return;
  size_t Got = fread(Data, 1, Size, m_file);
  if (Got == Size)
    return;
  // A short read is either a stream error or the end of the data, and only ferror tells them
  // apart. Data may be partly filled when this throws.
  if (ferror(m_file))
    Fail(ArchiveError::ReadFailed, m_filePath, "could not read the archive");
  Fail(ArchiveError::EndOfFile, m_filePath, "unexpected end of file");
}

void Archive::EnsureAvailable(uint64_t Count, uint64_t ElementSize) {
  RequireMode(load);
  struct stat Info;
  if (fstat(fileno(m_file), &Info) != 0 || !S_ISREG(Info.st_mode))
    return;
  // ftell counts what the program has consumed, not what the stream has buffered ahead, so the
  // difference from the file size is what can still be read.
  long Position = ftell(m_file);
  if (Position < 0)
    return;
  uint64_t Left = Info.st_size > Position ? uint64_t(Info.st_size - Position) : 0;
  // Divides instead of multiplying, because Count * ElementSize from a damaged file could wrap
  // round to a small number. With 10 bytes left and elements of 4, 10 / 4 = 2, so a Count of 3
  // fails. An ElementSize of 0 passes.
  if (ElementSize != 0 && Count > Left / ElementSize)
    Fail(ArchiveError::EndOfFile, m_filePath, "unexpected end of file");
}

template <typename T>
void Archive::WriteLittle(T Value) {
  static_assert(std::is_unsigned_v<T>);
  unsigned char Bytes[sizeof(T)];
  // Shifting takes the lowest byte first whatever the host's byte order: 0x1234 is written as 34
  // 12.
  for (size_t i = 0; i < sizeof(T); ++i)
    Bytes[i] = static_cast<unsigned char>(Value >> (8 * i));
  Write(Bytes, sizeof(T));
}

template <typename T>
T Archive::ReadLittle() {
  static_assert(std::is_unsigned_v<T>);
  unsigned char Bytes[sizeof(T)];
  Read(Bytes, sizeof(T));
  T Value = 0;
  // Each byte is widened to T before the shift. As a plain int it could not be shifted by the 32
  // to 56 bits that an 8-byte value needs.
  for (size_t i = 0; i < sizeof(T); ++i)
    Value |= static_cast<T>(static_cast<T>(Bytes[i]) << (8 * i));
  return Value;
}

// Signed values are stored as their two's complement bits, so -2 is written as FE and the matching
// read casts it back.
Archive &Archive::operator<<(int8_t Value) {
  WriteLittle(static_cast<uint8_t>(Value));
  return *this;
}
Archive &Archive::operator<<(uint8_t Value) {
  WriteLittle(Value);
  return *this;
}
Archive &Archive::operator<<(int16_t Value) {
  WriteLittle(static_cast<uint16_t>(Value));
  return *this;
}
Archive &Archive::operator<<(uint16_t Value) {
  WriteLittle(Value);
  return *this;
}
Archive &Archive::operator<<(int32_t Value) {
  WriteLittle(static_cast<uint32_t>(Value));
  return *this;
}
Archive &Archive::operator<<(uint32_t Value) {
  WriteLittle(Value);
  return *this;
}
// Copies the bit pattern rather than converting the number, so the value comes back exactly.
Archive &Archive::operator<<(float Value) {
  WriteLittle(std::bit_cast<uint32_t>(Value));
  return *this;
}
Archive &Archive::operator<<(double Value) {
  WriteLittle(std::bit_cast<uint64_t>(Value));
  return *this;
}

// The type of each argument to WriteLittle decides how many bytes are written, so the casts and
// the types of the escape constants are part of the format. A length of 300 gives FF 2C 01 and
// then the 300 bytes.
Archive &Archive::operator<<(const std::string &Value) {
  RequireMode(store);
  if (Value.size() > UINT32_MAX)
    Fail(ArchiveError::WriteFailed, m_filePath, "string too long for the archive");
  const uint32_t Length = static_cast<uint32_t>(Value.size());
  if (Length < ByteEscape) {
    WriteLittle(static_cast<uint8_t>(Length));
  } else if (Length < WordLimit) {
    WriteLittle(ByteEscape);
    WriteLittle(static_cast<uint16_t>(Length));
  } else {
    WriteLittle(ByteEscape);
    WriteLittle(WordEscape);
    WriteLittle(Length);
  }
  Write(Value.data(), Value.size());
  return *this;
}

// NULL is stored as the empty string, a single zero byte. Without this overload a literal would
// prefer the conversion to bool, which is deleted.
Archive &Archive::operator<<(const char *Value) {
  return *this << std::string(Value ? Value : "");
}

Archive &Archive::operator>>(int8_t &Value) {
  Value = static_cast<int8_t>(ReadLittle<uint8_t>());
  return *this;
}
Archive &Archive::operator>>(uint8_t &Value) {
  Value = ReadLittle<uint8_t>();
  return *this;
}
Archive &Archive::operator>>(int16_t &Value) {
  Value = static_cast<int16_t>(ReadLittle<uint16_t>());
  return *this;
}
Archive &Archive::operator>>(uint16_t &Value) {
  Value = ReadLittle<uint16_t>();
  return *this;
}
Archive &Archive::operator>>(int32_t &Value) {
  Value = static_cast<int32_t>(ReadLittle<uint32_t>());
  return *this;
}
Archive &Archive::operator>>(uint32_t &Value) {
  Value = ReadLittle<uint32_t>();
  return *this;
}
Archive &Archive::operator>>(float &Value) {
  Value = std::bit_cast<float>(ReadLittle<uint32_t>());
  return *this;
}
Archive &Archive::operator>>(double &Value) {
  Value = std::bit_cast<double>(ReadLittle<uint64_t>());
  return *this;
}

// Undoes the three length forms, then reads the text in pieces: 150000 bytes come as 65536, 65536
// and 18928. On a pipe, where EnsureAvailable cannot check, a false length thus fails after at
// most one piece too many. Value is assigned last and keeps its old text when a read throws.
Archive &Archive::operator>>(std::string &Value) {
  uint32_t Length = ReadLittle<uint8_t>();
  if (Length == ByteEscape) {
    Length = ReadLittle<uint16_t>();
    if (Length == WordEscape)
      Length = ReadLittle<uint32_t>();
  }
  EnsureAvailable(Length, 1);
  std::string Text;
  while (Text.size() < Length) {
    size_t Piece = std::min<size_t>(ReadChunk, Length - Text.size());
    size_t Old = Text.size();
    Text.resize(Old + Piece);
    Read(Text.data() + Old, Piece);
  }
  Value = std::move(Text);
  return *this;
}

} // namespace archive
