// Wells, monitor points, constant-concentration cells and the reference
// head placed with the mouse.
#include "app/edit/SiteMarks.h"

#include "app/document/ProjectState.h"
#include "app/document/SiteCells.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/DialogSupport.h"
#include "app/edit/FeatureConflicts.h"
#include "app/sitemap/ViewMapping.h"

#include "platform/afx/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <list>

namespace {

// Turns the last logical mouse position into changes of the document's wells, monitor points,
// constant-concentration cells and reference head. Adding a well, monitor point or concentration
// cell converts the position to world coordinates, finds the grid cell, applies the refusals and
// only then appends a record. Deleting a well or monitor point takes two calls: the first marks
// the nearest record, the second removes what is marked, so the mark in the record carries the
// choice between them. Changes end in markInputsChanged, with InputFeedsTransport for monitor
// points and concentration cells.
int32_t Distance(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  // The differences are taken as doubles, so neither they nor their squares can overflow an
  // int32_t.
  const double DX = double(X1) - X2, DY = double(Y1) - Y2;
  // The fraction is dropped, so a distance of 200.9 becomes 200 and still passes the callers'
  // limit of 200.
  return static_cast<int32_t>(std::sqrt(DX * DX + DY * DY));
}

// The record nearest to the logical point (first of equal distances).
template <class List>
typename List::value_type *Nearest(const ProjectState &Doc, List &Items, LogicalPoint M,
                                   int32_t &Best) {
  // Records are compared in logical units on the current mapping, so the same world distance
  // counts for more when zoomed in. An empty list gives a null pointer and leaves Best at its
  // large start value.
  typename List::value_type *Found = nullptr;
  Best = 1000000000;
  for (auto &Item : Items) {
    const int32_t D =
        Distance(M.x, M.y, worldToLogical(Doc, Item.x, 0), worldToLogical(Doc, Item.y, 1));
    if (D < Best) {
      Best = D;
      Found = &Item;
    }
  }
  return Found;
}

// Removes the records whose Mark is set (the current record pointer is
// forgotten with its record); the mode ends with the last record. TRUE when
// any record went.
template <class Record>
bool RemoveMarked(EditContext &C, std::list<Record> &Items, int32_t Record::*Mark,
                  Record *&Current) {
  // Comparing sizes tells the caller whether anything was removed, and so whether the inputs have
  // to be marked as changed.
  const size_t Before = Items.size();
  // The current pointer is cleared while the record still exists; once remove_if has erased the
  // node it would dangle. Pointers to the remaining records stay valid, because a std::list does
  // not move its nodes.
  Items.remove_if([&](const Record &Item) {
    if (Item.*Mark && Current == &Item)
      Current = nullptr;
    return Item.*Mark != 0;
  });
  if (Items.empty())
    C.State.subMode = C.State.pointEditMode = ModeNone;
  C.Surface.invalidate(true);
  C.Surface.releaseMouse();
  return Items.size() != Before;
}

} // namespace

void addWellAtCursor(EditContext &C) {
  ProjectState &Doc = C.Doc;
  const LogicalPoint M = C.State.lastMouse;
  if (!isPointEditable(Doc, C.State, M.x, M.y))
    return;
  // The well's position, and the cell that holds it.
  CWellRecord W;
  // The cell is looked up from W after the rounding to float, so the row and column stored below
  // belong to the position that is stored.
  W.x = static_cast<float>(logicalToWorld(Doc, M.x, 0));
  W.y = static_cast<float>(logicalToWorld(Doc, M.y, 1));
  // The dialog's check: on the grid, in a cell of its own, not in a river
  // or lake cell.
  const std::optional<GridCell> Cell = siteItemCell(Doc, W);
  // A refused click returns before the counter is raised, so it uses up no well number.
  if (!Cell || !wellSiteRefusal(Doc, nullptr, "", W.x, W.y).empty())
    return;
  C.Surface.releaseMouse();
  W.name = formatMessage("Well %d", ++Doc.m_wellCounter);
  W.radius = Doc.m_lengthUnit == 1 ? 0.03f : 0.1f;
  // The default rate is 200 divided by the pumping factor: a factor of 4 gives 50. A factor of 0
  // counts as 1 to avoid the division by zero.
  W.rate = static_cast<float>(200.0 / (Doc.m_pumpingFactor != 0 ? Doc.m_pumpingFactor : 1.0));
  W.logicalX = M.x;
  W.logicalY = M.y;
  W.row = Cell->row;
  W.col = Cell->col;
  Doc.m_wellList.push_back(W);
  // The pointer aims at the copy inside the list, not at the local W, and later additions to the
  // list leave it valid.
  Doc.m_pCurrentWell = &Doc.m_wellList.back();
  C.Surface.invalidate(false);
  if (!Doc.m_noWellDlgPrompt)
    C.Surface.editWellData(Doc.m_wellList.back());
  markInputsChanged(C);
}

void markNearestWell(EditContext &C) {
  ProjectState &Doc = C.Doc;
  // Old marks are cleared on every call, so at most one well is marked and a cursor that has moved
  // away leaves none for deleteMarkedWells.
  for (CWellRecord &W : Doc.m_wellList)
    W.markedForDelete = 0;
  const LogicalPoint M = C.State.lastMouse;
  if (Doc.m_wellList.empty()) {
    C.Surface.releaseMouse();
    return;
  }
  if (!isPointEditable(Doc, C.State, M.x, M.y))
    return;
  int32_t Best = 0;
  if (CWellRecord *W = Nearest(Doc, Doc.m_wellList, M, Best); W && Best <= 200)
    W->markedForDelete = 1;
  C.Surface.invalidate(false);
}

void deleteMarkedWells(EditContext &C) {
  ProjectState &Doc = C.Doc;
  // A click with no well marked removes nothing and leaves the inputs unmarked, though
  // RemoveMarked still redraws and releases the mouse.
  if (RemoveMarked(C, Doc.m_wellList, &CWellRecord::markedForDelete, Doc.m_pCurrentWell))
    markInputsChanged(C);
}

void addMonitorPointAtCursor(EditContext &C) {
  ProjectState &Doc = C.Doc;
  const LogicalPoint M = C.State.lastMouse;
  if (!isPointEditable(Doc, C.State, M.x, M.y))
    return;
  // A monitor point lies between the centres of the outer rows and
  // columns, one to a cell.
  CMonitorPoint P;
  P.x = static_cast<float>(logicalToWorld(Doc, M.x, 0));
  P.y = static_cast<float>(logicalToWorld(Doc, M.y, 1));
  const std::optional<GridCell> Cell = siteItemCell(Doc, P);
  // As for wells, the refusals come before the counter is raised and before the mouse is released,
  // so a refused click changes nothing.
  if (!Cell || !monitorPointInRange(Doc, P.x, P.y))
    return;
  // Cells are compared, not positions: two points a short distance apart are refused in one cell
  // but accepted on either side of a cell edge.
  for (const CMonitorPoint &Other : Doc.m_pointList)
    if (siteItemCell(Doc, Other) == Cell)
      return;
  C.Surface.releaseMouse();
  P.name = formatMessage("Mpt %d", ++Doc.m_pointCounter);
  P.logicalX = M.x;
  P.logicalY = M.y;
  P.row = Cell->row;
  P.col = Cell->col;
  Doc.m_pointList.push_back(P);
  Doc.m_pCurrentPoint = &Doc.m_pointList.back();
  C.Surface.invalidate(false);
  if (!Doc.m_noMonitorDlgPrompt)
    C.Surface.editMonitorPointData(Doc.m_pointList.back());
  // A monitor point is an input of the transport results.
  markInputsChanged(C, InputFeedsTransport);
}

void markNearestMonitorPoint(EditContext &C) {
  ProjectState &Doc = C.Doc;
  // The field extra serves as the delete mark here; deleteMarkedMonitorPoints hands the same field
  // to RemoveMarked.
  for (CMonitorPoint &P : Doc.m_pointList)
    P.extra = 0;
  const LogicalPoint M = C.State.lastMouse;
  if (!isPointEditable(Doc, C.State, M.x, M.y))
    return;
  int32_t Best = 0;
  CMonitorPoint *P = Nearest(Doc, Doc.m_pointList, M, Best);
  if (!P) {
    C.Surface.releaseMouse();
    return;
  }
  // Beyond 200 logical units nothing is marked, so a click far from every point deletes none.
  if (Best <= 200)
    P->extra = 1;
  C.Surface.invalidate(false);
}

void deleteMarkedMonitorPoints(EditContext &C) {
  ProjectState &Doc = C.Doc;
  if (RemoveMarked(C, Doc.m_pointList, &CMonitorPoint::extra, Doc.m_pCurrentPoint))
    markInputsChanged(C, InputFeedsTransport);
}

// ---- Constant-concentration cells

bool parseConcentrationEntry(const std::string &Text, double &Value) {
  // Value is written only on success, so the caller's number survives a failed parse.
  const char *Start = Text.c_str();
  char *End = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // otherwise reject a good number.
  errno = 0;
  const double Parsed = std::strtod(Start, &End);
  // End equal to Start means no number was found, as for "" or "abc". The isfinite test is needed
  // because strtod also accepts "inf" and "nan".
  if (End == Start || errno == ERANGE || !std::isfinite(Parsed))
    return false;
  // Only blanks and tabs may follow the number: "12 " passes, while "12 mg" stops at the m.
  for (; *End; ++End)
    if (*End != ' ' && *End != '\t')
      return false;
  Value = Parsed;
  return true;
}

namespace {

// The texts of one entry field: Word goes into the error messages, Label stands before the current
// value, and None is shown once the cell is removed.
struct SpeciesField {
  const char *Word;
  const char *Label;
  const char *None;
};
// The position of an entry in these tables is also its offset from the first control ids and its
// index in conc, so reordering a table changes the meaning of stored concentrations.
constexpr SpeciesField Option1[] = {{"Contaminant", "Concentration = ", "Concentration = none"}};
constexpr SpeciesField Option2[] = {{"PCE", "PCE = ", "PCE = none"},
                                    {"TCE", "TCE = ", "TCE = none"},
                                    {"DCE", "DCE = ", "DCE = none"},
                                    {"VC", "VC  = ", "VC  = none"}};
constexpr SpeciesField Option3[] = {{"BTEX", "BTEX = ", "BTEX = none"},
                                    {"O2", "O2 = ", "O2 = none"}};
constexpr SpeciesField Option45[] = {
    {"BTEX", "BTEX = ", "BTEX = none"}, {"O2", "O2 = ", "O2 = none"},
    {"NO3", "NO3 = ", "NO3 = none"},    {"IRON(II)", "IRON(II) = ", "IRON(II) = none"},
    {"SO4", "SO4 = ", "SO4 = none"},    {"CH4", "CH4 = ", "CH4 = none"}};

// Fields points into the constant tables above and owns nothing.
struct OptionFields {
  const SpeciesField *Fields;
  int Count;
};
// Options 4 and 5 share the six-field table through the default case.
OptionFields FieldsOf(int Option) {
  switch (Option) {
  case 1:
    return {Option1, 1};
  case 2:
    return {Option2, 4};
  case 3:
    return {Option3, 2};
  default:
    return {Option45, 6};
  }
}

constexpr int FirstField = IDC_CONC_ENTRY_FIRST;
constexpr int FirstCurrent = IDC_CONC_CURRENT_FIRST;

template <class T>
void EraseAt(std::vector<T> &V, size_t i) {
  // An index past the end is ignored, so arrays of unequal length can be erased at the same index.
  if (i < V.size())
    V.erase(V.begin() + std::ptrdiff_t(i));
}

} // namespace

void toggleConstantConcentrationCell(EditContext &C) {
  ProjectState &Doc = C.Doc;
  const LogicalPoint M = C.State.lastMouse;
  if (!isPointEditable(Doc, C.State, M.x, M.y))
    return;
  // The click's position, and the cell that holds it.
  const double X = logicalToWorld(Doc, M.x, 0), Y = logicalToWorld(Doc, M.y, 1);
  const std::optional<GridCell> Cell = cellOfWorldPoint(Doc, X, Y);
  if (!Cell)
    return;
  // The clamp keeps Option - 1 within 0 to 4; an option of 0 is treated as 1.
  const int Option = std::clamp(Doc.m_transportOption, 1, 5);
  BoundaryConcPoints &Cells = Doc.m_boundaryConc[Option - 1];
  const OptionFields Fields = FieldsOf(Option);
  for (size_t i = 0; i < Cells.X.size(); ++i) {
    if (siteItemCell(Doc, Cells, i) != Cell)
      continue;
    // The cell's data lie in parallel arrays, so the same index must go from all of them or the
    // later cells would pair with the wrong values.
    EraseAt(Cells.X, i);
    EraseAt(Cells.Y, i);
    EraseAt(Cells.col, i);
    EraseAt(Cells.row, i);
    for (auto &Species : Cells.conc)
      EraseAt(Species, i);
    for (int k = 0; k < Fields.Count; ++k)
      C.Surface.setPaletteText(PaletteConstantConc, FirstCurrent + k, Fields.Fields[k].None);
    markInputsChanged(C, InputFeedsTransport);
    C.Surface.invalidate(true);
    return;
  }
  // The conflict test comes after the removal loop, so a cell already listed can be removed even
  // when it would now be refused.
  if (cellIsConstantConflict(Doc, Cell->col, Cell->row, 0))
    return;
  // Every field is read and checked before anything changes.
  double Values[6] = {};
  std::string Texts[6];
  for (int k = 0; k < Fields.Count; ++k) {
    Texts[k] = C.Surface.paletteText(PaletteConstantConc, FirstField + k);
    if (Texts[k].empty()) {
      afx::AfxMessageBox(formatMessage("Fill in %s data field", Fields.Fields[k].Word));
      return;
    }
    if (!parseConcentrationEntry(Texts[k], Values[k])) {
      afx::AfxMessageBox(formatMessage("Invalid %s data value", Fields.Fields[k].Word));
      return;
    }
  }
  // Typed values are divided by this factor for storage: 10 with a factor of 2 is stored as 5,
  // while the palette shows the typed 10. A factor of 0 counts as 1.
  const double Factor = Doc.m_concFactor != 0 ? Doc.m_concFactor : 1.0;
  // The species list only grows, so push_back below has an array for each field.
  if (Cells.conc.size() < static_cast<size_t>(Fields.Count))
    Cells.conc.resize(static_cast<size_t>(Fields.Count));
  for (int k = 0; k < Fields.Count; ++k) {
    C.Surface.setPaletteText(PaletteConstantConc, FirstCurrent + k,
                             std::string(Fields.Fields[k].Label) + Texts[k]);
    Cells.conc[static_cast<size_t>(k)].push_back(Values[k] / Factor);
  }
  Cells.X.push_back(X);
  Cells.Y.push_back(Y);
  Cells.col.push_back(Cell->col);
  Cells.row.push_back(Cell->row);
  markInputsChanged(C, InputFeedsTransport);
  C.Surface.invalidate(false);
}

// ---- Reference head

void placeReferenceHead(EditContext &C) {
  ProjectState &Doc = C.Doc;
  // The mouse is released even when a head is already placed and the click changes nothing else.
  C.Surface.releaseMouse();
  if (Doc.m_refHeadOn)
    return;
  const LogicalPoint M = C.State.lastMouse;
  // Despite their names these two fields receive the logical mouse position, not a grid column and
  // row; the world position goes into the next two.
  Doc.m_refHeadCol = M.x;
  Doc.m_refHeadRow = M.y;
  Doc.m_refHeadX = logicalToWorld(Doc, M.x, 0);
  Doc.m_refHeadY = logicalToWorld(Doc, M.y, 1);
  Doc.m_refHeadOn = 1;
  Doc.m_refHeadSet = 1;
  // The point is an input of the flow whether or not the entry is
  // confirmed.
  C.Surface.setModified();
  // Only a confirmed entry changes the button text; the point itself stays placed after a cancel
  // as well.
  if (C.Surface.editRegionalFlow())
    C.Surface.setPaletteText(PaletteReferenceHead, 1256, "Delete Reference Head");
  markInputsChanged(C);
  C.Surface.invalidate(true);
}

void onAddRemoveReferenceHead(EditContext &C) {
  ProjectState &Doc = C.Doc;
  C.Surface.setPaletteText(PaletteReferenceHead, 1256, "Add Reference Head");
  C.State.subMode = ModeReferenceHead;
  C.State.rubberBandActive = 0;
  // Dropping the point clears only the flag that placeReferenceHead tests, which lets the next
  // click place a new one. Without a placed point the inputs are not marked as changed.
  if (Doc.m_refHeadOn) {
    Doc.m_refHeadOn = 0;
    markInputsChanged(C);
  }
  C.Doc.m_editSubMode = 5;
  C.Surface.invalidate(true);
}
