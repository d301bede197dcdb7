// The streaming data-file writer shared by the engine's add-on exports and
// zynio (see AddOnWriterCore.h). It writes version 75 binary data files,
// whose layout is described in BinaryDataFile.cpp. The zone records must
// come before the end-of-header marker and the zone data after it, so each
// open file has two streams: the header (beside the target file) takes the
// head and every record, a scratch file the zone data sections; ending the
// file appends the scratch file to the header and renames it into place.
//
// Per zone the writer moves through: begun (Zne) -> values complete (Dat)
// -> for finite-element zones without shared connectivity, nodes written
// (Nod). A zone is complete in the last state; the next zone and the end
// of the file need it.
#include "engine/datawriter/AddOnWriterCore.h"
#include "engine/datawriter/FiniteValues.h"
#include "engine/datawriter/ZoneHeaderRanges.h"
#include "engine/datawriter/ZoneLimits.h"

#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// ---- Bytes -------------------------------------------------------------------------------

constexpr float ZoneMarker = 299;
constexpr float EndOfHeaderMarker = 357;
constexpr float CustomLabelsMarker = 599;
constexpr float UserRecordMarker = 699;
constexpr int32_t FloatType = 1;
constexpr int32_t DoubleType = 2;
constexpr size_t MaxNameLength = 64;
constexpr size_t MaxLabelLength = 60;
constexpr int32_t MaxLabelsPerSet = 5000;

template <class T>
bool PutRaw(FILE *File, T Value) {
  return std::fwrite(&Value, sizeof Value, 1, File) == 1;
}
bool PutInt32(FILE *File, int32_t Value) {
  return PutRaw(File, Value);
}
bool PutMarker(FILE *File, float Marker) {
  return PutRaw(File, Marker);
}
// Each character code as an int32, then 0.
bool PutString(FILE *File, const std::string &Text) {
  for (unsigned char c : Text)
    if (!PutInt32(File, c))
      return false;
  return PutInt32(File, 0);
}
// One value in the file's type; floats are clamped to the single range.
bool PutValue(FILE *File, double Value, bool AsDouble) {
  if (AsDouble)
    return PutRaw(File, Value);
  return PutRaw(File, static_cast<float>(std::clamp(Value, -3.40282347e38, 3.40282347e38)));
}

// ---- Open files -----------------------------------------------------------------------------

enum ZoneFormat_e : int32_t {
  Format_Block = 0,
  Format_Point = 1,
  Format_FEBlock = 2,
  Format_FEPoint = 3
};

struct Slot {
  bool InUse = false;
  os::ReplacementFile Header;
  FILE *Scratch = nullptr;
  std::string ScratchName;
  int ScratchSignalEntry = -1; // removed with the header's file on a signal
  int32_t NumVars = 0;
  bool IsDouble = false;
  int32_t NumZones = 0;
  // The zone begun last.
  int32_t IMax = 0, JMax = 0, KMax = 0;
  int32_t Format = Format_Block;
  int32_t NodesPerElement = 0;
  int32_t NumShared = 0;
  bool ShareConnectivity = false;
  int64_t ValuesWritten = 0;
  bool NodesWritten = false;

  bool FiniteElement() const { return Format == Format_FEBlock || Format == Format_FEPoint; }
  int64_t Points() const { return FiniteElement() ? IMax : int64_t(IMax) * JMax * KMax; }
  int64_t ValuesNeeded() const { return int64_t(NumVars - NumShared) * Points(); }
  bool ValuesComplete() const { return ValuesWritten == ValuesNeeded(); }
  bool ZoneComplete() const {
    if (NumZones == 0)
      return true;
    return ValuesComplete() && (!FiniteElement() || ShareConnectivity || NodesWritten);
  }

  void Release() {
    if (Scratch)
      std::fclose(Scratch);
    Scratch = nullptr;
    if (!ScratchName.empty())
      os::RemoveFile(ScratchName);
    os::ForgetOnSignal(ScratchSignalEntry);
    ScratchSignalEntry = -1;
    ScratchName.clear();
    Header.Abandon();
    InUse = false;
    NumVars = NumZones = 0;
    IsDouble = false;
    IMax = JMax = KMax = 0;
    Format = Format_Block;
    NodesPerElement = NumShared = 0;
    ShareConnectivity = NodesWritten = false;
    ValuesWritten = 0;
  }
};

Slot Slots[AddOnWriterMaxFiles];
int32_t CurrentSlot = -1; // index, or -1 when no file is current

Slot *Current() {
  return CurrentSlot >= 0 ? &Slots[CurrentSlot] : nullptr;
}

// The names of the Variables text.
std::vector<std::string> ParseVariables(const char *Variables) {
  std::vector<std::string> names;
  char separator = std::strchr(Variables, ',') ? ',' : ' ';
  const char *p = Variables;
  for (;;) {
    while (*p == ' ')
      ++p;
    if (!*p)
      break;
    const char *start = p;
    while (*p && *p != separator)
      ++p;
    std::string name(start, p);
    while (!name.empty() && name.back() == ' ')
      name.pop_back();
    names.push_back(name.substr(0, MaxNameLength));
    if (*p)
      ++p;
  }
  return names;
}

bool OpenScratch(Slot &S, int32_t Number, const char *ScratchDir) {
  std::string templ;
  if (ScratchDir && *ScratchDir) {
    templ = os::ResolveFileName(ScratchDir);
    if (!templ.empty() && templ.back() != '/')
      templ += '/';
  }
  templ += "qz" + std::to_string(Number) + "XXXXXX";
  const os::TerminatingSignalsHeld held;
  S.Scratch = os::CreateTempStream(templ, "wb", &S.ScratchName);
  if (S.Scratch)
    S.ScratchSignalEntry = os::RemoveOnSignal(S.ScratchName);
  return S.Scratch != nullptr;
}

// The slot's file after its last zone: the end marker, then the zone data.
bool FinishFile(Slot &S) {
  FILE *header = S.Header.Stream();
  if (!PutMarker(header, EndOfHeaderMarker))
    return false;
  bool closed = std::fclose(S.Scratch) == 0;
  S.Scratch = nullptr;
  FILE *scratch = closed ? std::fopen(S.ScratchName.c_str(), "rb") : nullptr;
  if (!scratch)
    return false;
  char buffer[1 << 16];
  bool ok = true;
  size_t n;
  while (ok && (n = std::fread(buffer, 1, sizeof buffer, scratch)) > 0)
    ok = std::fwrite(buffer, 1, n, header) == n;
  ok = ok && !std::ferror(scratch);
  std::fclose(scratch);
  return ok;
}

// The zone sizes make a zone every reader takes (ZoneHeaderValid).
bool ZoneSizesValid(int32_t Format, int32_t IMx, int32_t JMx, int32_t KMx) {
  return ZoneHeaderValid(Format, IMx, JMx, KMx);
}

int32_t FormatOf(const char *ZFormat) {
  static constexpr const char *Words[] = {"BLOCK", "POINT", "FEBLOCK", "FEPOINT"};
  for (int32_t f = 0; f < 4; ++f)
    if (ZFormat && std::strcmp(ZFormat, Words[f]) == 0)
      return f;
  return -1;
}

} // namespace

// ---- Calls ---------------------------------------------------------------------------------

int32_t AddOnWriterIni(const char *Title, const char *Variables, const char *FName,
                       const char *ScratchDir, bool VIsDouble) {
  int32_t number = 0;
  while (number < AddOnWriterMaxFiles && Slots[number].InUse)
    ++number;
  if (number == AddOnWriterMaxFiles || !Title || !Variables || !FName || !*FName)
    return -1;
  std::vector<std::string> names = ParseVariables(Variables);
  if (names.empty())
    return -1;
  Slot &slot = Slots[number];
  if (!OpenScratch(slot, number + 1, ScratchDir) ||
      !slot.Header.Open(FName, os::ReplacementFile::Naming::AsGiven)) {
    slot.Release();
    return -1;
  }
  FILE *header = slot.Header.Stream();
  bool ok = std::fwrite("#!ZYV75 ", 1, 8, header) == 8 && PutInt32(header, 1) &&
            PutString(header, Title) && PutInt32(header, static_cast<int32_t>(names.size()));
  for (const std::string &name : names)
    ok = ok && PutString(header, name);
  if (!ok) {
    slot.Release();
    return -1;
  }
  slot.InUse = true;
  slot.NumVars = static_cast<int32_t>(names.size());
  slot.IsDouble = VIsDouble;
  if (CurrentSlot < 0)
    CurrentSlot = number;
  return 0;
}

bool AddOnWriterParseDupList(const char *DupList, AddOnWriterShares *Shares) {
  *Shares = AddOnWriterShares{};
  for (const char *p = DupList; p && *p;) {
    while (*p == ',' || *p == ' ')
      ++p;
    if (!*p)
      break;
    if (std::strncmp(p, "FECONNECT", 9) == 0) {
      Shares->ShareConnectivity = true;
    } else if (std::isdigit(static_cast<unsigned char>(*p))) {
      if (Shares->NumShared == AddOnWriterMaxShared)
        return false;
      int64_t number = 0;
      for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
        number = std::min<int64_t>(number * 10 + (*p - '0'), INT32_MAX);
      Shares->Vars[Shares->NumShared++] = static_cast<int32_t>(number);
    } else {
      return false;
    }
    while (*p && *p != ',')
      ++p;
  }
  return true;
}

int32_t AddOnWriterZne(const char *ZoneTitle, int32_t IMx, int32_t JMx, int32_t KMx,
                       const char *ZFormat, const AddOnWriterShares &Shares) {
  Slot *slot = Current();
  if (!slot || !slot->ZoneComplete())
    return -1;
  // Everything is checked before anything is written, so a refused zone
  // leaves the file as it was.
  int32_t format = FormatOf(ZFormat);
  if (format < 0 || !ZoneSizesValid(format, IMx, JMx, KMx))
    return -1;
  bool sharing = Shares.NumShared > 0 || Shares.ShareConnectivity;
  bool finiteElement = format == Format_FEBlock || format == Format_FEPoint;
  if ((sharing && slot->NumZones == 0) || (Shares.ShareConnectivity && !finiteElement) ||
      Shares.NumShared < 0 || Shares.NumShared > std::min(slot->NumVars, AddOnWriterMaxShared))
    return -1;
  std::vector<bool> shared(slot->NumVars, false);
  for (int32_t i = 0; i < Shares.NumShared; ++i) {
    int32_t var = Shares.Vars[i];
    if (var < 1 || var > slot->NumVars || shared[var - 1])
      return -1;
    shared[var - 1] = true;
  }

  FILE *header = slot->Header.Stream();
  bool ok = PutMarker(header, ZoneMarker) && PutString(header, ZoneTitle ? ZoneTitle : "") &&
            PutInt32(header, format) && PutInt32(header, -1) && PutInt32(header, IMx) &&
            PutInt32(header, JMx) && PutInt32(header, KMx);
  ok = ok && PutMarker(slot->Scratch, ZoneMarker) && PutInt32(slot->Scratch, Shares.NumShared);
  for (int32_t i = 0; i < Shares.NumShared; ++i)
    ok = ok && PutInt32(slot->Scratch, Shares.Vars[i]);
  for (int32_t v = 0; v < slot->NumVars; ++v)
    ok = ok && PutInt32(slot->Scratch, slot->IsDouble ? DoubleType : FloatType);
  slot->NumZones += 1;
  slot->IMax = IMx;
  slot->JMax = JMx;
  slot->KMax = KMx;
  slot->Format = format;
  slot->NodesPerElement = KMx == 0 ? 3 : KMx == 3 ? 8 : 4;
  slot->NumShared = Shares.NumShared;
  slot->ShareConnectivity = Shares.ShareConnectivity;
  slot->ValuesWritten = 0;
  slot->NodesWritten = false;
  if (slot->ShareConnectivity && slot->NumShared == slot->NumVars)
    ok = ok && PutInt32(slot->Scratch, 1);
  // A zone whose bytes did not all reach the files can never complete.
  if (!ok)
    slot->ValuesWritten = -1;
  return ok ? 0 : -1;
}

int32_t AddOnWriterDat(int32_t N, const void *Values, bool IsDouble) {
  Slot *slot = Current();
  if (!slot || slot->NumZones == 0 || N < 0 || (N > 0 && !Values) || slot->ValuesWritten < 0)
    return -1;
  // A value that is not finite, or in a single-precision file one beyond
  // what its readers keep (they bring it to the bound, as the engine's
  // value setters refuse it), cannot be written: the call writes nothing.
  const double bound = slot->IsDouble ? HUGE_VAL : SingleValueFileBound;
  const int64_t refused = IsDouble
                              ? FirstUnwritableValue(static_cast<const double *>(Values), N, bound)
                              : FirstUnwritableValue(static_cast<const float *>(Values), N, bound);
  if (refused >= 0)
    return -1;
  bool ok = true;
  for (int32_t i = 0; i < N && ok; ++i) {
    double value =
        IsDouble ? static_cast<const double *>(Values)[i] : static_cast<const float *>(Values)[i];
    ok = PutValue(slot->Scratch, value, slot->IsDouble);
  }
  if (!ok) {
    slot->ValuesWritten = -1;
    return -1;
  }
  int64_t before = slot->ValuesWritten;
  slot->ValuesWritten += N;
  int64_t needed = slot->ValuesNeeded();
  if (slot->ShareConnectivity && before < needed && slot->ValuesWritten == needed &&
      !PutInt32(slot->Scratch, 1)) {
    slot->ValuesWritten = -1;
    return -1;
  }
  return 0;
}

int32_t AddOnWriterNod(const int32_t *NData) {
  Slot *slot = Current();
  if (!slot || slot->NumZones == 0 || !slot->FiniteElement() || slot->ShareConnectivity ||
      slot->NodesWritten || !slot->ValuesComplete() || !NData)
    return -1;
  int64_t count = int64_t(slot->JMax) * slot->NodesPerElement;
  for (int64_t i = 0; i < count; ++i)
    if (NData[i] < 1 || NData[i] > slot->IMax)
      return -1;
  bool ok = PutInt32(slot->Scratch, 0);
  ok = ok && std::fwrite(NData, sizeof(int32_t), size_t(count), slot->Scratch) == size_t(count);
  if (!ok) {
    slot->ValuesWritten = -1;
    return -1;
  }
  slot->NodesWritten = true;
  return 0;
}

int32_t AddOnWriterEnd() {
  Slot *slot = Current();
  if (!slot)
    return -1;
  bool ok = slot->ZoneComplete() && FinishFile(*slot) && slot->Header.Commit();
  slot->Release();
  CurrentSlot = -1;
  for (int32_t s = 0; s < AddOnWriterMaxFiles && CurrentSlot < 0; ++s)
    if (Slots[s].InUse)
      CurrentSlot = s;
  return ok ? 0 : -1;
}

int32_t AddOnWriterLab(const char *S) {
  Slot *slot = Current();
  if (!slot || !S)
    return -1;
  std::vector<std::string> labels;
  for (const char *p = std::strchr(S, '"'); p;) {
    std::string label;
    for (++p; *p && *p != '"'; ++p) {
      if (*p == '\\' && p[1])
        ++p;
      if (label.size() < MaxLabelLength)
        label += *p;
    }
    if (label.empty())
      break;
    labels.push_back(label);
    p = *p ? std::strchr(p + 1, '"') : nullptr;
  }
  if (labels.empty() || labels.size() > size_t(MaxLabelsPerSet))
    return -1;
  FILE *header = slot->Header.Stream();
  bool ok = PutMarker(header, CustomLabelsMarker) &&
            PutInt32(header, static_cast<int32_t>(labels.size()));
  for (const std::string &label : labels)
    ok = ok && PutString(header, label);
  return ok ? 0 : -1;
}

int32_t AddOnWriterUsr(const char *S) {
  Slot *slot = Current();
  if (!slot || !S || !*S)
    return -1;
  FILE *header = slot->Header.Stream();
  return PutMarker(header, UserRecordMarker) && PutString(header, S) ? 0 : -1;
}

int32_t AddOnWriterFil(int32_t F) {
  if (F < 1 || F > AddOnWriterMaxFiles || !Slots[F - 1].InUse)
    return -1;
  CurrentSlot = F - 1;
  return 0;
}

FILE *AddOnWriterHeaderStream() {
  Slot *slot = Current();
  return slot ? slot->Header.Stream() : nullptr;
}

void ResetAddOnWriter() {
  for (Slot &slot : Slots)
    slot.Release();
  CurrentSlot = -1;
}
