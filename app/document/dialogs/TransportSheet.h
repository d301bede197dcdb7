// The transport parameter sheet: its pages (dispersion and soil, sorption,
// decay, assimilative capacity, biodegradation), the pages each transport
// option shows, and the opener that loads the current option's parameters
// into the pages and stores them back on OK.
#pragma once

#include "app/document/DataGridWnd.h"

#include "platform/afx/PropertySheet.h"

#include <string>

class CPluvexDoc;

// Page template numbers.
constexpr int IDD_PAGE_DISPERSION = 112;
constexpr int IDD_PAGE_SORPTION_BTEX = 212;
constexpr int IDD_PAGE_ASSIM_CAPACITY = 211;
constexpr int IDD_PAGE_SORPTION = 209;
constexpr int IDD_PAGE_SORPTION_CHAIN = 213;
constexpr int IDD_PAGE_BIODEGRADATION = 214;
constexpr int IDD_PAGE_DECAY_CHAIN = 228;
constexpr int IDD_PAGE_DECAY = 234;

// Controls of the pages.
constexpr int IDC_LONG_DISPERSIVITY = 1113;
constexpr int IDC_TRANS_DISPERSIVITY = 1114;
constexpr int IDC_MOL_DIFFUSION = 1115;
constexpr int IDC_BULK_DENSITY = 1303;
constexpr int IDC_LONG_DISP_UNITS = 1238;
constexpr int IDC_TRANS_DISP_UNITS = 1239;
constexpr int IDC_DIFFUSION_UNITS = 1240;

constexpr int IDC_KD = 1123;
constexpr int IDC_KD_LABEL = 1128; // general sorption page only
constexpr int IDC_EQUILIBRIUM = 1117;
constexpr int IDC_TWO_SITE = 1118;
constexpr int IDC_MULTI_SITE = 1119;
constexpr int IDC_MASS_TRANSFER_RATE = 1120;
constexpr int IDC_NUM_SITES = 1121;
constexpr int IDC_RATE_UNITS = 1235;
constexpr int IDC_MEDIAN_UNITS = 1236;
// Labels of the two-site group (rate, F) and the multi-site group (NK,
// median, standard deviation).
constexpr int IDC_RATE_LABEL = 1129;
constexpr int IDC_FRACTION_LABEL = 1130;
constexpr int IDC_NUM_SITES_LABEL = 1131;
constexpr int IDC_MEDIAN_LABEL = 1132;
constexpr int IDC_STDDEV_LABEL = 1133;
// Fields of the general page ...
constexpr int IDC_FRACTION = 1124;
constexpr int IDC_MEDIAN = 1125;
constexpr int IDC_STDDEV = 1126;
// ... and of the chain page.
constexpr int IDC_KD_PCE = 1390;
constexpr int IDC_KD_TCE = 1124;
constexpr int IDC_KD_DCE = 1125;
constexpr int IDC_KD_VC = 1126;
constexpr int IDC_CHAIN_FRACTION = 1127;
constexpr int IDC_CHAIN_MEDIAN = 1128;
constexpr int IDC_CHAIN_STDDEV = 1134;

constexpr int IDC_SOIL_DECAY = 1435;
constexpr int IDC_WATER_DECAY = 1436;
constexpr int IDC_DECAY_UNITS = 1242;
constexpr int IDC_WATER_DECAY_UNITS = 1243;
// PCE, TCE, DCE and VC of the chain decay block.
constexpr int IDC_CHAIN_SOIL_DECAY[4] = {1386, 1395, 1397, 1398};
constexpr int IDC_CHAIN_WATER_DECAY[4] = {1387, 1396, 1399, 1400};

constexpr int IDC_IRON_CAPACITY = 1473;
constexpr int IDC_METHANE_CAPACITY = 1474;
constexpr int IDC_IRON_UNITS = 1477;
constexpr int IDC_METHANE_UNITS = 1478;

constexpr int IDC_KINETICS_GRID = 1386;
constexpr int IDC_RESTORE_DEFAULTS = 1008;

// What every page of the sheet knows: the document, the option, and the
// name it writes into m_currentParamPage (the help topic follows it).
class CTransportPage : public afx::CPropertyPage {
public:
  CTransportPage(int TemplateId, const char *Name) : CPropertyPage(TemplateId), m_name(Name) {}
  CPluvexDoc *m_pDoc = nullptr;
  int m_option = 1;
  const char *pageName() const { return m_name; }

protected:
  // Creation and activation make this page the current one.
  bool OnInitDialog() override;
  bool OnSetActive() override;
  // Leaving: the controls are read and the page's checks run; a page that
  // may be left gives the name back to the dispersion page, whose topic is
  // the sheet's own.
  bool OnKillActive() override;
  // The checks a page makes before it may be left; TRUE lets it go.
  virtual bool checkOnLeave() { return true; }

private:
  const char *m_name;
};

class CMyPropertyPage3 : public CTransportPage {
public:
  CMyPropertyPage3() : CTransportPage(IDD_PAGE_DISPERSION, "PAGE3") {}
  float m_longDispersivity = 0;
  float m_transDispersivity = 0;
  float m_molDiffusion = 0;
  float m_bulkDensity = 0;
  std::string m_lengthUnits = "units";
  std::string m_dispersionUnits = "units";

protected:
  void DoDataExchange(afx::CDataExchange *pDX) override;
};

// The sorption model radios and the fields of the two-site and multi-site
// models, shared by the general and the chain sorption pages.
class CSorptionModelPage : public CTransportPage {
public:
  int m_sorptionModel = 0; // 0 equilibrium, 1 two-site, 2 multi-site, -1 none
  float m_massTransferRate = 0;
  float m_fraction = 0;
  int m_numSites = 0;
  float m_median = 0;
  float m_stdDev = 0;
  std::string m_rateUnits = "units";

protected:
  struct FieldIds {
    int Fraction, Median, StdDev;
    const char *TwoSiteRateMessage;
  };
  CSorptionModelPage(int TemplateId, const char *Name, FieldIds Ids)
      : CTransportPage(TemplateId, Name), m_ids(Ids) {}
  void DoDataExchange(afx::CDataExchange *pDX) override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
  bool checkOnLeave() override;
  // Enables the groups of a model (-1: everything enabled).
  virtual void enableModelControls(int Model);

private:
  FieldIds m_ids;
};

class CMyPropertyPage6 : public CSorptionModelPage {
public:
  CMyPropertyPage6();
  float m_kd = 0;

protected:
  void DoDataExchange(afx::CDataExchange *pDX) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  void enableModelControls(int Model) override;
};

class CMyPropertyPage10 : public CSorptionModelPage {
public:
  CMyPropertyPage10();
  float m_kdPCE = 0;
  float m_kdTCE = 0;
  float m_kdDCE = 0;
  float m_kdVC = 0;

protected:
  void DoDataExchange(afx::CDataExchange *pDX) override;
  bool OnInitDialog() override;
};

class CMyPropertyPage9 : public CTransportPage {
public:
  CMyPropertyPage9() : CTransportPage(IDD_PAGE_SORPTION_BTEX, "PAGE9") {}
  float m_kd = 0;

protected:
  void DoDataExchange(afx::CDataExchange *pDX) override;
};

class CPropertyPage44 : public CTransportPage {
public:
  CPropertyPage44() : CTransportPage(IDD_PAGE_DECAY, "PAGE44") {}
  float m_soilDecay = 0;
  float m_groundwaterDecay = 0;
  std::string m_rateUnits = "units";

protected:
  void DoDataExchange(afx::CDataExchange *pDX) override;
};

class CMyPropertyPage15 : public CTransportPage {
public:
  CMyPropertyPage15() : CTransportPage(IDD_PAGE_DECAY_CHAIN, "PAGE15") {}
  float m_soilDecay[4] = {}; // PCE, TCE, DCE, VC
  float m_groundwaterDecay[4] = {};
  std::string m_rateUnits = "units";

protected:
  void DoDataExchange(afx::CDataExchange *pDX) override;
};

class CMyPropertyPage8 : public CTransportPage {
public:
  CMyPropertyPage8() : CTransportPage(IDD_PAGE_ASSIM_CAPACITY, "PAGE8") {}
  float m_ironCapacity = 0;
  float m_methaneCapacity = 0;
  std::string m_concUnits = "units";

protected:
  void DoDataExchange(afx::CDataExchange *pDX) override;
};

// The biodegradation table's size: a row per electron acceptor, a column
// per coefficient, every cell a number (but the one marked not used).
constexpr int KineticsTableRows = 5;
constexpr int KineticsTableCols = 3;

// The kinetic biodegradation table of option 5: one row per electron
// acceptor, columns decay rate, half-saturation constant and inhibition
// coefficient. The page stores the table into the document itself when it
// is left.
class CMyPropertyPage122 : public CTransportPage {
public:
  CMyPropertyPage122() : CTransportPage(IDD_PAGE_BIODEGRADATION, "PAGE12") {}

  // Fills the data cells from a table of internal values.
  void fillTable(const double (&Kinetics)[5][3]);

protected:
  bool OnInitDialog() override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
  bool checkOnLeave() override;

private:
  CDataGridWnd m_grid;
};

// The sheet of the current option. F1 asks for the help topic of the page
// named in m_currentParamPage.
class CMyPropertySheet : public afx::CPropertySheet {
public:
  CMyPropertySheet(CPluvexDoc &Doc, int Option);

  CMyPropertyPage3 m_page3;
  CMyPropertyPage6 m_page6;
  CPropertyPage44 m_page44;
  CMyPropertyPage10 m_page10;
  CMyPropertyPage15 m_page15;
  CMyPropertyPage9 m_page9;
  CMyPropertyPage8 m_page8;
  CMyPropertyPage122 m_page122;

  // The help context of a page of an option; 0 when it has none.
  static int helpContext(int Option, const std::string &PageName);

protected:
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;

private:
  void showHelp();

  CPluvexDoc &m_doc;
  int m_option;
};

// The sheet's title for an option.
const char *transportSheetTitle(int Option);

// Loads the current option's parameters into the sheet, runs it, and on OK
// stores them back, marks the option's parameters given and the document
// modified. TRUE when the sheet ended with OK.
bool runTransportParameterSheet(CPluvexDoc &Doc);
