// The engine's data-file reader, outside its own test fixture: the analysis
// tests read the data files they wrote back through it.
#pragma once

#include "engine/data/tests/DataLoadTestKit.h"

#include <string>

namespace analysistest {

class EngineReader : public loadkit::LoadFixture {
public:
  EngineReader() { SetUp(); }
  ~EngineReader() override { TearDown(); }
  void TestBody() override {}
  bool Load(const std::string &File) { return LoadFixture::Load(loadkit::Texts{File}); }
  const DataSet_s *DataSet() const { return Current(); }
};

} // namespace analysistest
