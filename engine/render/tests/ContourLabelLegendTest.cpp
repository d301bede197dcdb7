// Contour labels (what a label shows where it stands, the label list,
// automatic placement along traced lines) and the contour legend (rows,
// colour bar, box), checked on the Gr calls while printing.
#include "engine/render/testing/RenderTestSupport.h"

#include "engine/base/Set.h"
#include "engine/base/testing/MessageRecorder.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/data/PointLocate.h"
#include "engine/data/ValueLimits.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/ContourLabels.h"
#include "engine/render/ContourLegend.h"
#include "engine/render/ContourLevels.h"
#include "engine/render/FieldLayers.h"
#include "engine/render/FrameRendering.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/ThreeDSort.h"
#include "engine/render/ValueLabels.h"
#include "engine/settings/StyleCore.h"
#include "engine/text/TextDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Checks contour labels and the contour legend through what the drawing code sends to a logging
// print driver and through the frame's label list. The fixture builds a 2D frame with two
// coordinate variables and a contoured third one, makes it current, and takes it all down again. A
// test then adds a zone and levels as it needs, draws or locates labels, and compares the logged
// text, rectangle count or label positions. Levels and zone data live in the fixture's Frame, so
// the helpers and the engine calls work on the same state.
class TextLog : public rendertest::QuietPrintDriver {
public:
  std::string Text;
  int32_t Rectangles = 0;
  void Rectangle(double, double, double, double, Boolean_t, ColorIndex_t, Boolean_t Fill,
                 ColorIndex_t, Boolean_t, Boolean_t) override {
    // Fill is added as a number, so filled rectangles count one and unfilled ones nothing.
    Rectangles += Fill;
  }
  // The bar marks each font change; tests that want the digits alone strip it.
  void SetFont(Boolean_t, int32_t, ColorIndex_t, int32_t, double) override { Text += '|'; }
  void DrawChar(int32_t Character, double) override { Text += char(Character); }
  void SetPenSpeed(int32_t) override {}
};

// The sizes a print driver is given: font heights and line thicknesses.
class SizeLog : public TextLog {
public:
  std::vector<double> FontHeights, Thicknesses;
  void SetLineStyle(double Thickness, int32_t, double, int32_t, int32_t) override {
    Thicknesses.push_back(Thickness);
  }
  // This replaces the text log's override, so Text gets no bars from this driver.
  void SetFont(Boolean_t, int32_t, ColorIndex_t, int32_t, double Height) override {
    FontHeights.push_back(Height);
  }
};

// Gives each test a current 2D frame that prints into Log. The frame starts without zones or
// levels; MakeZone and SetLevels add them.
class ContourLabelLegendTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Automatic labels are placed at pseudo-random spots: every test starts
    // the sequence afresh.
    InitPseudoRandom();
    // This resets the style, graphics layer and colour tables before it installs Log, so it comes
    // ahead of the frame set-up.
    rendertest::StartPrinting(&Log);
    Frame.FrameMode = Frame_TwoD;
    Frame.DataSet = AllocDataSet("labels", false);
    Frame.ActiveFieldZones = AllocSet(false);
    Frame.TwoDAxis = {0, 1};
    // Variable indices count from zero: 0 and 1 are the axes and 2, named Head, is contoured.
    Frame.GlobalContour.Var = 2;
    Frame.FieldLayers.ShowContour = true;
    for (int32_t v = 0; v < 3; ++v)
      AddVarToDataSet(Frame.DataSet, v, v == 2 ? "Head" : "V", false);
    // Makes the frame current and computes its transform, so the mode and axis variables are
    // filled in before it.
    rendertest::ShowTenByTenTwoDFrame(Frame);
  }
  void TearDown() override {
    FreePolylineScratch();
    ResetContourLabels();
    ResetContourDrawAndLevels();
    ResetColorMaps();
    // Comes last because it clears the current frame and frees the data set.
    rendertest::EndPrinting(Frame);
  }
  static void ResetContourDrawAndLevels() { ResetContourLevels(); }

  // An 11 x 11 zone over 0..10 with the contour value Field(x, y).
  void MakeZone(const std::function<double(double, double)> &Field) {
    // The zone is always number 0, so a test calls this once and changes values in place
    // afterwards. A failed assertion here leaves only this helper, not the test.
    ZoneSpec_t spec;
    spec.IMax = spec.JMax = 11;
    spec.KMax = 1;
    ASSERT_TRUE(AddZoneToDataSet(Frame.DataSet, 0, &spec, false));
    for (int32_t v = 0; v < 3; ++v) {
      FieldData_pa data = AllocFieldData(121, FieldDataType_Double, false);
      for (int32_t n = 0; n < 121; ++n) {
        // X varies fastest: node 25 lies at x = 3, y = 2.
        const double x = n % 11, y = n / 11;
        SetFieldDataValue(data, n, v == 0 ? x : v == 1 ? y : Field(x, y));
      }
      SetFieldDataPtr(Frame.DataSet, 0, v, data);
    }
    // The zone is made active and gets its entry in the field attributes, which is number 0 like
    // the zone.
    AddToSet(Frame.ActiveFieldZones, 0, false);
    Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
  }
  // Replaces the levels and keeps NumLevels equal to the length of the list. SetLevels(2.5, 2, 3)
  // gives 2.5, 4.5 and 6.5.
  void SetLevels(double First, double Step, int32_t Count) {
    Frame.LevelValues.clear();
    for (int32_t n = 0; n < Count; ++n)
      Frame.LevelValues.push_back(First + n * Step);
    Frame.GlobalContour.NumLevels = static_cast<int16_t>(Count);
  }
  // The text a label at this point would show, or "(none)" when no label can be located there. The
  // value goes through the contour label format, so the result depends on LabelWithValue.
  std::string LabelAt(double X, double Y) {
    double x, y, angle, value;
    if (!LocateContourLabel(false, X, Y, 0, &x, &y, &angle, &value))
      return "(none)";
    return FormatValueLabel(value, ContourLabelFormat());
  }

  Frame_s Frame;
  TextLog Log;
  MessageRecorder Messages;
};

TEST_F(ContourLabelLegendTest, LabelsShowTheNearestLevelByValueOrNumber) {
  // In the first case the nearest level is 5 and is also the fifth, so both texts agree. In the
  // second, 49 is nearest to level 50, again the fifth, which tells value and number apart.
  const struct {
    double Value, First, Step;
    const char *WithValue, *WithNumber;
  } cases[] = {{4.9, 1, 1, "5", "5"}, {49, 10, 10, "50", "5"}};
  for (const auto &c : cases) {
    if (Frame.DataSet->NumZones == 0)
      MakeZone([&](double, double) { return c.Value; });
    FieldData_pa values = GetFieldDataPtr(Frame.DataSet, 0, 2);
    for (int32_t n = 0; n < 121; ++n)
      SetFieldDataValue(values, n, c.Value);
    // The values were overwritten in place, so the locator's index is reset before the next
    // lookup.
    ResetPointLocateIndex();
    SetLevels(c.First, c.Step, 10);
    Frame.GlobalContour.Labels.LabelWithValue = true;
    EXPECT_EQ(LabelAt(4.5, 4.5), c.WithValue) << c.Value;
    Frame.GlobalContour.Labels.LabelWithValue = false;
    EXPECT_EQ(LabelAt(4.5, 4.5), c.WithNumber) << c.Value;
  }
  EXPECT_EQ(LabelAt(20, 4.5), "(none)"); // outside the data
}

TEST_F(ContourLabelLegendTest, PrintedLabelsHaveTheirSizesOnPaper) {
  // A frame 7.5 inches high with the engine's own text services: a label
  // of 0.015 frame heights is 0.1125 inch on paper, its box line of 0.001
  // frame heights 0.0075 inch (the print driver scales both to the device).
  Frame.FrameLayout.Position = {0.5, 8.0, 10.5, 0.5};
  // SetUp computed the transform for the old position, so it is computed again for the new one.
  SetupFrameTransform();
  InstallFrameTextServices();
  SizeLog sizes;
  // From here the calls go to sizes and Log receives nothing.
  SetPrintDriver(&sizes);
  MakeZone([](double, double) { return 4.9; });
  SetLevels(1, 1, 10);
  DrawContourLabel(4.5, 4.5, 0, false, 1);
  ResetTextDrawing();
  ResetGraphicsServices();
  // One label sets the font once; the assertion also guards the element access below.
  ASSERT_EQ(sizes.FontHeights.size(), 1u);
  EXPECT_NEAR(sizes.FontHeights[0], 0.1125, 1e-9);
  ASSERT_FALSE(sizes.Thicknesses.empty());
  EXPECT_NEAR(sizes.Thicknesses[0], 0.0075, 1e-9);
}

TEST_F(ContourLabelLegendTest, AlignedLabelsReadLeftToRight) {
  // Lines of x - y: running from lower left to upper right at 45 degrees.
  MakeZone([](double X, double Y) { return X - Y; });
  // Levels -4 to 4; the value at (4.5, 4.5) is 0, the middle level.
  SetLevels(-4, 1, 9);
  double x, y, angle, value;
  ASSERT_TRUE(LocateContourLabel(true, 4.5, 4.5, 0, &x, &y, &angle, &value));
  // A 45 degree line in grid units is tilted on paper by the ratio of the two axis scales, so that
  // ratio is the expected tangent. The absolute value removes the sign of the scales.
  const double ratio = std::fabs(GetYScaleFactor(CoordSys_Grid, CoordSys_Paper) /
                                 GetXScaleFactor(CoordSys_Grid, CoordSys_Paper));
  EXPECT_NEAR(std::tan(angle), ratio, 1e-6);
  // x + y runs from upper left to lower right: the angle lies in 3/2 pi..2 pi.
  FieldData_pa values = GetFieldDataPtr(Frame.DataSet, 0, 2);
  for (int32_t n = 0; n < 121; ++n)
    SetFieldDataValue(values, n, n % 11 + n / 11);
  ResetPointLocateIndex();
  // Levels 1, 3, up to 17; the value at (4.5, 4.5) is 9, so a line passes through the point.
  SetLevels(1, 2, 9);
  ASSERT_TRUE(LocateContourLabel(true, 4.5, 4.5, 0, &x, &y, &angle, &value));
  // The same line could also be given an angle between 90 and 180 degrees, but the text would then
  // be upside down.
  EXPECT_GT(angle, 1.5 * M_PI);
  EXPECT_LT(angle, 2 * M_PI);
}

TEST_F(ContourLabelLegendTest, LabelListKeepsOrderAndRefusesStrangers) {
  ASSERT_TRUE(AddContourLabel(1, 2, 0, true));
  ASSERT_TRUE(AddContourLabel(3, 4, 0, false));
  ContourLabel *first = ContourLabelList(&Frame);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->X, 1);
  EXPECT_EQ(first->Next->X, 3);
  // This label was never added, so the call must report one message and leave the list as it was.
  ContourLabel stranger;
  RemoveContourLabel(&stranger);
  ASSERT_EQ(Messages.Boxes.size(), 1u);
  EXPECT_EQ(Messages.Boxes[0].Text, "Internal Error! Attempt to delete non-existent contour label");
  RemoveContourLabel(first);
  // The head is fetched again because first has been removed; the second label must have moved up.
  ASSERT_NE(ContourLabelList(&Frame), nullptr);
  EXPECT_EQ(ContourLabelList(&Frame)->X, 3);
  FreeContourLabels(&Frame);
  EXPECT_EQ(ContourLabelList(&Frame), nullptr);
}

TEST_F(ContourLabelLegendTest, ANewContourVariableEmptiesTheLabelList) {
  MakeZone([](double X, double) { return X; });
  ASSERT_TRUE(AddContourLabel(1, 2, 0, true));
  ASSERT_TRUE(AddContourLabel(3, 4, 0, false));
  // The fixture contours variable 2, so this is a real change of variable.
  SetContourVariable(1);
  EXPECT_EQ(ContourLabelList(&Frame), nullptr);
  EXPECT_EQ(Frame.GlobalContour.Var, 1);
}

TEST_F(ContourLabelLegendTest, AutomaticLabelsFollowTheSpacing) {
  MakeZone([](double X, double) { return X; });
  // The value is x, so the lines are vertical at x = 2.5, 4.5 and 6.5, each 10 units long.
  SetLevels(2.5, 2, 3);
  auto &labels = Frame.GlobalContour.Labels;
  labels.Show = true;
  labels.AutoLabelSpacing = 10; // longer than every line
  DrawTwoDZones();
  EXPECT_EQ(ContourLabelList(&Frame), nullptr);
  labels.AutoLabelSpacing = 0.05;
  DrawTwoDZones();
  int32_t count = 0;
  for (const ContourLabel *l = ContourLabelList(&Frame); l; l = l->Next.get()) {
    ++count;
    // Exact comparison works because these halves have exact binary forms.
    EXPECT_TRUE(l->X == 2.5 || l->X == 4.5 || l->X == 6.5) << l->X;
  }
  // With three lines, more than three labels means that at least one line carries several.
  EXPECT_GT(count, 3);
}

TEST_F(ContourLabelLegendTest, FiniteElementLabelsSitOnTheirLevels) {
  // The 11 x 11 grid as 100 quadrilateral elements, value x + 0.3 y.
  ZoneSpec_t spec;
  // For this finite-element zone IMax is the number of nodes, JMax the number of elements and KMax
  // the nodes per element.
  spec.IMax = 121, spec.JMax = 100, spec.KMax = 4;
  spec.Type = ZoneType_FEQuad;
  ASSERT_TRUE(AddZoneToDataSet(Frame.DataSet, 0, &spec, false));
  for (int32_t v = 0; v < 3; ++v) {
    FieldData_pa data = AllocFieldData(121, FieldDataType_Double, false);
    for (int32_t n = 0; n < 121; ++n) {
      const double x = n % 11, y = n / 11;
      SetFieldDataValue(data, n, v == 0 ? x : v == 1 ? y : x + 0.3 * y);
    }
    SetFieldDataPtr(Frame.DataSet, 0, v, data);
  }
  NodeMap_pa map = AllocNodeMap(100, ZoneType_FEQuad, NodeMapStorageKind, false);
  for (int32_t e = 0; e < 100; ++e) {
    // The node at the element's low x and y corner; the others follow around the quadrilateral.
    // Element 23 has base 3 + 2 * 11 = 25 and corners 25, 26, 37, 36.
    const int32_t base = e % 10 + (e / 10) * 11;
    const int32_t corners[4] = {base, base + 1, base + 12, base + 11};
    std::copy(corners, corners + 4, GetNodeMapNodesPtr(map) + e * 4);
  }
  SetZoneNodeMap(Frame.DataSet, 0, map);
  AddToSet(Frame.ActiveFieldZones, 0, false);
  Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
  // Node values are tenths; levels between them pass through no node (a
  // level on a node is raised a little there, and so is a label on it).
  SetLevels(2.45, 2, 4);
  Frame.GlobalContour.Labels.Show = true;
  Frame.GlobalContour.Labels.AutoLabelSpacing = 0.1;
  DrawTwoDZones();
  int32_t count = 0;
  for (const ContourLabel *l = ContourLabelList(&Frame); l; l = l->Next.get()) {
    ++count;
    const double value = l->X + 0.3 * l->Y;
    // Takes the distance to the nearest value of the form 0.45 + 2k. A label on 4.45 gives k = 2
    // and distance 0, while one on 5.0 would be off by 0.55 and fail.
    EXPECT_TRUE(std::fabs(value - std::round((value - 0.45) / 2) * 2 - 0.45) < 1e-9) << value;
  }
  // Without any label the loop above would pass having checked nothing.
  EXPECT_GT(count, 0);
}

TEST_F(ContourLabelLegendTest, LegendListsEverySkippedLevelButEveryBand) {
  MakeZone([](double X, double) { return X; });
  Frame.FieldAttributes[0]->Contour.ContourType = 1; // FLOOD: the colour bar is used
  SetLevels(1, 1, 9);
  auto &legend = Frame.GlobalContour.Legend;
  legend.Show = true;
  legend.ShowHeader = false;
  legend.XYPos = {0.1, 0.9};
  legend.NumFormat.Formatting = 0; // INTEGER
  legend.Box.BoxType = 0;
  // With a skip of 2, levels 1, 3, 5, 7 and 9 get text, while the colour bar still shows each
  // band. Nine levels separate ten bands.
  Frame.GlobalContour.Labels.AutoLevelSkip = 2;
  DrawContourLegend(1);
  std::string digits;
  for (char c : Log.Text)
    if (c != '|')
      digits += c;
  EXPECT_EQ(digits, "97531");    // the highest level on top
  EXPECT_EQ(Log.Rectangles, 10); // bands 0 .. 9
}

TEST_F(ContourLabelLegendTest, FixedColourLinesListNumbersWithoutABar) {
  // The contour type stays at its default here, unlike in the flood test, so no colour bar is
  // expected.
  MakeZone([](double X, double) { return X; });
  SetLevels(1, 1, 3);
  auto &legend = Frame.GlobalContour.Legend;
  legend.Show = true;
  legend.ShowHeader = false;
  legend.NumFormat.Formatting = 0;
  legend.Box.BoxType = 0;
  Boolean_t bar, inUse;
  EXPECT_TRUE(ContourLegendUsage(&bar, &inUse));
  EXPECT_FALSE(bar);
  EXPECT_TRUE(inUse);
  DrawContourLegend(1);
  EXPECT_EQ(Log.Rectangles, 0);
  std::string digits;
  for (char c : Log.Text)
    if (c != '|')
      digits += c;
  // The levels 1, 2, 3 equal their own numbers, so each row logs the same digit twice, highest
  // level first.
  EXPECT_EQ(digits, "332211"); // number, then value, per row
}

// The counts are zero-based indices into the levels. Levels 3 and 7 lie on the cutoff bounds and
// are left out, so 4, 5 and 6 remain. No zone is needed for this.
TEST_F(ContourLabelLegendTest, FloodCutoffLeavesLevelsOut) {
  SetLevels(1, 1, 9);
  Frame.GlobalContour.FloodCutoff.Include = true;
  Frame.GlobalContour.FloodCutoff.RangeMin = 3;
  Frame.GlobalContour.FloodCutoff.RangeMax = 7;
  int32_t first, last;
  CountLegendLevels(&first, &last);
  EXPECT_EQ(first, 3); // level 4
  EXPECT_EQ(last, 5);  // level 6
}

} // namespace
