// Scatter symbols, the scatter legend and the reference symbol (see
// Scatter.h).
#include "engine/render/Scatter.h"

#include "engine/base/Set.h"
#include "engine/data/Blanking.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/PlotColors.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/Vectors.h"
#include "engine/settings/StyleCore.h"
#include "engine/text/RichText.h"
#include "engine/view/ThreeDView.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws scatter symbols at zone nodes, and the legend and reference symbol that explain them. The
// zone loops pick nodes, each node is tested, coloured and sized, and the result goes to one
// symbol routine that draws a polygon or a character. The zone routines read the current zone's
// style, coordinates and dimensions from shared Cur... variables, which must be set before the
// call. The legend runs its layout first to measure and then again to draw, with the box and the
// clip rectangle set in between.
constexpr int16_t MultiColor = 255;

// A geometric symbol is an ellipse drawn with few corners: StartAngle places the first corner and
// Corners is their number. {45, 4} gives a square with level sides, {0, 4} one standing on a
// corner, and the four three-cornered rows differ only in rotation. The row number is the symbol's
// GeomShape, so the order of the rows matters.
struct ShapeCorners_s {
  int16_t StartAngle;
  int32_t Corners;
};
constexpr ShapeCorners_s ShapeCorners[] = {{45, 4}, {90, 3}, {30, 3}, {0, 3},
                                           {60, 3}, {0, 4},  {0, 12}};

// The fallback of 1 keeps the divisions by this value below valid when no positive ratio is set.
double Aspect() {
  return AspectRatio > 0.0 ? AspectRatio : 1.0;
}
double Sx() {
  return GetXScaleFactor(CoordSys_Frame, DrawingCoordSys());
}
// Negative where drawing Y runs opposite to frame Y, which the code below counts on: a thickness
// is converted with -Sy(), and Sx() - Sy() adds the two scales. Use std::fabs for a plain length.
double Sy() {
  return GetYScaleFactor(CoordSys_Frame, DrawingCoordSys());
}
// Frame Y units to frame X units (the frame's height over its width).
double YToXUnits(double Length) {
  // With Sx() 1000 and Sy() -800, a length of 0.1 of the frame's height becomes 0.1 * 800 / 1000 =
  // 0.08 of its width.
  const double sx = Sx();
  return sx != 0.0 ? Length * std::fabs(Sy()) / sx : Length;
}

Boolean_t ScatterInterrupted() {
  return GetGraphicsInterfaceServices().Interrupted();
}

ColorIndex_t ScatterBasic(int32_t Color) {
  return static_cast<ColorIndex_t>(BasicColorBase + Color);
}

void FrameToDrawing(double X, double Y, double *DX, double *DY) {
  PlotDrawServices().FrameToDrawing(X, Y, DX, DY);
}

// The frame's rectangle in drawing units contains some of the box.
Boolean_t BoxTouchesFrame(double X, double Y, double Half) {
  // The two frame corners may come out in reversed order in drawing units, hence the min and max.
  // A box that just touches the edge counts as inside.
  double x1, y1, x2, y2;
  FrameToDrawing(0.0, 0.0, &x1, &y1);
  FrameToDrawing(1.0, 1.0, &x2, &y2);
  return X + Half >= std::min(x1, x2) && X - Half <= std::max(x1, x2) &&
         Y + Half >= std::min(y1, y2) && Y - Half <= std::max(y1, y2);
}

// Outline and fill of a zone's symbol at Node, resolved to colour indices;
// FALSE when nothing of it is drawn.
struct SymbolColours_s {
  Boolean_t Outline, Fill;
  ColorIndex_t OutlineColour, FillColour;
};

SymbolColours_s ZoneSymbolColours(const FieldAttributes_s &Style, int32_t Node) {
  SymbolColours_s c{};
  c.OutlineColour = ResolveNodeColor(Style.Scatter.Color, Node);
  c.FillColour = ResolveNodeColor(Style.Scatter.FillColor, Node);
  c.Outline = c.OutlineColour != NoColor_C;
  c.Fill = Style.Scatter.IsFilled && c.FillColour != NoColor_C;
  // An outline in the fill's own colour would not show as a separate line, so only the fill is
  // kept.
  if (c.Fill && c.Outline && c.FillColour == c.OutlineColour)
    c.Outline = false;
  return c;
}

double ZoneSymbolSize(const FieldAttributes_s &Style, int32_t Node) {
  // Sizing by variable needs the style's flag, a chosen variable and its loaded data; if one is
  // absent the symbol falls back to the fixed size, a fraction of the frame's width turned into
  // drawing units.
  if (Style.Scatter.SizeByVariable && CurFrame->GlobalScatter.Var >= 0 && CurScatterSizeVar)
    return ScatterSymbolSize(GetFieldDataValue(CurScatterSizeVar, Node));
  return Style.Scatter.FrameSize * Sx();
}

int32_t Skip(int32_t Value) {
  // Raises a skip of zero or less to 1, so that the index always moves forward.
  return std::max(Value, 1);
}

} // namespace

ColorIndex_t ResolveNodeColor(int16_t Color, int32_t Node) {
  if (Color == NoColor_C)
    return NoColor_C;
  if (Color != MultiColor)
    return ScatterBasic(Color);
  // Colouring by value needs the contour variable and a real node. Otherwise the answer is no
  // colour, and that part of the symbol is left out.
  if (!CurContourVar || Node < 0)
    return NoColor_C;
  return ValueToContourColor(GetFieldDataValue(CurContourVar, Node));
}

double AutoScatterSizeFraction() {
  return GlobalStyle.BasicSize.SymbolSizes[Size_Medium];
}

double LargestScatterSizeValue() {
  const Frame_s *frame = CurFrame;
  if (!frame || !frame->DataSet || !frame->ActiveFieldZones || frame->GlobalScatter.Var < 0)
    return 0.0;
  // Sizes go by magnitude, so values of -8 and 5 give 8. Active zones without data for the
  // variable are passed over, and 0 is returned when nothing is found.
  double largest = 0.0;
  for (int32_t z = GetNextMember(frame->ActiveFieldZones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(frame->ActiveFieldZones, z)) {
    const FieldData_s *data = GetFieldDataPtr(frame->DataSet, z, frame->GlobalScatter.Var);
    if (!data)
      continue;
    for (int32_t n = 0; n < data->Count; ++n)
      largest = std::max(largest, std::fabs(GetFieldDataValue(data, n)));
  }
  return largest;
}

void AutoSetScatterSize() {
  Frame_s *frame = CurFrame;
  if (!frame || !frame->DataSet || !frame->ActiveFieldZones || frame->GlobalScatter.Var < 0)
    return;
  // Overwrites the frame's RelativeSize, including one set by hand, with a scale worked out from
  // the largest magnitude and the medium symbol size.
  frame->GlobalScatter.RelativeSize = ComputeAutoRelativeLength(
      LargestScatterSizeValue(), frame->GlobalScatter.RelativeSizeInGridUnits,
      AutoScatterSizeFraction());
}

void SetScatterSizeVar(int16_t Var) {
  if (!CurFrame)
    return;
  // Stored before the automatic sizing, which reads the variable from the frame. A negative Var
  // leaves RelativeSize as it was.
  CurFrame->GlobalScatter.Var = Var;
  CurFrame->Marks.ScatterSizeRangeNeeded = true;
  AutoSetScatterSize();
}

// Gives the symbol's width in drawing units. The scale d comes from Y and is divided by the aspect
// ratio here, because DrawScatterSymbol multiplies the vertical radius by it again.
double ScatterSymbolSize(double Value) {
  const GlobalScatter_s &s = CurFrame->GlobalScatter;
  const double aspect = Aspect();
  double d;
  if (s.RelativeSizeInGridUnits) {
    AxisTransform_s x, y;
    PlotDrawServices().GetAxisTransforms(&x, &y);
    d = y.Scale / aspect;
  } else {
    // With a paper scale of 254 and an aspect of 1, d is 100, so a RelativeSize of 0.5 and a Value
    // of 2 give a size of 100.
    d = std::fabs(GetYScaleFactor(CoordSys_Paper, DrawingCoordSys())) / (aspect * 2.54);
  }
  // A negative Value is drawn as large as its positive counterpart. The cap is four times the sum
  // of both frame scales: with 1000 and -800 it is 7200.
  return std::min(std::fabs(s.RelativeSize * Value * d), 4.0 * (Sx() - Sy()));
}

void DrawScatterSymbol(const SymbolShape_s &Shape, int32_t Font, double X, double Y, double Size,
                       double LineThickness, Boolean_t Outline, ColorIndex_t OutlineColour,
                       Boolean_t Fill, ColorIndex_t FillColour) {
  if ((!Outline && !Fill) || InterfaceIsSuspended())
    return;
  if (Shape.IsASCII) {
    DrawAsciiSymbol(Shape, Font, X, Y, Size, LineThickness, Outline, OutlineColour, Fill,
                    FillColour);
    return;
  }
  // Keeps the table index valid: a shape number outside 0 to 6 is drawn as the nearest end of the
  // table.
  const int32_t kind = std::clamp(Shape.GeomShape, 0, 6);
  // Size is a full width, so it is halved into a radius, which is capped by the sum of the frame
  // scales.
  const double r = std::min(Size / 2.0, Sx() - Sy());
  if (Outline)
    GrSetLineStyle(LineThickness, LinePattern_Solid, 0.0, 0, 0);
  GrDrawEllipse(X, Y, r, r * Aspect(), ShapeCorners[kind].StartAngle, ShapeCorners[kind].Corners,
                Outline, OutlineColour, Fill, FillColour,
                Outline && Fill && OutlineColour == FillColour);
}

void DrawAsciiSymbol(const SymbolShape_s &Shape, int32_t Font, double X, double Y, double Size,
                     double, Boolean_t Outline, ColorIndex_t OutlineColour, Boolean_t Fill,
                     ColorIndex_t FillColour) {
  // Text height is wanted as a fraction of the frame's height. A Size of 80 with aspect 1 and a Y
  // scale of -800 gives 80 * 1.2 / 800 = 0.12.
  const double height = Size * Aspect() * 1.2;
  const double perFrame = std::fabs(Sy());
  // Guards the division by perFrame below and skips a symbol that has no character.
  if (perFrame <= 0.0 || !Shape.AsciiChar[0])
    return;
  const char text[2] = {Shape.AsciiChar[0], '\0'};
  const int32_t anchor =
      Font == Font_UserDefined || text[0] == '@' ? TextAnchor_Left : TextAnchor_MidCenter;
  TextBoxStyle_s box;
  // A character is filled by putting a filled text box behind it, while an outlined character
  // itself keeps the outline colour.
  if (Fill) {
    box.BoxType = TextBox_Filled;
    box.LineThickness = 0.1;
    box.LineColor = OutlineColour;
    box.FillColor = FillColour;
  }
  const GrTextShape_s shape{Font, height / perFrame};
  GrDrawText(text, shape, 0.0, Outline ? OutlineColour : FillColour, Fill ? &box : nullptr, true,
             anchor, 0.0, 0, &X, &Y, false, false);
}

// Tests run before anything is drawn: the node's range, value blanking, visible colours, then
// whether the symbol reaches the frame. A symbol whose centre is outside is still drawn if half
// its size reaches in.
void DrawScatterAtNode2D(int32_t Zone, int32_t Node) {
  if (!CurZoneStyle || !CurX || !CurY || Node < 0 || Node >= CurNumPoints)
    return;
  if (!PassesValueBlanking(0, Node, CurNodeMap != nullptr, true, Zone))
    return;
  const FieldAttributes_s &style = *CurZoneStyle;
  const SymbolColours_s c = ZoneSymbolColours(style, Node);
  if (!c.Outline && !c.Fill)
    return;
  const double size = ZoneSymbolSize(style, Node);
  double x, y;
  PlotToDrawing(GetFieldDataValue(CurX, Node), GetFieldDataValue(CurY, Node), &x, &y);
  if (!BoxTouchesFrame(x, y, size / 2.0))
    return;
  DrawScatterSymbol(style.Scatter.SymbolShape, CurFrame->GlobalScatter.BaseFont, x, y, size,
                    -style.Scatter.LineThickness * Sy(), c.Outline, c.OutlineColour, c.Fill,
                    c.FillColour);
}

void DrawZoneScatter2D(int32_t Zone, int32_t PlaneDir, int32_t PlaneIndex) {
  if (!CurZoneStyle)
    return;
  const auto &s = CurZoneStyle->Scatter;
  // Done once ahead of the loops, since nodes with this colour are looked up by contour value one
  // at a time.
  if (s.Color == MultiColor || s.FillColor == MultiColor)
    SetBandColorScale();
  const int32_t si = Skip(s.IJKSkip[0]), sj = Skip(s.IJKSkip[1]), sk = Skip(s.IJKSkip[2]);
  auto node = [&](int32_t N) { DrawScatterAtNode2D(Zone, N); };
  // A zone with a node map is walked as one plain list of nodes, so only the first skip applies
  // and the plane arguments are ignored.
  if (CurNodeMap) {
    for (int32_t n : IndexSteps(0, CurNumPoints - 1, si)) {
      if (ScatterInterrupted())
        break;
      node(n);
    }
    return;
  }
  // The two in-plane directions with their skips.
  int32_t nu, nv, us, vs, su, sv, base;
  // PlaneDir names the index held fixed at PlaneIndex: 0 for I, 1 for J, otherwise K. nu and nv
  // are the counts along the two free directions, us and vs the distance between neighbours in the
  // node array, su and sv the skips, and base the plane's first node. For a K plane with CurIMax
  // 10, CurIJMax 50 and PlaneIndex 2, the node at u 3, v 4 is 100 + 3 + 40 = 143.
  switch (PlaneDir) {
  case 0:
    nu = CurJMax, nv = CurKMax, us = CurIMax, vs = CurIJMax, su = sj, sv = sk, base = PlaneIndex;
    break;
  case 1:
    nu = CurIMax, nv = CurKMax, us = 1, vs = CurIJMax, su = si, sv = sk,
    base = PlaneIndex * CurIMax;
    break;
  default:
    nu = CurIMax, nv = CurJMax, us = 1, vs = CurIMax, su = si, sv = sj,
    base = PlaneIndex * CurIJMax;
    break;
  }
  for (int32_t v : IndexSteps(0, nv - 1, sv))
    for (int32_t u : IndexSteps(0, nu - 1, su)) {
      // Asked at each node so that a large zone can be stopped midway; the return leaves both
      // loops.
      if (ScatterInterrupted())
        return;
      node(base + u * us + v * vs);
    }
}

// The caller resolves the colours and decides on blanking; neither is looked at here. Position and
// size come from the current zone, as in 2D.
void DrawScatterSymbol3D(int32_t Node, const SymbolShape_s &Shape, Boolean_t Outline,
                         ColorIndex_t OutlineColour, Boolean_t Fill, ColorIndex_t FillColour) {
  if (!CurZoneStyle || !CurX || !CurY || !CurZ || Node < 0 || Node >= CurNumPoints)
    return;
  const double z = GetFieldDataValue(CurZ, Node);
  const Boolean_t perspective = CurFrame->GlobalThreeD.DrawInPerspective;
  double dx, dy;
  PlotToDrawing(GetFieldDataValue(CurX, Node), GetFieldDataValue(CurY, Node), &dx, &dy);
  double size = ZoneSymbolSize(*CurZoneStyle, Node);
  // In perspective a variable size shrinks with depth: at an eye distance of 100 and a z of 200 it
  // is halved. Fixed sizes stay as they are, a z of 0 is left out of the division, and the cap
  // limits symbols close to the eye.
  if (perspective && CurZoneStyle->Scatter.SizeByVariable && z != 0.0)
    size = std::min(size * CurFrame->GlobalThreeD.EyeDistance / z, Sx() - Sy());
  if (!BoxTouchesFrame(dx, dy, size / 2.0))
    return;
  DrawScatterSymbol(Shape, CurFrame->GlobalScatter.BaseFont, dx, dy, size,
                    -CurZoneStyle->Scatter.LineThickness * Sy(), Outline, OutlineColour, Fill,
                    FillColour);
}

// Every legend's box: drawn or wiped within the whole frame, whatever clip
// the item drawn before it left.
void DrawLegendBox(int32_t Mode, double X1, double Y1, double X2, double Y2, const TextBox_s &Box) {
  ClipToGridArea(true, CoordSys_Frame, 0.0);
  double x1, y1, x2, y2;
  FrameToDrawing(X1, Y1, &x1, &y1);
  FrameToDrawing(X2, Y2, &x2, &y2);
  // Drawing Y may run against frame Y, and the growth below needs x1, y1 to be the smaller corner.
  if (x1 > x2)
    std::swap(x1, x2);
  if (y1 > y2)
    std::swap(y1, y2);
  if (Mode == 0) {
    // The wipe reaches past the box by one unit plus half the border, so that the border goes too.
    // A thickness of 0.005 at a Y scale of -800 gives 1 + 2 = 3 units vertically, and that over
    // the aspect ratio horizontally.
    const double grow = 1.0 + std::fabs(Sy()) * Box.LineThickness / 2.0;
    const double growX = grow / Aspect();
    const ColorIndex_t background =
        static_cast<ColorIndex_t>(BasicColorBase + PlotBackgroundBasicColor());
    GrDrawRectangle(x1 - growX, y1 - grow, x2 + growX, y2 + grow, false, NoColor_C, true,
                    background, false);
    return;
  }
  // Comes after the wipe, so a legend without a box can still be erased.
  if (Box.BoxType == TextBox_None)
    return;
  GrSetLineStyle(-Box.LineThickness * Sy(), LinePattern_Solid, 0.0, 0, 0);
  const Boolean_t fill = Box.BoxType == TextBox_Filled;
  GrDrawRectangle(x1, y1, x2, y2, true, ScatterBasic(Box.Color), fill, ScatterBasic(Box.FillColor),
                  false);
}

// Sets the clip to the box, widened by one drawing unit on each side and cut off at the frame's
// edges.
void ClipToLegendBox(double X1, double Y1, double X2, double Y2) {
  double a, b, c, d, fa, fb, fc, fd;
  FrameToDrawing(X1, Y1, &a, &b);
  FrameToDrawing(X2, Y2, &c, &d);
  FrameToDrawing(0.0, 0.0, &fa, &fb);
  FrameToDrawing(1.0, 1.0, &fc, &fd);
  const double left = std::max(std::min(a, c) - 1, std::min(fa, fc));
  const double right = std::min(std::max(a, c) + 1, std::max(fa, fc));
  const double top = std::max(std::min(b, d) - 1, std::min(fb, fd));
  const double bottom = std::min(std::max(b, d) + 1, std::max(fb, fd));
  // For a box wholly outside the frame, right could fall below left; the max turns that into a
  // rectangle without extent rather than an inverted one.
  GrSetClipRect(left, top, std::max(left, right), std::max(top, bottom), true);
}

// Measuring and drawing share this one layout, so the box and the clip made from the first call
// fit the rows drawn by the second. The result includes the margin, in frame units.
void ComputeScatterLegendBox(Boolean_t MeasureOnly, double *X1, double *Y1, double *X2,
                             double *Y2) {
  const Frame_s *frame = CurFrame;
  const SymbolLegend_s &legend = frame->GlobalScatter.Legend;
  const double h =
      ConvertUnits(Units_e(legend.TextShape.SizeUnits), Units_Frame, legend.TextShape.Height);
  // Horizontal distances are multiples of u, three quarters of the text height expressed in X
  // units; pitch is the distance between baselines.
  const double u = YToXUnits(0.75 * h), pitch = legend.RowSpacing * h;
  int32_t rows = 0;
  double widest = 0.0;
  // Used for both the count and the drawing, so the two agree on which zones get a row: active
  // ones that have a style record and show scatter.
  auto eachRow = [&](auto &&Row) {
    if (!frame->ActiveFieldZones || !frame->DataSet)
      return;
    for (int32_t z = GetNextMember(frame->ActiveFieldZones, BAD_SET_VALUE); z != BAD_SET_VALUE;
         z = GetNextMember(frame->ActiveFieldZones, z))
      if (z < int32_t(frame->FieldAttributes.size()) && frame->FieldAttributes[z] &&
          frame->FieldAttributes[z]->Scatter.Show)
        Row(z);
  };
  eachRow([&](int32_t Z) {
    const char *name = GetZoneName(frame->DataSet, Z);
    // Text widths are in units of the frame's height.
    widest = std::max(widest, YToXUnits(GetStringWidth(name ? name : "", legend.TextShape)));
    ++rows;
  });
  double x1 = legend.XYPos.X, y2 = legend.XYPos.Y;
  // The legend's position is its upper left corner, and rows extend downwards. Across go 4.5 u for
  // the symbol column, the widest name and 0.5 u of space; three rows at a pitch of 0.04 make a
  // height of 3.25 * 0.04 = 0.13.
  double x2 = x1 + 4.5 * u + widest + 0.5 * u, y1 = y2 - (rows + 0.25) * pitch;
  const double m = (x2 - x1) * legend.Box.Margin;
  // The margin is a fraction of the width, converted here to look equally wide in Y: with scales
  // 1000 and -800, 0.02 becomes 0.025.
  const double mY = Sx() != 0.0 ? m * Sx() / std::fabs(Sy()) : m;
  // Placed where its names would reach past the frame, the legend moves
  // back inside it.
  double dx, dy;
  // The margins are part of the tested extent, and all four edges move together, so the size is
  // unchanged.
  LegendShiftIntoFrame(x1 - m, x2 + m, y1 - mY, y2 + mY, false, &dx, &dy);
  x1 += dx, x2 += dx, y1 += dy, y2 += dy;
  *X1 = x1 - m, *X2 = x2 + m, *Y1 = y1 - mY, *Y2 = y2 + mY;
  if (MeasureOnly)
    return;
  int32_t k = 0;
  eachRow([&](int32_t Z) {
    const FieldAttributes_s &style = *frame->FieldAttributes[Z];
    // The first row's baseline lies one pitch below the top edge. The name starts at 4.5 u, and
    // the symbol is centred at 1.5 u, slightly above the baseline to sit level with the letters.
    const double baseline = y2 - (k + 1) * pitch;
    ++k;
    double tx, ty, sx, sy;
    FrameToDrawing(x1 + 4.5 * u, baseline, &tx, &ty);
    FrameToDrawing(x1 + 1.5 * u, baseline + 0.3 * h, &sx, &sy);
    if (legend.ShowText) {
      const char *name = GetZoneName(frame->DataSet, Z);
      const GrTextShape_s shape{legend.TextShape.Font, h};
      GrDrawText(name ? name : "", shape, 0.0, ScatterBasic(legend.TextColor), nullptr, true,
                 TextAnchor_Left, 1.0, 0, &tx, &ty, false, false);
    }
    const ColorIndex_t contrast = ScatterBasic(ContrastBasicColor(legend.Box.FillColor));
    // Colouring by value has no single colour to show for a zone, so such a symbol takes one that
    // contrasts with the legend's fill.
    auto colour = [&](int16_t C) {
      return C == MultiColor ? contrast : C == NoColor_C ? NoColor_C : ScatterBasic(C);
    };
    const ColorIndex_t outline = colour(style.Scatter.Color),
                       fill = colour(style.Scatter.FillColor);
    // A size that varies by node has no single value either; 0.9 of the text height stands for it
    // and fits the row.
    const double size = (style.Scatter.SizeByVariable ? 0.9 * h : style.Scatter.FrameSize) * Sx();
    DrawScatterSymbol(style.Scatter.SymbolShape, frame->GlobalScatter.BaseFont, sx, sy, size,
                      -style.Scatter.LineThickness * Sy(), outline != NoColor_C, outline,
                      style.Scatter.IsFilled && fill != NoColor_C, fill);
  });
}

void DrawScatterLegend(int32_t Mode) {
  const Frame_s *frame = CurFrame;
  if (!frame || (frame->FrameMode != Frame_TwoD && frame->FrameMode != Frame_ThreeD))
    return;
  const SymbolLegend_s &legend = frame->GlobalScatter.Legend;
  if (!legend.Show)
    return;
  double x1, y1, x2, y2;
  // Mode 0 comes here even without a box, because the area to wipe has to be measured.
  if (legend.Box.BoxType != TextBox_None || Mode == 0) {
    ComputeScatterLegendBox(true, &x1, &y1, &x2, &y2);
    DrawLegendBox(Mode, x1, y1, x2, y2, legend.Box);
    if (Mode == 0)
      return;
    // Must follow DrawLegendBox, which sets the clip to the whole frame.
    ClipToLegendBox(x1, y1, x2, y2);
  } else {
    ClipToLegendBox(0.0, 0.0, 1.0, 1.0);
  }
  ComputeScatterLegendBox(false, &x1, &y1, &x2, &y2);
}

// Gives the box in drawing units, with the smaller coordinates in X1 and Y1.
void ComputeRefScatterSymbolBox(double *X1, double *Y1, double *X2, double *Y2) {
  const GlobalScatter_s &s = CurFrame->GlobalScatter;
  const auto &ref = s.RefScatSymbol;
  const double half = s.RelativeSize * ref.Magnitude / 2.0;
  double x, y;
  if (s.RelativeSizeInGridUnits) {
    // A size in grid units is laid out around the symbol's grid position and both corners are then
    // mapped, so the box follows the axes' scaling. The min and max restore the order if an axis
    // runs backwards.
    const double gx =
        PlotDrawServices().TransformCoord('X', CoordSys_Frame, CoordSys_Grid, ref.XYPos.X);
    const double gy =
        PlotDrawServices().TransformCoord('Y', CoordSys_Frame, CoordSys_Grid, ref.XYPos.Y);
    double ax, ay, bx, by;
    PlotToDrawing(gx - half, gy - half, &ax, &ay);
    PlotToDrawing(gx + half, gy + half, &bx, &by);
    *X1 = std::min(ax, bx), *X2 = std::max(ax, bx), *Y1 = std::min(ay, by), *Y2 = std::max(ay, by);
    return;
  }
  FrameToDrawing(ref.XYPos.X, ref.XYPos.Y, &x, &y);
  const double d = half * std::fabs(GetYScaleFactor(CoordSys_Paper, DrawingCoordSys())) / 2.54;
  *X1 = x - d / Aspect(), *X2 = x + d / Aspect(), *Y1 = y - d, *Y2 = y + d;
}

// Returns TRUE when there is a reference symbol to measure or draw. The box is written only when
// measuring and ignores the offset; a drawing call leaves the four outputs untouched.
Boolean_t DrawRefScatterSymbolExt(Boolean_t OwnColours, Boolean_t OffsetFlag, double DX, double DY,
                                  Boolean_t MeasureOnly, double *X1, double *Y1, double *X2,
                                  double *Y2) {
  const Frame_s *frame = CurFrame;
  if (!frame)
    return false;
  const GlobalScatter_s &s = frame->GlobalScatter;
  const auto &ref = s.RefScatSymbol;
  if (!ref.Show || !frame->FieldLayers.ShowScatter || s.RelativeSize == 0.0)
    return false;
  if (MeasureOnly) {
    ComputeRefScatterSymbolBox(X1, Y1, X2, Y2);
    return true;
  }
  const ColorIndex_t background =
      static_cast<ColorIndex_t>(BasicColorBase + PlotBackgroundBasicColor());
  // Without its own colours the symbol is painted in the plot background, which erases one drawn
  // earlier at the same place.
  const ColorIndex_t outline = OwnColours ? ScatterBasic(ref.Color) : background;
  const ColorIndex_t fill = OwnColours ? ScatterBasic(ref.FillColor) : background;
  double x, y;
  FrameToDrawing(ref.XYPos.X, ref.XYPos.Y, &x, &y);
  // The offset is in drawing units and so is added after the conversion.
  if (OffsetFlag)
    x += DX, y += DY;
  ClipToGridArea(true, CoordSys_Grid, 0.0);
  // Sized by the same function as the nodes, so the symbol matches a node whose size variable
  // equals Magnitude.
  DrawScatterSymbol(ref.SymbolShape, s.BaseFont, x, y, ScatterSymbolSize(ref.Magnitude),
                    -ref.LineThickness * Sy(), true, outline, ref.IsFilled, fill);
  return true;
}

void DrawRefScatterSymbol(Boolean_t OwnColours, Boolean_t OffsetFlag, double DX, double DY) {
  double a, b, c, d;
  DrawRefScatterSymbolExt(OwnColours, OffsetFlag, DX, DY, false, &a, &b, &c, &d);
}
