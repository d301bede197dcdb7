// "Flow Analysis Results": the modal dialog from which the user plots the
// flow results in the engine. Each of its four buttons writes one plot
// macro and starts the engine on HEAD.PLT with it (FlowPlotMacros.h).
#pragma once

#include "platform/afx/Dialog.h"

class CPluvexDoc;
namespace win {
struct ResourceTable;
}

constexpr int IDD_FLOW_RESULTS = 251;
constexpr int IDC_PLOT_LINE_CONTOURS = 1008;
constexpr int IDC_PLOT_SHADED_CONTOURS = 1009;
constexpr int IDC_PLOT_VECTORS = 1010;
constexpr int IDC_PLOT_CAPTURE_ZONE = 1011;

class CFlowResultsDlg : public afx::CDialog {
public:
  CFlowResultsDlg();
  // Stored by the opener before DoModal.
  CPluvexDoc *m_pDoc = nullptr;

protected:
  // Counts the extracting wells into the document, enables the capture-zone
  // plot only when there is one, and writes the boundary geometry file.
  bool OnInitDialog() override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
};

// Adds template 251 to the site program's resource table.
void AddFlowResultsTemplates(win::ResourceTable &Table);
