// The dialogs of the scalar flow inputs: regional flow, saturated thickness,
// aquifer properties, recharge and the head convergence criterion, with
// their openers. A dialog shows display units; its opener converts.
#pragma once

#include "platform/afx/BitmapButton.h"
#include "platform/afx/Dialog.h"

#include <string>

class CPluvexDoc;

class CRegionalFlowDlg : public afx::CDialog {
public:
  CRegionalFlowDlg();
  CPluvexDoc *m_pDoc = nullptr;
  float m_refHeadX = 0;
  float m_refHeadY = 0;
  float m_refHead = 0;
  float m_gradient = 0;
  float m_flowDirection = 0; // degrees
  float m_radiusOfInfluence = 0;
  int m_showRefHead = 0;
  std::string m_xUnits = "units";
  std::string m_yUnits = "units";
  std::string m_headUnits = "units";
  std::string m_radiusUnits = "units";

protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(afx::CDataExchange *pDX) override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;

private:
  afx::CBitmapButton m_angleButton; // 1008, drawn from "ANGLEU"
  bool noFlowComplete() const;
  // Enables the direction of flow unless the gradient field reads 0 or the
  // no-flow boundary fixes the direction.
  void updateDirectionControls();
};

// A dialog of one value in display units beside its unit label; with a
// help context, its Help button opens that topic.
class COneValueDlg : public afx::CDialog {
public:
  float m_value = 0;
  std::string m_units = "units";

protected:
  COneValueDlg(int TemplateId, int ValueId, int UnitsId, unsigned long HelpContext = 0);
  void DoDataExchange(afx::CDataExchange *pDX) override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;

private:
  int m_valueId;
  int m_unitsId;
  unsigned long m_helpContext;
};

class CSaturatedThicknessDlg : public COneValueDlg {
public:
  CSaturatedThicknessDlg();
};

class CPropertiesDlg : public afx::CDialog {
public:
  CPropertiesDlg();
  float m_hydraulicConductivity = 0;
  float m_effectivePorosity = 0;
  std::string m_conductivityUnits = "units";

protected:
  void OnOK() override;
  void DoDataExchange(afx::CDataExchange *pDX) override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
};

class CRechargeDlg : public COneValueDlg {
public:
  CRechargeDlg();
};

class CConvergenceDlg : public COneValueDlg {
public:
  CConvergenceDlg();
};

// ---- Openers: each shows the document's values in display units and, on
// OK, stores them back in internal units. TRUE when the dialog ended with OK.
bool runRegionalFlowDlg(CPluvexDoc &Doc);
bool runSaturatedThicknessDlg(CPluvexDoc &Doc);
bool runPropertiesDlg(CPluvexDoc &Doc);
bool runRechargeDlg(CPluvexDoc &Doc);
bool runConvergenceDlg(CPluvexDoc &Doc);
