// The concentration-versus-time result dialogs: the file names of each
// plot button, the greying of buttons the last run has no data for, and the
// opener.
#include "app/document/dialogs/ResultDlgs.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ResultFileNames.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/DialogSupport.h"

namespace {

// Slots of the time block of the macro-name table (ResultFileNames.h).
constexpr int WellSlot = 2;
constexpr int MonitorSlot = 3;
constexpr int Option2WellSlot = 8;     // .. 11, one per species
constexpr int Option2MonitorSlot = 12; // .. 15

// The buttons of options 1, 3 and 4/5: well plot, compliance point plot.
struct ButtonPair {
  int well;
  int monitor;
};
constexpr ButtonPair SingleButtons[TransportOptionCount] = {
    {1569, 1570}, {0, 0}, {1583, 1587}, {1585, 1586}, {1585, 1586}};
// Option 2, per species PCE, TCE, DCE, VC.
constexpr int Option2WellButtons[4] = {1588, 1589, 1590, 1591};
constexpr int Option2MonitorButtons[4] = {1571, 1572, 1573, 1574};

std::string DataFile(const char *Stem) {
  return formatMessage("%s.plt", Stem);
}

} // namespace

std::vector<ConcResultPlot> CConcResultsDlg::plotsOfOption(int Option) {
  if (!IsValidTransportOption(Option))
    return {};
  const std::string Mass = DataFile(g_massFileStem[Option - 1]);
  if (Option == 2) {
    std::vector<ConcResultPlot> Plots;
    for (int Species = 0; Species < 4; ++Species)
      Plots.push_back({Option2WellButtons[Species], true,
                       plotMacroName(TimeMacroBlock, 2, Option2WellSlot + Species), Mass});
    for (int Species = 0; Species < 4; ++Species)
      Plots.push_back({Option2MonitorButtons[Species], false,
                       plotMacroName(TimeMacroBlock, 2, Option2MonitorSlot + Species), Mass});
    return Plots;
  }
  const ButtonPair &Buttons = SingleButtons[Option - 1];
  return {
      {Buttons.well, true, plotMacroName(TimeMacroBlock, Option, WellSlot), Mass},
      {Buttons.monitor, false, plotMacroName(TimeMacroBlock, Option, MonitorSlot),
       DataFile(g_monitorConcFileStem[Option - 1])},
  };
}

CConcResultsDlg::CConcResultsDlg(int TemplateId, int Option)
    : CDialog(TemplateId), m_plots(plotsOfOption(Option)) {}

bool CConcResultsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const ConcResultPlot &Plot : m_plots) {
    // The zones of the run's well and point files: its extraction wells and
    // its monitor points.
    const int Count = Plot.well ? m_pDoc->m_resultWellCount : m_pDoc->m_resultPointCount;
    win::EnableWindow(GetDlgItem(Plot.button), Count != 0);
  }
  return true;
}

bool CConcResultsDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  const int Id = win::LOWORD(WParam);
  if (win::HIWORD(WParam) == win::BN_CLICKED)
    for (const ConcResultPlot &Plot : m_plots)
      if (Plot.button == Id) {
        UpdateData(true);
        plotResultWithMacro(m_pDoc->m_pView, Plot.dataFile, Plot.macroFile);
        return true;
      }
  return CDialog::OnCommand(WParam, LParam);
}

intptr_t runConcTimeResultsDlg(CPluvexDoc &Doc) {
  if (checkTransportResultsCurrent(Doc) != 0)
    return 0;
  auto Run = [&Doc](CConcResultsDlg &&Dlg) {
    Dlg.m_pDoc = &Doc;
    return Dlg.DoModal();
  };
  switch (Doc.m_transportOption) {
  case 1:
    return Run(CConcResults1Dlg());
  case 2:
    return Run(CConcResults2Dlg());
  case 3:
    return Run(CConcResults3Dlg());
  case 4:
  case 5:
    return Run(CConcResults45Dlg(Doc.m_transportOption));
  default:
    return 0;
  }
}
