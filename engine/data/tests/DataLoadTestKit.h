// Shared by the tests of loading and writing data files: a builder of
// version 75 binary data file bytes, small data sets, a fixture that gives
// every test a current frame, fresh settings and an empty reader registry,
// and one-call loads.
#pragma once

#include "MessageRecorder.h"
#include "TestSupport.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/data/BinaryDataFile.h"
#include "engine/data/BinaryIO.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/data/DataLoadPass.h"
#include "engine/frame/FrameCore.h"
#include "engine/style/StyleCore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace loadkit {

using Texts = std::vector<std::string>;
using Values = std::vector<double>;

// Bytes of a version 75 file, little-endian.
struct FileBytes {
  std::string Data;

  template <class T>
  FileBytes &Put(T Value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &Value, sizeof(T));
    Data.append(raw, sizeof(T));
    return *this;
  }
  FileBytes &Int32(int32_t V) { return Put(V); }
  FileBytes &Marker(float M) { return Put(M); }
  FileBytes &Str(const std::string &Text) {
    for (unsigned char c : Text)
      Int32(c);
    return Int32(0);
  }
  // Magic, version, byte order, title and variables.
  FileBytes &Head(const Texts &VarNames, const std::string &Title = "T") {
    Data += "#!ZYV75 ";
    Int32(1).Str(Title).Int32(static_cast<int32_t>(VarNames.size()));
    for (const std::string &name : VarNames)
      Str(name);
    return *this;
  }
  // Format 0 BLOCK, 1 POINT, 2 FEBLOCK, 3 FEPOINT; K is the element type
  // (0 triangle ...) for finite-element zones.
  FileBytes &Zone(const std::string &Name, int32_t Format, int32_t I, int32_t J, int32_t K) {
    return Marker(299).Str(Name).Int32(Format).Int32(-1).Int32(I).Int32(J).Int32(K);
  }
  FileBytes &Labels(const Texts &Labels) {
    Marker(599).Int32(static_cast<int32_t>(Labels.size()));
    for (const std::string &label : Labels)
      Str(label);
    return *this;
  }
  FileBytes &EndOfHeader() { return Marker(357); }
  // The start of a zone data section: marker, shared variables (1-based),
  // value types.
  FileBytes &Section(const std::vector<int32_t> &Shared, const std::vector<int32_t> &Types) {
    Marker(299).Int32(static_cast<int32_t>(Shared.size()));
    for (int32_t v : Shared)
      Int32(v);
    for (int32_t t : Types)
      Int32(t);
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
};

inline std::string WriteBytes(const std::string &Name, const std::string &Data) {
  return testsupport::WriteFile(testsupport::ScratchPath(Name), Data);
}

// I + 10 J of every point of an I x J x 1 zone, I fastest.
inline Values IndexValues(int32_t IMax, int32_t JMax, double Offset = 0) {
  Values values;
  for (int32_t j = 0; j < JMax; ++j)
    for (int32_t i = 0; i < IMax; ++i)
      values.push_back(Offset + i + 10 * j);
  return values;
}

inline FieldData_pa AddValues(DataSet_s *DataSet, int32_t Zone, int32_t Var, FieldDataType_e Type,
                              const Values &V) {
  FieldData_pa values = AllocFieldData(static_cast<int32_t>(V.size()), Type, true);
  ZeroFieldData(values);
  for (size_t i = 0; i < V.size(); ++i)
    SetFieldDataValue(values, static_cast<int32_t>(i), V[i]);
  SetFieldDataPtr(DataSet, Zone, Var, values);
  return values;
}

inline Values ValuesOf(const DataSet_s *DataSet, int32_t Zone, int32_t Var) {
  Values values;
  const FieldData_s *data = GetFieldDataPtr(DataSet, Zone, Var);
  for (int32_t i = 0; data && i < data->Count; ++i)
    values.push_back(GetFieldDataValue(data, i));
  return values;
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

inline Texts VarNamesOf(const DataSet_s *DataSet) {
  Texts names;
  for (int32_t v = 0; v < DataSet->NumVars; ++v) {
    UniqueHeapString name(GetVarName(DataSet, v));
    names.push_back(name ? name.get() : "<none>");
  }
  return names;
}

inline Texts ZoneNamesOf(const DataSet_s *DataSet) {
  Texts names;
  for (int32_t z = 0; z < DataSet->NumZones; ++z)
    names.push_back(IsZoneEnabled(DataSet, z) ? GetZoneName(DataSet, z) : "<hole>");
  return names;
}

inline StringList_pa ListOf(const Texts &Items) {
  StringList_pa list = StringListAlloc();
  for (const std::string &item : Items)
    StringListAppendString(list, item.c_str());
  return list;
}

// The "qza" files in the temporary directory.
inline Texts TempConvertedFiles() {
  Texts names;
  for (const auto &entry : std::filesystem::directory_iterator(testsupport::ScratchPath("tmp")))
    if (entry.path().filename().string().rfind("qza", 0) == 0)
      names.push_back(entry.path().string());
  return names;
}

// Every test has a current frame without a data set, fresh settings and
// an empty reader registry; messages are recorded.
class LoadFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ResetStyleCore();
    FreeDataSetReaders();
    ResetFrameAnnotations();
    CurFrame = &Frame;
  }
  void TearDown() override {
    DeallocDataSet(&Frame.DataSet);
    CurFrame = nullptr;
    FreeDataSetReaders();
    ResetFrameAnnotations();
    ResetStyleCore();
  }

  // Header pass and data pass of Files with the reader, after Choose has
  // made the caller's choices. FALSE when either pass fails.
  template <class ChooseFn>
  bool Load(const Texts &Files, ReadDataOption_e Option, ChooseFn Choose,
            const int32_t *Skip = nullptr, int32_t ReaderNum = 0) {
    OwnedStringList names(ListOf(Files));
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

  DataSet_s *Current() const { return Frame.DataSet; }

  Frame_s Frame;
  MessageRecorder Messages;
};

} // namespace loadkit
