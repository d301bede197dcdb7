// Frame rendering by frame mode and the renderer of the redraw driver (see
// FrameRendering.h).
#include "engine/render/FrameRendering.h"

#include "engine/base/Set.h"
#include "engine/data/ColorIndex.h"
#include "engine/data/DataSet.h"
#include "engine/data/Lock.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/DataRanges.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/TickSpacing.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/framecore/FrameCore.h"
#include "engine/framedraw/AxisDrawing.h"
#include "engine/framedraw/FrameDrawServices.h"
#include "engine/framedraw/GeomDrawing.h"
#include "engine/framedraw/ThreeDAxisBox.h"
#include "engine/framedraw/ZoneVectors.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/render/AnnotationScope.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/ContourLabels.h"
#include "engine/render/ContourLegend.h"
#include "engine/render/DataLabels.h"
#include "engine/render/FieldLayers.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/RenderHostServices.h"
#include "engine/render/Scatter.h"
#include "engine/render/Streamtraces.h"
#include "engine/render/ThreeDItems.h"
#include "engine/render/ThreeDSort.h"
#include "engine/render/Vectors.h"
#include "engine/render/XYCurves.h"
#include "engine/render/XYLegend.h"
#include "engine/text/TextDrawing.h"
#include "engine/view/ThreeDView.h"
#include "engine/workarea/WorkAreaDrawing.h"

#include <algorithm>
#include <cmath>

namespace {

Boolean_t Interrupted() {
  return GetGraphicsInterfaceServices().Interrupted();
}

Boolean_t HasZones(const Frame_s *Frame) {
  return Frame->DataSet && Frame->DataSet->NumZones > 0;
}

ColorIndex_t FrameBasic(int32_t Color) {
  return static_cast<ColorIndex_t>(BasicColorBase + Color);
}

double FrameLength(double Length) {
  return std::fabs(Length * GetYScaleFactor(CoordSys_Frame, DrawingCoordSys()));
}

// The graphics clip to the frame's own rectangle (axes and their ticks
// reach beyond the grid area).
void ClipToFrameRectangle() {
  double x1, y1, x2, y2;
  PlotDrawServices().FrameToDrawing(0.0, 0.0, &x1, &y1);
  PlotDrawServices().FrameToDrawing(1.0, 1.0, &x2, &y2);
  GrSetClipRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), true);
}

// The header bar of the current frame (drawing units), inside the top edge
// of the frame: the frame's width, the header height and a pixel high (on
// paper a pixel of the 96-per-inch display, so that a print does not depend
// on the screen it was made from). Top is the frame's top edge, BarBottom
// the bar's lower edge.
struct HeaderBar_s {
  double Left, Top, Right, BarBottom, Height, Pixel, Down;
};

HeaderBar_s CurrentHeaderBar() {
  HeaderBar_s b{};
  double bottom;
  PlotDrawServices().FrameToDrawing(0.0, 1.0, &b.Left, &b.Top);
  PlotDrawServices().FrameToDrawing(1.0, 0.0, &b.Right, &bottom);
  b.Down = bottom >= b.Top ? 1.0 : -1.0;
  b.Pixel = PrintFlag ? std::fabs(GetXScaleFactor(CoordSys_Paper, DrawingCoordSys())) / 96.0 : 1.0;
  b.Height = GlobalStyle.GlobalFrame.FrameHeaderHeight *
             std::fabs(GetYScaleFactor(CoordSys_Paper, DrawingCoordSys()));
  b.BarBottom = b.Top + b.Down * (b.Height + b.Pixel);
  return b;
}

Boolean_t FrameShowsHeaderBar(const Frame_s &Frame) {
  return Frame.FrameLayout.ShowBorder && Frame.FrameLayout.ShowHeader;
}

// While a frame's plot is drawn, nothing of it may reach into the header
// bar: on the screen the bar is filled over the plot, on paper it is only
// outlined, and the plot would show through. The plot is kept to the frame
// below the bar on every device, so that a print or an export shows what
// the screen shows.
class PlotBelowHeaderBar {
public:
  explicit PlotBelowHeaderBar(const Frame_s &Frame) {
    if (!FrameShowsHeaderBar(Frame))
      return;
    SetupFrameTransform();
    const HeaderBar_s b = CurrentHeaderBar();
    double x1, y1, x2, y2;
    PlotDrawServices().FrameToDrawing(0.0, 0.0, &x1, &y1);
    PlotDrawServices().FrameToDrawing(1.0, 1.0, &x2, &y2);
    // A bar as tall as the frame or taller leaves the plot no room: the
    // bounds shrink to the frame's lower edge, never past it.
    const double low = std::min(y1, y2), high = std::max(y1, y2);
    const double bottom = b.Down > 0.0 ? high : low;
    GrSetPlotBounds(std::min(x1, x2), std::clamp(b.BarBottom, low, high), std::max(x1, x2), bottom);
    Set = true;
    ClipToFrameRectangle();
  }
  ~PlotBelowHeaderBar() {
    if (Set)
      GrClearPlotBounds();
  }
  PlotBelowHeaderBar(const PlotBelowHeaderBar &) = delete;
  PlotBelowHeaderBar &operator=(const PlotBelowHeaderBar &) = delete;

private:
  Boolean_t Set = false;
};

// The records of every frame on the stack, bottom frame first, that lie in
// CoordSys and show in the current frame; the interrupt is polled after
// every hundred drawn. TRUE when one was drawn.
constexpr int32_t RecordsPerInterruptCheck = 100;

template <typename Record_s, typename Qualifies, typename Draw>
Boolean_t DrawRecordsOfPass(Record_s *Frame_s::*List, Qualifies qualifies, Draw draw,
                            int32_t *Drawn) {
  Boolean_t any = false;
  for (int32_t f = 0; f <= FrameStackTop && !Interrupted(); f++)
    for (Record_s *r = FrameStack[f]->*List; r && !Interrupted(); r = r->Next) {
      if (!qualifies(*r) || !FrameIncludesObject(r->AttachToZone, r->Zone, r->Scope, f))
        continue;
      draw(r);
      any = true;
      if (++*Drawn % RecordsPerInterruptCheck == 0)
        RenderHost().CheckForInterrupt();
    }
  return any;
}

Boolean_t DrawGeomsOfPass(Boolean_t Only3DLineSegs, int32_t CoordSys, int32_t *Drawn) {
  return DrawRecordsOfPass(
      &Frame_s::GeomList,
      [&](const GeomRecord_s &G) {
        return G.PositionCoordSys == CoordSys &&
               (G.GeomType == GeomForm_LineSegs3D) == Boolean_t(Only3DLineSegs);
      },
      [](const GeomRecord_s *G) { DrawGeom(G, true); }, Drawn);
}

Boolean_t DrawTextsOfPass(int32_t CoordSys, int32_t *Drawn) {
  return DrawRecordsOfPass(
      &Frame_s::TextList, [&](const TextRecord_s &T) { return T.PositionCoordSys == CoordSys; },
      [](const TextRecord_s *T) { DrawTextRecord(T, true); }, Drawn);
}

void DrawAnnotationPass(int32_t CoordSys) {
  int32_t drawn = 0;
  const Boolean_t geoms = DrawGeomsOfPass(false, CoordSys, &drawn);
  const Boolean_t texts = DrawTextsOfPass(CoordSys, &drawn);
  if (geoms || texts)
    RenderHost().FlushFrame();
}

// Automatic contour labels are made anew by each full drawing, the same
// from the same frame.
void PrepareContourLabels() {
  const auto &labels = CurFrame->GlobalContour.Labels;
  if (labels.Show && labels.GenerateAutoLabels) {
    FreeContourLabels(CurFrame);
    RestartAutoLabelPlacement();
  }
}

void DrawDataLabelsPass() {
  if (CurFrame->GlobalContour.Labels.Show && CurFrame->FieldLayers.ShowContour)
    DrawContourLabels(1);
}

// The legends and reference objects over the data: contour legend, scatter
// legend, reference vector, reference scatter symbol.
void DrawFieldLegends() {
  if (CurFrame->FieldLayers.ShowContour)
    DrawContourLegend(1);
  if (CurFrame->FieldLayers.ShowScatter)
    DrawScatterLegend(1);
  DrawReferenceVector(true);
  if (CurFrame->FieldLayers.ShowScatter)
    DrawRefScatterSymbol(true, false, 0.0, 0.0);
}

const AxisBlock_s *CurrentAxisBlock() {
  switch (CurFrame->FrameMode) {
  case Frame_TwoD:
    return &CurFrame->TwoDAxes;
  case Frame_XY:
    return &CurFrame->XYAxes;
  case Frame_Sketch:
    return &CurFrame->SketchAxes;
  default:
    return &CurFrame->ThreeDAxes;
  }
}

// The renderer the redraw driver calls.
class PlotRenderer final : public FrameRenderer {
public:
  void ForgetFrame(const Frame_s *Frame) override { ForgetThreeDSort(Frame); }
  Boolean_t ComputeAxisDataRanges(Frame_s *Frame) override {
    return Frame == CurFrame ? ::ComputeAxisDataRanges(true) : true;
  }
  void ResetAxisTickSpacing(Frame_s *Frame) override {
    if (Frame == CurFrame)
      ::ResetAxisTickSpacing();
  }
  Boolean_t MakeRoomForAxisLabels(Frame_s *Frame) override {
    return Frame == CurFrame && ::MakeRoomForAxisLabels();
  }
  Boolean_t PerformThreeDSort(Frame_s *Frame) override {
    return Frame != CurFrame || ::PerformThreeDSort();
  }
  // An opaque frame's ground is its background colour. A transparent frame
  // (on the screen) and a frame erased by force give their place back to
  // the work area and the paper. A frame below the current one is erased
  // as the current frame for the while.
  void DrawFrameBackground(Frame_s *Frame, Boolean_t Force) override {
    const Boolean_t erase = (Frame->FrameLayout.IsTransparent || Force) && !PrintFlag;
    if (erase) {
      if (InterfaceIsSuspended())
        return;
      Frame_s *const current = CurFrame;
      CurFrame = Frame;
      BeginWorkAreaDrawing();
      EraseCurrentFrameArea(GlobalStyle.Interface.ScrBackgroundColor);
      EndWorkAreaDrawing(false, false);
      CurFrame = current;
      if (current)
        SetupFrameTransform();
      return;
    }
    if (Frame != CurFrame || Frame->FrameLayout.IsTransparent)
      return;
    SetupFrameTransform();
    double x1, y1, x2, y2;
    PlotDrawServices().FrameToDrawing(0.0, 0.0, &x1, &y1);
    PlotDrawServices().FrameToDrawing(1.0, 1.0, &x2, &y2);
    ClipToFrameRectangle();
    GrDrawRectangle(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), false,
                    NoColor_C, true, FrameBasic(Frame->FrameLayout.BackgroundColor), false);
  }
  void DrawFrameBorder(Frame_s *Frame, int16_t Color) override {
    if (Frame != CurFrame || !Frame->FrameLayout.ShowBorder)
      return;
    double x1, y1, x2, y2;
    PlotDrawServices().FrameToDrawing(0.0, 0.0, &x1, &y1);
    PlotDrawServices().FrameToDrawing(1.0, 1.0, &x2, &y2);
    // Its own clip: a header drawn on its own (a frame brought to the top)
    // follows whatever drew last, perhaps another frame.
    ClipToFrameRectangle();
    GrSetColor(FrameBasic(Color), Color, false);
    // At least one pixel on the screen; on paper the paper length, which the
    // print driver scales to the device.
    GrSetLineStyle(std::max(ThinLineThickness(), FrameLength(Frame->FrameLayout.BorderThickness)),
                   LinePattern_Solid, 0.0, 2, 0);
    GrMoveTo(x1, y1);
    GrLineTo(x2, y1);
    GrLineTo(x2, y2);
    GrLineTo(x1, y2);
    GrLineTo(x1, y1);
  }
  Boolean_t DrawFrameByMode(Frame_s *Frame, Boolean_t DoFullDrawing, Boolean_t Quick) override {
    if (Frame != CurFrame)
      return true;
    // A quick redraw is one of an interactive view change.
    const PlotBelowHeaderBar bounds(*Frame);
    return ::DrawFrameByMode(DoFullDrawing, Quick);
  }
  // The border in the colour of the frame's look, and inside its top edge
  // the header bar with the header text: filled on the screen, outlined in
  // black with black text on paper.
  void DrawFrameHeader(Frame_s *Frame, Boolean_t IsCurrent) override {
    const FrameLayout_s &layout = Frame->FrameLayout;
    if (Frame != CurFrame || InterfaceIsSuspended() ||
        (!layout.ShowBorder && (PrintFlag || !GlobalStyle.Interface.ShowFrameBordersWhenOff)))
      return;
    SetupFrameTransform();
    const ColorIndex_t bar = FrameBasic(layout.HeaderColor);
    const ColorIndex_t text =
        FrameBasic(PrintFlag ? ColorIndex_t(Black_C) : GetContrastColor(layout.HeaderColor));
    DrawFrameBorder(Frame, FrameBorderColor(Frame, IsCurrent));
    if (!FrameShowsHeaderBar(*Frame))
      return;
    const HeaderBar_s b = CurrentHeaderBar();
    const double left = b.Left, top = b.Top, right = b.Right, barBottom = b.BarBottom;
    const double down = b.Down, pixel = b.Pixel, height = b.Height;
    ClipToFrameRectangle();
    GrSetLineStyle(std::max(ThinLineThickness(), FrameLength(layout.BorderThickness)),
                   LinePattern_Solid, 0.0, 2, 0);
    GrDrawRectangle(left, std::min(top, barBottom), right, std::max(top, barBottom), PrintFlag,
                    FrameBasic(Black_C), !PrintFlag, bar, false);
    const char *format = GlobalStyle.GlobalFrame.FrameHeaderFormat
                             ? GlobalStyle.GlobalFrame.FrameHeaderFormat
                             : FactoryFrameHeaderFormat;
    // The text height is given in frame units: the bar's height in points
    // converted.
    const GrTextShape_s shape{layout.HeaderFont,
                              0.8 * ConvertUnits(Units_Point, Units_Frame,
                                                 GlobalStyle.GlobalFrame.FrameHeaderHeight * 72.0)};
    double x = left + 2.0 * pixel, y = top + down * 0.85 * height;
    GrDrawText(format, shape, 0.0, text, nullptr, true, TextAnchor_Left, 1.0, 0, &x, &y, false,
               false);
  }
};

PlotRenderer Renderer;

void AxisTransformOf(char Axis, AxisTransform_s *T) {
  const AxisDetail_s *detail = GetAxisRecord(Axis, Axis == 'X' ? CurrentXAxis : CurrentYAxis);
  T->IsLog = detail && detail->CoordScale == 1;
  const CoordSys_e to = DrawingCoordSys();
  // The scale is the transform's own factor, never the difference of two
  // mapped points: one grid unit of far data is far below the rounding of
  // a drawing coordinate, and the difference would be zero or noise.
  const double base = T->IsLog ? 1.0 : 0.0;
  if (Axis == 'X') {
    T->Offset = TransformXCoord(CoordSys_Grid, to, base);
    T->Scale = GetXScaleFactor(CoordSys_Grid, to);
  } else {
    T->Offset = TransformYCoord(CoordSys_Grid, to, base);
    T->Scale = GetYScaleFactor(CoordSys_Grid, to);
  }
}

} // namespace

void DrawAxesPass(Boolean_t IsBackPass, Boolean_t DrawGridLast) {
  if (IsBackPass != DrawGridLast)
    DrawAxisGridLines();
  if (!IsBackPass || !PrintFlag)
    DrawAxisTicksAndLabels();
}

void DrawSketchFrame() {
  SetupFrameTransform();
  const GridArea_s &g = CurFrame->SketchAxes.GridArea;
  DrawGridAreaBackground(g);
  DrawAxesPass(true, g.DrawGridLast);
  DrawAnnotationPass(CoordSys_Grid);
  DrawAxesPass(false, g.DrawGridLast);
  DrawGridAreaBorder(g);
  DrawAnnotationPass(CoordSys_Frame);
  DrawAnnotationPass(CoordSys_FrameOffset);
}

void DrawXYFrame(Boolean_t DoFullDrawing, Boolean_t IsInteractive) {
  if (CurFrame->NumXYMaps == 0)
    return;
  SetupFrameTransform();
  const GridArea_s &g = CurFrame->XYAxes.GridArea;
  DrawGridAreaBackground(g);
  DrawAxesPass(true, g.DrawGridLast);
  DrawAllXYMaps(DoFullDrawing, IsInteractive);
  DrawXYDataLabels();
  DrawAnnotationPass(CoordSys_Grid);
  DrawAxesPass(false, g.DrawGridLast);
  DrawGridAreaBorder(g);
  DrawXYLegend(1);
  DrawAnnotationPass(CoordSys_FrameOffset);
  DrawAnnotationPass(CoordSys_Frame);
}

void DrawTwoDFrame(Boolean_t DoFullDrawing, Boolean_t) {
  if (!HasZones(CurFrame))
    return;
  SetupFrameTransform();
  SetBandColorScale();
  const GridArea_s &g = CurFrame->TwoDAxes.GridArea;
  DrawGridAreaBackground(g);
  DrawAxesPass(true, g.DrawGridLast);
  if (!DoFullDrawing) {
    DrawTwoDQuickMesh();
    return;
  }
  PrepareContourLabels();
  DrawTwoDZones();
  DrawStreamtraces(nullptr);
  const auto &termLine = CurFrame->GlobalStream.TermLine;
  if (termLine.IsActive && termLine.Show)
    DrawStreamTermLine(true);
  DrawFieldDataLabels();
  DrawDataLabelsPass();
  DrawAnnotationPass(CoordSys_Grid);
  DrawAxesPass(false, g.DrawGridLast);
  DrawGridAreaBorder(g);
  DrawFieldLegends();
  DrawAnnotationPass(CoordSys_Frame);
  DrawAnnotationPass(CoordSys_FrameOffset);
}

// The reduced 3D picture of a draft or of a view being turned: the axis box
// outline, the coarse wire frame and the orientation triads, nothing else.
void DrawThreeDQuick(Boolean_t IsInteractive) {
  if (InterfaceIsSuspended())
    return;
  const AxisBlock_s &axes = CurFrame->ThreeDAxes;
  const Boolean_t anyAxis = axes.XDetail[0].ShowAxis || axes.YDetail[0].ShowAxis ||
                            axes.ZDetail.ShowAxis || axes.GridArea.DrawBorder;
  if (anyAxis)
    DrawThreeDAxes(0, true);
  DrawThreeDQuickMesh();
  if (anyAxis)
    DrawThreeDAxes(1, true);
  if (IsInteractive || CurFrame->ThreeDAxis.FrameAxis.Show)
    DrawOrientationAxis(2, false, 0, 0, 0);
  // While turning, a triad at the rotation origin shows what the view
  // turns about.
  if (IsInteractive)
    DrawOrientationAxis(0, false, 0, 0, 0);
}

void DrawThreeDFrame(Boolean_t DoFullDrawing, Boolean_t IsInteractive) {
  if (!HasZones(CurFrame))
    return;
  SetupFrameTransform();
  if (CurFrame->ThreeDAxis.EdgeAutoReset) {
    ComputeViewRotationMatrix();
    AutoSetThreeDAxisEdges();
  }
  if (IsInteractive || !DoFullDrawing) {
    DrawThreeDQuick(IsInteractive);
    return;
  }
  SetBandColorScale();
  const AxisBlock_s &axes = CurFrame->ThreeDAxes;
  const Boolean_t border = axes.GridArea.DrawBorder;
  if (axes.XDetail[0].ShowAxis || axes.YDetail[0].ShowAxis || axes.ZDetail.ShowAxis || border)
    DrawThreeDAxes(0, false);
  // The data are painted by the depth-sorted item drawer.
  if (!PerformThreeDSort())
    return;
  PrepareContourLabels();
  PrepareStreamPanels(nullptr);
  DrawThreeDItems();
  DrawStreamtraces(nullptr);
  const auto &termLine = CurFrame->GlobalStream.TermLine;
  if (termLine.IsActive && termLine.Show)
    DrawStreamTermLine(true);
  DrawDataLabelsPass();
  if (axes.ZDetail.ShowAxis || border)
    DrawThreeDAxes(1, false);
  DrawAnnotationPass(CoordSys_Grid);
  if (CurFrame->ThreeDAxis.FrameAxis.Show)
    DrawOrientationAxis(2, false, 0, 0, 0);
  DrawFieldLegends();
  DrawAnnotationPass(CoordSys_Frame);
  DrawAnnotationPass(CoordSys_FrameOffset);
}

namespace {
// Set while the frame being drawn has stopped itself.
Boolean_t DrawStoppedItself = false;
} // namespace

void StopDrawing() {
  if (!RenderHost().Interrupted())
    DrawStoppedItself = true;
  RenderHost().SetInterrupt(true);
}

Boolean_t DrawFrameByMode(Boolean_t DoFullDrawing, Boolean_t IsInteractive) {
  if (!CurFrame)
    return true;
  DrawStoppedItself = false;
  if (!PrintFlag)
    RenderHost().SetInterrupt(false);
  switch (CurFrame->FrameMode) {
  case Frame_ThreeD:
    DrawThreeDFrame(DoFullDrawing, IsInteractive);
    break;
  case Frame_TwoD:
    DrawTwoDFrame(DoFullDrawing, IsInteractive);
    break;
  case Frame_XY:
    DrawXYFrame(DoFullDrawing, IsInteractive);
    break;
  case Frame_Sketch:
    DrawSketchFrame();
    break;
  default:
    break;
  }
  if (!PrintFlag && FrameStackTop >= 0 && CurFrame == FrameStack[FrameStackTop])
    if (const TextRecord_s *typed = TextBeingEntered())
      DrawTextRecord(typed, true);
  (void)CurrentAxisBlock;
  const Boolean_t completed = !Interrupted();
  if (DrawStoppedItself) {
    DrawStoppedItself = false;
    RenderHost().SetInterrupt(false);
  }
  return completed;
}

void InstallPlotRendering() {
  PlotDrawServices_s services;
  services.FrameToDrawing = [](double X, double Y, double *DX, double *DY) {
    *DX = TransformXCoord(CoordSys_Frame, DrawingCoordSys(), X);
    *DY = TransformYCoord(CoordSys_Frame, DrawingCoordSys(), Y);
  };
  services.TransformCoord = [](char Axis, int32_t From, int32_t To, double Value) {
    return Axis == 'X' ? TransformXCoord(CoordSys_e(From), CoordSys_e(To), Value)
                       : TransformYCoord(CoordSys_e(From), CoordSys_e(To), Value);
  };
  services.GetAxisTransforms = [](AxisTransform_s *X, AxisTransform_s *Y) {
    AxisTransformOf('X', X);
    AxisTransformOf('Y', Y);
  };
  services.GetCurrentXYAxes = [](int32_t *XAxis, int32_t *YAxis) {
    *XAxis = CurrentXAxis;
    *YAxis = CurrentYAxis;
  };
  services.ContourColorOfValue = ValueToContourColor;
  // The probe's marks are drawn with the inverting pen straight to the
  // window, as the work area's other overlays are.
  services.BeginOverlayDrawing = [] { ::BeginOverlayDrawing(true); };
  services.EndOverlayDrawing = [] { ::EndOverlayDrawing(true); };
  // Drawing units along Y that make the same paper length as one along X.
  services.GridYToXRatio = [] {
    const CoordSys_e to = DrawingCoordSys();
    const double dx =
        TransformXCoord(CoordSys_Paper, to, 1.0) - TransformXCoord(CoordSys_Paper, to, 0.0);
    const double dy =
        TransformYCoord(CoordSys_Paper, to, 1.0) - TransformYCoord(CoordSys_Paper, to, 0.0);
    return dx != 0.0 ? std::fabs(dy / dx) : 1.0;
  };
  services.DrawVectorArrow = [](double X, double Y, double Z, double U, double V, double W,
                                ColorIndex_t Color, const VectorArrowStyle_s &Style) {
    GrSetLineStyle(Style.LineThickness, Style.LinePattern, Style.PatternLength, 0, 0);
    VectorArrow_s arrow;
    arrow.X = X, arrow.Y = Y, arrow.Z = Z, arrow.U = U, arrow.V = V, arrow.W = W;
    arrow.VectorType = Style.VectorType;
    arrow.ArrowheadStyle = Style.ArrowheadStyle;
    arrow.Color = Color;
    DrawVectorArrow(arrow);
  };
  services.DrawSymbol = [](const SymbolShape_s &Shape, double X, double Y, double Size,
                           double LineThickness, ColorIndex_t Color) {
    DrawScatterSymbol(Shape, CurFrame ? CurFrame->GlobalScatter.BaseFont : Font_HelveticaBold, X, Y,
                      Size, LineThickness, true, Color, false, NoColor_C);
  };
  InstallPlotDrawServices(services);
  // The frame layer's loop over a zone's vectors draws each point here, in
  // the current zone's vector style.
  FrameDrawServices_s frameDraw = InstallFrameDrawServices({});
  frameDraw.DrawVectorAtPoint = [](int32_t Point, int16_t Color) {
    if (CurZoneStyle)
      DrawVectorAtPoint(Point, static_cast<ColorIndex_t>(Color),
                        ZoneVectorArrowStyle(*CurZoneStyle));
  };
  InstallFrameDrawServices(std::move(frameDraw));
  InstallColorMapBuilder();
  InstallXYCurveExtents();
  if (PolylineScratchCapacity == 0)
    AllocPolylineScratch(std::max<int32_t>(GlobalStyle.Limits.MaxPtsInALine, 5));
  InstallFrameRenderer(&Renderer);
  InstallPlotFieldView();
}
