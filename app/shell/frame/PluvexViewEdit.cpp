// The site map view's editing half: the mouse, scroll and key handlers that
// dispatch to the edit workers (app/edit) by sub-mode, the cursor read-out,
// the palettes' commands, and the surface through which the workers reach
// the palettes, the screen and the input dialogs.
#include "app/shell/frame/PluvexView.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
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
#include "platform/win/CommonControls.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>

namespace {

const char *const PlumeSideNames[3] = {"Left", "Center", "Right"};

} // namespace

std::string plumeBoundaryButtonText(int Side, bool Present) {
  return std::string(Present ? "Delete " : "Add ") + PlumeSideNames[Side] + " Boundary";
}

// The workers' way to the view: palettes of the main frame, repaints, the
// input dialogs, and a client device context held for one message.
class CPluvexView::Surface : public EditSurface {
public:
  explicit Surface(CPluvexView &View) : m_view(View) {}
  ~Surface() override { releaseDc(); }

  void invalidate(bool Erase) override { m_view.Invalidate(Erase); }
  void invalidateLogical(int, int, int, int) override { m_view.Invalidate(true); }
  void setPaletteText(int Palette, int Id, const std::string &Text) override {
    if (win::HWND Item = item(Palette, Id))
      win::SetWindowText(Item, Text.c_str());
  }
  std::string paletteText(int Palette, int Id) override {
    const win::HWND Item = item(Palette, Id);
    return Item ? win::GetWindowTextString(Item) : std::string();
  }
  void showPaletteItem(int Palette, int Id, bool Show) override {
    if (win::HWND Item = item(Palette, Id))
      win::ShowWindow(Item, Show ? win::SW_SHOW : win::SW_HIDE);
  }
  void releaseMouse() override { m_view.takeMouse(false); }
  void setModified() override {
    if (CPluvexDoc *Doc = m_view.GetDocument())
      Doc->SetModifiedFlag(true);
  }
  gdi::HDC clientDc() override {
    if (!m_dc.Id && m_view.m_hWnd) {
      m_dc = win::GetDC(m_view.m_hWnd);
      afx::CDC Prepared;
      Prepared.Attach(m_dc);
      m_view.OnPrepareDC(&Prepared);
      Prepared.Detach();
    }
    return m_dc;
  }
  void releaseDc() {
    if (m_dc.Id)
      win::ReleaseDC(m_view.m_hWnd, m_dc);
    m_dc = gdi::HDC();
  }
  void computeLakeInterior(CSiteFeature &Lake) override {
    ::computeLakeInterior(*m_view.GetDocument(), Lake);
  }
  bool editFeatureData(CSiteFeature &F) override {
    CPluvexDoc &Doc = *m_view.GetDocument();
    releaseMouse();
    if (F.kind == FeatureRiver)
      return runRiverConductanceDlg(Doc, 1, &F);
    if (F.kind == FeatureLake)
      return runLakeParamsDlg(Doc, 1, &F);
    Doc.m_pCurrentFeature = &F;
    return runPlumeDataDlg(Doc, 1);
  }
  bool editWellData(CWellRecord &Well) override {
    return runWellSpecDlg(*m_view.GetDocument(), 1, &Well);
  }
  bool editMonitorPointData(CMonitorPoint &Point) override {
    return runMonitorSpecDlg(*m_view.GetDocument(), 1, &Point);
  }
  bool editRegionalFlow() override { return runRegionalFlowDlg(*m_view.GetDocument()); }
  bool reportProgress(int Percent) override {
    if (!m_progress) {
      m_progress = std::make_unique<CProgressDlg>();
      if (!m_progress->Create(m_view.m_hWnd)) {
        m_progress.reset();
        return true;
      }
    }
    m_progress->SetPos(Percent);
    return !m_progress->CheckCancelButton();
  }
  void endProgress() override {
    if (m_progress)
      m_progress->DestroyWindow();
    m_progress.reset();
  }

private:
  win::HWND item(int Palette, int Id) const {
    CMainFrame *Frame = m_view.frame();
    if (!Frame || Palette < 0 || Palette >= int(Frame->m_palettes.size()))
      return win::HWND();
    return Frame->m_palettes[size_t(Palette)].GetDlgItem(Id);
  }
  CPluvexView &m_view;
  gdi::HDC m_dc;
  std::unique_ptr<CProgressDlg> m_progress;
};

EditContext CPluvexView::editContext() {
  if (!m_surface)
    m_surface = std::make_shared<Surface>(*this);
  return EditContext{*GetDocument(), m_edit, *m_surface};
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
  if (Take == m_crossCursor)
    return;
  if (Take) {
    m_previousCursor = win::SetCursor(win::LoadCursor(win::HINSTANCE(), win::IDC_CROSS));
    win::SetCapture(m_hWnd);
  } else {
    win::SetCursor(m_previousCursor);
    if (win::GetCapture() == m_hWnd)
      win::ReleaseCapture();
  }
  m_crossCursor = Take;
}

bool CPluvexView::OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                            win::LRESULT *Result) {
  const int X = static_cast<int16_t>(win::LOWORD(static_cast<uint32_t>(LParam)));
  const int Y = static_cast<int16_t>(win::HIWORD(static_cast<uint32_t>(LParam)));
  *Result = 0;
  editContext();
  switch (Message) {
  case win::WM_MOUSEMOVE:
    onMouseMove(X, Y);
    break;
  case win::WM_LBUTTONDOWN:
  case win::WM_RBUTTONDOWN:
    onButtonDown(Message == win::WM_LBUTTONDOWN, X, Y);
    break;
  case win::WM_LBUTTONUP:
    onLeftButtonUp();
    break;
  case win::WM_HSCROLL:
  case win::WM_VSCROLL:
    onScroll(Message == win::WM_VSCROLL, static_cast<unsigned>(win::LOWORD(uint32_t(WParam))),
             static_cast<int16_t>(win::HIWORD(uint32_t(WParam))));
    break;
  case win::WM_KEYDOWN:
    onKeyDown(static_cast<unsigned>(WParam));
    break;
  default:
    return false;
  }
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
  const bool Armed = m_edit.pointEditMode == Mode;
  const int K = featureKindOfMode(m_edit, Mode);
  if (const PointCommand_e Command = pointCommandOfMode(Mode); Command != PointNone) {
    if (Armed && K >= 0) {
      if (Command == PointRemove)
        trackRemovePoint(C, K);
      else if (Command == PointAdd)
        trackAddPoint(C, K);
      else
        trackMovePoint(C, K);
    }
    return;
  }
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
      m_zoomMarks.cornerX = std::clamp(P.x, std::min(R[0], R[2]), std::max(R[0], R[2]));
      m_zoomMarks.cornerY = std::clamp(P.y, std::min(R[1], R[3]), std::max(R[1], R[3]));
      drawZoomFigure();
    }
    break;
  case ModeRemoveWells:
    markNearestWell(C);
    break;
  case ModeBoundaryLine:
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

void CPluvexView::onButtonDown(bool Left, int X, int Y) {
  CPluvexDoc *Doc = GetDocument();
  if (!Doc || !gridExists())
    return;
  // A click is also a move: the workers act at the last mouse position.
  onMouseMove(X, Y);
  EditContext C = editContext();
  const int32_t Mode = m_edit.subMode;
  const bool Armed = m_edit.pointEditMode == Mode;
  const int K = featureKindOfMode(m_edit, Mode);
  if (const PointCommand_e Command = pointCommandOfMode(Mode); Command != PointNone) {
    if (Armed && K >= 0) {
      if (Command == PointRemove)
        removeNearestFeaturePoint(C, K);
      else if (Command == PointAdd)
        insertFeaturePoint(C, K);
      else
        Left ? pickOrDropPoint(C) : dropMovedPoint(C);
    }
    return;
  }
  switch (Mode) {
  case ModeAddRow:
  case ModeAddColumn:
    if (!Left || !m_edit.lineShown)
      break;
    if (Mode == ModeAddRow ? insertGridRow(C, logicalToWorld(*Doc, m_edit.lastMouse.y, 1))
                           : insertGridColumn(C, logicalToWorld(*Doc, m_edit.lastMouse.x, 0))) {
      m_edit.lineShown = 0;
      Invalidate(true);
    }
    break;
  case ModeRemoveRow:
  case ModeRemoveColumn:
    if (Left && m_edit.highlightedLine >= 0) {
      const size_t Line = static_cast<size_t>(m_edit.highlightedLine);
      m_edit.highlightedLine = -1;
      m_edit.lineShown = 0;
      if (Mode == ModeRemoveRow)
        deleteGridRow(C, Doc->m_rowLineLY1[Line]);
      else
        deleteGridColumn(C, Doc->m_colLineLX1[Line]);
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
    deleteMarkedWells(C);
    break;
  case ModeBoundaryLine:
    m_edit.lineShown = 0;
    Left ? placeBoundaryLineStart(C) : placeBoundaryLineEnd(C);
    break;
  case ModeInactivePoint:
    if (Left)
      placeInactivePoint(C);
    break;
  case ModeDrawFeature:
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
  if (Doc.m_editMode == 9)
    m_edit.subMode = ModeConstantCells;
  Invalidate(true);
}

void CPluvexView::drawZoomFigure() {
  const gdi::HDC Dc = m_surface->clientDc();
  if (!Dc.Id)
    return;
  const int OldRop = gdi::SetROP2(Dc, gdi::R2_NOT);
  ::drawZoomFigure(Dc, *GetDocument(), m_edit.subMode == ModeDrill, m_zoomMarks, m_edit.drillSquare);
  gdi::SetROP2(Dc, OldRop);
}

void drawZoomFigure(gdi::HDC Dc, const ProjectState &Doc, bool Drill, const ZoomMarks &Marks,
                    int32_t (&DrillSquare)[4]) {
  const int(&R)[4] = Doc.m_visibleGridRect;
  auto ClampX = [&R](int32_t X) { return std::clamp(X, std::min(R[0], R[2]), std::max(R[0], R[2])); };
  auto ClampY = [&R](int32_t Y) { return std::clamp(Y, std::min(R[1], R[3]), std::max(R[1], R[3])); };
  auto Line = [Dc](int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    gdi::MoveToEx(Dc, X1, Y1, nullptr);
    gdi::LineTo(Dc, X2, Y2);
  };
  auto Box = [&Line](int32_t L, int32_t T, int32_t Rt, int32_t B) {
    Line(L, T, L, B);
    Line(L, B, Rt, B);
    Line(Rt, B, Rt, T);
    Line(Rt, T, L, T);
  };
  const int32_t X1 = Marks.anchorX, Y1 = Marks.anchorY;
  if (Drill) {
    // A square centred on the anchor, and a cross through it.
    const int32_t C = std::max(std::abs(Marks.cornerX - X1), std::abs(Marks.cornerY - Y1));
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
  if (!Doc || std::none_of(std::begin(m_edit.paletteOpen), std::end(m_edit.paletteOpen),
                           [](int32_t Open) { return Open != 0; }))
    return;
  std::string X = " ", Y = " ", Row = " ", Col = " ";
  if (WithPosition) {
    const LogicalPoint M = m_edit.lastMouse;
    X = formatMessage("%.2f %s", logicalToWorld(*Doc, M.x, 0), Doc->m_lengthLabel.c_str());
    Y = formatMessage("%.2f %s", logicalToWorld(*Doc, M.y, 1), Doc->m_lengthLabel.c_str());
    int32_t R = 0, C = 0;
    if (!findCellOfPoint(*Doc, M.x, M.y, R, C))
      return;
    Row = formatMessage("%d", R);
    Col = formatMessage("%d", C);
  }
  const int Mode = std::clamp(Doc->m_editMode, 1, 10);
  const int Palette = PaletteOfInputMode[Mode];
  m_surface->setPaletteText(Palette, 1055, X);
  m_surface->setPaletteText(Palette, 1053, Y);
  m_surface->setPaletteText(Palette, 1096, Row);
  m_surface->setPaletteText(Palette, 1097, Col);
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
  for (size_t i = 0; i < Cells.row.size() && i < Cells.col.size() && Found < 0; ++i)
    if (Cells.row[i] == Row && Cells.col[i] == Col)
      Found = int(i);
  for (int k = 0; k < 6; ++k) {
    std::string Text = " ";
    if (k < L.Count && Found < 0)
      Text = L.None[k];
    else if (k < L.Count && size_t(k) < Cells.conc.size() &&
             size_t(Found) < Cells.conc[size_t(k)].size())
      Text =
          L.Value[k] + formatMessage("%g", Cells.conc[size_t(k)][size_t(Found)] * Doc.m_concFactor);
    m_surface->setPaletteText(PaletteConstantConc, 1347 + k, Text);
  }
}

// ---- Scrolling --------------------------------------------------------------

void CPluvexView::updateScrollBars() {
  CPluvexDoc *Doc = GetDocument();
  if (!Doc || !m_zoomActive) {
    win::SetScrollRange(m_hWnd, win::SB_HORZ, 0, 0, true);
    win::SetScrollRange(m_hWnd, win::SB_VERT, 0, 0, true);
    return;
  }
  setZoomScrollPositions(*Doc, m_edit);
  win::SetScrollRange(m_hWnd, win::SB_HORZ, -100, 100, true);
  win::SetScrollPos(m_hWnd, win::SB_HORZ, m_edit.hScrollShown, true);
  win::SetScrollRange(m_hWnd, win::SB_VERT, -100, 100, true);
  win::SetScrollPos(m_hWnd, win::SB_VERT, m_edit.vScrollShown, true);
}

void CPluvexView::onScroll(bool Vertical, unsigned Code, int Position) {
  CPluvexDoc *Doc = GetDocument();
  if (!Doc || !gridExists())
    return;
  bool Hide = false;
  const int Bar = Vertical ? win::SB_VERT : win::SB_HORZ;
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

// ---- Palettes ---------------------------------------------------------------

namespace {

// The species list of each transport option.
constexpr int SpeciesListOfOption[5] = {1372, 1371, 1373, 1374, 1375};

bool GridLocked(const ProjectState &Doc) {
  if (Doc.m_noFlowDefined == 2 || Doc.m_noFlowComplete || !Doc.m_featureList.empty())
    return true;
  return std::any_of(std::begin(Doc.m_boundaryConc), std::end(Doc.m_boundaryConc),
                     [](const BoundaryConcPoints &P) { return !P.row.empty(); });
}

constexpr const char *GridLockMessage =
    "You can no longer refine your grid by adding/removing rows and columns.\r\n\r\n"
    "You can refine the grid only if the grid is blank\r\n"
    "or contains ONLY an overlay, the flow coordinates and wells.\r\n\r\n"
    "The prescence of rivers, lakes, no-flow boundaries, initial condition plumes,\r\n"
    "boundary condition constant concentrations etc.\r\n"
    "locks the grid rows and columns.\r\n\r\n"
    "You have to start over with a new grid\r\n"
    "or delete the rivers, lakes etc. to enable editing of your present grid.";

// The species labels and the "none" texts of the constant-concentration
// palette by option.
struct ConcPaletteTexts {
  const char *Labels[6];
  const char *Current[6];
  int Fields;
};
constexpr ConcPaletteTexts ConcTexts[5] = {
    {{"Single Const.", " ", " ", " ", " ", " "},
     {"Concentration = none", " ", " ", " ", " ", " "},
     1},
    {{"PCE", "TCE", "DCE", "VC", " ", " "},
     {"PCE = none", "TCE = none", "DCE = none", "VC  = none", " ", " "},
     4},
    {{"BTEX", "O2", " ", " ", " ", " "}, {"BTEX = none", "O2 = none ", " ", " ", " ", " "}, 2},
    {{"BTEX", "O2", "NO3", "IRON(II)", "SO4", "CH4"},
     {"BTEX = none", "O2 = none", "NO3 = none", "IRON(II) = none", "SO4 = none", "CH4 = none"},
     6},
    {{"BTEX", "O2", "NO3", "IRON(II)", "SO4", "CH4"},
     {"BTEX = none", "O2 = none", "NO3 = none", "IRON(II) = none", "SO4 = none", "CH4 = none"},
     6},
};

} // namespace

void CPluvexView::refreshPlumePalette() {
  CPluvexDoc *Doc = GetDocument();
  CMainFrame *Frame = frame();
  if (!Doc || !Frame || !m_surface)
    return;
  const win::HWND Bar = Frame->m_palettes[PalettePlume].m_hWnd;
  const int o = std::clamp(Doc->m_transportOption, 1, 5) - 1;
  const int s = std::clamp(Doc->m_currentSpecies, 1, 6) - 1;
  // Only what differs is changed, and then the palette is repainted whole:
  // this runs at every drawing of the map.
  bool Changed = false;
  auto Show = [Bar, &Changed](int Id, bool Shown) {
    const win::HWND Item = win::GetDlgItem(Bar, Id);
    if (!Item || win::IsWindowVisible(Item) == Shown)
      return;
    win::ShowWindow(Item, Shown ? win::SW_SHOW : win::SW_HIDE);
    Changed = true;
  };
  auto Enable = [Bar, &Changed](int Id, bool Enabled) {
    const win::HWND Item = win::GetDlgItem(Bar, Id);
    if (!Item || win::IsWindowEnabled(Item) == Enabled)
      return;
    win::EnableWindow(Item, Enabled);
    Changed = true;
  };
  auto Title = [Bar, &Changed](const std::string &Text) {
    const win::HWND Item = win::GetDlgItem(Bar, 1500);
    if (!Item || win::GetWindowTextString(Item) == Text)
      return;
    win::SetWindowText(Item, Text.c_str());
    Changed = true;
  };
  const std::string Concentration =
      formatMessage("Plume concentration %s", Doc->m_concLabel.c_str());
  const bool Active = Doc->m_plumeActivate[o][s] != 0;
  for (int Id : {33029, 33030, 1264, 1265, 1266})
    Enable(Id, Active);
  const bool Draw = win::IsDlgButtonChecked(Bar, 33029) == win::BST_CHECKED;
  const bool ReadFile = !Draw && win::IsDlgButtonChecked(Bar, 33030) == win::BST_CHECKED;
  if (!Active) {
    for (int Id : {32917, 32913, 32918, 32919, 32920, 1270})
      Show(Id, false);
    Title("Plume is inactive");
  } else if (!Draw && !ReadFile) {
    Title(Concentration);
  } else {
    int Side = 0;
    for (int i = 0; i < 3; ++i)
      if (win::IsDlgButtonChecked(Bar, 1264 + i) == win::BST_CHECKED)
        Side = i;
    for (int i = 0; i < 3; ++i)
      Show(PlumeSideIndicators[i], Draw && i == Side);
    for (int Id : {1270, 1264, 1265, 1266, 32838, 1010, 32917, 32913})
      Show(Id, Draw);
    // The point buttons need a line on the chosen side to act on.
    const bool Present = findPlumeLine(*Doc, FeatureLeftPlume + Side, s + 1) != nullptr;
    for (int Id : {32918, 32919, 32920})
      Show(Id, Draw && Present);
    Show(1595, ReadFile);
    Show(1617, ReadFile);
    Show(32836, Draw || Doc->m_surferPlumeSet[o][s] == 1);
    Title(Draw ? Concentration : "Read surfer file");
  }
  if (Changed)
    win::InvalidateRect(Bar, nullptr, true);
}

void CPluvexView::openPalette(int Palette, int InputMode) {
  CPluvexDoc *Doc = GetDocument();
  CMainFrame *Frame = frame();
  if (!Doc || !Frame)
    return;
  Frame->closeAllEditPalettes();
  std::fill(std::begin(m_edit.paletteOpen), std::end(m_edit.paletteOpen), 0);
  Doc->m_editMode = InputMode;
  m_edit.paletteOpen[Palette] = 1;
  m_edit.mapShown = 1;
  if (Palette != PaletteGrid)
    m_edit.subMode = ModeNone;
  m_edit.pointEditMode = ModeNone;
  Frame->ShowControlBar(&Frame->m_palettes[size_t(Palette)], true);
  Frame->RecalcLayout();
  takeMouse(false);
  GetDocument()->m_editSubMode = 5;
  Invalidate(true);
}

void CPluvexView::openPlumePalette() {
  CPluvexDoc *Doc = GetDocument();
  CMainFrame *Frame = frame();
  if (!Doc || !Frame)
    return;
  Doc->m_currentSpecies = 1;
  m_edit.plumeSide = 0;
  for (int32_t &Present : m_edit.boundaryPresent)
    Present = 0;
  const bool Visible = win::IsWindowVisible(Frame->m_palettes[PalettePlume].m_hWnd);
  openPalette(PalettePlume, 8);
  const win::HWND Bar = Frame->m_palettes[PalettePlume].m_hWnd;
  const bool Left = findPlumeLine(*Doc, FeatureLeftPlume, 1) != nullptr;
  m_edit.boundaryPresent[0] = Left;
  m_surface->setPaletteText(PalettePlume, 32917, plumeBoundaryButtonText(0, Left));
  for (int Id : {32918, 32919, 32920})
    m_surface->showPaletteItem(PalettePlume, Id, Left);
  m_surface->setPaletteText(PalettePlume, 1270,
                            std::string("Edit ") + PlumeSideNames[0] + " Boundary Points");
  win::CheckRadioButton(Bar, 33029, 33030, 33029);
  win::CheckRadioButton(Bar, 1264, 1266, 1264);
  for (int i = 0; i < 3; ++i)
    m_surface->showPaletteItem(PalettePlume, PlumeSideIndicators[i], i == 0);
  const int Option = Doc->m_transportOption;
  if (Option >= 1 && Option <= 5) {
    m_surface->setPaletteText(PalettePlume, 1304,
                              formatMessage("Option %d Plume Generator", Option));
    for (int o = 1; o <= 5; ++o)
      m_surface->showPaletteItem(PalettePlume, SpeciesListOfOption[o - 1], o == Option);
    win::SendMessage(win::GetDlgItem(Bar, SpeciesListOfOption[Option - 1]), win::CB_SETCURSEL, 0,
                     0);
  }
  m_surface->setPaletteText(PalettePlume, 1500,
                            formatMessage("Plume concentration %s", Doc->m_concLabel.c_str()));
  // A second Plume command while the palette shows hides it.
  if (Visible)
    closePalette(PalettePlume);
  m_edit.featureEditTarget = 6;
}

void CPluvexView::closePalette(int Palette) {
  CPluvexDoc *Doc = GetDocument();
  CMainFrame *Frame = frame();
  if (!Doc || !Frame)
    return;
  Frame->hidePalette(Palette);
  Frame->showCoordinatesPalette();
  std::fill(std::begin(m_edit.paletteOpen), std::end(m_edit.paletteOpen), 0);
  m_edit.paletteOpen[PaletteCoordinates] = 1;
  Doc->m_editMode = 1;
  m_edit.subMode = m_edit.pointEditMode = ModeNone;
  // The zoom state follows the window shown: a zoomed window keeps its
  // scroll bars.
  bool Full = true;
  for (int Value = 0; Value < 4; ++Value)
    Full = Full && Doc->m_viewExtent[Value][2] == Doc->m_viewExtent[Value][0];
  m_zoomActive = Full ? 0 : 1;
  Frame->RecalcLayout();
  GetDocument()->m_editSubMode = 5;
  Invalidate(true);
}

void CPluvexView::installEditCommands() {
  auto Doc = [this] { return GetDocument(); };
  auto Context = [this] { return editContext(); };
  // Runs an editing worker on the document, when there is one.
  auto RunEdit = [this](const std::function<void(EditContext &)> &Worker) {
    if (!GetDocument())
      return;
    EditContext C = editContext();
    Worker(C);
  };
  auto OnEditCommand = [this, RunEdit](unsigned Id, std::function<void(EditContext &)> Worker) {
    OnCommandId(Id, [RunEdit, Worker = std::move(Worker)] { RunEdit(Worker); });
  };
  // Analyze > Flow checks the no-flow region and the rivers and lakes
  // first.
  m_analyzeSteps.verifyNoFlowRegion = [this, Context] {
    if (!GetDocument())
      return NoFlowCheck::Valid;
    EditContext C = Context();
    if (validateNoFlowRegion(C))
      return NoFlowCheck::Valid;
    // A refused region is undone by the check; a cancelled one stays.
    return noFlowRegionComplete(*GetDocument()) ? NoFlowCheck::Cancelled : NoFlowCheck::Conflict;
  };
  m_analyzeSteps.featureConflictsOk = [this](CSiteFeature &Feature) {
    return checkFeatureSelfIntersection(Feature, 0) == 1 &&
           checkFeatureOnNoFlowCells(*GetDocument(), Feature) == 1;
  };
  // Palettes of the menus.
  OnCommandId(32793, [this, Doc] {
    if (!Doc())
      return;
    if (GridLocked(*Doc())) {
      afx::AfxMessageBox(GridLockMessage);
      return;
    }
    openPalette(PaletteGrid, 2);
  });
  OnCommandId(32794, [this] { openPalette(PaletteWells, 3); });
  OnCommandId(32811, [this, Doc] {
    openPalette(PaletteNoFlow, 4);
    if (!Doc())
      return;
    m_surface->setPaletteText(PaletteNoFlow, 32844,
                              Doc()->m_noFlowDefined == 2 ? "Delete Boundary Line"
                                                          : "Add Boundary Line");
    m_surface->setPaletteText(PaletteNoFlow, 32843,
                              Doc()->m_noFlowComplete == 1 ? "Delete Inactive Point"
                                                           : "Add Inactive Point");
  });
  OnCommandId(32893, [this] {
    openPalette(PaletteRivers, 6);
    m_edit.featureEditTarget = 6;
  });
  OnCommandId(32894, [this] {
    openPalette(PaletteLakes, 7);
    m_edit.featureEditTarget = 6;
  });
  OnCommandId(33022, [this] { openPalette(PaletteMonitor, 10); });
  OnCommandId(32952, [this, Doc] {
    if (!Doc())
      return;
    openPalette(PaletteConstantConc, 9);
    m_edit.subMode = m_edit.pointEditMode = ModeConstantCells;
    const int Option = std::clamp(Doc()->m_transportOption, 1, 5);
    const ConcPaletteTexts &T = ConcTexts[Option - 1];
    for (int k = 0; k < 6; ++k) {
      m_surface->setPaletteText(PaletteConstantConc, 1353 + k, T.Labels[k]);
      m_surface->setPaletteText(PaletteConstantConc, 1347 + k, T.Current[k]);
      m_surface->showPaletteItem(PaletteConstantConc, 1341 + k, k < T.Fields);
    }
  });
  OnCommandId(32982, [this] { openPlumePalette(); });
  // Closing buttons.
  const std::pair<unsigned, int> Closers[] = {
      {32886, PaletteGrid},         {32892, PaletteWells}, {1572, PaletteMonitor},
      {32890, PaletteRivers},       {32891, PaletteLakes}, {32889, PaletteNoFlow},
      {1255, PaletteReferenceHead}, {1267, PalettePlume},  {32971, PaletteConstantConc}};
  for (const auto &[Id, Palette] : Closers)
    OnCommandId(Id, [this, Palette = Palette] { closePalette(Palette); });
  // Grid palette.
  for (int Mode : {ModeAddRow, ModeAddColumn, ModeRemoveRow, ModeRemoveColumn})
    OnCommandId(unsigned(32778 + Mode), [this, Mode] {
      m_edit.subMode = Mode;
      m_edit.lineShown = 0;
      GetDocument()->m_editSubMode = 5;
      Invalidate(true);
    });
  for (unsigned Id : {32779u, 32780u, 32781u, 32782u})
    OnUpdateCommandUI(
        Id, [this](afx::CCmdUI *Ui) { Ui->Enable(m_edit.paletteOpen[PaletteGrid] != 0); });
  OnCommandId(32907, [this, Doc] {
    if (!Doc())
      return;
    m_edit.subMode = ModeNone;
    if (afx::AfxMessageBox("All grid refining (rows and columns added and deleted) will be "
                           "lost.\r\nContinue anyway???",
                           afx::MB_YESNO) != afx::IDYES)
      return;
    if (!runGridSpecDlg(*Doc()))
      return;
    rebuildUniformGrid(*Doc());
    m_zoomActive = 0;
    Doc()->SetModifiedFlag(true);
    Doc()->m_needRepaint = Doc()->m_needRepaint2 = Doc()->m_needRepaint3 = 0;
    closePalette(PaletteGrid);
  });
  // Wells and monitor points: adding needs nothing, removing something to
  // remove.
  auto EnterMarkMode = [this](int32_t Mode) {
    m_edit.subMode = Mode;
    m_edit.rubberBandActive = 0;
    Invalidate(true);
  };
  OnCommandId(32784, [EnterMarkMode] { EnterMarkMode(ModeAddWell); });
  OnCommandId(1571, [EnterMarkMode] { EnterMarkMode(ModeAddMonitorPoint); });
  const struct {
    unsigned Id;
    int32_t Mode;
    const char *NothingToRemove;
  } RemoveModes[] = {{32814, ModeRemoveWells, "No wells to delete"},
                     {1573, ModeRemoveMonitorPoints, "No concentration monitor points to delete"}};
  for (const auto &R : RemoveModes)
    OnCommandId(R.Id, [Doc, EnterMarkMode, R] {
      if (!Doc())
        return;
      const bool Empty =
          R.Mode == ModeRemoveWells ? Doc()->m_wellList.empty() : Doc()->m_pointList.empty();
      if (Empty) {
        afx::AfxMessageBox(R.NothingToRemove);
        return;
      }
      EnterMarkMode(R.Mode);
    });
  // Rivers and lakes. Id 1008 is also a picture of the plume palette and of
  // the coordinates palette: only the river palette's button starts a river.
  for (const auto &[Id, EditMode, Kind] :
       {std::tuple{1008u, 6, FeatureRiver}, std::tuple{32863u, 7, FeatureLake}})
    OnEditCommand(Id, [EditMode = EditMode, Kind = Kind](EditContext &C) {
      if (C.Doc.m_editMode == EditMode)
        startNewFeature(C, Kind);
    });
  const std::pair<unsigned, int> PointModes[] = {
      {32871, ModeRemoveRiver},   {32872, ModeRemoveRiverPoint}, {32873, ModeMoveRiverPoint},
      {1150, ModeAddRiverPoint},  {1146, ModeRemoveLake},        {1147, ModeRemoveLakePoint},
      {32877, ModeMoveLakePoint}, {32878, ModeAddLakePoint},     {32918, ModeRemovePlumePoint},
      {32919, ModeAddPlumePoint}, {32920, ModeMovePlumePoint}};
  for (const auto &[Id, Mode] : PointModes)
    OnEditCommand(Id, [Mode = Mode](EditContext &C) { enterFeatureEditMode(C, Mode); });
  // No-flow and reference head.
  OnEditCommand(32844, onNoFlowLineButton);
  OnEditCommand(32843, onNoFlowPointButton);
  OnEditCommand(1256, onAddRemoveReferenceHead);
  OnCommandId(32904, [this, Doc] {
    if (Doc() && runRegionalFlowDlg(*Doc()))
      Invalidate(true);
  });
  // Plume palette: the sides and the boundary line of the side.
  for (int Side = 0; Side < 3; ++Side)
    OnCommandId(unsigned(1264 + Side), [this, Doc, Side] {
      if (!Doc())
        return;
      m_edit.plumeSide = Side;
      const bool Present =
          findPlumeLine(*Doc(), FeatureLeftPlume + Side, Doc()->m_currentSpecies) != nullptr;
      m_edit.boundaryPresent[Side] = Present;
      m_surface->setPaletteText(PalettePlume, 32917, plumeBoundaryButtonText(Side, Present));
      m_surface->setPaletteText(PalettePlume, 1270,
                                std::string("Edit ") + PlumeSideNames[Side] + " Boundary Points");
      for (int i = 0; i < 3; ++i)
        m_surface->showPaletteItem(PalettePlume, PlumeSideIndicators[i], i == Side);
      for (int Id : {32918, 32919, 32920})
        m_surface->showPaletteItem(PalettePlume, Id, Present);
    });
  // Draw or Read File for the option's current species; the palette
  // follows at the next repaint.
  for (int Mode : {1, 2})
    OnCommandId(unsigned(33028 + Mode), [this, Doc, Mode] {
      if (!Doc())
        return;
      const int o = std::clamp(Doc()->m_transportOption, 1, 5) - 1;
      Doc()->m_plumeEditState[o][std::clamp(Doc()->m_currentSpecies, 1, 6) - 1] = Mode;
      if (CMainFrame *Frame = frame())
        Frame->updatePlumePaletteButtons();
      Invalidate(true);
    });
  OnCommandId(1617, [this, Doc] {
    if (!Doc())
      return;
    const int o = std::clamp(Doc()->m_transportOption, 1, 5) - 1;
    const int s = std::clamp(Doc()->m_currentSpecies, 1, 6) - 1;
    if (Doc()->m_surferPlumeData[o][s].empty()) {
      afx::AfxMessageBox("Surfer file plume does not exist.");
      return;
    }
    Doc()->m_surferPlumeData[o][s].clear();
    Doc()->m_surferPlumeSet[o][s] = 0;
    Doc()->m_plumeChoice[o][s] = 0;
    Doc()->SetModifiedFlag(true);
    Invalidate(true);
    afx::AfxMessageBox("Surfer file plume removed.");
  });
  OnCommandId(32913, [Doc] {
    if (Doc())
      runPlumeDataDlg(*Doc(), 0);
  });
  // The Gaussian option selection of the current option (none for 1).
  OnCommandId(32949, [Doc] {
    if (!Doc())
      return;
    std::unique_ptr<CGaussSelectDlg> Dialog;
    switch (Doc()->m_transportOption) {
    case 2:
      Dialog = std::make_unique<CGaussOption2Dlg>();
      break;
    case 3:
      Dialog = std::make_unique<CGaussOption3Dlg>();
      break;
    case 4:
    case 5:
      Dialog = std::make_unique<CGaussOption45Dlg>();
      break;
    default:
      return;
    }
    Dialog->m_pDoc = Doc();
    Dialog->DoModal();
  });
  // Commands no menu sends any more.
  OnCommandId(32815, [] { afx::AfxMessageBox("This command not implemented yet."); });
  OnCommandId(32950, [] { afx::AfxMessageBox("This calculation is not implemented yet."); });
  // The cell commands of the river and lake palettes enter modes no mouse
  // event acts on.
  const std::tuple<unsigned, int32_t, const char *> CellCommands[] = {
      {32874, 115, "Command add river cell not completed yet."},
      {32876, 116, "Command remove river cell not completed yet."},
      {32879, 121, "Command add lake cell not completed yet."},
      {32880, 122, "Command remove lake cell not completed yet."}};
  for (const auto &[Id, Mode, Text] : CellCommands)
    OnCommandId(Id, [RunEdit, Mode = Mode, Text = Text] {
      afx::AfxMessageBox(Text);
      RunEdit([Mode](EditContext &C) { enterFeatureEditMode(C, Mode); });
    });
  OnCommandId(32917, [this, Doc, Context] {
    if (!Doc() || m_edit.plumeSide < 0 || m_edit.plumeSide > 2)
      return;
    const int Side = m_edit.plumeSide;
    if (CSiteFeature *Line =
            findPlumeLine(*Doc(), FeatureLeftPlume + Side, Doc()->m_currentSpecies)) {
      m_edit.subMode = m_edit.pointEditMode = ModeNone;
      removeFeatureRecord(*Doc(), Line);
      m_edit.boundaryPresent[Side] = 0;
      m_surface->setPaletteText(PalettePlume, 32917, plumeBoundaryButtonText(Side, false));
      Doc()->SetModifiedFlag(true);
      Invalidate(true);
      return;
    }
    EditContext C = Context();
    startNewFeature(C, FeatureLeftPlume + Side);
  });
}
