// Template 251 of the flow results dialog, in the geometry the program has
// always used: four plot buttons in a group and Exit below them.
#include "app/analysis/FlowResultsDlg.h"

#include "app/document/dialogs/DialogTemplateBuilders.h"

#include "platform/win/Resources.h"

void AddFlowResultsTemplates(win::ResourceTable &Table) {
  using namespace pluvex_templates;
  DialogTemplate T = Dialog("Flow Analysis Results", 148, 130);
  const DWORD PushStyle = BS_PUSHBUTTON | WS_TABSTOP;
  T.Items = {
      Group("Plot Flow Model Results", 7, 7, 131, 114),
      DialogItem(IDC_PLOT_LINE_CONTOURS, "Button", "Water Level Line Contours", PushStyle, 20, 22,
                 109, 18),
      DialogItem(IDC_PLOT_SHADED_CONTOURS, "Button", "Water Level Shaded Contours", PushStyle, 20,
                 39, 109, 18),
      DialogItem(IDC_PLOT_VECTORS, "Button", "Velocity Vectors", PushStyle, 20, 55, 109, 18),
      DialogItem(IDC_PLOT_CAPTURE_ZONE, "Button", "Capture Zone Results", PushStyle, 20, 70, 109,
                 18),
      DialogItem(IDCANCEL, "Button", "Exit", PushStyle, 20, 94, 109, 18),
  };
  Table.Dialogs[IDD_FLOW_RESULTS] = T;
}
