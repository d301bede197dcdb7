// The point workers of rivers, lakes and plume lines.
#include "app/edit/FeaturePointEdit.h"

#include "app/document/ProjectState.h"
#include "app/document/ShellServices.h"
#include "app/edit/EditMarkers.h"
#include "app/edit/FeatureCellWalk.h"
#include "app/edit/FeatureConflicts.h"
#include "app/sitemap/ViewMapping.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// An index of -1, as the nearest-point search gives when it finds nothing, comes back as nullptr,
// so callers can pass search results straight in and test the pointer.
CSiteFeature *featureAt(ProjectState &Doc, int32_t Index) {
  if (Index < 0 || Index >= static_cast<int32_t>(Doc.m_featureList.size()))
    return nullptr;
  return &*std::next(Doc.m_featureList.begin(), Index);
}

// The pointers are cleared before the record is destroyed, so none is left dangling. Records are
// matched by address, so another feature with equal contents stays. The caller's own pointer is
// invalid afterwards.
void removeFeatureRecord(ProjectState &Doc, const CSiteFeature *Feature) {
  if (Doc.m_pCurrentFeature == Feature)
    Doc.m_pCurrentFeature = nullptr;
  for (auto &Kind : Doc.m_plumeLines)
    for (auto &Option : Kind)
      for (CSiteFeature *&Line : Option)
        if (Line == Feature)
          Line = nullptr;
  Doc.m_featureList.remove_if([Feature](const CSiteFeature &F) { return &F == Feature; });
}

// The range tests rely on the order of the mode constants, so a new mode placed between them
// changes the answer. The river and lake ranges begin with the mode that removes the whole
// feature, which therefore has a kind although it is no point command.
int featureKindOfMode(const EditState &State, int32_t Mode) {
  if (Mode >= ModeRemoveRiver && Mode <= ModeAddRiverPoint)
    return FeatureRiver;
  if (Mode >= ModeRemoveLake && Mode <= ModeAddLakePoint)
    return FeatureLake;
  if (Mode >= ModeRemovePlumePoint && Mode <= ModeMovePlumePoint)
    return State.plumeSide >= 0 && State.plumeSide <= 2 ? FeatureLeftPlume + State.plumeSide : -1;
  return -1;
}

PointCommand_e pointCommandOfMode(int32_t Mode) {
  switch (Mode) {
  case ModeRemoveRiverPoint:
  case ModeRemoveLakePoint:
  case ModeRemovePlumePoint:
    return PointRemove;
  case ModeMoveRiverPoint:
  case ModeMoveLakePoint:
  case ModeMovePlumePoint:
    return PointMove;
  case ModeAddRiverPoint:
  case ModeAddLakePoint:
  case ModeAddPlumePoint:
    return PointAdd;
  default:
    return PointNone;
  }
}

// TRUE says only that Mode is a point command, not that something ran: an unarmed mode or a
// missing kind also answers TRUE without a call. The function for the chosen command must be set,
// since calling an empty std::function throws.
bool runPointCommand(const EditState &State, int32_t Mode, const std::function<void(int)> &Remove,
                     const std::function<void(int)> &Add, const std::function<void(int)> &Move) {
  const PointCommand_e Command = pointCommandOfMode(Mode);
  if (Command == PointNone)
    return false;
  const int Kind = featureKindOfMode(State, Mode);
  if (State.pointEditMode != Mode || Kind < 0)
    return true;
  if (Command == PointRemove)
    Remove(Kind);
  else if (Command == PointAdd)
    Add(Kind);
  else
    Move(Kind);
  return true;
}

void enterFeatureEditMode(EditContext &C, int32_t Mode) {
  EditState &S = C.State;
  S.rubberBandActive = 0;
  // Both fields must be set together: runPointCommand compares pointEditMode with the mode and
  // does nothing when they differ.
  S.subMode = S.pointEditMode = Mode;
  S.dragState = 0;
  if (Mode >= ModeRemoveRiverPoint && Mode <= ModeAddRiverPoint)
    C.Doc.m_editSubMode = 0;
  else if (Mode >= ModeRemoveLakePoint && Mode <= ModeAddLakePoint)
    C.Doc.m_editSubMode = 1;
  else if (Mode >= ModeRemovePlumePoint && Mode <= ModeMovePlumePoint) {
    // A plume side outside 0 to 2 leaves m_editSubMode as it was; side 1 gives 3.
    if (S.plumeSide >= 0 && S.plumeSide <= 2)
      C.Doc.m_editSubMode = 2 + S.plumeSide;
  } else if (C.Doc.m_editSubMode != 5) {
    C.Doc.m_editSubMode = 5;
  }
  if (Mode == ModeRemoveRiver)
    S.featureEditTarget = 0;
  if (Mode == ModeRemoveLake)
    S.featureEditTarget = 1;
  C.Surface.invalidate(true);
}

namespace {

// The differences are squared as doubles because int32 products could overflow. The result is cut,
// not rounded: from (0, 0) to (3, 3) is 4.24 and gives 4, so a limit of 40 takes in real distances
// up to just under 41.
int32_t Distance(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  const double DX = double(X1) - X2, DY = double(Y1) - Y2;
  return static_cast<int32_t>(std::sqrt(DX * DX + DY * DY));
}

// Lines of the same plume kind can exist for several transport options and species, so those must
// match the current ones too; rivers and lakes match by kind alone.
bool MatchesKind(const ProjectState &Doc, const CSiteFeature &F, int K) {
  if (F.kind != K)
    return false;
  return !IsPlumeLineKind(K) ||
         (F.option == Doc.m_transportOption && F.species == Doc.m_currentSpecies);
}

// Each per-point list of the feature (those with one entry per point).
template <class Fn>
void ForEachPointList(CSiteFeature &F, size_t Points, Fn &&Each) {
  // A list counts as per-point only when its length equals the point count. An empty or shorter
  // list is left alone, so an index valid for the points cannot run past its end.
  auto Visit = [&](auto &List) {
    if (List.size() == Points)
      Each(List);
  };
  Visit(F.rowSegmentPt);
  Visit(F.colSegmentPt);
  Visit(F.goodData);
  Visit(F.pPointTextA);
  Visit(F.pPointTextB);
  Visit(F.pointNames);
  Visit(F.pointNames2);
  Visit(F.pointStage);
  Visit(F.pointConductance);
  Visit(F.pointConc);
}

// The count is taken, and the per-point lists changed, while the coordinates still have their old
// length. Index i must be below that count.
void ErasePoint(CSiteFeature &F, size_t i) {
  const size_t Points = F.xSegmentPt.size();
  ForEachPointList(F, Points, [i](auto &List) { List.erase(List.begin() + std::ptrdiff_t(i)); });
  F.xSegmentPt.erase(F.xSegmentPt.begin() + std::ptrdiff_t(i));
  F.ySegmentPt.erase(F.ySegmentPt.begin() + std::ptrdiff_t(i));
}

void InsertPoint(CSiteFeature &F, size_t i, double X, double Y) {
  const size_t Points = F.xSegmentPt.size();
  // An index past the end becomes an append: with 3 points, 7 is cut to 3.
  i = std::min(i, Points);
  // The new point gets value-initialized entries, such as zero numbers and empty strings, which
  // keeps these lists in step with the coordinates.
  ForEachPointList(F, Points, [i](auto &List) {
    List.insert(List.begin() + std::ptrdiff_t(i),
                typename std::decay_t<decltype(List)>::value_type{});
  });
  F.xSegmentPt.insert(F.xSegmentPt.begin() + std::ptrdiff_t(i), X);
  F.ySegmentPt.insert(F.ySegmentPt.begin() + std::ptrdiff_t(i), Y);
}

// A lake stores its first point again as its last, so a triangle takes 4 entries; removing one
// corner leaves 3 and no area. A river or plume line needs 2 points for one segment.
bool TooShort(const CSiteFeature &F) {
  return F.xSegmentPt.size() < (F.kind == FeatureLake ? 4u : 2u);
}

// Brings what is derived from the points up to date. It has to run before the conflict checks,
// since those read the feature's cell lists, and the lake interior comes after the feature's
// cells.
void AfterPointsChanged(EditContext &C, CSiteFeature &F) {
  F.pXCopy.clear();
  F.pYCopy.clear();
  F.hasCoordCopy = 0;
  F.cellsValid = 0;
  computeFeatureCells(C.Doc, F);
  if (F.kind == FeatureLake)
    C.Surface.computeLakeInterior(F);
}

// The answers are dropped on purpose of the flow: the checks only tell the user, and the edit
// stands. Each check can show its own message, so one edit may bring up several. AllConstantCells
// also tests the constant cells against the other features and the extraction wells.
void RunConflictChecks(EditContext &C, CSiteFeature &F, bool AllConstantCells) {
  checkWellsAgainstFeature(C.Doc, F);
  checkFeatureOverlap(C.Doc, F);
  if (AllConstantCells)
    findConstantCellConflict(C.Doc);
  else
    constantCellsOverlapFeature(C.Doc, F);
}

// Clearing pointEditMode disarms the command, so runPointCommand does nothing until a mode is
// entered again. The feature and point indexes are left in place.
void EndPointCommand(EditContext &C) {
  C.State.dragState = 0;
  C.State.subMode = C.State.pointEditMode = ModeNone;
}

// The marker of the remove and move trackers: shown within 40 units of the
// nearest point, erased when the cursor leaves it.
void TrackPointMarker(EditContext &C, int K, bool RememberCell) {
  EditState &S = C.State;
  const LogicalPoint M = S.lastMouse;
  if (!isPointEditable(C.Doc, S, M.x, M.y)) {
    // The marker is drawn inverted, so drawing it again at the same place takes it away. markerAt
    // must therefore keep the exact place of the last drawing.
    if (S.dragState == 1)
      drawInvertedMarker(C, S.markerAt.x, S.markerAt.y, 2);
    S.dragState = 0;
    return;
  }
  const NearestPoint Near = findNearestFeaturePoint(C.Doc, M.x, M.y, K);
  if (Near.FeatureIndex < 0) {
    C.Surface.releaseMouse();
    S.dragState = 0;
    return;
  }
  // These are stored even when the nearest point is beyond the 40 units, so an index here does not
  // mean that a marker is shown; dragState tells that.
  S.currentPointIndex = Near.PointIndex;
  S.featureIndex = Near.FeatureIndex;
  C.Doc.m_pCurrentFeature = featureAt(C.Doc, Near.FeatureIndex);
  if (Near.Distance <= 40) {
    // The old marker goes first, while markerAt still holds its place; the new place is stored
    // after the new marker is drawn.
    if (S.dragState != 0)
      drawInvertedMarker(C, S.markerAt.x, S.markerAt.y, 2);
    S.dragState = 1;
    drawInvertedMarker(C, M.x, M.y, 2);
    S.markerAt = M;
    // Only the move tracker needs the cell: isMoveTargetFree lets the dragged point return to it.
    if (RememberCell)
      cellOfClick(C.Doc, M.x, M.y, S.markerRow, S.markerCol);
    return;
  }
  if (S.dragState == 1) {
    drawInvertedMarker(C, S.markerAt.x, S.markerAt.y, 2);
    S.dragState = 0;
  }
}

} // namespace

NearestPoint findNearestFeaturePoint(ProjectState &Doc, int32_t X, int32_t Y, int K) {
  // When nothing matches, Distance stays 0, so callers must test FeatureIndex and not rely on the
  // distance alone.
  NearestPoint Best;
  int32_t BestDistance = 1000000000;
  int32_t Index = 0;
  for (CSiteFeature &F : Doc.m_featureList) {
    F.cellsValid = 0; // the per-cell river data are computed again
    if (MatchesKind(Doc, F, K))
      for (size_t i = 0; i < F.xSegmentPt.size() && i < F.ySegmentPt.size(); ++i) {
        const int32_t D = Distance(X, Y, worldToLogical(Doc, F.xSegmentPt[i], 0),
                                   worldToLogical(Doc, F.ySegmentPt[i], 1));
        // The strict comparison keeps the first of equal distances. For a lake, whose first and
        // last points coincide, this gives index 0 rather than the closing point.
        if (D < BestDistance) {
          BestDistance = D;
          Best = {Index, static_cast<int32_t>(i), D};
        }
      }
    // Features of other kinds are counted too, because featureAt counts through the whole list. In
    // a list of river, lake, river, the lake has index 1 even when only lakes are searched.
    ++Index;
  }
  return Best;
}

void trackRemovePoint(EditContext &C, int K) {
  if (!C.Doc.m_featureList.empty())
    TrackPointMarker(C, K, false);
}

void removeNearestFeaturePoint(EditContext &C, int K) {
  ProjectState &Doc = C.Doc;
  if (Doc.m_featureList.empty())
    return;
  // The search is made afresh at the click and does not use the indexes kept by the tracker.
  const NearestPoint Near =
      findNearestFeaturePoint(Doc, C.State.lastMouse.x, C.State.lastMouse.y, K);
  CSiteFeature *F = featureAt(Doc, Near.FeatureIndex);
  // A click too far from a point changes nothing and leaves the command armed for another try.
  if (!F || Near.Distance > 40)
    return;
  const size_t i = static_cast<size_t>(Near.PointIndex);
  // Has to be read before the point is erased, since afterwards index 0 is a different point.
  const bool LakeFirst = F->kind == FeatureLake && i == 0;
  // The record may go with its point.
  const int32_t Kind = F->kind, Option = F->option, Species = F->species;
  ErasePoint(*F, i);
  if (TooShort(*F)) {
    if (IsPlumeLineKind(F->kind)) {
      static const char *const Texts[3] = {"Add Left Plume", "Add Center Plume", "Add Right Plume"};
      const int Side = F->kind - FeatureLeftPlume;
      // With the line gone, its palette entry offers to add it again and its present flag is
      // cleared. Both need the kind, so they come before the record is removed.
      C.Surface.setPaletteText(PalettePlume, 32917, Texts[Side]);
      C.State.boundaryPresent[Side] = 0;
    }
    removeFeatureRecord(Doc, F);
    F = nullptr;
  } else {
    // A lake that lost its first point closes on its new first point.
    if (LakeFirst) {
      // Removing A from A B C D A leaves B C D A; copying the front to the back gives B C D B, a
      // closed ring again.
      F->xSegmentPt.back() = F->xSegmentPt.front();
      F->ySegmentPt.back() = F->ySegmentPt.front();
    }
    AfterPointsChanged(C, *F);
    checkFeatureSelfIntersection(*F, 1);
    Doc.m_pCurrentFeature = F;
    RunConflictChecks(C, *F, true);
  }
  EndPointCommand(C);
  // The saved values are used because F is null here when the whole record was removed.
  markFeatureChanged(C, Kind, Option, Species);
  C.Surface.invalidate(true);
}

// Walks the stored cells of the points and decides at the first other point found in the target
// cell. A mouse position without a cell is refused, and a feature without points has nothing in
// the way.
bool isMoveTargetFree(EditContext &C, const CSiteFeature &F, bool Strict) {
  int32_t Row = 0, Col = 0;
  if (!cellOfClick(C.Doc, C.State.lastMouse.x, C.State.lastMouse.y, Row, Col))
    return false;
  const size_t Points = std::min(F.xSegmentPt.size(), F.ySegmentPt.size());
  if (Points == 0)
    return true;
  const size_t Last = Points - 1;
  const bool Lake = F.kind == FeatureLake;
  for (size_t i = 0; i < Points && i < F.rowSegmentPt.size() && i < F.colSegmentPt.size(); ++i) {
    // The moved point itself (a lake's two ends are one point) and the
    // point the insertion tracker anchored on do not count.
    const int32_t Own = Strict ? C.State.anchorPointIndex : C.State.currentPointIndex;
    // In a lake of 5 entries, moving point 0 or point 4 passes over both, as they are the same
    // corner.
    const bool Itself =
        int32_t(i) == Own || (Lake && (Own == 0 || size_t(Own) == Last) && (i == 0 || i == Last));
    if (Itself || F.rowSegmentPt[i] != Row || F.colSegmentPt[i] != Col)
      continue;
    // Another point may already have shared the cell where the drag began, so a plain move may go
    // back there; a strict test refuses any occupied cell.
    return !Strict && Row == C.State.markerRow && Col == C.State.markerCol;
  }
  return true;
}

void trackMovePoint(EditContext &C, int K) {
  ProjectState &Doc = C.Doc;
  EditState &S = C.State;
  if (Doc.m_featureList.empty())
    return;
  // dragState is 0 with no marker, 1 with a marker near a point and 2 while a point is dragged.
  // Until a click picks the point up, only the marker follows the mouse.
  if (S.dragState != 2) {
    TrackPointMarker(C, K, true);
    return;
  }
  CSiteFeature *F = featureAt(Doc, S.featureIndex);
  const LogicalPoint M = S.lastMouse;
  if (!F || S.currentPointIndex < 0 || size_t(S.currentPointIndex) >= F->xSegmentPt.size() ||
      !isPointEditable(Doc, S, M.x, M.y) || pointCellInOtherFeature(Doc, M.x, M.y, *F)) {
    // The move ends with the point where it was last placed.
    dropMovedPoint(C);
    return;
  }
  // An occupied cell does not end the drag: the point waits at its last place until the mouse
  // reaches a free cell.
  if (!isMoveTargetFree(C, *F, false))
    return;
  // The line is drawn again where it was and where it goes.
  invalidateFeatureRect(C, *F);
  const size_t i = static_cast<size_t>(S.currentPointIndex);
  const double X = logicalToWorld(Doc, M.x, 0), Y = logicalToWorld(Doc, M.y, 1);
  F->xSegmentPt[i] = X;
  F->ySegmentPt[i] = Y;
  // A lake's first and last entries are one corner, so both take the new position or the ring
  // would open.
  if (F->kind == FeatureLake && (i == 0 || i + 1 == F->xSegmentPt.size())) {
    F->xSegmentPt.front() = F->xSegmentPt.back() = X;
    F->ySegmentPt.front() = F->ySegmentPt.back() = Y;
  }
  // Rivers and lakes get all their cells computed again, since the neighbouring segments move too.
  // For a plume line only the moved point's own cell is updated during the drag.
  if (!IsPlumeLineKind(F->kind))
    computeFeatureCells(Doc, *F);
  else if (i < F->rowSegmentPt.size())
    cellOfClick(Doc, M.x, M.y, F->rowSegmentPt[i], F->colSegmentPt[i]);
  invalidateFeatureRect(C, *F);
}

// The first click picks up the marked point, the second drops it. The marker is erased at pick-up
// because the tracker draws none while dragging.
void pickOrDropPoint(EditContext &C) {
  EditState &S = C.State;
  if (S.dragState == 1) {
    drawInvertedMarker(C, S.markerAt.x, S.markerAt.y, 2);
    S.dragState = 2;
    return;
  }
  dropMovedPoint(C);
}

void dropMovedPoint(EditContext &C) {
  EditState &S = C.State;
  // Only a point that is really dragged is dropped: it stays where the
  // drag last placed it.
  if (S.dragState != 2) {
    if (S.dragState == 1)
      drawInvertedMarker(C, S.markerAt.x, S.markerAt.y, 2);
    // The point mode is not cleared here, so the command stays armed after a click that had
    // nothing to drop.
    S.dragState = 0;
    return;
  }
  CSiteFeature *F = featureAt(C.Doc, S.featureIndex);
  // Runs before the test of F, so the command also ends when the feature no longer exists.
  EndPointCommand(C);
  if (!F)
    return;
  C.Doc.m_pCurrentFeature = F;
  AfterPointsChanged(C, *F);
  RunConflictChecks(C, *F, false);
  checkFeatureSelfIntersection(*F, 1);
  markFeatureChanged(C, *F);
  C.Surface.invalidate(true);
}

SegmentFoot findNearestSegmentFoot(const CSiteFeature &F, int32_t c, double MX, double MY) {
  const int32_t N = static_cast<int32_t>(std::min(F.xSegmentPt.size(), F.ySegmentPt.size()));
  auto Foot = [&](int32_t P, int32_t Q) {
    const double PX = F.xSegmentPt[size_t(P)], PY = F.ySegmentPt[size_t(P)];
    const double DX = F.xSegmentPt[size_t(Q)] - PX, DY = F.ySegmentPt[size_t(Q)] - PY;
    const double Length2 = DX * DX + DY * DY;
    // Gives the share of the way from P to Q. For P (0, 0), Q (10, 0) and a cursor at (4, 3), t is
    // 0.4, the foot (4, 0) and the distance 3; at (14, 3) t is 1.4 and is cut to 1, the end Q.
    // Equal ends give 0, which avoids a division by zero.
    double t = Length2 > 0 ? ((MX - PX) * DX + (MY - PY) * DY) / Length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    SegmentFoot R;
    R.X = PX + t * DX;
    R.Y = PY + t * DY;
    R.Distance = std::hypot(MX - R.X, MY - R.Y);
    return R;
  };
  const bool Lake = F.kind == FeatureLake;
  int32_t PrevP = -1, PrevQ = -1, NextP = -1, NextQ = -1, NextIndex = -1;
  if (N < 2)
    return {};
  // An inner point has a segment on either side. For c = 2, a foot on segment 1-2 inserts at 2 and
  // one on segment 2-3 at 3, in both cases between the segment's ends.
  if (c > 0 && c < N - 1) {
    PrevP = c - 1, PrevQ = c, NextP = c, NextQ = c + 1, NextIndex = c + 1;
  } else if (c <= 0) {
    // A lake's last entry repeats point 0, so the segment before point 0 starts at N - 2. A river
    // or plume line has no segment before its first point.
    if (Lake)
      PrevP = N - 2, PrevQ = 0;
    NextP = 0, NextQ = 1, NextIndex = 1;
  } else {
    PrevP = N - 2, PrevQ = N - 1;
    if (Lake)
      NextP = N - 1, NextQ = 1, NextIndex = 1;
  }
  SegmentFoot Result;
  if (PrevP >= 0) {
    Result = Foot(PrevP, PrevQ);
    // A point on a lake's closing segment goes before its closing point,
    // so the ring stays closed.
    Result.InsertIndex = Lake && c <= 0 ? N - 1 : (c <= 0 ? 1 : c);
    if (NextP >= 0) {
      const SegmentFoot Next = Foot(NextP, NextQ);
      // At equal distances, such as a cursor nearest to the shared point itself, the earlier
      // segment is kept.
      if (Next.Distance < Result.Distance) {
        Result = Next;
        Result.InsertIndex = NextIndex;
      }
    }
    return Result;
  }
  // Reached only for the first point of a river or plume line, which has just the one segment
  // after it.
  Result = Foot(NextP, NextQ);
  Result.InsertIndex = NextIndex;
  return Result;
}

void trackAddPoint(EditContext &C, int K) {
  ProjectState &Doc = C.Doc;
  EditState &S = C.State;
  if (Doc.m_featureList.empty())
    return;
  const LogicalPoint M = S.lastMouse;
  if (!isPointEditable(Doc, S, M.x, M.y)) {
    if (S.dragState == 1)
      drawInvertedMarker(C, S.footAt.x, S.footAt.y, 3);
    S.dragState = 0;
    return;
  }
  const NearestPoint Near = findNearestFeaturePoint(Doc, M.x, M.y, K);
  CSiteFeature *F = featureAt(Doc, Near.FeatureIndex);
  if (!F) {
    C.Surface.releaseMouse();
    S.dragState = 0;
    return;
  }
  // Only the segments beside the nearest point are tried, not the whole line.
  const SegmentFoot Foot = findNearestSegmentFoot(*F, Near.PointIndex, logicalToWorld(Doc, M.x, 0),
                                                  logicalToWorld(Doc, M.y, 1));
  S.currentPointIndex = Near.PointIndex;
  S.insertIndex = Foot.InsertIndex;
  S.featureIndex = Near.FeatureIndex;
  Doc.m_pCurrentFeature = F;
  const LogicalPoint At{worldToLogical(Doc, Foot.X, 0), worldToLogical(Doc, Foot.Y, 1)};
  if (Distance(M.x, M.y, At.x, At.y) <= 80) {
    if (S.dragState != 0) {
      // With a marker already shown, a mouse cell taken by another point leaves the marker and the
      // stored foot where they are.
      if (!isMoveTargetFree(C, *F, true))
        return;
      drawInvertedMarker(C, S.footAt.x, S.footAt.y, 3);
    } else {
      S.dragState = 1;
      // Set when the marker first appears and kept while it stays; the strict cell test passes
      // over this point.
      S.anchorPointIndex = Near.PointIndex;
    }
    // The foot is kept twice: in world units for the insertion and in logical units for erasing
    // the marker.
    S.footX = Foot.X;
    S.footY = Foot.Y;
    S.footAt = At;
    drawInvertedMarker(C, At.x, At.y, 3);
    return;
  }
  if (S.dragState == 1) {
    drawInvertedMarker(C, S.footAt.x, S.footAt.y, 3);
    S.dragState = 0;
  }
}

void insertFeaturePoint(EditContext &C, int /*K*/) {
  ProjectState &Doc = C.Doc;
  EditState &S = C.State;
  if (Doc.m_featureList.empty())
    return;
  CSiteFeature *F = featureAt(Doc, S.featureIndex);
  const LogicalPoint M = S.lastMouse;
  // Only where the tracker showed an insertion place.
  if (!F || S.dragState != 1 || !isPointEditable(Doc, S, M.x, M.y)) {
    // A click without a shown insertion place ends the command, whereas a missed click in the
    // remove command leaves it armed.
    EndPointCommand(C);
    return;
  }
  // The point goes to the stored foot on the segment, not to the mouse position. The lower limit
  // of 0 matters because a negative index cast to size_t would become huge and append the point.
  InsertPoint(*F, static_cast<size_t>(std::max(S.insertIndex, 0)), S.footX, S.footY);
  AfterPointsChanged(C, *F);
  EndPointCommand(C);
  Doc.m_pCurrentFeature = F;
  RunConflictChecks(C, *F, true);
  checkFeatureOnNoFlowCells(Doc, *F);
  markFeatureChanged(C, *F);
  C.Surface.invalidate(true);
}

void removeFeatureAtCell(EditContext &C, int K) {
  ProjectState &Doc = C.Doc;
  int32_t Row = 0, Col = 0;
  if (Doc.m_featureList.empty() ||
      !cellOfClick(Doc, C.State.lastMouse.x, C.State.lastMouse.y, Row, Col))
    return;
  for (CSiteFeature &F : Doc.m_featureList)
    if (F.kind == K && featureHoldsCell(F, Row, Col)) {
      // Comes before the removal because it reads the record.
      markFeatureChanged(C, F);
      removeFeatureRecord(Doc, &F);
      EndPointCommand(C);
      // Every river and lake is drawn again: while the command was armed
      // their cells showed the removal colour.
      C.Surface.invalidate(true);
      // Returning at once is required: the record under the loop is gone and the loop could not
      // step on from it. If several features hold the cell, only the first in the list is removed.
      return;
    }
}

void invalidateFeatureRect(EditContext &C, CSiteFeature &F) {
  const ProjectState &Doc = C.Doc;
  computeFeatureCellBounds(Doc, F);
  const auto Lines = [](const std::vector<int32_t> &Logical, int32_t First, int32_t Last) {
    return First >= 1 && First <= Last && static_cast<size_t>(Last) < Logical.size();
  };
  if (!Lines(Doc.m_colLineLX1, F.colFirst, F.colLast) ||
      !Lines(Doc.m_rowLineLY1, F.rowFirst, F.rowLast))
    return; // no cell of the grid
  // Deep in a zoom the lines lie far outside the view: the rectangle is
  // kept inside the int range.
  const auto Widened = [](int32_t Line, int32_t By) {
    // The sum is formed in 64 bits, since a line near INT32_MAX plus 100 would overflow before it
    // could be clamped.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t(Line) + By, INT32_MIN, INT32_MAX));
  };
  constexpr int32_t Margin = 100;
  const int32_t X0 = Doc.m_colLineLX1[size_t(F.colFirst - 1)];
  const int32_t X1 = Doc.m_colLineLX1[size_t(F.colLast)];
  const int32_t Y0 = Doc.m_rowLineLY1[size_t(F.rowFirst - 1)];
  const int32_t Y1 = Doc.m_rowLineLY1[size_t(F.rowLast)];
  // The order is left, top, right, bottom, with the larger y as the top because y grows upward.
  // Taking the minimum and maximum makes the result independent of the direction in which the
  // lines run.
  C.Surface.invalidateLogical(Widened(std::min(X0, X1), -Margin), Widened(std::max(Y0, Y1), Margin),
                              Widened(std::max(X0, X1), Margin),
                              Widened(std::min(Y0, Y1), -Margin));
}
