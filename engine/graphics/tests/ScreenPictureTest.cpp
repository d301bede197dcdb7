// A test picture drawn through the layer and the screen driver on a
// headless surface, compared with the reference image kept beside the
// tests. Set ZYN_UPDATE_REFERENCE=1 to write a new reference.
#include "GraphicsFixture.h"
#include "TestSupport.h"
#include "platform/gdi/Png.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

namespace {

using gdi::COLORREF;
using gdi::RGB;

std::vector<COLORREF> ReadPng(const std::string &Path, int *Width, int *Height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, Path.c_str()))
    return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
    return {};
  *Width = static_cast<int>(image.width);
  *Height = static_cast<int>(image.height);
  std::vector<COLORREF> pixels;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    pixels.push_back(RGB(rgb[i], rgb[i + 1], rgb[i + 2]));
  return pixels;
}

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
  GraphicsSettings.UseStrokeFontsOnScreen = false;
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
  std::string error;
  std::string built = std::string(std::getenv("ZYN_BUILD_DIR")) + "/screen-picture.png";
  ASSERT_TRUE(gdi::SavePng(*canvas, built, &error)) << error;
  std::string reference = testsupport::FixtureDir() + "/screen-picture.png";
  if (std::getenv("ZYN_UPDATE_REFERENCE")) {
    ASSERT_TRUE(gdi::SavePng(*canvas, reference, &error)) << error;
  }
  int width = 0, height = 0;
  std::vector<COLORREF> expected = ReadPng(reference, &width, &height);
  ASSERT_EQ(width, 160) << reference;
  ASSERT_EQ(height, 80);
  EXPECT_TRUE(expected == canvas->Pixels()) << "compare " << built << " with " << reference;
}

} // namespace
