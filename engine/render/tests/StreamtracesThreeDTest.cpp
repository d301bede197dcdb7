// Streamtraces of 3D frames through the real depth sort and view: rods and
// ribbons in a uniform volume field (their cross-sections from the
// extraction, their lit panels from a recording print driver), their
// panels painted among the sorted cells, the orientation probe, and
// pictures.
#include "engine/render/Streamtraces.h"
#include "engine/render/testing/RenderTestSupport.h"

#include "engine/base/Set.h"
#include "engine/base/testing/MessageRecorder.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/data/PointLocate.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/FrameRendering.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/RenderHostServices.h"
#include "engine/render/ThreeDItems.h"
#include "engine/render/ThreeDSort.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/ValueRanges.h"
#include "engine/text/TextDrawing.h"
#include "engine/view/ThreeDView.h"
#include "platform/gdi/Png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int TraceWidth = 400, TraceHeight = 320;

// The filled polygons sent to the print driver, in order, by fill colour.
class PolygonLog : public rendertest::QuietPrintDriver {
public:
  std::vector<ColorIndex_t> Fills;
  void Polygon(Boolean_t Fill, ColorIndex_t FillColor, Boolean_t, ColorIndex_t, Boolean_t,
               Boolean_t) override {
    if (Fill)
      Fills.push_back(FillColor);
  }
};

// A 3D frame of one IJK volume zone of 11 x 7 x 7 points over
// [0, 5] x [0, 3] x [0, 3] with U = 1, V = W = 0, seen from the default
// view and fitted into a TraceWidth x TraceHeight surface.
class StreamtracesThreeDTest : public rendertest::ShadedFrameTest {
protected:
  StreamtracesThreeDTest() : ShadedFrameTest(TraceWidth, TraceHeight, "volume") {}
  void SetUp() override {
    ShadedFrameTest::SetUp();
    KeepFlushedFrames();
  }

  // One ordered zone of I x J x K points at 0.5 spacing (Z of a surface
  // from Height), U = 1, V = W = 0.
  void MakeZone(int32_t I, int32_t J, int32_t K, double (*Height)(double X)) {
    const int32_t N = I * J * K;
    const char *names[] = {"X", "Y", "Z", "U", "V", "W"};
    for (int32_t v = 0; v < 6; ++v)
      AddVarToDataSet(Frame.DataSet, v, names[v], false);
    ZoneSpec_t spec;
    spec.IMax = I, spec.JMax = J, spec.KMax = K;
    ASSERT_TRUE(AddZoneToDataSet(Frame.DataSet, 0, &spec, false));
    for (int32_t v = 0; v < 6; ++v) {
      FieldData_pa data = AllocFieldData(N, FieldDataType_Double, false);
      for (int32_t n = 0; n < N; ++n) {
        const double x = 0.5 * (n % I);
        const double xyz[3] = {x, 0.5 * (n / I % J), Height ? Height(x) : 0.5 * (n / (I * J))};
        SetFieldDataValue(data, n, v < 3 ? xyz[v] : v == 3 ? 1.0 : 0.0);
      }
      SetFieldDataPtr(Frame.DataSet, 0, v, data);
    }
    AddToSet(Frame.ActiveFieldZones, 0, false);
    Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
    if (K > 1)
      Frame.FieldAttributes[0]->IJKMode.CellType = IJKCellType_Volume;
    Frame.FrameMode = Frame_ThreeD;
    // The streams and the data only: the 3D axes have pictures of their own.
    Frame.ThreeDAxes.XDetail[0].ShowAxis = Frame.ThreeDAxes.YDetail[0].ShowAxis = false;
    Frame.ThreeDAxes.ZDetail.ShowAxis = Frame.ThreeDAxes.GridArea.DrawBorder = false;
    Frame.ThreeDAxis.FrameAxis.Show = false;
    Frame.ThreeDAxis.XVar = 0, Frame.ThreeDAxis.YVar = 1, Frame.ThreeDAxis.ZVar = 2;
    Frame.GlobalThreeDVector.UVar = 3, Frame.GlobalThreeDVector.VVar = 4;
    Frame.GlobalThreeDVector.WVar = 5;
    Frame.GlobalStream.AddArrows = false;
    Frame.GlobalStream.RodRibbonWidth = 0.6;
    Frame.GlobalStream.Color = Red_C;
    Frame.GlobalThreeD.LightSourceDirection = {0.3, 0.4, 0.87};
    Frame.Marks.ThreeDSortNeeded = Frame.Marks.ThreeDScratchNeeded = true;
    ASSERT_TRUE(rendertest::SortAndFitThreeDView(Frame, 0.75));
  }
  // 11 x 7 x 7 points over [0, 5] x [0, 3] x [0, 3].
  void MakeVolume() { MakeZone(11, 7, 7, nullptr); }

  void Add(int32_t Type, double X, double Y, double Z, double X2, double Y2, double Z2) {
    StreamtracePosition p;
    p.Type = Type;
    p.X = X, p.Y = Y, p.Z = Z, p.X2 = X2, p.Y2 = Y2, p.Z2 = Z2;
    ASSERT_TRUE(AppendStreamtracePosition(p));
  }

  // Every record's values (NumValues each) of one extraction of the streams.
  std::vector<std::vector<double>> Extract() {
    std::vector<std::vector<double>> records;
    BeginStreamExtraction(
        [&](int16_t, const double *Values, int32_t NumValues) {
          records.emplace_back(Values, Values + NumValues);
        },
        false);
    DrawStreamtraces(nullptr);
    EndStreamExtraction();
    return records;
  }

  // The fills of drawing the streams (or the whole frame) to the printer.
  std::vector<ColorIndex_t> PrintedFills(Boolean_t WholeFrame) {
    PolygonLog log;
    PrintFlag = true;
    SetPrintDriver(&log);
    if (WholeFrame)
      DrawFrameByMode(true, false);
    else
      DrawStreamtraces(nullptr);
    SetPrintDriver(nullptr);
    PrintFlag = false;
    return log.Fills;
  }

  void ExpectPicture(const std::string &Name) { rendertest::ExpectPicture(*Screen.Surface, Name); }
};

constexpr int32_t NumVars = 6;

TEST_F(StreamtracesThreeDTest, RibbonEdgesStayInThePlaneOfItsOrientation) {
  MakeVolume();
  // Oriented along +Z from its start: the edges stay at Z = 1.5 -+ 0.3 in
  // the plane Y = 0.8, level with the centre along X.
  Add(Stream_VolumeRibbon, 0.5, 0.8, 1.5, 0.5, 0.8, 1.7);
  Frame.GlobalStream.MaxSteps = 6;
  const auto records = Extract();
  ASSERT_EQ(records.size(), 5u) << "one cross-section per step";
  for (const auto &r : records) {
    ASSERT_EQ(r.size(), size_t(2 * NumVars));
    EXPECT_NEAR(r[0], r[NumVars + 0], 1e-9) << "both edges level along the flow";
    EXPECT_NEAR(r[1], 0.8, 1e-9);
    EXPECT_NEAR(r[NumVars + 1], 0.8, 1e-9);
    EXPECT_NEAR(std::min(r[2], r[NumVars + 2]), 1.2, 1e-9);
    EXPECT_NEAR(std::max(r[2], r[NumVars + 2]), 1.8, 1e-9);
    EXPECT_EQ(r[3], 1.0) << "values interpolated at the edges";
  }
  EXPECT_GT(records.back()[0], records.front()[0]);
  ASSERT_EQ(StreamRecords.size(), 1u);
  EXPECT_EQ(StreamRecords[0].NumPoints, 5);
  EXPECT_EQ(StreamRecords[0].Type, Stream_VolumeRibbon);
  EXPECT_EQ(PrintedFills(false).size(), 4u) << "a panel for each step after the first";
}

TEST_F(StreamtracesThreeDTest, RodRingStartsAtItsOrientationAndClosesOnItsFirstPoint) {
  MakeVolume();
  Add(Stream_VolumeRod, 0.5, 1.5, 1.5, 0.5, 1.5, 1.7);
  Frame.GlobalStream.MaxSteps = 6;
  Frame.GlobalStream.NumRodPoints = 4;
  const auto records = Extract();
  ASSERT_EQ(records.size(), 5u);
  for (const auto &r : records) {
    ASSERT_EQ(r.size(), size_t(5 * NumVars)) << "four ring points and the first again";
    const double expected[4][2] = {{1.5, 1.8}, {1.2, 1.5}, {1.5, 1.2}, {1.8, 1.5}};
    for (int32_t n = 0; n < 4; ++n) {
      const double y = r[size_t(n * NumVars + 1)], z = r[size_t(n * NumVars + 2)];
      EXPECT_NEAR(std::hypot(y - 1.5, z - 1.5), 0.3, 1e-9) << "ring point " << n;
      // The ring turns by a quarter either way round: the first point sits
      // at the orientation (+Z), the third opposite.
      if (n % 2 == 0) {
        EXPECT_NEAR(y, expected[n][0], 1e-9) << n;
        EXPECT_NEAR(z, expected[n][1], 1e-9) << n;
      }
    }
    for (int32_t v = 0; v < NumVars; ++v)
      EXPECT_EQ(r[size_t(4 * NumVars + v)], r[size_t(v)]);
  }
  EXPECT_EQ(PrintedFills(false).size(), 16u) << "four panels for each step after the first";
}

TEST_F(StreamtracesThreeDTest, RodAndRibbonPanelsTakeTheStreamColourOrTheContourColour) {
  MakeVolume();
  Frame.GlobalStream.MaxSteps = 6;
  Frame.GlobalStream.NumRodPoints = 4;
  Frame.GlobalContour.Var = 0;
  Frame.LevelValues = {0.6, 0.7, 0.8, 0.9};
  const ColorIndex_t red = ColorIndex_t(BasicColorBase + Red_C);
  for (int32_t type : {Stream_VolumeRod, Stream_VolumeRibbon}) {
    GetFrameStreams(&Frame).ThreeD.clear();
    Add(type, 0.5, 1.5, 1.5, 0.5, 1.5, 1.7);
    Frame.GlobalStream.Color = Red_C;
    std::vector<ColorIndex_t> fills = PrintedFills(false);
    ASSERT_FALSE(fills.empty()) << type;
    EXPECT_EQ(std::set<ColorIndex_t>(fills.begin(), fills.end()), std::set<ColorIndex_t>{red})
        << "every side of a red stream red, whatever the light " << type;
    Frame.GlobalStream.Color = 255; // MULTI
    fills = PrintedFills(false);
    ASSERT_FALSE(fills.empty()) << type;
    for (ColorIndex_t c : fills)
      EXPECT_LT(c, FirstShadeIndex) << "a colour of the contour colour map " << type;
  }
}

TEST_F(StreamtracesThreeDTest, RibbonPanelsArePaintedAmongTheSortedCells) {
  MakeVolume();
  Frame.FieldLayers.ShowShade = true;
  Frame.FieldAttributes[0]->Shade.ShadeType = ShadeType_SolidColor;
  Frame.FieldAttributes[0]->Shade.Color = Cyan_C;
  Add(Stream_VolumeRibbon, 0.5, 0.8, 1.5, 0.5, 0.8, 1.7);
  Frame.GlobalStream.MaxSteps = 4;
  const ColorIndex_t cyan = ColorIndex_t(BasicColorBase + Cyan_C);
  // The ribbon is red (the fixture's stream colour).
  auto isPanel = [](ColorIndex_t C) { return C == ColorIndex_t(BasicColorBase + Red_C); };
  for (Boolean_t marks : {false, true}) {
    SCOPED_TRACE(marks ? "with time marks" : "without time marks");
    Frame.GlobalStream.StreamTiming.DoTimeMarks = marks;
    Frame.GlobalStream.StreamTiming.DeltaTime = 0.5;
    const auto fills = PrintedFills(true);
    const auto first = std::find_if(fills.begin(), fills.end(), isPanel);
    ASSERT_NE(first, fills.end());
    EXPECT_EQ(std::count_if(fills.begin(), fills.end(), isPanel), 2)
        << "the ribbon's two panels, painted once";
    // Inside the volume: cells behind it come before its panels, cells in
    // front of it after them.
    EXPECT_NE(std::find(fills.begin(), first, cyan), first);
    EXPECT_NE(std::find(first, fills.end(), cyan), fills.end());
  }
}

TEST_F(StreamtracesThreeDTest, OrientationComesFromTheSurfaceNextToTheStartOnScreen) {
  MakeVolume();
  StreamtracePosition p;
  p.Type = Stream_VolumeRod;
  p.X = 2.5, p.Y = 1.5, p.Z = 1.5;
  ASSERT_TRUE(FindRodRibbonOrientation(&p));
  EXPECT_GE(p.X2, 0.0);
  EXPECT_LE(p.X2, 5.0);
  EXPECT_GE(p.Y2, 0.0);
  EXPECT_LE(p.Y2, 3.0);
  EXPECT_GE(p.Z2, 0.0);
  EXPECT_LE(p.Z2, 3.0);
  const double span = std::fabs(p.X2 - p.X) + std::fabs(p.Y2 - p.Y) + std::fabs(p.Z2 - p.Z);
  EXPECT_GT(span, 0.0);

  MessageRecorder boxes;
  p.X = 50, p.Y = 50, p.Z = 50;
  EXPECT_FALSE(FindRodRibbonOrientation(&p));
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Unable to determine rod or ribbon orientation."});
  GlobalStyle.FrameSetup.Default3DStreamTrace.StreamType = Stream_VolumeRibbon;
  EXPECT_FALSE(PlaceStreamtracesCallback(1, &p.X, &p.Y, &p.Z)) << "placing it ends there";
  EXPECT_TRUE(GetFrameStreams(&Frame).ThreeD.empty());
}

TEST_F(StreamtracesThreeDTest, RodsAndRibbonsInAVolume) {
  MakeVolume();
  Frame.FieldLayers.ShowMesh = false;
  Frame.GlobalStream.NumRodPoints = 8;
  Frame.GlobalStream.RodRibbonWidth = 0.4;
  Add(Stream_VolumeRod, 0.2, 1.5, 1.5, 0.2, 1.5, 1.7);
  Add(Stream_VolumeRibbon, 0.2, 0.6, 2.4, 0.2, 0.8, 2.4);
  Add(Stream_VolumeLine, 0.2, 2.4, 0.6, 0.2, 2.4, 0.6);
  ASSERT_TRUE(DrawFrameByMode(true, false));
  ExpectPicture("streams-3d-rods-ribbons.png");
}

// A surface stream on a curved IJ surface Z = 0.1 X^2 + 0.2 (11 x 7
// points over [0, 5] x [0, 3]) in the field U = 1: it keeps its Y, stays on
// the surface and ends at the zone's far edge.
double Bowl(double X) {
  return 0.1 * X * X + 0.2;
}

TEST_F(StreamtracesThreeDTest, SurfaceStreamFollowsTheFacesOfASurfaceZone) {
  MakeZone(11, 7, 1, Bowl);
  Add(Stream_SurfaceLine, 0.3, 1.6, Bowl(0.3), 0.3, 1.6, Bowl(0.3));
  Frame.GlobalStream.MaxSteps = 100000;
  const auto records = Extract();
  ASSERT_GT(records.size(), 10u);
  for (const auto &r : records) {
    EXPECT_NEAR(r[1], 1.6, 1e-9);
    // Linear between the nodes: within the chord's sag of the curve.
    EXPECT_NEAR(r[2], Bowl(r[0]), 0.1 * 0.5 * 0.5 / 4 + 1e-9) << r[0];
  }
  EXPECT_NEAR(records.front()[0], 0.3, 1e-9);
  EXPECT_GT(records.back()[0], 4.9);
  EXPECT_LE(records.back()[0], 5.0);
  for (size_t n = 1; n < records.size(); ++n)
    EXPECT_GT(records[n][0], records[n - 1][0]) << "it moves downstream";

  // Faces hidden by value blanking (X above 2.6 at a corner) end it before
  // them.
  Frame.Blanking.Value = {true, false, 1, 2.6, 0};
  const auto blanked = Extract();
  ASSERT_FALSE(blanked.empty());
  EXPECT_GT(blanked.back()[0], 2.4);
  EXPECT_LE(blanked.back()[0], 2.5);
  Frame.Blanking.Value.Include = false;

  // A start off the surface finds no face.
  GetFrameStreams(&Frame).ThreeD.clear();
  Add(Stream_SurfaceLine, 0.3, 1.6, Bowl(0.3) + 1.0, 0.3, 1.6, 0);
  EXPECT_TRUE(Extract().empty());
}

TEST_F(StreamtracesThreeDTest, SurfaceStreamsOverAShadedSurface) {
  MakeZone(11, 7, 1, Bowl);
  Frame.FieldLayers.ShowShade = true;
  Frame.FieldAttributes[0]->Shade.Color = Cyan_C;
  Frame.GlobalStream.AddArrows = true;
  Frame.GlobalStream.ArrowheadSpacing = 8;
  Frame.GlobalStream.ArrowheadSize = 0.03;
  Frame.GlobalStream.LineThickness = 0.004;
  for (double y : {0.4, 1.2, 2.0, 2.8})
    Add(Stream_SurfaceLine, 0.3, y, Bowl(0.3), 0, 0, 0);
  ASSERT_TRUE(DrawFrameByMode(true, false));
  ExpectPicture("streams-3d-surface.png");
}

} // namespace
