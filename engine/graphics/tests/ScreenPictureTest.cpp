// A test picture drawn through the layer and the screen driver on a
// headless surface, compared with the reference image kept beside the
// tests. Set ZYN_UPDATE_REFERENCE=1 to write a new reference.
#include "GraphicsFixture.h"
#include "engine/graphics/testing/PictureCompare.h"

namespace {

class ScreenPictureTest : public GraphicsTest {};

void DrawTestPicture() {
  GrSetLineStyle(1.0, LinePattern_Solid, 0.0, 2, 0);
  GrSetColor(static_cast<ColorIndex_t>(BasicColorBase + Blue_C), 0, false);
  GrMoveTo(5, 5);
  GrLineTo(75, 35);
  GrLineTo(5, 35);
  GrSetLineStyle(2.0, LinePattern_Solid, 0.0, 2, 0);
  GrSetColor(static_cast<ColorIndex_t>(BasicColorBase + Black_C), 0, false);
  GrMoveTo(5, 40);
  GrLineTo(150, 40);

  GrBeginPolygon();
  for (auto [x, y] : {std::pair{90.0, 5.0}, {150.0, 12.0}, {130.0, 34.0}, {100.0, 28.0}})
    GrAddPolygonPoint(x, y);
  GrEndPolygon(true, static_cast<ColorIndex_t>(BasicColorBase + Green_C), true,
               static_cast<ColorIndex_t>(BasicColorBase + Black_C), false);

  GrSetLineStyle(2.0, LinePattern_Dashed, 8.0, 2, 0);
  GrSetColor(static_cast<ColorIndex_t>(BasicColorBase + Red_C), 0, false);
  GrMoveTo(5, 50);
  GrLineTo(80, 50);
  GrLineTo(150, 75);

  // Device-font characters are spaced by the stroke fonts' advances.
  GlobalStyle.Interface.UseStrokeFontsOnScreen = false;
  for (auto &entry : StrokeFonts[0].Entry)
    entry.AdvanceWidth = 15;
  double x = 8.0, y = 72.0;
  GrDrawText("Head 12", {Font_Helvetica, 14.0}, 0.0,
             static_cast<ColorIndex_t>(BasicColorBase + Black_C), nullptr, false, TextAnchor_Left,
             1.0, 22, &x, &y, false, false);
}

TEST_F(ScreenPictureTest, MatchesTheReferenceImage) {
  auto canvas = Canvas(160, 80);
  DrawTestPicture();
  picturetest::ExpectPicture(*canvas, "screen-picture.png");
}

} // namespace
