// File New, File Close and the DXF overlay commands.
#include "app/shell/frame/ProjectCommands.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/SiteSetupDlgs.h"
#include "app/document/dialogs/TransportDlgs.h"
#include "app/io/DxfReader.h"
#include "app/shell/ViewMapping.h"
#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/PluvexView.h"

#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

constexpr int GridPalette = 1, WellsPalette = 2, MonitorPalette = 3;

void repaint(CMainFrame *Frame) {
  if (Frame)
    win::InvalidateRect(Frame->m_hWnd, nullptr, true);
}

CPluvexView *viewOf(CMainFrame *Frame) {
  return Frame ? static_cast<CPluvexView *>(Frame->GetActiveView()) : nullptr;
}

void clearZoom(CMainFrame *Frame) {
  if (CPluvexView *View = viewOf(Frame))
    View->m_zoomActive = 0;
}

std::string lowerCase(std::string Text) {
  std::transform(Text.begin(), Text.end(), Text.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return Text;
}

// The extension of a path's file name (after its last '.'), or "".
std::string extensionOf(const std::string &Path) {
  const size_t Slash = Path.find_last_of("/\\");
  const size_t Dot = Path.rfind('.');
  if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash))
    return "";
  return Path.substr(Dot + 1);
}

// Empties every grid line, so that the site map is no longer drawn.
void clearGridLines(ProjectState &Doc) {
  for (auto *Lines : {&Doc.m_rowLineLX1, &Doc.m_rowLineLY1, &Doc.m_rowLineLX2, &Doc.m_rowLineLY2,
                      &Doc.m_colLineLX1, &Doc.m_colLineLY1, &Doc.m_colLineLX2, &Doc.m_colLineLY2})
    Lines->clear();
  for (auto *Lines : {&Doc.m_rowLineX1, &Doc.m_rowLineY1, &Doc.m_rowLineX2, &Doc.m_rowLineY2,
                      &Doc.m_colLineX1, &Doc.m_colLineY1, &Doc.m_colLineX2, &Doc.m_colLineY2})
    Lines->clear();
}

void resetEditPalettes(CMainFrame &Frame) {
  Frame.closeAllEditPalettes();
  Frame.showCoordinatesPalette();
  Frame.RecalcLayout();
}

// The grid extents and counts of File New from a drawing: the drawing's
// extents rounded outward to nice values, the shorter axis's steps
// balanced.
void proposeGridFromExtents(ProjectState &Doc) {
  const NiceRange X = computeNiceRange(Doc.m_gridStartX, Doc.m_gridStopX);
  const NiceRange Y = computeNiceRange(Doc.m_gridStartY, Doc.m_gridStopY);
  double StepX = X.step, StepY = Y.step;
  int32_t CountX = static_cast<int32_t>(X.steps), CountY = static_cast<int32_t>(Y.steps);
  adjustShortSideDivisions(X.start, X.end, Y.start, Y.end, StepX, StepY, CountX, CountY);
  Doc.m_gridStartX = X.start;
  Doc.m_gridStopX = X.end;
  Doc.m_gridStartY = Y.start;
  Doc.m_gridStopY = Y.end;
  Doc.m_nGridCols = CountX;
  Doc.m_nGridRows = CountY;
}

} // namespace

bool offerToSaveProject(CPluvexDoc &Doc) {
  if (Doc.IsModified()) {
    char Text[1024];
    std::snprintf(Text, sizeof Text, "Save file %s ?", Doc.m_projectFileName.c_str());
    if (afx::AfxMessageBox(Text, afx::MB_YESNO | afx::MB_ICONQUESTION) == afx::IDYES &&
        !Doc.saveProject())
      return false;
  }
  Doc.SetModifiedFlag(false);
  return true;
}

bool newProject(CMainFrame &Frame) {
  CPluvexDoc *Doc = Frame.m_pDoc;
  if (!Doc || !offerToSaveProject(*Doc))
    return false;
  clearGridLines(*Doc);
  repaint(&Frame);
  for (int Palette : {GridPalette, WellsPalette, MonitorPalette})
    Frame.hidePalette(Palette);
  Doc->m_gridSpecified = 0;
  Doc->m_aquiferGiven = 0;
  Doc->m_rechargeGiven = 0;
  Doc->m_satThicknessGiven = 0;
  Doc->deleteProjectContents();
  Doc->clearDxfOverlay();
  resetEditPalettes(Frame);
  return true;
}

bool runGridSpecDialog(CMainFrame &Frame, CPluvexDoc &Doc, int Flag) {
  const bool Ok = runGridSpecDlg(Doc);
  if (!Ok && Flag == 1) {
    clearGridLines(Doc);
    Frame.hidePalette(GridPalette);
    Frame.hidePalette(0);
  }
  clearZoom(&Frame);
  return Ok;
}

int layOutUniformGrid(CMainFrame *Frame, CPluvexDoc &Doc, int Flag) {
  // The site map's full extent: the grid rounded outward to nice steps.
  const NiceRange X = computeNiceRange(Doc.m_gridStartX, Doc.m_gridStopX);
  const NiceRange Y = computeNiceRange(Doc.m_gridStartY, Doc.m_gridStopY);
  Doc.m_tickStepX = X.step;
  Doc.m_tickStepY = Y.step;
  Doc.m_tickCountX = static_cast<int32_t>(X.steps);
  Doc.m_tickCountY = static_cast<int32_t>(Y.steps);
  adjustShortSideDivisions(X.start, X.end, Y.start, Y.end, Doc.m_tickStepX, Doc.m_tickStepY,
                           Doc.m_tickCountX, Doc.m_tickCountY);
  const double Extent[4] = {X.start, X.end, Y.start, Y.end};
  for (int Value = 0; Value < 4; ++Value)
    for (int Slot = 0; Slot < 3; ++Slot)
      Doc.m_viewExtent[Value][Slot] = Extent[Value];

  clearGridLines(Doc);
  const int Cols = std::max(1, Doc.m_nGridCols), Rows = std::max(1, Doc.m_nGridRows);
  for (int i = 0; i <= Cols; ++i) {
    const double Xi = Doc.m_gridStartX + i * (Doc.m_gridStopX - Doc.m_gridStartX) / Cols;
    Doc.m_colLineX1.push_back(Xi);
    Doc.m_colLineX2.push_back(Xi);
    Doc.m_colLineY1.push_back(Doc.m_gridStartY);
    Doc.m_colLineY2.push_back(Doc.m_gridStopY);
  }
  for (int i = 0; i <= Rows; ++i) {
    const double Yi = Doc.m_gridStartY + i * (Doc.m_gridStopY - Doc.m_gridStartY) / Rows;
    Doc.m_rowLineY1.push_back(Yi);
    Doc.m_rowLineY2.push_back(Yi);
    Doc.m_rowLineX1.push_back(Doc.m_gridStartX);
    Doc.m_rowLineX2.push_back(Doc.m_gridStopX);
  }
  // The mapping of every zoom slot, and the logical ends of the lines.
  Doc.fitSiteMapToViewExtent();
  clearZoom(Frame);
  if (Flag && Frame)
    Frame->showCoordinatesPalette();
  Doc.m_editMode = 1;
  repaint(Frame);
  return 1;
}

void onFileNew(CMainFrame &Frame) {
  if (!newProject(Frame))
    return;
  CPluvexDoc &Doc = *Frame.m_pDoc;
  resetEditPalettes(Frame);
  repaint(&Frame);
  Doc.m_dxfFileName.clear();
  if (!runSelectUnitsDlg(Doc, 0))
    return;
  CCoordTypeDlg Coordinates;
  Coordinates.m_coordType = Doc.m_noDxfOverlay;
  if (Coordinates.DoModal() != win::IDOK)
    return;
  Doc.m_noDxfOverlay = Coordinates.m_coordType;
  if (Doc.m_noDxfOverlay == 0 && !addDxfOverlay(&Frame, Doc, 0))
    return;
  if (!runGridSpecDialog(Frame, Doc, 1))
    return;
  Doc.SetModifiedFlag(true);
  layOutUniformGrid(&Frame, Doc, 1);
  Doc.m_showDxfOverlay = Doc.m_showDxfText = Doc.m_showDxfArcs = Doc.m_showBoundaryNames = 1;
  runTransportOptionDlg(Doc, true);
}

void onAddDxfOverlay(CMainFrame &Frame) {
  if (!Frame.m_pDoc)
    return;
  Frame.m_pDoc->m_noDxfOverlay = 0;
  addDxfOverlay(&Frame, *Frame.m_pDoc, 1);
}

void onRemoveDxfOverlay(CMainFrame &Frame) {
  CPluvexDoc *Doc = Frame.m_pDoc;
  if (!Doc)
    return;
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
  if (!loadDxfOverlay(Frame, Doc, lowerCase(extensionOf(Path)), Path, Check))
    return 0;
  // A grid that exists keeps its lines, extents and counts together.
  if (Check == 0)
    proposeGridFromExtents(Doc);
  return 1;
}

void appendDxfOverlay(CPluvexDoc &Doc, const dxf::DxfDrawing &Drawing) {
  for (const dxf::OverlaySegment &S : Drawing.segments) {
    Doc.m_pDxfLines.x1.push_back(S.x1);
    Doc.m_pDxfLines.y1.push_back(S.y1);
    Doc.m_pDxfLines.x2.push_back(S.x2);
    Doc.m_pDxfLines.y2.push_back(S.y2);
  }
  for (const dxf::OverlayText &T : Drawing.texts) {
    Doc.m_pDxfTexts.x.push_back(T.x);
    Doc.m_pDxfTexts.y.push_back(T.y);
    Doc.m_pDxfTexts.text.push_back(T.text);
    Doc.m_pDxfTexts.height.push_back(T.height);
    Doc.m_pDxfTexts.widthFactor.push_back(T.widthFactor);
    Doc.m_pDxfTexts.rotation.push_back(T.rotation);
  }
  for (const dxf::OverlayCircle &C : Drawing.circles) {
    Doc.m_pDxfCircles.x.push_back(C.x);
    Doc.m_pDxfCircles.y.push_back(C.y);
    Doc.m_pDxfCircles.radius.push_back(C.radius);
  }
  for (const dxf::OverlayArc &A : Drawing.arcs) {
    Doc.m_pDxfArcs.x.push_back(A.x);
    Doc.m_pDxfArcs.y.push_back(A.y);
    Doc.m_pDxfArcs.radius.push_back(A.radius);
    Doc.m_pDxfArcs.startAngle.push_back(A.startAngle);
    Doc.m_pDxfArcs.endAngle.push_back(A.endAngle);
  }
}

int loadDxfOverlay(CMainFrame *Frame, CPluvexDoc &Doc, const std::string &Extension,
                   const std::string &Path, int Check) {
  if (Extension != "dxf") {
    afx::AfxMessageBox("ERROR: file " + Path + " is invalid type.");
    return 0;
  }
  Doc.clearDxfOverlay();
  Doc.m_dxfFileName = Path;
  dxf::DxfDrawing Drawing;
  const int Read = dxf::readDxfDrawing(Path, Drawing, Doc.m_noDxfOverlay == 0);
  appendDxfOverlay(Doc, Drawing);
  if (!Read) {
    afx::AfxMessageBox("DXF file read UNSUCCESSFUL.");
    return 0;
  }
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
    Doc.m_noDxfOverlay = 1;
    Doc.m_showDxfOverlay = 0;
    repaint(Frame);
    return 0;
  }
  Doc.m_showDxfOverlay = 1;
  Doc.m_noDxfOverlay = 0;
  repaint(Frame);
  return 1;
}
