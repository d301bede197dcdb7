// The plume data dialog: the table of the three lines laid out and filled,
// the checks on OK, the rebuilding of the lines from the counted rows, the
// storing of the concentrations and the opener.
#include "app/document/dialogs/PlumeDataDlg.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/SiteCells.h"
#include "app/document/Units.h"
#include "app/document/dialogs/DialogSupport.h"
#include "app/document/dialogs/RiverDlgs.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/NumberText.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Edits up to three plume lines of one species in a grid and writes the result straight into the
// document's line objects. The opener picks a line to make current and runs the dialog; on
// opening, the lines are looked up, their point counts are frozen, and the grid is laid out and
// then filled. OK runs in a fixed order: read the controls, check the coordinates, rebuild the
// points, store the concentrations, compare centre with boundary. Several of these steps change
// the lines before the dialog closes, so a refused OK can leave edits behind. Grid cells and the
// boundary field hold display units, while the lines hold internal units.
constexpr gdi::COLORREF Grey = gdi::RGB(192, 192, 192);

// A grey cell the user cannot type into.
grid::Style LockedStyle() {
  return grid::Style().SetReadOnly(true).SetInterior(Grey);
}

grid::Style LockedCenteredStyle() {
  return LockedStyle()
      .SetHorizontalAlignment(grid::HorizontalAlignment::Center)
      .SetVerticalAlignment(grid::VerticalAlignment::Center);
}

int PointCount(const CSiteFeature *Line) {
  // The smaller of the two sizes keeps an index below the count valid in both arrays. An absent
  // line counts as 0, so loops over it never touch the null pointer.
  return Line ? static_cast<int>(std::min(Line->xSegmentPt.size(), Line->ySegmentPt.size())) : 0;
}

// Empties the point arrays the table rebuilds.
void ClearPoints(CSiteFeature &Line) {
  // These six arrays run in parallel, one entry per point. They are emptied together so that the
  // points appended afterwards share one index in each.
  Line.xSegmentPt.clear();
  Line.ySegmentPt.clear();
  Line.rowSegmentPt.clear();
  Line.colSegmentPt.clear();
  Line.goodData.clear();
  Line.pointConc.clear();
}

// The grid cell of a world point; 0, 0 when it lies in none (the user was
// told).
void PointCell(const ProjectState &Doc, double X, double Y, int32_t &Row, int32_t &Col) {
  Row = Col = 0;
  findCellOfPoint(Doc, worldToLogical(Doc, X, 0), worldToLogical(Doc, Y, 1), Row, Col);
}

// Adds one entry to each of the six parallel arrays, so they stay equal in length. Conc is in
// internal units; Good is 1 for a concentration that counts as given and 0 for one that does not.
void AppendPoint(ProjectState &Doc, CSiteFeature &Line, double X, double Y, double Conc,
                 int32_t Good) {
  int32_t Row = 0, Col = 0;
  PointCell(Doc, X, Y, Row, Col);
  Line.xSegmentPt.push_back(X);
  Line.ySegmentPt.push_back(Y);
  Line.rowSegmentPt.push_back(Row);
  Line.colSegmentPt.push_back(Col);
  Line.pointConc.push_back(Conc);
  Line.goodData.push_back(Good);
}

} // namespace

CPlumeDataDlg::CPlumeDataDlg() : CDialog(IDD_PLUME_DATA) {}

void CPlumeDataDlg::DoDataExchange(afx::CDataExchange *pDX) {
  afx::DDX_Check(pDX, IDC_PLUME_NO_SHOW, m_noShow);
  afx::DDX_Text(pDX, IDC_PLUME_BOUNDARY_CONC, m_boundaryConc);
  afx::DDX_Text(pDX, IDC_PLUME_CONC_UNITS, m_concUnits);
}

// The counts taken here set the table's rows and are reused by the checks and rebuilds on OK. They
// stay valid because a rebuild puts back as many points as it removed.
void CPlumeDataDlg::findLines() {
  ProjectState &Doc = *m_pDoc;
  m_pLeft = findPlumeLine(Doc, FeatureLeftPlume, Doc.m_currentSpecies);
  m_pCenter = findPlumeLine(Doc, FeatureCenterPlume, Doc.m_currentSpecies);
  m_pRight = findPlumeLine(Doc, FeatureRightPlume, Doc.m_currentSpecies);
  m_nL = PointCount(m_pLeft);
  m_nC = PointCount(m_pCenter);
  m_nR = PointCount(m_pRight);
}

bool CPlumeDataDlg::OnInitDialog() {
  findLines();
  const double Factor = m_pDoc->m_concFactor;
  m_concUnits = m_pDoc->m_concLabel;
  if (m_pLeft) {
    m_boundaryConc = ShownFromStored<float>(m_pLeft->value5, Factor);
    // The test is written as not greater than 0, so a NaN in the left line also falls back to the
    // right line's value.
    if (!(m_boundaryConc > 0) && m_pRight)
      m_boundaryConc = ShownFromStored<float>(m_pRight->value5, Factor);
  } else if (m_pCenter) {
    m_boundaryConc = ShownFromStored<float>(m_pCenter->value5, Factor);
  } else if (m_pRight) {
    m_boundaryConc = ShownFromStored<float>(m_pRight->value5, Factor);
  }
  // The base call moves the members into the controls through DoDataExchange, so the concentration
  // and its unit label have to be set before it.
  CDialog::OnInitDialog();
  win::HWND NoShow = GetDlgItem(IDC_PLUME_NO_SHOW);
  win::EnableWindow(NoShow, false);
  win::ShowWindow(NoShow, win::SW_HIDE);
  if (!m_pLeft && !m_pCenter && !m_pRight) {
    afx::AfxMessageBox("Nothing to edit", afx::MB_OK);
    // Ending with IDCANCEL makes the opener return false. The grid is not attached yet at this
    // point, hence the return before the layout.
    EndDialog(win::IDCANCEL);
    return true;
  }
  m_grid.SubclassDlgItem(IDC_PLUME_TABLE, m_hWnd);
  m_grid.Initialize();
  // Layout comes before filling because it writes the empty text over the whole body of the table
  // and would wipe out coordinates already put there.
  layOutTable();
  fillTable();
  return true;
}

void CPlumeDataDlg::layOutTable() {
  using grid::Range;
  // The longest line sets the number of rows. With 5 left, 3 centre and 4 right points there are 5
  // rows: rows 4 to 5 of the centre columns and row 5 of the right columns become grey.
  const int Rows = std::max({m_nL, m_nC, m_nR});
  m_grid.EnableUndo(false);
  m_grid.SetRowCount(100);
  m_grid.SetColCount(PlumeTableCols);
  m_grid.EnableUndo(true);
  m_grid.SetRowCount(Rows);
  m_grid.SetColCount(PlumeTableCols);

  static constexpr int Widths[PlumeTableCols] = {60, 60, 10, 60, 60, 105, 10, 60, 60};
  // Grid columns count from 1 here, the array from 0. Column 0 holds the row headings and keeps
  // its width in this loop.
  for (int Col = 1; Col <= PlumeTableCols; ++Col)
    m_grid.SetColWidth(Col, Col, Widths[Col - 1]);
  m_grid.SetRowHeight(0, 0, 40);

  const char *Length = m_pDoc->m_lengthLabel.c_str();
  const std::string Headers[PlumeTableCols + 1] = {
      "Index",
      formatMessage("X(L) (%s)", Length),
      formatMessage("Y(L) (%s)", Length),
      " ",
      formatMessage("X(C) (%s)", Length),
      formatMessage("Y(C) (%s)", Length),
      formatMessage("Concentration\n(%s)", m_pDoc->m_concLabel.c_str()),
      " ",
      formatMessage("X(R) (%s)", Length),
      formatMessage("Y(R) (%s)", Length),
  };
  for (int Col = 0; Col <= PlumeTableCols; ++Col)
    m_grid.ApplyStyle(Range::Cell(0, Col), grid::Style().SetValue(Headers[Col]));
  if (Rows == 0)
    return;

  // This base style goes over the whole body first; the grey locks below are then laid on top of
  // it. In the other order the empty text and font would be applied after the locks.
  m_grid.ApplyStyle(
      Range::Cells(1, 1, Rows, PlumeTableCols),
      grid::Style().SetValue(EmptyCellText).SetFont("Times New Roman", 8, grid::FontNormal));
  for (int Col : {3, 7})
    m_grid.ApplyStyle(Range::Cells(1, Col, Rows, Col), LockedStyle());

  // An absent line is grey over its columns; a present one below its last
  // point, so the drawing fixes how many points each line has.
  if (!m_pLeft)
    m_grid.ApplyStyle(Range::Cells(1, 1, Rows, 3), LockedStyle());
  else if (m_nL < Rows)
    m_grid.ApplyStyle(Range::Cells(m_nL + 1, 1, Rows, 2), LockedStyle());
  // An absent centre line greys columns 3 to 7, both separators included; a present one is locked
  // only in its own columns 4 to 6.
  if (!m_pCenter)
    m_grid.ApplyStyle(Range::Cells(1, 3, Rows, 7), LockedCenteredStyle());
  else if (m_nC < Rows)
    m_grid.ApplyStyle(Range::Cells(m_nC + 1, 4, Rows, 6), LockedStyle());
  if (!m_pRight)
    m_grid.ApplyStyle(Range::Cells(1, 7, Rows, 9), LockedCenteredStyle());
  else if (m_nR < Rows)
    m_grid.ApplyStyle(Range::Cells(m_nR + 1, 8, Rows, 9), LockedStyle());
}

void CPlumeDataDlg::fillTable() {
  auto Put = [this](int Row, int Col, const std::string &Text) {
    m_grid.ApplyStyle(grid::Range::Cell(Row, Col), grid::Style().SetValue(Text));
  };
  auto PutCoords = [&](const CSiteFeature *Line, int Count, int ColX, int ColY) {
    for (int I = 0; I < Count; ++I) {
      Put(I + 1, ColX, DoubleCellText(Line->xSegmentPt[I]));
      Put(I + 1, ColY, DoubleCellText(Line->ySegmentPt[I]));
    }
  };
  PutCoords(m_pLeft, m_nL, PlumeColLeftX, PlumeColLeftY);
  PutCoords(m_pCenter, m_nC, PlumeColCenterX, PlumeColCenterY);
  PutCoords(m_pRight, m_nR, PlumeColRightX, PlumeColRightY);
  for (int I = 0; I < m_nC; ++I) {
    const size_t At = static_cast<size_t>(I);
    // The concentration array may be shorter than the point arrays; a point without an entry is
    // treated as 0.
    const double Shown = ShownFromStored<double>(
        At < m_pCenter->pointConc.size() ? m_pCenter->pointConc[At] : 0.0, m_pDoc->m_concFactor);
    const bool Given = At < m_pCenter->goodData.size() && m_pCenter->goodData[At] == 1;
    // A stored 0 appears as a number only if it is marked as given; otherwise the cell stays
    // empty. A value other than 0 is shown even when it is not marked.
    Put(I + 1, PlumeColConc, Given || Shown != 0 ? DoubleCellText(Shown) : EmptyCellText);
  }
  FitColumnsToText(m_grid);
}

std::string CPlumeDataDlg::cell(int Row, int Col) const {
  return m_grid.GetCellText(Row, Col);
}

std::optional<double> CPlumeDataDlg::number(int Row, int Col) const {
  return CellNumber(cell(Row, Col));
}

void CPlumeDataDlg::redrawLines() {
  for (CSiteFeature *Line : {m_pLeft, m_pCenter, m_pRight})
    if (Line)
      invalidateFeatureRect(m_pDoc->m_pView, *m_pDoc, *Line);
}

// Only reads the table, row by row, and stops at the first fault. Rows past Count are the locked
// ones and are not looked at. For each row the order is missing text, then unreadable number, then
// position, so the message names the first thing wrong.
bool CPlumeDataDlg::checkLineRows(const char *Side, int ColX, int ColY, int Count) {
  const ProjectState &Doc = *m_pDoc;
  for (int Row = 1; Row <= Count; ++Row) {
    const std::string XText = cell(Row, ColX);
    const std::string YText = cell(Row, ColY);
    // A row left without a coordinate would become a point at 0: the table
    // keeps one row per point of the drawn line.
    if (IsEmptyCellText(XText) || IsEmptyCellText(YText)) {
      refuseCell(m_grid, Row, IsEmptyCellText(XText) ? ColX : ColY,
                 formatMessage("%s X or Y value missing at index = %d.\r\n\r\nEvery point of "
                               "the line needs both coordinates.",
                               Side, Row));
      return false;
    }
    const std::string Line = std::string(Side) + " plume line";
    const std::optional<double> X = CellNumber(XText);
    if (!X) {
      refuseCell(m_grid, Row, ColX, linePointNumberRefusal(Line, Row, "X", XText));
      return false;
    }
    const std::optional<double> Y = CellNumber(YText);
    if (!Y) {
      refuseCell(m_grid, Row, ColY, linePointNumberRefusal(Line, Row, "Y", YText));
      return false;
    }
    // Receives which coordinate is at fault, so that the refusal points at the X or the Y cell.
    bool XOff = true;
    if (const std::string Refusal =
            linePointPositionRefusal(Doc, Line, "plume line point", Row, *X, *Y, &XOff);
        !Refusal.empty()) {
      refuseCell(m_grid, Row, XOff ? ColX : ColY, Refusal);
      return false;
    }
  }
  return true;
}

// Relies on checkLineRows having passed for the same rows, so the fallback to 0 is not reached
// from checkTable. Points get concentration 0 because a boundary line carries one value for the
// whole line, in value5.
void CPlumeDataDlg::rebuildBoundaryLine(CSiteFeature &Line, int ColX, int ColY, int Count) {
  ClearPoints(Line);
  for (int Row = 1; Row <= Count; ++Row)
    AppendPoint(*m_pDoc, Line, number(Row, ColX).value_or(0), number(Row, ColY).value_or(0), 0, 1);
}

// Concentrations go into the line in internal units at once: a later
// refusal of OK leaves them there.
bool CPlumeDataDlg::rebuildCenterLine(int Count) {
  CSiteFeature &Line = *m_pCenter;
  const double Factor = m_pDoc->m_concFactor;
  // A concentration the user left as shown keeps its stored value.
  const std::vector<double> Before = Line.pointConc;
  // A cell that is no finite number keeps the value stored before (0 for a
  // point that had none).
  const auto Stored = [&](int Row, std::optional<double> Shown) {
    const auto At = static_cast<size_t>(Row - 1);
    if (!Shown)
      return At < Before.size() ? Before[At] : 0.0;
    // A point with an earlier value goes through StoredFromShown; one without is simply divided by
    // the factor. With a factor of 1000, a shown 5 is stored as 0.005.
    return At < Before.size() ? StoredFromShown(Before[At], *Shown, Factor) : *Shown / Factor;
  };
  ClearPoints(Line);
  for (int Row = 1; Row <= Count; ++Row) {
    const double X = number(Row, PlumeColCenterX).value_or(0);
    const double Y = number(Row, PlumeColCenterY).value_or(0);
    const std::string ConcText = cell(Row, PlumeColConc);
    const std::optional<double> Conc = CellNumber(ConcText);
    // An empty cell, unreadable text, 0 and a negative number all fail this test and end the main
    // loop at this row.
    if (Conc && *Conc > 0) {
      AppendPoint(*m_pDoc, Line, X, Y, Stored(Row, Conc), 1);
      continue;
    }
    // This point and the ones after it keep their values without counting
    // as given.
    for (int Rest = Row; Rest <= Count; ++Rest)
      AppendPoint(*m_pDoc, Line, number(Rest, PlumeColCenterX).value_or(0),
                  number(Rest, PlumeColCenterY).value_or(0),
                  Stored(Rest, number(Rest, PlumeColConc)), 0);
    const char *Label = m_pDoc->m_concLabel.c_str();
    bool FixNow = true;
    // In mode 1 the user may put the repair off: any answer but IDOK switches off the later
    // comparison and lets OK go on. In other modes the refusal is final and the dialog stays open.
    if (m_mode == 1) {
      FixNow = runDataCheckerDlg("INVALID CONCENTRATION DATA", Row, X, Y,
                                 formatMessage("Concentration = %s %s", ConcText.c_str(), Label),
                                 m_grid, static_cast<grid::ROWCOL>(Row), PlumeColConc) == win::IDOK;
      if (!FixNow)
        m_compare = 0;
    } else {
      refuseCell(m_grid, static_cast<grid::ROWCOL>(Row), PlumeColConc,
                 formatMessage("INVALID CONCENTRATION DATA\r\nAt index = %d\r\nX = %s,   "
                               "Y = %s\r\nConcentration = %s %s\r\n\r\nConcentrations "
                               "must be > 0",
                               Row, os::FormatOrRoundTripText("%g", X).c_str(),
                               os::FormatOrRoundTripText("%g", Y).c_str(), ConcText.c_str(),
                               Label));
    }
    // Redrawn here because checkTable returns on a refusal before it reaches its own closing
    // redraw.
    redrawLines();
    return !FixNow;
  }
  return true;
}

// Coordinates of all three lines are checked before any line is rebuilt, so a bad coordinate
// leaves the points as they were. The redraw at the start covers the old positions, the one at the
// end the new ones.
bool CPlumeDataDlg::checkTable() {
  redrawLines();
  if (m_pLeft && !checkLineRows("Left", PlumeColLeftX, PlumeColLeftY, m_nL))
    return false;
  if (m_pCenter && !checkLineRows("Center", PlumeColCenterX, PlumeColCenterY, m_nC))
    return false;
  if (m_pRight && !checkLineRows("Right", PlumeColRightX, PlumeColRightY, m_nR))
    return false;
  if (m_pLeft && m_nL > 0)
    rebuildBoundaryLine(*m_pLeft, PlumeColLeftX, PlumeColLeftY, m_nL);
  if (m_pCenter && m_nC > 0 && !rebuildCenterLine(m_nC))
    return false;
  if (m_pRight && m_nR > 0)
    rebuildBoundaryLine(*m_pRight, PlumeColRightX, PlumeColRightY, m_nR);
  redrawLines();
  return true;
}

bool CPlumeDataDlg::compareCenterWithBoundary() {
  for (int Row = 1; Row <= PointCount(m_pCenter); ++Row) {
    // NaN stands in for a cell without a number. It compares false with everything, so such a cell
    // is refused below like a value that is too low.
    const double Conc = number(Row, PlumeColConc).value_or(NAN);
    // Both sides are in display units. The centre value must be strictly greater: against a
    // boundary of 5, a centre value of 5 is refused and 5.1 passes.
    if (Conc > m_boundaryConc)
      continue;
    refuseCell(m_grid, static_cast<grid::ROWCOL>(Row), PlumeColConc,
               formatMessage("Invalid data:  Center plume concentration value ( %s ) must "
                             "be > left/right concentration point ( %s )",
                             os::FormatOrRoundTripText("%f", Conc).c_str(),
                             os::FormatOrRoundTripText("%f", m_boundaryConc).c_str()));
    return false;
  }
  return true;
}

void CPlumeDataDlg::OnOK() {
  // Loads the boundary field into m_boundaryConc, which the test and the storing below depend on.
  if (!UpdateData(true))
    return;
  if (!checkTable())
    return;
  const bool HasBoundary = m_pLeft || m_pRight;
  // A centre line on its own needs no boundary value, so the field is not tested then.
  if (HasBoundary && !(m_boundaryConc > 0)) {
    RefuseControl(IDC_PLUME_BOUNDARY_CONC,
                  "Invalid data:  Plume boundary concentration must be > 0");
    return;
  }
  const double Factor = m_pDoc->m_concFactor;
  // Each line keeps its own stored value while the field shows it unchanged.
  const auto StoreBoundary = [&](CSiteFeature *Line) {
    if (Line)
      Line->value5 = StoredFromShown(Line->value5, m_boundaryConc, Factor);
  };
  StoreBoundary(m_pLeft);
  if (m_pCenter) {
    for (size_t I = 0; I < m_pCenter->pointConc.size(); ++I)
      if (const std::optional<double> Shown = number(static_cast<int>(I) + 1, PlumeColConc))
        m_pCenter->pointConc[I] = StoredFromShown(m_pCenter->pointConc[I], *Shown, Factor);
    // The centre line carries the boundary value too, which is where OnInitDialog reads it when
    // there is no left line.
    StoreBoundary(m_pCenter);
  }
  StoreBoundary(m_pRight);
  // The concentrations above stay stored when the comparison refuses OK.
  if (m_compare == 1 && HasBoundary && PointCount(m_pCenter) > 0 && !compareCenterWithBoundary())
    return;
  EndDialog(win::IDOK);
}

void CPlumeDataDlg::OnCancel() {
  // An earlier refused OK may already have moved points, and cancelling does not move them back,
  // so the lines are drawn again as they now stand.
  redrawLines();
  CDialog::OnCancel();
}

bool CPlumeDataDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  // The dialog's OK button has its own control id instead of the standard IDOK, so its click is
  // passed to OnOK by hand.
  if (win::HIWORD(WParam) == win::BN_CLICKED && win::LOWORD(WParam) == IDC_PLUME_OK) {
    OnOK();
    return true;
  }
  return CDialog::OnCommand(WParam, LParam);
}

bool runPlumeDataDlg(CPluvexDoc &Doc, int Mode) {
  const bool AnyPlumeLine =
      std::any_of(Doc.m_featureList.begin(), Doc.m_featureList.end(),
                  [](const CSiteFeature &Feature) { return IsPlumeLineKind(Feature.kind); });
  // Mode 1 skips the search for plume lines, but an empty feature list is refused in every mode.
  if (Doc.m_featureList.empty() || (Mode != 1 && !AnyPlumeLine)) {
    afx::AfxMessageBox("Invalid request.  No plumes specified at this time.", afx::MB_OK);
    return false;
  }
  CSiteFeature *Shown = nullptr;
  // The first line found in the order left, centre, right becomes the current feature.
  for (int Kind : {FeatureLeftPlume, FeatureCenterPlume, FeatureRightPlume})
    if (!Shown)
      Shown = findPlumeLine(Doc, Kind, Doc.m_currentSpecies);
  if (!Shown)
    return false;
  Doc.m_pCurrentFeature = Shown;
  CPlumeDataDlg Dlg;
  Dlg.m_pDoc = &Doc;
  Dlg.m_mode = Mode;
  Dlg.m_noShow = Doc.m_noPlumeDlgPrompt;
  // Copied before the dialog runs, so the watch and its finish call work with the option and
  // species as they were on opening.
  const int Option = Doc.m_transportOption, Species = Doc.m_currentSpecies;
  FeatureEditWatch Lines(Doc, [&](const CSiteFeature &F) {
    return IsPlumeLineKind(F.kind) && F.option == Option && F.species == Species;
  });
  const bool Accepted = Dlg.DoModal() == win::IDOK;
  // Runs before the result is tested, because a refused OK followed by Cancel can still have
  // changed the lines.
  Lines.finish(InputFeedsPlume, Option, Species);
  if (!Accepted)
    return false;
  // The check state and the modified flag are set only after OK; a cancelled dialog leaves both
  // untouched here.
  Doc.m_noPlumeDlgPrompt = Dlg.m_noShow;
  Doc.SetModifiedFlag(true);
  return true;
}
