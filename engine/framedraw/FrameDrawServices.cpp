// The frame drawing services and their stand-ins (see FrameDrawServices.h).
// The stand-ins draw the plain form of each element so that frames look
// right before the real members are installed: arrowheads as two barbs,
// 3D lines projected without clipping, arrows as a shaft, labels through
// the number formatter.
#include "engine/framedraw/FrameDrawServices.h"
#include "engine/base/ServiceCensus.h"

#include "engine/data/NumberFormat.h"
#include "engine/data/PlotClip.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/view/ThreeDView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The one live table of services. It starts empty and is filled either by InstallFrameDrawServices
// or on the first call of FrameDrawServices, so code that reads it directly may find empty
// members.
FrameDrawServices_s Installed;
Boolean_t StandInDrag = false;

double ToDrawingX(CoordSys_e From, double X) {
  return TransformXCoord(From, FrameDrawingCoordSys(), X);
}
double ToDrawingY(CoordSys_e From, double Y) {
  return TransformYCoord(From, FrameDrawingCoordSys(), Y);
}

// Takes two opposite corners in frame units. The corners are sorted after the conversion because
// an axis may run the other way in drawing units; Margin is added last and is therefore in drawing
// units.
void ClipRectOf(double X1, double Y1, double X2, double Y2, double Margin) {
  double x1 = ToDrawingX(CoordSys_Frame, X1), x2 = ToDrawingX(CoordSys_Frame, X2);
  double y1 = ToDrawingY(CoordSys_Frame, Y1), y2 = ToDrawingY(CoordSys_Frame, Y2);
  GrSetClipRect(std::min(x1, x2) - Margin, std::min(y1, y2) - Margin, std::max(x1, x2) + Margin,
                std::max(y1, y2) + Margin, true);
}

// The clip-test limits: the frame's corners in CoordSys, or the plot
// ranges (the eye window in 3D).
void SetStandInClipLimits(Boolean_t UseFrameRect, int32_t CoordSys) {
  if (UseFrameRect) {
    const CoordSys_e to = CoordSys_e(CoordSys);
    SetClipLimits(
        TransformXCoord(CoordSys_Frame, to, 0.0), TransformYCoord(CoordSys_Frame, to, 0.0),
        TransformXCoord(CoordSys_Frame, to, 1.0), TransformYCoord(CoordSys_Frame, to, 1.0));
    return;
  }
  if (CurFrame->FrameMode == Frame_ThreeD) {
    const GlobalThreeD_s &t = CurFrame->GlobalThreeD;
    SetClipLimits(t.TransformMin.X, t.TransformMin.Y, t.TransformMax.X, t.TransformMax.Y);
    return;
  }
  // Outside 3D the limits are the ranges of the current axis pair. If either record is missing,
  // the earlier limits stay in force.
  const AxisDetail_s *x = GetAxisRecord('X', CurrentXAxis), *y = GetAxisRecord('Y', CurrentYAxis);
  if (x && y)
    SetClipLimits(x->RangeMin, y->RangeMin, x->RangeMax, y->RangeMax);
}

// Sets two things that must agree: the Gr layer's clip rectangle, and the limits used by the clip
// tests. CoordSys matters only when the frame's own rectangle is used; otherwise the limits are in
// axis or eye units.
void StandInClip(Boolean_t UseFrameRect, int32_t CoordSys, double Margin) {
  if (!CurFrame)
    return;
  if (UseFrameRect || CurFrame->FrameMode == Frame_Empty) {
    ClipRectOf(0.0, 0.0, 1.0, 1.0, Margin);
    SetStandInClipLimits(true, CoordSys);
    return;
  }
  const GridArea_s *g = GetCurrentGridArea();
  if (g)
    ClipRectOf(g->X1, g->Y1, g->X2, g->Y2, Margin);
  SetStandInClipLimits(false, CoordSys);
}

// Direction is in radians and points from the tip back along the barbs. With the tip at (0, 0),
// Direction 0, HalfAngle pi/6, Size 10 and aspect 1, the barbs end at about (8.66, -5) and (8.66,
// 5). Dividing the X offset by the pixel aspect keeps the head's shape where pixels are not
// square.
void StandInArrowhead(double TipX, double TipY, double Direction, double HalfAngle, double Size,
                      ColorIndex_t Color, int32_t, const ArrowClipBox_s *Clip) {
  const double aspect = PixelAspect();
  double ends[2][2];
  for (int side = 0; side < 2; side++) {
    double a = Direction + (side ? -HalfAngle : HalfAngle);
    ends[side][0] = TipX + Size * std::cos(a) / aspect;
    ends[side][1] = TipY - Size * std::sin(a);
  }
  // The head is dropped whole when its tip or either barb end lies outside the box; it is never
  // cut. A point exactly on the edge counts as inside.
  if (Clip) {
    auto outside = [Clip](double X, double Y) {
      return X < Clip->X1 || X > Clip->X2 || Y < Clip->Y1 || Y > Clip->Y2;
    };
    if (outside(TipX, TipY) || outside(ends[0][0], ends[0][1]) || outside(ends[1][0], ends[1][1]))
      return;
  }
  GrSetColor(Color, 16, false);
  GrMoveTo(ends[0][0], ends[0][1]);
  GrLineTo(TipX, TipY);
  GrLineTo(ends[1][0], ends[1][1]);
}

// P is a copy, so the projection can overwrite it in place. The view transform leaves X and Y in
// grid units, which then go to drawing units; without a current frame the point is taken as
// already projected.
void ProjectToDrawing(XYZ_s P, double *X, double *Y) {
  if (CurFrame)
    TransformXYZToView(P.X, P.Y, P.Z, &P.X, &P.Y, &P.Z);
  *X = ToDrawingX(CoordSys_Grid, P.X);
  *Y = ToDrawingY(CoordSys_Grid, P.Y);
}

void StandInLine3D(const XYZ_s &A, const XYZ_s &B) {
  double x1, y1, x2, y2;
  ProjectToDrawing(A, &x1, &y1);
  ProjectToDrawing(B, &x2, &y2);
  GrMoveTo(x1, y1);
  GrLineTo(x2, y2);
}

// U and V are added before the conversion, so the shaft's length and slope follow the grid
// transform rather than being fixed on the screen.
void StandInVectorArrow(double X, double Y, double U, double V, ColorIndex_t Color,
                        double LineThickness) {
  GrSetColor(Color, 16, false);
  GrSetLineStyle(LineThickness, LinePattern_Solid, 0.0, 2, 0);
  GrMoveTo(ToDrawingX(CoordSys_Grid, X), ToDrawingY(CoordSys_Grid, Y));
  GrLineTo(ToDrawingX(CoordSys_Grid, X + U), ToDrawingY(CoordSys_Grid, Y + V));
}

// Rounds to the nearest power of ten and puts a caret before every character of the exponent, the
// minus sign included: 1000 gives "10^3", 500 also gives "10^3", and 0.01 gives "10^-^2". Zero and
// negative values have no logarithm and give "***".
std::string LogSuperscript(double Value) {
  if (Value <= 0.0)
    return "***";
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", int(std::lround(std::log10(Value))));
  std::string text = "10";
  for (const char *c = digits; *c; ++c)
    text += std::string("^") + *c;
  return text;
}

std::string StandInFormat(double Value, const NumberFormat_s &Format, int32_t Digits,
                          const LabelForm_t *Form) {
  StandInReached("FrameDrawServices_s", "FormatValueLabel");
  if (Format.Formatting == NumberFormat_LogSuperScript)
    return LogSuperscript(Value);
  if (Format.Formatting == NumberFormat_CustomLabel)
    return "***";
  NumberFormat_t format{Format.Formatting, static_cast<int16_t>(Format.CustomLabel),
                        static_cast<int16_t>(Format.Precision)};
  // Digits and Form affect only the best-float format; the others take their precision from
  // Format.
  std::string text = Format.Formatting == NumberFormat_BestFloat ? FormatBestFloat(Value, Digits, Form)
                                                                 : FormatNumber(Value, format);
  // An exponent in integer or fixed-float text means the number was not written in the form asked
  // for, so the label shows "***" instead.
  if ((Format.Formatting == NumberFormat_Integer || Format.Formatting == NumberFormat_FixedFloat) &&
      text.find('E') != std::string::npos)
    return "***";
  return text;
}

// Finds the nearest point of the segment by projecting onto it and clamping to its ends. For the
// segment (0, 0) to (10, 0) and the point (12, 2), t is 1.2 and clamps to 1, the distance is about
// 2.83, and the result is true. A segment of zero length uses t = 0, its first end, which avoids
// dividing by zero.
Boolean_t StandInNearSegment(double PX, double PY, double X1, double Y1, double X2, double Y2) {
  constexpr double Tolerance = 3.0;
  double dx = X2 - X1, dy = Y2 - Y1, length2 = dx * dx + dy * dy;
  double t = length2 > 0.0 ? std::clamp(((PX - X1) * dx + (PY - Y1) * dy) / length2, 0.0, 1.0) : 0;
  return std::hypot(PX - (X1 + t * dx), PY - (Y1 + t * dy)) <= Tolerance;
}

void StandInDiamond(double X, double Y, double HalfSize) {
  GrMoveTo(X - HalfSize, Y);
  GrLineTo(X, Y - HalfSize);
  GrLineTo(X + HalfSize, Y);
  GrLineTo(X, Y + HalfSize);
  GrLineTo(X - HalfSize, Y);
}

void StandInMouse(double MouseX, double MouseY, Boolean_t, CoordSys_e System, double *X,
                  double *Y) {
  CoordSys_e from = CoordSys_Screen;
  *X = MouseX;
  *Y = MouseY;
  TransformPoint(&from, System, X, Y);
}

Boolean_t StandInAttach(GeomRecord_s *Geom) {
  return CurFrame && AddGeomToList(Geom, &CurFrame->GeomList);
}

template <typename F>
void Fill(F &Member, F StandIn) {
  if (!Member)
    Member = std::move(StandIn);
}

// A member added to FrameDrawServices_s needs a line here, or it stays empty when the installer
// leaves it out.
void FillStandIns(FrameDrawServices_s *S) {
  Fill(S->ClipToGridArea, decltype(S->ClipToGridArea)(StandInClip));
  Fill(S->DrawArrowhead, decltype(S->DrawArrowhead)(StandInArrowhead));
  Fill(S->DrawClippedLine3D, decltype(S->DrawClippedLine3D)(StandInLine3D));
  Fill(S->DrawVectorArrow, decltype(S->DrawVectorArrow)(StandInVectorArrow));
  Fill(S->DrawVectorAtPoint, decltype(S->DrawVectorAtPoint)([](int32_t, int16_t) {}));
  Fill(S->FormatValueLabel, decltype(S->FormatValueLabel)(StandInFormat));
  Fill(S->LightShadeColorIndex, decltype(S->LightShadeColorIndex)([](double, double, double) {
         return BasicColorIndex(White_C);
       }));
  Fill(S->IsPointNearSegment, decltype(S->IsPointNearSegment)(StandInNearSegment));
  Fill(S->DrawDiamondMarker, decltype(S->DrawDiamondMarker)(StandInDiamond));
  Fill(S->ConvertMouseToCoordSys, decltype(S->ConvertMouseToCoordSys)(StandInMouse));
  Fill(S->AttachGeomAction, decltype(S->AttachGeomAction)(StandInAttach));
  Fill(S->SetDragInProgress,
       decltype(S->SetDragInProgress)([](Boolean_t On) { StandInDrag = On; }));
  Fill(S->DragInProgress, decltype(S->DragInProgress)([] { return StandInDrag; }));
  Fill(S->ShowMouseModeHint, decltype(S->ShowMouseModeHint)([] {}));
}

} // namespace

// Accepts a partly filled table, since the gaps are filled before it goes live. The previous table
// is returned so that the caller can put it back later; it may be empty if nothing was used
// before.
FrameDrawServices_s InstallFrameDrawServices(FrameDrawServices_s Services) {
  FillStandIns(&Services);
  FrameDrawServices_s old = std::move(Installed);
  Installed = std::move(Services);
  return old;
}

const FrameDrawServices_s &FrameDrawServices() {
  // Members are filled together, so one of them being set tells that the whole table is ready.
  if (!Installed.ClipToGridArea)
    FillStandIns(&Installed);
  return Installed;
}

void ResetFrameDrawServices() {
  Installed = {};
  StandInDrag = false;
}

CoordSys_e FrameDrawingCoordSys() {
  return PrintFlag ? CoordSys_Paper : CoordSys_Screen;
}

ColorIndex_t BasicColorIndex(int32_t Color) {
  return static_cast<ColorIndex_t>(BasicColorBase + Color);
}

double PixelAspect() {
  // Returning 1.0 for a zero or negative aspect keeps the arrowhead's division valid.
  if (PrintFlag || WorkAreaMetrics.Aspect <= 0.0)
    return 1.0;
  return WorkAreaMetrics.Aspect;
}

double FrameHeightFactor() {
  return GetYScaleFactor(CoordSys_Frame, FrameDrawingCoordSys());
}

// Every member of FrameDrawServices_s, for the census of the start.
ZYN_SERVICE_TABLE(
    FrameDrawServices_s, FrameDrawServices(),
    [] {
      FrameDrawServices_s s;
      FillStandIns(&s);
      return s;
    }(),
    ClipToGridArea, DrawArrowhead, DrawClippedLine3D, DrawVectorArrow, DrawVectorAtPoint,
    FormatValueLabel, LightShadeColorIndex, IsPointNearSegment, DrawDiamondMarker,
    ConvertMouseToCoordSys, AttachGeomAction, SetDragInProgress, DragInProgress, ShowMouseModeHint)
