// What the built-in converter writes, on the primitives of BinaryIO.h: the
// start of the header section, zone records and the head of each zone's data
// entry, and values in a variable's data type with the converter's own
// clamps and bit packing. Every failed write stops the conversion
// (ReportConvertWriteError). The record layouts are in ConverterOutput.cpp.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/FieldData.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Value as the converter stores it in Type: FLOAT flushes magnitudes below
// 1e-36 to 0 and clamps at 1e36, DOUBLE the same at 1e-150 and 1e150,
// LONGINT and SHORTINT clamp at 2147483646 and 32766 and truncate, BYTE
// clamps to 0..255 and truncates, BIT is 1 from 1 up, else 0.
double ConvertTypedValue(double Value, FieldDataType_e Type);

// Writes values of any type in sequence. Bit values are packed eight to a
// byte, the first in the lowest bit; a byte goes out when full, and
// FlushBits pads the last one of a block with 0 bits. The bytes are
// collected and written in large blocks: Flush must be called before
// anything else is written to the file, and at the end.
class TypedValueWriter {
public:
  explicit TypedValueWriter(FILE *File);
  ~TypedValueWriter();
  TypedValueWriter(const TypedValueWriter &) = delete;
  TypedValueWriter &operator=(const TypedValueWriter &) = delete;

  void WriteTypedValue(double Value, FieldDataType_e Type);
  void WriteInt32(int32_t Value);
  void FlushBits();
  // Writes what is collected; a failed write stops the conversion.
  void Flush();

private:
  template <size_t Size>
  void Put(const void *Bytes);

  FILE *File_;
  std::unique_ptr<unsigned char[]> Buffer_;
  size_t Used_ = 0;
  uint8_t BitByte_ = 0;
  int BitCount_ = 0;
};

void WriteConverterInt32(FILE *File, int32_t Value);
// A header record or zone data marker, float32.
void WriteConverterMarker(FILE *File, double Marker);
void WriteConverterString(FILE *File, const std::string &Text);

// The start of the header section: magic, version, byte-order word, title,
// the number of variables and their names.
void WriteConverterFileHead(FILE *File, const std::string &Title,
                            const std::vector<std::string> &VarNames);
// A zone record after its 299 marker: title, packing, colour (-1 none) and
// the three sizes (FE zones: nodes, elements, element type).
void WriteConverterZoneRecord(FILE *File, const std::string &Title, int32_t Packing, int32_t Color,
                              int32_t IMax, int32_t JMax, int32_t KMax);
// The head of a zone's data entry after its 299 marker: the shared
// variables (count, then their 1-based numbers) and every variable's type.
void WriteConverterZoneDataHead(FILE *File, const std::vector<bool> &Shared,
                                const std::vector<FieldDataType_e> &Types);

constexpr double ZoneRecordMarker = 299.0;
constexpr double EndOfHeaderRecordMarker = 357.0;
