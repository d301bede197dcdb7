// The stand-ins of the services that drawing takes from the style record,
// the frames and the window framework, and the stroke font tables.
#include "engine/graphics/GraphicsServices.h"
#include "engine/base/ServiceCensus.h"

#include <algorithm>
#include <cmath>

GraphicsSettings_s GraphicsSettings;
StrokeFont_s StrokeFonts[NumStrokeFonts];
// Divisor that turns a text height into a stroke font scale; ResetGraphicsServices repeats the
// value 23, so change both together.
int16_t StrokeFontHeight = 23;

namespace {

struct StandInDevice {
  double Width = 800.0;
  double Height = 600.0;
} Device;

// Sums one line's advances from At and leaves At on the code 0 or 10 that ended it, or at the
// list's end, so the caller can tell whether another line follows.
double StandInLineWidth(const TextGlyphList &Glyphs, size_t &At, double Scale) {
  double width = 0.0;
  for (; At < Glyphs.size() && Glyphs[At].Code != 0 && Glyphs[At].Code != 10; ++At) {
    // Goes through the installed table, so replacing GetGlyphMetrics also changes the widths
    // measured here.
    GlyphMetrics_s m = GetGraphicsFrameServices().GetGlyphMetrics(Glyphs[At]);
    double advance = StrokeAdvanceWidth(m);
    width += (advance + GraphicsSettings.FontAdjust.InterCharSpacing) * m.SizeFactor *
             m.ScriptFactor * Scale;
  }
  return width;
}

// Returns one width per line and at least one even for an empty list, which lets StandInTextBox
// dereference the maximum. A line feed at the very end adds a line of width 0.
std::vector<double> StandInLineWidths(const TextGlyphList &Glyphs, double Height) {
  std::vector<double> widths;
  double scale = StrokeFontHeight > 0 ? Height / StrokeFontHeight : 0.0;
  size_t at = 0;
  for (;;) {
    widths.push_back(StandInLineWidth(Glyphs, at, scale));
    if (at >= Glyphs.size() || Glyphs[at].Code != 10)
      return widths;
    ++at;
  }
}

// Places the text's first baseline so that the anchor point lies at the
// anchor's column (left, centre, right) and row (baseline, middle, head) of
// the first line.
void StandInTextBox(const TextGlyphList &Glyphs, double Height, double Angle, int32_t Anchor,
                    double, double AnchorX, double AnchorY, double *StartX, double *StartY,
                    double (*Corners)[2], double Margin) {
  std::vector<double> widths = StandInLineWidths(Glyphs, Height);
  double widest = *std::max_element(widths.begin(), widths.end());
  // Anchor counts columns first, then rows: 5 gives column 2 and row 1, so along is the full
  // widest width and down is half the height.
  double along = widest * 0.5 * (Anchor % 3);
  double down = Height * 0.5 * (Anchor / 3);
  double c = std::cos(Angle), s = std::sin(Angle);
  // Y grows downward and positive angles turn the text upward: at a quarter turn the start lies
  // along below the anchor.
  double x = AnchorX - along * c - down * s;
  double y = AnchorY + along * s + down * c;
  if (StartX)
    *StartX = x;
  if (StartY)
    *StartY = y;
  if (!Corners)
    return;
  const double m = Margin * Height;
  // Corners run from below the baseline at the start, along the text, then back over the head; the
  // margin is a fraction of the text height.
  double w[4] = {-m, widest + m, widest + m, -m}, h[4] = {-m, -m, Height + m, Height + m};
  for (int i = 0; i < 4; ++i) {
    Corners[i][0] = x + w[i] * c - h[i] * s;
    Corners[i][1] = y - w[i] * s - h[i] * c;
  }
}

Boolean_t StandInExpand(const char *Text, const GrTextShape_s &Shape, TextGlyphList *Glyphs) {
  Glyphs->clear();
  // The cast through unsigned char keeps bytes above 127 positive: 0xE9 becomes 233, not 65513.
  for (const char *p = Text; *p; ++p)
    Glyphs->push_back({static_cast<uint16_t>(static_cast<unsigned char>(*p)), Shape.Font, 0});
  // The closing code 0 glyph is what ends the last line in StandInLineWidth.
  Glyphs->push_back({0, Shape.Font, 0});
  return true;
}

GraphicsFrameServices_s FrameServices;
GraphicsInterfaceServices_s InterfaceServices;

template <typename F, typename G>
void Fill(F &Member, G StandIn) {
  if (!Member)
    Member = StandIn;
}

void FillFrameServices(GraphicsFrameServices_s &S) {
  Fill(S.FrameScaleY, [] { return 1.0; });
  Fill(S.DeviceSize, [](double *W, double *H) {
    *W = Device.Width;
    *H = Device.Height;
  });
  Fill(S.SetDeviceSize, [](double W, double H) { Device = {W, H}; });
  Fill(S.PaperSize, [](double *W, double *H) {
    *W = 8.5;
    *H = 11.0;
  });
  Fill(S.GetTextHeight, [](const GrTextShape_s &Shape) { return Shape.Height; });
  Fill(S.ExpandTextToGlyphs, StandInExpand);
  Fill(S.GetGlyphMetrics, StandardGlyphMetrics);
  Fill(S.GetTextLineWidths, StandInLineWidths);
  Fill(S.ComputeTextBoxGeometry, StandInTextBox);
  Fill(S.FontAdjust, [] { return GraphicsSettings.FontAdjust; });
}

void FillInterfaceServices(GraphicsInterfaceServices_s &S) {
  Fill(S.InterfaceSuspended, [] { return false; });
  Fill(S.InterfaceUp, [] { return false; });
  Fill(S.Interrupted, [] { return false; });
}

} // namespace

GraphicsFrameServices_s InstallGraphicsFrameServices(GraphicsFrameServices_s Services) {
  FillFrameServices(Services);
  std::swap(Services, FrameServices);
  return Services;
}

const GraphicsFrameServices_s &GetGraphicsFrameServices() {
  // Filling sets every member, so one empty member is enough to show that the table is still
  // unfilled.
  if (!FrameServices.FrameScaleY)
    FillFrameServices(FrameServices);
  return FrameServices;
}

GraphicsInterfaceServices_s InstallGraphicsInterfaceServices(GraphicsInterfaceServices_s Services) {
  FillInterfaceServices(Services);
  std::swap(Services, InterfaceServices);
  return Services;
}

const GraphicsInterfaceServices_s &GetGraphicsInterfaceServices() {
  if (!InterfaceServices.InterfaceSuspended)
    FillInterfaceServices(InterfaceServices);
  return InterfaceServices;
}

int32_t StrokeSlotOfFont(int32_t Font) {
  switch (Font) {
  case Font_Helvetica:
  case Font_HelveticaBold:
    return 0;
  case Font_Greek:
  case Font_Math:
    return 1;
  case Font_UserDefined:
    return 2;
  case Font_Times:
  case Font_TimesBold:
    return 3;
  case Font_TimesItalic:
  case Font_TimesItalicBold:
    return 4;
  default:
    return 5;
  }
}

Boolean_t IsBoldFont(int32_t Font) {
  return Font == Font_HelveticaBold || Font == Font_TimesBold || Font == Font_TimesItalicBold ||
         Font == Font_CourierBold;
}

// Maps a character code to one of 192 table entries: code 65 gives 33, or 129 in the math font,
// and code 255 gives 191. The clamp sends control codes of the other fonts to entry 0.
int32_t StrokeEntryOfCode(int32_t Font, int32_t Code) {
  bool math = Font == Font_Math;
  int32_t entry = Code < 160 ? (math ? Code + 64 : Code - 32) : (math ? 0 : Code - 64);
  return std::clamp<int32_t>(entry, 0, 191);
}

GlyphMetrics_s StandardGlyphMetrics(const TextGlyph_s &Glyph) {
  GlyphMetrics_s m;
  const GrFontAdjust_s &adjust = GraphicsSettings.FontAdjust;
  m.SizeFactor = IsBoldFont(Glyph.Font) ? 1.0 + 0.023 * adjust.BoldFactor : 1.0;
  m.ScriptFactor = Glyph.Script == Script_Normal ? 1.0 : adjust.SubSupFraction;
  m.Slot = StrokeSlotOfFont(Glyph.Font);
  m.Entry = StrokeEntryOfCode(Glyph.Font, Glyph.Code);
  return m;
}

double StrokeAdvanceWidth(const GlyphMetrics_s &Metrics) {
  // A slot or entry outside the tables counts as zero width instead of reading past the arrays.
  if (Metrics.Slot < 0 || Metrics.Slot >= NumStrokeFonts || Metrics.Entry < 0 ||
      Metrics.Entry >= 192)
    return 0.0;
  return StrokeFonts[Metrics.Slot].Entry[Metrics.Entry].AdvanceWidth;
}

void ResetGraphicsServices() {
  GraphicsSettings = GraphicsSettings_s();
  for (auto &font : StrokeFonts)
    font = StrokeFont_s();
  StrokeFontHeight = 23;
  Device = StandInDevice();
  FrameServices = GraphicsFrameServices_s();
  InterfaceServices = GraphicsInterfaceServices_s();
}

// Every member of GraphicsFrameServices_s, for the census of the start.
ZYN_SERVICE_TABLE(
    GraphicsFrameServices_s, GetGraphicsFrameServices(),
    [] {
      GraphicsFrameServices_s s;
      FillFrameServices(s);
      return s;
    }(),
    FrameScaleY, DeviceSize, SetDeviceSize, PaperSize, GetTextHeight, ExpandTextToGlyphs,
    GetGlyphMetrics, GetTextLineWidths, ComputeTextBoxGeometry, FontAdjust)

// Every member of GraphicsInterfaceServices_s, for the census of the start.
ZYN_SERVICE_TABLE(
    GraphicsInterfaceServices_s, GetGraphicsInterfaceServices(),
    [] {
      GraphicsInterfaceServices_s s;
      FillInterfaceServices(s);
      return s;
    }(),
    InterfaceSuspended, InterfaceUp, Interrupted)
