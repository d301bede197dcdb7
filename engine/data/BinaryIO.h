// The byte level of the engine's binary data file: the magic and version at
// its head, the byte order of the file being read, and the read and write
// primitives of integers, values, strings and raw value blocks that every
// record of the format is made of. The records themselves (header, zones,
// annotations) are in BinaryDataFile.h.
//
// Reading primitives share one ok flag passed by reference: it is TRUE on
// entry; a short read or a value outside the allowed range sets it FALSE, and
// a primitive called with the flag already FALSE reads nothing and returns 0.
// Callers chain many reads and test the flag once.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/FieldData.h"

#include <cstdint>
#include <cstdio>
#include <string>

// The message of a file whose counts, sizes or node numbers do not fit.
constexpr const char *DataFileCorruptedMessage = "Datafile is corrupted";

// The version every writer writes, and the newest one the reader accepts.
constexpr int16_t BinaryFileVersionWritten = 75;

// The limits of the format that memory is sized by.
constexpr int32_t MaxBinaryFileVars = 32700;
constexpr int32_t MaxBinaryIndex = 2147483646;

// Reading state of the one binary data file being read: whether its byte order
// is the opposite of ours (set by GetBinaryFileVersion), and the bit cursor of
// bit values read one at a time.
struct BinaryReadState_s {
  Boolean_t SwapBytes;
  int BitCursor; // next bit of BitByte; 0 means a new byte is read first
  uint8_t BitByte;
};
extern BinaryReadState_s BinaryReadState;

// Our own byte order and a cursor at 0.
void ResetBinaryReadState();
// The next bit value read one at a time starts a new byte.
void ResetBitCursor();

// Writers write in our own byte order. Tests set this to write files of the
// opposite order, to show that the reader takes them.
extern Boolean_t BinaryWriteSwapBytes;

// ---- Version -----------------------------------------------------------------

// The version of the file at the start of File: 0 when it is not a binary data
// file, the refused version (> 75, reported) when it is newer than ours. Sets
// the byte order of all later reads of File and leaves the stream just after
// the version information.
int16_t GetBinaryFileVersion(FILE *File);
// The magic part of GetBinaryFileVersion, from the stream's position: 0 when
// the file has no usable magic (no magic, or a version below 70).
int16_t ReadMagicAndVersion(FILE *File);
// Opens FileName for reading (errors of the open reported) and takes its
// version into *Version. Accepts the readable versions (below); other files are
// closed again and refused without a message of their own (the upgrade
// message of a newer file was given by GetBinaryFileVersion).
Boolean_t OpenBinaryDataFile(FILE **File, char *FileName, int16_t *Version);
// The same for a load, which never fails without a word: a file that opens
// but is refused without a message of its own is reported with Refusal.
Boolean_t OpenBinaryDataFileOfLoad(FILE **File, char *FileName, int16_t *Version,
                                   const char *Refusal);
// The versions read: 1 to 71 and 75.
Boolean_t BinaryFileVersionReadable(int32_t Version);
// Writes "#!ZY", "V75 " and the byte-order word 1.
Boolean_t WriteMagicAndVersion(FILE *File);

// ---- Reading -----------------------------------------------------------------

// One integer as Version encodes it (int32 from 64, float32 before), within
// Min..Max.
int32_t ReadBinaryInt(FILE *File, int16_t Version, int32_t Min, int32_t Max, Boolean_t *Ok);
// Four bytes in the file's order; no range check.
int32_t ReadBinaryInt32(FILE *File, Boolean_t *Ok);
// One value stored as Type, within Min..Max (a value that is not a number is
// never within). Bit values come from the bit cursor.
double ReadBinaryValue(FILE *File, FieldDataType_e Type, double Min, double Max, Boolean_t *Ok);
// One value stored as Type, as it is (no range check; it may be a value that
// is not a number). Bit values come from the bit cursor.
double ReadBinaryValueAsStored(FILE *File, FieldDataType_e Type, Boolean_t *Ok);
// One string of at most MaxLen characters (further characters are read and
// dropped). With Store *Result receives a heap string; without it *Result is
// left alone. FALSE when the read fails (*Result NULL when storing).
Boolean_t ReadBinaryString(FILE *File, int16_t Version, int32_t MaxLen, char **Result,
                           Boolean_t Store);
// Count raw values of Type into Values from value index Offset, put into our
// byte order; with Read FALSE the values are skipped. Bit blocks only at
// Offset 0 and reset the bit cursor.
void ReadValueBlock(FILE *File, Boolean_t Read, void *Values, FieldDataType_e Type, int32_t Offset,
                    int32_t Count, Boolean_t *Ok);
// The values Start..End of Dest, stored in the file as FileType: one block
// read when the types agree, a skip when Read is FALSE, otherwise value by
// value (within -1e150..1e150), each converted to the array's type.
void ReadValueRange(FILE *File, FieldData_pa Dest, Boolean_t Read, FieldDataType_e FileType,
                    int32_t Start, int32_t End, Boolean_t *Ok);

// ---- Writing -----------------------------------------------------------------
// All return FALSE when a write failed.

Boolean_t WriteBinaryInt32(FILE *File, int32_t Value);
// Type Float (clamped to the single-precision range), Double, or Byte
// (clamped to 0..255, truncated); other types write nothing and fail.
Boolean_t WriteBinaryValue(FILE *File, double Value, FieldDataType_e Type);
// The raw bytes of Count values of the array from Offset, in its own type.
// Bit blocks only from Offset 0.
Boolean_t WriteValueBlock(FILE *File, FieldData_pa FieldData, int32_t Offset, int32_t Count);
// Text in double quotes as an ASCII data file holds it: a line feed as
// backslash, backslash, "n"; a double quote, a backslash and the codes 128
// to 159 behind a backslash, so that the reader takes them as they are
// (it blanks those codes unescaped, as old files hold them); NULL gives "".
std::string QuotedDataString(const char *Text);
// Binary: each byte of Text as an int32, then int32 0 (NULL writes only the
// 0). Text form: QuotedDataString and a line feed.
Boolean_t WriteDataString(FILE *File, const char *Text, Boolean_t Binary);
// Binary: the type as an int32. Text form: the type's word and a blank
// ("SINGLE ", "DOUBLE ", ...); WithPrefix puts "DT=" in front.
Boolean_t WriteValueTypeWord(FILE *File, FieldDataType_e Type, Boolean_t Binary,
                             Boolean_t WithPrefix);

// Bytes between the stream's position and the end of the file; INT64_MAX
// when the stream is not a regular file whose size can be had. Readers check
// every size read from a file against it before they allocate.
int64_t RemainingFileBytes(FILE *File);
