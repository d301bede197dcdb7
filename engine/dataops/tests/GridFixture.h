// Test helper of the derivative and smoothing tests: a current frame of a
// chosen mode over a data set of one ordered zone whose variables are given
// as functions of the 0-based point indices. Variables 0, 1, 2 are the
// frame's X, Y (and in 3D Z) axis variables; an XY frame gets one active
// XY-map of variables 0 and 1.
#pragma once

#include "MessageRecorder.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/Lock.h"
#include "engine/framecore/FrameCore.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gridtest {

using PointFn = std::function<double(int32_t I, int32_t J, int32_t K)>;

class GridFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ResetStyleCore();
    InstallFrameCoreAccess();
    ResetLockAndCurZone();
    CurFrame = &Frame;
  }
  void TearDown() override {
    DeallocDataSet(&Frame.DataSet);
    CurFrame = nullptr;
    ResetLockAndCurZone();
    ResetStyleCore();
    ResetErrorReport();
  }

  // Zone 0 of IMax x JMax x KMax points; variable v holds Vars[v] as Type.
  void Build(FrameMode_e Mode, int32_t IMax, int32_t JMax, int32_t KMax,
             const std::vector<PointFn> &Vars, FieldDataType_e Type = FieldDataType_Double,
             ZoneType_e ZoneType = ZoneType_Ordered) {
    Frame.FrameMode = Mode;
    Frame.DataSet = AllocDataSet("grid", false);
    Frame.TwoDAxis = {0, 1};
    Frame.ThreeDAxis.XVar = 0;
    Frame.ThreeDAxis.YVar = 1;
    Frame.ThreeDAxis.ZVar = 2;
    for (size_t v = 0; v < Vars.size(); ++v)
      ASSERT_TRUE(AddVarToDataSet(Frame.DataSet, static_cast<int32_t>(v),
                                  ("V" + std::to_string(v + 1)).c_str(), false));
    ZoneSpec_t spec;
    spec.Type = ZoneType;
    spec.IMax = IMax;
    spec.JMax = JMax;
    spec.KMax = KMax;
    ASSERT_TRUE(AddZoneToDataSet(Frame.DataSet, 0, &spec, false));
    const int32_t count = ZoneType == ZoneType_Ordered ? IMax * JMax * KMax : IMax;
    for (size_t v = 0; v < Vars.size(); ++v) {
      FieldData_pa data = AllocFieldData(count, Type, false);
      for (int32_t n = 0; n < count; ++n)
        SetFieldDataValue(data, n, Vars[v](n % IMax, (n / IMax) % JMax, n / (IMax * JMax)));
      SetFieldDataPtr(Frame.DataSet, 0, static_cast<int32_t>(v), data);
    }
    if (Mode == Frame_XY)
      AddXYMap(0, 1, 0);
  }

  void AddXYMap(int16_t XVar, int16_t YVar, int32_t Dependency) {
    auto map = std::make_unique<XYMapAttributes_s>();
    map->Assign.XAxisVar = XVar;
    map->Assign.YAxisVar = YVar;
    map->Assign.FunctionDependency = Dependency;
    if (!Frame.ActiveXYMaps)
      Frame.ActiveXYMaps = AllocSet(false);
    AddToSet(Frame.ActiveXYMaps, Frame.NumXYMaps, false);
    Frame.XYMapAttributes.push_back(std::move(map));
    ++Frame.NumXYMaps;
  }

  FieldData_pa Values(int32_t Var) const { return GetFieldDataPtr(Frame.DataSet, 0, Var); }

  std::vector<double> ValuesOf(int32_t Var) const {
    const FieldData_s *data = Values(Var);
    std::vector<double> out;
    for (int32_t n = 0; n < data->Count; ++n)
      out.push_back(GetFieldDataValue(data, n));
    return out;
  }

  Frame_s Frame;
  MessageRecorder Messages;
};

} // namespace gridtest
