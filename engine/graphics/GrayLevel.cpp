// The grey level of a colour (see GrayLevel.h).
#include "engine/graphics/GrayLevel.h"

#include "engine/graphics/ColorTables.h"

namespace {

// The weights add up to 1, so white (255, 255, 255) gives 1.0 and pure green (0, 255, 0) gives
// 0.59.
double GrayOfRGB(int16_t R, int16_t G, int16_t B) {
  return (0.3 * R + 0.59 * G + 0.11 * B) / 255.0;
}

} // namespace

double PrintDrvGrayLevel(const double (&FloodMap)[16], const double (&LineMap)[16],
                         ColorIndex_t Color, Boolean_t UseLineMap) {
  if (Color == NoColor_C)
    return 0.0;
  if (Color >= BasicColorBase) {
    const int32_t offset = Color - BasicColorBase;
    // Both maps hold 16 entries, so a higher offset answers black instead of reading past them.
    if (offset >= 16)
      return 0.0;
    return UseLineMap ? LineMap[offset] : FloodMap[offset];
  }
  int16_t r, g, b;
  GetLookUpTableRGB(Color, &r, &g, &b);
  return GrayOfRGB(r, g, b);
}
