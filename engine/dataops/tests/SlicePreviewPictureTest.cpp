// The slice preview of a volume: the plane's trace on the faces of the
// axis box, and its trace through the boundary cells of the zone, each
// with the zone's light outline and the plane's normal.
#include "engine/dataops/SlicePlane.h"

#include "engine/render/testing/RenderTestSupport.h"

#include "engine/data/PlotClip.h"
#include "engine/frame/PaperView.h"
#include "engine/text/TextDrawing.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/RenderHostServices.h"
#include "engine/render/Streamtraces.h"
#include "engine/render/ThreeDSort.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int Size = 260;

class SlicePreviewPictureTest : public rendertest::ShadedFrameTest {
protected:
  SlicePreviewPictureTest() : ShadedFrameTest(Size, Size, "block") {}

  // A 5 x 4 x 6 volume over [0, 4] x [0, 3] x [0, 5], the box fitted to
  // the surface, the plane through its middle tilted about Y.
  void Block() {
    const char *names[] = {"X", "Y", "Z"};
    for (int32_t v = 0; v < 3; ++v)
      AddVarToDataSet(Frame.DataSet, v, names[v], false);
    ZoneSpec_t spec;
    spec.IMax = 5, spec.JMax = 4, spec.KMax = 6;
    ASSERT_TRUE(AddZoneToDataSet(Frame.DataSet, 0, &spec, false));
    for (int32_t v = 0; v < 3; ++v) {
      FieldData_pa data = AllocFieldData(120, FieldDataType_Double, false);
      for (int32_t n = 0; n < 120; ++n)
        SetFieldDataValue(data, n, v == 0 ? n % 5 : v == 1 ? n / 5 % 4 : n / 20);
      SetFieldDataPtr(Frame.DataSet, 0, v, data);
    }
    AddToSet(Frame.ActiveFieldZones, 0, false);
    Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
    Frame.FieldAttributes[0]->IJKMode.CellType = IJKCellType_Volume;
    Frame.FrameMode = Frame_ThreeD;
    // The axis box reaches one unit beyond the zone on every side.
    Frame.ThreeDAxes.XDetail[0] = AxisDetail_s{-1, 5, 0, 4};
    Frame.ThreeDAxes.YDetail[0] = AxisDetail_s{-1, 4, 0, 3};
    Frame.ThreeDAxes.ZDetail = AxisDetail_s{-1, 6, 0, 5};
    Frame.ThreeDAxes.XDetail[0].ShowAxis = Frame.ThreeDAxes.YDetail[0].ShowAxis = false;
    Frame.ThreeDAxes.ZDetail.ShowAxis = Frame.ThreeDAxes.GridArea.DrawBorder = false;
    Frame.ThreeDAxis.FrameAxis.Show = false;
    Frame.ThreeDAxis.XVar = 0, Frame.ThreeDAxis.YVar = 1, Frame.ThreeDAxis.ZVar = 2;
    Frame.GlobalThreeD.Slice.Origin = {2, 1.5, 2.5};
    Frame.GlobalThreeD.Slice.Normal = {1, 0, 1};
    Frame.Marks.ThreeDSortNeeded = Frame.Marks.ThreeDScratchNeeded = true;
    ComputeViewRotationMatrix();
    ASSERT_TRUE(PerformThreeDSort());
    const ThreeDSortState_s &state = ThreeDSortOf(&Frame);
    const double cx = (state.EyeXMin + state.EyeXMax) / 2, cy = (state.EyeYMin + state.EyeYMax) / 2;
    const double half =
        0.6 * std::max(state.EyeXMax - state.EyeXMin, state.EyeYMax - state.EyeYMin);
    Frame.GlobalThreeD.TransformMin = {cx - half, cy - half};
    Frame.GlobalThreeD.TransformMax = {cx + half, cy + half};
    SetupFrameTransform();
  }
};

TEST_F(SlicePreviewPictureTest, PlaneTracedOnTheAxisBox) {
  Block();
  ASSERT_TRUE(DrawSlicePreview(false));
  rendertest::ExpectPicture(*Screen.Surface, "slice-preview-box.png");
}

TEST_F(SlicePreviewPictureTest, PlaneTracedThroughTheBoundaryCells) {
  Block();
  ASSERT_TRUE(DrawSlicePreview(true));
  rendertest::ExpectPicture(*Screen.Surface, "slice-preview-cells.png");
}

} // namespace
