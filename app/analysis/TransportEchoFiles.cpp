// The TR_OUT echo files of a transport run (TransportEchoFiles.h).
#include "app/analysis/TransportEchoFiles.h"

#include "app/analysis/PlotLauncher.h"
#include "app/analysis/TransportInputs.h"
#include "app/document/PluvexDoc.h"
#include "app/document/dialogs/DialogSupport.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/ReplacementFile.h"

#include <cstdio>
#include <functional>
#include <string>

namespace {

// The inactive-cell rows of RATEGRID.DAT wrap after this many flags: a grid row of 100 columns
// takes lines of 40, 40 and 20 flags.
constexpr int FlagsPerLine = 40;

// Writes TR_OUT/Name through Body, replacing an old file only when whole.
int WriteEcho(const char *Name, const std::function<void(FILE *)> &Body) {
  // Body fills the stream of the replacement file and Commit then puts the result under Path, so a
  // failed Open and a failed Commit end in the same message and a 0. Body reports nothing back:
  // one that returns early, as that of writeRateInitDat can, is still committed and counts as
  // written.
  const std::string Path = projectFolderFile("TR_OUT", Name);
  os::ReplacementFile File;
  if (File.Open(Path)) {
    Body(File.Stream());
    if (File.Commit())
      return 1;
  }
  afx::AfxMessageBox(formatMessage("Error: unable to open file %s", Path.c_str()));
  return 0;
}

// Format must hold exactly one conversion for a double. An empty Values still ends the line, which
// WriteSorption relies on to finish a line it has begun.
void WriteValues(FILE *F, const char *Format, const std::vector<double> &Values, double Factor) {
  for (double V : Values)
    std::fprintf(F, Format, V * Factor);
  std::fprintf(F, "\n");
}

void WriteSorption(FILE *F, const CPluvexDoc &Doc, const TransportArgumentSet &A) {
  // One class prints F and ALPHA, several print MEDIAN and SLOG in the same two columns. The rates
  // ALPHA and MEDIAN are scaled by m_rateFactor, while F and SLOG are written as they stand. The
  // line stays open here, so that the KD values appended below share it.
  if (A.NK == 1) {
    std::fprintf(F, " F     ALPHA (1/day)    RHOB(g/cm**3), POR,    (KD(I),I=1,NDISS)(%s)\n",
                 Doc.m_conductivityLabel.c_str());
    std::fprintf(F, " %6.3E %12.1E %8.1E %13.1E", A.F, A.ALPHA * Doc.m_rateFactor, A.RHOB, A.POR);
  } else {
    std::fprintf(F, "  MEDIAN(1/day), SLOG, RHOB(g/cm**3), POR,    (KD(I),I=1,NDISS)(%s)\n",
                 Doc.m_conductivityLabel.c_str());
    std::fprintf(F, " %6.3E %12.1E %8.1E %13.1E", A.MEDIAN * Doc.m_rateFactor, A.SLOG, A.RHOB,
                 A.POR);
  }
  WriteValues(F, " %7.1E", A.KD, Doc.m_conductivityFactor);
}

void WriteDecay(FILE *F, const CPluvexDoc &Doc, const TransportArgumentSet &A) {
  const char *Rate = Doc.m_rateLabel.c_str();
  const double R = Doc.m_rateFactor;
  // The blocks depend on KINET: 5 prints a single species, 4 a list per species, 3 the five-entry
  // kinetic tables. KINET 1 writes nothing here. The fixed indexes 0 to 4 rely on GatherReactions
  // having sized REAC, HSAT and INHIB to five entries.
  if (A.KINET == 5) {
    std::fprintf(F, "  LAML   LAMS1   LAMS2      (%s)\n", Rate);
    std::fprintf(F, " %12.5E %12.5E %12.5E\n", A.LAML[0] * R, A.LAMS1[0] * R, A.LAMS2[0] * R);
  }
  if (A.KINET == 4) {
    std::fprintf(F, "(LAML(I),I=1,NCON)(%s)\n", Rate);
    WriteValues(F, " %12.5E", A.LAML, R);
    std::fprintf(F, "(LAMS1(I),I=1,NCON)(%s)\n", Rate);
    WriteValues(F, " %12.5E", A.LAMS1, R);
    std::fprintf(F, "(LAMS2(I),I=1,NCON)(%s)\n", Rate);
    WriteValues(F, " %12.5E", A.LAMS2, R);
  }
  if (A.KINET == 3) {
    const char *Five = " %12.5E %12.5E %12.5E %12.5E %12.5E\n";
    const double C = Doc.m_concFactor;
    std::fprintf(F, "*** KO2, KNO3, KFE3, KSO4, KCH4 > REAC(I) are 1st Order Reaction Rates\n");
    std::fprintf(F, Five, A.REAC[0], A.REAC[1], A.REAC[2], A.REAC[3], A.REAC[4]);
    std::fprintf(F, "*** Half Saturation Constants (%s)\n", Doc.m_concLabel.c_str());
    std::fprintf(F, Five, A.HSAT[0] * C, A.HSAT[1] * C, A.HSAT[2] * C, A.HSAT[3] * C,
                 A.HSAT[4] * C);
    std::fprintf(F, " *** Inhibition Constants (%s)\n", Doc.m_concLabel.c_str());
    std::fprintf(F, Five, A.INHIB[0] * C, A.INHIB[1] * C, A.INHIB[2] * C, A.INHIB[3] * C,
                 A.INHIB[4] * C);
  }
  // KINET 3 comes here as well as through its own block above, so its file has both the kinetic
  // tables and these two capacities.
  if (A.KINET == 2 || A.KINET == 3) {
    std::fprintf(F, "*** FE2MAX, CH4MAX\n");
    std::fprintf(F, " %12.5E %12.5E\n", A.FE2MAX, A.CH4MAX);
  }
}

void WriteDefaults(FILE *F, const CPluvexDoc &Doc, const TransportArgumentSet &A) {
  // Options count from 1 and the document's tables from 0.
  const int o = Doc.m_transportOption - 1;
  const double C = Doc.m_concFactor;
  const char *Label = Doc.m_concLabel.c_str();
  // Member pointers let one loop print three columns of the same InflowConc records: for two
  // species that is three headers, each followed by two lines.
  const struct {
    const char *Header;
    double InflowConc::*Column;
  } Blocks[] = {{"  DEFAULT INJECTION WELL CONCS(%s)\n", &InflowConc::well},
                {"  DEFAULT RIVER INFLOW CONCS.(%s)\n", &InflowConc::river},
                {"  DEFAULT GROUNDWATER CONC. at INFLOW BOUNDARIES(%s)\n", &InflowConc::aquifer}};
  for (const auto &B : Blocks) {
    std::fprintf(F, B.Header, Label);
    for (int s = 0; s < A.NDISS; ++s)
      std::fprintf(F, " %12.5f\n", Doc.m_inflowConc[o][s].*B.Column * C);
  }
}

} // namespace

int writeDimenDat(const CPluvexDoc &, const TransportArgumentSet &A) {
  return WriteEcho("DIMEN.DAT", [&](FILE *F) {
    std::fprintf(F, " %d %d\n", A.NX, A.NY);
    // These are the compiled-in limits, not the sizes of this run, and the reader tells them apart
    // by their order alone.
    for (int Limit : {MaxConcBoundaryEntries, MaxSavedSteps, MaxTransportWells, MaxMonitorLevels,
                      SpeciesDimension})
      std::fprintf(F, " %d\n", Limit);
  });
}

int writeRateInDat(const CPluvexDoc &Doc, const TransportArgumentSet &A) {
  return WriteEcho("RATEIN.DAT", [&](FILE *F) {
    std::fprintf(F, "  IDISP       KINET    NK\n");
    std::fprintf(F, " %4d %12d %7d\n", A.IDISP, A.KINET, A.NK);
    WriteSorption(F, Doc, A);
    WriteDecay(F, Doc, A);
    std::fprintf(F, "    AT        AL     DEFF\n");
    std::fprintf(F, " %12.5E %12.5E %12.5E\n", A.AT[0], A.AL[0], A.DEFF[0]);
    std::fprintf(F, "   DT(%s)   NTSTEP\n", Doc.m_timeLabel.c_str());
    std::fprintf(F, " %12.5f %4d\n", A.DT * Doc.m_timeFactor, A.NTSTEP);
    std::fprintf(F, "  NPRINT       NPR(I)\n");
    std::fprintf(F, " %3d", A.NPRINT);
    // The saved steps continue the line begun with NPRINT; the next header starts with the line
    // feed that ends it.
    for (int32_t Step : A.NPR)
      std::fprintf(F, " %5d", Step);
    std::fprintf(F, "\n  No. Conc. Boundary Condition Points\n");
    std::fprintf(F, " %5d\n", A.NBC);
    std::fprintf(F, " NBCX    NBCY      CBC(%s)   NBCODE   NBCVAR\n", Doc.m_concLabel.c_str());
    // Stops at NBC although the arrays are NBCDIM long: the entries behind NBC are spare room that
    // GatherBoundaryPoints reserves and leaves at zero.
    for (int32_t n = 0; n < A.NBC; ++n)
      std::fprintf(F, " %8d %8d %12.5f   %2d    %2d\n", A.NBCX[n], A.NBCY[n],
                   A.CBC[n] * Doc.m_concFactor, A.NBCODE[n], A.NBCVAR[n]);
    WriteDefaults(F, Doc, A);
  });
}

// DX and DY are read without a size check, so the caller must pass at least NUMCOL widths and
// NUMROW heights.
int writeRateGridDat(const CPluvexDoc &Doc, const TransportArgumentSet &A, const double *DX,
                     const double *DY) {
  const double L = Doc.m_lengthFactor;
  const char *Label = Doc.m_lengthLabel.c_str();
  return WriteEcho("RATEGRID.DAT", [&](FILE *F) {
    std::fprintf(F, " NUMCOL    NUMROW\n %7d %7d\n", A.NUMCOL, A.NUMROW);
    std::fprintf(F, " XORIG(%s)  YORIG(%s)\n", Label, Label);
    std::fprintf(F, " %14.3f %14.3f\n", A.XORIG * L, A.YORIG * L);
    std::fprintf(F, " DX(I)(%s)\n", Label);
    for (int32_t i = 0; i < A.NUMCOL; ++i)
      std::fprintf(F, " %14.5f\n", DX[i] * L);
    std::fprintf(F, " DY(I)(%s),\n", Label);
    for (int32_t j = 0; j < A.NUMROW; ++j)
      std::fprintf(F, " %14.5f\n", DY[j] * L);
    std::fprintf(F, " SATURATED THICKNESSES(%s)\n", Label);
    for (double B : Doc.m_pCellSatThickness)
      std::fprintf(F, " %14.5f\n", B * L);
    std::fprintf(F, " INACTIVE CELLS\n");
    for (int32_t j = 0; j < A.NUMROW; ++j) {
      for (int32_t i = 0; i < A.NUMCOL; ++i) {
        // Cells are stored row by row with the column running fastest: in a grid of 50 columns,
        // column 3 of row 2 is entry 103. A flag missing from INACT is written as 0.
        const size_t k = static_cast<size_t>(j) * A.NUMCOL + i;
        std::fprintf(F, " %d", k < Doc.INACT.size() ? Doc.INACT[k] : 0);
        if ((i + 1) % FlagsPerLine == 0)
          std::fprintf(F, "\n");
      }
      // Ends a row whose last line is only partly filled. With 80 columns the test above has
      // already broken the line after flag 80, and a second line feed would leave a blank line.
      if (A.NUMCOL % FlagsPerLine != 0)
        std::fprintf(F, "\n");
    }
  });
}

int writeRateInfDat(const CPluvexDoc &) {
  return WriteEcho("RATEINF.DAT", [](FILE *F) {
    std::fprintf(F, " **************** Don't really seem to need this file\n");
  });
}

int writeRateVelDat(const CPluvexDoc &Doc, const TransportArgumentSet &A) {
  const double K = Doc.m_conductivityFactor;
  // Velocities belong to the grid's nodes, one more than the cells in both directions: 50 by 40
  // cells give 51 * 41 = 2091 nodes. The loop also stops at the end of the shorter velocity array.
  const size_t Nodes = static_cast<size_t>(A.NUMCOL + 1) * static_cast<size_t>(A.NUMROW + 1);
  return WriteEcho("RATEVEL.DAT", [&](FILE *F) {
    std::fprintf(F, "DARCY VELOCITIES(%s)\n", Doc.m_conductivityLabel.c_str());
    for (size_t k = 0; k < Nodes && k < Doc.m_pNodeVX.size() && k < Doc.m_pNodeVY.size(); ++k)
      std::fprintf(F, " %14.7E %14.7E\n", Doc.m_pNodeVX[k] * K, Doc.m_pNodeVY[k] * K);
  });
}

int writeRateInitDat(const CPluvexDoc &Doc, const TransportArgumentSet &A) {
  const double C = Doc.m_concFactor;
  // COLD holds one slice of Cells values per species. With 2000 cells, species 1 of cell 23 is
  // entry 2023.
  const size_t Cells = static_cast<size_t>(A.NX) * static_cast<size_t>(A.NY);
  return WriteEcho("RATEINIT.DAT", [&](FILE *F) {
    std::fprintf(F, "Col  Row   PCE(%s)   TCE DCE  VC\n", Doc.m_concLabel.c_str());
    // The table has four species columns. With more species than that, the file keeps just its
    // header line and the writer still returns 1.
    if (A.NDISS > 4)
      return;
    for (int32_t j = 0; j < A.NY; ++j)
      for (int32_t i = 0; i < A.NX; ++i) {
        const size_t k = static_cast<size_t>(j) * A.NX + i;
        std::fprintf(F, " %d  %d ", i, j);
        for (int s = 0; s < 4; ++s) {
          // Columns without a species get a plain 0, which keeps four values on the line and
          // avoids reading past the last slice of COLD.
          if (s < A.NDISS)
            std::fprintf(F, " %14.7E", A.COLD[k + s * Cells] * C);
          else
            std::fprintf(F, "   0");
        }
        std::fprintf(F, "\n");
      }
  });
}
