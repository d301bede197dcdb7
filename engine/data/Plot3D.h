// PLOT3D input of the built-in converter: grid, solution and function files
// in one, two or three dimensions, whole or by K planes, single- or
// multi-grid, with iblanking, as text or binary (record-framed, either byte
// order), and unstructured grids. All values are read into memory, then
// written as one zone per grid (or per selected plane). A file that ends
// early or holds text that is not a number stops the conversion with a
// message naming the file and what was being read.
#pragma once

#include "engine/data/ConverterOptions.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class Plot3DConverter {
public:
  Plot3DConverter(const ConverterOptions_s &Options, int32_t MaxVars, int32_t MaxZones);
  ~Plot3DConverter();
  Plot3DConverter(const Plot3DConverter &) = delete;
  Plot3DConverter &operator=(const Plot3DConverter &) = delete;

  // Opens the grid file and, by the file mode, the solution and function
  // files: the input name followed by ".g", ".q" and ".f".
  void OpenFiles();
  // The paths of the files opened.
  std::vector<std::string> OpenedPaths() const;
  // Reads the number of grids and every grid's dimensions, checks them and
  // names the variables.
  void ReadDimensions();
  const std::vector<std::string> &VarNames() const;
  // Reads every value of every grid into memory.
  void ReadValues();
  // Writes the zones: records to Streams.Header, data to Streams.Data.
  void WriteZones(const ConverterStreams &Streams);

private:
  struct State;
  std::unique_ptr<State> S_;
};
