// Names and RGB values of the colour indices, and the plot background.
#include "engine/data/ColorIndex.h"

#include "engine/frame/FrameAxes.h"
#include "engine/style/StyleCore.h"

#include <array>

namespace {

constexpr std::array<const char *, White_C + 1> BasicColorNames = {
    "Black", "Red", "Green", "Blue", "Cyan", "Yellow", "Purple", "White"};

// Palette colours beyond the keyword colours that stand for white when they
// are the plot background: the gray of the palette (16), and 254 as the
// fill colour of a 3D grid area.
constexpr ColorIndex_t PaletteGray_C = 16;
constexpr ColorIndex_t ThreeDWhiteFill_C = 254;

bool FrameHasPlot(const Frame_s *Frame) {
  switch (Frame->FrameMode) {
  case Frame_ThreeD:
  case Frame_TwoD:
  case Frame_XY:
  case Frame_Sketch:
    return true;
  default:
    return false;
  }
}

// The colour behind the data of Frame, before gray is replaced.
ColorIndex_t FrameBackgroundColor(const Frame_s *Frame) {
  const GridArea_s *gridArea = FrameHasPlot(Frame) ? GetCurrentGridArea() : nullptr;
  if (gridArea && gridArea->IsFilled) {
    if (Frame->FrameMode == Frame_ThreeD && gridArea->FillColor == ThreeDWhiteFill_C)
      return White_C;
    return gridArea->FillColor;
  }
  if (Frame->FrameLayout.IsTransparent)
    return GlobalStyle.Paper.BackgroundColor;
  return Frame->FrameLayout.BackgroundColor;
}

} // namespace

std::string GetColorName(ColorIndex_t ColorIndex) {
  if (ColorIndex >= Black_C && ColorIndex <= White_C)
    return BasicColorNames[static_cast<size_t>(ColorIndex)];
  if (ColorIndex >= Custom1_C && ColorIndex <= Custom8_C)
    return "Custom" + std::to_string(ColorIndex - White_C);
  if (ColorIndex == MultiColor_C)
    return "Multi";
  return "";
}

Boolean_t GetColorRGB(ColorIndex_t ColorIndex, RGB_s *Result) {
  int entry = ColorIndex < 8 ? ColorIndex : ColorIndex + 2;
  constexpr int NumEntries = sizeof(GlobalStyle.BasicColor.Entry) / sizeof(RGB_s);
  if (ColorIndex < 0 || entry >= NumEntries)
    return false;
  *Result = GlobalStyle.BasicColor.Entry[entry];
  return true;
}

ColorIndex_t GetContrastColor(ColorIndex_t ColorIndex) {
  RGB_s rgb{0, 0, 0};
  GetColorRGB(ColorIndex, &rgb);
  double brightness = 0.3 * rgb.R + 0.59 * rgb.G + 0.11 * rgb.B;
  return brightness > 105 ? Black_C : White_C;
}

ColorIndex_t GetPlotBackgroundColor() {
  ColorIndex_t color =
      CurFrame ? FrameBackgroundColor(CurFrame) : GlobalStyle.Paper.BackgroundColor;
  return color == PaletteGray_C ? White_C : color;
}
