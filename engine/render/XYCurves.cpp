// The walk over an XY-map's points and the plotting passes (see
// XYCurves.h). One walk at a time: the map, its transforms and the point
// arrays are module state for the length of a call.
#include "engine/render/XYCurves.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/base/Set.h"
#include "engine/data/Blanking.h"
#include "engine/data/DataSet.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/frame/DataRanges.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/CurveFits.h"
#include "engine/render/DataLabels.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/RenderHostServices.h"
#include "platform/os/ReplacementFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

// Walks the points of an XY-map and, by mode, draws them, finds their range, tests for a hit,
// scans them or produces curve text. ProcessXYMapCurve fills the shared Walk record, sets up the
// zone and sends the selected index lines through ProcessIndexLine. That collects the points for
// the curve, collects them again without weights or fit filters, and runs the bar, error bar and
// symbol passes over the second set. Results go out through the four pointers in Walk.Query, whose
// meaning depends on the mode. The later functions loop over the active maps, write curve
// information to a text or file, and measure a map's extent.
std::string LastCurveInfoFileName;

namespace {

// The largest number of points one index line may give after weighting.
constexpr int64_t MaxWeightedPoints = MaxZonePoints;

// The state of the walk in progress. ProcessXYMapCurve resets and fills it before the helpers
// below read it, so a nested call would overwrite the outer walk. Map and the field data pointers
// are borrowed from the current frame and its data set.
struct Walk_s {
  const XYMapAttributes_s *Map = nullptr;
  int32_t MapNum = -1;
  Boolean_t DoFullDrawing = true;
  ProcessXYMode_e Mode = ProcessXY_Draw;
  XYQuery_s Query;
  int32_t Zone = 0;
  Boolean_t IsFE = false;
  FieldData_pa XVar = nullptr, YVar = nullptr, WeightVar = nullptr, ErrorVar = nullptr;
};
Walk_s Walk;

ColorIndex_t XYCurvesBasic(int32_t Color) {
  return static_cast<ColorIndex_t>(BasicColorBase + Color);
}

// Scan modes look at single points only: no arrays are allocated, no curve is computed and no pass
// is run.
Boolean_t IsScanMode(ProcessXYMode_e Mode) {
  return Mode == ProcessXY_InRect || Mode == ProcessXY_PickInRect || Mode == ProcessXY_FirstPoint ||
         Mode == ProcessXY_NearestPoint;
}

// Only these forms take weights and the independent variable range; splines and line segments
// ignore both.
Boolean_t IsFit(int32_t Form) {
  return Form == Curve_PolynomialFit || Form == Curve_ExponentialFit || Form == Curve_PowerFit;
}

double AspectNow() {
  return PrintFlag ? 1.0 : AspectRatio;
}

// The collected points of one index line: X and Y (divided by their
// scales), the node each came from.
struct MapPoints_s {
  FieldData_pa XData = nullptr, YData = nullptr;
  double *X = nullptr, *Y = nullptr;
  std::vector<int32_t> Node;
  int32_t Count = 0;
  double XScale = 1.0, YScale = 1.0;
  MapPoints_s() = default;
  // The destructor frees both arrays, so a copy would free them a second time.
  MapPoints_s(const MapPoints_s &) = delete;
  MapPoints_s &operator=(const MapPoints_s &) = delete;
  ~MapPoints_s() { Free(); }
  void Free() {
    DeallocPtr(&XData);
    DeallocPtr(&YData);
    // X and Y point into the arrays just freed and must not outlive them. The scales are left
    // alone.
    X = Y = nullptr;
    Node.clear();
    Count = 0;
  }
  // Drops earlier contents and makes room for exactly N points. A failure at any of the three
  // allocations frees the rest, so the object is either ready or empty.
  Boolean_t Alloc(int64_t N) {
    Free();
    XData = AllocFieldData(int32_t(N), FieldDataType_Double, false);
    YData = AllocFieldData(int32_t(N), FieldDataType_Double, false);
    if (!XData || !YData) {
      Free();
      return false;
    }
    try {
      Node.reserve(size_t(N));
    } catch (const std::bad_alloc &) {
      Free();
      return false;
    }
    X = static_cast<double *>(GetFieldDataValuesPtr(XData));
    Y = static_cast<double *>(GetFieldDataValuesPtr(YData));
    return true;
  }
  // There is no bounds check: the caller may append no more points than it passed to Alloc.
  void Append(double PX, double PY, int32_t PNode) {
    X[Count] = PX;
    Y[Count] = PY;
    Node.push_back(PNode);
    ++Count;
  }
};

// Frame units of a data point (for skipping distances).
void DataToFrame(double X, double Y, double *FX, double *FY) {
  double dx, dy;
  // Takes the device position back to frame units by removing the frame origin and dividing by the
  // scale. A zero scale gives 0 instead of a division by zero.
  XYDataToDevice(X, Y, &dx, &dy);
  const XYWalkAxes_s &a = XYWalkAxes();
  *FX = a.FrameScaleX != 0 ? (dx - a.FrameX0) / a.FrameScaleX : 0.0;
  *FY = a.FrameScaleY != 0 ? (dy - a.FrameY0) / a.FrameScaleY : 0.0;
}

const AxisDetail_s *AxisX() {
  return GetAxisRecord('X', CurrentXAxis);
}
const AxisDetail_s *AxisY() {
  return GetAxisRecord('Y', CurrentYAxis);
}

Boolean_t PositiveOnLogAxes(double X, double Y) {
  return (!XYWalkAxes().X.IsLog || X > 0.0) && (!XYWalkAxes().Y.IsLog || Y > 0.0);
}

void CheckAndFlush(int32_t Counter, int32_t Every) {
  // Counter 0 is left out, so a pass does not flush before its first point has been handled.
  if (Counter > 0 && Counter % Every == 0) {
    RenderHost().CheckForInterrupt();
    RenderHost().FlushFrame();
  }
}

// ---- Collecting the points of one index line ---------------------------------

struct CollectFlags_s {
  Boolean_t ScanOnly = false;
  Boolean_t Weights = false;
  Boolean_t FitFilters = false;
};

// Whether node N takes part in the curve (step 3 of the walk).
Boolean_t PointTakesPart(int32_t N, Boolean_t RangeFilter, double *X, double *Y) {
  const XYMapAttributes_s &m = *Walk.Map;
  *X = GetFieldDataValue(Walk.XVar, N);
  *Y = GetFieldDataValue(Walk.YVar, N);
  // With FunctionDependency 1 the curve is x as a function of y, so the range limits apply to y.
  // Both limits are inclusive.
  const double ind = m.Assign.FunctionDependency == 1 ? *Y : *X;
  if (RangeFilter && (ind < m.Curves.IndVarMin || ind > m.Curves.IndVarMax))
    return false;
  if (CurFrame->Blanking.Value.Include &&
      !PassesValueBlanking(BlankCell_K, N, Walk.IsFE, true, Walk.Zone))
    return false;
  // Modes that report positions or ranges drop points a log axis cannot show. Drawing does not
  // drop them here; the bar, error bar and symbol passes have their own range tests.
  const Boolean_t logTest =
      IsScanMode(Walk.Mode) || Walk.Mode == ProcessXY_GetRange || Walk.Mode == ProcessXY_HitTest;
  return !logTest || PositiveOnLogAxes(*X, *Y);
}

// The repeat count of node N by its weight; -1 after the message.
int64_t PointRepeats(int32_t N, Boolean_t Weights) {
  if (!Weights || !Walk.WeightVar)
    return 1;
  const double w = GetFieldDataValue(Walk.WeightVar, N);
  // A bad weight stops the whole index line, not just this point, since the caller gives up on a
  // negative count.
  if (w < 0.0 || std::isnan(w)) {
    ReportError("Weighting Factor less than 0, Curve not Drawn");
    NoteCurveFailure();
    return -1;
  }
  if (w >= 10000.0) {
    ReportError("Weighting Factor greater than 10000, Curve not Drawn");
    NoteCurveFailure();
    return -1;
  }
  // Rounds to a whole count: 2.6 gives 3, while 0.4 gives 0 and so leaves the point out of the
  // fit.
  return int64_t(w + 0.499);
}

// A point of a scan mode; TRUE ends the walk.
Boolean_t ScanPoint(double X, double Y, int32_t N) {
  XYQuery_s &q = Walk.Query;
  double dx, dy;
  XYDataToDevice(X, Y, &dx, &dy);
  switch (Walk.Mode) {
  case ProcessXY_InRect:
  case ProcessXY_PickInRect: {
    // Here the outputs serve as input: the rectangle's lowest x and y, then its highest x and y,
    // in device units.
    if (dx < *q.Out1 || dx > *q.Out3 || dy < *q.Out2 || dy > *q.Out4)
      return false;
    if (Walk.Mode == ProcessXY_InRect)
      return true;
    // A pick goes on to the next point as long as AddPickedObject returns true; a false result
    // ends the walk.
    return !RenderHost().AddPickedObject(PickObject_XYMapping, Walk.MapNum, N);
  }
  case ProcessXY_FirstPoint:
    *q.Out1 = X, *q.Out2 = Y, *q.Out3 = N;
    return true;
  case ProcessXY_NearestPoint: {
    const double d = (dx - q.QueryX) * (dx - q.QueryX) + (dy - q.QueryY) * (dy - q.QueryY);
    // Out3 comes in as the best squared device distance so far, so the caller must start it high.
    // The walk never ends early in this mode, and of equally near points the first is kept.
    if (d < *q.Out3)
      *q.Out1 = X, *q.Out2 = Y, *q.Out3 = d, *q.Out4 = N;
    return false;
  }
  default:
    return false;
  }
}

double HalfLargestMagnitude(const double *V, int32_t N) {
  double largest = 0.0;
  for (int32_t i = 0; i < N; ++i)
    largest = std::max(largest, std::fabs(V[i]));
  // Dividing by half the largest magnitude brings the values into -2 to 2: a largest value of 100
  // gives the scale 50. Data that are all zero give 0.5, so the caller does not divide by zero.
  return largest > 0.0 ? largest / 2 : 0.5;
}

// Sorts by the independent value (stable, ascending), merges runs of
// equal values into their mean, or drops repeated points.
void ArrangePoints(MapPoints_s *P, Boolean_t Sort, Boolean_t Merge, Boolean_t DropRepeats) {
  // ind and dep are the same arrays as X and Y under the names the sort and the merge need, so
  // writing through them changes the points in place.
  double *ind = Walk.Map->Assign.FunctionDependency == 1 ? P->Y : P->X;
  double *dep = ind == P->X ? P->Y : P->X;
  const int32_t n = P->Count;
  if (Sort) {
    // An order list is sorted instead of the values, so that the two coordinates and the node of a
    // point move together.
    std::vector<int32_t> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [ind](int32_t A, int32_t B) { return ind[A] < ind[B]; });
    std::vector<double> i2(static_cast<size_t>(n)), d2(static_cast<size_t>(n));
    std::vector<int32_t> n2(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k)
      i2[size_t(k)] = ind[order[size_t(k)]], d2[size_t(k)] = dep[order[size_t(k)]],
      n2[size_t(k)] = P->Node[size_t(order[size_t(k)])];
    std::copy(i2.begin(), i2.end(), ind);
    std::copy(d2.begin(), d2.end(), dep);
    P->Node = n2;
  }
  int32_t out = 0;
  // Compacts in place; out never passes k, so nothing is overwritten before it is read. Merging
  // (1, 4), (1, 6), (2, 9) leaves (1, 5), (2, 9). Only neighbours are compared, so equal values
  // that lie apart stay separate unless the points were sorted first. The first node of a run
  // stands for the run.
  for (int32_t k = 0; k < n;) {
    int32_t run = k + 1;
    double sum = dep[k];
    if (Merge)
      for (; run < n && ind[run] == ind[k]; ++run)
        sum += dep[run];
    if (DropRepeats)
      for (; run < n && ind[run] == ind[k] && dep[run] == dep[k]; ++run) {
      }
    ind[out] = ind[k];
    dep[out] = Merge ? sum / (run - k) : dep[k];
    P->Node[size_t(out)] = P->Node[size_t(k)];
    ++out;
    k = run;
  }
  P->Count = out;
  P->Node.resize(size_t(out));
}

// The point walk of one index line (linear node indices First..Last by
// Step). Collecting: FALSE when no point takes part or after a message.
// Scan-only: the hit flag.
Boolean_t CollectXYMapPoints(int32_t First, int32_t Step, int32_t Last, const CollectFlags_s &F,
                             MapPoints_s *P) {
  const XYMapAttributes_s &m = *Walk.Map;
  const int32_t form = m.Lines.Form;
  const Boolean_t rangeFilter = F.FitFilters && m.Curves.UseIndVarRange && IsFit(form);
  // The first loop only counts, with weights as repeats, so that the arrays can be allocated once
  // at their full size. The second loop must use the same tests and the same repeats, or Append
  // would run past the arrays.
  int64_t total = 0;
  double x, y;
  for (int32_t n : IndexSteps(First, Last, Step)) {
    if (!PointTakesPart(n, rangeFilter, &x, &y))
      continue;
    const int64_t repeats = F.ScanOnly ? 1 : PointRepeats(n, F.Weights);
    if (repeats < 0)
      return false;
    total += repeats;
    // Tested after each addition, so a huge weighted total is refused before any memory is asked
    // for.
    if (total > MaxWeightedPoints) {
      ReportError("Cannot Allocate Scratch space for XY Line plot");
      NoteCurveFailure();
      return false;
    }
  }
  if (total == 0)
    return false;
  if (!F.ScanOnly && !P->Alloc(total)) {
    ReportError("Cannot Allocate Scratch space for XY Line plot");
    NoteCurveFailure();
    return false;
  }
  for (int32_t n : IndexSteps(First, Last, Step)) {
    if (!PointTakesPart(n, rangeFilter, &x, &y))
      continue;
    if (F.ScanOnly) {
      if (ScanPoint(x, y, n))
        return Walk.Mode != ProcessXY_NearestPoint;
    } else {
      for (int64_t r = PointRepeats(n, F.Weights); r > 0; --r)
        P->Append(x, y, n);
    }
  }
  // Reached when no point ended the scan. The nearest point mode also comes here, and its answer
  // is in the query outputs, not in the result.
  if (F.ScanOnly)
    return false;
  // Values are scaled for the curve code only when a curve other than line segments is made.
  // PassFetch multiplies the scales back in.
  if (form != Curve_LineSeg) {
    P->XScale = HalfLargestMagnitude(P->X, P->Count);
    P->YScale = HalfLargestMagnitude(P->Y, P->Count);
    for (int32_t k = 0; k < P->Count; ++k)
      P->X[k] /= P->XScale, P->Y[k] /= P->YScale;
  }
  // Spline points are sorted in both collections, but averaged only when they are collected for
  // the curve, so the passes still see the separate points. A parametric spline keeps the order of
  // the points and loses only immediate repeats.
  const Boolean_t sort = form == Curve_Spline;
  const Boolean_t merge = form == Curve_Spline && F.FitFilters;
  const Boolean_t drop = form == Curve_ParaSpline;
  if (sort || merge || drop)
    ArrangePoints(P, sort, merge, drop);
  return P->Count > 0;
}

// ---- Plotting passes -------------------------------------------------------------

// The points one pass visits: thinning, skipping and, in drawing, the axis
// ranges.
class PassFetch {
public:
  // Callers must fetch the indices in rising order and once each, because the skipping keeps a
  // running count or distance. P is held by reference and has to outlive this object.
  PassFetch(const MapPoints_s &P, double Skipping, int32_t SkipMode, Boolean_t UseSkipping,
            Boolean_t ThinAfterFetch, Boolean_t TestAxisRanges = true)
      : Points(P), Skip(Skipping), Mode(SkipMode), Skipped(UseSkipping), ThinAfter(ThinAfterFetch),
        RangeTest(TestAxisRanges) {
    Every = 1;
    // A quick drawing keeps roughly 100 points: of 1000 points every 10th is visited, of 250 every
    // 2nd.
    if (!Walk.DoFullDrawing && P.Count >= 100)
      Every = P.Count / 100;
    // Skipping by a real distance already thins the points, so the quick drawing does not thin
    // them further.
    if (UseSkipping && SkipMode == 1 && Skipping > 0.01)
      Every = 1;
    // Skip mode by index uses this rounded step: 2.5 gives 2, and values under 1 give 1. The cap
    // at 2e9 keeps the cast within an int32.
    N = Skipping >= 1.0 ? int32_t(std::min(Skipping + 0.499, 2e9)) : 1;
  }
  // Point I in data units; FALSE when it is not visited.
  Boolean_t Fetch(int32_t I, double *X, double *Y) {
    // Thinning here keeps the dropped points out of the skip count. With ThinAfter the skip state
    // sees all the points first, and the thinning is applied to its result.
    if (!ThinAfter && I % Every != 0)
      return false;
    *X = Points.X[I] * Points.XScale;
    *Y = Points.Y[I] * Points.YScale;
    Boolean_t passes = true;
    if (Skipped)
      passes = Mode == 1 ? PassesDistance(*X, *Y) : PassesIndex();
    if (ThinAfter && I % Every != 0)
      return false;
    // The axis range test is for drawing only. A range walk must see points outside the present
    // range, or the range could never grow.
    return passes && (!RangeTest || Walk.Mode != ProcessXY_Draw || XYPointInAxisRanges(*X, *Y));
  }

private:
  Boolean_t PassesDistance(double X, double Y) {
    double fx, fy;
    DataToFrame(X, Y, &fx, &fy);
    const Boolean_t first = !HavePrevious;
    // Adds up the path along the curve, including steps to points that are not visited. With Skip
    // 1 and steps of 0.4 the first point passes, then the fourth at 1.2, after which the sum
    // restarts at 0.
    if (HavePrevious)
      Accumulated += std::hypot(fx - PrevX, fy - PrevY);
    HavePrevious = true;
    PrevX = fx, PrevY = fy;
    if (first || Accumulated >= Skip) {
      Accumulated = 0.0;
      return true;
    }
    return false;
  }
  Boolean_t PassesIndex() {
    // With N = 3 the points at positions 2, 5 and 8 pass, so the first point is visited only when
    // N is 1.
    if (++Counter < N)
      return false;
    Counter = 0;
    return true;
  }
  const MapPoints_s &Points;
  double Skip;
  int32_t Mode;
  Boolean_t Skipped, ThinAfter, RangeTest;
  int32_t Every = 1, N = 1, Counter = 0;
  Boolean_t HavePrevious = false;
  double PrevX = 0, PrevY = 0, Accumulated = 0;
};

// Grows the box in the outputs: lowest x and y in Out1 and Out2, highest in Out3 and Out4. The
// caller must start it inverted, as XYMapExtents does, or the starting values become part of the
// range.
void Widen(double X, double Y) {
  XYQuery_s &q = Walk.Query;
  *q.Out1 = std::min(*q.Out1, X);
  *q.Out2 = std::min(*q.Out2, Y);
  *q.Out3 = std::max(*q.Out3, X);
  *q.Out4 = std::max(*q.Out4, Y);
}

void ReturnHit(double X, double Y) {
  *Walk.Query.Out1 = X;
  *Walk.Query.Out2 = Y;
}

// Draws, measures or hit-tests one bar for each visited point, running from zero to the value
// along the dependent axis and centred on the independent value. TRUE means a hit; an interrupt
// ends the pass with FALSE.
Boolean_t BarPass(const MapPoints_s &P) {
  const XYMapAttributes_s &m = *Walk.Map;
  const auto &bars = m.BarCharts;
  const Boolean_t vertical = m.Assign.FunctionDependency != 1;
  const Boolean_t drawing = Walk.Mode == ProcessXY_Draw;
  if (drawing) {
    ClipToGridArea(false, CoordSys_Grid, 0.0);
    GrSetLineStyle(-(bars.LineThickness * XYWalkAxes().FrameScaleY), LinePattern_Solid, 0.0, 2, 0);
  }
  // A separate outline is asked for only when it would show: the bar is hollow or its fill has
  // another colour.
  const Boolean_t outline = !bars.IsFilled || bars.FillColor != bars.Color;
  const double h = vertical ? bars.Size * XYWalkAxes().FrameScaleX / 2 / AspectNow()
                            : bars.Size * AspectNow() * std::fabs(XYWalkAxes().FrameScaleX) / 2;
  const AxisDetail_s *ind = vertical ? AxisX() : AxisY();
  const AxisDetail_s *dep = vertical ? AxisY() : AxisX();
  double tolX = 0, tolY = 0;
  RenderHost().PickTolerance(&tolX, &tolY);
  // Bars outside the dependent range are cut at its 5 % margins below.
  PassFetch fetch(P, 1.0, 0, false, false, false);
  for (int32_t i = 0; i < P.Count; ++i) {
    if (drawing)
      CheckAndFlush(i, 400);
    if (RenderHost().Interrupted())
      return false;
    double x, y;
    if (!fetch.Fetch(i, &x, &y))
      continue;
    const double pos = vertical ? x : y, value = vertical ? y : x;
    // The bar spans zero and the value, whichever is larger: a value of -3 gives lower -3 and
    // upper 0.
    double lower = std::min(value, 0.0), upper = std::max(value, 0.0);
    double dx, dy;
    XYDataToDevice(x, y, &dx, &dy);
    const double pd = vertical ? dx : dy; // the position in device units
    // Turns the bar's device edges back into data units, so its full width counts. This comes
    // before the axis range tests below, since the range is what is being found. The minimum and
    // maximum cover an axis on which data values fall as device units rise.
    if (Walk.Mode == ProcessXY_GetRange) {
      const double a =
          vertical ? XYFromDevice(pd - h, XYWalkAxes().X) : XYFromDevice(pd - h, XYWalkAxes().Y);
      const double b =
          vertical ? XYFromDevice(pd + h, XYWalkAxes().X) : XYFromDevice(pd + h, XYWalkAxes().Y);
      if (vertical)
        Widen(std::min(a, b), lower), Widen(std::max(a, b), upper);
      else
        Widen(lower, std::min(a, b)), Widen(upper, std::max(a, b));
      continue;
    }
    if (!ind || !dep || pos < ind->RangeMin || pos > ind->RangeMax)
      continue;
    // For a range of 0 to 100 the margin is 5, so a value of 250 is cut at 105. The cut end lies
    // past the range, which keeps its edge outside the plotted interval.
    const double margin = 0.05 * (dep->RangeMax - dep->RangeMin);
    upper = std::min(upper, dep->RangeMax + margin);
    lower = std::max(lower, dep->RangeMin - margin);
    double x1, y1, x2, y2;
    if (vertical) {
      XYDataToDevice(x, lower, &x1, &y1);
      XYDataToDevice(x, upper, &x2, &y2);
      // The conversions above are needed for the two value ends only; the other pair is replaced
      // by the bar's edges.
      x1 = pd - h, x2 = pd + h;
    } else {
      XYDataToDevice(lower, y, &x1, &y1);
      XYDataToDevice(upper, y, &x2, &y2);
      y1 = pd - h, y2 = pd + h;
    }
    // Puts the corners in order, since a reversed axis or downward device units can swap them. The
    // hit test depends on this order.
    const double left = std::min(x1, x2), right = std::max(x1, x2);
    const double top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (Walk.Mode == ProcessXY_HitTest) {
      const double qx = Walk.Query.QueryX, qy = Walk.Query.QueryY;
      if (qx >= left - tolX / 2 && qx <= right + tolX / 2 && qy >= top - tolY / 2 &&
          qy <= bottom + tolY / 2) {
        ReturnHit(x, y);
        return true;
      }
      continue;
    }
    GrDrawRectangle(left, top, right, bottom, outline, XYCurvesBasic(bars.Color), bars.IsFilled,
                    XYCurvesBasic(bars.FillColor), false);
  }
  return false;
}

// One capped bar from (X, Y) to the end (EX, EY); TRUE on a hit.
Boolean_t SingleErrorBar(double X, double Y, double EX, double EY, Boolean_t Vertical, double C) {
  // An error larger than the value would put the end at or below zero, which has no place on a log
  // axis. For 3 with error 5 the end -2 becomes 1e-50.
  if (XYWalkAxes().X.IsLog && EX <= 1e-50)
    EX = 1e-50;
  if (XYWalkAxes().Y.IsLog && EY <= 1e-50)
    EY = 1e-50;
  if (Walk.Mode == ProcessXY_GetRange) {
    // Only the far end widens the range; the point itself is not added here.
    Widen(EX, EY);
    return false;
  }
  double x0, y0, x1, y1;
  XYDataToDevice(X, Y, &x0, &y0);
  XYDataToDevice(EX, EY, &x1, &y1);
  // The cap runs across the bar: along x for a vertical bar, along y for a horizontal one, where
  // the aspect makes it look equally long.
  const double cx = Vertical ? C : 0.0, cy = Vertical ? 0.0 : C * AspectNow();
  if (Walk.Mode == ProcessXY_HitTest) {
    const double qx = Walk.Query.QueryX, qy = Walk.Query.QueryY;
    return RenderHost().IsPointNearSegment(qx, qy, x0, y0, x1, y1, 1.0) ||
           RenderHost().IsPointNearSegment(qx, qy, x1 - cx, y1 - cy, x1 + cx, y1 + cy, 1.0);
  }
  GrMoveTo(x0, y0);
  GrLineTo(x1, y1);
  GrMoveTo(x1 - cx, y1 - cy);
  GrLineTo(x1 + cx, y1 + cy);
  return false;
}

// The bars of one point by BARTYPE; TRUE on a hit.
Boolean_t DrawErrorBar(int32_t BarType, double X, double Y, double E, double C) {
  switch (BarType) {
  case 0:
    return SingleErrorBar(X, Y, X, Y + E, true, C);
  case 1:
    return SingleErrorBar(X, Y, X, Y - E, true, C);
  case 2:
    return SingleErrorBar(X, Y, X - E, Y, false, C);
  case 3:
    return SingleErrorBar(X, Y, X + E, Y, false, C);
  case 4:
    // The second half runs only if the first reports no hit. Drawing and range finding report
    // none, so both halves are handled in those modes.
    return DrawErrorBar(2, X, Y, E, C) || DrawErrorBar(3, X, Y, E, C);
  case 5:
    return DrawErrorBar(0, X, Y, E, C) || DrawErrorBar(1, X, Y, E, C);
  case 6:
    return DrawErrorBar(5, X, Y, E, C) || DrawErrorBar(4, X, Y, E, C);
  default:
    return false;
  }
}

Boolean_t ErrorBarPass(const MapPoints_s &P) {
  const auto &bars = Walk.Map->ErrorBars;
  // Without an error variable there are no bars in any mode.
  if (!Walk.ErrorVar)
    return false;
  if (Walk.Mode == ProcessXY_Draw) {
    ClipToGridArea(false, CoordSys_Grid, 0.0);
    GrSetColor(XYCurvesBasic(bars.Color), bars.Color, false);
    GrSetLineStyle(-(bars.LineThickness * XYWalkAxes().FrameScaleY), LinePattern_Solid, 0.0, 0, 0);
  }
  const double c = bars.Size * std::fabs(XYWalkAxes().FrameScaleX) / 2;
  // The skip state sees all points and thinning comes after it, unlike in SymbolPass, so a quick
  // drawing shows a subset of the bars of a full one.
  PassFetch fetch(P, bars.Skipping, bars.SkipMode, true, true);
  for (int32_t i = 0; i < P.Count; ++i) {
    if (Walk.Mode == ProcessXY_Draw)
      CheckAndFlush(i, 800);
    if (RenderHost().Interrupted())
      return false;
    double x, y;
    if (!fetch.Fetch(i, &x, &y))
      continue;
    // Each point's error is its own node's value.
    const double e = GetFieldDataValue(Walk.ErrorVar, P.Node[size_t(i)]);
    if (DrawErrorBar(bars.BarType, x, y, e, c)) {
      ReturnHit(x, y);
      return true;
    }
  }
  return false;
}

Boolean_t SymbolPass(const MapPoints_s &P) {
  const auto &sym = Walk.Map->Symbols;
  if (Walk.Mode == ProcessXY_Draw)
    ClipToGridArea(true, CoordSys_Frame, 0.0);
  const Boolean_t outline = !sym.IsFilled || sym.FillColor != sym.Color;
  double tolX = 0, tolY = 0;
  RenderHost().PickTolerance(&tolX, &tolY);
  // The size is in frame units and becomes device units through the X scale. The hit test and the
  // drawing share it, so the pick area follows the drawn size.
  const double size = sym.Size * std::fabs(XYWalkAxes().FrameScaleX);
  PassFetch fetch(P, sym.Skipping, sym.SkipMode, true, false);
  for (int32_t i = 0; i < P.Count; ++i) {
    if (Walk.Mode == ProcessXY_Draw)
      CheckAndFlush(i, 400);
    if (RenderHost().Interrupted())
      return false;
    double x, y;
    if (!fetch.Fetch(i, &x, &y))
      continue;
    if (Walk.Mode == ProcessXY_GetRange) {
      Widen(x, y);
      continue;
    }
    double dx, dy;
    XYDataToDevice(x, y, &dx, &dy);
    if (Walk.Mode == ProcessXY_HitTest) {
      // The pick area is the symbol's bounding box grown by half the tolerance on each side,
      // whatever the symbol's shape.
      const double hx = size / 2 + tolX / 2, hy = size * AspectNow() / 2 + tolY / 2;
      if (std::fabs(Walk.Query.QueryX - dx) <= hx && std::fabs(Walk.Query.QueryY - dy) <= hy) {
        ReturnHit(x, y);
        return true;
      }
      continue;
    }
    RenderHost().DrawScatterSymbol(sym.SymbolShape, dx, dy, size,
                                   -(sym.LineThickness * XYWalkAxes().FrameScaleY), outline,
                                   sym.Color, sym.IsFilled, sym.FillColor);
  }
  return false;
}

Boolean_t RunXYMapPasses(const MapPoints_s &P) {
  if (P.Count == 0)
    return false;
  const XYLayers_s &layers = CurFrame->XYLayers;
  const XYMapAttributes_s &m = *Walk.Map;
  // Bars are drawn first and symbols last, so symbols end up on top. The chain stops at the first
  // hit, but drawing and range finding return FALSE from each pass, so all the shown layers run.
  Boolean_t hit = (layers.ShowBarCharts && m.BarCharts.Show && BarPass(P)) ||
                  (layers.ShowErrorBars && m.ErrorBars.Show && ErrorBarPass(P)) ||
                  (layers.ShowSymbols && m.Symbols.Show && SymbolPass(P));
  // A range walk that had points counts as done even though no pass reported a hit.
  return hit || Walk.Mode == ProcessXY_GetRange;
}

// ---- The walk ----------------------------------------------------------------------

struct IndexLines_s {
  IndexRange_t I, J, K;
  int32_t IMax = 1, JMax = 1, Direction = 0;
};

// The normalised ranges and the curve direction of the map in the current
// zone.
IndexLines_s SetupIndexLines() {
  const XYMapAttributes_s &m = *Walk.Map;
  IndexLines_s L;
  L.IMax = CurIMax;
  L.JMax = Walk.IsFE ? 1 : CurJMax;
  NormalizeIndexRange(&m.Indices.IRange, &L.I, L.IMax);
  // A finite element zone has no index structure here: its nodes form one line along I, and J and
  // K are fixed to their first index.
  if (Walk.IsFE) {
    L.J = L.K = IndexRange_t{0, 0, 1};
    L.Direction = 0;
  } else {
    NormalizeIndexRange(&m.Indices.JRange, &L.J, CurJMax);
    NormalizeIndexRange(&m.Indices.KRange, &L.K, CurKMax);
    // Clamped because WalkIndexLines knows only directions 0 (I), 1 (J) and 2 (K).
    L.Direction = std::clamp<int32_t>(m.Indices.IJKLines, 0, 2);
  }
  return L;
}

// One index line of the walk; TRUE makes the walk done.
Boolean_t ProcessIndexLine(int32_t First, int32_t Step, int32_t Last, int32_t Direction) {
  const XYMapAttributes_s &m = *Walk.Map;
  if (Walk.Mode == ProcessXY_DataLabels) {
    // Labels belong to a full drawing only; a quick one leaves them out.
    if (Walk.DoFullDrawing)
      DrawXYMapDataLabels(Walk.MapNum, First, Step, Last, Direction);
    return false;
  }
  MapPoints_s points;
  if (IsScanMode(Walk.Mode)) {
    CollectFlags_s flags;
    flags.ScanOnly = true;
    return CollectXYMapPoints(First, Step, Last, flags, &points);
  }
  Boolean_t done = false;
  // The curve gets weighted and filtered points. The passes below collect again with default
  // flags, or a point of weight 5 would have its symbol drawn five times and points outside the
  // fit range would lose theirs.
  CollectFlags_s fit;
  fit.Weights = IsFit(m.Lines.Form);
  fit.FitFilters = true;
  if (CollectXYMapPoints(First, Step, Last, fit, &points))
    done = ComputeXYMapCurve(Walk.MapNum, Walk.DoFullDrawing, points.XData, points.YData,
                             points.XScale, points.YScale, points.Count, Walk.Mode, Walk.Query);
  // Releases the curve's arrays before the second collection, which may need as much memory again.
  points.Free();
  // A hit on the curve needs no passes, and the modes that only want the curve stop here.
  if (done || (Walk.Mode != ProcessXY_Draw && Walk.Mode != ProcessXY_GetRange &&
               Walk.Mode != ProcessXY_HitTest))
    return done;
  if (CollectXYMapPoints(First, Step, Last, CollectFlags_s{}, &points))
    done = RunXYMapPasses(points);
  return done;
}

Boolean_t WalkIndexLines(const IndexLines_s &L) {
  // Node (i, j, k) has the linear index i + j * IMax + k * ij. With IMax 4, JMax 3 and lines along
  // J, the line at i = 2, k = 1 has the base 12 + 2 = 14 and visits 14, 18 and 22.
  const int32_t ij = L.IMax * L.JMax;
  // Outer and inner ranges and the step by direction.
  const IndexRange_t *outer = &L.K, *inner = &L.J, *along = &L.I;
  int32_t outerStride = ij, innerStride = L.IMax, alongStride = 1;
  if (L.Direction == 1)
    inner = &L.I, innerStride = 1, along = &L.J, alongStride = L.IMax;
  else if (L.Direction == 2)
    outer = &L.J, outerStride = L.IMax, inner = &L.I, innerStride = 1, along = &L.K,
    alongStride = ij;
  Boolean_t done = false;
  // A step past the line's end takes its first point only; kept within an
  // int32 for the point walk.
  const int32_t step = int32_t(std::min<int64_t>(int64_t(along->Skip) * alongStride, INT32_MAX));
  for (int32_t o : IndexSteps(*outer)) {
    for (int32_t n : IndexSteps(*inner)) {
      if (RenderHost().Interrupted())
        return done;
      const int32_t base = o * outerStride + n * innerStride;
      const int32_t first = base + along->Start * alongStride;
      const int32_t last = base + along->End * alongStride;
      if (ProcessIndexLine(first, step, last, L.Direction)) {
        done = true;
        // A hit or a finished scan ends the walk, but a range needs all the lines, so there the
        // result is only remembered.
        if (Walk.Mode != ProcessXY_GetRange)
          return true;
      }
    }
  }
  return done;
}

// Finds the zone and variables of the map. X and Y must both exist, while weights and errors are
// optional and stay null when their variable number is negative.
Boolean_t SetupWalkZone() {
  const XYMapAttributes_s &m = *Walk.Map;
  DataSet_s *data = CurFrame->DataSet;
  Walk.Zone = m.Assign.Zone;
  if (!data || !IsZoneEnabled(data, Walk.Zone))
    return false;
  Walk.XVar = GetFieldDataPtr(data, Walk.Zone, m.Assign.XAxisVar);
  Walk.YVar = GetFieldDataPtr(data, Walk.Zone, m.Assign.YAxisVar);
  if (!Walk.XVar || !Walk.YVar)
    return false;
  Walk.WeightVar =
      m.Curves.WeightVar >= 0 ? GetFieldDataPtr(data, Walk.Zone, m.Curves.WeightVar) : nullptr;
  Walk.ErrorVar =
      m.ErrorBars.Var >= 0 ? GetFieldDataPtr(data, Walk.Zone, m.ErrorBars.Var) : nullptr;
  Walk.IsFE = GetZoneType(data, Walk.Zone) != ZoneType_Ordered;
  // Makes this the current zone. SetupIndexLines reads CurIMax, CurJMax and CurKMax, so it must
  // run after this.
  SetupCurZone(CurFrame, Walk.Zone, false);
  return true;
}

} // namespace

// Runs one walk over one map. TRUE means the walk found or finished something for its mode, such
// as a hit or a range with points; a nearest point search returns FALSE and answers through its
// outputs. The map must exist in an XY frame, but it need not be active.
Boolean_t ProcessXYMapCurve(int32_t Map, Boolean_t DoFullDrawing, ProcessXYMode_e Mode,
                            double QueryX, double QueryY, double *Out1, double *Out2, double *Out3,
                            double *Out4) {
  if (!CurFrame || CurFrame->FrameMode != Frame_XY || Map < 0 || Map >= CurFrame->NumXYMaps ||
      size_t(Map) >= CurFrame->XYMapAttributes.size() || !CurFrame->XYMapAttributes[size_t(Map)] ||
      Mode < 0 || Mode >= ProcessXY_NumModes)
    return false;
  // Stand in for output pointers the caller left null, so the helpers can read and write all four
  // without testing them.
  double spare[4] = {0, 0, 0, 0};
  Walk = Walk_s{};
  ResetXYWalkAxes();
  Walk.Map = CurFrame->XYMapAttributes[size_t(Map)].get();
  Walk.MapNum = Map;
  Walk.DoFullDrawing = DoFullDrawing;
  Walk.Mode = Mode;
  Walk.Query = {QueryX,
                QueryY,
                Out1 ? Out1 : &spare[0],
                Out2 ? Out2 : &spare[1],
                Out3 ? Out3 : &spare[2],
                Out4 ? Out4 : &spare[3]};
  BeginXYWalkMap(Walk.Map);
  // Answered before the zone is looked at, so the text appears even when the map's zone is
  // disabled or has no data.
  if (Mode == ProcessXY_CurveInfoText && Walk.Map->Lines.Show &&
      Walk.Map->Lines.Form == Curve_LineSeg) {
    SetCurveInfoText("No Curve Data - This XY-Map Is assigned\nto draw simple line segments\n");
    return true;
  }
  if (!SetupWalkZone())
    return false;
  const IndexLines_s lines = SetupIndexLines();
  // Set once for all index lines of the map; the bar, error bar and symbol passes set their own
  // clipping.
  if (Mode == ProcessXY_DataLabels)
    ClipToGridArea(false, CoordSys_Grid, 0.0);
  return WalkIndexLines(lines);
}

void DrawAllXYMaps(Boolean_t DoFullDrawing, Boolean_t) {
  if (!CurFrame)
    return;
  for (int32_t m = GetNextMember(CurFrame->ActiveXYMaps, BAD_SET_VALUE); m != BAD_SET_VALUE;
       m = GetNextMember(CurFrame->ActiveXYMaps, m)) {
    // An interrupt stops between maps, and the axis selection after the loop still takes place.
    if (RenderHost().Interrupted())
      break;
    ProcessXYMapCurve(m, DoFullDrawing, ProcessXY_Draw, 0, 0, nullptr, nullptr, nullptr, nullptr);
    RenderHost().FlushFrame();
  }
  int16_t x = CurrentXAxis, y = CurrentYAxis;
  SelectFirstActiveXYAxes(&x, &y);
}

void DrawXYDataLabels() {
  if (!CurFrame || !CurFrame->GlobalXY.DataLabels.ShowNodeLabels)
    return;
  DrawDataLabelsTellingApart([] {
    for (int32_t m = GetNextMember(CurFrame->ActiveXYMaps, BAD_SET_VALUE);
         m != BAD_SET_VALUE && !RenderHost().Interrupted();
         m = GetNextMember(CurFrame->ActiveXYMaps, m)) {
      // Full drawing has to be asked for, since ProcessIndexLine draws no labels without it.
      ProcessXYMapCurve(m, true, ProcessXY_DataLabels, 0, 0, nullptr, nullptr, nullptr, nullptr);
      RenderHost().FlushFrame();
    }
  });
}

Boolean_t AnyActiveXYMapHasIndVar(int32_t Dependency) {
  if (!CurFrame)
    return false;
  // The set may hold numbers beyond the map list, so each member is checked against both the count
  // and the vector before it is used.
  for (int32_t m = GetNextMember(CurFrame->ActiveXYMaps, BAD_SET_VALUE); m != BAD_SET_VALUE;
       m = GetNextMember(CurFrame->ActiveXYMaps, m))
    if (m < CurFrame->NumXYMaps && size_t(m) < CurFrame->XYMapAttributes.size() &&
        CurFrame->XYMapAttributes[size_t(m)] &&
        CurFrame->XYMapAttributes[size_t(m)]->Assign.FunctionDependency == Dependency)
      return true;
  return false;
}

namespace {

// Why map Map of the current frame gave no curve information: its curve is
// hidden, it draws line segments (which have no curve to describe), or too
// few of its points take part in the curve (one point, points that share
// one independent value, a fit range outside the data).
void ReportNoCurveInfo(int32_t Map) {
  const XYMapAttributes_s *m = size_t(Map) < CurFrame->XYMapAttributes.size()
                                   ? CurFrame->XYMapAttributes[size_t(Map)].get()
                                   : nullptr;
  char message[200];
  // The order of the tests decides the reason given: a hidden line segment map is reported as
  // hidden. Map counts from 0, and the messages show it from 1.
  if (m && !(CurFrame->XYLayers.ShowLines && m->Lines.Show))
    std::snprintf(message, sizeof message,
                  "No curve information to write: the curve of XY-map %d is not shown.",
                  int(Map + 1));
  else if (m && m->Lines.Form == Curve_LineSeg)
    std::snprintf(message, sizeof message,
                  "No curve information to write: XY-map %d is assigned to draw simple line "
                  "segments.",
                  int(Map + 1));
  else
    std::snprintf(message, sizeof message,
                  "No curve information to write: XY-map %d has too few distinct points in its "
                  "range to make its curve.",
                  int(Map + 1));
  ReportError(message);
}

} // namespace

// Collects the curve information of an active map into Text, replacing what was there. FALSE comes
// with a message: the map is not active, the curve failed during the walk, or there was nothing to
// write.
Boolean_t MakeCurveInfoText(int32_t Map, ProcessXYMode_e Mode, std::string *Text) {
  if (!CurFrame || !CurFrame->ActiveXYMaps || !InSet(CurFrame->ActiveXYMaps, Map)) {
    ReportError("Invalid XYMap used in request to write out curve information");
    return false;
  }
  Text->clear();
  // A spline's density follows the data range of its axis: the range of the
  // data as they are now, not as the last drawing found it.
  ComputeAxisDataRanges(false);
  SetCurveFileText(Text);
  // An interrupt left from earlier would make WalkIndexLines return before its first line, and the
  // text would stay empty.
  RenderHost().SetInterrupt(false);
  ProcessXYMapCurve(Map, true, Mode, 0, 0, nullptr, nullptr, nullptr, nullptr);
  const Boolean_t failed = CurveFailureNoted();
  // Text belongs to the caller, so the pointer is taken back before any of the returns below.
  SetCurveFileText(nullptr);
  if (failed)
    return false;
  // A walk that made no curve says nothing of its own: nothing to write is
  // a failure with its reason, not an empty file.
  if (Text->empty()) {
    ReportNoCurveInfo(Map);
    return false;
  }
  return true;
}

Boolean_t WriteCurveInfoFile(const char *FileName, int32_t Map, ProcessXYMode_e Mode) {
  if (!CurFrame || !CurFrame->ActiveXYMaps || !InSet(CurFrame->ActiveXYMaps, Map)) {
    ReportError("Invalid XYMap used in request to write out curve information");
    return false;
  }
  // A null or empty name fails without a message of its own, and so does an overwrite the user
  // declines.
  if (!FileName || !*FileName)
    return false;
  // A curve that cannot be made, or gives nothing to write, has been
  // reported: the file is not touched, so an earlier one stays whole.
  std::string text;
  if (!MakeCurveInfoText(Map, Mode, &text))
    return false;
  if (WriteTargetExists(FileName) && !ConfirmOverwrite())
    return false;
  // Written beside the old file and renamed over it, so that a failed
  // write leaves the old file whole.
  os::ReplacementFile file;
  Boolean_t validName = true;
  for (const char *c = FileName; *c; ++c)
    validName = validName && IsValidFileNameChar(*c);
  // The name tests come first, so no file is opened for a name with a bad character or for a
  // directory.
  if (!validName || WriteTargetIsDirectory(FileName) ||
      !file.Open(FileName, os::ReplacementFile::Naming::AsGiven)) {
    ReportError("Cannot open file for writing.  Bad filename, invalid permissions, or attempt to "
                "write to a directory.");
    return false;
  }
  // A short write skips the commit, and a failed commit is treated the same way, so success means
  // the whole text is in place.
  if (std::fwrite(text.data(), 1, text.size(), file.Stream()) != text.size() || !file.Commit()) {
    ReportError("File I/O Error.  Check disk space or file permissions.");
    return false;
  }
  // Remembered only after success; a failed attempt leaves the earlier name.
  LastCurveInfoFileName = FileName;
  return true;
}

namespace {

// The extent of one map of the current frame: its curve, bars, error bars
// and symbols. A bar is as wide as its size in frame units, which in data
// units depends on the range of the axis it stands on; that range is the
// one being found. So the walk is repeated with that axis over the extent
// found before, until the extent settles, and the axis range is restored.
void XYMapExtents(int32_t Map, double *XMin, double *XMax, double *YMin, double *YMax) {
  // Starts inverted, so the first point replaces all four values and a map without points can be
  // recognised at the end.
  double e[4] = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL}; // x, y minimum; x, y maximum
  ProcessXYMapCurve(Map, true, ProcessXY_GetRange, 0, 0, &e[0], &e[1], &e[2], &e[3]);
  const XYMapAttributes_s *m = Map >= 0 && size_t(Map) < CurFrame->XYMapAttributes.size()
                                   ? CurFrame->XYMapAttributes[size_t(Map)].get()
                                   : nullptr;
  if (m && CurFrame->XYLayers.ShowBarCharts && m->BarCharts.Show) {
    const Boolean_t vertical = m->Assign.FunctionDependency != 1;
    const int32_t number =
        std::clamp<int32_t>(vertical ? m->Assign.XAxis : m->Assign.YAxis, 0, MaxXYAxes - 1);
    // This is the frame's own axis record, changed in place during the loop. The loop is left only
    // by break or at its end, so the restore after it is reached.
    AxisDetail_s &axis =
        vertical ? CurFrame->XYAxes.XDetail[number] : CurFrame->XYAxes.YDetail[number];
    const double oldMin = axis.RangeMin, oldMax = axis.RangeMax;
    const int along = vertical ? 0 : 1;
    for (int pass = 0; pass < 6; ++pass) {
      const double lo = e[along], hi = e[along + 2];
      // The extent counts as settled when both ends match the axis to a billionth of the span, for
      // example 1e-7 for a span of 100. An empty span, or a log axis with a low end at or below
      // zero, also stops the loop, since neither can serve as an axis range.
      const double settled = 1e-9 * (hi - lo);
      if (!(lo < hi) || (axis.CoordScale == 1 /* LOG */ && lo <= 0.0) ||
          (std::fabs(lo - axis.RangeMin) <= settled && std::fabs(hi - axis.RangeMax) <= settled))
        break;
      axis.RangeMin = lo, axis.RangeMax = hi;
      // Each pass starts from an empty box, because widening the old one would keep bar edges
      // computed with the earlier axis range.
      double again[4] = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
      ProcessXYMapCurve(Map, true, ProcessXY_GetRange, 0, 0, &again[0], &again[1], &again[2],
                        &again[3]);
      std::copy(std::begin(again), std::end(again), std::begin(e));
    }
    axis.RangeMin = oldMin, axis.RangeMax = oldMax;
    // Must follow the restore, so that the transform is built from the original range and not from
    // the last trial one.
    SetupFrameTransform();
  }
  // The box is still inverted, so the caller's range stays as it was.
  if (e[0] > e[2] || e[1] > e[3])
    return; // nothing to widen by
  *XMin = std::min(*XMin, e[0]);
  *YMin = std::min(*YMin, e[1]);
  *XMax = std::max(*XMax, e[2]);
  *YMax = std::max(*YMax, e[3]);
}

} // namespace

// Registers XYMapExtents as the function that measures a map's curve extent. It works on CurFrame,
// so the callback makes the given frame current for the call and then puts the previous one back.
void InstallXYCurveExtents() {
  InstallXYMapCurveExtents(
      [](Frame_s *Frame, int32_t Map, double *XMin, double *XMax, double *YMin, double *YMax) {
        Frame_s *current = CurFrame;
        CurFrame = Frame;
        XYMapExtents(Map, XMin, XMax, YMin, YMax);
        CurFrame = current;
      });
}

// Drops the pointers the last walk left in Walk and the text target, so none of them points into a
// frame or text that has gone, and forgets the last file name.
void ResetXYCurves() {
  Walk = Walk_s{};
  ResetXYWalkAxes();
  SetCurveFileText(nullptr);
  LastCurveInfoFileName.clear();
}
