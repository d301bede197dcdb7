// The 3D view transformation and the 3D axis ranges (see ThreeDView.h).
#include "engine/view/ThreeDView.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/Lock.h"
#include "engine/frame/DataRanges.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/TickSpacing.h"
#include "engine/style/StyleCommandSupport.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/view/ViewRangeCheck.h"

#include <algorithm>
#include <cmath>

namespace {

// Rows eye X, eye Y, eye Z; columns data X, Y, Z.
double M[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
// Eye distance times screen distance ratio, set together with the matrix. A point at depth Z has
// its eye X and Y multiplied by this factor over Z.
double PerspectiveFactor = 1.0;

// What the matrix was built from: a change of the frame or of its angles
// rebuilds it before the next point goes through it, so no caller can mix
// the angles of one view with the matrix of another.
struct MatrixSource_s {
  const Frame_s *Frame = nullptr;
  double Psi = 0.0, Theta = 0.0, Alpha = 0.0;
  double EyeDistance = 0.0, ScreenDistanceRatio = 0.0;
};
// A null Frame matches no current frame, so the first point after start-up or after
// ResetThreeDView triggers a build.
MatrixSource_s Built;

constexpr double TwoPi = 2.0 * M_PI;

// G, A and B dereference CurFrame without a test, so code that uses them needs a current frame.
GlobalThreeD_s &G() {
  return CurFrame->GlobalThreeD;
}
ThreeDAxis_s &A() {
  return CurFrame->ThreeDAxis;
}
AxisBlock_s &B() {
  return CurFrame->ThreeDAxes;
}

// The 3D axes use the first X and the first Y record. A letter other than X or Y means Z, here and
// in Scale and Origin.
AxisDetail_s &Detail(char Letter) {
  return Letter == 'X' ? B().XDetail[0] : Letter == 'Y' ? B().YDetail[0] : B().ZDetail;
}
double &Scale(char Letter) {
  return Letter == 'X'   ? G().AxisScaleFact.X
         : Letter == 'Y' ? G().AxisScaleFact.Y
                         : G().AxisScaleFact.Z;
}
double &Origin(char Letter) {
  return Letter == 'X'   ? G().RotateOrigin.X
         : Letter == 'Y' ? G().RotateOrigin.Y
                         : G().RotateOrigin.Z;
}
// Signed: a reversed range gives a negative length. ScaledLength and ScaledDataLength take the
// absolute value after scaling.
double Length(const AxisDetail_s &D) {
  return D.RangeMax - D.RangeMin;
}
double DataLength(const AxisDetail_s &D) {
  return D.DataMax - D.DataMin;
}
double ScaledLength(char Letter) {
  return std::fabs(Scale(Letter) * Length(Detail(Letter)));
}
double ScaledDataLength(char Letter) {
  return std::fabs(Scale(Letter) * DataLength(Detail(Letter)));
}

// The data ranges behind the box as the data are now: every change of the
// data marks them stale, and whatever fits or limits the box reads them.
Boolean_t CurrentDataRanges() {
  return ComputeThreeDAxisDataRanges(CurFrame);
}

void Mark3D() {
  auto &m = CurFrame->Marks;
  m.ThreeDScratchNeeded = m.ThreeDExtentsNeeded = m.ThreeDVectorScratchNeeded = true;
}

// Differs from atan2 at the edges: a negative zero in Y still gives 0 or plus pi, and two zeros
// give 0. This keeps an untwisted view from jumping between plus and minus half a turn.
double SafeAtan2(double Y, double X) {
  if (Y == 0.0)
    return X >= 0.0 ? 0.0 : M_PI;
  if (X == 0.0)
    return Y > 0.0 ? M_PI / 2.0 : -M_PI / 2.0;
  return std::atan2(Y, X);
}

// Turns the eye point and the up point of the current view back into data
// space (no scale factors), the eye point relative to the origin.
void EyeAndUpInData(double Eye[3], double Up[3]) {
  // In eye space the eye is the zero point and the up point lies one unit above it. Both come back
  // with the rotation origin added, which is why RotateAboutDataAxis subtracts it from both before
  // turning them.
  Eye[0] = Eye[1] = Eye[2] = 0.0;
  Up[0] = 0.0, Up[1] = 1.0, Up[2] = 0.0;
  TransformEyeToXYZ(&Eye[0], &Eye[1], &Eye[2], false);
  TransformEyeToXYZ(&Up[0], &Up[1], &Up[2], false);
}

// New angles from the eye point (relative to the origin) and the up point
// (absolute), both in data space.
void AnglesFromEyeAndUp(const double Eye[3], const double Up[3]) {
  DirectionToViewAngles(Eye[0], Eye[1], Eye[2], &G().ThetaAngle, &G().PsiAngle);
  // The twist is zeroed before the up point is transformed, so the point is seen in an untwisted
  // view and its direction there is the twist itself. An up point that appears at eye X 1, Y 0
  // gives a quarter turn.
  G().AlphaAngle = 0.0;
  ComputeViewRotationMatrix();
  double x = Up[0], y = Up[1], z = Up[2];
  TransformXYZToEye(&x, &y, &z, false, false);
  G().AlphaAngle = SafeAtan2(x, y);
}

void RotateAboutDataAxis(RotateAxis_e Axis, double Angle) {
  double eye[3], up[3];
  EyeAndUpInData(eye, up);
  const XYZ_s &o = G().RotateOrigin;
  for (int i = 0; i < 3; i++)
    eye[i] -= (&o.X)[i];
  for (int i = 0; i < 3; i++)
    up[i] -= (&o.X)[i];
  // The eye is turned by the opposite angle, which looks the same as turning the data by Angle.
  // For a quarter turn about X, c is 0 and s is -1, so an eye at (0, 1, 0) goes to (0, 0, -1).
  double c = std::cos(-Angle), s = std::sin(-Angle);
  for (double *p : {eye, up}) {
    if (Axis == RotateAxis_X) {
      // Both new values are computed before either is stored, since each needs the old pair.
      double y = c * p[1] - s * p[2], z = c * p[2] + s * p[1];
      p[1] = y, p[2] = z;
    } else {
      double x = c * p[0] + s * p[2], z = c * p[2] - s * p[0];
      p[0] = x, p[2] = z;
    }
  }
  // Just the up point gets the origin back: AnglesFromEyeAndUp takes the eye as a direction from
  // the origin but the up point as a place in data space.
  for (int i = 0; i < 3; i++)
    up[i] += (&o.X)[i];
  AnglesFromEyeAndUp(eye, up);
}

// The rollerballs swing the eye and up points about the origin in the eye's
// vertical (Y, Z) or horizontal (X, Z) plane first.
void RollerBall(RotateAxis_e Axis, double Angle) {
  double e = G().EyeDistance, c = std::cos(Angle), s = std::sin(Angle);
  double eye[3] = {0, 0, 0}, up[3] = {0, 1, 0};
  int k = Axis == RotateAxis_VertRollerBall ? 1 : 0;
  for (double *p : {eye, up}) {
    // The rotation origin lies at depth e in eye space, so e is taken off before the turn and put
    // back after it. With e = 10 and a quarter turn, the eye goes from (0, 0) to (10, 10): beside
    // the origin and still 10 away from it.
    double a = p[k], z = p[2];
    p[k] = a * c - (z - e) * s;
    p[2] = a * s + (z - e) * c + e;
  }
  // Converted back through the old angles, which must stay untouched until both points are in data
  // space.
  TransformEyeToXYZ(&eye[0], &eye[1], &eye[2], false);
  TransformEyeToXYZ(&up[0], &up[1], &up[2], false);
  const XYZ_s &o = G().RotateOrigin;
  for (int i = 0; i < 3; i++)
    eye[i] -= (&o.X)[i];
  AnglesFromEyeAndUp(eye, up);
}

// --- Keeping the data inside the box ------------------------------------------------

// TRUE when the limit cuts into the target by more than 0.1 %.
Boolean_t MinNeedsFix(double Min, double Target) {
  // The tolerance has to loosen the limit on either side of zero: a target of 10 accepts a minimum
  // up to 10.01, a target of -10 one up to -9.99. A target of 0 has no tolerance.
  return Min > Target * (Target >= 0 ? 1.001 : 0.999);
}
Boolean_t MaxNeedsFix(double Max, double Target) {
  return Max < Target * (Target >= 0 ? 0.999 : 1.001);
}

// One pass over the six limits; with Fix they are set to the padded data.
Boolean_t PassLimits(Boolean_t Fix) {
  Boolean_t needed = false;
  double p = G().AxisBoxPadding;
  for (char letter : {'X', 'Y', 'Z'}) {
    AxisDetail_s &d = Detail(letter);
    // Data from 0 to 10 with a padding of 0.05 ask for a box from -0.5 to 10.5. A limit that
    // already lies farther out is left alone, so this pass widens the box and never shrinks it.
    double pad = p * DataLength(d);
    double lo = d.DataMin - pad, hi = d.DataMax + pad;
    if (MinNeedsFix(d.RangeMin, lo)) {
      needed = true;
      if (Fix)
        d.RangeMin = lo;
    }
    if (MaxNeedsFix(d.RangeMax, hi)) {
      needed = true;
      if (Fix)
        d.RangeMax = hi;
    }
  }
  if (needed && Fix)
    Mark3D();
  return needed;
}

struct DataRange {
  double Min, Max;
};

// The data ranges for the box-ratio computation: all three single values
// widen by 1; two single values take the third's length.
void DegenerateDataRanges(DataRange R[3]) {
  int single = 0, other = -1;
  for (int i = 0; i < 3; i++) {
    if (R[i].Max == R[i].Min)
      single++;
    else
      other = i;
  }
  // X 0 to 10 with Y fixed at 5 and Z at 3 makes Y 0 to 10 and Z -2 to 8. A lone single value
  // stays as it is, and with three of them the index other is still -1 and is not used.
  for (int i = 0; i < 3 && single >= 2; i++) {
    if (R[i].Max != R[i].Min)
      continue;
    double half = single == 3 ? 1.0 : (R[other].Max - R[other].Min) / 2.0;
    R[i].Min -= half;
    R[i].Max += half;
  }
}

void AdjustBoxAxisPair(AxisDetail_s &Long, double LongScale, const DataRange &LongData,
                       AxisDetail_s &Short, double ShortScale, double T) {
  double p = G().AxisBoxPadding, l = LongData.Max - LongData.Min;
  double m = std::fabs(LongScale), o = std::fabs(ShortScale);
  double shortLength = Length(Short) * o;
  double lo = LongData.Min - p * l, hi = LongData.Max + p * l;
  // If the padded data alone are longer than the short side, the long side is cut to exactly the
  // data and the short side must grow to meet it. Otherwise the long side has room to shrink.
  if ((1 + 2 * p) * l * m > shortLength) {
    Long.RangeMin = lo;
    Long.RangeMax = hi;
  } else {
    // Shrinks about the middle down to T times the short side. With scales of 1, a long side 0 to
    // 100, a short side of 10 and T = 2, v is 40 and the range becomes 40 to 60.
    double v = std::max(0.0, (Length(Long) - T * Length(Short) * o / m) / 2.0);
    Long.RangeMin += v;
    Long.RangeMax -= v;
    double shift = 0.0;
    // Shrinking may have moved the box off the data, so it slides back without changing length:
    // with padded data 0 to 5, the 40 to 60 above becomes 0 to 20.
    if (Long.RangeMin > lo)
      shift = lo - Long.RangeMin;
    else if (Long.RangeMax < hi)
      shift = hi - Long.RangeMax;
    Long.RangeMin += shift;
    Long.RangeMax += shift;
  }
  // The length the short side needs for ratio T, in its own units. A long side of 100 with T = 2
  // needs 50, so a short side of 10 grows by 20 at each end; one that is long enough stays.
  double n = m * Length(Long) / (T * o);
  double v = std::max(0.0, (n - Length(Short)) / 2.0);
  Short.RangeMin -= v;
  Short.RangeMax += v;
  // A ratio of one asks for equal scaled sides, so the length is set exactly, even if that
  // shortens the axis.
  if (T == 1.0)
    Short.RangeMax = Short.RangeMin + n;
}

// Fixes (or, with Query, only reports) a box whose sides differ by more
// than BOXASPECTRATIOLIMIT.
Boolean_t FixThreeDBoxAspectRatio(Boolean_t Query, Boolean_t ToLimit) {
  DataRange data[3];
  const char letters[3] = {'X', 'Y', 'Z'};
  for (int i = 0; i < 3; i++)
    data[i] = {Detail(letters[i]).DataMin, Detail(letters[i]).DataMax};
  DegenerateDataRanges(data);
  // The first axis of a pair is tested as the long side and the second as the short one. After a
  // fix the list starts again, because the changed side may now break a pair that passed before.
  const int pairs[6][2] = {{2, 0}, {2, 1}, {0, 1}, {0, 2}, {1, 0}, {1, 2}};
  double limit = A().BoxAspectRatioLimit;
  Boolean_t fixed = false;
  for (int pass = 0; pass < 6; pass++) {
    Boolean_t violated = false;
    for (const auto &pair : pairs) {
      char l = letters[pair[0]], s = letters[pair[1]];
      double ll = ScaledLength(l), ls = ScaledLength(s);
      if (Scale(l) == 0 || Scale(s) == 0 || (ll == 0 && ls == 0))
        continue;
      // The 0.999 keeps a ratio that sits on the limit, or that rounding put just above it, from
      // being fixed again. A short side of zero length always counts as a violation.
      if (ls != 0 && 0.999 * ll / ls <= limit)
        continue;
      if (Query)
        return true;
      double t = ToLimit ? limit : A().BoxAspectRatioReset;
      // A flat side has no ratio to bring just within the limit, so it takes the reset ratio even
      // with ToLimit.
      if (ls == 0)
        t = A().BoxAspectRatioReset;
      AdjustBoxAxisPair(Detail(l), Scale(l), data[pair[0]], Detail(s), Scale(s), t);
      violated = fixed = true;
      break;
    }
    if (!violated)
      return fixed;
  }
  // Still out of shape after six fixes: start the axis mode afresh, once
  // (the mode's own range reset comes back here).
  static Boolean_t Reapplying = false;
  if (!Reapplying) {
    Reapplying = true;
    ApplyThreeDAxisMode(true, true);
    Reapplying = false;
  }
  return fixed;
}

// Changes ScaleA so that the scaled data lengths DA and DB keep within
// ASPECTRATIOLIMIT; TRUE when it changed.
Boolean_t LimitScaleFactorRatio(double *ScaleA, double DA, double DB, Boolean_t NearLimit) {
  // Without length on both axes there is no ratio to limit.
  if (DA == 0 || DB == 0)
    return false;
  double limit = A().AspectRatioLimit;
  // NearLimit stops just inside the limit; otherwise the ratio goes to the reset value. With DA =
  // 100, DB = 1 and a limit of 10, the scale is multiplied by 0.0999 and DA becomes 9.99; with a
  // reset ratio of 1 it becomes 1.
  double r = NearLimit ? limit * 0.999 : A().AspectRatioReset;
  if (DA / DB > limit) {
    *ScaleA *= r / (DA / DB);
    return true;
  }
  if (DB / DA > limit) {
    *ScaleA *= (DB / DA) / r;
    return true;
  }
  return false;
}

Boolean_t Limit(char LetterA, char LetterB, Boolean_t NearLimit) {
  return LimitScaleFactorRatio(&Scale(LetterA), ScaledDataLength(LetterA),
                               ScaledDataLength(LetterB), NearLimit);
}

// Keeps the scaled length and the minimum while the scale changes: a range 0 to 10 at scale 1
// becomes 0 to 5 at scale 2. A new scale of zero leaves the range alone, as nothing can be divided
// by it.
void RescaleDependentAxis(char Letter, double NewScale) {
  AxisDetail_s &d = Detail(Letter);
  double old = Scale(Letter);
  if (NewScale != 0)
    d.RangeMax = d.RangeMin + Length(d) * old / NewScale;
  Scale(Letter) = NewScale;
}

void FollowDependentAxes(char Letter) {
  int32_t mode = B().AxisMode;
  // The ratios are X scale over Y or Z scale. XYDependent reads the one in the axis block here,
  // XYZDependent the pair in ThreeDAxis.
  double xy = B().DepXToYRatio, dy = A().DepXToYRatio, dz = A().DepXToZRatio;
  if (Letter == 'X' && mode == AxisMode_XYDependent) {
    RescaleDependentAxis('Y', Scale('X') / xy);
  } else if (Letter == 'X' && mode == AxisMode_XYZDependent) {
    RescaleDependentAxis('Y', Scale('X') / dy);
    RescaleDependentAxis('Z', Scale('X') / dz);
  } else if (Letter == 'Y' && mode == AxisMode_XYDependent) {
    RescaleDependentAxis('X', xy * Scale('Y'));
  } else if (Letter == 'Y' && mode == AxisMode_XYZDependent) {
    // X must be set first: the line for Z reads the new X scale. The Z branch below relies on the
    // same order for Y.
    RescaleDependentAxis('X', dy * Scale('Y'));
    RescaleDependentAxis('Z', Scale('X') / dz);
  } else if (Letter == 'Z' && mode == AxisMode_XYZDependent) {
    RescaleDependentAxis('X', dz * Scale('Z'));
    RescaleDependentAxis('Y', Scale('X') / dy);
  }
}

} // namespace

void ComputeViewRotationMatrix() {
  if (!CurFrame)
    return;
  // The rows are perpendicular unit vectors whatever the angles, which lets TransformEyeToXYZ use
  // the transposed matrix as the inverse. With three zero angles the view looks down the data Z
  // axis: eye X and Y are data X and Y, and depth grows as Z falls.
  double ps = std::sin(G().PsiAngle), pc = std::cos(G().PsiAngle);
  double ts = std::sin(G().ThetaAngle), tc = std::cos(G().ThetaAngle);
  double as = std::sin(G().AlphaAngle), ac = std::cos(G().AlphaAngle);
  M[0][0] = ac * tc - pc * as * ts;
  M[0][1] = -ac * ts - pc * as * tc;
  M[0][2] = -ps * as;
  M[1][0] = as * tc + pc * ac * ts;
  M[1][1] = -as * ts + pc * ac * tc;
  M[1][2] = ps * ac;
  M[2][0] = ps * ts;
  M[2][1] = ps * tc;
  M[2][2] = -pc;
  PerspectiveFactor = G().EyeDistance * G().ScreenDistanceRatio;
  // Filled in the member order of MatrixSource_s; a value that is added to the matrix or to the
  // factor must be added there and to the test in EnsureMatrixCurrent as well.
  Built = {CurFrame,       G().PsiAngle,    G().ThetaAngle,
           G().AlphaAngle, G().EyeDistance, G().ScreenDistanceRatio};
}

// Returns the factor of the last build and does not rebuild anything itself.
double GetPerspectiveFactor() {
  return PerspectiveFactor;
}

namespace {

void EnsureMatrixCurrent() {
  if (!CurFrame)
    return;
  // Exact comparison is right here, since the stored values are plain copies. The rotation origin
  // and the scale factors are absent because each transformation reads them afresh.
  if (Built.Frame != CurFrame || Built.Psi != G().PsiAngle || Built.Theta != G().ThetaAngle ||
      Built.Alpha != G().AlphaAngle || Built.EyeDistance != G().EyeDistance ||
      Built.ScreenDistanceRatio != G().ScreenDistanceRatio)
    ComputeViewRotationMatrix();
}

} // namespace

void TransformXYZToEye(double *X, double *Y, double *Z, Boolean_t ApplyScaleFactors,
                       Boolean_t Perspective) {
  EnsureMatrixCurrent();
  const XYZ_s &o = G().RotateOrigin;
  // The order is origin, scale, rotation, then eye distance. The rotation origin therefore lands
  // at (0, 0, EyeDistance) for any angles, and scaling stretches the data about that point.
  double d[3] = {*X - o.X, *Y - o.Y, *Z - o.Z};
  if (ApplyScaleFactors) {
    d[0] *= G().AxisScaleFact.X;
    d[1] *= G().AxisScaleFact.Y;
    d[2] *= G().AxisScaleFact.Z;
  }
  double e[3];
  for (int r = 0; r < 3; r++)
    e[r] = M[r][0] * d[0] + M[r][1] * d[1] + M[r][2] * d[2];
  e[2] += G().EyeDistance;
  // Perspective changes X and Y; Z still returns the true depth, which ViewToEye needs to undo the
  // projection.
  if (Perspective)
    PerspectiveProject(&e[0], &e[1], e[2]);
  *X = e[0], *Y = e[1], *Z = e[2];
}

void TransformXYZToView(double X, double Y, double Z, double *VX, double *VY, double *Depth) {
  // Perspective is refused here and left to EyeToView, which applies it just when the frame draws
  // that way.
  TransformXYZToEye(&X, &Y, &Z, true, false);
  EyeToView(&X, &Y, Z);
  *VX = X, *VY = Y, *Depth = Z;
}

void TransformViewToXYZ(double VX, double VY, double Depth, double *X, double *Y, double *Z) {
  // Undoes the steps of TransformXYZToView in reverse order, so Depth must be the depth which that
  // function returned for the point.
  ViewToEye(&VX, &VY, Depth);
  double depth = Depth;
  TransformEyeToXYZ(&VX, &VY, &depth, true);
  *X = VX, *Y = VY, *Z = depth;
}

void EyeToView(double *X, double *Y, double Depth) {
  if (CurFrame && G().DrawInPerspective)
    PerspectiveProject(X, Y, Depth);
}

void ViewToEye(double *X, double *Y, double Depth) {
  // Mirrors EyeToView: where the projection left the point alone, at depth zero or without
  // perspective, this does too. A zero factor cannot be divided by and also leaves the point as it
  // is.
  if (!CurFrame || !G().DrawInPerspective || Depth == 0.0)
    return;
  EnsureMatrixCurrent();
  if (PerspectiveFactor == 0.0)
    return;
  *X *= Depth / PerspectiveFactor;
  *Y *= Depth / PerspectiveFactor;
}

// With perspective switched on in the frame, these are projected view coordinates and not bare eye
// coordinates.
void TransformPointToEye(double X, double Y, double Z, double *EyeX, double *EyeY) {
  double depth;
  TransformXYZToView(X, Y, Z, EyeX, EyeY, &depth);
}

void TransformEyeToXYZ(double *X, double *Y, double *Z, Boolean_t ApplyScaleFactors) {
  EnsureMatrixCurrent();
  // The inverse: the eye distance comes off, the transposed matrix turns back, the scale is
  // divided out and the origin is added last.
  double e[3] = {*X, *Y, *Z - G().EyeDistance};
  double d[3];
  for (int c = 0; c < 3; c++)
    d[c] = M[0][c] * e[0] + M[1][c] * e[1] + M[2][c] * e[2];
  if (ApplyScaleFactors) {
    const XYZ_s &s = G().AxisScaleFact;
    // A zero scale flattened this axis on the way in, so there is nothing to divide by and the
    // value passes through.
    d[0] = s.X != 0 ? d[0] / s.X : d[0];
    d[1] = s.Y != 0 ? d[1] / s.Y : d[1];
    d[2] = s.Z != 0 ? d[2] / s.Z : d[2];
  }
  const XYZ_s &o = G().RotateOrigin;
  *X = d[0] + o.X, *Y = d[1] + o.Y, *Z = d[2] + o.Z;
}

void TransformOffsetToEye(double *X, double *Y, double *Z) {
  const XYZ_s &o = G().RotateOrigin;
  // Adds the origin that the transformation will subtract and afterwards removes the eye distance,
  // so an offset is scaled and turned but not moved.
  double x = *X + o.X, y = *Y + o.Y, z = *Z + o.Z;
  TransformXYZToEye(&x, &y, &z, true, false);
  *X = x, *Y = y, *Z = z - G().EyeDistance;
}

void TransformNormalToEye(double *X, double *Y, double *Z) {
  // A plane's normal follows the inverse of the axis stretch, then the
  // rotation; an axis stretched to nothing keeps its normal component.
  const XYZ_s &s = G().AxisScaleFact;
  double d[3] = {s.X != 0 ? *X / s.X : *X, s.Y != 0 ? *Y / s.Y : *Y, s.Z != 0 ? *Z / s.Z : *Z};
  EnsureMatrixCurrent();
  double e[3];
  for (int r = 0; r < 3; r++)
    e[r] = M[r][0] * d[0] + M[r][1] * d[1] + M[r][2] * d[2];
  const double length = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
  // Depth grows away from the eye, so a normal with positive Z is flipped to face the viewer: (0,
  // 0, 2) becomes (0, 0, -1). A zero vector stays zero.
  const double f = length > 0.0 ? (e[2] > 0.0 ? -1.0 : 1.0) / length : 0.0;
  *X = e[0] * f, *Y = e[1] * f, *Z = e[2] * f;
}

void PerspectiveProject(double *X, double *Y, double Z) {
  if (Z == 0.0)
    return;
  EnsureMatrixCurrent();
  *X *= PerspectiveFactor / Z;
  *Y *= PerspectiveFactor / Z;
}

Boolean_t ViewRotate(RotateAxis_e Axis, double Angle) {
  if (!CurFrame)
    return false;
  // Every road (macro, mouse, add-on) turns the view here: a refusal says why.
  if (!(Angle >= -TwoPi && Angle <= TwoPi)) {
    // The range test is written as a negation so that a NaN angle, which fails both comparisons,
    // ends up here too.
    ReportError("Cannot rotate the view: the angle must lie within -360 to 360 degrees.");
    return false;
  }
  ComputeViewRotationMatrix();
  switch (Axis) {
  // Z and Theta change the same angle, as do Alpha and Twist further down. X and Y have no angle
  // of their own and go through the eye and up points instead.
  case RotateAxis_Z:
  case RotateAxis_Theta:
    G().ThetaAngle += Angle;
    break;
  case RotateAxis_Psi:
    G().PsiAngle += Angle;
    break;
  case RotateAxis_Alpha:
  case RotateAxis_Twist:
    G().AlphaAngle += Angle;
    break;
  case RotateAxis_X:
  case RotateAxis_Y:
    RotateAboutDataAxis(Axis, Angle);
    break;
  case RotateAxis_VertRollerBall:
  case RotateAxis_HorzRollerBall:
    RollerBall(Axis, Angle);
    break;
  default:
    ReportError("Cannot rotate the view: there is no such axis of rotation.");
    return false;
  }
  // One turn of correction is enough, as Angle is at most one turn: 350 degrees plus 20 gives 370
  // and wraps to 10.
  WrapAngle(&G().PsiAngle);
  WrapAngle(&G().ThetaAngle);
  WrapAngle(&G().AlphaAngle);
  ComputeViewRotationMatrix();
  // The axes move to the edges the turned box shows, and their ticks with
  // them, as the next drawing would set them: what is saved before it is
  // what it draws.
  if (CurFrame->ThreeDAxis.EdgeAutoReset)
    AutoSetThreeDAxisEdges();
  ResetAxisTickSpacing();
  InvalidateFrame3D(CurFrame);
  return true;
}

void DirectionToViewAngles(double VX, double VY, double VZ, double *Theta, double *Psi) {
  // Matches the matrix: the eye sees from the direction (-sin Psi sin Theta, -sin Psi cos Theta,
  // cos Psi). A direction along +X gives Theta -90 and Psi 90 degrees. The clamp below keeps a
  // quotient that rounding pushed past 1 from turning acos into NaN.
  double m = std::sqrt(VX * VX + VY * VY + VZ * VZ);
  if (m == 0.0) {
    *Theta = *Psi = 0.0;
    return;
  }
  if (VX > 0)
    *Theta = -std::atan(VY / VX) - M_PI / 2.0;
  else if (VX < 0)
    *Theta = -std::atan(VY / VX) + M_PI / 2.0;
  else
    *Theta = VY >= 0 ? M_PI : 0.0;
  *Psi = std::acos(std::clamp(VZ / m, -1.0, 1.0));
}

// Adds or subtracts a single turn, and exactly 360 degrees stays as it is in either direction.
void WrapAngle(double *Angle) {
  if (*Angle > TwoPi)
    *Angle -= TwoPi;
  else if (*Angle < -TwoPi)
    *Angle += TwoPi;
}

Boolean_t IsFartherFromEye(const XYZ_s &P1, const XYZ_s &P2, Boolean_t Invert) {
  double x1 = P1.X, y1 = P1.Y, z1 = P1.Z, x2 = P2.X, y2 = P2.Y, z2 = P2.Z;
  TransformXYZToEye(&x1, &y1, &z1, true, false);
  TransformXYZToEye(&x2, &y2, &z2, true, false);
  Boolean_t farther = z1 > z2;
  // At equal depth P1 is not farther, so Invert answers TRUE for a tie.
  return Invert ? !farther : farther;
}

void GetThreeDAxisLayout(char *Letter, double *Length, double *ScaleFactor) {
  double lx = ScaledLength('X'), lz = ScaledLength('Z');
  // A box without Z length reports Y with length zero, whatever X is. X is the normal choice, and
  // Z steps in when X is flat.
  if (lz == 0) {
    *Letter = 'Y', *Length = 0.0, *ScaleFactor = Scale('Y');
  } else if (lx == 0) {
    *Letter = 'Z', *Length = lz, *ScaleFactor = Scale('Z');
  } else {
    *Letter = 'X', *Length = lx, *ScaleFactor = Scale('X');
  }
}

void GetThreeDBoxEdge(char Letter, int32_t Edge, XYZ_s *Start, XYZ_s *End) {
  const AxisDetail_s &x = Detail('X'), &y = Detail('Y'), &z = Detail('Z');
  // The two low bits choose the maximum of the two other axes in cyclic order: Y then Z for an X
  // edge, Z then X for a Y edge, X then Y for a Z edge. Edge 2 of Y thus lies at X maximum and Z
  // minimum. XEdge, YEdge and ZEdge store these numbers, so the mapping must not change.
  Boolean_t first = Edge & 1, second = Edge & 2;
  switch (Letter) {
  case 'X': {
    double yv = first ? y.RangeMax : y.RangeMin, zv = second ? z.RangeMax : z.RangeMin;
    *Start = {x.RangeMin, yv, zv};
    *End = {x.RangeMax, yv, zv};
    break;
  }
  case 'Y': {
    double xv = second ? x.RangeMax : x.RangeMin, zv = first ? z.RangeMax : z.RangeMin;
    *Start = {xv, y.RangeMin, zv};
    *End = {xv, y.RangeMax, zv};
    break;
  }
  default: {
    double xv = first ? x.RangeMax : x.RangeMin, yv = second ? y.RangeMax : y.RangeMin;
    *Start = {xv, yv, z.RangeMin};
    *End = {xv, yv, z.RangeMax};
  }
  }
}

void AutoSetThreeDAxisEdges() {
  if (!CurFrame)
    return;
  ComputeViewRotationMatrix();
  int32_t *edges[3] = {&A().XEdge, &A().YEdge, &A().ZEdge};
  const char letters[3] = {'X', 'Y', 'Z'};
  for (int a = 0; a < 3; a++) {
    struct EdgeDepth {
      int32_t Edge;
      double Z, X, Y;
    } e[4];
    for (int32_t i = 0; i < 4; i++) {
      XYZ_s p, q;
      GetThreeDBoxEdge(letters[a], i, &p, &q);
      TransformXYZToEye(&p.X, &p.Y, &p.Z, true, false);
      TransformXYZToEye(&q.X, &q.Y, &q.Z, true, false);
      // Each edge is judged by the middle between its two transformed ends.
      e[i] = {i, (p.Z + q.Z) / 2, (p.X + q.X) / 2, (p.Y + q.Y) / 2};
    }
    for (int pass = 0; pass < 3; pass++) // stable bubble sort, nearest first
      for (int i = 0; i < 3 - pass; i++)
        if (e[i].Z > e[i + 1].Z)
          std::swap(e[i], e[i + 1]);
    // The nearest and the farthest edge are passed over. Of the two between them the lower on the
    // screen wins, and at equal height the one farther right.
    const EdgeDepth &m1 = e[1], &m2 = e[2];
    // Eye Y values that differ only by the rounding of the data's place
    // (a box far from zero, seen square on) count as the same, so that the
    // edge does not flip with where the data lie.
    double span = 0.0;
    for (const EdgeDepth &d : e)
      span = std::max({span, std::fabs(d.X - e[0].X), std::fabs(d.Y - e[0].Y)});
    const Boolean_t sameY = std::fabs(m1.Y - m2.Y) <= 1e-9 * span;
    Boolean_t firstWins = sameY ? m1.X > m2.X : m1.Y < m2.Y;
    *edges[a] = firstWins ? m1.Edge : m2.Edge;
  }
}

Boolean_t SetThreeDAxisRange(char Letter, double NewMin, double NewMax) {
  if (!CurFrame || (Letter != 'X' && Letter != 'Y' && Letter != 'Z'))
    return false;
  // While such a file is read, the range is taken as given: scale, origin and dependent axes stay,
  // and nothing is redrawn.
  Boolean_t restricted = ReadingRestrictedFile();
  AxisDetail_s &d = Detail(Letter);
  CurrentDataRanges(); // without axis variables there is no data range to check against
  if (!AxisRangeAcceptable(d, NewMin, NewMax))
    return false;
  // The dependent axes and the box limits follow; what they make is checked too.
  CheckedViewChange change;
  Boolean_t preserved = GlobalStyle.GlobalFrame.PreserveAxisScale || restricted;
  if (!preserved) {
    // Scale and origin change so that the box keeps its drawn size. Going from 0 to 10 to a range
    // of 0 to 5 doubles the scale, and an origin at 5 moves to 2.5, the same relative place. With
    // a zero length there is no proportion to keep, so the scale is 1 and the origin is the
    // middle.
    double m = Length(d), n = NewMax - NewMin;
    if (m != 0 && n != 0) {
      Scale(Letter) *= m / n;
      Origin(Letter) = NewMin + n * (Origin(Letter) - d.RangeMin) / m;
    } else {
      Scale(Letter) = 1.0;
      Origin(Letter) = (NewMin + NewMax) / 2.0;
    }
  }
  d.RangeMin = NewMin;
  d.RangeMax = NewMax;
  if (!preserved) {
    // Asks before it resets the box, so this call can open a message box. The dependent axes
    // follow after it and thus see the settled limits.
    if (A().BoxAutoReset)
      CheckThreeDAxisLimits(true, false);
    FollowDependentAxes(Letter);
  }
  if (!change.Keep())
    return false;
  Mark3D();
  if (!restricted)
    RedrawFrame(true, false, true, false);
  return true;
}

void CheckThreeDAxisLimits(Boolean_t Ask, Boolean_t ToLimit) {
  if (!CurFrame || !CurrentDataRanges())
    return;
  if (Ask) {
    // The box ratio is tested just when the data fit, so at most one question appears. An answer
    // of no leaves the box as it was.
    if (PassLimits(false)) {
      if (!ShowMessageBox("Data limits extend outside of box.  Do you want it to be Reset?",
                          MessageBox_YesNoQuestion))
        return;
    } else if (FixThreeDBoxAspectRatio(true, ToLimit)) {
      if (!ShowMessageBox(
              "Aspect Ratio limits exceeded.  Do you want the aspect ratio to be Reset?",
              MessageBox_YesNoQuestion))
        return;
    }
  } else {
    PassLimits(true);
    FixThreeDBoxAspectRatio(false, ToLimit);
  }
  // A second round, because fixing the ratio can cut a side below the padded data and widening
  // that side again can upset the ratio.
  PassLimits(true);
  if (FixThreeDBoxAspectRatio(false, ToLimit))
    Mark3D();
}

void EnforceAxisAspectRatioLimit(char Letter, Boolean_t NearLimit) {
  if (!CurFrame || !CurrentDataRanges())
    return;
  int32_t mode = B().AxisMode;
  double dy = A().DepXToYRatio, dz = A().DepXToZRatio;
  Boolean_t changed = false;
  // The limit comes before the accumulated flag in the expression, so it runs even after an
  // earlier pair has changed.
  auto limit = [&](char a, char b) { changed = Limit(a, b, NearLimit) || changed; };
  switch (Letter) {
  // 'A' stands for no single axis. X is not touched in this case, which ApplyThreeDAxisMode relies
  // on when it compares the scales with 1.
  case 'A':
    if (mode == AxisMode_Independent) {
      limit('Z', 'Y');
      limit('Z', 'X');
      limit('Y', 'X');
    } else if (mode == AxisMode_XYDependent) {
      limit('Z', 'X');
      limit('Z', 'Y');
    }
    break;
  case 'X':
    // With three linked axes the fixed ratios decide, so no limit applies and no warning follows.
    // The other letters treat this mode alike.
    if (mode == AxisMode_XYZDependent) {
      Scale('Y') = Scale('X') / dy;
      Scale('Z') = Scale('X') / dz;
    } else {
      // X is limited before Y is derived from it; the other way round Y would follow a scale that
      // is about to change.
      limit('X', 'Z');
      if (mode == AxisMode_XYDependent)
        Scale('Y') = Scale('X') / dy;
      else
        limit('X', 'Y');
    }
    break;
  case 'Y':
    if (mode == AxisMode_XYZDependent) {
      Scale('X') = dy * Scale('Y');
      Scale('Z') = Scale('X') / dz;
    } else {
      limit('Y', 'X');
      if (mode == AxisMode_XYDependent)
        Scale('X') = dy * Scale('Y');
      else
        limit('Y', 'Z');
    }
    break;
  default:
    if (mode == AxisMode_XYZDependent) {
      Scale('X') = dz * Scale('Z');
      Scale('Y') = Scale('X') / dy;
    } else {
      limit('Z', 'Y');
      limit('Z', 'X');
    }
  }
  if (changed) {
    ReportWarning("Aspect ratio exceeds ratio limit.  The ratio has been adjusted.");
    Mark3D();
  }
}

void ApplyThreeDAxisMode(Boolean_t ResetMode, Boolean_t ResetOrigin) {
  if (!CurFrame)
    return;
  CurFrame->Marks.ThreeDAxisModeNeeded = false;
  // The mode starts as independent with unit scales, and the linked modes are given back below if
  // the limits leave those scales alone.
  if (ResetMode)
    B().AxisMode = AxisMode_Independent;
  if (ResetOrigin)
    ResetRotationOrigin(true);
  // A reference, not a copy: the tests further down must see what EnforceAxisAspectRatioLimit did
  // to the factors.
  XYZ_s &s = G().AxisScaleFact;
  switch (B().AxisMode) {
  case AxisMode_XYZDependent:
    // X is the unit, and the others follow from their ratios to it: a ratio of 2 gives a scale of
    // 0.5.
    s = {1.0, 1.0 / A().DepXToYRatio, 1.0 / A().DepXToZRatio};
    break;
  case AxisMode_XYDependent:
    s = {1.0, 1.0 / A().DepXToYRatio, 1.0};
    break;
  default:
    s = {1.0, 1.0, 1.0};
  }
  if (ResetMode) {
    if (const Frame_s *t = GetCurrentFrameTemplate()) {
      G().PsiAngle = t->GlobalThreeD.PsiAngle;
      G().ThetaAngle = t->GlobalThreeD.ThetaAngle;
      G().AlphaAngle = t->GlobalThreeD.AlphaAngle;
    }
  }
  ComputeViewRotationMatrix();
  // Must run after the scales are set and before the mode is chosen from them. If Z alone was
  // adjusted, X and Y can stay linked; if Y was adjusted too, the mode remains independent.
  EnforceAxisAspectRatioLimit('A', false);
  if (ResetMode) {
    if (s.X == 1.0 && s.Y == 1.0 && s.Z == 1.0) {
      B().AxisMode = AxisMode_XYZDependent;
    } else if (s.X == 1.0 && s.Y == 1.0) {
      B().AxisMode = AxisMode_XYDependent;
      ReportWarning("Axis Mode has been reset to be \"XYDependent\"");
    } else {
      ReportWarning("Axis Mode has been reset to be \"Independent\"");
    }
  }
  // Comes last because the box needs the final scales. It resets the origin again when asked, as
  // the eye distance is taken from the scaled data.
  ResetThreeDAxisRanges(ResetOrigin);
  for (char letter : {'X', 'Y', 'Z'})
    Detail(letter).SpacingResetNeeded = true;
}

void ResetThreeDAxisRanges(Boolean_t ResetOrigin) {
  if (!CurFrame || !CurrentDataRanges())
    return;
  for (char letter : {'X', 'Y', 'Z'}) {
    // A reversed range fails both limit tests, so PassLimits sets each end from the padded data.
    Detail(letter).RangeMin = 1e150;
    Detail(letter).RangeMax = -1e150;
  }
  CheckThreeDAxisLimits(false, false);
  if (ResetOrigin)
    ResetRotationOrigin(true);
  else
    Mark3D();
}

Boolean_t GetDataCentre(double *X, double *Y, double *Z) {
  // The centre is that of the data, not of the axis box, which may have been widened or shifted.
  if (!CurFrame || !ComputeAxisDataRanges(false))
    return false;
  *X = (Detail('X').DataMin + Detail('X').DataMax) / 2.0;
  *Y = (Detail('Y').DataMin + Detail('Y').DataMax) / 2.0;
  *Z = (Detail('Z').DataMin + Detail('Z').DataMax) / 2.0;
  return true;
}

void ResetRotationOrigin(Boolean_t SetEyeDistance) {
  double x, y, z;
  if (!GetDataCentre(&x, &y, &z))
    return;
  G().RotateOrigin = {x, y, z};
  // Six times the longest scaled side: lengths of 10, 4 and 2 put the eye 60 away.
  if (SetEyeDistance)
    G().EyeDistance =
        6.0 * std::max({ScaledDataLength('X'), ScaledDataLength('Y'), ScaledDataLength('Z')});
  // The eye coordinates of every point moved with the origin and the eye.
  ComputeViewRotationMatrix();
  Mark3D();
}

Boolean_t SetRotationOrigin(double X, double Y, double Z) {
  if (!CurFrame)
    return false;
  if (!ReadingRestrictedFile()) {
    if (!ComputeAxisDataRanges(false))
      return false;
    double nx, ny, nz, ox, oy, oz;
    TransformXYZToView(X, Y, Z, &nx, &ny, &nz);
    // This is a reference to the origin in use, so the differences below must be taken before the
    // new origin is stored.
    const XYZ_s &o = G().RotateOrigin;
    TransformXYZToView(o.X, o.Y, o.Z, &ox, &oy, &oz);
    const XYZ_s &lo = CurFrame->ThreeDDataMin, &hi = CurFrame->ThreeDDataMax;
    const double n[3] = {nx, ny, nz}, l[3] = {lo.X, lo.Y, lo.Z}, h[3] = {hi.X, hi.Y, hi.Z};
    for (int i = 0; i < 3; i++) {
      double size = h[i] - l[i];
      double away = n[i] - (l[i] + h[i]) / 2.0;
      // Refuses an origin more than 100 data sizes from the middle of the eye extents: for extents
      // 0 to 10, farther than 1000 from 5. A direction without size is not tested.
      if (size > 0 && std::fabs(away / size) > 100.0)
        return false;
    }
    G().TransformMin.X += nx - ox;
    G().TransformMax.X += nx - ox;
    G().TransformMin.Y += ny - oy;
    G().TransformMax.Y += ny - oy;
  }
  G().RotateOrigin = {X, Y, Z};
  ComputeViewRotationMatrix();
  Mark3D();
  return true;
}

void SettleThreeDAxisMode() {
  if (!CurFrame || CurFrame->FrameMode != Frame_ThreeD || !CurFrame->Marks.ThreeDAxisModeNeeded ||
      !ComputeAxisDataRanges(false))
    return;
  // Keeps the chosen mode and moves the origin just when a view fit is pending too. If one of the
  // tests above fails, the mark stays set for a later call.
  ApplyThreeDAxisMode(false, CurFrame->Marks.ThreeDViewFitNeeded);
}

Boolean_t ResetThreeDOrigin() {
  if (!CurFrame || CurFrame->FrameMode != Frame_ThreeD) {
    ReportError("Must be in 3D to reset the 3D origin");
    return false;
  }
  // A pending axis mode may still change the scales and the box, so it is applied before the data
  // centre is used.
  SettleThreeDAxisMode();
  double x, y, z;
  if (!GetDataCentre(&x, &y, &z))
    return false;
  SetRotationOrigin(x, y, z);
  return true;
}

namespace {

void WidenEye(double X, double Y, double Z, XYZ_s *Min, XYZ_s *Max) {
  TransformXYZToView(X, Y, Z, &X, &Y, &Z);
  Min->X = std::min(Min->X, X), Max->X = std::max(Max->X, X);
  Min->Y = std::min(Min->Y, Y), Max->Y = std::max(Max->Y, Y);
  Min->Z = std::min(Min->Z, Z), Max->Z = std::max(Max->Z, Z);
}

void AddZonePointsToEyeExtents(const DataSet_s *DataSet, int32_t Zone, XYZ_s *Min, XYZ_s *Max) {
  const int16_t vars[3] = {A().XVar, A().YVar, A().ZVar};
  const FieldData_s *data[3];
  for (int i = 0; i < 3; i++) {
    // A zone that lacks one of the three axis variables adds nothing to the extents.
    data[i] = vars[i] >= 0 ? GetFieldDataPtr(DataSet, Zone, vars[i]) : nullptr;
    if (!data[i])
      return;
  }
  int64_t points = GetZoneNumPoints(&DataSet->Zones[Zone]);
  for (int32_t p = 0; p < points; p++)
    WidenEye(GetFieldDataValue(data[0], p), GetFieldDataValue(data[1], p),
             GetFieldDataValue(data[2], p), Min, Max);
}

} // namespace

void ComputeThreeDExtents(Boolean_t WithBox) {
  if (!CurFrame)
    return;
  ComputeViewRotationMatrix();
  XYZ_s &min = CurFrame->ThreeDDataMin, &max = CurFrame->ThreeDDataMax;
  // Starts reversed so that the first point sets both ends.
  min = {1e150, 1e150, 1e150};
  max = {-1e150, -1e150, -1e150};
  const DataSet_s *ds = CurFrame->DataSet;
  for (int32_t zone = 0; ds && zone < ds->NumZones; zone++)
    if (InSet(CurFrame->ActiveFieldZones, zone) && InSet(ds->EnabledZones, zone))
      AddZonePointsToEyeExtents(ds, zone, &min, &max);
  if (WithBox) {
    double lo[3], hi[3];
    const char letters[3] = {'X', 'Y', 'Z'};
    for (int i = 0; i < 3; i++) {
      const AxisDetail_s &d = Detail(letters[i]);
      lo[i] = d.RangeMin - 0.05 * Length(d);
      hi[i] = d.RangeMax + 0.05 * Length(d);
    }
    // The box, widened by 5 % at each end, is gathered in copies because just its X and Y are
    // taken over. The depth range stays that of the data.
    XYZ_s boxMin = min, boxMax = max;
    for (int corner = 0; corner < 8; corner++)
      WidenEye(corner & 1 ? hi[0] : lo[0], corner & 2 ? hi[1] : lo[1], corner & 4 ? hi[2] : lo[2],
               &boxMin, &boxMax);
    min.X = boxMin.X, min.Y = boxMin.Y, max.X = boxMax.X, max.Y = boxMax.Y;
  }
  // Also runs when no zone gave a point and the ranges are still reversed.
  NormalizeRange(&min.X, &max.X);
  NormalizeRange(&min.Y, &max.Y);
  NormalizeRange(&min.Z, &max.Z);
}

namespace {

// Whether the view places the current frame's data so far from the eye's
// axis, against their own size, that single precision would round their
// eye coordinates to steps that show (data moved far from the rotation
// origin, as map coordinates are). Near it, it does not: a float keeps
// them to a few millionths of the data's size.
Boolean_t EyeCoordinatesNeedDoubles() {
  if (!CurFrame || CurFrame->FrameMode != Frame_ThreeD || !CurrentDataRanges())
    return false;
  const AxisDetail_s &x = Detail('X'), &y = Detail('Y'), &z = Detail('Z');
  XYZ_s lo = {1e300, 1e300, 1e300}, hi = {-1e300, -1e300, -1e300};
  // The eight corners of the data box stand in for the points, which spares a pass over the zones.
  for (int corner = 0; corner < 8; corner++)
    WidenEye(corner & 1 ? x.DataMax : x.DataMin, corner & 2 ? y.DataMax : y.DataMin,
             corner & 4 ? z.DataMax : z.DataMin, &lo, &hi);
  // With a size of 10, floats serve as long as no coordinate, depth included, exceeds 640. A data
  // set of zero size away from zero therefore asks for doubles.
  const double size = std::max({hi.X - lo.X, hi.Y - lo.Y, hi.Z - lo.Z});
  const double far = std::max({std::fabs(lo.X), std::fabs(hi.X), std::fabs(lo.Y), std::fabs(hi.Y),
                               std::fabs(lo.Z), std::fabs(hi.Z)});
  // 2^6 sizes away a float still keeps 2^-18 of the size.
  return !(far <= 64.0 * size);
}

} // namespace

Boolean_t AllocThreeDWorkArrays(DataSet_s *DataSet, Boolean_t NodeArrays, Boolean_t VectorArrays) {
  if (!DataSet)
    return false;
  const int32_t node[] = {0, 1, 2, 6}, vector[] = {3, 4, 5};
  // The eye coordinates of the nodes (arrays 0 to 2) are floats unless the
  // view of the frame drawn now needs more; once widened they stay so.
  const Boolean_t doubles =
      NodeArrays && CurFrame && CurFrame->DataSet == DataSet && EyeCoordinatesNeedDoubles();
  for (int32_t zone = 0; zone < DataSet->NumZones; zone++) {
    if (!InSet(DataSet->EnabledZones, zone))
      continue;
    SetupCurZoneDimensions(DataSet, zone);
    int64_t points = GetZoneNumPoints(&DataSet->Zones[zone]);
    auto alloc = [&](int32_t n) {
      const Boolean_t wide = doubles && n <= 2;
      const FieldData_s *had = GetZoneWorkArray(DataSet, zone, n);
      // An existing array is reused unless it is a float array that must widen. A double array is
      // kept even if floats would now do.
      if (had && (!wide || had->Type == FieldDataType_Double))
        return true;
      FieldData_pa a = AllocFieldData(static_cast<int32_t>(points),
                                      wide ? FieldDataType_Double : FieldDataType_Float, false);
      // The new array is allocated before the old one is freed, so a failure here leaves the old
      // one in place for the cleanup below.
      if (!a)
        return false;
      if (had) {
        // What the narrow array held is gone with it.
        FreeZoneWorkArray(DataSet, zone, n);
        // CurFrame cannot be null here: an array is replaced just when doubles are wanted, and
        // that requires a current frame with this data set.
        CurFrame->Marks.ThreeDScratchNeeded = true;
      }
      SetZoneWorkArray(DataSet, zone, n, a);
      return true;
    };
    Boolean_t ok = true;
    // After the first failure the remaining allocations are skipped.
    for (int32_t n : node)
      ok = ok && (!NodeArrays || alloc(n));
    for (int32_t n : vector)
      ok = ok && (!VectorArrays || alloc(n));
    if (!ok) {
      // Gives up the requested kinds in every zone, including arrays that existed before this
      // call.
      FreeThreeDWorkArrays(DataSet, NodeArrays, VectorArrays);
      return false;
    }
  }
  return true;
}

void FreeThreeDWorkArrays(DataSet_s *DataSet, Boolean_t NodeArrays, Boolean_t VectorArrays) {
  if (!DataSet)
    return;
  // Goes through disabled zones as well, so arrays made while a zone was still enabled are
  // released too.
  for (int32_t zone = 0; zone < DataSet->NumZones; zone++) {
    for (int32_t n : {0, 1, 2, 6})
      if (NodeArrays)
        FreeZoneWorkArray(DataSet, zone, n);
    for (int32_t n : {3, 4, 5})
      if (VectorArrays)
        FreeZoneWorkArray(DataSet, zone, n);
  }
}

void ResetThreeDView() {
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++)
      M[r][c] = r == c ? 1.0 : 0.0;
  PerspectiveFactor = 1.0;
  // Forgets the source, so the identity lasts just until a point is transformed with a current
  // frame.
  Built = {};
}
