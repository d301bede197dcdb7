// Zone creation and transformation: the coordinates of rectangular and
// circular zones, the XY list parser, duplicates of index sub-ranges, and
// the in-place transformations, on the frame stand-in with recorded hooks.
#include "engine/data/ZoneCreate.h"

#include "MessageRecorder.h"
#include "ZoneHooksRecorder.h"
#include "engine/data/Lock.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/framecore/FrameCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Creates and transforms zones in a frame that starts in sketch mode without a data set. The
// functions under test work on CurFrame, so SetUp installs the frame there, and tests that need
// existing data call MakeTwoDZone first. Results are read back from the arrays through Values,
// while Hooks and Messages record the notifications and the error texts.
class ZoneCreateTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallFrameCoreAccess();
    Frame.FrameMode = Frame_Sketch;
    Frame.ActiveFieldZones = AllocSet(false);
    Frame.TwoDAxis.XVar = 0;
    Frame.TwoDAxis.YVar = 1;
    CurFrame = &Frame;
  }
  void TearDown() override {
    CurFrame = nullptr;
    DeallocDataSet(&Frame.DataSet);
    DeallocSet(&Frame.ActiveFieldZones);
    ResetLockAndCurZone();
  }
  DataSet_s *Data() { return Frame.DataSet; }
  // Returns a copy, so the result stays valid when the zone changes later. A missing array gives
  // an empty vector, because the loop condition tests the pointer before its count.
  std::vector<double> Values(int32_t Zone, int32_t Var) {
    const FieldData_s *values = GetFieldDataPtr(Data(), Zone, Var);
    std::vector<double> out;
    for (int32_t n = 0; values && n < values->Count; ++n)
      out.push_back(GetFieldDataValue(values, n));
    return out;
  }
  // A 2D data set of variables X, Y and P with one zone.
  void MakeTwoDZone(int32_t IMax, int32_t JMax) {
    const char *names[] = {"X", "Y", "P"};
    ASSERT_TRUE(CreateNewDataSet("t", 3, names, false));
    Frame.FrameMode = Frame_TwoD;
    ZoneSpec_t spec;
    spec.IMax = IMax;
    spec.JMax = JMax;
    spec.KMax = 1;
    ASSERT_TRUE(AddZone(&spec, nullptr));
    // The zone is made active by hand for the operations that follow.
    AddToSet(Frame.ActiveFieldZones, 0, false);
  }

  Frame_s Frame;
  ZoneHooksRecorder Hooks{{&Frame}};
  MessageRecorder Messages;
};

TEST_F(ZoneCreateTest, RectangularZoneInAnEmptyFrame) {
  ASSERT_TRUE(CreateRectangularZone(3, 2, 1, 0, 0, 0, 10, 4, 0, FieldDataType_AsRefZone, true));
  EXPECT_STREQ(Data()->Title, "Internally created dataset");
  EXPECT_EQ(Data()->NumVars, 2);
  EXPECT_STREQ(GetZoneName(Data(), 0), "Rectangular zone");
  EXPECT_EQ(Values(0, 0), (std::vector<double>{0, 5, 10, 0, 5, 10}));
  EXPECT_EQ(Values(0, 1), (std::vector<double>{0, 0, 0, 4, 4, 4}));
  EXPECT_EQ(Frame.FrameMode, Frame_TwoD);
  EXPECT_TRUE(InSet(Frame.ActiveFieldZones, 0));
  EXPECT_EQ(Hooks.Calls.back(), "Broadcast 3");
}

TEST_F(ZoneCreateTest, OneDimensionalZoneMakesAnXYFrame) {
  ASSERT_TRUE(CreateRectangularZone(5, 1, 1, 0, 0, 0, 4, 0, 0, FieldDataType_Double, false));
  EXPECT_STREQ(GetZoneName(Data(), 0), "1-D zone");
  EXPECT_EQ(Frame.FrameMode, Frame_XY);
  EXPECT_EQ(GetFieldDataType(GetFieldDataPtr(Data(), 0, 0)), FieldDataType_Double);
}

TEST_F(ZoneCreateTest, CreationRefusals) {
  EXPECT_FALSE(CreateRectangularZone(1, 3, 1, 0, 0, 0, 1, 1, 0, FieldDataType_Float, true));
  EXPECT_FALSE(CreateRectangularZone(3, 1, 2, 0, 0, 0, 1, 1, 0, FieldDataType_Float, true));
  EXPECT_FALSE(CreateCircularZone(1, 5, 1, 0, 0, 1, 0, 0, FieldDataType_Float));
  // The data set is attached after the dimension checks, so that they are made in an empty sketch
  // frame. TearDown releases it.
  Frame.DataSet = AllocDataSet("sketch", false);
  EXPECT_FALSE(CreateRectangularZone(3, 3, 1, 0, 0, 0, 1, 1, 0, FieldDataType_Float, true));
  EXPECT_EQ(Messages.Texts(),
            (Strings{"Invalid dimensions for rectangular zone creation",
                     "Invalid dimensions for rectangular zone creation",
                     "Invalid dimensions for circular zone creation",
                     "Cannot create rectangular or circular zone in a sketch frame if a dataset is "
                     "attached.  Switch to 2D or 3D frame mode first"}));
  // A refusal must come before any hook is called, so other parts of the program hear nothing of a
  // zone that was not made.
  EXPECT_TRUE(Hooks.Calls.empty());
}

TEST_F(ZoneCreateTest, CircularZoneRunsOnceAroundTheCircle) {
  ASSERT_TRUE(CreateCircularZone(3, 5, 1, 1, 1, 2, 0, 0, FieldDataType_Double));
  EXPECT_STREQ(GetZoneName(Data(), 0), "Circular zone");
  const std::vector<double> x = Values(0, 0), y = Values(0, 1);
  const double outerX[] = {3, 1, -1, 1, 3}, outerY[] = {1, 3, 1, -1, 1};
  for (int32_t j = 0; j < 5; ++j) {
    EXPECT_EQ(x[size_t(j * 3)], 1.0);
    EXPECT_EQ(y[size_t(j * 3)], 1.0);
    EXPECT_NEAR(x[size_t(j * 3 + 2)], outerX[j], 1e-12) << j;
    EXPECT_NEAR(y[size_t(j * 3 + 2)], outerY[j], 1e-12) << j;
  }
  EXPECT_EQ(Frame.FrameMode, Frame_TwoD);
}

TEST_F(ZoneCreateTest, XYValueList) {
  std::vector<Point2_s> pairs;
  int32_t count = 0;
  // Empty lines and leading blanks are skipped, and a number may have an exponent: 6e1 is 60.
  ASSERT_TRUE(ParseXYValueList("1 2\n\n3.5 4\n  5 6e1\n", &pairs, &count));
  ASSERT_EQ(count, 3);
  EXPECT_EQ(pairs[2].Y, 60.0);

  const std::string longLine = "1 2\n1 " + std::string(58, '2') + "\n"; // 60 characters
  const struct {
    const char *Text;
    const char *Message;
  } errors[] = {{"", "No values to process"},
                {longLine.c_str(), "Line 2 is too long"},
                {"1 2\n3\n", "Invalid value(s) on Line 2"}};
  for (const auto &e : errors) {
    Messages.Boxes.clear();
    EXPECT_FALSE(ParseXYValueList(e.Text, &pairs, &count));
    EXPECT_EQ(Messages.Texts(), Strings{e.Message});
    // The count was 3 after the successful call, so a failure has to reset it and not just leave
    // it alone.
    EXPECT_EQ(count, 0);
  }
}

TEST_F(ZoneCreateTest, SimpleXYZoneInAnEmptyFrame) {
  const Point2_s pairs[] = {{1, 10}, {2, 20}, {3, 15}};
  ASSERT_TRUE(CreateSimpleXYZone(3, pairs, FieldDataType_AsRefZone));
  EXPECT_STREQ(GetZoneName(Data(), 0), "Enter-XY Data");
  EXPECT_EQ(Values(0, 1), (std::vector<double>{10, 20, 15}));
  EXPECT_EQ(Frame.FrameMode, Frame_XY);

  // Now the frame has a data set but no XY map to copy.
  EXPECT_FALSE(CreateSimpleXYZone(3, pairs, FieldDataType_AsRefZone));
  // The map exchanges the axes, so the X values of the pairs go to variable 1 and the Y values to
  // variable 0. The refused call before it added no zone, so the new one is number 1.
  Hooks.Maps.push_back({0, 1, 0});
  ASSERT_TRUE(CreateSimpleXYZone(3, pairs, FieldDataType_AsRefZone));
  EXPECT_EQ(Values(1, 0), (std::vector<double>{10, 20, 15})); // X of the map is variable 1
  EXPECT_EQ(Messages.Texts(), Strings{"Internal Error: Cannot get xy map template"});
}

TEST_F(ZoneCreateTest, DuplicateIndexSubRanges) {
  MakeTwoDZone(11, 10);
  FieldData_pa x = GetFieldDataPtr(Data(), 0, 0);
  // The value tells the position of a node: node 25 has I = 3 and J = 2 and gets 203.
  for (int32_t n = 0; n < 110; ++n)
    SetFieldDataValue(x, n, n % 11 + 100 * (n / 11));

  // The third number is how many indices are skipped between two that are taken, so 2 takes every
  // third one. An end of -1 means the last index, and the end is taken even when the stride misses
  // it: 0, 3, 6, 9 and then 10.
  const IndexRange_t skip3 = {0, 9, 2}, row = {2, 2, 0}, all = {0, -1, 2};
  ASSERT_TRUE(DuplicateZone(0, &skip3, &row, nullptr));
  EXPECT_STREQ(GetZoneName(Data(), 1), "SubZone");
  EXPECT_EQ(Values(1, 0), (std::vector<double>{200, 203, 206, 209}));
  ASSERT_TRUE(DuplicateZone(0, &all, &row, nullptr));
  EXPECT_EQ(Values(2, 0), (std::vector<double>{200, 203, 206, 209, 210}));

  // A single I column of a 2D zone: the J range becomes I.
  const IndexRange_t column = {4, 4, 0}, some = {0, 4, 0};
  ASSERT_TRUE(DuplicateZone(0, &column, &some, nullptr));
  int32_t iMax, jMax, kMax;
  GetZoneIndicies(Data(), 3, &iMax, &jMax, &kMax);
  EXPECT_EQ((std::vector<int32_t>{iMax, jMax, kMax}), (std::vector<int32_t>{5, 1, 1}));
  EXPECT_EQ(Values(3, 0), (std::vector<double>{4, 104, 204, 304, 404}));

  SetZoneName(Data(), 0, "a zone name that runs on for more than thirty-four characters");
  // Null ranges copy the whole zone. The name is cut after 34 characters, where the last one is a
  // blank, and dropping that blank leaves 33.
  ASSERT_TRUE(DuplicateZone(0, nullptr, nullptr, nullptr));
  EXPECT_STREQ(GetZoneName(Data(), 4), "a zone name that runs on for more"); // 34, trimmed
  EXPECT_FALSE(DuplicateZone(9, nullptr, nullptr, nullptr));
  EXPECT_EQ(Messages.Texts(), Strings{"Invalid source zone requested for zone duplication"});
}

TEST_F(ZoneCreateTest, MirrorNegatesTheAxis) {
  MakeTwoDZone(2, 2);
  SetFieldDataValue(GetFieldDataPtr(Data(), 0, 1), 3, 7);
  ASSERT_TRUE(CreateMirrorZones(nullptr, 'Y'));
  EXPECT_STREQ(GetZoneName(Data(), 1), "Mirror of zone 1");
  // The zeros may come out as negative zero, which still compares equal to 0.
  EXPECT_EQ(Values(1, 1), (std::vector<double>{0, 0, 0, -7}));
  EXPECT_FALSE(CreateMirrorZones(nullptr, 'Z'));
  EXPECT_FALSE(CreateMirrorZones(nullptr, 'Q'));
  EXPECT_EQ(Messages.Texts(),
            (Strings{"Frame mode must be 3D to mirror about Z", "Invalid mirror axis"}));
}

TEST_F(ZoneCreateTest, TransformationsInPlace) {
  MakeTwoDZone(2, 1);
  FieldData_pa x = GetFieldDataPtr(Data(), 0, 0), y = GetFieldDataPtr(Data(), 0, 1);
  SetFieldDataValue(x, 0, 1);
  // The point (1, 0) turns by a quarter circle to (0, 1). The tolerance is needed because M_PI / 2
  // is rounded, so its cosine is not exactly 0.
  ASSERT_TRUE(Rotate2D(nullptr, M_PI / 2, 0, 0));
  EXPECT_NEAR(GetFieldDataValue(x, 0), 0.0, 1e-7);
  EXPECT_NEAR(GetFieldDataValue(y, 0), 1.0, 1e-7);
  EXPECT_EQ(Hooks.Calls.back(), "Broadcast 0 0 1");

  // Before the transformation x holds the radius and y the angle in radians. Radius 2 at angle pi
  // becomes (-2, 0).
  SetFieldDataValue(x, 1, 2); // radius 2
  SetFieldDataValue(y, 1, M_PI);
  ASSERT_TRUE(PolarToRectangular(nullptr));
  EXPECT_NEAR(GetFieldDataValue(x, 1), -2.0, 1e-6);
  EXPECT_NEAR(GetFieldDataValue(y, 1), 0.0, 1e-6);

  Frame.FrameMode = Frame_XY;
  EXPECT_FALSE(Rotate2D(nullptr, 1, 0, 0));
  EXPECT_FALSE(PolarToRectangular(nullptr));
  EXPECT_EQ(Messages.Texts(),
            (Strings{"Current frame must be 2D to do a 2D rotate",
                     "Cannot transform polar to rectangular if frame mode is not 2D or 3D."}));
}

TEST_F(ZoneCreateTest, CellCentresBecomeNodeAverages) {
  MakeTwoDZone(3, 1);
  FieldData_pa p = GetFieldDataPtr(Data(), 0, 2);
  for (int32_t n = 0; n < 3; ++n)
    SetFieldDataValue(p, n, 2 + 2 * n);
  ASSERT_TRUE(AverageCellCenterData(nullptr, nullptr));
  // Three nodes enclose two cells, whose values 2 and 4 are stored at the first two nodes; the 6
  // at the last node belongs to no cell. Each end node takes the value of its one cell and the
  // middle node the mean, 3.
  EXPECT_EQ(Values(0, 2), (std::vector<double>{2, 3, 4}));
  EXPECT_EQ(Values(0, 0), (std::vector<double>{0, 0, 0})); // coordinates left alone
  EXPECT_EQ(Hooks.Calls.back(), "Broadcast 0 2");
}

TEST(IndexRangeCountTest, EndIsAlwaysTheLastIndex) {
  const struct {
    int32_t Max;
    IndexRange_t Range;
    int32_t Count;
  } cases[] = {{10, {0, 9, 3}, 4},        {11, {0, 10, 3}, 5},        {1, {0, 0, 5}, 1},
               {5, {1, 3, 1}, 3},         {4, {0, 3, 2147483645}, 2}, {4, {3, 3, 2147483646}, 1},
               {4, {1, 3, 2147483646}, 2}};
  for (const auto &c : cases)
    EXPECT_EQ(IndexRangeCount(c.Max, c.Range), c.Count);
}

} // namespace
