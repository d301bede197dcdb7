// PNG output through libpng's simplified writer. The file is written beside
// its destination and renamed over it, so a failed write leaves the old one.
#include "platform/gdi/Png.h"

#include "platform/os/ReplacementFile.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace gdi {

namespace {

// Packs three bytes per pixel with no padding between rows, so a 10 x 2 surface gives 60 bytes.
// The writers rely on this when they pass a row stride of 0, which libpng takes as tightly packed.
// The high byte of each colour is dropped.
std::vector<uint8_t> RgbBytes(const Surface &Pixels) {
  std::vector<uint8_t> Rgb;
  Rgb.reserve(Pixels.Pixels().size() * 3);
  for (COLORREF Colour : Pixels.Pixels()) {
    Rgb.push_back(GetRValue(Colour));
    Rgb.push_back(GetGValue(Colour));
    Rgb.push_back(GetBValue(Colour));
  }
  return Rgb;
}

png_image ImageOf(const Surface &Pixels) {
  png_image Image;
  // libpng requires the structure to be zeroed, with its version set, before the first call.
  std::memset(&Image, 0, sizeof Image);
  Image.version = PNG_IMAGE_VERSION;
  Image.width = static_cast<png_uint_32>(Pixels.Width());
  Image.height = static_cast<png_uint_32>(Pixels.Height());
  Image.format = PNG_FORMAT_RGB;
  return Image;
}

} // namespace

std::string EncodePng(const Surface &Pixels) {
  // Checked before ImageOf casts the sizes to unsigned, where -1 would turn into a huge width.
  if (Pixels.Width() <= 0 || Pixels.Height() <= 0)
    return "";
  const std::vector<uint8_t> Rgb = RgbBytes(Pixels);
  png_image Image = ImageOf(Pixels);
  // The first call measures, the second writes.
  png_alloc_size_t Size = 0;
  if (!png_image_write_to_memory(&Image, nullptr, &Size, 0, Rgb.data(), 0, nullptr)) {
    png_image_free(&Image);
    return "";
  }
  // Size is the buffer's capacity going into the second call and the number of bytes written
  // coming out, hence the resize at the end.
  std::string Bytes(Size, '\0');
  const bool Written =
      png_image_write_to_memory(&Image, Bytes.data(), &Size, 0, Rgb.data(), 0, nullptr) != 0;
  png_image_free(&Image);
  if (!Written)
    return "";
  Bytes.resize(Size);
  return Bytes;
}

bool SavePng(const Surface &Pixels, const std::string &Path, std::string *Error) {
  if (Pixels.Width() <= 0 || Pixels.Height() <= 0) {
    *Error = "cannot save an empty surface as '" + Path + "'";
    return false;
  }
  const std::vector<uint8_t> Rgb = RgbBytes(Pixels);

  os::ReplacementFile File;
  if (!File.Open(Path)) {
    *Error = "cannot write '" + Path + "': " + std::strerror(errno);
    return false;
  }
  png_image Image = ImageOf(Pixels);
  bool Written = png_image_write_to_stdio(&Image, File.Stream(), 0, Rgb.data(), 0, nullptr) != 0;
  std::string Message = Written ? "" : Image.message;
  png_image_free(&Image);
  // Commit runs only after a successful write, so a failed one never replaces the old file. If
  // Commit itself fails, Message is empty and the error names just the path.
  if (!Written || !File.Commit()) {
    *Error = "cannot write '" + Path + "'" + (Message.empty() ? "" : ": " + Message);
    return false;
  }
  return true;
}

} // namespace gdi
