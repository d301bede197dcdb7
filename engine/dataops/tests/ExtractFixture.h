// Test helper of the zone-extraction tests: a current 3D (or 2D) frame,
// drawn by the plot renderer, over a data set of ordered zones built from
// functions of the point coordinates. Variables 0, 1, 2 are X, Y, Z; the
// rest are given per test. Nothing is drawn: the extractions need the
// depth sort and the data ranges only.
#pragma once

#include "MessageRecorder.h"
#include "engine/base/PercentDone.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/PointLocate.h"
#include "engine/dataops/DataOpsServices.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/Redraw.h"
#include "engine/view/ThreeDView.h"
#include "engine/frame/Transform.h"
#include "engine/render/FrameRendering.h"
#include "engine/render/Streamtraces.h"
#include "engine/render/ThreeDSort.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace extracttest {

using PointFn = std::function<double(double X, double Y, double Z)>;

class ExtractFixture : public ::testing::Test {
protected:
  void SetUp() override { Start(); }
  void TearDown() override {
    Stop();
    ResetErrorReport();
  }
  // A fresh frame and data set (the message recorder stays).
  void Restart() {
    Stop();
    Start();
  }
  void Start() {
    ResetAll();
    InstallFrameCoreAccess();
    Frame.FrameLayout.Position = {0.5, 8.0, 10.5, 0.5};
    Frame.DataSet = AllocDataSet("extract", false);
    Frame.ActiveFieldZones = AllocSet(false);
    Frame.FieldLayers.ShowMesh = false;
    Frame.FrameMode = Frame_ThreeD;
    Frame.ThreeDAxis.XVar = 0, Frame.ThreeDAxis.YVar = 1, Frame.ThreeDAxis.ZVar = 2;
    Frame.TwoDAxis = {0, 1};
    CurFrame = &Frame;
    InstallPlotRendering();
  }
  void Stop() {
    CurFrame = nullptr;
    InstallFrameRenderer(nullptr);
    InstallFieldViewAccess(nullptr);
    ResetLockAndCurZone();
    ResetPointLocateIndex();
    FreeThreeDWorkArrays(Frame.DataSet, true, true);
    DeallocDataSet(&Frame.DataSet);
    DeallocSet(&Frame.ActiveFieldZones);
    Frame.FieldAttributes.clear();
    Frame.LevelValues.clear();
    Frame.GlobalContour = GlobalContour_s{};
    Frame.GlobalThreeD = GlobalThreeD_s{};
    Frame.GlobalStream = GlobalStream_s{};
    Frame.Streams = FrameStreams_s{};
    Frame.FrameMode = Frame_ThreeD;
    ResetAll();
  }
  static void ResetAll() {
    ResetStreamtraces();
    ResetThreeDSort();
    ResetTransform();
    ResetThreeDView();
    ResetStyleCore();
    ResetPercentDone();
    ResetDataOpsHostServices();
  }

  // The variables: X, Y, Z and then Extra with their names.
  void Vars(const std::vector<std::string> &Extra) {
    Names = {"X", "Y", "Z"};
    Names.insert(Names.end(), Extra.begin(), Extra.end());
    for (size_t v = 0; v < Names.size(); ++v)
      ASSERT_TRUE(AddVarToDataSet(Frame.DataSet, int32_t(v), Names[v].c_str(), false));
  }

  // An ordered zone of I x J x K points from Origin in steps of Step
  // (a volume when K > 1); variable 3 + e holds Extra[e](x, y, z).
  void Zone(int32_t I, int32_t J, int32_t K, const double Origin[3], const double Step[3],
            const std::vector<PointFn> &Extra) {
    const int32_t zone = Frame.DataSet->NumZones;
    ZoneSpec_t spec;
    spec.IMax = I, spec.JMax = J, spec.KMax = K;
    ASSERT_TRUE(AddZoneToDataSet(Frame.DataSet, zone, &spec, false));
    const int32_t n = I * J * K;
    for (size_t v = 0; v < 3 + Extra.size(); ++v) {
      FieldData_pa data = AllocFieldData(n, FieldDataType_Float, false);
      for (int32_t p = 0; p < n; ++p) {
        const double xyz[3] = {Origin[0] + Step[0] * (p % I), Origin[1] + Step[1] * (p / I % J),
                               Origin[2] + Step[2] * (p / (I * J))};
        SetFieldDataValue(data, p, v < 3 ? xyz[v] : Extra[v - 3](xyz[0], xyz[1], xyz[2]));
      }
      SetFieldDataPtr(Frame.DataSet, zone, int32_t(v), data);
    }
    AddToSet(Frame.ActiveFieldZones, zone, false);
    Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
    if (K > 1)
      Frame.FieldAttributes.back()->IJKMode.CellType = IJKCellType_Volume;
    // As loading data does: everything derived from the data is stale.
    InvalidateFrame(&Frame, true);
    Frame.Marks.ThreeDSortNeeded = Frame.Marks.ThreeDScratchNeeded = true;
  }

  void Levels(const std::vector<double> &Values) {
    Frame.LevelValues = Values;
    Frame.GlobalContour.NumLevels = int16_t(Values.size());
  }

  // Value of Var at Point of Zone.
  double At(int32_t Zone, int32_t Var, int32_t Point) const {
    return GetFieldDataValue(GetFieldDataPtr(Frame.DataSet, Zone, Var), Point);
  }
  int32_t Dim(int32_t Zone, int which) const {
    int32_t d[3] = {0, 0, 0};
    GetZoneIndicies(Frame.DataSet, Zone, &d[0], &d[1], &d[2]);
    return d[which];
  }
  std::vector<int32_t> Element(int32_t Zone, int32_t E) const {
    int32_t *nodes = nullptr;
    GetZoneNodeMapRawPtr(Frame.DataSet, Zone, &nodes);
    return std::vector<int32_t>(nodes + 4 * E, nodes + 4 * E + 4);
  }
  std::string ZoneName(int32_t Zone) const { return GetZoneName(Frame.DataSet, Zone); }

  // Files the extractions left in the temporary directory.
  static int ScratchFilesLeft() {
    const char *tmp = std::getenv("TMPDIR");
    DIR *dir = opendir(tmp ? tmp : "/tmp");
    if (!dir)
      return 0;
    int count = 0;
    while (const dirent *e = readdir(dir))
      count += std::string(e->d_name).rfind("qzx", 0) == 0;
    closedir(dir);
    return count;
  }

  Frame_s Frame;
  std::vector<std::string> Names;
  MessageRecorder Messages;
};

} // namespace extracttest
