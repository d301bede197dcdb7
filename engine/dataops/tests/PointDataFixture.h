// Test helper of the interpolation, triangulation and extraction tests: a
// current frame over a data set whose first variables are the frame's X, Y
// (and Z) axis variables, with zones added as grids or as lists of points.
// New zones are active; the percent-done stand-in is reset after each test.
#pragma once

#include "MessageRecorder.h"
#include "engine/base/PercentDone.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldView.h"
#include "engine/data/Lock.h"
#include "engine/data/PointLocate.h"
#include "engine/dataops/DataOpsServices.h"
#include "engine/framecore/FrameCore.h"
#include "engine/render/ThreeDSort.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pointtest {

// A variable's value at a position.
using Field = std::function<double(double X, double Y, double Z)>;

class PointDataFixture : public ::testing::Test {
public:
  void TearDown() override {
    CurFrame = nullptr;
    DeallocDataSet(&Frame.DataSet);
    DeallocSet(&Frame.ActiveFieldZones);
    ResetLockAndCurZone();
    ResetPointLocateIndex();
    ResetPercentDone();
    ResetDataOpsHostServices();
    InstallFieldViewAccess(nullptr);
    ResetStyleCore();
  }

  // The frame in Mode with variables named Names (the first two or three
  // are the axes).
  void Start(FrameMode_e Mode, const std::vector<std::string> &Names) {
    ResetStyleCore();
    InstallFrameCoreAccess();
    InstallPlotFieldView(); // blanking as the frame's settings say
    ResetLockAndCurZone();
    Frame.FrameMode = Mode;
    Frame.DataSet = AllocDataSet("points", false);
    Frame.ActiveFieldZones = AllocSet(false);
    Frame.TwoDAxis = {0, 1};
    Frame.ThreeDAxis.XVar = 0;
    Frame.ThreeDAxis.YVar = 1;
    Frame.ThreeDAxis.ZVar = 2;
    for (size_t v = 0; v < Names.size(); ++v)
      ASSERT_TRUE(AddVarToDataSet(Frame.DataSet, int32_t(v), Names[v].c_str(), false));
    CurFrame = &Frame;
  }

  int32_t NumVars() const { return Frame.DataSet->NumVars; }

  // An ordered zone of IMax x JMax x KMax points spaced Step from (X0, Y0,
  // 0); the variables after the axes hold Fields.
  int32_t AddGrid(int32_t IMax, int32_t JMax, int32_t KMax, double X0, double Y0, double Step,
                  const std::vector<Field> &Fields) {
    const int32_t zone = NewZone(IMax, JMax, KMax, ZoneType_Ordered);
    for (int32_t n = 0; n < IMax * JMax * KMax; ++n) {
      const double x = X0 + Step * (n % IMax), y = Y0 + Step * ((n / IMax) % JMax),
                   z = Step * (n / (IMax * JMax));
      SetPoint(zone, n, x, y, z, Fields);
    }
    return zone;
  }

  // An I-ordered zone of the given points (x, y[, z]) and values.
  int32_t AddPoints(const std::vector<std::vector<double>> &Points,
                    const std::vector<Field> &Fields = {}) {
    const int32_t zone = NewZone(int32_t(Points.size()), 1, 1, ZoneType_Ordered);
    for (size_t n = 0; n < Points.size(); ++n)
      SetPoint(zone, int32_t(n), Points[n][0], Points[n][1],
               Points[n].size() > 2 ? Points[n][2] : 0.0, Fields);
    return zone;
  }

  // A finite-element zone of the given nodes (x, y[, z]) and elements
  // (0-based node numbers).
  int32_t AddFE(ZoneType_e Type, const std::vector<std::vector<double>> &Points,
                const std::vector<std::vector<int32_t>> &Elements,
                const std::vector<Field> &Fields = {}) {
    const int32_t zone = Frame.DataSet->NumZones;
    ZoneSpec_t spec;
    spec.IMax = int32_t(Points.size());
    spec.JMax = int32_t(Elements.size());
    spec.KMax = int32_t(Elements.empty() ? 0 : Elements[0].size());
    spec.Type = Type;
    EXPECT_TRUE(AddZoneToDataSet(Frame.DataSet, zone, &spec, false));
    for (int32_t v = 0; v < NumVars(); ++v)
      SetFieldDataPtr(Frame.DataSet, zone, v,
                      AllocFieldData(spec.IMax, FieldDataType_Double, false));
    NodeMap_pa map = AllocNodeMap(spec.JMax, Type, NodeMapStorageKind, false);
    int32_t *nodes = GetNodeMapNodesPtr(map);
    for (const std::vector<int32_t> &e : Elements)
      for (int32_t n : e)
        *nodes++ = n;
    SetZoneNodeMap(Frame.DataSet, zone, map);
    for (size_t n = 0; n < Points.size(); ++n)
      SetPoint(zone, int32_t(n), Points[n][0], Points[n][1],
               Points[n].size() > 2 ? Points[n][2] : 0.0, Fields);
    AddToSet(Frame.ActiveFieldZones, zone, false);
    Frame.DataSet->RangesStale = true;
    return zone;
  }

  double Value(int32_t Zone, int32_t Var, int32_t Point) const {
    return GetFieldDataValue(GetFieldDataPtr(Frame.DataSet, Zone, Var), Point);
  }
  std::vector<double> Values(int32_t Zone, int32_t Var) const {
    const FieldData_s *data = GetFieldDataPtr(Frame.DataSet, Zone, Var);
    std::vector<double> out;
    for (int32_t n = 0; n < data->Count; ++n)
      out.push_back(GetFieldDataValue(data, n));
    return out;
  }
  void SetValue(int32_t Zone, int32_t Var, int32_t Point, double V) {
    SetFieldDataValue(GetFieldDataPtr(Frame.DataSet, Zone, Var), Point, V);
  }

  static Set_pa MakeSet(std::initializer_list<int32_t> Members) {
    Set_pa set = AllocSet(false);
    for (int32_t m : Members)
      AddToSet(set, m, false);
    return set;
  }

  Frame_s Frame;
  MessageRecorder Messages;

private:
  int32_t NewZone(int32_t IMax, int32_t JMax, int32_t KMax, ZoneType_e Type) {
    const int32_t zone = Frame.DataSet->NumZones;
    ZoneSpec_t spec;
    spec.IMax = IMax;
    spec.JMax = JMax;
    spec.KMax = KMax;
    spec.Type = Type;
    EXPECT_TRUE(AddZoneToDataSet(Frame.DataSet, zone, &spec, false));
    for (int32_t v = 0; v < NumVars(); ++v)
      SetFieldDataPtr(Frame.DataSet, zone, v,
                      AllocFieldData(IMax * JMax * KMax, FieldDataType_Double, false));
    AddToSet(Frame.ActiveFieldZones, zone, false);
    Frame.DataSet->RangesStale = true;
    return zone;
  }
  void SetPoint(int32_t Zone, int32_t N, double X, double Y, double Z,
                const std::vector<Field> &Fields) {
    const int32_t axes = Frame.FrameMode == Frame_ThreeD ? 3 : 2;
    const double c[3] = {X, Y, Z};
    for (int32_t v = 0; v < axes && v < NumVars(); ++v)
      SetValue(Zone, v, N, c[v]);
    for (size_t f = 0; f < Fields.size() && axes + int32_t(f) < NumVars(); ++f)
      SetValue(Zone, axes + int32_t(f), N, Fields[f](X, Y, Z));
  }
};

} // namespace pointtest
