// Bar charts of an XY frame fitted to their data by a plain macro: the
// axis range leaves room for the bars' widths, so the first and the last
// bar are as wide as the others on the screen and on an EPS page.
#include "engine/gui/EngineStart.h"

#include "EngineHomeFixture.h"
#include "engine/render/testing/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class XYBarPictureTest : public MacroPlotTest {};

// Twelve bars at T = 1 .. 12, each at least 3 high.
std::string Bars() {
  std::string data = "VARIABLES = T V\nZONE I=12, F=POINT\n";
  for (int t = 1; t <= 12; t++)
    data += std::to_string(t) + " " + std::to_string(3 + t % 5) + "\n";
  return data;
}

bool IsRed(gdi::COLORREF C) {
  return gdi::GetRValue(C) > 180 && gdi::GetGValue(C) < 60 && gdi::GetBValue(C) < 60;
}

// The widths of the red runs of the lowest row that crosses all twelve
// bars; empty when no row does.
std::vector<int> BarWidths(const std::vector<gdi::COLORREF> &Pixels, int Width) {
  const int height = int(Pixels.size()) / Width;
  for (int y = height - 1; y >= 0; y--) {
    std::vector<int> runs;
    for (int x = 0; x < Width; x++) {
      const bool red = IsRed(Pixels[size_t(y * Width + x)]);
      if (red && (x == 0 || !IsRed(Pixels[size_t(y * Width + x - 1)])))
        runs.push_back(0);
      if (red)
        runs.back()++;
    }
    if (runs.size() == 12)
      return runs;
  }
  return {};
}

void ExpectBarsWhole(const std::vector<gdi::COLORREF> &Pixels, int Width, const char *Where) {
  const std::vector<int> widths = BarWidths(Pixels, Width);
  ASSERT_EQ(widths.size(), 12u) << Where << ": no row crosses twelve bars";
  const auto [narrowest, widest] = std::minmax_element(widths.begin(), widths.end());
  EXPECT_GT(*narrowest, 5) << Where;
  EXPECT_LE(*widest - *narrowest, 2) << Where << ": first " << widths.front() << ", second "
                                     << widths[1] << ", last " << widths.back();
}

TEST_F(XYBarPictureTest, DataFitLeavesRoomForTheFirstAndLastBar) {
  RunAndRedraw("bars.dat", Bars(),
               "#!MC 750\n$!READDATASET '\"bars.dat\"'\n$!FRAMEMODE = XY\n"
               "$!XYLAYERS SHOWLINES = NO\n$!XYLAYERS SHOWSYMBOLS = NO\n"
               "$!XYLAYERS SHOWBARCHARTS = YES\n"
               "$!XYMAP [1] BARCHARTS { COLOR = RED FILLCOLOR = RED SIZE = 4 }\n"
               "$!VIEW DATAFIT\n"
               "$!EXPORTSETUP EXPORTFORMAT = EPS\n$!EXPORTSETUP PALETTE = COLOR\n"
               "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
               "$!EXPORTSETUP EXPORTFNAME = 'bars.eps'\n$!EXPORT\n");
  const AxisDetail_s &x = CurFrame->XYAxes.XDetail[0];
  EXPECT_LT(x.RangeMin, 0.9);
  EXPECT_GT(x.RangeMax, 12.1);
  rendertest::ExpectPicture(*Surface, "xy-bars-fitted.png");
  ExpectBarsWhole(Surface->Pixels(), Surface->Width(), "screen");
  int width = 0, height = 0;
  const std::vector<gdi::COLORREF> page =
      rendertest::RasteriseEps(Root / "bars.eps", "xy-bars-fitted-eps.png", 72, &width, &height);
  ASSERT_FALSE(page.empty());
  ExpectBarsWhole(page, width, "EPS");
}

} // namespace
