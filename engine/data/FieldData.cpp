// Typed value arrays: allocation, the widening read and the narrowing write
// of one value, range copies and the minimum/maximum scan. Node maps are in
// NodeMap.cpp.
#include "engine/data/FieldData.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/InputSpec.h"
#include "engine/data/ValueLimits.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/mman.h>

namespace {

constexpr const char *FieldMemoryMessage = "Cannot allocate enough memory for this operation.";

// Blocks of this many bytes or more are never allocated.
constexpr int64_t MaxBlockSize = 2147483646;
constexpr int64_t MinFieldDataBlockSize = 16;

// The flush and clamp bounds of the stored types. A float flushes to 0
// below 1e-36, as the data file readers read such a value (so that what is
// stored is what a data file gives back); its clamp bound is this decimal
// constant, slightly inside the exact single-precision limit.
constexpr double FloatFlushBound = SingleFieldValueTiny;
constexpr double FloatClampBound = 3.40282347e+38;
constexpr double LongIntClampBound = 2147483646;
constexpr double ShortIntClampBound = 32766;
constexpr double ByteClampBound = 255;

Boolean_t IsStorageType(int32_t Type) {
  return Type >= FieldDataType_Float && Type <= FieldDataType_Bit;
}

unsigned char *ValueBytesAt(FieldData_pa FieldData) {
  return static_cast<unsigned char *>(GetFieldDataValuesPtr(FieldData));
}
const unsigned char *ValueBytesAt(const FieldData_s *FieldData) {
  return static_cast<const unsigned char *>(GetFieldDataValuesPtr(FieldData));
}

template <class T>
T ReadAs(const FieldData_s *FieldData, int32_t Index) {
  T value;
  std::memcpy(&value, ValueBytesAt(FieldData) + int64_t(Index) * sizeof(T), sizeof(T));
  return value;
}

template <class T>
void WriteAs(FieldData_pa FieldData, int32_t Index, T Value) {
  std::memcpy(ValueBytesAt(FieldData) + int64_t(Index) * sizeof(T), &Value, sizeof(T));
}

// The integer stored for Value in an integer type clamped to +-Bound:
// magnitudes below 1 flush to 0, the rest truncate toward zero. A value that
// is not a number is stored as 0 (converting it would be undefined).
int32_t NarrowToInteger(double Value, double Bound) {
  if (std::isnan(Value) || (Value > -1 && Value < 1))
    return 0;
  if (Value > Bound)
    return static_cast<int32_t>(Bound);
  if (Value < -Bound)
    return static_cast<int32_t>(-Bound);
  return static_cast<int32_t>(std::trunc(Value));
}

float NarrowToFloat(double Value) {
  if (Value > -FloatFlushBound && Value < FloatFlushBound)
    return 0.0f;
  if (Value > FloatClampBound)
    return FLT_MAX;
  if (Value < -FloatClampBound)
    return -FLT_MAX;
  // Values between FLT_MAX and the clamp bound round to FLT_MAX anyway; the
  // clamp keeps the conversion defined.
  return static_cast<float>(std::clamp(Value, double(-FLT_MAX), double(FLT_MAX)));
}

uint8_t NarrowToByte(double Value) {
  if (std::isnan(Value) || Value < 1)
    return 0;
  if (Value > ByteClampBound)
    return 255;
  return static_cast<uint8_t>(Value);
}

void SetBit(FieldData_pa FieldData, int32_t Index, Boolean_t On) {
  unsigned char &byte = ValueBytesAt(FieldData)[Index / 8];
  const unsigned char mask = static_cast<unsigned char>(1u << (Index % 8));
  byte = static_cast<unsigned char>(On ? (byte | mask) : (byte & ~mask));
}

Boolean_t GetBit(const FieldData_s *FieldData, int32_t Index) {
  return (ValueBytesAt(FieldData)[Index / 8] >> (Index % 8)) & 1u;
}

// Truncation to a 64-bit integer as the comparison of stored integers sees
// it: values outside [-2^63, 2^63), and values that are not numbers, become
// -2^63.
int64_t TruncateTo64(double Value) {
  constexpr double Limit = 9223372036854775808.0; // 2^63
  if (!(Value >= -Limit && Value < Limit))
    return INT64_MIN;
  return static_cast<int64_t>(Value);
}

Boolean_t TextsMatch(const char *Format, int Digits, double A, double B) {
  char textA[64];
  char textB[64];
  std::snprintf(textA, sizeof textA, Format, Digits, A);
  std::snprintf(textB, sizeof textB, Format, Digits, B);
  return std::strcmp(textA, textB) == 0;
}

} // namespace

int32_t FieldValueWidth(int32_t Type) {
  switch (Type) {
  case FieldDataType_Float:
    return 4;
  case FieldDataType_Double:
    return 8;
  case FieldDataType_LongInt:
    return 4;
  case FieldDataType_ShortInt:
    return 2;
  case FieldDataType_Byte:
    return 1;
  default:
    return 0;
  }
}

int64_t FieldValueBytes(int32_t Type, int64_t Count) {
  if (Type == FieldDataType_Bit)
    return (Count + 7) / 8;
  return Count * FieldValueWidth(Type);
}

namespace {

// The test seam's type and the allocations of it still allowed (-1: all).
FieldDataType_e FailingAllocType = FieldDataType_Invalid;
int32_t AllocsBeforeFailure = -1;

Boolean_t SeamRefuses(FieldDataType_e Type) {
  if (Type != FailingAllocType || AllocsBeforeFailure < 0)
    return false;
  if (AllocsBeforeFailure == 0)
    return true;
  --AllocsBeforeFailure;
  return false;
}

} // namespace

// Fresh memory costs a page fault at the first write of every 4 KB page,
// which dominates the time of filling a large new array. Blocks of a huge
// page or more start on a huge-page boundary and ask for huge pages (a few
// faults for the whole block; the last huge page may be only partly used);
// blocks from PopulateBlockSize up are mapped in one request instead. An
// array is always filled right after it is allocated, so nothing is mapped
// that would stay unused; where the system knows neither request the block
// is plain memory.
namespace {
constexpr int64_t HugePageSize = int64_t(2) << 20;
constexpr int64_t PopulateBlockSize = int64_t(128) << 10;
constexpr uintptr_t SmallPageSize = 4096;
} // namespace

void *AllocLargeBlock(int64_t Size) {
  if (Size >= HugePageSize) {
    const int64_t rounded = (Size + HugePageSize - 1) / HugePageSize * HugePageSize;
    void *block = std::aligned_alloc(size_t(HugePageSize), size_t(rounded));
    if (block)
      madvise(block, size_t(rounded), MADV_HUGEPAGE);
    return block;
  }
  void *block = std::malloc(size_t(Size));
  if (block)
    PrepareLargeBlock(block, Size);
  return block;
}

void PrepareLargeBlock(void *Block, int64_t Size) {
  const uintptr_t start = reinterpret_cast<uintptr_t>(Block), end = start + uintptr_t(Size);
  if (Size >= HugePageSize) {
    const uintptr_t huge = uintptr_t(HugePageSize);
    const uintptr_t from = (start + huge - 1) & ~(huge - 1), to = end & ~(huge - 1);
    if (to > from)
      madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
    return;
  }
  if (Size >= PopulateBlockSize) {
    const uintptr_t from = (start + SmallPageSize - 1) & ~(SmallPageSize - 1);
    const uintptr_t to = end & ~(SmallPageSize - 1);
    if (to > from)
      madvise(reinterpret_cast<void *>(from), to - from, MADV_POPULATE_WRITE);
  }
}

void FailFieldDataAllocsAfter(FieldDataType_e Type, int32_t Count) {
  FailingAllocType = Type;
  AllocsBeforeFailure = Count;
}

FieldData_pa AllocFieldData(int32_t Count, FieldDataType_e Type, Boolean_t ShowErr) {
  if (!IsStorageType(Type)) {
    ReportError("Internal Error - Illegal Field Data Alloc");
    return nullptr;
  }
  const int64_t blockSize = std::max<int64_t>(
      int64_t(sizeof(FieldData_s)) + FieldValueBytes(Type, Count), MinFieldDataBlockSize);
  void *block = nullptr;
  if (Count >= 0 && blockSize < MaxBlockSize && !SeamRefuses(Type))
    block = AllocLargeBlock(blockSize);
  if (!block) {
    if (ShowErr)
      ReportError(FieldMemoryMessage);
    return nullptr;
  }
  auto *fieldData = static_cast<FieldData_pa>(block);
  fieldData->Count = Count;
  fieldData->Type = Type;
  RegisterRef(RefKind_FieldData, fieldData); // add-ons hand arrays back by address
  return fieldData;
}

FieldDataType_e GetFieldDataType(const FieldData_s *FieldData) {
  if (!FieldData)
    return FieldDataType_Invalid;
  return static_cast<FieldDataType_e>(FieldData->Type);
}

double GetFieldDataValue(const FieldData_s *FieldData, int32_t Index) {
  switch (FieldData->Type) {
  case FieldDataType_Float:
    return ReadAs<float>(FieldData, Index);
  case FieldDataType_Double:
    return ReadAs<double>(FieldData, Index);
  case FieldDataType_LongInt:
    return ReadAs<int32_t>(FieldData, Index);
  case FieldDataType_ShortInt:
    return ReadAs<int16_t>(FieldData, Index);
  case FieldDataType_Byte:
    return ReadAs<uint8_t>(FieldData, Index);
  case FieldDataType_Bit:
    return GetBit(FieldData, Index) ? 1.0 : 0.0;
  default:
    ReportError("Internal Error - Illegal Field Data Get Value");
    return 0.0;
  }
}

void SetFieldDataValue(FieldData_pa FieldData, int32_t Index, double Value) {
  switch (FieldData->Type) {
  case FieldDataType_Float:
    WriteAs<float>(FieldData, Index, NarrowToFloat(Value));
    break;
  case FieldDataType_Double:
    WriteAs<double>(FieldData, Index, NarrowToDouble(Value));
    break;
  case FieldDataType_LongInt:
    WriteAs<int32_t>(FieldData, Index, NarrowToInteger(Value, LongIntClampBound));
    break;
  case FieldDataType_ShortInt:
    WriteAs<int16_t>(FieldData, Index,
                     static_cast<int16_t>(NarrowToInteger(Value, ShortIntClampBound)));
    break;
  case FieldDataType_Byte:
    WriteAs<uint8_t>(FieldData, Index, NarrowToByte(Value));
    break;
  case FieldDataType_Bit:
    SetBit(FieldData, Index, Value >= 1);
    break;
  default:
    ReportError("Internal Error - Illegal Field Data Set Value");
    break;
  }
}

void SetFieldDataValues(FieldData_pa FieldData, int32_t First, int32_t Count,
                        const double *Values) {
  switch (FieldData->Type) {
  case FieldDataType_Float:
    for (int32_t n = 0; n < Count; ++n)
      WriteAs<float>(FieldData, First + n, NarrowToFloat(Values[n]));
    break;
  case FieldDataType_Double:
    for (int32_t n = 0; n < Count; ++n)
      WriteAs<double>(FieldData, First + n, NarrowToDouble(Values[n]));
    break;
  default:
    for (int32_t n = 0; n < Count; ++n)
      SetFieldDataValue(FieldData, First + n, Values[n]);
    break;
  }
}

void FlushTinyFieldValues(FieldData_pa FieldData, int64_t Count) {
  if (!FieldData)
    return;
  if (FieldData->Type == FieldDataType_Float) {
    float *values = reinterpret_cast<float *>(ValueBytesAt(FieldData));
    for (int64_t n = 0; n < Count; ++n)
      if (values[n] > -FloatFlushBound && values[n] < FloatFlushBound)
        values[n] = 0.0f;
  } else if (FieldData->Type == FieldDataType_Double) {
    double *values = reinterpret_cast<double *>(ValueBytesAt(FieldData));
    for (int64_t n = 0; n < Count; ++n)
      if (values[n] > -DoubleFlushBound && values[n] < DoubleFlushBound)
        values[n] = 0.0;
  }
}

void ZeroFieldData(FieldData_pa FieldData) {
  if (!IsStorageType(FieldData->Type)) {
    ReportError("Internal Error - Illegal Field Data Set Value");
    return;
  }
  std::memset(ValueBytesAt(FieldData), 0,
              size_t(FieldValueBytes(FieldData->Type, FieldData->Count)));
}

void CopyFieldDataRange(FieldData_pa Dest, int32_t DestStart, int32_t DestSkip,
                        const FieldData_s *Source, int32_t SourceStart, int32_t SourceEnd,
                        int32_t SourceSkip) {
  if (SourceEnd == -1)
    SourceEnd = Source->Count - 1;
  // A skip below 1 would never reach SourceEnd.
  SourceSkip = std::max(SourceSkip, 1);
  const Boolean_t sameShape = Dest->Count == Source->Count && Dest->Type == Source->Type;
  if (sameShape && !IsStorageType(Source->Type)) {
    ReportError("Internal Error - Illegal Field Data Copy");
    return;
  }
  const int32_t width = FieldValueWidth(Source->Type);
  const Boolean_t copyBytes = sameShape && width > 0;
  // Computed doubles stored into a float array, value after value: the
  // common end of a data operation, done without the per-value dispatch.
  if (Dest->Type == FieldDataType_Float && Source->Type == FieldDataType_Double &&
      SourceSkip == 1 && DestSkip == 1 && SourceStart >= 0 && DestStart >= 0 &&
      SourceEnd < Source->Count && DestStart + (int64_t(SourceEnd) - SourceStart) < Dest->Count) {
    const double *from = static_cast<const double *>(GetFieldDataValuesPtr(Source)) + SourceStart;
    float *to = static_cast<float *>(GetFieldDataValuesPtr(Dest)) + DestStart;
    for (int64_t n = 0; n <= int64_t(SourceEnd) - SourceStart; ++n)
      to[n] = NarrowToFloat(from[n]);
    return;
  }
  int64_t dest = DestStart;
  for (int64_t source = SourceStart; source <= SourceEnd; source += SourceSkip, dest += DestSkip) {
    if (copyBytes)
      std::memcpy(ValueBytesAt(Dest) + dest * width, ValueBytesAt(Source) + source * width,
                  size_t(width));
    else
      SetFieldDataValue(Dest, int32_t(dest), GetFieldDataValue(Source, int32_t(source)));
  }
}

void CopyFieldDataValue(FieldData_pa Dest, int32_t DestIndex, const FieldData_s *Source,
                        int32_t SourceIndex) {
  if (Dest->Type == Source->Type && !IsStorageType(Source->Type)) {
    ReportError("Internal Error - Illegal Field Data Value Copy");
    return;
  }
  const int32_t width = FieldValueWidth(Source->Type);
  if (Dest->Type == Source->Type && width > 0) {
    std::memcpy(ValueBytesAt(Dest) + int64_t(DestIndex) * width,
                ValueBytesAt(Source) + int64_t(SourceIndex) * width, size_t(width));
    return;
  }
  SetFieldDataValue(Dest, DestIndex, GetFieldDataValue(Source, SourceIndex));
}

Boolean_t GetFieldDataMinMax(const FieldData_s *FieldData, int32_t Offset, double *Min, double *Max,
                             IndexRange_t Range) {
  if (!IsStorageType(FieldData->Type)) {
    ReportError("Internal Error - Illegal Field Data Calc Min/Max");
    return false;
  }
  double minValue = DoubleClampBound;
  double maxValue = -DoubleClampBound;
  if (FieldData->Type == FieldDataType_Bit) {
    Boolean_t seen[2] = {false, false};
    for (int32_t i : IndexSteps(Range)) {
      if (seen[0] && seen[1])
        break;
      seen[GetBit(FieldData, int32_t(int64_t(Offset) + i))] = true;
    }
    if (seen[0] || seen[1]) {
      minValue = seen[0] ? 0.0 : 1.0;
      maxValue = seen[1] ? 1.0 : 0.0;
    }
  } else {
    // The values read as GetFieldDataValue reads them, the type switch
    // made once.
    auto scan = [&](auto Read) {
      Boolean_t first = true;
      if (Range.Skip <= 1) {
        // Every index from Start to End: a plain loop from the first value.
        if (Range.Start > Range.End)
          return;
        minValue = maxValue = Read(int32_t(Offset + Range.Start));
        for (int64_t i = int64_t(Range.Start) + 1; i <= Range.End; ++i) {
          const double value = Read(int32_t(Offset + i));
          if (value < minValue)
            minValue = value;
          if (value > maxValue)
            maxValue = value;
        }
        return;
      }
      for (int32_t i : IndexSteps(Range)) {
        const double value = Read(int32_t(int64_t(Offset) + i));
        if (first || value < minValue)
          minValue = value;
        if (first || value > maxValue)
          maxValue = value;
        first = false;
      }
    };
    switch (FieldData->Type) {
    case FieldDataType_Float:
      scan([&](int32_t I) { return double(ReadAs<float>(FieldData, I)); });
      break;
    case FieldDataType_Double:
      scan([&](int32_t I) { return ReadAs<double>(FieldData, I); });
      break;
    default:
      scan([&](int32_t I) { return GetFieldDataValue(FieldData, I); });
      break;
    }
  }
  *Min = minValue;
  *Max = maxValue;
  return true;
}

Boolean_t FieldValuesMatch(double OldValue, double NewValue, FieldDataType_e Type) {
  switch (Type) {
  case FieldDataType_Float:
    return TextsMatch("%.*g", 7, OldValue, NewValue);
  case FieldDataType_Double:
    return TextsMatch("%.*lG", 16, OldValue, NewValue);
  case FieldDataType_LongInt:
    return int32_t(TruncateTo64(OldValue)) == int32_t(TruncateTo64(NewValue));
  case FieldDataType_ShortInt:
    return int16_t(TruncateTo64(OldValue)) == int16_t(TruncateTo64(NewValue));
  case FieldDataType_Byte:
  case FieldDataType_Bit:
    return uint8_t(TruncateTo64(OldValue)) == uint8_t(TruncateTo64(NewValue));
  default:
    return false;
  }
}

double FieldValueBoundOf(FieldDataType_e Type) {
  return Type == FieldDataType_Float ? SingleFieldValueBound : HUGE_VAL;
}

Boolean_t IsStorableFieldValue(double Value, FieldDataType_e Type) {
  const double bound = FieldValueBoundOf(Type);
  return std::isfinite(Value) && Value >= -bound && Value <= bound;
}

int64_t FirstUnstorableFieldValue(const FieldData_s *Values, int64_t Count) {
  if (!Values)
    return -1;
  const FieldDataType_e type = GetFieldDataType(Values);
  if (type == FieldDataType_Float) {
    const float *f = static_cast<const float *>(GetFieldDataValuesPtr(Values));
    for (int64_t n = 0; n < Count; ++n)
      if (!IsStorableFieldValue(f[n], type))
        return n;
  } else if (type == FieldDataType_Double) {
    const double *d = static_cast<const double *>(GetFieldDataValuesPtr(Values));
    for (int64_t n = 0; n < Count; ++n)
      if (!IsStorableFieldValue(d[n], type))
        return n;
  }
  return -1;
}

std::string FieldValueRangeMessage(double Value, FieldDataType_e Type) {
  if (std::isnan(Value))
    return "Value is not a number";
  // An infinity in a type that clamps: the range every entry keeps to.
  const double bound = Type == FieldDataType_Float ? SingleFieldValueBound : ValueHuge;
  return FormatRangeError(InputSpec{InputKind_Double, -bound, bound, 1.0, nullptr});
}

void ReportFieldValueOutOfRange(double Value, FieldDataType_e Type) {
  ReportError(FieldValueRangeMessage(Value, Type).c_str());
}

std::string StoredValueCheck::Message(const char *VarName) const {
  std::string text = FieldValueRangeMessage(First, FirstType);
  if (Refused == 0)
    return text;
  const bool single = FirstType == FieldDataType_Float && !std::isnan(First);
  std::string variable;
  if (VarName)
    variable =
        std::string(single ? " of the single-precision variable " : " of the variable ") + VarName;
  else if (single)
    variable = " of a single-precision variable";
  char number[64];
  std::snprintf(number, sizeof number, "%.9G", First);
  text += " (" + std::to_string(Refused) + (Refused == 1 ? " value" : " values") + variable +
          (single ? " beyond it" : "") + ", the first " + number + ")";
  return text;
}

Boolean_t StoredValueCheck::Verify(const char *VarName) const {
  if (Passed())
    return true;
  ReportError(Message(VarName).c_str());
  return false;
}
