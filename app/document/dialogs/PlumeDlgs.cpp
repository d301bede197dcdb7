// The species selection, plume activation and plume conflict dialogs with
// their openers. Each writes the document as its controls are clicked.
#include "app/document/dialogs/PlumeDlgs.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/DialogSupport.h"

#include "platform/afx/MessageBox.h"

#include <iterator>

namespace {

// Runs the modal dialogs that pick the current species, switch plumes on or off and choose between
// a drawn and a Surfer plume. Each opener sets m_pDoc before DoModal, because the message handlers
// use it unchecked. A click is matched by control id to an option and species, and the document
// entry is written at once. Changed activations and choices then go through finishValueEdit as
// transport input, while a new current species is only stored.
constexpr SpeciesSelectRow Option2Rows[] = {
    {1306, 1361, "PCE", "Black"},
    {1307, 1312, "TCE", "Red"},
    {1308, 1313, "DCE", "Blue"},
    {1309, 1360, "VC", "Yellow"},
};
constexpr SpeciesSelectRow Option3Rows[] = {
    {1321, 1323, "BTEX", "Black"},
    {1322, 1324, "O2", "Red"},
};
// The position of a row is its species number less one, so the order must follow the species order
// of the option. The ids do not run on from row to row (1365 is followed by 1310), which is why
// clicks are matched by searching the table.
constexpr SpeciesSelectRow Option45Rows[] = {
    {1362, 1366, "BTEX", "Black"},     {1363, 1367, "O2", "Red"},     {1364, 1368, "NO3", "Blue"},
    {1365, 1369, "IRON(II)", "Brown"}, {1310, 1314, "SO4", "Yellow"}, {1311, 1315, "CH4", "Green"},
};

// The first check of each option in the activation dialog; the species of
// an option follow in order, except option 1's single check.
constexpr int ActivateFirstCheck[TransportOptionCount] = {1468, 1480, 1486, 1488, 1494};

bool IsConflict(const ProjectState &Doc, const CSiteFeature &Feature) {
  const int Option = Doc.m_transportOption;
  // The order of the tests matters: IsValidSpecies must pass before Option - 1 and species - 1 are
  // used as indices into m_surferPlumeSet.
  return Feature.kind == FeatureCenterPlume && Feature.option == Option &&
         Feature.gaussComputed != 0 && IsValidSpecies(Option, Feature.species) &&
         Doc.m_surferPlumeSet[Option - 1][Feature.species - 1] == 1;
}

} // namespace

// ---- Species selection

const SpeciesSelectRow *CGaussSelectDlg::rowsOfOption(int Option, int *Count) {
  switch (Option) {
  case 2:
    *Count = static_cast<int>(std::size(Option2Rows));
    return Option2Rows;
  case 3:
    *Count = static_cast<int>(std::size(Option3Rows));
    return Option3Rows;
  case 4:
  case 5:
    *Count = static_cast<int>(std::size(Option45Rows));
    return Option45Rows;
  default:
    *Count = 0;
    return nullptr;
  }
}

CGaussSelectDlg::CGaussSelectDlg(int TemplateId, int Option) : CDialog(TemplateId) {
  // The option must be one that has rows, since DoDataExchange reads the first row without a test;
  // the derived classes pass 2, 3 and 4.
  m_rows = rowsOfOption(Option, &m_count);
}

void CGaussSelectDlg::DoDataExchange(afx::CDataExchange *pDX) {
  // The exchange is given the first radio only and works on the index within the group, which
  // relies on the template keeping the radios together.
  afx::DDX_Radio(pDX, m_rows[0].radio, m_selected);
  for (int I = 0; I < m_count; ++I)
    afx::DDX_Check(pDX, m_rows[I].check, m_showAlways[I]);
}

bool CGaussSelectDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  const int Id = win::LOWORD(WParam);
  if (win::HIWORD(WParam) == win::BN_CLICKED)
    for (int I = 0; I < m_count; ++I)
      if (m_rows[I].radio == Id) {
        // Species count from 1: in the option 2 dialog a click on radio 1308 is found at row index
        // 2 and stores species 3, DCE.
        m_pDoc->m_currentSpecies = I + 1;
        return true;
      }
  return CDialog::OnCommand(WParam, LParam);
}

intptr_t runSpeciesSelectionDlg(CPluvexDoc &Doc) {
  // Taking the dialog as an rvalue reference lets one body serve all three classes; the temporary
  // lives until the call, and so DoModal, has returned.
  auto Run = [&Doc](CGaussSelectDlg &&Dlg) {
    Dlg.m_pDoc = &Doc;
    return Dlg.DoModal();
  };
  switch (Doc.m_transportOption) {
  case 2:
    return Run(CGaussOption2Dlg());
  case 3:
    return Run(CGaussOption3Dlg());
  case 4:
  case 5:
    return Run(CGaussOption45Dlg());
  default:
    return 0;
  }
}

// ---- Activation

int plumeActivateCheckId(int Option, int Species) {
  if (!IsValidSpecies(Option, Species))
    return 0;
  // For example, option 2 with species 3 gives 1480 + 2 = 1482. The ranges of two options must not
  // overlap, or a click would be credited to the first match.
  return ActivateFirstCheck[Option - 1] + Species - 1;
}

CPlumeActivateDlg::CPlumeActivateDlg() : CDialog(IDD_PLUME_ACTIVATE) {}

bool CPlumeActivateDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The checks are filled straight from the document, not by data exchange; a nonzero entry shows
  // as checked.
  for (int Option = 1; Option <= TransportOptionCount; ++Option)
    for (int Species = 1; Species <= SpeciesCountOf(Option); ++Species)
      win::CheckDlgButton(m_hWnd, plumeActivateCheckId(Option, Species),
                          m_pDoc->m_plumeActivate[Option - 1][Species - 1] ? win::BST_CHECKED
                                                                           : win::BST_UNCHECKED);
  return true;
}

bool CPlumeActivateDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  const int Id = win::LOWORD(WParam);
  if (win::HIWORD(WParam) == win::BN_CLICKED)
    for (int Option = 1; Option <= TransportOptionCount; ++Option)
      for (int Species = 1; Species <= SpeciesCountOf(Option); ++Species) {
        // The id is turned back into option and species by trying every valid pair, so the
        // numbering is kept in plumeActivateCheckId alone.
        if (plumeActivateCheckId(Option, Species) != Id)
          continue;
        int32_t &Active = m_pDoc->m_plumeActivate[Option - 1][Species - 1];
        // The new state is read from the control instead of inverting the stored value, so the
        // document follows what the user sees.
        const int32_t Checked = win::IsDlgButtonChecked(m_hWnd, Id) == win::BST_CHECKED ? 1 : 0;
        // Only a real change is reported as edited transport input; the repaint below follows each
        // click on a check.
        if (Active != Checked) {
          Active = Checked;
          finishValueEdit(*m_pDoc, InputFeedsTransport);
        }
        repaintMainFrame(m_pDoc->m_pMainFrame);
        return true;
      }
  return CDialog::OnCommand(WParam, LParam);
}

intptr_t runPlumeActivateDlg(CPluvexDoc &Doc) {
  CPlumeActivateDlg Dlg;
  Dlg.m_pDoc = &Doc;
  const intptr_t Result = Dlg.DoModal();
  if (Result == win::IDOK)
    repaintMainFrame(Doc.m_pMainFrame);
  // This runs after Cancel too, because the clicks have already changed the document by then.
  updatePlumeTools(Doc.m_pMainFrame);
  return Result;
}

// ---- Conflicts

const PlumeChoicePair ResolvePlumePairs[6] = {{1521, 1618}, {1619, 1620}, {1621, 1522},
                                              {1523, 1524}, {1525, 1526}, {1527, 1528}};

int firstUnresolvedPlumeConflict(const ProjectState &Doc) {
  const int Option = Doc.m_transportOption;
  // IsConflict comes first because it also proves that option and species are valid indices for
  // m_plumeChoice. A choice of 0 means none made, 1 the drawn plume and 2 the Surfer plume.
  for (const CSiteFeature &Feature : Doc.m_featureList)
    if (IsConflict(Doc, Feature) && Doc.m_plumeChoice[Option - 1][Feature.species - 1] == 0)
      return Feature.species;
  return 0;
}

CResolvePlumeDlg::CResolvePlumeDlg() : CDialog(IDD_RESOLVE_PLUME) {}

void CResolvePlumeDlg::DoDataExchange(afx::CDataExchange *pDX) {
  // Each pair is its own group, so m_selection holds 0 for drawn, 1 for Surfer and -1 for neither.
  for (int I = 0; I < 6; ++I)
    afx::DDX_Radio(pDX, ResolvePlumePairs[I].drawn, m_selection[I]);
}

bool CResolvePlumeDlg::OnInitDialog() {
  const int Option = m_pDoc->m_transportOption;
  const int Shown = IsValidTransportOption(Option) ? SpeciesCountOf(Option) : 0;
  // The selections must be set before the base class call, which moves them into the radios. The
  // stored choice less one is the radio index, so 0, no choice yet, becomes -1 and leaves both
  // radios clear.
  for (const CSiteFeature &Feature : m_pDoc->m_featureList)
    if (IsConflict(*m_pDoc, Feature))
      m_selection[Feature.species - 1] = m_pDoc->m_plumeChoice[Option - 1][Feature.species - 1] - 1;
  CDialog::OnInitDialog();
  for (int I = 0; I < 6; ++I)
    for (int Id : {ResolvePlumePairs[I].drawn, ResolvePlumePairs[I].surfer}) {
      win::HWND Radio = GetDlgItem(Id);
      // With an invalid option Shown is 0, so every pair is hidden and the name lookup below is
      // never reached with a bad index.
      if (I >= Shown) {
        win::ShowWindow(Radio, win::SW_HIDE);
        continue;
      }
      win::SetWindowText(Radio, TransportOptions[Option - 1].species[I]);
      win::EnableWindow(Radio, false);
    }
  // All shown pairs were disabled above; this pass enables those in conflict, and a species listed
  // twice does no harm.
  for (const CSiteFeature &Feature : m_pDoc->m_featureList)
    if (IsConflict(*m_pDoc, Feature)) {
      const PlumeChoicePair &Pair = ResolvePlumePairs[Feature.species - 1];
      win::EnableWindow(GetDlgItem(Pair.drawn), true);
      win::EnableWindow(GetDlgItem(Pair.surfer), true);
    }
  return true;
}

bool CResolvePlumeDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  const int Id = win::LOWORD(WParam);
  const int Option = m_pDoc->m_transportOption;
  if (win::HIWORD(WParam) == win::BN_CLICKED && IsValidTransportOption(Option))
    for (int I = 0; I < SpeciesCountOf(Option); ++I) {
      const int Choice = Id == ResolvePlumePairs[I].drawn    ? 1
                         : Id == ResolvePlumePairs[I].surfer ? 2
                                                             : 0;
      if (Choice) {
        int32_t &Chosen = m_pDoc->m_plumeChoice[Option - 1][I];
        // Clicking the radio already chosen does not count as an edit.
        if (Chosen != Choice) {
          Chosen = Choice;
          finishValueEdit(*m_pDoc, InputFeedsTransport);
        }
        return true;
      }
    }
  return CDialog::OnCommand(WParam, LParam);
}

void CResolvePlumeDlg::OnOK() {
  if (!UpdateData(true))
    return;
  // The test reads the document, not m_selection, since clicks are stored there directly. It names
  // one species at a time; the dialog stays open until no conflict lacks a choice.
  if (const int Species = firstUnresolvedPlumeConflict(*m_pDoc)) {
    afx::AfxMessageBox(formatMessage("Please make selection for %s",
                                     plumeSpeciesName(m_pDoc->m_transportOption, Species)),
                       afx::MB_OK);
    return;
  }
  EndDialog(win::IDOK);
}

intptr_t runResolvePlumeDlg(CPluvexDoc &Doc) {
  CResolvePlumeDlg Dlg;
  Dlg.m_pDoc = &Doc;
  return Dlg.DoModal();
}
