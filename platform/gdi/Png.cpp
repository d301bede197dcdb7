// PNG output through libpng's simplified writer. The file is written beside
// its destination and renamed over it, so a failed write leaves the old one.
#include "platform/gdi/Png.h"

#include "platform/os/ReplacementFile.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace gdi {

bool SavePng(const Surface &Pixels, const std::string &Path, std::string *Error) {
  if (Pixels.Width() <= 0 || Pixels.Height() <= 0) {
    *Error = "cannot save an empty surface as '" + Path + "'";
    return false;
  }
  std::vector<uint8_t> Rgb;
  Rgb.reserve(Pixels.Pixels().size() * 3);
  for (COLORREF Colour : Pixels.Pixels()) {
    Rgb.push_back(GetRValue(Colour));
    Rgb.push_back(GetGValue(Colour));
    Rgb.push_back(GetBValue(Colour));
  }

  os::ReplacementFile File;
  if (!File.Open(Path)) {
    *Error = "cannot write '" + Path + "': " + std::strerror(errno);
    return false;
  }
  png_image Image;
  std::memset(&Image, 0, sizeof Image);
  Image.version = PNG_IMAGE_VERSION;
  Image.width = static_cast<png_uint_32>(Pixels.Width());
  Image.height = static_cast<png_uint_32>(Pixels.Height());
  Image.format = PNG_FORMAT_RGB;
  bool Written = png_image_write_to_stdio(&Image, File.Stream(), 0, Rgb.data(), 0, nullptr) != 0;
  std::string Message = Written ? "" : Image.message;
  png_image_free(&Image);
  if (!Written || !File.Commit()) {
    *Error = "cannot write '" + Path + "'" + (Message.empty() ? "" : ": " + Message);
    return false;
  }
  return true;
}

} // namespace gdi
