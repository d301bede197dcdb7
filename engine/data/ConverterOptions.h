// The options of one run of the built-in converter, as read from its
// arguments, shared by the ASCII driver (Converter.cpp) and the PLOT3D
// reader (Plot3D.cpp); and the two output streams a run writes to.
#pragma once

#include "engine/ZynTypes.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

enum Plot3DDimMode_e : int32_t {
  Plot3D_NoDimMode,
  Plot3D_1D,
  Plot3D_2D,
  Plot3D_3DWhole,
  Plot3D_3DPlanes,
  Plot3D_Unstructured
};

enum Plot3DFileMode_e : int32_t {
  Plot3D_GridAndSolution,
  Plot3D_GridOnly,
  Plot3D_GridAndFunction,
  Plot3D_GridSolutionAndFunction
};

// The largest member of a zone or plane list.
constexpr int32_t MaxListMember = 2048;

// An index range of one direction of a zone, 1-based as typed: end 0 is the
// zone's maximum.
struct ConverterIndexRange {
  int32_t Start = 1;
  int32_t End = 0;
  int32_t Skip = 1;
};

struct ConverterOptions_s {
  int DebugLevel = 0;
  // PLOT3D switches
  Boolean_t Plot3D = false;
  Boolean_t MultiGrid = false;
  Boolean_t Foreign = false;
  Boolean_t IBlank = false;
  Boolean_t BinaryPlot3D = false;
  Boolean_t Framed = false;
  Boolean_t CollapseIJK = false;
  Plot3DDimMode_e DimMode = Plot3D_NoDimMode;
  Plot3DFileMode_e FileMode = Plot3D_GridAndSolution;
  // Lists, indexed by member (1..MaxListMember); an empty list has no member.
  std::vector<bool> ZoneList = std::vector<bool>(MaxListMember + 1, false);
  std::array<std::vector<bool>, 3> PlaneLists = {std::vector<bool>(MaxListMember + 1, false),
                                                 std::vector<bool>(MaxListMember + 1, false),
                                                 std::vector<bool>(MaxListMember + 1, false)};
  Boolean_t PlaneListsGiven = false;
  // Ranges[z][d]: zone z (1..MaxKelvoZones), direction d (0 I, 1 J, 2 K).
  std::vector<std::array<ConverterIndexRange, 3>> Ranges;
  Boolean_t HaveInput = false;
  Boolean_t HaveOutput = false;
  std::string InputName;
  std::string OutputName;
};

// The two streams of a run: the output file, which gets the header section
// as it is read, and the scratch file that collects the zone data entries
// until the header is complete.
struct ConverterStreams {
  FILE *Header = nullptr;
  FILE *Data = nullptr;
};
