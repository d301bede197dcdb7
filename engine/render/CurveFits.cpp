// Curve fits of XY-maps (see CurveFits.h). The fits work on values divided
// by half their largest magnitude, and the least-squares fits centre the
// independent values on their range besides, so that the normal equations
// stay well conditioned wherever the data lie; curve points and
// coefficients are given back in data units.
#include "engine/render/CurveFits.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/NumberText.h"
#include "engine/data/BinaryIO.h"
#include "engine/data/DataSet.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/render/FrameRendering.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/RenderHostServices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The line being fitted: its map, mode and points, the roles of X and Y.
struct Curve_s {
  const XYMapAttributes_s *Map = nullptr;
  Boolean_t DoFullDrawing = true;
  ProcessXYMode_e Mode = ProcessXY_Draw;
  const XYQuery_s *Query = nullptr;
  Boolean_t YIndependent = false;
  const double *Ind = nullptr, *Dep = nullptr; // normalised
  double SI = 1.0, SD = 1.0;
  int32_t N = 0;
  int32_t Count = 0; // curve points stored
  Boolean_t Hit = false;
};
Curve_s Cv;

void CurveError(const char *Message, Boolean_t SetsInterrupt) {
  NoteCurveFailure();
  const ProcessXYMode_e m = Cv.Mode;
  if (!Cv.DoFullDrawing || (m != ProcessXY_Draw && m != ProcessXY_CurveInfoText &&
                            m != ProcessXY_WriteCoefficients && m != ProcessXY_WriteCurvePoints))
    return;
  ReportError(Message);
  if (SetsInterrupt)
    StopDrawing();
}

void Emit(const char *Text) {
  EmitCurveText(Cv.Mode, Text);
}

template <typename... Args>
void EmitF(const char *Format, Args... Values) {
  char text[512];
  std::snprintf(text, sizeof text, Format, Values...);
  Emit(text);
}

Boolean_t TextMode() {
  return Cv.Mode == ProcessXY_CurveInfoText || Cv.Mode == ProcessXY_WriteCoefficients;
}

char IndependentLetter() {
  return Cv.YIndependent ? 'Y' : 'X';
}

// A value of the data that the text states (a knot, the centre and scale
// of a fit): at least the 13 digits of the coefficients, and every digit
// that reads back as the value.
std::string StatedValue(double V) {
  return RoundTripNumberText(V, 1.0, NumberForm_e::Exponent, 13);
}

// The size of the terms that the polynomial with coefficients Co (lowest
// power first) adds up at X: what the digits printed of its coefficients
// are digits of.
double TermSize(const double *Co, size_t N, double X) {
  double sum = 0.0, power = 1.0;
  for (size_t k = 0; k < N; ++k, power *= std::fabs(X))
    sum += std::fabs(Co[k]) * power;
  return sum;
}

// Whether a curve written in powers of the independent value itself, whose
// terms add up to at most PlainSize over the fitted range, keeps the
// printed digits as the same curve written about a stated value (terms of
// at most OffsetSize) does, but for two. Far from 0 the powers of x cancel
// each other to no digits at all: a cubic over 10 units at 4.5e6 came out
// 2.5e5 away. Such a curve is written about the value stated.
Boolean_t PlainFormHolds(double PlainSize, double OffsetSize) {
  return std::isfinite(PlainSize) && PlainSize <= 100.0 * OffsetSize;
}

std::string VarName(int32_t Var) {
  char *name = CurFrame && CurFrame->DataSet ? GetVarName(CurFrame->DataSet, Var) : nullptr;
  std::string text = name ? name : "";
  std::free(name);
  return text;
}

// The map details after a heading (WriteCurveDetails).
void WriteCurveDetails() {
  const auto &a = Cv.Map->Assign;
  const std::string x = VarName(a.XAxisVar), y = VarName(a.YAxisVar);
  const char *zone = CurFrame->DataSet ? GetZoneName(CurFrame->DataSet, a.Zone) : nullptr;
  if (Cv.Mode == ProcessXY_WriteCurvePoints) {
    // Quoted as the data writer quotes, so that the data reader gives the
    // names back.
    EmitF("VARIABLES = %s,%s\n", QuotedDataString(x.c_str()).c_str(),
          QuotedDataString(y.c_str()).c_str());
    EmitF("ZONE T= %s\n", QuotedDataString(zone).c_str());
  } else if (Cv.Mode == ProcessXY_WriteCoefficients) {
    EmitF("ZONE            = %s (Zone %2d)\n", zone ? zone : "", a.Zone + 1);
    EmitF("X-Axis Variable = %s (Variable %2d)\n", x.c_str(), a.XAxisVar + 1);
    EmitF("Y-Axis Variable = %s (Variable %2d)\n", y.c_str(), a.YAxisVar + 1);
  }
}

void WritePointsHeading(const char *Title) {
  if (Cv.Mode != ProcessXY_WriteCurvePoints)
    return;
  Emit(Title);
  WriteCurveDetails();
}

const AxisDetail_s *IndependentAxis() {
  return Cv.YIndependent ? GetAxisRecord('Y', CurrentYAxis) : GetAxisRecord('X', CurrentXAxis);
}

// ---- Curve points -------------------------------------------------------------------

// A curve point in data units (independent, dependent); handles the
// per-point part of the mode and keeps the point in the scratch arrays.
void AddCurvePoint(double I, double D, Boolean_t Write = true) {
  const double x = Cv.YIndependent ? D : I, y = Cv.YIndependent ? I : D;
  const XYQuery_s &q = *Cv.Query;
  switch (Cv.Mode) {
  case ProcessXY_GetRange:
    *q.Out1 = std::min(*q.Out1, x);
    *q.Out2 = std::min(*q.Out2, y);
    *q.Out3 = std::max(*q.Out3, x);
    *q.Out4 = std::max(*q.Out4, y);
    break;
  case ProcessXY_HitTest:
    if (!Cv.Hit && XYPointInAxisRanges(x, y)) {
      double dx, dy, tolX = 3, tolY = 3;
      XYDataToDevice(x, y, &dx, &dy);
      RenderHost().PickTolerance(&tolX, &tolY);
      if (std::fabs(dx - q.QueryX) <= tolX && std::fabs(dy - q.QueryY) <= tolY) {
        *q.Out1 = x, *q.Out2 = y;
        Cv.Hit = true;
      }
    }
    break;
  case ProcessXY_WriteCurvePoints:
    // Every digit that reads back: the file is data to be read again.
    if (Write)
      EmitF("%11s %11s\n", RoundTripNumberText(x).c_str(), RoundTripNumberText(y).c_str());
    break;
  default:
    break;
  }
  if (Cv.Count < PolylineScratchCapacity) {
    SetFieldDataValue(PolylineScratch.X, Cv.Count, x);
    SetFieldDataValue(PolylineScratch.Y, Cv.Count, y);
    ++Cv.Count;
  }
}

void DrawCurve(int32_t First, int32_t Last, int32_t Step, PolylineArrays_s Source) {
  if (Cv.Mode != ProcessXY_Draw || Last <= First)
    return;
  PolylineSource = Source;
  DrawClippedPolyline(First, std::max<int32_t>(1, Step), Last, false, false);
}

int32_t DraftStep(int32_t Points) {
  return Cv.DoFullDrawing || Points < 50 ? 1 : Points / 50;
}

void DrawFittedCurve() {
  DrawCurve(0, Cv.Count - 1, DraftStep(Cv.Map->Curves.NumPts), PolylineScratch);
}

// The fit's range of the independent variable (data units); FALSE when
// the lower end is not below the upper one.
Boolean_t FitRange(double *Lower, double *Upper) {
  if (Cv.Mode == ProcessXY_GetRange) {
    *Lower = 1e150, *Upper = -1e150;
    for (int32_t i = 0; i < Cv.N; ++i)
      *Lower = std::min(*Lower, Cv.Ind[i] * Cv.SI), *Upper = std::max(*Upper, Cv.Ind[i] * Cv.SI);
  } else {
    const AxisDetail_s *axis = IndependentAxis();
    if (!axis)
      return false;
    *Lower = axis->RangeMin, *Upper = axis->RangeMax;
  }
  if (Cv.Map->Curves.UseIndVarRange) {
    *Lower = std::max(*Lower, Cv.Map->Curves.IndVarMin);
    *Upper = std::min(*Upper, Cv.Map->Curves.IndVarMax);
  }
  return *Lower < *Upper;
}

// NUMPTS evenly spaced points from Lower to Upper through Eval (normalised
// independent in, normalised dependent out; FALSE stops).
template <typename F>
Boolean_t SampleFit(double Lower, double Upper, F Eval) {
  const int32_t count =
      std::clamp<int32_t>(Cv.Map->Curves.NumPts, 2, std::max<int32_t>(2, PolylineScratchCapacity));
  const double step = (Upper - Lower) / (count - 1);
  for (int32_t i = 0; i < count && !Cv.Hit; ++i) {
    const double x = (Lower + i * step) / Cv.SI;
    double y;
    if (!Eval(x, &y))
      return false;
    AddCurvePoint(x * Cv.SI, y * Cv.SD);
  }
  return true;
}

// ---- Line segments ----------------------------------------------------------------

Boolean_t LineSegValueAt(const double *X, const double *Y, int32_t N) {
  const XYQuery_s &q = *Cv.Query;
  const Boolean_t givenX = q.QueryX > 0;
  const double *given = givenX ? X : Y, *other = givenX ? Y : X;
  const double v = *q.Out1;
  for (int32_t i = 0; i + 1 < N; ++i) {
    const double a = given[i], b = given[i + 1];
    if (v < std::min(a, b) || v > std::max(a, b))
      continue;
    *q.Out2 = a == b ? (other[i] + other[i + 1]) / 2
                     : other[i] + (v - a) / (b - a) * (other[i + 1] - other[i]);
    return true;
  }
  return false;
}

Boolean_t LineSegHitTest(const double *X, const double *Y, int32_t N) {
  const XYQuery_s &q = *Cv.Query;
  double x0, y0, x1, y1;
  XYDataToDevice(X[0], Y[0], &x0, &y0);
  for (int32_t i = 1; i < N; ++i, x0 = x1, y0 = y1) {
    XYDataToDevice(X[i], Y[i], &x1, &y1);
    if (RenderHost().IsPointNearSegment(q.QueryX, q.QueryY, x0, y0, x1, y1, 1.0)) {
      XYDeviceToData(q.QueryX, q.QueryY, q.Out1, q.Out2);
      return true;
    }
  }
  return false;
}

Boolean_t LineSegCurve(FieldData_pa XData, FieldData_pa YData, const double *X, const double *Y) {
  const int32_t n = Cv.N;
  switch (Cv.Mode) {
  case ProcessXY_Draw:
    DrawCurve(0, n - 1, DraftStep(n), PolylineArrays_s{XData, YData, nullptr});
    return false;
  case ProcessXY_GetRange:
    for (int32_t i = 0; i < n; ++i)
      AddCurvePoint(Cv.YIndependent ? Y[i] : X[i], Cv.YIndependent ? X[i] : Y[i]);
    return false;
  case ProcessXY_HitTest:
    return LineSegHitTest(X, Y, n);
  case ProcessXY_ValueAt:
    return LineSegValueAt(X, Y, n);
  default:
    return false;
  }
}

// ---- Polynomial --------------------------------------------------------------------

// A fitted polynomial in u = (x - Centre) / Half: the independent values
// are centred on the middle of their range and scaled by its half width
// before the fit, so that the normal equations keep their precision
// wherever the data lie (powers of values far from 0 differ from each other
// only in their last digits).
struct Polynomial_s {
  double Centre = 0.0, Half = 1.0;
  std::vector<double> Q; // coefficients of u^0 .. u^m
};

// Least squares of order M through (X[i], Y[i]); FALSE when the points
// leave no curve (all at one independent value, a singular system).
Boolean_t FitPolynomial(const double *X, const double *Y, int32_t N, int32_t M, Polynomial_s *P) {
  double lo = X[0], hi = X[0];
  for (int32_t i = 1; i < N; ++i)
    lo = std::min(lo, X[i]), hi = std::max(hi, X[i]);
  P->Centre = lo + (hi - lo) / 2;
  P->Half = (hi - lo) / 2;
  if (!(P->Half > 0.0) || !std::isfinite(P->Half))
    return false;
  // |u| <= 1 at every point: no power can overflow, one that underflows is
  // as good as 0.
  const int32_t rows = M + 1, cols = M + 2;
  std::vector<double> sums(size_t(2 * M + 1), 0.0), rhs(size_t(rows), 0.0);
  for (int32_t i = 0; i < N; ++i) {
    const double u = (X[i] - P->Centre) / P->Half;
    double power = 1.0;
    for (int32_t p = 0; p <= 2 * M; ++p) {
      sums[size_t(p)] += power;
      if (p <= M)
        rhs[size_t(p)] += power * Y[i];
      power *= u;
    }
  }
  std::vector<double> a(size_t(rows * cols));
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c <= M; ++c)
      a[size_t(r * cols + c)] = sums[size_t(r + c)];
    a[size_t(r * cols + M + 1)] = rhs[size_t(r)];
  }
  P->Q.assign(size_t(rows), 0.0);
  return SolveLinearSystem(rows, a, P->Q.data());
}

// p(X); FALSE after the overflow message (a curve drawn far beyond the
// data). A power that underflows is 0.
Boolean_t EvalPolynomial(const Polynomial_s &P, double X, double *Y) {
  const double u = (X - P.Centre) / P.Half;
  double sum = P.Q[0], power = 1.0;
  for (size_t k = 1; k < P.Q.size(); ++k) {
    power *= u;
    if (!(std::fabs(power) <= 1e150)) {
      CurveError("Floating point overflow during curve calculation", true);
      return false;
    }
    if (std::fabs(power) < 1e-150)
      power = 0.0;
    sum += P.Q[k] * power;
  }
  *Y = sum;
  return true;
}

// The coefficients of P as a polynomial in X' = x Scale, the variable's own
// units: u = (X' / Scale - Centre) / Half expanded by the binomial theorem.
// FALSE when one does not fit a double.
Boolean_t PowerCoefficients(const Polynomial_s &P, double Scale, std::vector<double> *Out) {
  const size_t m = P.Q.size() - 1;
  const double shift = -P.Centre / P.Half, width = P.Half * Scale;
  Out->assign(m + 1, 0.0);
  for (size_t j = 0; j <= m; ++j) {
    double sum = 0.0, binomial = 1.0, shiftPower = 1.0; // C(k, j), shift^(k - j)
    for (size_t k = j; k <= m; ++k) {
      sum += P.Q[k] * binomial * shiftPower;
      binomial = binomial * double(k + 1) / double(k + 1 - j);
      shiftPower *= shift;
    }
    for (size_t d = 0; d < j; ++d)
      sum /= width;
    if (!std::isfinite(sum))
      return false;
    (*Out)[j] = sum;
  }
  return true;
}

// The coefficients of powers of the independent value, or, where those
// would not give the curve back, of U = (X - C) / S with the fit's own
// centre and half width, stated before them.
void PolynomialText(const Polynomial_s &P) {
  if (!TextMode())
    return;
  std::vector<double> plain;
  if (!PowerCoefficients(P, Cv.SI, &plain))
    plain.assign(P.Q.size(), HUGE_VAL);
  for (double &c : plain)
    c *= Cv.SD;
  std::vector<double> centred(P.Q.size());
  for (size_t k = 0; k < P.Q.size(); ++k)
    centred[k] = P.Q[k] * Cv.SD;
  const double lo = (P.Centre - P.Half) * Cv.SI, hi = (P.Centre + P.Half) * Cv.SI;
  const Boolean_t holds = PlainFormHolds(
      std::max(TermSize(plain.data(), plain.size(), lo), TermSize(plain.data(), plain.size(), hi)),
      TermSize(centred.data(), centred.size(), 1.0));
  Emit("\nPOLYNOMIAL FIT DATA:\n");
  WriteCurveDetails();
  if (!holds) {
    const char x = IndependentLetter();
    EmitF("\nPowers of U = (%c - C) / S\nC = %s\nS = %s\n", x,
          StatedValue(P.Centre * Cv.SI).c_str(), StatedValue(P.Half * Cv.SI).c_str());
  }
  Emit("\nPwr,Coef\n");
  for (size_t k = 0; k < P.Q.size(); ++k)
    EmitF("%2ld |   % -20.12E\n", long(k), holds ? plain[k] : centred[k]);
}

Boolean_t PolynomialCurve() {
  const int32_t m = std::min<int32_t>(std::max<int32_t>(Cv.Map->Curves.PolyOrder, 1), Cv.N - 1);
  Polynomial_s p;
  if (!FitPolynomial(Cv.Ind, Cv.Dep, Cv.N, m, &p)) {
    CurveError("Cannot Determine Curve Coefficients", true);
    return false;
  }
  if (Cv.Mode == ProcessXY_ValueAt) {
    double y;
    if (!EvalPolynomial(p, *Cv.Query->Out1 / Cv.SI, &y))
      return false;
    *Cv.Query->Out2 = y * Cv.SD;
    return true;
  }
  PolynomialText(p);
  WritePointsHeading("\nTITLE=\"POLYNOMIAL FIT DATAPOINTS:\"\n");
  double lower, upper;
  if (Cv.Mode == ProcessXY_CurveInfoText || Cv.Mode == ProcessXY_WriteCoefficients ||
      !FitRange(&lower, &upper))
    return false;
  if (!SampleFit(lower, upper, [&](double X, double *Y) { return EvalPolynomial(p, X, Y); }))
    return false;
  DrawFittedCurve();
  return Cv.Hit;
}

// ---- Exponential and power ---------------------------------------------------------

double SafeExp(double V) {
  if (V == 0.0)
    return 1.0;
  if (V > 340.0)
    return 1e150;
  if (V < -340.0)
    return 0.0;
  return std::exp(V);
}

// y = A e^(B (x - Centre)) or y = A x^B in normalised units. The
// exponential is kept about the centre of the fitted points: far from 0
// its value at 0 is no number (e^-450000).
struct LogFit_s {
  double A = 0.0, B = 0.0, Centre = 0.0;
  Boolean_t Power = false;
};

Boolean_t EvalLogFit(const LogFit_s &F, double X, double *Y) {
  if (!F.Power) {
    *Y = F.A * SafeExp(F.B * (X - F.Centre));
    return true;
  }
  if (X == 0.0) {
    *Y = F.B == 0.0 ? F.A : F.B > 0.0 ? 0.0 : std::copysign(1e150, F.A);
    return true;
  }
  if (std::fabs(F.B) > 340.0) {
    CurveError("Cannot Determine Curve Coefficients", true);
    return false;
  }
  *Y = F.A * std::pow(X, F.B);
  return true;
}

// The fit's coefficients; FALSE after its message.
Boolean_t SolveLogFit(LogFit_s *F) {
  const char *few = "Independent value range is bad or not enough values to calculate curve fit";
  // A power law has no logarithm at a non-positive X: such points are left
  // out wherever they stand (the points need not be sorted), and the fit
  // needs four that remain. On sorted points this is the same as asking
  // for a positive fourth point from the end.
  auto used = [F](int32_t I) { return !F->Power || Cv.Ind[I] > 0.0; };
  int32_t first = 0, count = 0;
  for (int32_t i = 0; i < Cv.N; ++i)
    count += used(i);
  if (count < 4) {
    CurveError(few, true);
    return false;
  }
  while (!used(first))
    ++first;
  const double sign = Cv.Dep[first] < 0.0 ? -1.0 : 1.0;
  std::vector<double> u, v;
  for (int32_t i = first; i < Cv.N; ++i) {
    if (!used(i))
      continue;
    if (Cv.Dep[i] == 0.0 || (Cv.Dep[i] < 0.0) != (sign < 0.0)) {
      CurveError(F->Power ? "Power fit error: Y values must be all > 0 or all < 0"
                          : "Exponential fit error: Y values must be all > 0 or all < 0",
                 true);
      return false;
    }
    u.push_back(F->Power ? std::log(Cv.Ind[i]) : Cv.Ind[i]);
    v.push_back(std::log(std::fabs(Cv.Dep[i])));
  }
  Polynomial_s line;
  std::vector<double> p;
  if (!FitPolynomial(u.data(), v.data(), int32_t(u.size()), 1, &line) ||
      !PowerCoefficients(line, 1.0, &p)) {
    CurveError("Cannot Determine Curve Coefficients", true);
    return false;
  }
  F->B = p[1];
  if (F->Power) {
    F->A = sign * SafeExp(p[0]);
    return true;
  }
  // ln|y| = Q0 + Q1 (x - Centre) / Half.
  F->Centre = line.Centre;
  F->A = sign * SafeExp(line.Q[0]);
  return true;
}

// The formula in data units. An exponential that its value at 0 cannot
// give back is written about the stated centre of the fitted points.
void LogFitText(const LogFit_s &F) {
  const char dep = Cv.YIndependent ? 'X' : 'Y', ind = IndependentLetter();
  if (!TextMode())
    return;
  Emit(F.Power ? "\nPOWER FIT:\n" : "\nEXPONENTIAL FIT:\n");
  WriteCurveDetails();
  if (F.Power) {
    EmitF("%c = % -20.12E\n    *%c^(% -20.12E)\n", dep, F.A * Cv.SD / std::pow(Cv.SI, F.B), ind,
          F.B);
    return;
  }
  const double a = F.A * Cv.SD, b = F.B / Cv.SI, centre = F.Centre * Cv.SI;
  const double plainA = a * SafeExp(-b * centre), plainB = b;
  // The exponent's relative error grows with b x.
  double farthest = 0.0, half = 0.0;
  for (int32_t i = 0; i < Cv.N; ++i) {
    farthest = std::max(farthest, std::fabs(Cv.Ind[i] * Cv.SI));
    half = std::max(half, std::fabs(Cv.Ind[i] * Cv.SI - centre));
  }
  const Boolean_t holds = std::fabs(b * centre) <= 340.0 &&
                          PlainFormHolds(1 + std::fabs(b) * farthest, 1 + std::fabs(b) * half);
  if (holds)
    EmitF("%c = % -20.12E\n    *e^(% -20.12E*%c)\n", dep, plainA, plainB, ind);
  else
    EmitF("%c = % -20.12E\n    *e^(% -20.12E*(%c - %s))\n", dep, a, b, ind,
          StatedValue(centre).c_str());
}

Boolean_t LogFitCurve(Boolean_t Power) {
  LogFit_s f;
  f.Power = Power;
  if (!SolveLogFit(&f))
    return false;
  if (Cv.Mode == ProcessXY_ValueAt) {
    const double x = *Cv.Query->Out1 / Cv.SI;
    double y;
    if (x < 0.0 || !EvalLogFit(f, x, &y))
      return false;
    *Cv.Query->Out2 = y * Cv.SD;
    return true;
  }
  LogFitText(f);
  char title[64];
  std::snprintf(title, sizeof title, "\nTITLE=\"%s FIT DATAPOINTS:\"\n",
                Power ? "POWER" : "EXPONENTIAL");
  WritePointsHeading(title);
  double lower, upper;
  if (TextMode() || !FitRange(&lower, &upper))
    return false;
  if (Power && lower < 0.0)
    lower = 0.0;
  if (Power && upper <= 0.0)
    return false;
  if (!(lower < upper))
    return false;
  if (!SampleFit(lower, upper, [&](double X, double *Y) { return EvalLogFit(f, X, Y); }))
    return false;
  DrawFittedCurve();
  return Cv.Hit;
}

// ---- Splines ------------------------------------------------------------------------

struct Pieces_s {
  std::vector<double> B, C, D;
  Boolean_t Alloc(int32_t N) {
    try {
      B.assign(size_t(N), 0.0), C.assign(size_t(N), 0.0), D.assign(size_t(N), 0.0);
    } catch (const std::bad_alloc &) {
      return false;
    }
    return true;
  }
  double Eval(const double *V, int32_t J, double S) const {
    return V[J] + S * (B[size_t(J)] + S * (C[size_t(J)] + S * D[size_t(J)]));
  }
};

// The point counts of the intervals of knots T[0..N-1] for a density of
// Points over Span; lowered until the curve fits the scratch arrays.
std::vector<int32_t> IntervalCounts(const double *T, int32_t N, double Span, double Scale) {
  std::vector<int32_t> counts(size_t(N - 1));
  double density = Cv.Map->Curves.NumPts;
  for (;;) {
    int64_t total = 0;
    for (int32_t j = 0; j + 1 < N; ++j) {
      const double k = Span > 0 ? density * (T[j + 1] - T[j]) * Scale / Span + 0.499 : 2.0;
      counts[size_t(j)] = k >= 2.0 ? int32_t(std::min(k, 2e9)) : 2; // NaN too
      total += counts[size_t(j)];
    }
    // Too dense for the scratch arrays: lower the density rather than
    // leave out an interval that a straight line would then bridge.
    if (total < PolylineScratchCapacity || density <= 2.0 || total <= 2 * int64_t(N - 1))
      return counts;
    density = std::max(2.0, density * (PolylineScratchCapacity - 1) / double(total) * 0.99);
  }
}

// The coefficients of V + B s + C s^2 + D s^3, s = t - T0, as a polynomial
// in data units of t' = t x TScale, times VScale.
void ExpandPiece(double V, double B, double C, double D, double T0, double TScale, double VScale,
                 double Out[4]) {
  const double a = 1.0 / TScale, k = -T0;
  Out[0] = VScale * (V + B * k + C * k * k + D * k * k * k);
  Out[1] = VScale * (B * a + 2 * C * a * k + 3 * D * a * k * k);
  Out[2] = VScale * (C * a * a + 3 * D * a * a * k);
  Out[3] = VScale * (D * a * a * a);
}

void EmitCoefficients(const char *Heading, const double Co[4]) {
  EmitF("%s  A=%-20.12E\n  B=%-20.12E\n  C=%-20.12E\n  D=%-20.12E\n", Heading, Co[0], Co[1], Co[2],
        Co[3]);
}

// The cubic pieces of a spline as the text gives them: piece j, from knot
// T[j] (its DIST), times VScale. In powers of the parameter itself (t' =
// t TScale) where those give every piece back at its knots and middle,
// else in powers of t' - DIST.
struct SplineText_s {
  std::vector<double> Dist;
  std::vector<std::array<double, 4>> Plain, Local;
  Boolean_t PlainHolds = true;

  void Add(const Pieces_s &P, const double *V, const double *T, int32_t J, double TScale,
           double VScale) {
    std::array<double, 4> plain, local;
    const size_t j = size_t(J);
    ExpandPiece(V[J], P.B[j], P.C[j], P.D[j], T[J], TScale, VScale, plain.data());
    ExpandPiece(V[J], P.B[j], P.C[j], P.D[j], 0.0, TScale, VScale, local.data());
    const double from = T[J] * TScale, to = T[J + 1] * TScale;
    PlainHolds = PlainHolds && PlainFormHolds(std::max(TermSize(plain.data(), 4, from),
                                                       TermSize(plain.data(), 4, to)),
                                              TermSize(local.data(), 4, to - from));
    Dist.push_back(from);
    Plain.push_back(plain);
    Local.push_back(local);
  }
  // The line that says what the powers are of, when they are not of the
  // parameter itself.
  void EmitPowers(char Parameter) const {
    if (!PlainHolds)
      EmitF("\nPowers of (%c - DIST)\n", Parameter);
  }
  void EmitPiece(size_t J, const char *Heading) const {
    EmitCoefficients(Heading, PlainHolds ? Plain[J].data() : Local[J].data());
  }
};

std::string DistText(double Dist) {
  std::string text = StatedValue(Dist);
  return text.size() < 20 ? text + std::string(20 - text.size(), ' ') : text;
}

// The curve points of every interval; the shared knot is stored twice. In
// the point file each interval's last point is left out but the last one's.
template <typename F>
void SampleIntervals(const double *T, int32_t N, const std::vector<int32_t> &Counts, F Point) {
  int64_t total = 0;
  for (int32_t j = 0; j + 1 < N && !Cv.Hit; ++j) {
    const int32_t k = Counts[size_t(j)];
    if (total + k >= PolylineScratchCapacity)
      continue;
    total += k;
    for (int32_t i = 0; i < k; ++i) {
      const double t = T[j] + (T[j + 1] - T[j]) * i / (k - 1);
      Point(j, t - T[j], i < k - 1 || j + 2 == N);
    }
  }
}

Boolean_t SplineCurve() {
  const auto &c = Cv.Map->Curves;
  double s1 = c.SplineSlope1, s2 = c.SplineSlope2;
  if (Cv.YIndependent) {
    s1 = s1 == 0.0 ? 999.0 : 1.0 / s1;
    s2 = s2 == 0.0 ? 999.0 : 1.0 / s2;
  }
  s1 *= Cv.SI / Cv.SD, s2 *= Cv.SI / Cv.SD;
  Pieces_s p;
  if (!p.Alloc(Cv.N) || !SolveCubicSpline(Cv.Ind, Cv.Dep, s1, s2, Cv.N, c.ClampSpline, p.B.data(),
                                          p.C.data(), p.D.data())) {
    CurveError("Cannot allocate scratch space to draw spline.", true);
    return false;
  }
  const int32_t n = Cv.N;
  if (Cv.Mode == ProcessXY_ValueAt) {
    const double v = *Cv.Query->Out1 / Cv.SI;
    for (int32_t j = 0; j + 1 < n; ++j)
      if (Cv.Ind[j] <= v && v <= Cv.Ind[j + 1]) {
        *Cv.Query->Out2 = p.Eval(Cv.Dep, j, v - Cv.Ind[j]) * Cv.SD;
        return true;
      }
    return false;
  }
  if (TextMode()) {
    SplineText_s pieces;
    for (int32_t j = 0; j + 1 < n; ++j)
      pieces.Add(p, Cv.Dep, Cv.Ind, j, Cv.SI, Cv.SD);
    Emit("\nSPLINE DATA:\n");
    WriteCurveDetails();
    pieces.EmitPowers(IndependentLetter());
    for (int32_t j = 0; j + 1 < n; ++j) {
      EmitF("\nN=%03ld DIST=%s\n", long(j + 1), DistText(pieces.Dist[size_t(j)]).c_str());
      pieces.EmitPiece(size_t(j), "Coefficients:\n");
    }
    return false;
  }
  WritePointsHeading("\nTITLE=\"SPLINE DATAPOINTS:\"\n");
  const AxisDetail_s *axis = IndependentAxis();
  double span = axis ? axis->DataMax - axis->DataMin : 0.0;
  if (Cv.Mode == ProcessXY_GetRange)
    span = (Cv.Ind[n - 1] - Cv.Ind[0]) * Cv.SI;
  const std::vector<int32_t> counts = IntervalCounts(Cv.Ind, n, span, Cv.SI);
  SampleIntervals(Cv.Ind, n, counts, [&](int32_t J, double S, Boolean_t Write) {
    AddCurvePoint((Cv.Ind[J] + S) * Cv.SI, p.Eval(Cv.Dep, J, S) * Cv.SD, Write);
  });
  DrawCurve(0, Cv.Count - 1, DraftStep(Cv.Count), PolylineScratch);
  return Cv.Hit;
}

// The length factor of one axis from data to frame units, the axis taken
// as linear.
double DataToFrameFactor(char Letter) {
  const AxisDetail_s *axis = GetAxisRecord(Letter, Letter == 'X' ? CurrentXAxis : CurrentYAxis);
  const GridArea_s &g = CurFrame->XYAxes.GridArea;
  const double extent = Letter == 'X' ? g.X2 - g.X1 : g.Y2 - g.Y1;
  if (!axis || axis->RangeMax == axis->RangeMin)
    return 1.0;
  return std::fabs(extent / (axis->RangeMax - axis->RangeMin));
}

Boolean_t ParaSplineValueAt(const std::vector<double> &T, const double *X, const double *Y,
                            const Pieces_s &PX, const Pieces_s &PY,
                            const std::vector<int32_t> &Counts, double SX, double SY) {
  const Boolean_t givenX = Cv.Query->QueryX > 0;
  const double v = *Cv.Query->Out1;
  const int32_t n = int32_t(T.size());
  for (int32_t j = 0; j + 1 < n; ++j) {
    const int32_t k = Counts[size_t(j)];
    auto at = [&](int32_t i) { return (T[size_t(j + 1)] - T[size_t(j)]) * i / (k - 1); };
    for (int32_t i = 0; i + 1 < k; ++i) {
      const double s0 = at(i), s1 = at(i + 1);
      const double g0 = givenX ? PX.Eval(X, j, s0) * SX : PY.Eval(Y, j, s0) * SY;
      const double g1 = givenX ? PX.Eval(X, j, s1) * SX : PY.Eval(Y, j, s1) * SY;
      if (!(g0 <= v && v <= g1))
        continue;
      const double s = g1 == g0 ? s0 : s0 + (v - g0) / (g1 - g0) * (s1 - s0);
      *Cv.Query->Out2 = givenX ? PY.Eval(Y, j, s) * SY : PX.Eval(X, j, s) * SX;
      return true;
    }
  }
  return false;
}

Boolean_t ParaSplineCurve(const double *X, const double *Y, double SX, double SY) {
  const auto &c = Cv.Map->Curves;
  const int32_t n = Cv.N;
  std::vector<double> t(size_t(n), 0.0);
  const double fx = DataToFrameFactor('X'), fy = DataToFrameFactor('Y');
  for (int32_t i = 1; i < n; ++i)
    t[size_t(i)] =
        t[size_t(i - 1)] + std::hypot((X[i] - X[i - 1]) * SX * fx, (Y[i] - Y[i - 1]) * SY * fy);
  const double total = t[size_t(n - 1)];
  auto tangent = [&](double Slope, double *DX, double *DY) {
    const double m = Slope * SX / SY, r = std::sqrt(m * m + 1);
    *DX = 1 / r, *DY = m / r;
  };
  double dx1, dy1, dx2, dy2;
  tangent(c.SplineSlope1, &dx1, &dy1);
  tangent(c.SplineSlope2, &dx2, &dy2);
  Pieces_s px, py;
  if (total <= 0.0 || !px.Alloc(n) || !py.Alloc(n) ||
      !SolveCubicSpline(t.data(), X, dx1, dx2, n, c.ClampSpline, px.B.data(), px.C.data(),
                        px.D.data()) ||
      !SolveCubicSpline(t.data(), Y, dy1, dy2, n, c.ClampSpline, py.B.data(), py.C.data(),
                        py.D.data())) {
    CurveError("Cannot allocate scratch space to draw spline.", true);
    return false;
  }
  const std::vector<int32_t> counts = IntervalCounts(t.data(), n, total, 1.0);
  if (Cv.Mode == ProcessXY_ValueAt)
    return ParaSplineValueAt(t, X, Y, px, py, counts, SX, SY);
  if (TextMode()) {
    SplineText_s xPieces, yPieces;
    for (int32_t j = 0; j + 1 < n; ++j) {
      xPieces.Add(px, X, t.data(), j, 1.0, SX);
      yPieces.Add(py, Y, t.data(), j, 1.0, SY);
    }
    // One form for both coordinates.
    xPieces.PlainHolds = yPieces.PlainHolds = xPieces.PlainHolds && yPieces.PlainHolds;
    Emit("\nPARASPLINE DATA:\n");
    WriteCurveDetails();
    xPieces.EmitPowers('T');
    for (int32_t j = 0; j + 1 < n; ++j) {
      EmitF("\nN=%03ld DIST=%s\n", long(j + 1), DistText(t[size_t(j)]).c_str());
      xPieces.EmitPiece(size_t(j), "XCoefficients:\n");
      yPieces.EmitPiece(size_t(j), "YCoefficients:\n");
    }
    return false;
  }
  WritePointsHeading("\nTITLE= \"PARASPLINE DATAPOINTS:\"\n");
  SampleIntervals(t.data(), n, counts, [&](int32_t J, double S, Boolean_t Write) {
    const double x = px.Eval(X, J, S) * SX, y = py.Eval(Y, J, S) * SY;
    AddCurvePoint(Cv.YIndependent ? y : x, Cv.YIndependent ? x : y, Write);
  });
  DrawCurve(0, Cv.Count - 1, DraftStep(Cv.Count), PolylineScratch);
  return Cv.Hit;
}

} // namespace

Boolean_t SolveLinearSystem(int32_t Order, std::vector<double> &A, double *Solution) {
  const int32_t cols = Order + 1;
  std::vector<int32_t> row(static_cast<size_t>(Order));
  for (int32_t r = 0; r < Order; ++r)
    row[size_t(r)] = r;
  auto at = [&](int32_t R, int32_t C) -> double & { return A[size_t(row[size_t(R)] * cols + C)]; };
  for (int32_t j = 0; j + 1 < Order; ++j) {
    double g = at(j, j);
    for (int32_t r = j + 1; r < Order; ++r)
      g = std::max(g, at(r, j));
    int32_t pivot = Order - 1;
    for (int32_t r = j; r < Order; ++r)
      if (std::fabs(at(r, j)) == std::fabs(g)) {
        pivot = r;
        break;
      }
    std::swap(row[size_t(j)], row[size_t(pivot)]);
    const double p = at(j, j);
    if (p == 0.0)
      return false;
    for (int32_t r = j + 1; r < Order; ++r) {
      const double f = at(r, j) / p;
      for (int32_t c = 0; c < cols; ++c)
        at(r, c) -= f * at(j, c);
    }
  }
  for (int32_t r = Order - 1; r >= 0; --r) {
    double sum = at(r, Order);
    for (int32_t c = r + 1; c < Order; ++c)
      sum -= at(r, c) * Solution[c];
    if (at(r, r) == 0.0)
      return false;
    Solution[r] = sum / at(r, r);
  }
  return true;
}

Boolean_t SolveCubicSpline(const double *T, const double *V, double Slope1, double Slope2,
                           int32_t N, Boolean_t Clamped, double *B, double *C, double *D) {
  if (N < 2)
    return false;
  const int32_t n = N - 1;
  std::vector<double> h, alpha, l, mu, z;
  try {
    h.assign(size_t(N), 0.0), alpha.assign(size_t(N), 0.0), l.assign(size_t(N), 0.0);
    mu.assign(size_t(N), 0.0), z.assign(size_t(N), 0.0);
  } catch (const std::bad_alloc &) {
    return false;
  }
  for (int32_t i = 0; i < n; ++i)
    h[size_t(i)] = T[i + 1] - T[i];
  if (Clamped) {
    alpha[0] = 3 * (V[1] - V[0]) / h[0] - 3 * Slope1;
    alpha[size_t(n)] = 3 * Slope2 - 3 * (V[n] - V[n - 1]) / h[size_t(n - 1)];
  }
  for (int32_t i = 1; i < n; ++i)
    alpha[size_t(i)] =
        3 / h[size_t(i)] * (V[i + 1] - V[i]) - 3 / h[size_t(i - 1)] * (V[i] - V[i - 1]);
  if (Clamped) {
    l[0] = 2 * h[0], mu[0] = 0.5, z[0] = alpha[0] / l[0];
  } else {
    l[0] = 1, mu[0] = 0, z[0] = 0;
  }
  for (int32_t i = 1; i < n; ++i) {
    const size_t I = size_t(i);
    l[I] = 2 * (T[i + 1] - T[i - 1]) - h[I - 1] * mu[I - 1];
    mu[I] = h[I] / l[I];
    z[I] = (alpha[I] - h[I - 1] * z[I - 1]) / l[I];
  }
  if (Clamped) {
    const size_t I = size_t(n);
    l[I] = h[I - 1] * (2 - mu[I - 1]);
    z[I] = (alpha[I] - h[I - 1] * z[I - 1]) / l[I];
    C[n] = z[I];
  } else {
    C[n] = 0;
  }
  for (int32_t j = n - 1; j >= 0; --j) {
    const size_t J = size_t(j);
    C[j] = z[J] - mu[J] * C[j + 1];
    B[j] = (V[j + 1] - V[j]) / h[J] - h[J] * (C[j + 1] + 2 * C[j]) / 3;
    D[j] = (C[j + 1] - C[j]) / (3 * h[J]);
  }
  B[n] = D[n] = 0;
  return true;
}

Boolean_t ComputeXYMapCurve(int32_t Map, Boolean_t DoFullDrawing, FieldData_pa XData,
                            FieldData_pa YData, double SX, double SY, int32_t N,
                            ProcessXYMode_e Mode, const XYQuery_s &Query) {
  if (!CurFrame || Map < 0 || size_t(Map) >= CurFrame->XYMapAttributes.size())
    return false;
  const XYMapAttributes_s &m = *CurFrame->XYMapAttributes[size_t(Map)];
  const Boolean_t shown = CurFrame->XYLayers.ShowLines && m.Lines.Show;
  if ((!shown && Mode != ProcessXY_ValueAt) || N <= 1)
    return false;
  const int32_t form = shown ? m.Lines.Form : Curve_LineSeg;
  Cv = Curve_s{};
  Cv.Map = &m;
  Cv.DoFullDrawing = DoFullDrawing;
  Cv.Mode = Mode;
  Cv.Query = &Query;
  Cv.YIndependent = m.Assign.FunctionDependency == 1;
  Cv.N = N;
  const double *x = static_cast<const double *>(GetFieldDataValuesPtr(XData));
  const double *y = static_cast<const double *>(GetFieldDataValuesPtr(YData));
  Cv.Ind = Cv.YIndependent ? y : x, Cv.Dep = Cv.YIndependent ? x : y;
  Cv.SI = Cv.YIndependent ? SY : SX, Cv.SD = Cv.YIndependent ? SX : SY;
  if ((form == Curve_Spline || form == Curve_ParaSpline) && N == 2) {
    const std::string message = std::string("Not enought unique points to create a ") +
                                (form == Curve_Spline ? "spline." : "parametric spline.");
    CurveError(message.c_str(), false);
    return false;
  }
  if (Mode == ProcessXY_Draw) {
    ClipToGridArea(false, CoordSys_Grid, 0.0);
    ApplyXYMapLineStyle(m);
  }
  switch (form) {
  case Curve_LineSeg:
    return LineSegCurve(XData, YData, x, y);
  case Curve_PolynomialFit:
    return PolynomialCurve();
  case Curve_ExponentialFit:
    return LogFitCurve(false);
  case Curve_PowerFit:
    return LogFitCurve(true);
  case Curve_Spline:
    return SplineCurve();
  case Curve_ParaSpline:
    return ParaSplineCurve(x, y, SX, SY);
  default:
    return false;
  }
}
