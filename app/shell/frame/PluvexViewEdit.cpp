// The site map view's editing half: the mouse, scroll and key handlers that
// dispatch to the edit workers (app/edit) by sub-mode, and the cursor
// read-out. The palettes are PluvexViewPalettes.cpp, the editing commands
// PluvexViewCommands.cpp, the surface through which the workers reach the
// palettes, the screen and the input dialogs PluvexViewSurface.h.
#include "app/shell/frame/PluvexView.h"
#include "app/shell/frame/PluvexViewSurface.h"

#include "app/shell/frame/PluvexView.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/SiteCells.h"
#include "app/document/dialogs/DialogSupport.h"
#include "app/document/dialogs/FeatureDlgs.h"
#include "app/document/dialogs/FlowParamDlgs.h"
#include "app/document/dialogs/PlumeDataDlg.h"
#include "app/document/dialogs/PlumeDlgs.h"
#include "app/document/dialogs/RiverDlgs.h"
#include "app/document/dialogs/SiteSetupDlgs.h"
#include "app/edit/EditMarkers.h"
#include "app/edit/FeatureConflicts.h"
#include "app/edit/FeaturePointEdit.h"
#include "app/edit/GridBuild.h"
#include "app/edit/GridLineEdit.h"
#include "app/edit/NewFeature.h"
#include "app/edit/NoFlowRegion.h"
#include "app/edit/SiteMarks.h"
#include "app/edit/ZoomScroll.h"
#include "app/shell/frame/AnalysisChecks.h"
#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/ProgressDlg.h"

#include "platform/afx/MessageBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/os/NumberText.h"
#include "platform/win/CommonControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <tuple>

// The surface is created on first use and kept for the life of the view, so code that has called
// this may use m_surface directly. The context itself is cheap and tied to the current document;
// make a new one for each action and do not store it.
EditContext CPluvexView::editContext() {
  if (!m_surface)
    m_surface = std::make_shared<Surface>(*this);
  return EditContext{*GetDocument(), m_edit, *m_surface};
}

void CPluvexView::runEditWorker(const std::function<void(EditContext &)> &Worker) {
  if (!GetDocument())
    return;
  EditContext C = editContext();
  Worker(C);
  // Workers started outside OnMessage do not pass its closing releaseDc, so the device context is
  // given back here.
  m_surface->releaseDc();
}

// Without a window there is nothing to repaint, so the call returns before a device context is
// asked for.
void CPluvexView::invalidateFeatureArea(CSiteFeature &Feature) {
  if (!GetDocument() || !m_hWnd)
    return;
  EditContext C = editContext();
  invalidateFeatureRect(C, Feature);
  m_surface->releaseDc();
}

namespace {

// The palette of each input mode (1 .. 10) as the main frame numbers them.
constexpr int PaletteOfInputMode[11] = {0,
                                        PaletteCoordinates,
                                        PaletteGrid,
                                        PaletteWells,
                                        PaletteNoFlow,
                                        PaletteReferenceHead,
                                        PaletteRivers,
                                        PaletteLakes,
                                        PalettePlume,
                                        PaletteConstantConc,
                                        PaletteMonitor};

} // namespace

void CPluvexView::takeMouse(bool Take) {
  // Acts only on a change of state. A second call with true would otherwise save the cross itself
  // as m_previousCursor, and the original cursor could not be restored.
  if (Take == m_crossCursor)
    return;
  if (Take) {
    m_previousCursor = win::SetCursor(win::LoadCursor(win::HINSTANCE(), win::IDC_CROSS));
    // With the capture the view keeps receiving moves outside its window, so onMouseMove notices
    // when the mouse has left the grid and lets go.
    win::SetCapture(m_hWnd);
  } else {
    win::SetCursor(m_previousCursor);
    // The capture may have passed to another window in the meantime; it is released only while
    // this view still holds it.
    if (win::GetCapture() == m_hWnd)
      win::ReleaseCapture();
  }
  m_crossCursor = Take;
}

// Returns true for the messages handled here and false for the rest. The cases end in break, not
// return, so that each handled message reaches the releaseDc at the end.
bool CPluvexView::OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                            win::LRESULT *Result) {
  // The coordinates are signed 16-bit values: with the mouse captured they can lie left of or
  // above the window. A low word of 0xFFFB means -5, not 65531.
  const int X = static_cast<int16_t>(win::LOWORD(static_cast<uint32_t>(LParam)));
  const int Y = static_cast<int16_t>(win::HIWORD(static_cast<uint32_t>(LParam)));
  *Result = 0;
  // Called for its side effect: it makes sure m_surface exists for the handlers and for releaseDc
  // below. The returned context is not used.
  editContext();
  switch (Message) {
  case win::WM_MOUSEMOVE:
    onMouseMove(X, Y);
    break;
  case win::WM_LBUTTONDOWN:
  case win::WM_RBUTTONDOWN:
    // A click on the map gives it the keyboard, whose keys scroll it.
    if (win::GetFocus() != m_hWnd)
      win::SetFocus(m_hWnd);
    onButtonDown(Message == win::WM_LBUTTONDOWN, X, Y);
    break;
  case win::WM_LBUTTONUP:
    onLeftButtonUp();
    break;
  case win::WM_HSCROLL:
  case win::WM_VSCROLL:
    // The position is signed as well, since the bars run from -100 to 100: a thumb at -40 arrives
    // as 65496 and the cast turns it back.
    onScroll(Message == win::WM_VSCROLL, static_cast<unsigned>(win::LOWORD(uint32_t(WParam))),
             static_cast<int16_t>(win::HIWORD(uint32_t(WParam))));
    break;
  case win::WM_KEYDOWN:
    onKeyDown(static_cast<unsigned>(WParam));
    break;
  default:
    return false;
  }
  // The handlers may ask the surface for its device context several times during one message; it
  // is given back once, here.
  m_surface->releaseDc();
  return true;
}

// ---- Mouse ------------------------------------------------------------------

void CPluvexView::onMouseMove(int X, int Y) {
  CPluvexDoc *Doc = GetDocument();
  if (!Doc || !m_edit.mapShown || !gridExists())
    return;
  EditContext C = editContext();
  gdi::POINT P{X, Y};
  gdi::DPtoLP(m_surface->clientDc(), &P, 1);
  m_edit.lastMouse = {P.x, P.y};
  const bool OnGrid = isPointEditable(*Doc, m_edit, P.x, P.y) == 1;
  takeMouse(OnGrid);
  showCursorReadOut(OnGrid);
  const int32_t Mode = m_edit.subMode;
  // A true result means the mode was one of the point tools and has been dealt with, so the switch
  // below is left to the remaining modes.
  if (runPointCommand(
          m_edit, Mode, [&](int K) { trackRemovePoint(C, K); }, [&](int K) { trackAddPoint(C, K); },
          [&](int K) { trackMovePoint(C, K); }))
    return;
  switch (Mode) {
  case ModeAddRow:
  case ModeAddColumn:
    // The rubber line and its coordinate follow the mouse on the grid.
    if (OnGrid || m_edit.lineShown)
      Invalidate(false);
    m_edit.lineShown = OnGrid;
    m_edit.rubberAt = m_edit.lastMouse;
    break;
  case ModeRemoveRow:
  case ModeRemoveColumn: {
    // -1 stands for no line, which is the result whenever the mouse is off the grid. Rows are
    // searched by y, columns by x.
    const int32_t Line = OnGrid ? nearestInteriorGridLine(*Doc, Mode == ModeRemoveRow,
                                                          Mode == ModeRemoveRow ? P.y : P.x)
                                : -1;
    if (Line != m_edit.highlightedLine)
      Invalidate(false); // the highlight moves
    m_edit.previousLine = m_edit.highlightedLine;
    m_edit.highlightedLine = Line;
    m_edit.lineShown = Line >= 0;
    break;
  }
  case ModeZoom:
  case ModeDrill:
    if (OnGrid && m_edit.rubberBandActive) {
      // The inverted figure is drawn once more to take it away, then at
      // the new corner.
      drawZoomFigure();
      const int(&R)[4] = Doc->m_visibleGridRect;
      // The corner stays inside the visible grid: with edges at -1000 and 1000, a y of 1200
      // becomes 1000. min and max put each pair of edges in order first, because std::clamp is
      // undefined when its limits are reversed.
      m_zoomMarks.cornerX = std::clamp(P.x, std::min(R[0], R[2]), std::max(R[0], R[2]));
      m_zoomMarks.cornerY = std::clamp(P.y, std::min(R[1], R[3]), std::max(R[1], R[3]));
      drawZoomFigure();
    }
    break;
  case ModeRemoveWells:
    markNearestWell(C);
    break;
  case ModeBoundaryLine:
    // At value 1 the start of the line is placed and its end still follows the mouse. The start is
    // kept in world coordinates and converted at each move, so it fits the mapping in force.
    if (Doc->m_noFlowDefined == 1 && OnGrid) {
      const LogicalPoint A{worldToLogical(*Doc, Doc->m_noFlowX1, 0),
                           worldToLogical(*Doc, Doc->m_noFlowY1, 1)};
      if (m_edit.lineShown)
        drawInvertedLine(C, A, m_edit.rubberAt);
      m_edit.rubberAt = m_edit.lastMouse;
      drawInvertedLine(C, A, m_edit.rubberAt);
      m_edit.lineShown = 1;
    }
    break;
  case ModeDrawFeature:
    trackFeatureLine(C);
    break;
  case ModeRemoveMonitorPoints:
    markNearestMonitorPoint(C);
    break;
  default:
    break;
  }
}

// Left and right clicks share this handler. For several tools the right button finishes what the
// left began: it ends a boundary or feature line, or drops a moved point. Removing or inserting a
// feature point works with either button.
void CPluvexView::onButtonDown(bool Left, int X, int Y) {
  CPluvexDoc *Doc = GetDocument();
  if (!Doc || !gridExists())
    return;
  // A click is also a move: the workers act at the last mouse position.
  onMouseMove(X, Y);
  EditContext C = editContext();
  const int32_t Mode = m_edit.subMode;
  // Armed means the tool was entered through its palette and is still the current one; removing
  // whole rivers or lakes and toggling cells require it.
  const bool Armed = m_edit.pointEditMode == Mode;
  const int K = featureKindOfMode(m_edit, Mode);
  if (runPointCommand(
          m_edit, Mode, [&](int Kind) { removeNearestFeaturePoint(C, Kind); },
          [&](int Kind) { insertFeaturePoint(C, Kind); },
          [&](int) { Left ? pickOrDropPoint(C) : dropMovedPoint(C); }))
    return;
  switch (Mode) {
  case ModeAddRow:
  case ModeAddColumn:
    // The move made just above has set lineShown, so a click off the grid ends here.
    if (!Left || !m_edit.lineShown)
      break;
    // The rubber line is dropped only if the row or column was inserted; after a refusal it stays
    // for another try.
    if (Mode == ModeAddRow ? insertGridRow(C, logicalToWorld(*Doc, m_edit.lastMouse.y, 1))
                           : insertGridColumn(C, logicalToWorld(*Doc, m_edit.lastMouse.x, 0)))
      m_edit.lineShown = 0;
    break;
  case ModeRemoveRow:
  case ModeRemoveColumn:
    if (Left && m_edit.highlightedLine >= 0) {
      const size_t Line = static_cast<size_t>(m_edit.highlightedLine);
      // The highlight is cleared before the deletion, and the index kept in Line, because
      // afterwards the same index would name a different line or lie past the end.
      m_edit.highlightedLine = -1;
      m_edit.lineShown = 0;
      if (Mode == ModeRemoveRow)
        deleteGridRow(C, Doc->m_rowLineLY1[Line]);
      else
        deleteGridColumn(C, Doc->m_colLineLX1[Line]);
      // The cell under the resting mouse may have another row or column number now, so the
      // read-out is refreshed without waiting for a move.
      showCursorReadOut(true);
    }
    break;
  case ModeZoom:
  case ModeDrill:
    if (Left && isPointEditable(*Doc, m_edit, m_edit.lastMouse.x, m_edit.lastMouse.y)) {
      m_edit.rubberBandActive = 1;
      m_edit.lineShown = 1;
      const int(&R)[4] = Doc->m_visibleGridRect;
      const int32_t X = std::clamp(m_edit.lastMouse.x, std::min(R[0], R[2]), std::max(R[0], R[2]));
      const int32_t Y = std::clamp(m_edit.lastMouse.y, std::min(R[1], R[3]), std::max(R[1], R[3]));
      // Anchor and corner start at the same point, so the figure has no extent yet. It is drawn
      // once here, and the first move inverts it again before drawing the next; omitting either
      // drawing would leave a trace on the map.
      m_zoomMarks = {X, Y, X, Y};
      for (int32_t &V : m_edit.drillSquare)
        V = 0;
      drawZoomFigure();
    }
    break;
  case ModeAddWell:
    if (Left)
      addWellAtCursor(C);
    break;
  case ModeRemoveWells:
    // Either button deletes. Which wells are marked was settled by markNearestWell in the move
    // made at the top of this function; the monitor points work the same way.
    deleteMarkedWells(C);
    break;
  case ModeBoundaryLine:
    // Cleared before the worker runs, so that the next move starts a fresh rubber line and does
    // not invert one at an old position.
    m_edit.lineShown = 0;
    Left ? placeBoundaryLineStart(C) : placeBoundaryLineEnd(C);
    break;
  case ModeInactivePoint:
    if (Left)
      placeInactivePoint(C);
    break;
  case ModeDrawFeature:
    // The left button adds a point and keeps the drawing going; the right button ends the line.
    Left ? addFeaturePoint(C) : finishFeatureLine(C);
    break;
  case ModeRemoveRiver:
  case ModeRemoveLake:
    if (Armed)
      removeFeatureAtCell(C, K);
    break;
  case ModeReferenceHead:
    if (Left)
      placeReferenceHead(C);
    break;
  case ModeConstantCells:
    if (Armed)
      toggleConstantConcentrationCell(C);
    break;
  case ModeAddMonitorPoint:
    if (Left)
      addMonitorPointAtCursor(C);
    break;
  case ModeRemoveMonitorPoints:
    deleteMarkedMonitorPoints(C);
    break;
  default:
    break;
  }
}

void CPluvexView::onLeftButtonUp() {
  // lineShown is set by the press that starts the box, so releasing a button pressed elsewhere
  // does not end a drag.
  if ((m_edit.subMode == ModeZoom || m_edit.subMode == ModeDrill) && m_edit.lineShown)
    endZoomDrag();
}

void CPluvexView::endZoomDrag() {
  CPluvexDoc &Doc = *GetDocument();
  const int32_t Mode = m_edit.subMode;
  // The rubber band goes before any message or repaint.
  drawZoomFigure();
  m_edit.lineShown = 0;
  m_edit.rubberBandActive = 0;
  takeMouse(false);
  // The check works on a copy, and m_zoomMarks takes it over only when the box is accepted; a
  // refused box leaves the marks and the mapping as they were.
  ZoomMarks Box = m_zoomMarks;
  const ZoomBoxCheck Check = checkZoomBox(Doc, Mode, Box, m_edit.drillSquare);
  if (Check != ZoomBoxCheck::Accepted) {
    if (Check == ZoomBoxCheck::TooDeep && Mode == ModeDrill)
      Invalidate(true);
    return;
  }
  m_zoomMarks = Box;
  copyZoomLevel(Doc, 2, 1);
  m_edit.zoomApplied = 1;
  updateSiteMapMapping(Doc, 0, 0, m_zoomMarks);
  updateScrollBars();
  // With constant concentrations as the input mode, clicks go back to toggling cells after the
  // zoom. In other input modes the zoom tool stays chosen and a further box can be drawn.
  // pointEditMode is not changed here, so the cells respond only if it still holds
  // ModeConstantCells.
  if (Doc.m_editMode == 9)
    m_edit.subMode = ModeConstantCells;
  Invalidate(true);
}

void CPluvexView::drawZoomFigure() {
  const gdi::HDC Dc = m_surface->clientDc();
  if (!Dc.Id)
    return;
  const int OldRop = gdi::SetROP2(Dc, gdi::R2_NOT);
  ::drawZoomFigure(Dc, *GetDocument(), m_edit.subMode == ModeDrill, m_zoomMarks,
                   m_edit.drillSquare);
  // The surface's device context goes on serving the workers of the same event, which must not
  // inherit the inverting operation.
  gdi::SetROP2(Dc, OldRop);
}

void drawZoomFigure(gdi::HDC Dc, const ProjectState &Doc, bool Drill, const ZoomMarks &Marks,
                    int32_t (&DrillSquare)[4]) {
  const int(&R)[4] = Doc.m_visibleGridRect;
  auto ClampX = [&R](int32_t X) {
    return std::clamp(X, std::min(R[0], R[2]), std::max(R[0], R[2]));
  };
  auto ClampY = [&R](int32_t Y) {
    return std::clamp(Y, std::min(R[1], R[3]), std::max(R[1], R[3]));
  };
  auto Line = [Dc](int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    gdi::MoveToEx(Dc, X1, Y1, nullptr);
    gdi::LineTo(Dc, X2, Y2);
  };
  auto Box = [&Line](int32_t L, int32_t T, int32_t Rt, int32_t B) {
    // LineTo leaves out its end pixel, and each edge starts where the one before ended, so each
    // corner is drawn once. With an inverting operation a corner drawn twice would vanish. Keep
    // the order and direction of the edges.
    Line(L, T, L, B);
    Line(L, B, Rt, B);
    Line(Rt, B, Rt, T);
    Line(Rt, T, L, T);
  };
  const int32_t X1 = Marks.anchorX, Y1 = Marks.anchorY;
  if (Drill) {
    // A square centred on the anchor, and a cross through it.
    const int32_t C = std::max(std::abs(Marks.cornerX - X1), std::abs(Marks.cornerY - Y1));
    // Each edge is clamped by itself, so near the border of the grid the figure is no longer
    // square or centred. endZoomDrag passes these stored edges to checkZoomBox.
    DrillSquare[0] = ClampX(X1 - C);
    DrillSquare[1] = ClampY(Y1 + C);
    DrillSquare[2] = ClampX(X1 + C);
    DrillSquare[3] = ClampY(Y1 - C);
    Box(DrillSquare[0], DrillSquare[1], DrillSquare[2], DrillSquare[3]);
    Line(X1 - 200, Y1 - 200, X1 + 200, Y1 + 200);
    Line(X1 - 200, Y1 + 200, X1 + 200, Y1 - 200);
    return;
  }
  Box(X1, Y1, Marks.cornerX, Marks.cornerY);
}

// ---- Cursor read-out ------------------------------------------------------

void CPluvexView::showCursorReadOut(bool WithPosition) {
  CPluvexDoc *Doc = GetDocument();
  // The texts go to palette controls, so with no palette open there is nothing to write.
  if (!Doc || std::none_of(std::begin(m_edit.paletteOpen), std::end(m_edit.paletteOpen),
                           [](int32_t Open) { return Open != 0; }))
    return;
  std::string X = " ", Y = " ", Row = " ", Col = " ";
  if (WithPosition) {
    const LogicalPoint M = m_edit.lastMouse;
    // Two decimals, or as many more as tell the point from the next logical
    // unit: a view zoomed in far from the origin keeps its neighbours apart.
    const auto Text = [&](int32_t Logical, int Axis) {
      const double At = logicalToWorld(*Doc, Logical, Axis);
      const double Step = std::fabs(logicalToWorld(*Doc, Logical + 1, Axis) - At);
      return os::ResolvedText(At, Step > 0 ? Step : 0.01, "%.*f", 2) + " " + Doc->m_lengthLabel;
    };
    X = Text(M.x, 0);
    Y = Text(M.y, 1);
    int32_t R = 0, C = 0;
    // A point in no cell ends the update, and the texts shown before stay as they are.
    if (!findCellOfPoint(*Doc, M.x, M.y, R, C))
      return;
    Row = formatMessage("%d", R);
    Col = formatMessage("%d", C);
  }
  // Input modes run from 1 to 10. The clamp keeps the index within the table and away from its
  // unused entry 0.
  const int Mode = std::clamp(Doc->m_editMode, 1, 10);
  const int Palette = PaletteOfInputMode[Mode];
  m_surface->setPaletteText(Palette, 1055, X);
  m_surface->setPaletteText(Palette, 1053, Y);
  m_surface->setPaletteText(Palette, 1096, Row);
  m_surface->setPaletteText(Palette, 1097, Col);
  // Row and Col hold numbers here, because a position without a cell has already returned. Without
  // a position the concentrations of the last cell stay on show.
  if (Mode == 9 && WithPosition)
    showCellConcentrations(std::atoi(Row.c_str()), std::atoi(Col.c_str()));
}

void CPluvexView::showCellConcentrations(int32_t Row, int32_t Col) {
  const CPluvexDoc &Doc = *GetDocument();
  struct Labels {
    const char *Value[6];
    const char *None[6];
    int Count;
  };
  static constexpr Labels ByOption[5] = {
      {{"Concentration = "}, {"Concentration = none"}, 1},
      {{"PCE = ", "TCE  = ", "DCE  = ", "VC     = "},
       {"PCE = none", "TCE = none", "DCE = none", "VC    = none"},
       4},
      {{"BTEX = ", "O2 = "}, {"BTEX = none", "O2 = none"}, 2},
      {{"BTEX = ", "O2 = ", "NO3 = ", "IRON(II) = ", "SO4 = ", "CH4 = "},
       {"BTEX = none", "O2 = none", "NO3 = none", "IRON(II) = none", "SO4 = none", "CH4 = none"},
       6},
      {{"BTEX = ", "O2 = ", "NO3 = ", "IRON(II) = ", "SO4 = ", "CH4 = "},
       {"BTEX = none", "O2 = none", "NO3 = none", "IRON(II) = none", "SO4 = none", "CH4 = none"},
       6},
  };
  const int Option = std::clamp(Doc.m_transportOption, 1, 5);
  const Labels &L = ByOption[Option - 1];
  const BoundaryConcPoints &Cells = Doc.m_boundaryConc[Option - 1];
  int Found = -1;
  // The search stops at the first entry lying in the cell; a second entry for the same cell would
  // not be shown.
  for (size_t i = 0; i < Cells.X.size() && Found < 0; ++i)
    if (siteItemCell(Doc, Cells, i) == GridCell{Row, Col})
      Found = int(i);
  // Six controls are written each time. A species of the option shows its value, or "none" when
  // the cell is not listed. It is blank beyond the option's species, and also when the cell is
  // listed but has no stored value for that species. conc is indexed by species first, then by
  // cell.
  for (int k = 0; k < 6; ++k) {
    std::string Text = " ";
    if (k < L.Count && Found < 0)
      Text = L.None[k];
    else if (k < L.Count && size_t(k) < Cells.conc.size() &&
             size_t(Found) < Cells.conc[size_t(k)].size())
      Text = L.Value[k] + os::FormatOrRoundTripText("%g", Cells.conc[size_t(k)][size_t(Found)],
                                                    Doc.m_concFactor);
    m_surface->setPaletteText(PaletteConstantConc, 1347 + k, Text);
  }
}

// ---- Scrolling --------------------------------------------------------------

void CPluvexView::updateScrollBars() {
  CPluvexDoc *Doc = GetDocument();
  if (!Doc || !m_zoomActive) {
    // A range whose ends are equal makes Windows hide the bar.
    win::SetScrollRange(m_hWnd, win::SB_HORZ, 0, 0, true);
    win::SetScrollRange(m_hWnd, win::SB_VERT, 0, 0, true);
    return;
  }
  // Has to run first: it provides the hScrollShown and vScrollShown that are used below.
  setZoomScrollPositions(*Doc, m_edit);
  win::SetScrollRange(m_hWnd, win::SB_HORZ, -100, 100, true);
  win::SetScrollPos(m_hWnd, win::SB_HORZ, m_edit.hScrollShown, true);
  win::SetScrollRange(m_hWnd, win::SB_VERT, -100, 100, true);
  win::SetScrollPos(m_hWnd, win::SB_VERT, m_edit.vScrollShown, true);
}

void CPluvexView::removeScrollBarsWithoutZoom() {
  if (m_zoomActive)
    return;
  for (int Bar : {win::SB_HORZ, win::SB_VERT}) {
    int Min = 0, Max = 0;
    win::GetScrollRange(m_hWnd, Bar, &Min, &Max);
    // Only a visible bar has a range with extent. One is enough: without a zoom updateScrollBars
    // hides both, so the loop can end. When neither is up, the window is not touched.
    if (Max > Min) {
      updateScrollBars();
      return;
    }
  }
}

// Tools other than zoom and drill stay chosen. Neither the scroll bars nor the map are updated
// here; that is left to the caller or the next drawing.
void CPluvexView::endZoom() {
  m_zoomActive = 0;
  m_edit.zoomApplied = 0;
  if (m_edit.subMode == ModeZoom || m_edit.subMode == ModeDrill)
    m_edit.subMode = ModeNone;
}

void CPluvexView::clearEditState() {
  // The zoom flag and the mouse capture belong to the view and not to m_edit, so replacing m_edit
  // alone would leave them on. endZoom must also come before updateScrollBars, which hides the
  // bars only when m_zoomActive is 0.
  endZoom();
  takeMouse(false);
  m_edit = EditState{};
  m_zoomMarks = {};
  updateScrollBars();
}

void CPluvexView::onScroll(bool Vertical, unsigned Code, int Position) {
  CPluvexDoc *Doc = GetDocument();
  if (!Doc || !gridExists())
    return;
  bool Hide = false;
  const int Bar = Vertical ? win::SB_VERT : win::SB_HORZ;
  // True means the window has moved, so the bar is set to its new position and the map repainted.
  // Otherwise Hide may ask for this one bar to be taken away, without a repaint.
  if (scrollZoomedWindow(*Doc, m_edit, Vertical, Code, Position, Hide)) {
    win::SetScrollRange(m_hWnd, Bar, -100, 100, true);
    win::SetScrollPos(m_hWnd, Bar, Vertical ? m_edit.vScrollShown : m_edit.hScrollShown, true);
    Invalidate(true);
  } else if (Hide) {
    win::SetScrollRange(m_hWnd, Bar, 0, 0, true);
  }
}

void CPluvexView::onKeyDown(unsigned Key) {
  struct KeyScroll {
    unsigned Key;
    bool Vertical;
    unsigned Code;
  };
  static constexpr KeyScroll Keys[] = {
      {win::VK_PRIOR, true, win::SB_PAGEUP}, {win::VK_NEXT, true, win::SB_PAGEDOWN},
      {win::VK_END, false, win::SB_PAGEUP},  {win::VK_HOME, false, win::SB_PAGEDOWN},
      {win::VK_LEFT, false, win::SB_LINEUP}, {win::VK_RIGHT, false, win::SB_LINEDOWN},
      {win::VK_UP, true, win::SB_LINEUP},    {win::VK_DOWN, true, win::SB_LINEDOWN}};
  for (const KeyScroll &K : Keys)
    if (K.Key == Key)
      onScroll(K.Vertical, K.Code, 0);
}
