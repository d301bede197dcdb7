// Contour lines and flooding (see ContourDraw.h).
#include "engine/render/ContourDraw.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/Blanking.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/frame/FrameCore.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/ContourLevels.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/PolylineClip.h"

namespace {
constexpr int16_t MultiColor_C = 255;
}

#include <algorithm>
#include <cmath>

std::vector<uint8_t> CellIsMarked;

namespace {

constexpr double OrderedTiny = 1e-40, FETiny = 1e-50;
constexpr int32_t ColorMapPenKind = 20;
constexpr int32_t ElementsPerInterruptCheck = 400;

Boolean_t Interrupted() {
  return GetGraphicsInterfaceServices().Interrupted();
}

// Reads the values of an array without a type switch per value where the
// array holds floats or doubles.
struct ValueReader {
  const FieldData_s *Data = nullptr;
  const float *F = nullptr;
  const double *D = nullptr;
  explicit ValueReader(const FieldData_s *A) : Data(A) {
    if (GetFieldDataType(A) == FieldDataType_Float)
      F = static_cast<const float *>(GetFieldDataValuesPtr(A));
    else if (GetFieldDataType(A) == FieldDataType_Double)
      D = static_cast<const double *>(GetFieldDataValuesPtr(A));
  }
  double operator()(int32_t I) const { return F ? F[I] : D ? D[I] : GetFieldDataValue(Data, I); }
};

// An ordered plane: base node, strides and cell counts along u and v.
struct Plane_s {
  int32_t Base = 0, UStep = 1, VStep = 1, NU = 0, NV = 0;
  int32_t Node(int32_t U, int32_t V) const { return Base + U * UStep + V * VStep; }
};

Plane_s PlaneOf(int32_t Kind, int32_t Index) {
  switch (Kind) {
  case 0:
    return {Index, CurIMax, CurIMax * CurJMax, CurJMax - 1, CurKMax - 1};
  case 1:
    return {Index * CurIMax, 1, CurIMax * CurJMax, CurIMax - 1, CurKMax - 1};
  default:
    return {Index * CurIMax * CurJMax, 1, CurIMax, CurIMax - 1, CurJMax - 1};
  }
}

// Corner nodes of the cell at (U, V) in the order c0..c3.
void CellCorners(const Plane_s &P, int32_t U, int32_t V, int32_t C[4]) {
  C[0] = P.Node(U, V);
  C[1] = C[0] + P.UStep;
  C[2] = C[1] + P.VStep;
  C[3] = C[0] + P.VStep;
}

// Edge e joins corner (e + 1) % 4 to corner (e + 2) % 4.
constexpr int32_t EdgeStart[4] = {1, 2, 3, 0};
constexpr int32_t EdgeEnd[4] = {2, 3, 0, 1};

// The scratch line of a trace: flushed to the screen whenever it fills,
// the last point kept as the start of the rest.
class TraceLine {
public:
  TraceLine() {
    const int32_t capacity = std::max<int32_t>(GlobalStyle.Limits.MaxPtsInALine, 2);
    if (!Scratch.X || Capacity != capacity) {
      DeallocPtr(&Scratch.X);
      DeallocPtr(&Scratch.Y);
      Scratch.X = AllocFieldData(capacity, FieldDataType_Double, false);
      Scratch.Y = AllocFieldData(capacity, FieldDataType_Double, false);
      Capacity = Scratch.X && Scratch.Y ? capacity : 0;
    }
  }
  void Add(double X, double Y) {
    if (Capacity == 0)
      return;
    if (Count == Capacity) {
      Flush();
      const double lx = LastX, ly = LastY;
      Count = 0;
      Put(lx, ly);
    }
    Put(X, Y);
  }
  void Flush() {
    if (Count < 2)
      return;
    PolylineSource.X = Scratch.X;
    PolylineSource.Y = Scratch.Y;
    PolylineSource.Z = nullptr;
    DrawClippedPolyline(0, 1, Count - 1, false, false);
  }
  static void Free() {
    DeallocPtr(&Scratch.X);
    DeallocPtr(&Scratch.Y);
    Capacity = 0;
  }

private:
  void Put(double X, double Y) {
    static_cast<double *>(GetFieldDataValuesPtr(Scratch.X))[Count] = X;
    static_cast<double *>(GetFieldDataValuesPtr(Scratch.Y))[Count] = Y;
    LastX = X, LastY = Y;
    ++Count;
  }
  static PolylineArrays_s Scratch;
  static int32_t Capacity;
  int32_t Count = 0;
  double LastX = 0, LastY = 0;
};
PolylineArrays_s TraceLine::Scratch;
int32_t TraceLine::Capacity = 0;

struct LevelTrace_s {
  Plane_s P;
  int32_t Kind;
  int32_t Zone;
  double Level;
  ValueReader V, X, Y;
};

void AddCrossing(const LevelTrace_s &T, int32_t U, int32_t V, int32_t Edge, TraceLine *Line) {
  int32_t c[4];
  CellCorners(T.P, U, V, c);
  const int32_t a = c[EdgeStart[Edge]], b = c[EdgeEnd[Edge]];
  double t;
  if (!EdgeCrossing(T.V(a), T.V(b), T.Level, OrderedTiny, &t))
    t = 0.5;
  Line->Add(T.X(a) + t * (T.X(b) - T.X(a)), T.Y(a) + t * (T.Y(b) - T.Y(a)));
}

uint8_t &Mark(const LevelTrace_s &T, int32_t U, int32_t V) {
  return CellIsMarked[size_t(T.P.Node(U, V))];
}

// Follows one line from the cell (U, V), entering through Entry.
void TraceLineFromEdge(const LevelTrace_s &T, int32_t U, int32_t V, int32_t Entry) {
  TraceLine line;
  AddCrossing(T, U, V, Entry, &line);
  Mark(T, U, V) &= uint8_t(~(1u << Entry));
  for (;;) {
    const uint8_t bits = Mark(T, U, V);
    int32_t exit = -1;
    for (int32_t d = 1; d <= 3 && exit < 0; ++d)
      if (bits & (1u << ((Entry - d + 4) & 3)))
        exit = (Entry - d + 4) & 3;
    if (exit < 0)
      break;
    AddCrossing(T, U, V, exit, &line);
    Mark(T, U, V) &= uint8_t(~(1u << exit));
    U += exit == 0 ? 1 : exit == 2 ? -1 : 0;
    V += exit == 1 ? 1 : exit == 3 ? -1 : 0;
    if (U < 0 || V < 0 || U >= T.P.NU || V >= T.P.NV)
      break;
    Entry = (exit + 2) & 3;
    Mark(T, U, V) &= uint8_t(~(1u << Entry));
  }
  line.Flush();
}

void MarkCrossedEdges(const LevelTrace_s &T) {
  for (int32_t v = 0; v < T.P.NV; ++v) {
    for (int32_t u = 0; u < T.P.NU; ++u) {
      int32_t c[4];
      CellCorners(T.P, u, v, c);
      const Boolean_t up[4] = {T.V(c[0]) >= T.Level, T.V(c[1]) >= T.Level, T.V(c[2]) >= T.Level,
                               T.V(c[3]) >= T.Level};
      uint8_t bits = 0;
      for (int32_t e = 0; e < 4; ++e)
        if (up[EdgeStart[e]] != up[EdgeEnd[e]])
          bits |= uint8_t(1u << e);
      if (bits && !PassesValueBlanking(T.Kind, c[0], false, false, T.Zone))
        bits = 0;
      CellIsMarked[size_t(c[0])] = bits;
    }
  }
}

void TraceOpenLines(const LevelTrace_s &T) {
  const Plane_s &p = T.P;
  for (int32_t u = 0; u < p.NU; ++u)
    if (Mark(T, u, 0) & 8)
      TraceLineFromEdge(T, u, 0, 3);
  for (int32_t v = 0; v < p.NV; ++v)
    if (Mark(T, p.NU - 1, v) & 1)
      TraceLineFromEdge(T, p.NU - 1, v, 0);
  for (int32_t v = 0; v < p.NV; ++v)
    if (Mark(T, 0, v) & 4)
      TraceLineFromEdge(T, 0, v, 2);
  for (int32_t u = 0; u < p.NU; ++u)
    if (Mark(T, u, p.NV - 1) & 2)
      TraceLineFromEdge(T, u, p.NV - 1, 1);
}

void TraceRemainingLines(const LevelTrace_s &T) {
  const Plane_s &p = T.P;
  for (int32_t v = 0; v < p.NV && !Interrupted(); ++v) {
    for (int32_t u = 0; u < p.NU; ++u) {
      for (int32_t e = 0; e < 4; ++e) {
        if (!(Mark(T, u, v) & (1u << e)))
          continue;
        TraceLineFromEdge(T, u, v, e);
        const int32_t nu = u + (e == 0 ? 1 : e == 2 ? -1 : 0);
        const int32_t nv = v + (e == 1 ? 1 : e == 3 ? -1 : 0);
        const int32_t back = (e + 2) & 3;
        if (nu >= 0 && nv >= 0 && nu < p.NU && nv < p.NV && (Mark(T, nu, nv) & (1u << back)))
          TraceLineFromEdge(T, nu, nv, back);
      }
    }
  }
}

// Marks the plane for Level and runs Trace; nothing without marks or cells.
template <class F>
void WithMarkedPlane(int32_t Zone, int32_t Kind, int32_t Index, double Level, F Trace) {
  if (CellIsMarked.size() < size_t(CurNumPoints) || CellIsMarked.empty()) {
    ReportError("Internal Error! CellIsMarked array not allocated.");
    return;
  }
  LevelTrace_s t{
      PlaneOf(Kind, Index), Kind, Zone, Level, ValueReader(CurContourVar), ValueReader(CurX),
      ValueReader(CurY)};
  if (t.P.NU < 1 || t.P.NV < 1)
    return;
  std::fill(CellIsMarked.begin(), CellIsMarked.end(), uint8_t(0));
  MarkCrossedEdges(t);
  Trace(t);
}

void TraceOrderedLevel(int32_t Zone, int32_t Kind, int32_t Index, double Level) {
  WithMarkedPlane(Zone, Kind, Index, Level, [](const LevelTrace_s &T) {
    TraceOpenLines(T);
    TraceRemainingLines(T);
  });
}

// The four corner nodes of a cell or element face.
void CornerNodes(Boolean_t IsFE, int32_t Kind, int32_t Cell, int32_t N[4]) {
  N[0] = N[1] = N[2] = N[3] = Cell;
  GetCellIndicies(IsFE, IsFE ? 0 : (Kind == 8 ? 2 : Kind), Cell, &N[0], &N[1], &N[2], &N[3]);
}

void DrawFECellContour(int32_t Cell, double Level) {
  if (!PassesValueBlanking(2, Cell, true, false, 0))
    return;
  int32_t n[4];
  CornerNodes(true, 9, Cell, n);
  double v[4], x[4], y[4];
  for (int32_t i = 0; i < 4; ++i) {
    v[i] = GetFieldDataValue(CurContourVar, n[i]);
    x[i] = GetFieldDataValue(CurX, n[i]);
    y[i] = GetFieldDataValue(CurY, n[i]);
  }
  if (*std::min_element(v, v + 4) > Level || *std::max_element(v, v + 4) < Level)
    return;
  const auto &cut = CurFrame->GlobalContour.FloodCutoff;
  if (cut.Include && (Level < cut.RangeMin || Level > cut.RangeMax))
    return;
  if (!CellIntersectsClipRect(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]))
    return;
  double px[4], py[4];
  int32_t found = 0;
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t j = (k + 1) % 4;
    double t;
    if (n[k] == n[j] || !EdgeCrossing(v[k], v[j], Level, FETiny, &t))
      continue;
    px[found] = x[k] + t * (x[j] - x[k]);
    py[found] = y[k] + t * (y[j] - y[k]);
    if (++found % 2 == 0) {
      double sx = px[found - 2], sy = py[found - 2], ex = px[found - 1], ey = py[found - 1];
      ClipAndDrawSegment(&sx, &sy, &ex, &ey, false, false);
    }
  }
}

// ---- Flooding -------------------------------------------------------------------

struct FloodCell_s {
  double V[4];  // corner values
  double DX[4]; // corners in drawing units
  double DY[4];
  double Nudge;
};

void FillPolygon(const std::vector<std::pair<double, double>> &Points, ColorIndex_t Color) {
  if (Points.size() < 3 || Color == NoColor_C)
    return;
  GrBeginPolygon();
  for (const auto &[x, y] : Points)
    GrAddPolygonPoint(x, y);
  GrEndPolygon(true, Color, false, Color, false);
}

std::vector<std::pair<double, double>> WholeCell(const FloodCell_s &C) {
  return {{C.DX[0], C.DY[0]}, {C.DX[1], C.DY[1]}, {C.DX[2], C.DY[2]}, {C.DX[3], C.DY[3]}};
}

double Raised(double V, double L, double Nudge) {
  return V == L ? V + Nudge : V;
}

// The pieces of the band Lower <= v < Upper (HasUpper FALSE: no upper
// bound) of a cell: its boundary walked corner by corner with the
// crossings of both bounds, split at the upper crossings where the walk
// enters the band, so a saddle gives two pieces.
void BandPieces(const FloodCell_s &C, double Lower, double Upper, Boolean_t HasUpper,
                ColorIndex_t Color) {
  struct Point_s {
    double X, Y;
    Boolean_t UpperCrossing, Entering;
  };
  std::vector<Point_s> walk;
  auto inBand = [&](double v) {
    const double lv = Raised(v, Lower, C.Nudge);
    const double uv = HasUpper ? Raised(v, Upper, C.Nudge) : v;
    return lv >= Lower && (!HasUpper || uv < Upper);
  };
  for (int32_t j = 0; j < 4; ++j) {
    const int32_t k = (j + 1) % 4;
    if (inBand(C.V[j]))
      walk.push_back({C.DX[j], C.DY[j], false, false});
    double a = Raised(C.V[j], Lower, C.Nudge), b = Raised(C.V[k], Lower, C.Nudge);
    std::pair<double, Point_s> crossings[2];
    int32_t count = 0;
    if ((a >= Lower) != (b >= Lower)) {
      const double t = (Lower - a) / (b - a);
      crossings[count++] = {
          t, {C.DX[j] + t * (C.DX[k] - C.DX[j]), C.DY[j] + t * (C.DY[k] - C.DY[j]), false, false}};
    }
    if (HasUpper) {
      a = Raised(C.V[j], Upper, C.Nudge), b = Raised(C.V[k], Upper, C.Nudge);
      if ((a >= Upper) != (b >= Upper)) {
        const double t = (Upper - a) / (b - a);
        crossings[count++] = {t,
                              {C.DX[j] + t * (C.DX[k] - C.DX[j]), C.DY[j] + t * (C.DY[k] - C.DY[j]),
                               true, b < Upper}};
      }
    }
    if (count == 2 && crossings[1].first < crossings[0].first)
      std::swap(crossings[0], crossings[1]);
    for (int32_t i = 0; i < count; ++i)
      walk.push_back(crossings[i].second);
  }
  const auto firstUpper =
      std::find_if(walk.begin(), walk.end(), [](const Point_s &P) { return P.UpperCrossing; });
  if (firstUpper == walk.end()) {
    std::vector<std::pair<double, double>> piece;
    for (const Point_s &p : walk)
      piece.emplace_back(p.X, p.Y);
    FillPolygon(piece, Color);
    return;
  }
  const size_t n = walk.size();
  for (size_t s = 0; s < n; ++s) {
    if (!walk[s].UpperCrossing || !walk[s].Entering)
      continue;
    std::vector<std::pair<double, double>> piece{{walk[s].X, walk[s].Y}};
    for (size_t i = (s + 1) % n; i != s; i = (i + 1) % n) {
      piece.emplace_back(walk[i].X, walk[i].Y);
      if (walk[i].UpperCrossing)
        break;
    }
    FillPolygon(piece, Color);
  }
}

Boolean_t ReadFloodCell(int32_t Cell, int32_t Kind, Boolean_t IsFE, int32_t ContourType,
                        FloodCell_s *C) {
  int32_t n[4];
  CornerNodes(IsFE, Kind, Cell, n);
  double x[4], y[4];
  for (int32_t i = 0; i < 4; ++i) {
    x[i] = GetFieldDataValue(CurX, n[i]);
    y[i] = GetFieldDataValue(CurY, n[i]);
  }
  if (!CellIntersectsClipRect(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]))
    return false;
  for (int32_t i = 0; i < 4; ++i) {
    PlotToDrawing(x[i], y[i], &C->DX[i], &C->DY[i]);
    C->V[i] = GetFieldDataValue(CurContourVar, n[i]);
  }
  if (ContourType == ContourType_CornerCell) {
    std::fill(C->V + 1, C->V + 4, C->V[0]);
  } else if (ContourType == ContourType_AverageCell) {
    double sum = 0.0;
    int32_t count = 0;
    for (int32_t i = 0; i < 4; ++i)
      if (n[i] != n[(i + 1) % 4])
        sum += C->V[i], ++count;
    std::fill(C->V, C->V + 4, count ? sum / count : C->V[0]);
  }
  return true;
}

ColorIndex_t BandColor(int32_t Band) {
  return GetContourBandColor(static_cast<int16_t>(std::max(Band, 0)));
}

void FloodSplitCell(const FloodCell_s &C, int32_t K0, double VMin, double VMax) {
  const std::vector<double> &breaks = FloodBandFloors;
  const int32_t n = NumFloodBandFloors, s = FloodBandsStartBelowFirstLevel;
  const auto &cut = CurFrame->GlobalContour.FloodCutoff;
  double varMin, varMax;
  GetContourVarRange(&varMin, &varMax);
  const Boolean_t cutBelow = cut.Include && cut.RangeMin > varMin;
  const Boolean_t cutAbove = cut.Include && varMax > cut.RangeMax;
  (void)VMin;
  for (int32_t k = K0; k <= n && (k == K0 || breaks[size_t(k - 1)] <= VMax); ++k) {
    const double lower = k == 0 ? std::min(breaks[0], varMin) : breaks[size_t(k - 1)];
    const Boolean_t filled =
        (!cutBelow || cut.RangeMin <= lower) && (!cutAbove || lower < cut.RangeMax);
    if (filled)
      BandPieces(C, lower, k < n ? breaks[size_t(k)] : 0.0, k < n, BandColor(k - s));
  }
}

} // namespace

Boolean_t EdgeCrossing(double A, double B, double L, double Tiny, double *T) {
  if ((A - L >= 0) == (B - L >= 0))
    return false;
  const double raise = std::max(std::fabs(A - B) * 0.0001, Tiny);
  if (A == L)
    A += raise;
  if (B == L)
    B += raise;
  *T = A == B ? 0.5 : (L - A) / (B - A);
  return true;
}

void TraceOneLine(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex, double Level, int32_t U,
                  int32_t V, int32_t Entry) {
  WithMarkedPlane(Zone, PlaneKind, PlaneIndex, Level, [&](const LevelTrace_s &T) {
    if (U >= 0 && V >= 0 && U < T.P.NU && V < T.P.NV && (Mark(T, U, V) & (1u << Entry)))
      TraceLineFromEdge(T, U, V, Entry & 3);
  });
}

Boolean_t AllocCellMarks() {
  try {
    CellIsMarked.assign(size_t(std::max(CurNumPoints, 0)), uint8_t(0));
  } catch (const std::bad_alloc &) {
    ReportError("Out of memory while allocating scratch space to do contour plot.");
    return false;
  }
  return true;
}

void FreeCellMarks() {
  CellIsMarked.clear();
  CellIsMarked.shrink_to_fit();
}

Boolean_t PlaneIsDrawable(int32_t PlaneKind) {
  switch (PlaneKind) {
  case 0:
    return CurJMax > 1 && CurKMax > 1;
  case 1:
    return CurIMax > 1 && CurKMax > 1;
  case 2:
    return CurIMax > 1 && CurJMax > 1;
  default:
    return true;
  }
}

void DrawZoneContours(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex) {
  if (!CurFrame || !CurZoneStyle || !CurContourVar || !CurX || !CurY)
    return;
  if (!CurNodeMap && !PlaneIsDrawable(PlaneKind))
    return;
  const auto &style = CurZoneStyle->Contour;
  if (style.ContourType >= ContourType_Flood && style.ContourType <= ContourType_CornerCell)
    FloodZonePlane(Zone, PlaneKind, PlaneIndex, style.ContourType);
  if ((style.ContourType == ContourType_Lines ||
       style.ContourType == ContourType_BothLinesAndFlood) &&
      CurFrame->GlobalContour.NumLevels > 0)
    DrawZoneContourLines(Zone, PlaneKind, PlaneIndex, style.Color);
}

void DrawZoneContourLines(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex, int16_t LineColor) {
  if (!CurNodeMap && CellIsMarked.size() < size_t(CurNumPoints)) {
    ReportError("Internal Error! CellIsMarked array not allocated.");
    return;
  }
  const std::vector<double> &levels = CurFrame->LevelValues;
  for (int32_t i = 0; i < int32_t(levels.size()) && !Interrupted(); ++i) {
    ColorIndex_t color = static_cast<ColorIndex_t>(BasicColorBase + LineColor);
    if (LineColor == MultiColor_C) {
      color = GetContourBandColor(static_cast<int16_t>(i));
      if (color == NoColor_C)
        continue;
    }
    TraceLevelLines(Zone, PlaneKind, PlaneIndex, i, color);
  }
}

void SetContourLineColorAndStyle(ColorIndex_t Color, double LevelValue, int32_t Level) {
  GrSetColor(Color, Color < BasicColorBase ? ColorMapPenKind : Color - BasicColorBase, false);
  const auto &lineStyle = CurFrame->GlobalContour.ContourLineStyle;
  int32_t pattern = LinePattern_Solid;
  double patternLength = lineStyle.PatternLength;
  if (lineStyle.ContourLineMode == 1)
    pattern = Level % (lineStyle.LineSkip + 1) == 0 ? LinePattern_Solid : LinePattern_Dashed;
  else if (lineStyle.ContourLineMode == 2)
    pattern = LevelValue < 0 ? LinePattern_Dashed : LinePattern_Solid;
  else if (CurZoneStyle)
    pattern = CurZoneStyle->Contour.LinePattern,
    patternLength = CurZoneStyle->Contour.PatternLength;
  const double scale = GetYScaleFactor(CoordSys_Frame, CoordSys_Screen);
  const double thickness = CurZoneStyle ? CurZoneStyle->Contour.LineThickness : 0.001;
  GrSetLineStyle(std::fabs(thickness * scale), pattern, std::fabs(patternLength * scale),
                 pattern == LinePattern_Solid ? 2 : 0, 0);
}

void TraceLevelLines(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex, int32_t Level,
                     ColorIndex_t Color) {
  if (!CurFrame || Level < 0 || Level >= int32_t(CurFrame->LevelValues.size()))
    return;
  const double value = CurFrame->LevelValues[size_t(Level)];
  SetContourLineColorAndStyle(Color, value, Level);
  if (!CurNodeMap) {
    TraceOrderedLevel(Zone, PlaneKind == 8 ? 2 : PlaneKind, PlaneIndex, value);
    return;
  }
  for (int32_t cell = 0; cell < CurJMax; ++cell) {
    if (cell % ElementsPerInterruptCheck == 0 && Interrupted())
      return;
    DrawFECellContour(cell, value);
  }
}

void FloodZonePlane(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex, int32_t ContourType) {
  SetBandColorScale();
  const int32_t translucency = CurZoneStyle ? CurZoneStyle->Contour.FloodTranslucency : 0;
  if (translucency != 0)
    GrSetFillPattern(translucency);
  if (CurNodeMap) {
    for (int32_t cell = 0; cell < CurJMax; ++cell) {
      if (cell % ElementsPerInterruptCheck == 0 && Interrupted())
        break;
      if (PassesValueBlanking(2, cell, true, false, Zone))
        DrawFloodedCell(cell, 9, Zone, true, ContourType);
    }
  } else {
    const Plane_s p = PlaneOf(PlaneKind == 8 ? 2 : PlaneKind, PlaneIndex);
    for (int32_t v = 0; v < p.NV && !Interrupted(); ++v)
      for (int32_t u = 0; u < p.NU; ++u)
        if (PassesValueBlanking(PlaneKind, p.Node(u, v), false, false, Zone))
          DrawFloodedCell(p.Node(u, v), PlaneKind, Zone, false, ContourType);
  }
  if (translucency != 0)
    GrSetFillPattern(0);
}

void DrawFloodedCell(int32_t Cell, int32_t PlaneKind, int32_t, Boolean_t IsFE,
                     int32_t ContourType) {
  FloodCell_s c;
  if (!CurFrame || !ReadFloodCell(Cell, PlaneKind, IsFE, ContourType, &c))
    return;
  const double vMin = *std::min_element(c.V, c.V + 4), vMax = *std::max_element(c.V, c.V + 4);
  c.Nudge = std::max((vMax - vMin) * 0.0001, 1e-50);
  const std::vector<double> &breaks = FloodBandFloors;
  const int32_t n = NumFloodBandFloors, s = FloodBandsStartBelowFirstLevel;
  if (n == 0) {
    // No floors: the cell is one band, the band its first corner lies in.
    const std::vector<double> &levels = CurFrame->LevelValues;
    FillPolygon(WholeCell(c),
                BandColor(int32_t(std::upper_bound(levels.begin(), levels.end(), c.V[0]) -
                                  levels.begin())));
    return;
  }
  const auto &cut = CurFrame->GlobalContour.FloodCutoff;
  double varMin, varMax;
  GetContourVarRange(&varMin, &varMax);
  const Boolean_t cutBelow = cut.Include && cut.RangeMin > varMin;
  const Boolean_t cutAbove = cut.Include && varMax > cut.RangeMax;
  if ((cutBelow && vMax <= cut.RangeMin) || (cutAbove && vMin >= cut.RangeMax))
    return;
  auto passesAsUpper = [&](double U) {
    return (!cutBelow || cut.RangeMin < U) && (!cutAbove || U <= cut.RangeMax);
  };
  auto passesAsLower = [&](double L) {
    return (!cutBelow || cut.RangeMin <= L) && (!cutAbove || L < cut.RangeMax);
  };
  if (vMax < breaks[0]) {
    if (passesAsUpper(breaks[0]))
      FillPolygon(WholeCell(c), BandColor(0));
    return;
  }
  if (vMin >= breaks[size_t(n - 1)]) {
    if (passesAsLower(breaks[size_t(n - 1)]))
      FillPolygon(WholeCell(c), BandColor(n - s));
    return;
  }
  int32_t k0 = n - 1;
  for (int32_t k = 0; k < n - 1; ++k)
    if (vMin < breaks[size_t(k)]) {
      k0 = k;
      break;
    }
  if (breaks[size_t(k0)] > vMax) {
    if (passesAsUpper(breaks[size_t(k0)]))
      FillPolygon(WholeCell(c), BandColor(k0 - s));
    return;
  }
  FloodSplitCell(c, k0, vMin, vMax);
}

void ResetContourDraw() {
  FreeCellMarks();
  TraceLine::Free();
}
