// View operations and the view stacks (see ViewOps.h).
#include "engine/view/ViewOps.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldView.h"
#include "engine/frame/AxisIteration.h"
#include "engine/frame/DataRanges.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/TickSpacing.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/settings/StyleServices.h"
#include "engine/style/StyleCommandSupport.h"
#include "engine/view/AnnotationExtents.h"
#include "engine/view/ThreeDView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int32_t CoordScale_Log = 1;

// The view buffer of COPY and PASTE.
struct ViewBuffer_s {
  FrameMode_e Mode = Frame_Empty; // none until the first copy
  ThreeDView ThreeD;
  XYView XY;
  TwoDView TwoDOrSketch;
} ViewBuffer;

Boolean_t IsLog(const AxisDetail_s &A) {
  return A.CoordScale == CoordScale_Log;
}

AxisBlock_s *ModeBlock() {
  switch (CurFrame->FrameMode) {
  case Frame_ThreeD:
    return &CurFrame->ThreeDAxes;
  case Frame_TwoD:
    return &CurFrame->TwoDAxes;
  case Frame_XY:
    return &CurFrame->XYAxes;
  case Frame_Sketch:
    return &CurFrame->SketchAxes;
  default:
    return nullptr;
  }
}

// The axes of the current view: X then Y of 2D and sketch frames, every
// used axis of XY frames.
struct AxisRef {
  char Letter;
  int32_t Number;
  AxisDetail_s *Axis;
};
std::vector<AxisRef> ViewAxes() {
  std::vector<AxisRef> axes;
  if (!CurFrame || CurFrame->FrameMode == Frame_ThreeD || CurFrame->FrameMode == Frame_Empty)
    return axes;
  if (CurFrame->FrameMode != Frame_XY) {
    axes.push_back({'X', 0, GetAxisRecord('X', 0)});
    axes.push_back({'Y', 0, GetAxisRecord('Y', 0)});
    return axes;
  }
  char letter = -1;
  int32_t number = 0;
  while (NextActiveAxis(&letter, &number, false, false, false))
    axes.push_back({letter, number, GetAxisRecord(letter, number)});
  return axes;
}

// Where an axis value lies across the grid area, as a fraction 0..1 (log
// axes in log10 space, reversed axes from the far end).
double ValueToFraction(const AxisDetail_s &A, double V) {
  double lo = A.RangeMin, hi = A.RangeMax;
  if (IsLog(A)) {
    lo = std::log10(std::max(lo, 1e-150));
    hi = std::log10(std::max(hi, 1e-150));
    V = std::log10(std::max(V, 1e-150));
  }
  double f = hi != lo ? (V - lo) / (hi - lo) : 0.0;
  return A.IsReversed ? 1.0 - f : f;
}
double FractionToValue(const AxisDetail_s &A, double F) {
  if (A.IsReversed)
    F = 1.0 - F;
  double lo = A.RangeMin, hi = A.RangeMax;
  if (!IsLog(A))
    return lo + F * (hi - lo);
  lo = std::log10(std::max(lo, 1e-150));
  hi = std::log10(std::max(hi, 1e-150));
  return std::pow(10.0, lo + F * (hi - lo));
}

// The grid area's extent (frame units) in an axis's direction.
void GridExtent(char Letter, double *Lo, double *Hi) {
  const GridArea_s *g = GetCurrentGridArea();
  *Lo = g ? (Letter == 'X' ? g->X1 : g->Y1) : 0.0;
  *Hi = g ? (Letter == 'X' ? g->X2 : g->Y2) : 1.0;
}

double FrameToValue(char Letter, const AxisDetail_s &A, double FrameCoord) {
  double lo, hi;
  GridExtent(Letter, &lo, &hi);
  return FractionToValue(A, hi != lo ? (FrameCoord - lo) / (hi - lo) : 0.0);
}
double ValueToFrame(char Letter, const AxisDetail_s &A, double V) {
  double lo, hi;
  GridExtent(Letter, &lo, &hi);
  return lo + ValueToFraction(A, V) * (hi - lo);
}

// The grid area's width over height on the paper.
double GridAreaPaperAspect(double *W, double *H) {
  const GridArea_s *g = CurFrame->FrameMode == Frame_ThreeD ? nullptr : GetCurrentGridArea();
  double x1 = g ? g->X1 : 0.0, x2 = g ? g->X2 : 1.0, y1 = g ? g->Y1 : 0.0, y2 = g ? g->Y2 : 1.0;
  *W = std::fabs(TransformXCoord(CoordSys_Frame, CoordSys_Paper, x2) -
                 TransformXCoord(CoordSys_Frame, CoordSys_Paper, x1));
  *H = std::fabs(TransformYCoord(CoordSys_Frame, CoordSys_Paper, y2) -
                 TransformYCoord(CoordSys_Frame, CoordSys_Paper, y1));
  return *H != 0 ? *W / *H : 0.0;
}

// Whether the view operation under way gave its message already (one of
// the messages of its own, through ReportViewError).
Boolean_t ViewMessageGiven = false;

void ReportViewError(const char *Message) {
  ReportError(Message);
  ViewMessageGiven = true;
}

// What the dispatcher tells when an operation is refused without a message
// of its own, followed by why.
const char *RefusalLead(ViewOp_e Op) {
  switch (Op) {
  case ViewOp_Fit:
    return "Cannot fit the view";
  case ViewOp_DataFit:
    return "Cannot fit the view to the data";
  case ViewOp_AxisFit:
    return "Cannot fit the axis to its data";
  case ViewOp_SetMagnification:
    return "Cannot change the magnification";
  case ViewOp_Center:
    return "Cannot center the view";
  case ViewOp_Translate:
    return "Cannot translate the view";
  case ViewOp_Zoom:
    return "Cannot zoom the view";
  case ViewOp_Last:
    return "Cannot go back to the last view";
  case ViewOp_Paste:
    return "Cannot paste the view";
  default:
    return "Cannot change the view";
  }
}

void Broadcast(ViewOp_e Op) {
  GetStyleServices().BroadcastStateChange(StateChange_ViewChanged, ArbParam_t(Op));
}

// --- Capturing and restoring views --------------------------------------------------

ThreeDView CaptureThreeD() {
  const GlobalThreeD_s &g = CurFrame->GlobalThreeD;
  const AxisBlock_s &b = CurFrame->ThreeDAxes;
  ThreeDView v;
  v.AxisScaleFact = g.AxisScaleFact;
  v.RotateOrigin = g.RotateOrigin;
  v.XRangeMin = b.XDetail[0].RangeMin, v.XRangeMax = b.XDetail[0].RangeMax;
  v.YRangeMin = b.YDetail[0].RangeMin, v.YRangeMax = b.YDetail[0].RangeMax;
  v.ZRangeMin = b.ZDetail.RangeMin, v.ZRangeMax = b.ZDetail.RangeMax;
  v.XGrSpacing = b.XDetail[0].GrSpacing;
  v.YGrSpacing = b.YDetail[0].GrSpacing;
  v.ZGrSpacing = b.ZDetail.GrSpacing;
  v.PsiAngle = g.PsiAngle, v.ThetaAngle = g.ThetaAngle, v.AlphaAngle = g.AlphaAngle;
  v.EyeDistance = g.EyeDistance;
  v.DrawInPerspective = g.DrawInPerspective;
  v.TransformMin = g.TransformMin;
  v.TransformMax = g.TransformMax;
  return v;
}

void RestoreThreeD(const ThreeDView &v) {
  GlobalThreeD_s &g = CurFrame->GlobalThreeD;
  AxisBlock_s &b = CurFrame->ThreeDAxes;
  Boolean_t turned = v.RotateOrigin.X != g.RotateOrigin.X || v.RotateOrigin.Y != g.RotateOrigin.Y ||
                     v.RotateOrigin.Z != g.RotateOrigin.Z || v.PsiAngle != g.PsiAngle ||
                     v.ThetaAngle != g.ThetaAngle || v.AlphaAngle != g.AlphaAngle ||
                     v.DrawInPerspective != g.DrawInPerspective || v.EyeDistance != g.EyeDistance;
  g.AxisScaleFact = v.AxisScaleFact;
  g.RotateOrigin = v.RotateOrigin;
  b.XDetail[0].RangeMin = v.XRangeMin, b.XDetail[0].RangeMax = v.XRangeMax;
  b.YDetail[0].RangeMin = v.YRangeMin, b.YDetail[0].RangeMax = v.YRangeMax;
  b.ZDetail.RangeMin = v.ZRangeMin, b.ZDetail.RangeMax = v.ZRangeMax;
  b.XDetail[0].GrSpacing = v.XGrSpacing;
  b.YDetail[0].GrSpacing = v.YGrSpacing;
  b.ZDetail.GrSpacing = v.ZGrSpacing;
  g.PsiAngle = v.PsiAngle, g.ThetaAngle = v.ThetaAngle, g.AlphaAngle = v.AlphaAngle;
  g.EyeDistance = v.EyeDistance;
  g.DrawInPerspective = v.DrawInPerspective;
  g.TransformMin = v.TransformMin;
  g.TransformMax = v.TransformMax;
  // The restored angles, scale factors and box put the axes on their edges.
  SettleThreeDAxisEdges();
  if (!turned)
    return;
  auto &m = CurFrame->Marks;
  m.ThreeDSortNeeded = m.ThreeDScratchNeeded = m.ThreeDAxisRangesNeeded = true;
  m.ThreeDExtentsNeeded = true;
  if (CurFrame->FieldLayers.ShowVector)
    m.ThreeDVectorScratchNeeded = m.ThreeDVectorRangesNeeded = true;
}

TwoDView CaptureTwoD(const AxisBlock_s &b) {
  return {b.XDetail[0].RangeMin, b.XDetail[0].RangeMax,  b.YDetail[0].RangeMin,
          b.YDetail[0].RangeMax, b.XDetail[0].GrSpacing, b.YDetail[0].GrSpacing};
}

void RestoreTwoD(AxisBlock_s &b, const TwoDView &v) {
  b.XDetail[0].RangeMin = v.XRangeMin, b.XDetail[0].RangeMax = v.XRangeMax;
  b.YDetail[0].RangeMin = v.YRangeMin, b.YDetail[0].RangeMax = v.YRangeMax;
  b.XDetail[0].GrSpacing = v.XGrSpacing;
  b.YDetail[0].GrSpacing = v.YGrSpacing;
}

XYView CaptureXY() {
  const AxisBlock_s &b = CurFrame->XYAxes;
  XYView v;
  for (int i = 0; i < MaxXYAxes; i++) {
    v.XRangeMin[i] = b.XDetail[i].RangeMin, v.XRangeMax[i] = b.XDetail[i].RangeMax;
    v.YRangeMin[i] = b.YDetail[i].RangeMin, v.YRangeMax[i] = b.YDetail[i].RangeMax;
    v.XGrSpacing[i] = b.XDetail[i].GrSpacing, v.YGrSpacing[i] = b.YDetail[i].GrSpacing;
  }
  return v;
}

void RestoreXY(const XYView &v) {
  AxisBlock_s &b = CurFrame->XYAxes;
  for (int i = 0; i < MaxXYAxes; i++) {
    b.XDetail[i].RangeMin = v.XRangeMin[i], b.XDetail[i].RangeMax = v.XRangeMax[i];
    b.YDetail[i].RangeMin = v.YRangeMin[i], b.YDetail[i].RangeMax = v.YRangeMax[i];
    b.XDetail[i].GrSpacing = v.XGrSpacing[i], b.YDetail[i].GrSpacing = v.YGrSpacing[i];
  }
}

// Pushes the current view onto Stack (slot 16 lost) unless OnlyIfChanged
// and it equals slot 0; TRUE when pushed.
template <class V>
Boolean_t PushOnto(V *Stack, const V &Current, Boolean_t OnlyIfChanged) {
  if (OnlyIfChanged && Stack[0] == Current)
    return false;
  std::copy_backward(Stack, Stack + ViewStackSize - 1, Stack + ViewStackSize);
  Stack[0] = Current;
  return true;
}

// LAST: slot 1 becomes the current view and every later slot moves up one,
// so that LAST walks back through every kept view; the last slot keeps its
// view.
template <class V>
V PopLast(V *Stack) {
  V last = Stack[1];
  std::copy(Stack + 1, Stack + ViewStackSize, Stack);
  return last;
}

// --- Ranges -----------------------------------------------------------------------

Boolean_t DataLengths(double *DX, double *DY) {
  if (CurFrame->FrameMode == Frame_ThreeD) {
    *DX = CurFrame->ThreeDDataMax.X - CurFrame->ThreeDDataMin.X;
    *DY = CurFrame->ThreeDDataMax.Y - CurFrame->ThreeDDataMin.Y;
    return true;
  }
  double *xmin, *ymin, *xmax, *ymax;
  if (!GetCurFrameAxisRanges(&xmin, &ymin, &xmax, &ymax))
    return false;
  AxisDetail_s *x = nullptr, *y = nullptr;
  for (const AxisRef &a : ViewAxes()) {
    if (!x && a.Letter == 'X' && &a.Axis->RangeMin == xmin)
      x = a.Axis;
    if (!y && a.Letter == 'Y' && &a.Axis->RangeMin == ymin)
      y = a.Axis;
  }
  if (!x || !y)
    return false;
  *DX = x->DataMax - x->DataMin;
  *DY = y->DataMax - y->DataMin;
  return true;
}

// Shifts one axis by a distance in frame units; FALSE when it would leave
// the drawable range.
Boolean_t ShiftedRange(char Letter, const AxisDetail_s &A, double D, double *Min, double *Max) {
  double lo, hi;
  GridExtent(Letter, &lo, &hi);
  double f = hi != lo ? D / (hi - lo) : 0.0;
  if (A.IsReversed)
    f = -f;
  if (IsLog(A)) {
    double l1 = std::log10(std::max(A.RangeMin, 1e-150)),
           l2 = std::log10(std::max(A.RangeMax, 1e-150));
    double s = f * (l2 - l1);
    if (std::fabs(l1 - s) > 150 || std::fabs(l2 - s) > 150)
      return false;
    *Min = std::pow(10.0, l1 - s);
    *Max = std::pow(10.0, l2 - s);
  } else {
    double s = f * (A.RangeMax - A.RangeMin);
    *Min = A.RangeMin - s;
    *Max = A.RangeMax - s;
    if (std::fabs(*Min) > 1e150 || std::fabs(*Max) > 1e150)
      return false;
  }
  if (std::fabs(*Min) < 1e-150)
    *Min = 0.0;
  if (std::fabs(*Max) < 1e-150)
    *Max = 0.0;
  return true;
}

} // namespace

Boolean_t GetCurFrameAxisRanges(double **XMin, double **YMin, double **XMax, double **YMax) {
  if (!CurFrame)
    return false;
  switch (CurFrame->FrameMode) {
  case Frame_ThreeD: {
    GlobalThreeD_s &g = CurFrame->GlobalThreeD;
    *XMin = &g.TransformMin.X, *YMin = &g.TransformMin.Y;
    *XMax = &g.TransformMax.X, *YMax = &g.TransformMax.Y;
    return true;
  }
  case Frame_TwoD:
  case Frame_Sketch: {
    AxisBlock_s *b = ModeBlock();
    *XMin = &b->XDetail[0].RangeMin, *XMax = &b->XDetail[0].RangeMax;
    *YMin = &b->YDetail[0].RangeMin, *YMax = &b->YDetail[0].RangeMax;
    return true;
  }
  case Frame_XY: {
    int32_t x = -1, y = -1, map;
    for (int32_t n = 0; n < MaxXYAxes && x < 0; n++)
      if (XYMapAxisIsActive('X', n, &map))
        x = n;
    for (int32_t n = 0; n < MaxXYAxes && y < 0; n++)
      if (XYMapAxisIsActive('Y', n, &map))
        y = n;
    if (x < 0 || y < 0)
      return false;
    AxisBlock_s &b = CurFrame->XYAxes;
    *XMin = &b.XDetail[x].RangeMin, *XMax = &b.XDetail[x].RangeMax;
    *YMin = &b.YDetail[y].RangeMin, *YMax = &b.YDetail[y].RangeMax;
    return true;
  }
  default:
    return false;
  }
}

void ApplyDependentAxisScaling(Boolean_t Forced, char AxisLetter) {
  if (!CurFrame || CurFrame->FrameMode == Frame_Empty || ReadingRestrictedFile())
    return;
  double *xmin, *ymin, *xmax, *ymax;
  if (!GetCurFrameAxisRanges(&xmin, &ymin, &xmax, &ymax))
    return;
  double d = 1.0;
  if (CurFrame->FrameMode != Frame_ThreeD) {
    AxisBlock_s *b = ModeBlock();
    if (b->AxisMode != 2) // XYDEPENDENT
      return;
    if (CurFrame->FrameMode == Frame_XY) {
      int32_t map;
      if (!XYMapAxisIsActive('X', 0, &map) || !XYMapAxisIsActive('Y', 0, &map) ||
          IsLog(b->XDetail[0]) || IsLog(b->YDetail[0]))
        return;
      if (xmin != &b->XDetail[0].RangeMin || ymin != &b->YDetail[0].RangeMin)
        return;
    }
    d = b->DepXToYRatio;
  }
  SetupFrameTransform();
  double w, h;
  GridAreaPaperAspect(&w, &h);
  double rx = *xmax - *xmin, ry = *ymax - *ymin;
  if (w == 0 || h == 0 || d == 0)
    return;
  Boolean_t adjustY = Forced ? AxisLetter == 'X' : (ry != 0 && w / h < d * rx / ry);
  // A range that already keeps the ratio stays as it is: computed again it
  // could move by the last digit, and each redraw would change the view
  // (which axis is adjusted is decided by a comparison that rounding tips).
  const auto keeps = [](double Min, double Max, double Span) {
    const double slack = 1e-12 * std::fabs(Span) +
                         8 * std::numeric_limits<double>::epsilon() *
                             std::max(std::fabs(Min), std::fabs(Max));
    return std::fabs((Max - Min) - Span) <= slack;
  };
  if (adjustY) {
    if (!keeps(*ymin, *ymax, d * h * rx / w))
      *ymax = *ymin + d * h * rx / w;
  } else if (!keeps(*xmin, *xmax, w * ry / (h * d))) {
    *xmax = *xmin + w * ry / (h * d);
  }
  SetupFrameTransform();
}

void FixLogRange(const AxisDetail_s *Axis, double *Min, double *Max) {
  if (*Max > 1e-150 && *Min > 1e-150)
    return;
  if (*Max > 1e-150) {
    *Min = *Max * 0.001;
    while (*Min > 1)
      *Min *= 0.001;
    return;
  }
  double l = std::fabs(Axis->RangeMax - Axis->RangeMin) + 1e-148;
  *Min = l * 0.001;
  *Max = l + *Min;
}

void SetAxisRange(char Letter, int32_t Number, double NewMin, double NewMax,
                  Boolean_t PreserveScale, Boolean_t *RangeAccepted, Boolean_t *GridAreaFits) {
  *RangeAccepted = *GridAreaFits = true;
  AxisDetail_s *axis = GetAxisRecord(Letter, Number);
  if (!axis)
    return;
  if (IsLog(*axis))
    FixLogRange(axis, &NewMin, &NewMax);
  if (!AxisRangeAcceptable(*axis, NewMin, NewMax)) {
    *RangeAccepted = false;
    return;
  }
  CheckedViewChange change;
  if (PreserveScale && GlobalStyle.GlobalFrame.PreserveAxisScale) {
    double f1 = ValueToFrame(Letter, *axis, axis->IsReversed ? NewMax : NewMin);
    double f2 = ValueToFrame(Letter, *axis, axis->IsReversed ? NewMin : NewMax);
    if (f1 < 0 || f2 > 1) {
      *GridAreaFits = false;
      return;
    }
    GridArea_s *g = GetCurrentGridArea();
    // The other axes of this direction keep showing the same data in the
    // moved grid area.
    for (const AxisRef &a : ViewAxes()) {
      if (a.Letter != Letter || a.Axis == axis)
        continue;
      double lo = FrameToValue(Letter, *a.Axis, f1), hi = FrameToValue(Letter, *a.Axis, f2);
      a.Axis->RangeMin = std::min(lo, hi);
      a.Axis->RangeMax = std::max(lo, hi);
    }
    if (g && Letter == 'X')
      g->X1 = f1, g->X2 = f2;
    else if (g)
      g->Y1 = f1, g->Y2 = f2;
  }
  axis->RangeMin = NewMin;
  axis->RangeMax = NewMax;
  *RangeAccepted = change.Keep();
}

Boolean_t GetViewMagnification(double *Magnification) {
  if (!CurFrame || !ComputeAxisDataRanges(false)) {
    ReportViewError("Cannot calculate Axis Range");
    return false;
  }
  double *xmin, *ymin, *xmax, *ymax, dx, dy;
  if (!GetCurFrameAxisRanges(&xmin, &ymin, &xmax, &ymax) || !DataLengths(&dx, &dy))
    return false;
  double rx = *xmax - *xmin, ry = *ymax - *ymin, w, h;
  double aspect = GridAreaPaperAspect(&w, &h);
  if (dy != 0 && aspect >= dx / dy && ry != 0) {
    *Magnification = dy / ry;
    return true;
  }
  if (rx != 0 && dx != 0) {
    *Magnification = dx / rx;
    return true;
  }
  return false;
}

namespace {

// Gives a 3D axis its data range widened by the box padding, as AXISFIT
// does; FALSE (the refusal noted) when the range cannot be taken.
Boolean_t FitThreeDAxisToData(char Letter, const AxisDetail_s &Axis) {
  const double pad = CurFrame->GlobalThreeD.AxisBoxPadding * (Axis.DataMax - Axis.DataMin);
  const double lo = Axis.DataMin - pad, hi = Axis.DataMax + pad;
  if (SetThreeDAxisRange(Letter, lo, hi))
    return true;
  NoteViewRefusal(AxisRangeRefusal(Axis, Letter, lo, hi));
  return false;
}

// A 3D box that no longer frames the data shows them badly: data that left
// an axis's range altogether (their values altered, moved far away) are
// not in it; data a hundred times longer than an axis's range (kilometres
// scaled to metres) make the box a speck that the fit shrinks to no room
// for a label; data whose longest drawn side is a hundredth of the box's
// longest or less (metres scaled to kilometres) are a speck in the box the
// fit shows. Then the box is the data's no more and is made anew, as for
// new data, in one step: the axis mode's scale factors, the three ranges
// the padded data ranges (the box's aspect limit applied once over them),
// the rotation origin at their centre; the angles stay. The fit then shows
// the data as they are in a box around them. A box that still holds a
// fair part of the data, and the data a fair part of it, is the user's and
// stays: so does the side of flat data that the box's aspect limit keeps
// wider than they.
constexpr double BoxDataFactor = 100.0;

Boolean_t FollowDataThatLeftTheBox() {
  if (CurFrame->FrameMode != Frame_ThreeD)
    return true;
  if (!ComputeAxisDataRanges(false)) {
    ReportViewError("Cannot calculate Axis Range");
    return false;
  }
  // The extents just computed leave the box out; the fit computes them again with it.
  CurFrame->Marks.ThreeDExtentsNeeded = true;
  const char letters[3] = {'X', 'Y', 'Z'};
  const XYZ_s &scale = CurFrame->GlobalThreeD.AxisScaleFact;
  const double scales[3] = {scale.X, scale.Y, scale.Z};
  double longestData = 0.0, longestBox = 0.0;
  bool follow = false;
  for (int i = 0; i < 3; i++) {
    const AxisDetail_s *axis = GetAxisRecord(letters[i], 0);
    if (!axis || !(axis->DataMin <= axis->DataMax))
      return true;
    const double data = axis->DataMax - axis->DataMin, box = axis->RangeMax - axis->RangeMin;
    const bool left = axis->DataMin > axis->RangeMax || axis->DataMax < axis->RangeMin;
    const bool outgrown = data > BoxDataFactor * box;
    follow = follow || left || outgrown;
    longestData = std::max(longestData, std::fabs(scales[i] * data));
    longestBox = std::max(longestBox, std::fabs(scales[i] * box));
  }
  follow = follow || BoxDataFactor * longestData < longestBox;
  if (!follow)
    return true;
  // The fit's range check takes the new box or puts the old one back.
  ApplyThreeDAxisMode(false, true);
  CurFrame->Marks.ThreeDExtentsNeeded = true;
  return true;
}

} // namespace

Boolean_t DataFit(Boolean_t WithBox) {
  if (!CurFrame)
    return false;
  if (!ComputeAxisDataRanges(WithBox)) {
    ReportViewError("Cannot calculate Axis Range");
    return false;
  }
  CheckedViewChange change(ViewChange_e::Fit);
  if (!FollowDataThatLeftTheBox() || !ComputeAxisDataRanges(WithBox))
    return false;
  switch (CurFrame->FrameMode) {
  case Frame_ThreeD: {
    GlobalThreeD_s &g = CurFrame->GlobalThreeD;
    g.TransformMin = {CurFrame->ThreeDDataMin.X, CurFrame->ThreeDDataMin.Y};
    g.TransformMax = {CurFrame->ThreeDDataMax.X, CurFrame->ThreeDDataMax.Y};
    break;
  }
  case Frame_TwoD:
  case Frame_XY:
    // Each axis takes its data range as it is; the whole fit is checked at
    // the end, with the ranges the dependent-axis rule makes of it.
    for (const AxisRef &a : ViewAxes()) {
      double lo = a.Axis->DataMin, hi = a.Axis->DataMax;
      if (IsLog(*a.Axis))
        FixLogRange(a.Axis, &lo, &hi);
      a.Axis->RangeMin = lo, a.Axis->RangeMax = hi;
    }
    break;
  default:
    return true;
  }
  ApplyDependentAxisScaling(false, ' ');
  return change.Keep();
}

namespace {

ThreeDLabelReachFunction ThreeDLabelReach = nullptr;

} // namespace

ThreeDLabelReachFunction InstallThreeDLabelReach(ThreeDLabelReachFunction Reach) {
  const ThreeDLabelReachFunction old = ThreeDLabelReach;
  ThreeDLabelReach = Reach;
  return old;
}

void MakeRoomForThreeDLabels() {
  if (!ThreeDLabelReach || !CurFrame || CurFrame->FrameMode != Frame_ThreeD)
    return;
  GlobalThreeD_s &g = CurFrame->GlobalThreeD;
  const double margin = AxisLabelFrameMargin;
  // The labels follow the tick spacing, which follows the box's size: a
  // few rounds settle it.
  for (int32_t round = 0; round < 4; round++) {
    SetupFrameTransform();
    SettleThreeDAxisEdges();
    double x1, y1, x2, y2;
    if (!ThreeDLabelReach(&x1, &y1, &x2, &y2))
      return;
    // The reach and the fitted box, in frame units of the view at hand.
    const auto fx = [](double X) { return TransformXCoord(CoordSys_Grid, CoordSys_Frame, X); };
    const auto fy = [](double Y) { return TransformYCoord(CoordSys_Grid, CoordSys_Frame, Y); };
    const XYZ_s &lo = CurFrame->ThreeDDataMin, &hi = CurFrame->ThreeDDataMax;
    const auto [p1, p2] = std::minmax({fx(x1), fx(x2), fx(lo.X), fx(hi.X)});
    const auto [q1, q2] = std::minmax({fy(y1), fy(y2), fy(lo.Y), fy(hi.Y)});
    const double left = margin, right = 1 - margin, bottom = margin, top = LabelFrameTop() - margin;
    // A reach of a million frames (a label next to the eye, in
    // perspective) is no room to make.
    if (!(p2 - p1 < 1e6 && q2 - q1 < 1e6) || !(right > left && top > bottom))
      return;
    if (p1 >= left && p2 <= right && q1 >= bottom && q2 <= top)
      return;
    // The view drawn z times smaller about the middle of that area and
    // then moved by (kx, ky) frame units, the least that brings it in,
    // puts the frame point f of the view at hand at c + (f - c) / z + k:
    // a view that needs a little room moves a little.
    const double z = std::max({1.0, (p2 - p1) / (right - left), (q2 - q1) / (top - bottom)});
    const double cx = (left + right) / 2, cy = (bottom + top) / 2;
    const double kx = ShiftIntoRange(cx + (p1 - cx) / z, cx + (p2 - cx) / z, left, right);
    const double ky = ShiftIntoRange(cy + (q1 - cy) / z, cy + (q2 - cy) / z, bottom, top);
    const auto toEyeX = [&](double E) {
      return TransformXCoord(CoordSys_Frame, CoordSys_Grid, cx + z * (fx(E) - cx - kx));
    };
    const auto toEyeY = [&](double E) {
      return TransformYCoord(CoordSys_Frame, CoordSys_Grid, cy + z * (fy(E) - cy - ky));
    };
    const XY_s min = {toEyeX(g.TransformMin.X), toEyeY(g.TransformMin.Y)};
    const XY_s max = {toEyeX(g.TransformMax.X), toEyeY(g.TransformMax.Y)};
    if (!(std::isfinite(min.X) && std::isfinite(min.Y) && std::isfinite(max.X) &&
          std::isfinite(max.Y)))
      return;
    g.TransformMin = min;
    g.TransformMax = max;
  }
  SetupFrameTransform();
  SettleThreeDAxisEdges();
}

Boolean_t FitView() {
  CheckedViewChange change(ViewChange_e::Fit);
  if (!DataFit(true))
    return false;
  double *xmin, *ymin, *xmax, *ymax;
  if (CurFrame->FrameMode == Frame_ThreeD) {
    MakeRoomForThreeDLabels();
    return change.Keep();
  }
  if (!GetCurFrameAxisRanges(&xmin, &ymin, &xmax, &ymax))
    return true;
  if (CurFrame->FrameMode == Frame_Sketch) {
    Boolean_t any = CurFrame->TextList || CurFrame->GeomList;
    *xmin = *ymin = any ? 1e150 : 0.0;
    *xmax = *ymax = any ? -1e150 : 1.0;
  }
  Extents_s e{*xmin, *ymin, *xmax, *ymax};
  AddTextsToExtents(CoordSys_Grid, &e);
  AddGeomsToExtents(CoordSys_Grid, &e);
  *xmin = e.XMin, *ymin = e.YMin, *xmax = e.XMax, *ymax = e.YMax;
  NormalizeRange(xmin, xmax);
  NormalizeRange(ymin, ymax);
  ApplyDependentAxisScaling(false, ' ');
  return change.Keep();
}

Boolean_t AxisFit(char Letter, int32_t Number) {
  AxisDetail_s *axis = CurFrame ? GetAxisRecord(Letter, Number) : nullptr;
  if (!axis) {
    ReportViewError("Invalid axis or axis number");
    return false;
  }
  if (!ComputeAxisDataRanges(false)) {
    ReportViewError("Cannot calculate Axis Range");
    return false;
  }
  CheckedViewChange change(ViewChange_e::Fit);
  if (CurFrame->FrameMode == Frame_ThreeD) {
    if (!FitThreeDAxisToData(Letter, *axis))
      return false;
  } else {
    Boolean_t accepted, fits;
    SetAxisRange(Letter, Number, axis->DataMin, axis->DataMax, true, &accepted, &fits);
    if (!accepted)
      NoteViewRefusal(AxisRangeRefusal(*axis, Letter, axis->DataMin, axis->DataMax));
    else if (!fits)
      NoteViewRefusal(std::string("the ") + Letter +
                      "-axis range would move the grid area outside the frame");
    if (!accepted || !fits)
      return false;
  }
  if (Number == 0)
    ApplyDependentAxisScaling(true, Letter);
  return change.Keep();
}

Boolean_t SetMagnification(double Magnification, Boolean_t Redraw) {
  double current = 0.0;
  if (Magnification < LeastViewScale || Magnification > LargestViewScale || !GetViewMagnification(&current)) {
    ReportViewError("Scale out of range");
    return false;
  }
  if (Magnification == current || Magnification <= 0)
    return true;
  double *xmin, *ymin, *xmax, *ymax, dx, dy;
  if (!GetCurFrameAxisRanges(&xmin, &ymin, &xmax, &ymax) || !DataLengths(&dx, &dy))
    return true;
  CheckedViewChange change;
  double cx = (*xmin + *xmax) / 2, cy = (*ymin + *ymax) / 2;
  double oldWidth = *xmax - *xmin, oldHeight = *ymax - *ymin;
  *xmax = *xmin + dx / Magnification;
  *ymax = *ymin + dy / Magnification;
  ApplyDependentAxisScaling(false, ' ');
  if (CurFrame->FrameMode != Frame_XY && oldWidth != 0 && oldHeight != 0) {
    // The shift of the centre in frame units of the new view.
    double sx = (cx - (*xmin + *xmax) / 2) / (*xmax - *xmin);
    double sy = (cy - (*ymin + *ymax) / 2) / (*ymax - *ymin);
    double gx1, gx2, gy1, gy2;
    GridExtent('X', &gx1, &gx2);
    GridExtent('Y', &gy1, &gy2);
    if (CurFrame->FrameMode == Frame_ThreeD)
      gx1 = gy1 = 0, gx2 = gy2 = 1;
    ViewTranslate(-sx * (gx2 - gx1), -sy * (gy2 - gy1));
  }
  if (!change.Keep())
    return false;
  // Drawn in full and shown: a quick picture would leave a 3D frame as its
  // reduced wire picture, with Redraw lit.
  if (Redraw)
    RedrawFrame(true, false, true, false);
  return true;
}

Boolean_t CenterView() {
  if (!CurFrame || !ComputeAxisDataRanges(false)) {
    ReportViewError("Cannot calculate Axis Range");
    return false;
  }
  CheckedViewChange change;
  if (CurFrame->FrameMode == Frame_ThreeD) {
    GlobalThreeD_s &g = CurFrame->GlobalThreeD;
    double mx = (CurFrame->ThreeDDataMin.X + CurFrame->ThreeDDataMax.X) / 2;
    double my = (CurFrame->ThreeDDataMin.Y + CurFrame->ThreeDDataMax.Y) / 2;
    double sx = mx - (g.TransformMin.X + g.TransformMax.X) / 2;
    double sy = my - (g.TransformMin.Y + g.TransformMax.Y) / 2;
    g.TransformMin.X += sx, g.TransformMax.X += sx;
    g.TransformMin.Y += sy, g.TransformMax.Y += sy;
    return change.Keep();
  }
  for (const AxisRef &a : ViewAxes()) {
    double lo, hi;
    GridExtent(a.Letter, &lo, &hi);
    double middle = (a.Axis->DataMin + a.Axis->DataMax) / 2;
    double shown = FrameToValue(a.Letter, *a.Axis, 0.5);
    double d = ValueToFrame(a.Letter, *a.Axis, middle) - ValueToFrame(a.Letter, *a.Axis, shown);
    double mn, mx;
    if (ShiftedRange(a.Letter, *a.Axis, -d, &mn, &mx))
      a.Axis->RangeMin = mn, a.Axis->RangeMax = mx;
  }
  return change.Keep();
}

Boolean_t ViewTranslate(double DX, double DY) {
  if (!CurFrame)
    return false;
  CheckedViewChange change;
  if (CurFrame->FrameMode == Frame_ThreeD) {
    GlobalThreeD_s &g = CurFrame->GlobalThreeD;
    double ex = DX * (g.TransformMax.X - g.TransformMin.X);
    double ey = DY * (g.TransformMax.Y - g.TransformMin.Y);
    double v[4] = {g.TransformMin.X - ex, g.TransformMax.X - ex, g.TransformMin.Y - ey,
                   g.TransformMax.Y - ey};
    for (double x : v)
      if (!(std::fabs(x) <= 1e150)) {
        NoteViewRefusal("the 3D view's window would reach outside -1E+150 to 1E+150");
        return false;
      }
    g.TransformMin = {v[0], v[2]};
    g.TransformMax = {v[1], v[3]};
  } else {
    std::vector<AxisRef> axes = ViewAxes();
    std::vector<std::pair<double, double>> ranges;
    for (const AxisRef &a : axes) {
      double mn, mx;
      if (!ShiftedRange(a.Letter, *a.Axis, a.Letter == 'X' ? DX : DY, &mn, &mx)) {
        NoteViewRefusal(std::string("the ") + a.Letter + "-axis range would reach outside " +
                        (IsLog(*a.Axis) ? "150 decades of 1" : "-1E+150 to 1E+150"));
        return false;
      }
      ranges.push_back({mn, mx});
    }
    for (size_t i = 0; i < axes.size(); i++)
      axes[i].Axis->RangeMin = ranges[i].first, axes[i].Axis->RangeMax = ranges[i].second;
  }
  ApplyDependentAxisScaling(true, 'X');
  return change.Keep();
}

namespace {

Boolean_t ZoomXY(double X1, double Y1, double X2, double Y2) {
  AxisDetail_s &x0 = CurFrame->XYAxes.XDetail[0], &y0 = CurFrame->XYAxes.YDetail[0];
  const double fx1 = ValueToFrame('X', x0, X1), fx2 = ValueToFrame('X', x0, X2);
  const double fy1 = ValueToFrame('Y', y0, Y1), fy2 = ValueToFrame('Y', y0, Y2);
  std::vector<AxisRef> axes = ViewAxes();
  std::vector<std::pair<double, double>> ranges;
  for (const AxisRef &a : axes) {
    double lo = a.Letter == 'X' ? X1 : Y1, hi = a.Letter == 'X' ? X2 : Y2;
    if (a.Axis != &x0 && a.Axis != &y0) {
      double f1 = a.Letter == 'X' ? fx1 : fy1, f2 = a.Letter == 'X' ? fx2 : fy2;
      lo = FrameToValue(a.Letter, *a.Axis, f1);
      hi = FrameToValue(a.Letter, *a.Axis, f2);
      if (lo > hi)
        std::swap(lo, hi);
    }
    double data = a.Axis->DataMax - a.Axis->DataMin;
    if (!IsAxisRangeValid(data > 0 ? data : a.Axis->RangeMax - a.Axis->RangeMin, lo, hi,
                          a.Axis->CoordScale)) {
      NoteViewRefusal(AxisRangeRefusal(*a.Axis, a.Letter, lo, hi));
      return false;
    }
    ranges.push_back({lo, hi});
  }
  for (size_t i = 0; i < axes.size(); i++) {
    double lo = ranges[i].first, hi = ranges[i].second;
    if (IsLog(*axes[i].Axis))
      FixLogRange(axes[i].Axis, &lo, &hi);
    axes[i].Axis->RangeMin = lo, axes[i].Axis->RangeMax = hi;
  }
  return true;
}

Boolean_t AllAnnotationsInFrameUnits() {
  for (const TextRecord_s *t = CurFrame->TextList; t; t = t->Next)
    if (t->PositionCoordSys != CoordSys_Frame)
      return false;
  for (const GeomRecord_s *g = CurFrame->GeomList; g; g = g->Next)
    if (g->PositionCoordSys != CoordSys_Frame)
      return false;
  return true;
}

// TRUE when part of the current frame lies outside the work-area window,
// so that a data zoom acts on data the user cannot all see.
Boolean_t CurFramePartlyOffScreen() {
  SetupFrameTransform();
  const Rect_s &p = CurFrame->FrameLayout.Position;
  const double left = TransformXCoord(CoordSys_Paper, CoordSys_Screen, p.X1);
  const double right = TransformXCoord(CoordSys_Paper, CoordSys_Screen, p.X2);
  const double top = TransformYCoord(CoordSys_Paper, CoordSys_Screen, p.Y2);
  const double bottom = TransformYCoord(CoordSys_Paper, CoordSys_Screen, p.Y1);
  return left < 0.0 || top < 0.0 || right > WorkAreaMetrics.Width ||
         bottom > WorkAreaMetrics.Height;
}

Boolean_t ZoomOther(double X1, double Y1, double X2, double Y2) {
  double *xmin, *ymin, *xmax, *ymax;
  if (!GetCurFrameAxisRanges(&xmin, &ymin, &xmax, &ymax))
    return false;
  const char *what = CurFrame->FrameMode == Frame_ThreeD ? "the 3D view's " : "the ";
  const char *window = CurFrame->FrameMode == Frame_ThreeD ? " window" : "-axis range";
  if (!IsAxisRangeValid(*xmax - *xmin, X1, X2, 0)) {
    NoteViewRefusal(what + std::string("X") + window + " " +
                    AxisRangeValidity(*xmax - *xmin, X1, X2, 0));
    return false;
  }
  if (!IsAxisRangeValid(*ymax - *ymin, Y1, Y2, 0)) {
    NoteViewRefusal(what + std::string("Y") + window + " " +
                    AxisRangeValidity(*ymax - *ymin, Y1, Y2, 0));
    return false;
  }
  // The warnings belong to a zoom that is done: a refused one says only why.
  if (CurFrame->FrameMode == Frame_Sketch && AllAnnotationsInFrameUnits())
    ReportWarning("This operation will have no effect on text and geometries.  All text and "
                  "geometries defined use the FRAME coordinate system.");
  if (CurFramePartlyOffScreen())
    ReportWarning("Attempting to do a data zoom or translate when the current paper view only "
                  "displays part of the frame.  You may want to choose \"Workspace/Fit all "
                  "frames\" first.");
  *xmin = X1, *ymin = Y1, *xmax = X2, *ymax = Y2;
  if (CurFrame->FrameMode != Frame_ThreeD) {
    AxisBlock_s *b = ModeBlock();
    if (IsLog(b->XDetail[0]))
      FixLogRange(&b->XDetail[0], xmin, xmax);
    if (IsLog(b->YDetail[0]))
      FixLogRange(&b->YDetail[0], ymin, ymax);
  }
  return true;
}

} // namespace

Boolean_t ViewZoom(double X1, double Y1, double X2, double Y2) {
  if (!CurFrame)
    return false;
  const std::string why =
      ZoomRectangleRefusal(X1, Y1, X2, Y2, CurFrame->FrameMode == Frame_ThreeD);
  if (!why.empty()) {
    NoteViewRefusal(why);
    return false;
  }
  CheckedViewChange change;
  Boolean_t done =
      CurFrame->FrameMode == Frame_XY ? ZoomXY(X1, Y1, X2, Y2) : ZoomOther(X1, Y1, X2, Y2);
  if (!done)
    return false;
  ApplyDependentAxisScaling(false, ' ');
  if (!change.Keep())
    return false;
  RedrawCurFrameAndOverlaps(true, true);
  PushView(true);
  return true;
}

void PushView(Boolean_t OnlyIfChanged) {
  if (!CurFrame)
    return;
  Boolean_t pushed = false;
  switch (CurFrame->FrameMode) {
  case Frame_ThreeD:
    pushed = PushOnto(CurFrame->ThreeDViewStack, CaptureThreeD(), OnlyIfChanged);
    break;
  case Frame_TwoD:
    pushed = PushOnto(CurFrame->TwoDViewStack, CaptureTwoD(CurFrame->TwoDAxes), OnlyIfChanged);
    break;
  case Frame_Sketch:
    pushed = PushOnto(CurFrame->SketchViewStack, CaptureTwoD(CurFrame->SketchAxes), OnlyIfChanged);
    break;
  case Frame_XY:
    pushed = PushOnto(CurFrame->XYViewStack, CaptureXY(), OnlyIfChanged);
    break;
  default:
    return;
  }
  if (pushed && VerboseFlag)
    WriteLogLine(DebugLogStream(), "View Pushed");
}

Boolean_t ViewLast() {
  if (!CurFrame)
    return false;
  CheckedViewChange change;
  switch (CurFrame->FrameMode) {
  case Frame_ThreeD:
    RestoreThreeD(PopLast(CurFrame->ThreeDViewStack));
    break;
  case Frame_TwoD:
    RestoreTwoD(CurFrame->TwoDAxes, PopLast(CurFrame->TwoDViewStack));
    break;
  case Frame_Sketch:
    RestoreTwoD(CurFrame->SketchAxes, PopLast(CurFrame->SketchViewStack));
    break;
  case Frame_XY:
    RestoreXY(PopLast(CurFrame->XYViewStack));
    break;
  default:
    NoteViewRefusal("the frame shows no plot");
    return false;
  }
  ApplyDependentAxisScaling(false, ' ');
  if (!change.Keep())
    return false;
  RedrawFrame(true, false, true, false);
  return true;
}

void ResetViewStack() {
  for (int32_t i = 0; i < ViewStackSize; i++)
    PushView(false);
}

void SaveAxisToAllXYViews(char Letter, int32_t Number) {
  if (!CurFrame || Number < 0 || Number >= MaxXYAxes)
    return;
  const AxisDetail_s &a =
      Letter == 'X' ? CurFrame->XYAxes.XDetail[Number] : CurFrame->XYAxes.YDetail[Number];
  for (XYView &v : CurFrame->XYViewStack) {
    double *mn = Letter == 'X' ? v.XRangeMin : v.YRangeMin;
    double *mx = Letter == 'X' ? v.XRangeMax : v.YRangeMax;
    double *sp = Letter == 'X' ? v.XGrSpacing : v.YGrSpacing;
    mn[Number] = a.RangeMin, mx[Number] = a.RangeMax, sp[Number] = a.GrSpacing;
  }
}

Boolean_t FitViewIfNeeded() {
  if (!CurFrame)
    return false;
  auto &m = CurFrame->Marks;
  Boolean_t *mark = CurFrame->FrameMode == Frame_ThreeD   ? &m.ThreeDViewFitNeeded
                    : CurFrame->FrameMode == Frame_TwoD   ? &m.TwoDViewFitNeeded
                    : CurFrame->FrameMode == Frame_XY     ? &m.XYViewFitNeeded
                    : CurFrame->FrameMode == Frame_Sketch ? &m.SketchViewFitNeeded
                                                          : nullptr;
  if (!mark || !*mark)
    return false;
  if (CurFrame->FrameMode == Frame_ThreeD) {
    // The extents at hand may have been taken without the axis box, or
    // before the origin, eye or axis ranges settled: the fit takes its own.
    m.ThreeDExtentsNeeded = true;
    FitView();
    SetMagnification(GlobalStyle.FrameSetup.Initial3DScale, false);
    CenterView();
    ApplyDependentAxisScaling(false, ' ');
    if (CurFrame->ThreeDAxis.EdgeAutoReset)
      AutoSetThreeDAxisEdges();
    MakeRoomForThreeDLabels();
  } else {
    DataFit(true);
    ApplyDependentAxisScaling(false, ' ');
  }
  ResetAxisTickSpacing();
  ResetViewStack();
  *mark = false;
  return true;
}

void CopyView() {
  if (!CurFrame)
    return;
  ViewBuffer.Mode = CurFrame->FrameMode;
  switch (CurFrame->FrameMode) {
  case Frame_ThreeD:
    ViewBuffer.ThreeD = CaptureThreeD();
    break;
  case Frame_TwoD:
    ViewBuffer.TwoDOrSketch = CaptureTwoD(CurFrame->TwoDAxes);
    break;
  case Frame_Sketch:
    ViewBuffer.TwoDOrSketch = CaptureTwoD(CurFrame->SketchAxes);
    break;
  case Frame_XY:
    ViewBuffer.XY = CaptureXY();
    break;
  default:
    ViewBuffer.Mode = Frame_Empty;
  }
}

Boolean_t ViewBufferMatchesFrame() {
  return CurFrame && ViewBuffer.Mode != Frame_Empty && ViewBuffer.Mode == CurFrame->FrameMode;
}

Boolean_t PasteView() {
  if (!ViewBufferMatchesFrame()) {
    ReportViewError("Cannot paste view, view buffer empty or frame mode is not the same as the "
                    "frame mode in the view buffer");
    return false;
  }
  CheckedViewChange change;
  switch (CurFrame->FrameMode) {
  case Frame_ThreeD:
    RestoreThreeD(ViewBuffer.ThreeD);
    break;
  case Frame_TwoD:
    RestoreTwoD(CurFrame->TwoDAxes, ViewBuffer.TwoDOrSketch);
    break;
  case Frame_Sketch:
    RestoreTwoD(CurFrame->SketchAxes, ViewBuffer.TwoDOrSketch);
    break;
  default:
    RestoreXY(ViewBuffer.XY);
  }
  ApplyDependentAxisScaling(false, ' ');
  if (!change.Keep())
    return false;
  RedrawFrame(true, false, true, true);
  return true;
}

namespace {

Boolean_t RunViewOp(ViewOp_e Op, char AxisLetter, int32_t AxisNumber, double Value1, double Value2,
                    double Value3, double Value4) {
  switch (Op) {
  case ViewOp_Fit:
  case ViewOp_DataFit: {
    if (CurFrame)
      CurFrame->Marks.ThreeDExtentsNeeded = true;
    const Boolean_t fitted = Op == ViewOp_Fit ? FitView() : DataFit(false);
    RedrawFrame(true, false, true, true);
    return fitted;
  }
  case ViewOp_AxisFit:
    if (!AxisFit(AxisLetter, AxisNumber))
      return false;
    RedrawFrame(true, false, true, true);
    return true;
  case ViewOp_SetMagnification:
    return SetMagnification(Value1, true);
  case ViewOp_Center: {
    const Boolean_t centred = CenterView();
    RedrawFrame(true, false, true, true);
    return centred;
  }
  case ViewOp_Translate:
    return ViewTranslate(Value1 * 0.01, Value2 * 0.01);
  case ViewOp_Zoom:
    return ViewZoom(Value1, Value2, Value3, Value4);
  case ViewOp_Last:
    return ViewLast();
  case ViewOp_Copy:
    CopyView();
    return true;
  case ViewOp_Paste:
    return PasteView();
  case ViewOp_Push:
    PushView(true);
    return true;
  default:
    ReportViewError("Internal Error: Invalid view option");
    return false;
  }
}

} // namespace

Boolean_t ViewCommand(ViewOp_e Op, char AxisLetter, int32_t AxisNumber, double Value1,
                      double Value2, double Value3, double Value4) {
  ClearViewRefusal();
  ViewMessageGiven = false;
  Boolean_t result = false;
  if (!CurFrame)
    NoteViewRefusal("there is no frame");
  else
    result = RunViewOp(Op, AxisLetter, AxisNumber, Value1, Value2, Value3, Value4);
  // Every refusal says why: with its own message, or here with the reason
  // the check that refused it noted.
  if (!result && !ViewMessageGiven) {
    const std::string &why = LastViewRefusal();
    ReportError((std::string(RefusalLead(Op)) + ": " +
                 (why.empty() ? std::string("the view it would make cannot be drawn") : why) + ".")
                    .c_str());
  }
  ClearViewRefusal();
  // A failed axis fit, or an operation outside 0 to 10, leaves the view as it was.
  if ((Op == ViewOp_AxisFit && !result) || Op < ViewOp_Fit || Op > ViewOp_Push)
    return result;
  Broadcast(Op);
  return result;
}

void InstallFrameViewServices() {
  InstallAnnotationAndThreeDExtents();
  InstallViewPush([] { PushView(true); });
  RedrawViewServices_s services;
  services.FitViewIfNeeded = FitViewIfNeeded;
  services.ApplyDependentAxisScaling = [] { ApplyDependentAxisScaling(false, 'X'); };
  // The box is fitted to the data ranges, which must be current first. New
  // data (their view still to be fitted) also move the rotation origin to
  // their centre and the eye to its distance from them, or the view would
  // turn about, and be taken from, where the old data, or none, were.
  services.ApplyThreeDAxisMode = SettleThreeDAxisMode;
  InstallRedrawViewServices(std::move(services));
}

void ResetViewOps() {
  ViewBuffer = ViewBuffer_s();
  InstallViewPush(nullptr);
  InstallRedrawViewServices({});
}

// ---- Sub-block extents ----------------------------------------------------------------------

namespace {

// The room around the axis extents of the blocks that a vector drawn from
// a point inside may take: -1 (a ten-thousandth of each block's range)
// without valid vectors.
double VectorMargin(const Frame_s &Frame, Boolean_t VectorsValid) {
  if (!VectorsValid)
    return -1.0;
  const Boolean_t is3D = Frame.FrameMode == Frame_ThreeD;
  const GlobalVector_s &vector = is3D ? Frame.GlobalThreeDVector : Frame.GlobalTwoDVector;
  if (!vector.UseRelative)
    return std::fabs(vector.UniformLength * GetXScaleFactor(CoordSys_Frame, CoordSys_Grid));
  const std::vector<int32_t> slots = is3D ? std::vector<int32_t>{Slot3DU, Slot3DV, Slot3DW}
                                          : std::vector<int32_t>{Slot2DU, Slot2DV};
  double largest = 0.0;
  for (int32_t slot : slots)
    largest =
        std::max({largest, std::fabs(Frame.StyleVarMin[slot]), std::fabs(Frame.StyleVarMax[slot])});
  double margin = std::fabs(vector.RelativeLength) * largest;
  if (is3D && Frame.GlobalThreeD.DrawInPerspective)
    margin *= std::fabs(GetPerspectiveFactor());
  return margin;
}

} // namespace

void RecheckPlotVariables() {
  Frame_s *frame = CurFrame;
  if (!frame || !frame->DataSet ||
      (frame->FrameMode != Frame_TwoD && frame->FrameMode != Frame_ThreeD))
    return;
  DataSet_s *dataSet = frame->DataSet;
  const Boolean_t is3D = frame->FrameMode == Frame_ThreeD;
  const Boolean_t vectorsValid = VerifyVectorVariables();
  const Boolean_t contourValid = VerifyContourVariable(false);
  const GlobalVector_s &vector = is3D ? frame->GlobalThreeDVector : frame->GlobalTwoDVector;
  const int16_t none = -1;
  const int16_t used[7] = {is3D ? frame->ThreeDAxis.XVar : frame->TwoDAxis.XVar,
                           is3D ? frame->ThreeDAxis.YVar : frame->TwoDAxis.YVar,
                           is3D ? frame->ThreeDAxis.ZVar : none,
                           vectorsValid ? vector.UVar : none,
                           vectorsValid ? vector.VVar : none,
                           vectorsValid && is3D ? vector.WVar : none,
                           contourValid ? frame->GlobalContour.Var : none};
  if (!dataSet->RangesStale && std::equal(used, used + 7, dataSet->LastRangeVars))
    return;
  const double margin = VectorMargin(*frame, vectorsValid);
  for (int32_t zone = 0; zone < dataSet->NumZones; ++zone) {
    if (contourValid)
      ComputeZoneBlockRanges(dataSet, zone, BlockRange_Contour, used[6], 0.0);
    ComputeZoneBlockRanges(dataSet, zone, BlockRange_X, used[0], margin);
    ComputeZoneBlockRanges(dataSet, zone, BlockRange_Y, used[1], margin);
    if (is3D)
      ComputeZoneBlockRanges(dataSet, zone, BlockRange_Z, used[2], margin);
  }
  std::copy(used, used + 7, dataSet->LastRangeVars);
  dataSet->RangesStale = false;
}
