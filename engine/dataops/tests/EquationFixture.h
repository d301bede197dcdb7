// Test helper of the equation tests: a current 2D frame over a data set
// whose zones and variables are given as functions of the 0-based point
// indices, the alteration run with its messages recorded, and the values
// read back.
#pragma once

#include "MessageRecorder.h"
#include "engine/base/PercentDone.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/Lock.h"
#include "engine/dataops/DataOpsServices.h"
#include "engine/dataops/EquationErrors.h"
#include "engine/dataops/EquationEvaluator.h"
#include "engine/framecore/FrameCore.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace eqntest {

using Texts = std::vector<std::string>;
using Values = std::vector<double>;
using PointFn = std::function<double(int32_t I, int32_t J, int32_t K)>;

struct VarSpec {
  std::string Name;
  FieldDataType_e Type;
  PointFn Fn;
};

class EquationFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ResetStyleCore();
    InstallFrameCoreAccess();
    ResetLockAndCurZone();
    CurFrame = &Frame;
    Frame.FrameMode = Frame_TwoD;
    Frame.TwoDAxis = {0, 1};
    Frame.DataSet = AllocDataSet("equations", false);
  }
  void TearDown() override {
    DeallocDataSet(&Frame.DataSet);
    CurFrame = nullptr;
    ResetLockAndCurZone();
    ResetPercentDone();
    ResetDataOpsHostServices();
    FailFieldDataAllocsAfter(FieldDataType_Invalid, -1);
    ClearEquationErrorContext();
    ResetStyleCore();
  }

  // The variables of every zone, named and typed.
  void DefineVars(const std::vector<VarSpec> &Vars) {
    VarSpecs = Vars;
    for (size_t v = 0; v < Vars.size(); ++v)
      ASSERT_TRUE(AddVarToDataSet(Frame.DataSet, int32_t(v), Vars[v].Name.c_str(), false));
  }

  // A zone of IMax x JMax x KMax points (a finite-element zone: IMax nodes
  // and JMax elements) holding every variable.
  void AddZone(int32_t IMax, int32_t JMax = 1, int32_t KMax = 1,
               ZoneType_e Type = ZoneType_Ordered) {
    const int32_t zone = Frame.DataSet->NumZones;
    ZoneSpec_t spec;
    spec.Type = Type;
    spec.IMax = IMax;
    spec.JMax = JMax;
    spec.KMax = Type == ZoneType_Ordered ? KMax : GetPtsPerElement(Type);
    ASSERT_TRUE(AddZoneToDataSet(Frame.DataSet, zone, &spec, false));
    const int32_t count = Type == ZoneType_Ordered ? IMax * JMax * KMax : IMax;
    const int32_t jMax = Type == ZoneType_Ordered ? JMax : 1;
    for (size_t v = 0; v < VarSpecs.size(); ++v) {
      FieldData_pa data = AllocFieldData(count, VarSpecs[v].Type, false);
      for (int32_t n = 0; n < count; ++n)
        SetFieldDataValue(data, n, VarSpecs[v].Fn(n % IMax, (n / IMax) % jMax, n / (IMax * jMax)));
      SetFieldDataPtr(Frame.DataSet, zone, int32_t(v), data);
    }
    if (!Frame.ActiveFieldZones)
      Frame.ActiveFieldZones = AllocSet(false);
    AddToSet(Frame.ActiveFieldZones, zone, false);
  }

  // Runs the equation; the texts of the reports.
  Texts Alter(const std::string &Equation, Boolean_t Expected, const Set_s *Zones = nullptr,
              const IndexRange_t *I = nullptr, const IndexRange_t *J = nullptr,
              const IndexRange_t *K = nullptr, int32_t DataType = FieldDataType_Invalid) {
    MessageRecorder recorder;
    EXPECT_EQ(AlterDataWithEquation(Equation.c_str(), Zones, I, J, K, DataType), Expected)
        << Equation;
    return recorder.Texts();
  }

  int32_t VarNumber(const std::string &Name) const {
    for (int32_t v = 0; v < Frame.DataSet->NumVars; ++v) {
      char *name = GetVarName(Frame.DataSet, v);
      const bool match = name && Name == name;
      std::free(name);
      if (match)
        return v;
    }
    return -1;
  }

  Values ValuesOf(const std::string &Name, int32_t Zone = 0) const {
    Values values;
    const FieldData_s *data = GetFieldDataPtr(Frame.DataSet, Zone, VarNumber(Name));
    for (int32_t n = 0; data && n < data->Count; ++n)
      values.push_back(GetFieldDataValue(data, n));
    return values;
  }

  FieldDataType_e TypeOf(const std::string &Name, int32_t Zone = 0) const {
    return GetFieldDataType(GetFieldDataPtr(Frame.DataSet, Zone, VarNumber(Name)));
  }

  // Every value of every variable and zone, and the names: what must stay
  // as it was when an alteration fails.
  std::vector<Values> Snapshot() const {
    std::vector<Values> all;
    for (int32_t v = 0; v < Frame.DataSet->NumVars; ++v) {
      char *name = GetVarName(Frame.DataSet, v);
      all.push_back({double(name ? std::string(name).size() : 0)});
      std::free(name);
      for (int32_t z = 0; z < Frame.DataSet->NumZones; ++z) {
        const FieldData_s *data = GetFieldDataPtr(Frame.DataSet, z, v);
        Values values;
        for (int32_t n = 0; data && n < data->Count; ++n)
          values.push_back(GetFieldDataValue(data, n));
        all.push_back(values);
      }
    }
    return all;
  }

  Frame_s Frame;
  std::vector<VarSpec> VarSpecs;
};

// The report of an equation error, as ReportEqnError builds it.
inline std::string WithMarker(const std::string &Message, const std::string &Before,
                              const std::string &After) {
  return Message + ".\n\nError occurred near position marked with \"@\" below:\n\n\n" + Before +
         "@" + After;
}

inline std::string WithEquation(const std::string &Message, const std::string &Equation) {
  return Message + ".\n\nEquation where error occurred:\n\n\n" + Equation;
}

} // namespace eqntest
