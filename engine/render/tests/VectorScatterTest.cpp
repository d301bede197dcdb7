// Value labels, vector arrows and scatter symbols checked on the Gr calls
// they make while printing (paper inches are the drawing units).
#include "engine/render/testing/RenderTestSupport.h"

#include "engine/base/Set.h"
#include "engine/base/StringList.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/FieldView.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/FrameRendering.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/Scatter.h"
#include "engine/render/ValueLabels.h"
#include "engine/render/Vectors.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// One record for a Gr call of whatever kind. A kind fills just the fields it has: MoveTo and
// LineTo the position, Polygon the flags and the point count, Rectangle nothing but its name. The
// rest stay zero, so a zero here may simply mean "not recorded".
struct Call {
  std::string Kind;
  double X = 0, Y = 0, RX = 0, RY = 0;
  int32_t Angle = 0, Points = 0;
  Boolean_t Outline = false, Fill = false;
};

// Appends the calls in the order they arrive, so Calls.back() is the primitive drawn last. Colours
// are dropped.
class Recorder : public rendertest::QuietPrintDriver {
public:
  std::vector<Call> Calls;
  std::vector<std::pair<double, double>> PolygonPoints;
  void MoveTo(double X, double Y) override { Calls.push_back({"MoveTo", X, Y}); }
  void LineTo(double X, double Y) override { Calls.push_back({"LineTo", X, Y}); }
  void Polygon(Boolean_t Fill, ColorIndex_t, Boolean_t Outline, ColorIndex_t, Boolean_t,
               Boolean_t) override {
    Call c{"Polygon"};
    // The vertices do not come as arguments, so their number has to be asked for while the call is
    // running.
    c.Fill = Fill, c.Outline = Outline, c.Points = GrPolygonPointCount();
    Calls.push_back(c);
  }
  void Rectangle(double, double, double, double, Boolean_t, ColorIndex_t, Boolean_t, ColorIndex_t,
                 Boolean_t, Boolean_t) override {
    Calls.push_back({"Rectangle"});
  }
  void Ellipse(double X, double Y, double RX, double RY, int16_t Angle, int32_t Points,
               Boolean_t Outline, ColorIndex_t, Boolean_t Fill, ColorIndex_t, Boolean_t,
               Boolean_t) override {
    // Filled by position: Call declares Outline before Fill, as this signature does, while Polygon
    // receives Fill first. Reordering the fields of Call would swap the two flags without a
    // compile error.
    Call c{"Ellipse", X, Y, RX, RY, Angle, Points, Outline, Fill};
    Calls.push_back(c);
  }
  void SetPenSpeed(int32_t) override {}
};

class VectorScatterTest : public ::testing::Test {
protected:
  void SetUp() override {
    rendertest::StartPrinting(&Log);
    Frame.FrameMode = Frame_TwoD;
    rendertest::ShowTenByTenTwoDFrame(Frame);
  }
  void TearDown() override {
    // The polyline scratch and the vector setup live outside the fixture, so they are cleared here
    // rather than left for the next test.
    FreePolylineScratch();
    ResetVectorDrawing();
    rendertest::EndPrinting(Frame);
  }
  // Keeps the pen moves in drawing order and drops polygons, ellipses and rectangles. The first
  // two entries for an arrow are therefore the ends of its shaft, whether its head is made of
  // lines or of a filled polygon.
  std::vector<Call> Lines() const {
    std::vector<Call> lines;
    for (const Call &c : Log.Calls)
      if (c.Kind == "MoveTo" || c.Kind == "LineTo")
        lines.push_back(c);
    return lines;
  }
  Frame_s Frame;
  Recorder Log;
};

TEST_F(VectorScatterTest, CustomLabelsWrapAndRefuseWhatTheyCannotShow) {
  Frame.DataSet = AllocDataSet("labels", false);
  StringList_pa days = StringListAlloc();
  for (const char *d : {"Mon", "Tue", "Wed"})
    StringListAppendString(days, d);
  // CustomLabel below indexes this array from 0, so 2 finds this list and 3 finds nothing.
  Frame.DataSet->CustomLabels[2] = days;
  NumberFormat_s format;
  format.Formatting = 5; // CUSTOMLABEL
  format.CustomLabel = 2;
  // Labels count from 1 and start again after the last: 4 with three labels is (4 - 1) mod 3 = 0,
  // the first one. 2.4 goes to the nearest label, the second, and 0.5 is refused.
  const struct {
    double Value;
    const char *Text;
  } cases[] = {{1, "Mon"}, {3, "Wed"}, {4, "Mon"}, {2.4, "Tue"}, {0.5, "***"}};
  for (const auto &c : cases)
    EXPECT_EQ(FormatValueLabel(c.Value, format), c.Text) << c.Value;
  format.CustomLabel = 3; // an empty slot
  EXPECT_EQ(FormatValueLabel(1, format), "***");
  format.CustomLabel = 12; // no such set
  EXPECT_EQ(FormatValueLabel(1, format), "***");
}

TEST_F(VectorScatterTest, LogSuperscriptsAndNumbersThatDoNotFit) {
  NumberFormat_s format;
  format.Formatting = 6; // LOGSUPERSCRIPT
  // Every character of the exponent carries its own ^, the minus sign included, so -12 becomes
  // ^-^1^2. The exponent is a whole number: log10 of 0.5 is about -0.3 and gives 0. Zero and
  // negative values have no logarithm and give the stars.
  const struct {
    double Value;
    const char *Text;
  } cases[] = {{1000, "10^3"}, {0.01, "10^-^2"}, {1e-12, "10^-^1^2"}, {1, "10^0"},
               {0.5, "10^0"},  {0, "***"},       {-5, "***"}};
  for (const auto &c : cases)
    EXPECT_EQ(FormatValueLabel(c.Value, format), c.Text) << c.Value;
  format.Formatting = 0; // INTEGER
  EXPECT_EQ(FormatValueLabel(42.4, format), "42");
}

TEST_F(VectorScatterTest, LevelLabelsInBase36) {
  // This is not plain positional base 36. One character covers 0 to 35, then two-character labels
  // start at A0 rather than 10, the first character being a letter. That makes 26 x 36 = 936 of
  // them, for 36 to 971: 971 - 36 = 935 = 25 x 36 + 35 is ZZ, and 972 has no label.
  const struct {
    double Value;
    const char *Text;
  } cases[] = {{9, "9"}, {10, "A"}, {35, "Z"}, {36, "A0"}, {37, "A1"}, {971, "ZZ"}, {972, "***"}};
  for (const auto &c : cases)
    EXPECT_EQ(FormatLevelLabel(c.Value, true), c.Text) << c.Value;
  EXPECT_EQ(FormatLevelLabel(12.5, false), "12.5");
}

TEST_F(VectorScatterTest, ArrowInCentimetresOnPaper) {
  GlobalVector_s &v = Frame.GlobalTwoDVector;
  v.UseRelative = true;
  // Off grid units, RelativeLength is in centimetres per unit of the vector: 2.54 x 1.0 cm is one
  // inch of paper.
  v.RelativeLengthInGridUnits = false;
  v.RelativeLength = 1.0;
  VectorArrow_s arrow;
  arrow.X = arrow.Y = 5;
  arrow.U = 2.54;
  arrow.Color = 1;
  DrawVectorArrow(arrow);
  const std::vector<Call> lines = Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].Kind, "MoveTo");
  EXPECT_NEAR(lines[1].X - lines[0].X, 1.0, 1e-9); // one inch to the right
  EXPECT_NEAR(lines[1].Y - lines[0].Y, 0.0, 1e-9);
}

// U and V keep their defaults in the loop, which makes a zero vector; the last arrow has a real U
// but a zero scale. The log is not cleared in between, so the one check at the end covers all
// three calls.
TEST_F(VectorScatterTest, ZeroVectorsAndZeroLengthsDrawNothing) {
  Frame.GlobalTwoDVector.RelativeLength = 1.0;
  for (int32_t type : {VectorType_TailAtPoint, VectorType_HeadOnly}) {
    VectorArrow_s arrow;
    arrow.X = arrow.Y = 5;
    arrow.VectorType = type;
    DrawVectorArrow(arrow);
  }
  Frame.GlobalTwoDVector.RelativeLength = 0.0;
  VectorArrow_s arrow;
  arrow.X = arrow.Y = 5;
  arrow.U = 1;
  DrawVectorArrow(arrow);
  EXPECT_TRUE(Log.Calls.empty());
}

TEST_F(VectorScatterTest, HeadPlacementAndShaftLength) {
  GlobalVector_s &v = Frame.GlobalTwoDVector;
  v.RelativeLength = 1.0;
  double px, py, tx, ty;
  PlotToDrawing(5, 5, &px, &py);
  PlotToDrawing(7, 5, &tx, &ty);
  // With a scale of 1 the vector U = 2 reaches from 5 to 7 in plot units, so the distance between
  // these two transformed points is the arrow's length in inches.
  const double length = tx - px;
  struct Case {
    int32_t Type, Head;
    double ShaftStart, ShaftEnd, Tip; // in arrow lengths from the point
  } cases[] = {{VectorType_TailAtPoint, Arrowhead_Plain, 0, 1, 1},
               {VectorType_HeadAtPoint, Arrowhead_Plain, -1, 0, 0},
               {VectorType_MidAtPoint, Arrowhead_Plain, -0.5, 0.5, 0.5},
               {VectorType_TailAtPoint, Arrowhead_Filled, 0, 0.9, 1}};
  for (const Case &c : cases) {
    // Calls pile up over the cases, and the indices below count from the start of one arrow.
    Log.Calls.clear();
    VectorArrow_s arrow;
    arrow.X = arrow.Y = 5;
    arrow.U = 2;
    arrow.VectorType = c.Type;
    arrow.ArrowheadStyle = c.Head;
    DrawVectorArrow(arrow);
    const std::vector<Call> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NEAR(lines[0].X, px + c.ShaftStart * length, 1e-9) << c.Type;
    EXPECT_NEAR(lines[1].X, px + c.ShaftEnd * length, 1e-9) << c.Type;
    if (c.Head == Arrowhead_Plain) {
      // Two calls make the shaft, then a move to one barb's end, a line to the tip and a line to
      // the other end. Index 3 is thus the tip.
      ASSERT_EQ(lines.size(), 5u);
      EXPECT_NEAR(lines[3].X, px + c.Tip * length, 1e-9); // the barbs meet at the tip
    } else {
      ASSERT_FALSE(Log.Calls.empty());
      // A filled head comes after its shaft, which stops at 0.9 of the length and leaves the last
      // tenth to the polygon.
      EXPECT_EQ(Log.Calls.back().Kind, "Polygon");
      EXPECT_TRUE(Log.Calls.back().Fill);
    }
  }
}

// The arrow would be 32680 inches long. It is dropped whole rather than clipped: even its tail,
// well inside the frame, leaves no call.
TEST_F(VectorScatterTest, ArrowBeyondTheDeviceRangeIsDropped) {
  Frame.GlobalTwoDVector.RelativeLength = 1.0;
  Frame.GlobalTwoDVector.RelativeLengthInGridUnits = false;
  VectorArrow_s arrow;
  arrow.X = arrow.Y = 5;
  arrow.U = 32680 * 2.54;
  DrawVectorArrow(arrow);
  EXPECT_TRUE(Log.Calls.empty());
}

TEST_F(VectorScatterTest, RelativeArrowsShorterThanTheMinimumAreNotDrawn) {
  // The minimum is VECTMINLEN of the X range: 0.0005 x 10 = 0.005 plot units.
  GlobalVector_s &v = Frame.GlobalTwoDVector;
  v.RelativeLength = 1.0;
  v.UniformLength = 0.1;
  struct Case {
    Boolean_t Relative;
    double U;
    Boolean_t Drawn;
  } cases[] = {{true, 0.004, false}, {true, 0.006, true}, {false, 0.004, true}};
  // Called once, before the loop. UseRelative changes afterwards and still takes effect, so the
  // choice is read for the arrow being drawn. The same U of 0.004 is dropped as a relative arrow
  // and drawn as a uniform one.
  SetupVectorDrawing();
  for (const Case &c : cases) {
    Log.Calls.clear();
    v.UseRelative = c.Relative;
    VectorArrow_s arrow;
    arrow.X = arrow.Y = 5;
    arrow.U = c.U;
    DrawVectorArrow(arrow);
    EXPECT_EQ(!Lines().empty(), c.Drawn) << c.Relative << " " << c.U;
  }
}

TEST_F(VectorScatterTest, AutoScatterSizeTakesTheMediumSymbolSize) {
  Frame.DataSet = AllocDataSet("sizes", false);
  Frame.ActiveFieldZones = AllocSet(false);
  AddVarToDataSet(Frame.DataSet, 0, "S", false);
  ZoneSpec_t spec;
  spec.IMax = 3;
  spec.JMax = spec.KMax = 1;
  AddZoneToDataSet(Frame.DataSet, 0, &spec, false);
  // The values are -5, -4 and -3. The size must follow the magnitude, as the plain maximum is -3.
  FieldData_pa data = AllocFieldData(3, FieldDataType_Double, false);
  for (int32_t n = 0; n < 3; ++n)
    SetFieldDataValue(data, n, -5.0 + n); // largest magnitude 5
  SetFieldDataPtr(Frame.DataSet, 0, 0, data);
  AddToSet(Frame.ActiveFieldZones, 0, false);
  Frame.GlobalScatter.RelativeSizeInGridUnits = true;
  // Two sizes show that the style is read at the call: 0.025 x 10 / 5 = 0.05, then 0.05 x 10 / 5 =
  // 0.1.
  for (double medium : {0.025, 0.05}) {
    GlobalStyle.BasicSize.SymbolSizes[Size_Medium] = medium;
    SetScatterSizeVar(0);
    EXPECT_NEAR(Frame.GlobalScatter.RelativeSize, medium * 10 / 5, 1e-12) << medium;
  }
}

// A largest magnitude as small as 1e-51 counts as none and gives 0; dividing by it would give a
// scale of 1e51.
TEST_F(VectorScatterTest, AutoRelativeLength) {
  EXPECT_EQ(ComputeAutoRelativeLength(1e-51, true, 0.1), 0.0);
  EXPECT_NEAR(ComputeAutoRelativeLength(2.0, true, 0.1), 0.5, 1e-12); // 0.1 of 10 per 2
}

TEST_F(VectorScatterTest, SymbolCornersByShape) {
  // A symbol is an ellipse of few points, and the angle tells shapes of equal count apart: four
  // points turned by 45 degrees are a square, unturned a diamond. The radius is half the size, 0.1
  // / 2 = 0.05.
  const struct {
    int32_t Shape, Angle, Corners;
  } cases[] = {{GeomShape_Square, 45, 4},
               {GeomShape_Diamond, 0, 4},
               {GeomShape_Circle, 0, 12},
               {GeomShape_Del, 90, 3}};
  for (const auto &c : cases) {
    Log.Calls.clear();
    SymbolShape_s shape;
    shape.GeomShape = c.Shape;
    DrawScatterSymbol(shape, 0, 2, 2, 0.1, 0.01, true, 10, false, 0);
    ASSERT_EQ(Log.Calls.size(), 1u);
    EXPECT_EQ(Log.Calls[0].Angle, c.Angle);
    EXPECT_EQ(Log.Calls[0].Points, c.Corners);
    EXPECT_NEAR(Log.Calls[0].RX, 0.05, 1e-12);
  }
  Log.Calls.clear();
  // With outline and fill both off there is nothing to draw.
  DrawScatterSymbol(SymbolShape_s{}, 0, 2, 2, 0.1, 0.01, false, 10, false, 10);
  EXPECT_TRUE(Log.Calls.empty());
}

TEST_F(VectorScatterTest, ScatterOfAZoneHonoursTheSkipAndFillsWithoutOutline) {
  Frame.DataSet = AllocDataSet("scatter", false);
  Frame.ActiveFieldZones = AllocSet(false);
  Frame.TwoDAxis = {0, 1};
  for (int32_t v = 0; v < 2; ++v)
    AddVarToDataSet(Frame.DataSet, v, "V", false);
  ZoneSpec_t spec;
  spec.IMax = spec.JMax = 5;
  spec.KMax = 1;
  AddZoneToDataSet(Frame.DataSet, 0, &spec, false);
  for (int32_t v = 0; v < 2; ++v) {
    FieldData_pa data = AllocFieldData(25, FieldDataType_Double, false);
    for (int32_t n = 0; n < 25; ++n)
      SetFieldDataValue(data, n, v == 0 ? n % 5 : n / 5);
    SetFieldDataPtr(Frame.DataSet, 0, v, data);
  }
  AddToSet(Frame.ActiveFieldZones, 0, false);
  Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
  auto &scatter = Frame.FieldAttributes[0]->Scatter;
  scatter.IJKSkip[0] = 2;
  scatter.IJKSkip[1] = 0; // taken as 1
  scatter.IsFilled = true;
  // With the fill in the symbol's own colour, the outline is expected to be left out.
  scatter.FillColor = scatter.Color;
  SetupCurZone(&Frame, 0, false);
  DrawZoneScatter2D(0, Planes_K, 0);
  ASSERT_EQ(Log.Calls.size(), 15u); // I = 0, 2, 4 on every J
  for (const Call &c : Log.Calls) {
    EXPECT_TRUE(c.Fill);
    EXPECT_FALSE(c.Outline);
  }
}

TEST_F(VectorScatterTest, ScatterLegendWithoutRowsIsOnlyItsMargins) {
  Frame.DataSet = AllocDataSet("legend", false);
  Frame.ActiveFieldZones = AllocSet(false);
  SymbolLegend_s &legend = Frame.GlobalScatter.Legend; // text 0.03, rows 1.2 apart
  legend.XYPos = {0.5, 0.5};
  legend.Box.Margin = 0.1;
  double x1, y1, x2, y2;
  ComputeScatterLegendBox(true, &x1, &y1, &x2, &y2);
  // A quarter row high and 5 u = 5 x 0.75 x 0.03 (in X units) wide; the
  // margin is a tenth of the width, 0.01125 when turned into Y units.
  EXPECT_NEAR(y2, 0.5 + 0.01125, 1e-12);
  EXPECT_NEAR(y1, 0.5 - 0.25 * 1.2 * 0.03 - 0.01125, 1e-12);
  // Independent of the X scale: the right part is 5.5 u, the left 0.5 u, and their difference 5 u
  // is the whole 6 u divided by 1.2.
  EXPECT_NEAR((x2 - 0.5) - (0.5 - x1), (x2 - x1) / 1.2, 1e-12); // 5 u between two margins of u / 2
  Log.Calls.clear();
  ComputeScatterLegendBox(false, &x1, &y1, &x2, &y2);
  EXPECT_TRUE(Log.Calls.empty()); // no rows, nothing drawn
}

} // namespace
