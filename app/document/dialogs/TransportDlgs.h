// The transport option selection and the per-species concentration dialogs
// of the current option (background and default inflow), with their
// openers. The transport parameter sheet is in TransportSheet.h.
#pragma once

#include "platform/afx/Dialog.h"

#include <string>

class CPluvexDoc;

// Dialog template numbers.
constexpr int IDD_DEFAULT_INFLOW_CONC = 229;
constexpr int IDD_BACKGROUND_CONC = 237;
constexpr int IDD_TRANSPORT_OPTION = 238;

// Option radios in option order (they are one group in this order).
constexpr int IDC_OPTION_RADIOS[5] = {1503, 1443, 1444, 1445, 1446};

// The concentration dialogs' controls, by species row.
constexpr int IDC_CONC_HELP = 1008;
constexpr int IDC_BACKGROUND_LABELS[6] = {1481, 1482, 1483, 1484, 1485, 1486};
constexpr int IDC_BACKGROUND_EDITS[6] = {1487, 1488, 1489, 1490, 1491, 1492};
constexpr int IDC_BACKGROUND_UNITS[6] = {1493, 1494, 1495, 1496, 1497, 1498};
constexpr int IDC_INFLOW_LABELS[6] = {1412, 1413, 1414, 1415, 1416, 1417};
// River, lake, well and aquifer boundary edits of each row.
constexpr int IDC_INFLOW_EDITS[6][4] = {
    {1418, 1419, 1420, 1421}, {1392, 1393, 1394, 1422}, {1423, 1424, 1425, 1426},
    {1427, 1401, 1402, 1403}, {1404, 1405, 1406, 1407}, {1408, 1409, 1410, 1411},
};
constexpr int IDC_INFLOW_UNITS[6] = {1428, 1429, 1430, 1431, 1432, 1433};

class CTransportOptionDlg : public afx::CDialog {
public:
  CTransportOptionDlg();
  int m_option = 0; // radio index: transport option - 1

protected:
  void DoDataExchange(afx::CDataExchange *pDX) override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
};

// Both concentration dialogs show the rows of the option's species and
// hide the others; hidden rows keep the values they were loaded with.
class CBackgroundConcDlg : public afx::CDialog {
public:
  CBackgroundConcDlg();
  CPluvexDoc *m_pDoc = nullptr;
  int m_option = 1;
  float m_conc[6] = {};

protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(afx::CDataExchange *pDX) override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
};

class CDefaultInflowConcDlg : public afx::CDialog {
public:
  CDefaultInflowConcDlg();
  CPluvexDoc *m_pDoc = nullptr;
  int m_option = 1;
  float m_conc[6][4] = {}; // river, lake, well, aquifer boundary

protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(afx::CDataExchange *pDX) override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
};

// ---- Openers

// Runs the option selection; OK sets m_transportOption. Whatever the
// result, the edit palettes are put back to the main one and the view
// repainted; a new project is told when the grid can still be refined.
// TRUE when the dialog ended with OK.
bool runTransportOptionDlg(CPluvexDoc &Doc, bool NewProject);
// The background concentrations of the current option. The option counts
// as having its background given once the dialog was shown, OK or not.
bool runBackgroundConcDlg(CPluvexDoc &Doc);
// The default inflow concentrations of the current option; OK marks them
// given.
bool runDefaultInflowConcDlg(CPluvexDoc &Doc);
