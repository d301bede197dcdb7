// Members with logic of their own (see RawAccess.h).
#include "addons/libzynax/RawAccess.h"

#include "addons/libzynax/Ids.h"
#include "platform/afx/MessageBox.h"

#include <algorithm>
#include <cstring>

namespace ax {

namespace {

// Element type and width of raw engine values by field-data type: float,
// double, 32-bit and 16-bit integers, bytes and bits (one byte each).
struct RawElement {
  uint16_t Type;
  size_t Width;
};
RawElement RawElementOf(int32_t FieldDataType) {
  switch (FieldDataType) {
  case 2:
    return {com::VT_R8, 8};
  case 3:
    return {com::VT_I4, 4};
  case 4:
    return {com::VT_I2, 2};
  case 5:
  case 6:
    return {com::VT_UI1, 1};
  default:
    return {com::VT_R4, 4};
  }
}

// The live raw block of Id when Count elements of Width fit it; NULL
// otherwise.
void *RawValues(int32_t Id, int32_t Count, size_t Width) {
  const std::optional<RawBlock> block = RawBlockOfId(Id);
  if (!block || Count <= 0 || uint64_t(Count) * Width > block->Bytes)
    return nullptr;
  return block->Address;
}

void ReturnI4(Call &C, int32_t Value) {
  if (!C.Result)
    return;
  com::VariantInit(C.Result);
  C.Result->vt = com::VT_I4;
  C.Result->lVal = Value;
}

} // namespace

com::HRESULT Own_ZynUtilStringCreate(Call &C) {
  Arg<Str, const char *> text;
  if (const com::HRESULT hr = LoadAll(C, text); com::Failed(hr))
    return hr;
  const char *source = text.Get() ? text.Get() : "";
  const size_t length = std::strlen(source);
  char *engineText = length > size_t(INT32_MAX - 20)
                         ? nullptr
                         : ZynUtilStringAlloc(int32_t(length + 20), "ActiveX string allocation");
  if (engineText)
    std::memcpy(engineText, source, length + 1);
  ReturnI4(C, engineText ? IdOfText(engineText) : 0);
  return com::S_OK;
}

com::HRESULT Own_ZynUtilStringGetFromID(Call &C) {
  Arg<I4, int32_t> id;
  if (const com::HRESULT hr = LoadAll(C, id); com::Failed(hr))
    return hr;
  if (C.Result) {
    com::VariantInit(C.Result);
    C.Result->vt = com::VT_BSTR;
    if (const char *text = TextOfId(id.Get()))
      C.Result->bstrVal = com::BstrFromCp1252(text);
  }
  return com::S_OK;
}

com::HRESULT Own_ZynUtilArrayGetFromID(Call &C) {
  Arg<I4, int32_t> id, count, type;
  if (const com::HRESULT hr = LoadAll(C, id, count, type); com::Failed(hr))
    return hr;
  const RawElement element = RawElementOf(type.Get());
  const void *values = RawValues(id.Get(), count.Get(), element.Width);
  // A refused id or count gives an empty array of the type.
  const uint32_t n = values ? uint32_t(count.Get()) : 0;
  com::SAFEARRAY *array = com::SafeArrayCreateVector(element.Type, 0, n);
  if (array && n > 0) {
    void *data = nullptr;
    com::SafeArrayAccessData(array, &data);
    std::memcpy(data, values, n * element.Width);
    com::SafeArrayUnaccessData(array);
  }
  if (C.Result) {
    com::VariantInit(C.Result);
    if (array) {
      C.Result->vt = uint16_t(com::VT_ARRAY | element.Type);
      C.Result->parray = array;
    }
  } else {
    com::SafeArrayDestroy(array);
  }
  return com::S_OK;
}

namespace {

// The client's array in a variant passed by reference (the variant holds
// the array itself), or in an array passed by reference.
com::SAFEARRAY *ClientArray(com::VARIANT &V) {
  if (V.vt == (com::VT_VARIANT | com::VT_BYREF) && V.pvarVal && (V.pvarVal->vt & com::VT_ARRAY) &&
      !(V.pvarVal->vt & com::VT_BYREF))
    return V.pvarVal->parray;
  if ((V.vt & com::VT_ARRAY) && (V.vt & com::VT_BYREF) && V.pparray)
    return *V.pparray;
  return nullptr;
}

} // namespace

com::HRESULT Own_ZynUtilArrayAssignToID(Call &C) {
  Arg<I4, int32_t> id, count, type;
  if (const com::HRESULT hr = LoadFrom(1, C, id, count, type); com::Failed(hr))
    return hr;
  // The first argument is loaded by hand: any array type is taken, its
  // bytes are copied unconverted.
  com::SAFEARRAY *array = ClientArray(C.Args[0]);
  if (!array) {
    if (C.ArgError)
      *C.ArgError = 0;
    return com::DISP_E_TYPEMISMATCH;
  }
  const size_t width = RawElementOf(type.Get()).Width;
  void *values = RawValues(id.Get(), count.Get(), width);
  const uint64_t bytes = uint64_t(count.Get()) * width;
  if (!values || bytes > com::SafeArrayElementCount(array) * array->cbElements)
    return com::S_OK; // nothing written
  void *data = nullptr;
  if (com::Failed(com::SafeArrayAccessData(array, &data)))
    return com::S_OK;
  std::memcpy(values, data, size_t(bytes));
  com::SafeArrayUnaccessData(array);
  return com::S_OK;
}

com::HRESULT Own_ZynUtilZynDat(Call &C) {
  Arg<I4Ref<In>, int32_t *> n, isDouble;
  com::VARIANT &data = C.Args[1];
  uint32_t position = 0;
  com::HRESULT hr = n.Load(C.Args[0]);
  if (!com::Failed(hr)) {
    position = 2;
    hr = isDouble.Load(C.Args[2]);
  }
  if (com::Failed(hr)) {
    if (C.ArgError)
      *C.ArgError = position;
    return hr;
  }
  // Doubles or 4-byte floats, as IsDouble says; otherwise the writer's
  // failure value and no call.
  int32_t result = -1;
  if (*isDouble.Get()) {
    std::vector<double> block;
    if (CopyArray(&data, com::VT_R8, *n.Get(), &block))
      result = ZynUtilZynDat(n.Get(), block.data(), isDouble.Get());
  } else {
    std::vector<float> block;
    if (CopyArray(&data, com::VT_R4, *n.Get(), &block))
      result = ZynUtilZynDat(n.Get(), block.data(), isDouble.Get());
  }
  ReturnI4(C, result);
  return com::S_OK;
}

com::HRESULT Own_ZynUtilZynNod(Call &C) {
  int32_t result = -1;
  if (com::SAFEARRAY *array = ArrayOf(C.Args[0], com::VT_I4)) {
    std::vector<int32_t> block;
    const uint64_t count = com::SafeArrayElementCount(array);
    if (count <= uint64_t(INT32_MAX) && CopyArray(&C.Args[0], com::VT_I4, int64_t(count), &block))
      result = ZynUtilZynNod(block.data());
  }
  ReturnI4(C, result);
  return com::S_OK;
}

com::HRESULT Own_ZynUtilMacroRecordRawCommand(Call &C) {
  Arg<Str, const char *> command;
  if (const com::HRESULT hr = LoadAll(C, command); com::Failed(hr))
    return hr;
  const ZynBoolean_t isOk = ZynUtilMacroRecordRawCommand(command.Get());
  afx::AfxMessageBox("Command returned", afx::MB_OK, ax::ApplicationName);
  StoreResult<Bool>(C.Result, isOk);
  return com::S_OK;
}

namespace {

// The style setter without its leading dialog text field: no field takes
// part in a change made through the object.
int32_t StyleSetLowLevelWithoutField(double DValue, ArbParam_t IValue, ArbParam_t ObjectSet,
                                     int32_t AssignModifier, const char *P1, const char *P2,
                                     const char *P3, const char *P4, const char *P5, const char *P6,
                                     ZynBoolean_t OkToRecord) {
  return ZynUtilStyleSetLowLevel(0, DValue, IValue, ObjectSet, AssignModifier, P1, P2, P3, P4, P5,
                                 P6, OkToRecord);
}

} // namespace

com::HRESULT Own_ZynUtilStyleSetLowLevel(Call &C) {
  return PlainMethod<&StyleSetLowLevelWithoutField, I4, R8, I4, I4, I4, Str, Str, Str, Str, Str,
                     Str, Bool>::Invoke(C);
}

// ---- Raw engine values by zone ---------------------------------------------------

namespace {

// Member is in the engine set handed out by Enabled (zones or variables of
// the current data set); asked without tripping the engine's own checks.
bool IsEnabled(ZynBoolean_t (*Enabled)(Set_pa *), int32_t Member) {
  if (Member < 1 || Member > 32700 || !ZynUtilDataSetIsAvailable())
    return false;
  Set_pa set = nullptr;
  if (!Enabled(&set) || !set)
    return false;
  const bool found = ZynUtilSetIsMember(set, Member) != 0;
  ZynUtilSetDealloc(&set);
  return found;
}

struct ZoneShape {
  int32_t IMax = 0, JMax = 0, KMax = 0;
};
ZoneShape ShapeOf(int32_t Zone) {
  ZoneShape shape;
  ZynUtilZoneGetInfo(Zone, &shape.IMax, &shape.JMax, &shape.KMax, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  return shape;
}

// Points of an ordered zone are I x J x K; a finite-element zone gives its
// point count as IMax and its element count as JMax.
uint64_t PointCount(int32_t Zone) {
  const ZoneShape shape = ShapeOf(Zone);
  if (ZynUtilZoneIsFiniteElement(Zone))
    return uint64_t(std::max(shape.IMax, 0));
  return uint64_t(std::max(shape.IMax, 0)) * uint64_t(std::max(shape.JMax, 0)) *
         uint64_t(std::max(shape.KMax, 0));
}

// The values of Zone's variable where they are now, sized by the zone's
// points (bit data a bit each); nothing when the zone or variable is gone.
std::optional<RawBlock> LocateValues(int32_t Zone, int32_t Var) {
  if (!IsEnabled(&ZynUtilZoneGetEnabled, Zone) || !IsEnabled(&ZynUtilVarGetEnabled, Var))
    return std::nullopt;
  void *address = nullptr;
  int32_t type = 0;
  ZynUtilDataValueGetRawPtr(Zone, Var, &address, &type);
  const uint64_t points = PointCount(Zone);
  const uint64_t bytes = type == 6 ? (points + 7) / 8 : points * RawElementOf(type).Width;
  return RawBlock{address, size_t(bytes)};
}

int32_t NodesPerElement(int32_t ZoneType) {
  switch (ZoneType) {
  case 1:
    return 3;
  case 2:
  case 3:
    return 4;
  case 4:
    return 8;
  default:
    return 0;
  }
}

// The node map of Zone where it is now: elements x nodes per element.
std::optional<RawBlock> LocateNodes(int32_t Zone) {
  if (!IsEnabled(&ZynUtilZoneGetEnabled, Zone) || !ZynUtilZoneIsFiniteElement(Zone))
    return std::nullopt;
  int32_t *address = nullptr;
  ZynUtilDataNodeGetRawPtr(Zone, &address);
  const uint64_t elements = uint64_t(std::max(ShapeOf(Zone).JMax, 0));
  const uint64_t nodes = elements * uint64_t(NodesPerElement(ZynUtilZoneGetType(Zone)));
  return RawBlock{address, size_t(nodes * sizeof(int32_t))};
}

// The id of a block found now, kept with the way to find it again.
int32_t IdOfLocated(const std::function<std::optional<RawBlock>()> &Locate) {
  const std::optional<RawBlock> block = Locate();
  return block && block->Address ? IdOfRawBlock(*block, Locate) : 0;
}

} // namespace

com::HRESULT Own_ZynUtilDataValueGetRawPtr(Call &C) {
  Arg<I2, int32_t> zone, var;
  Arg<I4Ref<OutAlways>, int32_t *> id, type;
  if (const com::HRESULT hr = LoadAll(C, zone, var, id, type); com::Failed(hr))
    return hr;
  // The engine checks the zone and variable (and ends on a bad one).
  void *address = nullptr;
  ZynUtilDataValueGetRawPtr(zone.Get(), var.Get(), &address, type.Get());
  const int32_t z = zone.Get(), v = var.Get();
  *id.Get() = IdOfLocated([z, v] { return LocateValues(z, v); });
  id.After(true);
  type.After(true);
  return com::S_OK;
}

com::HRESULT Own_ZynUtilDataNodeGetRawPtr(Call &C) {
  Arg<I2, int32_t> zone;
  Arg<I4Ref<OutAlways>, int32_t *> id;
  if (const com::HRESULT hr = LoadAll(C, zone, id); com::Failed(hr))
    return hr;
  int32_t *address = nullptr;
  ZynUtilDataNodeGetRawPtr(zone.Get(), &address);
  const int32_t z = zone.Get();
  *id.Get() = IdOfLocated([z] { return LocateNodes(z); });
  id.After(true);
  return com::S_OK;
}

} // namespace ax
