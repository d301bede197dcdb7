// The site map's marks: the no-flow region, wells, the constant-
// concentration cells of the current option and the reference head, drawn
// on the visible grid after the features; the monitor points and the
// editing feedback, drawn last.
#include "app/shell/frame/PluvexView.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/SiteCells.h"
#include "app/edit/FeatureConflicts.h"

#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Paints marks on the map in logical units, in passes: drawFeatureCellLayer fills feature cells,
// drawSiteMarks adds the site's own items, and drawMonitorPointsAndFeedback ends by calling
// drawEditFeedback. World positions go through worldToLogical; cells go through FillCell, which
// clips them to the visible grid, and point marks through Symbol, which drops those too near the
// drawing limit. Later fills cover earlier ones, so the order of calls decides what stays visible.
// Pens, brushes and fonts are deselected before they are deleted, because GDI cannot delete an
// object still selected into a device context.
bool MarkDrawable(int V) {
  return std::abs(V) < LogicalDrawLimit;
}

// The logical rectangle of a cell clipped to the visible grid; FALSE when
// nothing is left.
bool CellRect(const ProjectState &Doc, int32_t Row, int32_t Col, gdi::RECT &R) {
  // Rows and columns count from 1, and cell n lies between grid lines n - 1 and n. Four column
  // lines therefore give columns 1 to 3, and column 4 is refused before it can index past the end.
  if (Row < 1 || Col < 1 || Row >= int32_t(Doc.m_rowLineLY1.size()) ||
      Col >= int32_t(Doc.m_colLineLX1.size()))
    return false;
  const int(&V)[4] = Doc.m_visibleGridRect;
  // The visible rectangle may hold its corners in either order, hence the min and max on each
  // side. Logical y grows upward, so bottom is the smaller value. A column from 100 to 200 on a
  // grid visible from 150 to 900 gives left 150 and right 200.
  R.left = std::max(Doc.m_colLineLX1[size_t(Col - 1)], std::min(V[0], V[2]));
  R.right = std::min(Doc.m_colLineLX1[size_t(Col)], std::max(V[0], V[2]));
  R.bottom = std::max(Doc.m_rowLineLY1[size_t(Row - 1)], std::min(V[1], V[3]));
  R.top = std::min(Doc.m_rowLineLY1[size_t(Row)], std::max(V[1], V[3]));
  // A cell that merely touches the visible edge has no width or height left and counts as not
  // visible; one wholly outside comes out reversed and fails the same test.
  return R.left < R.right && R.bottom < R.top;
}

void FillCell(gdi::HDC Dc, const ProjectState &Doc, int32_t Row, int32_t Col,
              gdi::COLORREF Colour) {
  gdi::RECT R;
  // After a FALSE result R may be unset or reversed, so it must not be used. Leaving here also
  // comes before the brush exists, so there is nothing to delete on this path.
  if (!CellRect(Doc, Row, Col, R))
    return;
  const gdi::HBRUSH Brush = gdi::CreateSolidBrush(Colour);
  gdi::RECT Fill{R.left, R.top, R.right, R.bottom};
  gdi::FillRect(Dc, &Fill, Brush);
  gdi::DeleteObject(Brush);
}

// The circle of radius 20 with a cross of arms 40 and, for monitor points,
// the two diagonals.
void Symbol(gdi::HDC Dc, int X, int Y, bool Diagonals) {
  // The mark is drawn whole or not at all. The test reaches 80 units from the centre, twice the
  // arm length, so no arm end can pass the limit. The lines take whatever pen the caller has
  // selected.
  if (!MarkDrawable(X + 80) || !MarkDrawable(Y + 80) || !MarkDrawable(X - 80) ||
      !MarkDrawable(Y - 80))
    return;
  drawCircleAndCross(Dc, X, Y);
  if (Diagonals) {
    gdi::MoveToEx(Dc, X - 40, Y - 40, nullptr);
    gdi::LineTo(Dc, X + 40, Y + 40);
    gdi::MoveToEx(Dc, X + 40, Y - 40, nullptr);
    gdi::LineTo(Dc, X - 40, Y + 40);
  }
}

// The colour of a river's or lake's cell: the removal highlight while its
// remove command is armed, colour A for a cell the flow found inactive while
// the results are current, colour B otherwise.
gdi::COLORREF FeatureCellColour(const ProjectState &Doc, const EditState &Edit,
                                const CSiteFeature &F, int32_t Row, int32_t Col) {
  // The feature's kind must match the armed command, so removing lakes leaves rivers in their
  // usual colours. Edit target 6, which openPlumePalette sets, switches the highlight off.
  const bool Removing = (Edit.subMode == ModeRemoveLake && F.kind == FeatureLake) ||
                        (Edit.subMode == ModeRemoveRiver && F.kind == FeatureRiver);
  if (Removing && Edit.featureEditTarget != 6)
    return Doc.m_colorActiveFeature;
  const int32_t Cols = Doc.gridColumnsFromLines();
  // INACT is read row by row from zero: with 10 columns, row 2 column 3 gives 1 * 10 + 2 = 12. A
  // negative result becomes a huge size_t, which the bounds test below rejects.
  const size_t Entry = size_t((Row - 1) * Cols + (Col - 1));
  // The size is tested before the entry is read, so an empty or short INACT falls through to
  // colour B.
  if (Doc.m_needRepaint && Entry < Doc.INACT.size() && Doc.INACT[Entry])
    return Doc.m_colorRiverLakeA;
  return Doc.m_colorRiverLakeB;
}

// A font of the face and logical height, fixed pitch, as the map's labels
// use; the caller deletes it.
gdi::HFONT LabelFont(const char *Face, int Height) {
  gdi::LOGFONT Font;
  Font.lfHeight = Height;
  Font.lfWeight = 50;
  Font.lfCharSet = gdi::ANSI_CHARSET;
  Font.lfPitchAndFamily = gdi::FIXED_PITCH | gdi::FF_MODERN;
  // A face name longer than the field is cut, and the result still ends in a null.
  std::snprintf(Font.lfFaceName, sizeof Font.lfFaceName, "%s", Face);
  return gdi::CreateFontIndirect(&Font);
}

// Rounds to one decimal, so 1234.56 reads 1234.6; text too long for the buffer is cut rather than
// written past it.
std::string FormatLine(double Value) {
  char Text[64];
  std::snprintf(Text, sizeof Text, "%.1f", Value);
  return Text;
}

} // namespace

// Goes through the features in list order, so where two share a cell the later one's colour stays.
// Plume lines are skipped here, as are rivers and lakes whose display is switched off.
void CPluvexView::drawFeatureCellLayer(afx::CDC &DcObject) {
  const CPluvexDoc &Doc = *GetDocument();
  const gdi::HDC Dc = DcObject.GetSafeHdc();
  for (const CSiteFeature &F : Doc.m_featureList) {
    if ((F.kind == FeatureRiver && !Doc.m_showRivers) ||
        (F.kind == FeatureLake && !Doc.m_showLakes) || IsPlumeLineKind(F.kind))
      continue;
    // Row and column lists are read as pairs, and the loop stops at the shorter one. The colour is
    // worked out for each cell because INACT can differ along one feature.
    for (size_t i = 0; i < F.rowPerimeter.size() && i < F.colPerimeter.size(); ++i)
      FillCell(Dc, Doc, F.rowPerimeter[i], F.colPerimeter[i],
               FeatureCellColour(Doc, m_edit, F, F.rowPerimeter[i], F.colPerimeter[i]));
    if (F.kind == FeatureLake)
      for (size_t i = 0; i < F.rowInterior.size() && i < F.colInterior.size(); ++i)
        FillCell(Dc, Doc, F.rowInterior[i], F.colInterior[i],
                 FeatureCellColour(Doc, m_edit, F, F.rowInterior[i], F.colInterior[i]));
    if (!Doc.m_showBoundaryNames || F.xCellCentrodPerimeter.empty() ||
        F.yCellCentrodPerimeter.empty())
      continue;
    // The name is anchored at the last perimeter cell centre, and the last argument of
    // worldToLogical picks the axis: 0 for x, 1 for y. An anchor beyond the drawing limit gets no
    // label.
    const int X = worldToLogical(Doc, F.xCellCentrodPerimeter.back(), 0);
    const int Y = worldToLogical(Doc, F.yCellCentrodPerimeter.back(), 1);
    if (MarkDrawable(X) && MarkDrawable(Y)) {
      gdi::SetBkMode(Dc, gdi::TRANSPARENT);
      const gdi::HFONT Font = LabelFont("Courier", 60);
      const gdi::HGDIOBJ OldFont = gdi::SelectObject(Dc, Font);
      DcObject.TextOut(X, Y, F.name);
      gdi::SelectObject(Dc, OldFont);
      gdi::DeleteObject(Font);
    }
  }
}

// Fills a band along each of the four sides of the grid in the no-flow colour. drawSiteMarks calls
// it first, in edit mode 10, so the other site marks land on top.
void CPluvexView::drawInflowStrips(afx::CDC &DcObject) {
  const CPluvexDoc &Doc = *GetDocument();
  const std::vector<int32_t> &Cols = Doc.m_colLineLX1, &Rows = Doc.m_rowLineLY1;
  // The strips need the two outermost lines on each side, so a grid with fewer than two lines in
  // either direction draws none.
  if (Cols.size() < 2 || Rows.size() < 2)
    return;
  const gdi::HDC Dc = DcObject.GetSafeHdc();
  const gdi::HPEN Pen = gdi::CreatePen(gdi::PS_SOLID, std::max(1, m_lineWidth), Doc.m_colorNoFlow);
  const gdi::HBRUSH Brush = gdi::CreateSolidBrush(Doc.m_colorNoFlow);
  const gdi::HGDIOBJ OldPen = gdi::SelectObject(Dc, Pen);
  const gdi::HGDIOBJ OldBrush = gdi::SelectObject(Dc, Brush);
  const int32_t Left = Cols.front(), Right = Cols.back(), Bottom = Rows.front(), Top = Rows.back();
  // Each strip reaches from an outer grid line to one unit past the middle
  // of the outermost column or row.
  const int32_t Strips[4][4] = {
      {Left, Bottom, (Cols[0] + Cols[1]) / 2 + 1, Top},
      {(Cols[Cols.size() - 1] + Cols[Cols.size() - 2]) / 2 - 1, Bottom, Right, Top},
      {Left, Bottom, Right, (Rows[0] + Rows[1]) / 2 + 1},
      {Left, (Rows[Rows.size() - 1] + Rows[Rows.size() - 2]) / 2 - 1, Right, Top}};
  const int(&V)[4] = Doc.m_visibleGridRect;
  for (const auto &S : Strips) {
    // Only the part inside the visible grid is drawn.
    const int32_t L = std::max(std::min(S[0], S[2]), std::min(V[0], V[2]));
    const int32_t R = std::min(std::max(S[0], S[2]), std::max(V[0], V[2]));
    const int32_t B = std::max(std::min(S[1], S[3]), std::min(V[1], V[3]));
    const int32_t T = std::min(std::max(S[1], S[3]), std::max(V[1], V[3]));
    // A strip scrolled out of view ends up empty or reversed here and is skipped. One with an edge
    // beyond the drawing limit is dropped as a whole, not shortened.
    if (L >= R || B >= T || !MarkDrawable(L) || !MarkDrawable(R) || !MarkDrawable(B) ||
        !MarkDrawable(T))
      continue;
    // The first corner is repeated to close the ring; Polygon outlines it with the selected pen
    // and fills it with the selected brush.
    const gdi::POINT Ring[5] = {{L, B}, {L, T}, {R, T}, {R, B}, {L, B}};
    gdi::Polygon(Dc, Ring, 5);
  }
  gdi::SelectObject(Dc, OldBrush);
  gdi::SelectObject(Dc, OldPen);
  gdi::DeleteObject(Brush);
  gdi::DeleteObject(Pen);
}

// Draws from the bottom up: strips, no-flow cells or line, constant-concentration cells, wells,
// reference head. A well in a no-flow cell therefore stays visible, and swapping the blocks would
// hide it.
void CPluvexView::drawSiteMarks(afx::CDC &DcObject) {
  const CPluvexDoc &Doc = *GetDocument();
  if (Doc.m_editMode == 10)
    drawInflowStrips(DcObject);
  const gdi::HDC Dc = DcObject.GetSafeHdc();
  const gdi::HPEN Pen = gdi::CreatePen(gdi::PS_SOLID, m_lineWidth, Doc.m_colorRiverLakeB);
  const gdi::HGDIOBJ OldPen = gdi::SelectObject(Dc, Pen);
  const gdi::HFONT Font = LabelFont("Courier", 60);
  const gdi::HGDIOBJ OldFont = gdi::SelectObject(Dc, Font);
  gdi::SetBkMode(Dc, gdi::TRANSPARENT);
  // The no-flow region: the crossed cells and the region's cells.
  if (Doc.m_showNoFlow && noFlowRegionComplete(Doc)) {
    for (size_t i = 0; i < Doc.m_inactiveRow.size() && i < Doc.m_inactiveCol.size(); ++i)
      FillCell(Dc, Doc, Doc.m_inactiveRow[i], Doc.m_inactiveCol[i], Doc.m_colorNoFlow);
    for (size_t i = 0; i < Doc.m_noFlowLineRow.size() && i < Doc.m_noFlowLineCol.size(); ++i)
      FillCell(Dc, Doc, Doc.m_noFlowLineRow[i], Doc.m_noFlowLineCol[i], Doc.m_colorNoFlow);
  } else if (Doc.m_showNoFlow && Doc.m_noFlowDefined == 2) {
    // The line across the grid, cut where a zoomed map cannot draw it.
    const double *E = Doc.m_noFlowEnds;
    // The ends are stored as x, y, x, y. They stay unrounded until the segment has been cut, so
    // that on a strongly zoomed map the cut keeps the line's true slope.
    drawLogicalSegment(Dc, cutSegmentForDrawing(worldToLogicalUnrounded(Doc, E[0], 0),
                                                worldToLogicalUnrounded(Doc, E[1], 1),
                                                worldToLogicalUnrounded(Doc, E[2], 0),
                                                worldToLogicalUnrounded(Doc, E[3], 1)));
  }
  // Constant-concentration cells of the current option.
  const BoundaryConcPoints &Cells = Doc.m_boundaryConc[std::clamp(Doc.m_transportOption, 1, 5) - 1];
  for (size_t i = 0; i < Cells.X.size(); ++i)
    if (const std::optional<GridCell> Cell = siteItemCell(Doc, Cells, i))
      FillCell(Dc, Doc, Cell->row, Cell->col, 0x808000);
  // Wells: the cell filled, the symbol and the name.
  if (Doc.m_showWells)
    for (const CWellRecord &Well : Doc.m_wellList) {
      // The cell is filled before the symbol test, so a well whose point fails isPointEditable
      // still shows its coloured cell and loses only the symbol and name.
      const int X = worldToLogical(Doc, Well.x, 0), Y = worldToLogical(Doc, Well.y, 1);
      const GridCell Cell = siteItemCell(Doc, Well).value_or(GridCell{});
      // Grey scale is tested first and so overrides the delete colour. A COLORREF keeps red in its
      // low byte: 0x0D39BD is red BD, green 39, blue 0D.
      FillCell(Dc, Doc, Cell.row, Cell.col,
               Doc.m_grayScale        ? 0x808080
               : Well.markedForDelete ? 0xFFFF00
                                      : 0x0D39BD);
      if (!isPointEditable(Doc, m_edit, X, Y))
        continue;
      Symbol(Dc, X, Y, false);
      if (Doc.m_showBoundaryNames && MarkDrawable(X + 40) && MarkDrawable(Y + 40))
        DcObject.TextOut(X + 40, Y + 40, Well.name);
    }
  // The reference head.
  if (Doc.m_refHeadOn && Doc.m_showRefHead) {
    const int X = worldToLogical(Doc, Doc.m_refHeadX, 0),
              Y = worldToLogical(Doc, Doc.m_refHeadY, 1);
    // Drawn with diagonals, like a monitor point, so the fixed label tells the two apart; it does
    // not depend on m_showBoundaryNames.
    if (isPointEditable(Doc, m_edit, X, Y)) {
      Symbol(Dc, X, Y, true);
      DcObject.TextOut(X + 20, Y + 40, "Ref Hd");
    }
  }
  gdi::SelectObject(Dc, OldFont);
  gdi::DeleteObject(Font);
  gdi::SelectObject(Dc, OldPen);
  gdi::DeleteObject(Pen);
}

// Monitor cells are filled after the features and wells, so they cover whatever those painted in
// the same cell. Points not marked extra are filled with the background colour, which blanks the
// cell behind the symbol.
void CPluvexView::drawMonitorPointsAndFeedback(afx::CDC &DcObject) {
  const CPluvexDoc &Doc = *GetDocument();
  const gdi::HDC Dc = DcObject.GetSafeHdc();
  const gdi::HPEN Pen = gdi::CreatePen(gdi::PS_SOLID, m_lineWidth, Doc.m_colorRiverLakeB);
  const gdi::HGDIOBJ OldPen = gdi::SelectObject(Dc, Pen);
  const gdi::HFONT Font = LabelFont("Courier", 60);
  const gdi::HGDIOBJ OldFont = gdi::SelectObject(Dc, Font);
  gdi::SetBkMode(Dc, gdi::TRANSPARENT);
  if (Doc.m_showMonitorPoints)
    for (const CMonitorPoint &Point : Doc.m_pointList) {
      const int X = worldToLogical(Doc, Point.x, 0), Y = worldToLogical(Doc, Point.y, 1);
      const GridCell Cell = siteItemCell(Doc, Point).value_or(GridCell{});
      FillCell(Dc, Doc, Cell.row, Cell.col, Point.extra ? 0xFFFF00 : Doc.m_colorBackground);
      if (!isPointEditable(Doc, m_edit, X, Y))
        continue;
      Symbol(Dc, X, Y, true);
      if (Doc.m_showBoundaryNames && MarkDrawable(X + 40) && MarkDrawable(Y + 40))
        DcObject.TextOut(X + 40, Y + 40, Point.name);
    }
  gdi::SelectObject(Dc, OldFont);
  gdi::DeleteObject(Font);
  // This must run while the pen above is still selected: drawEditFeedback puts it back after its
  // highlight lines and then draws the no-flow markers with it.
  drawEditFeedback(DcObject);
  gdi::SelectObject(Dc, OldPen);
  gdi::DeleteObject(Pen);
}

// Shows the state of the edit in progress: the grid line about to be added or removed, then the
// points placed so far for a no-flow region. It changes neither the document nor the edit state.
void CPluvexView::drawEditFeedback(afx::CDC &DcObject) {
  const CPluvexDoc &Doc = *GetDocument();
  const gdi::HDC Dc = DcObject.GetSafeHdc();
  const int(&V)[4] = Doc.m_visibleGridRect;
  // Draws nothing when either end is beyond the limit; the coordinate text is output separately
  // and does not depend on it.
  auto Segment = [Dc](int X1, int Y1, int X2, int Y2) {
    if (!MarkDrawable(X1) || !MarkDrawable(Y1) || !MarkDrawable(X2) || !MarkDrawable(Y2))
      return;
    gdi::MoveToEx(Dc, X1, Y1, nullptr);
    gdi::LineTo(Dc, X2, Y2);
  };
  const gdi::HPEN Highlight = gdi::CreatePen(gdi::PS_SOLID, m_lineWidth, 0xFF0000);
  const gdi::HGDIOBJ Old = gdi::SelectObject(Dc, Highlight);
  const gdi::HFONT Font = LabelFont("Times New Roman", 80);
  const gdi::HGDIOBJ OldFont = gdi::SelectObject(Dc, Font);
  const gdi::COLORREF OldColour = gdi::SetTextColor(Dc, 0xFF0000);
  gdi::SetBkMode(Dc, gdi::TRANSPARENT);
  // The line the add modes would insert, with its coordinate.
  if (m_edit.lineShown && m_edit.subMode == ModeAddRow) {
    // The row runs across the full visible width, with its label 550 units left of the grid and 50
    // above the line. The coordinate is converted back from the logical position of the rubber
    // line.
    const int32_t Y = m_edit.rubberAt.y;
    Segment(V[0], Y, V[2], Y);
    DcObject.TextOut(std::min(V[0], V[2]) - 550, Y + 50, FormatLine(logicalToWorld(Doc, Y, 1)));
  } else if (m_edit.lineShown && m_edit.subMode == ModeAddColumn) {
    const int32_t X = m_edit.rubberAt.x;
    Segment(X, V[1], X, V[3]);
    DcObject.TextOut(X - 100, std::min(V[1], V[3]) - 200, FormatLine(logicalToWorld(Doc, X, 0)));
  }
  // The grid line the remove modes would take, with its coordinate.
  const int32_t Line = m_edit.highlightedLine;
  if (m_edit.subMode == ModeRemoveRow && Line > 0 && size_t(Line) < Doc.m_rowLineLY1.size()) {
    Segment(V[0], Doc.m_rowLineLY1[size_t(Line)], V[2], Doc.m_rowLineLY1[size_t(Line)]);
    DcObject.TextOut(std::min(V[0], V[2]) - 550, Doc.m_rowLineLY1[size_t(Line)] + 50,
                     FormatLine(Doc.m_rowLineY1[size_t(Line)]));
  } else if (m_edit.subMode == ModeRemoveColumn && Line > 0 &&
             size_t(Line) < Doc.m_colLineLX1.size()) {
    Segment(Doc.m_colLineLX1[size_t(Line)], V[1], Doc.m_colLineLX1[size_t(Line)], V[3]);
    DcObject.TextOut(Doc.m_colLineLX1[size_t(Line)] - 100, std::min(V[1], V[3]) - 200,
                     FormatLine(Doc.m_colLineX1[size_t(Line)]));
  }
  gdi::SetTextColor(Dc, OldColour);
  gdi::SelectObject(Dc, OldFont);
  gdi::DeleteObject(Font);
  // The caller's pen returns here, so the markers below are not drawn in the highlight colour.
  gdi::SelectObject(Dc, Old);
  gdi::DeleteObject(Highlight);
  // The points of a no-flow boundary not yet complete.
  if (!Doc.m_showNoFlow || noFlowRegionComplete(Doc))
    return;
  auto Marker = [&](double X, double Y) {
    const int LX = worldToLogical(Doc, X, 0), LY = worldToLogical(Doc, Y, 1);
    if (isPointEditable(Doc, m_edit, LX, LY))
      Symbol(Dc, LX, LY, false);
  };
  // Markers build up with the input: one defined point shows the first, two show both ends, and
  // m_noFlowComplete adds the point stored in m_inactiveX and m_inactiveY.
  if (Doc.m_noFlowDefined >= 1)
    Marker(Doc.m_noFlowX1, Doc.m_noFlowY1);
  if (Doc.m_noFlowDefined == 2)
    Marker(Doc.m_noFlowX2, Doc.m_noFlowY2);
  if (Doc.m_noFlowComplete)
    Marker(Doc.m_inactiveX, Doc.m_inactiveY);
}
