// Dialog templates of the transport option, background, inflow and parameter
// dialogs: the three modal dialogs and the eight pages of the transport
// parameter sheet (child templates whose captions are the tab texts).
#include "app/document/dialogs/DialogTemplateBuilders.h"
#include "app/document/dialogs/PluvexResources.h"
#include "app/document/dialogs/TransportDlgs.h"
#include "app/document/dialogs/TransportSheet.h"

using namespace pluvex_templates;

namespace {

// The id of a control nobody addresses.
constexpr int NoId = -1;
// Starting texts for the species rows. When a dialog opens, ShowSpeciesRows replaces them with
// species names in the rows the option uses and hides the others.
constexpr const char *RowLabels[6] = {"One", "Two", "Three", "Four", "Five", "Six"};

// The radios must follow the order of the option numbers, because CTransportOptionDlg turns the
// position in IDC_OPTION_RADIOS into the option: the third radio, index 2, is option 3.
DialogTemplate TransportOption() {
  DialogTemplate T = Dialog("TRANSPORT Option Selection", 300, 112);
  const char *Texts[5] = {
      "Option 1   Single Constituent",
      "Option  2   PCE=>TCE=>DCE=>VC (Sequential Decay)",
      "Option 3   Instantaneous BTEX Bio with One Electron Acceptor (O2)",
      "Option 4   Instantaneous BTEX Bio with Multiple Electron Acceptors",
      "Option 5   Kinetic BTEX Bio with Multiple Electron Acceptors",
  };
  T.Items.push_back(Group("Select option", 7, 5, 286, 78));
  // Rows are 12 units apart from 18, so the fifth starts at 66 and stays inside the group box,
  // which ends at 83. Only the first radio passes true, and it is also the control where the
  // dialog's DDX_Radio starts.
  for (int I = 0; I < 5; ++I)
    T.Items.push_back(Radio(IDC_OPTION_RADIOS[I], Texts[I], 14, 18 + 12 * I, 272, I == 0));
  ButtonRow(T, {Push(IDOK, "OK", 0, 0, true), Push(IDCANCEL, "Cancel", 0, 0)});
  return T;
}

// Lays out all six rows, whatever the option; CBackgroundConcDlg hides those it does not need at
// run time. Each row takes its label, field and units ids from the same index, which is what lets
// ShowSpeciesRows show or hide it as a unit.
DialogTemplate BackgroundConc() {
  DialogTemplate T = Dialog("Background Concentrations ", 220, 134);
  for (int Row = 0; Row < 6; ++Row) {
    // Rows start at 9 and step by 16, the last at 89. Labels sit 2 units lower than their field to
    // line up with the text in it.
    const int Y = 9 + 16 * Row;
    T.Items.push_back(Label(RowLabels[Row], 7, Y + 2, 70, 10, IDC_BACKGROUND_LABELS[Row]));
    T.Items.push_back(Field(IDC_BACKGROUND_EDITS[Row], 80, Y, 60));
    T.Items.push_back(Label("units", 145, Y + 2, 68, 10, IDC_BACKGROUND_UNITS[Row]));
  }
  ButtonRow(T, {Push(IDC_CONC_HELP, "Help", 0, 0), Push(IDOK, "OK", 0, 0, true),
                Push(IDCANCEL, "Cancel", 0, 0)});
  return T;
}

// The column order river, lake, well, aquifer is shared with IDC_INFLOW_EDITS and with the value
// order in CDefaultInflowConcDlg. Moving a heading alone would put numbers under the wrong source.
DialogTemplate DefaultInflowConc() {
  DialogTemplate T = Dialog("Default Inflow Concentrations", 340, 148);
  const char *Columns[4] = {"River", "Lake", "Well", "Aquifer Boundary"};
  // Columns begin at 75, 130, 185 and 240, the same places as the fields below. The last heading
  // is longer and gets 70 units, ending at 310 in a dialog 340 wide.
  for (int Column = 0; Column < 4; ++Column)
    T.Items.push_back(Label(Columns[Column], 75 + 55 * Column, 7, Column < 3 ? 52 : 70));
  for (int Row = 0; Row < 6; ++Row) {
    const int Y = 20 + 16 * Row;
    T.Items.push_back(Label(RowLabels[Row], 7, Y + 2, 65, 10, IDC_INFLOW_LABELS[Row]));
    for (int Column = 0; Column < 4; ++Column)
      T.Items.push_back(Field(IDC_INFLOW_EDITS[Row][Column], 75 + 55 * Column, Y, 50));
    T.Items.push_back(Label("units", 295, Y + 2, 40, 10, IDC_INFLOW_UNITS[Row]));
  }
  ButtonRow(T, {Push(IDC_CONC_HELP, "Help", 0, 0), Push(IDOK, "OK", 0, 0, true),
                Push(IDCANCEL, "Cancel", 0, 0)});
  return T;
}

// A page of the sheet: a child template whose caption is its tab text.
DialogTemplate Page(const char *Caption, int Cx, int Cy) {
  // The assignment after this call replaces the whole style that Dialog set, so the page keeps
  // only what is listed here. WS_CHILD lets the sheet hold it as a child window.
  DialogTemplate T = Dialog(Caption, Cx, Cy);
  T.Style = WS_CHILD | WS_CAPTION | DS_SETFONT;
  return T;
}

// A labelled field with its units text in one row of a page.
void ValueRow(DialogTemplate &T, const char *Text, int LabelId, int FieldId, int UnitsId,
              const char *Units, int Y, int LabelCy = 10) {
  // A taller label is moved up by half its extra height so it stays centred on the field. With
  // LabelCy 18 it runs from Y - 2 to Y + 16, with 10 from Y + 2 to Y + 12; both have their middle
  // at Y + 7.
  T.Items.push_back(Label(Text, 7, Y + 2 - (LabelCy - 10) / 2, 150, LabelCy, LabelId));
  T.Items.push_back(Field(FieldId, 160, Y, 55));
  T.Items.push_back(Label(Units, 220, Y + 2, 60, 10, UnitsId));
}

// Three of the units labels have ids, so their text can be replaced at run time. Bulk density is
// given NoId and a fixed unit instead, as its unit does not follow the project's choice.
DialogTemplate Dispersion() {
  DialogTemplate T = Page("Dispersion/Soil", 280, 200);
  ValueRow(T, "Longitudinal Dispersivity", NoId, IDC_LONG_DISPERSIVITY, IDC_LONG_DISP_UNITS,
           "units", 9);
  ValueRow(T, "Transverse Dispersivity", NoId, IDC_TRANS_DISPERSIVITY, IDC_TRANS_DISP_UNITS,
           "units", 27);
  ValueRow(T, "Molecular Diffusion Coefficient", NoId, IDC_MOL_DIFFUSION, IDC_DIFFUSION_UNITS,
           "units", 45);
  ValueRow(T, "Bulk Density", NoId, IDC_BULK_DENSITY, NoId, "g/cm^3", 63);
  T.Items.push_back(Label("NOTE:  Setting both dispersivities and the diffusion coefficient to "
                          "zero causes the the transport program to run in advection only mode  "
                          "( faster run times because ADI solution of dispersion terms is not "
                          "performed).",
                          7, 88, 266, 40));
  return T;
}

// The model radios and the two-site and multi-site fields from Y down.
void SorptionModelRows(DialogTemplate &T, int Y, int FractionId, int MedianId, int StdDevId) {
  T.Items.push_back(Group("Sorption model", 7, Y, 266, 50));
  T.Items.push_back(Radio(IDC_EQUILIBRIUM, "Equilibrium", 14, Y + 12, 200, true));
  T.Items.push_back(Radio(IDC_TWO_SITE, "Two-Site Nonequilibrium", 14, Y + 24, 200));
  T.Items.push_back(Radio(IDC_MULTI_SITE, "Multi-Site Nonequilibrium", 14, Y + 36, 200));
  // Moves past the 50-unit group box and an 8-unit gap; Y is the function's own copy. Starting
  // from 34, the lower of the two callers, the rows begin at 92 and the last label ends at 194,
  // just inside the 200-unit page. Little room is left for another row.
  Y += 58;
  ValueRow(T, "Mass Transfer Rate", IDC_RATE_LABEL, IDC_MASS_TRANSFER_RATE, IDC_RATE_UNITS, "units",
           Y);
  ValueRow(T, "Fraction of Soil Mass\n at Equilibium, F (0<=F<=1)", IDC_FRACTION_LABEL, FractionId,
           NoId, "", Y + 20, 18);
  ValueRow(T, "Number of Sorption Sites,\n    NK (2<= NK <= 20)", IDC_NUM_SITES_LABEL,
           IDC_NUM_SITES, NoId, "", Y + 42, 18);
  ValueRow(T, "Median of Lognormal\nMass Transfer Rate Distribution distribution", IDC_MEDIAN_LABEL,
           MedianId, IDC_MEDIAN_UNITS, "units", Y + 64, 18);
  ValueRow(T, "Standard Deviation of \nLognormal Mass Transfer Rate Distribution", IDC_STDDEV_LABEL,
           StdDevId, NoId, "", Y + 86, 18);
}

DialogTemplate Sorption() {
  DialogTemplate T = Page("Sorption", 280, 200);
  ValueRow(T, "Kd for Contaminant", IDC_KD_LABEL, IDC_KD, NoId, "1/(g/cm^3)", 7);
  SorptionModelRows(T, 24, IDC_FRACTION, IDC_MEDIAN, IDC_STDDEV);
  return T;
}

// The four Kd fields share one line, so the model rows start 10 units lower than on the
// single-constituent page. Species and Ids must be kept in the same order.
DialogTemplate SorptionChain() {
  DialogTemplate T = Page("Sorption", 280, 200);
  T.Items.push_back(Group("Kd   1/(g/cm^3)", 7, 3, 266, 28));
  const char *Species[4] = {"PCE", "TCE", "DCE", "VC"};
  const int Ids[4] = {IDC_KD_PCE, IDC_KD_TCE, IDC_KD_DCE, IDC_KD_VC};
  for (int I = 0; I < 4; ++I) {
    // Each label and field pair takes 65 units. The last field starts at 229 and ends at 269,
    // within the group box that ends at 273.
    T.Items.push_back(Label(Species[I], 14 + 65 * I, 16, 20));
    T.Items.push_back(Field(Ids[I], 34 + 65 * I, 14, 40));
  }
  SorptionModelRows(T, 34, IDC_CHAIN_FRACTION, IDC_CHAIN_MEDIAN, IDC_CHAIN_STDDEV);
  return T;
}

// Has the Kd row and no model radios, so code working on this page cannot count on the rate,
// fraction or site controls being there. It reuses IDC_KD from the single-constituent page.
DialogTemplate SorptionBtex() {
  DialogTemplate T = Page("Sorption", 280, 200);
  ValueRow(T, "Kd for BTEX", NoId, IDC_KD, NoId, "1/(g/cm^3)", 9);
  return T;
}

DialogTemplate Decay() {
  DialogTemplate T = Page("Decay", 280, 200);
  T.Items.push_back(Group("First-order Decay Rate", 7, 5, 266, 48));
  T.Items.push_back(Label("Soil", 14, 20, 80));
  T.Items.push_back(Field(IDC_SOIL_DECAY, 100, 18, 60));
  T.Items.push_back(Label("units", 165, 20, 60, 10, IDC_DECAY_UNITS));
  T.Items.push_back(Label("Groundwater", 14, 36, 80));
  T.Items.push_back(Field(IDC_WATER_DECAY, 100, 34, 60));
  T.Items.push_back(Label("units", 165, 36, 60, 10, IDC_WATER_DECAY_UNITS));
  return T;
}

DialogTemplate DecayChain() {
  DialogTemplate T = Page("Decay", 280, 200);
  T.Items.push_back(Group("First-Order Decay Rate", 7, 5, 266, 62));
  const char *Species[4] = {"PCE", "TCE", "DCE", "VC"};
  for (int I = 0; I < 4; ++I) {
    T.Items.push_back(Label(Species[I], 62 + 45 * I, 17, 40));
    T.Items.push_back(Field(IDC_CHAIN_SOIL_DECAY[I], 62 + 45 * I, 29, 40));
    T.Items.push_back(Field(IDC_CHAIN_WATER_DECAY[I], 62 + 45 * I, 47, 40));
  }
  T.Items.push_back(Label("Soil", 14, 31, 45));
  T.Items.push_back(Label("Groundwater", 14, 49, 45));
  // One units label below the box serves both rows, whereas the single-constituent page has a
  // separate one for each.
  T.Items.push_back(Label("units", 62, 72, 80, 10, IDC_DECAY_UNITS));
  return T;
}

// Two boxes of the same layout, the second 37 units lower: the field starts 12 units below the top
// of its box and the units text 14.
DialogTemplate AssimCapacity() {
  DialogTemplate T = Page("Assimilative Capacity", 280, 200);
  T.Items.push_back(Group("Maximum Iron (II) Concentration in Groundwater", 7, 5, 266, 30));
  T.Items.push_back(Field(IDC_IRON_CAPACITY, 14, 17, 60));
  T.Items.push_back(Label("units", 80, 19, 60, 10, IDC_IRON_UNITS));
  T.Items.push_back(Group("Maximun Methane Concentration in Groundwater", 7, 42, 266, 30));
  T.Items.push_back(Field(IDC_METHANE_CAPACITY, 14, 54, 60));
  T.Items.push_back(Label("units", 80, 56, 60, 10, IDC_METHANE_UNITS));
  return T;
}

DialogTemplate Biodegradation() {
  DialogTemplate T = Page("Biodegradation", 280, 200);
  // The grid is a custom control named by its window class. That class has to be registered before
  // the page is created, since Windows does not create a dialog containing a control of an unknown
  // class.
  T.Items.push_back(
      DialogItem(IDC_KINETICS_GRID, "GXWND", "Custom1", WS_BORDER | WS_TABSTOP, 7, 7, 190, 112));
  T.Items.push_back(
      Push(IDC_RESTORE_DEFAULTS, "Restore recommended default values", 7, 126, 150, 14));
  return T;
}

} // namespace

// Files each template under the id its dialog class passes to CDialog, so this has to run before
// any of these dialogs is opened. A new template needs a builder above and an entry here.
void AddTransportDialogTemplates(win::ResourceTable &Table) {
  Table.Dialogs[IDD_TRANSPORT_OPTION] = TransportOption();
  Table.Dialogs[IDD_BACKGROUND_CONC] = BackgroundConc();
  Table.Dialogs[IDD_DEFAULT_INFLOW_CONC] = DefaultInflowConc();
  Table.Dialogs[IDD_PAGE_DISPERSION] = Dispersion();
  Table.Dialogs[IDD_PAGE_SORPTION] = Sorption();
  Table.Dialogs[IDD_PAGE_DECAY] = Decay();
  Table.Dialogs[IDD_PAGE_SORPTION_CHAIN] = SorptionChain();
  Table.Dialogs[IDD_PAGE_DECAY_CHAIN] = DecayChain();
  Table.Dialogs[IDD_PAGE_SORPTION_BTEX] = SorptionBtex();
  Table.Dialogs[IDD_PAGE_ASSIM_CAPACITY] = AssimCapacity();
  Table.Dialogs[IDD_PAGE_BIODEGRADATION] = Biodegradation();
}
