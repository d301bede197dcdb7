// Drawing on the work area (see WorkAreaDrawing.h).
#include "engine/workarea/WorkAreaDrawing.h"

#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Draws the page around the frames (background, paper with its grid, rulers and their markers) and
// the grid area rectangles inside a frame. Paper inches become pixels through the frame transform,
// which has to be set up before anything is converted; DrawPaperGrid and DrawRulerTick leave that
// to their caller. Erasing a frame leads on to the paper and its grid, while the rulers are drawn
// band by band, then tick by tick. Erase, paper and markers stop while PrintFlag is set; grid
// areas are then drawn in paper inches.
int32_t RulerMarkerX = -1;
// Pixel positions of the markers now on the rulers. Zero and below, such as -1, mean that no
// marker is drawn on that ruler.
int32_t RulerMarkerY = -1;

namespace {

constexpr double Cm = 1.0 / 2.54;
constexpr int32_t GrayColor = 16;
constexpr int32_t MarkerColor = 19;
constexpr int32_t PrintableOutlineColor = Purple_C;

ColorIndex_t Basic(int32_t Color) {
  return static_cast<ColorIndex_t>(BasicColorBase + Color);
}

// Adds 0.499 rather than 0.5 before the cast cuts towards zero, so exact halves go towards zero:
// 2.5 gives 2, -2.5 gives -2, and 2.6 gives 3. The value must fit in 32 bits.
int32_t Round(double Value) {
  return static_cast<int32_t>(Value < 0 ? Value - 0.499 : Value + 0.499);
}

double PaperToScreenX(double X) {
  return TransformXCoord(CoordSys_Paper, CoordSys_Screen, X);
}

double PaperToScreenY(double Y) {
  return TransformYCoord(CoordSys_Paper, CoordSys_Screen, Y);
}

void SetSolidLine(double Thickness) {
  GrSetLineStyle(Thickness, LinePattern_Solid, 0.0, 2, 0);
}

void Line(double X1, double Y1, double X2, double Y2) {
  GrMoveTo(X1, Y1);
  GrLineTo(X2, Y2);
}

void SetClip(const Rect_s &R) {
  GrSetClipRect(R.X1, R.Y1, R.X2, R.Y2, true);
}

// The page's own parts outside the usable area (the window's background,
// the ruler bands and their markers) are drawn with the screen's limit
// lifted; it comes back when the drawing is done.
class OutsideUsableArea {
public:
  // Objects may nest: an inner one saves and puts back the lifted limit, and the outer one
  // restores the real one.
  OutsideUsableArea() {
    GrGetScreenLimit(&Right, &Bottom);
    GrSetScreenLimit(0, 0);
  }
  ~OutsideUsableArea() { GrSetScreenLimit(Right, Bottom); }
  OutsideUsableArea(const OutsideUsableArea &) = delete;
  OutsideUsableArea &operator=(const OutsideUsableArea &) = delete;

private:
  int32_t Right = 0, Bottom = 0;
};

int32_t WorkAreaColor(int32_t Color) {
  return Color == NoColor_C ? 0 : Color;
}

Rect_s UsableArea() {
  return {0.0, 0.0, double(WorkAreaGeometry.UsableRight), double(WorkAreaGeometry.UsableBottom)};
}

// The current frame's rectangle on the screen grown by the pixels an erase
// takes beyond it, cut to Clip; FALSE when nothing of it is visible. The
// frames that the grown rectangle reaches are the ones the redraw marks
// take in with the frame (MarkOverlappingFrames).
Boolean_t ClipToCurrentFrame(Rect_s *Clip) {
  if (!CurFrame)
    return false;
  const Rect_s &P = CurFrame->FrameLayout.Position;
  double X1 = PaperToScreenX(P.X1), X2 = PaperToScreenX(P.X2);
  double Y1 = PaperToScreenY(P.Y1), Y2 = PaperToScreenY(P.Y2);
  // Clip goes in as the outer bound and comes out cut down, even when the result is FALSE. A frame
  // from pixel 100 to 300 in a Clip of 0 to 250 gives 100 - FrameErasePixels to 250.
  Clip->X1 = std::max(Clip->X1, std::min(X1, X2) - FrameErasePixels);
  Clip->X2 = std::min(Clip->X2, std::max(X1, X2) + FrameErasePixels);
  Clip->Y1 = std::max(Clip->Y1, std::min(Y1, Y2) - FrameErasePixels);
  Clip->Y2 = std::min(Clip->Y2, std::max(Y1, Y2) + FrameErasePixels);
  return Clip->X1 < Clip->X2 && Clip->Y1 < Clip->Y2;
}

// Hard-clip offsets of the paper as seen in its orientation: landscape
// turns the portrait offsets a quarter turn.
void PrintableMargins(double *Left, double *Right, double *Top, double *Bottom) {
  const PaperSizeInfo_s *Info = PaperSizeInfoOf(GlobalStyle.Paper, GlobalStyle.Paper.PaperSize);
  // A paper size without an entry gets zero margins, so its printable outline falls on the paper's
  // edge.
  if (!Info) {
    *Left = *Right = *Top = *Bottom = 0.0;
    return;
  }
  if (GlobalStyle.Paper.OrientPortrait) {
    *Left = Info->LeftHardClipOffset;
    *Right = Info->RightHardClipOffset;
    *Top = Info->TopHardClipOffset;
    *Bottom = Info->BottomHardClipOffset;
  } else {
    *Left = Info->TopHardClipOffset;
    *Right = Info->BottomHardClipOffset;
    *Top = Info->RightHardClipOffset;
    *Bottom = Info->LeftHardClipOffset;
  }
}

void DrawPrintableOutline(double Width, double Height) {
  double Left, Right, Top, Bottom;
  PrintableMargins(&Left, &Right, &Top, &Bottom);
  SetSolidLine(1.0);
  GrSetColor(Basic(PrintableOutlineColor), 16, false);
  GrDrawRectangle(PaperToScreenX(Left), PaperToScreenY(Top), PaperToScreenX(Width - Right),
                  PaperToScreenY(Height - Bottom), true, Basic(PrintableOutlineColor), false,
                  Basic(PrintableOutlineColor), false);
}

// The ruler bands: Band the whole strip, Ruler the part under the paper.
struct RulerBands_s {
  Rect_s BottomBand, BottomRuler;
  Rect_s RightBand, RightRuler;
  double ThicknessX, ThicknessY; // ruler thickness in pixels across each ruler
};

// The two bands do not overlap: the bottom one runs the full width and owns the corner, the right
// one ends at UsableBottom. Each ruler is cut to the visible part of the paper, so its ends cross
// when the paper is out of view: with UsableRight 800 and a paper from 900 to 1500, Left is 900
// and Right 800.
RulerBands_s ComputeRulerBands(double PaperWidth, double PaperHeight) {
  const WorkAreaGeometry_s &G = WorkAreaGeometry;
  double W = WorkAreaMetrics.Width, H = WorkAreaMetrics.Height;
  RulerBands_s B;
  B.BottomBand = {0.0, double(G.UsableBottom), W, H};
  B.RightBand = {double(G.UsableRight), 0.0, W, double(G.UsableBottom)};
  double Left = std::max(0.0, PaperToScreenX(0.0));
  double Right = std::min(double(G.UsableRight), PaperToScreenX(PaperWidth));
  double Top = std::max(0.0, PaperToScreenY(0.0));
  double Bottom = std::min(double(G.UsableBottom), PaperToScreenY(PaperHeight));
  B.BottomRuler = {Left, double(G.UsableBottom + G.PadY), Right, H - 1.0};
  B.RightRuler = {double(G.UsableRight + G.PadX), Top, W - 1.0, Bottom};
  B.ThicknessY = GlobalStyle.Interface.RulerThickness * WorkAreaMetrics.PixelsPerInchY;
  B.ThicknessX = GlobalStyle.Interface.RulerThickness * WorkAreaMetrics.PixelsPerInchX;
  return B;
}

void DrawRulerBand(const Rect_s &Band, const Rect_s &Ruler) {
  SetClip(Band);
  SetSolidLine(1.0);
  // The grey fill wipes old ticks and markers from the whole band; the white ruler goes on top
  // unless its ends cross.
  GrDrawRectangle(Band.X1, Band.Y1, Band.X2, Band.Y2, false, Basic(GrayColor), true,
                  Basic(GrayColor), false);
  if (Ruler.X1 < Ruler.X2 && Ruler.Y1 < Ruler.Y2)
    GrDrawRectangle(Ruler.X1, Ruler.Y1, Ruler.X2, Ruler.Y2, true, Basic(Black_C), true,
                    Basic(White_C), false);
}

Boolean_t RulersDrawable() {
  return ScreenPathOpen() && GetWorkAreaServices().GraphicsStarted() && GlobalStyle.Paper.ShowRuler;
}

// The grid area is drawn in screen pixels, and in paper inches while a
// print or export job redraws the frame.
CoordSys_e GridAreaDrawingSystem() {
  return PrintFlag ? CoordSys_Paper : CoordSys_Screen;
}

// The grid area's rectangle in drawing units: (X1, Y2) to (X2, Y1) of the frame.
Rect_s GridAreaInDrawingUnits(const GridArea_s &G) {
  const CoordSys_e to = GridAreaDrawingSystem();
  // Frame Y grows upwards and drawing Y downwards, so Y2, the upper edge, comes first and gives
  // the smaller value.
  return {TransformXCoord(CoordSys_Frame, to, G.X1), TransformYCoord(CoordSys_Frame, to, G.Y2),
          TransformXCoord(CoordSys_Frame, to, G.X2), TransformYCoord(CoordSys_Frame, to, G.Y1)};
}

void ClipToWholeFrame() {
  const CoordSys_e to = GridAreaDrawingSystem();
  double X1 = TransformXCoord(CoordSys_Frame, to, 0.0);
  double X2 = TransformXCoord(CoordSys_Frame, to, 1.0);
  double Y1 = TransformYCoord(CoordSys_Frame, to, 0.0);
  double Y2 = TransformYCoord(CoordSys_Frame, to, 1.0);
  GrSetClipRect(std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2), true);
}

void DrawGridAreaRect(const GridArea_s &G, Boolean_t Outline, Boolean_t Fill) {
  SetupFrameTransform();
  ClipToWholeFrame();
  const CoordSys_e to = GridAreaDrawingSystem();
  // LineThickness is in frame units. The Y scale is negative because the directions are opposite,
  // so only its size counts: 0.002 at a scale of -500 gives 1 pixel.
  SetSolidLine(G.LineThickness * std::fabs(GetYScaleFactor(CoordSys_Frame, to)));
  Rect_s R = GridAreaInDrawingUnits(G);
  GrDrawRectangle(R.X1, R.Y1, R.X2, R.Y2, Outline, Basic(G.Color), Fill, Basic(G.FillColor), false);
}

} // namespace

// Gives a positive spacing for every input, since values not listed, 5 among them, mean one inch.
// DrawPaperGrid steps by this value and would never end on zero.
double GetRulerSpacingInches(int32_t Spacing) {
  switch (Spacing) {
  case 0:
    return 0.5 * Cm; // HALFCENTIMETER
  case 1:
    return Cm; // ONECENTIMETER
  case 2:
    return 2.0 * Cm; // TWOCENTIMETERS
  case 3:
    return 0.25; // QUARTERINCH
  case 4:
    return 0.5; // HALFINCH
  case 6:
    return 10.0 / 72.0; // TENPOINTS
  case 7:
    return 24.0 / 72.0; // TWENTYFOURPOINTS
  case 8:
    return 0.5; // THIRTYSIXPOINTS
  case 9:
    return 50.0 / 72.0; // FIFTYPOINTS
  case 10:
    return 1.0; // SEVENTYTWOPOINTS
  default:
    return 1.0; // ONEINCH
  }
}

// The ranges must match the codes in GetRulerSpacingInches. A tick 2 / 2.54 inches along then
// reads 2 in centimetres, and one at half an inch reads 36 in points.
double GetRulerUnitsPerInch(int32_t RulerSpacing) {
  if (RulerSpacing >= 0 && RulerSpacing <= 2)
    return 2.54;
  if (RulerSpacing >= 6 && RulerSpacing <= 10)
    return 72.0;
  return 1.0;
}

void ClearWorkArea(int32_t Color) {
  OutsideUsableArea whole;
  GrSetClipRect(0.0, 0.0, WorkAreaMetrics.Width, WorkAreaMetrics.Height, true);
  GrFillWorkArea(WorkAreaColor(Color));
}

void EraseCurrentFrameArea(int32_t Color) {
  if (PrintFlag || !CurFrame)
    return;
  SetupFrameTransform();
  ComputeRulerGeometry();
  const PaperStyle_s &Paper = GlobalStyle.Paper;
  const Rect_s &P = CurFrame->FrameLayout.Position;
  double Width = 0.0, Height = 0.0;
  GetPaperDimensions(Paper, &Width, &Height);
  // Y2 is the frame's top edge and Y1 its bottom, measured down the paper. A frame with X1 = -3
  // sticks out on the left, so the background has to be refilled too.
  const Boolean_t OnPaper = P.X1 >= 0.0 && P.Y2 >= 0.0 && P.X2 <= Width && P.Y1 <= Height;
  if (!Paper.ShowPaper || !OnPaper) {
    Rect_s Clip = UsableArea();
    if (ClipToCurrentFrame(&Clip)) {
      SetClip(Clip);
      // Wider than the clip, which alone bounds the fill: every pixel the
      // frame may have drawn goes.
      const ColorIndex_t Background = Basic(WorkAreaColor(Color));
      GrDrawRectangle(Clip.X1 - 2.0, Clip.Y1 - 2.0, Clip.X2 + 2.0, Clip.Y2 + 2.0, false, Background,
                      true, Background, false);
    }
  }
  // The paper comes after the background, which would otherwise cover it. For a frame wholly on a
  // shown paper this call alone does the erasing; with the paper hidden it returns at once.
  DrawPaper(true);
}

void DrawPaper(Boolean_t OnlyUnderCurrentFrame) {
  const PaperStyle_s &Paper = GlobalStyle.Paper;
  if (!Paper.ShowPaper || PrintFlag)
    return;
  SetupFrameTransform();
  ComputeRulerGeometry();
  Rect_s Clip = UsableArea();
  if (OnlyUnderCurrentFrame && !ClipToCurrentFrame(&Clip))
    return;
  SetClip(Clip);
  double Width = 0.0, Height = 0.0;
  GetPaperDimensions(Paper, &Width, &Height);
  ColorIndex_t Background = Basic(Paper.BackgroundColor);
  GrDrawRectangle(PaperToScreenX(0.0), PaperToScreenY(0.0), PaperToScreenX(Width),
                  PaperToScreenY(Height), false, Background, true, Background, false);
  if (Paper.ShowGrid)
    DrawPaperGrid(Clip);
}

void DrawPaperGrid(const Rect_s &Clip) {
  double Width = 0.0, Height = 0.0;
  if (!GetPaperDimensions(GlobalStyle.Paper, &Width, &Height))
    return;
  DrawPrintableOutline(Width, Height);
  double Spacing = GetRulerSpacingInches(GlobalStyle.Paper.PaperGridSpacing);
  // Each arm is an eighth of the spacing in whole pixels: half an inch at 100 pixels per inch
  // gives 50 / 8 = 6.25, so 6. Aspect adapts the vertical arm to pixels that are not square.
  double ArmX = Round(Spacing * GetXScaleFactor(CoordSys_Paper, CoordSys_Screen) / 8.0);
  double ArmY = Round(ArmX * WorkAreaMetrics.Aspect);
  SetSolidLine(0.2);
  GrSetColor(Basic(GrayColor), 16, false);
  // No cross falls on the paper's edges: counting starts at 1, and the small margin stops one that
  // rounding puts just short of the far edge. Half-inch steps on 8.5 inches end with I = 16, at
  // 8.0.
  for (int32_t I = 1; I * Spacing < Width - 0.00001; I++) {
    double CX = PaperToScreenX(I * Spacing);
    // The arm's length is added so that a cross centred outside the clip is still drawn when its
    // arm reaches in.
    if (CX < Clip.X1 - ArmX || CX > Clip.X2 + ArmX)
      continue;
    for (int32_t J = 1; J * Spacing < Height - 0.00001; J++) {
      double CY = PaperToScreenY(J * Spacing);
      if (CY < Clip.Y1 - ArmY || CY > Clip.Y2 + ArmY)
        continue;
      Line(CX - ArmX, CY, CX + ArmX, CY);
      Line(CX, CY - ArmY, CX, CY + ArmY);
    }
  }
}

void DrawRulers() {
  if (!RulersDrawable())
    return;
  // The bands painted below cover the markers. Forgetting them here keeps UpdateRulerMarkers from
  // redrawing, and so bringing back, a line that is already gone.
  RulerMarkerX = -1;
  RulerMarkerY = -1;
  SetupFrameTransform();
  ComputeRulerGeometry();
  double Width = 0.0, Height = 0.0;
  GetPaperDimensions(GlobalStyle.Paper, &Width, &Height);
  RulerTicks_s Ticks = GetRulerTicks(GlobalStyle.Paper.RulerSpacing);
  double Units = GetRulerUnitsPerInch(GlobalStyle.Paper.RulerSpacing);
  RulerBands_s B = ComputeRulerBands(Width, Height);

  OutsideUsableArea bands;
  DrawRulerBand(B.BottomBand, B.BottomRuler);
  SetClip(B.BottomRuler);
  for (int32_t I = 0; I * Ticks.StepInches < Width; I++)
    DrawRulerTick(I * Ticks.StepInches, Units, I, Ticks.TicksPerLabel, true);

  DrawRulerBand(B.RightBand, B.RightRuler);
  SetClip(B.RightRuler);
  for (int32_t I = 0; I * Ticks.StepInches < Height; I++)
    DrawRulerTick(I * Ticks.StepInches, Units, I, Ticks.TicksPerLabel, false);
}

void DrawRulerTick(double PositionInches, double UnitsPerInch, int32_t Index, int32_t TicksPerLabel,
                   Boolean_t Horizontal) {
  const WorkAreaGeometry_s &G = WorkAreaGeometry;
  double Thickness = GlobalStyle.Interface.RulerThickness *
                     (Horizontal ? WorkAreaMetrics.PixelsPerInchY : WorkAreaMetrics.PixelsPerInchX);
  double Length = Round(RulerTickFraction(Index, TicksPerLabel) * Thickness);
  // Ticks hang from the ruler's edge next to the usable area.
  double Edge = Horizontal ? G.UsableBottom + G.PadY : G.UsableRight + G.PadX;
  double At = Horizontal ? PaperToScreenX(PositionInches) : PaperToScreenY(PositionInches);
  SetSolidLine(1.0);
  GrSetColor(Basic(Black_C), 16, false);
  if (Horizontal)
    Line(At, Edge, At, Edge + Length);
  else
    Line(Edge, At, Edge + Length, At);

  double Value = PositionInches * UnitsPerInch;
  // With 4 ticks per label, ticks 0, 4 and 8 are full ones; tick 0 still gets no label because its
  // value is zero.
  Boolean_t Full = TicksPerLabel <= 1 || Index % TicksPerLabel == 0;
  if (!Full || std::fabs(Value) < 1e-9)
    return;
  char Label[32];
  std::snprintf(Label, sizeof Label, "%G", Value);
  // The height in frame units, whose scale runs downward (negative).
  double Scale = std::fabs(GetGraphicsFrameServices().FrameScaleY());
  // Three quarters of the thickness, turned from pixels into frame units: 20 pixels at a scale of
  // 500 give 15 / 500 = 0.03. A scale of zero counts as 1 to avoid dividing by it.
  GrTextShape_s Shape{Font_Helvetica, 0.75 * Thickness / (Scale != 0.0 ? Scale : 1.0)};
  Boolean_t Turned = !Horizontal && UnitsPerInch == 72.0;
  // On the bottom ruler the label starts 2 pixels right of its tick. Turned point labels read
  // upwards from just above the tick; the other labels on the right ruler start above the tick's
  // middle.
  double X = Horizontal ? At + 2.0 : Edge + Thickness - 1.0;
  double Y = Horizontal ? Edge + Thickness - 1.0 : At - 2.0;
  if (!Horizontal && !Turned) {
    X = Edge + Length / 2.0;
    Y = At - 2.0;
  }
  GrDrawText(Label, Shape, Turned ? M_PI / 2.0 : 0.0, Basic(Black_C), nullptr, false,
             TextAnchor_Left, 1.0, 22, &X, &Y, false, false);
}

void UpdateRulerMarkers(int32_t X, int32_t Y) {
  if (PrintFlag || GetWorkAreaServices().BufferedDrawingActive())
    return;
  if (X == RulerMarkerX && Y == RulerMarkerY)
    return;
  ComputeRulerGeometry();
  const WorkAreaGeometry_s &G = WorkAreaGeometry;
  double W = WorkAreaMetrics.Width, H = WorkAreaMetrics.Height;
  BeginOverlayDrawing(true);
  SaveGraphicsAttributes();
  OutsideUsableArea bands;
  GrSetColor(Basic(MarkerColor), 16, false);
  SetSolidLine(1.0);
  if (X != RulerMarkerX) {
    SetClip({0.0, double(G.UsableBottom), W, H});
    // Drawing the old marker a second time in the overlay takes it off, so RulerMarkerX must match
    // what is on the screen. Passing -1 for X removes the marker without drawing a new one.
    if (RulerMarkerX > 0)
      Line(RulerMarkerX, G.UsableBottom, RulerMarkerX, H);
    if (X > 0)
      Line(X, G.UsableBottom, X, H);
    RulerMarkerX = X;
  }
  if (Y != RulerMarkerY) {
    SetClip({double(G.UsableRight), 0.0, W, H});
    if (RulerMarkerY > 0)
      Line(G.UsableRight, RulerMarkerY, W, RulerMarkerY);
    if (Y > 0)
      Line(G.UsableRight, Y, W, Y);
    RulerMarkerY = Y;
  }
  RestoreGraphicsAttributes();
  EndOverlayDrawing(true);
}

void DrawGridAreaBackground(const GridArea_s &GridArea) {
  if (!GridArea.DrawBorder && !GridArea.IsFilled)
    return;
  DrawGridAreaRect(GridArea, GridArea.DrawBorder, GridArea.IsFilled);
}

// Repeats the border that DrawGridAreaBackground draws, this time over whatever was drawn in
// between. There is no fill, so the contents stay visible.
void DrawGridAreaBorder(const GridArea_s &GridArea) {
  if (GridArea.DrawBorder && GridArea.DrawGridLast)
    DrawGridAreaRect(GridArea, true, false);
}

// Forgets the marker positions only; nothing is drawn or taken off the screen.
void ResetWorkAreaDrawing() {
  RulerMarkerX = -1;
  RulerMarkerY = -1;
}
