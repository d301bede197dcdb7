// The files a finished flow run leaves behind: the FL_OUT text tables
// (HEAD.DAT, RATEGRID.DAT, RATEVEL.DAT, WELLCOOR.DAT, NODEXY.DAT), the
// infiltration cells and KINFIL_1.DAT, the well inputs, and HEAD.PLT. On the
// way the per-cell values the transport analysis needs go into the document.
//
// Grid-point arrays hold (NUMCOL + 1) x (NUMROW + 1) values, point (i, j) at
// j * (NUMCOL + 1) + i; cell arrays NUMCOL x NUMROW, cell (i, j) at
// j * NUMCOL + i (both counted from 0, the column running fastest).
#include "app/analysis/FlowResultFiles.h"

#include "app/analysis/ResultValues.h"

#include "app/analysis/AnalysisLog.h"
#include "app/analysis/EngineProcess.h"
#include "app/analysis/WellInputFiles.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"
#include "zynio/zynio.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int LogKind = 2;
constexpr int ValuesPerLine = 40;

// A file of the project's FL_OUT folder, which is made when missing.
std::string flowOutPath(const std::string &Name) {
  return projectFolderFile("FL_OUT", Name);
}

void logSaving(const std::string &Path) {
  logAnalysisText(LogKind, ("Saving data to file " + Path).c_str());
}

// A result text file being written beside its old copy: get() is its
// stream; the old file is replaced only by commitResultFile.
struct ResultFile {
  os::ReplacementFile file;
  std::string path;
  explicit operator bool() const { return file.IsOpen(); }
  FILE *get() const { return file.Stream(); }
};

// Opens a result text file for writing; shows the message and gives a
// closed file when it cannot be opened.
ResultFile openResultFile(const std::string &Path, bool LogIt = true) {
  ResultFile result{os::ReplacementFile(), Path};
  if (!result.file.Open(Path)) {
    afx::AfxMessageBox("Error: unable open file " + Path);
    return result;
  }
  if (LogIt)
    logSaving(Path);
  return result;
}

// Puts the finished file in place of the old one. A file that could not be
// written whole is reported like one that could not be opened, and the old
// file stays.
bool commitResultFile(ResultFile &File) {
  if (File.file.Commit())
    return true;
  afx::AfxMessageBox("Error: unable open file " + File.path);
  return false;
}

// One row of integer flags as " %d" each, a line break after every 40
// values and one at the end of the row unless its last value ended a line.
template <class ValueOf>
void writeFlagRow(FILE *File, int Count, ValueOf Value) {
  for (int i = 0; i < Count; ++i) {
    std::fprintf(File, " %d", Value(i));
    if ((i + 1) % ValuesPerLine == 0)
      std::fprintf(File, "\n");
  }
  if (Count % ValuesPerLine != 0)
    std::fprintf(File, "\n");
}

// A cell array of the document counts only when it has the grid's size: an
// array of another grid would be read past its end.
template <class T>
bool fitsGrid(const std::vector<T> &Cells, int NumRows, int NumCols) {
  return NumRows > 0 && NumCols > 0 && Cells.size() == static_cast<size_t>(NumRows) * NumCols;
}

size_t pointIndex(const FlowResultInputs &In, int I, int J) {
  return static_cast<size_t>(J) * (In.NUMCOL + 1) + I;
}

bool writeHeadDat(const CPluvexDoc &Doc, const FlowResultInputs &In) {
  ResultFile file = openResultFile(flowOutPath("HEAD.DAT"));
  if (!file)
    return false;
  const char *L = Doc.m_lengthLabel.c_str();
  const char *C = Doc.m_conductivityLabel.c_str();
  std::fprintf(file.get(),
               " VARIABLES = \"X(%s)\", \"Y(%s)\", \"HEAD(%s)\", \"VX(%s)\", \"VY(%s)\" \n"
               " ZONE I=%4d , J=%4d\n",
               L, L, L, C, C, In.NUMCOL + 1, In.NUMROW + 1);
  const double A = Doc.m_lengthFactor;
  const double B = Doc.m_conductivityFactor;
  for (int j = 0; j <= In.NUMROW; ++j)
    for (int i = 0; i <= In.NUMCOL; ++i) {
      const size_t k = pointIndex(In, i, j);
      std::fprintf(file.get(), " %#14.7E %#14.7E %#14.7E %#14.7E %#14.7E\n", A * In.XV[i],
                   A * In.YV[j], A * In.H[k], B * In.VX[k], B * In.VY[k]);
    }
  return commitResultFile(file);
}

// Widths of consecutive grid lines, one line per gap.
void writeLineGaps(FILE *File, const std::vector<double> &Lines) {
  for (size_t i = 1; i < Lines.size(); ++i)
    std::fprintf(File, " %#14.5f\n", Lines[i] - Lines[i - 1]);
}

bool writeRateGridDat(CPluvexDoc &Doc, const FlowResultInputs &In) {
  ResultFile file = openResultFile(flowOutPath("RATEGRID.DAT"));
  if (!file)
    return false;
  FILE *f = file.get();
  std::fprintf(f, " NUMCOL    NUMROW\n");
  std::fprintf(f, " %6d %6d\n", static_cast<int>(Doc.m_colLineX1.size()) - 1,
               static_cast<int>(Doc.m_rowLineY1.size()) - 1);
  std::fprintf(f, " XORIG     YORIG\n");
  std::fprintf(f, " %#12.3f %#12.3f\n", Doc.m_gridStartX, Doc.m_gridStartY);
  std::fprintf(f, " DX(I)\n");
  writeLineGaps(f, Doc.m_colLineX1);
  std::fprintf(f, " DY(I)\n");
  writeLineGaps(f, Doc.m_rowLineY1);

  std::fprintf(f, " SATURATED THICKNESSES(%s)\n", Doc.m_lengthLabel.c_str());
  Doc.m_pCellSatThickness.assign(static_cast<size_t>(In.NUMCOL) * In.NUMROW, 0.0);
  for (int j = 0; j < In.NUMROW; ++j)
    for (int i = 0; i < In.NUMCOL; ++i) {
      const double t =
          0.25 * (In.HWA[pointIndex(In, i, j)] + In.HWA[pointIndex(In, i + 1, j)] +
                  In.HWA[pointIndex(In, i, j + 1)] + In.HWA[pointIndex(In, i + 1, j + 1)]);
      Doc.m_pCellSatThickness[static_cast<size_t>(j) * In.NUMCOL + i] = t;
      std::fprintf(f, " %#12.5f\n", Doc.m_lengthFactor * t);
    }

  std::fprintf(f, " INACTIVE CELLS\n");
  const bool haveInact = fitsGrid(Doc.INACT, In.NUMROW, In.NUMCOL);
  for (int j = 0; j < In.NUMROW; ++j)
    writeFlagRow(f, In.NUMCOL, [&](int i) {
      return haveInact ? Doc.INACT[static_cast<size_t>(j) * In.NUMCOL + i] : 0;
    });
  return commitResultFile(file);
}

bool writeRateVelDat(CPluvexDoc &Doc, const FlowResultInputs &In) {
  ResultFile file = openResultFile(flowOutPath("RATEVEL.DAT"));
  if (!file)
    return false;
  std::fprintf(file.get(), " DARCY VELOCITIES(%s)\n", Doc.m_conductivityLabel.c_str());
  const size_t points = static_cast<size_t>(In.NUMCOL + 1) * (In.NUMROW + 1);
  Doc.m_pNodeVX.assign(points, 0.0);
  Doc.m_pNodeVY.assign(points, 0.0);
  const double B = Doc.m_conductivityFactor;
  for (size_t k = 0; k < points; ++k) {
    Doc.m_pNodeVX[k] = In.POR * In.VX[k];
    Doc.m_pNodeVY[k] = In.POR * In.VY[k];
    std::fprintf(file.get(), " %#14.7E %#14.7E\n", B * Doc.m_pNodeVX[k], B * Doc.m_pNodeVY[k]);
  }
  return commitResultFile(file);
}

// The real and image wells; NW names the 1-based real well each mirrors.
bool writeWellCoorDat(const FlowResultInputs &In) {
  const std::string path = flowOutPath("WELLCOOR.DAT");
  ResultFile file = openResultFile(path, false);
  if (!file)
    return false;
  if (In.NTOT > 0)
    logSaving(path);
  for (int k = 0; k < In.NTOT; ++k) {
    const int n = In.NW[k];
    std::fprintf(file.get(), " %3d   %#8.1f %#8.1f  %#7.4f  %#6.1f  %10.1f\n", n, In.XWELL[k],
                 In.YWELL[k], In.RWELL[n - 1], In.RINF[k], In.QW[n - 1]);
  }
  return commitResultFile(file);
}

bool writeNodeXyDat(const FlowResultInputs &In) {
  ResultFile file = openResultFile(flowOutPath("NODEXY.DAT"));
  if (!file)
    return false;
  std::fprintf(file.get(), " %5d %5d\n", In.NUMCOL, In.NUMROW);
  for (int j = 0; j < In.NUMROW; ++j)
    for (int i = 0; i < In.NUMCOL; ++i)
      std::fprintf(file.get(), " %#14.6E %#14.6E\n", In.XC[i], In.YC[j]);
  return commitResultFile(file);
}

bool writeWellInputs(CPluvexDoc &Doc, const FlowResultInputs &In) {
  std::vector<double> DX, DY;
  for (size_t i = 1; i < Doc.m_colLineX1.size(); ++i)
    DX.push_back(Doc.m_colLineX1[i] - Doc.m_colLineX1[i - 1]);
  for (size_t j = 1; j < Doc.m_rowLineY1.size(); ++j)
    DY.push_back(Doc.m_rowLineY1[j] - Doc.m_rowLineY1[j - 1]);
  // Cell centres come from these widths, one per column and row.
  DX.resize(In.NUMCOL > 0 ? In.NUMCOL : 0, 0.0);
  DY.resize(In.NUMROW > 0 ? In.NUMROW : 0, 0.0);
  logSaving(flowOutPath("WELLIN.DAT"));
  for (int kind : {1, 2})
    if (!GUIwriteWellinDat(&Doc, kind, "FL_OUT", In.NUMCOL, In.NUMROW, In.NWELL, In.IW, In.JW,
                           In.QW, DX.data(), DY.data()))
      return false;
  return true;
}

bool writeKinfilFile(CPluvexDoc *Doc, const char *FileName, int NumRows, int NumCols) {
  ResultFile file = openResultFile(flowOutPath(FileName), false);
  if (!file)
    return false;
  std::fprintf(file.get(), " KINFIL CELLS\n");
  const bool haveKinfil = fitsGrid(Doc->KINFIL, NumRows, NumCols);
  for (int r = 1; r <= NumRows; ++r) {
    std::fprintf(file.get(), "Row %d  ", r);
    writeFlagRow(file.get(), NumCols, [&](int c) {
      return haveKinfil ? Doc->KINFIL[static_cast<size_t>(r - 1) * NumCols + c] : 0;
    });
  }
  return commitResultFile(file);
}

// Marks the cells (1-based Rows and Cols) that lie in the grid with Value.
void markCells(std::vector<int32_t> &Cells, const std::vector<int32_t> &Rows,
               const std::vector<int32_t> &Cols, int NumRows, int NumCols, int32_t Value) {
  for (size_t n = 0; n < Rows.size() && n < Cols.size(); ++n)
    if (Rows[n] >= 1 && Rows[n] <= NumRows && Cols[n] >= 1 && Cols[n] <= NumCols)
      Cells[static_cast<size_t>(Rows[n] - 1) * NumCols + Cols[n] - 1] = Value;
}

} // namespace

int writeOutFlowResults(CPluvexDoc &Doc, const FlowResultInputs &In) {
  if (!writeHeadDat(Doc, In) || !writeRateGridDat(Doc, In) || !writeRateVelDat(Doc, In) ||
      !writeWellCoorDat(In) || !writeNodeXyDat(In))
    return 0;
  markInfiltrationCells(&Doc, In.NUMROW, In.NUMCOL);
  if (!writeWellInputs(Doc, In) || !writeKinfilFile(&Doc, "KINFIL_1.DAT", In.NUMROW, In.NUMCOL))
    return 0;
  return 1;
}

void markInfiltrationCells(CPluvexDoc *Doc, int NumRows, int NumCols) {
  const size_t n = NumRows > 0 && NumCols > 0 ? static_cast<size_t>(NumRows) * NumCols : 0;
  Doc->RINFIL.assign(n, Doc->m_recharge);
  Doc->m_pCellInflowKind.assign(n, 0);
  Doc->KINFIL.assign(n, 0);

  // River and lake cells that lose water to the aquifer (a negative rate)
  // are the infiltration cells; their rate is spread over the cell's area.
  Doc->m_flowNegativeEntries = 0;
  for (int r = 0; r < Doc->NRIV; ++r) {
    const size_t w = static_cast<size_t>(Doc->NWELL) + r;
    if (w >= Doc->QW.size() || w >= Doc->IW.size() || w >= Doc->JW.size() ||
        static_cast<size_t>(r) >= Doc->AREA.size())
      break;
    if (Doc->QW[w] >= 0)
      continue;
    const int row = Doc->JW[w], col = Doc->IW[w];
    if (row < 1 || row > NumRows || col < 1 || col > NumCols)
      continue;
    const size_t c = static_cast<size_t>(row - 1) * NumCols + col - 1;
    Doc->KINFIL[c] = 1;
    Doc->RINFIL[c] = -Doc->QW[w] / Doc->AREA[r];
    ++Doc->m_flowNegativeEntries;
  }

  Doc->m_flowRinfilCount = 0;
  Doc->m_flowKinfilCount = 0;
  for (size_t c = 0; c < n; ++c) {
    Doc->m_flowRinfilCount += Doc->RINFIL[c] != 0;
    Doc->m_flowKinfilCount += Doc->KINFIL[c] != 0;
  }

  Doc->m_pCellInflowKind = featureInflowKinds(*Doc, NumRows, NumCols);
}

std::vector<int32_t> featureInflowKinds(const ProjectState &Doc, int NumRows, int NumCols) {
  std::vector<int32_t> Kinds(
      NumRows > 0 && NumCols > 0 ? static_cast<size_t>(NumRows) * NumCols : 0, 0);
  for (const CSiteFeature &feature : Doc.m_featureList) {
    if (feature.kind == FeatureRiver)
      markCells(Kinds, feature.rowPerimeter, feature.colPerimeter, NumRows, NumCols, 1);
    if (feature.kind == FeatureLake) {
      markCells(Kinds, feature.rowInterior, feature.colInterior, NumRows, NumCols, 2);
      markCells(Kinds, feature.rowPerimeter, feature.colPerimeter, NumRows, NumCols, 2);
    }
  }
  return Kinds;
}

void writeKinfilCells(CPluvexDoc *Doc, const char *FileName, int NumRows, int NumCols) {
  writeKinfilFile(Doc, FileName, NumRows, NumCols);
}

namespace {

// Reports a failed call of the data-file writer and releases the file.
bool headPltFailed(const std::string &Message) {
  afx::AfxMessageBox(Message);
  zynend();
  return false;
}

// The first 24 characters of the ctime text of the file's modification
// time, or "" when the file cannot be examined.
std::string modificationTimeText(const std::string &Path) {
  struct stat info {};
  if (stat(Path.c_str(), &info) != 0)
    return "";
  const time_t when = info.st_mtime;
  const char *text = std::ctime(&when);
  return text ? std::string(text).substr(0, 24) : "";
}

} // namespace

bool createHeadPltFile(CPluvexDoc &Doc, const FlowResultInputs &In) {
  const std::string L = "(" + Doc.m_lengthLabel + ")";
  const std::string C = "(" + Doc.m_conductivityLabel + ")";
  const std::string variables = "X" + L + ",Y" + L + ",HEAD" + L + ",VX" + C + ",VY" + C;
  // Written through the name lookup, so an existing head.plt is the file
  // replaced, and its time is the one kept.
  const std::string path = os::ResolveFileName(engineFilePath("HEAD.PLT"));
  int debug = 1;
  int isDouble = 0;
  if (zynini("SIMPLE DATASET", variables.c_str(), path.c_str(), ".", &debug, &isDouble) != 0)
    return headPltFailed(
        "Error in function CFlow::createHeadPltFile()  at ZYNINI() Preparing data for ZYNARIS");

  int I = In.NUMCOL + 1;
  int J = In.NUMROW + 1;
  int K = 1;
  const size_t points = static_cast<size_t>(I) * J;
  const double A = Doc.m_lengthFactor;
  const double B = Doc.m_conductivityFactor;
  std::vector<std::vector<float>> values(5, std::vector<float>(points));
  for (int j = 0; j < J; ++j)
    for (int i = 0; i < I; ++i) {
      const size_t k = pointIndex(In, i, j);
      values[0][k] = static_cast<float>(A * In.XV[i]);
      values[1][k] = static_cast<float>(A * In.YV[j]);
      values[2][k] = static_cast<float>(A * In.H[k]);
      values[3][k] = static_cast<float>(B * In.VX[k]);
      values[4][k] = static_cast<float>(B * In.VY[k]);
    }

  if (zynzne("Simple Zone", &I, &J, &K, "BLOCK", nullptr) != 0)
    return headPltFailed("Error 4 in ZYNZNE() Preparing data for ZYNARIS");
  int count = static_cast<int>(points);
  for (int v = 0; v < 5; ++v)
    if (zyndatFinite(&count, values[v].data(), &isDouble) != 0)
      return headPltFailed("Error in ZYNDAT(" + std::to_string(v + 1) +
                           ") Preparing data for ZYNARIS");
  if (zynend() != 0) {
    afx::AfxMessageBox("Error 4004 in ZYNEND() Preparing data for ZYNARIS");
    return false;
  }
  const std::string stamp = modificationTimeText(path);
  if (stamp.empty())
    return false;
  Doc.m_headPltTime = stamp;
  return true;
}
