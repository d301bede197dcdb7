// Routing of the Gr calls, the drawing state and the polygon buffer.
#include "engine/graphics/GraphicsLayer.h"

#include "engine/base/ErrorReport.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/DeviceClip.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/settings/StyleCore.h"
#include "platform/win/Win.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

Boolean_t PrintFlag = false;
double PrintScaleX = 1.0, PrintOffsetX = 0.0, PrintScaleY = 1.0, PrintOffsetY = 0.0;
double CurrentPointX = 0.0, CurrentPointY = 0.0;
GrAttributes_t GrAttributes;
Boolean_t XORFlag = false;
int32_t PolylineScratchSize = 0;

namespace {

PrintDriver *Printer = nullptr;

// The polygon under construction: the doubles as given, the device points
// for the screen and the Windows printer. Points beyond the capacity are
// dropped with one report per polygon.
struct PolygonBuffer {
  std::vector<double> X, Y;
  std::vector<gdi::POINT> Device;
  Boolean_t OverflowReported = false;
} Poly;

GrAttributes_t SavedAttributes;
Boolean_t SavedXOR = false;

double MapX(double X) {
  return X * PrintScaleX + PrintOffsetX;
}
double MapY(double Y) {
  return Y * PrintScaleY + PrintOffsetY;
}

// The print path keeps every device point within the driver's limit. A
// line is clipped to it; the driver's pen is moved to a clipped start only
// when the line's own start lay outside, so lines inside reach the driver
// as they always did. The polygon handed to the driver is the buffer's
// points in device units, clipped alike.
struct PrintPathState {
  double FromX = 0.0, FromY = 0.0;
  Boolean_t FromKnown = false;
  std::vector<DevicePoint_s> Polygon;
  // The driver's clip rectangle (device units), once one is set.
  Boolean_t ClipKnown = false;
  double ClipX1 = 0.0, ClipY1 = 0.0, ClipX2 = 0.0, ClipY2 = 0.0;
} PrintPath;

double DeviceLimit() {
  return Printer ? Printer->CoordinateLimit() : FileDeviceCoordinateLimit;
}

double LimitedCoord(double V) {
  const double limit = DeviceLimit();
  return std::fmin(std::fmax(V, -limit), limit);
}

// The box (device units) outside which nothing drawn can show: the clip
// rectangle widened by its own size on each side, so that what is cut
// there, strokes and all, lies well outside it; the whole limit square
// before a clip is set.
void VisibleBox(double *X1, double *Y1, double *X2, double *Y2) {
  const double limit = DeviceLimit();
  *X1 = *Y1 = -limit;
  *X2 = *Y2 = limit;
  if (!PrintPath.ClipKnown)
    return;
  const double lx = std::min(PrintPath.ClipX1, PrintPath.ClipX2),
               hx = std::max(PrintPath.ClipX1, PrintPath.ClipX2),
               ly = std::min(PrintPath.ClipY1, PrintPath.ClipY2),
               hy = std::max(PrintPath.ClipY1, PrintPath.ClipY2);
  const double margin = std::max({hx - lx, hy - ly, 1.0});
  *X1 = LimitedCoord(lx - margin), *X2 = LimitedCoord(hx + margin);
  *Y1 = LimitedCoord(ly - margin), *Y2 = LimitedCoord(hy + margin);
}

// The visible box as the map that takes it onto the square -1..1, where
// the clips of DeviceClip.h cut shapes to it. Shapes within the driver's
// limit reach it as they are; one that reaches beyond is cut at the box's
// sides, a few clip rectangles out, so that no driver writes the far
// numbers that interpreters and plotters cannot place (a PostScript
// interpreter's fixed-point device space ends a few million pixels out).
// The box is centred on the origin with powers of two for its half sides,
// so that a point taken to the square and back is the very same double.
struct UnitBox_s {
  double Cx, Cy, Hx, Hy;
  DevicePoint_s ToUnit(double X, double Y) const { return {(X - Cx) / Hx, (Y - Cy) / Hy}; }
  DevicePoint_s FromUnit(const DevicePoint_s &P) const { return {Cx + P.X * Hx, Cy + P.Y * Hy}; }
  Boolean_t Holds(double X, double Y) const {
    const DevicePoint_s u = ToUnit(X, Y);
    return PointWithinLimit(u.X, u.Y, 1.0);
  }
};

// The power of two at or above V (at least 1).
double PowerOfTwoAbove(double V) {
  return std::exp2(std::ceil(std::log2(std::max(V, 1.0))));
}

// The box around the sides -X..X and -Y..Y, within -Limit..Limit.
UnitBox_s UnitBoxAround(double X, double Y, double Limit) {
  return {0.0, 0.0, std::min(PowerOfTwoAbove(X), Limit), std::min(PowerOfTwoAbove(Y), Limit)};
}

UnitBox_s CurrentUnitBox() {
  double x1, y1, x2, y2;
  VisibleBox(&x1, &y1, &x2, &y2);
  return UnitBoxAround(std::max(std::fabs(x1), std::fabs(x2)),
                       std::max(std::fabs(y1), std::fabs(y2)), DeviceLimit());
}

void PrintMoveTo(double X, double Y) {
  PrintPath.FromX = X;
  PrintPath.FromY = Y;
  PrintPath.FromKnown = true;
  if (Printer && PointWithinLimit(X, Y, DeviceLimit()))
    Printer->MoveTo(X, Y);
}

void PrintLineTo(double X, double Y) {
  double x1 = PrintPath.FromX, y1 = PrintPath.FromY, x2 = X, y2 = Y;
  const Boolean_t fromKnown = PrintPath.FromKnown;
  PrintPath.FromX = X;
  PrintPath.FromY = Y;
  PrintPath.FromKnown = true;
  if (!Printer)
    return;
  const double limit = DeviceLimit();
  if (!fromKnown) {
    if (PointWithinLimit(X, Y, limit))
      Printer->LineTo(X, Y);
    return;
  }
  const Boolean_t startInside = PointWithinLimit(x1, y1, limit);
  if (startInside && PointWithinLimit(x2, y2, limit)) {
    Printer->LineTo(x2, y2);
    return;
  }
  const UnitBox_s box = CurrentUnitBox();
  DevicePoint_s a = box.ToUnit(x1, y1), b = box.ToUnit(x2, y2);
  if (!ClipSegmentToLimit(&a.X, &a.Y, &b.X, &b.Y, 1.0))
    return;
  a = box.FromUnit(a), b = box.FromUnit(b);
  if (!startInside)
    Printer->MoveTo(a.X, a.Y);
  Printer->LineTo(b.X, b.Y);
}

// Hands the buffer's polygon to the driver in device units within its
// limit: a filled polygon clipped as a closed shape, an outline as an open
// line, each of its pieces a polygon of its own.
void PrintPolygon(Boolean_t Fill, ColorIndex_t FillColor, Boolean_t Outline,
                  ColorIndex_t OutlineColor, Boolean_t FillUsesLineMap, Boolean_t FloodOutline) {
  if (!Printer)
    return;
  std::vector<DevicePoint_s> points;
  points.reserve(Poly.X.size());
  const UnitBox_s box = CurrentUnitBox();
  Boolean_t inside = true;
  for (size_t i = 0; i < Poly.X.size(); ++i) {
    points.push_back({MapX(Poly.X[i]), MapY(Poly.Y[i])});
    inside = inside && PointWithinLimit(points.back().X, points.back().Y, DeviceLimit());
  }
  std::vector<std::vector<DevicePoint_s>> pieces;
  if (inside) {
    pieces.push_back(std::move(points));
  } else {
    // A closed polygon (its last point its first, as the drivers take a
    // fill) stays closed when cut: the drivers leave its last point out.
    const Boolean_t closed = points.size() > 2 && points.front().X == points.back().X &&
                             points.front().Y == points.back().Y;
    for (DevicePoint_s &p : points)
      p = box.ToUnit(p.X, p.Y);
    if (Fill) {
      pieces.push_back(ClipPolygonToLimit(points, 1.0));
      std::vector<DevicePoint_s> &cut = pieces.back();
      if (closed && !cut.empty() &&
          (cut.front().X != cut.back().X || cut.front().Y != cut.back().Y))
        cut.push_back(cut.front());
    } else
      pieces = ClipPolylineToLimit(points, 1.0);
    for (std::vector<DevicePoint_s> &piece : pieces)
      for (DevicePoint_s &p : piece)
        p = box.FromUnit(p);
  }
  for (std::vector<DevicePoint_s> &piece : pieces) {
    PrintPath.Polygon = std::move(piece);
    if (PrintPath.Polygon.size() >= 2)
      Printer->Polygon(Fill, FillColor, Outline, OutlineColor, FillUsesLineMap, FloodOutline);
  }
  PrintPath.Polygon.clear();
}

// A shape whose device box reaches beyond the driver's limit is not drawn:
// the limit lies far off the page.
Boolean_t BoxWithinLimit(double Cx, double Cy, double Rx, double Ry) {
  const double limit = DeviceLimit();
  return std::fabs(Cx) + std::fabs(Rx) <= limit && std::fabs(Cy) + std::fabs(Ry) <= limit;
}

Boolean_t Batch() {
  return BatchModeFlag;
}

Boolean_t DevicePointsKept() {
  if (PrintFlag)
    return GraphicsSettings.PrintDriver == PrintDriver_WindowsPrinter ||
           GraphicsSettings.PrintDriver == PrintDriver_WindowsMetafile;
  return !Batch();
}

} // namespace

Boolean_t InterfaceIsSuspended() {
  return GetGraphicsInterfaceServices().InterfaceSuspended();
}

Boolean_t ScreenPathOpen() {
  return !PrintFlag && !InterfaceIsSuspended() && !Batch();
}

void SetPrintDriver(PrintDriver *Driver) {
  Printer = Driver;
  PrintPath = PrintPathState();
}

// ---- Lines and attributes ---------------------------------------------------------

void GrMoveTo(double X, double Y) {
  CurrentPointX = X;
  CurrentPointY = Y;
  if (PrintFlag) {
    PrintMoveTo(MapX(X), MapY(Y));
  } else if (ScreenPathOpen()) {
    MSWinMoveTo(X, Y);
  }
}

void GrLineTo(double X, double Y) {
  if (PrintFlag) {
    PrintLineTo(MapX(X), MapY(Y));
  } else if (ScreenPathOpen()) {
    MSWinLineTo(X, Y);
  }
  CurrentPointX = X;
  CurrentPointY = Y;
}

void GrDrawRectOutline(double X, double Y) {
  double x0 = CurrentPointX, y0 = CurrentPointY;
  GrLineTo(x0, Y);
  GrLineTo(X, Y);
  GrLineTo(X, y0);
  GrLineTo(x0, y0);
}

static int32_t RoundedWidth(double Thickness) {
  double w = std::trunc(Thickness + 0.499);
  if (!(w >= -32768.0))
    return -32768;
  return w > 32767.0 ? 32767 : static_cast<int16_t>(w);
}

void GrSetLineStyle(double Thickness, int32_t Pattern, double PatternLength, int32_t EndStyle,
                    int32_t JoinStyle) {
  GrAttributes.LineThickness = Thickness;
  GrAttributes.LinePattern = Pattern;
  if (Pattern != LinePattern_Solid)
    GrAttributes.PatternLength = PatternLength;
  GrAttributes.LineEndStyle = EndStyle;
  GrAttributes.LineJoinStyle = JoinStyle;
  if (PrintFlag) {
    if (Printer)
      Printer->SetLineStyle(Thickness, Pattern, PatternLength, EndStyle, JoinStyle);
    return;
  }
  if (!ScreenPathOpen())
    return;
  MSWinSetPen(MSWinPenColor(), RoundedWidth(Thickness), Pattern, PatternLength, EndStyle,
              JoinStyle);
}

void GrSetColor(ColorIndex_t Color, int32_t PenMapIndex, Boolean_t KeepPosition) {
  if (PrintFlag) {
    if (Printer)
      Printer->SetColor(Color, PenMapIndex, 0, KeepPosition);
  } else if (ScreenPathOpen()) {
    MSWinSetPenColor(Color);
  }
}

void GrSetPenMode(int32_t Mode) {
  if (InterfaceIsSuspended())
    return;
  XORFlag = Mode == 2;
  if (!Batch() && Mode != GrAttributes.PenMode && (Mode == 0 || Mode == 2)) {
    int rop = Mode == 2 ? gdi::R2_NOT : gdi::R2_COPYPEN;
    if (ScreenTargets.OutputToWindow && ScreenTargets.Window)
      gdi::SetROP2(ScreenTargets.Window, rop);
    if (ScreenTargets.OutputToBackBuffer && ScreenTargets.BackBuffer)
      gdi::SetROP2(ScreenTargets.BackBuffer, rop);
  }
  GrAttributes.PenMode = Mode;
}

namespace {

struct PlotBounds_s {
  Boolean_t Set = false;
  double X1 = 0.0, Y1 = 0.0, X2 = 0.0, Y2 = 0.0;
} PlotBounds;

} // namespace

void GrSetPlotBounds(double X1, double Y1, double X2, double Y2) {
  PlotBounds = {true, std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

void GrClearPlotBounds() {
  PlotBounds.Set = false;
}

Boolean_t GrGetPlotBounds(double *X1, double *Y1, double *X2, double *Y2) {
  if (!PlotBounds.Set)
    return false;
  *X1 = PlotBounds.X1, *Y1 = PlotBounds.Y1, *X2 = PlotBounds.X2, *Y2 = PlotBounds.Y2;
  return true;
}

void GrSetClipRect(double X1, double Y1, double X2, double Y2, Boolean_t Clamp) {
  if (PlotBounds.Set) {
    // A rectangle wholly outside the bounds shrinks to their nearest edge.
    const auto cut = [](double A, double B, double Low, double High, double *Cut1, double *Cut2) {
      *Cut1 = std::clamp(std::min(A, B), Low, High);
      *Cut2 = std::clamp(std::max(A, B), Low, High);
    };
    cut(X1, X2, PlotBounds.X1, PlotBounds.X2, &X1, &X2);
    cut(Y1, Y2, PlotBounds.Y1, PlotBounds.Y2, &Y1, &Y2);
  }
  if (PrintFlag) {
    const double x1 = LimitedCoord(MapX(X1)), y1 = LimitedCoord(MapY(Y2)),
                 x2 = LimitedCoord(MapX(X2)), y2 = LimitedCoord(MapY(Y1));
    if (!std::isnan(x1 + y1 + x2 + y2)) {
      PrintPath.ClipKnown = true;
      PrintPath.ClipX1 = x1, PrintPath.ClipY1 = y1, PrintPath.ClipX2 = x2, PrintPath.ClipY2 = y2;
    }
    if (Printer)
      Printer->SetClipRect(x1, y1, x2, y2);
  } else if (ScreenPathOpen()) {
    MSWinSetClipRect(X1, Y1, X2, Y2, Clamp);
  }
}

void GrSetScreenLimit(int32_t Right, int32_t Bottom) {
  MSWinSetScreenLimit(Right, Bottom);
}

void GrGetScreenLimit(int32_t *Right, int32_t *Bottom) {
  *Right = ScreenTargets.LimitRight;
  *Bottom = ScreenTargets.LimitBottom;
}

// The print flag is not looked at: a Windows printer or metafile context is
// reached through the screen driver as well.
void GrSetFillPattern(int32_t Pattern) {
  if (InterfaceIsSuspended() || Batch())
    return;
  MSWinSetBrush(MSWinFillColor(), Pattern);
}

// ---- Polygons ----------------------------------------------------------------------

void GrBeginPolygon() {
  Poly.X.clear();
  Poly.Y.clear();
  Poly.Device.clear();
  Poly.OverflowReported = false;
}

static gdi::POINT DevicePoint(double X, double Y) {
  if (PrintFlag) {
    X = MapX(X);
    Y = MapY(Y);
  }
  gdi::POINT p{MSWinRound(X), MSWinRound(Y)};
  if (Use16BitCoords) {
    p.x = std::clamp<int32_t>(p.x, -16000, 16000);
    p.y = std::clamp<int32_t>(p.y, -16000, 16000);
  }
  return p;
}

void GrAddPolygonPoint(double X, double Y) {
  size_t n = Poly.X.size();
  if (n > 0 && Poly.X[n - 1] == X && Poly.Y[n - 1] == Y)
    return;
  if (n >= static_cast<size_t>(PolylineScratchSize)) {
    if (!Poly.OverflowReported) {
      char message[120];
      std::snprintf(message, sizeof message,
                    "Polygon has more than %d points; the extra points are dropped.",
                    static_cast<int>(PolylineScratchSize));
      ReportError(message);
      Poly.OverflowReported = true;
    }
    return;
  }
  Poly.X.push_back(X);
  Poly.Y.push_back(Y);
  if (DevicePointsKept())
    Poly.Device.push_back(DevicePoint(X, Y));
}

int32_t GrPolygonPointCount() {
  return static_cast<int32_t>(Poly.X.size());
}

Boolean_t GrGetPolygonPoint(int32_t Index, double *X, double *Y) {
  if (Index < 0 || Index >= GrPolygonPointCount())
    return false;
  *X = Poly.X[Index];
  *Y = Poly.Y[Index];
  return true;
}

int32_t GrPrintPolygonPointCount() {
  return static_cast<int32_t>(PrintPath.Polygon.size());
}

Boolean_t GrGetPrintPolygonPoint(int32_t Index, double *X, double *Y) {
  if (Index < 0 || Index >= GrPrintPolygonPointCount())
    return false;
  *X = PrintPath.Polygon[static_cast<size_t>(Index)].X;
  *Y = PrintPath.Polygon[static_cast<size_t>(Index)].Y;
  return true;
}

static Boolean_t OutlineUsesFloodMap(Boolean_t Fill, ColorIndex_t FillColor, Boolean_t Outline,
                                     ColorIndex_t OutlineColor, Boolean_t FillUsesLineMap) {
  return Fill && Outline && FillColor == OutlineColor && !FillUsesLineMap;
}

static void ScreenPolygon(Boolean_t Fill, ColorIndex_t FillColor, Boolean_t Outline,
                          ColorIndex_t OutlineColor) {
  if (Poly.Device.size() != Poly.X.size())
    return;
  // The screen's box: the drawing surface widened by its size on each side.
  double w = 0.0, h = 0.0;
  GetGraphicsFrameServices().DeviceSize(&w, &h);
  const double limit = MSWinCoordLimit;
  const UnitBox_s box =
      w > 0 && h > 0 ? UnitBoxAround(2 * w, 2 * h, limit) : UnitBoxAround(limit, limit, limit);
  Boolean_t within = true;
  for (size_t i = 0; i < Poly.X.size() && within; ++i)
    within = PointWithinLimit(Poly.X[i], Poly.Y[i], MSWinCoordLimit);
  if (within) {
    MSWinPolygon(Poly.Device.data(), static_cast<int32_t>(Poly.Device.size()), Fill,
                 MSWinColorOfIndex(FillColor), Outline, MSWinColorOfIndex(OutlineColor));
    return;
  }
  // Points beyond the screen's integers: the polygon is clipped as a shape
  // to the box (its points one by one, held at the limit, would be another
  // polygon, and points that far are more than the raster keeps exact).
  std::vector<DevicePoint_s> points;
  for (size_t i = 0; i < Poly.X.size(); ++i)
    points.push_back(box.ToUnit(Poly.X[i], Poly.Y[i]));
  std::vector<gdi::POINT> device;
  for (const DevicePoint_s &u : ClipPolygonToLimit(points, 1.0)) {
    const DevicePoint_s p = box.FromUnit(u);
    device.push_back({MSWinRound(p.X), MSWinRound(p.Y)});
  }
  if (device.size() >= 2)
    MSWinPolygon(device.data(), static_cast<int32_t>(device.size()), Fill,
                 MSWinColorOfIndex(FillColor), Outline, MSWinColorOfIndex(OutlineColor));
}

void GrEndPolygon(Boolean_t Fill, ColorIndex_t FillColor, Boolean_t Outline,
                  ColorIndex_t OutlineColor, Boolean_t FillUsesLineMap) {
  if (GrPolygonPointCount() < 2 || (!Fill && !Outline))
    return;
  Boolean_t flood = OutlineUsesFloodMap(Fill, FillColor, Outline, OutlineColor, FillUsesLineMap);
  if (GrPolygonPointCount() == 2 && Fill) {
    Fill = false;
    if (!Outline) {
      Outline = true;
      OutlineColor = FillColor;
    }
  }
  if (PrintFlag) {
    PrintPolygon(Fill, FillColor, Outline, OutlineColor, FillUsesLineMap, flood);
  } else if (ScreenPathOpen()) {
    ScreenPolygon(Fill, FillColor, Outline, OutlineColor);
  }
}

// ---- Rectangles, ellipses, dots ------------------------------------------------------

void GrDrawRectangle(double X1, double Y1, double X2, double Y2, Boolean_t Outline,
                     ColorIndex_t OutlineColor, Boolean_t Fill, ColorIndex_t FillColor,
                     Boolean_t FillUsesLineMap) {
  if (PrintFlag) {
    // The rectangle is clipped as a shape: its sides run along the axes, so
    // it cut to the visible box is the part of it that can show, with every
    // side the driver writes (corners, and the width and height some write)
    // a few clip rectangles long at most. A rectangle outside shows nothing.
    double x1 = MapX(X1), y1 = MapY(Y1), x2 = MapX(X2), y2 = MapY(Y2);
    if (!Printer || std::isnan(x1 + y1 + x2 + y2))
      return;
    double bx1, by1, bx2, by2;
    VisibleBox(&bx1, &by1, &bx2, &by2);
    const auto cut = [](double *Low, double *High, double BoxLow, double BoxHigh) {
      const Boolean_t swapped = *Low > *High;
      double lo = std::min(*Low, *High), hi = std::max(*Low, *High);
      if (hi < BoxLow || lo > BoxHigh)
        return false;
      lo = std::max(lo, BoxLow), hi = std::min(hi, BoxHigh);
      *Low = swapped ? hi : lo, *High = swapped ? lo : hi;
      return true;
    };
    if (!cut(&x1, &x2, bx1, bx2) || !cut(&y1, &y2, by1, by2))
      return;
    Printer->Rectangle(
        x1, y1, x2, y2, Outline, OutlineColor, Fill, FillColor, FillUsesLineMap,
        OutlineUsesFloodMap(Fill, FillColor, Outline, OutlineColor, FillUsesLineMap));
  } else if (ScreenPathOpen()) {
    MSWinDrawRectangle(X1, Y1, X2, Y2, Outline, MSWinColorOfIndex(OutlineColor), Fill,
                       MSWinColorOfIndex(FillColor));
  }
}

namespace {

// Exact sine and cosine at the multiples of 5 degrees that the table holds.
Boolean_t TableAngle(double Degrees, double *Cos, double *Sin) {
  double whole = std::trunc(Degrees + 0.0001);
  if (std::fabs(Degrees - whole) > 0.001 || whole < 0.0 || whole > 360.0)
    return false;
  int d = static_cast<int>(whole);
  if (d % 5 != 0)
    return false;
  switch (d % 360) {
  case 0:
    *Cos = 1.0, *Sin = 0.0;
    return true;
  case 90:
    *Cos = 0.0, *Sin = 1.0;
    return true;
  case 180:
    *Cos = -1.0, *Sin = 0.0;
    return true;
  case 270:
    *Cos = 0.0, *Sin = -1.0;
    return true;
  default:
    *Cos = std::cos(d * M_PI / 180.0);
    *Sin = std::sin(d * M_PI / 180.0);
    return true;
  }
}

void AddEllipsePoint(double Degrees, double Cx, double Cy, double Rx, double Ry) {
  double c, s;
  if (!TableAngle(Degrees, &c, &s)) {
    c = std::cos(Degrees * M_PI / 180.0);
    s = std::sin(Degrees * M_PI / 180.0);
  }
  GrAddPolygonPoint(Cx + c * Rx, Cy - s * Ry);
}

void ScreenEllipse(double Cx, double Cy, double Rx, double Ry, int16_t StartAngle, int32_t Count,
                   Boolean_t Outline, ColorIndex_t OutlineColor, Boolean_t Fill,
                   ColorIndex_t FillColor) {
  double cx = MSWinRound(Cx), cy = MSWinRound(Cy);
  if (Rx < 0.707108 && Ry < 0.707108) {
    MSWinSetPixel(cx, cy, MSWinColorOfIndex(Outline ? OutlineColor : FillColor));
    return;
  }
  if (Count < 1)
    return;
  GrBeginPolygon();
  double angle = StartAngle;
  AddEllipsePoint(angle, cx, cy, Rx, Ry);
  for (int32_t i = 1; i < Count; ++i) {
    angle += 360.0 / Count;
    if (angle > 360.0)
      angle -= 360.0;
    AddEllipsePoint(angle, cx, cy, Rx, Ry);
  }
  AddEllipsePoint(StartAngle, cx, cy, Rx, Ry);
  ScreenPolygon(Fill, FillColor, Outline, OutlineColor);
}

} // namespace

void GrDrawEllipse(double Cx, double Cy, double Rx, double Ry, int16_t StartAngle,
                   int32_t PointCount, Boolean_t Outline, ColorIndex_t OutlineColor, Boolean_t Fill,
                   ColorIndex_t FillColor, Boolean_t FillUsesLineMap) {
  if (std::isnan(Cx + Cy + Rx + Ry) || std::isinf(Cx + Cy + Rx + Ry))
    return;
  Boolean_t reachesOut =
      !(std::fabs(Cx) + std::fabs(Rx) < 32000.0) || !(std::fabs(Cy) + std::fabs(Ry) < 32000.0);
  if (PrintFlag && !reachesOut) {
    const double cx = MapX(Cx), cy = MapY(Cy), rx = Rx * PrintScaleX,
                 ry = Ry * std::fabs(PrintScaleY);
    const UnitBox_s box = CurrentUnitBox();
    reachesOut = !box.Holds(cx - rx, cy - ry) || !box.Holds(cx + rx, cy + ry);
    if (!reachesOut) {
      if (Printer)
        Printer->Ellipse(
            cx, cy, rx, ry, StartAngle, PointCount, Outline, OutlineColor, Fill, FillColor,
            FillUsesLineMap,
            OutlineUsesFloodMap(Fill, FillColor, Outline, OutlineColor, FillUsesLineMap));
      return;
    }
  }
  if (reachesOut) {
    // An ellipse reaching far outside is drawn as the polygon every driver
    // makes of it, which the polygon path clips as a shape: what of it
    // reaches the output shows, and no driver gets a centre or radius
    // beyond the numbers it can place.
    if (PointCount < 1 || (!PrintFlag && !ScreenPathOpen()))
      return;
    GrBeginPolygon();
    for (int32_t i = 0; i <= PointCount; ++i)
      AddEllipsePoint(StartAngle + (360.0 * (i % PointCount)) / PointCount, Cx, Cy, Rx, Ry);
    GrEndPolygon(Fill, FillColor, Outline, OutlineColor, FillUsesLineMap);
    return;
  }
  if (ScreenPathOpen())
    ScreenEllipse(Cx, Cy, Rx, Ry, StartAngle, PointCount, Outline, OutlineColor, Fill, FillColor);
}

void GrDrawDotGrid(double X1, double Y1, double X2, double Y2, int32_t Columns, int32_t Rows,
                   double DotSize, ColorIndex_t Color) {
  if (PrintFlag) {
    const double x1 = MapX(X1), y1 = MapY(Y2), x2 = MapX(X2), y2 = MapY(Y1),
                 size = DotSize * std::fabs(PrintScaleY);
    if (Printer && BoxWithinLimit(x1, y1, size, size) && BoxWithinLimit(x2, y2, size, size))
      Printer->DotGrid(x1, y1, x2, y2, Columns, Rows, size, Color);
    return;
  }
  if (!ScreenPathOpen())
    return;
  double dx = Columns > 1 ? (X2 - X1) / (Columns - 1) : 0.0;
  double dy = Rows > 1 ? (Y2 - Y1) / (Rows - 1) : 0.0;
  double half = DotSize / 2.0;
  gdi::COLORREF colour = MSWinColorOfIndex(Color);
  for (int32_t i = 0; i < Rows; ++i)
    for (int32_t j = 0; j < Columns; ++j) {
      double x = X1 + j * dx, y = Y1 + i * dy;
      MSWinDrawRectangle(x - half, y - half, x + half, y + half, false, colour, true, colour);
    }
}

void GrFillWorkArea(int32_t BasicColor) {
  double w, h;
  GetGraphicsFrameServices().DeviceSize(&w, &h);
  auto colour = static_cast<ColorIndex_t>(BasicColorBase + BasicColor);
  GrDrawRectangle(0.0, 0.0, w, h, false, colour, true, colour, false);
}

void GrResetAttributes() {
  GrAttributes = {-1.0, 1, 2, LinePattern_Dashed, 0.0, GrAttributes.PenMode};
  GrSetPenMode(0);
  GrSetLineStyle(0.0, LinePattern_Solid, 0.0, 2, 0);
  GrSetColor(static_cast<ColorIndex_t>(BasicColorBase + White_C), 7, false);
  if (PrintFlag && Printer)
    Printer->SetPenSpeed(GraphicsSettings.PenSpeed);
}

// ---- Device and stroke characters ---------------------------------------------------------

void GrSetDeviceFont(Boolean_t ExplicitColor, int32_t PenMapIndex, ColorIndex_t Color, int32_t Font,
                     double Height) {
  if (PrintFlag) {
    if (Printer)
      Printer->SetFont(ExplicitColor, PenMapIndex, Color, Font, Height * std::fabs(PrintScaleY));
  } else if (ScreenPathOpen()) {
    MSWinSetDeviceFont(Height, Font, ExplicitColor ? MSWinColorOfIndex(Color) : MSWinTextColor());
  }
}

void GrDrawDeviceChar(int32_t Character, double Angle, double X, double Y, double Advance) {
  if (PrintFlag) {
    const double x = MapX(X), y = MapY(Y);
    PrintMoveTo(x, y);
    if (Printer && PointWithinLimit(x, y, DeviceLimit())) {
      Printer->SetCharAdvance(Advance * std::fabs(PrintScaleY));
      Printer->DrawChar(Character, Angle);
    }
  } else if (ScreenPathOpen()) {
    MSWinDrawDeviceChar(Character, Angle, X, Y, Advance);
  }
}

void GrSetStrokeTextStyle(int32_t PenMapIndex, ColorIndex_t Color) {
  if (PrintFlag) {
    if (Printer)
      Printer->SetStrokeTextColor(PenMapIndex, Color);
  } else if (ScreenPathOpen()) {
    MSWinSetPenColor(Color);
  }
  const GraphicsFrameServices_s &frame = GetGraphicsFrameServices();
  double t = std::fabs(frame.FrameScaleY() * frame.FontAdjust().StrokeFontLineThickness);
  GrSetLineStyle(std::trunc(t + 0.499), LinePattern_Solid, 0.0, 2, 0);
}

void GrDrawStrokeChar(int32_t Slot, int32_t Entry, double Scale, double X0, double Y0, double Cos,
                      double Sin, Boolean_t ForcePrint) {
  if (Slot < 0 || Slot >= NumStrokeFonts || Entry < 0 || Entry >= 192)
    return;
  Boolean_t direct = PrintFlag && (ForcePrint || Slot == 2);
  auto move = [&](double x, double y) {
    if (!direct)
      GrMoveTo(x, y);
    else
      PrintMoveTo(MapX(x), MapY(y));
  };
  auto line = [&](double x, double y) {
    if (!direct)
      GrLineTo(x, y);
    else
      PrintLineTo(MapX(x), MapY(y));
  };
  if (!direct) {
    X0 = std::trunc(X0 + 0.499);
    Y0 = std::trunc(Y0 + 0.499);
  }
  move(X0, Y0);
  const StrokeFont_s *font = &StrokeFonts[Slot];
  StrokeFontEntry_s e = font->Entry[Entry];
  if (e.StrokeCount == 0) {
    font = &StrokeFonts[0];
    e = font->Entry[0];
  }
  double X = 0.0, Y = 0.0;
  for (int32_t i = 0; i < e.StrokeCount; ++i) {
    size_t at = static_cast<size_t>(e.FirstStroke) + i;
    if (e.FirstStroke < 0 || at >= font->XCode.size() || at >= font->YCode.size())
      return;
    int c = font->XCode[at], d = font->YCode[at];
    bool down = c <= 128;
    X += down ? c - 64 : c - 192;
    Y += down ? d - 64 : d - 192;
    double sX = Scale * X, sY = Scale * Y;
    double x = X0 + (Cos * sX - Sin * sY) / AspectRatio, y = Y0 - (Cos * sY + Sin * sX);
    if (down)
      line(x, y);
    else
      move(x, y);
  }
}

// ---- Paint messages, saved attributes, start and end ----------------------------------------

void ProcessPaintMessages(Boolean_t OnlyPaint) {
  if (!GetGraphicsInterfaceServices().InterfaceUp())
    return;
  win::MSG message;
  if (!OnlyPaint) {
    win::PeekMessage(&message, win::HWND(), 0, 0, win::PM_NOREMOVE);
    return;
  }
  // A pending quit stays for the host's loop, which ends on it.
  while (win::PeekMessage(&message, win::HWND(), win::WM_PAINT, win::WM_PAINT, win::PM_REMOVE) &&
         !win::KeepQuit(message))
    win::DispatchMessage(&message);
}

void SaveGraphicsAttributes() {
  SavedAttributes = GrAttributes;
  SavedXOR = XORFlag;
}

void RestoreGraphicsAttributes() {
  const GrAttributes_t saved = SavedAttributes;
  GrSetLineStyle(saved.LineThickness, saved.LinePattern, saved.PatternLength, saved.LineEndStyle,
                 saved.LineJoinStyle);
  // The pen mode is set against the device's present mode, not the saved
  // one: otherwise a restore inside XOR drawing leaves the device inverting
  // while the attributes say copy (and the next XOR begin does nothing).
  const int32_t deviceMode = GrAttributes.PenMode;
  GrAttributes = saved;
  GrAttributes.PenMode = deviceMode;
  GrSetPenMode(SavedXOR ? 2 : 0);
  XORFlag = SavedXOR;
}

namespace {

void TakeBatchMetrics() {
  PixelsPerCmX = PixelsPerCmY = 100.0;
  WorkAreaWidth = 800;
  WorkAreaHeight = 600;
  DisplayBitsPerPixel = 8;
  DisplayUsesPalette = false;
}

void TakeDisplayMetrics() {
  gdi::HDC dc = gdi::CreateCompatibleDC(gdi::HDC());
  auto caps = [&](int index) { return gdi::GetDeviceCaps(dc, index); };
  int horzSize = caps(gdi::HORZSIZE), vertSize = caps(gdi::VERTSIZE);
  PixelsPerCmX = horzSize > 0 ? caps(gdi::HORZRES) * 10.0 / horzSize : 100.0;
  PixelsPerCmY = vertSize > 0 ? caps(gdi::VERTRES) * 10.0 / vertSize : 100.0;
  DisplayUsesPalette = MSWinPaletteSize(dc) > 0;
  DisplayBitsPerPixel = caps(gdi::BITSPIXEL) * caps(gdi::PLANES);
  gdi::DeleteDC(dc);
}

} // namespace

Boolean_t InitGraphics(int, char **) {
  PolylineScratchSize = std::max<int32_t>(GlobalStyle.Limits.MaxPtsInALine, 4);
  try {
    Poly.X.reserve(PolylineScratchSize);
    Poly.Y.reserve(PolylineScratchSize);
    Poly.Device.reserve(static_cast<size_t>(PolylineScratchSize) + 1);
  } catch (const std::bad_alloc &) {
    ReportError("Cannot alloc scratch for MSWIN polylines");
    return false;
  }
  if (Batch())
    TakeBatchMetrics();
  else
    TakeDisplayMetrics();
  UpdateScreenMetrics();
  ComputeColorTableSizes();
  ReadPhyFile();
  UpdateColorTableBases();
  SetStandardColors();
  return true;
}

void CloseGraphics() {
  WritePhyFile();
  if (!Batch())
    MSWinDeleteStockObjects();
  Poly = PolygonBuffer();
}

void ResetGraphicsLayer() {
  PrintFlag = false;
  PrintScaleX = PrintScaleY = 1.0;
  PrintOffsetX = PrintOffsetY = 0.0;
  CurrentPointX = CurrentPointY = 0.0;
  GrAttributes = GrAttributes_t();
  XORFlag = false;
  PolylineScratchSize = 0;
  Printer = nullptr;
  PrintPath = PrintPathState();
  Poly = PolygonBuffer();
  SavedAttributes = GrAttributes_t();
  SavedXOR = false;
}
