// Pictures read back from files: the uncompressed 8-bit palette TIFF the
// engine writes for a colour export, and the PNG reference images kept
// beside the tests.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/Surface.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace plottest {

// A little-endian TIFF's bytes and the tags of its first directory that the
// pictures here need: sizes, bits a sample, the strip data and the palette.
struct TiffFile {
  std::string b;
  uint32_t width = 0, height = 0, bits = 0, map = 0;
  size_t data = 0;

  uint32_t u16(size_t At) const {
    return At + 2 <= b.size() ? uint8_t(b[At]) | uint8_t(b[At + 1]) << 8 : 0;
  }
  uint32_t u32(size_t At) const { return u16(At) | u16(At + 2) << 16; }

  // Nothing for another kind of file.
  static std::optional<TiffFile> Read(const std::filesystem::path &File) {
    std::ifstream in(File, std::ios::binary);
    TiffFile f;
    f.b.assign(std::istreambuf_iterator<char>(in), {});
    if (f.b.size() < 8 || f.b.compare(0, 4, std::string("II*\0", 4)) != 0)
      return std::nullopt;
    const size_t ifd = f.u32(4);
    uint32_t strips = 0, stripsAt = 0;
    for (uint32_t e = 0; e < f.u16(ifd); ++e) {
      const size_t at = ifd + 2 + 12 * e;
      const uint32_t tag = f.u16(at), type = f.u16(at + 2), count = f.u32(at + 4);
      const uint32_t value = type == 3 ? f.u16(at + 8) : f.u32(at + 8);
      if (tag == 256)
        f.width = value;
      else if (tag == 257)
        f.height = value;
      else if (tag == 258)
        f.bits = value;
      else if (tag == 273)
        strips = count, stripsAt = value;
      else if (tag == 320)
        f.map = value;
    }
    f.data = strips == 1 ? stripsAt : f.u32(stripsAt);
    return f;
  }
};

// The picture of a palette TIFF; nothing for another kind of file.
inline std::optional<gdi::Surface> ReadPaletteTiff(const std::filesystem::path &File) {
  const std::optional<TiffFile> f = TiffFile::Read(File);
  if (!f || !f->width || !f->height || !f->map ||
      f->data + size_t(f->width) * f->height > f->b.size())
    return std::nullopt;
  gdi::Surface Picture(static_cast<int>(f->width), static_cast<int>(f->height));
  for (uint32_t y = 0; y < f->height; ++y)
    for (uint32_t x = 0; x < f->width; ++x) {
      const uint8_t i = uint8_t(f->b[f->data + size_t(y) * f->width + x]);
      const uint32_t r = f->u16(f->map + 2 * i) >> 8, g = f->u16(f->map + 512 + 2 * i) >> 8,
                     bl = f->u16(f->map + 1024 + 2 * i) >> 8;
      Picture.SetPixel(static_cast<int>(x), static_cast<int>(y), gdi::RGB(r, g, bl));
    }
  return Picture;
}

// The picture of a one-bit grey TIFF (a monochrome export): black and
// white pixels; nothing for another kind of file.
inline std::optional<gdi::Surface> ReadOneBitTiff(const std::filesystem::path &File) {
  const std::optional<TiffFile> f = TiffFile::Read(File);
  if (!f)
    return std::nullopt;
  const size_t rowBytes = (size_t(f->width) + 7) / 8;
  if (f->bits != 1 || !f->width || !f->height || f->data + rowBytes * f->height > f->b.size())
    return std::nullopt;
  gdi::Surface Picture(static_cast<int>(f->width), static_cast<int>(f->height));
  for (uint32_t y = 0; y < f->height; ++y)
    for (uint32_t x = 0; x < f->width; ++x) {
      const bool white = (uint8_t(f->b[f->data + y * rowBytes + x / 8]) >> (7 - x % 8)) & 1;
      Picture.SetPixel(static_cast<int>(x), static_cast<int>(y),
                       white ? gdi::RGB(255, 255, 255) : gdi::RGB(0, 0, 0));
    }
  return Picture;
}

// The picture of a PNG file; nothing when it cannot be read.
inline std::optional<gdi::Surface> ReadPngPicture(const std::filesystem::path &File) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, File.c_str()))
    return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  std::string rgb(PNG_IMAGE_SIZE(image), '\0');
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
    return std::nullopt;
  gdi::Surface picture(static_cast<int>(image.width), static_cast<int>(image.height));
  for (uint32_t y = 0; y < image.height; ++y)
    for (uint32_t x = 0; x < image.width; ++x) {
      const size_t at = 3 * (size_t(y) * image.width + x);
      picture.SetPixel(static_cast<int>(x), static_cast<int>(y),
                       gdi::RGB(uint8_t(rgb[at]), uint8_t(rgb[at + 1]), uint8_t(rgb[at + 2])));
    }
  return picture;
}

// Keeps Picture as FileName in the build folder's screenshots for a look
// (nothing when ZYN_BUILD_DIR is not set); FALSE with the reason in Error
// when it cannot be written.
inline bool KeepScreenshot(const gdi::Surface &Picture, const std::string &FileName,
                           std::string *Error) {
  const char *Build = std::getenv("ZYN_BUILD_DIR");
  if (!Build)
    return true;
  const std::filesystem::path Folder = std::filesystem::path(Build) / "screenshots";
  std::error_code Failed;
  std::filesystem::create_directories(Folder, Failed);
  return gdi::SavePng(Picture, (Folder / FileName).string(), Error);
}

// Pixels that are not white in the three columns just inside the left
// border of a frame drawn alone on its picture, from 3 pixels below its top
// to 3 above its bottom: a text cut at the frame's edge reaches them. The border is the
// leftmost column dark over most of the picture (the rightmost of a
// thicker one); nothing when no column in the left half is.
inline std::optional<long> InkInsideLeftBorder(const gdi::Surface &P) {
  auto dark = [&](int X, int Y) {
    const gdi::COLORREF c = P.Pixel(X, Y);
    return gdi::GetRValue(c) < 128 && gdi::GetGValue(c) < 128 && gdi::GetBValue(c) < 128;
  };
  auto borderAt = [&](int X) {
    int count = 0;
    for (int y = 0; y < P.Height(); y++)
      count += dark(X, y);
    return count > P.Height() / 2;
  };
  int border = 0;
  while (border < P.Width() - 1 && !borderAt(border))
    border++;
  while (border < P.Width() - 1 && borderAt(border + 1))
    border++;
  if (border >= P.Width() / 2)
    return std::nullopt;
  int top = 0, bottom = P.Height() - 1;
  while (top < bottom && !dark(border, top))
    top++;
  while (bottom > top && !dark(border, bottom))
    bottom--;
  long ink = 0;
  for (int x = border + 1; x <= std::min(border + 3, P.Width() - 1); x++)
    for (int y = top + 3; y < bottom - 3; y++)
      ink += P.Pixel(x, y) != gdi::RGB(255, 255, 255);
  return ink;
}

} // namespace plottest
