// A plane-flow site for the analysis tests: a grid of square cells under a
// regional gradient with one pumping well at a cell centre, the same site
// with a well too strong for a thin aquifer, and a flow run of such a site
// through the analysis dialog's own gathering and solver binding that keeps
// every array it produced, ready for the result-file writers.
#pragma once

#include "app/analysis/FlowGather.h"
#include "app/analysis/FlowResultFiles.h"
#include "app/analysis/FlowRun.h"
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
  double OriginX = 0; // the grid's lower left corner
  double OriginY = 0;
};

// Drawdown at the nodes near the well exceeds the saturated thickness.
inline PlaneFlowSite ThinAquiferStrongWell() {
  PlaneFlowSite Site;
  Site.Thickness = 5;
  Site.WellRate = 100000;
  return Site;
}

// Grid lines From + 0..Count at Step apart.
inline std::vector<double> GridLines(int Count, double Step, double From = 0) {
  std::vector<double> Lines;
  for (int Line = 0; Line <= Count; ++Line)
    Lines.push_back(From + Step * Line);
  return Lines;
}

// Fills Doc with the site: grid (laid out on a site map that shows the
// whole grid), aquifer, regional flow and the well, with every input
// marked as given. Units stay feet and ft/day.
inline void MakePlaneFlowProject(CPluvexDoc &Doc, const PlaneFlowSite &Site = {}) {
  Doc.m_gridSpecified = 1;
  Doc.m_nGridCols = Site.Columns;
  Doc.m_nGridRows = Site.Rows;
  Doc.m_gridStartX = Site.OriginX;
  Doc.m_gridStartY = Site.OriginY;
  Doc.m_gridStopX = Site.OriginX + Site.CellSize * Site.Columns;
  Doc.m_gridStopY = Site.OriginY + Site.CellSize * Site.Rows;
  Doc.m_colLineX1 = Doc.m_colLineX2 = GridLines(Site.Columns, Site.CellSize, Site.OriginX);
  Doc.m_colLineY1.assign(Doc.m_colLineX1.size(), Doc.m_gridStartY);
  Doc.m_colLineY2.assign(Doc.m_colLineX1.size(), Doc.m_gridStopY);
  Doc.m_rowLineY1 = Doc.m_rowLineY2 = GridLines(Site.Rows, Site.CellSize, Site.OriginY);
  Doc.m_rowLineX1.assign(Doc.m_rowLineY1.size(), Doc.m_gridStartX);
  Doc.m_rowLineX2.assign(Doc.m_rowLineY1.size(), Doc.m_gridStopX);
  Doc.m_viewExtent[0][0] = Doc.m_gridStartX;
  Doc.m_viewExtent[1][0] = Doc.m_gridStopX;
  Doc.m_viewExtent[2][0] = Doc.m_gridStartY;
  Doc.m_viewExtent[3][0] = Doc.m_gridStopY;
  Doc.fitSiteMapToViewExtent();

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
  Doc.m_refHeadX = (Doc.m_gridStartX + Doc.m_gridStopX) / 2;
  Doc.m_refHeadY = (Doc.m_gridStartY + Doc.m_gridStopY) / 2;
  Doc.m_gradient = Site.Gradient;
  Doc.m_flowDirection = Site.Direction;
  Doc.m_radiusOfInfluence = Site.RadiusOfInfluence;
  Doc.m_regionalFlowGiven = 1;

  Doc.m_wellList.clear();
  CWellRecord &Well = Doc.m_wellList.emplace_back();
  Well.name = "Well 1";
  Well.col = Site.WellColumn;
  Well.row = Site.WellRow;
  Well.x = static_cast<float>(Site.OriginX + Site.CellSize * (Site.WellColumn - 0.5));
  Well.y = static_cast<float>(Site.OriginY + Site.CellSize * (Site.WellRow - 0.5));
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

// One flow run as the analysis dialog makes it: the project gathered, the
// run's arrays sized and the solver's arguments bound by the dialog's own
// steps, the solver called with a recording log instead of the dialog's.
// Keep the object alive while Inputs() is in use.
struct PlaneFlowRun {
  FlowAnalysisArrays Gathered;
  FlowRunArrays Arrays;
  models::FlowMainArgs Args;
  MessageLog Log;

  // The solver's inputs and outputs as the result-file writers take them.
  FlowResultInputs Inputs(const CPluvexDoc &Doc) const {
    return flowResultInputs(Doc, Gathered, Arrays);
  }
};

// Runs the flow solver on Doc; Run.Args.IERRF and Run.Log tell how it went.
inline void RunPlaneFlow(CPluvexDoc &Doc, PlaneFlowRun &Run) {
  gatherAnalysisArrays(Doc, kAnalysisFlow, Run.Gathered);
  prepareFlowRun(Doc, Run.Gathered, Run.Arrays);
  Run.Args = bindFlowMainArgs(Doc, Run.Gathered, Run.Arrays);
  models::FLOWMAIN(Run.Log, Run.Args);
  Run.Gathered.NTOT = Run.Args.NTOT;
}

} // namespace flowfixture
