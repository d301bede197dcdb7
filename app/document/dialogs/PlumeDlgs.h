// The plume dialogs that change the document control by control: the
// species selection of options 2 to 5, the activation of each species'
// plume, and the choice between a drawn and a Surfer-file plume where a
// species has both. The plume data table is in PlumeDataDlg.h.
#pragma once

#include "platform/afx/Dialog.h"

class CPluvexDoc;
struct ProjectState;

constexpr int IDD_GAUSS_OPTION2 = 221;
constexpr int IDD_GAUSS_OPTION3 = 222;
constexpr int IDD_GAUSS_OPTION45 = 223;
constexpr int IDD_PLUME_ACTIVATE = 225;
constexpr int IDD_RESOLVE_PLUME = 271;

// The controls of one species in a species selection dialog.
struct SpeciesSelectRow {
  int radio; // "Select"
  int check; // "Show Always"
  const char *name;
  const char *color;
};

// The species selection dialogs: a click on a species' radio makes it the
// current species at once. The radios start on the first species and the
// checks clear; nothing else is read from or stored into the document.
class CGaussSelectDlg : public afx::CDialog {
public:
  CPluvexDoc *m_pDoc = nullptr;
  int m_selected = 0; // radio index
  int m_showAlways[6] = {};

  // The rows of the dialog of a transport option (2 to 5; 4 and 5 share
  // one), and their count (0 for option 1, which has no such dialog).
  static const SpeciesSelectRow *rowsOfOption(int Option, int *Count);

protected:
  CGaussSelectDlg(int TemplateId, int Option);
  void DoDataExchange(afx::CDataExchange *pDX) override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;

private:
  const SpeciesSelectRow *m_rows = nullptr;
  int m_count = 0;
};

class CGaussOption2Dlg : public CGaussSelectDlg {
public:
  CGaussOption2Dlg() : CGaussSelectDlg(IDD_GAUSS_OPTION2, 2) {}
};
class CGaussOption3Dlg : public CGaussSelectDlg {
public:
  CGaussOption3Dlg() : CGaussSelectDlg(IDD_GAUSS_OPTION3, 3) {}
};
class CGaussOption45Dlg : public CGaussSelectDlg {
public:
  CGaussOption45Dlg() : CGaussSelectDlg(IDD_GAUSS_OPTION45, 4) {}
};

// The check of each option and species in the activation dialog.
int plumeActivateCheckId(int Option, int Species);

// "ACTIVATE and DISPLAY": each check shows and toggles the m_plumeActivate
// entry of its option and species at once, repainting the main window, so
// Cancel keeps what was clicked.
class CPlumeActivateDlg : public afx::CDialog {
public:
  CPlumeActivateDlg();
  CPluvexDoc *m_pDoc = nullptr;

protected:
  bool OnInitDialog() override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
};

// The radio pair of a species in the conflict dialog (species 1 to 6):
// the drawn plume, then the Surfer-file plume.
struct PlumeChoicePair {
  int drawn;
  int surfer;
};
extern const PlumeChoicePair ResolvePlumePairs[6];

// The first species (in m_featureList order of the centre lines of the
// current option) whose drawn plume has Gaussian results and a Surfer plume
// too, without a choice between them; 0 when there is none.
int firstUnresolvedPlumeConflict(const ProjectState &Doc);

// "Resolve Plume Conflicts": one radio pair per species of the current
// option, enabled where a conflict exists; a click stores the choice at
// once. OK is refused while a conflict has no choice.
class CResolvePlumeDlg : public afx::CDialog {
public:
  CResolvePlumeDlg();
  CPluvexDoc *m_pDoc = nullptr;
  int m_selection[6] = {-1, -1, -1, -1, -1, -1};

protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(afx::CDataExchange *pDX) override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
};

// ---- Openers

// The species selection dialog of the current option; nothing for option
// 1. The returned value is the dialog's (IDOK, IDCANCEL), 0 when none ran.
intptr_t runSpeciesSelectionDlg(CPluvexDoc &Doc);
// The activation dialog; on OK the main window is repainted again, and in
// both cases the plume tools of the edit palette are refreshed.
intptr_t runPlumeActivateDlg(CPluvexDoc &Doc);
// The conflict dialog on the current option. IDCANCEL abandons the caller.
intptr_t runResolvePlumeDlg(CPluvexDoc &Doc);
