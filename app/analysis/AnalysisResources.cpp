// The template of the "Analyse" dialog (136), with the positions its layout
// fixes: the log list in a framed status window and the five buttons below
// it; the transport and result-choice templates are added with it.
#include "app/analysis/FlowDialog.h"
#include "app/analysis/ResultMenus.h"
#include "app/analysis/TransportDialog.h"

#include "app/document/dialogs/DialogTemplateBuilders.h"

namespace {

using namespace pluvex_templates;

DialogTemplate Analyse() {
  DialogTemplate T = pluvex_templates::Dialog("Analyse", 330, 189);
  const DWORD PushStyle = WS_TABSTOP;
  T.Items = {
      DialogItem(IDOK, "Button", "Exit", BS_DEFPUSHBUTTON | PushStyle, 184, 155, 58, 14),
      DialogItem(pluvex_templates::IDC_STATIC, "Button", "Status window", BS_GROUPBOX, 7, 7, 312,
                 173),
      DialogItem(IDC_ANALYSIS_LOG, "ListBox", "",
                 WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_DISABLENOSCROLL | LBS_NOTIFY |
                     WS_TABSTOP | LBS_NOINTEGRALHEIGHT,
                 23, 22, 279, 106),
      DialogItem(IDC_START_ANALYSIS, "Button", "Start analysis", BS_PUSHBUTTON | PushStyle, 127,
                 135, 58, 14),
      DialogItem(IDC_STOP_ANALYSIS, "Button", "Stop analysis", BS_PUSHBUTTON | PushStyle, 69, 135,
                 58, 14),
      DialogItem(IDC_PRINT_LOG, "Button", "Print", BS_PUSHBUTTON | PushStyle, 69, 155, 58, 14),
      DialogItem(ID_PLOT_RESULTS, "Button", "Plot results", BS_PUSHBUTTON | PushStyle, 185, 135, 58,
                 14),
  };
  return T;
}

} // namespace

void AddAnalysisTemplates(win::ResourceTable &Table) {
  Table.Dialogs[IDD_ANALYSE] = Analyse();
  AddTransportAnalysisTemplate(Table);
  AddResultChoiceTemplates(Table);
}
