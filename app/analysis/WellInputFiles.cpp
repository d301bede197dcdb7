// WELLIN.DAT and WELLINDB.DAT, the wells and infiltration cells handed to the
// transport solver. Both open with the same two well blocks; they differ in
// which cells follow the cell header.
#include "app/analysis/WellInputFiles.h"

#include "app/analysis/EngineProcess.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Centres of cells of the given widths that start at Origin.
std::vector<double> cellCentres(double Origin, const double *Widths, int Count) {
  std::vector<double> centres(Count > 0 ? Count : 0);
  for (int i = 0; i < Count; ++i)
    centres[i] = i == 0 ? Origin + Widths[0] / 2 : centres[i - 1] + (Widths[i - 1] + Widths[i]) / 2;
  return centres;
}

void writeWells(FILE *File, const CPluvexDoc &Doc, int NWELL, const int *IW, const int *JW,
                const double *QW) {
  std::fprintf(File, " No. of PUMPING WELL ELEMENTS\n");
  std::fprintf(File, " %5d\n", NWELL);
  std::fprintf(File, " ICOL    IROW    QW (neg. withdrawal)(%s)\n", Doc.m_pumpingLabel.c_str());
  for (int n = 0; n < NWELL; ++n)
    std::fprintf(File, " %6d %6d %16.8E\n", IW[n], JW[n], QW[n] * Doc.m_pumpingFactor);
}

// The cell lines; with OnlyInfiltration the cells whose KINFIL is 0 are left
// out and each run of written cells is followed by an empty line.
void writeCells(FILE *File, const CPluvexDoc &Doc, bool OnlyInfiltration, int NUMCOL, int NUMROW,
                const std::vector<double> &XC, const std::vector<double> &YC) {
  const size_t cellCount = static_cast<size_t>(NUMCOL) * NUMROW;
  const bool haveKinfil = Doc.KINFIL.size() == cellCount;
  const double A = Doc.m_lengthFactor;
  bool inRun = false;
  for (int row = 1; row <= NUMROW; ++row) {
    for (int col = 1; col <= NUMCOL; ++col) {
      const size_t k = static_cast<size_t>(row - 1) * NUMCOL + (col - 1);
      const int kinfil = haveKinfil ? Doc.KINFIL[k] : 0;
      if (OnlyInfiltration && kinfil == 0) {
        if (inRun)
          std::fprintf(File, "\n");
        inRun = false;
        continue;
      }
      inRun = true;
      std::fprintf(File, " %d %d   %f %f  %d %f\n", col, row, XC[col - 1] * A, YC[row - 1] * A,
                   kinfil, Doc.RINFIL[k]);
    }
  }
}

} // namespace

int GUIwriteWellinDat(CPluvexDoc *Doc, int Kind, const char *FolderName, int NUMCOL, int NUMROW,
                      int NWELL, const int *IW, const int *JW, const double *QW, const double *DX,
                      const double *DY) {
  const std::string path = projectFolderFile(FolderName, Kind == 2 ? "WELLINDB.DAT" : "WELLIN.DAT");
  os::ReplacementFile file;
  if (!file.Open(path)) {
    afx::AfxMessageBox("Error: unable to open file " + path);
    return 0;
  }
  writeWells(file.Stream(), *Doc, NWELL, IW, JW, QW);
  const std::vector<double> XC = cellCentres(Doc->m_gridStartX, DX, NUMCOL);
  const std::vector<double> YC = cellCentres(Doc->m_gridStartY, DY, NUMROW);
  // Rates of another grid's size count as lost too: they would be read
  // past their end.
  if (Doc->RINFIL.empty() || Doc->RINFIL.size() != static_cast<size_t>(NUMCOL) * NUMROW) {
    afx::AfxMessageBox("Unable to continue.\r\nRINFIL values lost in GUIwriteWellinDat()");
    return 0;
  }
  std::fprintf(file.Stream(), " COL ROW     XC(%s)   YC(%s)   KINFIL  RINFIL\n",
               Doc->m_lengthLabel.c_str(), Doc->m_lengthLabel.c_str());
  writeCells(file.Stream(), *Doc, Kind == 2, NUMCOL, NUMROW, XC, YC);
  // A file that could not be written whole leaves the old one.
  if (!file.Commit()) {
    afx::AfxMessageBox("Error: unable to open file " + path);
    return 0;
  }
  return 1;
}
