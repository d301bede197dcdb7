// Text drawing: the glyph walk of GrDrawText with its lines, anchors,
// super- and subscripts, box, and the stroke or device font per glyph.
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct TextRun {
  double H = 0.0;     // text height, device units
  double Scale = 0.0; // stroke scale, device units per font unit
  GrFontAdjust_s Adjust;
  double Cos = 1.0, Sin = 0.0;
  double UpCos = 0.0, UpSin = 1.0;
  double TMax = 0.0;
  Boolean_t Plotter = false;
  Boolean_t StrokesOnScreen = false;
  // The visible window that reference points must lie strictly inside.
  double Left = 0.0, Right = 0.0, Top = 0.0, Bottom = 0.0;
};

// Moves (X, Y) Distance along the text direction (Up false) or the up
// direction (Up true), in device units.
void Along(const TextRun &R, Boolean_t Up, double Distance, double *X, double *Y) {
  double c = Up ? R.UpCos : R.Cos, s = Up ? R.UpSin : R.Sin;
  *X += Distance * c / AspectRatio;
  *Y -= Distance * s;
}

void SetVisibleWindow(TextRun &R) {
  const auto &frame = GetGraphicsFrameServices();
  double w, h;
  if (PrintFlag) {
    frame.PaperSize(&w, &h);
    double x1 = w * PrintScaleX + PrintOffsetX, x2 = PrintOffsetX;
    double y1 = h * PrintScaleY + PrintOffsetY, y2 = PrintOffsetY;
    w = std::max(x1, x2);
    h = std::max(y1, y2);
  } else {
    frame.DeviceSize(&w, &h);
  }
  double padX = 2.0 * R.H / AspectRatio, padY = 2.0 * R.H;
  R.Left = -padX;
  R.Right = w + padX;
  R.Top = -padY;
  R.Bottom = h + padY;
  if (!PrintFlag) {
    R.Left = std::max(R.Left, -10.0 * w);
    R.Right = std::min(R.Right, 10.0 * w);
    R.Top = std::max(R.Top, -10.0 * h);
    R.Bottom = std::min(R.Bottom, 10.0 * h);
  }
}

Boolean_t Visible(const TextRun &R, double X, double Y) {
  return X > R.Left && X < R.Right && Y > R.Top && Y < R.Bottom;
}

Boolean_t HeightDrawable(double H) {
  double perCm = PixelsPerCmY;
  if (!PrintFlag && H < 0.01 * perCm)
    return false;
  return H <= 1000.0 * perCm;
}

// The box around the text, its corners measured for the stroke widths
// that every glyph is placed by.
void DrawTextBox(const TextRun &R, const TextGlyphList &Glyphs, const TextBoxStyle_s &Box,
                 Boolean_t AbsoluteColor, double Angle, int32_t Anchor, double Spacing, double X,
                 double Y) {
  double corners[4][2];
  GetGraphicsFrameServices().ComputeTextBoxGeometry(Glyphs, R.H, Angle, Anchor, Spacing, X, Y,
                                                    nullptr, nullptr, corners, Box.Margin);
  double scaleY = std::fabs(GetGraphicsFrameServices().FrameScaleY());
  GrSetLineStyle(scaleY * Box.LineThickness, LinePattern_Solid, 0.0, 2, 0);
  GrBeginPolygon();
  for (int i = 0; i < 5; ++i)
    GrAddPolygonPoint(corners[i % 4][0], corners[i % 4][1]);
  int32_t offset = AbsoluteColor ? 0 : BasicColorBase;
  GrEndPolygon(Box.BoxType == TextBox_Filled, static_cast<ColorIndex_t>(Box.FillColor + offset),
               Box.LineColor != NoColor_C, static_cast<ColorIndex_t>(Box.LineColor + offset),
               false);
}

void SetTextColour(const TextRun &R, ColorIndex_t Color, int32_t PenMapIndex) {
  if (Color == KeepColor_C)
    return;
  if (!PrintFlag && R.StrokesOnScreen)
    GrSetColor(Color, PenMapIndex, false);
  else if (R.Plotter)
    GrSetStrokeTextStyle(PenMapIndex, Color);
}

// The stroke thickness in pixels for a glyph.
double StrokeThickness(const TextRun &R, const GlyphMetrics_s &M) {
  double t0 = M.SizeFactor == 1.0 ? 0.05 * R.H : R.Adjust.BoldFactor * R.H / 23.0;
  t0 = std::trunc(t0 + 0.499);
  double t = std::trunc((t0 - 1.0) * M.ScriptFactor) + 1e-8;
  return std::clamp(t, 0.0, R.TMax);
}

// A thick stroke glyph: the character drawn along the edges of a t-by-t
// square around the point.
void DrawThickStrokeChar(const TextRun &R, const GlyphMetrics_s &M, double X, double Y, double T) {
  double s = R.Scale * M.SizeFactor * M.ScriptFactor;
  auto draw = [&](double x, double y) {
    GrDrawStrokeChar(M.Slot, M.Entry, s, x, y, R.Cos, R.Sin, R.Plotter);
  };
  int32_t t = static_cast<int32_t>(T);
  for (int32_t dy = 0; dy <= t; ++dy)
    draw(X, Y + dy);
  for (int32_t dy = 1; dy <= t - 1; ++dy)
    draw(X + t, Y + dy);
  for (int32_t dx = 1; dx <= t; ++dx) {
    draw(X + dx, Y);
    draw(X + dx, Y + t);
  }
}

struct DeviceFontState {
  int32_t Font = -1;
  double ScriptFactor = -1.0;
};

// The stroke path: the screen with stroke fonts on the screen, plotters,
// and the user-defined font everywhere; every other glyph is a device
// font's character.
Boolean_t TakesStrokePath(const TextRun &R, const TextGlyph_s &G) {
  return (!PrintFlag && R.StrokesOnScreen) || R.Plotter || G.Font == Font_UserDefined;
}

// The character code a device font draws for a glyph.
int32_t DeviceCode(const TextGlyph_s &G) {
  return G.Code + (G.Font == Font_Math ? 128 : 0);
}

// How far the point moves past a glyph, in device units: the stroke font's
// advance, for device-font characters as well, so that a text fills the box
// that measuring, picking and the handles take from the stroke widths.
double GlyphAdvance(const TextRun &R, const GlyphMetrics_s &M) {
  return (StrokeAdvanceWidth(M) + R.Adjust.InterCharSpacing) * M.SizeFactor * M.ScriptFactor *
         R.Scale;
}

void DrawGlyph(const TextRun &R, const TextGlyph_s &G, const GlyphMetrics_s &M, double X, double Y,
               ColorIndex_t Color, int32_t PenMapIndex, double Angle, DeviceFontState &Device) {
  if (!TakesStrokePath(R, G)) {
    if (G.Font != Device.Font || M.ScriptFactor != Device.ScriptFactor) {
      GrSetDeviceFont(Color != KeepColor_C, PenMapIndex, Color, G.Font, R.H * M.ScriptFactor);
      Device = {G.Font, M.ScriptFactor};
    }
    if (G.Code != ' ')
      GrDrawDeviceChar(DeviceCode(G), Angle, X, Y, GlyphAdvance(R, M));
    return;
  }
  if (G.Font == Font_UserDefined && !(!PrintFlag && R.StrokesOnScreen) && !R.Plotter)
    GrSetStrokeTextStyle(PenMapIndex, Color);
  if (G.Code != ' ')
    DrawThickStrokeChar(R, M, X, Y, StrokeThickness(R, M));
}

// The point where the line starting at (StartX, StartY) begins for the anchor.
void LineStart(const TextRun &R, int32_t Anchor, double Widest, double Width, double StartX,
               double StartY, double *X, double *Y) {
  *X = StartX;
  *Y = StartY;
  int32_t column = Anchor % 3;
  if (column == 0)
    return;
  double d = column == 1 ? (Widest - Width) / 2.0 : Widest - Width;
  Along(R, false, d, X, Y);
}

} // namespace

void GrDrawText(const char *Text, const GrTextShape_s &Shape, double Angle, ColorIndex_t Color,
                const TextBoxStyle_s *Box, Boolean_t AbsoluteColor, int32_t Anchor,
                double LineSpacing, int32_t PenMapIndex, double *X, double *Y,
                Boolean_t LastLineOnly, Boolean_t SingleLineOnly) {
  if (!Text || !*Text || InterfaceIsSuspended())
    return;
  const auto &frame = GetGraphicsFrameServices();
  TextRun R;
  R.H = frame.GetTextHeight(Shape);
  if (!HeightDrawable(R.H) || Color == NoColor_C)
    return;
  TextGlyphList glyphs;
  if (!frame.ExpandTextToGlyphs(Text, Shape, &glyphs) || glyphs.empty())
    return;
  double scaleY = frame.FrameScaleY();
  R.Adjust = frame.FontAdjust();
  R.TMax = std::trunc(std::fabs(scaleY) / 8.0);
  R.Plotter = PrintFlag && (GraphicsSettings.PrintDriver == PrintDriver_HPGL ||
                            GraphicsSettings.PrintDriver == PrintDriver_HPGL2);
  R.StrokesOnScreen = GlobalStyle.Interface.UseStrokeFontsOnScreen;
  R.Cos = std::cos(Angle);
  R.Sin = std::sin(Angle);
  R.UpCos = std::cos(Angle + M_PI / 2.0);
  R.UpSin = std::sin(Angle + M_PI / 2.0);
  R.Scale = StrokeFontHeight > 0 ? R.H / StrokeFontHeight : 0.0;
  SetVisibleWindow(R);

  std::vector<double> widths = frame.GetTextLineWidths(glyphs, R.H);
  if (widths.empty())
    widths.push_back(0.0);
  const double widest = *std::max_element(widths.begin(), widths.end());
  size_t count = 0;
  while (count < glyphs.size() && glyphs[count].Code != 0)
    ++count;

  if (Box && Box->BoxType != TextBox_None && !LastLineOnly && !SingleLineOnly)
    DrawTextBox(R, glyphs, *Box, AbsoluteColor, Angle, Anchor, LineSpacing, *X, *Y);
  double strokeWidth = PrintFlag ? -(scaleY * R.Adjust.StrokeFontLineThickness) : 1.0;
  GrSetLineStyle(strokeWidth, LinePattern_Solid, 0.0, 2, 0);
  SetTextColour(R, Color, PenMapIndex);

  double startX, startY;
  frame.ComputeTextBoxGeometry(glyphs, R.H, Angle, Anchor, LineSpacing, *X, *Y, &startX, &startY,
                               nullptr, 0.0);
  size_t lines = widths.size();
  Along(R, true, R.H * LineSpacing * (lines - 1), &startX, &startY);

  size_t line = 0;
  double x, y;
  LineStart(R, Anchor, widest, widths[0], startX, startY, &x, &y);
  double baseX = x, baseY = y;
  int32_t previousScript = Script_Normal;
  DeviceFontState device;
  for (size_t i = 0; i < count; ++i) {
    const TextGlyph_s &g = glyphs[i];
    if (g.Code == 10) {
      for (; i < count && glyphs[i].Code == 10; ++i) {
        Along(R, true, -R.H * LineSpacing, &startX, &startY);
        ++line;
      }
      --i;
      double width = line < widths.size() ? widths[line] : 0.0;
      LineStart(R, Anchor, widest, width, startX, startY, &x, &y);
      previousScript = Script_Normal;
      continue;
    }
    // Script: a super- directly after a sub-script (or the reverse) keeps
    // the previous glyph's base point, so the two stack.
    Boolean_t stacks = (g.Script == Script_Super && previousScript == Script_Sub) ||
                       (g.Script == Script_Sub && previousScript == Script_Super);
    if (!stacks) {
      baseX = x;
      baseY = y;
    }
    double gx = baseX, gy = baseY;
    if (g.Script == Script_Super)
      Along(R, true, 0.5 * R.H, &gx, &gy);
    else if (g.Script == Script_Sub)
      Along(R, true, -0.3 * R.H, &gx, &gy);
    GlyphMetrics_s m = frame.GetGlyphMetrics(g);
    Boolean_t lastGlyph = i + 1 == count;
    Boolean_t lastLine = line + 1 >= lines;
    if (Visible(R, gx, gy) && (!LastLineOnly || lastGlyph) && (!SingleLineOnly || lastLine))
      DrawGlyph(R, g, m, gx, gy, Color, PenMapIndex, Angle, device);
    double a = GlyphAdvance(R, m);
    x = baseX;
    y = baseY;
    Along(R, false, a, &x, &y);
    previousScript = g.Script;
  }
  *X = x;
  *Y = y;
}
