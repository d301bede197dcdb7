// File New, File Close and the DXF overlay commands.
#include "app/shell/frame/ProjectCommands.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/SiteSetupDlgs.h"
#include "app/document/dialogs/TransportDlgs.h"
#include "app/edit/GridBuild.h"
#include "app/io/DxfReader.h"
#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/PluvexView.h"
#include "app/shell/frame/ShellResources.h"
#include "app/sitemap/ViewMapping.h"

#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <utility>

namespace {

// Index of the grid palette among the main frame's palettes, as hidePalette() takes it.
constexpr int GridPalette = 1;

// A null frame is accepted, since the overlay and grid functions take the frame as a pointer that
// may be null.
void repaint(CMainFrame *Frame) {
  if (Frame)
    win::InvalidateRect(Frame->m_hWnd, nullptr, true);
}

CPluvexView *viewOf(CMainFrame *Frame) {
  // The cast is unchecked, so the frame's active view must be a CPluvexView whenever there is one.
  return Frame ? static_cast<CPluvexView *>(Frame->GetActiveView()) : nullptr;
}

void clearZoom(CMainFrame *Frame) {
  if (CPluvexView *View = viewOf(Frame))
    View->endZoom();
}

std::string lowerCase(std::string Text) {
  // The characters pass through unsigned char because tolower is undefined for negative values,
  // which letters beyond ASCII can have as plain char.
  std::transform(Text.begin(), Text.end(), Text.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return Text;
}

// The extension of a path's file name (after its last '.'), or "".
std::string extensionOf(const std::string &Path) {
  const size_t Slash = Path.find_last_of("/\\");
  const size_t Dot = Path.rfind('.');
  // A dot before the last slash belongs to a folder: "maps.old/site" has no extension, while
  // "maps.old/site.DXF" gives "DXF".
  if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash))
    return "";
  return Path.substr(Dot + 1);
}

void resetEditPalettes(CMainFrame &Frame) {
  Frame.closeAllEditPalettes();
  Frame.showCoordinatesPalette();
  // The layout is computed last, when it is settled which palettes are open.
  Frame.RecalcLayout();
}

// The grid extents and counts of File New from a drawing: the drawing's
// extents rounded outward to nice values, the shorter axis's steps
// balanced.
void proposeGridFromExtents(ProjectState &Doc) {
  // On entry the extents are the drawing's, as loadDxfOverlay() left them; both ranges are worked
  // out before any of them is overwritten.
  const NiceRange X = computeNiceRange(Doc.m_gridStartX, Doc.m_gridStopX);
  const NiceRange Y = computeNiceRange(Doc.m_gridStartY, Doc.m_gridStopY);
  double StepX = X.step, StepY = Y.step;
  int32_t CountX = static_cast<int32_t>(X.steps), CountY = static_cast<int32_t>(Y.steps);
  // The steps serve only this balancing. The document stores extents and counts, from which the
  // grid lines are spaced later.
  adjustShortSideDivisions(X.start, X.end, Y.start, Y.end, StepX, StepY, CountX, CountY);
  Doc.m_gridStartX = X.start;
  Doc.m_gridStopX = X.end;
  Doc.m_gridStartY = Y.start;
  Doc.m_gridStopY = Y.end;
  Doc.m_nGridCols = CountX;
  Doc.m_nGridRows = CountY;
}

// Appends one row to a table of parallel columns.
void PushRow(std::initializer_list<std::pair<std::vector<double> *, double>> Cells) {
  // Each column named gets one value, so a caller that lists every numeric column of a table keeps
  // them equally long and one index addresses a whole row.
  for (const auto &[Column, Value] : Cells)
    Column->push_back(Value);
}

} // namespace

void clearProjectEditing(CMainFrame &Frame) {
  // The view may be missing; the palettes are reset all the same.
  if (CPluvexView *View = viewOf(&Frame))
    View->clearEditState();
  resetEditPalettes(Frame);
}

bool offerToSaveProject(CPluvexDoc &Doc) {
  if (Doc.IsModified()) {
    char Text[1024];
    std::snprintf(Text, sizeof Text, "Save file %s ?", Doc.m_projectFileName.c_str());
    // The save runs only after a Yes. When it fails the function returns before the flag is
    // cleared, so the project still counts as modified.
    if (afx::AfxMessageBox(Text, afx::MB_YESNO | afx::MB_ICONQUESTION) == afx::IDYES &&
        !Doc.saveProject())
      return false;
  }
  // Reached after a save, after a No and for an unmodified project. A No therefore gives the
  // changes up, and a second call won't ask again.
  Doc.SetModifiedFlag(false);
  return true;
}

bool newProject(CMainFrame &Frame) {
  CPluvexDoc *Doc = Frame.m_pDoc;
  // The offer to save comes before anything is cleared, so a failed save leaves the project as it
  // was.
  if (!Doc || !offerToSaveProject(*Doc))
    return false;
  clearGridLines(*Doc);
  repaint(&Frame);
  // Nothing of the project closed is left in the new one, and no map is
  // left to zoom, scroll or edit.
  Doc->deleteProjectContents();
  // The editing state is reset after the contents are deleted and before the caller goes on, so
  // the view keeps no edit begun on the old project.
  clearProjectEditing(Frame);
  // No project is open: neither the window nor the document names the one
  // closed.
  Doc->SetTitle("");
  Frame.SetWindowText(MainWindowTitle);
  return true;
}

bool runGridSpecDialog(CMainFrame &Frame, CPluvexDoc &Doc, int Flag) {
  const bool Ok = runGridSpecDlg(Doc);
  // Only File New passes 1. A cancel there leaves no grid to show, whereas a cancel while editing
  // an existing grid must keep its lines.
  if (!Ok && Flag == 1) {
    clearGridLines(Doc);
    Frame.hidePalette(GridPalette);
    Frame.hidePalette(0);
  }
  // This runs after OK and cancel alike, so a zoom from before the dialog does not outlast it.
  clearZoom(&Frame);
  return Ok;
}

int layOutUniformGrid(CMainFrame *Frame, CPluvexDoc &Doc, int Flag) {
  // The lines are rebuilt from the document's extents and counts, so these must be set before the
  // call; the repaint comes last to show the finished state.
  rebuildUniformGrid(Doc);
  clearZoom(Frame);
  if (Flag && Frame)
    Frame->showCoordinatesPalette();
  Doc.m_editMode = 1;
  repaint(Frame);
  return 1;
}

void onFileNew(CMainFrame &Frame) {
  // From here on the old project is closed: cancelling a later dialog ends File New without
  // bringing it back.
  if (!newProject(Frame))
    return;
  CPluvexDoc &Doc = *Frame.m_pDoc;
  resetEditPalettes(Frame);
  repaint(&Frame);
  Doc.m_dxfFileName.clear();
  if (!runSelectUnitsDlg(Doc, 0))
    return;
  CCoordTypeDlg Coordinates;
  // The dialog's choice and m_noDxfOverlay share one meaning: 0 takes the site coordinates from a
  // DXF drawing, and other values mean no drawing is asked for.
  Coordinates.m_coordType = Doc.m_noDxfOverlay;
  if (Coordinates.DoModal() != win::IDOK)
    return;
  Doc.m_noDxfOverlay = Coordinates.m_coordType;
  // The drawing is loaded before the grid dialog because check 0 fills in the extents and counts
  // that the dialog then starts from.
  if (Doc.m_noDxfOverlay == 0 && !addDxfOverlay(&Frame, Doc, 0))
    return;
  if (!runGridSpecDialog(Frame, Doc, 1))
    return;
  // The project counts as modified once its grid is accepted, so closing it will offer to save.
  Doc.SetModifiedFlag(true);
  layOutUniformGrid(&Frame, Doc, 1);
  Doc.m_showDxfOverlay = Doc.m_showDxfText = Doc.m_showDxfArcs = Doc.m_showBoundaryNames = 1;
  runTransportOptionDlg(Doc, true);
}

void onAddDxfOverlay(CMainFrame &Frame) {
  if (!Frame.m_pDoc)
    return;
  // Set before the load, because loadDxfOverlay() passes the test for 0 on to the reader.
  Frame.m_pDoc->m_noDxfOverlay = 0;
  addDxfOverlay(&Frame, *Frame.m_pDoc, 1);
}

void onRemoveDxfOverlay(CMainFrame &Frame) {
  CPluvexDoc *Doc = Frame.m_pDoc;
  if (!Doc)
    return;
  // Only the display switches and the file name change; the entity tables are emptied by the next
  // load, through clearDxfOverlay().
  Doc->m_showDxfOverlay = Doc->m_showDxfText = Doc->m_showDxfArcs = Doc->m_showBoundaryNames = 0;
  Doc->m_dxfFileName.clear();
  repaint(&Frame);
}

int addDxfOverlay(CMainFrame *Frame, CPluvexDoc &Doc, int Check) {
  afx::CFileDialog Dialog(true, "dxf", "*.dxf", afx::OFN_HIDEREADONLY | afx::OFN_OVERWRITEPROMPT,
                          "DXF files (*.dxf) |*.dxf||");
  if (Dialog.DoModal() != afx::IDOK)
    return 0;
  const std::string Path = Dialog.GetPathName();
  // The extension is lowered first because loadDxfOverlay() compares it exactly: "SITE.DXF" is
  // accepted as "dxf".
  if (!loadDxfOverlay(Frame, Doc, lowerCase(extensionOf(Path)), Path, Check))
    return 0;
  // A grid that exists keeps its lines, extents and counts together.
  if (Check == 0)
    proposeGridFromExtents(Doc);
  return 1;
}

void appendDxfOverlay(CPluvexDoc &Doc, const dxf::DxfDrawing &Drawing) {
  // Rows are added behind those already present, so a caller that wants to replace the overlay
  // must empty the tables first, as loadDxfOverlay() does.
  DxfLineTable &Lines = Doc.m_pDxfLines;
  for (const dxf::OverlaySegment &S : Drawing.segments)
    PushRow({{&Lines.x1, S.x1}, {&Lines.y1, S.y1}, {&Lines.x2, S.x2}, {&Lines.y2, S.y2}});
  DxfTextTable &Texts = Doc.m_pDxfTexts;
  for (const dxf::OverlayText &T : Drawing.texts) {
    PushRow({{&Texts.x, T.x}, {&Texts.y, T.y}});
    // PushRow() takes numbers only, so the string is appended by itself; it must happen once per
    // text to stay in step with the other columns.
    Texts.text.push_back(T.text);
    PushRow({{&Texts.height, T.height},
             {&Texts.widthFactor, T.widthFactor},
             {&Texts.rotation, T.rotation}});
  }
  DxfCircleTable &Circles = Doc.m_pDxfCircles;
  for (const dxf::OverlayCircle &C : Drawing.circles)
    PushRow({{&Circles.x, C.x}, {&Circles.y, C.y}, {&Circles.radius, C.radius}});
  DxfArcTable &Arcs = Doc.m_pDxfArcs;
  for (const dxf::OverlayArc &A : Drawing.arcs)
    PushRow({{&Arcs.x, A.x},
             {&Arcs.y, A.y},
             {&Arcs.radius, A.radius},
             {&Arcs.startAngle, A.startAngle},
             {&Arcs.endAngle, A.endAngle}});
}

int loadDxfOverlay(CMainFrame *Frame, CPluvexDoc &Doc, const std::string &Extension,
                   const std::string &Chosen, int Check) {
  // A copy: the caller may pass the document's own overlay name, which
  // emptying the overlay clears.
  const std::string Path = Chosen;
  // The type is checked before anything is cleared, so a wrong file leaves the present overlay
  // untouched.
  if (Extension != "dxf") {
    afx::AfxMessageBox("ERROR: file " + Path + " is invalid type.");
    return 0;
  }
  Doc.clearDxfOverlay();
  Doc.m_dxfFileName = Path;
  dxf::DxfDrawing Drawing;
  const int Read = dxf::readDxfDrawing(Path, Drawing, Doc.m_noDxfOverlay == 0);
  appendDxfOverlay(Doc, Drawing);
  // The companion files are the reader's outputs only: the overlay is
  // loaded without them, and the user learns which were not written.
  for (const std::string &Unwritten : Drawing.unwrittenFiles)
    afx::AfxMessageBox("Unable to create file " + Unwritten);
  if (const std::string Skipped = dxf::skippedEntitiesMessage(Path, Drawing); !Skipped.empty())
    afx::AfxMessageBox(Skipped);
  if (!Read) {
    afx::AfxMessageBox("DXF file read UNSUCCESSFUL.");
    return 0;
  }
  // A minimum above the maximum marks a drawing without bounds; comparing such values with the
  // grid would mean nothing.
  const bool Empty = Drawing.overlayMinX > Drawing.overlayMaxX;
  if (Check == 0) {
    // A drawing with nothing to show leaves the extents for the grid dialog.
    if (!Empty) {
      Doc.m_gridStartX = Drawing.overlayMinX;
      Doc.m_gridStopX = Drawing.overlayMaxX;
      Doc.m_gridStartY = Drawing.overlayMinY;
      Doc.m_gridStopY = Drawing.overlayMaxY;
    }
    return 1;
  }
  // Touching the limit is not beyond it: for a grid from 0 to 100, a drawing from 20 to 100 fits,
  // and one from 20 to 100.5 brings up the question. One side over is enough.
  const bool Beyond =
      !Empty &&
      (Doc.m_gridStartX > Drawing.overlayMinX || !(Doc.m_gridStopX >= Drawing.overlayMaxX) ||
       Doc.m_gridStartY > Drawing.overlayMinY || !(Doc.m_gridStopY >= Drawing.overlayMaxY));
  if (Beyond &&
      afx::AfxMessageBox(
          "The overlay limits are beyond the specified grid limits.\r\n"
          "The overlay data outside the grid will be clipped.\r\n\r\n"
          "You may:\r\n"
          "1)  Adjust the grid boundries using the 'Edit Grid parameters' command,\r\n"
          "       (provided no wells, rivers, lakes, no-flow boundaries etc. have been added "
          "yet,)\r\n"
          "2)  Leave the data clipped,\r\n"
          "3)  Not load the overlay data.\r\n\r\n"
          "Do you still wish to load the overlay data?",
          afx::MB_YESNO) != afx::IDYES) {
    // The drawing is already in the tables at this point, so declining works through these
    // switches, and the result 0 tells the caller that no overlay is in use.
    Doc.m_noDxfOverlay = 1;
    Doc.m_showDxfOverlay = 0;
    repaint(Frame);
    return 0;
  }
  // Both switches are set because an earlier refusal may have left them the other way round.
  Doc.m_showDxfOverlay = 1;
  Doc.m_noDxfOverlay = 0;
  repaint(Frame);
  return 1;
}
