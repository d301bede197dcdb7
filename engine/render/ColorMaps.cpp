// Band colours, colour ramps and the colour-map operations (see
// ColorMaps.h).
#include "engine/render/ColorMaps.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/ValueLimits.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Turns band numbers and values into look-up table indices, and builds the colours those indices
// refer to. The operations that edit a map change GlobalStyle or the raw map first and then call
// SetStandardColors, while FillColorMapEntries does the writing as an installed callback. Band
// positions depend on the shared BandColorScale, so SetBandColorScale must run again whenever the
// current frame or its number of levels changes.
int32_t RawColorMapCount = 0;
double BandColorScale = 1.0;

namespace {

// At least 2, which keeps the numerator in SetBandColorScale from going negative and the modulus
// in ContourBandSpectrumPosition from being zero.
int32_t MaxLevels() {
  return std::max<int32_t>(GlobalStyle.Limits.MaxNumContourLevels, 2);
}

ColorIndex_t BasicColor(int32_t Offset) {
  return static_cast<ColorIndex_t>(BasicColorBase + Offset);
}

// The override that claims band b; -1 when none.
int32_t OverrideColorOfBand(const GlobalContour_s &Contour, int32_t Band) {
  const auto &filter = Contour.ColorMapFilter;
  if (!filter.ColorMapOverrideActive)
    return -1;
  // StartLevel is exclusive and EndLevel inclusive, so a range of 3 to 5 claims bands 4 and 5.
  // Where ranges overlap, the first included entry wins.
  for (const ColorMapOverride_s &o : filter.ColorMapOverride)
    if (o.Include && o.StartLevel < Band && Band <= o.EndLevel)
      return o.Color;
  return -1;
}

// Linear fill of Table[S..E] from A to B.
void FillLinear(RGB_s *Table, int32_t S, int32_t E, const RGB_s &A, const RGB_s &B) {
  if (E < S)
    return;
  for (int32_t j = 0; j <= E - S; ++j) {
    auto mix = [&](int16_t a, int16_t b) {
      // A single-entry range takes A, which avoids dividing by zero. From 0 to 255 over five
      // entries, j = 1 gives 63.75 + 0.499, truncated to 64.
      return static_cast<int16_t>(S == E ? a : std::trunc(a + j * double(b - a) / (E - S) + 0.499));
    };
    Table[S + j] = {mix(A.R, B.R), mix(A.G, B.G), mix(A.B, B.B)};
  }
}

// Each channel is a draw of the engine's pseudo-random sequence, taken in
// the order blue, green, red.
void BuildWildMap(RGB_s *Table, int32_t Count) {
  auto next = [] { return static_cast<int16_t>(std::trunc(PseudoRandom() * 255.0 + 0.499)); };
  for (int32_t i = 0; i < Count; ++i) {
    // Declarators are initialised left to right, which fixes the draw order; as function arguments
    // the three calls could run in any order.
    const int16_t b = next(), g = next(), r = next();
    Table[i] = {r, g, b};
  }
}

// Entry i of the table takes raw entry i * (R - 1) / M, rounded, so the
// first and the last raw colours land on the ends of the table. An empty
// raw map leaves the table black.
void BuildRawMap(RGB_s *Table, int32_t MapSize) {
  if (RawColorMapCount <= 0)
    return;
  for (int32_t i = 0; i <= MapSize; ++i) {
    // Three raw colours over MapSize 4 are picked as 0, 0, 1, 1, 2, because an exact half plus
    // 0.499 still truncates down.
    const double at = MapSize > 0 ? double(i) * (RawColorMapCount - 1) / MapSize : 0.0;
    const int64_t raw =
        std::clamp<int64_t>(int64_t(std::trunc(at + 0.499)), 0, RawColorMapCount - 1);
    Table[i] = RawColorMap[raw];
  }
}

void FillColorMapEntries(int32_t MapSize) {
  // MapSize is the highest index to fill, not a count, hence the extra entry.
  const int32_t count = MapSize + 1;
  std::vector<RGB_s> table(static_cast<size_t>(count), RGB_s{0, 0, 0});
  ColorSpectrumStyle_s &spectrum = GlobalStyle.ColorSpectrum;
  // The raw map must be tested first: it has no control points either, so it would otherwise end
  // up as a wild map.
  if (spectrum.ContourColorMap == ColorMap_RawUserDef)
    BuildRawMap(table.data(), MapSize);
  else if (const ColorMap_s *map = GetColorMapControlPoints(spectrum, spectrum.ContourColorMap))
    BuildColorMapRamp(*map, table.data(), count);
  else
    BuildWildMap(table.data(), count);
  for (int32_t i = 0; i < count; ++i)
    SetLookUpTables(i, table[size_t(i)].R, table[size_t(i)].G, table[size_t(i)].B);
}

Boolean_t Refuse(const char *Message) {
  ReportError(Message);
  return false;
}

} // namespace

double GrayValueOfRGB(int16_t R, int16_t G, int16_t B) {
  return (0.3 * R + 0.59 * G + 0.11 * B) / 255.0;
}

void SetBandColorScale() {
  const int32_t levels = CurFrame ? CurFrame->GlobalContour.NumLevels : 0;
  // With a maximum of 12 levels and 6 in use this is 10 / 5 = 2, so neighbouring inner bands lie
  // two positions apart.
  BandColorScale = levels > 1 ? double(MaxLevels() - 2) / (levels - 1) : 1.0;
}

double ContourBandSpectrumPosition(int16_t Band) {
  if (!CurFrame)
    return 1.0;
  const GlobalContour_s &contour = CurFrame->GlobalContour;
  const int32_t n = MaxLevels();
  // The two open-ended bands are pinned to the ends of the spectrum and take no part in the
  // cycling.
  if (Band <= 0)
    return 1.0;
  if (Band >= contour.NumLevels)
    return n;
  const int64_t cycles = std::max<int16_t>(contour.ColorMapFilter.SpectrumCycles, 1);
  // With 12 maximum levels, 6 in use and one cycle, bands 1 to 5 land on 2, 4, 6, 8 and 10. With
  // two cycles band 3 gives 5 * 2 + 1 = 11, and band 4 wraps round to 14 % 12 + 1 = 3.
  return double((int64_t(std::trunc((Band - 0.49) * BandColorScale + 0.499)) * cycles) % n) + 1.0;
}

ColorIndex_t GetContourBandColor(int16_t Band) {
  if (!CurFrame)
    return NoColor_C;
  const GlobalContour_s &contour = CurFrame->GlobalContour;
  // Overrides come before zebra, so an overridden even band keeps its override colour.
  if (const int32_t color = OverrideColorOfBand(contour, Band); color >= 0)
    return BasicColor(color);
  const auto &filter = contour.ColorMapFilter;
  if (filter.Zebra.Include && Band % 2 == 0)
    return filter.Zebra.IsTransparent ? NoColor_C : BasicColor(filter.Zebra.Color);
  const int32_t m = ColorMapSize;
  double d = ContourBandSpectrumPosition(Band);
  d = std::clamp(d * ColorMapStep, 1.0, double(std::max(m - 1, 1)));
  // The clamp above stops at m - 1, so for m = 100 the reversed index runs from 100 down to 2.
  if (filter.ReverseSpectrum)
    d = m - d + 1;
  return static_cast<ColorIndex_t>(std::trunc(d));
}

ColorIndex_t ValueToContourColor(double Value) {
  if (!CurFrame)
    return NoColor_C;
  const GlobalContour_s &contour = CurFrame->GlobalContour;
  // Both limits are cut off too: a value equal to RangeMin or RangeMax gets no colour.
  if (contour.FloodCutoff.Include &&
      (Value <= contour.FloodCutoff.RangeMin || Value >= contour.FloodCutoff.RangeMax))
    return NoColor_C;
  const std::vector<double> &levels = CurFrame->LevelValues;
  // Needs LevelValues in ascending order. A value equal to a level belongs to the band above it:
  // with levels 10, 20, 30 the value 20 gives band 2.
  const auto band = std::upper_bound(levels.begin(), levels.end(), Value) - levels.begin();
  return GetContourBandColor(static_cast<int16_t>(band));
}

double LightIntensityOf(double X, double Y, double Z) {
  if (!CurFrame)
    return 0.0;
  const XYZ_s &l = CurFrame->GlobalThreeD.LightSourceDirection;
  return std::min(0.0, X * l.X + Y * l.Y + Z * l.Z);
}

ColorIndex_t LightShadeIndex(double Intensity) {
  // Intensity 0 gives ColorMapSize + 1 and -1 gives ColorMapSize + ShadeRampSize. The result stays
  // in that range only for intensities from -1 to 0, so the vectors behind them must not exceed
  // unit length.
  return static_cast<ColorIndex_t>(std::trunc(ColorMapSize + 1 - (ShadeRampSize - 1) * Intensity));
}

ColorIndex_t LightShadeColorIndex(double X, double Y, double Z) {
  return LightShadeIndex(LightIntensityOf(X, Y, Z));
}

void BlendColors(ColorIndex_t First, ColorIndex_t Second, int32_t Translucency, int16_t *R,
                 int16_t *G, int16_t *B) {
  static constexpr double Fraction[] = {1.0, 0.75, 0.5, 0.25};
  // The fraction is the weight of Second, so translucency 0 yields Second alone; values out of
  // range use the nearest end.
  const double f = Fraction[std::clamp(Translucency, 0, 3)];
  int16_t c1[3], c2[3];
  GetLookUpTableRGB(First, &c1[0], &c1[1], &c1[2]);
  GetLookUpTableRGB(Second, &c2[0], &c2[1], &c2[2]);
  auto mix = [f](int16_t a, int16_t b) {
    return static_cast<int16_t>(std::trunc(a + f * (b - a) + 0.499));
  };
  *R = mix(c1[0], c2[0]);
  *G = mix(c1[1], c2[1]);
  *B = mix(c1[2], c2[2]);
}

// Points into the Spectrum passed in, so callers can edit the live block in place or read the
// factory one through the same switch.
ColorMap_s *GetColorMapControlPoints(ColorSpectrumStyle_s &Spectrum, int32_t Kind) {
  switch (Kind) {
  case ColorMap_SmRainbow:
    return &Spectrum.SmRainbow;
  case ColorMap_LgRainbow:
    return &Spectrum.LgRainbow;
  case ColorMap_Modern:
    return &Spectrum.Modern;
  case ColorMap_GrayScale:
    return &Spectrum.GrayScale;
  case ColorMap_UserDef:
    return &Spectrum.UserDefined;
  case ColorMap_TwoColor:
    return &Spectrum.TwoColor;
  default:
    return nullptr;
  }
}

void BuildColorMapRamp(const ColorMap_s &Map, RGB_s *Table, int32_t Count) {
  const int32_t points = std::clamp<int32_t>(Map.NumControlPoints, 0, MaxColorMapControlPoints);
  if (points == 0 || Count <= 0)
    return;
  auto position = [&](int32_t i) {
    return std::clamp<int32_t>(
        int32_t(std::trunc(Map.ControlPoint[i].ColorMapFraction * (Count - 1) + 0.499)), 0,
        Count - 1);
  };
  const ControlPoint_s *cp = Map.ControlPoint;
  // Entries before the first control point are flat in its trailing colour, as those after the
  // last are in its leading colour.
  FillLinear(Table, 0, position(0), cp[0].TrailRGB, cp[0].TrailRGB);
  // Each segment starts on the entry where the previous one ended and overwrites it, so a control
  // point's own entry shows its LeadRGB. Positions must ascend, since FillLinear skips a segment
  // that runs backwards.
  for (int32_t i = 1; i < points; ++i)
    FillLinear(Table, position(i - 1), position(i), cp[i - 1].LeadRGB, cp[i].TrailRGB);
  FillLinear(Table, position(points - 1), Count - 1, cp[points - 1].LeadRGB,
             cp[points - 1].LeadRGB);
}

Boolean_t RedistributeBaseControlPoints() {
  ColorMap_s *map = GetColorMapControlPoints(GlobalStyle.ColorSpectrum,
                                             GlobalStyle.ColorSpectrum.ContourColorMap);
  if (!map)
    return Refuse("Cannot redistribute control points for current colormap");
  RedistributeControlPoints(map);
  SetStandardColors();
  return true;
}

Boolean_t CopyCannedColorMap(int32_t Kind) {
  ColorSpectrumStyle_s &spectrum = GlobalStyle.ColorSpectrum;
  if (spectrum.ContourColorMap != ColorMap_UserDef &&
      spectrum.ContourColorMap != ColorMap_RawUserDef)
    return Refuse("Only allowed to copy canned color map if current contour color map is user "
                  "defined or raw user defined");
  // The user-defined map is ruled out as a source because it is itself a destination here; wild
  // and raw maps yield null anyway.
  const ColorMap_s *source =
      Kind == ColorMap_UserDef ? nullptr : GetColorMapControlPoints(spectrum, Kind);
  if (!source)
    return Refuse("Attempt to copy invalid canned colormap");
  if (spectrum.ContourColorMap == ColorMap_UserDef) {
    spectrum.UserDefined = *source;
  } else {
    // The raw map holds plain colours, not control points, so the source is sampled across its
    // full capacity.
    RawColorMapCount = MaxRawColorMapEntries;
    BuildColorMapRamp(*source, RawColorMap, MaxRawColorMapEntries);
  }
  SetStandardColors();
  return true;
}

Boolean_t ResetColorMapToFactory(int32_t Kind) {
  ColorMap_s *live = GetColorMapControlPoints(GlobalStyle.ColorSpectrum, Kind);
  const ColorMap_s *factory = GetColorMapControlPoints(FactoryGlobalStyle.ColorSpectrum, Kind);
  if (!live || !factory)
    return Refuse("Cannot reset this color map - no factory defaults");
  *live = *factory;
  SetStandardColors();
  return true;
}

void ResetBasicColorsToFactory() {
  GlobalStyle.BasicColor = FactoryGlobalStyle.BasicColor;
  SetStandardColors();
}

Boolean_t InstallRawColorMap(int32_t Count, const RGB_s *Values) {
  // Checked before anything is written, so a refusal leaves the installed map as it was. Null
  // Values are accepted with a zero Count, which empties the map.
  if (Count < 0 || Count > MaxRawColorMapEntries || (Count > 0 && !Values))
    return Refuse("Cannot install Raw ColorMap RGB Values.  Invalid number of RGB entries "
                  "requested");
  std::copy(Values, Values + Count, RawColorMap);
  RawColorMapCount = Count;
  SetStandardColors();
  return true;
}

void InstallColorMapBuilder() {
  // FillColorMapEntries is local to this file, so the graphics side reaches it through this
  // registration.
  InstallContourColorMapBuilder(FillColorMapEntries);
}

void ResetColorMaps() {
  // The old entries stay in RawColorMap, but BuildRawMap ignores them while the count is 0. The
  // look-up table is not rebuilt here.
  RawColorMapCount = 0;
  BandColorScale = 1.0;
}

namespace {
Boolean_t TrueColorWarningShown = false;
} // namespace

void WarnTrueColorRedraw() {
  if (TrueColorWarningShown)
    return;
  // Set before the box opens, so a call arriving while it is showing returns at once.
  TrueColorWarningShown = true;
  ShowMessageBox("Your display is in true-color mode.  In order to see any color changes in the "
                 "work area, you will need to redraw the plot.",
                 MessageBox_Information);
}

void ResetTrueColorWarning() {
  TrueColorWarningShown = false;
}
