// The files a Gaussian-plume plot reads: the plume concentrations on the
// cell-centre grid as a text table in the project's TEMP folder and as an
// engine data file, for the current species' generated plume, a plume read
// from a Surfer grid, or every generated plume of the transport option.
// Each writer ends with the plume macro (GaussPlotMacro.h) when the data
// file was written whole.
#pragma once

#include <string>
#include <vector>

class CPluvexDoc;

// The cell-centre grid of the plume plots: NX columns and NY rows, the
// centres of each, and per cell k = j * NX + i the centre's x and y.
struct CellCentreGrid {
  int NX = 0, NY = 0;
  std::vector<double> Widths, Heights, CentreX, CentreY, X, Y;
};
void computeCellCentreGrid(const CPluvexDoc &Doc, CellCentreGrid &G);

// Each returns TRUE when the data file was written and the plume macro
// after it; FALSE after a message box (nothing further should run on the
// files then).
bool saveGAUSSresults(CPluvexDoc &Doc, int I, int J, const double *X, const double *Y,
                      const double *C, const std::string &DataFile, int Species);
bool saveGAUSSresultsSurfer(CPluvexDoc &Doc, const double *X, const double *Y, int I, int J,
                            const std::string &DataFile, int Species);
bool saveGAUSSresultsAll(CPluvexDoc &Doc, int I, int J, const double *X, const double *Y,
                         const std::string &DataFile);
