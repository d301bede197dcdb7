// The Gaussian-plume result files: GAUS2D1.DAT or GAUS2D.DAT as text tables
// in TEMP, and the plot's data file through the data-file writer. Values are
// shown in display units: lengths times the length factor, concentrations
// times the concentration factor, the background added.
#include "app/analysis/GaussResultFiles.h"

#include "app/analysis/ResultValues.h"

#include "app/analysis/EngineProcess.h"
#include "app/analysis/GaussPlotMacro.h"
#include "app/analysis/GaussRun.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/DialogSupport.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"
#include "zynio/zynio.h"

#include <cstdio>
#include <functional>
#include <vector>

namespace {

std::string TempFilePath(const char *Name) {
  return projectFolderFile("TEMP", Name);
}

// Background in stored units, not yet scaled. Options and species count from 1 but the array from
// 0, so option 2 with species 3 reads [1][2]. A species the option does not have gives 0, which
// keeps the lookup inside the array.
double Background(const ProjectState &Doc, int Species) {
  const int Option = Doc.m_transportOption;
  return IsValidSpecies(Option, Species) ? Doc.m_backgroundConc[Option - 1][Species - 1] : 0.0;
}

const char *SpeciesOf(const ProjectState &Doc, int Species) {
  return plumeSpeciesName(Doc.m_transportOption, Species);
}

// The names are parted by spaces: with the labels m and mg/L the list is "X(m) Y(m) C(mg/L)". Its
// order must stay that of the three arrays FillValues fills and WriteZone sends.
std::string Variables(const ProjectState &Doc) {
  return formatMessage("X(%s) Y(%s) C(%s)", Doc.m_lengthLabel.c_str(), Doc.m_lengthLabel.c_str(),
                       Doc.m_concLabel.c_str());
}

// Writes a text table through Body; FALSE after the message Failure names
// when it cannot be written whole.
bool WriteTextTable(const std::string &Path, const char *Failure,
                    const std::function<void(FILE *)> &Body) {
  // Body has no way to report a failed write, so Commit alone decides whether the table counts as
  // written. A failed open skips Body and ends in the same message as a failed commit.
  os::ReplacementFile File;
  if (File.Open(Path)) {
    Body(File.Stream());
    if (File.Commit())
      return true;
  }
  // Failure is used as a format string and must hold exactly one %s, for the path.
  afx::AfxMessageBox(formatMessage(Failure, Path.c_str()));
  return false;
}

// One zone of the data file: the three variables of I x J cells, single
// precision. "" when written, else the message of the call that failed.
std::string WriteZone(const std::string &Title, int I, int J, const char *ZoneFailure,
                      const std::vector<float> (&Values)[3]) {
  // The writer takes addresses, so the constants need variables too. IsDouble is 0 because Values
  // holds floats, and K is 1 because the zone is one flat layer. Count is the length of one
  // variable: 3 x 2 cells give 6 values per call.
  int K = 1, Count = I * J, IsDouble = 0;
  if (zynzne(Title.c_str(), &I, &J, &K, "BLOCK", nullptr) != 0)
    return ZoneFailure;
  // BLOCK means all X values, then all Y, then all C, so there is one call per variable in that
  // order. The message counts from 1: a failure on the concentrations (v = 2) reports ZYNDAT(3).
  for (int v = 0; v < 3; ++v)
    if (zyndatFinite(&Count, Values[v].data(), &IsDouble) != 0)
      return formatMessage("Error in ZYNDAT(%d) Preparing data for ZYNARIS", v + 1);
  return "";
}

// Opens the data file in the writer. No handle comes back: WriteZone, ZoneFailed and EndDataFile
// work on whatever file was opened last. A caller that got true must therefore finish through
// EndDataFile or ZoneFailed before another file is started.
bool StartDataFile(const char *Title, const ProjectState &Doc, const std::string &DataFile,
                   const char *Failure) {
  int Debug = 1, IsDouble = 0;
  const std::string Path = os::ResolveFileName(engineFilePath(DataFile));
  if (zynini(Title, Variables(Doc).c_str(), Path.c_str(), ".", &Debug, &IsDouble) == 0)
    return true;
  afx::AfxMessageBox(Failure);
  return false;
}

// Reports a failed zone, releasing the writer so that no broken file
// replaces an old one.
bool ZoneFailed(const std::string &Message) {
  // The result of zynend is not looked at, since the failure has already been reported. The fixed
  // false lets a caller return this call directly.
  afx::AfxMessageBox(Message);
  zynend();
  return false;
}

// Closing can fail too, so the callers write the macro only after this returned true.
bool EndDataFile(const char *Failure) {
  if (zynend() == 0)
    return true;
  afx::AfxMessageBox(Failure);
  return false;
}

void FillValues(std::vector<float> (&Values)[3], const ProjectState &Doc, int Cells,
                const double *X, const double *Y, const double *C, double Background) {
  const double A = Doc.m_lengthFactor, F = Doc.m_concFactor;
  for (auto &V : Values)
    V.resize(static_cast<size_t>(Cells));
  for (int k = 0; k < Cells; ++k) {
    Values[0][k] = static_cast<float>(A * X[k]);
    Values[1][k] = static_cast<float>(A * Y[k]);
    Values[2][k] = static_cast<float>(F * (Background + C[k]));
  }
}

// The generated centre line of a species of the current option, or null.
const CSiteFeature *ValidCentreLine(CPluvexDoc &Doc, int Species, int Cells) {
  // The size test matters because the callers read Cells values from pGaussGrid. A field generated
  // on 20 x 10 cells holds 200 values; once the grid has 25 x 10 cells, reading 250 would run past
  // its end, so that plume is treated as absent.
  const CSiteFeature *Centre = findPlumeLine(Doc, FeatureCenterPlume, Species);
  if (!Centre || !Centre->gaussComputed || Centre->pGaussGrid.size() != static_cast<size_t>(Cells))
    return nullptr;
  return Centre;
}

// An option out of range counts as 0 species, so the loops from 1 to the count do not run at all.
int SpeciesCount(int Option) {
  return IsValidTransportOption(Option) ? SpeciesCountOf(Option) : 0;
}

} // namespace

void computeCellCentreGrid(const CPluvexDoc &Doc, CellCentreGrid &G) {
  // The vectors below are filled with push_back, so a reused G must be emptied first or the old
  // cells would stay in front of the new ones.
  G = CellCentreGrid();
  const auto &XL = Doc.m_colLineX1, &YL = Doc.m_rowLineY1;
  // n grid lines bound n - 1 cells. The empty case is split off because it would otherwise give
  // -1.
  G.NX = XL.empty() ? 0 : static_cast<int>(XL.size()) - 1;
  G.NY = YL.empty() ? 0 : static_cast<int>(YL.size()) - 1;
  // The width must be pushed before the centre that reads it. Each centre builds on the previous
  // one: with the lines at 0, 10 and 30 and a start of 0, the widths are 10 and 20 and the centres
  // 5 and 5 + (10 + 20) / 2 = 20.
  for (int i = 0; i < G.NX; ++i) {
    G.Widths.push_back(XL[i + 1] - XL[i]);
    G.CentreX.push_back(i == 0 ? Doc.m_gridStartX + G.Widths[0] / 2
                               : G.CentreX[i - 1] + (G.Widths[i - 1] + G.Widths[i]) / 2);
  }
  for (int j = 0; j < G.NY; ++j) {
    G.Heights.push_back(YL[j + 1] - YL[j]);
    G.CentreY.push_back(j == 0 ? Doc.m_gridStartY + G.Heights[0] / 2
                               : G.CentreY[j - 1] + (G.Heights[j - 1] + G.Heights[j]) / 2);
  }
  // Rows outside and columns inside give the index k = j * NX + i, the order in which the tables
  // and zones list their cells. With NX = 3, column 1 of row 2 is k = 7.
  for (int j = 0; j < G.NY; ++j)
    for (int i = 0; i < G.NX; ++i) {
      G.X.push_back(G.CentreX[i]);
      G.Y.push_back(G.CentreY[j]);
    }
}

// X, Y and C must hold I * J values in stored units, C without the background, which is added
// here. The steps run in the order text table, data file, macro, and the first failure stops the
// rest; a text table already written then stays.
bool saveGAUSSresults(CPluvexDoc &Doc, int I, int J, const double *X, const double *Y,
                      const double *C, const std::string &DataFile, int Species) {
  const int Cells = I * J;
  const double A = Doc.m_lengthFactor, F = Doc.m_concFactor, B = Background(Doc, Species);
  const std::string Text = TempFilePath("GAUS2D1.DAT");
  if (!WriteTextTable(Text, "Error: unable open to file %s", [&](FILE *Out) {
        std::fprintf(Out,
                     "TITLE = \" Concentration Data\"\n VARIABLES = \"X(%s)\", \"Y(%s)\", "
                     "\"C(%s)\" \n ZONE T=\"%s\", I=%5d, J=%5d\n",
                     Doc.m_lengthLabel.c_str(), Doc.m_lengthLabel.c_str(), Doc.m_concLabel.c_str(),
                     SpeciesOf(Doc, Species), I, J);
        for (int k = 0; k < Cells; ++k)
          std::fprintf(Out, " %#14.7E %#14.7E %#13.6E\n", A * X[k], A * Y[k], F * (B + C[k]));
      }))
    return false;
  if (!StartDataFile("Gaussian Plumes", Doc, DataFile,
                     "Error in function CFlow::saveGAUSSresults  at ZYNINI() Preparing data for "
                     "ZYNARIS"))
    return false;
  std::vector<float> Values[3];
  FillValues(Values, Doc, Cells, X, Y, C, B);
  const std::string Failure =
      WriteZone("Simple Zone", I, J, "Error 1 in ZYNZNE() Preparing data for ZYNARIS", Values);
  if (!Failure.empty())
    return ZoneFailed(Failure);
  if (!EndDataFile("Error 4001 in ZYNEND() Preparing data for ZYNARIS"))
    return false;
  return writeGaussMacro(Doc, "CURRENT", Species, 0);
}

bool saveGAUSSresultsSurfer(CPluvexDoc &Doc, const double *X, const double *Y, int I, int J,
                            const std::string &DataFile, int Species) {
  const int Option = Doc.m_transportOption, Cells = I * J;
  // The species test comes first because it guards the two indexes after it. The size test then
  // catches both a plume that was never read, whose array is empty, and one read for a grid with
  // another number of cells.
  if (!IsValidSpecies(Option, Species) ||
      Doc.m_surferPlumeData[Option - 1][Species - 1].size() != static_cast<size_t>(Cells)) {
    afx::AfxMessageBox("Unable to continue\r\nPlume not specified.");
    return false;
  }
  const std::vector<double> &S = Doc.m_surferPlumeData[Option - 1][Species - 1];
  const double A = Doc.m_lengthFactor, F = Doc.m_concFactor;
  const std::string Text = TempFilePath("GAUS2D1.DAT");
  if (!WriteTextTable(Text, "Error: unable open to file %s", [&](FILE *Out) {
        std::fprintf(Out, "TITLE = \" Concentration Data\"\n");
        std::fprintf(Out, " VARIABLES = \"X(%s)\", \"Y(%s)\", \"C(%s)\"\n",
                     Doc.m_lengthLabel.c_str(), Doc.m_lengthLabel.c_str(), Doc.m_concLabel.c_str());
        std::fprintf(Out, "%s\n", os::ResolveFileName(Text).c_str());
        std::fprintf(Out, " ZONE T=\"KRVA\",  I=%5d, J=%5d, K=1\n", I, J);
        for (int k = 0; k < Cells; ++k)
          std::fprintf(Out, "%#14.7E %#14.7E %#13.6E\n", A * X[k], A * Y[k], F * S[k]);
      }))
    return false;
  if (!StartDataFile(" Concentration Data", Doc, DataFile,
                     "Error in function flow / saveGAUSSresultsSurfer  at ZYNINI() Preparing data "
                     "for ZYNARIS"))
    return false;
  std::vector<float> Values[3];
  FillValues(Values, Doc, Cells, X, Y, S.data(), Background(Doc, Species));
  const std::string Failure = WriteZone(
      formatMessage("ZONE T=\"KRVA %s\",I=%5d,J=%5d,K=1", SpeciesOf(Doc, Species), I, J), I, J,
      "Error 2 in flow / saveGAUSSresultsSurfer ZYNZNE() Preparing data for ZYNARIS", Values);
  if (!Failure.empty())
    return ZoneFailed(Failure);
  if (!EndDataFile("Error 4001 in ZYNEND() Preparing data for ZYNARIS"))
    return false;
  // The last argument is 1 for a plume from a Surfer grid; the two writers of generated plumes
  // pass 0.
  return writeGaussMacro(Doc, "CURRENT", Species, 1);
}

// Goes through the species twice, once for the text table and once for the data file. Both passes
// pick their plumes with ValidCentreLine, so the two files hold the same species in the same
// order, one zone each.
bool saveGAUSSresultsAll(CPluvexDoc &Doc, int I, int J, const double *X, const double *Y,
                         const std::string &DataFile) {
  const int Cells = I * J, Species = SpeciesCount(Doc.m_transportOption);
  const double A = Doc.m_lengthFactor, F = Doc.m_concFactor;
  const std::string Text = TempFilePath("GAUS2D.DAT");
  if (!WriteTextTable(Text, "Error: unable to open file %s", [&](FILE *Out) {
        // The header goes before the first plume that is valid, which need not be species 1. If
        // only species 2 and 3 have plumes, species 2 writes the header and its zone, and species
        // 3 just its zone.
        bool Header = false;
        for (int s = 1; s <= Species; ++s) {
          const CSiteFeature *Centre = ValidCentreLine(Doc, s, Cells);
          if (!Centre)
            continue;
          if (!Header)
            std::fprintf(Out,
                         "TITLE = \" Concentration Data\"\n VARIABLES = \"X(%s)\", \"Y(%s)\", "
                         "\"C(%s)\"\n",
                         Doc.m_lengthLabel.c_str(), Doc.m_lengthLabel.c_str(),
                         Doc.m_concLabel.c_str());
          Header = true;
          std::fprintf(Out, " ZONE T=%c%s%c, I=%5d, J=%5d\n", '"', SpeciesOf(Doc, s), '"', I, J);
          const double B = Background(Doc, s);
          for (int k = 0; k < Cells; ++k)
            std::fprintf(Out, " %14.7f %14.7f %13.6f\n", A * X[k], A * Y[k],
                         F * (Centre->pGaussGrid[k] + B));
        }
      }))
    return false;

  // Plays the part of Header for the data file: the writer is started once, at the first valid
  // plume, and all later zones go into that same file.
  bool Started = false;
  for (int s = 1; s <= Species; ++s) {
    const CSiteFeature *Centre = ValidCentreLine(Doc, s, Cells);
    if (!Centre)
      continue;
    if (!Started && !StartDataFile("Gaussian Plumes", Doc, DataFile,
                                   "Error in function CFlow::saveGAUSSresultsAll  at ZYNINI() "
                                   "Preparing data for ZYNARIS"))
      return false;
    Started = true;
    std::vector<float> Values[3];
    FillValues(Values, Doc, Cells, X, Y, Centre->pGaussGrid.data(), Background(Doc, s));
    const std::string Failure =
        WriteZone(formatMessage("ZONE T=%c%s%c", '"', SpeciesOf(Doc, s), '"'), I, J,
                  "Error 3 in ZYNZNE() Preparing data for ZYNARIS", Values);
    // One failed zone gives up the whole file, including the zones of the species before it, and
    // no macro is written.
    if (!Failure.empty())
      return ZoneFailed(Failure);
  }
  // Without a generated plume there is no data file to finish.
  if (!Started || !EndDataFile("Error 4003 in ZYNEND() Preparing data for ZYNARIS"))
    return false;
  return writeGaussMacro(Doc, "ALL", 1, 0);
}
