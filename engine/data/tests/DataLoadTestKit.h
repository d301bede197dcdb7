// Shared by the tests of loading and writing data files: the file builder
// and load session of DataFileKit.h, reading back a data set's names and
// values, and a fixture that gives every test a current frame, fresh
// settings and an empty reader registry, with one-call loads.
#pragma once

#include "DataFileKit.h"
#include "MessageRecorder.h"
#include "TestSupport.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/data/AddOnReadBinary.h"
#include "engine/data/BinaryDataFile.h"
#include "engine/data/BinaryIO.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/data/DataLoadPass.h"
#include "engine/framecore/FrameCore.h"
#include "engine/settings/StyleCore.h"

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
using datakit::ValuesOf;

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
    return Loading.Load(Files, Option, Choose, Skip, ReaderNum);
  }
  bool Load(const Texts &Files, ReadDataOption_e Option = ReadDataOption_NewData,
            const int32_t *Skip = nullptr) {
    return Loading.Load(Files, Option, Skip);
  }

  DataSet_s *Current() const { return Loading.Frame.DataSet; }

  datakit::LoadSession Loading;
  Frame_s &Frame = Loading.Frame;
  MessageRecorder Messages;
};

// Everything the reader hands out, freed with the record.
struct AddOnArrays {
  int16_t Version = 0;
  char *Title = nullptr;
  int16_t NumZones = -1;
  int16_t NumVars = -1;
  StringList_pa VarNames = nullptr;
  StringList_pa ZoneNames = nullptr;
  int32_t *I = nullptr, *J = nullptr, *K = nullptr, *Type = nullptr;
  StringList_pa UserRec = nullptr;
  int32_t **NodeMap = nullptr;
  double **Data = nullptr;
  bool Raw = false;

  AddOnArrays() = default;
  AddOnArrays(const AddOnArrays &) = delete;
  AddOnArrays &operator=(const AddOnArrays &) = delete;

  bool Read(const std::string &Path, bool HeaderOnly) {
    return AddOnReadBinaryData(HeaderOnly, Path.c_str(), &Version, &Title, &NumZones, &NumVars,
                               &VarNames, &ZoneNames, &I, &J, &K, &Type, &UserRec, Raw, &NodeMap,
                               &Data);
  }
  Values Of(int Zone, int Var) const {
    int32_t points = Type[Zone] ? I[Zone] : I[Zone] * J[Zone] * K[Zone];
    const double *values = Data[Zone * NumVars + Var];
    return Values(values, values + points);
  }
  ~AddOnArrays() {
    std::free(Title);
    StringListDealloc(&VarNames);
    StringListDealloc(&ZoneNames);
    StringListDealloc(&UserRec);
    for (int32_t *array : {I, J, K, Type})
      std::free(array);
    if (Raw)
      return;
    for (int z = 0; Data && z < NumZones; ++z) {
      for (int v = 0; v < NumVars; ++v)
        std::free(Data[z * NumVars + v]);
      std::free(NodeMap[z]);
    }
    std::free(Data);
    std::free(NodeMap);
  }
};

// The three readers of a binary data file: the whole-file reader, the
// engine's load (header and data pass) and the add-on read into arrays.
enum class Reader { WholeFile, Load, AddOn };
constexpr Reader EveryReader[] = {Reader::WholeFile, Reader::Load, Reader::AddOn};

inline const char *NameOf(Reader R) {
  return R == Reader::WholeFile ? "whole-file reader" : R == Reader::Load ? "load" : "add-on read";
}

// Reads the file at Path with R and frees what was read; TRUE when it was
// read. *Read, when given, receives the values of variable Var in zone Zone.
// The load brings its own current frame, so this is not for tests inside a
// LoadFixture.
inline bool ReadWith(Reader R, const std::string &Path, Values *Read = nullptr, int32_t Zone = 0,
                     int32_t Var = 0) {
  switch (R) {
  case Reader::WholeFile: {
    UniqueDataSet dataSet(ReadBinaryDataSet(Path.c_str(), nullptr));
    if (dataSet && Read)
      *Read = ValuesOf(dataSet.get(), Zone, Var);
    return dataSet != nullptr;
  }
  case Reader::Load: {
    datakit::LoadSession session;
    bool ok = session.Load({Path});
    if (ok && Read)
      *Read = ValuesOf(session.Frame.DataSet, Zone, Var);
    return ok;
  }
  case Reader::AddOn: {
    AddOnArrays arrays;
    bool ok = arrays.Read(Path, false);
    if (ok && Read)
      *Read = arrays.Of(Zone, Var);
    return ok;
  }
  }
  return false;
}

// Every reader refuses every truncation of Whole with a message (the add-on
// read refuses a file too short to hold its version without one, as it does
// every file that is not a binary data file).
inline void ExpectEveryTruncationRefused(const std::string &Whole) {
  for (Reader reader : EveryReader) {
    for (size_t length = 0; length < Whole.size(); ++length) {
      SCOPED_TRACE(std::string(NameOf(reader)) + ", length " + std::to_string(length));
      MessageRecorder boxes;
      EXPECT_FALSE(ReadWith(reader, WriteBytes("cut.plt", Whole.substr(0, length))));
      if (reader != Reader::AddOn || length >= 12) {
        EXPECT_FALSE(boxes.Texts().empty());
      }
    }
  }
}

// Every aligned int32 of Whole after the file's head replaced by numbers
// that make bad counts, sizes, node numbers and markers: every reader either
// reads the file or refuses it with a message, and never touches memory it
// does not own (asan build).
inline void ExpectCorruptedNumbersReadOrRefused(const std::string &Whole) {
  const int32_t bad[] = {-1, 0, 2, INT32_MIN, 0x7FFFFFFF, 0x00010000, 40000, 0x43958000};
  for (Reader reader : EveryReader) {
    int refused = 0;
    for (size_t offset = 12; offset + 4 <= Whole.size(); offset += 4) {
      for (int32_t value : bad) {
        SCOPED_TRACE(std::string(NameOf(reader)) + ", offset " + std::to_string(offset) +
                     ", value " + std::to_string(value));
        std::string data = Whole;
        std::memcpy(data.data() + offset, &value, 4);
        MessageRecorder boxes;
        if (!ReadWith(reader, WriteBytes("bad.plt", data))) {
          ++refused;
          EXPECT_FALSE(boxes.Texts().empty());
        }
      }
    }
    EXPECT_GT(refused, 0) << NameOf(reader);
  }
}

} // namespace loadkit
