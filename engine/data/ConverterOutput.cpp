// What the converter writes (see ConverterOutput.h). The byte level is
// BinaryIO.cpp's; the layouts written here are:
//
//   file head    | "#!ZY" "V75 " int32 1 | title | int32 NumVars | NumVars names
//   zone record  | float32 299 | title | int32 packing (0 BLOCK, 1 POINT,
//                | 2 FEBLOCK, 3 FEPOINT) | int32 colour (-1 none) | int32 IMax,
//                | JMax, KMax (FE: nodes, elements, element type)
//   zone data    | float32 299 | int32 NumShared | NumShared int32 1-based
//                | variables | NumVars int32 types | values (| FE: int32 0
//                | and the node numbers, or int32 1 to share the previous
//                | zone's)
//
// Strings are one int32 per character and int32 0.
#include "engine/data/ConverterOutput.h"

#include "engine/data/BinaryIO.h"
#include "engine/data/ConverterError.h"
#include "engine/datawriter/AnnotationRanges.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <exception>

namespace {

// ConvertTypedValue, expanded where the writer calls it with a fixed type.
inline double ConvertToType(double Value, FieldDataType_e Type) {
  auto flushAndClamp = [Value](double Tiny, double Huge) {
    if (std::fabs(Value) < Tiny)
      return 0.0;
    return std::clamp(Value, -Huge, Huge);
  };
  switch (Type) {
  // The data file's bounds, which the shape values of geometries share.
  case FieldDataType_Float:
    return flushAndClamp(SingleGeometryValueBound.Tiny, SingleGeometryValueBound.Max);
  case FieldDataType_Double:
    return flushAndClamp(DoubleGeometryValueBound.Tiny, DoubleGeometryValueBound.Max);
  case FieldDataType_LongInt:
    return std::trunc(std::clamp(Value, -2147483646.0, 2147483646.0));
  case FieldDataType_ShortInt:
    return std::trunc(std::clamp(Value, -32766.0, 32766.0));
  case FieldDataType_Byte:
    return std::trunc(std::clamp(Value, 0.0, 255.0));
  case FieldDataType_Bit:
    return Value >= 1 ? 1.0 : 0.0;
  default:
    return Value;
  }
}

constexpr size_t WriteBlockSize = size_t(1) << 16;

} // namespace

double ConvertTypedValue(double Value, FieldDataType_e Type) {
  return ConvertToType(Value, Type);
}

TypedValueWriter::TypedValueWriter(FILE *File)
    : File_(File), Buffer_(new unsigned char[WriteBlockSize]) {}

// Only a conversion that is failing may leave bytes unwritten.
TypedValueWriter::~TypedValueWriter() {
  assert(Used_ == 0 || std::uncaught_exceptions() > 0);
}

// Bytes of one number in the writer's order, like every other number of
// the file.
template <size_t Size>
inline void TypedValueWriter::Put(const void *Bytes) {
  if (Used_ + Size > WriteBlockSize)
    Flush();
  unsigned char *at = Buffer_.get() + Used_;
  std::memcpy(at, Bytes, Size);
  if (BinaryWriteSwapBytes)
    std::reverse(at, at + Size);
  Used_ += Size;
}

// The value stored as WriteBinaryValue stores it: a float within the float
// range, a byte from 0 to 255.
void TypedValueWriter::WriteTypedValue(double Value, FieldDataType_e Type) {
  switch (Type) {
  case FieldDataType_Float: {
    const double value = ConvertToType(Value, FieldDataType_Float);
    float single = static_cast<float>(std::clamp(value, -3.40282347e38, 3.40282347e38));
    Put<4>(&single);
    break;
  }
  case FieldDataType_Double: {
    const double value = ConvertToType(Value, FieldDataType_Double);
    Put<8>(&value);
    break;
  }
  case FieldDataType_Byte: {
    const double value = ConvertToType(Value, FieldDataType_Byte);
    uint8_t byte = std::isnan(value) ? 0 : static_cast<uint8_t>(std::clamp(value, 0.0, 255.0));
    Put<1>(&byte);
    break;
  }
  case FieldDataType_LongInt:
    WriteInt32(static_cast<int32_t>(ConvertToType(Value, FieldDataType_LongInt)));
    break;
  case FieldDataType_ShortInt: {
    auto shortValue = static_cast<int16_t>(ConvertToType(Value, FieldDataType_ShortInt));
    Put<2>(&shortValue);
    break;
  }
  case FieldDataType_Bit:
    if (ConvertToType(Value, FieldDataType_Bit) != 0)
      BitByte_ |= static_cast<uint8_t>(1u << BitCount_);
    if (++BitCount_ == 8)
      FlushBits();
    break;
  default:
    ReportConvertWriteError();
  }
}

void TypedValueWriter::WriteInt32(int32_t Value) {
  Put<4>(&Value);
}

void TypedValueWriter::FlushBits() {
  if (BitCount_ == 0)
    return;
  Put<1>(&BitByte_);
  BitByte_ = 0;
  BitCount_ = 0;
}

void TypedValueWriter::Flush() {
  const size_t size = Used_;
  const bool written = size == 0 || std::fwrite(Buffer_.get(), 1, size, File_) == size;
  Used_ = 0;
  if (!written)
    ReportConvertWriteError();
}

void WriteConverterInt32(FILE *File, int32_t Value) {
  if (!WriteBinaryInt32(File, Value))
    ReportConvertWriteError();
}

void WriteConverterMarker(FILE *File, double Marker) {
  if (!WriteBinaryValue(File, Marker, FieldDataType_Float))
    ReportConvertWriteError();
}

void WriteConverterString(FILE *File, const std::string &Text) {
  if (!WriteDataString(File, Text.c_str(), true))
    ReportConvertWriteError();
}

void WriteConverterFileHead(FILE *File, const std::string &Title,
                            const std::vector<std::string> &VarNames) {
  if (!WriteMagicAndVersion(File))
    ReportConvertWriteError();
  WriteConverterString(File, Title);
  WriteConverterInt32(File, static_cast<int32_t>(VarNames.size()));
  for (const std::string &name : VarNames)
    WriteConverterString(File, name);
}

void WriteConverterZoneRecord(FILE *File, const std::string &Title, int32_t Packing, int32_t Color,
                              int32_t IMax, int32_t JMax, int32_t KMax) {
  WriteConverterString(File, Title);
  WriteConverterInt32(File, Packing);
  WriteConverterInt32(File, Color);
  WriteConverterInt32(File, IMax);
  WriteConverterInt32(File, JMax);
  WriteConverterInt32(File, KMax);
}

void WriteConverterZoneDataHead(FILE *File, const std::vector<bool> &Shared,
                                const std::vector<FieldDataType_e> &Types) {
  int32_t numShared = static_cast<int32_t>(std::count(Shared.begin(), Shared.end(), true));
  WriteConverterInt32(File, numShared);
  for (size_t v = 0; v < Shared.size(); ++v)
    if (Shared[v])
      WriteConverterInt32(File, static_cast<int32_t>(v + 1));
  for (FieldDataType_e type : Types)
    WriteConverterInt32(File, type);
}
