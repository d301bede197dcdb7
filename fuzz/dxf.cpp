// The DXF overlay reader: the input is read as a drawing, keeping the
// overlay, as the site program reads one.
#include "app/io/DxfReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  if (Size == 0)
    return 0;
  FILE *file = fmemopen(const_cast<uint8_t *>(Data), Size, "rb");
  if (!file)
    return 0;
  dxf::DxfDrawing drawing;
  dxf::readDxfStream(file, drawing, true);
  std::fclose(file);
  return 0;
}
