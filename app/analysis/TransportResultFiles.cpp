// Well-effluent, monitor-point and mass-balance result files
// (TransportResultFiles.h). A series is laid out time level fastest, then
// item (well or point), then species; time level j stands for j * DT.
#include "app/analysis/TransportResultFiles.h"

#include "app/analysis/ResultValues.h"

#include "app/analysis/PlotLauncher.h"
#include "app/analysis/TransportInputs.h"
#include "app/analysis/TransportResultStamps.h"
#include "app/document/PluvexDoc.h"
#include "app/models/ModelConventions.h"
#include "app/document/ResultFileNames.h"
#include "app/document/dialogs/DialogSupport.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"
#include "zynio/zynio.h"

#include <cstdio>
#include <functional>
#include <string>

namespace {

// Turns the solver's flat concentration and mass arrays into text files, written with fprintf
// through WriteText, and data files, written with the zynio calls in WriteSeriesData. Wells and
// monitor points first become Series, whose functions look values up in the run's arrays on
// demand; ConcZones then adds the display factor for the data files. Masses are read through
// MassOf and MassTotal for both kinds of file. With no wells or no points, the text writer removes
// both old files and the data writer just returns 1.
constexpr double CubicFeetPerLitreFactor = 2.83185e-05;
constexpr double CubicFeetPerCubicMetre = 35.31445817112824;

// One series of items over time: Value(level, item, species).
struct Series {
  std::string Name;
  std::function<double(int Level, int Species)> Value;
};

// A result file of the project directory, or of its TR_OUT folder (made when
// missing).
std::string TextPath(const char *Stem, bool InTrOut, const char *Extension) {
  const std::string Name = std::string(Stem) + Extension;
  return InTrOut ? projectFolderFile("TR_OUT", Name) : engineFilePath(Name);
}

// Body fills the stream of a ReplacementFile, and success depends on Commit, not on Open alone. A
// failure of either falls through to the one message and returns 0, so callers need no message of
// their own.
int WriteText(const std::string &Path, const std::function<void(FILE *)> &Body) {
  os::ReplacementFile File;
  if (File.Open(Path)) {
    Body(File.Stream());
    if (File.Commit())
      return 1;
  }
  afx::AfxMessageBox(formatMessage("Error: unable to open file %s", Path.c_str()));
  return 0;
}

// The variable lists of the concentration files by KINET: text line and
// data-file list.
std::string ConcTextVariables(const CPluvexDoc &Doc, int KINET) {
  // The names after the time have to agree with the NDISS values WriteConcBlocks prints on a line:
  // four for KINET 4, two for 1, six for 2 and 3, one otherwise.
  const char *T = Doc.m_timeLabel.c_str(), *C = Doc.m_concLabel.c_str();
  switch (KINET) {
  case 4:
    return formatMessage(" VARIABLES=\"T (%s)\",\"PCE(%s)\",\"TCE\",\"DCE\",\"VC\"\n", T, C);
  case 1:
    return formatMessage(" VARIABLES=\"T (%s)\",\"BTEX(%s)\",\"O2\"\n", T, C);
  case 2:
  case 3:
    return formatMessage(" VARIABLES=\"T (%s)\",\"BTEX(%s)\",\"O2(%s)\",\"NO3(%s)\",\"FE2(%s)\","
                         "\"SO4(%s)\",\"CH4(%s)\"\n",
                         T, C, C, C, C, C, C);
  default:
    return formatMessage(" VARIABLES=\"T (%s)\",\"C(%s)\"\n", T, C);
  }
}

// Keeps the column order of ConcTextVariables, but as a bare comma-separated list, the form handed
// to zynini.
std::string ConcDataVariables(const CPluvexDoc &Doc, int KINET) {
  const char *T = Doc.m_timeLabel.c_str(), *C = Doc.m_concLabel.c_str();
  switch (KINET) {
  case 4:
    return formatMessage("T (%s),PCE(%s),TCE(%s),DCE(%s),VC(%s)", T, C, C, C, C);
  case 1:
    return formatMessage("T (%s),BTEX(%s),O2(%s)", T, C, C);
  case 2:
  case 3:
    return formatMessage("T (%s),BTEX(%s),O2(%s),NO3(%s),FE2(%s),SO4(%s),CH4(%s)", T, C, C, C, C, C,
                         C);
  default:
    return formatMessage("T (%s),C(%s)", T, C);
  }
}

// Has one name more than the concentration lists, the total, to match the NDISS + 1 columns
// writeMassBalanceData asks for. With KINET 4 that is the time, four species and the total.
std::string MassDataVariables(const CPluvexDoc &Doc, int KINET) {
  const char *T = Doc.m_timeLabel.c_str(), *M = Doc.m_massLabel.c_str();
  switch (KINET) {
  case 4:
    return formatMessage("T (%s),PCE(%s),TCE(%s),DCE(%s),VC(%s),TOTAL W+S(%s)", T, M, M, M, M, M);
  case 1:
    return formatMessage("T (%s),BTEX (%s),O2 (%s),TOT BTEX W+S(%s)", T, M, M, M);
  case 2:
  case 3:
    return formatMessage("T (%s),BTEX (%s),O2 (%s),NO3 (%s),FE2 (%s),SO4 (%s),CH4 (%s),TOT BTEX "
                         "W+S(%s)",
                         T, M, M, M, M, M, M, M);
  default:
    return formatMessage("T (%s),C (%s),TOTAL W+S(%s)", T, M, M);
  }
}

std::string MassTextVariables(const CPluvexDoc &Doc, int KINET) {
  const char *T = Doc.m_timeLabel.c_str(), *M = Doc.m_massLabel.c_str();
  switch (KINET) {
  case 4:
    return formatMessage(" VARIABLES = \"T (%s)\", \"PCE(%s)\", \"TCE(%s)\", \"DCE(%s)\", "
                         "\"VC(%s)\", \"TOTAL W+S(%s)\"\n",
                         T, M, M, M, M, M);
  case 1:
    return formatMessage(" VARIABLES = \"T (%s)\", \"BTEX (%s)\",\"O2 (%s)\",\"TOT BTEX "
                         "W+S(%s)\"\n",
                         T, M, M, M);
  case 2:
  case 3:
    return formatMessage(" VARIABLES = \"T (%s)\", \"BTEX (%s)\",\"O2 (%s)\",\"NO3 (%s)\",\"FE2 "
                         "(%s)\",\"SO4 (%s)\",\"CH4 (%s)\",\"TOT BTEX W+S(%s)\"\n",
                         T, M, M, M, M, M, M, M);
  default:
    return formatMessage(" VARIABLES = \"T (%s)\", \"C (%s)\", \"TOTAL W+S(%s)\"\n", T, M, M);
  }
}

double TimeOf(const CPluvexDoc &Doc, const TransportArgumentSet &A, int Level) {
  return Level * A.DT * Doc.m_timeFactor;
}

// The concentration blocks of a text file: per item its name line and one
// line per time level.
void WriteConcBlocks(FILE *F, const CPluvexDoc &Doc, const TransportArgumentSet &A,
                     const std::vector<Series> &Items) {
  for (const Series &S : Items) {
    std::fprintf(F, "T=\"%s\"\n", S.Name.c_str());
    for (int j = 0; j <= A.NTSTEP; ++j) {
      std::fprintf(F, " %13.6E ", TimeOf(Doc, A, j));
      for (int s = 0; s < A.NDISS; ++s)
        std::fprintf(F, " %13.6E", S.Value(j, s) * Doc.m_concFactor);
      std::fprintf(F, "\n");
    }
  }
}

// Ends the zynio sequence that zynini began before the writer gives up. The result is false every
// time; WriteSeriesData ignores it and returns 0 itself.
bool ResultDataFailed(const std::string &Message) {
  afx::AfxMessageBox(Message);
  zynend();
  return false;
}

// One data file of zones of NTSTEP + 1 points; each zone's blocks are the
// time, then the columns Column(level, c) for c < Columns.
struct DataZone {
  std::string Title;
  std::function<double(int Level, int Column)> Column;
};

// Calls zynini once, then zynzne and the columns zone by zone, then zynend. A zone holds its times
// for every level first, then every level of column 0, and so on. ZoneErrors needs at least one
// entry: a zone beyond its end uses the last one, so a single text can serve any number of wells.
int WriteSeriesData(CPluvexDoc &Doc, const TransportArgumentSet &A, const std::string &Title,
                    const std::string &Variables, const std::string &Path, int Columns,
                    const std::vector<DataZone> &Zones, const std::vector<std::string> &ZoneErrors,
                    const char *EndError, TransportResultFile Kind) {
  int Debug = 1, IsDouble = 0;
  const std::string Resolved = os::ResolveFileName(Path);
  if (zynini(Title.c_str(), Variables.c_str(), Resolved.c_str(), ".", &Debug, &IsDouble) != 0) {
    ResultDataFailed("Error in creating mass plot at ZYNINI() Preparing data for ZYNARIS");
    return 0;
  }
  const int Levels = A.NTSTEP + 1;
  for (size_t z = 0; z < Zones.size(); ++z) {
    int I = Levels, J = 1, K = 1, Count = Levels;
    if (zynzne(Zones[z].Title.c_str(), &I, &J, &K, "BLOCK", nullptr) != 0)
      return ResultDataFailed(ZoneErrors[std::min(z, ZoneErrors.size() - 1)]), 0;
    std::vector<float> Block(static_cast<size_t>(Levels));
    // Column -1 stands for the time. Errors are numbered c + 2, so the time is 1 and the first
    // species is 2.
    for (int c = -1; c < Columns; ++c) {
      for (int j = 0; j < Levels; ++j)
        Block[j] = static_cast<float>(c < 0 ? TimeOf(Doc, A, j) : Zones[z].Column(j, c));
      if (zyndatFinite(&Count, Block.data(), &IsDouble) != 0)
        return ResultDataFailed(
                   formatMessage("Error in ZYNDAT(%d) Preparing data for ZYNARIS", c + 2)),
               0;
    }
  }
  if (zynend() != 0) {
    afx::AfxMessageBox(EndError);
    return 0;
  }
  // The stamp takes the size and time of the file as it is on disk now, so it has to wait until
  // zynend has succeeded. A failure above leaves the earlier stamp in place.
  storeTransportResultStamp(Doc, Kind, Doc.m_transportOption, Resolved);
  return 1;
}

// The extraction wells' effluent series, in list order.
std::vector<Series> WellSeries(const CPluvexDoc &Doc, const TransportArgumentSet &A) {
  std::vector<Series> Wells;
  const size_t Levels = static_cast<size_t>(A.NTSTEP) + 1;
  auto Well = Doc.m_wellList.begin();
  for (int w = 0; w < A.NWELL && Well != Doc.m_wellList.end(); ++w, ++Well) {
    // Wells with a zero or negative rate are skipped, as is one without a rate. The test is
    // written so that a NaN rate is skipped too.
    if (static_cast<size_t>(w) >= Doc.QW.size() || !(Doc.QW[w] > 0))
      continue;
    // w stays the position in the whole well list, not among the wells kept, because CWELL is
    // indexed by that position. With NTSTEP 10 and 3 wells, level 4 of well 1 and species 2 is at
    // 4 + 11 * (1 + 3 * 2) = 81. A is held by reference and must outlive the series.
    Wells.push_back({Well->name, [&A, w, Levels](int j, int s) {
                       return A.CWELL[j + Levels * (w + static_cast<size_t>(A.NWELL) * s)];
                     }});
  }
  return Wells;
}

// Levels is the distance between the blocks of two points in CMON. With 11 levels and 2 points,
// level 0 of point 1 and species 1 is at 11 * (1 + 2 * 1) = 33. CMON is held by reference, so it
// must outlive the series and keep its size.
std::vector<Series> MonitorSeries(const CPluvexDoc &Doc, const std::vector<double> &CMON,
                                  int32_t Levels) {
  std::vector<Series> Points;
  const int Count = static_cast<int>(Doc.m_pointList.size());
  int p = 0;
  for (const CMonitorPoint &Point : Doc.m_pointList) {
    Points.push_back(
        {Point.name, [&CMON, p, Levels, Count](int j, int s) {
           return CMON[j + static_cast<size_t>(Levels) * (p + static_cast<size_t>(Count) * s)];
         }});
    ++p;
  }
  return Points;
}

// A zone refers to its element of Items instead of copying it. The caller must keep Items alive
// and unchanged until the file is written, so the data writers hold their series in a named
// variable.
std::vector<DataZone> ConcZones(const std::vector<Series> &Items, double Factor) {
  std::vector<DataZone> Zones;
  for (const Series &S : Items)
    Zones.push_back({S.Name, [&S, Factor](int j, int s) { return S.Value(j, s) * Factor; }});
  return Zones;
}

void RemoveResultFiles(const std::string &Text, const std::string &Data) {
  std::remove(os::ResolveFileName(Text).c_str());
  std::remove(os::ResolveFileName(Data).c_str());
}

// The mass of one zone (0 water, 1 soil, 2 both, 3 well) of a species at a
// time level, and the zone's total column.
double MassOf(const TransportArgumentSet &A, int Zone, int Level, int Species) {
  // Species blocks of NTSTEP + 1 levels follow each other: with NTSTEP 10, level 2 of species 3 is
  // at 2 + 11 * 3 = 35.
  const size_t k = Level + (static_cast<size_t>(A.NTSTEP) + 1) * Species;
  switch (Zone) {
  case 0:
    return A.DMASS[k];
  case 1:
    return A.SMASS[k];
  case 2:
    return A.DMASS[k] + A.SMASS[k];
  default:
    return A.WMASS[k];
  }
}

// Water alone and soil alone get no sum, so their total column is 0. Water plus soil is summed
// over NCON species, the well zone over NDISS.
double MassTotal(const TransportArgumentSet &A, int Zone, int Level) {
  double Total = 0;
  if (Zone == 2)
    for (int s = 0; s < A.NCON; ++s)
      Total += MassOf(A, 2, Level, s);
  if (Zone == 3)
    for (int s = 0; s < A.NDISS; ++s)
      Total += MassOf(A, 3, Level, s);
  return Total;
}

} // namespace

// With a mass factor of 1 the result is 2.83185e-05 for length unit 0 and about 0.001 for any
// other, where the second constant is multiplied in.
double transportMassFactor(const CPluvexDoc &Doc) {
  const double Factor = Doc.m_massFactor * CubicFeetPerLitreFactor;
  return Doc.m_lengthUnit == 0 ? Factor : CubicFeetPerCubicMetre * Factor;
}

// Tests the values before display factors are applied and stops at the first bad one. Levels is
// both the block distance in CMON and the loop limit for wells and masses, so it has to be NTSTEP
// + 1; a larger value would run into the next block.
std::string firstUnwritableTransportResult(const CPluvexDoc &Doc, const TransportArgumentSet &A,
                                          const std::vector<double> &CMON, int32_t Levels) {
  const struct {
    const char *What;
    std::vector<Series> Items;
  } Kinds[] = {{"the well effluent concentrations", WellSeries(Doc, A)},
               {"the monitor point concentrations", MonitorSeries(Doc, CMON, Levels)}};
  for (const auto &Kind : Kinds)
    for (const Series &Item : Kind.Items)
      for (int s = 0; s < A.NDISS; ++s)
        for (int j = 0; j < Levels; ++j)
          if (const double Value = Item.Value(j, s); !models::isWritableResult(Value))
            return formatMessage("%s: %s at time step %d is %g", Kind.What, Item.Name.c_str(), j,
                                 Value);
  for (int z = 0; z < 4; ++z)
    for (int j = 0; j < Levels; ++j) {
      for (int s = 0; s < A.NDISS; ++s)
        if (const double Value = MassOf(A, z, j, s); !models::isWritableResult(Value))
          return formatMessage("the masses: time step %d is %g", j, Value);
      // A sum can leave the files' range although each mass in it is within it, so totals are
      // tested on their own.
      if (const double Value = MassTotal(A, z, j); !models::isWritableResult(Value))
        return formatMessage("the total masses: time step %d is %g", j, Value);
    }
  return "";
}

int writeWellEffluentText(CPluvexDoc &Doc, const TransportArgumentSet &A) {
  const int o = Doc.m_transportOption - 1;
  const std::string Path = TextPath(g_wellConcFileStem[o], true, ".dat");
  // Without wells the files of an earlier run would remain and look like results of this one, so
  // both are removed and that counts as success. If wells exist but none extracts, the text file
  // gets only its title and variable line.
  if (A.NWELL == 0) {
    RemoveResultFiles(Path, transportResultPath(WellcResult, o + 1));
    return 1;
  }
  return WriteText(Path, [&](FILE *F) {
    std::fprintf(F, " TITLE=\"2D RATE-LIMITED WELL EFFLLUENT  CONCENTRATIONS\"\n");
    std::fprintf(F, "%s", ConcTextVariables(Doc, A.KINET).c_str());
    WriteConcBlocks(F, Doc, A, WellSeries(Doc, A));
  });
}

int writeWellEffluentData(CPluvexDoc &Doc, const TransportArgumentSet &A) {
  // The old data file is already gone here when writeWellEffluentText has run first; no stamp is
  // recorded in this case.
  if (A.NWELL == 0)
    return 1;
  const std::vector<Series> Wells = WellSeries(Doc, A);
  return WriteSeriesData(Doc, A, " TITLE=\"2D RATE-LIMITED WELL EFFLLUENT  CONCENTRATIONS\"",
                         ConcDataVariables(Doc, A.KINET),
                         TextPath(g_wellConcFileStem[Doc.m_transportOption - 1], true, ".plt"),
                         A.NDISS, ConcZones(Wells, Doc.m_concFactor),
                         {"Error in ZYNZNE() WELLC.PLT"},
                         "Error 4006 in ZYNEND() Preparing data for ZYNARIS", WellcResult);
}

int writeMonitorText(CPluvexDoc &Doc, const TransportArgumentSet &A,
                     const std::vector<double> &CMON, int32_t Levels) {
  const int o = Doc.m_transportOption - 1;
  const std::string Path = TextPath(g_monitorConcFileStem[o], true, ".dat");
  if (Doc.m_pointList.empty()) {
    RemoveResultFiles(Path, transportResultPath(MonptcResult, o + 1));
    return 1;
  }
  return WriteText(Path, [&](FILE *F) {
    std::fprintf(F, " TITLE=\"MONITOR POINT CONCENTRATIONS\"\n");
    std::fprintf(F, "%s", ConcTextVariables(Doc, A.KINET).c_str());
    WriteConcBlocks(F, Doc, A, MonitorSeries(Doc, CMON, Levels));
  });
}

int writeMonitorData(CPluvexDoc &Doc, const TransportArgumentSet &A,
                     const std::vector<double> &CMON, int32_t Levels) {
  if (Doc.m_pointList.empty())
    return 1;
  const std::vector<Series> Points = MonitorSeries(Doc, CMON, Levels);
  return WriteSeriesData(
      Doc, A, " TITLE=\"MONITOR POINT CONCENTRATIONS\"", ConcDataVariables(Doc, A.KINET),
      TextPath(g_monitorConcFileStem[Doc.m_transportOption - 1], true, ".plt"), A.NDISS,
      ConcZones(Points, Doc.m_concFactor), {"Error in ZYNZNE() MONITORC.PLT"},
      "Error 4006 in ZYNEND() Preparing data for ZYNARIS", MonptcResult);
}

int writeMassBalanceText(CPluvexDoc &Doc, const TransportArgumentSet &A) {
  const int o = Doc.m_transportOption - 1;
  const double M = transportMassFactor(Doc);
  const char *Headers[4] = {
      "ZONE T=\"WATER\" I=%d,J=1,K=1 F=POINT\n", "ZONE T=\"SOIL\" I=%d,J=1,K=1 F=POINT\n",
      "ZONE T=\"WATER +SOIL\" I=%d,J=1,K=1 F=POINT\n", "ZONE T=\"WELL\" I=%d,J=1,K=1 F=POINT\n"};
  return WriteText(TextPath(g_massFileStem[o], false, ".DAT"), [&](FILE *F) {
    std::fprintf(F, " This file is for viewing the data only\n");
    std::fprintf(F, " It is not in a compatible ZYNARIS/OEM  ASCII format\n");
    std::fprintf(F, " TITLE=\"2D RATE-LIMITED MASS BALANCE RESULTS\"\n");
    std::fprintf(F, "%s", MassTextVariables(Doc, A.KINET).c_str());
    for (int z = 0; z < 4; ++z) {
      // The header is itself the format string, so each entry of Headers must contain exactly one
      // %d, filled with the number of lines that follow.
      std::fprintf(F, Headers[z], A.NTSTEP + 1);
      for (int j = 0; j <= A.NTSTEP; ++j) {
        std::fprintf(F, z == 3 ? "%13.6E " : " %13.6E ", TimeOf(Doc, A, j));
        for (int s = 0; s < A.NDISS; ++s)
          std::fprintf(F, "%13.6E ", MassOf(A, z, j, s) * M);
        std::fprintf(F, "%13.6E\n", MassTotal(A, z, j) * M);
      }
    }
  });
}

int writeMassBalanceData(CPluvexDoc &Doc, const TransportArgumentSet &A) {
  const double M = transportMassFactor(Doc);
  std::vector<DataZone> Zones;
  const char *Titles[4] = {"Zone WATER", "Zone SOIL", "Zone WATER + SOIL", "Zone WELL"};
  // Columns 0 to NDISS - 1 are species masses and column NDISS is the total. With NDISS 4, c = 4
  // is the total, and an error in it is reported as ZYNDAT(6).
  for (int z = 0; z < 4; ++z)
    Zones.push_back({Titles[z], [&A, z, M](int j, int c) {
                       return (c < A.NDISS ? MassOf(A, z, j, c) : MassTotal(A, z, j)) * M;
                     }});
  return WriteSeriesData(Doc, A, "2D RATE-LIMITED MASS BALANCE RESULTS",
                         MassDataVariables(Doc, A.KINET),
                         transportResultPath(MassResult, Doc.m_transportOption), A.NDISS + 1, Zones,
                         {"Error in ZYNZNE() WATER MASS", "Error in ZYNZNE() SOIL MASS",
                          "Error in ZYNZNE() WATER+SOIL MASS", "Error in ZYNZNE() WELL MASS"},
                         "Error 4007 in ZYNEND() Preparing data for ZYNARIS", MassResult);
}
