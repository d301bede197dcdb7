// Byte-level reading and writing of the engine's binary data file: the magic
// and version, byte order, integers, values, strings and raw value blocks.
// The record layout built from these is in BinaryDataFile.cpp.
#include "engine/data/BinaryIO.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/base/HeapString.h"
#include "engine/base/MacroHeader.h"
#include "engine/base/Paths.h"
#include "engine/data/FieldData.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <sys/types.h>

BinaryReadState_s BinaryReadState = {false, 0, 0};
Boolean_t BinaryWriteSwapBytes = false;

void ResetBinaryReadState() {
  BinaryReadState = {false, 0, 0};
}

void ResetBitCursor() {
  BinaryReadState.BitCursor = 0;
  BinaryReadState.BitByte = 0;
}

namespace {

constexpr const char *NewerVersionMessage =
    "Binary file version newer than Zynaris version. Upgrade Zynaris or use older Kelvo.";

// Reverses the bytes of each of Count values of Size bytes in place.
void SwapValues(void *Values, int Size, int64_t Count) {
  auto *bytes = static_cast<unsigned char *>(Values);
  for (int64_t i = 0; i < Count; ++i, bytes += Size)
    std::reverse(bytes, bytes + Size);
}

// Size raw bytes of one value in our order; FALSE on a short read.
bool ReadScalar(FILE *File, void *Value, int Size) {
  if (std::fread(Value, 1, Size, File) != static_cast<size_t>(Size))
    return false;
  if (BinaryReadState.SwapBytes)
    SwapValues(Value, Size, 1);
  return true;
}

// Writes Size bytes of one value in the writer's order.
bool WriteScalar(FILE *File, const void *Value, int Size) {
  unsigned char bytes[8];
  std::memcpy(bytes, Value, Size);
  if (BinaryWriteSwapBytes)
    std::reverse(bytes, bytes + Size);
  return std::fwrite(bytes, 1, Size, File) == static_cast<size_t>(Size);
}

// Moves the stream Bytes forward; FALSE when the file ends before.
bool SkipBytes(FILE *File, int64_t Bytes) {
  if (Bytes <= 0)
    return Bytes == 0;
  // fseeko succeeds beyond the end of a file, so the last skipped byte is
  // read to make sure it exists.
  if (fseeko(File, static_cast<off_t>(Bytes - 1), SEEK_CUR) != 0)
    return false;
  return std::fgetc(File) != EOF;
}

// ---- Finding the version -----------------------------------------------------

// The float32 numbers a file without magic starts with (version / 10).
constexpr float OldVersionNumbers[] = {7.0f, 6.3f, 6.2f, 6.1f, 6.0f, 5.0f, 4.7f,
                                       4.6f, 4.5f, 4.4f, 4.3f, 4.2f, 4.1f, 4.0f};

int16_t VersionOfNumber(float Number) {
  return static_cast<int16_t>(Number * 10.0 + 0.499);
}

// Compares the four bytes with the version numbers, first in our order, then
// reversed; a reversed match means the file is of the opposite order.
int16_t MatchOldVersionNumber(const unsigned char Bytes[4]) {
  for (int swapped = 0; swapped < 2; ++swapped) {
    for (float number : OldVersionNumbers) {
      unsigned char candidate[4];
      std::memcpy(candidate, &number, 4);
      if (swapped)
        std::reverse(candidate, candidate + 4);
      if (std::memcmp(candidate, Bytes, 4) == 0) {
        BinaryReadState.SwapBytes = swapped != 0;
        return VersionOfNumber(number);
      }
    }
  }
  return 0;
}

} // namespace

// Head of a file with magic:
//
//   offset | size | meaning
//   -------+------+------------------------------------------------------------
//        0 |    4 | magic "#!ZY"
//        4 |    4 | version field: "V", the version in decimal digits, padded
//          |      | with blanks ("V75 "); digits at positions 1..3 are read up to
//          |      | the first non-digit; below 70 the magic does not count
//        8 |    4 | int32 1 in the writer's byte order; any other value read
//          |      | means the file is of the opposite order
//       12 |      | the title and the rest of the header (BinaryDataFile.cpp)
//
// A file without magic begins at offset 0 with a float32 version number of
// OldVersionNumbers (version = number x 10, rounded), in either byte order,
// and its title follows directly.
//
// Example, a little-endian file of version 75:
//   23 21 5A 59  56 37 35 20  01 00 00 00
int16_t ReadMagicAndVersion(FILE *File) {
  char magic[4];
  char field[4];
  if (std::fread(magic, 1, 4, File) != 4 || std::memcmp(magic, "#!ZY", 4) != 0)
    return 0;
  if (std::fread(field, 1, 4, File) != 4 || field[0] != 'V')
    return 0;
  int version = 0;
  for (int i = 1; i < 4 && field[i] >= '0' && field[i] <= '9'; ++i)
    version = version * 10 + (field[i] - '0');
  if (version < 70)
    return 0;
  if (version > BinaryFileVersionWritten) {
    ReportError(NewerVersionMessage);
    return static_cast<int16_t>(version);
  }
  BinaryReadState.SwapBytes = false;
  Boolean_t ok = true;
  int32_t order = ReadBinaryInt32(File, &ok);
  if (!ok || order < -MaxBinaryIndex || order > MaxBinaryIndex)
    return 0;
  BinaryReadState.SwapBytes = order != 1;
  return static_cast<int16_t>(version);
}

int16_t GetBinaryFileVersion(FILE *File) {
  ResetBinaryReadState();
  if (!File)
    return 0;
  int16_t version = ReadMagicAndVersion(File);
  if (version != 0)
    return version;
  ResetBinaryReadState();
  unsigned char bytes[4];
  if (fseeko(File, 0, SEEK_SET) != 0 || std::fread(bytes, 1, 4, File) != 4)
    return 0;
  return MatchOldVersionNumber(bytes);
}

Boolean_t OpenBinaryDataFileOfLoad(FILE **File, char *FileName, int16_t *Version,
                                   const char *Refusal) {
  if (!OpenFileChecked(File, FileName, true, false, false, true, false))
    return false;
  int16_t version = GetBinaryFileVersion(*File);
  if (BinaryFileVersionReadable(version)) {
    *Version = version;
    return true;
  }
  CloseFileChecked(File);
  // A newer version has had its upgrade message.
  if (Refusal && version <= BinaryFileVersionWritten)
    ReportError(Refusal);
  return false;
}

Boolean_t OpenBinaryDataFile(FILE **File, char *FileName, int16_t *Version) {
  return OpenBinaryDataFileOfLoad(File, FileName, Version, nullptr);
}

Boolean_t BinaryFileVersionReadable(int32_t Version) {
  return (Version >= 1 && Version <= 71) || Version == BinaryFileVersionWritten;
}

Boolean_t WriteMagicAndVersion(FILE *File) {
  return std::fwrite("#!ZYV75 ", 1, 8, File) == 8 && WriteBinaryInt32(File, 1);
}

// ---- Reading -------------------------------------------------------------------

int32_t ReadBinaryInt32(FILE *File, Boolean_t *Ok) {
  int32_t value = 0;
  if (!*Ok)
    return 0;
  if (!ReadScalar(File, &value, 4)) {
    *Ok = false;
    return 0;
  }
  return value;
}

int32_t ReadBinaryInt(FILE *File, int16_t Version, int32_t Min, int32_t Max, Boolean_t *Ok) {
  if (!*Ok)
    return 0;
  int32_t value;
  if (Version >= 64) {
    value = ReadBinaryInt32(File, Ok);
  } else {
    double number = ReadBinaryValue(File, FieldDataType_Float, Min - 1e-10, Max + 1e-10, Ok);
    if (*Ok && std::fabs(number) >= 2147483648.0)
      *Ok = false;
    value = *Ok ? static_cast<int32_t>(number) : 0;
  }
  if (*Ok && (value < Min || value > Max))
    *Ok = false;
  return *Ok ? value : 0;
}

namespace {

// One bit from the bit cursor.
double ReadBitValue(FILE *File, Boolean_t *Ok) {
  if (BinaryReadState.BitCursor == 0) {
    int byte = std::fgetc(File);
    if (byte == EOF) {
      *Ok = false;
      return 0;
    }
    BinaryReadState.BitByte = static_cast<uint8_t>(byte);
  }
  int bit = (BinaryReadState.BitByte >> BinaryReadState.BitCursor) & 1;
  BinaryReadState.BitCursor = (BinaryReadState.BitCursor + 1) % 8;
  return bit;
}

double ReadOneValue(FILE *File, FieldDataType_e Type, Boolean_t *Ok) {
  union {
    float f;
    double d;
    int32_t l;
    int16_t s;
    uint8_t b;
  } raw{};
  if (Type == FieldDataType_Bit)
    return ReadBitValue(File, Ok);
  int size = FieldValueWidth(Type);
  if (size == 0 || !ReadScalar(File, &raw, size)) {
    *Ok = false;
    return 0;
  }
  switch (Type) {
  case FieldDataType_Float:
    return raw.f;
  case FieldDataType_Double:
    return raw.d;
  case FieldDataType_LongInt:
    return raw.l;
  case FieldDataType_ShortInt:
    return raw.s;
  default:
    return raw.b;
  }
}

} // namespace

double ReadBinaryValueAsStored(FILE *File, FieldDataType_e Type, Boolean_t *Ok) {
  if (!*Ok)
    return 0;
  double value = ReadOneValue(File, Type, Ok);
  return *Ok ? value : 0;
}

double ReadBinaryValue(FILE *File, FieldDataType_e Type, double Min, double Max, Boolean_t *Ok) {
  if (!*Ok)
    return 0;
  double value = ReadOneValue(File, Type, Ok);
  if (*Ok && !(value >= Min && value <= Max))
    *Ok = false;
  return *Ok ? value : 0;
}

namespace {

// One character code of a string; Ok FALSE when the read fails.
int ReadStringCode(FILE *File, int16_t Version, Boolean_t *Ok) {
  if (Version >= 63)
    return ReadBinaryInt(File, Version, 0, 255, Ok);
  return static_cast<int>(ReadBinaryValue(File, FieldDataType_Float, 0, 127, Ok));
}

// The character kept for a code read from a file of Version. Codes 128 to
// 159 are blanked in files older than the version this program writes:
// in the files it writes they are characters of the names it holds (a
// Windows-1252 euro sign, the bytes of UTF-8 text such as Δ or ß).
char StringCharOfCode(int Code, int16_t Version) {
  if (Version >= 63) {
    if ((Code >= 1 && Code <= 31 && Code != '\n') ||
        (Code >= 128 && Code <= 159 && Version < BinaryFileVersionWritten))
      return ' ';
    return static_cast<char>(Code);
  }
  if (Code >= 1 && Code <= 31)
    return '?';
  return static_cast<char>(Code);
}

} // namespace

// Strings:
//   V >= 63: one integer per character code 0..255, ended by the code 0. At
//            most MaxLen characters are kept, the rest read and dropped.
//   V <  63: exactly MaxLen float32 codes 0..127; a 0 ends the text but the
//            remaining codes of the field are still read.
// Example, "Ab" in a version 75 file (little-endian):
//   41 00 00 00  62 00 00 00  00 00 00 00
Boolean_t ReadBinaryString(FILE *File, int16_t Version, int32_t MaxLen, char **Result,
                           Boolean_t Store) {
  UniqueHeapString buffer;
  if (Store) {
    *Result = nullptr;
    buffer.reset(static_cast<char *>(std::malloc(static_cast<size_t>(MaxLen) + 1)));
    if (!buffer) {
      ReportError("Cannot allocate memory for string during read");
      return false;
    }
  }
  Boolean_t ok = true;
  int32_t length = 0;
  // Keeps a character while the text is shorter than MaxLen.
  auto keep = [&](int Code) {
    if (length >= MaxLen)
      return;
    if (buffer)
      buffer.get()[length] = StringCharOfCode(Code, Version);
    ++length;
  };
  if (Version >= 63) {
    for (int code = ReadStringCode(File, Version, &ok); ok && code != 0;
         code = ReadStringCode(File, Version, &ok))
      keep(code);
  } else {
    bool ended = false;
    for (int32_t i = 0; i < MaxLen && ok; ++i) {
      int code = ReadStringCode(File, Version, &ok);
      ended = ended || code == 0;
      if (ok && !ended)
        keep(code);
    }
  }
  if (!ok)
    return false;
  if (Store) {
    buffer.get()[length] = '\0';
    *Result = buffer.release();
  }
  return true;
}

void ReadValueBlock(FILE *File, Boolean_t Read, void *Values, FieldDataType_e Type, int32_t Offset,
                    int32_t Count, Boolean_t *Ok) {
  if (!*Ok)
    return;
  if (Count < 0 || Offset < 0 || (FieldValueWidth(Type) == 0 && Type != FieldDataType_Bit)) {
    *Ok = false;
    return;
  }
  if (Type == FieldDataType_Bit) {
    ResetBitCursor();
    if (Offset != 0) {
      ReportError("Internal Error: Attempt to read bit data at non-zero offset");
      *Ok = false;
      return;
    }
  }
  int64_t bytes = FieldValueBytes(Type, Count);
  if (!Read) {
    *Ok = SkipBytes(File, bytes);
    return;
  }
  auto *start = static_cast<unsigned char *>(Values) + FieldValueBytes(Type, Offset);
  if (std::fread(start, 1, static_cast<size_t>(bytes), File) != static_cast<size_t>(bytes)) {
    *Ok = false;
    return;
  }
  if (BinaryReadState.SwapBytes && FieldValueWidth(Type) > 1)
    SwapValues(start, FieldValueWidth(Type), Count);
}

void ReadValueRange(FILE *File, FieldData_pa Dest, Boolean_t Read, FieldDataType_e FileType,
                    int32_t Start, int32_t End, Boolean_t *Ok) {
  if (!*Ok)
    return;
  int32_t count = End - Start + 1;
  if (count < 0 || Start < 0) {
    *Ok = false;
    return;
  }
  if (!Read || !Dest) {
    ReadValueBlock(File, false, nullptr, FileType, Start, count, Ok);
    return;
  }
  if (End >= Dest->Count) {
    *Ok = false;
    return;
  }
  if (FileType == GetFieldDataType(Dest)) {
    ReadValueBlock(File, true, GetFieldDataValuesPtr(Dest), FileType, Start, count, Ok);
    return;
  }
  ResetBitCursor();
  for (int32_t i = Start; i <= End && *Ok; ++i) {
    double value = ReadBinaryValue(File, FileType, -1e150, 1e150, Ok);
    if (*Ok)
      SetFieldDataValue(Dest, i, value);
  }
}

// ---- Writing -------------------------------------------------------------------

Boolean_t WriteBinaryInt32(FILE *File, int32_t Value) {
  return WriteScalar(File, &Value, 4);
}

Boolean_t WriteBinaryValue(FILE *File, double Value, FieldDataType_e Type) {
  switch (Type) {
  case FieldDataType_Float: {
    float value = static_cast<float>(std::clamp(Value, -3.40282347e38, 3.40282347e38));
    return WriteScalar(File, &value, 4);
  }
  case FieldDataType_Double:
    return WriteScalar(File, &Value, 8);
  case FieldDataType_Byte: {
    uint8_t value = std::isnan(Value) ? 0 : static_cast<uint8_t>(std::clamp(Value, 0.0, 255.0));
    return std::fputc(value, File) != EOF;
  }
  default:
    return false;
  }
}

Boolean_t WriteValueBlock(FILE *File, FieldData_pa FieldData, int32_t Offset, int32_t Count) {
  FieldDataType_e type = GetFieldDataType(FieldData);
  if (type == FieldDataType_Bit && Offset != 0) {
    ReportError("Internal Error: Trying to dump block of bit values with start offset != 0");
    return false;
  }
  if (Offset < 0 || Count < 0 || static_cast<int64_t>(Offset) + Count > FieldData->Count)
    return false;
  int size = FieldValueWidth(type);
  if (size == 0 && type != FieldDataType_Bit)
    return false;
  const auto *start = static_cast<const unsigned char *>(GetFieldDataValuesPtr(FieldData)) +
                      FieldValueBytes(type, Offset);
  int64_t bytes = FieldValueBytes(type, Count);
  if (!BinaryWriteSwapBytes || size <= 1)
    return std::fwrite(start, 1, static_cast<size_t>(bytes), File) == static_cast<size_t>(bytes);
  for (int64_t i = 0; i < Count; ++i)
    if (!WriteScalar(File, start + i * size, size))
      return false;
  return true;
}

std::string QuotedDataString(const char *Text) {
  std::string quoted = "\"";
  for (const char *p = Text; p && *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == '\n')
      quoted += "\\\\n";
    else if (c == '"' || c == '\\' || (c >= 128 && c <= 159))
      quoted += {'\\', *p};
    else
      quoted += *p;
  }
  return quoted + '"';
}

Boolean_t WriteDataString(FILE *File, const char *Text, Boolean_t Binary) {
  if (Binary) {
    for (const char *p = Text; p && *p; ++p)
      if (!WriteBinaryInt32(File, static_cast<unsigned char>(*p)))
        return false;
    return WriteBinaryInt32(File, 0);
  }
  return std::fputs((QuotedDataString(Text) + "\n").c_str(), File) != EOF;
}

Boolean_t WriteValueTypeWord(FILE *File, FieldDataType_e Type, Boolean_t Binary,
                             Boolean_t WithPrefix) {
  if (Binary)
    return WriteBinaryInt32(File, static_cast<int32_t>(Type));
  static constexpr const char *Words[] = {"SINGLE", "DOUBLE", "LONGINT", "SHORTINT", "BYTE", "BIT"};
  if (Type < FieldDataType_Float || Type > FieldDataType_Bit)
    return false;
  const char *word = Words[Type - FieldDataType_Float];
  if (WithPrefix)
    return std::fprintf(File, "DT=%s\n", word) > 0;
  return std::fprintf(File, "%s ", word) > 0;
}

int64_t RemainingFileBytes(FILE *File) {
  struct stat info;
  off_t position = ftello(File);
  if (position < 0 || fstat(fileno(File), &info) != 0 || !S_ISREG(info.st_mode))
    return INT64_MAX;
  return std::max<int64_t>(0, static_cast<int64_t>(info.st_size) - position);
}
