// The transport parameter sheet and its pages: the data exchange of each
// page, the enabling of the sorption model fields and the checks made when
// a sorption or the biodegradation page is left, the help topic of the page
// shown, and the opener that converts units and stores.
#include "app/document/dialogs/TransportSheet.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/TransportOptions.h"
#include "app/document/Units.h"
#include "app/document/dialogs/DialogSupport.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/NumberText.h"

#include <optional>

namespace {

// Background of the one read-only cell of the kinetics table.
constexpr gdi::COLORREF LightGrey = gdi::RGB(192, 192, 192);
// Written into the unused cell by OnInitDialog and compared character for character in
// checkOnLeave, so both must go on using this constant, leading space included.
constexpr const char *NotUsedText = " NOT USED";
// In the row order of m_acceptorKinetics; used both as the grid's row headers and in the refusal
// messages.
constexpr const char *AcceptorNames[5] = {"O2", "NO3", "Iron(II)", "SO4", "CH4"};
// Column names for the refusal messages. The visible headers are built separately in OnInitDialog
// because they carry the unit labels, so a renamed column must be changed in both places.
constexpr const char *KineticsColumnNames[3] = {"BTEX decay rate", "Half Saturation Constant",
                                                "Inhibition Coefficient"};
// The CH4 inhibition coefficient is not used.
constexpr int UnusedRow = 4;
// Zero-based like UnusedRow. The grid keeps its headers in row 0 and column 0, so this cell is (5,
// 3) in grid coordinates.
constexpr int UnusedColumn = 2;

void EnableControls(win::HWND Page, std::initializer_list<int> Ids, bool Enable) {
  for (int Id : Ids)
    win::EnableWindow(win::GetDlgItem(Page, Id), Enable);
}

// Converts a stored double to display units and narrows it to the float the page fields hold. A
// factor of 1 is passed for values that have no unit conversion.
float Shown(double Value, double Factor) {
  return ShownFromStored<float>(Value, Factor);
}

} // namespace

// ---- Every page

bool CTransportPage::OnInitDialog() {
  // The name is set before the base call, so a help request made from then on already finds this
  // page's topic.
  m_pDoc->m_currentParamPage = m_name;
  return CPropertyPage::OnInitDialog();
}

bool CTransportPage::OnSetActive() {
  m_pDoc->m_currentParamPage = m_name;
  return CPropertyPage::OnSetActive();
}

bool CTransportPage::OnKillActive() {
  // The base call comes first because it reads the controls into the members, and checkOnLeave
  // tests those members. If either fails, the page stays and its name stays current.
  if (!CPropertyPage::OnKillActive() || !checkOnLeave())
    return false;
  // PAGE3 has a help topic under all five options, so the lookup succeeds even while no page has
  // claimed the name. The page shown next puts its own name here in OnSetActive.
  m_pDoc->m_currentParamPage = "PAGE3";
  return true;
}

// ---- Dispersion and soil

void CMyPropertyPage3::DoDataExchange(afx::CDataExchange *pDX) {
  afx::DDX_Text(pDX, IDC_LONG_DISPERSIVITY, m_longDispersivity);
  afx::DDX_Text(pDX, IDC_TRANS_DISPERSIVITY, m_transDispersivity);
  afx::DDX_Text(pDX, IDC_MOL_DIFFUSION, m_molDiffusion);
  afx::DDX_Text(pDX, IDC_BULK_DENSITY, m_bulkDensity);
  afx::DDX_Text(pDX, IDC_LONG_DISP_UNITS, m_lengthUnits);
  // Both dispersivities are lengths, so one label string feeds two unit controls.
  afx::DDX_Text(pDX, IDC_TRANS_DISP_UNITS, m_lengthUnits);
  afx::DDX_Text(pDX, IDC_DIFFUSION_UNITS, m_dispersionUnits);
}

// ---- Sorption models

void CSorptionModelPage::DoDataExchange(afx::CDataExchange *pDX) {
  // The radio group is exchanged as an index: 0 equilibrium, 1 two-site, 2 multi-site, -1 when
  // none is chosen. The index relies on the radios following each other in that order in one
  // group.
  afx::DDX_Radio(pDX, IDC_EQUILIBRIUM, m_sorptionModel);
  afx::DDX_Text(pDX, IDC_MASS_TRANSFER_RATE, m_massTransferRate);
  // Fraction, median and standard deviation go through m_ids because the general and the chain
  // template number these controls differently. The other controls here have the same number on
  // both.
  afx::DDX_Text(pDX, m_ids.Fraction, m_fraction);
  afx::DDX_Text(pDX, IDC_NUM_SITES, m_numSites);
  afx::DDX_Text(pDX, m_ids.Median, m_median);
  afx::DDX_Text(pDX, m_ids.StdDev, m_stdDev);
  afx::DDX_Text(pDX, IDC_RATE_UNITS, m_rateUnits);
  afx::DDX_Text(pDX, IDC_MEDIAN_UNITS, m_rateUnits);
}

// Greys out the fields the given model does not use. Model 1 leaves the rate and fraction enabled
// and disables the multi-site group, model 2 does the reverse, and model 0 disables both groups.
void CSorptionModelPage::enableModelControls(int Model) {
  const bool TwoSite = Model == -1 || Model == 1;
  const bool MultiSite = Model == -1 || Model == 2;
  EnableControls(m_hWnd,
                 {IDC_RATE_LABEL, IDC_MASS_TRANSFER_RATE, IDC_FRACTION_LABEL, m_ids.Fraction},
                 TwoSite);
  EnableControls(m_hWnd,
                 {IDC_NUM_SITES_LABEL, IDC_NUM_SITES, IDC_MEDIAN_LABEL, m_ids.Median,
                  IDC_STDDEV_LABEL, m_ids.StdDev},
                 MultiSite);
}

bool CSorptionModelPage::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  // A click changes only the enabling, from the radio just pressed. m_sorptionModel is not touched
  // here and keeps its old value until the controls are next read.
  if (win::HIWORD(WParam) == win::BN_CLICKED) {
    // The position in this array is the model number, so the order must match the radio group
    // exchanged in DoDataExchange.
    const int Models[3] = {IDC_EQUILIBRIUM, IDC_TWO_SITE, IDC_MULTI_SITE};
    for (int Model = 0; Model < 3; ++Model) {
      if (static_cast<int>(win::LOWORD(WParam)) == Models[Model]) {
        enableModelControls(Model);
        return true;
      }
    }
  }
  return CTransportPage::OnCommand(WParam, LParam);
}

// Checks the fields of the chosen model only. Values left in the greyed fields of another model
// are not looked at, and equilibrium or no model passes without a check.
bool CSorptionModelPage::checkOnLeave() {
  if (m_sorptionModel == 1) {
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // as well. The tests for > 0 below have the same form for the same reason.
    if (!(m_fraction >= 0 && m_fraction <= 1)) {
      RefuseControl(m_ids.Fraction, "INVALID DATA:  Fraction of soil mass must be >=0 and <= 1");
      return false;
    }
    if (!(m_massTransferRate > 0)) {
      RefuseControl(IDC_MASS_TRANSFER_RATE, m_ids.TwoSiteRateMessage);
      return false;
    }
  }
  if (m_sorptionModel == 2) {
    // Both limits are allowed: 2 and 20 pass, 1 and 21 are refused.
    if (m_numSites < 2 || m_numSites > 20) {
      RefuseControl(IDC_NUM_SITES, formatMessage("INVALID VALUE FOR NK:\r\n NK = %d\r\nNK must "
                                                 "be between 2 and 20",
                                                 m_numSites));
      return false;
    }
    if (!(m_median > 0)) {
      RefuseControl(m_ids.Median, "INVALID DATA:  Multi Site Median must be > 0");
      return false;
    }
    if (!(m_stdDev > 0)) {
      RefuseControl(m_ids.StdDev, "INVALID DATA:  Standard deviation must be > 0");
      return false;
    }
  }
  // The model goes into the document as soon as the page may be left, ahead of the sheet's OK.
  // Options count from 1 and the array from 0, hence the - 1.
  m_pDoc->m_sorptionModel[m_option - 1] = m_sorptionModel;
  return true;
}

// ---- General sorption (options 1 and 5)

CMyPropertyPage6::CMyPropertyPage6()
    : CSorptionModelPage(IDD_PAGE_SORPTION, "PAGE6",
                         {IDC_FRACTION, IDC_MEDIAN, IDC_STDDEV,
                          "INVALID DATA:  Two Site Mass transfer rate must be > 0"}) {}

void CMyPropertyPage6::DoDataExchange(afx::CDataExchange *pDX) {
  afx::DDX_Text(pDX, IDC_KD, m_kd);
  CSorptionModelPage::DoDataExchange(pDX);
}

bool CMyPropertyPage6::OnInitDialog() {
  // The base call must come first: the label and the enabling below act on controls that have to
  // exist and be filled by then.
  const bool Result = CSorptionModelPage::OnInitDialog();
  // This page serves options 1 and 5, and the label tells which substance the Kd belongs to.
  win::SetDlgItemText(m_hWnd, IDC_KD_LABEL, m_option == 1 ? "Kd for Contaminant" : "Kd for BTEX");
  enableModelControls(m_sorptionModel);
  return Result;
}

bool CMyPropertyPage6::OnSetActive() {
  // Brings the greying back in line with the model last read from the radios each time the page is
  // shown again.
  enableModelControls(m_sorptionModel);
  return CSorptionModelPage::OnSetActive();
}

// As an override it also runs for the radio clicks handled in CSorptionModelPage::OnCommand. Kd
// applies to every model, so no branch here disables it.
void CMyPropertyPage6::enableModelControls(int Model) {
  CSorptionModelPage::enableModelControls(Model);
  if (Model == 0)
    EnableControls(m_hWnd, {IDC_KD_LABEL, IDC_KD}, true);
}

// ---- Chain sorption (option 2)

CMyPropertyPage10::CMyPropertyPage10()
    : CSorptionModelPage(IDD_PAGE_SORPTION_CHAIN, "PAGE10",
                         {IDC_CHAIN_FRACTION, IDC_CHAIN_MEDIAN, IDC_CHAIN_STDDEV,
                          "INVALID DATA:  TWO SITE Mass transfer rate must be > 0"}) {}

// The TCE, DCE and VC fields carry the numbers 1124 to 1126, which the general page uses for
// fraction, median and standard deviation. Using the general page's constants here would therefore
// address the wrong fields.
void CMyPropertyPage10::DoDataExchange(afx::CDataExchange *pDX) {
  afx::DDX_Text(pDX, IDC_KD_PCE, m_kdPCE);
  afx::DDX_Text(pDX, IDC_KD_TCE, m_kdTCE);
  afx::DDX_Text(pDX, IDC_KD_DCE, m_kdDCE);
  afx::DDX_Text(pDX, IDC_KD_VC, m_kdVC);
  CSorptionModelPage::DoDataExchange(pDX);
}

bool CMyPropertyPage10::OnInitDialog() {
  const bool Result = CSorptionModelPage::OnInitDialog();
  // The opener loads m_sorptionModel from this same array element, so the greying agrees with the
  // radio shown when the page is created.
  enableModelControls(m_pDoc->m_sorptionModel[m_option - 1]);
  return Result;
}

// ---- BTEX sorption (options 3 and 4)

void CMyPropertyPage9::DoDataExchange(afx::CDataExchange *pDX) {
  // Options 3 and 4 offer a Kd but no choice of sorption model, so this page derives from
  // CTransportPage directly and has no check on leaving.
  afx::DDX_Text(pDX, IDC_KD, m_kd);
}

// ---- Decay

void CPropertyPage44::DoDataExchange(afx::CDataExchange *pDX) {
  afx::DDX_Text(pDX, IDC_SOIL_DECAY, m_soilDecay);
  afx::DDX_Text(pDX, IDC_WATER_DECAY, m_groundwaterDecay);
  afx::DDX_Text(pDX, IDC_DECAY_UNITS, m_rateUnits);
  afx::DDX_Text(pDX, IDC_WATER_DECAY_UNITS, m_rateUnits);
}

void CMyPropertyPage15::DoDataExchange(afx::CDataExchange *pDX) {
  // Species runs PCE, TCE, DCE, VC, the order of the two control arrays. The document keeps the
  // same species one place higher, at 1 to 4.
  for (int Species = 0; Species < 4; ++Species) {
    afx::DDX_Text(pDX, IDC_CHAIN_SOIL_DECAY[Species], m_soilDecay[Species]);
    afx::DDX_Text(pDX, IDC_CHAIN_WATER_DECAY[Species], m_groundwaterDecay[Species]);
  }
  afx::DDX_Text(pDX, IDC_DECAY_UNITS, m_rateUnits);
}

// ---- Assimilative capacity

void CMyPropertyPage8::DoDataExchange(afx::CDataExchange *pDX) {
  afx::DDX_Text(pDX, IDC_IRON_CAPACITY, m_ironCapacity);
  afx::DDX_Text(pDX, IDC_METHANE_CAPACITY, m_methaneCapacity);
  afx::DDX_Text(pDX, IDC_IRON_UNITS, m_concUnits);
  afx::DDX_Text(pDX, IDC_METHANE_UNITS, m_concUnits);
}

// ---- Biodegradation

bool CMyPropertyPage122::OnInitDialog() {
  // The base call comes first because the grid below is attached to a control of the finished
  // dialog.
  const bool Result = CTransportPage::OnInitDialog();
  using grid::Range;
  using grid::Style;
  m_grid.SubclassDlgItem(IDC_KINETICS_GRID, m_hWnd);
  m_grid.Initialize();
  m_grid.EnableUndo(false);
  m_grid.SetRowCount(100);
  m_grid.SetColCount(3);
  m_grid.EnableUndo(true);
  // The counts leave out the header row 0 and header column 0, so the data cells are (1, 1) to (5,
  // 3).
  m_grid.SetRowCount(5);
  m_grid.SetColCount(3);
  m_grid.SetColWidth(0, 0, 50); // room for "Iron(II)"
  m_grid.SetColWidth(1, 1, 70);
  m_grid.SetColWidth(2, 2, 90);
  m_grid.SetColWidth(3, 3, 70);
  m_grid.SetRowHeight(0, 0, 80);
  const CPluvexDoc &Doc = *m_pDoc;
  // The unit labels are taken once, when the page is created, and must describe the same units as
  // the factors in fillTable: a rate, then two concentrations.
  const std::string Headers[3] = {
      formatMessage("BTEX\nDecay Rate\nUsing\n(%s)", Doc.m_rateLabel.c_str()),
      formatMessage("Half-Saturation\nConstant for\n(%s)", Doc.m_concLabel.c_str()),
      formatMessage("Inhibition\nCoefficient\nfor\n(%s)", Doc.m_concLabel.c_str()),
  };
  for (int Column = 0; Column < 3; ++Column)
    m_grid.ApplyStyle(Range::Cell(0, Column + 1), Style().SetValue(Headers[Column]));
  for (int Row = 0; Row < 5; ++Row)
    m_grid.ApplyStyle(Range::Cell(Row + 1, 0), Style().SetValue(AcceptorNames[Row]));
  m_grid.ApplyStyle(Range::Cells(1, 1, 5, 3),
                    Style().SetFont("Times New Roman", 8, grid::FontNormal));
  // Set up once here. fillTable skips this cell, so its text, grey and read-only state survive a
  // restore of the defaults.
  m_grid.ApplyStyle(Range::Cell(UnusedRow + 1, UnusedColumn + 1),
                    Style().SetValue(NotUsedText).SetReadOnly(true).SetInterior(LightGrey));
  fillTable(Doc.m_acceptorKinetics);
  return Result;
}

// Shows a table of stored values in display units. It serves both the document's current table and
// the defaults, and changes the grid alone. Kinetics[0][1], the O2 half-saturation constant, is
// converted with the concentration factor and lands in grid cell (1, 2).
void CMyPropertyPage122::fillTable(const double (&Kinetics)[5][3]) {
  // One factor per column. checkOnLeave picks its factor by the same rule, and the two must agree
  // or values would change each time the page is opened and left.
  const double Factors[3] = {m_pDoc->m_rateFactor, m_pDoc->m_concFactor, m_pDoc->m_concFactor};
  for (int Row = 0; Row < 5; ++Row) {
    for (int Column = 0; Column < 3; ++Column) {
      if (Row == UnusedRow && Column == UnusedColumn)
        continue;
      m_grid.ApplyStyle(grid::Range::Cell(Row + 1, Column + 1),
                        grid::Style().SetValue(DoubleCellText(
                            ShownFromStored<double>(Kinetics[Row][Column], Factors[Column]))));
    }
  }
  FitColumnsToText(m_grid);
  m_grid.Redraw();
}

bool CMyPropertyPage122::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  if (win::HIWORD(WParam) == win::BN_CLICKED && win::LOWORD(WParam) == IDC_RESTORE_DEFAULTS) {
    // An open cell edit is dropped first, so that half-typed text does not compete with the
    // default about to be written there.
    if (m_grid.IsEditing())
      m_grid.CancelEditing();
    // The document's own table is unchanged at this point. The defaults reach it when checkOnLeave
    // reads the cells back.
    fillTable(m_pDoc->m_acceptorKineticsDefault);
    return true;
  }
  return CTransportPage::OnCommand(WParam, LParam);
}

// Stores the table into the document cell by cell. A blank cell only marks
// the table incomplete (told once); a value out of range keeps the page,
// with the values stored before it kept.
bool CMyPropertyPage122::checkOnLeave() {
  // A cell still being edited is committed first, since the loop below reads cell texts. If the
  // edit cannot be finished, the page stays.
  if (m_grid.IsEditing() && !m_grid.FinishEditing())
    return false;
  CPluvexDoc &Doc = *m_pDoc;
  // Starts at 1 and drops to 0 on the first blank or refused cell. Nothing in the loops raises it
  // again, so one bad cell decides the outcome.
  Doc.m_resultState = 1;
  bool ToldIncomplete = false;
  for (int Row = 0; Row < KineticsTableRows; ++Row) {
    for (int Column = 0; Column < KineticsTableCols; ++Column) {
      const std::string Text = m_grid.GetCellText(Row + 1, Column + 1);
      double &Entry = Doc.m_acceptorKinetics[Row][Column];
      if (Row == UnusedRow && Column == UnusedColumn) {
        // A changed text here brings a message but does not hold the page, and the stored entry is
        // 0 either way.
        if (Text != NotUsedText)
          afx::AfxMessageBox("Invalid Entry at 'CH4 / Inhibition Coefficient'\r\nThis entry is "
                             "NOT used",
                             afx::MB_OK);
        Entry = 0;
        continue;
      }
      // A blank cell skips the store below, so the document keeps its earlier value for that entry
      // while the page may still be left.
      if (IsEmptyCellText(Text)) {
        Doc.m_resultState = 0;
        if (!ToldIncomplete)
          afx::AfxMessageBox(
              formatMessage("Biodegradation data incomplete or in error at grid location (%d,%d)",
                            Row + 1, Column + 1),
              afx::MB_OK);
        ToldIncomplete = true;
        continue;
      }
      // A cell that is no finite number is refused as a value out of range,
      // shown as typed.
      const std::optional<double> Number = CellNumber(Text);
      const double Value = Number.value_or(0);
      const std::string Shown = Number ? os::FormatOrRoundTripText("%e", Value) : Text;
      std::string Refusal;
      // A decay rate may be 0, while the two coefficients below must be greater than 0: a typed 0
      // passes in column 0 and is refused in columns 1 and 2.
      if (Column == 0 && (!Number || Value < 0))
        Refusal = formatMessage("BTEX decay rate entry must be >= 0\r\nElement %s, entry for %s "
                                "is set to %s",
                                KineticsColumnNames[Column], AcceptorNames[Row], Shown.c_str());
      if (Column > 0 && (!Number || !(Value > 0)))
        Refusal = formatMessage("Element %s / %s is set to %s\r\nEntry must be > 0",
                                KineticsColumnNames[Column], AcceptorNames[Row], Shown.c_str());
      if (!Refusal.empty()) {
        refuseCell(m_grid, Row + 1, Column + 1, Refusal);
        // Takes back the mark that the option's parameters are given. The opener sets it again
        // once the sheet ends with OK.
        Doc.m_paramsGivenPerOption[m_option - 1] = 0;
        Doc.m_resultState = 0;
        return false;
      }
      // The range tests above worked on the number in display units; the conversion to stored
      // units happens here, after they have passed.
      Entry = StoredFromShown(Entry, Value, Column == 0 ? Doc.m_rateFactor : Doc.m_concFactor);
    }
  }
  return true;
}

// ---- The sheet

const char *transportSheetTitle(int Option) {
  static const char *const Titles[TransportOptionCount] = {
      "Option 1 Single Constituent",
      "Option 2 PCE=>TCE=>DCE=>VC (Sequential Decay)",
      "Option 3 Instantaneous BTEX Bio with One Electron Acceptor (O2)",
      "Option 4 Instantaneous BTEX Bio with Multiple Electron Acceptors",
      "Option 5 Kinetic BTEX Bio with Multiple Electron Acceptors",
  };
  // An option outside the valid range gives an empty title instead of an index outside the array.
  // Option 2 reads Titles[1].
  return IsValidTransportOption(Option) ? Titles[Option - 1] : "";
}

CMyPropertySheet::CMyPropertySheet(CPluvexDoc &Doc, int Option)
    : CPropertySheet("Transport Parameters"), m_doc(Doc), m_option(Option) {
  // Without an Apply button, the opener's store after DoModal is the single point where the page
  // fields are copied back.
  m_psh.dwFlags |= afx::PSH_NOAPPLYNOW;
  SetTitle(transportSheetTitle(Option));
  // All eight pages are members and exist for every option, though only some are added. They get
  // the document and option here because their handlers use m_pDoc without testing it.
  CTransportPage *Pages[] = {&m_page3,  &m_page6, &m_page44, &m_page10,
                             &m_page15, &m_page9, &m_page8,  &m_page122};
  for (CTransportPage *Page : Pages) {
    Page->m_pDoc = &Doc;
    Page->m_option = Option;
  }
  // The dispersion page comes first for every option. Each page added below needs a matching entry
  // in the helpContext table, or its help request ends in an error message.
  AddPage(&m_page3);
  switch (Option) {
  case 1:
    AddPage(&m_page6);
    AddPage(&m_page44);
    break;
  case 2:
    AddPage(&m_page10);
    AddPage(&m_page15);
    break;
  case 3:
    AddPage(&m_page9);
    break;
  case 4:
    AddPage(&m_page9);
    AddPage(&m_page8);
    break;
  case 5:
    AddPage(&m_page6);
    AddPage(&m_page122);
    AddPage(&m_page8);
    break;
  }
}

// Searches by option and page name together, since a page shared by several options has a
// different topic in each: PAGE8 gives 153 under option 4 and 157 under option 5.
int CMyPropertySheet::helpContext(int Option, const std::string &PageName) {
  struct Topic {
    int Option;
    const char *Page;
    int Context;
  };
  // The names must equal those passed to the page constructors. The biodegradation page,
  // CMyPropertyPage122, calls itself PAGE12.
  static constexpr Topic Topics[] = {
      {1, "PAGE3", 143},  {1, "PAGE6", 144},  {1, "PAGE44", 145}, {2, "PAGE3", 146},
      {2, "PAGE10", 147}, {2, "PAGE15", 148}, {3, "PAGE3", 149},  {3, "PAGE9", 150},
      {4, "PAGE3", 151},  {4, "PAGE9", 152},  {4, "PAGE8", 153},  {5, "PAGE3", 154},
      {5, "PAGE6", 155},  {5, "PAGE12", 156}, {5, "PAGE8", 157},
  };
  for (const Topic &T : Topics)
    if (T.Option == Option && PageName == T.Page)
      return T.Context;
  return 0;
}

bool CMyPropertySheet::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  if (win::LOWORD(WParam) == afx::ID_HELP) {
    showHelp();
    return true;
  }
  return CPropertySheet::OnCommand(WParam, LParam);
}

void CMyPropertySheet::showHelp() {
  // The pages keep this name up to date as they are created, shown and left, so the sheet need not
  // ask which page is active.
  const int Context = helpContext(m_option, m_doc.m_currentParamPage);
  if (!Context) {
    afx::AfxMessageBox(formatMessage("Problem finding option %d parameter HELP ID", m_option),
                       afx::MB_OK);
    return;
  }
  WinHelp(static_cast<unsigned long>(Context));
}

// ---- Opener

bool runTransportParameterSheet(CPluvexDoc &Doc) {
  const int Option = Doc.m_transportOption;
  // Returns before anything is changed. The index O and the default branch of the store below rely
  // on this check.
  if (!IsValidTransportOption(Option))
    return false;
  const int O = Option - 1;
  Doc.m_editSubMode = 5;
  invalidateView(Doc.m_pView);

  CMyPropertySheet Sheet(Doc, Option);
  // The values are stored after OK with the same factors they were loaded with; a mismatch would
  // rescale the parameters.
  const double Rate = Doc.m_rateFactor, Conc = Doc.m_concFactor, Length = Doc.m_lengthFactor;

  CMyPropertyPage3 &Dispersion = Sheet.m_page3;
  Dispersion.m_longDispersivity = Shown(Doc.m_longDispersivity[O], Length);
  Dispersion.m_transDispersivity = Shown(Doc.m_transDispersivity[O], Length);
  Dispersion.m_molDiffusion = Shown(Doc.m_molDiffusion[O], Doc.m_dispersionFactor);
  Dispersion.m_bulkDensity = Shown(Doc.m_bulkDensity[O], 1);
  Dispersion.m_lengthUnits = Doc.m_lengthLabel;
  Dispersion.m_dispersionUnits = Doc.m_dispersionLabel;

  // Both sorption pages are filled whatever the option, which is harmless because the switch after
  // OK reads back just the one that was shown.
  CSorptionModelPage *SorptionPages[] = {&Sheet.m_page6, &Sheet.m_page10};
  for (CSorptionModelPage *Sorption : SorptionPages) {
    Sorption->m_sorptionModel = Doc.m_sorptionModel[O];
    Sorption->m_massTransferRate = Shown(Doc.m_sorptionMass[O], Rate);
    Sorption->m_fraction = Shown(Doc.m_sorptionFraction[O], 1);
    Sorption->m_numSites = Doc.m_numSorptionSites[O];
    Sorption->m_median = Shown(Doc.m_sorptionMedian[O], Rate);
    Sorption->m_stdDev = Shown(Doc.m_sorptionStdDev[O], 1);
    Sorption->m_rateUnits = Doc.m_rateLabel;
  }
  // The general and the BTEX page both edit the Kd of the current option; no option shows the two
  // together.
  Sheet.m_page6.m_kd = Sheet.m_page9.m_kd = Shown(Doc.m_kd[O], 1);
  // The chain Kds are single values without an option index, as option 2 alone uses them.
  Sheet.m_page10.m_kdPCE = Shown(Doc.m_kdPCE, 1);
  Sheet.m_page10.m_kdTCE = Shown(Doc.m_kdTCE, 1);
  Sheet.m_page10.m_kdDCE = Shown(Doc.m_kdDCE, 1);
  Sheet.m_page10.m_kdVC = Shown(Doc.m_kdVC, 1);

  // Element 0 holds the single constituent of option 1. Elements 1 to 4 hold the chain, so PCE,
  // species 0 on the page, is element 1.
  Sheet.m_page44.m_soilDecay = Shown(Doc.m_soilDecay[0], Rate);
  Sheet.m_page44.m_groundwaterDecay = Shown(Doc.m_groundwaterDecay[0], Rate);
  Sheet.m_page44.m_rateUnits = Doc.m_rateLabel;
  for (int Species = 0; Species < 4; ++Species) {
    Sheet.m_page15.m_soilDecay[Species] = Shown(Doc.m_soilDecay[Species + 1], Rate);
    Sheet.m_page15.m_groundwaterDecay[Species] = Shown(Doc.m_groundwaterDecay[Species + 1], Rate);
  }
  Sheet.m_page15.m_rateUnits = Doc.m_rateLabel;

  // The iron field is kept in m_assimCapacitySoil and the methane field in m_assimCapacityWater.
  // The store after OK must keep the same pairing.
  Sheet.m_page8.m_ironCapacity = Shown(Doc.m_assimCapacitySoil[O], Conc);
  Sheet.m_page8.m_methaneCapacity = Shown(Doc.m_assimCapacityWater[O], Conc);
  Sheet.m_page8.m_concUnits = Doc.m_concLabel;

  // Any result but OK skips the stores below. The sorption model and the kinetics table do not
  // depend on them, as their pages write them in checkOnLeave.
  if (Sheet.DoModal() != win::IDOK)
    return false;

  // StoredFromShown is given the old stored value along with the field. A page that was never
  // opened still holds what was loaded above.
  Doc.m_longDispersivity[O] =
      StoredFromShown(Doc.m_longDispersivity[O], Dispersion.m_longDispersivity, Length);
  Doc.m_transDispersivity[O] =
      StoredFromShown(Doc.m_transDispersivity[O], Dispersion.m_transDispersivity, Length);
  Doc.m_molDiffusion[O] =
      StoredFromShown(Doc.m_molDiffusion[O], Dispersion.m_molDiffusion, Doc.m_dispersionFactor);
  Doc.m_bulkDensity[O] = StoredFromShown(Doc.m_bulkDensity[O], Dispersion.m_bulkDensity);
  // Stays null for options 3 and 4, whose sheets have no sorption model page, and their model
  // fields are then left alone.
  const CSorptionModelPage *Sorption = nullptr;
  switch (Option) {
  case 1:
  case 5:
    Sorption = &Sheet.m_page6;
    Doc.m_kd[O] = StoredFromShown(Doc.m_kd[O], Sheet.m_page6.m_kd);
    break;
  case 2:
    Sorption = &Sheet.m_page10;
    Doc.m_kdPCE = StoredFromShown(Doc.m_kdPCE, Sheet.m_page10.m_kdPCE);
    Doc.m_kdTCE = StoredFromShown(Doc.m_kdTCE, Sheet.m_page10.m_kdTCE);
    Doc.m_kdDCE = StoredFromShown(Doc.m_kdDCE, Sheet.m_page10.m_kdDCE);
    Doc.m_kdVC = StoredFromShown(Doc.m_kdVC, Sheet.m_page10.m_kdVC);
    break;
  // Options 3 and 4, the ones that show the BTEX page.
  default:
    Doc.m_kd[O] = StoredFromShown(Doc.m_kd[O], Sheet.m_page9.m_kd);
    break;
  }
  if (Sorption) {
    Doc.m_sorptionModel[O] = Sorption->m_sorptionModel;
    Doc.m_sorptionMass[O] =
        StoredFromShown(Doc.m_sorptionMass[O], Sorption->m_massTransferRate, Rate);
    Doc.m_sorptionFraction[O] = StoredFromShown(Doc.m_sorptionFraction[O], Sorption->m_fraction);
    Doc.m_numSorptionSites[O] = Sorption->m_numSites;
    Doc.m_sorptionMedian[O] = StoredFromShown(Doc.m_sorptionMedian[O], Sorption->m_median, Rate);
    Doc.m_sorptionStdDev[O] = StoredFromShown(Doc.m_sorptionStdDev[O], Sorption->m_stdDev);
  }
  if (Option == 1) {
    Doc.m_soilDecay[0] = StoredFromShown(Doc.m_soilDecay[0], Sheet.m_page44.m_soilDecay, Rate);
    Doc.m_groundwaterDecay[0] =
        StoredFromShown(Doc.m_groundwaterDecay[0], Sheet.m_page44.m_groundwaterDecay, Rate);
  }
  if (Option == 2) {
    for (int Species = 0; Species < 4; ++Species) {
      Doc.m_soilDecay[Species + 1] =
          StoredFromShown(Doc.m_soilDecay[Species + 1], Sheet.m_page15.m_soilDecay[Species], Rate);
      Doc.m_groundwaterDecay[Species + 1] = StoredFromShown(
          Doc.m_groundwaterDecay[Species + 1], Sheet.m_page15.m_groundwaterDecay[Species], Rate);
    }
  }
  // Options 4 and 5 are the ones that add the assimilative capacity page. Option 5's kinetics
  // table needs no store here, since its page has already written it.
  if (Option >= 4) {
    Doc.m_assimCapacitySoil[O] =
        StoredFromShown(Doc.m_assimCapacitySoil[O], Sheet.m_page8.m_ironCapacity, Conc);
    Doc.m_assimCapacityWater[O] =
        StoredFromShown(Doc.m_assimCapacityWater[O], Sheet.m_page8.m_methaneCapacity, Conc);
  }
  // Set only after every store above, so the mark stands for values that are already in the
  // document.
  Doc.m_paramsGivenPerOption[O] = 1;
  finishValueEdit(Doc, InputFeedsTransport);
  return true;
}
