// The plot background colour for the frame drawing, kept in a file of its
// own: the data model's colour names and the graphics layer's colour enum
// cannot meet in one translation unit.
#include "engine/framedraw/PlotBackground.h"
#include "engine/data/ColorIndex.h"

int16_t FramePlotBackgroundColor() {
  return static_cast<int16_t>(GetPlotBackgroundColor());
}
