// The XY legend (see XYLegend.h).
#include "engine/render/XYLegend.h"

#include "engine/base/Set.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/RenderHostServices.h"
#include "engine/render/XYCurves.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Names held in a HeapName are released with std::free, not delete, on every exit path. A null
// name is allowed and its deleter is never run.
struct FreeDeleter {
  void operator()(char *P) const { std::free(P); }
};
using HeapName = std::unique_ptr<char, FreeDeleter>;

HeapName MapName(int32_t Map) {
  return HeapName(ExpandXYMapName(CurFrame, Map));
}

// Compares only the member that IsASCII selects, so a leftover value in the other one cannot make
// two equal shapes differ.
Boolean_t SameSymbolShape(const SymbolShape_s &A, const SymbolShape_s &B) {
  if (A.IsASCII != B.IsASCII)
    return false;
  return A.IsASCII ? std::strcmp(A.AsciiChar, B.AsciiChar) == 0 : A.GeomShape == B.GeomShape;
}

// Whether maps A and B would give the same legend row.
Boolean_t SameLegendRow(const XYMapAttributes_s &A, const XYMapAttributes_s &B, const char *NameA,
                        const char *NameB) {
  // Two null names match and a null never matches a real name; testing that first keeps strcmp
  // away from null pointers.
  if ((NameA == nullptr) != (NameB == nullptr) || (NameA && std::strcmp(NameA, NameB) != 0))
    return false;
  const XYLayers_s &layers = CurFrame->XYLayers;
  // A layer switched off for the frame is left out of the comparison, since DrawSamples draws
  // nothing for it. Likewise, attributes count only while Show is set, and a fill colour only
  // while IsFilled is set.
  if (layers.ShowLines) {
    const auto &a = A.Lines, &b = B.Lines;
    if (a.Show != b.Show || (a.Show && (a.Color != b.Color || a.LineThickness != b.LineThickness ||
                                        a.LinePattern != b.LinePattern)))
      return false;
  }
  if (layers.ShowSymbols) {
    const auto &a = A.Symbols, &b = B.Symbols;
    if (a.Show != b.Show)
      return false;
    if (a.Show && (!SameSymbolShape(a.SymbolShape, b.SymbolShape) || a.Color != b.Color ||
                   a.IsFilled != b.IsFilled || (a.IsFilled && a.FillColor != b.FillColor) ||
                   a.Size != b.Size || a.LineThickness != b.LineThickness))
      return false;
  }
  if (layers.ShowBarCharts) {
    const auto &a = A.BarCharts, &b = B.BarCharts;
    if (a.Show != b.Show)
      return false;
    if (a.Show && (a.Color != b.Color || a.IsFilled != b.IsFilled ||
                   (a.IsFilled && a.FillColor != b.FillColor) || a.Size != b.Size ||
                   a.LineThickness != b.LineThickness))
      return false;
  }
  return true;
}

// Map is 0-based. The result is null for an index outside either the map count or the attribute
// array, and for an empty slot.
const XYMapAttributes_s *MapAt(int32_t Map) {
  if (Map < 0 || Map >= CurFrame->NumXYMaps || size_t(Map) >= CurFrame->XYMapAttributes.size())
    return nullptr;
  return CurFrame->XYMapAttributes[size_t(Map)].get();
}

// Device units per frame unit, horizontally and vertically (signed).
void FrameScales(double *SX, double *SY) {
  // Subtracting the images of two points cancels the frame's origin, leaving only the scale. SY
  // comes out negative where device y runs opposite to frame y.
  double x0, y0, x1, y1;
  PlotDrawServices().FrameToDrawing(0.0, 0.0, &x0, &y0);
  PlotDrawServices().FrameToDrawing(1.0, 1.0, &x1, &y1);
  *SX = x1 - x0;
  *SY = y1 - y0;
}

// H is the text height, U the horizontal unit of the sample column, R the row pitch and W the
// widest name; X, Y is the top left corner before the margin. All are in frame units, while SX and
// SY convert to device units.
struct Layout_s {
  double H = 0, U = 0, R = 0, X = 0, Y = 0, W = 0;
  double SX = 1, SY = -1;
};

// Vertical frame lengths to horizontal ones.
double ToHorizontal(const Layout_s &L, double Length) {
  // Keeps the device length the same: with SX 2 and SY -1, a vertical length of 4 is 4 device
  // units, hence 2 horizontal frame units.
  return L.SX != 0 ? Length * std::fabs(L.SY / L.SX) : Length;
}

// The width of a name in horizontal frame units, measured by the graphics
// layer's text services (trailing blanks ignored).
double NameWidth(const char *Name, const Layout_s &L, int32_t Font) {
  std::string text = Name;
  const size_t last = text.find_last_not_of(' ');
  // A name of blanks alone keeps one blank. The caller passes only non-empty names, so the text
  // never becomes empty.
  text.resize(last == std::string::npos ? 1 : last + 1);
  const GraphicsFrameServices_s &g = GetGraphicsFrameServices();
  const GrTextShape_s shape{Font, L.H};
  TextGlyphList glyphs;
  if (!g.ExpandTextToGlyphs(text.c_str(), shape, &glyphs))
    return 0.0;
  double widest = 0.0;
  // A name may break into several lines, and the widest one counts. Widths are in device units, so
  // the result is divided by the horizontal scale.
  for (double w : g.GetTextLineWidths(glyphs, g.GetTextHeight(shape)))
    widest = std::max(widest, w);
  return L.SX != 0 ? widest / std::fabs(L.SX) : 0.0;
}

// The legend's box with its margin (frame units).
void LegendBox(const Layout_s &L, size_t Entries, double *X1, double *X2, double *Y1, double *Y2) {
  // The row is 7 U of sample column plus the widest name, and the margin is a fraction of that
  // width. With U 3, W 19 and Margin 0.1, w is 40 and m is 4, so X 50 gives a box from 46 to 94.
  // The vertical margin is rescaled to look equally thick on the device.
  const double w = 7 * L.U + L.W;
  const double m = CurFrame->GlobalXY.Legend.Box.Margin * w;
  const double mv = L.SY != 0 ? m * std::fabs(L.SX / L.SY) : m;
  *X1 = L.X - m;
  *X2 = L.X + 7 * L.U + L.W + m;
  *Y2 = L.Y + mv;
  *Y1 = L.Y - (double(Entries) + 0.1) * L.R - mv;
}

// The order matters: the scales are needed for U and for measuring names, and W must be final
// before the box can be tested against the frame. Drawing and box queries both start from this
// layout, so they agree on the shifted position.
Layout_s ComputeLayout(const std::vector<int32_t> &Entries) {
  const SymbolLegend_s &legend = CurFrame->GlobalXY.Legend;
  Layout_s L;
  FrameScales(&L.SX, &L.SY);
  L.H = ConvertUnits(Units_e(legend.TextShape.SizeUnits), Units_Frame, legend.TextShape.Height);
  L.U = ToHorizontal(L, 0.75 * L.H);
  L.R = legend.RowSpacing * L.H;
  L.X = legend.XYPos.X, L.Y = legend.XYPos.Y;
  for (int32_t map : Entries) {
    HeapName name = MapName(map);
    if (name && *name)
      L.W = std::max(L.W, NameWidth(name.get(), L, legend.TextShape.Font));
  }
  // Placed where its names would reach past the frame, the legend moves
  // back inside it.
  double x1, x2, y1, y2, dx, dy;
  LegendBox(L, Entries.size(), &x1, &x2, &y1, &y2);
  LegendShiftIntoFrame(x1, x2, y1, y2, false, &dx, &dy);
  L.X += dx, L.Y += dy;
  return L;
}

void FrameToDevice(double X, double Y, double *DX, double *DY) {
  PlotDrawServices().FrameToDrawing(X, Y, DX, DY);
}

void DrawSamples(const XYMapAttributes_s &M, const Layout_s &L, double YS) {
  const XYLayers_s &layers = CurFrame->XYLayers;
  double dx, dy, ex, ey;
  // The line sample spans 6 U, leaving 1 U of gap before the name at 7 U. Symbols and bars are
  // centred on its middle, at 3 U, and are drawn over it.
  if (layers.ShowLines && M.Lines.Show) {
    ApplyXYMapLineStyle(M);
    FrameToDevice(L.X, YS, &dx, &dy);
    FrameToDevice(L.X + 6 * L.U, YS, &ex, &ey);
    GrMoveTo(dx, dy);
    GrLineTo(ex, ey);
  }
  FrameToDevice(L.X + 3 * L.U, YS, &dx, &dy);
  if (layers.ShowSymbols && M.Symbols.Show) {
    const auto &s = M.Symbols;
    // Thickness is a vertical frame length, so it is multiplied by SY and negated to come out
    // positive when SY is negative. The outline is requested only if the symbol is unfilled or its
    // fill has another colour.
    RenderHost().DrawScatterSymbol(s.SymbolShape, dx, dy, s.Size * std::fabs(L.SX),
                                   -(s.LineThickness * L.SY), !s.IsFilled || s.FillColor != s.Color,
                                   s.Color, s.IsFilled, s.FillColor);
  }
  if (layers.ShowBarCharts && M.BarCharts.Show) {
    const auto &b = M.BarCharts;
    const double aspect = PrintFlag ? 1.0 : AspectRatio;
    GrSetLineStyle(-(b.LineThickness * L.SY), LinePattern_Solid, 0.0, 2, 0);
    double hw, hh;
    // Size is the bar's thickness. Unless the dependency is 1, the bar stands upright: Size sets
    // its width and it fills 0.8 of the row height. For 1 it lies flat, with Size as its height
    // and a length of 4 U.
    if (M.Assign.FunctionDependency != 1) {
      hw = std::fabs(b.Size * L.SY / 2 / aspect);
      hh = std::fabs(0.4 * L.R * L.SY);
    } else {
      hh = std::fabs(b.Size * L.SY / 2);
      hw = std::fabs(2 * L.U * L.SX);
    }
    GrDrawRectangle(dx - hw, dy - hh, dx + hw, dy + hh, !b.IsFilled || b.FillColor != b.Color,
                    static_cast<ColorIndex_t>(BasicColorBase + b.Color), b.IsFilled,
                    static_cast<ColorIndex_t>(BasicColorBase + b.FillColor), false);
  }
}

void DrawEntries(const std::vector<int32_t> &Entries, const Layout_s &L) {
  const SymbolLegend_s &legend = CurFrame->GlobalXY.Legend;
  ClipToGridArea(true, CoordSys_Frame, 0.0);
  if (legend.ShowText) {
    int32_t k = 0;
    for (int32_t map : Entries) {
      // The row counter advances even for a skipped entry, so names stay level with the samples
      // drawn by the second loop, which counts the same way. Rows whose baseline is at or below
      // the frame's bottom edge are not drawn.
      const double yk = L.Y - ++k * L.R;
      HeapName name = MapName(map);
      if (yk <= 0 || !name || !*name)
        continue;
      double dx, dy;
      FrameToDevice(L.X + 7 * L.U, yk, &dx, &dy);
      GrTextShape_s shape{legend.TextShape.Font, L.H};
      GrDrawText(name.get(), shape, 0.0,
                 static_cast<ColorIndex_t>(BasicColorBase + legend.TextColor), nullptr, false,
                 TextAnchor_Left, 1.0, 0, &dx, &dy, false, false);
    }
  }
  int32_t k = 0;
  for (int32_t map : Entries) {
    const double yk = L.Y - ++k * L.R;
    // The sample sits 0.3 of the text height above the baseline, near the middle of the letters.
    // MapAt is not tested here because GetXYLegendEntries admits only maps that have attributes.
    if (yk > 0)
      DrawSamples(*MapAt(map), L, yk + 0.3 * L.H);
  }
}

} // namespace

std::vector<int32_t> GetXYLegendEntries() {
  std::vector<int32_t> active, entries;
  if (!CurFrame)
    return entries;
  for (int32_t m = GetNextMember(CurFrame->ActiveXYMaps, BAD_SET_VALUE); m != BAD_SET_VALUE;
       m = GetNextMember(CurFrame->ActiveXYMaps, m))
    if (MapAt(m))
      active.push_back(m);
  // A map is dropped when a later active map would give the same row, so the last of a set of
  // equals stands for them. If maps 0, 1 and 2 are active and 0 equals 2, the entries are 1, 2.
  // The pairwise search expands names again for each comparison, so its cost grows with the square
  // of the active maps.
  for (size_t a = 0; a < active.size(); ++a) {
    HeapName nameA = MapName(active[a]);
    Boolean_t later = false;
    for (size_t b = a + 1; b < active.size() && !later; ++b) {
      HeapName nameB = MapName(active[b]);
      later = SameLegendRow(*MapAt(active[a]), *MapAt(active[b]), nameA.get(), nameB.get());
    }
    if (!later)
      entries.push_back(active[a]);
  }
  return entries;
}

// With BoxMode set, it only measures and succeeds even without entries, giving a box with no rows.
// Otherwise it draws the rows, leaves the four outputs untouched, and returns false when there is
// nothing to draw.
Boolean_t ComputeXYLegendBox(Boolean_t BoxMode, double *X1, double *X2, double *Y1, double *Y2) {
  if (!CurFrame || CurFrame->FrameMode != Frame_XY || !CurFrame->GlobalXY.Legend.Show)
    return false;
  std::vector<int32_t> entries;
  try {
    entries = GetXYLegendEntries();
  } catch (const std::bad_alloc &) {
    return false;
  }
  const Layout_s L = ComputeLayout(entries);
  if (BoxMode) {
    LegendBox(L, entries.size(), X1, X2, Y1, Y2);
    return true;
  }
  if (entries.empty())
    return false;
  DrawEntries(entries, L);
  return true;
}

// The box goes first so that the rows land on top of it. Mode 0 handles the box alone, even for
// TextBox_None; other modes skip an absent box and go on to the rows.
void DrawXYLegend(int32_t Mode) {
  if (!CurFrame || CurFrame->FrameMode != Frame_XY || !CurFrame->GlobalXY.Legend.Show)
    return;
  const TextBox_s &box = CurFrame->GlobalXY.Legend.Box;
  if (box.BoxType != TextBox_None || Mode == 0) {
    double x1, x2, y1, y2;
    if (ComputeXYLegendBox(true, &x1, &x2, &y1, &y2))
      RenderHost().DrawLegendBox(box, x1, y1, x2, y2, Mode == 1);
    if (Mode == 0)
      return;
  }
  double x1, x2, y1, y2;
  ComputeXYLegendBox(false, &x1, &x2, &y1, &y2);
}
