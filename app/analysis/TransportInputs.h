// The transport solver's argument set and the steps that gather it from the
// project, each refusing an incomplete or inconsistent project with its own
// message: the dimensions and limits, the transport parameters, the grid,
// the wells, the infiltration and initial concentrations, the result
// arrays, and the check of what the flow run left behind.
#pragma once

#include <cstdint>
#include <vector>

class CPluvexDoc;

// Limits of one run.
constexpr int32_t MaxConcBoundaryEntries = 300;
constexpr int32_t MaxSavedSteps = 50;
constexpr int32_t MaxTransportWells = 40;
constexpr int32_t SpeciesDimension = 6;
constexpr int32_t MaxMonitorLevels = 1000;
constexpr int32_t MaxRateClasses = 20;

// Named as the solver names its arguments. Field arrays hold one value per
// cell row by row (index j * NX + i), one species slice after the other.
struct TransportArgumentSet {
  int32_t NX = 0, NY = 0, NUMCOL = 0, NUMROW = 0;
  double XORIG = 0, YORIG = 0;
  int32_t IADV = 1, ITRACK = 0;
  int32_t IDISP = 0, KINET = 5, NK = 1, NDISS = 1, NCON = 1, NRCLS = 1;
  double F = 1, ALPHA = 0, RATE1 = 0, RHOB = 0, POR = 0, MEDIAN = 0, SLOG = 0;
  std::vector<double> KD, LAML, LAMS1, LAMS2;
  std::vector<double> REAC, HSAT, INHIB;
  double FE2MAX = 0, CH4MAX = 0;
  std::vector<double> AL, AT, DEFF;
  double DT = 0;
  int32_t NTSTEP = 0, NPRINT = 0;
  std::vector<int32_t> NPR;
  int32_t NBC = 0, NBCDIM = 0;
  std::vector<int32_t> NBCX, NBCY, NBCODE, NBCVAR;
  std::vector<double> CBC;
  // Default concentrations per species: river, lake, injection well,
  // groundwater at inflow boundaries (and the solver's copy of the last).
  std::vector<double> CRIV, CLAKE, CINJ, CAQ, CBOUND;
  std::vector<double> CINF, COLD;
  // Results: effluent of every well (0:NTSTEP, well, species), masses
  // (0:NTSTEP, species).
  std::vector<double> CWELL, DMASS, SMASS, WMASS;
  int32_t NWELL = 0;
};

void setTransportDimensions(const CPluvexDoc &Doc, TransportArgumentSet &A);
int gatherTransportParameters(CPluvexDoc &Doc, int Option, TransportArgumentSet &A);
int checkTransportGrid(const CPluvexDoc &Doc, TransportArgumentSet &A);
int checkWellCount(CPluvexDoc &Doc, TransportArgumentSet &A);
// 0 after its message when a monitor point lies outside the range where the
// model interpolates its concentration (between the outer cells' centres).
int checkMonitorPoints(const CPluvexDoc &Doc);
void buildInfiltrationConcentrations(const CPluvexDoc &Doc, TransportArgumentSet &A);
int buildInitialConcentrations(CPluvexDoc &Doc, TransportArgumentSet &A);
void allocateTransportResults(TransportArgumentSet &A);
int checkRINFIL(const CPluvexDoc &Doc, const TransportArgumentSet &A);

// Cell arrays of the flow results that belong to the grid of A (columns x
// rows entries); arrays of another grid are never read.
bool flowResultsMatchGrid(const CPluvexDoc &Doc, int32_t Columns, int32_t Rows);
// TRUE when the flow results pumped each well from the cell that holds its
// position (results of a project that kept a stale cell did not).
bool flowWellCellsMatchPositions(const CPluvexDoc &Doc);
// TRUE when the inflow kinds of the flow results are those the site's
// rivers and lakes give their cells now (results of a project whose river
// or lake cells were traced again on reading it are not).
bool flowInflowCellsMatchFeatures(const CPluvexDoc &Doc, int32_t Columns, int32_t Rows);
