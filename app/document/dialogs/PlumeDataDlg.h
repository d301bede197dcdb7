// The plume data dialog: the left, centre and right line of the current
// option and species side by side in one table, one concentration for both
// boundaries, and the rebuilding of the three lines from the table on OK.
// The species, activation and conflict dialogs are in PlumeDlgs.h.
#pragma once

#include "app/document/DataGridWnd.h"

#include "platform/afx/Dialog.h"

#include <optional>
#include <string>

class CPluvexDoc;
struct CSiteFeature;

constexpr int IDD_PLUME_DATA = 199;

constexpr int IDC_PLUME_NO_SHOW = 1271;
constexpr int IDC_PLUME_BOUNDARY_CONC = 1383;
constexpr int IDC_PLUME_CONC_UNITS = 1499;
constexpr int IDC_PLUME_TABLE = 1297;
constexpr int IDC_PLUME_OK = 1211;

// Table columns: the left line in 1-2, the centre line in 4-6, the right
// line in 8-9; 3 and 7 only separate them.
constexpr int PlumeColLeftX = 1;
constexpr int PlumeColLeftY = 2;
constexpr int PlumeColCenterX = 4;
constexpr int PlumeColCenterY = 5;
constexpr int PlumeColConc = 6;
constexpr int PlumeColRightX = 8;
constexpr int PlumeColRightY = 9;
constexpr int PlumeTableCols = 9;
// The columns that hold numbers, left to right.
constexpr int PlumeNumberColumns[] = {PlumeColLeftX,   PlumeColLeftY, PlumeColCenterX,
                                      PlumeColCenterY, PlumeColConc,  PlumeColRightX,
                                      PlumeColRightY};

class CPlumeDataDlg : public afx::CDialog {
public:
  CPlumeDataDlg();
  CPluvexDoc *m_pDoc = nullptr;
  // 1: the line was just drawn, so a bad centre concentration may be fixed
  // later; any other value: every line of the project is being edited.
  int m_mode = 0;
  float m_boundaryConc = 0; // display units
  std::string m_concUnits = "units";
  int m_noShow = 0;
  // 0 once the user chose to fix a bad centre concentration later: the
  // centre values are then not compared with the boundary value.
  int m_compare = 1;

  // The lines found on opening (each may be absent) and their point counts
  // then.
  CSiteFeature *m_pLeft = nullptr;
  CSiteFeature *m_pCenter = nullptr;
  CSiteFeature *m_pRight = nullptr;
  int m_nL = 0;
  int m_nC = 0;
  int m_nR = 0;

  // Reads the table, checks it and rebuilds the three lines from it. FALSE
  // (the user told) when the dialog must stay open.
  bool checkTable();

protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(afx::CDataExchange *pDX) override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;

private:
  void findLines();
  void layOutTable();
  void fillTable();
  void redrawLines();
  std::string cell(int Row, int Col) const;
  // The number in a cell; nothing for one that is no finite number.
  std::optional<double> number(int Row, int Col) const;
  // FALSE (the user told) when a row of the line up to Count lacks X or Y
  // or lies beyond the grid. Side names the line in the messages.
  bool checkLineRows(const char *Side, int ColX, int ColY, int Count);
  // Replaces the points of a boundary line by rows 1..Count of the table.
  void rebuildBoundaryLine(CSiteFeature &Line, int ColX, int ColY, int Count);
  // Replaces the points of the centre line; FALSE when a concentration that
  // is not > 0 must be fixed now.
  bool rebuildCenterLine(int Count);
  // The concentrations of column 6 that are not above the boundary value
  // refuse OK; FALSE (the user told) on the first.
  bool compareCenterWithBoundary();

  CDataGridWnd m_grid;
};

// The opener: Mode 1 edits the lines of the current option and species just
// drawn; any other mode edits them from the menu. Refuses when the project
// has no plume line; opens nothing when the current option and species have
// none. On OK stores the do-not-show check and marks the document modified.
// TRUE when the dialog ended with OK.
bool runPlumeDataDlg(CPluvexDoc &Doc, int Mode);
