// Typed value arrays (FieldData_pa) and finite-element connectivity
// (NodeMap_pa): plain heap blocks with a small header, read and written one
// value at a time as doubles. Writing narrows with fixed flush and clamp
// rules, so callers can work in doubles while the data set keeps compact
// types. The data set (DataSet.h) owns the blocks stored in it.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"
#include "engine/base/RefRegistry.h"
#include "engine/data/IndexSteps.h"
#include "engine/datawriter/AnnotationRanges.h"
#include "engine/datawriter/ZoneLimits.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// Kinds of zone. Every non-zero kind is a finite-element zone with a node
// map; tetrahedra and bricks are volume zones. FieldDataType_e and ZoneType_e
// are in engine/addonapi/ZynAddOnTypes.h, shared with add-ons.

// One heap block: this header, then the values directly after it (Count
// values of the type's width; bits packed (Count + 7) / 8 bytes, value i in
// bit i % 8 of byte i / 8). The block is at least 16 bytes.
struct FieldData_s {
  int32_t Count;
  int32_t Type; // FieldDataType_e; kept as a plain int so a bad value can be detected
};
using FieldData_pa = FieldData_s *;

// One heap block: this header (16 bytes), then NumElements x PtsPerElement
// 0-based node numbers, element by element. The block is at least 20 bytes.
struct NodeMap_s {
  int32_t NumElements;
  int32_t ElementType; // ZoneType_e of the zone, 1..4
  int16_t PtsPerElement;
  int32_t StorageKind; // always NodeMapStorageKind
};
using NodeMap_pa = NodeMap_s *;

static_assert(sizeof(FieldData_s) == 8, "values follow an 8-byte header");
static_assert(sizeof(NodeMap_s) == 16, "node numbers follow a 16-byte header");

// The only node-map storage the engine creates or copies.
constexpr int32_t NodeMapStorageKind = 2;

// ---- Field data ---------------------------------------------------------------

// Bytes per value of the fixed-width types (Float, Double, LongInt, ShortInt,
// Byte), the same in memory and in binary files; 0 for Bit and the rest.
int32_t FieldValueWidth(int32_t Type);
// Bytes taken by Count values of Type (bits packed eight to a byte).
int64_t FieldValueBytes(int32_t Type, int64_t Count);

// Count values of Type, not initialised. A Type outside 1..6 reports
// "Internal Error - Illegal Field Data Alloc" (always). A block of
// 2147483646 bytes or more, a negative Count, or a failed allocation gives
// NULL, reporting "Cannot allocate enough memory for this operation." when
// ShowErr.
FieldData_pa AllocFieldData(int32_t Count, FieldDataType_e Type, Boolean_t ShowErr);
// Memory for a large array that is filled right after it is allocated,
// with few page faults (huge pages, or mapped in one request); nullptr when
// there is none. Freed with std::free.
void *AllocLargeBlock(int64_t Size);
// The same for a block allocated otherwise (a vector's storage) before it
// is first written: huge pages for the huge pages that lie wholly inside
// it, or the block mapped in one request.
void PrepareLargeBlock(void *Block, int64_t Size);
// Test seam: after Count more allocations of Type, AllocFieldData of that
// type fails as when out of memory. A negative Count turns the failure off.
void FailFieldDataAllocsAfter(FieldDataType_e Type, int32_t Count);

// Frees a field-data or node-map block (or any engine heap block from
// malloc) and sets the handle to NULL; NULL handles are ignored. A freed
// array or node map leaves the registry, so an add-on can no longer pass it.
template <class T>
void DeallocPtr(T **Handle) {
  if (!Handle || !*Handle)
    return;
  UnregisterRef(RefKind_FieldData, *Handle);
  UnregisterRef(RefKind_NodeMap, *Handle);
  std::free(*Handle);
  *Handle = nullptr;
}

// The array's type, FieldDataType_Invalid for NULL.
FieldDataType_e GetFieldDataType(const FieldData_s *FieldData);
// The address of the first value: right after the header (inline, since
// loops over values take it often).
inline void *GetFieldDataValuesPtr(FieldData_pa FieldData) {
  return reinterpret_cast<unsigned char *>(FieldData) + sizeof(FieldData_s);
}
inline const void *GetFieldDataValuesPtr(const FieldData_s *FieldData) {
  return reinterpret_cast<const unsigned char *>(FieldData) + sizeof(FieldData_s);
}

// The value at 0-based Index, widened; a bit gives 0 or 1. Index is not
// range-tested. A bad type reports "Internal Error - Illegal Field Data Get
// Value" and gives 0.
double GetFieldDataValue(const FieldData_s *FieldData, int32_t Index);

// Reads an array's values as GetFieldDataValue does, without its type
// switch per value where the array holds floats or doubles, for loops over
// many values. A missing array reads as 0. Valid while the array is.
class FieldValueReader {
public:
  FieldValueReader() = default;
  explicit FieldValueReader(const FieldData_s *Array) : Data(Array) {
    if (!Array)
      return;
    if (Array->Type == FieldDataType_Float)
      F = static_cast<const float *>(GetFieldDataValuesPtr(Array));
    else if (Array->Type == FieldDataType_Double)
      D = static_cast<const double *>(GetFieldDataValuesPtr(Array));
  }
  double operator()(int64_t Index) const {
    return F ? F[Index] : D ? D[Index] : Data ? GetFieldDataValue(Data, int32_t(Index)) : 0.0;
  }
  const FieldData_s *Array() const { return Data; }
  // The values themselves when the array holds floats, else NULL.
  const float *Floats() const { return F; }

private:
  const FieldData_s *Data = nullptr;
  const float *F = nullptr;
  const double *D = nullptr;
};
// Stores Value narrowed to the array's type (flush to 0, clamp; see
// FieldData.cpp). A bad type reports "Internal Error - Illegal Field Data Set
// Value".
void SetFieldDataValue(FieldData_pa FieldData, int32_t Index, double Value);
// Stores Values[0 .. Count - 1] at First, First + 1, ... as
// SetFieldDataValue stores each, the type switch made once.
void SetFieldDataValues(FieldData_pa FieldData, int32_t First, int32_t Count, const double *Values);
// Value as a double array stores it: magnitudes below 1e-150 become 0,
// values beyond plus or minus 1e150 are clamped. Inline: data operations
// store every computed value through it.
constexpr double DoubleFlushBound = 1e-150;
constexpr double DoubleClampBound = 1e150;
inline double NarrowToDouble(double Value) {
  if (Value > -DoubleFlushBound && Value < DoubleFlushBound)
    return 0.0;
  if (Value > DoubleClampBound)
    return DoubleClampBound;
  if (Value < -DoubleClampBound)
    return -DoubleClampBound;
  return Value;
}
// Sets every value byte to 0.
void ZeroFieldData(FieldData_pa FieldData);
// Values[0 .. Count - 1] of a float or double array that SetFieldDataValue
// would store as 0 (a magnitude below 1e-36, or 1e-150 in double) become 0:
// values a binary file brought in as they lay, kept as every other road
// keeps them.
void FlushTinyFieldValues(FieldData_pa FieldData, int64_t Count);

// The values a variable keeps through every data file. A data file reader
// brings a single-precision value beyond plus or minus 1e36 to 1e36 (and a
// double beyond 1e150 to 1e150), so a single-precision variable takes no
// value beyond SingleFieldValueBound: every road that stores a value it is
// given (SetFieldValue, data alteration, the add-on value setter) refuses
// one with ReportFieldValueOutOfRange, and the data writers refuse to write
// one a binary file brought. A double keeps its clamp to 1e150; the integer
// types keep theirs. A value that is not a number or infinite is taken by
// no type. A single-precision magnitude below SingleFieldValueTiny is
// stored as 0, as the readers read it (SetFieldDataValue). Geometry shape
// values of single precision keep the same bound: it is theirs
// (AnnotationRanges.h).
constexpr double SingleFieldValueBound = SingleGeometryValueBound.Max;
constexpr double SingleFieldValueTiny = SingleGeometryValueBound.Tiny;
// The largest magnitude a variable of Type takes: SingleFieldValueBound for
// FLOAT, infinity for the types whose store clamps.
double FieldValueBoundOf(FieldDataType_e Type);
// Value may be stored into a variable of Type as given (narrowed, clamped
// for double and integer types) and read back from a data file unchanged:
// finite, and for FLOAT within SingleFieldValueBound.
Boolean_t IsStorableFieldValue(double Value, FieldDataType_e Type);
// The index of the first of Values[0 .. Count - 1] a variable of their
// type does not take (-1 when every one is taken; NaN included).
int64_t FirstUnstorableFieldValue(const FieldData_s *Values, int64_t Count);
// "Value Out of Range.  Value must be within the range:  -1E+36 to 1E+36"
// for a single-precision variable (an infinity in another type: -1E+150 to
// 1E+150, the range of every entry); a value that is not a number has
// "Value is not a number". Returned for callers that add to it.
std::string FieldValueRangeMessage(double Value, FieldDataType_e Type);
// Reports FieldValueRangeMessage as an error.
void ReportFieldValueOutOfRange(double Value, FieldDataType_e Type);

// The one check of the values an operation computes and stores into
// variables (zone creation, transformations, interpolation, data
// alteration): each value is noted with the type of the variable it goes
// to before the first one is stored, and when one is not taken
// (IsStorableFieldValue) the whole operation is refused and nothing is
// stored. Noting costs a comparison; only the first value refused is kept.
class StoredValueCheck {
public:
  void Note(double Value, FieldDataType_e Type, int32_t Var = -1) {
    if (!IsStorableFieldValue(Value, Type) && Refused++ == 0) {
      First = Value;
      FirstType = Type;
      FirstVar = Var;
    }
  }
  // Notes Value for the variable whose values Dest holds (none: nothing).
  void Note(double Value, const FieldData_s *Dest, int32_t Var = -1) {
    if (Dest)
      Note(Value, GetFieldDataType(Dest), Var);
  }
  bool Passed() const { return Refused == 0; }
  int64_t Count() const { return Refused; }
  // The variable of the first value refused (-1 when it was not said).
  int32_t Var() const { return FirstVar; }
  // FieldValueRangeMessage of the first value refused, followed by how
  // many were refused, the variable when VarName is given, and the first
  // value: " (3 values of the single-precision variable F beyond it, the
  // first 1.00000002E+37)".
  std::string Message(const char *VarName = nullptr) const;
  // TRUE when every value noted is taken; else reports Message(VarName).
  Boolean_t Verify(const char *VarName = nullptr) const;

private:
  int64_t Refused = 0;
  double First = 0;
  FieldDataType_e FirstType = FieldDataType_Float;
  int32_t FirstVar = -1;
};

// Copies Source[SourceStart], Source[SourceStart + SourceSkip], ... up to
// SourceEnd (-1: the last value) to Dest[DestStart], Dest[DestStart +
// DestSkip], ... . Equal counts and equal types 1..5 copy the bytes; anything
// else converts each value through double.
void CopyFieldDataRange(FieldData_pa Dest, int32_t DestStart, int32_t DestSkip,
                        const FieldData_s *Source, int32_t SourceStart, int32_t SourceEnd,
                        int32_t SourceSkip);
// One value; equal types 1..5 copy the bytes, otherwise through double.
void CopyFieldDataValue(FieldData_pa Dest, int32_t DestIndex, const FieldData_s *Source,
                        int32_t SourceIndex);

// Minimum and maximum of the values at Offset + Range.Start, Offset +
// Range.Start + Range.Skip, ... up to Offset + Range.End. An empty range
// gives 1e150 and -1e150. FALSE (reported) for a bad type.
Boolean_t GetFieldDataMinMax(const FieldData_s *FieldData, int32_t Offset, double *Min, double *Max,
                             IndexRange_t Range);

// Whether two values are the same once stored as Type, so that writes that
// change nothing can be skipped.
Boolean_t FieldValuesMatch(double OldValue, double NewValue, FieldDataType_e Type);

// ---- Node maps ---------------------------------------------------------------

// The nodes per element of a zone type: 3 for triangles, 8 for bricks, 4 for
// the others.
int16_t GetPtsPerElement(int32_t ElementType);

// A map of NumElements elements of ElementType, node numbers not
// initialised. StorageKind other than 2 reports "Internal Error - Illegal
// Node Map Alloc". A block of 2147483646 bytes or more, a negative count, or
// a failed allocation gives NULL, reporting "Cannot allocate enough memory
// for this operation." when ShowErr.
NodeMap_pa AllocNodeMap(int32_t NumElements, int32_t ElementType, int32_t StorageKind,
                        Boolean_t ShowErr);
// The address of the first node number.
int32_t *GetNodeMapNodesPtr(NodeMap_pa NodeMap);
const int32_t *GetNodeMapNodesPtr(const NodeMap_s *NodeMap);
// Copies the node numbers when both maps have the same element count, type
// and storage kind and Source has elements of a non-zero type; otherwise
// does nothing.
void CopyNodeMap(NodeMap_pa Dest, const NodeMap_s *Source);
