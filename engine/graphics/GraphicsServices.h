// What the drawing code needs of the style record, the frames and the
// window framework, behind one narrow interface each. Until those layers
// install their own, the stand-ins here answer with factory values and with
// a simple text measurement, so the layer can be drawn on and tested alone.
#pragma once

#include "engine/graphics/GraphicsTypes.h"

#include <functional>

// The FONTADJUST settings of the global style record.
struct GrFontAdjust_s {
  double BoldFactor = 1.0;                 // BOLDFACTOR
  double SubSupFraction = 0.7;             // SUBSUPFRACTION
  double InterCharSpacing = 0.0;           // INTERCHARSPACING, stroke font units
  double StrokeFontLineThickness = 0.0005; // STROKEFONTLINETHICKNESS
};

// Settings of the global style record that graphics reads.
struct GraphicsSettings_s {
  double ColorMapShadeRatio = 0.5;            // INTERFACE COLORMAPSHADERATIO
  int32_t BatchColorCount = 236;              // colours of a batch run
  int16_t SurfaceRGBMin[3] = {0, 0, 0};       // SURFACERGBMIN
  int16_t SurfaceRGBMax[3] = {255, 255, 255}; // SURFACERGBMAX
  // The font adjustments the stand-in answers with; the engine reads the
  // live style through GraphicsFrameServices_s::FontAdjust.
  GrFontAdjust_s FontAdjust;
  int32_t PrintDriver = PrintDriver_PS; // PRINTSETUP DRIVER
  int32_t PenSpeed = 0;                 // PRINTSETUP PENSPEED
};

extern GraphicsSettings_s GraphicsSettings;

struct GlyphMetrics_s {
  double SizeFactor = 1.0;
  double ScriptFactor = 1.0;
  int32_t Slot = 0;
  int32_t Entry = 0;
};

// The services of the frame layer that drawing calls.
struct GraphicsFrameServices_s {
  // The frame transform's vertical scale, device units per frame unit.
  std::function<double()> FrameScaleY;
  // The size of the current drawing target in device units.
  std::function<void(double *Width, double *Height)> DeviceSize;
  std::function<void(double Width, double Height)> SetDeviceSize;
  // The paper's size in the output space while printing.
  std::function<void(double *Width, double *Height)> PaperSize;
  // The height of a text in device units.
  std::function<double(const GrTextShape_s &Shape)> GetTextHeight;
  // The glyph list of a text; false when it cannot be made (reported).
  std::function<Boolean_t(const char *Text, const GrTextShape_s &Shape, TextGlyphList *Glyphs)>
      ExpandTextToGlyphs;
  std::function<GlyphMetrics_s(const TextGlyph_s &Glyph)> GetGlyphMetrics;
  // Widths (device units) of each line of Glyphs for text height Height.
  std::function<std::vector<double>(const TextGlyphList &Glyphs, double Height)> GetTextLineWidths;
  // Text mode: the start point of the first line for the anchor point.
  // Box mode (Corners not null): the four corners of the box, which stands
  // off the text by Margin (a fraction of Height) on every side.
  std::function<void(const TextGlyphList &Glyphs, double Height, double Angle, int32_t Anchor,
                     double LineSpacing, double AnchorX, double AnchorY, double *StartX,
                     double *StartY, double (*Corners)[2], double Margin)>
      ComputeTextBoxGeometry;
  // The font adjustments in effect (the same ones the measurement uses).
  std::function<GrFontAdjust_s()> FontAdjust;
};

// Installs Services (empty members get the stand-ins); returns the old set.
GraphicsFrameServices_s InstallGraphicsFrameServices(GraphicsFrameServices_s Services);
const GraphicsFrameServices_s &GetGraphicsFrameServices();

// The window framework's state that drawing reads.
struct GraphicsInterfaceServices_s {
  // Macro, layout or batch processing: nothing is drawn on the screen.
  std::function<Boolean_t()> InterfaceSuspended;
  // The engine's main window is up (paint messages may be processed).
  std::function<Boolean_t()> InterfaceUp;
  // The user has interrupted the running job.
  std::function<Boolean_t()> Interrupted;
};

GraphicsInterfaceServices_s InstallGraphicsInterfaceServices(GraphicsInterfaceServices_s Services);
const GraphicsInterfaceServices_s &GetGraphicsInterfaceServices();

// Stroke fonts: six fonts of 192 entries; strokes are pairs of byte codes.
struct StrokeFontEntry_s {
  int16_t StrokeCount = 0;
  int16_t AdvanceWidth = 0;
  int16_t FirstStroke = 0;
};
struct StrokeFont_s {
  StrokeFontEntry_s Entry[192];
  std::vector<uint8_t> XCode;
  std::vector<uint8_t> YCode;
};
constexpr int32_t NumStrokeFonts = 6;
extern StrokeFont_s StrokeFonts[NumStrokeFonts];
extern int16_t StrokeFontHeight;

// The advance width of a glyph's stroke entry; 0 for a slot or entry
// outside the tables.
double StrokeAdvanceWidth(const GlyphMetrics_s &Metrics);

// The stroke font slot (0 .. NumStrokeFonts - 1) that draws a font.
int32_t StrokeSlotOfFont(int32_t Font);
// TRUE for the bold fonts, which draw their strokes wider.
Boolean_t IsBoldFont(int32_t Font);
// The entry (0 .. 191) of a character code in its stroke font: codes 32 to
// 159 take entries 0 to 127 and codes 160 to 255 entries 96 to 191; the
// Math font shares its stroke font with Greek and takes the upper half
// (codes 32 to 127 at entries 96 to 191, every code from 160 at entry 0).
int32_t StrokeEntryOfCode(int32_t Font, int32_t Code);

// The stroke font slot and entry of a glyph (the mapping of font to slot
// and of code to entry); SizeFactor and ScriptFactor from the settings.
GlyphMetrics_s StandardGlyphMetrics(const TextGlyph_s &Glyph);

// Puts the settings, the stroke fonts and both service sets back to their
// start values (tests).
void ResetGraphicsServices();
