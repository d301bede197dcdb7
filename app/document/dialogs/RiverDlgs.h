// The river dialog (a river's name and a table of its points with their
// coordinates, streambed conductance and stage) with its opener, and the
// small data checker that offers to fix a bad point now or later, which the
// plume data dialog uses as well.
#pragma once

#include "app/document/DataGridWnd.h"
#include "app/document/dialogs/FeatureDlgs.h"

#include "platform/afx/Dialog.h"

#include <string>
#include <vector>

class CPluvexDoc;
struct CSiteFeature;

// Dialog template numbers.
constexpr int IDD_RIVER_CONDUCTANCE = 171;
constexpr int IDD_DATA_CHECKER = 179;

// The points table of the river dialog: a row per point, its columns X, Y,
// conductance and stage, every one a number.
constexpr int IDC_RIVER_TABLE = 1295;
constexpr grid::ROWCOL RiverColX = 1;
constexpr grid::ROWCOL RiverColY = 2;
constexpr grid::ROWCOL RiverColConductance = 3;
constexpr grid::ROWCOL RiverColStage = 4;
constexpr grid::ROWCOL RiverTableCols = 4;
constexpr grid::ROWCOL RiverNumberColumns[] = {RiverColX, RiverColY, RiverColConductance,
                                               RiverColStage};

// The checker: a heading ("INVALID STAGE DATA"), the point's number and
// position and the bad value, with "Fix now" (IDOK) and "Fix later"
// (IDCANCEL). The four texts are set before it opens.
class CDataCheckerDlg : public afx::CDialog {
public:
  CDataCheckerDlg();
  std::string m_heading;
  std::string m_pointLine;    // "At point %d"
  std::string m_positionLine; // "X = %g,   Y = %g"
  std::string m_valueLine;

protected:
  void DoDataExchange(afx::CDataExchange *pDX) override;
};

// Fills and runs the checker for point Point (1-based) at X, Y; IDOK for
// "Fix now", IDCANCEL for "Fix later". "Fix now" gives the keyboard to the
// table being checked, Table, on the cell to fix (Row, Col), so that the
// user types the value at once.
intptr_t runDataCheckerDlg(const std::string &Heading, int Point, double X, double Y,
                           const std::string &ValueLine, CDataGridWnd &Table, grid::ROWCOL Row,
                           grid::ROWCOL Col);

class CRiverConductanceDlg : public CDocRecordWalkDlg<CSiteFeature> {
public:
  CRiverConductanceDlg();

  CDataGridWnd m_grid;

protected:
  bool OnInitDialog() override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
  void showRecord() override;
  // Checks the table row by row, storing each good value into the river.
  bool storeRecord() override;

private:
  void fillTable(const CSiteFeature &River);
  // A point whose conductance or stage is not above 0: in single-record
  // mode the checker decides (TRUE: fixed later); otherwise the message.
  bool invalidPointData(CSiteFeature &River, size_t Point, bool Conductance,
                        const std::string &CellText);
};

// Mode is SingleRecordMode with the river just drawn, or any other value
// for every river. Refuses with a message when there is no river; sets
// m_pCurrentFeature to the river shown; on OK writes the do-not-show check
// back and marks the document modified. TRUE when it ended with OK.
bool runRiverConductanceDlg(CPluvexDoc &Doc, int Mode, CSiteFeature *River = nullptr);
