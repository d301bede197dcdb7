// The transport option selection, the background and default inflow
// concentration dialogs, and their openers: the rows shown per option, the
// unit conversion and the given flags.
#include "app/document/dialogs/TransportDlgs.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/TransportOptions.h"
#include "app/document/Units.h"
#include "app/document/dialogs/DialogSupport.h"

#include "platform/afx/MessageBox.h"

namespace {

// Names of the species rows of each option, in row order.
const char *SpeciesRowName(int Option, int Row) {
  // Option 1 has its row name written here instead of taken from the table. For the others the
  // table is indexed from zero, so option 2 reads entry 1, and a row past the option's species
  // count gives an empty name.
  if (Option == 1)
    return Row == 0 ? "Single Constituent" : "";
  return Row < SpeciesCountOf(Option) ? TransportOptions[Option - 1].species[Row] : "";
}

// Labels the rows of the option's species and hides the rest, each row
// with its label, its fields and its units label.
template <size_t Fields>
void ShowSpeciesRows(win::HWND Dialog, int Option, const int (&Labels)[6],
                     const int (&Edits)[6][Fields], const int (&Units)[6]) {
  // Goes through all six rows and sets each one either way, so the outcome does not depend on what
  // was visible before. The number of fields per row is deduced from the id table: 1 for
  // background, 4 for inflow.
  for (int Row = 0; Row < MaxSpeciesCount; ++Row) {
    const bool Used = Row < SpeciesCountOf(Option);
    if (Used)
      win::SetDlgItemText(Dialog, Labels[Row], SpeciesRowName(Option, Row));
    const int Show = Used ? win::SW_SHOW : win::SW_HIDE;
    win::ShowWindow(win::GetDlgItem(Dialog, Labels[Row]), Show);
    win::ShowWindow(win::GetDlgItem(Dialog, Units[Row]), Show);
    for (int Id : Edits[Row])
      win::ShowWindow(win::GetDlgItem(Dialog, Id), Show);
  }
}

// The high word carries the notification and the low word the control id; both must match, so
// other notifications from the same button are ignored.
bool IsHelpClick(win::WPARAM WParam) {
  return win::HIWORD(WParam) == win::BN_CLICKED && win::LOWORD(WParam) == IDC_CONC_HELP;
}

void SetUnitLabels(win::HWND Dialog, const int (&Units)[6], const std::string &Label) {
  for (int Id : Units)
    win::SetDlgItemText(Dialog, Id, Label.c_str());
}

} // namespace

// ---- Option selection

CTransportOptionDlg::CTransportOptionDlg() : CDialog(IDD_TRANSPORT_OPTION) {}

void CTransportOptionDlg::DoDataExchange(afx::CDataExchange *pDX) {
  afx::DDX_Radio(pDX, IDC_OPTION_RADIOS[0], m_option);
}

// Records the choice as soon as a radio is clicked, without waiting for the exchange on OK. The
// click is still passed on to the base class, which handles OK and Cancel.
bool CTransportOptionDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  if (win::HIWORD(WParam) == win::BN_CLICKED)
    for (int Index = 0; Index < TransportOptionCount; ++Index)
      if (static_cast<int>(win::LOWORD(WParam)) == IDC_OPTION_RADIOS[Index])
        m_option = Index;
  return CDialog::OnCommand(WParam, LParam);
}

// The dialog counts options from 0 and the document from 1, so option 3 is shown as index 2 and 1
// is added on the way back. An index of -1 would become 0, which the validity check is there to
// keep out.
bool runTransportOptionDlg(CPluvexDoc &Doc, bool NewProject) {
  CTransportOptionDlg Dlg;
  Dlg.m_option = Doc.m_transportOption - 1;
  const bool Ok = Dlg.DoModal() == win::IDOK;
  // A dialog left with no option chosen keeps the option it had.
  if (Ok && IsValidTransportOption(Dlg.m_option + 1))
    Doc.m_transportOption = Dlg.m_option + 1;
  // From here on the steps run after Cancel as well as after OK; only the result tells the caller
  // which it was.
  closeEditPalettes(Doc.m_pMainFrame);
  Doc.m_optionDlgState = 1;
  showMainEditPalette(Doc.m_pMainFrame);
  Doc.m_editMode = 1;
  if (NewProject)
    afx::AfxMessageBox("The grid can be refined now or after Pumping Wells are added.\r\n"
                       "You will NOT be allowed to refine the grid after\r\n"
                       "other boundary conditions are added e.g. Rivers and Lakes.",
                       afx::MB_OK);
  invalidateView(Doc.m_pView);
  return Ok;
}

// ---- Background concentrations

CBackgroundConcDlg::CBackgroundConcDlg() : CDialog(IDD_BACKGROUND_CONC) {}

// Exchanges all six rows, hidden ones included. A hidden field still holds the value put there on
// opening, so it is read back unchanged.
void CBackgroundConcDlg::DoDataExchange(afx::CDataExchange *pDX) {
  for (int Row = 0; Row < MaxSpeciesCount; ++Row)
    afx::DDX_Text(pDX, IDC_BACKGROUND_EDITS[Row], m_conc[Row]);
}

bool CBackgroundConcDlg::OnInitDialog() {
  const double Factor = m_pDoc->m_concFactor;
  // The members have to be filled before the base OnInitDialog, which copies them into the fields.
  // Done afterwards, the fields would open showing zeros.
  for (int Row = 0; Row < MaxSpeciesCount; ++Row)
    m_conc[Row] = ShownFromStored<float>(m_pDoc->m_backgroundConc[m_option - 1][Row], Factor);
  CDialog::OnInitDialog();
  SetUnitLabels(m_hWnd, IDC_BACKGROUND_UNITS, m_pDoc->m_concLabel);
  // ShowSpeciesRows expects a table with a list of fields for each row, so the single column of
  // ids is wrapped as one field per row.
  int Edits[6][1];
  for (int Row = 0; Row < MaxSpeciesCount; ++Row)
    Edits[Row][0] = IDC_BACKGROUND_EDITS[Row];
  ShowSpeciesRows(m_hWnd, m_option, IDC_BACKGROUND_LABELS, Edits, IDC_BACKGROUND_UNITS);
  // Keep this limit in step with the zero contexts in OnCommand, which mark the options without a
  // help page.
  if (m_option <= 2)
    win::ShowWindow(GetDlgItem(IDC_CONC_HELP), win::SW_HIDE);
  return true;
}

void CBackgroundConcDlg::OnOK() {
  if (!UpdateData(true))
    return;
  // Passing in the old stored value lets an untouched row keep its full precision instead of being
  // rebuilt from the rounded float on screen.
  for (int Row = 0; Row < MaxSpeciesCount; ++Row)
    m_pDoc->m_backgroundConc[m_option - 1][Row] = StoredFromShown(
        m_pDoc->m_backgroundConc[m_option - 1][Row], m_conc[Row], m_pDoc->m_concFactor);
  EndDialog(win::IDOK);
}

bool CBackgroundConcDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  // Options 1 and 2 have no help page; their button is hidden.
  const int Contexts[TransportOptionCount] = {0, 0, 164, 165, 166};
  if (IsHelpClick(WParam)) {
    // A zero context opens nothing, yet the click still counts as handled.
    if (const int Context = Contexts[m_option - 1])
      WinHelp(static_cast<unsigned long>(Context));
    return true;
  }
  return CDialog::OnCommand(WParam, LParam);
}

// The option must be valid before the dialog opens, because m_option - 1 indexes the document's
// arrays: option 0 would reach entry -1.
bool runBackgroundConcDlg(CPluvexDoc &Doc) {
  if (!IsValidTransportOption(Doc.m_transportOption))
    return false;
  closeEditPalettes(Doc.m_pMainFrame);
  CBackgroundConcDlg Dlg;
  Dlg.m_pDoc = &Doc;
  Dlg.m_option = Doc.m_transportOption;
  const bool Ok = Dlg.DoModal() == win::IDOK;
  if (Ok)
    finishValueEdit(Doc, InputFeedsTransport);
  Doc.m_backgroundGiven[Dlg.m_option - 1] = 1;
  return Ok;
}

// ---- Default inflow concentrations

CDefaultInflowConcDlg::CDefaultInflowConcDlg() : CDialog(IDD_DEFAULT_INFLOW_CONC) {}

void CDefaultInflowConcDlg::DoDataExchange(afx::CDataExchange *pDX) {
  for (int Row = 0; Row < MaxSpeciesCount; ++Row)
    for (int Column = 0; Column < 4; ++Column)
      afx::DDX_Text(pDX, IDC_INFLOW_EDITS[Row][Column], m_conc[Row][Column]);
}

bool CDefaultInflowConcDlg::OnInitDialog() {
  const double Factor = m_pDoc->m_concFactor;
  for (int Row = 0; Row < MaxSpeciesCount; ++Row) {
    const InflowConc &Conc = m_pDoc->m_inflowConc[m_option - 1][Row];
    // Must stay in the column order of IDC_INFLOW_EDITS, and OnOK reads Shown[0] to Shown[3] back
    // in that same order.
    const double Values[4] = {Conc.river, Conc.lake, Conc.well, Conc.aquifer};
    for (int Column = 0; Column < 4; ++Column)
      m_conc[Row][Column] = ShownFromStored<float>(Values[Column], Factor);
  }
  CDialog::OnInitDialog();
  SetUnitLabels(m_hWnd, IDC_INFLOW_UNITS, m_pDoc->m_concLabel);
  ShowSpeciesRows(m_hWnd, m_option, IDC_INFLOW_LABELS, IDC_INFLOW_EDITS, IDC_INFLOW_UNITS);
  return true;
}

void CDefaultInflowConcDlg::OnOK() {
  if (!UpdateData(true))
    return;
  // Changed values are divided in single precision; a value left as shown
  // keeps its stored value.
  const double Factor = m_pDoc->m_concFactor;
  // Takes the stored member by reference and compares it with the shown number before writing.
  // With a factor of 1000, a newly typed 5 is stored as 0.005, while a 5 that was already showing
  // leaves the member alone.
  const auto Store = [Factor](auto &Stored, float Shown) {
    if (!IsShownValue(Stored, Shown, Factor))
      Stored = Shown / static_cast<float>(Factor);
  };
  for (int Row = 0; Row < MaxSpeciesCount; ++Row) {
    InflowConc &Conc = m_pDoc->m_inflowConc[m_option - 1][Row];
    const float *Shown = m_conc[Row];
    Store(Conc.river, Shown[0]);
    Store(Conc.lake, Shown[1]);
    Store(Conc.well, Shown[2]);
    Store(Conc.aquifer, Shown[3]);
  }
  EndDialog(win::IDOK);
}

bool CDefaultInflowConcDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  // Options 1 and 2 share a page and no entry is zero, so the button stays visible for every
  // option and needs no test here.
  const int Contexts[TransportOptionCount] = {159, 159, 161, 162, 163};
  if (IsHelpClick(WParam)) {
    WinHelp(static_cast<unsigned long>(Contexts[m_option - 1]));
    return true;
  }
  return CDialog::OnCommand(WParam, LParam);
}

// The option is checked first for the same reason as in runBackgroundConcDlg. Cancel returns
// before the flag is set, so the inflow values count as given only after an OK.
bool runDefaultInflowConcDlg(CPluvexDoc &Doc) {
  if (!IsValidTransportOption(Doc.m_transportOption))
    return false;
  CDefaultInflowConcDlg Dlg;
  Dlg.m_pDoc = &Doc;
  Dlg.m_option = Doc.m_transportOption;
  if (Dlg.DoModal() != win::IDOK)
    return false;
  // Flags are kept per option: accepting the dialog under option 3 sets entry 2 and leaves the
  // other options' flags as they were.
  Doc.m_inflowGiven[Dlg.m_option - 1] = 1;
  // The stored concentrations are a change to the project to be saved.
  finishValueEdit(Doc, InputFeedsTransport);
  return true;
}
