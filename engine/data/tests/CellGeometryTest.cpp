// Face normals of the current zone: turned toward negative Z, taken from
// the cell below at the last point, and zero for a face without extent.
#include "engine/data/CellGeometry.h"

#include "engine/data/DataSet.h"
#include "engine/data/Lock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class CellGeometryTest : public ::testing::Test {
protected:
  void SetUp() override {
    DataSet = AllocDataSet("normals", false);
    for (int32_t v = 0; v < 3; ++v)
      AddVarToDataSet(DataSet, v, "V", false);
  }
  void TearDown() override {
    DeallocDataSet(&DataSet);
    ResetLockAndCurZone();
  }
  // A tilted 3 x 2 x 1 K plane: z = x.
  void MakePlane() {
    ZoneSpec_t spec;
    spec.IMax = 3;
    spec.JMax = 2;
    spec.KMax = 1;
    AddZoneToDataSet(DataSet, 0, &spec, false);
    FieldData_pa *arrays[3] = {&CurX, &CurY, &CurZ};
    for (int32_t v = 0; v < 3; ++v) {
      FieldData_pa values = AllocFieldData(6, FieldDataType_Double, false);
      for (int32_t n = 0; n < 6; ++n)
        SetFieldDataValue(values, n, v == 1 ? n / 3 : n % 3);
      SetFieldDataPtr(DataSet, 0, v, values);
      *arrays[v] = values;
    }
    SetupCurZoneDimensions(DataSet, 0);
  }
  DataSet_s *DataSet = nullptr;
};

TEST_F(CellGeometryTest, KPlaneNormals) {
  MakePlane();
  const double s = std::sqrt(0.5);
  for (int32_t i : {0, 2}) { // the last point uses the cell below
    double nx, ny, nz;
    CalcCellFaceNormal(i, 1, 0, 2, &nx, &ny, &nz, false);
    EXPECT_NEAR(nx, s, 1e-12) << i;
    EXPECT_NEAR(ny, 0.0, 1e-12);
    EXPECT_NEAR(nz, -s, 1e-12);
  }
  double nx = 1, ny = 1, nz = 1;
  CalcCellFaceNormal(0, 0, 0, 0, &nx, &ny, &nz, false); // an I face of a zone one K thick
  EXPECT_EQ(nx, 0.0);
  EXPECT_EQ(nz, 0.0);
}

} // namespace
