/*
 * Carries out the colour map operations on the global contour colour map and installs raw map
 * values, passing back the success of the colour map calls.
 */
#include "engine/action/Actions.h"
#include "engine/action/ColorMapWork.h"
#include "engine/action/ContourActions.h"
#include "engine/render/ColorMaps.h"

Boolean_t ChangeContourColorMap(int32_t Op, int32_t StandardMap) {
  switch (Op) {
  case ColorMapControl_Redistribute:
    LogAction("ColorMap Redistribute");
    return RedistributeBaseControlPoints();
  case ColorMapControl_CopyStandard:
    LogAction("ColorMap CopyCanned");
    return CopyCannedColorMap(StandardMap);
  case ColorMapControl_ResetToFactory:
    LogAction("ColorMap ResetToFactory");
    // The basic colours are reset only once the map itself has been, so a failure leaves them
    // alone.
    if (!ResetColorMapToFactory(GlobalStyle.ColorSpectrum.ContourColorMap))
      return false;
    ResetBasicColorsToFactory();
    return true;
  default:
    return false;
  }
}

Boolean_t InstallRawColorMapValues(int32_t NumEntries, const RGB_s *RGBValues) {
  return InstallRawColorMap(NumEntries, RGBValues);
}
