// Writing the transport concentration fields (TransportFieldFile.h). The
// outputs stay open from the open call to the close call of one run:
//   closed --kind 0/1--> open --kind 2 (each saved step)--> open --kind 3--> closed
// A failed call of the data-file writer closes the data file at once.
#include "app/analysis/TransportFieldFile.h"

#include "app/analysis/ResultValues.h"

#include "app/analysis/PlotLauncher.h"
#include "app/analysis/TransportInputs.h"
#include "app/analysis/TransportResultStamps.h"
#include "app/document/PluvexDoc.h"
#include "app/document/dialogs/DialogSupport.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"
#include "zynio/zynio.h"

#include <cstdio>
#include <vector>

namespace {

// Added to the messages of a failed begin, zone or end of the data file, but not to those of a
// failed data block or of closeOpenTransportField.
constexpr const char *ResetHint =
    "\r\n\r\nYou MAY have to exit the program and relod the program to reset ZYNARIS";
constexpr const char *FieldTitle = "2D RATE-LIMITED TRANSPORT CONCENTRATIONS";

// State shared by the calls of one run. DataOpen tells whether a zynend is still owed, and Failed
// outlives the closing so that the run can ask for it afterwards.
struct FieldState {
  TransportFieldSource Source;
  bool DataOpen = false;
  // A field file of the run could not be written (its message was shown).
  bool Failed = false;
  std::string DataPath;
  os::ReplacementFile Ascii;
};

FieldState &State() {
  static FieldState S;
  return S;
}

// The display values of every variable of the current field, in list order.
std::vector<std::vector<float>> FieldValues(bool Initial, double F) {
  // The blocks made below must keep the order and number of the names from
  // transportFieldVariables: X, Y, dissolved, sorbed, VX, VY. The data file ties values to names
  // by position alone, so a change here needs the same change there.
  const TransportFieldSource &S = State().Source;
  const TransportArgumentSet &A = *S.Args;
  const CPluvexDoc &Doc = *S.Doc;
  const size_t Cells = static_cast<size_t>(A.NUMCOL) * A.NUMROW;
  const double L = Doc.m_lengthFactor, C = Doc.m_concFactor, K = Doc.m_conductivityFactor;
  // The initial field reads the starting concentrations of the argument set; later fields read the
  // solver's current array.
  const double *Dissolved = Initial ? A.COLD.data() : S.CNEW;
  std::vector<std::vector<float>> V;
  // Value is called with a cell index and returns a value already in display units, which is then
  // narrowed to float for the data file.
  auto Block = [&](auto Value) {
    std::vector<float> &B = V.emplace_back(Cells);
    for (size_t k = 0; k < Cells; ++k)
      B[k] = static_cast<float>(Value(k));
  };
  // The column is the remainder and the row the quotient of the cell index: with 50 columns, cell
  // 103 takes XC[3] and YC[2].
  Block([&](size_t k) { return S.XC[k % A.NUMCOL] * L; });
  Block([&](size_t k) { return S.YC[k / A.NUMCOL] * L; });
  for (int s = 0; s < A.NDISS; ++s)
    Block([&](size_t k) { return Dissolved[k + s * Cells] * C; });
  if (A.NK == 1) {
    for (int i = 0; i < A.NCON; ++i)
      Block([&](size_t k) {
        // At full equilibrium (F of 1) the sorbed value follows directly from the dissolved one
        // through KD, so SORB is not read. Below that it is the solver's own sorbed array.
        return F >= 1 ? Dissolved[k + i * Cells] * A.KD[i] * C : S.SORB[k + i * Cells] * C;
      });
  } else {
    // Classes run outside and species inside, to match the names, while SORB is stored the other
    // way round, with the classes of one species together. With NK = 3, class index 2 of species
    // index 1 lies in slice 1 * 3 + 2 = 5.
    for (int k2 = 0; k2 < A.NK; ++k2)
      for (int i = 0; i < A.NCON; ++i)
        Block([&](size_t k) { return S.SORB[k + (i * A.NK + k2) * Cells] * C; });
  }
  // Dividing by the porosity turns the cell's Darcy velocity into the velocity of the water in the
  // pores. gatherTransportParameters has refused a porosity of zero.
  Block([&](size_t k) { return S.VX[k] / A.POR * K; });
  Block([&](size_t k) { return S.VY[k] / A.POR * K; });
  return V;
}

// Gives the number shown in the message for the block that failed. The two velocity blocks are
// found from the end of the list, because their position shifts with the number of species and
// rate classes.
int BlockErrorNumber(size_t Block, size_t Blocks, const TransportArgumentSet &A) {
  if (Block == 0)
    return 3003;
  if (Block == 1)
    return 3004;
  if (Block == Blocks - 2)
    return 3007;
  if (Block == Blocks - 1)
    return 3008;
  if (Block < 2 + static_cast<size_t>(A.NDISS))
    return 3005;
  return A.NK == 1 ? 3007 : 3006;
}

void DataFailed(const std::string &Message) {
  // Clearing DataOpen makes later steps skip the data file and keeps CloseOutputs from ending it
  // twice or stamping it as a good result. Failed stays set until the next run records its source.
  afx::AfxMessageBox(Message);
  zynend();
  State().DataOpen = false;
  State().Failed = true;
}

bool OpenOutputs(const CPluvexDoc &Doc, const TransportArgumentSet &A) {
  FieldState &S = State();
  const std::string Variables = transportFieldVariables(Doc, A.KINET, A.NK);
  // WriteZone counts the zones up again, so the document shows how many the data file of this run
  // has received.
  S.Source.Doc->m_fieldZoneCount = 0;
  if (Doc.m_debugFlags[1]) {
    // Drops a copy that an earlier run may have left open before the stream is used again.
    S.Ascii.Abandon();
    const std::string AsciiPath = engineFilePath("debasc.dat");
    if (S.Ascii.Open(AsciiPath)) {
      std::fprintf(S.Ascii.Stream(), " TITLE=\"%s\"\n VARIABLES=%s\n", FieldTitle,
                   Variables.c_str());
    } else {
      afx::AfxMessageBox(formatMessage("Error: unable to open file %s", AsciiPath.c_str()));
      S.Failed = true;
    }
  }
  // Without the data file there is nothing more to open, and TRUE lets the initial zone go to the
  // ASCII copy. A failed ASCII copy does not end the run either; it only sets Failed.
  if (!Doc.m_debugFlags[0])
    return true;
  // The resolved path is kept because CloseOutputs needs it for the result stamp.
  S.DataPath = os::ResolveFileName(transportResultPath(TranspResult, Doc.m_transportOption));
  int Debug = 1, IsDouble = 0;
  if (zynini(FieldTitle, Variables.c_str(), S.DataPath.c_str(), ".", &Debug, &IsDouble) != 0) {
    afx::AfxMessageBox(std::string("Error 3001 in function trans_pr at ZYNINI() Preparing data "
                                   "for ZYNARIS") +
                       ResetHint);
    zynend();
    S.Failed = true;
    return false;
  }
  S.DataOpen = true;
  return true;
}

void WriteZone(bool Initial, double F, double Time) {
  FieldState &S = State();
  const TransportArgumentSet &A = *S.Source.Args;
  CPluvexDoc &Doc = *S.Source.Doc;
  const std::vector<std::vector<float>> V = FieldValues(Initial, F);
  const double Shown = Time * Doc.m_timeFactor;
  if (S.DataOpen) {
    const std::string Title = formatMessage("T=%.6g %s", Shown, Doc.m_timeLabel.c_str());
    // The blocks are float arrays, hence IsDouble of 0. Count must equal the length of a block,
    // NUMCOL * NUMROW.
    int I = A.NUMCOL, J = A.NUMROW, K = 1, Count = I * J, IsDouble = 0;
    if (zynzne(Title.c_str(), &I, &J, &K, "BLOCK", nullptr) != 0)
      return DataFailed(std::string("Error 3002 in ZYNZNE() Preparing data for ZYNARIS") +
                        ResetHint);
    // Counted as soon as the zone has begun, before its blocks are written.
    ++Doc.m_fieldZoneCount;
    for (size_t b = 0; b < V.size(); ++b)
      if (zyndatFinite(&Count, V[b].data(), &IsDouble) != 0)
        return DataFailed(formatMessage("Error %d in ZYNDAT() Preparing data for ZYNARIS",
                                        BlockErrorNumber(b, V.size(), A)));
  }
  if (S.Ascii.IsOpen()) {
    FILE *Out = S.Ascii.Stream();
    std::fprintf(Out, " ZONE I=%5d,J=%5d, F=POINT,T=\"T=%.6g %s\"\n", A.NUMCOL, A.NUMROW, Shown,
                 Doc.m_timeLabel.c_str());
    // The ASCII copy has one line per cell with its variables side by side, whereas the data file
    // takes one whole variable after another.
    for (size_t k = 0; k < V[0].size(); ++k) {
      std::fprintf(Out, " %14.7e %14.7e", V[0][k], V[1][k]);
      for (size_t b = 2; b < V.size(); ++b)
        std::fprintf(Out, " %12.5e", V[b][k]);
      std::fprintf(Out, "\n");
    }
  }
}

void CloseOutputs() {
  FieldState &S = State();
  if (S.DataOpen) {
    // Cleared before the end call, so that a failing zynend is not followed by another one from
    // closeOpenTransportField.
    S.DataOpen = false;
    if (zynend() != 0) {
      afx::AfxMessageBox(std::string("Error 3009 in ZYNEND() Preparing data for ZYNARIS") +
                         ResetHint);
      S.Failed = true;
    } else
      storeTransportResultStamp(*S.Source.Doc, TranspResult, S.Source.Doc->m_transportOption,
                                S.DataPath);
  }
  if (S.Ascii.IsOpen() && !S.Ascii.Commit()) {
    afx::AfxMessageBox(formatMessage("Error: unable to write file %s",
                                     engineFilePath("debasc.dat").c_str()));
    S.Failed = true;
  }
}

std::string Named(const std::string &Name, const std::string &Unit) {
  return Name + "(" + Unit + ")";
}

} // namespace

void setTransportFieldSource(const TransportFieldSource &Source) {
  // A source without a document leaves Failed alone: the run can drop its pointers first and still
  // ask transportFieldFailed about the result.
  State().Source = Source;
  if (Source.Doc)
    State().Failed = false;
}

bool transportFieldFailed() {
  return State().Failed;
}

std::string transportFieldVariables(const CPluvexDoc &Doc, int32_t KINET, int32_t NK) {
  const std::string &L = Doc.m_lengthLabel, &C = Doc.m_concLabel, &S = Doc.m_soilConcLabel,
                    &K = Doc.m_conductivityLabel;
  std::vector<std::string> Names = {Named("X", L), Named("Y", L)};
  std::vector<const char *> Dissolved, Sorbed;
  // The lists must have NDISS dissolved and NCON sorbed names for their KINET, as set by
  // gatherTransportParameters. KINET 1, for example, has NDISS 2 and NCON 1, giving BTEX, W-O2 and
  // S-BTEX.
  switch (KINET) {
  case 4:
    Dissolved = {"PCE", "TCE", "1-2-DCE", "Vinyl-Chloride"};
    Sorbed = {"SPCE", "STCE", "SDCE", "SVC"};
    break;
  case 1:
    Dissolved = {"BTEX", "W-O2"};
    Sorbed = {"S-BTEX"};
    break;
  case 2:
  case 3:
    Dissolved = {"BTEX", "W-O2", "W-NO3", "W-FE2", "W-SO4", "W-CH4"};
    Sorbed = {"S-BTEX"};
    break;
  default:
    Dissolved = {"C"};
    Sorbed = {"S2"};
  }
  for (const char *D : Dissolved)
    Names.push_back(Named(D, C));
  if (NK == 1) {
    for (const char *Sb : Sorbed)
      Names.push_back(Named(Sb, S));
  } else {
    // One name per class and sorbed species, classes outside. KINET 4 with NK = 2 gives SPCE-1,
    // STCE-1, SDCE-1, SVC-1 and then the same four with -2.
    for (int k = 1; k <= std::min(NK, MaxRateClasses); ++k) {
      if (KINET == 5)
        Names.push_back(Named("SOIL-" + std::to_string(k), S));
      else if (KINET == 4)
        for (const char *Sb : Sorbed)
          Names.push_back(Named(std::string(Sb) + "-" + std::to_string(k), S));
      else
        Names.push_back(Named("SBTEX" + std::to_string(k), S));
    }
  }
  Names.push_back(Named("VX", K));
  Names.push_back(Named("VY", K));
  std::string List;
  for (const std::string &N : Names)
    List += (List.empty() ? "" : ",") + N;
  return List;
}

void writeTransportFieldStep(int Kind, double F, double Time) {
  FieldState &S = State();
  // Without a recorded source the calls do nothing, kind 3 included, so the source must stay
  // recorded until the outputs are closed.
  if (!S.Source.Doc || !S.Source.Args)
    return;
  switch (Kind) {
  case 0:
    OpenOutputs(*S.Source.Doc, *S.Source.Args);
    return;
  case 1:
    // When the data file cannot be opened the initial zone is skipped, for the ASCII copy too.
    if (OpenOutputs(*S.Source.Doc, *S.Source.Args))
      WriteZone(true, F, Time);
    return;
  case 2:
    WriteZone(false, F, Time);
    return;
  case 3:
    CloseOutputs();
    return;
  default:
    return;
  }
}

bool closeOpenTransportField(bool KeepData) {
  FieldState &S = State();
  // An ASCII copy still open at this point is abandoned whatever KeepData says; CloseOutputs is
  // the one place that commits it.
  S.Ascii.Abandon();
  if (!S.DataOpen)
    return true;
  S.DataOpen = false;
  if (!KeepData) {
    // The writer puts a file in place of its target only once every zone
    // is complete: a zone begun and left empty makes the end drop the
    // file, and the result file of an earlier run stays as it was.
    int One = 1;
    zynzne("", &One, &One, &One, "BLOCK", nullptr);
    zynend();
    return true;
  }
  // Unlike CloseOutputs, this stores no result stamp.
  if (zynend() == 0)
    return true;
  afx::AfxMessageBox("Error 5006 in ZYNEND() Preparing data for ZYNARIS");
  return false;
}
