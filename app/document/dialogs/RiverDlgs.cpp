// The river dialog: the points table filled from a river and checked row by
// row when the user leaves it, the data checker that lets a just-drawn
// river be fixed later, and the opener.
#include "app/document/dialogs/RiverDlgs.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/SiteCells.h"
#include "app/document/Units.h"
#include "app/document/dialogs/DialogSupport.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/NumberText.h"

#include <algorithm>

namespace {

constexpr int IDC_CHECK_HEADING = 1200;
constexpr int IDC_CHECK_POINT = 1198;
constexpr int IDC_CHECK_POSITION = 1199;
constexpr int IDC_CHECK_VALUE = 1202;

constexpr int IDC_RIVER_NAME = 1159;
constexpr int IDC_RIVER_HELP = 1008;
constexpr RecordWalkIds RiverWalk{1156, 1157, 1194, 1158};
constexpr unsigned RiverHelpContext = 139;

constexpr grid::ROWCOL ColX = RiverColX;
constexpr grid::ROWCOL ColY = RiverColY;
constexpr grid::ROWCOL ColConductance = RiverColConductance;
constexpr grid::ROWCOL ColStage = RiverColStage;
constexpr grid::ROWCOL TableCols = RiverTableCols;
constexpr grid::ROWCOL FreshTableRows = 100;
constexpr int ValueColWidth = 100;

// The X array alone decides how many points a river has; the other per-point arrays can be
// shorter, and the code below allows for that.
size_t PointCount(const CSiteFeature &River) {
  return River.xSegmentPt.size();
}

// Gives every per-point array of the river an entry for each point, so
// that the check can store into any of them.
void SizePointArrays(CSiteFeature &River) {
  // Arrays only grow here: existing values stay, and added entries are 0. In goodData that 0 marks
  // a point whose conductance and stage have not been given yet.
  const size_t Count = PointCount(River);
  for (std::vector<double> *Values :
       {&River.ySegmentPt, &River.pointConductance, &River.pointStage})
    if (Values->size() < Count)
      Values->resize(Count, 0.0);
  if (River.goodData.size() < Count)
    River.goodData.resize(Count, 0);
}

} // namespace

// ---- The checker

CDataCheckerDlg::CDataCheckerDlg() : CDialog(IDD_DATA_CHECKER) {}

// The exchange that runs as the dialog opens copies these members into the controls, which is why
// runDataCheckerDlg sets all four before DoModal.
void CDataCheckerDlg::DoDataExchange(afx::CDataExchange *pDX) {
  afx::DDX_Text(pDX, IDC_CHECK_HEADING, m_heading);
  afx::DDX_Text(pDX, IDC_CHECK_POINT, m_pointLine);
  afx::DDX_Text(pDX, IDC_CHECK_POSITION, m_positionLine);
  afx::DDX_Text(pDX, IDC_CHECK_VALUE, m_valueLine);
}

intptr_t runDataCheckerDlg(const std::string &Heading, int Point, double X, double Y,
                           const std::string &ValueLine, CDataGridWnd &Table, grid::ROWCOL Row,
                           grid::ROWCOL Col) {
  CDataCheckerDlg Dlg;
  Dlg.m_heading = Heading;
  Dlg.m_pointLine = formatMessage("At point %d", Point);
  Dlg.m_positionLine = formatMessage("X = %s,   Y = %s", os::FormatOrRoundTripText("%g", X).c_str(),
                                     os::FormatOrRoundTripText("%g", Y).c_str());
  Dlg.m_valueLine = ValueLine;
  const intptr_t Answer = Dlg.DoModal();
  // The dialog behind, active again, puts the keyboard where it chooses
  // (its first field when the control that had it is gone): the table to
  // fix takes it, on the cell to fix.
  if (Answer == win::IDOK)
    focusCell(Table, Row, Col);
  // Any answer other than IDOK goes back unchanged, and invalidPointData takes it as a wish to fix
  // the data later.
  return Answer;
}

// ---- The river dialog

CRiverConductanceDlg::CRiverConductanceDlg()
    : CDocRecordWalkDlg(IDD_RIVER_CONDUCTANCE, RiverWalk, IDC_RIVER_NAME) {}

// The rivers are gathered and the grid is attached and sized before the base class's OnInitDialog
// runs, so that a showRecord call made from there finds both a record and a table to fill.
bool CRiverConductanceDlg::OnInitDialog() {
  gatherRecords(m_pDoc->m_featureList,
                [](const CSiteFeature &F) { return F.kind == FeatureRiver; });
  m_grid.SubclassDlgItem(IDC_RIVER_TABLE, m_hWnd);
  m_grid.Initialize();
  // Undo is off during the sizing, so that the user cannot undo the table's own setup.
  m_grid.EnableUndo(false);
  // This row count is provisional: fillTable sets one row per point for each river shown.
  m_grid.SetRowCount(FreshTableRows);
  m_grid.SetColCount(TableCols);
  m_grid.EnableUndo(true);
  return CRecordWalkDlg::OnInitDialog();
}

bool CRiverConductanceDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  if (win::HIWORD(WParam) == win::BN_CLICKED && win::LOWORD(WParam) == IDC_RIVER_HELP) {
    WinHelp(RiverHelpContext);
    return true;
  }
  return CRecordWalkDlg::OnCommand(WParam, LParam);
}

// The document's current feature moves along with the river on show. The name must be in m_name
// before UpdateData(false), which copies members to the controls.
void CRiverConductanceDlg::showRecord() {
  CSiteFeature &River = currentRecord();
  m_pDoc->m_pCurrentFeature = &River;
  m_name = River.name;
  UpdateData(false);
  fillTable(River);
}

void CRiverConductanceDlg::fillTable(const CSiteFeature &River) {
  const ProjectState &Doc = *m_pDoc;
  const auto Rows = static_cast<grid::ROWCOL>(PointCount(River));
  m_grid.SetRowCount(Rows);
  m_grid.SetColCount(TableCols);
  const char *Length = Doc.m_lengthLabel.c_str();
  const std::string Headers[] = {"Index", formatMessage(" X (%s)", Length),
                                 formatMessage(" Y (%s)", Length),
                                 formatMessage("Conduct.(1./%s)", Doc.m_timeLabel.c_str()),
                                 formatMessage("Stage(%s)", Length)};
  // The loop starts at column 0, so "Index" heads the index column and Headers needs TableCols + 1
  // texts.
  for (grid::ROWCOL Col = 0; Col <= TableCols; ++Col)
    m_grid.ApplyStyle(grid::Range::Cell(0, Col), grid::Style().SetValue(Headers[Col]));
  m_grid.SetColWidth(ColConductance, ColStage, ValueColWidth);
  m_grid.ApplyStyle(grid::Range::Cells(1, 1, Rows, TableCols),
                    grid::Style().SetFont("Times New Roman", 8, grid::FontNormal));
  for (grid::ROWCOL Row = 1; Row <= Rows; ++Row) {
    const size_t I = static_cast<size_t>(Row - 1);
    // An array shorter than the X array reads as 0 instead of being indexed past its end.
    const auto At = [&](const std::vector<double> &Values) {
      return I < Values.size() ? Values[I] : 0.0;
    };
    // Only points marked in goodData show conductance and stage. The others get empty cells, so a
    // placeholder 0 is not mistaken for an entered value.
    const bool Given = I < River.goodData.size() && River.goodData[I] != 0;
    // Coordinates are shown as stored, while conductance and stage are converted with the rate and
    // length factors. storeRecord has to convert the same two columns back.
    const std::string Cells[] = {
        DoubleCellText(At(River.xSegmentPt)), DoubleCellText(At(River.ySegmentPt)),
        Given
            ? DoubleCellText(ShownFromStored<double>(At(River.pointConductance), Doc.m_rateFactor))
            : EmptyCellText,
        Given ? DoubleCellText(ShownFromStored<double>(At(River.pointStage), Doc.m_lengthFactor))
              : EmptyCellText};
    for (grid::ROWCOL Col = 1; Col <= TableCols; ++Col)
      m_grid.ApplyStyle(grid::Range::Cell(Row, Col), grid::Style().SetValue(Cells[Col - 1]));
  }
  FitColumnsToText(m_grid);
  m_grid.Redraw();
}

// The check makes two passes over a copy of the river. The first needs a valid position for every
// point, since positions cannot be postponed; the second reads conductance and stage, which can
// be. The method does not call UpdateData, so m_name must already hold the name field's text.
bool CRiverConductanceDlg::storeRecord() {
  CPluvexDoc &Doc = *m_pDoc;
  CSiteFeature &River = currentRecord();
  // A cell still being typed in counts as typed.
  if (m_grid.IsEditing() && !m_grid.FinishEditing())
    return false;
  // The river takes the table only when the check passes (or the user fixes
  // its data later): a refused check stores nothing, so the river keeps the
  // cells of the points it holds.
  CSiteFeature Typed = River;
  Typed.name = m_name;
  SizePointArrays(Typed);
  const std::string Line = "River '" + m_name + "'";
  // Reads one coordinate cell. Text that is not a number is refused on its cell, and the empty
  // result makes the caller stop.
  const auto Position = [&](grid::ROWCOL Row, int Col, const char *Axis) -> std::optional<double> {
    const std::string Text = m_grid.GetCellText(Row, Col);
    const std::optional<double> Value = CellNumber(Text);
    if (!Value)
      refuseCell(m_grid, Row, Col, linePointNumberRefusal(Line, static_cast<int>(Row), Axis, Text));
    return Value;
  };
  for (size_t I = 0; I < PointCount(Typed); ++I) {
    const auto Row = static_cast<grid::ROWCOL>(I + 1);
    const std::optional<double> X = Position(Row, ColX, "X");
    if (!X)
      return false;
    const std::optional<double> Y = Position(Row, ColY, "Y");
    if (!Y)
      return false;
    // The position check reports through XOff which coordinate is at fault, so the refusal lands
    // on the right cell.
    bool XOff = true;
    if (const std::string Refusal = linePointPositionRefusal(Doc, Line, "river point",
                                                             static_cast<int>(Row), *X, *Y, &XOff);
        !Refusal.empty()) {
      refuseCell(m_grid, Row, XOff ? ColX : ColY, Refusal);
      return false;
    }
    Typed.xSegmentPt[I] = *X;
    Typed.ySegmentPt[I] = *Y;
  }
  // Postponing ends the pass at the first bad point. With five points and a bad conductance at
  // point 3, points 1 and 2 are stored and marked good, while 3 to 5 are marked not good without 4
  // and 5 being read, so their cells come up empty at the next fill.
  bool FixLater = false;
  for (size_t I = 0; I < PointCount(Typed) && !FixLater; ++I) {
    const auto Row = static_cast<grid::ROWCOL>(I + 1);
    const std::string ConductanceText = m_grid.GetCellText(Row, ColConductance);
    const std::optional<double> Conductance = CellNumber(ConductanceText);
    // Written as "not above 0", the test refuses zero and negative values and also a NaN, which
    // "<= 0" would let through.
    if (!Conductance || !(*Conductance > 0)) {
      if (!invalidPointData(Typed, I, true, ConductanceText))
        return false;
      FixLater = true;
      break;
    }
    Typed.pointConductance[I] =
        StoredFromShown(Typed.pointConductance[I], *Conductance, Doc.m_rateFactor);
    const std::string StageText = m_grid.GetCellText(Row, ColStage);
    const std::optional<double> Stage = CellNumber(StageText);
    // The point's new conductance is already in the copy here, but it stays hidden if the stage is
    // postponed, because the point is not marked good.
    if (!Stage || !(*Stage > 0)) {
      if (!invalidPointData(Typed, I, false, StageText))
        return false;
      FixLater = true;
      break;
    }
    Typed.pointStage[I] = StoredFromShown(Typed.pointStage[I], *Stage, Doc.m_lengthFactor);
    // A point counts as good only after both of its values have passed.
    Typed.goodData[I] = 1;
  }
  // The area is invalidated twice: here with the old points, to erase the old drawing, and again
  // after the new points are in, to draw them.
  invalidateFeatureRect(Doc.m_pView, Doc, River);
  River = std::move(Typed);
  // The cells follow the points on every road; the cells' conductance and
  // stage wait for the data the user fixes later.
  computeFeatureCells(Doc.m_pView, Doc, River);
  invalidateFeatureRect(Doc.m_pView, Doc, River);
  // With postponed data some points have no valid conductance or stage, so the calculation runs
  // only when every point passed.
  if (!FixLater)
    calculateRiverConductanceAndStage(Doc, River);
  return true;
}

// River is storeRecord's working copy, so marks cleared here reach the document only if the whole
// check succeeds. The copy's goodData must already have an entry per point, which SizePointArrays
// sees to. X and Y are the positions just typed.
bool CRiverConductanceDlg::invalidPointData(CSiteFeature &River, size_t Point, bool Conductance,
                                            const std::string &CellText) {
  const int Number = static_cast<int>(Point + 1);
  const double X = River.xSegmentPt[Point], Y = River.ySegmentPt[Point];
  // Outside single-record mode nothing can be postponed: the message goes to the bad cell and the
  // store fails.
  if (!singleMode()) {
    refuseCell(m_grid, static_cast<grid::ROWCOL>(Number), Conductance ? ColConductance : ColStage,
               Conductance
                   ? formatMessage("INVALID CONDUCTANCE DATA\r\nAt point = %d\r\nX = %s,   Y = "
                                   "%s\r\nConductance = %s",
                                   Number, os::FormatOrRoundTripText("%g", X).c_str(),
                                   os::FormatOrRoundTripText("%g", Y).c_str(), CellText.c_str())
                   : formatMessage("INVALID STAGE DATA\r\nAt point = %d\r\nX = %s,   Y = "
                                   "%s\r\nStage = %s",
                                   Number, os::FormatOrRoundTripText("%g", X).c_str(),
                                   os::FormatOrRoundTripText("%g", Y).c_str(), CellText.c_str()));
    return false;
  }
  const std::string Heading = Conductance ? "INVALID CONDUCTANCE" : "INVALID STAGE DATA";
  const std::string Value =
      formatMessage(Conductance ? "Conductance = %s" : "Stage = %s", CellText.c_str());
  const auto Row = static_cast<grid::ROWCOL>(Number);
  if (runDataCheckerDlg(Heading, Number, X, Y, Value, m_grid, Row,
                        Conductance ? ColConductance : ColStage) == win::IDOK)
    return false; // fix now: the user corrects the table
  // Fix later: this point and every later one wait for their data.
  std::fill(River.goodData.begin() + static_cast<std::ptrdiff_t>(Point), River.goodData.end(), 0);
  return true;
}

bool runRiverConductanceDlg(CPluvexDoc &Doc, int Mode, CSiteFeature *River) {
  // Single-record mode without a river counts as a walk over all rivers; First then becomes the
  // first river in the feature list.
  const bool Single = Mode == SingleRecordMode && River;
  CSiteFeature *First = Single ? River : nullptr;
  for (CSiteFeature &Feature : Doc.m_featureList)
    if (!First && Feature.kind == FeatureRiver)
      First = &Feature;
  if (Doc.m_featureList.empty() || !First) {
    afx::AfxMessageBox("Invalid request.  No rivers specified at this time.", afx::MB_OK);
    return false;
  }
  CRiverConductanceDlg Dlg;
  Dlg.open(Doc, Mode, River);
  Doc.m_pCurrentFeature = First;
  // The watch is set up before the dialog can change a river and finished before the result is
  // tested, so it also covers rivers that storeRecord had already written when the dialog was
  // cancelled.
  FeatureEditWatch Rivers(Doc, [](const CSiteFeature &F) { return F.kind == FeatureRiver; });
  const bool Accepted = Dlg.runWithNoShow(Doc.m_noRiverDlgPrompt);
  Rivers.finish(InputFeedsFlow);
  if (!Accepted)
    return false;
  Doc.SetModifiedFlag(true);
  return true;
}
