// Tests of attaching data sets to frames with their zone and XY-map styles.
#include "engine/frame/DataSetAttach.h"

#include "MessageRecorder.h"
#include "SetMembers.h"
#include "engine/base/Set.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/settings/StyleServices.h"

#include "FrameTemplatesTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A data set of Zones zones of 2 points and Vars variables.
DataSet_s *MakeDataSet(int32_t Zones, int32_t Vars, int16_t Color = ZoneColorNotGiven) {
  // Zones and variables get exactly the room they need. The caller owns the result until it passes
  // it to ReplaceFrameDataSet.
  DataSet_s *Data = AllocDataSet(nullptr, false);
  EXPECT_TRUE(AllocDataSetArrays(Data, Zones, Vars, false));
  for (int32_t V = 0; V < Vars; V++)
    EXPECT_TRUE(AddVarToDataSet(Data, V, ("V" + std::to_string(V + 1)).c_str(), false));
  for (int32_t Z = 0; Z < Zones; Z++) {
    ZoneSpec_t Spec;
    Spec.IMax = 2;
    Spec.JMax = Spec.KMax = 1;
    // A given colour goes to the second zone alone, so its neighbours show the colours a zone gets
    // without one.
    Spec.Color = Z == 1 ? Color : ZoneColorNotGiven;
    EXPECT_TRUE(AddZoneToDataSet(Data, Z, &Spec, false));
  }
  return Data;
}

// Starts every test with one new frame that has no data set, and records the codes of state
// changes in Broadcasts, in order. The recorder is installed before the frame is created; creating
// it this way adds no entry, which the failed append relies on when it expects an empty list.
class DataSetAttachTest : public FrameTemplatesTest {
protected:
  void SetUp() override {
    FrameTemplatesTest::SetUp();
    // An ASSERT that fails in the base SetUp returns from that function only, so the rest has to
    // be skipped here.
    if (HasFatalFailure())
      return;
    InstallStyleServices(
        {[this](StateChange_e Code, ArbParam_t) { Broadcasts.push_back(Code); }, {}});
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
  }

  std::vector<StateChange_e> Broadcasts;
};

TEST_F(DataSetAttachTest, TwoVariablesGiveOneMapPerZone) {
  DataSet_s *Data = MakeDataSet(3, 2);
  ASSERT_TRUE(ReplaceFrameDataSet(&Data, Replace_CurrentFrame, true, Frame_XY));
  // The data set now belongs to the frame, and the caller's pointer is cleared so that it is not
  // freed twice.
  EXPECT_EQ(Data, nullptr);
  ASSERT_EQ(CurFrame->FrameMode, Frame_XY);
  ASSERT_EQ(CurFrame->NumXYMaps, 3);
  for (int32_t Map = 0; Map < 3; Map++) {
    const XYMapAttributes_s &M = *CurFrame->XYMapAttributes[Map];
    EXPECT_STREQ(M.Name, "&ZN&");
    EXPECT_EQ(M.Assign.Zone, Map);
    EXPECT_EQ(M.Assign.XAxisVar, 0);
    EXPECT_EQ(M.Assign.YAxisVar, 1);
    EXPECT_EQ(M.Lines.Color, Map + 1); // red, green, blue
    EXPECT_EQ(M.Symbols.FillColor, Map + 1);
  }
  // Every zone gets a map, but the first alone is switched on.
  EXPECT_EQ(SetMembers(CurFrame->ActiveXYMaps), std::vector<int32_t>{0});
  EXPECT_EQ(Broadcasts.back(), StateChange_DataSetReplaced);
}

// With a single zone the maps run over the variables instead: variable 0 stays on X, and variables
// 1 to 3 each give one map, 4 - 1 = 3 in total.
TEST_F(DataSetAttachTest, OneZoneOfFourVariablesGivesAMapPerFurtherVariable) {
  DataSet_s *Data = MakeDataSet(1, 4);
  ASSERT_TRUE(ReplaceFrameDataSet(&Data, Replace_CurrentFrame, true, Frame_XY));
  ASSERT_EQ(CurFrame->NumXYMaps, 3);
  for (int32_t Map = 0; Map < 3; Map++) {
    const XYMapAttributes_s &M = *CurFrame->XYMapAttributes[Map];
    EXPECT_STREQ(M.Name, "&DV&");
    EXPECT_EQ(M.Assign.XAxisVar, 0);
    EXPECT_EQ(M.Assign.YAxisVar, Map + 1);
  }
}

TEST_F(DataSetAttachTest, MapArrayGrowsToTenThenDoubles) {
  DataSet_s *Data = MakeDataSet(1, 2);
  ASSERT_TRUE(ReplaceFrameDataSet(&Data, Replace_CurrentFrame, true, Frame_Sketch));
  ASSERT_EQ(CurFrame->NumXYMaps, 0);
  EXPECT_TRUE(AddXYMapToFrame(CurFrame, nullptr, true));
  // The size of the array is its capacity; NumXYMaps counts the maps in use. The first map makes
  // room for 10, and the eleventh doubles that to 20.
  EXPECT_EQ(CurFrame->XYMapAttributes.size(), 10u);
  EXPECT_EQ(CurFrame->XYMapAttributes[0]->Name, nullptr);
  for (int I = 1; I < 10; I++)
    ASSERT_TRUE(AddXYMapToFrame(CurFrame, "m", true));
  EXPECT_EQ(CurFrame->XYMapAttributes.size(), 10u);
  ASSERT_TRUE(AddXYMapToFrame(CurFrame, "m", true));
  EXPECT_EQ(CurFrame->XYMapAttributes.size(), 20u);
  EXPECT_EQ(CurFrame->NumXYMaps, 11);
  EXPECT_EQ(CurFrame->XYMapAttributes[6]->Lines.Color, 1); // the cycle starts again
}

TEST_F(DataSetAttachTest, MapsMadeAfterDeletingMapsHaveTheirRecords) {
  // Deleting map by map, then new default maps, a copy to a new map and a
  // plain new map: every map below NumXYMaps has its style record.
  DataSet_s *Data = MakeDataSet(1, 4);
  ASSERT_TRUE(ReplaceFrameDataSet(&Data, Replace_CurrentFrame, true, Frame_XY));
  ASSERT_EQ(CurFrame->NumXYMaps, 3);
  // From the last map down, because deleting a map moves the later ones to lower numbers.
  for (int32_t Map = 2; Map >= 0; Map--)
    ASSERT_TRUE(DeleteXYMapFromFrame(CurFrame, Map));
  EXPECT_EQ(CurFrame->NumXYMaps, 0);
  EXPECT_EQ(CurFrame->XYMapAttributes.size(), 10u); // the capacity stays
  CreateDefaultXYMaps(CurFrame);
  ASSERT_EQ(CurFrame->NumXYMaps, 3);
  ASSERT_TRUE(DeleteXYMapFromFrame(CurFrame, 0));
  // Map 2 does not exist yet: two maps are left, so the copy lands just past the last one and
  // raises the count to 3.
  ASSERT_TRUE(CopyXYMap(1, 2));
  ASSERT_TRUE(AddXYMapToFrame(CurFrame, "new", true));
  ASSERT_EQ(CurFrame->NumXYMaps, 4);
  // Places from NumXYMaps up to the capacity must be empty, so that no leftover record is taken
  // for a map.
  for (int32_t Map = 0; Map < 10; Map++)
    EXPECT_EQ(CurFrame->XYMapAttributes[Map] != nullptr, Map < 4) << Map;
  std::vector<int32_t> YVars;
  for (int32_t Map = 0; Map < 4; Map++)
    YVars.push_back(CurFrame->XYMapAttributes[Map]->Assign.YAxisVar);
  // The default maps have Y variables 1, 2, 3. Deleting map 0 leaves 2, 3; copying map 1 gives 2,
  // 3, 3; the plain new map adds variable 1.
  EXPECT_EQ(YVars, (std::vector<int32_t>{2, 3, 3, 1}));
  EXPECT_STREQ(CurFrame->XYMapAttributes[2]->Name, nullptr); // a copy keeps its own name
  EXPECT_STREQ(CurFrame->XYMapAttributes[3]->Name, "new");
}

TEST_F(DataSetAttachTest, ZoneStylesTakeTheZoneColourFromTheFile) {
  DataSet_s *Data = MakeDataSet(3, 2, 5);
  ASSERT_TRUE(ReplaceFrameDataSet(&Data, Replace_CurrentFrame, true, Frame_TwoD));
  ASSERT_EQ(CurFrame->FieldAttributes.size(), 3u);
  EXPECT_EQ(CurFrame->FieldAttributes[0]->Mesh.Color, 1);
  // By position this zone would get colour 2; the colour given with the zone wins, for the
  // boundary as well as the mesh. The zones around it keep 1 and 3.
  EXPECT_EQ(CurFrame->FieldAttributes[1]->Mesh.Color, 5);
  EXPECT_EQ(CurFrame->FieldAttributes[1]->Boundary.Color, 5);
  EXPECT_EQ(CurFrame->FieldAttributes[2]->Shade.Color, 3);
  EXPECT_EQ(SetMembers(CurFrame->ActiveFieldZones), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(DataSetAttachTest, KeptStyleLosesAMissingContourVariable) {
  DataSet_s *Data = MakeDataSet(1, 4);
  ASSERT_TRUE(ReplaceFrameDataSet(&Data, Replace_CurrentFrame, true, Frame_TwoD));
  // Variable 3 exists among four but not in the smaller data set of two, whose variables are 0 and
  // 1. Contour is left as the only layer on, so that losing it leaves no field layer.
  CurFrame->GlobalContour.Var = 3;
  CurFrame->FieldLayers.ShowContour = true;
  CurFrame->FieldLayers.ShowMesh = false;
  CurFrame->FieldLayers.ShowBoundary = false;
  MessageRecorder Recorder;
  DataSet_s *Smaller = MakeDataSet(1, 2);
  ASSERT_TRUE(ReplaceFrameDataSet(&Smaller, Replace_CurrentFrame, false, 0));
  // The kept style is repaired, not refused: the reference becomes -1, contouring goes off and the
  // mesh comes on.
  EXPECT_EQ(CurFrame->GlobalContour.Var, -1);
  EXPECT_FALSE(CurFrame->FieldLayers.ShowContour);
  EXPECT_TRUE(CurFrame->FieldLayers.ShowMesh); // the last field layer went off
  EXPECT_EQ(CurFrame->FrameMode, Frame_TwoD);
  EXPECT_EQ(Recorder.Texts(),
            std::vector<std::string>{"Old style references attributes not available in the new "
                                     "dataset.  The style may be adjusted."});
}

TEST_F(DataSetAttachTest, KeptStyleOfASurfaceZoneReturnsToKPlanes) {
  DataSet_s *Data = MakeDataSet(2, 2);
  ASSERT_TRUE(ReplaceFrameDataSet(&Data, Replace_CurrentFrame, true, Frame_TwoD));
  CurFrame->FieldAttributes[1]->IJKMode.Planes = Planes_I;
  MessageRecorder Recorder;
  DataSet_s *Again = MakeDataSet(2, 2);
  ASSERT_TRUE(ReplaceFrameDataSet(&Again, Replace_CurrentFrame, false, 0));
  EXPECT_EQ(CurFrame->FieldAttributes[1]->IJKMode.Planes, Planes_K);
  EXPECT_EQ(Recorder.Texts().size(), 1u); // zone 2 is active: a change

  DataSet_s *Same = MakeDataSet(2, 2);
  ASSERT_TRUE(ReplaceFrameDataSet(&Same, Replace_CurrentFrame, false, 0));
  EXPECT_EQ(Recorder.Texts().size(), 1u); // nothing to repair this time
}

// An append takes over the source even when it fails: the pointer is null afterwards and nothing
// is broadcast. The first attempt fails because the frame has no data set, the second because
// three variables do not match two.
TEST_F(DataSetAttachTest, FailedAppendFreesTheSourceAndReportsFailure) {
  DataSet_s *Source = MakeDataSet(1, 2);
  MessageRecorder Recorder;
  EXPECT_FALSE(ReplaceFrameDataSet(&Source, Replace_Append, false, 0)); // no data set to append to
  EXPECT_EQ(Source, nullptr);
  EXPECT_TRUE(Broadcasts.empty());
  EXPECT_EQ(Recorder.Texts(), std::vector<std::string>{"Invalid DataSets for Concatonation."});

  DataSet_s *Data = MakeDataSet(1, 2);
  ASSERT_TRUE(ReplaceFrameDataSet(&Data, Replace_CurrentFrame, true, Frame_TwoD));
  // The attach just before was successful and left entries; they must go before the check that a
  // failure broadcasts nothing.
  Broadcasts.clear();
  DataSet_s *Mismatch = MakeDataSet(1, 3);
  EXPECT_FALSE(ReplaceFrameDataSet(&Mismatch, Replace_Append, false, 0));
  EXPECT_EQ(Mismatch, nullptr);
  EXPECT_TRUE(Broadcasts.empty());
  // The refused append must leave the frame's data set as it was.
  EXPECT_EQ(CurFrame->DataSet->NumZones, 1);
  EXPECT_EQ(Recorder.Texts().size(), 2u); // the data set's own refusal
}

TEST_F(DataSetAttachTest, AppendAddsZoneStyles) {
  DataSet_s *Data = MakeDataSet(1, 2);
  ASSERT_TRUE(ReplaceFrameDataSet(&Data, Replace_CurrentFrame, true, Frame_TwoD));
  DataSet_s *More = MakeDataSet(2, 2);
  ASSERT_TRUE(ReplaceFrameDataSet(&More, Replace_Append, false, 0));
  EXPECT_EQ(CurFrame->DataSet->NumZones, 3);
  ASSERT_EQ(CurFrame->FieldAttributes.size(), 3u);
  // The colour follows the zone's place in the joined data set, 2 + 1 = 3, not its place in the
  // appended one.
  EXPECT_EQ(CurFrame->FieldAttributes[2]->Mesh.Color, 3);
  EXPECT_EQ(SetMembers(CurFrame->ActiveFieldZones), std::vector<int32_t>{0}); // new zones stay off
  // An append is announced as new zones, not as a replaced data set.
  EXPECT_EQ(Broadcasts.back(), StateChange_ZonesCreated);
}

TEST_F(DataSetAttachTest, VerifyXYMapsDropsMapsOfVanishedVariables) {
  DataSet_s *Data = MakeDataSet(1, 4);
  ASSERT_TRUE(ReplaceFrameDataSet(&Data, Replace_CurrentFrame, true, Frame_XY));
  CurFrame->XYMapAttributes[0]->Curves.WeightVar = 2;
  // Variable 9 does not exist, while the weight variable 2 set above does and must survive the
  // removal of variable 3.
  CurFrame->XYMapAttributes[0]->ErrorBars.Var = 9;
  CurFrame->XYLayers.ShowErrorBars = true;
  RemoveVarFromDataSet(CurFrame->DataSet, 3);
  // The three maps have Y variables 1, 2 and 3. The last one loses its variable and is deleted,
  // which makes the result false.
  EXPECT_FALSE(VerifyXYMaps(CurFrame));
  EXPECT_EQ(CurFrame->NumXYMaps, 2);
  // The result was FALSE already, so the references are left for later.
  EXPECT_EQ(CurFrame->XYMapAttributes[0]->ErrorBars.Var, 9);
  // With no map left to drop, this call gets to the other references: 9 becomes -1 and the error
  // bar layer goes off. That is a change too, so the result is false again, and the next call
  // finds nothing to do.
  EXPECT_FALSE(VerifyXYMaps(CurFrame));
  EXPECT_EQ(CurFrame->XYMapAttributes[0]->Curves.WeightVar, 2);
  EXPECT_EQ(CurFrame->XYMapAttributes[0]->ErrorBars.Var, -1);
  EXPECT_FALSE(CurFrame->XYLayers.ShowErrorBars);
  EXPECT_TRUE(VerifyXYMaps(CurFrame));
}

} // namespace

namespace {

// Attaching keeps the entry of the loaded file and its own name but clears the converted name.
TEST_F(DataSetAttachTest, ConvertedFileNamesAreDroppedOnAttach) {
  DataSet_s *Data = MakeDataSet(1, 2);
  Data->LoadInfo.FileList = std::make_unique<LoadedFile_t>();
  Data->LoadInfo.FileList->FileName = strdup("site.dat");
  Data->LoadInfo.FileList->ConvertedFileName = strdup("/tmp/qza1234");
  ASSERT_TRUE(ReplaceFrameDataSet(&Data, Replace_CurrentFrame, true, Frame_TwoD));
  const LoadedFile_t *File = CurFrame->DataSet->LoadInfo.FileList.get();
  ASSERT_NE(File, nullptr);
  EXPECT_STREQ(File->FileName, "site.dat");
  EXPECT_EQ(File->ConvertedFileName, nullptr);
}

TEST_F(DataSetAttachTest, ResetFrameLayoutKeepsThePosition) {
  CurFrame->FrameLayout.ShowBorder = false;
  // The four values are X1, Y1, X2, Y2; the checks below take the first and the last.
  CurFrame->FrameLayout.Position = {2, 6, 7, 1};
  CurFrame->FrameLayout.BackgroundColor = 3;
  // StyleBase selects where the reset takes its values from, here the factory template. It is a
  // global, and the last check expects it back at StyleBase_Config after the call.
  StyleBase = StyleBase_Factory;
  EXPECT_TRUE(ResetFrameLayout(CurFrame));
  EXPECT_TRUE(CurFrame->FrameLayout.ShowBorder);
  EXPECT_EQ(CurFrame->FrameLayout.BackgroundColor,
            FactoryFrameTemplate->FrameLayout.BackgroundColor);
  EXPECT_EQ(CurFrame->FrameLayout.Position.X1, 2);
  EXPECT_EQ(CurFrame->FrameLayout.Position.Y2, 1);
  EXPECT_EQ(StyleBase, StyleBase_Config);
}

} // namespace
