// The frame templates: the factory frame style of a new frame, the
// configuration template as its copy, and the style base.
#include "StyleTestSupport.h"

#include <cstring>

namespace {

using FrameTemplatesTest = StyleTest;

// An X axis position is a height and a Y axis position is a distance from the left. So the 0.11 of
// the X axis has to match GridArea.Y1, and the 0.13 of the Y axis has to match GridArea.X1.
// Changing one of a pair alone moves the axis line off the grid edge.
TEST_F(FrameTemplatesTest, TwoDAxesLieOnTheGridAreaEdges) {
  Frame_s *frame = NewFrame();
  const AxisBlock_s &twoD = frame->TwoDAxes;
  EXPECT_EQ(0.11, twoD.XDetail[0].AxisPosition);
  EXPECT_EQ(0.13, twoD.YDetail[0].AxisPosition);
  EXPECT_EQ(0.13, twoD.GridArea.X1);
  EXPECT_EQ(0.11, twoD.GridArea.Y1);
  EXPECT_EQ(0.88, twoD.GridArea.X2);
  EXPECT_EQ(0.88, twoD.GridArea.Y2);
  for (int32_t i = 0; i < MaxXYAxes; i++) {
    EXPECT_EQ(0.11, frame->XYAxes.XDetail[i].AxisPosition);
    EXPECT_EQ(0.13, frame->XYAxes.YDetail[i].AxisPosition);
  }
  EXPECT_FALSE(frame->SketchAxes.XDetail[0].ShowAxis);
  EXPECT_TRUE(frame->ThreeDAxes.XDetail[0].GridLines.Show);
  EXPECT_EQ(0.06, twoD.YDetail[0].Title.Offset);
  EXPECT_EQ(0.04, twoD.XDetail[0].Title.Offset);
  EXPECT_EQ(0.08, frame->ThreeDAxes.ZDetail.Title.Offset);
}

TEST_F(FrameTemplatesTest, FactoryFrameStyleTakesItsSizesFromTheFactoryRecord) {
  const Frame_s &t = *FactoryFrameTemplate;
  EXPECT_EQ(Frame_Sketch, t.FrameMode);
  EXPECT_EQ(0.001, t.FrameLayout.BorderThickness);
  EXPECT_EQ(1.0, t.FrameLayout.Position.X1);
  EXPECT_EQ(8.25, t.FrameLayout.Position.Y1);
  EXPECT_EQ(0.02, t.GlobalContour.ContourLineStyle.PatternLength);
  EXPECT_EQ(0.015, t.GlobalContour.Labels.TextShape.Height);
  EXPECT_EQ(2, t.GlobalContour.Legend.Box.BoxType); // HOLLOW
  EXPECT_EQ(0.1, t.GlobalContour.Legend.Box.Margin);
  // ASSERT stops the test here if the list is empty, because the next line indexes its first
  // element.
  ASSERT_EQ(1u, t.FieldAttributes.size());
  EXPECT_EQ(0.004, t.FieldAttributes[0]->Boundary.LineThickness);
  ASSERT_EQ(1u, t.XYMapAttributes.size());
  EXPECT_EQ(0.025, t.XYMapAttributes[0]->Symbols.Size);
  EXPECT_TRUE(t.Marks.ThreeDSortNeeded);
  EXPECT_TRUE(t.Marks.SketchViewFitNeeded);
}

TEST_F(FrameTemplatesTest, WithoutAConfigurationFileBothTemplatesAreEqual) {
  const Frame_s &f = *FactoryFrameTemplate;
  const Frame_s &c = *ConfigFrameTemplate;
  // The cast narrows the comparison to the plain FrameStyle_s part of the frame. The style lists
  // hold pointers, which differ between the two templates, so their contents are compared
  // separately below.
  EXPECT_EQ(0, std::memcmp(static_cast<const FrameStyle_s *>(&f),
                           static_cast<const FrameStyle_s *>(&c), sizeof(FrameStyle_s)));
  EXPECT_EQ(0, std::memcmp(f.FieldAttributes[0].get(), c.FieldAttributes[0].get(),
                           sizeof(FieldAttributes_s)));
  // Equal contents must still be separate objects, or editing the configuration template would
  // also change the factory one.
  EXPECT_NE(f.FieldAttributes[0].get(), c.FieldAttributes[0].get());
}

TEST_F(FrameTemplatesTest, StyleBaseChoosesTheTemplateNewFramesCopy) {
  // Only the configuration template is changed, so ShowBorder reveals which template NewFrame
  // copied: false means configuration, true means factory.
  ConfigFrameTemplate->FrameLayout.ShowBorder = false;
  EXPECT_FALSE(NewFrame()->FrameLayout.ShowBorder);
  StyleBase = StyleBase_Factory;
  EXPECT_TRUE(NewFrame()->FrameLayout.ShowBorder);
  StyleBase = StyleBase_Config;
  EXPECT_EQ(ConfigFrameTemplate, GetCurrentFrameTemplate());
}

TEST_F(FrameTemplatesTest, NewFrameOwnsNoStylesOfTheTemplate) {
  Frame_s *frame = NewFrame();
  // The factory template holds one field style and one XY map, so empty lists here show that
  // NewFrame leaves them behind.
  EXPECT_TRUE(frame->FieldAttributes.empty());
  EXPECT_TRUE(frame->XYMapAttributes.empty());
  EXPECT_EQ(0, frame->NumXYMaps);
  EXPECT_EQ(nullptr, frame->ActiveFieldZones);
}

} // namespace
