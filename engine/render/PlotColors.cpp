// Plot colours as basic colour numbers (see PlotColors.h).
#include "engine/render/PlotColors.h"

#include "engine/data/ColorIndex.h"

int16_t PlotBackgroundBasicColor() {
  return GetPlotBackgroundColor();
}

int16_t ContrastBasicColor(int16_t BasicColor) {
  return GetContrastColor(BasicColor);
}
