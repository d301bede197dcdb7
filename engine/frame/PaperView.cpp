// The paper view and the work-area drawing state (see PaperView.h).
#include "engine/frame/PaperView.h"
#include "engine/base/ServiceCensus.h"

#include "engine/base/ErrorReport.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Transform.h"

#include <algorithm>
#include <cmath>

// SetView and PopWorkView leave slot 0 equal to GlobalStyle.Paper.RegionInWorkArea. Translate
// moves the view without touching the stack, so after it slot 0 still holds the view from before
// the move.
Rect_s WorkViewStack[WorkViewStackSize];
int32_t DrawingDepth = 0;
WorkAreaGeometry_s WorkAreaGeometry;

namespace {

constexpr double MinZoomSide = 0.5; // inches

WorkAreaServices_s WorkAreaHooks;

// The paper view of the page last drawn on the screen.
Boolean_t PageShown = false;
// Means something only while PageShown is true, as do the paper and colour below;
// NotePaperViewShown sets all four together.
Rect_s ShownPaperView;
// The paper and the work area's colour of the page last drawn.
PaperStyle_s ShownPaper;
int16_t ShownWorkAreaColor = 0;

// Fills only the empty members, so a caller may install a partial table. The rest of the code
// calls the members without testing them, and calling an empty std::function throws.
void FillStandIns(WorkAreaServices_s &S) {
  if (!S.PickedFramePositions)
    S.PickedFramePositions = [] { return std::vector<Rect_s>(); };
  if (!S.DrawAllPickHandles)
    S.DrawAllPickHandles = [] {};
  if (!S.IsPrinting)
    S.IsPrinting = [] { return Boolean_t(false); };
  if (!S.MaximizeWorkArea)
    S.MaximizeWorkArea = [] {};
  if (!S.SelectDrawingTarget)
    S.SelectDrawingTarget = [](int32_t) {};
  if (!S.DrawToScreen)
    S.DrawToScreen = [](Boolean_t) {};
  if (!S.SetPenMode)
    S.SetPenMode = [](int32_t) {};
  if (!S.ProcessPaintMessages)
    S.ProcessPaintMessages = [] {};
  if (!S.GraphicsStarted)
    S.GraphicsStarted = [] { return Boolean_t(false); };
  if (!S.BufferedDrawingActive)
    S.BufferedDrawingActive = [] { return Boolean_t(false); };
  if (!S.ShowBackBuffer)
    S.ShowBackBuffer = [](const Rect_s *) {};
  if (!S.EndBufferedDrawing)
    S.EndBufferedDrawing = [] {};
  if (!S.SetMouseMode)
    S.SetMouseMode = [](int32_t) {};
  if (!S.SetMouseButtonHandler)
    S.SetMouseButtonHandler = [](int32_t, int32_t) {};
  if (!S.LimitToUsableArea)
    S.LimitToUsableArea = [](int32_t, int32_t) {};
}

// IsPrinting stands for the whole table: InstallWorkAreaServices stores only filled tables and
// ResetPaperView empties every member at once, so an empty IsPrinting means nothing has been
// filled yet.
const WorkAreaServices_s &WorkAreaSvc() {
  if (!WorkAreaHooks.IsPrinting)
    FillStandIns(WorkAreaHooks);
  return WorkAreaHooks;
}

Boolean_t PeriodicUpdate() {
  return GlobalStyle.Interface.BackingStoreMode == Buffer_PeriodicUpdate;
}

// Frame positions hold the larger Y in Y1, so {1, 5, 4, 2} becomes {1, 2, 4, 5}.
Rect_s Normalized(const Rect_s &R) {
  return {std::min(R.X1, R.X2), std::min(R.Y1, R.Y2), std::max(R.X1, R.X2), std::max(R.Y1, R.Y2)};
}

// Only B is put in order here; A must already be in minimum/maximum form.
Rect_s Union(const Rect_s &A, const Rect_s &B) {
  Rect_s N = Normalized(B);
  return {std::min(A.X1, N.X1), std::min(A.Y1, N.Y1), std::max(A.X2, N.X2), std::max(A.Y2, N.Y2)};
}

// The view is stored before the push because PushWorkView ends by recomputing the ruler geometry,
// which depends on the current view.
void SetView(const Rect_s &R) {
  GlobalStyle.Paper.RegionInWorkArea = R;
  PushWorkView(R, false);
}

// A new paper view moves everything on the screen: the whole page is drawn
// again, from the work area's background up.
void RedrawPage() {
  GetFrameStackServices().RedrawWholePage();
}

// Positions must not be empty, since front() is taken unchecked; both callers in WorkViewCommand
// test that first. The view becomes the bounding box exactly, with no margin.
Boolean_t FitFrames(const std::vector<Rect_s> &Positions) {
  Rect_s Box = Normalized(Positions.front());
  for (const Rect_s &P : Positions)
    Box = Union(Box, P);
  SetView(Box);
  RedrawPage();
  return true;
}

// Widens [*Lo, *Hi] about its centre to MinZoomSide; FALSE when it was
// shorter.
Boolean_t WidenSide(double *Lo, double *Hi) {
  // The side is widened even when FALSE is returned: 2.0 to 2.2 has its centre at 2.1 and becomes
  // 1.85 to 2.35.
  if (*Hi - *Lo >= MinZoomSide)
    return true;
  double Centre = (*Lo + *Hi) / 2.0;
  *Lo = Centre - MinZoomSide / 2.0;
  *Hi = Centre + MinZoomSide / 2.0;
  return false;
}

Boolean_t Zoom(const Rect_s &Rect) {
  double Width = 0.0, Height = 0.0;
  GetPaperDimensions(GlobalStyle.Paper, &Width, &Height);
  Rect_s R = Normalized(Rect);
  // Cutting to the paper comes before widening, so a widened side may pass the paper's edge: 0 to
  // 0.1 ends as -0.2 to 0.3.
  R.X1 = std::clamp(R.X1, 0.0, Width);
  R.X2 = std::clamp(R.X2, 0.0, Width);
  R.Y1 = std::clamp(R.Y1, 0.0, Height);
  R.Y2 = std::clamp(R.Y2, 0.0, Height);
  Boolean_t WideEnough = WidenSide(&R.X1, &R.X2);
  Boolean_t HighEnough = WidenSide(&R.Y1, &R.Y2);
  // Refused only when both sides were too short. A rectangle of 3 by 0.2 inches is accepted and
  // shown as 3 by 0.5.
  if (!WideEnough && !HighEnough) {
    ReportError("Exceeded limits for zooming in on paper.  Use Data Zoom instead.");
    return false;
  }
  // Unlike FitFrames, this leaves the redraw to the caller.
  SetView(R);
  return true;
}

Boolean_t Translate(double DX, double DY) {
  SetupFrameTransform();
  double Width = 0.0, Height = 0.0;
  GetPaperDimensions(GlobalStyle.Paper, &Width, &Height);
  // The shift in pixels, to be compared with the paper's edges on the screen.
  double ShiftX = DX * GetXScaleFactor(CoordSys_Paper, CoordSys_Screen);
  double ShiftY = DY * GetYScaleFactor(CoordSys_Paper, CoordSys_Screen);
  double Left = TransformXCoord(CoordSys_Paper, CoordSys_Screen, 0.0);
  double Right = TransformXCoord(CoordSys_Paper, CoordSys_Screen, Width);
  double Top = TransformYCoord(CoordSys_Paper, CoordSys_Screen, 0.0);
  double Bottom = TransformYCoord(CoordSys_Paper, CoordSys_Screen, Height);
  ComputeRulerGeometry();
  // Each test looks only at the direction of the move, so paper already outside can still be
  // brought back. With Left at 100, a shift of 800 and UsableRight at 850, the left edge would
  // land at 900 and the move is refused.
  if (ShiftX > 0 && Left + ShiftX > WorkAreaGeometry.UsableRight)
    return false;
  if (ShiftX < 0 && Right + ShiftX < 0)
    return false;
  if (ShiftY > 0 && Top + ShiftY > WorkAreaGeometry.UsableBottom)
    return false;
  if (ShiftY < 0 && Bottom + ShiftY < 0)
    return false;
  Rect_s &View = GlobalStyle.Paper.RegionInWorkArea;
  // The view moves against the paper: with a view from 0 to 10 and DX 2 it becomes -2 to 8, and
  // the paper appears 2 inches further right. Nothing is pushed or redrawn here.
  View.X1 -= DX;
  View.X2 -= DX;
  View.Y1 -= DY;
  View.Y2 -= DY;
  return true;
}

} // namespace

WorkAreaServices_s InstallWorkAreaServices(WorkAreaServices_s New) {
  // Read through WorkAreaSvc, so the returned table is complete and can be installed again as it
  // is.
  WorkAreaServices_s Old = WorkAreaSvc();
  FillStandIns(New);
  WorkAreaHooks = std::move(New);
  return Old;
}

const WorkAreaServices_s &GetWorkAreaServices() {
  return WorkAreaSvc();
}

Boolean_t WorkViewCommand(int32_t Op, const Rect_s &Rect) {
  switch (Op) {
  case WorkView_FitSelectedFrames: {
    std::vector<Rect_s> Picked = WorkAreaSvc().PickedFramePositions();
    if (Picked.empty()) {
      ReportError("No Frames are selected");
      return false;
    }
    return FitFrames(Picked);
  }
  case WorkView_FitAllFrames: {
    std::vector<Rect_s> All;
    for (int32_t I = 0; I <= FrameStackTop; I++)
      All.push_back(FrameStack[I]->FrameLayout.Position);
    // An empty stack counts as success and changes nothing, while an empty pick list above is
    // reported as an error.
    if (All.empty())
      return true;
    return FitFrames(All);
  }
  case WorkView_FitPaper:
    FitPaperToWorkArea(GlobalStyle.Paper.PaperSize, &GlobalStyle.Paper, false);
    RedrawPage();
    return true;
  case WorkView_Maximize:
    WorkAreaSvc().MaximizeWorkArea();
    return true;
  case WorkView_LastView:
    PopWorkView();
    return true;
  case WorkView_Zoom:
    return Zoom(Rect);
  case WorkView_Translate:
    return Translate(Rect.X1, Rect.Y1);
  default:
    return true;
  }
}

void PushWorkView(const Rect_s &Rect, Boolean_t FillAll) {
  if (FillAll) {
    std::fill(std::begin(WorkViewStack), std::end(WorkViewStack), Rect);
  } else {
    // Source and target overlap with the target one slot further on, so the copy must run from the
    // end; a forward copy would spread slot 0 over the whole stack.
    std::copy_backward(WorkViewStack, WorkViewStack + WorkViewStackSize - 1,
                       WorkViewStack + WorkViewStackSize);
    WorkViewStack[0] = Rect;
  }
  ComputeRulerGeometry();
}

void PopWorkView() {
  // Slot 7 is left as it was, so after seven pops in a row every slot holds the oldest view and
  // further pops keep returning it.
  std::copy(WorkViewStack + 1, WorkViewStack + WorkViewStackSize, WorkViewStack);
  GlobalStyle.Paper.RegionInWorkArea = WorkViewStack[0];
  ComputeRulerGeometry();
  RedrawPage();
}

// The size is stored first because the dimensions are read from Paper. A paper of 8.5 by 11 inches
// gives the view -0.05, -0.05, 8.55, 11.05. Paper may be another style than the global one, yet
// the view always goes onto the shared stack. Nothing is redrawn here.
void FitPaperToWorkArea(int32_t Size, PaperStyle_s *Paper, Boolean_t FillAll) {
  Paper->PaperSize = Size;
  double Width = 0.0, Height = 0.0;
  GetPaperDimensions(*Paper, &Width, &Height);
  Paper->RegionInWorkArea = {-0.05, -0.05, Width + 0.05, Height + 0.05};
  PushWorkView(Paper->RegionInWorkArea, FillAll);
}

namespace {

// Toggles the pick handles; with periodic updates they are drawn straight
// onto the work area.
void TogglePickHandles(Boolean_t IntoCurrentTarget) {
  // The service toggles, so calls must come in pairs. Outside periodic updates, or when the caller
  // asks for the current target, no target is switched.
  if (IntoCurrentTarget || !PeriodicUpdate()) {
    WorkAreaSvc().DrawAllPickHandles();
    return;
  }
  WorkAreaSvc().SelectDrawingTarget(Buffer_RealTimeUpdate);
  WorkAreaSvc().DrawAllPickHandles();
  // Later drawing must go to the back buffer again.
  WorkAreaSvc().SelectDrawingTarget(Buffer_PeriodicUpdate);
}

} // namespace

int32_t BeginWorkAreaDrawing() {
  // EndWorkAreaDrawing skips printing in the same way, so a pair made while printing leaves the
  // depth as it was.
  if (WorkAreaSvc().IsPrinting())
    return DrawingDepth;
  // Only the outermost level hides the handles; a nested one toggling again would bring them back
  // in the middle of the drawing.
  if (DrawingDepth == 0) {
    TogglePickHandles(false);
    // What is drawn now stays off the rulers, in the usable area of the
    // window as it is (its size and the ruler settings may have changed).
    ComputeRulerGeometry();
    WorkAreaSvc().LimitToUsableArea(WorkAreaGeometry.UsableRight, WorkAreaGeometry.UsableBottom);
  }
  return ++DrawingDepth;
}

void EndWorkAreaDrawing(Boolean_t Reset, Boolean_t HandlesIntoCurrentTarget) {
  if (WorkAreaSvc().IsPrinting())
    return;
  // An end without a drawing in progress leaves the handles alone: toggling
  // them there would hide them until the next drawing.
  Boolean_t Outermost = DrawingDepth == 1 || (Reset && DrawingDepth > 0);
  // From depth 3 a plain end gives 2 and the handles stay off; with Reset the depth goes straight
  // to 0 and they are toggled once. The lower limit keeps a surplus end from making the depth
  // negative.
  DrawingDepth = Reset ? 0 : std::max(DrawingDepth - 1, 0);
  if (Outermost)
    TogglePickHandles(HandlesIntoCurrentTarget);
}

// The matching EndOverlayDrawing needs the same Xor value, or the pen mode is not put back.
void BeginOverlayDrawing(Boolean_t Xor) {
  if (PeriodicUpdate())
    WorkAreaSvc().DrawToScreen(true);
  if (Xor)
    WorkAreaSvc().SetPenMode(2);
}

// The pen mode goes back while the overlay's targets are still chosen: a
// mode reaches only the targets drawn to, and a window left inverting
// would invert what is drawn on it next.
void EndOverlayDrawing(Boolean_t Xor) {
  if (Xor)
    WorkAreaSvc().SetPenMode(0);
  if (PeriodicUpdate())
    WorkAreaSvc().DrawToScreen(false);
  WorkAreaSvc().ProcessPaintMessages();
}

namespace {

int32_t Pixels(double Value) {
  return static_cast<int32_t>(Value + 0.499);
}

} // namespace

void ComputeRulerGeometry() {
  const InterfaceStyle_s &I = GlobalStyle.Interface;
  const WorkAreaMetrics_s &M = WorkAreaMetrics;
  WorkAreaGeometry_s &G = WorkAreaGeometry;
  // Handles, and the hit tolerances measured in them, are a size on the
  // paper: they grow and shrink with the paper zoom.
  double perInchX = 0.0, perInchY = 0.0;
  GetPaperToScreenScales(&perInchX, &perInchY);
  // At 100 pixels per inch a handle 0.1 inch wide gives a half width of 5 pixels.
  G.HalfHandleX = Pixels(perInchX * I.PickHandleWidth * 0.5);
  G.HalfHandleY = Pixels(perInchY * I.PickHandleWidth * 0.5);
  // Padding and ruler bands use the window's own resolution, so they keep their size whatever the
  // paper zoom.
  G.PadX = Pixels(I.RulerPadding * M.PixelsPerInchX);
  G.PadY = Pixels(I.RulerPadding * M.PixelsPerInchY);
  G.UsableRight = M.Width;
  G.UsableBottom = M.Height;
  if (GlobalStyle.Paper.ShowRuler) {
    // With a width of 800 pixels, 100 pixels per inch, thickness 0.2 and padding 0.05, the band
    // takes 25 pixels and UsableRight is 775.
    G.UsableRight = Pixels(M.Width - (I.RulerThickness + I.RulerPadding) * M.PixelsPerInchX);
    G.UsableBottom = Pixels(M.Height - (I.RulerThickness + I.RulerPadding) * M.PixelsPerInchY);
  }
}

// Labels stand StepInches times TicksPerLabel apart, so the default of 0.25 and 4 labels every
// inch. Unlisted values take the default too.
RulerTicks_s GetRulerTicks(int32_t RulerSpacing) {
  constexpr double Cm = 1.0 / 2.54;
  switch (RulerSpacing) {
  case 0: // HALFCENTIMETER: half-centimetre ticks, labelled every centimetre
    return {0.5 * Cm, 2};
  case 1: // ONECENTIMETER
    return {Cm, 1};
  case 2: // TWOCENTIMETERS
    return {Cm, 2};
  case 3: // QUARTERINCH
    return {0.25, 1};
  case 4: // HALFINCH: quarter-inch ticks, labelled every half inch
    return {0.25, 2};
  case 6: // TENPOINTS
    return {10.0 / 72.0, 1};
  case 7: // TWENTYFOURPOINTS
    return {24.0 / 72.0, 1};
  case 8: // THIRTYSIXPOINTS
    return {36.0 / 72.0, 1};
  case 9: // FIFTYPOINTS
    return {50.0 / 72.0, 1};
  case 10: // SEVENTYTWOPOINTS
    return {1.0, 1};
  default: // ONEINCH
    return {0.25, 4};
  }
}

double RulerTickFraction(int32_t Index, int32_t TicksPerLabel) {
  // The first test also keeps a zero TicksPerLabel away from the remainder.
  if (TicksPerLabel <= 1 || Index % TicksPerLabel == 0)
    return 1.0;
  // From one label to the next, ticks 0 to 4 of a four-tick division are 1.0, 0.3, 0.5, 0.3 and
  // 1.0 long.
  if (TicksPerLabel == 4 && Index % 2 == 1)
    return 0.3;
  return 0.5;
}

void FlushRegionToScreen(Boolean_t Whole, Boolean_t IncludingRulers) {
  const WorkAreaServices_s &S = WorkAreaSvc();
  if (!S.GraphicsStarted() || !PeriodicUpdate() || S.BufferedDrawingActive())
    return;
  Rect_s R;
  // IncludingRulers wins over Whole; the current frame is used only when both are FALSE.
  if (IncludingRulers) {
    R = {0, 0, double(WorkAreaMetrics.Width), double(WorkAreaMetrics.Height)};
  } else if (Whole) {
    ComputeRulerGeometry();
    R = {0, 0, double(WorkAreaGeometry.UsableRight), double(WorkAreaGeometry.UsableBottom)};
  } else {
    if (!CurFrame)
      return;
    SetupFrameTransform();
    const Rect_s &P = CurFrame->FrameLayout.Position;
    // Y1 is the larger Y in a frame's position, so the converted corners are put in order before
    // the rectangle is grown.
    R = Normalized({TransformXCoord(CoordSys_Paper, CoordSys_Screen, P.X1),
                    TransformYCoord(CoordSys_Paper, CoordSys_Screen, P.Y1),
                    TransformXCoord(CoordSys_Paper, CoordSys_Screen, P.X2),
                    TransformYCoord(CoordSys_Paper, CoordSys_Screen, P.Y2)});
  }
  // The grown rectangle is not cut to the window: 0, 0, 800, 600 is passed on as -2, -2, 802, 602.
  R = {R.X1 - 2, R.Y1 - 2, R.X2 + 2, R.Y2 + 2};
  S.ShowBackBuffer(&R);
}

void FlushGraphics() {
  const WorkAreaServices_s &S = WorkAreaSvc();
  // The counterpart of FlushRegionToScreen, which needs periodic updates; in Buffer_RealTimeUpdate
  // neither function copies anything.
  if (!S.GraphicsStarted() || S.BufferedDrawingActive() ||
      GlobalStyle.Interface.BackingStoreMode != Buffer_NotUsed)
    return;
  S.ShowBackBuffer(nullptr);
}

void RefreshWorkArea() {
  WorkAreaSvc().EndBufferedDrawing();
}

// To be called once the page has been drawn; the two queries below compare the current settings
// with these copies.
void NotePaperViewShown() {
  PageShown = true;
  ShownPaperView = GlobalStyle.Paper.RegionInWorkArea;
  ShownPaper = GlobalStyle.Paper;
  ShownWorkAreaColor = GlobalStyle.Interface.ScrBackgroundColor;
}

Boolean_t PaperChangedSinceShown() {
  // Before the first page both this and PaperViewIsShown give FALSE, so neither is simply the
  // opposite of the other.
  return PageShown && (!(GlobalStyle.Paper == ShownPaper) ||
                       GlobalStyle.Interface.ScrBackgroundColor != ShownWorkAreaColor);
}

Boolean_t PaperViewIsShown() {
  const Rect_s &view = GlobalStyle.Paper.RegionInWorkArea;
  // Exact comparison works because the shown view is a plain copy of the current one, not a
  // recomputed value.
  return PageShown && view.X1 == ShownPaperView.X1 && view.Y1 == ShownPaperView.Y1 &&
         view.X2 == ShownPaperView.X2 && view.Y2 == ShownPaperView.Y2;
}

void InitWorkAreaState() {
  ComputeRulerGeometry();
  WorkAreaSvc().SetMouseMode(0);
  WorkAreaSvc().SetMouseMode(1);
  WorkAreaSvc().SetMouseButtonHandler(2, GlobalStyle.Interface.MouseButton2Mode);
  WorkAreaSvc().SetMouseButtonHandler(3, GlobalStyle.Interface.MouseButton3Mode);
}

// Leaves GlobalStyle.Paper alone, and sets the depth to 0 without toggling the pick handles.
void ResetPaperView() {
  WorkAreaGeometry = WorkAreaGeometry_s{};
  std::fill(std::begin(WorkViewStack), std::end(WorkViewStack), Rect_s{});
  PageShown = false;
  ShownPaperView = Rect_s{};
  ShownPaper = PaperStyle_s{};
  ShownWorkAreaColor = 0;
  DrawingDepth = 0;
  WorkAreaHooks = WorkAreaServices_s{};
}

// Every member of WorkAreaServices_s, for the census of the start.
ZYN_SERVICE_TABLE(
    WorkAreaServices_s, WorkAreaSvc(),
    [] {
      WorkAreaServices_s s;
      FillStandIns(s);
      return s;
    }(),
    PickedFramePositions, DrawAllPickHandles, IsPrinting, MaximizeWorkArea, SelectDrawingTarget,
    DrawToScreen, SetPenMode, ProcessPaintMessages, GraphicsStarted, BufferedDrawingActive,
    ShowBackBuffer, EndBufferedDrawing, SetMouseMode, SetMouseButtonHandler, LimitToUsableArea)
