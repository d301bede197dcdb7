// Reading the picture back from the work area's back buffer as colour
// indices, for raster export.
#pragma once

#include "engine/graphics/RasterExport.h"
#include "platform/gdi/GdiTypes.h"

// Takes rows Y1..Y2 of the back buffer (columns X1..X2). FALSE without a
// back buffer or for a region outside it ("Unable to get an image from the
// screen." is reported for a region that cannot be read).
Boolean_t BeginScreenCapture(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2);
// Count colour indices of captured row Y (0 is the region's top row), from
// the region's first column.
void GetCapturedRowIndices(int32_t Y, int32_t Count, uint16_t *Indices);
void EndScreenCapture();

// The size of the back buffer; FALSE when there is none.
Boolean_t ScreenCaptureArea(int32_t *Width, int32_t *Height);

// The captured region as a raster source (valid until EndScreenCapture).
RasterSource_s CapturedRaster();
