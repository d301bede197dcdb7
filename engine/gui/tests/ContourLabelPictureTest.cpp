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
#include <tuple>
#include <vector>

namespace {

class ContourLabelPictureTest : public MacroPlotTest {
protected:
  void ExpectLabelGapsHoldTheirLabels(bool StrokeFonts);
};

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

// The gap a label cuts in its line holds the label as it is drawn, with the
// labels' margin at both ends: the line stops short of the text by the
// margin and a glyph's side bearing.
void ContourLabelPictureTest::ExpectLabelGapsHoldTheirLabels(bool StrokeFonts) {
  constexpr double Margin = 0.5, Height = 0.04; // of the text height; of the frame
  RunAndRedraw("ramp.dat", Ramp(),
               "#!MC 750\n$!READDATASET '\"ramp.dat\"'\n$!FRAMEMODE = TWOD\n"
               "$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWCONTOUR = YES\n"
               "$!FIELD [1] CONTOUR { COLOR = RED }\n"
               "$!GLOBALCONTOUR VAR = 3\n$!CONTOURLEVELS NEW RAWDATA\n4\n2.25\n4.25\n6.25\n"
               "8.25\n$!GLOBALCONTOUR LABELS { SHOW = YES AUTOLABELSPACING = 30 MARGIN = 50"
               " TEXTSHAPE { SIZEUNITS = FRAME HEIGHT = 4 } }\n",
               StrokeFonts);
  if (HasFatalFailure())
    return;
  const gdi::Surface &s = *Surface;
  const auto pixel = [&](int x, int y) {
    const gdi::COLORREF c = s.Pixels()[size_t(y) * size_t(s.Width()) + size_t(x)];
    return std::tuple{int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)};
  };
  const auto line = [&](int x, int y) {
    const auto [r, g, b] = pixel(x, y);
    return r > 150 && g < 100 && b < 100;
  };
  const auto ink = [&](int x, int y) {
    const auto [r, g, b] = pixel(x, y);
    return std::max({r, g, b}) < 100;
  };
  const double h = Height * (TransformYCoord(CoordSys_Frame, CoordSys_Screen, 0.0) -
                             TransformYCoord(CoordSys_Frame, CoordSys_Screen, 1.0));
  const double top = TransformYCoord(CoordSys_Grid, CoordSys_Screen, 10.0);
  const double bottom = TransformYCoord(CoordSys_Grid, CoordSys_Screen, 0.0);
  int checked = 0;
  for (const ContourLabel *l = ContourLabelList(CurFrame); l; l = l->Next.get()) {
    double x, y, angle, value;
    ASSERT_TRUE(
        LocateContourLabel(l->IsAligned, l->X, l->Y, l->Z, &x, &y, &angle, &value, l->Zone));
    const int cx = int(std::lround(TransformXCoord(CoordSys_Grid, CoordSys_Screen, x)));
    const int cy = int(std::lround(TransformYCoord(CoordSys_Grid, CoordSys_Screen, y)));
    // Clear of the grid area's edges, where the clip cuts the label.
    if (cy - 4 * h < top || cy + 4 * h > bottom)
      continue;
    const auto lineAt = [&](int row) {
      return line(cx - 1, row) || line(cx, row) || line(cx + 1, row);
    };
    int gapTop = cy, gapBottom = cy;
    while (gapTop > top && !lineAt(gapTop - 1))
      gapTop--;
    while (gapBottom < bottom && !lineAt(gapBottom + 1))
      gapBottom++;
    int inkTop = s.Height(), inkBottom = -1;
    for (int row = int(cy - 3 * h); row <= int(cy + 3 * h); row++)
      for (int col = int(cx - h); col <= int(cx + h); col++)
        if (ink(col, row))
          inkTop = std::min(inkTop, row), inkBottom = std::max(inkBottom, row);
    const std::string where = "label " + std::to_string(value) + " at " + std::to_string(cx) +
                              ", " + std::to_string(cy) + ": gap " + std::to_string(gapTop) +
                              " to " + std::to_string(gapBottom) + ", text " +
                              std::to_string(inkTop) + " to " + std::to_string(inkBottom);
    ASSERT_LE(inkTop, inkBottom) << where << ": no text";
    // The margin and at most a side bearing (a sixth of the height) at
    // each end.
    for (int room : {inkTop - gapTop, gapBottom - inkBottom}) {
      EXPECT_GE(room, Margin * h - 2) << where;
      EXPECT_LE(room, (Margin + 1.0 / 6) * h + 2) << where;
    }
    checked++;
  }
  EXPECT_GE(checked, 4);
}

TEST_F(ContourLabelPictureTest, LabelGapsHoldTheirStrokeFontLabelsWithTheMargin) {
  ExpectLabelGapsHoldTheirLabels(true);
}

TEST_F(ContourLabelPictureTest, LabelGapsHoldTheirDeviceFontLabelsWithTheMargin) {
  ExpectLabelGapsHoldTheirLabels(false);
}

} // namespace
