// Streamtraces of 2D frames traced through known fields; the traced points
// are read from the Gr calls sent to a recording print driver (identity
// transforms: drawing units are data units).
#include "engine/render/Streamtraces.h"
#include "engine/render/testing/RenderTestSupport.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/base/testing/MessageRecorder.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/FieldView.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/data/PointLocate.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/RenderHostServices.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Serves both as a drawn position and as the result of a field function; in the second case X
// holds the U component and Y the V component.
struct Point {
  double X, Y;
};

// Rebuilds polylines from pen calls. Each MoveTo opens a new path, so the number of paths tells
// how often the pen was lifted, and a path of one point is a move that no line followed.
class PathLog : public rendertest::QuietPrintDriver {
public:
  std::vector<std::vector<Point>> Paths; // one per MoveTo
  void MoveTo(double X, double Y) override { Paths.push_back({{X, Y}}); }
  void LineTo(double X, double Y) override {
    // Calling back() on an empty vector is undefined, so a line that comes before any move gets a
    // path of its own.
    if (Paths.empty())
      Paths.push_back({});
    Paths.back().push_back({X, Y});
  }
  void SetPenSpeed(int32_t) override {}
};

// A 2D frame of one ordered zone over [X0, X0 + N - 1] x [Y0, Y0 + M - 1]
// with unit cells and the vector field (U, V) of the position.
class StreamtracesTest : public ::testing::Test {
protected:
  // The fixture object is new for each test, but the services, the streamtrace state, the
  // point-locate index and CurFrame are global and outlive it. They are reset here so that no test
  // sees what an earlier one installed, such as a host hook that refers to a local variable of
  // that test.
  void SetUp() override {
    rendertest::StartPrinting(&Log);
    ResetPlotDrawServices();
    ResetRenderHostServices();
    ResetStreamtraces();
    ResetPointLocateIndex();
    Frame.FrameMode = Frame_TwoD;
    // Arrowheads are off so that the points the tests count and compare are those of the trace
    // itself.
    Frame.GlobalStream.AddArrows = false;
    CurFrame = &Frame;
  }
  void TearDown() override {
    ResetStreamtraces();
    // The style template is global too; a test that changes the default stream direction would
    // otherwise pass it on to the next one.
    GlobalStyle.FrameSetup = FrameSetupStyle_s{};
    rendertest::EndPrinting(Frame);
  }

  // Builds the data set in the order its parts refer to each other: variables, then the zone, then
  // the values of each variable in that zone. Variables 0 to 3 are X, Y, U and V, and the axis and
  // vector settings refer to them by these numbers.
  void MakeField(int32_t N, int32_t M, double X0, double Y0,
                 const std::function<Point(double, double)> &Field) {
    Frame.DataSet = AllocDataSet("field", false);
    Frame.ActiveFieldZones = AllocSet(false);
    Frame.TwoDAxis = {0, 1};
    Frame.GlobalTwoDVector.UVar = 2;
    Frame.GlobalTwoDVector.VVar = 3;
    const char *names[] = {"X", "Y", "U", "V"};
    for (int32_t v = 0; v < 4; ++v)
      AddVarToDataSet(Frame.DataSet, v, names[v], false);
    ZoneSpec_t spec;
    spec.IMax = N, spec.JMax = M, spec.KMax = 1;
    AddZoneToDataSet(Frame.DataSet, 0, &spec, false);
    FieldData_pa data[4];
    for (auto &d : data)
      d = AllocFieldData(N * M, FieldDataType_Double, false);
    for (int32_t n = 0; n < N * M; ++n) {
      const double x = X0 + n % N, y = Y0 + n / N;
      const Point uv = Field(x, y);
      SetFieldDataValue(data[0], n, x);
      SetFieldDataValue(data[1], n, y);
      SetFieldDataValue(data[2], n, uv.X);
      SetFieldDataValue(data[3], n, uv.Y);
    }
    for (int32_t v = 0; v < 4; ++v)
      SetFieldDataPtr(Frame.DataSet, 0, v, data[v]);
    AddToSet(Frame.ActiveFieldZones, 0, false);
    // The attributes are indexed by zone, so the one zone needs exactly one entry.
    Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
    // The axis ranges equal the extent of the zone. The delta time test depends on this, since its
    // expected value is derived from the X range.
    Frame.TwoDAxes.XDetail[0] = AxisDetail_s{X0, X0 + N - 1, X0, X0 + N - 1};
    Frame.TwoDAxes.YDetail[0] = AxisDetail_s{Y0, Y0 + M - 1, Y0, Y0 + M - 1};
  }
  // 11 x 6 points over [0, 10] x [0, 5], U = 1, V = 0.
  void MakeUniformField() {
    MakeField(11, 6, 0, 0, [](double, double) { return Point{1, 0}; });
  }

  // Adds one stream at (X, Y) and returns the points it drew.
  std::vector<Point> Trace(double X, double Y, int32_t Direction = StreamDir_Forward) {
    // Adds the stream with drawing switched on and joins all recorded paths into one list. The
    // breaks between paths are lost in the result, so tests that care about them read Log.Paths.
    // Streams added by earlier calls are not removed.
    StreamtracePosition p;
    p.X = X, p.Y = Y, p.Direction = Direction;
    // Clearing first limits both the result and Log.Paths to this call; anything a test wants from
    // the previous trace must be read before the next one.
    Log.Paths.clear();
    EXPECT_TRUE(StreamtraceOperation(StreamOp_Add, 1, &p, 0, 0, true));
    std::vector<Point> all;
    for (const auto &path : Log.Paths)
      all.insert(all.end(), path.begin(), path.end());
    return all;
  }

  Frame_s Frame;
  PathLog Log;
};

TEST_F(StreamtracesTest, ResetDeltaTimeTakesATenthOfTheXRangeOverTheLargestSpeed) {
  MakeUniformField();
  ASSERT_TRUE(StreamtraceOperation(StreamOp_ResetDeltaTime, 0, nullptr, 0, 0, true));
  // The X range is 10 and the largest speed 1, so a tenth of the range takes 10 / 10 / 1 = 1.
  EXPECT_DOUBLE_EQ(Frame.GlobalStream.StreamTiming.DeltaTime, 1.0);
}

TEST_F(StreamtracesTest, UniformStreamFromAnInnerPointEndsAtTheZoneEdge) {
  MakeUniformField();
  const std::vector<Point> points = Trace(2, 2.5);
  ASSERT_GT(points.size(), 2u);
  EXPECT_DOUBLE_EQ(points.front().X, 2);
  EXPECT_GT(points.back().X, 9.9);
  EXPECT_LE(points.back().X, 10);
  for (const Point &p : points)
    EXPECT_DOUBLE_EQ(p.Y, 2.5);
  // Checked before the backward trace, which clears the log.
  EXPECT_EQ(Log.Paths.size(), 1u) << "one line, no gap";
  const std::vector<Point> back = Trace(2, 2.5, StreamDir_Backward);
  EXPECT_LT(back.back().X, 0.1) << "the backward pass runs to the other edge";
}

TEST_F(StreamtracesTest, MaxStepsBoundsThePointsOfATrace) {
  MakeUniformField();
  Frame.GlobalStream.MaxSteps = 5;
  // Five points are the start and four steps; from X = 1 the zone edge is far enough away not to
  // end the trace first.
  EXPECT_EQ(Trace(1, 1).size(), 5u) << "the start included";
}

TEST_F(StreamtracesTest, RakeOfTwoPlacesStreamsAtBothEnds) {
  MakeUniformField();
  StreamtracePosition rake;
  // The rake runs from (1, 1) to (1, 4), so two streams fall exactly on its ends.
  rake.X = 1, rake.Y = 1, rake.X2 = 1, rake.Y2 = 4;
  ASSERT_TRUE(StreamtraceOperation(StreamOp_Add, 2, &rake, 0, 0, false));
  const auto &list = GetFrameStreams(&Frame).TwoD;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Y, 1);
  EXPECT_EQ(list[0].Y2, 1) << "the first orientation point is the start";
  EXPECT_EQ(list[1].Y, 4);
  // The last stream has no later rake point to be oriented by; the expected 4.003 is its own Y of
  // 4 plus a thousandth of the rake length 3.
  EXPECT_NEAR(list[1].Y2, 4.003, 1e-12);
}

TEST_F(StreamtracesTest, PlacedStreamsFollowTheTemplateAndAreDrawnAtOnce) {
  MakeUniformField();
  GlobalStyle.FrameSetup.Default2DStreamTrace.Direction = StreamDir_Both;
  const double x[] = {2, 3}, y[] = {1, 4};
  ASSERT_TRUE(PlaceStreamtracesCallback(2, x, y, nullptr));
  const auto &list = GetFrameStreams(&Frame).TwoD;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].Type, Stream_TwoDLine);
  EXPECT_EQ(list[1].Direction, StreamDir_Both);
  EXPECT_EQ((std::vector<double>{list[1].X, list[1].Y}), (std::vector<double>{3, 4}));
  EXPECT_EQ(Log.Paths.size(), 4u) << "two streams, each traced both ways";
}

TEST_F(StreamtracesTest, ListsGrowInBlocksAndAreFreedWhenEmptied) {
  MakeUniformField();
  StreamtracePosition p;
  ASSERT_TRUE(AppendStreamtracePosition(p));
  // The capacity is checked rather than the size because it shows how much was allocated for a
  // single stream.
  EXPECT_EQ(GetFrameStreams(&Frame).TwoD.capacity(), 21u);
  MessageRecorder boxes;
  // Stream numbers start at 0, so with one stream in the list 1 is already out of range.
  EXPECT_FALSE(DeleteStreamtrace(1, false));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Attempt to delete Invalid Stream Number"});
  ASSERT_TRUE(DeleteStreamtrace(0, false));
  // Erasing the last element of a vector keeps its storage, so a capacity of 0 shows that the
  // memory was given back.
  EXPECT_EQ(GetFrameStreams(&Frame).TwoD.capacity(), 0u);
}

TEST_F(StreamtracesTest, ARakeThatWouldPassTheLimitIsRefused) {
  MakeUniformField();
  StreamtracePosition rake;
  rake.X2 = 1;
  MessageRecorder boxes;
  EXPECT_FALSE(StreamtraceOperation(StreamOp_Add, MaxStreamtraces + 1, &rake, 0, 0, false));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "Too many streamtraces: a frame holds at most 32767 of each kind"});
  // The request is refused as a whole; the streams that would still have fitted are not added.
  EXPECT_TRUE(GetFrameStreams(&Frame).TwoD.empty());
}

TEST_F(StreamtracesTest, TerminationLineNeedsTwoPointsAndEndsTheStreamBeforeIt) {
  MakeUniformField();
  MessageRecorder boxes;
  const double one[] = {5, 0};
  // Set beforehand so that the check after the refused call shows that the call itself switched
  // the line off.
  Frame.GlobalStream.TermLine.IsActive = true;
  EXPECT_FALSE(SetStreamTermLine(1, one));
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Too few points for a streamtrace termination line"});
  EXPECT_FALSE(Frame.GlobalStream.TermLine.IsActive);

  // Points are packed as X, Y pairs: the line runs from (5, 0) to (5, 5), the full height of the
  // zone, so a stream along Y = 2.5 must meet it.
  const double line[] = {5, 0, 5, 5};
  ASSERT_TRUE(SetStreamTermLine(2, line));
  Frame.GlobalStream.TermLine.IsActive = true;
  const std::vector<Point> points = Trace(2, 2.5);
  ASSERT_FALSE(points.empty());
  EXPECT_LT(points.back().X, 5);
  EXPECT_GT(points.back().X, 5 - 0.25 - 1e-9) << "at most one step of a quarter cell before it";
}

TEST_F(StreamtracesTest, CircularStreamClosesOneTurnAtItsRadius) {
  // This field is a rotation about the origin at one radian per time unit, so an end time of 2 pi
  // is one turn at any radius. It is linear in X and Y, so interpolating within the cells adds no
  // error of its own, and the circle of radius 3 stays inside the zone.
  MakeField(11, 11, -5, -5, [](double X, double Y) { return Point{-Y, X}; });
  Frame.GlobalStream.StreamTiming.EndTime = 2 * M_PI;
  const std::vector<Point> points = Trace(3, 0);
  ASSERT_GT(points.size(), 20u);
  const Point &end = points.back();
  EXPECT_NEAR(std::hypot(end.X, end.Y), 3.0, 0.03);
  // The angle is the same before and after a full turn; the point count above is what rules out a
  // trace that stopped at its start.
  EXPECT_NEAR(std::atan2(end.Y, end.X), 0.0, 0.2) << "one whole turn";
}

TEST_F(StreamtracesTest, StreamsOfAllFiniteElementVolumeZonesAreNotDrawnIn2D) {
  MakeUniformField();
  StreamtracePosition p;
  ASSERT_TRUE(AppendStreamtracePosition(p));
  Frame.DataSet->Zones[0].Type = ZoneType_FEBrick;
  MessageRecorder boxes;
  EXPECT_FALSE(CheckStreamZonesFor2D());
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{
                "Cannot draw streamtraces.  All zones are FE-Volume and the frame mode is 2D."});
  // The zone was built as an ordered one and only its type was switched, so the type is put back
  // before the data set is used or torn down again.
  Frame.DataSet->Zones[0].Type = ZoneType_Ordered;
}

TEST_F(StreamtracesTest, TimeDashesWithSkipOneDrawEveryOtherInterval) {
  MakeUniformField();
  auto &timing = Frame.GlobalStream.StreamTiming;
  timing.DoTimeDashes = true;
  // At speed 1 a time interval of 1 is also a distance of 1, so dash ends can be compared directly
  // with X.
  timing.DeltaTime = 1;
  timing.DashSkip = 1;
  Trace(0.5, 2.5);
  std::vector<std::pair<double, double>> dashes;
  // A path of one point is a pen move without a line and is no dash.
  for (const auto &path : Log.Paths)
    if (path.size() > 1)
      dashes.push_back({path.front().X, path.back().X});
  ASSERT_GE(dashes.size(), 3u);
  for (size_t n = 0; n < 3; ++n) {
    // From 0.5 the first interval runs to 1.5 and is drawn, the one to 2.5 is skipped, and the
    // next dash covers 2.5 to 3.5. Each dash therefore starts 2 after the one before.
    EXPECT_NEAR(dashes[n].first, 0.5 + 2.0 * n, 1e-9) << n;
    EXPECT_NEAR(dashes[n].second, 1.5 + 2.0 * n, 1e-9) << n;
  }
}

TEST_F(StreamtracesTest, BothDirectionsPlaceTheirTimeMarksFromTheStart) {
  MakeUniformField();
  auto &timing = Frame.GlobalStream.StreamTiming;
  timing.DoTimeMarks = true;
  timing.DeltaTime = 1;
  std::vector<double> marks;
  RenderHostServices_s host;
  // Time marks reach the host as scatter symbols, not as pen calls, so they are caught here and
  // not in Log.
  host.DrawScatterSymbol = [&](const SymbolShape_s &, double X, double, double, double, Boolean_t,
                               int16_t, Boolean_t, int16_t) { marks.push_back(X); };
  InstallRenderHostServices(host);
  Trace(5.2, 2.5, StreamDir_Both);
  // The forward pass comes first and includes the start; its next mark, 10.2, would lie outside
  // the zone. The backward pass then counts down from the same start without marking it again, and
  // ends at 0.2 because -0.8 is outside.
  const std::vector<double> expected = {5.2, 6.2, 7.2, 8.2, 9.2, 4.2, 3.2, 2.2, 1.2, 0.2};
  ASSERT_EQ(marks.size(), expected.size());
  for (size_t n = 0; n < marks.size(); ++n)
    EXPECT_NEAR(marks[n], expected[n], 1e-9) << n;
}

TEST_F(StreamtracesTest, ExtractionWritesEveryPointWithItsValuesAndOneRecordPerStream) {
  MakeUniformField();
  Frame.GlobalStream.MaxSteps = 4;
  StreamtracePosition streams[2];
  streams[0].X = 1, streams[0].Y = 1;
  streams[1].X = 20, streams[1].Y = 1; // outside the data
  for (const auto &p : streams)
    ASSERT_TRUE(AppendStreamtracePosition(p));
  std::vector<int16_t> markers;
  std::vector<double> xs, us;
  // Between Begin and End the traced points go to this callback instead of the driver. It gets one
  // value per variable of the data set, in variable order, so Values[0] is X and Values[2] is U.
  BeginStreamExtraction(
      [&](int16_t Marker, const double *Values, int32_t NumValues) {
        ASSERT_EQ(NumValues, 4);
        markers.push_back(Marker);
        xs.push_back(Values[0]);
        us.push_back(Values[2]);
      },
      false);
  DrawStreamtraces(nullptr);
  EndStreamExtraction();
  EXPECT_TRUE(Log.Paths.empty()) << "nothing is drawn";
  // Marker -1 stands at the first point of a stream and 1 at those that follow. The four entries
  // are the MaxSteps points of the first stream; the second adds none.
  EXPECT_EQ(markers, (std::vector<int16_t>{-1, 1, 1, 1}));
  EXPECT_EQ(xs.front(), 1);
  EXPECT_GT(xs.back(), 1);
  EXPECT_EQ(us, (std::vector<double>{1, 1, 1, 1}));
  ASSERT_EQ(StreamRecords.size(), 1u) << "the stream outside the data writes no record";
  EXPECT_EQ(StreamRecords[0].NumPoints, 4);
  EXPECT_EQ(StreamRecords[0].Type, Stream_TwoDLine);
}

// The depth-sorted cells of a 3D frame, all at one depth, standing in for
// the 3D sort.
class SortedCells : public FieldViewAccess {
public:
  std::vector<SortItem_s> Items;
  // The list points into Items, so Items must not grow while a returned list is in use.
  SortList_s GetThreeDSortList(const Frame_s *) override {
    return {int32_t(Items.size()), Items.data()};
  }
  ThreeDView_s GetThreeDView(const Frame_s *) override { return ThreeDView_s{}; }
  // Reports success without sorting because the test fills Items itself.
  Boolean_t PerformThreeDSort() override { return true; }
  Boolean_t ComputeAxisDataRanges() override { return true; }
};

TEST_F(StreamtracesTest, VolumeLineOfA3DFrameEndsAtTheZoneFace) {
  // 6 x 4 x 4 points over [0, 5] x [0, 3] x [0, 3], U = 1, V = W = 0.
  Frame.FrameMode = Frame_ThreeD;
  Frame.DataSet = AllocDataSet("volume", false);
  Frame.ActiveFieldZones = AllocSet(false);
  Frame.ThreeDAxis.XVar = 0, Frame.ThreeDAxis.YVar = 1, Frame.ThreeDAxis.ZVar = 2;
  Frame.GlobalThreeDVector.UVar = 3, Frame.GlobalThreeDVector.VVar = 4;
  Frame.GlobalThreeDVector.WVar = 5;
  // The names may repeat since the axes and the vector refer to variables by number.
  for (int32_t v = 0; v < 6; ++v)
    AddVarToDataSet(Frame.DataSet, v, "V", false);
  ZoneSpec_t spec;
  spec.IMax = 6, spec.JMax = 4, spec.KMax = 4;
  AddZoneToDataSet(Frame.DataSet, 0, &spec, false);
  for (int32_t v = 0; v < 6; ++v) {
    FieldData_pa data = AllocFieldData(96, FieldDataType_Double, false);
    for (int32_t n = 0; n < 96; ++n) {
      // Point 45 of the 96 has I = 45 % 6 = 3, J = 7 % 4 = 3 and K = 45 / 24 = 1; back again, 3 +
      // 6 * 3 + 24 * 1 = 45.
      const double ijk[3] = {double(n % 6), double(n / 6 % 4), double(n / 24)};
      SetFieldDataValue(data, n, v < 3 ? ijk[v] : v == 3 ? 1.0 : 0.0);
    }
    SetFieldDataPtr(Frame.DataSet, 0, v, data);
  }
  AddToSet(Frame.ActiveFieldZones, 0, false);
  Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
  Frame.FieldAttributes[0]->IJKMode.CellType = 2; // VOLUME
  SortedCells cells;
  for (int32_t k = 0; k < 3; ++k)
    for (int32_t j = 0; j < 3; ++j)
      for (int32_t i = 0; i < 5; ++i)
        cells.Items.push_back({0.5f, i + 6 * j + 24 * k, SortItemKind_Cell, 8, 0});
  // The access object is a local of this test, so the previous one is kept and put back once the
  // drawing is done.
  FieldViewAccess *previous = InstallFieldViewAccess(&cells);
  StreamtracePosition p;
  p.Type = Stream_VolumeLine;
  p.X = 1, p.Y = 1.5, p.Z = 1.5;
  ASSERT_TRUE(AppendStreamtracePosition(p));
  // The second stream starts at the same place and differs only in type, so any points or record
  // from it would show up in the checks below.
  p.Type = Stream_SurfaceLine;
  ASSERT_TRUE(AppendStreamtracePosition(p));
  std::vector<double> xs;
  BeginStreamExtraction([&](int16_t, const double *Values, int32_t) { xs.push_back(Values[0]); },
                        false);
  DrawStreamtraces(nullptr);
  EndStreamExtraction();
  InstallFieldViewAccess(previous);
  ASSERT_GT(xs.size(), 2u);
  EXPECT_EQ(xs.front(), 1);
  EXPECT_GT(xs.back(), 4.9);
  EXPECT_LE(xs.back(), 5);
  EXPECT_EQ(StreamRecords.size(), 1u) << "the surface stream is not traced";
}

} // namespace
