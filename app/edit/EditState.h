// The editing state of the site map that lives only while the program runs:
// what a click does (the sub-mode and the armed point mode), the point being
// dragged or inserted, the markers on the screen, the last mouse position,
// and the side effects an edit asks of the view (EditSurface). The project
// data itself is the document's; the workers in this folder change it.
#pragma once

#include "app/document/ProjectState.h"
#include "app/document/SiteRecords.h"

#include "platform/gdi/Gdi.h"

#include <cstdint>
#include <string>

struct ProjectState;

// What an edit asks of the view beyond the document. The default does
// nothing, so the document-level workers run without a window in tests.
class EditSurface {
public:
  virtual ~EditSurface() = default;
  // The whole view, with or without erasing.
  virtual void invalidate(bool /*Erase*/) {}
  // A logical rectangle of the view (left, top, right, bottom), erased.
  virtual void invalidateLogical(int /*Left*/, int /*Top*/, int /*Right*/, int /*Bottom*/) {}
  // A control text of an edit palette (palette index as the main frame
  // numbers them).
  virtual void setPaletteText(int /*Palette*/, int /*ControlId*/, const std::string &) {}
  virtual std::string paletteText(int /*Palette*/, int /*ControlId*/) { return {}; }
  virtual void showPaletteItem(int /*Palette*/, int /*ControlId*/, bool /*Show*/) {}
  // Gives the cross cursor back and releases the mouse capture.
  virtual void releaseMouse() {}
  // Marks the project modified (the document's SetModifiedFlag).
  virtual void setModified() {}
  // A client device context of the view prepared for logical units, for
  // the markers drawn at once; NULL without a window.
  virtual gdi::HDC clientDc() { return gdi::HDC(); }
  // The progress of a long check (percent); FALSE when the user cancelled
  // it. endProgress closes what the first report opened.
  virtual bool reportProgress(int /*Percent*/) { return true; }
  virtual void endProgress() {}
  // A lake's interior cells after its points changed.
  virtual void computeLakeInterior(CSiteFeature &) {}
  // The dialogs a new feature or well opens (river data, lake data, plume
  // data, well and monitor-point data) and the regional flow entry; FALSE
  // when cancelled.
  virtual bool editFeatureData(CSiteFeature &) { return false; }
  virtual bool editWellData(CWellRecord &) { return false; }
  virtual bool editMonitorPointData(CMonitorPoint &) { return false; }
  virtual bool editRegionalFlow() { return false; }
};

// Palette indices of the main frame (MainFrame's m_palettes order).
enum EditPalette : int {
  PaletteCoordinates = 0,
  PaletteGrid = 1,
  PaletteWells = 2,
  PaletteMonitor = 3,
  PaletteRivers = 4,
  PaletteLakes = 5,
  PaletteNoFlow = 6,
  PaletteReferenceHead = 7,
  PalettePlume = 8,
  PaletteConstantConc = 9,
};

// Sub-modes: what a click on the map does.
enum EditSubMode : int32_t {
  ModeNone = 0,
  ModeAddRow = 1,
  ModeAddColumn = 2,
  ModeRemoveRow = 3,
  ModeRemoveColumn = 4,
  ModeZoom = 5,
  ModeDrill = 6,
  ModeZoomOut = 7,
  ModeZoomReset = 8,
  ModeAddWell = 101,
  ModeRemoveWells = 102,
  ModeBoundaryLine = 103,
  ModeInactivePoint = 104,
  ModeDrawFeature = 106,
  ModeRemoveRiver = 111,
  ModeRemoveRiverPoint = 112,
  ModeMoveRiverPoint = 113,
  ModeAddRiverPoint = 114,
  ModeRemoveLake = 117,
  ModeRemoveLakePoint = 118,
  ModeMoveLakePoint = 119,
  ModeAddLakePoint = 120,
  ModeReferenceHead = 123,
  ModeRemovePlumePoint = 125,
  ModeAddPlumePoint = 126,
  ModeMovePlumePoint = 127,
  ModeReport = 128,
  ModeConstantCells = 129,
  ModeAddMonitorPoint = 130,
  ModeRemoveMonitorPoints = 131,
};

// The kind whose point markers show (0-4, 5 none) is the document's
// m_editSubMode, which other commands reset too.
struct EditState {
  int32_t subMode = ModeNone;       // the document's editMode of the map
  int32_t pointEditMode = ModeNone; // armed point mode: workers run while equal
  int32_t featureEditTarget = 0;    // 0 rivers, 1 lakes, 6 plume palette open
  int32_t plumeSide = 0;            // 0 left, 1 centre, 2 right
  int32_t boundaryPresent[3] = {0, 0, 0};
  int32_t paletteOpen[10] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  int32_t mapShown = 1;

  // The last logical mouse position.
  LogicalPoint lastMouse;
  // Grid-line editing: a rubber or highlighted line is on the screen.
  int32_t lineShown = 0;
  LogicalPoint rubberAt;
  int32_t highlightedLine = -1;
  int32_t previousLine = -1;

  // Point editing (move and add): 0 idle, 1 marker shown, 2 point picked.
  int32_t dragState = 0;
  // The feature the point workers act on, by its place in the list (-1 none).
  int32_t featureIndex = -1;
  int32_t currentPointIndex = -1;
  int32_t insertIndex = -1;
  int32_t anchorPointIndex = -1;
  LogicalPoint markerAt;
  int32_t markerRow = 0, markerCol = 0;
  double footX = 0, footY = 0;
  LogicalPoint footAt;

  // A new feature being drawn: its rubber segment.
  LogicalPoint rubberStart, rubberEnd;
  int32_t featureRubberShown = 0;
  // The line could not be ended on the feature under the pointer, and the
  // user was told: not again until the pointer has left it.
  bool lineRefusedUnderPointer = false;

  // Zoom rectangle drag (modes 5 and 6).
  int32_t rubberBandActive = 0;
  int32_t zoomApplied = 0;
  int32_t drillSquare[4] = {0, 0, 0, 0}; // left, top, right, bottom

  // The scroll positions shown and last applied (-100 .. 100).
  int32_t hScrollShown = 0, hScrollApplied = 0;
  int32_t vScrollShown = 0, vScrollApplied = 0;

  // The no-flow region's handle is rebuilt on demand from its vertices.
  int32_t noFlowRecomputeCells = 1;
};

// What one edit works on: the project, the editing state and the view.
struct EditContext {
  ProjectState &Doc;
  EditState &State;
  EditSurface &Surface;
};

// The input change step after an edit: the project is modified, the
// results computed from the changed inputs are dropped
// (ProjectState::dropResultsOf with Uses, Option and Species), and the view
// repainted when it showed flow results that are no longer current.
void markInputsChanged(EditContext &C, unsigned Uses = InputFeedsFlow, int Option = 0,
                       int Species = 0);
// The same for a change of a feature's points: a river's or a lake's feed
// the flow, a plume line's the plume of its option and species.
void markFeatureChanged(EditContext &C, int32_t Kind, int32_t Option, int32_t Species);
inline void markFeatureChanged(EditContext &C, const CSiteFeature &F) {
  markFeatureChanged(C, F.kind, F.option, F.species);
}
