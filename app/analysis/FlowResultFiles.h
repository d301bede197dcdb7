// The files a finished flow run leaves behind: the text tables in FL_OUT,
// the infiltration cells and their file, the well inputs of the transport
// analysis, and HEAD.PLT, the data file the plots read.
#pragma once

#include <cstdint>
#include <vector>

class CPluvexDoc;
struct ProjectState;

struct FlowResultInputs { // what the solver was given and gave back
  int IVEL, NUMCOL, NUMROW, NWELL, NRIV, NTOT;
  double POR;
  const double *RWELL, *QW;
  const int *IW, *JW;              // NWELL + NRIV entries
  const double *XC, *YC, *XV, *YV; // cell centres, grid lines
  const double *H, *VX, *VY, *HWA; // per grid point
  const int *NW;
  const double *XWELL, *YWELL, *RINF; // NTOT entries
  const double *AREA;                 // per river/lake cell
};

// FL_OUT text files, infiltration cells, well inputs, KINFIL_1.DAT;
// 1 when all were written, 0 after the first that could not be opened.
int writeOutFlowResults(CPluvexDoc &Doc, const FlowResultInputs &In);
void markInfiltrationCells(CPluvexDoc *Doc, int NumRows, int NumCols);
// The inflow kind of each cell (NumRows x NumCols, row by row) that the
// site's rivers (1) and lakes (2) give: their boundary cells and a lake's
// interior; 0 elsewhere. A flow run keeps them as its inflow kinds.
std::vector<int32_t> featureInflowKinds(const ProjectState &Doc, int NumRows, int NumCols);
void writeKinfilCells(CPluvexDoc *Doc, const char *FileName, int NumRows, int NumCols);
// HEAD.PLT through zynio; true when written (and m_headPltTime stored).
bool createHeadPltFile(CPluvexDoc &Doc, const FlowResultInputs &In);
