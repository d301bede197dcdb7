// The drawing mode of new rivers, lakes and plume lines.
#include "app/edit/NewFeature.h"

#include "app/document/ProjectState.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/DialogSupport.h"
#include "app/edit/EditMarkers.h"
#include "app/edit/FeatureCellWalk.h"
#include "app/edit/FeatureConflicts.h"
#include "app/edit/FeaturePointEdit.h"
#include "app/sitemap/ViewMapping.h"

#include "platform/afx/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The feature in progress is recognised by its place and flag alone: last in the list with
// complete still 0. The click, move and finish handlers return without effect when this gives
// null, so setting complete ends the drawing.
CSiteFeature *Drawn(EditContext &C) {
  if (C.Doc.m_featureList.empty() || C.Doc.m_featureList.back().complete)
    return nullptr;
  return &C.Doc.m_featureList.back();
}

// The per-point values of the kind for a new point.
void AppendPoint(EditContext &C, CSiteFeature &F, double X, double Y, int32_t Row, int32_t Col) {
  // The per-point arrays run parallel, so index k must mean the same point in each of them. A
  // river also gets two texts, a stage and a conductance, a plume line a concentration; a lake
  // needs none of these.
  F.xSegmentPt.push_back(X);
  F.ySegmentPt.push_back(Y);
  F.rowSegmentPt.push_back(Row);
  F.colSegmentPt.push_back(Col);
  if (F.kind == FeatureRiver) {
    F.goodData.push_back(0);
    F.pPointTextA.emplace_back();
    F.pPointTextB.emplace_back();
    F.pointStage.push_back(0);
    F.pointConductance.push_back(0);
  } else if (IsPlumeLineKind(F.kind)) {
    F.goodData.push_back(0);
    F.pointConc.push_back(0);
  }
  (void)C;
}

void ShowBox(EditContext &C, const char *Text) {
  C.Surface.releaseMouse();
  afx::AfxMessageBox(Text);
}

size_t DistinctPoints(const CSiteFeature &F) {
  // A point counts only when no earlier one has exactly the same coordinates: (0,0), (5,0), (0,0)
  // gives 2.
  size_t Count = 0;
  for (size_t i = 0; i < F.xSegmentPt.size(); ++i) {
    bool Seen = false;
    for (size_t j = 0; j < i; ++j)
      Seen = Seen || (F.xSegmentPt[j] == F.xSegmentPt[i] && F.ySegmentPt[j] == F.ySegmentPt[i]);
    Count += !Seen;
  }
  return Count;
}

// The checks and dialogs after a line was finished and its cells walked.
void AfterFinish(EditContext &C, CSiteFeature &F) {
  ProjectState &Doc = C.Doc;
  // A zero result skips both the data dialog and the no-flow check; the three checks at the end
  // run either way.
  if (checkFeatureSelfIntersection(F, 0)) {
    const bool Ask = (F.kind == FeatureRiver && !Doc.m_noRiverDlgPrompt) ||
                     (F.kind == FeatureLake && !Doc.m_noLakeDlgPrompt) ||
                     (IsPlumeLineKind(F.kind) && !Doc.m_noPlumeDlgPrompt);
    if (Ask)
      C.Surface.editFeatureData(F);
    checkFeatureOnNoFlowCells(Doc, F);
  }
  checkWellsAgainstFeature(Doc, F);
  checkFeatureOverlap(Doc, F);
  constantCellsOverlapFeature(Doc, F);
}

} // namespace

// Appends an incomplete, pointless feature to the list, where Drawn finds it for the following
// mouse events. The rubber line starts only with the first accepted click.
void startNewFeature(EditContext &C, int Kind) {
  ProjectState &Doc = C.Doc;
  EditState &S = C.State;
  S.subMode = ModeDrawFeature;
  S.pointEditMode = ModeNone;
  S.rubberBandActive = 0;
  S.lineRefusedUnderPointer = false;
  S.featureRubberShown = 0;
  CSiteFeature F;
  F.kind = Kind;
  switch (Kind) {
  case FeatureRiver:
    ++Doc.m_riverCounter;
    F.name = "River";
    Doc.m_editPrompt = "Click right mouse button to terminate river";
    break;
  case FeatureLeftPlume:
    F.name = "Left plume";
    Doc.m_editPrompt = "Click right mouse button to terminate left plume";
    break;
  case FeatureCenterPlume:
    F.name = formatMessage("Center plume (%s)",
                           plumeSpeciesName(std::clamp(Doc.m_transportOption, 1, 5),
                                            std::clamp(Doc.m_currentSpecies, 1, 6)));
    Doc.m_editPrompt = "Click right mouse button to terminate center plume";
    break;
  case FeatureRightPlume:
    F.name = "Right plume";
    Doc.m_editPrompt = "Click right mouse button to terminate right plume";
    break;
  default:
    // A kind that is not listed above also ends up here, so kind is set to lake explicitly.
    F.kind = FeatureLake;
    ++Doc.m_lakeCounter;
    F.name = "Lake";
    Doc.m_editPrompt = "Click right mouse button (or initial point) to terminate lake";
    break;
  }
  F.option = Doc.m_transportOption;
  F.species = Doc.m_currentSpecies;
  Doc.m_featureList.push_back(std::move(F));
  // The pointer is taken after the push, because F itself is a local that has just been moved
  // from.
  Doc.m_pCurrentFeature = &Doc.m_featureList.back();
  C.Surface.invalidate(true);
}

void addFeaturePoint(EditContext &C) {
  ProjectState &Doc = C.Doc;
  EditState &S = C.State;
  CSiteFeature *F = Drawn(C);
  const LogicalPoint M = S.lastMouse;
  int32_t Row = 0, Col = 0;
  if (!F || !isPointEditable(Doc, S, M.x, M.y) || !cellOfClick(Doc, M.x, M.y, Row, Col))
    return;
  const double X = logicalToWorld(Doc, M.x, 0), Y = logicalToWorld(Doc, M.y, 1);
  // The first point has no predecessor, so the distance and cell tests below do not apply. The
  // rubber line starts with zero length at the click.
  if (F->xSegmentPt.empty()) {
    C.Surface.releaseMouse();
    AppendPoint(C, *F, X, Y, Row, Col);
    S.rubberStart = S.rubberEnd = M;
    S.featureRubberShown = 1;
    drawInvertedLine(C, S.rubberStart, S.rubberEnd);
    C.Surface.setModified();
    Doc.m_needRepaint3 = 0;
    return;
  }
  const LogicalPoint Last = S.rubberStart;
  // A click must be more than 10 logical units away on at least one axis and in another cell than
  // the last point. From (100,100), a click at (107,104) is ignored, while (111,100) goes on to
  // the cell test.
  const bool Moved = std::abs(M.x - Last.x) > 10 || std::abs(M.y - Last.y) > 10;
  if (!Moved || (Row == F->rowSegmentPt.back() && Col == F->colSegmentPt.back()))
    return;
  C.Surface.releaseMouse();
  if (F->kind == FeatureLake) {
    const int32_t FX = worldToLogical(Doc, F->xSegmentPt.front(), 0);
    const int32_t FY = worldToLogical(Doc, F->ySegmentPt.front(), 1);
    // The distance is truncated before the comparison: a click 57 units off on both axes is 80.6
    // away, becomes 80 and closes the lake. The click itself is not added, since finishFeatureLine
    // repeats the first point.
    if (static_cast<int32_t>(std::hypot(double(M.x) - FX, double(M.y) - FY)) <= 80) {
      finishFeatureLine(C);
      return;
    }
  }
  AppendPoint(C, *F, X, Y, Row, Col);
  // The rubber segment stays on the screen as the line's new segment.
  S.rubberStart = S.rubberEnd = M;
  C.Surface.setModified();
  Doc.m_needRepaint3 = 0;
}

void trackFeatureLine(EditContext &C) {
  ProjectState &Doc = C.Doc;
  EditState &S = C.State;
  CSiteFeature *F = Drawn(C);
  const LogicalPoint M = S.lastMouse;
  if (!F || !isPointEditable(Doc, S, M.x, M.y))
    return;
  Doc.m_pCurrentFeature = F;
  // Entering a cell of another feature ends the line at the last tracked position, because
  // rubberEnd has not yet taken the new one. A plume line ends here without a message of its own.
  if (!F->xSegmentPt.empty() && pointCellInOtherFeature(Doc, M.x, M.y, *F)) {
    if (S.lineRefusedUnderPointer)
      return;
    if (F->kind == FeatureRiver)
      ShowBox(C, "River segments cannot intersect rivers or lakes.\r\nRiver segment terminated.");
    else if (F->kind == FeatureLake)
      ShowBox(C, "Lake segments cannot intersect rivers or lakes.\r\nLake segment terminated.");
    finishFeatureLine(C);
    // A line that could not be ended there (too few points) is told so once.
    S.lineRefusedUnderPointer = Drawn(C) != nullptr;
    return;
  }
  S.lineRefusedUnderPointer = false;
  if (F->xSegmentPt.empty())
    return;
  // Inverted drawing erases a line when it is drawn a second time, so the old segment must be
  // repeated with unchanged ends before rubberEnd moves.
  drawInvertedLine(C, S.rubberStart, S.rubberEnd);
  S.rubberEnd = M;
  drawInvertedLine(C, S.rubberStart, S.rubberEnd);
}

// Ends the drawing in a fixed order: point checks, last point, cell walk, then conflict checks and
// dialog. The early returns for too few points leave complete at 0, so the user can go on drawing
// the same feature.
void finishFeatureLine(EditContext &C) {
  ProjectState &Doc = C.Doc;
  EditState &S = C.State;
  CSiteFeature *F = Drawn(C);
  if (!F)
    return;
  C.Surface.releaseMouse();
  if (F->xSegmentPt.empty()) {
    ShowBox(C, "Invalid specification: Single point river/lake/plume invalid.");
    return;
  }
  // A lake needs three corners to close a ring around something.
  if (F->kind == FeatureLake && DistinctPoints(*F) < 3) {
    ShowBox(C, "Invalid specification: Two point lake invalid.");
    return;
  }
  F->complete = 1;
  S.subMode = ModeNone;
  Doc.m_editPrompt.clear();
  F->value3 = F->value4 = 0;
  // Removes the last rubber segment; its end still serves below as the position of the final
  // point.
  drawInvertedLine(C, S.rubberStart, S.rubberEnd);
  S.featureRubberShown = 0;
  const LogicalPoint M = S.rubberEnd;
  if (F->kind == FeatureLake) {
    // The ring is closed by storing the first point again, so a lake with three corners holds four
    // points.
    AppendPoint(C, *F, F->xSegmentPt.front(), F->ySegmentPt.front(), F->rowSegmentPt.front(),
                F->colSegmentPt.front());
  } else {
    int32_t Row = 0, Col = 0;
    if (cellOfClick(Doc, M.x, M.y, Row, Col)) {
      const double X = logicalToWorld(Doc, M.x, 0), Y = logicalToWorld(Doc, M.y, 1);
      // Two successive points may not share a cell, so the previous point is moved to the end
      // position instead of a new one being added. Its row and column stay right as they are.
      if (Row == F->rowSegmentPt.back() && Col == F->colSegmentPt.back()) {
        F->xSegmentPt.back() = X;
        F->ySegmentPt.back() = Y;
        ShowBox(C,
                "Point is in same cell as previous selection.\r\n\r\nPrevious selection ignored.");
      } else {
        AppendPoint(C, *F, X, Y, Row, Col);
      }
    }
  }
  if (IsPlumeLineKind(F->kind)) {
    // Option and species are read again because they may have changed since the drawing began;
    // they also choose the m_plumeLines slot below.
    F->option = Doc.m_transportOption;
    F->species = Doc.m_currentSpecies;
  }
  if (!computeFeatureCells(Doc, *F)) {
    // Cells the walk could not trace would leave a gap in the boundary.
    ShowBox(C, formatMessage("The cells of %s cannot be traced from point to point.\r\n\r\n%s "
                             "ignored.  Draw it again with its points in other cells.",
                             F->name.c_str(), F->name.c_str())
                   .c_str());
    // The message above reads F->name, so the record may go only after it, and F must not be used
    // from here on.
    removeFeatureRecord(Doc, F);
    C.Surface.invalidate(true);
    return;
  }
  if (F->kind == FeatureLake)
    C.Surface.computeLakeInterior(*F);
  AfterFinish(C, *F);
  if (IsPlumeLineKind(F->kind)) {
    static const char *const Texts[3] = {"Delete Left Plume", "Delete Center Plume",
                                         "Delete Right Plume"};
    const int Side = F->kind - FeatureLeftPlume;
    C.Surface.setPaletteText(PalettePlume, 32917, Texts[Side]);
    S.boundaryPresent[Side] = 1;
    // One line is kept per side, option and species, with the one-based values clamped and
    // shifted: option 1 and species 2 use slot [0][1]. The slot points at the record in the
    // feature list and is good only while that record exists.
    Doc.m_plumeLines[Side][std::clamp(F->option, 1, 5) - 1][std::clamp(F->species, 1, 6) - 1] = F;
    for (int Id : {32918, 32919, 32920})
      C.Surface.showPaletteItem(PalettePlume, Id, true);
  }
  markFeatureChanged(C, *F);
  C.Surface.invalidate(true);
}
