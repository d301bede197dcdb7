// Times the contour lines and the flooding of one ordered zone of N x N
// points (default 1000) with 20 levels, drawn to a print driver that only
// counts what it gets. The field and the levels are those of
// contourpy_bench.py, so that both tools do the same work.
//   zyn_contour_bench [N [FIELD]]
// prints "time lines <wall> <cpu> <segments> <hash>" and "time flood <wall>
// <cpu> <polygons> <hash>" (BenchTiming.h). The hash folds every point and
// colour drawn, from a second, untimed run; equal hashes of two builds mean
// the same picture. FIELD is "sine" (the default, contourpy's field),
// "bent" (the same values on a curved grid) or "noise" (whole numbers 0 to
// 21 at random, so levels pass through nodes and saddles abound).
#include "bench/support/BenchTiming.h"
#include "bench/support/CountingDriver.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/ContourDraw.h"
#include "engine/render/ContourLevels.h"
#include "engine/render/PolylineClip.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The field of contourpy_bench.py.
double Field(int32_t I, int32_t J) {
  return std::sin(I * 0.01) * std::cos(J * 0.013) + 0.001 * I;
}

// Variable V (0 X, 1 Y, 2 the contoured one) at node (I, J) of FIELD.
double Value(const std::string &Kind, int32_t V, int32_t I, int32_t J) {
  if (Kind == "bent" && V < 2)
    return V == 0 ? I + 0.3 * std::sin(J * 0.05) : J + 0.2 * std::cos(I * 0.04);
  if (V < 2)
    return V == 0 ? I : J;
  if (Kind == "noise") {
    uint32_t h = uint32_t(I) * 2654435761u ^ uint32_t(J) * 2246822519u;
    h ^= h >> 15, h *= 2246822519u, h ^= h >> 13;
    return double(h % 22);
  }
  return Field(I, J);
}

// Runs Draw again with the driver hashing; the hash as text.
template <class Fn>
std::string HashOf(bench::CountingDriver &Driver, Fn &&Draw) {
  Driver.Hashing = true;
  Driver.Hash = bench::CountingDriver().Hash;
  Draw();
  Driver.Hashing = false;
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Driver.Hash));
  return text;
}

} // namespace

int main(int Argc, char **Argv) {
  const int32_t n = Argc > 1 ? std::atoi(Argv[1]) : 1000;
  const std::string kind = Argc > 2 ? Argv[2] : "sine";
  if (n < 2 || (kind != "sine" && kind != "bent" && kind != "noise"))
    return 2;
  InstallFrameCoreAccess();
  ComputeColorTableSizes();
  UpdateColorTableBases();
  // The graphics layer's polygon as the engine's start sizes it.
  PolylineScratchSize = std::max<int32_t>(GlobalStyle.Limits.MaxPtsInALine, 4);
  AllocPolylineScratch(GlobalStyle.Limits.MaxPtsInALine);
  bench::CountingDriver driver;
  PrintFlag = true;
  SetPrintDriver(&driver);

  Frame_s frame;
  frame.FrameMode = Frame_TwoD;
  frame.DataSet = AllocDataSet("bench", false);
  frame.ActiveFieldZones = AllocSet(false);
  frame.TwoDAxis = {0, 1};
  frame.GlobalContour.Var = 2;
  CurFrame = &frame;
  for (int32_t v = 0; v < 3; ++v)
    AddVarToDataSet(frame.DataSet, v, "V", false);
  ZoneSpec_t spec;
  spec.IMax = spec.JMax = n;
  spec.KMax = 1;
  AddZoneToDataSet(frame.DataSet, 0, &spec, false);
  double lo = 1e300, hi = -1e300;
  for (int32_t v = 0; v < 3; ++v) {
    FieldData_pa data = AllocFieldData(n * n, FieldDataType_Double, false);
    auto *values = static_cast<double *>(GetFieldDataValuesPtr(data));
    for (int32_t p = 0; p < n * n; ++p) {
      const int32_t i = p % n, j = p / n;
      values[p] = Value(kind, v, i, j);
      if (v == 2)
        lo = std::min(lo, values[p]), hi = std::max(hi, values[p]);
    }
    SetFieldDataPtr(frame.DataSet, 0, v, data);
  }
  AddToSet(frame.ActiveFieldZones, 0, false);
  frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
  frame.StyleVarMin[5] = lo;
  frame.StyleVarMax[5] = hi;
  NewContourLevels(20, true, lo, true, hi);
  SetupCurZone(&frame, 0, false);
  SetClipLimits(0, 0, n - 1, n - 1);
  SetBandColorScale();

  auto drawLines = [] {
    AllocCellMarks();
    DrawZoneContourLines(0, 2, 0, 255);
    FreeCellMarks();
  };
  const bench::Timing lines = bench::Time(drawLines);
  const std::string linesDrawn = std::to_string(driver.Lines);
  bench::Report("lines", lines, linesDrawn + " " + HashOf(driver, drawLines));

  BuildFloodBandFloors();
  auto flood = [] { FloodZonePlane(0, 2, 0, ContourType_Flood); };
  const bench::Timing flooded = bench::Time(flood);
  const std::string polygons = std::to_string(driver.Polygons);
  bench::Report("flood", flooded, polygons + " " + HashOf(driver, flood));

  CurFrame = nullptr;
  SetPrintDriver(nullptr);
  ResetLockAndCurZone();
  DeallocDataSet(&frame.DataSet);
  DeallocSet(&frame.ActiveFieldZones);
  return 0;
}
