// Per-cell river conductance and stage by the river interpolation model.
#include "app/edit/RiverStage.h"

#include "app/document/dialogs/DialogSupport.h"
#include "app/models/RiverInterp.h"

#include "platform/afx/MessageBox.h"

#include <algorithm>
#include <vector>

// Spreads the conductance and stage given at a river's points over the cells between them. The
// points cut the cell list into segments, and startSegmentPt gives the cell index at which each
// point sits. For every segment the cell centres are copied out, models::RIVBAK fills one value
// per cell from the two end values, and the results go back into cellConductance and cellStage.
// The end values of one segment become the start values of the next, so the segments must be
// walked in order.
int calculateRiverConductanceAndStage(ProjectState &Doc, CSiteFeature &R, bool ReportMode) {
  (void)Doc;
  if (R.goodData.empty()) {
    afx::AfxMessageBox("Error in function calculateRiverConductanceAndStage()\r\nSize of "
                       "m_newRiversAndLakesCoord->goodData[] = 0");
    return 0;
  }
  auto NoData = [&](size_t Segment) {
    if (!ReportMode)
      afx::AfxMessageBox(formatMessage(
          "Invalid conductance / stage data:  River = %s,  segment %zu\r\n\r\nUse 'Edit / River "
          "data' command to update conductance / stage river data.",
          R.name.c_str(), Segment));
    return 0;
  };
  // The shortest of the five per-point arrays sets the number of points, so no index below runs
  // past any of them.
  const size_t N = std::min({R.xSegmentPt.size(), R.goodData.size(), R.startSegmentPt.size(),
                             R.pointConductance.size(), R.pointStage.size()});
  if (R.goodData[0] == 0)
    return NoData(0);
  // A single point has no segment to spread over.
  if (N == 1) {
    R.cellsValid = 1;
    return 1;
  }
  const size_t Cells = std::min(R.xCellCentrodPerimeter.size(), R.yCellCentrodPerimeter.size());
  R.cellConductance.resize(Cells);
  R.cellStage.resize(Cells);
  double c0 = R.pointConductance[0], h0 = R.pointStage[0];
  int32_t s0 = R.startSegmentPt[0];
  std::vector<double> X, Y, QA, QB;
  for (size_t i = 1; i < N; ++i) {
    if (R.goodData[i] == 0)
      return NoData(i);
    const int32_t s1 = R.startSegmentPt[i];
    // Both end cells count: points at cells 4 and 7 give n = 4, cells 4 to 7. With s0 not negative
    // and n at least 2, s1 is positive by the time it is cast for the comparison.
    const int32_t n = s1 - s0 + 1;
    // The segment's cells must lie within the river's cell list.
    if (n < 2 || s0 < 0 || static_cast<size_t>(s1) >= Cells) {
      afx::AfxMessageBox(formatMessage(
          "Number of cells on %s, segment %zu = %d\r\n\r\nMust be >= 2", R.name.c_str(), i, n));
      return 0;
    }
    const double c1 = R.pointConductance[i], h1 = R.pointStage[i];
    X.assign(R.xCellCentrodPerimeter.begin() + s0, R.xCellCentrodPerimeter.begin() + s1 + 1);
    Y.assign(R.yCellCentrodPerimeter.begin() + s0, R.yCellCentrodPerimeter.begin() + s1 + 1);
    QA.assign(static_cast<size_t>(n), 0.0);
    QB.assign(static_cast<size_t>(n), 0.0);
    int32_t Flag = 1;
    models::RIVBAK(Flag, models::Array1D<const double>(X.data(), n),
                   models::Array1D<const double>(Y.data(), n), n, c0, c1, h0, h1,
                   models::Array1D<double>(QA.data(), n), models::Array1D<double>(QB.data(), n));
    c0 = c1;
    h0 = h1;
    if (Flag == 0)
      return 0;
    // Neighbouring segments share the cell of their common point, and the later segment's value is
    // the one that stays there.
    for (int32_t j = 0; j < n; ++j) {
      R.cellConductance[static_cast<size_t>(s0 + j)] = QA[static_cast<size_t>(j)];
      R.cellStage[static_cast<size_t>(s0 + j)] = QB[static_cast<size_t>(j)];
    }
    s0 = s1;
  }
  R.cellsValid = 1;
  return 1;
}
