// Dialog templates of the concentration-versus-time result dialogs: a
// framed group of plot buttons per dialog and an Exit button that closes
// it.
#include "app/document/TransportOptions.h"
#include "app/document/dialogs/DialogTemplateBuilders.h"
#include "app/document/dialogs/PluvexResources.h"
#include "app/document/dialogs/ResultDlgs.h"

using namespace pluvex_templates;

namespace {

// Options 1, 3, 4 and 5: a well plot and a compliance point plot.
DialogTemplate TwoPlots(const char *Caption, int Option) {
  const std::vector<ConcResultPlot> Plots = CConcResultsDlg::plotsOfOption(Option);
  DialogTemplate T = Dialog(Caption, 184, 86);
  T.Items = {
      Group("Plot concentration vs. time", 7, 5, 170, 52),
      Push(Plots[0].button, "Well concentration vs. time", 14, 17, 156, ButtonCy),
      Push(Plots[1].button, "Compliance pts. conc.vs.time", 14, 36, 156, ButtonCy),
  };
  ButtonRow(T, {Push(IDCANCEL, "Exit", 0, 0)});
  return T;
}

// Option 2: the four species' well plots, then their monitor point plots.
DialogTemplate Option2() {
  const std::vector<ConcResultPlot> Plots = CConcResultsDlg::plotsOfOption(2);
  DialogTemplate T = Dialog("Conc. Pts Results Options 2", 244, 136);
  T.Items = {DialogItem(pluvex_templates::IDC_STATIC, "Static", "*** Select 1 of 8 ***", SS_CENTER,
                        7, 6, 230, 10),
             Group("Well concentrations vs. time", 7, 20, 112, 88),
             Group("Monitor point conc. vs. time", 125, 20, 112, 88)};
  for (int I = 0; I < 4; ++I) {
    const char *Species = TransportOptions[1].species[I];
    T.Items.push_back(Push(Plots[I].button, Species, 14, 33 + 18 * I, 98, ButtonCy));
    T.Items.push_back(Push(Plots[4 + I].button, Species, 132, 33 + 18 * I, 98, ButtonCy));
  }
  ButtonRow(T, {Push(IDCANCEL, "Exit", 0, 0)});
  return T;
}

} // namespace

void AddResultDialogTemplates(win::ResourceTable &Table) {
  Table.Dialogs[IDD_CONC_RESULTS1] = TwoPlots("Conc. Results Option 1", 1);
  Table.Dialogs[IDD_CONC_RESULTS2] = Option2();
  Table.Dialogs[IDD_CONC_RESULTS3] = TwoPlots("Conc. Results Option 3", 3);
  Table.Dialogs[IDD_CONC_RESULTS45] = TwoPlots("Conc. Results Option 4 & 5", 4);
}
