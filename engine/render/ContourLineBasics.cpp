// Level crossings and contour line styles (see ContourLineBasics.h).
#include "engine/render/ContourLineBasics.h"

#include "engine/data/Lock.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/PlotDrawing.h"

#include <algorithm>
#include <cmath>

namespace {

// The pen-map entry of lines in colour-map colours.
constexpr int32_t ColorMapPenKind = 20;

} // namespace

Boolean_t EdgeCrossing(double A, double B, double L, double Tiny, double *T) {
  // A vertex exactly on the level counts as above for each edge that shares it, so a triangle has
  // either no crossed edge or two.
  if ((A - L >= 0) == (B - L >= 0))
    return false;
  // Moves a crossing off the vertex: A = 2, B = 1, L = 2 with a smaller Tiny raises A to 2.0001
  // and gives T of about 0.0001 instead of 0.
  const double raise = std::max(std::fabs(A - B) * 0.0001, Tiny);
  if (A == L)
    A += raise;
  if (B == L)
    B += raise;
  *T = A == B ? 0.5 : (L - A) / (B - A);
  return true;
}

void SetContourLineColorAndStyle(ColorIndex_t Color, double LevelValue, int32_t Level) {
  GrSetColor(Color, Color < BasicColorBase ? ColorMapPenKind : Color - BasicColorBase, false);
  const auto &lineStyle = CurFrame->GlobalContour.ContourLineStyle;
  int32_t pattern = LinePattern_Solid;
  double patternLength = lineStyle.PatternLength;
  // LineSkip 4 leaves levels 0, 5 and 10 solid and dashes those between; LineSkip 0 makes all
  // solid.
  if (lineStyle.ContourLineMode == 1)
    pattern = Level % (lineStyle.LineSkip + 1) == 0 ? LinePattern_Solid : LinePattern_Dashed;
  else if (lineStyle.ContourLineMode == 2)
    pattern = LevelValue < 0 ? LinePattern_Dashed : LinePattern_Solid;
  else if (CurZoneStyle)
    pattern = CurZoneStyle->Contour.LinePattern,
    patternLength = CurZoneStyle->Contour.PatternLength;
  // Thickness and pattern length are frame lengths, converted here to the active drawing system;
  // the absolute values below keep them positive if the factor is negative.
  const double scale = GetYScaleFactor(CoordSys_Frame, DrawingCoordSys());
  const double thickness = CurZoneStyle ? CurZoneStyle->Contour.LineThickness : 0.001;
  GrSetLineStyle(std::fabs(thickness * scale), pattern, std::fabs(patternLength * scale),
                 pattern == LinePattern_Solid ? 2 : 0, 0);
}
