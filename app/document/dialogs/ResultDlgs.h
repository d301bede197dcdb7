// The concentration-versus-time result dialogs: one small dialog per
// transport option with a button per plot. Each button starts the engine on
// a data file and a macro file the transport run wrote into the project's
// TEMP folder; the dialog stays open for further plots until Exit.
#pragma once

#include "platform/afx/Dialog.h"

#include <string>
#include <vector>

class CPluvexDoc;

constexpr int IDD_CONC_RESULTS1 = 252;
constexpr int IDD_CONC_RESULTS3 = 255;
constexpr int IDD_CONC_RESULTS45 = 256;
constexpr int IDD_CONC_RESULTS2 = 257;

// One plot button: the files it plots.
struct ConcResultPlot {
  int button;
  bool well; // FALSE: a compliance or monitor point plot
  std::string macroFile;
  std::string dataFile;
};

class CConcResultsDlg : public afx::CDialog {
public:
  CPluvexDoc *m_pDoc = nullptr;

  // The plot buttons of the dialog of a transport option (1 to 5) with
  // their file names; empty for any other option.
  static std::vector<ConcResultPlot> plotsOfOption(int Option);

protected:
  CConcResultsDlg(int TemplateId, int Option);
  // Greys the well buttons when the last run had no extraction wells, the
  // point buttons when it had no result points.
  bool OnInitDialog() override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;

private:
  std::vector<ConcResultPlot> m_plots;
};

class CConcResults1Dlg : public CConcResultsDlg {
public:
  CConcResults1Dlg() : CConcResultsDlg(IDD_CONC_RESULTS1, 1) {}
};
class CConcResults2Dlg : public CConcResultsDlg {
public:
  CConcResults2Dlg() : CConcResultsDlg(IDD_CONC_RESULTS2, 2) {}
};
class CConcResults3Dlg : public CConcResultsDlg {
public:
  CConcResults3Dlg() : CConcResultsDlg(IDD_CONC_RESULTS3, 3) {}
};
// Options 4 and 5 share one dialog; Option picks the files.
class CConcResults45Dlg : public CConcResultsDlg {
public:
  explicit CConcResults45Dlg(int Option) : CConcResultsDlg(IDD_CONC_RESULTS45, Option) {}
};

// The opener: nothing opens when the results are out of date and the user
// chose not to plot them; otherwise the dialog of the current option runs.
// The dialog's result, 0 when none ran.
intptr_t runConcTimeResultsDlg(CPluvexDoc &Doc);
