// The frame, pick-list and axis queries as an add-on calls them: 1-based
// numbers from the engine's 0-based pick entries, the frame rectangle, axis
// ranges, help requests and the pre-message hook, and the checks that end
// the process.
#include "StyleCommandTestSupport.h"

#include "engine/addon/FrameQueryExports.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/FieldData.h"
#include "engine/data/Lock.h"
#include "engine/data/PointLocate.h"
#include "engine/frame/Annotations.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/Help.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/interact/PickList.h"

#include "platform/win/Help.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace frame_query_exports_test {
namespace {

// The pick list, mouse mode, lock and pre-message functions are globals of the engine, so the
// fixture puts them back around each test. Otherwise one test's picks or hooks would be seen by
// the next.
class FrameQueryExportsTest : public StyleCommandTest {
protected:
  void SetUp() override {
    StyleCommandTest::SetUp();
    ResetLockAndCurZone();
    // The lock is taken after the reset, since the reset would drop it again. No unlock matches
    // it: TearDown clears the lock with the same reset.
    ZynUtilLockOn();
    NumPickObjects = 0;
  }
  void TearDown() override {
    // Entries can hold the addresses of frames, texts or geometries of a test, some of them on its
    // stack, so the list is emptied before the base class tears down.
    NumPickObjects = 0;
    CurrentMouseMode = Mouse_Select;
    FreePreTranslateCallbacks();
    ResetLockAndCurZone();
    StyleCommandTest::TearDown();
  }

  // Appends an entry straight to the engine's list, without a check for room. Object and SubIndex
  // are given as the engine stores them, mostly 0-based. The first entry is number 1 for the
  // exports.
  static void Pick(int32_t Kind, intptr_t Object, int32_t SubIndex) {
    PickObjects[NumPickObjects++] = MakePickEntry(Kind, Object, SubIndex);
  }
};

TEST_F(FrameQueryExportsTest, PickedZonePointsGiveOneBasedIndices) {
  // Zone 1 is finite-element with 50 nodes, and zone 2 is ordered with 10 x 5 x 3 points. The Zone
  // column below holds their 0-based numbers.
  FrameWithData(Frame_TwoD, {{50, 10, 3, ZoneType_FETriangle}, {10, 5, 3}}, 2);
  const struct {
    int32_t Zone, Offset;
    int32_t I, J, K;
  } cases[] = {
      {0, 41, 42, 1, 1}, // finite element: the node
      {1, 123, 4, 3, 3}, // 123 = 3 + 2 x 10 + 2 x 50
      {1, -1, 1, 1, 1},  // picked without a point
  };
  for (const auto &c : cases) {
    // Emptied for each case, so that the new pick is always number 1.
    NumPickObjects = 0;
    Pick(PickObject_Zone, c.Zone, c.Offset);
    // No case expects -7, so an index the export failed to write would show.
    int32_t i = -7, j = -7, k = -7;
    ZynUtilPickListGetZoneIndices(1, &i, &j, &k);
    EXPECT_EQ(std::vector<int32_t>({i, j, k}), std::vector<int32_t>({c.I, c.J, c.K})) << c.Offset;
    EXPECT_EQ(ZynUtilPickListGetZoneNumber(1), c.Zone + 1);
  }
}

TEST_F(FrameQueryExportsTest, PickedGeometryPointIsFoundInItsPolylineOnlyInAdjustMode) {
  NewFrame();
  GeomRecord_s geom;
  geom.GeomType = GeomForm_LineSegs;
  // Two polylines of 4 and 6 points share one run of offsets. Offset 6 passes the first four
  // points and leaves 2, which is point 3 of polyline 2. Offset 10 leaves 10 - 4 - 6 = 0 after
  // both, hence polyline 0 and point 1.
  geom.GeomData.NumGeoSegments = 2;
  geom.GeomData.NumSegPts[0] = 4;
  geom.GeomData.NumSegPts[1] = 6;
  const struct {
    int32_t Mode, Offset;
    int16_t Polyline;
    int32_t Point;
  } cases[] = {
      {Mouse_Adjust, 6, 2, 3},
      {Mouse_Adjust, 2, 1, 3},
      {Mouse_Adjust, 10, 0, 1}, // beyond the last polyline: the remainder
      {Mouse_Select, 6, 0, 0},
  };
  for (const auto &c : cases) {
    NumPickObjects = 0;
    CurrentMouseMode = c.Mode;
    Pick(PickObject_Geom, reinterpret_cast<intptr_t>(&geom), c.Offset);
    // Starts at -1 because 0 is a real answer: outside adjust mode the export must write 0 for
    // both the polyline and the point.
    int16_t polyline = -1;
    int32_t point = -1;
    ZynUtilPickListGetGeomInfo(1, &polyline, &point);
    EXPECT_EQ(polyline, c.Polyline) << c.Mode << " " << c.Offset;
    EXPECT_EQ(point, c.Point) << c.Mode << " " << c.Offset;
  }
}

TEST_F(FrameQueryExportsTest, OtherPickedKindsReadTheirEntries) {
  Frame_s *frame = NewFrame();
  // The frame's name is heap memory that the frame holds, so the old one is freed before the copy
  // takes its place.
  std::free(frame->Name);
  frame->Name = strdup("Plan");
  TextRecord_s *text = AllocTextRecord(true);
  text->Text = strdup("t");
  AddTextToList(text, &frame->TextList);
  Pick(PickObject_Frame, reinterpret_cast<intptr_t>(frame), 0);
  // The axis letter and its 0-based number are packed together in SubIndex, so the packing is
  // borrowed from MakeAxisPickEntry. Number 2 comes back as Y axis 3.
  Pick(PickObject_Axis, 1, MakeAxisPickEntry(1, 'Y', 2).SubIndex);
  // Mapping 4 is read back as 5. The point offset -1 stands for no point and comes back as 0 by
  // the same step of one.
  Pick(PickObject_XYMapping, 4, -1);
  Pick(PickObject_Text, reinterpret_cast<intptr_t>(text), 0);
  EXPECT_EQ(ZynUtilPickListGetCount(), 4);
  EXPECT_EQ(ZynUtilPickListGetType(2), PickObject_Axis);
  char *name = ZynUtilPickListGetFrameName(1);
  EXPECT_STREQ(name, "Plan");
  ZynUtilStringDealloc(&name); // handed out to the add-on
  EXPECT_EQ(ZynUtilPickListGetAxisKind(2), 'Y');
  EXPECT_EQ(ZynUtilPickListGetAxisNumber(2), 3);
  EXPECT_EQ(ZynUtilPickListGetXYMapNumber(3), 5);
  EXPECT_EQ(ZynUtilPickListGetXYMapIndex(3), 0);
  // A text is handed out as its record's id, not as a pointer. It is the frame's first text too,
  // so the base query gives the same id, while a frame without geometries gives 0.
  EXPECT_EQ(ZynUtilPickListGetText(4), int32_t(TextRecordId(text)));
  EXPECT_EQ(ZynUtilTextGetBase(), int32_t(TextRecordId(text)));
  EXPECT_EQ(ZynUtilGeomGetBase(), 0);
}

TEST_F(FrameQueryExportsTest, FrameRectangleAndCount) {
  Frame_s *frame = NewFrame();
  frame->FrameLayout.Position = {1, 7, 9, 1};
  double x = 0, y = 0, width = 0, height = 0;
  // The width is 9 - 1 = 8 and the height 7 - 1 = 6. The y handed out is the lower edge, 1, not
  // the 7 stored second in the rectangle.
  ZynUtilFrameGetPosAndSize(&x, &y, &width, &height);
  EXPECT_EQ(std::vector<double>({x, y, width, height}), std::vector<double>({1, 1, 8, 6}));
  EXPECT_EQ(ZynUtilFrameGetCount(), 1);
  EXPECT_EQ(ZynUtilFrameGetMode(), frame->FrameMode);
}

TEST_F(FrameQueryExportsTest, AxisRangeOfTheSecondYAxisOfAnXYFrame) {
  Frame_s *frame = FrameWithData(Frame_XY, {{5, 1, 1}}, 2);
  frame->XYMapAttributes.push_back(std::make_unique<XYMapAttributes_s>());
  frame->NumXYMaps = 1;
  // Axis numbers are 0-based here, so 1 is the second Y axis, which the add-on asks for as number
  // 2. The mapping is also made active below, which puts that axis in use.
  frame->XYMapAttributes[0]->Assign.YAxis = 1;
  if (!frame->ActiveXYMaps)
    frame->ActiveXYMaps = AllocSet(false);
  AddToSet(frame->ActiveXYMaps, 0, false);
  frame->XYAxes.YDetail[1].RangeMin = -3;
  frame->XYAxes.YDetail[1].RangeMax = 8;
  double low = 0, high = 0;
  ZynUtilAxisGetRange('Y', 2, &low, &high);
  EXPECT_EQ(low, -3);
  EXPECT_EQ(high, 8);
}

TEST_F(FrameQueryExportsTest, ProbeStartsFromACellOnlyWhereTheZoneHoldsIt) {
  InstallFrameCoreAccess(); // the data model reaches the frame's settings
  // A zone of 6 x 6 points has 5 x 5 cells. A start at I = 9 therefore lies outside it.
  Frame_s *frame = FrameWithData(Frame_TwoD, {{6, 6, 1}}, 3);
  frame->TwoDAxis.XVar = 0;
  frame->TwoDAxis.YVar = 1;
  if (!frame->ActiveFieldZones)
    frame->ActiveFieldZones = AllocSet(false);
  AddToSet(frame->ActiveFieldZones, 0, false);
  // Unit cells from the origin; the third variable is 10 x + y.
  for (int32_t v = 0; v < 3; v++) {
    FieldData_pa values = AllocFieldData(36, FieldDataType_Double, false);
    for (int32_t n = 0; n < 36; n++)
      SetFieldDataValue(values, n, v == 0 ? n % 6 : v == 1 ? n / 6 : 10 * (n % 6) + n / 6);
    SetFieldDataPtr(frame->DataSet, 0, v, values);
  }
  // The arrays were put into the data set directly, so the ranges are marked stale and the search
  // index is reset. Otherwise the probe could work from what was known before the values came in.
  frame->DataSet->RangesStale = true;
  ResetPointLocateIndex();
  const struct {
    const char *Name;
    int32_t I, J;
    int16_t Zone;
    int32_t Plane;
  } starts[] = {
      {"a cell of the zone", 2, 2, 1, Planes_K},
      {"a zone that does not exist", 1, 1, 7, Planes_K},
      {"a cell beyond the zone", 9, 1, 1, Planes_K},
  };
  // Each start has to lead to the same result. A start in a missing zone or beyond the zone's
  // cells is passed over, and the position is then searched for without it.
  for (const auto &c : starts) {
    SCOPED_TRACE(c.Name);
    int32_t i = c.I, j = c.J, k = 1, plane = c.Plane;
    int16_t zone = c.Zone;
    double values[3] = {};
    // The indices, plane and zone go in as the start and come back as the cell found. The position
    // (3.5, 2.5) lies in the cell whose lowest corner is (3, 2), that is I = 4 and J = 3, and the
    // third variable is 10 x 3.5 + 2.5 = 37.5.
    ASSERT_TRUE(ZynUtilProbeAtPosition(3.5, 2.5, 0, &i, &j, &k, &plane, &zone, 1, values, nullptr,
                                       0, 0, 0));
    EXPECT_EQ(std::vector<int32_t>({i, j, k, zone}), std::vector<int32_t>({4, 3, 1, 1}));
    EXPECT_NEAR(values[2], 37.5, 1e-12);
  }
  // Outside the data the position still travels back in the values.
  int32_t i = -4, j = 0, k = 0, plane = 77;
  int16_t zone = 0;
  double values[3] = {};
  // The flag after the zone is 0, so the cell is not used as a start. That is why values such as
  // -4 and 77 neither stop the process nor matter to the result.
  EXPECT_FALSE(ZynUtilProbeAtPosition(50, 60, 0, &i, &j, &k, &plane, &zone, 0, values, nullptr, 0,
                                      1, 0));
  EXPECT_EQ(std::vector<double>({values[0], values[1]}), std::vector<double>({50, 60}));
}

// The functions receive nothing but the message, so they note their calls here, in the order they
// ran.
std::vector<int> PreMessageCalls;
// Returns 0 to leave the message to the next function. SecondPreMessage returns 1, which ends the
// round.
ZynBoolean_t FirstPreMessage(ZynMessage_t *) {
  PreMessageCalls.push_back(1);
  return 0;
}
ZynBoolean_t SecondPreMessage(ZynMessage_t *) {
  PreMessageCalls.push_back(2);
  return 1;
}

TEST_F(FrameQueryExportsTest, PreMessageFunctionsRunNewestFirstUntilOneHandles) {
  PreMessageCalls.clear();
  EXPECT_TRUE(ZynUtilInterfaceWinAddPreMsgFn(FirstPreMessage));
  EXPECT_TRUE(ZynUtilInterfaceWinAddPreMsgFn(SecondPreMessage));
  win::MSG message;
  message.message = 0x0100; // a key going down
  EXPECT_EQ(PreTranslateHostMessage(&message), 1);
  // SecondPreMessage was added last, so it runs first and handles the message. FirstPreMessage is
  // never reached.
  EXPECT_EQ(PreMessageCalls, std::vector<int>{2});
  // Without this the functions added above would stay in the chain, and the reversed order could
  // not be tested by itself.
  FreePreTranslateCallbacks();
  EXPECT_TRUE(ZynUtilInterfaceWinAddPreMsgFn(SecondPreMessage));
  EXPECT_TRUE(ZynUtilInterfaceWinAddPreMsgFn(FirstPreMessage));
  PreMessageCalls.clear();
  EXPECT_EQ(PreTranslateHostMessage(&message), 1);
  EXPECT_EQ(PreMessageCalls, (std::vector<int>{1, 2}));
}

TEST_F(FrameQueryExportsTest, HelpFileRequestIsPassedOn) {
  win::ClearHelpRequests();
  ZynUtilHelp("addon.hlp", 1, 12);
  // The middle argument says whether a topic is given. With 0 the number is ignored, even below 0,
  // while a negative topic with 1 ends the process, as the last test checks.
  ZynUtilHelp("addon.hlp", 0, -5); // no topic: any number
  ASSERT_EQ(win::HelpRequests().size(), 2u);
  EXPECT_EQ(win::HelpRequests()[0].Command, win::HELP_CONTEXT);
  EXPECT_EQ(win::HelpRequests()[0].Data, 12u);
  // Looks for the name inside the path and does not compare the whole, so the request may carry a
  // folder in front of it.
  EXPECT_NE(win::HelpRequests()[0].File.find("addon.hlp"), std::string::npos);
  EXPECT_NE(win::HelpRequests()[1].Command, win::HELP_CONTEXT);
}

using FrameQueryExportsDeathTest = FrameQueryExportsTest;

// The alias gives this suite a name ending in DeathTest. GoogleTest runs such suites ahead of the
// others, before other tests can have started threads that a child process would not cope with.
TEST_F(FrameQueryExportsDeathTest, BadArgumentsEndTheProcessWithTheirExplanation) {
  FrameWithData(Frame_TwoD, {{50, 10, 3, ZoneType_FETriangle}, {3, 3, 1}}, 2);
  // The single pick makes 1 the only valid number, so 0 and 2 are the nearest wrong ones on either
  // side.
  Pick(PickObject_Zone, 0, 0);
  struct StopCase {
    const char *Name;
    std::function<void()> Call;
    const char *Expected;
  };
  // The expected texts are regular expressions searched for in the child's error output, which is
  // why a full stop is escaped. Zone 2 has 3 x 3 x 1 = 9 points, so point 10 is the first past its
  // end.
  const StopCase cases[] = {
      {"pick list index 0", [] { ZynUtilPickListGetType(0); },
       "Explanation: Invalid pick list index\n"},
      {"above the count", [] { ZynUtilPickListGetType(2); },
       "Explanation: Invalid pick list index\n"},
      {"zone entry read as a text", [] { ZynUtilPickListGetText(1); },
       "Explanation: Invalid pick list index - object is not a text"},
      {"Z axis of a 2D frame",
       [] {
         // Left unset because the axis check ends the process before either could be written.
         double low, high;
         ZynUtilAxisGetRange('Z', 1, &low, &high);
       },
       "Explanation: Invalid axis for the current frame mode\\."},
      {"IJK cell of a finite-element zone", [] { ZynUtilBlankingCheckIJKCell(1, 2, 1); },
       "Explanation: Invalid zone number argument - zone is not IJK-ordered\\."},
      {"cell past the zone", [] { ZynUtilBlankingCheckIJKCell(2, 2, 10); },
       "Explanation: Invalid point index argument\\."},
      {"help topic below 0", [] { ZynUtilHelp("a.hlp", 1, -1); },
       "Explanation: Invalid HelpID Parameter"},
      {"no pre-message function", [] { ZynUtilInterfaceWinAddPreMsgFn(nullptr); },
       "Explanation: Invalid Function Pointer"},
  };
  for (const StopCase &c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EXIT(
        {
          ResetErrorReport(); // the report goes to standard error
          BatchModeFlag = true;
          c.Call();
        },
        ::testing::ExitedWithCode(1), c.Expected);
  }
}

} // namespace
} // namespace frame_query_exports_test
