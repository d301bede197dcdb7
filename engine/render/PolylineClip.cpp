// The clipped polyline drawer (see PolylineClip.h).
#include "engine/render/PolylineClip.h"

#include "engine/data/FieldView.h"
#include "engine/data/PlotClip.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PlotDrawing.h"

#include <cmath>

PolylineArrays_s PolylineScratch;
int32_t PolylineScratchCapacity = 0;
PolylineArrays_s PolylineSource;

namespace {

// Stands in for the logarithm of zero or a negative value, so that a line to such a point still
// has a finite end and can be clipped.
constexpr double LogOfNonPositive = -150.0;
constexpr int32_t PointsPerInterruptCheck = 50000;

struct Limits_s {
  double XMin, YMin, XMax, YMax;
};

double LogValue(double V) {
  return V > 0.0 ? std::log10(V) : LogOfNonPositive;
}

// Read from the same axis transforms that PlotToDrawing uses, so clipping and drawing agree on
// which axes are logarithmic.
void AxisLogFlags(Boolean_t *XLog, Boolean_t *YLog) {
  AxisTransform_s x, y;
  PlotDrawServices().GetAxisTransforms(&x, &y);
  *XLog = x.IsLog;
  *YLog = y.IsLog;
}

// The clip limits, in log space on a log axis.
Limits_s WorkingLimits(Boolean_t XLog, Boolean_t YLog) {
  // A straight line on a log axis is straight in log values, so limits and ends must both be in
  // log space for the crossings to fall on the drawn line.
  Limits_s l{ClipLimits.XMin, ClipLimits.YMin, ClipLimits.XMax, ClipLimits.YMax};
  if (XLog)
    l.XMin = LogValue(l.XMin), l.XMax = LogValue(l.XMax);
  if (YLog)
    l.YMin = LogValue(l.YMin), l.YMax = LogValue(l.YMax);
  return l;
}

// One bit per side: 8 left, 4 right, 2 below, 1 above. With limits 0 to 10 both ways, (-5, 12)
// gives 9. A point on a limit sets no bit, which lets ClipAndDrawSegment finish once an end lies
// on the boundary.
int32_t OutCode(double X, double Y, const Limits_s &L) {
  int32_t code = 0;
  if (X < L.XMin)
    code |= 8;
  else if (X > L.XMax)
    code |= 4;
  if (Y < L.YMin)
    code |= 2;
  else if (Y > L.YMax)
    code |= 1;
  return code;
}

// Compares plain values even on log axes. The limits must be in the same coordinates as the
// points: eye X and Y for 3D lines, frame units for FrameCoords.
Boolean_t InsideLimits(double X, double Y) {
  return X >= ClipLimits.XMin && X <= ClipLimits.XMax && Y >= ClipLimits.YMin &&
         Y <= ClipLimits.YMax;
}

// Moves the end with a non-zero code onto the boundary of its highest bit.
void MoveOntoBoundary(int32_t Code, double *X, double *Y, double OX, double OY, const Limits_s &L) {
  // The other coordinate is worked out first because it needs the old value of the one being
  // replaced. From (-5, 12) towards (5, 2) with XMin 0, Y becomes 12 - 10 * 5 / 10 = 7, then X
  // becomes 0. The divisor is not zero, since the caller has ruled out both ends lying beyond the
  // same side.
  if (Code & 8) {
    *Y = *Y + (OY - *Y) * (L.XMin - *X) / (OX - *X);
    *X = L.XMin;
  } else if (Code & 4) {
    *Y = *Y + (OY - *Y) * (L.XMax - *X) / (OX - *X);
    *X = L.XMax;
  } else if (Code & 2) {
    *X = *X + (OX - *X) * (L.YMin - *Y) / (OY - *Y);
    *Y = L.YMin;
  } else {
    *X = *X + (OX - *X) * (L.YMax - *Y) / (OY - *Y);
    *Y = L.YMax;
  }
}

void MoveToPlot(double X, double Y, Boolean_t FrameCoords) {
  double dx, dy;
  PlotPointToDrawing(X, Y, FrameCoords, &dx, &dy);
  GrMoveTo(dx, dy);
}

void LineToPlot(double X, double Y, Boolean_t FrameCoords) {
  double dx, dy;
  PlotPointToDrawing(X, Y, FrameCoords, &dx, &dy);
  GrLineTo(dx, dy);
}

Boolean_t PolylineClipInterrupted() {
  return GetGraphicsInterfaceServices().Interrupted();
}

} // namespace

// The old arrays go first, so their contents are lost even when the new allocation fails. Failure
// leaves no arrays and a capacity of 0.
Boolean_t AllocPolylineScratch(int32_t Capacity) {
  FreePolylineScratch();
  PolylineScratch.X = AllocFieldData(Capacity, FieldDataType_Double, false);
  PolylineScratch.Y = AllocFieldData(Capacity, FieldDataType_Double, false);
  PolylineScratch.Z = AllocFieldData(Capacity, FieldDataType_Double, false);
  if (!PolylineScratch.X || !PolylineScratch.Y || !PolylineScratch.Z) {
    FreePolylineScratch();
    return false;
  }
  // Set only once all three arrays exist, so a non-zero capacity tells DrawClippedLine3D that it
  // may write to them.
  PolylineScratchCapacity = Capacity;
  return true;
}

void FreePolylineScratch() {
  DeallocPtr(&PolylineScratch.X);
  DeallocPtr(&PolylineScratch.Y);
  DeallocPtr(&PolylineScratch.Z);
  PolylineScratchCapacity = 0;
}

void PlotPointToDrawing(double X, double Y, Boolean_t FrameCoords, double *DX, double *DY) {
  if (FrameCoords)
    PlotDrawServices().FrameToDrawing(X, Y, DX, DY);
  else
    PlotToDrawing(X, Y, DX, DY);
}

// FALSE means a point behind the eye in perspective; X and Y then hold the untransformed values
// and must not be drawn.
Boolean_t FetchPolylinePoint(double *X, double *Y, int32_t Index, Boolean_t Is3D) {
  *X = GetFieldDataValue(PolylineSource.X, Index);
  *Y = GetFieldDataValue(PolylineSource.Y, Index);
  if (!Is3D || !CurFrame)
    return true;
  // A source without Z is treated as lying in the plane Z = 0.
  double z = PolylineSource.Z ? GetFieldDataValue(PolylineSource.Z, Index) : 0.0;
  double ex, ey, ez;
  FieldView().TransformPointToEye(CurFrame, *X, *Y, z, &ex, &ey, &ez);
  // Only a point behind the eye cannot be drawn; one between the eye and
  // the rotation origin is as visible as any other.
  if (CurFrame->GlobalThreeD.DrawInPerspective && ez <= 0.0)
    return false;
  *X = ex;
  *Y = ey;
  return true;
}

// The start is overwritten with its clipped position, so callers pass copies. The end is only
// read, and nothing changes when the segment misses the limits.
void ClipAndDrawSegment(double *StartX, double *StartY, double *EndX, double *EndY,
                        Boolean_t FrameCoords, Boolean_t LineOnly) {
  Boolean_t xLog = false, yLog = false;
  if (!FrameCoords)
    AxisLogFlags(&xLog, &yLog);
  const Limits_s l = WorkingLimits(xLog, yLog);
  double x0 = xLog ? LogValue(*StartX) : *StartX, y0 = yLog ? LogValue(*StartY) : *StartY;
  double x1 = xLog ? LogValue(*EndX) : *EndX, y1 = yLog ? LogValue(*EndY) : *EndY;
  int32_t c0 = OutCode(x0, y0, l), c1 = OutCode(x1, y1, l);
  while (c0 || c1) {
    // Both ends beyond the same side: no part can be visible. Testing this again after each move
    // also catches a segment that passes outside a corner.
    if (c0 & c1)
      return;
    // One end moves per pass and its code is taken anew, because an end beyond a corner, such as
    // code 9, may need a second move.
    if (c0) {
      MoveOntoBoundary(c0, &x0, &y0, x1, y1, l);
      c0 = OutCode(x0, y0, l);
    } else {
      MoveOntoBoundary(c1, &x1, &y1, x0, y0, l);
      c1 = OutCode(x1, y1, l);
    }
  }
  *StartX = xLog ? std::pow(10.0, x0) : x0;
  *StartY = yLog ? std::pow(10.0, y0) : y0;
  const double endX = xLog ? std::pow(10.0, x1) : x1, endY = yLog ? std::pow(10.0, y1) : y1;
  // LineOnly is for a pen already at the start; skipping the move keeps the stroke in one piece.
  if (!LineOnly)
    MoveToPlot(*StartX, *StartY, FrameCoords);
  LineToPlot(endX, endY, FrameCoords);
}

namespace {

void ToEye(double X, double Y, double Z, double *EX, double *EY) {
  double ez = 0.0;
  FieldView().TransformPointToEye(CurFrame, X, Y, Z, EX, EY, &ez);
}

} // namespace

// Needs room for two points from AllocPolylineScratch, otherwise nothing is drawn. It overwrites
// the first two scratch points and replaces PolylineSource, so a caller walking its own source
// must set it again.
void DrawClippedLine3D(double X1, double Y1, double Z1, double X2, double Y2, double Z2) {
  if (PolylineScratchCapacity < 2)
    return;
  const double points[2][3] = {{X1, Y1, Z1}, {X2, Y2, Z2}};
  for (int32_t i = 0; i < 2; ++i) {
    SetFieldDataValue(PolylineScratch.X, i, points[i][0]);
    SetFieldDataValue(PolylineScratch.Y, i, points[i][1]);
    SetFieldDataValue(PolylineScratch.Z, i, points[i][2]);
  }
  PolylineSource = PolylineScratch;
  DrawClippedPolyline(0, 1, 1, false, true);
}

// The point is added without clipping; PointInClipLimits3D is the matching test.
void AddPolygonPoint3D(double X, double Y, double Z) {
  if (!CurFrame)
    return;
  double ex, ey, dx, dy;
  ToEye(X, Y, Z, &ex, &ey);
  PlotPointToDrawing(ex, ey, false, &dx, &dy);
  GrAddPolygonPoint(dx, dy);
}

Boolean_t PointInClipLimits3D(double X, double Y, double Z) {
  if (!CurFrame)
    return false;
  double ex, ey;
  ToEye(X, Y, Z, &ex, &ey);
  return InsideLimits(ex, ey);
}

Boolean_t AdvancePolylineIndex(int32_t *Index, int32_t Step, int32_t Last) {
  if (*Index == Last)
    return false;
  // The sum is taken in 64 bits so that a large step cannot overflow, then held at Last. From 0 by
  // 3 to 10 the walk visits 0, 3, 6, 9 and 10, so the end point is drawn.
  const int64_t next = int64_t(*Index) + Step;
  *Index = int32_t(Step > 0 ? std::min<int64_t>(next, Last) : std::max<int64_t>(next, Last));
  return true;
}

// Gives -1 before Last, 0 at it and 1 beyond it, in the direction of Step.
int32_t ComparePolylineIndex(int32_t Index, int32_t Step, int32_t Last) {
  if (Index == Last)
    return 0;
  const Boolean_t before = Step > 0 ? Index < Last : Index > Last;
  return before ? -1 : 1;
}

// Walks the points, alternating between stretches outside the clip
// limits (each segment clipped on its own) and stretches inside (one line
// per new point, exact repeats skipped).
Boolean_t DrawClippedPolyline(int32_t First, int32_t Step, int32_t Last, Boolean_t FrameCoords,
                              Boolean_t Is3D) {
  // A range with fewer than two points, or one running against Step, draws nothing. The result
  // tells whether the user interrupted, not whether anything was drawn.
  if ((Step > 0 && First >= Last) || (Step <= 0 && First <= Last))
    return PolylineClipInterrupted();
  int32_t index = First;
  double px, py, x, y;
  if (!FetchPolylinePoint(&px, &py, index, Is3D))
    return PolylineClipInterrupted();
  x = px, y = py;
  Boolean_t inside = InsideLimits(x, y);
  int32_t counted = 0;
  while (!PolylineClipInterrupted() && ComparePolylineIndex(index, Step, Last) < 0) {
    while (!inside && AdvancePolylineIndex(&index, Step, Last)) {
      px = x, py = y;
      if (!FetchPolylinePoint(&x, &y, index, Is3D))
        return PolylineClipInterrupted();
      inside = InsideLimits(x, y);
      if (inside)
        break;
      // Both ends are outside, yet the segment may still cross the limits. Copies are passed
      // because the clip rewrites the start.
      double sx = px, sy = py, ex = x, ey = y;
      ClipAndDrawSegment(&sx, &sy, &ex, &ey, FrameCoords, false);
    }
    if (!inside)
      break;
    // The points differ when the line has just come in from outside, and the entering segment
    // leaves the pen at the new point. They are equal when the first point is already inside, and
    // then only a move is needed.
    if (x != px || y != py) {
      double sx = px, sy = py, ex = x, ey = y;
      ClipAndDrawSegment(&sx, &sy, &ex, &ey, FrameCoords, false);
    } else {
      MoveToPlot(x, y, FrameCoords);
    }
    px = x, py = y;
    while (inside && AdvancePolylineIndex(&index, Step, Last)) {
      // Asking for an interrupt at every point would slow long lines, so it is done once in 50000.
      if (++counted % PointsPerInterruptCheck == 0 && PolylineClipInterrupted())
        return true;
      if (!FetchPolylinePoint(&x, &y, index, Is3D))
        return PolylineClipInterrupted();
      inside = InsideLimits(x, y);
      if (inside && (x != px || y != py)) {
        LineToPlot(x, y, FrameCoords);
      } else if (!inside) {
        // The pen already stands at the last inside point, so only the line to the boundary is
        // drawn.
        double sx = px, sy = py, ex = x, ey = y;
        ClipAndDrawSegment(&sx, &sy, &ex, &ey, FrameCoords, true);
      }
      px = x, py = y;
    }
  }
  return PolylineClipInterrupted();
}
