// Grid-line insertion and removal over the eight parallel line arrays of a
// direction, kept sorted by coordinate.
#include "app/edit/GridLineEdit.h"

#include "app/document/ProjectState.h"
#include "app/document/ShellServices.h"
#include "app/edit/FeatureCellWalk.h"
#include "app/edit/GridBuild.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/NumberText.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The eight arrays of one direction; Along is the coordinate that sorts
// them (logical and world), Across the other.
struct LineArrays {
  std::vector<int32_t> &L1Along, &L2Along, &L1Across, &L2Across;
  std::vector<double> &W1Along, &W2Along, &W1Across, &W2Across;
  double AcrossStart, AcrossStop;
  const char *Word; // "Row" or "Column"
  const char *Lower;
};

LineArrays Rows(ProjectState &D) {
  return {D.m_rowLineLY1, D.m_rowLineLY2, D.m_rowLineLX1, D.m_rowLineLX2,
          D.m_rowLineY1,  D.m_rowLineY2,  D.m_rowLineX1,  D.m_rowLineX2,
          D.m_gridStartX, D.m_gridStopX,  "Row",          "row"};
}
LineArrays Columns(ProjectState &D) {
  return {D.m_colLineLX1, D.m_colLineLX2, D.m_colLineLY1, D.m_colLineLY2,
          D.m_colLineX1,  D.m_colLineX2,  D.m_colLineY1,  D.m_colLineY2,
          D.m_gridStartY, D.m_gridStopY,  "Column",       "column"};
}

template <class T>
void InsertAt(std::vector<T> &V, size_t At, T Value) {
  V.insert(V.begin() + static_cast<std::ptrdiff_t>(At), Value);
}
template <class T>
void EraseAt(std::vector<T> &V, size_t At) {
  if (At < V.size())
    V.erase(V.begin() + static_cast<std::ptrdiff_t>(At));
}

// The refusal of an insertion, or an empty text when it may go in. The
// lines are named by digits that read back as their coordinates (two lines
// a metre apart at northing 4500000 read apart); the spacing, stated
// against the minimum, keeps the plain form with it.
std::string Refusal(const LineArrays &A, int32_t V, double Value) {
  char Text[512];
  const std::string At = os::FormatOrRoundTripText("%g", Value);
  const size_t n = A.L1Along.size();
  if (n < 2 || !(A.L1Along.front() < V && V < A.L1Along.back())) {
    std::snprintf(Text, sizeof Text, "%s %s is beyond grid boundary.  Request ignored.", A.Word,
                  At.c_str());
    return Text;
  }
  for (int32_t Line : A.L1Along)
    if (Line == V) {
      std::snprintf(Text, sizeof Text, "%s %s is duplicate of existing %s.  Request ignored.",
                    A.Word, At.c_str(), A.Lower);
      return Text;
    }
  const double Full = std::fabs(A.W1Along.back() - A.W1Along.front());
  for (double Line : A.W1Along) {
    const double Spacing = std::fabs(Line - Value);
    if (Full > 0 && Spacing / Full < 0.001) {
      std::snprintf(Text, sizeof Text,
                    "%s %s is too close to existing %s at %s\r\nRequest ignored\r\n\r\nSpacing is "
                    "%g\r\nMinimum spacing is 1/1000th of full scale (%g).",
                    A.Word, At.c_str(), A.Lower, os::FormatOrRoundTripText("%g", Line).c_str(),
                    Spacing, 0.001 * Full);
      return Text;
    }
  }
  return {};
}

int InsertLine(EditContext &C, LineArrays A, int Axis, double Value) {
  const int32_t V = worldToLogical(C.Doc, Value, Axis);
  (Axis == 0 ? C.State.lastMouse.x : C.State.lastMouse.y) = V;
  if (const std::string Text = Refusal(A, V, Value); !Text.empty()) {
    afx::AfxMessageBox(Text);
    return 0;
  }
  // The new line goes after the last line whose coordinate is <= V; its
  // logical ends across are those of its neighbour (all lines share them).
  size_t At = A.L1Along.size();
  while (At > 0 && A.L1Along[At - 1] > V)
    --At;
  const size_t Neighbour = At < A.L1Along.size() ? At : At - 1;
  const int32_t Across1 = A.L1Across[Neighbour], Across2 = A.L2Across[Neighbour];
  InsertAt(A.L1Along, At, V);
  InsertAt(A.L2Along, At, V);
  InsertAt(A.L1Across, At, Across1);
  InsertAt(A.L2Across, At, Across2);
  InsertAt(A.W1Along, At, Value);
  InsertAt(A.W2Along, At, Value);
  InsertAt(A.W1Across, At, A.AcrossStart);
  InsertAt(A.W2Across, At, A.AcrossStop);
  onGridLinesChanged(C);
  C.Surface.invalidate(true);
  return 1;
}

void DeleteLine(EditContext &C, LineArrays A, int32_t Logical) {
  size_t At = 0;
  while (At < A.L1Along.size() && A.L1Along[At] < Logical)
    ++At;
  if (At == A.L1Along.size()) // above every line: the last one goes
    At = A.L1Along.empty() ? 0 : A.L1Along.size() - 1;
  EraseAt(A.L1Along, At);
  EraseAt(A.L2Along, At);
  EraseAt(A.L1Across, At);
  EraseAt(A.L2Across, At);
  EraseAt(A.W1Along, At);
  EraseAt(A.W2Along, At);
  EraseAt(A.W1Across, At);
  EraseAt(A.W2Across, At);
  onGridLinesChanged(C);
  C.Surface.invalidate(true);
}

} // namespace

int insertGridRow(EditContext &C, double Y) {
  return InsertLine(C, Rows(C.Doc), 1, Y);
}
int insertGridColumn(EditContext &C, double X) {
  return InsertLine(C, Columns(C.Doc), 0, X);
}
void deleteGridRow(EditContext &C, int32_t LogicalY) {
  DeleteLine(C, Rows(C.Doc), LogicalY);
}
void deleteGridColumn(EditContext &C, int32_t LogicalX) {
  DeleteLine(C, Columns(C.Doc), LogicalX);
}

void onGridLinesChanged(EditContext &C) {
  C.Doc.m_nGridRows = std::max(C.Doc.gridRowsFromLines(), 0);
  C.Doc.m_nGridCols = std::max(C.Doc.gridColumnsFromLines(), 0);
  relocateSiteCells(C.Doc);
  // The flow field and the plumes were computed on the cells before.
  markInputsChanged(C, InputFeedsFlow | InputFeedsPlume);
}

int nearestInteriorGridLine(const ProjectState &Doc, bool RowLines, int32_t Logical) {
  const std::vector<int32_t> &Lines = RowLines ? Doc.m_rowLineLY1 : Doc.m_colLineLX1;
  const std::vector<double> &World = RowLines ? Doc.m_rowLineY1 : Doc.m_colLineX1;
  const int n = static_cast<int>(Lines.size());
  if (n < 3)
    return -1;
  int Chosen = -1;
  for (int i = 1; i < n; ++i)
    if (Lines[i - 1] <= Logical && Logical < Lines[i]) {
      Chosen = Logical - Lines[i - 1] < Lines[i] - Logical ? i - 1 : i;
      break;
    }
  if (Logical == Lines[n - 1])
    Chosen = n - 1;
  if (Chosen <= 0 || Chosen >= n - 1)
    return -1;
  // Only a line strictly inside the visible window.
  const double Low = Doc.m_viewExtent[RowLines ? 2 : 0][2];
  const double High = Doc.m_viewExtent[RowLines ? 3 : 1][2];
  if (!(Low < World[Chosen] && World[Chosen] < High))
    return -1;
  return Chosen;
}
