// XY-map curves checked through their answers (values of fits, curve
// information texts, the Gr calls of a drawing sent to a recording print
// driver, the symbols handed to the symbol drawer), the XY legend's rows
// and the data labels' texts.
#include "engine/render/testing/RenderTestSupport.h"

#include <cmath>

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/base/testing/MessageRecorder.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/frame/DataRanges.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/CurveFits.h"
#include "engine/render/DataLabels.h"
#include "engine/render/FrameRendering.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/RenderHostServices.h"
#include "engine/render/XYCurves.h"
#include "engine/render/XYLegend.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Counts pen calls without keeping positions. The counts grow until a test sets them back, so
// reset them before measuring a second drawing.
class LineLog : public rendertest::QuietPrintDriver {
public:
  int32_t Moves = 0, Lines = 0;
  void MoveTo(double, double) override { ++Moves; }
  void LineTo(double, double) override { ++Lines; }
  void SetPenSpeed(int32_t) override {}
};

// An XY frame of one zone whose variables are x, y, w (weights) and e
// (errors); data 0..10 on both axes maps to 0..100 drawing units.
class XYCurvesTest : public ::testing::Test {
protected:
  void SetUp() override {
    rendertest::StartPrinting(&Log);
    ResetRenderHostServices();
    ResetXYCurves();
    PlotDrawServices_s services;
    // Frame Y runs upwards and drawing Y downwards, hence 1 - Y.
    services.FrameToDrawing = [](double X, double Y, double *DX, double *DY) {
      *DX = 100 * X;
      *DY = 100 * (1 - Y);
    };
    // Scale, offset and a logarithmic flag for each axis: data (4, 3) becomes 10 x 4 = 40 and -10
    // x 3 + 100 = 70. Device positions and tolerances in the tests below are worked out from these
    // numbers.
    services.GetAxisTransforms = [](AxisTransform_s *X, AxisTransform_s *Y) {
      *X = {10, 0, false};
      *Y = {-10, 100, false};
    };
    InstallPlotDrawServices(services);
    RenderHostServices_s host;
    // Stands in for the symbol drawer and divides by the X scale of 10, so Symbols holds data X
    // values in drawing order.
    host.DrawScatterSymbol = [this](const SymbolShape_s &, double X, double Y, double, double,
                                    Boolean_t, int16_t, Boolean_t, int16_t) {
      Symbols.push_back(X / 10);
      (void)Y;
    };
    InstallRenderHostServices(host);
    Frame.FrameMode = Frame_XY;
    for (AxisDetail_s *a : {&Frame.XYAxes.XDetail[0], &Frame.XYAxes.YDetail[0]})
      *a = AxisDetail_s{0, 10, 0, 10};
    CurFrame = &Frame;
    AllocPolylineScratch(400);
  }
  void TearDown() override {
    FreePolylineScratch();
    rendertest::EndPrinting(Frame); // the XY walk sets the frame transform up
    DisposeXYMaps(&Frame);
    ResetXYCurves();
  }

  // One I-line zone "Z1" of the points (X[n], Y[n]) with weights and errors.
  void MakeZone(const std::vector<double> &X, const std::vector<double> &Y,
                const std::vector<double> &W = {}, const std::vector<double> &E = {}) {
    // X sets the number of nodes. Y, and W and E when given, must be at least as long, since they
    // are read up to the same index.
    const int32_t n = int32_t(X.size());
    Frame.DataSet = AllocDataSet("xy", false);
    const char *names[] = {"x", "y", "w", "e"};
    for (int32_t v = 0; v < 4; ++v)
      AddVarToDataSet(Frame.DataSet, v, names[v], false);
    ZoneSpec_t spec;
    spec.IMax = n;
    spec.JMax = spec.KMax = 1;
    AddZoneToDataSet(Frame.DataSet, 0, &spec, false);
    SetZoneName(Frame.DataSet, 0, "Z1");
    const std::vector<double> *columns[] = {&X, &Y, &W, &E};
    for (int32_t v = 0; v < 4; ++v) {
      FieldData_pa data = AllocFieldData(n, FieldDataType_Double, false);
      // An empty column is filled with 1.0, which gives a test that passes no weights or errors a
      // weight and an error of 1 at all nodes.
      for (int32_t i = 0; i < n; ++i)
        SetFieldDataValue(data, i, columns[v]->empty() ? 1.0 : (*columns[v])[size_t(i)]);
      SetFieldDataPtr(Frame.DataSet, 0, v, data);
    }
    // A zone comes with one map already, so Map() is valid straight after MakeZone, and AddMap
    // makes the second one.
    AddMap();
  }
  // The attributes sit behind unique_ptr, so the returned reference stays good when later maps
  // make the vector grow.
  XYMapAttributes_s &AddMap() {
    if (!Frame.ActiveXYMaps)
      Frame.ActiveXYMaps = AllocSet(false);
    Frame.XYMapAttributes.push_back(std::make_unique<XYMapAttributes_s>());
    XYMapAttributes_s &m = *Frame.XYMapAttributes.back();
    m.Assign.XAxisVar = 0;
    m.Assign.YAxisVar = 1;
    // The set receives the old count as the new map's index and the count goes up in the same
    // step, which keeps the set, the count and the vector in line.
    AddToSet(Frame.ActiveXYMaps, Frame.NumXYMaps++, false);
    return m;
  }
  XYMapAttributes_s &Map(int32_t N = 0) { return *Frame.XYMapAttributes[size_t(N)]; }

  // The fitted curve's value at X; FALSE when there is none.
  Boolean_t ValueAt(double X, double *Y) {
    // The walk takes its values through non-const pointers and some modes write results into them,
    // so it gets a copy.
    double given = X;
    *Y = 0;
    // The 1 after the mode says that X is given and Y wanted; 0 asks the other way round.
    return ProcessXYMapCurve(0, true, ProcessXY_ValueAt, 1, 0, &given, Y, nullptr, nullptr);
  }

  // Has the walk write its text to a file and returns what was written. The name depends on the
  // mode alone, so a second call in the same mode replaces the first file; LastFile keeps the path
  // for a test that reads the file again.
  std::string WriteInfo(ProcessXYMode_e Mode) {
    const std::string name = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                             "/curve" + std::to_string(Mode) + ".dat";
    EXPECT_TRUE(WriteCurveInfoFile(name.c_str(), 0, Mode));
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    LastFile = name;
    return text.str();
  }

  Frame_s Frame;
  LineLog Log;
  std::vector<double> Symbols;
  std::string LastFile;
};

TEST_F(XYCurvesTest, WeightsDropRepeatOrRefuseThePoints) {
  // (1.5, 100) weighs 0.4 and is dropped; (2, 3) weighs 2.6 and counts three
  // times: the line through 0,1,2,2,2 / 0,0,3,3,3 is y = 1.6875 x - 0.5625.
  MakeZone({0, 1, 1.5, 2}, {0, 0, 100, 3}, {1, 1, 0.4, 2.6});
  Map().Lines.Form = Curve_PolynomialFit;
  Map().Curves.PolyOrder = 1;
  // Weights are rounded to whole repeat counts: 0.4 gives none and 2.6 gives three.
  Map().Curves.WeightVar = 2;
  double y;
  ASSERT_TRUE(ValueAt(0, &y));
  EXPECT_NEAR(y, -0.5625, 1e-12);
  ASSERT_TRUE(ValueAt(1, &y));
  EXPECT_NEAR(y, 1.125, 1e-12);

  // The upper limit itself is already refused: 10000 is enough, although the message speaks of
  // greater values.
  const struct {
    double Weight;
    const char *Message;
  } refused[] = {{10000, "Weighting Factor greater than 10000, Curve not Drawn"},
                 {-1, "Weighting Factor less than 0, Curve not Drawn"}};
  for (const auto &c : refused) {
    // Replaces the weight of the second node in place; the other three stay valid, so a single bad
    // weight is enough to refuse the curve.
    SetFieldDataValue(GetFieldDataPtr(Frame.DataSet, 0, 2), 1, c.Weight);
    // Stays in scope through the drawing below, so a message from that call lands here too.
    MessageRecorder boxes;
    EXPECT_FALSE(ValueAt(1, &y)) << c.Weight;
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.Message});
    Log.Lines = 0;
    ProcessXYMapCurve(0, true, ProcessXY_Draw, 0, 0, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(Log.Lines, 0) << "no curve for weight " << c.Weight;
  }
}

TEST_F(XYCurvesTest, SymbolsSkippedByIndexStartAtTheNthPoint) {
  // X equals the point's number up to 9, so the expected list reads as point numbers: the third,
  // sixth and ninth. A tenth point follows, but the next symbol would be due at the twelfth.
  MakeZone({1, 2, 3, 4, 5, 6, 7, 8, 9, 9.5}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  Frame.XYLayers.ShowSymbols = true;
  Map().Symbols.Skipping = 3;
  DrawAllXYMaps(true, false);
  EXPECT_EQ(Symbols, (std::vector<double>{3, 6, 9}));
}

TEST_F(XYCurvesTest, ErrorBarsPairEachPointWithItsOwnNodeValue) {
  // The I range starts at the second node: its bar is that node's error.
  MakeZone({1, 2, 3}, {5, 5, 5}, {}, {9, 1, 2});
  Frame.XYLayers.ShowErrorBars = true;
  Frame.XYLayers.ShowLines = false;
  Map().ErrorBars.Show = true;
  Map().ErrorBars.Var = 3;
  Map().ErrorBars.BarType = 0;       // UP
  // Start, end and step: -1 runs to the last node, and a step of 0 still takes both nodes.
  Map().Indices.IRange = {1, -1, 0}; // nodes 1 and 2
  // The range mode widens what it is given, so the limits start inside out; any real value
  // replaces them.
  double xMin = 1e150, yMin = 1e150, xMax = -1e150, yMax = -1e150;
  ProcessXYMapCurve(0, true, ProcessXY_GetRange, 0, 0, &xMin, &yMin, &xMax, &yMax);
  // 5 + 2 = 7. Pairing the errors by position among the chosen points would take 9 for the first
  // of them and give 14.
  EXPECT_EQ(yMax, 7) << "node 2 of error 2, not the zone's first error 9";
}

TEST_F(XYCurvesTest, ErrorBarsByTypeAndTheirRangeOnALogAxis) {
  MakeZone({5}, {4}, {}, {2});
  Frame.XYLayers.ShowErrorBars = true;
  Frame.XYLayers.ShowLines = false;
  Map().ErrorBars.Show = true;
  Map().ErrorBars.Var = 3;
  // The point is (5, 4) and its error 2, so the bars end at 6 up, 2 down, 3 left and 7 right.
  // Types 4 and 5 join two opposite bars, 6 has all four, and 7 draws none and leaves the range
  // untouched. The point itself is not counted: type 0 gives a lowest Y of 6, not 4.
  const struct {
    int32_t BarType;
    int32_t Lines;                 // a bar and its cap each
    double XMin, YMin, XMax, YMax; // of the bar ends only
  } cases[] = {{0, 2, 5, 6, 5, 6}, {1, 2, 5, 2, 5, 2},
               {2, 2, 3, 4, 3, 4}, {3, 2, 7, 4, 7, 4},
               {4, 4, 3, 4, 7, 4}, {5, 4, 5, 2, 5, 6},
               {6, 8, 3, 2, 7, 6}, {7, 0, 1e150, 1e150, -1e150, -1e150}};
  for (const auto &c : cases) {
    Map().ErrorBars.BarType = c.BarType;
    Log.Lines = 0;
    ProcessXYMapCurve(0, true, ProcessXY_Draw, 0, 0, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(Log.Lines, c.Lines) << c.BarType;
    double r[4] = {1e150, 1e150, -1e150, -1e150};
    ProcessXYMapCurve(0, true, ProcessXY_GetRange, 0, 0, &r[0], &r[1], &r[2], &r[3]);
    EXPECT_EQ((std::vector<double>{r[0], r[1], r[2], r[3]}),
              (std::vector<double>{c.XMin, c.YMin, c.XMax, c.YMax}))
        << c.BarType;
  }
  // A DOWN bar longer than its value ends at 1e-50 on a logarithmic Y axis.
  PlotDrawServices_s services = InstallPlotDrawServices(PlotDrawServices_s{});
  // Installing returns the set that was in force, so FrameToDrawing carries over and just the axis
  // transforms are exchanged, with Y now logarithmic.
  services.GetAxisTransforms = [](AxisTransform_s *X, AxisTransform_s *Y) {
    *X = {10, 0, false};
    *Y = {-10, 100, true};
  };
  InstallPlotDrawServices(services);
  // The bar would end at 4 - 10 = -6, which a logarithmic axis cannot show.
  SetFieldDataValue(GetFieldDataPtr(Frame.DataSet, 0, 3), 0, 10);
  Map().ErrorBars.BarType = 1;
  double r[4] = {1e150, 1e150, -1e150, -1e150};
  ProcessXYMapCurve(0, true, ProcessXY_GetRange, 0, 0, &r[0], &r[1], &r[2], &r[3]);
  EXPECT_EQ(r[1], 1e-50);
}

TEST_F(XYCurvesTest, BarsReachFromZeroAndWidenTheRangeByTheirWidth) {
  MakeZone({5}, {-3});
  Frame.XYLayers.ShowBarCharts = true;
  Frame.XYLayers.ShowLines = false;
  Map().BarCharts.Size = 0.1; // 10 device units, one data unit
  double r[4] = {1e150, 1e150, -1e150, -1e150};
  ProcessXYMapCurve(0, true, ProcessXY_GetRange, 0, 0, &r[0], &r[1], &r[2], &r[3]);
  // Half the width goes to either side, 5 - 0.5 and 5 + 0.5. The Y range runs from the value -3 up
  // to 0, because the bar's foot counts as well.
  EXPECT_EQ((std::vector<double>{r[0], r[1], r[2], r[3]}), (std::vector<double>{4.5, -3, 5.5, 0}));
}

TEST_F(XYCurvesTest, PolynomialOfOrderThreeOnThreePointsIsTheirParabola) {
  MakeZone({0, 1, 2}, {1, 3, 7});
  Map().Lines.Form = Curve_PolynomialFit;
  // Three points determine no more than a parabola, so the order comes down to 2 and the written
  // list stops at power 2. X = 3 checks the same curve beyond the data, where it is 13.
  Map().Curves.PolyOrder = 3;
  for (double x : {0.0, 0.5, 1.0, 2.0, 3.0}) {
    double y;
    ASSERT_TRUE(ValueAt(x, &y));
    EXPECT_NEAR(y, 1 + x + x * x, 1e-12) << x;
  }
  EXPECT_EQ(WriteInfo(ProcessXY_WriteCoefficients), "\nPOLYNOMIAL FIT DATA:\n"
                                                    "ZONE            = Z1 (Zone  1)\n"
                                                    "X-Axis Variable = x (Variable  1)\n"
                                                    "Y-Axis Variable = y (Variable  2)\n"
                                                    "\nPwr,Coef\n"
                                                    " 0 |    1.000000000000E+00 \n"
                                                    " 1 |    1.000000000000E+00 \n"
                                                    " 2 |    1.000000000000E+00 \n");
}

// The polynomial the written curve details give, at X: its coefficients
// power by power, of X itself or of the stated U = (X - C) / S.
double WrittenPolynomialAt(const std::string &Text, double X) {
  // Stays X when the text states no C, which means the coefficients are powers of X itself.
  double u = X;
  // The 5 steps over the line break and "C = ", or "S = " below, so that strtod starts at the
  // number.
  if (const size_t at = Text.find("\nC = "); at != std::string::npos)
    u = (X - std::strtod(Text.c_str() + at + 5, nullptr)) /
        std::strtod(Text.c_str() + Text.find("\nS = ") + 5, nullptr);
  std::vector<double> coefficients;
  std::istringstream in(Text.substr(Text.find("Pwr,Coef\n") + 9));
  // The number stands after the bar; the power before it is not read, so the lines must come in
  // rising order from power 0.
  for (std::string line; std::getline(in, line);)
    coefficients.push_back(std::strtod(line.substr(line.find('|') + 1).c_str(), nullptr));
  // Horner's scheme from the highest power down. Coefficients 1, 2, 3 at u = 2 give 3, then 3 x 2
  // + 2 = 8, then 8 x 2 + 1 = 17.
  double sum = 0.0;
  for (size_t k = coefficients.size(); k-- > 0;)
    sum = sum * u + coefficients[k];
  return sum;
}

TEST_F(XYCurvesTest, PolynomialFitHoldsItsShapeWhereverTheDataLie) {
  // y = 1 + 2 t + 3 t^2 - 0.5 t^3, t = x - offset, sampled at 9 points of a
  // span of 4 (and 0.004): the cubic is fitted exactly, and the written
  // details give it back, in powers of x near 0 and of the centred x far
  // from it.
  const struct {
    double Offset, Span;
    bool Centred;
  } cases[] = {{0, 4, false},   {1e3, 4, true},     {1e6, 4, true},
               {-1e6, 4, true}, {1e6, 0.004, true}, {1e8, 4, true}};
  for (const auto &c : cases) {
    // MakeZone builds a new data set and appends a map, so the previous case's have to go first;
    // otherwise Map() would still return the old one.
    DisposeXYMaps(&Frame);
    DeallocDataSet(&Frame.DataSet);
    const double k = c.Span / 4; // t runs over 0..4 k
    // Dividing by k gives the same Y values for either span. A span of 0.004 has k = 0.001 and
    // just squeezes the curve along X.
    auto curve = [&](double T) {
      const double s = T / k;
      return 1 + 2 * s + 3 * s * s - 0.5 * s * s * s;
    };
    std::vector<double> x, y;
    for (int i = 0; i <= 8; ++i) {
      x.push_back(c.Offset + i * k / 2);
      y.push_back(curve(i * k / 2));
    }
    MakeZone(x, y);
    Map().Lines.Form = Curve_PolynomialFit;
    Map().Curves.PolyOrder = 3;
    const std::string written = WriteInfo(ProcessXY_WriteCoefficients);
    EXPECT_EQ(written.find("Powers of U = (X - C) / S") != std::string::npos, c.Centred) << written;
    // The data end at t = 4, so 6 tests the curve beyond them. The curve is 1 + 12 + 108 - 108 =
    // 13 there, which makes the tolerance 1.3e-5 for all the points.
    for (double t : {0.0, 0.3, 2.0, 3.7, 4.0, 6.0}) {
      double value;
      ASSERT_TRUE(ValueAt(c.Offset + t * k, &value)) << c.Offset;
      EXPECT_NEAR(value, curve(t * k), 1e-6 * std::fabs(curve(6 * k)))
          << "offset " << c.Offset << " span " << c.Span << " at t = " << t;
      // To the printed digits, and to the data's own: 1e6 away from 0 a
      // double holds x to 1.2e-10, a 3e-8 of 0.004.
      const double x = c.Offset + t * k,
                   slope = std::fabs(curve(t * k + 1e-3 * k) - value) / 1e-3 / k;
      // The first term allows for the printed digits. The second turns eight spacings between
      // neighbouring doubles at x into Y through the local slope, which matters when a large
      // offset meets a steep, narrow curve.
      EXPECT_NEAR(WrittenPolynomialAt(written, x), value,
                  1e-9 * std::fabs(value) + 8 * slope * std::fabs(std::nextafter(x, 0) - x))
          << "offset " << c.Offset << " span " << c.Span << " at t = " << t << "\n"
          << written;
    }
  }
}

TEST_F(XYCurvesTest, CurvePointsFileReadsBackAsAnAsciiDataFile) {
  MakeZone({0, 1, 2}, {1, 3, 7});
  // The quotes in the name must come out escaped, or the quoted title of the zone would end early
  // when the file is read back.
  SetZoneName(Frame.DataSet, 0, "Zone \"one\"");
  Map().Lines.Form = Curve_PolynomialFit;
  Map().Curves.NumPts = 3;
  // With the axis ending at 2, the three points fall on X = 0, 1 and 2, the data's own positions.
  Frame.XYAxes.XDetail[0].RangeMax = 2;
  // Compared to the last digit, rounding residue of the fit included. Another order of operations
  // in the fit may change 0.9999999999999998 without making the curve wrong.
  EXPECT_EQ(WriteInfo(ProcessXY_WriteCurvePoints), "\nTITLE=\"POLYNOMIAL FIT DATAPOINTS:\"\n"
                                                   "VARIABLES = \"x\",\"y\"\n"
                                                   "ZONE T= \"Zone \\\"one\\\"\"\n"
                                                   "          0 0.9999999999999998\n"
                                                   "          1 2.999999999999999\n"
                                                   "          2           7\n");
  std::string temp = LastFile + ".plt";
  char *message = nullptr;
  // The written file goes through the ASCII loader, which shows that the escaped name and the
  // number columns can be parsed. A message, if one comes back, is shown with the failure and
  // released by the test.
  EXPECT_TRUE(ConvertAsciiDataFile(LastFile.data(), temp.data(), &message))
      << (message ? message : "");
  std::free(message);
  std::remove(temp.c_str());
}

TEST_F(XYCurvesTest, SplineDensityFollowsTheIntervalsShareOfTheAxisRange) {
  MakeZone({0, 1, 2, 3}, {2, 3, 2, 3});
  // The range equals the data's span, so each unit interval has a third of it: 100 / 3 gives 33
  // points.
  Frame.XYAxes.XDetail[0] = AxisDetail_s{0, 3, 0, 3};
  Map().Lines.Form = Curve_Spline;
  Map().Curves.NumPts = 100;
  // 33 points in each of three intervals (99 in all); the point file
  // writes each shared knot once.
  const std::string text = WriteInfo(ProcessXY_WriteCurvePoints);
  // Four line ends belong to the heading, the first being its leading empty line. The first two
  // intervals lose the knot they share with the next, hence 32, 32 and 33.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4 + 32 + 32 + 33);
  // (1, 3) is the knot between the first two intervals; a second copy would mean that both wrote
  // it.
  const size_t knot = text.find("\n          1           3\n");
  ASSERT_NE(knot, std::string::npos);
  EXPECT_EQ(text.find("\n          1           3\n", knot + 1), std::string::npos);

  // A dense spline that would overflow the curve arrays keeps every
  // interval at a lower density.
  Map().Curves.NumPts = 1000;
  Log.Moves = Log.Lines = 0;
  ProcessXYMapCurve(0, true, ProcessXY_Draw, 0, 0, nullptr, nullptr, nullptr, nullptr);
  EXPECT_GT(Log.Lines, 300);
  EXPECT_LT(Log.Moves + Log.Lines, 400);
  // 2.5 lies between the last two knots, so it has a value only if the end of the spline was not
  // cut off.
  double y;
  ASSERT_TRUE(ValueAt(2.5, &y)) << "the last interval is still there";
}

TEST_F(XYCurvesTest, AFailedFitEndsTheMapsUntilTheNextRedraw) {
  // The zero among the Y values is what the exponential fit refuses.
  MakeZone({1, 2, 3, 4}, {1, 0, 2, 3});
  Map().Lines.Form = Curve_ExponentialFit;
  AddMap(); // a second map of line segments
  MessageRecorder boxes;
  DrawAllXYMaps(true, false);
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Exponential fit error: Y values must be all > 0 or all < 0"});
  // The failure sets the interrupted state and thereby stops the walk, so the second map, which
  // could be drawn, leaves no line.
  EXPECT_TRUE(RenderHost().Interrupted());
  EXPECT_EQ(Log.Lines, 0) << "the second map is not drawn";
  // The first map gets a form that cannot fail in this way, so an interruption seen after the
  // redraw would be a leftover from before. Printing is switched off and its driver removed first.
  Map().Lines.Form = Curve_LineSeg;
  PrintFlag = false;
  SetPrintDriver(nullptr);
  DrawFrameByMode(true, false);
  EXPECT_FALSE(RenderHost().Interrupted()) << "a redraw starts afresh";
}

TEST_F(XYCurvesTest, PowerFitLeavesOutNonPositiveXWhereverTheyStand) {
  // Unsorted points: the non-positive X values come after positive ones.
  MakeZone({1, 2, -1, 3, 0, 4}, {2, 8, 5, 18, 7, 32});
  Map().Lines.Form = Curve_PowerFit;
  double y;
  ASSERT_TRUE(ValueAt(2.5, &y));
  // 2 x 2.5 x 2.5 = 12.5. The exact factor and exponent also appear in the text below.
  EXPECT_NEAR(y, 2 * 2.5 * 2.5, 1e-9);
  EXPECT_EQ(WriteInfo(ProcessXY_WriteCoefficients), "\nPOWER FIT:\n"
                                                    "ZONE            = Z1 (Zone  1)\n"
                                                    "X-Axis Variable = x (Variable  1)\n"
                                                    "Y-Axis Variable = y (Variable  2)\n"
                                                    "Y =  2.000000000000E+00 \n"
                                                    "    *X^( 2.000000000000E+00 )\n");
}

TEST_F(XYCurvesTest, PowerFitWithFewerThanFourPositiveXIsRefused) {
  // The fourth point from the end is positive, but only three X are.
  MakeZone({1, 2, -1, 3, -2, -3}, {2, 8, 5, 18, 7, 9});
  Map().Lines.Form = Curve_PowerFit;
  MessageRecorder boxes;
  DrawAllXYMaps(true, false);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Independent value range is bad or not "
                                                    "enough values to calculate curve fit"});
  EXPECT_EQ(Log.Lines, 0);
}

TEST_F(XYCurvesTest, AnXYFrameDrawsItsCurvesSymbolsAndLegendThroughTheFrameTransforms) {
  MakeZone({1, 2, 3}, {2, 4, 3});
  Frame.XYLayers.ShowSymbols = true;
  Frame.GlobalXY.Legend.Show = true;
  // Hooks the plot renderer into the frame code for this test; the two calls with nullptr at the
  // end take it out again, as TearDown does not.
  InstallPlotRendering();
  // The axis ranges come from the walk's range mode.
  Frame.Marks.XYAxisRangesNeeded = true;
  // Asks for the data limits through the installed hook; the lowest X of the curve is 1 and its
  // highest Y is 4.
  ASSERT_TRUE(ComputeAxisDataRanges(true));
  EXPECT_EQ(Frame.XYAxes.XDetail[0].DataMin, 1);
  EXPECT_GE(Frame.XYAxes.YDetail[0].DataMax, 4);
  // Fixes both axes to end at 10 so that the drawing does not depend on the range found above.
  Frame.XYAxes.XDetail[0].RangeMax = Frame.XYAxes.YDetail[0].RangeMax = 10;
  DrawFrameByMode(true, false);
  EXPECT_GE(Log.Lines, 3) << "two curve segments and the legend's line sample";
  EXPECT_EQ(Symbols.size(), 4u) << "three points and the legend's sample";
  InstallFrameRenderer(nullptr);
  InstallXYMapCurveExtents(nullptr);
}

TEST_F(XYCurvesTest, SplineOfTwoPointsIsRefused) {
  MakeZone({0, 1}, {2, 3});
  Map().Lines.Form = Curve_Spline;
  MessageRecorder boxes;
  // Draws the one map directly, not through the walk over all maps. In contrast to the failed
  // exponential fit, this refusal must not set the interrupted state.
  ProcessXYMapCurve(0, true, ProcessXY_Draw, 0, 0, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Not enought unique points to create a spline."});
  EXPECT_EQ(Log.Lines, 0);
  EXPECT_FALSE(RenderHost().Interrupted()) << "the refusal leaves the other maps to draw";
}

TEST_F(XYCurvesTest, LegendListsEqualMapsOnce) {
  MakeZone({0, 1}, {2, 3});
  XYMapAttributes_s &second = AddMap();
  // Two separate copies of the text, so the names are equal by content and not by pointer.
  Frame.XYMapAttributes[0]->Name = strdup("A");
  second.Name = strdup("A");
  EXPECT_EQ(GetXYLegendEntries(), std::vector<int32_t>{1}) << "the last of equal maps";
  // The colour matters to the legend only while symbols are shown. Until then the two rows would
  // look the same and stay merged; switching the layer on separates them.
  second.Symbols.Color = 3;
  EXPECT_EQ(GetXYLegendEntries(), std::vector<int32_t>{1}) << "symbols are off";
  Frame.XYLayers.ShowSymbols = true;
  EXPECT_EQ(GetXYLegendEntries(), (std::vector<int32_t>{0, 1}));
}

TEST_F(XYCurvesTest, PointQueriesOfLineSegments) {
  MakeZone({1, 2, 4, 8}, {1, 3, 3, 7});
  // The nearest-point mode replaces best when it finds something closer, so it starts at a huge
  // value.
  double x = 0, y = 0, index = -1, best = 1e300;
  // The meaning of the pointers changes with the mode: here the third one receives the index,
  // while the nearest-point mode puts the distance there and the index in the fourth.
  ASSERT_TRUE(ProcessXYMapCurve(0, true, ProcessXY_FirstPoint, 0, 0, &x, &y, &index, nullptr));
  EXPECT_EQ((std::vector<double>{x, y, index}), (std::vector<double>{1, 1, 0}));
  // Device units are ten per data unit; Y runs down from 100.
  EXPECT_FALSE(ProcessXYMapCurve(0, true, ProcessXY_NearestPoint, 41, 68, &x, &y, &best, &index))
      << "the nearest-point walk visits every line";
  // Data (4, 3) is device (40, 70), off by 1 and 2 from the place asked for. The distance is left
  // squared: 1 + 4 = 5.
  EXPECT_EQ((std::vector<double>{x, y, best, index}), (std::vector<double>{4, 3, 5, 2}));
  // Corners in device units; (40, 70) lies in the middle of it.
  double rect[4] = {35, 65, 45, 75};
  EXPECT_TRUE(
      ProcessXYMapCurve(0, true, ProcessXY_InRect, 0, 0, &rect[0], &rect[1], &rect[2], &rect[3]));
  // In data units this is X from 5 to 6 and Y from 9 to 10, well above the curve.
  double empty[4] = {50, 0, 60, 10};
  EXPECT_FALSE(ProcessXYMapCurve(0, true, ProcessXY_InRect, 0, 0, &empty[0], &empty[1], &empty[2],
                                 &empty[3]));
  double value = 6, result = 0;
  ASSERT_TRUE(
      ProcessXYMapCurve(0, true, ProcessXY_ValueAt, 1, 0, &value, &result, nullptr, nullptr));
  EXPECT_DOUBLE_EQ(result, 5) << "halfway from (4, 3) to (8, 7)";
  // The 0 after the mode now gives Y and asks for X. The level piece from 2 to 4 also has Y = 3,
  // but the walk stops at the earlier segment.
  value = 3;
  ASSERT_TRUE(
      ProcessXYMapCurve(0, true, ProcessXY_ValueAt, 0, 0, &value, &result, nullptr, nullptr));
  EXPECT_DOUBLE_EQ(result, 2) << "the first segment that reaches y 3 ends there";
  // The pick layer's segment test, here: within 3 device units of the line.
  RenderHostServices_s host = RenderHost();
  host.IsPointNearSegment = [](double X, double Y, double X1, double Y1, double X2, double Y2,
                               double) {
    // The cross product is the distance from the line times the segment's length. Comparing it
    // with 3 x length avoids a division that would fail for a segment of no length.
    const double dx = X2 - X1, dy = Y2 - Y1;
    return std::fabs(dy * (X - X1) - dx * (Y - Y1)) <= 3 * std::hypot(dx, dy);
  };
  InstallRenderHostServices(host);
  // The same variables go in by value as the device point and by address as the result, which
  // comes back in data units: 15 / 10 = 1.5 and (100 - 80) / 10 = 2.
  double hitX = 15, hitY = 80; // device point on the first segment at data (1.5, 2)
  ASSERT_TRUE(
      ProcessXYMapCurve(0, true, ProcessXY_HitTest, hitX, hitY, &hitX, &hitY, nullptr, nullptr));
  EXPECT_DOUBLE_EQ(hitX, 1.5);
  EXPECT_DOUBLE_EQ(hitY, 2);
}

TEST_F(XYCurvesTest, CurveDetailsOfLineSegmentsSayThereAreNone) {
  MakeZone({1, 2}, {1, 3});
  // Needs none of the four pointers: this mode leaves its answer in the global CurveInfoText, and
  // having no curve data still counts as success.
  EXPECT_TRUE(ProcessXYMapCurve(0, true, ProcessXY_CurveInfoText, 0, 0, nullptr, nullptr, nullptr,
                                nullptr));
  EXPECT_EQ(CurveInfoText,
            "No Curve Data - This XY-Map Is assigned\r\nto draw simple line segments\r\n");
}

TEST_F(XYCurvesTest, EmptyLegendBoxIsSevenUnitsAndMarginsWide) {
  MakeZone({1, 2}, {1, 3});
  // Replaces the set with an empty one. The map itself stays, but an inactive map gives the legend
  // no row.
  DeallocSet(&Frame.ActiveXYMaps);
  Frame.ActiveXYMaps = AllocSet(false);
  Frame.GlobalXY.Legend.Show = true;
  Frame.GlobalXY.Legend.Box.Margin = 0.1;
  double x1, x2, y1, y2;
  // The order is x1, x2, y1, y2, both X values first. TRUE only measures the box, while FALSE
  // below is the drawing call and reports that there was nothing to draw.
  ASSERT_TRUE(ComputeXYLegendBox(true, &x1, &x2, &y1, &y2));
  // Text height 0.03, so u = 0.0225, r = 0.036, m = 0.1 x 7u (square frame).
  const double u = 0.0225, m = 0.1 * 7 * u;
  // The legend stands at 0.8. With m = 0.01575 the box runs from 0.78425 to 0.8 + 0.1575 + 0.01575
  // = 0.97325, and an empty list is a tenth of a row high, 0.0036, before margins.
  EXPECT_NEAR(x1, 0.8 - m, 1e-12);
  EXPECT_NEAR(x2, 0.8 + 7 * u + m, 1e-12);
  EXPECT_NEAR(y2, 0.8 + m, 1e-12);
  EXPECT_NEAR(y1, 0.8 - 0.1 * 0.036 - m, 1e-12);
  EXPECT_FALSE(ComputeXYLegendBox(false, &x1, &x2, &y1, &y2)) << "no rows to draw";
}

TEST_F(XYCurvesTest, IndexLabelsOfAnIJKZoneReadIJK) {
  Frame.DataSet = AllocDataSet("ijk", false);
  ZoneSpec_t spec;
  spec.IMax = 3, spec.JMax = 2, spec.KMax = 2;
  AddZoneToDataSet(Frame.DataSet, 0, &spec, false);
  // The labels turn I, J and K into a node through the current zone's dimensions, so these have to
  // be set first.
  SetupCurZoneDimensions(Frame.DataSet, 0);
  DataLabels_s labels;
  // Indices come in from 0 and are shown from 1.
  EXPECT_EQ(DataLabelText(labels, 1, 0, 1, nullptr, nullptr, false), "2,1,2");
  EXPECT_EQ(DataLabelText(labels, 4, 0, 0, nullptr, nullptr, true), "5") << "a node number";
  labels.NodeLabelType = 2;        // XANDYVARVALUE
  labels.NumFormat.Formatting = 1; // FIXEDFLOAT
  labels.NumFormat.Precision = 1;
  FieldData_pa x = AllocFieldData(12, FieldDataType_Double, false);
  FieldData_pa y = AllocFieldData(12, FieldDataType_Double, false);
  // Node 4 is I = 1, J = 1, K = 0 in a zone three wide: 1 + 1 x 3 = 4. No other node is read, so
  // the rest need no value.
  SetFieldDataValue(x, 4, 2.25);
  SetFieldDataValue(y, 4, -1);
  // 2.25 is exact in binary and lies halfway, so one decimal rounds it to the even digit, 2.2.
  EXPECT_EQ(DataLabelText(labels, 1, 1, 0, x, y, false), "2.2,-1.0");
  // The arrays were never attached to the data set, so the test has to free them itself.
  DeallocPtr(&x);
  DeallocPtr(&y);
}

} // namespace
