// CPluvexView, the site map view: it draws the project's grid with its
// axes and title, the rivers, lakes and plume lines and the DXF overlay in
// the logical square -1000..1000 (y up), prints the same picture, and takes
// the commands of the map: zooming, the analyses and their checks, the
// result plots and the copy to the clipboard. The mapping itself is the
// document's (updateSiteMapMapping).
#pragma once

#include "app/edit/EditState.h"
#include "app/shell/frame/AnalysisChecks.h"
#include "app/sitemap/ViewMapping.h"

#include "platform/afx/FrameWnd.h"
#include "platform/afx/View.h"
#include "platform/win/Cursor.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class CPluvexDoc;
class CMainFrame;

// Rivers and lakes are never hidden; a plume line is, unless it has points,
// belongs to the current transport option and its species is displayed.
bool isFeatureHidden(const ProjectState &Doc, const CSiteFeature &Feature);

// The plume palette's boundary button for a side (0 left, 1 centre, 2 right)
// whose line is or is not present: "Delete Left Boundary", "Add Right
// Boundary" ...
std::string plumeBoundaryButtonText(int Side, bool Present);

// The circle of radius 20 and the cross of arms 40 of every point marker.
void drawCircleAndCross(gdi::HDC Dc, int X, int Y);

// A line of the map as cutSegmentForDrawing left it; nothing when none is.
void drawLogicalSegment(gdi::HDC Dc, const std::optional<LogicalSegment> &Segment);

// An arc of a circle in logical units (y up), counter-clockwise from the
// start angle to the end angle (degrees), as a polyline.
void drawArc(gdi::HDC Dc, int Cx, int Cy, int Radius, double StartDegrees, double EndDegrees);

// The zoom rubber band (the rectangle of the anchor and the corner) or the
// drill figure (a square centred on the anchor, cut at the visible grid and
// stored in DrillSquare, and a cross), with the device context's raster
// operation.
void drawZoomFigure(gdi::HDC Dc, const ProjectState &Doc, bool Drill, const ZoomMarks &Marks,
                    int32_t (&DrillSquare)[4]);

class CPluvexView : public afx::CView {
public:
  CPluvexView();
  // The view's pane in the frame; stores the view in the document.
  bool Create(afx::CViewSite *Frame, win::UINT Id = afx::AFX_IDW_PANE_FIRST) override;
  CPluvexDoc *GetDocument() const;

  void OnPrepareDC(afx::CDC *pDC, afx::CPrintInfo *pInfo = nullptr) override;
  void OnDraw(afx::CDC *pDC) override;
  bool OnEraseBkgnd(afx::CDC *pDC) override;
  bool OnPreparePrinting(afx::CPrintInfo *pInfo) override;

  // The zoom state of the map: set by the zoom and drill tools and while
  // the window is zoomed; the rectangle marked with the mouse.
  int m_zoomActive = 0;
  ZoomMarks m_zoomMarks;

  // Commands (see the command table in the constructor).
  void onAnalyzeFlow();
  void onPlotFlowResults();
  void onPlotResultsButton();
  // The Gaussian plume plot of the current species (2) or of every species
  // of the option (3).
  void plotPlume(int Kind);
  void onCopyMapToClipboard();
  // The background-concentration dialog; only OK marks the option's
  // background as entered.
  void onBackgroundConcentration();
  // Analyze > Transport: duplicate plumes resolved first (Cancel ends it).
  void onAnalyzeTransport();
  void runResolvePlumes();
  // The zoom and drill tools: the map is zoomed, the mouse marks the box.
  void startZoomTool(int EditMode);
  // 1 when HEAD.PLT is the analysis's own but inputs changed since and the
  // user chose not to plot it.
  int confirmStaleFlowResults() const;
  void onZoomOutPartially();
  void onResetZoom();
  // 1 when HEAD.PLT in the project directory is the one of the last flow
  // analysis.
  int isFlowResultFileCurrent() const;
  // The dialogs and checks Analyze > Flow calls (unset editors: the
  // frame's input dialogs).
  FlowInputEditors m_editors;
  AnalyzeFlowSteps m_analyzeSteps;

  // A grid exists: it has column lines.
  bool gridExists() const;

  // ---- Editing the map with the mouse and keys (PluvexViewEdit.cpp)
  // The editing state of the map; the edit workers act through the view's
  // surface (palettes, repaints, the device context of a handler).
  EditState m_edit;
  EditContext editContext();
  // Runs an edit worker on the document through the view's surface, so the
  // map shows the edit as it does the mouse's, and gives back the device
  // context the worker held.
  void runEditWorker(const std::function<void(EditContext &)> &Worker);
  // The mouse handlers at device coordinates, the scroll bars and the keys.
  void onMouseMove(int X, int Y);
  void onButtonDown(bool Left, int X, int Y);
  void onLeftButtonUp();
  void onScroll(bool Vertical, unsigned Code, int Position);
  void onKeyDown(unsigned Key);
  // The part of the map a feature covers is drawn again (after the
  // document's dialogs changed the feature).
  void invalidateFeatureArea(CSiteFeature &Feature);
  // Opens a palette (MainFrame's palette index) for an input mode.
  void openPalette(int Palette, int InputMode);
  void closePalette(int Palette);
  // The plume palette of the current option, left side, species 1.
  void openPlumePalette();
  // The plume palette's controls for a side (0 left, 1 centre, 2 right)
  // whose line is or is not present: the boundary buttons, the caption of
  // its points and the side's indicator.
  void showPlumeSide(int Side, bool Present);
  // The plume palette brought in line with the document at each drawing of
  // the map: an inactive plume's palette says so and offers no editing;
  // "Draw" offers the lines' commands, "Read File" the Surfer file's.
  void refreshPlumePalette();
  // The read-out of the cursor position, or blanks without a position.
  void showCursorReadOut(bool WithPosition);
  // In the constant-concentration mode: the listed concentrations of the
  // cell under the mouse, or "none".
  void showCellConcentrations(int32_t Row, int32_t Col);
  // The scroll bars of a zoomed window, or none.
  void updateScrollBars();
  // The map shown whole: the zoom ends, and with it a zoom or drill tool in
  // use.
  void endZoom();
  // A project was read or emptied: no zoom, no tool, edit or mark of the
  // project before goes on (the editing state as the view starts with it).
  void clearEditState();

protected:
  bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                 win::LRESULT *Result) override;

private:
  void installEditCommands();
  // At each drawing of the map: scroll bars that are up without a zoom are
  // removed. (The zoom commands bring them once the window is zoomed, not
  // when a zoom tool is chosen, so the map does not shift under the tool.)
  void removeScrollBarsWithoutZoom();
  // The no-flow region, constant-concentration cells, wells and the
  // reference head.
  void drawSiteMarks(afx::CDC &Dc);
  void drawFeatureCellLayer(afx::CDC &Dc);
  // The monitor points over everything else, then the editing feedback.
  void drawMonitorPointsAndFeedback(afx::CDC &Dc);
  // The highlighted grid line, the zoom rubber band, the no-flow points.
  void drawEditFeedback(afx::CDC &Dc);
  void endZoomDrag();
  // The zoom or drill figure inverted on the view: drawn twice it is gone.
  void drawZoomFigure();
  void takeMouse(bool Take);
  class Surface;
  std::shared_ptr<Surface> m_surface;
  bool m_crossCursor = false;
  win::HCURSOR m_previousCursor;
  // The width of the map's lines in logical units: 0 (one pixel) on the
  // screen; on a page, one window pixel scaled as the map is, and at least
  // a pixel at 72 dots an inch (set by OnPrepareDC), so that the page's
  // lines show at any resolution it is printed or viewed at.
  int m_lineWidth = 0;
  // Half the width and half the height of the window or page in logical
  // units about the map's centre (set by OnPrepareDC): what labels must
  // keep within.
  double m_halfArea[2] = {1300, 1300};
  void drawAxisLines(afx::CDC &Dc);
  void drawGridLines(afx::CDC &Dc);
  void drawMapTitle(afx::CDC &Dc);
  void drawAxisLabels(afx::CDC &Dc);
  // Under the x axis's last label: the title of the transport option.
  void drawTransportModelTitle(afx::CDC &Dc, int Y);
  void drawFeatures(afx::CDC &Dc);
  // The diamonds of the plumes read from Surfer files (current option,
  // species displayed) through their extents' midpoints, with diagonals.
  void drawPlumeExtentBoxes(afx::CDC &Dc);
  // A logical segment (ends of any magnitude) cut at the visible grid;
  // nothing when outside.
  void drawClippedSegment(afx::CDC &Dc, double X1, double Y1, double X2, double Y2);
  // The enclosing strips along the grid's edges while the compliance-point
  // palette is open.
  void drawInflowStrips(afx::CDC &Dc);
  void drawOverlayArcs(afx::CDC &Dc);
  // A point marker (circle and cross) where the map is editable.
  void drawPointMarker(afx::CDC &Dc, int X, int Y);
  void drawOverlay(afx::CDC &Dc);
  void drawPrompt(afx::CDC &Dc);
  // A segment in logical units, each end clamped into Rect (left, top,
  // right, bottom with top > bottom); shapes beyond +-32760 are skipped.
  void drawSegmentInRect(afx::CDC &Dc, const int (&Rect)[4], int X1, int Y1, int X2, int Y2);
  void windowRect(int (&Rect)[4]) const;
  CMainFrame *frame() const;
};
