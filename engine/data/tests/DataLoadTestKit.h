// Shared by the tests of loading and writing data files: the file builder
// and load session of DataFileKit.h, reading back a data set's names and
// values, and a fixture that gives every test a current frame, fresh
// settings and an empty reader registry, with one-call loads.
#pragma once

#include "DataFileKit.h"
#include "MessageRecorder.h"
#include "TestSupport.h"
#include "engine/data/HeapString.h"
#include "engine/gui/ErrorReport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace loadkit {

using datakit::AddValues;
using datakit::FileBytes;
using datakit::Spec;
using datakit::Texts;
using datakit::Values;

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

inline Values ValuesOf(const DataSet_s *DataSet, int32_t Zone, int32_t Var) {
  Values values;
  const FieldData_s *data = GetFieldDataPtr(DataSet, Zone, Var);
  for (int32_t i = 0; data && i < data->Count; ++i)
    values.push_back(GetFieldDataValue(data, i));
  return values;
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
// an empty reader registry (a load session); messages are recorded.
class LoadFixture : public ::testing::Test {
protected:
  template <class ChooseFn>
  bool Load(const Texts &Files, ReadDataOption_e Option, ChooseFn Choose,
            const int32_t *Skip = nullptr, int32_t ReaderNum = 0) {
    return Session.Load(Files, Option, Choose, Skip, ReaderNum);
  }
  bool Load(const Texts &Files, ReadDataOption_e Option = ReadDataOption_NewData,
            const int32_t *Skip = nullptr) {
    return Session.Load(Files, Option, Skip);
  }

  DataSet_s *Current() const { return Session.Frame.DataSet; }

  datakit::LoadSession Session;
  Frame_s &Frame = Session.Frame;
  MessageRecorder Messages;
};

} // namespace loadkit
