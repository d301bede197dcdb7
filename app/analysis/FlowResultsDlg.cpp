// The flow results dialog: its start-up state and its four plot buttons.
#include "app/analysis/FlowResultsDlg.h"

#include "app/analysis/BoundaryGeometry.h"
#include "app/analysis/FlowPlotMacros.h"
#include "app/document/PluvexDoc.h"

// Turns a click on one of the four plot buttons into a plotFlowResults call with the matching
// FlowPlot kind, after start-up has counted the extraction wells and called for the boundary file;
// without a document, start-up stops early and commands go to the base class.
CFlowResultsDlg::CFlowResultsDlg() : CDialog(IDD_FLOW_RESULTS) {}

bool CFlowResultsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pDoc)
    return true;
  m_pDoc->m_resultWellCount = countExtractionWells(*m_pDoc);
  win::EnableWindow(GetDlgItem(IDC_PLOT_CAPTURE_ZONE), m_pDoc->m_resultWellCount != 0);
  // Runs once per opening, before the dialog can take a click on a plot button.
  writeBoundaryFile(m_pDoc);
  return true;
}

bool CFlowResultsDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  if (win::HIWORD(WParam) != win::BN_CLICKED || !m_pDoc)
    return CDialog::OnCommand(WParam, LParam);
  switch (win::LOWORD(WParam)) {
  case IDC_PLOT_LINE_CONTOURS:
    plotFlowResults(*m_pDoc, FlowPlot::LineContours);
    return true;
  case IDC_PLOT_SHADED_CONTOURS:
    plotFlowResults(*m_pDoc, FlowPlot::ShadedContours);
    return true;
  case IDC_PLOT_VECTORS:
    plotFlowResults(*m_pDoc, FlowPlot::Vectors);
    return true;
  case IDC_PLOT_CAPTURE_ZONE:
    plotFlowResults(*m_pDoc, FlowPlot::CaptureZone);
    return true;
  default:
    return CDialog::OnCommand(WParam, LParam);
  }
}
