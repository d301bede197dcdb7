// Plot rendering checked on the Gr calls it makes (sent to a recording
// print driver): clipped polylines, contour levels and flood band floors,
// band colours, the raw colour map, contour tracing, flooding and the mesh.
#include "engine/render/testing/RenderTestSupport.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/base/testing/MessageRecorder.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/data/ValueLimits.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/AnnotationScope.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/ContourDraw.h"
#include "engine/render/ContourLevelActions.h"
#include "engine/render/ContourLevels.h"
#include "engine/render/FieldLayers.h"
#include "engine/render/FrameRendering.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PolylineClip.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using rendertest::Text;

class ShapeCallLog : public rendertest::QuietPrintDriver {
public:
  std::vector<std::string> Calls;
  std::vector<double> Thicknesses;
  void MoveTo(double X, double Y) override { Calls.push_back("MoveTo " + Text(X) + " " + Text(Y)); }
  void LineTo(double X, double Y) override { Calls.push_back("LineTo " + Text(X) + " " + Text(Y)); }
  void SetLineStyle(double Thickness, int32_t, double, int32_t, int32_t) override {
    Thicknesses.push_back(Thickness);
  }
  void Polygon(Boolean_t, ColorIndex_t FillColor, Boolean_t, ColorIndex_t, Boolean_t,
               Boolean_t) override {
    Calls.push_back("Polygon " + Text(FillColor));
    std::vector<std::pair<double, double>> points(static_cast<size_t>(GrPolygonPointCount()));
    for (size_t i = 0; i < points.size(); ++i)
      GrGetPolygonPoint(int32_t(i), &points[i].first, &points[i].second);
    Polygons.push_back(points);
  }
  std::vector<std::vector<std::pair<double, double>>> Polygons;
  void Rectangle(double, double, double, double, Boolean_t, ColorIndex_t, Boolean_t Fill,
                 ColorIndex_t, Boolean_t, Boolean_t) override {
    Calls.push_back(Fill ? "FilledRectangle" : "Rectangle");
  }
  void SetPenSpeed(int32_t) override {}
};

using Calls = std::vector<std::string>;

// Only the kind of each call (MoveTo, LineTo, Polygon ...).
Calls Kinds(const Calls &All) {
  Calls kinds;
  for (const std::string &c : All)
    kinds.push_back(c.substr(0, c.find(' ')));
  return kinds;
}

// A 2D frame with identity transforms and clip limits 0..10; zones made
// with MakeZone hold X = i, Y = j and the given contour values.
class RenderingTest : public ::testing::Test {
protected:
  void SetUp() override {
    rendertest::StartPrinting(&Log);
    ResetPlotDrawServices();
    Frame.FrameMode = Frame_TwoD;
    CurFrame = &Frame;
    SetClipLimits(0, 0, 10, 10);
    AllocPolylineScratch(100);
  }
  void TearDown() override {
    ResetContourDraw();
    ResetContourLevels();
    ResetColorMaps();
    FreePolylineScratch();
    rendertest::EndPrinting(Frame);
  }

  void MakeZone(int32_t IMax, int32_t JMax, const std::vector<double> &Values) {
    Frame.DataSet = AllocDataSet("test", false);
    Frame.ActiveFieldZones = AllocSet(false);
    Frame.TwoDAxis = {0, 1};
    Frame.GlobalContour.Var = 2;
    for (int32_t v = 0; v < 3; ++v)
      AddVarToDataSet(Frame.DataSet, v, "V", false);
    ZoneSpec_t spec;
    spec.IMax = IMax;
    spec.JMax = JMax;
    spec.KMax = 1;
    AddZoneToDataSet(Frame.DataSet, 0, &spec, false);
    FieldData_pa data[3];
    for (auto &d : data)
      d = AllocFieldData(IMax * JMax, FieldDataType_Double, false);
    for (int32_t n = 0; n < IMax * JMax; ++n) {
      SetFieldDataValue(data[0], n, n % IMax);
      SetFieldDataValue(data[1], n, n / IMax);
      SetFieldDataValue(data[2], n, Values.empty() ? 0.0 : Values[size_t(n)]);
    }
    for (int32_t v = 0; v < 3; ++v)
      SetFieldDataPtr(Frame.DataSet, 0, v, data[v]);
    AddToSet(Frame.ActiveFieldZones, 0, false);
    Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
    SetupCurZone(&Frame, 0, false);
  }
  // One triangle element over the nodes (0, 0), (1, 0), (0, 1).
  void MakeTriangle(const std::vector<double> &Values) {
    MakeFEZone("triangle", ZoneType_FETriangle, {0, 1, 0}, {0, 0, 1}, {0, 1, 2}, 3, Values);
  }
  // Four quadrilateral elements over the 3 x 3 nodes X = i, Y = j (node
  // 3 j + i), with the given contour values.
  void MakeQuads(const std::vector<double> &Values) {
    MakeFEZone("quads", ZoneType_FEQuad, {0, 1, 2, 0, 1, 2, 0, 1, 2}, {0, 0, 0, 1, 1, 1, 2, 2, 2},
               {0, 1, 4, 3, 1, 2, 5, 4, 3, 4, 7, 6, 4, 5, 8, 7}, 4, Values);
  }
  // A finite-element zone of Type over the nodes (X[n], Y[n]) with the
  // contour values Values; Corners node numbers per element in Elements.
  void MakeFEZone(const char *Name, ZoneType_e Type, const std::vector<double> &X,
                  const std::vector<double> &Y, const std::vector<int32_t> &Elements,
                  int32_t Corners, const std::vector<double> &Values) {
    Frame.DataSet = AllocDataSet(Name, false);
    Frame.ActiveFieldZones = AllocSet(false);
    Frame.TwoDAxis = {0, 1};
    Frame.GlobalContour.Var = 2;
    for (int32_t v = 0; v < 3; ++v)
      AddVarToDataSet(Frame.DataSet, v, "V", false);
    const auto nodeCount = int32_t(X.size()), elementCount = int32_t(Elements.size()) / Corners;
    ZoneSpec_t spec;
    spec.Type = Type;
    spec.IMax = nodeCount;
    spec.JMax = elementCount;
    spec.KMax = Corners;
    AddZoneToDataSet(Frame.DataSet, 0, &spec, false);
    for (int32_t v = 0; v < 3; ++v) {
      FieldData_pa data = AllocFieldData(nodeCount, FieldDataType_Double, false);
      for (int32_t n = 0; n < nodeCount; ++n)
        SetFieldDataValue(data, n, (v == 0 ? X : v == 1 ? Y : Values)[size_t(n)]);
      SetFieldDataPtr(Frame.DataSet, 0, v, data);
    }
    NodeMap_pa map = AllocNodeMap(elementCount, Type, NodeMapStorageKind, false);
    std::copy(Elements.begin(), Elements.end(), GetNodeMapNodesPtr(map));
    SetZoneNodeMap(Frame.DataSet, 0, map);
    AddToSet(Frame.ActiveFieldZones, 0, false);
    Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
    SetupCurZone(&Frame, 0, false);
  }
  void SetContourRange(double Min, double Max) {
    Frame.StyleVarMin[5] = Min;
    Frame.StyleVarMax[5] = Max;
    Frame.Marks.ContourVarRangeNeeded = false;
  }
  void SetLevels(const std::vector<double> &Levels) {
    Frame.LevelValues = Levels;
    Frame.GlobalContour.NumLevels = int16_t(Levels.size());
  }
  void Points(const std::vector<std::pair<double, double>> &P) {
    for (size_t i = 0; i < P.size(); ++i) {
      SetFieldDataValue(PolylineScratch.X, int32_t(i), P[i].first);
      SetFieldDataValue(PolylineScratch.Y, int32_t(i), P[i].second);
    }
    PolylineSource = PolylineScratch;
  }

  std::string LastErrorMessage() const {
    const auto texts = Messages.Texts();
    return texts.empty() ? "" : texts.back();
  }

  Frame_s Frame;
  ShapeCallLog Log;
  MessageRecorder Messages;
};

TEST_F(RenderingTest, ClippedPolylines) {
  Points({{1, 1}, {2, 2}, {2, 2}, {3, 1}});
  DrawClippedPolyline(0, 1, 0, false, false);
  EXPECT_EQ(Log.Calls, Calls{}) << "one point draws nothing";
  DrawClippedPolyline(0, 1, 3, false, false);
  EXPECT_EQ(Log.Calls, (Calls{"MoveTo 1 1", "LineTo 2 2", "LineTo 3 1"}))
      << "an exact repeat inside draws one line";
  Log.Calls.clear();
  Points({{-5, 5}, {15, 5}});
  DrawClippedPolyline(0, 1, 1, false, false);
  EXPECT_EQ(Log.Calls, (Calls{"MoveTo 0 5", "LineTo 10 5"})) << "only the crossing part";
  Log.Calls.clear();
  Points({{1, 1}, {2, 2}, {3, 1}});
  DrawClippedPolyline(2, -1, 0, false, false);
  EXPECT_EQ(Log.Calls, (Calls{"MoveTo 3 1", "LineTo 2 2", "LineTo 1 1"})) << "backwards";
}

TEST_F(RenderingTest, ZeroOnALogAxisEntersAtTheAxisMinimum) {
  PlotDrawServices_s services;
  services.GetAxisTransforms = [](AxisTransform_s *X, AxisTransform_s *Y) {
    *X = {1.0, 0.0, true};
    *Y = {};
  };
  InstallPlotDrawServices(services);
  SetClipLimits(1, 0, 100, 10);
  Points({{0, 5}, {10, 5}});
  DrawClippedPolyline(0, 1, 1, false, false);
  EXPECT_EQ(Log.Calls, (Calls{"MoveTo 0 5", "LineTo 1 5"}));
}

TEST_F(RenderingTest, LevelActions) {
  auto levels = [this] { return Frame.LevelValues; };
  const double newValues[] = {5, 1, 5, 3};
  EXPECT_TRUE(ChangeContourLevels(ContourLevel_New, 0, 0, 4, newValues, false));
  EXPECT_EQ(levels(), (std::vector<double>{1, 3, 5}));
  EXPECT_EQ(Frame.GlobalContour.NumLevels, 3);

  std::vector<double> many;
  for (int32_t i = 0; i < 150; ++i)
    many.push_back(i);
  ASSERT_TRUE(ChangeContourLevels(ContourLevel_New, 0, 0, 150, many.data(), false));
  const double two[] = {1000, 1001};
  EXPECT_FALSE(ChangeContourLevels(ContourLevel_Add, 0, 0, 2, two, false));
  EXPECT_EQ(levels(), many) << "a refused ADD leaves the set";

  const double five[] = {1, 2, 3, 4, 5};
  ChangeContourLevels(ContourLevel_New, 0, 0, 5, five, false);
  ChangeContourLevels(ContourLevel_DeleteRange, 2, 4, 0, nullptr, false);
  EXPECT_EQ(levels(), (std::vector<double>{1, 5}));

  const double pair[] = {2, 3};
  ChangeContourLevels(ContourLevel_New, 0, 0, 2, pair, false);
  ChangeContourLevels(ContourLevel_DeleteNearest, 2.5, 0, 0, nullptr, false);
  EXPECT_EQ(levels(), (std::vector<double>{3}));

  NewContourLevels(4, true, 0, true, 10);
  EXPECT_EQ(levels(), (std::vector<double>{2, 4, 6, 8}));
  NewContourLevels(1, true, 0, true, 10);
  EXPECT_EQ(levels(), (std::vector<double>{5}));

  ChangeContourLevels(ContourLevel_DeleteNearest, 5, 0, 0, nullptr, false);
  ChangeContourLevels(ContourLevel_DeleteRange, 0, 1, 0, nullptr, false);
  EXPECT_EQ(LastErrorMessage(), "No contour levels to delete");
}

TEST_F(RenderingTest, LevelLimitIsClampedToWhatTheCountsHold) {
  GlobalStyle.Limits.MaxNumContourLevels = 100000;
  EXPECT_EQ(ContourLevelLimit(), 32767);
  GlobalStyle.Limits.MaxNumContourLevels = -5;
  EXPECT_EQ(ContourLevelLimit(), 1);
}

TEST_F(RenderingTest, LevelsFromMinMaxDelta) {
  std::vector<double> values;
  EXPECT_TRUE(LevelsFromMinMaxDelta(0, 10, 2.5, &values));
  EXPECT_EQ(values, (std::vector<double>{0, 2.5, 5, 7.5, 10}));
  for (double delta : {0.0, -2.5}) {
    EXPECT_FALSE(LevelsFromMinMaxDelta(0, 10, delta, &values)) << delta;
    EXPECT_EQ(LastErrorMessage(), "Invalid value for Min, Max or Delta") << delta;
  }
  EXPECT_TRUE(LevelsFromMinMaxCount(0, 10, 3, &values));
  EXPECT_EQ(values, (std::vector<double>{0, 5, 10}));
  EXPECT_FALSE(LevelsFromMinMaxCountLog(0, 10, 3, &values));
}

TEST_F(RenderingTest, FloodBandFloors) {
  SetLevels({10, 20, 30});
  const struct {
    double Min, Max;
    std::vector<double> Floors;
    int16_t Flag;
  } cases[] = {{5, 35, {5, 10, 20, 30}, 1}, {12, 28, {10, 20}, 0}};
  for (const auto &c : cases) {
    SetContourRange(c.Min, c.Max);
    BuildFloodBandFloors();
    EXPECT_EQ(FloodBandFloors, c.Floors) << c.Min;
    EXPECT_EQ(NumFloodBandFloors, int32_t(c.Floors.size()));
    EXPECT_EQ(FloodBandsStartBelowFirstLevel, c.Flag) << c.Min;
  }
  // A cut-off minimum below the first level does not move the band numbers.
  Frame.GlobalContour.FloodCutoff = {0, 1e150, true};
  SetContourRange(12, 28);
  BuildFloodBandFloors();
  EXPECT_EQ(FloodBandsStartBelowFirstLevel, 0);
}

TEST_F(RenderingTest, BandSpectrumPositions) {
  SetLevels({1, 2, 3, 4});
  SetBandColorScale();
  auto positions = [] {
    std::vector<double> p;
    for (int16_t b = 0; b <= 4; ++b)
      p.push_back(ContourBandSpectrumPosition(b));
    return p;
  };
  EXPECT_EQ(positions(), (std::vector<double>{1, 26, 76, 126, 151}));
  Frame.GlobalContour.ColorMapFilter.SpectrumCycles = 2;
  EXPECT_EQ(positions(), (std::vector<double>{1, 51, 151, 100, 151}));
  Frame.GlobalContour.ColorMapFilter.SpectrumCycles = 1;
  Frame.GlobalContour.ColorMapFilter.ReverseSpectrum = true;
  EXPECT_EQ(GetContourBandColor(0), ColorMapSize);
}

TEST_F(RenderingTest, RawColorMapSizes) {
  std::vector<RGB_s> table(801, RGB_s{1, 2, 3});
  EXPECT_TRUE(InstallRawColorMap(800, table.data()));
  EXPECT_TRUE(InstallRawColorMap(0, table.data()));
  EXPECT_FALSE(InstallRawColorMap(801, table.data()));
  EXPECT_EQ(LastErrorMessage(), "Cannot install Raw ColorMap RGB Values.  Invalid number of RGB "
                                "entries requested");
  EXPECT_EQ(RawColorMapCount, 0);
}

TEST_F(RenderingTest, RawAndWildMapsFillTheColorTable) {
  InstallColorMapBuilder();
  ASSERT_EQ(ColorMapSize, 109);
  auto entry = [](int32_t I) {
    int16_t r, g, b;
    GetLookUpTableRGB(I, &r, &g, &b);
    return std::vector<int16_t>{r, g, b};
  };
  // Three raw colours spread over 110 entries: entry i takes raw colour
  // i * 2 / 109 rounded, so the ends of the table are the ends of the map.
  const RGB_s raw[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  GlobalStyle.ColorSpectrum.ContourColorMap = ColorMap_RawUserDef;
  ASSERT_TRUE(InstallRawColorMap(3, raw));
  const struct {
    int32_t Index;
    std::vector<int16_t> RGB;
  } rawCases[] = {{0, {255, 0, 0}},  {27, {255, 0, 0}}, {28, {0, 255, 0}},
                  {81, {0, 255, 0}}, {82, {0, 0, 255}}, {109, {0, 0, 255}}};
  for (const auto &c : rawCases)
    EXPECT_EQ(entry(c.Index), c.RGB) << c.Index;

  // The wild map draws blue, green and red from the engine's sequence.
  GlobalStyle.ColorSpectrum.ContourColorMap = ColorMap_Wild;
  InitPseudoRandom();
  SetStandardColors();
  EXPECT_EQ(entry(0), (std::vector<int16_t>{32, 67, 51}));
  EXPECT_EQ(entry(1), (std::vector<int16_t>{213, 27, 204}));
  InitPseudoRandom();
}

TEST_F(RenderingTest, ColorRampFromTwoControlPoints) {
  ColorMap_s map;
  map.NumControlPoints = 2;
  map.ControlPoint[0] = {0.0, {0, 0, 0}, {0, 0, 100}};
  map.ControlPoint[1] = {1.0, {200, 0, 0}, {100, 0, 0}};
  RGB_s table[5];
  BuildColorMapRamp(map, table, 5);
  EXPECT_EQ(table[0].R, 0);
  EXPECT_EQ(table[2].R, 50);
  EXPECT_EQ(table[4].R, 200);
}

TEST_F(RenderingTest, SaddleEnteredThroughEdgeZeroLeavesThroughEdgeThree) {
  MakeZone(2, 2, {1, -1, -1, 1}); // c0 = 1, c1 = -1, c3 = -1, c2 = 1
  ASSERT_TRUE(AllocCellMarks());
  TraceOneLine(0, 2, 0, 0.0, 0, 0, 0);
  EXPECT_EQ(Log.Calls, (Calls{"MoveTo 1 0.5", "LineTo 0.5 0"}));
  Log.Calls.clear();
  FreeCellMarks();
  TraceOneLine(0, 2, 0, 0.0, 0, 0, 0);
  EXPECT_EQ(LastErrorMessage(), "Internal Error! CellIsMarked array not allocated.");
  EXPECT_EQ(Log.Calls, Calls{});
}

TEST_F(RenderingTest, FloodedCellGivesOneStripPerBand) {
  MakeZone(2, 2, {0, 10, 0, 10});
  SetLevels({2.5, 5, 7.5});
  SetContourRange(0, 10);
  SetBandColorScale();
  BuildFloodBandFloors();
  DrawFloodedCell(0, 2, 0, false, ContourType_Flood);
  Calls expected;
  for (int16_t b = 0; b < 4; ++b)
    expected.push_back("Polygon " + Text(GetContourBandColor(b)));
  EXPECT_EQ(Log.Calls, expected);
}

TEST_F(RenderingTest, FloodedCellCollectsUpperCrossingsAndInsertsEdgePoints) {
  // Corners c0 = 0, c1 = 10, c2 = 10, c3 = 0: edge 0 rises, edge 2 falls.
  MakeZone(2, 2, {0, 10, 0, 10});
  SetLevels({2.5, 5, 7.5});
  SetContourRange(0, 10);
  SetBandColorScale();
  BuildFloodBandFloors();
  std::vector<CellEdgePoint_s> collected;
  FloodPointExchange_s collect;
  collect.Collect = true;
  collect.Collected = &collected;
  DrawFloodedCell(0, 2, 0, false, ContourType_Flood, &collect);
  std::vector<std::pair<int32_t, double>> got;
  for (const CellEdgePoint_s &p : collected)
    got.push_back({p.Edge, p.T});
  EXPECT_EQ(got, (std::vector<std::pair<int32_t, double>>{
                     {0, 0.25}, {0, 0.5}, {0, 0.75}, {2, 0.25}, {2, 0.5}, {2, 0.75}}));

  // A point inside band 0's stretch of edge 0, one on edge 1 (wholly in the
  // top band) and one inside band 1's stretch of edge 2 each become a
  // vertex of that band's piece, in walk order.
  Log.Polygons.clear();
  const std::vector<CellEdgePoint_s> points = {{0, 0.1}, {1, 0.5}, {2, 0.6}};
  FloodPointExchange_s insert;
  insert.Insert = true;
  insert.Inserted = &points;
  DrawFloodedCell(0, 2, 0, false, ContourType_Flood, &insert);
  ASSERT_EQ(Log.Polygons.size(), 4u);
  std::vector<size_t> sizes;
  for (const auto &polygon : Log.Polygons)
    sizes.push_back(polygon.size());
  EXPECT_EQ(sizes, (std::vector<size_t>{6, 6, 5, 6})) << "closed on the first point";
  // Band 0 starts where it crosses onto edge 2, then c3, c0, the inserted
  // point and the crossing on edge 0.
  const auto &band0 = Log.Polygons[0];
  EXPECT_EQ(band0[3].second, band0[2].second) << "on edge 0";
  EXPECT_LT(band0[2].first, band0[3].first);
  EXPECT_LT(band0[3].first, band0[4].first);
}

TEST_F(RenderingTest, AWholeCellIsClosedOnItsFirstCorner) {
  MakeZone(2, 2, {1, 2, 3, 4});
  SetLevels({10});
  SetContourRange(1, 4);
  BuildFloodBandFloors();
  DrawFloodedCell(0, 2, 0, false, ContourType_Flood);
  ASSERT_EQ(GrPolygonPointCount(), 5);
  double x0, y0, x4, y4;
  GrGetPolygonPoint(0, &x0, &y0);
  GrGetPolygonPoint(4, &x4, &y4);
  EXPECT_EQ(std::make_pair(x0, y0), std::make_pair(x4, y4));
}

TEST_F(RenderingTest, AverageCellOfATriangleFillsInTheBandOfTheMean) {
  MakeTriangle({1, 2, 6});
  SetLevels({2.5, 5});
  SetContourRange(1, 6);
  SetBandColorScale();
  BuildFloodBandFloors();
  // The repeated node counts once: the mean is 3, in band 1.
  DrawFloodedCell(0, 9, 0, true, ContourType_AverageCell);
  EXPECT_EQ(Log.Calls, Calls{"Polygon " + Text(GetContourBandColor(1))});
  Log.Calls.clear();
  DrawFloodedCell(0, 9, 0, true, ContourType_CornerCell);
  EXPECT_EQ(Log.Calls, Calls{"Polygon " + Text(GetContourBandColor(0))});
  Log.Calls.clear();
  FloodBandFloors.clear();
  NumFloodBandFloors = 0;
  DrawFloodedCell(0, 9, 0, true, ContourType_Flood);
  EXPECT_EQ(Log.Calls, Calls{"Polygon " + Text(GetContourBandColor(0))})
      << "an empty floor list floods the cell as one band";
}

TEST_F(RenderingTest, ALineLongerThanTheScratchIsDrawnInFull) {
  GlobalStyle.Limits.MaxPtsInALine = 4;
  std::vector<double> values;
  for (int32_t n = 0; n < 10 * 2; ++n)
    values.push_back(n < 10 ? 0.0 : 1.0);
  MakeZone(10, 2, values);
  ASSERT_TRUE(AllocCellMarks());
  TraceOneLine(0, 2, 0, 0.5, 0, 0, 2);
  const Calls kinds = Kinds(Log.Calls);
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "LineTo"), 9) << "ten crossings, one line";
  EXPECT_EQ(Log.Calls.back(), "LineTo 9 0.5");
}

// The segments that each element of a finite-element zone contributes are
// joined where elements share an edge: one line per level crossing, drawn
// from a free end, and a closed line ending on its first point.
TEST_F(RenderingTest, FiniteElementSegmentsAreJoinedIntoLines) {
  struct Case {
    const char *Name;
    std::vector<double> Values;
    Calls Expected;
  };
  const Case cases[] = {
      {"X = 0.5 crosses two elements",
       {0, 1, 2, 0, 1, 2, 0, 1, 2},
       {"MoveTo 0.5 0", "LineTo 0.5 1", "LineTo 0.5 2"}},
      {"a ring around the middle node",
       {2, 1, 2, 1, 0, 1, 2, 1, 2},
       {"MoveTo 1 0.5", "LineTo 0.5 1", "LineTo 1 1.5", "LineTo 1.5 1", "LineTo 1 0.5"}},
  };
  for (const Case &c : cases) {
    MakeQuads(c.Values);
    SetLevels({0.5});
    TraceLevelLines(0, 9, 0, 0, BasicColorBase);
    EXPECT_EQ(Log.Calls, c.Expected) << c.Name;
    Log.Calls.clear();
    ResetLockAndCurZone();
    DeallocDataSet(&Frame.DataSet);
    DeallocSet(&Frame.ActiveFieldZones);
    Frame.FieldAttributes.clear();
  }
}

// A polygon as drawn, without its closing point and starting at its lowest
// point, so that polygons compare whatever vertex they start on.
std::vector<std::pair<double, double>> Loop(std::vector<std::pair<double, double>> Polygon) {
  if (Polygon.size() > 1 && Polygon.front() == Polygon.back())
    Polygon.pop_back();
  std::rotate(Polygon.begin(), std::min_element(Polygon.begin(), Polygon.end()), Polygon.end());
  return Polygon;
}

// The pieces of one band along a row of cells are drawn as one polygon:
// whole cells and the parts of split cells, without the nodes that lie on
// a straight run of cell edges; each row is drawn apart.
TEST_F(RenderingTest, FloodedRowsMergeTheirPiecesOfOneBand) {
  using Points = std::vector<std::pair<double, double>>;
  MakeZone(4, 3, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3});
  SetLevels({1.5});
  SetContourRange(0, 3);
  SetBandColorScale();
  BuildFloodBandFloors();
  FloodZonePlane(0, 2, 0, ContourType_Flood);
  const std::string band0 = "Polygon " + Text(GetContourBandColor(0));
  const std::string band1 = "Polygon " + Text(GetContourBandColor(1));
  EXPECT_EQ(Log.Calls, (Calls{band0, band1, band0, band1}));
  ASSERT_EQ(Log.Polygons.size(), 4u);
  EXPECT_EQ(Loop(Log.Polygons[0]), (Points{{0, 0}, {1.5, 0}, {1.5, 1}, {0, 1}}));
  EXPECT_EQ(Loop(Log.Polygons[1]), (Points{{1.5, 0}, {3, 0}, {3, 1}, {1.5, 1}}));
  EXPECT_EQ(Loop(Log.Polygons[3]), (Points{{1.5, 1}, {3, 1}, {3, 2}, {1.5, 2}}));
}

// The area each band colour covers in the polygons logged so far.
std::map<std::string, double> AreaByColour(const ShapeCallLog &Log) {
  std::map<std::string, double> areas;
  size_t polygon = 0;
  for (const std::string &call : Log.Calls) {
    if (call.rfind("Polygon ", 0) != 0)
      continue;
    const auto &p = Log.Polygons[polygon++];
    double twice = 0;
    for (size_t i = 0; i + 1 < p.size(); ++i)
      twice += p[i].first * p[i + 1].second - p[i + 1].first * p[i].second;
    areas[call] += twice / 2;
  }
  return areas;
}

// Whatever the pieces, the merged polygons of a plane cover for each band
// what its cells flooded one by one cover: saddles, which give a cell two
// pieces of one band, and levels that pass exactly through nodes.
TEST_F(RenderingTest, MergedRowsCoverWhatTheCellsCover) {
  struct Case {
    const char *Name;
    std::vector<double> Values; // 4 x 3 points
    std::vector<double> Levels;
  };
  const Case cases[] = {
      {"saddles", {0, 10, 0, 10, 10, 0, 10, 0, 0, 10, 0, 10}, {5}},
      {"levels through nodes", {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}, {1, 2}},
      {"a hill", {0, 1, 1, 0, 1, 5, 6, 1, 0, 1, 2, 0}, {0.5, 2, 4}},
  };
  for (const Case &c : cases) {
    MakeZone(4, 3, c.Values);
    SetLevels(c.Levels);
    SetContourRange(*std::min_element(c.Values.begin(), c.Values.end()),
                    *std::max_element(c.Values.begin(), c.Values.end()));
    SetBandColorScale();
    BuildFloodBandFloors();
    FloodZonePlane(0, 2, 0, ContourType_Flood);
    const std::map<std::string, double> merged = AreaByColour(Log);
    const size_t mergedCount = Log.Polygons.size();
    Log.Calls.clear();
    Log.Polygons.clear();
    for (int32_t v = 0; v < 2; ++v)
      for (int32_t u = 0; u < 3; ++u)
        DrawFloodedCell(v * 4 + u, 2, 0, false, ContourType_Flood);
    const std::map<std::string, double> cells = AreaByColour(Log);
    ASSERT_EQ(merged.size(), cells.size()) << c.Name;
    for (const auto &[colour, area] : cells)
      EXPECT_NEAR(merged.at(colour), area, 1e-12) << c.Name << ", " << colour;
    EXPECT_LT(mergedCount, Log.Polygons.size()) << c.Name;
    Log.Calls.clear();
    Log.Polygons.clear();
    ResetLockAndCurZone();
    DeallocDataSet(&Frame.DataSet);
    DeallocSet(&Frame.ActiveFieldZones);
    Frame.FieldAttributes.clear();
  }
}

// Cells that blanking hides are not flooded, whatever runs of whole cells
// the rows would otherwise form: value blanking of the cells with a corner
// above 2.5 (the last column of a 4 x 3 zone), and IJK blanking of the
// first two columns of the second row.
TEST_F(RenderingTest, BlankedCellsAreNotFlooded) {
  struct Case {
    const char *Name;
    void (*Blank)(Frame_s &F);
    double Area;
  };
  const Case cases[] = {
      {"value",
       [](Frame_s &F) {
         F.Blanking.Value.Include = true;
         F.Blanking.Value.Var = 2;
         F.Blanking.Value.ValueCutoff = 2.5;
         F.Blanking.Value.CutBelow = false;
         F.Blanking.Value.ValueBlankMode = ValueBlankCellMode_Or;
       },
       4.0},
      {"IJK",
       [](Frame_s &F) {
         F.Blanking.IJK.Include = true;
         F.Blanking.IJK.Zone = 0;
         F.Blanking.IJK.IMinFract = 0.0, F.Blanking.IJK.IMaxFract = 0.6;
         F.Blanking.IJK.JMinFract = 0.5, F.Blanking.IJK.JMaxFract = 1.0;
         F.Blanking.IJK.KMinFract = 0.0, F.Blanking.IJK.KMaxFract = 1.0;
       },
       4.0},
  };
  for (const Case &c : cases) {
    MakeZone(4, 3, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3});
    SetLevels({10});
    SetContourRange(0, 3);
    InstallPlotRendering();
    c.Blank(Frame);
    SetupCurZone(&Frame, 0, false);
    BuildFloodBandFloors();
    FloodZonePlane(0, 2, 0, ContourType_Flood);
    double area = 0;
    for (const auto &[colour, a] : AreaByColour(Log))
      area += a;
    EXPECT_NEAR(std::fabs(area), c.Area, 1e-12) << c.Name;
    Log.Calls.clear();
    Log.Polygons.clear();
    Frame.Blanking = Blanking_s{};
    InstallFrameRenderer(nullptr);
    InstallFieldViewAccess(nullptr);
    ResetLockAndCurZone();
    DeallocDataSet(&Frame.DataSet);
    DeallocSet(&Frame.ActiveFieldZones);
    Frame.FieldAttributes.clear();
  }
}

// On a curved grid the nodes along a row stay corners of the merged
// polygon; a merged polygon longer than the graphics layer's polygon is
// drawn as its pieces instead of being cut.
TEST_F(RenderingTest, MergedRowKeepsCurvedEdgesWithinThePolygonLimit) {
  struct Case {
    int32_t Limit;
    std::vector<size_t> Sizes; // points of each polygon, closing point included
  };
  for (const Case &c : {Case{100, {6}}, Case{5, {5, 5}}}) {
    MakeZone(3, 2, {1, 1, 1, 1, 1, 1});
    SetFieldDataValue(CurY, 1, 0.25); // the bottom middle node, off the line; the top
                                      // middle node lies on a straight run
    SetLevels({10});
    SetContourRange(1, 1);
    BuildFloodBandFloors();
    PolylineScratchSize = c.Limit;
    FloodZonePlane(0, 2, 0, ContourType_Flood);
    std::vector<size_t> sizes;
    for (const auto &polygon : Log.Polygons)
      sizes.push_back(polygon.size());
    EXPECT_EQ(sizes, c.Sizes) << c.Limit;
    EXPECT_EQ(LastErrorMessage(), "") << c.Limit;
    Log.Polygons.clear();
    ResetLockAndCurZone();
    DeallocDataSet(&Frame.DataSet);
    DeallocSet(&Frame.ActiveFieldZones);
    Frame.FieldAttributes.clear();
  }
}

TEST_F(RenderingTest, MeshLinesWithSkip) {
  MakeZone(5, 4, {});
  DrawZoneMesh2D(true, 0, 2, 0, 2);
  Calls moves;
  for (const std::string &c : Log.Calls)
    if (c.rfind("MoveTo", 0) == 0)
      moves.push_back(c);
  EXPECT_EQ(moves, (Calls{"MoveTo 0 0", "MoveTo 0 2", "MoveTo 0 3", "MoveTo 0 0", "MoveTo 2 0",
                          "MoveTo 4 0"}));
}

TEST_F(RenderingTest, DraftRedrawOfA2DFrameDrawsGridAreaBackAxesAndQuickMesh) {
  MakeZone(3, 2, {0, 1, 2, 3, 4, 5});
  InstallPlotRendering();
  Frame.TwoDAxes.XDetail[0] = {0, 2, 0, 2};
  Frame.TwoDAxes.YDetail[0] = {0, 1, 0, 1};
  Frame.TwoDAxes.GridArea.IsFilled = true;
  Frame.FieldLayers.ShowContour = true;
  Frame.FieldAttributes[0]->Contour.ContourType = ContourType_Flood;
  SetLevels({2.5});
  SetContourRange(0, 5);
  const Calls mesh = {"MoveTo", "LineTo", "LineTo", "MoveTo", "LineTo", "LineTo",
                      "MoveTo", "LineTo", "MoveTo", "LineTo", "MoveTo", "LineTo"};
  DrawFrameByMode(false, false);
  Calls expected{"FilledRectangle"};
  expected.insert(expected.end(), mesh.begin(), mesh.end());
  EXPECT_EQ(Kinds(Log.Calls), expected) << "no flood, no front axes, no border";
  // The quick mesh is the thinnest line on paper, not a pixel taken as an inch.
  ASSERT_FALSE(Log.Thicknesses.empty());
  EXPECT_EQ(Log.Thicknesses.back(), 0.0);

  Log.Calls.clear();
  Frame.FieldAttributes[0]->IJKMode.Planes = 3; // IJ
  DrawFrameByMode(false, false);
  EXPECT_EQ(Kinds(Log.Calls), Calls{"FilledRectangle"}) << "PLANES IJ gets no quick mesh";

  Log.Calls.clear();
  Frame.FieldAttributes[0]->IJKMode.Planes = 2;
  // The tick labels are filled strokes too: without axes every polygon is
  // a flood band.
  Frame.TwoDAxes.XDetail[0].ShowAxis = Frame.TwoDAxes.YDetail[0].ShowAxis = false;
  DrawFrameByMode(true, false);
  EXPECT_EQ(
      std::count(Log.Calls.begin(), Log.Calls.end(), "Polygon " + Text(GetContourBandColor(0))) +
          std::count(Log.Calls.begin(), Log.Calls.end(), "Polygon " + Text(GetContourBandColor(1))),
      std::count_if(Log.Calls.begin(), Log.Calls.end(),
                    [](const std::string &C) { return C.rfind("Polygon", 0) == 0; }));
  EXPECT_NE(
      std::find(Log.Calls.begin(), Log.Calls.end(), "Polygon " + Text(GetContourBandColor(1))),
      Log.Calls.end())
      << "a full redraw floods";
  InstallFrameRenderer(nullptr);
}

TEST_F(RenderingTest, AnnotationsOfOtherFramesShowBySharedDataSetScopeAndZone) {
  MakeZone(2, 2, {});
  Frame_s other, stranger;
  other.FrameMode = stranger.FrameMode = Frame_TwoD;
  other.DataSet = Frame.DataSet;
  FrameStack[0] = &other;
  FrameStack[1] = &stranger;
  FrameStack[2] = &Frame;
  FrameStackTop = 2;
  const struct {
    Boolean_t Attach;
    int16_t Zone;
    int32_t Scope, Owner;
    Boolean_t Shows;
  } cases[] = {
      {false, 0, 0, 2, true},  // the current frame's own
      {false, 0, 1, 2, true},  // local, but its own
      {false, 0, 0, 0, true},  // global, same data set
      {false, 0, 1, 0, false}, // local to another frame
      {false, 0, 0, 1, false}, // global, another data set
      {true, 0, 0, 0, true},   // attached to an active zone
      {true, 1, 0, 2, false},  // attached to a zone not active here
  };
  for (const auto &c : cases)
    EXPECT_EQ(FrameIncludesObject(c.Attach, c.Zone, c.Scope, c.Owner), c.Shows)
        << c.Attach << " " << c.Zone << " " << c.Scope << " " << c.Owner;
  Frame.FrameMode = Frame_Sketch;
  EXPECT_FALSE(FrameIncludesObject(false, 0, 0, 0)) << "a sketch frame shows only its own";
  EXPECT_TRUE(FrameIncludesObject(false, 0, 0, 2));
  other.DataSet = nullptr;
  FrameStack[0] = FrameStack[1] = FrameStack[2] = nullptr;
  FrameStackTop = -1;
}

TEST_F(RenderingTest, LetterLandscapePaper) {
  double width = 0, height = 0;
  InitFactoryGlobalStyle();
  GlobalStyle.Paper = FactoryGlobalStyle.Paper;
  GlobalStyle.Paper.OrientPortrait = false;
  GlobalStyle.Paper.PaperSize = Paper_Letter;
  ASSERT_TRUE(GetPaperDimensions(GlobalStyle.Paper, &width, &height));
  EXPECT_EQ(width, 11);
  EXPECT_EQ(height, 8.5);
}

} // namespace
