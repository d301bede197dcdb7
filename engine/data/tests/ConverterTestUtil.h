// Helpers of the converter tests: running a conversion on a text or on
// arguments, the message part of an "Err:" text, and reading the converted
// file back with the binary data file reader.
#pragma once

#include "DataFileKit.h"
#include "MessageRecorder.h"
#include "TestSupport.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/data/BinaryDataFile.h"
#include "engine/data/Converter.h"
#include "engine/data/DataSet.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace convertertest {

struct Outcome {
  bool Ok;
  std::string Error;
};

inline Outcome Convert(const std::vector<std::string> &Args) {
  std::vector<const char *> argv;
  for (const std::string &arg : Args)
    argv.push_back(arg.c_str());
  char *error = nullptr;
  bool ok = ConvertToBinaryDataFile(static_cast<int32_t>(argv.size()), argv.data(), &error);
  UniqueHeapString owned(error);
  return {ok, error ? error : ""};
}

// Writes Text to in.dat and converts it to out.plt with Options in front.
inline Outcome ConvertText(const std::string &Text, std::vector<std::string> Options = {}) {
  testsupport::WriteFile("in.dat", Text);
  Options.push_back("in.dat");
  Options.push_back("out.plt");
  return Convert(Options);
}

// The message of an error text: what follows "Err: " or "Err:  " up to the
// position lines.
inline std::string MessageOf(const std::string &Error) {
  if (Error.rfind("Err:  ", 0) == 0)
    return Error.substr(6, Error.find("\n\nError occurred on line") - 6);
  if (Error.rfind("Err: ", 0) == 0)
    return Error.substr(5);
  return Error;
}

inline bool FileExists(const std::string &Path) {
  FILE *file = std::fopen(Path.c_str(), "rb");
  if (file)
    std::fclose(file);
  return file != nullptr;
}

struct Loaded {
  UniqueDataSet DataSet;
  BinaryHeader_s Annotations;
  std::vector<std::string> Errors;
};

// The file read by the binary data file reader.
inline std::unique_ptr<Loaded> Load(const std::string &Path = "out.plt") {
  auto loaded = std::make_unique<Loaded>();
  MessageRecorder recorder;
  loaded->DataSet.reset(ReadBinaryDataSet(Path.c_str(), &loaded->Annotations));
  loaded->Errors = recorder.Texts();
  return loaded;
}

using datakit::ValuesOf;

inline std::vector<std::string> VarNames(const DataSet_s *DataSet) {
  std::vector<std::string> names;
  for (int32_t v = 0; v < DataSet->NumVars; ++v) {
    UniqueHeapString name(StringListGetString(DataSet->VarNames, v));
    names.push_back(name ? name.get() : "");
  }
  return names;
}

// The 0-based node numbers of an FE zone.
inline std::vector<int32_t> NodeNumbers(const DataSet_s *DataSet, int32_t Zone) {
  NodeMap_pa map = GetZoneNodeMap(DataSet, Zone);
  if (!map)
    return {};
  const int32_t *nodes = GetNodeMapNodesPtr(map);
  return std::vector<int32_t>(nodes, nodes + int64_t(map->NumElements) * map->PtsPerElement);
}

// Each test starts from the factory settings, with its own temporary folder.
class ConverterTestBase : public ::testing::Test {
protected:
  void SetUp() override {
    ResetStyleCore();
    ResetErrorReport();
  }
  void TearDown() override { ResetStyleCore(); }
};

} // namespace convertertest
