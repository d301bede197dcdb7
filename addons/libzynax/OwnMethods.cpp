// Methods that forward to the engine function of their name but take the
// counts of their arrays from the engine (see RawAccess.h).
#include "addons/libzynax/RawAccess.h"

#include <cstring>
#include <vector>

namespace ax {

namespace {

// The current data set's zone and variable counts; FALSE from the engine
// when it has none to give.
bool DataSetCounts(int16_t *NumZones, int16_t *NumVars) {
  return ZynUtilDataSetGetInfo(nullptr, NumZones, NumVars) != 0;
}

void ReturnBool(Call &C, ZynBoolean_t Value) {
  StoreResult<Bool>(C.Result, Value);
}

// Copies Count elements of Block back into the client's array (which held
// at least that many when it was read).
template <typename T>
void CopyBack(com::VARIANT &Arg, uint16_t Type, const std::vector<T> &Block, int32_t Count) {
  com::SAFEARRAY *array = ArrayOf(Arg, Type);
  void *data = nullptr;
  if (!array || Count <= 0 || com::Failed(com::SafeArrayAccessData(array, &data)))
    return;
  std::memcpy(data, Block.data(), size_t(Count) * sizeof(T));
  com::SafeArrayUnaccessData(array);
}

} // namespace

com::HRESULT Own_ZynUtilDataSetAddZone(Call &C) {
  // The last argument, the variables' types, is read once the count is known.
  Arg<Str, const char *> name;
  Arg<I4, int32_t> iMax, jMax, kMax, zoneType;
  if (const com::HRESULT hr = LoadAll(C, name, iMax, jMax, kMax, zoneType); com::Failed(hr))
    return hr;
  int16_t numVars = 0;
  std::vector<int32_t> types;
  if (!DataSetCounts(nullptr, &numVars) || !CopyArray(&C.Args[5], com::VT_I4, numVars, &types)) {
    StoreFailure<Bool>(C.Result);
    return com::S_OK;
  }
  ReturnBool(C, ZynUtilDataSetAddZone(name.Get(), iMax.Get(), jMax.Get(), kMax.Get(),
                                      zoneType.Get(), types.data()));
  return com::S_OK;
}

com::HRESULT Own_ZynUtilDataSetAddVar(Call &C) {
  Arg<Str, const char *> name;
  if (const com::HRESULT hr = LoadAll(C, name); com::Failed(hr))
    return hr;
  int16_t numZones = 0;
  std::vector<int32_t> types;
  if (!DataSetCounts(&numZones, nullptr) || !CopyArray(&C.Args[1], com::VT_I4, numZones, &types)) {
    StoreFailure<Bool>(C.Result);
    return com::S_OK;
  }
  ReturnBool(C, ZynUtilDataSetAddVar(name.Get(), types.data()));
  return com::S_OK;
}

com::HRESULT Own_ZynUtilProbeAtPosition(Call &C) {
  Arg<R8, double> x, y, z;
  Arg<I4Ref<Out>, int32_t *> iCell, jCell, kCell, plane;
  Arg<I2Ref<Out>, int16_t *> curZone;
  Arg<Bool, ZynBoolean_t> startWithLocalCell;
  if (const com::HRESULT hr =
          LoadAll(C, x, y, z, iCell, jCell, kCell, plane, curZone, startWithLocalCell);
      com::Failed(hr))
    return hr;
  Arg<I4, Set_pa> sourceZones;
  Arg<Bool, ZynBoolean_t> searchVolume, locateOnly, snapToNearestPoint;
  if (const com::HRESULT hr =
          LoadFrom(10, C, sourceZones, searchVolume, locateOnly, snapToNearestPoint);
      com::Failed(hr))
    return hr;
  int16_t numVars = 0;
  std::vector<double> values;
  if (!DataSetCounts(nullptr, &numVars) || !CopyArray(&C.Args[9], com::VT_R8, numVars, &values)) {
    StoreFailure<Bool>(C.Result);
    return com::S_OK;
  }
  // The start cell is read only when asked for; the plane never.
  if (startWithLocalCell.Get()) {
    *iCell.Get() = iCell.Count();
    *jCell.Get() = jCell.Count();
    *kCell.Get() = kCell.Count();
    *curZone.Get() = int16_t(curZone.Count());
  }
  const ZynBoolean_t found = ZynUtilProbeAtPosition(
      x.Get(), y.Get(), z.Get(), iCell.Get(), jCell.Get(), kCell.Get(), plane.Get(), curZone.Get(),
      startWithLocalCell.Get(), values.data(), sourceZones.Get(), searchVolume.Get(),
      locateOnly.Get(), snapToNearestPoint.Get());
  // Only a probe that found its place changes the client's variables.
  const bool ok = found != 0;
  iCell.After(ok);
  jCell.After(ok);
  kCell.After(ok);
  plane.After(ok);
  curZone.After(ok);
  if (ok)
    CopyBack(C.Args[9], com::VT_R8, values, numVars);
  ReturnBool(C, found);
  return com::S_OK;
}

namespace {

// The polyline's coordinates, each as many as the engine says the polyline
// holds; the engine is not called when one of them does not fit.
template <size_t N, typename F>
com::HRESULT SetPolyline(Call &C, F Set) {
  Arg<I4, int32_t> gid, polyNum;
  if (const com::HRESULT hr = LoadAll(C, gid, polyNum); com::Failed(hr))
    return hr;
  const int32_t count = ZynUtilGeomMPolyGetPointCount(gid.Get(), polyNum.Get());
  std::vector<double> blocks[N];
  for (size_t i = 0; i < N; ++i)
    if (!CopyArray(&C.Args[2 + i], com::VT_R8, count, &blocks[i]))
      return com::S_OK;
  Set(gid.Get(), polyNum.Get(), blocks);
  return com::S_OK;
}

} // namespace

com::HRESULT Own_ZynUtilGeom2DMPolySetPolyline(Call &C) {
  return SetPolyline<2>(C, [](int32_t Gid, int32_t PolyNum, std::vector<double> *Xy) {
    ZynUtilGeom2DMPolySetPolyline(Gid, PolyNum, Xy[0].data(), Xy[1].data());
  });
}

com::HRESULT Own_ZynUtilGeom3DMPolySetPolyline(Call &C) {
  return SetPolyline<3>(C, [](int32_t Gid, int32_t PolyNum, std::vector<double> *Xyz) {
    ZynUtilGeom3DMPolySetPolyline(Gid, PolyNum, Xyz[0].data(), Xyz[1].data(), Xyz[2].data());
  });
}

} // namespace ax
