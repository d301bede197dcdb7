// Deleting zones: the frames that show the data set renumber their zone
// styles, active zones, attached annotations, XY maps and IJK-blanking
// zone in step with the data set, and the refusals leave everything as it
// was.
#include "engine/frame/ZoneDelete.h"

#include "MessageRecorder.h"
#include "SetMembers.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/settings/StyleServices.h"
#include "engine/templates/FrameTemplates.h"

#include "FrameTemplatesTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Three zones "a", "b", "c" of 2 x 2 points and the variables X and Y.
DataSet_s *ThreeZones() {
  DataSet_s *data = AllocDataSet("three", false);
  EXPECT_TRUE(AllocDataSetArrays(data, 3, 2, false));
  EXPECT_TRUE(AddVarToDataSet(data, 0, "X", false));
  EXPECT_TRUE(AddVarToDataSet(data, 1, "Y", false));
  for (const char *name : {"a", "b", "c"}) {
    ZoneSpec_t spec;
    spec.Name = const_cast<char *>(name);
    spec.IMax = spec.JMax = 2;
    spec.KMax = 1;
    // Read before the zone is added, because adding it raises NumZones; afterwards the values
    // would go to the wrong zone.
    const int32_t zone = data->NumZones;
    EXPECT_TRUE(AddZoneToDataSet(data, zone, &spec, false));
    for (int32_t v = 0; v < 2; ++v) {
      // Four values match the 2 x 2 x 1 points of the zone.
      FieldData_pa values = AllocFieldData(4, FieldDataType_Float, false);
      ZeroFieldData(values);
      SetFieldDataPtr(data, zone, v, values);
    }
  }
  return data;
}

// Each test starts with an empty frame, attaches a data set, deletes zones and compares what the
// frame still refers to. State changes are recorded through the installed style services as a code
// followed by the removed zones, so the tests see both the renumbered frame and the announcement.
// Core access is installed before the base SetUp runs, and the frame is created last.
class ZoneDeleteTest : public FrameTemplatesTest {
protected:
  void SetUp() override {
    InstallFrameCoreAccess();
    FrameTemplatesTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so the failure has to be
    // checked here to stop this one.
    if (HasFatalFailure())
      return;
    InstallStyleServices({[this](StateChange_e Code, ArbParam_t Data) {
                            std::string line = std::to_string(Code);
                            // Data is read as a set for this code alone; for other codes only the
                            // number is recorded. "2 1" therefore means code 2 with zone 1
                            // removed.
                            if (Code == StateChange_ZonesRemoved)
                              for (int32_t m : SetMembers(reinterpret_cast<const Set_s *>(Data)))
                                line += " " + std::to_string(m);
                            Broadcasts.push_back(line);
                          },
                          {}});
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
  }
  void Attach(FrameMode_e Mode) {
    DataSet_s *data = ThreeZones();
    ASSERT_TRUE(ReplaceFrameDataSet(&data, Replace_CurrentFrame, true, Mode));
    // Attaching causes state changes of its own; dropping them leaves only those of the deletion
    // under test.
    Broadcasts.clear();
  }
  void AttachText(int16_t Zone) {
    TextRecord_s *text = AllocTextRecord(false);
    text->AttachToZone = true;
    text->Zone = Zone;
    // The text keeps its original zone in its wording, so "on 2 -> 1" shows that an annotation
    // made for zone 2 now refers to zone 1.
    text->Text = DupString(("on " + std::to_string(Zone)).c_str());
    ASSERT_TRUE(AddTextToList(text, &CurFrame->TextList));
  }
  Strings Texts() const {
    Strings result;
    for (const TextRecord_s *t = CurFrame->TextList; t; t = t->Next)
      result.push_back(std::string(t->Text) + " -> " + std::to_string(t->Zone));
    return result;
  }

  Strings Broadcasts;
  MessageRecorder Messages;
};

TEST_F(ZoneDeleteTest, TwoDFrameRenumbersStylesActiveZonesTextsAndBlanking) {
  Attach(Frame_TwoD);
  // Marks the style of zone "c", so that it can be recognised after moving from slot 2 to slot 1.
  CurFrame->FieldAttributes[2]->IJKMode.Planes = Planes_I;
  // Leaves zones 1 and 2 active. Deleting zone 1 drops it from the set and lowers 2 to 1, which
  // gives the expected {1}.
  RemoveFromSet(CurFrame->ActiveFieldZones, 0);
  AttachText(1);
  AttachText(2);
  AttachText(0);
  CurFrame->Blanking.IJK.Include = true;
  CurFrame->Blanking.IJK.Zone = 2;

  ASSERT_TRUE(DeleteZone(1, true));

  EXPECT_STREQ(GetZoneName(CurFrame->DataSet, 1), "c");
  ASSERT_EQ(CurFrame->FieldAttributes.size(), 2u);
  EXPECT_EQ(CurFrame->FieldAttributes[1]->IJKMode.Planes, Planes_I);
  EXPECT_EQ(SetMembers(CurFrame->ActiveFieldZones), (std::vector<int32_t>{1}));
  // The text on the deleted zone is gone, the one above it moves down and the one below it is
  // untouched.
  EXPECT_EQ(Texts(), (Strings{"on 2 -> 1", "on 0 -> 0"}));
  EXPECT_TRUE(CurFrame->Blanking.IJK.Include);
  EXPECT_EQ(CurFrame->Blanking.IJK.Zone, 1);
  EXPECT_EQ(Broadcasts, (Strings{"2 1"}));

  // The blanking zone itself goes: blanking is switched off.
  ASSERT_TRUE(DeleteZone(1, false));
  EXPECT_FALSE(CurFrame->Blanking.IJK.Include);
  EXPECT_EQ(CurFrame->Blanking.IJK.Zone, -1);
  EXPECT_EQ(SetMembers(CurFrame->ActiveFieldZones), (std::vector<int32_t>{0}))
      << "an emptied active set takes the lowest zone";
  EXPECT_TRUE(Messages.Texts().empty());
}

TEST_F(ZoneDeleteTest, XYFrameDropsTheMapOfTheZoneAndLowersTheMapsAbove) {
  Attach(Frame_XY);
  ASSERT_EQ(CurFrame->NumXYMaps, 3);
  // In an XY frame a text's zone names a map: the text on map 2 follows the
  // map, the one on map 1 goes with it.
  AttachText(1);
  AttachText(2);

  // The set stays with the caller, which still frees it after the deletion.
  Set_pa zones = AllocSet(false);
  AddToSet(zones, 1, false);
  ASSERT_TRUE(DeleteZones(zones));
  DeallocSet(&zones);

  ASSERT_EQ(CurFrame->NumXYMaps, 2);
  EXPECT_EQ(CurFrame->XYMapAttributes[0]->Assign.Zone, 0);
  EXPECT_EQ(CurFrame->XYMapAttributes[1]->Assign.Zone, 1);
  // The test never sets this colour; it is what the third map had when the frame was attached, so
  // finding it at index 1 shows that the map moved as a whole.
  EXPECT_EQ(CurFrame->XYMapAttributes[1]->Lines.Color, 3) << "zone c's map keeps its style";
  EXPECT_EQ(Texts(), (Strings{"on 2 -> 1"}));
  // The announcement gives the zone by its number before the deletion, and only once.
  EXPECT_EQ(Broadcasts, (Strings{"2 1"}));
}

TEST_F(ZoneDeleteTest, RefusalsChangeNothing) {
  DataSet_s *data = AllocDataSet("one", false);
  ASSERT_TRUE(AllocDataSetArrays(data, 1, 1, false));
  ASSERT_TRUE(AddVarToDataSet(data, 0, "X", false));
  ZoneSpec_t spec;
  spec.IMax = 2;
  ASSERT_TRUE(AddZoneToDataSet(data, 0, &spec, false));
  ASSERT_TRUE(ReplaceFrameDataSet(&data, Replace_CurrentFrame, true, Frame_XY));
  // With a single zone, 0 is refused as the last one, while 4 is reported as non-existent, so the
  // range check takes precedence. The empty set below has a message of its own.
  DeleteZone(0, true);
  DeleteZone(4, true);
  Set_pa none = AllocSet(false);
  DeleteZones(none);
  DeallocSet(&none);
  EXPECT_EQ(Messages.Texts(),
            (Strings{"Cannot delete last zone in a dataset.", "Attempt to delete non-existent zone",
                     "Invalid set of zones to delete"}));
  EXPECT_EQ(CurFrame->DataSet->NumZones, 1);
}

} // namespace
