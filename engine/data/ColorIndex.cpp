// Names and RGB values of the colour indices, and the plot background.
#include "engine/data/ColorIndex.h"

#include "engine/data/FrameAccess.h"
#include "engine/settings/StyleCore.h"

#include <array>

namespace {

// Indexed directly by colour index, so the names must stay in the order of the colour constants.
constexpr std::array<const char *, White_C + 1> BasicColorNames = {
    "Black", "Red", "Green", "Blue", "Cyan", "Yellow", "Purple", "White"};

// The gray of the palette stands for white when it is the plot background.
constexpr ColorIndex_t PaletteGray_C = 16;

} // namespace

std::string GetColorName(ColorIndex_t ColorIndex) {
  if (ColorIndex >= Black_C && ColorIndex <= White_C)
    return BasicColorNames[static_cast<size_t>(ColorIndex)];
  // Numbering counts on from White_C: with white at 7, index 8 gives "Custom1" and 15 gives
  // "Custom8".
  if (ColorIndex >= Custom1_C && ColorIndex <= Custom8_C)
    return "Custom" + std::to_string(ColorIndex - White_C);
  if (ColorIndex == MultiColor_C)
    return "Multi";
  return "";
}

Boolean_t GetColorRGB(ColorIndex_t ColorIndex, RGB_s *Result) {
  int entry = ColorIndex < 8 ? ColorIndex : ColorIndex + 2;
  constexpr int NumEntries = sizeof(GlobalStyle.BasicColor.Entry) / sizeof(RGB_s);
  // The upper bound is tested on the shifted entry, not the index; a negative index is not shifted
  // and needs its own test.
  if (ColorIndex < 0 || entry >= NumEntries)
    return false;
  *Result = GlobalStyle.BasicColor.Entry[entry];
  return true;
}

ColorIndex_t GetContrastColor(ColorIndex_t ColorIndex) {
  // Black stays in place when the lookup fails, so an index outside the table gets white as its
  // contrast.
  RGB_s rgb{0, 0, 0};
  GetColorRGB(ColorIndex, &rgb);
  return IsLightRGB(rgb.R, rgb.G, rgb.B) ? Black_C : White_C;
}

ColorIndex_t GetPlotBackgroundColor() {
  Frame_s *frame = CurrentFrame();
  ColorIndex_t color =
      frame ? Frames().GetPlotBackgroundColor(frame) : GlobalStyle.Paper.BackgroundColor;
  // Tested after the source is chosen, so gray paper becomes white too.
  return color == PaletteGray_C ? ColorIndex_t(White_C) : color;
}
