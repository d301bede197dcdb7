// Uniform grid lines and the full view of the site map.
#include "app/edit/GridBuild.h"

#include "app/document/ShellServices.h"
#include "app/document/SiteCells.h"
#include "app/edit/FeatureCellWalk.h"
#include "app/edit/NoFlowRegion.h"
#include "app/sitemap/ViewMapping.h"

#include <algorithm>

void clearGridLines(ProjectState &Doc) {
  for (auto *Lines : {&Doc.m_rowLineLX1, &Doc.m_rowLineLY1, &Doc.m_rowLineLX2, &Doc.m_rowLineLY2,
                      &Doc.m_colLineLX1, &Doc.m_colLineLY1, &Doc.m_colLineLX2, &Doc.m_colLineLY2})
    Lines->clear();
  for (auto *Lines : {&Doc.m_rowLineX1, &Doc.m_rowLineY1, &Doc.m_rowLineX2, &Doc.m_rowLineY2,
                      &Doc.m_colLineX1, &Doc.m_colLineY1, &Doc.m_colLineX2, &Doc.m_colLineY2})
    Lines->clear();
}

void rebuildUniformGrid(ProjectState &Doc) {
  const int32_t Cols = std::max(Doc.m_nGridCols, 1), Rows = std::max(Doc.m_nGridRows, 1);
  const double X0 = Doc.m_gridStartX, X1 = Doc.m_gridStopX;
  const double Y0 = Doc.m_gridStartY, Y1 = Doc.m_gridStopY;
  clearGridLines(Doc);
  // The last line lies exactly on the grid's stop value.
  for (int32_t i = 0; i <= Cols; ++i) {
    const double X = i == Cols ? X1 : X0 + (X1 - X0) * i / Cols;
    Doc.m_colLineX1.push_back(X);
    Doc.m_colLineX2.push_back(X);
    Doc.m_colLineY1.push_back(Y0);
    Doc.m_colLineY2.push_back(Y1);
  }
  for (int32_t i = 0; i <= Rows; ++i) {
    const double Y = i == Rows ? Y1 : Y0 + (Y1 - Y0) * i / Rows;
    Doc.m_rowLineY1.push_back(Y);
    Doc.m_rowLineY2.push_back(Y);
    Doc.m_rowLineX1.push_back(X0);
    Doc.m_rowLineX2.push_back(X1);
  }
  Doc.INACT.clear();
  // The full view: the grid rounded outward to nice steps (the mapping lays
  // out the lines' logical ends), in every zoom slot.
  Doc.m_viewExtent[0][2] = X0;
  Doc.m_viewExtent[1][2] = X1;
  Doc.m_viewExtent[2][2] = Y0;
  Doc.m_viewExtent[3][2] = Y1;
  updateSiteMapMapping(Doc, 100, 0, ZoomMarks{});
  copyZoomLevel(Doc, 2, 0);
  copyZoomLevel(Doc, 2, 1);
  Doc.m_gridSpecified = 1;
  relocateSiteCells(Doc);
}

namespace {

template <class Mark>
void RelocateMarks(const ProjectState &Doc, std::list<Mark> &Marks) {
  for (Mark &M : Marks) {
    M.logicalX = worldToLogical(Doc, M.x, 0);
    M.logicalY = worldToLogical(Doc, M.y, 1);
  }
}

} // namespace

void relocateSiteCells(ProjectState &Doc) {
  RelocateMarks(Doc, Doc.m_wellList);
  RelocateMarks(Doc, Doc.m_pointList);
  storeSiteItemCells(Doc);
  for (CSiteFeature &Feature : Doc.m_featureList)
    computeFeatureCells(Doc, Feature);
  // The line's ends on a new grid extent were found when the extent was
  // stored (the grid dialog); here they take the new mapping.
  if (noFlowRegionComplete(Doc)) {
    mapNoFlowEnds(Doc);
    buildNoFlowPolygon(Doc);
    computeBoundaryLineCells(Doc);
    writeInactiveCellFile(Doc);
  }
}
