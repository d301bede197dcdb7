// Automatic contour labels drawn from a plain macro after a second zone
// was laid over the first: each label still shows the level of the line it
// was placed on, along that line, on the screen and on an EPS page.
#include "engine/gui/EngineStart.h"

#include "EngineHomeFixture.h"
#include "engine/render/ContourLabelList.h"
#include "engine/render/ContourLabels.h"
#include "engine/render/testing/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class ContourLabelPictureTest : public MacroPlotTest {};

// P = X over [0, 10] x [0, 10]: the lines of P are upright, and a label on
// the line of a level lies where X is that level.
std::string Ramp() {
  std::string data = "VARIABLES = X Y P\nZONE I=11, J=11, F=POINT\n";
  for (int j = 0; j <= 10; j++)
    for (int i = 0; i <= 10; i++)
      data += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(i) + "\n";
  return data;
}

TEST_F(ContourLabelPictureTest, LabelsShowTheirOwnLinesLevelUnderANewZone) {
  RunAndRedraw("ramp.dat", Ramp(),
               "#!MC 750\n$!READDATASET '\"ramp.dat\"'\n$!FRAMEMODE = TWOD\n"
               "$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWCONTOUR = YES\n"
               "$!GLOBALCONTOUR VAR = 3\n$!CONTOURLEVELS NEW RAWDATA\n4\n2\n4\n6\n8\n"
               "$!GLOBALCONTOUR LABELS { SHOW = YES AUTOLABELSPACING = 0.2 }\n"
               // Over the whole of the first zone; its P is 0 everywhere.
               "$!CREATERECTANGULARZONE IMAX = 5 JMAX = 10 KMAX = 1\n"
               "  X1 = 0 Y1 = 0 X2 = 10 Y2 = 10\n"
               "$!EXPORTSETUP EXPORTFORMAT = EPS\n$!EXPORTSETUP PALETTE = COLOR\n"
               "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
               "$!EXPORTSETUP EXPORTFNAME = 'labels.eps'\n$!EXPORT\n");
  ASSERT_EQ(CurFrame->DataSet->NumZones, 2);
  rendertest::ExpectPicture(*Surface, "contour-labels-under-new-zone.png");
  int labels = 0;
  for (const ContourLabel *l = ContourLabelList(CurFrame); l; l = l->Next.get(), labels++) {
    double x, y, angle, value;
    ASSERT_TRUE(LocateContourLabel(l->IsAligned, l->X, l->Y, l->Z, &x, &y, &angle, &value, l->Zone))
        << "label at " << l->X << ", " << l->Y;
    EXPECT_NEAR(value, l->X, 1e-3) << "label at " << l->X << ", " << l->Y;
    // Upright lines: the text runs up or down them.
    EXPECT_NEAR(std::fabs(std::sin(angle)), 1.0, 1e-6) << "label at " << l->X << ", " << l->Y;
  }
  EXPECT_GE(labels, 8);
  int width = 0, height = 0;
  EXPECT_FALSE(rendertest::RasteriseEps(Root / "labels.eps",
                                        "contour-labels-under-new-zone-eps.png", 72, &width,
                                        &height)
                   .empty());
}

} // namespace
