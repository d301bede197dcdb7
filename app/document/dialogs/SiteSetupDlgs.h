// The dialogs that set up a project's frame: the units, the way site
// coordinates are obtained, the grid specification and the grid title; with
// their openers and the step helpers of the view's nice ranges.
#pragma once

#include "platform/afx/Dialog.h"

#include <cstdint>
#include <functional>
#include <string>

class CPluvexDoc;
struct ProjectState;

// The largest integer not above x, as a double.
double floorValue(double x);
// A round tick step (0.2, 0.5 or 1 times a power of ten) for the range lo
// to hi. An inverted range gets the step of its size; an empty or
// non-finite one gets 1.
double niceStep(double lo, double hi);

class CSelectUnitsDlg : public afx::CDialog {
public:
  CSelectUnitsDlg();
  // Radio indices of the unit table.
  int m_conductivity = 0;
  int m_pumping = 0;
  int m_recharge = 0;
  int m_time = 0;
  int m_mass = 0;
  int m_length = 0;
  int m_conc = 0;
  CPluvexDoc *m_pDoc = nullptr;
  int m_lengthLocked = 0; // 1: the length unit cannot be changed

protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(afx::CDataExchange *pDX) override;
};

class CCoordTypeDlg : public afx::CDialog {
public:
  CCoordTypeDlg();
  int m_coordType = 1; // 0 read a DXF file, 1 type the coordinates

protected:
  void DoDataExchange(afx::CDataExchange *pDX) override;
};

class CGridSpecDlg : public afx::CDialog {
public:
  CGridSpecDlg();
  CPluvexDoc *m_pDoc = nullptr;
  int m_nCols = 0;
  int m_nRows = 0;
  float m_startX = 0;
  float m_stopX = 0;
  float m_startY = 0;
  float m_stopY = 0;
  std::string m_startXUnits = "units";
  std::string m_stopXUnits = "units";
  std::string m_startYUnits = "units";
  std::string m_stopYUnits = "units";

  // Checks the wells, features, no-flow points and reference head against
  // the new extent; on the first grid places the reference head at its
  // centre. FALSE (the user told) when something lies outside.
  bool validateGridAgainstObjects();
  // FALSE (the user told) when the point (x, y) does not lie on the new
  // extent as it will be stored, by the rule a well's own check uses.
  bool checkObjectInGrid(const std::string &name, double x, double y);
  // The same for an item whose points span left..right and bottom..top:
  // the message names the extreme value that lies outside.
  bool checkObjectInGrid(const std::string &name, double left, double right, double bottom,
                         double top);

protected:
  void OnOK() override;
  void DoDataExchange(afx::CDataExchange *pDX) override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
};

// What the user chose in the title's font dialog.
struct TitleFontChoice {
  int pointSize = 0; // tenths of a point
  int height = 0;
  int weight = 400;
  std::string face;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  uint32_t color = 0;
};
// Stores a chosen title font in the document: bold stays 700, every other
// weight becomes 100.
void storeTitleFont(ProjectState &Doc, const TitleFontChoice &Chosen);

class CGridTitleDlg : public afx::CDialog {
public:
  CGridTitleDlg();
  std::string m_title;
  CPluvexDoc *m_pDoc = nullptr;

protected:
  void DoDataExchange(afx::CDataExchange *pDX) override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;

private:
  void OnApply();
  // The font dialog on the document's title font; OK stores the choice.
  void OnFont();
};

// ---- Openers

// The units dialog with the document's unit indices; LengthLocked 1 greys
// the length unit. TRUE when it ended with OK.
bool runSelectUnitsDlg(CPluvexDoc &Doc, int LengthLocked);
// The coordinate type of a new project; on OK m_noDxfOverlay takes the
// choice and a DXF choice adds the overlay. FALSE when that failed.
bool runCoordTypeDlg(CPluvexDoc &Doc);
// The grid specification; on OK the document takes the new grid and the
// no-flow end points are found again on it. TRUE when it ended with OK.
bool runGridSpecDlg(CPluvexDoc &Doc);
// The grid title; on OK the title is stored and the view repainted.
bool runGridTitleDlg(CPluvexDoc &Doc);

// Finds where the no-flow line meets the grid boundary; the view installs
// it. Runs after a new grid extent was stored in the document. Returns the
// previous one.
using NoFlowEndsFinder = std::function<void(ProjectState &)>;
NoFlowEndsFinder SetNoFlowEndsFinder(NoFlowEndsFinder Finder);
