// The Back/Next/Finish walk over a list of records, and the well, monitor
// point and lake editors on it: what each shows, what it stores when the
// user leaves a record, its checks on Finish, and the openers.
#include "app/document/dialogs/FeatureDlgs.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/SiteCells.h"
#include "app/document/Units.h"
#include "app/document/dialogs/DialogSupport.h"

#include "platform/afx/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <vector>

namespace {

// Well dialog controls.
constexpr int IDC_WELL_NAME = 1098;
constexpr int IDC_WELL_RATE = 1099;
constexpr int IDC_WELL_RADIUS = 1103;
constexpr int IDC_WELL_X = 1101;
constexpr int IDC_WELL_Y = 1102;
constexpr int IDC_WELL_RATE_UNITS = 1249;
constexpr int IDC_WELL_RADIUS_UNITS = 1250;
constexpr int IDC_WELL_X_UNITS = 1251;
constexpr int IDC_WELL_Y_UNITS = 1252;
constexpr RecordWalkIds WellWalk{1213, 1214, 1211, 1212};

// Monitor point dialog controls.
constexpr int IDC_MONITOR_NAME = 1575;
constexpr int IDC_MONITOR_X = 1576;
constexpr int IDC_MONITOR_Y = 1577;
constexpr int IDC_MONITOR_X_UNITS = 1578;
constexpr int IDC_MONITOR_Y_UNITS = 1579;
constexpr RecordWalkIds MonitorWalk{1580, 1581, 1211, 1582};

// Lake dialog controls.
constexpr int IDC_LAKE_NAME = 1152;
constexpr int IDC_LAKE_CONDUCTANCE = 1154;
constexpr int IDC_LAKE_STAGE = 1153;
constexpr int IDC_LAKE_STAGE_UNITS = 1229;
constexpr int IDC_LAKE_CONDUCTANCE_UNITS = 1230;
constexpr int IDC_LAKE_HELP = 1010;
constexpr RecordWalkIds LakeWalk{1008, 1009, 1211, 1155};
constexpr unsigned LakeHelpContext = 140;

// A relative change of a well's rate above this invalidates its cell.
constexpr double RateTolerance = 0.001;

void ShowItem(win::HWND Dialog, int Id, bool Show) {
  win::ShowWindow(win::GetDlgItem(Dialog, Id), Show ? win::SW_SHOW : win::SW_HIDE);
}

void EnableItem(win::HWND Dialog, int Id, bool Enable) {
  win::EnableWindow(win::GetDlgItem(Dialog, Id), Enable);
}

// The coordinate field of a refused position: Y when Accepts takes X with
// a Y in the middle of the grid, else X.
template <class Accepts>
int RefusedCoordinate(const CPluvexDoc &Doc, float X, Accepts Accept, int XControl, int YControl) {
  const std::vector<double> &Rows = Doc.m_rowLineY1;
  const double MiddleY = Rows.empty() ? 0.0 : (Rows.front() + Rows.back()) / 2;
  return Accept(X, MiddleY) ? YControl : XControl;
}

bool RateChanged(float Old, float New) {
  return Old != 0 && std::fabs(double(Old) - double(New)) / std::fabs(double(Old)) > RateTolerance;
}

// The opener of a walk over every record of List: refuses with Refusal
// when the list is empty; otherwise Current is the given record in
// single-record mode, else the list's first, and the dialog runs with the
// do-not-show check from NoPrompt.
template <class Dialog, class Record>
bool RunListWalk(Dialog &Dlg, CPluvexDoc &Doc, int Mode, Record *Given, std::list<Record> &List,
                 Record *&Current, int32_t &NoPrompt, const char *Refusal) {
  if (List.empty()) {
    afx::AfxMessageBox(Refusal, afx::MB_OK);
    return false;
  }
  Dlg.open(Doc, Mode, Given);
  Current = Dlg.singleMode() ? Given : &List.front();
  return Dlg.runWithNoShow(NoPrompt);
}

} // namespace

// ---- The walk

CRecordWalkDlg::CRecordWalkDlg(int TemplateId, RecordWalkIds Ids)
    : CDialog(TemplateId), m_ids(Ids) {}

void CRecordWalkDlg::DoDataExchange(afx::CDataExchange *pDX) {
  afx::DDX_Check(pDX, m_ids.noShow, m_noShow);
}

bool CRecordWalkDlg::runWithNoShow(int32_t &NoPrompt) {
  m_noShow = NoPrompt ? 1 : 0;
  if (DoModal() != win::IDOK)
    return false;
  NoPrompt = m_noShow ? 1 : 0;
  return true;
}

bool CRecordWalkDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (singleMode()) {
    ShowItem(m_hWnd, m_ids.back, false);
    ShowItem(m_hWnd, m_ids.next, false);
    ShowItem(m_hWnd, m_ids.noShow, true);
  } else {
    EnableItem(m_hWnd, m_ids.noShow, false);
    ShowItem(m_hWnd, m_ids.noShow, false);
  }
  m_index = 0;
  if (recordCount() > 0)
    showRecord();
  updateWalkButtons();
  return true;
}

void CRecordWalkDlg::updateWalkButtons() {
  EnableItem(m_hWnd, m_ids.back, m_index > 0);
  EnableItem(m_hWnd, m_ids.next, m_index + 1 < recordCount());
}

bool CRecordWalkDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  const int Id = win::LOWORD(WParam);
  if (win::HIWORD(WParam) == win::BN_CLICKED) {
    if (Id == m_ids.back && !singleMode()) {
      move(-1);
      return true;
    }
    if (Id == m_ids.next && !singleMode()) {
      move(1);
      return true;
    }
    if (Id == m_ids.finish) {
      finish();
      return true;
    }
  }
  return CDialog::OnCommand(WParam, LParam);
}

void CRecordWalkDlg::move(int Step) {
  const bool Possible = Step < 0 ? m_index > 0 : m_index + 1 < recordCount();
  if (!Possible || !UpdateData(true) || !storeRecord())
    return;
  m_index = Step < 0 ? m_index - 1 : m_index + 1;
  m_moved = true;
  showRecord();
  updateWalkButtons();
}

void CRecordWalkDlg::OnOK() {
  finish();
}

void CRecordWalkDlg::finish() {
  if (!UpdateData(true) || !finishChecks())
    return;
  if (recordCount() > 0 && !storeRecord())
    return;
  EndDialog(win::IDOK);
}

// ---- Wells

CWellSpecDlg::CWellSpecDlg()
    : CDocRecordWalkDlg(IDD_WELL_SPEC, WellWalk, IDC_WELL_NAME, "Well name unspecifed.") {}

void CWellSpecDlg::DoDataExchange(afx::CDataExchange *pDX) {
  CDocRecordWalkDlg::DoDataExchange(pDX);
  afx::DDX_Text(pDX, IDC_WELL_RATE, m_rate);
  afx::DDX_Text(pDX, IDC_WELL_RADIUS, m_radius);
  afx::DDX_Text(pDX, IDC_WELL_X, m_x);
  afx::DDX_Text(pDX, IDC_WELL_Y, m_y);
  afx::DDX_Text(pDX, IDC_WELL_RATE_UNITS, m_pumpingUnits);
  afx::DDX_Text(pDX, IDC_WELL_RADIUS_UNITS, m_radiusUnits);
  afx::DDX_Text(pDX, IDC_WELL_X_UNITS, m_xUnits);
  afx::DDX_Text(pDX, IDC_WELL_Y_UNITS, m_yUnits);
}

bool CWellSpecDlg::OnInitDialog() {
  gatherRecords(m_pDoc->m_wellList, [](const CWellRecord &) { return true; });
  m_pumpingUnits = m_pDoc->m_pumpingLabel;
  m_radiusUnits = m_xUnits = m_yUnits = m_pDoc->m_lengthLabel;
  return CRecordWalkDlg::OnInitDialog();
}

void CWellSpecDlg::showRecord() {
  CWellRecord &Well = currentRecord();
  m_pDoc->m_pCurrentWell = &Well;
  m_name = Well.name;
  m_rate = ShownFromStored<float>(Well.rate, m_pDoc->m_pumpingFactor);
  m_radius = Well.radius;
  m_x = Well.x;
  m_y = Well.y;
  UpdateData(false);
  if (m_moved)
    updateAllViews(m_pDoc->m_pView);
}

bool CWellSpecDlg::storeRecord() {
  CWellRecord &Well = currentRecord();
  // The well pumps from the cell that holds its position: a position off
  // the grid has no cell, a cell holds one well, and no well lies in a
  // river or lake cell (the click's check).
  if (const std::string Refusal = wellSiteRefusal(*m_pDoc, &Well, m_name, m_x, m_y);
      !Refusal.empty()) {
    const auto OnGrid = [&](double X, double Y) { return cellOfWorldPoint(*m_pDoc, X, Y); };
    RefuseControl(RefusedCoordinate(*m_pDoc, m_x, OnGrid, IDC_WELL_X, IDC_WELL_Y), Refusal);
    return false;
  }
  const auto Rate = static_cast<float>(StoredFromShown(Well.rate, m_rate, m_pDoc->m_pumpingFactor));
  const bool Moved = m_radius != Well.radius || m_x != Well.x || m_y != Well.y;
  if (Moved || RateChanged(Well.rate, Rate)) {
    Well.extra = 0;
    finishValueEdit(*m_pDoc, InputFeedsFlow);
  }
  // Every other change (a new name, a rate within the tolerance) must reach
  // the project file too.
  const bool Renamed = m_name != Well.name;
  if (Renamed || Rate != Well.rate)
    m_pDoc->SetModifiedFlag(true);
  Well.name = m_name;
  Well.radius = m_radius;
  Well.x = m_x;
  Well.y = m_y;
  Well.rate = Rate;
  const GridCell Cell = siteItemCell(*m_pDoc, Well).value_or(GridCell{});
  Well.row = Cell.row;
  Well.col = Cell.col;
  // The map shows the well's new label and cell at once.
  if (Renamed || Moved)
    updateAllViews(m_pDoc->m_pView);
  return true;
}

bool CWellSpecDlg::finishChecks() {
  if (!CDocRecordWalkDlg::finishChecks())
    return false;
  if (!(m_radius > 0)) {
    RefuseControl(IDC_WELL_RADIUS, "Well radius must be > 0");
    return false;
  }
  if (m_rate == 0) {
    RefuseControl(IDC_WELL_RATE, "Well rate must not be = 0");
    return false;
  }
  return true;
}

bool runWellSpecDlg(CPluvexDoc &Doc, int Mode, CWellRecord *Well) {
  CWellSpecDlg Dlg;
  return RunListWalk(Dlg, Doc, Mode, Well, Doc.m_wellList, Doc.m_pCurrentWell,
                     Doc.m_noWellDlgPrompt, "Invalid request.  No wells specified at this time.");
}

// ---- Monitor points

CMonitorSpecDlg::CMonitorSpecDlg()
    : CDocRecordWalkDlg(IDD_MONITOR_SPEC, MonitorWalk, IDC_MONITOR_NAME,
                        "Monitor name unspecifed.") {}

void CMonitorSpecDlg::DoDataExchange(afx::CDataExchange *pDX) {
  CDocRecordWalkDlg::DoDataExchange(pDX);
  afx::DDX_Text(pDX, IDC_MONITOR_X, m_x);
  afx::DDX_Text(pDX, IDC_MONITOR_Y, m_y);
  afx::DDX_Text(pDX, IDC_MONITOR_X_UNITS, m_xUnits);
  afx::DDX_Text(pDX, IDC_MONITOR_Y_UNITS, m_yUnits);
}

bool CMonitorSpecDlg::OnInitDialog() {
  gatherRecords(m_pDoc->m_pointList, [](const CMonitorPoint &) { return true; });
  m_xUnits = m_yUnits = m_pDoc->m_lengthLabel;
  return CRecordWalkDlg::OnInitDialog();
}

void CMonitorSpecDlg::showRecord() {
  CMonitorPoint &Point = currentRecord();
  m_pDoc->m_pCurrentPoint = &Point;
  m_name = Point.name;
  m_x = Point.x;
  m_y = Point.y;
  UpdateData(false);
}

bool CMonitorSpecDlg::storeRecord() {
  CMonitorPoint &Point = currentRecord();
  // The transport model interpolates the point's concentration from the
  // nodes around it: only inside the outer cells' centres.
  if (const std::string Refusal = monitorPointPositionRefusal(*m_pDoc, m_name, m_x, m_y);
      !Refusal.empty()) {
    const auto InRange = [&](double X, double Y) { return monitorPointInRange(*m_pDoc, X, Y); };
    RefuseControl(RefusedCoordinate(*m_pDoc, m_x, InRange, IDC_MONITOR_X, IDC_MONITOR_Y), Refusal);
    return false;
  }
  // The transport run reports its concentrations at the points, by name.
  if (m_name != Point.name || m_x != Point.x || m_y != Point.y)
    finishValueEdit(*m_pDoc, InputFeedsTransport);
  Point.name = m_name;
  Point.x = m_x;
  Point.y = m_y;
  const GridCell Cell = siteItemCell(*m_pDoc, Point).value_or(GridCell{});
  Point.row = Cell.row;
  Point.col = Cell.col;
  updateAllViews(m_pDoc->m_pView);
  return true;
}

bool runMonitorSpecDlg(CPluvexDoc &Doc, int Mode, CMonitorPoint *Point) {
  CMonitorSpecDlg Dlg;
  return RunListWalk(Dlg, Doc, Mode, Point, Doc.m_pointList, Doc.m_pCurrentPoint,
                     Doc.m_noMonitorDlgPrompt,
                     "Invalid request.  No concentration monitor pts. specified at this time.");
}

// ---- Lakes

CLakeParamsDlg::CLakeParamsDlg() : CDocRecordWalkDlg(IDD_LAKE_PARAMS, LakeWalk, IDC_LAKE_NAME) {}

void CLakeParamsDlg::DoDataExchange(afx::CDataExchange *pDX) {
  CDocRecordWalkDlg::DoDataExchange(pDX);
  afx::DDX_Text(pDX, IDC_LAKE_CONDUCTANCE, m_conductance);
  afx::DDX_Text(pDX, IDC_LAKE_STAGE, m_stage);
  afx::DDX_Text(pDX, IDC_LAKE_STAGE_UNITS, m_stageUnits);
  afx::DDX_Text(pDX, IDC_LAKE_CONDUCTANCE_UNITS, m_conductanceUnits);
}

bool CLakeParamsDlg::OnInitDialog() {
  gatherRecords(m_pDoc->m_featureList, [](const CSiteFeature &F) { return F.kind == FeatureLake; });
  return CRecordWalkDlg::OnInitDialog();
}

bool CLakeParamsDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  if (win::HIWORD(WParam) == win::BN_CLICKED && win::LOWORD(WParam) == IDC_LAKE_HELP) {
    WinHelp(LakeHelpContext);
    return true;
  }
  return CRecordWalkDlg::OnCommand(WParam, LParam);
}

void CLakeParamsDlg::showRecord() {
  const CSiteFeature &Lake = currentRecord();
  m_name = Lake.name;
  m_stage = Lake.value1;
  m_conductance = ShownFromStored<decltype(m_conductance)>(Lake.value2, m_pDoc->m_rateFactor);
  // The opener labels the conductance "(1/<time>)"; a move relabels it.
  if (m_moved)
    m_conductanceUnits = "1/" + m_pDoc->m_timeLabel;
  UpdateData(false);
}

bool CLakeParamsDlg::storeRecord() {
  CSiteFeature &Lake = currentRecord();
  const double Stage = StoredFromShown(Lake.value1, m_stage);
  const double Conductance = StoredFromShown(Lake.value2, m_conductance, m_pDoc->m_rateFactor);
  // A lake left with Back or Next is stored even when the walk ends with
  // Cancel: its change counts at once.
  if (Stage != Lake.value1 || Conductance != Lake.value2)
    finishValueEdit(*m_pDoc, InputFeedsFlow);
  else if (m_name != Lake.name)
    m_pDoc->SetModifiedFlag(true);
  Lake.name = m_name;
  Lake.value1 = Stage;
  Lake.value2 = Conductance;
  return true;
}

bool runLakeParamsDlg(CPluvexDoc &Doc, int Mode, CSiteFeature *Lake) {
  const bool Single = Mode == SingleRecordMode && Lake;
  const bool HasLake = std::any_of(Doc.m_featureList.begin(), Doc.m_featureList.end(),
                                   [](const CSiteFeature &F) { return F.kind == FeatureLake; });
  if (Doc.m_featureList.empty() || (!Single && !HasLake)) {
    afx::AfxMessageBox("Invalid request.  No lakes specified at this time.", afx::MB_OK);
    return false;
  }
  CLakeParamsDlg Dlg;
  Dlg.open(Doc, Mode, Lake);
  Dlg.m_stageUnits = Doc.m_lengthLabel;
  Dlg.m_conductanceUnits = formatMessage("(1/%s)", Doc.m_timeLabel.c_str());
  if (!Dlg.runWithNoShow(Doc.m_noLakeDlgPrompt))
    return false;
  finishValueEdit(Doc);
  return true;
}
