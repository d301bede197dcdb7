// Streamtraces (see Streamtraces.h). One trace at a time: its state is
// module-wide and valid only during DrawStreamtrace. 2D frames trace
// TWODLINE streams through the faces of their zones; 3D frames trace
// SURFACELINE streams on the faces of their surface zones and every other
// kind through the volume cells, rods and ribbons with a cross-section that
// moves along and is drawn as panels between steps. Here: the drawing of
// a trace, rods and ribbons, and the extraction; the moving of the points
// is in StreamtraceSteps.cpp, the stream lists in StreamtraceLists.cpp.
#include "engine/render/Streamtraces.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/PercentDone.h"
#include "engine/base/Set.h"
#include "engine/data/Blanking.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldView.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/data/PointLocate.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/geom/Geometry.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/RenderHostServices.h"
#include "engine/render/StreamtraceParts.h"
#include "engine/render/ThreeDSort.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace streamtrace;

namespace {

struct Extraction_s {
  Boolean_t Active = false;
  Boolean_t Concatenate = false;
  StreamPointWriter Writer;
  int32_t Points = 0; // in the current record
};
Extraction_s Extraction;

// The panels of rods and ribbons in 3D frames: drawn at once while a
// stream is added, kept while a frame is drawn so that the 3D item drawer
// paints them among the sorted items by depth, or left out when the frame
// drawing already painted them and only the time marks remain.
enum PanelMode_e { Panels_Draw, Panels_Keep, Panels_MarksOnly };
struct StreamPanel_s {
  double Depth = 0; // mean eye depth of the corners, larger is farther
  ColorIndex_t Color = NoColor_C;
  double X[4] = {0, 0, 0, 0}, Y[4] = {0, 0, 0, 0}; // drawing units
};
struct PanelStore_s {
  PanelMode_e Mode = Panels_Draw;
  Boolean_t Prepared = false;        // this drawing's rods and ribbons are kept
  std::vector<StreamPanel_s> Panels; // farthest first once prepared
  size_t Next = 0;                   // the first panel not yet painted
  Boolean_t Failed = false;          // the list could not grow (reported once)
};
PanelStore_s Kept;

ColorIndex_t StreamBasic(int32_t Color) {
  return static_cast<ColorIndex_t>(BasicColorBase + Color);
}

double FrameScaleY() {
  double x0, y0, x1, y1;
  PlotDrawServices().FrameToDrawing(0.0, 0.0, &x0, &y0);
  PlotDrawServices().FrameToDrawing(0.0, 1.0, &x1, &y1);
  return y1 - y0;
}

// Frame units to device units (magnitude).
double Scaled(double Length) {
  return std::fabs(Length * FrameScaleY());
}

// ---- Drawing -----------------------------------------------------------------------

Boolean_t Visible(const StreamPoint_s &P) {
  double x, y;
  PlanePoint(P, &x, &y);
  const ClipLimits_s &c = ClipLimits;
  return x >= c.XMin && x <= c.XMax && y >= c.YMin && y <= c.YMax;
}

// The point in drawing units.
void ToDevice(const StreamPoint_s &P, double *DX, double *DY) {
  if (!Tr.ThreeD) {
    PlotToDrawing(P.X, P.Y, DX, DY);
    return;
  }
  double ex, ey;
  StreamToEye(P.X, P.Y, P.Z, &ex, &ey);
  PlotPointToDrawing(ex, ey, false, DX, DY);
}

void SetStreamLineStyle() {
  const GlobalStream_s &s = *Tr.Style;
  GrSetLineStyle(Scaled(s.LineThickness), LinePattern_Solid, 0.0, 0, 0);
  if (s.Color != StreamMultiColor)
    GrSetColor(StreamBasic(s.Color), s.Color, true);
}

// The outline in a panel's own colour closes the seams between panels. It
// is drawn solid with round corners while panels are painted: mitred
// corners of the thin panels would poke spikes into the neighbouring
// panels and past the rod's end on paper.
class PanelLineStyle {
public:
  PanelLineStyle() : Before(GrAttributes) {
    Restyle = Before.LineJoinStyle != RoundJoin || Before.LinePattern != LinePattern_Solid;
    if (Restyle)
      GrSetLineStyle(Before.LineThickness, LinePattern_Solid, Before.PatternLength,
                     Before.LineEndStyle, RoundJoin);
  }
  ~PanelLineStyle() {
    if (Restyle)
      GrSetLineStyle(Before.LineThickness, Before.LinePattern, Before.PatternLength,
                     Before.LineEndStyle, Before.LineJoinStyle);
  }
  PanelLineStyle(const PanelLineStyle &) = delete;
  PanelLineStyle &operator=(const PanelLineStyle &) = delete;

private:
  static constexpr int32_t RoundJoin = 1;
  const GrAttributes_t Before;
  Boolean_t Restyle = false;
};

// One panel filled in its colour (its outline too, so that neighbouring
// panels meet without gaps). Closed on its first corner: the print drivers
// take the last vertex of a filled polygon as the closing one.
void PaintStreamPanel(const StreamPanel_s &Panel) {
  GrBeginPolygon();
  for (int32_t c = 0; c <= 4; ++c)
    GrAddPolygonPoint(Panel.X[c % 4], Panel.Y[c % 4]);
  GrEndPolygon(true, Panel.Color, true, Panel.Color, true);
}

// A time mark at the point (drawing units); none while a frame drawing
// keeps the panels (the marks come with the streams after the items).
void DrawStreamTimeMark(double DX, double DY) {
  const auto &t = Tr.Style->StreamTiming;
  if (!t.DoTimeMarks || Kept.Mode == Panels_Keep)
    return;
  const int16_t back = CurFrame->FrameLayout.BackgroundColor;
  RenderHost().DrawScatterSymbol(t.MarkSymbol, DX, DY, Scaled(t.MarkSize), ThinLineThickness(),
                                 true, t.MarkColor, t.MarkSymbol.IsASCII, back);
  SetStreamLineStyle();
  if (Tr.Style->Show && Tr.PenDown)
    GrMoveTo(DX, DY);
}

// Two strokes back from the point along the step direction (drawing units).
void DrawStreamArrowhead(double X1, double Y1, double X0, double Y0) {
  if (X0 == X1 && Y0 == Y1)
    return;
  const double theta = std::atan2(Y1 - Y0, X1 - X0), length = Scaled(Tr.Style->ArrowheadSize);
  for (double side : {1.0, -1.0}) {
    const double a = theta + M_PI + side * Tr.ArrowAngle;
    GrMoveTo(X1, Y1);
    GrLineTo(X1 + length * std::cos(a), Y1 + length * std::sin(a));
  }
  GrMoveTo(X1, Y1);
}

void UpdateStreamDashes() {
  const auto &t = Tr.Style->StreamTiming;
  if (Tr.WaitingForMark || Tr.SinceMark < t.DeltaTime)
    return;
  Tr.DashCounter = (Tr.DashCounter + 1) % (std::max<int32_t>(t.DashSkip, 0) + 1);
  Tr.PenDown = t.DoTimeDashes ? Tr.DashCounter == 0 : Tr.Style->Show;
  Tr.SinceMark = 0;
}

void SetupTiming() {
  const GlobalStream_s &s = *Tr.Style;
  const auto &t = s.StreamTiming;
  Tr.PenDown = t.DoTimeDashes ? Tr.TimeOffset == 0 && s.Show : s.Show;
  Tr.WaitingForMark = (t.DoTimeMarks || t.DoTimeDashes) && Tr.TimeOffset > 0;
  Tr.SinceMark = 0, Tr.DashCounter = 0, Tr.Elapsed = 0;
}

// The start cell of a stream; FALSE when it lies in no cell.
Boolean_t LocateStreamStart(StreamPoint_s *P) {
  P->Zone = -1;
  if (Tr.Surface) {
    SurfaceHit_s hit;
    Tr.BlankingZone = -1;
    const Boolean_t found = FindSurfacePoint(P, &hit);
    RenderHost().CheckForInterrupt();
    return found;
  }
  PutPosition(*P);
  const Boolean_t found =
      LocatePointInField(&P->I, &P->J, &P->K, &P->Plane, &P->Zone, false, Tr.Values.data(),
                         CurFrame->ActiveFieldZones, Tr.Volume, false, false, false);
  RenderHost().CheckForInterrupt();
  return found;
}

// ---- Rods and ribbons -----------------------------------------------------------------

Vec3_s Minus(const Vec3_s &A, const Vec3_s &B) {
  return {A.X - B.X, A.Y - B.Y, A.Z - B.Z};
}
double Dot(const Vec3_s &A, const Vec3_s &B) {
  return A.X * B.X + A.Y * B.Y + A.Z * B.Z;
}
Vec3_s Cross(const Vec3_s &A, const Vec3_s &B) {
  return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}
Vec3_s PositionOf(const StreamPoint_s &P) {
  return {P.X, P.Y, P.Z};
}

// The local frame of a rod or ribbon step: E[2] along the step from From
// to To, E[0] and E[1] spanning the cross-section plane. FALSE for a step
// of no length.
Boolean_t ComputeRodRibbonFrame(const Vec3_s &From, const Vec3_s &To, Vec3_s E[3]) {
  E[2] = Minus(To, From);
  if (Dot(E[2], E[2]) == 0.0)
    return false;
  NormalizeVector3(&E[2]);
  // The world axis least along the step gives the first cross-section axis.
  const double a[3] = {std::fabs(E[2].X), std::fabs(E[2].Y), std::fabs(E[2].Z)};
  const Vec3_s axis = a[0] <= a[1] && a[0] <= a[2] ? Vec3_s{1, 0, 0}
                      : a[1] <= a[2]               ? Vec3_s{0, 1, 0}
                                                   : Vec3_s{0, 0, 1};
  E[1] = Cross(E[2], axis);
  NormalizeVector3(&E[1]);
  E[0] = Cross(E[1], E[2]);
  return true;
}

// The angle of a cross-section point about the axis through Centre in the
// cross-section plane of E; 0 (the first local axis) on the axis.
double SectionAngle(const StreamPoint_s &P, const Vec3_s &Centre, const Vec3_s E[3]) {
  const Vec3_s v = Minus(PositionOf(P), Centre);
  const double a = Dot(v, E[0]), b = Dot(v, E[1]);
  return a == 0.0 && b == 0.0 ? 0.0 : std::atan2(b, a);
}

void PlaceSectionPoint(StreamPoint_s *P, const Vec3_s &Centre, const Vec3_s E[3], double Angle) {
  const double r = Tr.Style->RodRibbonWidth / 2, c = r * std::cos(Angle), s = r * std::sin(Angle);
  P->X = Centre.X + c * E[0].X + s * E[1].X;
  P->Y = Centre.Y + c * E[0].Y + s * E[1].Y;
  P->Z = Centre.Z + c * E[0].Z + s * E[1].Z;
}

// Moves a cross-section point as a stream point of its own (the main
// point's colour kept); FALSE when it cannot move.
Boolean_t AdvanceSectionPoint(StreamPoint_s *P) {
  const ColorIndex_t color = Tr.Color;
  const StreamPoint_s saved = *P;
  Vec3_s d;
  double dt;
  const Boolean_t moved = IntegrateStep(P, &d, &dt);
  Tr.Color = color;
  if (!moved)
    return false;
  P->X = saved.X + d.X, P->Y = saved.Y + d.Y, P->Z = saved.Z + d.Z;
  return true;
}

// Half-way between angle A and angle B the short way round.
double MeanAngle(double A, double B) {
  double d = std::remainder(B - A, GeomTwoPi);
  return A + d / 2;
}

// The cross-section after the main point stepped from Before to Main:
// the advected points are moved, put at half the width from the axis in
// the cross-section plane, and the others placed around them. On the
// first step the placed points are located by a full search. FALSE stops
// the trace.
Boolean_t AdvanceRodRibbon(const Vec3_s &Before, const StreamPoint_s &Main) {
  std::vector<StreamPoint_s> &ring = Tr.Section;
  for (size_t n = 0; n < ring.size(); ++n)
    Tr.SectionBefore[n] = PositionOf(ring[n]);
  Vec3_s e[3];
  const Vec3_s centre = PositionOf(Main);
  if (!ComputeRodRibbonFrame(Before, centre, e))
    return true;
  const Boolean_t ribbon = Tr.Kind == Stream_VolumeRibbon;
  if (!AdvanceSectionPoint(&ring[0]))
    return false;
  const double first = SectionAngle(ring[0], centre, e);
  if (ribbon) {
    double opposite = first + GeomPi;
    if (Tr.SectionPlaced) {
      if (!AdvanceSectionPoint(&ring[1]))
        return false;
      opposite = MeanAngle(SectionAngle(ring[1], centre, e), opposite);
    }
    PlaceSectionPoint(&ring[1], centre, e, opposite);
    PlaceSectionPoint(&ring[0], centre, e, opposite - GeomPi);
  } else {
    const double step = GeomTwoPi / double(ring.size());
    for (size_t n = 0; n < ring.size(); ++n)
      PlaceSectionPoint(&ring[n], centre, e, first + step * double(n));
  }
  if (!Tr.SectionPlaced)
    for (size_t n = 1; n < ring.size(); ++n)
      if (!LocateStreamStart(&ring[n]))
        return false;
  Tr.SectionPlaced = true;
  return true;
}

// The panels between the previous and the new cross-section (one for a
// ribbon, one per neighbouring pair of ring points for a rod), in the
// stream's colour (for a multi-coloured stream the contour colour of the
// step); drawn, or kept for the frame's depth-sorted painting.
void DrawRodRibbonPanels() {
  if (Kept.Mode == Panels_MarksOnly)
    return;
  const size_t count = Tr.Section.size();
  const size_t panels = Tr.Kind == Stream_VolumeRibbon ? 1 : count;
  for (size_t n = 0; n < panels; ++n) {
    const size_t m = (n + 1) % count;
    const Vec3_s corners[4] = {Tr.SectionBefore[n], PositionOf(Tr.Section[n]),
                               PositionOf(Tr.Section[m]), Tr.SectionBefore[m]};
    StreamPanel_s panel;
    panel.Color = Tr.Color;
    for (int32_t c = 0; c < 4; ++c) {
      StreamPoint_s at;
      at.X = corners[c].X, at.Y = corners[c].Y, at.Z = corners[c].Z;
      ToDevice(at, &panel.X[c], &panel.Y[c]);
      double ex, ey, ez;
      FieldView().TransformPointToEye(CurFrame, at.X, at.Y, at.Z, &ex, &ey, &ez);
      panel.Depth += ez / 4;
    }
    if (Kept.Mode == Panels_Keep) {
      try {
        Kept.Panels.push_back(panel);
      } catch (const std::bad_alloc &) {
        if (!Kept.Failed)
          ReportError("CANNOT ALLOCATE TEMPORARY MEMORY");
        Kept.Failed = true;
        Tr.Stopped = true;
        return;
      }
      continue;
    }
    const PanelLineStyle style;
    PaintStreamPanel(panel);
  }
}

// The cross-section points of a pass, the first at the orientation point
// and located there; FALSE when it lies in no cell.
Boolean_t SetupRodRibbon(const StreamtracePosition &Start) {
  const int32_t count =
      Tr.Kind == Stream_VolumeRibbon ? 2 : std::max<int32_t>(Tr.Style->NumRodPoints, 3);
  StreamPoint_s first;
  first.Fraction = Tr.Style->CellFraction;
  first.X = Start.X2, first.Y = Start.Y2, first.Z = Start.Z2;
  try {
    Tr.Section.assign(size_t(count), first);
    Tr.SectionBefore.assign(size_t(count), Vec3_s{0, 0, 0});
    if (Extraction.Active)
      Tr.SectionValues.assign(Tr.Values.size() * size_t(count + 1), 0.0);
  } catch (const std::bad_alloc &) {
    ReportError("CANNOT ALLOCATE TEMPORARY MEMORY");
    return false;
  }
  Tr.SectionPlaced = false;
  return LocateStreamStart(&Tr.Section[0]);
}

// The point's values, located afresh, to the extraction's writer.
void WriteStreamPoint(const StreamPoint_s &P, int16_t Marker) {
  StreamPoint_s at = P;
  PutPosition(at);
  double *v = Tr.Values.data();
  SurfaceHit_s hit;
  if (Tr.Surface) {
    if (FindSurfacePoint(&at, &hit)) {
      Extraction.Writer(Marker, v, int32_t(Tr.Values.size()));
      ++Extraction.Points;
    }
    return;
  }
  if (!LocatePointInField(&at.I, &at.J, &at.K, &at.Plane, &at.Zone, at.Zone >= 0, v,
                          CurFrame->ActiveFieldZones, Tr.Volume, false, false, false))
    return;
  Extraction.Writer(Marker, v, int32_t(Tr.Values.size()));
  ++Extraction.Points;
}

// The cross-section's record: one marker and the values at each of its
// points in turn (the first rod point again at the end, closing the
// ring); FALSE when a point lies in no cell (nothing is written).
Boolean_t WriteSectionRecord(int16_t Marker) {
  const size_t vars = Tr.Values.size(), count = Tr.Section.size();
  const size_t blocks = Tr.Kind == Stream_VolumeRod ? count + 1 : count;
  for (size_t n = 0; n < blocks; ++n) {
    StreamPoint_s at = Tr.Section[n % count];
    PutPosition(at);
    if (!LocatePointInField(&at.I, &at.J, &at.K, &at.Plane, &at.Zone, at.Zone >= 0,
                            Tr.Values.data(), CurFrame->ActiveFieldZones, Tr.Volume, false, false,
                            false))
      return false;
    std::copy(Tr.Values.begin(), Tr.Values.end(), Tr.SectionValues.begin() + long(n * vars));
  }
  Extraction.Writer(Marker, Tr.SectionValues.data(), int32_t(blocks * vars));
  ++Extraction.Points;
  return true;
}

// One step of the stream: the main point and, for rods and ribbons, the
// cross-section. FALSE stops the trace.
Boolean_t StepStream(StreamPoint_s *P) {
  const Vec3_s before = PositionOf(*P);
  if (!AdvanceStreamPoint(P))
    return false;
  return !Tr.RodRibbon || AdvanceRodRibbon(before, *P);
}

// The points of one pass to the extraction, pieces split at pen-up gaps;
// rods and ribbons write their cross-sections from the first step on.
void ExtractStreamPass(StreamPoint_s *P) {
  const GlobalStream_s &s = *Tr.Style;
  Boolean_t gap = true;
  auto extract = [&]() -> Boolean_t {
    if (s.StreamTiming.DoTimeDashes && !Tr.PenDown) {
      gap = true;
      return true;
    }
    const int16_t marker = gap ? -1 : 1;
    if (Tr.RodRibbon) {
      if (!Tr.SectionPlaced)
        return true;
      if (!WriteSectionRecord(marker))
        return false;
    } else {
      WriteStreamPoint(*P, marker);
    }
    gap = false;
    return true;
  };
  extract();
  for (int64_t stepCount = 1; !StopRequested();) {
    if (!StepStream(P) || ++stepCount > s.MaxSteps)
      break;
    UpdateStreamDashes();
    if (!extract())
      break;
  }
}

// The stream at the point is inside the clip limits: its centre or, for a
// placed rod or ribbon, one of its cross-section points.
Boolean_t StreamVisible(const StreamPoint_s &P) {
  if (Visible(P))
    return true;
  if (!Tr.RodRibbon || !Tr.SectionPlaced)
    return false;
  for (const StreamPoint_s &q : Tr.Section)
    if (Visible(q))
      return true;
  return false;
}

// The drawing of one step to (DX, DY): a line segment with its arrowhead,
// or the panels of a rod or ribbon whose cross-section moved with it.
void DrawStreamStep(double DX, double DY, double PrevX, double PrevY, Boolean_t Panels,
                    int64_t *DrawnSteps) {
  const GlobalStream_s &s = *Tr.Style;
  if (s.Color == StreamMultiColor)
    GrSetColor(Tr.Color, 0, true);
  if (Tr.RodRibbon) {
    if (Panels)
      DrawRodRibbonPanels();
    GrMoveTo(DX, DY);
    return;
  }
  GrLineTo(DX, DY);
  ++*DrawnSteps;
  const int64_t spacing = std::max<int32_t>(1, s.ArrowheadSpacing);
  if (Tr.Arrows && (*DrawnSteps - 1) % spacing == 0)
    DrawStreamArrowhead(DX, DY, PrevX, PrevY);
}

// One pass of a stream in one direction.
void TraceStreamPass(const StreamtracePosition &Start, Boolean_t Backward, double TimeOffset) {
  const GlobalStream_s &s = *Tr.Style;
  if (!Extraction.Active) {
    ClipToGridArea(false, CoordSys_Grid, 0.0);
    SetStreamLineStyle();
  }
  Tr.Sign = Backward ? -1.0 : 1.0;
  Tr.TimeOffset = TimeOffset;
  Tr.Stopped = false;
  Tr.Steps = 0;
  Tr.Color = s.Color == StreamMultiColor ? NoColor_C : StreamBasic(s.Color);
  SetupTiming();
  const double angle = Tr.ThreeD ? CurFrame->GlobalThreeDVector.ArrowheadAngle
                                 : CurFrame->GlobalTwoDVector.ArrowheadAngle;
  Tr.ArrowAngle = Backward ? M_PI - angle : angle;
  Tr.Arrows = s.AddArrows && s.Show;
  if (Tr.RodRibbon && !SetupRodRibbon(Start))
    return;
  StreamPoint_s p;
  p.X = Start.X, p.Y = Start.Y, p.Z = Start.Z, p.Fraction = s.CellFraction;
  if (!LocateStreamStart(&p))
    return;
  if (Extraction.Active) {
    ExtractStreamPass(&p);
    return;
  }
  int64_t stepCount = 1, drawnSteps = 0;
  Boolean_t penAt = false;
  double prevX = 0, prevY = 0; // the previous point in drawing units
  ToDevice(p, &prevX, &prevY);
  auto beginAt = [&](double DX, double DY) {
    GrMoveTo(DX, DY);
    penAt = true;
    if (Tr.SinceMark == 0 && !Tr.WaitingForMark && s.StreamTiming.DoTimeMarks)
      DrawStreamTimeMark(DX, DY);
  };
  if (Visible(p))
    beginAt(prevX, prevY);
  while (!StopRequested()) {
    const Boolean_t placedBefore = Tr.SectionPlaced;
    if (!StepStream(&p) || ++stepCount > s.MaxSteps)
      break;
    double dx, dy;
    ToDevice(p, &dx, &dy);
    if (!StreamVisible(p)) {
      penAt = false;
    } else if (!penAt) {
      beginAt(dx, dy);
    } else {
      if (Tr.PenDown && Tr.Color != NoColor_C)
        DrawStreamStep(dx, dy, prevX, prevY, placedBefore && Tr.SectionPlaced, &drawnSteps);
      else
        GrMoveTo(dx, dy);
      UpdateStreamDashes();
      if (Tr.SinceMark == 0 && s.StreamTiming.DoTimeMarks && !Tr.WaitingForMark)
        DrawStreamTimeMark(dx, dy);
      if (stepCount % 4 == 0)
        ProcessPaintMessages(true);
    }
    prevX = dx, prevY = dy;
  }
}

} // namespace

void DrawStreamtrace(int32_t Index, const Boolean_t *StopFlag) {
  if (!CurFrame)
    return;
  const std::vector<StreamtracePosition> &list = ListOfMode(IsThreeD());
  if (Index < 0 || size_t(Index) >= list.size()) {
    ReportError("Internal Err: Attempt to draw Invalid Stream number");
    return;
  }
  if (!CurFrame->DataSet || (InterfaceIsSuspended() && !PrintFlag && !Extraction.Active))
    return;
  const StreamtracePosition p = list[size_t(Index)];
  if (IsThreeD() && !FieldView().PerformThreeDSort())
    return;
  Tr = Trace_s{};
  Tr.Style = &CurFrame->GlobalStream;
  Tr.Stop = StopFlag;
  // Surface streams of 3D frames move on the faces of surface zones; every
  // other 3D kind through the volume cells.
  Tr.ThreeD = IsThreeD();
  Tr.Surface = Tr.ThreeD && p.Type == Stream_SurfaceLine;
  Tr.Volume = Tr.ThreeD && !Tr.Surface;
  Tr.Kind = p.Type;
  Tr.RodRibbon = Tr.Volume && (p.Type == Stream_VolumeRibbon || p.Type == Stream_VolumeRod);
  const GlobalVector_s &vector =
      Tr.ThreeD ? CurFrame->GlobalThreeDVector : CurFrame->GlobalTwoDVector;
  Tr.UVar = vector.UVar, Tr.VVar = vector.VVar, Tr.WVar = Tr.ThreeD ? vector.WVar : int16_t(0);
  Tr.XVar = Tr.ThreeD ? CurFrame->ThreeDAxis.XVar : CurFrame->TwoDAxis.XVar;
  Tr.YVar = Tr.ThreeD ? CurFrame->ThreeDAxis.YVar : CurFrame->TwoDAxis.YVar;
  Tr.ZVar = Tr.ThreeD ? CurFrame->ThreeDAxis.ZVar : int16_t(0);
  Tr.ContourVar = CurFrame->GlobalContour.Var;
  const int32_t vars = std::max<int32_t>(CurFrame->DataSet->NumVars, 3);
  for (int16_t var : {Tr.UVar, Tr.VVar, Tr.WVar})
    if (var < 0 || var >= vars)
      return;
  if (Tr.ContourVar >= vars)
    return;
  Tr.Values.assign(size_t(vars), 0.0);
  const auto &t = Tr.Style->StreamTiming;
  if (p.Direction == StreamDir_Both) {
    if (!StopRequested())
      TraceStreamPass(p, false, t.StartTime);
    double offset = t.DeltaTime - t.StartTime;
    if (offset < 0 && t.DeltaTime > 0)
      offset += 2 * t.DeltaTime * std::ceil(-offset / (2 * t.DeltaTime));
    Tr.Stopped = false;
    if (!StopRequested())
      TraceStreamPass(p, true, offset);
  } else {
    TraceStreamPass(p, p.Direction == StreamDir_Backward, t.StartTime);
  }
  if (!Extraction.Active)
    return;
  const auto &list2 = ListOfMode(IsThreeD());
  const Boolean_t joinNext = Extraction.Concatenate && size_t(Index) + 1 < list2.size() &&
                             list2[size_t(Index) + 1].Type == p.Type;
  if (!joinNext)
    EndStreamRecord(p.Type);
}

namespace {

Boolean_t IsRodOrRibbon(const StreamtracePosition &P) {
  return P.Type == Stream_VolumeRibbon || P.Type == Stream_VolumeRod;
}

} // namespace

void DrawStreamtraces(const Boolean_t *StopFlag) {
  // Rods and ribbons whose panels the frame drawing painted among its
  // items come again only for their time marks.
  const Boolean_t prepared = Kept.Prepared && !Extraction.Active;
  Kept.Prepared = false;
  if (!CurFrame || !CheckStreamZonesFor2D() || !VerifyVectorVariables()) {
    ForgetStreamPanels();
    return;
  }
  const GlobalStream_s &s = CurFrame->GlobalStream;
  if (!s.Show && !s.StreamTiming.DoTimeMarks) {
    ForgetStreamPanels();
    return;
  }
  const std::vector<StreamtracePosition> &list = ListOfMode(IsThreeD());
  const size_t count = list.size();
  ResetStreamExtraction();
  size_t n = 0;
  for (; n < count; ++n) {
    if (StopFlag ? *StopFlag : RenderHost().Interrupted())
      break;
    if (Extraction.Active) {
      const std::string status = "Phase I\n\nStream: " + std::to_string(n + 1);
      SetPercentDoneStatus(status.c_str(), false);
    }
    if (prepared && IsThreeD() && IsRodOrRibbon(list[n])) {
      if (s.StreamTiming.DoTimeMarks) {
        Kept.Mode = Panels_MarksOnly;
        DrawStreamtrace(int32_t(n), StopFlag);
        Kept.Mode = Panels_Draw;
      }
    } else {
      DrawStreamtrace(int32_t(n), StopFlag);
    }
    RenderHost().CheckForInterrupt();
    if (n % 10 == 0)
      RenderHost().FlushFrame();
  }
  if (n > 0 && (n - 1) % 10 != 0)
    RenderHost().FlushFrame();
  ForgetStreamPanels();
}

void PrepareStreamPanels(const Boolean_t *StopFlag) {
  ForgetStreamPanels();
  if (!CurFrame || !IsThreeD() || Extraction.Active || !VerifyVectorVariables())
    return;
  const GlobalStream_s &s = CurFrame->GlobalStream;
  if (!s.Show && !s.StreamTiming.DoTimeMarks)
    return;
  const std::vector<StreamtracePosition> &list = ListOfMode(true);
  Kept.Mode = Panels_Keep;
  for (size_t n = 0; n < list.size(); ++n) {
    if (StopFlag ? *StopFlag : RenderHost().Interrupted())
      break;
    if (IsRodOrRibbon(list[n]))
      DrawStreamtrace(int32_t(n), StopFlag);
  }
  Kept.Mode = Panels_Draw;
  Kept.Prepared = true;
  std::stable_sort(
      Kept.Panels.begin(), Kept.Panels.end(),
      [](const StreamPanel_s &A, const StreamPanel_s &B) { return A.Depth > B.Depth; });
}

void DrawStreamPanelsBehind(double Depth) {
  if (Kept.Next >= Kept.Panels.size() || Kept.Panels[Kept.Next].Depth <= Depth)
    return;
  const PanelLineStyle style;
  for (; Kept.Next < Kept.Panels.size() && Kept.Panels[Kept.Next].Depth > Depth; ++Kept.Next)
    PaintStreamPanel(Kept.Panels[Kept.Next]);
}

void ForgetStreamPanels() {
  Kept = PanelStore_s{};
}

void DrawStreamTermLine(Boolean_t Draw) {
  if (!CurFrame)
    return;
  const std::vector<XY_s> &line = GetFrameStreams(CurFrame).TermLine;
  if (line.empty())
    return;
  const auto &t = CurFrame->GlobalStream.TermLine;
  ClipToGridArea(false, CoordSys_Grid, 0.0);
  GrSetLineStyle(Scaled(t.LineThickness), t.LinePattern, Scaled(t.PatternLength), 0, 0);
  const int16_t color = Draw ? t.Color : CurFrame->FrameLayout.BackgroundColor;
  GrSetColor(StreamBasic(color), color, false);
  for (size_t n = 0; n < line.size(); ++n) {
    double dx, dy;
    PlotToDrawing(line[n].X, line[n].Y, &dx, &dy);
    if (n == 0)
      GrMoveTo(dx, dy);
    else
      GrLineTo(dx, dy);
  }
}

std::vector<StreamRecord_s> StreamRecords;

void BeginStreamExtraction(StreamPointWriter Writer, Boolean_t Concatenate) {
  Extraction.Active = static_cast<bool>(Writer);
  Extraction.Concatenate = Concatenate;
  Extraction.Writer = std::move(Writer);
  ResetStreamExtraction();
}

void EndStreamExtraction() {
  Extraction.Active = false;
  Extraction.Writer = nullptr;
}

void ResetStreamExtraction() {
  StreamRecords.clear();
  Extraction.Points = 0;
}

void EndStreamRecord(int32_t Type) {
  if (Extraction.Points > 0)
    StreamRecords.push_back({Extraction.Points, Type});
  Extraction.Points = 0;
}

void ResetStreamtraces() {
  Tr = Trace_s{};
  ForgetStreamPanels();
  EndStreamExtraction();
  ResetStreamExtraction();
}
