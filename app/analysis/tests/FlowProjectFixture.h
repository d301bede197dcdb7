// A plane-flow site for the analysis tests: a grid of square cells under a
// regional gradient with one pumping well at a cell centre, the same site
// with a well too strong for a thin aquifer, and a direct run of the flow
// solver on such a site that keeps every array it produced, ready for the
// result-file writers. The analysis dialog's own run is tested through it.
#pragma once

#include "app/analysis/FlowResultFiles.h"
#include "app/document/PluvexDoc.h"
#include "app/models/FlowSolver.h"

#include <cstdint>
#include <string>
#include <vector>

namespace flowfixture {

// The site, in feet and days (the document's internal units).
struct PlaneFlowSite {
  int Columns = 10;
  int Rows = 10;
  double CellSize = 100;
  double Conductivity = 100;
  double Porosity = 0.3;
  double Recharge = 0; // the radius of influence applies
  double Thickness = 100;
  double RefHead = 100; // at the grid's centre
  double Gradient = 0.002;
  double Direction = 0; // degrees from +x
  double RadiusOfInfluence = 1000;
  double Tolerance = 0.001;
  int WellColumn = 5; // the well stands at this cell's centre
  int WellRow = 5;
  double WellRate = 10000; // extraction positive
  double WellRadius = 0.5;
};

// Drawdown at the nodes near the well exceeds the saturated thickness.
inline PlaneFlowSite ThinAquiferStrongWell() {
  PlaneFlowSite Site;
  Site.Thickness = 5;
  Site.WellRate = 100000;
  return Site;
}

// Lines 0..Count at Step apart, and their logical positions spread over
// the site map's square.
inline void AddGridLines(int Count, double Step, std::vector<double> &World,
                         std::vector<int32_t> &Logical) {
  for (int Line = 0; Line <= Count; ++Line) {
    World.push_back(Step * Line);
    Logical.push_back(-1000 + 2000 * Line / Count);
  }
}

// Fills Doc with the site: grid, aquifer, regional flow and the well, with
// every input marked as given. Units stay feet and ft/day.
inline void MakePlaneFlowProject(CPluvexDoc &Doc, const PlaneFlowSite &Site = {}) {
  Doc.m_gridSpecified = 1;
  Doc.m_nGridCols = Site.Columns;
  Doc.m_nGridRows = Site.Rows;
  Doc.m_gridStartX = Doc.m_gridStartY = 0;
  Doc.m_gridStopX = Site.CellSize * Site.Columns;
  Doc.m_gridStopY = Site.CellSize * Site.Rows;
  for (auto *Lines : {&Doc.m_colLineX1, &Doc.m_colLineY1, &Doc.m_colLineX2, &Doc.m_colLineY2,
                      &Doc.m_rowLineX1, &Doc.m_rowLineY1, &Doc.m_rowLineX2, &Doc.m_rowLineY2})
    Lines->clear();
  for (auto *Lines : {&Doc.m_colLineLX1, &Doc.m_colLineLY1, &Doc.m_colLineLX2, &Doc.m_colLineLY2,
                      &Doc.m_rowLineLX1, &Doc.m_rowLineLY1, &Doc.m_rowLineLX2, &Doc.m_rowLineLY2})
    Lines->clear();
  AddGridLines(Site.Columns, Site.CellSize, Doc.m_colLineX1, Doc.m_colLineLX1);
  Doc.m_colLineX2 = Doc.m_colLineX1;
  Doc.m_colLineLX2 = Doc.m_colLineLX1;
  Doc.m_colLineY1.assign(Doc.m_colLineX1.size(), Doc.m_gridStartY);
  Doc.m_colLineY2.assign(Doc.m_colLineX1.size(), Doc.m_gridStopY);
  Doc.m_colLineLY1.assign(Doc.m_colLineX1.size(), -1000);
  Doc.m_colLineLY2.assign(Doc.m_colLineX1.size(), 1000);
  AddGridLines(Site.Rows, Site.CellSize, Doc.m_rowLineY1, Doc.m_rowLineLY1);
  Doc.m_rowLineY2 = Doc.m_rowLineY1;
  Doc.m_rowLineLY2 = Doc.m_rowLineLY1;
  Doc.m_rowLineX1.assign(Doc.m_rowLineY1.size(), Doc.m_gridStartX);
  Doc.m_rowLineX2.assign(Doc.m_rowLineY1.size(), Doc.m_gridStopX);
  Doc.m_rowLineLX1.assign(Doc.m_rowLineY1.size(), -1000);
  Doc.m_rowLineLX2.assign(Doc.m_rowLineY1.size(), 1000);

  Doc.m_lengthUnit = 0;
  Doc.m_conductivityUnit = 2;
  setUnitLabelsAndFactors(Doc);
  Doc.m_hydraulicConductivity = Site.Conductivity;
  Doc.m_effectivePorosity = Site.Porosity;
  Doc.m_recharge = Site.Recharge;
  Doc.m_saturatedThickness = Site.Thickness;
  Doc.m_headConvergence = Site.Tolerance;
  Doc.m_aquiferGiven = Doc.m_rechargeGiven = Doc.m_satThicknessGiven = 1;
  Doc.m_refHead = Site.RefHead;
  Doc.m_refHeadX = Doc.m_gridStopX / 2;
  Doc.m_refHeadY = Doc.m_gridStopY / 2;
  Doc.m_gradient = Site.Gradient;
  Doc.m_flowDirection = Site.Direction;
  Doc.m_radiusOfInfluence = Site.RadiusOfInfluence;
  Doc.m_regionalFlowGiven = 1;

  Doc.m_wellList.clear();
  CWellRecord &Well = Doc.m_wellList.emplace_back();
  Well.name = "Well 1";
  Well.col = Site.WellColumn;
  Well.row = Site.WellRow;
  Well.x = static_cast<float>(Site.CellSize * (Site.WellColumn - 0.5));
  Well.y = static_cast<float>(Site.CellSize * (Site.WellRow - 0.5));
  Well.radius = static_cast<float>(Site.WellRadius);
  Well.rate = static_cast<float>(Site.WellRate);
  Well.extra = 1;
  Doc.m_wellCounter = 1;
  Doc.m_analysisKind = 1;
}

// The model's messages, kept in the order sent.
struct RecordedMessage {
  int Number;
  int I1, I2, I3;
  double D1, D2, D3;
};

class MessageLog : public models::ModelCallbacks {
public:
  void GUIlogMessageNumber(int Number, int I1, int I2, int I3, double D1, double D2,
                           double D3) override {
    Messages.push_back({Number, I1, I2, I3, D1, D2, D3});
  }
  void GUIshowProgress(int, const char *, int, int, int) override {}
  void GUIsaveConcField(int, double, double) override {}
  std::vector<RecordedMessage> Messages;
};

// One flow run on a site without rivers, lakes or a no-flow region, as the
// analysis dialog gathers it: the well arrays live in the document (NWMAX =
// 5 x wells), everything else here. Keep the object alive while Inputs()
// is in use.
struct PlaneFlowRun {
  models::FlowMainArgs Args;
  MessageLog Log;
  std::vector<double> DX, DY, XC, YC, XV, YV, H, VX, VY, HWA;
  std::vector<double> NoFlow = std::vector<double>(2, 0.0);
  std::vector<int32_t> NW;
  std::vector<double> XWELL, YWELL, RINF;

  // The solver's inputs and outputs as the result-file writers take them.
  FlowResultInputs Inputs(const CPluvexDoc &Doc) const {
    FlowResultInputs In{};
    In.IVEL = Args.IVEL;
    In.NUMCOL = Args.NUMCOL;
    In.NUMROW = Args.NUMROW;
    In.NWELL = Args.NWELL;
    In.NRIV = Args.NRIV;
    In.NTOT = Args.NTOT;
    In.POR = Args.POR;
    In.RWELL = Doc.RWELL.data();
    In.QW = Doc.QW.data();
    In.IW = Doc.IW.data();
    In.JW = Doc.JW.data();
    In.XC = XC.data();
    In.YC = YC.data();
    In.XV = XV.data();
    In.YV = YV.data();
    In.H = H.data();
    In.VX = VX.data();
    In.VY = VY.data();
    In.HWA = HWA.data();
    In.NW = NW.data();
    In.XWELL = XWELL.data();
    In.YWELL = YWELL.data();
    In.RINF = RINF.data();
    In.AREA = Doc.AREA.data();
    return In;
  }
};

// Runs the flow solver on a document made by MakePlaneFlowProject and
// returns every array; Run.Args.IERRF and Run.Log tell how it went.
inline void RunPlaneFlow(CPluvexDoc &Doc, PlaneFlowRun &Run) {
  models::FlowMainArgs &A = Run.Args;
  const int Columns = static_cast<int>(Doc.m_colLineX1.size()) - 1;
  const int Rows = static_cast<int>(Doc.m_rowLineY1.size()) - 1;
  const int Wells = static_cast<int>(Doc.m_wellList.size());
  const size_t Nodes = static_cast<size_t>(Columns + 1) * static_cast<size_t>(Rows + 1);

  Doc.NWELL = Wells;
  Doc.NRIV = Doc.NRM = Doc.m_nRiverEntries = 0;
  Doc.NWMAX = 5 * Wells;
  Doc.RWELL.assign(Doc.NWMAX, 0.0);
  Doc.QW.assign(Doc.NWMAX, 0.0);
  Doc.IW.assign(Doc.NWMAX, 0);
  Doc.JW.assign(Doc.NWMAX, 0);
  int Entry = 0;
  for (const CWellRecord &Well : Doc.m_wellList) {
    Doc.RWELL[Entry] = Well.radius;
    Doc.QW[Entry] = Well.rate;
    Doc.IW[Entry] = Well.col;
    Doc.JW[Entry] = Well.row;
    ++Entry;
  }
  Doc.m_pWellElemCol = Doc.IW;
  Doc.m_pWellElemRow = Doc.JW;
  Doc.AREA.clear();

  for (int Column = 0; Column < Columns; ++Column)
    Run.DX.push_back(Doc.m_colLineX1[Column + 1] - Doc.m_colLineX1[Column]);
  for (int Row = 0; Row < Rows; ++Row)
    Run.DY.push_back(Doc.m_rowLineY1[Row + 1] - Doc.m_rowLineY1[Row]);
  Run.XC.assign(Columns, 0.0);
  Run.YC.assign(Rows, 0.0);
  Run.XV.assign(Columns + 1, 0.0);
  Run.YV.assign(Rows + 1, 0.0);
  for (auto *Grid : {&Run.H, &Run.VX, &Run.VY, &Run.HWA})
    Grid->assign(Nodes, 0.0);
  Run.NW.assign(Doc.NWMAX, 0);
  for (auto *Sinks : {&Run.XWELL, &Run.YWELL, &Run.RINF})
    Sinks->assign(Doc.NWMAX, 0.0);

  A.IVEL = 1;
  A.NXM = A.NUMCOL = Columns;
  A.NYM = A.NUMROW = Rows;
  A.NRM = 0;
  A.NWMAX = Doc.NWMAX;
  A.NWELL = Wells;
  A.NRIV = 0;
  A.NFLOW = 0;
  A.NFLOWDIM = 2;
  A.XORIG = Doc.m_gridStartX;
  A.YORIG = Doc.m_gridStartY;
  A.DX = models::Array1D<const double>(Run.DX.data(), Columns);
  A.DY = models::Array1D<const double>(Run.DY.data(), Rows);
  A.PERM = Doc.m_hydraulicConductivity * Doc.m_lengthFactor;
  A.POR = Doc.m_effectivePorosity;
  A.RECH = Doc.m_recharge * Doc.m_lengthFactor;
  A.HREF = Doc.m_refHead;
  A.H0 = Doc.m_saturatedThickness;
  A.GRAD = Doc.m_gradient;
  A.THETD = Doc.m_gradient != 0 ? Doc.m_flowDirection : 0;
  A.DHTOL = Doc.m_headConvergence;
  A.RWELL = models::Array1D<double>(Doc.RWELL.data(), Doc.NWMAX);
  A.QW = models::Array1D<double>(Doc.QW.data(), Doc.NWMAX);
  A.IW = models::Array1D<int32_t>(Doc.IW.data(), Doc.NWMAX);
  A.JW = models::Array1D<int32_t>(Doc.JW.data(), Doc.NWMAX);
  for (auto *Ends : {&A.XNOA, &A.YNOA, &A.XNOB, &A.YNOB, &A.XINAC, &A.YINAC})
    *Ends = models::Array1D<const double>(Run.NoFlow.data(), 2);
  A.XC = models::Array1D<double>(Run.XC.data(), Columns);
  A.YC = models::Array1D<double>(Run.YC.data(), Rows);
  A.XV = models::Array1D<double>(Run.XV.data(), Columns + 1);
  A.YV = models::Array1D<double>(Run.YV.data(), Rows + 1);
  A.H = models::Array2D<double>(Run.H.data(), Columns + 1, Rows + 1);
  A.VX = models::Array2D<double>(Run.VX.data(), Columns + 1, Rows + 1);
  A.VY = models::Array2D<double>(Run.VY.data(), Columns + 1, Rows + 1);
  A.RINFR = Doc.m_radiusOfInfluence;
  A.XREF = Doc.m_refHeadX;
  A.YREF = Doc.m_refHeadY;
  A.HWA = models::Array2D<double>(Run.HWA.data(), Columns + 1, Rows + 1);
  A.NW = models::Array1D<int32_t>(Run.NW.data(), Doc.NWMAX);
  A.XWELL = models::Array1D<double>(Run.XWELL.data(), Doc.NWMAX);
  A.YWELL = models::Array1D<double>(Run.YWELL.data(), Doc.NWMAX);
  A.RINF = models::Array1D<double>(Run.RINF.data(), Doc.NWMAX);
  models::FLOWMAIN(Run.Log, A);
}

} // namespace flowfixture
