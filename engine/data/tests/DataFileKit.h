// Building binary data files and data sets for the data-file tests and the
// load benchmark: file bytes of any version and byte order, typed values of
// a zone, and a load through the engine's header and data passes into a
// current frame of its own. Needs no test framework, so bench/ uses it too.
#pragma once

#include "engine/data/BinaryDataFile.h"
#include "engine/data/BinaryIO.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/data/DataLoadPass.h"
#include "engine/framecore/FrameCore.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace datakit {

using Texts = std::vector<std::string>;
using Values = std::vector<double>;

// Bytes of a file of Version, encoded as that version encodes them; Swapped
// gives the byte order opposite to ours.
struct FileBytes {
  int16_t Version = 75;
  bool Swapped = false;
  std::string Data;

  template <class T>
  FileBytes &Put(T Value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &Value, sizeof(T));
    if (Swapped)
      std::reverse(raw, raw + sizeof(T));
    Data.append(raw, sizeof(T));
    return *this;
  }
  FileBytes &Raw(const std::string &Bytes) {
    Data += Bytes;
    return *this;
  }
  FileBytes &Int32(int32_t V) { return Put(V); }
  FileBytes &Float(float V) { return Put(V); }
  FileBytes &Marker(float M) { return Put(M); }
  // An integer: int32 from 64, float32 before.
  FileBytes &Int(int32_t V) { return Version >= 64 ? Put(V) : Put(static_cast<float>(V)); }
  // A real: float64 from 70, float32 before.
  FileBytes &Real(double V) { return Version >= 70 ? Put(V) : Put(static_cast<float>(V)); }
  // A string: codes ended by 0 from 63; before, exactly MaxLen float codes.
  FileBytes &Str(const std::string &Text, int MaxLen = 64) {
    if (Version >= 63) {
      for (unsigned char c : Text)
        Int(c);
      return Int(0);
    }
    for (int i = 0; i < MaxLen; ++i)
      Float(i < static_cast<int>(Text.size()) ? static_cast<unsigned char>(Text[i]) : 0);
    return *this;
  }
  FileBytes &MagicHead() {
    Raw("#!ZYV" + std::to_string(Version) + " ");
    return Int32(1);
  }
  // Magic, version, byte order, title and variables of a file with magic.
  FileBytes &Head(const Texts &VarNames, const std::string &Title = "T") {
    MagicHead().Str(Title, 256).Int(static_cast<int32_t>(VarNames.size()));
    for (const std::string &name : VarNames)
      Str(name, 64);
    return *this;
  }
  // Format 0 BLOCK, 1 POINT, 2 FEBLOCK, 3 FEPOINT; K is the element type
  // (0 triangle ...) for finite-element zones.
  FileBytes &Zone(const std::string &Name, int32_t Format, int32_t I, int32_t J, int32_t K) {
    return Marker(299).Str(Name, 64).Int(Format).Int(-1).Int(I).Int(J).Int(K);
  }
  FileBytes &Labels(const Texts &Labels) {
    Marker(599).Int(static_cast<int32_t>(Labels.size()));
    for (const std::string &label : Labels)
      Str(label, 49);
    return *this;
  }
  FileBytes &EndOfHeader() { return Marker(357); }
  // The start of a zone data section: marker, shared variables (1-based),
  // value types.
  FileBytes &Section(const std::vector<int32_t> &Shared, const std::vector<int32_t> &Types) {
    Marker(299).Int(static_cast<int32_t>(Shared.size()));
    for (int32_t v : Shared)
      Int(v);
    for (int32_t t : Types)
      Int(t);
    return *this;
  }
  FileBytes &Floats(const Values &V) {
    for (double v : V)
      Put(static_cast<float>(v));
    return *this;
  }
  FileBytes &Doubles(const Values &V) {
    for (double v : V)
      Put(v);
    return *this;
  }
  FileBytes &Int32s(const std::vector<int32_t> &V) {
    for (int32_t v : V)
      Int32(v);
    return *this;
  }
};

// Bytes written as hexadecimal pairs, blanks between them ignored.
inline std::string Hex(const char *Text) {
  std::string bytes;
  for (const char *p = Text; *p;) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    bytes.push_back(static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16)));
    p += 2;
  }
  return bytes;
}

inline ZoneSpec_t Spec(const char *Name, ZoneType_e Type, int32_t IMax, int32_t JMax,
                       int32_t KMax) {
  ZoneSpec_t spec;
  spec.Name = const_cast<char *>(Name);
  spec.Type = Type;
  spec.IMax = IMax;
  spec.JMax = JMax;
  spec.KMax = KMax;
  return spec;
}

// An ordered zone of IMax x JMax x KMax points.
inline ZoneSpec_t Ordered(const char *Name, int32_t IMax, int32_t JMax, int32_t KMax) {
  return Spec(Name, ZoneType_Ordered, IMax, JMax, KMax);
}

// The values of a variable in a zone (none when it has no field data).
inline Values ValuesOf(const DataSet_s *DataSet, int32_t Zone, int32_t Var) {
  Values values;
  const FieldData_s *data = GetFieldDataPtr(DataSet, Zone, Var);
  for (int32_t i = 0; data && i < data->Count; ++i)
    values.push_back(GetFieldDataValue(data, i));
  return values;
}

// A new array of Type holding V, stored for the zone and variable.
inline FieldData_pa AddValues(DataSet_s *DataSet, int32_t Zone, int32_t Var, FieldDataType_e Type,
                              const Values &V) {
  FieldData_pa values = AllocFieldData(static_cast<int32_t>(V.size()), Type, true);
  ZeroFieldData(values);
  for (size_t i = 0; i < V.size(); ++i)
    SetFieldDataValue(values, static_cast<int32_t>(i), V[i]);
  SetFieldDataPtr(DataSet, Zone, Var, values);
  return values;
}

// A current frame without a data set, fresh settings and an empty reader
// registry for as long as the session lives; loads land in Frame.
struct LoadSession {
  LoadSession() {
    ResetStyleCore();
    FreeDataSetReaders();
    ResetFrameAnnotations();
    InstallFrameCoreAccess();
    CurFrame = &Frame;
  }
  ~LoadSession() {
    DeallocDataSet(&Frame.DataSet);
    CurFrame = nullptr;
    FreeDataSetReaders();
    ResetFrameAnnotations();
    ResetStyleCore();
  }
  LoadSession(const LoadSession &) = delete;
  LoadSession &operator=(const LoadSession &) = delete;

  // The header pass and the data pass of the files named in Files with
  // reader ReaderNum, after Choose has made the caller's choices in the
  // load information. FALSE when either pass fails.
  template <class ChooseFn>
  bool Load(const Texts &Files, ReadDataOption_e Option, ChooseFn Choose,
            const int32_t *Skip = nullptr, int32_t ReaderNum = 0) {
    OwnedStringList names(StringListAlloc());
    for (const std::string &file : Files)
      StringListAppendString(names.get(), file.c_str());
    DataSetLoadInfo_t info;
    ZoneSpec_t *zones = nullptr;
    int16_t total = 0;
    if (!ReadDataFileHeaders(ReaderNum, names.get(), &info, &zones, &total))
      return false;
    Choose(info);
    bool ok = LoadDataSetFiles(&info, Skip, zones, nullptr, Option, false, Frame_Empty, false);
    FreeZoneSpecArray(&zones, total, true);
    return ok;
  }

  bool Load(const Texts &Files, ReadDataOption_e Option = ReadDataOption_NewData,
            const int32_t *Skip = nullptr) {
    return Load(
        Files, Option, [](DataSetLoadInfo_t &) {}, Skip);
  }

  Frame_s Frame;
};

} // namespace datakit
