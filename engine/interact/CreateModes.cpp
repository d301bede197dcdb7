// The creating and probing mouse modes.
#include "engine/interact/CreateModes.h"

#include "engine/action/ContourActions.h"
#include "engine/action/PickActions.h"
#include "engine/action/StreamtraceActions.h"
#include "engine/action/WorkAreaActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/PlotClip.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/framedraw/FrameDrawServices.h"
#include "engine/framedraw/GeomConstruction.h"
#include "engine/framedraw/GeomDrawing.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/StatusLine.h"
#include "engine/gui/Updaters.h"
#include "engine/interact/ModeOperations.h"
#include "engine/interact/MouseState.h"
#include "engine/interact/PickGeometry.h"
#include "engine/interact/PickList.h"
#include "engine/interact/Probe.h"
#include "engine/interact/RubberBand.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/render/ContourLabels.h"
#include "engine/render/Streamtraces.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/SetValue.h"
#include "engine/text/TextDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// EndPolylineSegment tests this when U ends a segment: with 50 segments held, the geometry is
// committed and an empty one takes its place.
constexpr int32_t MaxPolylinesInGeom = 50;

// Returns a reference, so a write through it changes the one state that all the modes here share.
MouseInteractionState_s &State() {
  return MouseInteractionState;
}

// The keys of a mode that drags Outline for one segment: snap toggles keep
// the outline shown while a drag is on; Escape drops the drag and the
// segment in progress.
Boolean_t SegmentOutlineKey(MouseEvent_t *E, XorOutline_pf Outline) {
  if (HandleSnapKey(E, State().DragActive ? Outline : nullptr))
    return true;
  if (E->Code != ModeKey_Escape)
    return false;
  // The outline is taken off while SegmentInProgress is still true. ShapeOutline returns at once
  // when that flag is false, so with the order reversed the XOR drawing that should erase the
  // shape would draw nothing.
  if (State().DragActive)
    UpdateXorOutline(E, Outline, 2);
  State().SegmentInProgress = false;
  ClearDragActive();
  return true;
}

// The X and Y point lists of line input, sized from MAXPTSINALINE when the
// input begins.
std::vector<double> PointsX, PointsY;

// Both lists get n zeros, so nothing of an earlier line remains, and a limit of 0 or less still
// gives one entry. The size then stays fixed for the whole input, which is why the presses that
// store points test the size of PointsX as well as the current limit.
void SizePointLists() {
  const size_t n = size_t(std::max(GlobalStyle.Limits.MaxPtsInALine, 1));
  PointsX.assign(n, 0.0);
  PointsY.assign(n, 0.0);
}

// False when there is no current frame, so code that goes on after a true result may use CurFrame.
Boolean_t InCurrentFrame(const MouseEvent_t *E) {
  return CurFrame && PointInFrame(E->X, E->Y, CurFrame);
}

// The way back from MouseToCoordSys. The rubber bands turn the mouse position into CS and then
// into pixels again through here, so that a line ends where the converted point lies, not where
// the raw cursor is.
void ScreenOf(double GX, double GY, CoordSys_e CS, double *X, double *Y) {
  *X = TransformXCoord(CS, CoordSys_Screen, GX);
  *Y = TransformYCoord(CS, CoordSys_Screen, GY);
}

// ---- Text -----------------------------------------------------------------------------

Boolean_t TextButton(MouseEvent_t *E) {
  // Text acts on the release; presses, drags and double presses are taken as handled and change
  // nothing.
  if (E->Type != Event_ButtonRelease)
    return true;
  const Boolean_t dialogUp = DlgIsUp(MakeControlId(TextDialogNumber, 0, 0));
  if (!InCurrentFrame(E)) {
    ReportError("Cannot place text outside of a frame");
    return true;
  }
  // A reference into the global style: MouseToCoordSys writes the new anchor straight into the
  // default text position. This happens before the dialog test, so a dialog launched now and one
  // already up both work from the clicked point.
  DefaultTextStyle_s &d = GlobalStyle.DefaultText;
  MouseToCoordSys(E->X, E->Y, E->Ctrl, CoordSys_e(d.PositionCoordSys), &d.X, &d.Y);
  if (!dialogUp) {
    LaunchMouseDialog(TextDialogNumber, "Text");
    return true;
  }
  // With the Text dialog up the click moves the text being typed: the frame
  // drawn again shows it at its new anchor, the dialog its new X and Y.
  // Nothing is placed until the dialog closes or the mode is left.
  RedrawCurFrameAndOverlaps(true, true);
  GetUpdaterServices().RefreshTextDialog();
  return true;
}

// Placing text drags no outline, so there is none for a snap key to keep up.
Boolean_t SnapOnlyKey(MouseEvent_t *E) {
  return HandleSnapKey(E, nullptr);
}

// ---- Polyline -------------------------------------------------------------------------

// Feedback of the polyline under construction is clipped as the geometry
// will be: to the grid area for grid coordinates, to the frame otherwise,
// so a line entered where the geometry cannot show does not show either.
void BeginPolylineFeedback(CoordSys_e CoordSys) {
  // The caller must close this with EndXorFeedback once its line is drawn. The clip to the frame
  // is set after the feedback has begun, and is left out when there is no current frame.
  BeginXorFeedback(CoordSys == CoordSys_Grid);
  if (CoordSys != CoordSys_Grid && CurFrame)
    FrameDrawServices().ClipToGridArea(true, CoordSys_Screen, 0.0);
}

// Points of all segments are numbered in one run, so the last point has index total - 1: segments
// of 3 and 2 points give 5 and a last index of 4. Without X data the result is 0, which keeps
// callers from reading a vertex that has no storage.
int32_t PolylineTotalPoints() {
  const GeomData_s &d = GeomUnderConstruction.GeomData;
  int32_t total = 0;
  for (int32_t s = 0; s < d.NumGeoSegments; s++)
    total += d.NumSegPts[s];
  return d.XGeomData ? total : 0;
}

// Point Index of the geometry under construction in pixels.
void PolylineVertexOnScreen(int32_t Index, double *X, double *Y) {
  // Vertices are stored relative to the anchor XYZPos, so the anchor is added before the
  // conversion: an anchor X of 10 and a stored 2.5 give 12.5 in the geometry's own coordinate
  // system.
  const GeomRecord_s &g = GeomUnderConstruction;
  ScreenOf(g.XYZPos.X + GetFieldDataValue(g.GeomData.XGeomData, Index),
           g.XYZPos.Y + GetFieldDataValue(g.GeomData.YGeomData, Index),
           CoordSys_e(g.PositionCoordSys), X, Y);
}

// Draws from the last placed vertex to the cursor. It draws nothing when no drag is on or no point
// has been placed, as there is then no vertex to start from.
void PolylineRubberBand(const MouseEvent_t &Event, int32_t) {
  if (!State().DragActive)
    return;
  const int32_t total = PolylineTotalPoints();
  if (total < 1)
    return;
  // PolylineButton applies the same constraint before it adds a point, so the band ends where a
  // click would put the vertex.
  const MouseEvent_t e = ApplyDragConstraint(Event);
  const CoordSys_e cs = CoordSys_e(GeomUnderConstruction.PositionCoordSys);
  double x0, y0;
  PolylineVertexOnScreen(total - 1, &x0, &y0);
  double cx, cy;
  MouseToCoordSys(e.X, e.Y, e.Ctrl, cs, &cx, &cy);
  double sx, sy;
  ScreenOf(cx, cy, cs, &sx, &sy);
  BeginPolylineFeedback(cs);
  GrMoveTo(x0, y0);
  GrLineTo(sx, sy);
  EndXorFeedback();
}

// The segment that a click has just ended stays on the screen, drawn like
// the rubber band, until the geometry is committed and the work area is
// copied over it.
void DrawPlacedPolylineSegment() {
  // The last segment must hold two points itself, not just the geometry as a whole. With segments
  // of 3 and 1 points the last two vertices, 2 and 3, belong to different segments, and a line
  // between them would join what the user kept apart.
  const GeomData_s &d = GeomUnderConstruction.GeomData;
  const int32_t total = PolylineTotalPoints();
  if (total < 2 || d.NumGeoSegments < 1 || d.NumSegPts[d.NumGeoSegments - 1] < 2)
    return;
  double x0, y0, x1, y1;
  PolylineVertexOnScreen(total - 2, &x0, &y0);
  PolylineVertexOnScreen(total - 1, &x1, &y1);
  BeginPolylineFeedback(CoordSys_e(GeomUnderConstruction.PositionCoordSys));
  GrMoveTo(x0, y0);
  GrLineTo(x1, y1);
  EndXorFeedback();
}

// Moves the band to the cursor, for drags and for motion with the button up. Ctrl goes into
// MouseToCoordSys and can change where the band ends, so when it changes the band is taken down
// and begun again from the start point. DragActive is set again before the new drawing because
// PolylineRubberBand draws nothing without it.
void TrackRubberBand(MouseEvent_t *E, XorOutline_pf Outline) {
  MouseInteractionState_s &s = State();
  if (E->Ctrl != s.LastCtrl) {
    UpdateXorOutline(E, Outline, 2);
    s.LastCtrl = E->Ctrl;
    E->PrevX = E->StartX;
    E->PrevY = E->StartY;
    SetDragActive();
  }
  UpdateXorOutline(E, Outline, 1);
}

// Returns 0 when there is no segment yet, which also avoids an index of -1.
int32_t CurrentSegmentPoints() {
  const GeomData_s &d = GeomUnderConstruction.GeomData;
  return d.NumGeoSegments > 0 ? d.NumSegPts[d.NumGeoSegments - 1] : 0;
}

// Each press places a vertex, drags move the band, and a double press commits the geometry through
// FinishMultiClickInput. The result is true for each event type, so this mode passes no button
// event on.
Boolean_t PolylineButton(MouseEvent_t *E) {
  MouseInteractionState_s &s = State();
  switch (E->Type) {
  case Event_ButtonPress: {
    const GeomData_s &d = GeomUnderConstruction.GeomData;
    // Only the first point has to lie inside the frame; later ones may fall outside it. One
    // segment with no points also counts as empty, since EndPolylineSegment leaves that behind
    // when it drops the sole point of the sole segment.
    const Boolean_t empty = d.NumGeoSegments < 1 || (d.NumGeoSegments == 1 && d.NumSegPts[0] == 0);
    if (!InCurrentFrame(E) && empty) {
      ReportError("Cannot start polyline geometry outside of a frame");
      return true;
    }
    UpdateXorOutline(E, PolylineRubberBand, 2);
    // The constraint is worked out while E still holds the previous start point, and only
    // afterwards is the start moved to the new vertex.
    const MouseEvent_t c = ApplyDragConstraint(*E);
    // The count is compared because the add may leave it unchanged; drawing then would put the
    // previous XOR segment on the screen a second time and so wipe it out.
    const int32_t before = PolylineTotalPoints();
    AddPolylinePointAtMouse({double(c.X), double(c.Y), c.Ctrl});
    if (PolylineTotalPoints() > before)
      DrawPlacedPolylineSegment();
    // The start becomes the constrained position, not the raw cursor, so the next constraint is
    // measured from the vertex as it was placed.
    E->StartX = E->PrevX = c.X;
    E->StartY = E->PrevY = c.Y;
    if (CurrentSegmentPoints() > 0)
      SetDragActive();
    // A horizontal or vertical constraint holds for one segment; after the click the next one is
    // free again.
    s.DragConstraint = DragConstraint_None;
    s.LastCtrl = E->Ctrl;
    break;
  }
  case Event_Drag:
    TrackRubberBand(E, PolylineRubberBand);
    ShowPolylinePosition(E);
    break;
  case Event_ButtonDoublePress:
    FinishMultiClickInput(E);
    ShowMouseModeHint();
    s.DragConstraint = DragConstraint_None;
    break;
  default:
    break;
  }
  return true;
}

// Between clicks the button is up, so the band has to follow plain motion too, not just drag
// events.
void PolylineMotion(MouseEvent_t *E) {
  if (State().DragActive)
    TrackRubberBand(E, PolylineRubberBand);
  ShowPolylinePosition(E);
}

// U: the segment ends; a segment of one point is dropped.
void EndPolylineSegment(MouseEvent_t *E) {
  // When the segment has a single point, segments of {3, 1} points become {3}, while a sole
  // segment {1} becomes {0}: the segment itself stays, and PolylineButton treats that state as
  // empty.
  UpdateXorOutline(E, PolylineRubberBand, 2);
  GeomData_s &d = GeomUnderConstruction.GeomData;
  if (d.NumGeoSegments > 0 && d.NumSegPts[d.NumGeoSegments - 1] == 1) {
    if (d.NumGeoSegments > 1)
      d.NumGeoSegments--;
    else
      d.NumSegPts[0] = 0;
  }
  ClearDragActive();
  ShowMouseModeHint();
  // Tested after a one-point segment has been dropped. If the 50th segment holds one point the
  // count falls back to 49 and input goes on; if it holds two or more, the geometry is committed
  // and a new one begins.
  if (d.NumGeoSegments >= MaxPolylinesInGeom) {
    FinishMultiClickInput(E);
    ReportWarning(
        "Maximum number of geometry segments exceeded.  The current geometry has been saved");
  }
}

// Snap keys come first, then Escape, which commits what has been entered instead of discarding it.
// Other keys are compared in upper case, so 'h' and 'H' do the same.
Boolean_t PolylineKey(MouseEvent_t *E) {
  if (HandleSnapKey(E, State().DragActive ? PolylineRubberBand : nullptr))
    return true;
  const int32_t key = KeyUpper(E->Code);
  if (key == ModeKey_Escape) {
    FinishMultiClickInput(E);
    return true;
  }
  // The value -1 means that the key names no constraint.
  int32_t constraint = -1;
  if (key == 'A')
    constraint = DragConstraint_None;
  else if (key == 'H' || key == 'X')
    constraint = DragConstraint_Horizontal;
  else if (key == 'V' || key == 'Y')
    constraint = DragConstraint_Vertical;
  // The band is taken down under the old constraint and drawn again under the new one.
  // PolylineRubberBand reads the constraint each time it draws, so changing it first would make
  // the erasing stroke miss the line on the screen.
  if (constraint >= 0) {
    UpdateXorOutline(E, PolylineRubberBand, 2);
    State().DragConstraint = constraint;
    SetDragActive();
    UpdateXorOutline(E, PolylineRubberBand, 1);
    return true;
  }
  // Without a drag there is no segment to end, and U is reported as not handled.
  if (key == 'U' && State().DragActive) {
    EndPolylineSegment(E);
    return true;
  }
  return false;
}

// ---- Shapes ---------------------------------------------------------------------------

// The size of the shape under construction for the cursor.
void SizeShapeForCursor(const MouseEvent_t &E) {
  // Works out width and height from the anchor to the cursor and stores them as the first X and Y
  // values of the geometry. A square keeps its width alone, a rectangle keeps signed sizes, an
  // ellipse drops the signs, and a circle is given a radius scaled by the aspect of its coordinate
  // system.
  GeomRecord_s &g = GeomUnderConstruction;
  const CoordSys_e cs = CoordSys_e(g.PositionCoordSys);
  double x, y;
  MouseToCoordSys(E.X, E.Y, E.Ctrl && SnappingOn(), cs, &x, &y);
  double w = x - g.XYZPos.X, h = y - g.XYZPos.Y;
  switch (CurrentMouseMode) {
  case Mouse_Square:
    h = 0.0;
    break;
  case Mouse_Ellipse:
    w = std::fabs(w), h = std::fabs(h);
    break;
  case Mouse_Circle: {
    // The ratio between the Y and X units falls back to 1 when it is not positive, since the
    // distance below divides by it.
    const double a = GetCoordSysAspect(cs) > 0 ? GetCoordSysAspect(cs) : 1.0;
    double ax, ay;
    ScreenOf(g.XYZPos.X, g.XYZPos.Y, cs, &ax, &ay);
    double r;
    // With snapping on, the radius is measured in pixels and then laid off horizontally from the
    // centre, and that point is converted. For a centre at (100, 100), a cursor at (130, 140) and
    // a work area aspect of 1, the distance is 50, so the point (150, 100) is converted and its X
    // distance from the centre is the radius.
    if (SnappingOn()) {
      const double aspect = WorkAreaMetrics.Aspect > 0 ? WorkAreaMetrics.Aspect : 1.0;
      const double pr = std::hypot(E.X - ax, (E.Y - ay) / aspect);
      double sx, sy;
      MouseToCoordSys(ax + pr, ay, false, cs, &sx, &sy);
      r = std::fabs(sx - g.XYZPos.X);
    } else {
      // Without snapping the distance is taken in X units. With dx = 3, a Y difference of 8 and a
      // = 2, dy is 4 and r is 5; the stored sizes are then w = 5 and h = 10, which looks round on
      // the screen.
      const double dx = TransformXCoord(CoordSys_Screen, cs, E.X) - g.XYZPos.X;
      const double dy = (TransformYCoord(CoordSys_Screen, cs, E.Y) - g.XYZPos.Y) / a;
      r = std::sqrt(dx * dx + dy * dy);
    }
    w = r, h = a * r;
    break;
  }
  default:
    break;
  }
  SetFieldDataValue(g.GeomData.XGeomData, 0, w);
  SetFieldDataValue(g.GeomData.YGeomData, 0, h);
  g.GeomData.NumSegPts[0] = 1;
  PickEditHooks().ShowMovedInDialogs(); // the size fields follow the mouse
}

// Drawing also sets the size: the geometry is sized for whatever event is handed in, then drawn,
// so the outline and the stored sizes agree.
void ShapeOutline(const MouseEvent_t &Event, int32_t) {
  if (!State().SegmentInProgress)
    return;
  SizeShapeForCursor(Event);
  BeginXorFeedback(false);
  DrawGeomExt(&GeomUnderConstruction, 1.0, 0.0, 0.0, true, true, nullptr);
  EndXorFeedback();
}

// SegmentInProgress marks a shape that was begun by a press inside the frame. After a press
// outside it, or after Escape, the drag and release that follow find the flag false and create
// nothing.
Boolean_t ShapeButton(MouseEvent_t *E) {
  MouseInteractionState_s &s = State();
  switch (E->Type) {
  case Event_ButtonPress: {
    if (!InCurrentFrame(E)) {
      ReportError("Cannot place geometry outside of a frame");
      break;
    }
    s.SegmentInProgress = true;
    GeomRecord_s &g = GeomUnderConstruction;
    MouseToCoordSys(E->X, E->Y, E->Ctrl, CoordSys_e(g.PositionCoordSys), &g.XYZPos.X, &g.XYZPos.Y);
    // Both sizes start at zero, so nothing of an earlier shape shows before the mouse moves.
    SetFieldDataValue(g.GeomData.XGeomData, 0, 0.0);
    SetFieldDataValue(g.GeomData.YGeomData, 0, 0.0);
    BeginOutlineDrag(E);
    break;
  }
  case Event_Drag:
    if (!s.SegmentInProgress)
      break;
    FollowOutlineDrag(E, ShapeOutline, CoordSys_e(GeomUnderConstruction.PositionCoordSys), true);
    break;
  case Event_ButtonRelease:
    if (!s.SegmentInProgress)
      break;
    // ShapeOutline overwrites the stored size for the event it is given, so the outline has to go
    // before the final size is set from the release position; otherwise the commit could use an
    // older size.
    UpdateXorOutline(E, ShapeOutline, 2);
    SizeShapeForCursor(*E);
    ClearDragActive();
    CommitGeomUnderConstruction(true, nullptr);
    // A fresh geometry of the same type is prepared after the commit, so another shape can be
    // dragged without leaving the mode.
    ResetGeomUnderConstruction(GeomUnderConstruction.GeomType, false);
    FlushRegionToScreen(true, false);
    s.SegmentInProgress = false;
    break;
  default:
    break;
  }
  return true;
}

Boolean_t ShapeKey(MouseEvent_t *E) {
  return SegmentOutlineKey(E, ShapeOutline);
}

// ---- Create frame -----------------------------------------------------------------------

Boolean_t FrameButton(MouseEvent_t *E) {
  switch (E->Type) {
  case Event_ButtonPress:
    BeginOutlineDrag(E);
    break;
  case Event_Drag:
    if (!State().DragActive)
      break;
    FollowOutlineDrag(E, FrameOutline, CoordSys_Paper, false);
    break;
  case Event_ButtonRelease: {
    if (!State().DragActive)
      break;
    // The rectangle is taken from the event while the drag is still on; it is needed after the
    // outline and the drag state are gone.
    const Rect_s r = FrameDragRect(*E);
    UpdateXorOutline(E, FrameOutline, 2);
    ClearDragActive();
    // Both sides must reach 0.25 in paper units. A plain click, or a drag of 2.0 by 0.2, creates
    // no frame.
    if (r.X2 - r.X1 >= 0.25 && r.Y2 - r.Y1 >= 0.25) {
      const double pos[2] = {r.X1, r.Y1};
      Action_CreateFrame(true, pos, r.X2 - r.X1, r.Y2 - r.Y1);
    }
    break;
  }
  default:
    break;
  }
  return true;
}

Boolean_t FrameKey(MouseEvent_t *E) {
  if (HandleRedrawKey(E))
    return true;
  if (HandleSnapKey(E, State().DragActive ? FrameOutline : nullptr))
    return true;
  return CancelDragOnEscape(E, FrameOutline);
}

// ---- Contour labels and levels ----------------------------------------------------------

Boolean_t ContourAvailable() {
  // The order matters: CurFrame is tested before its data set is read.
  return CurFrame && CurFrame->DataSet && VerifyContourVariable(false);
}

// The press only starts the probe. What then happens to the found value depends on the callback
// that PrepareCreateMode installed for the mode: a label is placed, or a level is added or
// deleted.
Boolean_t ContourButton(MouseEvent_t *E) {
  if (E->Type == Event_ButtonPress && ContourAvailable()) {
    ProbeRequest_s r;
    r.X1 = r.X2 = TransformXCoord(CoordSys_Screen, CoordSys_Grid, E->X);
    r.Y1 = r.Y2 = TransformYCoord(CoordSys_Screen, CoordSys_Grid, E->Y);
    r.Mark = CurrentMouseMode != Mouse_ContourLabel;
    ProbeAtPoint(r);
  }
  if (E->Type == Event_ButtonRelease && CurFrame) {
    // The tools on offer can change when the first level appears or the last one goes. So the
    // update is asked for when an add leaves 1 level or a delete leaves 0; going from 4 levels to
    // 5 needs none.
    const int16_t levels = CurFrame->GlobalContour.NumLevels;
    if ((CurrentMouseMode == Mouse_ContourAdd && levels == 1) ||
        (CurrentMouseMode == Mouse_ContourDelete && levels == 0))
      UpdateMouseModeAvailability(true);
  }
  return true;
}

Boolean_t ContourLabelKey(MouseEvent_t *E) {
  if (HandleRedrawKey(E))
    return true;
  if (KeyUpper(E->Code) != 'A')
    return false;
  // Flips the alignment setting, which AddLabelAtProbe reads for the next label it places.
  SetValue(0, 0.0, !GlobalStyle.FrameSetup.AligningContourLabels, AssignOp_Equals,
           MacroOption_FRAMESETUP, MacroOption_ALIGNINGCONTOURLABELS, -1, -1, -1, -1, true);
  return true;
}

// The probed value of the contour variable at the first point.
Boolean_t ProbedContourValue(double *Value) {
  // Variable numbers index the probed values directly, so the number is checked against both ends
  // of the list. On a false result Value is left as it was.
  const auto &f = CurrentProbeInfo.Field;
  const int16_t var = CurFrame ? CurFrame->GlobalContour.Var : -1;
  if (f.ProbeValues.empty() || var < 0 || size_t(var) >= f.ProbeValues[0].size())
    return false;
  *Value = f.ProbeValues[0][size_t(var)];
  return true;
}

// The point the click probed, from the probed values of the axis
// variables: in 3D the point of the surface seen there (the three 3D axis
// variables), in 2D the X and Y variables with Z 0. FALSE when a variable
// has no probed value.
Boolean_t ProbedAxisPoint(double Point[3]) {
  // CurFrame must not be null here; the caller tests it first. On a false result Point may be
  // partly filled and must not be used.
  const auto &f = CurrentProbeInfo.Field;
  const Boolean_t threeD = CurFrame->FrameMode == Frame_ThreeD;
  // The -1 for Z in 2D is never looked up, since the loop then stops after two coordinates.
  const int16_t vars[3] = {threeD ? CurFrame->ThreeDAxis.XVar : CurFrame->TwoDAxis.XVar,
                           threeD ? CurFrame->ThreeDAxis.YVar : CurFrame->TwoDAxis.YVar,
                           threeD ? CurFrame->ThreeDAxis.ZVar : int16_t(-1)};
  Point[2] = 0.0;
  for (int c = 0; c < (threeD ? 3 : 2); ++c) {
    if (f.ProbeValues.empty() || vars[c] < 0 || size_t(vars[c]) >= f.ProbeValues[0].size())
      return false;
    Point[c] = f.ProbeValues[0][size_t(vars[c])];
  }
  return true;
}

// The contour-label tool's click: the label goes in through the action
// (recorded), the labels are then shown and no longer made anew at each
// full redraw, through recorded settings, so that the label stays and a
// replay of the recording shows it as well. The frame is then drawn again
// at once as Redraw draws it: the label drawn alone would lie over what the
// frame draws after the labels (the axes and their ticks).
void AddLabelAtProbe(ArbParam_t) {
  double p[3];
  if (!CurFrame || !ProbedAxisPoint(p))
    return;
  const Boolean_t aligned = GlobalStyle.FrameSetup.AligningContourLabels;
  // If the action fails, the label settings stay as they are and nothing is redrawn.
  if (!Action_ContourLabel(ContourLabel_Add, p[0], p[1], p[2], aligned))
    return;
  SetValue(0, 0.0, true, AssignOp_Equals, MacroOption_GLOBALCONTOUR, MacroOption_LABELS,
           MacroOption_SHOW, -1, -1, -1, true);
  SetValue(0, 0.0, false, AssignOp_Equals, MacroOption_GLOBALCONTOUR, MacroOption_LABELS,
           MacroOption_GENERATEAUTOLABELS, -1, -1, -1, true);
  RedrawCurFrameAndOverlaps(true, true);
}

// Without a probed value no level is added. Otherwise the value goes in as a list of one.
void AddLevelAtProbe(ArbParam_t) {
  double v = 0.0;
  if (ProbedContourValue(&v))
    Action_ContourLevel(0, 0.0, 0.0, 1, &v, true);
}

// The probed value is handed over twice, with a count of 0 and no list, where AddLevelAtProbe
// hands over a list of one.
void DeleteLevelAtProbe(ArbParam_t) {
  double v = 0.0;
  if (ProbedContourValue(&v))
    Action_ContourLevel(4, v, v, 0, nullptr, true);
}

// ---- Streamtraces ---------------------------------------------------------------------

// A stream starts where the probe found the data under each point of the
// click or the rake: at the probed values of the axis variables (in 3D the
// point of the surface seen there, not the plot position). Each goes
// through the streamtrace action, so it is recorded like a typed one.
void PlaceStreamsAtProbe(ArbParam_t) {
  const auto &f = CurrentProbeInfo.Field;
  const Boolean_t threeD = CurFrame->FrameMode == Frame_ThreeD;
  const int16_t vars[3] = {threeD ? CurFrame->ThreeDAxis.XVar : CurFrame->TwoDAxis.XVar,
                           threeD ? CurFrame->ThreeDAxis.YVar : CurFrame->TwoDAxis.YVar,
                           threeD ? CurFrame->ThreeDAxis.ZVar : int16_t(-1)};
  std::vector<double> at[3];
  // There is one set of values for each probed point. A point that lacks an axis variable is
  // skipped whole, before anything is stored, so the three lists stay the same length: a rake of
  // 10 points with 2 lacking values starts 8 streams.
  for (const std::vector<double> &values : f.ProbeValues) {
    auto value = [&](int16_t Var, double *V) {
      if (Var < 0 || size_t(Var) >= values.size())
        return false;
      *V = values[size_t(Var)];
      return true;
    };
    double p[3] = {0.0, 0.0, 0.0};
    if (!value(vars[0], &p[0]) || !value(vars[1], &p[1]) || (threeD && !value(vars[2], &p[2])))
      continue;
    for (int c = 0; c < 3; ++c)
      at[c].push_back(p[c]);
  }
  if (at[0].empty())
    return;
  // In 2D the Z list holds zeros and is not passed on; a null pointer takes its place.
  PlaceStreamtracesCallback(int32_t(at[0].size()), at[0].data(), at[1].data(),
                            threeD ? at[2].data() : nullptr, [](const StreamtracePosition &P) {
                              return Action_Streamtrace(StreamOp_Add, 1, &P, 0, 0, 1, nullptr);
                            });
}

Boolean_t StreamsAvailable() {
  return CurFrame && CurFrame->DataSet && VerifyVectorVariables();
}

// A press starts a rake, a drag stretches it, and the release probes along it. The probed points
// reach PlaceStreamsAtProbe, the callback installed for this mode. Without usable vector variables
// each event is taken and nothing happens.
Boolean_t StreamtraceButton(MouseEvent_t *E) {
  if (!StreamsAvailable())
    return true;
  MouseInteractionState_s &s = State();
  switch (E->Type) {
  case Event_ButtonPress:
    BeginOutlineDrag(E);
    s.SegmentInProgress = true;
    break;
  case Event_Drag:
    if (!s.SegmentInProgress)
      break;
    FollowOutlineDrag(E, RakeOutline, CoordSys_Grid, true);
    break;
  case Event_ButtonRelease: {
    if (!s.SegmentInProgress)
      break;
    UpdateXorOutline(E, RakeOutline, 2);
    ClearDragActive();
    ProbeRequest_s q;
    // Each end is converted with the Ctrl state of its own moment: StartCtrl from the press, Ctrl
    // from the release.
    MouseToCoordSys(E->StartX, E->StartY, E->StartCtrl, CoordSys_Grid, &q.X1, &q.Y1);
    MouseToCoordSys(E->X, E->Y, E->Ctrl, CoordSys_Grid, &q.X2, &q.Y2);
    // A quarter of a centimetre in pixels. At 96 pixels per inch this is 96 / 2.54 / 4, about 9.4,
    // so a move of 9 pixels along either axis is still a click, and one of 10 makes a rake. Two
    // ends that convert to the same grid point also count as a click.
    const double quarterCm = WorkAreaMetrics.PixelsPerInchX / 2.54 / 4.0;
    const Boolean_t click =
        (std::abs(E->X - E->StartX) <= quarterCm && std::abs(E->Y - E->StartY) <= quarterCm) ||
        (q.X1 == q.X2 && q.Y1 == q.Y2);
    // A click is reduced to its start point, so a small slip of the mouse before the release does
    // not move the stream.
    if (click)
      q.X2 = q.X1, q.Y2 = q.Y1;
    q.NumPoints = click ? 1 : GlobalStyle.FrameSetup.NumStreamRakePoints;
    q.Mark = true;
    q.FEAdvice = true;
    ProbeAtPoint(q);
    UpdateMouseModeAvailability(true);
    s.SegmentInProgress = false;
    break;
  }
  default:
    break;
  }
  return true;
}

Boolean_t RakeKey(MouseEvent_t *E) {
  return SegmentOutlineKey(E, RakeOutline);
}

// ---- Line input and extract points ----------------------------------------------------

void LineRubberBand(const MouseEvent_t &Event, int32_t) {
  // Draws from the last entered point to the cursor. The count is tested first because the last
  // point is found at PointCount - 1.
  const MouseInteractionState_s &s = State();
  if (!s.SegmentInProgress || s.PointCount < 1)
    return;
  double x0, y0, cx, cy, sx, sy;
  ScreenOf(PointsX[size_t(s.PointCount - 1)], PointsY[size_t(s.PointCount - 1)], CoordSys_Grid, &x0,
           &y0);
  MouseToCoordSys(Event.X, Event.Y, Event.Ctrl, CoordSys_Grid, &cx, &cy);
  ScreenOf(cx, cy, CoordSys_Grid, &sx, &sy);
  BeginXorFeedback(true);
  GrMoveTo(x0, y0);
  GrLineTo(sx, sy);
  EndXorFeedback();
}

// The segment from point First to the next stays on the screen while the
// line is entered, drawn like the rubber band.
void DrawLineSegment(int32_t First) {
  // Both First and First + 1 must already be entered. AddLinePoint calls this after raising the
  // count: with 3 points it passes 1, which joins points 1 and 2.
  double x0, y0, x1, y1;
  ScreenOf(PointsX[size_t(First)], PointsY[size_t(First)], CoordSys_Grid, &x0, &y0);
  ScreenOf(PointsX[size_t(First + 1)], PointsY[size_t(First + 1)], CoordSys_Grid, &x1, &y1);
  BeginXorFeedback(true);
  GrMoveTo(x0, y0);
  GrLineTo(x1, y1);
  EndXorFeedback();
}

void AddLinePoint(MouseEvent_t *E) {
  MouseInteractionState_s &s = State();
  if (!InCurrentFrame(E))
    return;
  // A press less than 3 pixels from the start point on both axes adds nothing, so the quick
  // presses of a double click leave no near-duplicate. An offset of (2, 1) is ignored, one of (3,
  // 0) is accepted.
  if (s.PointCount > 0 && std::abs(E->X - E->StartX) < 3 && std::abs(E->Y - E->StartY) < 3)
    return;
  // With a limit of 100 a line takes 99 points. The next press adds nothing but ends the input,
  // and the points entered so far are used.
  if (s.PointCount >= GlobalStyle.Limits.MaxPtsInALine - 1 ||
      size_t(s.PointCount) >= PointsX.size()) {
    ReportError("Too many points in polyline");
    FinishMultiClickInput(E);
    return;
  }
  // The band must go before the point is stored and counted. LineRubberBand starts at the last
  // counted point, so after the count has risen it would draw a different line and leave the old
  // one standing.
  UpdateXorOutline(E, LineRubberBand, 2);
  MouseToCoordSys(E->X, E->Y, E->Ctrl, CoordSys_Grid, &PointsX[size_t(s.PointCount)],
                  &PointsY[size_t(s.PointCount)]);
  s.PointCount++;
  s.SegmentInProgress = true;
  if (s.PointCount > 1)
    DrawLineSegment(s.PointCount - 2);
  StartMouseDrag(E);
  FlushGraphics();
}

Boolean_t LineButton(MouseEvent_t *E) {
  switch (E->Type) {
  case Event_ButtonPress: {
    // Taken before the point is added, so that only the press that starts a line changes the hint,
    // not each later one.
    const Boolean_t underWay = State().DragActive;
    AddLinePoint(E);
    // SegmentInProgress is still false after a first press outside the frame, and false again when
    // the point limit has just ended the input. In both cases no drag may begin.
    if (State().SegmentInProgress)
      SetDragActive();
    State().LastCtrl = E->Ctrl;
    // The first point starts the line: the hint says what comes next.
    if (!underWay && State().DragActive)
      ShowMouseModeHint();
    break;
  }
  case Event_Drag:
    TrackRubberBand(E, LineRubberBand);
    ShowPolylinePosition(E);
    break;
  case Event_ButtonDoublePress:
    FinishMultiClickInput(E);
    ShowMouseModeHint();
    break;
  default:
    break;
  }
  return true;
}

void LineMotion(MouseEvent_t *E) {
  if (State().SegmentInProgress)
    TrackRubberBand(E, LineRubberBand);
  ShowPolylinePosition(E);
}

// Escape finishes the line instead of dropping it: with two or more points the input is used as it
// stands.
Boolean_t LineKey(MouseEvent_t *E) {
  if (HandleSnapKey(E, State().DragActive ? LineRubberBand : nullptr))
    return true;
  if (E->Code != ModeKey_Escape)
    return false;
  FinishMultiClickInput(E);
  ShowMouseModeHint();
  return true;
}

// The mark of a clicked point: black on a white plot, white on any other,
// drawn over what lies under it (the pen mode an outline before left is
// put back after).
void DrawPlusMarker(double X, double Y) {
  // Half the width of a mark a quarter of a centimetre wide: at 96 pixels per inch, about 4.7
  // pixels to each side of the point.
  const double h = 0.25 * WorkAreaMetrics.PixelsPerInchX / 2.54 / 2.0;
  const int32_t penMode = GrAttributes.PenMode;
  GrSetPenMode(0);
  GrSetColor(BasicColorIndex(ProbeMarkerColor()), 16, false);
  GrMoveTo(X - h, Y);
  GrLineTo(X + h + 1, Y);
  GrMoveTo(X, Y - h);
  GrLineTo(X, Y + h + 1);
  GrSetPenMode(penMode);
}

Boolean_t PointsButton(MouseEvent_t *E) {
  MouseInteractionState_s &s = State();
  if (E->Type == Event_ButtonDoublePress) {
    FinishMultiClickInput(E);
    ShowMouseModeHint();
    return true;
  }
  if (E->Type != Event_ButtonPress)
    return true;
  // With a limit of 100, up to 100 points are accepted here. A further press ends the input, and
  // the points gathered so far are used.
  if (s.PointCount >= GlobalStyle.Limits.MaxPtsInALine || size_t(s.PointCount) >= PointsX.size()) {
    ReportError("Too many points in polyline");
    FinishMultiClickInput(E);
    return true;
  }
  if (!InCurrentFrame(E))
    return true;
  MouseToCoordSys(E->X, E->Y, E->Ctrl, CoordSys_Grid, &PointsX[size_t(s.PointCount)],
                  &PointsY[size_t(s.PointCount)]);
  BeginOverlayDrawing(false);
  double x, y;
  // The mark is placed from the stored point, not from the mouse, so it shows the position that
  // will be used, snapping included.
  ScreenOf(PointsX[size_t(s.PointCount)], PointsY[size_t(s.PointCount)], CoordSys_Grid, &x, &y);
  DrawPlusMarker(x, y);
  EndOverlayDrawing(false);
  s.PointCount++;
  return true;
}

void PointsMotion(MouseEvent_t *E) {
  if (CurFrame && CurFrame->FrameMode == Frame_TwoD)
    ShowCursorCoordinates(E, CoordSys_Grid, true, true, true);
}

// Escape hands on the points entered so far, as a double press does.
Boolean_t PointsKey(MouseEvent_t *E) {
  if (HandleSnapKey(E, nullptr))
    return true;
  if (E->Code != ModeKey_Escape)
    return false;
  FinishMultiClickInput(E);
  return true;
}

void FinishTermLineInput() {
  const int32_t n = State().PointCount;
  if (n < 2)
    return;
  // The action takes the line as alternating X and Y values: 3 points become x0, y0, x1, y1, x2,
  // y2.
  std::vector<double> pairs;
  pairs.reserve(size_t(2 * n));
  for (int32_t i = 0; i < n; i++) {
    pairs.push_back(PointsX[size_t(i)]);
    pairs.push_back(PointsY[size_t(i)]);
  }
  if (Action_Streamtrace(StreamOp_SetTerminationLine, n, nullptr, 0, 0, 0, pairs.data())) {
    SetValue(0, 0.0, 1, AssignOp_Equals, MacroOption_GLOBALSTREAM, MacroOption_TERMLINE,
             MacroOption_ISACTIVE, -1, -1, -1, true);
    // The streamtraces the line crosses now stop at it: the frame is drawn
    // again with the line, not the line alone over the whole streams. The
    // setting asked for a repaint of the work area, which comes first: the
    // streamtraces let paint messages through while they are drawn.
    GetWorkAreaServices().ProcessPaintMessages();
    RedrawCurFrameAndOverlaps(true, true);
  }
  // Runs whether or not the action succeeded, so the segments drawn during the input leave the
  // screen in either case.
  FlushRegionToScreen(true, false);
}

void FinishPointListInput() {
  const int32_t n = State().PointCount;
  // Fewer than two points, or no callback to receive them, means that the input is dropped without
  // a message.
  ExtractCallback_pf callback = CurrentExtractCallback();
  if (n < 2 || !callback)
    return;
  // The callback works on copies of exactly n points, so a change to the shared lists while it
  // runs does not reach its data.
  std::vector<double> x(PointsX.begin(), PointsX.begin() + n);
  std::vector<double> y(PointsY.begin(), PointsY.begin() + n);
  callback(n, x.data(), y.data());
}

// ---- Zones ------------------------------------------------------------------------------

XorOutline_pf ZoneOutline() {
  // Chosen from the current mode at each call, so drawing and erasing use the same outline as long
  // as the mode does not change between them.
  return CurrentMouseMode == Mouse_CircularZone ? CircleZoneOutline : ZoomBoxOutline;
}

// Creates no zone itself. It leaves the region, or the centre and radius, in MouseDialogRequest
// and opens the matching dialog, so those values must be stored before the launch.
void ReleaseZoneDrag(MouseEvent_t *E) {
  UpdateXorOutline(E, ZoneOutline(), 2);
  GetWorkAreaServices().ProcessPaintMessages();
  double x1, y1;
  MouseToCoordSys(E->StartX, E->StartY, E->StartCtrl, CoordSys_Grid, &x1, &y1);
  if (CurrentMouseMode == Mouse_RectangularZone) {
    double x2, y2;
    MouseToCoordSys(E->X, E->Y, E->Ctrl, CoordSys_Grid, &x2, &y2);
    // Sorting the corners makes the direction of the drag irrelevant: from (5, 1) to (2, 4) the
    // region is {2, 1, 5, 4}.
    MouseDialogRequest.Region = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                                 std::max(y1, y2)};
    // The drag ends before the dialog is launched, so mouse events that arrive meanwhile find no
    // drag to continue.
    ClearDragActive();
    LaunchMouseDialog(CreateRectZoneDialogNumber, "Create Rectangular Zone");
  } else {
    x1 = TransformXCoord(CoordSys_Screen, CoordSys_Grid, E->StartX);
    y1 = TransformYCoord(CoordSys_Screen, CoordSys_Grid, E->StartY);
    MouseDialogRequest.CentreX = x1;
    MouseDialogRequest.CentreY = y1;
    CircleRadiusFromPoint(x1, y1, E->X, E->Y, &MouseDialogRequest.Radius);
    ClearDragActive();
    LaunchMouseDialog(CreateCircularZoneDialogNumber, "Create Circular Zone");
  }
  State().SegmentInProgress = false;
}

// A press outside the frame starts no drag, and the later events test DragActive, so such a press
// opens no dialog.
Boolean_t ZoneButton(MouseEvent_t *E) {
  switch (E->Type) {
  case Event_ButtonPress:
    if (!InCurrentFrame(E))
      break;
    BeginOutlineDrag(E);
    State().SegmentInProgress = true;
    break;
  case Event_Drag:
    if (!State().DragActive)
      break;
    FollowOutlineDrag(E, ZoneOutline(), CoordSys_Grid, true);
    break;
  case Event_ButtonRelease:
    if (State().DragActive)
      ReleaseZoneDrag(E);
    break;
  default:
    break;
  }
  return true;
}

Boolean_t ZoneKey(MouseEvent_t *E) {
  return SegmentOutlineKey(E, ZoneOutline());
}

// ---- Probe --------------------------------------------------------------------------------

struct ProbeLine_s {
  // True while the line is on the screen. XOR drawing toggles, so erasing a line that is not there
  // would put one up.
  Boolean_t Shown = false;
  // The pixel position the line was drawn for; erasing has to repeat exactly that position.
  int32_t X = 0, Y = 0;
  // True for a vertical line at X, false for a horizontal one at Y.
  Boolean_t AlongX = true;
};
ProbeLine_s ProbeLine;

// The first call draws the line and a second one with the same arguments removes it. The result
// tells whether anything was drawn, so that a line that never appeared is not recorded as shown.
Boolean_t DrawXYProbeLine(int32_t X, int32_t Y, Boolean_t AlongX) {
  ScreenBox_s b;
  if (!CurFrame || CurFrame->FrameMode != Frame_XY)
    return false;
  const GridArea_s *g = &CurFrame->XYAxes.GridArea;
  b = {TransformXCoord(CoordSys_Frame, CoordSys_Screen, g->X1),
       TransformYCoord(CoordSys_Frame, CoordSys_Screen, g->Y2),
       TransformXCoord(CoordSys_Frame, CoordSys_Screen, g->X2),
       TransformYCoord(CoordSys_Frame, CoordSys_Screen, g->Y1)};
  // After the swaps Left is at most Right and Top at most Bottom whichever way the axes run on the
  // screen, as the test below requires.
  if (b.Left > b.Right)
    std::swap(b.Left, b.Right);
  if (b.Top > b.Bottom)
    std::swap(b.Top, b.Bottom);
  // The edges are excluded: with Left at 100 and Right at 500, a cursor at 100 gives no line and
  // one at 101 does.
  const Boolean_t inside = AlongX ? (b.Left < X && X < b.Right) : (b.Top < Y && Y < b.Bottom);
  if (!inside)
    return false;
  BeginXorFeedback(true);
  if (AlongX) {
    GrMoveTo(X, b.Top);
    GrLineTo(X, b.Bottom);
  } else {
    GrMoveTo(b.Left, Y);
    GrLineTo(b.Right, Y);
  }
  EndXorFeedback();
  return true;
}

// Without a hook the probe goes along X.
Boolean_t ProbeAlongX() {
  return ProbeModeHooks().AlongX ? ProbeModeHooks().AlongX() : Boolean_t(true);
}

Boolean_t ProbeButton(MouseEvent_t *E) {
  if (E->Type != Event_ButtonRelease || !CurFrame || !CurFrame->DataSet)
    return true;
  const Boolean_t xy = CurFrame->FrameMode == Frame_XY;
  // The line is removed before probing, as the probe may draw on the frame, and an XOR erase over
  // changed pixels would leave traces. It is put back at the end for the current cursor.
  if (xy)
    EraseProbeLine();
  ProbeRequest_s r;
  // Ctrl here asks for the nearest data point, so it turns snapping to the grid off.
  const Boolean_t snap = FrameSnapAllowed() && !E->Ctrl;
  double x, y;
  if (snap) {
    MouseToCoordSys(E->X, E->Y, false, CoordSys_Grid, &x, &y);
  } else {
    x = TransformXCoord(CoordSys_Screen, CoordSys_Grid, E->X);
    y = TransformYCoord(CoordSys_Screen, CoordSys_Grid, E->Y);
  }
  r.X1 = r.X2 = x;
  r.Y1 = r.Y2 = y;
  r.NearestPoint = E->Ctrl;
  // Alt counts only together with Ctrl; Alt alone leaves an ordinary probe.
  r.SkipCellSearch = E->Alt && E->Ctrl;
  r.AlongX = ProbeAlongX();
  r.Mark = true;
  r.FEAdvice = true;
  ProbeAtPoint(r);
  if (xy)
    UpdateXYProbeLine(E);
  return true;
}

void ProbeMotion(MouseEvent_t *E) {
  if (!CurFrame)
    return;
  if (CurFrame->FrameMode == Frame_XY)
    UpdateXYProbeLine(E);
  else if (CurFrame->FrameMode == Frame_TwoD)
    ShowCursorCoordinates(E, CoordSys_Grid, false, true, true);
}

Boolean_t ProbeKey(MouseEvent_t *E) {
  if (HandleRedrawKey(E))
    return true;
  if (!CurFrame || CurFrame->FrameMode != Frame_XY || KeyUpper(E->Code) != 'S')
    return false;
  // The line goes before the setting changes. If the change led to a redraw, the line would vanish
  // while still recorded as shown, and the next erase would draw it again.
  EraseProbeLine();
  SetValue(0, 0.0, !GlobalStyle.GlobalFrame.SnapToGrid, AssignOp_Equals, MacroOption_GLOBALFRAME,
           MacroOption_SNAPTOGRID, -1, -1, -1, -1, true);
  UpdateXYProbeLine(E);
  return true;
}

} // namespace

// Gives the button, motion and key handlers in that order. Adding and deleting contour levels have
// no key handler, so a caller must expect a null entry, and a mode not listed gets an empty set.
MouseModeHandlers_s CreateModeHandlers(int32_t Mode) {
  switch (Mode) {
  case Mouse_Probe:
    return {ProbeButton, ProbeMotion, ProbeKey};
  case Mouse_Text:
    return {TextButton, ShowCoordinatesMotion, SnapOnlyKey};
  case Mouse_Polyline:
    return {PolylineButton, PolylineMotion, PolylineKey};
  case Mouse_Square:
  case Mouse_Rectangle:
  case Mouse_Circle:
  case Mouse_Ellipse:
    return {ShapeButton, ShowCoordinatesMotion, ShapeKey};
  case Mouse_CreateFrame:
    return {FrameButton, ShowCoordinatesMotion, FrameKey};
  case Mouse_ContourLabel:
    return {ContourButton, ShowCoordinatesMotion, ContourLabelKey};
  case Mouse_ContourAdd:
  case Mouse_ContourDelete:
    return {ContourButton, ShowCoordinatesMotion, nullptr};
  case Mouse_StreamPlacement:
    return {StreamtraceButton, ShowCoordinatesMotion, RakeKey};
  case Mouse_StreamTermLine:
  case Mouse_ExtractLine:
    return {LineButton, LineMotion, LineKey};
  case Mouse_ExtractPoints:
    return {PointsButton, PointsMotion, PointsKey};
  case Mouse_RectangularZone:
  case Mouse_CircularZone:
    return {ZoneButton, ShowCoordinatesMotion, ZoneKey};
  default:
    return {};
  }
}

// Must run when a mode is entered, before its handlers. The shapes write into the geometry reset
// here, line and point input index the lists sized here, and the contour and stream tools depend
// on the probe callback installed here.
void PrepareCreateMode(int32_t Mode) {
  MouseInteractionState_s &s = State();
  switch (Mode) {
  case Mouse_Polyline:
    ResetGeomUnderConstruction(GeomForm_LineSegs, false);
    break;
  case Mouse_Square:
    ResetGeomUnderConstruction(GeomForm_Square, false);
    break;
  case Mouse_Rectangle:
    ResetGeomUnderConstruction(GeomForm_Rectangle, false);
    break;
  case Mouse_Circle:
    ResetGeomUnderConstruction(GeomForm_Circle, false);
    break;
  case Mouse_Ellipse:
    ResetGeomUnderConstruction(GeomForm_Ellipse, false);
    break;
  case Mouse_Probe:
    InstallProbeCallback(ProbeModeHooks().Callback);
    break;
  case Mouse_ContourLabel:
    InstallProbeCallback(AddLabelAtProbe);
    break;
  case Mouse_ContourAdd:
    InstallProbeCallback(AddLevelAtProbe);
    break;
  case Mouse_ContourDelete:
    InstallProbeCallback(DeleteLevelAtProbe);
    break;
  case Mouse_StreamPlacement:
    InstallProbeCallback(PlaceStreamsAtProbe);
    break;
  case Mouse_StreamTermLine:
  case Mouse_ExtractLine:
  case Mouse_ExtractPoints:
    s.PointCount = 0;
    s.SegmentInProgress = false;
    SizePointLists();
    break;
  default:
    break;
  }
}

// The point count must still be intact, because the finishing functions read it from the shared
// state; FinishMultiClickInput clears it afterwards.
void FinishModeMultiClick(MouseEvent_t *Event) {
  switch (CurrentMouseMode) {
  case Mouse_Polyline:
    UpdateXorOutline(Event, PolylineRubberBand, 2);
    CommitGeomUnderConstruction(true, nullptr);
    ResetGeomUnderConstruction(GeomForm_LineSegs, false);
    FlushRegionToScreen(true, false);
    break;
  case Mouse_StreamTermLine:
    UpdateXorOutline(Event, LineRubberBand, 2);
    FinishTermLineInput();
    break;
  case Mouse_ExtractPoints:
    FinishPointListInput();
    break;
  case Mouse_ExtractLine:
    UpdateXorOutline(Event, LineRubberBand, 2);
    FlushRegionToScreen(true, false); // takes the entered segments off the screen
    FinishPointListInput();
    break;
  default:
    break;
  }
}

void FinishMultiClickInput(MouseEvent_t *Event) {
  MouseInteractionState_s &s = State();
  // Finishing runs actions, callbacks and redraws that may lead back here. A nested call returns
  // at once, so the same input is not committed twice.
  if (s.Finishing)
    return;
  s.Finishing = true;
  ClearDragActive();
  FinishModeMultiClick(Event);
  // Cleared after the mode has finished, as the line's rubber band and the finishing functions
  // still need both values.
  s.PointCount = 0;
  s.SegmentInProgress = false;
  s.Finishing = false;
}

void CommitTextBeingEntered() {
  GetMouseModeServices().CommitTextEntry();
}

// Draws the recorded line once more to remove it. The box is worked out anew from CurFrame, so
// this has to be called before the current frame or its grid area changes; otherwise the strokes
// do not match.
void EraseProbeLine() {
  if (!ProbeLine.Shown)
    return;
  DrawXYProbeLine(ProbeLine.X, ProbeLine.Y, ProbeLine.AlongX);
  ProbeLine.Shown = false;
}

// Takes the old line off and puts one up at the cursor. With Ctrl down no line is shown, and a
// cursor outside the grid area leaves ProbeLine marked as not shown.
void UpdateXYProbeLine(MouseEvent_t *Event) {
  EraseProbeLine();
  if (Event->Ctrl)
    return;
  const Boolean_t along = ProbeAlongX();
  if (DrawXYProbeLine(Event->X, Event->Y, along))
    ProbeLine = {true, Event->X, Event->Y, along};
}

// Points into the list itself and holds until the list is sized or cleared again. Of its entries
// the first PointCount are entered points; the rest is filler.
const double *LinePointsX() {
  return PointsX.data();
}

const double *LinePointsY() {
  return PointsY.data();
}

// Forgets the probe line without erasing it from the screen. The point lists end up empty, so
// PrepareCreateMode has to size them before line or point input can take a point.
void ResetCreateModes() {
  PointsX.clear();
  PointsY.clear();
  ProbeLine = ProbeLine_s();
}
