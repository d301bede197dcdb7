// The Surfer grid reader (text, fixed binary and section binary forms): the
// input is opened as a grid and every value it hands out is taken, as the
// Surfer import reads one.
#include "app/io/SurferGridReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  if (Size == 0)
    return 0;
  FILE *file = fmemopen(const_cast<uint8_t *>(Data), Size, "rb");
  if (!file)
    return 0;
  SurferGridReader reader;
  if (reader.openStream(file))
    while (reader.nextValue()) {
    }
  reader.close();
  return 0;
}
