// Gathering the project into the flow solver's arguments: the document keeps
// wells, rivers, lakes and the no-flow region as records; the solver takes
// flat arrays in list order. Rivers and lakes become one list of cells.
#include "app/analysis/FlowGather.h"

#include "app/document/PluvexDoc.h"
#include "app/document/SiteCells.h"

#include <algorithm>
#include <cstddef>

namespace {

template <class T>
void Free(std::vector<T> &Values) {
  std::vector<T>().swap(Values);
}

// Entries of the perimeter lists every used cell has; records from older
// files may have fewer values than cells, and those cells are left out.
size_t PerimeterCells(const CSiteFeature &F) {
  size_t Cells = std::min({F.flagPerimeter.size(), F.rowPerimeter.size(), F.colPerimeter.size()});
  if (F.kind == FeatureRiver)
    Cells = std::min({Cells, F.cellStage.size(), F.cellConductance.size()});
  return Cells;
}

size_t InteriorCells(const CSiteFeature &F) {
  return std::min(F.rowInterior.size(), F.colInterior.size());
}

bool IsRiverOrLake(const CSiteFeature &F) {
  return F.kind == FeatureRiver || F.kind == FeatureLake;
}

// River and lake cells in feature-list order: a feature's used boundary
// cells, then a lake's interior cells.
int32_t CountRiverCells(const ProjectState &Doc) {
  int32_t Count = 0;
  for (const CSiteFeature &F : Doc.m_featureList) {
    if (!IsRiverOrLake(F))
      continue;
    for (size_t Cell = 0; Cell < PerimeterCells(F); ++Cell)
      if (F.flagPerimeter[Cell] != -1)
        ++Count;
    if (F.kind == FeatureLake)
      Count += static_cast<int32_t>(InteriorCells(F));
  }
  return Count;
}

void GatherRiverCells(const ProjectState &Doc, FlowAnalysisArrays &A) {
  auto Add = [&A](double Stage, double Conductance, int32_t Column, int32_t Row) {
    A.HRIV.push_back(Stage);
    A.COND.push_back(Conductance);
    A.IRIV.push_back(Column);
    A.JRIV.push_back(Row);
  };
  for (const CSiteFeature &F : Doc.m_featureList) {
    if (!IsRiverOrLake(F))
      continue;
    const bool Lake = F.kind == FeatureLake;
    for (size_t Cell = 0; Cell < PerimeterCells(F); ++Cell) {
      if (F.flagPerimeter[Cell] == -1)
        continue;
      Add(Lake ? F.value1 : F.cellStage[Cell], Lake ? F.value2 : F.cellConductance[Cell],
          F.colPerimeter[Cell], F.rowPerimeter[Cell]);
    }
    if (Lake)
      for (size_t Cell = 0; Cell < InteriorCells(F); ++Cell)
        Add(F.value1, F.value2, F.colInterior[Cell], F.rowInterior[Cell]);
  }
}

// The well arrays of the document, NWMAX entries each, the pumping wells
// first; the solver appends the river cells behind them.
void GatherWells(CPluvexDoc &Doc) {
  const size_t Entries = static_cast<size_t>(Doc.NWMAX);
  Doc.RWELL.assign(Entries, 0.0);
  Doc.QW.assign(Entries, 0.0);
  Doc.IW.assign(Entries, 0);
  Doc.JW.assign(Entries, 0);
  size_t Entry = 0;
  for (const CWellRecord &Well : Doc.m_wellList) {
    Doc.RWELL[Entry] = Well.radius;
    Doc.QW[Entry] = Well.rate;
    // The cell of the well's position; 0 off the grid (the run refuses it).
    const GridCell Cell = siteItemCell(Doc, Well).value_or(GridCell{});
    Doc.IW[Entry] = Cell.col;
    Doc.JW[Entry] = Cell.row;
    ++Entry;
  }
  Doc.m_pWellElemCol = Doc.IW;
  Doc.m_pWellElemRow = Doc.JW;
}

} // namespace

void FlowAnalysisArrays::freeInputArrays() {
  for (auto *Values : {&DX, &DY, &HRIV, &COND, &XNOA, &YNOA, &XNOB, &YNOB, &XINAC, &YINAC})
    Free(*Values);
  Free(IRIV);
  Free(JRIV);
}

void FlowAnalysisArrays::freeOutputArrays() {
  for (auto *Values : {&HWA, &XWELL, &YWELL, &RINF})
    Free(*Values);
  Free(NW);
}

int gatherAnalysisArrays(CPluvexDoc &Doc, int AnalysisKind, FlowAnalysisArrays &A) {
  // A document without grid lines has no cells rather than -1 of them.
  A.NXM = A.NUMCOL = std::max(0, static_cast<int32_t>(Doc.m_colLineX1.size()) - 1);
  A.NYM = A.NUMROW = std::max(0, static_cast<int32_t>(Doc.m_rowLineY1.size()) - 1);

  Doc.NWELL = static_cast<int32_t>(Doc.m_wellList.size());
  Doc.m_resultPointCount = static_cast<int32_t>(Doc.m_pointList.size());
  Doc.NRM = Doc.NRIV = CountRiverCells(Doc);
  Doc.NWMAX = 5 * (Doc.NWELL + Doc.NRM);

  A.NFLOW = Doc.m_noFlowDefined == 2 && Doc.m_noFlowComplete == 1 ? 1 : 0;
  A.NFLOWDIM = 2;
  A.IVEL = 1;
  A.XORIG = Doc.m_gridStartX;
  A.YORIG = Doc.m_gridStartY;

  A.DX.assign(A.NXM, 0.0);
  for (int32_t Column = 0; Column < A.NXM; ++Column)
    A.DX[Column] = Doc.m_colLineX1[Column + 1] - Doc.m_colLineX1[Column];
  A.DY.assign(A.NYM, 0.0);
  for (int32_t Row = 0; Row < A.NYM; ++Row)
    A.DY[Row] = Doc.m_rowLineY1[Row + 1] - Doc.m_rowLineY1[Row];

  A.PERM = Doc.m_hydraulicConductivity * Doc.m_lengthFactor;
  A.POR = Doc.m_effectivePorosity;
  A.RECH = Doc.m_recharge * Doc.m_lengthFactor;
  A.HREF = Doc.m_refHead;
  A.GRAD = Doc.m_gradient;
  A.H0 = Doc.m_saturatedThickness;
  A.DHTOL = Doc.m_headConvergence;
  A.RINFR = Doc.m_radiusOfInfluence;
  A.XREF = Doc.m_refHeadX;
  A.YREF = Doc.m_refHeadY;
  if (A.NFLOW == 1)
    A.THETD = Doc.m_noFlowAngle;
  else
    A.THETD = A.GRAD != 0 ? Doc.m_flowDirection : 0.0;

  if (AnalysisKind == kAnalysisFlow)
    GatherWells(Doc);

  for (auto *Values : {&A.HRIV, &A.COND})
    Free(*Values);
  Free(A.IRIV);
  Free(A.JRIV);
  GatherRiverCells(Doc, A);

  for (auto *End : {&A.XNOA, &A.YNOA, &A.XNOB, &A.YNOB, &A.XINAC, &A.YINAC})
    End->assign(2, 0.0);
  if (A.NFLOW == 1) {
    A.XNOA[0] = Doc.m_noFlowX1;
    A.YNOA[0] = Doc.m_noFlowY1;
    A.XNOB[0] = Doc.m_noFlowX2;
    A.YNOB[0] = Doc.m_noFlowY2;
    A.XINAC[0] = Doc.m_inactiveX;
    A.YINAC[0] = Doc.m_inactiveY;
  }
  return 1;
}
