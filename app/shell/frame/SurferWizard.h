// The Surfer import wizard: instead of drawing a plume's boundary lines the
// user imports the plume of the current transport option and species from
// a Surfer grid file. Four pages ask for the file, read and list it, ask for
// a minimum concentration, and map the Surfer values onto the centres of
// the model grid's cells (SURFERINTERP). The read data are listed in
// TEMP/surf.txt and the mapped plume written to TEMP/gaus2ds.dat in the
// project directory, whose TEMP folder the import makes when missing.
#pragma once

#include "platform/afx/PropertySheet.h"
#include "platform/win/Resources.h"

#include <string>
#include <vector>

class CPluvexDoc;

constexpr int IDD_WIZ1 = 115;
constexpr int IDD_WIZ2 = 116;
constexpr int IDD_WIZ3 = 117;
constexpr int IDD_WIZ4 = 118;
constexpr int IDS_SURFER_WIZARD = 114;

// Adds the wizard's page templates and its caption string.
void AddSurferWizardTemplates(win::ResourceTable &Table);

// The values read from a Surfer file, in file order (row by row from the
// lowest y), with their node coordinates.
struct SurferData {
  std::vector<double> x, y, z;
};

class CPS_Wiz1;

class CPP_Wiz1 : public afx::CPropertyPage {
public:
  CPP_Wiz1();
  CPluvexDoc *m_pDoc = nullptr;
  std::string m_path;
  void OnBrowse();

protected:
  bool OnSetActive() override;
  intptr_t OnWizardNext() override;
  void DoDataExchange(afx::CDataExchange *pDX) override;
};

class CPP_Wiz2 : public afx::CPropertyPage {
public:
  CPP_Wiz2();
  CPluvexDoc *m_pDoc = nullptr;
  SurferData *m_data = nullptr;
  // Reads the document's Surfer file into the list, surf.txt and the data.
  void readSurferFile();

protected:
  bool OnSetActive() override;
  intptr_t OnWizardBack() override;

private:
  void clearReadData();
};

class CPP_Wiz3 : public afx::CPropertyPage {
public:
  CPP_Wiz3();
  CPluvexDoc *m_pDoc = nullptr;
  float m_minConc = 0;

protected:
  bool OnSetActive() override;
  intptr_t OnWizardNext() override;
  void DoDataExchange(afx::CDataExchange *pDX) override;
};

class CPP_Wiz4 : public afx::CPropertyPage {
public:
  CPP_Wiz4();
  CPluvexDoc *m_pDoc = nullptr;
  SurferData *m_data = nullptr;
  // Maps the data onto the model grid's cell centres as the species' Surfer
  // plume and writes temp/gaus2ds.dat.
  void mapSurferDataToGrid();

protected:
  bool OnSetActive() override;
  intptr_t OnWizardBack() override;
  bool OnWizardFinish() override;
};

class CPS_Wiz1 : public afx::CPropertySheet {
public:
  explicit CPS_Wiz1(CPluvexDoc &Doc, win::HWND Parent = {});
  CPP_Wiz1 m_page1;
  CPP_Wiz2 m_page2;
  CPP_Wiz3 m_page3;
  CPP_Wiz4 m_page4;
  SurferData m_data;
};

// The plume palette's Read File command: runs the wizard on the current
// option and species, and keeps page 1's path as the species' Surfer file
// name whatever ended it.
void runSurferWizard(CPluvexDoc &Doc, win::HWND Parent = {});
