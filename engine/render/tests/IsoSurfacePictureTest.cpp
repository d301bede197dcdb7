// A flooded volume drawn with its level surfaces: the cutter draws the
// surfaces of the contour levels inside each flooded volume cell, between
// the cell's back and front faces.
#include "engine/render/testing/RenderTestSupport.h"
#include "engine/render/IsoCut.h"

#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/PaperView.h"
#include "engine/text/TextDrawing.h"
#include "engine/view/ThreeDView.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/ContourDraw.h"
#include "engine/render/FrameRendering.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/RenderHostServices.h"
#include "engine/render/Streamtraces.h"
#include "engine/render/ThreeDSort.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int IsoWidth = 320, IsoHeight = 320;

// The base fixture supplies the frame with its data set and active zone set, so SphereField adds
// only variables, one zone and the style.
class IsoSurfacePictureTest : public rendertest::ShadedFrameTest {
protected:
  IsoSurfacePictureTest() : ShadedFrameTest(IsoWidth, IsoHeight, "sphere") {}
  void SetUp() override {
    ShadedFrameTest::SetUp();
    KeepFlushedFrames();
  }

  // N^3 points over [-1, 1]^3 with R the distance from the centre.
  void SphereField(int32_t N) {
    // The order fixes the variable numbers used below: 0 to 2 are the coordinates and 3 is the
    // contour variable.
    const char *names[] = {"X", "Y", "Z", "R"};
    for (int32_t v = 0; v < 4; ++v)
      AddVarToDataSet(Frame.DataSet, v, names[v], false);
    ZoneSpec_t spec;
    spec.IMax = spec.JMax = spec.KMax = N;
    ASSERT_TRUE(AddZoneToDataSet(Frame.DataSet, 0, &spec, false));
    const int32_t count = N * N * N;
    // N points span N - 1 intervals, so N must be at least 2. For N = 13 the step is 1/6.
    const double h = 2.0 / (N - 1);
    for (int32_t v = 0; v < 4; ++v) {
      FieldData_pa data = AllocFieldData(count, FieldDataType_Double, false);
      for (int32_t n = 0; n < count; ++n) {
        const double xyz[3] = {-1 + h * (n % N), -1 + h * (n / N % N), -1 + h * (n / (N * N))};
        SetFieldDataValue(data, n,
                          v < 3 ? xyz[v]
                                : std::sqrt(xyz[0] * xyz[0] + xyz[1] * xyz[1] + xyz[2] * xyz[2]));
      }
      SetFieldDataPtr(Frame.DataSet, 0, v, data);
    }
    AddToSet(Frame.ActiveFieldZones, 0, false);
    // The style entry for zone 0 must exist before the reference to it is taken.
    Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
    FieldAttributes_s &style = *Frame.FieldAttributes[0];
    style.IJKMode.CellType = IJKCellType_Volume;
    style.Contour.ContourType = ContourType_Flood;
    Frame.FrameMode = Frame_ThreeD;
    Frame.FieldLayers.ShowContour = true;
    Frame.GlobalContour.Var = 3;
    // Axes, border and orientation axis are off, so the picture holds the volume alone.
    Frame.ThreeDAxes.XDetail[0].ShowAxis = Frame.ThreeDAxes.YDetail[0].ShowAxis = false;
    Frame.ThreeDAxes.ZDetail.ShowAxis = Frame.ThreeDAxes.GridArea.DrawBorder = false;
    Frame.ThreeDAxis.FrameAxis.Show = false;
    Frame.ThreeDAxis.XVar = 0, Frame.ThreeDAxis.YVar = 1, Frame.ThreeDAxis.ZVar = 2;
    // The data was put in directly, so the sort, its scratch data and the contour range are marked
    // as still to be worked out.
    Frame.Marks.ThreeDSortNeeded = Frame.Marks.ThreeDScratchNeeded = true;
    Frame.Marks.ContourVarRangeNeeded = true;
    // Comes last because sorting and fitting the view depend on the zone, the axis variables and
    // the marks set above.
    ASSERT_TRUE(rendertest::SortAndFitThreeDView(Frame, 1.0));
  }
};

TEST_F(IsoSurfacePictureTest, FloodedSphereFieldShowsItsLevelSurfaces) {
  SphereField(13);
  // R is a distance, so each level is the radius of a sphere. All are below 1 and so close inside
  // the cube. The cutoff of 0.76 lies just above the third level, which keeps 0.75 within the
  // flooded values and leaves 0.95 outside.
  Frame.LevelValues = {0.35, 0.55, 0.75, 0.95};
  // The count is kept apart from the values and has to be set along with them.
  Frame.GlobalContour.NumLevels = 4;
  // Only the values up to the third level are flooded, so the cells
  // beyond it leave the inner surfaces in view.
  Frame.GlobalContour.FloodCutoff = {0.0, 0.76, true};
  ASSERT_TRUE(DrawFrameByMode(true, false));
  rendertest::ExpectPicture(*Screen.Surface, "iso-sphere-levels.png");
}

} // namespace
