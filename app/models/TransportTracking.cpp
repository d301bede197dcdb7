// TRACKP and SEMIAN. Velocities are scaled per cell by the direction of the
// track over porosity times retardation, then normalised by the largest face
// speed so that the exponential path stays well conditioned.
#include "app/models/TransportTracking.h"

#include "app/models/ElementWeights.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace models {
namespace {

constexpr int kTrackCellLimit = 10000;
constexpr double kUniformGradient = 1e-6; // |A| below this: treat the velocity as uniform

// Exit codes of a cell.
constexpr int32_t kExitNone = 0, kExitLeft = 1, kExitBottom = 2, kExitRight = 3, kExitTop = 4;

bool injectingWellIn(const TrackArgs &a, int32_t I, int32_t J) {
  for (int32_t w = 1; w <= a.NWELL; ++w)
    if (a.IW(w) == I && a.JW(w) == J && a.QW(w) > 0)
      return true;
  return false;
}

bool anyWellIn(const TrackArgs &a, int32_t I, int32_t J) {
  for (int32_t w = 1; w <= a.NWELL; ++w)
    if (a.IW(w) == I && a.JW(w) == J)
      return true;
  return false;
}

// Bounds of node n's element along one axis: half elements at both ends.
void elementBounds(Array1D<const double> C, Array1D<const double> D, int32_t n, int32_t last,
                   double &lo, double &hi) {
  if (n == 1) {
    lo = C(1);
    hi = C(1) + D(1) / 2;
  } else if (n == last) {
    lo = C(last) - D(last) / 2;
    hi = C(last);
  } else {
    lo = C(n) - D(n) / 2;
    hi = lo + D(n);
  }
}

// Face velocities of cell (I, J) along x from the corner values V: the mean
// of a face's two corners, and the mean of all four on the half element's
// node face. Along y the same with the roles of the indices exchanged.
void xFaces(Array2D<const double> V, int32_t I, int32_t J, int32_t last, double &v1, double &v2) {
  const double left = (V(I, J) + V(I, J + 1)) / 2, right = (V(I + 1, J) + V(I + 1, J + 1)) / 2;
  const double mean = (left + right) / 2;
  v1 = I == 1 ? mean : left;
  v2 = I == last ? mean : right;
}

void yFaces(Array2D<const double> V, int32_t I, int32_t J, int32_t last, double &v1, double &v2) {
  const double bottom = (V(I, J) + V(I + 1, J)) / 2, top = (V(I, J + 1) + V(I + 1, J + 1)) / 2;
  const double mean = (bottom + top) / 2;
  v1 = J == 1 ? mean : bottom;
  v2 = J == last ? mean : top;
}

// A nonzero speed below VMIN becomes VMIN with its sign.
double raiseToVmin(double v, double VMIN) {
  if (v != 0 && std::abs(v) < VMIN)
    return std::copysign(VMIN, v);
  return v;
}

// Time to leave the element along one axis and through which face.
struct AxisExit {
  double dt;
  int32_t code;
  bool sink; // water converges along both axes: the particle cannot leave
};

// v1, v2 the face velocities and vp the particle's, normalised; A their
// gradient; lo, hi the faces; pos the particle; `otherConverges` whether
// the other axis also has water entering through both faces.
AxisExit exitAlong(double v1, double v2, double vp, double A, double lo, double hi, double pos,
                   double vmax, double VMIN, int32_t lowCode, int32_t highCode,
                   bool otherConverges) {
  const double noExit = 1 / VMIN;
  if (std::abs(vp) * vmax < VMIN)
    return {noExit, kExitNone, false};
  const double u1 = v1 * vmax, u2 = v2 * vmax;
  if (u1 >= 0 && u2 <= 0)
    return {noExit, kExitNone, otherConverges};
  const bool uniform = std::abs(A) < kUniformGradient;
  int32_t code;
  if (u1 < 0 && u2 > 0)
    code = vp > 0 ? highCode : lowCode;
  else if (uniform && u1 > 0 && u2 > 0)
    return {(hi - pos) / u1, highCode, false};
  else if (uniform && u1 < 0 && u2 < 0)
    return {(lo - pos) / u1, lowCode, false};
  else
    code = (u1 >= 0 && u2 >= 0) ? highCode : lowCode;
  if (code == highCode)
    return {uniform ? (hi - pos) / u2 : std::log(v2 / vp) / (A * vmax), code, false};
  return {uniform ? (lo - pos) / u1 : std::log(v1 / vp) / (A * vmax), code, false};
}

// Exit through a corner when both axes give the same time.
int32_t cornerCode(int32_t codeX, int32_t codeY) {
  if (codeX == kExitLeft && codeY == kExitBottom)
    return 5;
  if (codeX == kExitRight && codeY == kExitBottom)
    return 6;
  if (codeX == kExitRight && codeY == kExitTop)
    return 7;
  if (codeX == kExitLeft && codeY == kExitTop)
    return 8;
  return codeX;
}

// Column and row steps of each exit code 0..8.
constexpr std::array<std::array<int32_t, 2>, 9> kNeighbour{
    {{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};

// Element bounds and scaled, raised and normalised face velocities of cell
// (a.I, a.J); false when (x, y) is not inside the element.
bool prepareCell(const TrackArgs &a, double x, double y, SemianCell &c) {
  const double s = a.t_end - a.t_start >= 0 ? 1.0 : -1.0;
  elementBounds(a.XC, a.DX, a.I, a.NUMCOL, c.x1, c.x2);
  elementBounds(a.YC, a.DY, a.J, a.NUMROW, c.y1, c.y2);
  const double tol = 0.01 * std::sqrt((c.x2 - c.x1) * (c.y2 - c.y1));
  if (x > c.x2 + tol || x < c.x1 - tol || y > c.y2 + tol || y < c.y1 - tol) {
    std::fputs(" \nSTARTING COORDINATE NOT in ELEMENT in SUBROUTINE \nSEMIAN !\n", stdout);
    return false;
  }
  xFaces(a.VXCOR, a.I, a.J, a.NUMCOL, c.vx1, c.vx2);
  yFaces(a.VYCOR, a.I, a.J, a.NUMROW, c.vy1, c.vy2);
  const double scale = s / (a.POR(a.ZONE(a.I, a.J)) * a.RF(a.k));
  for (double *v : {&c.vx1, &c.vx2, &c.vy1, &c.vy2})
    *v = raiseToVmin(*v * scale, a.VMIN);
  c.vmax = std::max({std::abs(c.vx1), std::abs(c.vx2), std::abs(c.vy1), std::abs(c.vy2)});
  if (c.vmax == 0)
    return true;
  for (double *v : {&c.vx1, &c.vx2, &c.vy1, &c.vy2})
    *v /= c.vmax;
  const std::array<double, 4> px{c.x1, c.x2, c.x2, c.x1}, py{c.y1, c.y1, c.y2, c.y2};
  const std::array<double, 4> vx{c.vx1, c.vx2, c.vx2, c.vx1}, vy{c.vy1, c.vy1, c.vy2, c.vy2};
  const Array1D<const double> PX(px.data(), 4), PY(py.data(), 4);
  c.vxp = BILINT(PX, PY, Array1D<const double>(vx.data(), 4), x, y);
  c.vyp = BILINT(PX, PY, Array1D<const double>(vy.data(), 4), x, y);
  c.Ax = (c.vx2 - c.vx1) / (c.x2 - c.x1);
  c.Ay = (c.vy2 - c.vy1) / (c.y2 - c.y1);
  return true;
}

// The position after moving for dt from (x, y) in the cell.
void move(const SemianCell &c, double x, double y, double dt, SemianStep &step) {
  if (dt < 0 && std::abs(dt) <= 1e-9)
    dt = 0;
  step.xNew = std::abs(c.Ax) < kUniformGradient
                  ? x + (c.vx1 + c.vx2) / 2 * dt * c.vmax
                  : c.x1 + (c.vxp * std::exp(c.Ax * c.vmax * dt) - c.vx1) / c.Ax;
  step.yNew = std::abs(c.Ay) < kUniformGradient
                  ? y + (c.vy1 + c.vy2) / 2 * dt * c.vmax
                  : c.y1 + (c.vyp * std::exp(c.Ay * c.vmax * dt) - c.vy1) / c.Ay;
  step.dt = dt;
}

} // namespace

bool SEMIAN(TrackArgs &a, double x, double y, SemianStep &step, SemianCell &c) {
  if (step.given == 1) {
    move(c, x, y, step.dt, step);
    step.status = kTrackEnds;
    return true;
  }
  if (!prepareCell(a, x, y, c))
    return false;
  if (c.vmax == 0 || std::hypot(c.vxp, c.vyp) * c.vmax < a.VMIN) {
    step.status = kTrackEnds; // stagnant
    return false;
  }
  const bool xConverges = c.vx1 >= 0 && c.vx2 <= 0, yConverges = c.vy1 >= 0 && c.vy2 <= 0;
  const AxisExit ex = exitAlong(c.vx1, c.vx2, c.vxp, c.Ax, c.x1, c.x2, x, c.vmax, a.VMIN, kExitLeft,
                                kExitRight, yConverges);
  if (ex.sink) {
    step.status = kTrackEnds;
    return false;
  }
  const AxisExit ey = exitAlong(c.vy1, c.vy2, c.vyp, c.Ay, c.y1, c.y2, y, c.vmax, a.VMIN,
                                kExitBottom, kExitTop, xConverges);
  if (ey.sink) {
    step.status = kTrackEnds;
    return false;
  }
  const double never = 0.9 / a.VMIN;
  if (ex.dt > never && ey.dt > never) {
    step.status = kTrackEnds;
    return false;
  }
  if (ex.dt == ey.dt)
    c.code = cornerCode(ex.code, ey.code);
  else
    c.code = ex.dt < ey.dt ? ex.code : ey.code;
  move(c, x, y, std::min(ex.dt, ey.dt), step);
  a.I += kNeighbour[c.code][0];
  a.J += kNeighbour[c.code][1];
  if (a.I < 1 || a.I > a.NUMCOL || a.J < 1 || a.J > a.NUMROW) {
    a.I = std::clamp(a.I, 1, a.NUMCOL);
    a.J = std::clamp(a.J, 1, a.NUMROW);
    step.status = kTrackEnds;
    return true;
  }
  step.status = injectingWellIn(a, a.I, a.J) ? kTrackInjectionWell : kTrackGoesOn;
  return true;
}

void TRACKP(TrackArgs &a) {
  if (anyWellIn(a, a.I, a.J))
    return;
  const double direction = a.t_end - a.t_start;
  double x = a.x, y = a.y, t = a.t_start;
  SemianCell cell;
  for (int n = 0; n < kTrackCellLimit; ++n) {
    const double tPrev = t;
    const int32_t iPrev = a.I, jPrev = a.J;
    SemianStep step;
    if (!SEMIAN(a, x, y, step, cell))
      break;
    t = tPrev + std::copysign(step.dt, direction);
    if ((t - a.t_end) * direction > 0) {
      // The cell step overshoots the interval: move for the time left only.
      step.given = 1;
      step.dt = std::abs(a.t_end - tPrev);
      a.I = iPrev;
      a.J = jPrev;
      SEMIAN(a, x, y, step, cell);
      t = tPrev + std::copysign(step.dt, direction);
    }
    x = step.xNew;
    y = step.yNew;
    if (step.status == kTrackEnds)
      break;
    if (step.status == kTrackInjectionWell) {
      x = a.XC(a.I);
      y = a.YC(a.J);
      break;
    }
    if (direction * (t - a.t_end) >= 0)
      break;
  }
  a.x = x;
  a.y = y;
}

} // namespace models
