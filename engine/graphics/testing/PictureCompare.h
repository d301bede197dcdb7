// Headless pictures in tests: a PNG read back into pixels, and a drawn
// surface saved into the build folder and compared pixel for pixel with
// the reference of the same name in the module's tests/data
// (ZYN_UPDATE_REFERENCE=1 writes new references).
#pragma once

#include "TestSupport.h"
#include "platform/gdi/Png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace picturetest {

// The pixels of an RGB PNG, row by row; empty when it cannot be read.
inline std::vector<gdi::COLORREF> ReadPng(const std::string &Path, int *Width, int *Height) {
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
  std::vector<gdi::COLORREF> pixels;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    pixels.push_back(gdi::RGB(rgb[i], rgb[i + 1], rgb[i + 2]));
  return pixels;
}

// Saves the surface as Name in the build folder and expects it to equal the
// reference of that name, pixel for pixel.
inline void ExpectPicture(const gdi::Surface &Surface, const std::string &Name) {
  std::string error;
  const std::string built = std::string(std::getenv("ZYN_BUILD_DIR")) + "/" + Name;
  ASSERT_TRUE(gdi::SavePng(Surface, built, &error)) << error;
  const std::string reference = testsupport::FixtureDir() + "/" + Name;
  if (std::getenv("ZYN_UPDATE_REFERENCE")) {
    ASSERT_TRUE(gdi::SavePng(Surface, reference, &error)) << error;
  }
  int width = 0, height = 0;
  const std::vector<gdi::COLORREF> expected = ReadPng(reference, &width, &height);
  ASSERT_EQ(width, Surface.Width()) << reference;
  ASSERT_EQ(height, Surface.Height());
  EXPECT_TRUE(expected == Surface.Pixels()) << "compare " << built << " with " << reference;
}

} // namespace picturetest
