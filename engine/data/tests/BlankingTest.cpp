// The blanking test: the cut-off itself is blanked, the corner rules of the
// three cell modes, and the IJK box's different bounds for points and cells.
#include "engine/data/Blanking.h"

#include "engine/data/DataSet.h"
#include "engine/data/FieldView.h"
#include "engine/data/Lock.h"
#include "engine/framecore/FrameCore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class BlankView : public FieldViewAccess {
public:
  BlankView() { Old = InstallFieldViewAccess(this); }
  ~BlankView() override { InstallFieldViewAccess(Old); }
  const BlankSettings_s &GetBlankSettings(const Frame_s *) override { return Settings; }
  BlankSettings_s Settings;

private:
  FieldViewAccess *Old;
};

class BlankingTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallFrameCoreAccess();
    Frame.FrameMode = Frame_TwoD;
    Frame.DataSet = AllocDataSet("blank", false);
    Frame.Blanking.Value.Var = 0;
    AddVarToDataSet(Frame.DataSet, 0, "B", false);
    CurFrame = &Frame;
    View.Settings.Value.Include = true;
  }
  void TearDown() override {
    CurFrame = nullptr;
    DeallocDataSet(&Frame.DataSet);
    ResetLockAndCurZone();
  }
  // Makes zone Zone of the given sizes and values current.
  void MakeZone(int32_t Zone, int32_t IMax, int32_t JMax, int32_t KMax,
                const std::vector<double> &Values) {
    ZoneSpec_t spec;
    spec.IMax = IMax;
    spec.JMax = JMax;
    spec.KMax = KMax;
    ASSERT_TRUE(AddZoneToDataSet(Frame.DataSet, Zone, &spec, false));
    FieldData_pa values = AllocFieldData(IMax * JMax * KMax, FieldDataType_Double, false);
    for (size_t n = 0; n < Values.size(); ++n)
      SetFieldDataValue(values, int32_t(n), Values[n]);
    SetFieldDataPtr(Frame.DataSet, Zone, 0, values);
    SetupCurZone(&Frame, Zone, false);
  }
  ValueBlankSettings_s &Value() { return View.Settings.Value; }

  Frame_s Frame;
  BlankView View;
};

TEST_F(BlankingTest, TheCutOffItselfIsBlanked) {
  MakeZone(0, 4, 1, 1, {5.0, 5.0001, 4.9999, 6});
  Value().CutOff = 5;
  Value().CutBelow = true;
  EXPECT_FALSE(PassesValueBlanking(BlankCell_K, 0, false, true, 0));
  EXPECT_TRUE(PassesValueBlanking(BlankCell_K, 1, false, true, 0));
  Value().CutBelow = false;
  EXPECT_FALSE(PassesValueBlanking(BlankCell_K, 0, false, true, 0));
  EXPECT_TRUE(PassesValueBlanking(BlankCell_K, 2, false, true, 0));
  Value().Include = false;
  EXPECT_TRUE(PassesValueBlanking(BlankCell_K, 0, false, true, 0));
}

TEST_F(BlankingTest, CellModesOverTheCorners) {
  const struct {
    int32_t IMax, JMax, KMax;
    std::vector<double> Values;
    FrameMode_e Mode;
    int32_t CellKind, Index, CellMode;
    bool Visible;
  } cases[] = {
      // A K cell of a 2D zone with corners 1, 1, 1, 9.
      {2, 2, 1, {1, 1, 1, 9}, Frame_TwoD, BlankCell_K, 0, ValueBlankCellMode_And, true},
      {2, 2, 1, {1, 1, 1, 9}, Frame_TwoD, BlankCell_K, 0, ValueBlankCellMode_Or, false},
      {2, 2, 1, {1, 1, 1, 9}, Frame_TwoD, BlankCell_K, 0, ValueBlankCellMode_Corner, false},
      // A volume cell whose only unblanked corner is a + 1.
      {2,
       2,
       2,
       {1, 9, 1, 1, 1, 1, 1, 1},
       Frame_ThreeD,
       BlankCell_Volume,
       0,
       ValueBlankCellMode_And,
       true},
      // Outside 3D a volume cell is its K cell: corner a + IJMax is not read.
      {2,
       2,
       2,
       {1, 1, 1, 1, 9, 9, 9, 9},
       Frame_TwoD,
       BlankCell_Volume,
       0,
       ValueBlankCellMode_And,
       false},
      // A 1-D zone's K cell has the corners a and a + 1 only.
      {3, 1, 1, {9, 1, 1}, Frame_TwoD, BlankCell_K, 1, ValueBlankCellMode_And, false},
      // An I cell spreads in J and K.
      {2, 2, 1, {1, 9, 1, 9}, Frame_TwoD, BlankCell_I, 0, ValueBlankCellMode_And, false},
      // A cell based on the last index of a direction repeats that index:
      // the first point of the next row (9, visible) is not one of its
      // corners, and nothing past the zone is read.
      {3, 2, 1, {1, 1, 1, 9, 1, 1}, Frame_TwoD, BlankCell_K, 2, ValueBlankCellMode_And, false},
      {2, 2, 1, {1, 1, 1, 9}, Frame_TwoD, BlankCell_I, 3, ValueBlankCellMode_Or, true},
      {2,
       2,
       2,
       {1, 1, 1, 1, 1, 1, 1, 9},
       Frame_ThreeD,
       BlankCell_Volume,
       7,
       ValueBlankCellMode_Or,
       true},
  };
  Value().CutOff = 2;
  for (const auto &c : cases) {
    TearDown();
    SetUp();
    Frame.FrameMode = c.Mode;
    MakeZone(0, c.IMax, c.JMax, c.KMax, c.Values);
    Value().CellMode = c.CellMode;
    Value().CutOff = 2;
    EXPECT_EQ(PassesValueBlanking(c.CellKind, c.Index, false, false, 0), c.Visible)
        << c.IMax << "x" << c.JMax << "x" << c.KMax << " kind " << c.CellKind << " mode "
        << c.CellMode;
  }
}

TEST_F(BlankingTest, ElementCornersComeFromTheNodeMap) {
  ZoneSpec_t spec;
  spec.IMax = 4;
  spec.JMax = 1;
  spec.KMax = 3;
  spec.Type = ZoneType_FETriangle;
  ASSERT_TRUE(AddZoneToDataSet(Frame.DataSet, 0, &spec, false));
  FieldData_pa values = AllocFieldData(4, FieldDataType_Float, false);
  const float v[] = {9, 1, 1, 1};
  for (int n = 0; n < 4; ++n)
    SetFieldDataValue(values, n, v[n]);
  SetFieldDataPtr(Frame.DataSet, 0, 0, values);
  NodeMap_pa map = AllocNodeMap(1, ZoneType_FETriangle, NodeMapStorageKind, false);
  const int32_t nodes[] = {1, 2, 0};
  std::copy(nodes, nodes + 3, GetNodeMapNodesPtr(map));
  SetZoneNodeMap(Frame.DataSet, 0, map);
  SetupCurZone(&Frame, 0, false);
  Value().CutOff = 2;
  Value().CellMode = ValueBlankCellMode_And;
  EXPECT_TRUE(PassesValueBlanking(BlankCell_K, 0, true, false, 0));
  Value().CellMode = ValueBlankCellMode_Corner;
  EXPECT_FALSE(PassesValueBlanking(BlankCell_K, 0, true, false, 0));
}

TEST_F(BlankingTest, IJKBoxBoundsDifferForPointsAndCells) {
  MakeZone(0, 11, 2, 2, std::vector<double>(44, 0.0));
  Value().Include = false;
  IJKBlankSettings_s &ijk = View.Settings.IJK;
  ijk.Include = true;
  ijk.Zone = 0;
  ijk.Mode = 0;
  // The whole box: cells 0..9 inside; an I cell reaches IMax; points 0..10.
  EXPECT_FALSE(PassesValueBlanking(BlankCell_K, 9, false, false, 0));
  EXPECT_FALSE(PassesValueBlanking(BlankCell_I, 10, false, false, 0));
  EXPECT_TRUE(PassesValueBlanking(BlankCell_K, 10, false, false, 0));
  EXPECT_FALSE(PassesValueBlanking(BlankCell_K, 0, false, true, 0));
  EXPECT_FALSE(PassesValueBlanking(BlankCell_K, 10, false, true, 0));

  ijk.IMinFract = 0.5; // IMin 5
  EXPECT_TRUE(PassesValueBlanking(BlankCell_K, 5, false, true, 0));
  EXPECT_FALSE(PassesValueBlanking(BlankCell_K, 5, false, false, 0));
  ijk.Mode = 1;
  EXPECT_FALSE(PassesValueBlanking(BlankCell_K, 5, false, true, 0));
  EXPECT_TRUE(PassesValueBlanking(BlankCell_K, 5, false, false, 0));
  // Other zones and finite-element zones are not boxed.
  EXPECT_TRUE(PassesValueBlanking(BlankCell_K, 5, false, true, 1));
  ijk.Mode = 0;
  EXPECT_TRUE(PassesValueBlanking(BlankCell_K, 9, false, false, 1));
}

} // namespace
