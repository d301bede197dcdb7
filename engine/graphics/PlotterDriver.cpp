// The HP-GL, HP-GL/2 and LaserGraphics print drivers (see PlotterDriver.h).
// HP-GL writes rounded integers, HP-GL/2 and LaserGraphics "%.*f" with the
// job's precision; HP-GL and HP-GL/2 add the device offsets of the paper to
// every absolute point.
#include "engine/graphics/PlotterDriver.h"

#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GrayLevel.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <cmath>

namespace {

// Sizes the HP-GL/2 palette: BeginJob defines pens 0 to BasicColorBase + 18, so a colour index in
// that range is also its pen number.
constexpr int32_t NumDefinedPens = 19; // basic colours BasicColorBase + 0 .. 18

// HP-GL rounding: away from zero by 0.499, then truncated.
// Coordinates arrive within the device's limit; the clamp keeps any other
// value (a radius, a shading) from overflowing the integer.
int HPGLRound(double V) {
  // NaN would pass through std::clamp unchanged, and converting it to an integer is undefined, so
  // it becomes 0 first.
  if (std::isnan(V))
    return 0;
  // With 0.499 instead of 0.5 an exact half goes towards zero: 2.5 becomes 2.999 and gives 2,
  // while 2.6 gives 3 and -2.6 gives -3.
  const double r = V >= 0 ? V + 0.499 : V - 0.499;
  return static_cast<int>(std::clamp(r, -2147483647.0, 2147483647.0));
}

struct Offsets {
  double X, Y;
};

// The plotter's device offsets for the paper and orientation:
//   driver   paper    portrait      landscape
//   HP-GL    LETTER   (-581, -382)  (-382, -122)
//   HP-GL    DOUBLE   (-306, 102)   (-581, -382)
//   HP-GL/2  LETTER   (-250, -525)  (-525, -250)
//   HP-GL/2  DOUBLE   (-400, 190)   (-250, -525)
//   any other paper   (0, 0)
Offsets DeviceOffsets(int32_t Driver, int32_t Paper, Boolean_t Portrait) {
  if (Driver == PrintDriver_HPGL) {
    if (Paper == Paper_Letter)
      return Portrait ? Offsets{-581, -382} : Offsets{-382, -122};
    if (Paper == Paper_Double)
      return Portrait ? Offsets{-306, 102} : Offsets{-581, -382};
  } else if (Driver == PrintDriver_HPGL2) {
    if (Paper == Paper_Letter)
      return Portrait ? Offsets{-250, -525} : Offsets{-525, -250};
    if (Paper == Paper_Double)
      return Portrait ? Offsets{-400, 190} : Offsets{-250, -525};
  }
  // LaserGraphics also ends here; its commands are written without Dx and Dy in any case.
  return {0, 0};
}

// The HP-GL line type of a pattern (DOTTED also shortens the length).
int32_t PlotterLineType(int32_t Pattern, double *Length) {
  // WriteLinePattern handles the solid pattern itself before it calls this, so only broken lines
  // arrive.
  switch (Pattern) {
  case LinePattern_Dashed:
    return 2;
  case LinePattern_DashDot:
    return 4;
  case LinePattern_Dotted:
    *Length *= 0.125;
    return 1;
  case LinePattern_LongDash:
    return 3;
  case LinePattern_DashDotDot:
    return 6;
  default:
    // Any other pattern number goes out unchanged as the LT number, with its length untouched.
    return Pattern;
  }
}

double Radians(double Degrees) {
  return Degrees * M_PI / 180.0;
}

} // namespace

// For LaserGraphics the fixed 2880 wins over whatever Job.UnitsPerInch holds.
double PlotterUnitsPerInch(const PlotterJob_s &Job) {
  return Job.Driver == PrintDriver_LaserGraphics ? LaserGraphicsUnitsPerInch : Job.UnitsPerInch;
}

// The job is kept as a copy, so changes the caller makes to its own job afterwards do not reach
// the driver.
PlotterDriver::PlotterDriver(FILE *F, const PlotterJob_s &J) : FileDriver(F), Job(J) {}

// Runs at the end of BeginJob; until then both offsets are 0. MoveTo, LineTo and the shapes add
// them only while writing, never to PointX and PointY.
void PlotterDriver::SetDeviceOffsets() {
  const Offsets o = DeviceOffsets(Job.Driver, Job.PaperSize, Job.Portrait);
  Dx = o.X;
  Dy = o.Y;
}

int32_t PlotterDriver::ShadingPercent(ColorIndex_t Color, Boolean_t UseLineMap) const {
  // Grey 1 gives 0 percent, grey 0 gives 100 and grey 0.25 gives 75. Callers that hold a flood-map
  // flag pass its negation as UseLineMap.
  return HPGLRound(100.0 - 100.0 * PrintDrvGrayLevel(Job.FloodMap, Job.LineMap, Color, UseLineMap));
}

void PlotterDriver::WriteLGOperands(ColorIndex_t Color) {
  int16_t r, g, b;
  // Scales 0..255 to whole percentages by integer division, so 255 gives 100 and 128 gives 50. The
  // trailing space separates the operands from whatever the caller writes next.
  GetLookUpTableRGB(Color, &r, &g, &b);
  Write("%d,%d,%d ", r * 100 / 255, g * 100 / 255, b * 100 / 255);
}

// ---- Job start and end ------------------------------------------------------------

Boolean_t PlotterDriver::BeginJob() {
  // 255 stands for "no pen chosen yet", so the first SelectPen of the job writes its command
  // unless the map itself holds 255.
  LastPen = 255;
  if (!BeginFile(Job.SetupString))
    return false;
  if (IsHPGL()) {
    Write("IN;");
    // The paper size command goes out only with LargePaperOk, the same flag that lets EndJob write
    // the page feed.
    if (Job.LargePaperOk)
      Write(Job.PaperSize == Paper_Letter || Job.PaperSize == Paper_A4 ||
                    Job.PaperSize == Paper_Custom1
                ? "PS10"
                : "PS0");
    // The two dialects rotate for opposite orientations: HP-GL writes RO90 for portrait, HP-GL/2
    // for landscape.
    Write(Job.Portrait ? "RO90" : "RO0");
    Write("IPIW;");
  } else if (IsHPGL2()) {
    Write("IN;SC0,1,0,1,2;TR0");
    if (!Job.Portrait)
      Write("RO90");
    // IP and IW without operands restore the default scaling points and window. They follow RO so
    // that these defaults belong to the rotated page.
    Write("IPIW;");
    Write("LT2,1,1;LT\n");
    if (UsesColorPalette()) {
      // Each palette pen gets the colour of the same index, which is why SetColor, Rectangle and
      // WriteHPGL2PolygonFill can put a colour index straight into SP.
      Write("NP%d\n", BasicColorBase + NumDefinedPens);
      for (int32_t i = 0; i < BasicColorBase + NumDefinedPens; i++) {
        int16_t r, g, b;
        GetLookUpTableRGB(i, &r, &g, &b);
        Write("PC%d,%d,%d,%d\n", i, r, g, b);
      }
    } else {
      // Without the colour palette pen 1 serves the whole job, and shades come from SV for lines
      // and FT10 for fills.
      Write("PUSP1");
    }
  } else {
    Write("!ELL !RESET C: ");
    // A transparent job writes a fixed 0 0 0 here and ignores BackgroundColor.
    if (Job.Transparent)
      Write("0 0 0");
    else
      WriteLGOperands(static_cast<ColorIndex_t>(BasicColorBase + Job.BackgroundColor));
    // Defines the short names T, L, P and W that the drawing methods write, so this must come
    // before any drawing. W takes its window and its viewport from the same macro X, which
    // SetClipRect defines just before each use.
    Write("\n!DEF M:\"T\" \"!TXT T:\"\n");
    Write("!DEF M:\"L\" \"!LIN V:\"\n");
    Write("!DEF M:\"P\" \"!POL V:\"\n");
    Write("!DEF M:\"W\" \"!WIN X: X !VIE V: X\"\n");
  }
  SetDeviceOffsets();
  return !Failed;
}

Boolean_t PlotterDriver::EndJob() {
  if (!WriteEndCommand(IsLG() ? "!PRI !DLL\n" : "SP0;"))
    return false;
  // LaserGraphics has its print command in the end command above, so the page feed is for the
  // plotters alone.
  if (!IsLG() && Job.LargePaperOk)
    Write("PG;");
  WriteMopup(Job.MopupString);
  return !Failed;
}

void PlotterDriver::SetPenSpeed(int32_t Speed) {
  // No terminator is needed: in HP-GL the letters of the next command end this one. Many writes
  // below rely on that.
  if (IsHPGL())
    Write("VS%d", Speed);
}

// ---- Moves and lines ----------------------------------------------------------------

void PlotterDriver::MoveTo(double X, double Y) {
  // LaserGraphics writes nothing for a move; the point is only remembered, and LineTo later writes
  // both ends of the line.
  const int q = Job.Precision;
  if (IsHPGL())
    Write("PUPA%d %d", HPGLRound(X + Dx), HPGLRound(Y + Dy));
  else if (IsHPGL2())
    Write("PUPA%.*f %.*f\n", q, X + Dx, q, Y + Dy);
  // The point is kept without the device offsets; stored with them, they would be added again by a
  // later absolute command.
  PointX = X;
  PointY = Y;
}

void PlotterDriver::MoveRel(double A, double B) {
  // A relative step is the difference of two points, so the device offsets cancel out and are not
  // added.
  const int q = Job.Precision;
  if (IsHPGL())
    Write("PUPR%d %d", HPGLRound(A), HPGLRound(B));
  else if (IsHPGL2())
    Write("PUPR%.*f %.*f", q, A, q, B);
  PointX += A;
  PointY += B;
}

void PlotterDriver::LineTo(double X, double Y) {
  const int q = Job.Precision;
  if (IsHPGL())
    Write("PDPA%d %d", HPGLRound(X + Dx), HPGLRound(Y + Dy));
  else if (IsHPGL2())
    Write("PDPA%.*f %.*f\n", q, X + Dx, q, Y + Dy);
  else
    Write("L %.*f %.*f %.*f %.*f\n", q, PointX, q, PointY, q, X, q, Y);
  PointX = X;
  PointY = Y;
}

void PlotterDriver::LineRel(double A, double B) {
  const int q = Job.Precision;
  if (IsHPGL()) {
    Write("PDPR%d %d", HPGLRound(A), HPGLRound(B));
  } else if (IsHPGL2()) {
    Write("PDPR%.*f %.*f", q, A, q, B);
  } else {
    // LaserGraphics has only absolute lines here. LineTo already advances the point, so falling
    // through to the additions below would count the step twice.
    LineTo(PointX + A, PointY + B);
    return;
  }
  PointX += A;
  PointY += B;
}

// ---- Line style and colour ------------------------------------------------------------

void PlotterDriver::SetLineStyle(double Thickness, int32_t Pattern, double Length, int32_t EndStyle,
                                 int32_t JoinStyle) {
  // The print transform's y scale may be negative, while widths and pattern lengths have to stay
  // positive.
  const double scale = std::fabs(PrintScaleY);
  const double u = PlotterUnitsPerInch(Job);
  const double t = Thickness * scale;
  static const char *const caps[] = {"LA1,1", "LA1,4", "LA1,2"};
  static const char *const joins[] = {"LA2,1", "LA2,4", "LA2,5"};
  // The change tests stand first in these conditions, so they run for all three drivers although
  // only HP-GL/2 writes the result. PW takes millimetres: 10.16 units at 1016 per inch are 0.01
  // inch, or 0.254 mm.
  if (ThicknessChanged(t) && IsHPGL2())
    Write("PW%7.2f", t / u * 25.4);
  // The range test guards the table index; a style outside 0 to 2 writes nothing.
  if (CapChanged(EndStyle) && IsHPGL2() && EndStyle >= 0 && EndStyle <= 2)
    Write("%s", caps[EndStyle]);
  if (JoinChanged(JoinStyle) && IsHPGL2() && JoinStyle >= 0 && JoinStyle <= 2)
    Write("%s", joins[JoinStyle]);
  // Has to come before WriteLinePattern, which works from PatternLength.
  KeepPatternLength(Length * scale);
  if (Pattern == PatternCache)
    return;
  PatternCache = Pattern;
  WriteLinePattern(Pattern);
}

void PlotterDriver::WriteLinePattern(int32_t Pattern) {
  if (IsLG())
    return;
  // LT without operands returns to a solid line.
  if (Pattern == LinePattern_Solid) {
    Write("LT;");
    return;
  }
  // A local copy, so that the shortening for dotted lines does not change the stored length.
  double L = PatternLength;
  const int32_t k = PlotterLineType(Pattern, &L);
  if (IsHPGL2()) {
    // The factor 50.8 gives twice the length in millimetres: 40 units at 1016 per inch are 1 mm
    // and are written as 2.0.
    Write("LT%d %.1f", k, L * 50.8 / PlotterUnitsPerInch(Job));
    return;
  }
  const Boolean_t large =
      Job.PaperSize == Paper_Double || Job.PaperSize == Paper_A4 || Job.PaperSize == Paper_Custom2;
  // HP-GL takes the length as a percentage of the distance between its scaling points, not in
  // millimetres. A length of 40 is written as 0.400 on the papers listed above and as 0.500 on the
  // others.
  Write("LT%d %7.3f", k, L * (large ? 0.01 : 0.0125));
}

// A pen-map index outside the map (a colour-map shade) draws with the
// multicolour line pen rather than reading past the table.
void PlotterDriver::SelectPen(int32_t PenMapIndex) {
  // Callers pass a colour minus BasicColorBase, which is negative for colours below the basic
  // ones.
  if (PenMapIndex < 0 || PenMapIndex >= NumPlotterPenMapEntries)
    PenMapIndex = MultiColorLinePen;
  const int32_t pen = Job.PenMap[PenMapIndex];
  // Repeating the current pen writes nothing, which spares a needless pen change.
  if (pen == LastPen)
    return;
  Write("PUSP%d;", pen);
  LastPen = pen;
}

void PlotterDriver::SetColor(ColorIndex_t Color, int32_t PenMapIndex, int32_t UseFloodMap,
                             Boolean_t) {
  // NoColor_C leaves the current pen or shade as it is.
  if (Color == NoColor_C)
    return;
  if (IsHPGL()) {
    SelectPen(PenMapIndex);
  } else if (IsHPGL2()) {
    if (UsesColorPalette())
      Write("PUSP%d;", Color);
    else
      Write("SV1,%d;", ShadingPercent(Color, !UseFloodMap));
  } else {
    // LaserGraphics attaches the colour to !LIN, the command behind the L macro, so it applies to
    // the lines that follow.
    Write("!DEF M: \"!LIN\" \"C: ");
    WriteLGOperands(Color);
    Write("\"\n");
  }
}

void PlotterDriver::SetStrokeTextColor(int32_t PenMapIndex, ColorIndex_t Color) {
  // HP-GL and monochrome HP-GL/2 text bypass SetColor and with it the NoColor_C test. The
  // monochrome shade comes from the line map.
  if (IsHPGL())
    SelectPen(PenMapIndex);
  else if (IsHPGL2() && Job.Palette == Palette_Monochrome)
    Write("SV1,%d;", ShadingPercent(Color, true));
  else
    SetColor(Color, PenMapIndex, false, false);
}

void PlotterDriver::SetClipRect(double X1, double Y1, double X2, double Y2) {
  if (!ClipRectChanged(X1, Y1, X2, Y2))
    return;
  // The operand order differs: the plotters take both coordinates of one corner and then of the
  // other, LaserGraphics takes both x values and then both y values. LaserGraphics redefines macro
  // X and calls W at once to apply it.
  const int q = Job.Precision;
  if (IsHPGL())
    Write("IW%d %d %d %d", HPGLRound(X1 + Dx), HPGLRound(Y1 + Dy), HPGLRound(X2 + Dx),
          HPGLRound(Y2 + Dy));
  else if (IsHPGL2())
    Write("IW%.*f %.*f %.*f %.*f", q, X1 + Dx, q, Y1 + Dy, q, X2 + Dx, q, Y2 + Dy);
  else
    Write("!DEF M:\"X\" \"%.*f %.*f %.*f %.*f\" W\n", q, X1, q, X2, q, Y1, q, Y2);
}

// ---- Shapes ------------------------------------------------------------------------------

void PlotterDriver::WriteLGSuffix(Boolean_t Fill, ColorIndex_t FillColor, Boolean_t Outline,
                                  ColorIndex_t OutlineColor) {
  // With both parts the fill takes C: and the outline EC:; an outline alone takes C: itself. The
  // newline ends the shape's command even when neither is given.
  if (Fill) {
    Write(" C:");
    WriteLGOperands(FillColor);
  }
  if (Outline) {
    Write(Fill ? " EC:" : " C:");
    WriteLGOperands(OutlineColor);
  }
  Write("\n");
}

void PlotterDriver::Rectangle(double X1, double Y1, double X2, double Y2, Boolean_t Outline,
                              ColorIndex_t OutlineColor, Boolean_t Fill, ColorIndex_t FillColor,
                              Boolean_t FillUsesLineMap, Boolean_t OutlineUsesFloodMap) {
  const int q = Job.Precision;
  if (IsLG()) {
    Write(Fill ? "P " : "L ");
    Write("%.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f", q, X1, q, Y1, q, X1, q, Y2, q, X2, q, Y2, q,
          X2, q, Y1);
    WriteLGSuffix(Fill, FillColor, Outline, OutlineColor);
    return;
  }
  // This corner is the start for both RA and ER below. RA leaves the pen where it began, so the
  // outline needs no second move.
  MoveTo(X1, Y1);
  if (Fill && IsHPGL2()) {
    if (UsesColorPalette())
      Write("SP%d", FillColor);
    else
      Write("FT10,%d", ShadingPercent(FillColor, FillUsesLineMap));
    // RA names the opposite corner as an absolute point and therefore needs the offsets; ER below
    // takes the width and height and must not have them.
    Write("RA%.*f %.*f", q, X2 + Dx, q, Y2 + Dy);
  } else if (Fill && FillUsesLineMap) {
    // HP-GL fills only what is drawn in a line colour, with the outline pen.
    SetColor(OutlineColor, OutlineColor - BasicColorBase, false, false);
    Write("RA%d,%d", HPGLRound(X2 + Dx), HPGLRound(Y2 + Dy));
  }
  if (!Outline)
    return;
  // Chosen after the fill, since the fill may have selected another pen.
  SetColor(OutlineColor, OutlineColor - BasicColorBase, OutlineUsesFloodMap, false);
  if (IsHPGL2())
    Write("ER%.*f %.*f", q, X2 - X1, q, Y2 - Y1);
  else
    Write("ER%d,%d", HPGLRound(X2 - X1), HPGLRound(Y2 - Y1));
}

void PlotterDriver::WriteHPGL2PolygonFill(Boolean_t Fill, ColorIndex_t FillColor, Boolean_t Outline,
                                          ColorIndex_t OutlineColor, Boolean_t FillUsesLineMap) {
  // PM2 closes the polygon and leaves polygon mode; FP and EP work on the stored polygon, so they
  // can only follow it. The edge comes after the fill so that it stays visible.
  Write("PM2");
  if (Fill) {
    if (UsesColorPalette())
      Write("SP%dFP", FillColor);
    else
      Write("FT10,%dFP", ShadingPercent(FillColor, FillUsesLineMap));
  }
  if (Outline) {
    if (UsesColorPalette())
      Write("SP%d", OutlineColor);
    Write("EP");
  }
}

void PlotterDriver::Polygon(Boolean_t Fill, ColorIndex_t FillColor, Boolean_t Outline,
                            ColorIndex_t OutlineColor, Boolean_t FillUsesLineMap,
                            Boolean_t OutlineUsesFloodMap) {
  const int32_t n = GrPrintPolygonPointCount();
  if (n < 2 || (!Fill && !Outline))
    return;
  // The precision depends on the number of points as well as on the job; it applies to
  // LaserGraphics and HP-GL/2, as HP-GL writes integers.
  const int q = PolygonPrecision(n, Job.Precision);
  double x, y, px, py;
  if (IsLG()) {
    Write(Fill ? "P " : "L ");
    for (int32_t i = 0; i < n; i++) {
      GrGetPrintPolygonPoint(i, &x, &y);
      Write("%.*f %.*f ", q, x, q, y);
    }
    WriteLGSuffix(Fill, FillColor, Outline, OutlineColor);
    return;
  }
  if (IsHPGL()) {
    // Outlines only: the plotter's pens cannot fill.
    if (!Outline)
      return;
    SelectPen(OutlineColor < BasicColorBase ? MultiColorLinePen : OutlineColor - BasicColorBase);
    GrGetPrintPolygonPoint(0, &px, &py);
    MoveTo(px, py);
    // The steps become operands of one PDPR, each measured from the previous point: (10,10),
    // (30,10), (30,25) gives "PDPR20 0 0 15" after the move.
    for (int32_t i = 1; i < n; i++, px = x, py = y) {
      GrGetPrintPolygonPoint(i, &x, &y);
      Write(i == 1 ? "PDPR%d %d" : " %d %d", HPGLRound(x - px), HPGLRound(y - py));
    }
    return;
  }
  // An unfilled polygon needs its colour before it is drawn; a filled one gets its colours in
  // WriteHPGL2PolygonFill.
  if (!Fill)
    SetColor(OutlineColor, OutlineColor - BasicColorBase, OutlineUsesFloodMap, false);
  GrGetPrintPolygonPoint(0, &px, &py);
  // The pen must be in place before PM, because the position at that moment becomes the polygon's
  // first point.
  Write("PUPA%.*f %.*f\n", q, px + Dx, q, py + Dy);
  PointX = px;
  PointY = py;
  if (Fill)
    Write("PM");
  // A filled polygon leaves out its last point because PM2 draws the closing side; this counts on
  // the list ending where it began. With 5 points, steps go to points 1 to 3 when filled and 1 to
  // 4 otherwise.
  const int32_t last = Fill ? n - 2 : n - 1;
  for (int32_t i = 1; i <= last; i++, px = x, py = y) {
    GrGetPrintPolygonPoint(i, &x, &y);
    Write(i == 1 ? "PDPR%.*f %.*f" : " %.*f %.*f", q, x - px, q, y - py);
  }
  if (Fill)
    WriteHPGL2PolygonFill(Fill, FillColor, Outline, OutlineColor, FillUsesLineMap);
}

void PlotterDriver::Ellipse(double Cx, double Cy, double Rx, double Ry, int16_t StartAngle,
                            int32_t PointCount, Boolean_t Outline, ColorIndex_t OutlineColor,
                            Boolean_t Fill, ColorIndex_t FillColor, Boolean_t FillUsesLineMap,
                            Boolean_t OutlineUsesFloodMap) {
  if (PointCount <= 0 || (!Fill && !Outline))
    return;
  const int32_t s = StartAngle;
  // The step in whole degrees, at least 1 so that the loop below advances: 36 points give 10, 500
  // points would give 0 and are raised to 1.
  const int32_t t = std::max<int32_t>(1, 360 / PointCount);
  auto at = [&](int32_t A, double *X, double *Y) {
    *X = Rx * std::cos(Radians(A));
    *Y = Ry * std::sin(Radians(A));
  };
  double x0, y0;
  at(s, &x0, &y0);
  // HP-GL draws circles with its own wedge and arc commands; unequal radii go through the point
  // loop below.
  if (IsHPGL() && Rx == Ry) {
    if (Fill) {
      SetColor(FillColor, FillColor - BasicColorBase, !FillUsesLineMap, false);
      MoveTo(Cx, Cy);
      Write("FT2WG%d %d 360 %d;", HPGLRound(Rx), s, t);
      return;
    }
    SetColor(OutlineColor, OutlineColor - BasicColorBase, OutlineUsesFloodMap, false);
    MoveTo(Cx + x0, Cy + y0);
    // AR wants the centre relative to the pen, which stands on the rim at (x0, y0) from the
    // centre, hence the negated values. The angle step t is passed on as the chord angle.
    Write("PDAR%d %d 360 %d;PU;", HPGLRound(-x0), HPGLRound(-y0), t);
    return;
  }
  if (IsHPGL()) {
    // HP-GL only draws the curve here, so a fill without an outline is drawn as a line in the fill
    // colour.
    if (Outline)
      SetColor(OutlineColor, OutlineColor - BasicColorBase, OutlineUsesFloodMap, false);
    else
      SetColor(FillColor, FillColor - BasicColorBase, !FillUsesLineMap, false);
  }
  if (IsHPGL2() && !Fill)
    SetColor(OutlineColor, OutlineColor - BasicColorBase, OutlineUsesFloodMap, false);
  // Goes to the centre and then out to the first rim point. For LaserGraphics neither call writes
  // anything, but both set the point that is written next.
  MoveTo(Cx, Cy);
  MoveRel(x0, y0);
  const int q = Job.Precision;
  if (IsLG())
    Write(Fill ? "P %.*f %.*f" : "L %.*f %.*f", q, PointX, q, PointY);
  if (IsHPGL2())
    Write("PM");
  // HP-GL/2 closes the polygon itself; the others step back to the start.
  const int32_t end = IsHPGL2() ? s + 360 - 1 : s + 360;
  double px = x0, py = y0;
  // With a start of 0 and a step of 10, HP-GL and LaserGraphics run to 360, while HP-GL/2 stops at
  // 350 because its limit is 359.
  for (int32_t a = s + t; a <= end; a += t) {
    double x, y;
    at(a, &x, &y);
    if (IsLG()) {
      // MoveRel serves only to advance the point, which is then written as an absolute coordinate.
      MoveRel(x - px, y - py);
      Write(" %.*f %.*f", q, PointX, q, PointY);
    } else {
      LineRel(x - px, y - py);
    }
    px = x;
    py = y;
  }
  if (IsLG())
    WriteLGSuffix(Fill, FillColor, Outline, OutlineColor);
  else if (IsHPGL2())
    WriteHPGL2PolygonFill(Fill, FillColor, Outline, OutlineColor, FillUsesLineMap);
}

void PlotterDriver::DotGrid(double X1, double Y1, double X2, double Y2, int32_t Columns,
                            int32_t Rows, double DotSize, ColorIndex_t Color) {
  // Each dot is a filled rectangle without an outline. Color is passed as outline colour too, and
  // FillUsesLineMap is true, because HP-GL fills only in that case and takes the outline's pen.
  ForEachGridDot(X1, Y1, X2, Y2, Columns, Rows, DotSize,
                 [&](double Left, double Bottom, double Right, double Top) {
                   Rectangle(Left, Bottom, Right, Top, false, Color, true, Color, true, false);
                 });
}

// ---- Text (LaserGraphics; the plotters draw stroke fonts) ----------------------------------

void PlotterDriver::SetFont(Boolean_t, int32_t, ColorIndex_t Color, int32_t Font, double Height) {
  if (!IsLG())
    return;
  // The height is enlarged by a tenth and truncated to a whole number, so 20 gives 22.
  Write("!DEF M: \"!TXT\" \"P:4 F:%d HT:%d C:", 2 * Font, static_cast<int>(1.1 * Height));
  WriteLGOperands(Color);
  Write("\"\n");
}

double PlotterDriver::CoordinateLimit() const {
  return IsLG() ? FileDeviceCoordinateLimit : PlotterCoordinateLimit;
}

void PlotterDriver::DrawChar(int32_t Character, double Angle) {
  // The character is placed at the current point, so a move has to come first.
  if (!IsLG())
    return;
  // The place is written as 16-bit integers: a character beyond them lies
  // off any page and is not written (wrapped, it would land on the page).
  if (!(std::fabs(PointX + 0.499) <= 32767.0 && std::fabs(PointY + 0.499) <= 32767.0))
    return;
  // Converts radians to tenths of a degree, truncated: 1 radian gives 572. The test above is a
  // negated comparison, so a NaN position is turned away as well and never reaches the integer
  // conversions below.
  const int tenths = static_cast<int>(Angle * 572.9577951308232);
  Write("T \"%c\" O:%d,%d D:%d R:%d\n", static_cast<char>(Character & 0xFF),
        static_cast<int16_t>(PointX + 0.499), static_cast<int16_t>(PointY + 0.499), tenths, tenths);
}
