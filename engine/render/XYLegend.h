// The legend of an XY frame: one row per distinct active XY-map with a
// sample of its line, symbol and bar and the map's name.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <vector>

// The maps listed, in set order: of a group of maps that would give equal
// rows only the last one is listed.
std::vector<int32_t> GetXYLegendEntries();

// With BoxMode the legend rectangle in frame coordinates (TRUE); without
// it the entries are drawn. FALSE outside XY frames, when the legend is not
// shown, or (drawing) without entries.
Boolean_t ComputeXYLegendBox(Boolean_t BoxMode, double *X1, double *X2, double *Y1, double *Y2);

// Mode 1 draws the legend, mode 0 erases its area.
void DrawXYLegend(int32_t Mode);
