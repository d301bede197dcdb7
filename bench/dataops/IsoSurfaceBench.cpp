// Iso-surface zones of an N^3 volume (default 100) at 5 levels of the
// distance from a point off the centre: the depth sort, phase I (the cell
// walk that cuts every cell and writes the scratch file) and phase II (the
// zones built with their nodes merged), timed apart. Prints "time sort",
// "time phase1 ... <polygons>", "time phase2 ... <nodes> <hash>" and "time
// extraction" (the three together, what a user waits for) lines
// (BenchTiming.h). The hash folds the new zones' sizes, values and node
// maps: equal hashes of two builds mean the same zones.
#include "bench/support/BenchTiming.h"
#include "engine/base/PercentDone.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/Lock.h"
#include "engine/dataops/IsoSurfaces.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameCore.h"
#include "engine/render/FrameRendering.h"
#include "engine/render/ThreeDSort.h"
#include "engine/settings/StyleCore.h"
#include "engine/view/ThreeDView.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

void BuildVolume(Frame_s &Frame, int32_t N) {
  Frame.DataSet = AllocDataSet("volume", false);
  Frame.ActiveFieldZones = AllocSet(false);
  Frame.FrameMode = Frame_ThreeD;
  Frame.ThreeDAxis.XVar = 0, Frame.ThreeDAxis.YVar = 1, Frame.ThreeDAxis.ZVar = 2;
  const char *names[] = {"X", "Y", "Z", "R"};
  for (int32_t v = 0; v < 4; ++v)
    AddVarToDataSet(Frame.DataSet, v, names[v], false);
  ZoneSpec_t spec;
  spec.IMax = spec.JMax = spec.KMax = N;
  AddZoneToDataSet(Frame.DataSet, 0, &spec, false);
  const int32_t count = N * N * N;
  for (int32_t v = 0; v < 4; ++v) {
    FieldData_pa data = AllocFieldData(count, FieldDataType_Float, false);
    for (int32_t n = 0; n < count; ++n) {
      const double x = n % N, y = n / N % N, z = n / (N * N);
      const double dx = x - 0.45 * N, dy = y - 0.5 * N, dz = z - 0.55 * N;
      const double xyz[3] = {x, y, z};
      SetFieldDataValue(data, n, v < 3 ? xyz[v] : std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    SetFieldDataPtr(Frame.DataSet, 0, v, data);
  }
  AddToSet(Frame.ActiveFieldZones, 0, false);
  Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
  Frame.FieldAttributes[0]->IJKMode.CellType = IJKCellType_Volume;
  Frame.GlobalContour.Var = 3;
  for (int32_t l = 1; l <= 5; ++l)
    Frame.LevelValues.push_back(0.07 * N * l);
  Frame.GlobalContour.NumLevels = 5;
  Frame.GlobalThreeD.TransformMin = {-1e30, -1e30};
  Frame.GlobalThreeD.TransformMax = {1e30, 1e30};
  InvalidateFrame(&Frame, true);
  Frame.Marks.ThreeDSortNeeded = Frame.Marks.ThreeDScratchNeeded = true;
}

} // namespace

int main(int argc, char **argv) {
  const int32_t n = argc > 1 ? std::atoi(argv[1]) : 100;
  InstallFrameCoreAccess();
  static Frame_s frame;
  CurFrame = &frame;
  InstallPlotRendering();
  BuildVolume(frame, n);
  ComputeViewRotationMatrix();
  const bench::Stopwatch watch;
  if (!PerformThreeDSort()) {
    std::fprintf(stderr, "the 3D sort failed\n");
    return 1;
  }
  const bench::Timing sorted = watch.Elapsed();
  // Phase I ends where the percent-done label turns to phase II.
  bench::Timing phaseOneEnd;
  PercentDoneServices_s p;
  p.SetStatus = [&](const char *Label, Boolean_t) {
    if (std::strstr(Label, "Phase II"))
      phaseOneEnd = watch.Elapsed();
  };
  InstallPercentDoneServices(p);
  const bench::Timing t0 = watch.Elapsed();
  if (!CreateIsoZones()) {
    std::fprintf(stderr, "the extraction failed\n");
    return 1;
  }
  const bench::Timing end = watch.Elapsed();
  int64_t polygons = 0, nodes = 0;
  uint64_t hash = 14695981039346656037ull;
  auto fold = [&](uint64_t V) {
    for (int b = 0; b < 64; b += 8)
      hash = (hash ^ ((V >> b) & 0xff)) * 1099511628211ull;
  };
  for (int32_t z = 1; z < frame.DataSet->NumZones; ++z) {
    int32_t i = 0, j = 0;
    GetZoneIndicies(frame.DataSet, z, &i, &j, nullptr);
    nodes += i, polygons += j;
    fold(uint64_t(i)), fold(uint64_t(j));
    for (int32_t v = 0; v < frame.DataSet->NumVars; ++v)
      for (int32_t p = 0; p < i; ++p) {
        const double value = GetFieldDataValue(GetFieldDataPtr(frame.DataSet, z, v), p);
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        fold(bits);
      }
    int32_t *map = nullptr;
    GetZoneNodeMapRawPtr(frame.DataSet, z, &map);
    for (int64_t e = 0; map && e < int64_t(j) * 4; ++e)
      fold(uint64_t(uint32_t(map[e])));
  }
  char hashText[24];
  std::snprintf(hashText, sizeof hashText, "%016llx", static_cast<unsigned long long>(hash));
  bench::Report("sort", sorted);
  bench::Report("phase1", phaseOneEnd - t0, std::to_string(polygons));
  bench::Report("phase2", end - phaseOneEnd, std::to_string(nodes) + " " + hashText);
  bench::Report("extraction", sorted + (end - t0));
  return 0;
}
