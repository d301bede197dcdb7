// Gathering and checking the transport inputs (TransportInputs.h). Every
// refusal is a message box and a 0; values the solver sizes arrays with or
// divides by are checked before any array is made.
#include "app/analysis/TransportInputs.h"

#include "app/analysis/FlowResultFiles.h"

#include "app/analysis/GaussRun.h"
#include "app/document/PluvexDoc.h"
#include "app/document/SiteCells.h"
#include "app/document/dialogs/DialogSupport.h"
#include "app/document/dialogs/TransportSheet.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/NumberText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Returns the 0 that the int functions here use for failure, so that a check can show its message
// and leave in one statement.
int Refuse(const std::string &Message) {
  afx::AfxMessageBox(Message);
  return 0;
}

// Asks for missing parameters until they are given or the user declines;
// FALSE when declined.
bool AskForParameters(CPluvexDoc &Doc, int Option, const char *What) {
  // The flag is read again after the sheet closes, so a sheet accepted without setting it leads
  // back to the question. Declining the question or cancelling the sheet ends the loop. Option
  // must already be valid, as it indexes the array.
  while (!Doc.m_paramsGivenPerOption[Option - 1]) {
    const std::string Question = std::string("INCOMPLETE DATA SPECIFICATION:\r\n\r\n") + What +
                                 " need to be specified.\r\n\r\nWould you like to enter them now.";
    if (afx::AfxMessageBox(Question, afx::MB_YESNO) != afx::IDYES)
      return false;
    if (!runTransportParameterSheet(Doc))
      return false;
  }
  return true;
}

struct Kinetics {
  int32_t KINET, NDISS;
};
// Indexed by Option - 1: option 2 gives KINET 4 with four dissolved species, option 4 gives KINET
// 2 with six.
constexpr Kinetics OptionKinetics[5] = {{5, 1}, {4, 4}, {1, 2}, {2, 6}, {3, 6}};

int GatherSorption(const CPluvexDoc &Doc, int o, TransportArgumentSet &A) {
  // Full equilibrium with a single class is the default, and model 0 keeps it. Model 1 changes
  // just F, while model 2 sets F to 0 and spreads the exchange over NK classes.
  A.F = 1.0;
  A.NK = 1;
  A.MEDIAN = A.SLOG = 0;
  switch (Doc.m_sorptionModel[o]) {
  case 0:
    return 1;
  case 1:
    A.F = Doc.m_sorptionFraction[o];
    // Written as a negated range so that a NaN, which fails every comparison, is refused too. The
    // checks of MEDIAN, SLOG, DT and POR use the same form.
    if (!(A.F >= 0 && A.F <= 1))
      return Refuse("INVALID DATA:  Fraction of soil mass must be >=0 and <= 1");
    return 1;
  case 2:
    A.NK = Doc.m_numSorptionSites[o];
    A.MEDIAN = Doc.m_sorptionMedian[o];
    A.SLOG = Doc.m_sorptionStdDev[o];
    A.F = 0;
    // The rate classes are sized by NK and spread by a lognormal law.
    if (A.NK < 1 || A.NK > MaxRateClasses)
      return Refuse(formatMessage("INVALID DATA:  Number of rate classes is %d; it must be "
                                  "from 1 to %d",
                                  A.NK, MaxRateClasses));
    if (!(A.MEDIAN > 0))
      return Refuse("INVALID DATA:  Median mass transfer rate must be > 0");
    if (!(A.SLOG > 0))
      return Refuse("INVALID DATA:  Log standard deviation of the rates must be > 0");
    return 1;
  default:
    return Refuse("ERROR: Sorption parameters not properly set");
  }
}

void GatherReactions(const CPluvexDoc &Doc, int Option, TransportArgumentSet &A) {
  const int o = Option - 1;
  // NCON must be set before this, because the fixed indexes below depend on it: option 1 uses
  // entry 0 and option 2 entries 0 to 3.
  A.LAML.assign(A.NCON, 0.0);
  A.LAMS1.assign(A.NCON, 0.0);
  if (Option == 1) {
    A.LAML[0] = Doc.m_groundwaterDecay[0];
    A.LAMS1[0] = Doc.m_soilDecay[0];
  } else if (Option == 2) {
    // Entry 0 of the decay tables belongs to option 1, so the four species of option 2 are found
    // at entries 1 to 4.
    for (int i = 0; i < 4; ++i) {
      A.LAML[i] = Doc.m_groundwaterDecay[i + 1];
      A.LAMS1[i] = Doc.m_soilDecay[i + 1];
    }
  }
  // The document has one soil decay rate per species, and both sorbed rates of the solver take it.
  A.LAMS2 = A.LAMS1;
  // These tables have five entries for every option, so they can be read without asking for the
  // option; outside option 5 they stay zero.
  A.REAC.assign(5, 0.0);
  A.HSAT.assign(5, 0.0);
  A.INHIB.assign(5, 0.0);
  if (Option == 5)
    for (int i = 0; i < 5; ++i) {
      A.REAC[i] = Doc.m_acceptorKinetics[i][0];
      A.HSAT[i] = Doc.m_acceptorKinetics[i][1];
      A.INHIB[i] = Doc.m_acceptorKinetics[i][2];
    }
  A.FE2MAX = A.CH4MAX = 0;
  if (Option == 4 || Option == 5) {
    A.FE2MAX = Doc.m_assimCapacitySoil[o];
    A.CH4MAX = Doc.m_assimCapacityWater[o];
  }
}

// Also bounds the arrays made later: NTSTEP sizes the histories in allocateTransportResults, so it
// has to pass here first.
int GatherTimes(const CPluvexDoc &Doc, TransportArgumentSet &A) {
  A.DT = Doc.m_transportParamB;
  A.NTSTEP = Doc.m_transportSteps;
  if (!(A.DT > 0))
    return Refuse("Specify 'Solution time step interval' greater than zero");
  if (A.NTSTEP < 1)
    return Refuse("Specify 'Number of solution time steps' greater than zero");
  // The monitor histories hold MaxMonitorLevels + 1 time levels.
  if (A.NTSTEP > MaxMonitorLevels)
    return Refuse(formatMessage("TOO MANY TIME STEPS...\r\nAt most %d solution time steps can "
                                "be run.",
                                MaxMonitorLevels));
  A.NPRINT = static_cast<int32_t>(Doc.m_timeStepList.size());
  if (A.NPRINT > MaxSavedSteps)
    return Refuse("TOO MANY PRINT STEPS...");
  A.NPR = Doc.m_timeStepList;
  return 1;
}

int GatherBoundaryPoints(const CPluvexDoc &Doc, int Option, TransportArgumentSet &A) {
  const BoundaryConcPoints &P = Doc.m_boundaryConc[Option - 1];
  // A point needs both coordinates, so the shorter list decides the count.
  const int32_t Cells = static_cast<int32_t>(std::min(P.X.size(), P.Y.size()));
  A.NBC = Cells * A.NDISS;
  if (A.NBC > MaxConcBoundaryEntries)
    return Refuse("TOO MANY CONCENTRATION B.C. POINTS...");
  // Leaves room behind the NBC entries for every species at every well and along the grid's edge.
  // Three points, two species, four wells and 50 by 40 cells give NBC = 6 and NBCDIM = 6 + 2 * (4
  // + 180) = 374. NX and NY must therefore be set beforehand, by setTransportDimensions.
  A.NBCDIM = A.NBC + A.NDISS * (static_cast<int32_t>(Doc.m_wellList.size()) + 2 * (A.NX + A.NY));
  A.NBCX.assign(A.NBCDIM, 0);
  A.NBCY.assign(A.NBCDIM, 0);
  A.NBCODE.assign(A.NBCDIM, 0);
  A.NBCVAR.assign(A.NBCDIM, 0);
  A.CBC.assign(A.NBCDIM, 0.0);
  int32_t n = 0;
  for (int32_t c = 0; c < Cells; ++c) {
    // The cell of the point's position.
    const std::optional<GridCell> Cell = siteItemCell(Doc, P, static_cast<size_t>(c));
    if (!Cell)
      return Refuse(formatMessage(
          "Constant concentration boundary cell %d at X = %s, Y = %s lies outside the grid.\r\n\r\n"
          "Remove it with the Constant Concentration command.",
          c + 1, os::FormatOrRoundTripText("%g", P.X[size_t(c)]).c_str(),
          os::FormatOrRoundTripText("%g", P.Y[size_t(c)]).c_str()));
    // n runs on across the points, so the species of one point lie together: with two species,
    // point index 1 fills entries 2 and 3.
    for (int32_t s = 0; s < A.NDISS; ++s, ++n) {
      A.NBCX[n] = Cell->col;
      A.NBCY[n] = Cell->row;
      // A concentration that was never entered counts as zero; the point still fixes that species
      // in its cell.
      const bool Given =
          s < static_cast<int32_t>(P.conc.size()) && c < static_cast<int32_t>(P.conc[s].size());
      A.CBC[n] = Given ? P.conc[s][c] : 0.0;
      A.NBCODE[n] = 1;
      // Species numbers count from 1 here, unlike the index s.
      A.NBCVAR[n] = s + 1;
    }
  }
  return 1;
}

void GatherDefaultConcentrations(const CPluvexDoc &Doc, int Option, TransportArgumentSet &A) {
  // Emptied first because the argument set may hold the values of an earlier gathering, and
  // push_back would add to them.
  A.CRIV.clear();
  A.CLAKE.clear();
  A.CINJ.clear();
  A.CAQ.clear();
  for (int s = 0; s < A.NDISS; ++s) {
    const InflowConc &C = Doc.m_inflowConc[Option - 1][s];
    A.CRIV.push_back(C.river);
    A.CLAKE.push_back(C.lake);
    A.CINJ.push_back(C.well);
    A.CAQ.push_back(C.aquifer);
  }
  // The grid's edge starts from the same default concentrations as the aquifer.
  A.CBOUND = A.CAQ;
}

size_t CellCount(const TransportArgumentSet &A) {
  return static_cast<size_t>(A.NX) * static_cast<size_t>(A.NY);
}

// TRUE means go on without the plume: the callers then skip it and do not add it.
bool AcceptInactivePlume(const std::string &Name) {
  return afx::AfxMessageBox(
             formatMessage("WARNING: Plume ' %s ' is displayed, but is not used because it is set "
                           "INACTIVE\r\nUse command 'Options > Set Plumes Display/Activate "
                           "Options' to reactivate if desired.\r\nContinue anyway ??",
                           Name.c_str()),
             afx::MB_YESNO) == afx::IDYES;
}

// Adds to what the slice already holds, so overlapping plumes sum up on top of the background.
// There is no bounds check: Field must be no longer than one slice, which the callers ensure by
// comparing its size with the cell count.
void AddField(std::vector<double> &Slices, size_t Offset, const std::vector<double> &Field) {
  for (size_t k = 0; k < Field.size(); ++k)
    if (Field[k] != 0)
      Slices[Offset + k] += Field[k];
}

} // namespace

bool flowResultsMatchGrid(const CPluvexDoc &Doc, int32_t Columns, int32_t Rows) {
  // Refusing sizes below 1 first keeps a negative number from turning into a huge size_t in the
  // products below. For 50 by 40 cells the arrays must have 2000 cell values and 51 * 41 = 2091
  // node values.
  if (Columns < 1 || Rows < 1)
    return false;
  const size_t Cells = static_cast<size_t>(Columns) * static_cast<size_t>(Rows);
  const size_t Nodes = static_cast<size_t>(Columns + 1) * static_cast<size_t>(Rows + 1);
  return Doc.m_pCellSatThickness.size() == Cells && Doc.RINFIL.size() == Cells &&
         Doc.KINFIL.size() == Cells && Doc.m_pCellInflowKind.size() == Cells &&
         Doc.m_pNodeVX.size() == Nodes && Doc.m_pNodeVY.size() == Nodes;
}

bool flowWellCellsMatchPositions(const CPluvexDoc &Doc) {
  // k follows the well list, so the stored cells must be in the same order as the wells. A well
  // that was moved to another cell, left the grid or was added since gives FALSE. Moving a well
  // inside its cell changes nothing, and an empty list passes.
  size_t k = 0;
  for (const CWellRecord &Well : Doc.m_wellList) {
    const std::optional<GridCell> Cell = siteItemCell(Doc, Well);
    if (!Cell || k >= Doc.m_pWellElemCol.size() || k >= Doc.m_pWellElemRow.size() ||
        Doc.m_pWellElemCol[k] != Cell->col || Doc.m_pWellElemRow[k] != Cell->row)
      return false;
    ++k;
  }
  return true;
}

bool flowInflowCellsMatchFeatures(const CPluvexDoc &Doc, int32_t Columns, int32_t Rows) {
  // Works the kinds out afresh from the present features and compares them cell by cell with the
  // stored ones. Note that featureInflowKinds takes the rows before the columns.
  return Doc.m_pCellInflowKind == featureInflowKinds(Doc, Rows, Columns);
}

void setTransportDimensions(const CPluvexDoc &Doc, TransportArgumentSet &A) {
  // The lines bound the cells, so there is one more of them: 51 lines make 50 columns. The test
  // for an empty list gives 0 cells where the subtraction would give -1.
  A.NX = Doc.m_colLineX1.empty() ? 0 : static_cast<int32_t>(Doc.m_colLineX1.size()) - 1;
  A.NY = Doc.m_rowLineY1.empty() ? 0 : static_cast<int32_t>(Doc.m_rowLineY1.size()) - 1;
}

int gatherTransportParameters(CPluvexDoc &Doc, int Option, TransportArgumentSet &A) {
  // Both values are stored before any check, so they remain in the document even when the run is
  // refused below.
  Doc.m_optionDlgState = 1; // the transport inputs were taken
  Doc.m_transportOption = Option;
  if (!IsValidTransportOption(Option))
    return Refuse("Unable to continue:\r\nTransport option not specified.\r\nUse 'Transport "
                  "inputs' command to choose analysis option.");
  if (Option == 5 && !AskForParameters(Doc, Option, "Biodegradation constants"))
    return 0;
  if (!AskForParameters(Doc, Option, "Dispersion Properties"))
    return 0;
  // The order from here on matters: KINET, NDISS and NCON must be known before the reactions and
  // boundary points are gathered, and F before the test on biodegradation.
  const int o = Option - 1;
  A.AL = {Doc.m_longDispersivity[o]};
  A.DEFF = {Doc.m_molDiffusion[o]};
  A.AT = {Doc.m_transDispersivity[o]};
  // Dispersion is switched off only when all three values are zero. Diffusion alone, with both
  // dispersivities zero, is accepted and gives 1.
  A.IDISP = A.AL[0] == 0 && A.AT[0] == 0 && A.DEFF[0] == 0 ? 0 : 1;
  // Compares two truth values: 10 and 0 is refused, while 10 and 1 or 0 and 0 pass.
  if ((A.AL[0] == 0) != (A.AT[0] == 0))
    return Refuse("ERROR Longitudinal Dispersion and Transverse Dispersion MUST both equal 0 or "
                  "both not equal 0");
  if (A.DEFF[0] < 0)
    return Refuse("ERROR Molecular Dispersion MUST be greater than or equal to zero");
  A.KINET = OptionKinetics[o].KINET;
  A.NDISS = OptionKinetics[o].NDISS;
  A.NCON = A.KINET == 4 ? 4 : 1;
  A.NRCLS = A.KINET <= 3 ? 2 : A.KINET == 4 ? 4 : 1;
  if (!GatherSorption(Doc, o, A))
    return 0;
  A.RHOB = Doc.m_bulkDensity[o];
  A.POR = Doc.m_effectivePorosity;
  // The solver divides by the porosity and by the water left beside it.
  if (!(A.POR > 0 && A.POR < 1))
    return Refuse(formatMessage("INVALID DATA:  Porosity is %s; it must be > 0 and < 1",
                                os::FormatOrRoundTripText("%g", A.POR).c_str()));
  // One KD per sorbing species, matching NCON: four for option 2, one otherwise. FieldValues
  // indexes it that way.
  A.KD = Option == 2 ? std::vector<double>{Doc.m_kdPCE, Doc.m_kdTCE, Doc.m_kdDCE, Doc.m_kdVC}
                     : std::vector<double>{Doc.m_kd[o]};
  A.ALPHA = A.RATE1 = Doc.m_sorptionMass[o];
  // F below 1 covers both the partial equilibrium of sorption model 1 and the rate classes of
  // model 2, which set F to 0.
  if ((A.KINET == 1 || A.KINET == 2) && A.F < 1)
    return Refuse("CAN ONLY SIMULATE EQUILIBRIUM SORPTION with\r\nINSTANTANEOUS BIODEGRADATION...");
  GatherReactions(Doc, Option, A);
  if (!GatherTimes(Doc, A) || !GatherBoundaryPoints(Doc, Option, A))
    return 0;
  GatherDefaultConcentrations(Doc, Option, A);
  return 1;
}

// Needs NX and NY from setTransportDimensions and IADV. Besides the m_needRepaint flag, the stored
// flow arrays, well cells and inflow kinds must fit the present grid and features, since later
// steps index them by cell.
int checkTransportGrid(const CPluvexDoc &Doc, TransportArgumentSet &A) {
  A.NUMCOL = A.NX;
  A.NUMROW = A.NY;
  A.XORIG = Doc.m_gridStartX;
  A.YORIG = Doc.m_gridStartY;
  if (A.IADV == 1 && (A.NUMCOL < 3 || A.NUMROW < 3))
    return Refuse("MUST HAVE at LEAST 3 ROWS and COLUMNS in GRID !");
  // Flow results of another grid (edited since the run) are not current.
  if (!Doc.m_needRepaint || !flowResultsMatchGrid(Doc, A.NUMCOL, A.NUMROW) ||
      !flowWellCellsMatchPositions(Doc) || !flowInflowCellsMatchFeatures(Doc, A.NUMCOL, A.NUMROW))
    return Refuse("Unable to continue:  Flow analysis must be completed before Transport analysis");
  return 1;
}

int checkWellCount(CPluvexDoc &Doc, TransportArgumentSet &A) {
  // The document's own count is renewed too, because checkRINFIL uses it to tell well entries from
  // the rest. This must therefore run before checkRINFIL, and before allocateTransportResults,
  // which sizes CWELL by A.NWELL.
  Doc.NWELL = static_cast<int32_t>(Doc.m_wellList.size());
  A.NWELL = Doc.NWELL;
  if (Doc.NWELL > MaxTransportWells)
    return Refuse("TOO MANY WELLS...");
  return 1;
}

int checkMonitorPoints(const CPluvexDoc &Doc) {
  // The helper returns the finished message, and an empty text means that no point is outside.
  if (const std::string Outside = firstMonitorPointOutsideRange(Doc); !Outside.empty())
    return Refuse(Outside);
  return 1;
}

void buildInfiltrationConcentrations(const CPluvexDoc &Doc, TransportArgumentSet &A) {
  // Runs after gatherTransportParameters, which fills CRIV and CLAKE. Cells whose KINFIL is not 1,
  // or that the flow arrays do not cover, keep the zero assigned here.
  const size_t Cells = CellCount(A);
  A.CINF.assign(Cells * A.NDISS, 0.0);
  for (size_t k = 0; k < Cells && k < Doc.KINFIL.size(); ++k) {
    if (Doc.KINFIL[k] != 1 || k >= Doc.m_pCellInflowKind.size())
      continue;
    // Kind 1 takes the river concentrations and kind 2 those of the lake; infiltration of another
    // kind carries none.
    const int Source = Doc.m_pCellInflowKind[k];
    for (int s = 0; s < A.NDISS; ++s)
      A.CINF[k + s * Cells] = Source == 1 ? A.CRIV[s] : Source == 2 ? A.CLAKE[s] : 0.0;
  }
}

int buildInitialConcentrations(CPluvexDoc &Doc, TransportArgumentSet &A) {
  const int Option = Doc.m_transportOption, o = Option - 1;
  const size_t Cells = CellCount(A);
  // Every species slice starts at its background value and the plumes are added to it. With a
  // background of 0.5 and two plumes that give 2 and 3 in a cell, the cell starts at 5.5.
  A.COLD.assign(Cells * A.NDISS, 0.0);
  for (int s = 0; s < A.NDISS; ++s)
    std::fill(A.COLD.begin() + s * Cells, A.COLD.begin() + (s + 1) * Cells,
              Doc.m_backgroundConc[o][s]);

  for (const CSiteFeature &F : Doc.m_featureList) {
    if (F.kind != FeatureCenterPlume || F.option != Option || F.species < 1 || F.species > A.NDISS)
      continue;
    // The size is compared as well because the grid may have changed since the plume was
    // calculated, and AddField would then write outside the species' slice.
    if (!F.gaussComputed || F.pGaussGrid.size() != Cells)
      return Refuse(formatMessage("%s initial condition not calculated.\r\n\r\nSelect "
                                  "uncalculated plume and then\r\n\r\nUse 'Calculate' command to "
                                  "calculate plume values",
                                  F.name.c_str()));
    const int s = F.species - 1;
    // Choice 1 takes the centre plumes of the species and choice 2 its Surfer data, so the two
    // sources are not added together.
    if (Doc.m_plumeChoice[o][s] != 1)
      continue;
    if (!Doc.m_plumeActivate[o][s]) {
      if (!AcceptInactivePlume(F.name))
        return 0;
      continue;
    }
    AddField(A.COLD, s * Cells, F.pGaussGrid);
  }

  for (int s = 0; s < A.NDISS; ++s) {
    const std::vector<double> &Surfer = Doc.m_surferPlumeData[o][s];
    if (Surfer.empty())
      continue;
    // A Surfer grid of the wrong size is reported and left out, and the run goes on without it,
    // whereas an uncalculated centre plume refuses the run.
    if (Surfer.size() != Cells) {
      afx::AfxMessageBox(formatMessage("INVALID SURFER DATA size for plume #%d.  Size = %d, "
                                       "col/row count = %d",
                                       s + 1, static_cast<int>(Surfer.size()),
                                       static_cast<int>(Cells)));
      continue;
    }
    if (Doc.m_plumeChoice[o][s] != 2)
      continue;
    if (!Doc.m_plumeActivate[o][s]) {
      // A Surfer plume has no record of its own: the question names the
      // species.
      if (!AcceptInactivePlume(plumeSpeciesName(Option, s + 1)))
        return 0;
      continue;
    }
    AddField(A.COLD, s * Cells, Surfer);
  }
  return 1;
}

void allocateTransportResults(TransportArgumentSet &A) {
  // One level more than there are steps: 100 steps, two species and three wells give 2 * 3 * 101 =
  // 606 values in CWELL and 202 in each mass history. NTSTEP and NWELL must have passed their
  // checks before this.
  const size_t Levels = static_cast<size_t>(A.NTSTEP) + 1;
  A.CWELL.assign(static_cast<size_t>(A.NDISS) * std::max(0, A.NWELL) * Levels, 0.0);
  for (auto *Mass : {&A.DMASS, &A.SMASS, &A.WMASS})
    Mass->assign(static_cast<size_t>(A.NDISS) * Levels, 0.0);
}

int checkRINFIL(const CPluvexDoc &Doc, const TransportArgumentSet &A) {
  const char *Repeat = "Repeat FLOW analysis";
  // Compares the flow arrays with the counts that the flow run recorded, to catch arrays that
  // changed in between. The absolute limit of 1e20 is tested while counting, so such a value is
  // reported before a difference in the counts.
  if (Doc.NWMAX >= 1 && Doc.QW.empty())
    return Refuse(std::string("Error in checkRINFIL()\r\nNo valid QW values\r\nNeed to redefine "
                              "QW[]\r\n") +
                  Repeat);
  int Negative = 0;
  for (size_t k = 0; k < Doc.QW.size() && k < static_cast<size_t>(std::max(0, Doc.NWMAX)); ++k) {
    if (std::fabs(Doc.QW[k]) > 1e20)
      return Refuse(std::string("Error in checkRINFIL()\r\nOut of bounds QW value\r\nNeed to "
                                "redefine QW[]\r\n") +
                    Repeat);
    // The first NWELL entries belong to the wells and may be negative; just the entries behind
    // them are counted for the comparison.
    if (static_cast<int32_t>(k) >= Doc.NWELL && Doc.QW[k] < 0)
      ++Negative;
  }
  int Rinfil = 0, Kinfil = 0;
  const size_t Cells = CellCount(A);
  for (size_t k = 0; k < Cells && k < Doc.RINFIL.size() && k < Doc.KINFIL.size(); ++k) {
    if (std::fabs(Doc.RINFIL[k]) > 1e20)
      return Refuse(std::string("Error in checkRINFIL()\r\nOut of bounds RINFIL value\r\nNeed to "
                                "redefine RINFIL[]\r\n") +
                    Repeat);
    // Each comparison adds 0 or 1, so these are numbers of nonzero cells and not sums of rates.
    Rinfil += Doc.RINFIL[k] != 0;
    Kinfil += Doc.KINFIL[k] != 0;
  }
  // The counts must agree exactly: 12 negative entries at the flow run and 11 now refuse the
  // transport run. A changed value that stays on the same side of zero does not show up here.
  if (Negative != Doc.m_flowNegativeEntries)
    return Refuse(formatMessage("Error in checkRINFIL()\r\nFlow QW negative cells = "
                                "%d\r\nTransport QW negativeHits = %d\r\nNeed to redefine "
                                "QW[]\r\nRepeat FLOW analysis",
                                Doc.m_flowNegativeEntries, Negative));
  if (Rinfil != Doc.m_flowRinfilCount)
    return Refuse(formatMessage("Error in checkRINFIL()\r\nFlow RINFIL nonzero values = "
                                "%d\r\nTransport RINFIL nonzero values = %d\r\nNeed to redefine "
                                "RINFIL[]\r\nRepeat FLOW analysis",
                                Doc.m_flowRinfilCount, Rinfil));
  if (Kinfil != Doc.m_flowKinfilCount)
    return Refuse(formatMessage("Error in checkKINFIL()\r\nFlow KINFIL nonzero values = "
                                "%d\r\nTransport KINFIL nonzero values = %d\r\nNeed to redefine "
                                "KINFIL[]\r\nRepeat FLOW analysis",
                                Doc.m_flowKinfilCount, Kinfil));
  return 1;
}
