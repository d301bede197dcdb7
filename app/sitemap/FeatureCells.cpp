// The grid cell of a logical point on the site map, by a halving search
// over the ascending logical positions of the row and of the column lines.
#include "app/document/ShellServices.h"

#include "app/document/ProjectState.h"

#include "platform/afx/MessageBox.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct OutsideMessages {
  const char *Below; // below the first line
  const char *Above; // above the last line (no cell found)
};
constexpr OutsideMessages RowMessages = {"Error 1 Defining point for row outside of grid",
                                         "Error 2 Defining point fo row outside of grid"};
constexpr OutsideMessages ColMessages = {"Error 1 Defining point for col outside of grid",
                                         "Error 2 Defining point for col outside of grid"};

// The cell that Value lies in between the ascending Lines, or 0 after the
// message of the side it lies outside.
int32_t FindCellAlong(const std::vector<int32_t> &Lines, int32_t Value,
                      const OutsideMessages &Messages) {
  const int32_t n = static_cast<int32_t>(Lines.size());
  int32_t lo = 0;
  int32_t hi = n - 1;
  // A hit on line i is cell i; line 0 belongs to cell 1.
  auto Cell = [](int32_t Line) { return std::max(Line, 1); };
  // With a single cell the first halving step would leave line 0 behind.
  if (n >= 2 && Value == Lines[0])
    return 1;
  for (int32_t Iteration = 0; Iteration < n; ++Iteration) {
    const int32_t mid = (lo + hi) / 2;
    if (Value > Lines[mid])
      lo = mid;
    else
      hi = mid;
    if (hi < 1) {
      afx::AfxMessageBox(Messages.Below);
      return 0;
    }
    if (lo > hi - 1)
      break;
    if (Value == Lines[hi])
      return Cell(hi);
    if (Value == Lines[hi - 1])
      return Cell(hi - 1);
    if (Value == Lines[lo + 1])
      return Cell(lo + 1);
    if (Value == Lines[lo])
      return Cell(lo);
    if (Lines[hi - 1] < Value && Value < Lines[hi])
      return hi;
    if (Lines[lo] < Value && Value < Lines[lo + 1])
      return lo + 1;
  }
  afx::AfxMessageBox(Messages.Above);
  return 0;
}

} // namespace

int findCellOfPoint(const ProjectState &Doc, int32_t X, int32_t Y, int32_t &Row, int32_t &Col) {
  const int32_t FoundRow = FindCellAlong(Doc.m_rowLineLY1, Y, RowMessages);
  if (FoundRow == 0)
    return 0;
  const int32_t FoundCol = FindCellAlong(Doc.m_colLineLX1, X, ColMessages);
  if (FoundCol == 0)
    return 0;
  Row = FoundRow;
  Col = FoundCol;
  return 1;
}
